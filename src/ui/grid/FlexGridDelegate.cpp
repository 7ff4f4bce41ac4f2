#include "ui/grid/FlexGridDelegate.h"

#include "ui/grid/GridInputMethod.h"

#include <QLineEdit>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaProperty>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "ui/grid/FlexGrid.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbComboBox.h"

namespace {

// The rectangle of a picture of this size placed in the cell by an alignment code.
QRect placed(const QRect& cell, const QSize& size, int code) {
    const Qt::Alignment a = FlexGridModel::qtAlignment(code < 0 || code > 8 ? 4 : code);
    return QStyle::alignedRect(Qt::LeftToRight, a, size.boundedTo(cell.size()), cell);
}

// The editor of a "..." column: the cell's text with the button at its right edge.
class CellButtonEdit : public QLineEdit {
public:
    explicit CellButtonEdit(QWidget* parent) : QLineEdit(parent), m_button(new QToolButton(this)) {
        m_button->setObjectName(QStringLiteral("cellButton"));
        m_button->setText(QStringLiteral("..."));
        m_button->setCursor(Qt::ArrowCursor);
        m_button->setFocusPolicy(Qt::NoFocus);
    }
    QToolButton* button() const { return m_button; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLineEdit::resizeEvent(event);
        const int w = qMin(height(), width() / 2);
        m_button->setGeometry(width() - w, 0, w, height());
        setTextMargins(0, 0, w, 0);
    }

private:
    QToolButton* m_button;
};

// The texts of a tick mark, ticked and not.
bool isMarkText(const QString& text) { return text == u"■" || text == u"□"; }

} // namespace

FlexGridDelegate::FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

QRect FlexGridDelegate::checkColumnBox(const QStyleOptionViewItem& opt, const QModelIndex& index) const {
    const int row = index.row() + 1, col = index.column() + 1;
    if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator) || !m_grid->gridModel()->placesCheckAtAlignment(col))
        return {};
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const QSize size = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget).size();
    const int code = m_grid->gridModel()->effectiveAlignment(row, col);
    return placed(opt.rect, size, code);
}

void FlexGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& given, const QModelIndex& index) const {
    QStyleOptionViewItem option(given);
    // HighLight 0, or a grid whose selection is switched off, shows no selection.
    if (m_grid->HighLight() == 0 || m_grid->QAbstractItemView::selectionMode() == QAbstractItemView::NoSelection)
        option.state &= ~QStyle::State_Selected;
    // A mark (■ / □) in the current cell keeps the cell's colours, with a dotted frame while the
    // grid has the focus, as the classic grid draws its current cell: on the highlight a
    // ticked mark reads as an empty box.
    bool markFrame = false;
    if ((option.state & QStyle::State_Selected) && index == m_grid->currentIndex() && isMarkText(index.data().toString())) {
        markFrame = option.state & QStyle::State_HasFocus;
        option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        // over the view's highlight: the row's own colour
        QBrush colour = option.features & QStyleOptionViewItem::Alternate ? option.palette.alternateBase() : option.palette.base();
        if (const QVariant back = index.data(Qt::BackgroundRole); back.canConvert<QBrush>() && back.value<QBrush>().style() != Qt::NoBrush)
            colour = back.value<QBrush>();
        painter->fillRect(option.rect, colour);
    }
    const int row = index.row() + 1, col = index.column() + 1;
    const FlexGridModel::Cell* cell = m_grid->gridModel()->findCell(row, col);
    const int pictureAlign = cell ? cell->pictureAlignment : 4;
    const bool ownBack = m_grid->OwnerDrawBack();
    if (ownBack) {
        // The back colour, the owner's painting, then the text without a background.
        const QVariant back = index.data(Qt::BackgroundRole);
        if (back.canConvert<QBrush>() && back.value<QBrush>().style() != Qt::NoBrush)
            painter->fillRect(option.rect, back.value<QBrush>());
        emit m_grid->DrawCellBack(painter, row, col, option.rect);
    }
    const auto drawItem = [&](const QStyleOptionViewItem& base) {
        QStyleOptionViewItem opt(base);
        QRect box;
        if (m_grid->gridModel()->placesCheckAtAlignment(col)) {
            initStyleOption(&opt, index);
            box = checkColumnBox(opt, index);
        }
        if (!box.isNull()) {
            // A check column: the box at the column's alignment.
            const Qt::CheckState state = opt.checkState;
            opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
            if (ownBack)
                opt.backgroundBrush = Qt::NoBrush;
            const QWidget* widget = opt.widget;
            QStyle* style = widget ? widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
            QStyleOptionViewItem check(opt);
            check.rect = box;
            check.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange);
            check.state |= state == Qt::Checked     ? QStyle::State_On
                           : state == Qt::Unchecked ? QStyle::State_Off
                                                    : QStyle::State_NoChange;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
            return;
        }
        if (!ownBack) {
            QStyledItemDelegate::paint(painter, base, index);
            return;
        }
        initStyleOption(&opt, index);
        opt.backgroundBrush = Qt::NoBrush;
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    };
    const auto hasText = [&] {
        const QList<QString>& texts = m_grid->gridModel()->column(col).texts;
        return row < texts.size() && !texts.at(row).isEmpty();
    };
    if (cell && !cell->picture.isNull() && pictureAlign >= 0 && pictureAlign <= 2 && hasText()) {
        // A picture at the left of a cell with text: the text starts after it.
        const int shift = cell->picture.width() + 3;
        const QVariant back = index.data(Qt::BackgroundRole);
        const QRect strip(option.rect.left(), option.rect.top(), qMin(shift, option.rect.width()), option.rect.height());
        painter->fillRect(strip, back.canConvert<QBrush>() && back.value<QBrush>().style() != Qt::NoBrush
                                     ? back.value<QBrush>()
                                     : option.palette.base());
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + shift);
        drawItem(shifted);
    } else {
        drawItem(option);
    }
    if (cell && !cell->picture.isNull()) {
        const QRect target = placed(option.rect.adjusted(1, 1, -1, -1), cell->picture.size(), cell->pictureAlignment);
        painter->drawPixmap(target, cell->picture);
    }
    if (markFrame) {
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
    if (m_grid->OwnerDraw())
        emit m_grid->DrawCell(painter, row, col, option.rect);
}

