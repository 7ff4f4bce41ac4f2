#pragma once
// The report window's inputs and its least form: a preview that shows what it was
// handed (report type, header, columns and the records that pass the key table). The
// full page layouts of the report types come with the report rendering.
//
// A key table (TableName) holds 物件ID, 顧客ID, 業者ID; for the property reports and the
// guide sheet (types 0 to 2 and 5) a record prints only when its 物件番号 is an 物件ID
// of the table; an empty name prints every record. RecordCnt bounds the body.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/report/ReportSettings.h"

// One rendering as the report window received it (tests read it through setOpenHook).
struct ReportCall {
    QString TableName;
    qint64 RecordCnt = 0;
    qint64 CustNo = 0;
    QString GuideDate, GuideTime;
    bool Preview = false;
    int ListIndex = 0;
    int ReportType = 0;
    QString Mode, Title;
    bool AllClasses = false;
    ReportHeaderType Header;
    QList<ReportColumn> Columns;
    // 物件番号 of the records printed, in recordset order.
    QList<qint64> Numbers;
    // Their cells per column of Columns, as texts.
    QList<QStringList> Rows;
};

class fEstRept : public QDialog {
    Q_OBJECT
public:
    explicit fEstRept(QWidget* parent = nullptr);

    QString TableName;
    qint64 RecordCnt = 0;
    qint64 CustNo = 0;
    QString GuideDate;
    QString GuideTime;

    // Renders the recordset with ReportColumns and ReportHeader in a modal window (this
    // least form shows it whether or not a preview was asked for). Types: 0 to 2
    // property lists, 3 customers, 4 sent list, 5 guide sheet, 6 and 7 agents.
    // The recordset's database must hold TableName. Errors show "ドキュメントの印刷に
    // 失敗しました。" (title "印刷エラー").
    void DataReport_Open(ldb::Database& db, ldb::Recordset& rs, bool preview, int listIndex, int reportType,
                         const QString& mode, const QString& title, bool allClasses);

    // The caption of a report type's preview.
    static QString Caption(int reportType);

    // Tests: receives each rendering instead of the preview and the printer.
    static void setOpenHook(std::function<void(const ReportCall&)> hook);

private:
    ReportCall collect(ldb::Database& db, ldb::Recordset& rs) const;
    void showPreview(const ReportCall& call);
};
