// The bulk mail run of the customer search as the staff meet it: the lock and count
// checks, batches in grid order with one template choice per kind, the three routes
// (mail program hand-overs, the compose window, the one-by-one sender), what is recorded
// per batch, and the send result box.

#include "CustSrchFixture.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>

#include "core/log/mLogData.h"
#include <QDir>
#include "platform/os/AppEnv.h"
#include "customer/search/cAllSend.h"
#include "customer/search/cAllSendReport.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "platform/os/Launcher.h"
#include "support/ForcedFailure.h"

namespace {

class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        started << program;
        args << arguments;
        folders << folder;
        return 4711;
    }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    QStringList started, folders;
    QList<QStringList> args;
};

class CustSrchBulkMail : public CustSrchFixture {
protected:
    void SetUp() override {
        CustSrchFixture::SetUp();
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 5)));
        AppEnv::setUserName(u"staff01"_qs);
        ConfigSetting.Company = u"テスト不動産"_qs;
        ConfigSetting.Email = u"office@x.jp"_qs;
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1] + u'|' + r.func[2]; });
        fSignChoice::setChooser([this](const fSignChoice& c, bool, bool allSend) {
            choices << QStringLiteral("%1|%2|%3").arg(c.ActionNo).arg(c.PhMode).arg(allSend);
            return QStringLiteral("件名%1||||本文%1").arg(c.PhMode);
        });
        WindowRegistry::registerFactory<fMailSendRequest>([this](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
            composed << r;
            if (r.Sent)
                *r.Sent = composeSends;
            return nullptr;
        });
        Launcher::setInstance(&launcher);
        writeProgram(u"xdg-email"_qs);
        cMailOutlook::setMailProgram(bin.path() + u"/xdg-email"_qs);
        cAllSend::setEachSenderProgram(bin.path() + u"/q5_eachsender"_qs);
    }
    void TearDown() override {
        CustSrchFixture::TearDown();
        cAllSend::setEachSenderProgram(QString());
        cMailOutlook::setMailProgram(QString());
        Launcher::setInstance(nullptr);
        WindowRegistry::registerFactory<fMailSendRequest>({});
        fSignChoice::setChooser({});
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        AppEnv::setUserName(QString());
        ConfigSetting.Company.clear();
        ConfigSetting.Email.clear();
        ConfigSetting.OutlookMode = 0;
    }
    void writeProgram(const QString& name) {
        QFile f(bin.path() + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // A customer with its PC and mobile addresses ("" none) and which of them are marked.
    void customer(int no, const QString& name, const QStringList& pc, const QList<int>& pcMarks,
                  const QStringList& mobile = {}, const QList<int>& mobileMarks = {}) {
        QVariantList v;
        for (int i = 0; i < 3; ++i)
            v << pc.value(i) << (pcMarks.value(i) ? -1 : 0);
        for (int i = 0; i < 3; ++i)
            v << mobile.value(i) << (mobileMarks.value(i) ? -1 : 0);
        addCustomer(no, 0, name, QStringLiteral("カナ%1").arg(no, 5, 10, QLatin1Char('0')),
                    u",Email,Email送信,Email2,Email送信2,Email3,Email送信3,携帯Email,携帯送信,携帯Email2,携帯送信2,携帯Email3,携帯送信3"_qs, v);
    }
    // Opens the search for the register (the bulk-mail page shown, every row marked).
    fCustSrch* openWindow(int route, int mailMode = 1, bool each = false) {
        ConfigSetting.OutlookMode = std::int16_t(route);
        fCustSrch* w = open(&caller);
        w->ctl<QToolButton>(u"rbnMailMode"_qs, mailMode)->setChecked(true);
        if (route == 2)
            w->ctl<QRadioButton>(u"chkAllToOrBcc"_qs, each ? 1 : 0)->setChecked(true);
        boxes.clear();
        return w;
    }
    void setBatch(fCustSrch* w, int n) {
        w->ctl<VbTextBox>(u"txtMailSendMax"_qs)->setText(QString::number(n));
        w->txtMailSendMax_Check();
    }
    QString report(fCustSrch* w) { return w->ctl<QTextEdit>(u"rtxtResult"_qs)->toPlainText(); }
    QString history(int no) {
        return rows(QStringLiteral("SELECT 接客履歴 FROM 顧客マスタ WHERE 顧客番号=%1").arg(no)).value(0);
    }
    QString lastMail(int no) {
        return rows(QStringLiteral("SELECT 最終メール送信日 FROM 顧客マスタ WHERE 顧客番号=%1").arg(no)).value(0);
    }
    static int bccCount(const QStringList& args) { return int(args.count(u"--bcc"_qs)); }

    QTemporaryDir bin;
    LauncherSpy launcher;
    CallerStub caller{u"fCustMast"_qs};
    QList<fMailSendRequest> composed;
    bool composeSends = true;
    QStringList choices, log;
    bool savedLogging = false;
};

TEST_F(CustSrchBulkMail, TheReportLinesAndTheirRedNgMarks) {
    EXPECT_EQ(cAllSendReport::CustLine(125, u"山田"_qs, u"a@x.jp"_qs, 7, u" 正常に送信しました "_qs, false),
              u"No.00007 :   OK   [ 00125 山田 a@x.jp ]  正常に送信しました "_qs);
    EXPECT_EQ(cAllSendReport::CustLine(123456, u"森"_qs, QString(), 0, u" x "_qs, true), u"No.00000 :  *NG*  [ 123456 森  ]  x "_qs);

    QTextEdit box;
    cAllSendReport r(&box);
    r.ColorNGLines();  // an empty report: nothing to colour
    r.AddResultLine(u" < メール送信結果 > "_qs);
    for (int i = 0; i < 10; ++i)
        r.AddCustResultLine(i + 1, u"客"_qs, u"a@x.jp"_qs, i, u" m "_qs, i % 4 == 1);
    r.AddResultLine(u" 10 件のメールを送信しました "_qs);
    const auto redLines = [&box] {
        QStringList red;
        for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().foreground().color() == QColor(255, 0, 0)) {
                    red << b.text();
                    break;
                }
        return red;
    };
    EXPECT_TRUE(redLines().isEmpty());
    r.ColorNGLines();
    const QStringList red = redLines();
    ASSERT_EQ(red.size(), 3);
    for (const QString& line : red)
        EXPECT_TRUE(line.startsWith(u"No.0000"_qs) && line.contains(u"*NG*"_qs)) << line.toStdString();
    EXPECT_EQ(box.textCursor().position(), 0);
    r.AddResultLine(u"next"_qs);
    EXPECT_TRUE(redLines().isEmpty()) << "an append drops the colour";
    EXPECT_TRUE(r.Text().endsWith(u" 10 件のメールを送信しました \r\nnext\r\n"_qs));
}

