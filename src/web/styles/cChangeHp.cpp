/*
 * Makes a second version of a page under a derived name, with the fixed keys in its lines
 * replaced. ChangeHtml asks CopyPath for the target; an empty answer means a skip or, when the
 * mode forms no name, an error. It then reads the source whole, closes it, and passes the lines
 * one by one through FixedKey to the PageWriter. Standard exceptions thrown on the way are caught
 * in ChangeHtml, shown in a box and turned into false.
 */
#include "web/styles/cChangeHp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "fixedkey/cFixedKey.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/PageWriter.h"

namespace {

bool plainComponent(const QString& text) {
    return !text.isEmpty() && text != u"." && text != u".." && !text.contains(u'/') && !text.contains(u'\\')
           && !text.contains(QChar(0));
}

} // namespace

QString cChangeHp::CopyPath() const {
    // Line ends go before the tests, so an AddText of only CR and LF counts as empty and is
    // skipped without a warning.
    QString addText = AddText;
    addText.remove(u'\r');
    addText.remove(u'\n');
    if (filePath.isEmpty() || addText.isEmpty())
        return {};
    const QFileInfo source(AppEnv::nativePath(filePath));
    if (!source.isFile())
        return {};
    if (!plainComponent(addText)) {
        Logger().WarnOut(QStringLiteral("cChangeHp.ChangeHtml"), 0, QStringLiteral("AddText is not a file name: ") + AddText,
                         filePath);
        return {};
    }
    const QString folder = source.absolutePath() + u'/';
    QString copy;
    // For page.html and AddText m_ the modes give m_page.html, m_/page.html and m_.html.
    switch (MakeMode) {
    case 1: copy = folder + addText + source.fileName(); break;
    case 2: copy = folder + addText + u'/' + source.fileName(); break;
    case 3: {
        // The extension from the last dot on; a name without a dot has none to keep.
        const QString name = source.fileName();
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0)
            return {};
        copy = folder + addText + name.mid(dot);
        break;
    }
    default: return {};
    }
    // Letter case does not count: on the office's Windows share the names are one file.
    if (QFileInfo(copy).absoluteFilePath().compare(source.absoluteFilePath(), Qt::CaseInsensitive) == 0) {
        Logger().WarnOut(QStringLiteral("cChangeHp.ChangeHtml"), 0, QStringLiteral("the copy would replace its source"), filePath);
        return {};
    }
    return copy;
}

bool cChangeHp::ChangeHtml(QWidget* owner) {
    try {
        const QString copy = CopyPath();
        if (copy.isEmpty()) {
            // A mode that forms no name (or mode 3 for a source without an extension) ends
            // the copy of a page that exists in the error box.
            const QFileInfo source(AppEnv::nativePath(filePath));
            // CopyPath returns an empty text for several reasons; this repeats its naming rule to
            // single out the mode, so the two must change together. A refused AddText or a copy
            // onto the source ends in a plain false.
            const bool named = (MakeMode >= 1 && MakeMode <= 2) || (MakeMode == 3 && source.fileName().contains(u'.'));
            if (!named && !filePath.isEmpty() && !AddText.isEmpty() && source.isFile())
                throw VbError(52, VbError::describe(52), QStringLiteral("cChangeHp.ChangeHtml"));
            return false;
        }
        QFile in(AppEnv::nativePath(filePath));
        if (!in.open(QIODevice::ReadOnly))
            throw VbError::fromFile(in, QStringLiteral("cChangeHp.ChangeHtml"));
        const QString text = TextCodec::fromCp932(in.readAll());
        in.close();
        if (MakeMode == 2) {
            const QString sub = QFileInfo(copy).absolutePath();
            // mkdir makes one level only, which is enough here: the source's folder exists and
            // AddText is a single component.
            if (!QFileInfo(sub).isDir() && !QDir().mkdir(sub))
                throw VbError(75, VbError::describe(75), QStringLiteral("cChangeHp.ChangeHtml"));
        }
        // The copy's folder exists; the copy replaces an earlier one, read-only or not.
        QFile old(copy);
        if (old.exists())
            old.setPermissions(old.permissions() | QFileDevice::WriteOwner);
        PageWriter page(copy);
        QStringList lines = text.split(u'\n');
        // A text ending in a line feed splits into one empty part too many: "a\nb\n" gives a, b
        // and an empty text. An empty source leaves no lines at all.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        for (QString line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            // Without a replacer the line is copied unchanged.
            page.writeLine(FixedKey ? FixedKey->ReplaceKey(line) : line);
        }
        page.close();
        return true;
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(info.number) + QStringLiteral("\nErrDescription：")
                         + info.description,
                     MsgBox::vbCritical, QStringLiteral("エラー情報"), owner);
        return false;
    }
}
