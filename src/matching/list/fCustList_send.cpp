// fCustList: the automatic flyer sending from the list: the refusals in their order, the
// pre-send checks, the exclusion of customers without a sendable address, the hand-off
// table 選択送信リスト, the reservation lock and the start of the companion sender.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryFile>
#include <QToolButton>

#include "core/config/SettingsPaths.h"
#include "core/log/mLogData.h"
#include "core/os/mLockKey.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/cEachSenderChecker.h"
#include "mail/cSenderChecker.h"
#include "matching/list/fCustList.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kTitle = QStringLiteral("自動帯送信");
const QString kCrLf = QStringLiteral("\r\n");

// One file per Windows user. The send-setting panel builds the same path, so what
// WriteSendSettings stores is what the checks below read back.
QString sysMailFile() { return SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini")); }

// The data-set number in SQL: the base set is 0.
QString setNumber() { return QString::number(qint64(VbConvert::Val(StoreTables::SelectNumber()))); }

// Parent and title are passed by position to MsgBox::show; the refusals share kTitle, and only the
// one about the single-mail sender brings its own.
void warn(QWidget* parent, const QString& text, const QString& title = kTitle) {
    MsgBox::show(text, MsgBox::vbExclamation, title, parent);
}

} // namespace

// The text in source is put straight after FROM, so it may carry a WHERE of its own: "T WHERE
// 番号=3" is as good as "T". No values are bound here, so callers build the text from fixed names
// and numbers. No row or a null count gives 0.
qint64 fCustList::CountRows(ldb::Database& db, const QString& source) {
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) AS COUNTVALUE FROM ") + source,
                                         ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly);
    if (rs.eof())
        return 0;
    const QVariant v = rs[u"COUNTVALUE"].value();
    return v.isNull() ? 0 : v.toLongLong();
}

// ---------------------------------------------------------------- pre-send checks

fCustList::TemplateChoices fCustList::ReadTemplateChoices() const {
    const SettingsReader mail(sysMailFile());
    // The number is appended to the key as it stands: with "2" the key PcNormalTemplateNo becomes
    // PcNormalTemplateNo2. WriteTemplateChoices writes the same names. A key that is absent reads
    // as 0, which stands for the default template or signature.
    const QString n = StoreTables::SelectNumber();
    TemplateChoices c;
    const auto read = [&](const char* key) { return int(mail.readLong(QStringLiteral("Parameter"), QString::fromLatin1(key) + n, 0)); };
    // In each pair index 0 belongs to the wish-matching mail and index 1 to the change notices;
    // ValidateTemplateChoices and the panel rely on this order.
    c.pcTemplate = {read("PcNormalTemplateNo"), read("PcChangeTemplateNo")};
    c.pcSign = {read("PcNormalSignatureNo"), read("PcChangeSignatureNo")};
    c.phTemplate = {read("PhNormalTemplateNo"), read("PhChangeTemplateNo")};
    c.phSign = {read("PhNormalSignatureNo"), read("PhChangeSignatureNo")};
    return c;
}

