// Template files: the line formats, how each field reads, the two colour notations,
// line ends, missing files and the error box of a line that fails.
#include "FlyerFixture.h"

namespace {

// Feeds single template lines through the company band and checks what is drawn and which error
// boxes appear. The band is drawn as soon as the template is chosen, so most tests need no
// property and no separate drawing call; the last ones fill frames and draw the whole page. The
// error boxes gather in the fixture's list over several calls, so loops empty it before each case.
QString lin(const QMap<int, QString>& fields) {
    return templateLine(QStringLiteral("LIN"), fields);
}

} // namespace

class TemplateReading : public FlyerFixture {
protected:
    // The company band of a one-frame template with these lines after the layout line.
    void band(const QStringList& lines) {
        // The first line of Company.txt is the layout, so the lines under test start at the
        // second. Their positions count from the page's corner, not from the frame at (10, 10).
        writeFile(QStringLiteral("t"), QStringLiteral("1"), QStringLiteral("Company.txt"),
                  QStringList{QStringLiteral("100,80,10,10")} + lines);
        choose(QStringLiteral("t"), 0);
    }
};

TEST_F(TemplateReading, ALineNeedsTheFields0To28AndIgnoresMore) {
    const QString line = lin({{1, QStringLiteral("10")}, {3, QStringLiteral("50")}});
    // split() keeps empty parts, so the two empty text fields are counted and the list has all 29
    // entries.
    const QStringList parts = line.split(u',');
    const struct {
        const char* what;
        QString text;
        size_t lines;
        qsizetype boxes;
    } cases[] = {
        {"29 fields", line, 1, 0},
        {"28 fields", QStringList(parts.mid(0, 28)).join(u','), 0, 1},
        {"30 fields", line + QStringLiteral(",extra"), 1, 0},
    };
    for (const auto& c : cases) {
        boxes.clear();
        band({c.text});
        EXPECT_EQ(opsOf(PD::Op::Line).size(), c.lines) << c.what;
        // Asserted and not just expected, because boxes[0] is read next and does not exist if no
        // box came.
        ASSERT_EQ(boxes.size(), c.boxes) << c.what;
        if (c.boxes) {
            EXPECT_EQ(boxes[0].title, QStringLiteral("エラー情報"));
            EXPECT_EQ(boxes[0].buttons & MsgBox::vbCritical, MsgBox::vbCritical);
            // Error 9 is Visual Basic's subscript out of range: with 28 fields the index 28 is
            // missing.
            EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo：9\r\nErrDescription："))) << boxes[0].prompt.toStdString();
        }
    }
}

TEST_F(TemplateReading, AnEmptyLineShowsTheBoxAndTheLinesAfterItStillDraw) {
    // An empty line has a single empty field and fails like any line that is too short, but the
    // failure ends that line alone and not the reading of the file.
    band({lin({{2, QStringLiteral("1")}}), QString(), lin({{2, QStringLiteral("2")}})});
    EXPECT_EQ(boxes.size(), 1);
    ASSERT_EQ(opsOf(PD::Op::Line).size(), 2u);
    EXPECT_DOUBLE_EQ(opsOf(PD::Op::Line)[1].line.y1(), 2 * kMm);
}

TEST_F(TemplateReading, KindsAreComparedExactlyAndAnUnknownKindIsSilent) {
    for (const char* kind : {"txt", " TXT", "LINE"}) {
        boxes.clear();
        // The rest of the line is a valid text with a size and content, so the kind in field 0 is
        // the sole reason that nothing is drawn.
        band({templateLine(QString::fromUtf8(kind), {{5, QStringLiteral("50")}, {6, QStringLiteral("10")},
                                                     {25, QStringLiteral("見出し")}})});
        EXPECT_TRUE(doc.pageOps(0).empty()) << kind;
        EXPECT_TRUE(boxes.isEmpty()) << kind;
    }
}

