// The customer and agent tree of the mail window: who stands in it, the texts,
// colours and mail nodes of its nodes in full and easy display, the sort buttons,
// the mode switch, the owner option, and its commands (choosing and expanding
// nodes, the customer and agent menus, the customer searches).

#include "mail_window/MailWindowFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QTimer>
#include <QContextMenuEvent>
#include <QTest>
#include <QTreeWidget>

#include "agent/fAgentMastEx.h"
#include "core/accounts/dPassInp.h"
#include "platform/controls/VbTextBox.h"
#include "shell/mainmenu/FeatureRequests.h"
#include "core/shellkt/CustList.h"
#include "mail/CustMailInfo.h"
#include "property/search/fFindList.h"

namespace {

struct Mail {
    const char* goid;
    int flag;
    int kind;
    int cust;
    const char* date = "2026/12/17";
    const char* time = "09:00:00";
    const char* subject = "件名";
    const char* folder = "受信フォルダ\\";
    int account = 1;
};

class CustTreeTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        WindowRegistry::registerFactory<fAgentMastExRequest>([this](const FeatureRequest&, const fAgentMastExRequest& r) {
            agents.append(r);
            return nullptr;
        });
        addAccount(1, u"user1"_qs, true);
        addAccount(2, u"user2"_qs);
        // Customers: 1 and 3 stand in the tree, 2 (only 携帯Email2) and 4 (address not
        // flagged) do not.
        customer(1, u"山田"_qs, u"ヤマダ"_qs, u"Email='y@example.jp', Email送信=True"_qs);
        customer(2, u"田中"_qs, u"タナカ"_qs, u"携帯Email2='t@example.jp', 携帯送信2=True"_qs);
        customer(3, QString(), u"アオキ"_qs, u"Email2='a@example.jp', Email送信2=True, 携帯Email='a@m.example.jp', 携帯送信=True"_qs);
        customer(4, u"佐藤"_qs, u"サトウ"_qs, u"Email='s@example.jp', Email送信=False"_qs);
        agent(7, u"大家不動産"_qs, u"オオヤ"_qs, u"o@example.jp"_qs, 4);
        agent(8, u"零商事"_qs, u"ゼロ"_qs, u"z@example.jp"_qs, 0);
        agent(9, u"元付オーナー"_qs, u"モトツケ"_qs, u"m@example.jp"_qs, 5);
        agent(10, u"客付"_qs, u"キャクツケ"_qs, QString(), 2);
        agent(11, u"客付二"_qs, u"アキャク"_qs, u"k@example.jp"_qs, 2);
    }
    void TearDown() override {
        fFindList::setShowHook({});
        CustListQuery = ListQuery{};
        MailWindowFixture::TearDown();
    }
    void customer(int no, const QString& name, const QString& kana, const QString& set) {
        execMain(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名, 氏名フリガナ) VALUES (%1, '%2', '%3')")
                     .arg(no)
                     .arg(name, kana));
        execMain(QStringLiteral("UPDATE 顧客マスタ SET %1 WHERE 顧客番号=%2").arg(set).arg(no));
    }
    void agent(int no, const QString& name, const QString& kana, const QString& mail, int kind) {
        execMain(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者名フリガナ, 業者Email, 業者種別) "
                                "VALUES (%1, '%2', '%3', '%4', %5)")
                     .arg(no)
                     .arg(name, kana, mail)
                     .arg(kind));
    }
    void add(const Mail& m) {
        exec(u"INSERT INTO メールフォルダ (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, 受信日, 受信時間, "
             "PIN, アカウントID, 添付ファイル数, 重要度) VALUES (?,?,?,?,?,?,'差出人',?,?,0,?,0,3)"_qs,
             {QString::fromUtf8(m.goid), m.flag, QString::fromUtf8(m.folder), m.kind, m.cust,
              QString::fromUtf8(m.subject), QString::fromUtf8(m.date), QString::fromUtf8(m.time), m.account});
    }
    static QStringList keys(QTreeWidget* tree) {
        QStringList out;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            out << tree->topLevelItem(i)->data(0, fMailMast::kCustKeyRole).toString();
        return out;
    }
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, fMailMast::kCustKeyRole).toString() == key)
                return *it;
        return nullptr;
    }
    static QStringList children(QTreeWidgetItem* n) {
        QStringList out;
        for (int i = 0; i < n->childCount(); ++i)
            out << n->child(i)->data(0, fMailMast::kCustKeyRole).toString() + u'|' +
                       n->child(i)->data(0, fMailMast::kCustPictureRole).toString() + u'|' + n->child(i)->text(0);
        return out;
    }
    template <class T> static T* child(fMailMast* w, const QString& name) { return w->findChild<T*>(name); }
    static void pressMode(fMailMast* w, int index) { child<QAbstractButton>(w, QStringLiteral("rbnMode(%1)").arg(index))->click(); }
    // The colour of a button's face, away from its caption.
    static QColor face(QAbstractButton* b) { return b->grab().toImage().pixelColor(3, 3); }
    static QAction* menuItem(fMailMast* w, const char* name) { return w->findChild<QAction*>(QLatin1String(name)); }
    // Answers the owner-data password box once with the entry.
    void answerPassword(const QString& entry, int& asked) {
        QTimer::singleShot(0, [entry, &asked] {
            if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
                ++asked;
                d->findChild<VbTextBox*>(u"txtInputText"_qs)->setText(entry);
                d->cmdOk_Click();
            }
        });
    }

    QList<fAgentMastExRequest> agents;
};

