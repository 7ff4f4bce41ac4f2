// The free-edit tab's page preview: the chosen page written with the box's text and the
// unsaved settings, shown in the preview window or by the desktop, and the settings read
// back from SysHp.ini afterwards.

#include <QCheckBox>
#include <QClipboard>
#include <QTest>
#include <QTextBrowser>

#include "HpColorFixture.h"
#include "core/log/cLogger2.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"
#include "platform/dialogs/FileChooser.h"
#include "support/TypeText.h"
#include "web/preview/HtmlPreviewList.h"
#include "webui/preview/fPreviewPageCT.h"

namespace HpWinTest {
namespace {

// The desktop's program for a document: outside the program.
class DesktopSpy : public Launcher {
public:
    // The prefix keeps a program start apart from an opened document, so a test that expects a
    // plain path or an empty list notices it.
    qint64 startProgram(const QString& program, const QStringList&, const QString&) override {
        documents << QStringLiteral("program ") + program;
        return 0;
    }
    bool openUrl(const QUrl&) override { return false; }
    // Copies the icon overrides at the moment of the call, because they are empty again once the
    // preview has returned and a test could not read them then.
    bool openDocument(const QString& path) override {
        documents << path;
        const Html::RunState& run = Html::Run();
        overrides << QStringList{run.PreviewNewIcon, run.PreviewNewIcon1}.join(u'|');
        return true;
    }
    QStringList documents;
    QStringList overrides;  // the two new-arrival icons the preview was handed, per document
};

class HpColorPagePreview : public HpColor {
protected:
    void SetUp() override {
        HpColor::SetUp();
        hpSetting(QStringLiteral("Homepage"), QStringLiteral("Design"), QStringLiteral("1"));
        QDir().mkpath(folder.path(QStringLiteral("Temp/sort")));
        // The design's templates are all installed, as the generator expects them.
        for (int kind = 0; kind < 3; ++kind)
            for (int area = 0; area < 2; ++area)
                for (int index = 0; index < 7; ++index) {
                    // The loops cover 3 kinds, 2 areas and 7 page indexes, so a template is
                    // written 42 times, each time with the same short text. A test can tell its
                    // own text from this stored one.
                    QFile f(folder.path(fHpColor::TemplateFileName(index, 7, kind, area)));
                    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << f.fileName().toStdString();
                    f.write("<p>stored</p>\r\n");
                }
        for (int id = 0; id < 4; ++id)
            db.execute(QStringLiteral("UPDATE 種目マスタ SET 名称=? WHERE ID=?"), {QStringLiteral("種目%1").arg(id), id});
        // Runs after the updates above, so that the names it loads are the new ones.
        mShellKt::LoadSyumokuMaster(db, ConfigSetting);
        fPreviewPageCT::resetSavedGeometry();
        fPreviewPageCT::registerWindow();
        // The launcher is given the address of a member of this fixture, so TearDown() has to take
        // it back before the fixture is destroyed.
        Launcher::setInstance(&desktop);
    }
    // Undoes the global state before the base class removes the window and folder. The file
    // chooser's handler holds references to locals of a finished test, and the launcher points to
    // this fixture. Logging is switched off here because one test turns it on, and a failed ASSERT
    // in that test would skip any clean-up of its own.
    void TearDown() override {
        FileChooser::setHandler({});
        Launcher::setInstance(nullptr);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<fPreviewPageCT*>(w))
                delete w;
        Logger().setAllowOutput(false);
        Html::RemovePreviewFiles();
        HpColor::TearDown();
    }
    // Counts visible windows only, so a preview that was closed but not yet deleted gives null,
    // just as if none had been opened.
    fPreviewPageCT* previewWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<fPreviewPageCT*>(w); p && p->isVisible())
                return p;
        return nullptr;
    }
    void choosePage(int index) { field<QComboBox>(QStringLiteral("cmbTypeCT"))->setCurrentIndex(index); }
    void preview() { button(QStringLiteral("btnPagePreview"))->click(); }
    // Decodes the page as CP932, the encoding the pages are written in. A file that cannot be
    // opened gives a marker text, so a content check fails with a readable message.
    static QString page(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QStringLiteral("<missing>");
    }

    DesktopSpy desktop;
};

