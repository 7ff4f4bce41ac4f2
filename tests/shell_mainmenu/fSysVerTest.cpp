/*
 * Builds the version window fSysVer on the settings and records kept by the MainMenuTest fixture,
 * then checks it through child widgets looked up by object name. Texts come from ini entries
 * written before the window is constructed. Layout tests show the window and process events before
 * reading geometry or pixels, since sizes settle only then. Clicks and the investigation mail end
 * in launcher.urls and launcher.started, and message boxes in boxes, so the tests read those lists
 * instead of a real browser or mail program.
 */
#include "MainMenuFixture.h"

#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>

#include "shell/startup/fSysVer.h"
#include "support/ClickGestures.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

namespace {
// The name must be that of an existing QLabel: the lookup result is dereferenced unchecked.
QString labelText(const fSysVer& w, const char* name) {
    return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
}
} // namespace

TEST_F(MainMenuTest, VersionWindowShowsTheSystemsTexts) {
    // Both entries must be written before the window exists, because its texts are read straight
    // after construction.
    writeIni(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("SYSTEM"), QStringLiteral("SystemName"), QStringLiteral("＠kelto-Tavlen"));
    writeIni(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("SYSTEM"), QStringLiteral("ProgramName"), QStringLiteral("ケルトＴＡＶ"));
    fSysVer w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ケルトＴＡＶ　Tarnbrook"));
    EXPECT_EQ(labelText(w, "lbSystemName"), QStringLiteral("＠kelto-Tavlen     Version7.25 QX"));
    // The title keeps the full-width name, while this label narrows it: ケルトＴＡＶ becomes ｹﾙﾄTAV
    // before (QX) is added.
    EXPECT_EQ(labelText(w, "lbProgramName"), QStringLiteral("ｹﾙﾄTAV(QX)"));
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstMessage"));
    // Stops here on a wrong count, since item() returns null past the end and the next checks
    // dereference it.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), AppEnv::computerName() + QStringLiteral(" ( ") + WindowsUserName() + QStringLiteral(" )"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("ｲﾝｽﾄｰﾙDir ") + AppFolder());
    EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lbKeltoURL"))->toolTip(), QStringLiteral("不動産営業支援システム＠kelto-Tavlen"));
}

TEST_F(MainMenuTest, VersionWindowListScrollsToFivePixelsPastItsWidestLine) {
    fSysVer w;
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstMessage"));
    int widest = 0;
    for (int i = 0; i < list->count(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
    // Half the widest line is too narrow for it, which forces the horizontal bar to appear.
    list->setFixedWidth(widest / 2);
    w.show();
    QApplication::processEvents();
    QScrollBar* bar = list->horizontalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    // Scroll range plus visible width is the content width. With a widest line of 300 and a
    // viewport of 148, the maximum must be 157, giving 305.
    EXPECT_EQ(bar->maximum() + list->viewport()->width(), widest + 5);
    // Wider than every line, by less than the 5 pixels too: no sideways scrolling.
    for (const int extra : {60, 3}) {
        // The last term adds back what the frame takes, so the viewport itself gets widest +
        // extra. For 300 and 3 it is 303 wide, less than the 305 of the scrolling case, and still
        // nothing may scroll.
        list->setFixedWidth(widest + extra + (list->width() - list->viewport()->width()));
        QApplication::processEvents();
        EXPECT_EQ(bar->maximum(), 0) << extra;
        EXPECT_FALSE(bar->isVisible()) << extra;
    }
}

TEST_F(MainMenuTest, VersionWindowsLineStandsTwoPixelsBelowTheList) {
    fSysVer w;
    w.show();
    QApplication::processEvents();
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstMessage"));
    const QWidget* line = nullptr;
    // The line is recognised by shape and place, a direct child 2 pixels high below the list; if
    // several match, the last one is taken.
    for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->height() == 2 && c->geometry().top() > list->geometry().bottom())
            line = c;
    ASSERT_NE(line, nullptr);
    // QRect::bottom() is the last row inside the list, hence the + 1. A list ending at row 109
    // leaves 110 and 111 free and puts the line at 112.
    EXPECT_EQ(line->geometry().top(), list->geometry().bottom() + 1 + 2);
}

// The etched line runs from 5 pixels from the window's left edge to 5 pixels from its
// right edge, grey over white, whatever the window's width.
TEST_F(MainMenuTest, VersionWindowsEtchedLineRunsFivePixelsFromTheEdges) {
    fSysVer w;
    w.show();
    QApplication::processEvents();
    auto* list = w.findChild<QListWidget*>(QStringLiteral("lstMessage"));
    // Taken once for both widths, which holds because the loop changes the width only and the
    // list's bottom edge stays put.
    const int y = list->geometry().bottom() + 1 + 2;
    // Both widths are worked out before the first resize, so the second is the original width plus
    // 120.
    for (const int width : {w.width(), w.width() + 120}) {
        w.resize(width, w.height());
        QApplication::processEvents();
        const QImage shot = w.grab().toImage();
        const int right = w.width() - 1;
        // At a width of 400, right is 399: the line covers x 5 to 394, and 4 and 395 lie just
        // outside.
        const struct {
            int x;
            bool line;
        } cases[] = {{4, false}, {5, true}, {w.width() / 2, true}, {right - 5, true}, {right - 4, false}};
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << "width " << width << ", x " << c.x);
            // Comparing the match with c.line tests both ways: points outside the line must be
            // neither grey here nor white one row below.
            EXPECT_EQ(QColor(shot.pixel(c.x, y)) == QColor(127, 127, 127), c.line);
            EXPECT_EQ(QColor(shot.pixel(c.x, y + 1)) == QColor(255, 255, 255), c.line);
        }
    }
}

