// The account rows of メールアカウントマスタ: the list of the selected data set, reading
// one account into the editor, writing it back, deleting it with the release of its
// mails, the numbering and the used account (UseAcountNo<n> of the user's SysMail.ini).

#include "mail/settings/fMailSet.h"

#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include "core/config/SettingsFile.h"
#include "core/log/ErrorInfo.h"
#include "core/os/mLockKey.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The number of the selected data set, compared with 分割番号 in the queries below. Text that is no
// number converts to 0.
qint64 dataSet() {
    return StoreTables::SelectNumber().toLongLong();
}

// The key carries the data set number, so the sets keep separate used accounts in one section: set
// 2 has UseAcountNo2.
QString useAcountKey() {
    return QStringLiteral("UseAcountNo") + StoreTables::SelectNumber();
}

// An account number as typed or listed: one to nine digits, else none (0).
qint64 parseNumber(const QString& text) {
    // Blanks around the number are tolerated, so " 12 " gives 12. "1a", full-width digits and a
    // text of ten digits give 0, which callers treat as no account number.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 9)
        return 0;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return 0;
    return t.toLongLong();
}

// Texts pass through the same RemoveNewLines call here as in ReadAcount, so a value is treated
// alike on its way into the row and out of it.
QString cleaned(const VbTextBox* box) {
    return mShellKt::RemoveNewLines(box->text(), true);
}

void notFound(const QString& text, QWidget* parent) {
    MsgBox::show(text, MsgBox::vbCritical, QStringLiteral("アカウント未検出"), parent);
}

} // namespace

bool fMailSet::SameServer(const QString& host, const QString& port, const QString& storedHost,
                          const QString& storedPort) {
    // The host ignores case, the port is compared as trimmed text: POP.LOCAL with " 110" equals
    // pop.local with "110", but "0110" is a different port from "110". An empty host matches
    // nothing, so two blank servers do not share a remembered state.
    return !host.isEmpty() && host.compare(mShellKt::RemoveNewLines(storedHost, true), Qt::CaseInsensitive) == 0 &&
           port.trimmed() == storedPort.trimmed();
}

void fMailSet::noteTested(cMailData::Server server, const cMailData& account) {
    const bool pop3 = server == cMailData::Server::Pop3;
    // Slot 0 belongs to POP3 and slot 1 to SMTP. The name and port are kept with the state because
    // the boxes can be edited after the test; TlsToSave uses the result if they still match. A
    // later test of the same kind replaces the slot.
    m_tested[pop3 ? 0 : 1] = {pop3 ? account.pop3() : account.smtp(), pop3 ? account.POP3PortNo() : account.SMTPPortNo(),
                              account.TlsState(server)};
}

// Chooses the TLS state for the row in order of trust: what a connection test saw on exactly this
// host and port, then the stored state if the server is unchanged, then 0. Changing port 110 to
// 995 without a test therefore saves 0, and with a test of 995 it saves the state seen there.
qint64 fMailSet::TlsToSave(cMailData::Server server, const QString& host, const QString& port,
                           const QString& storedHost, const QString& storedPort, qint64 stored) const {
    const TestedTls& tested = m_tested[server == cMailData::Server::Pop3 ? 0 : 1];
    if (tested.state != cMailData::TlsNotSeen && SameServer(host, port, tested.host, tested.port))
        return tested.state;
    return SameServer(host, port, storedHost, storedPort) ? stored : 0;
}

