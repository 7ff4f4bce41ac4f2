// The mobile extra tags window opened from the website basic settings window: the rows of
// HP追加タグマスタ with モード 1, the page chooser's question, the preview page and the
// handling of a database error.

#include <QTextBrowser>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include <QSplitter>

#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "fixedkey/fFixedKeyMast.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "support/CompositionLook.h"
#include "support/ForcedFailure.h"
#include "support/ViewPress.h"
#include "webui/HpWinFixture.h"
#include "webui/appearance/fHpMobileTag.h"
#include <QWindow>
#include "webui/settings/fInfoHp.h"

namespace HpWinTest {
namespace {

// Fixture for tests that reach the tag window as a user does, through the upload window's menu and
// the settings window. Both windows are held by QPointer, because a test may close one itself and
// the pointer must then read null instead of dangling.
class HpMobileTag : public HpWinFixture {
protected:
    // Both window classes are registered before a test can open them through the menu and the
    // button.
    void SetUp() override {
        HpWinFixture::SetUp();
        fInfoHp::registerWindow();
        fHpMobileTag::registerWindow();
        installShippedFiles();
    }
    // The tag window goes first because the settings window is its owner. A window already
    // destroyed by the test has a null pointer and is skipped, so nothing is deleted twice.
    void TearDown() override {
        if (mobile)
            delete mobile.data();
        if (settings)
            delete settings.data();
        // Objects released with deleteLater are destroyed only when this event is delivered. It is
        // sent here so that they are gone before the base fixture takes down what they may still
        // use.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HpWinFixture::TearDown();
    }
    // The basic settings window from the upload window's menu, then its mobile tag button.
    fHpMobileTag* openFromSettings() {
        // The upload window is opened on demand, so a test may have opened it beforehand.
        if (!window)
            open();
        window->findChild<QAction*>(QStringLiteral("mnuHPChange_Base"))->trigger();
        // The menu action hands back no pointer, so the new window is looked up among the visible
        // top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<fInfoHp*>(w); s && s->isVisible())
                settings = s;
        // A null result lets the caller's ASSERT_NE end the test before anything is dereferenced.
        if (!settings)
            return nullptr;
        settings->findChild<QCheckBox*>(QStringLiteral("chkMobileAddTag"))->setChecked(true);
        settings->findChild<QPushButton*>(QStringLiteral("pbMobileAddTag"))->click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<fHpMobileTag*>(w); m && m->isVisible())
                mobile = m;
        return mobile;
    }
    QTextEdit* box() { return mobile->findChild<QTextEdit*>(QStringLiteral("rtbAddTag")); }
    QComboBox* chooser() { return mobile->findChild<QComboBox*>(QStringLiteral("cmbType")); }
    // Looking up the common button base class lets one helper press push buttons and radio
    // buttons, including names with an index such as OpAddTagPosition(1).
    void click(const QString& name) { mobile->findChild<QAbstractButton*>(name)->click(); }
    // Returns the rows of one page and position as number, bar, text, in number order. Rows with
    // another モード, or with a member or property type other than -1, are left out. An entry of "9|"
    // therefore means row 9 with an empty text.
    QStringList rowTexts(int page, int position) {
        QStringList texts;
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM HP追加タグマスタ WHERE 画面タイプ=? AND 配置位置=? AND モード=1 "
                                                            "AND 会員タイプ=-1 AND 物件タイプ=-1 ORDER BY 番号"),
                                             ldb::RecordsetKind::Snapshot, 0, {page, position});
        for (; !rs.eof(); rs.moveNext())
            texts << QString::number(rs[u"番号"].toLong()) + u'|' + rs[u"追加テキスト"].text();
        return texts;
    }
    // A statement outside the database layer's dialect, straight to the file.
    void rawSql(const char* sql) { ASSERT_EQ(sqlite3_exec(db.connection()->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK); }
    // The file name carries the process tag, so the path has to be built with the same tag the
    // window uses. The folder name must end in a slash.
    QString preview(const QString& folderName) {
        return folder.path(folderName + ProcessFiles::tag() + QStringLiteral(".html"));
    }

    QPointer<fInfoHp> settings;
    QPointer<fHpMobileTag> mobile;
};

