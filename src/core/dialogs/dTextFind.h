#pragma once
// The modeless grid find dialog "文字列検索": finds the next row of a list grid
// whose cell in the chosen column begins with ("前方一致") or equals ("完全一致")
// the typed text, without regard to case. One shared window; Cancel or the close
// box unloads it (the grid is released, the field choice forgotten).
//
//   dTextFind::instance().ShowDlg(grid, ownerOrNull);
//
// The field lists are filled (and the window centred) on every opening until the
// user picks a field; from then on openings of the loaded window keep them.

#include <QDialog>
#include <QList>
#include <QPointer>

#include "ui/grid/TextFindTarget.h"

class QLabel;
class QPushButton;
class VbComboBox;
class VbTextBox;

class dTextFind : public QDialog {
    Q_OBJECT
public:
    static dTextFind& instance();

    void ShowDlg(TextFindTarget* grid, QWidget* owner);
    void ShowDlgEx(TextFindTarget* grid, const QList<TextFindColumn>& columns, QWidget* owner);

    // pbNext / Enter: one search from the row after the last found.
    void findNext();

    bool isLoadedWindow() const { return m_loaded; }
    int lastRow() const { return m_lastRow; }
    int chosenField() const { return m_chosenField; }
    TextFindTarget* grid() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    dTextFind();
    void load();
    void unload();
    void showFor(TextFindTarget* grid, QWidget* owner, const QList<TextFindColumn>* columns);
    void fillFields(const QList<TextFindColumn>* columns);
    void addField(int col);

    VbTextBox* m_keyword = nullptr;
    VbComboBox* m_fields = nullptr;
    VbComboBox* m_keys = nullptr;
    VbComboBox* m_condition = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_cancel = nullptr;

    TextFindTarget* m_grid = nullptr;
    QPointer<QObject> m_gridObject; // set when the grid is a QObject: notices its end
    bool m_gridIsObject = false;
    int m_lastRow = -1;
    int m_chosenField = -1;
    bool m_loaded = false;
};