// Fills the grid with the accounts of the selected data set in number order, then marks the used
// one. That mark comes from the ini file and not from the 規定 column of the table.
void fMailSet::MakeAcountList() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(
            QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 分割番号=? ORDER BY 番号 ASC"),
            ldb::RecordsetKind::Snapshot, 0, {dataSet()});
        const int numberCol = m_vsAcount->ColIndex(QStringLiteral("番号"));
        const int nameCol = m_vsAcount->ColIndex(QStringLiteral("アカウント名"));
        const int usedCol = m_vsAcount->ColIndex(QStringLiteral("既定"));
        // Only the header row stays. This happens after the query has succeeded, so a database
        // that cannot be opened leaves the list as it was.
        m_vsAcount->setRows(1);
        for (; !rs.eof(); rs.moveNext()) {
            const int row = m_vsAcount->Rows();
            m_vsAcount->setRows(row + 1);
            const QString number = rs[u"番号"].text();
            m_vsAcount->setTextMatrix(row, nameCol, rs[u"アカウント名"].text());
            m_vsAcount->setTextMatrix(row, numberCol, number);
            m_vsAcount->setTextMatrix(row, usedCol, QStringLiteral("False"));
            // The number is also kept as row data, which the search for the used account below
            // compares.
            m_vsAcount->setRowData(row, number);
        }
        // The first account is selected for now; the used account takes over the selection below
        // if it is in the list.
        if (m_vsAcount->Rows() > 1) {
            m_vsAcount->setRow(1);
            m_vsAcount->setCol(1);
        }
        mShellKt::CloseObjects(db, rs);

        // Without an ini file or an entry the value is 0. If no listed account has the number
        // read, no row is marked and the first one stays current.
        const qint64 used = SysMail.isEmpty() ? 0
                                              : SettingsFile(SysMail).readInteger(QStringLiteral("Property"),
                                                                                  useAcountKey(), 0);
        for (int row = 1; row < m_vsAcount->Rows(); ++row)
            if (m_vsAcount->RowData(row).toString() == QString::number(used)) {
                m_vsAcount->setTextMatrix(row, usedCol, QStringLiteral("True"));
                m_vsAcount->setRow(row);
                break;
            }
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        showError(e, {.title = QStringLiteral("アカウント一覧"), .procedure = QStringLiteral("fMailSet.MakeAcountList"),
                      .parent = this});
    }
}

// Loads one row into the editor and turns to the editor page. Returns false, with a message
// already given, when the row is missing or the database fails; the page is then not switched. The
// mode tag is left empty, which pbOK_Click reads as an edit.
bool fMailSet::ReadAcount(const QString& number) {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 番号=? AND 分割番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {parseNumber(number), dataSet()});
        // The clearing comes once the query has succeeded and before the first field is set, so
        // nothing of the account edited before stays in the text boxes.
        ClearEditor();
        if (rs.eof()) {
            mShellKt::CloseObjects(db, rs);
            notFound(QStringLiteral("メールアカウントが見つかりませんでした。"), this);
            return false;
        }
        const auto text = [&](const char16_t* column) { return mShellKt::RemoveNewLines(rs[column].text(), true); };
        m_txtNo->setText(rs[u"番号"].text());
        m_txtUserName->setText(text(u"名前"));
        m_txtMailAddress->setText(text(u"Email"));
        m_txtPOP3->setText(text(u"pop3"));
        m_txtSMTP->setText(text(u"smtp"));
        m_txtAcount->setText(text(u"アカウント名"));
        // Decoding needs the text as it was stored, so the line breaks are removed from the result
        // and not from the encoded form.
        m_txtPassword->setText(mShellKt::RemoveNewLines(mLockKey::DecodeText(rs[u"パスワード"].text()), true));
        const qint64 kind = rs[u"SMTP認証"].toLong();
        // The column holds 0 for no login and otherwise the button index plus one: 3 ticks the box
        // and checks m_opnSmtpLogin[2]. The box comes before the button because
        // SetAttestationControls picks the first button when none is checked, and the stored
        // choice has to win over that.
        m_chkSMTPAttestation->setValue(kind > 0 ? 1 : 0);
        if (kind >= 1 && kind <= 3)
            m_opnSmtpLogin[kind - 1]->setChecked(true);
        // Only kind 2 has its own login to show. For the other kinds the boxes stay empty and
        // WriteAcount keeps what the row holds.
        if (kind == 2) {
            m_txtAttestationAcount->setText(text(u"SMTP認証アカウント"));
            m_txtAttestationPassWord->setText(
                mShellKt::RemoveNewLines(mLockKey::DecodeText(rs[u"SMTP認証パスワード"].text()), true));
        }
        m_txtPOPPortNo->setText(rs[u"pop3ポート番号"].text());
        m_txtSMTPPortNo->setText(rs[u"SMTPポート番号"].text());
        m_sldTimeOut->setValue(int(rs[u"タイムアウト"].toLong()));
        // This box is set before the delete box, since nonDeleteClicked clears and locks the
        // latter when no copy is kept.
        m_chkMailNonDelete->setValue(rs[u"サーバーにコピー"].toBool() ? 1 : 0);
        // The number of days doubles as the tick: 7 gives a ticked box with "7", 0 gives an
        // unticked one with "0". WriteAcount stores 0 for an unticked box in turn.
        const qint64 days = rs[u"保管日数"].toLong();
        m_chkDeleteServer->setValue(days >= 1 ? 1 : 0);
        m_txtSaveDate->setText(QString::number(days));
        // ClearEditor has already left the box at 0, so setting 0 again need not raise a click;
        // the login controls are therefore locked directly.
        if (m_chkSMTPAttestation->value() == 0)
            SetAttestationControls(0);
        // The page turns only when the fields are filled, so an error on the way leaves the list
        // in front.
        m_ssChange->setCurrentIndex(1);
        mShellKt::CloseObjects(db, rs);
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        showError(e, {.title = QStringLiteral("アカウント読込エラー"), .procedure = QStringLiteral("fMailSet.ReadAcount"),
                      .parent = this});
        return false;
    }
}

