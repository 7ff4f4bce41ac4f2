/*
 * Runs a modal window that searches a table of postal codes and addresses and gives back the pair
 * the user picks; with call type 1 it also adds, changes and deletes pairs. PostSearch drives it:
 * Prepare stores the table, mode and conditions, PostQuery_Search fills the list, and the closing
 * handlers leave a result code and the chosen pair for PostSearch to hand on. Taking a row copies
 * it into the boxes, while moves made by code set m_keepBoxes to leave them alone. Adding, editing
 * and deleting end by repeating the search held in m_lastPostNo and m_lastAddress, whatever the
 * boxes then hold. A deletion run processes events, so m_deleting has to stay set for its whole
 * length.
 */
#include "property/dPostAddrEx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <cmath>

#include "core/dialogs/MessageWindow.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "property/dGetPostData.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"

namespace {

// Twips to pixels with the screen's twips per pixel (15 at 96 dpi).
int twipsPerPixel() { return TwipsPerPixel > 0 ? TwipsPerPixel : 15; }
const QString kCaption = QStringLiteral("郵便番号　-　住所検索");
const QString kSearchCaption = QStringLiteral("郵便番号 - 住所検索");
const QString kPickMessage = QStringLiteral("一覧から選択してください");
const QString kNoneMessage = QStringLiteral("該当するデータが存在しません");
const QString kSearching = QStringLiteral("検索中．．．しばらくお待ちください");
const QString kWriting = QStringLiteral("登録中．．．しばらくお待ちください");
const QString kAddCaption = QStringLiteral("郵便番号 - 住所追加");
const QString kEditCaption = QStringLiteral("郵便番号 - 住所変更");
const QString kDelCaption = QStringLiteral("郵便番号 - 住所削除");

// Puts number and description on separate lines for the message boxes that report a failed insert,
// update or delete.
QString vbErrorText(const AppError& e) {
    return errorText(e, {.numberLabel = QStringLiteral("ｴﾗｰ番号 : "), .descriptionLabel = QStringLiteral("説明 : "),
                         .lineBreak = QStringLiteral("\r\n")});
}

// The pair is bound to the two placeholders, code first, so quotes in an address need no escaping;
// only the table name goes into the text, in brackets. The same pair may be stored more than once,
// so the result can hold several rows.
QString pairSql(const QString& table) {
    return QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(table) +
           QStringLiteral(" WHERE 郵便番号 = ? AND 住所 = ? ORDER BY 郵便番号, 住所");
}

// autoDefault is off because a QDialog would otherwise press such a button on Enter; here Enter
// belongs to the boxes' KeyPress handlers and to the list's key filter.
QPushButton* button(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLabel* label(const QString& name, const QString& caption, QWidget* parent) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(name);
    return l;
}

// Colours of a text box: light yellow, light cyan while it has the focus.
void colourOnFocus(VbTextBox* box) {
    // Blue is the high byte: 0xC0FFFF is blue C0, green FF, red FF, hence yellow, and 0xFFFFC0 is
    // the same with blue and red swapped, hence cyan.
    constexpr unsigned normal = 0xC0FFFF, focused = 0xFFFFC0;  // BGR
    VbControl::setBackColor(box, normal);
    QObject::connect(box, &VbTextBox::GotFocus, box, [box] { VbControl::setBackColor(box, focused); });
    QObject::connect(box, &VbTextBox::LostFocus, box, [box] { VbControl::setBackColor(box, normal); });
}

// Enter in the list confirms the row when choosing is enabled and otherwise closes the window as
// the close button does. The key is consumed, so neither the grid nor the dialog acts on it a
// second time.
class EnterInList : public QObject {
public:
    EnterInList(dPostAddrEx* dialog, QPushButton* choose) : QObject(dialog), m_dialog(dialog), m_choose(choose) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (m_choose->isEnabled())
                    m_dialog->pbSel_Click();
                else
                    m_dialog->pbClose_Click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    dPostAddrEx* m_dialog;
    QPushButton* m_choose;
};

// A mouse button released over the list's rows.
class ReleaseInList : public QObject {
public:
    ReleaseInList(QObject* parent, std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> released)
        : QObject(parent), m_released(std::move(released)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease && !MouseInput::refused(watched, event)) {
            const auto* e = static_cast<QMouseEvent*>(event);
            m_released(e->button(), e->modifiers());
        }
        // The release is passed on in every case; the callback has already run by the time the
        // view handles the event itself.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers)> m_released;
};

// Where the window was when it last closed, for this run of the program (twips; the
// first opening is at the screen's top-left corner).
int g_postWindowLeft = 0;
int g_postWindowTop = 0;

} // namespace

// The size is kept in twips: at 15 twips per pixel, 5910 by 7770 becomes 394 by 518 pixels.
dPostAddrEx::dPostAddrEx(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dPostAddrEx"));
    setWindowTitle(kCaption);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildControls();
    setFixedSize(5910 / twipsPerPixel(), 7770 / twipsPerPixel());
}

// The grid is a child widget, which the base class destroys only after this class's own members
// are gone. It therefore has to let go of m_data here, before m_data is closed and destroyed.
dPostAddrEx::~dPostAddrEx() {
    m_grid->setDataSource(nullptr);
    m_data.close();
}

