#pragma once
// The data-source control: a database, a record source in the system's SQL text and
// the dynaset opened from them, for grids bound to it. recordSource() gives back the
// text exactly as it was set.

#include <QObject>
#include <QString>
#include <memory>

#include "platform/db/Database.h"

namespace ldb {

class KeysReadAhead;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    // The file and the connect text (";pwd=..." / "Access 2000;pwd=...").
    void setDatabaseName(const QString& path);
    QString databaseName() const { return m_path; }
    void setConnect(const QString& connect) { m_connect = connect; }
    QString connect() const { return m_connect; }
    // The option the connectors set (kept; no effect on this layer).
    void setOptions(int options) { m_options = options; }
    int options() const { return m_options; }

    void setRecordSource(const QString& source) { m_recordSource = source; }
    QString recordSource() const { return m_recordSource; }

    // Opens (again) the database when needed and the record source as a dynaset.
    void refresh();
    // Keys read ahead for the next refresh(): it takes them when its record source is
    // the text read and KeysReadAhead allows it, else reads as always; either way the
    // read-ahead serves that one refresh only.
    void setReadAhead(std::unique_ptr<KeysReadAhead> ahead);
    // The read-ahead while its refresh is still to come; nullptr otherwise.
    KeysReadAhead* readAhead() const { return m_readAheadUsed ? nullptr : m_readAhead.get(); }
    Recordset recordset() const { return m_recordset; }
    Database database();
    // Closes the recordset and the database (DataReconnect: refresh() opens them again).
    void close();

signals:
    void refreshed();

private:
    QString m_path, m_connect, m_recordSource;
    int m_options = 0;
    Database m_db;
    Recordset m_recordset;
    std::unique_ptr<KeysReadAhead> m_readAhead;
    bool m_readAheadUsed = false;
};

} // namespace ldb
