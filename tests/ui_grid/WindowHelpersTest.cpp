// The small shared pieces of the windows: the hourglass of a run, the program's window
// icon, where a column menu opens, and rows fitted to the lines of their cells.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QHeaderView>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <stdexcept>

#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "ui/FormIcon.h"
#include "ui/LoadingPointer.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColumnMenu.h"

namespace {

bool hourglass() {
    const QCursor* c = QApplication::overrideCursor();
    return c != nullptr && c->shape() == Qt::WaitCursor;
}

TEST(WaitPointer, ShowsForItsScopeAndIsRestoredOnEveryWayOut) {
    ASSERT_FALSE(hourglass());
    {
        WaitPointer outer;
        EXPECT_TRUE(hourglass());
        {
            WaitPointer inner;  // a step of the run with its own
            EXPECT_TRUE(hourglass());
        }
        EXPECT_TRUE(hourglass()) << "the run's pointer outlives its step's";
    }
    EXPECT_FALSE(hourglass());
    try {
        WaitPointer wait;
        throw std::runtime_error("failed run");
    } catch (const std::exception&) {
        EXPECT_FALSE(hourglass()) << "a failing run restores the pointer before its box";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// What the pointer shows: "" the normal pointer, else the shapes of the pointer stack's top.
QString pointerNow() {
    const QCursor* c = QApplication::overrideCursor();
    return c == nullptr ? QString() : c->shape() == Qt::WaitCursor ? QStringLiteral("hourglass")
                                    : c->shape() == Qt::BusyCursor ? QStringLiteral("busy")
                                                                   : QStringLiteral("other");
}

// A refusal, an error or the closing message of a run: the box shows the normal pointer
// whatever the run holds, and the run's pointer comes back after it, until the run ends.
// A modal window's load under the hourglass: the hourglass ends once the window's loop runs,
// also when a box of the load had put it away meanwhile, and never outlives the scope.
TEST(LoadingPointer, TheHourglassOfAModalLoadEndsOnceItsLoopRuns) {
    QWidget context;
    for (const bool boxDuringLoad : {false, true}) {
        SCOPED_TRACE(boxDuringLoad ? "a box during the load" : "a plain load");
        QString inBox = QStringLiteral("not shown"), inLoop = QStringLiteral("not run");
        MsgBox::setHandler([&](const MsgBox::Request&) {
            inBox = pointerNow();
            QTest::qWait(120);   // the box waits: timers run meanwhile
            return int(MsgBox::vbOK);
        });
        {
            const LoadingPointer loading(&context);
            EXPECT_TRUE(hourglass());
            if (boxDuringLoad)
                MsgBox::show(QStringLiteral("選択顧客データが見つかりません。"), MsgBox::vbExclamation);
            QDialog modal;
            QTimer::singleShot(200, &modal, [&] {
                inLoop = pointerNow();
                modal.accept();
            });
            modal.exec();
        }
        EXPECT_EQ(inLoop, QString());
        if (boxDuringLoad)
            EXPECT_EQ(inBox, QString());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    MsgBox::setHandler({});
    {
        // A window that never runs its loop: the hourglass for the scope only.
        const LoadingPointer loading(&context);
        EXPECT_TRUE(hourglass());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WaitPointer, ABoxOfARunShowsTheNormalPointerAndTheRunKeepsItsHourglass) {
    struct Case {
        const char* run;
        std::function<void(const std::function<void()>&)> hold;
        QString inBox, after;
        bool duringWait;
    };
    const Case cases[] = {
        {"no hourglass", [](const auto& ask) { ask(); }, QString(), QString(), false},
        {"a run's hourglass",
         [](const auto& ask) {
             WaitPointer wait;
             ask();
         },
         QString(), QStringLiteral("hourglass"), true},
        {"a step's hourglass inside the run's",
         [](const auto& ask) {
             WaitPointer run;
             WaitPointer step;
             ask();
         },
         QString(), QStringLiteral("hourglass"), true},
        {"the arrow with the hourglass",
         [](const auto& ask) {
             QApplication::setOverrideCursor(Qt::BusyCursor);
             ask();
             QApplication::restoreOverrideCursor();
         },
         QString(), QStringLiteral("busy"), true},
        {"released before the box",
         [](const auto& ask) {
             WaitPointer wait;
             wait.release();
             ask();
         },
         QString(), QString(), false},
        {"questions asked under the run's hourglass",
         [](const auto& ask) {
             WaitPointer wait;
             const MsgBox::PointerOverBoxes keep;
             ask();
         },
         QStringLiteral("hourglass"), QStringLiteral("hourglass"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        // A test's answer and the real box alike.
        for (const bool scripted : {true, false}) {
            SCOPED_TRACE(scripted ? "answered by the handler" : "the real box");
            QString inBox = QStringLiteral("not shown"), after;
            bool duringWait = false;
            const auto record = [&] {
                inBox = pointerNow();
                duringWait = MsgBox::cameDuringWait();
            };
            if (scripted) {
                MsgBox::setHandler([&](const MsgBox::Request&) {
                    record();
                    return int(MsgBox::vbOK);
                });
            } else {
                MsgBox::setHandler({});
                QTimer::singleShot(0, [&] {
                    record();
                    if (auto* box = qobject_cast<MessageDialog*>(QApplication::activeModalWidget()))
                        box->button(0)->click();
                });
            }
            c.hold([&] {
                EXPECT_EQ(MsgBox::show(QStringLiteral("登録する権限がありません。"), MsgBox::vbCritical), int(MsgBox::vbOK));
                after = pointerNow();
            });
            MsgBox::setHandler({});
            EXPECT_EQ(inBox, c.inBox);
            EXPECT_EQ(duringWait, c.duringWait);
            EXPECT_EQ(after, c.after);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the run's end restores the pointer";
        }
    }
}

TEST(FormIcon, EveryWindowGetsTheProgramsPicture) {
    const QIcon icon = FormIcon::icon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_FALSE(icon.pixmap(32).isNull()) << "the shipped picture is drawn";
    QWidget a, b;
    FormIcon::set(a);
    FormIcon::set(b);
    EXPECT_EQ(a.windowIcon().pixmap(32).toImage(), b.windowIcon().pixmap(32).toImage());
    EXPECT_EQ(a.windowIcon().pixmap(16).toImage(), icon.pixmap(16).toImage());
}

FlexGrid* shownGrid(QWidget& window, int cols) {
    auto* g = new FlexGrid(QStringLiteral("grid"), &window);
    g->setCols(cols);
    g->setRows(3);
    for (int c = 1; c < cols; ++c) {
        g->setTextMatrix(0, c, QStringLiteral("列%1").arg(c));
        g->setColWidth(c, 1200);
    }
    g->resize(400, 200);
    window.resize(420, 220);
    window.show();
    return g;
}

TEST(GridColumnMenu, OpensUnderTheHeaderCellOfItsColumnWhereverThePressWas) {
    QWidget window;
    FlexGrid* g = shownGrid(window, 6);
    QHeaderView* header = g->horizontalHeader();
    const struct {
        int col;
        QPoint offset;
    } cases[] = {{1, {1, 2}}, {2, {2, 4}}, {3, {6, 40}}, {5, {1, 1}}};
    for (const auto& c : cases) {
        const QPoint at = GridColumnMenu::underHeader(*g, c.col, c.offset);
        const QPoint cellLeftBottom =
            header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(c.col - 1), header->height()));
        EXPECT_EQ(at, cellLeftBottom + c.offset) << c.col;
    }
    // Scrolled sideways, the menu follows its cell, not the press.
    g->setLeftCol(3);
    const QPoint cell3 = header->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(2), header->height()));
    EXPECT_EQ(GridColumnMenu::underHeader(*g, 3, {2, 4}), cell3 + QPoint(2, 4));
    // The fixed column 0 stands left of the header's sections.
    EXPECT_LE(GridColumnMenu::underHeader(*g, 0, {0, 0}).x(), header->viewport()->mapToGlobal(QPoint(0, 0)).x());
    // Beside the pointer: straight below it.
    QCursor::setPos(window.mapToGlobal(QPoint(50, 60)));
    EXPECT_EQ(GridColumnMenu::belowPointer(40), QCursor::pos() + QPoint(0, 40));
}

TEST(FlexGrid, RowsFitTheLinesOfTheirCells) {
    QWidget window;
    FlexGrid* g = shownGrid(window, 4);
    g->setTextMatrix(1, 1, QStringLiteral("一行"));
    g->setTextMatrix(2, 1, QStringLiteral("開始 2024/04/01\r\n終了 2024/05/01"));
    g->setTextMatrix(2, 2, QStringLiteral("一行"));
    g->setTextMatrix(1, 3, QStringLiteral("一\n二\n三"));
    g->setColHidden(3, true);  // a hidden column's lines do not count
    g->AutoSize(1, 3);
    g->AutoSizeRows();
    const int one = g->RowHeight(1);
    const int two = g->RowHeight(2);
    EXPECT_GT(one, 0);
    EXPECT_GT(two, one + one / 2) << "a cell of two lines gives a row of two lines";
    EXPECT_LT(two, 3 * one);
    // The view takes the heights; the header row keeps its own unless asked.
    EXPECT_EQ(g->rowHeight(1), two / TwipsPerPixel);
    const int header = g->RowHeight(0);
    g->setColHidden(3, false);
    g->AutoSizeRows(1, 1);
    EXPECT_GT(g->RowHeight(1), two) << "three lines once the column shows";
    EXPECT_EQ(g->RowHeight(0), header);
    g->setTextMatrix(0, 1, QStringLiteral("配信\n期間"));
    g->AutoSizeRows(0, 0);
    EXPECT_GT(g->RowHeight(0), one) << "a two-line caption";
}

} // namespace
