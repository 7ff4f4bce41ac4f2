// fRuleApply: the choice of the schedule rules applied to one customer.
#include "stepmail/custset/fRuleApply.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <limits>
#include <optional>
#include <utility>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "schedule/IRuleApplyDialog.h"
#include "schedule/mSchedul.h"
#include "stepmail/scenarios/ScenarioLists.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The designed window: client area 8250 wide, the window (its frame included) 7665
// high with the scenario frame, which with its margins takes 3000, else 4665.
constexpr int kClientWidth = 8250;
constexpr int kHeightWithScenarios = 7665;
constexpr int kHeightWithoutScenarios = 4665;
constexpr int kButtonHeight = 435;
constexpr int kButtonMargin = 180;

// Rule list columns (0 is the unkeyed leading column).
constexpr int kApply = 1, kKind = 2, kRuleNo = 3, kCondition = 4, kRuleName = 5;
// Scenario list columns.
constexpr int kScenarioName = 1, kState = 2, kSteps = 3, kScenarioId = 4;
constexpr int kLeftCentre = 1;  // picture at the left edge, vertically centred

// Rounds to the nearest pixel: at 15 twips per pixel 435 gives 29, at 12 it gives 36 (36.25 + 0.5,
// cut off). The floor of 1 keeps the division defined if TwipsPerPixel is 0. The added 0.5 rounds
// correctly only for values from 0 up, which is what the layout below passes.
int px(int twips) { return int(double(twips) / std::max<int>(1, TwipsPerPixel) + 0.5); }
QRect twipsRect(int left, int top, int width, int height) { return {px(left), px(top), px(width), px(height)}; }

// A field's number as the rules store it: the leading number of its text (Null and
// empty give 0).
int number(const ldb::Recordset& rs, QStringView field) { return int(VbConvert::Val(rs[field].text())); }

// The customer number a rule statement may carry: decimal digits naming 1 .. 2^31-1,
// written back without leading zeros. Anything else (signs, blanks, decimals,
// exponents, SQL) is no customer.
std::optional<QString> customerNumber(const QString& text) {
    // Ten characters are enough for 2147483647, and with the digit test below they keep toLongLong
    // clear of overflow. Leading zeros count towards the ten, so "0000000012" is accepted as 12
    // while the same number padded to eleven characters is refused.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    // Compares against ASCII 0 to 9 rather than using QChar::isDigit, which would also accept
    // full-width and other Unicode digits.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 n = text.toLongLong();
    // The length test alone lets through values such as 9999999999, so the range is checked on the
    // number itself; "0" and "000" fall out here too.
    if (n < 1 || n > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    // The result is built from the number and not from the typed text, so "007" goes on as "7" and
    // nothing of the input itself reaches a statement.
    return QString::number(n);
}

// Whether the rule on the recordset's current row applies to the customer; the rule's
// timing in words (without the action) when it does.
bool applies(ldb::Database& db, const ldb::Recordset& rule, const QString& custNo, QString* words = nullptr) {
    // A Null 種別 reads as 0 through number() and is therefore treated as a weekly rule.
    // HasApplicableRule calls without words, because only the yes or no matters there; RefreshRule
    // passes words to fill the condition column. When the answer is false, words is left
    // untouched.
    const int kind = number(rule, u"種別");
    if (kind == 0 || kind == 1) {
        QString timing;
        if (!mSchedul::GetRuleTimingText(db, custNo, rule[u"対象SQL"].text(), std::int16_t(kind), rule[u"指定曜日"].text(),
                                         rule[u"指定日"].text(), timing))
            return false;
        if (words)
            *words = (kind == 0 ? QStringLiteral("毎週") : QStringLiteral("毎月")) + timing;
        return true;
    }
    if (kind == 2) {
        QString anchor, offset, date;
        // The rule number goes through number() and back to text, so the call receives plain
        // digits whatever the field holds. The date is an output the call needs a place for; only
        // the anchor and the offset go into the words.
        if (!mSchedul::CalcFixedRuleDate(db, custNo, QString::number(number(rule, u"ルールNo")), rule[u"固定条件"].text(),
                                         rule[u"対象SQL"].text(), anchor, offset, date))
            return false;
        if (words)
            *words = anchor + QStringLiteral(" から ") + offset;
        return true;
    }
    // A kind other than 0, 1 and 2 never applies. RefreshRule skips such a rule before it calls
    // kindWord, so the empty default there does not show up in the list.
    return false;
}

QString kindWord(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("毎週");
    case 1: return QStringLiteral("毎月");
    case 2: return QStringLiteral("固定条件");
    default: return QString();
    }
}

