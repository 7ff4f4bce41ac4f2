// The rule register of the rule page: the rule editor's fields, a stored rule loaded
// into them, the new-rule steps with their target search, saving (the rule row and its
// schedules of this and next month in one transaction) and deleting (the row, its
// scenario links, its step-mail registrations and its open schedules in one
// transaction). The rule number of a new rule is taken from the counter when the steps
// start, so two users never get the same number; a cancelled rule leaves a gap.
#include <QCheckBox>
#include <QPalette>
#include <QFile>
#include <QScopeGuard>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <optional>

#include "platform/controls/InputText.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DataSource.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTabWidget.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "schedule/IRuleStepmails.h"
#include "schedule/mSchedul.h"
#include "schedule/master/fSchedular.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

constexpr int kEditable = 12648447;  // &HC0FFFF light yellow
constexpr int kLocked = 14737632;    // &HE0E0E0 light grey
// The position is the index of the check box and of the digit in 指定曜日, so Sunday has to stay
// first.
const char16_t* const kWeekdays[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
// Two things depend on this list: linkCapable accepts the first three entries, and the texts
// themselves are stored in 固定条件 and searched for on loading. A reworded entry would no longer be
// found for rules already saved.
const char16_t* const kFields[] = {u"登録日",         u"成約日",         u"最終帯送信日",   u"最終メール送信日", u"最終図面送信日",
                                   u"最終原紙送信日", u"最終間取送信日", u"最終写真送信日", u"最終地図送信日",   u"最終FAX送信日"};
// Stored as text like the fields above, so the same care applies to the wording.
const char16_t* const kUnits[] = {u"日後", u"週間後", u"ヶ月後", u"年後"};

QString ruleTable() { return StoreTables::name(QStringLiteral("ルールマスタ")); }

// The number has red in the lowest byte, as in VB: 12648447 is C0FFFF in hex and gives red 255,
// green 255, blue 192.
void paint(QWidget* w, int bgr) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF));
    w->setPalette(p);
}

// The condition file the customer search keeps beside rule no.
QString conditionFile(qint32 no) {
    // With table number 2 and rule 15 the path ends in system\schedul2\c15.ini.
    return AppEnv::appPath(QStringLiteral("system\\schedul") + StoreTables::SelectNumber() + QStringLiteral("\\c") +
                           QString::number(no) + QStringLiteral(".ini"));
}

} // namespace

