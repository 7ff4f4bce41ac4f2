// The filing of a received mail by the receiver object: the drop target, the junk
// handling or the first matching sorting rule of 仕訳マスタ<n> chooses the folder, the
// rule's forward and automatic reply go out, and the work table's one row becomes a
// stored mail with its message file.
//
// A rule's condition is SQL text composed by the rule editor and stored by staff; it
// runs against the one-row work table. Only the body words are tested here, against
// the decoded body text. A saved customer search matches through its own SQL with the
// sender's address bound, joined to the search's condition as a whole.
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/log/cLogger2.h"
#include "core/os/cShlwVB.h"
#include "core/os/mShlwVB.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "mail/MailFolderTree.h"
#include "mail/ReceiveBatch.h"
#include "mail/cMailRead.h"
#include "mail/mMail_address.h"
#include "mail/mMail_folders.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

namespace {

const QString kInbox = QStringLiteral("受信フォルダ\\");

QString logLine(const char* procedure, const QString& detail = {}) {
    return mShellKt::GetLogPrefix() + QStringLiteral(" - cMailRead.") + QLatin1String(procedure) + detail;
}

struct SortRule {
    QString condition;
    QString folder;
    QString forwardTo;
    bool reply = false;
    qint32 templateNo = 0;
    qint32 signNo = 0;
};

QList<SortRule> readRules(ldb::Database& mailDb, const QString& storeNumber) {
    QList<SortRule> rules;
    ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT * FROM ") +
                                                 ldb::sqltext::bracketName(QStringLiteral("仕訳マスタ") + storeNumber) +
                                                 QStringLiteral(" WHERE 適用=True ORDER BY 実行順位"),
                                             ldb::RecordsetKind::Snapshot);
    try {
        for (; !rs.eof(); rs.moveNext()) {
            SortRule r;
            r.condition = rs[u"仕訳ルール"].text();
            r.folder = rs[u"保存フォルダ"].text();
            r.forwardTo = rs[u"転送先"].text();
            r.reply = rs[u"自動返信"].toBool();
            r.templateNo = static_cast<qint32>(rs[u"使用ひな形"].toLong());
            r.signNo = static_cast<qint32>(rs[u"使用署名"].toLong());
            rules.append(r);
        }
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    return rules;
}

// A saved customer search narrowed to the sender: the address term is joined to its
// condition as a whole, so an OR inside it never widens the search to every sender.
QString withSenderTerm(const QString& sql) { return ldb::sqltext::andCondition(sql, QStringLiteral("Email=?")); }

bool hasRow(ldb::Database& db, const QString& sql, const QVariantList& params = {}) {
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    const bool found = !rs.eof();
    rs.close();
    return found;
}

} // namespace

QString cMailRead::GetBodyText(const MimeMessage& message) {
    try {
        if (message.partCount() == 0)
            return message.bodyText();
        QString taken;
        for (const MimePart& part : message.parts()) {
            const QString fields = part.headerFields().toLower();
            const bool named = fields.contains(QStringLiteral("name="));
            if (fields.contains(QStringLiteral("text/plain")) && !named) {
                const QString text = part.text();
                if (!text.isEmpty())
                    taken = text;
            } else if (fields.contains(QStringLiteral("text/html")) && !named) {
                const QString text = part.text();
                if (!VbString::Trim(text).isEmpty())
                    taken = text;
            } else if (fields.contains(QStringLiteral("content-description: notification"))) {
                const QString text = part.text();
                if (!text.isEmpty())
                    taken = text;
            }
        }
        return taken;
    } catch (...) {
        return {};
    }
}

bool cMailRead::MatchBodyWords(const QString& body, const QString& condition) {
    // Every quoted text of the condition is one '*word*'; the editor doubles an
    // apostrophe inside a word, so a quote ends only at a single apostrophe.
    const qsizetype n = condition.size();
    qsizetype i = 0;
    while (i < n) {
        if (condition.at(i) != u'\'') {
            ++i;
            continue;
        }
        QString literal;
        qsizetype j = i + 1;
        bool closed = false;
        while (j < n) {
            if (condition.at(j) == u'\'') {
                if (j + 1 < n && condition.at(j + 1) == u'\'') {
                    literal += u'\'';
                    j += 2;
                    continue;
                }
                closed = true;
                break;
            }
            literal += condition.at(j);
            ++j;
        }
        if (!closed)
            return false;
        if (literal.size() >= 2 && literal.startsWith(u'*') && literal.endsWith(u'*')) {
            if (body.contains(literal.mid(1, literal.size() - 2), Qt::CaseSensitive))
                return true;
        }
        i = j + 1;
    }
    return false;
}

