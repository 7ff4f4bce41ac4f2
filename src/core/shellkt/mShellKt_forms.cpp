#include "core/shellkt/mShellKt_forms.h"

#include "core/accounts/IStoreContext.h"
#include "platform/os/AppEnv.h"
#include "platform/registry/RegistryStore.h"

#include <QApplication>
#include <QComboBox>
#include <algorithm>
#include <QEventLoop>
#include <QListWidget>
#include <QTimer>

namespace mShellKt {

QString GetFormCaption(const QString& caption, bool shortForm) {
    return shortForm ? StoreContext().AddCaptionInfoShort(caption) : StoreContext().AddCaptionInfo(caption);
}

void WaitSeconds(float seconds, bool holdInput) {
    if (!(seconds > 0))
        return;
    // A nested event loop ended by a single-shot timer: steady time, no busy loop.
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(qint64(double(seconds) * 1000.0 + 0.5)), Qt::PreciseTimer, &loop,
                       &QEventLoop::quit);
    // Held input is not dropped: the platform keeps what it reads meanwhile aside and
    // hands it out first at the next processing that takes input.
    loop.exec(holdInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
}

void WaitUntil(const std::function<bool()>& done, int checkMs) {
    if (done())
        return;
    QEventLoop loop;
    QTimer check;
    check.setInterval(std::max(1, checkMs));
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start();
    loop.exec();
}

bool FindLoadedForm(const QString& name, QWidget*& window) {
    const QByteArray cls = name.toUtf8();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (cls == w->metaObject()->className()) {
            window = w;
            return true;
        }
    }
    return false;
}

bool IsFormLoaded(const QString& name) {
    QWidget* w = nullptr;
    return FindLoadedForm(name, w);
}

QWidget* GetFormByHwnd(WId handle) {
    if (!handle)
        return nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() == handle)
            return w;
    return nullptr;
}

QString GetLogPrefix() {
    return WindowsUserName() + u'(' + QString::number(QCoreApplication::applicationPid()) + u')';
}

int FindComboIndex(const QComboBox* box, const QString& text, bool notFoundMinusOne) {
    if (box) {
        const int n = box->count();
        for (int i = 0; i < n; ++i)
            if (box->itemText(i) == text)
                return i;
    }
    return notFoundMinusOne ? -1 : 0;
}

int FindListIndex(const QListWidget* box, const QString& text) {
    if (box) {
        const int n = box->count();
        for (int i = 0; i < n; ++i)
            if (box->item(i)->text() == text)
                return i;
    }
    return 0;
}

QString GetPdfOpenCommand() {
    using namespace RegistryStore;
    const QString fileClass = readValue(HKEY_CLASSES_ROOT, QStringLiteral(".pdf"), {}).value_or(QString());
    if (fileClass.isEmpty())
        return {};
    return readValue(HKEY_CLASSES_ROOT, fileClass + QStringLiteral("\\shell\\open\\command"), {})
        .value_or(QString());
}

QString GetAppPath(const QString& program) {
    using namespace RegistryStore;
    return readValue(HKEY_LOCAL_MACHINE,
                     QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + program, {})
        .value_or(QString());
}

} // namespace mShellKt