// Creates the controls before anything that uses them: the filters take m_pbSel and the grid, and
// Prepare near the end switches buttons that must exist by then.
void dPostAddrEx::buildControls() {
    m_grid = new FlexGrid(QStringLiteral("VsPost"), this);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->setAllowSelection(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->verticalHeader()->hide();

    auto* frmCommand = new QGroupBox(QStringLiteral("<< 検索条件・編集 >>"), this);
    frmCommand->setObjectName(QStringLiteral("frmCommand"));
    m_txtPostNo = new VbTextBox(QStringLiteral("txtPostNo"), frmCommand);
    m_txtPostNo->setMaxLength(7);
    m_txtPostNo->setImeMode(3);
    m_txtAddress = new VbTextBox(QStringLiteral("txtAddress"), frmCommand);
    m_txtAddress->setImeMode(4);
    colourOnFocus(m_txtPostNo);
    colourOnFocus(m_txtAddress);
    // The code takes only the digits, Backspace, Tab and Enter from the keyboard (no
    // paste); neither box keeps | ' [; Enter in either box searches.
    connect(m_txtPostNo, &VbTextBox::KeyPress, this, [this](int& keyAscii) {
        // keyAscii comes by reference, and setting it to 0 drops the key. Enter is dropped too
        // once it has started the search.
        if (keyAscii == 13) {
            keyAscii = 0;
            pbSearch_Click();
        } else if (keyAscii != 8 && keyAscii != 9 && (keyAscii < '0' || keyAscii > '9')) {
            keyAscii = 0;
        }
    });
    connect(m_txtAddress, &VbTextBox::KeyPress, this, [this](int& keyAscii) {
        if (keyAscii == 13) {
            keyAscii = 0;
            pbSearch_Click();
        }
    });
    connect(m_txtPostNo, &VbTextBox::Change, this, [this] { mShellKt::StripForbiddenChars(m_txtPostNo, 0); });
    connect(m_txtAddress, &VbTextBox::Change, this, [this] { mShellKt::StripForbiddenChars(m_txtAddress, 0); });
    m_pbSearch = button(QStringLiteral("pbSearch"), QStringLiteral("検索"), frmCommand);
    m_pbClr = button(QStringLiteral("pbClr"), QStringLiteral("クリア"), frmCommand);
    m_pbAdd = button(QStringLiteral("pbAdd"), QStringLiteral("追加"), frmCommand);
    m_pbEdit = button(QStringLiteral("pbEdit"), QStringLiteral("編集"), frmCommand);
    m_pbDel = button(QStringLiteral("pbDel"), QStringLiteral("削除"), frmCommand);
    m_frmCommand = frmCommand;
    auto* commandLayout = new QGridLayout(frmCommand);
    auto* editButtons = new QHBoxLayout;
    editButtons->addWidget(m_pbAdd);
    editButtons->addWidget(m_pbEdit);
    editButtons->addWidget(m_pbDel);
    commandLayout->addLayout(editButtons, 2, 1);
    commandLayout->addWidget(label(QStringLiteral("Label1"), QStringLiteral("郵便番号"), frmCommand), 0, 0);
    commandLayout->addWidget(m_txtPostNo, 0, 1);
    commandLayout->addWidget(m_pbSearch, 0, 2);
    commandLayout->addWidget(label(QStringLiteral("Label2"), QStringLiteral("住所"), frmCommand), 1, 0);
    commandLayout->addWidget(m_txtAddress, 1, 1);
    commandLayout->addWidget(m_pbClr, 1, 2);

    m_lbSearchCount = label(QStringLiteral("lbSearchCount"), QStringLiteral("0/0"), this);
    m_lbSearchCount->setAutoFillBackground(true);
    VbControl::setBackColor(m_lbSearchCount, 0xFFFFFF);
    m_lbMessage = label(QStringLiteral("lbMessage"), QString(), this);
    m_lbMessage->setStyleSheet(QStringLiteral("color: navy;"));
    m_pbSel = button(QStringLiteral("pbSel"), QStringLiteral("　確定"), this);
    m_pbClose = button(QStringLiteral("pbClose"), QStringLiteral(" 閉じる"), this);
    // Choosing stays off until takeCurrentRow has taken a first row. A later search does not turn
    // it off again, so pbSel_Click checks for a current row as well.
    m_pbSel->setEnabled(false);
    m_lbOperate = label(QStringLiteral("lbOperate"), QString(), this);
    m_pbAbort = button(QStringLiteral("pbAbort"), QStringLiteral("中止"), this);
    m_pbAbort->hide();
    m_pbGetPostData = button(QStringLiteral("pbGetPostData"), QStringLiteral(" 郵便番号データ取込"), this);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("pnlProgless"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    // The selected-rows count follows the grid's selection signal (maintenance mode,
    // off during a deletion run).
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (m_countSelection)
            updateSelectedCount();
    });
    const struct {
        const char* name;
        const char16_t* caption;
        // -1 and 1 move by one row; -2 and 2 jump to the first and last row, see moveRow.
        int step;
    } rowButtons[] = {{"pbDashBack", u"先頭へ", -2}, {"pbBack", u"前へ", -1}, {"pbFor", u"次へ", 1}, {"pbDashFor", u"末尾へ", 2}};
    auto* rowLayout = new QHBoxLayout;
    for (const auto& b : rowButtons) {
        auto* pb = button(QString::fromLatin1(b.name), QString::fromUtf16(b.caption), this);
        // Keeps the row buttons out of the Tab order; moveRow gives the focus back to the list
        // after a click.
        pb->setFocusPolicy(Qt::ClickFocus);
        rowLayout->addWidget(pb);
        m_rowButtons.append(pb);
        connect(pb, &QPushButton::clicked, this, [this, step = b.step] { moveRow(step); });
    }
    // Keys arrive at the grid itself but mouse events at its viewport, so the two filters sit on
    // different objects.
    m_grid->installEventFilter(new EnterInList(this, m_pbSel));
    m_grid->viewport()->installEventFilter(new ReleaseInList(
        this, [this](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) { listReleased(button, modifiers); }));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_lbSearchCount);
    buttons->addWidget(m_progress);
    buttons->addWidget(m_lbOperate);
    buttons->addWidget(m_pbAbort);
    buttons->addStretch();
    buttons->addWidget(m_pbSel);
    buttons->addWidget(m_pbClose);
    // The frame without a caption that holds the row buttons, the count and progress, the
    // run's buttons and the status line.
    auto* frmProcess = new QFrame(this);
    frmProcess->setObjectName(QStringLiteral("frmProcess"));
    frmProcess->setFrameShape(QFrame::Box);
    auto* process = new QVBoxLayout(frmProcess);
    process->addLayout(rowLayout);
    process->addLayout(buttons);
    process->addWidget(m_pbGetPostData, 0, Qt::AlignRight);
    process->addWidget(m_lbMessage);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(frmCommand);
    layout->addWidget(frmProcess);

    // Focus order: the list, the two boxes, search, choose, close.
    QWidget::setTabOrder(m_grid, m_txtPostNo);
    QWidget::setTabOrder(m_txtPostNo, m_txtAddress);
    QWidget::setTabOrder(m_txtAddress, m_pbSearch);
    QWidget::setTabOrder(m_pbSearch, m_pbSel);
    QWidget::setTabOrder(m_pbSel, m_pbClose);
    QWidget::setTabOrder(m_pbClose, m_pbGetPostData);
    for (QPushButton* b : {m_pbClr, m_pbAdd, m_pbEdit, m_pbDel, m_pbAbort})
        b->setFocusPolicy(Qt::ClickFocus);
    // Both need an existing row, so they wait for refreshSelection to turn them on after a row is
    // taken.
    m_pbEdit->setEnabled(false);
    m_pbDel->setEnabled(false);
    // Starts in plain lookup mode with the maintenance buttons hidden; PostSearch calls Prepare
    // again with the real table and mode.
    Prepare(QString(), 0);

    connect(m_pbSearch, &QPushButton::clicked, this, &dPostAddrEx::pbSearch_Click);
    connect(m_pbClr, &QPushButton::clicked, this, &dPostAddrEx::pbClr_Click);
    connect(m_pbSel, &QPushButton::clicked, this, &dPostAddrEx::pbSel_Click);
    connect(m_pbClose, &QPushButton::clicked, this, &dPostAddrEx::pbClose_Click);
    connect(m_pbAdd, &QPushButton::clicked, this, &dPostAddrEx::pbAdd_Click);
    connect(m_pbEdit, &QPushButton::clicked, this, &dPostAddrEx::pbEdit_Click);
    connect(m_pbDel, &QPushButton::clicked, this, &dPostAddrEx::pbDel_Click);
    connect(m_pbAbort, &QPushButton::clicked, this, &dPostAddrEx::pbAbort_Click);
    connect(m_pbGetPostData, &QPushButton::clicked, this, &dPostAddrEx::pbGetPostData_Click);
    // The first press of the double click has already made the row current, so pbSel_Click finds
    // it through currentDataRow.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid() || !m_pbSel->isEnabled())
            return;
        mShellKt::WaitSeconds(0.3f);  // the list shows the row taken before the window goes
        pbSel_Click();
    });
    // Fires only when the current row changes. A click on the row that is already current goes
    // through listReleased instead.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { rowChosen(); });
}

