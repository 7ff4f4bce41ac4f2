// The detail preview: the page handed to the desktop, the unsaved-change question, and
// the button that is enabled again on every way out.

#include <QApplication>
#include <QPointer>
#include <QPushButton>

#include "CommandsFixture.h"
#include "core/config/ConfigSetting.h"
#include "core_os/FakeLauncher.h"
#include "shell/mainmenu/FeatureWindows.h"

namespace {

// The full text of the unsaved-change question, compared as a whole: the cases expect exactly this
// one box, so a change of wording or line breaks in the window has to be made here too.
const QString kAskPreview = u"物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は詳細確認に反映されません。\r\n\r\n"
                            "操作を中止する場合は「いいえ」をクリックしてください。"_qs;

// Puts a recorder in place of the page generator, so a case decides through page what was written
// and reads from calls what was asked for. FakeLauncher collects what would go to the desktop.
class PreviewTest : public CommandsTest {
protected:
    void SetUp() override {
        CommandsTest::SetUp();
        // The writer captures this fixture and is set through the class, not through one window.
        // TearDown has to replace it with an empty function, or it would outlive the fixture it
        // points to.
        fEstMastEx::setPreviewPageWriter([this](std::int16_t table, const QString& number) {
            calls << u"%1|%2"_qs.arg(table).arg(number);
            return page;
        });
    }
    void TearDown() override {
        fEstMastEx::setPreviewPageWriter({});
        CommandsTest::TearDown();
    }
    QStringList calls;
    QString page = u"/site/detail/501.html"_qs;
    FakeLauncher launcher;
};

// One way through the preview: the state and input before the command, then the boxes and the
// opened documents expected after it.
struct PreviewCase {
    const char* name;
    int state;          // RegisterState before the command
    bool change;        // a field changed
    QString number;     // "-" keeps the shown number
    QString page;       // what the writer returns
    QList<int> answers;
    QStringList boxes;
    QStringList opened;
};

class PreviewCases : public PreviewTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(PreviewCases, OpensThePageOnlyWhenOneWasWritten) {
    const PreviewCase& c = GetParam();
    fEstMastEx* w = openOn(501);
    w->RegisterState = c.state;
    if (c.change)
        box(w, u"txtBukken"_qs)->setText(u"別の名前"_qs);
    // The dash is needed as a marker because an empty number is a case of its own: NoNumber clears
    // the field and expects the box about the unset number.
    if (c.number != u"-")
        box(w, u"txtBukkenNo"_qs)->setText(c.number);
    // Boxes shown while opening the property are dropped here, so the comparison below sees those
    // of the preview alone.
    clearBoxes();
    page = c.page;
    answers = c.answers;
    w->DetailPreview();
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(launcher.documents, c.opened);
    // Checked for each row, also where no page was written or the user answered No, since an early
    // return must not leave the button disabled.
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbOperator"_qs, 7)->isEnabled());
}

// ChangedAnsweredNo, traced: state 2 with a changed name asks once, No stops the command, and
// nothing is opened although the writer had /p.html to return. In state 3 the same change asks
// nothing and the page opens.
INSTANTIATE_TEST_SUITE_P(
    Preview, PreviewCases,
    ::testing::Values(
        PreviewCase{"Written", 2, false, u"-"_qs, u"/site/detail/501.html"_qs, {}, {}, {u"/site/detail/501.html"_qs}},
        PreviewCase{"NothingWritten", 2, false, u"-"_qs, QString(), {}, {}, {}},
        PreviewCase{"ChangedAnsweredNo", 2, true, u"-"_qs, u"/p.html"_qs, {MsgBox::vbNo}, {kAskPreview}, {}},
        PreviewCase{"ChangedAnsweredYes", 2, true, u"-"_qs, u"/p.html"_qs, {MsgBox::vbYes}, {kAskPreview}, {u"/p.html"_qs}},
        PreviewCase{"CopyStateAsksNothing", 3, true, u"-"_qs, u"/p.html"_qs, {}, {}, {u"/p.html"_qs}},
        PreviewCase{"NoNumber", 2, false, QString(), u"/p.html"_qs, {}, {u"物件番号が未設定です!!"_qs}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The class comes first in the recorded call: property 501 stored in class 2 gives 2|501.
TEST_F(PreviewTest, TheWriterGetsTheStoredClassAndTheNumber) {
    storeInClass(501, 2);
    fEstMastEx* w = openOn(501);
    w->DetailPreview();
    EXPECT_EQ(calls, QStringList{u"2|501"_qs});
}

TEST_F(CommandsTest, TheReinsQuestionNamesTheSourceOfTheArea) {
    // ConfigSetting is shared by the whole program, so the area is kept here and put back at the
    // end for the tests that follow.
    const std::int16_t area = ConfigSetting.ReinsArea;
    fEstMastEx* w = openOn(501);
    w->show();
    w->RegisterState = 2;
    box(w, u"txtBukken"_qs)->setText(u"別の名前"_qs);
    for (const auto& [reinsArea, source] : {std::pair{3, u"ふれんず"_qs}, std::pair{0, u"レインズ"_qs}}) {
        ConfigSetting.ReinsArea = std::int16_t(reinsArea);
        clearBoxes();
        answers = {MsgBox::vbNo};
        w->ReinsLookup();
        // An ASSERT, because the next check reads boxes[0], which must exist.
        ASSERT_EQ(titles, QStringList{u"変更内容未登録"_qs});
        EXPECT_TRUE(boxes[0].contains(u"このまま操作を続行すると変更した情報は"_qs + source + u"取込で"_qs))
            << boxes[0].toStdString();
        EXPECT_TRUE(w->isVisible()) << "No keeps the register";
    }
    ConfigSetting.ReinsArea = area;
}

TEST_F(CommandsTest, TheReinsWindowLoadsUnderTheHourglass) {
    FeatureWindows::registerAll();
    fEstMastEx* w = openOn(501);
    w->show();
    // Looks at the cursor at the moment the window is shown. After ReinsLookup returns the
    // override cursor is gone again, so a check made then could not tell whether it had been set.
    // Only the first show counts, and returning false lets the event through.
    struct ShowWatch : QObject {
        QPointer<QWidget> window;
        bool waitPointer = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Show && o->objectName() == u"fReinsGet" && window.isNull()) {
                window = qobject_cast<QWidget*>(o);
                waitPointer = QApplication::overrideCursor() != nullptr;
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    w->ReinsLookup();
    // Taken off before the assertions, so a failing ASSERT leaves the test with no filter on the
    // application.
    qApp->removeEventFilter(&watch);
    ASSERT_FALSE(watch.window.isNull()) << "the REINS window did not open";
    EXPECT_TRUE(watch.waitPointer);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    watch.window->close();
}

} // namespace
