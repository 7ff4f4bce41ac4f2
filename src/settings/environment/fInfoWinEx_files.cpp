// The keys of the settings files the environment window reads when it opens and
// writes when it saves, and the check for unsaved changes.
#include "settings/environment/fInfoWinEx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <optional>
#include <utility>

#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/log/mLogData.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "settings/environment/IRailLines.h"
#include "settings/environment/MasterTrees.h"
#include "ui/grid/mItemStruct.h"

namespace {

const QString kOption = QStringLiteral("Option");
const QString kPrinter = QStringLiteral("Printer");
const QString kArea = QStringLiteral("Area");

// The fee part of the str<Fee>Zero / int<Fee>Zero keys, in fee order.
const std::array<const char*, 10> kFees = {"Shikikin", "Reikin",  "Hosyoukin", "Shikibki",     "Tyuukai",
                                           "Koukoku",  "Tyuusya", "Kanrihi",   "TsuboKanrihi", "Syohiyou"};

std::array<QString*, 10> zeroTexts(ConfigSettingType& c) {
    return {&c.strShikikinZero, &c.strReikinZero,  &c.strHosyoukinZero, &c.strShikibkiZero,     &c.strTyuukaiZero,
            &c.strKoukokuZero,  &c.strTyuusyaZero, &c.strKanrihiZero,   &c.strTsuboKanrihiZero, &c.strSyohiyouZero};
}
std::array<std::int16_t*, 10> zeroFlags(ConfigSettingType& c) {
    return {&c.intShikikinZero, &c.intReikinZero,  &c.intHosyoukinZero, &c.intShikibkiZero,     &c.intTyuukaiZero,
            &c.intKoukokuZero,  &c.intTyuusyaZero, &c.intKanrihiZero,   &c.intTsuboKanrihiZero, &c.intSyohiyouZero};
}

// Key writes gathered per file and section, each section then replaced under one
// lock (the file's other lines stay as they are).
class KeyWrites {
public:
    void put(const QString& file, const QString& section, const QString& key, const QString& value) {
        for (Section& s : m_sections) {
            if (s.file == file && s.section.compare(section, Qt::CaseInsensitive) == 0) {
                s.keys.append({key, value});
                return;
            }
        }
        m_sections.append({file, section, {{key, value}}});
    }
    void num(const QString& file, const QString& section, const QString& key, long long value) {
        put(file, section, key, QString::number(value));
    }
    // Writes what was gathered so far, in the order of the first key of each section;
    // the first section a file does not take ends the save with VbError 75.
    void flush() {
        const QList<Section> sections = std::exchange(m_sections, {});
        for (const Section& s : sections)
            IniFile::requireWritten(IniFile::writeKeys(AppEnv::nativePath(s.file), s.section, s.keys),
                                    QStringLiteral("fInfoWinEx.WriteSettingFiles"));
    }

private:
    struct Section {
        QString file;
        QString section;
        QList<std::pair<QString, std::optional<QString>>> keys;
    };
    QList<Section> m_sections;
};

std::int16_t i16(long v) { return std::int16_t(std::clamp<long>(v, -32768, 32767)); }

} // namespace

