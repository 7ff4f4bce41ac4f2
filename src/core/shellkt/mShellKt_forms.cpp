#include "core/shellkt/mShellKt_forms.h"

#include "core/accounts/IStoreContext.h"
#include "platform/os/AppEnv.h"
#include "platform/registry/RegistryStore.h"

#include <QApplication>
#include <QVariant>
#include <QComboBox>
#include <algorithm>
#include <exception>
#include <thread>
#include <QEventLoop>
#include <QListWidget>
#include <QThread>
#include <QTimer>

namespace {

// The order windows were made in: each window is numbered when Qt creates it (the
// widget's Create event), by a filter the application gets once it starts.
const char* const kLoadNumber = "q5LoadNumber";

class LoadOrder : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Create && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()
            && !watched->property(kLoadNumber).isValid())
            watched->setProperty(kLoadNumber, ++m_next);
        return false;
    }

private:
    qulonglong m_next = 0;
};

void watchLoadOrder() {
    auto* order = new LoadOrder;
    order->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(order);
}
Q_COREAPP_STARTUP_FUNCTION(watchLoadOrder)

// A window numbered before another; one made before the filter, or made a window later,
// counts as the latest.
bool loadedBefore(const QWidget* a, const QWidget* b) {
    const QVariant na = a->property(kLoadNumber), nb = b->property(kLoadNumber);
    if (!na.isValid())
        return false;
    return !nb.isValid() || na.toULongLong() < nb.toULongLong();
}

} // namespace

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

void RunServed(const std::function<void()>& work, bool holdInput) {
    // Off the window's thread there are no window events to serve.
    if (QCoreApplication::instance() == nullptr || QThread::currentThread() != QCoreApplication::instance()->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued to this thread: handled by the loop below even when posted before it runs.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec(holdInput ? QEventLoop::ExcludeUserInputEvents : QEventLoop::AllEvents);
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

bool FindLoadedForm(const QString& name, QWidget*& window) {
    // The first loaded window of the name: the application lists its windows in no order.
    const QByteArray cls = name.toUtf8();
    QWidget* first = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (cls == w->metaObject()->className() && (!first || loadedBefore(w, first)))
            first = w;
    if (first)
        window = first;
    return first != nullptr;
}

QList<QWidget*> LoadedForms() {
    QList<QWidget*> windows = QApplication::topLevelWidgets();
    std::stable_sort(windows.begin(), windows.end(), loadedBefore);
    return windows;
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
