// The page output run: the page, the archive, the photo range, the upload and failures.
#include <QFileInfo>
#include <gtest/gtest.h>
#include <zip.h>

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/log/cLogger2.h"
#include "exchange/placement/PlacementFile.h"
#include "exchange_placement/PlacementPutFixture.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "webui/upload/FtpHosts.h"

namespace {

// Lists the entries of an archive in sorted order, so a check doesn't depend on the order they
// were added in. An archive that can't be opened gives one telling entry instead of an empty list,
// which would look like an archive without files.
QStringList namesIn(const QString& archive) {
    QStringList names;
    int err = 0;
    zip_t* za = zip_open(archive.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (za == nullptr)
        return {u"<no archive>"_qs};
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        names.append(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
    zip_close(za);
    names.sort();
    return names;
}

using PlacementPutRun = PlacementPutTest;

// Rows alternate from even for the first property, and the text of the company and the property is
// escaped while the templates' own markup is kept. The page ends in an added CR LF.
TEST_F(PlacementPutRun, ThePageHasOneEscapedRowPerPropertyInColours) {
    open({u"7"_qs, u"9"_qs});
    run();
    EXPECT_EQ(page(), u"<html>A&amp;B|<tr><th>名</th></tr>|<tr class=\"even\"><td>&lt;b&gt;</td></tr>"
                      "<tr class=\"odd\"><td>P9</td></tr></html>\r\n"_qs);
    EXPECT_EQ(w->statusText(), u"ファイルの出力が完了しました。"_qs);
    // Three line ends are the header and one line for each of the two properties.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // The exchange file has both lines, the icons were put beside the page.
    EXPECT_EQ(TextCodec::fromCp932(read(u"Placement/placement.mtk"_qs)).count(u"\r\n"_qs), 3);
    EXPECT_EQ(read(u"Placement/pdficon_small.gif"_qs), QByteArray("GIF"));
    // The folder the archive is packed from is gone after the run.
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"Placement/lumpdata"_qs)));
}

// The name holds two quotes and the address one, so the log must give 3, in a single line for the
// whole run rather than one per property.
TEST_F(PlacementPutRun, QuotesInValuesAreWrittenFullWidthAndCountedInTheLog) {
    const QString log = folder.path(u"placement.log"_qs);
    Logger().setOutputPath(log);
    Logger().setOutputLevel(cLogger2::Info);
    Logger().setAllowOutput(true);
    db.execute(u"UPDATE T_取扱物件 SET 物件名='\"青葉\"荘', 住所1='\"' WHERE 物件番号=7"_qs);
    open({u"7"_qs, u"9"_qs});
    run();
    // Logging is switched off before the checks, because the logger is shared and a failing ASSERT
    // would otherwise leave it writing for later tests.
    Logger().setAllowOutput(false);
    const PlacementFile::Result r = PlacementFile::read(read(u"Placement/placement.mtk"_qs));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0].cells.value(r.headers.indexOf(u"物件名"_qs)), u"＂青葉＂荘"_qs);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = TextCodec::fromCp932(f.readAll());
    EXPECT_EQ(text.count(u"placement.mtk の値の二重引用符（\"）を全角（＂）にしました：3箇所"_qs), 1) << text.toStdString();
}

// The frame decides what appears: without the value placeholder the rows have nowhere to go, but
// the heading is still filled in and the archive is still made.
TEST_F(PlacementPutRun, AFrameWithoutValueGivesAPageWithoutRows) {
    writeTemplates(u"<p>[[ %ITEMS% ]]</p>"_qs);
    open({u"7"_qs});
    run();
    EXPECT_EQ(page(), u"<p><tr><th>名</th></tr></p>\r\n"_qs);
    EXPECT_EQ(namesIn(folder.path(u"Placement/lumpdata.zip"_qs)), QStringList{u"lumpdata/placement.mtk"_qs});
}

