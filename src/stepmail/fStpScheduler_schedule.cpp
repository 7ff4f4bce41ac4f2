// fStpScheduler: the schedule list of one month, one row per delivery registration.

#include "stepmail/fStpScheduler.h"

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
constexpr int kBlue = 0xFF0000;    // COLORREF &HFF0000
constexpr int kYellow = 0x00FFFF;  // COLORREF &H00FFFF
constexpr int kRowHeight = 570;    // two text lines, in twips
const QString kCrLf = QStringLiteral("\r\n");
const QString kStamp = QStringLiteral("yyyy/MM/dd HH:mm:ss");

// Our own status and alert pictures: a framed square in the key's colour, a "?",
// and the send marks.
QPixmap statusPicture(const QColor& fill, const QString& mark = {}) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(fill);
    p.drawRect(1, 1, 11, 11);
    if (!mark.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, mark);
    }
    return pm;
}

void loadPictures(ImageList& list) {
    list.add(QStringLiteral("GRAY"), statusPicture(QColor(160, 160, 160)));
    list.add(QStringLiteral("YELLOW"), statusPicture(QColor(255, 230, 0)));
    list.add(QStringLiteral("GREEN"), statusPicture(QColor(0, 176, 80)));
    list.add(QStringLiteral("BLUE"), statusPicture(QColor(0, 112, 192)));
    list.add(QStringLiteral("RED"), statusPicture(QColor(220, 0, 0)));
    list.add(QStringLiteral("QUESTION"), statusPicture(Qt::white, QStringLiteral("?")));
    list.add(QStringLiteral("SENDOK"), statusPicture(QColor(200, 240, 200), QStringLiteral("✓")));
    list.add(QStringLiteral("SENDFOR"), statusPicture(QColor(200, 220, 250), QStringLiteral("→")));
    list.add(QStringLiteral("SENDALERT"), statusPicture(QColor(255, 200, 0), QStringLiteral("!")));
}

// A field converted to a number: its text (empty for Null) read as a decimal number.
QString numberText(const ldb::Field& f) { return VbFormat::Str(VbConvert::Val(f.text())); }
double numberOf(const ldb::Field& f) { return VbConvert::Val(f.text()); }
int intOf(const ldb::Field& f) { return int(VbConvert::roundHalfEven(numberOf(f))); }
QString boolText(const ldb::Field& f) {
    return f.isNull() ? QString() : QString::fromLatin1(f.toBool() ? "True" : "False");
}
bool isSet(const ldb::Field& f) { return !f.isNull() && f.value().toDateTime().isValid(); }
QDateTime dateOf(const ldb::Field& f) { return f.value().toDateTime(); }
QString shortDate(const QDateTime& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }
// The grid's default text of a date-time: the date, and the time when it is not midnight.
QString defaultDateText(const QDateTime& d) {
    if (d.time() == QTime(0, 0))
        return shortDate(d);
    return shortDate(d) + u' ' + d.toString(QStringLiteral("H:mm:ss"));
}

} // namespace

void fStpScheduler::buildScheduleList(QWidget* pane) {
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    m_fgSceduleList = new FlexGrid(QStringLiteral("fgSceduleList"), pane);
    m_fgSceduleList->setRows(1);
    layout->addWidget(m_fgSceduleList, 1);
    m_fgSceduleList->setOwnerDrawBack(true);
    connect(m_fgSceduleList, &FlexGrid::DrawCellBack, this, &fStpScheduler::DrawScheduleCell);
    connect(m_fgSceduleList, &FlexGrid::BeforeUserResize, this, &fStpScheduler::fgSceduleList_BeforeUserResize);
    loadPictures(m_imageList1);
}

