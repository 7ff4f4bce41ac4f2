// The agent's document button, the sheet and source-sheet prints of the marked
// properties, the page for tenant-side agents, the bank accounts button and the two
// settings panels.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTimer>

#include "agent/AgentMailDocsFixture.h"
#include "media/fEstDocuments.h"
#include "core/config/cImageObject.h"
#include "core/os/ProcessFiles.h"
#include "support/EndedProcess.h"

namespace {


// Fixture with agent 7 only. Its documents belong below Agent/7 in the fixture's folder, and that
// folder does not exist until a test touches a file in it or opens the document window.
class AgentDocs : public AgentMailDocsTest {
protected:
    void SetUp() override {
        AgentMailDocsTest::SetUp();
        addAgent(7, 1, u"元付商事"_qs);
    }
    // Creates an empty file below the fixture's folder, making the parent directories first
    // because QFile::open does not create them. A failed ASSERT leaves this helper but not the
    // calling test.
    void touch(const QString& relative) {
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Reads the colour back from the control, so the tests see what MarkDocumentButton really set.
    // 0x0000FFFF is the value compared for a button that has documents.
    static unsigned colour(fAgentMastEx* w) {
        return VbControl::backColor(w->ctl<QWidget>(u"pbDocument"_qs));
    }
};

// Runs through three states of one window: no folder at all, files at several depths with links
// between them, and agent numbers that cannot name a folder.
TEST_F(AgentDocs, FilesAtEveryDepthAreCountedOnceWithoutFollowingLinks) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    auto* button = w->ctl<QWidget>(u"pbDocument"_qs);
    EXPECT_EQ(qobject_cast<QAbstractButton*>(button)->text(), u"業者指定書類"_qs);
    EXPECT_EQ(button->toolTip(), u"ファイルが保存されていません"_qs);
    EXPECT_NE(colour(w), 0x0000FFFFu);

    // Both real files lie two folders down, so a count that looked only at the top of Agent/7
    // would give 0.
    touch(u"Agent/7/a/b/契約書.pdf"_qs);
    touch(u"Agent/7/a/b/c.txt"_qs);
    // The first argument is the target, the second the link. This link leads from Agent/7/a back
    // up to Agent/7, so a walk that followed it would meet the same files again and again.
    ASSERT_TRUE(QFile::link(folder.path(u"Agent/7"_qs), folder.path(u"Agent/7/a/loop"_qs)));
    // A link to a single file: counted as a file of its own it would make the result 3 instead of
    // 2.
    ASSERT_TRUE(QFile::link(folder.path(u"Agent/7/a/b/c.txt"_qs), folder.path(u"Agent/7/link.txt"_qs)));
    // The files were added after the agent was loaded, so the button has to be marked again before
    // its tooltip and colour can show them.
    w->MarkDocumentButton();
    EXPECT_EQ(w->GetDocumentCount(), 2);
    EXPECT_EQ(button->toolTip(), u"2個のファイルが保存されています"_qs);
    EXPECT_EQ(colour(w), 0x0000FFFFu);

