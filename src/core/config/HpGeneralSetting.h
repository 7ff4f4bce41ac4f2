#pragma once
// The general website settings record, filled from sections [Homepage], [HPColor]
// and [HPColor-kaiin] of system\SysHp.ini by SysFile::LoadHomepage and written back
// by SysFile::SaveHomepage; one global for the whole run. Fields bear the names of
// their keys and start at their file defaults (ToiawaseURL, ToiawaseMA, ToiawaseCN
// and ToiawaseTel get theirs from the configuration record at load time).
// Integer fields are 16-bit, the Long fields (AppearMeyasu, YoutubeWidth,
// YoutubeHeight) 32-bit; colours are six hex digits (red, green, blue) without "#".

#include "core/config/HpColorPair.h"

#include <QString>
#include <array>
#include <cstdint>

struct HpGeneralSettingType {
    // Site identity and design.
    QString Title;
    QString KeyWord;
    std::int16_t Design = 0;            // 0 built-in design, 1 free-edit templates
    QString Syousai;                    // the website's own address (not written by the save)
    QString GoogleAnalyticsTracking;    // up to 1,023 bytes
    std::int16_t UTM = 0;
    std::int16_t DeleteEditionName = 0;
    std::int16_t CompanyOn = 0;         // 0 none, 1 company block, 2 without licence lines
    std::int16_t TopPageLink = 0;       // 1: no link to the top page
    std::int16_t DateAD = 0;            // 1: Western years

    // Pages to make.
    std::int16_t EnsenList = 0;
    std::int16_t AreaList = 0;
    std::int16_t SearchList = 0;
    std::int16_t Cellular = 0;
    std::int16_t MakeTouPage = 0;
    std::int16_t ToukaiinAdd = 0;
    std::int16_t UseFlashPage = 0;
    std::int16_t ListNoMake = 0;
    std::int16_t KiboEnsenSynchronization = 0;

    // Categories shown: 0 single, 1 family, 2 store, 3 office, 4 parking.
    std::array<bool, 5> Visible{};

    // New arrivals and rent changes.
    std::int16_t NewUpFlg = 0;
    std::int16_t NewUpDate = 1;
    std::int16_t NewUpFlgToku = 0;
    std::int16_t PayChangeFlg = 0;
    std::int16_t PayChangeListing = 6;
    std::int16_t PayChangeFlgToku = 0;
    std::int16_t PayAppear = 0;
    std::int16_t PayAppearBr = 0;
    std::int16_t PayChangeDates = 30;

    // Names, anchors and texts on the pages.
    QString AreaName = QStringLiteral("エリア別一覧");
    QString TokuName = QStringLiteral("各種物件");
    QString SearchName = QStringLiteral("検索条件物件");
    QString SrchGrName = QStringLiteral("検索条件物件");
    QString NewID = QStringLiteral("New");
    QString PriceChangeID = QStringLiteral("New");
    QString TokuID = QStringLiteral("Toku");
    QString ReachAlt = QStringLiteral("御成約頂きました。");
    QString SyodanAlt = QStringLiteral("只今商談中の物件です。");
    // Text shown as the building age of buildings less than one year old.
    QString Shinchiku = QStringLiteral("新築");
    std::int16_t ShinchikuIcon = 0;     // 0 by specials, 1 by build date, 2 never
    QString DescriptionComents;
    std::int16_t DescriptionTrain = 0;
    std::int16_t RealStation = 0;
    std::int16_t VisiblePhotoComment = 0;

    // Guide-rent link.
    std::int32_t AppearMeyasu = 0;
    QString TxtAppearMeyasu = QStringLiteral("めやす賃料について");
    QString MeyasuLink;

    // Station-list pictures and icons (Idx: 0, 1 built-in icons, 2 the user's picture).
    std::int16_t PicCount = 2;
    std::int16_t MadoriCount = 2;
    std::int16_t MadoriIdx = 0;
    std::int16_t PhotoIdx = 0;
    std::int16_t MovieIdx = 0;
    std::int16_t PayChangeIdx = 0;
    std::int16_t MemberIdx = 0;
    QString MadoriExt = QStringLiteral(".gif");
    QString PhotoExt = QStringLiteral(".gif");
    QString MovieExt = QStringLiteral(".gif");
    QString PayChangeExt = QStringLiteral(".gif");
    QString MemberExt = QStringLiteral(".gif");
    QString MadoriExplanatory;
    QString PhotoExplanatory;
    QString MovieExplanatory;
    QString MemberExplanatory;
    QString PayChangeExplanatory = QStringLiteral("1ヶ月以内に賃料変更した物件");
    QString BukkenPointExplanatory;

