/*
 * Builds the PHP parameter file from the saved settings, and swaps the mailto script inside the
 * design templates for a key item. On the first path writeParamFile passes the settings to
 * paramFile and stores the bytes it returns. On the second, readTemplate brings a template to CR
 * LF line ends without the last one, the same shape in which mailtoBlock returns its text, so a
 * plain text search can find the block. templateHasBlock and insertBlock both read through
 * readTemplate and therefore agree on what counts as a block. Nothing is kept in memory between
 * calls.
 */
#include "webui/settings/InquiryForm.h"

#include <QFile>

#include "core/config/HpGeneralSetting.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

namespace InquiryForm {

namespace {

// Prepares a value for a double-quoted PHP string, where an unescaped quote would end the string
// and a dollar could start a variable. For example a"b$c becomes a\"b\$c.
QString escaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == u'\\' || c == u'"' || c == u'$')
            out += u'\\';
        out += c;
    }
    return out;
}

// The template's lines (ending at CR LF or a lone CR) joined by CR LF.
QString readTemplate(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VbError::fromFile(file, QStringLiteral("InquiryForm.readTemplate"));
    QString text = TextCodec::fromCp932(file.readAll());
    // CR LF is folded to CR first, so that the last replace cannot turn one line end into two.
    // Only one trailing line end is dropped: "a CR LF CR LF" comes back as "a CR LF". A lone LF is
    // left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    if (text.endsWith(u'\r'))
        text.chop(1);
    text.replace(u'\r', QStringLiteral("\r\n"));
    return text;
}

} // namespace

QByteArray paramFile(const QString& mail, const QString& company, const QString& tel, const QString& reply) {
    const QString indent(4, u' ');
    QString replyText = escaped(reply);
    // This has to follow the escaping. Done earlier, the backslash of \n would itself be doubled,
    // and PHP would show the two characters instead of a line break.
    replyText.replace(QStringLiteral("|CRLF|"), QStringLiteral("\\n"));
    const QStringList lines{
        QStringLiteral("<?php"),
        indent + QStringLiteral("//受信用メールアドレス[[ %receivemail% ]]"),
        indent + QStringLiteral("define(\"RECEIVE_MAIL\", \"") + escaped(mail) + QStringLiteral("\");"),
        indent + QStringLiteral("//会社名[[ %companyname% ]]"),
        indent + QStringLiteral("define(\"COMPANY_NAME\", \"") + escaped(company) + QStringLiteral("\");"),
        indent + QStringLiteral("//会社電話番号[[ %companytel% ]]"),
        indent + QStringLiteral("define(\"COMPANY_TEL\", \"") + escaped(tel) + QStringLiteral("\");"),
        indent + QStringLiteral("//自動返信メッセージ[[ %retrunmessage% ]]"),
        indent + QStringLiteral("define(\"RETURN_MESSAGE\", \"") + replyText + QStringLiteral("\");"),
        QStringLiteral("?>"),
    };
    return QByteArray("\xEF\xBB\xBF") + lines.join(u'\n').toUtf8();
}

QString paramFilePath() { return AppEnv::nativePath(AppFolder() + QStringLiteral("inquiry\\keltoparam.php")); }

void writeParamFile() {
    const HpGeneralSettingType& g = HpGeneralSetting;
    // The file is the program's own: one left read-only is replaced all the same.
    QFile existing(paramFilePath());
    // The owner's write permission is added to the permissions the file already has; the others
    // stay.
    if (existing.exists() && !(existing.permissions() & QFileDevice::WriteOwner))
        existing.setPermissions(existing.permissions() | QFileDevice::WriteOwner);
    SafeFile::write(paramFilePath(), paramFile(g.ToiawaseMA, g.ToiawaseCN, g.ToiawaseTel, g.ToiawaseReply),
                    QStringLiteral("InquiryForm.writeParamFile"));
}