TEST_F(CustTreeTest, WhoStandsInTheTree) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->custTree();
    const QString all = u"SELECT * FROM 顧客マスタ"_qs;
    const struct {
        QString custSql;
        QStringList keys;
        const char* joint; // how the condition is joined to the base query
    } cases[] = {
        {QString(), {"1", "3"}, " WHERE ((氏名"},                          // the menu's order: 顧客番号
        {all, {"1", "3"}, " WHERE (((氏名"},                               // a base query without WHERE
        {all + u" WHERE 顧客番号<3"_qs, {"1"}, "WHERE (顧客番号<3) AND (((氏名"}, // with WHERE
        {all + u" WHERE 顧客番号=2 OR 顧客番号=1"_qs, {"1"}, ") AND (((氏名"}, // its OR narrowed as a whole
    };
    for (const auto& c : cases) {
        w->setCustSQL(c.custSql);
        EXPECT_TRUE(w->CustTreeSql(c.custSql, 1, {}).contains(QString::fromUtf8(c.joint))) << c.custSql.toStdString();
        w->SetCustTreeMode(0);
        EXPECT_EQ(keys(tree), c.keys) << c.custSql.toStdString();
    }
    // The case-sensitive test: a lower-case "where" gets a second WHERE, which fails.
    w->setCustSQL(all + u" where 顧客番号<3"_qs);
    boxes.clear();
    w->SetCustTreeMode(0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.startsWith(u"ErrNumber："_qs));
    EXPECT_EQ(boxes[0].title, u"メールTree作成エラー"_qs);
    w->setCustSQL(QString());

    // Agents: only-owner (4) and kind 0 are left out without the owner option, an agent
    // without an address always.
    pressMode(w, 1);
    EXPECT_EQ(keys(tree), (QStringList{"9", "11"}));
    EXPECT_EQ(w->CustTreeCaption(), u"業者別"_qs);
    EXPECT_EQ(child<QWidget>(w, u"pnlCustTree"_qs)->toolTip(), u"2社"_qs);
    EXPECT_FALSE(child<QWidget>(w, u"pbFind"_qs)->isVisibleTo(w));
    int asked = 0;
    answerPassword(QString(), asked); // no owner password is set: an empty entry passes
    child<QCheckBox>(w, u"chkOwner"_qs)->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(keys(tree), (QStringList{"7", "8", "9", "11"}));
    pressMode(w, 0);
    EXPECT_EQ(w->CustTreeCaption(), u"顧客別"_qs);
    EXPECT_EQ(child<QWidget>(w, u"pnlCustTree"_qs)->toolTip(), u"2人"_qs);
    EXPECT_TRUE(child<QWidget>(w, u"pbFind"_qs)->isVisibleTo(w));
}

