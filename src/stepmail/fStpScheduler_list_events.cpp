// fStpScheduler: the mouse and selection events of the schedule list and the reset of
// the information panel. Group header rows are skipped by every handler.

#include "stepmail/fStpScheduler.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Turns clicks in the schedule list into refreshes of the step list, the today list and the
// information panel, and clears that panel. A chosen cell opens one database, which the refreshes
// share, and the clicked column decides which tab comes up. Columns up to this constant belong to
// the delivery; those after it are days, with their date in row 0. While the list's Redraw() is 0
// the handlers do no work, so a rebuild does not set off refreshes.
constexpr int kLastInfoCol = 36;

} // namespace

void fStpScheduler::connectScheduleListEvents() {
    FlexGrid* g = m_fgSceduleList;
    g->setOutlineBar(1);
    // The right button's release makes its cell current for the menu and fills nothing.
    connect(g, &FlexGrid::CellChosen, this, [this, g] {
        if (g->ChosenButton() != 2)
            fgSceduleList_Click();
    });
    connect(g, &FlexGrid::Click, this, &fStpScheduler::releaseToggle);
    connect(g, &FlexGrid::DblClick, this, &fStpScheduler::fgSceduleList_DblClick);
    connect(g, &FlexGrid::MouseUp, this, &fStpScheduler::fgSceduleList_MouseUp);
    connect(g, &FlexGrid::BeforeRowColChange, this, &fStpScheduler::fgSceduleList_BeforeRowColChange);
}

void fStpScheduler::fgSceduleList_Click() {
    releaseToggle();
    FlexGrid& g = *m_fgSceduleList;
    // The row is tested before IsSubtotal, so the group test is not made for the header or for no
    // row at all.
    if (g.Redraw() == 0 || g.Rows() <= 1 || g.Row() < 1 || g.Col() < 1 || g.IsSubtotal(g.Row()))
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        const auto listId = std::int32_t(VbConvert::Val(g.TextMatrix(g.Row(), g.ColIndex(QStringLiteral("顧客リストID")))));
        // Filled for both kinds of column, since the step list depends on the delivery alone.
        RefreshStepList(listId, db);
        std::int32_t serial = 0;
        if (g.Col() <= kLastInfoCol) {
            m_tabs1->setCurrentIndex(0);
        } else {
            m_tabs1->setCurrentIndex(1);
            // The date is the header cell's data; one that is no valid date leaves the today list
            // empty.
            RefreshTodayList(g.CellData(0, g.Col()).toDate(), db);
            const QString cellData = g.CellData(g.Row(), g.Col()).toString();
            // The second part between bars is the serial number: "5|12" gives 12. An empty cell
            // keeps 0.
            if (!cellData.isEmpty())
                serial = std::int32_t(VbConvert::Val(cellData.split(u'|').value(1)));
        }
        RefreshInformationPanel(listId, serial, db);
    } catch (const AppError& e) {
        // Error 3050 is only logged; others are shown as well. Either way the remaining refreshes
        // are skipped.
        if (e.number() != 3050)
            showError(e, {.title = QString(), .lineBreak = QStringLiteral("\r\n"), .parent = this});
        Logger().WarnOut(QStringLiteral("fgSceduleList_Click"), e.number(), e.description(), e.source());
    }
    try {
        // Reached after success and failure alike. If closing fails, the handle is replaced by an
        // empty one and the user sees nothing.
        mShellKt::CloseObjects(db);
    } catch (const AppError&) {
        db = {};
    }
}

void fStpScheduler::fgSceduleList_DblClick() {
    FlexGrid& g = *m_fgSceduleList;
    // The row under the pointer, not the current one: BeforeRowColChange keeps group headers from
    // becoming current, so Row() could not name the group to fold.
    const int row = g.MouseRow();
    if (g.Redraw() == 0 || row < 1)
        return;
    if (g.IsSubtotal(row)) {
        g.setIsCollapsed(row, !g.IsCollapsed(row));
        return;
    }
    if (g.Row() >= 1 && g.Col() >= 1 && g.Col() <= kLastInfoCol)
        ShowCustomerInfo(std::int32_t(VbConvert::Val(g.TextMatrix(g.Row(), g.ColIndex(QStringLiteral("顧客番号"))))));
}

void fStpScheduler::fgSceduleList_MouseUp(int button, int /*shift*/, int /*x*/, int /*y*/) {
    FlexGrid& g = *m_fgSceduleList;
    if (g.Redraw() == 0 || g.Rows() <= 1 || g.MouseRow() < 1 || g.MouseCol() < 1)
        return;
    if (g.IsSubtotal(g.MouseRow()))
        return;
    // Row() and Col() are read after this, so the menu belongs to the cell under the pointer and
    // not to the one chosen earlier.
    g.Select(g.MouseRow(), g.MouseCol());
    if (g.Row() >= 1 && button == 2)
        ShowScheduleMenu(g.Row(), g.Col());
}

void fStpScheduler::fgSceduleList_BeforeRowColChange(int /*oldRow*/, int /*oldCol*/, int newRow, int /*newCol*/,
                                                     bool& cancel) {
    const FlexGrid& g = *m_fgSceduleList;
    // While the list is being rebuilt every move is allowed.
    if (g.Redraw() == 0)
        return;
    // Refusing the move keeps the current row on a delivery, which the handlers reading Row()
    // build on.
    if (g.Rows() <= 1 || g.IsSubtotal(newRow))
        cancel = true;
}

void fStpScheduler::ClearInformationPanel() {
    m_txtCustName->setText(QString());
    m_pbCustDisp->setEnabled(false);
    m_labStepStatus->setText(QString());
    // A status shown earlier may have coloured the label, so only the text colour is set back and
    // the rest of its palette kept.
    QPalette black = m_labStepStatus->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    m_labStepStatus->setPalette(black);
    m_txtScenarioName->setText(QString());
    m_labStepStatus->hide();
    m_txtStepName->setText(QString());
    m_pbStepEnable->setEnabled(false);
    m_pbStepEnable->setText(QStringLiteral("　　"));
    m_pbStepEnable->setIcon(QIcon(m_imageList1.picture(QStringLiteral("QUESTION"))));
    m_pbStepRemove->setEnabled(false);
    m_labSendStatus->setText(QString());
    m_labSendStatus->hide();
    m_pbDocDisp->setEnabled(false);
    m_txtMemo->setPlainText(QString());
    // The memo takes the button colour to look locked, matching the read-only state set below.
    const QColor face = QApplication::palette().color(QPalette::Button);
    VbControl::setBackColor(m_txtMemo, VbControl::bgr(face.red(), face.green(), face.blue()));
    m_txtMemo->setReadOnly(true);
    m_pbMemoUpdate->setEnabled(false);
}
