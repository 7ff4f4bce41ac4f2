#pragma once
// The zone check list: railway lines and their stations on a free FlexGrid, each line
// chosen as a whole or station by station. The choice lives in the caller's line tree
// (cGroupItems of lines, their cSubItems the stations; Number the line / station
// number, Value true = chosen) and turns into a WHERE fragment over the three access
// slots of a property row (GetQuery) and a short zone text "12,15-3,15-5" (Store /
// Restore).
//
// Grid: columns 沿線, 余白, 駅名A, 駅名B, 駅名C (grid columns 1..5, headers hidden). A line
// row spans the whole row and carries a three-state box (grey: some stations chosen);
// its stations follow three to a row. Column 1 of every row holds the line number
// as cell data, station cells the station number. A click within the text width plus
// 300 twips of a cell's left edge, or the space key, toggles a line or a station.

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "ui/grid/cGroupItems.h"

#include "ui/grid/FlexGrid.h"
#include <QWidget>

class cVFCheckPluralZone : public QObject {
    Q_OBJECT
public:
    explicit cVFCheckPluralZone(QObject* parent = nullptr);
    ~cVFCheckPluralZone() override;

    void setSourceVSFlexGridL(FlexGrid* grid);
    void setParentForm(QWidget* form) { m_parentForm = form; }
    std::shared_ptr<cGroupItems> items() const { return m_items; }
    void setItems(std::shared_ptr<cGroupItems> items) { m_items = std::move(items); }
    void DataBind(std::shared_ptr<cGroupItems> items) { setItems(std::move(items)); }

    int ColumnCount() const { return m_columnCount; }
    void setColumnCount(int v) { m_columnCount = v; }
    int CheckColor() const { return m_checkColor; }
    void setCheckColor(int v) { m_checkColor = v; }
    bool Locked() const { return m_locked; }
    void setLocked(bool v) { m_locked = v; }
    void setColorChange(bool v) { m_colorChange = v; }
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);

    int FindIndex() const { return m_findIndex; }
    void setFindIndex(int v) { m_findIndex = v; }
    void FindReset() { m_findIndex = 0; }
    bool FindText(const QString& text, bool unused = false);

    void Clear();
    void Reset();
    void SetFocus();
    void RefreshFocus();
    void Refresh(bool restoreValues);

    QString GetQuery() const;
    QString Store() const;
    void Restore(const QString& text);

    // The grid cell (row, column) of a line's row / of a station; (-1, -1) when not shown.
    QPoint lineCell(int line) const;
    QPoint stationCell(int line, int station) const;

    static constexpr int LineBackColor = 0xC0E0FF;
    static constexpr int FoundColor = 0x00FFFF;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isLineRow(int gridRow) const;
    int lineRowAbove(int gridRow) const;
    void toggleLine(int gridRow);
    void toggleStation(int gridRow, int gridCol);
    int textWidthPx(const QString& text) const;

    QPointer<FlexGrid> m_grid;
    QPointer<QWidget> m_parentForm;
    std::shared_ptr<cGroupItems> m_items;
    std::shared_ptr<cGroupItems> m_findIndexItems;
    int m_columnCount = 0;
    int m_checkColor = 255;
    bool m_enabled = true;
    bool m_locked = false;
    bool m_colorChange = false;
    int m_findIndex = 0;
    // The cell of the left press a click may end (row -1: none; a double click's press is none).
    int m_pressRow = -1, m_pressCol = -1;
};
