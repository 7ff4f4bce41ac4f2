// fStpScheduler: the information panel of one delivery (and one of its steps): the
// record table it is filled from, the state rules of the resume/stop toggle, the pane
// that shows it and its buttons.

#include "stepmail/fStpScheduler.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QTabWidget>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "stepmail/fStpScheduler_sql.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The same pattern writes the send time into the record table and parses it back for the panel.
// Changing it in one place only would make each stored time unreadable.
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss");
const QString kBlank = QStringLiteral("　　");
const QColor kBlue(0, 0, 255);
const QColor kRedText(255, 0, 0);

// The ID and number columns hold text made here, and the button handlers turn it back into a
// number with Val.
QString numberText(const ldb::Field& f) { return VbFormat::Str(VbConvert::Val(f.text())); }
// Writes the words that isTrue reads back from the table.
QString flagText(const ldb::Field& f) { return f.toBool() ? QStringLiteral("True") : QStringLiteral("False"); }
// Accepts both ways a flag can stand in the table: the word in any case, or a number other than
// zero. "true" and "-1" count as set; "False", "0" and an empty cell do not.
bool isTrue(const QString& text) {
    return text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0 || VbConvert::Val(text) != 0;
}

// Labels draw their text with WindowText and edit boxes with Text, so both roles are set and one
// helper serves either kind of widget.
void setTextColour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

// One row of the delivery state table.
struct DeliveryState {
    QString text;
    QColor colour;
    // Names what a press would do, not the present state: a stopped delivery carries 再開. It also
    // becomes part of the button's tooltip.
    QString caption;
    // Whether the resume/stop button can be pressed in this state.
    bool toggle;
    // Key of the button's picture in m_imageList1.
    QString picture;
    // Whether the remove button can be pressed; false only for a delivery already excluded.
    bool exclude;
};

// The order of the tests is the rule: exclusion outranks a scenario that is not running, which
// outranks the delivery's own flag. For example, not excluded, scenario not running and flag 1
// gives （非稼働）, with 停止 offered on a RED picture.
DeliveryState stateOf(bool excluded, bool scenarioRunning, int flag) {
    if (excluded)
        return {QStringLiteral("（除外済み）"), kRedText, kBlank, false, QStringLiteral("GRAY"), false};
    if (!scenarioRunning) {
        // While the scenario is not running, a delivery whose flag is 1 can still be stopped, but
        // one with another flag gets no resume.
        if (flag == 1)
            return {QStringLiteral("（非稼働）"), kRedText, QStringLiteral("停止"), true, QStringLiteral("RED"), true};
        return {QStringLiteral("（非稼働）"), kRedText, kBlank, false, QStringLiteral("RED"), true};
    }
    switch (flag) {
    case 0:
        return {QStringLiteral("（停止中）"), kBlue, QStringLiteral("再開"), true, QStringLiteral("GREEN"), true};
    case 1:
        return {QStringLiteral("（配信中）"), kBlue, QStringLiteral("停止"), true, QStringLiteral("YELLOW"), true};
    case 2:
        return {QStringLiteral("（配信終了）"), kBlue, kBlank, false, QStringLiteral("BLUE"), true};
    default:
        // A state no delivery should have: nothing to say, nothing to toggle.
        return {QString(), kBlue, kBlank, false, QStringLiteral("QUESTION"), true};
    }
}

} // namespace

// ---- record

QString fStpScheduler::GetCustListMemo(ldb::Database& db, std::int32_t custListId) {
    // An ID below 1 gives an empty memo without touching the database.
    if (custListId < 1)
        return {};
    try {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT メモ FROM 配信顧客リスト WHERE 顧客リストID=") + QString::number(custListId),
            ldb::RecordsetKind::Snapshot);
        // An ID with no record gives an empty memo too, so a caller cannot tell it from a blank
        // one.
        const QString memo = rs.eof() ? QString() : VbString::Trim(rs[u"メモ"].text());  // blanks only: line breaks stay
        rs.close();
        return memo;
    } catch (const AppError& e) {
        throw VbError::numberOnly(e, QStringLiteral("fStpScheduler"));
    }
}

