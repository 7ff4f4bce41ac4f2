// fEstPrnt: closing the screen. The main menu watches the window and comes back when
// it is gone.

#include <QCloseEvent>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/report/IEstRept.h"
#include "property/search/IEstSrch.h"

void fEstPrnt::pbClose_Click() { close(); }

void fEstPrnt::closeEvent(QCloseEvent* e) {
    Form_Unload();
    e->accept();
}

void fEstPrnt::Form_Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Each step on its own: a failing one is logged and the others still run.
    try {
        if (m_gridManager)
            WriteListSettings();
    } catch (const std::exception& e) {
        Logger().ErrorOut(QStringLiteral("fEstPrnt.Form_Unload: ") + errorInfo(e).description);
    }
    IEstSrch::unloadLoadedOwnedBy(this);
    if (m_db.isSet()) {
        DropWorkTables(m_db);
        mShellKt::CloseObjects(m_db);
    }
}
