#pragma once
// The property-information comment texts of automatic and band sending: 雛形説明マスタ<n>
// (sendMode 0, the automatic band sending on a property change) and
// 帯送信用雛型説明マスタ<n> (any other sendMode, band sending and resending) of the
// selected data set, one row per kind (情報) and device (携帯フラグ 1 PC, 2 mobile), in
// 表示順 order; 表示 says whether a row goes into mails. Rows are edited, never added or
// removed (a new data set gets its rows from the schema). Database failures are raised
// (AppError).

#include <QList>
#include <functional>
#include <QString>
#include <optional>

namespace CommentTexts {

struct Row {
    qint32 id = 0;
    qint16 kind = 0;    // 情報
    qint16 mobile = 1;  // 携帯フラグ
    QString text;       // 説明 ("" for Null)
    qint32 order = 0;   // 表示順
    bool shown = true;  // 表示
};

// The table of the send mode in the selected data set.
QString Table(int sendMode);
// The kind names of 雛形説明マスタ and of 帯送信用雛型説明マスタ (codes 1 and 2 stand
// for opposite kinds in the two); "" for a code outside a table's list.
QString ChangeInfoName(int kind);
QString BandInfoName(int kind);
QString KindName(int sendMode, int kind);

QList<Row> List(int sendMode, int mobile);
// The rows of List one at a time, in the same order: an error stops the read after the
// rows already handed over.
void ForEach(int sendMode, int mobile, const std::function<void(const Row&)>& take);
// 説明 of the row; false when the row is gone.
bool SaveText(int sendMode, qint32 id, const QString& text);

// Moving a row gives each of the two rows its new 表示順 in one transaction. A row that
// is gone is named in the result and the other is still written.
struct OrderWrite {
    qint32 id = 0;
    qint32 order = 0;
};
struct MoveResult {
    bool firstFound = true;
    bool secondFound = true;
};
MoveResult WriteOrders(int sendMode, const OrderWrite& first, const OrderWrite& second);

// 表示 becomes the opposite of shownNow; the value read back, nothing when the row is gone.
std::optional<bool> ToggleShown(int sendMode, qint32 id, bool shownNow);

// The comment sample a template of the action kind shows after its body: for each shown
// text of the device in order, CR LF, the text, CR LF, 40 "*", CR LF, CR LF, the
// placeholder line, CR LF, CR LF, 40 "*", CR LF. Action kind 11 reads 雛形説明マスタ,
// every other 帯送信用雛型説明マスタ.
QString Sample(int actionKind, int mobile);

} // namespace CommentTexts
