// Tab and Shift+Tab in Qt's own multi-line boxes, in a shown window, as the wrapper has them:
// an editable box moves on while the window has another stop, whatever the window said with
// setTabChangesFocus; a box marked as keeping Tab, or the window's only stop, types the tab
// for both keys; a read-only box and a text browser move on and type nothing.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>
#include <gtest/gtest.h>

#include "platform/controls/TabKeys.h"
#include "platform/controls/VbTextArea.h"

namespace {

enum class Kind { Rich, Plain, Browser, Wrapper };

struct Case {
    const char* name;
    Kind kind;
    bool readOnly;
    bool kept;          // TabKeys::setKeepsTab
    bool alone;         // the box is the window's only stop
    int tabChangesFocus; // -1: not set by the window, else the window's setTabChangesFocus
    bool types;          // Tab types the tab (else the focus moves on)
};

QWidget* makeBox(Kind kind, QWidget* parent) {
    switch (kind) {
    case Kind::Rich: return new QTextEdit(parent);
    case Kind::Plain: return new QPlainTextEdit(parent);
    case Kind::Browser: return new QTextBrowser(parent);
    case Kind::Wrapper: return new VbTextArea(QStringLiteral("txtMemo"), parent);
    }
    return nullptr;
}

QString textOf(const QWidget* box) {
    if (const auto* rich = qobject_cast<const QTextEdit*>(box))
        return rich->toPlainText();
    return static_cast<const QPlainTextEdit*>(box)->toPlainText();
}

void setUp(QWidget* box, const Case& c) {
    if (auto* rich = qobject_cast<QTextEdit*>(box)) {
        rich->setPlainText(QStringLiteral("ab"));
        rich->moveCursor(QTextCursor::End);
        if (c.tabChangesFocus >= 0)
            rich->setTabChangesFocus(c.tabChangesFocus != 0);
        if (c.readOnly)
            rich->setReadOnly(true);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        plain->setPlainText(QStringLiteral("ab"));
        plain->moveCursor(QTextCursor::End);
        if (c.tabChangesFocus >= 0)
            plain->setTabChangesFocus(c.tabChangesFocus != 0);
        if (c.readOnly)
            plain->setReadOnly(true);
    }
    if (c.kept)
        TabKeys::setKeepsTab(box);
}

} // namespace

TEST(PlainTextTabTest, APlainMultiLineBoxMovesOnUnlessItKeepsTabOrIsTheOnlyStop) {
    const Case cases[] = {
        {"QTextEdit", Kind::Rich, false, false, false, -1, false},
        {"QPlainTextEdit", Kind::Plain, false, false, false, -1, false},
        {"QTextEdit, setTabChangesFocus(false)", Kind::Rich, false, false, false, 0, false},
        {"QPlainTextEdit, setTabChangesFocus(true)", Kind::Plain, false, false, false, 1, false},
        {"read-only QTextEdit", Kind::Rich, true, false, false, -1, false},
        {"read-only QPlainTextEdit", Kind::Plain, true, false, false, -1, false},
        {"QTextBrowser", Kind::Browser, true, false, false, -1, false},
        {"marked QTextEdit", Kind::Rich, false, true, false, -1, true},
        {"marked QPlainTextEdit, setTabChangesFocus(true) before", Kind::Plain, false, true, false, 1, true},
        {"marked VbTextArea", Kind::Wrapper, false, true, false, -1, true},
        {"QTextEdit, only stop", Kind::Rich, false, false, true, -1, true},
        {"QPlainTextEdit, only stop, setTabChangesFocus(true)", Kind::Plain, false, false, true, 1, true},
        {"read-only QTextEdit, only stop", Kind::Rich, true, false, true, -1, false},
        {"marked read-only QTextEdit", Kind::Rich, true, true, false, -1, false},
    };
    for (const Case& c : cases) {
        // Shift+Tab comes as Tab with Shift or as Backtab, by the window system.
        for (const auto& [key, name] : {std::pair{Qt::Key_Tab, ", Tab"}, std::pair{Qt::Key_Backtab, ", Shift+Tab"},
                                        std::pair{Qt::Key_Tab, ", Tab with Shift"}}) {
            const bool forward = std::string(name) == ", Tab";
            SCOPED_TRACE(std::string(c.name) + name);
            QWidget window;
            auto* v = new QVBoxLayout(&window);
            auto* before = new QLineEdit(&window);
            QWidget* box = makeBox(c.kind, &window);
            auto* after = new QPushButton(QStringLiteral("閉じる"), &window);
            for (QWidget* w : std::initializer_list<QWidget*>{before, box, after})
                v->addWidget(w);
            setUp(box, c);
            if (c.alone) {
                before->setFocusPolicy(Qt::NoFocus);
                after->setFocusPolicy(Qt::NoFocus);
            }
            window.show();
            window.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(box->hasFocus());

            QTest::keyClick(box, key, forward ? Qt::NoModifier : Qt::ShiftModifier);
            QApplication::processEvents();
            if (c.types) {
                EXPECT_TRUE(box->hasFocus());
                EXPECT_EQ(textOf(box), QStringLiteral("ab\t"));
            } else {
                EXPECT_EQ(textOf(box), QStringLiteral("ab"));
                if (c.alone)
                    EXPECT_TRUE(box->hasFocus());
                else
                    EXPECT_EQ(QApplication::focusWidget(), forward ? static_cast<QWidget*>(after) : before);
            }
        }
    }
}