TEST_F(TemplateReading, NumbersAreTheirLeadingNumberAndIntegersMustFit) {
    // Text without a leading number reads as 0 and &H starts a hexadecimal number, so &H10 is 16.
    // The integer field holds 16 bits: 40000 is above 32767 and fails, while -32768 is the lowest
    // value that still fits.
    const struct {
        const char* field;
        int index;
        double x1;
        bool error;
    } cases[] = {
        {"5mm", 1, 5 * kMm, false},
        {"abc", 1, 0, false},
        {"", 1, 0, false},
        {" 12.5", 1, 12.5 * kMm, false},
        {"&H10", 1, 16 * kMm, false},
        {"40000", 14, 0, true},    // line width, an int field
        {"-32768", 14, 0, false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        band({lin({{c.index, QString::fromUtf8(c.field)}, {3, QStringLiteral("90")}})});
        EXPECT_EQ(boxes.size(), c.error ? 1 : 0) << c.field;
        if (c.error) {
            // Error 6 is Visual Basic's overflow. The whole line is dropped, not drawn with a
            // cut-off width.
            EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNo：6\r\n"))) << c.field;
            EXPECT_TRUE(opsOf(PD::Op::Line).empty()) << c.field;
        } else {
            ASSERT_EQ(opsOf(PD::Op::Line).size(), 1u) << c.field;
            EXPECT_NEAR(opsOf(PD::Op::Line)[0].line.x1(), c.x1, 1e-9) << c.field;
        }
    }
}

TEST_F(TemplateReading, TextLinesWriteRgbAndShapeLinesWindowsColourValues) {
    // The same digits mean different colours: &HFF0000 is red in a text line, read as RGB, and
    // blue in a shape line, where red is the lowest byte. Shape lines also take a plain decimal,
    // so 255 is red there, but need the &H before hexadecimal digits. An empty colour is an error
    // in both, unlike an empty position, which reads as 0.
    const struct {
        const char* field;
        QColor text;   // as the text colour of a TXT line (invalid: an error)
        QColor shape;  // as the line colour of a LIN line
    } cases[] = {
        {"&HFF0000", QColor(255, 0, 0), QColor(0, 0, 255)},
        {"FF0000", QColor(255, 0, 0), QColor()},
        {"&H00FF00", QColor(0, 255, 0), QColor(0, 255, 0)},
        {"255", QColor(), QColor(255, 0, 0)},   // a text colour of too few digits
        {"", QColor(), QColor()},
        {"&HZZ0000", QColor(), QColor()},
    };
    for (const auto& c : cases) {
        boxes.clear();
        band({textLine(QStringLiteral("色"), 10, 10, 50, 10, {{23, QString::fromUtf8(c.field)}})});
        const auto drawn = opsOf(PD::Op::Text);
        if (c.text.isValid()) {
            ASSERT_EQ(drawn.size(), 1u) << c.field;
            EXPECT_EQ(drawn[0].textColor, c.text) << c.field;
        } else {
            EXPECT_TRUE(drawn.empty()) << c.field;
            EXPECT_EQ(boxes.size(), 1) << c.field;
        }
        // Emptied again within the case, so that a box from the text line is not counted for the
        // shape line.
        boxes.clear();
        band({lin({{15, QString::fromUtf8(c.field)}, {3, QStringLiteral("90")}})});
        const auto lines = opsOf(PD::Op::Line);
        if (c.shape.isValid()) {
            ASSERT_EQ(lines.size(), 1u) << c.field;
            EXPECT_EQ(lines[0].penColor, c.shape) << c.field;
        } else {
            EXPECT_TRUE(lines.empty()) << c.field;
            EXPECT_EQ(boxes.size(), 1) << c.field;
        }
    }
}

TEST_F(TemplateReading, ATextThatFillsToNothingDrawsNothingAndReadsNoColour) {
    // SetUp() resets the settings, so the company name is empty. The colour "bad" has too few
    // digits and would show a box if it were read; that none appears proves the line is left
    // before its colour.
    band({textLine(QStringLiteral("[[ %会社名% ]]"), 10, 10, 50, 10, {{23, QStringLiteral("bad")}})});
    EXPECT_TRUE(doc.pageOps(0).empty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TemplateReading, LastLinesWithoutALineEndAndLinesEndedByALoneCrAreRead) {
    const QStringList lines{QStringLiteral("100,80,10,10"), lin({{2, QStringLiteral("1")}}), lin({{2, QStringLiteral("2")}})};
    // The layout line ends in a lone CR as well, so if CR were not a line end the whole file would
    // be one line and nothing could be drawn.
    writeFile(QStringLiteral("cr"), QStringLiteral("1"), QStringLiteral("Company.txt"), lines, QStringLiteral("\r"), false);
    choose(QStringLiteral("cr"), 0);
    EXPECT_EQ(opsOf(PD::Op::Line).size(), 2u);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TemplateReading, ALayoutLineForEightFramesServesTwoAndAShortOneGivesNoFrames) {
    const QString eight = QStringLiteral("60,40,0,0,70,0,140,0,210,0,0,50,70,50,140,50,210,50");
    writeFile(QStringLiteral("l"), QStringLiteral("2"), QStringLiteral("Company.txt"), {eight});
    choose(QStringLiteral("l"), 1);
    qint16 index = -1;
    // x 75 is in the second frame, from 70 to 130 mm. The point at 150 would be in the third, from
    // 140 to 200, but two frames take just the first two pairs of the line.
    EXPECT_TRUE(renderer->CheckRectEnvelopmentJudging(1, 75, 10, index));
    EXPECT_EQ(index, 1);
    EXPECT_FALSE(renderer->CheckRectEnvelopmentJudging(1, 150, 10, index));   // the third frame is not there

    // Four frames need 2 + 4 * 2 = 10 numbers and this line has 6. The layout is then refused as a
    // whole: even the first frame, whose numbers are present, is not hit, and no box is shown.
    writeFile(QStringLiteral("s"), QStringLiteral("4"), QStringLiteral("Company.txt"), {QStringLiteral("60,40,0,0,70,0")});
    choose(QStringLiteral("s"), 2);
    EXPECT_FALSE(renderer->CheckRectEnvelopmentJudging(2, 10, 10, index));
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(TemplateReading, PositionsOfAPropertyTemplateAreFromItsFrame) {
    writeFile(QStringLiteral("o"), QStringLiteral("2"), QStringLiteral("Company.txt"),
              {QStringLiteral("100,80,20,30,150,30"), lin({{1, QStringLiteral("10")}, {2, QStringLiteral("5")}})});
    writeFile(QStringLiteral("o"), QStringLiteral("2"), QStringLiteral("Bukken_k.txt"),
              {lin({{1, QStringLiteral("10")}, {2, QStringLiteral("5")}, {3, QStringLiteral("20")}})});
    choose(QStringLiteral("o"), 1);
    // Just the second frame is filled, so the page has exactly one line from the band and one from
    // the property template.
    renderer->SetDataByRecordset(1, 1, property({{QStringLiteral("種別"), 0}, {QStringLiteral("物件番号"), 7}}));
    renderer->DocumentByTemplateEx();
    const auto lines = opsOf(PD::Op::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].line.x1(), 10 * kMm, 1e-9);             // the band: from the page's corner
    EXPECT_NEAR(lines[1].line.x1(), (150 + 10) * kMm, 1e-9);     // frame 2 at 150 mm
    EXPECT_NEAR(lines[1].line.y1(), (30 + 5) * kMm, 1e-9);
    EXPECT_NEAR(lines[1].line.x2(), (150 + 20) * kMm, 1e-9);
}

TEST_F(TemplateReading, MissingFilesAreEmptyAndATemplateNameLeadsToOneFolderOnly) {
    writeFile(QStringLiteral("k"), QStringLiteral("2"), QStringLiteral("Company.txt"), {QStringLiteral("100,80,0,0,150,0")});
    writeFile(QStringLiteral("k"), QStringLiteral("2"), QStringLiteral("Bukken_k.txt"),
              {textLine(QStringLiteral("[[ %物件番号% ]]"), 0, 0, 50, 10)});
    choose(QStringLiteral("k"), 1);
    renderer->SetDataByRecordset(1, 0, property({{QStringLiteral("種別"), 0}, {QStringLiteral("物件番号"), 11}}));
    // The 種別 picks the property file: 0 reads Bukken_k.txt and 1 reads Bukken_j.txt, which is not
    // written here.
    renderer->SetDataByRecordset(1, 1, property({{QStringLiteral("種別"), 1}, {QStringLiteral("物件番号"), 12}}));
    renderer->DocumentByTemplateEx();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("11")});   // no Bukken_j.txt: the business frame is blank
    EXPECT_TRUE(boxes.isEmpty());

    // A name with a separator reads nothing, though Adv\k\..\k would be the same folder.
    renderer->setTemplateName(QStringLiteral("k\\..\\k"));
    renderer->ChangeTemplate();
    renderer->ReloadBackImage();
    renderer->DocumentByTemplateEx();
    // Frame 0 was never cleared and still holds property 11, so the empty page shows that the
    // template lines were not found under this name.
    EXPECT_TRUE(texts().isEmpty());
}