// With no ProgramName written, the title still starts with its full-width space and the label
// keeps just the suffix.
TEST_F(MainMenuTest, VersionWindowWithoutProgramName) {
    fSysVer w;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("　Tarnbrook"));
    EXPECT_EQ(labelText(w, "lbProgramName"), QStringLiteral("(QX)"));
}

TEST_F(MainMenuTest, VersionWindowLinksOpenTheirAddressThroughTheDesktop) {
    writeIni(QStringLiteral("system\\SysProduct.ini"), QStringLiteral("Product"), QStringLiteral("MakerUrl"),
             QStringLiteral("https://maker.example/"));
    fSysVer w;
    w.show();
    for (const char* name : {"lbKeltoURL", "lbURL", "lbCopyright"}) {
        auto* l = w.findChild<QLabel*>(QString::fromLatin1(name));
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2));
    }
    ASSERT_EQ(launcher.urls.size(), 3);
    // Addresses are recorded in click order, so index 2 belongs to lbCopyright, which takes
    // MakerUrl from the ini file.
    EXPECT_EQ(launcher.urls[2], QUrl(QStringLiteral("https://maker.example/")));
}

TEST_F(MainMenuTest, VersionWindowLinksOpenOnAClickOnly) {
    fSysVer w;
    w.show();
    for (const char* name : {"lbKeltoURL", "lbURL", "lbCopyright"})
        for (const ClickGesture& g : clickGestures()) {
            SCOPED_TRACE(std::string(name) + ": " + g.name);
            // One launcher serves the whole loop; without clearing, addresses from earlier
            // gestures would be counted again.
            launcher.urls.clear();
            g.perform(w.findChild<QLabel*>(QString::fromLatin1(name)));
            EXPECT_EQ(launcher.urls.size(), g.isClick ? 1 : 0);
        }
}

