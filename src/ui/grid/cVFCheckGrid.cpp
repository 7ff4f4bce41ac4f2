#include "ui/grid/cVFCheckGrid.h"

#include <array>

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QRegularExpression>

#include "platform/controls/MouseInput.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

static void initCheckGridResources() { Q_INIT_RESOURCE(checkgrid); }

namespace {

// The check pictures' XPM texts, the resource's own files compiled in.
#include "ui/grid/images/chk_disable.xpm"
#include "ui/grid/images/chk_enable.xpm"
#include "ui/grid/images/nochk_disable.xpm"
#include "ui/grid/images/nochk_enable.xpm"
#include "platform/controls/InputText.h"

const QString kUnnamed = QStringLiteral("(名称未設定)");
const QString kSep = QStringLiteral("、");
const QString kNoNames = QStringLiteral("先に項目名を設定してください");
const QString kNoItems = QStringLiteral("先に項目を設定してください");

// Pixel sizes of the layout: the picture column, the name column before it is sized
// to its texts, the space added to the widest text, a row.
constexpr int kPictureWidth = 16;
constexpr int kNameWidth = 100;
constexpr int kNameExtra = 3;
constexpr int kRowHeight = 18;
// Picture alignment: centred in the cell.
constexpr int kCentreCentre = 4;

// Window-text and grey-text system colours.
constexpr int kWindowText = int(0x80000008);
constexpr int kGrayText = int(0x80000011);

// Keys whose press does not move the caret of the synced text box.
bool keepsCaret(int key) {
    return key == 9 || key == 12 || key == 13 || (key >= 16 && key <= 20) || key == 27 || key == 33 || key == 34
           || (key >= 41 && key <= 45) || key == 47 || (key >= 112 && key <= 127) || key == 144;
}

} // namespace

cVFCheckGrid::cVFCheckGrid(QObject* parent) : QObject(parent), m_items(std::make_shared<cGroupItems>()) {
    initCheckGridResources();
    m_emptyCode = QString(m_codeCount, u'0');
}

cVFCheckGrid::~cVFCheckGrid() = default;

QPixmap cVFCheckGrid::checkPicture(bool checked, bool enabled) {
    // Made once: the four pictures are drawn for every item of every refresh. They are
    // made from the XPM texts themselves: reading the resource files by format name makes
    // Qt load every image plug-in of the installation first (the first list's refresh
    // then paid for loading libraries), while the texts give the same images.
    static const std::array<QPixmap, 4> pictures{QPixmap(nochk_disable), QPixmap(nochk_enable), QPixmap(chk_disable),
                                                 QPixmap(chk_enable)};
    return pictures[(checked ? 2 : 0) + (enabled ? 1 : 0)];
}

// ---------------------------------------------------------------- binding

void cVFCheckGrid::setSourceVSFlexGridL(FlexGrid* grid) {
    if (m_grid) {
        m_grid->removeEventFilter(this);
        m_grid->viewport()->removeEventFilter(this);
        disconnect(m_grid, nullptr, this, nullptr);
    }
    m_grid = grid;
    m_focus.reset();
    if (!grid)
        return;
    // Keys arrive as keys: no input method on the list.
    grid->setAttribute(Qt::WA_InputMethodEnabled, false);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setEditable(0);
    grid->setAllowUserResizing(FlexGrid::ResizeNone);
    grid->setRowHeightMin(0);
    // The cursor is the name cell's back colour: the view draws no selection over it.
    grid->setHighLight(0);
    // GotFocus follows the list's own focus step (Qt asks the filter installed last
    // first): the owner hears of the focus once the cursor is placed and painted.
    InputText::followFocus(grid, [this] { emit GotFocus(); }, [this] { emit LostFocus(); });
    grid->installEventFilter(this);
    grid->viewport()->installEventFilter(this);
    // A move the code made while the window was not active leaves the list once it is.
    m_focus = std::make_unique<InputText::ControlFocus>(grid, [this] { leaveCursorCell(); });
    if (grid->hasFocus())
        m_focus->arrives();
    connect(grid, &FlexGrid::BeforeRowColChange, this, &cVFCheckGrid::onBeforeCellChange);
    connect(grid, &FlexGrid::AfterRowColChange, this, &cVFCheckGrid::onCellChanged);
    grid->setRows(1);
    grid->setCols(1);
}

