#pragma once
// What the office route of the FAX run hands to the spreadsheet and word-processor
// automation: the column widths of the export workbook from a pattern's item widths,
// the export's heading texts and the cover document's bookmark texts. The automation
// itself stands behind IOfficeAutomation, which has no implementation on this system
// (available() is false), so the FAX run always takes the report route.

#include <QList>
#include <QString>

namespace FaxExport {

// A pattern's item width in pixels: width × 4.1.
double ColWidthToPixel(qint32 width);
// Pixels as a spreadsheet column width: 0 for 0; pixels × 0.08 − 0.01 below 13;
// pixels × 0.125 − 0.625 from 13 on.
double PixelToXlsColWidth(double pixels);
// The export's heading of an item: 物件状況(+) 物件状況, 諸費用(全て) 諸費用, 接道(全て) 接道.
QString ExportHeading(const QString& splitName);

struct CoverBookmark {
    QString Name;
    QString Text;
};
// The cover document's bookmarks in their order (Address, Company, To, Tel, Fax, From,
// Subject) for the register's tab (0 元付, 1 客付, 2 オーナー) and the agent on show; the
// sender from [Printer] Company, Address, Tel and Fax.
QList<CoverBookmark> CoverBookmarks(int tab, const QString& agentName, const QString& tel, const QString& fax);

} // namespace FaxExport

// The spreadsheet and word-processor automation of the office route.
class IOfficeAutomation {
public:
    virtual ~IOfficeAutomation() = default;
    // Whether the automation can run here; without it the FAX run uses the report route.
    virtual bool available() const = 0;

    // The installed automation, or the system's own (never available).
    static IOfficeAutomation& instance();
    // nullptr puts the system's own back; the caller keeps ownership.
    static void setInstance(IOfficeAutomation* automation);
};
