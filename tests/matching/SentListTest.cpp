// The sent list of the matching window as its users meet it: rows by mail kind,
// re-sends written back with the previous-resent log, row colours and the colour
// panel, list layouts, the column menu, deleting sent rows, the sheet file of the
// mails and the extraction record copy.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QHeaderView>

#include <QApplication>
#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>

#include "core/config/ConfigSetting.h"
#include "support/ClickGestures.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/ISheetConverter.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/db/Recordset.h"
#include "platform/db/TableDef.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "support/RefusedSettings.h"
#include "platform/vb/Clock.h"
#include "support/ProgressWatch.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

#include "MatchingWindowFixture.h"

namespace {

// Builds a small database of sent mails for one customer, opens the matching window on it and
// checks the grid, the database and the settings files after user actions. SetUp runs before
// open(), so the window reads finished tables; a test that adds rows, colours or layout entries
// for the first fill must likewise do so before open(). The helpers address cells by column key
// and rows by property number, which keeps the checks valid after columns move or the list is
// rebuilt. ConfigSetting and the installed converter are shared state outside the window, so tests
// set the values they depend on.
class SentList : public MatchingWindowFixture<> {
protected:
    // The fixed clock makes stamped dates predictable: a re-send on this day is expected as
    // 16/06/14, and the deadline in the sheet request as 2016/07/05, 21 days later.
    SentList() : MatchingWindowFixture(QDateTime(QDate(2016, 6, 14), QTime(10, 0))) {}

    // The base comes first because it provides the db that the inserts need. The property numbers
    // encode the state: the hundreds digit separates current rows from the 2xx ones in 不要物件, whose
    // last digit equals their 物件分類.
    void SetUp() override {
        MatchingWindowFixture::SetUp();
        // 101 current; 201 商談中, 202 成約済, 203 部屋止め; 301 current with a rent change;
        // 999 in neither table
        addProperty(u"T_取扱物件", 101, 0);
        addProperty(u"T_不要物件", 201, 1);
        addProperty(u"T_不要物件", 202, 2);
        addProperty(u"T_不要物件", 203, 3);
        addProperty(u"T_取扱物件", 301, 0);
        // 202 gets the rent change flag as well as 301, although it lies in 不要物件. The tests lean
        // on this: mail kind 4 must list 301 alone, and 202 must keep the colour of its class.
        for (int no : {101, 201, 202, 203, 301, 999})
            addSent(no, no == 301 || no == 202);
        // 帯送信 starts with an old date so that a rent change re-send can be shown to leave it
        // alone, and the counter starts at 2 so that an increment to 3 differs from a first send.
        db.execute(QStringLiteral("UPDATE 送信済みリスト SET 賃料変更送信回数=2, 帯送信='16/01/01' WHERE 物件番号=301"));
        // Two equal history rows are enough for the list to show 賃料変更回数 as 2回. This count is
        // separate from 賃料変更送信回数, which is stored in the sent row and happens to be 2 as well.
        for (int i = 0; i < 2; ++i)
            db.execute(QStringLiteral("INSERT INTO 価格履歴マスタ (物件No,属性,金額) VALUES (301,1,50000)"));
        request.Wishes = std::make_shared<WishArray>();
        // Customer number 7 matches the default of addSent, so rows added without a customer
        // belong to the window's list.
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), {}, {}, {}};
    }
    // Removes a converter that a test has installed; it is held outside the window and would
    // otherwise still answer in the next test.
    void TearDown() override {
        MatchingWindowFixture::TearDown();
        ISheetConverter::install(nullptr);
    }

    // The table name is joined into the statement because a parameter can stand for values but not
    // for a table. Code and name are derived from the number, so 101 becomes C-101 and 物件101, the
    // name the log checks expect.
    void addProperty(const char16_t* table, qint64 no, int cls) {
        db.execute(QStringLiteral("INSERT INTO ") + QString::fromUtf16(table) +
                       QStringLiteral(" (物件番号,物件コード,物件名,種別,物件分類,賃料,確認日,登録日) VALUES (?,?,?,0,?,50000,'2016/06/01','2016/05/01')"),
                   {no, QStringLiteral("C-") + QString::number(no), QStringLiteral("物件") + QString::number(no), cls});
    }
    // Repeated calls with the same number add further rows, which the delete test uses to get two
    // listings of 101. 案内 starts as TRUE, so the list shows 済 and a test can observe it being
    // cleared.
    void addSent(qint64 no, bool rentChanged, qint64 cust = 7) {
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,賃料変更Flg,案内) VALUES (?,?,?,1,?,TRUE)"),
                   {cust, no, QStringLiteral("物件") + QString::number(no), rentChanged});
    }

    // setChecked emits toggled only when the state changes, so choosing the kind that is already
    // checked does not refill the list. A test that needs a new fill has to switch to another kind
    // first.
    void selectKind(fCustMatch* w, int kind) {
        w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(%1)").arg(kind))->setChecked(true);
    }
    static QString text(FlexGrid* g, int row, const QString& key) { return g->TextMatrix(row, g->ColIndex(key)); }
    static void setText(FlexGrid* g, int row, const QString& key, const QString& v) {
        g->setTextMatrix(row, g->ColIndex(key), v);
    }
    // Starts at row 1 because row 0 holds the captions; a list with captions alone gives an empty
    // result.
    static QStringList column(FlexGrid* g, const QString& key) {
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << text(g, r, key);
        return out;
    }
    // The search compares cell text from row 1 on and stops at the first match, so with two
    // listings of one number the upper one is meant.
    static int rowOf(FlexGrid* g, const QString& no) { return g->FindRow(no, 1, g->ColIndex(QStringLiteral("No"))); }
    // Gives one string per matching row over all customers, with several columns joined by a bar,
    // as in 3|False|16/01/01. An empty list therefore means no row, while a list with one empty
    // string means a row without a value.
    QStringList sent(const QString& columns, qint64 no) {
        return queryRows(db, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM 送信済みリスト WHERE 物件番号=") +
                                 QString::number(no));
    }
    // Trimming drops the line end after the last entry, so one log line can be compared as a whole
    // and an untouched log equals the empty string.
    QString resendLog(fCustMatch* w) { return w->resendLog()->toPlainText().trimmed(); }

};

