#pragma once
// The list printing screen (fEstPrnt) as the windows it opens call it back: the
// search windows of the customer, sent and agent lists, the CSV import and settings
// windows and the print settings window. The screen installs itself while it is open;
// loaded() is nullptr when it is not.
//
//     if (IEstPrnt* screen = IEstPrnt::loaded()) {
//         screen->pLoadFlg = true;
//         screen->DBQuery_Search(CustListQuery.Sql, CustListQuery.SortItem, CustListQuery.SortMode, 3, true, false);
//         screen->pLoadFlg = false;
//     }

#include <QString>
#include <QtGlobal>

class FlexGrid;
class QWidget;

class IEstPrnt {
public:
    virtual ~IEstPrnt() = default;

    // True while the screen restores its state (a caller that reloads the list sets it
    // around its call, as the CSV import does).
    bool pLoadFlg = false;

    // Loads the list of the list type from strSQL (ORDER BY added from the sort columns
    // unless the text has one); the number of rows loaded.
    virtual qint32 DBQuery_Search(const QString& strSQL, const QString& strItems = {}, const QString& strOrder = {},
                                  int intOptionIndex = 0, bool blnCallAnotherForm = false, bool blnSortClick = false) = 0;
    // Marks every row (true) or none (false), as the select-all button does.
    virtual void ChkGet_Click(bool value) = 0;
    // Presses the select-all button, or marks every row again when it is pressed.
    virtual void CheckAllRows() = 0;
    // The list type 0 to 7 of the pressed list button.
    virtual int GetFormatIndex() const = 0;
    // The values of the print settings window, applied by RefreshList.
    virtual void setPaperSize(int index) = 0;
    virtual void setPattern(int index) = 0;
    virtual void setPrintFormat(int index) = 0;
    virtual void setPrintSyubetu(int index) = 0;
    virtual void RefreshList() = 0;
    // The CSV settings file the CSV settings window chose ("" when it was closed by its
    // close box), applied by RefreshCSVSet with the source table the window was editing
    // ("T_取扱物件", "顧客マスタ", "送信済みリスト", "元付業者マスタ" or "客付業者マスタ").
    virtual void setOutPutCSVFileName(const QString& file) = 0;
    virtual void RefreshCSVSet(const QString& tableName) = 0;
    // The screen's sort of the property list of a kind (0-2): columns and ASC/DESC orders.
    virtual void PropertySort(int kind, QString& items, QString& orders) const = 0;
    // The list grid and the row count panel, for the search windows that reload the
    // grid themselves; the screen's window.
    virtual FlexGrid* listGrid() = 0;
    virtual void setRowCountText(const QString& text) = 0;
    virtual QWidget* screenWindow() = 0;

    static IEstPrnt* loaded();

protected:
    static void install(IEstPrnt* screen);
    static void uninstall(IEstPrnt* screen);
};
