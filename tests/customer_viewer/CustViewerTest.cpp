// The read-only customer viewer opened through the window registry from a caller
// stub, as the scheduler and the data management window open it: record, wishes,
// contacts, documents, the schedule and mail panes over the viewer's own data set,
// and closing. Clock fixed at 2016/06/14 09:05.

#include <gtest/gtest.h>
#include <functional>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/viewer/fCustDisp.h"
#include "mail/compose/fMailSend.h"
#include "mail/settings/fMailSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/Launcher.h"
#include "ui/Twips.h"
#include "platform/vb/Clock.h"
#include "support/ChoiceSteps.h"
#include "support/QueryRows.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// Replaces the real launcher for the whole fixture, so a test that presses a web or document
// button starts nothing on the machine. Addresses given to openUrl are kept in urls in call order;
// the other two calls report a fixed result and leave no record.
class UrlSpy : public Launcher {
public:
    qint64 startProgram(const QString&, const QStringList&, const QString&) override { return 0; }
    bool openUrl(const QUrl& url) override {
        urls << url.toString();
        return true;
    }
    bool openDocument(const QString&) override { return true; }
    QStringList urls;
};

class CustViewerTest : public ::testing::Test {
protected:
    // Runs before each test and puts all process-wide state into a known condition: store context,
    // clock, settings, message boxes, launcher and window registry. The settings are assigned here
    // because ConfigSetting outlives a single test and would otherwise carry over what an earlier
    // test left in it.
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
        ConfigSetting.OutlookMode = 2;
        ConfigSetting.WalkMode = 0;
        ConfigSetting.CCodeMode = 0;
        ConfigSetting.EvaluationFunction = 0;
        // The two entries are the table suffixes that the insert helpers append: the empty one
        // stands for 顧客マスタ, the "2" for 顧客マスタ2. A test that writes to another set would need its
        // suffix added here.
        mShellKt::PrepareDatabases({QString(), QStringLiteral("2")});
        mShellKt::OpenMainDatabase(db);
        // Mail rows go through this second handle, opened with the extra flag, while customers,
        // wishes, actions and schedules go through db. Both handles must be closed again in
        // TearDown.
        mShellKt::OpenMainDatabase(mailDb, true);
        // Each box is answered with OK at once, so no test hangs on a modal message. The prompt
        // and title are joined by a bar, which lets a test compare the complete message as one
        // string, or check that boxes stayed empty.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return int(MsgBox::vbOK);
        });
        Launcher::setInstance(&urls);
        FeatureWindows::registerAll();
        // The caller is a bare widget carrying the object name of a calling window. It is shown
        // now so that its later hiding and reappearing can be observed.
        caller.setObjectName(QStringLiteral("fDBDel"));
        caller.show();
    }
    // Undoes SetUp in an order that matters: the viewer goes first, while its databases, store
    // context and settings still exist, then the handles are closed, then the global hooks are
    // released.
    void TearDown() override {
        if (fCustDisp* v = fCustDisp::loadedInstance())
            v->close();
        QApplication::processEvents();
        // processEvents does not deliver deferred deletions by itself, so they are sent
        // explicitly. Without this a closed viewer could still be alive when the databases are
        // closed below it, or when the next test asks for a viewer.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mShellKt::CloseObjects(db);
        mShellKt::CloseObjects(mailDb);
        // The handler captures this fixture and the launcher pointer refers to its urls member, so
        // both have to be taken back before the fixture is destroyed.
        MsgBox::setHandler({});
        Launcher::setInstance(nullptr);
        Clock::setFixed({});
        ConfigSetting.OutlookMode = 0;
        IniFile::clearCache();
        // SubLoadPicksWishTabAndDataSet changes the selected set, so it goes back to the empty
        // suffix here for whichever test runs next.
        StoreTables::setSelectNumber(QString());
        setStoreContext(nullptr);
    }

    // Inserts one customer into the set whose suffix is passed, always with 顧客種別 0. The extra
    // columns and values must agree in number, since one placeholder is added per value:
    // "TEL,携帯電話" with two values gives the marks "?,0,?,?,?" for five columns.
    void addCustomer(int no, const QString& set, const QString& name, const QString& extraCols = {},
                     const QVariantList& extra = {}) {
        QString cols = QStringLiteral("顧客番号,顧客種別,氏名");
        QString marks = QStringLiteral("?,0,?");
        QVariantList values{no, name};
        if (!extraCols.isEmpty()) {
            cols += u',' + extraCols;
            for (int i = 0; i < extra.size(); ++i)
                marks += QStringLiteral(",?");
            // Adding a list to a list appends its elements one by one, so the bound values stay in
            // the order of the placeholders.
            values += extra;
        }
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ") + set + u'(' + cols + QStringLiteral(") VALUES (") + marks + u')',
                   values);
    }
    // Inserts one schedule named after its number, such as 予定3. An empty done date is stored as
    // NULL rather than as an empty string, and that is what makes the schedule count as still
    // pending in the list filter and the totals.
    void addSchedul(const QString& set, int cust, int no, const QString& day, const QString& done, int action,
                    const QString& time = QStringLiteral("10:00")) {
        db.execute(QStringLiteral("INSERT INTO スケジュールマスタ") + set
                       + QStringLiteral(" (顧客番号,スケジュールNo,スケジュール名,予定日,対応日,指定時間,アクションNo,メモ) "
                                        "VALUES (?,?,?,?,?,?,?,'')"),
                   {cust, no, QStringLiteral("予定%1").arg(no), day, done.isEmpty() ? QVariant() : QVariant(done), time,
                    action});
    }
    // Creates a mail as the viewer expects to find it, a row plus a message file. Flag 1 rows are
    // counted and filtered as received and flag 3 rows as sent, as the mail pane checks below rely
    // on.
    void addMail(const QString& set, const QString& goid, int cust, int flag, const QString& subject, const QString& date) {
        mailDb.execute(QStringLiteral("INSERT INTO メールフォルダ") + set
                           + QStringLiteral(" (GOID,フラグ,保存フォルダ,分類,顧客番号,件名,差出人,受信日,受信時間,PIN,"
                                            "添付ファイル数,重要度,本文) VALUES (?,?,'顧客\\',1,?,?,'差出人',?,'10:00',0,0,3,'')"),
                       {goid, flag, cust, subject, date});
        // The directory follows the set suffix and the 保存フォルダ value written to the row: mail G1 of
        // set 2 becomes mail2/顧客/G1.eml. Changing one of the two places without the other would
        // leave rows pointing at no file.
        const QString dir = folder.path(QStringLiteral("mail") + set + QStringLiteral("/顧客"));
        QDir().mkpath(dir);
        QFile f(dir + u'/' + goid + QStringLiteral(".eml"));
        f.open(QIODevice::WriteOnly);
        f.write("Subject: x\r\n\r\nbody\r\n");
    }
    // Opens the viewer through the registry and returns it, or null when the request was refused.
    // A set of -1 leaves the choice to the currently selected set, whereas 0 or 2 names a set
    // outright. If a viewer is already loaded, that same window comes back and the arguments have
    // no effect on it.
    fCustDisp* open(const QString& custNo, int wish = 1, int set = -1) {
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{},
                             fCustDispRequest{.CustNo = custNo, .Owner = &caller, .WishNo = wish, .DataSet = set},
                             w);
        caller.hide();  // the bulk window hides itself after the call
        return qobject_cast<fCustDisp*>(w);
    }
    static QString text(fCustDisp* v, const QString& name) { return v->ctl<VbTextBox>(name)->text(); }
    static QStringList items(VbComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // Reads one column from top to bottom by its key. Row 0 holds the captions, so reading starts
    // at 1, and group rows are skipped, which keeps the expected lists free of date headings.
    static QStringList column(const FlexGrid& g, const QString& key) {
        QStringList out;
        for (int r = 1; r < g.Rows(); ++r)
            if (!g.IsSubtotal(r))
                out << g.TextMatrix(r, g.ColIndex(key));
        return out;
    }

    // Members are destroyed in reverse order of declaration, so the folder, declared first,
    // outlasts the database handles whose files lie in it. Keep it at the top.
    TempAppFolder folder;
    cStoreContext store;
    ldb::Database db, mailDb;
    // Messages shown during the test, each as prompt, bar, title.
    QStringList boxes;
    UrlSpy urls;
    QWidget caller;
};

} // namespace

