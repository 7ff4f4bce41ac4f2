#include "property/evaluation/cEvaluation.h"

#include <QHash>
#include <algorithm>
#include <limits>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace {

const QString kSection = QStringLiteral("Evaluation");
const QString kCodeKeys[3] = {QStringLiteral("EvaluationItemCode_k"), QStringLiteral("EvaluationItemCode_z"),
                              QStringLiteral("EvaluationItemCode_p")};
const QString kNoCode = QString(cEvaluation::kItemCount, QLatin1Char('0'));

cPrivateProfile profile(const QString& key) {
    cPrivateProfile p;
    p.setFileName(SettingsPaths::sysCfgFile());
    p.setSectionName(kSection);
    p.setKeyName(key);
    return p;
}

QString cleaned(const QString& text) { return mShellKt::RemoveNewLines(text.trimmed(), true); }

// A whole number of 32 bits, halves to even (CLng); beyond the range: overflow.
qint32 whole(double value) {
    const double r = VbConvert::roundHalfEven(value);
    if (!(r >= double(std::numeric_limits<qint32>::min()) && r <= double(std::numeric_limits<qint32>::max())))
        throw VbError(6, VbError::describe(6), QStringLiteral("cEvaluation"));
    return qint32(r);
}

// The running total: total + points exactly, the sum made whole.
void addPoints(qint32& total, double points) { total = whole(double(total) + points); }

QString textOf(const ldb::Recordset& rs, QStringView column) { return rs[column].text(); }

// The year of a "YYYY/MM" building date (a month 00 reads as January).
int buildingYear(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    bool okYear = false, okMonth = true;
    const int year = parts.value(0).trimmed().toInt(&okYear);
    int month = 1;
    if (parts.size() > 1)
        month = parts[1].trimmed().toInt(&okMonth);
    if (month == 0)
        month = 1;
    if (!okYear || !okMonth || year < 100 || year > 9999 || month < 1 || month > 12)
        throw VbError(13, VbError::describe(13), QStringLiteral("cEvaluation"));
    return year;
}

} // namespace

cEvaluation::cEvaluation() { ReadEvaluationParameter(); }

double cEvaluation::numberOf(const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return 0;
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toDouble();
    case QMetaType::Bool:
        return value.toBool() ? -1 : 0;
    default:
        return VbConvert::Val(value.toString());
    }
}

void cEvaluation::ReadEvaluationParameter() {
    m_itemCodes = {};
    cPrivateProfile p = profile(QStringLiteral("RoomPoint"));
    p.setDefault(QStringLiteral("2"));
    // The program writes a whole number; anything else takes its leading number,
    // halves to even, held within 16 bits.
    const double room = VbConvert::roundHalfEven(VbConvert::Val(cleaned(p.GetString()).trimmed()));
    m_roomPoint = std::int16_t(std::clamp(room, double(std::numeric_limits<std::int16_t>::min()),
                                          double(std::numeric_limits<std::int16_t>::max())));
    for (int k = 0; k < 3; ++k) {
        cPrivateProfile c = profile(kCodeKeys[k]);
        c.setDefault(kNoCode);
        m_itemCodes[k] = cleaned(c.GetString()).trimmed();
    }
}

void cEvaluation::WriteEvaluationParameter() const {
    bool written = profile(QStringLiteral("RoomPoint")).SetString(QString::number(m_roomPoint)) != 0;
    for (int k = 0; k < 3; ++k)
        written = profile(kCodeKeys[k]).SetString(cleaned(m_itemCodes[k])) != 0 && written;
    IniFile::requireWritten(written, QStringLiteral("cEvaluation.WriteEvaluationParameter"));
}

double cEvaluation::GetEvaluationAvarage(std::int16_t syubetu, ldb::Database& db) const {
    OpenIfNone own(db);
    const QString kind = QString::number(syubetu);
    const QString sql =
        QStringLiteral("SELECT AVG(評価点) AS 平均 FROM ( ")
        + QStringLiteral("SELECT 物件番号,評価点 FROM T_取扱物件 LEFT JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID=T_取扱物件.物件番号 WHERE 種別=")
        + kind
        + QStringLiteral(" UNION SELECT 物件番号,評価点 FROM T_不要物件 LEFT JOIN 緯度経度マスタ ON 緯度経度マスタ.物件ID=T_不要物件.物件番号 WHERE 種別=")
        + kind + QStringLiteral(") AS T");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser closeRs(rs);
    if (rs.eof() || rs[u"平均"].isNull())
        return 0;
    return VbConvert::roundHalfEven(rs[u"平均"].toDouble() * 10) / 10;
}