// True when no account of the data set carries the 規定 mark, so the first account saved in a set
// receives it. It works on the caller's database so that WriteAcount can ask inside its
// transaction.
bool fMailSet::NoDefaultAcount(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 規定 FROM メールアカウントマスタ WHERE 規定=true AND 分割番号=?"),
        ldb::RecordsetKind::Snapshot, 0, {dataSet()});
    const bool none = rs.eof();
    rs.close();
    return none;
}

// Checks the name and address, then inserts or updates the row in one transaction. On success the
// final number is in m_txtNo and the list page is in front; on false a message has been shown and
// the editor keeps its input.
bool fMailSet::WriteAcount(const QString& number, bool edit) {
    if (m_txtUserName->text().isEmpty()) {
        MsgBox::show(QStringLiteral("名前が設定されていません。"), MsgBox::vbCritical, QStringLiteral("名前未登録"), this);
        return false;
    }
    if (m_txtMailAddress->text().isEmpty()) {
        MsgBox::show(QStringLiteral("メールアドレスが設定されていません。"), MsgBox::vbCritical,
                     QStringLiteral("メールアドレス未登録"), this);
        return false;
    }
    const qint64 set = dataSet();
    const bool ticked = m_chkSMTPAttestation->value() != 0;
    // -1 means that no button is checked. A new account then gets kind 0, while an edit keeps the
    // kind stored in the row.
    int option = -1;
    for (int i = 0; i < 3; ++i)
        if (m_opnSmtpLogin[i]->isChecked())
            option = i;
    const bool ownLogin = ticked && option == 1;
    const QString pop3 = cleaned(m_txtPOP3);
    const QString smtp = cleaned(m_txtSMTP);
    const QString pop3Port = m_txtPOPPortNo->text();
    const QString smtpPort = m_txtSMTPPortNo->text();
    // An unticked box saves 0, whatever number still stands in the greyed days box. Text that is
    // no number becomes 0 as well, so the account shows an unticked box when it is read again.
    const qint64 days = m_chkDeleteServer->value() != 0 ? m_txtSaveDate->text().trimmed().toLongLong() : 0;

    ldb::Database db;
    ldb::Recordset rs;
    // An edit of an empty number looks up 99999 and finds nothing; a new account whose
    // number is empty, invalid or taken meanwhile gets the next free one.
    qint64 no = number.trimmed().isEmpty() ? (edit ? 99999 : 0) : parseNumber(number);
    try {
        mShellKt::OpenMainDatabase(db, true);
        // The number, its test, the row and the default mark are one step under the
        // write lock: two users saving at once get two numbers and one default.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        // These twelve values open both statements in the same column order. The placeholders have
        // no names, so a column added here has to be added at the same place in the INSERT and in
        // the UPDATE.
        QVariantList values{cleaned(m_txtUserName), cleaned(m_txtMailAddress), pop3, smtp, cleaned(m_txtAcount),
                            mLockKey::EncodeText(cleaned(m_txtPassword)), pop3Port, smtpPort,
                            m_sldTimeOut->value(), m_chkMailNonDelete->value() != 0, days, set};
        if (!edit) {
            // CheckAcountNo returns the number itself when it is free. If the editor previewed 5
            // and another user has saved 5 since, it returns 6, the comparison fails and the next
            // free number is taken under the lock.
            if (no <= 0 || CheckAcountNo(db, no) != no)
                no = NextAcountNo(db).toLongLong();
            const qint16 kind = !ticked ? 0 : option >= 0 ? qint16(option + 1) : 0;
            // The order follows the last seven columns of the INSERT. A new account has no stored
            // server, so empty texts are passed for it and a TLS state other than 0 can come only
            // from a connection test.
            values << kind << (ownLogin ? cleaned(m_txtAttestationAcount) : QString())
                   << (ownLogin ? mLockKey::EncodeText(cleaned(m_txtAttestationPassWord)) : QString())
                   << NoDefaultAcount(db) << no
                   << TlsToSave(cMailData::Server::Pop3, pop3, pop3Port, QString(), QString(), 0)
                   << TlsToSave(cMailData::Server::Smtp, smtp, smtpPort, QString(), QString(), 0);
            db.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (名前, Email, pop3, smtp, アカウント名, パスワード, "
                                      "pop3ポート番号, SMTPポート番号, タイムアウト, サーバーにコピー, 保管日数, 分割番号, "
                                      "SMTP認証, SMTP認証アカウント, SMTP認証パスワード, 規定, 番号, POP3暗号化, SMTP暗号化) "
                                      "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                       values);
        } else {
            rs = db.openRecordset(QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 番号=? AND 分割番号=?"),
                                  ldb::RecordsetKind::Snapshot, 0, {no, set});
            if (rs.eof()) {
                // The transaction ends before the message appears, so the write lock is not held
                // while the user reads it.
                tx.rollback();
                mShellKt::CloseObjects(db, rs);
                notFound(QStringLiteral("編集メールアカウントが見つかりませんでした。"), this);
                return false;
            }
            const qint64 kind = !ticked ? 0 : option >= 0 ? option + 1 : rs[u"SMTP認証"].toLong();
            // Without an own login the stored account and password stay in the row, so passing
            // through another login kind does not lose them. The stored password is already
            // encoded and must not be encoded again.
            const QString account = ownLogin ? cleaned(m_txtAttestationAcount) : rs[u"SMTP認証アカウント"].text();
            const QString password = ownLogin ? mLockKey::EncodeText(cleaned(m_txtAttestationPassWord))
                                              : rs[u"SMTP認証パスワード"].text();
            // The TLS memory belongs to the server it was seen on: a new name or port
            // starts it afresh (with what the connection test learned of it).
            const qint64 pop3Tls = TlsToSave(cMailData::Server::Pop3, pop3, pop3Port, rs[u"pop3"].text(),
                                             rs[u"pop3ポート番号"].text(), rs[u"POP3暗号化"].toLong());
            const qint64 smtpTls = TlsToSave(cMailData::Server::Smtp, smtp, smtpPort, rs[u"smtp"].text(),
                                             rs[u"SMTPポート番号"].text(), rs[u"SMTP暗号化"].toLong());
            rs.close();
            // Five more columns, then the two values of the WHERE clause. 規定 is not among the
            // columns, so an edit leaves the default mark as it is.
            values << kind << account << password << pop3Tls << smtpTls << no << set;
            db.execute(QStringLiteral("UPDATE メールアカウントマスタ SET 名前=?, Email=?, pop3=?, smtp=?, アカウント名=?, "
                                      "パスワード=?, pop3ポート番号=?, SMTPポート番号=?, タイムアウト=?, サーバーにコピー=?, "
                                      "保管日数=?, 分割番号=?, SMTP認証=?, SMTP認証アカウント=?, SMTP認証パスワード=?, "
                                      "POP3暗号化=?, SMTP暗号化=? WHERE 番号=? AND 分割番号=?"),
                       values);
        }
        tx.commit();
        mShellKt::CloseObjects(db, rs);
    } catch (const AppError& e) {
        // tx belongs to the try block and is destroyed when the exception leaves it, so the
        // transaction object is gone before the database is closed.
        mShellKt::CloseObjects(db, rs);
        showError(e, {.title = QStringLiteral("アカウント情報保存エラー"),
                      .numberLabel = QStringLiteral("ErrNumber:"),
                      .lineBreak = QStringLiteral("\r\n"),
                      .procedure = QStringLiteral("fMailSet.WriteAcount"),
                      .parent = this});
        return false;
    }
    // pbOK_Click reads the saved number from this box, since it can differ from the one passed in.
    m_txtNo->setText(QString::number(no));
    MsgBox::show(QStringLiteral("アカウントを") + (edit ? QStringLiteral("編集") : QStringLiteral("作成")) +
                     QStringLiteral("しました。"),
                 MsgBox::vbInformation, QStringLiteral("アカウント作成成功"), this);
    m_ssChange->setCurrentIndex(0);
    return true;
}

// Asks with the account's name, then deletes the row and releases its mails. False means
// cancelled, not found or failed.
bool fMailSet::DeleteAcount(const QString& number) {
    const qint64 no = parseNumber(number);
    const qint64 set = dataSet();
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT アカウント名 FROM メールアカウントマスタ WHERE 番号=? AND 分割番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {no, set});
        if (rs.eof()) {
            mShellKt::CloseObjects(db, rs);
            notFound(QStringLiteral("メールアカウントが見つかりませんでした。"), this);
            return false;
        }
        const QString name = rs[u"アカウント名"].text();
        // The query is closed and no transaction is open yet while the question stands, so a user
        // who leaves it open does not block the others from writing.
        rs.close();
        if (MsgBox::show(QStringLiteral("指定のアカウント\r\n\r\n『 ") + name +
                             QStringLiteral(" 』\r\n\r\nを削除します。\r\n\r\n削除してもよろしいですか？"),
                         MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                         QStringLiteral("アカウント削除確認"), this) != MsgBox::vbOK) {
            mShellKt::CloseObjects(db);
            return false;
        }
        // The row and the release of its mails are one change: a failure between them
        // would leave mails on a number the next new account gets again.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        // Another user may have deleted the row while the question was open. A count of 0 shows
        // this, and the change ends without touching the mails.
        if (db.execute(QStringLiteral("DELETE FROM メールアカウントマスタ WHERE 番号=? AND 分割番号=?"), {no, set}) == 0) {
            tx.rollback();
            mShellKt::CloseObjects(db);
            notFound(QStringLiteral("メールアカウントが見つかりませんでした。"), this);
            return false;
        }
        ResetMailAcountID(db, no);
        tx.commit();
        mShellKt::CloseObjects(db);
        return true;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db, rs);
        showError(e, {.title = QStringLiteral("アカウント削除エラー"), .procedure = QStringLiteral("fMailSet.DeleteAcount"),
                      .parent = this});
        return false;
    }
}

