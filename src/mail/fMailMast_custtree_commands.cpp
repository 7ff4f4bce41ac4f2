// What the customer and agent tree does: a chosen node lists that person's mails (a
// mail node also becomes the list's current row), an expansion switches the list, a
// double-click opens the mail, the right button opens the customer or agent menu
// (register, mail to the person), and the panel's buttons narrow the customers by a
// customer search or a saved search.

#include "mail/fMailMast.h"

#include <QTimer>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTreeWidget>

#include <array>

#include "core/config/CurrentRecipient.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/CustMailInfo.h"
#include "mail/IMailLinks.h"
#include "mail/mMail_compose.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/os/AppEnv.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// A node key as the number it stands for; 0 when it is none.
qint64 keyNumber(const QString& key) {
    bool ok = false;
    const qint64 n = key.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

bool isPersonNode(const QTreeWidgetItem* node) {
    const QString picture = node->data(0, fMailMast::kCustPictureRole).toString();
    return picture == u"CUST" || picture == u"SELECT_CUST";
}

// Shows the mail window again when the customer search closes without a search.
class SearchWatch : public QObject {
public:
    SearchWatch(QWidget* window, QObject* dialog) : QObject(dialog), m_window(window) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if ((e->type() == QEvent::Close || e->type() == QEvent::Hide) && m_window && !m_window->isVisible())
            m_window->show();
        return false;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

const CustMailInfo& fMailMast::MailTargetCust() const {
    if (!m_mailTargetCust)
        const_cast<fMailMast*>(this)->m_mailTargetCust = std::make_shared<CustMailInfo>();
    return *m_mailTargetCust;
}

void fMailMast::listCustomer(const QString& key, int kind) {
    MakeMailList(QString(), key, QString(), QStringLiteral("OR"), QString(), QStringLiteral("全て"), QString(),
                 QStringLiteral("受信日時"), QStringLiteral("DESC"), kind);
}

void fMailMast::CustTreeNodeClick(QTreeWidgetItem* node) {
    setRemembered(QString());
    if (node == nullptr)
        return;
    const QString key = node->data(0, kCustKeyRole).toString();
    if (key.isEmpty())
        return;
    m_listSortKey.clear();
    m_listSortMode.clear();
    FlexGrid& list = *m_mailList;
    if (const int c = list.ColIndex(QStringLiteral("受信日時")); c >= 0)
        list.setTextMatrix(0, c, QStringLiteral("受信／送信日時"));
    if (const int c = list.ColIndex(QStringLiteral("差出人")); c >= 0)
        list.setTextMatrix(0, c, QStringLiteral("差出人／宛先"));
    if (const int c = list.ColIndex(QStringLiteral("PIN")); c >= 0)
        list.setColHidden(c, false);
    const bool customers = CustomerMode();
    const int kind = customers ? 1 : 2;
    QTreeWidgetItem* top = custTopNode(node);
    const QString r = top->data(0, kCustKeyRole).toString();
    QTreeWidget* tree = custTree();
    const QString t = tree->property("Tag").toString();
    if (r != t || list.property("Tag").toString() != u"Cust") {
        listCustomer(r, kind);
        tree->setProperty("Tag", r);
        if (customers) {
            ldb::Database db;
            ldb::Recordset rs;
            try {
                mShellKt::OpenMainDatabase(db, false);
                rs = db.openRecordset(QStringLiteral("SELECT Email,Email送信,Email2,Email送信2,Email3,Email送信3, "
                                                     "携帯Email,携帯送信,携帯Email2,携帯送信2,携帯Email3,携帯送信3 FROM ") +
                                          StoreTables::name(QStringLiteral("顧客マスタ")) +
                                          QStringLiteral(" WHERE 顧客番号=?"),
                                      ldb::RecordsetKind::Snapshot, 0, {keyNumber(r)});
                if (!rs.eof()) {
                    MailTargetCust();
                    CustMailInfo& target = *m_mailTargetCust;
                    // One kind of addresses (the columns address, address2, address3 with their
                    // send flags): taken into the target when any of the three is filled and
                    // flagged for sending; true when so.
                    auto take = [&rs](const QString& address, const QString& send, std::array<QString*, 3> to,
                                      std::array<std::int16_t*, 3> toSend) {
                        const QString suffix[3] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
                        bool any = false;
                        for (int i = 0; i < 3; ++i)
                            any = any || (!rs.field(address + suffix[i]).text().isEmpty() &&
                                          rs.field(send + suffix[i]).toBool());
                        if (any)
                            for (int i = 0; i < 3; ++i) {
                                *to[i] = rs.field(address + suffix[i]).text();
                                *toSend[i] = std::int16_t(rs.field(send + suffix[i]).toBool() ? 1 : 0);
                            }
                        return any;
                    };
                    QMenu* menu = findChild<QMenu*>(QStringLiteral("mnu_cust_menu"));
                    auto show = [menu](const char* name, bool visible) {
                        if (QAction* a = menu ? menu->findChild<QAction*>(QLatin1String(name)) : nullptr)
                            a->setVisible(visible);
                    };
                    show("mnu_select_cust_mail",
                         take(QStringLiteral("Email"), QStringLiteral("Email送信"),
                              {&target.Email, &target.Email2, &target.Email3},
                              {&target.EmailSend, &target.EmailSend2, &target.EmailSend3}));
                    show("mnu_select_cust_mobilemail",
                         take(QStringLiteral("携帯Email"), QStringLiteral("携帯送信"),
                              {&target.MobileEmail, &target.MobileEmail2, &target.MobileEmail3},
                              {&target.MobileSend, &target.MobileSend2, &target.MobileSend3}));
                }
            } catch (const AppError&) {
                // the menu and the addresses stay as the last choice left them
            }
            mShellKt::CloseObjects(db, rs);
        }
    } else if (node != top) {
        // Another mail of the listed person: its row becomes the current row.
        const QString suffix = QLatin1Char('_') + t;
        QString goid = key;
        if (goid.endsWith(suffix))
            goid.chop(suffix.size());
        const int cGoid = list.ColIndex(QStringLiteral("GOID"));
        const int row = goid.isEmpty() ? -1 : list.FindRow(goid, 1, cGoid, true, true);
        if (row > 0) {
            list.setRow(row);
            list.Select(row, 1, row, list.Cols() - 1);
        }
    }
    m_listCustNo = r;
    ShowPreviewMail(-1);
    list.setProperty("Tag", QStringLiteral("Cust"));
    SetSearchToolMode(false);
}

void fMailMast::CustTreeExpand(QTreeWidgetItem* node) {
    if (node == nullptr || !isPersonNode(node))
        return;
    QTreeWidget* tree = custTree();
    const QString key = node->data(0, kCustKeyRole).toString();
    if (key == tree->property("Tag").toString() || m_mailList->property("Tag").toString() != u"Cust")
        return;
    if (m_busyTag.isEmpty() && m_mailRead)
        listCustomer(key, CustomerMode() ? 1 : 2);
    tree->setProperty("Tag", key);
    m_mailList->setProperty("Tag", QStringLiteral("Cust"));
    SetSearchToolMode(false);
}

void fMailMast::CustTreeDblClick() {
    QTreeWidget* tree = custTree();
    if (tree->topLevelItemCount() == 0 || tree->currentItem() == nullptr)
        return;
    QTreeWidgetItem* node = tree->currentItem();
    if (node->data(0, kCustKeyRole).toString().isEmpty() || node->parent() == nullptr)
        return;
    if (OpenListMail(m_mailList->Row(), 0))
        GetNonReadCount(false);
}

void fMailMast::CustTreeMouseDown(int button, const QPoint& at) {
    QTreeWidget* tree = custTree();
    QTreeWidgetItem* node = tree->currentItem();
    if (button != 2 || node == nullptr)
        return;
    QMenu* menu = nullptr;
    if (CustomerMode()) {
        if (isPersonNode(node))
            menu = findChild<QMenu*>(QStringLiteral("mnu_cust_menu"));
    } else {
        menu = findChild<QMenu*>(QStringLiteral("mnu_gyousya_menu"));
    }
    if (menu != nullptr)
        menu->popup(tree->viewport()->mapToGlobal(at) + QPoint(3, 5));
}

void fMailMast::mnu_select_cust_call_Click() {
    QTreeWidget* tree = custTree();
    QTreeWidgetItem* node = tree->currentItem();
    if (node == nullptr)
        return;
    const QString number = QString::number(keyNumber(custTopNode(node)->data(0, kCustKeyRole).toString()));
    const QString name = node->data(0, kCustNameRole).toString();
    const QString caption = name.isEmpty() ? QString() : name + QStringLiteral("様 情報表示");
    IMailLinks* links = IMailLinks::instance();
    m_calledCustMast = links != nullptr ? links->openCustomer(number, caption) : nullptr;
    m_custMastPending = true;
    // The window's activation right after the menu command: the register comes forward
    // once more and is let go (a later return to this window leaves it where it is).
    QTimer::singleShot(0, this, [this] {
        if (!m_custMastPending)
            return;
        m_custMastPending = false;
        if (QWidget* called = m_calledCustMast) {
            called->show();
            called->raise();
            called->activateWindow();
        }
        m_calledCustMast = nullptr;
    });
}

void fMailMast::mnu_select_cust_mail_Click(int phMode) {
    QTreeWidget* tree = custTree();
    QTreeWidgetItem* node = tree->currentItem();
    if (node == nullptr)
        return;
    MailTargetCust();
    CustMailInfo& target = *m_mailTargetCust;
    target.CustNo = std::int32_t(keyNumber(custTopNode(node)->data(0, kCustKeyRole).toString()));
    target.Name = node->data(0, kCustNameRole).toString();
    SetRecipientCustomer(target.CustNo, target.Name);
    QString subject, body;
    mMail::ChooseTemplateSign(1, phMode, subject, body, QString(), QString(), true, false, -1, -1, false, false);
    if (phMode == 2)
        mMail::OpenMailSendToCust(target, QString(), QString(), subject, body, false, {}, 1, false);
    else
        mMail::OpenMailSendToCust(target, subject, body, QString(), QString(), false, {}, 0, false);
}

void fMailMast::SetRecipientCustomer(std::int32_t custNo, const QString& name) {
    CurrentRecipient.CustName = name;
    CurrentRecipient.Tanto.clear();
    CurrentRecipient.CustOffice.clear();
    CurrentRecipient.CustSection.clear();
    CurrentRecipient.CustPost.clear();
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, false);
        rs = db.openRecordset(QStringLiteral("SELECT 担当者,会社_学校名,部署名,役職 FROM ") +
                                  StoreTables::name(QStringLiteral("顧客マスタ")) + QStringLiteral(" WHERE 顧客番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {custNo});
        if (!rs.eof()) {
            CurrentRecipient.Tanto = rs.field(u"担当者").text();
            CurrentRecipient.CustOffice = rs.field(u"会社_学校名").text();
            CurrentRecipient.CustSection = rs.field(u"部署名").text();
            CurrentRecipient.CustPost = rs.field(u"役職").text();
        }
    } catch (const AppError&) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
}

void fMailMast::mnu_select_gyousya_call_Click() {
    QTreeWidget* tree = custTree();
    QTreeWidgetItem* node = tree->currentItem();
    if (node == nullptr)
        return;
    const QString number = QString::number(keyNumber(custTopNode(node)->data(0, kCustKeyRole).toString()));
    const QString name = node->data(0, kCustNameRole).toString();
    auto* owner = findChild<QCheckBox*>(QStringLiteral("chkOwner"));
    if (IMailLinks* links = IMailLinks::instance())
        links->openAgent(this, number, name.isEmpty() ? QString() : name + QStringLiteral("社 情報表示"),
                         owner != nullptr && owner->isChecked());
}

void fMailMast::mnu_select_gyousya_mail_Click() {
    QTreeWidget* tree = custTree();
    QTreeWidgetItem* node = tree->currentItem();
    if (node == nullptr)
        return;
    const qint64 number = keyNumber(custTopNode(node)->data(0, kCustKeyRole).toString());
    ldb::Database db;
    ldb::Recordset rs;
    QString address;
    try {
        mShellKt::OpenMainDatabase(db, false);
        rs = db.openRecordset(QStringLiteral("SELECT 業者Email FROM 業者マスタ WHERE 業者No =?"),
                              ldb::RecordsetKind::Snapshot, 0, {number});
        if (!rs.eof())
            address = rs.field(u"業者Email").text();
    } catch (const AppError&) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    m_mailTargetAgentAddress = address;
    m_mailTargetAgentName = node->data(0, kCustNameRole).toString();
    // The agent key of the templates this mail is composed from.
    CurrentRecipient.AgentName = m_mailTargetAgentName;
    QString subject, body;
    mMail::ChooseTemplateSign(1, 1, subject, body, QString(), QString(), false, false, -1, -1, false, true);
    mMail::OpenMailSendToAddress(m_mailTargetAgentAddress, subject, body, false, {}, 0, 1, 0, QStringLiteral("0"));
}

void fMailMast::pbFind_Click() {
    auto* find = findChild<QPushButton*>(QStringLiteral("pbFind"));
    if (find)
        find->setEnabled(false);
    QWidget* dialog = nullptr;
    const bool opened = WindowRegistry::open(
        FeatureRequest{.menu = this}, fCustSrchRequest{.AddSQL = CustMailCondition(), .Owner = this}, dialog);
    if (opened && dialog != nullptr) {
        dialog->installEventFilter(new SearchWatch(this, dialog));
        hide();
    }
    if (find)
        find->setEnabled(true);
    ReleaseSortButtons();
}

void fMailMast::CustSrchReturn(QWidget* dialog) {
    // The search's query and order become the tree's; the search window tells its
    // query itself (the shared list query stays the customer windows').
    auto* search = dynamic_cast<ICustSrchDialog*>(dialog);
    m_custSQL = search != nullptr ? search->UsingQuery() : CustListQuery.Sql;
    setOrderMode(CustListOrderBy());
    show();
    if (search == nullptr || search->Searched())
        MakeCustTree(m_custSQL, 1, QString(), 2, QString());
}

void fMailMast::pbOpen_Click() {
    const bool easy = EasyMode();
    const QString noted = m_custSQL;
    IMailLinks* links = IMailLinks::instance();
    const QString sql =
        links == nullptr ? QString()
                         : links->findCustomers(this, {.AddSQL = CustMailCondition(),
                                                       .FileName = m_sysFolderPath + WindowsUserName() + QStringLiteral("_Mail_")
                                                                   + QStringLiteral("CustSrchItems.ini"),
                                                       .SysPath = m_sysFolderPath});
    ReleaseSortButtons();
    if (!sql.isEmpty()) {
        m_custSQL = sql;
        MakeCustTree(m_custSQL, 1, QString(), easy ? 1 : 0, QString());
    } else {
        m_custSQL = noted;
    }
}
