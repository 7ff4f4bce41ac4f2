// The action master of the rule page ("アクション編集"): the named, coloured labels that
// rules and schedule entries carry by number. The grid VsAction, the number, name and
// colour boxes and the add / edit / delete commands; the rule editor's action combo and
// the schedule legend are refilled from the table after every change.
#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "core/dialogs/cChooseColor.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "schedule/mSchedul.h"
#include "schedule/master/fSchedular.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/GridColor.h"

namespace {

// White with all three colour bytes full. It is the starting colour of the box and stands in for
// an action whose colour field is empty.
constexpr int kWhite = 16777215;
// Colours here are integers with red in the lowest byte: this one is red 176, green 220, blue 238.
constexpr int kNewActionColour = 15654064;  // &HEEDCB0 light blue
// Characters the name box refuses. The textChanged handler strips them from typed and pasted text
// and from names put there by code, so a stored name that holds one loses it when the action is
// clicked and then edited.
const QString kSpecials = QStringLiteral("|'[");

// The BackColor property is the colour of record: PicColor_Click hands it to the dialog and
// UpdateActionMaster saves it. The palette only displays it, so changing the palette without the
// property would show one colour and store another. A QLabel paints its Window colour only with
// autoFillBackground on.
void paintBox(QLabel* box, int colour) {
    QPalette p = box->palette();
    p.setColor(QPalette::Window, GridColor::toQColor(colour, &p));
    box->setPalette(p);
    box->setAutoFillBackground(true);
    box->setProperty("BackColor", colour);
}

QString actionTable() { return StoreTables::name(QStringLiteral("アクションマスタ")); }

} // namespace

