#pragma once
// The hand-over of a mail to a mail program, for the windows that compose a mail
// with a file but leave addressing and sending to the user: the property window's
// mail of a shown image or sheet and the version window's investigation request.
//
// The route (OutlookType, the per-user OutlookMode) 2 and above opens the system's
// compose window "fMailSend" through the window registry as a new mail; any other
// route (the default mail program, Outlook) and a compose window that is not there
// hand the mail to the desktop's mail composer xdg-email, started through the
// launcher with an argument list (--subject, --body, one --attach per file, then the
// recipients), never through a shell. A failed start is shown as "メール送信エラー".
//
//   cMailOutlook mail;
//   mail.setSubject(subject);
//   mail.setBody(body);
//   mail.AddAttachment(QString(), path);
//   mail.setOutlookType(ConfigSetting.OutlookMode);
//   mail.Send(this);

#include <QString>
#include <QStringList>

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
    void AddAttachment(const QString& key, const QString& path);
    QStringList Attachments() const { return m_attachments; }
    void AddRecipient(const QString& address) { m_recipients << address; }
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

private:
    QString m_subject;
    QString m_body;
    QStringList m_attachments;
    QStringList m_recipients;
    int m_type = 0;
    int m_mailSendType = 0;
    bool m_fixedSendTo = false;
    bool m_modal = true;
};
