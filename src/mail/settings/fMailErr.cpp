/*
 * Lists the ledger rows flagged as failed receptions and deletes the error rows of the marked
 * ones, so those mails can be fetched again. SubLoad is the entry: it disables the owner, shows
 * the window, fills the account list and reads the rows of all accounts; the destructor enables
 * the owner again. The marks live in the grid itself as ■ or □ text, which the mouse handler and
 * the select-all button write and CmdDel_Click reads. After a deletion, successful or not, the
 * list is read again for the account still chosen. Each database access opens and closes its own
 * connection.
 */
#include "mail/settings/fMailErr.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/WaitPointer.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The mark is plain cell text; these two strings are its only states, and the code compares
// against kOn.
const QString kOn = QStringLiteral("■");
const QString kOff = QStringLiteral("□");

// Name of the ledger of the selected data set, without brackets; callers bracket it before it goes
// into SQL.
QString ledgerTable() { return QStringLiteral("メッセージIDマスタ") + StoreTables::SelectNumber(); }

struct Column {
    const char16_t* key;
    int width;
};
// Grid columns from 1 on; column 0 holds the row number. A key serves as caption and as the name
// by which the other methods find the column, so renaming one here means changing each ColIndex
// call that uses it.
constexpr Column kColumns[] = {{u"選択", 900},        {u"受信日", 1200},      {u"受信時間", 1200}, {u"差出人", 1905},
                               {u"差出人アドレス", 1995}, {u"メッセージID", 3660}, {u"GUID", 900}};

} // namespace

void fMailErr::registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fMailErr"), [](const FeatureRequest& from) -> QWidget* {
        auto* w = new fMailErr;
        w->SubLoad(from.menu);
        return w;
    });
}

