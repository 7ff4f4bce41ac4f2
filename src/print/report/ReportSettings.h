#pragma once
// The program-wide values a report is rendered with. The windows that print lists (the
// list printing screen, the matching window) set them before every run; the report
// window and its bodies read them, and the report window writes back only its
// placement when it closes.
//
// ListPrintItems: the print items of the chosen pattern (一覧表マスタ), in print order:
// the record's column (設定項目), the caption (設定項目表示名), the width in millimetres
// as text (設定項目幅) and the alignment word (設定項目位置: "左寄せ", "中央寄せ",
// "右寄せ"). ListPrintMode: True prints on B4, False on A4.

#include <QList>
#include <QString>
#include <cstdint>

struct ListPrintItem {
    QString ItemName;
    QString DisplayName;
    QString Width;
    QString Align;
};

struct ReportCompanyType {
    QString Company, Address, Tel, Fax, Email, URL;
};

// Left, Top, Width, Height in twips; WindowState 0 normal, 1 minimised, 2 maximised.
struct ReportPlacementType {
    std::int32_t Left = 0, Top = 0, Width = 0, Height = 0, WindowState = 0;
};

extern QList<ListPrintItem> ListPrintItems;
extern bool ListPrintMode;
extern QString ReportTitle;
extern ReportCompanyType ReportCompany;
extern ReportPlacementType ReportWindowPlacement;
// Where the last previewed report window was closed (all 0 at start): the windows that
// print lists hand it on as ReportWindowPlacement and take it back after a preview.
inline ReportPlacementType LastReportPlacement;
extern std::int16_t ReportWalkMode;
extern QString ReportTrainNm;
extern QString ReportStationNm;
extern std::int16_t ReportBCodeMode;
extern std::int16_t ReportCCodeMode;
