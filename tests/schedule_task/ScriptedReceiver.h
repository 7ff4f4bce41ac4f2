/*
 * Replaces the task's mail receiver in tests with fixed answers and a record of the questions. A
 * test fills a Script and has the factory build a ScriptedReceiver on it; the task then loads an
 * account and receives, and the test reads the same Script afterwards. Receiver and test share
 * that one Script by reference, so it has to outlive the receiver.
 */
#pragma once
// The resident task's receiver as a script: what it answers and what it was asked.

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

#include "schedule/ITaskReceiver.h"
#include "schedule/ITaskWindow.h"

// What the scripted receiver answers and what it was asked.
struct Script {
    TaskMailOptions options;
    QList<TaskMailAccount> accounts;
    QHash<int, int> results;       // per account number; missing: 0
    QHash<int, QString> logins;    // per account number; missing: "user"
    qint64 stored = 0;
    qint64 known = 0;
    bool mailWindowReceiving = false;
    bool composeWriting = false;
    bool lockFree = true;
    int errorMails = 0;
    QList<int> received;
    int loaded = 0;
    // Stays -1 until a receive has run, which tells "not asked" from a real status.
    int statusDuringReceive = -1;
    std::function<void(int account)> duringReceive;
};

class ScriptedReceiver : public ITaskReceiver {
public:
    explicit ScriptedReceiver(Script& s) : m_s(s) {}
    void bind(const QString&, const QString&) override {}
    TaskMailOptions readOptions(const QString&) override { return m_s.options; }
    QList<TaskMailAccount> accounts() override { return m_s.accounts; }
    // A negative number selects the account from the options: with UseAcountNo 2, loadAccount(-1)
    // loads 2 and loadAccount(5) loads 5.
    void loadAccount(int no) override { m_s.loaded = no < 0 ? m_s.options.UseAcountNo : no; }
    QString accountLogin() const override { return m_s.logins.value(m_s.loaded, QStringLiteral("user")); }
    int receive(const TaskMailOptions&, int, QWidget* owner) override {
        m_s.received << m_s.loaded;
        // The owner has to be an ITaskWindow. Its status is read before the callback, so the
        // callback can't alter the recorded value.
        m_s.statusDuringReceive = dynamic_cast<ITaskWindow*>(owner)->GetStatus();
        if (m_s.duringReceive)
            m_s.duringReceive(m_s.loaded);
        // Looked up after the callback, so a result set during the receive still counts.
        return m_s.results.value(m_s.loaded, 0);
    }
    bool receiving() const override { return false; }
    int errorMailCount() const override { return m_s.errorMails; }
    qint64 storedMailCount(int) override { return m_s.stored; }
    qint64 knownMailCount() const override { return m_s.known; }
    void setKnownMailCount(qint64 c) override { m_s.known = c; }
    void dropWorkTables() override {}
    void deleteErrorMailIds() override {}
    bool tryLock(const QString&) override { return m_s.lockFree; }
    void unlock() override {}
    bool mailWindowReceiving() const override { return m_s.mailWindowReceiving; }
    bool composeWriting() const override { return m_s.composeWriting; }
    void showMailWindow(QWidget*, const QString&, const QString&, const QString&, const QString&, const QString&,
                        int) override {}
    void refreshMailWindow(int) override {}
    void showErrorMails() override {}

private:
    Script& m_s;
};