TEST_F(PlacementPutRun, TheArchiveHoldsTheFileAndThePhotosOfTheRange) {
    // Photos 1 to 9 of property 7, each a file of the image store.
    for (int order = 1; order <= 9; ++order) {
        db.execute(u"INSERT INTO 画像マスタ (物件番号,種類,表示順,公開,画像公開) VALUES (7,2,?,-1,0)"_qs, {order});
        // The image store has a gap in its slots: photos 1 to 5 use slots 4 to 8, and photos 6 to
        // 9 use slots 13 to 16. The same formula has to be used for the expected names below.
        const qint32 slot = order <= 5 ? order + 3 : order + 7;
        const QString path = AppEnv::nativePath(ImageObject().ImagePath(7, slot, 0, PublishFlag::Yes, 0));
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("jpg");
    }
    open({u"7"_qs});
    w->ctl<QCheckBox>(u"chkPicture"_qs)->setChecked(true);
    // The boxes count from 0, so index 2 and index 6 mean photos 3 to 7. Their slots are 6, 7, 8,
    // 13 and 14, which crosses the gap, and photos 1, 2, 8 and 9 exist on disk but must stay out.
    w->ctl<QComboBox>(u"cmbPic(0)"_qs)->setCurrentIndex(2);
    w->ctl<QComboBox>(u"cmbPic(1)"_qs)->setCurrentIndex(6);
    run();
    QStringList expected{u"lumpdata/placement.mtk"_qs};
    for (int order = 3; order <= 7; ++order) {
        const qint32 slot = order <= 5 ? order + 3 : order + 7;
        expected << u"lumpdata/picture/7/"_qs
                        + QFileInfo(AppEnv::nativePath(ImageObject().ImagePath(7, slot, 0, PublishFlag::Yes, 0))).fileName();
    }
    expected.sort();
    EXPECT_EQ(namesIn(folder.path(u"Placement/lumpdata.zip"_qs)), expected);
}

// Index 4 to index 1 asks for photos 5 to 2. The range is checked before anything is deleted or
// copied, so the old page survives and no icon appears.
TEST_F(PlacementPutRun, AReversedPhotoRangeChangesNothing) {
    writeFile(u"Placement/placement.htm"_qs, "old");
    open({u"7"_qs});
    w->ctl<QCheckBox>(u"chkPicture"_qs)->setChecked(true);
    w->ctl<QComboBox>(u"cmbPic(0)"_qs)->setCurrentIndex(4);
    w->ctl<QComboBox>(u"cmbPic(1)"_qs)->setCurrentIndex(1);
    run();
    EXPECT_EQ(boxes, QStringList{u"写真の出力範囲が正しくありません。|ＨＰ出力"_qs});
    EXPECT_EQ(read(u"Placement/placement.htm"_qs), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"Placement/pdficon_small.gif"_qs)));
}

// The missing row template shows up as error 53 in a box, and the upload chosen by mode 0 isn't
// started. The second run uses the same window, so the failed one must not leave anything behind
// that blocks it.
TEST_F(PlacementPutRun, AMissingTemplateStopsTheRunAndTheNextRunSucceeds) {
    QFile::remove(folder.path(u"Temp/TempPlace/placement_v.txt"_qs));
    open({u"7"_qs}, 0);
    run();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"エラー番号：53\r\nエラー詳細："_qs)) << boxes[0].toStdString();
    EXPECT_TRUE(launcher.started.isEmpty());
    writeTemplates(u"[[ %VALUE% ]]"_qs);
    boxes.clear();
    radio(u"opHp"_qs, 2)->click();
    run();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(page(), u"<tr class=\"even\"><td>&lt;b&gt;</td></tr>\r\n"_qs);
}

