// The template editor's fixed keys and previews: the key window's mode per action kind
// (and its list rebuilt when the kind changes), a picked key going into the box that had
// the focus last, the key marking that leaves the unsaved mark alone, the preview button
// and pane, the replaced preview, and the comment buttons of the two automatic band
// sendings with their window and preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTest>
#include <QTextLayout>

#include "support/SplitterDrag.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/CurrentRecipient.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "fixedkey/IFixedKeyOwner.h"
#include "fixedkey/fFixedKeyMast.h"
#include "mail/fMailToolsRequests.h"
#include "mail/templates/ITemplateKeys.h"
#include "mail/templates/SignRecords.h"
#include "mail/templates/fAutoSendExp.h"
#include "mail/templates/fSignMast.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/SettingsReader.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"

namespace {

// Stands in for the fixed-key window.
class KeysDouble : public ITemplateKeys {
public:
    // Passed on to the program's own object, so previews in these tests use the real replacement
    // of keys. real has to be set before the first call.
    std::unique_ptr<Replacer> makeReplacer(bool companyOnly) override { return real->makeReplacer(companyOnly); }
    // Opens nothing: it notes the mode and keeps the callback, which a test then calls through
    // picked as if the user had chosen a key.
    void openKeyWindow(QWidget*, int showMode, std::function<void(const QString&)> p) override {
        modes << showMode;
        picked = std::move(p);
        loaded = true;
    }
    // Noted apart from modes, so a test can tell a list rebuilt in the open window from a second
    // opening.
    void rebuildKeyWindow(int showMode) override { rebuilt << showMode; }
    bool keyWindowLoaded() override { return loaded; }
    void unloadKeyWindow() override { loaded = false; }

    // Not owned; it is the instance that SetUp found and TearDown puts back.
    ITemplateKeys* real = nullptr;
    QList<int> modes, rebuilt;
    std::function<void(const QString&)> picked;
    bool loaded = false;
};

// Opens one non-modal editor for each test, with the key window replaced by the double. A test
// works the editor's controls by their object names and reads the result from the controls, the
// double or the database.
class SignMastKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        setStoreContext(&store);
        mShellKt::PrepareDatabases();
        // ConfigSetting and CurrentRecipient are shared by the whole program, so they are copied
        // here and put back in TearDown.
        saved = ConfigSetting;
        savedRecipient = CurrentRecipient;
        ConfigSetting.Company = QStringLiteral("東西不動産");
        // Set although previews are expected to leave it out: with a name at hand, an empty place
        // in the preview shows that customer keys are removed on purpose.
        CurrentRecipient.CustName = QStringLiteral("山田 太郎");
        // Has to be read before the double is installed. The other way round real would be the
        // double itself, and makeReplacer() would call itself without end.
        keys.real = ITemplateKeys::instance();
        ITemplateKeys::setInstance(&keys);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title;
            return int(MsgBox::vbOK);
        });
        fSignMast::registerWindow();
        fAutoSendExp::registerWindow();
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = &menu}, fSignMastRequest{.Mode = 0, .Modal = false}, w);
        // The registry hands back a plain QWidget; the cast gives null if a different window was
        // registered under the request.
        window = qobject_cast<fSignMast*>(w);
        ASSERT_NE(window, nullptr);
    }
    // The editor is closed while the double and the box handler are still installed, so the close
    // unloads the key window through the double and a box raised by it is answered at once.
    void TearDown() override {
        VbControl::setTag(window->findChild<QPushButton*>(QStringLiteral("pbSave")), QString());
        window->close();
        fAutoSendExp::setShowHook({});
        WindowRegistry::unregisterFactory(QStringLiteral("fSignMast"));
        WindowRegistry::unregisterFactory(QStringLiteral("fAutoSendExp"));
        ITemplateKeys::setInstance(keys.real);
        MsgBox::setHandler({});
        ConfigSetting = saved;
        CurrentRecipient = savedRecipient;
        setStoreContext(nullptr);
    }
    template <class T = QWidget>
    T* ctl(const char* name) {
        // A wrong name is reported with the name itself, which a failing null pointer alone would
        // not tell.
        T* c = window->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QTextEdit* box(const char* name) { return ctl<QTextEdit>(name); }
    // Sends the event straight to the control, so the editor notes the box as last focused without
    // an active window. The real keyboard focus does not move.
    static void focus(QWidget* w) {
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(w, &in);
    }
    // Finds the row by the code stored in the item and not by its position. A code that is not in
    // the list leaves the selection as it was.
    void chooseAction(int code) {
        auto* list = ctl<QListWidget>("ListAction");
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->data(Qt::UserRole).toInt() == code)
                list->setCurrentRow(i);
    }
    // isHidden() gives the button's own state; isVisible() would also be false whenever the editor
    // itself is not on screen.
    bool previewButton() { return !ctl<QPushButton>("pbPreview")->isHidden(); }
    // The preview is the second pane of the splitter, and width 0 means that it is shut.
    int previewWidth() { return ctl<QSplitter>("SSSplitter1")->sizes().value(1); }

    TempAppFolder folder;
    cStoreContext store;
    QWidget menu;
    ConfigSettingType saved;
    CurrentRecipientType savedRecipient;
    KeysDouble keys;
    // TearDown closes the window this points to, so a test that opens the editor again has to
    // store the new one here.
    fSignMast* window = nullptr;
    QStringList boxes;
};

