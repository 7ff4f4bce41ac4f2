// The template and signature window: opened by the main menu's request as the master
// editor, the default question and the single default per group, the refusals around
// the loaded default, loading by number across action kinds, deleting (logged only when
// a row went), the discard question on a group change, the search box, and selection
// mode for a composing window; the CSV export of the listed templates, and the list's
// column menu and layout saves.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFocusEvent>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <csignal>

#include "core/accounts/cStoreContext.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/mLogData.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/ISignMast.h"
#include "mail/fMailToolsRequests.h"
#include "mail/templates/SignRecords.h"
#include "core/os/mWin32Api.h"
#include "mail/templates/fSignMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Twips.h"
#include "platform/db/Database.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"

namespace {

using SignRecords::Record;

// The rights check answers by the level the test sets.
class LevelStore : public cStoreContext {
public:
    int level = 1;
    int VPNReadAdminLevel() const override { return level; }
};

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
        FileChooser::setSaveHandler({});
        Clock::setFixed({});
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

    static QString layoutValue(const QString& key) {
        IniFile::clearCache();
        return IniFile::value(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("SI"))), QStringLiteral("Sign"), key)
            .value_or(QStringLiteral("<none>"));
    }

    TempAppFolder folder;
    LevelStore store;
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
    EXPECT_EQ(w->focusWidget(), ctl<VbTextBox>(w, "txtTitle"));  // a choice puts the focus on the title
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

// A template found by its number under 新規作成メール belongs to another group than the
// listed one: its save keeps the place it has in its own group.
TEST_F(SignMastWindowTest, ATemplateFoundByItsNumberKeepsItsOrderWhenSaved) {
    ConfigSetting.OutlookMode = 2;
    for (int i = 1; i <= 6; ++i)
        SignRecords::Save(record(QStringLiteral("mail%1").arg(i), 1, i == 1));  // 表示順 0 to 5
    ASSERT_EQ(SignRecords::FindNumber(1, 6, 1, 1)->order, 5);
    fSignMast* w = openMaster();
    auto* actions = ctl<QListWidget>(w, "ListAction");
    actions->setCurrentRow(0);  // 新規作成メール
    QTest::mouseClick(ctl<QPushButton>(w, "ssRibon(1)"), Qt::LeftButton);
    auto* number = ctl<VbTextBox>(w, "txtNo");
    number->setEnabled(true);
    number->clear();
    number->setFocus();
    QTest::keyClicks(number, QStringLiteral("6"));
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("mail6"));
    ctl<VbTextBox>(w, "txtTitle")->setText(QStringLiteral("mail6（変更）"));
    QTest::mouseClick(ctl<QPushButton>(w, "pbSave"), Qt::LeftButton);
    const std::optional<SignRecords::Record> saved = SignRecords::FindNumber(1, 6, 1, 1);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->title, QStringLiteral("mail6（変更）"));
    EXPECT_EQ(saved->order, 5);
    w->close();
}

// In the shown window: Tab and Shift+Tab leave the subject along the order; in the body both
// type a tab character and the focus stays there.
TEST_F(SignMastWindowTest, TabTypesInTheBodyAndMovesOnFromTheSubject) {
    SignRecords::Save(record(QStringLiteral("A"), 1, true));
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto* subject = ctl<QTextEdit>(w, "rtbSubject");
    auto* body = ctl<QTextEdit>(w, "rtbBody");
    ASSERT_FALSE(body->isReadOnly());
    subject->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(subject, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ctl(w, "txtTitle"));
    subject->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QTest::keyClick(subject, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), body);
    EXPECT_FALSE(subject->toPlainText().contains(u'\t'));
    for (const Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        const qsizetype tabs = body->toPlainText().count(u'\t');
        QTest::keyClick(body, Qt::Key_Tab, mods);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), body);
        EXPECT_EQ(body->toPlainText().count(u'\t'), tabs + 1);
    }
    w->close();
}

