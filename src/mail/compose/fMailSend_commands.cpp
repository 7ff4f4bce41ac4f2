// Commands on the shown stored mail: the previous or next mail of the opening list,
// delete (to 削除済, from there for good) and the flag with its note in the info bar.

#include "mail/compose/fMailSend.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTextEdit>
#include <QToolBar>

#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/IAgentMailList.h"
#include "mail/ICustomerRegister.h"
#include "mail/ICustomerViewer.h"
#include "mail/IMailPaneReload.h"
#include "mail/fMailMast.h"
#include "mail/mMail_store.h"
#include "mail/settings/fMailSrch.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"

namespace {

const QString kFlagNote = QStringLiteral("　フラグが付いています");
const QString kNonUpdate = QStringLiteral("NonUpdate");

// The open mail search (a closed one may wait for its deletion).
fMailSrch* openMailSearch() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* search = qobject_cast<fMailSrch*>(w); search && !search->isHidden())
            return search;
    return nullptr;
}

} // namespace

void fMailSend::RefreshOpeners(bool withViewer) {
    if (fMailMast* mast = fMailMast::instance())
        mast->RefreshList(-1);
    IMailPaneReload::reloadAll(u"fCustMast");
    IMailPaneReload::reloadAll(u"fAgentMastEx");
    if (withViewer)
        if (ICustomerViewer* viewer = ICustomerViewer::openViewer())
            viewer->ReloadMail();
}

void fMailSend::MoveMail(int move) {
    int kind = 1;
    QString path;
    fMailMast* mast = fMailMast::instance();
    // The register whose list opened the mail first: a customer's own register may stand
    // beside the shared one.
    QList<ICustomerRegister*> registers = ICustomerRegister::visibleRegisters();
    if (auto* own = dynamic_cast<ICustomerRegister*>(m_opener.data()); own && CallCustMast && m_opener->isVisible())
        registers.prepend(own);
    fMailSrch* search = CallMailSrch ? openMailSearch() : nullptr;
    // A mail of the agent register's list steps through that list only.
    IAgentMailList* agents = IAgentMailList::openRegister();
    if (auto* own = dynamic_cast<IAgentMailList*>(m_opener.data()); own && CallAgentMast && m_opener->isVisible())
        agents = own;
    if (search)
        path = search->RequestMailDataPath(move, kind);
    else if (CallAgentMast)
        path = agents ? agents->RequestMailDataPath(move, kind).toString() : QString();
    else if (mast && !CallCustMast)
        path = mast->RequestMailDataPath(move, kind).toString();
    else if (!registers.isEmpty())
        path = registers.first()->RequestMailDataPath(move, kind);
    else if (ICustomerViewer* viewer = ICustomerViewer::openViewer())
        path = viewer->RequestMailDataPath(move, kind).toString();
    else if (agents)
        path = agents->RequestMailDataPath(move, kind).toString();
    else
        return;
    if (path.isEmpty())
        return;
    ClearWindow();
    try {
        Mode = kind;
        const int autoDownLoad = ReadSettings(0);
        ReadMailData = path;
        GOID = QFileInfo(AppEnv::nativePath(path)).completeBaseName();
        ApplyModeLayout();
        m_toolBar->setTag(QStringLiteral("ID_PIN"), kNonUpdate);
        ShowStoredMail(ReadMailData, autoDownLoad);
        m_toolBar->setTag(QStringLiteral("ID_PIN"), QString());
        backUpShownBody();
    } catch (...) {
        // A mail that cannot be shown leaves the window closable.
        m_toolBar->setTag(QStringLiteral("ID_PIN"), QString());
        m_tag = QStringLiteral("1");
        throw;
    }
    m_tag = QStringLiteral("1");
    m_toolBar->band()->setEnabled(true);
    // Laid out again only when it is open: the header text lies in the pane, which the
    // user may have closed.
    if (!m_headerColumn->isHidden())
        ShowHeaderPane(1);
}

void fMailSend::DeleteStoredMail() {
    const QString native = AppEnv::nativePath(ReadMailData);
    if (ReadMailData.isEmpty() || !QFileInfo(native).isFile())
        return;
    const QString normalized = QString(ReadMailData).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString folder = normalized.section(QLatin1Char('\\'), -2, -2) + QLatin1Char('\\');
    const QString goid = QFileInfo(native).completeBaseName();
    int mode = 0;
    if (folder == QStringLiteral("削除済\\")) {
        if (MsgBox::show(QStringLiteral("メールを削除すると復元できなくなります。\r\n削除しますか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         QStringLiteral("メール削除確認"), this) != MsgBox::vbOK)
            return;
        mode = 2;
    }
    ldb::Database mail;
    mShellKt::OpenMainDatabase(mail, true);
    const bool moved = mMail::MoveMailToFolder(mail, mode, goid, ReadMailData, m_mailFolder, QString(), QString());
    mail.close();
    if (!moved)
        return;
    RefreshOpeners(true);
    // Closed as unchanged on purpose: the deletion answers for the mail. Saving an edited
    // unsent mail now would write it back under the same GOID into 未送信フォルダ, while
    // its file just moved to 削除済 stays there without a row.
    m_tag = QStringLiteral("1");
    close();
}

void fMailSend::FlagChanged() {
    const bool on = m_toolBar->toolState(QStringLiteral("ID_PIN")) == 1;
    // Only the previous/next command marks the tool: a click and the display of a
    // stored mail at the window's set-up write the flag and refresh the openers.
    const bool update = m_toolBar->tag(QStringLiteral("ID_PIN")).isEmpty();
    WaitPointer wait;
    if (update && !ReadMailData.isEmpty()) {
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        mail.execute(QStringLiteral("UPDATE ") + StoreTables::name(QStringLiteral("メールフォルダ")) +
                         QStringLiteral(" SET PIN=? WHERE GOID=?"),
                     {on, QFileInfo(AppEnv::nativePath(ReadMailData)).completeBaseName()});
        mail.close();
    }
    const QString code = m_property->property("Tag").toString();
    const bool priority = !code.isEmpty() && code != QLatin1String("3");
    QString caption = m_property->text();
    if (on) {
        if (caption.isEmpty() || !priority)
            caption = QStringLiteral("　このメッセージの状況　：") + kFlagNote;
        else
            caption += QStringLiteral("　／") + kFlagNote;
        m_property->setVisible(true);
    } else if (priority) {
        caption.remove(QStringLiteral("　／") + kFlagNote);
    } else {
        caption.clear();
        m_property->setVisible(false);
    }
    m_property->setText(caption);
    if (update)
        RefreshOpeners(true);
}
