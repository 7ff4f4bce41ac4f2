// The bulk edit of the maintenance window's property tab: the settings check and its
// summary, the fields and code lists, the class and kind changes with their moves, the
// publishing of the images and the map point, the video ids, and one transaction a
// property.
#include "MaintSupport.h"
#include "MaintWindowFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/mLogData.h"
#include "core_os/FakeLauncher.h"
#include "datamaint/PropertyBulkEdit.h"
#include "image/ImageTable.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Engine.h"
#include "platform/db/WriteLock.h"
#include "platform/ini/IniFile.h"
#include "platform/text/TextCodec.h"
#include "support/ForcedFailure.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "webui/sns/cSNSHelper.h"

namespace {

// Tests built on this fixture run the same cycle: insert rows, open the window with openEdit, tick
// items by number, press, then read the tables back with one(). The database lives through a whole
// test, so a loop that reopens the window has to reset the columns it looks at.
class PropertyBulkEditTest : public MaintWindowTest {
protected:
    void SetUp() override {
        MaintWindowTest::SetUp();
        // The address of a fixture member is handed over, so the rights object has to live as long
        // as the windows that a test opens.
        setStoreContext(&rights);
        // LoggingOn is shared by the whole process. Its old value is kept here so that TearDown
        // can put it back for later tests.
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        // The sink captures this and flattens a record to "action|func0|func1|func2", the form the
        // log assertions compare. TearDown has to remove it, or a later record would be written
        // into a destroyed fixture.
        mLogData::setSink([this](const mLogData::Record& r) {
            log << r.action + u'|' + r.func[0] + u'|' + r.func[1] + u'|' + r.func[2];
        });
        // Specials: 居住用 新築, ペット可, 角部屋; 事業用 駅近, 事務所可, 店舗可.
        int order = 1;
        // The comma expression advances order inside the braceless loop body. Starting from 1
        // gives ペット可 number 2 and 角部屋 number 3, which leaves number 1 to 新築.
        for (const char* name : {"ペット可", "角部屋"})
            db.execute(u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, ?, ?, ?)"_s,
                       {order + 1, QString::fromUtf8(name), order + 1}), ++order;
        // Kind 1 has its own numbering from 1. Position n of a code string stands for number n of
        // that kind, so "101" means 駅近 and 店舗可 here.
        order = 0;
        for (const char* name : {"駅近", "事務所可", "店舗可"})
            db.execute(u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (1, ?, ?, ?)"_s,
                       {order + 1, QString::fromUtf8(name), order + 1}), ++order;
        order = 0;
        for (const char* name : {"南向き", "角地", "眺望良好"})
            db.execute(u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (0, ?, ?, ?)"_s,
                       {order + 1, QString::fromUtf8(name), order + 1}), ++order;
        // 山手線 has no stations and 中央線 has two, with display numbers 0 and 1 that differ from the
        // numbers 120 and 121. A mix-up of display number and key therefore shows in the written
        // columns.
        db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (11, '山手線', 0)"_s);
        db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (12, '中央線', 1)"_s);
        db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (12, 120, '新宿', 0)"_s);
        db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (12, 121, '中野', 1)"_s);
        db.execute(u"INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (7, 1, '青山不動産')"_s);
    }
    void TearDown() override {
        // The forced failures are taken out while db is still usable, and the sink goes before the
        // base class tears down the rest.
        clearForcedFailures(db);
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        MaintWindowTest::TearDown();
    }
    // Reads the first row only, since the loop walks the fields and never moves on. No row at all
    // gives an empty string, just like a row with one empty field, so tests that must tell these
    // apart select COUNT(*).
    QString one(const QString& sql) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        QStringList v;
        for (int i = 0; !rs.eof() && i < rs.fieldCount(); ++i)
            v << rs[i].text();
        rs.close();
        return v.join(u'|');
    }
    // Class 0 rows live in T_取扱物件 and rows of any other class in T_不要物件. The texts extra and
    // values are pasted into the statement, so both must begin with a comma and name the same
    // number of columns.
    void property(int no, int cls, int kind = 0, const QString& extra = {}, const QString& values = {}) {
        db.execute(u"INSERT INTO "_s + (cls == 0 ? u"T_取扱物件"_s : u"T_不要物件"_s) + u" (物件番号, 物件分類, 種別"_s + extra
                       + u") VALUES (?, ?, ?"_s + values + u')',
                   {no, cls, kind});
    }
    // Opens the property tab in edit mode with both tables listed and the numbers marked.
    void openEdit(const QList<int>& marked, int listKind = 0) {
        open(listKind);
        chooseKind(listKind);
        w->RecordPause = 0;
        ctl<VbComboBox>(u"cmbClass"_s)->setListIndex(2);
        // Lets whatever the class choice has queued run before the mode button is clicked.
        QApplication::processEvents();
        ctl<QPushButton>(u"rbnOperationMode(1)"_s)->click();
        auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
        const int col = grid->ColIndex(u"物件番号"_s);
        // Row 0 holds the headings. Every data row gets an explicit ■ or □ in column 1, so the
        // selection does not depend on what the list marks by itself.
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setTextMatrix(r, 1, marked.contains(grid->TextMatrix(r, col).toInt()) ? u"■"_s : u"□"_s);
        // Boxes shown while opening are dropped, so that a test counts just those of its own
        // actions.
        boxes.clear();
    }
    // The click returns when the run is over, message boxes included, which is why tests can read
    // the tables on the next line.
    void press() { ctl<QPushButton>(u"pbDel(0)"_s)->click(); }
    QStringList prompts() const {
        QStringList out;
        for (const auto& b : boxes)
            out << b.prompt;
        return out;
    }
    VbComboBox* combo(const char16_t* name) { return ctl<VbComboBox>(QString::fromUtf16(name)); }
    VbTextBox* text(const char16_t* name) { return ctl<VbTextBox>(QString::fromUtf16(name)); }

    // An administrator: every tab and data set may be changed.
    struct AdminStore : RightsStore {
        int VPNReadAdminLevel() const override { return 1; }
    } rights;
    bool savedLogging = false;
    QStringList log;
};

// ---- the check and the summary

