// The output run with recording generators and steps: the order of its status texts
// and calls by mode and settings, the uploads, the operation log with the elapsed
// time, the marks it clears, the history row, cancel and error paths.
#include "webui/HpWinFixture.h"

#include <QLineEdit>
#include <QMutex>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTest>
#include <sqlite3.h>

#include "core/config/cImageObject.h"
#include "core/log/cLogger2.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/ForcedFailure.h"
#include "web/area/StoredCondition.h"

namespace HpWinTest {

// Drives the output window from its settings to its closing and compares what happened with exact
// lists. Status texts and step calls land in one shared list, calls, so their order relative to
// each other is checked too; boxes, log rows, history rows and remaining marks are read back after
// the run. A test fills settings and tables first, then calls open, then picks the mode and sets
// the window's own switches, since these live on the window that open makes, and last calls run.
// Hooks placed on a generator act in the middle of a run, which is how cancelling, errors and
// foreign writes are timed.
class HpWinRun : public HpWinFixture {
protected:
    // Every kind shown, member pages, templates, area lists, mobile pages without
    // pictures, slideshow, building pages and the residential search script.
    void everything() {
        // The flags are indexed by kind: index 0 alone leads to MakeHtml(0,0,0) and index 2 alone
        // to MakeHtml(0,1,0), as other tests here show. With all five set, the full run passes
        // through residential, business and parking.
        HpGeneralSetting.Visible = {true, true, true, true, true};
        HpGeneralSetting.AttestMode = 1;
        HpGeneralSetting.Design = 1;
        HpGeneralSetting.AreaList = 1;
        HpGeneralSetting.Cellular = 1;
        HpGeneralSetting.UseFlashPage = 1;
        HpGeneralSetting.MakeTouPage = 1;
        HpKyojyu[0].SearchCgi = 1;
        writeSetting(QStringLiteral("SysDat.ini"), QStringLiteral("HpDefault"), QStringLiteral("PhPicMake"), QStringLiteral("1"));
        // With AttestMode on, a run asks whether to go on when this file is missing. Touching it
        // keeps that question out of the full run, which would otherwise need an answer.
        touch(QStringLiteral("Html/kaiin/.htaccess"));
    }
    // The calls after the given entry, up to (not including) the next one named stop.
    QStringList between(const QString& from, const QString& to) const {
        // Looks for the second mark only behind the first, so an earlier entry of the same text
        // can't end the range. With calls A, B, C, D the range from A to D has a = 0 and b = 3 and
        // gives mid(1, 2), that is B and C.
        const qsizetype a = calls.indexOf(from);
        const qsizetype b = calls.indexOf(to, a + 1);
        // A missing mark gives an empty list, the same as two marks with nothing between them.
        // Compare the result with a list that isn't empty, or a mark that was lost passes as "no
        // calls".
        return a < 0 || b < 0 ? QStringList{} : calls.mid(a + 1, b - a - 1);
    }
    // Keeps the order of the calls and drops the status texts shown around the transfers.
    // WriteLastUpload counts as an upload entry here, so a run to the computer that transfers
    // nothing can still give a list of one.
    QStringList uploads() const {
        QStringList u;
        for (const QString& c : calls)
            if (c.startsWith(u"FtpHtml") || c.startsWith(u"StartZipUpload") || c.startsWith(u"WriteLastUpload"))
                u << c;
        return u;
    }
};

// The list is compared as a whole, so a step added, dropped or moved in the run has to be added,
// dropped or moved here too. Four kinds of marked rows are stored first, a live property, a held
// one, a removal and a building, so that the clearing at the end has something of each to clear.
TEST_F(HpWinRun, FullRunCallsEveryStepInOrderThenUploadsClearsAndCloses) {
    everything();
    // The ID stored here comes back as the first argument of ConfirmHpExpert(7,0) in the expected
    // list.
    db.execute(QStringLiteral("INSERT INTO お勧め一覧 (ID) VALUES (7)"));
    addLive(1, 1);
    addHeld(2, 1);
    addRemoval(3);
    addBuilding(4, 1);
    open();
    run();
    // Three orders matter in this list: the script files come before the deletion of the old data,
    // the public pages of all kinds come before the member pages, and the uploads come after the
    // second LogAuthFiles entry. Each upload has its own pair of status texts, and WriteLastUpload
    // closes the list after the last of them.
    const QStringList expected{
        QStringLiteral("LogAuthFiles ホームページファイル作成前"),
        QStringLiteral("MakeKiboScriptFile"),
        QStringLiteral("MakeComInfoScriptFile"),
        QStringLiteral("ConfirmScriptFile"),
        QStringLiteral("ConfirmHpExpert(7,0)"),
        QStringLiteral("「前データ削除中・・・」"),
        QStringLiteral("HtmlDel"),
        QStringLiteral("PhHtmlDel"),
        QStringLiteral("PhPicDel"),
        QStringLiteral("DeleteDataFile"),
        QStringLiteral("「CSS作成中・・・」"),
        QStringLiteral("MakeCSS"),
        QStringLiteral("MakeSearchCGIData"),
        QStringLiteral("BeginRun(0,)"),
        QStringLiteral("MakeEstCountJS"),
        QStringLiteral("「居住用データ変換中・・・」"),
        QStringLiteral("MakeHtmlCT(0,0,0)"),
        QStringLiteral("「事業用データ変換中・・・」"),
        QStringLiteral("MakeHtmlCT(0,1,0)"),
        QStringLiteral("「駐車場データ変換中・・・」"),
        QStringLiteral("MakeHtmlCT(0,2,0)"),
        QStringLiteral("「会員居住用データ変換中・・・」"),
        QStringLiteral("MakeHtmlCT(1,0,0)"),
        QStringLiteral("「会員事業用データ変換中・・・」"),
        QStringLiteral("MakeHtmlCT(1,1,0)"),
        QStringLiteral("「会員駐車場データ変換中・・・」"),
        QStringLiteral("MakeHtmlCT(1,2,0)"),
        QStringLiteral("「居住用エリア別データ変換中・・・」"),
        QStringLiteral("MakeAreaHtmlCT(0,0,0)"),
        QStringLiteral("「事業用エリア別データ変換中・・・」"),
        QStringLiteral("MakeAreaHtmlCT(0,1,0)"),
        QStringLiteral("「駐車場エリア別データ変換中・・・」"),
        QStringLiteral("MakeAreaHtmlCT(0,2,0)"),
        QStringLiteral("「会員居住用エリア別データ変換中・・・」"),
        QStringLiteral("MakeAreaHtmlCT(1,0,0)"),
        QStringLiteral("「会員事業用エリア別データ変換中・・・」"),
        QStringLiteral("MakeAreaHtmlCT(1,1,0)"),
        QStringLiteral("「会員駐車場エリア別データ変換中・・・」"),
        QStringLiteral("MakeAreaHtmlCT(1,2,0)"),
        QStringLiteral("「携帯用HP変換中・・・」"),
        QStringLiteral("phMakeHtml(0)"),
        QStringLiteral("「Flashデータ出力中・・・」"),
        QStringLiteral("MakeHpFlash"),
        QStringLiteral("「棟居住用データ変換中・・・」"),
        QStringLiteral("MakeTouHtml(0,0,0)"),
        QStringLiteral("「棟事業用データ変換中・・・」"),
        QStringLiteral("MakeTouHtml(0,1,0)"),
        QStringLiteral("「棟駐車場データ変換中・・・」"),
        QStringLiteral("MakeTouHtml(0,2,0)"),
        QStringLiteral("「棟居住用(スマートフォン)データ変換中・・・」"),
        QStringLiteral("MakeTouCssPh"),
        QStringLiteral("MakeTouHtmlPh(0,0,0)"),
        QStringLiteral("「棟事業用(スマートフォン)データ変換中・・・」"),
        QStringLiteral("MakeTouHtmlPh(0,1,0)"),
        QStringLiteral("「棟駐車場(スマートフォン)データ変換中・・・」"),
        QStringLiteral("MakeTouHtmlPh(0,2,0)"),
        QStringLiteral("LogAuthFiles ホームページファイル作成後"),
        QStringLiteral("StartPellorinCsvMake"),
        QStringLiteral("「転送中・・・」"),
        QStringLiteral("FtpHtml(@kelto2000,0)"),
        QStringLiteral("「転送終了」"),
        QStringLiteral("「検索CGIデータ転送中・・・」"),
        QStringLiteral("FtpHtml(kelto_search,1)"),
        QStringLiteral("「転送終了」"),
        QStringLiteral("「Flashデータ転送中・・・」"),
        QStringLiteral("FtpHtml(kelto_flash,2)"),
        QStringLiteral("「転送終了」"),
        QStringLiteral("WriteLastUpload"),
    };
    EXPECT_EQ(calls, expected);
    // Empty means that all four rows stored above lost their marks, not just the live property.
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_EQ(history(), QStringList{QStringLiteral("2026/06/14 10:05:00")});
    // The row has eleven fields parted by bars. The third names the mode; the fourth, for the
    // elapsed time, and the fifth, for targets not uploaded, stay empty in an ordinary run whose
    // uploads all went through.
    EXPECT_EQ(logRows, QStringList{QStringLiteral("ＨＰ出力|ＨＰアップロード|通常出力||||||||")});
    EXPECT_TRUE(windowClosed());
    // The run itself writes the gif: the run answered No in
    // MissingMemberFileAnsweredNoChangesNothing ends without it.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/option/member.gif"))));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/option/member.bmp"))));
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/9"))));
}

TEST_F(HpWinRun, SettingsChooseTheClassicPairKindsAndSearchScript) {
    // Only business shown, classic design, no member pages: one station list, the
    // search script of the parking member record is not enough for its step or upload.
    HpGeneralSetting.Visible = {false, false, true, false, false};
    // Index 1 is the member record. ModesChooseUploadsAndTheLogText sets the same field in the
    // business member record and does get the kelto_search upload, so the parking record is a case
    // of its own and not the general rule for member records.
    HpChusya[1].SearchCgi = 1;
    open();
    run();
    // Cutting out the range between two steps that frame the page making shows that one kind gives
    // exactly one status text and one call, with no member, area, mobile or building step slipping
    // in. The classic design is told by MakeHtml in place of MakeHtmlCT.
    EXPECT_EQ(between(QStringLiteral("MakeEstCountJS"), QStringLiteral("LogAuthFiles ホームページファイル作成後")),
              (QStringList{QStringLiteral("「事業用データ変換中・・・」"), QStringLiteral("MakeHtml(0,1,0)")}));
    EXPECT_FALSE(calls.contains(u"MakeSearchCGIData"));
    EXPECT_EQ(uploads(), (QStringList{QStringLiteral("FtpHtml(@kelto2000,0)"), QStringLiteral("WriteLastUpload")}));
}

// Each case gives a mode, the Ctrl key and the zip box, with the uploads and log text they must
// lead to. A zip choice in opPc drops even WriteLastUpload; in opHp it replaces the separate
// transfers by StartZipUpload. Ctrl in opNonUpLoad leaves out the home page itself but keeps the
// search and slideshow targets.
TEST_F(HpWinRun, ModesChooseUploadsAndTheLogText) {
    const struct {
        const char* mode;
        bool ctrl, zip;
        QStringList uploads;
        QString logMode;
    } cases[] = {
        {"opPc", false, false, {QStringLiteral("WriteLastUpload")}, QStringLiteral("パソコンに出力")},
        {"opPc", false, true, {}, QStringLiteral("パソコンに出力")},
        {"opNonUpLoad", true, false, {QStringLiteral("FtpHtml(kelto_search,1)"), QStringLiteral("FtpHtml(kelto_flash,2)"),
                                      QStringLiteral("WriteLastUpload")}, QStringLiteral("更新しないで出力")},
        {"opNonUpLoad", false, false, {QStringLiteral("FtpHtml(@kelto2000,0)"), QStringLiteral("FtpHtml(kelto_search,1)"),
                                       QStringLiteral("FtpHtml(kelto_flash,2)"), QStringLiteral("WriteLastUpload")},
         QStringLiteral("更新しないで出力")},
        {"opHp", false, true, {QStringLiteral("StartZipUpload")}, QStringLiteral("通常出力")},
    };
    HpGeneralSetting.UseFlashPage = 1;
    HpGeneralSetting.ZipUpload = 1;
    HpJigyo[1].SearchCgi = 1;
    for (const auto& c : cases) {
        const QString label = QString::fromLatin1(c.mode) + QStringLiteral(" ctrl %1 zip %2").arg(c.ctrl).arg(c.zip);
        // The database lives through all the cases, so the property of the case before is removed
        // and number 1 stored afresh with its mark. Without that, the check for cleared marks
        // would rest on leftovers. The history is not emptied, which the count after the loop
        // relies on.
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addLive(1, 1);
        calls.clear();
        logRows.clear();
        open();
        check(QString::fromLatin1(c.mode));
        child<QCheckBox>(QStringLiteral("chkZipUpload"))->setChecked(c.zip);
        // Has to follow open, because the switch belongs to the window and each case opens another
        // one.
        window->ctrl = c.ctrl;
        run();
        EXPECT_EQ(uploads(), c.uploads) << label.toStdString();
        ASSERT_EQ(logRows.size(), 1) << label.toStdString();
        // Sections count from 0, so 2 takes the third field: "ＨＰ出力|ＨＰアップロード|通常出力|..." gives 通常出力.
        EXPECT_EQ(logRows[0].section(u'|', 2, 2), c.logMode) << label.toStdString();
        EXPECT_TRUE(marks().isEmpty()) << label.toStdString();
        EXPECT_TRUE(windowClosed()) << label.toStdString();
        if (QString::fromLatin1(c.mode) == u"opNonUpLoad") {
            EXPECT_FALSE(calls.contains(u"BeginRun(0,)")) << label.toStdString();  // nothing generated
        }
        if (c.zip && QString::fromLatin1(c.mode) == u"opHp") {
            EXPECT_TRUE(calls.contains(u"「転送中・・・」") && calls.contains(u"「転送終了」"));
        }
    }
    // One row for each of the five cases: a run to the computer and a run that generates nothing
    // are entered in the history as well as an ordinary upload.
    EXPECT_EQ(history().size(), 5);
}

// The cases sit at the edges of the format. 125250 ms is 125.25 s, so 2 minutes and 5.25 seconds;
// 750 ms has no minute part; 60000 ms shows its zero seconds; 59999 ms must stay 59.999 seconds
// and not be rounded up to a minute.
TEST_F(HpWinRun, PcRunLogsTheElapsedTime) {
    const struct {
        qint64 ms;
        const char16_t* text;
    } cases[] = {{125250, u"経過時間：2分5.25秒"}, {750, u"経過時間：0.75秒"}, {60000, u"経過時間：1分0秒"}, {59999, u"経過時間：59.999秒"}};
    for (const auto& c : cases) {
        logRows.clear();
        open();
        check(QStringLiteral("opPc"));
        // The two readings stand for the start and the end of the run. The first is 1000 and not
        // 0, so a text made from the end reading alone would be a second too long: 126250 in place
        // of 125250 for the first case.
        window->ticks = {1000, 1000 + c.ms};
        run();
        ASSERT_EQ(logRows.size(), 1);
        EXPECT_EQ(logRows[0].section(u'|', 3, 3), QString::fromUtf16(c.text));
    }
}

// The run's pages go to the disk while the window keeps answering: no wait for the disk
// on the window's thread, however long the disk takes.
TEST_F(HpWinRun, TheDiskIsWaitedForOffTheWindowsThread) {
    QStringList waits;
    SafeFile::setDiskWait([&waits] {
        // The callback may be entered from several threads at once, and the list it fills is an
        // ordinary QStringList. The lock is static so that all calls share the one mutex.
        static QMutex guard;
        const QMutexLocker lock(&guard);
        waits << (QThread::currentThread() == QCoreApplication::instance()->thread() ? u"window"_qs : u"thread"_qs);
    });
    // Takes the callback away however the test ends, also when an ASSERT returns early. It holds a
    // reference to the local list, which would dangle if a later test's disk wait still called it.
    const auto restore = qScopeGuard([] { SafeFile::setDiskWait({}); });
    open();
    check(QStringLiteral("opPc"));
    child<QPushButton>(QStringLiteral("pbHPout"))->click();
    // The closed window is released by deleteLater, and no event loop runs here to carry that out,
    // so the pending deletion is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Without this check the next one would pass for a run that waited for no disk at all.
    ASSERT_FALSE(waits.isEmpty()) << "the run made nothing durable";
    EXPECT_FALSE(waits.contains(u"window"_qs)) << waits.join(u' ').toStdString();
}

// The text handed to BeginRun depends on the option. Option 0 hands over nothing, option 1 the
// typed text or the word false when the box is empty, and option 2 the day after the run in the
// Japanese era: 2026/06/14 becomes 令和8年6月15日, as 2026 - 2018 = 8.
TEST_F(HpWinRun, NextUpdateTextByOption) {
    const struct {
        int option;
        QString typed;
        QString handed;
    } cases[] = {{0, QString(), QString()}, {1, QStringLiteral("毎週月曜日"), QStringLiteral("毎週月曜日")},
                 {1, QString(), QStringLiteral("false")}, {2, QString(), QStringLiteral("令和8年6月15日")}};
    HpGeneralSetting.Visible[0] = true;
    for (const auto& c : cases) {
        calls.clear();
        open();
        check(QStringLiteral("OpUpDate(%1)").arg(c.option));
        child<QLineEdit>(QStringLiteral("TxUpDate"))->setText(c.typed);
        run();
        EXPECT_TRUE(calls.contains(QStringLiteral("BeginRun(0,%1)").arg(c.handed))) << calls.join(u' ').toStdString();
    }
}

// The check for marked rows comes late: the portal step has already run when the message shows,
// but no generator has begun. The first argument of BeginRun would be 1 here, the sign of a run
// for updated properties only. As nothing was put out, neither a history row nor a log row is
// written, and the frame is enabled again for another try.
TEST_F(HpWinRun, UpdatedOnlyWithNothingMarkedStopsAfterThePortalStep) {
    open();
    check(QStringLiteral("OpNewUp"));
    run();
    EXPECT_TRUE(calls.contains(u"StartPellorinCsvMake"));
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("物件情報が更新された物件が見当たりません。")});
    EXPECT_EQ(boxes[0].title, u"HP出力");
    EXPECT_FALSE(calls.contains(u"BeginRun(1,)"));
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(logRows.isEmpty());
    EXPECT_FALSE(windowClosed());
    EXPECT_TRUE(child<QGroupBox>(QStringLiteral("frmHide"))->isEnabled());
}

