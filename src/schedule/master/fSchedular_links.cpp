// The rule's links to step-mail scenarios (the "stepmail" page of ssatOpt): the links of
// the rule in the editor sit in the hidden table fgRelateTbl with a change flag per row
// (Action: 1 start timing changed, 2 added, 4 to be removed) and are written by the rule
// save in its transaction; the visible list fgRelateList shows the rows not removed.
// The step-mail side (summaries, counts, the scenario chooser and editor, removing the
// delivery rows of a link) is reached through IRuleStepmails.

#include "schedule/master/fSchedular.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "core/log/mDebug.h"
#include "core/config/ConfigSetting.h"
#include "core/log/DeferredMessage.h"
#include "core/log/cLogger2.h"
#include "core/log/ErrorInfo.h"
#include "platform/vb/AppError.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/db/FieldText.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "schedule/IRuleStepmails.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The values are bits of one number: 3 is an added link whose timing was changed, 5 a stored link
// changed and then removed. As 4 is the highest bit, RefreshRelate can test for removal with a
// plain >= comparison; a new flag above it would still pass that test.
constexpr int kAdded = 2, kTiming = 1, kRemoved = 4;
// Grid combo syntax: the number after # is the cell's value and the text after the semicolon is
// what the user sees. The cells therefore hold 0 or 1, the same numbers the 開始時期 field stores.
const QString kTimingList = QStringLiteral("#0;ｽｹｼﾞｭｰﾙ通知時|#1;ルール適用時");

// Reads a cell like VB's Val: leading digits count and text without a number gives 0, so an empty
// Action cell means an unchanged row.
qint32 val(const QString& text) { return qint32(VbConvert::Val(text)); }

QPixmap disc(const QColor& colour) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawEllipse(QRectF(3, 3, 10, 10));
    return p;
}

// The warning line of a failed step: the error's number, description and source.
void warn(const QString& where, const std::exception& e) {
    const ErrorInfo info = errorInfo(e);
    Logger().WarnOut(where, info.number, info.description, errorSource(e));
}

// The number of the selected store's tables; the queries here compare it with 分割番号, so a rule sees
// and writes links of its own data set.
qint32 dataSet() { return qint32(VbConvert::Val(StoreTables::SelectNumber())); }

// Cells are addressed by column key, not position. For the link table the keys are the field names
// set by ReadStepmailData, so renaming a field in that query breaks the lookups that use it.
QString cell(const FlexGrid& g, int row, const QString& key) { return g.TextMatrix(row, g.ColIndex(key)); }
void setCell(FlexGrid& g, int row, const QString& key, const QString& text) { g.setTextMatrix(row, g.ColIndex(key), text); }

// The first data row whose keyed cell holds the number; 0 when none.
int rowByValue(const FlexGrid& g, qint32 value, const QString& key) {
    // An unknown key gives a negative column, which ends the loop before the first cell is read.
    // Row 0 is the header, so 0 is free to mean "not found".
    const int c = g.ColIndex(key);
    for (int r = 1; r < g.Rows() && c >= 0; ++r)
        if (val(g.TextMatrix(r, c)) == value)
            return r;
    return 0;
}

} // namespace

