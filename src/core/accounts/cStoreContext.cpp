/*
 * Answers who is using the program, what that user may do and which numbered customer data set is
 * selected. The user lookups open the database, search VPN管理者マスタ by login name and close it again,
 * so a changed row takes effect at the next call. Selection counts the numbered tables, reads the
 * user's access flags and derives m_selectNumber from both; the captions then show that number.
 * Database path and table name prefix must be set before anything is counted or looked up.
 * Database errors become fallback values in the user lookups, but pass through to the caller from
 * counting and TableExists.
 */
#include "core/accounts/cStoreContext.h"

#include <QSet>

#include "core/accounts/AccountTables.h"
#include "core/accounts/StoredPassword.h"
#include "core/os/cShlwVB.h"
#include "platform/db/Database.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/VbError.h"

namespace {

const QString kAccounts = QStringLiteral("VPN管理者マスタ");

// Closes the recordset and the database when the scope ends, whatever happened.
struct Closer {
    // A Closer is declared after the objects it refers to, so it is destroyed before them and can
    // still reach both.
    ldb::Database& db;
    ldb::Recordset* rs = nullptr;
    ~Closer() {
        // An exception leaving a destructor would end the program, above all while another one is
        // already unwinding, so errors on closing are dropped.
        try {
            // The recordset goes first because it belongs to the database closed after it.
            if (rs && rs->isSet() && rs->isOpen())
                rs->close();
            if (db.isSet() && db.isOpen())
                db.close();
        } catch (...) {
        }
    }
};

} // namespace

namespace {
// Not owned: whoever sets it must keep the object alive until it is replaced or reset with null,
// which brings the built-in context back.
IStoreContext* g_replacement = nullptr;
} // namespace

IStoreContext& StoreContext() {
    static cStoreContext context;
    return g_replacement != nullptr ? *g_replacement : context;
}

void setStoreContext(IStoreContext* context) { g_replacement = context; }

ldb::Database cStoreContext::openDatabase() const {
    // The password part is added only when there is a password; otherwise the connect string stays
    // empty.
    const QString connect = m_databasePassword.isEmpty() ? QString() : QStringLiteral(";pwd=") + m_databasePassword;
    return ldb::Engine::instance().defaultWorkspace().openDatabase(AppEnv::nativePath(m_databasePath), false, false,
                                                                   connect);
}

void cStoreContext::setSelectNumber(const QString& number) {
    // The number becomes part of table, file and folder names: only digits may pass.
    bool digits = number.size() <= 3;
    // Comparing with the range 0 to 9 also refuses full-width digits, which a general digit test
    // would accept. "" and "12" pass; "1a" and "1234" throw, and the old number stays.
    for (QChar c : number)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        throw VbError(5, VbError::describe(5), QStringLiteral("cStoreContext.SelectNumber"));
    m_selectNumber = number;
}

QString cStoreContext::DiscriminateDataSets(const QString& bitstr, short tblcnt) const {
    // Position i of the flags stands for set i, position 0 for the unnumbered one, and '0' means
    // usable. With tblcnt 2, "1011" is cut to "101", whose single zero gives "1"; "001" has two
    // zeros and gives "999". The lower bound of 0 matters because left() with a negative length
    // returns the whole string.
    const QString flags = bitstr.left(qMax(0, int(tblcnt) + 1));
    int zeros = 0;
    int at = -1;
    for (int i = 0; i < flags.size(); ++i)
        if (flags[i] == u'0') {
            ++zeros;
            at = i;
        }
    if (zeros == 0)
        return {};
    if (zeros == 1)
        return at == 0 ? QString() : QString::number(at);
    return QStringLiteral("999");
}

void cStoreContext::CountDataSets() {
    ldb::Database db = openDatabase();
    QSet<QString> names;
    {
        // The inner block closes the database before the counting starts; only the collected names
        // are needed from then on.
        Closer c{db};
        for (const ldb::TableDefInfo& t : db.tableDefs())
            names.insert(t.name);
    }
    int n = 0;
    // Counting stops at the first gap: with numbers 1, 2 and 4 present the result is 2.
    while (names.contains(m_checkTableName + QString::number(n + 1)))
        ++n;
    m_dataSetCount = n;
}