QString cMailRead::GetSearchSql(ldb::Database& mainDb, const QString& number) {
    bool ok = false;
    const qint64 value = number.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    ldb::Recordset rs = mainDb.openRecordset(QStringLiteral("SELECT * FROM ") +
                                                 ldb::sqltext::bracketName(QStringLiteral("検索条件マスタ") +
                                                                           m_storeNumber) +
                                                 QStringLiteral(" WHERE 物件モード=false and 番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {value});
    const QString sql = rs.eof() ? QString() : rs[u"検索SQL"].text();
    rs.close();
    return sql;
}

void cMailRead::SelectMailAttechmentDelete(const MimeMessage& message) {
    Logger().DebugOut(logLine("SelectMailAttechmentDelete"));
    try {
        QStringList paths;
        for (const MimePart& part : message.parts())
            if (!part.decodedFilePath().isEmpty())
                paths << part.decodedFilePath();
        if (!paths.isEmpty())
            SysLib::DeleteFiles(paths);
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("SelectMailAttechmentDelete"), e.number(), e.description(), e.source());
        throw;
    }
}

void cMailRead::ClearDmyTable(ldb::Database& mailDb, const QString& workTable) {
    mailDb.execute(QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(workTable));
}

QString cMailRead::EnsureMailFolder(const QString& folder, bool mayAsk) {
    const QString path = AppFolder() + m_mailFolder + folder;
    if (!folder.isEmpty() && QFileInfo(AppEnv::nativePath(path)).isDir())
        return folder;
    if (mayAsk) {
        // The folder creation shows its own error box.
        if (mShlwVB::MakeSureDirectoryPathExists(path) != 0)
            return folder == kInbox ? kInbox : EnsureMailFolder(kInbox, true);
        return folder;
    }
    int number = 0;
    if (cShlwVB::VBMakeSureDirectoryPathExists(path, number) != 0) {
        m_folderErrors << number;
        return folder == kInbox ? kInbox : EnsureMailFolder(kInbox, false);
    }
    return folder;
}

void cMailRead::ShowFolderErrors() {
    const QList<int> numbers = std::exchange(m_folderErrors, {});
    for (const int number : numbers)
        cShlwVB::ShowMakePathError(number);
}

void cMailRead::DataUpData(ldb::Recordset& destination, ldb::Recordset& source, QString& folder) {
    Logger().DebugOut(logLine("DataUpData"));
    try {
        destination.addNew();
        for (int i = 0; i < source.fieldCount(); ++i) {
            const ldb::Field from = source.field(i);
            ldb::Field to = destination.field(i);
            if (from.isNull() || to.type() != ldb::FieldType::Text || i == 0) {
                to.setValue(from.value());
                continue;
            }
            const QString text = from.text();
            const int size = to.size() > 0 ? to.size() : 255;
            if (size < 2 * text.size())
                to.setValue(text.left(static_cast<qsizetype>(VbConvert::roundHalfEven(size / 2.0))));
            else
                to.setValue(text);
        }
        folder = EnsureMailFolder(folder, false);  // inside the caller's transaction
        destination[u"保存フォルダ"].setValue(folder);
        destination.update();
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("DataUpData"), e.number(), e.description(), e.source());
        if (destination.editMode() != 0)
            destination.cancelUpdate();
        throw;
    }
}

void cMailRead::DropAutoMails(const QString& goid) {
    if (!goid.isEmpty())
        m_autoMails.removeIf([&](const QueuedAutoMail& m) { return m.goid == goid; });
}

