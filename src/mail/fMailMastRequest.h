#pragma once
// Start values of the mail main window "fMailMast" (opened or brought to the front):
// options folder and file, mail folder, customer query and its order clause (empty:
// the window's own order), help file and page.

#include <QString>
#include <QStringView>

struct fMailMastRequest {
    static constexpr QStringView kWindow = u"fMailMast";
    QString SysFolderPath;
    QString SysMail;
    QString MailFolder;
    QString CustSQL;
    QString HelpFile;
    int HelpPage = 0;
    QString OrderMode;
};