TEST_F(SignMastWindowTest, TheTabOrderFollowsTheBodysFocusAndTabIsTextOnlyThere) {
    SignRecords::Save(record(QStringLiteral("A"), 1, true));
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    auto* subject = ctl<QTextEdit>(w, "rtbSubject");
    auto* body = ctl<QTextEdit>(w, "rtbBody");
    ASSERT_EQ(body->toPlainText(), QStringLiteral("A本文"));
    const char* order[] = {"txtTitle", "rtbSubject", "rtbBody", "ListAction", "txtSearch"};
    auto expectOrder = [&](const char* when) {
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(VbControl::tabIndex(ctl(w, order[i])), i) << when << ' ' << order[i];
            EXPECT_TRUE(VbControl::tabStop(ctl(w, order[i]))) << when << ' ' << order[i];
        }
        EXPECT_FALSE(VbControl::tabStop(ctl(w, "pbSave"))) << when;
    };
    auto focusEvent = [](QWidget* c, QEvent::Type type, Qt::FocusReason reason = Qt::MouseFocusReason) {
        QFocusEvent e(type, reason);
        QApplication::sendEvent(c, &e);
    };
    expectOrder("opened");

    // A key picked before either box had the focus goes into the body at its caret; the
    // loaded text is not selected, so none of it is replaced.
    const QString key = QStringLiteral("[[ %会社名% ]]");
    w->FixedKeySelect(key);
    EXPECT_EQ(body->toPlainText(), key + QStringLiteral("A本文"));
    EXPECT_EQ(subject->toPlainText(), QStringLiteral("A件名"));

    focusEvent(body, QEvent::FocusIn);
    EXPECT_EQ(VbControl::tag(body), QStringLiteral("1"));
    EXPECT_EQ(VbControl::tag(subject), QString());
    EXPECT_TRUE(VbControl::tabStop(body));
    EXPECT_FALSE(VbControl::tabStop(ctl(w, "txtTitle")));
    EXPECT_FALSE(VbControl::tabStop(subject));
    // Another window or a box taking the focus is no leaving of the body: its order stays.
    focusEvent(body, QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(VbControl::tabStop(body));
    EXPECT_FALSE(VbControl::tabStop(ctl(w, "txtTitle")));
    focusEvent(body, QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    focusEvent(body, QEvent::FocusOut);
    expectOrder("body left");
    focusEvent(subject, QEvent::FocusIn);
    EXPECT_EQ(VbControl::tag(subject), QStringLiteral("1"));
    EXPECT_EQ(VbControl::tag(body), QString());

    QTest::keyClick(body, Qt::Key_Tab);
    EXPECT_TRUE(body->toPlainText().contains(u'\t'));
    QTest::keyClick(subject, Qt::Key_Tab);
    EXPECT_FALSE(subject->toPlainText().contains(u'\t'));

    // Each opening registers the same order again, and no box counts as focused last.
    VbControl::setTag(ctl<QPushButton>(w, "pbSave"), QString());
    w->close();
    w = openMaster();
    ASSERT_NE(w, nullptr);
    expectOrder("reopened");
    EXPECT_EQ(VbControl::tag(subject), QString());
}

TEST_F(SignMastWindowTest, SelectionModeReturnsTheRowsTextsAndTheCloseBoxNothing) {
    // Choosing a template for a mail lists the new-mail templates of both address types.
    SignRecords::Save(record(QStringLiteral("A"), 0, true));
    Record mobile = record(QStringLiteral("B"), 0, false);
    mobile.mobile = 2;
    SignRecords::Save(mobile);
    SignRecords::Save(record(QStringLiteral("C"), 1, false));
    fSignMast::setShowHook([](fSignMast& s) {
        EXPECT_EQ(listed(&s), (QStringList{QStringLiteral("A:既定"), QStringLiteral("B")}));
        const auto hidden = [&s] {
            for (const char* name : {"frmCommand", "fraUpDown", "pbCallFixedKeyMast", "pbCopy", "pbPaint"})
                EXPECT_FALSE(s.findChild<QWidget*>(QString::fromLatin1(name))->isVisibleTo(&s)) << name;
        };
        hidden();
        s.selectEntry(1);
        hidden();
        s.pbSelect_Click();
    });
    const SettingsFile panels(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    ASSERT_EQ(panels.readLong(QStringLiteral("Panel-9"), QStringLiteral("Height"), -1), -1);
    const ISignMast::Choice chosen = ISignMast::choose(nullptr, 1);
    EXPECT_EQ(chosen.Body, QStringLiteral("B本文"));
    EXPECT_EQ(chosen.Subject, QStringLiteral("B件名"));
    // 選択 unloads the window as its close does: the pane sizes are stored.
    IniFile::clearCache();
    EXPECT_GT(panels.readLong(QStringLiteral("Panel-9"), QStringLiteral("Height"), -1), 0);
    fSignMast::setShowHook([](fSignMast& s) { s.close(); });
    EXPECT_EQ(ISignMast::choose(nullptr, 1).Body, QString());
    EXPECT_TRUE(boxes.isEmpty());
}

// Esc anywhere in the window leaves it open and the chosen row's texts are still handed
// over by 選択.
TEST_F(SignMastWindowTest, EscClosesNothing) {
    SignRecords::Save(record(QStringLiteral("A"), 0, true));
    bool open = false;
    fSignMast::setShowHook([&open](fSignMast& s) {
        s.show();
        s.activateWindow();
        QApplication::processEvents();
        s.selectEntry(1);
        for (QWidget* w : {static_cast<QWidget*>(s.list()), s.findChild<QWidget*>(QStringLiteral("txtSearch"))}) {
            if (w == nullptr)
                continue;
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Escape);
            EXPECT_TRUE(s.isVisible()) << w->objectName().toStdString();
        }
        open = s.isVisible();
        s.pbSelect_Click();
    });
    EXPECT_EQ(ISignMast::choose(nullptr, 1).Body, QStringLiteral("A本文"));
    EXPECT_TRUE(open);
    EXPECT_TRUE(boxes.isEmpty());
}

// A composing window's template button while the master is open as the editor: the
// unsaved edit is asked about first; No keeps it and chooses nothing, Yes closes the
// editor (its caller enabled again) and the choice follows.
// A click on the ribbon already pressed keeps the editor's mode: a loaded record edited
// and saved is changed in place, a half-typed new one is still stored as new.
TEST_F(SignMastWindowTest, ClickingThePressedRibbonKeepsTheEditorsMode) {
    SignRecords::Save(record(QStringLiteral("A"), 1, true));
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    w->ListDoubleClicked(1);
    ASSERT_TRUE(ctl<QPushButton>(w, "ssRibon(1)")->isChecked());
    ctl<QTextEdit>(w, "rtbBody")->setPlainText(QStringLiteral("直した本文"));
    answers = {MsgBox::vbNo, MsgBox::vbNo};
    ctl<QPushButton>(w, "ssRibon(1)")->click();
    EXPECT_TRUE(ctl<QPushButton>(w, "ssRibon(1)")->isChecked());
    EXPECT_FALSE(ctl<QPushButton>(w, "ssRibon(0)")->isChecked());
    EXPECT_EQ(ctl<QTextEdit>(w, "rtbBody")->toPlainText(), QStringLiteral("直した本文"));
    boxes.clear();
    click(w, "pbSave");
    QList<Record> rows = SignRecords::List({1, 1, 1});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].body, QStringLiteral("直した本文"));

    ctl<QPushButton>(w, "ssRibon(0)")->click();
    write(w, QStringLiteral("B"), QStringLiteral("新しい本文"));
    answers = {MsgBox::vbNo, MsgBox::vbNo};
    ctl<QPushButton>(w, "ssRibon(0)")->click();
    EXPECT_TRUE(ctl<QPushButton>(w, "ssRibon(0)")->isChecked());
    EXPECT_FALSE(ctl<QPushButton>(w, "ssRibon(1)")->isChecked());
    answers.clear();
    click(w, "pbSave");
    rows = SignRecords::List({1, 1, 1});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].body, QStringLiteral("直した本文"));
    EXPECT_EQ(rows[1].title, QStringLiteral("B"));
    w->close();
}

