// The mail list's pop-up menu mnu_popup_maillist and the commands that change the
// state or the place of the selected mails: open several, delete, move to a folder,
// mark read or unread, turn into received or sent mails. Group rows are skipped by
// every command.
//
// Delete and move walk the selection under the progress window, one mail at a time
// (file first, then its rows in a transaction), and let pending events run between
// mails; they act on the mails' keys taken before their question, never on row numbers.
// Positions are 32-bit: any selection the list can hold runs to its end.

#include "mail/fMailMast.h"
#include "core/os/FileJournal.h"
#include "mail/mMail_history.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>

#include <functional>

#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/FolderDestination.h"
#include "mail/MailFolderTree.h"
#include "mail/mMail_store.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"

namespace {

constexpr int kOpenLimit = 10;
const QString kDeleted = QStringLiteral("削除済\\");

bool isRow(const FlexGrid& grid, int row) { return row >= 1 && row < grid.Rows(); }

bool isMailRow(const FlexGrid& grid, int row) {
    return isRow(grid, row) && !grid.IsSubtotal(row) && !mMail::GridCell(grid, row, "GOID").isEmpty();
}

QString errorText(const AppError& e) {
    return QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
           e.description();
}

// The last level of a folder path with its backslash ("削除済\" for "削除済\" itself).
QString lastLevel(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('\\'), path.size() - 2);
    return path.mid(cut + 1);
}

void closeProgress() {
    if (dProgressBox::isLoaded())
        dProgressBox::instance().CloseWindow();
}

// Walks the mails under the progress window, letting pending events run before each
// one; act says whether it changed the store. True when any mail changed it. The walk
// goes by the mails' keys taken before it, so a refill of the list meanwhile (a receive,
// a compose window's save) never moves its acts onto other mails.
bool walkMails(QWidget* owner, const QList<fMailMast::MailKey>& mails, const QString& text, const QString& caption,
               const std::function<bool(const fMailMast::MailKey&)>& act) {
    const qint32 total = qint32(mails.size());
    dProgressBox::instance().OpenWindow(owner, text, total, caption, false);
    bool changed = false;
    for (qint32 i = 0; i < total; ++i) {
        QCoreApplication::processEvents();
        dProgressBox::instance().ShowWindow(i + 1);
        if (act(mails.at(i)))
            changed = true;
    }
    closeProgress();
    return changed;
}

} // namespace

void fMailMast::connectListMenu(QMenu* menu) {
    for (int index = 0; index < 25; ++index)
        if (QAction* item = menu->findChild<QAction*>(QStringLiteral("mnu_Mail(%1)").arg(index)))
            connect(item, &QAction::triggered, this, [this, index] { mnu_Mail_Click(index); });
}

void fMailMast::mnu_Mail_Click(int index) {
    switch (index) {
    case 0: OpenSelectMail(); break;
    case 2: MakeReplyMail(4, 0); break;
    case 3: MakeReplyMail(6, 0); break;
    case 4: MakeReplyMail(5, 0); break;
    case 6: SetReadState(0); break;
    case 7: SetReadState(1); break;
    case 9: DeleteSelectMail(); break;
    case 10: MoveSelectMail(); break;
    case 11: RegistTroubleMail(); break;
    case 13: ExportSelectMail(); break;
    case 15: SetCustAssign(); break;
    case 16: SetGyosyaAssign(); break;
    case 17: ClearAssign(); break;
    case 19: ChangeMailKind(0); break;
    case 20: ChangeMailKind(3); break;
    case 22: RegistSchedul(); break;
    case 24: ShowMailProperty(); break;
    default: break; // separators
    }
}

void fMailMast::OpenSelectMail() {
    const FlexGrid& list = *m_mailList;
    const QList<int> rows = list.SelectedRows();
    if (rows.size() > kOpenLimit) {
        MsgBox::show(QStringLiteral("選択しているメールの数が多過ぎます。\r\n10個以下にしてください。"),
                     MsgBox::vbExclamation, QStringLiteral("複数Open限界"), this);
        return;
    }
    int opened = 0;
    for (int row : rows)
        if (isMailRow(list, row))
            OpenListMail(row, opened++);
    GetNonReadCount(false);
}

