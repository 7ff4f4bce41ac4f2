// The website output window: controls, display from the settings, the options of
// [HpDefault], the menus and closing. The run is in fHpWin_run.cpp.
#include "webui/fHpWin.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/MapSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SysFile.h"
#include "core/config/SysFile_homepage.h"
#include "core/dialogs/dMsgBoxEx.h"
#include "core/log/ErrorInfo.h"
#include "platform/ini/IniFile.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_input.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/os/ProcessTable.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/WindowFrame.h"
#include "webui/HpWindowRequests.h"
#include "webui/upload/FtpHostSettingsDialog.h"

namespace {

const QString kCaption = QStringLiteral("HPアップロード");
const QString kSection = QStringLiteral("HpDefault");

// The one open window, or null. The constructor sets it and the destructor clears it, so a second
// request raises the existing window instead of making another.
fHpWin* g_instance = nullptr;
// The window's last place (twips), kept while the program runs.
int g_lastLeft = 0;
int g_lastTop = 0;

// Integer division, so fractions of a pixel are dropped; the lower limit of 1 keeps the divisor
// from being zero. With 15 twips to the pixel, 6135 twips give 409 pixels.
int px(int twips) { return twips / std::max<int>(1, TwipsPerPixel); }

// One row of the layout table: heights and tops in twips, the portal frame's top
// (-1: hidden).
struct LayoutRow {
    // The three flags are the key of the row: phone pages, zipped upload and the portal frame.
    bool mobile, zip, portal;
    int frHpInf, frmHide, window, frmUpDate, frmPicConv, frmPellorin;
};
// The eight rows cover each combination of the three flags once, so applyLayout finds exactly one
// match. A new flag would need twice as many rows.
constexpr LayoutRow kLayout[] = {
    {true, true, false, 1995, 5355, 6615, 2985, 4545, -1},  {true, true, true, 1995, 6675, 7830, 2985, 4545, 5350},
    {true, false, false, 1575, 4815, 6120, 2565, 4125, -1}, {true, false, true, 1575, 6675, 7450, 2565, 4125, 4930},
    {false, true, false, 1995, 4605, 5805, 2985, 4545, -1}, {false, true, true, 1995, 6675, 7000, 2985, 4545, 4545},
    {false, false, false, 1575, 4065, 5310, 2565, 4125, -1}, {false, false, true, 1575, 6675, 6705, 2565, 4125, 4125},
};

// Twips of the fixed parts of the layout.
constexpr int kFrameLeft = 120;
constexpr int kFrameWidth = 6135;
// The options frame is 2 * 120 + 6135 = 6375 wide and starts at 120, which leaves another 120 on
// the right of 6615.
constexpr int kWindowWidth = 6615;

// An unreadable number falls back to the default instead of stopping the window from opening.
// Values come back as 16 bits, so defaults must fit that range.
std::int16_t readOption(const SettingsFile& file, const QString& section, const QString& key, int def) {
    try {
        return file.readInteger(section, key, def);
    } catch (const AppError&) {
        return std::int16_t(def);  // a value edited by hand that is no number
    }
}

// The map code begins with a map product's name (or is the program's own drawn map, the
// map of this platform).
bool mapProductOffered() {
    const QString& code = MapSetting.Area;
    for (const char* type : {"PROATLASSV", "PROATLASW", "MAPPLE", "PLAINMAP"})
        if (code.startsWith(QLatin1String(type)))
            return true;
    return false;
}

} // namespace


// ---- fHpWin ----

void fHpWin::registerWindow() {
    WindowRegistry::registerFactory(QStringLiteral("fHpWin"), [](const FeatureRequest& from) -> QWidget* {
        // Only one window may exist, because g_instance and the detail run's status point to a
        // single one.
        if (g_instance != nullptr) {
            g_instance->raise();
            return g_instance;
        }
        auto* w = new fHpWin(from.menu);
        try {
            // Both files are loaded before Form_Disp, which takes the date format, the layout and
            // the menu items from these settings.
            SysFile::LoadHomepage();
            SysFile::LoadConfig();
            w->Form_Disp();
        } catch (const AppError& e) {
            showError(e, {.title = kCaption, .procedure = QStringLiteral("fHpWin.Form_Load")});
            // The destructor also clears g_instance, so the next request starts afresh; the null
            // result tells the caller that no window was made.
            delete w;
            return nullptr;
        }
        // The automatic output exists only with the marker file in the program folder.
        if (QFileInfo::exists(AppEnv::appPath(QStringLiteral("autoupload")))) {
            // Item 0 is the blank one with the value -1, so no hour is chosen at first. The timer
            // then ticks every 10 seconds.
            w->cmbAutoTime->setCurrentIndex(0);
            w->cmbAutoTime->show();
            w->Timer1->setInterval(10000);
            w->Timer1->start();
        }
        return w;
    });
}

