#include "fixedkey/cFixedKey.h"

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey_private.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"

using namespace FixedKeyPrivate;

namespace {

const char16_t* const kBuiltInKeys[cFixedKey::kBuiltInKeyCount] = {
    u"[[ %会社名% ]]",     u"[[ %Email% ]]",        u"[[ %TEL% ]]",          u"[[ %FAX% ]]",
    u"[[ %住所% ]]",       u"[[ %URL% ]]",          u"[[ %携帯用URL% ]]",    u"[[ %顧客名% ]]",
    u"[[ %顧客名(姓)% ]]", u"[[ %顧客名(名)% ]]",   u"[[ %担当者% ]]",       u"[[ %会社_学校名% ]]",
    u"[[ %部署名% ]]",     u"[[ %役職% ]]",         u"[[ %業者名% ]]",       u"[[ %本日% ]]",
    u"[[ %全物件数% ]]",   u"[[ %空き物件数% ]]",   u"[[ %成約物件数% ]]",   u"[[ %商談中件数% ]]",
    u"[[ %HP公開数% ]]",   u"[[ %HP未公開数% ]]",   u"[[ %新着全物件数% ]]", u"[[ %会員物件数% ]]",
};

constexpr int kTodayIndex = 15;
constexpr int kFirstCountIndex = 16;

const QString& section() {
    static const QString s = QStringLiteral("CustomFixedProperty");
    return s;
}

// Whether the text holds a key at all (the opening is looked for before the pattern).
bool holdsKey(const QString& text) {
    return text.contains(keyOpening()) && keyPattern().match(text).hasMatch();
}

} // namespace

cFixedKey::cFixedKey() {
    ReadDayStyle();
    try {
        const SettingsReader hp(SettingsPaths::systemFile(QStringLiteral("SysHp.ini")));
        m_newUpDate = hp.readLong(QStringLiteral("Homepage"), QStringLiteral("NewUpDate"), 1);
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.Initialize"));
    }
    m_searchCountCache.emplace_back();
    try {
        mShellKt::OpenMainDatabase(m_db);
    } catch (...) {
        m_db = {};
        logSkippedStep(QStringLiteral("cFixedKey.Initialize"));
    }
}

cFixedKey::cFixedKey(QStringList evaluating) : cFixedKey() { m_evaluating = std::move(evaluating); }

cFixedKey::~cFixedKey() {
    try {
        mShellKt::CloseObjects(m_db);
    } catch (...) {
        m_db = {};
    }
}

ldb::Database& cFixedKey::database() {
    if (!m_db.isSet() || !m_db.isOpen()) {
        m_db = {};
        mShellKt::OpenMainDatabase(m_db);
    }
    return m_db;
}

QString cFixedKey::GetFixedKey(int index) {
    if (index < 0 || index >= kBuiltInKeyCount)
        return QString();
    return QString::fromUtf16(kBuiltInKeys[index]);
}

bool cFixedKey::FindFixedKeys(const QString& text) {
    m_foundKeys.clear();
    if (!text.contains(keyOpening()))
        return false;
    QRegularExpressionMatchIterator it = keyPattern().globalMatch(text);
    while (it.hasNext())
        m_foundKeys << it.next().captured(0);
    return !m_foundKeys.isEmpty();
}

QString cFixedKey::ReplaceKey(const QString& strText, std::int16_t, bool blnPrevInstance) {
    return run(strText, Variant::Normal, blnPrevInstance, 0);
}

QString cFixedKey::ReplaceKeyAllSendMailer(const QString& strText, std::int16_t, bool blnPrevInstance) {
    return run(strText, Variant::AllSendMailer, blnPrevInstance, 0);
}

QString cFixedKey::ReplaceKeyTou(const QString& strText, std::int32_t touNo, std::int16_t, bool blnPrevInstance) {
    return run(strText, Variant::Tou, blnPrevInstance, touNo);
}

QString cFixedKey::run(const QString& strText, Variant variant, bool prevInstance, std::int32_t touNo) {
    QString text = strText;
    try {
        if (text.isEmpty() || !FindFixedKeys(text))
            return text;

        // Built-in keys in index order. Each one replaces every exact occurrence of its
        // text; a value that brings a key of a higher index along gets it replaced too.
        for (int i = 0; i < kBuiltInKeyCount; ++i) {
            if (variant != Variant::Normal && i >= 7 && i <= 14)
                continue;  // customer, staff and agent keys wait for the recipient
            if (i == kTodayIndex && holdsKey(text))
                ReadDayStyle();  // a style saved meanwhile applies
            const QString key = GetFixedKey(i);
            if (!text.contains(key))
                continue;
            text.replace(key, builtInValue(i));
        }

        if (!FindFixedKeys(text))
            return text;
        replaceUserKeys(text, prevInstance);

        if (!FindFixedKeys(text))
            return text;
        text = variant == Variant::Tou ? ReplaceBuildingKeys(text, touNo)
                                       : ReplacePropertyKeys(text, variant == Variant::AllSendMailer);
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.ReplaceKey"));
    }
    return text;
}

