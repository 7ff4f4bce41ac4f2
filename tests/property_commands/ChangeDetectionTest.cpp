// The register's change detection: a loaded, saved or freshly cleared property is
// unchanged; the value kinds normalise both sides as the record load and save do; the
// Ctrl diagnostics; the publish flags of stored images and the map's member flag.

#include <QToolButton>
#include <functional>

#include "CommandsFixture.h"
#include "core/syslib/SysLib_input.h"
#include "platform/controls/VbControl.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Checks when the register window reports unsaved changes. Tests open property 501 from its stored
// row, edit controls or publish flags, and compare the answer of CheckModified: 0 for unchanged,
// -1 for changed. Its argument selects how much is compared: 1 is used for a new property, 2 for a
// stored one, and 0 sees the map flag. With the Ctrl probe answering true, a found difference also
// lands in the fixture's recorded message boxes, which shows what was found. The last tests follow
// the answer into the close button and a repeated read.
class ChangeDetection : public CommandsTest {
protected:
    // The probe is set without an object and so outlives the window. An empty one is put back, or
    // later tests would run as if Ctrl were held.
    void TearDown() override {
        SysLib::setCtrlKeyProbe({});
        CommandsTest::TearDown();
    }
    // Tries the name as a text box first and falls back to a combo. The combo is used unchecked,
    // so the name must belong to one of the two.
    void setBox(fEstMastEx* w, const QString& name, const QString& value) {
        if (auto* t = w->ctl<VbTextBox>(name))
            t->setText(value);
        else
            w->ctl<VbComboBox>(name)->setText(value);
    }
    // Kind 2 is a photo and kind 1 a floor plan. With the default publish flag the row holds 公開 1
    // and 画像公開 0, the same pair as the fixture's image defaults.
    void addImage(int kind, int order, bool publish = true) {
        exec(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (501, ?, ?, ?, 0)",
             {kind, order, publish ? 1 : 0});
    }
};