// Returns true when something is missing, not when all is well, and then fills text. kindMode -1
// tests both mail kinds and does not look at kinds; 0 tests those switched on in kinds. resetMode
// -1 also sets a chosen number that no longer exists to 0 in c; with 0 the numbers are left alone.
bool fCustList::ValidateTemplateChoices(TemplateChoices& c, const std::array<int, 5>& kinds, QString& text, int kindMode,
                                        int resetMode) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QString table = StoreTables::name(QStringLiteral("雛形署名マスタ"));
    const auto exists = [&](const QString& where) { return CountRows(db, table + QStringLiteral(" WHERE ") + where) > 0; };
    // kinds[0] is the wish-matching mail, kinds[1] to kinds[4] are the four notices, which share
    // one template. With kindMode 0, {1,0,0,1,0} makes both wish and change true, while
    // {0,0,1,0,0} makes only change true.
    const bool wish = kindMode == -1 || (kindMode == 0 && kinds[0] == 1);
    const bool change = kindMode == -1 || (kindMode == 0 && (kinds[1] == 1 || kinds[2] == 1 || kinds[3] == 1 || kinds[4] == 1));
    QStringList missing;
    // 動作 is 2 for wish matching and 11 for change notices; 携帯フラグ is 1 for PC and 2 for mobile. The
    // flag 切替フラグ separates templates (1) from signatures (2) in the same table.
    const auto templ = [](int phone, int action) {
        return QStringLiteral("切替フラグ=1 AND 携帯フラグ=%1 AND 動作=%2").arg(phone).arg(action);
    };
    // Signatures carry no 動作 condition, so both mail kinds draw on the same ones.
    const auto sign = [](int phone) { return QStringLiteral("切替フラグ=2 AND 携帯フラグ=%1").arg(phone); };
    if (wish) {
        if (!exists(templ(1, 2)))
            missing << QStringLiteral("希望条件マッチングひな形(PC用)");
        if (!exists(templ(2, 2)))
            missing << QStringLiteral("希望条件マッチングひな形(携帯用)");
    }
    if (change) {
        if (!exists(templ(1, 11)))
            missing << QStringLiteral("物件情報変更通知ひな形(PC用)");
        if (!exists(templ(2, 11)))
            missing << QStringLiteral("物件情報変更通知ひな形(携帯用)");
    }
    // The signatures are tested whatever wish and change say, since both kinds of mail use them.
    if (!exists(sign(1)))
        missing << QStringLiteral("署名(PC用)");
    if (!exists(sign(2)))
        missing << QStringLiteral("署名(携帯用)");
    // First stage: at least one row of each needed sort must exist, chosen or not. A gap here
    // returns before the chosen numbers are looked at, so c is unchanged on this path even with
    // resetMode -1.
    if (!missing.isEmpty()) {
        text = QStringLiteral("自動帯送信で使用する以下のひな形・署名データが見つかりません。") + kCrLf + kCrLf +
               missing.join(kCrLf) + kCrLf + kCrLf + QStringLiteral("ひな形・署名設定画面でデータを登録してください。");
        return true;
    }
    // Second stage: the numbers really chosen. The table holds pointers into c, so a reset made in
    // the loop reaches the caller's choices.
    const auto testChosen = [&](int index, int action, const QString& name) {
        struct One { int* number; QString where; const char16_t* kind; };
        const One ones[] = {
            {&c.pcTemplate[std::size_t(index)], templ(1, action), u"ひな形(PC用)"},
            {&c.phTemplate[std::size_t(index)], templ(2, action), u"ひな形(携帯用)"},
            {&c.pcSign[std::size_t(index)], sign(1), u"署名(PC用)"},
            {&c.phSign[std::size_t(index)], sign(2), u"署名(携帯用)"}};
        for (const One& o : ones) {
            // 0 means the default and needs no row of its own. A chosen 7 passes only if a row of
            // the right sort has 番号=7; otherwise its name goes into missing and, with resetMode
            // -1, the 7 becomes 0.
            if (*o.number <= 0 || exists(o.where + QStringLiteral(" AND 番号=") + QString::number(*o.number)))
                continue;
            missing << name + QString::fromUtf16(o.kind);
            if (resetMode == -1)
                *o.number = 0;
        }
    };
    if (wish) {
        testChosen(0, 2, QStringLiteral("希望条件マッチング"));
        // With kindMode 0 a fault in the wish templates is reported on its own; with -1 the change
        // notices are tested as well and all names are gathered in one text.
        if (kindMode == 0 && !missing.isEmpty()) {
            text = missing.join(kCrLf);
            return true;
        }
    }
    if (change)
        testChosen(1, 11, QStringLiteral("物件情報変更通知"));
    text = missing.join(kCrLf);
    return !missing.isEmpty();
}

bool fCustList::CheckSenderAccount() {
    const SettingsReader mail(sysMailFile());
    const int saved = mail.readLong(QStringLiteral("Parameter"), QStringLiteral("SenderAccountNo") + StoreTables::SelectNumber(), 0);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    QString message;
    // No account at all and no usable choice are told apart because the remedy differs: creating
    // an account in the mail program, or picking one in the panel. A saved number below 1 fails
    // without a second query.
    if (CountRows(db, QStringLiteral("メールアカウントマスタ WHERE 分割番号=") + setNumber()) == 0)
        message = QStringLiteral("メールアカウントが登録されていません。") + kCrLf +
                  QStringLiteral("ケルトメーラーでメールアカウントの作成を行ってください。");
    else if (saved < 1 || CountRows(db, QStringLiteral("メールアカウントマスタ WHERE 番号=") + QString::number(saved) +
                                            QStringLiteral(" AND 分割番号=") + setNumber()) == 0)
        message = QStringLiteral("自動帯送信で使用するメールアカウントが設定されていません。") + kCrLf +
                  QStringLiteral("送信設定から使用メールアカウントを設定してください。");
    // The database is closed before the box appears, so it is not held open while the message
    // waits for the user.
    mShellKt::CloseObjects(db);
    if (message.isEmpty())
        return true;
    warn(this, message);
    return false;
}

