// The two-, four- and eight-frame flyer pages drawn by the preview window from property
// rows: frame places, cell texts, pictures, feature icons, heading line and legend. A
// PNG of each fixture page goes to the test log folder for people to look at.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

#include "AdvPrintFixture.h"
#include "core/config/ConfigSetting.h"
#include "flyer/fAdvView.h"
#include "flyer/fAdvViewRequest.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "ui/ToolBar.h"

namespace {

using PD = PageDocument;
// Page units per millimetre. The tests give places in millimetres and multiply: the right frame at
// 149.5 mm starts at 8476.65 units.
constexpr double kMm = 56.7;

// Draws a page in a preview window and checks the recorded drawing operations of its document
// instead of pixels. A test stores rows with property and feature, calls page, and then looks for
// texts, rectangles and pictures.
class AdvLayouts : public AdvPrint {
protected:
    void SetUp() override {
        AdvPrint::SetUp();
        fAdvView::registerWindow();
        QDir().mkpath(app.path(QStringLiteral("Icon")));
        QDir().mkpath(app.path(QStringLiteral("Jpeg")));
        QDir().mkpath(app.path(QStringLiteral("Draw")));
        // Starts without features, so that legend and icons hold only what a test adds.
        db.execute(QStringLiteral("DELETE FROM 特色マスタ"));
        // ConfigSetting is global. The company name set here is looked for in the band and in the
        // exported PDF, and the two names of kind 1 are what the eight-frame test finds joined in
        // a cell.
        ConfigSetting.Company = QStringLiteral("青葉不動産");
        ConfigSetting.Syubetu[1].SyumokuName = {QStringLiteral("店舗"), QStringLiteral("事務所")};
    }
    // The view is null if the window has already been destroyed. The answer is set before the
    // close so that a question raised by it gets No, and the events queued by the close run before
    // the base class takes its parts down.
    void TearDown() override {
        if (view) {
            answer = MsgBox::vbNo;
            view->close();
        }
        QApplication::processEvents();
        FileChooser::setSaveHandler({});
        WindowRegistry::unregisterFactory(QStringLiteral("fAdvView"));
        AdvPrint::TearDown();
    }
    // A live property with the given columns.
    void property(qint64 no, int kind, const QList<std::pair<QString, QVariant>>& values, bool archived = false) {
        const QString table = archived ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
        addProperty(no, kind, table);
        for (const auto& [column, value] : values)
            db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET [") + column +
                           QStringLiteral("]=? WHERE 物件番号=?"),
                       {value, no});
    }
    // The icon is written where fAdvView itself looks for it, so the drawing code finds it by kind
    // and number. With icon false the row exists without a file, the case the legend test needs.
    void feature(int kind, int no, const QString& name, bool onFlyer, bool icon = true) {
        db.execute(QStringLiteral("INSERT INTO 特色マスタ (特色No, 特色名称, 種別番号, 表示順番, チラシ表示) VALUES (?, ?, ?, ?, ?)"),
                   {no, name, kind, no, onFlyer ? -1 : 0});
        if (icon) {
            QImage image(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::green);
            ASSERT_TRUE(image.save(AppEnv::nativePath(fAdvView::FeatureIconPath(kind, no)), "ICO"));
        }
    }
    // Puts a picture where the preview looks for its replacement image; only a test that calls
    // this can expect one to be drawn.
    void noImage() {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(AppEnv::nativePath(fAdvView::NoImagePath()), "BMP"));
    }
    // Builds a window and draws one page. Frame type 1 takes two contents, 2 takes four and 3
    // takes nine; an entry holds the property number, whether the name is shown and a further
    // flag, and an empty entry leaves its frame blank. The pointer is replaced on each call, so a
    // test that draws twice closes the earlier window first.
    fAdvView& page(int frameType, const QStringList& contents, int kind = 0, int printDate = 0,
                   const QString& deadline = QStringLiteral("2016/09/30")) {
        view = new fAdvView(nullptr);
        // The value 999 stands for a slot without a picture of its own; the two-frame test gets
        // the no-image picture from it.
        view->setImage2_1({999, 999});
        view->setImage2_2({999, 999});
        view->setImage4_1({999, 999, 999, 999});
        view->setImage4_2({999, 999, 999, 999});
        view->setImage9(QList<int>(9, 999));
        // Read before drawing. A test that wants another parameter must change it between these
        // two calls, which is why the price-colour test builds its window by hand.
        view->ReadParameter();
        view->Document_Print(frameType, kind, contents, QStringLiteral("今月のおすすめ物件"), deadline, printDate, 1, true);
        return *view;
    }
    void savePicture(const QString& name) {
        // Beside the test program, for people to look at.
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/flyer-pages");
        QDir().mkpath(dir);
        const QString path = dir + u'/' + name + QStringLiteral(".png");
        view->Document().renderImage(0, 60).save(path);
        // The path goes into the test report, so the picture can be found from there.
        RecordProperty("page", path.toStdString());
        EXPECT_EQ(view->Document().pageCount(), 1) << name.toStdString();   // one page, whatever it holds
    }
    // The operations belong to the document of the current view. Pointers and references into them
    // must not be used after that window is closed; copy the values needed later.
    const std::vector<PD::Op>& ops() const { return view->Document().pageOps(0); }
    // Looks for the whole text, not a part, and gives the first match or null. So a search for
    // 特色14 does not find 特色14 他, and the tests can tell the two apart.
    const PD::Op* text(const QString& t) const {
        for (const PD::Op& op : ops())
            if (op.kind == PD::Op::Text && op.text == t)
                return &op;
        return nullptr;
    }
    // Compares the top left corner only, within 2 units or about 0.04 mm; the size is left to the
    // caller. The results are copies and outlive the window.
    QList<PD::Op> rects(double leftMm, double topMm) const {
        QList<PD::Op> found;
        for (const PD::Op& op : ops())
            if (op.kind == PD::Op::Rectangle && std::abs(op.rect.left() - leftMm * kMm) < 2 &&
                std::abs(op.rect.top() - topMm * kMm) < 2)
                found << op;
        return found;
    }
    // Pictures of about the icon size (4 mm).
    int icons() const {
        int n = 0;
        // A width within 10 units of 226.8 counts as an icon. The limit of 170 mm keeps the
        // legend's icons out, which lie below 175 mm.
        for (const PD::Op& op : ops())
            n += op.kind == PD::Op::Picture && std::abs(op.rect.width() - 4 * kMm) < 10 && op.rect.top() < 170 * kMm;
        return n;
    }

