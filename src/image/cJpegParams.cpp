/*
 * Reads and writes JPEG and picture settings in an INI file and encodes pictures with them. A
 * cJpegParams record takes its values from suffixed or plain keys, and its name is the suffix used
 * when it is written back. Saving either encodes once at the stored quality or searches downwards
 * for a quality that meets a size, then hands the finished bytes to the file writer.
 * cImageProperty has two readers over the same keys: one corrects values to their ranges, the
 * other starts from that result and puts back the looser stored values that the import works with.
 */
#include "image/cJpegParams.h"

#include "core/config/SettingsPaths.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/JpegWriter.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/VbConvert.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/text/TextCodec.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Shared by the JPEG records and the main cImageProperty keys, so a new key name must be unique
// across both.
const QString kSection = QStringLiteral("ImageProperty");
const QString kSaveError = QStringLiteral("ファイルセーブエラー");

QString fileOrDefault(const QString& iniFile) {
    return iniFile.isEmpty() ? SettingsPaths::sysDatFile() : iniFile;
}

// Builds an accessor for a single key. The default matters to readInt; writeText passes 0 merely
// to fill the argument.
cPrivateProfile profile(const QString& file, const QString& key, int defaultValue) {
    cPrivateProfile p;
    p.setFileName(file);
    p.setSectionName(kSection);
    p.setKeyName(key);
    p.setDefault(defaultValue);
    return p;
}

std::int16_t readInt(const QString& file, const QString& key, int defaultValue) {
    return static_cast<std::int16_t>(profile(file, key, defaultValue).GetInteger());
}

bool writeText(const QString& file, const QString& key, const QString& value) {
    return profile(file, key, 0).SetString(value) != 0;
}

} // namespace

// Fills the five values but leaves key and name alone, so a set can load the master's values and
// still write under its own suffix.
void cJpegParams::readFrom(const QString& file, const QString& suffix) {
    m_savePriority = readInt(file, QStringLiteral("SavePriority") + suffix, 1);
    m_quantum = readInt(file, QStringLiteral("JpegQuantum") + suffix, 75);
    m_fileSize = readInt(file, QStringLiteral("JpegFileSize") + suffix, 100);
    m_progressive = readInt(file, QStringLiteral("JpegProgressive") + suffix, 0);
    m_subsamp = readInt(file, QStringLiteral("JpegSubsamp") + suffix, 2);
    // Only 4:4:4 is offered when a record is read.
    if (m_subsamp != 2)
        m_subsamp = 2;
}

cJpegParams cJpegParams::ReadMaster(const QString& iniFile) {
    const QString file = fileOrDefault(iniFile);
    // The name stays empty, so a later Write on this record goes to the unsuffixed master keys.
    cJpegParams p;
    p.setKey(QStringLiteral("MASTER"));
    p.readFrom(file, QString());
    return p;
}

cJpegParams cJpegParams::ReadSet(int set, const QString& iniFile, bool markApplied) {
    const QString file = fileOrDefault(iniFile);
    const QString number = QString::number(set);
    const QString applied = QStringLiteral("JpegParamsApplied") + number;
    cJpegParams p;
    p.setKey(QStringLiteral("PARAMS") + number);
    // The name doubles as the key suffix and must be set before WriteApplied runs: set 1 writes
    // "JpegQuantum1", while an empty name would overwrite the master keys.
    p.setName(number);
    if (readInt(file, applied, 0) != 0) {
        p.readFrom(file, number);
        return p;
    }
    // First read: the set starts as a copy of the master keys, stored under its own
    // keys together with the mark.
    p.readFrom(file, QString());
    // Without the mark nothing is stored, so the next read of this set follows the master again,
    // including changes made to it meanwhile.
    if (markApplied)
        p.WriteApplied(file);
    return p;
}

