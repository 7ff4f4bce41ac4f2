#pragma once
// The condition values of the property search window as plain data: what the WHERE
// phrase builder (EstWherePhrase) reads. The window copies its controls into one of
// these before each build; tests fill one directly. Texts are the controls' Text as
// shown (untrimmed, thousands separators included); "index" members are ListIndex
// (0 = the first, empty entry of a combo, -1 = none selected); check codes are the
// short codes of the check lists ("" when a list gave none).

#include <QString>
#include <QStringList>
#include <array>

struct EstSrchConditions {
    // One end of a date condition: year (four digits), month and day (two digits).
    struct DateBound {
        QString year, month, day;
    };
    using DateRange = std::array<DateBound, 2>;  // [0] from, [1] to

    // ---- window state ----
    int tab = 1;               // selected tab of SSActiveTabs1 (1-4 conditions, 5 quick search)
    int agentType = 0;         // 0 none, 1 元付業者, 2 自社, 3 オーナー
    qint64 agentNumber = 0;    // the number held in the Tag of txtGyousya (0 when none)
    bool buildingMode = false; // picking properties for a building
    int classPattern = 0;      // ItemData of the selected cobClass entry

    // ---- check lists (rows 1, 2, 15, 47) ----
    QString syumokuCode;   bool syumokuNot = false;    // fgSyumoku, chkSyumokuNotSearch
    QString tokusenCode;   bool tokusenNot = false;    // fgTokusen, chkTokusenNotSearch
    QString tokusyokuCode; bool tokusyokuNot = false;  // fgTokusyoku, chkTokusyokuNotSearch
    QString gazouCode;     int gazouIndex = 1;         // fgGazou, cobGazou (0 なし, 1 あり)

    // ---- line and stations (row 3) ----
    int trainIndex = 0;                      // cobTrain: k >= 1 the line at cache position k - 1
    int station1Index = 0, station2Index = 0; // cobStation1, cobStation2: the same for the stations
    QString bus;                             // cobBus text: "", "可", "不可"
    QString walk;                            // cobWalk text (minutes or metres)
    QString range = QStringLiteral("徒歩");   // cobRange text: "徒歩" or "距離"
    QString zoneQuery;                       // cVFCheckPluralZone::GetQuery of fgPluralZone

    // ---- money, layout, size, floor ----
    QString rentFrom, rentTo;                // txtChinryo1, txtChinryo2
    bool includeCharges = false;             // chkInclude(0) 共益費/管理費込
    bool includeParking = false;             // chkInclude(1) 駐車場料金込
    QString rooms1, madori1, rooms2, madori2; // cobHeyasuu1, cobMadori1, cobHeyasuu2, cobMadori2
    QString tuboChinFrom, tuboChinTo;        // txtTuboChin1, txtTuboChin2
    QString nyukyohiFrom, nyukyohiTo;        // txtNyukyohi1, txtNyukyohi2
    QString areaFrom, areaTo;                // txtMenseki1, txtMenseki2
    int areaUnit = 0;                        // optUnit: 0 ㎡表記, 1 坪表記, -1 neither
    int floorIndex = 0;                      // cobKai
    QString reikin, reikinUnit;              // txtReikin, cobReikin
    QString sikikin, sikikinUnit;            // txtSikikin, cobSikikin
    QString hosyou, hosyouUnit;              // txtHosyou, cobHosyou
    QString syatyo, syahaba, syako, zyuryo;  // txtSyatyo, txtSyahaba, txtSyako, txtZyuryo
    QString chukai, chukaiUnit;              // txtChukai, cobChukai
    QString evaluationFrom, evaluationTo;    // txtEvaluation1, txtEvaluation2

    // ---- dates and building age ----
    QString tikuYearFrom, tikuMonthFrom;     // CobTikuY1 (era code "H20"), CobTikuM1
    QString tikuYearTo, tikuMonthTo;         // cobTikuY2, cobTikuM2
    bool nyukyo = false;                     // chkNyukyo 即引渡可
    int kakuninOption = 0;                   // opKakunin: 0 指定なし, 1 過去, 2 未来
    QString kakuninDays;                     // txtKakunin
    bool shinchiku = false;                  // chkShinchiku 新築
    QString chikunensu;                      // txtChikunensu
    bool kakuEmpty = false;                  // chkKaku 確認日空検索
    DateRange kaku, tou, hen, sei;           // 確認日, 登録日, 編集日, 成約日
    int moneyIndex = 0;                      // cobMoney: 0 -, 1 あり, 2 なし
    DateRange money;                         // cobMoneyYY/MM/DD

    // ---- publication, flags, lists, texts ----
    QString address;                         // txtAddress
    QString yubin;                           // txtYubin
    QString tokusyokuWords, connect1 = QStringLiteral("AND");   // txtTokusyoku, cobConnect1
    QString syougaku, chuugaku;              // cobSyougaku, cobChuugaku
    int schoolMatchIndex = 0;                // cobChgQuery: 0 部分一致, 1 完全一致
    int hpUpIndex = 0;                       // cobHpUp
    int bukkenKokai = 0;                     // ItemData of cobBukkenKokai
    QString rank;                            // cobRank
    int adPermitIndex = 0;                   // cobAdPermit
    int portalIndex = 0;                     // cobPortal
    QString heyaType, kouzou, tantousha;     // cobHeyaType, cobKouzou, cmbTantousha
    int meyasuIndex = 0;                     // cobMeyasu
    QString bukken;                          // txtBukken
    QString gyousya, connect2 = QStringLiteral("AND");   // txtGyousya, cobConnect2
    QString memo, connect = QStringLiteral("AND");       // txtMemo, cobConnect
    QString bukkenNoFrom, bukkenNoTo;        // txtBukkenNo1, txtBukkenNo2
    QString bukkenCode;                      // txtBukkenCode
    int googleMapIndex = 0;                  // cobGoogleMap
    QString webComment, connect3 = QStringLiteral("AND"); // txtWebComm, cobConnect3
    bool commentEmpty = false;               // chkComment
    QString genkyo;                          // cobGenkyo
    bool zisya = false;                      // chkZisya
    int gazoKokaiIndex = 0;                  // cobGazoKokai
    std::array<QString, 3> free;             // cobFree1-3
    std::array<int, 3> freeMatchIndex{};     // cobChgQueryFree1-3
    QString freeText, connect4 = QStringLiteral("AND");   // txtFreeText, cobConnect4
    int youtubeOption = 0;                   // opYoutube: 0 指定なし, 1 投稿なし, 2 投稿あり

    // ---- quick search (tab 5) ----
    int quickKind = 0;                       // rbnQuick: 0 物件番号, 1 物件コード, 2 レインズ番号
    QStringList quickValues;                 // column 0 of the chosen fgQuick grid, top down
};