void cStoreContext::SelectCustDataNumber(int selectMode, bool& bNumberChange) {
    if (selectMode < 0 || selectMode > 2)
        return;
    // Only mode 0 counts again; modes 1 and 2 work with the count left by an earlier call.
    if (selectMode == 0)
        CountDataSets();
    if (m_dataSetCount == 0) {
        // Without numbered sets, modes 0 and 2 fall back to the unnumbered one, while mode 1
        // leaves the selection as it was.
        if (selectMode != 1)
            m_selectNumber.clear();
        return;
    }
    const QString flags = VPNAccessNoBitGet();
    const QString choice = DiscriminateDataSets(flags, short(m_dataSetCount));
    // Several sets are usable. Mode 0 takes the lowest, so flags "1001" with three sets select
    // "1"; mode 1 asks through the form; mode 2 keeps the current number.
    if (choice == QLatin1String("999")) {
        if (selectMode == 0) {
            for (int i = 0; i < flags.size() && i <= m_dataSetCount; ++i)
                if (flags[i] == u'0') {
                    m_selectNumber = i == 0 ? QString() : QString::number(i);
                    break;
                }
        } else if (selectMode == 1) {
            if (!m_custSelectForm)
                throw VbError(91, QStringLiteral("オブジェクト変数または With ブロック変数が設定されていません。"), QStringLiteral("cStoreContext.SelectCustDataNumber"));
            // The only place that assigns bNumberChange, so the caller has to initialise it.
            bNumberChange = m_custSelectForm();
        }
        return;
    }
    m_selectNumber = choice;
}

bool cStoreContext::CheckFormAccessAuthority() const {
    // VPNReadAdminLevel answers 0 on a database error and 4 for an unknown user; neither value
    // passes this or the two following checks.
    const int level = VPNReadAdminLevel();
    return level == 1 || level == 2 || level == 5;
}
bool cStoreContext::CheckBukkenOnlyAuthority() const { return VPNReadAdminLevel() == 5; }
bool cStoreContext::CheckAdminOnlyAuthority() const { return VPNReadAdminLevel() == 1; }

bool cStoreContext::TableExists(const QString& sTableName) const {
    ldb::Database db = openDatabase();
    Closer c{db};
    // Names must match exactly, letter case included. Closer also covers the early return.
    for (const ldb::TableDefInfo& t : db.tableDefs())
        if (t.name == sTableName)
            return true;
    return false;
}

QString cStoreContext::selectTableFile(const QString& sSelectNum) const {
    // The set number stands directly before .ini, so set 2 uses a file whose name ends in 2.ini.
    return cShlwVB::VBRemoveExtension(m_sysCfgFilePath) + sSelectNum + QStringLiteral(".ini");
}

QString cStoreContext::SelectTableName(const QString& sSelectNum) const {
    cPrivateProfile ini;
    ini.setFileName(selectTableFile(sSelectNum));
    ini.setSectionName(QStringLiteral("Option"));
    ini.setKeyName(QStringLiteral("TableName"));
    ini.setDefault(QStringLiteral("顧客データ") + sSelectNum);
    // The limit counts cp932 bytes, not characters, so a name of double-byte characters is cut
    // after 127 of them.
    return TextCodec::cp932Left(ini.GetString(), 254);
}

void cStoreContext::setSelectTableName(const QString& sSelectNum, const QString& value) {
    cPrivateProfile ini;
    ini.setFileName(selectTableFile(sSelectNum));
    ini.setSectionName(QStringLiteral("Option"));
    ini.setKeyName(QStringLiteral("TableName"));
    // An empty value stores the default name instead, the same text SelectTableName uses when the
    // key is missing.
    IniFile::requireWritten(ini.SetString(value.isEmpty() ? QStringLiteral("顧客データ") + sSelectNum : value) != 0,
                            QStringLiteral("cStoreContext.setSelectTableName"));
}

QString cStoreContext::AddCaptionInfo(const QString& sCaption) const {
    QString s = sCaption + QStringLiteral(" ＜ユーザー名 [") + VPNReadUserNameGet() + QStringLiteral("] ／ 権限 [")
                + VPNAdminNameGet() + QStringLiteral("]");
    // The set part needs both a chosen number and at least one counted set. It reads the set's
    // name from its ini file on every call.
    if (!m_selectNumber.isEmpty() && m_dataSetCount > 0)
        s += QStringLiteral(" ／ 選択顧客データ [") + m_selectNumber + QStringLiteral("：")
             + SelectTableName(m_selectNumber) + QStringLiteral("]");
    return s + QStringLiteral("＞");
}

QString cStoreContext::AddCaptionInfoShort(const QString& sCaption) const {
    QString suffix = QStringLiteral(" ＜[") + VPNReadUserNameGet() + QStringLiteral("]／[") + VPNAdminNameGet()
                     + QStringLiteral("]");
    const bool selected = !m_selectNumber.isEmpty() && m_dataSetCount > 0;
    if (selected)
        suffix += QStringLiteral("／[") + m_selectNumber + QStringLiteral("]");
    suffix += QStringLiteral("＞");
    // Only the suffix is narrowed, user and authority names included; the caller's caption keeps
    // its form.
    if (selected)
        suffix = TextConvert::toNarrow(suffix);
    return sCaption + suffix;
}

