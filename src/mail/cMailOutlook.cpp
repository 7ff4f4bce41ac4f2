#include "mail/cMailOutlook.h"

#include "mail/fMailSendRequest.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "ui/WindowRegistry.h"

namespace {

QString& mailProgramOverride() {
    static QString path;
    return path;
}

} // namespace

void cMailOutlook::setMailProgram(const QString& path) { mailProgramOverride() = path; }

void cMailOutlook::setSubject(const QString& subject) {
    QString s = subject;
    s.remove(u'\r');
    s.remove(u'\n');
    m_subject = s.trimmed();
}

void cMailOutlook::AddAttachment(const QString& key, const QString& path) {
    Q_UNUSED(key);
    if (!path.isEmpty())
        m_attachments << path;
}

cMailOutlook::Route cMailOutlook::Send(QWidget* owner, QWidget** window) {
    if (window != nullptr)
        *window = nullptr;
    if (m_type > 1) {
        const fMailSendRequest request{.Mode = 0,
                                       .MailSendType = m_mailSendType,
                                       .FixedSendTo = m_fixedSendTo,
                                       .ToList = m_recipients.join(u';'),
                                       .Subject = m_subject,
                                       .Body = m_body,
                                       .Attachments = m_attachments.join(u';'),
                                       .Modal = m_modal};
        QWidget* opened = nullptr;
        if (WindowRegistry::open(FeatureRequest{.menu = owner}, request, opened)) {
            if (window != nullptr)
                *window = opened;
            return Route::ComposeWindow;
        }
    }
    const QString mailer = Launcher::findProgram(mailProgramOverride().isEmpty() ? QStringLiteral("/usr/bin/xdg-email")
                                                                                 : mailProgramOverride());
    QStringList args = {QStringLiteral("--subject"), m_subject, QStringLiteral("--body"), m_body};
    for (const QString& path : m_attachments)
        args << QStringLiteral("--attach") << path;
    args << m_recipients;
    if (mailer.isEmpty() || Launcher::instance().startProgram(mailer, args) == 0) {
        MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : 53 メールソフトを起動できません。"), MsgBox::vbCritical,
                     QStringLiteral("メール送信"), owner);
        return Route::Failed;
    }
    return Route::MailProgram;
}