TEST_F(PropertyBulkEditTest, EveryCheckComesBeforeTheRunAndStopsOrAsks) {
    // A critical box ends the attempt, while an exclamation is mostly a question that lets the run
    // go on. "no days" is the exception: it carries the exclamation icon and still stops, so the
    // icon and the outcome are listed separately.
    const struct {
        const char* name;
        std::function<void()> set;
        bool marked;
        const char16_t* first;  // the first box
        int icon;
        bool runs;              // the property was edited
    } cases[] = {
        {"nothing marked", [this] { item(0)->setChecked(true); }, false,
         u"編集するデータを選択してください。", MsgBox::vbInformation, false},
        {"bad date",
         [this] {
             // Month 13 and day 40 do not exist, so the text has the shape of a date and still has
             // to be refused.
             item(2)->setChecked(true);
             text(u"txtDate")->setText(u"16/13/40"_s);
         },
         true, u"確認日が正しくありません。", MsgBox::vbCritical, false},
        {"no special with add",
         [this] { item(3)->setChecked(true); }, true,
         u"編集したい特選にチェックしてください｡", MsgBox::vbCritical, false},
        {"no special with copy",
         [this] {
             // Mode 1 copies the ticked list over the stored one. An empty list is then a
             // meaningful setting that clears the specials, so it is asked about, whereas adding
             // nothing is refused.
             item(3)->setChecked(true);
             option("optSyubetu", 1)->setChecked(true);
         },
         true, u"特選が選択されていません。\r\nこの設定で登録しますか。", MsgBox::vbExclamation, true},
        {"no sub-kind with add", [this] { item(11)->setChecked(true); }, true,
         u"編集したい種目にチェックしてください｡", MsgBox::vbCritical, false},
        {"unknown agent",
         [this] {
             item(9)->setChecked(true);
             text(u"txtGyosya(0)")->setText(u"赤坂不動産"_s);
         },
         true, u"存在しない元付業者が選択されています。\r\n元付業者を空欄で登録しますが、よろしいですか？", MsgBox::vbExclamation,
         true},
        {"agent name of blanks only",
         [this] {
             // An ideographic and a half-width blank count as an unknown name, not as a missing
             // one. A truly empty text brings another question, as the next test shows.
             item(9)->setChecked(true);
             text(u"txtGyosya(0)")->setText(u"　 "_s);
         },
         true, u"存在しない元付業者が選択されています。\r\n元付業者を空欄で登録しますが、よろしいですか？", MsgBox::vbExclamation,
         true},
        {"no days", [this] { item(17)->setChecked(true); }, true,
         u"確認予定日が空欄になっています。", MsgBox::vbExclamation, false},
        {"kind", [this] { item(12)->setChecked(true); }, true,
         u"前回の種別と変更種別が違う場合、種目、特選、特色のチェックがリセットされます。\r\nこの設定で登録しますが、よろしいですか？",
         MsgBox::vbExclamation, true},
    };
    // The 2015 value of 編集日 is a marker: a run overwrites it, so a changed value proves that the
    // property was edited. The stored special '1' lets the last check see that the copy case
    // cleared it to 200 zeros.
    property(1, 0, 0, u", 特選コード, 編集日"_s, u", '1', '2015/01/01 00:00:00'"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A case that ran has replaced the marker, so it is put back before the next one.
        db.execute(u"UPDATE T_取扱物件 SET 編集日='2015/01/01 00:00:00' WHERE 物件番号=1"_s);
        openEdit(c.marked ? QList<int>{1} : QList<int>{});
        c.set();
        boxes.clear();
        press();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes[0].prompt, QString::fromUtf16(c.first));
        EXPECT_EQ(boxes[0].title, u"物件情報一括編集"_s);
        // The mask 0x70 keeps the icon bits and drops the button bits. For example vbOKCancel 1
        // plus vbExclamation 48 is 49, and 49 & 0x70 is 48.
        EXPECT_EQ(boxes[0].buttons & 0x70, c.icon);
        EXPECT_EQ(one(u"SELECT 編集日 FROM T_取扱物件 WHERE 物件番号=1"_s) != u"2015/01/01 00:00:00"_s, c.runs);
        // The window is closed and the queued events are run before the next case opens it, so no
        // state of one case reaches the next.
        w->close();
        QApplication::processEvents();
    }
    // The copy with nothing selected cleared the specials; the unknown agent wrote none.
    EXPECT_EQ(one(u"SELECT 特選コード, 元付業者No FROM T_取扱物件 WHERE 物件番号=1"_s), QString(200, u'0') + u"|0"_s);
}