    // Becomes null by itself when the window is destroyed, so TearDown does not touch a dead one.
    QPointer<fAdvView> view;
};

TEST_F(AdvLayouts, TwoFramesOnlyTheSecondEntryDrawsTheRightFrameAndTheBand) {
    QStringList features;
    // One more than a frame lists: the fourteenth gets 他 added and the fifteenth is not drawn.
    for (int i = 1; i <= 15; ++i)
        features << QStringLiteral("特色%1").arg(i);
    noImage();
    property(11, 0, {{QStringLiteral("物件名"), QStringLiteral("青葉ハイツ")}, {QStringLiteral("号室"), QStringLiteral("101")},
                     {QStringLiteral("駅名"), QStringLiteral("青葉台")}, {QStringLiteral("賃料"), 85000},
                     {QStringLiteral("特色"), features.join(QStringLiteral("、"))}});
    // The first entry is empty, the second is the right frame, and its first False switches the
    // name off.
    page(1, {QString(), QStringLiteral("11,False,False")});
    savePicture(QStringLiteral("two-frames"));
    EXPECT_EQ(rects(149.5, 5).size(), 1);   // the frame outline
    EXPECT_TRUE(rects(5.5, 5).isEmpty());   // the left frame stays blank
    EXPECT_EQ(rects(5.5, 174).size(), 1);   // the band
    EXPECT_NE(text(QStringLiteral("85,000円")), nullptr);
    EXPECT_NE(text(QStringLiteral("特色14 他")), nullptr);
    EXPECT_EQ(text(QStringLiteral("特色15")), nullptr);
    EXPECT_NE(text(QStringLiteral("特色13")), nullptr);
    // Name off: no name box, no name; both slots 999: the no-image picture fills the 144 mm cell.
    EXPECT_TRUE(rects(149.5 + 68, 8).isEmpty());
    EXPECT_EQ(text(QStringLiteral("青葉ﾊｲﾂ 101号室")), nullptr);
    int pictures = 0;
    for (const PD::Op& op : ops())
        if (op.kind == PD::Op::Picture) {
            ++pictures;
            // The centre lies 90 mm down, half of the 144 mm cell below its top at 18 mm. The
            // allowance of 2 mm covers the fitting of the picture into the cell.
            EXPECT_NEAR(op.rect.center().y(), (5 + 3 + 10 + 72) * kMm, 2 * kMm);
            EXPECT_NEAR(op.rect.center().x(), (149.5 + 68 + 35.5) * kMm, 2 * kMm);
        }
    // The blank left frame must not draw a no-image picture of its own.
    EXPECT_EQ(pictures, 1);
}

