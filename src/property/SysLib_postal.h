#pragma once
// The postal-code and address search of the property and customer windows.

class QLineEdit;
class QWidget;

namespace SysLib {

// Runs the postal-code and address search on the two boxes: their texts without the
// characters | ' [ are the conditions, on 郵便番号_顧客 when customerTable is set and on
// 郵便番号 otherwise. The button and the postal-code box are disabled while the dialog
// is open. Afterwards both boxes get the (possibly chosen) texts; after a choice the
// address box's caret goes behind its text, after a cancel the focus goes to the
// postal-code box; the address box is left in hiragana input. The offsets are not used.
void SearchPostalAddress(QWidget* form, QLineEdit* postBox, QLineEdit* addressBox, QWidget* searchButton,
                         int leftOffset, int topOffset, bool customerTable, int callType);

} // namespace SysLib
