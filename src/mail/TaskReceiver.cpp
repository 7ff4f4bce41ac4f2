/*
 * Puts the mail client's receive code behind the interface the resident task window calls. install
 * registers a factory, and each Receiver it makes owns its account data, POP3 and SMTP clients and
 * tree, all wired into one cMailRead by the constructor. receive then works with the folders given
 * to bind and the account given to loadAccount. The count of known mails lives outside the object
 * in KnownMailCount, so it outlasts a Receiver and is shared with whatever else uses that
 * variable.
 */
#include "mail/TaskReceiver.h"

#include <QApplication>
#include <QMetaObject>
#include <QTreeWidget>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/cMailData.h"
#include "mail/cMailProperty.h"
#include "mail/cMailRead.h"
#include "mail/compose/fMailSend.h"
#include "mail/fMailMast.h"
#include "mail/mMail_ledger.h"
#include "mail/mMail_list.h"
#include "mail/mMail_receive.h"
#include "mail/mMail_store.h"
#include "mail/mMailerHelper.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/mail/Pop3Client.h"
#include "platform/mail/SmtpClient.h"
#include "schedule/ITaskReceiver.h"
#include "ui/WindowRegistry.h"

namespace {

class Receiver : public ITaskReceiver {
public:
    Receiver() {
        // m_read works on the members of this same object: the account data is shared, the clients
        // and the tree are passed by address.
        m_read.SetClsMail(m_data);
        m_read.SetPop(&m_pop);
        m_read.SetSMTP(&m_smtp);
        m_read.SetTree(&m_tree);
    }
    // Releases the receive lock even when the caller leaves early without calling unlock; m_lock
    // still exists while this body runs.
    ~Receiver() override { unlock(); }

    void bind(const QString& mailFolder, const QString& sysMail) override {
        m_read.SetMailFolder(mailFolder);
        m_read.SetMailPath(sysMail);
    }

    TaskMailOptions readOptions(const QString& sysMail) override {
        cMailProperty p;
        p.setSysMailPath(sysMail);
        // The path has to be set before the read. The options go back as plain values, so a later
        // change of the settings shows only at the next call.
        p.MailPropertyRead();
        TaskMailOptions o;
        o.AutoRead = p.AutoRead();
        o.AutoReadMinute = p.AutoReadMinute();
        o.NewMailAlarm = p.NewMailAlarm();
        o.AlarmWay = p.AlarmWay();
        o.OpeningMailRead = p.OpeningMailRead();
        o.TroubleAction = p.TroubleAction();
        o.StopHtml = p.StopHtml();
        o.AllAcountRead = p.AllAcountRead();
        o.UseAcountNo = p.UseAcountNo();
        o.RecipAllType = p.RecipAllType();
        o.RecipAllUser = p.RecipAllUser();
        o.ErrMailDeleteMode = p.ErrMailDeleteMode();
        return o;
    }

    QList<TaskMailAccount> accounts() override {
        QList<TaskMailAccount> list;
        ldb::Database db;
        ldb::Recordset rs;
        try {
            mShellKt::OpenMainDatabase(db, true);
            // Highest 規定 first, then by account number. The set number is bound as a parameter; a
            // text that is not a number converts to 0, the base set.
            rs = db.openRecordset(
                QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 分割番号=? ORDER BY 規定 DESC, 番号"),
                ldb::RecordsetKind::Snapshot, 0, {StoreTables::SelectNumber().toLongLong()});
            for (; !rs.eof(); rs.moveNext())
                list << TaskMailAccount{rs[QStringLiteral("番号")].value().toInt(),
                                        rs[QStringLiteral("アカウント名")].value().toString()};
        } catch (...) {
            // Closes the database on any exception and passes the same one on, so the caller gets
            // either the full list or the error.
            mShellKt::CloseObjects(db, rs);
            throw;
        }
        mShellKt::CloseObjects(db, rs);
        return list;
    }