TEST_F(HpColorPagePreview, AStationListPageShowsTheBoxTextAndTheUnsavedSettingsThenMemoryEqualsTheFile) {
    ASSERT_NE(openFromMenu(), nullptr);
    choosePage(2);  // 駅別一覧ヘッダ
    auto* categories = field<QComboBox>(QStringLiteral("CmbPrevTokusen"));
    EXPECT_FALSE(categories->isHidden());
    ASSERT_GE(categories->currentIndex(), 0);
    // The edit box separates lines with \n alone; the written page is expected to have \r\n
    // between the same two paragraphs.
    field<QTextEdit>(QStringLiteral("rtbAddTagCT"))->setPlainText(QStringLiteral("<p>保存前の見出し</p>\n<p>二行目</p>"));
    setText(QStringLiteral("txtBreadcrumb(2)"), QStringLiteral("保存前の名称"));
    // Taken before the edit, so that the record can be compared with it once the preview is over.
    const QString savedColour = record(0, 0).EkiEvenLine.BackColor;
    // The number is in blue-green-red order, so 0x332211 is the colour that style sheets and
    // settings write as 112233.
    fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);

    preview();
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    const QString path = Html::PreviewEnsenListPath(false);
    const QString written = page(path);
    EXPECT_TRUE(written.contains(QStringLiteral("<p>保存前の見出し</p>\r\n<p>二行目</p>"))) << written.left(400).toStdString();
    fPreviewPageCT* shown = previewWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("居住用駅別一覧(") + categories->currentText() + QStringLiteral(")プレビュー"));
    auto* view = shown->findChild<QTextBrowser*>();
    ASSERT_NE(view, nullptr);
    // Comparing QFileInfo objects compares the files they name, so a difference in separators
    // between the two paths does not matter.
    EXPECT_EQ(QFileInfo(view->document()->baseUrl().toLocalFile()), QFileInfo(path));

    // The settings in memory are the saved ones again; the controls keep the edits.
    EXPECT_EQ(record(0, 0).EkiEvenLine.BackColor, savedColour);
    // The record has its earlier name again while the box, checked next, keeps the typed one. The
    // preview must read the settings back without refilling the controls, or the user would lose
    // unsaved edits.
    EXPECT_EQ(record(0, 0).BreadcrumbStationText, QStringLiteral("物件情報"));
    EXPECT_EQ(field<QLineEdit>(QStringLiteral("txtBreadcrumb(2)"))->text(), QStringLiteral("保存前の名称"));
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("EkiEvenLine")), QStringLiteral("<none>"));
    EXPECT_TRUE(Html::Run().PreviewSyodanIcon.isEmpty());
    EXPECT_TRUE(desktop.documents.isEmpty());
}

// A colour changed on screen and not saved shows in the preview through the preview's
// own sheet beside the site's; the site's sheet, which the next upload sends, stays.
TEST_F(HpColorPagePreview, APreviewWritesItsOwnSheetsAndLeavesTheSitesAlone) {
    QFile site(folder.path(QStringLiteral("Html/k_station.css")));
    ASSERT_TRUE(site.open(QIODevice::WriteOnly));
    // A recognisable text stands in for the site's sheet; if the preview wrote to this file, the
    // text would be gone.
    site.write("/* saved */");
    site.close();
    ASSERT_NE(openFromMenu(), nullptr);
    choosePage(2);  // 駅別一覧ヘッダ
    // The box text brings its own link to the sheet, so the page surely has a reference that the
    // preview must turn to its own copy.
    field<QTextEdit>(QStringLiteral("rtbAddTagCT"))->setPlainText(QStringLiteral("<link href=\"k_station.css\" rel=\"stylesheet\" type=\"text/css\" />"));
    fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);
    preview();
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();

    EXPECT_EQ(page(folder.path(QStringLiteral("Html/k_station.css"))), QStringLiteral("/* saved */"));
    // The process tag goes between name and extension, as in k_station.TAG.css, which keeps the
    // preview's sheet apart from the site's in the same folder.
    const QString own = QStringLiteral("k_station.") + ProcessFiles::tag() + QStringLiteral(".css");
    const QString written = page(Html::PreviewEnsenListPath(false));
    EXPECT_TRUE(written.contains(QStringLiteral("<link href=\"") + own + u'"')) << written.left(400).toStdString();
    EXPECT_FALSE(written.contains(QStringLiteral("\"k_station.css\"")));
    QFile sheet(folder.path(QStringLiteral("Html/") + own));
    ASSERT_TRUE(sheet.open(QIODevice::ReadOnly));
    // The unsaved 0x332211 appears in the sheet with its bytes in red-green-blue order, and the
    // case of the digits is left open.
    EXPECT_TRUE(QString::fromUtf8(sheet.readAll()).contains(QStringLiteral("112233"), Qt::CaseInsensitive));
}