// A removal has no page to make, yet it counts as something to do. It is handed over twice, while
// the list of candidates, empty here, is not handed over at all. The site is not emptied first and
// no style sheet is made, since the pages of the other properties have to stay; the last argument
// of MakeHtml is 1 for such a run.
TEST_F(HpWinRun, UpdatedOnlyRunsOnARemovalAloneAndHandsItOverInBothPasses) {
    addRemoval(5);
    HpGeneralSetting.Visible[0] = true;
    open();
    check(QStringLiteral("OpNewUp"));
    run();
    EXPECT_EQ(calls.count(u"NewUpLoadDelete(removals)"), 2);
    EXPECT_FALSE(calls.contains(u"NewUpLoadDelete(candidates)"));
    EXPECT_TRUE(calls.contains(u"MakeHtml(0,0,1)"));
    EXPECT_FALSE(calls.contains(u"HtmlDel"));
    EXPECT_FALSE(calls.contains(u"MakeCSS"));
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_EQ(logRows[0].section(u'|', 2, 2), u"更新分のみ出力");
    EXPECT_TRUE(windowClosed());
}

TEST_F(HpWinRun, CancelDuringTheMobileStepStopsBeforeAnythingIsCleared) {
    HpGeneralSetting.Cellular = 1;
    addLive(1, 1);
    open();
    // The hook runs inside the mobile step, so both clicks fall in the middle of the run.
    // Html::PhOutputCancel is the state the click and the step share: No leaves it false, Yes sets
    // it, and the step then records that it stopped. The answers are replaced before each click,
    // as each click asks once.
    generators.hooks[QStringLiteral("phMakeHtml")] = [this] {
        answers = {MsgBox::vbNo};
        window->pbCancel_Click();  // answered いいえ: nothing changes
        EXPECT_FALSE(Html::PhOutputCancel());
        answers = {MsgBox::vbYes};
        window->pbCancel_Click();
        EXPECT_FALSE(child<QPushButton>(QStringLiteral("pbCancel"))->isVisible());
    };
    run();
    EXPECT_TRUE(calls.contains(u"phMakeHtml stopped"));
    EXPECT_TRUE(calls.contains(u"「中止処理中...」"));
    // The last box and not the first: the two questions of the hook come before it, so boxes[0]
    // below is still the question.
    EXPECT_EQ(prompts().last(), u"アップロードを中止しました。");
    EXPECT_EQ(boxes[0].prompt, u"アップロードを中止しますか？");
    // The second button, No, is the default, so a stray Enter key doesn't stop a run.
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2);
    EXPECT_TRUE(child<QGroupBox>(QStringLiteral("frmHide"))->isEnabled());
    // Both flags must be down again after the run. They outlive the window, and one left up would
    // stop the next run at its first look at it.
    EXPECT_FALSE(Html::OutputCancel());
    EXPECT_FALSE(Html::PhOutputCancel());
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(marks(), QStringList{QStringLiteral("1:1")});
    EXPECT_TRUE(history().isEmpty());
    EXPECT_FALSE(windowClosed());
}

