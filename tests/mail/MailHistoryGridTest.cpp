// The mail history grid of a customer or agent, stepping through a mail list, the flag
// mark, the mail folder tree and the mail lists' column layout.
#include <QApplication>
#include <QDir>
#include <QImage>

#include "mail/MailFolderTree.h"
#include "mail/MailStoreFixture.h"
#include "mail/fMailSendRequest.h"
#include "mail/mMail_folders.h"
#include "mail/mMail_history.h"
#include "mail/mMail_pictures.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Fills the mail history grid from rows that the tests insert into the mail table, then opens,
// steps through and flags mails and checks the table and the screen together. The clock stands
// still, so captions such as today or last week come out the same on any day. Requests for the
// mail window and message boxes are recorded and not shown. The last two tests cover skins and
// column layouts kept in ini files, and the folder tree that reads its levels when they are
// expanded.
bool samePicture(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }

// Adds the grid and the two recorders, opened and boxes, to the mail database and folder of
// MailStoreFixture. Its helpers fall into three groups: mailRow and customer12 store mails, fill
// loads them into the grid, and rows, at, flagOf and pinOf read back the grid or the table.
class MailHistoryGridTest : public MailStoreFixture {
protected:
    void SetUp() override {
        // The base class goes first here and last in TearDown, so its store is there for as long
        // as this fixture works with it.
        MailStoreFixture::SetUp();
        // Saturday 2016/06/18.
        Clock::setFixed(QDateTime(QDate(2016, 6, 18), QTime(10, 0)));
        mMail::SetupMailHistoryGrid(grid, pictures());
        // Returning nullptr means no window is built; the copied request is all the tests need to
        // see how a mail would be opened.
        WindowRegistry::registerFactory<fMailSendRequest>([this](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
            opened.append(r);
            return nullptr;
        });
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + QLatin1Char('|') + r.prompt;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        // Both callbacks hold this, so they are replaced by empty ones before the fixture is
        // destroyed.
        WindowRegistry::registerFactory<fMailSendRequest>({});
        MsgBox::setHandler({});
        MailStoreFixture::TearDown();
    }
    static const ImageList& pictures() { return mMail::MailPictures(); }

