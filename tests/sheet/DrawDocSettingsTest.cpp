// Filling a sheet document from the settings files and writing the view's changes back.
#include <gtest/gtest.h>

#include "SheetFixture.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "platform/text/TextCodec.h"
#include "sheet/DrawDocSettings.h"
#include "sheet/cDrawDocCE.h"
#include "sheet/cDrawDocCS.h"

// Each test writes ini files below the fixture's system folder, then lets DrawDocSettings::Fill
// read them into a sheet document, or lets Save write a document out and reads the keys back. The
// ini files are shared state behind a cache, so both helpers drop the IniFile cache around their
// file access. Two tests go one step further and compose a page, checking the settings by the
// texts that end up drawn.
class DrawDocSettingsTest : public SheetFixture {
protected:
    // The cache is cleared after the file is replaced. Without that a later Fill in the same test
    // could still get the values parsed from the earlier text.
    void ini(const QString& name, const QByteArray& text) {
        put(u"system/"_qs + name, text);
        IniFile::clearCache();
    }
    QString read(const QString& name, const QString& section, const QString& key) {
        IniFile::clearCache();
        return SettingsFile(SettingsPaths::systemFile(name)).readText(section, key, u"<none>"_qs);
    }
    // Handed to Fill as the fallback font. The table expects it wherever a font is not set or not
    // installed.
    const QString control = u"IPAexGothic"_qs;
};

TEST_F(DrawDocSettingsTest, FillsFromTheSettingsFiles) {
    // Extend joins two settings: the ContentsStyle bits, plus 4 unless ForceNotDeadline is 0. With
    // nothing set that gives 0 + 4 = 4; with style 3 and the flag at 0 it gives 3.
    struct Case {
        const char* name;
        QByteArray sysInf;
        QByteArray sysDat;
        qint32 extend;
        QString contentsFont, itemFont, rentFont, companyFont;
    } cases[] = {
        {"nothing set", "", "", 4, control, control, control, control},
        {"no deadline, style 3", "[EXTEND]\r\nContentsStyle=3\r\n", "[SrchSetting-0]\r\nForceNotDeadline=0\r\n", 3,
         control, control, control, control},
        {"empty item font takes the contents font",
         "[FONT]\r\nContents=IPAexMincho\r\nItem=\r\nRent=\r\nCompany=IPAexMincho\r\n", "", 4, u"IPAexMincho"_qs,
         u"IPAexMincho"_qs, u"IPAexMincho"_qs, u"IPAexMincho"_qs},
        {"fonts that are not installed", "[FONT]\r\nContents=NoSuchFont\r\nItem=NoSuchFont\r\nCompany=NoSuchFont\r\n",
         "", 4, control, control, control, control},
    };
    for (const Case& c : cases) {
        // Both files are rewritten on each pass, with empty text too, so nothing set by the
        // previous case carries over.
        ini(u"SysInf.ini"_qs, c.sysInf);
        ini(u"SysDat.ini"_qs, c.sysDat);
        cDrawDocCS doc;
        DrawDocSettings::Fill(doc, control);
        EXPECT_EQ(doc.Extend(), c.extend) << c.name;
        EXPECT_EQ(doc.ContentsFont(), c.contentsFont) << c.name;
        EXPECT_EQ(doc.ItemFont(), c.itemFont) << c.name;
        EXPECT_EQ(doc.RentFont(), c.rentFont) << c.name;
        EXPECT_EQ(doc.CompanyFont(), c.companyFont) << c.name;
        // No case sets the keys behind these values, so the same defaults must come out of every
        // pass.
        EXPECT_EQ(doc.ToksyokSign(), u"■"_qs) << c.name;
        EXPECT_EQ(doc.TokusyokuAlign(), 6) << c.name;
        EXPECT_EQ(doc.FrameColor(), 0xFFFFFF) << c.name;
        EXPECT_EQ(doc.RentColor(), 0) << c.name;
        EXPECT_EQ(doc.FeeText1(), u"管理費等"_qs) << c.name;
        EXPECT_EQ(doc.FeeText2(), u"管理費"_qs) << c.name;
    }
}

TEST_F(DrawDocSettingsTest, CompanyTextsReachTheBand) {
    ini(u"SysCfg.ini"_qs, QByteArray("[Printer]\r\nTel=03-1111-2222\r\nFax=03-1111-3333\r\n[Area]\r\nWalkMode=1\r\n"));
    // The three minutes of walking are there to be suppressed: without them the last check would
    // hold whatever WalkMode did.
    addProperty(1, 0, {{u"沿線"_qs, u"山手線"_qs}, {u"徒歩"_qs, 3}});
    PageDocument doc;
    FakeSheetView view(doc);
    cDrawDocCE sheet;
    sheet.setSourceForm(&view);
    sheet.setSourceVSPrinter(&doc);
    DrawDocSettings::Fill(sheet, doc.fontName());
    compose(sheet, doc, view, property(1));
    QStringList texts;
    // The list check below compares whole strings, so an expected text has to be a text operation
    // of its own, prefix included.
    for (const auto& op : doc.pageOps(0))
        if (op.kind == PageDocument::Op::Text)
            texts << op.text;
    EXPECT_TRUE(texts.contains(u"TEL : 03-1111-2222"_qs));
    EXPECT_TRUE(texts.contains(u"FAX : 03-1111-3333"_qs));
    // WalkMode 1 leaves the walking time out.
    EXPECT_FALSE(texts.contains(u"徒歩３分"_qs));
}