void fStpScheduler::MakeSchedule(ldb::Database& db, std::int16_t firstDayCol, const QDate& monthStart,
                                 const QDate& monthEnd) {
    using mStepmailHelper::detail::keyedColumn;
    FlexGrid& g = *m_fgSceduleList;
    m_shownMonth = monthStart;
    m_firstDayCol = firstDayCol;
    ldb::Recordset custs;
    ldb::Recordset regs;
    ldb::Recordset days;
    try {
        auto col = [&](const char* key) { return keyedColumn(g, QString::fromUtf8(key)); };
        auto put = [&](int row, const char* key, const QString& text) { g.setTextMatrix(row, col(key), text); };
        const QString selectNumber = StoreTables::SelectNumber();
        const std::int32_t storeNo = mStepmailHelper::StoreNumber();
        const QString from = monthStart.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 00:00:00");
        const QString to = monthEnd.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 23:59:59");
        const bool grouped = !m_rbnGroup[0]->isChecked();

        QString customerSql = m_customerQuery;
        customerSql.replace(QStringLiteral("%num%"), selectNumber);
        custs = db.openRecordset(customerSql, ldb::RecordsetKind::Snapshot);
        for (; !custs.eof(); custs.moveNext()) {
            const std::int32_t custNo = std::int32_t(custs[u"顧客番号"].toLong(0));
            regs = db.openRecordset(
                QStringLiteral(
                    "SELECT 配信顧客リスト.顧客リストID,配信顧客リスト.シナリオID,配信顧客リスト.開始日時,配信顧客リスト.分割番号,"
                    "配信顧客リスト.配信フラグ AS 顧客配信フラグ,配信顧客リスト.削除フラグ AS 顧客削除フラグ,Q_シナリオ.シナリオ名,"
                    "Q_シナリオ.配信対象,Q_シナリオ.シナリオ表示順,Q_シナリオ.区分ID,Q_シナリオ.シナリオ配信フラグ,"
                    "Q_シナリオ.シナリオ削除フラグ,Q_シナリオ.区分名,Q_シナリオ.区分表示順,Q_配信期間.配信開始日時,"
                    "Q_配信期間.配信終了日時,Q_配信ステップ数.カウント AS ステップ数,Q_配信予定数.カウント AS 未配信数,"
                    "Q_配信履歴数.カウント AS 配信済数 FROM ((((配信顧客リスト INNER JOIN Q_シナリオ ON "
                    "配信顧客リスト.シナリオID=Q_シナリオ.シナリオID) INNER JOIN Q_配信ステップ数 ON "
                    "配信顧客リスト.シナリオID=Q_配信ステップ数.シナリオID) INNER JOIN Q_配信期間 ON "
                    "配信顧客リスト.顧客リストID=Q_配信期間.顧客リストID) LEFT JOIN Q_配信予定数 ON "
                    "配信顧客リスト.顧客リストID=Q_配信予定数.顧客リストID) LEFT JOIN Q_配信履歴数 ON "
                    "配信顧客リスト.顧客リストID=Q_配信履歴数.顧客リストID")
                    + QStringLiteral(" WHERE 配信顧客リスト.顧客番号=") + QString::number(custNo)
                    + QStringLiteral(" AND 配信顧客リスト.分割番号=") + QString::number(storeNo)
                    + QStringLiteral(" ORDER BY Q_シナリオ.シナリオ表示順"),
                ldb::RecordsetKind::Snapshot);
            for (; !regs.eof(); regs.moveNext()) {
                const bool removed = regs[u"顧客削除フラグ"].toBool();
                if (removed && !(numberOf(regs[u"配信済数"]) > 0))
                    continue;
                QString status;
                QString colour;
                std::int16_t index = 0;
                mStepmailHelper::GetDeliveryStatus(regs[u"シナリオ配信フラグ"].toBool(),
                                                   std::int32_t(intOf(regs[u"顧客配信フラグ"])), removed, status,
                                                   colour, index);
                if (index < 0 || index > 4 || !m_rbnStatus[index]->isChecked())
                    continue;

                const int row = g.Rows();
                g.setRows(row + 1);
                put(row, "状況", status);
                g.setCellPicture(row, col("状況"), m_imageList1.picture(colour), kLeftCentre);
                const int kind = intOf(custs[u"顧客種別"]);
                put(row, "顧客種別", mStepmailHelper::GetCustKindName(kind));
                g.setCellData(row, col("顧客種別"), numberText(custs[u"顧客種別"]));
                put(row, "顧客番号", numberText(custs[u"顧客番号"]));
                put(row, "顧客コード", custs[u"顧客コード"].text());
                put(row, "氏名", custs[u"氏名"].text());
                put(row, "ランク", custs[u"ランク"].text());
                put(row, "担当者", custs[u"担当者"].text());
                put(row, "分割番号", numberText(regs[u"分割番号"]));
                const QString numberPart = ConfigSetting.CCodeMode != 0 ? custs[u"顧客コード"].text()
                                                                        : numberText(custs[u"顧客番号"]);
                put(row, "番号 : 顧客名", numberPart + QStringLiteral(" : ") + custs[u"氏名"].text());
                const int target = intOf(regs[u"配信対象"]);
                const int pc = intOf(custs[u"PCメール送信可"]);
                const int mobile = intOf(custs[u"携帯メール送信可"]);
                put(row, "配信対象", QString::number(target));
                put(row, "PC送信可", QString::number(pc));
                put(row, "携帯送信可", QString::number(mobile));

                // Send alerts: a kind of mail the scenario sends that the customer cannot get.
                bool alert = false;
                if (pc != 0 || mobile != 0) {
                    if (pc == 0 && (target & 1) == 1) {
                        g.setCellPicture(row, col("PC送信可"), m_imageList1.picture(QStringLiteral("SENDALERT")),
                                         kLeftCentre);
                        alert = true;
                    }
                    if (mobile == 0 && (target & 2) == 2) {
                        g.setCellPicture(row, col("携帯送信可"), m_imageList1.picture(QStringLiteral("SENDALERT")),
                                         kLeftCentre);
                        alert = true;
                    }
                } else {
                    alert = true;
                }
                if (alert)
                    g.setCellPicture(row, grouped ? 2 : 1, m_imageList1.picture(QStringLiteral("SENDALERT")),
                                     kLeftCentre);

                put(row, "シナリオID", numberText(regs[u"シナリオID"]));
                put(row, "シナリオ名", regs[u"シナリオ名"].text());
                put(row, "シナリオ表示順", numberText(regs[u"シナリオ表示順"]));
                put(row, "区分ID", numberText(regs[u"区分ID"]));
                const QString category = regs[u"区分名"].text();
                put(row, "区分名", category.isEmpty() ? QStringLiteral("(区分無し)") : category);
                put(row, "区分表示順", numberText(regs[u"区分表示順"]));
                put(row, "顧客配信フラグ", numberText(regs[u"顧客配信フラグ"]));
                put(row, "顧客削除フラグ", boolText(regs[u"顧客削除フラグ"]));
                put(row, "シナリオ配信フラグ", boolText(regs[u"シナリオ配信フラグ"]));
                const bool scenarioRemoved = regs[u"シナリオ削除フラグ"].toBool();
                put(row, "シナリオ削除フラグ", boolText(regs[u"シナリオ削除フラグ"]));
                if (isSet(regs[u"開始日時"])) {
                    put(row, "開始日時", shortDate(dateOf(regs[u"開始日時"])));
                    g.setCellData(row, col("開始日時"), dateOf(regs[u"開始日時"]).toString(kStamp));
                } else {
                    put(row, "開始日時", QStringLiteral("(未設定)"));
                }
                QString period;
                for (const char* key : {"配信開始日時", "配信終了日時"}) {
                    const ldb::Field& f = regs[QString::fromUtf8(key)];
                    if (isSet(f)) {
                        put(row, key, defaultDateText(dateOf(f)));
                        g.setCellData(row, col(key), dateOf(f).toString(kStamp));
                    }
                }
                if (isSet(regs[u"配信開始日時"]))
                    period = shortDate(dateOf(regs[u"配信開始日時"]));
                if (isSet(regs[u"配信終了日時"]))
                    period += kCrLf + shortDate(dateOf(regs[u"配信終了日時"]));
                put(row, "配信期間", period);

                const int steps = int(VbConvert::roundHalfEven(numberOf(regs[u"ステップ数"])));
                if (!scenarioRemoved && !removed && steps != 0) {
                    put(row, "ステップ数", numberText(regs[u"ステップ数"]));
                    put(row, "未配信数", numberText(regs[u"未配信数"]));
                    put(row, "配信済数", numberText(regs[u"配信済数"]));
                    const int sent = int(VbConvert::roundHalfEven(numberOf(regs[u"配信済数"])));
                    const int percent = int(VbConvert::roundHalfEven(double(sent) / steps * 100.0));
                    put(row, "進捗", QStringLiteral("%1/%2").arg(sent).arg(steps) + kCrLf
                                         + QStringLiteral("(%1%)").arg(percent));
                } else {
                    // A removed registration or scenario, or a scenario without steps,
                    // shows no counts.
                    put(row, "進捗", QStringLiteral("---"));
                }
                const QString listId = QString::number(regs[u"顧客リストID"].toLong(0));
                put(row, "顧客リストID", listId);

                const QString part = QStringLiteral(
                    "SELECT %1.顧客リストID,%1.顧客番号,%1.シナリオID,%1.開始日時,%1.分割番号,%1.顧客配信フラグ,"
                    "%1.顧客削除フラグ,%1.リストID,%1.シリアルNo,%1.ステップNo,%1.送信日時,%1.送信済フラグ FROM %1"
                    " WHERE %1.顧客リストID=%2");
                const QString range = QStringLiteral(" AND %1.送信日時>=#%2# AND %1.送信日時<=#%3#");
                const QString planned = QStringLiteral("Q_配信顧客予定");
                const QString sentQ = QStringLiteral("Q_配信顧客履歴");
                days = db.openRecordset(part.arg(planned, listId) + QStringLiteral(" AND Q_配信顧客予定.顧客削除フラグ=False")
                                            + range.arg(planned, from, to) + QStringLiteral(" UNION ")
                                            + part.arg(sentQ, listId) + range.arg(sentQ, from, to),
                                        ldb::RecordsetKind::Snapshot);
                for (; !days.eof(); days.moveNext()) {
                    const QDateTime when = dateOf(days[u"送信日時"]);
                    const int dayCol = firstDayCol - 1 + when.date().day();
                    const QString step = numberText(days[u"ステップNo"]);
                    const bool sentStep = days[u"送信済フラグ"].toBool();
                    g.setTextMatrix(row, dayCol, kCrLf + u'(' + step + u')');
                    if (sentStep) {
                        g.setCellForeColor(row, dayCol, kBlue);
                        g.setCellData(row, col("送信済日時"), when.toString(kStamp));
                    }
                    g.setCellData(row, dayCol,
                                  QStringList{numberText(days[u"リストID"]), numberText(days[u"シリアルNo"]), step,
                                              boolText(days[u"送信済フラグ"]), when.toString(kStamp)}
                                      .join(u'|'));
                }
                days.close();
            }
            regs.close();
        }
        finishSchedule(custs, firstDayCol, monthStart, monthEnd);
    } catch (const AppError& e) {
        days.close();
        regs.close();
        custs.close();
        Logger().WarnOut(QStringLiteral("MakeSchedule"), e.number(), e.description(), e.source());
        throw;
    }
}

