// The property analysis: the table of station blocks (a heading row per marked
// station, the marked types split by room count and access) and its values from a
// per-process TEMP work table A_物件 filled from the window's property query. A
// failure shows the error box and fails the run: no view and no file follow.
#include "analysis/fAnalysis.h"

#include <QCoreApplication>
#include <cmath>

#include "analysis/AnalysisErrors.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kWorkTable = QStringLiteral("A_物件");
const QString kSelect = QStringLiteral("SELECT 物件番号,部屋数,間取,バス,徒歩,距離,種別,タイプ,沿線,駅名,西暦築年月,賃料,坪賃料,面積㎡");

// The cell formats "0" / "0.00" and "##,##": the decimal form rounded, halves away from zero.
QString fixed(double v, int decimals) {
    return VbFormat::Format(v, decimals == 0 ? u"0" : u"0.00");
}

QString yen(double v) {
    return VbFormat::Format(v, u"##,##");
}

} // namespace

void fAnalysis::LayoutPropertyTable() {
    RoomLabels = {QStringLiteral("１ルーム"), QStringLiteral("１部屋"), QStringLiteral("２部屋"), QStringLiteral("３部屋"),
                  QStringLiteral("４部屋以上")};
    ColumnHeads = {QStringLiteral("物件数"), QStringLiteral("平均賃料(円)"), QStringLiteral("平均時間(分(ｍ))")};
    if (Syubetu != 2)
        ColumnHeads << QStringLiteral("平均築年");
    ColumnHeads << QStringLiteral("平均面積㎡");
    const bool rooms = Syubetu == 0;
    const bool split = AreaDivision;
    const QString age = QStringLiteral("平均築年"), area = QStringLiteral("平均面積㎡"), time = QStringLiteral("平均時間(分(ｍ))");
    // The grid always keeps its row 0; the first row appended below takes it.
    m_table->setRows(1);
    m_table->setCols(1);
    m_table->setTextMatrix(0, 0, QString());
    m_table->setColKey(0, QStringLiteral("タイプ"));
    int rowCount = 0;
    const auto append = [this](const QString& key) {
        m_table->setCols(m_table->Cols() + 1);
        m_table->setColKey(m_table->Cols() - 1, key);
    };
    if (rooms)
        append(QStringLiteral("間取"));
    if (split)
        append(QStringLiteral("アクセス"));
    append(ColumnHeads[0]);
    append(ColumnHeads[1]);
    if (split)
        append(time);
    if (Syubetu != 2)
        append(age);
    append(area);
    const QStringList access{QStringLiteral("バス"), QStringLiteral("徒歩"), QStringLiteral("距離")};
    const int accessCol = rooms ? 2 : 1;
    for (int c = 1; c < m_table->Cols(); ++c)
        m_table->setTextMatrix(0, c, QString());
    const auto addRow = [this, &rowCount] {
        if (rowCount > 0)
            m_table->setRows(rowCount + 1);
        return rowCount++;
    };
    BlockRows = 0;
    for (const CheckEntry& station : MarkedEntries(15)) {
        const int head = addRow();
        m_table->setTextMatrix(head, 0, station.name);
        for (int c = 1; c < m_table->Cols(); ++c) {
            const QString key = m_table->ColKey(c);
            if (ColumnHeads.contains(key))
                m_table->setTextMatrix(head, c, key);
        }
        for (const CheckEntry& type : MarkedEntries(14)) {
            int r = addRow();
            m_table->setTextMatrix(r, 0, type.name);
            if (rooms) {
                for (int l = 0; l < RoomLabels.size(); ++l) {
                    if (l > 0)
                        r = addRow();
                    m_table->setTextMatrix(r, 1, RoomLabels[l]);
                    if (split) {
                        addRow();
                        addRow();
                        for (int a = 0; a < 3; ++a)
                            m_table->setTextMatrix(r + a, accessCol, access[a]);
                        r += 2;
                    }
                }
            } else if (split) {
                addRow();
                addRow();
                for (int a = 0; a < 3; ++a)
                    m_table->setTextMatrix(r + a, accessCol, access[a]);
            }
        }
        if (BlockRows == 0)
            BlockRows = rowCount;
    }
    if (rowCount <= 1)
        return;
    QString type, room;
    for (int r = 0; r < m_table->Rows(); ++r) {
        const QString t = m_table->TextMatrix(r, 0);
        if (!t.isEmpty())
            type = t;
        else
            m_table->setTextMatrix(r, 0, type);
        if (rooms) {
            const QString l = m_table->TextMatrix(r, 1);
            if (!l.isEmpty())
                room = l;
            else if (BlockRows > 0 && r % BlockRows != 0)
                m_table->setTextMatrix(r, 1, room);
        }
    }
}

