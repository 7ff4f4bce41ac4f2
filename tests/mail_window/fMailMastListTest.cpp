// The mail list of the mail main window: its statements, the fill with date, subject
// and flag-mark groups, the counts on the tree nodes and in the status bar, the
// refresh, the list's reactions and opening its mails.

#include "mail_window/MailWindowFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QAbstractButton>
#include <QTextEdit>
#include <QTreeWidget>

#include "shell/mainmenu/FeatureRequests.h"
#include "platform/vb/VbError.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "core/syslib/SysLib_input.h"
#include "support/ClickGestures.h"

namespace {

// Defaults describe a read mail without attachments in 受信フォルダ, dated on the day the clock is fixed
// to, so a test names just the columns it is about. The tests fill it with designated
// initializers, which must follow the order of declaration: a new field belongs where the existing
// calls can still name theirs in sequence.
struct Mail {
    QString goid;
    // The status texts expected below show the values: 0 unread, 1 read, 2 unsent, 3 sent, 4
    // answered. The customer statements take 0, 1, 4 and 5 as received, 2 and 3 as sent.
    int flag = 1;
    QString folder = QStringLiteral("受信フォルダ\\");
    QString subject = QStringLiteral("件名");
    QString date = QStringLiteral("2026/12/17");
    QString time = QStringLiteral("09:00:00");
    // 1 goes with a customer's number in cust, 2 with an agent's, as the two customer statements
    // of the first test show.
    int kind = 0;
    int cust = 0;
    bool pin = false;
    int account = 1;
    int attachments = 0;
    int importance = 3;
};

// Each test adds its rows first, then opens the window or fills the list. The fixed clock keeps
// the date groups (今日, 一昨日, 先週) the same whatever day the tests run.
class MailListTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        // Thursday 2026/12/17 (weekday 5).
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        addAccount(1, QStringLiteral("user1"), true);
        addAccount(2, QStringLiteral("user2"));
    }
    // Writes the row and, unless file is false, the .eml belonging to it. A row without its file
    // is how the tests get a mail that is listed but can't be opened. The values are bound as
    // parameters, so folder names with an apostrophe or wildcard characters go in unchanged.
    void add(const Mail& m, bool file = true) {
        exec(QStringLiteral("INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, 受信日, "
                            "受信時間, PIN, アカウントID, 添付ファイル数, 重要度) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)"),
             {m.goid, m.flag, m.folder, m.kind, m.cust, m.subject, QStringLiteral("差出人") + m.goid, m.date, m.time,
              m.pin, m.account, m.attachments, m.importance});
        // The path comes from the same folder and GOID as the row, so the two agree at the start
        // of a test.
        if (file)
            writeFile(mailPath(m.folder, m.goid), "From: a@example.jp\r\n\r\nbody\r\n");
    }
    QString key(fMailMast* w, const QString& relative) { return w->MailBoxKey() + relative; }
    // Column "差出人" and "件名" of every row: the group heads and the mails' subjects.
    static QStringList rows(FlexGrid* g) {
        QStringList out;
        // Row 0 is the header, so an empty list gives an empty result. A group's text may stand in
        // either of two columns; joining both cells gives it without knowing which one was used.
        for (int r = 1; r < g->Rows(); ++r)
            out << (g->IsSubtotal(r) ? cell(g, r, "差出人") + cell(g, r, "件名") : cell(g, r, "GOID"));
        return out;
    }
    static QPoint cellPoint(FlexGrid* g, int row, int col) {
        // The grid counts its header as row 0 and its columns from 1, while the model counts the
        // data from 0: grid cell (2, 5) is model index (1, 4).
        return g->visualRect(g->model()->index(row - 1, col - 1)).center();
    }
    void clickHeader(FlexGrid* g, const char* k, Qt::MouseButton button = Qt::LeftButton) {
        const int c = g->ColIndex(QString::fromUtf8(k));
        QHeaderView* h = g->horizontalHeader();
        // Sections count from 0, so grid column c is section c - 1. The point lies 4 pixels inside
        // the section's left edge and must be in view for the click to reach that column.
        QTest::mouseClick(h->viewport(), button, {}, QPoint(h->sectionViewportPosition(c - 1) + 4, h->height() / 2));
    }
};

