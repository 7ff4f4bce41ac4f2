// The fixed site scripts: the image overlay's variants, the picture popup, the search
// form's reset script and the version marker, byte for byte where it matters.
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "WebFixture.h"
#include "platform/text/TextCodec.h"
#include "web/styles/HtmlStyles.h"
#include "web/styles/cMakeSearchCGI.h"

namespace {

using namespace WebTest;

// Has mHpHelper write the fixed scripts, the version marker and the site assets, then reads the
// files back as raw bytes and checks them. Writers get backslash paths built on AppFolder(), while
// the checks read through folder.path() with slashes, so both must name the same place. Existing
// files are planted first where replacing or keeping them is the point. Encoding, line ends and
// the file's last bytes are part of what is checked, so no text conversion may come between.
class SiteScripts : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        // The script writers don't make their folder; they throw when it is missing, so it has to
        // exist before a test writes to it.
        QDir().mkpath(folder.path(QStringLiteral("Html/option/js")));
    }
    // A file that can't be opened gives the same empty array as an empty file. A check that
    // something is absent would pass on it, so each file also needs a check for content that must
    // be there. Opened without text mode, so a CR stays visible.
    QByteArray bytes(const QString& relative) {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString js(const char* name) const { return AppFolder() + QStringLiteral("Html\\option\\js\\") + QString::fromLatin1(name); }
};

TEST_F(SiteScripts, OverlayVariantsDifferOnlyInTheirFourImagePaths) {
    const struct {
        const char* name;
        bool sub, member, search;
        // The expected start of the image paths. The search flag outweighs the other two: sub and
        // member alone give "../../../", but with search added the prefix is "cdata/".
        const char* prefix;
    } cases[] = {{"litebox-1.0.js", false, false, false, ""},
                 {"litebox-1.0_s.js", true, false, false, "../../"},
                 {"litebox-1.0-kaiin.js", false, true, false, "../"},
                 {"litebox-1.0_s-kaiin.js", true, true, false, "../../../"},
                 {"search.js", true, true, true, "cdata/"}};
    // An older file stands in the way of the first variant, which must replace it; the check for
    // the opening "// ----" would fail if the new script were appended.
    touch(QStringLiteral("Html/option/js/litebox-1.0.js"), "an older script that is longer than nothing at all");
    QList<QByteArray> others;
    for (const auto& c : cases) {
        mHpHelper::MakeLiteboxJS(js(c.name), c.sub, c.member, c.search);
        // Only LF is cut, so a CR would stay at the end of a line and keep the image patterns
        // below from matching.
        QList<QByteArray> lines = bytes(QStringLiteral("Html/option/js/") + QString::fromLatin1(c.name)).split('\n');
        const QByteArray prefix(c.prefix);
        int images = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The opening quote belongs to the pattern and pins the whole prefix: with an empty
            // prefix, "../option/images/prev.gif" doesn't match.
            for (const char* image : {"loading.gif", "closelabel.gif", "prev.gif", "next.gif"})
                if (lines[i].endsWith(QByteArray("\"") + prefix + "option/images/" + image + "\";")) {
                    // The same placeholder in every variant takes the one permitted difference out
                    // of the comparison. It matches no image name, so a line is counted once at
                    // most.
                    lines[i] = "image line";
                    ++images;
                }
        }
        EXPECT_EQ(images, 4) << c.name;
        const QByteArray rest = lines.join('\n');
        // The first variant has nothing to compare with and becomes the reference for the other
        // four.
        if (!others.isEmpty())
            EXPECT_EQ(rest, others.first()) << c.name;
        others << rest;
    }
    const QByteArray root = bytes(QStringLiteral("Html/option/js/litebox-1.0.js"));
    EXPECT_TRUE(root.contains("var fileLoadingImage = \"option/images/loading.gif\";\nvar fileBottomNavCloseImage = "
                              "\"option/images/closelabel.gif\";\nvar prevImage = \"option/images/prev.gif\";\n"
                              "var nextImage = \"option/images/next.gif\";\n"));
    // No line end follows the last function.
    EXPECT_TRUE(root.endsWith("\nfunction initLightbox() { myLightbox = new Lightbox(); }"));
    // The labels are CP932 bytes: 前 is 91 4F and へ is 82 D6. Written as UTF-8, 前 would be E5 89 8D
    // and the check would fail.
    EXPECT_TRUE(root.contains("alt=\"\x91\x4F\x82\xD6\""));  // 前へ
    EXPECT_TRUE(root.contains("alt=\"\x8E\x9F\x82\xD6\""));  // 次へ
    EXPECT_FALSE(root.contains('\r'));
    EXPECT_FALSE(root.contains('\t'));
    EXPECT_FALSE(root.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(root.startsWith("// ----"));
}

