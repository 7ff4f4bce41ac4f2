#pragma once
// The FAX sheet builder: the values a window hands over before CreateXlsReport (the
// sender and addressee, the grid whose marked rows go on the sheet, the property query,
// the template file and sheet, the preview's place). CreateXlsReport fills pages of the
// template workbook through XlsTemplateReport (fax/FaxSheet.cpp) and shows their
// preview; any failure raises to the caller before a preview appears, so no caller
// records a FAX that was never made. Tests may install a maker in its place to see the
// values.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class FlexGrid;
namespace ldb {
class Database;
}

// An addressee of a page for tenant-side agents.
struct FaxRecipient {
    QString Name, Tel, Fax;
};

class cFAX {
public:
    FlexGrid* SourceFlexGrid = nullptr;
    ldb::Database* SourceDatabase = nullptr;
    QString FileName;      // the spreadsheet template (system path)
    QString ViewCaption;   // the preview's caption after "ＦＡＸ"
    int ViewLeft = 0, ViewTop = 0, ViewWidth = 0, ViewHeight = 0;  // pixels
    int OperationMode = 0; // 2: a customer's sheet (grid rows marked "送信" or "再送")
    QString SheetName;
    int SelectMode = 0;    // the pattern kind (区分): 2 customer
    int WalkMode = 0;
    int BCodeMode = 0;
    QString FromAddress, FromTel, FromFax, FromName;
    QString ToAddress, ToTel, ToFax;
    QString Requirement;
    QString SQLString;     // the property query; " WHERE 物件番号=<No>" is appended per row
    QString Edition_Symbol;
    QString LineFeedCode;

    // The item pattern read by GetFaxParameters: the kind's default pattern, or its
    // factory layout when it has none (fonts and lists kept when neither exists).
    QString TitleFont, BukkenFont;
    int TitleFontSize = 0, BukkenFontSize = 0;  // rounded half to even ("10.5" 10)
    QString SelectFields;                       // the keys joined by ","
    QStringList SplitItem, SplitPos, SplitWidth, SplitName;

    // Reads the item pattern of SelectMode from the database (the main one when db is
    // unset); BCodeMode 0 drops 物件コード, WalkMode 1 the bus, walk and distance items,
    // each with the empty keys; OperationMode 2 adds the fee unit columns to
    // SelectFields. A failing query raises to the caller.
    void GetFaxParameters(ldb::Database& db);
    void GetFaxParameters();
    // Each fee name in SelectFields followed by separator and its unit column.
    void AddFeeUnitFields(const QString& separator);

    // The addressees of OperationMode 1, in page order (none: one page with empty
    // addressee fields).
    void SetRecipients(const QList<FaxRecipient>& recipients) { Recipients = recipients; }
    QList<FaxRecipient> Recipients;

    // Makes the sheet and opens its preview; failures raise AppError.
    void CreateXlsReport();

    // The template workbook of a configured file name in Temp\ (a system path): the name
    // itself, else the same base name with ".xlsx". A binary .xls workbook is used when
    // the report reads it; one it cannot read (damaged, encrypted, BIFF5 or older) counts
    // as missing and is logged. Empty when none is usable or the name is not a plain file
    // name.
    static QString FindTemplate(const QString& fileName);

    using Maker = std::function<void(const cFAX&)>;
    // Replaces the sheet builder (tests); an empty maker puts the builder back.
    static void setMaker(Maker maker);
};
