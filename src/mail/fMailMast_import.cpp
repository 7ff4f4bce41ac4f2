// "インポート": the messages of the user's local mailbox filed as received mails into
// 受信フォルダ\, each as a dropped mail file is (the work table, the Message-ID ledger,
// the mail row and the message file named by its new GOID). The mailbox is chosen
// with the file dialog:
//   - a file ending in ".eml": every ".eml" file of its folder, in name order;
//   - a file in the "cur" or "new" folder of a Maildir (a folder holding cur\ and
//     new\): every file of both, cur\ first, in name order;
//   - any other file: an mbox file, split into its messages.
// "中止" of the progress window stops the import between two messages; the list is
// refreshed once at the end. An error ends the import at its message: the messages
// filed before it stay.

#include "mail/fMailMast.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

#include "core/dialogs/dProgressBox.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MboxReader.h"
#include "platform/mail/MimeMessage.h"
#include "platform/vb/VbError.h"
#include "ui/WaitPointer.h"

namespace {

QStringList filesOf(const QDir& dir, bool emlOnly) {
    QStringList files;
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        if (!emlOnly || f.fileName().endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive))
            files << f.absoluteFilePath();
    return files;
}

// The message files the chosen file stands for; empty for an mbox file.
QStringList messageFiles(const QString& chosen) {
    const QFileInfo info(chosen);
    if (info.fileName().endsWith(QStringLiteral(".eml"), Qt::CaseInsensitive))
        return filesOf(info.absoluteDir(), true);
    QDir box = info.absoluteDir();
    const QString folder = box.dirName();
    if ((folder == u"cur" || folder == u"new") && box.cdUp() && box.exists(QStringLiteral("cur")) &&
        box.exists(QStringLiteral("new")))
        return filesOf(QDir(box.filePath(QStringLiteral("cur"))), false) +
               filesOf(QDir(box.filePath(QStringLiteral("new"))), false);
    return {};
}

} // namespace

void fMailMast::MailInport() {
    const QString chosen = FileChooser::openFile(
        {.title = QStringLiteral("インポートするメールボックスを選択してください。"), .folder = QDir::homePath(),
         .filter = QStringLiteral("メールボックス (*);;メールファイル (*.eml)")},
        this);
    if (chosen.isEmpty() || !m_mailRead)
        return;
    const QString target = MailBoxKey() + QStringLiteral("受信フォルダ\\");
    ldb::Database mainDb;
    ldb::Database mailDb;
    QString workTable;
    int filed = 0;
    int notTaken = 0;
    bool failed = false;
    WaitPointer wait;
    try {
        QStringList files = messageFiles(chosen);
        // A mailbox is read message by message from its file (counted first for the
        // progress), never held whole: it may be several gigabytes.
        QFile box(chosen);
        std::optional<MboxReader::Reader> reader;
        qint64 count = files.size();
        if (files.isEmpty()) {
            if (!box.open(QIODevice::ReadOnly))
                throw VbError::fromFile(box, QStringLiteral("fMailMast.MailInport"));
            count = MboxReader::countMessages(box);
            if (count < 0 || !box.seek(0))
                throw VbError::fromFile(box, QStringLiteral("fMailMast.MailInport"));
            reader.emplace(box);
        }
        QCoreApplication::processEvents();
        mShellKt::OpenMainDatabase(mainDb);
        mShellKt::OpenMainDatabase(mailDb, true);
        workTable = makeWorkTable(mailDb);
        dProgressBox::instance().OpenWindow(this, QStringLiteral("メール情報取得中・・・"), int(count),
                                            QStringLiteral("メールデータにアクセス中"), true, false);
        for (qint64 i = 0; i < count; ++i) {
            QCoreApplication::processEvents();
            if (dProgressBox::isLoaded() && dProgressBox::instance().Abort())
                break;
            dProgressBox::instance().ShowWindow(int(i + 1));
            MimeMessage message;
            if (reader) {
                QByteArray bytes;
                if (!reader->next(bytes))
                    break;
                message.loadBytes(bytes);
            } else if (!message.loadFile(files[i])) {
                throw VbError(53, VbError::describe(53), QStringLiteral("fMailMast.MailInport"));
            }
            if (takeInMessage(mainDb, mailDb, message, workTable, int(i + 1), target) == 0)
                ++filed;
            else
                ++notTaken;
        }
        const bool aborted = dProgressBox::isLoaded() && dProgressBox::instance().Abort();
        if (reader && !aborted) {
            QByteArray rest;  // the end of the box: a text without separators is no mailbox
            reader->next(rest);
        }
        if (reader && reader->readFailed())
            throw VbError::fromFile(box, QStringLiteral("fMailMast.MailInport"));
        if (reader && reader->broken() && !aborted)
            throw VbError(3343, QStringLiteral("mailbox ends in a damaged message"), QStringLiteral("fMailMast.MailInport"));
    } catch (const AppError& e) {
        failed = true;
        Logger().ErrorOut(logLine("MailInport"), e.number(), e.description(), e.source());
    } catch (const std::exception& e) {
        // memory that ran out on a message too large: the import's box all the same
        failed = true;
        Logger().ErrorOut(logLine("MailInport"), 0, QString::fromUtf8(e.what()), QStringLiteral("fMailMast.MailInport"));
    }
    if (dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
    wait.release();
    if (!workTable.isEmpty() && mailDb.isOpen())
        mMail::DeleteDmyTable(workTable, mailDb);
    mShellKt::CloseObjects(mailDb);
    mShellKt::CloseObjects(mainDb);
    if (filed > 0)
        RefreshList(-1);
    if (failed)
        MsgBox::show(QStringLiteral("メールのインポート中にエラーが発生しました。"), MsgBox::vbCritical,
                     QStringLiteral("メールインポートエラー"), this);
    else if (notTaken > 0)
        MsgBox::show(QString::number(notTaken) + QStringLiteral("件のメールは既に取込済なので取込を行いませんでした。"),
                     MsgBox::vbInformation, QStringLiteral("取込済データ有"), this);
}