// Builds the page as a pair of grids: the user works in the visible list, and the handlers carry
// each change over to the hidden table, from which the save reads. The two are joined by
// ルールシナリオID.
void fSchedular::buildStepmailPage() {
    m_imgRelate.add(QStringLiteral("GREEN"), disc(QColor(0, 170, 0)));
    m_imgRelate.add(QStringLiteral("RED"), disc(QColor(210, 0, 0)));
    auto* page = new QWidget;
    m_fgRelateList = new FlexGrid(QStringLiteral("fgRelateList"), page);
    m_fgRelateList->setGeometry(4, 4, 300, 250);
    // The texts serve as both header and column key. Their order matters as well, because the code
    // below sets up columns 1, 2 and 7 to 9 by number; a column inserted in the middle shifts
    // those settings.
    const char16_t* const keys[] = {u"", u"選択", u"配信開始時期", u"シナリオ名", u"稼働状況", u"ステップ数",
                                    u"配信者数", u"ルールシナリオID", u"ルールNo", u"シナリオID"};
    m_fgRelateList->setCols(10);
    m_fgRelateList->setRows(1);
    // Every header cell centred; the columns up to 選択 stay when the list scrolls.
    for (int c = 0; c < 10; ++c) {
        m_fgRelateList->setColKey(c, QString::fromUtf16(keys[c]));
        m_fgRelateList->setTextMatrix(0, c, QString::fromUtf16(keys[c]));
        m_fgRelateList->setFixedAlignment(c, 4);
    }
    m_fgRelateList->setFrozenCols(1);
    m_fgRelateList->setColDataType(1, 11);  // Boolean: a check box
    m_fgRelateList->setColComboList(2, kTimingList);
    // シナリオID shows in debug mode only.
    for (int c = 7; c <= 9; ++c)
        m_fgRelateList->setColHidden(c, c < 9 || !mDebug::IsDebugMode());
    // The empty list starts with its columns as wide as their headers.
    m_fgRelateList->AutoSize(0, m_fgRelateList->Cols() - 1);
    m_fgRelateList->AutoSizeRows();
    // The hidden table gets just a header row here. Its columns come from the fields of the query
    // in ReadStepmailData.
    m_fgRelateTbl = new FlexGrid(QStringLiteral("fgRelateTbl"), page);
    m_fgRelateTbl->hide();
    m_fgRelateTbl->setRows(1);
    // One below the other at the right of the list (ArrangeControls keeps them there).
    int y = 4;
    // The object names are needed later: the connections below and pbRelateDel_Click find the
    // buttons by them. The tops run 4, 34, 64 and 94.
    for (const auto& [name, caption] : {std::pair{"pbRelateSel", u"選択"}, {"pbRelateDel", u"解除"},
                                        {"pbScenarioDisp", u"表示"}, {"pbDebug", u"debug"}}) {
        auto* b = new QPushButton(QString::fromUtf16(caption), page);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(310, y, 60, 26);
        y += 30;
    }
    // Only the program's debug switch shows it (it is off in every build).
    page->findChild<QPushButton*>(QStringLiteral("pbDebug"))->setVisible(mDebug::IsDebugMode());
    m_ssatOpt->addTab(page, QStringLiteral("stepmail"), QStringLiteral("ステップメール連動"));
    // The page stays closed until showLinkPage opens it for a rule that may have links.
    m_ssatOpt->setTabEnabled(1, false);

    connect(page->findChild<QPushButton*>(QStringLiteral("pbRelateSel")), &QPushButton::clicked, this,
            &fSchedular::pbRelateSel_Click);
    connect(page->findChild<QPushButton*>(QStringLiteral("pbRelateDel")), &QPushButton::clicked, this,
            &fSchedular::pbRelateDel_Click);
    connect(page->findChild<QPushButton*>(QStringLiteral("pbScenarioDisp")), &QPushButton::clicked, this,
            &fSchedular::pbScenarioDisp_Click);
    // The debug view: the link table behind the list, in the grid contents window.
    connect(page->findChild<QPushButton*>(QStringLiteral("pbDebug")), &QPushButton::clicked, this, [this] {
        if (IRuleStepmails* stepmails = IRuleStepmails::instance())
            stepmails->showGridContents(*m_fgRelateTbl, this);
    });
    connect(m_ssatOpt, &QTabWidget::currentChanged, this, &fSchedular::ssatOpt_Changed);
    FlexGrid* g = m_fgRelateList;
    // Editing is switched off at each press and back on just for a left click in the timing
    // column. A press on the header or outside the rows is cancelled, as MouseRow is then below 1.
    connect(g, &FlexGrid::BeforeMouseDown, this, [g](int button, int, int, int, bool& cancel) {
        g->setEditable(0);
        if (g->MouseRow() < 1) {
            cancel = true;
            return;
        }
        if (button == 1 && g->MouseCol() == g->ColIndex(QStringLiteral("配信開始時期")))
            g->setEditable(2);
    });
    // Second guard beside the mouse handler: after a click in the timing column the grid remains
    // editable, so keys could otherwise start an edit in a neighbouring column.
    connect(g, &FlexGrid::BeforeEdit, this, [g](int, int col, bool& cancel) {
        cancel = col != g->ColIndex(QStringLiteral("配信開始時期"));
    });
    // A plain left click toggles the check box; with Shift or Ctrl held the click belongs to the
    // row selection and leaves the tick alone.
    connect(g, &FlexGrid::MouseUp, this, [this, g](int button, int shift, int, int) {
        if (button == 1 && shift == 0)
            fgRelateList_Toggle(g->MouseRow(), g->MouseCol());
    });
    // A picked timing is the cell's value and the link's at once, before the editor closes.
    connect(g, &FlexGrid::ComboPicked, this, [this, g](int row, int col, const QString& value) {
        if (col == g->ColIndex(QStringLiteral("配信開始時期")))
            SetRelateTiming(row, val(value));
    });
    // The editor's close commits whatever it shows: only a value other than the link's
    // (a change by the keys) is taken, so opening and leaving the cell changes nothing.
    connect(g, &FlexGrid::AfterEdit, this, [this, g](int row, int col) {
        if (row < 1 || row >= g->Rows() || col != g->ColIndex(QStringLiteral("配信開始時期")))
            return;
        const int value = val(g->TextMatrix(row, col));
        // The link is looked up by its ID, because the list leaves out removed links and its row
        // numbers can therefore differ from the table's.
        const int r = rowByValue(*m_fgRelateTbl, val(cell(*g, row, QStringLiteral("ルールシナリオID"))),
                                 QStringLiteral("ルールシナリオID"));
        if (r > 0 && val(cell(*m_fgRelateTbl, r, QStringLiteral("開始時期"))) != value)
            SetRelateTiming(row, value);
    });
}