TEST_F(SignMastKeysTest, TheKeyWindowFollowsTheActionKind) {
    // Kinds 0, 7, 9 and 12 give mode 8, kinds 6 and 13 mode 4, and the listed kinds from 2 to 14
    // that remain mode 6. Numbers that are no kind, -1 and 99, give mode 1 like kind 1.
    const struct {
        int action, mode;
    } modes[] = {{0, 8}, {7, 8}, {9, 8}, {12, 8}, {1, 1}, {6, 4}, {13, 4}, {2, 6}, {3, 6}, {5, 6},
                 {8, 6}, {10, 6}, {11, 6}, {14, 6}, {-1, 1}, {99, 1}};
    for (const auto& m : modes)
        EXPECT_EQ(fSignMast::GetFixedKeyShowMode(m.action), m.mode) << m.action;

    chooseAction(6);
    ctl<QPushButton>("pbCallFixedKeyMast")->click();
    EXPECT_EQ(keys.modes, QList<int>{4});
    chooseAction(1);
    // Just one rebuild: choosing kind 6 came before the key window was loaded and rebuilt nothing,
    // while choosing kind 1 found it open.
    EXPECT_EQ(keys.rebuilt, QList<int>{1});
    // Closing the editor closes the key window.
    window->close();
    EXPECT_FALSE(keys.loaded);
}

TEST_F(SignMastKeysTest, APickedKeyReplacesTheSelectionOfTheLastFocusedBox) {
    ctl<QPushButton>("pbCallFixedKeyMast")->click();
    // Calling an empty std::function throws, so the test stops here if the button handed over no
    // callback.
    ASSERT_TRUE(keys.picked);
    const QString key = QStringLiteral("[[ %会社名% ]]");
    QTextEdit* body = box("rtbBody");
    body->setPlainText(QStringLiteral("ABCDEF"));
    QTextCursor c = body->textCursor();
    // Selects positions 2 to 4, the letters CD, so the key must end up between AB and EF.
    c.setPosition(2);
    c.setPosition(4, QTextCursor::KeepAnchor);
    body->setTextCursor(c);
    focus(body);
    keys.picked(key);
    EXPECT_EQ(body->toPlainText(), QStringLiteral("AB") + key + QStringLiteral("EF"));
    EXPECT_EQ(body->textCursor().position(), 2 + key.size());
    EXPECT_FALSE(body->textCursor().hasSelection());

    // After the subject had the focus the key goes there, whatever has the focus now.
    focus(box("rtbSubject"));
    focus(ctl("txtTitle"));
    keys.picked(key);
    EXPECT_EQ(box("rtbSubject")->toPlainText(), key);
    EXPECT_EQ(body->toPlainText(), QStringLiteral("AB") + key + QStringLiteral("EF"));
}

TEST_F(SignMastKeysTest, TheProgramsKeyWindowHandsItsKeyToTheEditor) {
    // Takes the double out again, so the button opens the program's own key window.
    ITemplateKeys::setInstance(keys.real);
    chooseAction(6);
    ctl<QPushButton>("pbCallFixedKeyMast")->click();
    fFixedKeyMast* shared = fFixedKeyMast::loaded();
    ASSERT_TRUE(shared != nullptr && shared->isLoaded());
    EXPECT_EQ(shared->ShowMode(), 4);
    chooseAction(1);
    // Read through the same pointer as before: the open window changes its mode and is not
    // replaced by another.
    EXPECT_EQ(shared->ShowMode(), 1);
    ASSERT_NE(shared->owner(), nullptr);
    // The owner is reached through the interface with which the key window returns a choice, so
    // the next call takes the way of a real pick.
    auto* owner = dynamic_cast<IFixedKeyOwner*>(shared->owner());
    ASSERT_NE(owner, nullptr);
    owner->FixedKeySelect(QStringLiteral("[[ %TEL% ]]"));
    // This test gives no box the focus beforehand, and the key goes into the body.
    EXPECT_EQ(box("rtbBody")->toPlainText(), QStringLiteral("[[ %TEL% ]]"));
    window->close();
    EXPECT_EQ(fFixedKeyMast::loaded(), nullptr);
}