// The result is compared with template text character by character, so spaces, letter case and
// percent sequences here are part of the search key. Changing one of them means that existing
// templates no longer match.
QString mailtoBlock(bool formB) {
    const QString i8(8, u' '), i11(11, u' ');
    const QStringList lineBreak{i8 + QStringLiteral("if(Mac){"), i11 + QStringLiteral("document.write(\"%0D\");"),
                                i8 + QStringLiteral("} else {"), i11 + QStringLiteral("document.write(\"%0D%0A\");"),
                                i8 + QStringLiteral("}")};
    const auto write = [&](const QString& text) { return i8 + QStringLiteral("document.write(\"") + text + QStringLiteral("\");"); };
    QStringList lines{
        i8 + QStringLiteral("<script language=\"Javascript\">"),
        i8 + QStringLiteral("<!--"),
        i8 + QStringLiteral("var Mac = navigator.userAgent.indexOf(\"Mac\") != -1 ? true : false;"),
        write(QStringLiteral("<li class=\\\"together_inquiry\\\"><a href=\\\"mailto:[[ %Email% ]]?Subject=[[ %問合せ件名% ]] [[ "
                             "%問合せ物件番号% ]]%82%cc%96%e2%82%a2%8d%87%82%ed%82%b9&amp;body=")),
    };
    const QStringList fields{QStringLiteral("*****************************"), QStringLiteral("%81y%20%8e%81%96%bc%20%81z"),
                             QStringLiteral("%81y%20Email%20%81z"), QStringLiteral("%81y%20%82%b2%8fZ%8f%8a%20%81z"),
                             QStringLiteral("%81y%20%82%a8%93d%98b%94%d4%8d%86%20%81z")};
    for (const QString& field : fields) {
        lines << lineBreak;
        lines << write(field);
    }
    lines << lineBreak;
    lines << write(QStringLiteral("%81y%20%83R%83%81%83%93%83g%20%81z"));
    lines << i8 + QStringLiteral("if(Mac){") << i11 + QStringLiteral("document.write(\"%0D%0D\");") << i8 + QStringLiteral("} else {")
          << i11 + QStringLiteral("document.write(\"%0D%0A%0D%0A\");") << i8 + QStringLiteral("}");
    lines << write(QStringLiteral("*****************************"));
    lines << write(QStringLiteral("\\\">お問い合わせ</a></li>"));
    lines << i8 + QStringLiteral("//-->") << i8 + QStringLiteral("</script>");
    // Form A has 49 lines. After the three inserts the empty lines of form B stand at the
    // zero-based places 5, 14 and 18, since each earlier insert pushes the later ones down by one.
    if (formB) {
        // Empty lines after the lines 5, 13 and 16 of form A (from the last, so that the
        // earlier places stay where they are).
        lines.insert(16, QString());
        lines.insert(13, QString());
        lines.insert(5, QString());
    }
    return lines.join(QStringLiteral("\r\n"));
}

QString keyItem() { return QStringLiteral("<li class=\"together_inquiry\">[[ %問い合わせ% ]]</li>"); }

QStringList templatePaths() {
    QStringList paths;
    for (const char* kind : {"KN", "ZN", "KS", "ZS"})
        paths << AppEnv::nativePath(AppFolder() + QStringLiteral("Temp\\DesignTemplate_s_") + QLatin1String(kind) + QStringLiteral(".txt"));
    return paths;
}

bool templateHasBlock(const QString& path) {
    try {
        const QString text = readTemplate(path);
        return text.contains(mailtoBlock(false)) || text.contains(mailtoBlock(true));
    } catch (const std::exception&) {
        return false;
    }
}

bool insertBlock(const QString& path) {
    QString text = readTemplate(path);
    const QString a = mailtoBlock(false), b = mailtoBlock(true);
    // Asked before the replacing, which removes the blocks the answer depends on. The key item
    // contains neither form, so a second run returns false.
    const bool found = text.contains(a) || text.contains(b);
    text.replace(a, keyItem());
    text.replace(b, keyItem());
    // readTemplate took the final line end off, so it is put back here; a template that had none
    // gains one.
    SafeFile::write(path, TextCodec::toCp932(text + QStringLiteral("\r\n")), QStringLiteral("InquiryForm.insertBlock"));
    return found;
}

} // namespace InquiryForm
