// The matching run of the matching window, the sent-list load and refresh, and the
// rows marked for sending. Rows already listed are found through a hash set of
// property numbers; a list is filled with one block write per wish, and window events
// run at most every 50 ms while records are read.
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>
#include <vector>

#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_text.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/mMatchingHelper.h"
#include "matching/wish/mMatchingHelper_query.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "core/shellkt/mShellKt_events.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

// Only a value above 0 is shown.
QString areaText(double v) { return v <= 0 ? QString() : VbFormat::Str(v) + QStringLiteral("㎡"); }
QString rentText(double v) {
    if (v <= 0)
        return {};
    return VbFormat::Format(v, v == std::trunc(v) ? u"#,##0" : u"#,##0.####") + QStringLiteral("円");
}

} // namespace

// A key the grid has no column for gives an empty text instead of an access at index -1, so a
// caller cannot tell a missing column from an empty cell.
QString fCustMatch::cell(FlexGrid* grid, int row, const QString& key) const {
    const int c = grid->ColIndex(key);
    return c < 0 ? QString() : grid->TextMatrix(row, c);
}

// Takes both lists, because a property that is matched or already sent must not be appended again.
// Row 0 is the header, and a cell that does not hold a number is passed over rather than counted
// as property 0.
QSet<qint64> fCustMatch::listedNumbers() const {
    QSet<qint64> listed;
    for (FlexGrid* g : {m_vsMatch, m_vsSend}) {
        const int c = g->ColIndex(QStringLiteral("No"));
        listed.reserve(listed.size() + g->Rows());
        for (int r = 1; r < g->Rows(); ++r) {
            bool ok = false;
            const qint64 n = g->TextMatrix(r, c).toLongLong(&ok);
            if (ok)
                listed.insert(n);
        }
    }
    return listed;
}

// The month is compared with today as text, which follows the calendar because year, month and day
// stand in that order with fixed widths. A year and month without a day is a prefix of today's
// text within that month and therefore smaller, so the current month already counts as reached. An
// empty month also counts as reached; a later month gives an empty text.
QString fCustMatch::HandOverText(const QString& kind, const QString& month, const QDate& today) {
    const QString k = kind.trimmed();
    if (k.isEmpty() || !(VbFormat::Format(today, u"yyyy/mm/dd") > month.trimmed()))
        return {};
    return k == QStringLiteral("期日指定") ? QStringLiteral("即時") : k;
}