TEST_F(MailListTest, StatementsKeepTheirShapeWhateverTheFoldersAndNumbersHold) {
    // Every name has a neighbour that it would wrongly match as a pattern: # read as any digit
    // would take A1B\, [x] read as a character set would take x\, and an unclosed prefix O'Neil
    // would take O'Neil2\. The statements look at rows alone, so no files are written.
    for (const char* f : {"A#B\\", "A#B\\x\\", "A1B\\", "[x]\\", "[x]\\y\\", "x\\", "O'Neil\\", "O'Neil2\\"})
        add({.goid = QStringLiteral("{%1}").arg(QString::fromUtf8(f)), .folder = QString::fromUtf8(f)}, false);
    // The one unread row. The unread statement names no folder, so this mail counts there although
    // it lies in 削除済.
    add({.goid = QStringLiteral("{u}"), .flag = 0, .folder = QStringLiteral("削除済\\")}, false);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    const QString table = QStringLiteral("SELECT * FROM [メールフォルダ]");
    struct Case {
        const char* name;
        QString folderKey, cust, kind, attach, sortKey, sortMode;
        int custKind;
        // Index 0 adds no account condition; index 2 is the second account of SetUp and adds
        // アカウントID=2.
        int account; // selector index
        QString where; // text after the table
        int rows;      // -1: not run
    };
    // 受信日時 is a sort key but not a column: it becomes the two columns for date and time. With
    // another key these two follow as tie-breakers, as the cases sorted by 件名 and 差出人 show.
    const QString date = QStringLiteral(" ORDER BY 受信日 DESC,受信時間 DESC");
    const Case cases[] = {
        {"folder", key(w, QStringLiteral("x\\")), {}, {}, {}, QStringLiteral("受信日時"), QStringLiteral("DESC"), 1, 0,
         QStringLiteral(" WHERE (保存フォルダ='x\\')") + date, 1},
        {"apostrophe", key(w, QStringLiteral("O'Neil\\")), {}, {}, {}, QStringLiteral("受信日時"), QStringLiteral("DESC"), 1, 0,
         QStringLiteral(" WHERE (保存フォルダ='O''Neil\\')") + date, 1},
        {"unread", w->NonReadKey(), {}, {}, {}, QStringLiteral("保存フォルダ"), QStringLiteral("ASC"), 1, 0,
         QStringLiteral(" WHERE フラグ=0 ORDER BY 保存フォルダ ASC,受信日 DESC,受信時間 DESC"), 1},
        {"customer received", {}, QStringLiteral("12"), QStringLiteral("受信のみ"), {}, QStringLiteral("受信日時"),
         QStringLiteral("DESC"), 1, 0,
         QStringLiteral(" WHERE 分類=1 AND 顧客番号=12 AND (フラグ=0 or フラグ=1 or フラグ=4 or フラグ=5) and "
                        "保存フォルダ<>'削除済\\'") + date, -1},
        {"agent sent", {}, QStringLiteral(" 7"), QStringLiteral("送信のみ"), {}, QStringLiteral("件名"), QStringLiteral("asc"),
         2, 0,
         QStringLiteral(" WHERE 分類=2 AND 顧客番号=7 AND (フラグ=2 or フラグ=3) and 保存フォルダ<>'削除済\\' ORDER BY 件名 "
                        "ASC,受信日 DESC,受信時間 DESC"), -1},
        {"account and attachments", key(w, QStringLiteral("x\\")), {}, {}, QStringLiteral("添付のみ"),
         QStringLiteral("差出人"), QStringLiteral("DESC"), 1, 2,
         QStringLiteral(" WHERE (保存フォルダ='x\\') AND アカウントID=2 AND 添付ファイル数>=1 ORDER BY 差出人 DESC,受信日 "
                        "DESC,受信時間 DESC"), 0},
        {"no attachments", key(w, QStringLiteral("x\\")), {}, {}, QStringLiteral("添付無し"), QStringLiteral("受信日時"),
         QStringLiteral("DESC"), 1, 0, QStringLiteral(" WHERE (保存フォルダ='x\\') AND 添付ファイル数=0") + date, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->accountSelector()->setCurrentIndex(c.account);
        // The empty fifth argument asks for the folder alone, which gives an equality test; the
        // sub-folder loop below passes * there.
        const QString sql = w->MakeMailListSql(c.folderKey, c.cust, {}, QStringLiteral("OR"), {}, c.kind, c.attach,
                                               c.sortKey, c.sortMode, c.custKind);
        EXPECT_EQ(sql, table + c.where);
        // Running the statement shows that the database accepts it too, for instance that the
        // doubled apostrophe finds the mail in O'Neil\.
        if (c.rows >= 0)
            EXPECT_EQ(count(sql), c.rows);
    }
    // The counts below need a statement without an account condition.
    w->accountSelector()->setCurrentIndex(0);
    // Sub-folders: wildcards in the folder's own name match only themselves.
    struct Sub {
        const char* folder;
        int rows;
    };
    for (const Sub& s : {Sub{"A#B\\", 2}, Sub{"[x]\\", 2}, Sub{"O'Neil\\", 1}}) {
        SCOPED_TRACE(s.folder);
        EXPECT_EQ(count(w->MakeMailListSql(key(w, QString::fromUtf8(s.folder)), {}, {}, QStringLiteral("OR"),
                                           QStringLiteral("*"), QStringLiteral("全て"), {}, QStringLiteral("受信日時"),
                                           QStringLiteral("DESC"), 1)),
                  s.rows);
    }
    // Typed numbers and keys never reach the statement.
    for (const auto& [cust, sortKey] : {std::pair{QStringLiteral("1 OR 1=1"), QStringLiteral("受信日時")},
                                        std::pair{QStringLiteral("1"), QStringLiteral("件名;DROP")},
                                        std::pair{QStringLiteral("1"), QStringLiteral("本文")}})
        EXPECT_THROW(w->MakeMailListSql({}, cust, {}, QStringLiteral("OR"), {}, QStringLiteral("全て"), {}, sortKey,
                                        QStringLiteral("DESC"), 1),
                     AppError);
    // The list keeps its statement.
    listFolder(w, QStringLiteral("O'Neil\\"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtSQL"))->text(),
              table + QStringLiteral(" WHERE (保存フォルダ='O''Neil\\')") + date);
    // The field keeps the folder with its closing backslash; both titles drop it.
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("ID_SEARCH_FOLDER"))->text(), QStringLiteral("O'Neil\\"));
    EXPECT_EQ(w->ListTitle(), QStringLiteral(" O'Neil"));
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("O'Neil -- kelto Mail")));
    // The refused numbers and sort keys reached the caller as exceptions, without a message box.
    EXPECT_TRUE(boxes.isEmpty());
}

