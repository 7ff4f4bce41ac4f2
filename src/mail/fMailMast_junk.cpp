// Two commands on the selected mails that change no mail: their senders registered as
// junk addresses, and copies of their stored files exported into a chosen folder.

#include "mail/fMailMast.h"
#include "mail/mMail_history.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/log/cLogger2.h"
#include "core/os/mShlwVB.h"
#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Both commands walk the selected rows of the mail list and skip those without a GOID, such as
// group headings. The junk command hands each sender to AddTroubleAddress, which commits every new
// address in a transaction of its own, so addresses added before an error stay registered. The
// export first takes file paths and subjects out of the grid, then asks for the folder, then
// copies file by file under a free name from ExportTarget. In both, an AppError ends the loop and
// is logged and shown.
constexpr qsizetype kMaxNameBytes = 255;

// The longest front of name whose file name with the suffix fits the file system.
QString fitName(const QString& name, const QString& suffix) {
    // The limit counts UTF-8 bytes, not characters. With ".eml" 251 bytes remain, which is room
    // for 83 kanji of three bytes each.
    const qsizetype room = kMaxNameBytes - suffix.toUtf8().size();
    QString cut = name;
    while (!cut.isEmpty() && cut.toUtf8().size() > room) {
        cut.chop(1);
        // chop removes one UTF-16 unit. When that was the second half of a surrogate pair, the
        // first half has to go as well, or half a character would stay at the end of the name.
        if (!cut.isEmpty() && cut.back().isHighSurrogate())
            cut.chop(1);
    }
    return cut + suffix;
}

} // namespace

// True means that a row was added; an empty or already known address gives false.
bool fMailMast::AddTroubleAddress(ldb::Database& mailDb, const QString& address) {
    if (address.isEmpty())
        return false;
    // The number and the row together: no other user takes the same number meanwhile.
    ldb::Transaction tx(mailDb, ldb::Transaction::Start::Immediate);
    qint64 next = 1;
    {
        ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT MAX(番号) FROM 迷惑メールマスタ"),
                                                 ldb::RecordsetKind::Snapshot);
        // MAX over an empty table still returns one row, holding null, so both tests are needed
        // and the first address gets number 1.
        if (!rs.eof() && !rs.field(0).isNull())
            next = rs.field(0).value().toLongLong() + 1;
        rs.close();
    }
    {
        ldb::Recordset rs = mailDb.openRecordset(QStringLiteral("SELECT 番号 FROM 迷惑メールマスタ WHERE アドレス=?"),
                                                 ldb::RecordsetKind::Snapshot, 0, {address});
        const bool known = !rs.eof();
        rs.close();
        // Nothing has been written up to here, so leaving without a commit loses nothing.
        if (known)
            return false;
    }
    mailDb.execute(QStringLiteral("INSERT INTO 迷惑メールマスタ (番号, アドレス) VALUES (?, ?)"), {next, address});
    tx.commit();
    return true;
}

void fMailMast::RegistTroubleMail() {
    QStringList added;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db, true);
        for (int row : m_mailList->SelectedRows()) {
            if (m_mailList->IsSubtotal(row) || mMail::GridCell(*m_mailList, row, "GOID").isEmpty())
                continue;
            const QString address = mMail::GridCell(*m_mailList, row, "アドレス");
            // Two selected mails of one sender give one entry: the second call finds the address
            // the first one committed.
            if (AddTroubleAddress(db, address))
                added << QStringLiteral(" 『 ") + address + QStringLiteral(" 』");
        }
        db.close();
    } catch (const AppError& e) {
        Logger().ErrorOut(logLine("RegistTroubleMail"), e.number(), e.description(), e.source());
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("迷惑メールアドレス登録エラー"), this);
    }
    // Also reached after an error, so that addresses committed before it are still reported.
    if (added.isEmpty())
        return;
    MsgBox::show(added.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n\r\n") +
                     QStringLiteral("以上のアドレスを迷惑メールアドレスとして登録しました。"),
                 MsgBox::vbInformation, QStringLiteral("迷惑メールアドレス登録OK"), this);
}

// The folder must end in a separator, because the name is appended to it directly.
QString fMailMast::ExportTarget(const QString& folder, const QString& subject) {
    QString name = mShellKt::ReplaceFileNameChars(subject.isEmpty() ? QStringLiteral("無題") : subject, 0,
                                                  QStringLiteral(" "));
    // A subject from outside: no control characters, and nothing that leaves the folder.
    QString clean;
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control)
            clean += c;
    clean.replace(u'/', u' ');
    if (clean.isEmpty() || clean == u"." || clean == u"..")
        clean = QStringLiteral("無題");
    QString target = folder + fitName(clean, QStringLiteral(".eml"));
    // With "A.eml" and "A( 1 ).eml" present the result is "A( 2 ).eml". The number is part of the
    // suffix given to fitName, so a long subject is shortened further and the number is kept.
    for (int n = 1; QFileInfo::exists(AppEnv::nativePath(target)); ++n)
        target = folder + fitName(clean, QStringLiteral("( ") + QString::number(n) + QStringLiteral(" ).eml"));
    return target;
}

void fMailMast::ExportSelectMail() {
    if (m_mailList->Row() < 1)
        return;
    // The mails are taken before the folder choice, which lets the list be filled again.
    struct Exported {
        QString source, subject;
    };
    QList<Exported> mails;
    for (int row : m_mailList->SelectedRows())
        if (!mMail::GridCell(*m_mailList, row, "GOID").isEmpty())
            mails << Exported{rowMailFile(row), mMail::GridCell(*m_mailList, row, "件名")};
    if (m_exportFolder.isEmpty())
        m_exportFolder = AppFolder();
    m_exportFolder = mShlwVB::AddBackslash(
        mWin32Api::BrowseForFolder(this, QStringLiteral("エクスポート先フォルダを選択してください。"), m_exportFolder));
    try {
        // canonicalPath is empty for a folder that does not exist, which becomes error 76. It also
        // resolves links, so the comparison in the loop sets two resolved paths against each
        // other.
        const QString folder = QDir(AppEnv::nativePath(m_exportFolder)).canonicalPath();
        if (folder.isEmpty())
            throw VbError(76, VbError::describe(76), QStringLiteral("fMailMast.ExportSelectMail"));
        for (const Exported& mail : std::as_const(mails)) {
            const QString source = AppEnv::nativePath(mail.source);
            // A mail whose stored file is gone is passed over without a message.
            if (!QFileInfo(source).isFile())
                continue;
            // The name is chosen just before its copy, so two mails with the same subject see each
            // other's files and get different names.
            const QString target = AppEnv::nativePath(ExportTarget(m_exportFolder, mail.subject));
            if (QFileInfo(target).absoluteDir().canonicalPath() != folder)
                throw VbError(75, VbError::describe(75), QStringLiteral("fMailMast.ExportSelectMail"));
            QFile file(source);
            // QFile::copy does not overwrite: a file created under this name since ExportTarget
            // looked makes the copy fail.
            if (!file.copy(target))
                throw VbError::fromFile(file, QStringLiteral("fMailMast.ExportSelectMail"));
            mWin32Api::SetFileTimeNow(target);
        }
    } catch (const AppError& e) {
        Logger().ErrorOut(logLine("ExportSelectMail"), e.number(), e.description(), e.source());
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                         e.description(),
                     MsgBox::vbCritical, QStringLiteral("メールエクスポートエラー"), this);
    }
}