QString cFixedKey::builtInValue(int index) {
    switch (index) {
    case 0: return m_company;
    case 1: return m_email;
    case 2: return m_tel;
    case 3: return m_fax;
    case 4: return m_address;
    case 5: return m_url;
    case 6: return m_phUrl;
    case 7: return m_custName;
    case 8: return GetCustFamilyName();
    case 9: return GetCustGivenName();
    case 10: return m_tanto;
    case 11: return m_custOffice;
    case 12: return m_custSection;
    case 13: return m_custPost;
    case 14: return m_agentName;
    case kTodayIndex: return GetTodayStyle();
    default: return GetPropertyCount(index);
    }
}

namespace {

// The first blank of a name, half-width or full-width; -1 when none.
qsizetype nameBlank(const QString& name) {
    for (qsizetype i = 0; i < name.size(); ++i)
        if (name[i] == u' ' || name[i] == u'\u3000')
            return i;
    return -1;
}

} // namespace

QString cFixedKey::GetCustFamilyName() const {
    const qsizetype at = nameBlank(m_custName);
    return at < 0 ? m_custName : m_custName.left(at);
}

QString cFixedKey::GetCustGivenName() const {
    const qsizetype at = nameBlank(m_custName);
    return at < 0 ? m_custName : m_custName.mid(at + 1);
}

QString cFixedKey::GetPropertyCount(int index) {
    QString& cached = m_countCache[size_t(index - kFirstCountIndex)];
    if (!cached.isEmpty())
        return cached;
    static const QString live = QStringLiteral("SELECT 物件番号 FROM T_取扱物件");
    static const QString held = QStringLiteral("SELECT 物件番号 FROM T_不要物件");
    static const QString unionAll = QStringLiteral(" UNION ALL ");
    QString sql;
    switch (index) {
    case 16: sql = live + unionAll + held; break;
    case 17: sql = live; break;
    case 18: sql = held + QStringLiteral(" WHERE 物件分類=2"); break;
    case 19: sql = held + QStringLiteral(" WHERE 物件分類=1"); break;
    case 20:
        sql = live + QStringLiteral(" WHERE HP公開=True") + unionAll + held + QStringLiteral(" WHERE HP公開=True AND 物件分類<>3");
        break;
    case 21:
        sql = live + QStringLiteral(" WHERE HP公開=False") + unionAll + held
              + QStringLiteral(" WHERE HP公開=False AND 物件分類<>3");
        break;
    case 22: {
        // 登録日 is kept as "yy/mm/dd"; the window is NewUpDate days up to today.
        const QDate today = Clock::today();
        const QString last = VbFormat::Format(today, u"yy/mm/dd");
        const QString first = VbFormat::Format(today.addDays(-(qint64(m_newUpDate) - 1)), u"yy/mm/dd");
        sql = live + QStringLiteral(" WHERE 登録日>=") + ldb::sqltext::quoteText(first) + QStringLiteral(" AND 登録日<=")
              + ldb::sqltext::quoteText(last);
        break;
    }
    case 23:
        sql = live + QStringLiteral(" WHERE 公開オプション=2") + unionAll + held + QStringLiteral(" WHERE 公開オプション=2");
        break;
    default: return QString();
    }
    try {
        cached = QString::number(GetBukkenSearchData(sql));
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.GetPropertyCount"));
        return QString();  // removes the key; the next replacement tries again
    }
    return cached;
}

std::int32_t cFixedKey::GetBukkenSearchData(const QString& sql, const QString&) {
    if (sql.isEmpty())
        return 0;
    ldb::Database& db = database();
    // The statement is counted inside a SELECT, so only a query can run here and no
    // row is brought over.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Count(*) FROM (") + sql + QStringLiteral(")"),
                                         ldb::RecordsetKind::ForwardOnly);
    RecordsetCloser closer(rs);
    return rs.eof() ? 0 : std::int32_t(rs[0].toLong());
}

QString cFixedKey::GetTodayStyle() const {
    static const char16_t* const formats[] = {u"mm/dd",        u"yy/mm/dd",     u"yyyy/mm/dd",    u"mm月dd日",
                                              u"yy年mm月dd日", u"yyyy年mm月dd日", u"ge年mm月dd日"};
    if (m_todayStyle < 0 || m_todayStyle > 6)
        return QString();
    return VbFormat::Format(Clock::today(), QStringView(formats[m_todayStyle]));
}

void cFixedKey::SetDayStyle(std::int32_t enmStyle) {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    dat.writeNumber(section(), QStringLiteral("TodayStyle"), enmStyle);
    m_todayStyle = enmStyle;
}

void cFixedKey::ReadDayStyle() {
    try {
        const SettingsReader dat(SettingsPaths::sysDatFile());
        m_todayStyle = dat.readLong(section(), QStringLiteral("TodayStyle"), 0);
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.ReadDayStyle"));
    }
}