TEST_F(CustTreeTest, NodeTextsColoursAndMailNodes) {
    add({"{a}", 0, 1, 1, "2026/12/17", "10:00:00", "新着"});
    add({"{a}", 1, 1, 1, "2026/12/15", "08:00:00", "同じGOIDの写し"});
    add({"{b}", 5, 1, 1, "2026/12/16", "09:00:00", "転送"});
    add({"{d}", 0, 1, 1, "2026/12/17", "11:00:00", "削除", "削除済\\"});
    add({"{e}", 0, 1, 1, "2026/12/14", "09:00:00", "別口座", "受信フォルダ\\", 2});
    add({"{r}", 1, 1, 3, "2026/12/14", "09:00:00", "既読"});
    add({"{g}", 0, 2, 1, "2026/12/14", "09:00:00", "業者1あて"}); // an agent's mail, not customer 1's
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->custTree();
    QComboBox* accounts = w->accountSelector();
    const int all = accounts->findData(u"0"_qs) >= 0 ? accounts->findData(u"0"_qs) : accounts->findData(0);
    const int first = accounts->findData(u"1"_qs) >= 0 ? accounts->findData(u"1"_qs) : accounts->findData(1);
    ASSERT_GE(all, 0);
    ASSERT_GE(first, 0);
    const struct {
        int enmMode;
        bool easyTool;
        int account;
        const char* yamada;
        const char* aoki;
        QStringList mails;
    } cases[] = {
        {0, false, all, "山田 (2)", "", {"{a}_1|RCV_MAIL|2026/12/17 10:00:00 新着", "{b}_1|TRANS_MAIL|2026/12/16 09:00:00 転送",
                                          "{e}_1|RCV_MAIL|2026/12/14 09:00:00 別口座"}},
        {1, false, all, "山田 [ 4 ] (2)", " [ 1 ]", {}},
        {2, true, all, "山田 [ 4 ] (2)", " [ 1 ]", {}},
        {2, false, first, "山田 (1)", "", {"{a}_1|RCV_MAIL|2026/12/17 10:00:00 新着", "{b}_1|TRANS_MAIL|2026/12/16 09:00:00 転送"}},
        {1, false, first, "山田 [ 3 ] (1)", " [ 1 ]", {}},
    };
    for (const auto& c : cases) {
        accounts->setCurrentIndex(c.account);
        w->setToolState(u"ID_EASY_MODE"_qs, c.easyTool);
        w->MakeCustTree(QString(), 1, QString(), c.enmMode, QString());
        QTreeWidgetItem* yamada = node(tree, u"1"_qs);
        QTreeWidgetItem* aoki = node(tree, u"3"_qs);
        ASSERT_NE(yamada, nullptr);
        ASSERT_NE(aoki, nullptr);
        EXPECT_EQ(yamada->text(0), QString::fromUtf8(c.yamada)) << c.enmMode;
        EXPECT_EQ(aoki->text(0), QString::fromUtf8(c.aoki)) << c.enmMode;
        // Full display: the mail nodes are made when the node is first opened.
        EXPECT_EQ(yamada->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, !c.mails.isEmpty()) << c.enmMode;
        yamada->setExpanded(true);
        EXPECT_EQ(children(yamada), c.mails) << c.enmMode;
        EXPECT_TRUE(yamada->font(0).bold());
        EXPECT_EQ(yamada->foreground(0).color(), QColor(0, 0, 255));
        EXPECT_FALSE(aoki->font(0).bold());
        EXPECT_EQ(yamada->data(0, fMailMast::kCustNameRole).toString(), u"山田"_qs);
        EXPECT_EQ(yamada->data(0, fMailMast::kCustPictureRole).toString(), u"CUST"_qs);
    }
    // A key to expand that is no longer in the tree is passed over in silence.
    boxes.clear();
    w->MakeCustTree(QString(), 1, u"404"_qs, 0, QString());
    EXPECT_TRUE(boxes.isEmpty());
    w->MakeCustTree(QString(), 1, u"1"_qs, 0, QString());
    EXPECT_TRUE(node(tree, u"1"_qs)->isExpanded());
}