// Reads one delivery into row 1 of a table, by default the panel's own. The result tells only
// whether a lookup was made: with no matching record it is still true and the table holds just its
// header, so callers must test the row count as well. An ID below 1 returns false and leaves the
// table as it was.
bool fStpScheduler::MakeStepInformationList(std::int32_t custListId, std::int32_t serialNo, ldb::Database* db,
                                            FlexGrid* table) {
    if (custListId < 1)
        return false;
    FlexGrid& t = table != nullptr ? *table : *m_fgInfoTbl;
    ldb::Database own;
    // A connection that is already open is borrowed; a null or unset one is replaced by the local
    // one.
    ldb::Database& use = db != nullptr && db->isSet() ? *db : own;
    // Has to be noted before the connection is opened, because afterwards a borrowed and an own
    // connection look alike. It decides who closes it.
    const bool opened = !use.isSet();
    if (opened)
        mShellKt::OpenMainDatabase(use);
    try {
        // The previous record goes before the query runs, so a failed read cannot leave the old
        // delivery on show as if it were the new one.
        t.setRows(1);
        ldb::Recordset rs = use.openRecordset(stpsql::withStore(stpsql::infoQuery(custListId, serialNo)),
                                              ldb::RecordsetKind::Snapshot);
        if (!rs.eof()) {
            t.setRows(2);
            // Cells are addressed by column key, so the order of the table's columns does not
            // matter here. A key must match a column of the table.
            const auto put = [&t](const char* key, const QString& text) {
                t.setTextMatrix(1, t.ColIndex(QString::fromUtf8(key)), text);
            };
            put("氏名", rs[u"氏名"].text());
            put("シナリオ名", rs[u"シナリオ名"].text());
            put("ステップ名", rs[u"ステップ名"].text());
            // A Null send time writes nothing, and the panel later shows that as a step without a
            // date.
            if (!rs[u"送信日時"].isNull())
                put("送信日時", rs[u"送信日時"].value().toDateTime().toString(kStamp));
            put("送信済フラグ", flagText(rs[u"送信済フラグ"]));
            put("顧客リストID", numberText(rs[u"顧客リストID"]));
            put("リストID", numberText(rs[u"リストID"]));
            put("シナリオID", numberText(rs[u"シナリオID"]));
            put("シリアルNo", numberText(rs[u"シリアルNo"]));
            put("ステップNo", numberText(rs[u"ステップNo"]));
            put("ステップID", numberText(rs[u"ステップID"]));
            put("顧客番号", numberText(rs[u"顧客番号"]));
            put("顧客コード", rs[u"顧客コード"].text());
            put("シナリオ配信フラグ", flagText(rs[u"シナリオ配信フラグ"]));
            put("シナリオ削除フラグ", flagText(rs[u"シナリオ削除フラグ"]));
            put("顧客配信フラグ", numberText(rs[u"顧客配信フラグ"]));
            put("顧客削除フラグ", flagText(rs[u"顧客削除フラグ"]));
            // The ID is taken from the record before the recordset closes; the memo is then read
            // by a second query on the same connection.
            const auto rowId = std::int32_t(VbConvert::Val(rs[u"顧客リストID"].text()));
            rs.close();
            put("メモ", GetCustListMemo(use, rowId));
        } else {
            rs.close();
        }
    } catch (const AppError& e) {
        // Only a connection opened here is dropped; a borrowed one stays with its caller.
        if (opened)
            use = {};
        // The number is passed on; its own description and source are not.
        throw VbError::numberOnly(e, QStringLiteral("fStpScheduler"));
    } catch (...) {
        // Other exceptions pass through unchanged, after the same clean-up.
        if (opened)
            use = {};
        throw;
    }
    if (opened)
        mShellKt::CloseObjects(use);
    return true;
}