    // Maps.
    std::int16_t UseGoogleMap = 0;
    QString GoogleMapAPIKey;
    std::int16_t GoogleMapNotBus = 0;
    QString MapAttension = QStringLiteral(
        "位置情報に関するご注意：現在位置情報は精査中の為、正確ではない場合があります。あくまで参考程度の情報となります。");
    QString MapBacklink = QStringLiteral("この物件の場所を確認");
    std::int16_t ShowDetailsMap = 0;
    std::int16_t ZoomDetailsMap = 16;
    std::int16_t HeightDetailsMap = 400;
    std::int16_t WidthDetailsMap = 400;
    std::int16_t ShowDetailsMapPin = 0;
    std::int16_t AddOverView = 0;
    std::int16_t ShowDetailsMapPh = 0;
    std::int16_t ZoomDetailsMapPh = 16;
    std::int16_t HeightDetailsMapPh = 200;
    std::int16_t WidthDetailsMapPh = 200;
    std::int16_t ShowDetailsMapPinPh = 0;
    std::int16_t ShowStreetView = 0;
    std::int16_t PosStreetView = 3;     // 0 above, 1 below, 2 left, 3 right
    std::int16_t HeightStreetView = 400;
    std::int16_t WidthStreetView = 300;
    std::int16_t HideStreetView = 0;
    std::int16_t ShowRoute = 0;
    std::int16_t PosRoute = 3;
    std::int16_t HeightRoute = 390;
    std::int16_t WidthRoute = 250;

    // Inquiries.
    std::int16_t Toiawase = 0;          // 0 link, 1 none, 2 wish form, 3 both
    std::int16_t EncodeEmail = 0;
    std::int16_t ToiawaseForm = 0;
    QString ToiawaseURL;
    std::int16_t ToiawaseNo = 0;        // 0 property number, 1 property code
    QString ToiawaseMA;
    QString ToiawaseCN;
    QString ToiawaseTel;
    QString ToiawaseReply;              // line breaks held as "|CRLF|"; up to 1,023 bytes

    // Member area and search script.
    std::int16_t AttestMode = 0;
    std::int16_t RegStrMode = 0;
    std::int16_t KaiinOnly = 0;
    QString PhDescriptionPageMake = QStringLiteral("0"); // decimal text of an integer
    QString MemberID;
    QString PassWord;                   // clear text in memory, scrambled in the file
    QString Domain;
    QString AddOptionCurrent;
    std::int16_t ReDirect = 0;
    std::int16_t PayPause = 500;
    std::int16_t PerlPath = 1;          // written by the save, never read: 1 after a load

    // Mobile pages.
    QString PhTop = QStringLiteral("ph_Top.html");
    QString PhTopComents1;
    QString PhTopComents2;
    std::int16_t PhPageCut = 5;
    std::int16_t ConvMax = 120;
    std::int16_t MobileAddTag = 0;

    // Video.
    std::int16_t YoutubeUse = 0;
    std::int16_t YoutubeRel = 0;
    std::int32_t YoutubeWidth = 420;
    std::int32_t YoutubeHeight = 315;

    // Upload and page copies.
    std::int16_t ZipUpload = 0;         // not written by the save
    std::int16_t MakeChange = 0;
    std::array<QString, 5> ChangePage;
    std::int16_t MakeMode = 1;          // 1 prefix, 2 sub-folder, 3 before the extension
    QString AddText;

    // List cell colours: element 0 public pages ([HPColor]), 1 member area ([HPColor-kaiin]).
    std::array<HpColorPair, 2> IchiranSingle{{{QStringLiteral("000000"), QStringLiteral("FFDCB9")},
                                              {QStringLiteral("000000"), QStringLiteral("FFFFFF")}}};
    std::array<HpColorPair, 2> IchiranFamily{{{QStringLiteral("000000"), QStringLiteral("FFFFFF")},
                                              {QStringLiteral("000000"), QStringLiteral("E6E6E6")}}};
    std::array<HpColorPair, 2> IchiranTempo{{{QStringLiteral("000000"), QStringLiteral("E6E6E6")},
                                             {QStringLiteral("000000"), QStringLiteral("E8FEE0")}}};
    std::array<HpColorPair, 2> IchiranJimusho{{{QStringLiteral("000000"), QStringLiteral("FFFFFF")},
                                               {QStringLiteral("000000"), QStringLiteral("FFFFFF")}}};
    std::array<HpColorPair, 2> IchiranChusya{{{QStringLiteral("000000"), QStringLiteral("FFFFFF")},
                                              {QStringLiteral("000000"), QStringLiteral("FFFFFF")}}};

    bool operator==(const HpGeneralSettingType&) const = default;
};

inline HpGeneralSettingType HpGeneralSetting;

// Whether a 種目 of a kind is published (Visible 0/1 居住用, 2/3 事業用, 4 駐車場).
inline bool HpKindShown(int kind) {
    const auto& v = HpGeneralSetting.Visible;
    return kind == 0 ? (v[0] || v[1]) : kind == 1 ? (v[2] || v[3]) : v[4];
}