TEST_F(PropertyBulkEditTest, ACancelledAgentQuestionLeavesTheTagEmptyAndAKnownNameGivesItsNumber) {
    // The stored 3 differs from both numbers a run could write, 0 for a blank agent and 7 for
    // 青山不動産, so any write would show.
    property(1, 0, 0, u", 元付業者No"_s, u", 3"_s);
    openEdit({1});
    item(9)->setChecked(true);
    auto* box = text(u"txtGyosya(0)");
    box->setText(QString());
    // The handler stays for both presses: the first cancels the agent question, the second the
    // summary.
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbCancel;
    });
    press();
    EXPECT_EQ(prompts(), QStringList{u"元付業者が設定されていません。\r\n元付業者を空欄で登録しますが、よろしいですか？"_s});
    // The tag of the text box carries the agent number found by the check. After a cancelled
    // question it has to be empty, so that no number is left for a name that was not accepted.
    EXPECT_EQ(VbControl::tag(box), QString());
    EXPECT_EQ(one(u"SELECT 元付業者No FROM T_取扱物件"_s), u"3"_s);

    boxes.clear();
    box->setText(u"青山不動産"_s);
    press();  // the summary is cancelled
    // The check has resolved the name to its number before the summary is shown, so the tag is set
    // although the run was cancelled.
    EXPECT_EQ(VbControl::tag(box), u"7"_s);
    ASSERT_EQ(boxes.size(), 1);
    // The second button is the default, which makes Cancel the answer to a plain Enter.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbOKCancel | MsgBox::vbInformation | MsgBox::vbDefaultButton2);
    EXPECT_EQ(one(u"SELECT 元付業者No FROM T_取扱物件"_s), u"3"_s);
    // The log record belongs to the run itself, so two cancelled attempts leave none.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(PropertyBulkEditTest, TheSummaryListsTheTickedItemsWithThePictureNote) {
    property(1, 0);
    openEdit({1});
    item(0)->setChecked(true);
    combo(u"cmbHide")->setListIndex(2);
    item(11)->setChecked(true);
    // The code "10" ticks the first sub-kind, and option 2 is the delete mode, which the summary
    // shows as 【削除】 after the name.
    w->SyumokuCheckList()->setCheckCode(u"10"_s);
    option("optSyumoku", 2)->setChecked(true);
    item(7)->setChecked(true);
    combo(u"cboGazoKokai")->setListIndex(1);
    item(16)->setChecked(true);
    option("rbnJisya", 1)->setChecked(true);
    item(19)->setChecked(true);
    option("optYoutube", 1)->setChecked(true);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbCancel;
    });
    boxes.clear();
    press();
    // The name is taken from the settings in memory, because the summary shows the configured text
    // for the first sub-kind of kind 0. The expected items come in the order 0, 11, 7, 16, 19, so
    // the order is not that of their numbers.
    const QString sub = ConfigSetting.Syubetu[0].SyumokuName[0];
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, u"1件の物件情報を\r\n\r\n物件分類\t：　成約済\r\n種目\t：　"_s + sub
                                   + u"　【削除】\r\n画像公開\t：　会員公開\r\n自社：　いいえ\r\nYoutubeID：　削除する\r\n"
                                     u"\r\nで設定します。\r\n\r\n※画像公開は全ての画像を『会員公開』に設定します。\r\n\r\nよろしいですか？"_s);
    EXPECT_EQ(one(u"SELECT 物件分類 FROM T_取扱物件"_s), u"0"_s);
}

TEST_F(PropertyBulkEditTest, AgentAndCustomerTabsCheckTheirOwnItems) {
    // Gives the customer grid a row that can be marked further down.
    db.execute(u"INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (5, '山田')"_s);
    open(0);
    w->SelectTab(3);
    ctl<QPushButton>(u"rbnOperationModeG(1)"_s)->click();
    ctl<QCheckBox>(u"chkSetupG(0)"_s)->setChecked(true);
    // The three kind boxes are cleared explicitly, so that the stop for a missing kind is reached
    // whatever the window ticks at opening.
    for (int i = 0; i < 3; ++i)
        ctl<QCheckBox>(u"chkSyubetuG("_s + QString::number(i) + u')')->setChecked(false);
    boxes.clear();
    ctl<QPushButton>(u"pbDel(1)"_s)->click();
    EXPECT_EQ(prompts(), QStringList{u"編集したい種別にチェックをつけてください。"_s});
    ctl<QCheckBox>(u"chkSyubetuG(0)"_s)->setChecked(true);
    // Boxes 0 and 2 give 元付業者 and オーナー, which the summary joins without a separator.
    ctl<QCheckBox>(u"chkSyubetuG(2)"_s)->setChecked(true);
    auto* agents = ctl<FlexGrid>(u"VSFlexGrid3"_s);
    agents->setTextMatrix(1, 1, u"■"_s);
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        boxes << r;
        return MsgBox::vbCancel;
    });
    boxes.clear();
    ctl<QPushButton>(u"pbDel(1)"_s)->click();
    EXPECT_EQ(prompts(), QStringList{u"1社の情報を\r\n\r\n業者種別\t：　元付業者オーナー\r\n\r\nで設定します。\r\nよろしいですか？"_s});

    // The handler that cancels is still in place, so the question about the empty reason ends the
    // attempt and no summary follows it.
    w->SelectTab(2);
    ctl<QPushButton>(u"rbnOperationModeC(1)"_s)->click();
    ctl<QCheckBox>(u"chkSetupC(0)"_s)->setChecked(true);
    ctl<FlexGrid>(u"VSFlexGrid2"_s)->setTextMatrix(1, 1, u"■"_s);
    boxes.clear();
    ctl<QPushButton>(u"pbDel(2)"_s)->click();  // the question is cancelled
    EXPECT_EQ(prompts(), QStringList{u"理由が空欄で設定されています。\r\nこの設定で登録しますか。"_s});
    EXPECT_TRUE(log.isEmpty());
}

// ---- fields and codes

TEST_F(PropertyBulkEditTest, CodeListsMergeByTheirMode) {
    // Mode 0 adds, mode 2 deletes and mode 1 replaces. Stored "1" with list "011" becomes "111" by
    // adding, "11" less "010" leaves "100", and replacing by "001" forgets the old code. The names
    // in 特色 have to follow the code, down to an empty text when nothing is left.
    const struct {
        int mode;
        const char16_t* stored;
        const char16_t* storedNames;
        const char16_t* list;
        const char16_t* code;  // the first three positions
        const char16_t* names;
    } cases[] = {
        {0, u"1", u"南向き、角地", u"011", u"111", u"南向き、角地、眺望良好"},
        {2, u"11", u"南向き、角地", u"010", u"100", u"南向き"},
        {2, u"11", u"南向き、角地", u"110", u"000", u""},
        {1, u"1", u"南向き", u"001", u"001", u"眺望良好"},
    };
    property(1, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Stored codes are shorter than the full length on purpose: positions that are missing
        // must count as 0.
        db.execute(u"UPDATE T_取扱物件 SET 特選コード=?, 特色コード=?, 特色=? WHERE 物件番号=1"_s,
                   {QString::fromUtf16(c.stored), QString::fromUtf16(c.stored), QString::fromUtf16(c.storedNames)});
        openEdit({1});
        item(3)->setChecked(true);
        option("optSyubetu", c.mode)->setChecked(true);
        w->TokusenCheckList()->setCheckCode(QString::fromUtf16(c.list));
        item(4)->setChecked(true);
        option("optTokusyoku", c.mode)->setChecked(true);
        w->TokusyokuCheckList()->setCheckCode(QString::fromUtf16(c.list));
        press();
        // A written code has 200 positions whatever the stored length was: the three of the case
        // plus 197 zeros.
        const QString expected = QString::fromUtf16(c.code) + QString(197, u'0');
        EXPECT_EQ(one(u"SELECT 特選コード, 特色コード, 特色, 物件情報更新 FROM T_取扱物件"_s),
                  expected + u'|' + expected + u'|' + QString::fromUtf16(c.names) + u"|1"_s);
        w->close();
        QApplication::processEvents();
    }
    // Four runs over the same property end with one row here, not with four.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 削除履歴マスタ"_s), u"1"_s) << "only where the specials changed";
}