// Row 0 is the header, so a second row means that a delivery is loaded.
bool fStpScheduler::recordPresent() const { return m_fgInfoTbl->Rows() > 1; }

// Reads row 1, so recordPresent must hold before the call.
QString fStpScheduler::recordText(const QString& key) const {
    return m_fgInfoTbl->TextMatrix(1, m_fgInfoTbl->ColIndex(key));
}

// ---- panel

void fStpScheduler::RefreshInformationPanel(std::int32_t custListId, std::int32_t serialNo) {
    // Without a delivery the panel is emptied and no connection is opened.
    if (custListId < 1) {
        ClearInformationPanel();
        return;
    }
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // The overload reports its own database errors, so the handler below mainly serves a
        // connection that would not open.
        RefreshInformationPanel(custListId, serialNo, db);
    } catch (const AppError& e) {
        reportRefreshError(e, QStringLiteral("RefreshInformationPanel"));
    }
    try {
        // Runs after a failed open as well. A failure to close is not reported; the handle is just
        // replaced by an empty one.
        mShellKt::CloseObjects(db);
    } catch (const AppError&) {
        db = {};
    }
}

// Fills the panel over an open connection, which stays open for the caller. A serialNo below 1
// shows the delivery alone, without the fields of a step.
void fStpScheduler::RefreshInformationPanel(std::int32_t custListId, std::int32_t serialNo, ldb::Database& db) {
    try {
        // Clearing comes first, so each early return below leaves an empty panel instead of half
        // of the previous delivery.
        ClearInformationPanel();
        if (custListId < 1)
            return;
        // Both tests are needed, since the list function also returns true when it found no
        // record.
        if (!MakeStepInformationList(custListId, serialNo, &db) || !recordPresent())
            return;
        m_txtCustName->setText(recordText(QStringLiteral("氏名")));
        m_pbCustDisp->setEnabled(true);

        const DeliveryState s = stateOf(isTrue(recordText(QStringLiteral("顧客削除フラグ"))),
                                        isTrue(recordText(QStringLiteral("シナリオ配信フラグ"))),
                                        int(VbConvert::Val(recordText(QStringLiteral("顧客配信フラグ")))));
        m_labStepStatus->setText(s.text);
        setTextColour(m_labStepStatus, s.colour);
        m_labStepStatus->show();
        m_pbStepEnable->setText(s.caption);
        m_pbStepEnable->setEnabled(s.toggle);
        m_pbStepEnable->setIcon(QIcon(m_imageList1.picture(s.picture)));
        m_pbStepEnable->setToolTip(QStringLiteral("このシナリオの配信を") + s.caption + QStringLiteral("します"));
        m_pbStepRemove->setEnabled(s.exclude);

        m_txtScenarioName->setText(recordText(QStringLiteral("シナリオ名")));
        m_txtMemo->setPlainText(recordText(QStringLiteral("メモ")));
        // The memo box takes the palette's highlighted-text colour as its background and becomes
        // writable only now that there is a delivery to save the memo to.
        const QColor hl = QApplication::palette().color(QPalette::HighlightedText);
        VbControl::setBackColor(m_txtMemo, VbControl::bgr(hl.red(), hl.green(), hl.blue()));
        m_txtMemo->setReadOnly(false);
        m_pbMemoUpdate->setEnabled(true);

        // Without a step the fields below keep what ClearInformationPanel gave them.
        if (serialNo >= 1) {
            if (isTrue(recordText(QStringLiteral("送信済フラグ")))) {
                m_labSendStatus->setText(QStringLiteral("（配信済み）"));
                setTextColour(m_labSendStatus, kBlue);
                m_labSendStatus->show();
            }
            // For step 3 sent at 2024/05/01 10:00:00 the field reads "(3)：2024/05/01 10:00"; the
            // seconds are dropped for display only.
            const QString stepNo = u'(' + recordText(QStringLiteral("ステップNo")) + QStringLiteral(")：");
            // An empty cell parses to an invalid date, which leads to the red notice, and the
            // document button is then not enabled here.
            const QDateTime when = QDateTime::fromString(recordText(QStringLiteral("送信日時")), kStamp);
            if (when.isValid()) {
                m_txtStepName->setText(stepNo + when.toString(QStringLiteral("yyyy/MM/dd HH:mm")));
                setTextColour(m_txtStepName, Qt::black);
                m_pbDocDisp->setEnabled(true);
            } else {
                m_txtStepName->setText(stepNo + QStringLiteral("配信日時が設定されていません"));
                setTextColour(m_txtStepName, kRedText);
            }
        }
    } catch (const AppError& e) {
        reportRefreshError(e, QStringLiteral("RefreshInformationPanel"));
    }
}

