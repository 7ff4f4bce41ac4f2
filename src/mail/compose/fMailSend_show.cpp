// Showing a stored mail in the compose window: header fields, text and HTML body, the
// attachments written into the window's own folder, the priority banner, the sent date,
// the flag and the read receipt; the reading and writing looks; clearing the window.

#include "mail/compose/fMailSend.h"

#include "core/os/ProcessFiles.h"

#include <optional>

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeDatabase>
#include <QPushButton>
#include <QTextEdit>

#include <atomic>
#include <utility>

#include "core/os/mGuid.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailProperty.h"
#include "mail/cMailRead.h"
#include "mail/fMailMast_preview.h"
#include "mail/mMail_confirm.h"
#include "mail/mMail_html.h"
#include "mail/mMail_pictures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "ui/ToolBar.h"

namespace {

// The longest file name the disk takes, in bytes of the file system's encoding.
constexpr qsizetype kMaxFileNameBytes = 255;

// Counts the attachment folders made by this process. It is raised before use, so the first window
// gets 1, and together with the process tag it keeps folder names apart.
std::atomic<int> g_windowFolders{0};

// Joins a header value that was folded over several lines, so it fits a single-line box.
QString withoutCrLf(QString text) { return text.remove(QStringLiteral("\r\n")); }

// Whether the type of a file so named comes from its name alone: one type matches it,
// so neither its icon nor anything else looks at its content.
bool typeKnownByName(const QString& fileName) {
    // Built once and shared by later calls, as the type database is costly to load.
    static const QMimeDatabase types;
    // No match and several matches both give false. ShowStoredMail then decodes and writes the
    // content at once, because the type might have to be found from the content.
    return types.mimeTypesForFileName(fileName).size() == 1;
}

QString priorityCaption(const QString& word) {
    return QStringLiteral("　このメッセージの状況　：　重要度が '%1' に設定されています").arg(word);
}

} // namespace

// Makes the folder on first use and returns the same path afterwards. The path ends in a
// separator, and callers rely on that when they append a file name directly.
QString fMailSend::AttachFolder() {
    if (m_attachFolder.isEmpty()) {
        // Each window writes a shown mail's attachments into a folder of its own, which
        // no other window or receive run clears.
        m_attachFolder = AppFolder() + QStringLiteral("Temp\\") + WindowsUserName() +
                         QStringLiteral("\\mail-%1-%2\\").arg(ProcessFiles::tag()).arg(++g_windowFolders);
        QDir().mkpath(AppEnv::nativePath(m_attachFolder));
    }
    return m_attachFolder;
}

// Reads the options afresh on each call, so a changed setting counts for the next quote. An empty
// prefix means that indenting is off.
QString fMailSend::GetQuotePrefix() const {
    cMailProperty options;
    options.setSysMailPath(m_sysMail);
    options.MailPropertyRead();
    return options.AutoIndent() == 1 ? options.IndentWay() : QString();
}

QString fMailSend::QuoteBody(const QString& text, const QString& prefix) {
    // The body box gives bare line feeds; quoting goes by CR LF lines.
    QString lines = text;
    // Pairs are reduced to single line feeds before all are widened again; widening directly would
    // turn an existing CR LF into CR CR LF. For example, a CR LF b LF c ends with CR LF at both
    // breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return SysLib::QuoteLines(lines, prefix);
}

