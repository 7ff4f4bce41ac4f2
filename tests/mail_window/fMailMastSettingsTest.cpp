// The mail window's settings: [MailMast] of the user's SysMail file restored at start
// and written at close, the placement of entry 15, the skins, and the layout of the
// splitter panes and the status bar.

#include "mail_window/MailWindowFixture.h"

#include <QLabel>
#include <QAbstractButton>
#include <QSplitter>
#include <QSplitterHandle>
#include <QAction>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

#include "core/config/WindowPlacement.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "ui/Twips.h"

namespace {

class MailSettingsTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        WindowStateTable[15] = WindowPlacement{};
        TwipsPerPixel = 15;
        Clock::setFixed(QDateTime(QDate(2026, 12, 17), QTime(12, 0)));
        addAccount(1, u"user1"_qs, true);
    }
    void TearDown() override {
        closeWindow();
        WindowStateTable[15] = WindowPlacement{};
        MailWindowFixture::TearDown();
    }
    void set(const QString& section, const QString& key, const QString& value) { writeIni(options(), section, key, value); }
    QString get(const QString& key, const QString& section = u"MailMast"_qs) { return readIni(options(), section, key); }
    QStringList mailMast() { return IniFile::sectionLines(app.path(options()), u"MailMast"); }
    void mail(const QString& goid, int flag, const QString& folder, const QString& date, int kind = 0, int cust = 0) {
        exec(u"INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, 受信日, 受信時間, "
             "PIN, アカウントID, 添付ファイル数, 重要度) VALUES (?,?,?,?,?,'件名','差出人',?,'09:00:00',0,1,0,3)"_qs,
             {goid, flag, folder, kind, cust, date});
    }
    fMailMast* open() {
        MailWindowFixture::open();
        QApplication::processEvents();
        return fMailMast::instance();
    }
    fMailMast* reopen() {
        closeWindow();
        return open();
    }
    static bool on(fMailMast* w, const char* id) { return w->tool(QLatin1String(id))->isChecked(); }
    static QString heading(fMailMast* w, const char* key) {
        FlexGrid* g = w->mailList();
        return g->TextMatrix(0, g->ColIndex(QString::fromUtf8(key)));
    }
};

TEST_F(MailSettingsTest, WithoutMailMastTheWindowOfAFirstStartOpensAndIsWrittenBackAtClose) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PaneHeight(u"MailTree"_qs), 3615);
    EXPECT_EQ(w->findChild<QSplitter*>(u"ssSplitBody"_qs)->sizes()[0] * 15, 2580);
    EXPECT_EQ(w->PaneHeight(u"PreView"_qs), 0);
    EXPECT_TRUE(w->PaneHeightLocked(u"PreView"_qs));
    EXPECT_FALSE(on(w, "ID_PREVIEW"));
    EXPECT_TRUE(on(w, "ID_EASY_MODE"));
    EXPECT_TRUE(on(w, "ID_SKIN_BLUE"));
    EXPECT_EQ(w->PanelSkin(), u"BLUE"_qs);
    EXPECT_TRUE(on(w, "ID_TOOLBAR"));
    EXPECT_TRUE(on(w, "ID_STATUSBAR"));
    EXPECT_TRUE(w->findChild<QAbstractButton*>(u"rbnMode(0)"_qs)->isChecked());
    EXPECT_EQ(w->CustTreeCaption(), u"顧客別"_qs);
    EXPECT_EQ(w->ListTitle(), u" メールBox"_qs);
    EXPECT_EQ(w->mailList()->property("Tag").toString(), u"Mail"_qs);
    EXPECT_FALSE(w->findChild<QToolBar*>(u"Botton"_qs)->isHidden());
    EXPECT_TRUE(w->findChild<QToolBar*>(u"SearchMenu"_qs)->isHidden());
    EXPECT_EQ(w->PaneHeight(u"StatusBar"_qs), 345);
    EXPECT_FALSE(w->isBusy());

    closeWindow();
    EXPECT_EQ(mailMast(), (QStringList{"MailTreeHeight=3615", "MailTreeWidth=2580", "SelectSkin=BLUE", "PreViewMode=0",
                                        "SelectMode=Mail", "SelectCustGyosyaMode=Cust", "MailSelectFolder=",
                                        "ToolBar=1", "StatusBar=1", "CustAppearMode=1"}));
    EXPECT_EQ(get(u"MessageContents"_qs, u"Property"_qs), u"0"_qs);
}

