// The document window: mailing marked files and the date stamps after a mail.

#include <QApplication>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "media/IDocumentMail.h"
#include "media/fEstDocuments.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/dialogs/NormalPointer.h"
#include "ui/WaitPointer.h"

namespace {

// Not owned here: setInstance stores the pointer and nothing in this code deletes it. It stays
// null until then, so users of instance() test it before calling through it.
IDocumentMail* g_links = nullptr;

// The first customer address that is filled and allowed; "" when none.
QString customerAddress() {
    // The array order is the priority. If address 0 is filled but its EmailCheck is 0, and address
    // 1 is filled with EmailCheck 1, address 1 is returned, trimmed.
    for (int i = 0; i < 3; ++i)
        if (!CurrentCustomer.Email[i].trimmed().isEmpty() && CurrentCustomer.EmailCheck[i] == 1)
            return CurrentCustomer.Email[i].trimmed();
    return QString();
}

// The number stays 0 for an exception that is not an AppError. The colon is a parameter because
// the two callers differ: the customer stamp passes the full-width form, the agent update the
// ASCII one.
QString errorText(const std::exception& e, const QString& colon) {
    int number = 0;
    QString description = QString::fromStdString(e.what());
    if (const auto* app = dynamic_cast<const AppError*>(&e)) {
        number = app->number();
        description = app->description();
    }
    return QStringLiteral("ErrNumber") + colon + QString::number(number) + u'\n' + QStringLiteral("ErrDescription") +
           colon + description;
}

} // namespace

IDocumentMail* IDocumentMail::instance() {
    return g_links;
}

void IDocumentMail::setInstance(IDocumentMail* links) {
    g_links = links;
}

void fEstDocuments::SendMarkedFiles() {
    if (ReadOnly)
        return;
    // The hourglass stays over this window (disabled) while the chooser and the compose
    // window, where the user works, show the normal pointer.
    WaitPointer wait;
    setCursor(Qt::WaitCursor);
    setEnabled(false);
    const QStringList attachments = GetMarkedFilePaths();
    SendDocumentsMail(attachments);
    // Reached whether the mail was sent, cancelled or refused, because the result of
    // SendDocumentsMail is not looked at here.
    setEnabled(true);
    unsetCursor();
}

// SendDocumentsMail tests these same sources before it composes, so in modes 1 and 2 the address
// returned to it is not empty. Other modes give an empty string.
QString fEstDocuments::GetMailAddress() const {
    if (UseDocMode == 2)
        return customerAddress();
    if (UseDocMode == 1)
        return CurrentCustomer.AgentEmail.trimmed();
    return QString();
}

