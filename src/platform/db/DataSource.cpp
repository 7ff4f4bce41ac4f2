#include "platform/db/DataSource.h"

#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"

namespace ldb {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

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
    Recordset rs = db.openRecordset(m_recordSource, RecordsetKind::Dynaset);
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