// The sort and mode buttons are ribbons: push-style toggles drawn as pressed buttons.
// One sort button is down at a time, in the pale cyan while down and the button face
// otherwise, and a second click releases it; one mode button is always down, the chosen
// one on the light picture with a black caption, the other on the skin's deep shade in white.
TEST_F(CustTreeTest, SortAndModeButtonsArePressedRibbons) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const auto button = [w](const char* name, int i) {
        return w->findChild<QToolButton*>(QString::fromLatin1(name) + QStringLiteral("(%1)").arg(i));
    };
    for (const char* name : {"rbnSort", "rbnMode"})
        for (int i = 0; i < 2; ++i) {
            ASSERT_NE(button(name, i), nullptr) << name << i;
            EXPECT_TRUE(button(name, i)->isCheckable());
            EXPECT_TRUE(button(name, i)->isVisible());
        }
    const QColor pressed(0xD0, 0xFF, 0xFF);
    const struct {
        const char* name;
        int click;
        int down; // -1: none
        QStringList keys;
    } steps[] = {
        {"rbnSort", 1, 1, {"1", "3"}}, {"rbnSort", 0, 0, {"3", "1"}}, {"rbnSort", 0, -1, {"1", "3"}},
        {"rbnSort", 1, 1, {"1", "3"}}, {"rbnMode", 1, 1, {"9", "11"}}, {"rbnMode", 1, 1, {"9", "11"}},
        {"rbnSort", 0, 0, {"11", "9"}}, {"rbnMode", 0, 0, {"1", "3"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(QStringLiteral("%1(%2)").arg(QLatin1String(step.name)).arg(step.click).toStdString());
        QTest::mouseClick(button(step.name, step.click), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(keys(w->custTree()), step.keys);
        const bool mode = qstrcmp(step.name, "rbnMode") == 0;
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(button(step.name, i)->isChecked(), i == step.down);
            if (mode) {
                const QColor top = fMailMast::SkinPanelShades(u"SELECT"_qs).first;
                const QColor at = face(button(step.name, i));
                const int off = std::abs(at.red() - top.red()) + std::abs(at.green() - top.green()) +
                                std::abs(at.blue() - top.blue());
                if (i == step.down)
                    EXPECT_LE(off, 40);
                else
                    EXPECT_LT(at.lightness(), 128);
                EXPECT_EQ(button(step.name, i)->palette().color(QPalette::ButtonText) == Qt::white, i != step.down);
            } else {
                EXPECT_EQ(face(button(step.name, i)),
                          i == step.down ? pressed : button(step.name, i)->palette().color(QPalette::Button));
            }
        }
        // A mode switch releases the sort buttons.
        if (mode)
            for (int i = 0; i < 2; ++i)
                EXPECT_FALSE(button("rbnSort", i)->isChecked());
    }
}

TEST_F(CustTreeTest, SortButtonsModeSwitchAndOwnerPassword) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->custTree();
    auto* asc = child<QAbstractButton>(w, u"rbnSort(0)"_qs);
    auto* desc = child<QAbstractButton>(w, u"rbnSort(1)"_qs);
    const QColor pressed(0xD0, 0xFF, 0xFF);
    desc->click();
    EXPECT_EQ(keys(tree), (QStringList{"1", "3"})); // ヤマダ before アオキ, descending
    EXPECT_EQ(face(desc), pressed);
    EXPECT_NE(face(asc), pressed);
    asc->click();
    EXPECT_EQ(keys(tree), (QStringList{"3", "1"}));
    EXPECT_FALSE(desc->isChecked());
    EXPECT_EQ(face(asc), pressed);
    EXPECT_EQ(asc->toolTip(), u"顧客の並び順を昇順に変更します。"_qs);
    // A released button gives the default order, OrderMode (the menu's: 顧客番号).
    asc->click();
    EXPECT_EQ(keys(tree), (QStringList{"1", "3"}));
    EXPECT_NE(face(asc), pressed);

    // In agent mode the buttons sort by the agents' furigana.
    desc->click();
    pressMode(w, 1);
    EXPECT_FALSE(desc->isChecked()); // the mode switch released it
    EXPECT_EQ(keys(tree), (QStringList{"9", "11"}));
    EXPECT_EQ(desc->toolTip(), u"業者の並び順を降順に変更します。"_qs);
    asc->click();
    EXPECT_EQ(keys(tree), (QStringList{"11", "9"})); // アキャク, モトツケ

    // A mode switch clears ListCustNo.
    w->CustTreeNodeClick(node(tree, u"9"_qs));
    EXPECT_EQ(w->ListCustNo(), u"9"_qs);
    pressMode(w, 0);
    EXPECT_TRUE(w->ListCustNo().isEmpty());

    // The owner password: asked once per window; a refusal unticks the box; in
    // customer mode the tree is not rebuilt.
    // No owner password is set: an empty entry passes, anything else is refused.
    auto* owner = child<QCheckBox>(w, u"chkOwner"_qs);
    int asked = 0;
    answerPassword(u"x"_qs, asked);
    owner->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(owner->isChecked());
    EXPECT_FALSE(w->OwnerPassOk());
    answerPassword(QString(), asked);
    owner->click();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(owner->isChecked());
    EXPECT_TRUE(w->OwnerPassOk());
    EXPECT_EQ(keys(tree), (QStringList{"1", "3"}));
    owner->click();
    owner->click();
    QApplication::processEvents();
    EXPECT_EQ(asked, 2);
    pressMode(w, 1);
    EXPECT_EQ(keys(tree), (QStringList{"7", "8", "9", "11"}));
}

