#pragma once
// A combo box with the event meaning the system's windows rely on:
// - Click fires when the user picks an entry and when code sets ListIndex to a
//   different entry;
// - Change fires when the text of an editable combo changes (typed or set);
// - DropDown fires when the list opens;
// - an editable combo's text part is a VbTextBox, so KeyPress filters see typed,
//   committed and pasted characters;
// - each entry carries an integer ItemData; Tag (VbControl::tag) holds the value
//   last loaded; Validate can cancel a focus change, as for VbTextBox;
// - opening its list (or another pop-up) or a switch to another window is no
//   LostFocus, and the way back no GotFocus (InputText::ControlFocus);
// - an editable combo completes nothing: what the user types stays as typed (Qt's
//   default inline completer would fill "1" to "10" in a list of "01".."12");
//   makePlainEditable does the same for a plain QComboBox; typed text equal to an
//   entry's text picks nothing when the edit ends (no ListIndex change, no Click);
// - its size hints are Qt's own, but combos whose hints would be computed from the same
//   inputs (entries, font, style, policy, ...) share one computation, in one window and
//   over the windows of the run: Qt measures every entry of a list, windows repeat the
//   same day, month and year lists many times, and a window opened again asks the same. The combo keeps the answer exactly as long as Qt keeps its own
//   (dropped on a style change, a font change, the first show, a new size-adjust policy,
//   icon size or minimum contents length); AdjustToContents and combos with icons or
//   style sheets always ask Qt;
// - a combo first shown with an empty list takes its hint from the entries its window
//   fills in afterwards (sizeToLateEntries), as it would from entries put in before;
// - its list drops below the box and shows maxVisibleItems lines, editable or not (the
//   style's menu over the box is not used);
// - closed, it takes a wheel turn only while it has the focus (WheelRule): otherwise the
//   turn scrolls the pane under it and no Click fires.

#include <QComboBox>

#include "platform/controls/InputText.h"

class VbTextBox;

class VbComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit VbComboBox(QWidget* parent = nullptr);
    VbComboBox(const QString& objectName, QWidget* parent, bool editable = false);

    // Makes the combo editable with a VbTextBox as its text part.
    void makeEditable();
    VbTextBox* textBox() const { return m_textBox; }
    // Makes a plain combo editable without Qt's default completer, and with no entry
    // added to its list by Enter.
    static void makePlainEditable(QComboBox& combo);
    // Takes Qt's pick of the entry equal to the typed text (at Enter or the edit's end) off
    // an editable combo.
    static void keepTypedText(QComboBox& combo);

    QString tag() const;
    void setTag(const QString& tag);

    void addItem(const QString& text, int itemData = 0);
    int listCount() const { return count(); }
    QString list(int index) const { return itemText(index); }
    int itemData(int index) const;
    void setItemData(int index, int data);
    int newIndex() const { return count() - 1; }

    // The chosen entry; -1 for none, and in an editable combo once its text is no longer the
    // chosen entry's (typed or set).
    int listIndex() const;
    // Selects an entry (-1: none); fires Click when the index changes. An editable
    // combo shows the entry's text afterwards (none: empty), also when typed text had
    // left the index unchanged.
    void setListIndex(int index);

    // Editable: the edit text. Drop-down list: the selected entry's text; setting
    // selects the entry of that text (firing Click) or none.
    QString text() const;
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Qt's setters; these also drop the shared answer where Qt drops its hint.
    void setSizeAdjustPolicy(SizeAdjustPolicy policy);
    void setMinimumContentsLength(int characters);
    void setIconSize(const QSize& size);
    // Whether combos share hint computations (on by default; off: each asks Qt).
    static void setSharedSizeHints(bool on);
    static bool sharedSizeHints();

    // Extended keyboard interface: Down opens the list, F4 does nothing.
    void setExtendedUI(bool on) { m_extendedUI = on; }
    bool extendedUI() const { return m_extendedUI; }
    // Locked: the box keeps its focus and its events, but its content can no longer be
    // changed (no list, no arrow or wheel steps, a read-only text part).
    void setLocked(bool on);
    bool locked() const { return m_locked; }
    // The number of lines a list shows when it drops, for any combo box: a plain
    // QComboBox is given the dropping below the box that VbComboBox has.
    static void setDropHeight(QComboBox& combo, int visibleItems);
    // A window's drop-down lists set up alike: every combo box of the window drops the
    // given number of lines; with extendedUI each VbComboBox opens its list with Down too.
    // (They also size to late entries, as below.)
    static void setUpComboBoxes(QWidget& window, int visibleItems = 16, bool extendedUI = true);
    // A plain combo box sized like VbComboBox where its list is filled only after its
    // first show (empty then): its hint is taken from the entries that come.
    static void sizeToLateEntries(QComboBox& combo);
    // The least width of the dropped list in pixels (0: the box's width).
    void setDropDownWidth(int px);
    int dropDownWidth() const { return m_dropWidth; }

signals:
    void Click();
    void Change();
    void DropDown();
    void KeyDown(int& keyCode, int& shift);
    void KeyUp(int& keyCode, int& shift);
    void KeyPress(int& keyAscii);
    void GotFocus();
    void LostFocus();
    void Validate(bool& cancel);

public:
    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void dropStaleSizeHint() const;
    QSize computeSizeHint(bool minimum) const;

    VbTextBox* m_textBox = nullptr;
    InputText::ControlFocus m_focus{this, [this] { emit LostFocus(); }};
    bool m_extendedUI = false;
    bool m_locked = false;
    int m_dropWidth = 0;
    // The hints as Qt holds them (invalid: Qt would compute anew), and the inputs whose
    // change makes Qt drop the size hint, as they were when it was taken.
    mutable QSize m_sizeHint, m_minimumSizeHint;
    mutable SizeAdjustPolicy m_hintPolicy = AdjustToContentsOnFirstShow;
    mutable QSize m_hintIconSize;
    mutable int m_hintMinimumLength = 0;
    QSize m_setIconSize;
    bool m_shownOnce = false;
};
