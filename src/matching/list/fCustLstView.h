#pragma once
// The print of the customer matching list "顧客マッチングリスト": the ticked customer
// rows shown by the list (hidden rows never), under a title and a header row that
// repeat on every page, with a totals row over the printed rows and a footer with
// the print time and the page number, on A4 landscape pages.
//
// The preview VSPrinter1 lies under the tool bar ssatb: "印刷" (ID_PRINT: the print
// dialog, then the same pages from memory through PrintJob), "印刷列設定" (ID_PRFLD, a
// two-state tool showing the print-column panel) and "閉じる" (ID_CLOSE). The panel
// (pbReset, VSFlexGrid1) chooses the printed columns and their widths in millimetres,
// kept per data set in [CustListViewPrint] of SysDat<n>.ini as "flag|width" and
// written when the window closes. Every change in the panel rebuilds the document.
//
// The list has no 勤務先 column; its company column 会社_学校名 is offered and printed
// under the entry 勤務先.

#include <QDialog>

#include "platform/print/PageDocument.h"
#include "ui/grid/cGroupItems.h"

class FlexGrid;
class PrintPreview;
class QPushButton;
class QWidget;
class ToolBar;

class fCustLstView : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 36;

    explicit fCustLstView(QWidget* parent = nullptr);
    ~fCustLstView() override;
    // The factory of fCustLstViewRequest.
    static void registerWindow();

    void SetVsFlex(const FlexGrid* list) { m_list = list; }
    // Reads the print columns and builds the document; previewMode shows the window
    // modally (returning when it is closed), otherwise the print dialog comes and the
    // window closes.
    void DataReport_Open(bool previewMode);
    // Reads the print columns and builds the document without showing anything.
    void Prepare();
    void MakeDocument();
    int CountPrintColumns() const;
    // The sum of a count column over the ticked rows shown ("12件"; empty for 0).
    QString SumCheckedColumn(const QString& key) const;

    // ---- print columns
    void ReadPrintColumns(bool reset);
    void WritePrintColumns();
    void pbReset_Click();
    const cGroupItems& printColumns() const { return m_columns; }

    void ToolClick(const QString& id);
    void PrintDocument();

    const PageDocument& document() const { return m_doc; }
    FlexGrid* columnGrid() const { return m_vsFlexGrid1; }

protected:
    void closeEvent(QCloseEvent* e) override;

public slots:
    void done(int result) override;

private:
    void ResetPrinterMargin();
    void PrintRows();
    void PrintPageHeader();
    void PrintListRow(int row);
    void DrawTitleRules(double x1, double y1, double x2, double y2);
    void DrawPageFooters();
    void setTableColumns();
    void applyPanel();
    void unload();

    const FlexGrid* m_list = nullptr;
    PageDocument m_doc;
    PrintPreview* m_preview = nullptr;
    ToolBar* m_ssatb = nullptr;
    QWidget* m_panel = nullptr;
    QPushButton* m_pbReset = nullptr;
    FlexGrid* m_vsFlexGrid1 = nullptr;
    cGroupItems m_columns;
    bool m_unloaded = false;
    bool m_placed = false;  // shown as the preview at its remembered placement
};