void fAnalysis::DropWorkTable(ldb::Database& db) {
    QStringList names;
    try {
        names = db.tempTableNames();
    } catch (const AppError&) {
        return;
    }
    for (const QString& name : names) {
        if (name.compare(kWorkTable, Qt::CaseInsensitive) != 0)
            continue;
        try {
            db.execute(QStringLiteral("DROP TABLE ") + ldb::sqltext::bracketName(name));
        } catch (const AppError&) {
            // a table that cannot be dropped goes with the handle
        }
    }
}

QString fAnalysis::PropertyRowQuery(const QString& type, const QString& line, const QString& station,
                                    const QString& roomCondition, const QString& accessCondition) const {
    return QStringLiteral("SELECT AVG(築年数) AS 平均築年数 , COUNT(1) AS 物件数 , AVG(賃料) AS 平均賃料 , AVG(面積㎡) AS 平均面積 "
                          ", AVG(バス) AS 平均バス , AVG(徒歩) AS 平均徒歩 , AVG(距離) AS 平均距離 "
                          "FROM (SELECT DateDiff('yyyy',IIF(西暦築年月 is null or 西暦築年月 = '' or len(西暦築年月) <> 7, Now(), "
                          "left(西暦築年月, 4) & '/01/01'),Now()) AS 築年数 , 賃料 , 面積㎡ , バス , 徒歩 , 距離 FROM A_物件 "
                          "WHERE 種別 = ")
           + QString::number(Syubetu) + QStringLiteral(" AND タイプ=") + ldb::sqltext::quoteText(type)
           + QStringLiteral(" AND 沿線=") + ldb::sqltext::quoteText(line) + QStringLiteral(" AND 駅名=")
           + ldb::sqltext::quoteText(station) + roomCondition + accessCondition + QStringLiteral(") AS AAA");
}

