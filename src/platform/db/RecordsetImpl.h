#pragma once
// The state behind a Recordset handle. Internal to the database layer.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/RowStore.h"

namespace ldb {

class RecordsetImpl {
public:
    RecordsetImpl(std::shared_ptr<Connection> c, QString source, RecordsetKind kind, int options, QVariantList params);
    void open();

    struct Col {
        QString name;
        FieldType type = FieldType::Text;
        int size = 0;
        QString table, origin;   // origin table and column when known
        int baseIndex = -1;      // column of the updatable table
        bool typeKnown = false;
    };
    enum class Mode { Stream, Keyset, Materialised, Append };

    // reading
    bool hasCurrent() const;
    void requireCurrent();           // 3021 / 3167
    QVariant value(int i);
    QString text(int i, const QString& nullAs);
    // text(i, {}) as UTF-8 where the stored row holds it so; false otherwise.
    bool textUtf8(int i, QByteArray& scratch, QByteArrayView& out);
    bool isNull(int i);
    // A number read straight from a streaming row; false when the slow path must be taken.
    bool readNumber(int i, double& d, qint64& n, bool& isInt);
    int indexOf(QStringView name) const;
    long count() const;

    // moving
    void moveTo(long p);
    void moveNext();
    void movePrevious();

    // writing
    void requireUpdatable() const;
    void addNew();
    void edit();
    void setValue(int i, const QVariant& v);
    void update();
    void cancelUpdate();
    void deleteCurrent();
    void close();
    void checkOpen() const;

    std::shared_ptr<Connection> conn;
    QString source;
    RecordsetKind kind;
    int options;
    QVariantList params;
    QString jetSql, sql;
    std::vector<Col> cols;
    std::vector<int> nameSlots;  // open addressing over cols (index + 1; 0 = empty)
    QString describedKey;        // what the connection remembers the description under
    Mode mode = Mode::Materialised;
    std::shared_ptr<const TableMeta> base;
    bool canUpdate = false;
    bool closed = false;

    long pos = -1;
    bool bofFlag = true, eofFlag = true;
    bool currentDeleted = false;

    Stmt stream;                // ForwardOnly
    long streamCount = 0;

    std::vector<qint64> keys;   // Keyset
    std::optional<std::vector<qint64>> givenKeys;  // read ahead for open() (KeysReadAhead)
    // The keys are read by a statement that selects the key alone where the text selects
    // "*" from its one table (the sort then carries no other column); the same keys in the
    // same order. Set by the read-ahead, which keeps only the keys.
    bool keysAlone = false;
    bool keysReadAlone = false;  // whether open() read them so
    Stmt fetch;
    QString fetchSql;
    qint64 loadedKey = 0;
    bool loaded = false, loadedOk = false;
    std::vector<QVariant> row;

    RowStore cells;               // Materialised
    long rows = 0;

    int editMode = EditNone;
    std::vector<QVariant> buf;   // stored forms
    std::vector<char> dirty;
    std::vector<QVariant> original;  // the edited row as read at Edit (3197 when it changed since)
    qint64 reservedId = 0;
    bool hasReservedId = false;
    Stmt insertStmt;             // the last INSERT, reused while the same fields are set
    std::vector<char> insertDirty;
    std::vector<int> insertBound;
    bool insertAuto = false;

private:
    void describe(sqlite3_stmt* s, int first);
    void buildNameIndex();
    void loadRow();
    void bindParams(sqlite3_stmt* s);
    qint64 reserveAutoNumber();
    qint64 reserveAutoNumberInFile();
    void resetPosition(long n);
    void requireUnchangedSinceEdit();
};

// What describing a result gives, shared by the recordsets opened on the same text.
struct DescribedColumns {
    std::vector<RecordsetImpl::Col> cols;
    std::vector<int> nameSlots;
    QString fetchSql;  // an updatable result's: its row read again by key
};


} // namespace ldb