// The hourglass lasts from the deletions to the end of the run: the upload and the browser
// start under it, an error box shows the normal pointer, and no hourglass is left after.
TEST_F(PlacementPutRun, TheHourglassCoversTheWholeRunAndAnErrorBoxShowsTheNormalPointer) {
    struct Case {
        const char* what;
        int mode;
        bool missingTemplate;
        QList<bool> startsUnderHourglass;
        QStringList boxes;
    };
    const Case cases[] = {
        {"upload", 0, false, {true}, {}},
        {"browser", 1, false, {true}, {}},
        {"deletion and upload", 3, false, {true}, {}},
        {"missing template", 0, true, {}, {u"エラー番号：53|during the run"_qs}},
    };
    // The upload cases need a complete host entry under the name that ConfigSetting.HostNamePm
    // holds; without a host or user the client wouldn't be started and there would be no pointer
    // to record.
    FtpHost host;
    host.name = u"placement"_qs;
    host.host = u"ftp.example.jp"_qs;
    host.user = u"office"_qs;
    ASSERT_TRUE(FtpHosts::save(host, false));
    for (const Case& c : cases) {
        writeTemplates(u"[[ %VALUE% ]]"_qs);
        if (c.missingTemplate)
            QFile::remove(folder.path(u"Temp/TempPlace/placement_v.txt"_qs));
        // The launcher is shared by all cases, so its list is emptied before each one.
        launcher.underHourglass.clear();
        QStringList seen;
        // Looks at the pointer while the box is up. The first line of the prompt is tagged when
        // the box came during a run and again if the hourglass was still showing, so the expected
        // text proves the first and rules out the second.
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            seen << r.prompt.section(u'\r', 0, 0) + (MsgBox::cameDuringWait() ? u"|during the run"_qs : QString())
                        + (QApplication::overrideCursor() ? u"|hourglass shown"_qs : QString());
            return int(MsgBox::vbOK);
        });
        open({u"7"_qs}, c.mode);
        radio(u"optUseFtpClient"_qs, 0)->click();
        run();
        EXPECT_EQ(launcher.underHourglass, c.startsUnderHourglass) << c.what;
        EXPECT_EQ(seen, c.boxes) << c.what;
        // Overrides are stacked, so one that isn't taken back would remain after the run; null
        // means that the stack is empty again, after the error as well.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
        delete w;
        w = nullptr;
    }
}

// Output and deletion start the client with the same arguments, which name the host entry instead
// of carrying its details. Neither the stored host password nor the text typed into the command
// line box may appear among them, since a command line can be read by other processes.
TEST_F(PlacementPutRun, TheFfftpOptionStartsTheStoredClientWithNoPasswordOnItsCommandLine) {
    FtpHost host;
    host.name = u"placement"_qs;
    host.host = u"ftp.example.jp"_qs;
    host.user = u"office"_qs;
    host.password = u"hostSecret"_qs;
    ASSERT_TRUE(FtpHosts::save(host, false));
    struct Case {
        int mode;
        QString password;  // as the box shows it, saved or not
        QStringList arguments;
    };
    const Case cases[] = {
        {0, QString(), {u"-S"_qs, u"placement"_qs, u"-m"_qs, u"-f"_qs, u"-q"_qs}},
        {3, u"   "_qs, {u"-S"_qs, u"placement"_qs, u"-m"_qs, u"-f"_qs, u"-q"_qs}},
        {0, u"  master pw "_qs, {u"-S"_qs, u"placement"_qs, u"-m"_qs, u"-f"_qs, u"-q"_qs}},
    };
    for (const Case& c : cases) {
        // The list is emptied so that the size check below counts this case's start alone.
        launcher.started.clear();
        open({u"7"_qs}, c.mode);
        radio(u"optUseFtpClient"_qs, 0)->click();
        // A path typed but not saved is not the one started.
        w->ctl<QLineEdit>(u"txtFFFTP"_qs)->setText(u"/opt/typed/FFFTP.exe"_qs);
        w->ctl<QLineEdit>(u"txtCommandLine"_qs)->setText(c.password);
        run();
        ASSERT_EQ(launcher.started.size(), 1) << c.mode;
        const RecordingLauncher::Start& s = launcher.started[0];
        EXPECT_EQ(s.program, u"/opt/q5/q5_ftp"_qs);
        EXPECT_EQ(s.arguments, c.arguments);
        EXPECT_FALSE(s.arguments.join(u' ').contains(u"hostSecret"_qs));
        EXPECT_FALSE(s.arguments.join(u' ').contains(u"master"_qs));
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(w->statusText(), c.mode == 0 ? u"ファイルを出力し、FTPクライアントを起動しました。"_qs
                                               : u"ファイルを削除し、FTPクライアントを起動しました。"_qs);
        delete w;
        w = nullptr;
    }
}