// A browser (the web browser control's stand-in) walks its links with Tab and Shift+Tab
// first, as that control does, and then leaves for the next or previous control.
TEST(PlainTextTabTest, ABrowserWalksItsLinksBeforeItLeaves) {
    QWidget window;
    auto* v = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* browser = new QTextBrowser(&window);
    browser->setHtml(QStringLiteral("<p><a href=\"a.html\">一</a> と <a href=\"b.html\">二</a></p>"));
    auto* after = new QPushButton(QStringLiteral("閉じる"), &window);
    for (QWidget* w : std::initializer_list<QWidget*>{before, browser, after})
        v->addWidget(w);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // the links the keys land on while the browser has the focus, then where the focus went
    const auto walk = [&](QWidget* from, Qt::Key key, Qt::KeyboardModifiers mods) {
        from->setFocus(Qt::TabFocusReason);
        QStringList seen;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key, mods);
            if (QApplication::focusWidget() != browser)
                break;
            seen << browser->textCursor().selectedText();
        }
        seen.removeAll(QString());
        return std::pair{seen, QApplication::focusWidget()};
    };
    const auto [forward, leftTo] = walk(before, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_EQ(forward, (QStringList{QStringLiteral("一"), QStringLiteral("二")}));
    EXPECT_EQ(leftTo, after);
    const auto [backward, backTo] = walk(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(backward, (QStringList{QStringLiteral("二"), QStringLiteral("一")}));
    EXPECT_EQ(backTo, before);
}

// A box hidden on another page is no stop: the box left alone on the shown page types the
// tab; Ctrl+Tab is no Tab of the box and types nothing.
TEST(PlainTextTabTest, OnlyShownControlsAreStopsAndCtrlTabTypesNothing) {
    QWidget window;
    auto* v = new QVBoxLayout(&window);
    auto* hidden = new QLineEdit(&window);
    auto* box = new QTextEdit(&window);
    v->addWidget(hidden);
    v->addWidget(box);
    hidden->hide();
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("\t"));
    hidden->show();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("\t"));
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(hidden->hasFocus());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("\t"));
}

// A focused editable box hidden by code hands the focus to the next control, as every other
// control does: Qt's box that types Tab keeps the focus, hidden, and takes the keys typed.
TEST(PlainTextTabTest, AFocusedBoxHiddenHandsTheFocusToTheNextControl) {
    for (const Kind kind : {Kind::Rich, Kind::Plain}) {
        SCOPED_TRACE(kind == Kind::Rich ? "QTextEdit" : "QPlainTextEdit");
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        QWidget* box = makeBox(kind, &window);
        auto* after = new QLineEdit(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{before, box, after})
            v->addWidget(w);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(box->hasFocus());
        box->hide();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}
