/*
 * Reads and writes the flyer colours as decimal text in an INI file. One visitor pairs each colour
 * with its section and key, and both directions go through it, so they cannot disagree about a
 * key. Reading overwrites the defaults of a fresh record; writing collects the pairs by section
 * first.
 */
#include "flyer/AdvColors.h"

#include <QList>
#include <optional>

#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

namespace {

const QString kColor = QStringLiteral("COLOR");
const QString kFont = QStringLiteral("FONT");

// Every colour of the set in key order: the backgrounds, then the texts.
template <class Colors, class F>
void forEachColour(Colors& c, F&& f) {
    // Joins base and number: n("Title4_", 1) gives "Title4_1".
    const auto n = [](const char* base, int i) { return QString::fromLatin1(base) + QString::number(i); };
    f(kColor, QStringLiteral("Company"), c.company);
    f(kColor, QStringLiteral("ItemLeft"), c.item2[0]);
    f(kColor, QStringLiteral("ItemRight"), c.item2[1]);
    f(kColor, QStringLiteral("PriceLeft"), c.price2[0]);
    f(kColor, QStringLiteral("PriceRight"), c.price2[1]);
    f(kColor, QStringLiteral("BackLeft"), c.back2[0]);
    f(kColor, QStringLiteral("BackRight"), c.back2[1]);
    for (int i = 0; i < 4; ++i) {
        f(kColor, n("Title4_", i + 1), c.title4[size_t(i)]);
        f(kColor, n("Detail4_", i + 1), c.detail4[size_t(i)]);
    }
    for (int i = 0; i < 8; ++i) {
        f(kColor, n("Title", i + 1), c.title9[size_t(i)]);
        f(kColor, n("Detail", i + 1), c.detail9[size_t(i)]);
    }
    for (int i = 0; i < 2; ++i) {
        f(kFont, n("AdvItem2C_", i), c.item2Text[size_t(i)]);
        f(kFont, n("AdvPrice2C_", i), c.price2Text[size_t(i)]);
    }
    for (int i = 0; i < 4; ++i)
        f(kFont, n("AdvTitle4C_", i), c.title4Text[size_t(i)]);
    for (int i = 0; i < 8; ++i)
        f(kFont, n("AdvTitle9C_", i), c.title9Text[size_t(i)]);
}

} // namespace

AdvColors AdvColors::read(const QString& path) {
    AdvColors c;
    const QString file = AppEnv::nativePath(path);
    forEachColour(c, [&file](const QString& section, const QString& key, qint32& value) {
        const std::optional<QString> text = IniFile::value(file, section, key);
        // ok stays false for a missing key and for text such as "1.5", so the default remains;
        // "255" is taken over.
        bool ok = false;
        const qint32 stored = text ? text->toInt(&ok) : 0;
        if (ok)
            value = stored;
    });
    return c;
}

bool AdvColors::write(const QString& path) const {
    QList<std::pair<QString, std::optional<QString>>> colours, texts;
    // The callback takes a changeable reference, so this const method walks a copy.
    AdvColors copy = *this;
    forEachColour(copy, [&](const QString& section, const QString& key, qint32& value) {
        (section == kColor ? colours : texts) << std::pair{key, std::optional<QString>(QString::number(value))};
    });
    const QString file = AppEnv::nativePath(path);
    // A failure on [COLOR] skips [FONT]; a failure on [FONT] leaves the new [COLOR] values in the
    // file.
    return IniFile::writeKeys(file, kColor, colours) && IniFile::writeKeys(file, kFont, texts);
}