TEST_F(CustTreeTest, ChoosingAndExpandingNodesListsTheirMails) {
    add({"{a1}", 0, 1, 1, "2026/12/17", "10:00:00", "一"});
    add({"{a2}", 1, 1, 1, "2026/12/16", "10:00:00", "二"});
    add({"{c1}", 1, 1, 3, "2026/12/16", "10:00:00", "三"});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->setToolState(u"ID_EASY_MODE"_qs, false);
    w->SetCustTreeMode(0);
    QTreeWidget* tree = w->custTree();
    FlexGrid* g = w->mailList();
    QMenu* custMenu = w->findChild<QMenu*>(u"mnu_cust_menu"_qs);
    ASSERT_NE(custMenu, nullptr);
    // The user opens both customers (no list is filled while it shows a folder).
    node(tree, u"1"_qs)->setExpanded(true);
    node(tree, u"3"_qs)->setExpanded(true);
    EXPECT_EQ(g->property("Tag").toString(), u"Mail"_qs);

    // A customer node while the list shows a folder: the list is filled.
    w->CustTreeNodeClick(node(tree, u"1"_qs));
    EXPECT_EQ(g->property("Tag").toString(), u"Cust"_qs);
    EXPECT_EQ(tree->property("Tag").toString(), u"1"_qs);
    EXPECT_EQ(w->ListTitle(), u" 山田様"_qs);
    EXPECT_EQ(g->TextMatrix(0, g->ColIndex(u"受信日時"_qs)), u"受信／送信日時"_qs);
    EXPECT_EQ(g->TextMatrix(0, g->ColIndex(u"差出人"_qs)), u"差出人／宛先"_qs);
    EXPECT_TRUE(menuItem(w, "mnu_select_cust_mail")->isVisible());
    EXPECT_FALSE(menuItem(w, "mnu_select_cust_mobilemail")->isVisible());
    EXPECT_EQ(w->MailTargetCust().Email, u"y@example.jp"_qs);

    // Its second mail node: that row becomes current, no refill (the marker stays).
    const int row2 = g->FindRow(u"{a2}"_qs, 1, g->ColIndex(u"GOID"_qs), true, true);
    g->setTextMatrix(row2, g->ColIndex(u"件名"_qs), u"marker"_qs);
    w->CustTreeNodeClick(node(tree, u"{a2}_1"_qs));
    EXPECT_EQ(g->Row(), row2);
    EXPECT_EQ(cell(g, row2, "件名"), u"marker"_qs);
    EXPECT_EQ(w->ListCustNo(), u"1"_qs);
    // A double-click opens exactly that mail.
    composed.clear();
    tree->setCurrentItem(node(tree, u"{a2}_1"_qs));
    w->CustTreeDblClick();
    ASSERT_EQ(composed.size(), 0); // its file is missing: the window says so
    EXPECT_EQ(boxes.last().prompt, u"選択メールが存在しません。"_qs);

    // A mail node of another customer refills and updates the menu (mobile and PC).
    w->CustTreeNodeClick(node(tree, u"{c1}_3"_qs));
    EXPECT_EQ(tree->property("Tag").toString(), u"3"_qs);
    EXPECT_EQ(cell(g, 2, "GOID"), u"{c1}"_qs);
    EXPECT_TRUE(menuItem(w, "mnu_select_cust_mail")->isVisible());
    EXPECT_TRUE(menuItem(w, "mnu_select_cust_mobilemail")->isVisible());
    EXPECT_EQ(w->MailTargetCust().MobileEmail, u"a@m.example.jp"_qs);

    // Expanding the listed customer changes nothing; another one switches the list;
    // none while the list shows a folder.
    const QString listed = w->ListSQL();
    node(tree, u"3"_qs)->setExpanded(true);
    EXPECT_EQ(w->ListSQL(), listed);
    node(tree, u"1"_qs)->setExpanded(false); // opened when its mail node was chosen
    node(tree, u"1"_qs)->setExpanded(true);
    EXPECT_EQ(tree->property("Tag").toString(), u"1"_qs);
    EXPECT_EQ(w->ListTitle(), u" 山田様"_qs);
    EXPECT_EQ(w->ListCustNo(), u"3"_qs); // an expansion leaves ListCustNo alone
    g->setProperty("Tag", u"Mail"_qs);
    node(tree, u"1"_qs)->setExpanded(false);
    node(tree, u"3"_qs)->setExpanded(false);
    node(tree, u"3"_qs)->setExpanded(true);
    EXPECT_EQ(tree->property("Tag").toString(), u"1"_qs);
}