// Closing the editor closes the page preview and the key picker it opened.
TEST_F(HpColorPagePreview, ClosingTheEditorClosesItsPreviewAndItsKeyPicker) {
    ASSERT_NE(openFromMenu(), nullptr);
    choosePage(0);
    preview();
    ASSERT_NE(previewWindow(), nullptr);
    // The key picker is opened after the preview, so both windows are up when the editor closes.
    button(QStringLiteral("pbConstKeyCT"))->click();
    ASSERT_TRUE(mShellKt::IsFormLoaded(QStringLiteral("fFixedKeyMast")));
    editor->close();
    // Windows that are deleted later go only when this event is handled, so it has to come before
    // the two checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(previewWindow(), nullptr);
    EXPECT_FALSE(mShellKt::IsFormLoaded(QStringLiteral("fFixedKeyMast")));
}

TEST_F(HpColorPagePreview, EveryPageKindAndAreaHasItsBuilderAndTitle) {
    ASSERT_NE(openFromMenu(), nullptr);
    // The cases are picked so that each kind, both areas, and the list, station-list and detail
    // pages all occur, not every combination of them.
    const struct {
        int kind, area, page;
        QString title;  // before "プレビュー"; a station list's ends with the category
        QString file;   // part of the shown page's file name
    } cases[] = {
        {0, 0, 0, QStringLiteral("居住用物件一覧"), QStringLiteral("PreviewBukkenList.")},
        {1, 1, 1, QStringLiteral("事業用会員 物件一覧"), QStringLiteral("kaiin/PreviewBukkenList.")},
        {2, 0, 3, QStringLiteral("駐車場駅別一覧("), QStringLiteral("PreviewEnsenList.")},
        // The detail page renders with the residential kind; its title names the kind edited.
        {1, 0, 4, QStringLiteral("事業用 物件詳細"), QStringLiteral("syousai/")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        // Two answers are queued in case the switches ask about the template text left by the
        // previous case. switchBy() puts its own answer in front of these when it expects the
        // station-list question.
        answers = {MsgBox::vbYes, MsgBox::vbYes};  // the unsaved template of the last case is given up
        switchBy(QStringLiteral("opSyu(%1)").arg(c.kind));
        switchBy(QStringLiteral("OpMode(%1)").arg(c.area));
        choosePage(c.page);
        const QString text = QStringLiteral("<p>テンプレート%1</p>").arg(c.page);
        field<QTextEdit>(QStringLiteral("rtbAddTagCT"))->setPlainText(text);
        // Boxes and unused answers from the switches are dropped here, so that the check after
        // preview() sees only what the preview raised.
        boxes.clear();
        answers.clear();
        preview();
        EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
        fPreviewPageCT* shown = previewWindow();
        ASSERT_NE(shown, nullptr);
        // Only the start is compared, because a station list's title goes on with the category
        // after the opening bracket.
        EXPECT_TRUE(shown->windowTitle().startsWith(c.title)) << shown->windowTitle().toStdString();
        EXPECT_TRUE(shown->windowTitle().endsWith(QStringLiteral("プレビュー")));
        auto* view = shown->findChild<QTextBrowser*>();
        ASSERT_NE(view, nullptr);
        const QString path = view->document()->baseUrl().toLocalFile();
        EXPECT_TRUE(path.contains(c.file)) << path.toStdString();
        // The text carries the page number, for example テンプレート4 for the detail page, so a page
        // built from another case's template would not contain it.
        EXPECT_TRUE(page(path).contains(text)) << page(path).left(300).toStdString();
    }
}

TEST_F(HpColorPagePreview, TheUnsavedNewIconIsShownWithoutBeingPublished) {
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("NewUpFlg"), QStringLiteral("1"));
    QDir().mkpath(folder.path(QStringLiteral("pictures")));
    const QString icon = folder.path(QStringLiteral("pictures\\new.png"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(icon, "PNG"));
    ASSERT_NE(openFromMenu(), nullptr);
    // The handler answers the file dialog with the prepared picture, so no dialog opens. It refers
    // to a local variable and is removed in TearDown().
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return icon; });
    button(QStringLiteral("pbSansyo(3)"))->click();
    choosePage(0);
    preview();
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    const QString written = page(Html::PreviewListPath(false));
    // The page points at the chosen file where it lies. A copy under Html/option would have become
    // part of the site before anything was saved, which the next check rules out.
    EXPECT_TRUE(written.contains(QStringLiteral("<img src=\"") + icon)) << written.toStdString();
    EXPECT_FALSE(QFile::exists(folder.path(QStringLiteral("Html\\option\\k_pic_new.png"))));
    EXPECT_TRUE(Html::Run().PreviewNewIcon.isEmpty());
}