    // One stored mail of customer (kind 1) or agent (kind 2) number no; writes its file.
    void mailRow(const QString& goid, int no, int kind, int flag, const QString& date, const QString& subject,
                 const QString& folder = QStringLiteral("受信フォルダ\\"), bool pin = false, int attachments = 0,
                 int importance = 3, bool file = true) {
        mail.execute(QStringLiteral("INSERT INTO [メールフォルダ] (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, "
                                    "アドレス, 本文, 受信日, 受信時間, PIN, 添付ファイル数, 重要度) "
                                    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                     {goid, flag, folder, kind, no, subject, QStringLiteral("送り主"), QStringLiteral("a@example.jp"),
                      QStringLiteral("本文"), date, QStringLiteral("09:30:00"), pin, attachments, importance});
        // The path is joined without a separator, so folder has to end in a backslash:
        // "mail\受信フォルダ\G1.eml". With file set to false the table names a mail that is not on disk.
        if (file)
            writeFile(QStringLiteral("mail\\") + folder + goid + QStringLiteral(".eml"));
    }
    // Five mails that count, one for each date group seen from Saturday the 18th: the 18th, 17th,
    // 16th, 14th and 10th. The flag is 0 for unread, 1 for read, 2 for unsent and 3 for sent. G1
    // and G2 also differ in mark, attachments and importance, so that each picture column has two
    // cases.
    void customer12() {
        mailRow(QStringLiteral("G1"), 12, 1, 0, QStringLiteral("2016/06/18"), QStringLiteral("今日の問い合わせ"),
                QStringLiteral("受信フォルダ\\"), false, 2, 1);
        mailRow(QStringLiteral("G2"), 12, 1, 3, QStringLiteral("2016/06/17"), QStringLiteral("ご案内"),
                QStringLiteral("送信済フォルダ\\"), true, 0, 5);
        mailRow(QStringLiteral("G3"), 12, 1, 1, QStringLiteral("2016/06/16"), QStringLiteral("ご案内"));
        mailRow(QStringLiteral("G4"), 12, 1, 2, QStringLiteral("2016/06/14"), QStringLiteral("下書き"),
                QStringLiteral("未送信フォルダ\\"));
        mailRow(QStringLiteral("G5"), 12, 1, 1, QStringLiteral("2016/06/10"), QStringLiteral("先週の件"));
        // Neither listed nor counted: deleted, an agent's mail with the same number, another customer.
        mailRow(QStringLiteral("G6"), 12, 1, 1, QStringLiteral("2016/06/18"), QStringLiteral("削除"),
                QStringLiteral("削除済\\"));
        mailRow(QStringLiteral("G7"), 12, 2, 1, QStringLiteral("2016/06/18"), QStringLiteral("業者"));
        mailRow(QStringLiteral("G8"), 13, 1, 1, QStringLiteral("2016/06/18"), QStringLiteral("他の客"));
    }
    // The defaults list all mails of customer 12 with the newest first and no search words.
    QString fill(const QString& mode = QStringLiteral("全て"), const QString& key = QStringLiteral("受信日時"),
                 const QString& direction = QStringLiteral("DESC"), const QString& words = {}) {
        return mMail::MakeMailHistoryList(QStringLiteral("12"), grid, pictures(), words, QStringLiteral("OR"), mode, key,
                                          direction, 0);
    }
    QString at(int row, const char16_t* key) const { return grid.TextMatrix(row, grid.ColIndex(QString::fromUtf16(key))); }
    int col(const char16_t* key) const { return grid.ColIndex(QString::fromUtf16(key)); }
    // The rows as "caption" or "GOID" texts.
    QStringList rows() const {
        // Row 0 is the header and is left out, so index i in this list is grid row i + 1. The
        // tests add that 1 when they look up a row by GOID.
        QStringList out;
        for (int r = 1; r < grid.Rows(); ++r)
            out << (grid.IsSubtotal(r) ? QStringLiteral("[") + at(r, u"件名") + QStringLiteral("]") : at(r, u"GOID"));
        return out;
    }
    // Reads the table and not the grid, with a new snapshot on each call, so it shows what was
    // really stored. The mail has to exist.
    qint64 flagOf(const QString& goid) {
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT フラグ FROM [メールフォルダ] WHERE GOID=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {goid});
        return rs[u"フラグ"].toLong();
    }
    bool pinOf(const QString& goid) {
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT PIN FROM [メールフォルダ] WHERE GOID=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {goid});
        return rs[u"PIN"].toBool();
    }

    FlexGrid grid{QStringLiteral("VsMailList")};
    QList<fMailSendRequest> opened;
    QStringList boxes;
};