void cVFCheckGrid::setSyncTextBox(VbTextBox* box) {
    if (m_textBox) {
        m_textBox->removeEventFilter(this);
        disconnect(m_textBox, nullptr, this, nullptr);
    }
    m_textBox = box;
    if (box) {
        box->installEventFilter(this);
        connect(box, &VbTextBox::KeyDown, this, &cVFCheckGrid::onTextBoxKeyDown);
    }
}

void cVFCheckGrid::onTextBoxKeyDown(int& keyCode, int&) {
    if (m_textBox && !keepsCaret(keyCode))
        m_textBox->setTag(QString::number(m_textBox->selStart()));
}

// ---------------------------------------------------------------- codes

bool cVFCheckGrid::haveItems(const QString& message) const {
    if (m_items)
        return true;
    MsgBox::show(message, MsgBox::vbOKOnly, QApplication::applicationDisplayName());
    return false;
}

bool cVFCheckGrid::isChecked(const QVariant& v) {
    return v.typeId() == QMetaType::Bool && v.toBool();
}

void cVFCheckGrid::setCheckCode(const QString& code) {
    if (!haveItems(kNoNames))
        return;
    int i = 0;
    for (const auto& item : *m_items) {
        item->setValue(i < code.size() && code.at(i) == u'1');
        ++i;
    }
    Refresh();
}

QString cVFCheckGrid::ShortCheckCode() {
    if (!haveItems(kNoNames))
        return {};
    QString out;
    for (const auto& item : *m_items)
        out += isChecked(item->Value()) ? u'1' : u'0';
    return out;
}

QString cVFCheckGrid::CheckCode() {
    if (!haveItems(kNoNames))
        return {};
    return (ShortCheckCode() + m_emptyCode).left(m_codeCount);
}

void cVFCheckGrid::setOriginCode(const QString& code) {
    if (!haveItems(kNoNames))
        return;
    int i = 0;
    for (const auto& item : *m_items) {
        item->setFlags(i < code.size() && code.at(i) == u'1' ? -1 : 0);
        ++i;
    }
}

QString cVFCheckGrid::OriginCode() {
    if (!haveItems(kNoNames))
        return {};
    QString out;
    for (const auto& item : *m_items)
        out += item->Flags() != 0 ? u'1' : u'0';
    return (out + m_emptyCode).left(m_codeCount);
}

bool cVFCheckGrid::Modified(int mode) {
    if (!haveItems(kNoNames))
        return false;
    for (const auto& item : *m_items) {
        const bool value = isChecked(item->Value());
        const bool origin = item->Flags() != 0;
        if ((mode == 0 && value != origin) || (mode == 1 && origin && !value) || (mode == 2 && !origin && value))
            return true;
    }
    return false;
}

QVariant cVFCheckGrid::CheckNameString(const QString& delimiter) {
    if (!haveItems(kNoNames))
        return QString();
    QStringList names;
    for (const auto& item : *m_items)
        if (isChecked(item->Value()))
            names.append(item->Name());
    return names.join(delimiter);
}

void cVFCheckGrid::setCodeCount(const QString& count) {
    m_codeCount = qMax(0, count.trimmed().toInt());
    m_emptyCode = QString(m_codeCount, u'0');
}

// ---------------------------------------------------------------- bulk

void cVFCheckGrid::CheckAll() {
    if (!haveItems(kNoItems))
        return;
    for (const auto& item : *m_items) {
        item->setValue(true);
        SyncCheckItem(item->Name(), true);
    }
    Refresh();
}

