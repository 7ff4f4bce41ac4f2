// fStpScheduler: the child windows the scheduler opens (scenario list, document list,
// scenario display, customer viewer, pre-send preview), their call-backs, and the
// text find over the schedule list.

#include "stepmail/fStpScheduler.h"

#include <QApplication>
#include <QToolButton>

#include "core/dialogs/dTextFind.h"
#include "stepmail/documents/fStpDocument.h"
#include "stepmail/fStpPreSendRequest.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"


void fStpScheduler::pbScenario_Click() {
    releaseToggle();
    QWidget* list = nullptr;
    {
        WaitPointer busy;
        WindowRegistry::open(FeatureRequest{.menu = this}, fStpScenarioRequest{.OwnerHandle = this}, list);
    }
    // The list takes over the screen; its call-back shows the scheduler again.
    if (list != nullptr)
        hide();
}

void fStpScheduler::ReturnScenario(QWidget* /*list*/) {
    RefreshScheduleList(nullptr);
    show();
}

void fStpScheduler::pbDocument_Click() {
    releaseToggle();
    QWidget* list = nullptr;
    {
        WaitPointer busy;
        WindowRegistry::open(
            FeatureRequest{.menu = this},
            fStpDocumentRequest{.SelectMode = false, .SelectDocumentId = 0, .OwnerHandle = this}, list);
    }
    if (list != nullptr)
        hide();
}

void fStpScheduler::ReturnDocument(QWidget* /*list*/, int /*result*/) {
    RefreshScheduleList(nullptr);
    show();
}

void fStpScheduler::ShowScenarioInfo(std::int32_t scenarioId) {
    WaitPointer busy;
    if (scenarioId <= 0)
        return;
    QWidget* editor = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fStpScenSetRequest{.screenMode = 0, .OwnerHandle = this, .scenarioId = scenarioId},
                         editor);
    // The display keeps the scheduler visible but out of use until it calls back.
    if (editor != nullptr)
        setEnabled(false);
}

void fStpScheduler::ReturnScenarioSet(QWidget* /*editor*/, int /*code*/) {
    RefreshScheduleList(nullptr);
    setEnabled(true);
}

void fStpScheduler::ShowCustomerInfo(std::int32_t custNo) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fCustDisp" && w->isVisible())
            w->close();
    if (custNo <= 0)
        return;
    QWidget* viewer = nullptr;
    WindowRegistry::open(
        FeatureRequest{.menu = this},
        fCustDispRequest{
            .CustNo = QString::number(custNo), .Owner = this, .WishNo = 1, .DataSet = -1, .Modal = false},
        viewer);
}

void fStpScheduler::ShowPreSend(std::int32_t custListId, std::int32_t serialNo) {
    if (m_preSend) {
        m_preSend->close();
        m_preSend.clear();
    }
    QWidget* preview = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = this},
                         fStpPreSendRequest{.custlistId = custListId, .serialNo = serialNo, .Owner = this},
                         preview);
    m_preSend = preview;
}

void fStpScheduler::pbTextFind_Click() {
    releaseToggle();
    FlexGrid& g = *m_fgSceduleList;
    // The information columns before "---"; the internal columns and the days are not searched.
    const int lastSearchable = g.ColIndex(QStringLiteral("---")) - 1;
    QList<TextFindColumn> columns;
    for (int c = 1; c < g.Cols(); ++c)
        columns.append(TextFindColumn{.Flags = c <= lastSearchable, .Number = c});
    dTextFind::instance().ShowDlgEx(&g, columns, this);
}