TEST_F(MailHistoryGridTest, CustomerHistoryInDateGroups) {
    customer12();
    // Received are G1, G3 and G5. The unsent G4 counts as sent together with G2.
    EXPECT_EQ(fill(), QStringLiteral("総件数： 5件 受信数： 3件 送信数： 2件 "));
    // Captions and mails alternate here, which fixes the row numbers used below: captions in rows
    // 1, 3, 5, 7 and 9, G1 in row 2, G2 in 4, G3 in 6, G4 in 8 and G5 in 10.
    EXPECT_EQ(rows(), (QStringList{"[今日]", "G1", "[昨日]", "G2", "[一昨日]", "G3", "[今週]", "G4", "[先週]", "G5"}));
    // A caption row: label and caption, white bold text, an outline node without GOID.
    EXPECT_EQ(at(1, u"差出人"), QStringLiteral("日付："));
    EXPECT_TRUE(grid.CellFontBold(1, col(u"件名")));
    EXPECT_EQ(grid.CellForeColor(1, col(u"件名")), 0xFFFFFF);
    // The empty GOID is what tells a caption from a mail when a row is opened or flagged.
    EXPECT_TRUE(at(1, u"GOID").isEmpty());
    EXPECT_TRUE(at(1, u"旗").isEmpty());
    // Mail rows: level 1 under their caption, the GOID as row data, texts and pictures.
    EXPECT_EQ(grid.RowOutlineLevel(2), 1);
    EXPECT_EQ(grid.RowData(2).toString(), QStringLiteral("G1"));
    EXPECT_EQ(at(2, u"受信日時"), QStringLiteral("2016/06/18 09:30:00"));
    EXPECT_EQ(at(2, u"差出人"), QStringLiteral("送り主"));
    EXPECT_EQ(at(2, u"アドレス"), QStringLiteral("a@example.jp"));
    EXPECT_EQ(at(2, u"フラグ"), QStringLiteral("0"));
    // G2 was stored with its mark set; the column holds the word, and the picture is in the PIN
    // column.
    EXPECT_EQ(at(4, u"旗"), QStringLiteral("True"));
    EXPECT_TRUE(grid.CellFontBold(2, col(u"件名")));  // unread
    EXPECT_FALSE(grid.CellFontBold(6, col(u"件名"))); // read
    // The picture follows the flag: 0 in row 2, 3 in row 4 and 2 in row 8. Pixels are compared
    // because QPixmap has no equality operator.
    EXPECT_TRUE(samePicture(grid.CellPicture(2, col(u"No")), pictures().picture(QStringLiteral("RCV_MAIL"))));
    EXPECT_TRUE(samePicture(grid.CellPicture(4, col(u"No")), pictures().picture(QStringLiteral("SEND_MAIL"))));
    EXPECT_TRUE(samePicture(grid.CellPicture(8, col(u"No")), pictures().picture(QStringLiteral("NON_SEND_MAIL"))));
    EXPECT_TRUE(samePicture(grid.CellPicture(2, col(u"添付")), pictures().picture(QStringLiteral("ATTECHMENT"))));
    EXPECT_TRUE(grid.CellPicture(4, col(u"添付")).isNull());
    // Importance 1 shows HIGH and 5 shows LOW.
    EXPECT_TRUE(samePicture(grid.CellPicture(2, col(u"重要度")), pictures().picture(QStringLiteral("HIGH"))));
    EXPECT_TRUE(samePicture(grid.CellPicture(4, col(u"重要度")), pictures().picture(QStringLiteral("LOW"))));
    EXPECT_TRUE(samePicture(grid.CellPicture(4, col(u"PIN")), pictures().picture(QStringLiteral("PIN"))));
    // The default skin colours caption rows in the highlight colour, mail rows white.
    EXPECT_EQ(grid.CellBackColor(1, col(u"件名")), int(0x8000000D));
    EXPECT_EQ(grid.CellBackColor(2, col(u"件名")), 0xFFFFFF);

    // Collapsing a caption row folds its mails away.
    grid.setIsCollapsed(1, true);
    // isRowHidden counts from 0 without the header, unlike the grid's own methods. So 1 is grid
    // row 2, the mail G1, and 2 is grid row 3, the next caption, which must stay visible.
    EXPECT_TRUE(grid.isRowHidden(1));
    EXPECT_FALSE(grid.isRowHidden(2));
    grid.setIsCollapsed(1, false);
    EXPECT_FALSE(grid.isRowHidden(1));
}

TEST_F(MailHistoryGridTest, ModesSortsAndWords) {
    customer12();
    // With one direction chosen, the separate received and sent counts are left out and the total
    // alone remains.
    EXPECT_EQ(fill(QStringLiteral("受信")), QStringLiteral("総件数： 3件 "));
    // A group without mails gets no caption: yesterday and this week held only G2 and G4.
    EXPECT_EQ(rows(), (QStringList{"[今日]", "G1", "[一昨日]", "G3", "[先週]", "G5"}));
    EXPECT_EQ(fill(QStringLiteral("送信")), QStringLiteral("総件数： 2件 "));
    EXPECT_EQ(rows(), (QStringList{"[昨日]", "G2", "[今週]", "G4"}));

    // Sorted by subject, the groups are the subjects themselves, so G2 and G3 share the caption
    // ご案内. The label in front changes with the sort key.
    fill(QStringLiteral("全て"), QStringLiteral("件名"), QStringLiteral("ASC"));
    EXPECT_EQ(rows(), (QStringList{"[ご案内]", "G2", "G3", "[下書き]", "G4", "[今日の問い合わせ]", "G1", "[先週の件]", "G5"}));
    EXPECT_EQ(at(1, u"差出人"), QStringLiteral("件名："));

    // Yes is -1: descending puts the unmarked mails first.
    fill(QStringLiteral("全て"), QStringLiteral("PIN"), QStringLiteral("DESC"));
    EXPECT_EQ(rows().first(), QStringLiteral("[なし]"));
    // Only G2 is marked, so the second group appears once.
    EXPECT_EQ(rows().count(QStringLiteral("[あり]")), 1);
    EXPECT_EQ(at(1, u"差出人"), QStringLiteral("フラグ："));

    // The counts follow the search too: G3 is the one received and G2 the one sent.
    EXPECT_EQ(fill(QStringLiteral("全て"), QStringLiteral("受信日時"), QStringLiteral("DESC"), QStringLiteral("ご案内")),
              QStringLiteral("総件数： 2件 受信数： 1件 送信数： 1件 "));
    EXPECT_EQ(rows(), (QStringList{"[昨日]", "G2", "[一昨日]", "G3"}));
}

