/*
 * Shows the start-up window and runs the start sequence behind it. instance() builds the single
 * window, whose constructor starts the picture timer and calls AutoBackup(), so that step comes
 * before Startup() can run. Startup() wraps runSequence() and turns its exceptions into a return
 * code. The sequence works in a fixed order, because later steps use what earlier ones loaded,
 * above all ConfigSetting and the selected data set number. It blocks the GUI thread, so the
 * window repaints and its timer fires only when letEventsRun() or the final wait lets events
 * through.
 */
#include "shell/startup/fOpening.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QPropertyAnimation>
#include <QGraphicsOpacityEffect>
#include <QStatusBar>
#include <QVBoxLayout>
#include <utility>

#include "core/config/KtFile.h"
#include "shell/startup/KtMain.h"
#include "ui/FormIcon.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_settings.h"
#include "core/config/cImageObject.h"
#include "shell/startup/cCreateUserDatabase.h"
#include "shell/startup/fSysVer.h"
#include "core/config/SettingsFile.h"
#include "core/log/cLogger2.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "datamaint/classchange/cAutoClassChange.h"
#include "core/os/FileJournal.h"
#include "core/os/cIconExtract.h"
#include "core/os/ProcessFolders.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/db/DbTypes.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"

#include "core/shellkt/mShellKt_masters.h"

namespace {

// Turns null by itself when the window is deleted, which is what isLoaded() and instance() rely
// on.
QPointer<fOpening> g_window;
// Seconds. Read when the window is built and again just before the final wait, so a value set in
// between still counts.
double g_defaultPause = 3.0;

// Gives a path in the program's own backslash form. The Qt file calls and IniFile get it through
// native() first, while the KtFile readers are handed it as it is.
QString sysPath(const QString& name) { return AppFolder() + QStringLiteral("system\\") + name; }
QString native(const QString& systemPath) { return AppEnv::nativePath(systemPath); }

int dataSetCount() {
    return StoreContext().DataSetCount();
}

} // namespace