void fInfoWinEx::ReadSettingFiles() {
    ConfigSettingType& c = m_cfg;
    PrivateValues& p = m_work;

    // 1. system\SysCfg.ini
    const SettingsFile cfg0(SettingsPaths::sysCfgFile(QString()));
    const QString backupDefault = AppFolder() + QStringLiteral("db\\backup");
    QDir().mkpath(AppEnv::nativePath(backupDefault));
    p.BackUpName = cfg0.readText(kOption, QStringLiteral("BackUpName"), backupDefault);
    p.ChkBackUp = cfg0.readLong(kOption, QStringLiteral("ChkBackUp"), 0);

    // 2. system\SysCfg<n>.ini
    const SettingsFile cfg(SettingsPaths::sysCfgFile(m_selectNumber));
    const auto opt = [&](const char* key, int def) { return i16(cfg.readLong(kOption, QLatin1String(key), def)); };
    const auto optText = [&](const char* key) { return cfg.readText(kOption, QLatin1String(key)); };
    c.DispMode = opt("DispMode", 0);
    c.BCodeMode = opt("BCodeMode", 0);
    c.CCodeMode = opt("CCodeMode", 0);
    c.TCodeMode = opt("TCodeMode", 0);
    c.ParkingMode = opt("ParkingMode", 0);
    c.SyohiyouMode = opt("SyohiyouMode", 0);
    c.KouzyoMode = opt("KouzyoMode", 1);
    c.AutoSeiyakuChange = opt("AutoSeiyakuChange", 0);
    c.Seiyakuday = opt("Seiyakuday", 7);
    c.SeiyakuChangeMode = opt("SeiyakuChangeMode", 1);
    if (c.SeiyakuChangeMode < 1)
        c.SeiyakuChangeMode = 1;
    c.BukkenAddMode = opt("BukkenAddMode", 0);
    c.AddText = optText("AddText");
    c.ChangingChinryo = optText("ChangingChinryo");
    c.ChangingTuboChinryo = optText("ChangingTuboChinryo");
    const auto texts = zeroTexts(c);
    const auto flags = zeroFlags(c);
    for (int i = 0; i < 10; ++i)
        *texts[i] = cfg.readText(kOption, QStringLiteral("str") + QLatin1String(kFees[i]) + QStringLiteral("Zero"));
    for (int i = 0; i < 10; ++i)
        *flags[i] = i16(cfg.readLong(kOption, QStringLiteral("int") + QLatin1String(kFees[i]) + QStringLiteral("Zero"), 0));
    c.EvaluationFunction = opt("EvaluationFunction", 0);
    c.strTikunenNoInput = optText("strTikunenNoInput");
    c.intTikunenNoInput = opt("intTikunenNoInput", 0);
    p.FolderRegMode = opt("FolderRegMode", 0);
    p.KakuninYotei = opt("KakuninYotei", 14);
    p.SaveTouAuto = opt("SaveTouAuto", 1);
    p.MethodSaveTouAuto = opt("MethodSaveTouAuto", 0);
    p.PortalInterlock = opt("PortalInterlock", 1);

    c.DeadLine = i16(cfg.readLong(kPrinter, QStringLiteral("DeadLine"), 21));
    c.Company = cfg.readText(kPrinter, QStringLiteral("Company"));
    c.Address = cfg.readText(kPrinter, QStringLiteral("Address"));
    c.Tel = cfg.readText(kPrinter, QStringLiteral("Tel"));
    c.Fax = cfg.readText(kPrinter, QStringLiteral("Fax"));
    c.URL = cfg.readText(kPrinter, QStringLiteral("URL"));
    c.PhURL = cfg.readText(kPrinter, QStringLiteral("PhURL"),
                           HpGeneralSetting.Syousai + QStringLiteral("PhHtml") + QStringLiteral("/ph_Top.html"));
    c.Email = cfg.readText(kPrinter, QStringLiteral("Email"));
    c.License = cfg.readText(kPrinter, QStringLiteral("License"));
    for (int i = 0; i < 5; ++i)
        c.Member[i] = cfg.readText(kPrinter, QStringLiteral("Member") + QString::number(i + 1));
    p.Logo = cfg.readText(kPrinter, QStringLiteral("Logo"));
    if (p.Logo.isEmpty()) {
        p.Logo = QStringLiteral("Logo.bmp");
        const QString logo = AppEnv::nativePath(m_iconFolder + QStringLiteral("Logo.bmp"));
        if (QFile::exists(logo)) {
            const QString original = AppEnv::nativePath(m_iconFolder + QStringLiteral("orginal_Logo.bmp"));
            QFile::remove(original);
            QFile::copy(logo, original);
        }
    }
    c.TrainNm = cfg.readText(kArea, QStringLiteral("TrainNm"));
    c.StationNm = cfg.readText(kArea, QStringLiteral("StationNm"));
    c.WalkMode = i16(cfg.readLong(kArea, QStringLiteral("WalkMode"), 0));

    // 3. system\SysHp.ini
    m_hp.Syousai = SettingsFile(SettingsPaths::systemFile(QStringLiteral("SysHp.ini")))
                       .readText(QStringLiteral("Homepage"), QStringLiteral("Syousai"));

    // 4. system\<user>SysEnv.ini
    const SettingsFile env(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    c.OutlookMode = i16(env.readLong(QStringLiteral("Mailer"), QStringLiteral("OutLookMode"), 0));
    m_map.Area = env.readText(QStringLiteral("MAP"), QStringLiteral("エリア"));
    p.OfficeUseMode = env.readLong(QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), 0);
    const QString ac = QStringLiteral("AutoComplete");
    p.AcBukken = env.readLong(ac, QStringLiteral("Bukken"), 1);
    p.AcAddress = env.readLong(ac, QStringLiteral("Address"), 1);
    p.AcGyousya = env.readLong(ac, QStringLiteral("Gyousya"), 1);
    p.AcHosho = env.readLong(ac, QStringLiteral("Hosho"), 1);
    p.InputAutoComp = env.readLong(ac, QStringLiteral("InputAutoComp"), 0);
    p.AllowLimitAutoComp = env.readLong(ac, QStringLiteral("AllowLimitAutoComp"), 0);
    p.LimitAutoCompCount = env.readLong(ac, QStringLiteral("LimitAutoCompCount"), 50);
    p.KeyInAutoComp = env.readLong(ac, QStringLiteral("KeyInAutoComp"), 0);
    const QString lr = QStringLiteral("LoadReducuion");
    p.AllowDisableSummary = env.readLong(lr, QStringLiteral("AllowDisableSummary"), 0);
    p.DisableSummary = env.readLong(lr, QStringLiteral("DisableSummary"), 0);
    p.AllowLoadLimitSelect = env.readLong(lr, QStringLiteral("AllowLoadLimitSelect"), 0);
    p.LoadLimitSelectCount = env.readLong(lr, QStringLiteral("LoadLimitSelectCount"), 100);
    p.AllowLoadDisableSort = env.readLong(lr, QStringLiteral("AllowLoadDisableSort"), 0);

    // 5. system\SysDat<n>.ini
    const SettingsFile dat(SettingsPaths::sysDatFile(m_selectNumber));
    p.MaxLocks = dat.readLong(QStringLiteral("Environ"), QStringLiteral("MaxLocks"), 0);
    p.FaxTemplate = dat.readText(QStringLiteral("FAX"), QStringLiteral("FaxTemplate"), QStringLiteral("Fax_Template.xls"));
    p.FaxTemplateOwner =
        dat.readText(QStringLiteral("FAX"), QStringLiteral("FaxTemplate_Owner"), QStringLiteral("FaxTemplate_Owner.xls"));
    p.Logging = dat.readLong(QStringLiteral("System"), QStringLiteral("Logging"), 1);
    p.LogErrMode = dat.readLong(QStringLiteral("System"), QStringLiteral("LogErrMode"), 1);
    p.ImageDateDisp = dat.readLong(QStringLiteral("Thumbnail"), QStringLiteral("ImageDateDisp"), 0);
    p.AllFiles = dat.readLong(QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), 0);
    p.OldDialog = dat.readLong(QStringLiteral("ImageProperty"), QStringLiteral("OldDialog"), 0);
    c.SendDrawType = i16(dat.readLong(QStringLiteral("SendDrawing"), QStringLiteral("SendDrawType"), 0));
    c.SendListMode = i16(dat.readLong(QStringLiteral("SendList"), QStringLiteral("SendListMode"), 0));
    p.GoogleMapCopy = dat.readLong(QStringLiteral("MessagePut"), QStringLiteral("GoogleMapCopy"), 0);
    p.DeletePassword = dat.readLong(QStringLiteral("MessagePut"), QStringLiteral("DeletePassword"), 1);
    p.YoutubeMessage = dat.readLong(QStringLiteral("MessagePut"), QStringLiteral("YoutubeMessage"), 1);
    p.PellorinDispMsg = dat.readLong(QStringLiteral("PellorinSet"), QStringLiteral("PellorinDispMsg"), 1);
    p.PellorinIntervalMsg = dat.readLong(QStringLiteral("PellorinSet"), QStringLiteral("PellorinIntervalMsg"), 4);

    // 6. the task settings
    m_task->TaskInfoRead();

    m_loadedValues = m_work;
    m_cfgLoaded = m_cfg;
    m_mapLoaded = m_map;
    m_hpLoaded = m_hp;
}