// A click on the type or mode ribbon already pressed keeps the group, the editor and its
// unsaved edits: nothing is asked, nothing reloaded.
TEST_F(SignMastWindowTest, ClickingThePressedTypeOrModeRibbonKeepsTheUnsavedEdits) {
    SignRecords::Save(record(QStringLiteral("A"), 1, true));
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("A")); // the default record
    for (const char* ribbon : {"SSRType(0)", "SSRMode(0)"}) {
        SCOPED_TRACE(ribbon);
        auto* button = ctl<QPushButton>(w, ribbon);
        ASSERT_TRUE(button->isChecked());
        ctl<QTextEdit>(w, "rtbBody")->setPlainText(QStringLiteral("直しかけの本文"));
        ASSERT_TRUE(w->Unsaved());
        boxes.clear();
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(button->isChecked());
        EXPECT_TRUE(boxes.isEmpty());
        EXPECT_EQ(ctl<QTextEdit>(w, "rtbBody")->toPlainText(), QStringLiteral("直しかけの本文"));
        EXPECT_TRUE(w->Unsaved());
    }
    VbControl::setTag(ctl<QPushButton>(w, "pbSave"), QString());
    w->close();
}

// The action kinds show whole in the pane's width at the window's opening size, also on
// a desktop whose own font is large.
TEST_F(SignMastWindowTest, EveryActionKindShowsWholeInItsPane) {
    const QFont desktop = QApplication::font();
    QFont large(QStringLiteral("Noto Sans CJK JP"));
    large.setPointSize(11);
    QApplication::setFont(large);
    mWin32Api::InstallFontAliases();
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    auto* actions = ctl<QListWidget>(w, "ListAction");
    ASSERT_GT(actions->count(), 0);
    EXPECT_EQ(actions->window()->findChild<QWidget*>(QStringLiteral("fraMailMode"))->width(), 2174 / TwipsPerPixel);
    for (int i = 0; i < actions->count(); ++i) {
        const QString text = actions->item(i)->text();
        EXPECT_LE(actions->fontMetrics().horizontalAdvance(text) + 6, actions->viewport()->width()) << text.toStdString();
    }
    w->close();
    QApplication::setFont(desktop);
}

