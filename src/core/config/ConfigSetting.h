#pragma once
// The configuration record: one global that lives for the whole run, filled from
// SysCfg<n>.ini, SysDat<n>.ini, system\SysDat.ini, SysTax.ini, SysStep.ini and the
// user's SysEnv.ini at start-up and when the data set is switched (SysFile::LoadConfig,
// SysFile::LoadParkingTax, KtFile::ReadWindowUnit). Loads fill it in place, key after
// key. Integer fields are 16-bit, flags true/false, texts variable length. A field
// holds 0 / false / empty until a load fills it.
// (The loads and saves fill and write it; the shared procedures read it.)

#include "core/config/EnsenItem.h"
#include "core/config/SyubetuItem.h"
#include "core/config/TokuItem.h"

#include <QString>
#include <array>
#include <cstdint>

struct ConfigSettingType {
    // Main menu position in twips, [Window] of SysDat<n>.ini.
    std::int16_t WinX = 0;
    std::int16_t WinY = 0;
    // [Unit] of SysDat<n>.ini: consumption-tax factor as text ("1.08") and the
    // brokerage fee in percent of one month's rent.
    QString ExciseTax;
    std::int16_t Brokerage = 0;

    // [SendData] DeleteMode: 1 shows the delete button of sent records.
    std::int16_t DeleteMode = 0;
    // [SendDrawing] SendDrawType: 0 sheets sent as JPEG, 1 as PDF.
    std::int16_t SendDrawType = 0;

    // [SYSTEM]
    QString SystemName;
    QString ProgramName;
    // [Option] DispMode: 1 lists show their administration columns.
    std::int16_t DispMode = 0;
    // <user>SysEnv.ini [Mailer] OutlookMode: 0 default mail program, 1 Outlook, 2 own client.
    std::int16_t OutlookMode = 0;
    // SysDat<n>.ini [SendList] SendListMode: 1 asks whether sent customers move to the sent list.
    std::int16_t SendListMode = 0;

    // [Upload]
    QString FilePath;
    // The FTP client's master password in clear text (stored protected in the file).
    QString CommandLine;
    std::int16_t UseFtpClient = 0;
    QString OuterFtpCmdHp;
    QString OuterFtpCmdDadivu;
    QString OuterFtpCmdFlash;
    QString OuterFtpCmdMailForm;
    std::int16_t UseFtpClientPm = 0;
    QString OuterFtpCmdPm;

    // [Option]
    std::int16_t StartUp = 0;
    std::int16_t BCodeMode = 0;
    std::int16_t CCodeMode = 0;
    std::int16_t TCodeMode = 0;
    std::int16_t ParkingMode = 0;
    std::int16_t KouzyoMode = 0;
    std::int16_t SyohiyouMode = 0;
    std::int16_t BukkenAddMode = 0;
    QString AddText;
    QString ChangingChinryo;
    QString ChangingTuboChinryo;

    // Texts shown for an amount of 0, in amount order: deposit, key money, guarantee
    // money, deposit deduction, brokerage fee, advertising fee, parking fee,
    // management fee, management fee per tsubo, other costs.
    QString strShikikinZero;
    QString strReikinZero;
    QString strHosyoukinZero;
    QString strShikibkiZero;
    QString strTyuukaiZero;
    QString strKoukokuZero;
    QString strTyuusyaZero;
    QString strKanrihiZero;
    QString strTsuboKanrihiZero;
    QString strSyohiyouZero;
    // Switches of the zero texts above: a text is used only when its switch is not 0.
    std::int16_t intShikikinZero = 0;
    std::int16_t intReikinZero = 0;
    std::int16_t intHosyoukinZero = 0;
    std::int16_t intShikibkiZero = 0;
    std::int16_t intTyuukaiZero = 0;
    std::int16_t intKoukokuZero = 0;
    std::int16_t intTyuusyaZero = 0;
    std::int16_t intKanrihiZero = 0;
    std::int16_t intTsuboKanrihiZero = 0;
    std::int16_t intSyohiyouZero = 0;