TEST_F(SiteScripts, PopupAndResetScriptsAreAsciiWithLfAfterEveryLine) {
    touch(QStringLiteral("Html/option/js/popup.js"), "old");
    mHpHelper::MakePopupJS(js("popup.js"));
    // The reset script goes to a folder of its own, which SetUp doesn't make here.
    QDir().mkpath(folder.path(QStringLiteral("DaDivu/js")));
    mHpHelper::MakeResetJS(AppFolder() + QStringLiteral("DaDivu\\js\\reset3.js"));
    for (const char* file : {"Html/option/js/popup.js", "DaDivu/js/reset3.js"}) {
        const QByteArray b = bytes(QString::fromLatin1(file));
        EXPECT_TRUE(b.endsWith("}\n")) << file;
        EXPECT_FALSE(b.contains('\r')) << file;
        EXPECT_FALSE(b.startsWith("\xEF\xBB\xBF")) << file;
        // The cast matters where char is signed: byte 0x82 would be -126 there and pass as smaller
        // than 0x80.
        for (const char ch : b)
            EXPECT_TRUE(uchar(ch) < 0x80) << file;
    }
    const QByteArray popup = bytes(QStringLiteral("Html/option/js/popup.js"));
    for (const char* function : {"function popup_set() {", "function getScrollPositionTop() {", "function getScrollPositionLeft() {",
                                 "function getClientWidth() {", "function getSize(img, rHeight, rWidth) {", "function popup_show(obj) {"})
        EXPECT_TRUE(popup.contains(function)) << function;
    const QByteArray reset = bytes(QStringLiteral("DaDivu/js/reset3.js"));
    EXPECT_TRUE(reset.startsWith("function FormReset(){\n"));
    for (const char* field : {"price1", "price2", "kind", "space1", "space2", "area1", "area2"})
        EXPECT_TRUE(reset.contains(QByteArray("document.data.") + field + ".value = \"\";")) << field;
    EXPECT_EQ(reset.count("try{"), 4);
}

TEST_F(SiteScripts, VersionMarkerEndsRightAfterTheVersion) {
    // The older marker ends in CR LF, so a leftover of it would break the exact comparison below.
    touch(QStringLiteral("Html/Version"), "an older marker\r\n");
    mHpHelper::MakeVersionFile(AppFolder() + QStringLiteral("Html\\Version"));
    EXPECT_EQ(bytes(QStringLiteral("Html/Version")), TextCodec::toCp932(QStringLiteral("＠kelto-Tavlen 賃貸版 Version7.25 QX")));
    EXPECT_TRUE(bytes(QStringLiteral("Html/Version")).endsWith(" QX"));
}

TEST_F(SiteScripts, AMissingFolderIsAnErrorAndWritesNothing) {
    EXPECT_THROW(mHpHelper::MakePopupJS(AppFolder() + QStringLiteral("Html\\none\\popup.js")), AppError);
    EXPECT_THROW(mHpHelper::MakeLiteboxJS(AppFolder() + QStringLiteral("Html\\none\\l.js"), false, false, false), AppError);
    // The failed calls must not have made the folder on the way either.
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/none"))));
}

TEST_F(SiteScripts, MissingSiteFilesAreCopiedAndTheOfficesOwnKept) {
    touch(QStringLiteral("Html/option/css/lightbox.css"), "the office's own");
    mHpHelper::CopySiteAssets();
    EXPECT_EQ(bytes(QStringLiteral("Html/option/css/lightbox.css")), QByteArray("the office's own"));
    // An empty result covers both a script that wasn't copied and one copied without content.
    for (const char* script : {"js/prototype.lite.js", "js/moo.fx.js", "js/jquery.js"})
        EXPECT_FALSE(bytes(QStringLiteral("Html/option/") + QString::fromLatin1(script)).isEmpty()) << script;
    const struct {
        const char* file;
        int width, height;
    } pictures[] = {{"images/loading.gif", 32, 32}, {"images/closelabel.gif", 66, 22}, {"images/prev.gif", 20, 20},
                    {"images/next.gif", 20, 20},     {"link_arrow.png", 12, 12},         {"no_link_arrow.png", 12, 12},
                    {"PreviewDummy.png", 160, 120}};
    // A QImage that can't be loaded has size 0 x 0, so a missing or unreadable picture fails the
    // size check too.
    for (const auto& p : pictures) {
        const QImage image(folder.path(QStringLiteral("Html/option/") + QString::fromLatin1(p.file)));
        EXPECT_EQ(image.size(), QSize(p.width, p.height)) << p.file;
    }
}

} // namespace
