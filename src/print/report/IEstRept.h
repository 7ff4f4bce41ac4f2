#pragma once
// The report window (fEstRept) as the windows of other folders print with it: the same
// inputs, the window made over the parent by DataReport_Open.

#include <QString>

class QWidget;
namespace ldb {
class Database;
class Recordset;
} // namespace ldb

class IEstRept {
public:
    explicit IEstRept(QWidget* parent = nullptr) : m_parent(parent) {}

    QString TableName;
    qint64 RecordCnt = 0;
    qint64 CustNo = 0;
    QString GuideDate;
    QString GuideTime;

    // fEstRept::DataReport_Open with these inputs.
    void DataReport_Open(ldb::Database& db, ldb::Recordset& rs, bool preview, int listIndex, int reportType,
                         const QString& mode, const QString& title, bool allClasses);

private:
    QWidget* m_parent;
};