// Builds the fields, fills the combos and connects the signals in that order. The action combo,
// the step frame and both lists of the rule page must exist already, as they are moved, filled or
// connected here.
void fSchedular::buildRuleEditor(QWidget* rulePage) {
    // The editor's frame "ルール情報"; its fields lie on a plane under the caption.
    auto* box = new QGroupBox(QStringLiteral("ルール情報"), rulePage);
    box->setObjectName(QStringLiteral("ssSchedul"));
    box->setGeometry(8, 64, 380, 290);
    auto* frame = new QWidget(box);
    frame->setGeometry(0, 14, 380, 276);
    const auto label = [frame](const QString& text, int x, int y) {
        auto* l = new QLabel(text, frame);
        l->move(x, y);
    };
    const auto line = [frame](const char* name, int x, int y, int w) {
        auto* e = new QLineEdit(frame);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(x, y, w, 22);
        return e;
    };
    const auto combo = [frame](const char* name, int x, int y, int w, const QStringList& items) {
        auto* c = new VbComboBox(QString::fromLatin1(name), frame);
        c->setGeometry(x, y, w, 22);
        c->addItems(items);
        return c;
    };
    label(QStringLiteral("ルール番号"), 4, 6);
    m_txNo = line("TxNo", 80, 4, 60);
    label(QStringLiteral("ルール名称"), 4, 32);
    m_txSchedulName = line("TxSchedulName", 80, 30, 200);
    label(QStringLiteral("アクション"), 4, 58);
    m_combAction->setParent(frame);
    m_combAction->setGeometry(80, 56, 160, 22);
    label(QStringLiteral("メモ"), 4, 84);
    m_txMessage = line("TxMessage", 80, 82, 280);
    label(QStringLiteral("ルール周期"), 4, 110);
    // The empty entry comes first, so an entry's index is the stored 種別 plus one: weekly 0 is
    // entry 1, monthly 1 is entry 2 and fixed 2 is entry 3.
    m_combType = combo("CombType", 80, 108, 100, {QString(), QStringLiteral("毎週"), QStringLiteral("毎月"), QStringLiteral("固定条件")});
    m_ssType = new VbTabWidget(QStringLiteral("ssType"), frame);
    m_ssType->setGeometry(4, 136, 370, 60);
    auto* days = new QWidget;
    auto* dayFrame = new QGroupBox(QStringLiteral("曜日指定"), days);
    dayFrame->setObjectName(QStringLiteral("ssfrDay"));
    dayFrame->setGeometry(2, 0, 360, 44);
    for (int i = 0; i < 7; ++i) {
        m_chkDay[i] = new QCheckBox(QString::fromUtf16(kWeekdays[i]), dayFrame);
        m_chkDay[i]->setObjectName(QStringLiteral("ChkDay(%1)").arg(i));
        m_chkDay[i]->move(4 + i * 48, 18);
        // The weekday the user is at is written red (a box or another window taking the
        // focus is no leaving of it).
        QCheckBox* day = m_chkDay[i];
        // Holds the check box pointer by value, because the focus handlers run long after this
        // loop's variables are gone.
        const auto paint = [day](const QColor& colour) {
            QPalette p = day->palette();
            p.setColor(QPalette::WindowText, colour);
            day->setPalette(p);
        };
        InputText::followFocus(day, [paint] { paint(QColor(255, 0, 0)); }, [paint] { paint(QColor(0, 0, 0)); });
    }
    // The three pages are added in the order of 種別, so that a stored kind can be used directly as
    // the page index.
    m_ssType->addTab(days, QStringLiteral("week"), QStringLiteral("曜日指定"));
    auto* month = new QWidget;
    QStringList monthDays;
    // The entry index is the day minus one, which LoadRule and the save both rely on.
    for (int d = 1; d <= 31; ++d)
        monthDays << QString::number(d) + QStringLiteral("日");
    (new QLabel(QStringLiteral("指定日"), month))->move(8, 12);
    m_combMonthDays = new VbComboBox(QStringLiteral("CombMonthDays"), month);
    m_combMonthDays->addItems(monthDays);
    m_combMonthDays->setGeometry(60, 8, 80, 22);
    m_ssType->addTab(month, QStringLiteral("month"), QStringLiteral("指定日"));
    auto* fixed = new QWidget;
    QStringList fields, counts, units;
    for (const char16_t* f : kFields)
        fields << QString::fromUtf16(f);
    // Here too the index is the number minus one.
    for (int n = 1; n <= 365; ++n)
        counts << QString::number(n);
    for (const char16_t* u : kUnits)
        units << QString::fromUtf16(u);
    m_combField = new VbComboBox(QStringLiteral("CombField"), fixed);
    m_combField->addItems(fields);
    m_combField->setGeometry(4, 8, 130, 22);
    (new QLabel(QStringLiteral("から"), fixed))->move(140, 12);
    m_combFollowDay = new VbComboBox(QStringLiteral("CombFollowDay"), fixed);
    m_combFollowDay->addItems(counts);
    m_combFollowDay->setGeometry(172, 8, 70, 22);
    m_combFollowUnit = new VbComboBox(QStringLiteral("CombFollowUnit"), fixed);
    m_combFollowUnit->addItems(units);
    m_combFollowUnit->setGeometry(248, 8, 80, 22);
    m_ssType->addTab(fixed, QStringLiteral("fixed"), QStringLiteral("固定条件"));
    // Without the bar the page follows the cycle combo and cannot be changed on its own.
    m_ssType->tabBar()->hide();
    // The time in its frame "時間指定".
    auto* timeFrame = new QGroupBox(QStringLiteral("時間指定"), frame);
    timeFrame->setObjectName(QStringLiteral("ssfrTime"));
    timeFrame->setGeometry(4, 198, 220, 46);
    // Both lists begin with an empty entry for "no time". An hour's index equals the hour, while a
    // minute's index is one higher because 00 is entry 1: 09:30 is hour entry 9 and minute entry
    // 31.
    QStringList hours{QString()}, minutes{QString()};
    for (int h = 1; h <= 24; ++h)
        hours << QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
    for (int m = 0; m <= 59; ++m)
        minutes << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    m_combHour = combo("CombHour", 0, 0, 60, hours);
    m_combHour->setParent(timeFrame);
    m_combHour->setGeometry(8, 18, 60, 22);
    auto* colon = new QLabel(QStringLiteral("："), timeFrame);
    colon->move(72, 21);
    m_combMinute = combo("CombMinute", 0, 0, 60, minutes);
    m_combMinute->setParent(timeFrame);
    m_combMinute->setGeometry(86, 18, 60, 22);
    m_ssChangeSQL = new QPushButton(QStringLiteral(" 対象の変更"), frame);
    m_ssChangeSQL->setObjectName(QStringLiteral("ssChangeSQL"));
    m_ssChangeSQL->setGeometry(4, 248, 100, 26);

    // Filled, the kind fields show no entry until a rule is loaded or started.
    for (QComboBox* c : std::initializer_list<QComboBox*>{m_combMonthDays, m_combField, m_combFollowDay, m_combFollowUnit})
        c->setCurrentIndex(-1);
    // Connected after the filling, since adding the first items to an empty combo changes its
    // index and would run these handlers on a half-built editor.
    connect(m_combType, &QComboBox::currentIndexChanged, this, &fSchedular::CombType_Click);
    connect(m_combField, &QComboBox::currentIndexChanged, this, &fSchedular::CombField_Click);
    // A minute has no meaning without an hour, so its combo opens with the first hour chosen.
    connect(m_combHour, &QComboBox::currentIndexChanged, this, [this](int i) { m_combMinute->setEnabled(i > 0); });
    connect(m_ssChangeSQL, &QPushButton::clicked, this, &fSchedular::ssChangeSQL_Click);

    // the step buttons of a new rule
    const char16_t* const steps[] = {u"　戻る", u"　次へ", u"　完了", u"キャンセル"};
    // The button's position is the index ssStep_Click works with: 0 back, 1 next, 2 finish, 3
    // cancel.
    for (int i = 0; i < 4; ++i) {
        m_ssStep[i] = new QPushButton(QString::fromUtf16(steps[i]), m_frmStep);
        m_ssStep[i]->setObjectName(QStringLiteral("ssStep(%1)").arg(i));
        m_ssStep[i]->setGeometry(4 + i * 84, 4, 80, 28);
        connect(m_ssStep[i], &QPushButton::clicked, this, [this, i] { ssStep_Click(i); });
    }
    m_frmStep->setGeometry(8, 358, 350, 36);
    m_frmStep->hide();
    // Runs ahead of AfterSort, which lists the rules again using the sort recorded here.
    connect(m_vsRule, &FlexGrid::BeforeSort, this, [this](int col, int&, bool&) { VsRule_BeforeSort(col); });
    // A recorded sort lists the rules again in that order; メモ and 対象SQL, not recorded,
    // sort the shown rows.
    connect(m_vsRule, &FlexGrid::AfterSort, this, [this](int col, int order) {
        const QString header = m_vsRule->TextMatrix(0, col);
        if (header == u"メモ" || header == u"対象SQL")
            m_vsRule->Sort(col, order);
        else
            RefreshRuleList();
    });
    // The rule's customer list sorts its shown rows itself, every column メモ included; the
    // next listing comes in the shared customer order again.
    connect(m_vsCust, &FlexGrid::AfterSort, this, [this](int col, int order) { m_vsCust->Sort(col, order); });
    // Both lists of the rule page: the down arrow over the header, the left column kept
    // across a column move, a resized row's height copied to every row.
    for (FlexGrid* g : {m_vsRule, m_vsCust}) {
        g->setSortPointer(true);
        g->setExplorerBar(FlexGrid::ExSortMove);
        connect(g, &FlexGrid::BeforeMoveColumn, this, [this, g](int, int&, bool&) { m_SortKeepCol = g->LeftCol(); });
        connect(g, &FlexGrid::AfterMoveColumn, this, [this, g](int, int&) { g->setLeftCol(m_SortKeepCol); });
    }
    for (FlexGrid* g : {m_vsRule, m_vsCust})
        connect(g, &FlexGrid::AfterUserResize, this, [g](int row, int) { mVSFlex::CopyRowHeight(row, *g); });

    // A typed action name keeps none of | ' [ (a new name becomes an action at the save).
    if (QLineEdit* typed = m_combAction->lineEdit())
        connect(typed, &QLineEdit::textEdited, this, [typed](const QString& text) {
            QString clean = text;
            clean.remove(u'|').remove(u'\'').remove(u'[');
            if (clean != text) {
                // The cursor moves left by the number of characters removed: typing | after "ab"
                // in "abc" puts it at 3, and 3 - 1 = 2 is again behind "ab".
                const int at = typed->cursorPosition() - int(text.size() - clean.size());
                typed->setText(clean);
                typed->setCursorPosition(std::max(0, at));
            }
        });
    connect(m_vsRule, &FlexGrid::DblClick, this, [this] {
        const FlexGrid& g = *m_vsRule;
        // Ignores the header, the space below the last row and the left column.
        if (g.MouseRow() < 1 || g.MouseRow() >= g.Rows() || g.MouseCol() < 1)
            return;
        // During the new-rule steps the rule is abandoned only when the user says so;
        // the rule page then shows its own buttons, its editor and the view ribbon (which
        // the summary hid) again, as the steps' own end does.
        if (newRuleUnderWay()) {
            if (!askLeaveNewRule())
                return;
            // The ribbon goes back to page 0 before the editor is unlocked, as the label width set
            // there depends on it.
            m_ssRuleBotton->setCurrentIndex(0);
            m_ssAT->setCurrentIndex(0);
            m_pbReplace->show();
        }
        // Has to come before LoadRule: unlocking enables the minute combo regardless, and LoadRule
        // then sets it according to the stored hour.
        UnlockRuleEditor();
        LoadRule(g.TextMatrix(g.MouseRow(), g.ColIndex(QStringLiteral("ルールNo"))));
        m_frmStep->hide();
        m_txSchedulName->setFocus();
    });
}