// Both new-arrival icons chosen but not saved reach the preview, and go with it.
TEST_F(HpColorPagePreview, BothUnsavedNewIconsAreHandedToThePreview) {
    QDir().mkpath(folder.path(QStringLiteral("pictures")));
    QStringList icons;
    for (const char* name : {"new.png", "new1.png"}) {
        icons << folder.path(QStringLiteral("pictures\\") + QLatin1String(name));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(icons.last(), "PNG"));
    }
    ASSERT_NE(openFromMenu(), nullptr);
    for (int i = 0; i < 2; ++i) {
        // The index is captured by value because the handler outlives the loop pass that made it;
        // the picture list is captured by reference and lives until the test ends.
        FileChooser::setHandler([&, i](const FileChooser::OpenRequest&) { return icons[i]; });
        // Button 3 chooses the first new-arrival icon and button 4 the second.
        button(QStringLiteral("pbSansyo(%1)").arg(3 + i))->click();
    }
    // With the browser option on, the page goes to the spy, which notes the overrides while they
    // are still set.
    field<QCheckBox>(QStringLiteral("chkBrowserPrev"))->setChecked(true);
    choosePage(0);
    preview();
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    ASSERT_EQ(desktop.overrides.size(), 1);
    // The order counts too: the first icon has to arrive in PreviewNewIcon and the second in
    // PreviewNewIcon1.
    EXPECT_EQ(desktop.overrides[0], icons.join(u'|'));
    EXPECT_TRUE(Html::Run().PreviewNewIcon.isEmpty());
    EXPECT_TRUE(Html::Run().PreviewNewIcon1.isEmpty());
}

TEST_F(HpColorPagePreview, TheBrowserOptionClosesThePreviewWindowAndHandsThePageToTheDesktop) {
    ASSERT_NE(openFromMenu(), nullptr);
    choosePage(3);  // 駅別一覧フッタ
    preview();
    // Makes sure a preview window is open first; otherwise its absence after the second preview
    // would prove nothing.
    ASSERT_NE(previewWindow(), nullptr);

    field<QCheckBox>(QStringLiteral("chkBrowserPrev"))->setChecked(true);
    preview();
    EXPECT_EQ(previewWindow(), nullptr);
    ASSERT_EQ(desktop.documents.size(), 1);
    EXPECT_EQ(QFileInfo(desktop.documents[0]), QFileInfo(Html::PreviewEnsenListPath(false)));
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
    // The option is a setting of the record, stored by the save only.
    EXPECT_EQ(record(0, 0).PreviewBrowse, 0);
}

TEST_F(HpColorPagePreview, AnErrorIsShownAndLoggedAndTheSettingsAreStillReadBack) {
    // The log is directed to a file of its own and switched on before the editor opens, so that
    // the failure below is recorded there.
    const QString logPath = AppFolder() + QStringLiteral("preview.log");
    Logger().setOutputPath(logPath);
    Logger().setOutputLevel(cLogger2::Debug);
    Logger().setAllowOutput(true);
    ASSERT_NE(openFromMenu(), nullptr);
    choosePage(2);
    // The page cannot be written where a folder stands in its place.
    ASSERT_TRUE(QDir().mkpath(Html::PreviewEnsenListPath(false)));
    const QString savedColour = record(0, 0).EkiEvenLine.BackColor;
    fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);

    preview();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber："))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("\nErrDescription：")));
    EXPECT_EQ(previewWindow(), nullptr);
    EXPECT_EQ(record(0, 0).EkiEvenLine.BackColor, savedColour);
    // Confirms that the saved colour differs from the edited one. If they were equal, the
    // comparison above would pass even without the settings being read back.
    EXPECT_NE(savedColour, QStringLiteral("112233"));
    EXPECT_TRUE(editor->isEnabled());
    // A null override cursor means that any wait cursor set for the preview was taken off again on
    // the error path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    QFile f(AppEnv::nativePath(logPath));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = TextCodec::fromCp932(f.readAll());
    EXPECT_TRUE(log.contains(u"【WARN】btnPagePreview_Click ")) << log.toStdString();
    // Removes the folder that blocked the page, so that the path is free again.
    QDir(Html::PreviewEnsenListPath(false)).removeRecursively();
}

