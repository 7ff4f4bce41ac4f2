/*
 * Forwards calls from other folders to the one shared search window. Show calls go through
 * prepared, which writes the caller's Setup into the window before the show method runs, so values
 * left by one caller can meet the next. The remaining window calls work on fEstSrchEx::loaded()
 * and do nothing, or report nothing, when it gives null.
 */
#include "property/search/IEstSrch.h"

#include "property/search/fEstSrchEx.h"

namespace {

// An unset TabVisible, CategoryCheck, ControlChanged or HpCustom is not written here, so the
// window keeps the value it already holds. The kind, path and two pointers are overwritten on
// every call, null pointers included.
fEstSrchEx& prepared(const IEstSrch::Setup& setup) {
    fEstSrchEx& search = fEstSrchEx::instance();
    if (setup.TabVisible)
        search.TabVisible = *setup.TabVisible;
    if (setup.CategoryCheck)
        search.CategoryCheck = *setup.CategoryCheck;
    // Prompt and title are copied only together with the flag; a Setup that fills them but leaves
    // ControlChanged empty has them ignored.
    if (setup.ControlChanged) {
        search.ControlChanged = *setup.ControlChanged;
        search.MessagePrompt = setup.MessagePrompt;
        search.MessageTitle = setup.MessageTitle;
    }
    // The website caller's names and forced publication do not stay for the next caller.
    search.FileName = setup.FileName.value_or(std::array<QString, 6>{});
    search.ForcePublish = setup.ForcePublish.value_or(false);
    if (setup.HpCustom)
        search.HpCustom = *setup.HpCustom;
    search.setSyubetu(setup.Syubetu);
    search.setSearchFilePath(setup.SearchFilePath);
    search.setGridManager(setup.GridManager);
    search.setSQLBuilder(setup.SQLBuilder);
    return search;
}

} // namespace

bool IEstSrch::ShowAgentSearch(const Setup& setup, QWidget* hWnd, int eAgentType, qint64 nNumber, const QString& sName,
                               int nClass, int eStyle, bool bChange, int sIndex) {
    fEstSrchEx& search = prepared(setup);
    search.ShowAgentSearch(hWnd, eAgentType, nNumber, sName, nClass, eStyle, bChange, sIndex);
    return search.isVisible();
}

void IEstSrch::ShowSearch(const Setup& setup, QWidget* hWnd, int nClass, int eStyle, bool bChange, bool blnToumode) {
    prepared(setup).ShowSearch(hWnd, nClass, eStyle, bChange, blnToumode);
}

std::optional<int> IEstSrch::TakeChangedSyubetu() {
    fEstSrchEx* search = fEstSrchEx::loaded();
    if (search == nullptr || !search->SyubetuChanged)
        return std::nullopt;
    // Cleared before returning, so a second call gives nullopt. TakeSyubetuChange consumes the
    // same mark: whichever of the two runs first gets the change.
    search->SyubetuChanged = false;
    return search->Syubetu();
}

void IEstSrch::ShowOwnerSearch(const Setup& setup, QWidget* hWnd, int nIndex, int nClass, int eStyle, bool bChange,
                               bool bAnalysis, bool bTaxMode) {
    prepared(setup).ShowOwnerSearch(hWnd, nIndex, nClass, eStyle, bChange, bAnalysis, bTaxMode);
}

void IEstSrch::ShowBuildingSearch(const Setup& setup, QWidget* hWnd, int nClass, bool controlChanged,
                                  const QString& prompt, const QString& title) {
    fEstSrchEx& search = prepared(setup);
    // Written after prepared, so the parameters win over the Setup: ControlChanged true there and
    // controlChanged false here ends as false.
    search.ControlChanged = controlChanged;
    search.MessagePrompt = prompt;
    search.MessageTitle = title;
    search.ShowSearch(hWnd, nClass, 3, false, true);
}

// kind is written only when the result is true; otherwise the caller's value stays.
bool IEstSrch::TakeSyubetuChange(int& kind) {
    fEstSrchEx* search = fEstSrchEx::loaded();
    if (search == nullptr || !search->SyubetuChanged)
        return false;
    search->SyubetuChanged = false;
    kind = search->Syubetu();
    return true;
}

void IEstSrch::closeLoaded() {
    if (fEstSrchEx* search = fEstSrchEx::loaded())
        search->close();
}

void IEstSrch::unloadLoaded() {
    if (fEstSrchEx* search = fEstSrchEx::loaded())
        search->Unload();
}

void IEstSrch::unloadLoadedOwnedBy(const QWidget* caller) {
    // The null test must come before Owner(). Only the pointers are compared, caller is not
    // dereferenced.
    if (fEstSrchEx* search = fEstSrchEx::loaded(); search != nullptr && search->Owner() == caller)
        search->Unload();
}

bool IEstSrch::shownForAnother(const QWidget* caller) {
    const fEstSrchEx* open = fEstSrchEx::loaded();
    // A window that is loaded but hidden gives false, whoever its owner is.
    return open != nullptr && open->isVisible() && open->Owner() != caller;
}

QString IEstSrch::SearchItemsFileFor(QWidget* caller) { return fEstSrchEx::SearchItemsFileFor(caller); }

void IEstSrch::DeleteSearchItemsFile(const QString& itemsFile) { fEstSrchEx::DeleteSearchItemsFile(itemsFile); }

int IEstSrch::KindOfQuery(const QString& sql) { return fEstSrchEx::GetKindFromSql(sql); }