void cMailRead::SendQueuedAutoMails(ldb::Database& mailDb) {
    const QList<QueuedAutoMail> queued = std::exchange(m_autoMails, {});
    QStringList failures;
    for (const QueuedAutoMail& m : queued) {
        MimeMessage message;
        try {
            if (AutoMailSent(mailDb, m.messageId, m.kind))
                continue;
            message.loadBytes(m.raw);
            if (message.charset().toLower() == "cp932")
                message.setCharset("Shift_JIS");
            if (MailReplyTransSend(m.kind, m.to, message, m.templateNo, m.signNo))
                RecordAutoMail(mailDb, m.messageId, m.kind, m.to);
        } catch (const AppError& e) {
            // The mail is stored: only its automatic mail is missing. The user is told
            // once the pass's batch is done, naming the mail.
            Logger().WarnOut(logLine("SendQueuedAutoMails"), e.number(), e.description(), e.source());
            QString subject = message.subject();
            subject.remove(QStringLiteral("\r\n"));
            failures << (m.kind == 4 ? QStringLiteral("自動返信メールを送信できませんでした。")
                                     : QStringLiteral("自動転送メールを送信できませんでした。"))
                            + QStringLiteral("\r\n\r\n差出人：") + message.from() + QStringLiteral("\r\n件名：") + subject
                            + QStringLiteral("\r\n\r\n") + QString::number(e.number()) + QStringLiteral("\r\n")
                            + e.description();
        }
    }
    for (const QString& text : std::as_const(failures))
        MsgBox::show(text, MsgBox::vbExclamation, QStringLiteral("自動送信エラー"));
}