TEST_F(DrawDocSettingsTest, TheRailwayRowsTakeTheOfficesCaptionsEmptyWhenItSetNone) {
    const struct {
        const char* name;
        QByteArray sysCfg;
        QString line, station;
    } cases[] = {
        {"no captions set", "", QString(), QString()},
        {"the office's words", TextCodec::toCp932(u"[Area]\r\nTrainNm=路線\r\nStationNm=最寄駅\r\n"_qs), u"路線"_qs,
         u"最寄駅"_qs},
    };
    qint64 no = 0;
    for (const auto& c : cases) {
        ini(u"SysCfg.ini"_qs, c.sysCfg);
        // Each case gets a property number of its own, 1 and then 2, so the second pass does not
        // meet the first one's record.
        addProperty(++no, 0, {{u"沿線"_qs, u"山手線"_qs}, {u"駅名"_qs, u"渋谷"_qs}});
        PageDocument doc;
        FakeSheetView view(doc);
        cDrawDocCS sheet;
        sheet.setSourceForm(&view);
        sheet.setSourceVSPrinter(&doc);
        DrawDocSettings::Fill(sheet, doc.fontName());
        sheet.setSmallContents({u"沿線･駅名"_qs});
        // The display name for the row is left null, so the test itself supplies no caption; what
        // is drawn has to come from the settings.
        sheet.setSmallContentsDisp({QString()});
        compose(sheet, doc, view, property(no));
        QStringList texts;
        for (const auto& op : doc.pageOps(0))
            if (op.kind == PageDocument::Op::Text)
                texts << op.text;
        // the standard words never stand in for the office's
        for (const QString& word : {u"沿線"_qs, u"駅名"_qs})
            EXPECT_FALSE(texts.contains(word)) << c.name << ": " << texts.join(u'/').toStdString();
        if (!c.line.isEmpty()) {
            EXPECT_TRUE(texts.contains(c.line)) << c.name << ": " << texts.join(u'/').toStdString();
            EXPECT_TRUE(texts.contains(c.station)) << c.name << ": " << texts.join(u'/').toStdString();
        }
    }
}

TEST_F(DrawDocSettingsTest, SavesTheChangesBack) {
    cDrawDocCE doc;
    // 3 has bits 0 and 1 set and bit 2 clear, so it is saved as ContentsStyle 3 and
    // ForceNotDeadline 0.
    doc.setExtend(3);
    doc.setToksyokSign(u"●"_qs);
    doc.setTokusyokuAlign(0);
    doc.setRentColor(255);
    doc.setContentsFont(u"IPAexMincho"_qs);
    doc.setFeeText1(u"共益費"_qs);
    DrawDocSettings::Save(doc);
    EXPECT_EQ(read(u"SysInf.ini"_qs, u"EXTEND"_qs, u"ContentsStyle"_qs), u"3"_qs);
    EXPECT_EQ(read(u"SysDat.ini"_qs, u"SrchSetting-0"_qs, u"ForceNotDeadline"_qs), u"0"_qs);
    EXPECT_EQ(read(u"SysInf.ini"_qs, u"EXTEND"_qs, u"ToksyokSign"_qs), u"●"_qs);
    EXPECT_EQ(read(u"SysInf.ini"_qs, u"EXTEND"_qs, u"TokusyokuAlign"_qs), u"0"_qs);
    EXPECT_EQ(read(u"SysInf.ini"_qs, u"COLOR"_qs, u"Rent"_qs), u"255"_qs);
    EXPECT_EQ(read(u"SysInf.ini"_qs, u"FONT"_qs, u"Contents"_qs), u"IPAexMincho"_qs);
    EXPECT_EQ(read(u"SysInf.ini"_qs, u"DisplayName"_qs, u"MaintenanceFee1"_qs), u"共益費"_qs);
    // Bit 2 goes to ForceNotDeadline, never into ContentsStyle.
    doc.setExtend(31);
    DrawDocSettings::Save(doc);
    // 31 is 16 + 8 + 4 + 2 + 1. Taking out the 4 leaves 27 for ContentsStyle, and the 4 itself
    // becomes the flag 1.
    EXPECT_EQ(read(u"SysInf.ini"_qs, u"EXTEND"_qs, u"ContentsStyle"_qs), u"27"_qs);
    EXPECT_EQ(read(u"SysDat.ini"_qs, u"SrchSetting-0"_qs, u"ForceNotDeadline"_qs), u"1"_qs);
    // A second document of the other sheet class joins the two keys again: 27 + 4 = 31.
    cDrawDocCS back;
    DrawDocSettings::Fill(back, control);
    EXPECT_EQ(back.Extend(), 31);
}
