// Leaving a box is a focus move inside its window: the box's own context menu and a
// switch to another window take the focus for a while without the box being left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "core_inputaids/InputTestHelpers.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace {

// The box under test and its way in and out, alike for the single- and multi-line box.
struct Box {
    QWidget* widget = nullptr;
    QObject* source = nullptr;
    std::function<QString()> text;
    std::function<void(const QString&)> setText;
    std::function<void(int, int)> select;
};

Box makeBox(bool area, QWidget* parent) {
    Box b;
    if (area) {
        auto* t = new VbTextArea(QStringLiteral("txtMemo"), parent);
        b.widget = t;
        b.text = [t] { return t->text(); };
        b.setText = [t](const QString& s) { t->setText(s); };
        b.select = [t](int from, int length) {
            QTextCursor c = t->textCursor();
            c.setPosition(from);
            c.setPosition(from + length, QTextCursor::KeepAnchor);
            t->setTextCursor(c);
        };
    } else {
        auto* t = new VbTextBox(QStringLiteral("txtChinryo"), parent);
        b.widget = t;
        b.text = [t] { return t->text(); };
        b.setText = [t](const QString& s) { t->setText(s); };
        b.select = [t](int from, int length) { t->setSelection(from, length); };
    }
    b.source = b.widget;
    return b;
}

// The wrapper of a kind: 0 the single-line box, 1 the multi-line box, 2 an editable combo.
QWidget* makeControl(int kind, QWidget* parent) {
    if (kind != 2)
        return makeBox(kind == 1, parent).widget;
    auto* combo = new VbComboBox(QStringLiteral("cobBirthM"), parent, true);
    combo->addItems({QStringLiteral("01"), QStringLiteral("02")});
    return combo;
}

QSignalSpy* spy(QObject* box, const char* name) {
    if (auto* t = qobject_cast<VbTextBox*>(box))
        return qstrcmp(name, "lost") == 0 ? new QSignalSpy(t, &VbTextBox::LostFocus) : new QSignalSpy(t, &VbTextBox::GotFocus);
    if (auto* a = qobject_cast<VbTextArea*>(box))
        return qstrcmp(name, "lost") == 0 ? new QSignalSpy(a, &VbTextArea::LostFocus) : new QSignalSpy(a, &VbTextArea::GotFocus);
    auto* c = qobject_cast<VbComboBox*>(box);
    return qstrcmp(name, "lost") == 0 ? new QSignalSpy(c, &VbComboBox::LostFocus) : new QSignalSpy(c, &VbComboBox::GotFocus);
}

void connectLeaving(QObject* box, const std::function<void()>& act) {
    if (auto* t = qobject_cast<VbTextBox*>(box))
        QObject::connect(t, &VbTextBox::LostFocus, t, act);
    else if (auto* a = qobject_cast<VbTextArea*>(box))
        QObject::connect(a, &VbTextArea::LostFocus, a, act);
}

void clickOn(QWidget* control) {
    QTest::mouseClick(control->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(control->window(), QPoint(6, 6)));
    QApplication::processEvents();
}

} // namespace

// A box that rewrites itself when it is left (as money and date boxes do) keeps the
// selection under its own menu, so Copy, Cut and Paste act on the selected part.
TEST(ControlFocus, TheContextMenuIsNoLeavingAndActsOnTheSelection) {
    struct Case { const char* item; QString clipboardAfter; QString textAfter; };
    const QList<Case> cases = {
        {"コピー(&C)", QStringLiteral("234"), QStringLiteral("12345")},
        {"切り取り(&T)", QStringLiteral("234"), QStringLiteral("15")},
        {"貼り付け(&P)", QStringLiteral("X"), QStringLiteral("1X5")},
    };
    for (bool area : {false, true}) {
        for (bool byKey : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(area ? "area" : "box", byKey ? "key" : "click",
                                                            QString::fromUtf8(c.item)).toStdString());
                QWidget w;
                auto* lay = new QVBoxLayout(&w);
                Box b = makeBox(area, &w);
                lay->addWidget(b.widget);
                lay->addWidget(new VbTextBox(QStringLiteral("txtNext"), &w));
                b.setText(QStringLiteral("12345"));
                connectLeaving(b.source, [&b] { b.setText(b.text()); });
                InputTest::showActive(&w);
                b.widget->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                std::unique_ptr<QSignalSpy> lost(spy(b.source, "lost"));
                std::unique_ptr<QSignalSpy> got(spy(b.source, "got"));
                b.select(1, 3);
                QGuiApplication::clipboard()->setText(QStringLiteral("X"));
                QMenu* menu = InputTest::openContextMenu(b.widget, byKey);
                ASSERT_NE(menu, nullptr);
                EXPECT_TRUE(InputTest::chooseMenuItem(menu, QString::fromUtf8(c.item)));
                QApplication::processEvents();
                EXPECT_TRUE(b.widget->hasFocus());
                EXPECT_EQ(lost->count(), 0);
                EXPECT_EQ(got->count(), 0);
                EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboardAfter);
                EXPECT_EQ(b.text(), c.textAfter);
            }
        }
    }
}