// The form for callers without an open database: it brings its own transaction around the overload
// below. An invalid number parses to 0, for which the overload changes nothing.
void fMailSet::ResetMailAcountID(const QString& number) {
    if (number.trimmed().isEmpty())
        return;
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        ldb::Transaction tx(db);
        ResetMailAcountID(db, parseNumber(number));
        tx.commit();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("アカウント削除エラー"),
                      .procedure = QStringLiteral("fMailSet.ResetMailAcountID"), .parent = this});
    }
}

// Sets the account of the matching mails to 0 in the tables whose name contains メールフォルダ. It opens
// no transaction, so a caller that needs the whole change or none of it must hold one, as
// DeleteAcount does. No data set is needed in the condition because account numbers are handed out
// across the sets.
void fMailSet::ResetMailAcountID(ldb::Database& db, qint64 number) {
    // 0 is the value of a released mail, so there is nothing to release for it.
    if (number <= 0)
        return;
    for (const ldb::TableDefInfo& t : db.tableDefs()) {
        if (!t.name.contains(QStringLiteral("メールフォルダ")))
            continue;
        QString table;
        try {
            // A table name cannot be bound as a parameter and has to stand in the text of the
            // statement, hence the bracketing; the number is bound.
            table = ldb::sqltext::bracketName(t.name);
        } catch (const ldb::DbError&) {
            continue; // a name no statement can hold is none of the mail tables
        }
        db.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET アカウントID=0 WHERE アカウントID=?"),
                   {number});
    }
}

