/*
 * Carries the sheet settings between the ini files and a sheet document: Fill pushes them in
 * through the setters, and Save takes them back through the getters. A separate pair does the same
 * for the two image choices. Writes are first gathered in a PendingIniWrites and then applied
 * together, with a failure raised by requireWritten. Extend is split over two files: bit 2 is kept
 * as ForceNotDeadline in the search file, the rest as ContentsStyle in the color file.
 */
#include "sheet/DrawDocSettings.h"

#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/os/mWin32Api.h"
#include "platform/ini/IniFile.h"
#include "platform/vb/VbConvert.h"
#include "sheet/IDrawDoc.h"

namespace {

// All three colour bytes are full, so the value is the same in RGB and BGR order.
constexpr int kWhite = 0xFFFFFF;

QString sysInf() {
    return SettingsPaths::systemFile(QStringLiteral("SysInf.ini"));
}

// Only an empty name switches to the fallback; a path is taken as given, without a look at whether
// the file exists.
QString orDefault(const QString& file, const QString& fallback) {
    return file.isEmpty() ? fallback : file;
}

// The fallback itself is not looked up, so the caller has to pass a font name that can be used.
QString installedOr(const QString& font, const QString& fallback) {
    return mWin32Api::FontExists(font) ? font : fallback;
}

} // namespace