// True means the compose window reported the mail as sent. A date stamp that fails afterwards
// shows its own message and does not change the result.
bool fEstDocuments::SendDocumentsMail(const QStringList& attachments) {
    if (UseDocMode == 2 && customerAddress().isEmpty()) {
        MsgBox::show(QStringLiteral("顧客のメールアドレスが空又は送信可チェックが付いていません"), MsgBox::vbCritical,
                     QStringLiteral("メール送信"), this);
        return false;
    }
    if (UseDocMode == 1 && CurrentCustomer.AgentEmail.trimmed().isEmpty()) {
        MsgBox::show(QStringLiteral("業者のメールアドレスが設定されていません"), MsgBox::vbCritical,
                     QStringLiteral("メール送信"), this);
        return false;
    }
    IDocumentMail* links = IDocumentMail::instance();
    if (links == nullptr)
        return false;
    IDocumentMail::Mail mail;
    mail.OutlookMode = ConfigSetting.OutlookMode;
    bool chosen = false;
    {
        // The braces limit the normal pointer to this one dialog, so the hourglass is back as soon
        // as the chooser closes.
        const MsgBox::NormalPointer normal;
        chosen = links->chooseTemplate(this, UseDocMode == 2, mail.Subject, mail.Body);
    }
    // Leaving the chooser without a template does not cancel the mail. It goes on with an empty
    // subject and body, and clearing both drops whatever the chooser may have filled in.
    if (!chosen) {
        mail.Subject.clear();
        mail.Body.clear();
    }
    // In mode 0 no recipient, list mode or display name is preset, and the mail carries just the
    // attachments and the template text.
    if (UseDocMode != 0) {
        mail.To = GetMailAddress();
        mail.ToListMode = QString::number(MailListMode);
        mail.DisplayName = UseDocMode == 1 ? CurrentCustomer.AgentName : CurrentCustomer.CustName;
    }
    mail.Attachments = attachments;
    bool sent = false;
    {
        const MsgBox::NormalPointer normal;
        sent = links->send(this, mail);
    }
    // Placed before the test of sent, so the folder is put back after a cancelled mail too.
    if (mail.OutlookMode != 2)
        AppEnv::makeAppFolderCurrent();  // the mail program may have moved it
    if (!sent)
        return false;
    // Set before the stamping, so it remains true even when the database update fails.
    m_mailed = true;
    if (UseDocMode == 2) {
        // The mail rules are offered only if the customer row was found and its stamp committed.
        if (StampCustomerMail()) {
            const MsgBox::NormalPointer normal;  // the rules are offered for choice
            links->applyMailRules(this, DocumentsNumber, CurrentCustomer.CustName);
        }
    } else if (UseDocMode == 1) {
        UpdateAgentMailDate();
    }
    return true;
}

// Puts a new line in front of the customer's history and sets the last mail date. A history "A"
// becomes the stamp line, a CRLF, then "A". Returns false both for a missing customer, without a
// message, and for a database error, with one.
bool fEstDocuments::StampCustomerMail() {
    // One clock reading serves both the history line and the date column, so they cannot disagree
    // around midnight.
    const QDateTime now = Clock::now();
    const QString line = now.toString(QStringLiteral("yy/MM/dd")) + u' ' + now.toString(QStringLiteral("HH:mm")) +
                         QStringLiteral(" メール送信");
    const QString table = StoreTables::name(QStringLiteral("顧客マスタ"));
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        // The UPDATE writes the whole history column back from the text read just before. Both
        // therefore belong in one transaction; a change made by another writer in between would be
        // overwritten.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM ") + table +
                                                 QStringLiteral(" WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {DocumentsNumber});
        const bool found = !rs.eof();
        const QString history = found ? rs[u"接客履歴"].text() : QString();
        rs.close();
        if (found)
            db.execute(QStringLiteral("UPDATE ") + table +
                           QStringLiteral(" SET 最終メール送信日=?, 接客履歴=? WHERE 顧客番号=?"),
                       {now.date().toString(QStringLiteral("yyyy/MM/dd")), line + QStringLiteral("\r\n") + history,
                        DocumentsNumber});
        tx.commit();
        mShellKt::CloseObjects(db);
        return found;
    } catch (const std::exception& e) {
        // The transaction object lives inside the try block, so it is already destroyed when the
        // database is closed here. The database is declared outside so that this handler can reach
        // it.
        mShellKt::CloseObjects(db);
        MsgBox::show(errorText(e, QStringLiteral("：")), MsgBox::vbCritical, QStringLiteral("メール送信"), this);
        return false;
    }
}

// Sets just the date, with no history line. An agent number that matches no row changes nothing
// and gives no message, and errors are shown here rather than returned.
void fEstDocuments::UpdateAgentMailDate() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        db.execute(QStringLiteral("UPDATE 業者マスタ SET メール送信日=? WHERE 業者No=?"),
                   {Clock::today().toString(QStringLiteral("yyyy/MM/dd")), DocumentsNumber});
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db);
        MsgBox::show(errorText(e, QStringLiteral(":")), MsgBox::vbCritical, QStringLiteral("業者メール送信日更新"),
                     this);
    }
}
