/*
 * Moves placed objects between an INI-style layout file and the collection m_items, and finds the
 * object under a point. ReadDrawFile fetches each value through one cPrivateProfile and appends
 * through Add; layoutText turns the collection back into file text, which WriteDrawFile stores
 * under a lock. Both directions depend on the same program folder: reading puts it before a
 * picture's file name and writing cuts it off again. The file name has to be set before a read or
 * a write, and the folder has to stay the same between the two.
 */
#include "image/cDrawObject.h"

#include <QFileInfo>
#include <QLockFile>

#include "platform/os/SafeFile.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace {

const QString kSource = QStringLiteral("cDrawObject");

// The leading decimal number of a text ("7.5mm" -> 7.5; blanks before it and a sign
// allowed; 0 when the text does not begin with a number).
float leadingNumber(const QString& text) {
    // Only sign, digits and one point are taken, so "1.2.3" gives 1.2, "-.5" gives -0.5 and "1e3"
    // gives 1, because the exponent letter ends the number.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool point = false;
    bool digit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            break;
    }
    // A sign or a point alone does not count as a number: "-." has no digit and gives 0.
    return digit ? text.mid(start, i - start).toFloat() : 0.0f;
}

// A whole text read as a number of the rectangle; anything else is a type mismatch.
float singleOf(const QString& text) { return float(VbConvert::CDbl(QVariant(text))); }

// "True" / "False" in any letter case, or a number (not 0 is True); else a type mismatch.
bool booleanOf(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // A number such as "-1" or "0.5" is True too, since only exactly 0 is False.
    return VbConvert::CDbl(QVariant(t)) != 0;
}

// A single-precision value as the layout file holds it ("7.5", "1440").
QString singleText(float value) {
    // Seven significant digits drop the noise a float shows as a double: 0.1f is 0.10000000149
    // when widened, becomes "0.1" here and is parsed again as a clean double before Str formats
    // it.
    return VbFormat::Str(QString::number(double(value), 'g', 7).toDouble());
}

// A value on one line of the file: a line break cannot be part of it.
QString oneLine(QString value) {
    value.remove(u'\r');
    value.remove(u'\n');
    return value;
}

// Line breaks of a text object as the file keeps them: "||". A CR LF pair, and a lone
// CR or LF as well, so that no text can start a line of its own in the file.
QString textForFile(const QString& text) {
    // The pair has to be replaced first. With the single characters first, one CR LF would become
    // "||||" and be read back as two line breaks. A lone LF comes back as CR LF.
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("||"));
    out.replace(u'\r', QStringLiteral("||"));
    out.replace(u'\n', QStringLiteral("||"));
    return out;
}

// Takes the values read from the file into the object Add made (its Key and Index stay).
void adopt(cDrawItem& added, const cDrawItem& read) {
    // The assignment below overwrites every field, and the item read from the file has only the
    // defaults here (empty Key, Index -1), so both values are saved beforehand and restored
    // afterwards.
    const QString key = added.Key();
    const qint32 index = added.Index();
    added = read;
    added.setKey(key);
    added.setIndex(index);
}

} // namespace

cDrawObject::cDrawObject() { m_items.setBaseOrder(1); }

void cDrawObject::setAPLSourcePath(const QString& folder) {
    // An empty folder stays empty, because that is how ReadDrawFile and layoutText recognise that
    // AppFolder() applies. "C:\App" is kept as "C:\App\".
    m_aplSourcePath = folder.isEmpty() || folder.endsWith(u'\\') || folder.endsWith(u'/') ? folder : folder + u'\\';
}