void cVFCheckGrid::UncheckAll() {
    if (!haveItems(kNoItems))
        return;
    for (const auto& item : *m_items) {
        item->setValue(false);
        SyncCheckItem(item->Name(), false);
    }
    Refresh();
}

void cVFCheckGrid::Undo() {
    setCheckCode(m_undoCheckCode);
    if (m_textBox)
        m_textBox->setText(m_undoCheckText);
}

void cVFCheckGrid::Clear() {
    // Without a collection there is nothing to clear.
    if (!m_items)
        return;
    for (const auto& item : *m_items) {
        item->setValue(false);
        item->setFlags(0);
        item->setAction(0);
    }
    Refresh();
}

void cVFCheckGrid::SyncCheckItem(const QString& name, bool checked) {
    if (!m_textBox)
        return;
    VbTextBox* box = m_textBox;
    const int caret = box->selStart();
    const QString text = box->text();
    const QStringList parts = text.split(kSep);
    int foundAt = -1;
    // An unnamed item has no element of its own (every element begins with "").
    const bool named = !name.isEmpty() && name != kUnnamed;
    for (int i = 0; named && i < parts.size(); ++i)
        if (parts.at(i).startsWith(name)) {
            foundAt = i;
            break;
        }
    if (!checked) {
        if (foundAt >= 0) {
            QString rebuilt;
            for (int i = 0; i < parts.size(); ++i) {
                if (i == foundAt)
                    continue;
                if (!rebuilt.isEmpty())
                    rebuilt += kSep;
                rebuilt += parts.at(i);
            }
            box->setText(rebuilt);
        }
        box->setSelStart(box->text().size());
        return;
    }
    if (foundAt >= 0)
        return;
    if (name.isEmpty() || name == kUnnamed)
        return;
    box->setSelLength(0);
    if (text.isEmpty()) {
        box->setText(name);
        box->setSelStart(name.size());
        return;
    }
    const bool touched = !box->tag().isEmpty();
    if (touched || caret != 0) {
        if (touched && caret == 0) {
            box->setText(name + kSep + text);
            box->setSelStart(name.size());
            return;
        }
        const int sep = text.indexOf(kSep, caret);
        if (sep >= 0) {
            const QString inserted = kSep + name;
            box->setText(text.left(sep) + inserted + text.mid(sep));
            box->setSelStart(sep + inserted.size());
            return;
        }
    }
    box->setText(text + kSep + name);
    box->setSelStart(box->text().size());
}

// ---------------------------------------------------------------- search

bool cVFCheckGrid::FindText(const QString& text, const QVariant&) {
    if (!m_items)
        return false;
    // A plain substring search: "*", "#" and "?" are ordinary characters.
    int highest = 0;
    for (const auto& item : *m_items)
        highest = qMax(highest, item->Index());
    auto pass = [&](int from, int to) {
        if (to <= 0)
            to = highest;
        for (const auto& item : *m_items) {
            const int key = item->Key().toInt();
            if (item->Name().contains(text) && key >= from && key <= to)
                return key;
        }
        return 0;
    };
    int hit = pass(m_findIndex, 0);
    if (hit == 0 && m_findIndex > 0)
        hit = pass(0, m_findIndex);
    m_findIndex = hit;
    if (hit == 0 || !m_grid)
        return false;
    const int count = positions();
    for (int r = 1; r < m_grid->Rows(); ++r)
        for (int p = 0; p < count; ++p)
            if (m_grid->CellData(r, stateCol(p)).toString() == QString::number(hit)) {
                m_grid->ShowCell(r, nameCol(p));
                moveTo(r, nameCol(p));
                m_grid->setCellBackColor(r, nameCol(p), FoundColor);
                return true;
            }
    return true;
}

// ---------------------------------------------------------------- drawing

std::shared_ptr<cGroupItem> cVFCheckGrid::itemByKey(int key) const {
    if (!m_items)
        return nullptr;
    return m_items->findItem(0, QString::number(key));
}

int cVFCheckGrid::positions() const { return m_grid ? qMax(0, (m_grid->Cols() - 1) / 3) : 0; }