// Codes match from their start, addresses anywhere. With "100" and an empty address the condition
// is code LIKE 100* AND address LIKE **: the empty box's pattern matches any text, so AND leaves
// the filled box to decide, where OR would let every row through. With both boxes filled, a row
// that matches either one is listed. DISTINCT shows a pair stored several times as one row.
QString dPostAddrEx::SearchSql(const QString& postNo, const QString& address, const QString& targetTable) {
    using ldb::sqltext::quoteText;
    const bool both = !postNo.isEmpty() && !address.isEmpty();
    return QStringLiteral("SELECT DISTINCT 郵便番号, 住所 FROM ") + ldb::sqltext::bracketName(targetTable) +
           QStringLiteral(" WHERE 郵便番号 LIKE ") +
           quoteText(ldb::sqltext::escapeLikeBracket(postNo) + u'*') + (both ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) +
           QStringLiteral("住所 LIKE ") + quoteText(u'*' + ldb::sqltext::escapeLikeBracket(address) + u'*') + QStringLiteral(" ORDER BY 郵便番号, 住所");
}

// Refills the list for the given conditions and leaves it with no current row. It does not record
// the conditions: callers that want later refreshes to repeat them set m_lastPostNo and
// m_lastAddress themselves. Errors are caught here and shown at the end, so callers carry on
// either way.
void dPostAddrEx::PostQuery_Search(const QString& postNo, const QString& address, const QString& targetTable) {
    // The list keeps its scroll position across the search.
    const int topRow = m_grid->TopRow();
    WaitPointer wait;
    for (QPushButton* b : m_rowButtons)
        b->setEnabled(false);
    m_txtPostNo->setEnabled(false);
    m_txtAddress->setEnabled(false);
    m_grid->setUpdatesEnabled(false);
    // Reset before the query, so a search that fails before the count is read leaves 0 and
    // currentDataRow accepts no row.
    m_rowsFound = 0;
    QString failure;
    try {
        // The data control is connected and bound on the first search; later ones only change the
        // record source and refresh.
        if (m_data.databaseName().isEmpty())
            mShellKt::ConnectDataControl(m_data);
        if (m_grid->dataSource() != &m_data)
            m_grid->setDataSource(&m_data);
        m_data.setRecordSource(SearchSql(postNo, address, targetTable));
        m_data.refresh();
        ldb::Recordset rs = m_data.recordset();
        // A DAO-style recordset may count only the rows visited so far, so it goes to the end
        // before the count is read. An empty result has no row to move to and skips this.
        if (rs.recordCount() != 0) {
            rs.moveLast();
            rs.moveFirst();
        }
        m_rowsFound = int(rs.recordCount());
        const int codeCol = m_grid->ColIndex(QStringLiteral("郵便番号"));
        const int addressCol = m_grid->ColIndex(QStringLiteral("住所"));
        // Widths are given in twips: 60 pixels are 900 twips at 15 twips per pixel. A column index
        // of 0 or less is left unsized.
        if (codeCol > 0)
            m_grid->setColWidth(codeCol, 60 * twipsPerPixel());
        if (addressCol > 0)
            m_grid->setColWidth(addressCol, 305 * twipsPerPixel());
    } catch (const AppError& e) {
        // Shown once the window is usable again.
        failure = errorText(e, {.numberLabel = QStringLiteral("ｴﾗｰ番号 : "), .descriptionLabel = QStringLiteral("説明 : "),
                                .lineBreak = QStringLiteral("\r\n")});
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->clearSelection();
    // Clearing the current index can signal a row change, but rowChosen returns at once because no
    // data row is current, so the boxes keep what the user typed.
    m_grid->setCurrentIndex(QModelIndex());
    m_lbSearchCount->setText(QStringLiteral("0/") + QString::number(m_rowsFound));
    // The total is kept apart from the label's text, because refreshSelection rewrites the text as
    // "row/total" and needs the total each time.
    m_lbSearchCount->setProperty("Tag", QString::number(m_rowsFound));
    for (QPushButton* b : m_rowButtons)
        b->setEnabled(true);
    m_txtPostNo->setEnabled(true);
    m_txtAddress->setEnabled(true);
    // The wait pointer goes before a message box can open below.
    wait.release();
    // The old position is restored only if the new result reaches that far: a top row of 40 is
    // dropped when 25 rows are found.
    if (topRow > 0 && topRow <= m_rowsFound)
        m_grid->setTopRow(topRow);
    m_lbMessage->setText(m_rowsFound == 0 ? kNoneMessage : kPickMessage);
    if (!failure.isEmpty())
        MsgBox::show(failure, MsgBox::vbExclamation, kSearchCaption, this);
}

int dPostAddrEx::RowCount() const { return m_rowsFound; }

// Returns the current row counted from 1, as TextMatrix expects, or 0 for none: model row 4 gives
// 5. Rows at or past m_rowsFound count as none.
int dPostAddrEx::currentDataRow() const {
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() && current.row() < m_rowsFound ? current.row() + 1 : 0;
}

// Follows row changes made by mouse or keyboard. moveRow and findRow set m_keepBoxes around their
// own moves, which would otherwise overwrite the text in the boxes.
void dPostAddrEx::rowChosen() {
    if (m_keepBoxes || currentDataRow() == 0)
        return;
    // Shift extends the selection in maintenance mode: only deleting applies to it.
    takeCurrentRow(m_callType == 1 && QApplication::keyboardModifiers() == Qt::ShiftModifier);
}

// Callers make sure a data row is current. Choosing must be enabled before refreshSelection runs,
// since that method touches the other buttons only while it is.
void dPostAddrEx::takeCurrentRow(bool extended) {
    const int row = currentDataRow();
    m_pbSel->setEnabled(true);
    m_txtPostNo->setText(m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("郵便番号"))));
    m_txtAddress->setText(m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("住所"))));
    refreshSelection(!extended);
}