// Entry 3 of the cycle combo is 固定条件, and fields 0 to 2 are 登録日, 成約日 and 最終帯送信日. Both combos' item
// orders are thus part of this rule; a field inserted among the first three changes which rules
// may have links.
bool fSchedular::linkCapable() const { return m_combType->currentIndex() == 3 && m_combField->currentIndex() <= 2; }

// Replaces the hidden table with the stored links of one rule, discarding unsaved changes in it.
// The visible list is not touched: the caller runs RefreshRelate when the result is true.
bool fSchedular::ReadStepmailData(qint32 ruleNo) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // The values follow the order of the question marks: data set first, then rule. Links
        // whose scenario is flagged as deleted, or has no row in Q_配信ステップ数, drop out of the result
        // and so do not appear in the editor.
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT  ルールシナリオ.ルールシナリオID,ルールシナリオ.ルールNo,ルールシナリオ.開始時期,"
                           " Q_シナリオ.*,Q_配信ステップ数.カウント"
                           " FROM (ルールシナリオ"
                           " INNER JOIN Q_シナリオ ON ルールシナリオ.シナリオID=Q_シナリオ.シナリオID)"
                           " INNER JOIN Q_配信ステップ数 ON ルールシナリオ.シナリオID=Q_配信ステップ数.シナリオID"
                           " WHERE Q_シナリオ.シナリオ削除フラグ = False AND Q_シナリオ.分割番号=?"
                           " AND ルールシナリオ.ルールNo=? ORDER BY シナリオ表示順"),
            ldb::RecordsetKind::Snapshot, 0, {dataSet(), ruleNo});
        FlexGrid& t = *m_fgRelateTbl;
        const int fields = rs.fieldCount();
        t.setRows(1);
        // One column more than the query has fields: with 12 fields, columns 0 to 11 hold them and
        // column 12 is Action.
        t.setCols(fields + 1);
        for (int c = 0; c < fields; ++c) {
            t.setColKey(c, rs.field(c).name());
            t.setTextMatrix(0, c, rs.field(c).name());
        }
        t.setColKey(fields, QStringLiteral("Action"));
        t.setTextMatrix(0, fields, QStringLiteral("Action"));
        for (; !rs.eof(); rs.moveNext()) {
            const int row = t.Rows();
            t.setRows(row + 1);
            for (int c = 0; c < fields; ++c)
                t.setTextMatrix(row, c, ldb::gridCellText(rs.field(c)));
            // 0 marks the row as identical to the database, so WriteRelate passes over it.
            t.setTextMatrix(row, fields, QStringLiteral("0"));
        }
        mShellKt::closeAndClear(rs);
        mShellKt::CloseObjects(db);
        return true;
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        // An AppError with number 3050 brings up no box, while other exceptions do; the warning is
        // written in both cases.
        const auto* app = dynamic_cast<const AppError*>(&e);
        // The box alone: the one log line is the warning below.
        if (app == nullptr || app->number() != 3050)
            showError(e, {.parent = this});
        warn(QStringLiteral("ReadStepmailData"), e);
        return false;
    }
}

