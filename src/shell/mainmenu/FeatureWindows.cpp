#include "shell/mainmenu/FeatureWindows.h"

#include <QApplication>

#include "core/accounts/AccountManagement.h"
#include "core/accounts/IStoreContext.h"
#include "core/dialogs/MessageWindow.h"
#include "core/log/fLogView.h"
#include "shell/startup/dAboutBox.h"
#include "shell/mainmenu/FeatureLinks.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "property/search/fEstSrchEx.h"
#include "property/search/fFindList.h"
#include "ui/WindowRegistry.h"
#include "stepmail/fStpScheduler.h"
#include "stepmail/custset/fStpCustSet.h"
#include "stepmail/custset/fStpRelate.h"
#include "stepmail/documents/fStpDocument.h"
#include "stepmail/presend/fStpPreSend.h"
#include "stepmail/scenarios/fStpCategory.h"
#include "stepmail/scenarios/fStpScenSet.h"
#include "stepmail/scenarios/fStpScenario.h"
#include "shell/mainmenu/fMainMnu.h"
#include "property/inputchk/fInfoInputChk.h"
#include "property/register/fEstMastEx.h"
#include "customer/register/fCustHstry.h"
#include "customer/register/fCustMast.h"
#include "customer/search/fCustSrch.h"
#include "customer/datasets/fCustDivide.h"
#include "customer/datasets/fCustSelectEx.h"
#include "matching/list/fCustList.h"
#include "matching/list/fCustLstView.h"
#include "customer/viewer/fCustDisp.h"
#include "print/listscreen/fEstPrnt.h"
#include "property/evaluation/fEvaluation.h"
#include "customer/register/cCustMailHistory.h"
#include "mail/compose/fMailAddress.h"
#include "mail/compose/fMailAddressProperty.h"
#include "mail/compose/fMailPrint.h"
#include "mail/compose/fSendListSrch.h"
#include "mail/settings/fMailDelset.h"
#include "schedule/delete/fSchedulDelSet.h"
#include "mail/settings/fMailErr.h"
#include "mail/templates/fAutoSendExp.h"
#include "mail/settings/fMailSrch.h"
#include "mail/templates/fSignMast.h"
#include "mail/compose/fMailProperty.h"
#include "analysis/fAnalysis.h"
#include "analysis/fAnalysisView.h"
#include "mail/compose/fMailSend.h"
#include "mail/fMailMast.h"
#include "mail/settings/fMailRule.h"
#include "mail/settings/fMailSet.h"
#include "agent/fAgentAccuntNumber.h"
#include "agent/fAgentMastEx.h"
#include "flyer/fAdvColor.h"
#include "flyer/fAdvIconEx.h"
#include "flyer/fAdvPrint.h"
#include "flyer/fAdvView.h"
#include "agent/fAgentFaxSet.h"
#include "agent/fAgentPrint.h"
#include "agent/fAgentSrch.h"
#include "exchange/csv/fCsvOutSet.h"
#include "exchange/csv/fCsvGet.h"
#include "exchange/placement/fPlacementGet.h"
#include "exchange/placement/fPlacementPut.h"
#include "exchange/reins/fReinsGet.h"
#include "exchange/templates/fTemplateMast.h"
#include "exchange/repeat/fRepeatConfirm.h"
#include "media/fEstDocuments.h"
#include "print/report/dImagePrint.h"
#include "customer/sheet/fCustPrint.h"
#include "image/viewer/dImageViewEx.h"
#include "map/fPAtlasMaps.h"
#include "photo/fPictMast.h"
#include "photo/fPictMove.h"
#include "property/register/fields/fYoutubeHistory.h"
#include "matching/property/fEstMatch.h"
#include "matching/window/fCustMatch.h"
#include "webui/fHpWin.h"
#include "building/fTouDelset.h"
#include "datamaint/fDBDel.h"
#include "datamaint/overlap/fEstOverlap.h"
#include "datamaint/tax/fTaxChange.h"
#include "datamaint/tax/fZeikinSet.h"
#include "webui/fSearchGr.h"
#include "webui/recommend/fHpCustom.h"
#include "webui/preview/fPreviewPageCT.h"
#include "webui/flash/fHpFlash.h"
#include "webui/flash/fHpFlashSet.h"
#include "webui/settings/fInfoHp.h"
#include "webui/appearance/fHpColor.h"
#include "webui/building/fTouPageSetting.h"
#include "webui/appearance/fHpMobileTag.h"
#include "webui/settings/fMailFormSetting.h"
#include "building/fTouMast.h"
#include "schedule/fTask.h"
#include "schedule/master/fSchedular.h"
#include "sheet/dDrawView.h"
#include "sheet/edit/dDrawEdit.h"
#include "sheet/viewer/dDrawConv.h"
#include "sheet/viewer/dDrawSetEx.h"
#include "image/movie/dMoviePlay.h"
#include "image/panorama/dEGGBrowse.h"
#include "image/panorama/dEGGSet.h"
#include "settings/environment/cTaskInfo.h"
#include "settings/environment/fInfoWinEx.h"

