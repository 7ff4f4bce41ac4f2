// A design preview's own run state: what a production run had set before it is back
// whole afterwards, also when the preview fails, and the preview starts from nothing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "WebFixture.h"
#include "fixedkey/cFixedKey.h"
#include "web/Html.h"

namespace {

class PreviewRun : public WebTest::WebFixture {
protected:
    // A production run half way: member pages of kind 2 with their replacer and pictures.
    void productionRun() {
        Html::ResetRun();
        Html::RunState& r = Html::Run();
        r.RunKind = 2;
        r.RunAudience = 1;
        r.MemberRun = true;
        r.MemberListPrefix = QStringLiteral("../");
        r.PageTitle = QStringLiteral("駐車場物件一覧");
        r.NextUpdateText = QStringLiteral("false");
        production = &Html::FixedKeys();
        Html::Pictures().AnyMemberPicture = true;
    }
    void expectProductionBack() {
        const Html::RunState& r = Html::Run();
        EXPECT_EQ(r.RunKind, 2);
        EXPECT_EQ(r.RunAudience, 1);
        EXPECT_TRUE(r.MemberRun);
        EXPECT_EQ(r.MemberListPrefix, QStringLiteral("../"));
        EXPECT_EQ(r.PageTitle, QStringLiteral("駐車場物件一覧"));
        EXPECT_EQ(r.NextUpdateText, QStringLiteral("false"));
        EXPECT_EQ(Html::FixedKeysIfMade(), production);
        EXPECT_TRUE(Html::Pictures().AnyMemberPicture);
    }
    // What a preview of kind 0, public area does to the state.
    static void previewChanges() {
        Html::RunState& r = Html::Run();
        r.RunKind = 0;
        r.MemberRun = false;
        r.PageTitle = QStringLiteral("XXXXX駅");
        Html::FixedKeys();
        Html::Pictures().AnyPublicPicture = true;
    }
    cFixedKey* production = nullptr;
};

TEST_F(PreviewRun, StartsFromNothingAndGivesTheRunsStateBack) {
    productionRun();
    {
        Html::PreviewRunScope preview;
        const Html::RunState& r = Html::Run();
        EXPECT_EQ(r.RunKind, 0);
        EXPECT_FALSE(r.MemberRun);
        EXPECT_TRUE(r.MemberListPrefix.isEmpty());
        EXPECT_TRUE(r.PageTitle.isEmpty());
        EXPECT_EQ(Html::FixedKeysIfMade(), nullptr);
        EXPECT_FALSE(Html::Pictures().AnyMemberPicture);
        previewChanges();
        EXPECT_NE(Html::FixedKeysIfMade(), production);
    }
    expectProductionBack();
}

TEST_F(PreviewRun, AFailedPreviewGivesTheStateBackToo) {
    productionRun();
    try {
        Html::PreviewRunScope preview;
        previewChanges();
        throw std::runtime_error("preview failed");
    } catch (const std::runtime_error&) {
    }
    expectProductionBack();
}

TEST_F(PreviewRun, NestedPreviewsUnwindInOrder) {
    productionRun();
    {
        Html::PreviewRunScope outer;
        Html::Run().RunKind = 1;
        {
            Html::PreviewRunScope inner;
            EXPECT_EQ(Html::Run().RunKind, 0);
            Html::Run().RunKind = 2;
        }
        EXPECT_EQ(Html::Run().RunKind, 1);
    }
    expectProductionBack();
}

} // namespace