// Rebuilds the visible list from the hidden table, so ticks set in 選択 are lost. It has to run
// after each change that adds or removes table rows.
void fSchedular::RefreshRelate() {
    FlexGrid& list = *m_fgRelateList;
    const FlexGrid& t = *m_fgRelateTbl;
    list.setRedraw(0);
    // Stays false until the last line of the method. If a query fails midway, the release and
    // display buttons find it false and do nothing on a half-filled list.
    m_relateDrawn = false;
    list.setRows(1);
    ldb::Database db;
    // One connection serves the summaries and counts of the whole loop instead of one per
    // scenario.
    OpenIfNone own(db);
    // Without a step-mail side the links are still listed, with ステップ数 and 配信者数 left empty.
    IRuleStepmails* stepmails = IRuleStepmails::instance();
    for (int r = 1; r < t.Rows(); ++r) {
        if (val(cell(t, r, QStringLiteral("Action"))) >= kRemoved)
            continue;
        // Numbers the list rows without gaps: with table row 2 marked as removed, table rows 1 and
        // 3 become list rows 1 and 2.
        const int row = list.Rows();
        list.setRows(row + 1);
        const qint32 scenario = val(cell(t, r, QStringLiteral("シナリオID")));
        list.setCellChecked(row, list.ColIndex(QStringLiteral("選択")), FlexGrid::Unchecked);
        setCell(list, row, QStringLiteral("ルールシナリオID"), QString::number(val(cell(t, r, QStringLiteral("ルールシナリオID")))));
        if (mDebug::IsDebugMode())
            list.setTextMatrix(row, 0, list.TextMatrix(row, list.ColIndex(QStringLiteral("ルールシナリオID"))));
        // The raw 0 or 1 goes into the cell; the column's combo list turns it into the text shown.
        setCell(list, row, QStringLiteral("配信開始時期"), cell(t, r, QStringLiteral("開始時期")));
        setCell(list, row, QStringLiteral("シナリオ名"), cell(t, r, QStringLiteral("シナリオ名")));
        // The flag arrives as text, and a true value may read True, -1 or 1. Anything else, an
        // empty cell included, counts as not running.
        const QString running = cell(t, r, QStringLiteral("シナリオ配信フラグ"));
        const bool on = running == u"True" || running == u"-1" || running == u"1";
        const int state = list.ColIndex(QStringLiteral("稼働状況"));
        list.setTextMatrix(row, state, on ? QStringLiteral("稼働中") : QStringLiteral("非稼働"));
        list.setCellAlignment(row, state, 7);  // the text right of the picture
        list.setCellPicture(row, state, m_imgRelate.picture(on ? QStringLiteral("GREEN") : QStringLiteral("RED")), 1);
        setCell(list, row, QStringLiteral("ルールNo"), cell(t, r, QStringLiteral("ルールNo")));
        setCell(list, row, QStringLiteral("シナリオID"), QString::number(scenario));
        if (stepmails != nullptr) {
            setCell(list, row, QStringLiteral("ステップ数"),
                    stepmails->stepSummaryText(db, scenario, val(cell(t, r, QStringLiteral("カウント")))));
            setCell(list, row, QStringLiteral("配信者数"), stepmails->listCountText(db, scenario));
        }
    }
    list.AutoSize(0, list.Cols() - 1);
    // Rows as high as their tallest cell (the summaries have two lines).
    const int lineHeight = QFontMetrics(list.font()).height();
    for (int r = 1; r < list.Rows(); ++r) {
        int lines = 1;
        for (int c = 0; c < list.Cols(); ++c)
            lines = std::max(lines, int(list.TextMatrix(r, c).count(u'\n')) + 1);
        // Row heights are in twips. With a font 12 pixels high, a two-line summary needs 2 * 12 +
        // 6 = 30 pixels, which is then multiplied by TwipsPerPixel.
        list.setRowHeight(r, (lines * lineHeight + 6) * TwipsPerPixel);
    }
    list.setRedraw(2);
    m_relateDrawn = true;
}

// Counts the links that would remain after a save, that is the rows without the removal bit. The
// combo handlers use it to decide whether a change of cycle or field needs the user's consent.
int fSchedular::GetCountRelate() const {
    int n = 0;
    for (int r = 1; r < m_fgRelateTbl->Rows(); ++r)
        if ((val(cell(*m_fgRelateTbl, r, QStringLiteral("Action"))) & kRemoved) == 0)
            ++n;
    return n;
}

// A link added since the last load has no database row, so it is taken out of the table at once:
// moved to the end and cut off. A stored one keeps its row and gets the bit, 0 becoming 4 and 1
// becoming 5, because the save still needs its ID. Cutting shifts the rows below up by one, so row
// numbers held by a caller may go stale.
void fSchedular::markRelateRemoved(int tableRow) {
    FlexGrid& t = *m_fgRelateTbl;
    const qint32 flags = val(cell(t, tableRow, QStringLiteral("Action")));
    if (flags & kAdded) {
        t.setRowPosition(tableRow, t.Rows() - 1);
        t.setRows(t.Rows() - 1);
    }
    else
        setCell(t, tableRow, QStringLiteral("Action"), QString::number(flags | kRemoved));
}