bool fCustList::CheckSendTemplates(const std::array<int, 5>& kinds) {
    // A local copy tested with resetMode 0: the check before sending reports a vanished template
    // but changes neither the panel's choices nor the file.
    TemplateChoices c = ReadTemplateChoices();
    QString text;
    if (!ValidateTemplateChoices(c, kinds, text, 0, 0))
        return true;
    warn(this, QStringLiteral("以下のひな形・署名データがありません。") + kCrLf + kCrLf + text + kCrLf + kCrLf +
                   QStringLiteral("送信設定から使用するひな形・署名を設定してください。"));
    return false;
}

// Tests in order the mail kinds, the account, the templates and the rows to send, and stops at the
// first failure. Whichever step fails has shown its own box, so the caller just returns.
bool fCustList::CheckAutoSendReady() {
    const SettingsReader mail(sysMailFile());
    std::array<int, 5> kinds{};
    bool any = false;
    for (int i = 0; i < 5; ++i) {
        // SendCategory0 to SendCategory4 match the panel's five check boxes. These keys carry no
        // data-set number, unlike SenderAccountNo, so one choice serves the user's data sets
        // alike. A value other than 1 counts as off.
        kinds[std::size_t(i)] = mail.readInteger(QStringLiteral("Parameter"), QStringLiteral("SendCategory%1").arg(i), 0);
        any |= kinds[std::size_t(i)] == 1;
    }
    if (!any) {
        warn(this, QStringLiteral("自動帯送信で使用する自動帯送信する対象が選択されていません。") + kCrLf +
                       QStringLiteral("送信設定から送信対象を設定してください。"));
        return false;
    }
    if (!CheckSenderAccount() || !CheckSendTemplates(kinds))
        return false;
    if (CountRows(m_mainDb, QStringLiteral("抽出物件束")) == 0) { // a customer's packed rows, none empty
        warn(this, QStringLiteral("帯送信する物件がありません。"));
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- sending

void fCustList::GetSenderPasswords(QString& password, QString& smtpPassword) {
    // Three outcomes: both texts stay empty when no account number is found, "-n" stands for an
    // account without a stored password, and otherwise the decoded password is returned.
    password.clear();
    smtpPassword.clear();
    const SettingsReader mail(sysMailFile());
    const QString n = StoreTables::SelectNumber();
    int account = mail.readLong(QStringLiteral("Parameter"), QStringLiteral("SenderAccountNo") + n, 0);
    // Without an account chosen for automatic sending, the one kept under UseAcountNo in section
    // Property is taken.
    if (account < 1)
        account = mail.readLong(QStringLiteral("Property"), QStringLiteral("UseAcountNo") + n, 0);
    if (account < 1)
        return;
    // Set before the query, so an account number without a row leaves "-n" in both.
    password = smtpPassword = QStringLiteral("-n");
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, true);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT パスワード, SMTP認証パスワード FROM メールアカウントマスタ WHERE 番号=? AND 分割番号=?"),
        ldb::RecordsetKind::ForwardOnly, ldb::ReadOnly, {account, setNumber().toLongLong()});
    if (!rs.eof()) {
        // Line breaks are taken out because the job file holds one password per line; a break
        // inside the first would push the second off its line.
        const auto clear = [](const QString& stored) {
            QString t = mLockKey::DecodeText(stored);
            t.remove(u'\r').remove(u'\n');
            t = t.trimmed();
            return t.isEmpty() ? QStringLiteral("-n") : t;
        };
        password = clear(rs[u"パスワード"].text());
        smtpPassword = clear(rs[u"SMTP認証パスワード"].text());
    }
    rs.close();
    mShellKt::CloseObjects(db);
}