TEST_F(CustTreeTest, MenusOpenTheRegistersAndComposeMail) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QTreeWidget* tree = w->custTree();
    w->show();
    QApplication::processEvents();

    // 顧客カルテを起動: a register instance on the customer, brought forward once right
    // after the menu command; the user's later return to the mail window leaves it behind.
    execMain(u"UPDATE 顧客マスタ SET 顧客番号=12 WHERE 顧客番号=1"_qs);
    w->SetCustTreeMode(0);
    tree->setCurrentItem(node(tree, u"12"_qs));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    menuItem(w, "mnu_select_cust_call")->trigger();
    QPointer<QWidget> reg = w->CalledCustMast();
    ASSERT_NE(reg, nullptr);
    EXPECT_EQ(reg->windowTitle(), u"山田様 情報表示"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w->CustMastPending(); }, 2000));
    EXPECT_EQ(w->CalledCustMast(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(reg));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QApplication::processEvents();
    EXPECT_TRUE(w->isActiveWindow()) << "the register stays behind";
    reg->close();

    // The mail items follow the customer's flags and open the compose window.
    w->CustTreeNodeClick(node(tree, u"3"_qs));
    composed.clear();
    menuItem(w, "mnu_select_cust_mail")->trigger();
    menuItem(w, "mnu_select_cust_mobilemail")->trigger();
    ASSERT_EQ(composed.size(), 2);
    EXPECT_EQ(composed[0].ToList, u"a@example.jp"_qs);
    EXPECT_EQ(composed[1].ToList, u"a@m.example.jp"_qs);
    EXPECT_EQ(w->MailTargetCust().CustNo, 3);

    // Agents: the register on the agent, view only; the agent's mail; an agent whose
    // address has gone opens nothing.
    child<QAbstractButton>(w, u"rbnMode(1)"_qs)->click();
    tree->setCurrentItem(node(tree, u"9"_qs));
    menuItem(w, "mnu_select_gyousya_call")->trigger();
    ASSERT_EQ(agents.size(), 1);
    EXPECT_EQ(agents[0].Mode, 2);
    EXPECT_EQ(agents[0].GyosyaNo, u"9"_qs);
    EXPECT_EQ(agents[0].GyosyaName, u"元付オーナー社 情報表示"_qs);
    EXPECT_FALSE(agents[0].NotOwnerPass);
    EXPECT_EQ(agents[0].Caller.data(), static_cast<QWidget*>(w));
    composed.clear();
    menuItem(w, "mnu_select_gyousya_mail")->trigger();
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].ToList, u"m@example.jp"_qs);
    execMain(u"UPDATE 業者マスタ SET 業者Email='' WHERE 業者No=9"_qs);
    menuItem(w, "mnu_select_gyousya_mail")->trigger();
    EXPECT_EQ(composed.size(), 1);
    EXPECT_TRUE(w->MailTargetAgentAddress().isEmpty());
}

