// The band mail and the image mail of the matching window as the staff meet them:
// which properties go into the mail and in which order, what the mail program gets,
// and the recording (sent list, last-sent dates, history, operation log) that happens
// whole or not at all.
#include <gtest/gtest.h>
#include <QLabel>

#include <functional>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/mLogData.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustList.h"
#include "core/syslib/SysLib_input.h"
#include "mail/cMailOutlook.h"
#include "mail/cSenderChecker.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "matching/mail/cMatchingTemplate.h"
#include "matching/window/ISheetConverter.h"
#include "matching/window/fCustMatch.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "schedule/IScheduleRules.h"
#include "sheet/dDrawView.h"
#include "core/shellkt/mShellKt_forms.h"
#include "support/ForcedFailure.h"
#include "support/QueryRows.h"
#include "platform/controls/VbComboBox.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

#include "MatchingWindowFixture.h"

namespace {

// Drives the send buttons of the matching window and looks at what leaves it. LauncherSpy keeps
// the arguments meant for the mail program, RuleSpy the calls to the schedule rules, and SheetStub
// writes small files in place of drawn sheets. BandMail puts them in before a test opens the
// window; the test marks rows, clicks a button and compares arguments, table rows and list
// columns. The hooks are global, so TearDown has to empty them again. The closing BandNumbers test
// needs no window and checks how a number is read from a text.
class LauncherSpy : public Launcher {
public:
    // Starts nothing: the arguments are stored first, then the hook runs, and a fixed non-zero
    // number is returned as the process id.
    qint64 startProgram(const QString&, const QStringList& arguments, const QString&) override {
        args << arguments;
        if (onStart)
            onStart();
        return 4711;
    }
    // Runs at the moment of the hand-over, so that a test can look at the state just then.
    std::function<void()> onStart;
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    QList<QStringList> args;
};

class RuleSpy : public IScheduleRules {
public:
    // Keeps a call as anchors, a bar and the sent numbers, for example 最終帯送信日|101,102,103. Empty
    // numbers leave the bar at the end, as the image sends do.
    bool ScheduleRuleApply(std::int16_t, const QString&, const QString&, bool, const QString& anchors,
                           const QString& sentNos) override {
        calls << anchors + u'|' + sentNos;
        if (onApply)
            onApply();
        return false;
    }
    QStringList calls;
    std::function<void()> onApply; // what the test looks at while the rules are asked
};

// Sheets made into the slot-3 file, or nothing for the numbers listed in fail.
class SheetStub : public ISheetConverter {
public:
    // Writes the sheet where the image store expects slot 3 and returns that path. An empty string
    // tells the caller that the sheet could not be made.
    QString ConvJPEG(const SheetConvertRequest& r) override {
        // Comes before the failure check, so the hook also runs for a sheet that is going to fail.
        if (onConvert)
            onConvert();
        if (fail.contains(r.Number))
            return {};
        const QString path = ImageObject().ImagePath(r.Number, 3, r.Class, PublishFlag::No, 0);
        // A PDF keeps the path and changes what follows the last dot.
        const QString file = r.Pdf ? path.left(path.lastIndexOf(u'.')) + QStringLiteral(".pdf") : path;
        const QString native = AppEnv::nativePath(file);
        // The folder of a property need not exist yet, and open() would not create it.
        QDir().mkpath(QFileInfo(native).absolutePath());
        QFile f(native);
        f.open(QIODevice::WriteOnly);
        // The count goes up with each sheet written, so the first file holds sheet1 and a
        // rewritten one a higher number; a test can tell an old copy from a new sheet by its
        // content.
        f.write("sheet" + QByteArray::number(++made));
        return file;
    }
    // Property numbers whose sheet fails. The tests change it through the shared pointer even
    // after the stub is installed.
    QSet<qint32> fail;
    int made = 0;
    std::function<void()> onConvert;  // runs while the sheets are drawn
};

// The fixture of the window tests: customer 7 with one ticked PC address, properties 101 to 103,
// templates whose output is easy to find in a body, and the spies in their global places.
class BandMail : public MatchingWindowFixture<> {
protected:
    // The fixed time gives the dates the tests expect: 16/06/14 in the sent list, 2016/06/14 in
    // the customer table and 16/06/14 10:05 in the history.
    BandMail() : MatchingWindowFixture(QDateTime(QDate(2016, 6, 14), QTime(10, 5))) {}