QWidget* FlexGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = createCellEditor(parent, option, index);
    if (editor != nullptr && GridInputMethod::detached(*m_grid)) {
        editor->setAttribute(Qt::WA_InputMethodEnabled, false);
        for (QWidget* inner : editor->findChildren<QWidget*>())
            inner->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
    return editor;
}

QWidget* FlexGridDelegate::createCellEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const {
    const FlexGridModel::Column& c = m_grid->gridModel()->column(index.column() + 1);
    if (c.comboList == u"...") {
        auto* edit = new CellButtonEdit(parent);
        const int row = index.row() + 1, col = index.column() + 1;
        // What was typed is kept and the editor closed first, so that what the owner then
        // puts in the cell stays.
        auto* self = const_cast<FlexGridDelegate*>(this);
        connect(edit->button(), &QToolButton::clicked, m_grid, [self, edit, grid = m_grid, row, col] {
            emit self->commitData(edit);
            emit self->closeEditor(edit, QAbstractItemDelegate::NoHint);
            emit grid->CellButtonClick(row, col);
        });
        return edit;
    }
    if (c.combo.isEmpty()) {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            if (m_grid->EditMaxLength() > 0)
                line->setMaxLength(m_grid->EditMaxLength());
            if (m_grid->EditDropsLineBreaks())
                connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
                    QString clean = text;
                    clean.remove(u'\r');
                    clean.remove(u'\n');
                    if (clean != text) {
                        const int caret = std::min(line->cursorPosition(), int(clean.size()));
                        line->setText(clean);
                        line->setCursorPosition(caret);
                    }
                });
        }
        return editor;
    }
    auto* box = new QComboBox(parent);
    if (c.comboList.startsWith(u'|'))
        VbComboBox::makePlainEditable(*box);
    for (const FlexGridModel::ComboEntry& e : c.combo)
        box->addItem(e.text, e.value);
    // A pick from the list is told at once, while the editor stays open.
    connect(box, &QComboBox::activated, m_grid, [grid = m_grid, box, row = index.row() + 1, col = index.column() + 1] {
        emit grid->ComboPicked(row, col, box->currentData().toString());
    });
    return box;
}

void FlexGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QString raw = index.data(Qt::EditRole).toString();
        const int at = box->findData(raw);
        if (at >= 0)
            box->setCurrentIndex(at);
        else if (box->isEditable())
            box->setEditText(raw);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void FlexGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    QString text;
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        text = box->isEditable() && box->currentText() != box->itemText(box->currentIndex()) ? box->currentText()
                                                                                               : box->currentData().toString();
    } else {
        const QByteArray property = editor->metaObject()->userProperty().name();
        text = editor->property(property.isEmpty() ? "text" : property.constData()).toString();
    }
    const int row = index.row() + 1, col = index.column() + 1;
    bool cancel = false;
    emit m_grid->ValidateEdit(row, col, text, cancel);
    m_refused = cancel;
    if (cancel)
        return;
    model->setData(index, text, Qt::EditRole);
    emit m_grid->AfterEdit(row, col);
}

bool FlexGridDelegate::eventFilter(QObject* editor, QEvent* event) {
    // Another window, a box or a pop-up taking the focus from the editor is no leaving of
    // the cell: the edit stays open (Qt commits and closes it on any focus-out then).
    if (event->type() == QEvent::FocusOut
        && !InputText::isControlFocusReason(static_cast<QFocusEvent*>(event)->reason()))
        return false;
    if (event->type() == QEvent::FocusOut && editor->isWidgetType()) {
        // A click or an access key on another control (a tab, a box, another cell) ends the
        // edit while the cell is still shown. A refused edit is no leaving: the focus comes
        // back, the press that moved it goes nowhere (the page stays), the editor closes as
        // after a refused Tab and the window opens the cell again (EditAgain). Qt commits
        // whatever ValidateEdit answers and lets the press go on.
        auto* widget = static_cast<QWidget*>(editor);
        const QWidget* now = QApplication::focusWidget();
        if (now != nullptr && (now == widget || widget->isAncestorOf(now)))
            return false;
        InputText::refusesMove(widget, static_cast<QFocusEvent*>(event)->reason(), [this, widget] {
            m_refused = false;
            emit commitData(widget);
            return m_refused;
        });
        emit closeEditor(widget, QAbstractItemDelegate::NoHint);
        return true;
    }
    if (event->type() == QEvent::KeyPress && editor->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
                         && !(key->modifiers() & (Qt::AltModifier | Qt::MetaModifier));
        if (tab) {
            // Qt's delegate opens the next cell's editor: here the edit ends as with Enter
            // and the same key goes to the grid, as the grid's own: Tab leaves it, Ctrl+Tab
            // turns the page of the tab control around it. A refused edit goes nowhere: the
            // focus stays in the grid, where the window opens the cell again.
            auto* widget = static_cast<QWidget*>(editor);
            m_refused = false;
            emit commitData(widget);
            const bool refused = m_refused;
            emit closeEditor(widget, QAbstractItemDelegate::NoHint);
            if (refused)
                return true;
            QKeyEvent leave(QEvent::KeyPress, key->key(), key->modifiers());
            QCoreApplication::sendEvent(m_grid, &leave);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

bool FlexGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) {
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable))
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    // Only the events that toggle the box ask the owner.
    bool toggles = false;
    QRect columnBox;
    if (event->type() == QEvent::MouseButtonRelease) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        columnBox = checkColumnBox(opt, index);
        QRect box = columnBox;
        if (box.isNull())
            box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        const auto* me = static_cast<QMouseEvent*>(event);
        toggles = me->button() == Qt::LeftButton && box.contains(me->position().toPoint());
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        toggles = key == Qt::Key_Space || key == Qt::Key_Select;
    }
    const int row = index.row() + 1, col = index.column() + 1;
    if (toggles) {
        bool cancel = false;
        emit m_grid->BeforeEdit(row, col, cancel);
        if (cancel)
            return true;
    }
    if (toggles && !columnBox.isNull()) {
        // The box of a check column lies where the style does not look for it.
        const auto state = Qt::CheckState(index.data(Qt::CheckStateRole).toInt());
        model->setData(index, int(state == Qt::Checked ? Qt::Unchecked : Qt::Checked), Qt::CheckStateRole);
        emit m_grid->AfterEdit(row, col);
        return true;
    }
    const int before = m_grid->CellChecked(row, col);
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (toggles && m_grid->CellChecked(row, col) != before)
        emit m_grid->AfterEdit(row, col);
    return handled;
}