// The five mails differ in date, subject, flag mark and state, so that the same rows fall into
// different groups under each of the three sort keys. Later row numbers refer to the fill just
// before them.
TEST_F(MailListTest, FillGroupsPicturesSelectionAndTheEmptyList) {
    add({.goid = QStringLiteral("{t1}"), .flag = 0, .subject = QStringLiteral("b"), .date = QStringLiteral("2026/12/17"),
         .time = QStringLiteral("10:00:00"), .pin = true});
    add({.goid = QStringLiteral("{t2}"), .flag = 4, .subject = QStringLiteral(""), .date = QStringLiteral("2026/12/17"),
         .time = QStringLiteral("09:00:00"), .kind = 1, .cust = 5, .importance = 1});
    add({.goid = QStringLiteral("{d2}"), .subject = QStringLiteral("a"), .date = QStringLiteral("2026/12/15")});
    add({.goid = QStringLiteral("{w1}"), .subject = QStringLiteral("b"), .date = QStringLiteral("2026/12/12"), .pin = true});
    add({.goid = QStringLiteral("{w2}"), .subject = QStringLiteral("a\tx"), .date = QStringLiteral("2026/12/10"),
         .attachments = 2});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->mailList();
    listFolder(w, QStringLiteral("受信フォルダ\\"));
    // Newest first: heads stand in rows 1, 4 and 6 and mails in 2, 3, 5, 7 and 8. {t1} precedes
    // {t2} by its later time. 12 and 10 December share one group, since both lie in the week
    // before that of Thursday the 17th.
    EXPECT_EQ(rows(g), (QStringList{"日付：今日", "{t1}", "{t2}", "日付：一昨日", "{d2}", "日付：先週", "{w1}", "{w2}"}));
    EXPECT_EQ(g->RowOutlineLevel(2), 1);
    EXPECT_EQ(g->RowData(2).toString(), QStringLiteral("{t1}"));
    // Bold marks the unread {t1}; the answered {t2} in row 3 is plain.
    EXPECT_TRUE(g->CellFontBold(2, g->ColIndex(QStringLiteral("件名"))));
    EXPECT_FALSE(g->CellFontBold(3, g->ColIndex(QStringLiteral("件名"))));
    EXPECT_EQ(cell(g, 2, "旗"), QStringLiteral("True"));
    EXPECT_EQ(cell(g, 8, "件名"), QStringLiteral("ax")); // no tab spills into the next cell
    EXPECT_EQ(cell(g, 8, "受信日時"), QStringLiteral("2026/12/10 09:00:00"));
    EXPECT_EQ(g->Row(), 2); // the first mail row
    // {t1} is unread, {d2}, {w1} and {w2} are read by default and {t2} is answered: 1 + 3 + 1 = 5.
    // States without a mail, here unsent and sent, are left out of the text.
    EXPECT_EQ(w->statusPanel(QStringLiteral("MAIL_STATE"))->text(),
              QStringLiteral("5 件のメール中　1 件の未読メール　3 件の既読メール　1 件の返信済メール　"));

    listFolder(w, QStringLiteral("受信フォルダ\\"), QStringLiteral("件名"), QStringLiteral("ASC"));
    // The empty subject sorts first and gets no head, so {t2} stands in row 1. Within 件名：b the
    // newer {t1} comes before {w1}, because date and time still run downwards under the ascending
    // subject.
    EXPECT_EQ(rows(g), (QStringList{"{t2}", "件名：a", "{d2}", "件名：ax", "{w2}", "件名：b", "{t1}", "{w1}"}));
    EXPECT_EQ(g->Row(), 1); // no group row above the first mail
    listFolder(w, QStringLiteral("受信フォルダ\\"), QStringLiteral("PIN"), QStringLiteral("ASC"));
    // Ascending puts the marked mails before the unmarked; inside both groups the newest comes
    // first.
    EXPECT_EQ(rows(g), (QStringList{"フラグ：あり", "{t1}", "{w1}", "フラグ：なし", "{t2}", "{d2}", "{w2}"}));

    // The remembered mail is selected again at the top; a deleted one gives the first mail.
    w->show();
    g->setFixedHeight(120); // a few rows in view, so that the list can scroll
    // The new height takes effect in the layout only once the events have run; the scroll
    // positions below depend on it.
    QApplication::processEvents();
    // This label's Tag property holds the GOID of the remembered mail. Setting it stands in for an
    // earlier click on {w2}, which the date order puts in row 8.
    w->findChild<QLabel*>(QStringLiteral("pnlMailTree"))->setProperty("Tag", QStringLiteral("{w2}"));
    listFolder(w, QStringLiteral("受信フォルダ\\"));
    EXPECT_EQ(g->Row(), 8);
    EXPECT_GT(g->TopRow(), 1); // scrolled as far as the list goes towards it
    EXPECT_GE(g->BottomRow(), 8);
    // The row goes while the remembered GOID may still name it, so the next fill must fall back to
    // row 2, the first mail below its head.
    exec(QStringLiteral("DELETE FROM メールフォルダ WHERE GOID='{w2}'"));
    listFolder(w, QStringLiteral("受信フォルダ\\"));
    EXPECT_EQ(g->Row(), 2);

    QMenu* menu = w->findChild<QMenu*>(QStringLiteral("mnu_popup_maillist"));
    auto item = [menu](int i) { return menu->findChild<QAction*>(QStringLiteral("mnu_Mail(%1)").arg(i)); };
    // Checked while mails are listed, so that the disabled entry after the next fill is a change
    // and not its lasting state.
    EXPECT_TRUE(item(2)->isEnabled());
    listFolder(w, QStringLiteral("迷惑メール\\"));
    // Just the header row is left.
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_EQ(w->statusPanel(QStringLiteral("MAIL_STATE"))->text(), QStringLiteral("メール 0 件"));
    EXPECT_EQ(w->findChild<QTextEdit*>(QStringLiteral("txtBody"))->toPlainText(), QStringLiteral("メッセージが選択されていません"));
    // With no mail to act on, these entries are greyed while entries 6 and 7 further down vanish
    // altogether.
    for (int i : {2, 3, 4, 20, 22})
        EXPECT_FALSE(item(i)->isEnabled()) << i;
    for (int i : {6, 7})
        EXPECT_FALSE(item(i)->isVisible()) << i;
    EXPECT_FALSE(w->tool(QStringLiteral("ID_RCV_MAIl"))->isEnabled());
    EXPECT_FALSE(w->tool(QStringLiteral("ID_MAIL_OPEN"))->isEnabled());
    // GetListStateText writes the empty state without the blanks that the status bar's text has.
    EXPECT_EQ(w->GetListStateText(), QStringLiteral("メール0件"));

    // A customer without a node in the customer tree ends in the list's error.
    w->MakeMailList({}, QStringLiteral("5"), {}, QStringLiteral("OR"), {}, QStringLiteral("全て"), {},
                    QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
    // {t2} belongs to customer 5, so there is a mail to list; the absent tree node is what stops
    // the fill. The list ends with its header alone.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("リスト作成エラー"));
    EXPECT_EQ(g->Rows(), 1);
}

// AddNodeCount changes the number in a node's caption step by step, whereas MakeMailTree counts
// anew from the table. The first half works on captions set by hand, the second on rows.
TEST_F(MailListTest, NodeCounts) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* cust = w->custTree();
    auto* yamada = new QTreeWidgetItem(cust, {QStringLiteral("山田 (3)")});
    yamada->setData(0, fMailMast::kCustKeyRole, QStringLiteral("9"));
    auto* mail = new QTreeWidgetItem(yamada, {QStringLiteral("件名")});
    // A mail's node is keyed by its GOID, an underscore and the customer number.
    mail->setData(0, fMailMast::kCustKeyRole, QStringLiteral("{m}_9"));
    // The number in brackets is a total and must survive; just the one in parentheses at the end
    // is to change.
    auto* total = new QTreeWidgetItem(cust, {QStringLiteral("山田 [ 5 ] (3)")});
    total->setData(0, fMailMast::kCustKeyRole, QStringLiteral("10"));
    QTreeWidgetItem* inbox = w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\")));
    ASSERT_NE(inbox, nullptr);
    inbox->setText(0, QStringLiteral("受信フォルダ (1)"));
    struct Case {
        const char* name;
        QTreeWidgetItem* node;
        QTreeWidget* tree;
        QString key;
        int delta;
        QString text;
        bool bold;
    };
    // The order matters, since each case starts from the caption the last one left: 受信フォルダ goes
    // from (1) to bare, stays bare at a further -1 instead of going below zero, and returns to
    // (1). The last case relies on that (1) to show that an unknown key changes nothing there.
    const Case cases[] = {
        {"last unread", inbox, w->mailTree(), key(w, QStringLiteral("受信フォルダ\\")), -1, QStringLiteral("受信フォルダ"), false},
        {"bare -1 stays", inbox, w->mailTree(), key(w, QStringLiteral("受信フォルダ\\")), -1, QStringLiteral("受信フォルダ"), false},
        {"bare +1", inbox, w->mailTree(), key(w, QStringLiteral("受信フォルダ\\")), 1, QStringLiteral("受信フォルダ (1)"), true},
        {"customer", yamada, cust, QStringLiteral("9"), -1, QStringLiteral("山田 (2)"), true},
        {"customer total", total, cust, QStringLiteral("10"), -1, QStringLiteral("山田 [ 5 ] (2)"), true},
        {"missing node", inbox, cust, QStringLiteral("99"), -1, QStringLiteral("受信フォルダ (1)"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->AddNodeCount(c.key, c.tree, c.delta);
        EXPECT_EQ(c.node->text(0), c.text);
        EXPECT_EQ(c.node->font(0).bold(), c.bold);
        // Blue and bold go with a count, black and plain with a bare caption, so both must switch
        // back when the count ends.
        EXPECT_EQ(c.node->foreground(0).color(), c.bold ? QColor(0, 0, 255) : QColor(Qt::black));
    }
    // With a mail's key given, the mail's own node gets an icon and the customer's caption stays
    // at (2) in spite of the -1.
    w->AddNodeCount(QStringLiteral("9"), cust, -1, QStringLiteral("{m}_9"));
    EXPECT_EQ(yamada->text(0), QStringLiteral("山田 (2)"));
    EXPECT_FALSE(mail->icon(0).isNull());

    // A freshly loaded level: distinct GOIDs, unsent mails in 未送信フォルダ, per account.
    add({.goid = QStringLiteral("{a}"), .flag = 0}, false);
    // The same GOID twice: it must count as one mail.
    add({.goid = QStringLiteral("{a}"), .flag = 0}, false);
    add({.goid = QStringLiteral("{b}"), .flag = 0, .account = 2}, false);
    add({.goid = QStringLiteral("{c}"), .flag = 2, .folder = QStringLiteral("未送信フォルダ\\")}, false);
    // An unread mail in 未送信フォルダ doesn't count there; the (1) comes from {c}, whose flag 2 means
    // unsent.
    add({.goid = QStringLiteral("{d}"), .flag = 0, .folder = QStringLiteral("未送信フォルダ\\")}, false);
    for (int account : {0, 1}) {
        SCOPED_TRACE(account);
        w->accountSelector()->setCurrentIndex(account);
        // For all accounts 受信フォルダ counts {a} and {b}, giving (2); for account 1 it counts {a}
        // alone. 削除済 has no mail and shows no number.
        w->MakeMailTree(w->MailBoxKey());
        EXPECT_EQ(w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\")))->text(0),
                  account == 0 ? QStringLiteral("受信フォルダ (2)") : QStringLiteral("受信フォルダ (1)"));
        EXPECT_EQ(w->mailTree()->node(key(w, QStringLiteral("未送信フォルダ\\")))->text(0), QStringLiteral("未送信フォルダ (1)"));
        EXPECT_EQ(w->mailTree()->node(key(w, QStringLiteral("削除済\\")))->text(0), QStringLiteral("削除済"));
    }
}

// One long session on a single window: later steps build on the selection, the flags and the
// counts left by earlier ones, so steps can't be reordered freely. {3} has a row but no file,
// which the opening, the walk and the title's double-click all use.
TEST_F(MailListTest, ListReactionsOpeningAndTheReadWindowsWalk) {
    add({.goid = QStringLiteral("{1}"), .flag = 0, .subject = QStringLiteral("a"), .time = QStringLiteral("12:00:00")});
    add({.goid = QStringLiteral("{2}"), .flag = 2, .subject = QStringLiteral("b"), .time = QStringLiteral("11:00:00")});
    add({.goid = QStringLiteral("{3}"), .flag = 0, .subject = QStringLiteral("c"), .time = QStringLiteral("10:00:00")}, false);
    add({.goid = QStringLiteral("{4}"), .flag = 3, .subject = QStringLiteral("d"), .time = QStringLiteral("09:00:00")});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->resize(1200, 800);
    // The window opens where it was left (the screen's corner): the pointer's moves
    // below go to it, not to the main menu there.
    w->move(menu->frameGeometry().right() + 1, 0);
    w->show();
    FlexGrid* g = w->mailList();
    // The window must be laid out before the tree can say where a node lies.
    QApplication::processEvents();
    // The user clicks the folder in the tree.
    QTreeWidget* tree = w->mailTree();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                      tree->visualItemRect(w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\")))).center());
    ASSERT_EQ(rows(g), (QStringList{"日付：今日", "{1}", "{2}", "{3}", "{4}"}));
    EXPECT_EQ(w->mailTree()->currentItem(), w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\"))));

    // Header clicks: 差出人 DESC, ASC, DESC; PIN starts ASC; No, 重要度, 添付 do not sort.
    QStringList modes;
    // A new sort column starts with DESC and every further click on it flips the direction; three
    // clicks show the start, the flip and the way back.
    for (int i = 0; i < 3; ++i) {
        clickHeader(g, "差出人");
        modes << w->HeaderSortMode();
    }
    EXPECT_EQ(modes, (QStringList{"DESC", "ASC", "DESC"}));
    EXPECT_TRUE(w->ListSQL().endsWith(QStringLiteral("ORDER BY 差出人 DESC,受信日 DESC,受信時間 DESC")));
    clickHeader(g, "PIN");
    EXPECT_EQ(w->HeaderSortKey(), QStringLiteral("PIN"));
    EXPECT_EQ(w->HeaderSortMode(), QStringLiteral("ASC"));
    EXPECT_EQ(g->HighLight(), 1); // the re-filled list shows its selection again
    for (const char* k : {"No", "重要度", "添付"}) {
        clickHeader(g, k);
        EXPECT_EQ(w->HeaderSortKey(), QStringLiteral("PIN")) << k;
    }
    // Choosing the folder again sorts by date; the header toggles from its last choice.
    w->FolderNodeClicked(w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\"))));
    EXPECT_TRUE(w->ListSQL().endsWith(QStringLiteral("ORDER BY 受信日 DESC,受信時間 DESC")));
    g->setFocus();

    // The subject shows whole as the tooltip of a mail row, not of a group row.
    QTest::mouseMove(g->viewport(), cellPoint(g, 2, g->ColIndex(QStringLiteral("件名"))));
    EXPECT_EQ(g->toolTip(), QStringLiteral("a"));
    QTest::mouseMove(g->viewport(), cellPoint(g, 1, g->ColIndex(QStringLiteral("件名"))));
    EXPECT_EQ(g->toolTip(), QString());

    // Home previews row 2; Ctrl+A selects every row below the header.
    QTest::keyClick(g, Qt::Key_Home);
    // Row 1 is the group head, which has no mail to preview, so the first mail row is asked for.
    EXPECT_EQ(w->LastPreviewAsked(), 2);
    QTest::keyClick(g, Qt::Key_A, Qt::ControlModifier);
    // One group head and four mails.
    EXPECT_EQ(g->SelectedRows().size(), 5);

    // Right press: a single group row opens no menu; several rows do.
    QMenu* menu = w->findChild<QMenu*>(QStringLiteral("mnu_popup_maillist"));
    g->Select(1, 1, 1, g->Cols() - 1);
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellPoint(g, 1, 5));
    EXPECT_FALSE(menu->isVisible());
    // The selection is set before the press because it decides about the menu: the head together
    // with {1} is enough to open it.
    g->Select(1, 1, 2, g->Cols() - 1);
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cellPoint(g, 2, 5));
    EXPECT_TRUE(menu->isVisible());
    menu->hide();

    // A left press reacts before the button comes up: the pressed mail is the remembered one.
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, cellPoint(g, 3, 5));
    // Lets the queued reaction to the press run while the button is still down; after the release
    // the check would no longer show when it happened.
    QCoreApplication::processEvents();
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnlMailTree"))->property("Tag").toString(), cell(g, 3, "GOID"));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, cellPoint(g, 3, 5));

    // The flag mark: a sent (3) or unsent (2) mail keeps it.
    const int pin = g->ColIndex(QStringLiteral("PIN"));
    // Row 3 is unsent, row 5 sent and row 2 received. Row 2 comes last because the remembered mail
    // is expected to be {1} after the loop.
    for (int row : {3, 5, 2}) {
        g->Select(row, 1, row, g->Cols() - 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellPoint(g, row, pin));
        QCoreApplication::processEvents(); // the press's reaction follows the grid's own
    }
    // Any value other than 0 counts as marked, so the check doesn't depend on how the database
    // stores true.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM メールフォルダ WHERE PIN<>0")), 1);
    EXPECT_EQ(cell(g, 2, "旗"), QStringLiteral("True"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnlMailTree"))->property("Tag").toString(), QStringLiteral("{1}"));

    // A double-click on the group row closes and opens its group.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellPoint(g, 1, 5));
    EXPECT_TRUE(g->IsCollapsed(1));
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cellPoint(g, 1, 5));
    EXPECT_FALSE(g->IsCollapsed(1));

    // Opening: an unread mail reads with OpenNonReadMail and turns read; an unsent mail
    // opens for editing; a missing file shows the message and is still marked read.
    const QString unreadBefore = w->mailTree()->node(w->NonReadKey())->text(0);
    // {1} and {3} are unread.
    EXPECT_EQ(unreadBefore, QStringLiteral("未読メール (2)"));
    // OpenListMail returns true for a mail opened for reading and false for the unsent one below.
    // It updates the table, the row's font and flag cell, and the count on the unread node, all of
    // which must agree afterwards.
    EXPECT_TRUE(w->OpenListMail(2, 0));
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].Mode, 1);
    EXPECT_TRUE(composed[0].OpenNonReadMail);
    EXPECT_FALSE(g->CellFontBold(2, g->ColIndex(QStringLiteral("件名"))));
    EXPECT_EQ(cell(g, 2, "フラグ"), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM メールフォルダ WHERE フラグ=0")), 1);
    EXPECT_EQ(w->mailTree()->node(w->NonReadKey())->text(0), QStringLiteral("未読メール (1)"));
    EXPECT_FALSE(w->OpenListMail(3, 1));
    ASSERT_EQ(composed.size(), 2);
    EXPECT_EQ(composed[1].Mode, 2);
    EXPECT_EQ(composed[1].GOID, QStringLiteral("{2}"));
    // The second argument of OpenListMail arrives as OpenCounts.
    EXPECT_EQ(composed[1].OpenCounts, 1);
    // The result is true although no window opens: composed stays at 2 and the user gets the
    // message.
    EXPECT_TRUE(w->OpenListMail(4, 0));
    EXPECT_EQ(composed.size(), 2);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("選択メールが存在しません。"));
    // {1} and {3} have both turned read, so the unread part drops out: 2 read, 1 unsent and 1 sent
    // make 4.
    EXPECT_EQ(w->statusPanel(QStringLiteral("MAIL_STATE"))->text(),
              QStringLiteral("4 件のメール中　2 件の既読メール　1 件の未送信メール　1 件の送信済メール　"));

    // The read window's walk passes the missing file and ends with nothing.
    g->setRow(2);
    int type = 0;
    // Above row 2 there is just the group head, so the walk backwards finds nothing.
    EXPECT_FALSE(w->RequestMailDataPath(-1, type).isValid());
    g->setRow(3);
    // From row 3 the walk skips row 4, whose file is missing, and takes {4} in row 5. The list's
    // current row moves along, so the next call starts from there and finds the end.
    const QVariant next = w->RequestMailDataPath(1, type);
    EXPECT_TRUE(next.toString().endsWith(QStringLiteral("{4}.eml")));
    EXPECT_EQ(g->Row(), 5);
    EXPECT_EQ(type, 1);
    EXPECT_FALSE(w->RequestMailDataPath(1, type).isValid());

    // The mail search window's notice.
    EXPECT_FALSE(w->SrchForm_change(QStringLiteral("{none}"), 0, QStringLiteral("受信フォルダ\\")).isValid());
    EXPECT_TRUE(w->SrchForm_change(QStringLiteral("{1}"), 0, QStringLiteral("受信フォルダ\\")).toBool());

    // Ctrl + a left double-click on the title marks the row whose file is missing; the
    // right or middle button's marks nothing.
    g->setCellBackColor(4, 1, 0x123456);
    // Stands in for the real keyboard. It is set on SysLib and not on the window, so it has to be
    // taken back after the loop or it would outlast this test.
    SysLib::setCtrlKeyProbe([] { return true; });
    auto* title = w->findChild<QWidget*>(QStringLiteral("pnlListName"));
    ASSERT_NE(title, nullptr);
    const int subject = g->ColIndex(QStringLiteral("件名"));
    // The left button must come last: once the cell is marked, the other buttons could no longer
    // be shown to do nothing.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton, Qt::LeftButton}) {
        doubleClick(title, button, title->rect().center());
        EXPECT_EQ(g->CellBackColor(4, subject) == 0x0000FF, button == Qt::LeftButton) << int(button);
    }
    SysLib::setCtrlKeyProbe({});
    EXPECT_EQ(g->CellBackColor(4, g->ColIndex(QStringLiteral("件名"))), 0x0000FF);
    EXPECT_EQ(g->CellBackColor(4, 1), 0x123456);
    EXPECT_NE(g->CellBackColor(2, g->ColIndex(QStringLiteral("件名"))), 0x0000FF);
}

