// The built-in generator set of the website output run: the generators that exist
// are called, the others stand as the interface's empty members.
#include "web/IHpSiteGenerators.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/config/ConfigSetting.h"
#include "platform/db/Database.h"

#include "core/config/HpGeneralSetting.h"
#include "core/config/cImageObject.h"
#include "web/Html.h"
#include "web/area/HtmlArea.h"
#include "web/building/HtmlBuilding.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/detail/HtmlDetail.h"
#include "web/mobile/phHtml.h"
#include "web/station/HtmlStation.h"
#include "web/styles/HtmlStyles.h"
#include "web/styles/SearchData.h"

namespace Html {

namespace {

class BuiltInGenerators : public IHpSiteGenerators {
public:
    void BeginRun(bool updatedOnly, const QString& nextUpdate) override {
        ResetRun();
        Run().SiteRun = true;
        Run().PictureListing = std::make_shared<cImageObject::FolderListing>(ImageObject());
        // The featured categories as the table holds them now (another PC may have
        // renamed, hidden or re-ordered them since the start-up read its copy): the
        // detail pages match 特選コード's positions against this order.
        {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            mShellKt::LoadTokusenMaster(db, ConfigSetting);
        }
        mHpHelper::CopySiteAssets();
    }
    // The station runs write the detail pages of both property tables themselves, in
    // the public run of the first published kind.
    void MakeHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) override {
        Html::MakeHtml(member, kind, nextUpdate, updatedOnly);
    }
    void MakeHtmlCT(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) override {
        Html::MakeHtmlCT(member, kind, nextUpdate, updatedOnly);
    }
    void MakeAreaHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) override {
        Html::MakeAreaHtml(member, kind, nextUpdate, updatedOnly);
    }
    void MakeAreaHtmlCT(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) override {
        Html::MakeAreaHtmlCT(member, kind, nextUpdate, updatedOnly);
    }
    void phMakeHtml(const QString& nextUpdate, bool& updatedOnly) override { phHtml::phMakeHtml(nextUpdate, updatedOnly); }
    void MakeTouHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) override {
        Html::MakeTouHtml(member, kind, nextUpdate, updatedOnly);
    }
    void MakeTouHtmlPh(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) override {
        Html::MakeTouHtmlPh(member, kind, nextUpdate, updatedOnly);
    }
    void MakeCSS(std::int16_t mode) override { mHpHelper::MakeCSS(mode); }
    void MakeTouCssPh() override { mHpHelper::MakeTouCssPh(); }
    void MakeEstCountJS() override { mHpHelper::MakeEstCountJS(); }
    void DeleteDataFile() override { Html::DeleteDataFile(); }
    bool ConfirmMemberAuthFile(const QString& path) override { return mHpHelper::ConfirmMemberAuthFile(path); }
    void LogAuthFiles(const QString& stage) override { mHpHelper::LogAuthFiles(stage); }
};

IHpSiteGenerators* g_installed = nullptr;

} // namespace

IHpSiteGenerators& CurrentSiteGenerators() {
    static BuiltInGenerators builtIn;
    return g_installed != nullptr ? *g_installed : builtIn;
}

void InstallSiteGenerators(IHpSiteGenerators* generators) { g_installed = generators; }

} // namespace Html