fHpWin* fHpWin::instance() { return g_instance; }

fHpWin::fHpWin(QWidget* mainMenu) : QMainWindow(nullptr), m_mainMenu(mainMenu) {
    setObjectName(QStringLiteral("fHpWin"));
    // Closing deletes the object, and the destructor thereby frees g_instance for the next
    // opening.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    g_instance = this;
    buildControls();
    buildMenus();
    Html::SetDetailRunStatus(this);
}

fHpWin::~fHpWin() {
    // Withdrawn only when it is still this window, so that a status set by another object stays in
    // place.
    if (Html::DetailRunStatus() == this)
        Html::SetDetailRunStatus(nullptr);
    if (g_instance == this)
        g_instance = nullptr;
    // Override cursors are stacked in the application; one left behind would outlive the window.
    if (m_busyCursor)
        QApplication::restoreOverrideCursor();
    removeAdminPage();
}

// Creates the controls once. Places given here are fixed, while frames and buttons that depend on
// the settings get theirs from applyLayout, which must therefore run before the window is shown.
void fHpWin::buildControls() {
    auto* central = new QWidget(this);
    setCentralWidget(central);
    // Takes twips, relative to the parent widget, not to the window.
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    const auto radio = [](const QString& name, const QString& caption, QWidget* parent) {
        auto* b = new QRadioButton(caption, parent);
        b->setObjectName(name);
        return b;
    };

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &fHpWin::Timer1_Timer);

    frmHide = new QGroupBox(central);
    frmHide->setObjectName(QStringLiteral("frmHide"));
    frmHide->setFlat(true);
    place(frmHide, 120, 60, kFrameLeft * 2 + kFrameWidth, 4065);

    frHpInf = new QGroupBox(QStringLiteral("ホームページ出力情報"), frmHide);
    frHpInf->setObjectName(QStringLiteral("frHpInf"));
    opHp = radio(QStringLiteral("opHp"), QStringLiteral("物件情報を更新し、ホームページへ出力する"), frHpInf);
    opPc = radio(QStringLiteral("opPc"), QStringLiteral("物件情報を更新し、パソコンへ出力する"), frHpInf);
    opNonUpLoad = radio(QStringLiteral("opNonUpLoad"), QStringLiteral("物件情報を更新せずに、ホームページへ出力する"), frHpInf);
    OpNewUp = radio(QStringLiteral("OpNewUp"), QStringLiteral("物件情報を更新した物件のみ、ホームページへ出力する"), frHpInf);
    // The buttons stand at 300, 615, 930 and 1245; the zip check box below follows the same step,
    // 300 + 4 * 315 = 1560.
    int top = 300;
    for (QRadioButton* b : {opHp, opPc, opNonUpLoad, OpNewUp}) {
        place(b, 240, top, 5700, 300);
        top += 315;
    }
    chkZipUpload = new QCheckBox(QStringLiteral("圧縮してアップロードする"), frHpInf);
    chkZipUpload->setObjectName(QStringLiteral("chkZipUpload"));
    place(chkZipUpload, 240, 1560, 3000, 300);
    cmdZipUpload = new QPushButton(QStringLiteral("設定"), frHpInf);
    cmdZipUpload->setObjectName(QStringLiteral("cmdZipUpload"));
    place(cmdZipUpload, 3360, 1530, 900, 360);
    connect(cmdZipUpload, &QPushButton::clicked, this, [this] { cmdZipUpload_Click(); });
    // The hour of the automatic output stands above the mode frame.
    cmbAutoTime = new QComboBox(frmHide);
    cmbAutoTime->setObjectName(QStringLiteral("cmbAutoTime"));
    cmbAutoTime->addItem(QString(), -1);
    // The blank item comes first, so an hour's index is the hour plus one; read the item's data,
    // not its index.
    for (int h = 0; h <= 23; ++h)
        cmbAutoTime->addItem(QString::number(h) + QStringLiteral("時"), h);
    place(cmbAutoTime, 240, 360, 1100, 330);
    cmbAutoTime->hide();

    frmUpDate = new QGroupBox(QStringLiteral("次回更新日設定"), frmHide);
    frmUpDate->setObjectName(QStringLiteral("frmUpDate"));
    // The position in this list is the number saved under UpDate; changing the order would change
    // the meaning of saved settings.
    const QStringList upDateCaptions{QStringLiteral("明日の日付"), QStringLiteral("任意の文字列"), QStringLiteral("任意の日付")};
    for (int i = 0; i < 3; ++i) {
        OpUpDate[i] = radio(QStringLiteral("OpUpDate(%1)").arg(i), upDateCaptions[i], frmUpDate);
        place(OpUpDate[i], 240, 300 + i * 360, 1560, 300);
    }
    TxUpDate = new QLineEdit(frmUpDate);
    TxUpDate->setObjectName(QStringLiteral("TxUpDate"));
    place(TxUpDate, 1860, 660, 2160, 330);
    dtpOutput = new FormattedDateEdit(frmUpDate);
    dtpOutput->setObjectName(QStringLiteral("dtpOutput"));
    place(dtpOutput, 1860, 1005, 2160, 330);
    // The format is read at each change of date, so a format rebuilt later is used without
    // connecting again.
    connect(dtpOutput, &QDateEdit::dateChanged, this, [this] { dtpOutput->setFormatText(strDateFormat); });

    pbHPout = new QPushButton(QStringLiteral("出力"), frmHide);
    pbHPout->setObjectName(QStringLiteral("pbHPout"));
    connect(pbHPout, &QPushButton::clicked, this, &fHpWin::pbHPout_Click);
    pbEnd = new QPushButton(QStringLiteral("戻る"), frmHide);
    pbEnd->setObjectName(QStringLiteral("pbEnd"));
    connect(pbEnd, &QPushButton::clicked, this, &QWidget::close);

    frmPicConv = new QGroupBox(QStringLiteral("携帯用画像作成"), frmHide);
    frmPicConv->setObjectName(QStringLiteral("frmPicConv"));
    const QStringList picCaptions{QStringLiteral("作成する"), QStringLiteral("作成しない"), QStringLiteral("更新物件のみ作成")};
    // Index 0, 1 and 2 are also the values saved under PhPicMake.
    for (int i = 0; i < 3; ++i) {
        OpPicConv[i] = radio(QStringLiteral("OpPicConv(%1)").arg(i), picCaptions[i], frmPicConv);
        place(OpPicConv[i], 240 + i * 1800, 240, 1740, 300);
    }

    frmPellorin = new QGroupBox(QStringLiteral("ペロリン出力"), frmHide);
    frmPellorin->setObjectName(QStringLiteral("frmPellorin"));
    chkPellorin = new QCheckBox(QStringLiteral("HP出力時にペロリン出力を行う"), frmPellorin);
    chkPellorin->setObjectName(QStringLiteral("chkPellorin"));
    place(chkPellorin, 240, 300, 3600, 300);
    OpPortalMode[0] = radio(QStringLiteral("OpPortalMode(0)"), QStringLiteral("ポータル公開の物件を全て出力"), frmPellorin);
    OpPortalMode[1] = radio(QStringLiteral("OpPortalMode(1)"), QStringLiteral("前回出力以降に変更があった物件を再出力"), frmPellorin);
    place(OpPortalMode[0], 480, 640, 5400, 300);
    place(OpPortalMode[1], 480, 960, 5400, 300);
    // The portal's logo at the top of the options.
    imgPellorin = new QLabel(frmHide);
    imgPellorin->setObjectName(QStringLiteral("imgPellorin"));
    // Follows changes of the check box only. Setting it to the value it already has sends no
    // signal, which is why applyLayout sets the buttons' state itself.
    connect(chkPellorin, &QCheckBox::toggled, this, [this](bool on) {
        for (QRadioButton* b : OpPortalMode)
            b->setEnabled(on);
    });

    // The run's buttons lie outside the options frame, which a run disables.
    const int buttonLeft = 120 + 4440;
    pbCancel = new QPushButton(QStringLiteral("中止"), central);
    pbCancel->setObjectName(QStringLiteral("pbCancel"));
    pbCancel->hide();
    connect(pbCancel, &QPushButton::clicked, this, &fHpWin::pbCancel_Click);
    pbStop = new QPushButton(QStringLiteral("一時停止"), central);
    pbStop->setObjectName(QStringLiteral("pbStop"));
    pbStop->hide();
    pbReStart = new QPushButton(QStringLiteral("再開"), central);
    pbReStart->setObjectName(QStringLiteral("pbReStart"));
    pbReStart->hide();
    place(pbStop, buttonLeft, 60 + 300, 1755, 450);
    place(pbReStart, buttonLeft, 60 + 810, 1755, 450);
    (void)buttonLeft;

    // The member mark the run turns into Html\option\member.gif.
    picMember = new QLabel(central);
    picMember->setObjectName(QStringLiteral("picMember"));
    picMember->setPixmap(QPixmap(AppEnv::sharePath(QStringLiteral("webui/member.png"))));
    picMember->hide();

    sbHpPanel1 = new QLabel(this);
    sbHpPanel1->setObjectName(QStringLiteral("sbHpPanel1"));
    sbHpPanel2 = new QLabel(this);
    sbHpPanel2->setObjectName(QStringLiteral("sbHpPanel2"));
    statusBar()->setObjectName(QStringLiteral("sbHp"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(sbHpPanel1, 4);
    statusBar()->addWidget(sbHpPanel2, 6);
    // Shows a status text that came too soon after the last one; showStatusText starts it and
    // showPendingStatusTexts stops it.
    m_statusTimer = new QTimer(this);
    m_statusTimer->setSingleShot(true);
    connect(m_statusTimer, &QTimer::timeout, this, &fHpWin::showPendingStatusTexts);
}

void fHpWin::buildMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* out = mnuFile->addAction(QStringLiteral("HP出力(&H)"));
    out->setObjectName(QStringLiteral("mnuFile_HPout"));
    connect(out, &QAction::triggered, this, &fHpWin::pbHPout_Click);
    mnuFile->addSeparator();
    QAction* back = mnuFile->addAction(QStringLiteral("戻る（&B)"));
    back->setObjectName(QStringLiteral("mnuFile_Back"));
    connect(back, &QAction::triggered, this, &QWidget::close);

    mnuHPChange = menuBar()->addMenu(QStringLiteral("HP編集(&E)"));
    mnuHPChange->setObjectName(QStringLiteral("mnuHPChange"));
    const QStringList names{QStringLiteral("mnuHPChange_Base"), QStringLiteral("mnuHPChange_Color"), QStringLiteral("mnuHPOsusume")};
    const QStringList captions{QStringLiteral("HP基本設定(&B)"), QStringLiteral("HPカスタマイズ(&C)"), QStringLiteral("お勧め一覧設定(&O)")};
    // The index is passed on to openSettingsWindow, which picks the window by number, so names,
    // captions and its branches must keep the same order.
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuHPChange->addAction(captions[i]);
        a->setObjectName(names[i]);
        connect(a, &QAction::triggered, this, [this, i] { openSettingsWindow(i); });
    }

    // All entries are made here; Form_Disp decides which of them are visible.
    mnuHPOption = menuBar()->addMenu(QStringLiteral("オプション(&O)"));
    mnuHPOption->setObjectName(QStringLiteral("mnuHPOption"));
    mnuLocalinformation = mnuHPOption->addAction(QStringLiteral("地域情報編集(&L)"));
    mnuLocalinformation->setObjectName(QStringLiteral("mnuLocalinformation"));
    connect(mnuLocalinformation, &QAction::triggered, this, &fHpWin::mnuLocalinformation_Click);
    mnuKeltoFlash = mnuHPOption->addAction(QStringLiteral("Flash画像作成(&A)"));
    mnuKeltoFlash->setObjectName(QStringLiteral("mnuKeltoFlash"));
    connect(mnuKeltoFlash, &QAction::triggered, this, &fHpWin::mnuKeltoFlash_Click);
    mnuPellorinSet = mnuHPOption->addAction(QStringLiteral("ペロリン出力設定(&S)"));
    mnuPellorinSet->setObjectName(QStringLiteral("mnuPellorinSet"));
    connect(mnuPellorinSet, &QAction::triggered, this, [this] { mnuPellorinSet_Click(); });
    mnuPellorinAdmin = mnuHPOption->addAction(QStringLiteral("ペロリン管理ページ表示(&H)"));
    mnuPellorinAdmin->setObjectName(QStringLiteral("mnuPellorinAdmin"));
    connect(mnuPellorinAdmin, &QAction::triggered, this, [this] { mnuPellorinAdmin_Click(); });
    mnuFtpHosts = mnuHPOption->addAction(QStringLiteral("FTPホスト設定(&F)"));
    mnuFtpHosts->setObjectName(QStringLiteral("mnuFtpHosts"));
    connect(mnuFtpHosts, &QAction::triggered, this, &fHpWin::mnuFtpHosts_Click);
}