// ---- rows by mail kind

TEST_F(SentList, MailKindsChooseRowsAndCellsShowStates) {
    // Runs through the five mail kinds and then returns to kind 0, where all states stand side by
    // side, to check the cell texts. Kind 0 also lists 999, whose property is in neither table.
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    struct Case { int kind; QStringList rows; };
    const Case cases[] = {
        {0, {"101", "201", "202", "203", "301", "999"}},
        {1, {"201"}},
        {2, {"202"}},
        {3, {"203"}},
        {4, {"301"}},
    };
    for (const Case& c : cases) {
        selectKind(w, c.kind);
        EXPECT_EQ(column(s, QStringLiteral("No")), c.rows) << c.kind;
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lbSendCount"))->text(), QString::number(c.rows.size()) + u'件');
    }
    selectKind(w, 0);
    const int gone = rowOf(s, QStringLiteral("999"));
    // Without a property record the row gets class 4, one past the classes 0 to 3 stored here, and
    // its two dates stay empty instead of taking some default.
    EXPECT_EQ(text(s, gone, QStringLiteral("分類")), QStringLiteral("4"));
    EXPECT_EQ(text(s, gone, QStringLiteral("確認日")), QString());
    EXPECT_EQ(text(s, gone, QStringLiteral("登録日")), QString());
    const int current = rowOf(s, QStringLiteral("101"));
    EXPECT_EQ(text(s, current, QStringLiteral("確認日")), QStringLiteral("2016/06/01"));
    EXPECT_EQ(text(s, current, QStringLiteral("案内")), QStringLiteral("済"));
    EXPECT_EQ(text(s, current, QStringLiteral("賃料変更送信回数")), QStringLiteral("0回"));
    EXPECT_EQ(text(s, current, QStringLiteral("賃料変更回数")), QStringLiteral("0回"));
    EXPECT_EQ(text(s, current, QStringLiteral("商談中送信")), QStringLiteral("0"));
    const int changed = rowOf(s, QStringLiteral("301"));
    EXPECT_EQ(text(s, changed, QStringLiteral("賃料変更フラグ")), QStringLiteral("賃料変更"));
    // The flag cell carries a picture besides its text, so code that clears the flag has to remove
    // both; the re-send test checks that.
    EXPECT_FALSE(s->CellPicture(changed, s->ColIndex(QStringLiteral("賃料変更フラグ"))).isNull());
    EXPECT_EQ(text(s, changed, QStringLiteral("賃料変更送信回数")), QStringLiteral("2回"));
    EXPECT_EQ(text(s, changed, QStringLiteral("賃料変更回数")), QStringLiteral("2回"));
    // The class column is hidden but still filled, which is why its text can be read above.
    EXPECT_TRUE(s->ColHidden(s->ColIndex(QStringLiteral("分類"))));
    EXPECT_EQ(s->ColWidth(s->ColIndex(QStringLiteral("特色"))), 3000);
}

// A rank picked from the combo's own list: opening the list takes the focus from the
// combo, which is no focus loss; the pick goes into the cell and the record once the
// focus goes elsewhere.
TEST_F(SentList, ARankPickedFromTheOpenedListIsKept) {
    fCustMatch* w = open();
    w->show();
    FlexGrid* s = w->sendList();
    const int row = rowOf(s, QStringLiteral("101"));
    w->ShowRankCombo(row, s->ColIndex(QStringLiteral("ランク")));
    auto* rank = w->findChild<QComboBox*>(QStringLiteral("CobRank"));
    ASSERT_TRUE(rank->isVisible());
    rank->showPopup();
    QApplication::processEvents();
    // The event is sent by hand so that the check does not depend on how the platform moves the
    // focus. The reason is what matters: PopupFocusReason must leave the combo open, because
    // committing here would store the old rank before the user has picked one.
    QFocusEvent toList(QEvent::FocusOut, Qt::PopupFocusReason);  // what the combo gets as its list opens
    QApplication::sendEvent(rank, &toList);
    QApplication::processEvents();
    ASSERT_TRUE(rank->isVisible());
    // the pick: the list's entry becomes current and the list closes
    rank->setCurrentIndex(rank->findText(QStringLiteral("Ｂ")));
    // Closing the list must not end the edit either; the combo stays over the cell with the picked
    // text until a real focus loss.
    rank->hidePopup();
    QApplication::processEvents();
    ASSERT_TRUE(rank->isVisible());
    EXPECT_EQ(rank->currentText(), QStringLiteral("Ｂ"));
    // MouseFocusReason stands for a click elsewhere. This event alone has to hide the combo, fill
    // the cell and write the record, since the test makes no call to CommitRankCombo.
    QFocusEvent away(QEvent::FocusOut, Qt::MouseFocusReason);
    QApplication::sendEvent(rank, &away);
    EXPECT_FALSE(rank->isVisible());
    EXPECT_EQ(text(s, row, QStringLiteral("ランク")), QStringLiteral("Ｂ"));
    EXPECT_EQ(sent(QStringLiteral("ランク"), 101), QStringList{QStringLiteral("Ｂ")});
}