// Called by the save before its transaction. For a rule that may have links it does nothing.
void fSchedular::ClearRelate() {
    if (linkCapable())
        return;
    // Runs from the bottom up, since markRelateRemoved may take a row out and move the later ones
    // up; those have been dealt with by then.
    for (int r = m_fgRelateTbl->Rows() - 1; r >= 1; --r)
        markRelateRemoved(r);
}

// Writes the flagged rows inside the transaction of ssSave_Click. On false this inner transaction
// is left uncommitted and the caller has to abandon its own; database errors pass through as
// exceptions. The flags are not reset here: the reload after the save does that.
bool fSchedular::WriteRelate(ldb::Database& db, qint32 ruleNo) {
    const FlexGrid& t = *m_fgRelateTbl;
    ldb::Transaction tx(db);
    const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
    for (int r = 1; r < t.Rows(); ++r) {
        const qint32 flags = val(cell(t, r, QStringLiteral("Action")));
        if (flags == 0)
            continue;
        if ((flags & kAdded) && (flags & kRemoved))
            continue;  // added and released before the save: nothing stored
        const qint32 scenario = val(cell(t, r, QStringLiteral("シナリオID")));
        // The order matches the six columns of the INSERT and the first six of the UPDATE, so a
        // change here must be made in both statements.
        const QVariantList values{ruleNo, scenario, val(cell(t, r, QStringLiteral("開始時期"))), dataSet(), today,
                                  WindowsUserName()};
        if (flags & kAdded) {
            // ルールシナリオID is left out: for an added row the table holds a provisional number that
            // must not reach the database. Reloading the rule after the save brings in the real
            // one.
            db.execute(QStringLiteral("INSERT INTO ルールシナリオ (ルールNo, シナリオID, 開始時期, 分割番号, 更新日時, 更新者) "
                                      "VALUES (?, ?, ?, ?, ?, ?)"),
                       values);
            continue;
        }
        const qint32 id = val(cell(t, r, QStringLiteral("ルールシナリオID")));
        if (flags & kRemoved) {
            // The link and its delivery rows go in the same transaction, so a failed save leaves
            // both in place.
            db.execute(QStringLiteral("DELETE FROM ルールシナリオ WHERE ルールシナリオID=?"), {id});
            if (IRuleStepmails* stepmails = IRuleStepmails::instance())
                stepmails->deleteRuleScenarioStepmails(db, ruleNo, scenario);
            continue;
        }
        // Only rows with nothing but the timing bit get this far. An UPDATE that matches no row
        // raises no error, so a link deleted by someone else has to be detected beforehand.
        ldb::Recordset found = db.openRecordset(QStringLiteral("SELECT ルールシナリオID FROM ルールシナリオ WHERE ルールシナリオID=?"),
                                                ldb::RecordsetKind::Snapshot, 0, {id});
        const bool exists = !found.eof();
        mShellKt::closeAndClear(found);
        if (!exists) {
            // The rule's save rolls back; the box follows.
            DeferredMessage::show(DeferredMessage::workspaceOf(db), QStringLiteral("ルール連動データが見つかりません。"),
                                  MsgBox::vbExclamation, QStringLiteral("保存失敗"), this);
            return false;
        }
        QVariantList update = values;
        // The ID becomes the seventh value, for the WHERE clause.
        update << id;
        db.execute(QStringLiteral("UPDATE ルールシナリオ SET ルールNo=?, シナリオID=?, 開始時期=?, 分割番号=?, 更新日時=?, 更新者=? "
                                  "WHERE ルールシナリオID=?"),
                   update);
    }
    tx.commit();
    return true;
}

// Counts the customers this rule has registered for delivery. A scenarioId of 0 or less leaves out
// the scenario condition and counts over the whole rule, as the rule deletion needs.
qint32 fSchedular::GetCountRuleCustomer(ldb::Database& db, qint32 ruleNo, qint32 scenarioId) {
    OpenIfNone own(db);
    QString sql = QStringLiteral("SELECT COUNT(1) AS 配信顧客数 FROM 配信顧客リスト WHERE 削除フラグ=False AND 分割番号=? "
                                 "AND 登録フラグ=1 AND ルールNo=?");
    QVariantList values{dataSet(), ruleNo};
    if (scenarioId > 0) {
        sql += QStringLiteral(" AND シナリオID=?");
        values << scenarioId;
    }
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, values);
    RecordsetCloser close(rs);
    return rs.eof() ? 0 : qint32(rs[u"配信顧客数"].toLong(0));
}