// Drawing is off while rows are added and back on (buffered) also after a failure.
struct RedrawOff {
    explicit RedrawOff(FlexGrid& g) : grid(g) { grid.setRedraw(0); }
    ~RedrawOff() { grid.setRedraw(2); }
    FlexGrid& grid;
};

// Widths to the widest texts, then each data row to its tallest text.
void fit(FlexGrid& g) {
    g.AutoSize(0, g.Cols() - 1);
    g.AutoSizeRows();
}

void prepare(FlexGrid& g, const QStringList& keys) {
    ScenarioLists::SetupColumns(g, keys);
    g.setFrozenCols(1);
}

// The hook lives in a function-local static, so it is constructed on first use and does not depend
// on the initialisation order of other files. While it is empty, ShowDlg runs the modal loop.
std::function<void(fRuleApply&)>& showHook() {
    static std::function<void(fRuleApply&)> hook;
    return hook;
}

// The state between the schedule services' calls; a window per call that gets past
// the check.
class RuleApplyChoice : public IRuleApplyDialog {
public:
    void SetDatabase(ldb::Database& db) override { m_db = &db; }
    void setCustNo(const QString& custNo) override { m_custNo = custNo; }
    void setCustName(const QString& custName) override { m_custName = custName; }
    void setRuleSet(ldb::Recordset& rules) override { m_rules = &rules; }

    // The database and the rules are the caller's for this call only.
    bool ShowDlg(QList<std::int32_t>& ruleNos) override {
        // Both pointers are taken and cleared before the first early return. A later ShowDlg
        // without fresh setter calls then stops at the null tests below instead of using a
        // recordset whose owner may have gone.
        ldb::Database* db = std::exchange(m_db, nullptr);
        ldb::Recordset* rules = std::exchange(m_rules, nullptr);
        // Cleared up front, so each false return leaves the caller with an empty list and not with
        // the numbers of an earlier call.
        ruleNos.clear();
        if (rules == nullptr || !rules->isSet() || !rules->isOpen() || rules->eof())
            return false;
        if (db == nullptr || !db->isSet())
            return false;
        // From here on the checked number replaces the raw m_custNo; the window is given this
        // value as well.
        const std::optional<QString> custNo = customerNumber(m_custNo);
        if (!custNo)
            return false;
        // Must come before the window is built: a customer with no matching rule sees no window,
        // and the call leaves the recordset rewound, which RefreshRule relies on because it starts
        // at the current row.
        if (!fRuleApply::HasApplicableRule(*db, *rules, *custNo))
            return false;
        fRuleApply window(*db, *rules, *custNo, m_custName, QApplication::activeWindow());
        if (showHook())
            showHook()(window);
        else
            window.exec();
        // m_result starts false and only pbOk_Click sets it, so closing the window by its frame or
        // with Esc counts as a cancel. True does not promise a ticked rule: pbOk_Click sets it
        // without looking at how many numbers were collected.
        if (!window.result())
            return false;
        ruleNos = window.chosen();
        return true;
    }

private:
    ldb::Database* m_db = nullptr;
    ldb::Recordset* m_rules = nullptr;
    QString m_custNo;
    QString m_custName;
};

} // namespace

// A repeated call registers the same static object again. Its setters and ShowDlg therefore share
// one set of members, and the setters of one question must be followed by its ShowDlg before the
// next question begins.
void fRuleApply::install() {
    static RuleApplyChoice instance;
    IRuleApplyDialog::setInstance(&instance);
}

void fRuleApply::setShowHook(std::function<void(fRuleApply&)> hook) { showHook() = std::move(hook); }

bool fRuleApply::HasApplicableRule(ldb::Database& db, ldb::Recordset& rules, const QString& custNo) {
    bool found = false;
    try {
        for (; !rules.eof(); rules.moveNext())
            if (applies(db, rules, custNo))
                found = true;
    } catch (const std::exception&) {
        // A rule that cannot be tested ends the walk unreported.
    }
    // A separate try, so the rewind is attempted even when the walk above ended with an error. A
    // failing rewind is swallowed and the answer already found still goes back.
    try {
        rules.moveFirst();
    } catch (const std::exception&) {
    }
    return found;
}

