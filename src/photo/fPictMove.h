#pragma once
// The photo order dialog "画像移動": the floor plans (kind 1) or photos (kind 2) of one
// property as a grid of 70-pixel previews, five cells a row, one cell per 表示順. An
// image moves one cell up or down (pbSignUp / pbSignDown) or to a chosen cell
// (pbOK): exchanged with it, or, with chkMove, travelling there while the images in
// between move one cell back. Every move takes effect at once.
//
// A move is a series of swaps of two slots. A swap renumbers both rows and records its
// renames (both files into this process's work folder Temp\pictmove\<tag>\, then into
// their new slots, with their new time stamps) in the file journal in one transaction;
// the renames follow the commit, each leaving the journal once done, so a process
// killed mid-swap has the rest done by the next start. A rename that fails puts back
// what was moved and the rows' numbers. Previews lie in the per-process folder
// Temp\<user>\pict<pid>\, so two users never clear each other's.

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "photo/fPictMoveRequest.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
namespace ldb { class Database; }

class fPictMove : public QDialog {
    Q_OBJECT
public:
    fPictMove(QWidget* parent = nullptr);
    ~fPictMove() override;
    static void registerWindow();
    // Tests: called with the dialog shown instead of running it modally.
    static void setShownHook(std::function<void(fPictMove&)> hook);
    // Tests: asked before each step of a swap; true makes that step fail.
    static void setSwapFault(std::function<bool(int step)> fault);

    qint16 pictmove_mode = 2;
    qint32 pictmove_BukkenNo = 0;
    qint32 pictmove_BukkenClass = 0;
    qint16 pictmove_BukkenSyubetu = -1;

    // Loads, shows modally; whether anything was moved.
    bool sub_load();

    QPoint SourceCell{0, 0}; // (row, column)
    QPoint TargetCell{-1, -1};
    bool CtrlPressed = false;
    bool TargetPending = false;
    bool CellMarked = false;
    bool MovedAny = false;
    QString UsageTextUpDown, UsageTextList;

    // 0 error (shown), 1 resize failed, 2 frame failed, 3 written.
    int MakePreview(const QString& imagePath, const QString& folder);
    void LoadPictureGrid();
    void InitMoveMode();
    void optMode_Click(int index);
    void MarkCell(int row, int col);
    void VsBox_Click(int row, int col);
    // Returns true when the key is swallowed.
    bool VsBox_KeyDown(int key);
    // A press on the cell (row, col) of the box grid (-1: the current cell). True when it
    // asked its question: the press then ends there, and the click that the box took runs
    // after the answer (VsBox_Click of the cell), so No makes the cell the new target and
    // Yes marks it alone as the source. The click follows a press of the left button only.
    bool VsBox_MouseDown(int row = -1, int col = -1, Qt::MouseButton button = Qt::LeftButton);
    void VSFlexGrid1_Click(int row);
    int FindCheckedListRow() const;
    qint32 CellToSlot(int row, int col) const;
    QString PreviewFolder() const;
    QString WorkFolder(const QString& sub) const;

    void pbSignUp_Click();
    void pbSignDown_Click();
    void pbOK_Click();
    // Exchanges the images (and drawings) of two slots; false when it failed and
    // everything was put back.
    bool SwapSlots(qint32 x, qint32 y);
    qint32 NextSlot(qint32 slot) const;
    qint32 PrevSlot(qint32 slot) const;
    QString SlotDisplayName(qint32 slot) const;

    QTableWidget* grid() const { return m_box; }
    QTableWidget* list() const { return m_list; }

private:
    struct SlotRow {
        bool found = false;
        bool publish = false;
        qint32 member = 0;
        qint64 id = 0;
    };
    SlotRow FindSlotRow(qint32 slot);
    void showSlotPreview(int row, int col, qint32 slot);
    void SwapMove();
    void ShiftMove();
    void afterMove(int row, int col, bool preview);
    QPoint nextCell(QPoint cell) const;
    QPoint prevCell(QPoint cell) const;
    QPoint cellOfListRow(int listRow) const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QTableWidget* m_box = nullptr;
    QTableWidget* m_list = nullptr;
    QRadioButton* m_mode[2] = {nullptr, nullptr};
    QCheckBox* m_move = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_ok = nullptr;
    QLabel* m_usage = nullptr;
    QList<QPoint> m_marked;
    // What the last swap left in its two slots (row and flags), for their previews.
    QHash<qint32, SlotRow> m_afterSwap;
    QImage m_lastPreview;
    // The main database, open while the dialog lives.
    ldb::Database& database();
    std::unique_ptr<ldb::Database> m_db;
};
