#pragma once
// The modal dialog "複数条件ソート": up to five columns of a list grid to sort by, in
// priority order, and one direction for all of them. One shared window.
//
//     dSortChgEx::ShowDlg(listGrid, sortKeys, sortMode, QStringLiteral("氏名フリガナ,顧客番号"), -1);
//
// The key list is the columns' keys joined by "," (highest priority first); the
// defaults fill the free levels (mShellKt::MergeCommaList). The levels are filled from
// the top without gaps; an item already chosen at another level is refused. pbClose
// and the window's close button give the levels and the direction back; closed in any
// other way (the program ending) the dialog gives back the values it held.
// Keys of the lists that are no column of the grid are left out of the levels.

#include <QDialog>
#include <QPointer>
#include <cstdint>

class FlexGrid;
class QLabel;
class QPushButton;
class QRadioButton;
class VbComboBox;

class dSortChgEx : public QDialog {
    Q_OBJECT
public:
    static dSortChgEx& instance();

    static void ShowDlg(FlexGrid* grid, QString& sortKeys, QString& direction, const QString& defaultKeys,
                        std::int32_t kind);

    // Fills the levels, the direction and the offered items from the held values.
    void FillSortDialog();
    // Moves the levels after an empty level up by one.
    void CloseSortGap(int row);
    // The held key list and direction from the levels and the option buttons.
    void CollectSortResult();

    QString sortKeys() const { return m_keys; }
    QString direction() const { return m_direction; }
    // The level being edited (the combo is over it); -1 none.
    int editRow() const { return m_editRow; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    dSortChgEx();
    void levelClicked();
    void itemChosen();
    void itemLeft();
    // Whether a level other than `except` (0: none) shows the text.
    bool usedElsewhere(const QString& text, int except) const;
    void writeLevel(int row);
    void reset();

    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    FlexGrid* m_levels = nullptr;
    VbComboBox* m_items = nullptr;
    VbComboBox* m_keyList = nullptr;
    QRadioButton* m_ascending = nullptr;
    QRadioButton* m_descending = nullptr;
    QPushButton* m_reset = nullptr;
    QPushButton* m_close = nullptr;

    QPointer<FlexGrid> m_grid;
    QString m_keys;
    QString m_direction;
    QString m_defaults;
    std::int32_t m_kind = -1;
    int m_editRow = -1;
    bool m_asking = false;  // the refusal box is up: the list's focus loss is no leaving
};