// A choice is every change of the current node the user makes: a left or right press,
// an arrow key; the mails listed, the addresses taken and the menu shown are then those
// of the node the menu's commands act on.
TEST_F(CustTreeTest, AChoiceByKeyIsAChoiceAndTheRightButtonsMenuActsOnTheChosenNode) {
    add({"{a1}", 0, 1, 1, "2026/12/17", "10:00:00", "一"});
    add({"{c1}", 1, 1, 3, "2026/12/16", "10:00:00", "三"});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->setToolState(u"ID_EASY_MODE"_qs, true);
    w->SetCustTreeMode(0);
    w->show();
    QApplication::processEvents();
    QTreeWidget* tree = w->custTree();
    QWidget* view = tree->viewport();
    FlexGrid* g = w->mailList();
    auto at = [&](const char* key) { return tree->visualItemRect(node(tree, QString::fromUtf8(key))).center(); };
    ASSERT_EQ(keys(tree), (QStringList{"1", "3"}));

    // Left press on 山田, then on customer 3; a right press on 山田 keeps customer 3, whose
    // menu opens: its PC mail.
    QTest::mouseClick(view, Qt::LeftButton, {}, at("1"));
    EXPECT_EQ(tree->property("Tag").toString(), u"1"_qs);
    EXPECT_FALSE(menuItem(w, "mnu_select_cust_mobilemail")->isVisible());
    QTest::mouseClick(view, Qt::LeftButton, {}, at("3"));
    EXPECT_EQ(tree->property("Tag").toString(), u"3"_qs);
    QTest::mousePress(view, Qt::RightButton, {}, at("1"));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at("1"), view->mapToGlobal(at("1")));
    QApplication::sendEvent(view, &menuEvent);
    QTest::mouseRelease(view, Qt::RightButton, {}, at("1"));
    EXPECT_EQ(tree->property("Tag").toString(), u"3"_qs);
    EXPECT_EQ(listed(w), QStringList{"{c1}"});
    auto* menu = w->findChild<QMenu*>(u"mnu_cust_menu"_qs);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(menuItem(w, "mnu_select_cust_mobilemail")->isVisible()); // customer 3's addresses
    composed.clear();
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menuItem(w, "mnu_select_cust_mail")).center());
    ASSERT_EQ(composed.size(), 1);
    EXPECT_EQ(composed[0].ToList, u"a@example.jp"_qs);
    EXPECT_EQ(w->MailTargetCust().CustNo, 3);

    // The arrow keys choose too, once per change.
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_EQ(tree->property("Tag").toString(), u"1"_qs);
    EXPECT_EQ(listed(w), QStringList{"{a1}"});
    EXPECT_EQ(w->ListCustNo(), u"1"_qs);
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_EQ(listed(w), QStringList{"{c1}"});
    EXPECT_EQ(w->ListCustNo(), u"3"_qs);

    // A left click on the current node chooses it again (the list showed a folder); a
    // node made current by code is not chosen.
    clickFolder(w, u"受信フォルダ\\"_qs);
    EXPECT_EQ(g->property("Tag").toString(), u"Mail"_qs);
    QTest::mouseClick(view, Qt::LeftButton, {}, at("3"));
    EXPECT_EQ(g->property("Tag").toString(), u"Cust"_qs);
    EXPECT_EQ(listed(w), QStringList{"{c1}"});
    tree->setCurrentItem(node(tree, u"1"_qs));
    EXPECT_EQ(listed(w), QStringList{"{c1}"});
}