// A release with a data row current takes that row again (also after the boxes were
// edited); anywhere else the selection shrinks to the current row.
void dPostAddrEx::listReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Needed because the row-change signal stays silent when the click lands on the row that is
    // already current; without it, edited boxes would not go back to that row's values.
    if (currentDataRow() > 0) {
        takeCurrentRow(m_callType == 1 && button == Qt::LeftButton && modifiers == Qt::ShiftModifier);
        return;
    }
    const QModelIndex current = m_grid->currentIndex();
    if (current.isValid())
        m_grid->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_grid->selectionModel()->clearSelection();
}

// Brings the count, the edit buttons and the status line in step with the current row, for example
// "3/12" for the third of twelve. allowEdit is false while Shift extends a range, which leaves
// deletion as the one editing action available. With no current row the count starts with 0 and
// the status line stays as it is.
void dPostAddrEx::refreshSelection(bool allowEdit) {
    const int row = currentDataRow();
    m_lbSearchCount->setText(QString::number(row) + u'/' + m_lbSearchCount->property("Tag").toString());
    if (m_pbSel->isEnabled()) {
        m_pbAdd->setEnabled(allowEdit);
        m_pbEdit->setEnabled(allowEdit);
        m_pbDel->setEnabled(true);
        if (row > 0)
            m_lbMessage->setText(QStringLiteral("郵便番号[ ") +
                                 m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("郵便番号"))) +
                                 QStringLiteral(" ]を選択しています"));
    }
}

