// The template side of the flyer print screen: the template list under Adv\, the
// choice of a template, and the four small previews (what they draw, how often, and a
// click on one selecting the frame under the point).
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QPushButton>
#include <QTest>

#include "support/ThinWallPlan.h"
#include "AdvPrintFixture.h"
#include "support/ClickGestures.h"
#include "core/config/cImageObject.h"
#include "platform/os/AppEnv.h"
#include "platform/controls/VbComboBox.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"

namespace {

class AdvPrintTemplates : public AdvPrint {
protected:
    // A template with the frame layout line for each frame count and its name on the page.
    void writeTemplate(const QString& name) {
        const QString layouts[4][2] = {{QStringLiteral("1"), QStringLiteral("200,150,0,0")},
                                       {QStringLiteral("2"), QStringLiteral("100,80,0,0,150,0")},
                                       {QStringLiteral("4"), QStringLiteral("100,80,0,0,150,0,0,100,150,100")},
                                       {QStringLiteral("8"), QStringLiteral("60,40,0,0,70,0,140,0,210,0,0,100,70,100,140,100,210,100")}};
        for (const auto& [folder, line] : layouts) {
            writeFile(name, folder, QStringLiteral("Company.txt"), {line, textLine(name + QStringLiteral("社"), 0, 190, 100, 10)});
            writeFile(name, folder, QStringLiteral("Bukken_k.txt"), {textLine(QStringLiteral("No.[[ %物件番号% ]]"), 0, 0, 50, 10)});
        }
    }
    PrintPreview* preview(int t) { return screen->ctl<PrintPreview>(QStringLiteral("VsPreview"), t); }
    QStringList pageTexts(int t) {
        QStringList out;
        const PageDocument* d = preview(t)->document();
        if (d->pageCount() == 0)
            return out;
        for (const PD::Op& op : d->pageOps(0))
            if (op.kind == PD::Op::Text)
                out << op.text;
        return out;
    }
    // Counts the finished builds of each preview's page from now on.
    void countDraws() {
        for (int t = 0; t < 4; ++t) {
            draws[t] = 0;
            QObject::connect(preview(t)->document(), &PageDocument::buildingChanged, screen,
                             [this, t](bool on) { draws[t] += on ? 0 : 1; });
        }
    }
    QLabel* picture(int t) { return preview(t)->findChild<QLabel*>(QStringLiteral("lblPicture")); }
    // The pointer moving over the shown page of a preview to a point in mm (A4 landscape).
    void moveTo(int t, double xMm, double yMm) {
        const QRect page = preview(t)->shownPageRect(0);
        ASSERT_FALSE(page.isEmpty());
        const QPoint at(page.left() + static_cast<int>(page.width() * xMm / 297.0),
                        page.top() + static_cast<int>(page.height() * yMm / 210.0));
        sendMouse(picture(t), QEvent::MouseMove, at);
    }
    // The pointer moving off the page, onto the grey around the picture.
    void moveOff(int t) {
        sendMouse(preview(t)->findChild<QScrollArea*>(QStringLiteral("scrPage"))->viewport(), QEvent::MouseMove, {1, 1});
    }
    void sendMouse(QWidget* to, QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(type, at, to->mapToGlobal(at), button, button, {});
        QApplication::sendEvent(to, &e);
    }
    // A left click where the pointer is (on the page picture, or on the grey when off).
    void click(int t, bool offPage = false) {
        QWidget* on = offPage ? preview(t)->findChild<QScrollArea*>(QStringLiteral("scrPage"))->viewport()
                              : static_cast<QWidget*>(picture(t));
        sendMouse(on, QEvent::MouseButtonPress, {1, 1});
        sendMouse(on, QEvent::MouseButtonRelease, {1, 1});
    }
    void clickAt(int t, double xMm, double yMm) {
        moveTo(t, xMm, yMm);
        click(t);
    }
    QString marked(int frames) {
        return screen->ctl<QFrame>(QStringLiteral("shpFrameEx") + QString::number(frames))->property("Tag").toString();
    }

    int draws[4] = {};
};

} // namespace

TEST_F(AdvPrintTemplates, WithoutAdvTheFolderIsCreatedAndTheTemplateModeIsOff) {
    open();
    EXPECT_TRUE(QDir(app.path(QStringLiteral("Adv"))).exists());
    EXPECT_EQ(screen->ctl<VbComboBox>(QStringLiteral("cmbAdvMode"))->count(), 0);
    EXPECT_FALSE(screen->ctl<VbComboBox>(QStringLiteral("cmbAdvMode"))->isEnabled());
    EXPECT_FALSE(screen->ctl<QToolButton>(QStringLiteral("optAdvMode"), 1)->isEnabled());
}