    void SetUp() override {
        // Globals are copied before anything below changes them.
        savedCustomer = CurrentCustomer;
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        // A record becomes one line of four parts, for example 帯送信|顧客カルテ|物件マッチング|3物件分.
        mLogData::setSink([this](const mLogData::Record& r) { log << QStringList{r.action, r.func[0], r.func[1], r.func[2]}.join(u'|'); });
        MatchingWindowFixture::SetUp();
        savedUser = cSenderChecker::instance().UserName();
        cSenderChecker::instance().setUserName(QStringLiteral("tester"));
        // The history starts with 前, so a test sees that new lines are put above the old text.
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,接客履歴) VALUES (7,'山田','前')"));
        // The numbers fit fillMatched, which gives row r the property 100 + r.
        for (int no : {101, 102, 103})
            addProperty(no);
        QDir().mkpath(cMatchingTemplate::TemplateFolder());
        // Each template exists as text and as HTML. L= and P= tell the plain and the ph template
        // apart, and the parts wrap a property's name in angle brackets, so 101 shows up in a body
        // as <物件101>.
        for (const char* ext : {".txt", ".html"}) {
            writeTemplate(QStringLiteral("matching_c") + QString::fromLatin1(ext), QStringLiteral("L=[[ %物件情報% ]]"));
            writeTemplate(QStringLiteral("matching_ph") + QString::fromLatin1(ext), QStringLiteral("P=[[ %物件情報% ]]"));
            writeTemplate(QStringLiteral("matching_parts") + QString::fromLatin1(ext), QStringLiteral("<[[ %物件名% ]]>"));
            writeTemplate(QStringLiteral("matching_parts_ph") + QString::fromLatin1(ext), QStringLiteral("<[[ %物件名% ]]>"));
        }
        // Answers in place of the signature choice and notes the action number it was asked for.
        // The text before the bars becomes the subject: PhMode 1 gives 件名1. Header and contents
        // follow as the body.
        fSignChoice::setChooser([this](const fSignChoice& c, bool, bool) {
            actions << c.ActionNo;
            return QStringLiteral("件名%1||||").arg(c.PhMode) + c.Header + c.AddContents;
        });
        Launcher::setInstance(&launcher);
        IScheduleRules::setInstance(&rules);
        // An executable file for the mail program setting. LauncherSpy takes over the start, so
        // the script itself is not run.
        const QString mailer = bin.path() + QStringLiteral("/xdg-email");
        QFile f(mailer);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cMailOutlook::setMailProgram(mailer);
        sheets = std::make_shared<SheetStub>();
        // The stub is shared with the converter's global place, while the test keeps its own
        // pointer for changing fail and onConvert.
        ISheetConverter::install(sheets);
        // No wishes, so the tests fill the matched list by hand; one that wants a real match adds
        // a wish before open().
        request.Wishes = std::make_shared<WishArray>();
        request.Customer = MatchingCustomer{7, QStringLiteral("山田"), {}, {}, {}};
        // Starts from an empty record, so the mobile addresses are blank and unticked unless a
        // test sets them.
        CurrentCustomer = CurrentCustomerRecord{};
        CurrentCustomer.CustNo = 7;
        CurrentCustomer.CustName = QStringLiteral("山田");
        CurrentCustomer.Email[0] = QStringLiteral("p@example.jp");
        CurrentCustomer.EmailCheck[0] = 1;
    }
    // The base goes first, with the spies still in place. After it the hooks are emptied: launcher
    // and rules are members, and the sink and the chooser hold this, so they would point to a
    // destroyed fixture.
    void TearDown() override {
        MatchingWindowFixture::TearDown();
        WindowRegistry::registerFactory<fMailSendRequest>({});
        ISheetConverter::install(nullptr);
        cMailOutlook::setMailProgram(QString());
        Launcher::setInstance(nullptr);
        IScheduleRules::setInstance(nullptr);
        SysLib::setCtrlKeyProbe({});
        fSignChoice::setChooser({});
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        CurrentCustomer = savedCustomer;
        cSenderChecker::instance().setUserName(savedUser);
    }

    // The properties differ in number, code and name only. The rent of 50000 lies within the 40000
    // to 60000 that one test asks for.
    void addProperty(qint64 no) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件コード,物件名,種別,物件分類,賃料) VALUES (?,?,?,0,0,50000)"),
                   {no, QStringLiteral("C-") + QString::number(no), QStringLiteral("物件") + QString::number(no)});
    }
    // Written in code page 932, replacing an earlier file. A failed ASSERT leaves this helper
    // only, and the calling test goes on with its failure noted.
    void writeTemplate(const QString& name, const QString& text) {
        QFile f(cMatchingTemplate::TemplateFolder() + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text));
    }
    // Matched rows 101.. with marks and orders ("" none).
    static void fillMatched(fCustMatch* w, const QStringList& marks, const QStringList& orders = {}) {
        FlexGrid* m = w->matchList();
        // Row 0 is the heading, so n marks need n + 1 rows. The old rows count for nothing: each
        // call sets the list anew.
        m->setRows(int(marks.size()) + 1);
        int counter = 1;
        for (int r = 1; r <= marks.size(); ++r) {
            m->setTextMatrix(r, 0, QString::number(r));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("No")), QString::number(100 + r));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("物件名")), QStringLiteral("物件") + QString::number(100 + r));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("分類")), QStringLiteral("0"));
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信")), marks[r - 1]);
            // The orders may be fewer than the marks; rows past their end get none.
            const QString order = r <= orders.size() ? orders[r - 1] : QString();
            m->setTextMatrix(r, m->ColIndex(QStringLiteral("送信順番")), order);
            if (!order.isEmpty())
                ++counter;
        }
        // The next free place is one more than the orders given: two orders leave 3, none leaves
        // 1.
        w->NextSendOrder = counter;
    }
    // The column without its heading, joined by commas, such as 103,104,105. A list without rows
    // gives an empty string, and so does a single empty cell.
    static QString column(fCustMatch* w, const QString& key) {
        QStringList out;
        FlexGrid* m = w->matchList();
        for (int r = 1; r < m->Rows(); ++r)
            out << m->TextMatrix(r, m->ColIndex(key));
        return out.join(u',');
    }
    // Calls the button directly, so the window need not be shown. A disabled button ignores the
    // call, as it would a user's click.
    static void click(fCustMatch* w, const char* name) { w->findChild<QPushButton*>(QString::fromLatin1(name))->click(); }
    // Sets every item, ticking the given ones and clearing the others, so a second call replaces
    // the earlier choice. Items count from 1.
    static void tickKinds(fCustMatch* w, const QList<int>& items) {
        auto list = w->sendPictureKinds()->CheckItems();
        for (int i = 1; i <= list->Count(); ++i)
            list->Item(i)->setValue(items.contains(i));
    }
    // One line for each property, with the dates of band, drawing and photo in that order:
    // 101||16/06/14| is a drawing without a photo.
    QStringList sentRows() {
        return queryRows(db, QStringLiteral("SELECT 物件番号, 帯送信, 図面送信, 写真送信 FROM 送信済みリスト ORDER BY 物件番号"));
    }
    // The three last-sent dates and then the history of customer 7.
    QStringList customer() {
        return queryRows(db, QStringLiteral("SELECT 最終帯送信日, 最終図面送信日, 最終写真送信日, 接客履歴 FROM 顧客マスタ WHERE 顧客番号=7"));
    }
    // Collects the argument after each --attach. A hand-over that did not take place gives an
    // empty list, since value() returns a default beyond the end.
    QStringList attachments(int call) const {
        QStringList out;
        const QStringList& a = launcher.args.value(call);
        for (qsizetype i = 0; i + 1 < a.size(); ++i)
            if (a[i] == QStringLiteral("--attach"))
                out << a[i + 1];
        return out;
    }
    // The argument after the first occurrence of the option; empty if the option is absent or
    // stands last.
    QString argAfter(int call, const char* option) const {
        const QStringList& a = launcher.args.value(call);
        const qsizetype i = a.indexOf(QString::fromLatin1(option));
        return i >= 0 && i + 1 < a.size() ? a[i + 1] : QString();
    }
    // A photo file of the property's slot as the image store names it.
    void writePhoto(qint32 no, int slot) {
        // The slot is one below the item in the list of kinds: 写真1 is item 5 and lies in slot 4,
        // just as the sheet, item 4, goes to slot 3.
        const QString path = AppEnv::nativePath(ImageObject().ImagePath(no, slot, 0, PublishFlag::No, 0));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("photo");
    }

    QTemporaryDir bin;
    CurrentCustomerRecord savedCustomer;
    QString savedUser;
    bool savedLogging = false;
    LauncherSpy launcher;
    RuleSpy rules;
    std::shared_ptr<SheetStub> sheets;
    QList<int> actions;
    QStringList log;
};