void fHpWin::mnuFtpHosts_Click() {
    FtpHostSettingsDialog dialog(this);
    dialog.showModal();
}

// A non-zero DateAD gives the western year, otherwise the Japanese era name and its year. Month
// and day have no leading zeros in either form.
void fHpWin::rebuildDateFormat() {
    strDateFormat = HpGeneralSetting.DateAD != 0 ? QStringLiteral("yyyy年M月D日") : QStringLiteral("ggge年M月D日");
}

// Brings the window into line with the loaded settings and shows it. The order matters: the date
// format comes before the date fields, and readOptions before applyLayout, which uses the portal
// values read there.
void fHpWin::Form_Disp() {
    rebuildDateFormat();
    setWindowTitle(mShellKt::GetFormCaption(kCaption, true));
    OpPicConv[2]->setEnabled(GetLastOutputDate().date() != QDate(1985, 1, 1));
    readOptions();

    const QDate today = Clock::today();
    const QDate tomorrow = today.addDays(1);
    TxUpDate->setText(VbFormat::Format(tomorrow, strDateFormat));
    {
        // Setting the range may already move the date, and both calls would send dateChanged. With
        // the signal held back, setFormatText is called once by hand afterwards.
        const QSignalBlocker block(dtpOutput);
        // Both ends count, so 15 days can be chosen, from today on.
        dtpOutput->setDateRange(today, today.addDays(14));
        dtpOutput->setDate(tomorrow);
    }
    dtpOutput->setFormatText(strDateFormat);

    // Each coordinate is used on its own, and one below -299 is replaced by the present corner.
    // The limit agrees with closeEvent, which keeps only values above -300. On the first opening
    // both are 0, the top left of the screen.
    if (g_lastLeft >= -299 || g_lastTop >= -299) {
        const QPoint corner = WindowFrame::outerCorner(this);
        WindowFrame::moveOuter(this, {g_lastLeft >= -299 ? px(g_lastLeft) : corner.x(), g_lastTop >= -299 ? px(g_lastTop) : corner.y()});
    }

    applyLayout(HpGeneralSetting.Cellular != 0, HpGeneralSetting.ZipUpload != 0, blnPortalEnabled);
    // After a change of layout, sending only the updated properties stays barred; LayoutChanged
    // lives outside this window, so closing it does not lift that.
    OpNewUp->setEnabled(!HpOutput::LayoutChanged);

    mnuHPOption->menuAction()->setVisible(true);
    // Needs both: a map product that is offered and the map setting with the value 1.
    mnuLocalinformation->setVisible(mapProductOffered() && HpGeneralSetting.UseGoogleMap == 1);
    mnuKeltoFlash->setVisible(true);
    mnuPellorinSet->setVisible(blnPortalEnabled);
    mnuPellorinAdmin->setVisible(blnPortalEnabled);

    strTempFolder = AppFolder() + QStringLiteral("Temp\\");
    // The output mode is not among the saved options, so each opening starts with this one.
    opHp->setChecked(true);

    QCoreApplication::processEvents();
    show();
    imgPellorin->setPixmap(dMsgBoxEx::mascotPicture(1));
    imgPellorin->adjustSize();
    imgPellorin->move(px(4000), px(300));
    // Comes after show(), so the message appears with the window already on the screen.
    showPortalReminder();
    opHp->setFocus();
}

