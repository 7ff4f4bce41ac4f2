// The bulk-mail and building variants, filling a replacer, and key highlighting.
#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "fixedkey/FixedKeyFixture.h"
#include "fixedkey/mFixedKey.h"

using namespace FixedKeyTest;

namespace {

// Every company and recipient value differs from the others, so a key filled from the wrong member
// shows up in the compared text.
class Variants : public FixedKeyFixture {
protected:
    void SetUp() override {
        FixedKeyFixture::SetUp();
        ConfigSetting.Company = "東都不動産";
        ConfigSetting.Email = "info@example.jp";
        ConfigSetting.Tel = "03-0000-0000";
        ConfigSetting.Fax = "03-0000-0001";
        ConfigSetting.Address = "東京都港区";
        ConfigSetting.URL = "https://example.jp/";
        ConfigSetting.PhURL = "https://example.jp/m/";
        // The name holds a space, and the keys for family and given name take the parts before and
        // after it.
        CurrentRecipient = {"山田 太郎", "佐藤", "青葉大学", "総務部", "課長", "客付商事"};
        addLive(5, {{"物件名", "メゾン青葉"}, {"賃料", 85000}});
        db.execute("INSERT INTO 棟マスタ (棟番号, 棟物件名, 総戸数) VALUES (12, 'サンハイツ', 24)");
        // The search has no condition and the setup adds one live property, so this key gives 1,
        // whatever its name says.
        addUserKey("[[ %十件% ]]", 0, "SELECT 物件番号,物件分類 FROM T_取扱物件");
    }
};

TEST_F(Variants, BulkMailKeepsTheRecipientKeys) {
    cFixedKey fk;
    // False for both flags loads the customer and the agent as well. The recipient keys below
    // therefore stay because of the bulk-mail variant and not for want of values.
    mFixedKey::SetFixedKeyValues(fk, false, false);
    EXPECT_EQ(fk.ReplaceKeyAllSendMailer("[[ %顧客名% ]] 様　[[ %会社名% ]]"), "[[ %顧客名% ]] 様　東都不動産");
    fk.setSelectBukkenNo("5");
    const QString recipientKeys = "[[ %顧客名(姓)% ]][[ %顧客名(名)% ]][[ %担当者% ]][[ %会社_学校名% ]][[ %部署名% ]][[ %役職% ]][[ %業者名% ]]";
    // Property, search count and date keys are filled in the same pass that leaves the seven
    // recipient keys exactly as written.
    EXPECT_EQ(fk.ReplaceKeyAllSendMailer(recipientKeys + "|[[ %物件名% ]]|[[ %Price% ]]|[[ %十件% ]]|[[ %空き物件数% ]]|[[ %本日% ]]"),
              recipientKeys + "|メゾン青葉|￥85,000|1|1|06/14");
    // the same replacer's ReplaceKey fills them
    EXPECT_EQ(fk.ReplaceKey(recipientKeys), "山田太郎佐藤青葉大学総務部課長客付商事");
}

// ReplaceKeyTou takes its column values from the building whose number it is given. Unlike
// ReplaceKey it leaves no unknown key behind.
TEST_F(Variants, BuildingPagesTakeBuildingColumnsAndDropEveryOtherKey) {
    cFixedKey fk;
    mFixedKey::SetFixedKeyValues(fk, true, true);
    // A property is selected on purpose: [[ %物件名% ]] must still vanish from a building page and
    // not show メゾン青葉.
    fk.setSelectBukkenNo("5");
    const QString text = "[[ %棟物件名% ]]（[[ %総戸数% ]]戸）[[ %存在しない% ]][[ %顧客名% ]][[ %物件名% ]] [[ %会社名% ]] [[ %十件% ]]";
    EXPECT_EQ(fk.ReplaceKeyTou(text, 12), "サンハイツ（24戸） 東都不動産 1");
    // No building 99 exists, so its columns become empty while the company and the search count
    // are filled as before.
    EXPECT_EQ(fk.ReplaceKeyTou(text, 99), "（戸） 東都不動産 1");
    EXPECT_EQ(fk.ReplaceKeyTou("キーなし", 12), "キーなし");
}

// The second argument of SetFixedKeyValues skips the customer members, the third the agent name. A
// skipped member keeps what the replacer already held, whereas the company values are overwritten
// each time.
TEST_F(Variants, FillingWithoutCustomerKeepsEarlierMembers) {
    cFixedKey fk;
    fk.setCustName("前の 顧客");
    fk.setAgentName("前の業者");
    fk.setCompany("古い会社");
    mFixedKey::SetFixedKeyValues(fk, true, true);
    const QString all = "[[ %会社名% ]]|[[ %Email% ]]|[[ %TEL% ]]|[[ %FAX% ]]|[[ %住所% ]]|[[ %URL% ]]|[[ %携帯用URL% ]]|"
                        "[[ %顧客名% ]]|[[ %担当者% ]]|[[ %業者名% ]]";
    // 担当者 is empty here because it was neither set by hand nor loaded. It appears after the next
    // call, which loads the customer but still leaves the earlier agent.
    EXPECT_EQ(fk.ReplaceKey(all), "東都不動産|info@example.jp|03-0000-0000|03-0000-0001|東京都港区|https://example.jp/|"
                                  "https://example.jp/m/|前の 顧客||前の業者");
    mFixedKey::SetFixedKeyValues(fk, false, true);
    EXPECT_EQ(fk.ReplaceKey("[[ %顧客名% ]]|[[ %担当者% ]]|[[ %業者名% ]]"), "山田 太郎|佐藤|前の業者");
    mFixedKey::SetFixedKeyValues(fk, true, false);
    EXPECT_EQ(fk.ReplaceKey("[[ %業者名% ]]"), "客付商事");
}

// --- highlighting ---------------------------------------------------------------------------

struct Highlight : ::testing::Test {
    static QTextCharFormat formatAt(QTextEdit& box, int position) {
        QTextCursor c(box.document());
        c.setPosition(position + 1);  // the format of the character before the cursor
        return c.charFormat();
    }
    // Plain text has one character for each paragraph or line break, as the document does, so an
    // index found here can serve as a cursor position.
    static int indexOf(QTextEdit& box, const QString& what) { return int(box.document()->toPlainText().indexOf(what)); }
    // Both properties are needed: blue alone or bold alone does not count as a highlighted key.
    static bool isKeyFormat(const QTextCharFormat& f) {
        return f.foreground().color() == QColor(0, 0, 255) && f.fontWeight() == QFont::Bold;
    }
};

TEST_F(Highlight, KeysBlueAndBoldEverythingElsePlainCaretAndScrollKept) {
    QTextEdit box;
    box.resize(300, 120);
    box.setHtml("<p><span style='color:#ff0000; font-weight:bold'>赤い太字</span> "
                "<span style='font-size:20pt; font-family:Serif'>大きい[[ %会社名% ]]字</span></p>");
    QTextCursor end(box.document());
    end.movePosition(QTextCursor::End);
    QTextCharFormat plain, bold, green;
    bold.setFontWeight(QFont::Bold);
    green.setForeground(QColor(0, 128, 0));
    // Forty blocks make the text higher than the box, so there is a scroll position to lose. Each
    // block also carries a lenient key, one lacking the blank before its closing brackets, and one
    // broken by a line separator.
    for (int i = 0; i < 40; ++i) {
        end.insertBlock();
        end.insertText(QString("行%1 ").arg(i), plain);
        end.insertText("太字", bold);
        end.insertText(" [[  %%広い%% ]] [[ %会社名%]] [[ %改", plain);
        end.insertText(QString(QChar::LineSeparator) + "行% ]]", plain);
    }
    end.insertBlock();
    end.insertText("最後 ", plain);
    end.insertText("[[ %Email% ]]", green);
    // The box has to be shown and laid out before its scroll bar has a range. Otherwise the scroll
    // value would be 0 and the check below would stop the test.
    box.show();
    QApplication::processEvents();
    // Building the text marked the document as modified. With the flag cleared, a set flag later
    // can only come from the highlighting.
    box.document()->setModified(false);

    QTextCursor caret(box.document());
    caret.setPosition(indexOf(box, "行20") + 1);
    box.setTextCursor(caret);
    box.verticalScrollBar()->setValue(box.verticalScrollBar()->maximum() / 2);
    const int scroll = box.verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    // The spy starts after all the edits, so it counts just the signals sent during highlighting.
    // None may come, or code listening for edits would take the colouring for typing.
    QSignalSpy changed(&box, &QTextEdit::textChanged);

    EXPECT_TRUE(cFixedKey::HighlightFixedKey(&box));

    EXPECT_EQ(box.textCursor().position(), caret.position());
    EXPECT_EQ(box.verticalScrollBar()->value(), scroll);
    EXPECT_TRUE(box.updatesEnabled());
    EXPECT_FALSE(box.document()->isModified());
    EXPECT_EQ(changed.count(), 0);

    const int red = indexOf(box, "赤い太字");
    // The colour must be gone from the format, not replaced by black, so that the text takes the
    // default colour of the box again.
    EXPECT_FALSE(formatAt(box, red).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_NE(formatAt(box, red).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(box, indexOf(box, "行0 太字") + 3).fontWeight(), QFont::Bold);

    const int key = indexOf(box, "[[ %会社名% ]]");
    const int length = int(QString("[[ %会社名% ]]").size());
    // The key is checked from its first bracket to its last, then one character on either side, so
    // a range that is off by one is caught.
    for (int i = key; i < key + length; ++i)
        EXPECT_TRUE(isKeyFormat(formatAt(box, i))) << i;
    EXPECT_FALSE(isKeyFormat(formatAt(box, key - 1)));
    EXPECT_FALSE(isKeyFormat(formatAt(box, key + length)));
    // fonts and sizes stay
    EXPECT_EQ(formatAt(box, key).fontPointSize(), 20);
    // Same size inside and outside the key: only colour and weight are reset, so the 20 point
    // Serif span survives.
    EXPECT_EQ(formatAt(box, key - 1).fontPointSize(), 20);
    EXPECT_TRUE(formatAt(box, key).fontFamilies().toStringList().contains("Serif"));

    EXPECT_TRUE(isKeyFormat(formatAt(box, indexOf(box, "[[  %%広い%% ]]") + 5)));   // lenient form
    EXPECT_FALSE(isKeyFormat(formatAt(box, indexOf(box, "[[ %会社名%]]") + 5)));
    EXPECT_FALSE(isKeyFormat(formatAt(box, indexOf(box, "[[ %改") + 2)));            // no key across lines
    // This key was green before, which shows that an existing colour gives way to the key colour.
    EXPECT_TRUE(isKeyFormat(formatAt(box, indexOf(box, "[[ %Email% ]]") + 4)));
}

TEST_F(Highlight, ATextWithoutKeysLosesColoursAndBoldAndGivesFalse) {
    QTextEdit box;
    // The only bracketed text lacks the blank before its closing brackets and is no key, so the
    // result is false. The colours and bold are still removed.
    box.setHtml("<p><span style='color:#00ff00'>緑</span> <b>太い</b> [[ %会社名%]]</p>");
    EXPECT_FALSE(cFixedKey::HighlightFixedKey(&box));
    // characterCount includes the final paragraph mark, which is not text, hence the minus one.
    for (int i = 0; i < box.document()->characterCount() - 1; ++i) {
        EXPECT_FALSE(formatAt(box, i).hasProperty(QTextFormat::ForegroundBrush)) << i;
        EXPECT_NE(formatAt(box, i).fontWeight(), QFont::Bold) << i;
    }
    EXPECT_FALSE(cFixedKey::HighlightFixedKey(nullptr));
}

} // namespace