TEST_F(AdvLayouts, TwoFramesExactlyFourteenFeaturesNameShownAndPriceColourZero) {
    QStringList features;
    // Exactly as many as fit, so the last one stands without 他.
    for (int i = 1; i <= 14; ++i)
        features << QStringLiteral("特色%1").arg(i);
    property(12, 0, {{QStringLiteral("物件名"), QStringLiteral("青葉ハイツ")}, {QStringLiteral("号室"), QStringLiteral("101")},
                     {QStringLiteral("特色"), features.join(QStringLiteral("、"))}}, true);   // archived: drawn the same
    view = new fAdvView(nullptr);
    view->setImage2_1({999, 999});
    view->setImage2_2({999, 999});
    view->ReadParameter();
    // Set after ReadParameter so that the value is the one the drawing sees.
    view->Parameter().PriceLeft = QStringLiteral("0");
    view->Document_Print(1, 0, {QStringLiteral("12,True,False"), QString()}, QString(), QString(), 0, 1, true);
    EXPECT_NE(text(QStringLiteral("特色14")), nullptr);
    EXPECT_EQ(text(QStringLiteral("特色14 他")), nullptr);
    // The name is drawn with half-width katakana, and the room number 101 gets 号室 after it.
    EXPECT_NE(text(QStringLiteral("青葉ﾊｲﾂ 101号室")), nullptr);
    ASSERT_EQ(rects(5.5 + 68, 8).size(), 1);   // the name box
    const QList<PD::Op> price = rects(5.5 + 3, 5 + 20.5);
    ASSERT_EQ(price.size(), 1);
    // A price colour of zero leaves the box at 25.5 mm without a fill, while the box at 8 mm in
    // the same column is still filled; the zero concerns the price alone.
    EXPECT_EQ(price[0].brushStyle, PD::BrushTransparent);   // outline only
    EXPECT_EQ(rects(5.5 + 3, 8)[0].brushStyle, PD::BrushSolid);
}

// A business property whose common fee is Null (an import, an older row) reads it as 0:
// the zero text before the per-tsubo part; a deposit or key money left Null with its
// unit set keeps its caption.
TEST_F(AdvLayouts, NullFeesOfABusinessFrameReadAsZero) {
    // Null and zero are mixed on purpose: the common fee is Null, the fee per tsubo is 0, and
    // deposit and key money have a unit but no amount.
    property(31, 1, {{QStringLiteral("共益費_管理費"), QVariant()}, {QStringLiteral("坪管理費"), 0}, {QStringLiteral("敷金"), QVariant()}, {QStringLiteral("敷金単位"), QStringLiteral("ヶ月")},
                     {QStringLiteral("礼金"), QVariant()}, {QStringLiteral("礼金単位"), QStringLiteral("ヶ月")}});
    // The same property goes through the two-frame and the four-frame layout, which must treat the
    // Null alike.
    const struct {
        int frameType;
        QStringList contents;
    } cases[] = {{1, {QStringLiteral("31,True,False"), QString()}},
                 {2, {QStringLiteral("31,True,False"), QString(), QString(), QString()}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameType);
        page(c.frameType, c.contents, 1);
        // The first dash is the common fee read as zero, the part in brackets the fee per tsubo.
        // If Null were taken as no text, only the bracket would remain, which the next check rules
        // out.
        EXPECT_NE(text(QStringLiteral("-(-/坪)")), nullptr);
        EXPECT_EQ(text(QStringLiteral("(-/坪)")), nullptr);
        EXPECT_NE(text(QStringLiteral("敷金")), nullptr);
        EXPECT_NE(text(QStringLiteral("礼金")), nullptr);
        view->close();
        QApplication::processEvents();
    }
}