// Gives the preview for pbAdd_Click. Nothing is reserved, and on failure the empty text makes
// WriteAcount look for a number when saving.
QString fMailSet::NextAcountNo() {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db, true);
        const QString next = NextAcountNo(db);
        mShellKt::CloseObjects(db);
        return next;
    } catch (const AppError& e) {
        mShellKt::CloseObjects(db);
        showError(e, {.title = QStringLiteral("アカウント番号"), .procedure = QStringLiteral("fMailSet.NextAcountNo"),
                      .parent = this});
        return QString();
    }
}

QString fMailSet::NextAcountNo(ldb::Database& db) {
    // The maximum runs over the whole table without 分割番号, so two data sets do not share an account
    // number.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT max(番号) as 最大数 FROM メールアカウントマスタ"),
                                         ldb::RecordsetKind::Snapshot);
    // The maximum of an empty table is null, which starts the numbering at 1; a maximum of 7 gives
    // 8.
    qint64 candidate = rs.eof() || rs[u"最大数"].isNull() ? 1 : rs[u"最大数"].toLong() + 1;
    rs.close();
    // Repeats until a number comes back unchanged, which means it is free: if 8 were taken the
    // check returns 9, and a free 9 ends the loop.
    for (qint64 checked = CheckAcountNo(db, candidate); checked != candidate; checked = CheckAcountNo(db, candidate))
        candidate = checked;
    return QString::number(candidate);
}