// Builds the read-only page that shows a new rule before it is stored. fillSummary finds most of
// these fields by object name, so the names here and there have to agree.
void fSchedular::buildSummaryPage(QWidget* page) {
    auto* grid = new QGridLayout(page);
    const auto box = [page](const char* name) {
        auto* e = new QLineEdit(page);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        return e;
    };
    // Created without a parent; the tab or layout that receives the label takes ownership of it.
    const auto shown = [](const char* name) {
        auto* l = new QLabel;
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    int row = 0;
    for (const auto& [caption, name] : {std::pair{u"ルール名称", "TxSchedulName1"}, {u"メモ", "TxMessage1"},
                                        {u"ルール周期", "TxType"}, {u"時間指定", "TxTime"}}) {
        grid->addWidget(new QLabel(QString::fromUtf16(caption), page), row, 0);
        grid->addWidget(box(name), row++, 1);
    }
    // The pages follow the same order as the editor's cycle pages, and fillSummary picks the one
    // for the chosen cycle.
    auto* pages = new VbTabWidget(QStringLiteral("ssRefresh"), page);
    m_txDay = shown("TxDay");
    pages->addTab(m_txDay, QStringLiteral("week"), QStringLiteral("曜日指定"));
    pages->addTab(shown("TxDate"), QStringLiteral("month"), QStringLiteral("指定日"));
    pages->addTab(shown("TxJyoken"), QStringLiteral("fixed"), QStringLiteral("固定条件"));
    grid->addWidget(pages, row++, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("アクション"), page), row, 0);
    grid->addWidget(box("TxAction"), row++, 1);
    grid->addWidget(new QLabel(QStringLiteral("該当顧客"), page), row, 0);
    m_txCount = shown("TxCount");
    grid->addWidget(m_txCount, row++, 1);
    // The target customers' statement the new rule is saved with.
    m_txSql = box("TxSQL");
    grid->addWidget(m_txSql, row++, 0, 1, 2);
    auto* hint = new QLabel(QStringLiteral("ルール内容を確認して下さい。\r\n\r\n"
                                           "入力項目に間違いが無ければ、「完了」をクリックすると、ルールを新規登録します。\r\n"),
                            page);
    hint->setObjectName(QStringLiteral("Text2"));
    hint->setWordWrap(true);
    grid->addWidget(hint, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
}

// Needs the finished editor, since it collects the fields by pointer.
void fSchedular::SetTabOrder() {
    // The window's tab stops are off; Enter and Tab move through the editor fields.
    m_TabOrder.setTargetForm(this);
    m_TabOrder.DisableTabs();
    // The order of this list is the order in which Enter moves through the fields.
    m_enterFields = {m_txSchedulName, m_combAction, m_txMessage, m_combType};
    for (QCheckBox* b : m_chkDay)
        m_enterFields << b;
    m_enterFields << m_combMonthDays << m_combField << m_combFollowDay << m_combFollowUnit << m_combHour << m_combMinute;
    m_TabOrder.AddTabs(m_enterFields);
    for (QWidget* w : m_enterFields) {
        w->installEventFilter(this);
        // An editable combo contains a separate QLineEdit that receives events of its own, so the
        // filter is installed there as well.
        if (auto* c = qobject_cast<QComboBox*>(w); c != nullptr && c->lineEdit() != nullptr)
            c->lineEdit()->installEventFilter(this);
    }
}

// Empties the editor for a new, cancelled or deleted rule. Afterwards the day, field, count and
// unit combos stand on their first entries, not on "no entry" as after the building.
void fSchedular::ClearRuleEditor() {
    m_CombTypeLock = m_CombFieldLock = m_CombTypeLoading = m_CombFieldLoading = false;
    // The links go first: the combo changes below run their handlers, which would ask about
    // clearing links if the table still had some.
    m_fgRelateList->setRows(1);
    m_fgRelateTbl->setRows(1);
    for (QLineEdit* e : {m_txNo, m_txSchedulName, m_txMessage, m_txSql})
        e->clear();
    for (QComboBox* c : {static_cast<QComboBox*>(m_combType), static_cast<QComboBox*>(m_combHour),
                         static_cast<QComboBox*>(m_combMinute), static_cast<QComboBox*>(m_combAction),
                         static_cast<QComboBox*>(m_combMonthDays), static_cast<QComboBox*>(m_combField),
                         static_cast<QComboBox*>(m_combFollowDay), static_cast<QComboBox*>(m_combFollowUnit)})
        c->setCurrentIndex(0);
    // Entry 0 has just put the first action's name into the edit line; a cleared rule has no
    // action.
    m_combAction->setEditText(QString());
    for (QCheckBox* b : m_chkDay)
        b->setChecked(false);
    m_txCount->clear();
    m_txDay->clear();
    // Called explicitly because CombType_Click ignores the empty entry and so would leave the
    // step-mail page open.
    showLinkPage(false);
}

// Sets state and background together, so that yellow means editable and grey locked. The rule
// number is locked in both cases, since it comes from the counter or the stored row and is the key
// the save and the deletion work with.
void fSchedular::setRuleEditorEnabled(bool on) {
    m_ssChangeSQL->setEnabled(on);
    for (QCheckBox* b : m_chkDay)
        b->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{m_txSchedulName, m_txMessage, m_combType, m_combHour, m_combMinute,
                                                      m_combAction, m_combMonthDays, m_combField, m_combFollowDay,
                                                      m_combFollowUnit}) {
        w->setEnabled(on);
        paint(w, on ? kEditable : kLocked);
    }
    m_txNo->setEnabled(false);
    paint(m_txNo, kLocked);
}