// The rank list over a cell shows the cell's background on its face (a list without a
// text part paints its face with the button role).
TEST_F(SentList, TheRankListTakesTheBackgroundOfItsCell) {
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    const int row = rowOf(s, QStringLiteral("101"));
    const int col = s->ColIndex(QStringLiteral("ランク"));
    // Grid colours are ordered blue, green, red: 0x4080C0 has blue 0x40, green 0x80 and red 0xC0.
    // As a QColor, which takes red first, it becomes (0xC0, 0x80, 0x40). The three bytes differ so
    // that a swapped order shows.
    s->setCellBackColor(row, col, 0x4080C0);
    w->ShowRankCombo(row, col);
    auto* rank = w->findChild<QComboBox*>(QStringLiteral("CobRank"));
    ASSERT_NE(rank, nullptr);
    EXPECT_FALSE(rank->isEditable());
    EXPECT_EQ(rank->palette().color(QPalette::Button), QColor(0xC0, 0x80, 0x40));
    EXPECT_EQ(rank->palette().color(QPalette::Base), QColor(0xC0, 0x80, 0x40));
    w->CommitRankCombo();
}

// The rank list holds the empty entry and the twelve ranks; a cell without a rank opened
// and left stays without one, a picked rank is stored.
TEST_F(SentList, TheRankListHoldsTheEmptyEntryAndTwelveRanksAndAnEmptyCellStaysEmpty) {
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    auto* rank = w->findChild<QComboBox*>(QStringLiteral("CobRank"));
    ASSERT_NE(rank, nullptr);
    QStringList items;
    for (int i = 0; i < rank->count(); ++i)
        items << rank->itemText(i);
    EXPECT_EQ(items, (QStringList{"", "Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ", "Ｊ", "終", "不"}));
    const int row = rowOf(s, QStringLiteral("101"));
    const int col = s->ColIndex(QStringLiteral("ランク"));
    ASSERT_GT(col, 0);
    // Opening and committing without a choice must be neutral. The empty entry at index 0 makes
    // that possible: the combo can show an empty cell as it is and has no need to fall back to Ａ.
    w->ShowRankCombo(row, col);
    EXPECT_EQ(rank->currentText(), QString());
    w->CommitRankCombo();
    EXPECT_EQ(s->TextMatrix(row, col), QString());
    EXPECT_EQ(sent(QStringLiteral("ランク"), 101), QStringList{QString()});
    w->ShowRankCombo(row, col);
    // Index 3 is Ｃ because the empty entry takes index 0, followed by Ａ at 1 and Ｂ at 2.
    rank->setCurrentIndex(3);
    w->CommitRankCombo();
    EXPECT_EQ(s->TextMatrix(row, col), QStringLiteral("Ｃ"));
    EXPECT_EQ(sent(QStringLiteral("ランク"), 101), QStringList{QStringLiteral("Ｃ")});
}

// ---- re-sends

TEST_F(SentList, ResendsWriteRowsByMailKindAndLog) {
    // One re-send: prepare edits the grid cells first, then kind and flag go to RecordResend. name
    // is the expected return value, columns and stored the database content afterwards, and log
    // the complete text of the log. The return value and the log are independent; flag 1 logs 画像
    // but returns an empty name.
    struct Case {
        const char* what;
        int kind, flag;
        int no;
        std::function<void(FlexGrid*, int)> prepare;
        QString name, columns, stored, log;
    };
    // RecordResend takes its values from the cells. For 301 in kind 4 the counter goes from 2 to
    // 3, the flag turns False and the old 帯送信 date stays. With the flag cell emptied the record
    // keeps 2 and True, yet the name and log line are the same. The log pads the number to six
    // digits, so 101 reads 000101. The image code is 28 characters long with two digits set, and
    // two send columns receive the day's date.
    const Case cases[] = {
        {"band in 通常", 0, 0, 101, [](FlexGrid* g, int r) { setText(g, r, QStringLiteral("帯送信"), QStringLiteral("16/06/14")); },
         QStringLiteral("帯送信"), QStringLiteral("帯送信"), QStringLiteral("16/06/14"), QStringLiteral("000101 : 1 :  [ 再送 ] : 物件101")},
        {"FAX in 通常", 0, -1, 101, [](FlexGrid* g, int r) { setText(g, r, QStringLiteral("FAX送信"), QStringLiteral("16/06/14")); },
         QString(), QStringLiteral("FAX送信"), QStringLiteral("16/06/14"), QString()},
        {"rent change", 4, 0, 301, [](FlexGrid*, int) {}, QStringLiteral("賃料変更送信"),
         QStringLiteral("賃料変更送信回数,賃料変更Flg,帯送信"), QStringLiteral("3|False|16/01/01"),
         QStringLiteral("000301 : 1 :  [ 賃料変更送信 ] : 物件301")},
        {"rent change without flag cell", 4, 0, 301, [](FlexGrid* g, int r) { setText(g, r, QStringLiteral("賃料変更フラグ"), {}); },
         QStringLiteral("賃料変更送信"), QStringLiteral("賃料変更送信回数,賃料変更Flg"), QStringLiteral("2|True"),
         QStringLiteral("000301 : 1 :  [ 賃料変更送信 ] : 物件301")},
        {"emptied 案内", 0, 1, 101, [](FlexGrid* g, int r) { setText(g, r, QStringLiteral("案内"), {}); }, QString(),
         QStringLiteral("案内"), QStringLiteral("False"), QStringLiteral("000101 : 1 :  [ 画像 ] : 物件101")},
        {"image code", 0, 1, 101,
         [](FlexGrid* g, int r) { setText(g, r, QStringLiteral("画像送信履歴コード"), QStringLiteral("1001") + QString(24, u'0')); },
         QString(), QStringLiteral("原紙送信,図面送信"), QStringLiteral("16/06/14|16/06/14"),
         QStringLiteral("000101 : 1 :  [ 画像 ] : 物件101")},
    };
    for (const Case& c : cases) {
        // Puts 301 back to its starting state, since the first rent change case leaves 3 and False
        // while the next one expects to find 2 and True.
        db.execute(QStringLiteral("UPDATE 送信済みリスト SET 賃料変更送信回数=2, 賃料変更Flg=TRUE, 案内=TRUE, 帯送信='16/01/01' WHERE 物件番号=301"));
        // A new window per case reads the restored row and begins with an empty log, so the log
        // can be compared in full. It is deleted at the end of the round.
        fCustMatch* w = open();
        selectKind(w, c.kind);
        FlexGrid* s = w->sendList();
        const int r = rowOf(s, QString::number(c.no));
        ASSERT_GT(r, 0) << c.what;
        c.prepare(s, r);
        EXPECT_EQ(w->RecordResend(s, r, c.flag), c.name) << c.what;
        EXPECT_EQ(sent(c.columns, c.no), QStringList{c.stored}) << c.what;
        EXPECT_EQ(resendLog(w), c.log) << c.what;
        // Applies to the one case that really counts up. The grid row must follow the record
        // without a refill: new counter text, empty flag text and no picture.
        if (c.kind == 4 && c.stored.startsWith(u'3')) {
            EXPECT_EQ(text(s, r, QStringLiteral("賃料変更送信回数")), QStringLiteral("3回"));
            EXPECT_EQ(text(s, r, QStringLiteral("賃料変更フラグ")), QString());
            EXPECT_TRUE(s->CellPicture(r, s->ColIndex(QStringLiteral("賃料変更フラグ"))).isNull());
        }
        if (c.columns.startsWith(QStringLiteral("原紙")))
            EXPECT_EQ(text(s, r, QStringLiteral("原紙送信")), QStringLiteral("16/06/14"));
        delete w;
    }
}

