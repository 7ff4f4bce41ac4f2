/*
 * Collects a mail's subject, body, recipients and attachments and hands them to the compose window
 * or to an external mail program. Send picks the route: a type above 1 tries the compose window
 * through WindowRegistry and falls back to the mail program when that does not open. The second
 * way checks the To addresses, finds the program, writes an HTML body to a file, copies the
 * attachments and starts the program with the list from MailProgramArguments. Files made for a
 * hand-over live in folders with a common prefix, which SweepHandOverFolders removes later,
 * because the receiver may read them after Send has returned.
 */
#include "mail/cMailOutlook.h"

#include "core/log/cLogger2.h"
#include "mail/cSenderChecker.h"
#include "mail/fMailSendRequest.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"
#include "ui/WindowRegistry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTextDocumentFragment>

namespace {

// One value for the whole process, handed out by reference so that setMailProgram can assign
// through it. While it is empty, Send uses xdg-email.
QString& mailProgramOverride() {
    static QString path;
    return path;
}

// Line breaks are removed and not replaced by a blank, so "a\r\nb" becomes "ab". This keeps a
// subject or an address from starting a further header line.
QString oneLine(const QString& text) {
    QString s = text;
    s.remove(u'\r');
    s.remove(u'\n');
    return s.trimmed();
}

// A display name that cannot end the entry, open a second one or quote anything.
QString safeDisplayName(const QString& name) {
    // For example, the name "Sato, "A" <x>" comes out as "Sato A x". The result may be empty, in
    // which case MailProgramArguments passes the bare address.
    QString out;
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control && !QStringView(u"\"<>,;?&%\\").contains(c))
            out += c;
    return out.trimmed();
}

void showSendError(int number, const QString& description, QWidget* owner) {
    MsgBox::show(QStringLiteral("メール送信エラー\r\nErrNo : ") + QString::number(number) + u' ' + description,
                 MsgBox::vbCritical, QStringLiteral("メール送信"), owner);
}

// newHandOverFolder builds names with this prefix and SweepHandOverFolders selects by it, so both
// must go on using the same text.
const QString kHandOverPrefix = QStringLiteral("handover-");

QString handOverRoot() { return AppEnv::appPath(QStringLiteral("Temp\\") + cSenderChecker::instance().UserName()); }

// A hand-over folder not made yet: Temp\<user>\handover-<pid>-<n>, which the sweep
// removes once it is a day old.
QString newHandOverFolder() {
    // The counter separates the hand-overs of one process and the process id separates running
    // programs. The exists test covers folders left by an earlier process that had the same id.
    // The folder is not created here; the caller does that.
    static int counter = 0;
    const QString root = handOverRoot();
    QString folder;
    do {
        folder = root + u'/' + kHandOverPrefix + QString::number(QCoreApplication::applicationPid()) + u'-' +
                 QString::number(++counter);
    } while (QFileInfo::exists(folder));
    return folder;
}

// The HTML body as a file of a hand-over folder of its own, UTF-8 with its mark so that
// any viewer reads it right; "" when it cannot be written.
QString writeHtmlBody(const QString& html) {
    const QString folder = newHandOverFolder();
    if (!QDir().mkpath(folder))
        return QString();
    QFile file(folder + QStringLiteral("/mail.html"));
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + html.toUtf8();
    // flush is part of the test because write may only fill the buffer, and a full disk can show
    // up first when the buffer goes out. On failure the new folder is removed with whatever it
    // holds.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        file.close();
        QDir(folder).removeRecursively();
        return QString();
    }
    file.close();
    return file.fileName();
}

} // namespace