TEST_F(AdvLayouts, FourFramesPlaceTheFrameByIndexWithBusStopLineAndAtMost32Icons) {
    QString codes;
    // Thirty-five features with mark and icon, and a code string with a 1 at each position from 0
    // to 34. All of them qualify, so the 32 found below come from the limit of the frame.
    for (int j = 0; j <= 34; ++j) {
        feature(0, j, QStringLiteral("設備%1").arg(j), true);
        codes += u'1';
    }
    property(21, 0, {{QStringLiteral("駅名"), QStringLiteral("青葉台")}, {QStringLiteral("特色コード"), codes},
                     {QStringLiteral("バス停名"), QStringLiteral("市役所前")}, {QStringLiteral("バス停手段"), QStringLiteral("徒歩")},
                     {QStringLiteral("バス停時間"), 5}, {QStringLiteral("バス停種別"), QStringLiteral("最寄")}});
    // Has a bus stop and its minutes but no kind, the case in which the line is dropped.
    property(22, 0, {{QStringLiteral("バス停名"), QStringLiteral("駅南口")}, {QStringLiteral("バス停時間"), 3}});
    page(2, {QString(), QString(), QString(), QStringLiteral("21,True,False")});
    savePicture(QStringLiteral("four-frames"));
    // The fourth entry lands in the right column at 149.5 mm and in the lower row at 94 mm; the
    // check after it looks where the first entry would start, at 5.5 and 14 mm.
    EXPECT_EQ(rects(149.5, 94).size(), 1);   // the title box of frame 3
    EXPECT_TRUE(rects(5.5, 14).isEmpty());
    EXPECT_NE(text(QStringLiteral("最寄")), nullptr);
    EXPECT_NE(text(QStringLiteral("市役所前より徒歩5分")), nullptr);
    EXPECT_EQ(icons(), 32);
    // Without a bus-stop kind the line is left out.
    view->close();
    QApplication::processEvents();
    page(2, {QStringLiteral("22,False,False"), QString(), QString(), QString()});
    EXPECT_EQ(text(QStringLiteral("駅南口より3分")), nullptr);
    // The search above knows only one wording; this loop also catches the bus-stop name followed
    // by something else.
    for (const PD::Op& op : ops())
        EXPECT_FALSE(op.text.startsWith(QStringLiteral("駅南口"))) << op.text.toStdString();
}

TEST_F(AdvLayouts, EightFramesDrawCellsDownTheColumnsAndKeepCellEightForTheBand) {
    QString codes;
    // Twenty-five qualify and 21 are drawn: the smaller frame has a lower limit than the
    // four-frame one.
    for (int j = 0; j < 25; ++j) {
        feature(1, j, QStringLiteral("設備%1").arg(j), true);
        codes += u'1';
    }
    property(31, 1, {{QStringLiteral("種目コード"), QStringLiteral("11")}, {QStringLiteral("特色コード"), codes}});
    property(32, 1, {});
    // Nine entries for eight frames, because the index counts the band's cell as well.
    QStringList contents(9);
    contents[3] = QStringLiteral("31,True,False");
    contents[8] = QStringLiteral("32,True,False");   // never drawn: the band's cell
    page(3, contents, 1);
    savePicture(QStringLiteral("eight-frames"));
    // Entry 3 opens the second column at 101 mm, since entries 0 to 2 fill the first one from top
    // to bottom. Entry 8 would be the third cell of the column at 196.5 mm, which the band
    // occupies.
    EXPECT_EQ(rects(101, 14).size(), 1);
    EXPECT_TRUE(rects(5.5, 14).isEmpty());
    EXPECT_TRUE(rects(196.5, 129).isEmpty());   // no frame in cell 8
    EXPECT_EQ(rects(196.5, 134.5).size(), 1);   // its band
    EXPECT_EQ(icons(), 21);
    // The code 11 selects both names set in SetUp, and they are drawn as one text with a
    // half-width dot between them.
    EXPECT_NE(text(QStringLiteral("店舗･事務所")), nullptr);
}

