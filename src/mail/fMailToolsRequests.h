#pragma once
// Start values of the mail settings and tools windows the mail main window opens
// through the window registry (the windows register their factories themselves):
//   fMailSet   the account settings, shown modally (the factory returns when it closed);
//   fMailRule  the options window, owned by the opener;
//   fMailSrch  the mail search window;
//   fSignMast  the templates and signatures (the main menu opens it too);
//   fMailErr   the failed receptions, opened by name (no start values).

#include <QString>
#include <QStringView>

#include "mail/fMailSetRequest.h"
#include "mail/fMailSrchRequest.h"

struct fMailRuleRequest {
    static constexpr QStringView kWindow = u"fMailRule";
    QString SysMail;
    QString MailFolder;
    // The owner-data password was accepted in the opening window.
    bool OwnerVisible = false;
};

// Templates and signatures (fSignMast.SubLoad): mode 0 edits; Modal false opens it modeless.
struct fSignMastRequest {
    static constexpr QStringView kWindow = u"fSignMast";
    int Mode = 0;
    bool Modal = false;
};
