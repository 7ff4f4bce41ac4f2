// The field renderer's picture items (thumbnail, lightbox, detail link, key icon) and
// the property number with the new icons.
#include <QImage>
#include <gtest/gtest.h>

#include "FieldFixture.h"
#include "core/config/cImageObject.h"

namespace {

using namespace WebTest;

// Checks the picture items and the property number with its new icons, which need more than a row:
// picture records in 画像マスタ, real image files in the fixture's folder and page settings. A typical
// test selects a row, adds a record with addPicture, writes the matching file with placeFile and
// compares field's markup with text built by thumb, key and name. Record and file must agree in
// slot and member flag, since a record without its file is passed over.
class FieldPicturesTest : public FieldFixture {
protected:
    void addPicture(qint64 number, int kind, int order, int member, const QString& comment = {}) {
        db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                  "VALUES (?,?,?,-1,?,?,'')"),
                   {number, kind, order, member, comment});
    }
    // The published file of a slot: a 100 x 50 picture.
    void placeFile(qint32 number, qint32 slot, qint32 member) {
        // The path comes from the program's own ImagePath, then its application folder is cut off
        // and its backslashes are turned, so the same relative path lands inside the test folder.
        const QString path = ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, member);
        const QString file = folder.path(path.mid(AppFolder().size()).replace(u'\\', u'/'));
        // Saving an image does not create directories, so they are made first.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QImage img(100, 50, QImage::Format_RGB32);
        img.fill(Qt::white);
        // ASSERT_TRUE needs a function that returns void, and a failure leaves this helper only,
        // not the calling test.
        ASSERT_TRUE(img.save(file, "PNG"));
    }
    // Height 25 and width 50 are the 100 x 50 file of placeFile scaled to half.
    static QString thumb(const QString& src, const QString& alt = {}) {
        return QStringLiteral("<div class=\"popup_show\"><span class=\"popup\"><img src=\"") + src
               + QStringLiteral("\" border=\"0\" height=\"25\" width=\"50\" alt=\"") + alt + QStringLiteral("\" /></span></div>");
    }
    static QString key(const QString& prefix = {}) {
        return QStringLiteral("<img src=\"") + prefix + QStringLiteral("option/key.gif\" border=\"0\" alt=\"会員のみ閲覧可能\" />");
    }
    static QString name(qint32 number, qint32 slot) { return ImageObject().ImageName(number, slot); }
};

TEST_F(FieldPicturesTest, FirstPublishedPictureWithItsFileAsLightbox) {
    useRow(12, cols("種別=0"));
    addPicture(12, 1, 1, 0, QStringLiteral("一枚目"));  // no file
    addPicture(12, 1, 2, 0, QStringLiteral("間取図"));
    placeFile(12, 2, 0);
    // This setting supplies the thumbnail's alt text, while the link's title is the picture's own
    // comment.
    HpGeneralSetting.MadoriExplanatory = QStringLiteral("間取");
    const QString src = QStringLiteral("2/") + name(12, 2);
    EXPECT_EQ(field(12, QStringLiteral("間取画像")), QStringLiteral("<a href=\"") + src
                                                        + QStringLiteral("\" rel=\"lightbox\" title=\"間取図\" target=\"_blank\">")
                                                        + thumb(src, QStringLiteral("間取")) + QStringLiteral("</a>"));
    EXPECT_EQ(field(12, QStringLiteral("写真画像")), QStringLiteral("&nbsp;"));
}

TEST_F(FieldPicturesTest, MemberOnlyPictureShowsTheKeyOnPublicPagesOnly) {
    useRow(12, cols("種別=0;公開オプション=0"));
    addPicture(12, 2, 1, 1);
    placeFile(12, 4, 1);  // photo 1 is slot 4
    const QString publicSrc = QStringLiteral("kaiin/4/") + name(12, 4);
    EXPECT_EQ(field(12, QStringLiteral("写真画像"), -1),
              QStringLiteral("<a href=\"") + publicSrc + QStringLiteral("\" rel=\"lightbox\" title=\"\" target=\"_blank\">") + key()
                  + QStringLiteral("</a>"));
    // From here the page is a member page: the thumbnail replaces the key, and the path loses its
    // kaiin folder. MemberListPrefix is not put before the picture, as the comparison starts right
    // at the opening quote.
    Html::Run().MemberRun = true;
    Html::Run().RunAudience = 1;
    Html::Run().MemberListPrefix = QStringLiteral("../");
    const QString memberSrc = QStringLiteral("4/") + name(12, 4);
    EXPECT_TRUE(field(12, QStringLiteral("写真画像"), -1).contains(thumb(memberSrc)));
}