TEST_F(AdvLayouts, EightFrameBandWithoutABandFileLetsEveryCompanyTextWrap) {
    ConfigSetting.License = QStringLiteral("東京都知事免許（３）第１２３４５号");
    ConfigSetting.Member = {QStringLiteral("公益社団法人　全国宅地建物取引業保証協会会員"), QStringLiteral("協会二"),
                            QStringLiteral("協会三")};
    ConfigSetting.Address = QStringLiteral("東京都千代田区一番町１－２－３");
    ConfigSetting.Tel = QStringLiteral("03-1234-5678");
    ConfigSetting.Fax = QStringLiteral("03-1234-5679");
    ConfigSetting.URL = QStringLiteral("https://aoba.example.jp/");
    ConfigSetting.Email = QStringLiteral("info@aoba.example.jp");
    // Nine empty entries draw no frames, so the texts found belong to the heading, the legend or
    // the band.
    page(3, QStringList(9));
    // The expected strings are complete texts: telephone and fax share one, and the captions are
    // part of it.
    const QString texts[] = {ConfigSetting.License,
                             ConfigSetting.Member[0],
                             ConfigSetting.Member[2],
                             QStringLiteral("青葉不動産"),
                             ConfigSetting.Address,
                             QStringLiteral("TEL : 03-1234-5678    FAX : 03-1234-5679"),
                             QStringLiteral("URL : https://aoba.example.jp/"),
                             QStringLiteral("E-mail : info@aoba.example.jp")};
    for (const QString& t : texts) {
        const PD::Op* op = text(t);
        ASSERT_NE(op, nullptr) << t.toStdString();
        EXPECT_TRUE(op->wordWrap) << t.toStdString();
    }
}

TEST_F(AdvLayouts, EightFrameBandWithoutABandFileDropsTheRowsOfEmptyAssociationLines) {
    ConfigSetting.License = QStringLiteral("東京都知事免許（３）第１２３４５号");
    ConfigSetting.Address = QStringLiteral("東京都千代田区一番町１－２－３");
    // The licence row and the address row, with every association line, then with
    // the second and third lines empty: the address moves up by those two rows.
    double addressBelowLicence[2] = {};
    const QString members[2][3] = {{QStringLiteral("協会一"), QStringLiteral("協会二"), QStringLiteral("協会三")},
                                   {QStringLiteral("協会一"), QString(), QString()}};
    // The two rounds differ only in the second and third association lines.
    for (int c = 0; c < 2; ++c) {
        for (int m = 0; m < 3; ++m)
            ConfigSetting.Member[size_t(m)] = members[c][m];
        page(3, QStringList(9));
        const PD::Op* licence = text(ConfigSetting.License);
        const PD::Op* address = text(ConfigSetting.Address);
        ASSERT_NE(licence, nullptr);
        ASSERT_NE(address, nullptr);
        ASSERT_NE(text(QStringLiteral("協会一")), nullptr);
        // Measured from the licence row, so a shift of the whole block does not count. The value
        // is taken before the close, which ends the life of both pointers.
        addressBelowLicence[c] = address->rect.top() - licence->rect.top();
        view->close();
        QApplication::processEvents();
    }
    // Two rows have to go, so the gap must shrink by more than 4 mm; a difference from rounding
    // alone would not pass.
    EXPECT_LT(addressBelowLicence[1], addressBelowLicence[0] - 4 * kMm);
}

