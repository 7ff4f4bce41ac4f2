/*
 * Lets a handler refuse a tab switch before the page changes. User input on the bar or the control
 * runs inside guardedSwitch, which tries it on the silenced bar, rolls it back, asks through
 * BeforeTabClick and then repeats it with setCurrentIndex. Switches by code go straight to
 * setCurrentIndex. Both ways end in currentChanged, which raises TabClick.
 */
#include "platform/controls/VbTabWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTabBar>
#include <QWheelEvent>

namespace {

// The tab bar of VbTabWidget: its own input goes through the owner's guard.
class GuardedTabBar : public QTabBar {
public:
    GuardedTabBar(VbTabWidget* owner) : QTabBar(owner), m_owner(owner) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        m_owner->guardedSwitch([this, e] { QTabBar::mousePressEvent(e); });
    }
    void keyPressEvent(QKeyEvent* e) override {
        m_owner->guardedSwitch([this, e] { QTabBar::keyPressEvent(e); });
    }
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent* e) override {
        m_owner->guardedSwitch([this, e] { QTabBar::wheelEvent(e); });
    }
#endif

private:
    VbTabWidget* m_owner;
};

} // namespace

VbTabWidget::VbTabWidget(const QString& objectName, QWidget* parent) : QTabWidget(parent) {
    setObjectName(objectName);
    // QTabWidget wants its bar replaced before the first tab is added; addTab then stores the keys
    // in this bar.
    setTabBar(new GuardedTabBar(this));
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        // The index is -1 once no tab is left, and no TabClick is raised then.
        if (index >= 0)
            emit TabClick(tabKey(index));
    });
}

int VbTabWidget::addTab(QWidget* page, const QString& key, const QString& caption) {
    const int index = QTabWidget::addTab(page, caption);
    tabBar()->setTabData(index, key);
    return index;
}

QString VbTabWidget::tabKey(int index) const {
    return index >= 0 && index < count() ? tabBar()->tabData(index).toString() : QString();
}

int VbTabWidget::indexOfKey(const QString& key) const {
    // With duplicate keys the first tab wins.
    for (int i = 0; i < count(); ++i)
        if (tabKey(i).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void VbTabWidget::setSelectedKey(const QString& key) {
    const int index = indexOfKey(key);
    if (index >= 0)
        setCurrentIndex(index);
}

void VbTabWidget::guardedSwitch(const std::function<void()>& action) {
    // The action runs with the bar's signals blocked, so the page does not follow it;
    // a change it made is undone, asked about, and then made for real.
    QTabBar* bar = tabBar();
    const int before = bar->currentIndex();
    {
        // QTabWidget changes its page on the bar's currentChanged signal, so blocking it leaves
        // the old page showing.
        const QSignalBlocker block(bar);
        action();
    }
    const int after = bar->currentIndex();
    if (after == before)
        return;
    {
        // The rollback is silent too and comes before the question, so a handler still finds the
        // old tab selected.
        const QSignalBlocker block(bar);
        bar->setCurrentIndex(before);
    }
    bool cancel = false;
    emit BeforeTabClick(tabKey(after), cancel);
    if (!cancel)
        setCurrentIndex(after);
}

void VbTabWidget::keyPressEvent(QKeyEvent* e) {
    // QTabWidget handles Ctrl+Tab itself, but moves the index through the bar, so the same guard
    // holds.
    guardedSwitch([this, e] { QTabWidget::keyPressEvent(e); });
}
