#pragma once
// The placement exchange file (placement.mtk) as the placement import reads it, without
// window or database: CP932 text (an undecodable byte becomes U+FFFD), a line ending at
// CR LF or a lone CR, fields split by cCSVL. The first line is the header; it must hold
// "会社名", "物件番号", "Tel", "Fax" and "Email" as written (else the file is refused and
// nothing is read). Every further line with as many fields as the header is one row;
// an empty line is passed over, a line of another field count too, but its line number
// (the header is line 1) is noted for the window's report; each value is converted as the grid shows
// it (convertValue), and the row notes its office texts and its origin number.
//
// Reading stops at the first error with the rows read so far and the message the
// window shows: after ReinsReader::kMaxRows rows (error 30006), or at a 物件番号 whose
// value is no 32-bit whole number (error 6).

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "agent/cGetGyosya.h"

namespace PlacementFile {

struct Message {
    QString text;
    int icon = 0; // MsgBox icon flag
    bool operator==(const Message&) const = default;
};

struct Row {
    QStringList cells;         // one per header column, converted
    cGetGyosya::Office office; // 会社名, Tel, Fax, Email, URL as they stand
    qint32 originNo = 0;       // the whole number of 物件番号 (0 when the file has none)
};

struct Result {
    bool refused = false;
    QStringList headers;
    std::vector<Row> rows;
    std::optional<Message> message;
    std::vector<qsizetype> wrongFieldCountLines;  // line numbers, the header line 1
};

// The box texts of the reading errors (title "データ読み込み").
Message refusedMessage();
Message errorMessage(int number, const QString& description);
// The report of the lines left out for their field count (nothing when there are none):
// how many and their line numbers (the first 20, then how many more).
std::optional<Message> wrongFieldCountMessage(const std::vector<qsizetype>& lines);

Result read(QByteArrayView bytes);

// The grid value of a file value in the column of that header (compared in lower case):
// the marker words of レインズ番号, 住所2 and 西暦築年月 removed, 引渡年月 as
// "yyyy/MM/dd" (a text that is no date stays), and the codes of 物件分類, 種別, HP公開,
// 公開オプション and 広告可 as their names; everything else unchanged.
QString convertValue(const QString& header, const QString& value);

} // namespace PlacementFile
