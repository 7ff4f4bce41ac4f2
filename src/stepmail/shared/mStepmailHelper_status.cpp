// Step lists and their template, delivery status, customer kinds, display positions,
// the mail-account check and the registration counts of a scenario.
#include "stepmail/shared/mStepmailHelper.h"
#include "stepmail/shared/HiddenGrid.h"

#include <QPainter>

#include "platform/controls/ImageList.h"

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "stepmail/shared/mStepmailHelper_private.h"
#include "ui/grid/FlexGrid.h"

namespace mStepmailHelper {

using detail::keyedColumn;
using detail::passOn;

namespace {

std::int32_t nextOrder(ldb::Database& db, const QString& sql) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, {StoreNumber()});
    const qint64 largest = rs.eof() ? 0 : rs[0].toLong(0);
    rs.close();
    return std::int32_t(largest + 1);
}

} // namespace

bool GetStepSchedule(ldb::Database& db, std::int32_t scenarioId, FlexGrid& stepGrid, FlexGrid& templateGrid) {
    return passOn("GetStepSchedule", [&] {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT Q_ステップ.* FROM Q_ステップ WHERE Q_ステップ.ステップ削除フラグ=False "
                           "AND Q_ステップ.シナリオID=? ORDER BY Q_ステップ.ステップNo"),
            ldb::RecordsetKind::Snapshot, 0, {scenarioId});
        FillGridFromRecordset(stepGrid, rs, true);
        rs.close();
        CreateScheduleTemplate(stepGrid, templateGrid);
        return true;
    });
}

void CreateScheduleTemplate(const FlexGrid& stepGrid, FlexGrid& templateGrid) {
    passOn("CreateScheduleTemplate", [&] {
        templateGrid.setRedraw(0);
        templateGrid.setRows(1);
        templateGrid.setCols(stepGrid.Cols());
        templateGrid.setRows(stepGrid.Rows());
        for (int r = 0; r < stepGrid.Rows(); ++r)
            for (int c = 0; c < stepGrid.Cols(); ++c) {
                templateGrid.setTextMatrix(r, c, stepGrid.TextMatrix(r, c));
                if (r > 0) {
                    templateGrid.setCellData(r, c, stepGrid.CellData(r, c));
                    templateGrid.setCellChecked(r, c, stepGrid.CellChecked(r, c));
                }
            }
        for (int c = 0; c < stepGrid.Cols(); ++c)
            templateGrid.setColKey(c, stepGrid.ColKey(c));
        templateGrid.setRedraw(2);
        templateGrid.setVisible(false);
    });
}

std::int32_t GetShortestDeliveryDays(const FlexGrid& grid) {
    if (grid.Rows() <= 1)
        return 0;
    const int intervalCol = keyedColumn(grid, QStringLiteral("間隔"));
    const int unitCol = keyedColumn(grid, QStringLiteral("間隔単位"));
    double days = 0;
    for (int r = 1; r < grid.Rows(); ++r)
        days += detail::StepDays(grid.TextMatrix(r, intervalCol), grid.TextMatrix(r, unitCol));
    return std::int32_t(days + 1);
}

double detail::StepDays(const QString& interval, const QString& unit) {
    const double count = VbConvert::roundHalfEven(VbConvert::Val(interval));
    const double u = VbConvert::Val(unit);
    const int perUnit = u == 0 ? 1 : u == 1 ? 7 : u == 2 ? 31 : u == 3 ? 365 : 0;
    return count * perUnit;
}

std::int32_t GetShortestDeliveryDays(const HiddenGrid& steps) {
    const bool marked = steps.col(QStringLiteral("Action")) >= 0;
    qint64 days = 0;
    int live = 0;
    for (int r = 1; r <= steps.rows(); ++r) {
        if (marked && steps.number(r, QStringLiteral("Action")) >= HiddenGrid::Deleted)
            continue;
        ++live;
        const qint64 unit = steps.number(r, QStringLiteral("間隔単位"));
        const int perUnit = unit == 0 ? 1 : unit == 1 ? 7 : unit == 2 ? 31 : unit == 3 ? 365 : 0;
        days += steps.number(r, QStringLiteral("間隔")) * perUnit;
    }
    return live == 0 ? 0 : std::int32_t(days + 1);
}