// The result has one path for each input path, in the same order, whether copied or passed
// through. The folder is made at the first file that needs a copy, so a list that passes through
// whole leaves none behind.
QStringList cMailOutlook::HandOverCopies(const QStringList& paths) {
    QStringList copies;
    if (paths.isEmpty())
        return copies;
    const QString folder = newHandOverFolder();
    bool made = false;
    for (const QString& path : paths) {
        const QString source = AppEnv::nativePath(path);
        // Only files of the program's folders are copied: the next send may rewrite
        // them. A file elsewhere is the caller's (a private snapshot the caller removes
        // when the hand-over ends) and a path without a file is the mail program's to
        // report; both pass as they are.
        if (!QFileInfo(source).isFile() || !Launcher::isInsideAppFolder(source)) {
            copies << path;
            continue;
        }
        if (!made && !QDir().mkpath(folder))
            throw VbError(76, VbError::describe(76), QStringLiteral("cMailOutlook.Send"));
        made = true;
        QString target = folder + u'/' + QFileInfo(source).fileName();
        // two attachments of one name keep both: the later one goes into a subfolder
        for (int n = 2; QFileInfo::exists(target); ++n) {
            const QString sub = folder + u'/' + QString::number(n);
            QDir().mkpath(sub);
            target = sub + u'/' + QFileInfo(source).fileName();
        }
        // QFile::copy refuses an existing target, which the loop above has ruled out. The error
        // names the path as the caller gave it, not the native one.
        if (!QFile::copy(source, target))
            throw VbError(75, VbError::describe(75) + QStringLiteral(" (") + path + u')', QStringLiteral("cMailOutlook.Send"));
        copies << target;
    }
    return copies;
}

int cMailOutlook::SweepHandOverFolders() {
    const QDir root(handOverRoot());
    if (!root.exists())
        return 0;
    // Age is judged by the folder's own modification time. The day's grace leaves a mail program
    // that is still open time to read its files.
    const QDateTime limit = Clock::now().addDays(-1);
    int removed = 0;
    // Other folders beside the hand-over ones do not match the name filter and stay. A folder that
    // cannot be removed completely is not counted and is met again at the next sweep.
    for (const QFileInfo& f : root.entryInfoList({kHandOverPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot))
        if (f.lastModified() < limit && QDir(f.absoluteFilePath()).removeRecursively())
            ++removed;
    return removed;
}

void cMailOutlook::setMailProgram(const QString& path) { mailProgramOverride() = path; }

void cMailOutlook::setSubject(const QString& subject) { m_subject = oneLine(subject); }

// Judges what the text could do as a command argument, not whether the mailbox exists. "a@b"
// passes; "a@b,c@d", "-x@y" and "mailto:a@b" do not, and an empty text fails because it holds no
// "@".
bool cMailOutlook::IsPlainMailAddress(const QString& address) {
    if (address.count(u'@') != 1 || address.startsWith(u'-') ||
        address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive))
        return false;
    for (const QChar c : address)
        if (c.isSpace() || c.category() == QChar::Other_Control || QStringView(u"?&%,;<>\"").contains(c))
            return false;
    return true;
}

// Returns a position from 0 or throws, so callers can subscript with the result directly. The
// variant's type decides the meaning: the text "2" is looked up as a key, while the number 2 means
// the second entry and gives 1.
int cMailOutlook::indexOf(const QStringList& keys, qsizetype count, const QVariant& index) {
    if (index.typeId() == QMetaType::QString) {
        const QString key = index.toString();
        // Entries without a key hold "" in the key list, so an empty key must not match or it
        // would find the first of them.
        for (qsizetype i = 0; i < keys.size(); ++i)
            if (!key.isEmpty() && keys[i].compare(key, Qt::CaseInsensitive) == 0)
                return int(i);
    } else {
        bool ok = false;
        const qlonglong position = index.toLongLong(&ok);
        if (ok && position >= 1 && position <= count)
            return int(position - 1);
    }
    throw VbError(5, VbError::describe(5), QStringLiteral("cMailOutlook"));
}

// The key is tested before anything is appended, so a refused entry leaves the list unchanged.
// Keys and items grow together, and indexOf relies on a key standing at the same position as its
// item.
cMailAddrItem cMailOutlook::addTo(Keyed& list, const QString& key, const QString& address, const QString& displayName) {
    if (!key.isEmpty())
        for (const QString& held : list.keys)
            if (held.compare(key, Qt::CaseInsensitive) == 0)
                throw VbError(457, VbError::describe(457), QStringLiteral("cMailOutlook"));
    cMailAddrItem item;
    item.setAddress(oneLine(address));
    item.setDisplayName(oneLine(displayName));
    list.keys << key;
    list.items << item;
    return item;
}