// Has to run before the first search and before the window is shown. The last conditions given
// here are the ones a refresh after adding, editing or deleting repeats until the user searches
// anew.
void dPostAddrEx::Prepare(const QString& targetTable, std::int32_t callType, const QString& lastPostNo,
                          const QString& lastAddress) {
    m_targetTable = targetTable;
    m_callType = callType;
    setProperty("Tag", targetTable);
    m_lastPostNo = lastPostNo;
    m_lastAddress = lastAddress;
    const bool maintenance = callType == 1;
    for (QPushButton* b : {m_pbAdd, m_pbEdit, m_pbDel, m_pbGetPostData})
        b->setVisible(maintenance);
    // Whole rows; in maintenance a range (a Shift press or key, a drag) from the current row,
    // never rows picked one by one: the count and the deletion read the one range.
    m_grid->setAllowSelection(maintenance);
    // Tested by the selection signal's handler; pbDel_Click and the closing handlers turn it off,
    // and endDeletionRun sets it again for this mode.
    m_countSelection = maintenance;
}

// Moves the current row without filling the boxes, unlike a click on the row. Does nothing while
// no row is current, so m_rowsFound is at least 1 below and the clamp ranges are valid.
void dPostAddrEx::moveRow(int step) {
    const int row = currentDataRow();
    if (row == 0)
        return;
    // Counted from 1 and held inside the list: in a list of 5, a step of 1 from row 5 stays at 5.
    const int target = step == -2 ? 1 : step == 2 ? m_rowsFound : std::clamp(row + step, 1, m_rowsFound);
    {
        // The row-change signal is delivered during setCurrentIndex, so the flag is needed for
        // just this block and returns to its old value at its end.
        const QScopedValueRollback keep(m_keepBoxes, true);
        m_grid->setCurrentIndex(m_grid->model()->index(target - 1, 0));
    }
    // The top row moves with the current one: one row up or down, the first or the
    // last data row (as far as the list can scroll).
    const int top = std::max(0, m_grid->rowAt(0));
    const int newTop = step == -2 ? 0 : step == 2 ? m_rowsFound - 1 : std::clamp(top + step, 0, m_rowsFound - 1);
    m_grid->scrollTo(m_grid->model()->index(newTop, 0), QAbstractItemView::PositionAtTop);
    // Comes last so that the current row is in view even where the stepped top row would leave it
    // outside.
    m_grid->scrollTo(m_grid->currentIndex(), QAbstractItemView::EnsureVisible);
    refreshSelection(true);
    m_grid->setFocus();
}

// One selected row is the normal case and shows nothing; the count appears from two on. The same
// label shows the remaining time during a deletion run, so the count must be off then.
void dPostAddrEx::updateSelectedCount() {
    const int selected = int(m_grid->selectionModel()->selectedRows().size());
    m_lbOperate->setText(selected >= 2 ? QString::number(selected) + QStringLiteral("件 選択中...") : QString());
}

// Picks the unit by size: 45000 gives "45秒", 90000 gives "1分30秒", 3660000 gives "1時間1分". Both
// limits are inclusive, so exactly 60 seconds stays "60秒" and 60 minutes stays "60分". Zero
// remainders are left out, and from the hour form on seconds are dropped.
QString dPostAddrEx::TimeFormat(std::int32_t lngMiliSecond) {
    const double s = lngMiliSecond / 1000.0;
    const auto t = static_cast<long long>(std::nearbyint(s));  // halves go to the even number
    // Tests the unrounded value: 60.4 seconds rounds to 60 but goes on to the minute form and
    // gives "1分".
    if (s <= 60)
        return QString::number(t) + QStringLiteral("秒");
    long long m = t / 60;
    const long long r = t % 60;
    if (m <= 60)
        return QString::number(m) + QStringLiteral("分") + (r > 0 ? QString::number(r) + QStringLiteral("秒") : QString());
    const long long h = m / 60;
    m %= 60;
    return QString::number(h) + QStringLiteral("時間") + (m > 0 ? QString::number(m) + QStringLiteral("分") : QString());
}

// Assumes the remaining rows take as long as the average so far: 2 of 10 done in 4000 ms is 2000
// ms each, so 8 more give 16000 ms, "16秒". Before the first row is done it reports 0 seconds
// rather than dividing by zero.
QString dPostAddrEx::RemainTimeText(qint64 elapsedMs, int done, int total) {
    const double perRow = done == 0 ? 0.0 : double(elapsedMs) / done;
    return TimeFormat(std::int32_t(std::nearbyint(perRow * (total - done))));
}

// Returns true when the input is refused, after telling the user and putting the focus on the box
// at fault. Only the first problem found is reported, and the code is checked before the address.
bool dPostAddrEx::CheckPostInput(const QString& caption) {
    const QString code = m_txtPostNo->text();
    QString message;
    VbTextBox* field = m_txtPostNo;
    if (code.isEmpty())
        message = QStringLiteral("郵便番号を入力してください");
    else if (code.size() <= 6)
        message = QStringLiteral("7桁の郵便番号を入力してください");
    else if (m_txtAddress->text().isEmpty()) {
        message = QStringLiteral("住所を入力してください");
        field = m_txtAddress;
    }
    if (message.isEmpty())
        return false;
    MsgBox::show(message, MsgBox::vbOKOnly | MsgBox::vbCritical, caption, this);
    field->setFocus();
    return true;
}

