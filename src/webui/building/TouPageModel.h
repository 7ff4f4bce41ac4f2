#pragma once
// What the building page settings window knows without its controls: the template tree
// of a page and kind and the file of each node, the fixed-key palette's key table, key
// insertion, the property sort items a kind offers and their display names, the sort
// grid's gap rule, the font text and the picture files of a kind.
//
// Kinds: 0 residential (居住用, template letter K, settings "k_"), 1 business (事業用, Z,
// "z_"), 2 parking (駐車場, P, "p_").

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace ldb { class Database; }

namespace TouPage {

enum class Page { List = 0, Detail = 1 };

// "居住用", "事業用", "駐車場" (index 0, 1, 2; any other: 駐車場).
QString KindName(int kind);

// One node of the template tree; the root has no parent key.
struct TemplateNode {
    QString key;
    QString text;
    QString parentKey;
};
// The nodes of the page for the kind, root first; the 部屋止 row node only with heyadome.
QList<TemplateNode> TemplateNodes(Page page, int kind, bool heyadome);

// What a node's key means: its template file below the program folder
// ("Temp\TempTou\..."), the fixed-key window's mode and building keys, and which fixed-key
// controls the window shows. An unknown key has no file.
struct NodeView {
    QString file;
    int fixedKeyMode = 0;
    bool buildingKeys = false;
    bool showKeyButton = true;
    bool showKeyGrid = true;
};
NodeView ViewOfNode(const QString& key, int kind);

// The template file's lines joined by CR LF, leading empty lines dropped, no line break
// after the last line. A missing file raises VbError 53, an unreadable one 75.
QString ReadTemplateText(const QString& path);
// Replaces the file whole with the text and one CR LF, CP932, every line break of the
// text (LF or CR LF) written as CR LF (VbError when it cannot).
void WriteTemplateText(const QString& path, const QString& text);

// The palette's keys: 14 of the list page (marker "①"), then 22 of the detail page ("②").
struct PaletteKey {
    QString key;
    QString marker;
};
const QList<PaletteKey>& PaletteKeys();
// The keys whose marker contains the marker (an empty marker: all 36), in table order.
QStringList PaletteKeysFor(const QString& marker);

// The text with the selection (start, length) replaced by the key; caret receives the
// position right after it. Start and length are clamped to the text.
QString InsertKey(const QString& text, int start, int length, const QString& key, int& caret);

// ---- property sort items ----

// The items the sort combos offer for the kind, under their display names, led by an
// empty entry: the columns of an empty query of the property list (BCodeMode, WalkMode,
// EvaluationFunction and the kind's items), the office's names for the line, station and
// free items, 沿線表示番号 / 駅表示番号 after the station item and 間取番号 after 間取詳細;
// フリーテキスト and 特色 are never offered. A query error reaches the caller.
QStringList SortItemChoices(ldb::Database& db, int kind);
// A stored item as the grid shows it (沿線, 駅名, フリー1-3 by the office's names).
QString SortDisplayName(const QString& item);
// A grid text back as a stored item (the first of line, station, free 1, 2, 3 it equals).
QString SortStoredName(const QString& display);
// The five item cells with the gap at the edited row (0-4) closed when its cell is empty.
void CloseSortGap(QStringList& cells, int edited);
// The stored item list of five cells: empty cells skipped, names turned back, joined by ",".
QString SortItemList(const QStringList& cells);

// ---- fonts ----

// face + "," + size + "," + "True"/"False" + "," + "True"/"False".
QString FontText(const QString& face, const QString& size, bool bold, bool italic);
// The size a font box text gives the settings: its second part's numeric value written
// back as text with up to 15 digits and no exponent ("10.5"); "" when the text has no
// size part or an empty one.
QString FontSizeOf(const QString& boxText);
// The second part of a font box text as typed, trimmed ("" when there is none).
QString TypedFontSize(const QString& boxText);
// Whether a typed size can be saved: a plain decimal (digits, at most one point) above 0
// that the style sheets can hold.
bool IsSavableFontSize(const QString& typed);

// ---- the pictures of a kind ----

enum class Picture { Header = 0, Shoudan = 1, Seiyaku = 2, Heyadome = 3 };
// Html\option\<k_|z_|p_><touheader|toushoudan|touseiyaku|bukkenclosed><ext> below the
// program folder; an empty extension reads ".gif".
QString PictureFile(int kind, Picture picture, const QString& extension);
// The extension (with its dot) of a picked picture from its file-name part only; it must
// be one of .gif .jpg .jpeg .png .bmp in any letter case, else nothing.
std::optional<QString> PictureExtension(const QString& path);
// Copies the picked file over the target (through a temporary file and a rename) unless
// both are the same path, then sets the target's last-write time to now. A picked name
// without a picture extension raises VbError 380 and copies nothing.
void InstallPicture(const QString& picked, const QString& target);

} // namespace TouPage