// A line listed after a gap in the display order or after an unnamed line: its own
// stations are offered, and its own numbers and place are written.
TEST_F(PropertyBulkEditTest, ALineAfterAGapOrAnUnnamedLineWritesItsOwnNumbers) {
    // In display order the lines are now 山手線 0, the unnamed one 1 and 中央線 3. The unnamed line is
    // not offered, so 中央線 sits at list index 2, which equals neither its display number 3 nor its
    // key 12.
    db.execute(u"INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位) VALUES (13, '', 1)"_s);
    db.execute(u"UPDATE 沿線マスタ SET 表示順位=3 WHERE 沿線番号=12"_s);
    // This station would be offered if the unnamed line were taken for the chosen one.
    db.execute(u"INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位) VALUES (13, 130, '無名駅', 0)"_s);
    property(1, 0);
    openEdit({1});
    item(5)->setChecked(true);
    VbComboBox* line = combo(u"cobTrain");
    ASSERT_EQ(line->listCount(), 3);
    ASSERT_EQ(line->itemText(2), u"中央線"_s);
    line->setListIndex(2);
    VbComboBox* station = combo(u"cobStation");
    QStringList offered;
    // Entry 0 is not a station, so the comparison begins at 1.
    for (int i = 1; i < station->listCount(); ++i)
        offered << station->itemText(i);
    EXPECT_EQ(offered, (QStringList{u"新宿"_s, u"中野"_s}));
    station->setListIndex(2);
    press();
    // List index 2 of the stations is 中野, written with its own display number 1 and key 121, next
    // to the display number 3 and key 12 of the line.
    EXPECT_EQ(one(u"SELECT 沿線, 沿線表示番号, 沿線番号, 駅名, 駅表示番号, 駅番号 FROM T_取扱物件"_s),
              u"中央線|3|12|中野|1|121"_s);
}

TEST_F(PropertyBulkEditTest, PlainFieldsLineAgentsAndDates) {
    property(1, 0, 0, u", 確認日, 登録日, 元付業者No, 客付業者No"_s, u", '16/05/01', '16/01/01', 3, 4"_s);
    openEdit({1});
    item(5)->setChecked(true);
    // Index 1 directs the line and station to the columns ending in 2. The first line must stay
    // untouched, which the 沿線番号 of -1 in the check below proves.
    combo(u"cboTrainClass")->setListIndex(1);
    combo(u"cobTrain")->setListIndex(2);
    combo(u"cobStation")->setListIndex(2);
    // Items 9 and 10 are ticked with empty names. The run then writes 0 over the stored agents 3
    // and 4.
    for (int i : {9, 10})
        item(i)->setChecked(true);
    item(2)->setChecked(true);
    text(u"txtDate")->setText(u"16/06/01"_s);
    item(17)->setChecked(true);
    text(u"txtKakunin")->setText(u"10"_s);
    item(8)->setChecked(true);
    text(u"txtBukken")->setText(u" 青山ハイツ "_s);
    // Only half-width blanks come off: an ideographic blank stays.
    text(u"txtFuri")->setText(u" ｱｵﾔﾏﾊｲﾂ　"_s);
    press();
    EXPECT_EQ(one(u"SELECT 沿線2, 沿線表示番号2, 沿線番号2, 駅名2, 駅表示番号2, 駅番号2, 沿線番号 FROM T_取扱物件"_s),
              u"中央線|1|12|中野|1|121|-1"_s);
    EXPECT_EQ(one(u"SELECT 元付業者No, 客付業者No, 確認日, 登録日, 物件名, 物件名フリガナ FROM T_取扱物件"_s),
              u"0|0|16/06/01|16/01/01|青山ハイツ|ｱｵﾔﾏﾊｲﾂ　"_s);
    // The date written first makes 確認日 16/06/01; + 10 days is not after today: today + 10.
    EXPECT_EQ(one(u"SELECT 確認予定日 FROM T_取扱物件"_s).left(10), u"2016/06/24"_s);
    // One record for the whole run, whose last part gives the number of properties.
    EXPECT_EQ(log, QStringList{u"一括編集|データメンテ|物件情報|1件"_s});

    // The date into 登録日 marks the pages; into 確認日 it does not.
    w->close();
    QApplication::processEvents();
    const struct {
        int column;
        const char16_t* written;
        const char16_t* update;
    } dates[] = {{0, u"確認日", u"0"}, {1, u"登録日", u"1"}};
    for (const auto& d : dates) {
        // The mark is cleared before each case, as the earlier runs may have set it, so what is
        // read afterwards comes from this date alone.
        db.execute(u"UPDATE T_取扱物件 SET 物件情報更新=0"_s);
        openEdit({1});
        item(2)->setChecked(true);
        combo(u"cboDay")->setListIndex(d.column);
        text(u"txtDate")->setText(u"16/06/10"_s);
        press();
        EXPECT_EQ(one(u"SELECT "_s + QString::fromUtf16(d.written) + u", 物件情報更新 FROM T_取扱物件"_s),
                  u"16/06/10|"_s + QString::fromUtf16(d.update));
        w->close();
        QApplication::processEvents();
    }
}

