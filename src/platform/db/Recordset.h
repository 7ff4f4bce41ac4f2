#pragma once
// A recordset (the system's Recordset object). Copies refer to the same recordset;
// close() closes it for every copy; a default-constructed handle is unset.
//
// Kinds: ForwardOnly streams rows (read-only, MoveNext only); Snapshot holds the
// values taken at open (read-only); Dynaset (and Table) holds the keys taken at
// open and reads each row when it is visited, so it sees other users' changes and
// a row deleted meanwhile raises 3167; a dynaset over a single table is updatable,
// anything else raises 3027 on edit/addNew. AppendOnly loads no rows.

#include <QString>
#include <QStringView>
#include <QVariantList>
#include <memory>
#include <span>

#include "platform/db/Field.h"

namespace ldb {

enum class RecordsetKind { Table = 1, Dynaset = 2, Snapshot = 4, ForwardOnly = 8 };
enum RecordsetOption { ReadOnly = 4, AppendOnly = 8 };
enum EditMode { EditNone = 0, EditInProgress = 1, EditAdd = 2 };

class Recordset {
public:
    Recordset() = default;
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl) : d(std::move(impl)) {}
    bool isSet() const { return d != nullptr; }
    explicit operator bool() const { return isSet(); }

    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();      // at EOF: 3021
    void movePrevious();  // at BOF: 3021
    void move(long rows);

    // Rows known; exact for every kind but ForwardOnly (rows read so far).
    long recordCount() const;
    // 0-based position of the current row (-1 before the first); setPosition moves there.
    long position() const;
    void setPosition(long row);

    int fieldCount() const;
    Field field(int index) const;
    Field field(QStringView name) const;   // unknown name: 3265
    Field operator[](QStringView name) const { return field(name); }
    Field operator[](int index) const { return field(index); }
    int fieldIndex(QStringView name) const;  // -1 when none
    // Field::toDouble(nullAs) of each of the fields into out (one value per field), in one
    // call: a streaming row's numbers are read without a field handle each.
    void readNumbers(std::span<const int> fields, std::span<double> out, double nullAs) const;

    void addNew();       // the AutoNumber is assigned at once
    void edit();
    void update();       // after update the current row stays where it was
    void cancelUpdate();
    int editMode() const;
    void deleteCurrent();
    void requery();
    void close();
    bool isOpen() const;
    bool updatable() const;
    QString source() const;

    RecordsetImpl* impl() const { return d.get(); }

    // ---- a row found by a whole-number field
    // position: the 0-based position of the first row whose field (Byte, Integer or Long)
    // holds number, -1 when none; the current row does not move. False when this
    // recordset cannot look up that way (the caller reads row by row then): a keyset
    // over one table asks the table once instead of reading every row.
    bool findInteger(int field, qint64 number, long& position) const;

private:
    RecordsetImpl& checked() const;
    std::shared_ptr<RecordsetImpl> d;
};

} // namespace ldb