    // "0" and text that is no number: the button does nothing.
    for (const QString& no : {u"0"_qs, u"7a"_qs, u"../7"_qs}) {
        // "7a" starts with the number of an agent that has two files, and "../7" would step out of
        // the Agent folder if it were put into a path as it stands.
        text(w, u"txtGyosyaNo"_qs)->setText(no);
        w->pbDocument_Click();
        // The count falls back to 0 although the two files of agent 7 are still there, so it
        // belongs to the number in the field and not to the last agent loaded.
        EXPECT_EQ(w->GetDocumentCount(), 0);
    }
    EXPECT_TRUE(docs.documents.isEmpty());
}

TEST_F(AgentDocs, TheDocumentWindowAddressesTheAgentAndASentMailRefreshesTheSendDates) {
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    // Only the second address is filled, so it is the one handed over. Once txtEmail(0) is filled
    // further down, that one wins.
    text(w, u"txtEmail(1)"_qs)->setText(u"home@b.jp"_qs);
    // Without a mail only the marker changes.
    w->setStatusPanelText(2, u"x"_qs);
    touch(u"Agent/7/a.txt"_qs);
    w->pbDocument_Click();
    // The double records each call as one text: agent number, a flag and the mail address.
    EXPECT_EQ(docs.documents, QStringList{u"7|0|home@b.jp"_qs});
    EXPECT_EQ(w->statusPanelText(2), u"x"_qs);
    EXPECT_EQ(w->ctl<QWidget>(u"pbDocument"_qs)->toolTip(), u"1個のファイルが保存されています"_qs);

    // A mail sent from it: the send date (written by the mailer) shows.
    db.execute(u"UPDATE 業者マスタ SET メール送信日='2026/06/01' WHERE 業者No=7"_qs);
    // Makes the double report that a mail went out. Only then is the status panel read again,
    // which picks up the date just written to the table.
    docs.documentMailed = true;
    text(w, u"txtEmail(0)"_qs)->setText(u"office@b.jp"_qs);
    w->pbDocument_Click();
    EXPECT_EQ(docs.documents.last(), u"7|0|office@b.jp"_qs);
    EXPECT_EQ(w->statusPanelText(2), u"メール：【2026/06/01】 "_qs);
    EXPECT_EQ(MailRecipientName, u"元付商事"_qs);
}

// Covers the way to the real window: with no double set, the click makes the folder and opens
// fEstDocuments modally.
TEST_F(AgentDocs, WithoutADoubleTheAgentsFolderIsMadeAndOpenedInTheDocumentWindow) {
    IAgentMailDocs::setInstance(nullptr);
    fEstDocuments::registerWindow();
    FakeLauncher launcher;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    QString shown;
    // Must be queued before the click. The modal window keeps pbDocument_Click from returning, and
    // this timer runs inside its event loop, notes the folder and closes the window; without it
    // the test would hang.
    QTimer::singleShot(0, [&shown] {
        if (auto* d = qobject_cast<fEstDocuments*>(QApplication::activeModalWidget())) {
            shown = d->RecordFolder();
            d->close();
        }
    });
    w->pbDocument_Click();
    // Canonical paths are compared because the temporary folder may be reached through a link. Two
    // missing folders would both give an empty path and compare equal, so the next line checks
    // that the folder exists.
    EXPECT_EQ(QFileInfo(shown).canonicalFilePath(), QFileInfo(folder.path(u"Agent/7"_qs)).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(folder.path(u"Agent/7"_qs)).isDir());
}

// ---- sheets and prints ----

class AgentSheets : public AgentMailDocsTest {
protected:
    void SetUp() override {
        AgentMailDocsTest::SetUp();
        addAgent(7, 1, u"元付商事"_qs);
        // Three properties of agent 7, so the listing grid has four rows with its heading.
        for (const int no : {101, 102, 103})
            addProperty(u"T_取扱物件"_qs, no, 7, 0, 0);
        // Only 101 has a code. With BCodeMode 1 a print of several properties therefore mixes
        // captions by code and by number.
        db.execute(u"UPDATE T_取扱物件 SET 物件コード='C101' WHERE 物件番号=101"_qs);
        // The tests create work files here directly, which fails when the folder is missing.
        QDir().mkpath(folder.path(u"Temp"_qs));
    }
    void TearDown() override {
        // ConfigSetting is shared by the whole program, so a mode set in one test would otherwise
        // carry over into the next.
        ConfigSetting.BCodeMode = 0;
        AgentMailDocsTest::TearDown();
    }
    // Puts an empty file where ImageObject expects the image of a property. The tests use slot 3
    // for a layout and slot 0 for a source sheet.
    void layoutFile(int no, int slot) {
        const QString path = AppEnv::nativePath(ImageObject().SlotFilePath(no, slot, 0, PublishFlag::No, 0));
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Opens agent 7 and marks the given grid rows, counted from 1 because row 0 is the heading.
    // Each row is written, marked or not, so the state does not depend on what loading left. The
    // boxes are emptied last, so a test sees only the messages of its own action.
    fAgentMastEx* openMarked(const QList<int>& rows) {
        fAgentMastEx* w = openRegister();
        loadAgent(w, 7);
        FlexGrid* g = w->bukkenGrid(0);
        EXPECT_EQ(g->Rows(), 4);
        for (int r = 1; r < g->Rows(); ++r)
            g->setTextMatrix(r, g->ColIndex(u"選択"_qs), rows.contains(r) ? u"-1"_qs : u"0"_qs);
        boxes.clear();
        return w;
    }
    static QStringList marks(fAgentMastEx* w) {
        FlexGrid* g = w->bukkenGrid(0);
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(u"選択"_qs));
        return out;
    }
    // The property numbers in the order shown. Tests build their expectations from it instead of
    // assuming a sort order.
    static QStringList numbers(fAgentMastEx* w) {
        FlexGrid* g = w->bukkenGrid(0);
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(u"物件番号"_qs));
        return out;
    }
    QString userFile(const QString& name) const { return folder.path(u"Temp/"_qs + name); }
};