TEST_F(MainMenuTest, InvestigationMailCarriesASnapshotWithoutPasswordHashes) {
    // A main database with a password and account passwords.
    QDir().mkpath(app.path(QStringLiteral("db")));
    writeIni(QStringLiteral("system\\dbconfig.ini"), QStringLiteral("Database"), QStringLiteral("MainDbPassword"), QStringLiteral("pw1"));
    writeIni(QStringLiteral("system\\SysCfg.ini"), QStringLiteral("Printer"), QStringLiteral("Company"), QStringLiteral("山田不動産"));
    {
        // The password matches MainDbPassword above, which the window needs to open this file. The
        // database is closed before the snapshot is taken.
        ldb::Database db = ldb::Engine::instance().createDatabase(app.path(QStringLiteral("db\\Q5TavDB.mdb")), QStringLiteral(";pwd=pw1"));
        ldb::TableDef users{QStringLiteral("VPN管理者マスタ"), {{QStringLiteral("ログイン名")}, {QStringLiteral("パスワード")}}, {}};
        db.createTable(users);
        db.execute(QStringLiteral("INSERT INTO VPN管理者マスタ (ログイン名, パスワード) VALUES ('a', '$argon2id$secret')"));
        db.close();
    }
    // A stand-in for the desktop mail composer, installed outside the data folder.
    QTemporaryDir bin;
    const QString mailer = bin.path() + QStringLiteral("/xdg-email");
    {
        // The inner block closes the file, so the script is fully written before it is made
        // executable.
        QFile f(mailer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
    }
    QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // A static setting that outlives the window, so it is reset below.
    fSysVer::setMailProgram(mailer);
    // The snapshot goes into the system's temporary folder: this test's own.
    QTemporaryDir tmp;
    const QByteArray savedTmp = qgetenv("TMPDIR");
    // QDir::tempPath() follows TMPDIR on Unix. The variable belongs to the whole process, hence
    // the saved value; tmp lives to the end of the test, so the copy can still be opened there.
    qputenv("TMPDIR", tmp.path().toLocal8Bit());
    store.setSelectNumber(QStringLiteral("2"));

    fSysVer w;
    w.imgIconDblClick();
    // Mail program and TMPDIR are restored before the first ASSERT, which would leave the test
    // early and pass them on to later tests.
    fSysVer::setMailProgram(QString());
    // A null array means the variable was not set at all; one that was set but empty is put back
    // as empty.
    if (savedTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", savedTmp);

    // Sending the request must leave the selected number as it was.
    EXPECT_EQ(store.SelectNumber(), QStringLiteral("2"));
    ASSERT_GE(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("データベース送信確認"));
    // A second box would be an error report, so its prompt is printed when the count is wrong.
    ASSERT_EQ(boxes.size(), 1) << boxes.last().prompt.toStdString();
    ASSERT_EQ(launcher.started.size(), 1);
    const QStringList args = launcher.started[0].arguments;
    EXPECT_EQ(args.last(), QStringLiteral("support@brannock.example"));
    // Each value follows its option. If the option is absent, indexOf gives -1 and the first
    // argument is compared instead, which fails the check without reading out of range.
    EXPECT_EQ(args.value(args.indexOf(QStringLiteral("--subject")) + 1), QStringLiteral("賃貸版　データベース調査依頼"));
    EXPECT_TRUE(args.value(args.indexOf(QStringLiteral("--body")) + 1).contains(QStringLiteral("会社名：山田不動産\r\n担当者名：\r\n")));
    const QString copy = args.value(args.indexOf(QStringLiteral("--attach")) + 1);
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_NE(copy, app.path(QStringLiteral("db\\Q5TavDB.mdb")));
    // The copy opens without the database password and holds no password hash.
    ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(copy);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT パスワード FROM VPN管理者マスタ"), ldb::RecordsetKind::Snapshot);
    EXPECT_EQ(rs[u"パスワード"].text(), QString());
    rs.close();
    db.close();
}

// Company, telephone and mail address are passed in; the contact person is not, so that line stays
// blank. No line break follows the closing row of stars.
TEST_F(MainMenuTest, InvestigationBodyHasTheFixedLayout) {
    const QString stars(51, u'*');
    EXPECT_EQ(fSysVer::RequestBody(QStringLiteral("A社"), QStringLiteral("03-1"), QStringLiteral("a@b")),
              QStringLiteral("会社名、担当者名、電話番号、Emailアドレス\r\nを入力の上、送信ボタンを押して下さい。\r\n") + stars
                  + QStringLiteral("\r\n会社名：A社\r\n担当者名：\r\n電話番号：03-1\r\nEmail：a@b\r\n") + stars);
}

TEST_F(MainMenuTest, VersionWindowLinkThatCannotBeOpenedSaysSo) {
    // The launcher still records the address when it reports failure, so one attempt and one box
    // are expected.
    launcher.succeed = false;
    fSysVer w;
    auto* l = w.findChild<QLabel*>(QStringLiteral("lbKeltoURL"));
    QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(2, 2));
    ASSERT_EQ(launcher.urls.size(), 1);
    ASSERT_EQ(boxes.size(), 1);
    // The box ends with the address kept in the label's Tag property, so the user can open it by
    // hand.
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ブラウザを起動できないため、Webページを開けませんでした。\r\n")
                                   + l->property("Tag").toString());
}