TEST_F(MailHistoryGridTest, RefusedInputShowsTheListError) {
    customer12();
    // The number has to consist of digits alone. Text after the digits, an empty text and a letter
    // at the end are all refused with error 13, and no list text is returned.
    for (const char* number : {"12 OR 1=1", "", "1a"}) {
        boxes.clear();
        EXPECT_EQ(mMail::MakeMailHistoryList(QString::fromLatin1(number), grid, pictures(), {}, QStringLiteral("OR"),
                                             QStringLiteral("全て"), QStringLiteral("受信日時"), QStringLiteral("DESC"), 0),
                  QString());
        ASSERT_EQ(boxes.size(), 1) << number;
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("メール履歴リスト作成エラー|ErrNumber ： 13ErrDescription：")));
    }
    // A sort key that is no column of the list never reaches the query.
    boxes.clear();
    EXPECT_EQ(fill(QStringLiteral("全て"), QStringLiteral("件名; DROP TABLE x")), QString());
    EXPECT_EQ(boxes.size(), 1);
    // Only the header row is there after the refusal.
    EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(MailHistoryGridTest, OpeningMails) {
    customer12();
    // A mail of today that is unread and has no file, for the last step of this test.
    mailRow(QStringLiteral("G9"), 12, 1, 0, QStringLiteral("2016/06/18"), QStringLiteral("ファイルなし"),
            QStringLiteral("受信フォルダ\\"), false, 0, 3, false);
    fill();
    // The calls below use row 2 by number, so G1 must really be there; G9 has the same date and
    // time.
    ASSERT_EQ(at(2, u"GOID"), QStringLiteral("G1"));
    // An unread mail becomes read in the table and on screen, and is read in a window.
    EXPECT_TRUE(mMail::OpenHistoryMail(grid, pictures(), 2, 0, true, false));
    // Table, flag column, font and picture each hold the state, and all four have to change
    // together.
    EXPECT_EQ(flagOf(QStringLiteral("G1")), 1);
    EXPECT_EQ(at(2, u"フラグ"), QStringLiteral("1"));
    EXPECT_FALSE(grid.CellFontBold(2, col(u"件名")));
    EXPECT_TRUE(samePicture(grid.CellPicture(2, col(u"No")), pictures().picture(QStringLiteral("OPEN_MAIL"))));
    ASSERT_EQ(opened.size(), 1);
    // Mode 1 reads a mail from its file: the path is filled in and the GOID stays empty. Mode 2
    // further down edits a stored mail and works the other way, by GOID.
    EXPECT_EQ(opened[0].Mode, 1);
    EXPECT_TRUE(opened[0].GOID.isEmpty());
    EXPECT_TRUE(opened[0].ReadMailData.endsWith(QStringLiteral("mail\\受信フォルダ\\G1.eml")));
    EXPECT_TRUE(opened[0].CallCustMast);
    EXPECT_EQ(opened[0].MailState, 1);
    // A read one is not marked again; an unsent one is edited.
    const int unsent = int(rows().indexOf(QStringLiteral("G4"))) + 1;
    // The result tells whether a mail was marked read, not whether a window opened: false here,
    // although the unsent mail opens, and true below for the missing file, although nothing opens.
    EXPECT_FALSE(mMail::OpenHistoryMail(grid, pictures(), unsent, 2, false, true));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].Mode, 2);
    EXPECT_EQ(opened[1].GOID, QStringLiteral("G4"));
    EXPECT_EQ(opened[1].MailSendType, 3);
    // The 2 passed to OpenHistoryMail arrives here.
    EXPECT_EQ(opened[1].OpenCounts, 2);
    EXPECT_TRUE(opened[1].Modal);
    EXPECT_TRUE(opened[1].FixedSendTo);
    // A caption row opens nothing; a missing file is marked read and reported.
    EXPECT_FALSE(mMail::OpenHistoryMail(grid, pictures(), 1, 0, true, false));
    EXPECT_EQ(opened.size(), 2);
    const int missing = int(rows().indexOf(QStringLiteral("G9"))) + 1;
    EXPECT_TRUE(mMail::OpenHistoryMail(grid, pictures(), missing, 0, true, false));
    // The flag is stored even though the file is missing, so the mail no longer counts as unread.
    EXPECT_EQ(flagOf(QStringLiteral("G9")), 1);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("選択メール未検出|選択メールが存在しません。")});
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(MailHistoryGridTest, StepsPassCaptionsAndMissingFiles) {
    mailRow(QStringLiteral("A"), 12, 1, 0, QStringLiteral("2016/06/18"), QStringLiteral("a"));
    mailRow(QStringLiteral("B"), 12, 1, 1, QStringLiteral("2016/06/18"), QStringLiteral("b"), QStringLiteral("受信フォルダ\\"),
            false, 0, 3, false);
    mailRow(QStringLiteral("C"), 12, 1, 0, QStringLiteral("2016/06/17"), QStringLiteral("c"));
    mailRow(QStringLiteral("D"), 12, 1, 2, QStringLiteral("2016/06/17"), QStringLiteral("d"));
    fill(QStringLiteral("全て"), QStringLiteral("受信日時"), QStringLiteral("ASC"));
    // ASC by date then time: [昨日] C D [今日] A B (the same time keeps insertion order).
    ASSERT_EQ(rows().size(), 6);
    // The rows are: caption 1, C 2, D 3, caption 4, A 5, B 6.
    const int c = int(rows().indexOf(QStringLiteral("C"))) + 1;
    grid.setRow(c);
    // Filled in by the call: 2 for the unsent D and 1 for A, the same modes as in a window
    // request.
    int mode = 0;
    // Previous from the first mail row reaches the caption row and stops there.
    EXPECT_EQ(mMail::RequestGridMailPath(grid, pictures(), -1, mode, true), QString());
    EXPECT_EQ(grid.Row(), 1);
    // The step back left the grid on row 1. Without this line the next step would find C and not
    // D.
    grid.setRow(c);
    const QString d = mMail::RequestGridMailPath(grid, pictures(), +1, mode, true);
    EXPECT_TRUE(d.endsWith(QStringLiteral("D.eml")));
    EXPECT_EQ(mode, 2);
    // Next over a caption row and a missing file: A, then nothing after B.
    const QString a = mMail::RequestGridMailPath(grid, pictures(), +1, mode, true);
    EXPECT_TRUE(a.endsWith(QStringLiteral("A.eml")));
    EXPECT_EQ(mode, 1);
    // Stepping onto an unread mail marks it read, just as opening it does.
    EXPECT_EQ(flagOf(QStringLiteral("A")), 1);
    EXPECT_FALSE(grid.CellFontBold(grid.Row(), col(u"件名")));
    // B is the only row left and has no file, so the walk ends without a path.
    EXPECT_EQ(mMail::RequestGridMailPath(grid, pictures(), +1, mode, true), QString());
}