void fHpWin::readOptions() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    const std::int16_t upDate = readOption(dat, kSection, QStringLiteral("UpDate"), 0);
    // A saved number outside 0 to 2 would index past the array, so it falls back to the first
    // choice.
    OpUpDate[(upDate >= 0 && upDate <= 2) ? upDate : 0]->setChecked(true);
    const std::int16_t picMake = readOption(dat, kSection, QStringLiteral("PhPicMake"), 0);
    // Only 0 and 2 are taken as they are; any other number, such as 1 or 7, chooses the button for
    // no pictures. A missing entry reads as 0.
    OpPicConv[picMake == 0 ? 0 : picMake == 2 ? 2 : 1]->setChecked(true);
    chkZipUpload->setChecked(readOption(dat, kSection, QStringLiteral("ZipUpload"), 0) != 0);
    // Kept in members, not set on the controls, because applyLayout fills the portal frame only
    // when the portal is enabled.
    intPellorinUpload = readOption(dat, kSection, QStringLiteral("PellorinUplaod"), 0);
    intPellorinUploadMode = readOption(dat, kSection, QStringLiteral("PellorinUplaodMode"), 0);
    intPellorinDispMsg = readOption(dat, QStringLiteral("PellorinSet"), QStringLiteral("PellorinDispMsg"), 1);
    intPellorinIntervalMsg = readOption(dat, QStringLiteral("PellorinSet"), QStringLiteral("PellorinIntervalMsg"), 4);
    blnPortalEnabled = PortalToolsPresent();
}