// Three properties are marked, 102 without a layout, while files of several owners lie in Temp.
// Checks what is printed and which files the run may delete.
TEST_F(AgentSheets, MarkedPropertiesWithALayoutArePrintedAndTheWorkFilesGo) {
    ConfigSetting.BCodeMode = 1;
    ConfigSetting.DeadLine = 0; // the deadline is today
    layoutFile(101, 3);
    layoutFile(103, 3);
    fAgentMastEx* w = openMarked({1, 2, 3});
    const QStringList order = numbers(w);
    // A work file of this process left over, and one of another process of this user.
    const QString stale = AppEnv::nativePath(w->SheetTempFile(555));
    QFile(stale).open(QIODevice::WriteOnly);
    // Carries the user's name but no process tag, so it cannot be told whose it is and has to
    // stay.
    const QString other = userFile(WindowsUserName() + u"_1_101p3.vp"_qs);
    QFile(other).open(QIODevice::WriteOnly);
    // One an ended run of this user on this computer left, and one of a running process.
    QString ownerTag = ProcessFiles::tag();
    // The tag ends with the process number. Cutting off as many characters as that number has
    // digits, four for 4321, leaves the part in front of it, to which the numbers of other
    // processes are added below.
    ownerTag.chop(QString::number(QCoreApplication::applicationPid()).size());
    const QString ended = userFile(WindowsUserName() + u'_' + ownerTag + QString::number(endedPid()) + u"_1p3.vp"_qs);
    QFile(ended).open(QIODevice::WriteOnly);
    // Process number 1 stands for a process that is still running, so its file has to stay.
    const QString running = userFile(WindowsUserName() + u'_' + ownerTag + u"1_1p3.vp"_qs);
    QFile(running).open(QIODevice::WriteOnly);
    w->ctl<VbCheckBox>(u"ChkEasy"_qs)->setValue(1);
    w->pbZumen_Click();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    // 102 is left out without a message, and the others keep the order of the list.
    QStringList expected;
    for (const QString& no : order)
        if (no != u"102")
            expected << no + u"|0|1|2026/06/01"_qs;
    EXPECT_EQ(docs.sheets, expected);
    ASSERT_EQ(docs.prints.size(), 1);
    EXPECT_TRUE(docs.prints[0].startsWith(u"3/1 "_qs));
    EXPECT_TRUE(docs.prints[0].contains(u"物件コード:C101"_qs)) << docs.prints[0].toStdString();
    EXPECT_TRUE(docs.prints[0].contains(u"物件番号:"_qs)) << docs.prints[0].toStdString();
    // Recorded by the double while printing: both work files were there when the print began.
    // Their removal is checked afterwards.
    EXPECT_EQ(docs.printedExisting, (QList<bool>{true, true}));
    for (const QString& path : docs.workFiles) {
        EXPECT_TRUE(path.contains(WindowsUserName() + u'_' + ProcessFiles::tag() + u'_'));
        EXPECT_FALSE(QFileInfo::exists(AppEnv::nativePath(path)));
    }
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_TRUE(QFileInfo::exists(other));
    EXPECT_TRUE(QFileInfo::exists(running));
    // The mark of 102 goes too, although nothing was printed for it.
    EXPECT_EQ(marks(w), (QStringList{u"0"_qs, u"0"_qs, u"0"_qs}));
}