cMailAddrItem cMailOutlook::AddToRecip(const QString& key, const QString& address, const QString& displayName) {
    return addTo(m_to, key, address, displayName);
}
cMailAddrItem cMailOutlook::AddCcRecip(const QString& key, const QString& address, const QString& displayName) {
    return addTo(m_cc, key, address, displayName);
}
cMailAddrItem cMailOutlook::AddBccRecip(const QString& key, const QString& address, const QString& displayName) {
    return addTo(m_bcc, key, address, displayName);
}
cMailAddrItem cMailOutlook::ToRecip(const QVariant& index) const { return m_to.items[indexOf(m_to.keys, m_to.items.size(), index)]; }
cMailAddrItem cMailOutlook::CcRecip(const QVariant& index) const { return m_cc.items[indexOf(m_cc.keys, m_cc.items.size(), index)]; }
cMailAddrItem cMailOutlook::BccRecip(const QVariant& index) const {
    return m_bcc.items[indexOf(m_bcc.keys, m_bcc.items.size(), index)];
}
QString cMailOutlook::Attachment(const QVariant& index) const {
    return m_attachments[indexOf(m_attachmentKeys, m_attachments.size(), index)];
}

void cMailOutlook::AddAttachment(const QString& key, const QString& path) {
    // An empty path is dropped before the key is looked at, so it raises no error even under a key
    // that is already held.
    if (path.isEmpty())
        return;
    if (!key.isEmpty())
        for (const QString& held : m_attachmentKeys)
            if (held.compare(key, Qt::CaseInsensitive) == 0)
                throw VbError(457, VbError::describe(457), QStringLiteral("cMailOutlook"));
    m_attachmentKeys << key;
    m_attachments << path;
}

// Display names are not passed on, and addresses are joined without the IsPlainMailAddress test,
// which belongs to the mail program's route.
QString cMailOutlook::composeToList() const {
    QStringList addresses;
    for (const cMailAddrItem& item : m_to.items)
        addresses << item.Address();
    return addresses.join(u';');
}

QStringList cMailOutlook::MailProgramArguments(const QString& htmlFile) const {
    QStringList args{QStringLiteral("--utf8")};
    // An address that fails the test is logged and left out while the rest of the mail goes on.
    // Send has already made sure that at least one To address passes when there are any.
    const auto plainOnly = [](const cMailAddrItem& item) {
        if (IsPlainMailAddress(item.Address()))
            return true;
        Logger().WarnOut(QStringLiteral("cMailOutlook.Send: not a plain mail address, left out: ") + item.Address());
        return false;
    };
    for (const cMailAddrItem& item : m_cc.items)
        if (plainOnly(item))
            args << QStringLiteral("--cc") << item.Address();
    for (const cMailAddrItem& item : m_bcc.items)
        if (plainOnly(item))
            args << QStringLiteral("--bcc") << item.Address();
    const bool html = !htmlFile.isEmpty();
    // With an HTML file the body argument is its plain text and the file follows as one more
    // attachment. Without one, m_body goes over as it stands.
    args << QStringLiteral("--subject") << m_subject << QStringLiteral("--body")
         << (html ? QTextDocumentFragment::fromHtml(m_body).toPlainText() : m_body);
    for (const QString& path : m_attachments)
        args << QStringLiteral("--attach") << path;
    if (html)
        args << QStringLiteral("--attach") << htmlFile;
    // The To recipients come last, as arguments without an option in front. Name "Sato" and
    // address "a@b" make the single argument "Sato <a@b>".
    for (const cMailAddrItem& item : m_to.items) {
        if (!plainOnly(item))
            continue;
        const QString name = safeDisplayName(item.DisplayName());
        args << (name.isEmpty() ? item.Address() : name + QStringLiteral(" <") + item.Address() + u'>');
    }
    return args;
}