TEST_F(HpWinRun, FailingStepShowsTheRunErrorAndLogsIt) {
    HpGeneralSetting.Visible[2] = true;
    addLive(1, 1);
    const QString log = AppFolder() + QStringLiteral("hpwin.log");
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    open();
    // This key is a full call with its arguments, where the cancel test uses the bare name of the
    // step. With it the error strikes in the business pages only.
    generators.hooks[QStringLiteral("MakeHtml(0,1,0)")] = [] { throw VbError(61, VbError::describe(61), QStringLiteral("MakeHtml")); };
    run();
    // The logger is shared by the whole program, so its output is switched off before the checks;
    // an ASSERT that returns early would otherwise leave it writing into this test's folder during
    // later tests.
    Logger().setAllowOutput(false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"ホームページ出力エラー");
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbCritical);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"ホームページ出力中にエラーが発生しました。\nホームページ出力を中断します。\n\nErrNumber：61\nErrDescription："));
    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The log is stored in code page 932, so the Japanese text has to be decoded before it can be
    // searched.
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(text.contains(u"【WARN】pbHPout_Click")) << text.toStdString();
    EXPECT_TRUE(uploads().isEmpty());
    EXPECT_EQ(marks(), QStringList{QStringLiteral("1:1")});
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(child<QGroupBox>(QStringLiteral("frmHide"))->isEnabled());
    EXPECT_FALSE(windowClosed());
}

