#pragma once
// The classic detail page tests: the detail fixture with the built-in classic page
// builder, the website settings at their file defaults and helpers for the page text.

#include "DetailFixture.h"
#include "core/config/SysFile_homepage.h"
#include "web/listbodies/HtmlListBodies.h"

namespace WebTest {

class ClassicFixture : public DetailFixture {
protected:
    void SetUp() override {
        DetailFixture::SetUp();
        Html::SetDetailPageBuilder(0, {});
        SysFile::LoadHomepage();
        ConfigSetting.Company = QStringLiteral("緑町不動産");
        ConfigSetting.TrainNm = QStringLiteral("路線");
        ConfigSetting.StationNm = QStringLiteral("駅");
        ConfigSetting.Syubetu[0].SyumokuName = {QStringLiteral("単身"), QStringLiteral("ファミリー")};
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
        Html::SetAppearString();
    }
    // The page text of a file below the application folder (CP932 decoded).
    QString pageText(const QString& relativePath) { return TextCodec::fromCp932(fileBytes(relativePath)); }
    // Runs the classic run over T_取扱物件 and returns the text of one of its pages.
    QString runPage(const QString& relativePath) {
        Html::MakeDat(0, QString(), false);
        return pageText(relativePath);
    }
};

// How often the text holds the part.
inline int occurrences(const QString& text, const QString& part) {
    return int(text.count(part));
}

} // namespace WebTest