TEST_F(AdvPrintTemplates, TheListHoldsTheFoldersDirectlyUnderAdvAndOpensOnTheFirstOne) {
    writeTemplate(QStringLiteral("春"));
    QDir().mkpath(app.path(QStringLiteral("Adv\\空")));
    QFile file(app.path(QStringLiteral("Adv\\readme.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    open();
    auto* list = screen->ctl<VbComboBox>(QStringLiteral("cmbAdvMode"));
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    names.sort();
    EXPECT_EQ(names, QStringList({QStringLiteral("春"), QStringLiteral("空")}));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(screen->ctl<QToolButton>(QStringLiteral("optAdvMode"), 1)->isEnabled());
    EXPECT_EQ(list->currentIndex(), 0);
}

TEST_F(AdvPrintTemplates, AResetDrawsEachPreviewOnceWithItsFirstFrameMarked) {
    writeTemplate(QStringLiteral("a"));
    open();
    // The list fill read the layouts: every preview has its company band.
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(pageTexts(t).contains(QStringLiteral("a社"))) << t;
    countDraws();
    ribbon(1)->click();   // the kind switch resets the screen
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(draws[t], 1) << t;
    EXPECT_EQ(marked(4), QStringLiteral("0"));
}

TEST_F(AdvPrintTemplates, AnotherTemplateRedrawsAllFourPreviewsAndKeepsTheFrames) {
    writeTemplate(QStringLiteral("a"));
    writeTemplate(QStringLiteral("b"));
    addProperty(55, 0);
    open();
    showLayout(2, false);
    typeEnter(box(QStringLiteral("txtBukkenEx2"), 1), QStringLiteral("55"));
    EXPECT_TRUE(pageTexts(1).contains(QStringLiteral("No.55")));
    auto* list = screen->ctl<VbComboBox>(QStringLiteral("cmbAdvMode"));
    const QString other = list->itemText(1 - list->currentIndex());
    countDraws();
    list->setListIndex(1 - list->currentIndex());
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(draws[t], 2) << t;   // the new company band, then the frames
    EXPECT_TRUE(pageTexts(1).contains(other + QStringLiteral("社")));
    EXPECT_TRUE(pageTexts(1).contains(QStringLiteral("No.55")));
    EXPECT_EQ(box(QStringLiteral("txtBukkenEx2"), 1)->tag(), QStringLiteral("0,55"));
}

TEST_F(AdvPrintTemplates, ClearingAFrameRedrawsOnlyWhenItHeldAProperty) {
    writeTemplate(QStringLiteral("a"));
    addProperty(56, 0);
    open();
    showLayout(3, false);
    typeEnter(box(QStringLiteral("txtBukkenEx4"), 2), QStringLiteral("56"));
    ASSERT_TRUE(pageTexts(2).contains(QStringLiteral("No.56")));
    countDraws();
    screen->ctl<QPushButton>(QStringLiteral("pbClearEx4"), 1)->click();
    EXPECT_EQ(draws[2], 0);
    screen->ctl<QPushButton>(QStringLiteral("pbClearEx4"), 2)->click();
    EXPECT_EQ(draws[2], 1);
    EXPECT_FALSE(pageTexts(2).contains(QStringLiteral("No.56")));
    EXPECT_TRUE(box(QStringLiteral("txtBukkenEx4"), 2)->tag().isEmpty());
}

TEST_F(AdvPrintTemplates, AClickOnAPreviewSelectsTheFrameUnderThePointButNotOnTheOneFramePreview) {
    writeTemplate(QStringLiteral("a"));
    open();
    showLayout(3, false);
    QApplication::processEvents();
    clickAt(2, 150 + 50, 100 + 40);   // inside frame 3 (150, 100, 100 x 80)
    EXPECT_EQ(marked(4), QStringLiteral("3"));
    clickAt(2, 120, 90);   // between the frames
    EXPECT_EQ(marked(4), QStringLiteral("3"));
    showLayout(1, false);
    QApplication::processEvents();
    clickAt(0, 20, 20);
    EXPECT_EQ(marked(1), QStringLiteral("0"));
}

// Of every gesture on a frame box, only a Click selects its frame.
TEST_F(AdvPrintTemplates, OnlyAClickOnAFrameBoxSelectsItsFrame) {
    writeTemplate(QStringLiteral("a"));
    open();
    showLayout(3, false);
    QApplication::processEvents();
    QWidget* first = screen->ctl<QWidget>(QStringLiteral("frSelectEx4"), 0);
    QWidget* last = screen->ctl<QWidget>(QStringLiteral("frSelectEx4"), 3);
    for (const ClickGesture& g : clickGestures()) {
        SCOPED_TRACE(g.name);
        QTest::mouseClick(first, Qt::LeftButton);
        ASSERT_EQ(marked(4), QStringLiteral("0"));
        g.perform(last);
        EXPECT_EQ(marked(4), g.isClick ? QStringLiteral("3") : QStringLiteral("0"));
    }
}

TEST_F(AdvPrintTemplates, AClickTestsTheLastPointerPositionOnAPageWhereverItLands) {
    writeTemplate(QStringLiteral("a"));
    open();
    showLayout(3, false);
    QApplication::processEvents();
    QTest::mouseClick(screen->ctl<QWidget>(QStringLiteral("frSelectEx4"), 3), Qt::LeftButton);
    ASSERT_EQ(marked(4), QStringLiteral("3"));
    click(2);   // the pointer has not been on a page yet: (0, 0) mm, in frame 0
    EXPECT_EQ(marked(4), QStringLiteral("0"));
    moveTo(2, 150 + 10, 10);   // frame 1 (150, 0)
    moveOff(2);
    click(2, true);   // off the page: the last point on it
    EXPECT_EQ(marked(4), QStringLiteral("1"));
    moveTo(2, 10, 100 + 10);   // frame 2 (0, 100)
    click(2, true);
    EXPECT_EQ(marked(4), QStringLiteral("2"));
    countDraws();
    moveTo(2, 150 + 10, 100 + 10);   // frame 3
    click(2);
    EXPECT_EQ(marked(4), QStringLiteral("3"));
    EXPECT_EQ(draws[2], 1) << "one click, one selection";
}

// The １コマ preview draws a property's floor plan shrunk about ten times and keeps the
// ink of its thin walls.
TEST_F(AdvPrintTemplates, TheOneFramePreviewKeepsTheThinWallsOfAFloorPlan) {
    writeTemplate(QStringLiteral("a"));
    writeFile(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("Bukken_k.txt"),
              {templateLine(QStringLiteral("PIC"), {{1, QStringLiteral("20")}, {2, QStringLiteral("20")},
                                                    {5, QStringLiteral("160")}, {6, QStringLiteral("120")},
                                                    {16, QStringLiteral("10")},
                                                    {25, QStringLiteral("[[ %間取1% ]]")}})});
    addProperty(12, 0);
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (12, 1, 1, 1, 0)"));
    const QImage plan = thinWallPlan();
    const QString file = AppEnv::nativePath(ImageObject().ImagePath(12, 1, 0, PublishFlag::Yes, 0));
    QDir().mkpath(QFileInfo(file).path());
    ASSERT_TRUE(plan.save(file, "JPG", 100));
    open();
    // A preview large enough that the plan is shrunk about ten times (not far more).
    screen->resize(1400, 1000);
    showLayout(1, false);
    typeEnter(box(QStringLiteral("txtBukkenEx1"), 0), QStringLiteral("12"));
    QTest::qWait(50);
    ASSERT_FALSE(box(QStringLiteral("txtBukkenEx1"), 0)->tag().isEmpty()) << "the frame did not take the property";
    PrintPreview* shown = preview(0);
    QRectF placed;
    for (const PD::Op& op : shown->document()->pageOps(0))
        if (op.kind == PD::Op::Picture && op.image.size() == plan.size())
            placed = op.rect;
    ASSERT_FALSE(placed.isEmpty()) << "the plan is not on the page";
    const QImage page = shown->pageImage();
    const double perTwip = double(page.width()) / shown->document()->pageWidth();
    const QRectF box(placed.left() * perTwip, placed.top() * perTwip, placed.width() * perTwip, placed.height() * perTwip);
    ASSERT_LT(box.width(), 400) << "the plan is not shrunk";
    ASSERT_GT(box.width(), 150) << "the plan is shrunk too far to keep any wall";
    struct Wall {
        const char* name;
        bool vertical;
        double at;   // the wall's middle in the plan's pixels
    };
    for (const Wall& w : {Wall{"x 800", true, 802}, Wall{"x 1200", true, 1202}, Wall{"y 300", false, 302},
                          Wall{"y 900", false, 902}}) {
        const int across = int(w.vertical ? box.left() + w.at * box.width() / 1600 : box.top() + w.at * box.height() / 1200);
        const int from = int(w.vertical ? box.top() : box.left()) + 2, to = int(w.vertical ? box.bottom() : box.right()) - 2;
        // The wall's ink across it: 4 plan pixels shrunk to a fraction of a device pixel,
        // which lands on one, two or three pixels as the wall's place falls.
        const double ink = 255.0 * 4 * (w.vertical ? box.width() / 1600 : box.height() / 1200);
        int dark = 0;
        for (int i = from; i < to; ++i) {
            int acrossInk = 0;
            for (int d = -2; d <= 2; ++d)
                acrossInk += 255 - qGray(page.pixel(w.vertical ? QPoint(across + d, i) : QPoint(i, across + d)));
            dark += acrossInk >= ink / 2 ? 1 : 0;
        }
        EXPECT_GE(dark, (to - from) / 2) << w.name;
    }
}