void cJpegParams::WriteApplied(const QString& iniFile) const {
    const QString file = fileOrDefault(iniFile);
    // A quality or size of 0 counts as unset and is stored as its default, 75 or 100; Write and
    // SaveJpeg apply the same substitution.
    const QList<std::pair<QString, std::optional<QString>>> keys{
        {QStringLiteral("SavePriority") + m_name, QString::number(m_savePriority)},
        {QStringLiteral("JpegQuantum") + m_name, m_quantum == 0 ? QStringLiteral("75") : QString::number(m_quantum)},
        {QStringLiteral("JpegFileSize") + m_name, m_fileSize == 0 ? QStringLiteral("100") : QString::number(m_fileSize)},
        {QStringLiteral("JpegProgressive") + m_name, QString::number(m_progressive)},
        {QStringLiteral("JpegSubsamp") + m_name, QString::number(m_subsamp)},
        {QStringLiteral("JpegParamsApplied") + m_name, QStringLiteral("1")},
    };
    IniFile::writeKeys(AppEnv::nativePath(file), kSection, keys);
}

bool cJpegParams::Write(const QString& iniFile) const {
    const QString file = fileOrDefault(iniFile);
    // The chain stops at the first failure, and keys written before it keep their new values. The
    // applied mark is not among these keys: a set without it still reads the master's values after
    // this call.
    return writeText(file, QStringLiteral("SavePriority") + m_name, QString::number(m_savePriority))
           && writeText(file, QStringLiteral("JpegQuantum") + m_name,
                        m_quantum == 0 ? QStringLiteral("75") : QString::number(m_quantum))
           && writeText(file, QStringLiteral("JpegFileSize") + m_name,
                        m_fileSize == 0 ? QStringLiteral("100") : QString::number(m_fileSize))
           && writeText(file, QStringLiteral("JpegProgressive") + m_name, QString::number(m_progressive))
           && writeText(file, QStringLiteral("JpegSubsamp") + m_name, QString::number(m_subsamp));
}

// Tries qualities one by one from the top, so the first fit is also the highest quality that fits,
// without assuming that size falls evenly with quality. The price is up to 100 full encodings,
// which is why a caller can follow progress through tried.
int cJpegParams::FindQualityForSize(const QImage& image, int fileSizeKb, int subsamp, bool progressive,
                                    QByteArray* encoded, const std::function<void(int quality)>& tried,
                                    bool* encodeFailed) {
    // Cleared before the early return, so that an empty picture or a target of 0 is not taken for
    // an encoder failure.
    if (encodeFailed)
        *encodeFailed = false;
    if (image.isNull() || fileSizeKb <= 0)
        return 0;  // no encoding fits a target of nothing
    // Converted once, not once per trial.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    // Widened before multiplying, since a 32-bit product would overflow above 2,147,483 KB. A
    // target of 100 allows 100,000 bytes, not 102,400.
    const qint64 limit = static_cast<qint64>(fileSizeKb) * 1000;
    for (int quality = 100; quality >= 1; --quality) {
        if (tried)
            tried(quality);
        QByteArray bytes = JpegWriter::encode(rgb, {quality, subsamp, progressive});
        // A failed encoding ends the search at once. The result is 0 just as for an unreachable
        // size, so encodeFailed is the one way to tell them apart.
        if (bytes.isEmpty()) {
            if (encodeFailed)
                *encodeFailed = true;
            return 0;
        }
        // A size exactly at the limit fits. The caller's buffer is assigned here alone and stays
        // untouched when the search returns 0.
        if (bytes.size() <= limit) {
            if (encoded)
                *encoded = std::move(bytes);
            return quality;
        }
    }
    return 0;
}