fOpening::fOpening(QWidget* parent) : QWidget(parent, Qt::SplashScreen) {
    setObjectName(QStringLiteral("fOpening"));
    setWindowTitle(QStringLiteral("@kelto2000（賃貸版）"));
    constexpr int kWidth = 480, kHeight = 320, kStatusHeight = 22;
    setFixedSize(kWidth, kHeight);
    // The constructor runs before runSequence() calls GetTwipsPerPixel(), so the value may still
    // be 0; 15 then avoids a division by zero. At 15 the panel below starts at 1365 / 15 = 91
    // pixels and is 5130 / 15 = 342 wide, and the version label (141 + 197 = 338) just fits into
    // it.
    const int tpp = TwipsPerPixel > 0 ? TwipsPerPixel : 15;

    // The background panel, the picture panel the transition plays into and the panel of
    // the company and version lines.
    auto* background = new QFrame(this);
    background->setObjectName(QStringLiteral("SSPanel1"));
    background->setFrameShape(QFrame::Panel);
    background->setFrameShadow(QFrame::Raised);
    background->setGeometry(0, 0, kWidth, kHeight - kStatusHeight);
    m_picture = new QLabel(background);
    m_picture->setObjectName(QStringLiteral("SSPanel2"));
    m_picture->setAlignment(Qt::AlignCenter);
    // 320 - 22 - 64 = 234 pixels high, so the picture ends at 242 and leaves 6 pixels above the
    // line panel, which starts at 248.
    m_picture->setGeometry(8, 8, kWidth - 16, kHeight - kStatusHeight - 64);
    auto* lines = new QFrame(background);
    lines->setObjectName(QStringLiteral("SSPanel3"));
    lines->setFrameShape(QFrame::Panel);
    lines->setFrameShadow(QFrame::Sunken);
    lines->setGeometry(1365 / tpp, kHeight - kStatusHeight - 50, 5130 / tpp, 40);
    auto* company = new QLabel(QStringLiteral("＠kelto-Tavlen"), lines);
    company->setObjectName(QStringLiteral("lblCompany"));
    company->setGeometry(180 / tpp, 2, 2115 / tpp - 180 / tpp - 4, 36);
    m_version = new QLabel(lines);
    m_version->setObjectName(QStringLiteral("lblVersion"));
    m_version->setGeometry(2115 / tpp, 2, 2955 / tpp, 36);

    // The office block, centred in the window, hidden until the end of the start.
    m_office = new QFrame(this);
    m_office->setObjectName(QStringLiteral("frOffice"));
    m_office->setFrameShape(QFrame::Panel);
    m_office->setAutoFillBackground(true);
    auto* officeRow = new QHBoxLayout(m_office);
    // The office's logo; each click lengthens the final pause.
    m_imgIcon = new QLabel(m_office);
    m_imgIcon->setObjectName(QStringLiteral("ImgIcon"));
    // A QLabel has no clicked signal, so its mouse events are watched in eventFilter().
    m_imgIcon->installEventFilter(this);
    officeRow->addWidget(m_imgIcon, 0, Qt::AlignTop);
    auto* officeLayout = new QVBoxLayout;
    officeRow->addLayout(officeLayout, 1);
    // Label 0 keeps the fixed caption set below; 1 to 6 stay empty until runSequence() fills them
    // from ConfigSetting.
    for (int i = 0; i < 7; ++i) {
        m_info[i] = new QLabel(m_office);
        m_info[i]->setObjectName(QStringLiteral("TxInfo(%1)").arg(i));
        officeLayout->addWidget(m_info[i]);
    }
    m_info[0]->setText(QStringLiteral("ご利用者"));
    const QSize office(kWidth - 80, 170);
    // 400 x 170 pixels at (40, 75). The block is a sibling of the background panel created after
    // it, so it lies on top once shown.
    m_office->setGeometry((kWidth - office.width()) / 2, (kHeight - office.height()) / 2, office.width(), office.height());
    m_office->hide();

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("sbTitle"));
    m_status->setSizeGripEnabled(false);
    m_status->setGeometry(0, kHeight - kStatusHeight, kWidth, kStatusHeight);

    // One second after the load the opening picture fades into its panel.
    auto* timer = new QTimer(this);
    timer->setObjectName(QStringLiteral("Timer1"));
    timer->setInterval(1000);
    connect(timer, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    timer->start();

    m_pause = g_defaultPause;
    // Loading the window makes the daily backup.
    AutoBackup();
}

// Asks for a square 8 pixels smaller than the panel's height: 234 - 8 = 226.
QPixmap fOpening::splashPicture() const { return FormIcon::icon().pixmap(m_picture->height() - 8); }

void fOpening::Timer1_Timer() {
    // The timer is not stopped and keeps ticking each second; the flag lets only the first tick
    // through, as a second one would restart the fade.
    if (std::exchange(m_transitionStarted, true))
        return;
    // The transition: the picture appears over 1.6 seconds; at its end the panel holds it.
    auto* fade = new QGraphicsOpacityEffect(m_picture);
    fade->setOpacity(0.0);
    m_picture->setGraphicsEffect(fade);
    m_picture->setPixmap(splashPicture());
    auto* run = new QPropertyAnimation(fade, "opacity", this);
    run->setDuration(1600);
    run->setStartValue(0.0);
    run->setEndValue(1.0);
    connect(run, &QPropertyAnimation::finished, this, [this] {
        // The label owns the effect, so this deletes it. The animation is finished by then and
        // deletes itself because of DeleteWhenStopped.
        m_picture->setGraphicsEffect(nullptr);
        m_picture->setPixmap(splashPicture());
        m_transitionDone = true;
    });
    run->start(QAbstractAnimation::DeleteWhenStopped);
}

// g_window is assigned only after the constructor has returned, so isLoaded() is still false while
// AutoBackup() runs for the first time.
fOpening& fOpening::instance() {
    if (!g_window)
        g_window = new fOpening;
    return *g_window;
}

bool fOpening::isLoaded() { return !g_window.isNull(); }

// Deletes at once rather than through the event loop, so it must not be called while a member
// function of the window is still running. Does nothing without a window.
void fOpening::Closed() {
    if (g_window) {
        g_window->hide();
        delete g_window.data();
    }
}

