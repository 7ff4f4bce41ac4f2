#pragma once
// A Windows program library (PE file) holding icon resources, for tests of the icon
// extraction and of the start-up that reads the office's icon library.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QtEndian>

#include <cstring>
#include <utility>

#include "core/os/cIconExtract.h"

// A Windows library holding icon groups: each group lists images as (width, number);
// images maps a number to the icon's image (a one-image .ico's data after its
// directory). One section ".rsrc"; groups and images in numbered resources.
inline QByteArray peLibrary(const QList<QList<std::pair<int, int>>>& groups, const QMap<int, QImage>& images) {
    QByteArray res;
    const auto put16 = [](QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto put32 = [&](QByteArray& b, quint32 v) { put16(b, int(v & 0xFFFF)); put16(b, int(v >> 16)); };
    const quint32 rva = 0x1000;
    // Directory layout: root (2 types), per type a name directory, per name a language
    // directory, then the data entries, then the data.
    struct Leaf {
        int type, id;
        QByteArray data;
    };
    QList<Leaf> leaves;
    for (auto it = images.begin(); it != images.end(); ++it)
        leaves.append({3, it.key(), cIconExtract::iconBytes(it.value()).mid(22)});
    for (int g = 0; g < groups.size(); ++g) {
        QByteArray dir;
        put16(dir, 0);
        put16(dir, 1);
        put16(dir, int(groups[g].size()));
        for (const auto& [width, number] : groups[g]) {
            dir.append(char(width)).append(char(width)).append(char(16)).append('\0');
            put16(dir, 1);
            put16(dir, 4);
            put32(dir, quint32(cIconExtract::iconBytes(images.value(number)).size() - 22));
            put16(dir, number);
        }
        leaves.append({14, g + 1, dir});
    }
    const QList<int> types = {3, 14};
    const auto idsOf = [&](int type) {
        QList<int> ids;
        for (const Leaf& l : leaves)
            if (l.type == type)
                ids << l.id;
        return ids;
    };
    // offsets
    int at = 16 + 8 * int(types.size());
    QMap<int, int> nameDir;
    for (int t : types) {
        nameDir[t] = at;
        at += 16 + 8 * int(idsOf(t).size());
    }
    QList<int> langDir, dataEntry;
    for (int i = 0; i < leaves.size(); ++i) {
        langDir << at;
        at += 16 + 8;
    }
    for (int i = 0; i < leaves.size(); ++i) {
        dataEntry << at;
        at += 16;
    }
    QList<int> dataAt;
    for (const Leaf& l : leaves) {
        dataAt << at;
        at += int((l.data.size() + 3) / 4 * 4);
    }
    const auto directory = [&](QByteArray& b, int ids) {
        put32(b, 0);
        put32(b, 0);
        put16(b, 0);
        put16(b, 0);
        put16(b, 0);
        put16(b, ids);
    };
    directory(res, int(types.size()));
    for (int t : types) {
        put32(res, quint32(t));
        put32(res, 0x80000000u | quint32(nameDir[t]));
    }
    for (int t : types) {
        directory(res, int(idsOf(t).size()));
        for (int i = 0; i < leaves.size(); ++i)
            if (leaves[i].type == t) {
                put32(res, quint32(leaves[i].id));
                put32(res, 0x80000000u | quint32(langDir[i]));
            }
    }
    for (int i = 0; i < leaves.size(); ++i) {
        directory(res, 1);
        put32(res, 0x411);
        put32(res, quint32(dataEntry[i]));
    }
    for (int i = 0; i < leaves.size(); ++i) {
        put32(res, rva + quint32(dataAt[i]));
        put32(res, quint32(leaves[i].data.size()));
        put32(res, 0);
        put32(res, 0);
    }
    for (const Leaf& l : leaves) {
        res.append(l.data);
        while (res.size() % 4)
            res.append('\0');
    }

    QByteArray pe(0x200, '\0');
    pe[0] = 'M';
    pe[1] = 'Z';
    qToLittleEndian<quint32>(0x40, pe.data() + 0x3C);
    char* h = pe.data() + 0x40;
    memcpy(h, "PE\0\0", 4);
    qToLittleEndian<quint16>(0x14C, h + 4);  // machine
    qToLittleEndian<quint16>(1, h + 6);      // one section
    qToLittleEndian<quint16>(224, h + 20);   // optional header of PE32
    char* opt = h + 24;
    qToLittleEndian<quint16>(0x10B, opt);
    qToLittleEndian<quint32>(16, opt + 92);
    qToLittleEndian<quint32>(rva, opt + 96 + 16);                 // resources
    qToLittleEndian<quint32>(quint32(res.size()), opt + 96 + 20);
    char* sec = opt + 224;
    memcpy(sec, ".rsrc\0\0\0", 8);
    qToLittleEndian<quint32>(quint32(res.size()), sec + 8);
    qToLittleEndian<quint32>(rva, sec + 12);
    qToLittleEndian<quint32>(quint32(res.size()), sec + 16);
    qToLittleEndian<quint32>(0x200, sec + 20);
    return pe + res;
}