// Counterpart of readOptions: section and key strings must match the ones there letter for letter,
// or a saved choice is not found again.
void fHpWin::writeOptions() {
    // One write of the file for all the options (none when they are as saved).
    const SettingsFile dat(SettingsPaths::sysDatFile());
    PendingIniWrites keys;
    int upDate = 0;
    for (int i = 0; i < 3; ++i)
        if (OpUpDate[i]->isChecked())
            upDate = i;
    // Queued only; nothing reaches the file before apply() at the end.
    dat.queueNumber(keys, kSection, QStringLiteral("UpDate"), upDate);
    const QString picMake = OpPicConv[0]->isChecked() ? QStringLiteral("0") : OpPicConv[2]->isChecked() ? QStringLiteral("2")
                                                                                                         : QStringLiteral("1");
    dat.queue(keys, kSection, QStringLiteral("PhPicMake"), picMake);
    dat.queueNumber(keys, kSection, QStringLiteral("ZipUpload"), chkZipUpload->isChecked() ? 1 : 0);
    // Without the portal its controls were never filled from the settings, so saving them would
    // overwrite the stored choices. They are left alone instead.
    if (blnPortalEnabled) {
        intPellorinUpload = chkPellorin->isChecked() ? 1 : 0;
        intPellorinUploadMode = OpPortalMode[1]->isChecked() ? 1 : 0;
        dat.queueNumber(keys, kSection, QStringLiteral("PellorinUplaod"), intPellorinUpload);
        dat.queueNumber(keys, kSection, QStringLiteral("PellorinUplaodMode"), intPellorinUploadMode);
    }
    keys.apply();
}

