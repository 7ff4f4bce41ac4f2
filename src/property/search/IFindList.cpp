/*
 * Runs the saved-search list as a local window object, copying the inputs in before Show and the
 * results out after it.
 */
#include "property/search/IFindList.h"

#include "property/search/fFindList.h"

void IFindList::Show() {
    fFindList list(m_parent);
    list.sql = sql;
    list.AddSQL = AddSQL;
    list.FileName = FileName;
    list.BukkenMode = BukkenMode;
    list.TouMode = TouMode;
    list.FixedKeyMode = FixedKeyMode;
    list.SysPath = SysPath;
    list.CallMode = CallMode;
    list.FindCount = FindCount;
    list.Title = Title;
    list.No = No;
    list.Show();
    // Only these three fields change; the other inputs stay as set.
    sql = list.sql;
    Title = list.Title;
    No = list.No;
}