bool cJpegParams::SaveJpeg(const QImage& image, const QString& path) const {
    if (image.isNull()) {
        MsgBox::show(QStringLiteral("保存可能な画像が読み込まれていません。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     kSaveError);
        return false;
    }
    QByteArray bytes;
    // Priority 0 encodes once at the stored quality; any other value, not just 1, takes the size
    // search.
    if (m_savePriority == 0) {
        bytes = JpegWriter::encode(image, {m_quantum == 0 ? 75 : m_quantum, m_subsamp, m_progressive != 0});
    } else if (FindQualityForSize(image, m_fileSize == 0 ? 100 : m_fileSize, m_subsamp, m_progressive != 0, &bytes) <= 0) {
        MsgBox::show(QStringLiteral("指定のファイルサイズに保存できません。\r\n画質を指定して保存するか、画像サイズを小さくしてください。"),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, kSaveError);
        return false;
    }
    // Reached without bytes only from the quality branch, because a successful search always
    // delivers some. This failure shows no box here.
    if (bytes.isEmpty())
        return false;
    // Encoding is complete by now, so a picture that cannot be encoded never touches the target
    // file.
    SafeFile::write(AppEnv::nativePath(path), bytes, QStringLiteral("cJpegParams.SaveJpeg"));
    return true;
}

// ---- cImageProperty ----

namespace {

const QString kResizeSection = QStringLiteral("ResizeSet");
const QString kSecretSection = QStringLiteral("SecretSet");
const QString kCommentSection = QStringLiteral("DefaultEasyComment");

// An option value outside 0..last reads as the default.
int option(int value, int last, int def) { return value >= 0 && value <= last ? value : def; }

// A number as decimal text with a point and without trailing zeros ("640", "1.5").
QString decimalText(double value, int decimals) {
    // With four decimals 1.5 becomes "1.5000" and then "1.5"; 640 becomes "640.0000", then "640."
    // and finally "640".
    QString t = QString::number(value, 'f', decimals);
    // Zeros are cut only behind a point; with no decimals, "640" would otherwise shrink to "64".
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // A tiny negative such as -0.00001 prints as "-0.0000" and is trimmed to "-0".
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

// The kind part brings its own leading underscore: kind 0, slot 5 gives "ImageDef_k_5".
QString commentKey(int kind, int slot) {
    return QStringLiteral("ImageDef") + cImageProperty::kindPart(kind) + QLatin1Char('_') + QString::number(slot);
}

} // namespace

const QStringList& cImageProperty::FixedSizeTexts() {
    // The position in this list is the FixedSize value, so adding or removing a preset also means
    // changing the upper limit of 6 in Read.
    static const QStringList texts{
        QStringLiteral("320 × 240"),  QStringLiteral("640 × 480"),   QStringLiteral("800 × 600"),
        QStringLiteral("1024 × 768"), QStringLiteral("1152 × 864"),  QStringLiteral("1280 × 1024"),
        QStringLiteral("1600 × 1200")};
    return texts;
}

QString cImageProperty::kindPart(int kind) {
    switch (kind) {
    case 0: return QStringLiteral("_k");
    case 1: return QStringLiteral("_z");
    case 2: return QStringLiteral("_p");
    default: return QString();
    }
}

// Starts from Read, so source resizing, fonts and the remaining watermark values keep their
// corrected form; the assignments below replace just the values the import takes differently.
cImageProperty cImageProperty::ReadForImport(const QString& iniFile) {
    cImageProperty p = Read(iniFile);
    const QString file = AppEnv::nativePath(fileOrDefault(iniFile));
    auto stored = [&](const QString& section, const QString& key, int def) {
        return IniFile::readInt(file, section, key, def);
    };
    p.AspectResize = stored(kSection, QStringLiteral("AspectResize"), 0);
    // Only 1 counts as set here: a stored 2 gives false, whereas Read takes it as true.
    p.NotResize = stored(kSection, QStringLiteral("NotResize"), 1) == 1;
    p.SelectResize = stored(kSection, QStringLiteral("SelectResize"), 1);
    p.FixedSize = std::max(0, stored(kSection, QStringLiteral("FixedSize"), 0));
    p.SpecWidth = stored(kSection, QStringLiteral("SpecWidth"), 640);
    p.SpecHeight = stored(kSection, QStringLiteral("SpecHeight"), 640);
    p.RatioSize = VbConvert::Val(IniFile::readString(file, kSection, QStringLiteral("RatioSize"), QStringLiteral("1")).trimmed());
    // A stored 5 becomes 1 here, while Read treats it as an invalid choice and returns 0.
    p.SecretBorder = stored(kSection, QStringLiteral("SecretBorder"), 0) != 0 ? 1 : 0;
    p.SecretAlign = stored(kSection, QStringLiteral("SecretAlign"), 0) != 0 ? 1 : 0;
    for (int s = 0; s < kSlots; ++s) {
        if (!hasSlotKey(s))
            continue;
        p.ResSet[s] = stored(kResizeSection, QStringLiteral("ResSet") + QString::number(s), 0) == 1;
        p.SecretSet[s] = stored(kSecretSection, QStringLiteral("Set") + QString::number(s), 0) == 1;
    }
    return p;
}

cImageProperty cImageProperty::Read(const QString& iniFile) {
    const QString file = AppEnv::nativePath(fileOrDefault(iniFile));
    auto integer = [&](const QString& section, const char* key, int def) {
        return IniFile::readInt(file, section, QString::fromLatin1(key), def);
    };
    auto text = [&](const QString& section, const QString& key, const QString& def) {
        // Trimming comes before the cut, so surrounding blanks do not use up the length.
        return TextCodec::cp932Left(IniFile::readString(file, section, key, def).trimmed(), 1023);
    };
    cImageProperty p;
    // Choices and measures are corrected differently: an AspectResize of 7 falls back to 0, while
    // a SpecWidth of 5000 is pulled to the nearest limit, 4096.
    p.AspectResize = option(integer(kSection, "AspectResize", 0), 1, 0);
    p.NotResize = integer(kSection, "NotResize", 1) != 0;
    p.SelectResize = option(integer(kSection, "SelectResize", 1), 2, 1);
    p.FixedSize = option(integer(kSection, "FixedSize", 0), 6, 0);
    p.SpecWidth = std::clamp(integer(kSection, "SpecWidth", 640), 0, 4096);
    p.SpecHeight = std::clamp(integer(kSection, "SpecHeight", 640), 0, 4096);
    bool ok = false;
    double ratio = text(kSection, QStringLiteral("RatioSize"), QStringLiteral("1")).toDouble(&ok);
    if (!ok || !std::isfinite(ratio))
        ratio = 0;
    p.RatioSize = std::clamp(ratio, 0.1, 5.0);
    p.SourceResize = integer(kSection, "SourceResize", 1) != 0;
    p.FontName = text(kSection, QStringLiteral("FontName"), QStringLiteral("ＭＳ Ｐゴシック"));
    p.FontSize = integer(kSection, "FontSize", 9);
    p.FontBold = integer(kSection, "FontBold", 0) != 0;
    p.FontItalic = integer(kSection, "FontItalic", 0) != 0;
    p.FontUnderline = integer(kSection, "FontUnderline", 0) != 0;
    p.FontStrikeOut = integer(kSection, "FontStrikeOut", 0) != 0;
    // Cut a second time, as the watermark text has a tighter limit than the 1023 applied to other
    // texts.
    p.SecretString = TextCodec::cp932Left(text(kSection, QStringLiteral("SecretString"), QString()), 120);
    p.SecretOpacity = std::clamp(integer(kSection, "SecretOpacity", 30), 0, 100);
    p.SecretBorder = option(integer(kSection, "SecretBorder", 0), 1, 0);
    p.SecretAlign = option(integer(kSection, "SecretAlign", 0), 1, 0);
    p.SecretAlignPos = option(integer(kSection, "SecretAlignPos", 0), 8, 0);
    p.SecretAlignWidth = std::clamp(integer(kSection, "SecretAlignWidth", 100), 0, 4096);
    p.SecretAlignHeight = std::clamp(integer(kSection, "SecretAlignHeight", 100), 0, 4096);
    for (int s = 0; s < kSlots; ++s) {
        // Slots without a key keep the false they were initialised with.
        if (!hasSlotKey(s))
            continue;
        p.ResSet[s] = IniFile::readInt(file, kResizeSection, QStringLiteral("ResSet") + QString::number(s), 0) != 0;
        p.SecretSet[s] = IniFile::readInt(file, kSecretSection, QStringLiteral("Set") + QString::number(s), 0) != 0;
    }
    for (int k = 0; k < kKinds; ++k)
        for (int s = 0; s < kSlots; ++s)
            if (hasComment(s))
                p.DefaultEasyComment[k][s] = text(kCommentSection, commentKey(k, s), QString());
    return p;
}

void cImageProperty::WriteComments(const QString& iniFile) const {
    QList<std::pair<QString, std::optional<QString>>> comments;
    // Slots 3, 9 and 10 are written as empty text, which clears anything the record holds for
    // them. Write builds the same list, so the two loops must change together.
    for (int k = 0; k < kKinds; ++k)
        for (int s = 1; s < kSlots; ++s)
            comments.append({commentKey(k, s), hasComment(s) ? DefaultEasyComment[k][s] : QString()});
    IniFile::writeKeys(AppEnv::nativePath(fileOrDefault(iniFile)), kCommentSection, comments);
}

// Values go out as held, apart from a negative FixedSize, which becomes 0. Ranges are enforced on
// reading: a SpecWidth of 5000 is stored as 5000 and comes back from Read as 4096.
bool cImageProperty::Write(const QString& iniFile) const {
    const QString file = AppEnv::nativePath(fileOrDefault(iniFile));
    using Keys = QList<std::pair<QString, std::optional<QString>>>;
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    const Keys image{
        {QStringLiteral("AspectResize"), QString::number(AspectResize)},
        {QStringLiteral("NotResize"), flag(NotResize)},
        {QStringLiteral("SelectResize"), QString::number(SelectResize)},
        {QStringLiteral("FixedSize"), QString::number(FixedSize < 0 ? 0 : FixedSize)},
        {QStringLiteral("SpecWidth"), QString::number(SpecWidth)},
        {QStringLiteral("SpecHeight"), QString::number(SpecHeight)},
        {QStringLiteral("RatioSize"), decimalText(RatioSize, 4)},
        {QStringLiteral("SourceResize"), flag(SourceResize)},
        {QStringLiteral("FontName"), FontName},
        {QStringLiteral("FontSize"), decimalText(FontSize, 4)},
        {QStringLiteral("FontBold"), flag(FontBold)},
        {QStringLiteral("FontItalic"), flag(FontItalic)},
        {QStringLiteral("FontUnderline"), flag(FontUnderline)},
        {QStringLiteral("FontStrikeOut"), flag(FontStrikeOut)},
        {QStringLiteral("SecretString"), SecretString},
        {QStringLiteral("SecretOpacity"), QString::number(SecretOpacity)},
        {QStringLiteral("SecretBorder"), QString::number(SecretBorder)},
        {QStringLiteral("SecretAlign"), QString::number(SecretAlign)},
        {QStringLiteral("SecretAlignPos"), QString::number(SecretAlignPos)},
        {QStringLiteral("SecretAlignWidth"), QString::number(SecretAlignWidth)},
        {QStringLiteral("SecretAlignHeight"), QString::number(SecretAlignHeight)},
    };
    Keys resize, secret, comments;
    // Uses the same slot test as the readers, so no key is written that they would skip.
    for (int s = 0; s < kSlots; ++s) {
        if (!hasSlotKey(s))
            continue;
        resize.append({QStringLiteral("ResSet") + QString::number(s), flag(ResSet[s])});
        secret.append({QStringLiteral("Set") + QString::number(s), flag(SecretSet[s])});
    }
    for (int k = 0; k < kKinds; ++k)
        for (int s = 1; s < kSlots; ++s)
            comments.append({commentKey(k, s), hasComment(s) ? DefaultEasyComment[k][s] : QString()});
    bool written = IniFile::writeKeys(file, kSection, image);
    // The write stands left of && so that it runs even after an earlier section failed. With the
    // operands swapped, one failure would skip the remaining sections.
    written = IniFile::writeKeys(file, kResizeSection, resize) && written;
    written = IniFile::writeKeys(file, kSecretSection, secret) && written;
    written = IniFile::writeKeys(file, kCommentSection, comments) && written;
    return written;
}