// Works in two modes. With updateRow 0 or below, every record not yet in listed becomes a new row,
// and listed grows along with it. With updateRow above 0, only the first record is read and it
// overwrites that row; the duplicate test is off there, since the row's own number may well be in
// the set.
void fCustMatch::appendRecords(ldb::Recordset rs, const QString& wish, QSet<qint64>& listed, int updateRow) {
    if (!rs.isSet() || rs.eof())
        return;
    // grid column -> record field (or -1), resolved once
    const QHash<QString, QString> source = {
        {QStringLiteral("物件コード"), QStringLiteral("物件コード")}, {QStringLiteral("住所"), QStringLiteral("住所1")},
        {QStringLiteral("特色"), QStringLiteral("特色")},         {QStringLiteral("業者名"), QStringLiteral("元付業者名")},
        {QStringLiteral("業者Tel"), QStringLiteral("元付業者Tel")}, {QStringLiteral("オーナー名"), QStringLiteral("オーナー名")},
        {QStringLiteral("オーナーTel"), QStringLiteral("オーナーTel")}, {QStringLiteral("確認日"), QStringLiteral("確認日")},
        {QStringLiteral("登録日"), QStringLiteral("登録日")},     {QStringLiteral("和暦築年月"), QStringLiteral("和暦築年月")},
        {QStringLiteral("西暦築年月"), QStringLiteral("西暦築年月")}, {QStringLiteral("小学校区"), QStringLiteral("小学校区")},
        {QStringLiteral("中学校区"), QStringLiteral("中学校区")}, {QStringLiteral("引渡年月"), QStringLiteral("引渡年月")},
        {QStringLiteral("画像有無コード"), QStringLiteral("画像有無コード")},
        {QStringLiteral("画像公開方式"), QStringLiteral("画像公開方式")},
        {QStringLiteral("公開オプション"), QStringLiteral("公開オプション")}, {QStringLiteral("分類"), QStringLiteral("物件分類")}};
    const int cols = m_vsMatch->Cols();
    // Indexed by grid column. Entries left at -1 have no source field and produce an empty text,
    // unless one of the computed columns in the record loop takes them.
    std::vector<int> field(std::size_t(cols), -1);
    for (int c = 1; c < cols; ++c) {
        const auto it = source.find(m_vsMatch->ColKey(c));
        if (it != source.end())
            field[std::size_t(c)] = rs.fieldIndex(*it);
    }
    // The evaluation column gets its field only while the setting is 1; otherwise new rows show it
    // empty and an update leaves it alone.
    if (ConfigSetting.EvaluationFunction == 1)
        if (const int c = m_vsMatch->ColIndex(QStringLiteral("評価点")); c > 0)
            field[std::size_t(c)] = rs.fieldIndex(u"評価点");
    const int noField = rs.fieldIndex(u"物件番号");
    const int kindField = rs.fieldIndex(u"種別");
    const int nameField = rs.fieldIndex(u"物件名");
    const int roomField = rs.fieldIndex(u"号室");
    const int areaField = rs.fieldIndex(u"面積㎡");
    const int rentField = rs.fieldIndex(u"賃料");
    const int handKindField = rs.fieldIndex(u"引渡時期");
    const int handMonthField = rs.fieldIndex(u"引渡年月");
    const int optionField = rs.fieldIndex(u"公開オプション");
    const int hpField = rs.fieldIndex(u"HP公開");
    const int noCol = m_vsMatch->ColIndex(QStringLiteral("No"));
    const int kindCol = m_vsMatch->ColIndex(QStringLiteral("物件種別"));
    const int nameCol = m_vsMatch->ColIndex(QStringLiteral("物件名"));
    const int wishCol = m_vsMatch->ColIndex(QStringLiteral("希望"));
    const int areaCol = m_vsMatch->ColIndex(QStringLiteral("面積"));
    const int rentCol = m_vsMatch->ColIndex(QStringLiteral("賃料"));
    const int handCol = m_vsMatch->ColIndex(QStringLiteral("引渡時期"));
    const auto text = [&](int f) { return f >= 0 ? rs.field(f).text() : QString(); };
    const QDate today = Clock::today();

    // Texts and icons are gathered here first, index for index, and the grid is not touched until
    // the loop ends. Window events that run in between therefore meet no half-filled rows.
    std::vector<QStringList> rows;
    std::vector<QString> icons;
    mShellKt::EventPacer pace(false);
    for (; !rs.eof(); rs.moveNext()) {
        pace.step();
        const qint64 no = rs.field(noField).toLong();
        // Because each accepted number is inserted into listed, this also drops a property that
        // the same record set returns twice; its first record wins.
        if (updateRow <= 0 && listed.contains(no))
            continue;
        listed.insert(no);
        QString name = text(nameField).trimmed();
        // The room number is added only behind a name: "A" with room "101" gives "A 101", while a
        // room without a name is not shown.
        if (!name.isEmpty() && !text(roomField).trimmed().isEmpty())
            name += u' ' + text(roomField).trimmed();
        QStringList row;
        row.reserve(cols);
        // Placeholder for the row number, which is known only once the first free grid row is. It
        // also keeps the list index equal to the grid column, so every pass of the loop below must
        // add exactly one text.
        row << QString();
        for (int c = 1; c < cols; ++c) {
            if (c == wishCol)
                row << wish;
            else if (c == noCol)
                row << QString::number(no);
            else if (c == kindCol)
                row << QString::number(qint64(VbConvert::Val(text(kindField))));
            else if (c == nameCol)
                row << name;
            else if (c == areaCol)
                row << (areaField >= 0 ? areaText(rs.field(areaField).toDouble()) : QString());
            else if (c == rentCol)
                row << (rentField >= 0 ? rentText(rs.field(rentField).toDouble()) : QString());
            else if (c == handCol)
                row << HandOverText(text(handKindField), text(handMonthField), today);
            else if (field[std::size_t(c)] >= 0)
                row << rs.field(field[std::size_t(c)]).text();
            else
                row << QString();
        }
        // A record set without the publication field counts as not published.
        icons.push_back(PublishIconKey(int(VbConvert::Val(text(optionField))), hpField >= 0 && rs.field(hpField).toBool()));
        rows.push_back(std::move(row));
        if (updateRow > 0)
            break;
    }
    if (rows.empty())
        return;
    if (updateRow > 0) {
        // The row keeps its number, mark and order; a class above 0 drops the mark.
        if (updateRow >= m_vsMatch->Rows())
            return;
        // An empty name, an area or rent not above 0 and, without the evaluation
        // function, the evaluation leave what the cell holds.
        const int markCol = m_vsMatch->ColIndex(QStringLiteral("送信"));
        const int orderCol = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
        const int pointsCol = m_vsMatch->ColIndex(QStringLiteral("評価点"));
        for (int c = 1; c < cols; ++c) {
            if (c == markCol || c == orderCol)
                continue;
            if ((c == nameCol || c == areaCol || c == rentCol) && rows[0][c].isEmpty())
                continue;
            // The field was not resolved in this case, so the new text is empty and would erase
            // the evaluation in the cell.
            if (c == pointsCol && ConfigSetting.EvaluationFunction != 1)
                continue;
            m_vsMatch->setTextMatrix(updateRow, c, rows[0][c]);
        }
        putPublishIcon(m_vsMatch, updateRow, icons[0]);
        // The class is read back from the grid after the loop has written it, so the record's new
        // class decides. Class 0 makes ClearSendMark return at once; another class drops the mark
        // and closes the gap in the send orders.
        const int cls = int(VbConvert::Val(m_vsMatch->TextMatrix(updateRow, m_vsMatch->ColIndex(QStringLiteral("分類")))));
        ClearSendMark(m_vsMatch, updateRow, cls, 0, QStringLiteral("送信"), NextSendOrder);
        return;
    }
    // The old row count is both the index of the first new row and its number, as row 0 is the
    // header. With a header and 5 rows, 3 new records become rows 6, 7 and 8 and the grid grows to
    // 9.
    const int first = m_vsMatch->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i][0] = QString::number(first + int(i));
    // The rows must exist before the block write fills them.
    m_vsMatch->setRows(first + int(rows.size()));
    m_vsMatch->setRowTexts(first, rows);
    const int codeCol = m_vsMatch->ColIndex(QStringLiteral("物件コード"));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = first + int(i);
        m_vsMatch->setRowHeight(r, 300);
        // Both columns are coloured because RunMatching shows only one of them, depending on the
        // code mode.
        for (int c : {noCol, codeCol})
            if (c > 0)
                m_vsMatch->setCellBackColor(r, c, 0x8080FF);
        if (!icons[i].isEmpty())
            putPublishIcon(m_vsMatch, r, icons[i]);
    }
}