TEST_F(SignMastKeysTest, KeysAreMarkedAndPreviewedWithTheOfficesValues) {
    // A stored template with keys loads without the unsaved mark, its keys blue bold.
    SignRecords::Record r;
    r.title = QStringLiteral("案内");
    r.subject = QStringLiteral("[[ %会社名% ]]より");
    r.body = QStringLiteral("[[ %顧客名% ]]様\n[[ %会社名% ]]です");
    r.regulation = true;
    const qint32 id = SignRecords::Save(r)->id;
    // Reads the list again after the save, so that the new record is there as row 1 for the double
    // click.
    window->RefreshDataList(1, 1, 1, 0);
    window->ListDoubleClicked(1);
    ASSERT_EQ(window->CurrentId(), id);
    EXPECT_FALSE(window->Unsaved());
    QTextBlock first = box("rtbBody")->document()->firstBlock();
    // The highlighter puts its formats into the block's layout and not into the document. The
    // first block is the first line alone, so one range is expected although the second line holds
    // a key too.
    const QList<QTextLayout::FormatRange> formats = first.layout()->formats();
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats[0].start, 0);
    EXPECT_EQ(formats[0].length, QStringLiteral("[[ %顧客名% ]]").size());
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(formats[0].format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(previewButton());

    // The preview: company keys replaced, customer keys gone.
    ctl<QPushButton>("pbPreview")->click();
    EXPECT_FALSE(box("rtbPreview")->isHidden());
    EXPECT_GT(previewWidth(), 0);
    // The customer key leaves nothing behind, so the first line is just 様, while the company key
    // takes the value set in SetUp.
    EXPECT_EQ(box("rtbPreview")->toPlainText(), QStringLiteral("様\n東西不動産です"));
    EXPECT_EQ(box("rtbSubjectPreview")->toPlainText(), QStringLiteral("東西不動産より"));
    // The user's drag of the bar past the preview stops at its least width.
    dragSplitterBar(ctl<QSplitter>("SSSplitter1"), 1, ctl<QSplitter>("SSSplitter1")->width());
    EXPECT_GT(previewWidth(), 0);
    EXPECT_FALSE(box("rtbPreview")->isHidden());
    // It follows the typing; without any key the button goes and the pane shuts.
    box("rtbBody")->setPlainText(QStringLiteral("[[ %会社名% ]]様"));
    EXPECT_EQ(box("rtbPreview")->toPlainText(), QStringLiteral("東西不動産様"));
    box("rtbSubject")->setPlainText(QStringLiteral("ご案内"));
    // The subject has lost its key but the body still has one, and one key in either box is enough
    // to keep the button.
    EXPECT_TRUE(previewButton());
    box("rtbBody")->setPlainText(QStringLiteral("こんにちは"));
    EXPECT_FALSE(previewButton());
    EXPECT_EQ(previewWidth(), 0);
    // A key typed again: the next press opens the pane.
    box("rtbBody")->setPlainText(QStringLiteral("[[ %TEL% ]]"));
    ctl<QPushButton>("pbPreview")->click();
    EXPECT_GT(previewWidth(), 0);
    // The same button shuts the open pane, and the box is hidden along with it.
    ctl<QPushButton>("pbPreview")->click();
    EXPECT_EQ(previewWidth(), 0);
    EXPECT_TRUE(box("rtbPreview")->isHidden());
    // Loading a record closes an open pane, also when the record holds keys.
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbYes); });
    // The typed texts are unsaved, so this double click asks first; the Yes handler installed
    // above lets the load go on.
    window->ListDoubleClicked(1);  // the edits are given up
    ASSERT_FALSE(window->Unsaved());
    ctl<QPushButton>("pbPreview")->click();
    ASSERT_GT(previewWidth(), 0);
    window->ListDoubleClicked(1);
    EXPECT_EQ(previewWidth(), 0);
    EXPECT_TRUE(box("rtbPreview")->isHidden());
}