// A walk that runs past the last row over unread mails without a file shows nothing
// and so marks none of them read, in the table or on screen.
TEST_F(MailHistoryGridTest, AWalkOffTheEndMarksNoMissingMailRead) {
    mailRow(QStringLiteral("A"), 12, 1, 1, QStringLiteral("2016/06/18"), QStringLiteral("a"));
    // Two unread mails without a file lie behind A, so the walk has to pass both before it runs
    // out of rows.
    for (const char* goid : {"E", "F"})
        mailRow(QString::fromLatin1(goid), 12, 1, 0, QStringLiteral("2016/06/18"), QString::fromLatin1(goid),
                QStringLiteral("受信フォルダ\\"), false, 0, 3, false);
    fill(QStringLiteral("全て"), QStringLiteral("受信日時"), QStringLiteral("ASC"));
    ASSERT_EQ(rows().size(), 4);
    grid.setRow(int(rows().indexOf(QStringLiteral("A"))) + 1);
    int mode = 0;
    // Starts on row 2, finds no file in rows 3 and 4 and ends.
    EXPECT_EQ(mMail::RequestGridMailPath(grid, pictures(), +1, mode, true), QString());
    // Both places are checked for each mail, since a mark set during the walk could show in the
    // table, on screen or in both.
    for (const char* goid : {"E", "F"}) {
        EXPECT_EQ(flagOf(QString::fromLatin1(goid)), 0) << goid;
        const int row = int(rows().indexOf(QString::fromLatin1(goid))) + 1;
        EXPECT_EQ(at(row, u"フラグ"), QStringLiteral("0")) << goid;
        EXPECT_TRUE(grid.CellFontBold(row, col(u"件名"))) << goid;
    }
}