bool cVFCheckGrid::hasItem(int gridRow, int gridCol) const {
    if (!m_grid || gridRow < 1 || gridCol < 1 || gridRow >= m_grid->Rows() || gridCol >= m_grid->Cols())
        return false;
    const int state = stateCol(positionOf(gridCol));
    return state < m_grid->Cols() && m_grid->CellData(gridRow, state).isValid();
}

void cVFCheckGrid::drawItem(int gridRow, int position, const cGroupItem& item) {
    const bool checked = isChecked(item.Value());
    m_grid->setCellPicture(gridRow, pictureCol(position), checkPicture(checked, m_enabled), kCentreCentre);
    m_grid->setCellChecked(gridRow, stateCol(position), checked ? FlexGrid::Checked : FlexGrid::Unchecked);
    m_grid->setCellForeColor(gridRow, nameCol(position), !m_enabled ? kGrayText : checked ? m_checkColor : kWindowText);
}

void cVFCheckGrid::Refresh() {
    if (!m_grid)
        return;
    FlexGrid* g = m_grid;
    const int top = g->TopRow(), left = g->LeftCol();
    g->setRows(1);
    g->setCols(1);
    if (!m_items) {
        MsgBox::show(kNoNames, MsgBox::vbOKOnly, QApplication::applicationDisplayName());
        return;
    }
    // The grid is off while it is laid out again (a focus inside it moves on, as the
    // disabling does); the end takes the list's own state.
    g->setEnabled(false);
    g->setRedraw(0);
    const int tpp = qMax<int>(1, TwipsPerPixel);
    const int n = m_items->Count();
    int rows, perRow;
    if (m_columnCount < 1) {
        rows = 1;
        perRow = n;
    } else {
        perRow = qMin(m_columnCount, n);
        rows = (n + m_columnCount - 1) / m_columnCount;
    }
    g->setRows(rows + 1);
    g->setCols(3 * perRow + 1);
    g->setColWidth(0, 0);
    g->setRowHeightMin(0);
    for (int p = 0; p < perRow; ++p) {
        g->setColWidth(pictureCol(p), kPictureWidth * tpp);
        // Hidden as well as 0 wide: no scroll step of the view rests on it.
        g->setColWidth(stateCol(p), 0);
        g->setColHidden(stateCol(p), true);
        g->setColDataType(stateCol(p), FlexGrid::DTBoolean);
        g->setColWidth(nameCol(p), kNameWidth * tpp);
        g->setColDataType(nameCol(p), FlexGrid::DTString);
    }
    // Items by key number, looked up once for the whole layout.
    QHash<int, std::shared_ptr<cGroupItem>> byKey;
    byKey.reserve(n);
    for (const auto& item : *m_items) {
        bool ok = false;
        const int k = item->Key().trimmed().toInt(&ok);
        if (ok && !byKey.contains(k))
            byKey.insert(k, item);
    }
    int m = 1;
    for (int r = 1; r <= rows; ++r) {
        int height = -1;
        for (int p = 0; p < perRow; ++p) {
            if (m > n)
                continue;
            auto item = byKey.value(m);
            if (!item) {
                ++m;
                continue;
            }
            const QVariant v = item->Value();
            if (!v.isValid() || v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
                item->setValue(false);
            g->setCellData(r, stateCol(p), item->Key());
            g->setTextMatrix(r, nameCol(p), item->Name().isEmpty() ? kUnnamed : item->Name());
            height = item->Name().isEmpty() ? 0 : kRowHeight * tpp;  // the last item of the row decides
            drawItem(r, p, *item);
            ++m;
        }
        if (height >= 0)
            g->setRowHeight(r, height);
    }
    // Each name column: its widest text and 3 pixels.
    for (int p = 0; p < perRow; ++p) {
        g->AutoSize(nameCol(p));
        g->setColWidth(nameCol(p), g->ColWidth(nameCol(p)) + kNameExtra * tpp);
    }
    if (rows > 0)
        g->setTopRow(qMin(top, rows));
    if (perRow > 0)
        g->setLeftCol(qMin(left, 3 * perRow));
    g->setRedraw(1);
    g->setEnabled(m_enabled);
}

void cVFCheckGrid::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (!m_grid)
        return;
    m_grid->setRedraw(0);
    const int count = positions();
    for (int r = 1; r < m_grid->Rows(); ++r)
        for (int p = 0; p < count; ++p)
            if (hasItem(r, stateCol(p)))
                if (auto item = itemByKey(m_grid->CellData(r, stateCol(p)).toInt()))
                    drawItem(r, p, *item);
    m_grid->setEnabled(enabled);
    m_grid->setRedraw(1);
}

