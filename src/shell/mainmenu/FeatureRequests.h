#pragma once
// The start values of the feature windows the core opens (the main menu, the version
// window), one struct per window, handed over typed by the WindowRegistry:
//
//     QWidget* window = nullptr;
//     WindowRegistry::open(request(), fTouMastRequest{}, window);
//
// The feature modules sit above the core, so a window the core opens takes its
// struct from here (its own header includes this one and registers with
// WindowRegistry::registerFactory<fTouMastRequest>); a window opened only by other
// features declares its struct in its own header. Paths are the system's path texts.

#include <QString>
#include <QStringView>

class QWidget;

// Building register (fTouMast.SubLoad): declared with the features that open it too.
#include "building/fTouMastRequest.h"

// Stand-alone property search (fEstSrchEx.ShowUserSearch).
struct fEstSrchExRequest {
    static constexpr QStringView kWindow = u"fEstSrchEx";
    int Style = 0;
};

// List printing screen (fEstPrnt): the property kind it starts with (0 to 3) and the
// window that opened it (shown again when the screen closes).
struct fEstPrntRequest {
    static constexpr QStringView kWindow = u"fEstPrnt";
    int Syubetu = 0;
    QWidget* Caller = nullptr;
};

// Customer register (fCustMast.SubLoad): an empty number opens it without a customer.
struct fCustMastRequest {
    static constexpr QStringView kWindow = u"fCustMast";
    QString CustomerNumber;
};

// Customer search (fCustSrch.SubLoad) and customer viewer (fCustDisp): declared below
// the features, which open them too.
#include "core/shellkt/CustomerWindows.h"

// Schedule window (fSchedular.SubLoad).
struct fSchedularRequest {
    static constexpr QStringView kWindow = u"fSchedular";
    QString StartParameter;
};

// Mail window: fMailMastRequest (src/mail/fMailMastRequest.h, included above).

// Task window: the selected data set's settings files, mail folder and the user's mail options.
struct fTaskRequest {
    static constexpr QStringView kWindow = u"fTask";
    QString SysDat;
    QString SysCfg;
    QString MailFolder;
    QString SysMail;
};

// Templates and signatures (fSignMastRequest): mail/fMailToolsRequests.h (the mail
// window opens it too).
#include "mail/fMailToolsRequests.h"

// Compose window: mail/fMailSendRequest.h (the mail module opens it too).
#include "mail/fMailSendRequest.h"
#include "mail/fMailMastRequest.h"