// The question comes before the first step. After No even LogAuthFiles is missing from the calls,
// and the mark, the history and the option folder are as before. The same window then serves for a
// second run, so the count of two boxes at the end means one question for each run.
TEST_F(HpWinRun, MissingMemberFileAnsweredNoChangesNothing) {
    HpGeneralSetting.AttestMode = 1;
    addLive(1, 1);
    open();
    answers = {MsgBox::vbNo};
    run();
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("会員認証ファイルが見つかりません。処理を続行しますか？")});
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbExclamation);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_EQ(marks(), QStringList{QStringLiteral("1:1")});
    EXPECT_TRUE(history().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/option/member.gif"))));
    EXPECT_FALSE(windowClosed());
    EXPECT_TRUE(child<QGroupBox>(QStringLiteral("frmHide"))->isEnabled());

    // A file that names a missing password file counts as missing too; Yes goes on.
    touch(QStringLiteral("Html/kaiin/.htaccess"));
    generators.authFileUsable = false;
    answers = {MsgBox::vbYes};
    run();
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_TRUE(history().size() == 1);
}

// ---- the marks ----

// Runs the statements on a connection of its own to the main database, as another PC's save.
void executeOnAnotherConnection(const char* sql) {
    // A second connection is what makes this a foreign writer: SQLite lets only one connection
    // write at a time. As no busy timeout is set here, the statements would fail with SQLITE_BUSY
    // if the run held a write transaction while it makes its pages, so the check of the result
    // also shows that it holds none. The ASSERT leaves this function only; the calling test goes
    // on.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb")).toUtf8().constData(), &other), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(other, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(other);
}