TEST_F(AdvLayouts, TheHeadingSizesItsRightColumnByTheWiderTextAndStays285mmWide) {
    page(2, QStringList(4));
    const PD::Op* date = text(QStringLiteral("[ 2016/12/31 ]"));
    const PD::Op* expiry = text(QStringLiteral("広告有効期限 : 2016/09/30"));
    const PD::Op* title = text(QStringLiteral("今月のおすすめ物件"));
    ASSERT_NE(date, nullptr);
    ASSERT_NE(expiry, nullptr);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(date->font.size, 16);
    EXPECT_EQ(expiry->font.size, 8);
    EXPECT_EQ(title->font.size, 24);
    EXPECT_GT(expiry->rect.top(), date->rect.top());
    // Copied now, because the pointers into the first page are not valid after the close.
    const double shortTitle = title->rect.width();
    const QRectF shortExpiry = expiry->rect;
    view->close();
    QApplication::processEvents();

    // Longer than the date and the short deadline, so it becomes the text that sets the width of
    // the right column.
    const QString longDeadline = QStringLiteral("2016/09/30（ご成約の場合は終了となります。詳しくは店頭でお尋ねください）");
    page(3, QStringList(9), 0, 0, longDeadline);
    const PD::Op* longExpiry = text(QStringLiteral("広告有効期限 : ") + longDeadline);
    const PD::Op* narrowed = text(QStringLiteral("今月のおすすめ物件"));
    ASSERT_NE(longExpiry, nullptr);
    ASSERT_NE(narrowed, nullptr);
    EXPECT_LT(narrowed->rect.width(), shortTitle - 10 * kMm);
    // What the right column gains the title loses: the sum of both widths stays the same within 20
    // units, about 0.35 mm.
    EXPECT_NEAR(narrowed->rect.width() + longExpiry->rect.width(), shortTitle + shortExpiry.width(), 20);
    view->close();
    QApplication::processEvents();

    // The last but one argument is the print-date choice: 0 shows the creation date and 1 hides
    // it. The expiry must keep the very rectangle of the first page, so hiding the date moves
    // nothing.
    page(2, QStringList(4), 0, 1);   // creation date hidden: the same widths
    EXPECT_EQ(text(QStringLiteral("[ 2016/12/31 ]")), nullptr);
    ASSERT_NE(text(QStringLiteral("広告有効期限 : 2016/09/30")), nullptr);
    EXPECT_EQ(text(QStringLiteral("広告有効期限 : 2016/09/30"))->rect, shortExpiry);
}

