// The template and signature window: opened by the main menu's request as the master
// editor, the default question and the single default per group, the refusals around
// the loaded default, loading by number across action kinds, deleting (logged only when
// a row went), the discard question on a group change, the search box, and selection
// mode for a composing window.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/ISignMast.h"
#include "mail/fMailToolsRequests.h"
#include "mail/templates/SignRecords.h"
#include "mail/templates/fSignMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

using SignRecords::Record;

class SignMastWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppEnv::setUserName(QStringLiteral("office01"));
        setStoreContext(&store);
        mShellKt::PrepareDatabases();
        saved = ConfigSetting;
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[4] + u'|' + r.func[5]; });
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        fSignMast::registerWindow();
    }
    void TearDown() override {
        fSignMast& w = fSignMast::instance();
        VbControl::setTag(w.findChild<QPushButton*>(QStringLiteral("pbSave")), QString());
        w.hide();
        fSignMast::setShowHook({});
        WindowRegistry::unregisterFactory(QStringLiteral("fSignMast"));
        MsgBox::setHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        ConfigSetting = saved;
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        IniFile::clearCache();
    }
    fSignMast* openMaster() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &menu}, fSignMastRequest{.Mode = 0, .Modal = false}, w));
        return qobject_cast<fSignMast*>(w);
    }
    template <class T = QWidget>
    static T* ctl(fSignMast* w, const char* name) {
        T* c = w->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(fSignMast* w, const char* name) { ctl<QPushButton>(w, name)->click(); }
    static void write(fSignMast* w, const QString& title, const QString& body) {
        ctl<VbTextBox>(w, "txtTitle")->setText(title);
        ctl<QTextEdit>(w, "rtbBody")->setPlainText(body);
    }
    static QStringList listed(fSignMast* w) {
        QStringList out;
        FlexGrid* g = w->list();
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(QStringLiteral("タイトル")))
                       + (g->CellChecked(r, g->ColIndex(QStringLiteral("既定"))) == FlexGrid::Checked ? QStringLiteral(":既定") : QString());
        return out;
    }
    static Record record(const QString& title, qint16 action, bool regulation, qint16 kind = 1) {
        Record r;
        r.title = title;
        r.subject = title + QStringLiteral("件名");
        r.body = title + QStringLiteral("本文");
        r.kind = kind;
        r.action = kind == 2 ? -1 : action;
        r.regulation = regulation;
        return r;
    }

    TempAppFolder folder;
    cStoreContext store;
    QWidget menu;
    ConfigSettingType saved;
    bool savedLogging = false;
    QStringList boxes, log;
    QList<int> answers;
};

TEST_F(SignMastWindowTest, TheFirstRecordAsksForTheDefaultAndTheMarkMovesWithASave) {
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(menu.isEnabled());
    EXPECT_TRUE(ctl<QPushButton>(w, "ssRibon(0)")->isChecked());
    EXPECT_FALSE(ctl<QPushButton>(w, "pbSelect")->isVisibleTo(w));

    // Cancel writes nothing; OK stores it as the group's default.
    write(w, QStringLiteral("見積"), QStringLiteral("本文A"));
    answers = {MsgBox::vbCancel};
    click(w, "pbSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("既定設定確認")});
    EXPECT_TRUE(SignRecords::List({1, 1, 1}).isEmpty());
    EXPECT_TRUE(log.isEmpty());
    boxes.clear();
    click(w, "pbSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("既定設定確認")});
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("見積:既定")});
    EXPECT_EQ(ctl<VbTextBox>(w, "txtNo")->text(), QStringLiteral("1"));
    EXPECT_EQ(log, QStringList{QStringLiteral("登録|1|見積")});
    EXPECT_TRUE(ctl<QPushButton>(w, "ssRibon(1)")->isChecked());

    // A second record saved as the default takes the single mark.
    ctl<QPushButton>(w, "ssRibon(0)")->click();
    write(w, QStringLiteral("至急"), QStringLiteral("本文B"));
    ctl<VbCheckBox>(w, "chkRegulation")->setValue(1);
    boxes.clear();
    click(w, "pbSave");
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(listed(w), (QStringList{QStringLiteral("見積"), QStringLiteral("至急:既定")}));

    // Right after the save, clearing the box and deleting are refused.
    ctl<VbCheckBox>(w, "chkRegulation")->setValue(0);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("既定で設定されたひな形、署名のチェックは外せません。")});
    EXPECT_EQ(ctl<VbCheckBox>(w, "chkRegulation")->value(), 1);
    click(w, "pbDelete");
    EXPECT_EQ(boxes.last(), QStringLiteral("既定設定されているひな形、署名は削除できません。"));

    // The other record: a cancelled deletion is not logged, a real one is.
    w->ListDoubleClicked(1);
    EXPECT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("見積"));
    log.clear();
    boxes.clear();
    answers = {MsgBox::vbCancel};
    click(w, "pbDelete");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("削除確認")});
    EXPECT_TRUE(log.isEmpty());
    w->ListDoubleClicked(1);
    click(w, "pbDelete");
    EXPECT_EQ(log, QStringList{QStringLiteral("削除|1|見積")});
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("至急:既定")});
    w->close();
    EXPECT_TRUE(menu.isEnabled());
}

