#pragma once
// Start values of the image print dialog "dImagePrint": the files to preview and
// print, one page each, and the use. PrintType 0 source sheets (each page captioned
// Name + " : " + Code), 3 property sheets; ZumenType 1 with PrintType 3: the files are
// saved print documents (their own pages; the only use that saves a PDF).
// The dialog opens only when at least one item is given; it returns when closed.

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

struct dImagePrintRequest {
    static constexpr QStringView kWindow = u"dImagePrint";
    struct Item {
        QString Key;    // empty: added without a key
        QString Path;   // the file (a system path)
        QString Code;   // the property's number or code
        QString Name;   // its label: "物件番号" or "物件コード"
    };
    QList<Item> Items;
    qint32 PrintType = 0;
    qint32 ZumenType = 0;
};