// The refresh has to restore two things at once: the current folder in the mail tree and the
// customer's mails in the list. {x} lies in 削除済, which the customer statement excludes, so it is
// absent from the expected rows.
TEST_F(MailListTest, RefreshReopensTheFolderAndListsTheCustomerAgain) {
    add({.goid = QStringLiteral("{o}"), .flag = 0, .date = QStringLiteral("2026/12/01"), .kind = 1, .cust = 9});
    add({.goid = QStringLiteral("{n}"), .flag = 1, .kind = 1, .cust = 9});
    add({.goid = QStringLiteral("{x}"), .flag = 1, .folder = QStringLiteral("削除済\\"), .kind = 1, .cust = 9});
    // The customer stands in the customer tree that the refresh rebuilds.
    ldb::Database main;
    mShellKt::OpenMainDatabase(main, false);
    main.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email, Email送信) VALUES (9, '山田 太郎', 'y@example.jp', True)"));
    main.close();
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // A hand-made node makes the customer current before the refresh; the customer's row in 顧客マスタ
    // lets the rebuilt tree hold the customer again.
    auto* yamada = new QTreeWidgetItem(w->custTree(), {QStringLiteral("山田 (1)")});
    yamada->setData(0, fMailMast::kCustKeyRole, QStringLiteral("9"));
    yamada->setData(0, fMailMast::kCustNameRole, QStringLiteral("山田 太郎"));
    w->custTree()->setCurrentItem(yamada);
    w->mailTree()->setCurrentItem(w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\"))));
    // This Tag tells the refresh that the list shows a customer's mails, although a folder is
    // current in the mail tree as well.
    w->mailList()->setProperty("Tag", QStringLiteral("Cust"));
    // 77 is an arbitrary start value: -1 must leave the known count alone, while a real number
    // such as 31 replaces it.
    KnownMailCount = 77;
    w->RefreshList(-1);
    EXPECT_EQ(KnownMailCount, 77);
    // 1 December lies two weeks before the week of the fixed Thursday, hence the second head.
    EXPECT_EQ(rows(w->mailList()), (QStringList{"日付：今日", "{n}", "日付：２週間前", "{o}"}));
    EXPECT_EQ(w->ListTitle(), QStringLiteral(" 山田 太郎様"));
    EXPECT_EQ(w->mailTree()->currentItem(), w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\"))));
    // The refresh must not leave the window busy or either tree disabled.
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(w->mailTree()->isEnabled());
    EXPECT_TRUE(w->custTree()->isEnabled());
    w->RefreshList(31);
    EXPECT_EQ(KnownMailCount, 31);
}

// 40000 exceeds 32767, the largest signed 16-bit number, and would turn into -25536 if it were cut
// to that size; the customer's node would then not be found by its key.
TEST_F(MailListTest, TheSearchNoticeCountsDownTheCustomerAboveSixteenBits) {
    add({.goid = QStringLiteral("{c}"), .flag = 0, .kind = 1, .cust = 40000});
    ldb::Database main;
    mShellKt::OpenMainDatabase(main, false);
    main.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, Email, Email送信) VALUES (40000, '鈴木 花子', 's@example.jp', True)"));
    main.close();
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    auto* suzuki = new QTreeWidgetItem(w->custTree(), {QStringLiteral("鈴木 (1)")});
    suzuki->setData(0, fMailMast::kCustKeyRole, QStringLiteral("40000"));
    w->custTree()->setCurrentItem(suzuki);
    w->mailTree()->setCurrentItem(w->mailTree()->node(key(w, QStringLiteral("受信フォルダ\\"))));
    w->mailList()->setProperty("Tag", QStringLiteral("Cust"));
    w->RefreshList(-1);
    ASSERT_EQ(rows(w->mailList()).count(QStringLiteral("{c}")), 1);
    // The rebuilt tree's node of the customer.
    const auto node = [w]() -> QTreeWidgetItem* {
        // Searched again at every call, because the refresh replaces the nodes: suzuki must not be
        // used after it.
        for (int i = 0; i < w->custTree()->topLevelItemCount(); ++i)
            if (w->custTree()->topLevelItem(i)->data(0, fMailMast::kCustKeyRole).toString() == u"40000")
                return w->custTree()->topLevelItem(i);
        return nullptr;
    };
    ASSERT_NE(node(), nullptr);
    const QString before = node()->text(0);
    ASSERT_TRUE(before.endsWith(QStringLiteral("(1)"))) << before.toStdString();
    EXPECT_TRUE(w->SrchForm_change(QStringLiteral("{c}"), 40000, QStringLiteral("受信フォルダ\\")).toBool());
    // The four characters taken off are the blank and (1): a count that falls to 0 disappears
    // instead of showing (0).
    EXPECT_EQ(node()->text(0), before.chopped(4)) << node()->text(0).toStdString();
}