void fInfoWinEx::WriteSettingFiles() {
    ConfigSettingType& c = m_cfg;
    PrivateValues& p = m_work;
    KeyWrites w;
    const QString cfg0 = SettingsPaths::sysCfgFile(QString());
    const QString cfg = SettingsPaths::sysCfgFile(m_selectNumber);
    const QString dat = SettingsPaths::sysDatFile(m_selectNumber);
    QStringList sets{QString()};
    for (int i = 1; i <= m_dataSetCount; ++i)
        sets << QString::number(i);

    // 1.-3.
    if (m_right) {
        w.put(cfg0, kOption, QStringLiteral("BackUpName"), p.BackUpName);
        w.num(cfg0, kOption, QStringLiteral("ChkBackUp"), p.ChkBackUp);
    }
    w.num(cfg, kOption, QStringLiteral("DispMode"), c.DispMode);
    w.num(cfg, kOption, QStringLiteral("FolderRegMode"), p.FolderRegMode);
    if (m_right) {
        w.num(cfg, kPrinter, QStringLiteral("DeadLine"), c.DeadLine);
        w.put(cfg, kPrinter, QStringLiteral("Company"), c.Company);
        w.put(cfg, kPrinter, QStringLiteral("Address"), c.Address);
        w.put(cfg, kPrinter, QStringLiteral("Tel"), c.Tel);
        w.put(cfg, kPrinter, QStringLiteral("Fax"), c.Fax);
        w.put(cfg, kPrinter, QStringLiteral("URL"), c.URL);
        w.put(cfg, kPrinter, QStringLiteral("PhURL"), c.PhURL);
        w.put(cfg, kPrinter, QStringLiteral("Email"), c.Email);
        w.put(cfg, kPrinter, QStringLiteral("License"), c.License);
        for (int i = 0; i < 5; ++i)
            w.put(cfg, kPrinter, QStringLiteral("Member") + QString::number(i + 1), c.Member[i]);
        w.put(cfg, kPrinter, QStringLiteral("Logo"), p.Logo);
        w.put(cfg, kArea, QStringLiteral("TrainNm"), c.TrainNm);
        w.put(cfg, kArea, QStringLiteral("StationNm"), c.StationNm);
    }
    // 4. every data set's SysCfg
    if (m_right) {
        if (c.SeiyakuChangeMode < 1)
            c.SeiyakuChangeMode = 1;
        const auto texts = zeroTexts(c);
        const auto flags = zeroFlags(c);
        for (const QString& n : sets) {
            const QString file = SettingsPaths::sysCfgFile(n);
            w.num(file, kOption, QStringLiteral("BCodeMode"), c.BCodeMode);
            w.num(file, kOption, QStringLiteral("CCodeMode"), c.CCodeMode);
            w.num(file, kOption, QStringLiteral("TCodeMode"), c.TCodeMode);
            w.num(file, kOption, QStringLiteral("ParkingMode"), c.ParkingMode);
            w.num(file, kOption, QStringLiteral("SyohiyouMode"), c.SyohiyouMode);
            w.num(file, kOption, QStringLiteral("KouzyoMode"), c.KouzyoMode);
            w.num(file, kOption, QStringLiteral("AutoSeiyakuChange"), c.AutoSeiyakuChange);
            w.num(file, kOption, QStringLiteral("Seiyakuday"), c.Seiyakuday);
            w.num(file, kOption, QStringLiteral("SeiyakuChangeMode"), c.SeiyakuChangeMode);
            w.num(file, kOption, QStringLiteral("BukkenAddMode"), c.BukkenAddMode);
            w.put(file, kOption, QStringLiteral("AddText"), c.AddText);
            w.put(file, kOption, QStringLiteral("ChangingChinryo"), c.ChangingChinryo);
            w.put(file, kOption, QStringLiteral("ChangingTuboChinryo"), c.ChangingTuboChinryo);
            for (int i = 0; i < 10; ++i) {
                w.put(file, kOption, QStringLiteral("str") + QLatin1String(kFees[i]) + QStringLiteral("Zero"), *texts[i]);
                w.num(file, kOption, QStringLiteral("int") + QLatin1String(kFees[i]) + QStringLiteral("Zero"), *flags[i]);
            }
            w.num(file, kOption, QStringLiteral("EvaluationFunction"), c.EvaluationFunction);
            w.put(file, kOption, QStringLiteral("strTikunenNoInput"), c.strTikunenNoInput);
            w.num(file, kOption, QStringLiteral("intTikunenNoInput"), c.intTikunenNoInput);
            w.num(file, kOption, QStringLiteral("KakuninYotei"), p.KakuninYotei);
            w.num(file, kOption, QStringLiteral("SaveTouAuto"), p.SaveTouAuto);
            w.num(file, kOption, QStringLiteral("MethodSaveTouAuto"), p.MethodSaveTouAuto);
            w.num(file, kOption, QStringLiteral("PortalInterlock"), p.PortalInterlock);
            w.num(file, kArea, QStringLiteral("WalkMode"), c.WalkMode);
        }
    }
    // 5. SysDat<n>
    w.num(dat, QStringLiteral("Thumbnail"), QStringLiteral("ImageDateDisp"), p.ImageDateDisp);
    w.num(dat, QStringLiteral("ImageExtension"), QStringLiteral("AllFiles"), p.AllFiles);
    w.num(dat, QStringLiteral("ImageProperty"), QStringLiteral("OldDialog"), p.OldDialog);
    w.num(dat, QStringLiteral("SendList"), QStringLiteral("SendListMode"), c.SendListMode);
    w.num(dat, QStringLiteral("MessagePut"), QStringLiteral("GoogleMapCopy"), p.GoogleMapCopy);
    w.num(dat, QStringLiteral("MessagePut"), QStringLiteral("DeletePassword"), p.DeletePassword);
    w.num(dat, QStringLiteral("MessagePut"), QStringLiteral("YoutubeMessage"), p.YoutubeMessage);
    // 6. every data set's SysDat
    if (m_right) {
        for (const QString& n : sets) {
            const QString file = SettingsPaths::sysDatFile(n);
            w.put(file, QStringLiteral("FAX"), QStringLiteral("FaxTemplate"), p.FaxTemplate);
            w.put(file, QStringLiteral("FAX"), QStringLiteral("FaxTemplate_Owner"), p.FaxTemplateOwner);
            w.num(file, QStringLiteral("System"), QStringLiteral("Logging"), p.Logging);
            w.num(file, QStringLiteral("System"), QStringLiteral("LogErrMode"), p.LogErrMode);
            w.num(file, QStringLiteral("SendDrawing"), QStringLiteral("SendDrawType"), c.SendDrawType);
            w.num(file, QStringLiteral("PellorinSet"), QStringLiteral("PellorinDispMsg"), p.PellorinDispMsg);
            w.num(file, QStringLiteral("PellorinSet"), QStringLiteral("PellorinIntervalMsg"), p.PellorinIntervalMsg);
        }
        mLogData::LoggingOn = p.Logging == 1;
        mLogData::LogErrModeOn = p.LogErrMode == 1;
        // 7.
        w.put(SettingsPaths::systemFile(QStringLiteral("SysHp.ini")), QStringLiteral("Homepage"), QStringLiteral("Syousai"),
              m_hp.Syousai);
    }
    // 8. the user's own file
    const QString env = SettingsPaths::userFile(QStringLiteral("SysEnv.ini"));
    w.num(env, QStringLiteral("Mailer"), QStringLiteral("OutLookMode"), c.OutlookMode);
    w.put(env, QStringLiteral("MAP"), QStringLiteral("エリア"), m_map.Area);
    w.num(env, QStringLiteral("FAX"), QStringLiteral("OfficeUseMode"), p.OfficeUseMode);
    const QString ac = QStringLiteral("AutoComplete");
    w.num(env, ac, QStringLiteral("Bukken"), p.AcBukken);
    w.num(env, ac, QStringLiteral("Address"), p.AcAddress);
    w.num(env, ac, QStringLiteral("Gyousya"), p.AcGyousya);
    w.num(env, ac, QStringLiteral("Hosho"), p.AcHosho);
    w.num(env, ac, QStringLiteral("InputAutoComp"), p.InputAutoComp);
    w.num(env, ac, QStringLiteral("AllowLimitAutoComp"), p.AllowLimitAutoComp);
    w.num(env, ac, QStringLiteral("LimitAutoCompCount"), p.LimitAutoCompCount);
    w.num(env, ac, QStringLiteral("KeyInAutoComp"), p.KeyInAutoComp);
    const QString lr = QStringLiteral("LoadReducuion");
    w.num(env, lr, QStringLiteral("AllowDisableSummary"), p.AllowDisableSummary);
    w.num(env, lr, QStringLiteral("DisableSummary"), p.DisableSummary);
    w.num(env, lr, QStringLiteral("AllowLoadLimitSelect"), p.AllowLoadLimitSelect);
    w.num(env, lr, QStringLiteral("LoadLimitSelectCount"), p.LoadLimitSelectCount);
    w.num(env, lr, QStringLiteral("AllowLoadDisableSort"), p.AllowLoadDisableSort);
    w.flush();

    // 9. the task settings
    IniFile::requireWritten(m_task->TaskInfoWrite(), QStringLiteral("fInfoWinEx.WriteSettingFiles"));
    m_task->SysDatFilePath = AppFolder() + QStringLiteral("system\\SysDat") + m_selectNumber + QStringLiteral(".ini");
    m_task->SysCfgFilePath = AppFolder() + QStringLiteral("system\\SysCfg") + m_selectNumber + QStringLiteral(".ini");
    m_task->MailFolder = QStringLiteral("mail") + m_selectNumber + u'\\';
    m_task->SysMailFilePath = AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("SysMail.ini");
    QCoreApplication::processEvents();  // the window repaints before the task window changes
    m_task->TaskAction();
}