namespace DrawDocSettings {

void Fill(IDrawDoc& doc, const QString& controlFont, const Files& files) {
    const SettingsFile cfg(orDefault(files.system, SettingsPaths::sysCfgFile()));
    doc.setBCodeMode(cfg.readLong(QStringLiteral("Option"), QStringLiteral("BCodeMode"), 0));
    doc.setWalkMode(cfg.readLong(QStringLiteral("Area"), QStringLiteral("WalkMode"), 0));
    // The office's words for the line and the station, empty when it set none.
    doc.setTrainName(cfg.readText(QStringLiteral("Area"), QStringLiteral("TrainNm")));
    doc.setStationName(cfg.readText(QStringLiteral("Area"), QStringLiteral("StationNm")));
    const QString printer = QStringLiteral("Printer");
    doc.setCompanyName(cfg.readText(printer, QStringLiteral("Company")));
    doc.setAddress(cfg.readText(printer, QStringLiteral("Address")));
    doc.setTEL(cfg.readText(printer, QStringLiteral("Tel")));
    doc.setFAX(cfg.readText(printer, QStringLiteral("Fax")));
    doc.setURL(cfg.readText(printer, QStringLiteral("URL")));
    doc.setEmail(cfg.readText(printer, QStringLiteral("Email")));
    doc.setLicense(cfg.readText(printer, QStringLiteral("License")));
    doc.setMember1(cfg.readText(printer, QStringLiteral("Member1")));
    doc.setMember2(cfg.readText(printer, QStringLiteral("Member2")));
    doc.setMember3(cfg.readText(printer, QStringLiteral("Member3")));

    // Comes from a different file than ContentsStyle and is held here until both are joined into
    // Extend below.
    const qint32 forceNotDeadline =
        SettingsFile(orDefault(files.search, SettingsPaths::sysDatFile()))
            .readLong(QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"), 1);

    const SettingsFile inf(orDefault(files.color, sysInf()));
    const QString color = QStringLiteral("COLOR");
    doc.setFrameColor(inf.readLong(color, QStringLiteral("DrawBack"), kWhite));
    doc.setBigContentsColor(inf.readLong(color, QStringLiteral("DrawTitle"), kWhite));
    doc.setContentsNameColor(inf.readLong(color, QStringLiteral("DrawItem"), kWhite));
    doc.setContentsBodyColor(inf.readLong(color, QStringLiteral("DrawContents"), kWhite));
    doc.setCompanyColor(inf.readLong(color, QStringLiteral("Company"), kWhite));
    doc.setItemColor(inf.readLong(color, QStringLiteral("Item"), 0));
    doc.setRentColor(inf.readLong(color, QStringLiteral("Rent"), 0));

    const QString font = QStringLiteral("FONT");
    // controlFont serves twice: as the default when the key is missing, and as the replacement
    // when the named font is not installed. The contents font must be set before Item and Rent,
    // which read it back from doc.
    doc.setContentsFont(installedOr(inf.readText(font, QStringLiteral("Contents"), controlFont), controlFont));
    QString item = inf.readText(font, QStringLiteral("Item"), controlFont);
    // A missing key already gave controlFont; a key that is present but empty follows the contents
    // font instead.
    if (item.isEmpty())
        item = doc.ContentsFont();
    doc.setItemFont(installedOr(item, controlFont));
    QString rent = inf.readText(font, QStringLiteral("Rent"), controlFont);
    if (rent.isEmpty())
        rent = doc.ContentsFont();
    doc.setRentFont(installedOr(rent, controlFont));
    doc.setCompanyFont(installedOr(inf.readText(font, QStringLiteral("Company"), controlFont), controlFont));

    const QString extend = QStringLiteral("EXTEND");
    // ContentsStyle 3 with ForceNotDeadline 1 gives 3 + 4 = 7. The sum equals setting bit 2 only
    // while ContentsStyle has that bit clear and the flag is 0 or 1; Save writes both values in
    // that form.
    doc.setExtend(inf.readLong(extend, QStringLiteral("ContentsStyle"), 0) + 4 * forceNotDeadline);
    doc.setToksyokSign(inf.readText(extend, QStringLiteral("ToksyokSign"), QStringLiteral("■")));
    // Read as text and passed through Val, so a text without a leading number becomes 0 and does
    // not throw, while a missing key gives 6.
    doc.setTokusyokuAlign(static_cast<qint32>(
        VbConvert::Val(inf.readText(extend, QStringLiteral("TokusyokuAlign"), QStringLiteral("6")))));

    doc.setFeeText1(inf.readText(QStringLiteral("DisplayName"), QStringLiteral("MaintenanceFee1"), QStringLiteral("管理費等")));
    doc.setFeeText2(inf.readText(QStringLiteral("DisplayName"), QStringLiteral("MaintenanceFee2"), QStringLiteral("管理費")));
}

// The system file is not written: the modes, the line and station words and the company details go
// one way, from file to document.
void Save(const IDrawDoc& doc, const Files& files) {
    // Each section is written at once; a file that does not take its keys ends the save
    // with error 75, once.
    const qint32 extend = doc.Extend();
    PendingIniWrites keys;
    // Takes bit 2 alone: Extend 7 gives (7 >> 2) & 1 = 1, Extend 3 gives 0.
    SettingsFile(orDefault(files.search, SettingsPaths::sysDatFile()))
        .queueNumber(keys, QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"), (extend >> 2) & 1);
    const SettingsFile inf(orDefault(files.color, sysInf()));
    const QString color = QStringLiteral("COLOR");
    inf.queueNumber(keys, color, QStringLiteral("DrawBack"), doc.FrameColor());
    inf.queueNumber(keys, color, QStringLiteral("DrawTitle"), doc.BigContentsColor());
    inf.queueNumber(keys, color, QStringLiteral("DrawItem"), doc.ContentsNameColor());
    inf.queueNumber(keys, color, QStringLiteral("DrawContents"), doc.ContentsBodyColor());
    inf.queueNumber(keys, color, QStringLiteral("Company"), doc.CompanyColor());
    inf.queueNumber(keys, color, QStringLiteral("Item"), doc.ItemColor());
    inf.queueNumber(keys, color, QStringLiteral("Rent"), doc.RentColor());
    const QString font = QStringLiteral("FONT");
    // These are the names Fill settled on, not the ones it found. A font that was not installed is
    // written as its replacement, and an Item or Rent key that was empty is written with a font
    // name, so it no longer follows the contents font.
    inf.queue(keys, font, QStringLiteral("Contents"), doc.ContentsFont());
    inf.queue(keys, font, QStringLiteral("Item"), doc.ItemFont());
    inf.queue(keys, font, QStringLiteral("Rent"), doc.RentFont());
    inf.queue(keys, font, QStringLiteral("Company"), doc.CompanyFont());
    const QString ext = QStringLiteral("EXTEND");
    // 27 is 1 + 2 + 8 + 16, which leaves out bit 2 and everything above bit 4: Extend 15 is
    // written as 11. A new style bit from 32 upwards would be lost here unless the mask grows with
    // it.
    inf.queueNumber(keys, ext, QStringLiteral("ContentsStyle"), extend & 27);
    inf.queue(keys, ext, QStringLiteral("ToksyokSign"), doc.ToksyokSign());
    inf.queueNumber(keys, ext, QStringLiteral("TokusyokuAlign"), doc.TokusyokuAlign());
    inf.queue(keys, QStringLiteral("DisplayName"), QStringLiteral("MaintenanceFee1"), doc.FeeText1());
    inf.queue(keys, QStringLiteral("DisplayName"), QStringLiteral("MaintenanceFee2"), doc.FeeText2());
    IniFile::requireWritten(keys.apply(), QStringLiteral("DrawDocSettings.Save"));
}

ImageChoices ReadImageChoices(const QString& colorFile) {
    const SettingsFile inf(orDefault(colorFile, sysInf()));
    // Handed to readConverted and not applied to its result, so a text that is no number fails as
    // an error of that key. The number's range is not checked, so a caller has to expect values
    // that match no image.
    const auto slot = [](const QString& t) { return static_cast<qint32>(VbConvert::CInt(t)); };
    const QString section = QStringLiteral("IMAGE");
    // The order follows the members of ImageChoices, upper then lower. Braced values are evaluated
    // from left to right, so a bad EasySelect1 is reported before EasySelect2 is read.
    return {inf.readConverted(section, QStringLiteral("EasySelect1"), QStringLiteral("1"), slot),
            inf.readConverted(section, QStringLiteral("EasySelect2"), QStringLiteral("4"), slot)};
}

// Both keys are written even if one choice changed, so choices must hold the current value of the
// other too.
void SaveImageChoices(const ImageChoices& choices, const QString& colorFile) {
    const SettingsFile inf(orDefault(colorFile, sysInf()));
    PendingIniWrites keys;
    inf.queueNumber(keys, QStringLiteral("IMAGE"), QStringLiteral("EasySelect1"), choices.upper);
    inf.queueNumber(keys, QStringLiteral("IMAGE"), QStringLiteral("EasySelect2"), choices.lower);
    IniFile::requireWritten(keys.apply(), QStringLiteral("DrawDocSettings.Save"));
}

} // namespace DrawDocSettings