// Another window taking the focus and giving it back is no leaving and no arriving; the
// window's first focus when it is shown is an arrival; a move to another control of the
// window while it was away is a leaving when the window comes back.
TEST(ControlFocus, AnotherWindowIsNoLeavingButAMoveWhileAwayIs) {
    for (int kind = 0; kind < 3; ++kind) {
        for (bool movedWhileAway : {false, true}) {
            SCOPED_TRACE(kind * 10 + movedWhileAway);
            QWidget w;
            auto* lay = new QVBoxLayout(&w);
            QWidget* box = makeControl(kind, &w);
            auto* next = new VbTextBox(QStringLiteral("txtNext"), &w);
            lay->addWidget(box);
            lay->addWidget(next);
            std::unique_ptr<QSignalSpy> lost(spy(box, "lost"));
            std::unique_ptr<QSignalSpy> got(spy(box, "got"));
            box->setFocus();
            InputTest::showActive(&w);
            QApplication::processEvents();
            EXPECT_EQ(got->count(), 1) << "first focus on show";
            QWidget other;
            other.resize(100, 40);
            InputTest::showActive(&other);
            QApplication::processEvents();
            EXPECT_EQ(lost->count(), 0);
            if (movedWhileAway)
                next->setFocus(Qt::OtherFocusReason);
            InputTest::showActive(&w);
            QApplication::processEvents();
            EXPECT_EQ(lost->count(), movedWhileAway ? 1 : 0);
            EXPECT_EQ(got->count(), 1);
            if (!movedWhileAway) {
                EXPECT_TRUE(box->hasFocus());
                clickOn(next);
                EXPECT_TRUE(next->hasFocus());
                EXPECT_EQ(lost->count(), 1);
            }
            clickOn(box);
            EXPECT_EQ(got->count(), 2);
        }
    }
}

namespace {

void onValidate(QWidget* box, const std::function<void(bool&)>& handler) {
    if (auto* t = qobject_cast<VbTextBox*>(box))
        QObject::connect(t, &VbTextBox::Validate, t, handler);
    else if (auto* a = qobject_cast<VbTextArea*>(box))
        QObject::connect(a, &VbTextArea::Validate, a, handler);
    else if (auto* c = qobject_cast<VbComboBox*>(box))
        QObject::connect(c, &VbComboBox::Validate, c, handler);
}

} // namespace

// A box whose Validate refuses keeps the focus: the control the user tabbed or clicked to
// hears nothing (no GotFocus, no Validate or LostFocus of its own, no click), also when
// the refusal shows a box first. Once the value is right, the same move goes through.
TEST(ControlFocus, ARefusedValidateKeepsTheFocusAndTheOtherControlHearsNothing) {
    enum Move { Tab, ClickBox, ClickButton };
    const struct {
        const char* what;
        Move move;
        bool showsABox;
    } cases[] = {
        {"Tab", Tab, false},
        {"click on the next box", ClickBox, false},
        {"click on a button", ClickButton, false},
        {"click on the next box, refused with a box", ClickBox, true},
    };
    for (int kind = 0; kind < 3; ++kind) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(kind) + " " + c.what);
            QWidget w;
            auto* lay = new QVBoxLayout(&w);
            QWidget* box = makeControl(kind, &w);
            if (auto* area = qobject_cast<VbTextArea*>(box))
                area->setTabChangesFocus(true);
            auto* next = new VbTextBox(QStringLiteral("txtNext"), &w);
            auto* button = new QPushButton(QStringLiteral("登録"), &w);
            lay->addWidget(box);
            lay->addWidget(next);
            lay->addWidget(button);
            bool refuse = true;
            int asked = 0;
            onValidate(box, [&](bool& cancel) {
                ++asked;
                cancel = refuse;
                if (refuse && c.showsABox) {
                    QDialog message(&w);
                    QTimer::singleShot(0, &message, &QDialog::reject);
                    message.exec();
                }
            });
            int nextValidate = 0;
            QObject::connect(next, &VbTextBox::Validate, next, [&](bool&) { ++nextValidate; });
            std::unique_ptr<QSignalSpy> lost(spy(box, "lost"));
            std::unique_ptr<QSignalSpy> nextGot(spy(next, "got"));
            std::unique_ptr<QSignalSpy> nextLost(spy(next, "lost"));
            QSignalSpy clicked(button, &QPushButton::clicked);
            InputTest::showActive(&w);
            box->setFocus();
            QApplication::processEvents();
            const auto move = [&] {
                if (c.move == Tab)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                else
                    clickOn(c.move == ClickBox ? static_cast<QWidget*>(next) : button);
                QApplication::processEvents();
                if (!w.isActiveWindow())  // the box over it gone (the test platform activates nothing then)
                    InputTest::showActive(&w);
            };
            move();
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(box->hasFocus());
            EXPECT_EQ(lost->count(), 0);
            EXPECT_EQ(nextGot->count(), 0);
            EXPECT_EQ(nextLost->count(), 0);
            EXPECT_EQ(nextValidate, 0);
            EXPECT_EQ(clicked.count(), 0);

            refuse = false;
            move();
            EXPECT_EQ(asked, 2);
            EXPECT_FALSE(box->hasFocus());
            EXPECT_EQ(lost->count(), 1);
            EXPECT_EQ(nextGot->count(), c.move == ClickButton ? 0 : 1);
            EXPECT_EQ(clicked.count(), c.move == ClickButton ? 1 : 0);
            EXPECT_EQ(nextValidate, 0);
        }
    }
}