// The command is split into a program and its arguments by quotes and blanks only. The quoted path
// keeps its blank, "a b"; becomes the single argument a b; with the semicolon attached, and rm -rf
// x is passed on as three plain arguments instead of running as a second command.
TEST_F(PlacementPutRun, TheOtherClientStartsWithoutAShell) {
    open({u"7"_qs}, 0);
    radio(u"optUseFtpClient"_qs, 1)->click();
    w->ctl<QLineEdit>(u"txtOuterFtpCmd"_qs)->setText(u"\"/opt/my ftp/client\" -s \"a b\"; rm -rf x"_qs);
    run();
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_EQ(launcher.started[0].program, u"/opt/my ftp/client"_qs);
    EXPECT_EQ(launcher.started[0].arguments, (QStringList{u"-s"_qs, u"a b;"_qs, u"rm"_qs, u"-rf"_qs, u"x"_qs}));
    EXPECT_EQ(w->statusText(), u"ファイルを出力し、FTPクライアントを起動しました。"_qs);
}

// The output itself succeeds in each case, so no box comes up; the status line has to say that the
// files are there, that the upload didn't happen, and why. A command of blanks counts as none
// given.
TEST_F(PlacementPutRun, AnOutputWhoseUploadDoesNotStartSaysSoAndWhy) {
    struct Case {
        int client;
        QString command;
        QString uploader;
        bool hostSetting;
        QString why;
    };
    const Case cases[] = {
        {1, u"   "_qs, u"/opt/q5/q5_ftp"_qs, true, u"FTPクライアントの起動コマンドが指定されていないため"_qs},
        {0, QString(), QString(), true, u"FFFTP実行ファイルが指定されていないため"_qs},
        {0, QString(), u"/opt/q5/q5_ftp"_qs, false, u"ホスト設定「placement」にホスト名かユーザー名がないため"_qs},
    };
    for (const Case& c : cases) {
        FtpHost host;
        host.name = u"placement"_qs;
        host.host = c.hostSetting ? u"ftp.example.jp"_qs : QString();
        host.user = u"office"_qs;
        ASSERT_TRUE(FtpHosts::save(host, false));
        ConfigSetting.FilePath = c.uploader;
        open({u"7"_qs}, 0);
        // Set after open(), because each new window starts with the default path. It must precede
        // run(), where the client is looked for.
        w->uploader = c.uploader;
        radio(u"optUseFtpClient"_qs, c.client)->click();
        w->ctl<QLineEdit>(u"txtOuterFtpCmd"_qs)->setText(c.command);
        run();
        EXPECT_TRUE(launcher.started.isEmpty());
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(w->statusText(), u"ファイルの出力が完了しました。"_qs + c.why + u"、アップロードは行われていません。"_qs);
        delete w;
        w = nullptr;
    }
}

TEST_F(PlacementPutRun, WithNoModeChosenTheOutputIsMadeAndNothingStarts) {
    // A stored mode the window does not know leaves every mode option clear.
    SettingsFile(SettingsPaths::sysDatFile()).write(u"PlacementPut"_qs, u"OutPutInfo"_qs, u"5"_qs);
    // This sheet belongs to a property that isn't in the run. It disappears because PDFs are asked
    // for, which clears the old sheets first.
    writeFile(u"Placement/pdf/3p3.pdf"_qs, "old sheet");
    open({u"7"_qs}, -1);
    radio(u"opPdf"_qs, 0)->click();
    for (int i = 0; i < 4; ++i)
        ASSERT_FALSE(radio(u"opHp"_qs, i)->isChecked()) << i;
    run();
    EXPECT_TRUE(page().contains(u"&lt;b&gt;"_qs)) << page().toStdString();
    EXPECT_EQ(namesIn(folder.path(u"Placement/lumpdata.zip"_qs)), QStringList{u"lumpdata/placement.mtk"_qs});
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"Placement/pdf/3p3.pdf"_qs)));
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(launcher.documents.isEmpty());
    // The status stays empty, as no mode was there to choose a closing message.
    EXPECT_EQ(w->statusText(), QString());
}

