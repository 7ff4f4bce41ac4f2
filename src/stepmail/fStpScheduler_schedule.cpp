// fStpScheduler: the schedule list of one month, one row per delivery registration.

#include "stepmail/fStpScheduler.h"

#include <algorithm>
#include <iterator>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "stepmail/shared/mStepmailHelper.h"
#include "stepmail/shared/mStepmailHelper_private.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kLeftCentre = 1;     // flexAlignLeftCenter
// Colours here are in blue-green-red order, so this is blue although it would read as red in RGB.
constexpr int kBlue = 0xFF0000;    // COLORREF &HFF0000
constexpr int kYellow = 0x00FFFF;  // COLORREF &H00FFFF
constexpr int kWhite = 0xFFFFFF;
constexpr int kGroupBack = 2;      // the group rows' back colour value (practically black)
constexpr int kRowHeight = 570;    // two text lines, in twips
const QString kCrLf = QStringLiteral("\r\n");
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss");

void loadPictures(ImageList& list) { mStepmailHelper::LoadStatusPictures(list); }

// A field converted to a number: its text (empty for Null) read as a decimal number.
QString numberText(const ldb::Field& f) { return VbFormat::Str(VbConvert::Val(f.text())); }
double numberOf(const ldb::Field& f) { return VbConvert::Val(f.text()); }
// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
int intOf(const ldb::Field& f) { return int(VbConvert::roundHalfEven(numberOf(f))); }
// Keeps Null apart from False by giving an empty text.
QString boolText(const ldb::Field& f) {
    return f.isNull() ? QString() : QString::fromLatin1(f.toBool() ? "True" : "False");
}
// Null and an unreadable date both count as not set, and the row then shows its substitute or an
// empty cell.
bool isSet(const ldb::Field& f) { return !f.isNull() && f.value().toDateTime().isValid(); }
QDateTime dateOf(const ldb::Field& f) { return f.value().toDateTime(); }
QString shortDate(const QDateTime& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
// The grid's default text of a date-time: the date, and the time when it is not midnight.
QString defaultDateText(const QDateTime& d) {
    // 2024/05/01 at midnight gives "2024/05/01"; at five past nine it gives "2024/05/01 9:05:00",
    // the hour without a leading zero.
    if (d.time() == QTime(0, 0))
        return shortDate(d);
    return shortDate(d) + u' ' + d.toString(QStringLiteral("H:mm:ss"));
}

} // namespace

void fStpScheduler::buildScheduleList(QWidget* pane) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fgSceduleList = new FlexGrid(QStringLiteral("fgSceduleList"), pane);
    // Leaves just the header row; the rebuild adds the others one by one.
    m_fgSceduleList->setRows(1);
    layout->addWidget(m_fgSceduleList, 1);
    // Needed together with the connection below: the grid then lets DrawScheduleCell paint the
    // cell backgrounds.
    m_fgSceduleList->setOwnerDrawBack(true);
    connect(m_fgSceduleList, &FlexGrid::DrawCellBack, this, &fStpScheduler::DrawScheduleCell);
    m_fgSceduleList->setAllowUserResizing(FlexGrid::ResizeColumns);  // the window follows the user's widths
    connect(m_fgSceduleList, &FlexGrid::BeforeUserResize, this, &fStpScheduler::fgSceduleList_BeforeUserResize);
    connectScheduleListEvents();
    // The pictures are shared by the list's status and alert cells and by the panel's resume/stop
    // button, so they are loaded while the window is being built.
    loadPictures(m_imageList1);
}

