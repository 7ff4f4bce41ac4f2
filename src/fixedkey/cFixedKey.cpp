/*
 * Replaces the "[[ %...% ]]" keys of a text by their values, in stages: built-in keys, then user
 * keys, then building or property keys. The public Replace calls all end in run(), which scans the
 * text with FindFixedKeys and stops as soon as no key is left. The stages share the scan result
 * (m_foundKeys, m_keyStarts, m_plainKeys), so whoever changes the text must bring it up to date.
 * The database is reached through database(), which during a replacement also holds one read
 * transaction. A failure is logged, and the text comes back as far as it was replaced.
 */
#include "fixedkey/cFixedKey.h"

#include <QSet>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/cFixedKey_private.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Workspace.h"
#include "platform/text/VbString.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "platform/text/HtmlEscape.h"

using namespace FixedKeyPrivate;

namespace {

// The position in this table is the key's index everywhere else: plainBuiltInValue, the range 7 to
// 14 that replaceBuiltInKeys skips, and the counts from 16 on. A key inserted in the middle shifts
// all of these.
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

} // namespace

cFixedKey::cFixedKey() : cFixedKey(QStringList(), ldb::Database()) {}

// A served database that is open is used as it is and stays the caller's to close; otherwise the
// object opens the main database itself. Neither a settings file that can't be read nor a failed
// open stops the construction: m_newUpDate then keeps its earlier value, and database() tries the
// open again when it is needed.
cFixedKey::cFixedKey(QStringList evaluating, const ldb::Database& served) : m_evaluating(std::move(evaluating)) {
    ReadDayStyle();
    try {
        const SettingsReader hp(SettingsPaths::systemFile(QStringLiteral("SysHp.ini")));
        m_newUpDate = hp.readLong(QStringLiteral("Homepage"), QStringLiteral("NewUpDate"), 1);
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.Initialize"));
    }
    if (served.isSet() && served.isOpen()) {
        m_db = served;
        m_servedDb = true;
        return;
    }
    try {
        mShellKt::OpenMainDatabase(m_db);
    } catch (...) {
        m_db = {};
        logSkippedStep(QStringLiteral("cFixedKey.Initialize"));
    }
}

cFixedKey::~cFixedKey() {
    if (m_servedDb)
        return;
    try {
        mShellKt::CloseObjects(m_db);
    } catch (...) {
        m_db = {};
    }
}

// Ends the running read before its database is closed and swapped. The old database is closed
// unless it was served; the new one counts as owned, so the destructor closes it.
void cFixedKey::useDatabase(const ldb::Database& db) {
    m_reads.reset();
    try {
        if (!m_servedDb)
            mShellKt::CloseObjects(m_db);
    } catch (...) {
    }
    m_db = db;
    m_servedDb = false;
}

// Opens the main database again if it isn't open, and lets a failed open reach the caller. The
// read transaction begins with the first request during a replacement, so a text whose keys need
// no database takes no lock.
ldb::Database& cFixedKey::database() {
    if (!m_db.isSet() || !m_db.isOpen()) {
        m_db = {};
        mShellKt::OpenMainDatabase(m_db);
    }
    // The queries of one replacement read under one lock of the file (a level of its
    // own only when nobody has begun one).
    if (m_replacing && !m_reads && m_db.workspace() && m_db.workspace()->depth() == 0)
        m_reads = std::make_unique<ldb::Transaction>(m_db, ldb::Transaction::Start::ReadOnly);
    return m_db;
}

QString cFixedKey::GetFixedKey(int index) {
    if (index < 0 || index >= kBuiltInKeyCount)
        return QString();
    return QString::fromUtf16(kBuiltInKeys[index]);
}

// Lists the keys in text order, repeated ones included, and leaves the stored scan result alone,
// unlike FindFixedKeys.
QStringList cFixedKey::KeysIn(const QString& text) {
    QStringList keys;
    if (!text.contains(keyOpening()))
        return keys;
    QRegularExpressionMatchIterator it = keyPattern().globalMatch(text);
    while (it.hasNext())
        keys << it.next().captured(0);
    return keys;
}

// Rebuilds the scan result for this text: m_foundKeys and m_keyStarts run in parallel, in text
// order, with repeated keys kept. putValues cuts the text at these positions, so they hold only
// until the text changes.
bool cFixedKey::FindFixedKeys(const QString& text) {
    m_foundKeys.clear();
    m_keyStarts.clear();
    m_plainKeys = true;
    if (!text.contains(keyOpening()))
        return false;
    QRegularExpressionMatchIterator it = keyPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        m_keyStarts << m.capturedStart();
        m_foundKeys << m.captured(0);
        // The search starts at 1 to pass over the key's own opening at 0.
        if (m_foundKeys.constLast().indexOf(keyOpening(), 1) >= 0)
            m_plainKeys = false;  // "[[ %[[ %a% ]]": the inner key is no match of its own
    }
    return !m_foundKeys.isEmpty();
}