TEST_F(CustViewerTest, SubLoadPicksWishTabAndDataSet) {
    addCustomer(12, QString(), QStringLiteral("基本太郎"));
    addCustomer(12, QStringLiteral("2"), QStringLiteral("第二花子"));
    // Each case combines a requested set with a selected one. Case two asks for set 0 while "2" is
    // selected and gets 基本太郎, so an explicit 0 wins; case four asks for -1 and gets 第二花子 from the
    // selected set. Wish 0 lands on the first tab just as wish 1 does, and wish 3 on index 2.
    struct Case {
        QString custNo;
        int wish;
        int set;
        QString selected;
        int tab;
        QString name;
    } cases[] = {
        {QStringLiteral("12"), 0, -1, QString(), 0, QStringLiteral("基本太郎")},
        {QStringLiteral("0012"), 3, 0, QStringLiteral("2"), 2, QStringLiteral("基本太郎")},
        {QStringLiteral("12"), 1, 2, QString(), 0, QStringLiteral("第二花子")},
        {QStringLiteral("12"), 1, -1, QStringLiteral("2"), 0, QStringLiteral("第二花子")},
    };
    for (const Case& c : cases) {
        StoreTables::setSelectNumber(c.selected);
        fCustDisp* v = open(c.custNo, c.wish, c.set);
        ASSERT_NE(v, nullptr) << c.custNo.toStdString();
        EXPECT_EQ(v->windowTitle(), u"顧客情報表示"_qs);
        EXPECT_EQ(v->ctl<QTabBar>(u"ssKibo"_qs)->currentIndex(), c.tab);
        EXPECT_EQ(v->ctl<QLabel>(u"lbKibou"_qs)->text(), c.tab == 2 ? u"第３希望"_qs : u"第１希望"_qs);
        EXPECT_EQ(text(v, u"txtKokyaku"_qs), c.name);
        // The number is shown without leading zeros: the request "0012" of the second case reads
        // 12 here.
        EXPECT_EQ(text(v, u"txtKokyakuNo"_qs), u"12"_qs);
        // The one viewer: another request only brings it to the front.
        EXPECT_EQ(open(u"99"_qs), v);
        // Closing and flushing the deletion has to happen inside the loop. With the old window
        // still loaded, the next case would get it back with the former customer, wish and set.
        v->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fCustDisp::loadedInstance(), nullptr);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// The third mode ribbon leads to the mail pane and is offered for OutlookMode 2 alone. The setting
// is assigned before each opening because the ribbon is checked straight after the window loads.
TEST_F(CustViewerTest, MailerModeOtherThanOwnHidesMailMode) {
    addCustomer(5, QString(), QStringLiteral("山田"));
    for (const int mode : {0, 1, 2}) {
        ConfigSetting.OutlookMode = std::int16_t(mode);
        fCustDisp* v = open(u"5"_qs);
        ASSERT_NE(v, nullptr);
        // isHidden looks at the widget's own hidden flag, so the answer does not depend on whether
        // its parents are on screen.
        EXPECT_EQ(v->ctl<QWidget>(u"ssMode"_qs, 2)->isHidden(), mode != 2);
        v->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CustViewerTest, MissingCustomerIsRefusedAndCallerShownAgain) {
    // 77 is a well-formed number without a row; the others are empty, not numeric, and ten digits
    // long. All four must end in the same message instead of a half-filled window.
    for (const QString& no : {u"77"_qs, u""_qs, u"abc"_qs, u"1234567890"_qs}) {
        boxes.clear();
        caller.hide();
        QWidget* w = nullptr;
        // The registry is called directly because the open helper hides the caller after the call,
        // which would spoil the check that a refusal brings the caller back. The caller is hidden
        // beforehand for the same reason: otherwise its visibility would prove nothing.
        WindowRegistry::open(FeatureRequest{}, fCustDispRequest{.CustNo = no, .Owner = &caller}, w);
        EXPECT_EQ(w, nullptr);
        EXPECT_EQ(boxes, QStringList{u"選択顧客データが見つかりません。|選択顧客未検出"_qs}) << no.toStdString();
        EXPECT_TRUE(caller.isVisible());
        EXPECT_TRUE(caller.isEnabled());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(fCustDisp::loadedInstance(), nullptr);
    }
}

TEST_F(CustViewerTest, RecordDisplayForms) {
    // The two zeros, for 成約物件番号 and 人員, are there to show that a zero number is displayed as blank
    // while 35 for the age is displayed as it is.
    addCustomer(8, QString(), QStringLiteral("佐藤"),
                u"成約物件番号,年齢,人員,入居年月,編集日,最終メール送信日,最終FAX送信日,接客履歴,Email2,Email送信2"_qs,
                {0, 35, 0, u"2016/06/25"_qs, u"2016/06/14 10:20:30"_qs, u"2016/05/01"_qs, u"2016/04/20"_qs,
                 u"16/05/01 10:00 古い行\r\n16/06/10 09:00 新しい行\r\n末尾"_qs, u"b@example.jp"_qs, -1});
    // addCustomer writes 顧客種別 as a fixed 0, so the kind is changed afterwards. Kind 2 is what
    // makes the 客止め label appear below.
    db.execute(u"UPDATE 顧客マスタ SET 顧客種別=2 WHERE 顧客番号=8"_qs);
    fCustDisp* v = open(u"8"_qs);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(text(v, u"txtSBukken"_qs), QString());
    EXPECT_EQ(text(v, u"txtToshi"_qs), u"35"_qs);
    EXPECT_EQ(text(v, u"txtJinin"_qs), QString());
    // The move-in date is shown as a part of the month rather than a day: the 25th reads 下旬, the
    // last third.
    EXPECT_EQ(text(v, u"txtNyuuDate"_qs), u"2016/06/下旬"_qs);
    // The stored edit time 2016/06/14 10:20:30 loses its time of day and the century of its year.
    EXPECT_EQ(text(v, u"txtEditDate"_qs), u"16/06/14"_qs);
    EXPECT_EQ(v->ctl<QLabel>(u"stBar(2)"_qs)->text(), u"最終メール：【2016/05/01】 最終FAX：【2016/04/20】 "_qs);
    EXPECT_EQ(v->ctl<QLabel>(u"lbHide"_qs)->text(), u"客止め"_qs);
    // Dated lines newest first whatever the stored order; the piece without CR LF is left out.
    auto* history = v->ctl<VbComboBox>(u"CobHistory"_qs);
    EXPECT_EQ(items(history), (QStringList{u"16/06/10 09:00 新しい行"_qs, u"16/05/01 10:00 古い行"_qs}));
    EXPECT_EQ(history->currentIndex(), 0);
    // Contacts: placeholders for empty addresses; the second address names the check box.
    auto* mail = v->ctl<VbComboBox>(u"cmbEmail"_qs);
    EXPECT_EQ(items(mail), (QStringList{u"Email1未入力"_qs, u"b@example.jp"_qs, u"Email3未入力"_qs}));
    // The second address keeps index 1 although the first is empty, because the placeholder holds
    // its place. That is how the entry's position can name the check box Email2; the stored -1 of
    // Email送信2 then shows as a ticked box with value 1.
    mail->setListIndex(1);
    v->cmbEmail_Click();
    EXPECT_EQ(v->ctl<VbCheckBox>(u"chkEmail"_qs)->text(), u"Email2"_qs);
    EXPECT_EQ(v->ctl<VbCheckBox>(u"chkEmail"_qs)->value(), 1);
    // Choosing a placeholder leaves the selector empty; the box is named by the entry.
    for (VbComboBox* selector : {mail, v->ctl<VbComboBox>(u"cmbPhEmail"_qs)}) {
        // Going through entry 1 first makes the step to entry 2 a real change of selection, so the
        // selector reacts to it. Afterwards it reports index -1 and an empty text.
        selector->setListIndex(1);
        selector->setListIndex(2);
        EXPECT_EQ(selector->currentText(), QString()) << selector->objectName().toStdString();
        EXPECT_EQ(selector->listIndex(), -1);
    }
    // The box still carries the name of the placeholder that was picked, so it must be set from
    // the chosen entry before the selector is emptied.
    EXPECT_EQ(v->ctl<VbCheckBox>(u"chkEmail"_qs)->text(), u"Email3"_qs);
    // A real address, unlike a placeholder, stays visible after being chosen.
    mail->setListIndex(1);
    EXPECT_EQ(mail->currentText(), u"b@example.jp"_qs);
    // Read-only: the fields' frame is disabled once loaded.
    EXPECT_FALSE(v->ctl<QWidget>(u"frKyaku"_qs)->isEnabled());
}

TEST_F(CustViewerTest, WishDisplayForms) {
    addCustomer(9, QString(), QStringLiteral("鈴木"));
    // Adds a wish of kind 0 for customer 9. Rent and area are variants so that a row can hold
    // NULL, and the floor is given as the code that is stored, not as the text that is shown.
    auto wish = [this](int no, const QString& build, const QVariant& rent, const QVariant& area, const QString& unit,
                       const QString& floor) {
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min,面積min,面積単位,築年月min,階数min) "
                   "VALUES (9,?,0,?,?,?,?,?)"_qs,
                   {no, rent, area, unit, build, floor});
    };
    // Wish 1 exercises conversions: rent 85000 is shown in units of 10,000 as 8.5, the area 33.3 ㎡
    // in 坪 as 33.3 × 0.3025 = 10.0732 to four places, and floor code 4 as ３階以上.
    wish(1, u"1988/12"_qs, 85000, 33.3, u"坪"_qs, u"4"_qs);
    // Wish 2 separates zero from unset: rent 0 is shown as "0", while the -1 of the following
    // wishes is shown as blank. With ㎡ as its unit the area stays 33.3. Its date is the first
    // month counted as Heisei.
    wish(2, u"1989/01"_qs, 0, 33.3, u"㎡"_qs, u"9"_qs);
    // Wishes 3 and 4 lie on either side of the change of era in May 2019: 2020/01 becomes R 02,
    // since 2020 - 2018 = 2, and 2019/04 is still H 31, since 2019 - 1988 = 31. A conversion by
    // year alone would get the second one wrong.
    wish(3, u"2020/01"_qs, -1, QVariant(), QString(), u"0"_qs);
    wish(4, u"2019/04"_qs, -1, QVariant(), QString(), u"0"_qs);
    fCustDisp* v = open(u"9"_qs);
    ASSERT_NE(v, nullptr);
    struct Case {
        int tab;
        QString rent, area, era, year, month, floor;
    } cases[] = {
        {1, u"8.5"_qs, u"10.0732"_qs, u"S"_qs, u"63"_qs, u"12"_qs, u"３階以上"_qs},
        {2, u"0"_qs, u"33.3"_qs, u"H"_qs, u"01"_qs, u"01"_qs, QString()},
        {3, QString(), QString(), u"R"_qs, u"02"_qs, u"01"_qs, QString()},
        {4, QString(), QString(), u"H"_qs, u"31"_qs, u"04"_qs, QString()},
    };
    for (const Case& c : cases) {
        // ssKibo_Click counts tabs from 1, whereas the QTabBar counts from 0. Tab 11 below is
        // therefore index 10 when its colour is read.
        v->ssKibo_Click(c.tab);
        EXPECT_EQ(text(v, u"txtKakaku1"_qs), c.rent) << c.tab;
        EXPECT_EQ(text(v, u"TxMensekiMin"_qs), c.area) << c.tab;
        EXPECT_EQ(text(v, u"txBuildW(0)"_qs), c.era) << c.tab;
        EXPECT_EQ(text(v, u"txBuildY(0)"_qs), c.year) << c.tab;
        EXPECT_EQ(text(v, u"txBuildM(0)"_qs), c.month) << c.tab;
        EXPECT_EQ(text(v, u"txtFloor1"_qs), c.floor) << c.tab;
        EXPECT_EQ(text(v, u"txtSyubetu"_qs), u"居住用"_qs);
    }
    // The shown tab's caption is blue, the others black; the service list lies over tab 11.
    v->ssKibo_Click(11);
    EXPECT_EQ(v->ctl<QTabBar>(u"ssKibo"_qs)->tabTextColor(10), QColor(0, 0, 255));
    // isVisibleTo asks whether the frame would be visible if the viewer were, so the check holds
    // even when the window itself is not on screen.
    EXPECT_TRUE(v->ctl<QWidget>(u"frCustmerAdmin"_qs)->isVisibleTo(v));
    v->ssKibo_Click(1);
    EXPECT_FALSE(v->ctl<QWidget>(u"frCustmerAdmin"_qs)->isVisibleTo(v));
    EXPECT_TRUE(v->CheckList(1)->Locked());
}