cMailOutlook::Route cMailOutlook::Send(QWidget* owner, QWidget** window) {
    if (window != nullptr)
        *window = nullptr;
    // HTML handling needs both a body type other than 0 and a route other than 0. On route 0 an
    // HTML body is therefore passed on as the text it is.
    const bool html = m_bodyType != 0 && m_type != 0;
    if (m_type > 1) {
        QString attachments = m_attachments.join(u';');
        QStringList attachmentList = m_attachments;
        QString body = m_body;
        if (html) {
            const QString file = writeHtmlBody(m_body);
            // The attachments go to the window both as a joined text and as a list, so the HTML
            // file is added to both. If it could not be written, the window still opens with the
            // plain text body, whereas the mail program's route stops with error 75.
            if (!file.isEmpty()) {
                attachments += (attachments.isEmpty() ? QString() : QStringLiteral(";")) + file;
                attachmentList << file;
            }
            body = QTextDocumentFragment::fromHtml(m_body).toPlainText();
        }
        const fMailSendRequest request{.Mode = 0,
                                       .MailSendType = m_mailSendType,
                                       .FixedSendTo = m_fixedSendTo,
                                       .ToList = composeToList(),
                                       .Subject = m_subject,
                                       .Body = body,
                                       .Attachments = attachments,
                                       .Modal = m_modal,
                                       .AttachmentList = attachmentList};
        QWidget* opened = nullptr;
        // When the window does not open, control goes on to the mail program below, which starts
        // again from the members and writes an HTML file of its own.
        if (WindowRegistry::open(FeatureRequest{.menu = owner}, request, opened)) {
            if (window != nullptr)
                *window = opened;
            return Route::ComposeWindow;
        }
    }
    // A mail without To recipients may go on, since the user can address it in the mail program.
    // With recipients, one plain address is enough: "a@b" and "x" pass here, and "x" is left out
    // later.
    bool anyPlain = m_to.items.isEmpty();
    for (const cMailAddrItem& item : m_to.items)
        anyPlain = anyPlain || IsPlainMailAddress(item.Address());
    if (!anyPlain) {
        showSendError(5, QStringLiteral("送信できるメールアドレスがありません。"), owner);
        return Route::Failed;
    }
    const QString mailer = Launcher::findProgram(mailProgramOverride().isEmpty() ? QStringLiteral("/usr/bin/xdg-email")
                                                                                 : mailProgramOverride());
    if (mailer.isEmpty()) {
        showSendError(53, QStringLiteral("メールソフトを起動できません。"), owner);
        return Route::Failed;
    }
    QString htmlFile;
    if (html) {
        htmlFile = writeHtmlBody(m_body);
        if (htmlFile.isEmpty()) {
            showSendError(75, QStringLiteral("HTML 本文を一時フォルダに書き込めません。"), owner);
            return Route::Failed;
        }
    }
    QStringList arguments;
    try {
        const QStringList originals = m_attachments;
        // MailProgramArguments reads m_attachments, so the copies stand in for the held paths
        // during that call and the originals are put back afterwards. If HandOverCopies throws,
        // the assignment has not happened and the list is still the caller's.
        m_attachments = HandOverCopies(originals);
        arguments = MailProgramArguments(htmlFile);
        m_attachments = originals;
    } catch (const VbError& e) {
        if (!htmlFile.isEmpty())
            QFile::remove(htmlFile);
        showSendError(e.number(), e.description(), owner);
        return Route::Failed;
    }
    // A result of 0 means the program did not start, so nobody will read the HTML file and it is
    // removed at once. After a successful start it must stay, since the program may open it later.
    if (Launcher::instance().startProgram(mailer, arguments) == 0) {
        if (!htmlFile.isEmpty())
            QFile::remove(htmlFile);
        showSendError(53, QStringLiteral("メールソフトを起動できません。"), owner);
        return Route::Failed;
    }
    // Tells that the mail program was started, not that the mail was sent.
    return Route::MailProgram;
}
