/*
 * Opens modal compose windows for one address or for a customer's PC and mobile addresses, and
 * splits the template dialog's answer into subject and body. The entry points that open windows
 * run their work inside guarded, build one fMailSendRequest per window and hand it to loadModal.
 * That function lends the request a pointer to a local flag, and the flag's final value travels
 * back as the result. Both customer entry points only prepare the attachment text and leave the
 * choice of windows to openCustomerWindows. The template choosers stand apart from this path and
 * do not go through guarded, so an error there reaches the caller.
 */
#include "mail/mMail_compose.h"

#include "mail/CustMailInfo.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "mail/mMail_address.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "ui/WindowRegistry.h"

#include <stdexcept>

namespace mMail {

namespace {

// The dialog answers with one string, subject and body joined by "||||". A missing piece reads as
// empty: "Hello" alone sets the subject to "Hello" and clears the body. Only pieces 0 and 1 are
// used, so neither text may contain the separator itself. An empty result counts as cancelled and
// leaves the subject untouched.
void applyChoice(const QString& result, QString& subject, QString& body, const QString& whenCancelled) {
    if (result.isEmpty()) {
        body = whenCancelled;
        return;
    }
    const QStringList pieces = result.split(QStringLiteral("||||"));
    subject = pieces.value(0);
    body = pieces.value(1);
}

// Opens one modal compose window: whether the mail was sent or saved.
bool loadModal(fMailSendRequest request) {
    // The request carries the address of this local, so the open call must not return while the
    // window can still write to it; Modal = true is what the code relies on for that. If nothing
    // is written, the result stays false.
    bool sent = false;
    request.Mode = 0;
    request.Modal = true;
    request.Sent = &sent;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{}, request, window);
    return sent;
}

void showFailure(int number, const QString& description) {
    MsgBox::show(QStringLiteral("ErrNumber ： ") + QString::number(number) + QStringLiteral("ErrDescription：") +
                     description,
                 MsgBox::vbCritical, QStringLiteral("メール送信"));
}

// Runs f; an error is shown and gives false.
template <typename F>
bool guarded(F f) {
    // A false result can mean "not sent" or "failed"; the caller can't tell them apart except that
    // a failure has already been shown. Exceptions of other types than the two caught here pass on
    // to the caller.
    try {
        return f();
    } catch (const AppError& e) {
        showFailure(e.number(), e.description());
    } catch (const std::exception& e) {
        // A standard exception carries no error number, so 0 is shown in its place.
        showFailure(0, QString::fromUtf8(e.what()));
    }
    return false;
}

// An address counts only when it is filled and its own flag is exactly 1. With a empty and fa 1, b
// filled and fb 0, c filled and fc 1, the first two pairs fail and the third gives true.
bool hasUsable(const QString& a, std::int16_t fa, const QString& b, std::int16_t fb, const QString& c,
               std::int16_t fc) {
    return (!a.isEmpty() && fa == 1) || (!b.isEmpty() && fb == 1) || (!c.isEmpty() && fc == 1);
}

bool hasPc(const CustMailInfo& c) {
    return hasUsable(c.Email, c.EmailSend, c.Email2, c.EmailSend2, c.Email3, c.EmailSend3);
}
bool hasPhone(const CustMailInfo& c) {
    return hasUsable(c.MobileEmail, c.MobileSend, c.MobileEmail2, c.MobileSend2, c.MobileEmail3, c.MobileSend3);
}

// The PC window (kind 0 or -1) and then the mobile window (kind 1 or -1), each with
// the same attachment text when `withAttachments`.
bool openCustomerWindows(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                         const QString& phoneSubject, const QString& phoneBody, int addressKind,
                         bool withAttachments, const QString& attachments) {
    bool any = false;
    // A kind that allows the window is not enough: without a usable address no window opens, and
    // this half adds nothing to the result.
    if ((addressKind == 0 || addressKind == -1) && hasPc(customer)) {
        fMailSendRequest r{.ToList = MakePcAddressList(customer), .Subject = pcSubject, .Body = pcBody};
        if (withAttachments)
            r.Attachments = attachments;
        any = loadModal(r) || any;
    }
    if ((addressKind == 1 || addressKind == -1) && hasPhone(customer)) {
        fMailSendRequest r{.ToList = MakePhoneAddressList(customer), .Subject = phoneSubject, .Body = phoneBody};
        if (withAttachments)
            r.Attachments = attachments;
        // loadModal must stand left of the ||. With the operands swapped, a mail sent from the PC
        // window would make any true and the mobile window would never open.
        any = loadModal(r) || any;
    }
    return any;
}

} // namespace