// The wish shown follows the selected tab whichever way the user selects it: a click, then
// the arrow key; a right press on another tab selects nothing and shows nothing else.
TEST_F(CustViewerTest, TheShownWishFollowsTheSelectedTab) {
    addCustomer(9, QString(), QStringLiteral("鈴木"));
    // Three different rents, shown as 8.5, 12 and 6, so the rent field alone tells which wish is
    // displayed.
    for (const QVariantList& w : {QVariantList{1, 85000}, QVariantList{2, 120000}, QVariantList{3, 60000}})
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (9,?,0,?)"_qs, w);
    fCustDisp* v = open(u"9"_qs);
    ASSERT_NE(v, nullptr);
    // The tab bar needs its final layout before tabRect gives usable positions, hence showing the
    // window and processing events before the first click.
    v->show();
    QApplication::processEvents();
    auto* tabs = v->ctl<QTabBar>(u"ssKibo"_qs);
    const auto tabAt = [tabs](int i) { return tabs->tabRect(i).center(); };
    // The steps run in order and build on each other: the arrow key moves from tab 1, where the
    // second click left the selection, to tab 2. The right press then expects the values of the
    // step before it, which is how "nothing happened" is expressed.
    const struct {
        const char* step;
        std::function<void()> act;
        int selected;
        const char16_t* label;
        QString rent;
    } steps[] = {
        {"click on tab 3", [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabAt(2)); }, 2, u"第３希望", u"6"_qs},
        {"click on tab 1", [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabAt(0)); }, 0, u"第１希望", u"8.5"_qs},
        {"Right", [&] { QTest::keyClick(tabs, Qt::Key_Right); }, 1, u"第２希望", u"12"_qs},
        {"right press on tab 3", [&] { QTest::mouseClick(tabs, Qt::RightButton, {}, tabAt(2)); }, 1, u"第２希望", u"12"_qs},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        QApplication::processEvents();
        // Index, caption, rent and colour are checked together, because a tab bar that moved
        // without its wish being reloaded would pass the first check and fail the next two.
        EXPECT_EQ(tabs->currentIndex(), s.selected);
        EXPECT_EQ(v->ctl<QLabel>(u"lbKibou"_qs)->text(), QString::fromUtf16(s.label));
        EXPECT_EQ(text(v, u"txtKakaku1"_qs), s.rent);
        EXPECT_EQ(tabs->tabTextColor(s.selected), QColor(0, 0, 255));
    }
}