// Marks present when the run starts and untouched since are cleared: 1, held 4, removal 5 and
// building 6. What the other connection writes while the pages are made stays for the next run:
// property 2 goes from 0 to 1, property 3 from 1 to 2, removal 8 is new and building 7 gets its
// mark. The pages made may not show those changes yet.
TEST_F(HpWinRun, MarksSetByAnotherConnectionDuringTheRunSurvive) {
    HpGeneralSetting.Visible[0] = true;
    addLive(1, 1);
    addLive(2, 0);
    addLive(3, 1);
    addHeld(4, 1);
    addRemoval(5);
    addBuilding(6, 1);
    addBuilding(7, 0);
    open();
    generators.hooks[QStringLiteral("MakeHtml(0,0,0)")] = [] {
        executeOnAnotherConnection("UPDATE T_取扱物件 SET 物件情報更新=1 WHERE 物件番号=2;"
                          "UPDATE T_取扱物件 SET 物件情報更新=2 WHERE 物件番号=3;"
                          "INSERT INTO 削除履歴マスタ (物件番号, 削除日) VALUES (8, '2026/06/14');"
                          "UPDATE 棟マスタ SET 棟情報更新=1 WHERE 棟番号=7;");
    };
    run();
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("2:1"), QStringLiteral("3:2"), QStringLiteral("removal 8"), QStringLiteral("棟 7")}));
    EXPECT_EQ(history().size(), 1);
}

// Comparing the value at the end with the value at the start is not enough here: property 2 holds
// 1 before the run and is saved with 1 again during it. The run has to notice the save itself.
// Property 1 and building 4, which nobody saved again, lose their marks as usual.
TEST_F(HpWinRun, MarksSavedAgainWithTheSameValueDuringTheRunSurvive) {
    HpGeneralSetting.Visible[0] = true;
    addLive(1, 1);
    addLive(2, 1);
    addHeld(3, 1);
    addBuilding(4, 1);
    addBuilding(5, 1);
    open();
    // A save on another PC while the pages are made stores 1, as every writer does.
    generators.hooks[QStringLiteral("MakeHtml(0,0,0)")] = [] {
        executeOnAnotherConnection("UPDATE T_取扱物件 SET 物件情報更新=1 WHERE 物件番号=2;"
                          "UPDATE T_不要物件 SET 物件情報更新=1 WHERE 物件番号=3;"
                          "UPDATE 棟マスタ SET 棟情報更新=1 WHERE 棟番号=5;");
    };
    run();
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("2:1"), QStringLiteral("held 3"), QStringLiteral("棟 5")}));
    EXPECT_EQ(history().size(), 1);
}

// The two live properties carry different values, 1 and 2, so giving every row the same mark back
// would show up. The list names held properties and buildings without their value, which is why
// those two are read from their tables as well.
TEST_F(HpWinRun, ARunThatStopsEarlyGivesEveryMarkBackItsValue) {
    HpGeneralSetting.Visible[0] = true;
    addLive(1, 1);
    addLive(2, 2);
    addHeld(3, 1);
    addBuilding(4, 1);
    open();
    generators.hooks[QStringLiteral("MakeHtml(0,0,0)")] = [] { throw VbError(5, QStringLiteral("書き込めません")); };
    run();
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("1:1"), QStringLiteral("2:2"), QStringLiteral("held 3"), QStringLiteral("棟 4")}));
    EXPECT_EQ(rows(QStringLiteral("SELECT 物件情報更新 FROM T_不要物件 WHERE 物件番号=3")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(rows(QStringLiteral("SELECT 棟情報更新 FROM 棟マスタ WHERE 棟番号=4")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(history().isEmpty());
}

// Ties the clearing of the marks to the history row: when the row can't be stored, the marks stay,
// although pages and uploads are done by then. Losing the marks without a history row would leave
// the next run for updated properties with nothing to go by.
TEST_F(HpWinRun, FailedHistoryRowLeavesEveryMark) {
    addLive(1, 1);
    addHeld(2, 1);
    addRemoval(3);
    addBuilding(4, 1);
    failWritesWhen(db, QStringLiteral("HP出力履歴"), "INSERT", QStringLiteral("1"));
    open();
    run();
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("1:1"), QStringLiteral("held 2"), QStringLiteral("removal 3"), QStringLiteral("棟 4")}));
    EXPECT_TRUE(history().isEmpty());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"ホームページ出力エラー");
    EXPECT_FALSE(windowClosed());
}

