// fCustDivide: the runs. Customers: one transaction over both databases (the mail file
// attached to the main handle), rows copied by column name; the files owed are
// recorded in the target set's journal in the same transaction and done after the commit. Mail accounts: one transaction on the mail database; each account's
// failure is reported and the run goes on; the settings keys a move resets are
// written after the commit.

#include <cmath>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include "core/accounts/IStoreContext.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/datasets/fCustDivide.h"
#include "platform/db/Attach.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

namespace {

std::function<void(int)> g_hook;

const QString kMailSchema = QStringLiteral("maildb");

QString suffixOf(int setNo) { return setNo <= 0 ? QString() : QString::number(setNo); }

QString table(const QString& base, const QString& suffix) { return base + suffix; }

// "顧客番号 IN (?,?,...)" for a group of customers, and the numbers as parameters.
QString customersIn(const QList<qint64>& custNos) {
    QString marks;
    for (int i = 0; i < custNos.size(); ++i)
        marks += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
    return QStringLiteral("顧客番号 IN (") + marks + u')';
}
QVariantList values(const QList<qint64>& custNos) {
    QVariantList out;
    for (const qint64 n : custNos)
        out << n;
    return out;
}

// The column names of a per-set table; the copies of one table must list the same
// columns (the schema registry makes them so), else the move is refused.
QStringList columnsOf(ldb::Database& db, const QString& name) {
    QStringList out;
    for (const ldb::FieldDef& f : db.tableDef(name).fields)
        out << f.name;
    return out;
}

QString columnList(ldb::Database& db, const QString& from, const QString& to) {
    const QStringList source = columnsOf(db, from);
    QStringList target = columnsOf(db, to);
    QStringList a = source, b = target;
    std::sort(a.begin(), a.end(), [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    std::sort(b.begin(), b.end(), [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    if (a.size() != b.size() || !std::equal(a.begin(), a.end(), b.begin(),
                                            [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) == 0; }))
        throw VbError(3421, QStringLiteral("テーブル ") + from + QStringLiteral(" と ") + to
                                + QStringLiteral(" の列が一致しません。"),
                      QStringLiteral("fCustDivide.CopyRows"));
    QStringList quoted;
    for (const QString& c : source)
        quoted << ldb::sqltext::bracketName(c);
    return quoted.join(u',');
}

// Copies the rows of table from that where selects (unqualified, params bound) into
// table to. Overwrite: a target row goes first when a copied row has the same customer
// and the same key (add or overwrite); rows of other customers under that key stay.
// Otherwise a row whose key the target already holds is left out (add if missing).
enum class Copy { Overwrite, IfMissing };
void copyRows(ldb::Database& db, const QString& from, const QString& to, const QString& where, const QVariantList& params,
              const QString& key, Copy mode) {
    const QString cols = columnList(db, from, to);
    const QString f = ldb::sqltext::bracketName(from), t = ldb::sqltext::bracketName(to);
    const QString k = ldb::sqltext::bracketName(key);
    QString sql = QStringLiteral("INSERT INTO ") + t + u'(' + cols + QStringLiteral(") SELECT ") + cols
                  + QStringLiteral(" FROM ") + f + QStringLiteral(" WHERE ") + where;
    if (mode == Copy::Overwrite) {
        const QString customer = ldb::sqltext::bracketName(QStringLiteral("顧客番号"));
        QString pair = f + u'.' + customer + u'=' + t + u'.' + customer;
        if (key.compare(QStringLiteral("顧客番号"), Qt::CaseInsensitive) != 0)
            pair += QStringLiteral(" AND ") + f + u'.' + k + u'=' + t + u'.' + k;
        db.execute(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE EXISTS (SELECT 1 FROM ") + f
                       + QStringLiteral(" WHERE (") + where + QStringLiteral(") AND ") + pair + u')',
                   params);
    } else {
        sql += QStringLiteral(" AND ") + k + QStringLiteral(" NOT IN (SELECT ") + k + QStringLiteral(" FROM ") + t + u')';
    }
    db.execute(sql, params);
}

bool isEmptyTable(ldb::Database& db, const QString& name) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT TOP 1 * FROM ") + ldb::sqltext::bracketName(name),
                                         ldb::RecordsetKind::Snapshot);
    const bool empty = rs.eof();
    rs.close();
    return empty;
}

bool hasTable(ldb::Database& db, const QString& name) {
    try {
        db.tableDef(name);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

QString sysMailFile() {
    return AppEnv::nativePath(AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini"));
}

} // namespace

void fCustDivide::setRunHook(std::function<void(int)> hook) { g_hook = std::move(hook); }

// ---------------------------------------------------------------- customers

void fCustDivide::runCustomers(const QList<std::optional<qint64>>& rows, bool move) {
    const int source = SourceSetNo();
    const int destination = DestinationSetNo();
    const QString s = suffixOf(source), d = suffixOf(destination);
    m_fileCopies.clear();
    ldb::Database db, mail;
    bool attached = false;
    try {
        mShellKt::OpenMainDatabase(db);
        mShellKt::OpenMainDatabase(mail, true);
        ldb::attachDatabase(db, mail, kMailSchema);
        attached = true;
        {
            ldb::Transaction tx(db);
            // Row by row of the source list: events run at every row, a ticked row's
            // customer is carried (or deleted) whole before the next row.
            qsizetype ticked = 0;
            for (const std::optional<qint64>& row : rows)
                ticked += row.has_value();
            int processed = 0;
            for (const std::optional<qint64>& row : rows) {
                mShellKt::LetEventsRun();  // input held while the transaction is open
                if (!row)
                    continue;
                if (g_hook)
                    g_hook(processed);
                ++processed;
                // processed ÷ ticked in per cent, halves to even
                m_progress->setValue(int(std::nearbyint(double(processed) * 100.0 / double(ticked))));
                const QList<qint64> customer{*row};
                if (move) {
                    CopyCustData(db, s, d, customer);
                    DeleteCustData(db, s, customer, false);
                    CopyCustMail(db, s, d, customer);
                    StopCustStepMail(db, s, d, customer);
                } else {
                    DeleteCustData(db, s, customer, true);
                }
            }
            // The files owed after the commit are recorded with the rows (the target
            // set's journal): a process that ends after the commit leaves them owed.
            FileJournal journal(db, FileJournal::kMailTable + d);
            for (const FileCopy& c : std::as_const(m_fileCopies))
                journal.addCopy(c.from, c.to);
            if (g_hook)
                g_hook(-1);
            tx.commit();
        }
    } catch (const std::exception& e) {
        m_fileCopies.clear();
        const ErrorInfo info = errorInfo(e);
        Logger().ErrorOut(QStringLiteral("fCustDivide.pbExecute_Click: ") + info.description);
        MsgBox::show(QStringLiteral("顧客データ操作中にエラーが発生しました。\r\n") + QString::number(info.number)
                         + QStringLiteral("\r\n") + info.description,
                     MsgBox::vbCritical, QStringLiteral("顧客データ操作エラー"), this);
    }
    try {
        if (attached)
            ldb::detachDatabase(db, kMailSchema);
    } catch (const std::exception& e) {
        Logger().ErrorOut(QStringLiteral("fCustDivide.pbExecute_Click: ") + errorInfo(e).description);
    }
    mShellKt::CloseObjects(db);
    // Files follow the commit: each to a private name beside its target, then renamed;
    // an entry leaves the journal when its file is in place.
    if (!m_fileCopies.isEmpty()) {
        try {
            FileJournal(mail, FileJournal::kMailTable + d).finish();
        } catch (const std::exception& e) {
            Logger().ErrorOut(QStringLiteral("fCustDivide.pbExecute_Click: ") + errorInfo(e).description);
        }
    }
    mShellKt::CloseObjects(mail);
    m_fileCopies.clear();
}

void fCustDivide::CopyCustData(ldb::Database& db, const QString& s, const QString& d, const QList<qint64>& custNos) {
    const QString actionS = table(QStringLiteral("アクションマスタ"), s), actionD = table(QStringLiteral("アクションマスタ"), d);
    if (isEmptyTable(db, actionD))
        copyRows(db, actionS, actionD, QStringLiteral("1=1"), {}, QStringLiteral("アクションNo"), Copy::IfMissing);
    const QString rankS = table(QStringLiteral("ランクマスタ"), s), rankD = table(QStringLiteral("ランクマスタ"), d);
    if (isEmptyTable(db, rankD))
        db.execute(QStringLiteral("INSERT INTO ") + ldb::sqltext::bracketName(rankD) + u'(' + columnList(db, rankS, rankD)
                       + QStringLiteral(") SELECT ") + columnList(db, rankS, rankD) + QStringLiteral(" FROM ")
                       + ldb::sqltext::bracketName(rankS));
    // Add or overwrite by the customer's number and each row's own key; the target's
    // rows of the customer under other keys stay.
    const QString where = customersIn(custNos);
    const QVariantList nos = values(custNos);
    const std::pair<const char16_t*, const char16_t*> perCustomer[] = {{u"顧客マスタ", u"顧客番号"},
                                                                       {u"顧客希望管理", u"希望番号"},
                                                                       {u"送信済みリスト", u"物件番号"},
                                                                       {u"スケジュールマスタ", u"スケジュールNo"}};
    for (const auto& [base, key] : perCustomer)
        copyRows(db, table(QString::fromUtf16(base), s), table(QString::fromUtf16(base), d), where, nos,
                 QString::fromUtf16(key), Copy::Overwrite);
    // Each rule and action the group's schedules name, once.
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT DISTINCT ルールNo, アクションNo FROM ")
                                             + ldb::sqltext::bracketName(table(QStringLiteral("スケジュールマスタ"), s))
                                             + QStringLiteral(" WHERE ") + where + QStringLiteral(" ORDER BY ルールNo, アクションNo"),
                                         ldb::RecordsetKind::Snapshot, 0, nos);
    QList<std::pair<qint64, qint64>> used;
    for (; !rs.eof(); rs.moveNext())
        used.append({rs[u"ルールNo"].toLong(0), rs[u"アクションNo"].toLong(0)});
    rs.close();
    for (const auto& [rule, action] : used) {
        CopySchedulRule(db, s, d, rule);
        CopySchedulAction(db, s, d, action);
    }
}

void fCustDivide::CopySchedulRule(ldb::Database& db, const QString& s, const QString& d, qint64 ruleNo) {
    if (ruleNo <= 0)
        return;
    const QString from = table(QStringLiteral("ルールマスタ"), s), to = table(QStringLiteral("ルールマスタ"), d);
    auto exists = [&db](const QString& t, qint64 no) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ルールNo FROM ") + ldb::sqltext::bracketName(t)
                                                 + QStringLiteral(" WHERE ルールNo=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {no});
        const bool found = !rs.eof();
        rs.close();
        return found;
    };
    if (!exists(from, ruleNo) || exists(to, ruleNo))
        return;
    copyRows(db, from, to, QStringLiteral("ルールNo=?"), {ruleNo}, QStringLiteral("ルールNo"), Copy::IfMissing);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 対象SQL, アクションNo FROM ") + ldb::sqltext::bracketName(to)
                                             + QStringLiteral(" WHERE ルールNo=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {ruleNo});
    QString target = rs[u"対象SQL"].text();
    const qint64 action = rs[u"アクションNo"].toLong(0);
    rs.close();
    target.replace(QStringLiteral("顧客マスタ") + s, QStringLiteral("顧客マスタ") + d);
    target.replace(QStringLiteral("顧客希望管理") + s, QStringLiteral("顧客希望管理") + d);
    db.execute(QStringLiteral("UPDATE ") + ldb::sqltext::bracketName(to) + QStringLiteral(" SET 対象SQL=? WHERE ルールNo=?"),
               {target, ruleNo});
    CopySchedulAction(db, s, d, action);
    // The condition file follows the commit; its name is built from the number.
    const QString name = QStringLiteral("c") + QString::number(ruleNo) + QStringLiteral(".ini");
    const QString fromFile = AppEnv::nativePath(AppFolder() + QStringLiteral("system\\schedul") + s + u'\\' + name);
    if (QFileInfo(fromFile).isFile())
        m_fileCopies.append({fromFile, AppEnv::nativePath(AppFolder() + QStringLiteral("system\\schedul") + d + u'\\' + name)});
}

void fCustDivide::CopySchedulAction(ldb::Database& db, const QString& s, const QString& d, qint64 actionNo) {
    if (actionNo <= 0)
        return;
    copyRows(db, table(QStringLiteral("アクションマスタ"), s), table(QStringLiteral("アクションマスタ"), d),
             QStringLiteral("アクションNo=?"), {actionNo}, QStringLiteral("アクションNo"), Copy::IfMissing);
}

void fCustDivide::CopyCustMail(ldb::Database& db, const QString& s, const QString& d, const QList<qint64>& custNos) {
    // The mail tables are the attached mail file's: found by their plain names.
    const QString from = table(QStringLiteral("メールフォルダ"), s), to = table(QStringLiteral("メールフォルダ"), d);
    const QString where = customersIn(custNos);
    const QVariantList nos = values(custNos);
    copyRows(db, from, to, where + QStringLiteral(" AND 分類=1"), nos, QStringLiteral("GOID"), Copy::Overwrite);
    const QString idFrom = table(QStringLiteral("メッセージIDマスタ"), s), idTo = table(QStringLiteral("メッセージIDマスタ"), d);
    if (hasTable(db, idFrom) && hasTable(db, idTo))
        copyRows(db, idFrom, idTo,
                 QStringLiteral("GOID IN (SELECT GOID FROM ") + ldb::sqltext::bracketName(from)
                     + QStringLiteral(" WHERE ") + where + QStringLiteral(" AND 分類=1)"),
                 nos, QStringLiteral("GOID"), Copy::IfMissing);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT GOID, 保存フォルダ FROM ") + ldb::sqltext::bracketName(from)
                                             + QStringLiteral(" WHERE ") + where + QStringLiteral(" AND 分類=1"),
                                         ldb::RecordsetKind::Snapshot, 0, nos);
    const QString baseS = AppFolder() + QStringLiteral("mail") + s + u'\\';
    const QString baseD = AppFolder() + QStringLiteral("mail") + d + u'\\';
    // A path built from the stored folder text must stay inside its set's mail folder.
    const QString rootS = QDir::cleanPath(AppEnv::nativePath(baseS)) + u'/';
    const QString rootD = QDir::cleanPath(AppEnv::nativePath(baseD)) + u'/';
    for (; !rs.eof(); rs.moveNext()) {
        const QString goid = rs[u"GOID"].text();
        QString folder = rs[u"保存フォルダ"].text();
        if (!folder.isEmpty() && !folder.endsWith(u'\\'))
            folder += u'\\';
        const QString file = folder + goid + QStringLiteral(".eml");
        const QString fromPath = QDir::cleanPath(AppEnv::nativePath(baseS + file));
        const QString toPath = QDir::cleanPath(AppEnv::nativePath(baseD + file));
        // A folder text that leaves the mail folders copies the row without its file.
        if (goid.isEmpty() || !fromPath.startsWith(rootS) || !toPath.startsWith(rootD))
            continue;
        m_fileCopies.append({fromPath, toPath});  // a missing source file is passed over after the commit
    }
    rs.close();
}

void fCustDivide::DeleteCustData(ldb::Database& db, const QString& s, const QList<qint64>& custNos, bool stepMail) {
    const QString where = customersIn(custNos);
    const QVariantList nos = values(custNos);
    for (const char16_t* base : {u"顧客マスタ", u"顧客希望管理", u"送信済みリスト", u"スケジュールマスタ"})
        db.execute(QStringLiteral("DELETE FROM ") + ldb::sqltext::bracketName(QString::fromUtf16(base) + s)
                       + QStringLiteral(" WHERE ") + where,
                   nos);
    if (!stepMail)
        return;
    const QString ids = QStringLiteral(" WHERE 顧客リストID IN (SELECT 顧客リストID FROM 配信顧客リスト WHERE ") + where + u')';
    db.execute(QStringLiteral("DELETE FROM 配信予定リスト") + ids, nos);
    db.execute(QStringLiteral("DELETE FROM 配信履歴リスト") + ids, nos);
    db.execute(QStringLiteral("DELETE FROM 配信顧客リスト WHERE ") + where, nos);
}

void fCustDivide::StopCustStepMail(ldb::Database& db, const QString& s, const QString& d, const QList<qint64>& custNos) {
    IStoreContext& store = StoreContext();
    const QDateTime now = Clock::now();
    const QString line = now.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")) + QStringLiteral(":顧客データを ")
                         + store.SelectTableName(s) + QStringLiteral(" から ") + store.SelectTableName(d)
                         + QStringLiteral(" へ移動したため配信停止処理を行いました。");
    QVariantList params = values(custNos);
    params << (s.isEmpty() ? 0 : s.toInt());
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客リストID, メモ FROM 配信顧客リスト WHERE ")
                                             + customersIn(custNos) + QStringLiteral(" AND 分割番号=? AND 配信フラグ=1"),
                                         ldb::RecordsetKind::Snapshot, 0, params);
    QList<std::pair<qint64, QString>> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.append({rs[u"顧客リストID"].toLong(), rs[u"メモ"].text()});
    rs.close();
    for (const auto& [id, memo] : rows)
        db.execute(QStringLiteral("UPDATE 配信顧客リスト SET 配信フラグ=0, メモ=?, 更新日時=?, 更新者=? WHERE 顧客リストID=?"),
                   {memo + (memo.trimmed().isEmpty() ? QString() : QStringLiteral("\r\n")) + line,
                    now.toString(QStringLiteral("yyyy/MM/dd")), WindowsUserName(), id});
}

// ---------------------------------------------------------------- mail accounts

void fCustDivide::runAccounts(const QList<std::optional<qint64>>& rows, bool move) {
    const int destination = DestinationSetNo();
    m_accountResets.clear();
    ldb::Database mail;
    try {
        mShellKt::OpenMainDatabase(mail, true);
        ldb::Transaction tx(mail);
        // Row by row of the source list, as the customers: events run at every row.
        qsizetype ticked = 0;
        for (const std::optional<qint64>& row : rows)
            ticked += row.has_value();
        int processed = 0;
        for (const std::optional<qint64>& row : rows) {
            mShellKt::LetEventsRun();  // input held while the transaction is open
            if (!row)
                continue;
            ++processed;
            // processed ÷ ticked in per cent, halves to even
            m_progress->setValue(int(std::nearbyint(double(processed) * 100.0 / double(ticked))));
            if (move)
                MoveMailAccount(mail, *row, destination);
            else
                CopyMailAccount(mail, *row, destination);
        }
        tx.commit();
    } catch (const std::exception& e) {
        m_accountResets.clear();
        showAccountError(e);
    }
    mShellKt::CloseObjects(mail);
    // The keys that named a moved account for the set it left, after the commit; a file
    // that refuses them is told (error 75), as the set would name an account it lost.
    const QString file = sysMailFile();
    try {
        for (const auto& [set, account] : std::as_const(m_accountResets)) {
            const QString sfx = suffixOf(set);
            for (const auto& [section, key] :
                 {std::pair{u"Parameter", u"SenderAccountNo"}, std::pair{u"Property", u"UseAcountNo"}}) {
                const QString k = QString::fromUtf16(key) + sfx;
                if (IniFile::readString(file, QString::fromUtf16(section), k, QStringLiteral("0")).toLongLong() == account)
                    IniFile::requireWritten(IniFile::writeString(file, QString::fromUtf16(section), k, QStringLiteral("0")),
                                            QStringLiteral("fCustDivide.runAccounts"));
            }
        }
    } catch (const std::exception& e) {
        showAccountError(e);
    }
    m_accountResets.clear();
}

void fCustDivide::showAccountError(const std::exception& e) {
    const ErrorInfo info = errorInfo(e);
    MsgBox::show(QStringLiteral("メールアカウントの操作中にエラーが発生しました。\r\n") + QString::number(info.number)
                     + QStringLiteral("\r\n") + info.description,
                 MsgBox::vbCritical, QStringLiteral("メールアカウント操作エラー"), this);
}

bool fCustDivide::MoveMailAccount(ldb::Database& mail, qint64 account, int destination) {
    try {
        ldb::Transaction level(mail);
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT 分割番号, 番号 FROM メールアカウントマスタ WHERE 番号=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {account});
        if (rs.eof())
            return false;
        const int from = int(rs[u"分割番号"].toLong(0));
        rs.close();
        if (g_hook)
            g_hook(int(account));
        mail.execute(QStringLiteral("UPDATE メールアカウントマスタ SET 分割番号=?, 規定=0 WHERE 番号=?"), {destination, account});
        level.commit();
        m_accountResets.append({from, account});
        return false;
    } catch (const std::exception& e) {
        // Inside the run's transaction: the box follows its end, the other accounts go on.
        const ErrorInfo info = errorInfo(e);
        DeferredMessage::show(DeferredMessage::workspaceOf(mail),
                              QStringLiteral("メールアカウントの操作中にエラーが発生しました。\r\n") + QString::number(info.number)
                                  + QStringLiteral("\r\n") + info.description,
                              MsgBox::vbCritical, QStringLiteral("メールアカウント操作エラー"), this);
        return true;
    }
}

bool fCustDivide::CopyMailAccount(ldb::Database& mail, qint64 account, int destination) {
    try {
        ldb::Transaction level(mail);
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT 番号 FROM メールアカウントマスタ WHERE 番号=?"),
                                               ldb::RecordsetKind::Snapshot, 0, {account});
        if (rs.eof())
            return false;
        rs.close();
        if (g_hook)
            g_hook(int(account));
        ldb::Recordset top = mail.openRecordset(QStringLiteral("SELECT Max(番号) AS 最大 FROM メールアカウントマスタ"),
                                                ldb::RecordsetKind::Snapshot);
        const qint64 next = top[u"最大"].toLong(0) + 1;
        top.close();
        // Stored passwords are copied as stored (scrambled), never turned into clear text.
        mail.execute(QStringLiteral(
                         "INSERT INTO メールアカウントマスタ (番号,規定,分割番号,アカウント名,名前,Email,pop3,smtp,パスワード,"
                         "SMTP認証アカウント,SMTP認証パスワード,SMTP認証,pop3ポート番号,SMTPポート番号,タイムアウト,"
                         "サーバーにコピー,保管日数) SELECT ?,0,?,IIf(IsNull(アカウント名),'',アカウント名),"
                         "IIf(IsNull(名前),'',名前),IIf(IsNull(Email),'',Email),IIf(IsNull(pop3),'',pop3),"
                         "IIf(IsNull(smtp),'',smtp),IIf(IsNull(パスワード),'',パスワード),"
                         "IIf(IsNull(SMTP認証アカウント),'',SMTP認証アカウント),IIf(IsNull(SMTP認証パスワード),'',SMTP認証パスワード),"
                         "SMTP認証,pop3ポート番号,SMTPポート番号,タイムアウト,サーバーにコピー,保管日数 "
                         "FROM メールアカウントマスタ WHERE 番号=?"),
                     {next, destination, account});
        level.commit();
        return false;
    } catch (const std::exception& e) {
        // Inside the run's transaction: the box follows its end, the other accounts go on.
        const ErrorInfo info = errorInfo(e);
        DeferredMessage::show(DeferredMessage::workspaceOf(mail),
                              QStringLiteral("メールアカウントのコピー中にエラーが発生しました。\r\n") + QString::number(info.number)
                                  + QStringLiteral("\r\n") + info.description,
                              MsgBox::vbCritical, QStringLiteral("メールアカウントコピーエラー"), this);
        return true;
    }
}