// The user's list layout is read at the opening, also when the group lists nothing.
TEST_F(SignMastWindowTest, TheListLayoutComesBackOverAnEmptyGroup) {
    const qint32 id = SignRecords::Save(record(QStringLiteral("A"), 1, true))->id;
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    FlexGrid* g = w->list();
    int position = g->ColIndex(QStringLiteral("タイトル"));
    bool cancel = false;
    emit g->BeforeMoveColumn(g->ColIndex(QStringLiteral("内容")), position, cancel);
    g->setColPosition(g->ColIndex(QStringLiteral("内容")), position);
    emit g->AfterMoveColumn(position, position);
    w->close();
    SignRecords::Delete(id);
    auto standardOrder = [g] { g->setColPosition(g->ColIndex(QStringLiteral("内容")), g->ColIndex(QStringLiteral("件名"))); };
    standardOrder();
    ASSERT_GT(g->ColIndex(QStringLiteral("内容")), g->ColIndex(QStringLiteral("タイトル")));
    w = openMaster();
    EXPECT_EQ(g->Rows(), 1);
    EXPECT_LT(g->ColIndex(QStringLiteral("内容")), g->ColIndex(QStringLiteral("タイトル")));
    w->close();
    standardOrder();
}

TEST_F(SignMastWindowTest, AChoiceWhileTheEditorIsOpenAsksForItsUnsavedEditFirst) {
    SignRecords::Save(record(QStringLiteral("A"), 0, true)); // a new-mail template, which the choice lists
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(menu.isEnabled());
    write(w, QStringLiteral("書きかけ"), QStringLiteral("未登録の本文"));
    ASSERT_TRUE(w->Unsaved());
    int shown = 0;
    fSignMast::setShowHook([&shown](fSignMast& s) {
        ++shown;
        s.selectEntry(0);
        s.pbSelect_Click();
    });
    answers = {MsgBox::vbNo};
    EXPECT_EQ(ISignMast::choose(nullptr, 1).Body, QString());
    EXPECT_EQ(boxes, QStringList{QStringLiteral("変更内容未登録")});
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("書きかけ"));
    EXPECT_FALSE(menu.isEnabled());

    answers = {MsgBox::vbYes};
    const ISignMast::Choice chosen = ISignMast::choose(nullptr, 1);
    EXPECT_EQ(boxes.size(), 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(chosen.Body, QStringLiteral("A本文"));
    EXPECT_TRUE(menu.isEnabled());
    EXPECT_FALSE(w->isVisible());
}

} // namespace

