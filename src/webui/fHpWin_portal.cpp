// The portal tools of the output window: the posting-period reminder check, the export
// after a run, the portal program's settings and the portal's management page.
//
// The export q5_csvmake and the portal program PellorinPortal.exe are found through
// FindProgram (never in AppFolder) and started with argument lists. The management page
// wants the account's name and password in its address; that address goes on no command
// line, into no log and no message: it is written into a redirect page (0600) in this
// process's work folder, which the desktop opens, and the page is removed when the window
// closes.
#include "webui/fHpWin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRadioButton>
#include <QUrl>

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/os/ProcessFolders.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/DbErrors.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/registry/RegistryStore.h"
#include "platform/text/HtmlEscape.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"

namespace {

const QString kPortalDb = QStringLiteral("pellorin\\db\\PellorinPortalDB.mdb");
// The portal program's installation key; its value ManageHost is the management
// page's host ("manage.example.jp", or an http/https address whose scheme, host and
// port are taken).
const QString kPortalKey = QStringLiteral("SOFTWARE\\Brannock\\PellorinPortal");
const QString kManageHost = QStringLiteral("ManageHost");
const QString kAdminPageName = QStringLiteral("PellorinAdmin.html");

// The error of a program that could not be started ("file not found" of the shell).
constexpr int kFileNotFound = -2147024894;  // 0x80070002

VbError notFound(const QString& source) {
    return VbError(kFileNotFound, QStringLiteral("指定されたファイルが見つかりません。"), source);
}

QString withoutExe(const QString& name) {
    return name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

// True when a process of the program runs; names compared without regard to case, with
// or without ".exe".
bool programRunning(const QString& name) {
    const QString wanted = withoutExe(name);
    for (const ProcessTable::Entry& e : ProcessTable::snapshot())
        if (withoutExe(e.name).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The day of a date field read as a date or as a date text.
QDate dayOf(const ldb::Field& field) {
    const QVariant v = field.value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (const std::optional<QDate> day = VbDate::CDateDay(field.text()))
        return *day;
    throw VbError(13, VbError::describe(13), QStringLiteral("fHpWin.FuncCsv"));
}

// The management page of the account: <scheme>://<host>/rent/manage/<user>/<password>,
// each of the two percent-encoded. Only http and https hosts are taken.
QString managePageAddress(const QString& user, const QString& password) {
    const QString setting =
        RegistryStore::readValue(RegistryStore::HKEY_LOCAL_MACHINE, kPortalKey, kManageHost).value_or(QString()).trimmed();
    const QUrl given(setting.contains(QLatin1String("://")) ? setting : QStringLiteral("https://") + setting, QUrl::StrictMode);
    const QString scheme = given.scheme().toLower();
    if (setting.isEmpty() || !given.isValid() || given.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        throw VbError(5, QStringLiteral("ペロリン.Portalの管理ページのアドレスが設定されていません。"),
                      QStringLiteral("fHpWin.mnuPellorinAdmin_Click"));
    QUrl base;
    base.setScheme(scheme);
    base.setHost(given.host());
    base.setPort(given.port());
    base.setPath(QStringLiteral("/rent/manage/"));
    return base.toString(QUrl::FullyEncoded) + QString::fromLatin1(QUrl::toPercentEncoding(user)) + u'/'
           + QString::fromLatin1(QUrl::toPercentEncoding(password));
}

QByteArray redirectPage(const QString& address) {
    const QString attr = HtmlEscape::HtmlAttr(address);
    return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\">\n"
                          "<meta http-equiv=\"refresh\" content=\"0;url=%1\">\n"
                          "<title>ペロリン.Portal</title></head>\n"
                          "<body><a href=\"%1\">ペロリン.Portal 管理ページ</a></body></html>\n")
        .arg(attr)
        .toUtf8();
}

} // namespace

void fHpWin::StartPellorinCsvMake() {
    if (opPc->isChecked() || !chkPellorin->isChecked() || !blnPortalEnabled)
        return;
    if (programRunning(QStringLiteral("q5_csvmake.exe")))
        return;
    const int mode = OpPortalMode[1]->isChecked() ? 1 : 0;
    const QString program = FindProgram(QStringLiteral("q5_csvmake"));
    if (program.isEmpty())
        throw notFound(QStringLiteral("fHpWin.StartPellorinCsvMake"));
    const QString folder = AppEnv::nativePath(AppFolder());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("Q5TAV_FOLDER"), folder);
    const QStringList arguments{QString::number(mode), QStringLiteral("Version7.25"), QStringLiteral("QX")};
    if (Launcher::instance().startProgramWithEnvironment(program, arguments, folder, environment) == 0)
        throw notFound(QStringLiteral("fHpWin.StartPellorinCsvMake"));
}

bool fHpWin::FuncCsv() {
    const QString file = AppFolder() + kPortalDb;
    if (!QFileInfo::exists(AppEnv::nativePath(file)) || intPellorinDispMsg == 0)
        return false;
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenPellorinDatabase(file, db);
        const QDate today = Clock::today();
        rs = db.openRecordset(QStringLiteral("SELECT MAX(RECORD_DATE) AS UPLOAD_DATE FROM RECORD_TABLE WHERE SOFT_ID=1"));
        bool due = false;
        if (!rs.eof() && !rs[0].isNull())
            due = today >= dayOf(rs[0]).addDays(14 - intPellorinIntervalMsg);
        mShellKt::CloseObjects(db, rs);
        return due;
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db, rs);
        const ErrorInfo info = errorInfo(e);
        showError(e, {.parent = this});
        Logger().WarnOut(QStringLiteral("FuncCsv"), info.number, info.description);
        return false;
    }
}