TEST_F(FieldPicturesTest, DetailLinksByKindAndBucket) {
    HpKyojyu[0].ImageLinkTarget = 1;
    HpKyojyu[0].DescriptionLinkTarget = QStringLiteral("_blank");
    // Copied so that the two kinds of property, 種別 0 and 1, are rendered with the same link
    // settings; only the page name then differs, ssi or dat.
    HpJigyo[0] = HpKyojyu[0];
    const struct {
        qint64 number;
        const char* columns;
        const char* href;
    } cases[] = {{12345, "種別=0", "syousai/2/12345ssi.html"}, {12346, "種別=1", "syousai/2/12346dat.html"}};
    for (const auto& c : cases) {
        useRow(c.number, cols(c.columns));
        addPicture(c.number, 1, 1, 0);
        placeFile(qint32(c.number), 1, 0);
        EXPECT_EQ(field(c.number, QStringLiteral("間取画像")),
                  QStringLiteral("<a href=\"") + QString::fromUtf8(c.href) + QStringLiteral("\" target=\"_blank\" title=\"物件番号：")
                      + QString::number(c.number) + QStringLiteral("の詳細ページへ\">")
                      + thumb(QStringLiteral("1/") + name(qint32(c.number), 1)) + QStringLiteral("</a>"));
    }
    HpKyojyu[0].SearchCgi = 1;
    HpGeneralSetting.Syousai = QStringLiteral("https://ex.jp");
    // The loop left 12346 as the current row, so the first property is selected again before its
    // link is checked with the absolute address.
    selectRow(12345);
    EXPECT_TRUE(field(12345, QStringLiteral("間取画像"))
                    .startsWith(QStringLiteral("<a href=\"https://ex.jp/syousai/2/12345ssi.html\" target=")));
}

TEST_F(FieldPicturesTest, HeldPropertiesOpenTheLightbox) {
    HpKyojyu[0].ImageLinkTarget = 1;
    addHeld(7, cols("種別=0"));
    // The row is taken from the other property table. The same ImageLinkTarget leads to a detail
    // page for live properties, but here the lightbox is used.
    selectRow(7, QStringLiteral("T_不要物件"));
    addPicture(7, 1, 1, 0);
    placeFile(7, 1, 0);
    EXPECT_TRUE(field(7, QStringLiteral("間取画像")).contains(QStringLiteral("rel=\"lightbox\"")));
}

TEST_F(FieldPicturesTest, NewIconsByRegistrationDate) {
    // The last value is the number of days a mark lasts. Today's 06/14 gets the first mark, 06/08
    // is 6 days old and gets the second, and 06/07 has reached 7 days and gets none.
    const auto marks = [] {
        for (auto* records : {&HpKyojyu, &HpJigyo}) {
            for (HpPageSetting& p : *records) {
                p.NewMark1 = {0, QStringLiteral(".gif"), QStringLiteral("新着"), 1};
                p.NewMark2 = {0, QStringLiteral(".png"), QStringLiteral("1週間"), 7};
            }
        }
    };
    // Each variant calls marks itself, because runCases clears the page settings before every
    // case.
    const auto hide = [marks] {
        marks();
        HpKyojyu[0].BukkenNoHide = 1;
    };
    const auto lineBreak = [marks] {
        marks();
        HpKyojyu[0].NewIconbr = 1;
    };
    const auto memberBusiness = [marks] {
        marks();
        Html::Run().MemberRun = true;
        Html::Run().RunAudience = 1;
        Html::Run().MemberListPrefix = QStringLiteral("../");
    };
    // runCases numbers the rows from 100, so the expected numbers are positions in this table:
    // inserting a case shifts those after it. BukkenNoHide drops the number in list cells only, as
    // 105 shows.
    runCases({
        {"物件番号", "種別=0;登録日=2026/06/14", "<img src=\"option/k_pic_new.gif\" alt=\"新着\" />100", -1, marks},
        {"物件番号", "種別=0;登録日=2026/06/08", "<img src=\"option/k_pic_new1.png\" alt=\"1週間\" />101", -1, marks},
        {"物件番号", "種別=0;登録日=2026/06/07", "102", -1, marks},
        {"物件番号", "種別=0;登録日=2026/06/14", "103", 0, marks},
        {"物件番号", "種別=0;登録日=2026/06/07", "", -1, hide},
        {"物件番号", "種別=0;登録日=2026/06/07", "105", 0, hide},
        {"物件番号", "種別=0;登録日=2026/06/14", "<img src=\"option/k_pic_new.gif\" alt=\"新着\" />", -1, hide},
        {"物件番号", "種別=0;登録日=2026/06/14", "<img src=\"option/k_pic_new.gif\" alt=\"新着\" /><br>107", -1, lineBreak},
        {"物件コード", "種別=1;登録日=2026/06/14;物件コード=A-1", "<img src=\"../option/z_kaiin_pic_new.gif\" alt=\"新着\" />A-1", -1,
         memberBusiness},
        {"物件コード", "種別=0;登録日=", "", -1, marks},
    });
}

} // namespace