bool cVFCheckGrid::Visible() const { return m_grid && m_grid->isVisible(); }

void cVFCheckGrid::setVisible(bool visible) {
    if (m_grid)
        m_grid->setVisible(visible);
}

void cVFCheckGrid::SetFocus() {
    if (m_grid && m_grid->Rows() > 1 && m_grid->Cols() > 1 && m_grid->Row() > 0 && m_grid->Col() > 0)
        m_grid->ShowCell(m_grid->Row(), m_grid->Col());
}

void cVFCheckGrid::RefreshFocus() {
    if (m_grid && m_grid->Rows() > 1 && m_grid->Cols() > 1) {
        moveTo(1, nameCol(0));
        m_grid->ShowCell(1, pictureCol(0));
    }
}

int cVFCheckGrid::RowCount() const { return m_grid ? qMax(0, m_grid->Rows() - 1) : 0; }
int cVFCheckGrid::PositionCount() const { return positions(); }

int cVFCheckGrid::KeyAt(int row, int position) const {
    if (position < 0 || position >= positions() || !hasItem(row + 1, stateCol(position)))
        return 0;
    return m_grid->CellData(row + 1, stateCol(position)).toInt();
}

int cVFCheckGrid::CurrentRow() const { return m_grid && m_grid->Row() > 0 ? m_grid->Row() - 1 : -1; }
int cVFCheckGrid::CurrentPosition() const { return m_grid && m_grid->Col() > 0 ? positionOf(m_grid->Col()) : -1; }

void cVFCheckGrid::SelectAt(int row, int position) {
    if (position >= 0 && position < positions())
        moveTo(row + 1, nameCol(position));
}

// ---------------------------------------------------------------- input

// Every move lands on the item's name cell.
void cVFCheckGrid::moveTo(int gridRow, int gridCol) {
    if (!hasItem(gridRow, gridCol))
        return;
    m_grid->Select(gridRow, nameCol(positionOf(gridCol)));
}

void cVFCheckGrid::paintCursor() {
    if (!m_colorChange && m_grid && hasItem(m_grid->Row(), m_grid->Col()))
        m_grid->setCellBackColor(m_grid->Row(), nameCol(positionOf(m_grid->Col())), CursorColor);
}

// The user's moves by mouse or by the view's keys: a picture gives way to its name, an
// empty position is refused.
void cVFCheckGrid::onBeforeCellChange(int, int, int newRow, int newCol, bool& cancel) {
    if (!m_grid || m_grid->Rows() <= 1 || newRow < 1 || newCol < 1)
        return;
    if (!hasItem(newRow, newCol)) {
        cancel = true;
        return;
    }
    if (!isNameCol(newCol)) {
        cancel = true;
        moveTo(newRow, newCol);
    }
}

void cVFCheckGrid::onCellChanged(int oldRow, int oldCol, int newRow, int newCol) {
    if (!m_grid || m_grid->Rows() <= 1 || newRow < 1 || newCol < 1)
        return;
    const bool paint = !m_colorChange;
    if (paint && hasItem(oldRow, oldCol))
        m_grid->setCellBackColor(oldRow, nameCol(positionOf(oldCol)), -1);
    if (!isNameCol(newCol) || !hasItem(newRow, newCol)) {
        // A move the view made by itself (a drag of the mouse, a typed letter) onto a
        // picture goes on to its name; onto an empty position it goes back.
        if (hasItem(newRow, newCol))
            moveTo(newRow, newCol);
        else if (hasItem(oldRow, oldCol))
            moveTo(oldRow, oldCol);
        return;
    }
    if (paint)
        m_grid->setCellBackColor(newRow, newCol, CursorColor);
}

