/*
 * Builds the target's class and member name into one message, logs it, and only then asserts, so
 * the entry precedes a debug stop.
 */
#include "core/log/NamedCall.h"

#include "core/log/cLogger2.h"

namespace NamedCall {

void reportMissing(const QObject* target, const char* member) {
    const QString text = QStringLiteral("呼び出し先がありません: ") + QString::fromLatin1(target->metaObject()->className())
                         + QStringLiteral("::") + QString::fromLatin1(member);
    Logger().ErrorOut(text);
    Q_ASSERT_X(false, "NamedCall::invoke", qPrintable(text));
}

} // namespace NamedCall
