#include "core/accounts/AccountTables.h"

#include "core/accounts/StoredPassword.h"
#include "core/accounts/fAccountUser.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "ui/grid/cItemStruct.h"

namespace AccountTables {

QString NewAccessFlags() { return QString(200, u'0'); }

int ReadTable_Users(ldb::Database& db, std::unique_ptr<cAccountUsers>& users) {
    users = std::make_unique<cAccountUsers>();
    int slotCount = 1;
    {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT MAX(ライセンスNO) FROM VPN管理者マスタ WHERE ログイン名<>''"), ldb::RecordsetKind::Snapshot);
        if (!rs.eof() && !rs.field(0).isNull())
            slotCount = int(rs.field(0).toLong()) + 1;
        rs.close();
    }
    for (int p = 0; p < slotCount; ++p) {
        auto e = users->Add(QString::number(p), QString());
        e->setNumber(p + 1);
        InitialUserData(*e);
    }
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM VPN管理者マスタ WHERE ログイン名<>'' ORDER BY ライセンスNO"), ldb::RecordsetKind::Snapshot);
    for (; !rs.eof(); rs.moveNext()) {
        auto e = users->findItem(2, rs[u"ライセンスNO"].toLong());
        if (!e || e->Flags())
            continue;  // the first row of a slot counts
        e->setUserName(rs[u"使用者名"].text());
        e->setName(rs[u"ログイン名"].text());
        e->setPassword(rs[u"パスワード"].text());
        e->setTag(rs[u"備考"].text());
        e->setValue(rs[u"顧客DBNO"].text());
        if (rs[u"権限番号"].isNull() || rs[u"店舗番号"].isNull())
            throw ldb::DbError(94, QStringLiteral("Null の使い方が不正です。"), QStringLiteral("ReadTable_Users"));
        e->setAttrib(qint32(rs[u"権限番号"].toLong()));
        e->setUsing(qint32(rs[u"店舗番号"].toLong()));
        e->setFlags(true);
    }
    rs.close();
    return 0;
}

int WriteTable_Users(ldb::Database& db, const cAccountUsers& users) {
    for (const auto& e : users) {
        if (e->Action() <= 0 || !e->Flags())
            continue;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM VPN管理者マスタ WHERE ライセンスNO=?"),
                                             ldb::RecordsetKind::Dynaset, 0, {e->Number()});
        const QDateTime now = Clock::now();
        if (rs.eof()) {
            rs.addNew();
            rs[u"作成日時"] = now;
        } else {
            rs.edit();
        }
        rs[u"作成者"] = WindowsUserName();
        rs[u"最終更新日"] = now;
        rs[u"ライセンスNO"] = e->Number();
        rs[u"表示順位"] = e->Number();
        rs[u"使用者名"] = e->UserName();
        rs[u"ログイン名"] = e->Name();
        rs[u"パスワード"] = e->Password();
        rs[u"権限番号"] = e->attrib();
        rs[u"店舗番号"] = e->Using();
        rs[u"顧客DBNO"] = e->Value().toString();
        rs[u"備考"] = e->Tag();
        rs.update();
        rs.close();
    }
    return 0;
}

int ReadTable_Defines(ldb::Database& db, std::unique_ptr<cItemStruct>& items) {
    items = std::make_unique<cItemStruct>();
    for (int kind : {1, 2}) {
        auto group = items->GroupItems().Add(QString::number(kind), QString());
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM VPNマスタ WHERE 区分ID=? ORDER BY 登録NO"),
                                             ldb::RecordsetKind::Snapshot, 0, {kind});
        int key = 0;
        for (; !rs.eof(); rs.moveNext()) {
            auto sub = group->SubItems().Add(QString::number(key++), rs[u"名称"].text());
            sub->setIndex(qint32(rs[u"VPNID"].toLong()));
            sub->setNumber(qint32(rs[u"登録NO"].toLong()));
            sub->setAction(0);
        }
        rs.close();
    }
    return 0;
}

void InitialUserData(cAccountUser& user) {
    user.setUserName(QString());
    user.setName(QString());
    user.setPassword(QString());
    user.setTag(QString());
    user.setAttrib(0);
    user.setUsing(0);
    user.setValue(NewAccessFlags());
    user.setFlags(false);
    user.setAction(0);
}

int GetValidUserCount(const cAccountUsers& users) {
    int n = 0;
    for (const auto& e : users)
        n += e->Flags();
    return n;
}

int GetAdministratorUserCount(const cAccountUsers& users) {
    int n = 0;
    for (const auto& e : users)
        n += e->Flags() && e->attrib() == 1;
    return n;
}

bool IsAdministratorUser(const cAccountUsers& users, const QString& loginName) {
    for (const auto& e : users)
        if (e->Flags() && e->attrib() == 1 && e->Name().compare(loginName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString GetAdminPassword() {
    ldb::Database db;
    ldb::Recordset rs;
    mShellKt::OpenMainDatabase(db);
    QString value;
    try {
        rs = db.openRecordset(QStringLiteral("SELECT 管理者パスワード FROM VPN共通定義マスタ"), ldb::RecordsetKind::Snapshot);
        if (!rs.eof())
            value = rs.field(0).text();
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    return value;
}

bool SetAdminPassword(const QString& password) {
    ldb::Database db;
    ldb::Recordset rs;
    bool failed = true;
    try {
        const QString stored = StoredPassword::hash(password);
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM VPN共通定義マスタ WHERE VPNID=1"), ldb::RecordsetKind::Dynaset);
        if (rs.eof()) {
            // Without the row the password would be lost: the row is added.
            rs.addNew();
            rs[u"VPNID"] = 1;
        } else {
            rs.edit();
        }
        rs[u"管理者パスワード"] = stored;
        rs.update();
        tx.commit();
        failed = false;
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("管理用パスワード変更"), .numberLabel = {}, .descriptionLabel = {}});
    }
    mShellKt::CloseObjects(db, rs);
    return failed;
}

void StorePasswordHashed(ldb::Database& db, int licenseNo, const QString& password) {
    db.execute(QStringLiteral("UPDATE VPN管理者マスタ SET パスワード=? WHERE ライセンスNO=?"),
               {StoredPassword::hash(password), licenseNo});
}

int CreateFirstAccount() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        std::unique_ptr<cItemStruct> names;
        std::unique_ptr<cAccountUsers> users;
        ReadTable_Defines(db, names);
        ReadTable_Users(db, users);
        auto entry = users->Item(1);
        entry->setName(WindowsUserName());
        fAccountUser editor;
        if (editor.ShowDlg(entry, users.get(), names.get(), QStringLiteral("新規ユーザー作成")) != 0) {
            mShellKt::CloseObjects(db);
            return -1;
        }
        entry->setAction(2);
        entry->setFlags(true);
        ldb::Transaction tx(db);
        WriteTable_Users(db, *users);
        tx.commit();
        mShellKt::CloseObjects(db);
        return 0;
    } catch (const ldb::DbError& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("ユーザーログイン"), .numberLabel = {}, .descriptionLabel = {}});
        return -1;
    }
}

} // namespace AccountTables