// Builds the controls and wires them, but reads no data; that waits for SubLoad. Only the head
// pane uses a layout, the other controls are placed by hand.
fMailErr::fMailErr(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fMailErr"));
    setWindowTitle(QStringLiteral("エラーメール表示"));
    setAttribute(Qt::WA_DeleteOnClose);
    WindowFrame::setLeastOuterSize(this, 842, 519);  // the window with its frame
    // The explanation and the account row keep their places; the buttons, the list and
    // the note follow the window's size (layoutControls).
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("headPane"));
    auto* layout = new QVBoxLayout(head);
    layout->setContentsMargins(8, 8, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("取得出来なかったエラーメールの再取得を行います。")));
    layout->addWidget(new QLabel(QStringLiteral("エラーメールを選択し、削除してから、再度、送受信を行なってください。")));
    auto* top = new QHBoxLayout;
    auto* account = new QLabel(QStringLiteral("アカウント"));
    account->setObjectName(QStringLiteral("lbBukkenClass"));
    m_cmbAccount = new QComboBox;
    m_cmbAccount->setObjectName(QStringLiteral("cmbAccount"));
    m_cmbAccount->setMinimumWidth(240);
    VbComboBox::sizeToLateEntries(*m_cmbAccount);  // the accounts come after the window is shown
    m_srChkGet = new QPushButton(QStringLiteral("全選択"));
    m_srChkGet->setObjectName(QStringLiteral("srChkGet"));
    m_srChkGet->setCheckable(true);
    top->addWidget(account);
    top->addWidget(m_cmbAccount);
    top->addSpacing(16);
    top->addWidget(m_srChkGet);
    top->addStretch();
    layout->addLayout(top);
    // Forces the layout to compute now, before the window is shown. The height of the head pane
    // sets the top of the grid, and the position of srChkGet sets the top of the two buttons.
    layout->activate();
    head->adjustSize();
    head->move(0, 0);

    m_grid = new FlexGrid(QStringLiteral("VSErrDisp"), this);
    m_grid->setRows(1);
    // Seven keyed columns plus the number column give 8.
    m_grid->setCols(int(std::size(kColumns)) + 1);
    m_grid->setColWidth(0, 900);
    for (int c = 1; c <= int(std::size(kColumns)); ++c) {
        const QString key = QString::fromUtf16(kColumns[c - 1].key);
        m_grid->setColKey(c, key);
        m_grid->setColWidth(c, kColumns[c - 1].width);
        m_grid->setColAlignment(c, key == u"選択" ? 4 : 1);
    }
    // Hidden from the user, yet filled for each row like the visible columns.
    m_grid->setColHidden(m_grid->ColIndex(QStringLiteral("GUID")), true);
    m_grid->setEditable(0);
    m_grid->setSelectionMode(FlexGrid::SelByRow);
    m_grid->move(8, head->height() + 8);

    m_note = new QLabel(QStringLiteral("※既にメールサーバーから削除されている場合は、再取得できません。"), this);
    m_note->setObjectName(QStringLiteral("lblNote"));
    m_note->adjustSize();
    m_note->move(8, 0);
    m_cmdDel = new QPushButton(QStringLiteral("削除"), this);
    m_cmdDel->setObjectName(QStringLiteral("CmdDel"));
    m_cmdClose = new QPushButton(QStringLiteral("閉じる"), this);
    m_cmdClose->setObjectName(QStringLiteral("CmdClose"));
    // Beside the account row, right-aligned by layoutControls.
    const int buttonTop = m_srChkGet->mapTo(this, QPoint(0, 0)).y();
    // Width is at least 90 and height at least 28, whatever the font asks for. The x of 0 is a
    // placeholder until layoutControls sets it.
    for (QPushButton* b : {m_cmdDel, m_cmdClose}) {
        b->resize(qMax(b->sizeHint().width(), 90), qMax(b->sizeHint().height(), 28));
        b->move(0, qMax(8, buttonTop - 2));
    }

    // activated is emitted for a choice by the user and not for setCurrentIndex, so filling the
    // list in ReadErrorAccounts does not start a read.
    connect(m_cmbAccount, &QComboBox::activated, this,
            [this](int index) { ReadErrorMails(m_cmbAccount->itemData(index).toLongLong()); });
    // clicked likewise stays silent on setChecked, so the code can reset the button without
    // entering the handler again.
    connect(m_srChkGet, &QPushButton::clicked, this, [this](bool down) { srChkGet_Click(down); });
    connect(m_grid, &FlexGrid::MouseUp, this, [this](int, int, int, int) { VSErrDisp_MouseUp(); });
    connect(m_cmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(m_cmdClose, &QPushButton::clicked, this, &QWidget::close);
    resize(842, 519);
    // Called directly because Qt holds back the resize event of a hidden window until it is shown.
    layoutControls();
}

void fMailErr::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

// Inner width W and height H: 閉じる ends 16 from the right, 削除 starts at
// W - 2 x its width - 19, the list reaches 16 from the right and ends 16 above the note,
// whose top is 20 above the bottom edge.
void fMailErr::layoutControls() {
    // A minimized window has no useful size to lay out for.
    if (isMinimized())
        return;
    const int w = width(), h = height();
    // With an inner width of 842 and buttons 90 wide, 閉じる starts at 842 - 16 - 90 = 736 and 削除 at
    // 842 - 180 - 19 = 643, which leaves a gap of 3 between them. The heights of both stay as the
    // constructor set them.
    m_cmdClose->move(w - 16 - m_cmdClose->width(), m_cmdClose->y());
    m_cmdDel->move(w - 2 * m_cmdDel->width() - 19, m_cmdDel->y());
    m_note->move(m_note->x(), h - 20);
    // The floor of 0 keeps a very small window from asking for a negative size.
    m_grid->resize(qMax(0, w - 16 - m_grid->x()), qMax(0, h - m_note->height() - 16 - m_grid->y()));
}

// Counterpart of the disabling in SubLoad. As the window is deleted on close, this runs for an
// ordinary close too. The QPointer is null if the owner was destroyed first.
fMailErr::~fMailErr() {
    if (m_owner)
        m_owner->setEnabled(true);
}