void fSchedular::LockRuleEditor() { setRuleEditorEnabled(false); }
void fSchedular::UnlockRuleEditor() {
    setRuleEditorEnabled(true);
    // The button may still be hidden from the new-rule steps. ssNew_Click hides it once more after
    // calling this.
    m_ssChangeSQL->show();
    SetStepmailLabelWidth();
}

// Fills the editor from the stored row, then the links, then the customer list. What is needed
// from the row is read before the database is closed, as the later steps open their own
// connections. An unknown or non-numeric number leaves the editor unchanged.
void fSchedular::LoadRule(const QString& number) {
    bool ok = false;
    const qint32 no = number.trimmed().toInt(&ok);
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {ok ? QVariant(no) : QVariant(-1)});
        if (!ok || rs.eof()) {
            // Closed before the box appears, so that the database is not held open while the user
            // reads it.
            mShellKt::closeAndClear(rs);
            mShellKt::CloseObjects(db);
            MsgBox::show(QStringLiteral("指定のスケジュールが見つかりません。"), MsgBox::vbCritical,
                         QStringLiteral("スケジュール検索エラー"), this);
            return;
        }
        m_txNo->setText(QString::number(no));
        m_txSchedulName->setText(rs[u"ルール名"].text());
        m_txMessage->setText(rs[u"メモ"].text());
        // An empty 種別 reads as 0, a weekly rule.
        const int kind = int(rs[u"種別"].toLong(0));
        // At this point the link table still holds the previous rule's links. Without the flag,
        // changing the cycle could ask whether to clear those.
        m_CombTypeLoading = true;
        m_combType->setCurrentIndex(kind + 1);
        m_CombTypeLoading = false;
        if (kind == 1)
            m_combMonthDays->setCurrentIndex(std::max(-1, rs[u"指定日"].text().toInt() - 1));  // no day stored: none
        const QString fixed = rs[u"固定条件"].text();
        if (kind == 2 && fixed.contains(QStringLiteral(" ==> "))) {
            // The condition is one text in three parts. For "登録日 ==> 3 日後" the mark is at 3, so
            // the field is the first 3 characters and the rest from 3 + 5 is "3 日後": count 3 is
            // entry 2, and the unit is looked up by its text.
            const qsizetype p = fixed.indexOf(QStringLiteral(" ==> "));
            m_CombFieldLoading = true;
            // A field name that is not in the list gives -1, which leaves the combo without a
            // choice.
            m_combField->setCurrentIndex(m_combField->findText(fixed.left(p), Qt::MatchExactly | Qt::MatchCaseSensitive));
            m_CombFieldLoading = false;
            const QString rest = fixed.mid(p + 5);
            // A count that is not a number reads as 0 and so ends up as -1, no entry.
            m_combFollowDay->setCurrentIndex(std::max(-1, rest.section(u' ', 0, 0).toInt() - 1));
            const int unit = m_combFollowUnit->findText(rest.section(u' ', 1), Qt::MatchExactly);
            if (unit >= 0)
                m_combFollowUnit->setCurrentIndex(unit);
        }
        // One digit per day from Sunday: "0100000" ticks Monday alone. A text of another length,
        // such as the empty one saved for monthly and fixed rules, does not touch the boxes.
        const QString days = rs[u"指定曜日"].text();
        if (days.size() == 7)
            for (int i = 0; i < 7; ++i)
                m_chkDay[i]->setChecked(days.at(i) == u'1');
        // Expects the five characters the save writes: "09:30" gives hour entry 9 and minute entry
        // 30 + 1 = 31. The clamps hold odd numbers within the lists; another length means no time.
        const QString time = rs[u"指定時間"].text();
        if (time.size() == 5) {
            m_combHour->setCurrentIndex(std::clamp(time.left(2).toInt(), 0, 24));
            m_combMinute->setCurrentIndex(std::clamp(time.mid(3, 2).toInt() + 1, 0, 60));
        } else {
            m_combHour->setCurrentIndex(0);
            m_combMinute->setCurrentIndex(0);
        }
        // Set here directly, because the hour combo's signal is not sent when its index stays the
        // same.
        m_combMinute->setEnabled(m_combHour->currentIndex() > 0);
        m_txSql->setText(rs[u"対象SQL"].text());
        const qint32 action = qint32(rs[u"アクションNo"].toLong(0));
        mShellKt::closeAndClear(rs);
        mShellKt::CloseObjects(db);
        m_combAction->setEditText(GetActionName(action));
        // The cycle handler does not run if the previous rule had the same cycle, so the page is
        // set here as well.
        if (kind + 1 > 0)
            m_ssType->setCurrentIndex(kind);
        // Decided again now that cycle and field are both in place; while they were being set, the
        // handlers saw a mix of the old and the new rule.
        showLinkPage(linkCapable());
        // If reading the links fails, the list is not redrawn; ReadStepmailData has handled the
        // error itself.
        if (ReadStepmailData(no))
            RefreshRelate();
        ShowRuleCustList(m_txSql->text());
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("エラー情報"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.LoadRule"), .parent = this});
    }
}