bool fHpWin::event(QEvent* event) {
    // The base class goes first, so that the window's state is up to date when the frame is
    // measured.
    const bool handled = QMainWindow::event(event);
    // applyLayout may run before the window has a frame to measure. The wanted outer size
    // therefore waits in m_outerSize and is applied here, on activation or a move of the visible
    // window.
    if ((event->type() == QEvent::WindowActivate || event->type() == QEvent::Move) && m_outerSize.isValid() && isVisible()) {
        const QSize frameExtra = SysLib::WindowFrameExtra(this);
        // A height of zero means the frame is not known yet; the size is kept for a later event.
        if (frameExtra.height() > 0) {
            // Once: a size the user gives the window later stays.
            if (size() + frameExtra != m_outerSize)
                resize(m_outerSize - frameExtra);
            // A default QSize is not valid, which turns this correction off until applyLayout sets
            // a new size.
            m_outerSize = QSize();
        }
    }
    return handled;
}

// Places the frames for one combination of settings. Positions inside frmHide are relative to it,
// while pbCancel lies in the central widget and needs the frame's own offset added.
void fHpWin::applyLayout(bool mobile, bool zip, bool portal) {
    const LayoutRow* row = &kLayout[0];
    for (const LayoutRow& r : kLayout)
        if (r.mobile == mobile && r.zip == zip && r.portal == portal)
            row = &r;
    const auto frame = [](QWidget* w, int top, int height) {
        w->setGeometry(px(kFrameLeft), px(top), px(kFrameWidth), px(height));
    };
    // The mode frame ends 120 twips above the next-update frame in every row.
    frame(frHpInf, row->frmUpDate - 120 - row->frHpInf, row->frHpInf);
    frmHide->resize(frmHide->width(), px(row->frmHide));
    frame(frmUpDate, row->frmUpDate, 1440);
    frame(frmPicConv, row->frmPicConv, 660);
    // The output and close buttons stand beside the next-update frame.
    frmUpDate->resize(px(4260), frmUpDate->height());
    pbHPout->setGeometry(px(kFrameLeft + 4380), px(row->frmUpDate + 120), px(1755), px(500));
    pbEnd->setGeometry(px(kFrameLeft + 4380), px(row->frmUpDate + 780), px(1755), px(500));
    // Covers pbHPout exactly: the added 120 and 60 are the place of frmHide in the central widget,
    // to which this button belongs.
    pbCancel->setGeometry(px(120 + kFrameLeft + 4380), px(60 + row->frmUpDate + 120), px(1755), px(500));
    // The table gives the window's outer size, frame and title bar included.
    m_outerSize = QSize(px(kWindowWidth), px(row->window));
    const QSize frameExtra = SysLib::WindowFrameExtra(this);
    // Measured now with whatever the frame gives; event() corrects the size later if the frame
    // turns out larger.
    resize(m_outerSize - frameExtra);

    chkZipUpload->setVisible(zip);
    cmdZipUpload->setVisible(zip);
    // A hidden check mark would otherwise still be saved by writeOptions as a chosen option.
    if (!zip)
        chkZipUpload->setChecked(false);
    frmPicConv->setVisible(mobile);
    frmPellorin->setVisible(portal);
    imgPellorin->setVisible(portal);
    if (portal) {
        frame(frmPellorin, row->frmPellorin, 1320);
        chkPellorin->setChecked(intPellorinUpload != 0);
        OpPortalMode[(intPellorinUploadMode == 1) ? 1 : 0]->setChecked(true);
        // Set directly, since the check box sends no signal when its state has not changed.
        for (QRadioButton* b : OpPortalMode)
            b->setEnabled(chkPellorin->isChecked());
    }
}

