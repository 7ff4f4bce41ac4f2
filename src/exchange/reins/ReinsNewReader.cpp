// The reader of the new REINS (IP型) files: the whole file is read into cNewReins's row
// table first, then each stored line becomes one row of the 51 cells of source kind 5.

#include "exchange/reins/ReinsReader.h"

#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/cNewReins.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

#include <QVariant>

using namespace ReinsConvert;

namespace ReinsReader {

namespace {

constexpr int kCells = 51;

// Positions of the fields that a contract file holds four places earlier.
struct Positions {
    int prefecture, address2, address3, address4, name, room, line, station, walk, bus;
    int state, handover, handoverMonth, handoverPart, trade, rent, rentPerTsubo;
};
// Both lists are filled in member order, so a member added or moved must change both. Each
// contract position is the normal one less 4, for example the rent at 48 and 44.
constexpr Positions kNormal{14, 15, 16, 17, 18, 19, 22, 23, 24, 26, 35, 37, 38, 39, 40, 48, 50};
constexpr Positions kContract{10, 11, 12, 13, 14, 15, 18, 19, 20, 22, 31, 33, 34, 35, 36, 44, 46};

// "YYYYMM" as "YYYY/MM"; any other length gives "".
QString yearMonth(const QString& text) {
    // 202304 becomes 2023/04; only the length is tested, not the digits.
    if (text.size() != 6)
        return {};
    return text.left(4) + u'/' + text.right(2);
}

// A number written back, or "" for an empty field.
QString numberOrEmpty(const QString& text) {
    // The empty test keeps a field without an entry apart from one that says 0.
    return text.isEmpty() ? QString() : NumberText(Number(text));
}

// 事業用 wordings of the rental kind texts.
QString businessType(const QString& type) {
    // newReinsRow asks for these only when the kind came out as 事業用. The whole text must match:
    // 店舗事務所 becomes 店・事, while any other wording passes through unchanged.
    static const std::pair<const char16_t*, const char16_t*> t[] = {
        {u"店舗戸建", u"店舗(戸建)"},         {u"住宅付店舗戸建", u"住付店舗(戸建)"},
        {u"店舗事務所", u"店・事"},           {u"店舗一部", u"店舗(一部)"},
        {u"住宅付店舗一部", u"住付店舗(一部)"},
    };
    for (const auto& [from, to] : t)
        if (type == QStringView(from))
            return QString::fromUtf16(to);
    return type;
}

QStringList newReinsRow(const cNewReins& file, int r, int rowNumber, const ReinsReadOptions& options) {
    const auto f = [&](int pos) { return file.GetSplitData(r, pos); };
    // This is a property of the file, not of the line, so all rows of one read use the same
    // positions.
    const bool contract = file.SaledData();
    const Positions& p = contract ? kContract : kNormal;
    QStringList c;
    c.resize(kCells);
    c[0] = QString::number(rowNumber);
    c[1] = f(0);
    c[2] = QStringLiteral("  □");

    // The type has to be known before the kind, because case 1 below decides by its text.
    QString type = cNewReins::FunBukkenType(WholeNumber(f(2)), WholeNumber(f(3)), cNewReins::Rental);
    QString kind;
    // An empty class is settled here, so CInt is never given an empty text.
    if (f(2).isEmpty()) {
        kind = QStringLiteral("不明");
    } else {
        switch (VbConvert::CInt(QVariant(f(2)))) {
        case 1:
            // Class 1 says only land, and the type text must tell the use; any other text leaves
            // kind empty for the check after the switch. So 1 with 事業用地 gives 事業用, 3 gives 居住用 and
            // 9 gives 不明.
            kind = type == u"居住用地" ? QStringLiteral("居住用") : type == u"事業用地" ? QStringLiteral("事業用") : QString();
            break;
        case 2:
        case 3: kind = QStringLiteral("居住用"); break;
        case 4:
        case 5: kind = QStringLiteral("事業用"); break;
        default: kind = QStringLiteral("不明"); break;
        }
        // Land of another use would pass the unknown-kind marking as residential.
        if (kind.isEmpty())
            kind = QStringLiteral("不明");
    }
    if (kind == u"事業用")
        type = businessType(type);
    c[3] = type;
    c[4] = f(p.rent);
    // This compares text, not numbers. An empty field 73 sorts before 0, so field 74 is taken;
    // 45.2 sorts after it and is kept.
    c[5] = f(73) >= QStringLiteral("0") ? f(73) : f(74);
    c[6] = f(p.line);
    c[7] = f(p.station);
    // The prefecture leads the address only under option 1; otherwise the cell starts with
    // address2.
    c[8] = (options.opAddress == 1 ? f(p.prefecture) : QString()) + f(p.address2) + f(p.address3);
    c[9] = f(p.address4);
    c[10] = NumberText(Number(f(p.bus)));
    c[11] = NumberText(Number(f(p.walk)));
    c[12] = f(131) + cNewReins::FunRoomType(WholeNumber(f(130)));
    c[13] = file.FunRoomDetailsEx(r, 134);
    c[14] = yearMonth(f(176));
    c[15] = cNewReins::FunBuildStructure(WholeNumber(f(170)));
    c[16] = f(192);
    c[17] = cNewReins::FunTradeState(WholeNumber(f(p.trade)), false);
    c[18] = f(p.name);
    // A contract file leaves cells 19 to 22 empty. The later fields read by plain number below are
    // taken from the same place in both kinds of file.
    if (!contract) {
        c[19] = f(4);
        c[20] = f(5);
        c[21] = f(8);
        QString memo;
        // Each label appears only with its value: X in field 6 and Y in field 7 give 担当者：X 電話番号：Y,
        // and either one alone gives just its own part.
        if (!f(6).isEmpty())
            memo = QStringLiteral("担当者：") + f(6) + u' ';
        if (!f(7).isEmpty())
            memo += QStringLiteral("電話番号：");
        c[22] = memo + f(7);
    }
    c[23] = Number(f(92)) != 0 ? f(92) : f(95);
    // Field 95 stands in when field 92 amounts to zero.
    c[24] = numberOrEmpty(f(59));
    c[25] = f(57);
    c[26] = numberOrEmpty(f(61));
    c[27] = f(60);
    c[28] = numberOrEmpty(f(64));
    c[29] = f(63);
    c[30] = numberOrEmpty(f(53));
    c[31] = f(52);
    c[32] = cNewReins::FunNowCondition(QString::number(WholeNumber(f(2))), WholeNumber(f(p.state)));
    c[33] = cNewReins::FunIntoSeason(WholeNumber(f(p.handover)), cNewReins::Rental);
    c[34] = yearMonth(f(p.handoverMonth));
    c[35] = cNewReins::FunInSyun(WholeNumber(f(p.handoverPart)));
    c[36] = cNewReins::FunParkingState(WholeNumber(f(163)));
    c[37] = f(164);
    c[38] = f(173);
    c[39] = f(175);
    c[40] = f(p.room);
    c[41] = cNewReins::FunDirection(WholeNumber(f(178)));
    c[42] = cNewReins::FunRoadPosition(WholeNumber(f(104)));
    c[43] = f(106);
    c[44] = cNewReins::FunUpdateType(WholeNumber(f(101)));
    // An amount in yen wins over a number of months; with neither, the cell stays empty.
    if (!f(102).isEmpty())
        c[45] = f(102) + QStringLiteral("円");
    else if (!f(103).isEmpty())
        c[45] = f(103) + QStringLiteral("ヶ月");
    c[46] = f(189) + f(190);
    c[47] = f(p.rentPerTsubo);
    c[48] = kind;
    c[50] = f(65);
    // Only a contract file marks its rows, and it marks all of them; Ctrl suppresses the mark.
    if (contract && !options.CtrlHeld)
        c[49] = options.RoomStopAsSold ? QStringLiteral("成約済") : QStringLiteral("部屋止");
    return c;
}

} // namespace

// Number 0 makes boxText show the message without an ErrorNo. line.
ReinsReadError notNewReinsBox() {
    return {0, QStringLiteral("新レインズのデータではありません。"), QStringLiteral("読み込みファイル")};
}

ReinsReadError newReinsReadError(int number) {
    ReinsReadError e = errorFor(number, ReinsConvert::NewReins);
    // The number and title from errorFor are kept; only the text is replaced, except for a file
    // that was not found.
    if (number != 53)
        e.message = QStringLiteral("レインズファイル読み込み中にエラーが発生しました。");
    return e;
}

ReinsReadResult ReadNewReinsFile(QIODevice& device, const ReinsReadOptions& options) {
    ReinsReadResult result;
    cNewReins file;
    if (!file.ReinsDataRead(device)) {
        // A failure without a number means no error box: the result then carries only notNewReins.
        if (file.ReadError() != 0)
            result.error = newReinsReadError(file.ReadError());
        result.notNewReins = true;
        return result;
    }
    try {
        // SplitCount is used as the last index, not as a number of lines, hence the <=.
        for (int r = 0; r <= file.SplitCount(); ++r) {
            // The row must be complete before line r is released, since its cells are read out of
            // the stored table.
            QStringList row = newReinsRow(file, r, result.count + 1, options);
            // A large file's lines are given back as their grid rows are made.
            file.ReleaseRow(r);
            appendRow(result, std::move(row), options);
        }
    } catch (const VbError& e) {
        // Rows appended before the error remain in the result or have already gone to the sink.
        result.error = errorFor(e.number(), options.reinsArea);
    }
    return result;
}

} // namespace ReinsReader
