// The slideshow output settings dialog over a manager as the builder hands it: the
// preset list of the chosen set, the chosen file kept out of the manager until OK, the
// switches written by a confirmed OK and an incomplete set refused.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <QTest>
#include <QLabel>
#include "webui_flash/FlashBuilderFixture.h"

namespace FlashBuilderTest {

// Drives the dialog from inside: a test prepares the set and the settings on disk, then show()
// loads them into the manager, installs the test's step as the show hook and opens the dialog
// through the window registry. The step works the widgets and copies out what it saw, and the Done
// callback reports how the dialog ended. Afterwards the tests compare the widgets' values, the
// manager and the settings file, which may differ as long as no OK has gone through.
class FlashSettingsDialog : public FlashBuilderFixture {
protected:
    void SetUp() override {
        FlashBuilderFixture::SetUp();
        manager.SysPath = AppFolder() + QStringLiteral("system\\SysHp.ini");
    }
    // Shows the dialog over the manager; the step runs inside it. Whether it was cancelled.
    bool show(const std::function<void(fHpFlashSet&)>& step, QWidget* from = nullptr) {
        // Reads the settings again on each call, so whatever a test wrote with hp() or chooseSet()
        // must be on disk before show(). The preset list test relies on this when it changes the
        // chosen set between rounds on one manager.
        manager.ReadParam();
        fHpFlashSet::setShowHook(step);
        bool cancelled = false;
        QWidget* none = nullptr;
        // Done writes to a local by reference and the value is returned right after open(), so the
        // answer counts only if the dialog has ended by then. True proves that Done ran; false is
        // also the starting value.
        WindowRegistry::open(FeatureRequest{.menu = from}, fHpFlashSetRequest{.Manager = &manager, .Done = [&](bool c) { cancelled = c; }},
                             none);
        return cancelled;
    }
    static QStringList items(fHpFlashSet& d) {
        QStringList labels;
        auto* list = child<QListWidget>(&d, QStringLiteral("ListView1"));
        for (int i = 0; i < list->count(); ++i)
            labels << list->item(i)->text();
        return labels;
    }

    // Handed to the dialog by pointer and kept by the fixture, so a test can still ask it for its
    // path and switches after the dialog has closed.
    cHpFlashManager manager;
};

// The first case writes the whole set to disk but chooses none, and expects an empty list: the
// entries follow the chosen path, not the files present. With two icons the list has two labels,
// with the whole set seven, in a fixed order.
TEST_F(FlashSettingsDialog, PresetListShowsThePicturesTheChosenSetHas) {
    const struct {
        bool chosen;
        QStringList icons;  // empty: the whole set
        QStringList labels;
    } cases[] = {
        {false, {}, {}},
        {true, {QStringLiteral("nowprinting"), QStringLiteral("member")}, {QStringLiteral("NowPrinting"), QStringLiteral("会員")}},
        {true, {}, {QStringLiteral("フラッシュ背景"), QStringLiteral("画像背景"), QStringLiteral("NowPrinting"), QStringLiteral("商談中"),
                    QStringLiteral("成約済"), QStringLiteral("部屋止"), QStringLiteral("会員")}},
    };
    for (const auto& c : cases) {
        // Clears the pictures of the round before. The first case writes the whole set, and
        // leftovers could give the second case more than its two labels.
        QDir(folder.path(QStringLiteral("Option"))).removeRecursively();
        playerSet(c.icons);
        // An empty value stands for no chosen set. It is written in each round, so no path is
        // carried over from the last one.
        hp(QStringLiteral("FlashOptionCurrent"), c.chosen ? posPath() : QString());
        QStringList shown;
        QString path;
        show([&](fHpFlashSet& d) {
            shown = items(d);
            path = child<QLineEdit>(&d, QStringLiteral("txtPath"))->text();
        });
        EXPECT_EQ(shown, c.labels) << c.icons.join(u',').toStdString();
        EXPECT_EQ(path, c.chosen ? posPath() : QString());
    }
}

// A preset picture chosen with the mouse, the arrow keys or a right press shows its
// description; an entry made current by code shows nothing new.
TEST_F(FlashSettingsDialog, APresetChosenWithTheMouseOrTheKeysShowsItsDescription) {
    playerSet({QStringLiteral("nowprinting"), QStringLiteral("member")});
    chooseSet();
    QStringList described, expected;
    show([&](fHpFlashSet& d) {
        auto* list = child<QListWidget>(&d, QStringLiteral("ListView1"));
        auto* label = child<QLabel>(&d, QStringLiteral("labProperty"));
        ASSERT_EQ(list->count(), 2);
        // The descriptions are taken from the entries' own data, so the test checks which entry is
        // described and not the wording.
        for (int i = 0; i < 2; ++i)
            expected << list->item(i)->data(Qt::UserRole + 1).toString();
        const auto at = [list](int row) { return list->visualItemRect(list->item(row)).center(); };
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(0));
        described << label->text();
        // End moves from the first entry to the last, here from row 0 to row 1, so the description
        // has to change without the mouse.
        QTest::keyClick(list, Qt::Key_End);
        described << label->text();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, at(0));
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at(0));
        described << label->text();
        // Makes row 1 current without any input. A label that followed the current row would now
        // show the second description; the fourth expected value is still the first one.
        list->setCurrentRow(1);
        described << label->text();
        d.reject();
    });
    EXPECT_EQ(described, (QStringList{expected[0], expected[1], expected[0], expected[0]}));
}