void fCustMatch::showMatchCount() {
    m_lbMatchCount->setText(QString::number(m_vsMatch->Rows() - 1) + QStringLiteral("件"));
}

// Rebuilds the matched list from the selected wishes, in order. A property that meets several
// wishes appears once, under the lowest wish number, since MatchWish skips what is already listed.
void fCustMatch::RunMatching() {
    // Closing waits for the end of the run (events run between records).
    m_pbClose->setEnabled(false);
    m_rbnAllSend->setChecked(false);
    m_rbnAllSend->setText(QStringLiteral("全送信"));
    m_rbnAllRept->setChecked(false);
    m_rbnAllRept->setText(QStringLiteral("全再送"));
    // Must come before the wishes run: their duplicate test reads the sent list from the grid, and
    // a stale one would let properties already sent back into the matched list.
    RefreshSendList();
    m_vsMatch->setRows(1);
    // The marked rows are gone with the old list, so the order counter starts afresh.
    NextSendOrder = 0;
    // Redrawing stays off while the wishes fill the list. Both the error branch and the normal end
    // have to turn it on again, reset the cursor and enable the close button.
    m_vsMatch->setRedraw(0);
    const bool codeMode = ConfigSetting.BCodeMode != 0;
    m_vsMatch->setColHidden(m_vsMatch->ColIndex(QStringLiteral("No")), codeMode);
    m_vsMatch->setColHidden(m_vsMatch->ColIndex(QStringLiteral("物件コード")), !codeMode);
    try {
        // The result is not looked at: a wish without conditions or with too complex a query adds
        // nothing, and the remaining wishes still run.
        for (int i = 0; i < 10; ++i)
            if (Matching[std::size_t(i)] == 1)
                MatchWish(i);
    } catch (const AppError& e) {
        m_vsMatch->setRedraw(1);
        unsetCursor();
        m_pbClose->setEnabled(true);
        showError(e, {.title = QStringLiteral("マッチング処理エラー"), .procedure = QStringLiteral("fCustMatch.RunMatching")});
        return;
    }
    mVSFlex::ReadColPositionMatch(QStringLiteral("CustMatch"), *m_vsMatch, QStringLiteral("CM"));
    m_vsMatch->setRedraw(1);
    showMatchCount();
    unsetCursor();
    m_pbClose->setEnabled(true);
}

