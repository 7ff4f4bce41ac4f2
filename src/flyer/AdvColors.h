#pragma once
// The colours of the normal-layout flyers (two, four and eight frames per page) as kept
// in system\SysInf.ini: backgrounds in [COLOR] (31 keys, white 16777215 by default),
// band texts in [FONT] (16 keys, black 0 by default). Colours are the system's
// integers red + 256 * green + 65536 * blue, written as decimal text.
//
// Keys: [COLOR] Company, ItemLeft, ItemRight, PriceLeft, PriceRight, BackLeft,
// BackRight, Title4_1..4, Detail4_1..4, Title1..8, Detail1..8; [FONT] AdvItem2C_0/1,
// AdvPrice2C_0/1, AdvTitle4C_0..3, AdvTitle9C_0..7 (numbered from 1 in [COLOR] and
// from 0 in [FONT]). Other keys of the two sections are left as they are.

#include <QString>
#include <array>

struct AdvColors {
    static constexpr qint32 kWhite = 16777215;
    static constexpr qint32 kBlack = 0;

    qint32 company = kWhite;
    std::array<qint32, 2> item2{kWhite, kWhite};     // type band of the left and right frame
    std::array<qint32, 2> price2{kWhite, kWhite};    // rent band
    std::array<qint32, 2> back2{kWhite, kWhite};     // frame body
    std::array<qint32, 4> title4{kWhite, kWhite, kWhite, kWhite};
    std::array<qint32, 4> detail4{kWhite, kWhite, kWhite, kWhite};
    std::array<qint32, 8> title9{kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};
    std::array<qint32, 8> detail9{kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite};
    std::array<qint32, 2> item2Text{};    // type text
    std::array<qint32, 2> price2Text{};   // both rent-band texts of a frame
    std::array<qint32, 4> title4Text{};   // the three title-band texts of a frame
    std::array<qint32, 8> title9Text{};

    // The colours of the file (AppEnv path text); a missing file, section or key, or a
    // value that is not a decimal integer, gives the key's default.
    static AdvColors read(const QString& path);
    // Writes the 47 keys in the order above, one replace of the file per section;
    // false when the file cannot be written.
    bool write(const QString& path) const;

    friend bool operator==(const AdvColors&, const AdvColors&) = default;
};