// One pass over the scanned keys gives the same text as replacing the keys one after
// another when no key hides another and no value brings a '[' or a '%': every exact
// occurrence of a key's text is then one of the scanned keys, and a value can neither
// form a key nor open or close one around it. The keys left are the scanned ones.
void cFixedKey::putValues(QString& text, const std::vector<std::pair<QString, QString>>& values) {
    if (values.empty())
        return;
    bool onePass = m_plainKeys;
    for (const auto& [key, value] : values)
        if (value.contains(u'[') || value.contains(u'%')) {
            onePass = false;
            break;
        }
    if (!onePass) {
        // Here the order of values matters, since a value put in early may contain a key that
        // comes later in the list. The text is scanned again afterwards because the stored
        // positions no longer fit, and keys brought in by values must be found by the next stage.
        for (const auto& [key, value] : values)
            text.replace(key, value);
        FindFixedKeys(text);
        return;
    }
    // Points into values instead of copying the texts. If a key is listed twice the first value
    // wins, just as in the one-after-another replacement, where the first pass leaves nothing for
    // the second.
    QHash<QString, const QString*> byKey;
    byKey.reserve(qsizetype(values.size()));
    for (const auto& [key, value] : values)
        if (!byKey.contains(key))
            byKey.insert(key, &value);
    // In "A[[ %TEL% ]]B[[ %x% ]]" the keys start at 1 and 13. With "03" for TEL, out is "A03",
    // from moves to 1 + 11 = 12, "B" is copied, and the unknown key is kept with its new start 4.
    QString out;
    out.reserve(text.size());
    QStringList keysLeft;
    QList<qsizetype> startsLeft;
    qsizetype from = 0;
    for (qsizetype i = 0; i < m_foundKeys.size(); ++i) {
        const QString& key = m_foundKeys[i];
        const qsizetype start = m_keyStarts[i];
        out.append(QStringView(text).mid(from, start - from));
        if (const auto v = byKey.constFind(key); v != byKey.constEnd()) {
            out.append(**v);
        } else {
            // The size is taken before the key is appended, which makes it the key's start in the
            // new text.
            startsLeft << out.size();
            keysLeft << key;
            out.append(key);
        }
        from = start + key.size();
    }
    out.append(QStringView(text).mid(from));
    text = std::move(out);
    m_foundKeys = std::move(keysLeft);
    m_keyStarts = std::move(startsLeft);
}

// The unnamed number is ignored: whatever the caller passes, all keys are tried.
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
    // Ends the read on each way out of run(), early returns and failures included. m_reads is
    // moved out first, so it is gone from the object even when the commit throws.
    struct Replacing {
        cFixedKey& fk;
        explicit Replacing(cFixedKey& f) : fk(f) { fk.m_replacing = true; }
        ~Replacing() {
            fk.m_replacing = false;
            if (auto reads = std::move(fk.m_reads)) {
                try {
                    reads->commit();  // nothing was written: this ends the read
                } catch (...) {
                }
            }
        }
    } replacing(*this);
    try {
        if (text.isEmpty() || !FindFixedKeys(text))
            return text;

        // An empty m_foundKeys after a stage spares the following ones, so each stage has to leave
        // the list matching the text.
        replaceBuiltInKeys(text, variant);
        if (m_foundKeys.isEmpty())
            return text;
        replaceUserKeys(text, prevInstance);
        if (m_foundKeys.isEmpty())
            return text;
        if (variant == Variant::Tou)
            replaceBuildingKeys(text, touNo);
        else
            replacePropertyKeys(text, variant == Variant::AllSendMailer);
    } catch (...) {
        // The exception goes no further: the caller gets the text with the remaining keys still in
        // it.
        logSkippedStep(QStringLiteral("cFixedKey.ReplaceKey"));
    }
    return text;
}