void cVFCheckGrid::toggleAt(int gridRow, int gridCol) {
    // A disabled list takes no ticks, also while its grid control is enabled.
    if (m_locked || !m_enabled || !hasItem(gridRow, gridCol))
        return;
    const int p = positionOf(gridCol);
    auto item = itemByKey(m_grid->CellData(gridRow, stateCol(p)).toInt());
    if (!item)
        return;
    // The state cell shows what the user sees; its check becomes the item's value.
    const bool state = m_grid->CellChecked(gridRow, stateCol(p)) != FlexGrid::Checked;
    item->setValue(state);
    item->setAction(1);
    drawItem(gridRow, p, *item);
    QString name = m_grid->TextMatrix(gridRow, nameCol(p));
    bool value = state;
    SyncCheckItem(name, value);
    emit ItemChecked(name, value);
}

void cVFCheckGrid::handleKey(int key, Qt::KeyboardModifiers mods, bool& consume) {
    FlexGrid* g = m_grid;
    const int R = g->Rows() - 1, P = positions();
    const int r = g->Row(), p = positionOf(g->Col());
    const int lastCol = g->Cols() - 1;
    int keyCode = 0;
    int shift = VbKeys::shiftState(mods);
    // An item's picture and name in view.
    const auto show = [g](int row, int position) {
        g->ShowCell(row, nameCol(position));
        g->ShowCell(row, pictureCol(position));
    };
    switch (key) {
    case Qt::Key_Space:
        consume = true;
        if (R > 0 && P > 0)
            toggleAt(r, g->Col());
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        consume = true;
        keyCode = 13;
        const bool back = (mods & Qt::ShiftModifier) != 0;
        if (P <= 0 || R <= 0) {
            emit ExitFocus(keyCode, shift);
            return;
        }
        if (!back) {
            if (p + 1 >= P && r >= R) {
                emit ExitFocus(keyCode, shift);
            } else if (p + 1 >= P) {
                moveTo(r + 1, pictureCol(0));
                g->ShowCell(r + 1, pictureCol(0));
            } else if (!hasItem(r, stateCol(p + 1))) {
                emit ExitFocus(keyCode, shift);
            } else {
                // One more item shows ahead.
                moveTo(r, nameCol(p + 1));
                g->ShowCell(r, p + 2 < P ? nameCol(p + 2) : lastCol);
            }
        } else {
            if (p <= 0 && r <= 1) {
                emit ExitFocus(keyCode, shift);
            } else if (p <= 0) {
                moveTo(r - 1, lastCol);
                g->ShowCell(r - 1, lastCol);
            } else {
                moveTo(r, nameCol(p - 1));
                g->ShowCell(r, p >= 2 ? nameCol(p - 2) : pictureCol(0));
            }
        }
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // One item per press; a move onto an empty position is refused.
        const int nr = r + (key == Qt::Key_Down) - (key == Qt::Key_Up);
        const int np = p + (key == Qt::Key_Right) - (key == Qt::Key_Left);
        consume = true;
        if (np >= 0 && np < P && hasItem(nr, stateCol(np))) {
            moveTo(nr, nameCol(np));
            show(nr, np);
        }
        return;
    }
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The grid's own jumps, refused when they end on an empty position.
        const int page = qMax(1, g->viewport()->height() / qMax(1, g->rowHeight(qMax(0, r - 1))));
        int nr = r, np = p;
        if (key == Qt::Key_Home)
            np = 0;
        else if (key == Qt::Key_End)
            np = P - 1;
        else
            nr = qBound(1, r + (key == Qt::Key_PageDown ? page : -page), R);
        consume = true;
        if (np >= 0 && np < P && hasItem(nr, stateCol(np))) {
            moveTo(nr, nameCol(np));
            show(nr, np);
        }
        return;
    }
    default:
        return;
    }
}