// Walks the list by making each row current until both texts match exactly, then scrolls that row
// to the top. Without a match the last row ends up current; an empty list is left alone. The boxes
// keep their text throughout.
void dPostAddrEx::findRow(const QString& code, const QString& address) {
    const int codeCol = m_grid->ColIndex(QStringLiteral("郵便番号"));
    const int addressCol = m_grid->ColIndex(QStringLiteral("住所"));
    const QScopedValueRollback keep(m_keepBoxes, true);
    for (int row = 1; row <= m_rowsFound; ++row) {
        m_grid->setCurrentIndex(m_grid->model()->index(row - 1, 0));
        if (m_grid->TextMatrix(row, codeCol) == code && m_grid->TextMatrix(row, addressCol) == address) {
            m_grid->scrollTo(m_grid->currentIndex(), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Adds the pair in the boxes unless the very same pair is already stored. The list is refreshed
// whether or not the insert succeeded.
void dPostAddrEx::pbAdd_Click() {
    if (CheckPostInput(kAddCaption))
        return;
    const QString code = m_txtPostNo->text();
    const QString address = m_txtAddress->text();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(pairSql(m_targetTable), ldb::RecordsetKind::Dynaset, 0, {code, address});
        if (rs.eof()) {
            m_lbMessage->setText(kWriting);
            // Has its own handler so that a failed insert gets the add-error title and the
            // recordset is still closed afterwards.
            try {
                db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(m_targetTable) +
                               QStringLiteral(" (郵便番号, 住所) VALUES (?, ?)"),
                           {code, address});
            } catch (const AppError& e) {
                MsgBox::show(vbErrorText(e), MsgBox::vbOKOnly | MsgBox::vbExclamation, kAddCaption + QStringLiteral("エラー"), this);
            }
        } else {
            MsgBox::show(QStringLiteral("すでに全く同じデータが登録されているので追加しません"),
                         MsgBox::vbOKOnly | MsgBox::vbCritical, kAddCaption, this);
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, {.title = kAddCaption, .procedure = QStringLiteral("dPostAddrEx.pbAdd_Click")});
    }
    m_lbMessage->setText(kSearching);
    // Repeats the last search, not one for the new pair. If the pair does not fit those
    // conditions, it is stored but not listed.
    PostQuery_Search(m_lastPostNo, m_lastAddress, m_targetTable);
    findRow(code, address);
    refreshSelection(true);
}

// The current row gives the pair to look up, the boxes give the new values. Both are read before
// the refresh, which clears the current row.
void dPostAddrEx::pbEdit_Click() {
    if (CheckPostInput(kEditCaption))
        return;
    const int row = currentDataRow();
    const QString oldCode = row > 0 ? m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("郵便番号"))) : QString();
    const QString oldAddress = row > 0 ? m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("住所"))) : QString();
    const QString code = m_txtPostNo->text();
    const QString address = m_txtAddress->text();
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs =
            db.openRecordset(pairSql(m_targetTable), ldb::RecordsetKind::Dynaset, 0, {oldCode, oldAddress});
        if (rs.eof()) {
            MsgBox::show(QStringLiteral("変更できるデータがありません"), MsgBox::vbOKOnly | MsgBox::vbCritical, kEditCaption, this);
        } else if (MsgBox::show(QStringLiteral("このデータを変更します\r\nよろしいですか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                                kEditCaption, this) == MsgBox::vbYes) {
            m_lbMessage->setText(kWriting);
            try {
                rs.edit();  // the first row of the pair only
                rs.field(u"郵便番号").setValue(code);
                rs.field(u"住所").setValue(address);
                rs.update();
            } catch (const AppError& e) {
                // A failure in edit() itself leaves nothing pending, so the change is cancelled
                // only if one is still open; the recordset is closed afterwards in either case.
                if (rs.editMode() != ldb::EditNone)
                    rs.cancelUpdate();
                MsgBox::show(vbErrorText(e), MsgBox::vbOKOnly | MsgBox::vbExclamation, kEditCaption + QStringLiteral("エラー"), this);
            }
        }
        rs.close();
    } catch (const AppError& e) {
        showError(e, {.title = kEditCaption, .procedure = QStringLiteral("dPostAddrEx.pbEdit_Click")});
    }
    m_lbMessage->setText(kSearching);
    PostQuery_Search(m_lastPostNo, m_lastAddress, m_targetTable);
    findRow(code, address);
    refreshSelection(true);
}

// Only raises the flag. The loop in pbDel_Click looks at it after each pair, so the pair in
// progress is finished first.
void dPostAddrEx::pbAbort_Click() { m_abortRequested = true; }

