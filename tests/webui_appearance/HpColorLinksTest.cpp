// The link tab of the appearance editor: rows from the record and their reset
// buttons, fixed links, the link colour and the sample links' underline.

#include <QColorDialog>
#include <QTimer>

#include "HpColorFixture.h"

namespace HpWinTest {

// Checks the link tab through its own controls: a test writes what it needs to SysHp.ini, opens
// the window from the menu, picks a page with show(), then reads or clicks fields by name. The
// settings come first so that they are in the file when the editor opens. What a save stored is
// read from the records in memory, not from the file.
class HpColorLinks : public HpColor {
protected:
    void SetUp() override {
        HpColor::SetUp();
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QStringLiteral("1"));
    }
    // Chooses the area before the kind. A failed ASSERT leaves only this helper, so the calling
    // test runs on after it.
    void show(int kind, int area) {
        switchBy(QStringLiteral("OpMode(%1)").arg(area));
        switchBy(QStringLiteral("opSyu(%1)").arg(kind));
        ASSERT_EQ(editor->CurrentKind, kind);
    }
    QString text(const QString& name) { return field<QLineEdit>(name)->text(); }
    int target(int n) { return field<QComboBox>(QStringLiteral("CombTarget(%1)").arg(n))->currentIndex(); }
    // The answer is queued first because the message box comes up while click() is still running.
    void save() {
        answers << MsgBox::vbOK;
        button(QStringLiteral("pbOK"))->click();
    }
};

TEST_F(HpColorLinks, MissingKeysGiveTheDefaultsOfKindAndArea) {
    ASSERT_NE(openFromMenu(), nullptr);
    show(1, 1);
    EXPECT_EQ(text(QStringLiteral("txtBukkenString(1)")), QStringLiteral("会員事業用物件一覧へ"));
    EXPECT_EQ(text(QStringLiteral("txtBukkenLink(1)")), QStringLiteral("t_bukken2.html"));
    EXPECT_EQ(text(QStringLiteral("txtBukkenLink(2)")), QStringLiteral("t_area2.html"));
    EXPECT_EQ(text(QStringLiteral("txtBukkenLink(0)")), QStringLiteral("../../"));
    EXPECT_EQ(text(QStringLiteral("txtBukkenLink(12)")), QStringLiteral("../index.htm"));
    EXPECT_EQ(field<QLabel>(QStringLiteral("lblBukkenPreView(1)"))->text(), QStringLiteral("会員事業用物件一覧へ"));
    EXPECT_EQ(field<QComboBox>(QStringLiteral("CombTarget(2)"))->currentText(), QStringLiteral("全画面"));
    EXPECT_FALSE(field(QStringLiteral("txtBukkenLink(3)"))->isEnabled());
}

// A reset button's number is not always that of the box it fills: button 10 fills txtLinkOrMail(1)
// and button 11 fills txtBukkenString(10). Button 1 resets both the caption and the address of its
// row, so it stands in the table twice.
TEST_F(HpColorLinks, ResetButtonsFollowKindAndAreaAndTargetsStoreAsNames) {
    hpSetting(QStringLiteral("Chusya"), QStringLiteral("Target"), QStringLiteral("_unknown"));
    hpSetting(QStringLiteral("Chusya"), QStringLiteral("LinkTarget1"), QStringLiteral("3"));
    ASSERT_NE(openFromMenu(), nullptr);
    show(2, 0);
    EXPECT_EQ(target(2), 3);
    EXPECT_EQ(target(0), 3);
    button(QStringLiteral("opLinkOrMail(1)"))->click();  // the rough-public link's reset is live with its row
    struct Case {
        int button;
        const char16_t* box;
        const char16_t* value;
    };
    const Case cases[] = {
        {1, u"txtBukkenString(1)", u"駐車場一覧へ"}, {1, u"txtBukkenLink(1)", u"p_bukken.html"},
        {2, u"txtBukkenString(2)", u"駐車場エリア別一覧へ"}, {8, u"txtBukkenLink(8)", u"../cf_cgi1/kiboujoken.htm"},
        {12, u"txtBukkenLink(12)", u"../"}, {10, u"txtLinkOrMail(1)", u"../cf_cgi2/toiawase.htm"},
        {11, u"txtBukkenString(10)", u"物件情報"},
    };
    for (const Case& c : cases) {
        button(QStringLiteral("pbLinkClear(%1)").arg(c.button))->click();
        EXPECT_EQ(text(QString::fromUtf16(c.box)), QString::fromUtf16(c.value)) << c.button;
    }
    EXPECT_EQ(target(3), 2);
    // Index -1 leaves the list without a choice, so the save also meets a target box with nothing
    // selected.
    field<QComboBox>(QStringLiteral("CombTarget(10)"))->setCurrentIndex(-1);
    save();
    EXPECT_EQ(HpChusya[0].Ichiran.Text, QStringLiteral("駐車場一覧へ"));
    EXPECT_EQ(HpChusya[0].Ichiran.Target, QStringLiteral("_self"));
    EXPECT_EQ(HpChusya[0].Touroku.Target, QStringLiteral("_top"));
    EXPECT_EQ(HpChusya[0].LinkTarget[0], 3);
}

TEST_F(HpColorLinks, LinkColourAndUnderlineReachTheSampleLinks) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("LinkMode"), QStringLiteral("1"));
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_FALSE(field(QStringLiteral("lblEkiToTop"))->font().underline());
    button(QStringLiteral("ChkLink"))->click();
    EXPECT_TRUE(field(QStringLiteral("lblEkiToTop"))->font().underline());

    // The colour dialog is modal and holds click() until it closes, so the timer is armed
    // beforehand and fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->setCurrentColor(QColor(255, 0, 0));
        d->accept();
    });
    button(QStringLiteral("pbLinkColor(0)"))->click();
    // foreColor() gives blue-green-red order: QColor(255, 0, 0) reads as 0x0000FF here, while the
    // record keeps it as the text FF0000.
    EXPECT_EQ(fHpColor::foreColor(field(QStringLiteral("lblEkiToIchiran"))), 0x0000FF);
    save();
    EXPECT_EQ(HpKyojyu[0].LinkColor, QStringLiteral("FF0000"));
    EXPECT_EQ(HpKyojyu[0].LinkMode, 0);
}

} // namespace HpWinTest
