// fEstSrchEx: the window's own result list (DBQuery_Search).
#include "property/search/fEstSrchEx.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <optional>

#include "core/log/cLogger2.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/DisabledWindow.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"

// Runs a search statement, shows its rows in the window's grid and handles the events this window
// filters. DBQuery_Search holds back drawing, rebinds the grid through m_data, applies the layout
// of the current key and, in building mode, has addPickColumn put a tick column in front. It
// returns the row count, or -1 when the query failed before the count was known. Failures are
// collected as text and shown after drawing and the window are restored. eventFilter offers events
// to the lookup, quick-list and grid handlers before the base class.
long fEstSrchEx::DBQuery_Search(const QString& sql) {
    QElapsedTimer watch;
    watch.start();
    long result = -1;
    QString failure;
    m_grid->setRedraw(0);
    // Remembered before the grid is unbound, so that the same row can be chosen again once the new
    // data is in.
    const int row = m_grid->Row();
    // The control that started the query (a button) keeps the keyboard focus.
    std::optional<DisabledWindow> disabled;
    try {
        // Free while the query opens; bound once afterwards.
        m_grid->setDataSource(nullptr);
        if (m_sqlLog->isVisible()) {
            m_sqlLog->setPlainText(m_sqlLog->toPlainText()
                                   + QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))
                                   + u'\n' + sql + u'\n');
            m_sqlLog->moveCursor(QTextCursor::End);
        }
        disabled.emplace(this);
        m_data.setRecordSource(sql);
        m_data.refresh();
        const long count = m_data.recordset().recordCount();
        qobject_cast<QLabel*>(control(QStringLiteral("pnCount")))->setText(QString::number(count) + QStringLiteral("件"));
        // Set before the grid work: if a layout step throws, the message appears and the count is
        // still returned.
        result = count;
        m_grid->setDataSource(&m_data);
        // Row 0 is the heading. With row 12 remembered and only 8 rows now, no row is set here.
        if (row > 0 && row < m_grid->Rows())
            m_grid->setRow(row);
        const QString key = currentLayoutKey();
        m_gridManager->GridRefresh(key, *m_grid, m_builder->IsClassAll(), true, false);
        m_gridManager->GridMaskCol(key, *m_grid, m_agentType != 0 ? 3 : m_syubetu, m_builder->IsClassAll(), true);
        if (m_buildingMode)
            addPickColumn(row);
        m_grid->setRedraw(1);
        Logger().DebugOut(QStringLiteral("fEstSrchEx.DBQuery_Search: ") + QString::number(watch.elapsed())
                          + QStringLiteral("ms"));
    } catch (const AppError& e) {
        failure = e.number() == 3011
                      ? QStringLiteral("他のユーザーが編集しているため一覧が更新できません。\n再度、検索ボタンをクリックしてください。")
                      : QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\nエラー詳細：")
                            + e.description();
    } catch (const std::exception& e) {
        failure = QStringLiteral("エラー番号：0\nエラー詳細：") + QString::fromUtf8(e.what());
    }
    // Needed for the failure path, where a throw has skipped the call inside the try block.
    m_grid->setRedraw(1);
    // Released before the message box, which takes this window as its parent.
    disabled.reset();
    if (!failure.isEmpty())
        MsgBox::show(failure, MsgBox::vbOKOnly | MsgBox::vbExclamation, QString(), this);
    return result;
}

// Building mode: the check column "選択" in front of the layout's columns, the rows to
// hand to the building. It lives with this query; the next one brings the layout only.
void fEstSrchEx::addPickColumn(int row) {
    m_grid->setCols(m_grid->Cols() + 1);
    // With 8 columns before, the new one has index 8; moving it to position 1 shifts the old
    // columns 1 to 7 up by one. From then on it is addressed as 1, not as pick.
    const int pick = m_grid->Cols() - 1;
    m_grid->setColKey(pick, QStringLiteral("選択"));
    m_grid->setColPosition(pick, 1);
    m_grid->setTextMatrix(0, 1, QStringLiteral("選択"));
    m_grid->setColWidth(1, 600);
    m_grid->setColAlignment(1, 4);
    m_grid->setEditable(2);
    // A larger frozen count from the layout is kept.
    if (m_grid->FrozenCols() == 0)
        m_grid->setFrozenCols(1);
    m_grid->setColDataType(1, FlexGrid::DTBoolean);
    m_grid->setSelectionMode(FlexGrid::SelListBox);
    if (row > 0 && row < m_grid->Rows())
        m_grid->setRow(row);
}

// The count panel: a right click with Shift, Ctrl and Alt held shows or hides the
// query log over the list. The lookup lists' keys and focus; Enter on option buttons.
bool fEstSrchEx::eventFilter(QObject* watched, QEvent* e) {
    if (watched == control(QStringLiteral("pnCount")) && e->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // The mask ignores other modifiers, but the three named keys must be down together.
        if (m->button() == Qt::RightButton && (m->modifiers() & all) == all) {
            m_sqlLog->setVisible(!m_sqlLog->isVisible());
            return true;
        }
        return false;
    }
    if (watched == control(QStringLiteral("frUsers")) && e->type() == QEvent::Resize && m_imgMove != nullptr) {
        placeKindMarker();
        // Not consumed, so the frame still gets its own resize.
        return false;
    }
    // The first handler that returns true ends the chain; the later ones do not see the event.
    if (lookupEvent(watched, e) || quickListEvent(watched, e) || gridEvent(watched, e))
        return true;
    if (e->type() == QEvent::KeyPress && qobject_cast<QRadioButton*>(watched) != nullptr) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            int code = 13;
            int shift = (k->modifiers() & Qt::ShiftModifier) ? 1 : 0;
            enterNext(static_cast<QWidget*>(watched), code, shift);
            // Consumed, so the option button does not handle Enter itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}