// Deletes the selected pairs one by one. Several rows are confirmed once before the run and can be
// aborted; a single row is confirmed inside the loop. The texts are copied out of the grid first,
// so the run does not depend on the list, and endDeletionRun puts the window back however the loop
// ends.
void dPostAddrEx::pbDel_Click() {
    const int codeCol = m_grid->ColIndex(QStringLiteral("郵便番号"));
    const int addressCol = m_grid->ColIndex(QStringLiteral("住所"));
    const QModelIndexList selected = m_grid->selectionModel()->selectedRows();
    const int n = int(selected.size());
    QList<std::pair<QString, QString>> pairs;
    if (n > 1) {
        const QString prompt = QString::number(n) + QStringLiteral(" 件のデータを削除します\r\n") +
                               (n > 100 ? QStringLiteral("削除にはかなり時間がかかりますがよろしいですか？")
                                        : QStringLiteral("よろしいですか？"));
        if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbQuestion, kDelCaption, this) != MsgBox::vbYes)
            return;
        // Model rows count from 0 and TextMatrix data rows from 1, hence the + 1.
        for (const QModelIndex& index : selected)
            pairs.append({m_grid->TextMatrix(index.row() + 1, codeCol), m_grid->TextMatrix(index.row() + 1, addressCol)});
        m_pbAbort->show();
    } else {
        const int row = currentDataRow();
        pairs.append({row > 0 ? m_grid->TextMatrix(row, codeCol) : QString(),
                      row > 0 ? m_grid->TextMatrix(row, addressCol) : QString()});
    }

    // Frees m_lbOperate for the remaining time, which a selection change would otherwise
    // overwrite.
    m_countSelection = false;
    m_grid->setEnabled(false);
    QElapsedTimer clock;
    clock.start();
    // The run lets events in: nothing but its abort button may end or re-enter it.
    m_deleting = true;
    // Remembered because choosing may have been off before the run; endDeletionRun restores this
    // state instead of simply enabling the button.
    m_chooseBeforeRun = m_pbSel->isEnabled();
    // Disabling the group box disables the controls in it: both boxes, search, clear, add, edit
    // and delete. The abort button lies outside it and stays usable.
    m_frmCommand->setEnabled(false);
    for (QPushButton* b : m_rowButtons)
        b->setEnabled(false);
    for (QPushButton* b : {m_pbSel, m_pbClose, m_pbGetPostData})
        b->setEnabled(false);
    m_lbSearchCount->hide();
    m_progress->setValue(0);
    m_progress->show();

    // Declared outside the try block so that it can be closed after an error too.
    ldb::Database db;
    try {
        // A database that cannot be opened ends the run as any other error does: the
        // window stays with its list.
        mShellKt::OpenMainDatabase(db);
        qint64 elapsed = 0;
        const int total = int(pairs.size());
        for (int k = 1; k <= total; ++k) {
            QCoreApplication::processEvents();  // the abort button is taken here
            const auto& [code, address] = pairs[k - 1];
            // Looks the pair up again just before deleting, since the list may be older than the
            // table. A pair that is gone ends the whole run, not just this step.
            ldb::Recordset rs = db.openRecordset(pairSql(m_targetTable), ldb::RecordsetKind::Snapshot, 0, {code, address});
            const bool none = rs.eof();
            rs.close();
            if (none) {
                MsgBox::show(QStringLiteral("削除できるデータが存在しません"), MsgBox::vbOKOnly | MsgBox::vbCritical, kDelCaption, this);
                break;
            }
            // One selected row asks for itself; none (a current row without a
            // selection) deletes nothing; several were asked about before the run.
            bool yes = n > 1;
            if (n == 1)
                yes = MsgBox::show(QStringLiteral("このデータを削除します\r\nよろしいですか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                                   kDelCaption, this) == MsgBox::vbYes;
            else if (n > 1)
                m_lbOperate->setText(QStringLiteral("あと") + RemainTimeText(elapsed, k - 1, total));
            if (yes) {
                m_lbSearchCount->setText(QString::number(k) + u'/' + QString::number(total));
                VbControl::setBackColor(m_lbSearchCount, 0x00FFFF);
                // Percentage cut to a whole number: pair 3 of 7 gives 42, and the last pair gives
                // 100.
                m_progress->setValue(int(k * 100.0 / total));
                m_lbMessage->setStyleSheet(QStringLiteral("color: red;"));
                m_lbMessage->setText(QStringLiteral("削除中．．．しばらくお待ちください"));
                try {
                    // Every row of the pair, as one short transaction of its own.
                    ldb::Transaction tx(db);
                    db.execute(QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(m_targetTable) +
                                   QStringLiteral(" WHERE 郵便番号 = ? AND 住所 = ?"),
                               {code, address});
                    tx.commit();
                } catch (const AppError& e) {
                    // This pair stays as it was; the run goes on with the next one.
                    MsgBox::show(vbErrorText(e), MsgBox::vbOKOnly | MsgBox::vbExclamation,
                                 QStringLiteral("郵便番号 - 住所削除エラー"), this);
                }
            }
            // Taken once the pair is finished, so the next pass divides it by k - 1 pairs that are
            // really done.
            elapsed = clock.elapsed();
            // Optional hook called with the pair's number from 1, also when the user declined or
            // the delete failed.
            if (onPairDone)
                onPairDone(k);
            if (m_abortRequested) {
                MsgBox::show(QStringLiteral("削除処理を中止しました"), MsgBox::vbOKOnly | MsgBox::vbInformation, kDelCaption, this);
                // Cleared here, or the next run would stop after its first pair.
                m_abortRequested = false;
                break;
            }
        }
    } catch (const AppError& e) {
        MsgBox::show(errorText(e, {.numberLabel = QStringLiteral("ErrNumber："), .descriptionLabel = QStringLiteral("ErrDescription："),
                                   .lineBreak = QStringLiteral("\r\n")}),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("郵便番号削除エラー"), this);
    }
    mShellKt::CloseObjects(db);
    endDeletionRun();
}

// Undoes the locks set by pbDel_Click and refreshes the list. m_deleting is cleared only after the
// search, so a close request taken by processEvents below is still refused.
void dPostAddrEx::endDeletionRun() {
    m_lbMessage->setStyleSheet(QStringLiteral("color: navy;"));
    m_lbMessage->setText(kSearching);
    QCoreApplication::processEvents();
    VbControl::setBackColor(m_lbSearchCount, 0xFFFFFF);
    m_lbOperate->clear();
    m_pbAbort->hide();
    m_grid->setEnabled(true);
    m_countSelection = m_callType == 1;
    // Besides refilling the list this resets the count label and enables the row buttons, which is
    // why they are not handled here.
    PostQuery_Search(m_lastPostNo, m_lastAddress, m_targetTable);
    m_frmCommand->setEnabled(true);
    m_pbSel->setEnabled(m_chooseBeforeRun);
    m_pbClose->setEnabled(true);
    m_pbGetPostData->setEnabled(true);
    m_deleting = false;
    m_progress->hide();
    m_lbSearchCount->show();
}

// The import dialog gets the conditions of the last search, not the text now in the boxes,
// together with this window and its table.
void dPostAddrEx::pbGetPostData_Click() {
    m_txtPostNo->setProperty("Tag", m_lastPostNo);
    m_txtAddress->setProperty("Tag", m_lastAddress);
    dGetPostData dialog(this);
    SysLib::CentreOnScreen(&dialog);
    dialog.setTable(m_targetTable);
    dialog.setLookup(this, m_txtPostNo->property("Tag").toString(), m_txtAddress->property("Tag").toString());
    dialog.exec();
}

// Records the conditions before searching, so that later refreshes repeat this search.
void dPostAddrEx::pbSearch_Click() {
    m_lbMessage->setText(kSearching);
    m_lastPostNo = m_txtPostNo->text();
    m_lastAddress = m_txtAddress->text();
    PostQuery_Search(m_lastPostNo, m_lastAddress, m_targetTable);
}

// Empties the boxes only: the list and the last conditions stay, so a following add still
// refreshes with the earlier search.
void dPostAddrEx::pbClr_Click() {
    m_txtPostNo->clear();
    m_txtAddress->clear();
    m_txtPostNo->setFocus();
}

// Also reached by Enter in the list and by a double click. Without a current row it closes with
// result 0 all the same but leaves the selected pair empty, and PostSearch then keeps the caller's
// values.
void dPostAddrEx::pbSel_Click() {
    const int row = currentDataRow();
    if (m_pbSel->isEnabled() && row > 0) {
        m_selectedPostNo = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("郵便番号")));
        m_selectedAddress = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("住所")));
    }
    m_countSelection = false;
    m_resultCode = 0;
    done(QDialog::Accepted);
}