TEST_F(BandMail, TextMailListsOrderedRowsFirstAndRecordsTheSend) {
    fCustMatch* w = open();
    // Row 1 is second, row 2 first and row 3 has no place, so the mail must list 102, 101, 103.
    fillMatched(w, {QStringLiteral("送信"), QStringLiteral("送信"), QStringLiteral("送信")},
                {QStringLiteral("2番目"), QStringLiteral("1番目")});
    click(w, "pbTxSend");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    EXPECT_EQ(actions, QList<int>{2});
    ASSERT_EQ(launcher.args.size(), 1);
    // PhMode 1 of the chooser shows that the PC mail was asked for.
    EXPECT_EQ(argAfter(0, "--subject"), QStringLiteral("件名1"));
    const QString body = argAfter(0, "--body");
    EXPECT_TRUE(body.startsWith(QStringLiteral("山田様\r\n"))) << body.toStdString();
    const qsizetype first = body.indexOf(QStringLiteral("<物件102>")), second = body.indexOf(QStringLiteral("<物件101>")),
                    third = body.indexOf(QStringLiteral("<物件103>"));
    // Positions above 0 also prove that the names were found, since indexOf gives -1 otherwise.
    EXPECT_TRUE(first > 0 && first < second && second < third) << body.toStdString();
    // Sorted by property number, so this says nothing of the order in the mail.
    EXPECT_EQ(sentRows(), (QStringList{"101|16/06/14||", "102|16/06/14||", "103|16/06/14||"}));
    EXPECT_EQ(customer(), QStringList{QStringLiteral("2016/06/14|||16/06/14 10:05 帯送信\r\n前")});
    EXPECT_TRUE(log.contains(QStringLiteral("帯送信|顧客カルテ|物件マッチング|3物件分"))) << log.join(u'/').toStdString();
    // The rules get the numbers in the order of the list rows, not in that of the mail.
    EXPECT_EQ(rules.calls, QStringList{QStringLiteral("最終帯送信日|101,102,103")});
    // Just the heading is left: rows that were sent leave the matched list.
    EXPECT_EQ(w->matchList()->Rows(), 1);
    EXPECT_EQ(w->NextSendOrder, 0);
    EXPECT_TRUE(w->mailsMade);
    // the count below "前回送信リスト"
    auto* count = w->findChild<QLabel*>(QStringLiteral("lbSend"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->text(), QStringLiteral("3件"));
}

// An HTML band mail handed to the mail program (route 1): the plain template and signature
// text joined to the list keeps its angle brackets and ampersands as text.
TEST_F(BandMail, AnHtmlMailByTheMailProgramKeepsTheSignatureAsText) {
    // Together with the HTML mail type chosen below, this leads to the mail program and its plain
    // body.
    ConfigSetting.OutlookMode = 1;
    // Replaces the fixture's chooser with one whose text looks like markup; a tag parser would
    // swallow the address in angle brackets.
    fSignChoice::setChooser([](const fSignChoice& c, bool, bool) {
        return QStringLiteral("件名%1||||").arg(c.PhMode) + c.Header
             + QStringLiteral("<ご案内>\r\nABC不動産 <info@abc.example> &copy 2016");
    });
    fCustMatch* w = open();
    fillMatched(w, {QStringLiteral("送信")});
    w->findChild<VbComboBox*>(QStringLiteral("cmbMailType"))->setListIndex(1);
    click(w, "pbTxSend");
    ASSERT_EQ(launcher.args.size(), 1);
    const QString body = argAfter(0, "--body");
    // The line break, given as CR LF, arrives as a single LF.
    EXPECT_TRUE(body.contains(QStringLiteral("<ご案内>\nABC不動産 <info@abc.example> &copy 2016"))) << body.toStdString();
}

TEST_F(BandMail, MixedMailUnderRentChangeCountsTheResend) {
    // A row already told of a rent change once: the flag is set and the count stands at 1.
    db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,賃料変更Flg,賃料変更送信回数,案内) "
                              "VALUES (7,103,'物件103',1,TRUE,1,FALSE)"));
    fCustMatch* w = open();
    // Chosen before the sent list is searched, so that the row is looked for in the list of this
    // mail kind.
    w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(4)"))->setChecked(true);
    FlexGrid* s = w->sendList();
    const int r = s->FindRow(QStringLiteral("103"), 1, s->ColIndex(QStringLiteral("No")));
    ASSERT_GT(r, 0);
    // One row to send again and one new match go into the same mail.
    s->setTextMatrix(r, s->ColIndex(QStringLiteral("送信")), QStringLiteral("再送"));
    fillMatched(w, {QStringLiteral("送信")});
    click(w, "pbTxSend");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    // The rent change asks for action 14, where the plain band mail asks for 2.
    EXPECT_EQ(actions, QList<int>{14});
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 物件番号, 帯送信 FROM 送信済みリスト WHERE 物件番号=101")),
              QStringList{"101|16/06/14"});
    // The count goes from 1 to 2, and the flag is cleared now that the customer has been told.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 賃料変更送信回数, 賃料変更Flg, 帯送信 FROM 送信済みリスト WHERE 物件番号=103")),
              QStringList{"2|False|16/06/14"});
    // The two kinds leave a history line each, the rent change above the band mail and both above
    // the old text.
    EXPECT_EQ(customer(), QStringList{QStringLiteral("2016/06/14|||16/06/14 10:05 賃料変更送信\r\n16/06/14 10:05 帯送信\r\n前")});
    EXPECT_TRUE(log.contains(QStringLiteral("帯送信|顧客カルテ|物件マッチング|1物件分")));
    EXPECT_TRUE(log.contains(QStringLiteral("賃料変更送信|顧客カルテ|物件マッチング|1物件分")));
}

