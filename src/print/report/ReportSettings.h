#pragma once
// The values a report is rendered with, shared by the windows that print lists (the
// list printing screen, the matching window) and the report window that reads them:
// ReportHeader (header values, preview placement) and ReportColumns (the columns of
// the print pattern, in print order).

#include <QList>
#include <QString>
#include <cstdint>

struct ReportHeaderType {
    std::int16_t WalkMode = 0;
    QString TrainCaption;    // line caption
    QString StationCaption;  // station caption
    QString Edition;         // edition code ("C")
    QString Title;
    QString KindText;
    bool PaperB4 = false;    // False Ａ４, True Ｂ４
    QString Company, Address, Tel, Fax, Email, URL;
    // The preview's placement as the list printing screen left it after its last preview.
    int PreviewLeft = 0, PreviewTop = 0, PreviewWidth = 0, PreviewHeight = 0;
    int PreviewState = 0;
};

struct ReportColumn {
    QString Item;      // field name
    QString Caption;
    QString Width;
    QString Position;
};

extern ReportHeaderType ReportHeader;
extern QList<ReportColumn> ReportColumns;
