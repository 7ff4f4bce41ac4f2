#pragma once
// One record line of the list CSV: each column's value by the rule its name chooses
// (marker words, the V8 forms, the hand-off forms of the partners, image paths), each
// value in double quotes. After a value of the general rule the line built so far is
// cleaned by the list kind: customers lose their line breaks, property lists get
// |CRLF| |CR| |LF|, the sent and agent lists keep them.
//
// A line is made as CP932 bytes: a general value goes from the row's stored UTF-8
// straight into CP932, and the cleaning works on those bytes (CR, LF, space and the
// double quote are never the second byte of a CP932 pair).

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/db/FieldBytes.h"

namespace ldb { class Recordset; }

namespace ListCsv {

struct LineOptions {
    int kind = 0;            // list kind 0..8 (0, 1, 2, 5, 8 properties)
    bool orvot = false;      // the Orvot hand-off
    bool sprout = false;     // the Sprout hand-off
    int v8 = 0;              // 1: the V8 forms
    bool partnerFormat = false;
    // The all-class writer: the bus and walk columns and 物件名 go by the general rule.
    bool allClasses = false;
};

// What a line needs from outside the record.
struct LineLookups {
    // The image path of a column "原紙", "図面", "間取n(パス)", "写真n(パス)" (number, class, order).
    std::function<QString(const QString& column, qint64 number, qint64 cls, int order)> imageByItem;
    // The name of a contracted property still in T_取扱物件 (customers whose join found none).
    std::function<QString(qint64 number)> contractedName;
    // Sprout: the hand-off image file, a feature flag, a map position.
    std::function<QString(const QString& column, const ldb::Recordset& record)> partnerImage;
    std::function<int(const QString& feature, const QString& code, int kind)> featureFlag;
    std::function<QString(const QString& column, qint64 number)> latLng;
};

bool isPropertyKind(int kind);

// The column names resolved once against the fields of a recordset (each column's rule,
// and the field of a column of the general rule), for the lines of many records.
class LinePlan {
public:
    LinePlan(const QStringList& names, const ldb::Recordset& record, const LineOptions& options);
    // The CP932 line of the current record of that recordset (quoted, comma-separated, no
    // line end) into out, which is emptied first (its room is kept from line to line).
    void line(const ldb::Recordset& record, const LineLookups& lookups, QByteArray& out) const;
    // Whether the lines need nothing but the record (no look-up of images, names or the
    // partners' values), so that they may be made away from the window's thread.
    bool needsOnlyTheRecord() const;

private:
    struct Column {
        QString name;
        int rule = 0;       // its named rule; 0 the general rule
        int field = -1;     // the field of the same name; -1 none
        // A named rule that writes a fixed text and one field's text unchanged: that
        // field (-1 none) and the fixed text in CP932. With plainOnly only a text without
        // line breaks and without spaces at either end goes this way.
        int textField = -1;
        bool plainOnly = false;
        QByteArray prefix;
    };
    std::vector<Column> m_columns;
    LineOptions m_options;
    mutable ldb::RowUtf8 m_row;
};

// The lines of a recordset's records made on a few worker threads, each from a handle of
// its own on the rows (ldb::rowReader), in pieces of consecutive records handed out
// in record order: the bytes are those of making the lines one by one. Only for a plan
// whose lines need nothing but the record and a recordset read whole.
class LineRun {
public:
    struct Piece {
        QByteArray lines;            // each line followed by CR LF
        int count = 0;               // the lines
        int records = 0;             // the records gone through, written or not
        std::exception_ptr error;    // what the record after these lines raised, if any
    };
    // take tells on a worker whether the record of that handle is written (it may throw,
    // as a line may; it reads only the handle and data nobody changes meanwhile). The
    // workers start at once.
    LineRun(const LinePlan& plan, const ldb::Recordset& records, std::function<bool(const ldb::Recordset&)> take,
            int threads, int recordsPerPiece);
    // Stops the workers (pieces not begun are left) and waits for them.
    ~LineRun();
    LineRun(const LineRun&) = delete;
    LineRun& operator=(const LineRun&) = delete;
    // The next piece in record order, once it is made; nullptr after the last piece or
    // after one with an error. Valid until the next call.
    const Piece* next();
    // The worker threads an export uses on this machine.
    static int threadsToUse();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The CP932 line of the record for the column names (quoted, comma-separated, no line end).
QByteArray RecordLine(const QStringList& names, const ldb::Recordset& record, const LineOptions& options,
                   const LineLookups& lookups);

} // namespace ListCsv