// The one way of closing that reports 1; PostSearch returns m_resultCode, not the code given to
// done().
void dPostAddrEx::pbClose_Click() {
    m_countSelection = false;
    m_resultCode = 1;
    done(QDialog::Rejected);
}

// QDialog sends Escape here, so Escape counts as the close button and reports 1.
void dPostAddrEx::reject() {
    if (!m_deleting)  // the close box during a deletion run
        pbClose_Click();
}

void dPostAddrEx::closeEvent(QCloseEvent* event) {
    if (m_deleting) {
        event->ignore();
        return;
    }
    // The title bar's close box chooses nothing and reports 0, as a choice without a row does.
    m_countSelection = false;
    m_resultCode = 0;
    event->accept();
    done(QDialog::Rejected);
}

// postNo and address go in as the first search's conditions and come back as the chosen pair. They
// are changed only when a pair was chosen; the return value is 0 for a choice or the title bar's
// close box, and 1 for the close button or Escape.
std::int32_t dPostAddrEx::PostSearch(QString& postNo, QString& address, const QString& targetTable, std::int32_t,
                                     std::int32_t, std::int32_t callType, std::int32_t) {
    dPostAddrEx dialog(QApplication::activeWindow());
    dialog.Prepare(targetTable, callType, postNo, address);
    {
        MessageWindow::show(QStringLiteral("郵便番号および住所データ検索中．．．"), QStringLiteral("郵便番号 - 住所検索"), 0);
        // The guard takes the notice down at the end of this block, before the modal window opens,
        // and also if the search throws.
        const auto closeNotice = qScopeGuard([] { MessageWindow::close(); });
        dialog.PostQuery_Search(postNo, address, targetTable);
    }
    // Where it was last closed in this run (a value of -300 twips or less is not taken).
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
    // Fallback for a stored value that is not taken: that coordinate then stays where the window
    // already is.
    const QPoint corner = WindowFrame::outerCorner(&dialog);
    WindowFrame::moveOuter(&dialog, {g_postWindowLeft > -300 ? screen.x() + g_postWindowLeft / twipsPerPixel() : corner.x(),
                                     g_postWindowTop > -300 ? screen.y() + g_postWindowTop / twipsPerPixel() : corner.y()});
    dialog.exec();
    if (!(dialog.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
        // Stored relative to the screen's corner: a window 250 pixels from the left edge gives
        // 3750 twips at 15 per pixel, which the next opening divides back to 250.
        const int left = (dialog.x() - screen.x()) * twipsPerPixel(), top = (dialog.y() - screen.y()) * twipsPerPixel();
        if (left > -300)
            g_postWindowLeft = left;
        if (top > -300)
            g_postWindowTop = top;
    }
    // Result 0 alone does not mean a choice, because the title bar's close box reports it too; the
    // selected code tells them apart, as only pbSel_Click fills it.
    if (!dialog.m_selectedPostNo.isEmpty() && dialog.m_resultCode == 0) {
        postNo = dialog.m_selectedPostNo;
        address = dialog.m_selectedAddress;
    }
    return dialog.m_resultCode;
}
