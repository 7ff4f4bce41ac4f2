// fEstPrnt: the search reset and the closing of the screen. Closing runs every step on
// its own: a failing step is logged and the others still run, so the window always goes
// and the main menu (which watches it) always comes back.

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "core/input/cHistory.h"
#include "platform/controls/VbComboBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "ui/WindowRegistry.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/mQuery.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/os/AppEnv.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/report/IEstRept.h"
#include "property/search/IEstSrch.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/WaitPointer.h"

namespace {

// Resets a searched list to its base state and takes the screen down when it closes. A reset acts
// on the list whose button is checked: a property list is rebuilt through RefreshBukkenList, while
// the customer, sent and agent lists get their base query set anew and are reloaded into the grid.
// Closing runs from closeEvent into Form_Unload, which does its work once. There the order counts:
// the work tables are dropped before the database objects are closed.
QString custSearchItemsFile() {
    return AppEnv::appPath(QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("CustSrchItems.ini"));
}

void removeIfThere(const QString& nativePath) {
    if (QFile::exists(nativePath))
        QFile::remove(nativePath);
}

// Runs one closing step; a failure is logged under the step's name.
void step(const char* name, const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        Logger().ErrorOut(QStringLiteral("fEstPrnt.Form_Unload.") + QString::fromLatin1(name), info.number, info.description);
    }
}

} // namespace

// ---- search reset

void fEstPrnt::pbReset_Click() {
    WaitPointer wait;
    // With no button checked the index stays 0, so the reset then treats the list as a property
    // list.
    int button = 0;
    for (int i = 0; i < 7; ++i)
        if (optPrint(i)->isChecked()) {
            button = i;
            break;
        }
    if (isPropertyButton(button)) {
        // The mark column is unbound, so it is taken out before the grid is filled by a new query.
        removeCheckColumn();
        RefreshBukkenList(m_syubetu, true);
        // Deleted only after the rebuild went through; an exception in RefreshBukkenList leaves
        // the search file on disk.
        IEstSrch::DeleteSearchItemsFile(SearchItemsFile());
    } else {
        // Must come before the reload, while the grid still has the column layout the user left.
        SaveListLayout(button);
        // Only buttons 3, 4 and 6 get here, so one of the three branches sets the pointer. It
        // refers to a shared query object that the Set...ListQuery call has just refilled.
        ListQuery* query = nullptr;
        int code = 0;
        QString unit;
        if (button == 3) {
            SetCustListQuery();
            query = &CustListQuery, code = 1, unit = QStringLiteral("人");
        } else if (button == 4) {
            SetSendListQuery();
            query = &SendListQuery, code = 2, unit = QStringLiteral("件");
        } else {
            SetAgentListQuery();
            query = &AgentListQuery, code = 6, unit = QStringLiteral("社");
        }
        // The marker is read here and emptied only at the end; clearing it sooner would turn this
        // argument into true.
        const qint32 count = mQuery::RefreshListGrid(*query, *m_grid, *m_data, LayoutMarker().isEmpty(), code, 1, false, nullptr);
        m_pnlCount->setText(QString::number(count) + unit);
        CheckAllRows();
        if (button != 4)
            removeIfThere(custSearchItemsFile());
        setLayoutMarker(QString());
    }
}

// ---- closing

void fEstPrnt::pbClose_Click() { close(); }

// spontaneous() is true only for a close from the window system, so close() called by
// pbClose_Click is let through even while the button is disabled.
void fEstPrnt::closeEvent(QCloseEvent* e) {
    // The window's own close box waits while the close button is disabled (a run is on).
    if (e->spontaneous() && !findChild<QPushButton*>(QStringLiteral("pbClose"))->isEnabled()) {
        e->ignore();
        return;
    }
    Form_Unload();
    e->accept();
}

void fEstPrnt::Form_Unload() {
    if (m_unloaded)
        return;
    // Set before any step runs, so a close event arriving during the steps returns at once.
    m_unloaded = true;
    if (!m_gridManager) {
        // never opened: nothing was read, so nothing is written back
        IEstSrch::unloadLoadedOwnedBy(this);
        unloadAgentSearch();
        return;
    }
    // Override cursors stack in Qt: this one needs the restore at the end, and no return may be
    // added between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    step("SaveCsvOutputFolder", [this] { SaveCsvOutputFolder(); });
    step("DropWorkTables", [this] {
        if (m_db.isSet())
            DropWorkTables(m_db);
    });
    step("CloseDbObjects", [this] {
        if (m_db.isSet())
            mShellKt::CloseObjects(m_db);
    });
    step("UnloadSearch", [this] { IEstSrch::unloadLoadedOwnedBy(this); });
    step("UnloadSendListSearch", [this] {
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, fSendListSrchRequest{.Owner = this, .Unload = true}, none);
    });
    step("UnloadAgentSearch", [this] { unloadAgentSearch(); });
    // An empty marker means the user changed no layout, and nothing is written.
    step("SaveLayout", [this] {
        if (LayoutMarker().isEmpty())
            return;
        removeCheckColumn();
        int button = 0;
        for (int i = 0; i < 7; ++i)
            if (optPrint(i)->isChecked()) {
                button = i;
                break;
            }
        if (isPropertyButton(button)) {
            const QString key = m_gridManager->BuildKey(QStringLiteral("B"), m_syubetu, QString());
            m_gridManager->SaveFile(key, QStringLiteral("Bukken"), m_syubetu, QString(), true, true, true, true);
        } else {
            SaveListLayout(button);
        }
    });
    step("SaveEstPrintSort", [this] { WriteListSettings(); });
    // CustListQuery is no member and outlives the window, so the sort kept in the two members is
    // put back for its other users.
    step("CustListQuery", [this] {
        CustListQuery.SortItem = m_savedCustSortItems;
        CustListQuery.SortMode = m_savedCustSortOrder;
    });
    step("SaveWindowPlacement",
         [this] { SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All); });
    step("CustSrchItems", [] { removeIfThere(custSearchItemsFile()); });
    m_history.reset();
    LastWhereParts.clear();
    QApplication::restoreOverrideCursor();
}