void ChooseTemplateSign(int actionNo, int phMode, QString& subject, QString& body, const QString& addContents,
                        const QString& header, bool custMode, bool regulationOnly, int templateNo, int signNo,
                        bool bulkReplace, bool agentMode) {
    fSignChoice choice;
    choice.ActionNo = actionNo;
    choice.PhMode = phMode;
    choice.AddContents = addContents;
    choice.Header = header;
    choice.CustMode = custMode;
    choice.RegulationOnly = regulationOnly;
    choice.SignNo = signNo;
    choice.TemplateNo = templateNo;
    choice.AgentMode = agentMode;
    // All inputs are set on the dialog object before this call. addContents is passed a second
    // time as the body to use when the user cancels, so the text to insert isn't lost.
    applyChoice(choice.SubLoad(bulkReplace), subject, body, addContents);
}

void ChooseTemplateSignAllSend(int actionNo, int phMode, QString& subject, QString& body, bool custMode) {
    fSignChoice choice;
    choice.ActionNo = actionNo;
    choice.PhMode = phMode;
    choice.CustMode = custMode;
    applyChoice(choice.SubLoadAllSendMailer(), subject, body, QString());
}

QString JoinAttachments(const QStringList& paths) {
    QString joined;
    for (const QString& p : paths) {
        // Testing joined rather than a position keeps stray separators out wherever the empty
        // entry stands: {"", "a", "", "b"} gives "a;b", and a list of empty entries gives an empty
        // string.
        if (p.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += QLatin1Char(';');
        joined += p;
    }
    return joined;
}

bool OpenMailSendToAddress(const QString& address, const QString& subject, const QString& body, bool attach,
                           const QStringList& attachments, int addressKind, int callMode, int ownerVisibleMode,
                           const QString& toListMode) {
    // This window is for a PC address, so kind 1 returns false here just as an empty address does,
    // without a message.
    if ((addressKind != 0 && addressKind != -1) || address.isEmpty())
        return false;
    // Capturing by reference works because guarded calls the lambda before it returns; it must not
    // be kept for later.
    return guarded([&] {
        fMailSendRequest r{.ToList = MakeSingleAddressList(address), .Subject = subject, .Body = body};
        r.CallMode = callMode;
        r.OwnerVisibleMode = ownerVisibleMode;
        r.ToListMode = toListMode;
        if (attach)
            r.Attachments = JoinAttachments(attachments);
        return loadModal(r);
    });
}

bool OpenMailSendToCustEx(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                          const QString& phoneSubject, const QString& phoneBody, bool attach,
                          const QStringList& firstList, const QStringList& secondList, int addressKind,
                          bool& attachSwitch, bool& useFirst, bool& useSecond) {
    return guarded([&] {
        QStringList both;
        if (useFirst)
            both += firstList;
        if (useSecond)
            both += secondList;
        // The joined text is built in any case but reaches the windows only when attachSwitch or
        // attach is true. With both lists in use, {"a"} and {"b", "c"} give "a;b;c" for each
        // window. The three bool references are only read here.
        return openCustomerWindows(customer, pcSubject, pcBody, phoneSubject, phoneBody, addressKind,
                                   attachSwitch || attach, JoinAttachments(both));
    });
}

bool OpenMailSendToCust(const CustMailInfo& customer, const QString& pcSubject, const QString& pcBody,
                        const QString& phoneSubject, const QString& phoneBody, bool attach,
                        const QStringList& attachments, int addressKind, bool secondAttach) {
    return guarded([&] {
        return openCustomerWindows(customer, pcSubject, pcBody, phoneSubject, phoneBody, addressKind,
                                   attach || secondAttach, JoinAttachments(attachments));
    });
}

} // namespace mMail