// A pair stored twice (older data): the re-sent listing writes its own stored row only,
// and a registration of a pair the sent list holds brings that row up to date.
TEST_F(BandMail, AResendWritesOnlyItsOwnRowAndARegistrationAddsNoSecondRow) {
    // Two rows alike but for the rank, so a write that goes by customer and property alone would
    // change both.
    for (const char* rank : {"A", "B"})
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,ランク,帯送信) "
                                  "VALUES (7,103,'物件103',1,?,'16/01/01')"),
                   {QString::fromLatin1(rank)});
    fCustMatch* w = open();
    // The buttons get real mouse events below, so the window is shown.
    w->show();
    FlexGrid* s = w->sendList();
    // Found by its rank: a search for 103 could stop at the row with rank A.
    int r = 0;
    for (int i = 1; i < s->Rows(); ++i)
        if (s->TextMatrix(i, s->ColIndex(QStringLiteral("ランク"))) == u"B")
            r = i;
    ASSERT_GT(r, 0);
    s->setTextMatrix(r, s->ColIndex(QStringLiteral("送信")), QStringLiteral("再送"));
    fillMatched(w, {QStringLiteral("送信")});
    auto* send = w->findChild<QPushButton*>(QStringLiteral("pbTxSend"));
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    // Rank A keeps its old date, and the row that was sent again gets the new one.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT ランク, 帯送信 FROM 送信済みリスト WHERE 物件番号=103 ORDER BY ランク")),
              (QStringList{"A|16/01/01", "B|16/06/14"}));

    // 不要 for a property whose pair is stored already (the sent list of 商談中 shows
    // other classes only): the stored row takes the rank, no second row is added
    db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,ランク,帯送信) "
                              "VALUES (7,102,'物件102',1,'A','16/01/01')"));
    w->findChild<QAbstractButton*>(QStringLiteral("rbnSelectMail(1)"))->setChecked(true);
    // The mark stands in row 2, which is property 102; row 1 stays unmarked.
    fillMatched(w, {QString(), QStringLiteral("不要")});
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbFuyou")), Qt::LeftButton);
    // The rank changes to 不, while the band date stays, because no mail went out.
    EXPECT_EQ(queryRows(db, QStringLiteral("SELECT ランク, 帯送信 FROM 送信済みリスト WHERE 物件番号=102")),
              QStringList{"不|16/01/01"});
}

TEST_F(BandMail, RowsLeftAfterASendKeepTheirIconsAndColours) {
    // A wish for rents from 40000 to 60000; the three properties at 50000 fit it, so open() fills
    // the list itself, with icons and colours that fillMatched would not set.
    cCustMatch wish;
    wish.lngSyubetu = 0;
    wish.dblPay1 = 40000;
    wish.dblPay2 = 60000;
    (*request.Wishes)[1] = wish;
    request.Matching[1] = 1;
    fCustMatch* w = open();
    FlexGrid* m = w->matchList();
    // The heading and three matches.
    ASSERT_EQ(m->Rows(), 4);
    const int noCol = m->ColIndex(QStringLiteral("No"));
    // Copies of one pixmap share the cache key, so comparing keys shows whether a cell holds this
    // very icon.
    const qint64 icon = fCustMatch::IconPicture(QStringLiteral("HPOPEN")).cacheKey();
    // The order of the matches is not taken for granted, so the row is searched for.
    const int first = m->FindRow(QStringLiteral("101"), 1, noCol);
    ASSERT_GT(first, 0);
    m->setTextMatrix(first, m->ColIndex(QStringLiteral("送信")), QStringLiteral("送信"));
    click(w, "pbTxSend");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    ASSERT_EQ(m->Rows(), 3);
    // The rows behind a removed one move up; picture and colour have to move with their text.
    for (int r = 1; r < m->Rows(); ++r) {
        EXPECT_NE(m->TextMatrix(r, noCol), QStringLiteral("101"));
        EXPECT_EQ(m->CellPicture(r, noCol).cacheKey(), icon) << r;
        EXPECT_EQ(m->CellBackColor(r, noCol), 0x8080FF) << r;
    }
}

TEST_F(BandMail, ComposeWindowNotSentRecordsOnlyWithCtrlHeld) {
    ConfigSetting.OutlookMode = 2;
    int opened = 0;
    // Takes the place of the compose window: it counts the call, reports through the Sent pointer
    // that nothing was sent, and opens nothing.
    WindowRegistry::registerFactory<fMailSendRequest>([&](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
        ++opened;
        EXPECT_TRUE(r.Modal);
        if (r.Sent)
            *r.Sent = false;
        return nullptr;
    });
    // The plain pass comes first, because the pass with Ctrl leaves a sent row and the plain one
    // expects none.
    for (bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "ctrl" : "plain");
        SysLib::setCtrlKeyProbe([ctrl] { return ctrl; });
        fCustMatch* w = open();
        fillMatched(w, {QStringLiteral("送信")});
        click(w, "pbTxSend");
        EXPECT_EQ(sentRows(), ctrl ? QStringList{"101|16/06/14||"} : QStringList{});
        // A recorded row leaves the list, so the column is empty; otherwise the mark stays for
        // another try.
        EXPECT_EQ(column(w, QStringLiteral("送信")), ctrl ? QString() : QStringLiteral("送信"));
        delete w;
    }
    EXPECT_EQ(opened, 2);
}

