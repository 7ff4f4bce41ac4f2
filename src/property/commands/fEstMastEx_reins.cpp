// fEstMastEx: the REINS command. The import window opens on the register's list query
// and shown property; at its close it searches the list again and reads the property
// back through IReinsGetOwner.

#include <QLabel>

#include "exchange/reins/fReinsGetRequest.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

void fEstMastEx::ReinsLookup() {
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_syubetu},
                         fReinsGetRequest{.EstMastWnd = this, .BukkenNo = GetBukkenNo(), .SQLBuilder = m_sqlBuilder.get()},
                         window);
}