TEST_F(HpColorPagePreview, TheBuildingListAddressOfTheShownKindGoesOntoTheClipboard) {
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("MakeTouPage"), QStringLiteral("1"));
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("Syousai"), QStringLiteral("https://example.jp/"));
    ASSERT_NE(openFromMenu(), nullptr);
    // The editor opens on kind 0, so the order 1, 2, 0 makes each step a real change of kind and
    // also covers the return to the first.
    for (int kind : {1, 2, 0}) {
        switchBy(QStringLiteral("opSyu(%1)").arg(kind));
        // Puts a known text on the clipboard, so that an address left from the previous kind
        // cannot pass for a new copy.
        QApplication::clipboard()->setText(QStringLiteral("前の内容"));
        ASSERT_TRUE(button(QStringLiteral("pbURLCopy"))->isEnabled());
        button(QStringLiteral("pbURLCopy"))->click();
        EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("https://example.jp/g_bukken%1.html").arg(kind));
    }
    // The member area has no building pages.
    switchBy(QStringLiteral("OpMode(1)"));
    EXPECT_FALSE(button(QStringLiteral("pbURLCopy"))->isEnabled());
}

// The link text typed for the restricted rows' contact (表示文字, the link choice) stands
// in the preview's unquoted title: the whole text is that one value, whatever blanks, "="
// or quotes it holds, and nothing of it becomes an attribute of its own.
TEST_F(HpColorPagePreview, TheTypedContactTextIsOneTitleInTheStationListPreview) {
    // One sample property shown by inquiry only (restricted).
    db.execute(QStringLiteral("UPDATE PrevWork_物件 SET 公開オプション=3 WHERE 物件番号=1"));
    // An unquoted attribute value ends at a blank, so blanks and "=" are expected as &#32; and
    // &#61;, and quotes and angle brackets as entities. The third case, x onmouseover=alert(1),
    // would otherwise give the link a second attribute.
    const struct {
        QString typed;
        QString written;
    } cases[] = {
        {QStringLiteral("お問い合わせ"), QStringLiteral("お問い合わせ")},
        {QStringLiteral("お問い合わせ はこちら"), QStringLiteral("お問い合わせ&#32;はこちら")},
        {QStringLiteral("x onmouseover=alert(1)"), QStringLiteral("x&#32;onmouseover&#61;alert(1)")},
        {QStringLiteral("\"a\"<b>"), QStringLiteral("&quot;a&quot;&lt;b&gt;")},
    };
    ASSERT_NE(openFromMenu(), nullptr);
    QTest::mouseClick(button(QStringLiteral("chkSeigenSet")), Qt::LeftButton);
    QTest::mouseClick(button(QStringLiteral("opSeigenHyoji(2)")), Qt::LeftButton);  // a row per restricted property
    ASSERT_TRUE(button(QStringLiteral("opLinkOrMail(0)"))->isChecked());
    choosePage(2);
    auto* box = field<QLineEdit>(QStringLiteral("txtHyojiMoji(0)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The text is cleared and typed with key events, as a user would enter it, so the box's
        // own input handling takes part. The assertion after typing makes sure that it let each
        // character through.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        typeText(box, c.typed);
        ASSERT_EQ(box->text(), c.typed);
        QTest::mouseClick(button(QStringLiteral("btnPagePreview")), Qt::LeftButton);
        EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();
        // Picks the contact links out of the page line by line. Exactly one is expected, because a
        // single property was made restricted.
        const QStringList links =
            page(Html::PreviewEnsenListPath(false)).split(QStringLiteral("\r\n")).filter(QStringLiteral("<a href=\"#\" title="));
        ASSERT_EQ(links.size(), 1) << page(Html::PreviewEnsenListPath(false)).toStdString();
        // The whole line is compared, so anything left between the title's value and the closing
        // bracket fails the test.
        EXPECT_EQ(links[0].trimmed(), QStringLiteral("<a href=\"#\" title=") + c.written + u'>');
    }
}

} // namespace
} // namespace HpWinTest
