// The parking tax settings window as the register opens it: the settings of a fresh
// installation, saving all six keys, the question when closing with changes, and a
// user without the right.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QDir>
#include <QPushButton>

#include "FieldsFixture.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "datamaint/tax/fZeikinSet.h"
#include "support/TempAppFolder.h"

namespace {

// Order matters, because tests index this array by number: entry 1 belongs to combo 0 and entry 4
// to combo 4.
const char16_t* const kKeys[] = {u"intZeikomi_Reikin", u"intZeikomi_Sikikin", u"intZeikomi_Hosyokin",
                                 u"intZeinasi_Reikin", u"intZeinasi_Sikikin", u"intZeinasi_Hosyokin"};

class ParkingTaxSettings : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        setStoreContext(&store);
        // Saving also changes the global ConfigSetting, so a copy is kept here and put back in
        // TearDown for the next test.
        saved = ConfigSetting;
        // The handler reads answer when a box appears, not when it is installed, so a test can
        // change the reply while the window is still open.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return answer;
        });
    }
    void TearDown() override {
        // The hook and the handler are global and capture test locals or this fixture, so neither
        // may stay installed after the test.
        fZeikinSet::setShowHook({});
        MsgBox::setHandler({});
        ConfigSetting = saved;
        IniFile::clearCache();
        setStoreContext(nullptr);
    }
    QString stored(const char16_t* key) {
        // Without dropping the cache the read could return remembered text instead of what the
        // file holds. The default "~" marks a key that was never written, which "0" could not.
        IniFile::clearCache();
        return SettingsFile(AppFolder() + QStringLiteral("system\\SysTax.ini"))
            .readText(u"PakingTax"_qs, QString::fromUtf16(key), u"~"_qs);
    }
    static int index(fZeikinSet& d, int combo) {
        return d.findChild<VbComboBox*>(QStringLiteral("cmbZeikin(%1)").arg(combo))->listIndex();
    }
    static void set(fZeikinSet& d, int combo, int index) {
        d.findChild<VbComboBox*>(QStringLiteral("cmbZeikin(%1)").arg(combo))->setListIndex(index);
    }
    static void click(fZeikinSet& d, const char16_t* button) {
        d.findChild<QPushButton*>(QString::fromUtf16(button))->click();
    }
    static void tick(fZeikinSet& d) { d.findChild<QCheckBox*>(u"chkNyukyoUpdate"_qs)->setChecked(true); }

    TempAppFolder folder;
    FieldsStore store;
    ConfigSettingType saved;
    QStringList boxes;
    int answer = MsgBox::vbOK;
};