TEST_F(CustSrchBulkMail, TheRunRefusesWithoutWorkOrWhileASenderIsBusy) {
    fCustSrch* w = openWindow(2);
    click(w, u"pbAllSend"_qs);
    EXPECT_EQ(boxes, QStringList{u"送信するデータがありません！！|顧客情報一括メール"_qs});

    customer(1, u"甲"_qs, {u"a@x.jp"_qs}, {0});  // marked row, no PC send mark
    w->pbKensaku_Click();
    boxes.clear();
    click(w, u"pbAllSend"_qs);
    EXPECT_EQ(boxes, (QStringList{u"1人の顧客に一括でメールを送ります。\nよろしいですか？|顧客情報一括メール"_qs,
                                  u"メールアドレスが未設定です！！|顧客情報一括メール"_qs}));
    EXPECT_TRUE(composed.isEmpty());
    EXPECT_TRUE(log.isEmpty());

    QFile f(AppEnv::nativePath(AppFolder() + u"eachsenderlock"_qs));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((Clock::now().addSecs(-180).toString(u"yyyy/MM/dd hh:mm:ss"_qs) + u"\r\nstaff02\r\n"_qs).toLatin1());
    f.close();
    boxes.clear();
    w->pbAllSend_Click();  // before the timer noticed
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"「staff02」のユーザーが一通送信アプリを利用中です。"_qs));
    EXPECT_TRUE(boxes[0].endsWith(u"|一通送信"_qs));
}