// What happens depends on the mail's folder. {in} and {sub} move to 削除済 itself, the latter
// although its folder already lies below it; {del} is there already and loses both row and file.
TEST_F(MailListTest, DeletingARowMovesItToTheDeletedFolderOrDeletesItThere) {
    add({.goid = QStringLiteral("{in}")});
    add({.goid = QStringLiteral("{del}"), .folder = QStringLiteral("削除済\\")});
    add({.goid = QStringLiteral("{sub}"), .folder = QStringLiteral("削除済\\古い\\")});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    // The row is looked up before each deletion, as earlier deletions and the new fill shift the
    // row numbers. -1 means that the mail isn't listed.
    auto rowOf = [w](const QString& goid) {
        for (int r = 1; r < w->mailList()->Rows(); ++r)
            if (cell(w->mailList(), r, "GOID") == goid)
                return r;
        return -1;
    };
    auto file = [this](const QString& folder, const QString& goid) {
        return QFileInfo::exists(app.path(QStringLiteral("mail\\") + folder + goid + QStringLiteral(".eml")));
    };
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    listFolder(w, QStringLiteral("受信フォルダ\\"));
    // A group head has no mail behind it; the call reports false.
    EXPECT_FALSE(w->DeleteMailRow(db, 1)); // the group row
    EXPECT_TRUE(w->DeleteMailRow(db, rowOf(QStringLiteral("{in}"))));
    w->MakeMailList(key(w, QStringLiteral("削除済\\")), {}, {}, QStringLiteral("OR"), QStringLiteral("1"),
                    QStringLiteral("全て"), {}, QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
    ASSERT_GT(rowOf(QStringLiteral("{sub}")), 0);
    EXPECT_TRUE(w->DeleteMailRow(db, rowOf(QStringLiteral("{sub}"))));
    EXPECT_TRUE(w->DeleteMailRow(db, rowOf(QStringLiteral("{del}"))));
    db.close();
    // {in} and {sub} have arrived; {del} is gone, so 2 and not 3.
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM メールフォルダ WHERE 保存フォルダ='削除済\\'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM メールフォルダ WHERE GOID='{del}'")), 0);
    EXPECT_TRUE(file(QStringLiteral("削除済\\"), QStringLiteral("{in}")));
    EXPECT_TRUE(file(QStringLiteral("削除済\\"), QStringLiteral("{sub}")));
    EXPECT_FALSE(file(QStringLiteral("削除済\\"), QStringLiteral("{del}")));
}

} // namespace