// Lists the rules again. The data source is created on the first call and used from then on.
void fSchedular::RefreshRuleList(bool firstLoad) {
    if (m_ruleData == nullptr) {
        m_ruleData = new ldb::DataSource(this);
        m_ruleData->setObjectName(QStringLiteral("Data2"));
        mShellKt::ConnectDataControl(*m_ruleData);
    }
    // The stored "Rule" layout over the rule table (after a save or delete the grid's
    // current layout is stored first); the recorded header sort applies.
    m_RuleQuery.Sql = QStringLiteral("SELECT * FROM ") + ruleTable();
    mQuery::RefreshListGrid(m_RuleQuery, *m_vsRule, *m_ruleData, firstLoad, 4, 0, false, nullptr);
}

// Starts the steps for a new rule: empty editor, fresh number, ribbon page 1. The rule's row is
// not written until the finish button, so up to then the counter is all that has changed.
void fSchedular::ssNew_Click() {
    try {
        ClearRuleEditor();
        UnlockRuleEditor();
        // The number is this rule's from now on: taken from the counter in one short
        // write, so a second user starting a rule meanwhile gets the next one.
        qint32 no = 0;
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            no = mSchedul::GetNextNo(false, 1);
            mSchedul::GetNextNo(true, 1);
            tx.commit();
            mShellKt::CloseObjects(db);
        }
        m_txNo->setText(QString::number(no));
        // A condition file left under this number would belong to another rule, so the customer
        // search must not find it.
        if (QFile::exists(conditionFile(no)))
            QFile::remove(conditionFile(no));
        KeepWindowPos();
        m_ssRuleBotton->setCurrentIndex(1);
        // After the ribbon change, because the width differs between page 0 and the new-rule
        // pages.
        SetStepmailLabelWidth();
        // At the start there is nothing to go back to and nothing to finish: next and cancel are
        // the ways on.
        m_ssStep[0]->setEnabled(false);
        m_ssStep[1]->setEnabled(true);
        m_ssStep[2]->setEnabled(false);
        m_frmStep->show();
        // After UnlockRuleEditor, which shows the button. A new rule gets its target through the
        // next step instead.
        m_ssChangeSQL->hide();
        m_ssType->setCurrentIndex(0);
        m_txSchedulName->setFocus();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("画面切り替えエラー"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.ssNew_Click"), .parent = this});
    }
}

// Next checks the cycle and opens the customer search, back returns to the editor, finish saves,
// cancel empties the editor. Finish and cancel share the closing lines that restore the ribbon and
// buttons of a stored rule.
void fSchedular::ssStep_Click(int index) {
    switch (index) {
    case 1: {
        const int type = m_combType->currentIndex();
        const auto fail = [this](const QString& text, const QString& title) {
            MsgBox::show(text, MsgBox::vbCritical, title, this);
        };
        // Checks the cycle and what belongs to it, one message at a time; a failed check leaves
        // the user on the editor page.
        if (type <= 0)
            return fail(QStringLiteral("ルール周期が未入力です。"), QStringLiteral("ルール周期未設定"));
        if (type == 1 && std::none_of(std::begin(m_chkDay), std::end(m_chkDay), [](QCheckBox* b) { return b->isChecked(); }))
            return fail(QStringLiteral("指定曜日を１つ以上選択してください。"), QStringLiteral("曜日未選択"));
        if (type == 2 && m_combMonthDays->currentIndex() < 0)
            return fail(QStringLiteral("指定日を選択してください。"), QStringLiteral("指定日未選択"));
        if (type == 3 && m_combField->currentIndex() < 0)
            return fail(QStringLiteral("固定条件を選択してください。"), QStringLiteral("固定条件未設定"));
        m_ssStep[0]->setEnabled(true);
        // Hides this window. The steps go on in NewSchedulSet, which moves to the summary and
        // enables finish.
        OpenRuleTargetSearch();
        break;
    }
    case 0:
        // Back to the editor with the entries kept. Finish is disabled until the search has been
        // passed again.
        m_ssStep[1]->setEnabled(true);
        m_ssStep[0]->setEnabled(false);
        m_ssStep[2]->setEnabled(false);
        m_ssAT->setCurrentIndex(0);
        m_ssRuleBotton->setCurrentIndex(1);
        break;
    case 2:
        // Must come before the ribbon returns to page 0: the save recognises a new rule by page 2
        // and would otherwise try to update a row that does not exist.
        ssSave_Click();
        [[fallthrough]];
    case 3:
        // Empties and locks the editor on cancel alone; after finish it is left to show the rule.
        if (index == 3) {
            m_txSql->clear();
            ClearRuleEditor();
            LockRuleEditor();
        }
        m_ssRuleBotton->setCurrentIndex(0);
        m_ssAT->setCurrentIndex(0);
        m_frmStep->hide();
        m_ssChangeSQL->show();
        m_pbReplace->show();
        break;
    default:
        break;
    }
}