// Each opening takes the preview width the data set's file holds, and the close stores
// the width it showed: a width left by another data set's opening is not carried over.
TEST_F(SignMastKeysTest, EveryOpeningTakesThePreviewWidthItsDataSetStores) {
    SignRecords::Record r;
    r.title = QStringLiteral("案内");
    r.subject = QStringLiteral("ご案内");
    r.body = QStringLiteral("[[ %会社名% ]]です");
    SignRecords::Save(r);
    const QString file = SettingsPaths::sysDatFile(StoreTables::SelectNumber());
    // Two different widths, so that the second pass fails if the 3000 of the first is carried
    // over.
    for (int stored : {3000, 2400}) {
        SCOPED_TRACE(stored);
        // The open editor is closed before the file is written, because its close stores a width
        // too and would overwrite the one under test.
        window->close();
        QApplication::processEvents();
        ASSERT_TRUE(SettingsFile(file).write(QStringLiteral("Panel-9"), QStringLiteral("Width"), QString::number(stored)));
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = &menu}, fSignMastRequest{.Mode = 0, .Modal = false}, w);
        window = qobject_cast<fSignMast*>(w);
        ASSERT_NE(window, nullptr);
        // Wide enough for the pane to get its full stored width, and shown so that the splitter
        // really lays out its panes.
        window->resize(1200, 800);
        window->show();
        QApplication::processEvents();
        window->RefreshDataList(1, 1, 1, 0);
        window->ListDoubleClicked(1);
        ASSERT_TRUE(previewButton());
        QTest::mouseClick(ctl<QPushButton>("pbPreview"), Qt::LeftButton);
        // The file counts 15 units to a pixel: 3000 gives 200 pixels and 2400 gives 160.
        EXPECT_EQ(previewWidth(), stored / 15);
        QTest::mouseClick(ctl<QPushButton>("pbPreview"), Qt::LeftButton);
        window->close();
        QApplication::processEvents();
        // The pane was shut again before the close, and still the width it had when open is
        // stored, not 0.
        EXPECT_EQ(SettingsReader(file).readLong(QStringLiteral("Panel-9"), QStringLiteral("Width"), 0), stored);
        // Leaves an open editor for the next pass, or for TearDown after the last one.
        WindowRegistry::open(FeatureRequest{.menu = &menu}, fSignMastRequest{.Mode = 0, .Modal = false}, w);
        window = qobject_cast<fSignMast*>(w);
        ASSERT_NE(window, nullptr);
    }
}

TEST_F(SignMastKeysTest, TheTwoAutomaticBandSendingsHaveCommentTexts) {
    // The two kinds with comments come first, so the later ones also check that buttons already
    // shown are hidden again.
    const struct {
        int action;
        bool shown;
        const char16_t* caption;
    } kinds[] = {{11, true, u"物件変更各コメント"}, {14, true, u"物件情報各コメント"}, {2, false, u""}, {1, false, u""}};
    for (const auto& k : kinds) {
        chooseAction(k.action);
        EXPECT_EQ(!ctl<QPushButton>("pbAutoSendExp")->isHidden(), k.shown) << k.action;
        EXPECT_EQ(!ctl<QPushButton>("pbPreviewExp")->isHidden(), k.shown) << k.action;
        if (k.shown) {
            EXPECT_EQ(ctl<QPushButton>("pbAutoSendExp")->text(), QString::fromUtf16(k.caption));
        }
    }

    // The comment window opens on the mobile texts of band sending.
    chooseAction(14);
    ctl<QPushButton>("SSRMode(1)")->click();
    // Start values that differ from the expected 2 and 1, so the checks fail if the comment window
    // does not open.
    int mobile = 0, sendMode = -1;
    fAutoSendExp::setShowHook([&](fAutoSendExp& w) {
        mobile = w.target();
        sendMode = w.SendMode;
    });
    ctl<QPushButton>("pbAutoSendExp")->click();
    // SSRMode(1) stands for device 2, and kind 14 asks for send mode 1, the table of band sending.
    EXPECT_EQ(mobile, 2);
    EXPECT_EQ(sendMode, 1);

    // The comment preview: the body, a line break and the shown texts of the device.
    ctl<QPushButton>("SSRMode(0)")->click();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Leaves one shown row, kind 1 of device 1, so the preview holds exactly one comment block.
    db.execute(QStringLiteral("UPDATE 帯送信用雛型説明マスタ SET 表示=False WHERE NOT (情報=1 AND 携帯フラグ=1)"));
    db.execute(QStringLiteral("UPDATE 帯送信用雛型説明マスタ SET 説明='商談中です' WHERE 情報=1"));
    db.close();
    box("rtbBody")->setPlainText(QStringLiteral("本文"));
    ctl<QPushButton>("pbPreviewExp")->click();
    const QString stars(40, u'*');
    // Two line breaks follow the body: one is added after it, the other begins the comment block.
    // The edit box returns the stored pairs of carriage return and line feed as single line feeds.
    EXPECT_EQ(box("rtbPreview2")->toPlainText(),
              QStringLiteral("本文\n\n商談中です\n") + stars + QStringLiteral("\n\n　　　～　ここに物件情報が入ります　～\n\n") + stars +
                  QStringLiteral("\n"));
    // The comment preview has a box of its own, so the key preview stays shut.
    EXPECT_TRUE(box("rtbPreview")->isHidden());
    VbControl::setTag(ctl<QPushButton>("pbSave"), QString());
}

} // namespace