TEST_F(MailHistoryGridTest, FlagMarkSwitchesEachSelectedRow) {
    customer12();
    fill();
    // Rows 1 (caption), 2 (G1, no mark), 4 (G2, marked).
    grid.setSelectionMode(FlexGrid::SelListBox);
    // A row left selected by the fill would be switched as well and spoil the result.
    grid.selectionModel()->clearSelection();
    // The model has no header row and counts from 0, hence r - 1. Select without Clear adds each
    // row to those chosen before.
    for (int r : {1, 2, 4})
        grid.selectionModel()->select(grid.model()->index(r - 1, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Each row is switched by its own state and not set to one common value, so a single call
    // marks G1 and unmarks G2.
    mMail::ToggleMailPin(grid, pictures());
    EXPECT_TRUE(pinOf(QStringLiteral("G1")));
    EXPECT_FALSE(pinOf(QStringLiteral("G2")));
    EXPECT_EQ(at(2, u"旗"), QStringLiteral("True"));
    EXPECT_EQ(at(4, u"旗"), QStringLiteral("False"));
    EXPECT_TRUE(grid.CellPicture(4, col(u"PIN")).isNull());
    EXPECT_TRUE(samePicture(grid.CellPicture(2, col(u"PIN")), pictures().picture(QStringLiteral("PIN"))));
    // The caption row was selected too, but it has no mail behind it and stays empty.
    EXPECT_TRUE(at(1, u"旗").isEmpty());
}

TEST_F(MailHistoryGridTest, SkinsAndLayout) {
    customer12();
    const QString sys = folder.path(QStringLiteral("system"));
    QDir().mkpath(sys);
    // The options belong to one Windows user: the user name is the beginning of the file name.
    const QString options = sys + QLatin1Char('/') + WindowsUserName() + QStringLiteral("SysMail.ini");
    IniFile::writeString(options, u"MailMast", u"SelectSkin", QStringLiteral("GREEN"));
    fill();
    EXPECT_EQ(grid.CellBackColor(1, col(u"件名")), 0x808000);
    // Skin names are compared with their case: "green" does not give the GREEN colour, and the
    // caption colour becomes 0.
    IniFile::writeString(options, u"MailMast", u"SelectSkin", QStringLiteral("green"));
    // Recolours the rows already in the grid, so the list need not be filled again.
    mMail::ApplyMailListSkin(grid);
    EXPECT_EQ(grid.CellBackColor(1, col(u"件名")), 0);

    // No file: no frozen columns, every keyed column 1000 twips.
    mMail::LoadGridColumnLayout(QStringLiteral("Cust-Mail"), grid, QStringLiteral("ML"));
    EXPECT_EQ(grid.FrozenCols(), 0);
    EXPECT_EQ(grid.ColWidth(col(u"件名")), 1000);
    EXPECT_EQ(grid.ColWidth(col(u"No")), 1000);
    // Stored widths (0 or less gives 1000), frozen columns and alignments.
    const QString file = sys + QLatin1Char('/') + WindowsUserName() + QStringLiteral("SysColML.ini");
    // Widths have a section of their own, the list name with "Width" added. Frozen columns and
    // alignments are in the section with the plain list name, where the alignment key is the
    // column key with "Align" added.
    IniFile::writeString(file, u"Cust-MailWidth", u"件名", QStringLiteral("2500"));
    IniFile::writeString(file, u"Cust-MailWidth", u"差出人", QStringLiteral("0"));
    IniFile::writeString(file, u"Cust-MailWidth", u"受信日時", QStringLiteral("-30"));
    IniFile::writeString(file, u"Cust-Mail", u"FrozenCol", QStringLiteral("2"));
    IniFile::writeString(file, u"Cust-Mail", u"件名Align", QStringLiteral("4"));
    // The "ML" at the end picks the file, SysColML.ini, and the first argument picks the sections
    // in it.
    mMail::LoadGridColumnLayout(QStringLiteral("Cust-Mail"), grid, QStringLiteral("ML"));
    EXPECT_EQ(grid.FrozenCols(), 2);
    EXPECT_EQ(grid.ColWidth(col(u"件名")), 2500);
    EXPECT_EQ(grid.ColWidth(col(u"差出人")), 1000);
    EXPECT_EQ(grid.ColWidth(col(u"受信日時")), 1000);
    EXPECT_EQ(grid.ColAlignment(col(u"件名")), 4);
    // No alignment was stored for this column, so it gets 9.
    EXPECT_EQ(grid.ColAlignment(col(u"差出人")), 9);
    // Widths are written by key to [<list>Width].
    grid.setColWidth(col(u"差出人"), 1800);
    // Saved under another list name, so the values can only come from the grid. The 2500 loaded
    // for 件名 is written along with the changed 1800.
    mMail::SaveGridColumnWidth(QStringLiteral("Gyousya-Mail"), grid, QStringLiteral("ML"));
    EXPECT_EQ(IniFile::readInt(file, u"Gyousya-MailWidth", u"差出人", 0), 1800);
    EXPECT_EQ(IniFile::readInt(file, u"Gyousya-MailWidth", u"件名", 0), 2500);
}

TEST_F(MailHistoryGridTest, FolderTreeLoadsOnExpansion) {
    const QString root = folder.path(QStringLiteral("mail"));
    // "tmp" and "TMP" are two folders only where the file system tells upper and lower case apart.
    // The tree leaves out "tmp" and lists "TMP".
    for (const char* sub : {"tmp", "TMP", "受信フォルダ/2016/06", "削除済", "案件"})
        QDir().mkpath(root + QLatin1Char('/') + QString::fromUtf8(sub));
    MailFolderTree tree(QStringLiteral("Tree"));
    // The key of a node is its full path with a backslash at the end. Lookups with tree.node below
    // need exactly that form.
    const QString rootKey = AppFolder() + QStringLiteral("mail\\");
    QTreeWidgetItem* top = tree.addNode(nullptr, rootKey, QStringLiteral("mail"), {}, {});
    mMail::AddMailFolderNodes(tree, top);
    QStringList names;
    for (int i = 0; i < top->childCount(); ++i)
        names << top->child(i)->text(0);
    // Sorted because the order of the nodes is not what is tested here; the expected list is in
    // code point order.
    names.sort();
    EXPECT_EQ(names, (QStringList{"TMP", "削除済", "受信フォルダ", "案件"}));
    QTreeWidgetItem* inbox = tree.node(rootKey + QStringLiteral("受信フォルダ\\"));
    ASSERT_NE(inbox, nullptr);
    // No children yet, but the arrow is shown: the level below is read when the node is expanded.
    // Without the arrow a user could not expand it.
    EXPECT_EQ(inbox->childCount(), 0);
    EXPECT_EQ(inbox->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_NE(tree.node(rootKey + QStringLiteral("案件\\"))->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_TRUE(mMail::HasSubFolders(rootKey + QStringLiteral("受信フォルダ\\")));
    EXPECT_FALSE(mMail::HasSubFolders(rootKey + QStringLiteral("削除済\\")));

    // A path without its final "\" opens level by level.
    mMail::ExpandFolderPath(tree, QStringLiteral("受信フォルダ\\2016"), rootKey);
    QTreeWidgetItem* year = tree.node(rootKey + QStringLiteral("受信フォルダ\\2016\\"));
    ASSERT_NE(year, nullptr);
    EXPECT_TRUE(year->isExpanded());
    EXPECT_EQ(tree.currentItem(), year);
    // Opening 2016 has read the level below it, so 06 is there although the path ended at 2016.
    EXPECT_NE(tree.node(rootKey + QStringLiteral("受信フォルダ\\2016\\06\\")), nullptr);

    // A second expansion reads nothing from the disk.
    QDir(root + QStringLiteral("/受信フォルダ/2016")).mkdir(QStringLiteral("07"));
    // The node is already open, and only a change from closed to open is an expansion, so it has
    // to be closed first.
    year->setExpanded(false);
    year->setExpanded(true);
    // The new folder 07 is not picked up: the node still has 06 alone.
    EXPECT_EQ(year->childCount(), 1);

    // A missing second level leaves the first expanded and selected.
    mMail::ExpandFolderPath(tree, QStringLiteral("案件\\なし\\"), rootKey);
    EXPECT_EQ(tree.currentItem(), tree.node(rootKey + QStringLiteral("案件\\")));
}

} // namespace