namespace FeatureWindows {

void registerAll() {
    FeatureLinks::installAll();
    MessageWindow::install(&dAboutBox::ShowWindow, &dAboutBox::CloseWindow);
    AccountManagement::registerWindow();
    fLogView::registerWindow();
    fStpScheduler::registerWindow();
    fStpDocument::registerWindow();
    fStpScenario::registerWindow();
    fStpScenSet::registerWindow();
    fStpCategory::registerWindow();
    fStpCustSet::registerWindow();
    fStpRelate::registerWindow();
    fStpPreSend::registerWindow();
    fEvaluation::registerWindow();
    cCustMailHistory::install();
    fReinsGet::registerWindow();
    fRepeatConfirm::registerWindow();
    fCsvGet::registerWindow();
    fPlacementGet::registerWindow();
    fPlacementPut::registerWindow();
    fTemplateMast::registerWindow();
    fInfoInputChk::registerWindow();
    fEstDocuments::registerWindow();
    dImagePrint::registerWindow();
    // The customer sheet: modal, opened by the customer register (fCustPrintRequest).
    fCustPrint::registerWindow();
    dImageViewEx::registerWindow();
    // The one map window (fPAtlasMapsRequest), opened by the image strip and the website output.
    fPAtlasMaps::registerWindow();
    // The property sheet viewer: one shared window (dDrawViewRequest).
    dDrawView::registerWindow();
    // Its convert image size and display settings dialogs: modal, opened by the view.
    dDrawConv::registerWindow();
    dDrawSetEx::registerWindow();
    // The sheet editor: one shared modal window (dDrawEditRequest).
    dDrawEdit::registerWindow();
    // The photo register: one modeless window per property register, kept with it.
    fPictMast::registerWindow();
    // The photo order dialog of the photo register: modal (fPictMoveRequest).
    fPictMove::registerWindow();
    // The movie player of image slot 10: modal, opened by the image strip (dMoviePlayRequest).
    dMoviePlay::registerWindow();
    // The panorama display settings: modal, given the settings file (dEGGSetRequest).
    dEGGSet::registerWindow();
    // The panorama page window of image slot 10: modal (dEGGBrowseRequest).
    dEGGBrowse::registerWindow();
    // The saved search list (fFindListRequest), also the property search's quick save and open.
    fFindList::registerWindow();
    fYoutubeHistory::registerWindow();
    // The service-history editor: modal, opened by the customer register (fCustHstryRequest).
    fCustHstry::registerWindow();
    // The schedule window: one window; an open one comes forward.
    WindowRegistry::registerFactory<fSchedularRequest>(
        [](const FeatureRequest& from, const fSchedularRequest& r) -> QWidget* {
            return fSchedular::SubLoad(from.menu, r.StartParameter);
        });
    WindowRegistry::registerFactory<fEstSrchExRequest>(
        [](const FeatureRequest& from, const fEstSrchExRequest& r) -> QWidget* {
            return fEstSrchEx::OpenUserSearch(from.menu, from.syubetu, r.Style);
        });
    // The property register from the menu: one shared window in call mode 0; the
    // menu opens the same kind next time.
    WindowRegistry::registerFactory(QStringLiteral("fEstMastEx"), [](const FeatureRequest& from) -> QWidget* {
        fEstMastEx* w = fEstMastEx::openFromMenu(from.syubetu);
        if (auto* menu = qobject_cast<fMainMnu*>(from.menu))
            QObject::connect(w, &fEstMastEx::Unloaded, menu, [menu](int kind, int callType) {
                if (callType == 0)
                    menu->setSyubetu(kind);
            });
        return w;
    });
    // The customer register from the menu: the one shared window, without a customer.
    WindowRegistry::registerFactory<fCustMastRequest>(
        [](const FeatureRequest& from, const fCustMastRequest& r) -> QWidget* {
            fCustMast* w = fCustMast::sharedInstance(true);
            w->InitialSyu = from.syubetu;
            w->SubLoad(from.menu, fCustMast::MainMenuCaller, r.CustomerNumber);
            return w;
        });
    // The agent register: the menu's shared window (mode 0) or a window for a caller.
    fAgentMastEx::registerWindow();
    fAdvPrint::registerWindow();
    fAdvColor::registerWindow();
    fAdvIconEx::registerWindow();
    fAdvView::registerWindow();
    // Its bank accounts window, modal for one agent.
    fAgentAccuntNumber::registerWindow();
    // The agent search: one window kept hidden between uses; the register reaches it
    // through IAgentSrch, the list owners through fAgentSrchRequest.
    fAgentSrch::registerWindow();
    // The agent list print, modal; the register reaches it through IAgentPrint.
    fAgentPrint::registerWindow();
    // The FAX sheet layout window: agent kinds without blocking, customers modal.
    fAgentFaxSet::registerWindow();
    // The customer matching window: a new window per opening (fCustMatchRequest).
    fCustMatch::registerWindow();
    // The property-to-customer matching window: one window, opened by name from the
    // property register's matching command.
    fEstMatch::registerWindow();
    // The customer search dialog: a new dialog per opening.
    fCustSrch::registerWindow();
    // The customer matching list: one shared window (fCustListRequest).
    fCustList::registerWindow();
    // Its print: the preview or the print of the ticked rows (fCustLstViewRequest).
    fCustLstView::registerWindow();
    fCustDisp::registerWindow();
    fCustDivide::registerWindow();
    // The data-set choice the store context shows for the main menu's pbCustSelect.
    StoreContext().setCustSelectForm(&fCustSelectEx::ShowDlg);
    // The list printing screen: one window, opened by the main menu.
    WindowRegistry::registerFactory<fEstPrntRequest>(
        [](const FeatureRequest&, const fEstPrntRequest& r) -> QWidget* { return fEstPrnt::Open(r.Syubetu); });
    // The CSV output settings window, opened by the list printing screen (fCsvOutSetRequest).
    fCsvOutSet::registerWindow();
    // The mail main window: one window; an open one comes forward.
    fMailMast::registerWindow();
    // The address book and the address and mail properties: modal, opened by the mail
    // and compose windows (fMailAddressRequest, fMailAddressPropertyRequest, fMailPropertyRequest).
    fMailAddress::registerWindow();
    fMailAddressProperty::registerWindow();
    fMailProperty::registerWindow();
    // The mail print preview: modal, opened by the compose and read window (fMailPrintRequest).
    fMailPrint::registerWindow();
    // The sent-list search of the list printing screen: modeless, kept loaded
    // (fSendListSrchRequest; the screen unloads it when it closes).
    fSendListSrch::registerWindow();
    // The failed receptions, opened by name by the mail window and the resident task.
    fMailErr::registerWindow();
    // The mail search (fMailSrchRequest): modeless above its opener, which is told of
    // mails marked read through its SrchForm_change.
    fMailSrch::registerWindow();
    // The deletion of mails by date, opened by the data maintenance window (fMailDelsetRequest).
    fMailDelset::registerWindow();
    // Templates and signatures (fSignMastRequest): the master editor of the main menu and the mail window.
    fSignMast::registerWindow();
    // The comment texts of automatic and band sending (fAutoSendExpRequest), from the template editor.
    fAutoSendExp::registerWindow();
    // The compose window (fMailSendRequest): one per mail; a modal request answers through Sent.
    fMailSend::registerWindow();
    // The website output window (the main menu's website upload button).
    fHpWin::registerWindow();
    fInfoHp::registerWindow();
    fHpCustom::registerWindow();
    fHpColor::registerWindow();
    // The building page settings (fTouPageSettingRequest), from the website customisation window.
    fTouPageSetting::registerWindow();
    // The mobile extra tags (fHpMobileTagRequest), from the basic settings window.
    fHpMobileTag::registerWindow();
    fMailFormSetting::registerWindow();
    // The search-condition groups of the website (fSearchGrRequest), opened by the website settings.
    fSearchGr::registerWindow();
    // The design preview window (fPreviewPageCTRequest), opened by the website settings windows.
    fPreviewPageCT::registerWindow();
    // The slideshow builder (fHpFlashRequest), one at a time, and its output settings
    // (fHpFlashSetRequest, modal).
    fHpFlash::registerWindow();
    fHpFlashSet::registerWindow();
    // The building register: one window; closing it back to the menu gives the menu its kind.
    WindowRegistry::registerFactory<fTouMastRequest>(
        [](const FeatureRequest& from, const fTouMastRequest& r) -> QWidget* {
            QWidget* w = fTouMast::open(from, r);
            if (auto* menu = qobject_cast<fMainMnu*>(from.menu); menu != nullptr && w != nullptr)
                QObject::connect(static_cast<fTouMast*>(w), &fTouMast::Unloaded, menu,
                                 [menu](int kind) { menu->setSyubetu(kind); });
            return w;
        });
    // The data maintenance window: one window in place of the menu, opened with the
    // menu's kind; closing it gives the menu its kind back.
    WindowRegistry::registerFactory(QStringLiteral("fDBDel"), [](const FeatureRequest& from) -> QWidget* {
        fDBDel* w = fDBDel::Open(from.menu, from.syubetu);
        if (auto* menu = qobject_cast<fMainMnu*>(from.menu))
            QObject::connect(w, &fDBDel::Unloaded, menu, [menu](int kind) { menu->setSyubetu(kind); });
        return w;
    });
    // The duplicate check of the property register: one window beside the register, shown
    // with the register's kind (the reference row is the register's work table).
    WindowRegistry::registerFactory(QStringLiteral("fEstOverlap"), [](const FeatureRequest& from) -> QWidget* {
        fEstOverlap* w = fEstOverlap::Get();
        w->setSyubetu(from.syubetu);
        w->ShowOverlap();
        return w;
    });
    // The parking tax settings (fZeikinSetRequest): the property register, the data
    // maintenance window.
    fZeikinSet::registerWindow();
    // The consumption-tax change, opened by the data maintenance window (fTaxChangeRequest).
    fTaxChange::registerWindow();
    // The bulk building deletion, opened by the data maintenance window (fTouDelsetRequest).
    fTouDelset::registerWindow();
    // The bulk schedule deletion, opened by the data maintenance window (fSchedulDelSetRequest).
    fSchedulDelSet::registerWindow();
    // The account settings: modal, opened by the mail window (fMailSetRequest).
    fMailSet::registerWindow();
    // The mail options: modeless, its owner disabled while open (fMailRuleRequest).
    fMailRule::registerWindow();
    // The environment settings: the menu holds the edit lock before it asks.
    fInfoWinEx::registerWindow();
    // The analysis window: modeless, the menu hides itself while it is open.
    fAnalysis::registerWindow();
    // Its result view: modeless, one at a time, the analysis window hidden meanwhile.
    fAnalysisView::registerWindow();
    // The resident task window: hidden, its tray icon shows it.
    WindowRegistry::registerFactory<fTaskRequest>(
        [](const FeatureRequest&, const fTaskRequest& r) -> QWidget* { return fTask::Create(r.SysDat, r.SysCfg, r.MailFolder, r.SysMail); });
    cTaskInfo::setApplyHandler([](const cTaskInfo& info) {
        if (fMainMnu* menu = fMainMnu::instance())
            menu->ApplyTaskSettings(info.Stationed, {.SysDat = info.SysDatFilePath, .SysCfg = info.SysCfgFilePath,
                                                     .MailFolder = info.MailFolder, .SysMail = info.SysMailFilePath});
        if (info.Stationed == 1)
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* task = qobject_cast<fTask*>(w))
                task->ApplySettings(info.SendTime, info.SendTask, info.OutLookMode);
    });
}

} // namespace FeatureWindows
