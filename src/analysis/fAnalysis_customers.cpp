// The customer analyses (来店理由, 成約日数, 希望条件): the frame of the cross table and
// the counts of its cells, with row, column and grand totals. Headings placed into
// SQL are quoted; bounds and keys are written from parsed numbers; counts are 32-bit.
#include "analysis/fAnalysis.h"

#include <QCoreApplication>
#include <QDate>
#include <cmath>

#include "analysis/AnalysisErrors.h"
#include "core/accounts/IStoreContext.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/text/TextConvert.h"
#include "ui/grid/FlexGrid.h"

namespace {

QString num(double v) { return QString::number(v, 'g', 15); }

// Whole numbers of both operands (halves to even), the quotient truncated; at least 1.
int bandCount(double span, double step) {
    const double a = std::nearbyint(span);
    const double b = std::nearbyint(step);
    if (b < 1)
        return std::max(1, int(a));
    const int n = int(std::trunc(a / b));
    return n <= 0 ? 1 : n;
}

QString shortDate(const QString& text) {
    return QDate::fromString(text, QStringLiteral("yyyy/MM/dd")).toString(QStringLiteral("yy/MM/dd"));
}

QStringList keyParts(const QString& key) {
    const qsizetype dash = key.indexOf(u'-', 1);
    if (dash < 0)
        return {key, key};
    return {key.left(dash), key.mid(dash + 1)};
}

double numberOf(const QString& text) { return fAnalysis::ComboNumber(text); }

} // namespace

std::int32_t fAnalysis::GetBandNumber(std::int32_t days, std::int32_t width) {
    if (days <= 0)
        return 0;
    if (width < 1)
        width = 1;  // a band is at least one day wide
    return (days + width - 1) / width;
}

void fAnalysis::addColumn(const QString& heading, const QString& key) {
    m_table->setCols(m_table->Cols() + 1);
    m_table->setTextMatrix(0, m_table->Cols() - 1, heading);
    ColumnKeys << key;
}

void fAnalysis::addRow(const QString& heading, const QString& key) {
    m_table->setRows(m_table->Rows() + 1);
    m_table->setTextMatrix(m_table->Rows() - 1, 0, heading);
    RowKeys << key;
}

void fAnalysis::addCategories(int axis, bool asColumns) {
    const int code = AxisCode[size_t(axis)];
    const auto add = [&](const QString& heading, const QString& key) {
        if (asColumns)
            addColumn(heading, key);
        else
            addRow(heading, key);
    };
    const double from = AxisFrom[size_t(axis)], to = AxisTo[size_t(axis)], step = AxisStep[size_t(axis)];
    switch (code) {
    case 1:
    case 4: {
        const double width = std::max(1.0, std::nearbyint(step));
        const int n = bandCount(to - from + 1, step);
        for (int i = 1; i <= n; ++i) {
            const double low = from + (i - 1) * width;
            double high = std::trunc(low + width - 1);
            if (to - high < width)
                high = to;
            add(num(low) + QStringLiteral("～") + num(high) + (code == 1 ? QStringLiteral("歳") : QStringLiteral("人")),
                num(low) + u'-' + num(high));
        }
        break;
    }
    case 8: {
        const double width = step < 0.1 ? 0.1 : step;
        const int n = bandCount(to * 10 - from * 10, width * 10);
        for (int i = 1; i <= n; ++i) {
            const double low = from + (i - 1) * width;
            double high = low + width - 0.1;
            if (to - high < width)
                high = to;
            add(num(low) + QStringLiteral("～") + num(high) + QStringLiteral("万以内"),
                num(low * 10000) + u'-' + num(high * 10000));
        }
        break;
    }
    case 10: {
        const QString a = QString::number(2 * axis), b = QString::number(2 * axis + 1);
        VbComboBox* plan0 = child<VbComboBox>(QStringLiteral("cmbMadori(") + a + u')');
        VbComboBox* plan1 = child<VbComboBox>(QStringLiteral("cmbMadori(") + b + u')');
        VbComboBox* rooms0 = child<VbComboBox>(QStringLiteral("cmbRooms(") + a + u')');
        VbComboBox* rooms1 = child<VbComboBox>(QStringLiteral("cmbRooms(") + b + u')');
        for (int p = plan0->listIndex(); p >= 0 && p <= plan1->listIndex(); ++p) {
            for (int r = rooms0->listIndex(); r >= 0 && r <= rooms1->listIndex(); ++r) {
                const int roomCount = rooms0->list(r).toInt();
                add(rooms0->list(r) + plan0->list(p),
                    QString::number((roomCount - 1) * 100 + MadoriNumbers.value(p)));
            }
        }
        break;
    }
    case 11: {
        const int line = child<VbComboBox>(QStringLiteral("cmbRailway(%1)").arg(axis))->listIndex();
        VbComboBox* s0 = child<VbComboBox>(QStringLiteral("cmbStation(%1)").arg(2 * axis));
        VbComboBox* s1 = child<VbComboBox>(QStringLiteral("cmbStation(%1)").arg(2 * axis + 1));
        for (int s = s0->listIndex(); line >= 0 && s >= 0 && s <= s1->listIndex(); ++s)
            add(s0->list(s), QString::number(RailwayNumbers.value(line)) + u'-' + QString::number(StationNumbers[std::size_t(axis)].value(s)));
        break;
    }
    case 2: case 3: case 5: case 6: case 7: case 9: case 12: case 13: case 14: {
        const int grid = AxisGrid[size_t(axis)];
        if (grid < 0)
            break;
        for (const CheckEntry& e : MarkedEntries(grid)) {
            if (code == 12)
                add(e.name, e.code);
            else if (code == 13 || code == 14)
                add(e.name, QString::number(e.row));
            else
                add(e.name, e.name);
        }
        break;
    }
    default: break;
    }
}

