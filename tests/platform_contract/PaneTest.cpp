// The frame of the program's windows as a user handles it: a splitter pane dragged towards
// nothing stops at its least size, a right click on a main window's bands shows no menu of
// bands and a band is not dragged off, a narrow tool bar wraps its buttons onto more rows,
// the columns of a multi-column list stay in place, a plain box takes pasted text without
// its markup and no dropped file, and a scrolled pane is a frame: no Tab stop, no focus
// from a click on its background.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>
#include <QLayout>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest/qtestspontaneevent.h>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/PanesAndBands.h"
#include "platform/controls/VbTextArea.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "platform/controls/VbTextBox.h"

namespace {

// Mouse input as the window system delivers it, with the buttons held during a move.
void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&e);
    QApplication::sendEvent(w, &e);
}

// A left drag on w from one point to another, in steps.
void drag(QWidget* w, QPoint from, QPoint to) {
    send(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(w, QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    send(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

void showActive(QWidget* w) {
    w->show();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
}

// A pane with a least height, as the windows give theirs.
QWidget* pane(const QString& name, int least) {
    auto* p = new QLabel(name);
    p->setObjectName(name);
    p->setMinimumHeight(least);
    return p;
}

} // namespace

// The bar dragged far past either pane stops at that pane's least size; a pane the window
// lets shut (setCollapsible) still shuts.
TEST(PaneTest, ASplitterPaneKeepsItsLeastSize) {
    const struct {
        const char* name;
        int dy;            // the drag of the bar
        bool lastMayShut;  // the window lets the lower pane shut
        QList<int> least;  // what each pane keeps at least (0: shut)
    } cases[] = {
        {"up past the upper pane", -1000, false, {56, 0}},
        {"down past the lower pane", 1000, false, {0, 32}},
        {"down past a pane the window lets shut", 1000, true, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* split = new QSplitter(Qt::Vertical, &window);
        split->addWidget(pane(QStringLiteral("main"), 56));
        split->addWidget(pane(QStringLiteral("list"), 32));
        if (c.lastMayShut)
            split->setCollapsible(1, true);
        (new QVBoxLayout(&window))->addWidget(split);
        window.resize(300, 400);
        showActive(&window);
        QSplitterHandle* bar = split->handle(1);
        const QPoint from = bar->rect().center();
        drag(bar, from, from + QPoint(0, c.dy));
        const QList<int> sizes = split->sizes();
        ASSERT_EQ(sizes.size(), 2);
        for (int i = 0; i < 2; ++i) {
            if (c.least[i] > 0)
                EXPECT_GE(sizes[i], c.least[i]) << "pane " << i;
        }
        if (c.lastMayShut)
            EXPECT_EQ(sizes[1], 0);
        else
            EXPECT_GT(std::min(sizes[0], sizes[1]), 0);
    }
}

// A right click on the menu bar or a tool bar of a main window shows no menu (Qt's lists
// the bands, and unticking one hides it for the session); the bands stay, and a drag on a
// band's edge moves it nowhere.
TEST(PaneTest, AMainWindowsBandsStayWhereTheWindowPutThem) {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("ファイル"))->addAction(QStringLiteral("閉じる"));
    auto* buttons = new QToolBar(QStringLiteral("Botton"), &window);
    buttons->setObjectName(QStringLiteral("Botton"));
    buttons->addAction(QStringLiteral("新規"));
    window.addToolBar(Qt::TopToolBarArea, buttons);
    auto* search = new QToolBar(QStringLiteral("SearchMenu"), &window);
    search->addAction(QStringLiteral("検索"));
    window.addToolBar(Qt::TopToolBarArea, search);
    window.setCentralWidget(new QTextEdit);
    window.resize(500, 300);
    showActive(&window);
    for (QWidget* band : std::initializer_list<QWidget*>{window.menuBar(), buttons, search}) {
        SCOPED_TRACE(band->objectName().toStdString());
        const QPoint at(band->width() - 4, band->height() / 2);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, band->mapToGlobal(at));
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(band, &e);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    }
    for (QToolBar* band : {buttons, search}) {
        EXPECT_FALSE(band->isMovable());
        const QPoint grip(3, band->height() / 2);
        drag(band, grip, grip + QPoint(0, 200));
        EXPECT_EQ(window.toolBarArea(band), Qt::TopToolBarArea);
        EXPECT_FALSE(band->isFloating());
        EXPECT_TRUE(band->isVisible());
    }
}

// A tool bar narrower than its buttons wraps them onto another row, each button shown
// whole inside the bar (Qt's bar hides the ones that do not fit behind an extension
// button), and goes back to one row when the window widens: in a plain window's layout
// and in a main window's band area alike.
// The wrapping keeps Qt's tool-bar layout expanded through its slot "setExpanded", called by
// name: a Qt whose layout drops or renames it fails here.
TEST(PaneTest, TheToolBarsLayoutKeepsTheSlotTheWrappingCalls) {
    QToolBar bar;
    ASSERT_NE(bar.layout(), nullptr);
    EXPECT_GE(bar.layout()->metaObject()->indexOfSlot("setExpanded(bool)"), 0)
        << bar.layout()->metaObject()->className();
}

TEST(PaneTest, ANarrowToolBarWrapsItsButtonsOntoMoreRows) {
    struct Case {
        const char* name;
        bool mainWindow;
    };
    for (const Case& c : {Case{"in a layout", false}, Case{"in a main window", true}}) {
        SCOPED_TRACE(c.name);
        QMainWindow main;
        QWidget plain;
        QWidget* window = c.mainWindow ? static_cast<QWidget*>(&main) : &plain;
        auto* bar = new QToolBar(QStringLiteral("Botton"), window);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (const char* caption : {"新規作成", "開く", "上書き保存", "印刷する", "送信する", "削除する", "閉じる"})
            bar->addAction(QString::fromUtf8(caption));
        if (c.mainWindow) {
            main.addToolBar(Qt::TopToolBarArea, bar);
            main.setCentralWidget(new QTextEdit);
        } else {
            auto* layout = new QVBoxLayout(&plain);
            layout->addWidget(bar);
            layout->addWidget(new QTextEdit);
        }
        window->resize(900, 300);
        showActive(window);
        // The rows the buttons stand in (-1 when one is hidden or cut off by the bar's edge).
        const auto rows = [bar] {
            int count = 0;
            int rowBottom = -1;
            for (QAction* action : bar->actions()) {
                QWidget* button = bar->widgetForAction(action);
                if (!button->isVisible() || !bar->rect().contains(button->geometry()))
                    return -1;
                if (button->y() > rowBottom)
                    ++count;
                rowBottom = qMax(rowBottom, button->geometry().bottom());
            }
            return count;
        };
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }, 5000)) << rows();
        int wide = 0;
        for (QAction* action : bar->actions())
            wide = qMax(wide, bar->widgetForAction(action)->geometry().right());
        window->resize(wide * 2 / 3, 300);
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == 2; }, 5000)) << rows();
        const auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        EXPECT_TRUE(more == nullptr || !more->isVisible() || more->size().isEmpty());
        window->resize(900, 300);
        EXPECT_TRUE(QTest::qWaitFor([&] { return rows() == 1; }, 5000)) << rows();
    }
}

