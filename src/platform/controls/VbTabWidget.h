#pragma once
// A tab control whose tabs carry a key (tab data) and whose switch can be refused
// before it happens: every switch the user makes (a click on the tab bar, a wheel turn
// on it while it has the focus (WheelRule), the arrow keys on the bar, Ctrl+Tab,
// Ctrl+Shift+Tab and Ctrl+PageUp/PageDown on the control) first raises BeforeTabClick
// with the key of the tab that would be selected; a handler that sets cancel keeps the
// current tab, and neither the page nor the current index ever changes. A switch made
// by code (setSelectedKey, setCurrentIndex) is not asked about. TabClick follows every
// change of the selected tab, by the user or by code.

#include <QTabWidget>
#include <functional>

class VbTabWidget : public QTabWidget {
    Q_OBJECT
public:
    explicit VbTabWidget(const QString& objectName, QWidget* parent = nullptr);

    // Adds a page with its key and caption; returns its index.
    int addTab(QWidget* page, const QString& key, const QString& caption);
    QString tabKey(int index) const;
    // -1 when no tab has the key (compared without letter case).
    int indexOfKey(const QString& key) const;
    QString selectedKey() const { return tabKey(currentIndex()); }
    // Selects the tab of the key by code (no BeforeTabClick); nothing for an unknown key.
    void setSelectedKey(const QString& key);

    // Runs a user action that may change the selected tab, asking first (the tab bar
    // and the control route their input through it).
    void guardedSwitch(const std::function<void()>& action);

signals:
    void BeforeTabClick(const QString& newKey, bool& cancel);
    void TabClick(const QString& key);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};
