/*
 * Opens a database on demand and turns a record source into a dynaset, either by the usual open or
 * from keys fetched beforehand. refresh() drives it: database() supplies an open handle, the new
 * recordset replaces the old one, then refreshed() is emitted. A changed path or close() drops
 * both handles.
 */
#include "platform/db/DataSource.h"

#include "platform/db/Engine.h"
#include "platform/db/KeysReadAhead.h"
#include "platform/db/RecordsetImpl.h"
#include "platform/db/Workspace.h"

namespace ldb {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource() = default;

void DataSource::setReadAhead(std::unique_ptr<KeysReadAhead> ahead) {
    m_readAhead = std::move(ahead);
    m_readAheadUsed = false;
}

void DataSource::setDatabaseName(const QString& path) {
    if (path != m_path)
        close();
    m_path = path;
}

Database DataSource::database() {
    if (!m_db.isOpen())
        m_db = Engine::instance().defaultWorkspace().openDatabase(m_path, false, false, m_connect);
    return m_db;
}

void DataSource::refresh() {
    Database db = database();
    Recordset rs;
    std::optional<std::vector<qint64>> keys;
    if (m_readAhead && !m_readAheadUsed) {
        // The read-ahead (its worker ends by itself) stays until the next one or the end.
        m_readAheadUsed = true;
        keys = m_readAhead->take(db, m_recordSource);
    }
    if (keys) {
        // The keys must be in place before open(), so the RecordsetImpl is built by hand here.
        auto r = std::make_shared<RecordsetImpl>(db.connection(), m_recordSource, RecordsetKind::Dynaset, 0, QVariantList{});
        r->givenKeys = std::move(keys);
        r->open();
        rs = Recordset(std::move(r));
    } else {
        rs = db.openRecordset(m_recordSource, RecordsetKind::Dynaset);
    }
    // Closed only once the new one is open, so a throw above leaves the current recordset usable.
    m_recordset.close();
    m_recordset = rs;
    emit refreshed();
}

void DataSource::close() {
    m_recordset.close();
    m_recordset = {};
    m_db.close();
    m_db = {};
}

} // namespace ldb