void fMailMast::DeleteSelectMail() {
    const FlexGrid& list = *m_mailList;
    const QList<int> rows = list.SelectedRows();
    if (rows.isEmpty() || list.Rows() <= 1)
        return;
    qint32 mails = 0;
    for (int row : rows)
        if (isRow(list, row) && !list.IsSubtotal(row))
            ++mails;
    // The mails are known by their keys before the question: the list may be filled
    // again while it is up.
    const QList<MailKey> keys = mailKeys(rows);
    const bool deletedFolder = list.property("Tag").toString() == u"Mail" && m_mailTree->currentItem() != nullptr &&
                               lastLevel(m_mailTree->key(m_mailTree->currentItem())) == kDeleted;
    const QString prompt =
        deletedFolder ? QString::number(mails) + QStringLiteral("件のメールを削除すると復元できなくなります。\r\n削除しますか？")
                      : QString::number(mails) + QStringLiteral("件のメールを削除します。");
    if (MsgBox::show(prompt, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                     QStringLiteral("メール削除確認"), this) != MsgBox::vbOK)
        return;

    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        FileJournal moves = mMail::MailFileJournal(db);
        const bool changed = walkMails(this, keys, QStringLiteral("メールデータ削除処理中・・・"),
                                       QStringLiteral("メールデータ削除処理"),
                                       [this, &db, &moves](const MailKey& mail) { return DeleteMail(db, mail, &moves); });
        moves.done();
        if (changed)
            RefreshList(-1);
        db.close();
    } catch (const AppError& e) {
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("メール削除エラー"), this);
        db.close();
        closeProgress();
    }
}

void fMailMast::MoveSelectMail() {
    const FlexGrid& list = *m_mailList;
    const QList<int> rows = list.SelectedRows();
    if (rows.isEmpty() || list.Row() <= 0 || list.Rows() <= 1)
        return;
    const QList<MailKey> keys = mailKeys(rows); // before the choice, which lets the list be filled again
    const QString startKey = m_mailTree->currentItem() ? m_mailTree->key(m_mailTree->currentItem()) : QString();
    const QString target = FolderDestination::choose(this, m_mailFolder, startKey, QStringLiteral("メールの移動先"),
                                                     QStringLiteral("フォルダの選択"));
    if (target.isEmpty())
        return;

    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        FileJournal moves = mMail::MailFileJournal(db);
        const bool changed = walkMails(
            this, keys, QStringLiteral("メールデータ移動処理中・・・"), QStringLiteral("メールデータ移動処理"),
            [this, &db, &target, &moves](const MailKey& mail) {
                return mMail::MoveMailToFolder(db, 1, mail.goid, mailFile(mail), m_mailFolder, target, QString(), &moves);
            });
        moves.done();
        if (changed)
            RefreshList(-1);
        db.close();
    } catch (const AppError& e) {
        closeProgress();
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("フォルダ移動エラー"), this);
        db.close();
    }
}

void fMailMast::SetReadState(qint16 state) {
    FlexGrid& list = *m_mailList;
    if (!isRow(list, list.Row()))
        return;
    try {
        for (int row : list.SelectedRows()) {
            if (!isMailRow(list, row))
                continue;
            const int flag = int(VbConvert::Val(mMail::GridCell(list, row, "フラグ")));
            if (flag > 1 || flag == state)
                continue;
            const QString goid = mMail::GridCell(list, row, "GOID");
            mMail::SetMailFlag(goid, state);
            RefReshNonReadCount(row, mMail::GridCell(list, row, "保存フォルダ"), mMail::GridCell(list, row, "顧客番号"), goid, state == 0,
                                QString());
        }
        GetNonReadCount(false);
        statusPanel(QStringLiteral("MAIL_STATE"))->setText(GetListStateText());
    } catch (const AppError& e) {
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("処理エラー"), this);
    }
}

void fMailMast::ChangeMailKind(qint32 state) {
    const FlexGrid& list = *m_mailList;
    const QString table = ldb::sqltext::bracketName(StoreTables::name(QStringLiteral("メールフォルダ")));
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        // The kind belongs to the mail: every row of its GOID (a sent mail has one per
        // recipient) changes, all chosen mails in one transaction.
        ldb::Transaction tx(db);
        for (int row : list.SelectedRows()) {
            if (!isMailRow(list, row))
                continue;
            const QString goid = mMail::GridCell(list, row, "GOID");
            if (!goid.isEmpty())
                db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET フラグ=? WHERE GOID=?"), {state, goid});
        }
        tx.commit();
        db.close();
    } catch (const AppError& e) {
        // The transaction rolled back: no mail changed.
        db.close();
        MsgBox::show(errorText(e), MsgBox::vbCritical, QStringLiteral("処理エラー"), this);
    }
    RefreshList(-1);
}