TEST_F(CustSrchBulkMail, BatchesFollowTheGridWithOneTemplateChoicePerKind) {
    for (int no = 1; no <= 250; ++no)
        customer(no, QStringLiteral("客%1").arg(no), {QStringLiteral("p%1@x.jp").arg(no)}, {1},
                 {QStringLiteral("m%1@x.jp").arg(no)}, {no <= 120});
    struct Case {
        int mailMode;
        QList<int> sizes;
        QList<int> kinds;
        QStringList choices;
    };
    for (const Case& c : {Case{1, {100, 100, 50}, {0, 0, 0}, {u"5|1|0"_qs}},
                          Case{0, {100, 100, 50, 100, 20}, {0, 0, 0, 1, 1}, {u"5|1|0"_qs, u"5|2|0"_qs}}}) {
        SCOPED_TRACE(c.mailMode);
        composed.clear();
        choices.clear();
        log.clear();
        fCustSrch* w = openWindow(2, c.mailMode);
        setBatch(w, 100);
        const QString before = QDir::currentPath();
        QTemporaryDir elsewhere;
        QDir::setCurrent(elsewhere.path());  // where a mail program left it
        click(w, u"pbAllSend"_qs);
        EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(AppEnv::appPath(QString())).canonicalPath())
            << "the application folder is current again";
        QDir::setCurrent(before);
        QList<int> sizes, kinds;
        for (const fMailSendRequest& r : composed) {
            sizes << int(r.BccList.split(u';').size());
            kinds << r.AllSendMode;
            EXPECT_EQ(r.ToList, u"テスト不動産 <office@x.jp>"_qs);
            EXPECT_FALSE(r.IsToSendMail);
            EXPECT_TRUE(r.Modal);
        }
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(kinds, c.kinds);
        ASSERT_FALSE(composed.isEmpty());
        EXPECT_TRUE(composed[0].BccList.startsWith(u"p1@x.jp;p2@x.jp;p3@x.jp"_qs)) << "grid order";
        EXPECT_TRUE(composed[2].BccList.endsWith(u"p250@x.jp"_qs));
        EXPECT_EQ(composed[0].Subject, u"件名1"_qs);
        EXPECT_EQ(choices, c.choices);
        EXPECT_EQ(log, QStringList{u"一括メール送信|顧客カルテ|顧客情報検索|250人分"_qs});
        EXPECT_TRUE(w->IsMarked(1)) << "searched again, every row marked";
        w->Unload();
    }
}

TEST_F(CustSrchBulkMail, TheComposeWindowRouteRecordsWholeBatchesOnly) {
    customer(1, u"甲"_qs, {u"a@x.jp"_qs}, {1});
    customer(2, u"乙"_qs, {u""_qs, u"b2@x.jp"_qs}, {0, 1});       // mailed at its second address only
    customer(3, u"丙"_qs, {u"c@x.jp"_qs, u""_qs}, {0, 1});         // a mark on an empty address
    customer(4, u"丁"_qs, {u"d@x.jp"_qs, u"d2@x.jp"_qs}, {0, 1});  // first address not marked
    db.execute(u"UPDATE 顧客マスタ SET 接客履歴='前' WHERE 顧客番号=1"_qs);
    fCustSrch* w = openWindow(2);

    composeSends = false;
    click(w, u"pbAllSend"_qs);
    EXPECT_TRUE(report(w).contains(u" メール送信を中止しました。 "_qs));
    EXPECT_EQ(history(1), u"前"_qs);
    EXPECT_EQ(lastMail(1), QString());

    composeSends = true;
    failWritesWhen(db, u"顧客マスタ"_qs, "UPDATE", u"NEW.最終メール送信日 IS NOT NULL AND NEW.顧客番号=4"_qs);
    boxes.clear();
    click(w, u"pbAllSend"_qs);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(u"メール送信エラー\nErrNo : "_qs)) << boxes[1].toStdString();
    for (int no = 1; no <= 4; ++no) {
        EXPECT_FALSE(history(no).contains(u"一括メール送信"_qs)) << no;
        EXPECT_EQ(lastMail(no), QString()) << no;
    }

    for (const QString& name : rows(u"SELECT name FROM sqlite_master WHERE type='trigger' AND name LIKE 'forced_failure*'"_qs))
        ASSERT_EQ(sqlite3_exec(db.connection()->handle(), ("DROP TRIGGER " + name.toStdString()).c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    composed.clear();
    click(w, u"pbAllSend"_qs);
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].BccList, u"a@x.jp;b2@x.jp;d2@x.jp"_qs);
    EXPECT_EQ(history(1), u"16/06/14 09:05 一括メール送信\r\n前"_qs);
    EXPECT_EQ(history(2), u"16/06/14 09:05 一括メール送信\r\n"_qs);
    EXPECT_FALSE(history(3).contains(u"一括メール送信"_qs));
    EXPECT_TRUE(history(4).startsWith(u"16/06/14 09:05 一括メール送信"_qs));
    EXPECT_EQ((QStringList{lastMail(1), lastMail(2), lastMail(3), lastMail(4)}),
              (QStringList{u"2016/06/14"_qs, u"2016/06/14"_qs, QString(), u"2016/06/14"_qs}));
    const QString text = report(w);
    EXPECT_TRUE(text.contains(u" 3 件のメールを送信しました "_qs));
    EXPECT_TRUE(text.contains(u"No.00001 :   OK   [ 00002 乙  ]  正常に送信しました "_qs));
    EXPECT_TRUE(text.contains(u"No.00002 :  *NG*  [ 00003 丙 c@x.jp ]  メールアドレスが設定されていません "_qs));
}

