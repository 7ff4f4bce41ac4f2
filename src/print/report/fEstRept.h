#pragma once
// The report window of list printing. It is handed a recordset and a report type,
// composes the whole document on its PageDocument (landscape A4 or B4 by ListPrintMode,
// the body, a date-and-time and page stamp on every page) and then shows it in a modal
// preview with the toolbar ssatb (ID_PRINT 印刷, ID_SAVE 保存 as PDF, ID_CLOSE 閉じる,
// the drop-down ID_FONT with the exclusive sizes ID_FONT1 大, ID_FONT2 中, ID_FONT3 小;
// ID_DISP stays hidden), or prints it at once without showing a window.
//
// Report types: 0 to 2 property lists, 3 customers, 4 sent list, 5 guide sheet, 6 and 7
// agents, 8 the extract list printed without the key table. A key table (TableName)
// holds 物件ID, 顧客ID, 業者ID; a record prints only when the table holds its key
// (IsKeyInWorkTable); an empty name prints every record.
//
// The chosen font size is kept in SysDat<n>.ini [EstPrintFontSize] ID. The placement
// comes from ReportWindowPlacement when the window is first used and goes back into it
// when the window closes. While a document is built the toolbar is disabled and the
// window cannot be closed; the first build shows the progress window, a rebuild from
// the font tools does not.
//
// Every report but the guide sheet is the table-format list (DrawTableReport): a page
// header (title, the extract list's company block, the caption row) and one table row
// per record, every cell from GetItemText. The guide sheet (report type 5) is the
// sheet format: a header block on every page and one framed block per property.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/print/PageDocument.h"
#include "print/report/ReportSettings.h"

class PrintPreview;

// GetItemText for a list's cell, or for the guide sheet (no serial counter and no
// renames: 通し番号 and 最終…送信 are columns of the record; 広告料 counts empty as 0;
// 共益費_管理費 is a strict number; フリーテキスト keeps its tags).
enum class ItemTextMode { List, Sheet };
class QAction;
class QToolBar;
class cSQLUtilities;

// One rendering as the report window received it (tests read it through setOpenHook).
struct ReportCall {
    QString TableName;
    std::int32_t RecordCnt = 0;
    qint64 CustNo = 0;
    QString GuideDate, GuideTime;
    bool Preview = false;
    int ListIndex = 0;
    int ReportType = 0;
    QString Mode, Title;
    bool AllClasses = false;
    QString ReportTitle;
    bool ListPrintMode = false;
    ReportCompanyType Company;
    QList<ListPrintItem> Items;
    // 物件番号 of the records printed, in recordset order.
    QList<qint64> Numbers;
    // Their cells per entry of Items, as texts.
    QList<QStringList> Rows;
};

class fEstRept : public QDialog {
    Q_OBJECT
public:
    explicit fEstRept(QWidget* parent = nullptr);
    ~fEstRept() override;

    // Set before DataReport_Open; kept until set again.
    QString TableName;
    std::int32_t RecordCnt = 0;
    qint64 CustNo = 0;
    QString GuideDate;   // "yyyy/M/d"
    QString GuideTime;   // "H:mm"

    // Builds the report of the recordset and shows it (preview True: returns when the
    // window has closed) or prints it through the print dialog without a window. The
    // recordset's database must hold TableName. Errors show "ドキュメントの印刷に失敗
    // しました。" (title "印刷エラー").
    void DataReport_Open(ldb::Database& db, ldb::Recordset& rs, bool preview, int listIndex, int reportType,
                         const QString& mode, const QString& title, bool allClasses);

    // The preview caption and the name part of the proposed PDF name of a report type.
    static QString Caption(int reportType);
    static QString PdfNamePart(int reportType);

    // Tests of the callers: receives each rendering instead of the window and printer.
    static void setOpenHook(std::function<void(const ReportCall&)> hook);

