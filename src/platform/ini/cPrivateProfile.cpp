/*
 * Checks that the needed names are set, then hands each operation to IniFile with the native path
 * worked out in setFileName. Around those calls it turns the default into a whole number and cuts
 * texts and sections to their byte limits. An empty name throws, while a write that fails comes
 * back as 0.
 */
#include "platform/ini/cPrivateProfile.h"

#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"

#include <cmath>

namespace {

// The leading decimal number of a text ("2.5kg" -> 2.5), 0 when there is none.
double leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype digitsStart = i;
    // The test below 0x80 keeps full-width digits out, which isDigit alone would accept.
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80)
        ++i;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i].isDigit() && t[i].unicode() < 0x80)
            ++i;
    }
    // A sign or a point without digits is no number: "-." stops one past digitsStart and gives 0,
    // while "-.5" gets further and converts to -0.5.
    if (i == digitsStart || (i == digitsStart + 1 && t[digitsStart] == u'.'))
        return 0;
    bool ok = false;
    const double v = t.left(i).toDouble(&ok);
    return ok ? v : 0;
}

// Halves go to the even neighbour, so "2.5" gives 2 and "3.5" gives 4. The bounds are applied to
// the double because casting a value outside qint32 is undefined; "3000000000" becomes 2147483647.
qint32 defaultInteger(const QVariant& def) {
    if (!def.isValid() || def.isNull())
        return 0;
    const double v = leadingNumber(def.toString());
    const double r = std::nearbyint(v); // the default rounding mode rounds halves to even
    return qint32(qBound(double(INT_MIN), r, double(INT_MAX)));
}

} // namespace

void cPrivateProfile::setFileName(const QString& fileName) {
    m_fileName = fileName;
    m_nativePath = AppEnv::nativePath(fileName);
}

void cPrivateProfile::requireNames(bool key) const {
    if (m_fileName.isEmpty() || m_sectionName.isEmpty() || (key && m_keyName.isEmpty()))
        throw VbError(17, VbError::describe(17), QStringLiteral("cPrivateProfile"));
}

qint32 cPrivateProfile::GetInteger() const {
    requireNames(true);
    return IniFile::readInt(m_nativePath, m_sectionName, m_keyName, defaultInteger(m_default));
}

QString cPrivateProfile::GetString() const {
    requireNames(true);
    // A missing key reads as the default without its trailing spaces.
    const QString text = IniFile::readString(m_nativePath, m_sectionName, m_keyName,
                                             m_default.isValid() && !m_default.isNull() ? m_default.toString() : QString());
    return TextCodec::cp932Left(text, kStringLimit);
}

int cPrivateProfile::SetString(const QString& value) const {
    requireNames(true);
    return IniFile::writeString(m_nativePath, m_sectionName, m_keyName, value) ? 1 : 0;
}

int cPrivateProfile::SetString(std::nullopt_t) const {
    requireNames(true);
    return IniFile::deleteKey(m_nativePath, m_sectionName, m_keyName) ? 1 : 0;
}

void cPrivateProfile::DeleteSectionName() const {
    requireNames(false);
    IniFile::deleteSection(m_nativePath, m_sectionName);
}

void cPrivateProfile::DeleteKeyName() const {
    requireNames(true);
    IniFile::deleteKey(m_nativePath, m_sectionName, m_keyName);
}

QStringList cPrivateProfile::GetSectionValues() const {
    requireNames(false);
    const QStringList lines = IniFile::sectionLines(m_nativePath, m_sectionName);
    // The section comes as one buffer of NUL-terminated lines ending with a second NUL.
    QStringList out;
    // One byte is set aside for the closing NUL; each line then costs its own bytes plus one.
    int room = kSectionLimit - 1;
    for (const QString& line : lines) {
        const int need = TextCodec::cp932Length(line) + 1;
        if (need <= room) {
            out.append(line);
            room -= need;
            continue;
        }
        // The first line that does not fit is cut and ends the list, even if later lines are
        // shorter. With room 5 it keeps at most 4 bytes, the fifth being its NUL; with room 1
        // there is no space for text and nothing is added.
        if (room > 1)
            out.append(TextCodec::cp932Left(line, room - 1));
        break;
    }
    return out;
}

int cPrivateProfile::SetSectionValues(const QStringList& lines) const {
    requireNames(false);
    return IniFile::writeSection(m_nativePath, m_sectionName, lines) ? 1 : 0;
}