bool fAnalysis::AnalyzeProperties() {
    ldb::Database db;
    const int n = m_table->Rows();
    bool ok = true;
    dProgressBox& progress = dProgressBox::instance();
    try {
        mShellKt::OpenMainDatabase(db);
        progress.OpenWindow(this, QStringLiteral("分析結果作成中・・・"), n, QStringLiteral("分析結果作成"), false, false);
        QString sql = m_builder.Utilities().RemoveSortOrder(m_propertySql);
        const qsizetype from = sql.indexOf(QStringLiteral("FROM"));
        if (from < 1)
            throw VbError(3131, QStringLiteral("FROM 句の構文エラーです。"));
        const QString head = sql.left(from - 1);
        sql.replace(head, kSelect);
        DropWorkTable(db);
        ldb::SchemaRegistry::instance().ensureTemp(db, kWorkTable);
        db.execute(QStringLiteral("INSERT INTO A_物件 (物件番号,部屋数,間取,バス,徒歩,距離,種別,タイプ,沿線,駅名,西暦築年月,賃料,坪賃料,面積㎡) "
                                  "SELECT * FROM (")
                   + sql + QStringLiteral(") AS T"));
        const bool rooms = Syubetu == 0;
        QString line, station, roomCondition, accessCondition;
        const int roomCol = m_table->ColIndex(QStringLiteral("間取"));
        const int accessCol = m_table->ColIndex(QStringLiteral("アクセス"));
        const auto col = [this](const QString& key) { return m_table->ColIndex(key); };
        for (int i = 0; i < n; ++i) {
            QCoreApplication::processEvents();
            progress.ShowWindow(i);
            if (BlockRows > 0 && i % BlockRows == 0) {
                const QStringList parts = m_table->TextMatrix(i, 0).split(u'-');
                if (parts.size() < 2)
                    throw VbError(9, QStringLiteral("インデックスが有効範囲にありません。"));
                line = parts[0];
                station = parts[1];
                continue;
            }
            if (rooms) {
                static const char* const kConditions[] = {" AND 部屋数=1 AND 間取='R'", " AND 部屋数=1 AND 間取<>'R'",
                                                          " AND 部屋数=2", " AND 部屋数=3", " AND 部屋数>=4"};
                const int at = int(RoomLabels.indexOf(m_table->TextMatrix(i, roomCol)));
                if (at >= 0)
                    roomCondition = QString::fromUtf8(kConditions[at]);
            }
            QString label;
            if (AreaDivision) {
                label = m_table->TextMatrix(i, accessCol);
                if (label == u"バス")
                    accessCondition = QStringLiteral(" AND バス>0");
                else if (label == u"徒歩")
                    accessCondition = QStringLiteral(" AND バス<=0 AND 徒歩>=0");
                else if (label == u"距離")
                    accessCondition = QStringLiteral(" AND バス<0  AND 徒歩<0");
            }
            ldb::Recordset rs = db.openRecordset(
                PropertyRowQuery(m_table->TextMatrix(i, col(QStringLiteral("タイプ"))), line, station, roomCondition, accessCondition),
                ldb::RecordsetKind::Snapshot);
            RecordsetCloser close(rs);
            const auto value = [&rs](const char16_t* f) { return rs[f].isNull() ? 0.0 : rs[f].value().toDouble(); };
            const qint64 count = rs[u"物件数"].toLong();
            const double rent = value(u"平均賃料"), age = value(u"平均築年数"), area = value(u"平均面積");
            m_table->setTextMatrix(i, col(QStringLiteral("物件数")), QString::number(count));
            m_table->setTextMatrix(i, col(QStringLiteral("平均賃料(円)")), rent > 0 ? yen(rent) : QStringLiteral("---"));
            if (AreaDivision) {
                QString text = QStringLiteral("---");
                if (count > 0) {
                    if (label == u"バス")
                        text = value(u"平均バス") > 0 ? fixed(value(u"平均バス"), 0) : text;
                    else if (label == u"徒歩")
                        text = value(u"平均徒歩") >= 0 && !rs[u"平均徒歩"].isNull() ? fixed(value(u"平均徒歩"), 0) : text;
                    else if (label == u"距離")
                        text = value(u"平均距離") > 0 ? fixed(value(u"平均距離"), 0) : text;
                    else
                        text = m_table->TextMatrix(i, col(QStringLiteral("平均時間(分(ｍ))")));
                }
                m_table->setTextMatrix(i, col(QStringLiteral("平均時間(分(ｍ))")), text);
            }
            if (Syubetu != 2)
                m_table->setTextMatrix(i, col(QStringLiteral("平均築年")), age > 0 ? fixed(age, 0) : QStringLiteral("---"));
            m_table->setTextMatrix(i, col(QStringLiteral("平均面積㎡")), area > 0 ? fixed(area, 2) : QStringLiteral("---"));
        }
    } catch (const std::exception& e) {
        ok = false;
        showAnalysisError(e, QStringLiteral("fAnalysis.AnalyzeProperties"), this);
    }
    if (db.isSet() && db.isOpen())
        DropWorkTable(db);
    progress.CloseWindow();
    return ok;
}
