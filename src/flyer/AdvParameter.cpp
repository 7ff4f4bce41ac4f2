/*
 * Reads and writes the flyer fonts, colours and captions of an INI file, all kept as text. One
 * visitor names the section, key, kind and default of every value, and both directions use it.
 * Reading fills gaps with defaults and replaces fonts the system lacks; writing sorts the values
 * into one list per section.
 */
#include "flyer/AdvParameter.h"

#include <QList>
#include <optional>

#include "core/os/mWin32Api.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

namespace {

// The kind selects the default and the font check when reading, and the target list when writing.
enum class Kind { Face, TextColour, Fill, Caption };

// defaultText is empty for a font face, because read uses the caller's default font there.
struct Key {
    const char* section;
    QString name;
    Kind kind;
    QString defaultText;
};

// Every value of the record with its key, in the order the file is written.
template <class P, class F>
void forEachKey(P& p, F&& f) {
    const QString white = QStringLiteral("16777215");
    const QString black = QStringLiteral("0");
    const auto n = [](const char* base, int i) { return QString::fromLatin1(base) + QString::number(i); };
    const auto face = [&](const QString& key, QString& value) { f(Key{"FONT", key, Kind::Face, {}}, value); };
    const auto text = [&](const QString& key, QString& value) { f(Key{"FONT", key, Kind::TextColour, black}, value); };
    const auto fill = [&](const QString& key, QString& value) { f(Key{"COLOR", key, Kind::Fill, white}, value); };
    face(QStringLiteral("Contents"), p.Contents);
    face(QStringLiteral("Company"), p.Company);
    face(QStringLiteral("AdvTitle"), p.AdvTitle);
    for (int i = 0; i < 2; ++i)
        face(n("AdvItem2_", i), p.AdvItem2[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        face(n("AdvPrice2_", i), p.AdvPrice2[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        face(n("AdvTitle4_", i), p.AdvTitle4[size_t(i)]);
    // The nine entries have keys from 0 to 8 here, but their fills below are numbered from 1 to 9.
    for (int i = 0; i < 9; ++i)
        face(n("AdvTitle9_", i), p.AdvTitle9[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        text(n("AdvItem2C_", i), p.AdvItem2C[size_t(i)]);
    for (int i = 0; i < 2; ++i)
        text(n("AdvPrice2C_", i), p.AdvPrice2C[size_t(i)]);
    for (int i = 0; i < 4; ++i)
        text(n("AdvTitle4C_", i), p.AdvTitle4C[size_t(i)]);
    for (int i = 0; i < 9; ++i)
        text(n("AdvTitle9C_", i), p.AdvTitle9C[size_t(i)]);
    // "Company" is also the key of a font face; only the section keeps the two apart.
    fill(QStringLiteral("Company"), p.CompanyColor);
    fill(QStringLiteral("ItemLeft"), p.ItemLeft);
    fill(QStringLiteral("ItemRight"), p.ItemRight);
    fill(QStringLiteral("PriceLeft"), p.PriceLeft);
    fill(QStringLiteral("PriceRight"), p.PriceRight);
    fill(QStringLiteral("BackLeft"), p.BackLeft);
    fill(QStringLiteral("BackRight"), p.BackRight);
    for (int i = 0; i < 4; ++i) {
        fill(n("Title4_", i + 1), p.Title4[size_t(i)]);
        fill(n("Detail4_", i + 1), p.Detail4[size_t(i)]);
    }
    for (int i = 0; i < 9; ++i) {
        fill(n("Title", i + 1), p.Title9[size_t(i)]);
        fill(n("Detail", i + 1), p.Detail9[size_t(i)]);
    }
    f(Key{"DisplayName", QStringLiteral("MaintenanceFee1"), Kind::Caption, QStringLiteral("管理費等")}, p.MaintenanceFee1);
    f(Key{"DisplayName", QStringLiteral("MaintenanceFee2"), Kind::Caption, QStringLiteral("管理費")}, p.MaintenanceFee2);
}

} // namespace

AdvParameter AdvParameter::read(const QString& path, const QString& defaultFont) {
    AdvParameter p;
    const QString file = AppEnv::nativePath(path);
    forEachKey(p, [&](const Key& key, QString& value) {
        const QString def = key.kind == Kind::Face ? defaultFont : key.defaultText;
        // Colours are taken as text without a number check, so whatever the file holds is kept and
        // written back.
        value = IniFile::readString(file, QString::fromLatin1(key.section), key.name, def);
        // A face that is not installed gives way to the default font. Writing the record
        // afterwards stores that replacement, not the name that was in the file.
        if (key.kind == Kind::Face && !mWin32Api::FontExists(value))
            value = defaultFont;
    });
    return p;
}

bool AdvParameter::write(const QString& path) const {
    QList<std::pair<QString, std::optional<QString>>> fonts, fills, captions;
    AdvParameter copy = *this;
    forEachKey(copy, [&](const Key& key, QString& value) {
        // Faces and text colours share one list because both belong to [FONT]. The choice here
        // must agree with the section given in forEachKey, or a value would be written where read
        // does not look for it.
        auto& list = key.kind == Kind::Fill ? fills : key.kind == Kind::Caption ? captions : fonts;
        list << std::pair{key.name, std::optional<QString>(value)};
    });
    const QString file = AppEnv::nativePath(path);
    // The sections are written one after another and the first failure stops the rest, so earlier
    // sections may already hold new values when false is returned.
    return IniFile::writeKeys(file, u"FONT", fonts) && IniFile::writeKeys(file, u"COLOR", fills) &&
           IniFile::writeKeys(file, u"DisplayName", captions);
}
