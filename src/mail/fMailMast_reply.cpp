// Reply, reply to all and forward: a new compose window preset from the mail of the
// list's current row. Quoting the source mail's body, attaching its attachments and
// marking it replied or forwarded belong to the compose window.

#include "mail/fMailMast.h"
#include "mail/mMail_history.h"

#include <QCheckBox>
#include <QDir>

#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailData.h"
#include "mail/cMailMsg.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_address.h"
#include "mail/mMail_compose.h"
#include "mail/mMail_confirm.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Appends the ";"-separated pieces of source to list, each as it stood (leading blank
// kept) after "; ". A piece is left out when it is blank, or when `skip` says so of
// its trimmed text.
template <typename Skip>
void appendPieces(QString& list, const QString& source, Skip skip) {
    for (const QString& piece : source.split(QLatin1Char(';'))) {
        const QString address = VbString::Trim(piece);
        if (address.isEmpty() || skip(address, list))
            continue;
        if (!list.isEmpty())
            list += QStringLiteral("; ");
        list += piece;
    }
}

} // namespace

void fMailMast::MakeReplyMail(qint32 kind, qint32) {
    const FlexGrid& list = *m_mailList;
    const int row = list.Row();
    if (row < 1 || row >= list.Rows() || list.Col() < 0)
        return;
    const QString subject = mMail::GridCell(list, row, "件名");
    const QString address = mMail::GridCell(list, row, "アドレス");
    const QString goid = mMail::GridCell(list, row, "GOID");
    const QString attachments = mMail::GridCell(list, row, "添付ファイル数");
    const int flag = int(VbConvert::Val(mMail::GridCell(list, row, "フラグ")));
    const QString path = rowMailFile(row);

    fMailSendRequest request;
    request.ReadMailData = path;
    request.MailSendType = kind;
    request.Mode = 0;
    request.FixedSendTo = false;
    request.KeltoMailerOnly = true;

    QString chosenSubject;
    QString body;
    mMail::ChooseTemplateSign(0, 1, chosenSubject, body, QString(), QString(), false, false, -1, -1, false, false);
    QString quoteHeader;
    try {
        quoteHeader = mMail::MakeOriginalMessageHeader(path);
    } catch (const AppError& e) {
        // An unreadable stored mail: the new mail opens without the quote header (the
        // reader below tells the user that the mail is missing).
        Logger().WarnOut(logLine("MakeReplyMail"), e.number(), e.description(), e.source());
    }
    request.AddBody = body + QStringLiteral("\r\n") + quoteHeader;
    if (auto* owner = findChild<QCheckBox*>(QStringLiteral("chkOwner")))
        request.OwnerVisibleMode = owner->isChecked() ? 1 : 0;

    auto parse = [this, &path](cMailMsg& message) {
        SysLib::DeleteFiles(m_attachFiles);
        m_attachFiles.clear();
        QDir().mkpath(AppEnv::nativePath(WorkFolder()));
        message.setMailFolder(WorkFolder());
        message.setReadfile(path);
        return message.ReadMailMessage();
    };
    if (kind == 4) {
        cMailMsg message;
        if (parse(message))
            request.ToList = message.Replyto().isEmpty() ? address : message.Replyto();
        request.Subject = SysLib::QuoteLines(subject, QStringLiteral("Re: "));
    } else if (kind == 6) {
        cMailMsg message;
        const bool parsed = parse(message);
        if (parsed) {
            const QString own = m_mailData ? m_mailData->Email() : QString();
            QString to = flag == 3 ? QString() : mMail::GetPureAddress(message.Sender());
            appendPieces(to, message.ToList(), [&own](const QString& a, const QString& taken) {
                return a == own || taken.contains(a);
            });
            request.ToList = to;
        }
        QString cc;
        appendPieces(cc, parsed ? message.CcList() : QString(), [](const QString&, const QString&) { return false; });
        request.CcList = cc;
        request.Subject = SysLib::QuoteLines(subject, QStringLiteral("Re: "));
    } else if (kind == 5) {
        request.Subject = SysLib::QuoteLines(subject, QStringLiteral("Fw: "));
        request.AttechmentsCount = int(VbConvert::Val(attachments));
    }
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this}, request, window);
}