// A header section of a multi-column list dragged onto another stays where it was.
TEST(PaneTest, AListsColumnsStayInPlace) {
    QWidget window;
    auto* list = new QTreeWidget(&window);
    list->setHeaderLabels({QStringLiteral("YoutubeURL"), QStringLiteral("投稿日時"), QStringLiteral("YoutubeID")});
    list->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("https://a"), QStringLiteral("2026/06/14"), QStringLiteral("a")}));
    for (int i = 0; i < 3; ++i)
        list->setColumnWidth(i, 120);
    (new QVBoxLayout(&window))->addWidget(list);
    window.resize(420, 200);
    showActive(&window);
    QHeaderView* header = list->header();
    const int y = header->height() / 2;
    drag(header->viewport(), QPoint(header->sectionViewportPosition(0) + 60, y),
         QPoint(header->sectionViewportPosition(2) + 90, y));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(header->logicalIndex(i), i);
}

// A file, a link or a text dragged onto Qt's own boxes (a line edit, an editable combo's box,
// the multi-line boxes) is refused and nothing enters the box; a box the window marked as
// taking drops hears the dragged files and links, never a dragged text.
TEST(PaneTest, AFileOrLinkDroppedOnABoxIsRefusedUnlessTheWindowTakesIt) {
    // The window's own drop filter of a marked box: it takes every file dropped.
    struct Attach : QObject {
        QStringList files;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
                static_cast<QDropEvent*>(e)->acceptProposedAction();
                return true;
            }
            if (e->type() != QEvent::Drop)
                return false;
            auto* drop = static_cast<QDropEvent*>(e);
            for (const QUrl& url : drop->mimeData()->urls())
                files << url.toLocalFile();
            drop->acceptProposedAction();
            return true;
        }
    };
    const struct {
        const char* name;
        std::function<QWidget*(QWidget* parent, Attach* attach)> make;
        std::function<QWidget*(QWidget* box)> target;  // the widget the drag goes to
        std::function<QString(QWidget* box)> text;
        bool takesFiles;
    } boxes[] = {
        {"QLineEdit", [](QWidget* p, Attach*) { return new QLineEdit(QStringLiteral("件名"), p); },
         [](QWidget* b) { return b; }, [](QWidget* b) { return static_cast<QLineEdit*>(b)->text(); }, false},
        {"an editable QComboBox",
         [](QWidget* p, Attach*) {
             auto* c = new QComboBox(p);
             c->setEditable(true);
             c->setEditText(QStringLiteral("件名"));
             return c;
         },
         [](QWidget* b) { return static_cast<QComboBox*>(b)->lineEdit(); },
         [](QWidget* b) { return static_cast<QComboBox*>(b)->currentText(); }, false},
        {"QTextEdit", [](QWidget* p, Attach*) { return new QTextEdit(QStringLiteral("件名"), p); },
         [](QWidget* b) { return static_cast<QTextEdit*>(b)->viewport(); },
         [](QWidget* b) { return static_cast<QTextEdit*>(b)->toPlainText(); }, false},
        {"QPlainTextEdit", [](QWidget* p, Attach*) { return new QPlainTextEdit(QStringLiteral("件名"), p); },
         [](QWidget* b) { return static_cast<QPlainTextEdit*>(b)->viewport(); },
         [](QWidget* b) { return static_cast<QPlainTextEdit*>(b)->toPlainText(); }, false},
        {"a QLineEdit the window takes drops on",
         [](QWidget* p, Attach* attach) {
             auto* box = new QLineEdit(QStringLiteral("件名"), p);
             box->installEventFilter(attach);
             PanesAndBands::setTakesDrops(box);
             return box;
         },
         [](QWidget* b) { return b; }, [](QWidget* b) { return static_cast<QLineEdit*>(b)->text(); }, true},
    };
    const QString file = QStringLiteral("/tmp/間取図.pdf");
    for (const auto& b : boxes) {
        for (const bool link : {true, false}) {
            SCOPED_TRACE(std::string(b.name) + (link ? ": a file" : ": a text"));
            QWidget window;
            Attach attach;
            QWidget* box = b.make(&window, &attach);
            (new QVBoxLayout(&window))->addWidget(box);
            showActive(&window);
            QWidget* target = b.target(box);
            EXPECT_EQ(target->acceptDrops(), b.takesFiles);
            QMimeData data;
            if (link)
                data.setUrls({QUrl::fromLocalFile(file)});
            data.setText(link ? QUrl::fromLocalFile(file).toString() : QStringLiteral("駅徒歩5分"));
            const QPoint at = target->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            const bool taken = link && b.takesFiles;
            EXPECT_EQ(enter.isAccepted(), taken);
            QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            QApplication::processEvents();
            EXPECT_EQ(b.text(box), QStringLiteral("件名"));
            EXPECT_EQ(attach.files, taken ? QStringList{file} : QStringList{});
        }
    }
}