// Builds the widgets first, because the steps at the end use them: HideScenarioFrame moves OK and
// Cancel, InitLists creates the columns, and ReadData appends rows to those columns and may open
// the scenario frame again. The references to db and rules are kept, so both must outlive the
// window.
fRuleApply::fRuleApply(ldb::Database& db, ldb::Recordset& rules, const QString& custNo, const QString& custName,
                       QWidget* parent)
    : QDialog(parent), m_db(db), m_rules(rules), m_custNo(custNo), m_custName(custName) {
    setObjectName(QStringLiteral("fRuleApply"));
    setWindowTitle(QStringLiteral("スケジュールルール適用"));
    // Has to precede ReadData, since RefreshScenario takes the GREEN and RED pictures from this
    // list.
    mStepmailHelper::LoadStatusPictures(ImageList1);
    setFont(QFont(QStringLiteral("Meiryo UI"), 9));

    // This text only holds the place; InitLists replaces it with a sentence that carries the
    // customer's name.
    labMessage = new QLabel(
        QStringLiteral("下記の固定条件が設定されています。○○様に対してこのルールを適用しますか？"), this);
    labMessage->setObjectName(QStringLiteral("labMessage"));
    labMessage->setWordWrap(true);
    labMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont big = labMessage->font();
    big.setPointSize(10);
    labMessage->setFont(big);
    labMessage->setGeometry(twipsRect(180, 120, 7815, 585));

    frRule = new QGroupBox(QStringLiteral("スケジュールルールの適用"), this);
    frRule->setObjectName(QStringLiteral("frRule"));
    frRule->setGeometry(twipsRect(120, 780, 7995, 2775));
    fgRuleList = new FlexGrid(QStringLiteral("fgRuleList"), frRule);
    fgRuleList->setGeometry(twipsRect(180, 360, 7605, 2235));

    // Created after frRule, and so stacked above it, because the two overlap: the button covers
    // 720 to 1035 twips from the top and the frame starts at 780. The rule list inside begins at
    // 780 + 360 = 1140, just below the button.
    pbApplyAll = new QPushButton(QStringLiteral("全て適用"), this);
    pbApplyAll->setObjectName(QStringLiteral("pbApplyAll"));
    pbApplyAll->setGeometry(twipsRect(6660, 720, 1215, 315));

    frScenario = new QGroupBox(QStringLiteral("ルール適用時に自動配信するステップメールシナリオ"), this);
    frScenario->setObjectName(QStringLiteral("frScenario"));
    frScenario->setGeometry(twipsRect(120, 3660, 7995, 2775));
    Label1 = new QLabel(QStringLiteral("既に同じステップメールシナリオが配信中だと、適用されない場合があります。"), frScenario);
    Label1->setObjectName(QStringLiteral("Label1"));
    // At least its designed size, wider and taller when the font needs it.
    Label1->setGeometry(twipsRect(240, 300, 5865, 180)
                            .united(QRect(px(240), px(300), std::min(Label1->sizeHint().width(), px(7995 - 240 - 120)),
                                          Label1->sizeHint().height())));
    fgScenarioList = new FlexGrid(QStringLiteral("fgScenarioList"), frScenario);
    fgScenarioList->setGeometry(twipsRect(180, 660, 7605, 1935));

    // Never shown: these two grids are the working tables that GetStepSummaryText is handed for
    // each scenario row.
    fgStepTbl = new FlexGrid(QStringLiteral("fgStepTbl"), this);
    fgStepTmpl = new FlexGrid(QStringLiteral("fgStepTmpl"), this);
    fgStepTbl->hide();
    fgStepTmpl->hide();

    pbOk = new QPushButton(QStringLiteral("OK"), this);
    pbOk->setObjectName(QStringLiteral("pbOk"));
    pbOk->resize(px(1275), px(kButtonHeight));
    pbCancel = new QPushButton(QStringLiteral("キャンセル"), this);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->resize(px(1275), px(kButtonHeight));
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter could
    // press OK or Cancel while the user is in a list.
    pbOk->setAutoDefault(false);
    pbCancel->setAutoDefault(false);

    connect(pbOk, &QPushButton::clicked, this, &fRuleApply::pbOk_Click);
    connect(pbCancel, &QPushButton::clicked, this, &fRuleApply::pbCancel_Click);
    connect(pbApplyAll, &QPushButton::clicked, this, &fRuleApply::pbApplyAll_Click);
    connect(fgRuleList, &FlexGrid::MouseUp, this,
            [this](int button, int shift, int, int) { fgRuleList_MouseUp(button, shift); });

    HideScenarioFrame();
    InitLists();
    ReadData();
}

