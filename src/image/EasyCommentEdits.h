#pragma once
// The edits of a default-comment grid (rows by slot: the slot in column 1, the comment in
// column 3), shared by the image viewer's comment panel and the photo register's settings.
// Only the comment column opens (20 characters, no line break), its cell red while open;
// a comment longer than 10 characters (line breaks removed) is refused with a message and the cell's
// editor opens again with the typed text; an accepted one of a slot in range goes to store(slot, text) and the cell turns white. Enter on a
// comment cell outside the editor turns it red and opens its editor.

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

#include "image/cJpegParams.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"

// Enter on a comment cell while no editor is open: the cell turns red and its editor
// opens, so a red cell is always one whose edit is still open.
class EasyCommentEnter : public QObject {
public:
    explicit EasyCommentEnter(FlexGrid* grid) : QObject(grid), m_grid(grid) {
        grid->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_grid || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        const QModelIndex at = m_grid->currentIndex();
        // The open editor's own Enter comes up to the grid too; it ends that edit.
        if (!at.isValid() || at.column() + 1 != 3 || m_grid->indexWidget(at) != nullptr)
            return false;
        m_grid->setCellBackColor(at.row() + 1, 3, 0x0000FF);
        m_grid->edit(at);
        return true;
    }

private:
    FlexGrid* m_grid;
};

inline void watchEasyCommentEdits(FlexGrid* grid, QObject* context,
                                  std::function<void(int slot, const QString& text)> store) {
    // The editor takes 20 characters and no line break.
    grid->setEditMaxLength(20);
    grid->setEditDropsLineBreaks(true);
    new EasyCommentEnter(grid);
    QObject::connect(grid, &FlexGrid::BeforeEdit, context, [grid](int row, int col, bool& cancel) {
        if (col != 3) {
            cancel = true;
            return;
        }
        grid->setCellBackColor(row, col, 0x0000FF);   // red while the edit is open
    });
    QObject::connect(grid, &FlexGrid::ValidateEdit, context,
                     [grid, store = std::move(store)](int row, int col, const QString& text, bool& cancel) {
                         QString clean = text;
                         clean.remove(u'\r');
                         clean.remove(u'\n');
                         if (clean.size() > 10) {
                             MsgBox::show(QStringLiteral("10文字以上入力はできません。"),
                                          MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("入力文字数エラー"));
                             cancel = true;
                             grid->setCellBackColor(row, col, 0x0000FF);
                             grid->Select(row, col);
                             // the cell opens again with the long text, for the user to shorten it
                             grid->EditAgain(row, col, text);
                             return;
                         }
                         const int slot = grid->TextMatrix(row, 1).toInt();
                         if (slot >= 0 && slot < cImageProperty::kSlots)
                             store(slot, clean);
                         grid->setCellBackColor(row, col, 0xFFFFFF);
                     });
}