TEST_F(ParkingTaxSettings, FreshInstallationShowsTheDefaultsAndSavingWritesAllSixKeys) {
    QList<int> shown;
    // The hook works the window while SubLoad is still running, so its findings go into locals
    // that are checked after SubLoad returns.
    fZeikinSet::setShowHook([&](fZeikinSet& d) {
        EXPECT_EQ(d.windowTitle(), u"駐車場消費税設定"_qs);
        for (int combo : {1, 0, 2, 5, 4, 6})
            shown << index(d, combo);
        EXPECT_TRUE(d.findChild<VbComboBox*>(u"cmbZeikin(3)"_qs)->isHidden());
        set(d, 4, 1);
        tick(d);
        click(d, u"pbSave");
    });
    bool result = false;
    fZeikinSet::SubLoad(result, nullptr, 0, false);
    // Only combo 4 is changed before saving, so the defaults 1, 0, 0, 1, 0, 0 become 1, 0, 0, 1,
    // 1, 0 in the file; the unchanged keys are written too.
    EXPECT_EQ(shown, (QList<int>{1, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(result);
    const QStringList expected = {u"1"_qs, u"0"_qs, u"0"_qs, u"1"_qs, u"1"_qs, u"0"_qs};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(stored(kKeys[i]), expected[i]) << i;
    EXPECT_EQ(ConfigSetting.intZeinasi_Sikikin, 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ParkingTaxSettings, OpensModallyOverTheWindowItWasOpenedFrom) {
    QWidget from;
    from.show();
    QApplication::setActiveWindow(&from);
    bool modal = false;
    // No show hook is set here, so SubLoad blocks in the window's event loop. The timer must be
    // queued first; it fires inside that loop and closes the window again.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<fZeikinSet*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        modal = d->isModal() && d->isVisible();
        tick(*d);
        click(*d, u"pbClose");
    });
    bool result = false;
    fZeikinSet::SubLoad(result, nullptr, 0, false);
    EXPECT_TRUE(modal);
    EXPECT_TRUE(result);
    // The tick alone does not count as a changed setting, so closing asks nothing.
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(ParkingTaxSettings, ClosingWithChangesAsksAndCancelKeepsTheWindow) {
    bool stillOpen = false;
    fZeikinSet::setShowHook([&](fZeikinSet& d) {
        tick(d);
        set(d, 0, 1);
        answer = MsgBox::vbCancel;
        click(d, u"pbClose");
        // Taken between the two closes: after Cancel the window has given no answer and still
        // holds the change.
        stillOpen = !d.Answer() && d.IsSettingChanged();
        answer = MsgBox::vbOK;
        click(d, u"pbClose");
    });
    bool result = false;
    fZeikinSet::SubLoad(result, nullptr, 0, false);
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], u"設定が変更されています。保存せずに終了しますか？\r\n"
                        u"※設定を保存する場合はキャンセルし、保存ボタンをクリックしてください。|設定未保存"_qs);
    EXPECT_TRUE(result);  // the box was ticked as it closed
    EXPECT_EQ(stored(kKeys[1]), u"~"_qs);
    EXPECT_EQ(ConfigSetting.intZeikomi_Sikikin, 0);
}

TEST_F(ParkingTaxSettings, WithoutTheRightNothingIsSavedAndTheAnswerIsNo) {
    store.level = 3;
    // Every refused action writes its row; a close by the close button writes one row.
    const struct {
        QStringList clicks;
        QStringList actions;
        QStringList boxes;
    } cases[] = {
        {{u"pbSave"_qs, u"pbClose"_qs}, {u"保存"_qs, u"閉じる"_qs}, {u"設定を保存する権限がありません。|駐車場消費税設定"_qs}},
        {{u"pbSave"_qs, u"pbSave"_qs, u"pbClose"_qs},
         {u"保存"_qs, u"保存"_qs, u"閉じる"_qs},
         {u"設定を保存する権限がありません。|駐車場消費税設定"_qs, u"設定を保存する権限がありません。|駐車場消費税設定"_qs}},
        {{}, {u"閉じる"_qs}, {}},  // closed by the program, not by its button
    };
    for (const auto& c : cases) {
        boxes.clear();
        // The sink writes into log, which lives for one pass only, so the sink is removed below
        // before log goes away.
        QList<mLogData::Record> log;
        const bool logging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([&](const mLogData::Record& r) { log << r; });
        fZeikinSet::setShowHook([&](fZeikinSet& d) {
            tick(d);
            set(d, 0, 1);
            for (const QString& b : c.clicks)
                d.findChild<QPushButton*>(b)->click();
        });
        // Starts as true so that the expected false must come from SubLoad, even though the box
        // was ticked.
        bool result = true;
        fZeikinSet::SubLoad(result, nullptr, 0, false);
        mLogData::setSink({});
        mLogData::LoggingOn = logging;
        EXPECT_FALSE(result);
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(stored(kKeys[1]), u"~"_qs);
        QStringList actions;
        for (const auto& r : log) {
            actions << r.action;
            EXPECT_EQ(r.func[0], u"駐車場消費税設定"_qs);
        }
        EXPECT_EQ(actions, c.actions) << c.clicks.join(u',').toStdString();
    }
}

} // namespace