double cEvaluation::SetEvaluationDetails(std::int32_t bukkenNo, ldb::Recordset* row, bool breakDown, ldb::Database& db) {
    try {
        OpenIfNone own(db);
        if (row && row->isSet())
            return score(*row, breakDown, db);
        for (const QString& table : {QStringLiteral("T_取扱物件"), QStringLiteral("T_不要物件")}) {
            ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM ") + table
                                                     + QStringLiteral(" WHERE 物件番号=") + QString::number(bukkenNo),
                                                 ldb::RecordsetKind::Snapshot);
            RecordsetCloser closeRs(rs);
            if (!rs.eof())
                return score(rs, breakDown, db);
        }
        return 0;
    } catch (const std::exception& e) {
        const auto [number, description] = errorInfo(e);
        const auto* app = dynamic_cast<const AppError*>(&e);
        Logger().WarnOut(WindowsUserName() + QStringLiteral(".cEvaluation.SetEvaluationDetails"), number,
                         description, app ? app->source() : QString());
        // Callers score rows inside their write transaction: the box follows its end.
        DeferredMessage::showError(DeferredMessage::workspaceOf(db), e,
                                   {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo：")});
        return 0;
    }
}

double cEvaluation::score(const ldb::Recordset& row, bool breakDown, ldb::Database& db) {
    const qint64 kind = row[u"種別"].toLong(-1);
    if (kind < 0 || kind > kSyubetuCount)
        throw VbError(9, VbError::describe(9), QStringLiteral("cEvaluation"));
    const QString code = m_itemCodes[std::size_t(kind)];
    m_rangesRead = false;
    qint32 total = 0;
    for (int i = 0; i < code.size(); ++i) {
        if (code[i] != QLatin1Char('1'))
            continue;
        const int c = i;
        if (c == 3)
            ScoreFeatureConditions(GetFeatureNames(row, int(kind), db), int(kind), db, total, breakDown);
        else if (c <= 6)
            ScoreItemConditions(c, row, db, total, breakDown);
        else if (c <= 11)
            ScoreRangeConditions(c, row, db, total, breakDown);
    }
    ScoreKeywords(textOf(row, u"メモ"), db, total, breakDown);
    return total > 0 ? total : 0;
}

void cEvaluation::ScoreItemConditions(int category, const ldb::Recordset& row, ldb::Database& db, qint32& total,
                                      bool lines) {
    static const char16_t* const columns[] = {u"沿線", u"駅名", u"間取", nullptr, u"向き", u"小学校区", u"中学校区"};
    const QString value = textOf(row, columns[category]);
    if (value.isEmpty())
        return;
    const QString base = QStringLiteral("SELECT 評価名称,評価点 FROM 評価条件マスタ WHERE 評価タイプ=1 AND 評価対象=True AND 評価カテゴリ=")
                         + QString::number(category);
    const QString order = QStringLiteral(" ORDER BY 評価ID");

    if (category == 0) {
        // The line number is compared with the leading number of each name.
        const QVariant lineNo = row[u"沿線番号"].value();
        if (lineNo.isNull() || !lineNo.isValid())
            return;
        const double no = numberOf(lineNo);
        ldb::Recordset rs = db.openRecordset(base + order, ldb::RecordsetKind::Snapshot);
        RecordsetCloser closeRs(rs);
        for (; !rs.eof(); rs.moveNext()) {
            if (VbConvert::Val(rs[u"評価名称"].text()) != no)
                continue;
            const double points = numberOf(rs[u"評価点"].value());
            addPoints(total, points);
            if (lines)
                AddOutline(ConfigSetting.TrainNm + QStringLiteral("が「") + value + QStringLiteral("」と一致します"),
                           whole(points));
            return;
        }
        return;
    }

    const QString wanted = category == 1
                               ? textOf(row, u"沿線番号") + QLatin1Char('-') + textOf(row, u"駅番号")
                               : value;
    // The database compares texts without letter case; the exact match is made here.
    ldb::Recordset rs = db.openRecordset(base + QStringLiteral(" AND 評価名称=?") + order,
                                         ldb::RecordsetKind::Snapshot, 0, {wanted});
    RecordsetCloser closeRs(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs[u"評価名称"].text();
        if (name != wanted)
            continue;
        const double points = numberOf(rs[u"評価点"].value());
        addPoints(total, points);
        if (lines) {
            static const char16_t* const labels[] = {nullptr, nullptr, u"間取", nullptr, u"向き", u"小学校区", u"中学校区"};
            const QString text = category == 1
                                     ? ConfigSetting.StationNm + QStringLiteral("が「") + value + QStringLiteral("」と一致します")
                                     : QString::fromUtf16(labels[category]) + QStringLiteral("が「") + name
                                           + QStringLiteral("」と一致します");
            AddOutline(text, whole(points));
        }
        if (category == 2) {
            const double bonus = numberOf(row[u"部屋数"].value()) * double(m_roomPoint);
            addPoints(total, bonus);
            if (lines)
                AddOutline(QStringLiteral("部屋数×1部屋毎の加点"), whole(bonus));
        }
        return;
    }
}

QString cEvaluation::GetFeatureNames(const ldb::Recordset& row, int syubetu, ldb::Database& db) const {
    const QString code = textOf(row, u"特色コード");
    if (!code.contains(QLatin1Char('1')))
        return {};
    // One read of the kind's feature list; the first row of each position names it.
    QHash<qint64, QString> names;
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示順番,特色名称 FROM 特色マスタ WHERE 種別番号=")
                                             + QString::number(syubetu),
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser closeRs(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 pos = rs[u"表示順番"].toLong(-1);
        if (!names.contains(pos))
            names.insert(pos, rs[u"特色名称"].text());
    }
    QString joined;
    for (int i = 0; i < code.size(); ++i)
        if (code[i] == QLatin1Char('1'))
            joined += names.value(i);
    return joined;
}

void cEvaluation::ScoreFeatureConditions(const QString& names, int syubetu, ldb::Database& db, qint32& total,
                                         bool lines) {
    if (names.isEmpty())
        return;
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 評価名称,評価点 FROM 評価条件マスタ WHERE 評価タイプ=1 AND 評価対象=True AND 評価カテゴリ=3 AND 物件種別=")
            + QString::number(syubetu) + QStringLiteral(" ORDER BY 評価ID"),
        ldb::RecordsetKind::Snapshot);
    RecordsetCloser closeRs(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs[u"評価名称"].text();
        if (!names.contains(name, Qt::CaseSensitive))
            continue;
        const double points = numberOf(rs[u"評価点"].value());
        addPoints(total, points);
        if (lines)
            AddOutline(QStringLiteral("特色に「") + name + QStringLiteral("」が含まれています"), whole(points));
    }
}