// With propertyNo -1 the wish's properties are appended to the matched list, and true means the
// query ran, even if it found nothing. With a property number the grid stays untouched and the
// result tells whether that property meets the wish.
bool fCustMatch::MatchWish(int index, qint64 propertyNo) {
    if (!m_wishes || index < 0 || index >= int(m_wishes->size()))
        return false;
    const cCustMatch& wish = (*m_wishes)[std::size_t(index)];
    if (!mMatchingHelper::HasMatchingCondition(wish, mMatchingHelper::KindIgnored))
        return false;
    QString query;
    mMatchingHelper::BuildMatchingQuery(wish, query, false, false);
    if (query.isEmpty())
        return false;
    // The limits hold for the query as it runs, the re-test's property number included.
    if (propertyNo != -1)
        query += QStringLiteral(" AND 物件番号=") + QString::number(propertyNo);
    // A query of exactly the maximum length still passes, but one that reaches the maximum number
    // of AND terms is refused.
    if (query.size() > kMaxQueryLength || mShellKt::CountAndTerms(query) >= kMaxAndTerms) {
        MsgBox::show(QStringLiteral("検索条件が複雑すぎます！！\r\n検索条件を減らしてください"), MsgBox::vbExclamation);
        return false;
    }
    m_dbEst.setRecordSource(query);
    m_dbEst.refresh();
    ldb::Recordset rs = m_dbEst.recordset();
    if (propertyNo != -1)
        return !rs.eof();
    // Collected anew for each wish, so that it includes the rows the previous wishes have just
    // appended.
    QSet<qint64> listed = listedNumbers();
    // The list shows wishes counted from 1, so index 0 appears as "1".
    appendRecords(rs, QString::number(index + 1), listed);
    return true;
}

void fCustMatch::renumberMatchRows() {
    for (int r = 1; r < m_vsMatch->Rows(); ++r)
        m_vsMatch->setTextMatrix(r, 0, QString::number(r));
}

// The dropped rows leave the grid; the kept ones move up whole (icons, colours and
// heights with their texts).
bool fCustMatch::removeMatchRows(const std::function<bool(int)>& drop) {
    // All rows are tested before one is moved, so drop sees every row at its original index.
    std::vector<int> dropped;
    for (int r = 1; r < m_vsMatch->Rows(); ++r)
        if (drop(r))
            dropped.push_back(r);
    if (dropped.empty())
        return false;
    // Goes from the bottom up, because taking a row out shifts only the rows below it. To drop
    // rows 2 and 5, row 5 goes first and row 2 is still row 2. Each row is moved to the last place
    // and then cut off by shortening the grid. The row numbers in column 0 are left to the caller.
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it) {
        m_vsMatch->setRowPosition(*it, m_vsMatch->Rows() - 1);
        m_vsMatch->setRows(m_vsMatch->Rows() - 1);
    }
    return true;
}

// With no button checked, kind 0 is loaded. The fifth button has no kind of its own: it loads kind
// 0 with the second argument set.
void fCustMatch::LoadSendListOfRibbon() {
    int kind = 0;
    for (int i = 0; i < 5; ++i)
        if (m_rbnSelectMail[std::size_t(i)]->isChecked())
            kind = i;
    if (kind == 4)
        LoadSendList(0, true);
    else
        LoadSendList(kind, false);
}

void fCustMatch::RefreshSendList() {
    LoadSendListOfRibbon();
    // Drop the matched rows that are in the sent list now.
    QSet<qint64> sent;
    const int sc = m_vsSend->ColIndex(QStringLiteral("No"));
    for (int r = 1; r < m_vsSend->Rows(); ++r)
        sent.insert(m_vsSend->TextMatrix(r, sc).toLongLong());
    const int mc = m_vsMatch->ColIndex(QStringLiteral("No"));
    const bool removed = removeMatchRows([&](int r) {
        // A sent cell without a number enters the set as 0. Requiring a readable number here keeps
        // a matched row with an empty cell from being taken for it and dropped.
        bool ok = false;
        const qint64 n = m_vsMatch->TextMatrix(r, mc).toLongLong(&ok);
        return ok && sent.contains(n);
    });
    if (removed) {
        renumberMatchRows();
        const int oc = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
        for (int r = 1; r < m_vsMatch->Rows(); ++r)
            m_vsMatch->setTextMatrix(r, oc, QString());
        // the marks and NextSendOrder stay: a send run that needs it resets the counter
        showMatchCount();
    }
}

