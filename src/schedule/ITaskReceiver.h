#pragma once
// What the resident task window needs of the mail client for its periodic receive: the
// mail options, the receiver bound to the window, the stored-mail count and the state of
// the mail windows. The mail client installs the factory at start; tests install a
// double. Without a factory the task window receives nothing.

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

// The mail options the task reads for every tick and run (the user's mail options file).
struct TaskMailOptions {
    int AutoRead = 0;
    int AutoReadMinute = 5;
    int NewMailAlarm = 1;
    QString AlarmWay = QStringLiteral("Normal");
    int OpeningMailRead = 0;
    int TroubleAction = 0;
    int StopHtml = 0;
    int AllAcountRead = 0;
    int UseAcountNo = 0;
    int RecipAllType = 0;
    int RecipAllUser = 0;
    int ErrMailDeleteMode = 0;
};

struct TaskMailAccount {
    int number = 0;
    QString name;
};

class ITaskReceiver {
public:
    virtual ~ITaskReceiver() = default;

    // Binds the receiver to the data set's mail folder ("mail<n>\") and the options file.
    virtual void bind(const QString& mailFolder, const QString& sysMail) = 0;
    virtual TaskMailOptions readOptions(const QString& sysMail) = 0;
    // The accounts of the selected data set, the default account first.
    virtual QList<TaskMailAccount> accounts() = 0;
    // Loads an account into the receiver (-1: the options' default account).
    virtual void loadAccount(int acountNo) = 0;
    // The log-in name of the loaded account ("" when none is loaded).
    virtual QString accountLogin() const = 0;
    // Receives the loaded account without message boxes: the mails taken in, 0 when
    // there were none, -1 when the account cannot be received.
    virtual int receive(const TaskMailOptions& options, int messageContents, QWidget* owner) = 0;
    // True while a receive of this receiver runs.
    virtual bool receiving() const = 0;
    // The failed mails the last receive stored (0 when none).
    virtual int errorMailCount() const = 0;

    // The mails of the data set whose account exists (0 for an account number <= 0).
    virtual qint64 storedMailCount(int useAcountNo) = 0;
    // The program-wide count of mails last seen, shared with the mail window.
    virtual qint64 knownMailCount() const = 0;
    virtual void setKnownMailCount(qint64 count) = 0;
    virtual void dropWorkTables() = 0;
    virtual void deleteErrorMailIds() = 0;

    // The lock that keeps two receivers of one user apart; false when it is held elsewhere.
    virtual bool tryLock(const QString& loginName) = 0;
    virtual void unlock() = 0;

    // True while the mail main window receives itself.
    virtual bool mailWindowReceiving() const = 0;
    // True while a compose window writes a mail (one that only shows a stored mail does not count).
    virtual bool composeWriting() const = 0;
    // Opens or restores the mail main window.
    virtual void showMailWindow(QWidget* from, const QString& sysFolder, const QString& sysMail,
                                const QString& mailFolder, const QString& custSql, const QString& helpFile,
                                int helpPage) = 0;
    // After new mail: the mail window, when open, shows the failed-mail count and reloads
    // its list.
    virtual void refreshMailWindow(int errorMails) = 0;
    // Shows the list of failed receptions.
    virtual void showErrorMails() = 0;

    using Factory = std::function<std::unique_ptr<ITaskReceiver>()>;
    // A receiver for one task window, or nullptr without a factory.
    static std::unique_ptr<ITaskReceiver> create();
    static void setFactory(Factory factory);
};