// Deleting the local files comes first and isn't undone when the upload can't start. The server's
// pages would only go through that upload, so the message must say that they are still there.
TEST_F(PlacementPutRun, ADeletionWhoseUploadDoesNotStartSaysWhatDidNotHappen) {
    struct Case {
        int client;
        QString command;
        QString uploader;
        bool hostSetting;
        QString why;
    };
    const Case cases[] = {
        {1, u"   "_qs, u"/opt/q5/q5_ftp"_qs, true, u"FTPクライアントの起動コマンドが指定されていないため"_qs},
        {0, QString(), QString(), true, u"FFFTP実行ファイルが指定されていないため"_qs},
        {0, QString(), u"/opt/q5/q5_ftp"_qs, false, u"ホスト設定「placement」にホスト名かユーザー名がないため"_qs},
        {1, u"/opt/none"_qs, u"/opt/q5/q5_ftp"_qs, true, u"アップロードを開始できなかったため"_qs},
    };
    // Makes the last case a start that is attempted and fails, as opposed to the first three,
    // where a setting is missing and nothing is tried.
    launcher.missing << u"/opt/none"_qs;
    for (const Case& c : cases) {
        FtpHost host;
        host.name = u"placement"_qs;
        host.host = c.hostSetting ? u"ftp.example.jp"_qs : QString();
        host.user = u"office"_qs;
        ASSERT_TRUE(FtpHosts::save(host, false));
        // Written again for each case, because the previous pass deleted it.
        writeFile(u"Placement/placement.htm"_qs, "old");
        ConfigSetting.FilePath = c.uploader;
        open({u"7"_qs}, 3);
        w->uploader = c.uploader;
        radio(u"optUseFtpClient"_qs, c.client)->click();
        w->ctl<QLineEdit>(u"txtOuterFtpCmd"_qs)->setText(c.command);
        run();
        EXPECT_FALSE(QFileInfo::exists(folder.path(u"Placement/placement.htm"_qs)));
        EXPECT_EQ(w->statusText(), u"ファイルを削除しました。"_qs + c.why
                                       + u"、アップロードは行われず、サーバー上のページは削除されていません。"_qs);
        delete w;
        w = nullptr;
    }
}

// A client that is named but can't be started brings up a box, unlike one that isn't set at all.
// The other client is tried by the launcher, which reports the failure, and two warnings are
// logged. The stored path is already not found by FindProgram, since it differs from the uploader,
// and leaves one.
TEST_F(PlacementPutRun, AFailedStartShowsTheUploadBox) {
    launcher.missing << u"/opt/none"_qs;
    struct Case {
        int client;
        QString stored;   // the FFFTP path of the settings
        QString command;  // the other client's command
        QStringList warnings;
    };
    const Case cases[] = {
        {1, u"/opt/q5/q5_ftp"_qs, u"/opt/none"_qs, {u"FtpExec"_qs, u"FtpHtml"_qs}},
        {0, u"/opt/gone/FFFTP.exe"_qs, QString(), {u"FtpHtml"_qs}},
    };
    const QString logFile = folder.path(u"test.log"_qs);
    Logger().setOutputPath(logFile);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    for (const Case& c : cases) {
        boxes.clear();
        // The old log is removed so that the warnings counted below come from this case alone.
        QFile::remove(logFile);
        ConfigSetting.FilePath = c.stored;
        open({u"7"_qs}, 0);
        radio(u"optUseFtpClient"_qs, c.client)->click();
        w->ctl<QLineEdit>(u"txtOuterFtpCmd"_qs)->setText(c.command);
        run();
        // Keeps only the text after the warning mark, in the order logged, so timestamps or other
        // parts in front of it don't matter to the comparison.
        QStringList warned;
        QFile log(logFile);
        if (log.open(QIODevice::ReadOnly))
            for (const QString& line : TextCodec::fromCp932(log.readAll()).split(u"\r\n"_qs))
                if (line.contains(u"【WARN】"_qs))
                    warned << line.section(u"【WARN】"_qs, 1);
        ASSERT_EQ(boxes.size(), 1) << c.client;
        EXPECT_TRUE(boxes[0].startsWith(u"アップロードに失敗しました。\r\n"_qs)) << boxes[0].toStdString();
        EXPECT_TRUE(boxes[0].endsWith(u"|ＨＰ出力"_qs));
        EXPECT_EQ(warned, c.warnings) << warned.join(u',').toStdString();
        // The status still reports the finished output; the box is about the upload alone.
        EXPECT_EQ(w->statusText(), u"ファイルの出力が完了しました。アップロードを開始できなかったため、アップロードは行われていません。"_qs);
        delete w;
        w = nullptr;
    }
    Logger().setAllowOutput(false);
}

