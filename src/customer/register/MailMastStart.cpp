#include "customer/register/MailMastStart.h"

#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "platform/os/AppEnv.h"

fMailMastRequest MailMastStartValues() {
    const QString system = AppFolder() + QStringLiteral("system\\");
    fMailMastRequest mail;
    mail.SysFolderPath = system;
    mail.SysMail = system + WindowsUserName() + QStringLiteral("SysMail.ini");
    mail.MailFolder = QStringLiteral("mail") + StoreTables::SelectNumber() + QStringLiteral("\\");
    mail.CustSQL = CustListQuery.Sql;
    mail.HelpFile = AppFolder() + QStringLiteral("help\\UsersManualQ5.pdf");
    mail.HelpPage = 430;
    mail.OrderMode = CustListOrderBy();
    return mail;
}