qint16 cMailRead::MailMoveFolder(ldb::Database& mainDb, ldb::Database& mailDb, const QString& workTable,
                                 const MimeMessage& message, const QString& goid, bool junk,
                                 const QString& targetFolder) {
    const char* const procedure = "MailMoveFolder";
    Logger().DebugOut(logLine(procedure));
    try {
        const QList<SortRule> rules = readRules(mailDb, m_storeNumber);
        Logger().DebugOut(logLine(procedure, junk || rules.isEmpty() ? QStringLiteral(" 仕訳無しまたは迷惑メール")
                                                                     : QStringLiteral(" 仕訳有り")));
        const QString work = ldb::sqltext::bracketName(workTable);
        QString folder;
        bool byRule = false;
        if (!targetFolder.isEmpty()) {
            folder = targetFolder;
            folder.replace(AppFolder() + m_mailFolder, QString());
            folder = mShlwVB::AddBackslash(folder);
        } else if (junk || rules.isEmpty()) {
            if (!junk)
                folder = kInbox;
            else if (m_troubleProcess == 0)
                folder = QStringLiteral("迷惑メール\\");
            else if (m_troubleProcess == 1)
                folder = QStringLiteral("削除済\\");
        } else {
            for (const SortRule& rule : rules) {
                const QString text = VbString::Trim(rule.condition);
                if (text.isEmpty())
                    continue;
                bool match = false;
                if (text.startsWith(QStringLiteral("検索条件"))) {
                    const QString sql = GetSearchSql(mainDb, QString(text).remove(QStringLiteral("検索条件")));
                    if (!sql.isEmpty())
                        match = hasRow(mainDb, withSenderTerm(sql),
                                       {mMail::GetPureAddress(message.from())});
                } else if (!text.contains(QStringLiteral("本文 Like"))) {
                    match = hasRow(mailDb, QStringLiteral("SELECT * FROM ") + work + QStringLiteral(" WHERE ") + text);
                } else {
                    const qsizetype cut = text.indexOf(QStringLiteral("AND (本文 Like"));
                    const QString sqlPart = cut < 0 ? QString() : text.left(cut);
                    const QString bodyPart = cut < 0 ? text : text.mid(cut);
                    QString sql = QStringLiteral("SELECT * FROM ") + work;
                    if (!sqlPart.isEmpty())
                        sql += QStringLiteral(" WHERE ") + sqlPart;
                    match = hasRow(mailDb, sql) && MatchBodyWords(GetBodyText(message), bodyPart);
                }
                if (!match)
                    continue;
                folder = rule.folder.isEmpty() ? kInbox : rule.folder;
                // Each automatic mail is recorded as soon as it has gone: a later
                // failure of this mail must not send it again when it is taken in anew.
                // Within a receive batch they wait for the batch's commit, so a mail
                // that is not stored sends nothing.
                const QString messageId = GetMessageID(message);
                auto send = [&](qint16 kind, const QString& to, qint32 templateNo, qint32 signNo) {
                    if (AutoMailSent(mailDb, messageId, kind))
                        return;
                    if (m_batch)
                        m_autoMails.append({goid, messageId, kind, to, message.raw(), templateNo, signNo});
                    else if (MailReplyTransSend(kind, to, message, templateNo, signNo))
                        RecordAutoMail(mailDb, messageId, kind, to);
                };
                if (!VbString::Trim(rule.forwardTo).isEmpty())
                    send(5, rule.forwardTo, -1, -1);
                if (rule.reply) {
                    QString address = message.headerValue("Reply-To");
                    if (address.isEmpty())
                        address = message.from();
                    send(4, address, rule.templateNo > 0 ? rule.templateNo : -1,
                         rule.signNo > 0 ? rule.signNo : -1);
                }
                byRule = true;
                break;
            }
            if (!byRule)
                folder = kInbox;
        }

        qint16 result = 99;
        if (!folder.isEmpty()) {
            // The message file first, whole, then the row: a failure takes back both,
            // so no row is ever left without its file.
            // An open batch holds the write lock: its folder errors are shown after its commit.
            folder = EnsureMailFolder(folder, m_batch == nullptr);
            const QString file = AppFolder() + m_mailFolder + folder + goid + QStringLiteral(".eml");
            const QString nativeFile = AppEnv::nativePath(file);
            // In a batch the file is staged, its move recorded in the mail's own level, and
            // it goes into place after the batch's commit.
            std::optional<ReceiveBatch::Staged> staged;
            if (!m_batch && (QFileInfo::exists(nativeFile) || !message.saveFile(nativeFile)))
                throw VbError(75, VbError::describe(75), QStringLiteral("cMailRead.MailMoveFolder"));
            try {
                // The row copy and the emptying of the work table: one commit.
                ldb::Transaction tx(mailDb);
                if (m_batch)
                    staged = m_batch->stage(message.raw(), nativeFile, goid);
                ldb::Recordset source = mailDb.openRecordset(QStringLiteral("SELECT * FROM ") + work,
                                                             ldb::RecordsetKind::Snapshot);
                ldb::Recordset destination = mailDb.openRecordset(
                    QStringLiteral("SELECT * FROM ") +
                        ldb::sqltext::bracketName(QStringLiteral("メールフォルダ") + m_storeNumber) +
                        QStringLiteral(" WHERE False"),
                    ldb::RecordsetKind::Dynaset);
                try {
                    if (source.eof())
                        throw VbError(3021, VbError::describe(3021), QStringLiteral("cMailRead.MailMoveFolder"));
                    DataUpData(destination, source, folder);
                } catch (...) {
                    source.close();
                    destination.close();
                    throw;
                }
                source.close();
                destination.close();
                ClearDmyTable(mailDb, workTable);
                tx.commit();
            } catch (...) {
                if (!m_batch)
                    QFile::remove(nativeFile);
                else if (staged)
                    ReceiveBatch::drop(*staged);
                throw;
            }
            if (staged)
                m_batch->keep(std::move(*staged));
            if (!m_batch)
                ShowFolderErrors();
            Logger().DebugOut(logLine(procedure, QStringLiteral(" emlファイル:") + file));
            if (byRule && !m_popBeforeSmtp)
                if (auto* tree = qobject_cast<MailFolderTree*>(m_tree))
                    mMail::ExpandFolderPath(*tree, folder, AppFolder() + m_mailFolder);
            result = 0;
        }
        SelectMailAttechmentDelete(message);
        if (result != 0)
            ClearDmyTable(mailDb, workTable);
        return result;
    } catch (const AppError& e) {
        Logger().WarnOut(logLine(procedure), e.number(), e.description(), e.source());
        // The next mail relies on a work table that holds only its own row.
        try {
            ClearDmyTable(mailDb, workTable);
        } catch (...) {
        }
        throw;
    }
}