void cEvaluation::ScoreRangeConditions(int category, const ldb::Recordset& row, ldb::Database& db, qint32& total,
                                       bool lines) {
    double value = 0;
    switch (category) {
    case 7:
        value = numberOf(row[u"面積㎡"].value());
        if (value == 0)
            return;
        break;
    case 8:
    case 9:
        value = numberOf(row[category == 8 ? u"バス" : u"徒歩"].value());
        if (value <= 0)
            return;
        break;
    case 10:
        value = numberOf(row[u"距離"].value());
        if (value <= 0)
            return;
        break;
    default: {
        const QString built = textOf(row, u"西暦築年月").trimmed();
        if (built.isEmpty())
            return;
        value = Clock::today().year() - buildingYear(built);
    }
    }

    if (!m_rangesRead) {
        // Every range condition in one read, in the order they are tried.
        m_ranges.clear();
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 評価カテゴリ,評価条件,評価範囲,評価点 FROM 評価条件マスタ WHERE 評価タイプ=2 "
                           "ORDER BY 優先順位 ASC, 評価ID ASC"),
            ldb::RecordsetKind::Snapshot);
        RecordsetCloser closeRs(rs);
        for (; !rs.eof(); rs.moveNext())
            m_ranges.push_back({int(rs[u"評価カテゴリ"].toLong(-1)), numberOf(rs[u"評価条件"].value()),
                                rs[u"評価範囲"].toBool(), rs[u"評価点"].value()});
        m_rangesRead = true;
    }
    for (const RangeCondition& r : m_ranges) {
        if (r.category != category)
            continue;
        const double bound = r.bound;
        if (category == 11 && bound <= 0)
            continue;
        const bool atLeast = r.atLeast;
        if (atLeast ? !(value >= bound) : !(value <= bound))
            continue;
        const double points = numberOf(r.points);
        addPoints(total, points);
        if (lines) {
            const QString b = VbFormat::Str(bound);
            QString text;
            switch (category) {
            case 7: text = QStringLiteral("面積が") + b + (atLeast ? QStringLiteral("㎡以上です") : QStringLiteral("㎡以下です")); break;
            case 8: text = QStringLiteral("バス") + b + (atLeast ? QStringLiteral("分以上です") : QStringLiteral("分以内です")); break;
            case 9: text = QStringLiteral("徒歩") + b + (atLeast ? QStringLiteral("分以上です") : QStringLiteral("分以内です")); break;
            case 10: text = QStringLiteral("距離") + b + (atLeast ? QStringLiteral("ｍ以上です") : QStringLiteral("ｍ以内です")); break;
            default: text = QStringLiteral("築") + b + (atLeast ? QStringLiteral("年以上です") : QStringLiteral("年以内です")); break;
            }
            AddOutline(text, whole(points));
        }
        return;
    }
}

void cEvaluation::ScoreKeywords(const QString& memo, ldb::Database& db, qint32& total, bool lines) {
    if (memo.isEmpty())
        return;
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 評価名称,評価点 FROM 評価条件マスタ WHERE 評価タイプ=3 ORDER BY 評価ID"),
        ldb::RecordsetKind::Snapshot);
    RecordsetCloser closeRs(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const QString keyword = rs[u"評価名称"].text();
        // An empty keyword is found at the start of any memo, as InStr finds it.
        if (!memo.contains(keyword, Qt::CaseSensitive))
            continue;
        const double points = numberOf(rs[u"評価点"].value());
        addPoints(total, points);
        if (lines)
            AddOutline(QStringLiteral("メモに「") + keyword + QStringLiteral("」が含まれています"), whole(points));
    }
}

void cEvaluation::AddOutline(const QString& text, qint32 points) {
    if (!m_outputMode)
        return;
    m_outline.last() = text + QLatin1Char(',') + QString::number(points);
    m_outline.append(QString());
}