// Text pasted with markup (a copied web page) enters a plain box as its text only; a
// dropped file or address finds no taker in the program's boxes.
TEST(PaneTest, PlainBoxesTakeNoMarkupAndNoDrop) {
    const struct {
        const char* name;
        std::function<QWidget*(QWidget*)> make;
        std::function<QString(QWidget*)> html;  // the box's text as markup
    } boxes[] = {
        {"VbTextArea", [](QWidget* p) { return new VbTextArea(QStringLiteral("txtMemo"), p); },
         [](QWidget* w) { return static_cast<VbTextArea*>(w)->document()->toHtml(); }},
        {"QTextEdit taking plain text",
         [](QWidget* p) {
             auto* t = new QTextEdit(p);
             t->setAcceptRichText(false);
             return t;
         },
         [](QWidget* w) { return static_cast<QTextEdit*>(w)->toHtml(); }},
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.name);
        QWidget window;
        QWidget* box = b.make(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        showActive(&window);
        box->setFocus();
        auto* data = new QMimeData;
        data->setHtml(QStringLiteral("<b style=\"color:red\">駅徒歩5分</b>"));
        data->setText(QStringLiteral("駅徒歩5分"));
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        const QString html = b.html(box);
        EXPECT_TRUE(html.contains(QStringLiteral("駅徒歩5分")));
        EXPECT_FALSE(html.contains(QStringLiteral("font-weight:700"))) << html.toStdString();
        EXPECT_FALSE(html.contains(QStringLiteral("#ff0000"))) << html.toStdString();
    }
    for (const bool area : {false, true}) {
        SCOPED_TRACE(area ? "VbTextArea" : "VbTextBox");
        QWidget window;
        QWidget* box = area ? static_cast<QWidget*>(new VbTextArea(&window)) : new VbTextBox(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        showActive(&window);
        // The window system hands a drop to the widget under the pointer that takes drops,
        // or to the nearest container of it that does.
        QWidget* under = window.childAt(box->mapTo(&window, box->rect().center()));
        ASSERT_NE(under, nullptr);
        while (under != nullptr && !under->acceptDrops())
            under = under->parentWidget();
        EXPECT_EQ(under, nullptr);
    }
}

// A register's scrolled pane and a print preview's page pane: a click on the background
// leaves the focus in the box the user was in, and the page keys then scroll nothing; Tab goes
// from the box before the pane to the control after it, past the pane.
TEST(PaneTest, AScrolledPaneIsNoStopAndAClickOnItsBackgroundTakesNoFocus) {
    const struct {
        const char* name;
        std::function<QScrollArea*(QWidget*, QWidget*&)> make;  // the pane, and the stop after it
    } panes[] = {
        {"a register's pane", [](QWidget* window, QWidget*& after) {
             auto* area = new QScrollArea(window);
             auto* content = new QWidget;
             content->setMinimumSize(300, 2000);
             auto* inner = new VbTextBox(content);
             inner->setObjectName(QStringLiteral("inner"));
             inner->move(10, 10);
             area->setWidget(content);
             after = inner;
             return area;
         }},
        {"a print preview's page", [](QWidget* window, QWidget*& after) {
             auto* preview = new PrintPreview(window);
             auto* label = preview->findChild<QLabel*>(QStringLiteral("lblPicture"));
             label->setMinimumSize(300, 2000);
             auto* area = preview->findChild<QScrollArea*>(QStringLiteral("scrPage"));
             auto* next = new QPushButton(QStringLiteral("次"), window);
             after = next;
             return area;
         }},
    };
    for (const auto& p : panes) {
        SCOPED_TRACE(p.name);
        QWidget window;
        auto* v = new QVBoxLayout(&window);
        auto* box = new VbTextBox(&window);
        v->addWidget(box);
        QWidget* after = nullptr;
        QScrollArea* area = p.make(&window, after);
        v->addWidget(area->parentWidget() == &window ? static_cast<QWidget*>(area) : area->parentWidget());
        if (after->parentWidget() == &window)
            v->addWidget(after);
        window.resize(400, 300);
        showActive(&window);
        box->setFocus();
        QApplication::processEvents();
        const QPoint background = area->viewport()->rect().bottomRight() - QPoint(20, 20);
        QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, background);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), box);
        const int scrolled = area->verticalScrollBar()->value();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        EXPECT_EQ(area->verticalScrollBar()->value(), scrolled);
        // Tab past the pane (the print preview's page buttons come first).
        box->setFocus();
        for (int i = 0; i < 4 && QApplication::focusWidget() != after; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), area) << "Tab " << i + 1;
        }
        EXPECT_EQ(QApplication::focusWidget(), after);
    }
}