// No mode is clicked, the number is none and the frame template is missing, yet the run removes
// the page, the exchange file, the archive and the sheets without an error. A run that tried to
// build the page would stop at the missing template.
TEST_F(PlacementPutRun, DeletionRemovesTheOutputAndReadsNoTemplate) {
    writeFile(u"Placement/placement.htm"_qs, "old");
    writeFile(u"Placement/placement.mtk"_qs, "old");
    writeFile(u"Placement/lumpdata.zip"_qs, "old");
    writeFile(u"Placement/pdf/7p3.pdf"_qs, "old");
    QFile::remove(folder.path(u"Temp/TempPlace/placement_f.txt"_qs));
    ConfigSetting.FilePath.clear();
    open({u"none"_qs}, -1);
    run();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    for (const char16_t* gone : {u"placement.htm", u"placement.mtk", u"lumpdata.zip", u"pdf/7p3.pdf"})
        EXPECT_FALSE(QFileInfo::exists(folder.path(u"Placement/"_qs + QString::fromUtf16(gone))));
    // The icons are put in place on a deletion run too, so the folder isn't left empty.
    EXPECT_TRUE(QFileInfo::exists(folder.path(u"Placement/get_adobe_reader.png"_qs)));
}

} // namespace

namespace {

// The page is opened as a document by its full path, so it shows up in documents and not among the
// started programs.
TEST_F(PlacementPutRun, TheBrowserModeOpensThePage) {
    open({u"7"_qs}, 1);
    run();
    EXPECT_EQ(launcher.documents, QStringList{folder.path(u"Placement/placement.htm"_qs)});
    EXPECT_EQ(w->statusText(), u"ファイルを出力し、Webブラウザを起動しました。"_qs);
}

// Sheets are named after the property number, so 1p3.pdf belongs to neither property here. Without
// PDFs the folder is left alone; with them the old sheets are cleared and one is made for each
// number. Both runs use the same window, so the option must be read anew at each run.
TEST_F(PlacementPutRun, SheetsAreMadeOnlyWhenAsked) {
    writeFile(u"Placement/pdf/1p3.pdf"_qs, "old");
    open({u"7"_qs, u"9"_qs});
    run();  // no PDFs: the old sheet stays
    EXPECT_TRUE(QFileInfo::exists(folder.path(u"Placement/pdf/1p3.pdf"_qs)));
    radio(u"opPdf"_qs, 0)->click();
    run();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.path(u"Placement/pdf/1p3.pdf"_qs)));
    EXPECT_TRUE(QFileInfo::exists(folder.path(u"Placement/pdf/7p3.pdf"_qs)));
    EXPECT_TRUE(QFileInfo::exists(folder.path(u"Placement/pdf/9p3.pdf"_qs)));
}

} // namespace
