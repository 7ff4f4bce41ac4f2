// The guide sheet's customer block: the candidate list by name and telephone, the keys
// between the boxes and the list, taking a row, and the number lookup.
#include "ListScreenFixture.h"

#include <QTreeWidget>

#include "core/shellkt/StoreTables.h"
#include "exchange/csv/fCsvOutSet.h"
#include "ui/WindowRegistry.h"

namespace {

// Tests the guide sheet's customer block from both ends: by keys typed into its boxes and its
// candidate list, and by calling the candidate search directly. The search reads the table at the
// time of the call, so a customer added while the window is open is found by the next search. The
// last test follows a path through a second window: the customer list opens the CSV settings, is
// disabled meanwhile, and takes over the file confirmed there.
class GuideLookup : public ListScreenFixture {
protected:
    // The table name is joined into the statement because a name cannot be a parameter. The values
    // are bound, so a name such as O'山 needs no escaping.
    void customer(const QString& table, qint64 no, const QString& name, const QString& tel, const QString& mobile) {
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (顧客番号,氏名,TEL,携帯電話,顧客種別) VALUES (?,?,?,?,0)"),
                   {no, name, tel, mobile});
    }
    // Joins name, telephone, number and mobile number with "/". The blank row therefore reads
    // "///" and customer 1 "山田/03-1111/1/090".
    QStringList rows(QTreeWidget* list) const {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* it = list->topLevelItem(i);
            out << it->text(0) + u'/' + it->text(1) + u'/' + it->text(2) + u'/' + it->text(3);
        }
        return out;
    }
};

// One window carries the whole sequence, so text left in a box by one part would narrow the
// candidates of the next. That is why the boxes are cleared in between.
TEST_F(GuideLookup, CandidatesKeysAndTheNumberLookup) {
    const QString t = QStringLiteral("顧客マスタ");
    // The names hold 山 at the start, at the end and behind a quote. Customer 4 has a telephone
    // number but no name, and customer 5 has a "*" in its telephone number.
    customer(t, 1, QStringLiteral("山田"), QStringLiteral("03-1111"), QStringLiteral("090"));
    customer(t, 2, QStringLiteral("中山"), QStringLiteral("06-2222"), QString());
    customer(t, 3, QStringLiteral("川口"), QStringLiteral("0312"), QString());
    customer(t, 4, QString(), QStringLiteral("0399"), QString());
    customer(t, 5, QStringLiteral("O'山"), QStringLiteral("1*"), QString());
    fEstPrnt* w = open(0);
    w->show();
    w->activateWindow();
    // QApplication::focusWidget() is null without an active window, so the focus checks below need
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    press(w, QStringLiteral("OptPrint(5)"));
    auto* name = ctl<VbTextBox>(w, QStringLiteral("txtCustName"));
    auto* tel = ctl<VbTextBox>(w, QStringLiteral("txtCustTel"));
    auto* no = ctl<VbTextBox>(w, QStringLiteral("txtCustNo"));
    auto* mobile = ctl<VbTextBox>(w, QStringLiteral("txtCustHandyTel"));
    auto* list = ctl<QTreeWidget>(w, QStringLiteral("lvwCust"));

    // by name anywhere, a blank row first, ordered by name
    name->setFocus();
    name->typeText(QStringLiteral("山"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("///"), QStringLiteral("O'山/1*/5/"), QStringLiteral("中山/06-2222/2/"),
                                       QStringLiteral("山田/03-1111/1/090")}));
    // The list opens without taking the focus; otherwise the next character typed would go to the
    // list and not into the box.
    EXPECT_EQ(QApplication::focusWidget(), name);
    // by the leading digits of TEL; the empty name is left out
    name->clear();
    tel->setFocus();
    QTest::keyClicks(tel, QStringLiteral("03"));
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("///"), QStringLiteral("山田/03-1111/1/090"), QStringLiteral("川口/0312/3/")}));
    // letters do not enter the TEL and number boxes
    QTest::keyClicks(tel, QStringLiteral("a"));
    EXPECT_EQ(tel->text(), QStringLiteral("03"));
    QTest::keyClicks(no, QStringLiteral("x7"));
    EXPECT_EQ(no->text(), QStringLiteral("7"));
    no->clear();

    // Down with no match opens the blank row alone and puts the focus there; Up returns
    tel->clear();
    name->setFocus();
    name->typeText(QStringLiteral("該当なし"));
    EXPECT_FALSE(list->isVisible());
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(rows(list), QStringList{QStringLiteral("///")});
    EXPECT_EQ(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), name);

    // taking a row fills the four boxes; the blank row empties them
    name->clear();
    // With the name box empty, Down brings up a list that holds 山田, so a row can be taken without
    // typing.
    QTest::keyClick(name, Qt::Key_Down);
    const QList<QTreeWidgetItem*> yamada = list->findItems(QStringLiteral("山田"), Qt::MatchExactly, 0);
    ASSERT_EQ(yamada.size(), 1);
    list->setCurrentItem(yamada.first());
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("山田"));
    EXPECT_EQ(tel->text(), QStringLiteral("03-1111"));
    EXPECT_EQ(no->text(), QStringLiteral("1"));
    EXPECT_EQ(mobile->text(), QStringLiteral("090"));
    EXPECT_FALSE(list->isVisible());
    // The name box holds 山田 again at this point, and the blank row still stands first, at index 0.
    QTest::keyClick(name, Qt::Key_Down);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);
    for (VbTextBox* b : {name, tel, no, mobile})
        EXPECT_TRUE(b->text().isEmpty()) << b->objectName().toStdString();

    // "'" and "[" vanish with the caret kept
    name->setText(QStringLiteral("山田"));
    // The caret is placed after the second character. Each refused key has to leave both the text
    // and this position alone.
    name->setCursorPosition(2);
    QTest::keyClicks(name, QStringLiteral("['"));
    EXPECT_EQ(name->text(), QStringLiteral("山田"));
    EXPECT_EQ(name->cursorPosition(), 2);
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());

    // the number box: an unknown number says so and empties the box; a known one fills the others
    no->setText(QStringLiteral("99"));
    QTest::keyClick(no, Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("該当顧客が存在しません！！")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("顧客番号検索")});
    EXPECT_TRUE(no->text().isEmpty());
    messages.clear();
    no->setText(QStringLiteral("5"));
    QTest::keyClick(no, Qt::Key_Return);
    // The boxes are filled from the number here, without typing, and the candidate list must not
    // open because the name changed.
    EXPECT_EQ(name->text(), QStringLiteral("O'山"));
    EXPECT_EQ(tel->text(), QStringLiteral("1*"));
    EXPECT_FALSE(list->isVisible());
    // An empty number is not an unknown one: Return gives no message.
    no->clear();
    QTest::keyClick(no, Qt::Key_Return);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