// The folder trees choose a folder on every change of their current node too.
TEST_F(CustTreeTest, AFolderReachedWithTheKeysIsListed) {
    add({"{in}", 1, 1, 1, "2026/12/17", "10:00:00", "受信"});
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    MailFolderTree* folders = w->mailTree();
    QTreeWidgetItem* inbox = folders->node(w->MailBoxKey() + u"受信フォルダ\\"_qs);
    ASSERT_NE(inbox, nullptr);
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(inbox).center());
    EXPECT_EQ(listed(w), QStringList{"{in}"});
    QTreeWidgetItem* below = folders->itemBelow(inbox);
    ASSERT_NE(below, nullptr);
    folders->setFocus();
    QTest::keyClick(folders, Qt::Key_Down);
    EXPECT_EQ(folders->currentItem(), below);
    EXPECT_TRUE(w->ListTitle().contains(below->text(0).section(u" ("_qs, 0, 0))) << w->ListTitle().toStdString();
    EXPECT_TRUE(listed(w).isEmpty());
}

// The tree's order after a search: the shared sort items with 顧客番号 added, quoted,
// and only columns of the customer table.
TEST_F(CustTreeTest, TheSearchsSortOrdersTheTreeByItsItemsAndTheCustomerNumber) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    QWidget dialog;
    const ListQuery kept = CustListQuery;
    CustListQuery.Sql = u"SELECT * FROM 顧客マスタ"_qs;
    CustListQuery.SortItem = u"氏名フリガナ,x]; DROP TABLE 顧客マスタ"_qs;
    CustListQuery.SortMode = u"DESC"_qs;
    w->CustSrchReturn(&dialog);
    EXPECT_EQ(fMailMast::OrderMode(), u" ORDER BY [氏名フリガナ] DESC,[顧客番号] DESC"_qs);
    CustListQuery = kept;
}

TEST_F(CustTreeTest, CustomerSearchAndSavedSearchNarrowTheTree) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->show();
    QTreeWidget* tree = w->custTree();
    QList<fCustSrchRequest> searches;
    QWidget dialog;
    WindowRegistry::registerFactory<fCustSrchRequest>([&](const FeatureRequest&, const fCustSrchRequest& r) -> QWidget* {
        searches.append(r);
        dialog.show();
        return &dialog;
    });
    child<QPushButton>(w, u"pbFind"_qs)->click();
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(searches[0].AddSQL, fMailMast::CustMailCondition());
    EXPECT_EQ(searches[0].Owner, static_cast<QWidget*>(w));
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(child<QPushButton>(w, u"pbFind"_qs)->isEnabled());
    // The search hands its query back: the window shows again with those customers.
    CustListQuery.Sql = u"SELECT * FROM 顧客マスタ WHERE 顧客番号=3"_qs;
    w->CustSrchReturn(&dialog);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CustSQL(), CustListQuery.Sql);
    EXPECT_EQ(keys(tree), QStringList{"3"});
    // Closed without a search, the dialog still brings the window back.
    child<QPushButton>(w, u"pbFind"_qs)->click();
    EXPECT_FALSE(w->isVisible());
    dialog.close();
    EXPECT_TRUE(w->isVisible());

    // Saved searches: a cancelled choice keeps CustSQL; a choice becomes it.
    QString file;
    QString chosen;
    fFindList::setShowHook([&](fFindList& list) {
        file = list.FileName;
        EXPECT_EQ(list.AddSQL, fMailMast::CustMailCondition());
        EXPECT_FALSE(list.BukkenMode);
        list.sql = chosen;
    });
    child<QPushButton>(w, u"pbOpen"_qs)->click();
    EXPECT_EQ(w->CustSQL(), u"SELECT * FROM 顧客マスタ WHERE 顧客番号=3"_qs);
    EXPECT_EQ(keys(tree), QStringList{"3"});
    EXPECT_TRUE(file.endsWith(WindowsUserName() + u"_Mail_CustSrchItems.ini"_qs));
    chosen = u"SELECT * FROM 顧客マスタ WHERE 顧客番号=1"_qs;
    child<QPushButton>(w, u"pbOpen"_qs)->click();
    EXPECT_EQ(w->CustSQL(), chosen);
    EXPECT_EQ(keys(tree), QStringList{"1"});
    WindowRegistry::unregisterFactory(u"fCustSrch"_qs);
}

} // namespace