// The editor is owned by the settings window: it stays above it.
// Tab goes on from the tag box to the next control and types no tab into the tag.
TEST_F(HpMobileTag, TabLeavesTheTagBoxWithoutATab) {
    ASSERT_NE(openFromSettings(), nullptr);
    mobile->activateWindow();
    // Keyboard focus is reliable only in an active window, so the test waits for activation before
    // it clicks and types.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mobile));
    // A text edit receives mouse events on its viewport, not on the outer widget.
    QTest::mouseClick(box()->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(QApplication::focusWidget(), box());
    QTest::keyClicks(box(), QStringLiteral("<b>"));
    // The text is taken just before Tab, so the comparison shows what that key alone changed.
    const QString typed = box()->toPlainText();
    QTest::keyClick(box(), Qt::Key_Tab);
    EXPECT_EQ(box()->toPlainText(), typed);
    EXPECT_NE(QApplication::focusWidget(), box());
}

TEST_F(HpMobileTag, TheEditorIsOwnedByTheSettingsWindow) {
    ASSERT_NE(openFromSettings(), nullptr);
    // A native window handle exists only once the window has been created, so it is checked before
    // use.
    ASSERT_NE(mobile->windowHandle(), nullptr);
    // Ownership is set between the native windows, not through the widget tree. That is why the
    // widget parent is null while the window still belongs to the settings window.
    EXPECT_EQ(mobile->windowHandle()->transientParent(), settings->windowHandle());
    EXPECT_EQ(mobile->parentWidget(), nullptr) << "not a child taking the owner's disabled state";
    EXPECT_FALSE(settings->isEnabled());
    EXPECT_TRUE(mobile->isEnabled());
}

TEST_F(HpMobileTag, ThePageChooserAndBothPanesAreLabelled) {
    ASSERT_NE(openFromSettings(), nullptr);
    QStringList labels;
    for (QLabel* l : mobile->findChildren<QLabel*>())
        labels << l->text();
    for (const char16_t* label : {u"タグを挿入するページ", u"追加タグ", u"プレビュー"})
        EXPECT_TRUE(labels.contains(QString::fromUtf16(label))) << QString::fromUtf16(label).toStdString();
    // The box and the preview lie in the two panes of a splitter.
    auto* panes = mobile->findChild<QSplitter*>(QStringLiteral("splPanes"));
    ASSERT_NE(panes, nullptr);
    // The count is asserted first because the second pane is fetched by index below.
    ASSERT_EQ(panes->count(), 2);
    EXPECT_EQ(panes->orientation(), Qt::Vertical);
    // The ancestor test holds however deeply the box is nested inside its pane.
    EXPECT_TRUE(panes->widget(0)->isAncestorOf(mobile->findChild<QWidget*>(QStringLiteral("rtbAddTag"))));
    EXPECT_TRUE(panes->widget(1)->isAncestorOf(mobile->findChild<QWidget*>(QStringLiteral("wbrPreview"))));
}

// The least size is the outer window's, 10500 x 7500 twips; the tag box shows the input
// method's composition text black on white, underlined.
TEST_F(HpMobileTag, TheLeastSizeIsTheOuterWindowsAndTheBoxShowsTheCompositionText) {
    ASSERT_NE(openFromSettings(), nullptr);
    // The size asked for is far below the minimum, so what results is the minimum itself.
    mobile->resize(100, 100);
    // At 15 twips to the pixel this is 700 by 500, measured with the window frame included.
    EXPECT_EQ(mobile->frameGeometry().size(), QSize(10500 / 15, 7500 / 15));
    expectCompositionLook(mobile->findChild<QTextEdit*>(QStringLiteral("rtbAddTag")), QStringLiteral("たぐ"));
    // 閉じる stands 150 twips from the right edge, 保存 150 twips left of it.
    auto* ok = mobile->findChild<QPushButton*>(QStringLiteral("pbOK"));
    auto* can = mobile->findChild<QPushButton*>(QStringLiteral("pbCan"));
    // 150 twips are 10 pixels. The position plus the width gives the first pixel beyond the
    // button, so the difference is the exact gap.
    EXPECT_EQ(mobile->width() - (can->x() + can->width()), 150 / 15);
    EXPECT_EQ(can->x() - (ok->x() + ok->width()), 150 / 15);
}

TEST_F(HpMobileTag, OpensFromTheSettingsStoresOneRowPerPageAndGivesTheSettingsBackAtClose) {
    // Row 7 shares page 0 and position 0 with the page opened first but has モード 0, so it must not
    // appear in the box. Row 8 is a mobile row for position 1, and it also makes 9 the next free
    // number.
    for (const QString& values : {QStringLiteral("7, 0, 0, 0, 0, 0, 'PCの行'"), QStringLiteral("8, 0, -1, -1, 1, 1, '下の携帯行'")})
        db.execute(QStringLiteral("INSERT INTO HP追加タグマスタ (番号, 画面タイプ, 会員タイプ, 物件タイプ, 配置位置, モード, 追加テキスト) VALUES (")
                   + values + u')');
    ASSERT_NE(openFromSettings(), nullptr);
    EXPECT_FALSE(settings->isEnabled());
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    // Opening the window already writes the preview for the first page, before any button is
    // pressed.
    EXPECT_TRUE(QFile::exists(preview(QStringLiteral("Html/PhHtml/"))));

    click(QStringLiteral("OpAddTagPosition(1)"));
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("下の携帯行"));
    click(QStringLiteral("OpAddTagPosition(0)"));
    chooser()->setCurrentIndex(2);
    click(QStringLiteral("pbOK"));
    // Saving an empty box still stores a row, numbered one past the highest existing number, 8.
    EXPECT_EQ(rowTexts(2, 0), QStringList{QStringLiteral("9|")});
    box()->setPlainText(QStringLiteral("<marquee>詳細</marquee>\n二行目"));
    click(QStringLiteral("pbOK"));
    // The second save updates row 9 instead of adding another, and the line feed from the text box
    // is stored as CR LF.
    EXPECT_EQ(rowTexts(2, 0), QStringList{QStringLiteral("9|<marquee>詳細</marquee>\r\n二行目")});
    const QString detail = preview(QStringLiteral("Html/PhHtml/syousai/0/"));
    QFile file(detail);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The preview still has an empty div although the text has been saved: saving does not rewrite
    // the page, the refresh button below does.
    EXPECT_EQ(TextCodec::fromCp932(file.readAll()),
              QStringLiteral("<html>\r\n<head>\r\n</head>\r\n<body>\r\n<div align=\"left\"></div>\r\n</body>\r\n</html>"));
    // The file is closed before the refresh rewrites it, then opened again to read the new
    // content.
    file.close();
    click(QStringLiteral("pbRefresh"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(TextCodec::fromCp932(file.readAll()).contains(QStringLiteral("<div align=\"left\"><marquee>詳細</marquee>\r\n二行目</div>")));
    file.close();
    // The window's page view shows the page written.
    auto* view = mobile->findChild<QTextBrowser*>(QStringLiteral("wbrPreview"));
    ASSERT_NE(view, nullptr);
    // QFileInfo compares the files meant, so a different spelling of the same path does not
    // matter.
    EXPECT_EQ(QFileInfo(view->document()->baseUrl().toLocalFile()), QFileInfo(detail));
    EXPECT_TRUE(view->toPlainText().contains(QStringLiteral("二行目")));

    box()->setPlainText(QStringLiteral("捨てる"));
    // Closing with unsaved text asks nothing and drops it, as the empty box list and the single
    // remaining row show below.
    click(QStringLiteral("pbCan"));
    // The closed window is destroyed by this event, after which the QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(mobile.isNull());
    // Closing removes the previews of both pages visited, not just the last one.
    EXPECT_FALSE(QFile::exists(detail));
    EXPECT_FALSE(QFile::exists(preview(QStringLiteral("Html/PhHtml/"))));
    EXPECT_TRUE(settings->isEnabled());
    EXPECT_EQ(rowTexts(2, 0).size(), 1);
}

TEST_F(HpMobileTag, AnOpenKeyWindowFollowsThePageToTheDetailKeysAndBack) {
    ASSERT_NE(openFromSettings(), nullptr);
    click(QStringLiteral("pbConstKey"));
    fFixedKeyMast& keys = fFixedKeyMast::instance();
    ASSERT_TRUE(keys.isLoaded());
    // The list page uses mode 8 and the detail page mode 7; the key window stays open and must
    // switch with the chooser.
    EXPECT_EQ(keys.ShowMode(), 8);
    chooser()->setCurrentIndex(2);  // 物件詳細
    EXPECT_EQ(keys.ShowMode(), 7);
    chooser()->setCurrentIndex(0);
    EXPECT_EQ(keys.ShowMode(), 8);
}

TEST_F(HpMobileTag, NoToTheQuestionKeepsThePageAndItsEditedText) {
    ASSERT_NE(openFromSettings(), nullptr);
    box()->setPlainText(QStringLiteral("一覧"));
    // The reply is queued first because changing the index raises the question at once, inside
    // that call.
    answers << MsgBox::vbYes;
    chooser()->setCurrentIndex(2);
    box()->setPlainText(QStringLiteral("詳細の編集"));
    answers << MsgBox::vbNo;
    chooser()->setCurrentIndex(1);
    // One question for each change of page. Setting the chooser back after No must not raise a
    // third.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].title, QStringLiteral("変更内容未登録"));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("挿入タグの設定が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                              "操作を中止する場合は「いいえ」をクリックしてください。\r\n変更を保存するには「保存」ボタンをクリックしてください。"));
    EXPECT_EQ(chooser()->currentIndex(), 2);
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("詳細の編集"));
    // Saving now shows that the window's own idea of the current page stayed at 2 along with the
    // chooser: the row lands on page 2 and page 0 stays empty.
    click(QStringLiteral("pbOK"));
    EXPECT_EQ(rowTexts(2, 0), QStringList{QStringLiteral("1|詳細の編集")});
    EXPECT_TRUE(rowTexts(0, 0).isEmpty());
}

TEST_F(HpMobileTag, ADatabaseErrorIsLoggedAsAWarningAndShown) {
    const QString logPath = AppFolder() + QStringLiteral("mobiletag.log");
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    ASSERT_NE(openFromSettings(), nullptr);
    // Inserts into the tag table are made to fail, so the save reaches the database and comes back
    // with an error.
    failWritesWhen(db, QStringLiteral("HP追加タグマスタ"), "INSERT", QStringLiteral("1"));
    box()->setPlainText(QStringLiteral("残らない"));
    click(QStringLiteral("pbOK"));
    clearForcedFailures(db);
    ASSERT_EQ(boxes.size(), 1);
    // After the failed save no row exists, the typed text is still in the box and the window stays
    // open, so the user can try again.
    EXPECT_TRUE(rowTexts(0, 0).isEmpty());
    EXPECT_EQ(box()->toPlainText(), QStringLiteral("残らない"));
    EXPECT_FALSE(mobile.isNull());

    // With the table renamed, the read for the other position fails, which brings out the second
    // log tag.
    rawSql("ALTER TABLE HP追加タグマスタ RENAME TO 退避");
    answers << MsgBox::vbYes;  // the unsaved text is given up
    click(QStringLiteral("OpAddTagPosition(1)"));
    // The three boxes are the failed save, the question about unsaved text and the failed read.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1].title, QStringLiteral("変更内容未登録"));
    EXPECT_TRUE(box()->toPlainText().isEmpty());
    // The table gets its name back so that later steps find it again.
    rawSql("ALTER TABLE 退避 RENAME TO HP追加タグマスタ");

    QFile f(AppEnv::nativePath(logPath));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = TextCodec::fromCp932(f.readAll());
    // Each line names its source tag, then the error's own number and description.
    for (const char16_t* tag : {u"AddTagWrite", u"AddTagRead"}) {
        // The head ends right after the number's label, so the text that follows starts with the
        // number itself.
        const QString head = QStringLiteral("【WARN】") + QString::fromUtf16(tag) + QStringLiteral("\r\n【Err.Number】");
        const qsizetype at = log.indexOf(head);
        ASSERT_GE(at, 0) << QString::fromUtf16(tag).toStdString() << log.toStdString();
        // The first two lines after the head are the error number and the description.
        const QString entry = log.mid(at + head.size()).section(QStringLiteral("\r\n"), 0, 1);
        // toInt gives 0 for text that is not a number, so this rejects a missing number as well as
        // a zero one.
        EXPECT_NE(entry.section(QStringLiteral("\r\n"), 0, 0).toInt(), 0) << entry.toStdString();
        EXPECT_TRUE(entry.section(QStringLiteral("\r\n"), 1, 1).startsWith(QStringLiteral("【Err.Description】")));
        // Being longer than the bare label means that a description actually follows it.
        EXPECT_GT(entry.section(QStringLiteral("\r\n"), 1, 1).size(), QStringLiteral("【Err.Description】").size()) << entry.toStdString();
    }
}

} // namespace
} // namespace HpWinTest
