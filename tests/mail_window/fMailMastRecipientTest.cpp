// The recipient keys of a mail started from the mail window's customer and agent menus:
// the template's customer and agent keys reach the real compose window filled in.

#include "mail_window/MailWindowFixture.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QAbstractButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "core/config/CurrentRecipient.h"
#include "mail/compose/fMailSend.h"
#include "mail/templates/fSignChoice.h"

namespace {

class MailRecipientTest : public MailWindowFixture {
protected:
    void SetUp() override {
        MailWindowFixture::SetUp();
        fMailSend::registerWindow();
        CurrentRecipient = CurrentRecipientType{};
        addAccount(1, u"user1"_qs, true);
        execMain(u"INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ,担当者,会社_学校名,Email,Email送信) "
                 "VALUES (1,'山田太郎','ヤマダ','佐藤','山田商会','y@example.jp',True)"_qs);
        execMain(u"INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ,Email,Email送信) "
                 "VALUES (2,'田中花子','タナカ','t@example.jp',True)"_qs);
        execMain(u"INSERT INTO 業者マスタ (業者No,業者名,業者名フリガナ,業者Email,業者種別) "
                 "VALUES (7,'大家不動産','オオヤ','o@example.jp',5)"_qs);
        execMain(u"INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,件名,本体,規定) "
                 "VALUES (1,1,1,1,'ご案内','[[ %顧客名% ]] 様/[[ %担当者% ]]/[[ %会社_学校名% ]]/[[ %業者名% ]]',True)"_qs);
        fSignChoice::setShowHook([](QDialog& d) { d.findChild<QPushButton*>(u"pbSet"_qs)->click(); });
    }
    void TearDown() override {
        fSignChoice::setShowHook({});
        CurrentRecipient = CurrentRecipientType{};
        MailWindowFixture::TearDown();
    }

    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& key) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, fMailMast::kCustKeyRole).toString() == key)
                return *it;
        return nullptr;
    }
    // The body of the compose window that the menu item opens modally; the window is closed.
    static QString composedBody(fMailMast* w, const char* item) {
        QString body;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<fMailSend*>(top); c && c->isVisible()) {
                    body = c->findChild<QTextEdit*>(u"txtBody"_qs)->toPlainText();
                    c->setChangeState(u"1"_qs);
                    c->close();
                }
        });
        poll.start(20);
        w->findChild<QAction*>(QLatin1String(item))->trigger();
        poll.stop();
        return body;
    }
};

TEST_F(MailRecipientTest, ACustomerMailHasTheKeysOfThatCustomer) {
    // The second customer has no staff or company: nothing of the first one stays.
    struct Case {
        const char* key;
        QString body;
    };
    const Case cases[] = {{"1", u"山田太郎 様/佐藤/山田商会/"_qs}, {"2", u"田中花子 様///"_qs}};
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->SetCustTreeMode(0);
    QTreeWidget* tree = w->custTree();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QTreeWidgetItem* n = node(tree, QString::fromLatin1(c.key));
        ASSERT_NE(n, nullptr);
        tree->setCurrentItem(n);
        w->CustTreeNodeClick(n);
        EXPECT_TRUE(composedBody(w, "mnu_select_cust_mail").startsWith(c.body));
    }
}

TEST_F(MailRecipientTest, AnAgentMailHasTheAgentName) {
    fMailMast* w = open();
    ASSERT_NE(w, nullptr);
    w->findChild<QAbstractButton*>(u"rbnMode(1)"_qs)->click();
    QTreeWidget* tree = w->custTree();
    QTreeWidgetItem* n = node(tree, u"7"_qs);
    ASSERT_NE(n, nullptr);
    tree->setCurrentItem(n);
    const QString body = composedBody(w, "mnu_select_gyousya_mail");
    EXPECT_TRUE(body.startsWith(u" 様///大家不動産"_qs)) << body.toStdString();
}

} // namespace