void cFixedKey::replaceBuiltInKeys(QString& text, Variant variant) {
    const auto skipped = [variant](int i) {
        return variant != Variant::Normal && i >= 7 && i <= 14;  // customer, staff and agent keys wait for the recipient
    };
    // The values of the keys the text holds; a value with a key in it (or a text in
    // which a key hides another) needs the keys replaced one after another.
    std::vector<std::pair<QString, QString>> values;
    // Values already worked out, by index. If a later one turns out to contain '[' or '%', the
    // second loop takes them from here instead of working them out again, which for a count could
    // mean another query.
    QHash<int, QString> worked;
    bool onePass = m_plainKeys;
    if (onePass) {
        // Only keys present in the text are worked out, so a text without count keys runs no count
        // query here.
        const QSet<QString> present(m_foundKeys.cbegin(), m_foundKeys.cend());
        for (int i = 0; i < kBuiltInKeyCount && onePass; ++i) {
            const QString key = GetFixedKey(i);
            if (skipped(i) || !present.contains(key))
                continue;
            const QString value = builtInValue(i);
            worked.insert(i, value);
            values.emplace_back(key, value);
            onePass = !value.contains(u'[') && !value.contains(u'%');
        }
    }
    if (onePass) {
        putValues(text, values);
        return;
    }
    // Index after index: a value that brings a key of a higher index along gets it
    // replaced too, one of a lower index stays.
    for (int i = 0; i < kBuiltInKeyCount; ++i) {
        // The text is searched afresh for each index. If the company name (0) contains "[[ %TEL%
        // ]]" (2), that key is still replaced; a telephone value containing the company key keeps
        // it, because index 0 is already done.
        const QString key = GetFixedKey(i);
        if (skipped(i) || !text.contains(key))
            continue;
        const auto w = worked.constFind(i);
        text.replace(key, w != worked.constEnd() ? *w : builtInValue(i));
    }
    FindFixedKeys(text);
}

bool cFixedKey::HtmlColumn(const QString& name) {
    static const QStringList columns{QStringLiteral("Webコメント"), QStringLiteral("Webコメント2"),
                                     QStringLiteral("携帯Webコメント"), QStringLiteral("フリーテキスト")};
    return columns.contains(name, Qt::CaseInsensitive);
}

// In HTML mode the value is escaped once, here; values kept for reuse are already in their final
// form.
QString cFixedKey::forMode(const QString& value) const {
    return m_htmlMode ? HtmlEscape::HtmlText(value) : value;
}

QString cFixedKey::builtInValue(int index) { return forMode(plainBuiltInValue(index)); }

QString cFixedKey::plainBuiltInValue(int index) {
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
    case kTodayIndex:
        ReadDayStyle();  // a style saved meanwhile applies
        return GetTodayStyle();
    // Indexes from 16 on are the property counts.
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

// The part before the first blank: "AB CD" gives "AB" here and "CD" as the given name. A name
// without a blank is returned whole by both methods.
QString cFixedKey::GetCustFamilyName() const {
    const qsizetype at = nameBlank(m_custName);
    return at < 0 ? m_custName : m_custName.left(at);
}

QString cFixedKey::GetCustGivenName() const {
    const qsizetype at = nameBlank(m_custName);
    return at < 0 ? m_custName : m_custName.mid(at + 1);
}

// Takes an index from 16 to 23, as the cache slot is worked out before the switch checks it (16 is
// slot 0, 23 is slot 7). A count is queried once and then kept for the life of the object; a
// failed one is not kept.
QString cFixedKey::GetPropertyCount(int index) {
    QString& cached = m_countCache[size_t(index - kFirstCountIndex)];
    if (!cached.isEmpty())
        return cached;
    static const QString live = QStringLiteral("SELECT 物件番号 FROM T_取扱物件");
    static const QString held = QStringLiteral("SELECT 物件番号 FROM T_不要物件");
    // UNION ALL keeps every row, so a number found in both tables counts twice; a plain UNION
    // would merge them.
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
        // Today is one of the days: with 1 both ends are today, with 7 the window starts six days
        // back.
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

// Returns the number of rows the query gives, 0 for an empty statement. Errors reach the caller.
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

// The style is an index into formats, 0 to 6: style 3 writes 5 March as "03月05日". Any other number
// gives an empty text, which removes the key.
QString cFixedKey::GetTodayStyle() const {
    static const char16_t* const formats[] = {u"mm/dd",        u"yy/mm/dd",     u"yyyy/mm/dd",    u"mm月dd日",
                                              u"yy年mm月dd日", u"yyyy年mm月dd日", u"ge年mm月dd日"};
    if (m_todayStyle < 0 || m_todayStyle > 6)
        return QString();
    return VbFormat::Format(Clock::today(), QStringView(formats[m_todayStyle]));
}

void cFixedKey::SetDayStyle(std::int32_t enmStyle) {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    // The member changes only after the write has been checked, so a failed save that throws
    // leaves the old style in use.
    IniFile::requireWritten(dat.writeNumber(section(), QStringLiteral("TodayStyle"), enmStyle),
                            QStringLiteral("cFixedKey.SetDayStyle"));
    m_todayStyle = enmStyle;
}

// Runs at construction and again for each value of today's key. A failed read is logged and the
// style read before stays.
void cFixedKey::ReadDayStyle() {
    try {
        const SettingsReader dat(SettingsPaths::sysDatFile());
        m_todayStyle = dat.readLong(section(), QStringLiteral("TodayStyle"), 0);
    } catch (...) {
        logSkippedStep(QStringLiteral("cFixedKey.ReadDayStyle"));
    }
}
