#include "customer/register/MailMastStart.h"

#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/syslib/SysLib_input.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/os/AppEnv.h"

namespace {

QStringList customerFields() {
    QStringList names;
    for (const ldb::TableDef& t : ldb::SchemaRegistry::instance().tables(ldb::SchemaRegistry::Main))
        if (t.name == u"顧客マスタ")
            for (const ldb::FieldDef& f : t.fields)
                names << f.name;
    return names;
}

} // namespace

fMailMastRequest MailMastStartValues() {
    const QString system = AppFolder() + QStringLiteral("system\\");
    fMailMastRequest mail;
    mail.SysFolderPath = system;
    mail.SysMail = system + WindowsUserName() + QStringLiteral("SysMail.ini");
    mail.MailFolder = QStringLiteral("mail") + StoreTables::SelectNumber() + QStringLiteral("\\");
    mail.CustSQL = CustListQuery.Sql;
    mail.HelpFile = AppFolder() + QStringLiteral("help\\UsersManualQ5.pdf");
    mail.HelpPage = 430;
    mail.OrderMode = SysLib::MakeOrderBy(CustListQuery.SortItem, QStringLiteral("顧客番号"), CustListQuery.SortMode,
                                         customerFields());
    return mail;
}