// Asks only when the portal is enabled and FuncCsv agrees. The answer decides whether the message
// may come again.
void fHpWin::showPortalReminder() {
    if (!blnPortalEnabled || !FuncCsv())
        return;
    // The program's own box with the portal's mascot in place of an icon: はい 0, いいえ 1.
    const int answer = dMsgBoxEx::instance().ShowBox(
        QStringLiteral("ペロリン.Portalに出力した物件の掲載期日が過ぎているか、掲載期日が迫っています。 \n"
                       "HP出力より再度物件を出力し直してください。\n\n"
                       "掲載期限が迫っている場合、再度このメッセージを出力しますか？"),
        1, 1, QStringLiteral("ペロリン.Portal"), 0, {QStringLiteral("はい"), QStringLiteral("いいえ")}, QString(), 0, true);
    // Only the second button, "no", is recorded, in the member for this window and in the file for
    // later ones.
    if (answer == 1) {
        intPellorinDispMsg = 0;
        // The user's answer: a file that did not take it is told (the next opening asks again).
        try {
            const SettingsFile dat(SettingsPaths::sysDatFile());
            // Turns a failed write into an error, which the handler below shows; the window goes
            // on working either way.
            IniFile::requireWritten(dat.write(QStringLiteral("PellorinSet"), QStringLiteral("PellorinDispMsg"), QStringLiteral("0")),
                                    QStringLiteral("fHpWin.showPortalReminder"));
        } catch (const AppError& e) {
            showError(e, {.title = kCaption, .procedure = QStringLiteral("fHpWin.showPortalReminder"), .parent = this});
        }
    }
}

// Counterpart of mnuLocalinformation_Click, which disables this window while the map window is
// open. Without this call it would stay locked.
void fHpWin::MapDeactived() {
    setEnabled(true);
    show();
}

// Records the change for later openings too, since Form_Disp reads the same flag.
void fHpWin::LayoutChangedByAppearance() {
    HpOutput::LayoutChanged = true;
    // Disabling a radio button does not uncheck it, so the choice is moved first; otherwise a run
    // could still start in the barred mode.
    if (OpNewUp->isChecked())
        opHp->setChecked(true);
    OpNewUp->setEnabled(false);
}

void fHpWin::setRunText(const QString& text) { showStatusText(sbHpPanel1, text); }

void fHpWin::setFileText(const QString& text) { showStatusText(sbHpPanel2, text); }

// Limits how often the labels are redrawn during a run. Each call replaces the waiting text of its
// panel, so texts in between may never be seen, but the last one always gets its turn.
void fHpWin::showStatusText(QLabel* panel, const QString& text) {
    if (panel == sbHpPanel1) {
        m_pendingRunText = text;
        m_runTextPending = true;
    } else {
        m_pendingFileText = text;
        m_fileTextPending = true;
    }
    constexpr qint64 kStatusPause = 100;  // ms between two shown texts
    // Before the first text there is nothing to wait for, so the full pause counts as over.
    const qint64 since = m_statusShown.isValid() ? m_statusShown.elapsed() : kStatusPause;
    // A text 30 ms after the last display starts the timer with 70 ms. Another one at 60 ms only
    // replaces the waiting text; restarting the timer each time could put the display off without
    // end.
    if (since >= kStatusPause)
        showPendingStatusTexts();
    else if (!m_statusTimer->isActive())
        m_statusTimer->start(int(kStatusPause - since));
}

void fHpWin::showPendingStatusTexts() {
    // This method may also be called directly while the timer is waiting; stopping it avoids a
    // second, needless display.
    m_statusTimer->stop();
    if (m_runTextPending)
        sbHpPanel1->setText(m_pendingRunText);
    if (m_fileTextPending)
        sbHpPanel2->setText(m_pendingFileText);
    // Both panels are shown together and share one pause, so both flags are cleared.
    m_runTextPending = m_fileTextPending = false;
    m_statusShown.start();
}

// Loads the settings again first, so the window opened works on the stored state. If loading
// fails, nothing is opened.
void fHpWin::openSettingsWindow(int which) {
    try {
        SysFile::LoadHomepage();
        SysFile::LoadConfig();
    } catch (const AppError& e) {
        showError(e, {.title = kCaption, .procedure = QStringLiteral("fHpWin.mnuHPChange")});
        return;
    }
    const FeatureRequest from{.menu = this};
    QWidget* window = nullptr;
    bool opened = false;
    if (which == 0)
        opened = WindowRegistry::open(from, fInfoHpRequest{}, window);
    else if (which == 1)
        opened = WindowRegistry::open(from, fHpColorRequest{}, window);
    else
        opened = WindowRegistry::open(from, fHpCustomRequest{}, window);
    // This window hides only when there really is another one to take its place. A request that
    // could not be opened is reported in the status bar.
    if (opened && window != nullptr)
        hide();
    else if (!opened)
        setRunText(WindowRegistry::unavailableText(QStringLiteral("HP設定")));
}

void fHpWin::mnuKeltoFlash_Click() {
    try {
        SysFile::LoadHomepage();
        SysFile::LoadConfig();
    } catch (const AppError& e) {
        showError(e, {.title = kCaption, .procedure = QStringLiteral("fHpWin.mnuKeltoFlash")});
        return;
    }
    QWidget* window = nullptr;
    // As in openSettingsWindow, hiding depends on an actual window; otherwise this one simply
    // stays.
    if (WindowRegistry::open(FeatureRequest{.menu = this}, fHpFlashRequest{.EditionType = 0}, window) && window != nullptr)
        hide();
}

