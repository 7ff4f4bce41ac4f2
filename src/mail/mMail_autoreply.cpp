// The automatic mails of the receiver object: the forward and the automatic reply of
// a sorting rule, sent at once from the account that received the mail, with copies of
// the received mail's attachments.
//
// The copies lie in the pass's own folder Temp\<user>\mailauto.<user>_<computer>_<pid>\, never
// loose in the store's mail folder, where another user's pass would delete them; they
// are removed when the automatic mail has gone out.
//
// No automatic reply goes to automatic or list mail, or to the receiving account
// itself, MAILER-DAEMON or postmaster (RFC 3834), so that two responders never answer
// each other; every reply says "Auto-Submitted: auto-replied".
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "core/os/ProcessFiles.h"
#include "core/log/cLogger2.h"
#include "core/os/cShlwVB.h"
#include "core/os/mGuid.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/cMailData.h"
#include "mail/cMailMsg.h"
#include "mail/cMailRead.h"
#include "mail/cMailSend.h"
#include "mail/mMail_address.h"
#include "mail/mMail_compose.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/VbError.h"

namespace {

QString logLine(const char* procedure, const QString& detail = {}) {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.") + QLatin1String(procedure) + detail;
}

// The longest path (characters) written directly under an attachment's own name.
constexpr qsizetype kMaxPathLength = 140;

// The received mail's text body for a forward: the last non-empty plain or
// notification part; HTML is never forwarded.
QString forwardBody(const MimeMessage& message) {
    if (message.partCount() == 0) {
        if (message.headerValue("Content-Type").contains(QStringLiteral("text/html"), Qt::CaseInsensitive))
            return {};
        return message.bodyText();
    }
    QString body;
    for (const MimePart& part : message.parts()) {
        const QString fields = part.headerFields().toLower();
        const bool named = fields.contains(QStringLiteral("name="));
        if (fields.contains(QStringLiteral("text/plain")) && !named) {
            const QString text = part.text();
            if (!text.isEmpty())
                body = text;
        } else if (fields.contains(QStringLiteral("text/html")) && !named) {
            continue;
        } else if (fields.contains(QStringLiteral("content-description: notification"))) {
            const QString text = part.text();
            if (!text.isEmpty())
                body = text;
        }
    }
    return body;
}

// The addresses of an address field: each entry reduced to its address, lower case.
QStringList addressesOf(const QString& field) {
    QStringList out;
    const QString whole = mMail::GetPureAddress(field).toLower();
    if (!whole.isEmpty())
        out << whole;
    for (const QString& entry : field.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts)) {
        const QString address = mMail::GetPureAddress(entry).toLower();
        if (!address.isEmpty())
            out << address;
    }
    return out;
}

} // namespace

bool cMailRead::SuppressAutoReply(const MimeMessage& message) const {
    if (message.hasHeader("Auto-Submitted")) {
        QString value = message.headerValue("Auto-Submitted");
        value = value.left(value.indexOf(u';')).trimmed().toLower();
        if (value != QLatin1String("no"))
            return true;
    }
    const QString precedence = message.headerValue("Precedence").trimmed().toLower();
    if (precedence == QLatin1String("bulk") || precedence == QLatin1String("junk") ||
        precedence == QLatin1String("list"))
        return true;
    if (message.hasHeader("List-Id") || message.hasHeader("List-Unsubscribe"))
        return true;
    const QString own = m_account ? m_account->Email().trimmed().toLower() : QString();
    for (const QString& field : {message.from(), message.headerValue("Reply-To")}) {
        for (const QString& address : addressesOf(field)) {
            const QString local = address.left(address.indexOf(u'@'));
            if ((!own.isEmpty() && address == own) || local == QLatin1String("mailer-daemon") ||
                local == QLatin1String("postmaster"))
                return true;
        }
    }
    return false;
}

QString cMailRead::AutoSendFolder() const {
    return AppFolder() + QStringLiteral("Temp\\") + WindowsUserName() + QStringLiteral("\\mailauto.") + ProcessFiles::tag() +
           u'\\';
}

