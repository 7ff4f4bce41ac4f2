/*
 * Deletes mails by date: rows of the numbered mail table and the .eml files they name. A single
 * window is kept in a QPointer; MailDelForm_Show creates or refills it and stores the caller, and
 * closeEvent reports back to that caller. The button runs a chain of rights check, password,
 * question, backup and deletion, and a refusal or failure at one step ends the run before the
 * next. DeleteMailData reads the date, radio buttons and folder from the controls again after the
 * question, so the window is disabled by then. Files are touched only after the database commit.
 */
#include "mail/settings/fMailDelset.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/settings/fMailDelsetRequest.h"
#include "platform/controls/FormattedDateEdit.h"
#include "platform/db/Database.h"
#include "platform/db/DbErrors.h"
#include "platform/db/Engine.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "schedule/delete/ISchedulDeleteCaller.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"

namespace {

const QString kTitle = QStringLiteral("メール削除");
const QString kCrLf = QStringLiteral("\r\n");
// Upper bound for the maximum given to the progress box; DeleteMailData scales larger counts down
// to it.
constexpr int kProgressLimit = 32767;

// Holds the one window. The static is built on first use, and the QPointer goes null by itself
// when WA_DeleteOnClose destroys the window, so no code has to reset it.
QPointer<fMailDelset>& shared() {
    static QPointer<fMailDelset> w;
    return w;
}

// The entries of cmbFolderSelect and the stored folder each stands for ("" all).
struct FolderEntry {
    const char16_t* text;
    const char16_t* folder;
};
// The position here is also the index in cmbFolderSelect, so the order must stay the same in both.
// The folder texts after the first end in a backslash because the same text is compared with
// 保存フォルダ in the query and stands in the file path before the GOID. The first entry's folder is not
// used in the query, which drops the condition for index 0.
constexpr FolderEntry kFolders[] = {{u"全フォルダ", u""},           {u"削除済フォルダ", u"削除済\\"},
                                    {u"受信フォルダ", u"受信フォルダ\\"}, {u"送信済フォルダ", u"送信済フォルダ\\"},
                                    {u"未送信フォルダ", u"未送信フォルダ\\"}, {u"迷惑メールフォルダ", u"迷惑メール\\"}};

// Results are ignored: a file that does not exist is no error here, so the call fits both before a
// copy is made and after one has failed.
void removeWithCompanions(const QString& file) {
    QFile::remove(file);
    QFile::remove(file + QStringLiteral("-journal"));
}

} // namespace

void fMailDelset::registerWindow() {
    WindowRegistry::registerFactory<fMailDelsetRequest>(
        [](const FeatureRequest&, const fMailDelsetRequest& r) -> QWidget* { return MailDelForm_Show(r.Caller); });
}

