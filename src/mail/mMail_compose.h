#pragma once
// The compose entry points of module mMail: the feature windows let the user choose a
// template and signature, then open the compose window "fMailSend" (window registry)
// for one address or for the current customer's PC and mobile addresses, and learn
// whether the mail was sent or saved.
//
// Address kinds: 0 PC, 1 mobile, -1 both; any other value opens nothing. Each window
// is modal: the mobile window opens after the PC window has closed. An error is shown
// ("メール送信", "ErrNumber ： n" + "ErrDescription：...") and the result is false.

#include <QString>
#include <QStringList>

struct CustMailInfo;

namespace mMail {

// The template dialog: the chosen subject and body; cancelled, the body becomes the
// inserted text and the subject stays as it was.
void ChooseTemplateSign(int actionNo, int phMode, QString& subject, QString& body, const QString& addContents,
                        const QString& header, bool custMode, bool regulationOnly, int templateNo, int signNo,
                        bool bulkReplace, bool agentMode);
// The same for bulk mail; cancelled, the body becomes empty.
void ChooseTemplateSignAllSend(int actionNo, int phMode, QString& subject, QString& body, bool custMode);

// The non-empty paths joined by ";".
QString JoinAttachments(const QStringList& paths);

bool OpenMailSendToAddress(const QString& address, const QString& subject, const QString& body, bool attach,
                           const QStringList& attachments, int addressKind, int callMode = 0,
                           int ownerVisibleMode = 0, const QString& toListMode = {});

// One PC and one mobile window; the attachments of both are the first list (when
// useFirst) followed by the second (when useSecond), set when attachSwitch or attach.
bool OpenMailSendToCustEx(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                          const QString& phoneSubject, const QString& phoneBody, bool attach,
                          const QStringList& firstList, const QStringList& secondList, int addressKind,
                          bool& attachSwitch, bool& useFirst, bool& useSecond);

// The same with one attachment list, set when attach or secondAttach.
bool OpenMailSendToCust(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                        const QString& phoneSubject, const QString& phoneBody, bool attach,
                        const QStringList& attachments, int addressKind, bool secondAttach);

} // namespace mMail
