#pragma once
// The customer-to-property matching window, in its least form: it takes the contact
// texts of the customer register, which wishes to match and the register's ten wishes
// (references to the same objects, not copies), shows the current customer and the
// chosen wishes, and when it closes calls its owner back and shows the owner again.
//
// Each start makes its own window (create(); tests replace the factory).

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>

#include "matching/wish/cCustMatch.h"

class QLabel;

// What the matching window calls on the window that opened it when it closes.
class ICustMatchOwner {
public:
    virtual ~ICustMatchOwner() = default;
    virtual void ReloadMail() = 0;
    virtual void ReloadSchedul(bool blnCallAnotherForm) = 0;
    virtual void RcpHtyLstSet() = 0;
};

class fCustMatch : public QWidget {
    Q_OBJECT
public:
    explicit fCustMatch(QWidget* parent = nullptr);
    ~fCustMatch() override;

    // A new window (deleted when it closes).
    static fCustMatch* create();
    // Replaces how create() makes a window; an empty function restores the default.
    static void setFactory(std::function<fCustMatch*()> factory);

    // Contact texts shown with the match.
    QString CustTel;
    QString CustFax;
    QString CustCode;
    QString CustOffice;
    QString CustSection;
    // 0: opened by the customer register (the owner is called back); -1: by the
    // customer matching list.
    qint16 CustListLoad = -1;
    // Matching[i] is Matching0 .. Matching9: 1 matches wish i + 1.
    std::array<qint16, 10> Matching{};
    // Set by the matching when it made mails or schedule entries for the customer.
    bool MailsCreated = false;
    bool SchedulesCreated = false;

    // Keeps the owner and references to the wishes, fills the window from
    // CurrentCustomer and its own values and shows it without blocking.
    virtual void SubLoad(QWidget* owner, WishArray& wishes);

    WishArray* wishes() const { return m_wishes; }
    QWidget* owner() const { return m_owner.data(); }
    // The text the window shows.
    QString infoText() const;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QPointer<QWidget> m_owner;
    WishArray* m_wishes = nullptr;
    QLabel* m_info = nullptr;
    bool m_calledBack = false;
};
