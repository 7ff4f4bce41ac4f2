#pragma once
// The customer sheet window (caption "顧客情報印字"): shown modally by the customer
// register's print command with the finished texts of one customer and its wishes.
// It composes the sheet on its own PageDocument (A4 portrait): the customer page with
// its title block and customer table, one table per wish, the service history where
// the user chose to have it, and a footer with the build time and "i  /  N  ページ  "
// on every page; the preview VSPrinter1 shows it at 100 %. Printing replays the same
// document through PrintJob, so the printed pages are the previewed ones.
//
// The history position ([CustPrint] HistoryPosition of the data set's SysDat<n>.ini,
// 1 under the customer table, 2 after the wish tables, 3 not printed) is read at the
// start of every build; a stored value outside 1 to 3 reads as 1 and stays in the
// file until the user picks an option, which writes it and rebuilds the sheet.
//
// It places itself from the placement handed in with the customer record (left and
// top at least 0, at least 1000 x 700 pixels, a minimised state opens normal; the user
// can narrow it down to 450 x 400) and writes its placement back into the record when
// it closes: the rectangle only while it is in the normal state, the state always.

#include <QDialog>
#include <QList>
#include <cstdint>

#include "customer/sheet/cCustHope.h"
#include "customer/sheet/cCustInfo.h"
#include "platform/print/PageDocument.h"

class PrintPreview;
namespace ldb {
class Database;
}
class ToolBar;

class fCustPrint : public QDialog {
    Q_OBJECT
public:
    explicit fCustPrint(QWidget* parent = nullptr);

    // Shows the sheet of cItem and cHopeItem modally and returns when it was closed;
    // cItem's window values are read at the start and written back at the close.
    // strSoftMode is the layout mode ("C" from the customer register); intWalkMode not
    // 0 leaves the bus and walk pair of each wish table out.
    static void DataReport_Open(cCustInfo& cItem, const CustHopeList& cHopeItem, const QString& strSoftMode,
                                qint16 intWalkMode, QWidget* parent = nullptr);

    // Takes the values and builds the sheet without showing the window (what
    // DataReport_Open does before its modal show).
    void Load(cCustInfo& cItem, const CustHopeList& cHopeItem, const QString& strSoftMode, qint16 intWalkMode);

    // ---- the handed values and the sheet (for tests) ----
    const cCustInfo* CustItem() const { return m_custItem; }
    const CustHopeList& HopeItems() const { return m_hopeItems; }
    QString SoftMode() const { return m_softMode; }
    qint16 WalkMode() const { return m_walkMode; }
    const PageDocument& document() const { return m_doc; }
    PrintPreview* preview() const { return m_preview; }
    ToolBar* toolBar() const { return m_sstb; }
    // Every text drawn on the sheet, page after page, one a line.
    QString sheetText() const;

    // The service history to print: its non-empty lines (cut at CR LF) in descending
    // text order (case-insensitive, the user's locale), joined by CR LF.
    static QString GetHistoryText(const QString& history);

    void ApplyWindowPos();

    // Registers the window with the window registry (fCustPrintRequest).
    static void registerWindow();

public slots:
    void done(int result) override;

private:
    void toolClicked(const QString& toolId);
    void MakeReport();
    void SetPageFormat(bool portrait);
    void SetPageMargins();
    void PrintPageFooter();
    void PrintReport();
    void LoadHistoryPosition();
    void SaveHistoryPosition();
    int historyPosition() const;

    // One schedule of the printed customer, as the list prints it.
    struct SchedulRow {
        QString name, planned, done, time, memo;
        std::int16_t action = 0;
    };
    void MakeReportBody();
    void MakeSchedulPage(const QList<SchedulRow>& rows, ldb::Database& db);
    void MakeActionLegend(ldb::Database& db);
    void MakeCustPage();
    void MakeTitle();
    void SetCustTable(int rows);
    void DrawTitleLines(double x1, double y1, double x2, double y2);
    void MakeHopeTable(int index);
    void MakeHopeKyojyu(const cCustHope& hope);
    void MakeHopeJigyou(const cCustHope& hope);
    void MakeHopeChusya(const cCustHope& hope);
    void SetTrainRow(int row, const cCustHope& hope);
    void SetAddressRow(int row, const cCustHope& hope);
    void SetBusinessPayRows(int row, const cCustHope& hope);
    void SetEvaluateRow(int row, const QString& label1, const QString& value1, const QString& label2,
                        const QString& value2, const QString& evaluate);
    void cellText(int row, int col, const QString& text, int span = 1);

    PageDocument m_doc;
    PrintPreview* m_preview = nullptr;
    ToolBar* m_sstb = nullptr;
    cCustInfo* m_custItem = nullptr;
    CustHopeList m_hopeItems;
    QString m_softMode;
    qint16 m_walkMode = 0;
    bool m_built = false;            // the window's tag "1": choices rebuild from then on
    bool m_loadingPosition = false;  // selecting the stored option is no user choice
};
