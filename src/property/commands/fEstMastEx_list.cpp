// fEstMastEx: the kind's set-up: check lists, timing choices and, from the main menu,
// the kind's first list (fEstMastEx_listquery.cpp).

#include <QApplication>
#include <QFile>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>

#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/fEstSrchEx.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WaitPointer.h"

namespace {

// Refills the list with the kind's names; a kind without names leaves it empty (the
// grid is redrawn either way, so no entry of the last kind stays on screen).
void fillCheckList(cVFCheckGrid* list, const QStringList& names, int columns) {
    if (list == nullptr)
        return;
    list->Reset();
    for (int i = 0; i < names.size(); ++i)
        list->CheckItems()->Add(QString::number(i + 1), names[i]);
    list->setColumnCount(columns);
    list->Refresh();
}

} // namespace

void fEstMastEx::SyubetuChangeInit(bool refreshList) {
    WaitPointer wait;
    if (ofgTokusen != nullptr) // the lists exist from the window's load on
        connect(ofgTokusen, &cVFCheckGrid::ItemChecked, this, &fEstMastEx::ofgTokusen_ItemChecked, Qt::UniqueConnection);
    if (ofgTokusyoku != nullptr)
        connect(ofgTokusyoku, &cVFCheckGrid::ItemChecked, this, &fEstMastEx::ofgTokusyoku_ItemChecked,
                Qt::UniqueConnection);
    if (m_sqlBuilder)
        m_sqlBuilder->setSyubetu(m_syubetu);
    // The kind's sub-kinds, specials and features: item i is code position i.
    const ConfigSettingType& cfg = ConfigSetting;
    QStringList syumoku, tokusen, tokusyoku;
    if (m_syubetu == 0 || m_syubetu == 1)
        for (const QString& n : cfg.Syubetu[std::size_t(m_syubetu)].SyumokuName)
            syumoku << n;
    if (m_syubetu >= 0 && m_syubetu <= 2) {
        for (const TokuItem& t : cfg.Tokusen[std::size_t(m_syubetu)].Items)
            tokusen << t.Name;
        for (const TokuItem& t : cfg.Syubetu[std::size_t(m_syubetu)].Tokusyoku)
            tokusyoku << t.Name;
    }
    if (m_masterCallType == 0 && refreshList) {
        BukkenListQuery(0, true, true, true);
        // A new kind starts without the search conditions of the last one.
        fEstSrchEx::DeleteSearchItemsFile(searchItemsFile());
    }

    // No drawing while the kind's lists are rebuilt.
    setUpdatesEnabled(false);
    int tokusenCols = 0, tokusyokuCols = 0;
    if (!SysDatPath.isEmpty()) {
        const SettingsFile dat(SysDatPath);
        const QString kind = QString::number(m_syubetu);
        tokusenCols = dat.readInteger(QStringLiteral("CheckCols-1"), QStringLiteral("Tokusen") + kind, 0);
        tokusyokuCols = dat.readInteger(QStringLiteral("CheckCols-1"), QStringLiteral("Tokusyoku") + kind, 0);
    }
    if (auto* timing = ctl<VbComboBox>(QStringLiteral("cobHikijiki"))) {
        timing->clear();
        timing->addItem(QString());
        timing->addItem(QStringLiteral("即時"));
        if (m_syubetu == 0 || m_syubetu == 1)
            timing->addItem(QStringLiteral("リフォーム中"));
        timing->addItem(QStringLiteral("相談"));
        timing->addItem(QStringLiteral("期日指定"));
    }
    fillCheckList(ofgSyumoku, syumoku, 1);
    fillCheckList(ofgTokusen, tokusen, tokusenCols);
    fillCheckList(ofgTokusyoku, tokusyoku, tokusyokuCols);
    if (auto* third = ctl<QToolButton>(QStringLiteral("rbnSelect"), 2))
        third->setEnabled(m_syubetu == 0 || m_syubetu == 1);
    // The kind's field groups and captions (the parking fee and insurance frame and the
    // vehicle limits frame share one place: the kind shows one of them).
    SyubetuLayoutSet();
    // Filled again for the kind on their next drop-down.
    for (const QString& name : {QStringLiteral("cobHeyaType"), QStringLiteral("cobKouzou"), QStringLiteral("cobGenkyo")})
        if (auto* box = ctl<VbComboBox>(name))
            box->clear();
    setUpdatesEnabled(true);
}