QString GetStepSummaryText(ldb::Database& db, std::int32_t scenarioId, std::int32_t stepCount, FlexGrid& stepGrid,
                           FlexGrid& templateGrid) {
    GetStepSchedule(db, scenarioId, stepGrid, templateGrid);
    return QString::number(stepCount) + QStringLiteral(" ステップ\r\n(最短 ")
           + QString::number(GetShortestDeliveryDays(templateGrid)) + QStringLiteral(" 日間)");
}

std::int32_t GetNextScenarioOrder(ldb::Database& db) {
    return nextOrder(db, QStringLiteral("SELECT MAX(表示順) FROM シナリオマスタ WHERE 削除フラグ=False AND 分割番号=?"));
}

std::int32_t GetNextDocumentOrder(ldb::Database& db) {
    return nextOrder(db, QStringLiteral("SELECT MAX(表示順) FROM ステップ原稿マスタ WHERE 分割番号=?"));
}

// | situation                                   | text     | colour     | index |
// | removed (削除フラグ True)                   | 除外     | GRAY       | 4     |
// | delivery flag -1 (not registered yet)       | 新規     | QUESTION   | -1    |
// | scenario not running                        | 非稼働   | RED        | 3     |
// | running, flag 0 / 1 / 2                     | 停止中 / 配信中 / 終了 | YELLOW / GREEN / BLUE | 0 / 1 / 2 |
void GetDeliveryStatus(bool scenarioRunning, std::int32_t deliveryFlag, bool removed, QString& text, QString& color,
                       std::int16_t& index) {
    auto set = [&](const QString& t, const QString& c, std::int16_t i) {
        text = t;
        color = c;
        index = i;
    };
    if (removed)
        return set(QStringLiteral("除外"), QStringLiteral("GRAY"), 4);
    if (deliveryFlag == -1)
        return set(QStringLiteral("新規"), QStringLiteral("QUESTION"), -1);
    if (!scenarioRunning)
        return set(QStringLiteral("非稼働"), QStringLiteral("RED"), 3);
    switch (deliveryFlag) {
    case 0: return set(QStringLiteral("停止中"), QStringLiteral("YELLOW"), 0);
    case 1: return set(QStringLiteral("配信中"), QStringLiteral("GREEN"), 1);
    case 2: return set(QStringLiteral("終了"), QStringLiteral("BLUE"), 2);
    default: return;
    }
}

QString GetCustKindName(std::int32_t kind) {
    switch (kind) {
    case 0: return QStringLiteral("通常");
    case 1: return QStringLiteral("成約済");
    case 2: return QStringLiteral("客止め");
    case 3: return QStringLiteral("商談中");
    default: return {};
    }
}

bool IsMailAccount(std::int32_t accountNo) {
    ldb::Database db;
    ldb::Recordset rs;
    bool found = false;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT 番号 FROM メールアカウントマスタ WHERE 番号=? AND 分割番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {accountNo, StoreNumber()});
        found = !rs.eof();
    } catch (const AppError& e) {
        Logger().WarnOut(QStringLiteral("IsMailAccount"), e.number(), e.description(), e.source());
        found = false;
    }
    mShellKt::CloseObjects(db, rs);
    return found;
}

QString GetListCountString(ldb::Database& db, std::int32_t scenarioId) {
    return passOn("GetListCountString", [&] {
        qint64 stopped = 0, delivering = 0, finished = 0;
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 配信フラグ, カウント FROM Q_配信顧客数 WHERE 削除フラグ=False AND シナリオID=?"),
            ldb::RecordsetKind::Snapshot, 0, {scenarioId});
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 count = rs[u"カウント"].toLong();
            switch (rs[u"配信フラグ"].toLong()) {
            case 0: stopped = count; break;
            case 1: delivering = count; break;
            case 2: finished = count; break;
            default: break;
            }
        }
        rs.close();
        return detail::ListCountText(stopped, delivering, finished);
    });
}

QString detail::ListCountText(qint64 stopped, qint64 delivering, qint64 finished) {
    return QString::number(stopped + delivering + finished) + QStringLiteral(" 人\r\n(配:") + QString::number(delivering)
           + QStringLiteral("/ 停:") + QString::number(stopped) + QStringLiteral("/ 終:") + QString::number(finished)
           + QLatin1Char(')');
}

