#pragma once
// The mail template set as its editor shows it: the matching mails and the property
// mails to agents and owners, each a frame, a property block and (customer matching) a
// wish block, in a text and an HTML variant, one file a part under Temp\TempMail\; the
// key-group code of each part, the keys offered for each part and the preview page of an
// HTML part. The files are the ones the matching mail renderer reads. No window.

#include <QList>
#include <QString>

#include "exchange/templates/PlacementTemplates.h"

namespace MailTemplates {

struct Part {
    QString root;     // "TEXT" or "HTML"
    QString tmpl;     // "物件マッチング", "顧客マッチング", "携帯向け", "元付業者向け", ...
    QString caption;  // "フレーム", "物件情報", "希望条件"
    QString file;     // matching_e.txt ...
    QString code;     // key-group code, the part's letter and "|" ("A|" .. "X|")
    QString key() const { return root + tmpl + caption; }
};

// The 24 parts in tree order (text parts first).
const QList<Part>& parts();

// AppFolder() + "Temp\TempMail\" + the part's file, the file found in that folder
// without regard to letter case ("agent_o.txt" finds "agent_O.txt"); the folder alone for
// a key that is no part.
QString templatePath(const QString& nodeKey);
// The key-group code of a part's key, "" for any other key.
QString keyFilter(const QString& nodeKey);
// The whole file (CP932) as one text, line ends included. Raises VbError 53 when the
// file cannot be read.
QString readTemplateFile(const QString& path);

// The keys offered, in offer order: 175 always, the four dynamic-page link keys when
// dynamicLinks (dyn_srv.ini in the program folder), the two evaluation keys when
// evaluation (the evaluation function is on).
QList<PlacementTemplates::KeyEntry> keyList(bool dynamicLinks, bool evaluation);

// The six colours of the HTML mails' property tables (RRGGBB without "#").
struct PreviewColours {
    QString headerBack, headerText, rowBack1, rowText1, rowBack2, rowText2;
};
// The colours the renderer uses, from the website settings: pair 1 the even lines, pair 2
// the odd lines, which the renderer also gives the wish block.
PreviewColours currentColours();

// The colour keys replaced by "#" + their colour (a "#" written before a key is kept single).
QString applyPreviewColors(const QString& text, const PreviewColours& colours);

// The preview page of an HTML part while it holds editorText: the frame with the wish
// block (customer matching) and one property block put in, the sample cells and form of
// its template, the colours; every other key as written. The sibling parts are read from
// their files (VbError 53 when one is missing). "" for a text part or a key that is no part.
QString previewText(const QString& nodeKey, const QString& editorText, const PreviewColours& colours);

} // namespace MailTemplates