    // system\SysTax.ini [PakingTax]: whether key money, deposit and guarantee money
    // bear consumption tax for a rent with tax included (Zeikomi) and without (Zeinasi).
    std::int16_t intZeikomi_Reikin = 0;
    std::int16_t intZeikomi_Sikikin = 0;
    std::int16_t intZeikomi_Hosyokin = 0;
    std::int16_t intZeinasi_Reikin = 0;
    std::int16_t intZeinasi_Sikikin = 0;
    std::int16_t intZeinasi_Hosyokin = 0;

    // [Default]: publish settings a new property's floor plans, photos, map and movie
    // start with (HP: on the website, Kaiin: members only).
    std::array<bool, 4> Default_DrawingHP{};
    std::array<bool, 4> Default_DrawingKaiin{};
    std::array<bool, 21> Default_ImageHP{};
    std::array<bool, 21> Default_ImageKaiin{};
    bool Default_MapKaiin = false;
    bool Default_MovieHP = false;
    bool Default_MovieKaiin = false;

    // [Option] automatic withdrawal of contracted properties: AutoSeiyakuChange 1 on,
    // Seiyakuday days after the contract date, SeiyakuChangeMode bits 1 (class becomes
    // 部屋止) and 2 (website publication off). Read by SysFile::LoadAutoClassChange.
    std::int16_t AutoSeiyakuChange = 0;
    std::int16_t Seiyakuday = 7;
    std::int16_t SeiyakuChangeMode = 1;

    // [Option] EvaluationFunction: 1 the property evaluation points are used.
    std::int16_t EvaluationFunction = 0;

    // Text shown for an empty construction date, used when intTikunenNoInput is 1.
    QString strTikunenNoInput;
    std::int16_t intTikunenNoInput = 0;

    // Master cache: the property kinds 0 to 2.
    std::array<SyubetuItem, 3> Syubetu;
    // Master cache: the railway lines by 表示順位, the special categories of the kinds 0 to 2.
    QList<EnsenItem> Ensen;
    std::array<TokusenList, 3> Tokusen;

    // [Printer]: the office's data.
    QString Company;
    QString Address;
    QString Tel;
    QString Fax;
    QString URL;
    QString PhURL;
    QString Email;
    QString License;
    std::array<QString, 5> Member;
    std::int16_t DeadLine = 0;

    // [Area]
    std::int16_t ReinsArea = 0;
    std::int16_t EkiCheck = 0;
    std::int16_t WalkMode = 0;
    QString TrainNm;
    QString StationNm;
    // The office's words for a line and a station as captions show them: TrainNm and
    // StationNm, or 沿線名 and 駅名 while they are empty.
    QString lineWord() const { return TrainNm.isEmpty() ? QStringLiteral("沿線名") : TrainNm; }
    QString stationWord() const { return StationNm.isEmpty() ? QStringLiteral("駅名") : StationNm; }

    // [Internet]: names of host settings of the FTP client.
    QString HostName;
    QString CgiHostName;
    QString FlashHostName;
    QString HostNamePm;
    QString HostNameInq;

    // [Member] Text(0) to Text(9); element 10 is never read or written.
    std::array<QString, 11> MemberText;
    // SysDat<n>.ini [Color] Bunrui1 to Bunrui6: RRGGBB colours of the property classes.
    std::array<QString, 6> Bunrui;

    // [Option] BukkenDiscernment (0 property number, 1 property code) and DiscernmentView.
    std::int16_t BukkenDiscernment = 0;
    std::int16_t DiscernmentView = 0;
    // system\SysStep.ini [Property] UseStepmail: 1 step mail is in use.
    std::int16_t UseStepmail = 0;

    // SysDat<n>.ini [RankName]: captions of a customer's three free items.
    QString Free1Name;
    QString Free2Name;
    QString Free3Name;
    // system\SysDat.ini [RankName]: captions of a property's three free items.
    QString BukkenFree1Name;
    QString BukkenFree2Name;
    QString BukkenFree3Name;

    // <user>SysEnv.ini [Option] SortCursorPos: a list keeps its row when sorted again.
    bool SortCursorPos = false;
};

inline ConfigSettingType ConfigSetting;

// Sort of the customer register list ([Option] CustSortItem / CustSortMode).
inline QString CustSortItem;
inline QString CustSortMode;
// <user>SysEnv.ini [Option] ForceZOrder: 1 brings the progress window to the front on
// every update.
inline std::int16_t ForceZOrder = 0;
