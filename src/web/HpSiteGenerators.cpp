// The built-in generator set of the website output run: the generators that exist
// are called, the others stand as the interface's empty members.
#include "web/IHpSiteGenerators.h"

#include "core/config/HpGeneralSetting.h"
#include "web/Html.h"
#include "web/listbodies/HtmlListBodies.h"
#include "web/detail/HtmlDetail.h"
#include "web/mobile/phHtml.h"
#include "web/station/HtmlStation.h"
#include "web/styles/HtmlStyles.h"

namespace Html {

namespace {

class BuiltInGenerators : public IHpSiteGenerators {
public:
    void BeginRun(bool updatedOnly, const QString& nextUpdate) override {
        ResetRun();
        mHpHelper::CopySiteAssets();
        m_detailPagesDone = false;
        m_updatedOnly = updatedOnly;
        m_nextUpdate = nextUpdate;
    }
    // The classic station run writes the detail pages of both property tables itself,
    // in the public run of the first published kind.
    void MakeHtml(bool member, std::int16_t kind, const QString& nextUpdate, bool updatedOnly) override {
        Html::MakeHtml(member, kind, nextUpdate, updatedOnly);
    }
    // The detail pages of both property tables come with the first station list of a
    // run: the detail run writes every kind and area of a table in one pass.
    void MakeHtmlCT(bool, std::int16_t, const QString&, bool) override { detailPages(); }
    void phMakeHtml(const QString& nextUpdate, bool& updatedOnly) override { phHtml::phMakeHtml(nextUpdate, updatedOnly); }
    void MakeCSS(std::int16_t mode) override { mHpHelper::MakeCSS(mode); }
    void MakeTouCssPh() override { mHpHelper::MakeTouCssPh(); }
    void MakeEstCountJS() override { mHpHelper::MakeEstCountJS(); }
    bool ConfirmMemberAuthFile(const QString& path) override { return mHpHelper::ConfirmMemberAuthFile(path); }
    void LogAuthFiles(const QString& stage) override { mHpHelper::LogAuthFiles(stage); }

private:
    void detailPages() {
        if (m_detailPagesDone)
            return;
        m_detailPagesDone = true;
        RunState& r = Run();
        r.UpdatedOnly = m_updatedOnly;
        r.NextUpdateText = m_nextUpdate;
        r.MemberRun = false;
        r.RunAudience = 0;
        // What a station list run loads before its detail pages: the detail item sets
        // and the edition word; a page of the run reads them for every property.
        SetAppearString();
        r.NoEditionWord = HpGeneralSetting.DeleteEditionName;
        for (std::int16_t table = 0; table <= 1 && !OutputCancel(); ++table)
            MakeDat(table, QString(), false);
    }

    bool m_detailPagesDone = false;
    bool m_updatedOnly = false;
    QString m_nextUpdate;
};

IHpSiteGenerators* g_installed = nullptr;

} // namespace

IHpSiteGenerators& CurrentSiteGenerators() {
    static BuiltInGenerators builtIn;
    return g_installed != nullptr ? *g_installed : builtIn;
}

void InstallSiteGenerators(IHpSiteGenerators* generators) { g_installed = generators; }

} // namespace Html
