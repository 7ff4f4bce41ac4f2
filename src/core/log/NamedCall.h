#pragma once
// A call of another window's member by its name (QMetaObject::invokeMethod), for the
// few places that reach a window of a folder they may not include and that has no
// interface of its own. The member must be invokable (Q_INVOKABLE or a slot) with
// exactly these parameter types: a target that does not answer is a fault of the
// program, which stops a debug build (Q_ASSERT) and is written to the text log in a
// release build. Each such call has a test that its real target answers.
//
//     NamedCall::invoke(mailWindow, "RefreshList", Qt::AutoConnection, Q_ARG(int, -1));

#include <QMetaObject>
#include <QObject>

namespace NamedCall {

// Logs (and in a debug build asserts) that target has no member answering the call.
void reportMissing(const QObject* target, const char* member);

// False when target is null (nothing to call) or does not answer (reported).
template <typename... Args>
bool invoke(QObject* target, const char* member, Qt::ConnectionType type, Args... args) {
    if (target == nullptr)
        return false;
    if (QMetaObject::invokeMethod(target, member, type, args...))
        return true;
    reportMissing(target, member);
    return false;
}

} // namespace NamedCall
