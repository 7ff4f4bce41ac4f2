// The property count script Html\option\bukken_count.js.
#include "web/styles/HtmlStyles.h"

#include "core/config/HpGeneralSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/Clock.h"
#include "web/Html_private.h"
#include "web/PageEncoder.h"

namespace mHpHelper {

namespace {

// These numbers are not the stored 公開オプション values: countSql maps Open to 0, Mail to 1 and Member
// to 2, while Any adds no condition.
enum Scope { Any, Open, Member, Mail, OpenOrMember };

// One count line: variable, publication, kind (-1 any), sub-kind (0 none, 1 first
// flag, 2 second flag), within the new-property window.
struct CountLine {
    const char16_t* name;
    Scope scope;
    int kind;
    int sub;
    bool recent;
};

// Row order is the order of the variables in the script. The size must match the number of rows,
// since a missing one would be zero-filled with a null name. A row with scope Any needs a kind, a
// sub-kind or the recent flag, because countSql would otherwise end in a bare WHERE.
constexpr CountLine kLines[50] = {
    {u"c_opensingle", Open, 0, 1, false},        {u"c_openfamily", Open, 0, 2, false},
    {u"c_openstore", Open, 1, 1, false},         {u"c_openoffice", Open, 1, 2, false},
    {u"c_opencarpark", Open, 2, 0, false},       {u"c_membersingle", Member, 0, 1, false},
    {u"c_memberfamily", Member, 0, 2, false},    {u"c_memberstore", Member, 1, 1, false},
    {u"c_memberoffice", Member, 1, 2, false},    {u"c_membercarpark", Member, 2, 0, false},
    {u"c_mailsingle", Mail, 0, 1, false},        {u"c_mailfamily", Mail, 0, 2, false},
    {u"c_mailstore", Mail, 1, 1, false},         {u"c_mailoffice", Mail, 1, 2, false},
    {u"c_mailcarpark", Mail, 2, 0, false},       {u"c_newopensingle", Open, 0, 1, true},
    {u"c_newopenfamily", Open, 0, 2, true},      {u"c_newopenstore", Open, 1, 1, true},
    {u"c_newopenoffice", Open, 1, 2, true},      {u"c_newopencarpark", Open, 2, 0, true},
    {u"c_newmembersingle", Member, 0, 1, true},  {u"c_newmemberfamily", Member, 0, 2, true},
    {u"c_newmemberstore", Member, 1, 1, true},   {u"c_newmemberoffice", Member, 1, 2, true},
    {u"c_newmembercarpark", Member, 2, 0, true}, {u"c_newmailsingle", Mail, 0, 1, true},
    {u"c_newmailfamily", Mail, 0, 2, true},      {u"c_newmailstore", Mail, 1, 1, true},
    {u"c_newmailoffice", Mail, 1, 2, true},      {u"c_newmailcarpark", Mail, 2, 0, true},
    {u"c_openmembersingle", OpenOrMember, 0, 1, false}, {u"c_openmemberfamily", OpenOrMember, 0, 2, false},
    {u"c_openmemberstore", OpenOrMember, 1, 1, false},  {u"c_openmemberoffice", OpenOrMember, 1, 2, false},
    {u"c_openmembercarpark", OpenOrMember, 2, 0, false}, {u"c_allsingle", Any, 0, 1, false},
    {u"c_allfamily", Any, 0, 2, false},          {u"c_allstore", Any, 1, 1, false},
    {u"c_alloffice", Any, 1, 2, false},          {u"c_allcarpark", Any, 2, 0, false},
    {u"c_open", Open, -1, 0, false},             {u"c_member", Member, -1, 0, false},
    {u"c_mail", Mail, -1, 0, false},             {u"c_allnew", Any, -1, 0, true},
    {u"c_newopen", Open, -1, 0, true},           {u"c_newmember", Member, -1, 0, true},
    {u"c_newmail", Mail, -1, 0, true},           {u"c_openmember", OpenOrMember, -1, 0, false},
    {u"c_allkyojyu", Any, 0, 0, false},          {u"c_alljigyou", Any, 1, 0, false},
};

// Collects one condition per restricting field and joins them with AND. The row c_newopensingle,
// for example, asks for option 0, 種別 = 0, 種目コード LIKE '1?' and the date window.
QString countSql(const CountLine& line, const QString& window) {
    QStringList where;
    switch (line.scope) {
    case Open:
        where << QStringLiteral("HP公開 = True AND 公開オプション = 0");
        break;
    case Member:
        where << QStringLiteral("HP公開 = True AND 公開オプション = 2");
        break;
    case Mail:
        where << QStringLiteral("HP公開 = True AND 公開オプション = 1");
        break;
    case OpenOrMember:
        where << QStringLiteral("HP公開 = True AND (公開オプション = 0 OR 公開オプション = 2)");
        break;
    case Any:
        break;
    }
    // Kind 0 is a real value, so only a negative kind means no restriction.
    if (line.kind >= 0)
        where << QStringLiteral("種別 = ") + QString::number(line.kind);
    // The question mark stands for one character, so both patterns want a two-character code: "10"
    // matches only the first, "01" only the second, and "11" counts in both.
    if (line.sub == 1)
        where << QStringLiteral("種目コード LIKE '1?'");
    else if (line.sub == 2)
        where << QStringLiteral("種目コード LIKE '?1'");
    if (line.recent)
        where << window;
    return QStringLiteral("SELECT COUNT(物件番号) AS 件数 FROM T_取扱物件 WHERE ") + where.join(QStringLiteral(" AND "));
}

// Gives a script line such as c_open="12"; with the value as a quoted string. The value is not
// escaped, so it must hold no quote or backslash; the callers pass digits or a weekday character.
QString assignment(QStringView name, const QString& value) {
    return name.toString() + QStringLiteral("=\"") + value + QStringLiteral("\";\r\n");
}

} // namespace

// Runs one COUNT query per row of kLines, adds the time of the run and writes the whole script in
// one step at the end, so a failed query leaves the existing script untouched. Errors are reported
// here and then thrown on, so the caller must handle them too.
void MakeEstCountJS() {
    try {
        const QString path = AppFolder() + QStringLiteral("Html\\option\\bukken_count.js");
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The register stores 登録日 as "yy/MM/dd": the window compares in that form.
        const QDate today = Clock::today();
        // Year first and fixed width make text order equal date order within a century.
        const QString to = today.toString(QStringLiteral("yy/MM/dd"));
        // Today counts as the first day: with NewUpDate 7 on 24/05/10 the window starts at
        // 24/05/04.
        const QString from = today.addDays(1 - HpGeneralSetting.NewUpDate).toString(QStringLiteral("yy/MM/dd"));
        const QString window = QStringLiteral("登録日>='") + from + QStringLiteral("' AND 登録日<='") + to + u'\'';
        QString text;
        for (const CountLine& line : kLines) {
            // A count runs over the whole property table: the window answers between two.
            mShellKt::LetEventsRun(false);
            ldb::Recordset rs = db.openRecordset(countSql(line, window), ldb::RecordsetKind::ForwardOnly);
            const QString count = rs.eof() ? QStringLiteral("0") : QString::number(rs[u"件数"].toLong());
            text += assignment(line.name, count);
        }
        db.close();
        // Read once, so the date and time parts below belong to the same moment. They are not
        // padded: March gives "3".
        const QDateTime now = Clock::now();
        static const char16_t* const kDays[7] = {u"月", u"火", u"水", u"木", u"金", u"土", u"日"};
        text += assignment(u"c_lastupdated_year", QString::number(now.date().year()));
        text += assignment(u"c_lastupdated_mon", QString::number(now.date().month()));
        text += assignment(u"c_lastupdated_date", QString::number(now.date().day()));
        text += assignment(u"c_lastupdated_time", QString::number(now.time().hour()));
        text += assignment(u"c_lastupdated_min", QString::number(now.time().minute()));
        text += assignment(u"c_lastupdated_sec", QString::number(now.time().second()));
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, hence the 1 taken off for the index.
        text += assignment(u"c_lastupdated_day", QString::fromUtf16(kDays[now.date().dayOfWeek() - 1]));
        const QByteArray bytes = PageEncoder::encode(text);
        // The lambda borrows path and bytes by reference, so RunServed must not return before it
        // has run.
        mShellKt::RunServed([&] { SafeFile::write(AppEnv::nativePath(path), bytes, QStringLiteral("MakeEstCountJS")); });
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("MakeEstCountJS"), e);
        throw;
    }
}

} // namespace mHpHelper