ScenarioSummaries::ScenarioSummaries(ldb::Database& db, const QString& scenarioIds, const QVariantList& values) {
    passOn("GetStepSummaryText", [&] {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT シナリオID, 間隔, 間隔単位 FROM Q_ステップ WHERE ステップ削除フラグ=False AND シナリオID IN (")
                + scenarioIds + QStringLiteral(") ORDER BY シナリオID, ステップNo"),
            ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, values);
        for (; !rs.eof(); rs.moveNext())
            m_days[std::int32_t(rs[0].toLong(0))] += detail::StepDays(detail::CellText(rs[1]), detail::CellText(rs[2]));
        rs.close();
    });
    passOn("GetListCountString", [&] {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT シナリオID, 配信フラグ, カウント FROM Q_配信顧客数 WHERE 削除フラグ=False AND シナリオID IN (")
                + scenarioIds + QLatin1Char(')'),
            ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, values);
        for (; !rs.eof(); rs.moveNext()) {
            Counts& c = m_counts[std::int32_t(rs[0].toLong(0))];
            const qint64 count = rs[2].toLong();
            switch (rs[1].toLong()) {
            case 0: c.stopped = count; break;
            case 1: c.delivering = count; break;
            case 2: c.finished = count; break;
            default: break;
            }
        }
        rs.close();
    });
}

QString ScenarioSummaries::StepSummaryText(std::int32_t scenarioId, std::int32_t stepCount) const {
    const auto it = m_days.constFind(scenarioId);
    const std::int32_t days = it == m_days.cend() ? 0 : std::int32_t(*it + 1);
    return QString::number(stepCount) + QStringLiteral(" ステップ\r\n(最短 ") + QString::number(days)
           + QStringLiteral(" 日間)");
}

QString ScenarioSummaries::ListCountString(std::int32_t scenarioId) const {
    const Counts c = m_counts.value(scenarioId);
    return detail::ListCountText(c.stopped, c.delivering, c.finished);
}

namespace {

// Our own status and alert pictures of 16 x 16 pixels: the states are balls in their
// colour ("QUESTION" a question mark in a lilac circle), the send marks framed squares.
constexpr int kPictureSize = 16;

QPixmap ballPicture(const QColor& fill, const QString& mark = {}) {
    QPixmap pm(kPictureSize, kPictureSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(5.5, 5.0), 9.0);
    shade.setColorAt(0.0, fill.lighter(160));
    shade.setColorAt(1.0, fill);
    p.setPen(QPen(fill.darker(150), 1.0));
    p.setBrush(mark.isEmpty() ? QBrush(shade) : QBrush(fill));
    p.drawEllipse(QRectF(1.5, 1.5, kPictureSize - 3, kPictureSize - 3));
    if (!mark.isEmpty()) {
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, kPictureSize, kPictureSize), Qt::AlignCenter, mark);
    }
    return pm;
}

QPixmap markPicture(const QColor& fill, const QString& mark) {
    QPixmap pm(kPictureSize, kPictureSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(fill);
    p.drawRect(1, 1, kPictureSize - 3, kPictureSize - 3);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, kPictureSize, kPictureSize), Qt::AlignCenter, mark);
    return pm;
}

} // namespace

void LoadStatusPictures(ImageList& list) {
    list.add(QStringLiteral("GRAY"), ballPicture(QColor(160, 160, 160)));
    list.add(QStringLiteral("YELLOW"), ballPicture(QColor(255, 176, 0)));
    list.add(QStringLiteral("GREEN"), ballPicture(QColor(0, 176, 80)));
    list.add(QStringLiteral("BLUE"), ballPicture(QColor(0, 112, 192)));
    list.add(QStringLiteral("RED"), ballPicture(QColor(220, 0, 0)));
    list.add(QStringLiteral("QUESTION"), ballPicture(QColor(170, 130, 220), QStringLiteral("?")));
    list.add(QStringLiteral("SENDOK"), markPicture(QColor(200, 240, 200), QStringLiteral("✓")));
    list.add(QStringLiteral("SENDFOR"), markPicture(QColor(200, 220, 250), QStringLiteral("→")));
    list.add(QStringLiteral("SENDALERT"), markPicture(QColor(255, 200, 0), QStringLiteral("!")));
}

} // namespace mStepmailHelper