TEST_F(CustViewerTest, NoWishRowsGiveTenResetWishesInResidentialLayout) {
    addCustomer(10, QString(), QStringLiteral("高橋"));
    fCustDisp* v = open(u"10"_qs);
    ASSERT_NE(v, nullptr);
    // Without stored rows the wishes still exist, reset to kind -1 and 種目 "00". Code that walks
    // them must allow for a kind of -1.
    for (const cCustMatch& w : v->KiboItems()) {
        EXPECT_EQ(w.lngSyubetu, -1);
        EXPECT_EQ(w.strSyumoku, u"00"_qs);
    }
    // The kind text is blank for -1, yet the controls below take the residential form: 距離 with
    // ｍ以内, 共益費込, the parking box and request frame 7 instead of 8.
    EXPECT_EQ(text(v, u"txtSyubetu"_qs), QString());
    EXPECT_EQ(v->ctl<VbComboBox>(u"cmbType"_qs)->text(), u"距離"_qs);
    EXPECT_EQ(v->ctl<QLabel>(u"labType"_qs)->text(), u"ｍ以内"_qs);
    EXPECT_EQ(v->ctl<VbCheckBox>(u"ChkKyoeki"_qs)->text(), u"共益費込"_qs);
    EXPECT_FALSE(v->ctl<QWidget>(u"ChkParking"_qs)->isHidden());
    EXPECT_FALSE(v->ctl<QWidget>(u"frRequest(7)"_qs)->isHidden());
    EXPECT_TRUE(v->ctl<QWidget>(u"frRequest(8)"_qs)->isHidden());
    EXPECT_EQ(v->ctl<VbCheckBox>(u"chkShinchiku"_qs)->value(), 0);
}

TEST_F(CustViewerTest, WebButtonHandsOnOnlyWebAddresses) {
    addCustomer(11, QString(), QStringLiteral("伊藤"));
    fCustDisp* v = open(u"11"_qs);
    ASSERT_NE(v, nullptr);
    const std::pair<QString, QString> cases[] = {
        {u"www.example.jp"_qs, u"http://www.example.jp"_qs},
        {u"https://example.jp/a"_qs, u"https://example.jp/a"_qs},
        {u"file:///etc/passwd"_qs, QString()},
        {u"/usr/bin/x"_qs, QString()},
        {u"   "_qs, QString()},
    };
    for (const auto& [typed, opened] : cases) {
        // The record is emptied for each input; otherwise a rejected entry would be compared with
        // the address opened before it.
        urls.urls.clear();
        // Setting the text from code works although the fields' frame is disabled, which blocks
        // user input only.
        v->ctl<VbTextBox>(u"txtURL"_qs)->setText(typed);
        v->pbWeb_Click();
        EXPECT_EQ(urls.urls, opened.isEmpty() ? QStringList{} : QStringList{opened}) << typed.toStdString();
    }
}

// The expected 5 is made up of three files in the customer's folder and two in sub. The link leads
// to a folder with one more file, so a count that followed it would give 6.
TEST_F(CustViewerTest, DocumentButtonCountsFilesWithoutFollowingLinks) {
    addCustomer(13, QString(), QStringLiteral("渡辺"));
    addCustomer(14, QString(), QStringLiteral("中村"));
    const QString base = folder.path(u"CustFileManager/13"_qs);
    QDir().mkpath(base + u"/sub"_qs);
    // Opening for writing is enough to create each file; they stay empty because the number of
    // files matters and not their size.
    for (const QString& f : {u"a.txt"_qs, u"b.txt"_qs, u"c.txt"_qs, u"sub/d.txt"_qs, u"sub/e.txt"_qs}) {
        QFile file(base + u'/' + f);
        file.open(QIODevice::WriteOnly);
    }
    const QString outside = folder.path(u"outside"_qs);
    QDir().mkpath(outside);
    QFile(outside + u"/x.txt"_qs).open(QIODevice::WriteOnly);
    QFile::link(outside, base + u"/linked"_qs);
    fCustDisp* v = open(u"13"_qs);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->DocumentCount(), 5);
    EXPECT_EQ(v->ctl<QWidget>(u"pbDocument"_qs)->toolTip(), u"5個のファイルが保存されています"_qs);
    v->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Customer 14 has no folder, which must read as no files stored and not as an error.
    v = open(u"14"_qs);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ctl<QWidget>(u"pbDocument"_qs)->toolTip(), u"ファイルが保存されていません"_qs);
}

