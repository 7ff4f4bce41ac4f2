#pragma once
// Small procedures shared by input fields, mail texts, colours, list orders and file names.

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace SysLib {

// True while the Ctrl key is held down.
bool IsCtrlKeyDown();
// Replaces the question to the window system (tests); an empty probe restores it.
void setCtrlKeyProbe(std::function<bool()> probe);

// Refills a day combo: an empty item, then "01" to the month's last day (February has
// 29 days in Gregorian leap years only); a month outside 1-12 gives the empty item
// alone. The text shown before is selected again when it is still an item.
void FillDayCombo(int year, int month, QComboBox* box);

// Focus colour (light cyan A0FFFF) when highlighted, else the normal light yellow FFFFC0.
inline const QColor kFocusBackColor{0xA0, 0xFF, 0xFF};
inline const QColor kNormalBackColor{0xFF, 0xFF, 0xC0};
void SetHighlightBackColor(QWidget* control, bool highlighted);

// True when the text holds "http://" or "https://" anywhere, in any letter case.
bool IsUrl(const QString& text);

// Selects the ";"-separated address in which the caret stands.
void SelectAddressAtCaret(QLineEdit* box);

// The prefix put before each CR LF-separated line of the text.
QString QuoteLines(const QString& text, const QString& prefix);

// Deletes every listed file that exists (read-only ones too); empty entries, missing
// files and errors are skipped.
void DeleteFiles(const QStringList& paths);

// Runs of half-width katakana (ｦ to ﾟ) to full width (ｶﾞ -> ガ); everything else,
// the half-width punctuation ｡｢｣､･ included, stays.
QString WideHalfKana(const QString& text);

// The product's display name.
QString GetProductName();

// RRGGBB <-> BBGGRR for a text of six characters; any other length gives "".
QString SwapColorHex(const QString& hex);
// A Windows colour value (0x00BBGGRR) as HTML RRGGBB; values outside 0..FFFFFF give "".
QString ColorToHtml(qint64 colour);

// "k" residential, "z" business, "" otherwise.
QString GetSyubetuLetter(int kind);
// "s" "f" "t" "j" "p" for page kinds 0-4, "" otherwise.
QString GetPageKindLetter(int pageKind);

// A sort direction for a statement: "ASC" or "DESC" (any letter case, blanks around
// it), else def; a direction read from a file reaches SQL only through it.
QString SortDirection(const QString& text, const QString& def = QStringLiteral("ASC"));

// An ORDER BY clause over the sort items followed by every required item the sort items
// do not contain yet, each with the direction: " ORDER BY [氏名フリガナ] ASC,[顧客番号] ASC".
// Items come from settings: only names of the known fields are used (an item that is
// not one is left out) and each is quoted; a direction other than ASC or DESC is ASC.
QString MakeOrderBy(const QString& sortItems, const QString& requiredItems, const QString& direction,
                    const QStringList& knownFields);

} // namespace SysLib