// Meant to run within the deletion of the rule. The result is true whenever it returns; a failure
// arrives as an exception and stops the caller's transaction too.
bool fSchedular::DeleteRelate(ldb::Database& db, qint32 ruleNo) {
    ldb::Transaction tx(db);
    db.execute(QStringLiteral("DELETE FROM ルールシナリオ WHERE ルールNo=?"), {ruleNo});
    tx.commit();
    return true;
}

// Adds the scenarios picked in the chooser to the hidden table and redraws the list. Nothing is
// stored until the rule is saved.
void fSchedular::pbRelateSel_Click() {
    IRuleStepmails* stepmails = IRuleStepmails::instance();
    if (stepmails == nullptr)
        return;
    const FlexGrid& list = *m_fgRelateList;
    QList<qint32> listed, chosen;
    for (int r = 1; r < list.Rows(); ++r)
        listed << val(cell(list, r, QStringLiteral("シナリオID")));
    if (!stepmails->chooseScenarios(this, listed, chosen) || chosen.isEmpty())
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        FlexGrid& t = *m_fgRelateTbl;
        for (const qint32 id : chosen) {
            // Reads the same scenario fields as ReadStepmailData, but none of ルールシナリオ, since no
            // link exists yet. A scenario that has been deleted or has no step count gives no row
            // and is skipped.
            ldb::Recordset rs = db.openRecordset(
                QStringLiteral("SELECT Q_シナリオ.*,Q_配信ステップ数.カウント FROM Q_シナリオ INNER JOIN Q_配信ステップ数 "
                               "ON Q_シナリオ.シナリオID=Q_配信ステップ数.シナリオID WHERE シナリオ削除フラグ = False "
                               "AND 分割番号=? AND Q_シナリオ.シナリオID=? ORDER BY シナリオ表示順"),
                ldb::RecordsetKind::Snapshot, 0, {dataSet(), id});
            if (!rs.eof()) {
                const int row = t.Rows();
                // A provisional ID one above the highest in the table: with 12 and 15 present the
                // new link gets 16 and the next one 17. Rows marked as removed count too, so that
                // rowByValue cannot hit the wrong link.
                const qint32 next = [&] {
                    qint32 top = 0;
                    for (int r = 1; r < row; ++r)
                        top = std::max(top, val(cell(t, r, QStringLiteral("ルールシナリオID"))));
                    return top + 1;
                }();
                t.setRows(row + 1);
                for (int c = 0; c < rs.fieldCount(); ++c) {
                    // Matched by name, because this query's field positions differ from the
                    // table's; fields the table does not have are ignored.
                    const int col = t.ColIndex(rs.field(c).name());
                    if (col >= 0)
                        t.setTextMatrix(row, col, ldb::gridCellText(rs.field(c)));
                }
                setCell(t, row, QStringLiteral("Action"), QString::number(kAdded));
                setCell(t, row, QStringLiteral("ルールシナリオID"), QString::number(next));
                setCell(t, row, QStringLiteral("ルールNo"), QString::number(val(m_txNo->text())));
                // A new link starts with timing 0, the first entry of the combo list.
                setCell(t, row, QStringLiteral("開始時期"), QStringLiteral("0"));
            }
            mShellKt::closeAndClear(rs);
        }
        RefreshRelate();
    } catch (const std::exception& e) {
        warn(QStringLiteral("pbRelateSel_Click"), e);
    }
    mShellKt::CloseObjects(db);
}

