// The program's last guard at the event boundary: an error a slot lets escape is shown
// in one box under the window's name and the window goes on working.

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "shell/startup/KtApplication.h"
#include "platform/db/DbErrors.h"
#include "platform/dialogs/MessageService.h"
#include "support/TempAppFolder.h"

namespace {

// Stands in for the user at the message boxes: each request is recorded in boxes and answered with
// OK, so no test waits for input.
struct EventGuardTest : ::testing::Test {
    TempAppFolder folder;
    QList<MsgBox::Request> boxes;
    void SetUp() override {
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
    }
    // The handler holds this, so it must be gone before the fixture is destroyed.
    void TearDown() override { MsgBox::setHandler({}); }

    // A click on button as the event loop delivers it, through the guard.
    static bool click(QPushButton* button) {
        // The centre of the button: a release outside its area would not count as a click.
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        bool handled = true;
        // QPushButton emits clicked on the release, so what a slot throws comes out of the second
        // delivery.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            // The guarded call stands left of &&, so the release is delivered even when the press
            // returned false; otherwise the button would stay down and no slot would run.
            handled = KtApplication::deliverGuarded(button, [&] { return QCoreApplication::sendEvent(button, &e); })
                      && handled;
        }
        return handled;
    }
};

} // namespace

TEST_F(EventGuardTest, ErrorEscapingASlotShowsOneBoxAndTheWindowGoesOn) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("業者情報登録"));
    // Layout and buttons are children of the window, which deletes them; the raw pointers are
    // valid only as long as it lives.
    auto* layout = new QVBoxLayout(window.get());
    auto* tab = new QPushButton(QStringLiteral("物件"), window.get());
    auto* other = new QPushButton(QStringLiteral("閉じる"), window.get());
    layout->addWidget(tab);
    layout->addWidget(other);
    int failing = 0, done = 0;
    QObject::connect(tab, &QPushButton::clicked, [&] {
        // Counted before the throw, so the counter shows that the slot ran although it never
        // returns normally.
        ++failing;
        throw ldb::DbError(3078, QStringLiteral("入力テーブル '業者マスタ' が見つかりませんでした。"),
                           QStringLiteral("GetBukkenStatusText"));
    });
    QObject::connect(other, &QPushButton::clicked, [&] {
        ++done;
        throw std::runtime_error("disk full");
    });
    window->show();

    click(tab);
    EXPECT_EQ(failing, 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("業者情報登録"));
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("3078"))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("業者マスタ")));

    // The same window keeps taking commands; a failure that is not an AppError is shown too.
    click(other);
    EXPECT_EQ(done, 1);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].prompt.contains(QStringLiteral("disk full")));
    // Clicking the first button again shows that an exception did not leave it pressed or its
    // connection dead: its slot runs a second time and the boxes go from 2 to 3.
    click(tab);
    EXPECT_EQ(failing, 2);
    EXPECT_EQ(boxes.size(), 3);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(EventGuardTest, EventsWithoutErrorPassUntouchedAndNamesFallBack) {
    QObject plain;
    plain.setObjectName(QStringLiteral("timerOwner"));
    // With no exception the guard hands back the result of the delivery itself, true as well as
    // false.
    EXPECT_TRUE(KtApplication::deliverGuarded(&plain, [] { return true; }));
    EXPECT_FALSE(KtApplication::deliverGuarded(&plain, [] { return false; }));
    EXPECT_TRUE(boxes.isEmpty());

    QWidget untitled;
    untitled.setObjectName(QStringLiteral("fMailMast"));
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list;
    // the other way round the parent would delete an object on the stack.
    QObject child(&untitled);
    // The name is looked up through the parent: the child has no name, its window has no title, so
    // the window's object name is used. An object outside any window gives its own object name.
    EXPECT_EQ(KtApplication::windowName(&child), QStringLiteral("fMailMast"));
    EXPECT_EQ(KtApplication::windowName(&plain), QStringLiteral("timerOwner"));
}
