// The free-edit tab of the appearance editor: which template file a page, kind and
// area use, reading and storing it through the window, the page chooser's question
// and the key buttons.

#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

#include "HpColorFixture.h"
#include "support/ClickGestures.h"
#include "platform/text/TextCodec.h"

namespace HpWinTest {
namespace {

// The function takes plain numbers, so the mapping is checked without opening a window. Kind 0, 1
// or 2 gives the letter K, Z or P, and area 0 or 1 gives N or S; a footer name carries the area
// letter alone.
TEST(HpColorTemplateFiles, EveryPageKindAndAreaHasItsFile) {
    // The index means nothing without the number of items. Index 4 is the detail page in a list of
    // five, but the first sorted station page in a list of seven, where the detail page moves to
    // 6. The last two rows step just outside the list, at 7 of 7 and at -1.
    const struct {
        int index, count, kind, area;
        const char* file;
    } cases[] = {
        {0, 5, 0, 0, "Temp\\DesignTemplate_e_h_KN.txt"},
        {0, 5, 1, 1, "Temp\\DesignTemplate_e_h_ZS.txt"},
        {1, 5, 2, 0, "Temp\\DesignTemplate_e_f_N.txt"},  // footers: one for all kinds
        {1, 7, 0, 1, "Temp\\DesignTemplate_e_f_S.txt"},
        {2, 5, 2, 1, "Temp\\DesignTemplate_c_h_PS.txt"},
        {3, 5, 1, 0, "Temp\\DesignTemplate_c_f_N.txt"},
        {4, 5, 1, 0, "Temp\\DesignTemplate_s_ZN.txt"},  // five items: index 4 is the detail page
        {4, 7, 1, 0, "Temp\\sort\\DesignTemplate_c_h_ZN.txt"},
        {5, 7, 2, 1, "Temp\\sort\\DesignTemplate_c_f_S.txt"},
        {6, 7, 2, 1, "Temp\\DesignTemplate_s_PS.txt"},
        {7, 7, 0, 0, ""},
        {-1, 5, 0, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fHpColor::TemplateFileName(c.index, c.count, c.kind, c.area), QString::fromUtf8(c.file))
            << c.index << "/" << c.count << " kind " << c.kind << " area " << c.area;
}

// Adds the template folder and short ways to the box, the page chooser and the save. The accessors
// look their control up on each call, so they follow the window that is open at that moment.
class HpColorTemplates : public HpColor {
protected:
    // The base set-up comes first because the folder and the settings used here belong to it. The
    // Design setting must be stored before a test opens the window, which decides then whether the
    // free-edit tab is offered. Making Temp/sort also makes Temp, without which no template file
    // could be created, as QFile makes no folders.
    void SetUp() override {
        HpColor::SetUp();
        hpSetting(QStringLiteral("Homepage"), QStringLiteral("Design"), QStringLiteral("1"));
        QDir().mkpath(folder.path(QStringLiteral("Temp/sort")));
    }
    // The bytes go out as given, so a caller with Japanese text must encode it first. A failed
    // ASSERT here leaves only this helper; the calling test would run on.
    void writeTemplate(const QString& name, const QByteArray& bytes) {
        QFile f(folder.path(QStringLiteral("Temp/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An absent file gives the text <missing>, which keeps it apart from a file that exists but is
    // empty.
    QByteArray readTemplate(const QString& name) {
        QFile f(folder.path(QStringLiteral("Temp/") + name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QTextEdit* box() { return field<QTextEdit>(QStringLiteral("rtbAddTagCT")); }
    QComboBox* pages() { return field<QComboBox>(QStringLiteral("cmbTypeCT")); }
    // The unsaved mark is the dynamic property Tag holding the text 1, not the document's own
    // modified flag.
    bool changed() { return box()->property("Tag").toString() == u"1"; }
    // Shown on its tab (the tab page itself may be hidden).
    bool shown(const QString& name) { return !field(name)->isHidden(); }
    // The answer has to be queued before the click, because the click runs through the
    // confirmation and the whole save before it returns.
    void save() {
        answers << MsgBox::vbOK;
        button(QStringLiteral("pbOK"))->click();
    }
};

TEST_F(HpColorTemplates, APageLoadsWithoutItsLeadingEmptyLinesAndIsStoredWholeInCp932) {
    // Two empty lines lead the text, one stands in the middle and one line end closes it. Only the
    // middle one may survive loading.
    writeTemplate(QStringLiteral("DesignTemplate_e_h_KN.txt"), TextCodec::toCp932(u"\r\n\r\n<h1>物件</h1>\r\n\r\n[[ %更新日% ]]\r\n"));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(pages()->count(), 5);
    EXPECT_EQ(pages()->currentText(), QStringLiteral("物件一覧ヘッダ"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("<h1>物件</h1>\n\n[[ %更新日% ]]"));
    // Filling the box by loading must not count as an edit, or leaving the page would ask about
    // changes nobody made.
    EXPECT_FALSE(changed());

    save();
    // The save writes the shown text even though it is unmarked. Line ends become CR LF again with
    // one at the end, and the dropped leading lines do not come back.
    EXPECT_EQ(readTemplate(QStringLiteral("DesignTemplate_e_h_KN.txt")), TextCodec::toCp932(u"<h1>物件</h1>\r\n\r\n[[ %更新日% ]]\r\n"));
    EXPECT_FALSE(titles().contains(QStringLiteral("ホームページ設定保存エラー")));
}

TEST_F(HpColorTemplates, AnEmptyBoxIsStoredAsOneLineEndAndAMissingFileShowsEmpty) {
    ASSERT_NE(openFromMenu(), nullptr);
    pages()->setCurrentIndex(1);  // the list footer, shared by every kind of the area
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    save();
    EXPECT_EQ(readTemplate(QStringLiteral("DesignTemplate_e_f_N.txt")), QByteArray("\r\n"));
    // A save touches the file of the shown page only, so the header template is still absent.
    EXPECT_EQ(readTemplate(QStringLiteral("DesignTemplate_e_h_KN.txt")), QByteArray("<missing>"));

    // Leaving and returning loads the page again, now from a file that holds just a line end. It
    // must look the same as the missing file did.
    pages()->setCurrentIndex(0);
    pages()->setCurrentIndex(1);
    EXPECT_TRUE(box()->toPlainText().isEmpty());
}

TEST_F(HpColorTemplates, NoOnLeavingAnEditedPageKeepsPageTextAndMarkUntilTheSaveStoresIt) {
    writeTemplate(QStringLiteral("DesignTemplate_c_h_KN.txt"), "station\r\n");
    ASSERT_NE(openFromMenu(), nullptr);
    box()->setPlainText(QStringLiteral("edited"));
    ASSERT_TRUE(changed());

    answers << MsgBox::vbNo;
    pages()->setCurrentIndex(2);
    // Exactly one question: putting the chooser back from 2 to 0 after No must not ask a second
    // time.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("変更内容未登録"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("自由編集テンプレートの設定が変更されています。")));
    EXPECT_EQ(pages()->currentIndex(), 0);
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("edited"));
    EXPECT_TRUE(changed());

    save();
    // The text lands in the header file of index 0, which shows that the refused change left the
    // page to store untouched as well.
    EXPECT_EQ(readTemplate(QStringLiteral("DesignTemplate_e_h_KN.txt")), QByteArray("edited\r\n"));
    EXPECT_FALSE(changed());

    boxes.clear();
    pages()->setCurrentIndex(2);  // nothing unsaved now: no question
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("station"));
    EXPECT_TRUE(shown(QStringLiteral("VSViewPort3")));
    EXPECT_FALSE(shown(QStringLiteral("VSViewPort2")));

    // Yes gives up the edit: the detail page loads unmarked, and the station file still holds what
    // it held before.
    box()->setPlainText(QStringLiteral("dropped"));
    answers << MsgBox::vbYes;
    pages()->setCurrentIndex(4);
    EXPECT_EQ(pages()->currentText(), QStringLiteral("詳細画面"));
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    EXPECT_FALSE(changed());
    EXPECT_FALSE(shown(QStringLiteral("VSViewPort3")));
    EXPECT_TRUE(shown(QStringLiteral("VSViewPort2")));
    EXPECT_EQ(readTemplate(QStringLiteral("DesignTemplate_c_h_KN.txt")), QByteArray("station\r\n"));
}

TEST_F(HpColorTemplates, WithTheSortFunctionTheSortedStationPagesComeBeforeTheDetailPage) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("SearchCgi"), QStringLiteral("1"));
    QDir().mkpath(folder.path(QStringLiteral("Temp/sort")));
    QFile f(folder.path(QStringLiteral("Temp/sort/DesignTemplate_c_h_KN.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("sorted\r\n");
    // Closing flushes the text to disk before the window reads it.
    f.close();
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(pages()->count(), 7);
    pages()->setCurrentIndex(4);
    EXPECT_EQ(pages()->currentText(), QStringLiteral("駅別一覧ヘッダ(物件ソート)"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("sorted"));
    EXPECT_TRUE(shown(QStringLiteral("VSViewPort3")));
    EXPECT_EQ(pages()->itemText(6), QStringLiteral("詳細画面"));
}

TEST_F(HpColorTemplates, AKeyButtonReplacesTheSelectionAndLeavesTheCaretAfterTheKey) {
    ASSERT_NE(openFromMenu(), nullptr);
    box()->setPlainText(QStringLiteral("前XX後"));
    QTextCursor cursor = box()->textCursor();
    // Positions 1 to 3 select the two X, so the first key must take their place.
    cursor.setPosition(1);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    box()->setTextCursor(cursor);
    field<QAbstractButton>(QStringLiteral("ssBreadcrumb"))->setChecked(true);

    // The first click meets a selection, the second only the caret the first one left, so the keys
    // must line up in click order.
    const struct {
        int button;
        QString key;
    } cases[] = {{10, QStringLiteral("[[ %カテゴリ別一覧リンク画像% ]]")}, {0, QStringLiteral("[[ %更新日% ]]")}};
    QString expected = QStringLiteral("前");
    for (const auto& c : cases) {
        button(QStringLiteral("pbKeySP(%1)").arg(c.button))->click();
        expected += c.key;
        EXPECT_EQ(box()->toPlainText(), expected + QStringLiteral("後"));
        // With keys of 20 and 11 characters the caret stands at 21 and then at 32, each time just
        // before 後.
        EXPECT_EQ(box()->textCursor().position(), expected.size());
        EXPECT_FALSE(box()->textCursor().hasSelection());
    }
    EXPECT_FALSE(field<QAbstractButton>(QStringLiteral("ssBreadcrumb"))->isChecked());
    EXPECT_EQ(editor->KeyInsertTarget, 1);
    EXPECT_TRUE(changed());
}

TEST_F(HpColorTemplates, TheVehicleLimitKeyIsOfferedForParkingOnly) {
    ASSERT_NE(openFromMenu(), nullptr);
    pages()->setCurrentIndex(4);
    EXPECT_FALSE(shown(QStringLiteral("pbKeySP(43)")));
    switchBy(QStringLiteral("opSyu(2)"));
    // The detail page is chosen again after the switch, so that both checks look at the same page
    // and only the kind differs.
    pages()->setCurrentIndex(4);
    EXPECT_TRUE(shown(QStringLiteral("pbKeySP(43)")));
}

TEST_F(HpColorTemplates, ATemplateThatCannotBeWrittenIsASaveErrorAndKeepsTheMark) {
    withoutStationRows();
    ASSERT_NE(openFromMenu(), nullptr);
    // A folder with the template's name makes opening the file for writing fail. It is made after
    // the window has loaded, so only the save meets it.
    QDir().mkpath(folder.path(QStringLiteral("Temp/DesignTemplate_e_h_KN.txt")));  // a place that holds no file
    box()->setPlainText(QStringLiteral("kept"));
    save();
    EXPECT_TRUE(titles().contains(QStringLiteral("ホームページ設定保存エラー")));
    EXPECT_TRUE(changed());
    // The station-list row of the shown entry (it had none) and the settings file were
    // written before the template failed: the save is logged and marks the full output.
    ASSERT_EQ(logRows.size(), 2);
    EXPECT_TRUE(logRows[0].startsWith(QStringLiteral("駅別一覧保存|ＨＰアップロード|ＨＰカスタマイズ")));
    EXPECT_TRUE(logRows[1].startsWith(QStringLiteral("保存|ＨＰアップロード|ＨＰカスタマイズ")));
    EXPECT_TRUE(HpOutput::LayoutChanged);
    EXPECT_TRUE(editor->isEnabled());
}

} // namespace
} // namespace HpWinTest

namespace HpWinTest {
namespace {

// Of every gesture in the template box or its viewport, only a Click closes the page-name popup.
TEST_F(HpColorTemplates, OnlyAClickIntoTheBoxClosesThePageNamePopup) {
    ASSERT_NE(openFromMenu(), nullptr);
    auto* toggle = field<QAbstractButton>(QStringLiteral("ssBreadcrumb"));
    // A text edit gets its mouse events through its viewport, so the gestures go there and not to
    // the box itself.
    const std::pair<const char*, QWidget*> places[] = {
        {"rtbAddTagCT", field<QTextEdit>(QStringLiteral("rtbAddTagCT"))->viewport()},
        {"VSViewPort2", field(QStringLiteral("VSViewPort2"))},
    };
    for (const auto& [name, place] : places)
        for (const ClickGesture& g : clickGestures()) {
            SCOPED_TRACE(std::string(name) + ": " + g.name);
            // Set again for each gesture, since a click in the round before has closed the popup.
            toggle->setChecked(true);
            g.perform(place);
            EXPECT_EQ(toggle->isChecked(), !g.isClick);
        }
}

TEST_F(HpColorTemplates, ThePageNamePopupOpensUnderItsButtonAndItsTextsFollowTheirOptions) {
    ASSERT_NE(openFromMenu(), nullptr);
    auto* toggle = field<QAbstractButton>(QStringLiteral("ssBreadcrumb"));
    QWidget* panel = field(QStringLiteral("pnBreadcrumb"));
    toggle->setChecked(true);
    EXPECT_FALSE(panel->isHidden());
    // Right edges align and the panel starts where the button ends. These positions count from the
    // parent, so the comparison needs both widgets in the same one.
    EXPECT_EQ(panel->x() + panel->width(), toggle->x() + toggle->width());
    EXPECT_EQ(panel->y(), toggle->y() + toggle->height());

    // Options 0 and 2 open the station text with its note, 1 and 2 the detail text, and 3 neither.
    // The table ends on option 2, which leaves both texts enabled for the loop that fills them
    // below.
    const struct {
        const char* option;
        bool stationText, stationNote, detailText;
    } cases[] = {
        {"optBreadcrumb(1)", false, false, true},
        {"optBreadcrumb(3)", false, false, false},
        {"optBreadcrumb(0)", true, true, false},
        {"optBreadcrumb(2)", true, true, true},
    };
    for (const auto& c : cases) {
        button(QString::fromLatin1(c.option))->click();
        EXPECT_EQ(field(QStringLiteral("txtBreadcrumb(2)"))->isEnabled(), c.stationText) << c.option;
        EXPECT_EQ(!field(QStringLiteral("labBreadcrumb"))->isHidden(), c.stationNote) << c.option;
        EXPECT_EQ(field(QStringLiteral("txtBreadcrumb(3)"))->isEnabled(), c.detailText) << c.option;
    }

    const char16_t* const defaults[] = {u"物件一覧", u"エリア別一覧", u"物件情報", u"物件詳細"};
    for (int i = 0; i < 4; ++i) {
        // A text of its own is put in first, so the default can only come from the button.
        setText(QStringLiteral("txtBreadcrumb(%1)").arg(i), QStringLiteral("独自"));
        button(QStringLiteral("pbBreadcrumb(%1)").arg(i))->click();
        EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtBreadcrumb(%1)").arg(i))->text(), QString::fromUtf16(defaults[i]));
    }

    QTest::mouseClick(box()->viewport(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(panel->isHidden());
}

} // namespace
} // namespace HpWinTest