void fAnalysis::LayoutCustomerTable() {
    ColumnKeys = {QString()};
    RowKeys = {QString()};
    m_table->setRows(1);
    m_table->setCols(1);
    for (int c = 0; c < m_table->Cols(); ++c)
        m_table->setColKey(c, QString());
    m_table->setTextMatrix(0, 0, (AnalysisType == 3 ? AxisName[0] : AnalysisName) + u'/' + AxisName[1]);
    addCategories(1, true);
    if (AnalysisType == 1) {
        for (const CheckEntry& e : MarkedEntries(AxisGrid[0] >= 0 ? AxisGrid[0] : 0))
            addRow(e.name, e.name);
    } else if (AnalysisType == 3) {
        addCategories(0, false);
    }
    addColumn(QStringLiteral("合計"), QString());
    if (AnalysisType == 1 || AnalysisType == 3)
        addRow(QStringLiteral("合計"), QString());
}

QString fAnalysis::customerColumnCondition(int c) const {
    const QString heading = m_table->TextMatrix(0, c);
    const QStringList parts = keyParts(ColumnKeys.value(c));
    const auto range = [&](const char* field) {
        const QString f = QString::fromUtf8(field);
        return u'(' + f + QStringLiteral(">=") + num(numberOf(parts[0])) + QStringLiteral(" AND ") + f + QStringLiteral("<=")
               + num(numberOf(parts[1])) + u')';
    };
    switch (AxisCode[1]) {
    case 1: return range("年齢");
    case 4: return range("人員");
    case 2: return QStringLiteral("性別=") + ldb::sqltext::quoteText(heading);
    case 3: return QStringLiteral("職業=") + ldb::sqltext::quoteText(heading);
    case 5: return QStringLiteral("契約形態=") + ldb::sqltext::quoteText(heading);
    case 6: return QStringLiteral("担当者=") + ldb::sqltext::quoteText(heading);
    case 7: return QStringLiteral("来店=") + ldb::sqltext::quoteText(heading);
    default: return QStringLiteral("1=0");
    }
}

QString fAnalysis::wishCondition(int code, const QString& key, const QString& heading) const {
    const QStringList parts = keyParts(key);
    switch (code) {
    case 8:
        return QStringLiteral(" AND (賃料min>=") + num(numberOf(parts[0])) + QStringLiteral(" AND 賃料min<=")
               + num(numberOf(parts[1])) + u')';
    case 9: return QStringLiteral(" AND タイプ=") + ldb::sqltext::quoteText(heading);
    case 10: return QStringLiteral(" AND 間取min=") + num(numberOf(key));
    case 11:
    case 12:
        return QStringLiteral(" AND (沿線番号=") + num(numberOf(parts[0])) + QStringLiteral(" AND 駅番号min=")
               + num(numberOf(parts[1])) + u')';
    case 13:
    case 14: {
        // A pattern of "#" and "1" only: the key's place chosen, every other place free.
        const int k = std::clamp(int(numberOf(key)), 1, 200);
        const QString pattern = QString(k - 1, u'#') + u'1' + QString(200 - k, u'#');
        return (code == 13 ? QStringLiteral(" AND 特選コード LIKE '") : QStringLiteral(" AND 特色コード LIKE '")) + pattern + u'\'';
    }
    default: return QStringLiteral(" AND 1=0");
    }
}