TEST_F(BandMail, ImageMailDropsPropertiesWithoutImagesAndHandsOverCopies) {
    writePhoto(101, 4);
    writePhoto(103, 4);
    // 101 has both sheet and photo, 103 its photo only and 102 nothing. The number 102 is added
    // further down, before the click.
    sheets->fail = {103};
    // With this setting the sheet of 101 is attached as a PDF.
    ConfigSetting.SendDrawType = 1;
    answer = 1;  // はい (全て処理続行)
    fCustMatch* w = open();
    tickKinds(w, {4, 5});  // 図面, 写真1
    sheets->fail << 102;
    fillMatched(w, {QStringLiteral("送信"), QStringLiteral("送信"), QStringLiteral("送信")},
                {QStringLiteral("1番目"), QStringLiteral("2番目"), QStringLiteral("3番目")});
    // 102 has no photo and its sheet fails: dropped, 103 closes up to 2番目
    click(w, "pbTxZuSend");
    ASSERT_EQ(messages.size(), 1) << messages.join(u'/').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("物件番号 : 102の画像データは存在しません。")));
    // The image mail asks for action 3.
    EXPECT_EQ(actions, QList<int>{3});
    ASSERT_EQ(launcher.args.size(), 1);
    const QStringList files = attachments(0);
    ASSERT_EQ(files.size(), 3);  // 101 sheet (PDF), 101 photo, 103 photo; 103's failed sheet is not attached
    EXPECT_TRUE(files[0].endsWith(QStringLiteral(".pdf"))) << files[0].toStdString();
    const QString folder = QFileInfo(files[0]).absolutePath();
    // The files lie in a hand-over folder under the user's name, not in the image store.
    EXPECT_TRUE(folder.contains(QStringLiteral("/tester/handover-"))) << folder.toStdString();
    for (const QString& f : files)
        EXPECT_TRUE(QFileInfo::exists(f)) << f.toStdString();
    // 103 gets no drawing date, as its sheet was not in the mail; 102 gets no row at all.
    EXPECT_EQ(sentRows(), (QStringList{"101||16/06/14|16/06/14", "103|||16/06/14"}));
    EXPECT_EQ(customer(), QStringList{QStringLiteral("|2016/06/14|2016/06/14|16/06/14 10:05 画像送信\r\n前")});
    // Two dates were stamped, so the anchors are joined by a comma; the part for the sent numbers
    // is empty.
    EXPECT_EQ(rules.calls, QStringList{QStringLiteral("最終図面送信日,最終写真送信日|")});
    // The dropped property stays in the list but has lost its mark.
    EXPECT_EQ(column(w, QStringLiteral("No")), QStringLiteral("102"));
    EXPECT_EQ(column(w, QStringLiteral("送信")), QString());
    auto* sentLog = w->findChild<QTextEdit*>(QStringLiteral("rtxtSend"));
    ASSERT_NE(sentLog, nullptr);
    EXPECT_FALSE(sentLog->toPlainText().isEmpty());
    EXPECT_EQ(sentLog->textCursor().position(), 0);  // the result lines read from the first

    // a second send rewrites the sheet; the first hand-over's copy stays as it was
    QFile first(files[0]);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    const QByteArray before = first.readAll();
    first.close();
    // Clears the record of the first send, so that 101 can be sent as new once more.
    db.execute(QStringLiteral("DELETE FROM 送信済みリスト"));
    fillMatched(w, {QStringLiteral("送信")});
    click(w, "pbTxZuSend");
    ASSERT_EQ(launcher.args.size(), 2);
    EXPECT_NE(QFileInfo(attachments(1).value(0)).absolutePath(), folder);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    // The stub wrote the sheet again with a higher number, so a file shared by both mails would
    // read differently here.
    EXPECT_EQ(first.readAll(), before);
}

// While the images are collected the window takes no input: a bulk mark pressed then
// marks nothing, so only the rows that went into the mail are recorded as sent.
TEST_F(BandMail, AMarkPressedWhileTheImagesAreCollectedIsNotRecordedAsSent) {
    // 103 has a photo as well, so it could be sent if the press took effect.
    for (int no : {101, 102, 103})
        writePhoto(no, 4);
    fCustMatch* w = open();
    tickKinds(w, {4, 5});  // 図面, 写真1
    fillMatched(w, {QStringLiteral("送信"), QStringLiteral("送信"), QString()});
    // The hook runs for every sheet; the press is to happen once.
    bool pressed = false;
    sheets->onConvert = [&] {
        if (pressed)
            return;
        pressed = true;
        w->findChild<QPushButton*>(QStringLiteral("RbnAllSend"))->click();
        // Lets waiting events run while the send is still at work, as a user's input would.
        QCoreApplication::processEvents();
    };
    click(w, "pbTxZuSend");
    // The hook refers to local variables of this test, so it is emptied once the send is over.
    sheets->onConvert = {};
    // Proves that the press took place; without it the checks below would pass for no reason.
    ASSERT_TRUE(pressed);
    ASSERT_EQ(launcher.args.size(), 1) << messages.join(u'/').toStdString();
    EXPECT_EQ(attachments(0).size(), 4);  // sheet and photo of 101 and 102
    EXPECT_EQ(sentRows(), (QStringList{"101||16/06/14|16/06/14", "102||16/06/14|16/06/14"}));
    EXPECT_EQ(column(w, QStringLiteral("No")), QStringLiteral("103"));
    // The block ends with the send: both buttons can be used again.
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("RbnAllSend"))->isEnabled());
    EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("pbTxZuSend"))->isEnabled());
}

// On the image road a last-sent date that cannot be stamped is passed over without a
// word: the lists, the log and the history are still recorded.
TEST_F(BandMail, AnImageSendWhoseDatesCannotBeStampedIsStillRecorded) {
    writePhoto(101, 4);
    fCustMatch* w = open();
    tickKinds(w, {5});  // 写真1
    fillMatched(w, {QStringLiteral("送信")});
    // Refuses just the update that would stamp the photo date. The history goes into the same
    // table, and its update still passes.
    failWritesWhen(db, QStringLiteral("顧客マスタ"), "UPDATE", QStringLiteral("NEW.最終写真送信日 = '2016/06/14'"));
    click(w, "pbTxZuSend");
    // Lifted before the checks, so that nothing later in the test runs into it.
    clearForcedFailures(db);
    ASSERT_EQ(launcher.args.size(), 1) << messages.join(u'/').toStdString();
    EXPECT_TRUE(titles.isEmpty()) << titles.join(u'/').toStdString();
    EXPECT_EQ(sentRows(), QStringList{"101|||16/06/14"});
    // The three dates are empty, yet the history has its line.
    EXPECT_EQ(customer(), QStringList{QStringLiteral("|||16/06/14 10:05 画像送信\r\n前")});
    EXPECT_EQ(log.size(), 1);
}

