#include "core/config/SysFile.h"
#include "platform/ini/IniFile.h"

#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/PropertyGridManager.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/ErrorInfo.h"
#include "core/os/mLockKey.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_input.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/grid/mVSFlex.h"

#include <QWidget>
#include "ui/grid/cGridManager.h"

namespace SysFile {

namespace {

// Mark of a protected password value.
const QString kProtectMark = QStringLiteral("LK1:");

const QString kOption = QStringLiteral("Option");
const QString kUpload = QStringLiteral("Upload");
const QString kPrinter = QStringLiteral("Printer");
const QString kArea = QStringLiteral("Area");
const QString kInternet = QStringLiteral("Internet");
const QString kMember = QStringLiteral("Member");
const QString kDefault = QStringLiteral("Default");
const QString kRankName = QStringLiteral("RankName");

// A caption of [RankName]: trimmed of half-width blanks, without | ' [ ,
QString captionOf(const QString& value) {
    qsizetype begin = 0;
    qsizetype end = value.size();
    while (begin < end && value[begin] == u' ')
        ++begin;
    while (end > begin && value[end - 1] == u' ')
        --end;
    return mShellKt::RemoveChars(value.mid(begin, end - begin), QStringLiteral("|'[,"));
}

// Flag i is set unless character i of the value is "0"; positions past its end are set.
template <std::size_t N>
void readFlags(const SettingsFile& file, const QString& key, std::array<bool, N>& flags) {
    const QString value = file.readText(kDefault, key, QString(N, u'0'));
    for (std::size_t i = 0; i < N; ++i)
        flags[i] = !(qsizetype(i) < value.size() && value[qsizetype(i)] == u'0');
}

// A sort direction read from a file: "ASC" or "DESC" (any case, blanks around it), else
// the default; the value goes into statements, so nothing else is kept.
QString sortMode(const SettingsFile& file, const QString& key, const QString& def) {
    return SysLib::SortDirection(file.readText(kOption, key, def), def);
}

QString quotedCommand(const QString& value) {
    if (value.isEmpty() || value.startsWith(u'"') || value.endsWith(u'"'))
        return value;
    return u'"' + value + u'"';
}

} // namespace

QString ProtectPassword(const QString& password) {
    if (password.isEmpty())
        return QString();
    return kProtectMark + mLockKey::EncodeText(password);
}

QString UnprotectPassword(const QString& stored) {
    if (stored.startsWith(kProtectMark))
        return mLockKey::DecodeText(stored.mid(kProtectMark.size()));
    return stored;
}

void LoadAutoClassChange() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    ConfigSettingType& c = ConfigSetting;
    c.AutoSeiyakuChange = std::int16_t(cfg.readInteger(kOption, QStringLiteral("AutoSeiyakuChange"), 0));
    c.Seiyakuday = std::int16_t(cfg.readInteger(kOption, QStringLiteral("Seiyakuday"), 7));
    c.SeiyakuChangeMode = std::int16_t(std::max<int>(1, cfg.readInteger(kOption, QStringLiteral("SeiyakuChangeMode"), 1)));
}

