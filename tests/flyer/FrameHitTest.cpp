// The frame hit test, the frame tables, and the speed of composing a full page.
#include <QCoreApplication>
#include <QPainter>

#include "FlyerFixture.h"
#include "platform/vb/VbError.h"

// Writes small layout files, has the renderer read them, and asks which frame a point in
// millimetres falls in. The layout line gives width and height, then a left and top for each
// frame; choosing the template reads it, so the file must be written first. Later tests go on to
// fill frames through recordsets, draw the page and check the recorded operations, ending with a
// full page of eight frames saved as a picture.
class FrameHit : public FlyerFixture {
protected:
    // The folder has to match the frame type, since the type picks the folder that is read: 0
    // reads "1", 1 reads "2", 2 reads "4" and 3 reads "8".
    void layout(const QString& name, const QString& folder, int frameType, const QString& line) {
        writeFile(name, folder, QStringLiteral("Company.txt"), {line});
        choose(name, frameType);
    }
};

TEST_F(FrameHit, EdgesAreInsideAndTheLowestIndexWins) {
    // Two frames of 60 x 40 mm at (10, 20) and (50, 20): they overlap from 50 to 70 mm.
    layout(QStringLiteral("h"), QStringLiteral("2"), 1, QStringLiteral("60,40,10,20,50,20"));
    // Frame 0 covers x 10 to 70 and frame 1 x 50 to 110, both y 20 to 60. The point (60, 30) lies
    // in both and gives 0; (110, 60) is the far corner of frame 1 and still hits.
    const struct {
        double x, y;
        int index;   // -1: no hit
    } cases[] = {
        {10, 20, 0}, {70, 60, 0}, {9.999, 30, -1}, {30, 60.001, -1}, {60, 30, 0}, {100, 30, 1}, {110, 60, 1}, {110.5, 30, -1},
    };
    for (const auto& c : cases) {
        // 99 is no frame's index, so finding it afterwards proves that a miss leaves the caller's
        // variable untouched.
        qint16 index = 99;
        EXPECT_EQ(renderer->CheckRectEnvelopmentJudging(1, c.x, c.y, index), c.index >= 0) << c.x << "," << c.y;
        EXPECT_EQ(index, c.index >= 0 ? c.index : 99) << c.x << "," << c.y;
    }
}

TEST_F(FrameHit, TheOneFrameLayoutAndTypesWithoutALayoutNeverHit) {
    // The point (100, 100) is well inside this 250 x 180 mm frame, so the misses come from the
    // frame type and not from the position.
    layout(QStringLiteral("o"), QStringLiteral("1"), 0, QStringLiteral("250,180,0,0"));
    qint16 index = 99;
    EXPECT_FALSE(renderer->CheckRectEnvelopmentJudging(0, 100, 100, index));
    EXPECT_FALSE(renderer->CheckRectEnvelopmentJudging(3, 100, 100, index));   // no layout read for 8 frames
    EXPECT_FALSE(renderer->CheckRectEnvelopmentJudging(4, 100, 100, index));
    EXPECT_EQ(index, 99);
}

TEST_F(FrameHit, AnotherTemplateReplacesTheFrameRectangles) {
    layout(QStringLiteral("a"), QStringLiteral("2"), 1, QStringLiteral("60,40,0,0,100,0"));
    layout(QStringLiteral("b"), QStringLiteral("2"), 1, QStringLiteral("60,40,0,100,100,100"));
    qint16 index = 99;
    // The point (10, 10) was in frame 0 of template a; template b starts at y 100, so a hit here
    // would mean old rectangles had survived.
    EXPECT_FALSE(renderer->CheckRectEnvelopmentJudging(1, 10, 10, index));
    EXPECT_TRUE(renderer->CheckRectEnvelopmentJudging(1, 110, 110, index));
    EXPECT_EQ(index, 1);
    // A template without Company.txt keeps the layout read before.
    renderer->setTemplateName(QStringLiteral("none"));
    renderer->ChangeTemplate();
    renderer->ReloadBackImage();
    EXPECT_TRUE(renderer->CheckRectEnvelopmentJudging(1, 110, 110, index));
}