fMailDelset::fMailDelset() : QWidget(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("fMailDelset"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* frame = new QGroupBox(QStringLiteral("削除するメールを選択してください"), this);
    frame->setObjectName(QStringLiteral("frmUpDate"));
    auto* f = new QVBoxLayout(frame);
    const QString options[] = {QStringLiteral("指定日未満のメールデータを削除する"), QStringLiteral("任意の日付のメールデータを削除する")};
    for (int i = 0; i < 2; ++i) {
        m_opUpDate[i] = new QRadioButton(options[i]);
        m_opUpDate[i]->setObjectName(QStringLiteral("OpUpDate(%1)").arg(i));
        f->addWidget(m_opUpDate[i]);
    }
    m_opUpDate[0]->setChecked(true);
    auto* row = new QHBoxLayout;
    m_dtpOutput = new FormattedDateEdit;
    m_dtpOutput->setObjectName(QStringLiteral("dtpOutput"));
    m_dtpOutput->setMinimumWidth(200);
    row->addWidget(m_dtpOutput);
    row->addWidget(new QLabel(QStringLiteral("対象フォルダ")));
    m_cmbFolderSelect = new QComboBox;
    m_cmbFolderSelect->setObjectName(QStringLiteral("cmbFolderSelect"));
    row->addWidget(m_cmbFolderSelect);
    row->addStretch();
    m_pbDelete = new QPushButton(QStringLiteral("実行"));
    m_pbDelete->setObjectName(QStringLiteral("pbDelete"));
    row->addWidget(m_pbDelete);
    f->addLayout(row);
    auto* warning = new QLabel(QStringLiteral("※ 一度削除したメールファイルを復元することはできません　　削除を行う際は、くれぐれもご注意ください。"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("color: red;"));
    f->addWidget(warning);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    connect(m_pbDelete, &QPushButton::clicked, this, &fMailDelset::pbDelete_Click);
}

fMailDelset::~fMailDelset() = default;

// Reuses the open window if there is one. A second call therefore replaces the caller and resets
// date and folder, while the choice between the two radio buttons stays as the user left it.
fMailDelset* fMailDelset::MailDelForm_Show(QWidget* caller) {
    if (!shared())
        shared() = new fMailDelset;
    fMailDelset* w = shared();
    w->m_caller = caller;
    w->m_dtpOutput->setDate(DeletionPresetDate(Clock::today()));
    // Without the clear, a reused window would list the folders twice and the index would no
    // longer match kFolders.
    w->m_cmbFolderSelect->clear();
    for (const FolderEntry& e : kFolders)
        w->m_cmbFolderSelect->addItem(QString::fromUtf16(e.text));
    w->m_cmbFolderSelect->setCurrentIndex(0);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

// The base class decides first. If the close is refused the window stays open and the caller hears
// nothing. The QPointer yields null when the caller has been destroyed meanwhile.
void fMailDelset::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    NotifyDeletionReturn(m_caller.data());
}

// Looks up one character of the access string, the one at the position of the selected data set;
// "0" there permits deletion. With SelectNumber 2 the position is 3 and the character at index 2
// is read. A string too short for the position gives an empty piece, which is not "0", so the
// deletion is refused.
bool fMailDelset::MayDeleteDataSet() const {
    const IStoreContext& store = StoreContext();
    const int position = store.SelectNumber().toInt() + 1;  // the base set is position 1
    return store.VPNAccessNoBitGet().mid(position - 1, 1) == u"0";
}

// True unless the user cancels. The date of today gets its own wording, since it reaches up to the
// newest mails: "before" then removes everything up to yesterday, "on" removes what arrived today.
bool fMailDelset::Confirm() {
    const bool before = !m_opUpDate[1]->isChecked();
    const bool today = m_dtpOutput->date() == Clock::today();
    QString first, second;
    if (today) {
        first = QStringLiteral("本日の日付が指定されています！");
        second = before ? QStringLiteral("このまま続けると昨日までのメールデータが消えてしまいますが、続けますか？")
                        : QStringLiteral("このまま続けると本日のメールが消えてしまいますが、続けますか？");
    } else {
        first = before ? QStringLiteral("指定された日付未満のメールデータを削除します。")
                       : QStringLiteral("指定された日付のメールデータを削除します。");
        second = QStringLiteral("よろしいですか？");
    }
    // Button 2 of OK/Cancel is Cancel, so pressing Enter without thought deletes nothing.
    return MsgBox::show(first + kCrLf + kCrLf + second, MsgBox::vbOKCancel | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        kTitle, this)
           != MsgBox::vbCancel;
}

// The order matters: the cheap refusals come first, and the backup starts only after the user has
// agreed. DeleteMailData runs only when BackupMailDatabase returned true.
void fMailDelset::pbDelete_Click() {
    if (!MayDeleteDataSet()) {
        MsgBox::show(QStringLiteral("削除する権限がありません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    if (!PassWord().ShowInput(cPassWord::General))
        return;
    // The hourglass from the question to the end of the run.
    WaitPointer wait;
    if (!Confirm())
        return;
    // Blocks a second click and changes to the date or folder while message boxes and the progress
    // box are up.
    setEnabled(false);
    if (BackupMailDatabase())
        DeleteMailData();
    setEnabled(true);
}

// The top-level list is fetched again for the second name, so it reflects what closing the first
// windows did. Hidden windows are left alone.
void fMailDelset::CloseMailWindows() {
    for (const QString& name : {QStringLiteral("fMailMast"), QStringLiteral("fMailSend")})
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible())
                w->close();
}

bool fMailDelset::BackupMailDatabase() {
    WaitPointer wait;
    CloseMailWindows();
    // The stamp holds the day and no time, so a second run on the same day replaces the first
    // copy. For 10 May 2024 the file is 240510-Q5TavMailDB.mdb.
    const QString stamp = Clock::today().toString(QStringLiteral("yyMMdd"));
    const QString src = AppEnv::appPath(QStringLiteral("db\\Q5TavMailDB.mdb"));
    if (QFile::exists(src)) {
        // Copied through the engine (consistent while other handles are open) under a
        // name of this process, then put in place in one step.
        const QString dst = AppEnv::appPath(QStringLiteral("db\\") + stamp + QStringLiteral("-Q5TavMailDB.mdb"));
        const QString copy = ProcessFiles::privatePath(dst);
        try {
            removeWithCompanions(copy);
            ldb::Engine::instance().backupDatabase(src, copy,
                                                   QStringLiteral(";pwd=") + mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
            // A failed replace is turned into an exception so that it takes the same way out as a
            // failed copy: the private file is removed, the error shown and the run stopped.
            if (!ProcessFiles::replace(copy, dst))
                throw ldb::DbError(75, QStringLiteral("パス名が無効です。"), dst);
        } catch (const std::exception& e) {
            removeWithCompanions(copy);
            // Without a copy nothing is deleted.
            showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .lineBreak = kCrLf,
                          .procedure = QStringLiteral("fMailDelset.BackupMailDatabase"), .parent = this});
            return false;
        }
    }
    mLogData::Write(QStringLiteral("保存"), QStringLiteral("データメンテ"), QStringLiteral("データベース"),
                    AppFolder() + QStringLiteral("db\\") + stamp + u'-');
    return true;
}

// Collects the file paths from the rows, deletes the rows, commits, then removes the files. The
// result is reset first and its row count set only after the commit, so a failed transaction
// leaves both numbers at 0.
void fMailDelset::DeleteMailData() {
    m_result = {};
    const bool before = !m_opUpDate[1]->isChecked();
    // "Before the date" becomes "up to the day before". With 2024/05/10 chosen, the parameter is
    // 2024/05/09 and the test is <=; for the exact day it is 2024/05/10 with =. The fixed width
    // with leading zeros makes the text order equal to the date order.
    const QDate day = before ? m_dtpOutput->date().addDays(-1) : m_dtpOutput->date();
    const QString table = ldb::sqltext::bracketName(QStringLiteral("メールフォルダ") + StoreTables::SelectNumber());
    QString where = before ? QStringLiteral(" WHERE 受信日 <= ?") : QStringLiteral(" WHERE 受信日 = ?");
    QVariantList params{day.toString(QStringLiteral("yyyy/MM/dd"))};
    const int entry = std::max(0, m_cmbFolderSelect->currentIndex());
    if (entry > 0) {
        where += QStringLiteral(" AND 保存フォルダ = ?");
        params << QString::fromUtf16(kFolders[entry].folder);
    }
    QStringList files;
    ldb::Database db;
    // The removals the commit owes are recorded with it: a program stopped before they are
    // done leaves them to the journal, not .eml files without their rows.
    FileJournal journal(db, FileJournal::kMailTable + StoreTables::SelectNumber());
    bool journaled = false;
    try {
        WaitPointer wait;
        mShellKt::OpenMainDatabase(db, true);
        // The rows read and deleted in one transaction: all of them or none.
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        // The paths must be gathered before the DELETE, since folder and GOID are gone with the
        // rows. Both statements share one condition and one parameter list, so they cover the same
        // mails.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT GOID, 保存フォルダ FROM ") + table + where,
                                             ldb::RecordsetKind::Snapshot, 0, params);
        const QString root = AppFolder() + QStringLiteral("mail") + StoreTables::SelectNumber() + u'\\';
        for (; !rs.eof(); rs.moveNext())
            files << root + rs[u"保存フォルダ"].text() + rs[u"GOID"].text() + QStringLiteral(".eml");
        rs.close();
        if (!files.isEmpty()) {
            db.execute(QStringLiteral("DELETE FROM ") + table + where, params);
            // The journal table may be absent in a database; then the files are still removed
            // below, but nothing is recorded for a later finish.
            journaled = db.tableExists(FileJournal::kMailTable + StoreTables::SelectNumber());
            if (journaled)
                for (const QString& f : std::as_const(files))
                    journal.addRemoval(f);
        }
        tx.commit();
    } catch (const std::exception& e) {
        // The recordset and the transaction belong to the try block and are already destroyed
        // here, so the database is closed after both.
        mShellKt::closeAndClear(db);
        showError(e, {.title = QStringLiteral("エラー情報"), .numberLabel = QStringLiteral("ErrNo："), .lineBreak = kCrLf,
                      .procedure = QStringLiteral("fMailDelset.DeleteMailData"), .parent = this});
        return;
    }
    m_result.rows = int(files.size());
    if (files.isEmpty()) {
        MsgBox::show(QStringLiteral("削除対象のメールがありません。"), MsgBox::vbInformation, kTitle, this);
    } else {
        int step = 1;
        // Finds the smallest divisor that fits the limit. For 70000 rows, 70000 / 1 and 70000 / 2
        // = 35000 are too large, and 70000 / 3 = 23333 fits. The last file reports 70000 / 3 as
        // well, so the bar ends exactly at its maximum.
        while (m_result.rows / step > kProgressLimit)
            ++step;
        dProgressBox& progress = dProgressBox::instance();
        progress.OpenWindow(this, QStringLiteral("メールデータ削除中・・・"), m_result.rows / step, kTitle, true, false);
        for (int i = 0; i < files.size(); ++i) {
            const QString path = AppEnv::nativePath(files[i]);
            // A file that is already missing counts as done; only one that exists and resists
            // removal is a failure.
            if (QFileInfo::exists(path) && !QFile::remove(path)) {
                ++m_result.filesFailed;
                Logger().WarnOut(QStringLiteral("fMailDelset.DeleteMailData: the mail file could not be removed: ") + path);
            }
            progress.ShowWindow((i + 1) / step);
        }
        progress.CloseWindow();
        // All removed: the entries end. A file that stayed keeps them for the journal's
        // next finish (the next start of this computer), which removes what is left.
        if (journaled && m_result.filesFailed == 0) {
            try {
                // A failure here is logged and no more, because rows and files are already gone
                // and the run has succeeded for the user.
                journal.done();
            } catch (const std::exception& e) {
                Logger().WarnOut(QStringLiteral("fMailDelset.DeleteMailData: ") + errorInfo(e).description);
            }
        }
        const QString done = QStringLiteral("メールを削除しました。\r\n削除件数は") + QString::number(m_result.rows) + QStringLiteral("件です。");
        // A file that stayed is said, not passed over as done.
        if (m_result.filesFailed > 0)
            MsgBox::show(done + QStringLiteral("\r\n\r\nただし、") + QString::number(m_result.filesFailed)
                             + QStringLiteral("件のメールファイルを削除できませんでした。"),
                         MsgBox::vbExclamation, kTitle, this);
        else
            MsgBox::show(done, MsgBox::vbInformation, QString(), this);
    }
    // The database stays open until now because the journal works through it after the commit.
    mShellKt::closeAndClear(db);
    mLogData::Write(QStringLiteral("一括削除"), QStringLiteral("データメンテ"), QStringLiteral("メール削除"),
                    QString::number(m_result.rows) + QStringLiteral("件"));
}
