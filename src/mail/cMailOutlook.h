#pragma once
// The hand-over of a mail to a mail program, for the windows that compose a mail
// with a file but leave addressing and sending to the user: the property window's
// mail of a shown image or sheet and the version window's investigation request.
//
// The route (OutlookType, the per-user OutlookMode) 2 and above opens the system's
// compose window "fMailSend" through the window registry as a new mail; any other
// route (the default mail program, Outlook) and a compose window that is not there
// hand the mail to the desktop's mail composer xdg-email, started through the
// launcher with an argument list (--utf8, one --cc / --bcc per address, --subject,
// --body, one --attach per file, then the To recipients "name <address>"), never
// through a shell. Only plain addresses go on (IsPlainMailAddress); display names
// lose the characters that could end the entry or start a header. An HTML body
// (BodyType not 0 on a route other than 0) goes over as plain text with the HTML as
// an attached .html file in a hand-over folder of its own (Temp\<user>\handover-*,
// swept a day later like the attachments' copies). What the user does in the
// mail program cannot be seen; a missing or failing composer is shown as
// "メール送信エラー".
//
//   cMailOutlook mail;
//   mail.setSubject(subject);
//   mail.setBody(body);
//   mail.AddAttachment(QString(), path);
//   mail.setOutlookType(ConfigSetting.OutlookMode);
//   mail.Send(this);

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "mail/cMailAddrItem.h"

class QWidget;

class cMailOutlook {
public:
    enum class Route { Failed, ComposeWindow, MailProgram };

    // Carriage returns and line feeds are removed and the text trimmed.
    void setSubject(const QString& subject);
    QString Subject() const { return m_subject; }
    void setBody(const QString& body) { m_body = body; }
    QString Body() const { return m_body; }
    // A file to attach. The key (a display name for the attachment) has no place in
    // either route: the compose window and xdg-email name a file by its path.
    // Under the key when it is not empty (a key held already raises error 457).
    void AddAttachment(const QString& key, const QString& path);
    QStringList Attachments() const { return m_attachments; }
    // A To recipient without display name (AddToRecip with no key and no name).
    void AddRecipient(const QString& address) { AddToRecip(QString(), address, QString()); }
    // 0 the default mail program, 1 Outlook, 2 and above the system's compose window.
    void setOutlookType(int type) { m_type = type; }
    int OutlookType() const { return m_type; }

    // The compose window's options: the flag a related stored mail gets after
    // sending, recipients that cannot be changed, shown modally.
    void setMailSendType(int type) { m_mailSendType = type; }
    void setFixedSendTo(bool fixed) { m_fixedSendTo = fixed; }
    void setModal(bool modal) { m_modal = modal; }

    // Hands the mail over by the route. window receives the compose window when one
    // stays open after the call (none for a modal window that has closed).
    Route Send(QWidget* owner, QWidget** window = nullptr);

    // The desktop's mail composer (tests point it elsewhere); empty restores xdg-email.
    static void setMailProgram(const QString& path);

    // The mail program reads the attachments after this program went on, while the
    // next send may rewrite the same files: each hand-over to it takes copies, under
    // the same file names, in a fresh folder Temp\<user>\handover-<pid>-<n>\.
    // Only files inside the program folder are copied (a caller's file elsewhere and a
    // path without a file stay as they are). HandOverCopies returns the paths to hand
    // over (raises 75 when a file cannot be copied); SweepHandOverFolders (start-up)
    // removes such folders older than a day.
    static QStringList HandOverCopies(const QStringList& paths);
    static int SweepHandOverFolders();

private:
    QString m_subject;
    QString m_body;
    QStringList m_attachments;
    int m_type = 0;
    int m_mailSendType = 0;
    bool m_fixedSendTo = false;
    bool m_modal = true;

public:
    // ---- recipients by kind, keyed entries, the body type, the argument list ----

    // 0 the body is plain text, any other value HTML.
    void setBodyType(int type) { m_bodyType = type; }
    int BodyType() const { return m_bodyType; }

    // A To, Cc or Bcc entry: address and display name lose every CR and LF and are
    // trimmed; kept in order, under the key when it is not empty (a key held
    // already raises error 457). Returns the entry.
    cMailAddrItem AddToRecip(const QString& key, const QString& address, const QString& displayName);
    cMailAddrItem AddCcRecip(const QString& key, const QString& address, const QString& displayName);
    cMailAddrItem AddBccRecip(const QString& key, const QString& address, const QString& displayName);
    // An entry by key (a text) or by position from 1 (a number); error 5 when there is none.
    cMailAddrItem ToRecip(const QVariant& index) const;
    cMailAddrItem CcRecip(const QVariant& index) const;
    cMailAddrItem BccRecip(const QVariant& index) const;
    QString Attachment(const QVariant& index) const;

    // An address that may be handed to the mail composer as an argument: one "@", no
    // blank, control character, "?", "&", "%", ",", ";", "<", ">" or double quote, not
    // beginning with "-" or "mailto:" (neither an option nor a link that adds
    // recipients or headers).
    static bool IsPlainMailAddress(const QString& address);

    // The composer's arguments for this mail; htmlFile is the attached HTML body ("" none).
    QStringList MailProgramArguments(const QString& htmlFile = QString()) const;

private:
    struct Keyed {
        QStringList keys; // "" for an entry without key
        QList<cMailAddrItem> items;
    };
    static cMailAddrItem addTo(Keyed& list, const QString& key, const QString& address, const QString& displayName);
    static int indexOf(const QStringList& keys, qsizetype count, const QVariant& index);
    // The To entries' addresses, joined for the compose window.
    QString composeToList() const;
    Keyed m_to;
    Keyed m_cc;
    Keyed m_bcc;
    QStringList m_attachmentKeys;
    int m_bodyType = 0;
};
