/*
 * Checks the font dialog through two forms of OpenDlg: one takes a family name and a default name,
 * the other a whole QFont and a window title. The second argument is a QString in both, so the
 * type of the first picks the form. Steps are registered with whenOpen before the call, and the
 * font or name passed by reference is read after it. OK returns 0 and writes the choice back,
 * while a cancel returns -1 and leaves the argument alone. The tests share the dialog that
 * instance() returns, so one call must not show what an earlier one left.
 */
#include "core/dialogs/dFontSet.h"

#include "core/os/mWin32Api.h"
#include "core_dialogs2/DialogTestHelpers.h"
#include "support/ViewPress.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace DialogTest;

namespace {

// Builds the list the dialog is expected to show, without duplicates and sorted regardless of
// case. The tests rely on an index here being the row of the same family in ListView1.
QStringList sortedFonts() {
    QStringList f = mWin32Api::FontList();
    f.removeDuplicates();
    f.sort(Qt::CaseInsensitive);
    return f;
}

// Opens the dialog, records the selected entry and presses the named button.
qint16 openAndPress(QString& font, const QString& defaultFont, const char* button, QString& selected) {
    whenOpen<dFontSet>([&selected, button](dFontSet& d) {
        // Read before the click, while the preselected entry is still untouched.
        selected = d.selectedFont();
        child<QPushButton>(d, QString::fromLatin1(button))->click();
    });
    return dFontSet::instance().OpenDlg(font, defaultFont);
}

} // namespace

TEST(FontSetTest, PreselectsGivenThenDefaultThenFirstFont) {
    const QStringList fonts = sortedFonts();
    ASSERT_GE(fonts.size(), 2) << "Japanese fonts are installed by scripts/setup";
    const QString second = fonts[1];
    const QString last = fonts.last();
    struct Case {
        QString font, defaultFont, expected;
    };
    // The given name wins if it is in the list, then the default, then the first entry. The
    // default is fonts[1], so falling back to it can be told apart from falling back to fonts[0].
    const Case cases[] = {
        {last, second, last},
        {QStringLiteral("存在しない書体"), second, second},
        {QStringLiteral("存在しない書体"), QStringLiteral("これもない"), fonts.first()},
    };
    for (const Case& c : cases) {
        QString font = c.font;
        QString selected;
        EXPECT_EQ(openAndPress(font, c.defaultFont, "cmdOk", selected), 0);
        EXPECT_EQ(selected, c.expected);
        EXPECT_EQ(font, c.expected);
    }
}