TEST_F(AgentSheets, RefusalsAreTitledWithTheButtonAndNothingPrintable) {
    fAgentMastEx* w = openMarked({});
    w->pbZumen_Click();
    w->pbStencilPrint_Click();
    EXPECT_EQ(boxes, (QStringList{u"印刷する物件を選択してください！！|図面一括印刷"_qs,
                                  u"印刷する物件を選択してください！！|原紙一括印刷"_qs}));
    boxes.clear();
    // The marks are set anew for each button, because a click takes them away even when it finds
    // nothing to print.
    for (auto click : {&fAgentMastEx::pbZumen_Click, &fAgentMastEx::pbStencilPrint_Click}) {
        for (int r = 1; r < w->bukkenGrid(0)->Rows(); ++r)
            w->bukkenGrid(0)->setTextMatrix(r, w->bukkenGrid(0)->ColIndex(u"選択"_qs), u"-1"_qs);
        (w->*click)();
    }
    EXPECT_EQ(boxes, (QStringList{u"印刷できる図面が見つかりませんでした。|図面印刷"_qs,
                                  u"印刷できる原紙が見つかりませんでした。|原紙印刷"_qs}));
    EXPECT_TRUE(docs.prints.isEmpty());
    EXPECT_EQ(marks(w), (QStringList{u"0"_qs, u"0"_qs, u"0"_qs}));

    // A source sheet image of one property: printed as an image.
    layoutFile(102, 0);
    // Plus 1 for the heading row. If 102 is not in the list, indexOf gives -1 and the row becomes
    // 0, which the next check stops before the heading is overwritten.
    const int row = int(numbers(w).indexOf(u"102"_qs)) + 1;
    ASSERT_GT(row, 0);
    w->bukkenGrid(0)->setTextMatrix(row, w->bukkenGrid(0)->ColIndex(u"選択"_qs), u"-1"_qs);
    boxes.clear();
    w->pbStencilPrint_Click();
    EXPECT_EQ(docs.prints, QStringList{u"0/0 物件番号:102"_qs});  // the number under the image
    EXPECT_TRUE(boxes.isEmpty());

    // An empty list.
    w->EmptyBukkenGrid(0);
    boxes.clear();
    w->pbZumen_Click();
    EXPECT_EQ(boxes, QStringList{u"印刷する物件データがありません！！|図面一括印刷"_qs});
}

TEST_F(AgentSheets, ThePageGetsTheMarkedNumbersOrNone) {
    fAgentMastEx* w = openMarked({});
    // Unlike the print buttons, this one does not refuse when nothing is marked: the page opens
    // and the double records "none".
    w->pbKyakuPage_Click();
    for (int r = 1; r < 4; ++r)
        w->bukkenGrid(0)->setTextMatrix(r, w->bukkenGrid(0)->ColIndex(u"選択"_qs), u"-1"_qs);
    w->pbKyakuPage_Click();
    ASSERT_EQ(docs.pages.size(), 2);
    EXPECT_EQ(docs.pages[0], QStringList{u"none"_qs});
    EXPECT_EQ(docs.pages[1], numbers(w));
}