TEST_F(ChangeDetection, ALoadedPropertyIsUnchangedAndStaysSoAfterItsSave) {
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->ReadResult, 0);
    EXPECT_EQ(w->CheckModified(2), 0);
    EXPECT_EQ(w->CheckModified(0), 0);
    // The edit must first be noticed. Only then does the 0 after the save show that the stored row
    // caught up with the window.
    setBox(w, u"txtBukken"_qs, u"別の名前"_qs);
    EXPECT_EQ(w->CheckModified(2), -1);
    ASSERT_TRUE(w->BukkenTouroku());
    EXPECT_EQ(w->CheckModified(2), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(ChangeDetection, AFreshlyClearedNewPropertyIsUnchanged) {
    fEstMastEx* w = openOn(501);
    // Filled presets make the case stricter: whatever the cleared form takes from them must not
    // count as an edit.
    w->UnitReikin = u"ヶ月"_qs;
    w->UnitTorihiki = u"専任媒介"_qs;
    w->UnitHikiJ = u"期日指定"_qs;
    w->UnitHikiY = u"2026"_qs;
    w->UnitHikiM = u"09"_qs;
    w->UnitHikiD = u"上旬"_qs;
    w->UnitChukai = u"ヶ月"_qs;
    w->UnitChukairyo = 1;
    w->RegisterState = 1;
    w->ButtonStateSet(-1, -1);
    // The cleared form already carries the registration date of the test day, and that date is not
    // a change either.
    EXPECT_EQ(text(w, u"txtKDate(3)"_qs), u"26/06/14"_qs);
    EXPECT_EQ(w->CheckModified(1), 0);
    // a new property's first distance is 0: typing 0 changes nothing, 5 does
    setBox(w, u"txtDistance(0)"_qs, u"0"_qs);
    EXPECT_EQ(w->CheckModified(1), 0);
    setBox(w, u"txtDistance(0)"_qs, u"5"_qs);
    EXPECT_EQ(w->CheckModified(1), -1);
    // Emptied again, so that the second distance is the only difference in the next check.
    setBox(w, u"txtDistance(0)"_qs, QString());
    setBox(w, u"txtDistance(1)"_qs, u"0"_qs);
    EXPECT_EQ(w->CheckModified(1), -1) << "the second distance's empty value stays -1";
    setBox(w, u"txtDistance(1)"_qs, QString());
    w->ofgTokusen->setCheckCode(u"1"_qs);
    EXPECT_EQ(w->CheckModified(1), -1);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// Stored columns, then the window's edit: changed or not.
struct KindCase {
    const char* name;
    // Pasted into the UPDATE as it stands, so it must be a valid SET list. Only the columns named
    // here differ from the full property.
    const char16_t* stored; // UPDATE T_取扱物件 SET ... WHERE 物件番号=501 (empty: none)
    // Runs on the open window, after it was found unchanged.
    std::function<void(fEstMastEx*)> edit;
    int expected;
};

TEST_F(ChangeDetection, ValueKindsCompareBothSidesNormalised) {
    auto set = [](const char16_t* name, const char16_t* value) {
        // The copy capture keeps the two pointers, not the text. That holds because the callers
        // pass string literals, which live as long as the program.
        return [=](fEstMastEx* w) {
            const QString n = QString::fromUtf16(name), v = QString::fromUtf16(value);
            if (auto* t = w->ctl<VbTextBox>(n))
                t->setText(v);
            else
                w->ctl<VbComboBox>(n)->setText(v);
        };
    };
    // Each kind of value has its own idea of equal. Rent drops the grouping, so 1,000 equals 1000,
    // while key money stops at the comma and compares 1 with 1000. An empty bus box equals Null
    // and an empty distance equals -1, but a typed 0 equals neither. The fee is text, so 1.0
    // differs from 1. B2 is floor -2.
    const KindCase cases[] = {
        {"rent with digit grouping", u"賃料=1000", set(u"txtChinryo", u"1,000"), 0},
        {"key money reads its leading number", u"礼金=1000", set(u"txtReikin", u"1,000"), -1},
        {"bus empty against Null", u"バス=NULL", set(u"txtBus(0)", u""), 0},
        {"bus 0 against Null", u"バス=NULL", set(u"txtBus(0)", u"0"), -1},
        {"bus emptied", u"", set(u"txtBus(0)", u""), -1},
        {"distance empty against -1", u"距離=-1", set(u"txtDistance(0)", u""), 0},
        {"distance 0 against -1", u"距離=-1", set(u"txtDistance(0)", u"0"), -1},
        {"confirmation date written longer", u"確認日='16/07/05'", set(u"txtKDate(0)", u"2016/7/5"), 0},
        {"free rent alone", u"", set(u"txtMFreeRent", u"3"), 0},
        {"a complete hand-over date alone", u"", set(u"cobHikiM", u"09"), 0},
        {"hand-over year alone", u"",
         [](fEstMastEx* w) {
             // Month and choice are emptied and the year is left, so the date is no longer
             // complete and the row's date counts as changed.
             w->ctl<VbComboBox>(u"cobHikiM"_qs)->setText(QString());
             w->ctl<VbComboBox>(u"cobHiki"_qs)->setText(QString());
         },
         -1},
        {"advertising fee compared as text", u"広告料='1'", set(u"txtKoukokuryo", u"1.0"), -1},
        {"basement floor", u"階=-2", set(u"cobKai", u"B2"), 0},
        {"blanks around a name", u"", set(u"txtBukken", u" 青山ハイツ "), 0},
        {"facing changed", u"", set(u"cobMuki", u"北"), -1},
        {"specials stored beyond the list's three", u"特選コード='10101'", [](fEstMastEx*) {}, 0},
        {"a shown special changed beside them", u"特選コード='10101'",
         [](fEstMastEx* w) { w->ofgTokusen->setCheckCode(u"111"_qs); }, -1},
        {"a short stored code", u"特選コード='1'", [](fEstMastEx*) {}, 0},
        {"layout text without a layout code", u"間取番号=-1", [](fEstMastEx*) {}, 0},
        {"rooms entered where no layout was shown", u"間取番号=-1", set(u"cobHeyasuu(0)", u"3"), -1},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh full row, so columns changed for an earlier case cannot
        // leak into this one.
        exec(u"DELETE FROM T_取扱物件");
        addFullProperty(501);
        // Without a SET list the UPDATE would be invalid SQL, so an empty text skips it.
        if (c.stored[0] != 0)
            db.execute(u"UPDATE T_取扱物件 SET "_qs + QString::fromUtf16(c.stored) + u" WHERE 物件番号=501"_qs);
        fEstMastEx* w = openOn(501);
        // Taken before the edit: a stored value which the window cannot show exactly must not
        // count as a change by itself.
        ASSERT_EQ(w->CheckModified(2), 0);
        c.edit(w);
        EXPECT_EQ(w->CheckModified(2), c.expected);
        delete w;
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(ChangeDetection, AParkingSpaceSkipsItsParkingFee) {
    exec(u"UPDATE T_取扱物件 SET 種別=2, 種目コード='00', 特選コード=? WHERE 物件番号=501", {QString(200, u'0')});
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->Syubetu(), 2);
    ASSERT_EQ(w->CheckModified(2), 0);
    box(w, u"txtChusya"_qs)->setText(u"5000"_qs);
    EXPECT_EQ(w->CheckModified(2), 0);
    // The rent still counts for this kind, which shows that the 0 above came from leaving out the
    // parking fee and not from skipping the whole comparison.
    box(w, u"txtChinryo"_qs)->setText(u"5000"_qs);
    EXPECT_EQ(w->CheckModified(2), -1);
}

TEST_F(ChangeDetection, NothingToCompareWithIsNoChange) {
    fEstMastEx* w = openOn(501);
    // Edited before the row is deleted, so a comparison with the old row would have answered -1.
    box(w, u"txtBukken"_qs)->setText(u"別の名前"_qs);
    exec(u"DELETE FROM T_取扱物件 WHERE 物件番号=501");
    EXPECT_EQ(w->CheckModified(2), 0);
    box(w, u"txtBukkenNo"_qs)->setText(QString());
    EXPECT_EQ(w->CheckModified(2), 0);
    EXPECT_EQ(w->CheckModified(3), 0);
}

TEST_F(ChangeDetection, CtrlShowsTheFirstChangedColumnAndSkipsTheFlags) {
    exec(u"UPDATE T_取扱物件 SET 賃料=80000 WHERE 物件番号=501");
    addImage(2, 1);
    fEstMastEx* w = openOn(501);
    SysLib::setCtrlKeyProbe([] { return true; });
    box(w, u"txtChinryo"_qs)->setText(u"85000"_qs);
    // A second difference beside the rent. The single message expected below shows that the flags
    // are not reported once a column differs.
    w->PhotoFlags[0].publish = !w->PhotoFlags[0].publish;
    EXPECT_EQ(w->CheckModified(2), -1);
    // The message gives the property, the column, the stored value and the window's value. The
    // bracketed figure matches the length of the text: 80000 gives 5.
    EXPECT_EQ(boxes, QStringList{u"物件番号=501\r\n項目=賃料\r\n参照値(5)=80000\r\n変更値(5)=85000"_qs});
    EXPECT_EQ(titles, QStringList{QString()});
}

TEST_F(ChangeDetection, PublishFlagsCountOnlyWhereAnImageIsStored) {
    addImage(2, 1);
    addImage(2, 4);
    addImage(1, 1);
    // Slot n of the flags belongs to 表示順 n+1, so the two photos are PhotoFlags[0] and
    // PhotoFlags[3].
    fEstMastEx* w = openOn(501);
    ASSERT_EQ(w->CheckModified(2), 0);
    SysLib::setCtrlKeyProbe([] { return true; });

    w->PhotoFlags[1].publish = !w->PhotoFlags[1].publish;  // 表示順 2: no image
    EXPECT_EQ(w->CheckModified(2), 0);
    w->PhotoFlags[3].member = !w->PhotoFlags[3].member;    // 表示順 4: stored
    EXPECT_EQ(w->CheckModified(2), -1);
    // one equal flag before it in the member walk, then the skipped slot's equal flags
    EXPECT_EQ(boxes.value(0), u"物件番号=501\r\n項目=写真4画像公開\r\n参照値(5)=False\r\n変更値(4)=True"_qs);
    // Put back first, so that only the publish flag differs in the next check.
    w->PhotoFlags[3].member = !w->PhotoFlags[3].member;
    w->PhotoFlags[3].publish = !w->PhotoFlags[3].publish;
    clearBoxes();
    EXPECT_EQ(w->CheckModified(2), -1);
    EXPECT_EQ(boxes.value(0).section(u"\r\n"_qs, 1, 1), u"項目=写真3"_qs);  // numbered one lower
    // Both photo flags return to their loaded state, leaving the floor plan as the only
    // difference.
    w->PhotoFlags[3].publish = !w->PhotoFlags[3].publish;
    w->PhotoFlags[1].publish = !w->PhotoFlags[1].publish;

    w->MadoriFlags[0].publish = !w->MadoriFlags[0].publish;
    clearBoxes();
    EXPECT_EQ(w->CheckModified(2), -1);
    EXPECT_EQ(boxes.value(0).section(u"\r\n"_qs, 1, 1), u"項目=間取1"_qs);
    // state 0 looks at the map flag only
    EXPECT_EQ(w->CheckModified(0), 0);
    w->MadoriFlags[0].publish = !w->MadoriFlags[0].publish;
    EXPECT_EQ(w->CheckModified(2), 0);

    // the map's member flag: never without map points
    w->setGoogleMapKaiin(true);
    EXPECT_EQ(w->CheckModified(0), 0);
    // The row arrives while the window is open and the next check sees it, so the map points are
    // looked up at the time of the check.
    exec(u"INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (501, 0)");
    clearBoxes();
    EXPECT_EQ(w->CheckModified(0), -1);
    EXPECT_EQ(boxes.value(0).section(u"\r\n"_qs, 1, 1), u"項目=GoogleMap公開"_qs);
    w->setGoogleMapKaiin(false);
    EXPECT_EQ(w->CheckModified(2), 0);
}

TEST_F(ChangeDetection, WithoutStoredImagesNoFlagIsLookedAt) {
    exec(u"INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (501, 0)");
    fEstMastEx* w = openOn(501);
    w->PhotoFlags[0].publish = !w->PhotoFlags[0].publish;
    // Flipped away from its loaded value although map points exist. In state 2 the map flag is
    // still passed over when the property has no image.
    w->setGoogleMapKaiin(!w->GoogleMapKaiin());
    EXPECT_EQ(w->CheckModified(2), 0);
}

TEST_F(ChangeDetection, TheCloseButtonAsksAboutUnsavedChanges) {
    // The window may be destroyed by closing. A QPointer then turns null where a plain pointer
    // would dangle.
    QPointer<fEstMastEx> w = openOn(501);
    box(w, u"txtBukken"_qs)->setText(u"別の名前"_qs);
    answers = {MsgBox::vbNo};
    w->pbOperator_Click(9);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(titles, QStringList{u"変更内容未登録"_qs});
    // Answering No leaves this tag on the close button, marking that the window must stay open.
    EXPECT_EQ(VbControl::tag(w->ctl<QWidget>(u"pbOperator"_qs, 9)), u"終了してはいけない"_qs);
    answers = {MsgBox::vbYes};
    w->pbOperator_Click(9);
    QApplication::processEvents();
    // Closing may destroy the window or only hide it, and both count as closed.
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

// A property whose stored values the window cannot show as they are (specials the list
// no longer has, a layout text without its code) closes without a question.
TEST_F(ChangeDetection, ClosingAnUntouchedPropertyOfEveryShapeAsksNothing) {
    for (const char16_t* stored : {u"特選コード='00100001'", u"間取番号=-1"}) {
        SCOPED_TRACE(QString::fromUtf16(stored).toStdString());
        exec(u"DELETE FROM T_取扱物件");
        addFullProperty(501);
        db.execute(u"UPDATE T_取扱物件 SET "_qs + QString::fromUtf16(stored) + u" WHERE 物件番号=501"_qs);
        QPointer<fEstMastEx> w = openOn(501);
        // Drops messages from opening, so that the titles checked below come from the close button
        // alone.
        clearBoxes();
        w->pbOperator_Click(9);
        QApplication::processEvents();
        EXPECT_TRUE(titles.isEmpty()) << titles.join(u'\n').toStdString();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        // Needed when the window was only hidden. If it is already gone the pointer is null and
        // delete does nothing.
        delete w.data();
    }
}

// The layout name survives a second read of the shown property (the cleared box kept
// its entry with an empty text, and selecting that entry again showed nothing).
TEST_F(ChangeDetection, ReadingTheShownPropertyAgainKeepsItsLayout) {
    fEstMastEx* w = fEstMastEx::openFromMenu(0);
    box(w, u"txtBukkenNo"_qs)->setText(u"501"_qs);
    // The first pass reads into an empty window, the second over the property already shown, where
    // the layout combo has an entry to lose.
    for (int read = 0; read < 2; ++read) {
        ASSERT_EQ(w->BukkenKeyRead(box(w, u"txtBukkenNo"_qs)), 0);
        EXPECT_EQ(comboText(w, u"cobMadori(0)"_qs), u"LDK"_qs);
        EXPECT_EQ(w->CheckModified(2), 0);
    }
}

} // namespace