namespace {

// The registrations of the data set with their scenario, period and counts.
const QString kRegistrationQuery = QStringLiteral(
    "SELECT 配信顧客リスト.顧客リストID,配信顧客リスト.顧客番号,配信顧客リスト.シナリオID,配信顧客リスト.開始日時,"
    "配信顧客リスト.分割番号,配信顧客リスト.配信フラグ AS 顧客配信フラグ,配信顧客リスト.削除フラグ AS 顧客削除フラグ,"
    "Q_シナリオ.シナリオ名,Q_シナリオ.配信対象,Q_シナリオ.シナリオ表示順,Q_シナリオ.区分ID,Q_シナリオ.シナリオ配信フラグ,"
    "Q_シナリオ.シナリオ削除フラグ,Q_シナリオ.区分名,Q_シナリオ.区分表示順,Q_配信期間.配信開始日時,"
    "Q_配信期間.配信終了日時,Q_配信ステップ数.カウント AS ステップ数,Q_配信予定数.カウント AS 未配信数,"
    "Q_配信履歴数.カウント AS 配信済数 FROM ((((配信顧客リスト INNER JOIN Q_シナリオ ON "
    "配信顧客リスト.シナリオID=Q_シナリオ.シナリオID) INNER JOIN Q_配信ステップ数 ON "
    "配信顧客リスト.シナリオID=Q_配信ステップ数.シナリオID) INNER JOIN Q_配信期間 ON "
    "配信顧客リスト.顧客リストID=Q_配信期間.顧客リストID) LEFT JOIN Q_配信予定数 ON "
    "配信顧客リスト.顧客リストID=Q_配信予定数.顧客リストID) LEFT JOIN Q_配信履歴数 ON "
    "配信顧客リスト.顧客リストID=Q_配信履歴数.顧客リストID");

// The planned sends of registrations not removed and the sends made, in from..to.
QString dayQuery(const QString& from, const QString& to) {
    // The same column list serves both halves, with the source's name put in for %1. The halves
    // must keep equal columns in equal order for the UNION.
    const QString part = QStringLiteral(
        "SELECT %1.顧客リストID,%1.顧客番号,%1.シナリオID,%1.開始日時,%1.分割番号,%1.顧客配信フラグ,"
        "%1.顧客削除フラグ,%1.リストID,%1.シリアルNo,%1.ステップNo,%1.送信日時,%1.送信済フラグ FROM %1 WHERE ");
    // All three markers are filled in one arg call, so that text already inserted is not searched
    // for markers again.
    const QString range = QStringLiteral("%1.送信日時>=#%2# AND %1.送信日時<=#%3#");
    const QString planned = QStringLiteral("Q_配信顧客予定");
    const QString sent = QStringLiteral("Q_配信顧客履歴");
    // Only the planned half leaves out removed registrations. What was already sent to one still
    // comes through, which is why its row can stay in the list.
    return part.arg(planned) + QStringLiteral("Q_配信顧客予定.顧客削除フラグ=False AND ") + range.arg(planned, from, to)
           + QStringLiteral(" UNION ") + part.arg(sent) + range.arg(sent, from, to);
}

// One registration as read, its cell texts made.
struct Registration {
    // Cell texts are made once on reading; the flags and numbers below repeat some of them as
    // values for the decisions and the progress sum.
    QString listId, store, scenarioId, scenarioName, scenarioOrder, categoryId, category, categoryOrder, custFlag;
    QString removedText, scenarioFlagText, scenarioRemovedText, steps, planned, sentCount;
    bool removed = false, scenarioFlag = false, scenarioRemoved = false;
    // target is a set of bits: 1 for mail to a PC, 2 for mail to a mobile.
    int custFlagValue = 0, target = 0;
    double sentNumber = 0, stepNumber = 0;
    QDateTime start, periodStart, periodEnd;  // invalid when not set
};

// One step planned or sent in the month.
struct DayStep {
    // The day of the month alone is enough, since the query is limited to one month.
    int day = 0;
    QString text;  // CR LF "(n)"
    bool sent = false;
    QString stamp; // 送信日時 "yyyy/mm/dd hh:mm:ss"
    // List ID, serial number, step number, sent flag and send time, joined by "|". Code that
    // splits it depends on this order.
    QString data;  // the day cell's data
};

Registration readRegistration(const ldb::Recordset& rs) {
    Registration r;
    // Made from an integer, because MakeSchedule converts this text back to find the
    // registration's steps.
    r.listId = QString::number(rs[u"顧客リストID"].toLong(0));
    r.store = numberText(rs[u"分割番号"]);
    r.scenarioId = numberText(rs[u"シナリオID"]);
    r.scenarioName = rs[u"シナリオ名"].text();
    r.scenarioOrder = numberText(rs[u"シナリオ表示順"]);
    r.categoryId = numberText(rs[u"区分ID"]);
    r.category = rs[u"区分名"].text();
    r.categoryOrder = numberText(rs[u"区分表示順"]);
    r.custFlag = numberText(rs[u"顧客配信フラグ"]);
    r.custFlagValue = intOf(rs[u"顧客配信フラグ"]);
    r.removed = rs[u"顧客削除フラグ"].toBool();
    r.removedText = boolText(rs[u"顧客削除フラグ"]);
    r.scenarioFlag = rs[u"シナリオ配信フラグ"].toBool();
    r.scenarioFlagText = boolText(rs[u"シナリオ配信フラグ"]);
    r.scenarioRemoved = rs[u"シナリオ削除フラグ"].toBool();
    r.scenarioRemovedText = boolText(rs[u"シナリオ削除フラグ"]);
    r.target = intOf(rs[u"配信対象"]);
    r.steps = numberText(rs[u"ステップ数"]);
    // This count and the sent count come from left joins, so a registration without such sends has
    // Null here, which reads as zero.
    r.planned = numberText(rs[u"未配信数"]);
    r.sentCount = numberText(rs[u"配信済数"]);
    r.stepNumber = numberOf(rs[u"ステップ数"]);
    r.sentNumber = numberOf(rs[u"配信済数"]);
    // A date that is not set leaves the member invalid, and that is what the row code tests.
    if (isSet(rs[u"開始日時"]))
        r.start = dateOf(rs[u"開始日時"]);
    if (isSet(rs[u"配信開始日時"]))
        r.periodStart = dateOf(rs[u"配信開始日時"]);
    if (isSet(rs[u"配信終了日時"]))
        r.periodEnd = dateOf(rs[u"配信終了日時"]);
    return r;
}

} // namespace