TEST_F(CustSrchBulkMail, TheMailProgramGetsPlainAddressesInMailsOfMailMax) {
    customer(1, u"甲"_qs, {u"a@x.jp"_qs, u"a2@x.jp"_qs}, {1, 1});
    customer(2, u"乙"_qs, {u"b?cc=z@x.jp"_qs, u"b 2@x.jp"_qs, u"-b3@x.jp"_qs}, {1, 1, 1});
    customer(3, u"丙"_qs, {u"c@x.jp"_qs}, {1});
    struct Case {
        int route, max;
        QList<int> bccPerMail;
    };
    for (const Case& c : {Case{0, 100, {3}}, Case{0, 1, {2, 1}}, Case{1, 1, {2, 1}}, Case{1, 100, {3}}}) {
        SCOPED_TRACE(QStringLiteral("route %1 max %2").arg(c.route).arg(c.max).toStdString());
        launcher.args.clear();
        fCustSrch* w = openWindow(c.route);
        setBatch(w, c.max);
        click(w, u"pbAllSend"_qs);
        QList<int> perMail;
        for (const QStringList& a : launcher.args) {
            perMail << bccCount(a);
            EXPECT_EQ(a.last(), u"テスト不動産 <office@x.jp>"_qs);
            for (const QString& arg : a)
                EXPECT_FALSE(arg.startsWith(u"b"_qs) || arg.startsWith(u"-b3"_qs)) << arg.toStdString();
        }
        EXPECT_EQ(perMail, c.bccPerMail);
        const QString text = report(w);
        EXPECT_TRUE(text.contains(u"*NG*  [ 00002 乙 b?cc=z@x.jp ]  メールアドレスが設定されていません "_qs));
        EXPECT_TRUE(text.contains(u"OK   [ 00003 丙 c@x.jp ]"_qs));
        EXPECT_TRUE(history(3).startsWith(u"16/06/14 09:05 一括メール送信"_qs));
        EXPECT_FALSE(history(2).contains(u"一括メール送信"_qs));
        w->Unload();
        db.execute(u"UPDATE 顧客マスタ SET 接客履歴=NULL"_qs);
    }
}

TEST_F(CustSrchBulkMail, AFailedMailProgramBatchSignsOffSoTheNextBatchHasItsHeadingAgain) {
    customer(1, u"甲"_qs, {u"a@x.jp"_qs}, {1});
    customer(2, u"乙"_qs, {u"b@x.jp"_qs}, {1});
    customer(3, u"丙"_qs, {u"c@x.jp"_qs}, {1});
    const auto headings = [this](fCustSrch* w) { return int(report(w).count(u" < メール送信結果 > "_qs)); };
    fCustSrch* w = openWindow(0);
    setBatch(w, 1);
    click(w, u"pbAllSend"_qs);
    EXPECT_EQ(headings(w), 1) << "one session for every batch";
    w->Unload();

    db.execute(u"UPDATE 顧客マスタ SET 接客履歴=NULL"_qs);
    failWritesWhen(db, u"顧客マスタ"_qs, "UPDATE", u"NEW.顧客番号=1"_qs);
    w = openWindow(0);
    setBatch(w, 1);
    click(w, u"pbAllSend"_qs);
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(),
                            [](const QString& b) { return b.startsWith(u"メール送信エラー\nErrNo : "_qs); }))
        << boxes.join(u'\n').toStdString();
    EXPECT_EQ(headings(w), 2) << "the batch after the failure signs on again";
    EXPECT_TRUE(history(2).contains(u"一括メール送信"_qs));
    clearForcedFailures(db);
}

