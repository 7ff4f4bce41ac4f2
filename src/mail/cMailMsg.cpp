/*
 * Reads one stored mail file into the reader's fields and writes its attachments into the mail
 * folder. ReadMailMessage drives the work: it loads the MimeMessage, saves the attachments, then
 * takes the header, addresses, bodies and subject and scans the header fields. These stages run
 * through step, so one that throws keeps what it had assigned so far while the later ones still
 * run. The message path and the mail folder must be set before the call. Recipient lists and
 * attachment paths are appended to what is already held, so a reader serves one message.
 */
#include "mail/cMailMsg.h"

#include "core/os/cShlwVB.h"
#include "core/os/mGuid.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>
#include "platform/os/SafeFile.h"

namespace {

// The target of a long path is written under a GUID name first.
constexpr qsizetype kMaxTargetLength = 140;
// The longest file name the file system takes, in bytes.
constexpr qsizetype kMaxNameBytes = 255;

// Runs one step of the reading; a step that fails is passed over.
template <class F>
void step(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

// Whether anything (a file, a folder, a link, even a dangling one) holds the path.
bool taken(const QString& nativePath) {
    // exists() follows a link and reports false when its target is gone, so isSymLink() is needed
    // to count a dangling link as taken.
    const QFileInfo info(nativePath);
    return info.exists() || info.isSymLink();
}

bool writeWhole(const QString& nativePath, const QByteArray& content) {
    // A link at the target is replaced, never followed out of the folder.
    if (QFileInfo(nativePath).isSymLink() && !QFile::remove(nativePath))
        return false;
    // QSaveFile collects the bytes in a temporary file and puts it in place at the commit, so a
    // failed or short write leaves a file already at the target as it was.
    QSaveFile file(nativePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    if (!SafeFile::commit(file))
        return false;
    const QFileDevice::Permissions exec =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    const QFileDevice::Permissions current = QFile::permissions(nativePath);
    if (current & exec)
        QFile::setPermissions(nativePath, current & ~exec);
    return true;
}

// Only CR LF pairs go; a lone CR or LF stays. A folded subject "AB\r\n CD" becomes "AB CD",
// because the blank that starts the continuation line is kept.
QString withoutCrLf(QString text) {
    text.remove(QStringLiteral("\r\n"));
    return text;
}

// The text after the first colon up to the next colon (or the end), trimmed.
QString fieldValue(const QString& field) {
    // "X-Priority: 1 (Highest)" gives "1 (Highest)". Text without a colon gives an empty string,
    // and a second colon ends the value.
    const qsizetype colon = field.indexOf(u':');
    if (colon < 0)
        return {};
    QString rest = field.mid(colon + 1);
    const qsizetype next = rest.indexOf(u':');
    if (next >= 0)
        rest.truncate(next);
    return VbString::Trim(rest);
}

} // namespace

QString cMailMsg::AddressOf(const QString& entry) {
    // In "Taro <a@b>" the brackets stand at 5 and 9, so three characters from position 6 are
    // taken: "a@b". A text such as ">a<" fails the order test and comes back whole.
    const qsizetype lt = entry.indexOf(u'<');
    const qsizetype gt = entry.indexOf(u'>');
    if (lt >= 0 && gt >= 0 && lt < gt)
        return entry.mid(lt + 1, gt - lt - 1);
    return entry;
}

// The order of the steps matters: the path is cut first, then control characters go, and the test
// for an empty or dot name looks at what is left. "..\a<TAB>b.txt" is cut to "a<TAB>b.txt" and
// ends as "a_b.txt".
QString cMailMsg::SafeAttachmentName(const QString& name) {
    QString out = name;
    const qsizetype cut = std::max(out.lastIndexOf(u'/'), out.lastIndexOf(u'\\'));
    if (cut >= 0)
        out = out.mid(cut + 1);
    QString kept;
    kept.reserve(out.size());
    for (QChar c : out) {
        const char16_t u = c.unicode();
        // TAB is below 0x20 too, so it is let through here by name and turned into "_" further
        // down. A name made of a single TAB therefore ends as "_" and not as the fallback name.
        if (u == u'\t' || !(u < 0x20 || (u >= 0x7F && u <= 0x9F)))
            kept.append(c);
    }
    if (kept.isEmpty() || kept == QStringLiteral(".") || kept == QStringLiteral(".."))
        kept = QStringLiteral("添付ファイル");
    kept.replace(u'\t', u'_');
    return kept;
}

QVariant cMailMsg::GetAttechmentsPath(qint16 index) const {
    if (index < 0 || index >= m_attachmentPaths.size())
        return {};
    return m_attachmentPaths.at(index);
}

bool cMailMsg::ReadMailMessage() {
    const QString nativeFile = AppEnv::nativePath(m_readfile);
    if (m_readfile.isEmpty() || !QFileInfo(nativeFile).isFile()) {
        MsgBox::show(QStringLiteral("選択されたメールが存在しません。"), MsgBox::vbCritical,
                     QStringLiteral("メール未検出"));
        return false;
    }
    MimeMessage message;
    bool loaded = false;
    // A load that throws leaves loaded false and is treated like one that reports failure: the
    // method still returns true, and the fields keep the values they had.
    step([&] { loaded = message.loadFile(nativeFile); });
    if (!loaded)
        return true;
    step([&] { SaveAttachments(message); });
    step([&] {
        QString header = message.header();
        // Each line break of the header is doubled: "A\r\nB" is held as "A\r\n\r\nB".
        header.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\r\n"));
        m_header = header;
    });
    step([&] { m_sender = message.from(); });
    step([&] {
        auto append = [](QString& list, const QStringList& entries) {
            for (const QString& entry : entries) {
                if (!list.isEmpty())
                    list += QStringLiteral("; ");
                list += AddressOf(entry);
            }
        };
        append(m_toList, message.to());
        append(m_ccList, message.cc());
        append(m_bccList, message.bcc());
    });
    step([&] {
        m_replyTo = message.headerValue("Reply-To");
        // The type is set to text before ReadBodies runs. For a message with parts, ReadBodies
        // only ever raises it to 1, so resetting it afterwards would lose the HTML mark.
        m_mailType = 0;
        m_messageId = message.headerValue("Message-ID");
    });
    step([&] { ReadBodies(message); });
    step([&] { m_subject = withoutCrLf(message.subject()); });
    step([&] { ReadHeaderFields(message); });
    return true;
}

void cMailMsg::ReadBodies(const MimeMessage& message) {
    if (message.partCount() >= 1) {
        // The last non-empty part of a kind wins, since each one overwrites the body found before
        // it. The part's header fields are lowercased once, so the texts searched for must be
        // lower case.
        for (const MimePart& part : message.parts()) {
            const QString fields = part.headerFields().toLower();
            // "name=" is also found inside "filename=", so a text part that carries either is left
            // to SaveAttachments and does not replace the body.
            const bool named = fields.contains(QStringLiteral("name="));
            if (fields.contains(QStringLiteral("text/plain")) && !named) {
                const QString text = part.text();
                if (!text.isEmpty())
                    m_textBody = text;
            } else if (fields.contains(QStringLiteral("text/html")) && !named) {
                const QString text = part.text();
                // An HTML part of blanks alone is passed over, so the mail stays a text mail and
                // its text body is the one to show.
                if (!text.trimmed().isEmpty()) {
                    m_htmlBody = text;
                    m_mailType = 1;
                }
            } else if (fields.contains(QStringLiteral("content-description: notification"))) {
                const QString text = part.text();
                if (!text.isEmpty())
                    m_textBody = text;
            }
        }
        return;
    }
    if (message.headerValue("Content-Type").contains(QStringLiteral("text/html"))) {
        m_htmlBody = message.bodyText();
        m_mailType = 1;
    } else {
        m_textBody = message.bodyText();
        m_mailType = 0;
    }
}

void cMailMsg::ReadHeaderFields(const MimeMessage& message) {
    // Header fields are numbered from 1. When several priority fields are recognised the last one
    // decides, and a value outside the lists, such as "2", leaves the flag unchanged.
    for (int i = 1; i <= message.headerCount(); ++i) {
        const QString field = message.headerField(i);
        if (field.contains(QStringLiteral("X-MSMail-Priority:")) || field.contains(QStringLiteral("X-Priority:"))) {
            const QString value = fieldValue(field);
            if (value == QStringLiteral("1") || value == QStringLiteral("High") || value == QStringLiteral("1 (Highest)"))
                m_importFlag = 1;
            else if (value == QStringLiteral("3") || value == QStringLiteral("Normal"))
                m_importFlag = 3;
            else if (value == QStringLiteral("5") || value == QStringLiteral("Low"))
                m_importFlag = 5;
        } else if (field.toLower().contains(QStringLiteral("disposition-notification-to:"))) {
            m_openConfirmAddress = AddressOf(fieldValue(field));
        }
    }
}

void cMailMsg::SaveAttachments(const MimeMessage& message) {
    m_attachmentsCount = 0;
    for (const MimePart& part : message.parts()) {
        if (part.attachmentFileName().isEmpty())
            continue;
        QString path;
        step([&] { path = SaveAttachment(part.attachmentFileName(), part.content()); });
        // The path is appended even when saving threw and left it empty, so the count and the list
        // positions stay in step with the named parts.
        m_attachmentPaths.append(path);
        ++m_attachmentsCount;
    }
}

QString cMailMsg::SaveAttachment(const QString& fileName, const QByteArray& content) const {
    const QString name = SafeAttachmentName(fileName);
    // The folder is a prefix that ends with a separator; one is added when it does not,
    // so that the file lies inside the folder and not beside it.
    QString folder = m_mailFolder;
    if (!folder.isEmpty() && !cShlwVB::isSeparator(folder.back()))
        folder += u'\\';
    QString target = folder + name;
    QString targetName = name;
    // A taken name gets a number in full-width brackets in front: the second "a.txt" is saved as
    // "（1）a.txt", the third as "（2）a.txt".
    if (taken(AppEnv::nativePath(target))) {
        for (int n = 1; n <= 100; ++n) {
            targetName = QStringLiteral("（") + QString::number(n) + QStringLiteral("）") + name;
            target = folder + targetName;
            if (!taken(AppEnv::nativePath(target)))
                break;
        }
    }
    // Without a folder there is nowhere inside it to write.
    if (folder.isEmpty())
        return target;
    const QString nativeTarget = AppEnv::nativePath(target);
    // The path limit counts UTF-16 units and the name limit counts UTF-8 bytes. A name of 90 kana
    // is short by the first measure but takes 270 bytes, so it is written under a GUID name.
    if (target.size() > kMaxTargetLength || targetName.toUtf8().size() > kMaxNameBytes) {
        QString guidName = mGuid::CreateGuidString() + cShlwVB::VBFindExtension(name, true);
        // The extension comes from the message and may itself be too long for a file name; then
        // the GUID stands alone.
        if (guidName.toUtf8().size() > kMaxNameBytes)
            guidName = mGuid::CreateGuidString();
        const QString guidPath = folder + guidName;
        writeWhole(AppEnv::nativePath(guidPath), content);
        // QFile::rename does not overwrite, so the file keeps its GUID name when the wanted name
        // is taken or is refused by the file system. The path returned is the one the file ended
        // up with.
        if (QFile::rename(AppEnv::nativePath(guidPath), AppEnv::nativePath(folder + name)))
            return folder + name;
        return guidPath;
    }
    writeWhole(nativeTarget, content);
    return target;
}