void fRuleApply::setWindowHeight(int twips) {
    // The height is the outer window's, whatever frame the window manager draws; OK and
    // Cancel stand at the foot of what the frame leaves inside (placed again once framed).
    setFixedWidth(px(kClientWidth));
    WindowFrame::setFixedOuterSize(this, 0, px(twips), [this] {
        // Measured from the current client height, so the same code serves both window heights:
        // the buttons start 435 + 180 = 615 twips above the bottom, 41 pixels at 15 twips per
        // pixel. Cancel ends at 6840 + 1275 = 8115, the right edge of both frames (120 + 7995).
        const int top = height() - px(kButtonHeight + kButtonMargin);
        pbOk->move(px(5400), top);
        pbCancel->move(px(6840), top);
    });
}

void fRuleApply::HideScenarioFrame() {
    setWindowHeight(kHeightWithoutScenarios);
    frScenario->hide();
}

void fRuleApply::ShowScenarioFrame() {
    setWindowHeight(kHeightWithScenarios);
    frScenario->show();
}

void fRuleApply::InitLists() {
    labMessage->setText(QStringLiteral("以下のスケジュールルールが設定されています。") + m_custName
                        + QStringLiteral(" 様に対してこのルールを適用しますか？"));
    prepare(*fgRuleList, {QStringLiteral("適用"), QStringLiteral("種別"), QStringLiteral("ルールNo"),
                          QStringLiteral("ルール条件"), QStringLiteral("ルール名")});
    fgRuleList->setColDataType(kApply, FlexGrid::DTBoolean);
    prepare(*fgScenarioList, {QStringLiteral("シナリオ名"), QStringLiteral("稼働状況"), QStringLiteral("ステップ数"),
                              QStringLiteral("シナリオID")});
    // Hidden but needed: RefreshScenario searches this column to find scenarios it has already
    // listed.
    fgScenarioList->setColHidden(kScenarioId, true);
    // Sizes the columns to their headings now, so the lists are laid out even if ReadData fails
    // before its own fit.
    fit(*fgRuleList);
    fit(*fgScenarioList);
}

// An error in RefreshRule skips the scenarios too. The window still opens with the rows listed up
// to then, and the scenario frame stays hidden because only the end of RefreshScenario shows it.
// Error 3050 goes to the log without a message box.
void fRuleApply::ReadData() {
    try {
        RefreshRule();
        RefreshScenario();
    } catch (const std::exception& e) {
        const auto* app = dynamic_cast<const AppError*>(&e);
        const ErrorInfo info = errorInfo(e);
        Logger().WarnOut(QStringLiteral("ReadData"), info.number, info.description,
                         app != nullptr ? app->source() : QString());
        if (info.number != 3050)
            showError(e, {.lineBreak = QStringLiteral("\r\n"), .parent = this});
    }
}

void fRuleApply::RefreshRule() {
    FlexGrid& g = *fgRuleList;
    {
        RedrawOff off(g);
        // Tests each rule again instead of reusing HasApplicableRule's walk, because this time the
        // timing words are wanted. Unlike there, an error is not swallowed but passes up to
        // ReadData, and RedrawOff turns drawing back on as it unwinds.
        for (; !m_rules.eof(); m_rules.moveNext()) {
            QString words;
            if (!applies(m_db, m_rules, m_custNo, &words))
                continue;
            const QString action = mSchedul::GetActionInfo(std::int16_t(number(m_rules, u"アクションNo")), -1);
            // The row count before growing is the index of the new row. With only the heading
            // present Rows() is 1, so the first rule lands in row 1.
            const int row = g.Rows();
            g.setRows(row + 1);
            g.setCellChecked(row, kApply, FlexGrid::Checked);
            g.setTextMatrix(row, kKind, kindWord(number(m_rules, u"種別")));
            g.setTextMatrix(row, kRuleNo, QString::number(number(m_rules, u"ルールNo")));
            g.setTextMatrix(row, kCondition, words + QStringLiteral(" に ") + action);
            g.setTextMatrix(row, kRuleName, m_rules[u"ルール名"].text());
        }
        m_rules.moveFirst();
        fit(g);
    }
}