// The stored day plus the interval counts if it lies after today, otherwise today plus the
// interval. 16/05/01 + 10 is 05/11: on 05/05 that is the result, but on 05/11 it is no longer
// later, so 05/21 follows. An empty or unreadable day counts from today. Today is a parameter, so
// no window or clock is needed.
TEST(PropertyBulkEditRules, CheckUpDateFromTheStoredCheckDay) {
    const struct {
        const char16_t* kakunin;
        int days;
        QDate today;
        QDate expected;
    } cases[] = {
        {u"16/05/01", 10, QDate(2016, 5, 5), QDate(2016, 5, 11)},
        {u"16/05/01", 10, QDate(2016, 5, 11), QDate(2016, 5, 21)},
        {u"16/05/01", 10, QDate(2016, 6, 14), QDate(2016, 6, 24)},
        {u"", 10, QDate(2016, 6, 14), QDate(2016, 6, 24)},
        {u"xx", 3, QDate(2016, 6, 14), QDate(2016, 6, 17)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PropertyBulkEdit::CheckUpDate(QString::fromUtf16(c.kakunin), c.days, c.today), c.expected)
            << QString::fromUtf16(c.kakunin).toStdString() << ' ' << c.today.toString().toStdString();
}

// ---- class and kind

// The evaluation points use the parameters the window opened with: a parameter changed
// meanwhile counts from the next opening on.
TEST_F(PropertyBulkEditTest, EvaluationPointsUseTheParametersTheWindowOpenedWith) {
    // These values must be in the settings file before openEdit, because the window takes its
    // parameters at opening.
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.write(u"Evaluation"_s, u"EvaluationItemCode_k"_s, u"001000000000"_s);  // the floor plan
    cfg.write(u"Evaluation"_s, u"RoomPoint"_s, u"2"_s);
    db.execute(u"INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点,評価対象) "
               "VALUES (1,2,0,'LDK',10,-1)"_s);
    property(1, 0, 0, u", 間取, 部屋数"_s, u", 'LDK', 2"_s);
    // The switch is global, so it is put back right after the run, ahead of the check.
    const int saved = ConfigSetting.EvaluationFunction;
    ConfigSetting.EvaluationFunction = 1;
    openEdit({1});
    cfg.write(u"Evaluation"_s, u"RoomPoint"_s, u"5"_s);
    // Without this a cached 2 could hide a late read. With the cache empty, reading again during
    // the run would find 5 and give 10 + 2 × 5 = 20 instead of 14.
    IniFile::clearCache();
    // The edit itself has nothing to do with the floor plan: the points are counted anew for a
    // property whatever item was changed.
    item(17)->setChecked(true);
    text(u"txtKakunin")->setText(u"10"_s);
    press();
    ConfigSetting.EvaluationFunction = saved;
    // 10 for the plan, 2 rooms at 2 points each
    EXPECT_EQ(one(u"SELECT 評価点 FROM T_取扱物件 WHERE 物件番号=1"_s), u"14"_s);
}

TEST_F(PropertyBulkEditTest, AClassChangeMovesRowAndFeesAndKeepsTheDates) {
    // Classes are 0 normal, 1 negotiating, 2 contracted, 3 withheld. Becoming contracted fills an
    // empty 成約日 with today, 16/06/14 here, but leaves a stored date, NULL and blanks alone. Going
    // back to normal empties 成約日, and coming from withheld also renews 登録日. Choosing the same
    // class writes no history row, yet still marks the property information as updated.
    const struct {
        const char* name;
        int oldClass;
        const char16_t* contract;  // stored 成約日
        int newClass;
        const char16_t* table;     // where the row is afterwards
        const char16_t* dates;     // 成約日|登録日
        const char16_t* history;   // rows of 物件分類変更履歴
    } cases[] = {
        {"negotiating to contracted", 1, u"", 2, u"T_不要物件", u"16/06/14|16/01/01", u"1"},
        {"contracted date kept", 1, u"16/03/03", 2, u"T_不要物件", u"16/03/03|16/01/01", u"1"},
        {"no contracted date stays missing", 1, nullptr, 2, u"T_不要物件", u"(null)|16/01/01", u"1"},
        {"blanks stay", 1, u"  ", 2, u"T_不要物件", u"  |16/01/01", u"1"},
        {"contracted to normal", 2, u"16/03/03", 0, u"T_取扱物件", u"|16/01/01", u"1"},
        {"withheld to normal", 3, u"16/03/03", 0, u"T_取扱物件", u"|16/06/14", u"1"},
        {"normal to withheld", 0, u"16/03/03", 3, u"T_不要物件", u"16/03/03|16/01/01", u"1"},
        {"the same class", 0, u"", 0, u"T_取扱物件", u"|16/01/01", u"0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both row tables and both fee tables are emptied, because the previous case may have left
        // property 1 on either side.
        for (const char* t : {"T_取扱物件", "T_不要物件", "T_取扱物件諸費用", "T_不要物件諸費用", "物件分類変更履歴"})
            db.execute(u"DELETE FROM "_s + QString::fromUtf8(t));
        property(1, c.oldClass, 0, u", 成約日, 登録日"_s,
                 (c.contract == nullptr ? u", NULL"_s : u", '"_s + QString::fromUtf16(c.contract) + u"'"_s) + u", '16/01/01'"_s);
        // Fees are kept beside their row: class 0 uses the T_取扱物件 pair of tables, the other
        // classes the T_不要物件 pair.
        const QString fees = c.oldClass == 0 ? u"T_取扱物件諸費用"_s : u"T_不要物件諸費用"_s;
        // The amount 1.5 would show a move that cuts the fee to a whole number.
        db.execute(u"INSERT INTO "_s + fees + u" (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (1, 1, '鍵交換', 1.5, 'ヶ月')"_s);
        openEdit({1});
        item(0)->setChecked(true);
        combo(u"cmbHide")->setListIndex(c.newClass);
        press();
        const QString table = QString::fromUtf16(c.table);
        // NULL is turned into a visible text, since read as plain text it could not be told from
        // an empty date.
        EXPECT_EQ(one(u"SELECT 物件分類, IIf(IsNull(成約日), '(null)', 成約日), 登録日, 物件情報更新 FROM "_s + table),
                  QString::number(c.newClass) + u'|' + QString::fromUtf16(c.dates) + u"|1"_s);
        // The row has to be in exactly one table. A copy without the delete would read 1|1.
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件"_s) + u'|' + one(u"SELECT COUNT(*) FROM T_不要物件"_s),
                  table == u"T_取扱物件" ? u"1|0"_s : u"0|1"_s);
        EXPECT_EQ(one(u"SELECT 諸費用名, 諸費用額, 単位 FROM "_s + table + u"諸費用 WHERE 物件番号=1"_s), u"鍵交換|1.5|ヶ月"_s);
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴"_s), QString::fromUtf16(c.history));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(PropertyBulkEditTest, AKindChangeResetsTheKindColumnsWritesTheMemoAndLeavesTheBuilding) {
    // Leaving business use notes the specials by name, so code "101" becomes 駅近,店舗可, and leaving
    // residential use for parking notes the type. The memo calls parking 事業用. From parking, or
    // with the same kind, nothing is added. The note goes behind the old memo and does not replace
    // it.
    const struct {
        const char* name;
        int oldKind;
        int newKind;
        const char16_t* memo;
    } cases[] = {
        {"business to residential", 1, 0, u"古いメモ　2016/06/14　(事業用→居住用)　特選：駅近,店舗可"},
        {"residential to parking", 0, 2, u"古いメモ　2016/06/14　(居住用→事業用)　タイプ：1LDK"},
        {"parking to residential", 2, 0, u"古いメモ"},
        {"the same kind", 0, 0, u"古いメモ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"T_取扱物件", "棟物件", "棟マスタ"})
            db.execute(u"DELETE FROM "_s + QString::fromUtf8(t));
        // The two codes are cleared to different lengths: 種目コード keeps its two positions and
        // becomes "00", while 特選コード is written out to 200 zeros.
        property(1, 0, c.oldKind, u", 特選コード, 種目コード, タイプ, 駐車場料金, 契約タイプ, メモ"_s,
                 u", '101', '11', '1LDK', 5000, 2, '古いメモ'"_s);
        db.execute(u"INSERT INTO 棟マスタ (棟番号, 棟物件名, 種別, 棟情報更新) VALUES (7, '青山ハイツ', 0, 0)"_s);
        db.execute(u"INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (7, 1)"_s);
        // The list is opened for the old kind, so that the property is in it and can be marked.
        openEdit({1}, c.oldKind);
        item(12)->setChecked(true);
        combo(u"cmbSyubetu")->setListIndex(c.newKind);
        press();
        const bool changed = c.oldKind != c.newKind;
        EXPECT_EQ(one(u"SELECT 種別, メモ, 種目コード, 特選コード FROM T_取扱物件"_s),
                  QString::number(c.newKind) + u'|' + QString::fromUtf16(c.memo) + u'|'
                      + (changed ? u"00|"_s + QString(200, u'0') : u"11|101"_s));
        // The parking fee is reset to -1 just when the new kind is parking. 契約タイプ survives in the
        // four cases.
        EXPECT_EQ(one(u"SELECT 駐車場料金, 契約タイプ FROM T_取扱物件"_s), c.newKind == 2 ? u"-1|2"_s : u"5000|2"_s);
        // The link to the building goes even when the chosen kind equals the old one, and the
        // building is marked for an update.
        EXPECT_EQ(one(u"SELECT COUNT(*) FROM 棟物件"_s), u"0"_s);
        EXPECT_EQ(one(u"SELECT 棟情報更新 FROM 棟マスタ"_s), u"1"_s);
        w->close();
        QApplication::processEvents();
    }
}

// ---- publishing and video

// Property 1 (通常, published, 一般公開) with two photos on the website and a map point.
class PublishingTest : public PropertyBulkEditTest {
protected:
    void SetUp() override {
        PropertyBulkEditTest::SetUp();
        property(1, 0, 0, u", HP公開, 公開オプション, 画像公開方式, YoutubeID"_s, u", -1, 0, 1, 'cur'"_s);
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1, 2, 1, 1, 0)"_s);
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (1, 2, 2, 1, 0)"_s);
        db.execute(u"INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (1, -1)"_s);
        // The file is created at the path for a published, non-member picture of class 0, which
        // agrees with the flags stored above. A run can move it only if it works out the same
        // path.
        picture = pathOf(PublishFlag::Yes, 0);
        QDir().mkpath(QFileInfo(picture).path());
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
    }
    // Publication, member flag and class are all part of the path, so a change to any of them can
    // mean that the file has to be moved.
    QString pathOf(PublishFlag publish, qint32 member, qint32 cls = 0) {
        return AppEnv::nativePath(ImageObject().ImagePath(1, 2, cls, publish, member));
    }
    // Gives the slots in display order as 公開/画像公開, so two published slots open to everybody read
    // "1/0,1/0".
    QString slotFlags() {
        ldb::Recordset rs = db.openRecordset(u"SELECT 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=1 ORDER BY 表示順"_s,
                                             ldb::RecordsetKind::Snapshot);
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs[0].text() + u'/' + rs[1].text();
        rs.close();
        return out.join(u',');
    }
    QString picture;
};

TEST_F(PublishingTest, ThePublishOptionSetsTheSlotsTheSummaryAndTheMapPoint) {
    // Option 3 takes the slots and the map point off the web but keeps 画像公開方式 at 1. Option 2 opens
    // both slots to members and sets it to 2. Option 1 changes the property row and no slot.
    const struct {
        int option;
        const char16_t* flags;
        const char16_t* row;  // 公開オプション|画像公開方式|物件情報更新
        const char16_t* map;
    } cases[] = {
        {3, u"0/0,0/0", u"3|1|1", u"0"},
        {2, u"1/1,1/1", u"2|2|1", u"1"},
        {1, u"1/0,1/0", u"1|1|1", u"1"},  // メール公開 alone leaves the slots
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        // Slots, property and map point start from the same state in each case, because the case
        // before has changed them.
        db.execute(u"UPDATE 画像マスタ SET 公開=1, 画像公開=0"_s);
        db.execute(u"UPDATE T_取扱物件 SET 公開オプション=0, 画像公開方式=1, 物件情報更新=0"_s);
        db.execute(u"UPDATE 緯度経度マスタ SET 会員公開=-1"_s);
        openEdit({1});
        item(6)->setChecked(true);
        combo(u"cboBukkenKokai")->setListIndex(c.option);
        press();
        EXPECT_EQ(slotFlags(), QString::fromUtf16(c.flags));
        EXPECT_EQ(one(u"SELECT 公開オプション, 画像公開方式, 物件情報更新 FROM T_取扱物件"_s), QString::fromUtf16(c.row));
        // A true value is stored as -1, so ABS makes it comparable as 1.
        EXPECT_EQ(one(u"SELECT ABS(会員公開) FROM 緯度経度マスタ"_s), QString::fromUtf16(c.map));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(PublishingTest, PicturePublishingAloneFollowsTheStoredOption) {
    // The choice takes effect for a property with option 0. With options 2 and 3 the slots keep
    // 1/0 and 画像公開方式 keeps 1, although the property is still marked as updated.
    const struct {
        int stored;  // 公開オプション
        int choice;  // cboGazoKokai
        const char16_t* flags;
        const char16_t* row;  // 公開オプション|画像公開方式|物件情報更新
    } cases[] = {
        {0, 1, u"1/1,1/1", u"0|2|1"},
        {2, 0, u"1/0,1/0", u"2|1|1"},  // a member property keeps its pictures
        {3, 1, u"1/0,1/0", u"3|1|1"},  // so does a rough one
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored * 10 + c.choice);
        db.execute(u"UPDATE 画像マスタ SET 公開=1, 画像公開=0"_s);
        db.execute(u"UPDATE T_取扱物件 SET 公開オプション=?, 画像公開方式=1, 物件情報更新=0"_s, {c.stored});
        openEdit({1});
        item(7)->setChecked(true);
        combo(u"cboGazoKokai")->setListIndex(c.choice);
        press();
        EXPECT_EQ(slotFlags(), QString::fromUtf16(c.flags));
        EXPECT_EQ(one(u"SELECT 公開オプション, 画像公開方式, 物件情報更新 FROM T_取扱物件"_s), QString::fromUtf16(c.row));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(PublishingTest, HpOffUnpublishesEverySlotAndMovesTheFilesAfterTheCommit) {
    openEdit({1});
    item(1)->setChecked(true);
    ctl<QPushButton>(u"rbnHpUp"_s)->setChecked(false);
    press();
    EXPECT_EQ(slotFlags(), u"0/0,0/0"_s);
    EXPECT_EQ(one(u"SELECT HP公開, 画像公開方式 FROM T_取扱物件"_s), u"False|1"_s);
    // The file must have left the published path and arrived at the unpublished one. A copy would
    // fail the first check and a plain delete the second.
    EXPECT_FALSE(QFile::exists(picture));
    EXPECT_TRUE(QFile::exists(pathOf(PublishFlag::No, 0))) << pathOf(PublishFlag::No, 0).toStdString();
    // No file job may be left over once the moves are done.
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM ファイル作業"_s), u"0"_s);
}

TEST_F(PublishingTest, AFailedSlotWriteShowsItsBoxOnlyAfterTheRollback) {
    // The condition "1" holds for every row, so the first slot update already fails.
    failWritesWhen(db, u"画像マスタ"_s, "UPDATE", u"1"_s);
    openEdit({1});
    item(1)->setChecked(true);
    ctl<QPushButton>(u"rbnHpUp"_s)->setChecked(false);
    QStringList insideTransaction;
    // A box waits for the user, and inside a write transaction it would keep the lock for that
    // long. The handler therefore asks at the moment of each box whether such a transaction is
    // open.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r;
        if (ldb::WriteLock::inWriteTransaction())
            insideTransaction << r.prompt;
        return MsgBox::vbOK;
    });
    press();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(prompts().join(u'\n').contains(u"エラー番号："_s)) << prompts().join(u'\n').toStdString();
    EXPECT_EQ(insideTransaction, QStringList());
    // Slots and property row share one transaction, so 公開 and HP公開 both read as before.
    EXPECT_EQ(slotFlags(), u"1/0,1/0"_s);
    EXPECT_EQ(one(u"SELECT HP公開 FROM T_取扱物件"_s), u"True"_s);
}

TEST_F(PublishingTest, VideoIdsComeFromThePostingHistoryAndRemovalsGoToThePlugin) {
    QDir().mkpath(AppEnv::appPath(u"plugin"_s));
    const QString password = mShellKt::DbPassword(u"YouTubeDbPassword"_s);
    {
        ldb::Database plugin = ldb::Engine::instance().createDatabase(
            AppEnv::appPath(u"plugin\\YouTube.mdb"_s), password.isEmpty() ? QString() : u";pwd="_s + password);
        ldb::TableDef def;
        def.name = u"Youtube履歴"_s;
        for (const auto& [name, type] : {std::pair{u"物件番号", ldb::FieldType::Long}, std::pair{u"URLID", ldb::FieldType::Text},
                                         std::pair{u"投稿時間", ldb::FieldType::Text}}) {
            ldb::FieldDef f;
            f.name = QString::fromUtf16(name);
            f.type = type;
            def.fields << f;
        }
        plugin.createTable(def);
        // The rows are not in order of time: "cur" is added second but posted last. The newest id
        // has to be found by 投稿時間, not by position.
        for (const auto& [id, time] : {std::pair{u"old1", u"2016/01/01"}, std::pair{u"cur", u"2016/03/01"},
                                       std::pair{u"old2", u"2016/02/01"}})
            plugin.execute(u"INSERT INTO Youtube履歴 (物件番号, URLID, 投稿時間) VALUES (1, ?, ?)"_s,
                           {QString::fromUtf16(id), QString::fromUtf16(time)});
        // Closed before the window opens, so that the run opens the file on its own.
        plugin.close();
    }
    const QString list = AppEnv::nativePath(cSNSHelper::DeleteListPath());
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A line already waiting in the list has to survive, since removals are appended.
        f.write("9 kept\r\n");
    }
    QTemporaryDir bin;
    const QString program = bin.path() + u"/k-youtube"_s;
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    // The script needs to exist and be executable, but it is never run: the launcher records the
    // call instead.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    cSNSHelper::setYoutubeProgram(program);
    FakeLauncher launcher;

    // With the id emptied, option 0 has to fetch it from the history. The result is "cur" with
    // 物件情報更新 still 0, so a fetched id alone does not mark the pages.
    db.execute(u"UPDATE T_取扱物件 SET YoutubeID=''"_s);
    openEdit({1});
    item(19)->setChecked(true);
    option("optYoutube", 0)->setChecked(true);
    press();
    EXPECT_EQ(one(u"SELECT YoutubeID, 物件情報更新 FROM T_取扱物件"_s), u"cur|0"_s);
    EXPECT_TRUE(launcher.started.isEmpty());
    w->close();
    QApplication::processEvents();

    openEdit({1});
    item(19)->setChecked(true);
    option("optYoutube", 2)->setChecked(true);
    press();
    EXPECT_EQ(one(u"SELECT YoutubeID FROM T_取扱物件"_s), QString());
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The older postings come first, newest to oldest, and the current id last: old2, old1, cur.
    // The list is compared as bytes because it is written in code page 932 with CRLF line ends.
    EXPECT_EQ(f.readAll(), TextCodec::toCp932(u"9 kept\r\n1 old2\r\n1 old1\r\n1 cur\r\n"_s));
    f.close();
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, program);
    EXPECT_TRUE(w->isEnabled());
    w->close();
    QApplication::processEvents();

    // Without the plug-in the lines wait in the list and the message follows the run.
    cSNSHelper::setYoutubeProgram(bin.path() + u"/none"_s);
    // The id is stored again because the run before emptied it.
    db.execute(u"UPDATE T_取扱物件 SET YoutubeID='cur'"_s);
    openEdit({1});
    item(19)->setChecked(true);
    option("optYoutube", 2)->setChecked(true);
    press();
    // At least the summary and the final message are expected. The assertion also stops the test
    // before last() is used on an empty list.
    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(boxes.last().prompt, u"実行ファイルがありません！"_s);
    EXPECT_FALSE(dProgressBox::isLoaded());
    // The program path outlives the test, so it is reset here.
    cSNSHelper::setYoutubeProgram(QString());
}

// ---- one transaction a property

TEST_F(PropertyBulkEditTest, AClassHistoryThatCannotBeWrittenIsShownAndTheRunGoesOn) {
    for (int no : {1, 2, 3})
        property(no, 0, 0, u""_s, u""_s);
    // The insert fails for property 2 alone. A missing history row is reported but does not undo
    // the class change, so the three properties move and two history rows remain.
    failWritesWhen(db, u"物件分類変更履歴"_s, "INSERT", u"NEW.物件番号=2"_s);
    openEdit({1, 2, 3});
    item(0)->setChecked(true);
    combo(u"cmbHide")->setListIndex(3);
    press();
    for (int no : {1, 2, 3})
        EXPECT_EQ(one(u"SELECT 物件分類 FROM T_不要物件 WHERE 物件番号="_s + QString::number(no)), u"3"_s) << no;
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴"_s), u"2"_s);
    ASSERT_FALSE(boxes.isEmpty());
}

TEST_F(PropertyBulkEditTest, AFailingFeeMoveKeepsThatPropertyAsItWasAndEndsTheRun) {
    // Each property gets a fee, a published slot and a row, so that one run touches every part
    // that has to succeed or fail together.
    for (int no : {1, 2, 3}) {
        property(no, 0, 0, u", HP公開"_s, u", -1"_s);
        db.execute(u"INSERT INTO T_取扱物件諸費用 (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (?, 1, '鍵交換', 15000, '円')"_s, {no});
        db.execute(u"INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開) VALUES (?, 2, 1, 1, 0)"_s, {no});
    }
    QStringList pictures;
    for (int no : {1, 2}) {
        QList<PublishFlag> web;
        QList<qint32> member;
        // The flags come from the stored slots, with index 2 for 種類 2, so the files lie where the
        // run will look for them.
        ASSERT_TRUE(ImageTable::Photo_DataReturn(no, 0, web, member));
        pictures << AppEnv::nativePath(ImageObject().ImagePath(no, 2, 0, web.value(2), member.value(2)));
        QDir().mkpath(QFileInfo(pictures.last()).path());
        QFile(pictures.last()).open(QIODevice::WriteOnly);
    }
    // Unlike a missing history row, a fee that cannot be moved undoes the whole property and ends
    // the run.
    failWritesWhen(db, u"T_不要物件諸費用"_s, "INSERT", u"NEW.物件番号=2"_s);
    openEdit({1, 2, 3});
    item(0)->setChecked(true);
    combo(u"cmbHide")->setListIndex(3);
    item(1)->setChecked(true);
    ctl<QPushButton>(u"rbnHpUp"_s)->setChecked(false);
    press();
    // The first property is changed whole: row, fees, history, slots and files.
    EXPECT_EQ(one(u"SELECT 物件分類, HP公開 FROM T_不要物件 WHERE 物件番号=1"_s), u"3|False"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_不要物件諸費用 WHERE 物件番号=1"_s), u"1"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=1"_s), u"1"_s);
    EXPECT_FALSE(QFile::exists(pictures[0]));
    // The second is as before.
    EXPECT_EQ(one(u"SELECT 物件分類 FROM T_取扱物件 WHERE 物件番号=2"_s), u"0"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM T_取扱物件諸費用 WHERE 物件番号=2"_s), u"1"_s);
    EXPECT_EQ(one(u"SELECT COUNT(*) FROM 物件分類変更履歴 WHERE 物件番号=2"_s), u"0"_s);
    EXPECT_EQ(one(u"SELECT 公開 FROM 画像マスタ WHERE 物件番号=2"_s), u"1"_s);
    // Files are moved after the commit, so the rollback leaves this one in its place.
    EXPECT_TRUE(QFile::exists(pictures[1]));
    // The run ended there, with the error shown, the window usable and the list re-read.
    EXPECT_EQ(one(u"SELECT 物件分類 FROM T_取扱物件 WHERE 物件番号=3"_s), u"0"_s);
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.last().prompt.startsWith(u"エラー番号："_s)) << boxes.last().prompt.toStdString();
    EXPECT_TRUE(w->isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(u"pbDel(0)"_s)->isEnabled());
    EXPECT_FALSE(dProgressBox::isLoaded());
    // The record counts the three marked properties, although one was completed.
    EXPECT_EQ(log, QStringList{u"一括編集|データメンテ|物件情報|3件"_s});
    auto* grid = ctl<FlexGrid>(u"VSFlexGrid1"_s);
    // The mark is gone because the list was read again after the error.
    EXPECT_EQ(grid->TextMatrix(1, 1), u"□"_s);
}

} // namespace
