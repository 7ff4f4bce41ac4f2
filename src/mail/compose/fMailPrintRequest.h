#pragma once
// Start values of the mail print window "fMailPrint": the texts of the printed mail
// (User the document's title, Property "高", "小" or empty), its attachments' file
// names in order; Cc and Bcc are carried for the caller and not printed. The preview is
// modal: the factory returns when it closed.

#include <QString>
#include <QStringList>
#include <QStringView>

struct fMailPrintRequest {
    static constexpr QStringView kWindow = u"fMailPrint";
    QString User, Send, sendDate, ToList, CcList, BccList, Subject, Property, Body;
    QStringList AttachFiles;
};