// A PC hand-over that fails ends the mail route with its one box: no mobile mail, and
// nothing is recorded as sent.
TEST_F(BandMail, AFailedPcHandOverSendsNoMobileMailAndRecordsNothing) {
    // The PC address comes first and fails; the ticked mobile address would work if the route went
    // on.
    CurrentCustomer.Email[0] = QStringLiteral("山田 太郎");  // no plain address
    CurrentCustomer.PhEmail[0] = QStringLiteral("m@example.jp");
    CurrentCustomer.PhEmailCheck[0] = 1;
    fCustMatch* w = open();
    fillMatched(w, {QStringLiteral("送信")});
    click(w, "pbTxSend");
    EXPECT_TRUE(launcher.args.isEmpty()) << "no mobile hand-over";
    // One title in the list means one box.
    EXPECT_EQ(titles, QStringList{QStringLiteral("メール送信")});
    EXPECT_TRUE(sentRows().isEmpty());
    // The mark stays, so the staff can correct the address and send again.
    EXPECT_EQ(column(w, QStringLiteral("送信")), QStringLiteral("送信"));
}

TEST_F(BandMail, TheSheetViewIsUnloadedBeforeTheImageMailIsHandedOver) {
    writePhoto(101, 4);
    fCustMatch* w = open();
    tickKinds(w, {4, 5});  // 図面, 写真1
    fillMatched(w, {QStringLiteral("送信")});
    dDrawView::instance();  // left loaded by an earlier sheet
    ASSERT_TRUE(mShellKt::IsFormLoaded(QStringLiteral("dDrawView")));
    // Starts as true, so the test also fails if the hook never runs.
    bool loadedAtHandOver = true;
    // Looks at the moment of the hand-over; a check after the click could not tell whether the
    // view went before or after it.
    launcher.onStart = [&] { loadedAtHandOver = mShellKt::IsFormLoaded(QStringLiteral("dDrawView")); };
    click(w, "pbTxZuSend");
    launcher.onStart = {};
    ASSERT_EQ(launcher.args.size(), 1) << messages.join(u'/').toStdString();
    EXPECT_FALSE(loadedAtHandOver);
    EXPECT_EQ(dDrawView::loaded(), nullptr);
}

TEST_F(BandMail, ImageMailOfResentRowsOnlyCarriesTheirImages) {
    // Nothing is marked in the matched list: the row sent again is the whole content of the mail.
    db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,案内) VALUES (7,103,'物件103',1,FALSE)"));
    writePhoto(103, 4);
    fCustMatch* w = open();
    tickKinds(w, {5});  // 写真1
    FlexGrid* s = w->sendList();
    const int r = s->FindRow(QStringLiteral("103"), 1, s->ColIndex(QStringLiteral("No")));
    ASSERT_GT(r, 0);
    s->setTextMatrix(r, s->ColIndex(QStringLiteral("送信")), QStringLiteral("再送"));
    click(w, "pbTxZuSend");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    ASSERT_EQ(launcher.args.size(), 1);
    const QStringList files = attachments(0);
    ASSERT_EQ(files.size(), 1);
    QFile photo(files[0]);
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    // The content set by writePhoto shows that the real photo was copied, not just a file of its
    // name.
    EXPECT_EQ(photo.readAll(), QByteArray("photo"));
    // the result lines read from the first
    auto* resent = w->findChild<QTextEdit*>(QStringLiteral("rtxtResend"));
    ASSERT_NE(resent, nullptr);
    EXPECT_FALSE(resent->toPlainText().isEmpty());
    EXPECT_EQ(resent->textCursor().position(), 0);
}

// A send kind without a date column stamps nothing and applies no rule, yet a missing
// customer is still reported and the customer list still marked out of date.
TEST_F(BandMail, ALastSentDateOfAnUnknownKindStampsNothingButStillChecksTheCustomer) {
    fCustMatch* w = open();
    // Kinds 8 and -1 have no date column and kind 0 has one; customer 99 does not exist. The case
    // that stamps stands last, since the date is not cleared between the cases and the earlier
    // ones expect it empty.
    const struct {
        int kind;
        std::int32_t customer;
        bool missing;
        bool reload;
        const char* mailDate;
        const char* rule;
    } cases[] = {
        {8, 7, false, true, "", nullptr},
        {-1, 7, false, true, "", nullptr},
        {8, 99, true, false, "", nullptr},
        {0, 99, true, false, "", nullptr},
        {0, 7, false, true, "2016/06/14", "最終メール送信日|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.customer);
        // Reset for each case, or the true of an earlier one would hide that a later one leaves
        // the flag alone.
        gblnCustListReload = false;
        rules.calls.clear();
        // The return value is true when the customer was not found; in that case the list is not
        // marked for a reload.
        EXPECT_EQ(w->UpdateLastSentDate(c.kind, c.customer, QStringLiteral("101")), c.missing);
        EXPECT_EQ(gblnCustListReload, c.reload);
        EXPECT_EQ(rules.calls, c.rule ? QStringList{QString::fromUtf8(c.rule)} : QStringList{});
        EXPECT_EQ(queryRows(db, QStringLiteral("SELECT 最終メール送信日 FROM 顧客マスタ WHERE 顧客番号=7")),
                  QStringList{QString::fromUtf8(c.mailDate)});
    }
    // The flag is global, so it is left as false for the tests that follow.
    gblnCustListReload = false;
}

// The bulk ribbon is released at the normal end of a band send, not by its error handler.
TEST_F(BandMail, OnlyTheNormalEndReleasesTheBulkRibbon) {
    // The failing send comes first; the forced failure is lifted at the start of the next pass.
    for (const bool failing : {true, false}) {
        SCOPED_TRACE(failing);
        clearForcedFailures(db);
        db.execute(QStringLiteral("DELETE FROM 送信済みリスト"));
        if (failing)
            failWritesWhen(db, QStringLiteral("送信済みリスト"), "INSERT", QStringLiteral("NEW.物件番号 = 101"));
        fCustMatch* w = open();
        // The rows start without marks, so the marks that lead to the send come from the ribbon.
        fillMatched(w, {QString(), QString()});
        auto* ribbon = w->findChild<QPushButton*>(QStringLiteral("RbnAllSend"));
        ribbon->click();  // marks every matched row
        ASSERT_TRUE(ribbon->isChecked());
        // Emptied so that a box of the first pass is not counted in the second.
        titles.clear();
        click(w, "pbTxSend");
        EXPECT_EQ(titles.contains(QStringLiteral("メール送信エラー")), failing);
        // After a failure the ribbon stays pressed with the text ﾘｾｯﾄ; after a normal end it is up
        // again and reads 全送信.
        EXPECT_EQ(ribbon->isChecked(), failing);
        EXPECT_EQ(ribbon->text(), failing ? QStringLiteral("ﾘｾｯﾄ") : QStringLiteral("全送信"));
        // The send button comes back in both cases, unlike the ribbon.
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("pbTxSend"))->isEnabled());
        delete w;
    }
    clearForcedFailures(db);
}