// The notice is written in kind 1 and must survive a later re-send in kind 0. The second half
// covers rows that can no longer be updated.
TEST_F(SentList, NoticeKeptByLaterPlainResendAndVanishedRowSkipped) {
    fCustMatch* w = open();
    selectKind(w, 1);
    FlexGrid* s = w->sendList();
    // Kind 1 lists 201 alone, so it stands in row 1. Flag 0 gives 商談中送信 here, whereas it gives 帯送信
    // in kind 0 and 賃料変更送信 in kind 4: the mail kind decides what is recorded.
    EXPECT_EQ(w->RecordResend(s, 1, 0), QStringLiteral("商談中送信"));
    EXPECT_EQ(text(s, 1, QStringLiteral("商談中送信")), QStringLiteral("1"));
    EXPECT_EQ(sent(QStringLiteral("商談中送信"), 201), QStringList{"True"});
    selectKind(w, 0);
    const int r = rowOf(s, QStringLiteral("201"));
    // Changing the kind rebuilt the list, so this 1 comes from the stored record and not from the
    // cell set before.
    EXPECT_EQ(text(s, r, QStringLiteral("商談中送信")), QStringLiteral("1"));
    w->RecordResend(s, r, 0);
    EXPECT_EQ(sent(QStringLiteral("商談中送信"), 201), QStringList{"True"});

    // a row deleted meanwhile: nothing written, no log line; a row past the end: nothing
    const QString before = resendLog(w);
    db.execute(QStringLiteral("DELETE FROM 送信済みリスト WHERE 物件番号=101"));
    // The grid still shows 101 although its record is gone, as when it is deleted elsewhere while
    // the window is open. The update must neither insert it again nor log a re-send.
    w->UpdateSentRow(rowOf(s, QStringLiteral("101")), 0);
    // Rows() counts the caption row, so as an index it is one past the last row.
    w->UpdateSentRow(s->Rows(), 0);
    EXPECT_EQ(resendLog(w), before);
    EXPECT_TRUE(sent(QStringLiteral("物件番号"), 101).isEmpty());
}

// ---- colours and panels

TEST_F(SentList, RowsPaintedByStateAndNumberColumnsFixed) {
    // The entries are hex text in the order red, green, blue, while cell colours are blue, green,
    // red; entry 2, 0000FF, is therefore expected as 0xFF0000. Entries 0 to 3 follow the class,
    // entry 4 serves rows without a property, and entry 5 a current property with a rent change.
    // They are set before open() because the first fill already paints.
    ConfigSetting.Bunrui = {QStringLiteral("FFFFFF"), QStringLiteral("00FF00"), QStringLiteral("0000FF"),
                            QStringLiteral("FFFF00"), QStringLiteral("808080"), QStringLiteral("FF00FF")};
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    const int name = s->ColIndex(QStringLiteral("物件名"));
    struct Case { const char* no; int colour; };
    // 202 has the rent change flag too but is expected in the colour of entry 2, so a class other
    // than 0 outranks the rent change colour.
    const Case cases[] = {{"101", 0xFFFFFF}, {"201", 0x00FF00}, {"202", 0xFF0000 /* entry 2 */},
                          {"203", 0x00FFFF}, {"999", 0x808080}, {"301", 0xFF00FF}};
    for (const Case& c : cases)
        EXPECT_EQ(s->CellBackColor(rowOf(s, QString::fromLatin1(c.no)), name), c.colour) << c.no;
    // These two columns have a colour of their own whatever the state of the row; row 1 is 101,
    // whose name cell is white.
    for (const char* key : {"No", "物件コード"})
        EXPECT_EQ(s->CellBackColor(1, s->ColIndex(QString::fromUtf8(key))), 0x8080FF);
}

