#pragma once
// The enlarged check-list window: one small check list of an owner window shown
// large in a resizable owned window, with a search box, check-all / clear-all,
// undo and column-count buttons. It works on the very items of the small list, so a
// toggle shows in both; the owner's text box and undo button stay in step. Position,
// size (twips) and column count are kept per list under <BaseKeyName>.Ext* in the
// owner's settings file. One window at a time; closing it (its close box too) unloads it.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QAbstractButton>

#include "platform/controls/VbTextBox.h"
#include "ui/grid/cVFCheckGrid.h"

class QLabel;
class QTimer;
class QToolButton;
class cShadowTextBox;
class FlexGrid;

class dVFCheckWin2 : public QWidget {
    Q_OBJECT
public:
    static dVFCheckWin2& instance();
    // Closes and forgets the shared window (the owner unloads it).
    static void unload();
    // Whether the shared window is loaded (shown and not closed since).
    static bool loaded();

    // The owners' side of their small check lists:
    // the owner's undo button and, while the shared window exists, the window's own.
    static void SetBackEnabled(bool enabled, QAbstractButton* ownerButton);
    // Shows a small list enlarged over base (the owner is disabled meanwhile); its
    // placement and column count are kept under key in the owner's settings file.
    static void ShowFor(QWidget* owner, cVFCheckGrid* list, const QString& title, const QString& dataFile,
                        const QString& section, const QString& key, QWidget* base, QAbstractButton* back,
                        VbTextBox* box);
    // The column-count dialog of a small list (the owner is disabled meanwhile); the new
    // count is shown and stored under key.
    static void AskColumnCount(QWidget* owner, cVFCheckGrid* list, const QString& dataFile, const QString& section,
                               const QString& key);

    void setSourceCheckGrid(cVFCheckGrid* list) { m_source = list; }
    cVFCheckGrid* SourceCheckGrid() const { return m_source; }
    void setTitle(const QString& title) { m_title = title; }
    void setSystemDataFile(const QString& path) { m_dataFile = path; }
    void setSectionName(const QString& section) { m_section = section; }
    void setBaseKeyName(const QString& key) { m_baseKey = key; }
    // The owner's control whose place the window takes by default.
    void setBasehWnd(QWidget* control) { m_base = control; }
    void setBackgroundColor(int color) { m_backColor = color; }
    void setSyncTextBox(VbTextBox* box) { m_syncText = box; }
    void setSyncpbBack(QAbstractButton* button) { m_syncBack = button; }
    void setSyncpbBackEnabled(bool enabled);

    void ShowDlg(QWidget* owner);
    void RefreshChecked();

    // The enlarged list and the window's placement in twips (left, top, width, height).
    cVFCheckGrid* checkGrid() const { return m_list; }
    QRect placementTwips() const;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    dVFCheckWin2();
    void setUndoState(bool enabled);
    void afterToggle();
    void clearClicked();
    void backClicked();
    void columnClicked();
    void findClicked();
    void savePlacement();
    int readInt(const QString& suffix, int def) const;
    bool writeText(const QString& suffix, const QString& value) const;  // false: the file refused it

    QPointer<cVFCheckGrid> m_source;
    QString m_title;
    QString m_dataFile;
    QString m_section;
    QString m_baseKey;
    QPointer<QWidget> m_base;
    QPointer<QWidget> m_lastBase;
    int m_backColor = 0xFFFFFF;
    QPointer<VbTextBox> m_syncText;
    QPointer<QAbstractButton> m_syncBack;

    QLabel* m_label = nullptr;
    QToolButton* m_pbColumn = nullptr;
    QToolButton* m_pbClear = nullptr;
    QToolButton* m_pbBack = nullptr;
    VbTextBox* m_find = nullptr;
    QToolButton* m_pbFind = nullptr;
    FlexGrid* m_grid = nullptr;
    QTimer* m_timer = nullptr;
    cVFCheckGrid* m_list = nullptr;
    cShadowTextBox* m_shadow = nullptr;
    QRect m_placement;  // twips
};