void LoadConfig() {
    LoadAutoClassChange();
    ConfigSettingType& c = ConfigSetting;
    const SettingsFile cfg(SettingsPaths::sysCfgFile());

    c.SystemName = cfg.readText(QStringLiteral("SYSTEM"), QStringLiteral("SystemName"));
    c.ProgramName = cfg.readText(QStringLiteral("SYSTEM"), QStringLiteral("ProgramName"));

    const auto option = [&](const char* key, int def) { return cfg.readInteger(kOption, QLatin1String(key), def); };
    const auto optionText = [&](const char* key) { return cfg.readText(kOption, QLatin1String(key)); };
    c.DispMode = option("DispMode", 0);
    c.StartUp = option("StartUp", 0);
    c.BCodeMode = option("BCodeMode", 0);
    c.CCodeMode = option("CCodeMode", 0);
    c.TCodeMode = option("TCodeMode", 0);
    c.ParkingMode = option("ParkingMode", 0);
    c.SyohiyouMode = option("SyohiyouMode", 0);
    c.KouzyoMode = option("KouzyoMode", 1);
    c.BukkenAddMode = option("BukkenAddMode", 0);
    c.AddText = optionText("AddText");
    c.ChangingChinryo = optionText("ChangingChinryo");
    c.ChangingTuboChinryo = optionText("ChangingTuboChinryo");
    c.strShikikinZero = optionText("strShikikinZero");
    c.strReikinZero = optionText("strReikinZero");
    c.strHosyoukinZero = optionText("strHosyoukinZero");
    c.strShikibkiZero = optionText("strShikibkiZero");
    c.strTyuukaiZero = optionText("strTyuukaiZero");
    c.strKoukokuZero = optionText("strKoukokuZero");
    c.strTyuusyaZero = optionText("strTyuusyaZero");
    c.strKanrihiZero = optionText("strKanrihiZero");
    c.strTsuboKanrihiZero = optionText("strTsuboKanrihiZero");
    c.strSyohiyouZero = optionText("strSyohiyouZero");
    c.intShikikinZero = option("intShikikinZero", 0);
    c.intReikinZero = option("intReikinZero", 0);
    c.intHosyoukinZero = option("intHosyoukinZero", 0);
    c.intShikibkiZero = option("intShikibkiZero", 0);
    c.intTyuukaiZero = option("intTyuukaiZero", 0);
    c.intKoukokuZero = option("intKoukokuZero", 0);
    c.intTyuusyaZero = option("intTyuusyaZero", 0);
    c.intKanrihiZero = option("intKanrihiZero", 0);
    c.intTsuboKanrihiZero = option("intTsuboKanrihiZero", 0);
    c.intSyohiyouZero = option("intSyohiyouZero", 0);
    c.EvaluationFunction = option("EvaluationFunction", 0);

    // The publish defaults: the window that edits them writes the base file whatever
    // data set is selected, so they are read from there too.
    const SettingsFile base(SettingsPaths::sysCfgFile(QString()));
    readFlags(base, QStringLiteral("Default_DrawingHP"), c.Default_DrawingHP);
    readFlags(base, QStringLiteral("Default_DrawingKaiin"), c.Default_DrawingKaiin);
    readFlags(base, QStringLiteral("Default_ImageHP"), c.Default_ImageHP);
    readFlags(base, QStringLiteral("Default_ImageKaiin"), c.Default_ImageKaiin);
    c.Default_MapKaiin = base.readInteger(kDefault, QStringLiteral("Default_MapKaiin"), 0) != 0;
    c.Default_MovieHP = base.readInteger(kDefault, QStringLiteral("Default_MovieHP"), 0) != 0;
    c.Default_MovieKaiin = base.readInteger(kDefault, QStringLiteral("Default_MovieKaiin"), 0) != 0;

    {
        cGridManager grid;
        PreparePropertyGridManager(grid);
        for (int k = 0; k < 4; ++k) {
            const QString n = QString::number(k);
            const QString item = cfg.readText(kOption, QStringLiteral("MastSortItem") + n);
            const QString key = grid.BuildKey(QStringLiteral("B"), k);
            grid.Readfile(key, QStringLiteral("Bukken"), k, true, 0);
            MastSort[k].SortItem = grid.CheckFixSortParts(key, k, item);
            MastSort[k].SortMode = sortMode(cfg, QStringLiteral("MastSortMode") + n, QString());
        }
        for (int k = 0; k < 4; ++k) {
            const QString n = QString::number(k);
            const QString item = cfg.readText(kOption, QStringLiteral("TouBukkenSortItem") + n);
            const QString key = grid.BuildKey(QStringLiteral("TB"), k);
            grid.Readfile(key, QStringLiteral("Bukken"), k, true, 0);
            TouBukkenSort[k].SortItem = grid.CheckFixSortParts(key, k, item);
            TouBukkenSort[k].SortMode = sortMode(cfg, QStringLiteral("TouBukkenSortMode") + n, QStringLiteral("ASC"));
        }
        for (int k = 0; k < 4; ++k) {
            const QString n = QString::number(k);
            TouSort[k].SortItem = cfg.readText(kOption, QStringLiteral("TouSortItem") + n);
            TouSort[k].SortMode = sortMode(cfg, QStringLiteral("TouSortMode") + n, QStringLiteral("ASC"));
        }
    }

    CustSortItem = optionText("CustSortItem");
    CustSortMode = sortMode(cfg, QStringLiteral("CustSortMode"), QString());
    c.intTikunenNoInput = option("intTikunenNoInput", 0);
    c.strTikunenNoInput = optionText("strTikunenNoInput");

    c.FilePath = cfg.readText(kUpload, QStringLiteral("FilePath"));
    c.CommandLine = UnprotectPassword(cfg.readText(kUpload, QStringLiteral("CommandLine")));
    c.UseFtpClient = cfg.readInteger(kUpload, QStringLiteral("UseFtpClient"), 1);
    const auto command = [&](const char* key) {
        return quotedCommand(cfg.readText(kUpload, QLatin1String(key), QString(), 1024));
    };
    c.OuterFtpCmdHp = command("OuterFtpCmdHp");
    c.OuterFtpCmdDadivu = command("OuterFtpCmdDadivu");
    c.OuterFtpCmdFlash = command("OuterFtpCmdFlash");
    c.OuterFtpCmdMailForm = command("OuterFtpCmdMailForm");
    c.UseFtpClientPm = cfg.readInteger(kUpload, QStringLiteral("UseFtpClientPm"), 1);
    c.OuterFtpCmdPm = command("OuterFtpCmdPm");

    const auto printer = [&](const char* key) { return cfg.readText(kPrinter, QLatin1String(key)); };
    c.Company = printer("Company");
    c.Address = printer("Address");
    c.Tel = printer("Tel");
    c.Fax = printer("Fax");
    c.URL = printer("URL");
    const QString site = SettingsFile(SettingsPaths::systemFile(QStringLiteral("SysHp.ini")))
                             .readText(QStringLiteral("Homepage"), QStringLiteral("Syousai"));
    c.PhURL = cfg.readText(kPrinter, QStringLiteral("PhURL"), site + QStringLiteral("PhHtml") + QStringLiteral("/ph_Top.html"));
    c.Email = printer("Email");
    c.License = printer("License");
    for (int i = 0; i < 5; ++i)
        c.Member[i] = cfg.readText(kPrinter, QStringLiteral("Member") + QString::number(i + 1));
    c.DeadLine = cfg.readInteger(kPrinter, QStringLiteral("DeadLine"), 21);

    c.ReinsArea = cfg.readInteger(kArea, QStringLiteral("ReinsArea"), 0);
    c.EkiCheck = cfg.readInteger(kArea, QStringLiteral("EkiCheck"), 0);
    c.WalkMode = cfg.readInteger(kArea, QStringLiteral("WalkMode"), 0);
    c.TrainNm = cfg.readText(kArea, QStringLiteral("TrainNm"));
    c.StationNm = cfg.readText(kArea, QStringLiteral("StationNm"));

    c.HostName = cfg.readText(kInternet, QStringLiteral("HostName"));
    c.CgiHostName = cfg.readText(kInternet, QStringLiteral("CgiHostName"), QStringLiteral("kelto_search"));
    c.FlashHostName = cfg.readText(kInternet, QStringLiteral("FlashHostName"), QStringLiteral("kelto_flash"));
    c.HostNamePm = cfg.readText(kInternet, QStringLiteral("HostNamePm"), QStringLiteral("placement"));
    c.HostNameInq = cfg.readText(kInternet, QStringLiteral("HostNameInq"), QStringLiteral("kelto_inquiry"));

    for (int i = 0; i < 10; ++i)
        c.MemberText[i] = cfg.readText(kMember, QStringLiteral("Text(") + QString::number(i) + u')');

    c.BukkenDiscernment = option("BukkenDiscernment", -1);
    if (c.BukkenDiscernment == -1)
        c.BukkenDiscernment = c.BCodeMode;
    c.DiscernmentView = option("DiscernmentView", 0);

    const SettingsFile dat(SettingsPaths::sysDatFile());
    for (int i = 0; i < 6; ++i)
        c.Bunrui[i] = dat.readText(QStringLiteral("Color"), QStringLiteral("Bunrui") + QString::number(i + 1), QStringLiteral("FFFFFF"));
    c.DeleteMode = dat.readInteger(QStringLiteral("SendData"), QStringLiteral("DeleteMode"), 0);
    c.SendDrawType = dat.readInteger(QStringLiteral("SendDrawing"), QStringLiteral("SendDrawType"), 0);
    c.SendListMode = dat.readInteger(QStringLiteral("SendList"), QStringLiteral("SendListMode"), 0);
    c.Free1Name = captionOf(dat.readText(kRankName, QStringLiteral("Free1Name"), QStringLiteral("ペット")));
    c.Free2Name = captionOf(dat.readText(kRankName, QStringLiteral("Free2Name"), QStringLiteral("車等")));
    c.Free3Name = captionOf(dat.readText(kRankName, QStringLiteral("Free3Name"), QStringLiteral("保証人")));

    const SettingsFile baseDat(SettingsPaths::sysDatFile(QString()));
    c.BukkenFree1Name = captionOf(baseDat.readText(kRankName, QStringLiteral("BukkenFree1Name"), QStringLiteral("鍵所在")));
    c.BukkenFree2Name = captionOf(baseDat.readText(kRankName, QStringLiteral("BukkenFree2Name"), QStringLiteral("内見方法")));
    c.BukkenFree3Name = captionOf(baseDat.readText(kRankName, QStringLiteral("BukkenFree3Name"), QStringLiteral("収入証明")));

    const SettingsFile env(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    c.OutlookMode = env.readInteger(QStringLiteral("Mailer"), QStringLiteral("OutlookMode"), 0);
    ForceZOrder = env.readInteger(kOption, QStringLiteral("ForceZOrder"), 0);
    dProgressBox::setForceZOrder(ForceZOrder);
    c.SortCursorPos = env.readInteger(kOption, QStringLiteral("SortCursorPos"), 0) != 0;

    const SettingsFile step(SettingsPaths::systemFile(QStringLiteral("SysStep.ini")));
    c.UseStepmail = step.readInteger(QStringLiteral("Property"), QStringLiteral("UseStepmail"), 1);
}

void LoadParkingTax() {
    ConfigSettingType& c = ConfigSetting;
    const SettingsFile tax(SettingsPaths::systemFile(QStringLiteral("SysTax.ini")));
    const QString section = QStringLiteral("PakingTax");
    c.intZeikomi_Reikin = tax.readInteger(section, QStringLiteral("intZeikomi_Reikin"), 1);
    c.intZeikomi_Sikikin = tax.readInteger(section, QStringLiteral("intZeikomi_Sikikin"), 0);
    c.intZeikomi_Hosyokin = tax.readInteger(section, QStringLiteral("intZeikomi_Hosyokin"), 0);
    c.intZeinasi_Reikin = tax.readInteger(section, QStringLiteral("intZeinasi_Reikin"), 1);
    c.intZeinasi_Sikikin = tax.readInteger(section, QStringLiteral("intZeinasi_Sikikin"), 0);
    c.intZeinasi_Hosyokin = tax.readInteger(section, QStringLiteral("intZeinasi_Hosyokin"), 0);
}

void SaveConfig() {
    const ConfigSettingType& c = ConfigSetting;
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    // Written at once, one replace of the file per section; a file that does not take
    // them (read-only, held past the lock wait, full disk) ends the save with error 75.
    PendingIniWrites keys;
    const auto write = [&](const QString& section, const QString& key, const QString& value) {
        cfg.queue(keys, section, key, value);
    };
    const auto put = [&](const QString& section, const char* key, const QString& value) {
        write(section, QLatin1String(key), value);
    };
    const auto num = [&](const QString& section, const char* key, int value) {
        write(section, QLatin1String(key), QString::number(value));
    };

    num(kOption, "DispMode", c.DispMode);
    num(kOption, "BCodeMode", c.BCodeMode);
    num(kOption, "CCodeMode", c.CCodeMode);
    num(kOption, "TCodeMode", c.TCodeMode);
    num(kOption, "DiscernmentView", c.DiscernmentView);
    num(kOption, "intTikunenNoInput", c.intTikunenNoInput);
    put(kOption, "strTikunenNoInput", c.strTikunenNoInput);

    put(kUpload, "FilePath", c.FilePath);
    put(kUpload, "CommandLine", ProtectPassword(c.CommandLine));
    num(kUpload, "UseFtpClient", c.UseFtpClient);
    put(kUpload, "OuterFtpCmdHp", c.OuterFtpCmdHp);
    put(kUpload, "OuterFtpCmdDadivu", c.OuterFtpCmdDadivu);
    put(kUpload, "OuterFtpCmdFlash", c.OuterFtpCmdFlash);
    put(kUpload, "OuterFtpCmdMailForm", c.OuterFtpCmdMailForm);
    num(kUpload, "UseFtpClientPm", c.UseFtpClientPm);
    put(kUpload, "OuterFtpCmdPm", c.OuterFtpCmdPm);

    put(kPrinter, "Company", c.Company);
    put(kPrinter, "Address", c.Address);
    put(kPrinter, "Tel", c.Tel);
    put(kPrinter, "Fax", c.Fax);
    put(kPrinter, "URL", c.URL);
    put(kPrinter, "PhURL", c.PhURL);
    put(kPrinter, "Email", c.Email);
    put(kPrinter, "License", c.License);
    for (int i = 0; i < 5; ++i)
        write(kPrinter, QStringLiteral("Member") + QString::number(i + 1), c.Member[i]);
    num(kPrinter, "DeadLine", c.DeadLine);

    for (int i = 0; i < 10; ++i)
        write(kMember, QStringLiteral("Text(") + QString::number(i) + u')', c.MemberText[i]);

    num(kArea, "WalkMode", c.WalkMode);
    put(kArea, "TrainNm", c.TrainNm);
    put(kArea, "StationNm", c.StationNm);

    put(kInternet, "HostName", c.HostName);
    put(kInternet, "CgiHostName", c.CgiHostName);
    put(kInternet, "FlashHostName", c.FlashHostName);
    put(kInternet, "HostNamePm", c.HostNamePm);
    put(kInternet, "HostNameInq", c.HostNameInq);
    IniFile::requireWritten(keys.apply(), QStringLiteral("SysFile.SaveConfig"));
}

void SaveSysDat() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    PendingIniWrites keys;
    for (int i = 0; i < 6; ++i)
        dat.queue(keys, QStringLiteral("Color"), QStringLiteral("Bunrui") + QString::number(i + 1), ConfigSetting.Bunrui[i]);
    dat.queueNumber(keys, QStringLiteral("SendData"), QStringLiteral("DeleteMode"), ConfigSetting.DeleteMode);
    IniFile::requireWritten(keys.apply(), QStringLiteral("SysFile.SaveSysDat"));
}

void MarkSortScriptPasswordChanged() {
    IniFile::requireWritten(SettingsFile(SettingsPaths::sysDatFile())
                                .write(QStringLiteral("DaDivu"), QStringLiteral("PasswordChange"), QStringLiteral("1")),
                            QStringLiteral("SysFile.MarkSortScriptPasswordChanged"));
}

void ToggleSortCursorPos(QWidget* window) {
    ConfigSetting.SortCursorPos = !ConfigSetting.SortCursorPos;
    try {
        IniFile::requireWritten(mVSFlex::SaveSortCursorPos(ConfigSetting.SortCursorPos),
                                QStringLiteral("SysFile.ToggleSortCursorPos"));
    } catch (const AppError& e) {
        QWidget* top = window ? window->window() : nullptr;
        showError(e, {.title = top ? top->windowTitle() : QString(), .procedure = QStringLiteral("SysFile.ToggleSortCursorPos"),
                      .parent = top});
    }
}

} // namespace SysFile