TEST_F(HpWinRun, TargetsNotUploadedAreToldTheirMarksStayAndTheRunIsLoggedAsNotUploaded) {
    HpGeneralSetting.Visible[0] = true;
    HpGeneralSetting.UseFlashPage = 1;
    addLive(1, 1);
    addHeld(2, 1);
    addRemoval(3);
    addBuilding(4, 1);
    open();
    // The key is the target number, the second argument of FtpHtml: 0 for the home page, 2 for the
    // slideshow. A refused target still shows up among the calls, so the refusal must be read from
    // the box, the log row and the marks.
    window->uploadRefusals.insert(0, QStringLiteral("接続設定がありません。"));
    window->uploadRefusals.insert(2, QStringLiteral("方法がありません。"));
    run();
    EXPECT_EQ(uploads(), (QStringList{QStringLiteral("FtpHtml(@kelto2000,0)"), QStringLiteral("FtpHtml(kelto_flash,2)")}));
    EXPECT_EQ(marks(), (QStringList{QStringLiteral("1:1"), QStringLiteral("held 2"), QStringLiteral("removal 3"), QStringLiteral("棟 4")}));
    EXPECT_EQ(logRows, QStringList{QStringLiteral("ＨＰ出力|ＨＰアップロード|通常出力||未アップロード：ホームページ、Flashデータ||||||")});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("次のアップロードは行われませんでした。\n\n・ホームページ：接続設定がありません。\n"
                                              "・Flashデータ：方法がありません。\n\n"
                                              "更新された物件の印は次の出力まで残ります。設定を確かめてから、もう一度出力してください。"));
    // A message box's flags hold the icon in bits 4 to 7; the mask compares the icon alone and
    // leaves the buttons open.
    EXPECT_EQ(boxes[0].buttons & 0xF0, int(MsgBox::vbExclamation));
    EXPECT_FALSE(windowClosed());
    EXPECT_FALSE(window->Running());

    // Uploaded the next time: the marks go and the window closes.
    window->uploadRefusals.clear();
    boxes.clear();
    logRows.clear();
    run();
    EXPECT_TRUE(marks().isEmpty());
    EXPECT_EQ(logRows, QStringList{QStringLiteral("ＨＰ出力|ＨＰアップロード|通常出力||||||||")});
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(windowClosed());
}

// A run whose upload fails keeps the window open and idle: no stop button stays, in
// the mode that generates nothing as in the others.
TEST_F(HpWinRun, AFailedUploadLeavesNoStopButtonInAnyMode) {
    for (const char* mode : {"opHp", "opNonUpLoad"}) {
        addLive(1, 1);
        open();
        check(QString::fromLatin1(mode));
        window->uploadRefusals.insert(0, QStringLiteral("接続設定がありません。"));
        boxes.clear();
        run();
        EXPECT_EQ(boxes.size(), 1) << mode;
        EXPECT_FALSE(windowClosed()) << mode;
        EXPECT_TRUE(child<QPushButton>(QStringLiteral("pbCancel"))->isHidden()) << mode;
        // The window stays open after a refused upload, so it is deleted by hand before the next
        // mode opens its own. The property goes too, so that number 1 can be stored again.
        delete window.data();
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
    }
}

// The status panels skip texts that follow each other too fast to be read, but always
// come to show the last one: at once when the run ends or a box shows, else after the pause.
TEST_F(HpWinRun, TheStatusPanelsShowTheLastTextOfABurst) {
    addLive(1, 1);
    open();
    QLabel* runPanel = child<QLabel>(QStringLiteral("sbHpPanel1"));
    QLabel* filePanel = child<QLabel>(QStringLiteral("sbHpPanel2"));
    // The loop doesn't return to the event loop, so a timer that shows a delayed text can't fire
    // between the texts. It gets its turn in the wait that follows, which also sets a limit: the
    // pause of the panels has to be shorter than 250 ms.
    for (int n = 0; n < 50; ++n) {
        window->setRunText(QStringLiteral("run %1").arg(n));
        window->setFileText(QStringLiteral("file %1").arg(n));
    }
    QTest::qWait(250);
    EXPECT_EQ(runPanel->text(), QStringLiteral("run 49"));
    EXPECT_EQ(filePanel->text(), QStringLiteral("file 49"));

    // A run that stays open on a failed upload ends with the texts it set last.
    check(QStringLiteral("opHp"));
    // The refusal keeps the window open. After a successful run it would be deleted and the two
    // label pointers taken above with it, which is why the check that it didn't close is an
    // ASSERT.
    window->uploadRefusals.insert(0, QStringLiteral("接続設定がありません。"));
    window->duringUpload = [&] {
        window->setFileText(QStringLiteral("転送準備"));
        window->setFileText(QStringLiteral("転送開始"));
    };
    run();
    ASSERT_FALSE(windowClosed());
    QStringList runTexts;
    // Status texts stand in the calls between Japanese quotation marks. Taking size - 2 characters
    // from position 1 strips them: 「転送終了」 gives 転送終了.
    for (const QString& c : calls)
        if (c.startsWith(u"「"))
            runTexts << c.mid(1, c.size() - 2);
    ASSERT_FALSE(runTexts.isEmpty());
    EXPECT_EQ(runPanel->text(), runTexts.last());
    EXPECT_EQ(filePanel->text(), QStringLiteral("転送開始"));
}