TEST_F(SignMastWindowTest, NumbersAcrossKindsGroupChangesAndTheSearch) {
    ConfigSetting.OutlookMode = 2;
    for (int i = 1; i <= 11; ++i)
        SignRecords::Save(record(QStringLiteral("mail%1").arg(i), 1, i == 1));
    SignRecords::Save(record(QStringLiteral("帯"), 2, true));  // 番号 12
    fSignMast* w = openMaster();
    auto* actions = ctl<QListWidget>(w, "ListAction");
    ASSERT_EQ(actions->count(), 15);
    actions->setCurrentRow(1);  // メール送信
    EXPECT_EQ(listed(w).size(), 11);
    EXPECT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("mail1"));  // the group's default loads
    boxes.clear();
    ctl<QPushButton>(w, "ssRibon(1)")->click();
    ctl<VbTextBox>(w, "txtNo")->clear();
    ctl<QPushButton>(w, "ssRibon(0)")->click();
    ctl<QPushButton>(w, "ssRibon(1)")->click();
    ASSERT_TRUE(ctl<VbTextBox>(w, "txtNo")->isEnabled());
    ctl<VbTextBox>(w, "txtNo")->typeText(QStringLiteral("12"));
    int enter = Qt::Key_Return, shift = 0;
    emit ctl<VbTextBox>(w, "txtNo")->KeyDown(enter, shift);
    EXPECT_EQ(boxes, QStringList{QStringLiteral("番号未検出")});
    actions->setCurrentRow(0);  // 新規作成メール: any action of templates
    ctl<VbTextBox>(w, "txtNo")->setEnabled(true);
    ctl<VbTextBox>(w, "txtNo")->setText(QStringLiteral("12"));
    emit ctl<VbTextBox>(w, "txtNo")->KeyDown(enter, shift);
    EXPECT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("帯"));
    EXPECT_EQ(actions->currentItem()->text(), QStringLiteral("帯送信"));

    // Unsaved edits: "いいえ" on 署名 keeps templates and the texts.
    ctl<VbTextBox>(w, "txtTitle")->setText(QStringLiteral("帯（変更）"));
    boxes.clear();
    answers = {MsgBox::vbNo};
    click(w, "SSRType(1)");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("変更内容未登録")});
    EXPECT_TRUE(ctl<QPushButton>(w, "SSRType(0)")->isChecked());
    EXPECT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("帯（変更）"));
    answers = {MsgBox::vbYes};
    click(w, "SSRType(1)");
    EXPECT_EQ(actions->count(), 1);
    EXPECT_FALSE(ctl<QTextEdit>(w, "rtbSubject")->isVisibleTo(w));

    // Search: forward from the current row, Shift backward, no wrap past the ends.
    SignRecords::Save(record(QStringLiteral("署名A"), -1, true, 2));
    SignRecords::Save(record(QStringLiteral("署名B"), -1, false, 2));
    w->RefreshDataList(2, -1, 1, -1);
    w->list()->Select(1, 1);
    ctl<VbTextBox>(w, "txtSearch")->setText(QStringLiteral("署名"));
    w->SearchList(false);
    EXPECT_EQ(w->list()->Row(), 2);
    w->SearchList(true);
    EXPECT_EQ(w->list()->Row(), 1);
    w->close();
}

TEST_F(SignMastWindowTest, SelectionModeReturnsTheRowsTextsAndTheCloseBoxNothing) {
    SignRecords::Save(record(QStringLiteral("A"), 1, true));
    SignRecords::Save(record(QStringLiteral("B"), 1, false));
    fSignMast::setShowHook([](fSignMast& s) {
        EXPECT_FALSE(s.findChild<QWidget*>(QStringLiteral("frmCommand"))->isVisibleTo(&s));
        s.selectEntry(1);
        s.pbSelect_Click();
    });
    const ISignMast::Choice chosen = ISignMast::choose(nullptr, 1);
    EXPECT_EQ(chosen.Body, QStringLiteral("B本文"));
    EXPECT_EQ(chosen.Subject, QStringLiteral("B件名"));
    fSignMast::setShowHook([](fSignMast& s) { s.close(); });
    EXPECT_EQ(ISignMast::choose(nullptr, 1).Body, QString());
    EXPECT_TRUE(boxes.isEmpty());
}

} // namespace