    // ---- what the report bodies share ----
    // Margins 12.5 / 5 / 7.5 / 7.5 mm (top, bottom, left, right), pen 20 twips solid,
    // table lines on every cell.
    void SetStandardMargins();
    // In a table just started: one row and a column per ListPrintItems entry 0 to
    // lastColumn, widths in millimetres (the last column fills 277 mm on A4, 345 mm on
    // B4), alignment by the entry's word; rows 6.5 mm high or following their texts.
    void SetTableColumns(int lastColumn, bool withRowHeight);
    // The double rules above and below a title box (twips).
    void DrawTitleLines(double left, double top, double right, double bottom);
    // "有" when the image-presence code marks the image of the item name.
    static QString ImageFlagIndex(const QString& itemName, const QString& code);
    // Whether the record the recordset stands on passes the key table for the report type.
    bool IsKeyInWorkTable(ldb::Database& db, ldb::Recordset& rs, int reportType);
    // With all classes: the listed property's row read again from the live properties,
    // else from the unwanted ones; unset (and logged for the caller) when it is in neither.
    static ldb::Recordset ReadListedAgain(ldb::Database& db, const QVariant& number, const QString& liveQuery,
                                          const QString& archivedQuery, const QString& caller);
    // "1,234,567円" in half-width digits; "-" for 0 or a non-number; "" for "" and -1.
    static QString FormatYen(const QString& amount);
    // The cell text of a print item for the record the recordset stands on (see
    // fEstRept_items.cpp). The serial counter is advanced by each 通し番号 cell of a
    // list. A column the record lacks, and a value a rule cannot convert, throw.
    static QString GetItemText(const QString& itemName, const ldb::Recordset& record, int reportType, int& serial,
                               ItemTextMode mode = ItemTextMode::List);
    // The font size of the address in the company block by its length: 9 pt up to 24
    // characters down to 4 pt from 43; longer than 98 characters it is broken after the 98th.
    static double CompanyAddressFontSize(const QString& address);
    static QString CompanyAddressText(const QString& address);
    // The font tool pressed (ID_FONT1 to 3) and the list's font size it gives (12, 9, 7).
    QString PressedFontTool() const;
    double HeadingFontSize() const;

    // ---- the guide sheet ----
    // The header block on the current page (title, boxes, appointment, customer table,
    // heading row); it leaves margins of 10 mm, no table lines and the heading size.
    void DrawGuideSheet(int lastColumn);
    // Lays out the table just started: the item row of a block (itemRow) or its memo table.
    void SetSheetTableLayout(int lastColumn, bool itemRow);
    // The guide memo of a property kind from SysInf.ini [EXTEND]; a kind outside 0 to 3
    // throws VbError 17.
    static QString GetGuideMemo(int kind);
    // "６月　１４日（火）　９時　０５分" from "2016/6/14" and "9:05"; the blank form when
    // either is empty; a date without two "/" or a time without ":" throws.
    static QString AppointmentText(const QString& guideDate, const QString& guideTime);

    PageDocument& document() { return m_doc; }
    PrintPreview* preview() const { return m_preview; }
    int reportType() const { return m_reportType; }
    bool allClasses() const { return m_allClasses; }
    cSQLUtilities& sqlUtilities();

    // Empty until the first document is complete, then "1".
    QString Tag;

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    ReportCall collect(ldb::Database& db, ldb::Recordset& rs);
    void RenderReport(int reportType);
    void SetupPage(bool portrait);
    void StampPages();
    void PrintReport();
    void SaveAsPdf();
    void CloseReport();
    void LoadFontSizeSetting();
    void SaveFontSizeSetting(const QString& toolId);
    void RestoreWindowPlacement();
    void StoreWindowPlacement();
    void toolClicked(const QString& toolId);
    void setBuildingState(bool on);
    // The table-format list and its page header; the least guide-sheet body.
    void DrawTableReport(int reportType);
    void DrawListPageHeader(int lastColumn, bool withCompany);
    void DrawSheetReport(int reportType);

    PageDocument m_doc;
    PrintPreview* m_preview = nullptr;
    QToolBar* m_toolbar = nullptr;
    QList<QAction*> m_fontTools;
    std::unique_ptr<cSQLUtilities> m_sql;
    ldb::Database* m_db = nullptr;
    ldb::Recordset* m_records = nullptr;
    int m_reportType = 0;
    int m_listIndex = 0;
    QString m_softMode;
    bool m_allClasses = false;
    bool m_loaded = false;
    bool m_building = false;
    // The key-table query of the rendering under way and the table it was made for.
    QString m_keyQuery;
    int m_keyQueryType = -1;
};