void cMailRead::ClearAutoSendFolder() noexcept {
    try {
        for (const QString& path : m_autoSendFiles)
            QFile::remove(AppEnv::nativePath(path));
        m_autoSendFiles.clear();
        // Only when empty: another receiver of this program may be using it.
        QDir().rmdir(AppEnv::nativePath(AutoSendFolder()));
    } catch (...) {
    }
}

void cMailRead::PrepareAutoSend(cMailSend& sender, const MimeMessage& message) {
    sender.SetClsMail(m_account);
    sender.SetSMTP(m_smtp);
    sender.SetPop(m_pop);
    sender.Mode = 0;
    const QString folder = AutoSendFolder();
    bool folderMade = false;
    for (const MimePart& part : message.parts()) {
        if (part.attachmentFileName().isEmpty())
            continue;
        if (!folderMade) {
            if (!QDir().mkpath(AppEnv::nativePath(folder)))
                throw VbError(76, VbError::describe(76), QStringLiteral("cMailRead.PrepareAutoSend"));
            folderMade = true;
        }
        // Named as the mail reader names saved attachments: the last path component,
        // no control characters, a tab as "_".
        const QString name = cMailMsg::SafeAttachmentName(part.attachmentFileName());
        QString fileName = name;
        if (QFileInfo::exists(AppEnv::nativePath(folder + fileName))) {
            for (int i = 1; i <= 100; ++i) {
                fileName = QStringLiteral("（") + QString::number(i) + QStringLiteral("）") + name;
                if (!QFileInfo::exists(AppEnv::nativePath(folder + fileName)))
                    break;
            }
        }
        QString path = folder + fileName;
        if (path.size() > kMaxPathLength) {
            const QString guidPath =
                folder + mGuid::CreateGuidString() + cShlwVB::VBFindExtension(name, true);
            SafeFile::write(AppEnv::nativePath(guidPath), part.content(), QStringLiteral("cMailRead.PrepareAutoSend"));
            m_autoSendFiles << guidPath;
            path = guidPath;
            if (!QFileInfo::exists(AppEnv::nativePath(folder + fileName)) &&
                QFile::rename(AppEnv::nativePath(guidPath), AppEnv::nativePath(folder + fileName))) {
                path = folder + fileName;
                m_autoSendFiles.last() = path;
            }
        } else {
            SafeFile::write(AppEnv::nativePath(path), part.content(), QStringLiteral("cMailRead.PrepareAutoSend"));
            m_autoSendFiles << path;
        }
        sender.AddAttachments(path);
    }
}

bool cMailRead::MailReplyTransSend(qint16 kind, const QString& addressList, const MimeMessage& message,
                                   qint32 templateNo, qint32 signNo) {
    const char* const procedure = "MailReplyTransSend";
    Logger().DebugOut(logLine(procedure));
    bool sent = false;
    try {
        if (kind == 4 && SuppressAutoReply(message)) {
            Logger().DebugOut(logLine(procedure, QStringLiteral(" 自動返信しない(自動送信またはリストのメール) From:") +
                                                     message.from()));
            return false;
        }
        cMailSend sender;
        QString subject;
        QString body;
        if (kind == 4) {
            mMail::ChooseTemplateSign(9, 1, subject, body, QString(), QString(), false, true, templateNo, signNo,
                                      false, false);
            sender.ExtraHeaderLines << QStringLiteral("Auto-Submitted: auto-replied");
        } else {
            subject = message.subject();
            body = forwardBody(message);
        }
        sender.Subject = subject;
        sender.Body = body;
        sender.SendList = addressList;
        PrepareAutoSend(sender, message);
        sent = sender.MailSendEx();
    } catch (const AppError& e) {
        Logger().WarnOut(logLine(procedure), e.number(), e.description(), e.source());
        ClearAutoSendFolder();
        throw;
    }
    ClearAutoSendFolder();
    return sent;
}