namespace {

TEST_F(SignMastWindowTest, CsvExportWritesTheListedTemplatesAsTheyStand) {
    Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 0)));
    Record a = record(QStringLiteral("見積"), 1, true);
    a.body = QStringLiteral("行1\n「至急」 \"引用\"");
    SignRecords::Save(a);
    SignRecords::Save(record(QStringLiteral("御礼"), 1, false));
    fSignMast* w = openMaster();
    ctl<QListWidget>(w, "ListAction")->setCurrentRow(0);  // メール送信
    ASSERT_TRUE(ctl<QPushButton>(w, "pbCsvEx")->isEnabled());
    QList<FileChooser::SaveRequest> asked;
    QString answer;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        asked << r;
        return answer;
    });
    QStringList csvLog;
    mLogData::setSink([&](const mLogData::Record& r) { csvLog << r.action + u'|' + r.func[0] + u'|' + r.func[1]; });

    // No right: the refusal comes before any dialog.
    store.level = 3;
    click(w, "pbCsvEx");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("ＣＳＶファイル出力")});
    EXPECT_TRUE(asked.isEmpty());

    // A cancelled dialog writes and logs nothing.
    store.level = 1;
    boxes.clear();
    click(w, "pbCsvEx");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0].fileName, QStringLiteral("160614-メール送信(ＰＣ)"));
    EXPECT_EQ(asked[0].title, QStringLiteral("ＣＳＶファイルを保存"));
    EXPECT_EQ(QDir::cleanPath(asked[0].folder), QDir::cleanPath(folder.path(QStringLiteral("Output"))));
    EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("csv"));
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(csvLog.isEmpty());

    // An existing file is replaced; the body's break and quotes are written unchanged.
    QDir().mkpath(folder.path(QStringLiteral("Output")));
    const QString path = folder.path(QStringLiteral("Output\\list.csv"));
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(500, 'x'));
    }
    answer = folder.path(QStringLiteral("Output\\list"));
    click(w, "pbCsvEx");
    auto fileBytes = [&path] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(fileBytes(), TextCodec::toCp932(QStringLiteral("タイトル,件名,内容\r\n\"見積\",\"見積件名\",\"行1\n「至急」 \"引用\"\"\r\n"
                                                             "\"御礼\",\"御礼件名\",\"御礼本文\"\r\n")));
    EXPECT_EQ(csvLog, QStringList{QStringLiteral("ＣＳＶ出力|ひな形/署名設定|list.csv")});
    EXPECT_FALSE(dProgressBox::isLoaded());

    // The user puts 内容 before タイトル: the layout is saved and every line ends at the body,
    // unquoted while no title or subject came before it.
    FlexGrid* g = w->list();
    int position = g->ColIndex(QStringLiteral("タイトル"));
    bool cancel = false;
    emit g->BeforeMoveColumn(g->ColIndex(QStringLiteral("内容")), position, cancel);
    ASSERT_FALSE(cancel);
    g->setColPosition(g->ColIndex(QStringLiteral("内容")), position);
    emit g->AfterMoveColumn(position, position);
    EXPECT_EQ(layoutValue(QStringLiteral("内容")), QString::number(position));
    csvLog.clear();
    click(w, "pbCsvEx");
    EXPECT_EQ(fileBytes(), TextCodec::toCp932(QStringLiteral("内容\r\n行1\n「至急」 \"引用\"\r\n御礼本文\r\n")));
    EXPECT_EQ(csvLog.size(), 1);

    // A file that cannot be written: the error box, no log record, no progress left open.
    csvLog.clear();
    answer = folder.path(QStringLiteral("missing\\list.csv"));
    click(w, "pbCsvEx");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("エラー情報")});
    EXPECT_TRUE(csvLog.isEmpty());
    EXPECT_FALSE(dProgressBox::isLoaded());

    // A write that fails part-way (the file-size limit) keeps the old file as it was.
    const QByteArray before = fileBytes();
    answer = path;
    {
        struct rlimit saved {};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
        click(w, "pbCsvEx");
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    }
    EXPECT_EQ(boxes, (QStringList{QStringLiteral("エラー情報"), QStringLiteral("エラー情報")}));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(csvLog.isEmpty());

    // Mobile names end in (携帯); an empty group and signatures have no export.
    ctl<QPushButton>(w, "SSRMode(1)")->click();
    EXPECT_FALSE(ctl<QPushButton>(w, "pbCsvEx")->isEnabled());
    for (qint16 kind : {1, 2}) {
        Record m = record(QStringLiteral("携帯"), 1, true, kind);
        m.mobile = 2;
        SignRecords::Save(m);
    }
    w->RefreshDataList(1, 1, 2, 0);
    EXPECT_TRUE(ctl<QPushButton>(w, "pbCsvEx")->isEnabled());
    EXPECT_EQ(w->CsvFileName(), QStringLiteral("160614-メール送信(携帯)"));
    click(w, "SSRType(1)");
    EXPECT_EQ(listed(w).size(), 1);
    EXPECT_FALSE(ctl<QPushButton>(w, "pbCsvEx")->isEnabled());
    w->close();

    // The moved column comes back at its place when the window opens again (the grid
    // is put back first: the window is one shared instance).
    auto standardOrder = [g] { g->setColPosition(g->ColIndex(QStringLiteral("内容")), g->ColIndex(QStringLiteral("件名"))); };
    standardOrder();
    ASSERT_GT(g->ColIndex(QStringLiteral("内容")), g->ColIndex(QStringLiteral("タイトル")));
    w = openMaster();
    EXPECT_LT(g->ColIndex(QStringLiteral("内容")), g->ColIndex(QStringLiteral("タイトル")));
    w->close();
    standardOrder();
}

