/*
 * Picks the reader for a source kind, reads kinds 0 and 1 itself and holds what the readers share.
 * A path or a byte array is first turned into an open device, and reinsArea then decides who reads
 * it. For kinds 0 and 1, ReadEastFile takes records one by one, eastRow turns each into cells and
 * appendRow stores and counts it. Failures inside a record travel as VbError to the reader's
 * catch, where errorFor makes them the result's error. Row numbers are taken as count + 1 before
 * appendRow raises the count, so that order has to stay.
 */
#include "exchange/reins/ReinsReader.h"

#include "exchange/reins/ReinsColumns.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/ReinsRecordReader.h"
#include "platform/os/AppEnv.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cmath>

using namespace ReinsConvert;

// Number 9 gives the message, a line break and ErrorNo.9.
QString ReinsReadError::boxText() const {
    if (number == 0)
        return message;
    return message + u'\n' + QStringLiteral("ErrorNo.") + QString::number(number);
}

namespace ReinsReader {

namespace {

const QString kUnchecked = QStringLiteral("  □");

// The cells of the lump sums, by kind of lump sum; -1: none.
int lumpSumCell(int kind) {
    // Kinds without a case, such as 3 and 4, get no cell, and eastRow then drops their amount.
    switch (kind) {
    case 1: return 30; // 保証金(万円)
    case 2: return 29; // 保証金(ヶ月)
    case 5: return 32; // 礼金(万円)
    case 6: return 31; // 礼金(ヶ月)
    case 7: return 34; // 敷金(万円)
    case 8: return 33; // 敷金(ヶ月)
    default: return -1;
    }
}

// One property line of the east and central layout as the 44 cells of its grid row.
QStringList eastRow(const QStringList& f, int rowNumber, const ReinsReadOptions& options) {
    // Fields are read up to position 97 without a range check; ReadEastFile guarantees this by
    // passing only records of at least 101 fields.
    QStringList c;
    c.resize(44);
    c[0] = QString::number(rowNumber);
    c[1] = CutQuote(f[1]);
    c[2] = kUnchecked;
    c[3] = f[2];
    if (f[3] == u"5")
        c[43] = options.RoomStopAsSold ? QStringLiteral("成約済") : QStringLiteral("部屋止");
    c[41] = ConvUseClass(f[4]);
    c[4] = ConvOldKind(f[4], f[5]);
    // Rent comes in units of 10000 yen: 8.5 is shown as 85000. A product beyond the range of a
    // double is reported as overflow, error 6.
    const double rent = Number(f[6]);
    const double rentYen = rent * 10000;
    if (!std::isfinite(rentYen))
        throw VbError(6, VbError::describe(6));
    c[5] = NumberText(rentYen);
    const double area = Number(f[9]);
    c[6] = NumberText(area);
    c[7] = f[13];
    c[8] = f[14];
    c[9] = f[15];
    c[10] = CutQuote(f[16]);
    c[11] = f[17];
    c[12] = QString::number(WholeNumber(f[18]));
    c[13] = QString::number(WholeNumber(f[19]));
    c[40] = QString::number(WholeNumber(f[20]));
    const QString plan = ConvFloorPlan(f[23], options.reinsArea);
    const int rooms = WholeNumber(f[24]);
    // The room count is shown only together with a plan: 2 and LDK give 2LDK, while an empty plan
    // leaves the cell empty instead of a bare 2.
    if (!plan.isEmpty())
        c[14] = QString::number(rooms) + plan;
    c[15] = ConvEraYearMonth(Trim(f[34]));
    c[16] = QStringLiteral("仲介");
    const double fee = Number(f[41]);
    // A fee of zero leaves the cell empty, unlike the lump sums below, which show 0.
    if (fee != 0)
        c[17] = NumberText(fee);
    c[18] = f[43];
    c[19] = f[44];
    c[20] = CutQuote(f[45]);
    c[21] = ConvPresentState(f[48]);
    c[22] = ConvMoveIn(f[49]);
    // 0000 is treated as no entry.
    if (f[50] != u"0000")
        c[23] = f[50];
    c[24] = ConvTenDays(f[51]);
    c[25] = ConvParking(f[56]);
    c[26] = f[57];
    c[27] = f[59];
    c[39] = NumberText(Number(f[60]));
    c[28] = ConvDirection(f[61]);

    // Lump sums: the month cells and the 万円 cells start at 0; entry 2 after entry 1.
    for (int cell = 29; cell <= 34; ++cell)
        c[cell] = QStringLiteral("0");
    // Each entry is a kind followed by its amount, at 62 and 63, then 64 and 65. Kind 7 with 10
    // puts 10 in cell 34. If both entries have the same kind, the second replaces the first.
    for (int pos : {62, 64}) {
        const int kind = WholeNumber(f[pos]);
        const double amount = Number(f[pos + 1]);
        const int cell = lumpSumCell(kind);
        if (cell >= 0)
            c[cell] = NumberText(amount);
    }

    // Room groups at 67, 71, 75, 79: code, size, count.
    QString detail;
    // The groups start four fields apart, but only the first three fields of each are used.
    // AddRoomDetail builds up the one text across the four calls, so their order is the order
    // shown.
    for (int pos : {67, 71, 75, 79}) {
        const QString size = NumberText(Number(f[pos + 1]));
        const QString count = QString::number(WholeNumber(f[pos + 2]));
        AddRoomDetail(detail, f[pos], size, count);
    }
    c[35] = detail;
    c[38] = ConvStructure(f[82]);
    c[36] = f[92];
    c[37] = QString::number(LongWholeNumber(f[97]));

    // Rent per tsubo over the one exact factor, shown in single precision.
    if (rent == 0 || area == 0) {
        c[42] = QStringLiteral("0");
    } else {
        // The area in tsubo is a single: an area past its range is the file's overflow.
        [[maybe_unused]] const float tsubo = VbConvert::CSng(SysLib::SquareMetersToTsubo(area));
        // The yen rent is narrowed to single before the division as well as after it, which can
        // affect the last digits shown.
        const float perTsubo = VbConvert::CSng(SysLib::PricePerTsubo(VbConvert::CSng(rentYen), area));
        if (!std::isfinite(perTsubo))
            throw VbError(6, VbError::describe(6));
        c[42] = VbFormat::StrSingle(perTsubo);
    }
    // This comes after the state was set from field 3, so Ctrl overrides it.
    if (options.CtrlHeld)
        c[43].clear();
    return c;
}

} // namespace

void appendRow(ReinsReadResult& result, QStringList row, const ReinsReadOptions& options) {
    // The limit is tested before anything changes: row 100000 is accepted, and the next one throws
    // with the result untouched.
    if (result.count >= kMaxRows)
        throw VbError(30006, QStringLiteral("これ以上物件を表示できません。"));
    result.rows.push_back(std::move(row));
    ++result.count;
    // With a sink, rows holds only what has not been handed over while count keeps the total.
    // After 600 rows the sink has had two blocks of 256, rows holds 88 and count is 600.
    if (options.rowSink && result.rows.size() >= kRowBlock) {
        options.rowSink(result.rows);
        result.rows.clear();
    }
}

ReinsReadError errorFor(int number, int reinsArea) {
    ReinsReadError e;
    e.number = number;
    // Only 53 and 30006 have a text of their own; every other number is reported as a damaged file
    // and told apart by the number alone.
    if (number == 53)
        e.message = QStringLiteral("指定したファイルが見つかりません。");
    else if (number == 30006)
        e.message = QStringLiteral("これ以上物件を表示できません。");
    else
        e.message = QStringLiteral("ファイルが異常です。");
    e.title = (reinsArea == 3 || reinsArea == 4) ? QStringLiteral("ふれんず取込") : QStringLiteral("レインズ取込");
    return e;
}

ReinsReadResult ReadEastFile(QIODevice& file, const ReinsReadOptions& options) {
    constexpr qsizetype kFields = 101; // positions 0 to 100
    ReinsReadResult result;
    try {
        ReinsRecordReader reader(file);
        QStringList fields;
        bool lastShort = false;
        // The needed width lets the reader join lines when a quoted field contains a line break
        // and the record is still short of 101 fields.
        while (reader.next(fields, kFields)) {
            // Overwritten for each record, so after the loop it speaks of the last one only. An
            // empty line does not count as short.
            lastShort = fields.size() < kFields && !(fields.size() == 1 && fields[0].isEmpty());
            if (fields.size() < kFields)
                continue;
            QStringList row = eastRow(fields, result.count + 1, options);
            appendRow(result, std::move(row), options);
        }
        // A short last line without its line break is a property the file lost at its
        // end (a cut copy): it is counted as unreadable, short complete lines are not.
        if (lastShort && !reader.endsWithLineBreak())
            ++result.unreadable;
    } catch (const VbError& e) {
        result.error = errorFor(e.number(), options.reinsArea);
    }
    return result;
}

ReinsReadResult read(QIODevice& file, const ReinsReadOptions& options) {
    // Any area below 0 is read as the east layout too.
    if (options.reinsArea <= 1)
        return ReadEastFile(file, options);
    if (options.reinsArea == ReinsConvert::Kinki)
        return ReadKinkiFile(file, options);
    if (options.reinsArea == ReinsConvert::Friends || options.reinsArea == ReinsConvert::West)
        return ReadFriendsFile(file, options);
    if (options.reinsArea == ReinsConvert::NewReins)
        return ReadNewReinsFile(file, options);
    // An unknown area gives no rows and no error, so the caller sees the same result as for an
    // empty file.
    return {};
}

ReinsReadResult read(QByteArrayView bytes, const ReinsReadOptions& options) {
    // The bytes are wrapped, not copied. They need to stay valid only during this call, because
    // the buffer is read to its end or to an error before it returns.
    QByteArray raw = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&raw);
    buffer.open(QIODevice::ReadOnly);
    return read(buffer, options);
}

ReinsReadResult readFile(const QString& path, const ReinsReadOptions& options) {
    QFile file(AppEnv::nativePath(path));
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        ReinsReadResult result;
        // Existence is asked again after the failure to tell a missing file, 53, from one that is
        // there but cannot be opened, whose number comes from the file's own error.
        const int number = file.exists() ? VbError::fromFile(file).number() : 53;
        // This gives the same pair of results as a failed read in ReadNewReinsFile, so the window
        // handles both alike.
        if (options.reinsArea == ReinsConvert::NewReins) {
            result.error = newReinsReadError(number);
            result.notNewReins = true;
        } else {
            result.error = errorFor(number, options.reinsArea);
        }
        return result;
    }
    return read(file, options);
}

} // namespace ReinsReader