// A hand-over that fails (no mail program) reports its customers as not sent, records
// nothing for them, and with the mail program's session the next batch signs on anew.
TEST_F(CustSrchBulkMail, AFailedHandOverReportsItsCustomersAsNotSent) {
    customer(1, u"甲"_qs, {u"a@x.jp"_qs}, {1});
    customer(2, u"乙"_qs, {u"b@x.jp"_qs}, {1});
    cMailOutlook::setMailProgram(bin.path() + u"/missing-mail-program"_qs);
    const struct {
        int route;
        int headings;
    } cases[] = {{0, 2}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        fCustSrch* w = openWindow(c.route);
        setBatch(w, c.route == 0 ? 1 : 100);
        click(w, u"pbAllSend"_qs);
        EXPECT_FALSE(boxes.isEmpty());
        const QString text = report(w);
        EXPECT_FALSE(text.contains(u"正常に送信しました"_qs)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"件のメールを送信しました"_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"*NG*  [ 00001 甲 a@x.jp ]  メール送信エラー "_qs)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"*NG*  [ 00002 乙 b@x.jp ]  メール送信エラー "_qs)) << text.toStdString();
        EXPECT_EQ(int(text.count(u" < メール送信結果 > "_qs)), c.headings);
        EXPECT_FALSE(history(1).contains(u"一括メール送信"_qs));
        EXPECT_EQ(lastMail(2), QString());
        w->Unload();
    }
}

TEST_F(CustSrchBulkMail, OneByOneStartsTheSenderOnceAfterAPreparedJob) {
    StoreTables::setSelectNumber(u"2"_qs);
    customer(1, u"甲"_qs, {u"a@x.jp"_qs}, {1}, {u"m@x.jp"_qs}, {1});
    customer(2, u"乙"_qs, {u"b@x.jp"_qs}, {1});
    fCustSrch* w = openWindow(2, 0, true);
    writeProgram(u"q5_eachsender"_qs);
    click(w, u"pbAllSend"_qs);
    ASSERT_EQ(composed.size(), 2);
    EXPECT_TRUE(composed[0].IsToSendMail);
    EXPECT_EQ(composed[0].BccList, u"a@x.jp;b@x.jp"_qs);
    EXPECT_EQ(composed[1].AllSendMode, 1);
    EXPECT_EQ(choices, (QStringList{u"5|1|1"_qs, u"5|2|1"_qs}));
    ASSERT_EQ(launcher.started, QStringList{bin.path() + u"/q5_eachsender"_qs});
    EXPECT_EQ(launcher.args[0], (QStringList{u"1"_qs, u"staff01"_qs, u"num:2"_qs, u"True"_qs}));
    EXPECT_TRUE(log.isEmpty()) << "no log entry for one-by-one mail";
    EXPECT_FALSE(report(w).contains(u"No."_qs));
    EXPECT_FALSE(history(1).contains(u"一括メール送信"_qs)) << "the sender records its own mails";

    composeSends = false;  // both jobs cancelled: nothing started
    launcher.started.clear();
    click(w, u"pbAllSend"_qs);
    EXPECT_TRUE(launcher.started.isEmpty());

    composeSends = true;
    QFile::remove(bin.path() + u"/q5_eachsender"_qs);
    boxes.clear();
    click(w, u"pbAllSend"_qs);
    EXPECT_TRUE(launcher.started.isEmpty());
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith(u"ErrNumber：53"_qs)) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].endsWith(u"|一括メール送信エラー"_qs));
}

} // namespace

TEST_F(CustSrchBulkMail, TheComposeWindowRouteGivesEveryMailItsHistoryEntry) {
    customer(1, u"甲"_qs, {u"a@x.jp"_qs}, {1}, {u"a@m.jp"_qs}, {1});
    customer(2, u"乙"_qs, {u"b@x.jp"_qs}, {1});
    fCustSrch* w = openWindow(2, 0);  // PC+携帯メール
    click(w, u"pbAllSend"_qs);
    ASSERT_EQ(composed.size(), 2);
    EXPECT_EQ(history(1), u"16/06/14 09:05 一括メール送信\r\n16/06/14 09:05 一括メール送信\r\n"_qs) << "one line per mail";
    EXPECT_EQ(history(2), u"16/06/14 09:05 一括メール送信\r\n"_qs);
}