void fHpWin::mnuLocalinformation_Click() {
    try {
        SysFile::LoadHomepage();
        SysFile::LoadConfig();
    } catch (const AppError& e) {
        showError(e, {.title = kCaption, .procedure = QStringLiteral("fHpWin.mnuLocalinformation")});
        return;
    }
    const QString code = MapSetting.Area;
    // Two ways from here: every other map product opens a window of this program, while this one
    // runs an outside tool.
    if (!code.startsWith(QStringLiteral("MAPPLE"), Qt::CaseInsensitive)) {
        QWidget* window = nullptr;
        const fPAtlasMapsRequest request{.TempDirectory = AppFolder() + QStringLiteral("Temp\\"),
                                         .OutputDirectory = strTempFolder,
                                         .MailType = ConfigSetting.OutlookMode,
                                         .ProductCode = code,
                                         .Mode = 1};
        // Disabled, not hidden: it stays visible behind the map window until MapDeactived enables
        // it again.
        if (WindowRegistry::open(FeatureRequest{.menu = this}, request, window) && window != nullptr)
            setEnabled(false);
        return;
    }
    // The outside map tool, waited for while the window events run.
    const QString program = Launcher::findProgram(QStringLiteral("q5_mapple"));
    // Checked before the window is hidden, so that the message has a visible parent and the user
    // is not left without a window.
    if (program.isEmpty()) {
        MsgBox::show(QStringLiteral("地域情報編集のプログラムが見つかりません。"), MsgBox::vbExclamation, kCaption, this);
        return;
    }
    const QStringList arguments{QStringLiteral("/sn:"),
                                QStringLiteral("/sc:"),
                                QStringLiteral("/na:"),
                                QStringLiteral("/a1:"),
                                QStringLiteral("/a2:"),
                                QStringLiteral("/gm:") + QString::number(HpGeneralSetting.UseGoogleMap),
                                QStringLiteral("/fn:1"),
                                QStringLiteral("/so:") + (StoreContext().CheckBukkenOnlyAuthority() ? u'1' : u'0'),
                                QStringLiteral("/nm:") + StoreContext().SelectNumber(),
                                QStringLiteral("/un:") + WindowsUserName()};
    hide();
    const qint64 pid = Launcher::instance().startProgram(program, arguments, AppEnv::nativePath(AppFolder()));
    // Waits only for a program that did start, and keeps events running meanwhile. If the start
    // failed, the window comes straight back through show().
    if (pid > 0)
        ProcessTable::waitForExitInEventLoop(pid, 100, true);
    show();
}

void fHpWin::closeEvent(QCloseEvent* event) {
    // A run is going on while the options frame is disabled.
    if (!frmHide->isEnabled() || m_running) {
        // Closing would delete the window, and with it the controls and the status object that the
        // run still uses.
        event->ignore();
        return;
    }
    writeOptions();
    QWidget* map = nullptr;  // the map window opened for the local information goes with this one
    WindowRegistry::open(FeatureRequest{.menu = this}, fPAtlasMapsUnloadRequest{}, map);
    // A minimized window has no useful place, so the last known one is kept.
    if (!isMinimized()) {
        const QPoint corner = WindowFrame::outerCorner(this);
        const int left = corner.x() * TwipsPerPixel;
        const int top = corner.y() * TwipsPerPixel;
        // Each side is judged alone: a window pushed far off to the left loses only its left
        // position and keeps its top.
        if (left > -300)
            g_lastLeft = left;
        if (top > -300)
            g_lastTop = top;
    }
    // No automatic output may start between this point and the deletion of the window.
    Timer1->stop();
    removeAdminPage();
    event->accept();
    // The menu was handed over by the opener and comes back only once the close is accepted; a
    // refused close leaves it as it is.
    if (m_mainMenu) {
        m_mainMenu->setEnabled(true);
        m_mainMenu->show();
    }
}

// Milliseconds since the first call, not since the system started, so only the difference between
// two calls has a meaning.
qint64 fHpWin::TickCount() const {
    static QElapsedTimer started = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return started.elapsed();
}

bool fHpWin::CtrlKeyDown() const { return SysLib::IsCtrlKeyDown(); }

// DispPellorinCtl is asked only after both programs have been found; one missing program is enough
// to leave the portal options out.
bool fHpWin::PortalToolsPresent() const {
    return !FindProgram(QStringLiteral("PellorinPortal.exe")).isEmpty() && !FindProgram(QStringLiteral("q5_csvmake")).isEmpty()
           && mShellKt::DispPellorinCtl();
}