void cDrawObject::ReadDrawFile(bool skipMissing) {
    const QString program = m_aplSourcePath.isEmpty() ? AppFolder() : m_aplSourcePath;
    // An empty name skips the file test, so it ends in the error for an empty name and not in the
    // silent return for a missing file.
    if (!m_fileName.isEmpty() && !QFileInfo(AppEnv::nativePath(m_fileName)).isFile())
        return;
    cPrivateProfile ini;
    ini.setFileName(m_fileName);
    ini.setFillType(1);
    // The profile object holds section, key and default as state between calls. Both helpers set
    // all three before each read, so a default never carries over from the key read before.
    const auto integer = [&](const QString& section, const char* key, int def) {
        ini.setSectionName(section);
        ini.setKeyName(QLatin1String(key));
        ini.setDefault(def);
        return ini.GetInteger();
    };
    const auto text = [&](const QString& section, const char* key, const QString& def = {}) {
        ini.setSectionName(section);
        ini.setKeyName(QLatin1String(key));
        ini.setDefault(def);
        return ini.GetString();
    };

    const QString global = QStringLiteral("Global");
    m_options = integer(global, "Option", 0);
    m_feeExtension = integer(global, "FeeExtension", 0);
    // A missing FeeExtension and a stored 0 are treated alike. Option 5 (1 + 4) becomes 29 (1 + 4
    // + 8 + 16), while 0 to 3 stay as they are.
    if (m_feeExtension == 0) {
        // An older layout: its option bits move up past the two fee bits.
        if (m_options > 3)
            m_options += 24;
        m_feeExtension = 1;
        // Mark and Option are written together: an Option of 29 stored without the mark would
        // count as old at the next read and become 53.
        IniFile::writeKeys(AppEnv::nativePath(m_fileName), global,
                           {{QStringLiteral("FeeExtension"), QStringLiteral("1")},
                            {QStringLiteral("Option"), QString::number(m_options)}});
    }

    const int count = integer(global, "Count", 0);
    // Counts only the objects kept, so the keys have no gaps when a section is skipped. It starts
    // at 1 in each call; a collection that still holds key "1" therefore makes Add fail with 457.
    int key = 1;
    for (int i = 1; i <= count; ++i) {
        const QString section = QStringLiteral("Object-") + QString::number(i);
        // A section without ObjectType counts as a picture; types other than 0 and 1 are passed
        // over.
        const int type = integer(section, "ObjectType", 0);
        if (type == 1) {
            // Every value is read before the object joins the collection.
            auto item = std::make_shared<cDrawItem>();
            item->setPath(text(section, "File"));
            item->setOrder(integer(section, "Order", 0));
            item->setFlags(booleanOf(text(section, "Flags", QStringLiteral("False"))));
            // A text's rectangle is read leniently and a picture's strictly: "12mm" gives 12 here,
            // but raises a type mismatch in the picture branch.
            item->setdstLeft(leadingNumber(text(section, "Left", QStringLiteral("0"))));
            item->setdstTop(leadingNumber(text(section, "Top", QStringLiteral("0"))));
            item->setdstWidth(leadingNumber(text(section, "Width", QStringLiteral("15"))));
            item->setdstHeight(leadingNumber(text(section, "Height", QStringLiteral("15"))));
            item->setSize(integer(section, "Size", 8));
            item->setColor(integer(section, "Color", 0));
            item->setUnderline(integer(section, "Underline", 0));
            item->setStrikeThrough(integer(section, "StrikeThrough", 0));
            item->setItalic(integer(section, "Italic", 0));
            item->setBold(integer(section, "Bold", 0));
            item->setText(text(section, "Text").replace(QStringLiteral("||"), QStringLiteral("\r\n")));
            item->setObjectType(1);
            adopt(*Add(QString::number(key), QString()), *item);
            ++key;
        } else if (type == 0) {
            QString file = text(section, "File");
            // The folder set by setAPLSourcePath already ends in a separator, so "\Draw\a.jpg"
            // loses its first character before the two are joined.
            if (file.startsWith(u'\\'))
                file.remove(0, 1);
            const QString path = program + file;
            // A skipped picture is not in the collection, so a later WriteDrawFile leaves it out
            // of the file.
            if (skipMissing && !QFileInfo(AppEnv::nativePath(path)).isFile())
                continue;
            auto item = std::make_shared<cDrawItem>();
            item->setPath(path);
            item->setName(text(section, "Name"));
            item->setNumber(integer(section, "Number", 0));
            item->setOrder(integer(section, "Order", 0));
            item->setFlags(booleanOf(text(section, "Flags", QStringLiteral("False"))));
            item->setdstLeft(singleOf(text(section, "Left", QStringLiteral("0"))));
            item->setdstTop(singleOf(text(section, "Top", QStringLiteral("0"))));
            item->setdstWidth(singleOf(text(section, "Width", QStringLiteral("15"))));
            item->setdstHeight(singleOf(text(section, "Height", QStringLiteral("15"))));
            item->setObjectType(0);
            adopt(*Add(QString::number(key), QString()), *item);
            ++key;
        }
    }
}