// A page write of a killed run left its temporary file long ago: it goes at the start. One
// written a moment ago may be another PC's run at work and stays.
TEST_F(HpWinRun, UnfinishedPageWritesOfAKilledRunGoAtTheStart) {
    HpGeneralSetting.Visible[0] = true;
    touch(QStringLiteral("Html/syousai/3051ssi.html"), "page");
    touch(QStringLiteral("Html/syousai/3051ssi.html.gfbVxo"), "half");
    touch(QStringLiteral("Html/js/koushinyotei.js.Ab12Cd"), "half");
    touch(QStringLiteral("Html/syousai/3052ssi.html.Xy12Zw"), "writing");
    touch(QStringLiteral("Html/option/jquery.min.js"), "script");
    // Twice the age limit puts the two files well past it however long the test takes. The third
    // temporary file keeps its fresh time and so counts as work in progress.
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addSecs(-2 * SafeFile::kLeftoverAgeSeconds);
    for (const char* left : {"Html/syousai/3051ssi.html.gfbVxo", "Html/js/koushinyotei.js.Ab12Cd"}) {
        QFile f(folder.path(QString::fromLatin1(left)));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    open();
    // Looking from inside the first page step shows that the leftovers go before any page is made;
    // after the run it couldn't be told when they went.
    generators.hooks[QStringLiteral("MakeHtml(0,0,0)")] = [this] {
        EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/3051ssi.html.gfbVxo"))));
        EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("Html/js/koushinyotei.js.Ab12Cd"))));
        EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/3052ssi.html.Xy12Zw"))));
    };
    run();
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/syousai/3051ssi.html"))));
    // This name also has two dots, but its last part isn't a temporary ending of six characters,
    // so a pattern that is too wide would be caught here.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Html/option/jquery.min.js"))));
    EXPECT_TRUE(windowClosed());
}

// ---- the automatic output ----

TEST_F(HpWinRun, TimerStartsOneRunAtMinuteZeroOfTheChosenHour) {
    // The output must start when the chosen hour and minute 0 both match. Entry 0 is empty, so an
    // hour stands one place further on: 9時 is entry 10. At 9:00:30 with the empty entry and at
    // 9:01:30 with the right one nothing happens.
    open();
    auto* hours = child<QComboBox>(QStringLiteral("cmbAutoTime"));
    hours->setCurrentIndex(0);
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 0, 30)));
    window->Timer1_Timer();
    EXPECT_EQ(generators.runs + history().size(), 0);  // the empty entry does nothing
    hours->setCurrentIndex(10);  // "9時"
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 1, 30)));
    window->Timer1_Timer();
    EXPECT_TRUE(history().isEmpty());
    // One tick a minute meets minute 0 of the hour once. A shorter interval could start a second
    // output within that minute, a longer one could miss it.
    EXPECT_EQ(child<QTimer>(QStringLiteral("Timer1"))->interval(), 60000);
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 0, 30)));
    window->Timer1_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(generators.runs, 1);
    EXPECT_EQ(history(), QStringList{QStringLiteral("2026/06/14 09:00:30")});
    EXPECT_TRUE(windowClosed());
}

// The minute of the chosen hour while another window's run holds its write transaction:
// the output starts once that transaction has ended, outside it.
TEST_F(HpWinRun, TimerTickInsideAnotherRunsTransactionStartsTheOutputAfterIt) {
    open();
    child<QComboBox>(QStringLiteral("cmbAutoTime"))->setCurrentIndex(10);  // "9時"
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 0, 30)));
    {
        // The inner block keeps the transaction open while the events are processed, so a start
        // that was merely queued would show up as a run too early. Only after the commit and the
        // end of the block do the next processed events bring the one run.
        ldb::Transaction other(db);
        window->Timer1_Timer();
        QCoreApplication::processEvents();
        EXPECT_EQ(generators.runs, 0);
        other.commit();
    }
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(generators.runs, 1);
    EXPECT_EQ(history(), QStringList{QStringLiteral("2026/06/14 09:00:30")});
}

TEST_F(HpWinRun, TimerTickDuringAHandStartedRunIsRefused) {
    HpGeneralSetting.Visible[0] = true;
    open();
    child<QComboBox>(QStringLiteral("cmbAutoTime"))->setCurrentIndex(10);
    Clock::setFixed(QDateTime(QDate(2026, 6, 14), QTime(9, 0, 30)));
    // The tick arrives while the run that was started by hand is making pages, at an hour and
    // minute that would otherwise start an output. It must be dropped and not kept for later:
    // there is one run and one history row at the end.
    generators.hooks[QStringLiteral("MakeHtml(0,0,0)")] = [this] { window->Timer1_Timer(); };
    run();
    EXPECT_EQ(generators.runs, 1);
    EXPECT_EQ(history().size(), 1);
}

} // namespace HpWinTest