// A chosen colour lives in three places: ConfigSetting and the painted rows change as soon as the
// dialog is accepted, the settings file only when the panel is applied. The test follows entry 2,
// stored under Bunrui3 because the file counts from 1, with 202 as the row that uses it.
TEST_F(SentList, ColourChoiceRepaintsAtOnceAndIsStoredOnApply) {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    dat.write(QStringLiteral("Color"), QStringLiteral("Bunrui3"), QStringLiteral("FFFFFF"));
    ConfigSetting.Bunrui.fill(QStringLiteral("FFFFFF"));
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    const int row = rowOf(s, QStringLiteral("202"));
    const int name = s->ColIndex(QStringLiteral("物件名"));
    w->findChild<QPushButton*>(QStringLiteral("pbSetColor"))->click();
    auto* panel = w->findChild<QFrame*>(QStringLiteral("ssColor"));
    EXPECT_TRUE(panel->isVisible());

    // cancel: nothing changes
    QTimer::singleShot(0, [] { qobject_cast<QColorDialog*>(QApplication::activeModalWidget())->reject(); });
    w->findChild<QPushButton*>(QStringLiteral("pbColor(2)"))->click();
    EXPECT_EQ(ConfigSetting.Bunrui[2], QStringLiteral("FFFFFF"));
    EXPECT_EQ(s->CellBackColor(row, name), 0xFFFFFF);

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        d->setCurrentColor(QColor(255, 0, 0));
        d->accept();
    });
    w->findChild<QPushButton*>(QStringLiteral("pbColor(2)"))->click();
    EXPECT_EQ(ConfigSetting.Bunrui[2], QStringLiteral("FF0000"));
    EXPECT_EQ(s->CellBackColor(row, name), 0x0000FF);   // red as &HBBGGRR
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("Color"), QStringLiteral("Bunrui3")),
              QStringLiteral("FFFFFF"));
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("system\\SysInf.ini"))));   // the dialog's custom colours
    // 適用 on a file that refuses the colours: told, the panel stays open.
    messages.clear();
    {
        // The refusal lasts for this block. The same button is pressed again after it, and then
        // the write succeeds and the panel closes, which shows that the choice outlived the failed
        // attempt.
        RefusedSettingsFile refused(AppEnv::nativePath(SettingsPaths::sysDatFile()));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbBack")), Qt::LeftButton);
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("ErrNo：75"))) << messages[0].toStdString();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("Color"), QStringLiteral("Bunrui3")),
              QStringLiteral("FFFFFF"));
    w->findChild<QPushButton*>(QStringLiteral("pbBack"))->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("Color"), QStringLiteral("Bunrui3")),
              QStringLiteral("FF0000"));
}

TEST_F(SentList, ClickOnFreeAreaHidesTheFourPanels) {
    fCustMatch* w = open();
    const QStringList names = {"ssEstNumSet", "ssPrintSet", "frmAppearChange", "ssColor"};
    for (const QString& n : names)
        w->findChild<QFrame*>(n)->show();
    // A point three pixels inside the bottom right corner, where the click reaches the window
    // itself and not one of its controls.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 3, w->height() - 3));
    for (const QString& n : names)
        EXPECT_FALSE(w->findChild<QFrame*>(n)->isVisible()) << n.toStdString();
    w->opConnect_Click(0);
    EXPECT_EQ(w->ConnectMode(), 0);
}

// Of every gesture on the window's free area or the send frame, only a Click hides the panels.
TEST_F(SentList, OnlyAClickOnTheFreeAreaHidesThePanels) {
    fCustMatch* w = open();
    const QStringList names = {"ssEstNumSet", "ssPrintSet", "frmAppearChange", "ssColor"};
    // A disabled send frame hands the click on to the window.
    const struct {
        const char* where;
        QWidget* place;
        bool handsOn;
    } places[] = {{"the window", w, false}, {"the send frame", w->findChild<QFrame*>(u"frmSend"_qs), true}};
    for (const auto& p : places)
        for (const ClickGesture& g : clickGestures()) {
            SCOPED_TRACE(std::string(p.where) + ": " + g.name);
            // Shown again for each gesture, because an earlier one may have hidden them and the
            // check would then prove nothing.
            for (const QString& n : names)
                w->findChild<QFrame*>(n)->show();
            // The panels float over the lists: out of the way of the gesture's point.
            const QPoint at = p.place->mapTo(w, p.place->rect().center());
            for (const QString& n : names)
                if (auto* panel = w->findChild<QFrame*>(n); panel->geometry().contains(panel->parentWidget()->mapFrom(w, at)))
                    panel->move(panel->parentWidget()->mapFrom(w, at) + QPoint(20, 20));
            g.perform(p.place);
            // Two ways lead to hiding: a gesture that counts as a click, or one performed on a
            // disabled send frame, where the window receives it. With the window itself disabled
            // the panels must stay.
            const bool hides = g.isClick || (g.disables == ClickGesture::Disables::Control && p.handsOn);
            for (const QString& n : names)
                EXPECT_EQ(w->findChild<QFrame*>(n)->isVisible(), !hides) << n.toStdString();
        }
}

// ---- layouts and the column menu