TEST(FontSetTest, CancelKeepsTheNameAndOkTakesTheClickedEntry) {
    const QStringList fonts = sortedFonts();
    ASSERT_GE(fonts.size(), 2);
    QString font = QStringLiteral("ＭＳ 明朝");
    QString selected;
    // The name has to survive a cancel whether or not that family is installed, since the dialog
    // may have preselected the default instead.
    EXPECT_EQ(openAndPress(font, fonts[0], "cmdCancel", selected), -1);
    EXPECT_EQ(font, QStringLiteral("ＭＳ 明朝"));

    whenOpen<dFontSet>([&fonts](dFontSet& d) {
        auto* list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        EXPECT_EQ(list->topLevelItemCount(), fonts.size());
        // Windows lists the vertical-writing variants of fonts under names that begin with @; the
        // list must hold none of them.
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            EXPECT_FALSE(list->topLevelItem(i)->text(0).startsWith(u'@'));
        pressItem(list, list->topLevelItem(1));
        EXPECT_EQ(child<QLabel>(d, QStringLiteral("labSample"))->font().family(), fonts[1]);
        EXPECT_EQ(child<QLabel>(d, QStringLiteral("labSample"))->text(), QStringLiteral("亜あぁアァＡａ１２３"));
        d.close(); // the close box is a cancel
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(font, fonts[0]), -1);
    EXPECT_EQ(font, QStringLiteral("ＭＳ 明朝"));

    whenOpen<dFontSet>([&fonts](dFontSet& d) {
        auto* list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        // Makes the entry current without a mouse press, so OK has to follow the current item and
        // not just clicks.
        list->setCurrentItem(list->topLevelItem(1));
        child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(font, fonts[0]), 0);
    EXPECT_EQ(font, fonts[1]);
}

// The sample shows the entry the user chose last, whether with a left or a right press
// or the arrow keys, and OK takes that entry.
TEST(FontSetTest, TheSampleFollowsAnEntryChosenByMouseKeysOrRightPress) {
    const QStringList fonts = sortedFonts();
    // Four fonts are needed because the Down key moves from row 2 to row 3.
    ASSERT_GE(fonts.size(), 4);
    QString font = fonts[0];
    QStringList shown;
    whenOpen<dFontSet>([&shown](dFontSet& d) {
        auto* list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        auto* sample = child<QLabel>(d, QStringLiteral("labSample"));
        // The arrow keys below act on the list, so it takes the focus first.
        list->setFocus();
        pressItem(list, list->topLevelItem(2));
        shown << sample->font().family();
        QTest::keyClick(list, Qt::Key_Down);
        shown << sample->font().family();
        QTest::keyClick(list, Qt::Key_Up);
        shown << sample->font().family();
        // Comes after the key moves, so the right press has to replace row 2, which the Up key
        // chose. The sample and selectedFont must then agree on row 1.
        pressItem(list, list->topLevelItem(1), Qt::RightButton);
        shown << sample->font().family() << d.selectedFont();
        child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(font, fonts[0]), 0);
    EXPECT_EQ(shown, (QStringList{fonts[2], fonts[3], fonts[2], fonts[1], fonts[1]}));
    EXPECT_EQ(font, fonts[1]);
}

namespace {

// Filled by position in the case tables and in shown, so the order of the fields matters: swapping
// two of the flags would still compile but mix up the values.
struct Styles {
    double size;
    bool bold, italic, underline, strikeOut;
};

QFont styled(const QString& family, const Styles& s) {
    QFont f(family);
    // The floating-point setter keeps half sizes such as 10.5, which an integer point size could
    // not hold.
    f.setPointSizeF(s.size);
    f.setBold(s.bold);
    f.setItalic(s.italic);
    f.setUnderline(s.underline);
    f.setStrikeOut(s.strikeOut);
    return f;
}

// Reads the style controls of the open dialog in the field order of Styles, so that the values can
// be compared with those of the font passed in.
Styles shown(dFontSet& d) {
    return {child<QDoubleSpinBox>(d, QStringLiteral("txtSize"))->value(),
            child<QCheckBox>(d, QStringLiteral("chkBold"))->isChecked(),
            child<QCheckBox>(d, QStringLiteral("chkItalic"))->isChecked(),
            child<QCheckBox>(d, QStringLiteral("chkUnderline"))->isChecked(),
            child<QCheckBox>(d, QStringLiteral("chkStrikeOut"))->isChecked()};
}

void expectStyles(const QFont& f, const Styles& s) {
    // An exact comparison works here because the sizes used, such as 10.5, have exact double
    // values.
    EXPECT_EQ(f.pointSizeF(), s.size);
    EXPECT_EQ(f.bold(), s.bold);
    EXPECT_EQ(f.italic(), s.italic);
    EXPECT_EQ(f.underline(), s.underline);
    EXPECT_EQ(f.strikeOut(), s.strikeOut);
}

const QString kTitle = QStringLiteral("埋め込み文字のフォントを選択してください");

} // namespace

TEST(FontSetTest, WholeFontIsPresetAndEveryValueComesBackOnOk) {
    const QStringList fonts = sortedFonts();
    ASSERT_GE(fonts.size(), 2);
    struct Case {
        Styles given, typed;
    };
    // Each row turns every flag over between given and typed, for example bold and underline on to
    // italic and strike-out on. A flag that is not read back from its control therefore shows up
    // as a mismatch.
    const Case cases[] = {
        {{9, false, false, false, false}, {14, true, true, true, true}},
        {{10.5, true, false, true, false}, {8, false, true, false, true}},
    };
    for (const Case& c : cases) {
        QFont font = styled(fonts[0], c.given);
        whenOpen<dFontSet>([&](dFontSet& d) {
            EXPECT_EQ(d.windowTitle(), kTitle);
            EXPECT_EQ(d.selectedFont(), fonts[0]);
            const Styles s = shown(d);
            EXPECT_EQ(s.size, c.given.size);
            EXPECT_EQ(s.bold, c.given.bold);
            EXPECT_EQ(s.italic, c.given.italic);
            EXPECT_EQ(s.underline, c.given.underline);
            EXPECT_EQ(s.strikeOut, c.given.strikeOut);
            auto* list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
            // The two flags ask for the whole name in the same letter case, so a family whose name
            // merely contains fonts[1] is not chosen. value(0) yields null if nothing matches,
            // where indexing would run past the end.
            list->setCurrentItem(list->findItems(fonts[1], Qt::MatchFixedString | Qt::MatchCaseSensitive).value(0));
            child<QDoubleSpinBox>(d, QStringLiteral("txtSize"))->setValue(c.typed.size);
            child<QCheckBox>(d, QStringLiteral("chkBold"))->setChecked(c.typed.bold);
            child<QCheckBox>(d, QStringLiteral("chkItalic"))->setChecked(c.typed.italic);
            child<QCheckBox>(d, QStringLiteral("chkUnderline"))->setChecked(c.typed.underline);
            child<QCheckBox>(d, QStringLiteral("chkStrikeOut"))->setChecked(c.typed.strikeOut);
            // Checked before OK: the sample has to follow the check box as it changes.
            EXPECT_EQ(child<QLabel>(d, QStringLiteral("labSample"))->font().bold(), c.typed.bold);
            child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
        });
        EXPECT_EQ(dFontSet::instance().OpenDlg(font, kTitle), 0);
        EXPECT_EQ(font.family(), fonts[1]);
        expectStyles(font, c.typed);
    }
}

TEST(FontSetTest, WholeFontCancelKeepsTheFontAndANameCallAfterShowsNoStyles) {
    const QStringList fonts = sortedFonts();
    ASSERT_GE(fonts.size(), 1);
    const Styles given{12, true, true, false, true};
    QFont font = styled(fonts[0], given);
    whenOpen<dFontSet>([](dFontSet& d) {
        // These edits differ from the given font, 12 points and bold, so the checks after the
        // cancel would notice if they were written back.
        child<QCheckBox>(d, QStringLiteral("chkBold"))->setChecked(false);
        child<QDoubleSpinBox>(d, QStringLiteral("txtSize"))->setValue(30);
        child<QPushButton>(d, QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(font, kTitle), -1);
    EXPECT_EQ(font.family(), fonts[0]);
    expectStyles(font, given);

    // Opens the same dialog by name right after a call with a bold font. The style frame must be
    // hidden and the sample plain, so nothing of the earlier font carries over, and the title is
    // the dialog's own again.
    QString name = fonts[0];
    whenOpen<dFontSet>([](dFontSet& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("フォントの設定"));
        EXPECT_FALSE(child<QWidget>(d, QStringLiteral("frStyle"))->isVisible());
        EXPECT_FALSE(child<QLabel>(d, QStringLiteral("labSample"))->font().bold());
        child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(name, fonts[0]), 0);
    EXPECT_EQ(name, fonts[0]);
}

TEST(FontSetTest, WholeFontOfAnAliasNameSelectsTheFamilyServingIt) {
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(9);
    // QFontInfo reports the family Qt really uses for the request, which can differ from the name
    // asked for. The dialog must select that family, since the alias itself may not be in its
    // list.
    const QString served = QFontInfo(font).family();
    QString selected;
    whenOpen<dFontSet>([&selected](dFontSet& d) {
        selected = d.selectedFont();
        child<QPushButton>(d, QStringLiteral("cmdCancel"))->click();
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(font, kTitle), -1);
    EXPECT_EQ(selected, served);
}