void fStpScheduler::finishSchedule(ldb::Recordset& custs, std::int16_t firstDayCol, const QDate& monthStart,
                                   const QDate& monthEnd) {
    FlexGrid& g = *m_fgSceduleList;
    // Every target customer counts, listed or not.
    m_pnSearchCount->setText(QString::number(custs.recordCount()) + QStringLiteral("人"));
    custs.close();
    g.setRowHeight(-1, kRowHeight);

    // Today's column, when the month shown is the current one.
    const QString now = Clock::now().toString(kStamp);
    if (now >= monthStart.toString(QStringLiteral("yyyy/MM/dd 00:00:00"))
        && now <= monthEnd.toString(QStringLiteral("yyyy/MM/dd 23:59:59"))) {
        const int todayCol = firstDayCol + Clock::now().date().day() - 1;
        for (int r = 0; r < g.Rows(); ++r)
            g.setCellBackColor(r, todayCol, kYellow);
    }

    const bool ungrouped = m_rbnGroup[0]->isChecked();
    if (g.Rows() <= 1) {
        g.AutoSize(1, g.Cols() - 1);
        if (!ungrouped)
            g.setColWidth(1, 0);
        return;
    }
    const int order = m_rbnSort[0]->isChecked() ? FlexGrid::SortAscending : FlexGrid::SortDescending;
    if (ungrouped) {
        g.Sort(1, order);
        g.Select(1, 1);
        g.AutoSize(1, g.Cols() - 1);
        return;
    }
    QString key = QStringLiteral("開始日時");
    if (m_rbnGroup[1]->isChecked())
        key = ConfigSetting.CCodeMode != 0 ? QStringLiteral("顧客コード") : QStringLiteral("顧客番号");
    else if (m_rbnGroup[2]->isChecked())
        key = QStringLiteral("シナリオ表示順");
    g.Sort(mStepmailHelper::detail::keyedColumn(g, key), order);
    g.Select(1, 1);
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
