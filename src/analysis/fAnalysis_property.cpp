// The property set of the property analysis: the query of the window's builder (kind,
// class pattern, the conditions of the last property search) and its count "n件".
#include "analysis/fAnalysis.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "analysis/AnalysisErrors.h"
#include "core/config/ListSortSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Recordset.h"
#include "property/search/IEstSrch.h"
#include "ui/WaitPointer.h"
#include "ui/grid/cGridManager.h"

namespace {

} // namespace

void fAnalysis::RefreshPropertyQuery(int classPattern) {
    const int kind = std::clamp<int>(Syubetu, 0, 3);
    m_builder.setSortParts(MastSort[size_t(kind)].SortItem);
    m_builder.setOrderParts(MastSort[size_t(kind)].SortMode);
    m_builder.setSyubetu(Syubetu);
    m_builder.setClassPattern(classPattern);
    if (m_gridManager) {
        const QString key = m_gridManager->BuildKey(QStringLiteral("B"), Syubetu);
        m_gridManager->Readfile(key, QStringLiteral("Bukken"), Syubetu, false, false);
        m_gridManager->IncludeHiddenSortColumns(key, m_builder.IsClassAll(), m_builder.SortParts());
        m_builder.setSelectParts(m_gridManager->GetColumns(key, m_builder.IsClassAll(), true));
    }
    DBQuery_Search(m_builder.Build(true, false, QString()), true);
}

void fAnalysis::DBQuery_Search(const QString& sql, bool) {
    setEnabled(false);
    m_propertySql = sql;
    m_propertyCount = 0;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        m_propertyCount = rs.recordCount();
    } catch (const std::exception& e) {
        showAnalysisError(e, QStringLiteral("fAnalysis.DBQuery_Search"), this);
    }
    if (auto* count = child<QLabel>(QStringLiteral("lbSearchCount(0)")))
        count->setText(QString::number(m_propertyCount) + QStringLiteral("件"));
    setEnabled(true);
    // The search window hid this window while it was open.
    if (m_hiddenForSearch && !m_unloaded) {
        m_hiddenForSearch = false;
        show();
    }
}

void fAnalysis::cmbClass_Click() {
    WaitPointer wait;
    RefreshPropertyQuery(std::max(0, child<VbComboBox>(QStringLiteral("cmbClass"))->listIndex()));
}

void fAnalysis::cmbSyubetu_Click() {
    Syubetu = std::int16_t(std::max(0, child<VbComboBox>(QStringLiteral("cmbSyubetu"))->listIndex()));
    for (int i = 0; i < 2; ++i)
        child<QWidget>(QStringLiteral("frmMadori(%1)").arg(i))->setVisible(Syubetu == 0);
    m_listFilling = true;
    FillDesireCategories();
    m_listFilling = false;
    FillKindCheckLists();
    WaitPointer wait;
    m_builder.setSyubetu(Syubetu);
    m_builder.setWhereParts(QString());
    RefreshPropertyQuery(std::max(0, child<VbComboBox>(QStringLiteral("cmbClass"))->listIndex()));
}

void fAnalysis::pbReset_Click() {
    WaitPointer wait;
    ClearSearchItems();
    m_builder.setSyubetu(Syubetu);
    m_builder.setWhereParts(QString());
    VbComboBox* cls = child<VbComboBox>(QStringLiteral("cmbClass"));
    if (cls->listIndex() != 0)
        cls->setListIndex(0);  // its Click counts the properties
    else
        RefreshPropertyQuery(0);
}

void fAnalysis::pbSearch_Click() {
    WaitPointer wait;
    IEstSrch::Setup setup;
    setup.Syubetu = Syubetu;
    setup.SearchFilePath = m_searchItemsFile;
    setup.GridManager = m_gridManager.get();
    setup.SQLBuilder = &m_builder;
    try {
        IEstSrch::ShowOwnerSearch(setup, this, m_builder.ClassPattern(), 0, 3, false, true, false);
    } catch (const std::exception& e) {
        showAnalysisError(e, QStringLiteral("fAnalysis.pbSearch_Click"), this);
        return;
    }
    m_hiddenForSearch = true;
    hide();
}