// Returns 1 when the numbers come from the matched list, 2 when they come from the sent list and 0
// when nothing is marked, in which case numbers is left unchanged. The matched list goes first:
// while it has a marked row, marks in the sent list are not reported.
int fCustMatch::GetSendRowNumbers(QString& numbers) const {
    const auto collect = [&](FlexGrid* g, const QString& mark) {
        QStringList found;
        const int mc = g->ColIndex(QStringLiteral("送信"));
        const int nc = g->ColIndex(QStringLiteral("No"));
        // every marked row counts, a row a filter hides included: the filter keeps the
        // marks, and the image collection takes the same rows
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, mc) == mark)
                found << g->TextMatrix(r, nc);
        return found;
    };
    QStringList rows = collect(m_vsMatch, QStringLiteral("送信"));
    if (!rows.isEmpty()) {
        numbers = rows.join(u',');
        return 1;
    }
    rows = collect(m_vsSend, QStringLiteral("再送"));
    if (!rows.isEmpty()) {
        numbers = rows.join(u',');
        return 2;
    }
    return 0;
}

namespace {

// The n of "<n>番目", or 0 when the text is no order.
int orderNumber(QString text) {
    if (!text.endsWith(QStringLiteral("番目")))
        return 0;
    // Cuts the two characters of the suffix, so "3番目" gives 3. The suffix alone leaves an empty
    // text, which fails the conversion and gives 0.
    text.chop(2);
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok && n > 0 ? n : 0;
}

QString orderText(int n) { return QString::number(n) + QStringLiteral("番目"); }

} // namespace

// Closes gaps in the send orders. NextSendOrder is one above the highest order in use: with orders
// 1, 3 and 4 and a counter of 5, order 2 is missing, so 3 becomes 2, 4 becomes 3 and the counter
// ends at 4.
void fCustMatch::RenumberSendOrder() {
    if (NextSendOrder <= 0)
        return;
    const int oc = m_vsMatch->ColIndex(QStringLiteral("送信順番"));
    if (oc < 0)
        return;
    QHash<int, int> rowOfOrder;
    // Only a cell that reads exactly as orderText would write it is taken, which leaves out empty
    // cells. Going upwards lets the topmost row win when two rows carry the same order, because a
    // later insert replaces the earlier one.
    for (int r = m_vsMatch->Rows() - 1; r >= 1; --r)
        if (m_vsMatch->TextMatrix(r, oc) == orderText(orderNumber(m_vsMatch->TextMatrix(r, oc))))
            rowOfOrder.insert(orderNumber(m_vsMatch->TextMatrix(r, oc)), r);
    int gaps = 0;
    // The row of each order was looked up before the first rewrite, so a row that has just
    // received a lower order is not picked up a second time.
    for (int i = 1; i < NextSendOrder; ++i) {
        const auto it = rowOfOrder.constFind(i);
        if (it == rowOfOrder.constEnd())
            ++gaps;
        else
            m_vsMatch->setTextMatrix(*it, oc, orderText(i - gaps));
    }
    NextSendOrder -= gaps;
}

// Serves either list, given its own mark text and order counter. A row whose class equals
// requiredClass keeps its mark; otherwise the picture, mark and order are cleared, and the orders
// behind it move up.
void fCustMatch::ClearSendMark(FlexGrid* grid, int row, int cls, int requiredClass, const QString& mark, int& counter) {
    if (cls == requiredClass || !grid || row < 1 || row >= grid->Rows())
        return;
    const int mc = grid->ColIndex(QStringLiteral("送信"));
    const int oc = grid->ColIndex(QStringLiteral("送信順番"));
    if (mc < 0 || oc < 0)
        return;
    grid->setRow(row);
    grid->setCol(mc);
    grid->setCellPicture(row, mc, QPixmap());
    // The order has to be read before the texts are cleared. A row without the given mark yields
    // 0, so it is cleared but the other orders and the counter stay as they are.
    const int h = grid->TextMatrix(row, mc) == mark ? orderNumber(grid->TextMatrix(row, oc)) : 0;
    grid->setTextMatrix(row, mc, QString());
    grid->setTextMatrix(row, oc, QString());
    if (h == 0)
        return;
    // With orders 1 to 4 and order 2 cleared, 3 becomes 2 and 4 becomes 3. The cleared row is
    // passed over, as its mark is already empty.
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, mc) != mark)
            continue;
        const int m = orderNumber(grid->TextMatrix(r, oc));
        if (m > h)
            grid->setTextMatrix(r, oc, orderText(m - 1));
    }
    // The counter follows the orders down by one; a counter already reset to 0 stays there instead
    // of going negative.
    if (counter != 0)
        --counter;
}