TEST_F(FlashSettingsDialog, AnUnreadablePresetPictureIsLeftOut) {
    playerSet({QStringLiteral("nowprinting"), QStringLiteral("member")});
    // The file exists but holds plain text, so presence alone earns no entry: the list keeps two
    // labels instead of three.
    touch(set() + QStringLiteral("chintai/icons/business.jpg"), "not a picture");
    chooseSet();
    QStringList shown;
    show([&](fHpFlashSet& d) { shown = items(d); });
    EXPECT_EQ(shown, (QStringList{QStringLiteral("NowPrinting"), QStringLiteral("会員")}));
}

TEST_F(FlashSettingsDialog, CancelAfterChoosingAnotherSetKeepsTheSettingsAndThePath) {
    playerSet();
    chooseSet();
    touch(set() + QStringLiteral("c_other.pos"), "pos");
    const QString other = folder.path(set() + QStringLiteral("c_other.pos"));
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        EXPECT_EQ(r.title, u"位置ファイル指定");
        return other;
    });
    // The raw bytes are kept, so any rewrite of the file shows up, even one that leaves the values
    // the same but changes their order or layout.
    const QByteArray before = [&] {
        QFile f(folder.path(QStringLiteral("system/SysHp.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    QString shownPath;
    const bool cancelled = show([&](fHpFlashSet& d) {
        child<QPushButton>(&d, QStringLiteral("pbBrowser"))->click();
        shownPath = child<QLineEdit>(&d, QStringLiteral("txtPath"))->text();
        child<QPushButton>(&d, QStringLiteral("pbCancel"))->click();
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(shownPath, other);
    EXPECT_EQ(manager.PosPath(), posPath());
    QFile f(folder.path(QStringLiteral("system/SysHp.ini")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A chosen file that is gone when the dialog closes only stands in the box: no
// warning, the preset list and the manager stay. The dialog is owned by no window and
// its browse button shows a picture.
TEST_F(FlashSettingsDialog, AChosenFileThatIsGoneOnlyShowsInTheBox) {
    playerSet({QStringLiteral("nowprinting"), QStringLiteral("member")});
    chooseSet();
    // The path is made up without creating the file, so the chooser answers with something that
    // does not exist.
    const QString gone = folder.path(set() + QStringLiteral("c_gone.pos"));
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return gone; });
    QString shownPath;
    QStringList shown;
    QWidget builder;  // the window that asks for the dialog
    // Starts as true, so the check below passes only if the step really ran and found no parent,
    // although a window was handed in with the request.
    bool owned = true;
    show([&](fHpFlashSet& d) {
        owned = d.parentWidget() != nullptr;
        auto* browse = child<QPushButton>(&d, QStringLiteral("pbBrowser"));
        EXPECT_FALSE(browse->icon().isNull());
        EXPECT_TRUE(browse->text().isEmpty());
        browse->click();
        shownPath = child<QLineEdit>(&d, QStringLiteral("txtPath"))->text();
        shown = items(d);
        child<QPushButton>(&d, QStringLiteral("pbCancel"))->click();
    }, &builder);
    EXPECT_FALSE(owned);
    EXPECT_EQ(shownPath, gone);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("NowPrinting"), QStringLiteral("会員")}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(manager.PosPath(), posPath());
}

TEST_F(FlashSettingsDialog, ConfirmedOkWritesTheSwitches) {
    playerSet();
    chooseSet();
    // The stored 1 has to arrive as a ticked box; unticking it then makes a real change, from 1 to
    // 0 in the file.
    hp(QStringLiteral("FlashNotStop"), QStringLiteral("1"));
    const bool cancelled = show([](fHpFlashSet& d) {
        auto* stop = child<QCheckBox>(&d, QStringLiteral("chkNotStop"));
        EXPECT_TRUE(stop->isChecked());
        EXPECT_EQ(stop->text(), u"部屋止物件を除外する");
        stop->setChecked(false);
        child<QCheckBox>(&d, QStringLiteral("chkNotBusiness"))->setChecked(true);
        child<QPushButton>(&d, QStringLiteral("pbOk"))->click();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(hpValue(QStringLiteral("FlashNotStop")), u"0");
    EXPECT_EQ(hpValue(QStringLiteral("FlashNotBusiness")), u"1");
    EXPECT_EQ(hpValue(QStringLiteral("FlashOptionCurrent")), posPath());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
}

TEST_F(FlashSettingsDialog, OkOnAnIncompleteSetWarnsAndWritesNothing) {
    playerSet({QStringLiteral("nowprinting")});   // placeholders missing
    bool stillShown = false;
    const bool cancelled = show([&](fHpFlashSet& d) {
        child<QLineEdit>(&d, QStringLiteral("txtPath"))->setText(posPath());
        child<QCheckBox>(&d, QStringLiteral("chkNotMember"))->setChecked(true);
        child<QPushButton>(&d, QStringLiteral("pbOk"))->click();
        // Read straight after the click, while the step still runs: a refused OK has not set the
        // dialog's result to accepted. The step presses no Cancel, yet the dialog then ends as
        // cancelled.
        stillShown = d.result() != QDialog::Accepted;
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Flash画像出力機能|この画面で作成するFlash用画像の出力先が見つかりません。出力先を指定してください。")});
    EXPECT_EQ(hpValue(QStringLiteral("FlashNotMember")), u"<none>");
    // The set was typed into the box and not chosen with chooseSet(), so the key was absent before
    // and has to stay absent.
    EXPECT_EQ(hpValue(QStringLiteral("FlashOptionCurrent")), u"<none>");
    // The switch of the refused OK stays in the manager, unwritten.
    EXPECT_TRUE(manager.NotMember);
}

TEST_F(FlashSettingsDialog, OkWithAnEmptyPathKeepsTheManagersSet) {
    playerSet();
    chooseSet();
    const bool cancelled = show([](fHpFlashSet& d) {
        // With the box emptied, OK is still accepted and the path read from the settings stays in
        // the manager, so an empty box does not clear the choice.
        child<QLineEdit>(&d, QStringLiteral("txtPath"))->clear();
        child<QPushButton>(&d, QStringLiteral("pbOk"))->click();
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(manager.PosPath(), posPath());
}

} // namespace FlashBuilderTest

namespace FlashBuilderTest {

// A folder stands where the settings file belongs (a read-only file does not stop a
// test run as root): OK reports it and confirms nothing.
TEST_F(FlashSettingsDialog, OkReportsASettingsFileThatDoesNotTakeTheSwitches) {
    playerSet();
    chooseSet();
    bool stillShown = false;
    const bool cancelled = show([&](fHpFlashSet& d) {
        // The file is swapped for a folder inside the step because show() reads the settings
        // before it opens the dialog. Done earlier, the swap would disturb the reading and not
        // just the writing that OK does.
        const QString native = AppEnv::nativePath(manager.SysPath);
        QFile::remove(native);
        ASSERT_TRUE(QDir().mkpath(native));
        child<QCheckBox>(&d, QStringLiteral("chkNotBusiness"))->setChecked(true);
        child<QPushButton>(&d, QStringLiteral("pbOk"))->click();
        stillShown = d.result() != QDialog::Accepted;
        ASSERT_TRUE(QDir(native).removeRecursively());
    });
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(stillShown);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Error : 75"))) << boxes[0].toStdString();
}

} // namespace FlashBuilderTest
