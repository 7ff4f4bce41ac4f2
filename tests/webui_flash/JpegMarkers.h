#pragma once
// What a JPEG file's markers say: the frame kind (0xC0 baseline, 0xC2 progressive, 0 no
// frame) and whether every quantisation value is 1 (the tables of quality 100).

#include <QByteArray>
#include <QFile>
#include <QString>

namespace JpegMarkers {

struct Facts {
    int frame = 0;
    bool quality100 = false;
};

inline Facts read(const QString& path) {
    Facts facts;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return facts;
    const QByteArray b = f.readAll();
    auto at = [&b](qsizetype i) { return int(quint8(b[i])); };
    bool sawTable = false, allOnes = true;
    qsizetype i = 2;
    while (i + 4 <= b.size() && at(i) == 0xFF) {
        const int marker = at(i + 1);
        const int length = (at(i + 2) << 8) | at(i + 3);
        if (marker == 0xDA)
            break;
        if (marker == 0xDB) {
            sawTable = true;
            for (qsizetype p = i + 4; p < i + 2 + length;) {
                const bool wide = (at(p) >> 4) != 0;
                ++p;
                for (int k = 0; k < 64; ++k, p += wide ? 2 : 1)
                    allOnes = allOnes && (wide ? ((at(p) << 8) | at(p + 1)) : at(p)) == 1;
            }
        }
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC && facts.frame == 0)
            facts.frame = marker;
        i += 2 + length;
    }
    facts.quality100 = sawTable && allOnes;
    return facts;
}

} // namespace JpegMarkers