// Builds the tab in code: the grid, the boxes and the four command buttons, and outside the tab
// the rule editor's action combo. The grid and combo stay empty here; RefreshActionList fills
// both.
void fSchedular::buildActionPage(QWidget* rulePage) {
    m_ssatOpt = new VbTabWidget(QStringLiteral("ssatOpt"), rulePage);
    auto* page = new QWidget;
    m_vsAction = new FlexGrid(QStringLiteral("VsAction"), page);
    m_vsAction->setGeometry(4, 4, 366, 110);
    struct Column { const char16_t* caption; const char16_t* key; int twips; int align; bool hidden; };
    // The second string is the column key, which the other methods look up through ColIndex, so
    // columns can be reordered here without touching them. 設定色 shows the colour as cell
    // background, while the hidden 表示色 keeps the number as text for VsAction_Click to read back.
    const Column columns[] = {{u"No", u"アクションNo", 645, 4, false},
                              {u"アクション名", u"アクション名", 1950, 1, false},
                              {u"設定色", u"設定色", 750, 4, false},
                              {u"表示色", u"表示色", 1290, 1, true}};
    // grid column 0 is the fixed column without width; the columns follow from 1
    m_vsAction->setCols(int(std::size(columns)) + 1);
    // One row is the header alone. RefreshActionList and VsAction_Click rely on this and treat
    // Rows() of 1 as an empty list.
    m_vsAction->setRows(1);
    m_vsAction->setColWidth(0, 0);
    for (int i = 0; i < int(std::size(columns)); ++i) {
        const int c = i + 1;
        m_vsAction->setTextMatrix(0, c, QString::fromUtf16(columns[i].caption));
        m_vsAction->setColKey(c, QString::fromUtf16(columns[i].key));
        m_vsAction->setColWidth(c, columns[i].twips);
        m_vsAction->setColAlignment(c, columns[i].align);
        m_vsAction->setColHidden(c, columns[i].hidden);
    }
    // A click on an action fills the boxes; the keys walk the list without touching them, so
    // a name typed for a new action stays.
    connect(m_vsAction, &FlexGrid::Click, this,
            [this] { VsAction_Click(m_vsAction->MouseRow(), m_vsAction->MouseCol()); });

    const auto label = [page](const QString& text, int x, int y) {
        auto* l = new QLabel(text, page);
        l->move(x, y);
        return l;
    };
    label(QStringLiteral("No"), 4, 124);
    m_txActionNo = new QLineEdit(page);
    m_txActionNo->setObjectName(QStringLiteral("TxActionNo"));
    m_txActionNo->setGeometry(84, 120, 60, 22);
    // The user can't type a number. It comes from a clicked grid row or, when adding, from
    // GetNextNo.
    m_txActionNo->setEnabled(false);
    VbControl::setBackColor(m_txActionNo, 14737632);  // light grey
    label(QStringLiteral("アクション名"), 4, 150);
    m_txActionName = new QLineEdit(page);
    m_txActionName->setObjectName(QStringLiteral("TxActionName"));
    m_txActionName->setGeometry(84, 146, 180, 22);
    VbControl::setBackColor(m_txActionName, 12648447);  // light yellow
    connect(m_txActionName, &QLineEdit::textChanged, this, [this](const QString& text) {
        QString clean = text;
        for (const QChar c : kSpecials)
            clean.remove(c);
        // setText below raises textChanged again. That second call finds nothing to remove and
        // ends here, so the handler does not loop.
        if (clean != text) {
            // The caret stays where it was, less the characters removed before it.
            const int caret = m_txActionName->cursorPosition();
            int removedBefore = 0;
            for (int i = 0; i < std::min(caret, int(text.size())); ++i)
                removedBefore += kSpecials.contains(text.at(i)) ? 1 : 0;
            m_txActionName->setText(clean);
            m_txActionName->setCursorPosition(std::max(0, caret - removedBefore));
        }
    });
    label(QStringLiteral("表示色"), 4, 176);
    m_picColor = new QLabel(page);
    m_picColor->setObjectName(QStringLiteral("PicColor"));
    m_picColor->setGeometry(84, 172, 60, 22);
    m_picColor->setFrameShape(QFrame::Box);
    m_picColor->setToolTip(QStringLiteral("クリックすると色を変更することができます。"));
    // A QLabel has no clicked signal, so the window has to watch the box's mouse events through
    // its event filter.
    m_picColor->installEventFilter(this);
    paintBox(m_picColor, kWhite);
    int x = 4;
    // Each button is 56 wide and placed 60 after the one before, giving x = 4, 64, 124 and 184.
    // The object name also decides below which handler the button gets, so renaming one here
    // changes its action.
    for (const auto& [name, caption, tip] :
         {std::tuple{"pbActionNew", u"新規", u"アクションを新規作成します。"}, std::tuple{"pbAddNew", u"追加", u"アクションを追加します。"},
          std::tuple{"pbEdit", u"編集", u"アクションを編集します。"}, std::tuple{"pbDelete", u"削除", u"アクションを削除します。"}}) {
        auto* b = new QPushButton(QString::fromUtf16(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf16(tip));
        b->setGeometry(x, 202, 56, 26);
        x += 60;
        const QString n = QString::fromLatin1(name);
        // Only 新規 has a handler of its own, since it merely prepares the boxes. The others share
        // UpdateActionMaster with a mode fixed at connection time: 0 adds, 1 edits, 2 deletes.
        if (n == u"pbActionNew")
            connect(b, &QPushButton::clicked, this, &fSchedular::pbActionNew_Click);
        else
            connect(b, &QPushButton::clicked, this,
                    [this, mode = n == u"pbAddNew" ? 0 : n == u"pbEdit" ? 1 : 2] { UpdateActionMaster(mode); });
    }
    m_ssatOpt->addTab(page, QStringLiteral("action"), QStringLiteral("アクション編集"));
    m_ssatOpt->setGeometry(396, 64, 382, 290);

    // The rule editor's action choice (the editor's other fields are its own).
    m_combAction = new VbComboBox(QStringLiteral("CombAction"), rulePage, true);
    m_combAction->setGeometry(620, 360, 160, 22);
}

// Reads the action table once and fills the grid and the combo in the same pass, so both follow
// the order of アクションNo. Errors go to the caller after the database is closed.
void fSchedular::RefreshActionList() {
    // The choice is kept by name, because combo positions shift when actions are added or deleted.
    const QString kept = m_combAction->currentText();
    m_combAction->clear();
    // The blank first entry means no action, which keeps real actions at index 1 and above.
    m_combAction->addItem(QString());
    FlexGrid& g = *m_vsAction;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    try {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + actionTable() +
                                                 QStringLiteral(" ORDER BY アクションNo"),
                                             ldb::RecordsetKind::Snapshot);
        // Must be read before setRows(1) drops the data rows and the position with them.
        const int oldRow = g.Row(), oldTop = g.TopRow();
        g.setRows(1);
        for (int k = 1; !rs.eof(); rs.moveNext(), ++k) {
            g.setRows(k + 1);
            g.setTextMatrix(k, g.ColIndex(QStringLiteral("アクションNo")), QString::number(rs[u"アクションNo"].toLong(0)));
            g.setTextMatrix(k, g.ColIndex(QStringLiteral("アクション名")), rs[u"アクション名"].text());
            // an action without colour shows none
            if (!rs[u"表示色"].text().isEmpty())
                g.setCellBackColor(k, g.ColIndex(QStringLiteral("設定色")), int(rs[u"表示色"].toLong(0)));
            g.setTextMatrix(k, g.ColIndex(QStringLiteral("表示色")), rs[u"表示色"].text());
            m_combAction->addItem(rs[u"アクション名"].text());
        }
        mShellKt::closeAndClear(rs);
        // With no actions left the upper bound would be 0, below the lower bound 1, and std::clamp
        // is undefined for that. Otherwise the cursor returns to its row or the last one: after
        // deleting one of five actions, Rows() is 5 and an old row 5 becomes 4.
        if (g.Rows() > 1) {
            g.setTopRow(std::min(oldTop, g.Rows() - 1));
            g.setRow(std::clamp(oldRow, 1, g.Rows() - 1));
        }
    } catch (...) {
        // The recordset was declared inside the try block, so it is already destroyed when the
        // database is closed here.
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    // Index 0 is the blank entry and -1 means not found. Both select the blank, so a renamed or
    // deleted action leaves the rule editor without a choice.
    const int at = m_combAction->findText(kept, Qt::MatchExactly);
    m_combAction->setCurrentIndex(at > 0 ? at : 0);
    // The legend of the customer-list view.
    SysLib::FillActionLegend(*m_vsIconHelp, m_imgList);
}

// Copies the clicked row into the boxes that edit and delete work from. Clicks on the header,
// beside the rows or on the fixed column are ignored and leave the boxes as they were.
void fSchedular::VsAction_Click(int mouseRow, int mouseCol) {
    const FlexGrid& g = *m_vsAction;
    if (g.Rows() <= 1 || mouseRow < 1 || mouseRow >= g.Rows() || mouseCol < 1)
        return;
    m_txActionNo->setText(g.TextMatrix(mouseRow, g.ColIndex(QStringLiteral("アクションNo"))));
    m_txActionName->setText(g.TextMatrix(mouseRow, g.ColIndex(QStringLiteral("アクション名"))));
    const QString colour = g.TextMatrix(mouseRow, g.ColIndex(QStringLiteral("表示色")));
    // An empty colour becomes white in the box. Since saving takes the box's colour, editing such
    // an action stores 16777215 in place of the empty value.
    paintBox(m_picColor, colour.trimmed().isEmpty() ? kWhite : colour.toInt());
}

// Nothing is written and no number is reserved here. While the number box is empty, edit and
// delete refuse to run.
void fSchedular::pbActionNew_Click() {
    m_txActionNo->clear();
    m_txActionName->clear();
    paintBox(m_picColor, kNewActionColour);
    m_txActionName->setFocus();
}

// Lets code outside this source set the box. It goes through paintBox, so the colour given is also
// the one the next save stores.
void fSchedular::PaintActionColour(int colour) { paintBox(m_picColor, colour); }

void fSchedular::PicColor_Click() {
    // Either a number or a name is enough. Only when both boxes are empty is there no action to
    // colour.
    if (m_txActionNo->text().isEmpty() && m_txActionName->text().isEmpty()) {
        MsgBox::show(QStringLiteral("アクションNo又はアクション名が設定されていません。"), MsgBox::vbCritical,
                     QStringLiteral("アクションNo未設定"), this);
        return;
    }
    try {
        cChooseColor dialog;
        dialog.setFileName(AppFolder() + QStringLiteral("system\\SysInf.ini"));
        // The dialog starts from the box's present colour. A new choice changes only the box; the
        // table gets it with the next add or edit.
        dialog.setColor(m_picColor->property("BackColor").toInt());
        dialog.setFlags(3);
        if (dialog.ShowColor(this, false))
            paintBox(m_picColor, dialog.Color());
    } catch (const std::exception& e) {
        // 32755: the dialog was cancelled.
        if (errorInfo(e).number != 32755)
            showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："),
                          .lineBreak = QStringLiteral("\r\n"), .parent = this});
    }
}