// Adds the rows of one month to a grid whose header is already built. It reads the customers,
// gathers registrations and steps in two hashes, then walks the customers in query order and
// writes one row per registration that passes the filters. finishSchedule does the sorting,
// grouping and sizing. A database error is logged and passed on to the rebuild.
void fStpScheduler::MakeSchedule(ldb::Database& db, std::int16_t firstDayCol, const QDate& monthStart,
                                 const QDate& monthEnd) {
    using mStepmailHelper::detail::keyedColumn;
    FlexGrid& g = *m_fgSceduleList;
    // Month and first day column are kept in members, so they outlast this call and match the rows
    // being written.
    m_shownMonth = monthStart;
    m_firstDayCol = firstDayCol;
    m_bandCols[0] = -2;  // the bands look their columns up again
    // Declared outside the try block so that the handler can close whichever are open.
    ldb::Recordset custs;
    ldb::Recordset regs;
    ldb::Recordset days;
    try {
        const QString selectNumber = StoreTables::SelectNumber();
        const std::int32_t storeNo = mStepmailHelper::StoreNumber();
        // Both ends of the month are included, from the first second of the first day to the last
        // second of the last.
        const QString from = monthStart.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 00:00:00");
        const QString to = monthEnd.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 23:59:59");
        const bool grouped = !m_rbnGroup[0]->isChecked();

        // Columns are found by key once, when first written.
        enum class K {
            status, kind, custNo, custCode, name, rank, staff, sex, age, birthday, store, numberName, target, pc,
            mobile, scenarioId, scenarioName, scenarioOrder, categoryId, category, categoryOrder, custFlag, removed,
            scenarioFlag, scenarioRemoved, start, periodStart, periodEnd, period, steps, planned, sentCount, progress,
            listId, sentTime, keyCount
        };
        // The order must match the enum exactly, since the enum value is the index. Insert a new
        // column at the same place in both.
        static const char* const keys[int(K::keyCount)] = {
            "状況", "顧客種別", "顧客番号", "顧客コード", "氏名", "ランク", "担当者", "性別", "年齢", "生年月日",
            "分割番号", "番号 : 顧客名", "配信対象", "PC送信可", "携帯送信可", "シナリオID", "シナリオ名",
            "シナリオ表示順", "区分ID", "区分名", "区分表示順", "顧客配信フラグ", "顧客削除フラグ", "シナリオ配信フラグ",
            "シナリオ削除フラグ", "開始日時", "配信開始日時", "配信終了日時", "配信期間", "ステップ数", "未配信数",
            "配信済数", "進捗", "顧客リストID", "送信済日時"};
        int colOf[int(K::keyCount)];
        // Minus one means not looked up yet. The cache lives for one build only, as another
        // grouping moves the first three columns.
        std::fill(std::begin(colOf), std::end(colOf), -1);
        const auto col = [&](K k) {
            int& c = colOf[int(k)];
            if (c < 0)
                c = keyedColumn(g, QString::fromUtf8(keys[int(k)]));
            return c;
        };
        const QPixmap alertPicture = m_imageList1.picture(QStringLiteral("SENDALERT"));

        QString customerSql = m_customerQuery;
        // The marker is replaced in a copy, so m_customerQuery stays a template.
        customerSql.replace(QStringLiteral("%num%"), selectNumber);
        custs = db.openRecordset(customerSql, ldb::RecordsetKind::Snapshot);

        // The registrations of the data set by customer, each customer's in display
        // order of their scenarios, and the steps of the month by registration: two
        // queries for the whole list.
        QHash<qint64, QList<Registration>> byCustomer;
        // The inner joins leave out registrations that have no scenario, no step count or no
        // period.
        regs = db.openRecordset(kRegistrationQuery + QStringLiteral(" WHERE 配信顧客リスト.分割番号=")
                                    + QString::number(storeNo)
                                    + QStringLiteral(" ORDER BY 配信顧客リスト.顧客番号,Q_シナリオ.シナリオ表示順"),
                                ldb::RecordsetKind::Snapshot);
        for (; !regs.eof(); regs.moveNext())
            byCustomer[regs[u"顧客番号"].toLong(0)].append(readRegistration(regs));
        regs.close();
        QHash<qint64, QList<DayStep>> byRegistration;
        days = db.openRecordset(dayQuery(from, to), ldb::RecordsetKind::Snapshot);
        for (; !days.eof(); days.moveNext()) {
            DayStep d;
            const QDateTime when = dateOf(days[u"送信日時"]);
            d.day = when.date().day();
            const QString step = numberText(days[u"ステップNo"]);
            // The leading line break puts the step number on the second line of the cell: step 3
            // becomes an empty line and "(3)".
            d.text = kCrLf + u'(' + step + u')';
            d.sent = days[u"送信済フラグ"].toBool();
            d.stamp = when.toString(kStamp);
            d.data = QStringList{numberText(days[u"リストID"]), numberText(days[u"シリアルNo"]), step,
                                 boolText(days[u"送信済フラグ"]), d.stamp}
                         .join(u'|');
            byRegistration[days[u"顧客リストID"].toLong(0)].append(d);
        }
        days.close();

        for (; !custs.eof(); custs.moveNext()) {
            const auto found = byCustomer.constFind(custs[u"顧客番号"].toLong(0));
            // A customer without registrations gets no row but still counts in the total shown
            // above the list.
            if (found == byCustomer.cend())
                continue;
            // The customer's cells, the same on each of its rows.
            const int kind = intOf(custs[u"顧客種別"]);
            const QString kindName = mStepmailHelper::GetCustKindName(kind);
            const QString kindValue = numberText(custs[u"顧客種別"]);
            const QString custNo = numberText(custs[u"顧客番号"]);
            const QString custCode = custs[u"顧客コード"].text();
            const QString name = custs[u"氏名"].text();
            const QString rank = custs[u"ランク"].text();
            const QString staff = custs[u"担当者"].text();
            const QString sex = custs[u"性別"].text();
            const QString age = custs[u"年齢"].text();
            const QString birthday = custs[u"生年月日"].text();
            // The configuration decides whether the code or the number stands before the name;
            // finishSchedule makes the same choice for its sort column.
            const QString numberName = (ConfigSetting.CCodeMode != 0 ? custCode : custNo) + QStringLiteral(" : ") + name;
            const int pc = intOf(custs[u"PCメール送信可"]);
            const int mobile = intOf(custs[u"携帯メール送信可"]);

            for (const Registration& reg : *found) {
                // A removed registration stays visible only when something was sent to it.
                if (reg.removed && !(reg.sentNumber > 0))
                    continue;
                QString status;
                QString colour;
                std::int16_t index = 0;
                mStepmailHelper::GetDeliveryStatus(reg.scenarioFlag, reg.custFlagValue, reg.removed, status, colour,
                                                   index);
                // The index picks the status button that governs this row. The range test comes
                // first, so a value outside 0 to 4 drops the row instead of reading past the
                // buttons.
                if (index < 0 || index > 4 || !m_rbnStatus[index]->isChecked())
                    continue;

                // The row is added only after both filters, so no empty rows are left behind. The
                // first one is row 1, below the header.
                const int row = g.Rows();
                g.setRows(row + 1);
                g.setTextMatrix(row, col(K::status), status);
                g.setCellPicture(row, col(K::status), m_imageList1.picture(colour), kLeftCentre);
                g.setTextMatrix(row, col(K::kind), kindName);
                // The cell shows the name of the kind and keeps its number as data.
                g.setCellData(row, col(K::kind), kindValue);
                g.setTextMatrix(row, col(K::custNo), custNo);
                g.setTextMatrix(row, col(K::custCode), custCode);
                g.setTextMatrix(row, col(K::name), name);
                g.setTextMatrix(row, col(K::rank), rank);
                g.setTextMatrix(row, col(K::staff), staff);
                g.setTextMatrix(row, col(K::sex), sex);
                g.setTextMatrix(row, col(K::age), age);
                g.setTextMatrix(row, col(K::birthday), birthday);
                g.setTextMatrix(row, col(K::store), reg.store);
                g.setTextMatrix(row, col(K::numberName), numberName);
                g.setTextMatrix(row, col(K::target), QString::number(reg.target));
                g.setTextMatrix(row, col(K::pc), QString::number(pc));
                g.setTextMatrix(row, col(K::mobile), QString::number(mobile));

                // Send alerts: a kind of mail the scenario sends that the customer cannot get.
                bool alert = false;
                // With PC 1, mobile 0 and target 3, the second bit is set and the mobile cell is
                // marked; with target 1 the same customer gets no alert.
                if (pc != 0 || mobile != 0) {
                    if (pc == 0 && (reg.target & 1) == 1) {
                        g.setCellPicture(row, col(K::pc), alertPicture, kLeftCentre);
                        alert = true;
                    }
                    if (mobile == 0 && (reg.target & 2) == 2) {
                        g.setCellPicture(row, col(K::mobile), alertPicture, kLeftCentre);
                        alert = true;
                    }
                } else {
                    // A customer who can receive neither kind is marked whatever the scenario
                    // sends, and only in the name column, not in the PC and mobile cells.
                    alert = true;
                }
                // When the list is grouped, column 1 is hidden at the end, so the mark goes to
                // column 2 to stay visible.
                if (alert)
                    g.setCellPicture(row, grouped ? 2 : 1, alertPicture, kLeftCentre);

                g.setTextMatrix(row, col(K::scenarioId), reg.scenarioId);
                g.setTextMatrix(row, col(K::scenarioName), reg.scenarioName);
                g.setTextMatrix(row, col(K::scenarioOrder), reg.scenarioOrder);
                g.setTextMatrix(row, col(K::categoryId), reg.categoryId);
                g.setTextMatrix(row, col(K::category), reg.category.isEmpty() ? QStringLiteral("(区分無し)") : reg.category);
                g.setTextMatrix(row, col(K::categoryOrder), reg.categoryOrder);
                g.setTextMatrix(row, col(K::custFlag), reg.custFlag);
                g.setTextMatrix(row, col(K::removed), reg.removedText);
                g.setTextMatrix(row, col(K::scenarioFlag), reg.scenarioFlagText);
                g.setTextMatrix(row, col(K::scenarioRemoved), reg.scenarioRemovedText);
                if (reg.start.isValid()) {
                    g.setTextMatrix(row, col(K::start), shortDate(reg.start));
                    // The cell shows only the date; the full time is kept as its data.
                    g.setCellData(row, col(K::start), reg.start.toString(kStamp));
                } else {
                    g.setTextMatrix(row, col(K::start), QStringLiteral("(未設定)"));
                }
                QString period;
                if (reg.periodStart.isValid()) {
                    g.setTextMatrix(row, col(K::periodStart), defaultDateText(reg.periodStart));
                    g.setCellData(row, col(K::periodStart), reg.periodStart.toString(kStamp));
                    period = shortDate(reg.periodStart);
                }
                if (reg.periodEnd.isValid()) {
                    g.setTextMatrix(row, col(K::periodEnd), defaultDateText(reg.periodEnd));
                    g.setCellData(row, col(K::periodEnd), reg.periodEnd.toString(kStamp));
                    // The line break is added even without a start date, so an end date alone
                    // still stands on the second line.
                    period += kCrLf + shortDate(reg.periodEnd);
                }
                g.setTextMatrix(row, col(K::period), period);

                const int steps = int(VbConvert::roundHalfEven(reg.stepNumber));
                // The test for zero steps also guards the division below.
                if (!reg.scenarioRemoved && !reg.removed && steps != 0) {
                    g.setTextMatrix(row, col(K::steps), reg.steps);
                    g.setTextMatrix(row, col(K::planned), reg.planned);
                    g.setTextMatrix(row, col(K::sentCount), reg.sentCount);
                    const int sent = int(VbConvert::roundHalfEven(reg.sentNumber));
                    // One of 8 steps sent is 12.5 percent and shows as 12, while 3 of 8 is 37.5
                    // and shows as 38, because halves go to the even number.
                    const int percent = int(VbConvert::roundHalfEven(double(sent) / steps * 100.0));
                    g.setTextMatrix(row, col(K::progress),
                                    QStringLiteral("%1/%2").arg(sent).arg(steps) + kCrLf
                                        + QStringLiteral("(%1%)").arg(percent));
                } else {
                    // A removed registration or scenario, or a scenario without steps,
                    // shows no counts.
                    g.setTextMatrix(row, col(K::progress), QStringLiteral("---"));
                }
                g.setTextMatrix(row, col(K::listId), reg.listId);

                // Day cells: a later step of the same day overwrites an earlier one;
                // the blue of a sent step stays.
                const auto dayList = byRegistration.constFind(reg.listId.toLongLong());
                if (dayList != byRegistration.cend())
                    for (const DayStep& d : *dayList) {
                        // The first of the month falls on firstDayCol itself; with 37 there, the
                        // 5th is column 41.
                        const int dayCol = firstDayCol - 1 + d.day;
                        g.setTextMatrix(row, dayCol, d.text);
                        if (d.sent) {
                            g.setCellForeColor(row, dayCol, kBlue);
                            // Each sent step replaces the stamp, so the one read last remains.
                            g.setCellData(row, col(K::sentTime), d.stamp);
                        }
                        g.setCellData(row, dayCol, d.data);
                    }
                // Called once the row is complete, but before sorting, so the row number holds
                // only for the time of the call.
                if (m_rowHook)
                    m_rowHook(row);
            }
        }
        // Hands over the customer recordset still open, because its record count is needed there.
        finishSchedule(custs, firstDayCol, monthStart, monthEnd);
    } catch (const AppError& e) {
        days.close();
        regs.close();
        custs.close();
        Logger().WarnOut(QStringLiteral("MakeSchedule"), e.number(), e.description(), e.source());
        // Without this the rebuild would go on to place its selection in a half-filled list.
        throw;
    }
}

