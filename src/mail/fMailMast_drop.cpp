// Mail files dropped onto a folder of the folder tree, or onto the mail list (then
// into the folder selected in the tree): each file is read as a message
// and filed into that folder as a received mail, through the storing path of a
// receive run (the work table of the drop, the Message-ID ledger, the mail row and
// the message file named by its new GOID). The dropped files stay as they are.
//
// A message whose Message-ID the ledger holds already counts as taken in and is not
// stored again. The mail box node takes no drops: a mail there would lie loose in the
// mail box folder, which the window empties at its next start.

#include "mail/fMailMast.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>

#include "core/log/cLogger2.h"
#include "core/os/mGuid.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/MailFolderTree.h"
#include "mail/cMailRead.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/mail/MimeMessage.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

QString fMailMast::makeWorkTable(ldb::Database& mailDb) {
    QString name = mGuid::CreateGuidString();
    name.remove(u'{');
    name.remove(u'}');
    name.remove(u'-');
    mMail::MakeDmyTable(name, mailDb);
    return name;
}

namespace {

// Drops onto the mail list's viewport: the files go into the folder selected in the
// tree, with the tree's rules (no highlight here).
class ListDrops : public QObject {
public:
    explicit ListDrops(fMailMast* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            drag->setDropAction(allowed(drag) ? Qt::CopyAction : Qt::IgnoreAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const bool ok = allowed(drop);
            drop->setDropAction(ok ? Qt::CopyAction : Qt::IgnoreAction);
            drop->accept();
            if (ok)
                // The import runs after the drop has returned, so the dragging program is free.
                QMetaObject::invokeMethod(
                    m_window,
                    [w = m_window, files = MailFolderTree::droppedFiles(drop->mimeData()), key = targetKey()] {
                        w->MailDropFiles(files, key);
                    },
                    Qt::QueuedConnection);
            return true;
        }
        default: return false;
        }
    }

private:
    QString targetKey() const {
        MailFolderTree* tree = m_window->mailTree();
        return tree && tree->currentItem() ? tree->key(tree->currentItem()) : QString();
    }
    bool allowed(const QDropEvent* event) const {
        return m_window->MailDropAllowed(MailFolderTree::droppedFiles(event->mimeData()), targetKey());
    }
    fMailMast* m_window;
};

} // namespace

void fMailMast::connectListDrops() {
    m_mailList->viewport()->setAcceptDrops(true);
    m_mailList->viewport()->installEventFilter(new ListDrops(this));
}

bool fMailMast::MailDropAllowed(const QStringList& files, const QString& key) const {
    if (files.isEmpty() || key.isEmpty() || key == NonReadKey() || key == MailBoxKey())
        return false;
    for (const QString& file : files)
        if (!file.endsWith(QStringLiteral(".eml"), Qt::CaseSensitive))
            return false;
    return true;
}

qint16 fMailMast::takeInMessage(ldb::Database& mainDb, ldb::Database& mailDb, MimeMessage& message,
                                const QString& workTable, int number, const QString& key) {
    if (message.charset().toLower() == "cp932")
        message.setCharset("Shift_JIS");
    const QString messageId = cMailRead::GetMessageID(message);
    if (!messageId.isEmpty()) {
        ldb::Recordset rs = mailDb.openRecordset(
            QStringLiteral("SELECT GOID FROM ") +
                ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メッセージIDマスタ"))) +
                QStringLiteral(" WHERE メッセージID=? AND エラーフラグ=False"),
            ldb::RecordsetKind::Snapshot, 0, {messageId});
        const bool known = !rs.eof();
        rs.close();
        if (known)
            return 1;
    }
    return m_mailRead->SaveDmyTable(mainDb, mailDb, message, workTable, number, key);
}

int fMailMast::MailDropFiles(const QStringList& files, const QString& key) {
    if (files.isEmpty() || !MailDropAllowed(files, key) || !m_mailRead)
        return 0;
    int notTaken = 0;
    int done = 0;
    ldb::Database mainDb;
    ldb::Database mailDb;
    QString workTable;
    bool failed = false;
    try {
        mShellKt::OpenMainDatabase(mainDb);
        mShellKt::OpenMainDatabase(mailDb, true);
        workTable = makeWorkTable(mailDb);
        for (int i = 0; i < files.size(); ++i) {
            MimeMessage message;
            if (!message.loadFile(files[i]))
                throw VbError(53, VbError::describe(53) + QStringLiteral(" ") + QFileInfo(files[i]).fileName(),
                              QStringLiteral("fMailMast.MailDropFiles"));
            if (takeInMessage(mainDb, mailDb, message, workTable, i + 1, key) != 0)
                ++notTaken;
            ++done;
        }
    } catch (const AppError& e) {
        failed = true;
        Logger().ErrorOut(logLine("MailDropFiles"), e.number(), e.description(), e.source());
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("メール読み込みエラー"), this);
    }
    // The work table goes on every path.
    if (!workTable.isEmpty() && mailDb.isOpen())
        mMail::DeleteDmyTable(workTable, mailDb);
    mShellKt::CloseObjects(mailDb);
    mShellKt::CloseObjects(mainDb);
    if (notTaken < done)
        RefreshList(-1);
    if (failed)
        return -1;
    if (notTaken > 0)
        MsgBox::show(QString::number(notTaken) + QStringLiteral("件のメールは既に取込済なので取込を行いませんでした。"),
                     MsgBox::vbInformation, QStringLiteral("取込済データ有"), this);
    return notTaken;
}