// Releases the ticked links, or the current row's link when none is ticked. It changes the hidden
// table alone; the database rows go with the next save of the rule.
void fSchedular::pbRelateDel_Click() {
    FlexGrid& list = *m_fgRelateList;
    if (!m_relateDrawn || list.Rows() <= 1 || list.Row() < 1)
        return;
    // Disabled while the questions are open so that it cannot be started twice. The local object's
    // destructor enables it again on each return and on an exception.
    auto* button = findChild<QPushButton*>(QStringLiteral("pbRelateDel"));
    button->setEnabled(false);
    struct Enable {
        QPushButton* b;
        ~Enable() { b->setEnabled(true); }
    } enable{button};
    try {
        const int select = list.ColIndex(QStringLiteral("選択"));
        QList<int> rows;
        for (int r = 1; r < list.Rows(); ++r)
            if (list.CellChecked(r, select) == 1)
                rows << r;
        QString text;
        qint32 customers = 0;
        ldb::Database db;
        OpenIfNone own(db);
        if (!rows.isEmpty()) {
            text = QStringLiteral("このルールのステップメール連動対象から選択したシナリオ ") + QString::number(rows.size())
                   + QStringLiteral(" 件を解除しますか？");
            // The ticked scenarios' customers are added up; a total above zero adds the paragraph
            // about delivery lists to the question.
            for (int r : rows)
                customers += GetCountRuleCustomer(db, val(cell(list, r, QStringLiteral("ルールNo"))),
                                                  val(cell(list, r, QStringLiteral("シナリオID"))));
        } else {
            rows << list.Row();
            text = QStringLiteral("このルールのステップメール連動対象から選択したシナリオ「") + cell(list, list.Row(), QStringLiteral("シナリオ名"))
                   + QStringLiteral("」を解除しますか？");
            customers = GetCountRuleCustomer(db, val(cell(list, list.Row(), QStringLiteral("ルールNo"))),
                                             val(cell(list, list.Row(), QStringLiteral("シナリオID"))));
        }
        if (customers > 0)
            text += QStringLiteral("\r\n同時にこのルール適用でステップメールの配信リストに登録された配信顧客も除外します。\r\n\r\n"
                                   "※ この操作を実行して保存してしまうと元に戻せません！！\r\n"
                                   "\u3000 一度も配信していない場合はリスト上から削除されます。\r\n"
                                   "\u3000 配信を一部行っていた場合は配信履歴のみの情報が配信スケジュールで表示されます。");
        const QString title = QStringLiteral("ステップメール連動解除");
        // Two questions in a row, both with No as the default button, so pressing Enter twice does
        // not release anything.
        if (MsgBox::show(text, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, title, this) != MsgBox::vbYes)
            return;
        if (MsgBox::show(QStringLiteral("本当によろしいですか？"), MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         title, this) != MsgBox::vbYes)
            return;
        QList<qint32> ids;
        for (int r : rows)
            ids << val(cell(list, r, QStringLiteral("ルールシナリオID")));
        // The table row is searched anew for each ID, because dropping an added link moves the
        // rows after it.
        for (const qint32 id : ids)
            if (const int r = rowByValue(*m_fgRelateTbl, id, QStringLiteral("ルールシナリオID")); r > 0)
                markRelateRemoved(r);
        RefreshRelate();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("ステップメール連動解除"), .procedure = QStringLiteral("fSchedular.pbRelateDel_Click"),
                      .parent = this});
    }
}

// The current cell must lie in 選択 as well as the mouse, and no more than one row may be selected;
// a drag across rows thus leaves the ticks as they are. The check state changes between 1 (ticked)
// and 2 (not ticked).
void fSchedular::fgRelateList_Toggle(int mouseRow, int mouseCol) {
    FlexGrid& list = *m_fgRelateList;
    const int select = list.ColIndex(QStringLiteral("選択"));
    if (mouseRow < 1 || mouseCol != select || list.Row() < 1 || list.Col() != select || list.SelectedRows().size() > 1)
        return;
    list.setCellChecked(list.Row(), select, list.CellChecked(list.Row(), select) == 1 ? 2 : 1);
}

// Puts the timing into both grids and sets the timing bit. Action 0 becomes 1 and leads to an
// UPDATE; 2 becomes 3 and remains an INSERT, which then carries the new timing.
void fSchedular::SetRelateTiming(int listRow, int value) {
    FlexGrid& list = *m_fgRelateList;
    if (listRow < 1 || listRow >= list.Rows())
        return;
    setCell(list, listRow, QStringLiteral("配信開始時期"), QString::number(value));
    const int r = rowByValue(*m_fgRelateTbl, val(cell(list, listRow, QStringLiteral("ルールシナリオID"))),
                             QStringLiteral("ルールシナリオID"));
    if (r <= 0)
        return;
    setCell(*m_fgRelateTbl, r, QStringLiteral("開始時期"), QString::number(value));
    setCell(*m_fgRelateTbl, r, QStringLiteral("Action"),
            QString::number(val(cell(*m_fgRelateTbl, r, QStringLiteral("Action"))) | kTiming));
}

void fSchedular::pbScenarioDisp_Click() {
    const FlexGrid& list = *m_fgRelateList;
    if (!m_relateDrawn || list.Rows() <= 1 || list.Row() < 1)
        return;
    ShowScenarioSet(val(cell(list, list.Row(), QStringLiteral("シナリオID"))));
}