TEST_F(GuideLookup, TypedWildcardsKeepTheirMeaning) {
    const QString t = QStringLiteral("顧客マスタ");
    customer(t, 1, QStringLiteral("佐藤一郎"), QStringLiteral("03"), QString());
    customer(t, 2, QStringLiteral("佐々木"), QString(), QString());
    fEstPrnt* w = open(0);
    // The return value is true when no customer matches. 佐*郎 spans 佐藤一郎 and leaves out 佐々木, so a
    // row is found and the result is false.
    EXPECT_FALSE(w->FillCustomerCandidates(QStringLiteral("氏名"), QStringLiteral("佐*郎")));
    auto* list = ctl<QTreeWidget>(w, QStringLiteral("lvwCust"));
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("///"), QStringLiteral("佐藤一郎/03/1/")}));
    // No telephone number starts with 9: the result is true and the blank row stands alone.
    EXPECT_TRUE(w->FillCustomerCandidates(QStringLiteral("TEL"), QStringLiteral("9")));
    EXPECT_EQ(rows(list), QStringList{QStringLiteral("///")});
    // An empty text sets no condition: the blank row and the two customers make 3 items.
    EXPECT_FALSE(w->FillCustomerCandidates(QStringLiteral("氏名"), QString()));
    EXPECT_EQ(list->topLevelItemCount(), 3);
    // A typed "[" is a character of the name, never the start of a character list.
    customer(t, 3, QStringLiteral("[法人]佐藤"), QString(), QString());
    EXPECT_FALSE(w->FillCustomerCandidates(QStringLiteral("氏名"), QStringLiteral("[法人")));
    EXPECT_EQ(rows(list), (QStringList{QStringLiteral("///"), QStringLiteral("[法人]佐藤//3/")}));
}

TEST_F(GuideLookup, TheCsvSettingsWindowOpensOnTheListsTableAndHandsItsFileBack) {
    // Registered by hand so that pbSetCSV can open the window; taken out again at the end of the
    // test.
    fCsvOutSet::registerWindow();
    writeIni(QStringLiteral("SysDat.ini"), QStringLiteral("OutPutCSV"), QStringLiteral("RegulationsFile_顧客マスタ"),
             QStringLiteral("C:\\set\\cust.set"));
    addCustomer(1, QStringLiteral("ア"));
    fEstPrnt* w = open(0);
    press(w, QStringLiteral("OptPrint(3)"));
    // From here on the settings window has to open on the file that the ini names for this table.
    w->RefreshCSVSet(QString());
    // The first round leaves by pbBack with a new path, the second by the close box without
    // touching anything. Both have to enable the list screen again.
    for (bool back : {true, false}) {
        ctl<QPushButton>(w, QStringLiteral("pbSetCSV"))->click();
        const auto windows = TestWindows::topLevel<fCsvOutSet>();
        ASSERT_EQ(windows.size(), 1);
        fCsvOutSet* settings = windows.first();
        EXPECT_EQ(settings->TableName(), QStringLiteral("顧客マスタ"));
        EXPECT_FALSE(w->isEnabled());
        if (back) {
            EXPECT_EQ(settings->FileName(), QStringLiteral("C:\\set\\cust.set"));
            settings->findChild<QLineEdit*>(QStringLiteral("txtFilePath"))->setText(QStringLiteral("C:\\set\\new.set"));
            settings->findChild<QPushButton*>(QStringLiteral("pbBack"))->click();
        } else {
            settings->close();
        }
        // Lets the events still waiting after the settings window has closed run before the list
        // screen is checked.
        QApplication::processEvents();
        EXPECT_TRUE(w->isEnabled());
        // a confirmed path wins until the screen closes, also after a close box
        EXPECT_EQ(ctl<QLabel>(w, QStringLiteral("lblOutPutCSV"))->text(), QStringLiteral("new"));
        // Slot 1 belongs to the customer list. It keeps the full path, while the label shows the
        // file's name without folder and ending.
        EXPECT_EQ(w->CsvSettingFiles[1], QStringLiteral("C:\\set\\new.set"));
    }
    WindowRegistry::unregisterFactory(QStringLiteral("fCsvOutSet"));
}

} // namespace