void fOpening::setDefaultPause(double seconds) { g_defaultPause = seconds; }

bool fOpening::eventFilter(QObject* watched, QEvent* e) {
    // The icon's events all pass through m_iconClicks; the one that completes a click is consumed
    // here, the others go on to the label as usual.
    if (watched == m_imgIcon && m_iconClicks.isClick(watched, e)) {
        ImgIcon_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void fOpening::ShowOfficeLogo() {
    m_imgIcon->clear();
    // The file name is a setting: the logo is read only from inside the icon folder.
    const QString folder = QDir::cleanPath(native(AppFolder() + ImageObject().ICONSourcePath()));
    const QString file = QDir::cleanPath(native(SysLib::GetLogoPath(true)));
    // cleanPath() has resolved any ".." by now, so a setting that climbs out of the icon folder no
    // longer starts with it and is refused. The added slash keeps out a sibling folder whose name
    // merely begins the same way. The icon was cleared first, so every early return leaves it
    // empty.
    if (!file.startsWith(folder + u'/'))
        return;
    QPixmap logo(file);
    if (logo.isNull())
        return;
    constexpr int kMaxWidth = 160, kMaxHeight = 120;
    // Only shrinks, never enlarges, and keeps the proportions: 320 x 120 becomes 160 x 60.
    if (logo.width() > kMaxWidth || logo.height() > kMaxHeight)
        logo = logo.scaled(kMaxWidth, kMaxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_imgIcon->setPixmap(logo);
}

QString fOpening::statusText() const { return m_status->currentMessage(); }

void fOpening::setStatus(const QString& text) { m_status->showMessage(text); }

// Delivers user input as well as repaints and timer ticks, so clicks can arrive in the middle of
// the sequence.
void fOpening::letEventsRun() { QApplication::processEvents(); }

int fOpening::Startup() {
    // A settings error ends the start here with -1. The other caught errors go to
    // HandleStartupError(), whose result becomes the result of the start; a plain std::exception
    // carries no number, so 0 is passed for it.
    try {
        return runSequence();
    } catch (const SettingsKeyError& e) {
        // A settings value that does not fit: the box names the file, section and key
        // so that the office can correct it.
        Logger().ErrorOut(QStringLiteral("fOpening.Startup"), e.number(), e.description(), e.file() + u' ' + e.key());
        SettingsFile::showError(e, QStringLiteral("エラー情報"));
        return -1;
    } catch (const AppError& e) {
        return HandleStartupError(e.number(), e.description());
    } catch (const std::exception& e) {
        return HandleStartupError(0, QString::fromLocal8Bit(e.what()));
    }
}

// The file copies and moves a run owed after its commit and did not finish (the
// process ended): done before any window reads the mails or the pictures. A failure is
// logged; the entries stay owed.
void fOpening::FinishOwedFiles() {
    // Each database has its own try, so a failure in the main one does not keep the mail one from
    // being finished.
    for (const bool mailFile : {false, true}) {
        try {
            ldb::Database db;
            mShellKt::OpenMainDatabase(db, mailFile);
            FileJournal::finishAll(db, mailFile ? FileJournal::kMailTable : FileJournal::kMainTable);
            mShellKt::CloseObjects(db);
        } catch (const AppError& e) {
            Logger().ErrorOut(QStringLiteral("fOpening.FinishOwedFiles"), e.number(), e.description());
        }
    }
    // The photo reorder's work folders of ended processes, emptied by their owed moves.
    ProcessFolders::sweepShared(QStringLiteral("pictmove"));
}

// Returns 0 after a full run and -1 when Ctrl turned the start into a mail request. Errors leave
// as exceptions for Startup() to handle.
int fOpening::runSequence() {
    KtMain::ReadMachineNames();
    PreparePerUserIni();
    bool changed = false;
    StoreContext().SelectCustDataNumber(0, changed);
    const int sets = dataSetCount();
    PreparePerStoreIni(sets);

    // Tested before show() and before the database check, so a start with Ctrl held can still send
    // the database when the normal start would stop at the check.
    if (SysLib::IsCtrlKeyDown()) {
        StoreContext().setSelectNumber(QString());
        SendDatabaseMail();
        return -1;
    }

    m_version->setText(KtMain::kVersionText);
    letEventsRun();
    show();
    // The normal pointer comes back on every way out.
    WaitPointer cursorBack;
    setStatus(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽﾁｪｯｸ"));
    // Comes before the one-time fixes, the class change and the work database, so the steps that
    // are given this file run only after it was checked.
    ldb::Engine::instance().checkDatabase(AppEnv::appPath(QStringLiteral("db\\Q5TavDB.mdb")));

    const int maxLocks = KtFile::ReadMaxLocks(sysPath(QStringLiteral("SysDat.ini")));
    // A setting of 9500 or less leaves the engine's own value alone.
    if (maxLocks > 9500)
        ldb::Engine::instance().setOption(62, maxLocks);

    KtMain::RunOneTimeFixes();

    // Contracted properties withdrawn after their days, once a day.
    SysFile::LoadAutoClassChange();
    // LoadAutoClassChange() is called separately because LoadConfig() runs only much later, and
    // these settings are needed now.
    if (ConfigSetting.AutoSeiyakuChange == 1) {
        cAutoClassChange change;
        change.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        change.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        change.setTableName(QStringLiteral("T_不要物件"));
        change.setActionCaption(cAutoClassChange::captionOf(ConfigSetting.SeiyakuChangeMode));
        change.setOwnerForm(this);
        change.DoClassChange(ConfigSetting.Seiyakuday, ConfigSetting.SeiyakuChangeMode);
    }

    // The work database of this user.
    {
        // The file name carries the Windows user name, so users who share the program folder each
        // get their own work database. Create() has to come before Compact(), which needs the
        // file.
        cCreateUserDatabase work;
        work.setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
        work.setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
        work.setUserDatabasePath(AppFolder() + QStringLiteral("db\\") + WindowsUserName() + QStringLiteral("_work.mdb"));
        work.Create();
        work.Compact();
    }

    setStatus(QStringLiteral("ｼｽﾃﾑﾃﾞｰﾀ初期化"));
    letEventsRun();
    KtMain::InitSystemData();
    FinishOwedFiles();
    letEventsRun();
    setStatus(QStringLiteral("ｼｽﾃﾑﾄﾞﾗｲﾌﾞ情報読み込み"));
    GetTwipsPerPixel();
    letEventsRun();
    setStatus(QStringLiteral("ﾎｰﾑﾍﾟｰｼﾞﾌｧｲﾙ読み込み"));
    SysFile::LoadHomepage();
    letEventsRun();
    setStatus(QStringLiteral("ｺﾝﾌｨｸﾞﾌｧｲﾙ読み込み"));
    SysFile::LoadConfig();
    letEventsRun();
    setStatus(QStringLiteral("駐車場ﾌｧｲﾙ読み込み"));
    SysFile::LoadParkingTax();

    // Must follow LoadConfig(). The block is still hidden here and is shown only after the
    // remaining files are read.
    const ConfigSettingType& cfg = ConfigSetting;
    m_info[1]->setText(cfg.Company);
    m_info[2]->setText(cfg.Address);
    m_info[3]->setText(QStringLiteral("TEL : ") + cfg.Tel);
    m_info[4]->setText(QStringLiteral("FAX : ") + cfg.Fax);
    m_info[5]->setText(cfg.URL);
    m_info[6]->setText(cfg.Email);
    ShowOfficeLogo();

    // The selected data set's number as text: "2" leads to SysDat2.ini, an empty one to
    // SysDat.ini. It is used again at the end to write the start flag into the matching SysCfg
    // file.
    const QString n = StoreContext().SelectNumber();
    KtFile::ReadWindowUnit(sysPath(QStringLiteral("SysDat") + n + QStringLiteral(".ini")));
    letEventsRun();

    setStatus(QStringLiteral("ﾏｽﾀｰﾃﾞｰﾀ読み込み"));
    {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // A new user of the schedules starts with yesterday as the first log-in day.
        if (db.tableExists(u"スケジュール管理")) {
            // A database error in this registration is only reported and the start goes on. Errors
            // from opening the database or loading the masters are not caught here and reach
            // Startup().
            try {
                ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM スケジュール管理 WHERE ユーザ名 = ?"),
                                                     ldb::RecordsetKind::Dynaset, 0, {WindowsUserName()});
                // A row is added only when the user has none, so the first log-in day is not
                // overwritten by later starts.
                if (rs.eof()) {
                    rs.addNew();
                    rs[u"ユーザ名"].setValue(WindowsUserName());
                    rs[u"初回ログイン日"].setValue(Clock::today().addDays(-1).toString(QStringLiteral("yyyy/MM/dd")));
                    rs.update();
                }
                rs.close();
            } catch (const ldb::DbError& e) {
                MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(e.number()) + QStringLiteral("\r\nErrDescription：") +
                                 e.description(),
                             MsgBox::vbCritical, QStringLiteral("スケジュール管理 ユーザ登録"));
            }
        }
        mShellKt::LoadMasterData(db);
        mShellKt::CloseObjects(db);
    }
    letEventsRun();

    setStatus(QStringLiteral("ﾃﾞﾌｫﾙﾄﾌｧｲﾙ読み込み"));
    KtFile::ReadWindowStates(sysPath(WindowsUserName() + QStringLiteral("WinDat.ini")));
    KtFile::ReadMapSettings(sysPath(WindowsUserName() + QStringLiteral("SysEnv.ini")));
    KtFile::ReadDrawSettings(sysPath(QStringLiteral("SysInf.ini")));
    letEventsRun();
    setStatus(QStringLiteral("ｶﾗﾑﾌｧｲﾙ読み込み"));
    LoadColumnWidths();
    m_office->show();

    setStatus(QStringLiteral("ﾒｲﾝﾌｫｰﾑ起動"));
    // Starts again from the default. The wait below compares against m_pause on every pass, so
    // with 3 seconds and two clicks on the logo it ends after 5000 ms.
    m_pause = g_defaultPause;
    QElapsedTimer waited;
    waited.start();
    // A click on the logo lengthens the pause while it runs.
    mShellKt::WaitUntil([&] { return waited.elapsed() >= qint64(m_pause * 1000); });

    cursorBack.release();
    // Has to run before StartUp is set to 1 below: with 0, the first start creates its folders
    // without the notice about lost data.
    CheckFolders(sets, ConfigSetting.StartUp);
    if (ConfigSetting.StartUp == 0) {
        ExtractIcons();
        ConfigSetting.StartUp = 1;
        IniFile::writeString(native(sysPath(QStringLiteral("SysCfg") + n + QStringLiteral(".ini"))), u"Option", u"Startup",
                             QStringLiteral("1"));
    }
    return 0;
}

// Looks for any number at or above the given one, not for an exact match: with features 1, 4 and
// 7, number 5 gives true and 8 gives false. An empty list gives false.
bool fOpening::KindListReaches(int kind, int number) {
    if (kind < 0 || kind >= int(ConfigSetting.Syubetu.size()))
        return false;
    for (const TokuItem& feature : ConfigSetting.Syubetu[std::size_t(kind)].Tokusyoku)
        if (feature.No >= number)
            return true;
    return false;
}

void fOpening::ExtractIcons() {
    const QString folder = AppFolder() + ImageObject().ICONSourcePath();
    const QString library = folder + QStringLiteral("cc_iclib.dll");
    if (!QFile::exists(native(library)))
        return;
    cIconExtract icons;
    icons.setLibraryName(library);
    int number = 0;
    for (int index = 0; index < icons.Count(); ++index) {
        // 36 icons per kind, with number running along as index modulo 36: index 40 is kind 1,
        // number 4, and becomes z4.ico.
        const int kind = index / 36;
        const QString target = folder + (kind == 0 ? QStringLiteral("k") : QStringLiteral("z")) + QString::number(number)
                               + QStringLiteral(".ico");
        // Ends the whole walk, not just this icon, so files already in the folder are not
        // overwritten.
        if (QFile::exists(native(target)))
            return;
        // The list is asked first, so an icon that no feature can use is not extracted. Its number
        // is still used up below, which keeps file names tied to positions in the library.
        if (KindListReaches(kind, number) && icons.SaveFile(icons.Handle(index), target) == -1)
            return;
        number = number == 35 ? 0 : number + 1;
    }
}

void fOpening::SendDatabaseMail() {
    // The same request as the version window's: a cleaned snapshot to the support address.
    const QString stars(51, u'*');
    // The second text is a form with empty lines for the office to fill in, framed by two rows of
    // 51 asterisks.
    fSysVer::SendDatabaseRequest(nullptr,
                                 QStringLiteral("データベースをブランノック株式会社に送信します。\n"
                                                "このままメールソフトが立ち上がりますので送信を行ってください。"),
                                 QStringLiteral("会社名、担当者名、電話番号、Emailアドレス\r\nを入力の上、送信ボタンを押してください。\r\n")
                                     + stars + QStringLiteral("\r\n会社名：\r\n担当者名：\r\n電話番号：\r\nEmail：\r\n") + stars);
}

// Gives each data set its own settings files, copied from the shared ones: a count of 2 yields
// SysCfg1.ini, SysCfg2.ini, SysDat1.ini and SysDat2.ini. Files that exist are left alone, so
// settings already changed survive, and a missing shared file is passed over.
void fOpening::PreparePerStoreIni(int count) {
    const QString cfg = native(sysPath(QStringLiteral("SysCfg.ini")));
    const QString dat = native(sysPath(QStringLiteral("SysDat.ini")));
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        const QString cfgI = native(sysPath(QStringLiteral("SysCfg") + n + QStringLiteral(".ini")));
        if (QFile::exists(cfg) && !QFile::exists(cfgI)) {
            QFile::copy(cfg, cfgI);
            // The key is deleted from the copy, so the copy has to be there first. TableName is
            // removed so that a data set does not inherit the shared file's value.
            WaitForFile(cfgI);
            IniFile::deleteKey(cfgI, u"Option", u"TableName");
        }
        const QString datI = native(sysPath(QStringLiteral("SysDat") + n + QStringLiteral(".ini")));
        if (QFile::exists(dat) && !QFile::exists(datI)) {
            QFile::copy(dat, datI);
            WaitForFile(datI);
        }
    }
}

void fOpening::LoadColumnWidths() {
    // File suffix and the sections that go into that file; each list has a section and a twin
    // ending in "Width". The names must match those in SysCol.ini letter for letter, odd spellings
    // included, because a section that is not found is skipped without a message.
    static const QList<std::pair<const char*, QStringList>> table = {
        {"C", {QStringLiteral("Cust"), QStringLiteral("CustWidth")}},
        {"R", {QStringLiteral("Rule"), QStringLiteral("RuleWidth")}},
        {"CM", {QStringLiteral("CustMatch"), QStringLiteral("CustMatchWidth"), QStringLiteral("CustMatchSend"),
                QStringLiteral("CustMatchSendWidth")}},
        {"BM", {QStringLiteral("BukkenMatch"), QStringLiteral("BukkenMatchWidth")}},
        {"S", {QStringLiteral("Send"), QStringLiteral("SendWidth")}},
        {"ML", {QStringLiteral("MailList"), QStringLiteral("MailListWidth"), QStringLiteral("Cust-Mail"),
                QStringLiteral("Cust-MailWidth"), QStringLiteral("Gyousya-Mail"), QStringLiteral("Gyousya-MailWidth"),
                // the customer viewer's mail list reads the same file: without its
                // sections every column would start at 1000 twips
                QStringLiteral("CustDisp-Mail"), QStringLiteral("CustDisp-MailWidth")}},
        {"D", {QStringLiteral("DataMaimte1"), QStringLiteral("DataMaimte1Width"), QStringLiteral("DataMaimte2"),
               QStringLiteral("DataMaimte2Width"), QStringLiteral("DataMaimte3"), QStringLiteral("DataMaimte3Width")}},
        {"G", {QStringLiteral("Gyosya"), QStringLiteral("GyosyaWidth")}},
        {"T0", {QStringLiteral("Tou0"), QStringLiteral("Tou0Width")}},
        {"T1", {QStringLiteral("Tou1"), QStringLiteral("Tou1Width")}},
        {"T2", {QStringLiteral("Tou2"), QStringLiteral("Tou2Width")}},
    };
    for (const auto& [suffix, sections] : table)
        CopyColumnSections(sysPath(QStringLiteral("SysCol.ini")), QString::fromLatin1(suffix), sections);
}

void fOpening::CopyColumnSections(const QString& sharedFile, const QString& suffix, const QStringList& sections) {
    const QString shared = native(sharedFile);
    const QString user = native(sysPath(WindowsUserName() + QStringLiteral("SysCol") + suffix + QStringLiteral(".ini")));
    // A user file that exists is never extended, so a section added to the table later reaches
    // only users who do not have that file yet.
    if (!QFile::exists(shared) || QFile::exists(user))
        return;
    // When none of the sections has lines, no user file is written and the next start tries again.
    for (const QString& section : sections) {
        const QStringList lines = IniFile::sectionLines(shared, section);
        if (lines.isEmpty())
            continue;
        IniFile::writeSection(user, section, lines);
        WaitForFile(user);
    }
}

int fOpening::MakeFolder(const QString& path) {
    const QString p = native(path);
    // mkpath() also succeeds for a folder that is already there, so this test is what limits the
    // result 0 to folders really created. mkpath() makes missing parents too.
    if (QDir(p).exists())
        return -1;
    return QDir().mkpath(p) ? 0 : -1;
}

QStringList fOpening::CheckFolders(int count, int startupFlag) {
    QStringList created;
    const QString root = AppFolder();
    // Folders with listed = false are created silently and appear neither in the notice nor in the
    // result.
    const auto make = [&](const QString& rel, bool listed) {
        if (MakeFolder(root + rel) == 0 && listed)
            created << root + rel;
    };
    for (int i = 0; i <= 27; ++i) {
        const QString name = i == 10 ? QStringLiteral("a") : QString::number(i);
        if (i != 0 && i != 3 && i != 9) {
            make(QStringLiteral("Html\\") + name + u'\\', true);
            make(QStringLiteral("Html\\kaiin\\") + name + u'\\', true);
        }
        make(QStringLiteral("Jpeg\\") + name + u'\\', true);
        if (i == 1 || i == 2 || i == 11 || i == 12)
            make(QStringLiteral("plan\\") + QString::number(i) + u'\\', false);
    }
    for (const char* rel : {"Html\\mail\\", "Html\\mail\\syousai\\", "Draw\\", "Reins\\", "Output\\"})
        make(QString::fromLatin1(rel), true);
    // 0 stands for the folders without a number: a count of 2 makes schedul, schedul1 and
    // schedul2, and the same for find.
    for (int m = 0; m <= count; ++m) {
        const QString num = m == 0 ? QString() : QString::number(m);
        make(QStringLiteral("system\\schedul") + num + u'\\', false);
        make(QStringLiteral("system\\find") + num + u'\\', false);
    }
    make(QStringLiteral("Placement\\"), true);
    make(QStringLiteral("Placement\\pdf\\"), false);
    for (int j = 4; j <= 8; ++j) {
        make(QStringLiteral("Html\\g\\%1\\").arg(j), true);
        make(QStringLiteral("Jpeg\\g\\%1\\").arg(j), true);
    }
    // Only after the first start does a missing folder suggest lost data; on the first one it is
    // expected. The list is returned either way.
    if (!created.isEmpty() && startupFlag == 1)
        MsgBox::show(QStringLiteral("以下のサブフォルダを作成しました。\n") + created.join(u'\n') +
                         QStringLiteral("\n\nこれらのフォルダに格納されていたデータは失われた可能性があります。"),
                     MsgBox::vbInformation, QStringLiteral("フォルダ検索"));
    return created;
}