void cVFCheckGrid::leaveCursorCell() {
    if (m_grid && hasItem(m_grid->Row(), m_grid->Col()))
        m_grid->setCellBackColor(m_grid->Row(), nameCol(positionOf(m_grid->Col())), -1);
}

bool cVFCheckGrid::eventFilter(QObject* watched, QEvent* event) {
    if (m_textBox && watched == m_textBox) {
        if (event->type() == QEvent::MouseButtonPress
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            // The caret is placed by the press itself; record it after.
            QMetaObject::invokeMethod(
                this, [this] { if (m_textBox) m_textBox->setTag(QString::number(m_textBox->selStart())); },
                Qt::QueuedConnection);
        return false;
    }
    if (!m_grid || (watched != m_grid && watched != m_grid->viewport()))
        return false;
    if (MouseInput::refused(watched, event)) {
        m_pressed = false;  // a press taken before the list or its window was disabled ends no click
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(event);
        bool consume = false;
        handleKey(e->key(), e->modifiers(), consume);
        return consume;
    }
    case QEvent::FocusIn: {
        // The way back from a pop-up, a box or another window is no arrival: the cursor
        // and the press mark stay as they were.
        const bool arrival = m_focus && m_focus->arrives();
        const bool byMouse = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        if (m_grid->Rows() > 1 && m_grid->Cols() > 1) {
            // Qt gives the focus before the press that brought it reaches the
            // viewport: a focus by the mouse keeps the view where it is, so the
            // press that follows reads the cell under the pointer and makes it
            // current itself.
            if (arrival && !byMouse) {
                if (m_mouseFocus)
                    SetFocus();
                else
                    RefreshFocus();
            }
            paintCursor();
        }
        // Only a press while the list has the focus marks it pressed: the press that
        // brought this focus comes after it and is no press since.
        if (arrival) {
            m_mouseFocus = false;
            m_pressBringsFocus = byMouse;
        }
        return false;
    }
    case QEvent::FocusOut:
        // A pop-up, a box or another window is no leaving: the cursor cell keeps its colour.
        if (!m_focus || m_focus->leaves(static_cast<QFocusEvent*>(event)->reason()))
            leaveCursorCell();
        return false;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (m_pressBringsFocus)
            m_pressBringsFocus = false;
        else
            m_mouseFocus = true;
        if (e->button() == Qt::LeftButton && watched == m_grid->viewport()) {
            const QPoint p = e->position().toPoint();
            const int r = m_grid->rowAt(p.y()), c = m_grid->columnAt(p.x());
            m_mouseRow = r < 0 ? -1 : r + 1;
            m_mouseCol = c < 0 ? -1 : c + 1;
            m_pressed = true;
            // Presses on empty positions do not move the cursor there.
            if (!hasItem(m_mouseRow, m_mouseCol))
                return true;
        }
        return false;
    }
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !m_pressed || m_inClick || watched != m_grid->viewport())
            return false;
        m_pressed = false;
        // A click (released on the cell it pressed) toggles the pressed item.
        const QPoint p = e->position().toPoint();
        if (!m_grid->viewport()->rect().contains(p) || m_grid->rowAt(p.y()) + 1 != m_mouseRow
            || m_grid->columnAt(p.x()) + 1 != m_mouseCol)
            return false;
        const int r = m_mouseRow, c = m_mouseCol;
        if (!hasItem(r, c))
            return false;
        // A click on the picture or on the name toggles the item; its name becomes
        // current and its picture shows.
        m_inClick = true;
        toggleAt(r, c);
        moveTo(r, c);
        m_grid->ShowCell(r, pictureCol(positionOf(c)));
        m_inClick = false;
        return false;
    }
    default:
        return false;
    }
}