QByteArray cDrawObject::layoutText() const {
    const QString program = m_aplSourcePath.isEmpty() ? AppFolder() : m_aplSourcePath;
    QStringList lines{QStringLiteral("[Global]"),
                      QStringLiteral("Option=") + QString::number(m_options),
                      QStringLiteral("FeeExtension=") + QString::number(m_feeExtension),
                      QStringLiteral("Count=") + QString::number(Count())};
    int i = 0;
    for (const Item_t& item : m_items) {
        // Sections are numbered by position and not by Key, so after a Remove they still run from
        // 1 to Count without a gap.
        lines << QString() << QStringLiteral("[Object-%1]").arg(++i);
        lines << QStringLiteral("Order=") + QString::number(item->Order())
              << QStringLiteral("ObjectType=") + QString::number(item->ObjectType())
              << QStringLiteral("Left=") + singleText(item->dstLeft())
              << QStringLiteral("Top=") + singleText(item->dstTop())
              << QStringLiteral("Width=") + singleText(item->dstWidth())
              << QStringLiteral("Height=") + singleText(item->dstHeight());
        // An object of another type, such as the initial -1, gets only the common lines, and
        // ReadDrawFile passes over its section.
        if (item->ObjectType() == 0) {
            // The folder is cut off by length, without comparing: with "C:\App\" the first 7
            // characters go and "C:\App\Draw\a.jpg" becomes "Draw\a.jpg". A picture's Path must
            // therefore begin with the current program folder.
            lines << QStringLiteral("File=") + oneLine(item->Path().mid(program.size()))
                  << QStringLiteral("Name=") + oneLine(item->Name())
                  << QStringLiteral("Number=") + QString::number(item->Number());
        } else if (item->ObjectType() == 1) {
            lines << QStringLiteral("File=") + oneLine(item->Path())
                  << QStringLiteral("Flags=") + (item->Flags() ? QStringLiteral("True") : QStringLiteral("False"))
                  << QStringLiteral("Size=") + QString::number(item->Size())
                  << QStringLiteral("Text=") + textForFile(item->Text())
                  << QStringLiteral("Color=") + QString::number(item->Color())
                  << QStringLiteral("Underline=") + QString::number(item->Underline())
                  << QStringLiteral("StrikeThrough=") + QString::number(item->StrikeThrough())
                  << QStringLiteral("Italic=") + QString::number(item->Italic())
                  << QStringLiteral("Bold=") + QString::number(item->Bold());
        }
    }
    QByteArray out;
    for (const QString& line : lines)
        out += TextCodec::toCp932(line) + "\r\n";
    return out;
}

void cDrawObject::WriteDrawFile() {
    if (m_fileName.isEmpty())
        throw VbError(17, VbError::describe(17), kSource);
    const QString path = AppEnv::nativePath(m_fileName);
    const QByteArray bytes = layoutText();
    // The lock the INI engine's writers take, so that no key write of another
    // window or process falls between the two.
    QLockFile lock(path + QStringLiteral(".lock"));
    // The wait below is longer than this stale time, so a lock left behind by a crashed process
    // can expire while a writer is still waiting.
    lock.setStaleLockTime(10000);
    if (!lock.tryLock(20000))
        throw VbError(70, VbError::describe(70), kSource);
    try {
        SafeFile::write(path, bytes, kSource);
    } catch (...) {
        // IniFile has to forget the path after a failed write as well; the error then goes on
        // unchanged to the caller.
        IniFile::forget(path);
        throw;
    }
    IniFile::forget(path);
}

cDrawObject::Item_t cDrawObject::HitTest(float x, float y, qint32 margin) const {
    float best = 999999.0f;
    Item_t found;
    const float m = float(margin);
    for (const Item_t& item : m_items) {
        if (item->Path().isEmpty())
            continue;
        // All four edges count as hits: Left 10, Width 20 and margin 2 accept x from 8 to 32.
        const bool hit = item->dstLeft() - m <= x && x <= item->dstLeft() + item->dstWidth() + m
                         && item->dstTop() - m <= y && y <= item->dstTop() + item->dstHeight() + m;
        // The strict comparison keeps the earlier object on a tie; with <= the later one would
        // win.
        if (hit && float(item->Order()) < best) {
            best = float(item->Order());
            found = item;
        }
    }
    return found;
}

qint32 cDrawObject::TextObjectCount() const {
    qint32 n = 0;
    // The comparison adds 1 or 0, so pictures and objects whose type was never set add nothing.
    for (const Item_t& item : m_items)
        n += item->ObjectType() == 1;
    return n;
}
