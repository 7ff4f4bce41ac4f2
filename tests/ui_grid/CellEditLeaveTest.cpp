// Every way a user leaves a grid's cell editor: an edit ValidateEdit takes goes into the cell
// and the way goes on; a refused one is no leaving: the box comes once, the control moved to
// hears nothing, the page stays and the cell opens again with the typed text.
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include "GridWindow.h"
#include "platform/dialogs/MessageService.h"

namespace {

// Eleven characters against ten: the two texts sit on either side of the handler's test
// text.size() <= 10, so the shortest refused text and the longest taken one are both tried.
const QString kLong = QStringLiteral("12345678901");  // refused: more than 10 characters
const QString kShort = QStringLiteral("1234567890");

// A window with a tab control whose first page holds an editable grid, its second page a
// box, and beside the tabs a box with an access key (Alt+N).
struct EditWindow : QWidget {
    QTabWidget* tabs = new QTabWidget(this);
    // Made without a parent: addTab() puts the grid, and onPage after it, under the tab control,
    // which then owns them.
    FlexGrid* grid = new FlexGrid(QStringLiteral("VSCommentsGrid"));
    QLineEdit* onPage = new QLineEdit;
    QLineEdit* beside = new QLineEdit(this);
    QStringList heard;  // "beside in", "onPage in"

    EditWindow() {
        setObjectName(QStringLiteral("fTestEdit"));
        grid->setCols(3);
        grid->setRows(4);
        grid->setEditable(1);
        tabs->addTab(grid, QStringLiteral("コメント"));
        tabs->addTab(onPage, QStringLiteral("その他"));
        onPage->setObjectName(QStringLiteral("txtOnPage"));
        beside->setObjectName(QStringLiteral("txtBeside"));
        auto* label = new QLabel(QStringLiteral("名前(&N)"), this);
        // The buddy is what makes Alt+N work: the & in the label's text names the key, and the
        // label passes the focus on to beside.
        label->setBuddy(beside);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(tabs);
        layout->addWidget(label);
        layout->addWidget(beside);
        for (QLineEdit* box : {onPage, beside})
            box->installEventFilter(this);
        resize(500, 360);
    }
    // Only listens: returning false lets the box handle its FocusIn as usual, so the recording
    // does not change where the focus goes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn)
            heard << watched->objectName() + QStringLiteral(" in");
        return false;
    }
    // Gives whichever line edit has the focus, so it can also be beside or onPage. A caller that
    // means the cell's editor must check that the grid is its ancestor too.
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Grid rows and columns count the fixed ones, the model's do not: cell (3, 1) is model index
    // (2, 0). The point is in the viewport's coordinates, so the click must go to
    // grid->viewport().
    QPoint cell(int row, int col) const {
        return grid->visualRect(grid->gridModel()->index(row - 1, col - 1)).center();
    }
};

} // namespace

TEST(CellEditLeaveTest, ARefusedEditIsNoLeavingWhateverWayTheUserLeaves) {
    enum class After { BesideFocused, PageTurned, CellMoved, OnTheCell };
    const struct {
        const char* way;
        std::function<void(EditWindow&)> leave;
        After taken;  // where an edit taken leaves the user
    } ways[] = {
        {"a click on a box beside", [](EditWindow& w) {
             QTest::mouseClick(w.beside, Qt::LeftButton, {}, w.beside->rect().center()); }, After::BesideFocused},
        {"a click on another tab", [](EditWindow& w) {
             QTabBar* bar = w.tabs->tabBar();
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center()); }, After::PageTurned},
        {"a click on another cell", [](EditWindow& w) {
             QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, w.cell(3, 1)); }, After::CellMoved},
        {"an access key to a box beside", [](EditWindow& w) {
             // The key goes to the focused widget, which is the open cell editor here, just as a
             // user's key would.
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier); }, After::BesideFocused},
        {"Enter", [](EditWindow&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }, After::OnTheCell},
        {"Ctrl+Tab", [](EditWindow&) {
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); }, After::PageTurned},
    };
    for (const auto& way : ways) {
        for (const QString& typed : {kLong, kShort}) {
            const bool refused = typed == kLong;
            SCOPED_TRACE(std::string(way.way) + (refused ? ", refused" : ", taken"));
            int boxes = 0;
            // The box runs its own event loop before the user's answer.
            MsgBox::setHandler([&boxes](const MsgBox::Request&) {
                ++boxes;
                // Focus changes still waiting are delivered while the box is up. If one of them
                // validated the edit again, boxes would reach 2.
                QApplication::processEvents();
                return int(MsgBox::vbOK);
            });
            // A new window for each way and text, so no focus, page or cell value is carried over
            // from the run before.
            EditWindow w;
            QObject::connect(w.grid, &FlexGrid::ValidateEdit, [&w](int row, int col, const QString& text, bool& cancel) {
                if (text.size() <= 10)
                    return;
                MsgBox::show(QStringLiteral("10文字以上入力はできません。"), MsgBox::vbOKOnly, QStringLiteral("入力文字数エラー"));
                cancel = true;
                // The refusing handler first selects the cell again, then asks for its editor with
                // the typed text; without the second call the user would lose the eleven
                // characters.
                w.grid->Select(row, col);
                w.grid->EditAgain(row, col, text);
            });
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
            w.activateWindow();
            w.grid->setFocus(Qt::TabFocusReason);
            w.grid->Select(1, 2);
            QTest::keyClick(w.grid, Qt::Key_F2);
            ASSERT_NE(w.editor(), nullptr);
            QTest::keyClicks(w.editor(), typed);
            // Forgets the focus events of showing and typing, so that heard holds just what the
            // leaving causes.
            w.heard.clear();
            way.leave(w);
            QApplication::processEvents();
            if (refused) {
                // Waits because the editor need not be open after a single processEvents(). The
                // ancestor test keeps a focused beside or onPage from passing as the editor.
                EXPECT_TRUE(QTest::qWaitFor([&w] { return w.editor() != nullptr && w.grid->isAncestorOf(w.editor()); }))
                    << "the cell opened again";
                EXPECT_EQ(boxes, 1);
                if (w.editor() != nullptr)
                    EXPECT_EQ(w.editor()->text(), typed);
                EXPECT_EQ(w.tabs->currentIndex(), 0) << "the page stays";
                EXPECT_EQ(w.grid->Row(), 1);
                // The refused text lives in the editor alone; the cell behind it is still empty.
                EXPECT_TRUE(w.grid->TextMatrix(1, 2).isEmpty());
                EXPECT_EQ(w.heard, QStringList()) << "the control moved to hears nothing";
                continue;
            }
            EXPECT_EQ(boxes, 0);
            EXPECT_EQ(w.grid->TextMatrix(1, 2), typed);
            switch (way.taken) {
            case After::BesideFocused:
                EXPECT_EQ(QApplication::focusWidget(), w.beside);
                break;
            case After::PageTurned:
                EXPECT_EQ(w.tabs->currentIndex(), 1);
                break;
            case After::CellMoved:
                EXPECT_EQ(w.grid->Row(), 3);
                EXPECT_EQ(QApplication::focusWidget(), w.grid);
                break;
            case After::OnTheCell:
                EXPECT_EQ(w.grid->Row(), 1);
                EXPECT_EQ(QApplication::focusWidget(), w.grid);
                break;
            }
        }
    }
    // The last handler refers to boxes, a local of the loop that is gone by now, so it must not
    // stay installed for later tests.
    MsgBox::setHandler({});
}