void fRuleApply::RefreshScenario() {
    FlexGrid& g = *fgScenarioList;
    {
        // Both ends are reported at once only by an empty recordset, which has no first row to
        // move to.
        if (!m_rules.eof() || !m_rules.bof())
            m_rules.moveFirst();
        RedrawOff off(g);
        // The inner joins leave out a linked scenario that has no row in Q_配信ステップ数. The two
        // placeholders take the store number for 分割番号 and then the rule number, in the order of
        // the value list below.
        const QString sql = QStringLiteral(
            "SELECT  ルールシナリオ.ルールシナリオID,ルールシナリオ.ルールNo,ルールシナリオ.開始時期,"
            " Q_シナリオ.*,Q_配信ステップ数.カウント"
            " FROM (ルールシナリオ"
            " INNER JOIN Q_シナリオ ON ルールシナリオ.シナリオID=Q_シナリオ.シナリオID)"
            " INNER JOIN Q_配信ステップ数 ON ルールシナリオ.シナリオID=Q_配信ステップ数.シナリオID"
            " WHERE Q_シナリオ.シナリオ削除フラグ = False"
            " AND Q_シナリオ.分割番号=? AND ルールシナリオ.ルールNo=? ORDER BY シナリオ表示順");
        // Walks every offered rule without calling applies(), so a scenario linked to a rule that
        // does not suit this customer is listed as well, and ticking or unticking rules does not
        // change this list.
        for (; !m_rules.eof(); m_rules.moveNext()) {
            ldb::Recordset rs = m_db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0,
                                                   {mStepmailHelper::StoreNumber(), number(m_rules, u"ルールNo")});
            for (; !rs.eof(); rs.moveNext()) {
                const auto id = std::int32_t(rs[u"シナリオID"].toLong(0));
                // A scenario linked to several rules is listed once. If rules 3 and 5 both link
                // scenario 12, the pass for rule 5 finds "12" in the hidden column and moves on.
                // The search starts at row 1 to leave out the heading.
                if (g.FindRow(QString::number(id), 1, kScenarioId) >= 1)
                    continue;
                const int row = g.Rows();
                g.setRows(row + 1);
                g.setTextMatrix(row, kScenarioName, rs[u"シナリオ名"].text());
                const bool running = rs[u"シナリオ配信フラグ"].toBool();
                g.setTextMatrix(row, kState, running ? QStringLiteral("稼働中") : QStringLiteral("非稼働"));
                g.setCellPicture(row, kState, ImageList1.picture(running ? QStringLiteral("GREEN") : QStringLiteral("RED")),
                                 kLeftCentre);
                g.setTextMatrix(row, kSteps, mStepmailHelper::GetStepSummaryText(m_db, id, std::int32_t(rs[u"カウント"].toLong(0)),
                                                                                 *fgStepTbl, *fgStepTmpl));
                g.setTextMatrix(row, kScenarioId, QString::number(id));
            }
            rs.close();
        }
        fit(g);
    }
    // The heading is row 0, so more than one row means that at least one scenario was listed;
    // otherwise the window keeps its low height.
    if (g.Rows() > 1)
        ShowScenarioFrame();
}

void fRuleApply::fgRuleList_MouseUp(int button, int shift) {
    mStepmailHelper::ToggleClickedCheck(*fgRuleList, kApply, button, shift);
}

void fRuleApply::pbApplyAll_Click() {
    for (int r = 1; r < fgRuleList->Rows(); ++r)
        fgRuleList->setCellChecked(r, kApply, FlexGrid::Checked);
}

void fRuleApply::pbOk_Click() {
    FlexGrid& g = *fgRuleList;
    // With no rule listed OK does nothing and the window stays open; it can still be cancelled.
    if (g.Rows() <= 1)
        return;
    m_chosen = mStepmailHelper::CheckedNumbers(g, kApply, kRuleNo);
    // ShowDlg reads this flag and not the return value of exec(), so a test hook that calls
    // pbOk_Click gets the same outcome as a user in the modal loop.
    m_result = true;
    accept();
}

void fRuleApply::pbCancel_Click() {
    m_result = false;
    m_chosen.clear();
    reject();
}
