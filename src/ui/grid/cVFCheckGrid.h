#pragma once
// The multi-select check list: named items (a cGroupItems collection, keys "1".."n"
// in order), each checked or not, drawn on a free FlexGrid and read and written as
// a positional code string of "1" and "0".
//
// Layout: every item takes three adjacent grid columns of one row: its check-box
// picture (16 pixels, the picture centred), its state (0 wide and hidden: the check state and,
// as CellData, the item's key) and its name. Items fill the rows left to right,
// ColumnCount per row (0 or less: all in one row). List row r is grid row r + 1;
// position p takes grid columns 3p + 1, 3p + 2 and 3p + 3 (the grid's fixed column 0
// stays 0 wide, its headers are hidden). A position holds an item exactly when its
// state cell holds the key. The current cell is always a name cell: a move onto a
// picture goes to its name, a move onto an empty position is refused. The cursor
// and a search hit paint the name cell only.
// Rows whose last item has no name are hidden. The arrow keys move one item per
// press and never onto an empty position; Enter / Shift+Enter walk the items and
// raise ExitFocus past the last / before the first.
//
// The synced text box holds the names of the checked items joined by "、"; its Tag
// records the caret position of the user's last key or left press in it.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <memory>

#include "ui/grid/cGroupItems.h"

#include "ui/grid/FlexGrid.h"
class QPixmap;
#include "platform/controls/InputText.h"
#include "platform/controls/VbTextBox.h"

class cVFCheckGrid : public QObject {
    Q_OBJECT
public:
    explicit cVFCheckGrid(QObject* parent = nullptr);
    ~cVFCheckGrid() override;

    // ---- binding
    void setSourceVSFlexGridL(FlexGrid* grid);
    FlexGrid* SourceVSFlexGridL() const { return m_grid; }
    void setSyncTextBox(VbTextBox* box);
    // The collection itself (shared); null unbinds.
    void setCheckItems(std::shared_ptr<cGroupItems> items) { m_items = std::move(items); }
    std::shared_ptr<cGroupItems> CheckItems() const { return m_items; }
    // A fresh empty collection; the old one is left as it is.
    void Reset() { m_items = std::make_shared<cGroupItems>(); }

    // ---- codes
    void setCheckCode(const QString& code);
    QString CheckCode();
    QString ShortCheckCode();
    void setOriginCode(const QString& code);
    QString OriginCode();
    // Mode 0 any change against the origin, 1 an origin tick removed, 2 a tick added.
    bool Modified(int mode);
    QVariant CheckNameString(const QString& delimiter);
    void setCodeCount(const QString& count);
    QString CodeCount() const { return QString::number(m_codeCount); }
    void setUndoCheckCode(const QString& code) { m_undoCheckCode = code; }
    void setUndoCheckText(const QString& text) { m_undoCheckText = text; }

    // ---- bulk
    void CheckAll();
    void UncheckAll();
    void Undo();
    void Clear();
    void SyncCheckItem(const QString& name, bool checked);

    // ---- search
    int FindIndex() const { return m_findIndex; }
    void setFindIndex(int index) { m_findIndex = index; }
    void FindReset() { m_findIndex = 0; }
    bool FindText(const QString& text, const QVariant& unused = {});

    // ---- drawing
    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int count) { m_columnCount = count; }
    int CheckColor() const { return m_checkColor; }
    void setCheckColor(int color) { m_checkColor = color; }
    void setColorChange(bool on) { m_colorChange = on; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    bool Visible() const;
    void setVisible(bool visible);
    void Refresh();
    // Scrolls the current item into view; it moves no keyboard focus (a caller that puts
    // the focus on the list gives it to SourceVSFlexGridL() with VbControl::setFocus first).
    void SetFocus();
    void RefreshFocus();

    // ---- layout as laid out by the last Refresh
    // Rows and item positions per row (0 when empty).
    int RowCount() const;
    int PositionCount() const;
    // The key number of the item at list row / position, 0 for an empty position.
    int KeyAt(int row, int position) const;
    // The list row and position of the current cell (-1 when none).
    int CurrentRow() const;
    int CurrentPosition() const;
    // Makes the item at row / position current (nothing for an empty position).
    void SelectAt(int row, int position);

    // The picture of a state (resources ID_CHK_ENABLE, ID_CHK_DISABLE, ...).
    static QPixmap checkPicture(bool checked, bool enabled);
    // Back colours of the cursor and of a search hit.
    static constexpr int CursorColor = 0xFFFFA0;
    static constexpr int FoundColor = 0x00FFFF;

signals:
    void ExitFocus(int& keyCode, int& shift);
    void GotFocus();
    void LostFocus();
    void ItemChecked(QString& name, bool& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool haveItems(const QString& message) const;
    static bool isChecked(const QVariant& v);
    std::shared_ptr<cGroupItem> itemByKey(int key) const;
    // Grid columns of an item position, and the position of a grid column.
    static int pictureCol(int position) { return 3 * position + 1; }
    static int stateCol(int position) { return 3 * position + 2; }
    static int nameCol(int position) { return 3 * position + 3; }
    static int positionOf(int gridCol) { return gridCol >= 1 ? (gridCol - 1) / 3 : -1; }
    static bool isNameCol(int gridCol) { return gridCol >= 1 && (gridCol - 1) % 3 == 2; }
    int positions() const;
    void drawItem(int gridRow, int position, const cGroupItem& item);
    void toggleAt(int gridRow, int gridCol);
    void moveTo(int gridRow, int gridCol);
    void paintCursor();
    // The cursor cell takes the grid's own colour again (the user left the list).
    void leaveCursorCell();
    bool hasItem(int gridRow, int gridCol) const;
    void onBeforeCellChange(int oldRow, int oldCol, int newRow, int newCol, bool& cancel);
    void handleKey(int key, Qt::KeyboardModifiers mods, bool& consume);
    void onCellChanged(int oldRow, int oldCol, int newRow, int newCol);
    void onTextBoxKeyDown(int& keyCode, int& shift);

    QPointer<FlexGrid> m_grid;
    QPointer<VbTextBox> m_textBox;
    std::shared_ptr<cGroupItems> m_items;
    int m_columnCount = 0;
    int m_checkColor = 255;
    QString m_undoCheckCode;
    QString m_undoCheckText;
    bool m_enabled = true;
    bool m_locked = false;
    QString m_emptyCode;
    int m_codeCount = 200;
    bool m_colorChange = false;
    std::unique_ptr<InputText::ControlFocus> m_focus;  // arrivals at the list, as its window sees them
    bool m_mouseFocus = false;
    bool m_pressBringsFocus = false;  // the focus came by a press not yet seen
    int m_mouseRow = -1, m_mouseCol = -1;
    bool m_pressed = false;
    bool m_inClick = false;
    int m_findIndex = 0;
};