// The window is shown before the data is read, so an error message has a visible parent.
// InitErrorGrid must precede ReadErrorMails, as it writes the captions and fills the accounts.
void fMailErr::SubLoad(QWidget* owner) {
    m_owner = owner;
    if (m_owner)
        m_owner->setEnabled(false);
    setWindowIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    show();
    InitErrorGrid();
    ReadErrorMails(0);
}

// One row means the caption row alone, so this also drops old data rows. The captions are copied
// from the column keys; column 0 gets none.
void fMailErr::InitErrorGrid() {
    m_grid->setRows(1);
    for (int c = 1; c < m_grid->Cols(); ++c)
        m_grid->setTextMatrix(0, c, m_grid->ColKey(c));
    ReadErrorAccounts();
}

// Read failures are reported only in the error log mode; otherwise the method returns and the
// window keeps what it shows.
void fMailErr::showReadError(const std::exception& e) {
    if (!mLogData::LogErrModeOn)
        return;
    const auto [number, description] = errorInfo(e);
    MsgBox::show(QStringLiteral("エラーメール表示中にエラーが発生しました\r\n\r\nErrNo：%1\r\nErrDescription：%2").arg(number).arg(description),
                 MsgBox::vbCritical, QStringLiteral("LogData"), this);
}

void fMailErr::ReadErrorAccounts() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // The numbered ledger gets a fixed alias, so the rest of the statement does not depend on
        // the data set. GROUP BY reduces an account with many failed mails to one entry, and the
        // inner join leaves out accounts without any.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 名前,番号 FROM メールアカウントマスタ INNER JOIN ") + ldb::sqltext::bracketName(ledgerTable())
                + QStringLiteral(" AS メッセージIDマスタ ON メールアカウントマスタ.番号 = メッセージIDマスタ.アカウントID "
                                 "Where メッセージIDマスタ.エラーフラグ = True GROUP BY 名前,番号  ORDER BY メールアカウントマスタ.番号"),
            ldb::RecordsetKind::Snapshot);
        // Cleared after the query has succeeded, so a failed query leaves the old entries in
        // place.
        m_cmbAccount->clear();
        // The blank first entry carries 0, which ReadErrorMails takes as all accounts.
        m_cmbAccount->addItem(QString(), 0);
        for (; !rs.eof(); rs.moveNext())
            m_cmbAccount->addItem(rs[u"名前"].text(), rs[u"番号"].value().toLongLong());
        rs.close();
        m_cmbAccount->setCurrentIndex(0);
        m_cmbAccount->setFocus();
        mShellKt::closeAndClear(db);
    } catch (const std::exception& e) {
        mShellKt::closeAndClear(db);
        showReadError(e);
    }
}

// Fills the grid with the failed mails of one account, or of all when the number is below 1. The
// marks start as □ on every read, so earlier marks are lost.
void fMailErr::ReadErrorMails(qint64 account) {
    WaitPointer wait;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        QString sql = QStringLiteral("SELECT * FROM ") + ldb::sqltext::bracketName(ledgerTable())
                      + QStringLiteral(" WHERE エラーフラグ = True ");
        QVariantList params;
        if (account >= 1) {
            sql += QStringLiteral("AND アカウントID=?");
            params << account;
        }
        sql += QStringLiteral(" ORDER BY 受信日 ASC,受信時間 ASC");
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        // Old rows go only once the query has worked; an error in opening or querying leaves the
        // former list on screen.
        m_grid->setRows(1);
        // With nothing to mark, the select-all button returns to its released state and caption.
        if (rs.eof()) {
            m_srChkGet->setChecked(false);
            m_srChkGet->setText(QStringLiteral("全選択"));
        }
        // Pairs grid key and table field. They differ in one case: the GUID column is filled from
        // the field GOID.
        const struct {
            const char16_t* key;
            const char16_t* field;
        } cells[] = {{u"メッセージID", u"メッセージID"}, {u"GUID", u"GOID"}, {u"差出人", u"差出人"},
                     {u"差出人アドレス", u"差出人アドレス"}, {u"受信日", u"受信日"}, {u"受信時間", u"受信時間"}};
        // Row 0 holds the captions, so the first record goes to row 1, and the grid must have r +
        // 1 rows before row r can be written.
        for (int r = 1; !rs.eof(); rs.moveNext(), ++r) {
            m_grid->setRows(r + 1);
            m_grid->setTextMatrix(r, 0, QString::number(r));
            m_grid->setTextMatrix(r, m_grid->ColIndex(QStringLiteral("選択")), kOff);
            for (const auto& c : cells)
                m_grid->setTextMatrix(r, m_grid->ColIndex(QString::fromUtf16(c.key)), rs[QString::fromUtf16(c.field)].text());
        }
        rs.close();
        if (m_grid->Rows() > 1)
            m_grid->setRow(1);
        mShellKt::closeAndClear(db);
    } catch (const std::exception& e) {
        mShellKt::closeAndClear(db);
        showReadError(e);
    }
}