// A recording that fails after the mail went out keeps what was stored before the
// failure, with the send's log and history lines; a band date that cannot be stamped
// comes after the lists are recorded. Either way the error box of the command follows.
TEST_F(BandMail, AFailedRecordingKeepsWhatWasSentAndTheMobileLimitStops) {
    for (int no : {104, 105})
        addProperty(no);
    // One failure and what remains after it: the write that is refused, the sent rows, the dates
    // before the history, and the numbers left in the matched list.
    struct Case {
        const char* name;
        const char* table;
        const char* event;
        const char* when;
        QStringList rows;
        const char* customer;
        const char* left;  // the matched list afterwards
    };
    const QString history = QStringLiteral("16/06/14 10:05 帯送信\r\n前");
    const QString sent = QStringLiteral("|16/06/14||");
    fCustMatch* w = nullptr;
    // First the third of five inserts fails: 101 and 102 are stored and leave the list, 103 to 105
    // stay, and the date is stamped all the same. Then the date fails: the five rows are stored
    // and the list is empty.
    for (const Case& c :
         {Case{"third sent row", "送信済みリスト", "INSERT", "NEW.物件番号 = 103", {"101" + sent, "102" + sent},
               "2016/06/14|||", "103,104,105"},
          Case{"last-sent date", "顧客マスタ", "UPDATE", "NEW.最終帯送信日 = '2016/06/14'",
               {"101" + sent, "102" + sent, "103" + sent, "104" + sent, "105" + sent}, "~|||", ""}}) {
        SCOPED_TRACE(c.name);
        clearForcedFailures(db);
        db.execute(QStringLiteral("DELETE FROM 送信済みリスト"));
        // Set to NULL, which the second case expects to read back as ~, the sign that no date was
        // written.
        db.execute(QStringLiteral("UPDATE 顧客マスタ SET 最終帯送信日=NULL, 接客履歴='前' WHERE 顧客番号=7"));
        failWritesWhen(db, QString::fromUtf8(c.table), c.event, QString::fromUtf8(c.when));
        titles.clear();
        log.clear();
        // Removes the window of the pass before; in the first pass the pointer is null and this
        // does nothing. The last window stays for the mobile check after the loop.
        delete w;
        w = open();
        fillMatched(w, {QStringLiteral("送信"), QStringLiteral("送信"), QStringLiteral("送信"), QStringLiteral("送信"),
                        QStringLiteral("送信")});
        click(w, "pbTxSend");
        EXPECT_EQ(titles, QStringList{QStringLiteral("メール送信エラー")});
        EXPECT_EQ(sentRows(), c.rows);
        EXPECT_EQ(customer(), QStringList{QString::fromUtf8(c.customer) + history});
        // The log counts the five properties of the mail, also when only two of them could be
        // stored.
        EXPECT_EQ(log, QStringList{QStringLiteral("帯送信|顧客カルテ|物件マッチング|5物件分")});
        EXPECT_EQ(column(w, QStringLiteral("No")), QString::fromUtf8(c.left));
        clearForcedFailures(db);
        // The schedule rules are not asked after a failed recording.
        EXPECT_TRUE(rules.calls.isEmpty());
        EXPECT_TRUE(w->findChild<QPushButton*>(QStringLiteral("pbTxSend"))->isEnabled());
    }
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 最終帯送信日='' WHERE 顧客番号=7"));
    // Three rows for a limit of two, set below.
    fillMatched(w, {QStringLiteral("送信"), QStringLiteral("送信"), QStringLiteral("送信")});

    messages.clear();
    titles.clear();
    launcher.args.clear();
    // Leaves the mobile address as the only ticked one, since the limit concerns mobile mail.
    CurrentCustomer.EmailCheck[0] = 0;
    CurrentCustomer.PhEmail[0] = QStringLiteral("m@example.jp");
    CurrentCustomer.PhEmailCheck[0] = 1;
    w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"))->setText(QStringLiteral("2"));
    click(w, "pbTxSend");
    EXPECT_EQ(titles, QStringList{QStringLiteral("携帯用送信数オーバー")});
    // The limit stops the send before the hand-over, not after the first two properties.
    EXPECT_TRUE(launcher.args.isEmpty());
}

} // namespace

TEST_F(BandMail, AMatchedListThatBecameShorterShowsItsLastRowsAfterTheSend) {
    // Together with 101 to 103 this makes 200 properties, one for each row filled below.
    for (int no = 104; no <= 300; ++no)
        addProperty(no);
    fCustMatch* w = open();
    QStringList marks;
    // Rows 101 to 200 are marked, so the send takes away the lower half and leaves rows 1 to 100.
    for (int r = 1; r <= 200; ++r)
        marks << (r > 100 ? QStringLiteral("送信") : QString());
    w->show();
    fillMatched(w, marks);
    // Lets the shown window lay itself out, because the rows that fit the pane decide how far it
    // can scroll.
    QCoreApplication::processEvents();
    FlexGrid* m = w->matchList();
    m->setTopRow(200);  // scrolled to the end, below what is left after the send
    // The top row must lie beyond the rows that will be left; otherwise the old position would
    // still be valid and prove nothing.
    ASSERT_GT(m->TopRow(), 101);
    click(w, "pbTxSend");
    ASSERT_EQ(m->Rows(), 101);
    ASSERT_GT(m->verticalScrollBar()->maximum(), 0) << "the rest must not fit the pane";
    // Row 100 is the last one left, so the pane is filled to its end instead of showing blank
    // space.
    EXPECT_EQ(m->BottomRow(), 100);
    EXPECT_EQ(m->verticalScrollBar()->value(), m->verticalScrollBar()->maximum());
}

