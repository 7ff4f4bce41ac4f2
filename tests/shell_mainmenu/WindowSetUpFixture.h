#pragma once
// The menu on a small installation with the feature windows registered, and the ways a
// window-by-window check opens the program's windows: as the menu's button, the window
// registry or the opener's own call opens them; the windows a case opened go after it.

#include "MainMenuFixture.h"

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <functional>
#include <memory>

#include "core/shellkt/mShellKt_db.h"
#include "mail/compose/fMailAddress.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "support/ModalDialogs.h"
#include "support/TopLevelWindows.h"
#include "ui/FormIcon.h"
#include "ui/WindowRegistry.h"

// The menu stays loaded for every case; each case's windows go after its check.
class WindowSetUp : public MainMenuTest {
public:
    fMainMnu* mainMenu() { return menu; }
    void press(const char* button) {
        menu->show();
        menu->setEnabled(true);
        click(button);
    }

protected:
    void SetUp() override {
        MainMenuTest::SetUp();
        mShellKt::PrepareDatabases();
        FeatureWindows::registerAll();
        loadMenu();
    }
    void TearDown() override {
        fMailAddress::setShowHook({});
        MainMenuTest::TearDown();
    }
public:
    // The windows a case opened (ownerless ones that were not there before it).
    void closeOpened(const QList<QPointer<QWidget>>& before) {
        for (const auto& w : TestWindows::topLevel<QWidget>())
            if (w && w.data() != menu && !w->parentWidget() && !before.contains(w)
                && w->objectName() != QLatin1String("qt_scrollarea_viewport"))
                delete w.data();
        menu->show();
        menu->setEnabled(true);
    }
};

// Opens a window as the program does and hands it to the check while it is up.
using WindowOpener = std::function<void(WindowSetUp&, const std::function<void(QWidget&)>&)>;

template <class T>
T* shown() {
    for (const auto& w : TestWindows::topLevel<T>())
        if (w && w->isVisible())
            return w.data();
    return nullptr;
}

// A window made here and deleted after the check.
template <class T>
auto made(std::function<T*()> make) {
    return [make](WindowSetUp&, const std::function<void(QWidget&)>& check) {
        std::unique_ptr<T> w(make());
        check(*w);
    };
}

// A window the menu's button opens; it is closed after the check, or, for a window that
// asks before it closes (close false), goes unasked with the case's other windows.
template <class T>
auto fromMenu(const char* button, bool close = true) {
    return [button, close](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
        t.press(button);
        T* w = shown<T>();
        ASSERT_NE(w, nullptr) << button;
        check(*w);
        if (close)
            w->close();
    };
}

// A window opened through the registry with its request; closed after the check.
template <class T, class Request>
auto requested(Request r = {}) {
    return [r](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = t.mainMenu()}, r, opened);
        T* w = opened ? qobject_cast<T*>(opened) : shown<T>();
        ASSERT_NE(w, nullptr) << T::staticMetaObject.className();
        check(*w);
        w->close();
    };
}

inline bool carriesProgramIcon(const QWidget& w) {
    if (w.windowIcon().isNull())
        return false;
    return w.windowIcon().pixmap(32).toImage() == FormIcon::icon().pixmap(32).toImage();
}

inline bool dropsBelow(QComboBox& c) {
    QStyleOptionComboBox option;
    option.initFrom(&c);
    option.editable = c.isEditable();
    return c.style()->styleHint(QStyle::SH_ComboBox_Popup, &option, &c) == 0;
}

// A modal dialog that hands itself to its show hook in place of its modal run.
template <class T>
auto throughShowHook(std::function<void(WindowSetUp&)> run) {
    return [run](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
        bool seen = false;
        T::setShowHook([&](T& w) {
            seen = true;
            check(w);
        });
        run(t);
        T::setShowHook({});
        EXPECT_TRUE(seen) << T::staticMetaObject.className();
    };
}

// A modal dialog the opener's call runs: checked once it is the active modal window,
// then closed, so that the call returns.
template <class T>
auto modal(std::function<void(WindowSetUp&)> run) {
    return [run](WindowSetUp& t, const std::function<void(QWidget&)>& check) {
        bool seen = false;
        TestDialogs::whenModal<T>([&](T* d) {
            seen = true;
            check(*d);
            static_cast<QDialog*>(d)->reject();
        });
        run(t);
        EXPECT_TRUE(seen) << T::staticMetaObject.className();
    };
}