// Marks or clears all data rows; down is the state the button has just taken. The caption names
// what the next click will do.
void fMailErr::srChkGet_Click(bool down) {
    // On an empty list the click is undone, so the button does not stay pressed.
    if (m_grid->Rows() <= 1) {
        m_srChkGet->setChecked(false);
        m_srChkGet->setText(QStringLiteral("全選択"));
        return;
    }
    m_srChkGet->setText(down ? QStringLiteral("全解除") : QStringLiteral("全選択"));
    // Drawing is off while the cells are written, and comes back on only if it was on before, so a
    // caller that had switched it off keeps control.
    const int redraw = m_grid->Redraw();
    m_grid->setRedraw(0);
    const int c = m_grid->ColIndex(QStringLiteral("選択"));
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->setTextMatrix(r, c, down ? kOn : kOff);
    m_grid->setRedraw(redraw == 0 ? 0 : 2);
}

// Works on the cell under the mouse, and other columns do nothing, so a click there just selects
// the row.
void fMailErr::VSErrDisp_MouseUp() {
    const int c = m_grid->ColIndex(QStringLiteral("選択"));
    const int r = m_grid->MouseRow();  // the cell released on: a caption or the corner is none
    if (m_grid->MouseCol() != c || r < 1 || r >= m_grid->Rows())
        return;
    m_grid->setTextMatrix(r, c, m_grid->TextMatrix(r, c) == kOn ? kOff : kOn);
}

// Deletes by Message-ID, not by row or account, so error rows of the same ID in accounts outside
// the current filter go too. With no row marked the transaction is empty, and a count of 0 is
// still logged.
void fMailErr::CmdDel_Click() {
    if (m_grid->Rows() <= 1)
        return;
    const int mark = m_grid->ColIndex(QStringLiteral("選択"));
    const int id = m_grid->ColIndex(QStringLiteral("メッセージID"));
    int count = 0;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // Only the error rows of each marked Message-ID go, all in one transaction: a
        // normal row of another account keeps that account from fetching the mail again.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        const QString table = ldb::sqltext::bracketName(ledgerTable());
        for (int r = 1; r < m_grid->Rows(); ++r) {
            if (m_grid->TextMatrix(r, mark) != kOn)
                continue;
            // The count rises once per statement that removed something. If two marked rows share
            // an ID, the first statement deletes both and counts 1, the second finds none and adds
            // nothing.
            if (db.execute(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE メッセージID=? AND エラーフラグ=True"),
                           {m_grid->TextMatrix(r, id)})
                > 0)
                ++count;
        }
        tx.commit();
        mShellKt::closeAndClear(db);
    } catch (const std::exception& e) {
        mShellKt::closeAndClear(db);
        showError(e, {.title = QStringLiteral("エラーメール削除"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fMailErr.CmdDel_Click"), .parent = this});
        // Reads the list again after a failure, so it shows what the table really holds.
        ReadErrorMails(m_cmbAccount->currentData().toLongLong());
        return;
    }
    mLogData::Write(QStringLiteral("エラーメール削除"), QStringLiteral("ケルトメーラー"),
                    QStringLiteral("削除数-") + QString::number(count), QStringLiteral("更新者-") + WindowsUserName());
    ReadErrorMails(m_cmbAccount->currentData().toLongLong());
}