TEST_F(AgentSheets, AccountsOpenByModeAndThePanelsShowOneAtATime) {
    // 口座番号マスタ is part of the main database.
    db.execute(u"INSERT INTO 口座番号マスタ (業者No,口座番号) VALUES (7,'1234567')"_qs);
    fAgentMastEx* w = openMarked({});
    w->pbKouza_Click();
    // The part after the bar is 0 for the register and 1 for the read-only view further down.
    EXPECT_EQ(docs.accounts, QStringList{u"7|0"_qs});
    EXPECT_EQ(VbControl::backColor(w->ctl<QWidget>(u"pbKouza"_qs)), 0x0000FFFFu);
    // New mode: nothing.
    press(w, u"RbnInpMode"_qs, 0);
    text(w, u"txtGyosyaNo"_qs)->setText(u"7"_qs);
    w->pbKouza_Click();
    // Still the one call from before, although a valid agent number stands in the field.
    EXPECT_EQ(docs.accounts.size(), 1);
    // The one-agent view opens them read-only.
    fAgentMastEx* view =
        fAgentMastEx::open(fAgentMastExRequest{.Mode = 2, .GyosyaNo = u"7"_qs, .NotOwnerPass = true});
    ASSERT_NE(view, nullptr);
    view->pbKouza_Click();
    EXPECT_EQ(docs.accounts.last(), u"7|1"_qs);

    // "パスワード送信" forces and locks the text form; "帯情報送信" unlocks it.
    auto* type = w->ctl<QComboBox>(u"cmbMailType"_qs);
    type->setCurrentIndex(1);
    press(w, u"optGyoMail"_qs, 2);
    EXPECT_EQ(type->currentText(), u"TEXT形式"_qs);
    EXPECT_FALSE(type->isEnabled());
    press(w, u"optGyoMail"_qs, 1);
    EXPECT_TRUE(type->isEnabled());

    // The window has not been shown yet, so the panels are tested with isHidden, which looks at
    // the widget's own state. isVisible would be false for both.
    w->pbMailSet_Click();
    EXPECT_FALSE(w->ctl<QWidget>(u"ssfMail"_qs)->isHidden());
    w->pbFaxReportSet_Click();
    EXPECT_TRUE(w->ctl<QWidget>(u"ssfMail"_qs)->isHidden());
    EXPECT_FALSE(w->ctl<QWidget>(u"ssfFax"_qs)->isHidden());
    // A second press on the same button closes its panel again.
    w->pbFaxReportSet_Click();
    EXPECT_TRUE(w->ctl<QWidget>(u"ssfFax"_qs)->isHidden());

    // Each panel opens right below its button, left edges aligned, over the window.
    w->show();
    for (const auto& [button, panel] : {std::pair{"pbFax", "ssfFax"}, std::pair{"pbMailSend", "ssfMail"}}) {
        SCOPED_TRACE(panel);
        if (QByteArray(panel) == "ssfFax")
            w->pbFaxReportSet_Click();
        else
            w->pbMailSet_Click();
        auto* b = w->ctl<QWidget>(QString::fromLatin1(button));
        auto* p = w->ctl<QWidget>(QString::fromLatin1(panel));
        ASSERT_TRUE(p->isVisible());
        // Both points are taken in window coordinates, so the two widgets need not share a parent.
        // A button at 10,20 with a height of 25 expects its panel at 10,45.
        EXPECT_EQ(p->mapTo(w, QPoint(0, 0)), b->mapTo(w, QPoint(0, b->height())));
    }
}

} // namespace

namespace {

// The captions of the mail and FAX settings panels.
TEST_F(AgentDocs, TheSettingsPanelsCarryTheirCaptions) {
    fAgentMastEx* w = openRegister();
    const struct {
        const char* panel;
        QStringList captions;
    } panels[] = {
        {"ssfMail", {u"原紙送信"_qs, u"帯情報送信"_qs, u"パスワード送信"_qs, u"メール形式"_qs}},
        {"ssfFax", {u"色を付ける"_qs, u"原紙も印刷"_qs, u"印刷設定"_qs}},
    };
    for (const auto& p : panels) {
        QStringList shown;
        // A caption may sit on a label or on a button, check box or option, so both kinds are
        // collected before comparing. Further texts in a panel do no harm.
        for (const QLabel* l : w->ctl<QWidget>(QString::fromLatin1(p.panel))->findChildren<QLabel*>())
            shown << l->text();
        for (const QAbstractButton* b : w->ctl<QWidget>(QString::fromLatin1(p.panel))->findChildren<QAbstractButton*>())
            shown << b->text();
        for (const QString& caption : p.captions)
            EXPECT_TRUE(shown.contains(caption)) << p.panel << ": " << caption.toStdString() << " in "
                                                 << shown.join(u'|').toStdString();
    }
}

} // namespace