TEST_F(SignMastWindowTest, ColumnMenuAndResizesSaveTheListLayout) {
    for (int i = 1; i <= 3; ++i)
        SignRecords::Save(record(QStringLiteral("t%1").arg(i), 1, i == 1));
    fSignMast* w = openMaster();
    ctl<QListWidget>(w, "ListAction")->setCurrentRow(0);
    FlexGrid* g = w->list();
    ASSERT_EQ(g->Rows(), 4);
    auto* menu = w->findChild<QMenu*>(QStringLiteral("mnu_align"));
    ASSERT_NE(menu, nullptr);
    auto item = [w](const char* name) { return w->findChild<QAction*>(QString::fromLatin1(name)); };
    const int title = g->ColIndex(QStringLiteral("タイトル"));

    // Before the menu was opened for a column its items do nothing.
    item("mnu_RightAlign")->trigger();
    EXPECT_EQ(layoutValue(QStringLiteral("タイトルAlign")), QStringLiteral("<none>"));

    // A right press on a data row neither moves the selection nor opens the menu; on a
    // header it opens the menu with the column's alignment checked.
    g->Select(1, 1);
    const QRect cell = g->visualRect(g->model()->index(2, title - 1));
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, cell.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(g->Row(), 1);
    EXPECT_FALSE(menu->isVisible());
    g->setColAlignment(title, 7);
    QHeaderView* header = g->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::RightButton, {},
                      QPoint(header->sectionViewportPosition(title - 1) + 4, header->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(item("mnu_RightAlign")->isChecked());
    EXPECT_FALSE(item("mnu_ColAllAutoSize")->isVisible());
    menu->hide();

    item("mnu_CenterAlign")->trigger();
    EXPECT_EQ(g->ColAlignment(title), 4);
    EXPECT_EQ(g->FixedAlignment(title), 4);
    EXPECT_EQ(layoutValue(QStringLiteral("タイトルAlign")), QStringLiteral("4"));
    item("mnu_FrozonCol")->trigger();
    EXPECT_EQ(g->FrozenCols(), title);
    EXPECT_EQ(layoutValue(QStringLiteral("FrozenCol")), QString::number(title));

    // The header height and the number column are not resized; a row resize gives every
    // row its height and is saved.
    const struct {
        int row, col;
        bool refused;
    } resizes[] = {{0, -1, true}, {-1, 0, true}, {2, -1, false}, {-1, title, false}};
    for (const auto& r : resizes) {
        bool cancel = false;
        emit g->BeforeUserResize(r.row, r.col, cancel);
        EXPECT_EQ(cancel, r.refused) << r.row << ',' << r.col;
    }
    g->setRowHeight(2, 600);
    emit g->AfterUserResize(2, -1);
    EXPECT_EQ(g->RowHeight(1), 600);
    EXPECT_EQ(g->RowHeight(3), 600);
    EXPECT_EQ(layoutValue(QStringLiteral("RowHeight")), QStringLiteral("600"));
    g->setColWidth(title, 5000);
    emit g->AfterUserResize(-1, title);
    IniFile::clearCache();
    EXPECT_EQ(IniFile::value(AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("SI"))), QStringLiteral("SignWidth"),
                             QStringLiteral("タイトル")),
              QString::number(g->ColWidth(title)));
    w->close();

    // The saved alignment, freeze and row height come back with the next opening (the
    // shared grid is put back first).
    auto standardLayout = [g, title] {
        g->setColAlignment(title, 9);
        g->setFrozenCols(0);
        g->setRowHeight(-1, 225);
    };
    standardLayout();
    w = openMaster();
    EXPECT_EQ(g->ColAlignment(title), 4);
    EXPECT_EQ(g->FrozenCols(), title);
    EXPECT_EQ(g->RowHeight(1), 600);
    w->close();
    standardLayout();
}

} // namespace

TEST_F(SignMastWindowTest, SavingARecordGoneMeanwhileSaysSoWithoutTheDefaultQuestion) {
    ConfigSetting.OutlookMode = 2;
    SignRecords::Save(record(QStringLiteral("mail1"), 1, false));
    SignRecords::Save(record(QStringLiteral("mail2"), 1, false));
    fSignMast* w = openMaster();
    ASSERT_NE(w, nullptr);
    ctl<QListWidget>(w, "ListAction")->setCurrentRow(1);  // メール送信
    ASSERT_EQ(listed(w).size(), 2);
    w->ListDoubleClicked(1);
    ASSERT_EQ(ctl<VbTextBox>(w, "txtTitle")->text(), QStringLiteral("mail1"));
    const qint32 gone = SignRecords::List({1, 1, 0}).first().id;
    ASSERT_TRUE(SignRecords::Delete(gone));
    write(w, QStringLiteral("mail1b"), QStringLiteral("本文"));
    boxes.clear();
    log.clear();
    click(w, "pbSave");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("番号無し")});
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(listed(w), QStringList{QStringLiteral("mail2")});
}