TEST_F(BandMail, TheResendLinesAreShownFromTheFirst) {
    addProperty(104);
    // Two rows, so that the box gets more than one line and its first differs from its last.
    for (int no : {103, 104})
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名,希望番号,案内) VALUES (7,?,?,1,FALSE)"),
                   {no, QStringLiteral("物件") + QString::number(no)});
    fCustMatch* w = open();
    FlexGrid* s = w->sendList();
    for (const char* no : {"103", "104"}) {
        const int r = s->FindRow(QString::fromLatin1(no), 1, s->ColIndex(QStringLiteral("No")));
        ASSERT_GT(r, 0) << no;
        s->setTextMatrix(r, s->ColIndex(QStringLiteral("送信")), QStringLiteral("再送"));
    }
    click(w, "pbTxSend");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
    auto* box = w->findChild<QTextEdit*>(QStringLiteral("rtxtResend"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->toPlainText().count(u"[ 再送 ]"_qs), 2);
    // Text added to the box would leave the cursor at the end; position 0 keeps the first line in
    // view.
    EXPECT_EQ(box->textCursor().position(), 0);
}

// The image mail knows no mobile limit; one that attached nothing still looks the
// customer up (and tells of one deleted meanwhile) without handing a mail over.
TEST_F(BandMail, ImageMailHasNoMobileLimitAndWithoutFilesStillLooksTheCustomerUp) {
    for (int no : {101, 102, 103})
        writePhoto(no, 4);
    fCustMatch* w = open();
    tickKinds(w, {5});  // 写真1
    // The same conditions that stop the band mail: mobile address only, three rows, a limit of
    // two.
    CurrentCustomer.EmailCheck[0] = 0;
    CurrentCustomer.PhEmail[0] = QStringLiteral("m@example.jp");
    CurrentCustomer.PhEmailCheck[0] = 1;
    w->findChild<QLineEdit*>(QStringLiteral("txtPhMailCount"))->setText(QStringLiteral("2"));
    fillMatched(w, {QStringLiteral("送信"), QStringLiteral("送信"), QStringLiteral("送信")});
    click(w, "pbTxZuSend");
    EXPECT_FALSE(titles.contains(QStringLiteral("携帯用送信数オーバー"))) << titles.join(u'|').toStdString();
    ASSERT_EQ(launcher.args.size(), 1);
    EXPECT_EQ(attachments(0).size(), 3);

    // nothing to attach: the matching list is due for a rebuild all the same
    tickKinds(w, {10});  // 地図: no property has one
    answer = 1;          // はい (全て処理続行)
    // Set to false by hand, so that a true afterwards can come from this send alone.
    gblnCustListReload = false;
    fillMatched(w, {QStringLiteral("送信")});
    click(w, "pbTxZuSend");
    EXPECT_EQ(launcher.args.size(), 1) << "no mail handed over";
    EXPECT_TRUE(gblnCustListReload);
    // and with the customer gone meanwhile, the message and no flag
    messages.clear();
    titles.clear();
    // The window still holds customer 7, so the send finds out about the deletion when it looks
    // the row up.
    db.execute(QStringLiteral("DELETE FROM 顧客マスタ WHERE 顧客番号=7"));
    gblnCustListReload = false;
    fillMatched(w, {QStringLiteral("送信")});
    click(w, "pbTxZuSend");
    EXPECT_EQ(launcher.args.size(), 1) << "no mail handed over";
    EXPECT_TRUE(messages.contains(QStringLiteral("顧客番号 : 7は既に削除されています。"))) << messages.join(u'|').toStdString();
    EXPECT_FALSE(gblnCustListReload);
}

// The image road lists the rows it sent before the schedule rules are asked and before
// the box about a customer deleted meanwhile.
TEST_F(BandMail, AnImageSendListsWhatItSentBeforeTheRulesAndTheDeletedCustomerBox) {
    writePhoto(101, 4);
    writePhoto(102, 4);
    fCustMatch* w = open();
    FlexGrid* sent = w->sendList();
    // The heading alone, so each recorded property adds one to the count.
    ASSERT_EQ(sent->Rows(), 1);
    // Stays at -1 if the rules are never asked, which the comparison below would show.
    int atRules = -1;
    rules.onApply = [&] { atRules = sent->Rows(); };
    tickKinds(w, {5}); // 写真1
    fillMatched(w, {QStringLiteral("送信"), QString(), QString()});
    click(w, "pbTxZuSend");
    rules.onApply = {};
    ASSERT_EQ(rules.calls.size(), 1) << messages.join(u'/').toStdString();
    EXPECT_EQ(sent->Rows(), 2);
    // The list already had its new row when the rules were asked.
    EXPECT_EQ(atRules, sent->Rows());

    int atBox = -1;
    // Replaces the fixture's handler to catch the count while the box is up. It has to answer the
    // question whether the mail was sent just as before, or the send would not be recorded.
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        if (r.prompt.startsWith(QStringLiteral("メールを送信しましたか？")))
            return sentAnswer;
        if (r.prompt.contains(QStringLiteral("は既に削除されています。")))
            atBox = sent->Rows();
        messages << r.prompt;
        return answer;
    });
    db.execute(QStringLiteral("DELETE FROM 顧客マスタ WHERE 顧客番号=7"));
    tickKinds(w, {5});
    // The mark is in row 2, since 102 still has its photo and was not sent in the first round.
    fillMatched(w, {QString(), QStringLiteral("送信")}); // 102
    click(w, "pbTxZuSend");
    ASSERT_TRUE(messages.contains(QStringLiteral("顧客番号 : 7は既に削除されています。"))) << messages.join(u'|').toStdString();
    // The heading, 101 from the first send and 102 from this one, although the customer is gone.
    EXPECT_EQ(sent->Rows(), 3);
    EXPECT_EQ(atBox, sent->Rows());
}

TEST(BandNumbers, TheLeadingNumberOfANoText) {
    // Blanks before the number are passed over and reading stops at the first other character: 12号
    // gives 12, 号12 gives 0. The full-width ７ does not count as a digit.
    const struct {
        const char16_t* text;
        qint64 no;
    } cases[] = {{u"12", 12}, {u"12号", 12}, {u" 305 ", 305}, {u"号12", 0}, {u"", 0}, {u"７", 0}};
    for (const auto& c : cases) {
        // Starts at -1, so a result of 0 shows that the method wrote it and did not just leave the
        // variable alone.
        qint64 no = -1;
        fCustMatch::SetBukkenNoFromText(no, QString::fromUtf16(c.text));
        EXPECT_EQ(no, c.no) << QString::fromUtf16(c.text).toStdString();
    }
}