TEST_F(CustViewerTest, PanesOfAnotherSetReadThatSet) {
    // Set 0 is selected; the viewer shows customer 20 of set 2. Set 0 holds decoys
    // under the same numbers.
    addCustomer(20, u"2"_qs, QStringLiteral("二番"));
    addCustomer(20, QString(), QStringLiteral("基本"));
    // The colours differ between the sets on purpose: 255 belongs to action 3 of set 2 and 65280
    // to the same number in set 0, so a strip that read the wrong action table would show the
    // wrong colour.
    db.execute(u"INSERT INTO アクションマスタ2 (アクションNo,アクション名,表示色) VALUES (3,'電話','255')"_qs);
    db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (3,'基本','65280')"_qs);
    // The four schedules of set 2 cover what the panes distinguish: two on one day, one completed,
    // and one pending in an earlier month. The schedule in the unsuffixed table, on 5 June, must
    // not turn up anywhere.
    addSchedul(u"2"_qs, 20, 1, u"2016/06/20"_qs, QString(), 3, u"10:00"_qs);
    addSchedul(u"2"_qs, 20, 2, u"2016/06/20"_qs, QString(), 3, u"09:00"_qs);
    addSchedul(u"2"_qs, 20, 3, u"2016/06/01"_qs, u"2016/06/02"_qs, 3);
    addSchedul(u"2"_qs, 20, 4, u"2016/05/01"_qs, QString(), 3);
    addSchedul(QString(), 20, 9, u"2016/06/05"_qs, QString(), 3);
    addMail(u"2"_qs, u"G1"_qs, 20, 1, u"受信メール"_qs, u"2016/06/10"_qs);
    addMail(u"2"_qs, u"G2"_qs, 20, 3, u"送信メール"_qs, u"2016/06/11"_qs);
    addMail(QString(), u"G9"_qs, 20, 1, u"別セット"_qs, u"2016/06/12"_qs);
    fCustDisp* v = open(u"20"_qs, 1, 2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->strSelectNumber(), u"2"_qs);
    // Strip: day 20 holds two schedules (latest time first) in the action's colour of set 2.
    auto* strip = v->ctl<FlexGrid>(u"VsSch1"_qs);
    // One leading column plus the 30 days of June, so a column number equals the day of the month.
    EXPECT_EQ(strip->Cols(), 31);
    // This list counts from 0, unlike the strip's columns, so entry 19 is the 20th. Number 1, at
    // 10:00, comes before number 2, at 09:00. Entry 4 is the 5th, where the row of set 0 would
    // show up.
    EXPECT_EQ(v->SchedulNoList().value(19), u"1,2"_qs);
    EXPECT_EQ(v->SchedulNoList().value(4), QString());
    EXPECT_EQ(strip->CellBackColor(1, 20), 255);
    EXPECT_EQ(strip->TextMatrix(1, 20), u"＋"_qs);
    // The 14th is today by the fixed clock and has its own caption colour; the 15th is compared
    // with it as an ordinary day.
    EXPECT_EQ(strip->CellBackColor(0, 14), 0xC0FFC0);
    EXPECT_EQ(strip->CellBackColor(0, 15), 0xE0E0E0);
    // Detail panel of the day.
    v->VsSch1_Click(20);
    ASSERT_EQ(v->SchedulDetails().size(), 2);
    EXPECT_EQ(v->ctl<QLabel>(u"lblSchedulCount"_qs)->text(), u"1/2"_qs);
    EXPECT_EQ(text(v, u"TxCustName"_qs), u"二番"_qs);
    EXPECT_EQ(text(v, u"TxAction"_qs), u"電話"_qs);
    // Moves on to the second schedule. The repeated call shows that stepping stops at the last one
    // rather than wrapping round to the first.
    v->pbSchedulFor_Click(0);
    EXPECT_EQ(v->ctl<QLabel>(u"lblSchedulCount"_qs)->text(), u"2/2"_qs);
    v->pbSchedulFor_Click(0);
    EXPECT_EQ(v->ctl<QLabel>(u"lblSchedulCount"_qs)->text(), u"2/2"_qs);
    v->VsSch1_Click(5);
    EXPECT_EQ(v->ctl<QLabel>(u"lblSchedulCount"_qs)->text(), u"データなし"_qs);
    // List and its filters.
    auto* list = v->ctl<FlexGrid>(u"VsSch2"_qs);
    EXPECT_EQ(column(*list, u"予定日"_qs),
              (QStringList{u"2016/06/20"_qs, u"2016/06/20"_qs, u"2016/06/01"_qs, u"2016/05/01"_qs}));
    // Filter 0 keeps schedules with a 対応日, here number 3 alone; filter 1 keeps the three without
    // one.
    v->ssSelect_Click(0);
    EXPECT_EQ(column(*list, u"予定日"_qs), QStringList{u"2016/06/01"_qs});
    v->ssSelect_Click(1);
    EXPECT_EQ(column(*list, u"予定日"_qs),
              (QStringList{u"2016/06/20"_qs, u"2016/06/20"_qs, u"2016/05/01"_qs}));
    // A list row of another month moves the strip there.
    v->VsSch2_DblClick(3);
    EXPECT_EQ(v->ctl<QLabel>(u"lbSearchYMD"_qs)->text(), u"2016/05"_qs);
    EXPECT_EQ(v->SchedulDetails().value(0).SchedulNo, u"4"_qs);
    // Counts follow the viewer's set.
    v->ssMode_Click(1);
    // The totals cover the customer's schedules regardless of the filter last chosen: 4 in all, 1
    // completed, 3 pending.
    EXPECT_EQ(v->ctl<QLabel>(u"stBar(1)"_qs)->text(), u"総件数： 4件 対応済： 1件 予定： 3件 "_qs);
    v->ssMode_Click(2);
    EXPECT_EQ(v->ctl<QStackedWidget>(u"ssattb"_qs)->currentIndex(), 2);
    EXPECT_EQ(v->ctl<QLabel>(u"stBar(1)"_qs)->text(), u"総件数： 2件 受信数： 1件 送信数： 1件 "_qs);
    // Mails of set 2 only, newest first; the direction ribbons filter.
    auto* mails = v->ctl<FlexGrid>(u"VsMailList"_qs);
    EXPECT_EQ(column(*mails, u"件名"_qs), (QStringList{u"送信メール"_qs, u"受信メール"_qs}));
    v->ssSelectMail_Click(1);
    EXPECT_EQ(column(*mails, u"件名"_qs), QStringList{u"受信メール"_qs});
    v->ssSelectMail_Click(2);
    EXPECT_EQ(column(*mails, u"件名"_qs), QStringList{u"送信メール"_qs});
    // Header sort: all mails, descending, then ascending on the same column; with no
    // mail pressed yet no row is selected.
    const int subject = mails->ColIndex(u"件名"_qs);
    // The highlight is switched off first, so that finding it still off after the sort shows that
    // sorting did not select a row on its own.
    mails->setHighLight(0);
    v->VsMailList_HeaderClick(subject);
    EXPECT_EQ(v->MailSortOrder(), u"DESC"_qs);
    EXPECT_EQ(mails->HighLight(), 0);
    EXPECT_EQ(column(*mails, u"件名"_qs), (QStringList{u"送信メール"_qs, u"受信メール"_qs}));
    v->VsMailList_HeaderClick(subject);
    EXPECT_EQ(v->MailSortOrder(), u"ASC"_qs);
    EXPECT_EQ(column(*mails, u"件名"_qs), (QStringList{u"受信メール"_qs, u"送信メール"_qs}));
    // The No column cannot be sorted by: clicking it leaves the sort key at 件名.
    v->VsMailList_HeaderClick(mails->ColIndex(u"No"_qs));
    EXPECT_EQ(v->MailSortKey(), u"件名"_qs);
    // Stepping for the mail window gives set 2's message files.
    mails->setRow(0);
    int type = 0;
    const QString path = v->RequestMailDataPath(1, type).toString();
    EXPECT_TRUE(path.contains(u"mail2"_qs)) << path.toStdString();
    EXPECT_TRUE(path.endsWith(u".eml"_qs));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

// A right click on the month strip is over with its release: the next left click on a
// day with schedules shows them.
TEST_F(CustViewerTest, AfterARightClickOnTheStripTheNextDayClickShowsItsSchedules) {
    addCustomer(20, u"2"_qs, QStringLiteral("二番"));
    db.execute(u"INSERT INTO アクションマスタ2 (アクションNo,アクション名,表示色) VALUES (3,'電話','255')"_qs);
    addSchedul(u"2"_qs, 20, 1, u"2016/06/20"_qs, QString(), 3, u"10:00"_qs);
    addSchedul(u"2"_qs, 20, 2, u"2016/06/20"_qs, QString(), 3, u"09:00"_qs);
    fCustDisp* v = open(u"20"_qs, 1, 2);
    ASSERT_NE(v, nullptr);
    auto* strip = v->ctl<FlexGrid>(u"VsSch1"_qs);
    // Grid cells count from 1 for the days, but the model leaves out the caption row and column,
    // hence row 0 and col - 1. ShowCell scrolls first, since a column outside the viewport has no
    // point that can be clicked.
    const auto day = [strip](int col) {
        strip->ShowCell(1, col);
        return strip->visualRect(strip->model()->index(0, col - 1)).center();
    };
    // Day 10 has no schedules, so the details stay empty after the right click, and the two found
    // after the left click can only come from day 20.
    QTest::mouseClick(strip->viewport(), Qt::RightButton, {}, day(10));
    ASSERT_TRUE(v->SchedulDetails().isEmpty());
    QTest::mouseClick(strip->viewport(), Qt::LeftButton, {}, day(20));
    EXPECT_EQ(v->SchedulDetails().size(), 2);
    EXPECT_EQ(v->ctl<QLabel>(u"lblSchedulCount"_qs)->text(), u"1/2"_qs);
}

// A click on a day's caption above the cells (where the pointer is no hand) empties the
// detail frame, also the caption of a day with schedules.
TEST_F(CustViewerTest, AClickOnADaysCaptionEmptiesTheDetailFrame) {
    addCustomer(20, u"2"_qs, QStringLiteral("二番"));
    addSchedul(u"2"_qs, 20, 1, u"2016/06/20"_qs, QString(), 3, u"10:00"_qs);
    addSchedul(u"2"_qs, 20, 2, u"2016/06/20"_qs, QString(), 3, u"09:00"_qs);
    fCustDisp* v = open(u"20"_qs, 1, 2);
    ASSERT_NE(v, nullptr);
    auto* strip = v->ctl<FlexGrid>(u"VsSch1"_qs);
    showPagesOf(strip);
    QHeaderView* header = strip->horizontalHeader();
    // Works out the middle of a day's caption in header coordinates. Events are processed after
    // scrolling so the section position is the one on screen; otherwise the click could land on
    // another day.
    const auto caption = [strip, header](int col) {
        strip->ShowCell(1, col);
        QApplication::processEvents();
        return QPoint(header->sectionViewportPosition(col - 1) + header->sectionSize(col - 1) / 2, header->height() / 2);
    };
    const auto counter = [v] { return v->ctl<QLabel>(u"lblSchedulCount"_qs)->text(); };
    // Each step holds a name, an action and the counter text expected after it. The 20th is chosen
    // again between the two caption clicks so that the second click starts from a filled frame and
    // cannot pass merely because the frame was already empty.
    const std::vector<ChoiceStep> steps = {
        {"a left press on the 20th", pressOn(strip, 1, 20), u"1/2"_qs},
        {"a click on the 20th's caption",
         [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption(20)); }, u"データなし"_qs},
        {"the 20th again", pressOn(strip, 1, 20), u"1/2"_qs},
        {"a click on the 5th's caption", [&] { QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption(5)); },
         u"データなし"_qs},
    };
    runChoiceSteps(steps, counter);
    EXPECT_TRUE(v->SchedulDetails().isEmpty());
    // With no schedules loaded there is nothing to step through, so the stepping button is off.
    EXPECT_FALSE(v->ctl<QWidget>(u"pbSchedulFor(0)"_qs)->isEnabled());
    EXPECT_TRUE(v->ctl<QWidget>(u"frmSchedul"_qs)->isVisible());  // the frame keeps its visibility
}