TEST_F(SentList, MovedColumnSavedAtCloseAndRestoredOnReading) {
    // First half: change the layout and close, then read the file. Second half: a new window must
    // come up with the same layout.
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    const int at = s->ColIndex(QStringLiteral("物件名"));
    s->setColPosition(at, 1);
    s->setColWidth(1, 2000);
    s->setFrozenCols(2);
    int position = 1;
    // The columns were moved from code, so the test emits the signal itself to tell the window of
    // a move.
    emit s->AfterMoveColumn(at, position);
    w->close();
    const SettingsReader file(mVSFlex::ColumnLayoutFile(QStringLiteral("CM")));
    // The defaults passed to readLong differ from the expected values, so a missing key fails the
    // check. 送信 stood in column 1 and moves to 2 once 物件名 is put before it.
    EXPECT_EQ(file.readLong(QStringLiteral("CustMatchSend"), QStringLiteral("物件名"), 0), 1);
    EXPECT_EQ(file.readLong(QStringLiteral("CustMatchSend"), QStringLiteral("送信"), 0), 2);
    EXPECT_EQ(file.readLong(QStringLiteral("CustMatchSendWidth"), QStringLiteral("物件名"), 0), 2000);
    EXPECT_EQ(file.readLong(QStringLiteral("CustMatchSend"), QStringLiteral("FrozenCol"), -1), 2);
    EXPECT_GT(file.readLong(QStringLiteral("CustMatchSend"), QStringLiteral("RowHeight"), 0), 0);
    // the matched list had no data rows and no change: nothing of it
    EXPECT_EQ(file.readLong(QStringLiteral("CustMatch"), QStringLiteral("送信"), -1), -1);

    w = open();
    s = w->sendList();
    EXPECT_EQ(s->ColKey(1), QStringLiteral("物件名"));
    EXPECT_EQ(s->ColWidth(1), 2000);
    EXPECT_EQ(s->FrozenCols(), 2);
    EXPECT_EQ(s->ColWidth(0), 405);
}

TEST_F(SentList, ReadingIgnoresBadPositionsAndSavingNeedsTheFlag) {
    // The entries must be in the file before open(), since the window reads its layout while
    // opening.
    const SettingsFile file(mVSFlex::ColumnLayoutFile(QStringLiteral("CM")));
    // Three positions that cannot be used: 0 is the fixed column, -3 is negative and 400 lies
    // beyond the last column. The valid entry for ランク must still take effect, and its width of 0
    // must not hide the column, which keeps 1000.
    file.write(QStringLiteral("CustMatchSend"), QStringLiteral("住所"), QStringLiteral("0"));
    file.write(QStringLiteral("CustMatchSend"), QStringLiteral("賃料"), QStringLiteral("-3"));
    file.write(QStringLiteral("CustMatchSend"), QStringLiteral("面積"), QStringLiteral("400"));
    file.write(QStringLiteral("CustMatchSend"), QStringLiteral("ランク"), QStringLiteral("2"));
    file.write(QStringLiteral("CustMatchSendWidth"), QStringLiteral("ランク"), QStringLiteral("0"));
    file.write(QStringLiteral("CustMatchSend"), QStringLiteral("ランクAlign"), QStringLiteral("7"));
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    const QStringList keys = fCustMatch::SendColumns();
    EXPECT_EQ(s->ColKey(2), QStringLiteral("ランク"));
    EXPECT_EQ(s->ColWidth(2), 1000);
    EXPECT_EQ(s->ColAlignment(2), 7);
    // 住所 and 賃料 keep their places behind the moved ランク
    EXPECT_EQ(s->ColIndex(QStringLiteral("住所")), keys.indexOf(QStringLiteral("住所")) + 2);
    EXPECT_EQ(s->ColIndex(QStringLiteral("賃料")), keys.indexOf(QStringLiteral("賃料")) + 2);

    // SaveColPositionMatch writes only when the flag text is not empty, and empties it after
    // saving, so an unchanged layout is not written again. FrozenCol is the probe: -1 means the
    // section was not written, 0 is the saved value.
    QString flag;
    s->setColPosition(5, 1);
    mVSFlex::SaveColPositionMatch(QStringLiteral("Other"), *s, QStringLiteral("CM"), flag);
    EXPECT_EQ(SettingsReader(mVSFlex::ColumnLayoutFile(QStringLiteral("CM"))).readLong(QStringLiteral("Other"), QStringLiteral("FrozenCol"), -1), -1);
    flag = QStringLiteral("3");
    mVSFlex::SaveColPositionMatch(QStringLiteral("Other"), *s, QStringLiteral("CM"), flag);
    EXPECT_TRUE(flag.isEmpty());
    EXPECT_EQ(SettingsReader(mVSFlex::ColumnLayoutFile(QStringLiteral("CM"))).readLong(QStringLiteral("Other"), QStringLiteral("FrozenCol"), -1), 0);
}

TEST_F(SentList, ARightClickOnAHeaderOpensTheColumnMenuOnlyOverAListWithRows) {
    fCustMatch* w = open();
    w->show();
    QMenu* menu = w->columnMenu();
    for (FlexGrid* list : {w->matchList(), w->sendList()}) {
        SCOPED_TRACE(list->objectName().toStdString());
        // Rows() includes the captions, so 2 means at least one data row. The same loop thus
        // covers a list where the menu must open and one where it must not.
        const bool rows = list->Rows() >= 2;
        QHeaderView* header = list->horizontalHeader();
        const int col = list->ColIndex(QStringLiteral("物件名"));
        const struct {
            const char* where;
            QWidget* target;
            QPoint at;
            int column;
        } presses[] = {
            {"header of 物件名", header->viewport(), QPoint(header->sectionViewportPosition(col - 1) + 5, header->height() / 2),
             col},
            {"header of the fixed column", list->findChild<QAbstractButton*>(), QPoint(2, 2), 0},
        };
        for (const auto& p : presses) {
            SCOPED_TRACE(p.where);
            ASSERT_NE(p.target, nullptr);
            // Cleared before each press, so a column number found in Tag afterwards comes from
            // this press.
            list->setProperty("Tag", QString());
            QTest::mousePress(p.target, Qt::RightButton, {}, p.at);
            EXPECT_EQ(menu->isVisible(), rows) << "open on the press";
            if (rows)
                EXPECT_EQ(list->property("Tag").toString(), QString::number(p.column));
            // Hidden before the release so that a menu opened a second time by the release would
            // be noticed.
            menu->hide();
            QTest::mouseRelease(p.target, Qt::RightButton, {}, p.at);
            EXPECT_FALSE(menu->isVisible()) << "the release opens nothing more";
        }
    }
}