QString cStoreContext::VPNLoginUserNmGet() const { return WindowsUserName().left(255); }

int cStoreContext::VPNReadAdminLevel() const {
    try {
        ldb::Database db = openDatabase();
        ldb::Recordset rs;
        Closer c{db, &rs};
        // If a login name has several rows, the one with the lowest ライセンスNO decides. The other
        // lookups sort the same way, so they agree on the row.
        rs = db.openRecordset(QStringLiteral("SELECT 権限番号 FROM VPN管理者マスタ WHERE ログイン名=? ORDER BY ライセンスNO"),
                              ldb::RecordsetKind::Snapshot, 0, {VPNLoginUserNmGet()});
        if (rs.eof())
            return 4;
        return int(rs.field(0).toLong());
    } catch (const ldb::DbError&) {
        return 0;
    }
}

int cStoreContext::VPNReadAdminLevel2(const QString& loginName, const QString& password) {
    if (loginName.trimmed().isEmpty())
        return 0;  // blank rows are free slots, never accounts
    try {
        ldb::Database db = openDatabase();
        ldb::Recordset rs;
        Closer c{db, &rs};
        rs = db.openRecordset(
            QStringLiteral("SELECT ライセンスNO, パスワード, 権限番号 FROM VPN管理者マスタ WHERE ログイン名=? ORDER BY ライセンスNO"),
            ldb::RecordsetKind::Snapshot, 0, {loginName.trimmed()});
        if (rs.eof())
            return 0;
        // Set by matches when the stored text is in the older form. The row is then rewritten in
        // hashed form, but only after the password matched.
        bool legacy = false;
        if (!StoredPassword::matches(rs.field(1).text().trimmed(), password.trimmed(), &legacy))
            return 0;
        const int level = int(rs.field(2).toLong());
        if (legacy)
            AccountTables::StorePasswordHashed(db, int(rs.field(0).toLong()), password.trimmed());
        return level;
    } catch (const ldb::DbError&) {
        return 0;
    }
}

QString cStoreContext::VPNAdminNameGet() const {
    // Fetched before this method opens the database, because VPNReadAdminLevel opens and closes
    // one of its own.
    const int level = VPNReadAdminLevel();
    try {
        ldb::Database db = openDatabase();
        ldb::Recordset rs;
        Closer c{db, &rs};
        rs = db.openRecordset(QStringLiteral("SELECT 名称 FROM VPNマスタ WHERE 区分ID=1 AND 登録NO=?"),
                              ldb::RecordsetKind::Snapshot, 0, {level});
        if (rs.eof())
            return QStringLiteral("権限未設定");
        return rs.field(0).text();
    } catch (const ldb::DbError&) {
        return {};
    }
}

QString cStoreContext::VPNReadUserNameGet() const {
    try {
        ldb::Database db = openDatabase();
        ldb::Recordset rs;
        Closer c{db, &rs};
        rs = db.openRecordset(QStringLiteral("SELECT 使用者名 FROM VPN管理者マスタ WHERE ログイン名=? ORDER BY ライセンスNO"),
                              ldb::RecordsetKind::Snapshot, 0, {VPNLoginUserNmGet()});
        // An unknown user gets a visible placeholder, whereas a database error gives an empty
        // name.
        if (rs.eof())
            return QStringLiteral("使用者未設定");
        return rs.field(0).text();
    } catch (const ldb::DbError&) {
        return {};
    }
}

QString cStoreContext::VPNAccessNoBitGet() const {
    try {
        ldb::Database db = openDatabase();
        ldb::Recordset rs;
        Closer c{db, &rs};
        rs = db.openRecordset(QStringLiteral("SELECT 顧客DBNO FROM VPN管理者マスタ WHERE ログイン名=? ORDER BY ライセンスNO"),
                              ldb::RecordsetKind::Snapshot, 0, {VPNLoginUserNmGet()});
        // An unknown user may use only the unnumbered set: with three sets the flags are "0111".
        if (rs.eof())
            return QStringLiteral("0") + QString(m_dataSetCount, u'1');
        // One flag per set plus the one for position 0; flags beyond the counted sets are dropped,
        // so the count must be current.
        return rs.field(0).text().left(m_dataSetCount + 1);
    } catch (const ldb::DbError&) {
        return {};
    }
}

QString cStoreContext::VPNAccessNoGet() const {
    const QString flags = VPNAccessNoBitGet();
    qint64 value = 0;
    // The last flag is the lowest bit, so "0110" gives 2 + 4 = 6. At most 31 flags are used, which
    // keeps the result within a signed 32-bit number.
    for (int i = 1; i <= flags.size() && i <= 31; ++i)
        if (flags[flags.size() - i] == u'1')
            value += qint64(1) << (i - 1);
    return QString::number(value);
}