void fSchedular::OpenRuleTargetSearch() {
    QWidget* opened = nullptr;
    // Held in an optional so that the wait pointer can be dropped before the window is hidden or
    // an error box appears.
    std::optional<WaitPointer> wait(std::in_place);
    try {
        // If no customer list has been used yet, the search starts from the customers with 顧客種別 0,
        // sorted by 氏名フリガナ and then 顧客番号.
        if (CustListQuery.Sql.isEmpty())
            CustListQuery = ListQuery{QStringLiteral("SELECT * FROM 顧客マスタ") + StoreTables::SelectNumber() +
                                          QStringLiteral(" WHERE 顧客種別=0"),
                                      QStringLiteral("ASC"), QStringLiteral("氏名フリガナ,顧客番号")};
        const bool contracted = m_combType->currentIndex() == 3 && m_combField->currentText() == u"成約日";
        // The substitute texts for an empty name or memo go to the search window only; the rule's
        // own fields stay empty.
        const QString title = m_txSchedulName->text().isEmpty() ? QStringLiteral("ルール名称未設定") : m_txSchedulName->text();
        const QString memo = m_txMessage->text().isEmpty() ? QStringLiteral("ルールメモ未設定") : m_txMessage->text();
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fCustSrchRequest{.ConditionMode = true, .ContractMode = contracted, .Owner = this,
                                              .RuleTitle = title, .RuleMemo = memo, .RuleNo = m_txNo->text()},
                             opened);
        wait.reset();
        // Hidden once the search is open. If opening throws, this line is skipped and the user
        // still has a window.
        hide();
    } catch (const std::exception& e) {
        wait.reset();
        showError(e, {.title = QStringLiteral("画面切り替えエラー"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.OpenRuleTargetSearch"), .parent = this});
    }
}

// Opens the customer search on the target of the rule in the editor. The result comes back through
// NewSchedulSet, which sees ribbon page 0 and saves the change.
void fSchedular::ssChangeSQL_Click() {
    const QString sql = m_txSql->text();
    if (!sql.contains(QStringLiteral("顧客マスタ")))
        return;  // no rule in the editor, or a target the search cannot edit
    std::optional<WaitPointer> wait(std::in_place);
    // Blocks further clicks while the search is being opened; it is enabled again on both ways
    // out, before hiding or showing the error.
    setEnabled(false);
    try {
        // The search works on the shared query, so the rule's statement is placed there first.
        CustListQuery.Sql = sql;
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fCustSrchRequest{.ConditionMode = true, .Owner = this, .RuleNo = m_txNo->text()}, opened);
        wait.reset();
        setEnabled(true);
        hide();
    } catch (const std::exception& e) {
        wait.reset();
        setEnabled(true);
        showError(e, {.title = QStringLiteral("対象変更処理エラー"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.ssChangeSQL_Click"), .parent = this});
    }
}

// Takes the statement chosen in the search from the shared query. Ribbon page 0 means a stored
// rule, which is saved at once; otherwise a new rule moves on to its summary. Both branches show
// this window again, as it was hidden when the search opened.
void fSchedular::NewSchedulSet(QWidget* dialog) {
    const QString sql = CustListQuery.Sql;
    if (m_ssRuleBotton->currentIndex() == 0) {
        // A stored rule's target changed: listed at once, saved when it differs.
        ShowRuleCustList(sql);
        if (m_txSql->text() != sql) {
            // ssSave_Click reads the statement from this field, so it has to be replaced before
            // saving; the old text is kept for a save that fails.
            const QString before = m_txSql->text();
            m_txSql->setText(sql);
            if (ssSave_Click())
                MsgBox::show(QStringLiteral("対象顧客を変更しました。"), MsgBox::vbInformation,
                             QStringLiteral("対象顧客変更完了"), this);
            else
                m_txSql->setText(before);  // the stored target stays; a retry saves again
        }
        show();
        return;
    }
    // The dashes stand for "count unknown" when the dialog does not offer ICustSrchDialog;
    // fillSummary then hides the count.
    QString count = QStringLiteral("----");
    if (auto* d = dynamic_cast<ICustSrchDialog*>(dialog))
        count = QString::number(d->RecordCount());
    m_pbReplace->hide();
    m_ssAT->setCurrentIndex(1);
    // Page 2 is more than display: ssSave_Click takes it as the sign that the rule has to be
    // inserted.
    m_ssRuleBotton->setCurrentIndex(2);
    m_ssStep[1]->setEnabled(false);
    m_ssStep[2]->setEnabled(true);
    fillSummary(count);
    m_txSql->setText(sql);
    show();
}

// Copies the editor's entries to the summary page. It does not touch the statement field, which
// the caller sets.
void fSchedular::fillSummary(const QString& count) {
    ctl<QLineEdit>(QStringLiteral("TxSchedulName1"))->setText(m_txSchedulName->text());
    ctl<QLineEdit>(QStringLiteral("TxMessage1"))->setText(m_txMessage->text());
    ctl<QLineEdit>(QStringLiteral("TxType"))->setText(m_combType->currentText());
    QString time;
    // An hour without a minute is shown alone, as "09", though it will be saved as "09:00";
    // without an hour the time stays empty.
    if (m_combHour->currentIndex() > 0)
        time = m_combHour->currentText() +
               (m_combMinute->currentIndex() > 0 ? QStringLiteral("：") + m_combMinute->currentText() : QString());
    ctl<QLineEdit>(QStringLiteral("TxTime"))->setText(time);
    auto* pages = ctl<VbTabWidget>(QStringLiteral("ssRefresh"));
    switch (m_combType->currentIndex()) {
    case 1: {
        // The ticked days are strung together, so Monday and Wednesday appear as 月水.
        QString days;
        for (int i = 0; i < 7; ++i)
            if (m_chkDay[i]->isChecked())
                days += QString::fromUtf16(kWeekdays[i]);
        m_txDay->setText(days);
        pages->setCurrentIndex(0);
        break;
    }
    case 2:
        ctl<QLabel>(QStringLiteral("TxDate"))->setText(m_combMonthDays->currentText());
        pages->setCurrentIndex(1);
        break;
    case 3:
        ctl<QLabel>(QStringLiteral("TxJyoken"))
            ->setText(m_combField->currentIndex() >= 0 ? m_combField->currentText() + QStringLiteral("から") +
                                                             m_combFollowDay->currentText() + m_combFollowUnit->currentText()
                                                       : QString());
        pages->setCurrentIndex(2);
        break;
    default:
        break;
    }
    ctl<QLineEdit>(QStringLiteral("TxAction"))->setText(m_combAction->currentText());
    m_txCount->setVisible(count != u"----");
    m_txCount->setText(count + QStringLiteral("人"));
}

// Makes the rule's statement the shared customer query and lists its customers with their number.
// An empty statement changes nothing, so the list and count shown before remain.
void fSchedular::ShowRuleCustList(const QString& sql) {
    if (sql.isEmpty())
        return;
    CustListQuery.Sql = sql;
    if (m_data1 == nullptr) {
        m_data1 = new ldb::DataSource(this);
        m_data1->setObjectName(QStringLiteral("Data1"));
        mShellKt::ConnectDataControl(*m_data1);
    }
    // A copy is passed on, so whatever the listing does to its query does not reach the shared
    // one.
    ListQuery query = CustListQuery;
    const qint32 count = mQuery::RefreshListGrid(query, *m_vsCust, *m_data1, true, 1, 0, false, nullptr);
    m_pnlKensakuCnt->setText(QString::number(count) + QStringLiteral("人"));
}

namespace {
// "DESC" when the same header was sorted last with its toggle set (the toggle is cleared),
// else "ASC" (the toggle is set); the header becomes the last sorted one.
QString toggledSortMode(const QString& header, QString& last, bool& toggle) {
    // Clicks on one header alternate: the first gives ASC and sets the toggle, the second DESC and
    // clears it, the third ASC again. Another header starts with ASC whatever the toggle says.
    const bool descending = header == last && toggle;
    toggle = !descending;
    last = header;
    return descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}
} // namespace

// Records the clicked header as the sort item. For the columns left out here the recorded sort
// stays, so the next listing returns to it.
void fSchedular::VsRule_BeforeSort(int col) {
    const QString header = m_vsRule->TextMatrix(0, col);
    if (header.isEmpty() || header == u"メモ" || header == u"対象SQL")
        return;
    m_RuleQuery.SortItem = header;
    m_RuleQuery.SortMode = toggledSortMode(header, m_lastRuleSort, m_ruleSortToggle);
}

// Checks the entries, writes rule, links and schedules in one transaction, then reloads the views.
// True means the rule is stored, even if the reload afterwards fails; callers use the result to
// decide whether to keep the new target.
bool fSchedular::ssSave_Click() {
    bool ok = false;
    const qint32 no = m_txNo->text().trimmed().toInt(&ok);
    if (!ok) {
        MsgBox::show(QStringLiteral("ルールが設定されていません。"), MsgBox::vbCritical, QStringLiteral("ルール未設定"), this);
        return false;
    }
    const int type = m_combType->currentIndex();
    if (type <= 0) {
        MsgBox::show(QStringLiteral("ルール周期が設定されていません。"), MsgBox::vbCritical, QStringLiteral("ルール周期未設定"), this);
        return false;
    }
    if (type == 3 && m_combField->currentIndex() < 0) {
        MsgBox::show(QStringLiteral("固定条件を選択してください。"), MsgBox::vbCritical, QStringLiteral("固定条件未設定"), this);
        return false;
    }
    // Read here, while the ribbon still shows the summary; ssStep_Click switches it back after
    // this method returns.
    const bool isNew = m_ssRuleBotton->currentIndex() == 2;
    const int kind = type - 1;
    // Seven digits from Sunday to Saturday, in the form LoadRule expects.
    QString days;
    for (QCheckBox* b : m_chkDay)
        days += b->isChecked() ? u'1' : u'0';
    // Always five characters or empty: hour 09 without a minute becomes "09:00". LoadRule ignores
    // other lengths.
    QString time;
    if (m_combHour->currentIndex() > 0)
        time = m_combHour->currentText() + u':' +
               (m_combMinute->currentIndex() > 0 ? m_combMinute->currentText() : QStringLiteral("00"));
    // A weekly or monthly rule keeps no links: every link is removed by the write below.
    ClearRelate();
    setCursor(Qt::WaitCursor);
    // Disabled for the run; enabled again on every way out.
    m_ssSave->setEnabled(false);
    const auto enableSave = qScopeGuard([this] { m_ssSave->setEnabled(true); });
    ldb::Database db;
    bool missing = false;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        // An empty action name is stored as 0.
        const qint32 action = m_combAction->currentText().isEmpty() ? 0 : mSchedul::GetActionNo(m_combAction->currentText());
        // Names and values are parallel lists; whatever is appended or prepended to one must go to
        // the same place in the other, as the values are bound by position.
        QStringList names{QStringLiteral("ルール名"), QStringLiteral("種別"), QStringLiteral("指定曜日"), QStringLiteral("指定時間"),
                          QStringLiteral("メモ"), QStringLiteral("対象SQL"), QStringLiteral("アクションNo")};
        QVariantList values{m_txSchedulName->text(), kind, kind == 0 ? days : QString(), time, m_txMessage->text(),
                            m_txSql->text(), action};
        // Only the column of the chosen cycle is added. A stored rule that changes its cycle
        // therefore keeps the old text in the other column, which LoadRule skips for the new kind.
        if (kind == 1) {
            names << QStringLiteral("指定日");
            values << QString::number(m_combMonthDays->currentIndex() + 1);
        } else if (kind == 2) {
            names << QStringLiteral("固定条件");
            // The separator and the single space are what LoadRule splits at, so the format must
            // change in both places together.
            values << m_combField->currentText() + QStringLiteral(" ==> ") + m_combFollowDay->currentText() + u' ' +
                          m_combFollowUnit->currentText();
        }
        // The number goes to the front of both lists. A weekly rule then has 7 + 1 = 8 columns and
        // placeholders, a monthly or fixed one 9.
        if (isNew) {
            names.prepend(QStringLiteral("ルールNo"));
            values.prepend(no);
            db.execute(QStringLiteral("INSERT INTO ") + ruleTable() + QStringLiteral(" (") + names.join(u',') +
                           QStringLiteral(") VALUES (") + QStringList(names.size(), QStringLiteral("?")).join(u',') + u')',
                       values);
        } else {
            // An UPDATE without a matching row succeeds silently, so the row's existence is
            // checked first, within the same transaction.
            ldb::Recordset found = db.openRecordset(QStringLiteral("SELECT ルールNo FROM ") + ruleTable() +
                                                        QStringLiteral(" WHERE ルールNo=?"),
                                                    ldb::RecordsetKind::Snapshot, 0, {no});
            missing = found.eof();
            mShellKt::closeAndClear(found);
            if (!missing) {
                QStringList sets;
                for (const QString& n : names)
                    sets << n + QStringLiteral("=?");
                // The last value fills the placeholder of the WHERE clause, after those of the SET
                // list.
                values << no;
                db.execute(QStringLiteral("UPDATE ") + ruleTable() + QStringLiteral(" SET ") + sets.join(u',') +
                               QStringLiteral(" WHERE ルールNo=?"),
                           values);
            }
        }
        // After the rule row, so that the links refer to a rule that exists within the
        // transaction. On false the method leaves without a commit, which takes back the rule row
        // too.
        if (!missing && !WriteRelate(db, no)) {
            mShellKt::CloseObjects(db);
            unsetCursor();
            return false;  // told the user; the transaction rolls back
        }
        // Weekly and monthly rules get their schedules here; a fixed-condition rule gets none from
        // this save.
        if (!missing && kind != 2) {
            // Read back inside the transaction, so ApplyRule works with the values just written.
            ldb::Recordset rule = db.openRecordset(QStringLiteral("SELECT * FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {no});
            const QDate today = Clock::today();
            mSchedul::ApplyRule(rule, today.toString(QStringLiteral("yyyy/MM")), false, QString(), QString());
            // addMonths carries December over into January of the next year, and from the 31st it
            // falls back to the last day of a shorter month, so no month is skipped.
            mSchedul::ApplyRule(rule, today.addMonths(1).toString(QStringLiteral("yyyy/MM")), true, QString(), QString());
            mShellKt::closeAndClear(rule);
        }
        tx.commit();
    } catch (const std::exception& e) {
        // By now the transaction object has been destroyed without a commit, and the database is
        // closed after it.
        mShellKt::CloseObjects(db);
        unsetCursor();
        showError(e, {.title = QStringLiteral("スケジュール保存エラー"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.ssSave_Click"), .parent = this});
        return false;
    }
    mShellKt::CloseObjects(db);
    unsetCursor();
    // A rule another user deleted meanwhile is told, not logged; the lists and views are
    // reloaded all the same, so that they no longer show it.
    if (missing)
        MsgBox::show(QStringLiteral("設定スケジュールが見つかりません。"), MsgBox::vbOKOnly, QStringLiteral("スケジュールNo未検出"), this);
    else
        mLogData::Write(isNew ? QStringLiteral("ルール保存") : QStringLiteral("ルール修正"), QStringLiteral("スケジュール"),
                        QStringLiteral("ルールNo-") + QString::number(no), m_txSchedulName->text());
    // A block of its own, because the rule is already stored: an error in the reload is shown but
    // does not turn the save into a failure.
    try {
        if (!missing)
            LoadRule(QString::number(no));
        // the saved rule's row is the list's current row again
        mVSFlex::GridCursorPos pos;
        mVSFlex::StoreCursorPos(*m_vsRule, pos, QStringLiteral("ルールNo"), QString::number(no), 2);
        RefreshRuleList(false);
        mVSFlex::RestoreCursorPos(*m_vsRule, pos, QStringLiteral("ルールNo"), 2);
        // An action name typed for this rule may have become a new action, so that list is read
        // again as well.
        RefreshActionList();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("スケジュール保存エラー"), .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fSchedular.ssSave_Click"), .parent = this});
    }
    ReloadSchedul();
    return !missing;
}

// Deletes the rule of the editor with everything still open that belongs to it. The editor is
// emptied and locked only after the deletion went through; a refusal or an error leaves it as it
// was.
void fSchedular::ssDelete_Click() {
    bool ok = false;
    const qint32 no = m_txNo->text().trimmed().toInt(&ok);
    if (!ok) {
        MsgBox::show(QStringLiteral("ルールが設定されていません。"), MsgBox::vbCritical, QStringLiteral("ルール番号未設定"), this);
        return;
    }
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // Checked before the question, so that the user is not asked to confirm the deletion of a
        // rule that is already gone.
        ldb::Recordset found = db.openRecordset(QStringLiteral("SELECT ルールNo FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"),
                                                ldb::RecordsetKind::Snapshot, 0, {no});
        const bool exists = !found.eof();
        mShellKt::closeAndClear(found);
        if (!exists) {
            mShellKt::CloseObjects(db);
            MsgBox::show(QStringLiteral("設定スケジュールが見つかりませんでした。"), MsgBox::vbCritical,
                         QStringLiteral("スケジュール未検出"), this);
            return;
        }
        QString question = QStringLiteral("ルールNo=") + QString::number(no) + QStringLiteral("　のルールを削除してもよろしいですか？");
        // Scenario 0 counts the registered customers over the whole rule. For a rule that cannot
        // have links the query is not run at all.
        if (linkCapable() && GetCountRuleCustomer(db, no, 0) > 0)
            question += QStringLiteral("\r\n同時にこのルール適用でリストに登録された配信顧客も除外します。\r\n\r\n"
                                       "※ この操作を実行して保存してしまうと元に戻せません！！\r\n"
                                       "\u3000 一度も配信していない場合はリスト上から削除されます。\r\n"
                                       "\u3000 配信を一部行っていた場合は配信履歴のみの情報が配信スケジュールで表示されます。");
        if (MsgBox::show(question, MsgBox::vbOKCancel | MsgBox::vbExclamation, QStringLiteral("ルール削除確認"), this) != MsgBox::vbOK) {
            mShellKt::CloseObjects(db);
            return;
        }
        {
            // Begun after the answer, so no write transaction stays open while the question waits
            // for the user.
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            db.execute(QStringLiteral("DELETE FROM ") + ruleTable() + QStringLiteral(" WHERE ルールNo=?"), {no});
            // Its inner transaction lies within this one: an error in a later statement brings the
            // links back too.
            DeleteRelate(db, no);
            if (IRuleStepmails* stepmails = IRuleStepmails::instance())
                stepmails->deleteRuleStepmails(db, no, 0);
            // Schedules with a 対応日 stay as a record of what was done; those with an empty or
            // missing date are removed.
            db.execute(QStringLiteral("DELETE FROM ") + StoreTables::name(QStringLiteral("スケジュールマスタ")) +
                           QStringLiteral(" WHERE ルールNo=? AND (対応日='' OR 対応日 IS NULL)"),
                       {no});
            tx.commit();
        }
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("ルール削除エラー"), .numberLabel = QStringLiteral("ErrNumer："),
                      .lineBreak = QStringLiteral("\r\n"), .procedure = QStringLiteral("fSchedular.ssDelete_Click"),
                      .parent = this});
        return;
    }
    // The file goes after the commit, because deleting it cannot be rolled back with the database.
    if (QFile::exists(conditionFile(no)))
        QFile::remove(conditionFile(no));
    m_vsCust->setRows(1);
    m_pnlKensakuCnt->setText(QStringLiteral("0人"));
    // Written before the editor is cleared below, while the rule's name is still in its field.
    mLogData::Write(QStringLiteral("ルール削除"), QStringLiteral("スケジュール"), QStringLiteral("ルールNo-") + QString::number(no),
                    m_txSchedulName->text());
    try {
        // the row at the deleted rule's place is current, the last one when the list got shorter
        mVSFlex::GridCursorPos pos;
        mVSFlex::StoreCursorPos(*m_vsRule, pos, QStringLiteral("ルールNo"), QString(), 0);
        RefreshRuleList(false);
        mVSFlex::RestoreCursorPos(*m_vsRule, pos, QStringLiteral("ルールNo"), 0);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("ルール削除エラー"), .procedure = QStringLiteral("fSchedular.RefreshRuleList"),
                      .parent = this});
    }
    ReloadSchedul();
    // Comes last, since the steps above still use the editor's contents; locking then keeps the
    // empty editor from being filled in without a rule.
    ClearRuleEditor();
    LockRuleEditor();
}