namespace HpWinTest {

TEST_F(HpWinRun, UpdatedMobilePicturesAreThoseOfMarkedPropertiesChangedSinceTheLastRun) {
    HpGeneralSetting.Cellular = 1;
    // The time of the last run is what the pictures' file times are measured against: 2026/06/10
    // is later and is converted, 2026/05/20 is earlier and is left.
    db.execute(QStringLiteral("INSERT INTO HP出力履歴 (出力日) VALUES ('2026/06/01 09:00:00')"));
    addLive(12, 1);
    addLive(13, 0);
    ImageObject().setSymbolIndex(-1);
    const auto picture = [](qint32 number, int slot) {
        return AppEnv::nativePath(ImageObject().ImagePath(number, slot, 0, PublishFlag::Yes, 0));
    };
    const auto place = [this](const QString& native, const QDateTime& stamp) {
        QDir().mkpath(QFileInfo(native).absolutePath());
        QFile f(native);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpeg");
        // The data has to be on its way to the file before the time is set; a write from the
        // buffer on closing would move the modification time to now.
        f.flush();
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    };
    place(picture(12, 4), QDateTime(QDate(2026, 6, 10), QTime(8, 0)));   // changed since: converted
    place(picture(12, 5), QDateTime(QDate(2026, 5, 20), QTime(8, 0)));   // older: left
    place(picture(13, 4), QDateTime(QDate(2026, 6, 10), QTime(8, 0)));   // not marked: left
    // Slot 6 has no picture any more: its mobile copy goes.
    const QString copy = folder.path(QStringLiteral("Html/PhHtml/6/")) + QFileInfo(picture(12, 6)).fileName();
    place(copy, QDateTime(QDate(2026, 5, 1), QTime(8, 0)));
    writeSetting(QStringLiteral("SysDat.ini"), QStringLiteral("HpDefault"), QStringLiteral("PhPicMake"), QStringLiteral("2"));
    open();
    run();
    QStringList converted;
    for (const QString& c : calls)
        if (c.startsWith(u"ConvertMobilePicture") || c == u"PhPicDelRemoved")
            converted << c;
    // The removal of old copies comes before the conversion. Of the three pictures only slot 4 of
    // property 12 is both marked and new enough, so one conversion is expected. The copy of slot 6
    // is looked up on the disk, as the call alone doesn't show that the file went.
    EXPECT_EQ(converted, (QStringList{QStringLiteral("PhPicDelRemoved"), QStringLiteral("ConvertMobilePicture(4)")}));
    EXPECT_FALSE(QFileInfo::exists(copy));
}

// A published property no list shows (typed without a 種目) is named with its reason in
// one box at the end of the run, and in a WARN line of the log; the run closes as usual.
TEST_F(HpWinRun, PublishedPropertiesNoListShowsAreNamedAtTheEndAndLogged) {
    // The run counts as a success: the box is a note, the window closes and the mark is cleared,
    // although no list shows the property. The box title is written in full-width letters, unlike
    // the one of the message that nothing was updated.
    HpGeneralSetting.Visible[0] = true;
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件名, 種別, HP公開, 物件情報更新) VALUES (8, 'コーポ南', 0, True, 1)"));
    const QString log = AppFolder() + QStringLiteral("hpwin.log");
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    open();
    run();
    Logger().setAllowOutput(false);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"ＨＰ出力");
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("次の公開物件はホームページのどの物件一覧にも載っていません。\n\n"
                                              "・物件番号 8 コーポ南：種目が未設定\n\n"
                                              "物件登録の内容とホームページ基本設定を確かめてください。"));
    EXPECT_EQ(boxes[0].buttons & 0xF0, int(MsgBox::vbExclamation));
    EXPECT_TRUE(windowClosed());
    EXPECT_TRUE(marks().isEmpty());
    QFile f(AppEnv::nativePath(log));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextCodec::fromCp932(f.readAll()).contains(u"【WARN】pbHPout_Click: 一覧ページに載らない公開物件 物件番号 8：種目が未設定"));
}

// A run with a target not uploaded says both in its one box.
TEST_F(HpWinRun, TheNoteOfUnlistedPropertiesFollowsTheTargetsNotUploaded) {
    // Both notes must share one box, the refused upload first and the unlisted property last,
    // parted by an empty line. The window's fate follows the refusal, so it stays open, where the
    // note alone would let it close.
    HpGeneralSetting.Visible[0] = true;
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号, 物件名, 種別, HP公開, 物件情報更新) VALUES (8, 'コーポ南', 0, True, 1)"));
    open();
    window->uploadRefusals.insert(0, QStringLiteral("接続設定がありません。"));
    run();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("次のアップロードは行われませんでした。\n\n・ホームページ：接続設定がありません。")));
    EXPECT_TRUE(boxes[0].prompt.endsWith(QStringLiteral("\n\n次の公開物件はホームページのどの物件一覧にも載っていません。\n\n"
                                                        "・物件番号 8 コーポ南：種目が未設定\n\n"
                                                        "物件登録の内容とホームページ基本設定を確かめてください。")))
        << boxes[0].prompt.toStdString();
    EXPECT_FALSE(windowClosed());
}

// A saved search a writer skipped leaves the run a success, but its missing page is named
// in the closing note; the next run starts with a clean list.
TEST_F(HpWinRun, SavedSearchesTheWritersSkippedAreNamedAtTheEnd) {
    HpGeneralSetting.Visible[0] = true;
    // The stored search names a column that doesn't exist. The recording generator doesn't run it,
    // so the hook reports the skip itself, with the row and the reason a writer would hand over.
    db.execute(QStringLiteral("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL, 物件種別, 並び順, 表示名, ファイル名, ページ公開, HP表示) "
                              "VALUES (7, True, 'SELECT * FROM T_取扱物件 WHERE 無い列>0', 0, 1, '駅近物件', 'near', True, True)"));
    generators.hooks.insert(QStringLiteral("MakeHtml(0,0,0)"), [this] {
        ldb::Recordset row = db.openRecordset(QStringLiteral("SELECT * FROM 検索条件マスタ WHERE 番号=7"), ldb::RecordsetKind::Snapshot);
        Html::SkipSavedSearch(QStringLiteral("MakeSCsAll"), row, QStringLiteral("検索条件を使えません（no such column: 無い列）"));
    });
    open();
    run();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, u"ＨＰ出力");
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("次の検索条件はホームページのページにできませんでした。\n\n"
                                              "・番号 7 駅近物件：検索条件を使えません（no such column: 無い列）\n\n"
                                              "検索条件の内容を確かめてください。"));
    EXPECT_TRUE(windowClosed());

    // The list of skipped searches outlives the window, so a second run in a new window has to
    // start by emptying it. The hook is removed; a note that still shows would come from the first
    // run.
    boxes.clear();
    generators.hooks.clear();
    open();
    run();
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace HpWinTest