// Error 3050 is logged without a message box; other numbers are both shown and logged.
void fStpScheduler::reportRefreshError(const AppError& e, const QString& procedure) {
    if (e.number() != 3050)
        showError(e, {.title = QString(), .lineBreak = QStringLiteral("\r\n"), .parent = this});
    Logger().WarnOut(procedure, e.number(), e.description(), e.source());
}

// ---- pane

bool fStpScheduler::PaneExists(const QString& key) const {
    // Tests isHidden rather than isVisible, so a pane counts as present even while the window
    // itself is not yet on screen.
    for (int i = 0; i < m_splitter1->count(); ++i) {
        QWidget* pane = m_splitter1->widget(i);
        if (!pane->isHidden() && pane->property("paneKey").toString() == key)
            return true;
    }
    return false;
}

// Showing a pane already shown, or hiding one already hidden, returns early and leaves the widths
// alone.
void fStpScheduler::ShowInformationPanel(bool show) {
    // The window is drawn once, after the panes are laid out, on every way out.
    struct Frozen {
        explicit Frozen(QWidget* w) : window(w), was(w->updatesEnabled()) { w->setUpdatesEnabled(false); }
        // Puts back the earlier setting rather than plain true, so a caller that had already
        // turned updates off keeps them off.
        ~Frozen() { window->setUpdatesEnabled(was); }
        QWidget* window;
        bool was;
    } frozen(this);
    // The schedule has to be the splitter's first pane.
    QWidget* schedule = m_splitter1->widget(0);
    if (show) {
        if (PaneExists(QStringLiteral("information")))
            return;
        m_infoPane->show();
        m_infoPane->setMinimumWidth((3600 / TwipsPerPixel));
        // Both panes get a minimum, so neither can be dragged below 3600 twips while they share
        // the splitter. Hiding the panel lifts the schedule's again.
        schedule->setMinimumWidth((3600 / TwipsPerPixel));
        // The width is given once the splitter has its own (at the window's first sizes
        // too), and kept through the window's resizes until the user moves the splitter.
        m_infoPaneWidthPending = true;
        // The pending flag must be set before this call, which returns at once without it.
        SizeInformationPane();
    } else {
        if (!PaneExists(QStringLiteral("information")))
            return;
        m_infoPaneWidthPending = false;
        m_infoPane->hide();
        schedule->setMinimumWidth(0);
    }
}

// Does not clear the pending flag, so it can be called again at each new size. isVisibleTo asks
// whether the pane would show once the window does, so the sizing also works before the window
// appears.
void fStpScheduler::SizeInformationPane() {
    if (!m_infoPaneWidthPending || !m_infoPane->isVisibleTo(this))
        return;
    // The handle takes part of the width and is left out. At 15 twips to the pixel, a splitter
    // 1000 wide with a handle of 4 gives 306 to the panel and 690 to the schedule; at 500 wide the
    // schedule would get 190 and is raised to its minimum of 240.
    const int total = m_splitter1->width() - m_splitter1->handleWidth();
    const int pane = (4600 / TwipsPerPixel);
    m_splitter1->setSizes({std::max((3600 / TwipsPerPixel), total - pane), pane});
}