TEST_F(CustViewerTest, TheDayPaneFollowsEveryDayTheUserMakesCurrentOnTheStrip) {
    addCustomer(20, u"2"_qs, QStringLiteral("二番"));
    addSchedul(u"2"_qs, 20, 1, u"2016/06/20"_qs, QString(), 3, u"10:00"_qs);
    addSchedul(u"2"_qs, 20, 2, u"2016/06/20"_qs, QString(), 3, u"09:00"_qs);
    // A single schedule on the 21st, next to the two on the 20th, makes the counter differ between
    // neighbouring days, so a pane that lags one day behind is noticed.
    addSchedul(u"2"_qs, 20, 3, u"2016/06/21"_qs, QString(), 3, u"09:00"_qs);
    fCustDisp* v = open(u"20"_qs, 1, 2);
    ASSERT_NE(v, nullptr);
    auto* strip = v->ctl<FlexGrid>(u"VsSch1"_qs);
    showPagesOf(strip);
    runChoiceSteps(monthStripSteps(strip), [v] { return v->ctl<QLabel>(u"lblSchedulCount"_qs)->text(); });
}

TEST_F(CustViewerTest, ClosingStoresPositionUnlessMinimisedAndShowsCaller) {
    addCustomer(30, QString(), QStringLiteral("小林"));
    // Entry 48 is where this viewer's position is stored. It is cleared first so that a Left other
    // than 0 must come from this closing.
    WindowStateTable[48] = {};
    fCustDisp* v = open(u"30"_qs);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(caller.isVisible());
    v->move(200, 150);
    // Lets the move take effect before the window closes and its position is read.
    QApplication::processEvents();
    v->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(caller.isVisible());
    // A copy by value, needed because the second closing works on the same table entry and is
    // compared with this state.
    const WindowPlacement stored = WindowStateTable[48];
    EXPECT_NE(stored.Left, 0);

    v = open(u"30"_qs);
    ASSERT_NE(v, nullptr);
    v->showMinimized();
    // The move gives the minimised window a different position. If closing stored it all the same,
    // the comparison with the first placement would fail.
    v->move(10, 10);
    QApplication::processEvents();
    v->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(WindowStateTable[48].Left, stored.Left);
    EXPECT_EQ(WindowStateTable[48].Top, stored.Top);
}

