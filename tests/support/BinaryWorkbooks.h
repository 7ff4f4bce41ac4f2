#pragma once
// An office's own binary template workbooks (.xls) and damaged copies of one.
//
// tests/platform_print/xls/ holds two binary workbooks made once with Debian's
// python3-xlwt and committed (the tests do not run python):
//   Fax_Template.xls  `python3 tools/make_fax_templates.py --xls tests/platform_print/xls/Fax_Template.xls`:
//                     the shipped FAX template, sheet for sheet, in the binary format;
//   Cells.xls, Small.xls  `python3 tests/platform_print/xls/make_cells_xls.py`: the other
//                     stored forms of values and formats, and a workbook of two cells (see
//                     that script).
// The damaged copies are made from Fax_Template.xls here, each with the reason the
// reader gives for it; inMiniStream moves a small workbook's records into the mini stream.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QtEndian>
#include <functional>

#include "BuildFolders.h"

inline QString binaryWorkbook(const char* name) {
    return QStringLiteral(Q5TAV_TESTS_DIR "/platform_print/xls/") + QLatin1String(name);
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

struct DamagedWorkbook {
    QString name;
    QByteArray bytes;
    QString why;  // the reader's reason
};

// Copies of Fax_Template.xls (a compound file of 512-byte sectors with one allocation
// sector), each damaged in one way: cut, a broken or looping sector chain, a broken
// directory, encrypted, of an older BIFF version, a record or sheet pointing outside.
inline QList<DamagedWorkbook> damagedWorkbooks() {
    const QByteArray good = fileBytes(binaryWorkbook("Fax_Template.xls"));
    if (good.size() < 4096)
        return {};
    const auto le32 = [](const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    const auto set32 = [](QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    const auto set16 = [](QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    const qsizetype fat = (qsizetype(le32(good, 0x4C)) + 1) * 512;
    const qsizetype dir = (qsizetype(le32(good, 0x30)) + 1) * 512;
    qsizetype entry = -1;  // the Workbook stream's directory entry
    for (qsizetype e = dir; e < dir + 512; e += 128)
        if (good.mid(e, 16) == QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16))
            entry = e;
    if (entry < 0)
        return {};
    const quint32 start = le32(good, entry + 0x74);
    const qsizetype link = fat + 4 * qsizetype(start);           // the allocation entry after its first sector
    const qsizetype bof = (qsizetype(start) + 1) * 512;          // the globals' BOF record
    const qsizetype afterBof = bof + 20;
    const qsizetype sheet = good.indexOf(QByteArray::fromHex("8500"), bof);  // the first BOUNDSHEET
    if (start >= 128 || good.mid(bof, 8) != QByteArray::fromHex("0908100000060500") || sheet < 0)
        return {};

    const struct {
        const char* name;
        std::function<void(QByteArray&)> damage;
        const char16_t* why;
    } damages[] = {
        {"header only", [](QByteArray& b) { b.truncate(300); }, u"ファイルが途中で切れています"},
        {"cut in the stream", [](QByteArray& b) { b.truncate(b.size() / 2); }, u"セクタの連鎖が壊れています"},
        {"not a compound file", [](QByteArray& b) { b[0] = 'X'; }, u"zip"},
        {"header values", [&](QByteArray& b) { set16(b, 0x1E, 7); }, u"複合ファイルの見出しが正しくありません"},
        {"chain out of the table", [&](QByteArray& b) { set32(b, link, 0x00FFFFF0u); }, u"セクタの連鎖が壊れています"},
        {"chain past the file", [&](QByteArray& b) { set32(b, link, 120); }, u"セクタの連鎖が壊れています"},
        {"loop in the table", [&](QByteArray& b) { set32(b, link, start); }, u"セクタの連鎖が循環しています"},
        {"chain ends early", [&](QByteArray& b) { set32(b, link, 0xFFFFFFFEu); }, u"ファイルが途中で切れています"},
        {"stream larger than the file", [&](QByteArray& b) { set32(b, entry + 0x78, 0x7FFFFFF0u); }, u"ファイルが途中で切れています"},
        {"no workbook stream", [&](QByteArray& b) { b[entry] = 'X'; }, u"Workbook ストリームがありません"},
        {"directory loop", [&](QByteArray& b) {  // searched on past a renamed stream that links to itself
             b[entry] = 'X';
             set32(b, entry + 0x44, quint32((entry - dir) / 128));
         }, u"ディレクトリが壊れています"},
        {"encrypted", [&](QByteArray& b) { set16(b, afterBof, 0x002F); }, u"暗号化されています"},
        {"BIFF5", [&](QByteArray& b) { set16(b, bof + 4, 0x0500); }, u"BIFF5以前の形式です"},
        {"BIFF4", [&](QByteArray& b) { set16(b, bof, 0x0409); }, u"BIFF5以前の形式です"},
        {"record longer than the stream", [&](QByteArray& b) { set16(b, afterBof + 2, 0xFFFF); }, u"ファイルが途中で切れています"},
        {"sheet outside the stream", [&](QByteArray& b) { set32(b, sheet + 4, 0x00FFFFFFu); }, u"シートが壊れています"},
    };
    QList<DamagedWorkbook> out;
    for (const auto& d : damages) {
        QByteArray bytes = good;
        d.damage(bytes);
        out.append({QLatin1String(d.name), bytes, QString::fromUtf16(d.why)});
    }
    return out;
}

// A compound file of 512-byte sectors holding the records of xls (a file whose Workbook
// stream starts at sector 0, without its zero padding) as a Workbook stream below 4096
// bytes, which lives in the mini stream: header; sector 0 the allocation table, 1 the
// directory, 2 the mini allocation table, 3 on the mini stream. Empty when xls is not such.
inline QByteArray inMiniStream(const QByteArray& xls) {
    const auto le16 = [&xls](qsizetype at) { return qFromLittleEndian<quint16>(xls.constData() + at); };
    qsizetype length = 512;
    while (length + 4 <= xls.size() && (le16(length) != 0 || le16(length + 2) != 0))
        length += 4 + le16(length + 2);
    const QByteArray records = xls.mid(512, length - 512);
    if (records.isEmpty() || records.size() >= 4096)
        return {};
    const auto set32 = [](QByteArray& b, qsizetype at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    const auto set16 = [](QByteArray& b, qsizetype at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    const quint32 minis = quint32((records.size() + 63) / 64), streamSectors = (minis * 64 + 511) / 512;
    QByteArray out(qsizetype(512) * (4 + streamSectors), '\0');
    out.replace(0, 8, QByteArray::fromHex("d0cf11e0a1b11ae1"));
    set16(out, 0x18, 0x3E);
    set16(out, 0x1A, 3);
    set16(out, 0x1C, 0xFFFE);
    set16(out, 0x1E, 9);
    set16(out, 0x20, 6);
    set32(out, 0x2C, 1);  // one allocation sector
    set32(out, 0x30, 1);  // the directory
    set32(out, 0x38, 4096);
    set32(out, 0x3C, 2);  // the mini allocation table
    set32(out, 0x40, 1);
    set32(out, 0x44, 0xFFFFFFFEu);
    for (qsizetype i = 0; i < 109; ++i)
        set32(out, 0x4C + 4 * i, i == 0 ? 0 : 0xFFFFFFFFu);
    const qsizetype fat = 512, dir = 1024, miniFat = 1536, mini = 2048;
    for (qsizetype i = 0; i < 128; ++i)
        set32(out, fat + 4 * i, 0xFFFFFFFFu);
    set32(out, fat, 0xFFFFFFFDu);
    set32(out, fat + 4, 0xFFFFFFFEu);
    set32(out, fat + 8, 0xFFFFFFFEu);
    for (quint32 k = 0; k < streamSectors; ++k)
        set32(out, fat + 4 * (3 + k), k + 1 < streamSectors ? 4 + k : 0xFFFFFFFEu);
    const auto entry = [&](int id, const QString& name, quint8 type, quint32 child, quint32 start, quint32 size) {
        const qsizetype e = dir + 128 * id;
        for (qsizetype i = 0; i < name.size(); ++i)
            set16(out, e + 2 * i, name[i].unicode());
        set16(out, e + 0x40, quint16(2 * (name.size() + 1)));
        out[e + 0x42] = char(type);
        set32(out, e + 0x44, 0xFFFFFFFFu);
        set32(out, e + 0x48, 0xFFFFFFFFu);
        set32(out, e + 0x4C, child);
        set32(out, e + 0x74, start);
        set32(out, e + 0x78, size);
    };
    entry(0, QStringLiteral("Root Entry"), 5, 1, 3, minis * 64);
    entry(1, QStringLiteral("Workbook"), 2, 0xFFFFFFFFu, 0, quint32(records.size()));
    for (int id = 2; id < 4; ++id)
        entry(id, QString(), 0, 0xFFFFFFFFu, 0xFFFFFFFEu, 0);
    for (quint32 i = 0; i < 128; ++i)
        set32(out, miniFat + 4 * qsizetype(i), i + 1 < minis ? i + 1 : i + 1 == minis ? 0xFFFFFFFEu : 0xFFFFFFFFu);
    out.replace(mini, records.size(), records);
    return out;
}
