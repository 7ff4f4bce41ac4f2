#pragma once
// What the sheet view asks of the property folder, which lies above it: the list query
// of one property class (the handled properties for class 0, the archived ones
// otherwise) with the fee names and amounts and the three agents joined, to which the
// view appends its " WHERE 物件番号=?". Installed at start; without one the view reads
// the plain property table.

#include <QString>

class ISheetLinks {
public:
    virtual ~ISheetLinks() = default;
    virtual QString propertyListQuery(int cls) = 0;

    static void setInstance(ISheetLinks* links) { s_links = links; }
    static ISheetLinks* instance() { return s_links; }

private:
    static inline ISheetLinks* s_links = nullptr;
};