// The viewer has no cancelling button: Esc closes nothing. Its closing steps run on 閉じる
// and the close box, so the caller hidden for it comes back.
TEST_F(CustViewerTest, EscClosesNothingAndTheCloseButtonUnloadsAndShowsTheCaller) {
    addCustomer(30, QString(), QStringLiteral("小林"));
    WindowStateTable[48] = {};
    // QPointer turns null when the window is destroyed, which lets the test tell a deleted viewer
    // from one that is merely hidden.
    QPointer<fCustDisp> v = open(u"30"_qs);
    ASSERT_NE(v, nullptr);
    v->show();
    v->move(200, 150);
    QApplication::setActiveWindow(v);
    (void)QTest::qWaitForWindowActive(v);
    // The key goes to the widget with the focus, as a user's key press would. If the platform gave
    // the window no focus, the viewer itself receives it.
    QWidget* focused = QApplication::focusWidget() ? QApplication::focusWidget() : v.data();
    QTest::keyClick(focused, Qt::Key_Escape);
    QApplication::processEvents();
    // Sent before the checks so that a viewer which had closed itself on Esc would already be gone
    // and not pass as alive while awaiting deletion.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(v.isNull());
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(caller.isVisible());
    EXPECT_EQ(fCustDisp::loadedInstance(), v.data());

    QTest::mouseClick(v->findChild<QPushButton*>(QStringLiteral("pbClose")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(v.isNull());
    EXPECT_TRUE(caller.isVisible());
    EXPECT_NE(WindowStateTable[48].Left, 0);
    EXPECT_EQ(fCustDisp::loadedInstance(), nullptr);
}

namespace {

// Adds to the fixture what the mail pane tests share: a viewer sized so that cells have real
// positions, conversion from grid cells to click points, and a search for windows that the viewer
// opens.
class CustViewerMailTest : public CustViewerTest {
protected:
    // The viewer on customer 7 with its mail pane shown, laid out.
    fCustDisp* openOnMails() {
        fCustDisp* v = open(u"7"_qs);
        if (v == nullptr)
            return nullptr;
        v->resize(1200, 900);
        v->ssMode_Click(2);
        QApplication::processEvents();
        return v;
    }
    // Converts the grid's row and column, counted from 1 past the captions, to the model's,
    // counted from 0. It is not meant for row or column 0, which would give an invalid index.
    static QPoint cellPoint(FlexGrid* g, int row, int col) {
        return g->visualRect(g->model()->index(row - 1, col - 1)).center();
    }
    // Finds an open window by class and object name, or returns null. Requiring it to be visible
    // leaves out windows that are closed but not yet deleted.
    template <class W>
    static W* topLevel(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<W*>(w); found && w->objectName() == name && w->isVisible())
                return found;
        return nullptr;
    }
};

TEST_F(CustViewerMailTest, TheSearchButtonOpensTheMailSearchOnTheShownCustomer) {
    addCustomer(7, QString(), QStringLiteral("山田"));
    fCustDisp* v = open(u"7"_qs);
    ASSERT_NE(v, nullptr);
    v->ssMode_Click(2);
    v->ctl<QPushButton>(u"pbMailSearch"_qs)->click();
    auto* search = topLevel<fMailSrch>(u"fMailSrch"_qs);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->MailSrch_CustNumber, u"7"_qs);
    EXPECT_EQ(search->MailSrch_CallType, 1);
    EXPECT_EQ(search->statusText(1), u"顧客番号：7"_qs);
    // The search window is a separate top-level window, so the test closes and deletes it itself;
    // TearDown looks after the viewer alone.
    search->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CustViewerMailTest, APressedGroupRowShowsNoSelection) {
    addCustomer(7, QString(), QStringLiteral("山田"));
    addMail(QString(), u"G1"_qs, 7, 1, u"一通目"_qs, u"2016/06/10"_qs);
    fCustDisp* v = openOnMails();
    ASSERT_NE(v, nullptr);
    auto* mails = v->ctl<FlexGrid>(u"VsMailList"_qs);
    // Row 1 is the heading for the date and row 2 the mail below it. The two clicks use these rows
    // to show the highlight going off for a heading and on for a mail.
    ASSERT_TRUE(mails->IsSubtotal(1)) << "the date group";
    const int subject = mails->ColIndex(u"件名"_qs);
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, cellPoint(mails, 1, subject));
    EXPECT_EQ(mails->HighLight(), 0);
    QTest::mouseClick(mails->viewport(), Qt::LeftButton, {}, cellPoint(mails, 2, subject));
    EXPECT_EQ(mails->HighLight(), 1);
}

TEST_F(CustViewerMailTest, TheListMenuOpensEverySelectedMail) {
    addCustomer(7, QString(), QStringLiteral("山田"));
    addMail(QString(), u"G1"_qs, 7, 1, u"一通目"_qs, u"2016/06/10"_qs);
    addMail(QString(), u"G2"_qs, 7, 1, u"二通目"_qs, u"2016/06/10"_qs);
    fCustDisp* v = openOnMails();
    ASSERT_NE(v, nullptr);
    auto* mails = v->ctl<FlexGrid>(u"VsMailList"_qs);
    ASSERT_EQ(column(*mails, u"GOID"_qs).size(), 2);
    // The selection covers the date heading as well as both mails, so opening the selection must
    // pass over the heading: two reading windows are expected, not three.
    mails->Select(1, 1, mails->Rows() - 1, 1);
    // The right click lands inside the selection, which has to survive it for both mails to be
    // opened.
    QTest::mouseClick(mails->viewport(), Qt::RightButton, {}, cellPoint(mails, 2, 3));
    ASSERT_TRUE(v->mailMenu()->isVisible());
    // Each reading window is modal: note its mail and close it.
    QStringList read;
    // Triggering the menu entry does not return while a modal reading window is up, so the closing
    // must come from a timer started beforehand. The window's own event loop keeps the timer
    // running, and each tick closes whichever reader is active.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&read] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == u"fMailSend"_qs) {
            auto* reader = qobject_cast<fMailSend*>(modal);
            read << reader->ReadMailData;
            reader->setChangeState(u"1"_qs);
            reader->close();
        }
    });
    closer.start(10);
    v->mailMenu()->findChild<QAction*>(u"mnu_mail_open"_qs)->trigger();
    closer.stop();
    ASSERT_EQ(read.size(), 2);
    // The order in which the mails open is left free: the first may be either one, and the second
    // must differ from it.
    EXPECT_TRUE(read[0].endsWith(u"G1.eml"_qs) || read[0].endsWith(u"G2.eml"_qs)) << read[0].toStdString();
    EXPECT_NE(read[0], read[1]);
}

TEST_F(CustViewerMailTest, TheStatusBarTipIsThePanelUnderTheMouse) {
    addCustomer(7, QString(), QStringLiteral("山田"));
    fCustDisp* v = open(u"7"_qs);
    ASSERT_NE(v, nullptr);
    v->resize(1200, 900);
    QApplication::processEvents();
    auto* bar = v->ctl<QWidget>(u"stBar"_qs);
    auto* first = v->ctl<QLabel>(u"stBar(1)"_qs);
    auto* second = v->ctl<QLabel>(u"stBar(2)"_qs);
    first->setText(u"一"_qs);
    second->setText(u"二"_qs);
    // The two points lie just inside the left edge of the first panel and in the middle of the
    // second, so a tip taken from the bar as a whole could not satisfy both.
    const struct {
        int x;
        const char16_t* tip;
    } cases[] = {{first->geometry().left() + 2, u"一"}, {second->geometry().center().x(), u"二"}};
    for (const auto& c : cases) {
        // The move is built and sent by hand, which keeps the result independent of where the real
        // mouse pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(c.x, bar->height() / 2), bar->mapToGlobal(QPointF(c.x, bar->height() / 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        EXPECT_EQ(bar->toolTip(), QString::fromUtf16(c.tip)) << c.x;
    }
}

} // namespace

