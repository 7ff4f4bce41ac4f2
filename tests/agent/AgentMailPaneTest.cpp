// The agent's mail pane with the built-in mailer over a stored-mail fixture, and the
// mail buttons beside the agent's e-mail fields by every mail route.

#include <QDir>
#include <QTabWidget>

#include "agent/AgentMailDocsFixture.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "shell/mainmenu/FeatureWindows.h"
#include "shell/mainmenu/fMainMnu.h"

namespace {

class AgentMailPane : public AgentMailDocsTest {
protected:
    // The base SetUp has to come first, since mailRow writes into the store it opens. The mode is
    // set before a test opens the register, because the header pictures and the list depend on it.
    void SetUp() override {
        AgentMailDocsTest::SetUp();
        ConfigSetting.OutlookMode = 2;
        addAgent(7, 1, u"元付商事"_qs);
        // Monday 2026/06/01 is today.
        mailRow(u"G1"_qs, 7, 2, 0, u"2026/06/01"_qs, u"新着の物件"_qs);
        // With 2026/06/01 as today, this date falls under the caption 昨日. G2 has flag 3 and lies
        // in the sent folder, while G3 has flag 1, so the ribbons can separate the two.
        mailRow(u"G2"_qs, 7, 2, 3, u"2026/05/31"_qs, u"ご案内"_qs, u"送信済フォルダ\\"_qs);
        mailRow(u"G3"_qs, 7, 2, 1, u"2026/05/31"_qs, u"空室確認"_qs, u"受信フォルダ\\"_qs, u"鍵の場所"_qs);
        // Not the agent's: deleted, a customer's mail of the same number, another agent.
        mailRow(u"G4"_qs, 7, 2, 1, u"2026/06/01"_qs, u"削除"_qs, u"削除済\\"_qs);
        // Number 7 is also a customer number here, so this row shows up in the list if the query
        // filters by number and forgets the kind.
        mailRow(u"G5"_qs, 7, 1, 1, u"2026/06/01"_qs, u"顧客"_qs);
        mailRow(u"G6"_qs, 8, 2, 1, u"2026/06/01"_qs, u"他社"_qs);
    }
    fAgentMastEx* openOnAgent() {
        fAgentMastEx* w = openRegister();
        loadAgent(w, 7);
        // Tab 1 holds the mail pane. The agent is loaded before the switch, so the pane has a
        // number to list mails for.
        w->activeTabs()->setCurrentIndex(1);
        return w;
    }
};

TEST_F(AgentMailPane, TheRibbonsListTheAgentsMailsByKindAndTheWordsActOnlyWhenAsked) {
    fAgentMastEx* w = openOnAgent();
    const int pin = mails(w)->ColIndex(u"PIN"_qs);
    // Three mails and two date captions make five entries, the size that the later checks rely on
    // for the full list.
    EXPECT_EQ(listed(w), (QStringList{u"[今日]"_qs, u"G1"_qs, u"[昨日]"_qs, u"G2"_qs, u"G3"_qs}));
    EXPECT_TRUE(w->statusPanelText(1).startsWith(u"総件数： 3件"_qs)) << w->statusPanelText(1).toStdString();

    // Ribbon 2 leaves G2 alone and hides the PIN column; going back to ribbon 0 has to show the
    // column again, or it would stay lost for the other kinds.
    press(w, u"ssSelectMail"_qs, 2);
    EXPECT_TRUE(mails(w)->ColHidden(pin));
    EXPECT_EQ(listed(w), (QStringList{u"[昨日]"_qs, u"G2"_qs}));
    press(w, u"ssSelectMail"_qs, 0);
    EXPECT_FALSE(mails(w)->ColHidden(pin));
    EXPECT_EQ(listed(w).size(), 5);

    // Typed words change nothing until a ribbon is pressed; the clear drops them.
    text(w, u"txtSearch"_qs)->setText(u"鍵"_qs);
    EXPECT_EQ(listed(w).size(), 5);
    press(w, u"ssSelectMail"_qs, 1);
    // The word 鍵 is not in the subject of G3 (空室確認) but in its text (鍵の場所), so this also proves
    // that the body is searched. G1 has neither the word nor the flag.
    EXPECT_EQ(listed(w), (QStringList{u"[昨日]"_qs, u"G3"_qs}));
    w->pbMailSearchClear_Click();
    EXPECT_TRUE(w->ctl<QAbstractButton>(u"ssSelectMail"_qs, 0)->isChecked());
    EXPECT_TRUE(text(w, u"txtSearch"_qs)->text().isEmpty());
    EXPECT_EQ(listed(w).size(), 5);

    // The mail search is the agent's; the call-back of an unlisted mail changes nothing.
    w->pbMailSearch_Click();
    EXPECT_EQ(docs.searches, QStringList{u"7"_qs});
    EXPECT_FALSE(w->SrchForm_change(u"G9"_qs, u"7"_qs, QString()).isValid());
    // The call goes by name through the meta-object, so a renamed slot or changed parameter types
    // would still compile and fail here at run time. G1 was stored with flag 0, and its subject
    // must not be bold afterwards.
    EXPECT_TRUE(QMetaObject::invokeMethod(w, "SrchForm_change", Q_ARG(QString, u"G1"_qs),
                                          Q_ARG(QString, u"7"_qs), Q_ARG(QString, u"受信フォルダ\\"_qs)));
    EXPECT_FALSE(mails(w)->CellFontBold(rowOf(w, u"G1"_qs), mails(w)->ColIndex(u"件名"_qs)));
}

TEST_F(AgentMailPane, TheMailHeaderPicturesAndTheStoredWidthsBelongToTheBuiltInMailer) {
    fAgentMastEx* w = openOnAgent();
    FlexGrid* g = mails(w);
    const int subject = g->ColIndex(u"件名"_qs);
    EXPECT_FALSE(g->CellPicture(0, g->ColIndex(u"PIN"_qs)).isNull());
    g->setColWidth(subject, 4320);
    // The tag is set together with the width before the close; the width is expected back in the
    // next register.
    VbControl::setTag(g, u"1"_qs);
    w->pbClose_Click();
    // A deferred delete waits for an event loop that the test does not run. Sending it by hand
    // makes the closed register go away, so that the next one is built anew and has to read the
    // stored width.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fAgentMastEx* again = openOnAgent();
    EXPECT_EQ(mails(again)->ColWidth(subject), 4320);
    again->pbClose_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The mode is changed while no register is open, so the new one is built under route 0 and
    // must leave the header cell of PIN without a picture.
    ConfigSetting.OutlookMode = 0;
    fAgentMastEx* other = openRegister();
    EXPECT_TRUE(mails(other)->CellPicture(0, mails(other)->ColIndex(u"PIN"_qs)).isNull());
}

TEST_F(AgentMailPane, OpeningSelectedMailsKeepsToTenAndMarksUnreadOnesRead) {
    // Eight more mails under a third date bring the agent to 11, one above the limit of ten. They
    // carry flag 1, so opening them has nothing to mark as read.
    for (int i = 10; i < 18; ++i)
        mailRow(u"M"_qs + QString::number(i), 7, 2, 1, u"2026/05/30"_qs, u"既読"_qs);
    fAgentMastEx* w = openOnAgent();
    FlexGrid* g = mails(w);
    ASSERT_EQ(listed(w).size(), 14); // 11 mails under three dates, G1 first
    // All 14 rows are selected, captions included. The limit has to count the 11 mails, and on
    // refusal not even the first ten may open.
    g->Select(1, 1, g->Rows() - 1, 1);
    w->mnu_mail_open_Click();
    EXPECT_EQ(
        boxes,
        QStringList{u"選択しているメールの数が多過ぎます。\r\n10個以下にしてください。|複数Open限界"_qs});
    EXPECT_TRUE(readers.isEmpty());

    // Ten read mails: ten readers, no refresh, the count stays.
    boxes.clear();
    // The x is a marker: a refresh of the count would overwrite it, so finding it again proves
    // that no refresh took place.
    w->setStatusPanelText(1, u"x"_qs);
    g->Select(rowOf(w, u"G2"_qs), 1, g->Rows() - 1, 1);
    // The selection runs from G2 to the end: G2, G3, the caption of 05/30 and M10 to M17, which is
    // 11 rows with 10 mails. Counting rows instead of mails would refuse it.
    ASSERT_EQ(g->SelectedRows().size(), 11); // ten mails and a date row
    w->mnu_mail_open_Click();
    EXPECT_EQ(readers.size(), 10);
    EXPECT_EQ(docs.refreshes, 0);
    EXPECT_EQ(w->statusPanelText(1), u"x"_qs);

    // The unread one is marked read in the store and the count refreshed.
    g->Select(rowOf(w, u"G1"_qs), 1, rowOf(w, u"G1"_qs), 1);
    w->mnu_mail_open_Click();
    // The ten readers from before plus one. The flag is then read from the store itself, because
    // the grid alone could show the mail as read without the row being updated.
    EXPECT_EQ(readers.size(), 11);
    EXPECT_EQ(docs.refreshes, 1);
    EXPECT_NE(w->statusPanelText(1), u"x"_qs);
    ldb::Recordset rs = mail.openRecordset(u"SELECT フラグ FROM [メールフォルダ] WHERE GOID='G1'"_qs);
    EXPECT_EQ(rs[u"フラグ"].toLong(), 1);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AgentMailPane, HeaderSortsFlipAndKeepThePressedMailOnTopAndGroupsFold) {
    fAgentMastEx* w = openOnAgent();
    FlexGrid* g = mails(w);
    const int subject = g->ColIndex(u"件名"_qs);
    // The pressed mail is remembered by its GOID, since a sort moves it to another row. That is
    // why the checks below look the row up again after each sort instead of keeping its number.
    w->VsMailList_MouseDown(1, rowOf(w, u"G3"_qs), subject);
    EXPECT_EQ(w->SelectedMailGOID, u"G3"_qs);
    w->VsMailList_MouseDown(1, 0, subject);
    EXPECT_EQ(w->MailSort, u"件名"_qs);
    // The first press on a header gives DESC and the next one ASC. The selection must follow G3
    // through both.
    EXPECT_EQ(w->MailSortOrder, u"DESC"_qs);
    EXPECT_EQ(g->SelectedRows(), QList<int>{rowOf(w, u"G3"_qs)});
    w->VsMailList_MouseDown(1, 0, subject);
    EXPECT_EQ(w->MailSortOrder, u"ASC"_qs);
    EXPECT_EQ(g->SelectedRows(), QList<int>{rowOf(w, u"G3"_qs)});
    // A header left of PIN does not sort.
    w->VsMailList_MouseDown(1, 0, g->ColIndex(u"No"_qs));
    EXPECT_EQ(w->MailSortOrder, u"ASC"_qs);

    // The date groups of the reloaded list fold and unfold; no agent: nothing.
    w->ReloadMail();
    // The folding checks work on row 1 and mean nothing if that row is a mail, so the test stops
    // here if it is not a caption.
    ASSERT_TRUE(g->IsSubtotal(1));
    w->VsMailList_DblClick(1, 1);
    EXPECT_TRUE(g->IsCollapsed(1));
    w->VsMailList_DblClick(1, 1);
    EXPECT_FALSE(g->IsCollapsed(1));
    // Double-clicking an unread mail opens it and marks it read.
    w->setStatusPanelText(1, u"x"_qs);
    w->VsMailList_DblClick(rowOf(w, u"G1"_qs), subject);
    EXPECT_EQ(readers.size(), 1);
    EXPECT_NE(w->statusPanelText(1), u"x"_qs);

    // The reading window's step answers nothing while the mail window is closed.
    int type = 9;
    EXPECT_FALSE(w->RequestMailDataPath(1, type).isValid());
    EXPECT_EQ(type, 9);
}

TEST_F(AgentMailPane, ASortBeforeAnyMailWasPressedSelectsNoRow) {
    fAgentMastEx* w = openOnAgent();
    FlexGrid* g = mails(w);
    ASSERT_TRUE(w->SelectedMailGOID.isEmpty());
    w->VsMailList_MouseDown(1, 0, g->ColIndex(u"件名"_qs));
    // The sort itself still runs and sets the order; what is left out is the selection, as there
    // is no GOID to look for.
    EXPECT_EQ(w->MailSortOrder, u"DESC"_qs);
    EXPECT_TRUE(g->SelectedRows().isEmpty());
}

TEST_F(AgentMailPane, APressOnAGroupRowHidesTheSelectionAndASortShowsItAgain) {
    fAgentMastEx* w = openOnAgent();
    FlexGrid* g = mails(w);
    const int subject = g->ColIndex(u"件名"_qs);
    ASSERT_TRUE(g->IsSubtotal(1));
    w->VsMailList_MouseDown(1, 1, subject);
    // HighLight 0 hides the selection and 1 shows it. The press on a mail below has to switch it
    // back on, or the mail would be selected without being visible.
    EXPECT_EQ(g->HighLight(), 0);
    w->VsMailList_MouseDown(1, rowOf(w, u"G3"_qs), subject);
    EXPECT_EQ(g->HighLight(), 1);
    w->VsMailList_MouseDown(1, 1, subject);
    ASSERT_EQ(g->HighLight(), 0);
    // A group row pressed last leaves no mail to bring back: the sort selects nothing.
    w->VsMailList_MouseDown(1, 0, subject);
    EXPECT_TRUE(g->SelectedRows().isEmpty());
    EXPECT_EQ(g->HighLight(), 0);
    // The header's sort selects the pressed mail and shows it.
    w->VsMailList_MouseDown(1, rowOf(w, u"G3"_qs), subject);
    w->VsMailList_MouseDown(1, 0, subject);
    EXPECT_EQ(g->SelectedRows(), QList<int>{rowOf(w, u"G3"_qs)});
    EXPECT_EQ(g->HighLight(), 1);
    // The header left of PIN sorts nothing and shows no selection either.
    w->VsMailList_MouseDown(1, 0, g->ColIndex(u"No"_qs));
    // Of the three header presses in this test two sort: the first gives DESC, the second ASC.
    // This third one leaves ASC standing but still hides the selection.
    EXPECT_EQ(w->MailSortOrder, u"ASC"_qs);
    EXPECT_EQ(g->HighLight(), 0);
}

TEST_F(AgentMailPane, FromTheMainMenuTheListedAgentsMailsShowOnTheMailTab) {
    FeatureWindows::registerAll();
    fMainMnu menu;
    menu.show();
    menu.ButtonClick(u"pbAgent"_qs);
    // The register is fetched, not opened, by the test: it must already exist through the menu
    // button, hence the check against null.
    fAgentMastEx* w = fAgentMastEx::sharedInstance(false);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->activeTabs()->tabBar()->isTabVisible(1));
    FlexGrid* list = w->gyosyaGrid();
    const int row = list->FindRow(u"7"_qs, 1, list->ColIndex(u"業者No"_qs));
    // Row 0 is the header, so a usable hit is above 0; anything else would make the double-click
    // below load the wrong thing.
    ASSERT_GT(row, 0);
    w->VSFlexGrid1_DblClick(row, 2);
    w->activeTabs()->setCurrentIndex(1);
    EXPECT_EQ(listed(w), (QStringList{u"[今日]"_qs, u"G1"_qs, u"[昨日]"_qs, u"G2"_qs, u"G3"_qs}));
    EXPECT_TRUE(w->statusPanelText(1).startsWith(u"総件数： 3件"_qs)) << w->statusPanelText(1).toStdString();
    EXPECT_EQ(w->activeTabs()->tabBar()->tabTextColor(1), QColor(0, 0, 255));
    w->activeTabs()->setCurrentIndex(0);
    // Both tabs write to the same status panel, so leaving the mail tab has to put the agent count
    // back in place of the mail count.
    EXPECT_TRUE(w->statusPanelText(1).startsWith(u"<総件数：1社"_qs)) << w->statusPanelText(1).toStdString();
    w->close();
}

