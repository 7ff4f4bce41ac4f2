// fAdvPrint: print and preview (the shown page handed to the flyer preview window) and
// the multi-column sort of the property list.
#include <QTabBar>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/shellkt/mShellKt_text.h"
#include "flyer/AdvPictureList.h"
#include "flyer/fAdvColorRequest.h"
#include "flyer/fAdvIconExRequest.h"
#include "flyer/fAdvPrint.h"
#include "flyer/fAdvViewRequest.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/cGridManager.h"
#include "property/search/EstSortChoice.h"

std::array<QList<int>, 5> fAdvPrint::CollectAllPictureCodes() const {
    const auto lists = [this](const QString& name, int count) {
        QList<VbComboBox*> out;
        for (int k = 0; k < count; ++k)
            out << ctl<VbComboBox>(name, k);
        return AdvPictureList::CollectPictureCodes(out);
    };
    return {lists(QStringLiteral("cboImageSelect2_1"), 2), lists(QStringLiteral("cboImageSelect2_2"), 2),
            lists(QStringLiteral("cboImageSelect4_1"), 4), lists(QStringLiteral("cboImageSelect4_2"), 4),
            lists(QStringLiteral("cboImageSelect9"), 8)};
}

void fAdvPrint::pbCommand_Click(int index) {
    if (index == 2) {
        // The colour editor shows this screen again when it closes.
        WaitPointer wait;
        QWidget* editor = nullptr;
        if (WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_currentSyubetu}, fAdvColorRequest{}, editor) &&
            editor)
            hide();
        return;
    }
    if (index == 4) {
        // Modal over this screen, on the kind its ribbons show; the icon window's opening
        // shows the hourglass while it is prepared and drops it when it shows.
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_currentSyubetu},
                             fAdvIconExRequest{.Syubetu = ctl<QToolButton>(QStringLiteral("optCategory"), 1)->isChecked() ? 1 : 0},
                             none);
        return;
    }
    if (index != 0 && index != 1)
        return;
    // The hourglass lasts until the page is printed or its preview shown; the print
    // dialog comes with the normal pointer.
    WaitPointer wait;
    fAdvViewRequest page;
    {
        const int tab = m_tabs->currentIndex() + 1;
        const bool templates = templateMode();
        page.FrameType = tab - 1;
        if (tab == 1 || templates) {
            const int frames = tab == 1 ? 1 : tab == 2 ? 2 : tab == 3 ? 4 : 8;
            for (int k = 0; k < frames; ++k) {
                const QString tag = ctl<VbTextBox>(QStringLiteral("txtBukkenEx") + QString::number(frames), k)->tag();
                page.Contents << (tag.isEmpty() ? QString() : mShellKt::GetCommaItem(tag, 1) + QStringLiteral(",0,0"));
            }
        } else {
            const int layout = tab == 2 ? 2 : tab == 3 ? 4 : 9;
            const auto flag = [](bool on) { return on ? QStringLiteral("True") : QStringLiteral("False"); };
            const bool hideAddress2 = ctl<VbCheckBox>(QStringLiteral("chkAddress2"))->value() == 1;
            for (int k = 0; k < layout; ++k) {
                const QString tag = numberBox(layout, k)->tag();
                const bool name = ctl<VbCheckBox>(QStringLiteral("chkBukken") + QString::number(layout), k)->value() == 1;
                page.Contents << (tag.isEmpty() || (layout == 9 && k == 8)
                                      ? QString()
                                      : mShellKt::GetCommaItem(tag, 1) + u',' + flag(name) + u',' + flag(hideAddress2));
            }
        }
        page.CategoryType = ctl<QToolButton>(QStringLiteral("optCategory"), 1)->isChecked() ? 1 : 0;
        const std::array<QList<int>, 5> codes = CollectAllPictureCodes();
        page.Image2_1 = codes[0];
        page.Image2_2 = codes[1];
        page.Image4_1 = codes[2];
        page.Image4_2 = codes[3];
        page.Image9 = codes[4];
        page.AdvMode = templates ? 1 : 0;
        page.AdvTemplate = &m_advTemplate;
        page.TitleCaption = mShellKt::RemoveNewLines(ctl<VbTextBox>(QStringLiteral("txtTitleCaption"))->text(), false);
        page.DeadlineDate = ctl<VbTextBox>(QStringLiteral("txtDeadlineDate"))->text();
        page.PrintDate = ctl<VbCheckBox>(QStringLiteral("chkPrintDateDisp"))->value();
        page.PrintType = index;
        page.ViewFlg = true;
    }
    QWidget* view = nullptr;
    if (!WindowRegistry::open(FeatureRequest{.menu = this, .syubetu = m_currentSyubetu}, page, view))
        return;
    // A preview stays open over the hidden screen and shows it again when it closes.
    if (index == 1 && view)
        hide();
}

void fAdvPrint::pbSort_Click() {
    WaitPointer wait;
    ChooseEstSortOrder(this, m_gridManager.get(), qBound(0, m_currentSyubetu, 2), *m_sqlBuilder);
    ListSortSetting& sort = MastSort[static_cast<size_t>(m_currentSyubetu)];
    sort.SortItem = m_sqlBuilder->SortParts();
    sort.SortMode = m_sqlBuilder->OrderParts();
    // The list is read again, also when nothing was changed in the dialog.
    const QString key = listKey();
    m_gridManager->IncludeHiddenSortColumns(key, m_sqlBuilder->IsClassAll(), m_sqlBuilder->SortParts(), QString());
    m_sqlBuilder->setSelectParts(m_gridManager->GetColumns(key, m_sqlBuilder->IsClassAll(), true));
    StoreListPosition(1);
    DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false);
    RestoreListPosition(1);
}