TEST_F(CustViewerTest, TheDisabledFieldsReadInTheEnabledColoursFromTheirFirstCharacter) {
    addCustomer(9, QString(), QStringLiteral("山田太郎"), u"TEL,携帯電話"_qs,
                {u"03-1234-5678"_qs, u"090-1234-5678"_qs});
    fCustDisp* v = open(u"9"_qs);
    ASSERT_NE(v, nullptr);
    v->resize(1024, 700);
    QApplication::processEvents();
    for (const QString& name : {u"txtKokyaku"_qs, u"txtTel"_qs, u"txtHandyTel"_qs}) {
        SCOPED_TRACE(name.toStdString());
        auto* box = v->ctl<VbTextBox>(name);
        // The fields are disabled through their frame. That is the precondition for the colour
        // checks, since the disabled palette is not used for an enabled box.
        ASSERT_FALSE(box->isEnabled());
        const QPalette& p = box->palette();
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Active, QPalette::Text));
        EXPECT_EQ(p.color(QPalette::Disabled, QPalette::Base), p.color(QPalette::Active, QPalette::Base));
        EXPECT_EQ(box->cursorPosition(), 0);
        // Leaves 8 pixels for the borders of the box; a longer text would be cut off even with the
        // cursor at the start.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), box->width() - 8);
    }
    EXPECT_EQ(text(v, u"txtHandyTel"_qs), u"090-1234-5678"_qs);
}

// What the viewer shows of its settings' captions, its 特選 frame per kind and its schedule pane.
TEST_F(CustViewerTest, CaptionsTheKindsCheckFramesAndTheSchedulePaneLayout) {
    addCustomer(9, QString(), QStringLiteral("鈴木"));
    db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (9,1,0,50000)"_qs);
    db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (9,2,2,5000)"_qs);
    // These settings are shared by the whole process, so the old values are kept and written back
    // once the viewer has loaded with the changed ones.
    const QString train = ConfigSetting.TrainNm, station = ConfigSetting.StationNm;
    ConfigSetting.TrainNm.clear();
    ConfigSetting.StationNm = u"最寄"_qs;
    fCustDisp* v = open(u"9"_qs);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ctl<QLabel>(u"Lab沿線"_qs)->text(), QString()) << "an emptied caption stays empty";
    EXPECT_EQ(v->ctl<QLabel>(u"Lab駅名"_qs)->text(), u"最寄"_qs);
    ConfigSetting.TrainNm = train;
    ConfigSetting.StationNm = station;
    // The captions are taken when a viewer loads, so the free item names need a fresh window and
    // the first one must be gone before it is opened.
    v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The free items' names as the settings give them: a cleared name stays empty.
    const QString free[] = {ConfigSetting.Free1Name, ConfigSetting.Free2Name, ConfigSetting.Free3Name};
    ConfigSetting.Free1Name.clear();
    ConfigSetting.Free2Name = u"駐輪"_qs;
    ConfigSetting.Free3Name = u"保証人"_qs;
    v = open(u"9"_qs);
    ASSERT_NE(v, nullptr);
    const struct {
        int label;
        QString shown;
    } names[] = {{29, QString()}, {30, u"駐輪"_qs}, {31, u"保証人"_qs}};
    for (const auto& n : names)
        EXPECT_EQ(v->ctl<QLabel>(u"lblCustInfo"_qs, n.label)->text(), n.shown) << n.label;
    ConfigSetting.Free1Name = free[0];
    ConfigSetting.Free2Name = free[1];
    ConfigSetting.Free3Name = free[2];
    // 特選 beside 種目 at left 2700 twips, or alone at left 120, whatever the window's width.
    const struct {
        int tab, frame, list, left;
        bool kinds;  // 種目 shown, at left 120 and as wide as the room before 特選
        int windowWidth;
    } kinds[] = {{1, 10215, 10005, 2700, true, 1000}, {2, 12795, 12585, 120, false, 1000},
                 {1, 10215, 10005, 2700, true, 1600}, {2, 12795, 12585, 120, false, 1600}};
    v->show();
    for (const auto& k : kinds) {
        SCOPED_TRACE(QStringLiteral("tab %1, %2 px wide").arg(k.tab).arg(k.windowWidth).toStdString());
        v->resize(k.windowWidth, v->height());
        v->ssKibo_Click(k.tab);
        QApplication::processEvents();
        auto* frame = v->ctl<QWidget>(u"frTokusen"_qs);
        auto* kindFrame = v->ctl<QWidget>(u"frSyumoku"_qs);
        // Positions are measured from the inside of the parent's border, so a change of frame
        // style does not shift the expected values.
        const int inside = frame->parentWidget()->contentsRect().left();
        EXPECT_EQ(frame->width(), k.frame / TwipsPerPixel);
        EXPECT_EQ(v->ctl<QWidget>(u"fgTokusen"_qs)->width(), k.list / TwipsPerPixel);
        EXPECT_EQ(frame->x() - inside, k.left / TwipsPerPixel);
        EXPECT_EQ(kindFrame->isVisible(), k.kinds);
        if (k.kinds) {
            EXPECT_EQ(kindFrame->x() - inside, 120 / TwipsPerPixel);
            // 種目 must end exactly where 特選 begins: from 120 to 2700 twips it is 2580 wide, with
            // neither a gap nor an overlap.
            EXPECT_EQ(kindFrame->x() + kindFrame->width(), frame->x());
        }
    }
    // the detail frame from the strip's row to the list's, the month centred over the strip
    auto* page = v->ctl<QWidget>(u"frmSchedul"_qs)->parentWidget();
    auto* grid = qobject_cast<QGridLayout*>(page->layout());
    ASSERT_NE(grid, nullptr);
    // Writes a widget's place in the grid as name, row, column and span, so a failure shows the
    // complete position in one line. "1,1 3x1" means rows 1 to 3 of column 1, which puts the
    // detail frame beside both the strip in row 1 and the list in row 3.
    const auto at = [grid](const QString& name, QWidget* w) {
        int row = 0, col = 0, rows = 0, cols = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &col, &rows, &cols);
        return QStringLiteral("%1 %2,%3 %4x%5").arg(name).arg(row).arg(col).arg(rows).arg(cols);
    };
    EXPECT_EQ(at(u"frmSchedul"_qs, v->ctl<QWidget>(u"frmSchedul"_qs)), u"frmSchedul 1,1 3x1"_qs);
    EXPECT_EQ(at(u"VsSch1"_qs, v->ctl<QWidget>(u"VsSch1"_qs)), u"VsSch1 1,0 1x1"_qs);
    EXPECT_EQ(at(u"VsSch2"_qs, v->ctl<QWidget>(u"VsSch2"_qs)), u"VsSch2 3,0 1x1"_qs);
    EXPECT_EQ(grid->itemAtPosition(0, 0)->alignment(), Qt::AlignHCenter);
}