// Fills the window in a fixed order: attachments, header boxes, body, title, priority and receipt,
// flag, and last the visible view. Later steps read what earlier ones stored: the title uses the
// subject box, the receipt uses ToList and the tag of m_state, and the view uses m_webSource.
// Addresses are appended to what the boxes hold, so a reused window must go through ClearWindow
// first.
void fMailSend::ShowStoredMail(const QString& path, int autoDownLoad) {
    const QString native = AppEnv::nativePath(path);
    if (!QFileInfo(native).isFile()) {
        // A type 5 window that expects no attachments has nothing to miss, so it opens without a
        // message.
        if (MailSendType == 5 && AttechmentsCount == 0)
            return;
        if (MailSendType == 5)
            MsgBox::show(QStringLiteral("添付ファイルが見つかりません。"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                         QStringLiteral("添付ファイル未検出"), this);
        else
            MsgBox::show(QStringLiteral("選択されたメールが存在しません。"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                         QStringLiteral("メール未検出"), this);
        return;
    }
    // The two view switches stay hidden unless a part with a non-blank HTML body turns up below.
    m_toolBar->setVisible(QStringLiteral("ID_HTML_BODY"), false);
    m_toolBar->setVisible(QStringLiteral("ID_TEXT_BODY"), false);
    m_property->clear();
    // The mail is read first. Both databases stay open for the whole display, so the
    // steps below share them; an error of theirs comes before one of the reading.
    const auto read = std::make_unique<MimeMessage>();
    const bool loaded = read->loadFile(native);
    const MimeMessage& message = *read;
    ldb::Database main, mail;
    mShellKt::OpenMainDatabase(main, false);
    mShellKt::OpenMainDatabase(mail, true);
    if (!loaded)
        throw AppError(53, QStringLiteral("メールを読み込めませんでした。(%1)").arg(path), QStringLiteral("fMailSend.ShowStoredMail"));

    // Types 4 and 6 take over only the text of the mail, quoted further down; no attachment files
    // are made for them.
    if (MailSendType != 4 && MailSendType != 6) {
        const QString folder = AttachFolder();
        QStringList written, names;
        QList<qint64> sizes;
        // A name is taken by a file of the folder or by an attachment of this mail shown
        // under it (a long name's file has a GUID name until the list gives it its own).
        QSet<QString> handedOut;
        // Names are compared in lower case, so A.txt and a.txt count as the same even on a disk
        // that tells them apart. The set is needed beside the disk check because a file with a
        // GUID name does not show on disk which name it is listed under.
        const auto taken = [&](const QString& name) {
            return handedOut.contains(name.toLower()) || QFile::exists(AppEnv::nativePath(folder + name));
        };
        for (const MimePart& part : message.parts()) {
            // A part without a file name is no attachment; the body loop further down looks at it.
            if (part.attachmentFileName().isEmpty())
                continue;
            QString name = SafeAttachmentName(QString(part.attachmentFileName()).replace(QLatin1Char('\t'), QLatin1Char('_')));
            QString target = folder + name;
            QString shown;
            if (taken(name)) {
                target.clear();
                // The first free number wins: a second plan.pdf becomes （1）plan.pdf and a third
                // （2）plan.pdf. After 100 taken names the target is still empty and the GUID branch
                // below takes over.
                for (int i = 1; i <= 100 && target.isEmpty(); ++i) {
                    const QString numbered = QStringLiteral("（%1）").arg(i) + name;
                    if (!taken(numbered))
                        target = folder + numbered;
                }
                if (target.isEmpty()) {
                    // Every numbered name is taken: a new name, never over another file.
                    const int dot = int(name.lastIndexOf(QLatin1Char('.')));
                    // The extension is kept, dot included, because the file type is judged by
                    // name: a.b.pdf ends in .pdf. A name without a dot gets the bare GUID.
                    target = folder + mGuid::CreateGuidString() + (dot < 0 ? QString() : name.mid(dot));
                    shown = name;
                }
            }
            // Two limits are checked: 140 characters for the whole path and 255 bytes for the name
            // alone. A name of 90 Japanese characters may keep the path short enough, yet at three
            // bytes each in UTF-8 it needs 270 bytes. A target that already has a GUID name is
            // recognised by its filled shown name and left alone.
            if ((target.size() > 140 || QFile::encodeName(target.mid(folder.size())).size() > kMaxFileNameBytes) &&
                shown.isEmpty()) {
                const int dot = int(name.lastIndexOf(QLatin1Char('.')));
                // Taken before target is replaced, so the list shows the name with any number put
                // in front of it.
                shown = target.mid(folder.size());
                target = folder + mGuid::CreateGuidString() + (dot < 0 ? QString() : name.mid(dot));
            }
            // A name longer than a file name can be on this disk keeps the GUID name.
            if (QFile::encodeName(shown).size() > kMaxFileNameBytes)
                shown.clear();
            // NewOnly makes the open fail if the file exists, so a file that appeared since the
            // check is reported and not overwritten.
            QFile out(AppEnv::nativePath(target));
            if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw AppError(75, QStringLiteral("添付ファイルを書き込めませんでした。(%1)").arg(target),
                               QStringLiteral("fMailSend.ShowStoredMail"));
            // The file is made now, under its final name; its content waits until the
            // window first hands out or opens the path, when its size is known without
            // decoding and its type (icon) follows from its name alone.
            const bool typeByName = typeKnownByName(target.mid(folder.size())) &&
                                    (shown.isEmpty() || typeKnownByName(SafeAttachmentName(shown)));
            // Empty when the type is not settled by the name or the size cannot be told without
            // decoding; either case leads to writing the content now.
            const std::optional<qint64> size = typeByName ? part.contentSizeWithoutDecoding() : std::nullopt;
            // A postponed file stays empty on disk, and m_pendingFiles holds its own copy of the
            // part under the target path, because the message is gone when this method ends.
            // WritePendingAttachment later finds the part by exactly that path.
            if (size) {
                m_pendingFiles.insert(target, std::make_shared<const MimePart>(part));
            } else if (out.write(part.content()) < 0) {
                throw AppError(75, QStringLiteral("添付ファイルを書き込めませんでした。(%1)").arg(target),
                               QStringLiteral("fMailSend.ShowStoredMail"));
            }
            out.close();
            // Records the name the user sees, not the GUID, so that a later attachment of the same
            // name is numbered.
            handedOut.insert((shown.isEmpty() ? target.mid(folder.size()) : shown).toLower());
            written << target;
            names << shown;
            // -1 marks a size that was not determined here, since the content has already been
            // written to the file.
            sizes << size.value_or(-1);
            // ClearWindow removes the files of this list, so every file made here must be entered.
            m_tempFiles << target;
        }
        if (!written.isEmpty())
            AddAttachmentItems(written, names, sizes);
    }
    // With NonReadMail set only the attachments are taken from the stored mail; header, body and
    // view are left as they are.
    if (NonReadMail)
        return;

    // The header is copied only for type 3 or in Mode 1. In the other cases the address and
    // subject boxes keep what they held before the call.
    const bool fillHeader = MailSendType == 3 || Mode == 1;
    if (fillHeader) {
        if (Mode == 1) {
            // Doubled line ends put a blank line between the header lines for easier reading.
            m_header->setPlainText(message.header().replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\r\n")));
            m_state->setText(QStringLiteral("送信日時： ") + cMailRead::GetMailDate(message, true));
            // The tag keeps the second form of the date, which the read receipt below quotes.
            m_state->setProperty("Tag", cMailRead::GetMailDate(message, false));
        }
        m_replyTo->setText(message.headerValue("Reply-To"));
        // The tag keeps the sender as the mail gives it, while the box shows the entry made from
        // the bare address.
        m_from->setProperty("Tag", message.from());
        m_from->setText(MakeDisplayEntry(main, ExtractAddress(message.from()), QStringLiteral("0")));
        const std::tuple<QStringList, QString*, QLineEdit*> lists[] = {
            {message.to(), &ToList, m_sendTo}, {message.cc(), &CcList, m_cc}, {message.bcc(), &BccList, m_bcc}};
        // The members collect bare addresses and the boxes their display entries, in the same
        // order. A separator goes in only when something is already there: an empty list given a
        // and b becomes "a; b".
        for (const auto& [addresses, member, box] : lists) {
            QString text = box->text();
            for (const QString& a : addresses) {
                const QString bare = ExtractAddress(a);
                *member += (member->isEmpty() ? QString() : QStringLiteral("; ")) + bare;
                text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + MakeDisplayEntry(main, bare, QStringLiteral("0"));
            }
            box->setText(text);
        }
    }
    // Text is the starting point for each mail; showHtml below switches to HTML once such a body
    // is found.
    m_toolBar->setToolState(QStringLiteral("ID_TEXT"), 1);
    // Works on a copy because the preview step changes the text it is given. The result is kept in
    // m_webSource, from which showBodyView and DownLoadClick take the page.
    const auto showHtml = [&](const QString& html) {
        QString text = html;
        mMail::MakeSafeHtmlPreview(mail, text, qint16(autoDownLoad));
        m_webSource->setPlainText(text);
        m_toolBar->setToolState(QStringLiteral("ID_HTML"), 1);
    };
    // A mail without parts has a single body, so its own Content-Type header decides between HTML
    // and text.
    if (message.partCount() == 0) {
        if (message.headerValue("Content-Type").contains(QLatin1String("text/html")))
            showHtml(message.bodyText());
        else
            ShowBodyText(message.bodyText());
    } else {
        QString body;
        for (const MimePart& part : message.parts()) {
            // The kind of a part is read from its raw header lines, in lower case. A line that
            // carries name= describes a named file and is not taken as body text.
            for (const QString& raw : part.headerFields().split(QStringLiteral("\r\n"))) {
                const QString line = raw.toLower();
                if (line.contains(QLatin1String("text/plain")) && !line.contains(QLatin1String("name="))) {
                    // Several plain text parts are joined in the order of the mail.
                    body += part.text();
                } else if (line.contains(QLatin1String("text/html")) && !line.contains(QLatin1String("name="))) {
                    const QString html = part.text();
                    // A blank HTML part does not count as a body, so the window stays on the text
                    // view.
                    if (!html.trimmed().isEmpty()) {
                        m_toolBar->setVisible(QStringLiteral("ID_HTML_BODY"), true);
                        m_toolBar->setVisible(QStringLiteral("ID_TEXT_BODY"), true);
                        showHtml(html);
                    }
                } else if (line.contains(QLatin1String("content-description: notification"))) {
                    // The text of a notification replaces what was collected so far instead of
                    // being added to it; an empty one changes nothing.
                    if (!part.text().isEmpty())
                        body = part.text();
                }
            }
        }
        // The text box is filled even if an HTML body was found, so both views have content to
        // switch between.
        ShowBodyText(body);
    }
    // For these three types the old mail becomes a quotation below AddBody. The prefix is empty
    // when indenting is off.
    if ((MailSendType == 4 || MailSendType == 5 || MailSendType == 6) && !m_body->toPlainText().isEmpty())
        m_body->setPlainText(AddBody + QuoteBody(m_body->toPlainText(), GetQuotePrefix()));
    // Puts the cursor at the top, above any quoted text.
    m_body->moveCursor(QTextCursor::Start);
    if (fillHeader)
        m_subject->setText(withoutCrLf(message.subject()));
    // Looks at the files of the whole window, not only those written in this call.
    if (m_tempFiles.isEmpty())
        m_attachFrame->setVisible(false);
    const bool text = m_toolBar->toolState(QStringLiteral("ID_TEXT")) == 1;
    setWindowTitle((m_subject->text().isEmpty() ? QStringLiteral("無題") : m_subject->text()) +
                   (text ? QStringLiteral("　- メッセージ （テキスト形式）") : QStringLiteral("　- メッセージ （ＨＴＭＬ形式）")));
    if (!text)
        m_toolBar->setEnabled(QStringLiteral("ID_PRINT"), false);
    m_property->setVisible(false);
    m_property->clear();
    if (fillHeader) {
        // Header fields are counted from 1, so the last index equals headerCount.
        for (int i = 1; i <= message.headerCount(); ++i) {
            const QString line = message.headerField(i);
            if (line.contains(QLatin1String("X-Priority:")) || line.contains(QLatin1String("X-MSMail-Priority:"))) {
                // Takes the text between the first and the second colon: "X-Priority: 1 (Highest)"
                // gives "1 (Highest)", which the list below accepts as high.
                const QString value = line.section(QLatin1Char(':'), 1, 1).trimmed();
                if (value == QLatin1String("1") || value == QLatin1String("High") || value == QLatin1String("1 (Highest)")) {
                    // In Mode 2 the mail is being written, so high priority switches on the tool
                    // that SetMailSendData turns into MailProperty 1. Otherwise the banner shows
                    // it.
                    if (Mode == 2) {
                        m_toolBar->setToolState(QStringLiteral("ID_PROPERTY"), 1);
                    } else {
                        m_property->setText(priorityCaption(QStringLiteral("高")));
                        m_property->setVisible(true);
                        m_property->setProperty("Tag", QStringLiteral("1"));
                    }
                } else if (value == QLatin1String("3") || value == QLatin1String("Normal")) {
                    m_property->setVisible(false);
                    m_property->setProperty("Tag", QStringLiteral("3"));
                } else if (value == QLatin1String("5") || value == QLatin1String("Low")) {
                    m_property->setText(priorityCaption(QStringLiteral("低")));
                    m_property->setVisible(true);
                    m_property->setProperty("Tag", QStringLiteral("5"));
                }
                // The first priority field settles the matter unless a receipt may be due. In that
                // case the scan must go on to the receipt field, and a second priority field
                // replaces the result of the first.
                if (!OpenNonReadMail)
                    break;
            } else if (OpenNonReadMail && line.toLower().contains(QLatin1String("disposition-notification-to:"))) {
                const QString address = ExtractAddress(line.section(QLatin1Char(':'), 1, 1).trimmed());
                // Read once, so that the date and the time in the receipt belong to the same
                // moment.
                const QDateTime now = Clock::now();
                const QString receipt = QStringLiteral("次のユーザーに送信されたメッセージの開封確認です : \r\n") + ToList +
                                        QStringLiteral(" : ") + m_state->property("Tag").toString() +
                                        QStringLiteral("\r\nメッセージが、次の時間に開封されました : ") +
                                        now.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') +
                                        now.toString(QStringLiteral("hh:mm:ss"));
                mMail::SendOpenConfirm(m_sysMail, m_subject->text(), address, receipt, m_mailData, m_pop.get(), m_smtp.get());
            }
        }
    }
    // Stays empty outside Mode 1 or when the mail has no row; the flag tool is then left
    // untouched. This is different from a row whose flag is off.
    std::optional<bool> flag;
    if (Mode == 1) {
        // The stored file is named after the GOID of its row, so the file name without its last
        // extension finds the row.
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT PIN FROM ") +
                                                   StoreTables::name(QStringLiteral("メールフォルダ")) +
                                                   QStringLiteral(" WHERE GOID=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {QFileInfo(native).completeBaseName()});
        if (!rs.eof())
            flag = rs.field(0).toBool();
        rs.close();
    }
    main.close();
    mail.close();
    // Set once the databases are closed: outside previous/next the change writes the flag.
    if (flag) {
        m_toolBar->setToolState(QStringLiteral("ID_PIN"), 0);
        if (*flag)
            m_toolBar->setToolState(QStringLiteral("ID_PIN"), 1);
    }
    const QString source = m_webSource->toPlainText();
    // The marker in the source means that something was blocked in the page, and only then is
    // there anything for this button to load.
    m_downLoad->setVisible(source.contains(mMail::kBlockMarker.toString()));
    // Also a text mail shown after an HTML one (previous / next) gets its text view back.
    showBodyView(m_toolBar->toolState(QStringLiteral("ID_HTML")) == 1, autoDownLoad != 1);
}

// Completes a file that ShowStoredMail created empty. A path that is not pending is left alone, so
// the call may be repeated. If writing fails, the error is thrown before the entry is removed, and
// a later call tries again.
void fMailSend::WritePendingAttachment(const QString& path) const {
    const auto it = m_pendingFiles.constFind(path);
    if (it == m_pendingFiles.constEnd())
        return;
    // Truncate and not NewOnly, because the empty file already exists under this name.
    QFile out(AppEnv::nativePath(path));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write((*it)->content()) < 0)
        throw AppError(75, QStringLiteral("添付ファイルを書き込めませんでした。(%1)").arg(path),
                       QStringLiteral("fMailSend.ShowStoredMail"));
    out.close();
    m_pendingFiles.remove(path);
}

// Shows one of the two views and hides the other. The text view needs no loading, as ShowBodyText
// has filled it.
void fMailSend::showBodyView(bool html, bool remoteAllowed) {
    m_browser->setVisible(html);
    m_body->setVisible(!html);
    if (html) {
        // Set before the page is handed over, so that the permission already holds while it loads.
        m_browser->setRemoteImagesAllowed(remoteAllowed);
        m_browser->showHtml(m_webSource->toPlainText());
    }
}

// Takes the block markers out of the stored source and shows the page again with remote images
// allowed. The source itself is changed, so switching views later does not bring the block back.
void fMailSend::DownLoadClick() {
    QString text = m_webSource->toPlainText();
    text.remove(mMail::kBlockMarker.toString());
    m_webSource->setPlainText(text);
    showBodyView(true, true);
    m_downLoad->setVisible(false);
}

// Sets the window to reading or writing. Type 5 counts as writing in every Mode.
void fMailSend::ApplyModeLayout() {
    const bool reading = MailSendType != 5 && Mode != 0 && Mode != 2;
    // An opened envelope while a mail is read, an unsent one while a mail is written.
    setWindowIcon(QIcon(mMail::MailPictures().picture(reading ? QStringLiteral("OPEN_MAIL") : QStringLiteral("NON_SEND_MAIL"))));
    m_fromFrame->setVisible(reading);
    // The cast gives the two different widget types one common type for the list.
    for (QWidget* w : {static_cast<QWidget*>(m_bcc), static_cast<QWidget*>(m_bccButton)})
        w->setVisible(!reading);
    for (QWidget* w : m_addressButtons)
        w->setEnabled(!reading);
    for (QLineEdit* box : {m_sendTo, m_cc, m_bcc, m_subject})
        box->setReadOnly(reading);
    m_body->setReadOnly(reading);
    // FillSenderList runs only when writing; while reading, the condition stops before it and the
    // account table is not queried.
    m_senderFrame->setVisible(!reading && FillSenderList());
    SetToolStates();
    // Must follow SetToolStates and the loop over the address buttons, which would switch these
    // controls on again. Only the first three address buttons are locked.
    if (FixedSendTo) {
        for (int i = 0; i < 3; ++i)
            m_addressButtons[i]->setEnabled(false);
        for (const char* id : {"ID_MAIL_RETURN", "ID_MAIL_TRANSPORT", "ID_MAIL_ALL_RETURN"})
            m_toolBar->setEnabled(QString::fromLatin1(id), false);
    }
}

// Empties the window for another mail and deletes the files it made. The order of the file steps
// matters less than their completeness: lists, pending parts and files on disk belong together.
void fMailSend::ClearWindow() {
    // The search covers children at every depth, so a box added to any frame of this window is
    // emptied too.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        box->clear();
    for (QTextEdit* box : findChildren<QTextEdit*>())
        box->clear();
    ToList.clear();
    CcList.clear();
    BccList.clear();
    // A pending part left here could create its file again after the loop below has deleted it.
    m_pendingFiles.clear();
    for (const QString& f : std::as_const(m_tempFiles))
        QFile::remove(AppEnv::nativePath(f));
    m_tempFiles.clear();
    // The automatic backup goes with the mail it belongs to.
    if (!DeleteFile.isEmpty())
        QFile::remove(AppEnv::nativePath(DeleteFile));
    // An empty tag takes back the "1" with which SendMail marks the window as unchanged.
    m_tag.clear();
    m_attach->clear();
    layoutAttachments();
}