bool fInfoWinEx::IsSettingsChanged() {
    const ConfigSettingType& a = m_cfg;
    const ConfigSettingType& b = m_cfgLoaded;
    const auto textDiffers = [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) != 0; };
    const std::initializer_list<std::pair<int, int>> numbers = {
        {a.DispMode, b.DispMode},
        {a.BCodeMode, b.BCodeMode},
        {a.CCodeMode, b.CCodeMode},
        {a.TCodeMode, b.TCodeMode},
        {a.ParkingMode, b.ParkingMode},
        {a.SyohiyouMode, b.SyohiyouMode},
        {a.KouzyoMode, b.KouzyoMode},
        {a.AutoSeiyakuChange, b.AutoSeiyakuChange},
        {a.Seiyakuday, b.Seiyakuday},
        {a.SeiyakuChangeMode, b.SeiyakuChangeMode},
        {a.BukkenAddMode, b.BukkenAddMode},
        {a.EvaluationFunction, b.EvaluationFunction},
        {a.intTikunenNoInput, b.intTikunenNoInput},
        {a.DeadLine, b.DeadLine},
        {a.WalkMode, b.WalkMode},
        {a.OutlookMode, b.OutlookMode},
        {a.SendDrawType, b.SendDrawType},
        {a.SendListMode, b.SendListMode},
        {a.intShikikinZero, b.intShikikinZero},
        {a.intReikinZero, b.intReikinZero},
        {a.intHosyoukinZero, b.intHosyoukinZero},
        {a.intShikibkiZero, b.intShikibkiZero},
        {a.intTyuukaiZero, b.intTyuukaiZero},
        {a.intKoukokuZero, b.intKoukokuZero},
        {a.intTyuusyaZero, b.intTyuusyaZero},
        {a.intKanrihiZero, b.intKanrihiZero},
        {a.intTsuboKanrihiZero, b.intTsuboKanrihiZero},
        {a.intSyohiyouZero, b.intSyohiyouZero},
    };
    for (const auto& [x, y] : numbers)
        if (x != y)
            return true;
    const std::initializer_list<std::pair<const QString&, const QString&>> texts = {
        {a.AddText, b.AddText},
        {a.ChangingChinryo, b.ChangingChinryo},
        {a.ChangingTuboChinryo, b.ChangingTuboChinryo},
        {a.strShikikinZero, b.strShikikinZero},
        {a.strReikinZero, b.strReikinZero},
        {a.strHosyoukinZero, b.strHosyoukinZero},
        {a.strShikibkiZero, b.strShikibkiZero},
        {a.strTyuukaiZero, b.strTyuukaiZero},
        {a.strKoukokuZero, b.strKoukokuZero},
        {a.strTyuusyaZero, b.strTyuusyaZero},
        {a.strKanrihiZero, b.strKanrihiZero},
        {a.strTsuboKanrihiZero, b.strTsuboKanrihiZero},
        {a.strSyohiyouZero, b.strSyohiyouZero},
        {a.strTikunenNoInput, b.strTikunenNoInput},
        {a.Company, b.Company},
        {a.Address, b.Address},
        {a.Tel, b.Tel},
        {a.Fax, b.Fax},
        {a.URL, b.URL},
        {a.PhURL, b.PhURL},
        {a.Email, b.Email},
        {a.License, b.License},
        {a.Member[0], b.Member[0]},
        {a.Member[1], b.Member[1]},
        {a.Member[2], b.Member[2]},
        {a.Member[3], b.Member[3]},
        {a.Member[4], b.Member[4]},
        {a.TrainNm, b.TrainNm},
        {a.StationNm, b.StationNm},
        {m_map.Area, m_mapLoaded.Area},
        {m_hp.Syousai, m_hpLoaded.Syousai},
    };
    for (const auto& [x, y] : texts)
        if (textDiffers(x, y))
            return true;

    const PrivateValues& p = m_work;
    const PrivateValues& q = m_loadedValues;
    const std::initializer_list<std::pair<int, int>> own = {
        {p.ChkBackUp, q.ChkBackUp},
        {p.FolderRegMode, q.FolderRegMode},
        {p.KakuninYotei, q.KakuninYotei},
        {p.SaveTouAuto, q.SaveTouAuto},
        {p.MethodSaveTouAuto, q.MethodSaveTouAuto},
        {p.PortalInterlock, q.PortalInterlock},
        {p.OfficeUseMode, q.OfficeUseMode},
        {p.AcBukken, q.AcBukken},
        {p.AcAddress, q.AcAddress},
        {p.AcGyousya, q.AcGyousya},
        {p.AcHosho, q.AcHosho},
        {p.InputAutoComp, q.InputAutoComp},
        {p.AllowLimitAutoComp, q.AllowLimitAutoComp},
        {p.LimitAutoCompCount, q.LimitAutoCompCount},
        {p.KeyInAutoComp, q.KeyInAutoComp},
        {p.AllowDisableSummary, q.AllowDisableSummary},
        {p.DisableSummary, q.DisableSummary},
        {p.AllowLoadLimitSelect, q.AllowLoadLimitSelect},
        {p.LoadLimitSelectCount, q.LoadLimitSelectCount},
        {p.AllowLoadDisableSort, q.AllowLoadDisableSort},
        {p.Logging, q.Logging},
        {p.LogErrMode, q.LogErrMode},
        {p.ImageDateDisp, q.ImageDateDisp},
        {p.AllFiles, q.AllFiles},
        {p.OldDialog, q.OldDialog},
        {p.GoogleMapCopy, q.GoogleMapCopy},
        {p.DeletePassword, q.DeletePassword},
        {p.YoutubeMessage, q.YoutubeMessage},
        {p.PellorinDispMsg, q.PellorinDispMsg},
        {p.PellorinIntervalMsg, q.PellorinIntervalMsg},
    };
    for (const auto& [x, y] : own)
        if (x != y)
            return true;
    if (p.BackUpName != q.BackUpName || p.FaxTemplate != q.FaxTemplate || p.FaxTemplateOwner != q.FaxTemplateOwner
        || p.Logo != q.Logo)
        return true;

    // The task settings as they are stored now.
    cTaskInfo stored;
    stored.filePath = m_task->filePath;
    stored.TaskInfoRead();
    return stored.SendTask != m_task->SendTask || stored.Stationed != m_task->Stationed
           || stored.SendTime != m_task->SendTime;
}