    // The number is narrowed to 16 bits, so it has to lie between -32768 and 32767.
    void loadAccount(int acountNo) override { m_read.MailConfirm(qint16(acountNo)); }
    QString accountLogin() const override { return m_data->Acount(); }

    int receive(const TaskMailOptions& o, int messageContents, QWidget* owner) override {
        // m_read is kept from one run to the next, so these settings are written anew before each.
        // Clearing CntErrMail makes errorMailCount return 0 unless it is set again after this
        // point.
        m_read.SetTroubleProcess(qint16(o.TroubleAction));
        m_read.SetStopHTML(qint16(o.StopHtml));
        m_read.setMessageContents(messageContents != 0);
        m_read.setCntErrMail(false);
        return m_read.MailReadEx(true, owner);
    }
    // Any text in the client's Tag counts as a receive in progress.
    bool receiving() const override { return !m_pop.Tag.isEmpty(); }
    int errorMailCount() const override { return m_read.CntErrMail() ? m_read.ErrMailCnt() : 0; }

    qint64 storedMailCount(int useAcountNo) override { return mMail::GetMailCount(useAcountNo); }
    qint64 knownMailCount() const override { return KnownMailCount; }
    void setKnownMailCount(qint64 count) override { KnownMailCount = qint32(count); }
    void dropWorkTables() override { mMail::DropMailWorkTables(); }
    void deleteErrorMailIds() override { mMail::DeleteErrMailID(); }

    // The lock name is derived from the login name, not the account number. The handle stays in
    // m_lock, which unlock and the destructor release.
    bool tryLock(const QString& loginName) override {
        return mMail::TryLockDuplicateMailProtect(m_lock, mMail::ReceiveLockName(loginName));
    }
    void unlock() override { mMail::UnlockDuplicateMailProtect(m_lock); }

    bool mailWindowReceiving() const override {
        QWidget* w = nullptr;
        if (!mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), w))
            return false;
        auto* mast = qobject_cast<fMailMast*>(w);
        // Status 1 is the receiving state; a loaded window that is not an fMailMast counts as not
        // receiving.
        return mast != nullptr && mast->GetStatus() == 1;
    }

    // Looks through all top-level windows, hidden ones included, and stops at the first compose
    // window that is not in mode 1.
    bool composeWriting() const override {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A compose window counts as writing unless it shows a mail (mode 1).
            if (auto* compose = qobject_cast<fMailSend*>(w); compose != nullptr && compose->GetStatus() != 1)
                return true;
        }
        return false;
    }

    void showMailWindow(QWidget* from, const QString& sysFolder, const QString& sysMail, const QString& mailFolder,
                        const QString& custSql, const QString& helpFile, int helpPage) override {
        mMailerHelper::ShowMailMast(FeatureRequest{.menu = from}, sysFolder, sysMail, mailFolder, custSql, helpFile,
                                    qint16(helpPage), QString());
    }

    // Does nothing when no mail window is loaded; it never opens one. The list is refreshed with
    // KnownMailCount, so a new count has to be set before this call.
    void refreshMailWindow(int errorMails) override {
        QWidget* w = nullptr;
        if (!mShellKt::FindLoadedForm(QStringLiteral("fMailMast"), w))
            return;
        if (auto* mast = qobject_cast<fMailMast*>(w)) {
            mast->DispErrStatus(errorMails);
            mast->RefreshList(KnownMailCount);
        }
    }

    void showErrorMails() override {
        QWidget* window = nullptr;
        WindowRegistry::open(QStringLiteral("fMailErr"), FeatureRequest{}, window);
    }

private:
    std::shared_ptr<cMailData> m_data = std::make_shared<cMailData>();
    cMailRead m_read;
    Pop3Client m_pop;
    SmtpClient m_smtp;
    QTreeWidget m_tree;
    mMail::ReceiveLockHandle m_lock;
};

} // namespace

namespace TaskReceiver {
// Has to run before the first receiver is asked for. Every call of the factory gives a separate
// object with its own clients and lock handle.
void install() {
    ITaskReceiver::setFactory([] { return std::make_unique<Receiver>(); });
}
} // namespace TaskReceiver
