#pragma once
// What the mail main window asks of the windows of the folders above mail: the customer
// register of one customer, the agent register of one agent (read-only) and the customer
// find list whose statement chooses the customers of the tree. The program installs its
// one instance at start; tests install a double. Without an instance nothing opens and
// the find list gives no statement.

#include <QString>

class QWidget;

class IMailLinks {
public:
    virtual ~IMailLinks() = default;

    // The customer register of the customer (its instance mode); the window, or nullptr.
    virtual QWidget* openCustomer(const QString& custNo, const QString& caption) = 0;
    // The agent register of one agent read-only (mode 2) with caller as its caller.
    virtual void openAgent(QWidget* caller, const QString& gyosyaNo, const QString& caption, bool notOwnerPass) = 0;

    // The customer find list, modal over parent: its file of search items, the condition
    // always added and the system folder. The chosen statement, empty when cancelled.
    struct CustomerFind {
        QString AddSQL;
        QString FileName;
        QString SysPath;
    };
    virtual QString findCustomers(QWidget* parent, const CustomerFind& find) = 0;

    // The same list in choose mode with fixed keys, for a sorting rule that names a
    // saved customer search: the chosen search's statement, title and number (sql empty
    // when cancelled). Without a list nothing is chosen.
    struct CustomerSearch {
        QString sql;
        QString Title;
        qint32 No = -1;
    };
    virtual CustomerSearch chooseCustomerSearch(QWidget* parent, const CustomerFind& find) {
        Q_UNUSED(parent);
        Q_UNUSED(find);
        return {};
    }
    // The text with its fixed keys replaced by the company, customer and agent values of
    // the moment (a chosen template or signature); without a replacer it stays as it is.
    virtual QString replaceFixedKeys(const QString& text) { return text; }

    // The installed instance (nullptr when none); the installer keeps ownership.
    static IMailLinks* instance();
    static void setInstance(IMailLinks* links);
};