void fInfoWinEx::LoadSystemData() {
    ReadSettingFiles();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ReadSyumokuNames(db, m_cfg);
    {
        ldb::Transaction read(db);  // one snapshot for the trees and the rows the save compares
        m_tokusen = cItemStruct();
        ReadTokusenMaster(db, m_tokusen);
        m_tokusenRows = StoredTokusenRows(db);
        m_tokusyoku = cItemStruct();
        ReadTokusyokuMaster(db, m_tokusyoku);
        m_tokusyokuRows = StoredTokusyokuRows(db);
    }
    mItemStruct::CopyItemStruct(m_tokusen, m_tokusenSnap);
    mItemStruct::CopyItemStruct(m_tokusyoku, m_tokusyokuSnap);
    m_contact = cItemStruct();
    ReadJokyoMaster(db, m_contact);
    mItemStruct::CopyItemStruct(m_contact, m_contactSnap);
    if (IRailLines* lines = IRailLines::installed())
        lines->Load(db, m_rails, m_railsSnap);
}

bool fInfoWinEx::IsSystemDataChanged() {
    GetControlValues();
    if (IsSettingsChanged())
        return true;
    if (SyumokuNamesChanged())
        return true;
    if (IRailLines* lines = IRailLines::installed(); lines && m_rails && lines->Modified(*m_rails))
        return true;
    return MasterTrees::changed(m_tokusen, false) || MasterTrees::changed(m_tokusyoku, true)
           || MasterTrees::changed(m_contact, true);
}