// Stands after the unnamed namespace but can still use its fixture, as both are in one translation
// unit.
TEST_F(MailListTest, TheColumnsTakeTheUsersStoredWidthsElse1000) {
    // The layout file's name starts with the Windows user's name, so every user has widths of
    // their own.
    const QString layout = AppEnv::nativePath(AppFolder() + QStringLiteral("system\\") + WindowsUserName() +
                                              QStringLiteral("SysColML.ini"));
    // The folder is made first so that the file can be written into it.
    QDir().mkpath(QFileInfo(layout).absolutePath());
    ASSERT_TRUE(IniFile::writeString(layout, u"MailListWidth", u"差出人", u"3000"_qs));
    // A stored 0 must count like a missing entry and give 1000, or the column would be invisible.
    ASSERT_TRUE(IniFile::writeString(layout, u"MailListWidth", u"件名", u"0"_qs));
    // Opened after the file is written: the widths are expected to be in place without any further
    // call.
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->mailList();
    // Stored widths are taken; a missing one or one not above 0 gives 1000 in place of the
    // window's design width.
    const std::pair<const char*, int> cases[] = {{"No", 1000},     {"重要度", 1000}, {"添付", 1000},
                                                 {"差出人", 3000}, {"件名", 1000},   {"受信日時", 1000}};
    for (const auto& [key, width] : cases)
        EXPECT_EQ(g->ColWidth(g->ColIndex(QString::fromUtf8(key))), width) << key;
}

