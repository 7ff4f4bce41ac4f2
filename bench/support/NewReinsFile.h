/*
 * Each value is either fixed or worked out from the row index alone, so the same row count yields
 * the same bytes. Fields are joined with bare commas and nothing is escaped on the way, so a value
 * that holds a comma has to bring its own quotes. The text grows as one QString and is encoded
 * once at the end.
 */
#pragma once
// A new REINS (IP型) file for the benchmarks: CP932, CR LF, a header and 193 fields a
// line, some quoted; plausible flats to let, varied by row.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "platform/text/TextCodec.h"

namespace NewReinsFile {

constexpr int kRows = 500;
// Must stay above 192, the highest index the row loop writes.
constexpr int kFields = 193;

// Zero rows gives the header line alone.
inline QByteArray newReinsFile(int rows) {
    QStringList head;
    for (int i = 0; i < kFields; ++i)
        head << QStringLiteral("項目%1").arg(i);
    QString text = head.join(u',') + QStringLiteral("\r\n");
    for (int i = 0; i < rows; ++i) {
        QStringList f;
        // Fields not assigned below stay null strings and join as empty text, which keeps 192
        // separators in every row.
        f.resize(kFields);
        // Padded to eight digits, so row 7 gives "100000000007".
        f[0] = QStringLiteral("1000%1").arg(i, 8, 10, QChar(u'0'));
        f[2] = QString::number(1 + i % 5);
        f[3] = QString::number(1 + i % 4);
        // Every tenth row has a comma inside the quotes; splitting on bare commas would find 194
        // fields there.
        f[4] = i % 10 == 0 ? QStringLiteral("\"○○不動産,本店\"") : QStringLiteral("\"○○不動産\"");
        f[5] = QStringLiteral("03-1234-5678");
        f[6] = QStringLiteral("山田");
        f[7] = QStringLiteral("090-1111-2222");
        f[8] = QStringLiteral("info@example.jp");
        f[14] = QStringLiteral("東京都");
        f[15] = QStringLiteral("新宿区");
        f[16] = QStringLiteral("西新宿%1丁目").arg(1 + i % 8);
        f[17] = QStringLiteral("%1-%2").arg(1 + i % 20).arg(1 + i % 9);
        f[18] = QStringLiteral("\"ハイツ新宿%1\"").arg(i % 50);
        f[19] = QString::number(101 + i % 400);
        f[22] = QStringLiteral("JR山手線");
        f[23] = QStringLiteral("新宿");
        f[24] = QString::number(1 + i % 15);
        f[26] = i % 3 == 0 ? QStringLiteral("5") : QString();
        for (int p : {35, 37, 39, 40, 101, 104, 163, 178})
            f[p] = QString::number(1 + i % 3);
        f[38] = QStringLiteral("2016%1").arg(1 + i % 12, 2, 10, QChar(u'0'));
        f[48] = QString::number(50000 + i % 100 * 1000);
        f[50] = QString::number(8000 + i % 300);
        f[57] = QString::number(1 + i % 3);
        f[59] = QStringLiteral("1.0");
        f[60] = QString::number(10 + i % 10);
        f[61] = QString::number(1 + i % 2);
        // Empty in every fourth row, otherwise a decimal: row 1 gives "19.5".
        f[73] = i % 4 == 0 ? QString() : QString::number(18.5 + i % 60);
        f[74] = QString::number(20 + i % 60);
        // Multiples of five give "0", the others 4000 to 7000.
        f[92] = i % 5 == 0 ? QStringLiteral("0") : QString::number(3000 + i % 5 * 1000);
        f[95] = QStringLiteral("5000");
        f[102] = i % 2 == 0 ? QStringLiteral("54000") : QString();
        f[103] = QStringLiteral("1");
        f[106] = QStringLiteral("15000");
        f[130] = QString::number(1 + i % 9);
        f[131] = QString::number(1 + i % 4);
        // Three groups of four adjacent fields, starting at 134, 138 and 142.
        for (int g = 0; g < 3; ++g) {
            f[134 + 4 * g] = QString::number(1 + g);
            f[135 + 4 * g] = QString::number(1 + (i + g) % 9);
            f[136 + 4 * g] = QStringLiteral("6");
            f[137 + 4 * g] = QStringLiteral("1");
        }
        f[164] = QString::number(10000 + i % 5 * 1000);
        f[170] = QString::number(1 + i % 9);
        f[173] = QString::number(2 + i % 20);
        f[175] = QString::number(1 + i % 10);
        // Year and two-digit month run together: row 13 gives "198302".
        f[176] = QStringLiteral("%1%2").arg(1970 + i % 50).arg(1 + i % 12, 2, 10, QChar(u'0'));
        f[189] = QStringLiteral("\"ペット相談・楽器不可・二人入居可\"");
        f[190] = QStringLiteral("駅まで平坦");
        f[192] = QString::number(10 + i % 90);
        text += f.join(u',') + QStringLiteral("\r\n");
    }
    return TextCodec::toCp932(text);
}

} // namespace NewReinsFile