TEST_F(FrameHit, AFrameFilledAgainHoldsOnlyTheNewPropertyAndAnEmptyOneIsNotDrawn) {
    writeFile(QStringLiteral("f"), QStringLiteral("2"), QStringLiteral("Company.txt"), {QStringLiteral("100,80,0,0,150,0")});
    writeFile(QStringLiteral("f"), QStringLiteral("2"), QStringLiteral("Bukken_k.txt"),
              {textLine(QStringLiteral("[[ %物件名% ]]/[[ %号室% ]]/[[ %賃料% ]]"), 0, 0, 100, 10)});
    choose(QStringLiteral("f"), 1);
    renderer->SetDataByRecordset(1, 0, property({{u"種別"_qs, 0}, {u"物件名"_qs, u"青葉荘"_qs}, {u"号室"_qs, u"101"_qs}, {u"賃料"_qs, 70000}}));
    renderer->ClearBukkenData(1, 0);
    // The second property has no 号室 and no 賃料. The expected text 緑館// shows that neither 101 nor
    // 70000 stays behind from the first fill.
    renderer->SetDataByRecordset(1, 0, property({{u"種別"_qs, 0}, {u"物件名"_qs, u"緑館"_qs}}));
    renderer->DocumentByTemplateEx();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("緑館//")});   // frame 2 was never filled: not drawn

    // Frame type 1 has the frames 0 and 1, so index 2 is out of range; type 4 is refused even with
    // a usable recordset.
    EXPECT_THROW(renderer->ClearBukkenData(1, 2), VbError);
    EXPECT_THROW(renderer->SetDataByRecordset(4, 0, property({{u"種別"_qs, 0}})), VbError);
}

// One eight-frame page of 40 lines a frame records every line of every frame once
// (its speed against a plain replay is bench/bench_flyer.cpp's figure).
TEST_F(FrameHit, AnEightFramePageRecordsEveryFrameOnce) {
    QStringList lines;
    // The tops run from 2 to 54.5 mm in steps of 1.5 mm, so the last line ends at 56 mm, inside
    // the 58 mm frame.
    for (int i = 0; i < 36; ++i)
        lines << textLine(i % 3 == 0 ? QStringLiteral("[[ %物件名% ]] [[ %賃料(円)% ]]") : QStringLiteral("[[ %沿線% ]] [[ %駅名% ]] 徒歩[[ %徒歩(分)% ]]"),
                          2, 2 + i * 1.5, 60, 1.5, {{20, QStringLiteral("8")}, {27, QStringLiteral("1")}});
    for (int i = 0; i < 4; ++i)
        lines << templateLine(i % 2 ? QStringLiteral("LIN") : QStringLiteral("Rec"),
                              {{1, QStringLiteral("1")}, {2, QString::number(1 + i * 10)}, {3, QStringLiteral("65")},
                               {4, QString::number(9 + i * 10)}, {7, QStringLiteral("3")}, {9, QStringLiteral("3")}});
    QStringList frames{QStringLiteral("68,58")};
    // Four frames a row: k = 5 gives left 5 + 1 * 70 = 75 and top 20 + 1 * 62 = 82.
    for (int k = 0; k < 8; ++k)
        frames << QString::number(5 + (k % 4) * 70) + u',' + QString::number(20 + (k / 4) * 62);
    writeFile(QStringLiteral("p"), QStringLiteral("8"), QStringLiteral("Company.txt"), {frames.join(u',')});
    writeFile(QStringLiteral("p"), QStringLiteral("8"), QStringLiteral("Bukken_k.txt"), lines);
    choose(QStringLiteral("p"), 3);
    for (int k = 0; k < 8; ++k)
        renderer->SetDataByRecordset(3, k, property({{u"種別"_qs, 0}, {u"物件番号"_qs, k + 1}, {u"物件名"_qs, u"青葉ハイツ"_qs},
                                                     {u"賃料"_qs, 85000}, {u"沿線"_qs, u"京王線"_qs}, {u"駅名"_qs, u"明大前"_qs},
                                                     {u"徒歩"_qs, 7}}));
    renderer->DocumentByTemplateEx();
    // A line that fails shows a box and leaves its operations out, so this is checked before the
    // count to point at the cause.
    ASSERT_TRUE(boxes.isEmpty());
    // The sum is 8 * (36 + 18 + 2) = 448. The company file holds nothing but the layout line, so
    // the band adds no operations.
    ASSERT_EQ(doc.pageOps(0).size(), 8u * (36 + 2 * 9 + 2 * 1));   // a Rec: 2 sectors, a polygon, 2 arcs, 4 edges

    // The page for people to look at, beside the test program.
    const QString png = QCoreApplication::applicationDirPath() + QStringLiteral("/flyer_template_page.png");
    ASSERT_TRUE(doc.renderImage(0, 96).save(png));
    RecordProperty("page_png", png.toStdString());
}