// Runs one command from checks to reload. After the input checks it looks the number up once, and
// the mode together with that result picks a message, a delete, an insert or an update. Cancelled
// and failed commands still pass through the refresh at the end.
void fSchedular::UpdateActionMaster(int mode) {
    if (mode == 0 && m_txActionName->text().isEmpty()) {
        MsgBox::show(QStringLiteral("アクション名が設定されていません。"), MsgBox::vbCritical, QStringLiteral("アクション名未設定"),
                     this);
        return;
    }
    if ((mode == 1 || mode == 2) && m_txActionNo->text().isEmpty()) {
        MsgBox::show(QStringLiteral("アクションNoが設定されていません。"), MsgBox::vbCritical, QStringLiteral("アクションNo未設定"),
                     this);
        return;
    }
    ldb::Database db;
    try {
        // The new number goes into the box first and is read back from there like a clicked one,
        // so lookup, insert and messages share a single path. It stays visible after the insert,
        // ready for an edit.
        if (mode == 0)
            m_txActionNo->setText(QString::number(mSchedul::GetNextNo(true, 2)));
        bool ok = false;
        const qint32 number = m_txActionNo->text().trimmed().toInt(&ok);
        const QString shown = m_txActionNo->text();
        mShellKt::OpenMainDatabase(db);
        bool exists = false;
        // Text that is no integer leaves exists false without a query, so edit and delete answer
        // that the number does not exist.
        if (ok) {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT アクションNo FROM ") + actionTable() +
                                                     QStringLiteral(" WHERE アクションNo=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {number});
            exists = !rs.eof();
            mShellKt::closeAndClear(rs);
        }
        const int colour = m_picColor->property("BackColor").toInt();
        if (!exists && mode != 0) {
            MsgBox::show(QStringLiteral("指定のアクションNoが存在しません"), MsgBox::vbExclamation, QStringLiteral("アクションNo未検出"),
                         this);
        } else if (exists && mode == 0) {
            MsgBox::show(QStringLiteral("同じアクションNoが存在します。違う番号で設定してください。"), MsgBox::vbExclamation,
                         QStringLiteral("アクションNo重複"), this);
        } else if (mode == 2) {
            // The database is closed while the question is open and opened again only after OK.
            // The number was taken beforehand, so the delete hits the action named in the
            // question.
            mShellKt::CloseObjects(db);
            if (MsgBox::show(QStringLiteral("アクションNo=") + shown + QStringLiteral("を削除してもよろしいですか？"),
                             MsgBox::vbOKCancel | MsgBox::vbInformation, QStringLiteral("アクション削除確認"), this) == MsgBox::vbOK) {
                mShellKt::OpenMainDatabase(db);
                db.execute(QStringLiteral("DELETE FROM ") + actionTable() + QStringLiteral(" WHERE アクションNo=?"), {number});
                MsgBox::show(QStringLiteral("アクションNo=") + shown + QStringLiteral("を削除しました。"), MsgBox::vbInformation,
                             QStringLiteral("アクション削除完了"), this);
            }
        } else if (mode == 0) {
            // The values are bound by position, in the order of the column list. The UPDATE below
            // needs a different order, with the number last for its WHERE.
            db.execute(QStringLiteral("INSERT INTO ") + actionTable() + QStringLiteral(" (アクションNo,アクション名,表示色) VALUES (?,?,?)"),
                       {number, m_txActionName->text(), colour});
            MsgBox::show(QStringLiteral("アクションNo=") + shown + QStringLiteral("を新規追加しました。"), MsgBox::vbInformation,
                         QStringLiteral("アクション更新"), this);
        } else {
            db.execute(QStringLiteral("UPDATE ") + actionTable() + QStringLiteral(" SET アクション名=?, 表示色=? WHERE アクションNo=?"),
                       {m_txActionName->text(), colour, number});
            MsgBox::show(QStringLiteral("アクションNo=") + shown + QStringLiteral("を編集しました。"), MsgBox::vbInformation,
                         QStringLiteral("アクション更新"), this);
        }
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("アクションマスタ更新エラー"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.UpdateActionMaster"), .parent = this});
    }
    // Reached after success, refusal, cancel and a reported error alike. It closes the database
    // before RefreshActionList opens one of its own.
    mShellKt::CloseObjects(db);
    try {
        RefreshActionList();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("アクションマスタ更新エラー"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.RefreshActionList"), .parent = this});
    }
    // Runs even if the refresh failed, so the calendar is rebuilt in any case.
    ReloadSchedul();
}

// Opens the database for each call, so it is costly inside loops. An unknown number gives an empty
// string, the same as an action with an empty name; database errors reach the caller after the
// close.
QString fSchedular::GetActionName(qint32 number) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QString name;
    try {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT アクション名 FROM ") + actionTable() +
                                                 QStringLiteral(" WHERE アクションNo=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof())
            name = rs[u"アクション名"].text();
        mShellKt::closeAndClear(rs);
    } catch (...) {
        mShellKt::CloseObjects(db);
        throw;
    }
    mShellKt::CloseObjects(db);
    return name;
}