// The cheap refusals come first, then the reservation is taken, and from there each way out must
// give it back: the second lock test, the answer No, the end of a good run and the catch block
// each do so.
void fCustList::pbSend_Click() {
    // If the panel is open, this runs rbnSendSetting_Click, which offers to save changed settings,
    // so the checks further down can read them from the file.
    m_rbnSendSetting->setChecked(false);
    cSenderChecker& sender = cSenderChecker::instance();
    const auto busyMessage = [&] {
        warn(this, QStringLiteral("「") + sender.FileUseName(0) + QStringLiteral("」のユーザーが使用しているため、現在利用できません。"));
    };
    // Declared outside the try so the catch block can see it. While it is not empty, the job file
    // exists and still belongs to this program.
    QString jobPath;
    try {
        // Number 1 is the companion's own lock and 2 the reservation taken further down. A lock
        // file alone does not refuse the run; FileArraival must agree.
        if ((sender.FileExists(1) || sender.FileExists(2)) && sender.FileArraival(0)) {
            busyMessage();
            return;
        }
        const cEachSenderChecker& each = cEachSenderChecker::instance();
        if (each.FileExists() && each.FileArraival()) {
            warn(this, QStringLiteral("「") + each.FileUseName() + QStringLiteral("」のユーザーが一通送信アプリを利用中です。") + kCrLf +
                           QStringLiteral("送信中は自動帯送信を利用できません。"),
                 QStringLiteral("一通送信"));
            return;
        }
        if (gblnCustListReload) {
            warn(this, QStringLiteral("リストの更新が必要です。「更新」をクリックしてください。"));
            return;
        }
        if (CountCheckedRows() < 1) {
            warn(this, QStringLiteral("顧客データを選択してください。"));
            return;
        }
        // Done before the reservation is claimed, so a failed check leaves no lock to release.
        if (!CheckAutoSendReady())
            return;
        // The reservation is taken by creating the file, never by overwriting it, and
        // the sender's own lock is looked at again once it is held: of two PCs pressing
        // at once exactly one goes on. A reservation that cannot be written ends the run
        // without a box (the lock class logs it): it is no other user's lock.
        if (const cSenderChecker::Claim claim = sender.ClaimFileExclusive(2); claim != cSenderChecker::Claim::Taken) {
            if (claim == cSenderChecker::Claim::Busy)
                busyMessage();
            return;
        }
        if (sender.FileExists(1) && sender.FileArraival(1)) {
            // Given back before the box, so other PCs are not held up while the message is open.
            sender.DeleteFile(2);
            busyMessage();
            return;
        }

        FlexGrid& g = *m_vsList;
        const int cCheck = col(QStringLiteral("選択")), cMail = col(QStringLiteral("Email"));
        const int cNo = col(QStringLiteral("顧客番号"));
        int excluded = 0;
        for (int r = 2; r < g.Rows(); ++r)
            if (g.CellChecked(r, cCheck) == FlexGrid::Checked && g.TextMatrix(r, cMail) != u"True") {
                // The box itself goes, not just its tick, so the row no longer counts as checked
                // in the loop that fills the hand-off table.
                g.setCellChecked(r, cCheck, FlexGrid::NoCheckbox);
                ++excluded;
            }
        ShowCustomerCount(-1);
        if (excluded > 0)
            MsgBox::show(QStringLiteral("メールを送信できない顧客は選択対象から除外しました。") + kCrLf +
                             QStringLiteral("（除外 ") + QString::number(excluded) + QStringLiteral("人）"),
                         MsgBox::vbInformation, kTitle, this);
        if (MsgBox::show(QStringLiteral("選択した顧客に対し、帯情報を送信します。よろしいですか？") + kCrLf +
                             QStringLiteral("(送信中はマッチング画面からの帯、画像送信、顧客検索画面からの一括メール送信操作が利用できなくなります。)"),
                         MsgBox::vbQuestion | MsgBox::vbYesNo, kTitle, this)
            != MsgBox::vbYes) {
            // No gives the reservation back; the check boxes removed above stay removed.
            sender.DeleteFile(2);
            return;
        }

        {
            // The old hand-off rows are deleted and the new ones inserted in one transaction,
            // committed before the companion is started further down.
            ldb::Transaction tx(m_mainDb);
            m_mainDb.execute(QStringLiteral("DELETE FROM 選択送信リスト"));
            for (int r = 2; r < g.Rows(); ++r) {
                if (g.CellChecked(r, cCheck) != FlexGrid::Checked)
                    continue;
                bool ok = false;
                // A cell that holds no number, or 0 or less, is passed over instead of ending the
                // run.
                const qint64 no = g.TextMatrix(r, cNo).toLongLong(&ok);
                if (!ok || no <= 0)
                    continue;
                // One statement copies all rows of a customer: three extracted properties give
                // three hand-off rows, and a customer without any adds none.
                m_mainDb.execute(QStringLiteral("INSERT INTO 選択送信リスト (顧客番号,物件番号,希望番号,カテゴリ) "
                                                "SELECT 顧客番号,物件番号,希望番号,カテゴリ FROM 抽出物件リスト WHERE 顧客番号=?"),
                                 {no});
            }
            tx.commit();
        }

        // The passwords go to the sender in a file only this user can read, never on
        // the command line (which every local user sees) nor into a log.
        QString password, smtpPassword;
        GetSenderPasswords(password, smtpPassword);
        {
            QTemporaryFile job(QDir::tempPath() + QStringLiteral("/q5_autosender_XXXXXX.job"));
            // The QTemporaryFile object is gone at the end of this block, before the companion is
            // started; with automatic removal the file would go with it.
            job.setAutoRemove(false);
            if (!job.open())
                throw VbError(75, VbError::describe(75), QStringLiteral("fCustList.pbSend_Click"));
            // From here on a failure makes the catch block delete the file.
            jobPath = job.fileName();
            // The rights are narrowed before the first password is written, not after.
            job.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            job.write((password.isEmpty() ? QStringLiteral("-n") : password).toUtf8() + '\n');
            job.write((smtpPassword.isEmpty() ? QStringLiteral("-n") : smtpPassword).toUtf8() + '\n');
            job.close();
        }
        password.fill(u' ');
        smtpPassword.fill(u' ');
        const QString program = Launcher::findProgram(QStringLiteral("q5_autosender"));
        if (program.isEmpty())
            throw VbError(53, VbError::describe(53), QStringLiteral("fCustList.pbSend_Click"));
        const QStringList arguments{QStringLiteral("-r"), setNumber(), sender.UserName(), QStringLiteral("-j"), jobPath};
        // The companion works on this program's data folder, which may be one set in
        // memory (a test, a chosen folder) rather than in the environment.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
        if (Launcher::instance().startProgramWithEnvironment(program, arguments, QFileInfo(program).absolutePath(),
                                                             environment) == 0)
            throw VbError(53, VbError::describe(53), QStringLiteral("fCustList.pbSend_Click"));
        AppEnv::makeAppFolderCurrent();
        jobPath.clear();  // the sender's now: it removes the file once read
        // Counted after the exclusion, so customers whose box was removed are not in the logged
        // number.
        mLogData::Write(kTitle, QStringLiteral("マッチングリスト"), QString::number(CountCheckedRows()) + QStringLiteral("人分"));
        // The reservation is held until the companion's own lock has been waited for. Deleting it
        // first would leave a moment with neither lock present, in which another PC could start a
        // run.
        sender.FileExistsWait(1);
        sender.DeleteFile(2);
    } catch (const std::exception& e) {
        const auto* app = dynamic_cast<const AppError*>(&e);
        // An AppError brings its own number, such as 53 for a program not found; another exception
        // is shown with 0.
        const int number = app ? app->number() : 0;
        const QString description = app ? app->description() : QString::fromUtf8(e.what());
        MsgBox::show(QString::number(number) + kCrLf + description, MsgBox::vbCritical, kTitle, this);
        if (!jobPath.isEmpty())
            QFile::remove(jobPath);
        // A try of its own, since an exception thrown here would otherwise leave the handler.
        try {
            const QString lock = AppEnv::appPath(QStringLiteral("reservelock"));
            // The error may have come before the claim, when the reservation can be another
            // user's. It is deleted only if the name in the file is this user's.
            if (cSenderChecker::fileExists(lock) && cSenderChecker::ReadFileUser(lock) == sender.UserName())
                sender.DeleteFile(2);
        } catch (const std::exception&) {
            // a lock that cannot be read is left as it is
        }
    }
}