TEST_F(AgentMailPane, OtherMailRoutesLeaveThePaneEmpty) {
    ConfigSetting.OutlookMode = 0;
    fAgentMastEx* w = openRegister();
    loadAgent(w, 7);
    w->ReloadMail();
    // One row is the header alone. The store does hold mails of agent 7, so the pane is empty
    // because of the route and not for want of data.
    EXPECT_EQ(mails(w)->Rows(), 1);
}

// ---- the mail buttons ----

class AgentMailButtons : public AgentMailDocsTest {
protected:
    void SetUp() override {
        AgentMailDocsTest::SetUp();
        QFile f(mailer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        QFile::setPermissions(mailer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(bin.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cMailOutlook::setMailProgram(mailer);
        addAgent(7, 1, u"元付商事"_qs);
    }
    void TearDown() override {
        // The setting outlives the test while the script goes away with bin, so the path must not
        // be left behind.
        cMailOutlook::setMailProgram(QString());
        AgentMailDocsTest::TearDown();
    }
    fAgentMastEx* openWithMail(const QString& address) {
        fAgentMastEx* w = openRegister();
        loadAgent(w, 7);
        // The address is typed into the field after loading and not saved, so the button has to
        // use what the field shows. Clearing the boxes last drops messages raised while opening.
        text(w, u"txtEmail(0)"_qs)->setText(address);
        boxes.clear();
        return w;
    }
    QTemporaryDir bin;
    // Built from bin.path(), so bin has to stay declared above it: members are initialised in the
    // order of their declaration.
    QString mailer = bin.path() + u"/xdg-email"_qs;
    FakeLauncher launcher;
};

TEST_F(AgentMailButtons, TheDesktopRoutesHandAPlainAddressToTheMailComposer) {
    for (const int route : {0, 1}) {
        ConfigSetting.OutlookMode = qint16(route);
        launcher.started.clear();
        fAgentMastEx* w = openWithMail(u"a@b.jp"_qs);
        w->pbMailGyousya_Click(0);
        ASSERT_EQ(launcher.started.size(), 1);
        EXPECT_EQ(launcher.started[0].program, mailer);
        QStringList args = launcher.started[0].arguments;
        // The check holds with or without this option; what counts is the order of the rest, with
        // the address last.
        args.removeAll(u"--utf8"_qs);
        EXPECT_EQ(args, (QStringList{u"--subject"_qs, u"S"_qs, u"--body"_qs, u"B"_qs, u"a@b.jp"_qs}));
        EXPECT_EQ(MailRecipientAddress, u"a@b.jp"_qs);
        EXPECT_EQ(MailRecipientName, u"元付商事"_qs);
        EXPECT_TRUE(boxes.isEmpty());
    }
    // A cancelled template choice still hands over, with empty texts.
    docs.subject.clear();
    docs.body.clear();
    launcher.started.clear();
    fAgentMastEx* w = openWithMail(u"a@b.jp"_qs);
    w->pbMailGyousya_Click(0);
    ASSERT_EQ(launcher.started.size(), 1);
    EXPECT_TRUE(launcher.started[0].arguments.contains(u"a@b.jp"_qs));
    EXPECT_EQ(launcher.started[0].arguments.count(QString()), 2);
    // A composer that does not start is reported.
    launcher.succeed = false;
    boxes.clear();
    w->pbMailGyousya_Click(0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith(u"メール送信エラー"_qs)) << boxes[0].toStdString();
}

TEST_F(AgentMailButtons, RefusedAddressesAndMissingInputLaunchNothing) {
    // An address with added mail fields, a leading hyphen or a mailto prefix is refused with the
    // same message as a missing one. An empty field and an empty agent number have messages of
    // their own, and the last row shows that a good address does not help without an agent.
    const struct {
        const char16_t* no;
        const char16_t* address;
        const char16_t* box;
    } cases[] = {
        {u"7", u"a@b.jp?bcc=x@y", u"メールアドレスが未設定です！！|メール送信"},
        {u"7", u"-x@y", u"メールアドレスが未設定です！！|メール送信"},
        {u"7", u"-x@y.jp", u"メールアドレスが未設定です！！|メール送信"},
        {u"7", u"mailto:a@b", u"メールアドレスが未設定です！！|メール送信"},
        {u"7", u"", u"Emailが空欄です！！|Email空欄"},
        {u"", u"a@b.jp", u"業者が選択されていません！！|業者未選択"},
    };
    for (const auto& c : cases) {
        fAgentMastEx* w = openWithMail(QString::fromUtf16(c.address));
        // The number is set after openWithMail, because loading the agent fills this field.
        text(w, u"txtGyosyaNo"_qs)->setText(QString::fromUtf16(c.no));
        w->pbMailGyousya_Click(0);
        EXPECT_EQ(boxes, QStringList{QString::fromUtf16(c.box)})
            << QString::fromUtf16(c.address).toStdString();
        EXPECT_TRUE(launcher.started.isEmpty());
    }
    // No template was asked for in any of the cases, so the checks come before the choice and the
    // user does not pick a text in vain.
    EXPECT_EQ(docs.templates, 0);
    // An unknown route sends nothing.
    ConfigSetting.OutlookMode = 3;
    fAgentMastEx* w = openWithMail(u"a@b.jp"_qs);
    // The current directory is moved away first; otherwise the check below could pass without the
    // button doing anything.
    QDir::setCurrent(QDir::tempPath());
    w->pbMailGyousya_Click(0);
    EXPECT_EQ(QDir::currentPath(), QDir(AppEnv::appPath(QString())).absolutePath()); // the program folder again
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(docs.composed.isEmpty());
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(AgentMailButtons, TheBuiltInMailerIsToldWhichPageTheAddressCameFrom) {
    ConfigSetting.OutlookMode = 2;
    fAgentMastEx* w = openWithMail(u"a@b.jp"_qs);
    text(w, u"txtEmail(1)"_qs)->setText(u"home@b.jp"_qs);
    w->pbMailGyousya_Click(0);
    press(w, u"rbnSelect"_qs, 1);
    w->pbMailGyousya_Click(1);
    // Page 0 is reported with kind 1 and list mode 1, page 1 with 2 and 2. The number before the
    // list mode is the visibility of the owner, 0 for both.
    EXPECT_EQ(docs.composed, (QStringList{u"a@b.jp|S|B|1|0|1"_qs, u"home@b.jp|S|B|2|0|2"_qs}));
    EXPECT_TRUE(launcher.started.isEmpty());
}

} // namespace