void fStpScheduler::rbnDetail_Click() {
    releaseToggle();
    // The click has already switched the button, so isChecked is the new state, for the colour and
    // the pane alike.
    paintToggle(m_rbnDetail, m_rbnDetail->isChecked(), 0xFFFFFF);
    ShowInformationPanel(m_rbnDetail->isChecked());
}

// ---- buttons

void fStpScheduler::connectPanelButtons() {
    connect(m_pbCustDisp, &QPushButton::clicked, this, &fStpScheduler::pbCustDisp_Click);
    connect(m_pbStepEnable, &QPushButton::clicked, this, &fStpScheduler::pbStepEnable_Click);
    connect(m_pbStepRemove, &QPushButton::clicked, this, &fStpScheduler::pbStepRemove_Click);
    connect(m_pbDocDisp, &QPushButton::clicked, this, &fStpScheduler::pbDocDisp_Click);
    connect(m_pbMemoUpdate, &QPushButton::clicked, this, &fStpScheduler::pbMemoUpdate_Click);
    // A click on the tabs or into one of the boxes closes the settings page.
    auto* release = new ClickHook(this, [this](QObject*) { releaseToggle(); });
    // The tab bar is watched, not the whole tab widget, so clicks on a page's content do not
    // count. For the memo it is the viewport, because a scrolling text box receives its mouse
    // events there.
    for (QWidget* box : {static_cast<QWidget*>(m_tabs1->tabBar()), static_cast<QWidget*>(m_txtCustName), static_cast<QWidget*>(m_txtScenarioName),
                         static_cast<QWidget*>(m_txtStepName), static_cast<QWidget*>(m_txtMemo->viewport())})
        box->installEventFilter(release);
    // So does a press on a splitter bar, dragged or not (the window's own filter).
}

void fStpScheduler::pbCustDisp_Click() {
    releaseToggle();
    if (recordPresent())
        ShowCustomerInfo(std::int32_t(VbConvert::Val(recordText(QStringLiteral("顧客番号")))));
}

void fStpScheduler::pbStepEnable_Click() {
    releaseToggle();
    if (!recordPresent())
        return;
    // The position is copied out of the record table before the state changes, because the refresh
    // that follows can refill that table. It lets the rebuilt list return to the same delivery and
    // step.
    SchedulePosition pos;
    pos.custListId = std::int32_t(VbConvert::Val(recordText(QStringLiteral("顧客リストID"))));
    pos.serialNo = std::int32_t(VbConvert::Val(recordText(QStringLiteral("シリアルNo"))));
    // The list is rebuilt only when the call reports success.
    if (StepmailEnable(pos.custListId))
        RefreshScheduleAll(pos);
}

void fStpScheduler::pbStepRemove_Click() {
    releaseToggle();
    if (!recordPresent())
        return;
    // Same pattern as for the resume/stop button: remember the position, act, and refresh only on
    // success.
    SchedulePosition pos;
    pos.custListId = std::int32_t(VbConvert::Val(recordText(QStringLiteral("顧客リストID"))));
    pos.serialNo = std::int32_t(VbConvert::Val(recordText(QStringLiteral("シリアルNo"))));
    if (StepmailRemove(pos.custListId))
        RefreshScheduleAll(pos);
}

void fStpScheduler::pbDocDisp_Click() {
    releaseToggle();
    if (recordPresent())
        ShowPreSend(std::int32_t(VbConvert::Val(recordText(QStringLiteral("顧客リストID")))),
                    std::int32_t(VbConvert::Val(recordText(QStringLiteral("シリアルNo")))));
}

void fStpScheduler::pbMemoUpdate_Click() {
    releaseToggle();
    // The ID comes from the loaded record and the text from the box, so edits are handed on only
    // when this button is pressed.
    if (recordPresent())
        MemoUpdate(std::int32_t(VbConvert::Val(recordText(QStringLiteral("顧客リストID")))), m_txtMemo->toPlainText());
}