// The skins are chosen one at a time from 表示 > スキン: the one chosen last is the only
// one ticked, the one shown and the one saved; choosing the ticked one keeps it.
TEST_F(MailSettingsTest, OneSkinIsTickedAndTheLastChosenIsSaved) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    const char* ids[] = {"ID_SKIN_BLUE", "ID_SKIN_YELLOW", "ID_SKIN_GREEN", "ID_SKIN_SILVER"};
    const auto ticked = [&] {
        QStringList out;
        for (const char* id : ids)
            if (on(w, id))
                out << QString::fromLatin1(id);
        return out;
    };
    for (const char* id : {"ID_SKIN_YELLOW", "ID_SKIN_SILVER", "ID_SKIN_SILVER"}) {
        SCOPED_TRACE(id);
        w->tool(QLatin1String(id))->trigger();
        EXPECT_EQ(ticked(), QStringList{QString::fromLatin1(id)});
    }
    EXPECT_EQ(w->PanelSkin(), u"SILVER"_qs);
    closeWindow();
    EXPECT_EQ(get(u"SelectSkin"_qs), u"SILVER"_qs);
}

TEST_F(MailSettingsTest, AnAgentListedInGreenComesBackSo) {
    execMain(u"INSERT INTO 業者マスタ (業者No, 業者名, 業者Email, 業者種別) VALUES (9, '元付', 'm@example.jp', 5)"_qs);
    mail(u"{g1}"_qs, 0, u"受信フォルダ\\"_qs, u"2026/12/17"_qs, 2, 9);
    mail(u"{g2}"_qs, 3, u"送信済フォルダ\\"_qs, u"2026/12/01"_qs, 2, 9);
    set(u"MailMast"_qs, u"SelectCustGyosyaMode"_qs, u"Cust"_qs);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->setToolState(u"ID_SKIN_BLUE"_qs, false);
    w->setToolState(u"ID_SKIN_GREEN"_qs, true);
    w->findChild<QAbstractButton*>(u"rbnMode(1)"_qs)->click();
    QTreeWidget* tree = w->custTree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    w->CustTreeNodeClick(tree->topLevelItem(0));
    closeWindow();
    EXPECT_EQ(get(u"SelectMode"_qs), u"Gyosya"_qs);
    EXPECT_EQ(get(u"SelectCustGyosyaMode"_qs), u"Cust"_qs); // kept as it was
    EXPECT_EQ(get(u"CustSelectFolder"_qs), u"9"_qs);
    EXPECT_EQ(get(u"SelectSkin"_qs), u"GREEN"_qs);

    w = open();
    ASSERT_NE(w, nullptr);
    w->resize(1200, 800);
    QApplication::processEvents();
    EXPECT_TRUE(w->findChild<QAbstractButton*>(u"rbnMode(1)"_qs)->isChecked());
    EXPECT_EQ(w->CustTreeCaption(), u"業者別"_qs);
    EXPECT_EQ(w->custTree()->currentItem(), w->custTree()->topLevelItem(0));
    EXPECT_EQ(listed(w), (QStringList{"{g1}", "{g2}"}));
    EXPECT_EQ(heading(w, "受信日時"), u"受信／送信日時"_qs);
    EXPECT_EQ(heading(w, "差出人"), u"差出人／宛先"_qs);
    EXPECT_FALSE(w->isBusy());
    EXPECT_TRUE(on(w, "ID_SKIN_GREEN"));
    // The mode not chosen: its white caption stands out from its picture as drawn.
    auto* customers = w->findChild<QAbstractButton*>(u"rbnMode(0)"_qs);
    EXPECT_EQ(customers->palette().color(QPalette::WindowText), QColor(Qt::white));
    const QImage drawn = customers->grab().toImage();
    ASSERT_FALSE(drawn.isNull());
    // (inside the ribbon's one-pixel rounded edge)
    EXPECT_LT(qGray(drawn.pixel(drawn.width() - 4, 3)), 140);
    EXPECT_LT(qGray(drawn.pixel(drawn.width() - 4, drawn.height() - 4)), 140);
    // The colours as drawn: the command band and the group rows.
    auto* band = w->findChild<QToolBar*>(u"Botton"_qs);
    const QImage bandImage = band->grab().toImage();
    EXPECT_EQ(bandImage.pixelColor(bandImage.width() - 3, bandImage.height() / 2), QColor(226, 253, 225));
    FlexGrid* g = w->mailList();
    ASSERT_TRUE(g->IsSubtotal(1));
    const QRect groupRow = g->visualRect(g->model()->index(0, g->ColIndex(u"件名"_qs) - 1));
    const QImage list = g->viewport()->grab().toImage();
    EXPECT_EQ(list.pixelColor(groupRow.right() - 2, groupRow.center().y()), QColor(0, 128, 128));
    ASSERT_FALSE(g->IsSubtotal(g->Rows() - 1));
    const QRect mailRow = g->visualRect(g->model()->index(g->Rows() - 2, g->ColIndex(u"件名"_qs) - 1)); // not selected
    EXPECT_EQ(list.pixelColor(mailRow.right() - 2, mailRow.center().y()), QColor(Qt::white));

    // The next close keeps it so.
    closeWindow();
    EXPECT_EQ(get(u"SelectMode"_qs), u"Gyosya"_qs);
}