// This window is disabled only when the editor really opened, since it is the editor's callback
// that enables it again through ReturnScenarioSet.
void fSchedular::ShowScenarioSet(qint32 scenarioId) {
    IRuleStepmails* stepmails = IRuleStepmails::instance();
    if (scenarioId <= 0 || stepmails == nullptr)
        return;
    setCursor(Qt::WaitCursor);
    // The callback may come after this window has been destroyed; the QPointer is then null and
    // the call is dropped.
    QPointer<fSchedular> self(this);
    if (stepmails->showScenarioEditor(this, scenarioId, [self](int code) {
            if (self)
                self->ReturnScenarioSet(nullptr, code);
        }))
        setEnabled(false);
    unsetCursor();
}

void fSchedular::ReturnScenarioSet(QWidget*, int) { setEnabled(true); }

// The hint label belongs to the step-mail page, index 1; on the other page it is emptied and
// hidden.
void fSchedular::ssatOpt_Changed(int index) {
    if (index == 1) {
        m_labStepmail->setText(QStringLiteral("固定条件ルールに該当した顧客を適用した際にステップメール配信を連動させることができます\r\n"
                                              "連動させるステップメールシナリオを選択してください"));
        m_labStepmail->show();
    } else {
        m_labStepmail->hide();
        m_labStepmail->clear();
    }
}

// With ribbon page 0 (a stored rule) the label takes the editor's width, otherwise 4065 twips,
// which is 271 pixels at 15 twips each. The ribbon page must therefore be set before this is
// called. The height is at least 56.
void fSchedular::SetStepmailLabelWidth() {
    const QWidget* editor = findChild<QWidget*>(QStringLiteral("ssSchedul"));
    m_labStepmail->resize(m_ssRuleBotton->currentIndex() == 0 && editor != nullptr ? editor->width() : 4065 / TwipsPerPixel,
                          qMax(56, m_labStepmail->height()));
}

// The step-mail page follows the editor: enabled and shown for a rule that may keep
// links, else the action page with the step-mail page disabled.
void fSchedular::showLinkPage(bool linkable) {
    if (linkable) {
        if (ConfigSetting.UseStepmail == 1) {
            m_ssatOpt->setTabEnabled(1, true);
            m_ssatOpt->setCurrentIndex(1);
        }
        return;
    }
    // The page is changed before the tab is disabled; the other way round Qt would itself move
    // away from a disabled current tab.
    m_ssatOpt->setCurrentIndex(0);
    m_ssatOpt->setTabEnabled(1, false);
}

// A Yes merely lets the change of cycle or field go ahead. The links stay in the table until
// ClearRelate marks them during the save, so going back to a permitted condition before saving
// keeps them.
bool fSchedular::askClearLinks() {
    return MsgBox::show(QStringLiteral("ステップメールと連動可能な条件は周期ルール「固定条件」＋「登録日」または「成約日」または"
                                       "「最終帯送信日」のみとなっています。\r\n"
                                       "このまま保存を行った場合、このルールのステップメール連動設定をクリアします。\r\n\r\n"
                                       "よろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                        QStringLiteral("ステップメール連動クリア確認"), this) == MsgBox::vbYes;
}

// Entry n shows page n - 1 of the hidden-bar tab. If the rule would lose its links and the user
// declines, the combo goes back to 3, since links imply 固定条件. The lock stops that reset from
// running this handler again, and the loading flag keeps a rule being loaded from raising the
// question.
void fSchedular::CombType_Click(int index) {
    // The empty item 0 changes nothing.
    if (m_CombTypeLock || index <= 0)
        return;
    m_ssType->setCurrentIndex(index - 1);
    const bool linkable = linkCapable();
    if (!linkable && !m_CombTypeLoading && GetCountRelate() > 0 && m_ssatOpt->isTabEnabled(1) && !askClearLinks()) {
        m_CombTypeLock = true;
        m_combType->setCurrentIndex(3);
        m_ssType->setCurrentIndex(2);
        m_CombTypeLock = false;
        return;
    }
    showLinkPage(linkable);
    m_combType->setProperty("Tag", index);
}

// Works like CombType_Click, but goes back to the index kept in Tag, the last one accepted. It
// asks just while 固定条件 is the cycle, because for the others the cycle combo has already asked.
void fSchedular::CombField_Click(int index) {
    if (m_CombFieldLock)
        return;
    const bool linkable = linkCapable();
    if (!linkable && !m_CombFieldLoading && GetCountRelate() > 0 && m_ssatOpt->isTabEnabled(1) &&
        m_combType->currentIndex() == 3 && !askClearLinks()) {
        m_CombFieldLock = true;
        m_combField->setCurrentIndex(m_combField->property("Tag").toInt());
        m_CombFieldLock = false;
        return;
    }
    showLinkPage(linkable);
    m_combField->setProperty("Tag", index);
}