// Looks one step ahead only: the number plus one returned for a taken number is itself untested,
// so callers have to check it again or compare the result with what they passed.
qint64 fMailSet::CheckAcountNo(ldb::Database& db, qint64 number) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 番号 FROM メールアカウントマスタ WHERE 番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {number});
    const bool taken = !rs.eof();
    rs.close();
    return taken ? number + 1 : number;
}

// Stores the used account of the selected data set. True means the write was confirmed, which
// pbRegulation_Click waits for before it changes the grid.
bool fMailSet::WriteUseAcountNo(const QString& number) {
    try {
        cPrivateProfile ini;
        ini.setFileName(SysMail);
        ini.setSectionName(QStringLiteral("Property"));
        ini.setKeyName(useAcountKey());
        // The result of the write is checked here, so a file that cannot be written is reported
        // instead of passing as saved.
        IniFile::requireWritten(ini.SetStrValue(number) != 0, QStringLiteral("fMailSet.WriteUseAcountNo"));
        return true;
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("既定に設定"), .procedure = QStringLiteral("fMailSet.WriteUseAcountNo"),
                      .parent = this});
        return false;
    }
}

void fMailSet::pbRegulation_Click() {
    const int row = currentDataRow();
    if (row == 0)
        return;
    const int numberCol = m_vsAcount->ColIndex(QStringLiteral("番号"));
    const int usedCol = m_vsAcount->ColIndex(QStringLiteral("既定"));
    // The grid marks the default only once the file holds it.
    if (!WriteUseAcountNo(m_vsAcount->TextMatrix(row, numberCol)))
        return;
    // At most one row is marked, so the search stops at the first. The old mark goes before the
    // new one is set, which also gives the right result when the chosen row was already the used
    // one.
    for (int r = 1; r < m_vsAcount->Rows(); ++r)
        if (m_vsAcount->TextMatrix(r, usedCol) == u"True") {
            m_vsAcount->setTextMatrix(r, usedCol, QStringLiteral("False"));
            break;
        }
    m_vsAcount->setTextMatrix(row, usedCol, QStringLiteral("True"));
}