TEST_F(MailSettingsTest, FoldersAndThePreviewComeBackAsLeft) {
    mail(u"{s1}"_qs, 3, u"送信済フォルダ\\"_qs, u"2026/12/01"_qs);
    mail(u"{s2}"_qs, 3, u"送信済フォルダ\\"_qs, u"2026/12/16"_qs);
    set(u"MailMast"_qs, u"MailSelectFolder"_qs, u"送信済フォルダ\\"_qs);
    set(u"MailMast"_qs, u"PreViewMode"_qs, u"0"_qs);
    set(u"MailMast"_qs, u"PreViewHeight"_qs, u"4500"_qs);
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(heading(w, "受信日時"), u"送信日時"_qs);
    EXPECT_EQ(heading(w, "差出人"), u"宛先"_qs);
    EXPECT_TRUE(w->mailList()->ColHidden(w->mailList()->ColIndex(u"PIN"_qs)));
    EXPECT_EQ(listed(w), (QStringList{"{s2}", "{s1}"}));
    EXPECT_EQ(w->mailTree()->currentItem(), w->mailTree()->node(w->MailBoxKey() + u"送信済フォルダ\\"_qs));
    // A hidden preview leaves PreViewHeight as it was.
    closeWindow();
    EXPECT_EQ(get(u"PreViewMode"_qs), u"0"_qs);
    EXPECT_EQ(get(u"PreViewHeight"_qs), u"4500"_qs);
    EXPECT_EQ(get(u"MailSelectFolder"_qs), u"送信済フォルダ\\"_qs);
    // A shown preview gives the list its height and writes it back.
    set(u"MailMast"_qs, u"PreViewMode"_qs, u"1"_qs);
    w = open();
    EXPECT_TRUE(on(w, "ID_PREVIEW"));
    EXPECT_EQ(w->PaneHeight(u"MailList"_qs), 4500);
    EXPECT_GT(w->PaneHeight(u"PreView"_qs), 0);
    closeWindow();
    EXPECT_EQ(get(u"PreViewHeight"_qs), u"4500"_qs);
    // A folder that is gone leaves the deepest level that is there selected.
    set(u"MailMast"_qs, u"MailSelectFolder"_qs, u"受信フォルダ\\消えた\\"_qs);
    w = open();
    EXPECT_EQ(w->mailTree()->currentItem(), w->mailTree()->node(w->MailBoxKey() + u"受信フォルダ\\"_qs));
}

TEST_F(MailSettingsTest, PlacementKeepsTheMinimumAndTheMaximisedState) {
    WindowStateTable[15] = WindowPlacement{.Left = 1500, .Top = -30, .Width = 500 * 15, .Height = 800 * 15, .State = 1};
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(1000, 800)); // a stored width below 1000 px opens 1000 wide
    EXPECT_EQ(w->pos(), QPoint(100, 0));
    EXPECT_FALSE(w->isMinimized());
    w->resize(800, 600);
    QApplication::processEvents();
    EXPECT_EQ(w->frameGeometry().size(), QSize(1000, 700)); // snaps back, the outer window
    // Closed normal at 1100 x 760, then maximised: the normal placement stays.
    w->resize(1100, 760);
    w = reopen();
    EXPECT_EQ(w->size(), QSize(1100, 760));
    w->showMaximized();
    QApplication::processEvents();
    closeWindow();
    EXPECT_EQ(WindowStateTable[15].State, 2);
    EXPECT_EQ(WindowStateTable[15].Width, 1100 * 15);
    EXPECT_EQ(WindowStateTable[15].Height, 760 * 15);
    w = open();
    EXPECT_TRUE(w->isMaximized());
    w->showNormal();
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(1100, 760));
}

