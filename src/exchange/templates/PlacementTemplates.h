#pragma once
// The three page templates of the page output for tenant-side agents, as their editor
// shows them: the parts (frame, items, value) with their node keys, files under
// Temp\TempPlace\ and key-group codes, the reading of a part, the keys offered for each
// part and the preview text assembled from a part and its siblings. No window.

#include <QList>
#include <QString>

namespace PlacementTemplates {

struct Part {
    QString caption;  // "フレーム", "表示項目", "項目データ"
    QString key;      // "HTML" + "客付向けページ" + caption
    QString file;     // placement_f.txt, placement_i.txt, placement_v.txt
    QString code;     // key-group code: "Z|", "1|", "2|"
};

// One key offered by the editor: the text inserted and the group mask (one field per part).
struct KeyEntry {
    QString groups;
    QString text;
    bool operator==(const KeyEntry&) const = default;
};

// The root "HTML", its one template "客付向けページ" (key "HTML客付向けページ").
const QString& rootKey();
const QString& templateKey();
// The parts in tree order.
const QList<Part>& parts();

// AppFolder() + "Temp\TempPlace\" + the part's file; the folder alone for any other key.
QString templatePath(const QString& nodeKey);
// The key-group code of a part's key, "" for any other key.
QString keyFilter(const QString& nodeKey);

// A part's text: the file (CP932) read line by line, a line ending at CR LF or a lone CR,
// the lines joined by CR LF without a final one; empty lines before the first non-empty
// line are dropped. A file that cannot be read raises VbError 53.
QString readTemplateFile(const QString& path);
// The text as a part's reading joins it (the same rules on a text in memory).
QString joinLines(const QString& text);

// The 108 keys in offer order (frame 4, items 3, value 101).
const QList<KeyEntry>& keyList();
// The keys whose mask contains filter (every key for an empty filter).
QList<QString> keysFor(const QString& filter);

// The preview text while the part nodeKey holds editorText: the frame with every
// "[[ %ITEMS% ]]" replaced by the items text, then every "[[ %VALUE% ]]" by the value text;
// the parts not being edited are read from their files. "" for a key that is no part.
QString previewText(const QString& nodeKey, const QString& editorText);

} // namespace PlacementTemplates