void fHpWin::mnuPellorinSet_Click() {
    try {
        if (programRunning(QStringLiteral("PellorinPortal.exe"))) {
            MsgBox::show(QStringLiteral("既にペロリン連携ソフトが起動中のため設定を変更できません。"), MsgBox::vbExclamation,
                         QStringLiteral("ペロリン出力設定"), this);
            return;
        }
        const QString program = FindProgram(QStringLiteral("PellorinPortal.exe"));
        if (program.isEmpty())
            throw notFound(QStringLiteral("fHpWin.mnuPellorinSet_Click"));
        const QString folder = AppEnv::nativePath(AppFolder());
        const QStringList arguments{QStringLiteral("cs"), AppEnv::nativePath(AppFolder() + QStringLiteral("pellorin\\C_PellorinPortal.csv"))};
        const qint64 pid = Launcher::instance().startProgram(program, arguments, folder);
        if (pid == 0)
            throw notFound(QStringLiteral("fHpWin.mnuPellorinSet_Click"));
        ProcessTable::waitForExitInEventLoop(pid, 100);
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        Logger().WarnOut(QStringLiteral("mnuPellorinSet_Click"), info.number, info.description);
    }
}

void fHpWin::mnuPellorinAdmin_Click() {
    ldb::Database db;
    ldb::Recordset rs;
    try {
        mShellKt::OpenPellorinDatabase(AppFolder() + kPortalDb, db);
        rs = db.openRecordset(QStringLiteral("SELECT USER_NAME, USER_PASSWORD FROM MST_LOGIN_ACCOUNT"));
        if (rs.eof())
            ldb::dberr::raise(ldb::dberr::NoCurrentRecord);
        const QString user = rs[0].text();
        const QString password = rs[1].text();
        mShellKt::CloseObjects(db, rs);
        const QByteArray page = redirectPage(managePageAddress(user, password));

        const QString folder = ProcessFolders::path(QStringLiteral("portal"));
        if (folder.isEmpty())
            throw VbError(76, VbError::describe(76), QStringLiteral("fHpWin.mnuPellorinAdmin_Click"));
        removeAdminPage();
        const QString path = folder + kAdminPageName;
        QFile::remove(path);  // a page of an earlier click (a link is removed as a link)
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw VbError::fromFile(out, QStringLiteral("fHpWin.mnuPellorinAdmin_Click"));
        m_adminPage = path;
        if (out.write(page) != page.size() || !out.flush()) {
            out.close();
            removeAdminPage();
            throw VbError(57, VbError::describe(57), QStringLiteral("fHpWin.mnuPellorinAdmin_Click"));
        }
        out.close();
        if (!Launcher::instance().openDocument(path)) {
            removeAdminPage();
            throw notFound(QStringLiteral("fHpWin.mnuPellorinAdmin_Click"));
        }
    } catch (const std::exception& e) {
        mShellKt::CloseObjects(db, rs);
        const ErrorInfo info = errorInfo(e);
        ErrorBox box = errorReportBox();
        box.parent = this;
        showError(e, box);
        Logger().WarnOut(QStringLiteral("mnuPellorinAdmin_Click"), info.number, info.description);
    }
}

void fHpWin::removeAdminPage() {
    if (m_adminPage.isEmpty())
        return;
    QFile::remove(m_adminPage);
    m_adminPage.clear();
}