TEST_F(SentList, ColumnMenuOnSentListWritesOnlyItsSection) {
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    const int col = s->ColIndex(QStringLiteral("物件名"));
    // Stores the list and column that the menu entries work on; the triggers below name neither.
    w->ShowColumnMenu(s, col, QPoint(0, 0));
    QMenu* menu = w->columnMenu();
    EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("mnu_LeftAlign"))->isChecked());   // 物件名 is left
    menu->findChild<QAction*>(QStringLiteral("mnu_CenterAlign"))->trigger();
    menu->hide();
    // Centring sets the data cells and the caption alike and goes to the file at once, without
    // closing the window. It is written to the section of the sent list, so the matched list's
    // column of the same name keeps its own alignment.
    EXPECT_EQ(s->ColAlignment(col), 4);
    EXPECT_EQ(s->FixedAlignment(col), 4);
    const SettingsReader file(mVSFlex::ColumnLayoutFile(QStringLiteral("CM")));
    EXPECT_EQ(file.readLong(QStringLiteral("CustMatchSend"), QStringLiteral("物件名Align"), 0), 4);
    EXPECT_EQ(file.readLong(QStringLiteral("CustMatch"), QStringLiteral("物件名Align"), 0), 0);

    w->ShowColumnMenu(s, 3, QPoint(0, 0));
    // Freezing uses the column the menu was opened on: opened on column 3, it gives three frozen
    // columns.
    menu->findChild<QAction*>(QStringLiteral("mnu_FrozonCol"))->trigger();
    menu->hide();
    EXPECT_EQ(s->FrozenCols(), 3);
    // An alignment of 7 is accepted from the layout file, as the test of bad positions shows, but
    // through this call column 3 ends up with 0.
    w->SetColumnAlign(7);
    EXPECT_EQ(s->ColAlignment(3), 0);
}

// ---- deleting sent rows

TEST_F(SentList, DeleteRemovesTheFirstRowOfEachMarkedListingAndRebuilds) {
    ConfigSetting.DeleteMode = 1;
    // Customer 7 now has two rows for 101 and customer 8 has one. The delete must take a single
    // row of customer 7 and leave the other two.
    addSent(101, false);              // the registration added a second row for 101
    addSent(101, false, 8);           // another customer's row stays
    fCustMatch* w = open();
    auto* button = w->findChild<QPushButton*>(QStringLiteral("pbSendDelete"));
    button->click();
    EXPECT_EQ(titles.value(0), QStringLiteral("削除データ無し"));
    EXPECT_EQ(messages.value(0), QStringLiteral("削除する送信済データを選択してください。"));

    FlexGrid* s = w->sendList();
    // A row is marked by the text 削除 in its 送信 cell. rowOf finds the upper listing of 101, so the
    // second one stays unmarked.
    for (const char* no : {"101", "203"})
        setText(s, rowOf(s, QString::fromLatin1(no)), QStringLiteral("送信"), QStringLiteral("削除"));
    button->click();
    // one of the two rows of 101 was marked: one goes
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 顧客番号,物件番号 FROM 送信済みリスト WHERE 物件番号 IN (101,203) "
                                           "ORDER BY 顧客番号")),
              (QStringList{"7|101", "8|101"}));
    EXPECT_EQ(column(s, QStringLiteral("No")).count(QStringLiteral("101")), 1);
    EXPECT_FALSE(column(s, QStringLiteral("No")).contains(QStringLiteral("203")));
    // The one message is from the first click with nothing marked; the delete itself reports
    // nothing.
    EXPECT_EQ(messages.size(), 1);
}

// ---- the sheet file of the mails

class RecordingConverter : public ISheetConverter {
public:
    // Keeps a copy of the request so that the test can inspect it after the call, and returns a
    // fixed text by which the caller's result is recognised.
    QString ConvJPEG(const SheetConvertRequest& r) override {
        last = r;
        return QStringLiteral("made");
    }
    SheetConvertRequest last;
};

TEST_F(SentList, SheetFileRequestCarriesWindowValues) {
    auto conv = std::make_shared<RecordingConverter>();
    fCustMatch* w = open();
    EXPECT_EQ(w->MakeSendSheetFile(101, 2, 0), QString());   // the stand-in makes nothing
    ISheetConverter::install(conv);
    // The draw type and the sheet type button are changed together before each request: first to
    // PDF and 簡易, which is sheet type 1, and further down back to no PDF and type 0. The second
    // round shows that the values are read anew for each request.
    ConfigSetting.SendDrawType = 1;
    w->findChild<QPushButton*>(QStringLiteral("rbnType"))->click();
    EXPECT_EQ(w->findChild<QPushButton*>(QStringLiteral("rbnType"))->text(), QStringLiteral("簡易"));
    EXPECT_EQ(w->MakeSendSheetFile(101, 2, 1), QStringLiteral("made"));
    EXPECT_EQ(conv->last.Number, 101);
    EXPECT_EQ(conv->last.Symbol, 2);
    EXPECT_EQ(conv->last.Class, 1);
    EXPECT_EQ(conv->last.Edition, QStringLiteral("C"));
    EXPECT_EQ(conv->last.DeadlineDate, QStringLiteral("2016/07/05"));
    EXPECT_EQ(conv->last.SheetType, 1);
    EXPECT_TRUE(conv->last.Pdf);
    EXPECT_EQ(conv->last.SystemFile, SettingsPaths::sysCfgFile());
    EXPECT_TRUE(conv->last.ColorFile.endsWith(QStringLiteral("system\\SysInf.ini")));
    ConfigSetting.SendDrawType = 0;
    w->findChild<QPushButton*>(QStringLiteral("rbnType"))->click();
    w->MakeSendSheetFile(101, 2, 0);
    EXPECT_FALSE(conv->last.Pdf);
    EXPECT_EQ(conv->last.SheetType, 0);
}