TEST_F(AdvLayouts, TheLegendListsTheFlyerFeaturesOfTheKindBelowTheLeftFrames) {
    // Each row differs in one respect: feature 3 is not meant for the flyer, feature 5 has no icon
    // file and the last one belongs to the other kind. Three are left for the four-frame legend.
    feature(0, 1, QStringLiteral("オートロック"), true);
    feature(0, 2, QStringLiteral("駐輪場"), true);
    feature(0, 3, QStringLiteral("角部屋"), false);
    feature(0, 4, QStringLiteral("宅配ボックス"), true);
    feature(0, 5, QStringLiteral("ペット可"), true, false);   // no icon
    feature(1, 1, QStringLiteral("事業用の特色"), true);
    page(2, QStringList(4));
    const PD::Op* first = text(QStringLiteral("オートロック"));
    const PD::Op* second = text(QStringLiteral("駐輪場"));
    const PD::Op* third = text(QStringLiteral("宅配ボックス"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(text(QStringLiteral("角部屋")), nullptr);
    EXPECT_EQ(text(QStringLiteral("ペット可")), nullptr);   // the four-frame legend leaves it out
    EXPECT_EQ(text(QStringLiteral("事業用の特色")), nullptr);
    EXPECT_GT(first->rect.top(), 175 * kMm);
    EXPECT_LT(first->rect.left(), second->rect.left());
    EXPECT_LT(second->rect.left(), third->rect.left());   // no gap for the feature not shown
    // Neighbouring entries lie 23.8 mm apart, measured here between features 1 and 2.
    EXPECT_NEAR(second->rect.left() - first->rect.left(), 23.8 * kMm, 1);
    // icons() stops at 170 mm, so the legend's pictures are counted here by the strip in which
    // they lie.
    int legendIcons = 0;
    for (const PD::Op& op : ops())
        legendIcons += op.kind == PD::Op::Picture && op.rect.top() > 175 * kMm && op.rect.top() < 180 * kMm;
    EXPECT_EQ(legendIcons, 3);
    view->close();
    QApplication::processEvents();
    // The same data in the other layout, where a feature without an icon is still listed by name.
    page(3, QStringList(9));
    EXPECT_NE(text(QStringLiteral("ペット可")), nullptr);   // the eight-frame legend names it without icon
    EXPECT_GT(text(QStringLiteral("ペット可"))->rect.top(), 186 * kMm);
}

// Goes the whole way from the typed numbers through the preview to the exported file, where the
// other tests call the preview directly.
TEST_F(AdvLayouts, FourFramesFromThePrintScreenExportAPdfWithBothPropertiesAndTheCompany) {
    property(41, 0, {{QStringLiteral("物件名"), QStringLiteral("青葉ハイツ")}});
    property(42, 0, {{QStringLiteral("物件名"), QStringLiteral("緑町コーポ")}});
    open();
    showLayout(3, true);
    typeEnter(box(QStringLiteral("txtBukken4"), 0), QStringLiteral("41"));
    typeEnter(box(QStringLiteral("txtBukken4"), 3), QStringLiteral("42"));
    for (int i : {0, 3})
        screen->ctl<VbCheckBox>(QStringLiteral("chkBukken4"), i)->setValue(1);
    screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 1)->click();
    // The print screen made this window itself, so it has to be looked up; keeping it in view lets
    // TearDown close it.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<fAdvView*>(w); v && v->isVisible())
            view = v;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Document().pageCount(), 1);
    // The ticked box arrives as the first flag of the entry, the one that shows the name.
    EXPECT_EQ(view->Contents().value(0), QStringLiteral("41,True,False")) << view->Contents().join(u'|').toStdString();
    const QString pdf = app.path(QStringLiteral("flyer.pdf"));
    FileChooser::setSaveHandler([&pdf](const FileChooser::SaveRequest&) { return pdf; });
    view->Tools().tool(QStringLiteral("ID_Export"))->trigger();
    QProcess text;
    // The dash sends the extracted text to standard output. The test needs this tool on the
    // machine: if it cannot be started, the wait fails and so does the test.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // Either width of katakana is accepted, so the check does not depend on the form in which the
    // name comes out of the PDF.
    EXPECT_TRUE(out.contains(QStringLiteral("青葉ﾊｲﾂ")) || out.contains(QStringLiteral("青葉ハイツ"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("緑町ｺｰﾎﾟ")) || out.contains(QStringLiteral("緑町コーポ")));
    EXPECT_TRUE(out.contains(QStringLiteral("青葉不動産")));
}

TEST_F(AdvLayouts, TheFourFrameCellsKeepTheirTextsTheLayoutsSpacingFromTheCellEdgeInThePdf) {
    property(41, 0, {{QStringLiteral("駅名"), QStringLiteral("青葉台")}});
    open();
    showLayout(3, true);
    typeEnter(box(QStringLiteral("txtBukken4"), 0), QStringLiteral("41"));
    screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 1)->click();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<fAdvView*>(w); v && v->isVisible())
            view = v;
    ASSERT_NE(view, nullptr);
    const QString pdf = app.path(QStringLiteral("spacing.pdf"));
    FileChooser::setSaveHandler([&pdf](const FileChooser::SaveRequest&) { return pdf; });
    view->Tools().tool(QStringLiteral("ID_Export"))->trigger();
    QProcess text;
    // With this option each word comes with the corners of its box, in points from the top left of
    // the page.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    // The title line's station: its cell starts 1 mm inside frame 1 (5.5 mm from the page's
    // left), the four-frame body keeps 0.05 mm between a cell's edge and its text.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    // A left of -1 means not found, and the huge top lets the first match replace it.
    double left = -1, top = 1e9;
    for (auto it = word.globalMatch(out); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The station name can occur more than once on the page; the highest one is the title
        // line. Normalising first makes half-width and full-width forms compare equal.
        if (m.captured(3).normalized(QString::NormalizationForm_KC) == QStringLiteral("青葉台") && m.captured(2).toDouble() < top) {
            top = m.captured(2).toDouble();
            left = m.captured(1).toDouble();
        }
    }
    ASSERT_GE(left, 0) << out.toStdString();
    // Converted from millimetres to points: 6.55 mm is about 18.57 points, and the allowance of
    // 0.25 point is roughly 0.09 mm.
    EXPECT_NEAR(left, (5.5 + 1 + 0.05) * 72 / 25.4, 0.25);
}

} // namespace