TEST_F(MailSettingsTest, PanesStatusBarAndCommandBand) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->resize(1200, 800);
    QApplication::processEvents();
    auto* left = w->findChild<QSplitter*>(u"ssSplitLeft"_qs);
    QWidget* tools = w->SplitPane(u"pnlCust"_qs);
    const qint32 treeBefore = w->PaneHeight(u"MailTree"_qs);
    const int toolsHeight = tools->height();
    // The user drags the top of the customer tree down by 20 pixels (300 twips).
    QSplitterHandle* handle = left->handle(left->indexOf(w->SplitPane(u"CustTree"_qs)));
    const QPoint start = handle->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, start, handle->mapToGlobal(start), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &press);
    const QPoint end = start + QPoint(0, 20);
    QMouseEvent move(QEvent::MouseMove, end, handle->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, end, handle->mapToGlobal(end), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(handle, &release);
    EXPECT_EQ(w->PaneHeight(u"MailTree"_qs), treeBefore + 300);
    EXPECT_EQ(tools->height(), toolsHeight);
    EXPECT_EQ(tools->height(), tools->minimumHeight());

    // The status bar: shown at 345 twips, hidden by a locked height of 0.
    w->ShowStatusBar(0);
    EXPECT_EQ(w->PaneHeight(u"StatusBar"_qs), 0);
    EXPECT_TRUE(w->PaneHeightLocked(u"StatusBar"_qs));
    w->ShowStatusBar(1);
    EXPECT_EQ(w->PaneHeight(u"StatusBar"_qs), 345);
    w->LockPaneHeight(u"StatusBar"_qs, false);
    w->ShowStatusBar(0); // not locked: nothing changes
    EXPECT_EQ(w->PaneHeight(u"StatusBar"_qs), 345);
    w->LockPaneHeight(u"StatusBar"_qs, true);
    // The panels share the width 2 : 1 : 1.
    const int state = w->statusPanel(u"MAIL_STATE"_qs)->width(), msg = w->statusPanel(u"MAIL_MSG"_qs)->width(),
              action = w->statusPanel(u"MAIL_ACTION"_qs)->width();
    EXPECT_NEAR(state, 2 * msg, 4);
    EXPECT_NEAR(msg, action, 2);
    EXPECT_NEAR(state + msg + action, w->width(), 24);

    // The command band.
    auto* band = w->findChild<QToolBar*>(u"Botton"_qs);
    w->ShowButtonBand(0);
    EXPECT_TRUE(band->isHidden());
    w->ShowButtonBand(1);
    EXPECT_FALSE(band->isHidden());
    // Skins: an index outside 0..3 does nothing; each paints its toolbar colour.
    w->ApplySkin(7);
    EXPECT_EQ(w->PanelSkin(), u"BLUE"_qs);
    for (int i = 0; i < 4; ++i) {
        w->ApplySkin(i);
        const QImage image = band->grab().toImage();
        EXPECT_EQ(image.pixelColor(image.width() - 3, image.height() / 2), fMailMast::SkinToolbarColor(i)) << i;
        const QImage menu = w->menuBar()->grab().toImage();
        EXPECT_EQ(menu.pixelColor(menu.width() - 3, menu.height() / 2), fMailMast::SkinToolbarColor(i)) << i;
    }
    EXPECT_EQ(w->PanelSkin(), u"SILVER"_qs);
    // A click on the ticked skin tool applies its skin all the same.
    w->tool(u"ID_SKIN_GREEN"_qs)->setChecked(true);
    w->ToolClick(u"ID_SKIN_GREEN"_qs);
    EXPECT_EQ(w->PanelSkin(), u"GREEN"_qs);
    w->tool(u"ID_SKIN_GREEN"_qs)->setChecked(false);
    w->ToolClick(u"ID_SKIN_GREEN"_qs);
    EXPECT_EQ(w->PanelSkin(), u"GREEN"_qs);
    w->ApplySkin(3);
    w->ToolClick(u"ID_SKIN_GREEN"_qs);
    EXPECT_EQ(w->PanelSkin(), u"GREEN"_qs);
}

} // namespace