// ---- extraction record copy

TEST_F(SentList, RecordCopyFitsTextsByBytes) {
    // The source field has room for the long texts, the target for 20, so shortening can happen
    // only during the copy.
    for (const auto& [table, size] : {std::pair{QStringLiteral("抜取元"), 255}, std::pair{QStringLiteral("抜取表"), 20}}) {
        ldb::TableDef def;
        def.name = table;
        ldb::FieldDef name, number;
        name.name = QStringLiteral("名前");
        name.size = size;
        number.name = QStringLiteral("番号");
        number.type = ldb::FieldType::Long;
        def.fields << name << number;
        db.createTable(def);
    }
    struct Case { QVariant value; QString stored; };
    // Size counts bytes, two for a full-width character. The six 漢字 pairs need 24 and are cut to
    // ten characters, 20 bytes. The katakana name needs 22; in half-width form it takes 11 for the
    // kana, as ﾊﾟ is two characters, plus 2 for 東, so 13 bytes fit and nothing is cut. A null
    // value is stored as empty text.
    const Case cases[] = {
        {QStringLiteral("漢字漢字漢字漢字漢字漢字"), QStringLiteral("漢字漢字漢字漢字漢字")},
        {QStringLiteral("アパートメントハウス東"), QStringLiteral("ｱﾊﾟｰﾄﾒﾝﾄﾊｳｽ東")},
        {QVariant(), QString()},
        {QStringLiteral("短い"), QStringLiteral("短い")},
    };
    fCustMatch* w = open();
    // Must be above 0 for a record to be copied; the end of the test sets it to 0 and expects no
    // new row.
    w->PrintColumnUpper = 1;
    for (const Case& c : cases) {
        db.execute(QStringLiteral("DELETE FROM 抜取元"));
        db.execute(QStringLiteral("DELETE FROM 抜取表"));
        db.execute(QStringLiteral("INSERT INTO 抜取元 (名前,番号) VALUES (?,5)"), {c.value});
        ldb::Recordset source = db.openRecordset(QStringLiteral("SELECT 名前,番号 FROM 抜取元"));
        ldb::Recordset target = db.openRecordset(QStringLiteral("SELECT * FROM 抜取表"));
        w->CopyCurrentRecord(source, target);
        // Both recordsets are closed before the query reads the target table.
        source.close();
        target.close();
        EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 名前,番号 FROM 抜取表")), QStringList{c.stored + QStringLiteral("|5")})
            << c.stored.toStdString();
    }
    w->PrintColumnUpper = 0;
    ldb::Recordset source = db.openRecordset(QStringLiteral("SELECT 名前,番号 FROM 抜取元"));
    ldb::Recordset target = db.openRecordset(QStringLiteral("SELECT * FROM 抜取表"));
    w->CopyCurrentRecord(source, target);
    target.close();
    // The count of 1 is the row left by the last round of the loop, so this copy has added none.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*) FROM 抜取表")), QStringList{"1"});
}

} // namespace

// The down arrow stands over the captions from column 1 on while the list has rows;
// the fixed column's corner keeps the normal pointer.
TEST_F(SentList, TheDownArrowStandsOverTheCaptionsOfAListWithRows) {
    fCustMatch* w = open();
    w->show();
    // Sends the move straight to the widget, so the real pointer's place has no influence.
    // cursor() also reports a shape inherited from a parent, hence the test of WA_SetCursor, which
    // is set when the widget has a cursor of its own.
    const auto arrowOn = [](QWidget* strip, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        return strip->testAttribute(Qt::WA_SetCursor) && strip->cursor().shape() == Qt::BitmapCursor;
    };
    int listsWithRows = 0;
    for (FlexGrid* list : {w->matchList(), w->sendList()}) {
        SCOPED_TRACE(list->objectName().toStdString());
        QHeaderView* header = list->horizontalHeader();
        auto* corner = list->findChild<QAbstractButton*>();
        ASSERT_NE(corner, nullptr);
        const bool rows = list->Rows() >= 2;
        listsWithRows += rows ? 1 : 0;
        const int col = list->ColIndex(QStringLiteral("物件名"));
        const struct {
            const char* where;
            QWidget* strip;
            QPoint at;
            bool arrow;
        } cases[] = {{"物件名", header->viewport(), QPoint(header->sectionViewportPosition(col - 1) + 5, header->height() / 2), rows},
                     {"fixed column", corner, corner->rect().center(), false}};
        for (const auto& c : cases)
            EXPECT_EQ(arrowOn(c.strip, c.at), c.arrow) << c.where;
    }
    // If both lists were empty, no arrow would be expected anywhere and the loop would pass
    // without testing it.
    EXPECT_GT(listsWithRows, 0);
}

// Events run at every row the fill reads, and the progress window counts each.
TEST_F(SentList, TheFillLetsEventsRunAndCountsEveryRow) {
    fCustMatch* w = open();
    // Leaves kind 0 before the watch starts, so that returning to it is a change that refills the
    // list, and the watch sees that fill alone.
    selectKind(w, 1);
    ProgressWatch watch;
    selectKind(w, 0);
    const QList<int>& seen = watch.seen;
    // (each row's turn comes before its count is shown)
    ASSERT_GE(seen.size(), 5);
    EXPECT_EQ(seen.mid(0, 5), (QList<int>{1, 2, 3, 4, 5}));
}
