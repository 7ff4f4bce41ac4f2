/*
 * Drives the egg settings dialog through scripted sessions and checks both its widgets and the ini
 * file it leaves behind. A test passes a hook to open(), which installs it and opens the dialog
 * through the window registry; the hook edits widgets and closes the dialog, and the result code
 * comes back, 0 after OK and -1 after Cancel. Message boxes go to a handler that records their
 * prompts, so tests count them instead of blocking on them. Stored values are seeded and read back
 * through cPrivateProfile on the same temporary file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include "core/input/cSpinBox.h"
#include "image/panorama/dEGGSet.h"
#include "image/panorama/dEGGSetRequest.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "support/RefusedSettings.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"

namespace {

class EggSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(tmp.path(QStringLiteral("Temp")));
        dEGGSet::registerWindow();
        // Capturing this means the handler reads answer when a box appears, so a test can change
        // the reply midway. It also ties the handler to this fixture object, so TearDown has to
        // remove it.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return answer;
        });
    }
    void TearDown() override {
        // The hook, the handler and the ini cache are static state that outlives the fixture. Left
        // in place, they would carry captures of dead objects or earlier settings into the next
        // test.
        dEGGSet::setShowHook({});
        MsgBox::setHandler({});
        IniFile::clearCache();
    }
    int open(std::function<void(dEGGSet&)> hook) {
        dEGGSet::setShowHook(std::move(hook));
        // 99 is neither of the codes the tests expect, so a dialog that fails to open or to report
        // a result can't pass for OK (0) or Cancel (-1).
        int result = 99;
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, dEGGSetRequest{.SettingsFile = file, .Result = &result}, w));
        return result;
    }
    QString read(const char* section, const char* key) {
        cPrivateProfile ini;
        ini.setFileName(file);
        ini.setSectionName(QString::fromLatin1(section));
        ini.setKeyName(QString::fromLatin1(key));
        // A missing key reads as "(none)", which keeps it distinct from a key stored with an empty
        // value or with "0".
        ini.setDefault(QStringLiteral("(none)"));
        return ini.GetString();
    }
    // Looks up by object name and type together, and yields null if either doesn't match. Most
    // callers dereference the result directly, so renaming a widget in the dialog crashes these
    // tests rather than failing them neatly.
    template <class W>
    static W* child(dEGGSet& d, const char* name) {
        return d.findChild<W*>(QString::fromLatin1(name));
    }
    // A size box by its name ("WidthN"): the spin box over its text box and up-down.
    static cSpinBox* size(dEGGSet& d, const char* name) {
        return d.findChild<cSpinBox*>(QStringLiteral("spn") + QString::fromLatin1(name));
    }

    // Must stay declared before file, whose initializer calls tmp.path(); members are initialized
    // in declaration order.
    TempAppFolder tmp;
    QString file = tmp.path(QStringLiteral("Temp\\egg.ini"));
    QStringList boxes;
    int answer = MsgBox::vbOK;
};

} // namespace

TEST_F(EggSetTest, AMissingFileShowsTheDefaultsAndOkWritesAllThirteenKeys) {
    const int result = open([](dEGGSet& d) {
        EXPECT_TRUE(child<QRadioButton>(d, "optStyle(0)")->isChecked());
        // isHidden() reports the widget's own hidden flag, so it works although the dialog hasn't
        // been shown here; isVisible() would be false for every child.
        EXPECT_TRUE(child<QRadioButton>(d, "optStyle(0)")->isHidden());
        EXPECT_EQ(size(d, "WidthN")->Value(), 384);
        EXPECT_EQ(size(d, "HeightN")->Value(), 243);
        EXPECT_EQ(size(d, "WidthS")->Value(), 534);
        EXPECT_TRUE(child<QRadioButton>(d, "optPage(0)")->isChecked());
        EXPECT_EQ(child<QLineEdit>(d, "txtTemplateHtml")->text(), QStringLiteral("template"));
        EXPECT_EQ(child<QLineEdit>(d, "txtSourceHtml")->text(), QStringLiteral("main"));
        child<QLineEdit>(d, "txtSourceHtml")->setText(QString());
        child<QPushButton>(d, "cmdOk")->click();
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes.size(), 1); // the emptied source name counts as a rename
    // The source row expects "main" although the box was emptied before OK: a blank name is saved
    // as the default.
    const char* keys[][3] = {{"solution_style", "egg_style", "0"}, {"solution_style", "page_style", "0"},
                             {"egg_applet_0", "java_archive", "e3D"}, {"egg_applet_0", "x_size", "384"},
                             {"egg_applet_0", "y_size", "243"},     {"egg_applet_1", "java_archive", "e3D"},
                             {"egg_applet_1", "x_size", "534"},     {"egg_applet_1", "y_size", "243"},
                             {"page_file", "template", "template"}, {"page_file", "source", "main"},
                             {"extent", "setting_style", "0"},      {"extent", "replace_tag", "0"},
                             {"extent", "database_field", "0"}};
    for (const auto& k : keys)
        EXPECT_EQ(read(k[0], k[1]), QString::fromLatin1(k[2])) << k[0] << " " << k[1];
    // Reads raw bytes without text mode, because translation would turn CRLF into LF and hide the
    // line endings being checked.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().contains("\r\n"));
}

TEST_F(EggSetTest, OkOnAFileThatRefusesTheKeysSaysSoAndStaysOpen) {
    // Seeds 400 so that there is an existing file to refuse the write and an old value to compare
    // with afterwards.
    cPrivateProfile ini;
    ini.setFileName(file);
    ini.setSectionName(QStringLiteral("egg_applet_0"));
    ini.setKeyName(QStringLiteral("x_size"));
    ini.SetString(QStringLiteral("400"));
    bool stayed = false;
    const int result = open([&](dEGGSet& d) {
        d.show();
        size(d, "WidthN")->setValue(500);
        {
            // Refusal lasts for this block, so it covers the OK click but is over before Cancel
            // and the final read.
            RefusedSettingsFile refused(file);
            QTest::mouseClick(child<QPushButton>(d, "cmdOk"), Qt::LeftButton);
        }
        // Sampled before Cancel closes the dialog. The -1 below then comes from that Cancel, not
        // from the failed OK.
        stayed = d.isVisible();
        QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("75"))) << boxes[0].toStdString();
    EXPECT_EQ(read("egg_applet_0", "x_size"), QStringLiteral("400"));
}

TEST_F(EggSetTest, StoredValuesRenamesLimitsAndCancel) {
    cPrivateProfile ini;
    ini.setFileName(file);
    const auto put = [&](const char* s, const char* k, const char* v) {
        ini.setSectionName(QString::fromLatin1(s));
        ini.setKeyName(QString::fromLatin1(k));
        ini.SetString(QString::fromLatin1(v));
    };
    put("solution_style", "egg_style", "1");
    // Above the upper limit of 1280: the box shows 1280, Cancel leaves 5000 in the file, and a
    // later OK stores 1280.
    put("egg_applet_1", "x_size", "5000");
    put("extent", "setting_style", "2");
    put("extent", "replace_tag", "7");
    put("page_file", "template", "Tmpl");

    // Cancel after the defaults: nothing written.
    answer = MsgBox::vbOK;
    EXPECT_EQ(open([](dEGGSet& d) {
                  EXPECT_FALSE(child<QRadioButton>(d, "optStyle(1)")->isHidden());
                  EXPECT_TRUE(child<QRadioButton>(d, "optStyle(1)")->isChecked());
                  EXPECT_FALSE(child<VbTextBox>(d, "txtWidthN")->isEnabled());
                  EXPECT_EQ(size(d, "WidthS")->Value(), 1280);
                  child<QPushButton>(d, "cmdDefault")->click();
                  EXPECT_EQ(size(d, "WidthS")->Value(), 534);
                  child<QPushButton>(d, "cmdCancel")->click();
              }),
              -1);
    EXPECT_EQ(read("egg_applet_1", "x_size"), QStringLiteral("5000"));

    // A name equal to either stored name apart from case and blanks is no rename.
    struct Case {
        const char* typed;
        // "MAIN" typed as the template name matches the source name, which is "main" by default
        // since no source was seeded; "other" matches neither and brings one message.
        int messages;
    } const cases[] = {{" tmpl ", 0}, {"MAIN", 0}, {"other", 1}};
    for (const Case& c : cases) {
        boxes.clear();
        EXPECT_EQ(open([&](dEGGSet& d) {
                      child<QLineEdit>(d, "txtTemplateHtml")->setText(QString::fromLatin1(c.typed));
                      child<QPushButton>(d, "cmdOk")->click();
                  }),
                  0);
        EXPECT_EQ(boxes.size(), c.messages) << c.typed;
        // Each OK saves to the same file, so the passes build on one another; dropping the cache
        // keeps the next dialog from relying on settings held in memory.
        IniFile::clearCache();
    }
    EXPECT_EQ(read("egg_applet_1", "x_size"), QStringLiteral("1280"));
    // Unlike the width, the 7 passes through load and save unchanged.
    EXPECT_EQ(read("extent", "replace_tag"), QStringLiteral("7"));
    EXPECT_EQ(read("solution_style", "egg_style"), QStringLiteral("1"));
}

TEST_F(EggSetTest, SizeBoxesAreSpinBoxesOfTheOneRangeAndRepeat) {
    open([](dEGGSet& d) {
        for (const char* name : {"WidthN", "HeightN", "WidthS", "HeightS"}) {
            cSpinBox* spin = size(d, name);
            ASSERT_NE(spin, nullptr) << name;
            EXPECT_EQ(spin->Interval1(), 200) << name;
            EXPECT_EQ(spin->Interval2(), 20) << name;
            EXPECT_EQ(spin->Increment(), 1) << name;
            EXPECT_EQ(spin->FormatNumeric(), QStringLiteral("0")) << name;
            EXPECT_EQ(spin->Min(), 100) << name;
            EXPECT_EQ(spin->max(), 1280) << name;
        }
        d.show();
        auto* upDown = child<QWidget>(d, "upWidthN");
        ASSERT_NE(upDown, nullptr);
        // Two pixels below the top edge, which lands on the up half, so a click adds 1: 384
        // becomes 385.
        const QPoint upper(upDown->width() / 2, 2);
        QTest::mouseClick(upDown, Qt::LeftButton, {}, upper);
        EXPECT_EQ(size(d, "WidthN")->Value(), 385);
        EXPECT_EQ(child<VbTextBox>(d, "txtWidthN")->text(), QStringLiteral("385"));
        // Held: the first timer repeats the step.
        QTest::mousePress(upDown, Qt::LeftButton, {}, upper);
        // The press itself accounts for one step, 385 to 386. Waiting for more than 386 therefore
        // proves that a timer repeated it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return size(d, "WidthN")->Value() > 386; }));
        QTest::mouseRelease(upDown, Qt::LeftButton, {}, upper);
        d.reject();
    });
}

TEST_F(EggSetTest, PageNamesRefuseTypedSeparatorsButTakeAPaste) {
    struct Case {
        const char* name;
        std::function<void(VbTextBox*)> input;
        QString expected;
    };
    const std::vector<Case> cases{
        {"typed letters", [](VbTextBox* b) { QTest::keyClicks(b, QStringLiteral("top")); }, QStringLiteral("top")},
        {"typed separators", [](VbTextBox* b) { QTest::keyClicks(b, QStringLiteral("a.b\\c/d:e;f*g?h\"i<j>k|l")); },
         QStringLiteral("abcdefghijkl")},
        {"backspace", [](VbTextBox* b) {
             QTest::keyClicks(b, QStringLiteral("ab"));
             QTest::keyClick(b, Qt::Key_Backspace);
         }, QStringLiteral("a")},
        {"pasted with Ctrl+V", [](VbTextBox* b) {
             // The dot survives here, so the filter acts on typed characters and not on the text
             // as a whole. The Backspace and Ctrl+X cases likewise check that it lets editing keys
             // through.
             QGuiApplication::clipboard()->setText(QStringLiteral("top.html"));
             QTest::keyClick(b, Qt::Key_V, Qt::ControlModifier);
         }, QStringLiteral("top.html")},
        {"cut with Ctrl+X", [](VbTextBox* b) {
             QTest::keyClicks(b, QStringLiteral("page"));
             b->selectAll();
             QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);
         }, QString()},
    };
    for (const Case& c : cases) {
        open([&](dEGGSet& d) {
            d.show();
            auto* box = child<VbTextBox>(d, "txtTemplateHtml");
            ASSERT_NE(box, nullptr);
            // Removes the loaded name, so the expected text is purely what the case enters.
            box->clear();
            box->setFocus();
            c.input(box);
            EXPECT_EQ(box->text(), c.expected) << c.name;
            d.reject();
        });
    }
}