void fAnalysis::CountCustomers() {
    const QString n = StoreContext().SelectNumber();
    const QString from = ldb::sqltext::quoteText(shortDate(ExtractFrom));
    const QString to = ldb::sqltext::quoteText(shortDate(ExtractTo));
    const int lastData = m_table->Cols() - 2;  // the column before the total column
    QList<qint64> totals(std::max(0, lastData + 1), 0);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    dProgressBox& progress = dProgressBox::instance();
    progress.OpenWindow(this, QStringLiteral("分析結果作成中・・・"), AnalysisType == 2 ? m_table->Cols() : m_table->Rows(),
                        QStringLiteral("分析結果作成"), false, false);
    struct Close {
        ~Close() { dProgressBox::instance().CloseWindow(); }
    } closeProgress;
    const auto count = [&db](const QString& sql) -> qint64 {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        return rs.eof() ? 0 : rs[u"集計"].toLong();
    };
    if (AnalysisType == 1 || AnalysisType == 3) {
        const int lastRow = m_table->Rows() - 2;
        for (int r = 1; r <= lastRow; ++r) {
            QCoreApplication::processEvents();
            progress.ShowWindow(r);
            qint64 rowTotal = 0;
            const QString rowCondition = AnalysisType == 3 ? wishCondition(AxisCode[0], RowKeys.value(r), m_table->TextMatrix(r, 0))
                                                           : QString();
            for (int c = 1; c <= lastData; ++c) {
                QString sql;
                if (AnalysisType == 1) {
                    sql = QStringLiteral("SELECT COUNT(顧客番号) AS 集計 FROM 顧客マスタ") + n + QStringLiteral(" WHERE 来店=")
                          + ldb::sqltext::quoteText(m_table->TextMatrix(r, 0)) + QStringLiteral(" AND (登録日>=") + from
                          + QStringLiteral(" AND 登録日<=") + to + QStringLiteral(") AND ") + customerColumnCondition(c);
                } else {
                    const QString cm = QStringLiteral("顧客マスタ") + n, wm = QStringLiteral("顧客希望管理") + n;
                    const bool plans = AxisCode[0] == 10 || AxisCode[1] == 10;
                    sql = QStringLiteral("SELECT COUNT(") + cm + QStringLiteral(".顧客番号) AS 集計 FROM ") + cm + QStringLiteral(", ") + wm
                          + QStringLiteral(" WHERE ") + cm + QStringLiteral(".登録日>=") + from + QStringLiteral(" AND ") + cm
                          + QStringLiteral(".登録日<=") + to + QStringLiteral(" AND ") + cm + QStringLiteral(".顧客番号=[") + wm
                          + QStringLiteral("].[顧客番号] AND ") + wm + QStringLiteral(".希望番号=1") + rowCondition
                          + wishCondition(AxisCode[1], ColumnKeys.value(c), m_table->TextMatrix(0, c)) + QStringLiteral(" AND ")
                          + wm + QStringLiteral(".物件種別=") + QString::number(plans ? 0 : Syubetu);
                }
                const qint64 value = count(sql);
                m_table->setTextMatrix(r, c, QString::number(value));
                rowTotal += value;
                totals[c] += value;
            }
            m_table->setTextMatrix(r, lastData + 1, QString::number(rowTotal));
        }
        const int totalRow = m_table->Rows() - 1;
        qint64 grand = 0;
        for (int c = 1; c <= lastData; ++c) {
            m_table->setTextMatrix(totalRow, c, QString::number(totals[c]));
            grand += totals[c];
        }
        m_table->setTextMatrix(totalRow, lastData + 1, QString::number(grand));
        return;
    }
    // 成約日数: band rows made as far down as the data reaches.
    int highest = 0;
    const std::int32_t width = std::int32_t(DayUnit) * std::int32_t(DayCount);
    for (int c = 1; c <= lastData; ++c) {
        QCoreApplication::processEvents();
        progress.ShowWindow(c);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 顧客番号,  DateDiff(\"y\",[登録日],[成約日]) AS 成約日数 FROM 顧客マスタ") + n
                + QStringLiteral(" WHERE (登録日>=") + from + QStringLiteral(" AND 登録日<=") + to
                + QStringLiteral(") AND 成約日<>\"\" AND ") + customerColumnCondition(c),
            ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (; !rs.eof(); rs.moveNext()) {
            const std::int32_t band = GetBandNumber(std::int32_t(rs[u"成約日数"].toLong()) + 1, width);
            if (band == 0)
                continue;
            if (band > highest) {
                m_table->setRows(band + 1);
                for (int k = highest + 1; k <= band; ++k) {
                    m_table->setTextMatrix(k, 0, TextConvert::toWide(QString::number(qint64(k) * DayCount)) + DayUnitName
                                                     + QStringLiteral("以内"));
                    for (int cc = 1; cc <= lastData; ++cc)
                        m_table->setTextMatrix(k, cc, QStringLiteral("0"));
                }
                highest = band;
            }
            m_table->setTextMatrix(band, c, QString::number(m_table->TextMatrix(band, c).toLongLong() + 1));
            totals[c] += 1;
        }
    }
    m_table->setRows(m_table->Rows() + 1);
    const int totalRow = m_table->Rows() - 1;
    m_table->setTextMatrix(totalRow, 0, QStringLiteral("合計"));
    for (int c = 1; c <= lastData; ++c)
        m_table->setTextMatrix(totalRow, c, QString::number(totals[c]));
    for (int r = 1; r <= totalRow; ++r) {
        qint64 sum = 0;
        for (int c = 1; c <= lastData; ++c)
            sum += m_table->TextMatrix(r, c).toLongLong();
        m_table->setTextMatrix(r, lastData + 1, QString::number(sum));
    }
}