// Runs after the last row is written. The steps depend on their order: paint today's column, sort,
// insert the group rows, size the columns, and only then hide column 1. It also closes the
// customer recordset.
void fStpScheduler::finishSchedule(ldb::Recordset& custs, std::int16_t firstDayCol, const QDate& monthStart,
                                   const QDate& monthEnd) {
    FlexGrid& g = *m_fgSceduleList;
    // Every target customer counts, listed or not.
    m_pnSearchCount->setText(QString::number(custs.recordCount()) + QStringLiteral("人"));
    custs.close();
    // Row -1 addresses all rows at once, so the rows have to exist by now.
    g.setRowHeight(-1, kRowHeight);

    // Today's column, when the month shown is the current one.
    const QString now = Clock::now().toString(kStamp);
    // Compared as text, which works because the stamps are zero-padded. The digits in the patterns
    // are not format letters and come out unchanged.
    if (now >= monthStart.toString(QStringLiteral("yyyy/MM/dd 00:00:00"))
        && now <= monthEnd.toString(QStringLiteral("yyyy/MM/dd 23:59:59"))) {
        const int todayCol = firstDayCol + Clock::now().date().day() - 1;
        // Starts at the header row. The group rows are inserted later, so this loop does not paint
        // them.
        for (int r = 0; r < g.Rows(); ++r)
            g.setCellBackColor(r, todayCol, kYellow);
    }

    const bool ungrouped = m_rbnGroup[0]->isChecked();
    // With no data rows there is nothing to sort or select, but the columns are still sized and
    // the grouping column hidden, as for a filled list.
    if (g.Rows() <= 1) {
        g.AutoSize(1, g.Cols() - 1);
        if (!ungrouped)
            g.setColWidth(1, 0);
        return;
    }
    const int order = m_rbnSort[0]->isChecked() ? FlexGrid::SortAscending : FlexGrid::SortDescending;
    if (ungrouped) {
        // Without grouping, column 1 holds the customer's number and name, and the list is ordered
        // by that text.
        g.Sort(1, order);
        g.Select(1, 1);
        g.AutoSize(1, g.Cols() - 1);
        return;
    }
    // Start date is the choice left when neither customer nor scenario grouping is on.
    QString key = QStringLiteral("開始日時");
    if (m_rbnGroup[1]->isChecked())
        key = ConfigSetting.CCodeMode != 0 ? QStringLiteral("顧客コード") : QStringLiteral("顧客番号");
    else if (m_rbnGroup[2]->isChecked())
        key = QStringLiteral("シナリオ表示順");
    // Sorting has to come before Subtotal, which only joins neighbouring rows. Scenarios are
    // sorted by their display order, though the group header shows the text of column 1.
    g.Sort(mStepmailHelper::detail::keyedColumn(g, key), order);
    // A header row above each run of equal texts in column 1, bold white on black.
    g.Subtotal(FlexGrid::STNone, 1, kGroupBack, kWhite, true);
    g.Select(1, 1);
    // Covers column 1 as well, so the width of zero has to be set after it or the column would
    // show again.
    g.AutoSize(1, g.Cols() - 1);
    // Column 1 holds the grouping value.
    g.setColWidth(1, 0);
}

QString fStpScheduler::SearchCountText() const { return m_pnSearchCount->text(); }

void fStpScheduler::fgSceduleList_BeforeUserResize(int /*row*/, int col, bool& cancel) {
    // The row-header column keeps its width.
    if (col == 0)
        cancel = true;
}
