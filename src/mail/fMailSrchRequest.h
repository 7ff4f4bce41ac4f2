#pragma once
// Start values of the mail search fMailSrch, opened through the window registry by the
// mail window and the customer and agent registers (FeatureRequest::menu: the opener,
// told of mails marked read). SelectFolder: the key of the folder node to preselect
// (empty: the mail box); CustNumber: the customer or agent whose mails are searched
// (empty: none); CallType 0 neither, 1 a customer, 2 an agent.

#include <QString>
#include <QStringView>

struct fMailSrchRequest {
    static constexpr QStringView kWindow = u"fMailSrch";
    QString MailSrch_SelectFolder;
    QString MailSrch_CustNumber;
    int MailSrch_CallType = 0;
};
