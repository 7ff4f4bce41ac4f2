#include "platform/controls/VbComboBox.h"

#include <QWheelEvent>
#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTimer>

#include <algorithm>

#include "platform/controls/InputText.h"
#include "platform/controls/OtherKeys.h"
#include "platform/controls/SharedHints.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"

namespace {

// Held by a text part while it is handed to the combo, so that the combo does not make
// its default completer then (building one per combo is costly in windows of many
// combos). Never completes anything.
QCompleter* placeholderCompleter() {
    static QPointer<QCompleter> held;
    if (!held)
        held = new QCompleter(qApp);
    return held;
}

bool g_sharedSizeHints = true;

// Qt takes a combo's size hint from its entries until the combo is first shown and keeps
// it afterwards, so a combo shown empty and filled after its window came up would keep
// the width of an empty list. Such a combo is armed at that first show: the entries put
// in from then until the events have run once make Qt (and VbComboBox) take it anew.
class LateEntries : public QObject {
public:
    explicit LateEntries(QComboBox* combo) : QObject(combo), m_combo(combo) {
        combo->installEventFilter(this);
        connect(combo->model(), &QAbstractItemModel::rowsInserted, this, [this] { inserted(); });
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_combo && e->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            m_armed = m_combo->count() == 0 && m_combo->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow;
        }
        return false;
    }

private:
    void inserted() {
        if (!m_armed)
            return;
        if (!m_disarmDue) {
            m_disarmDue = true;
            QTimer::singleShot(0, this, [this] { m_armed = false; });
        }
        const QComboBox::SizeAdjustPolicy policy = m_combo->sizeAdjustPolicy();
        // Qt drops its hint only for a policy other than the one it holds.
        if (auto* vb = qobject_cast<VbComboBox*>(m_combo)) {
            vb->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            vb->setSizeAdjustPolicy(policy);
        } else {
            m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            m_combo->setSizeAdjustPolicy(policy);
        }
    }

    QComboBox* m_combo;
    bool m_shown = false;
    bool m_armed = false;
    bool m_disarmDue = false;
};

constexpr char kLateEntries[] = "q5tavLateEntries";

// Everything QComboBox's hint computation reads: the entries' texts (a shared key has
// no icons), the policy and lengths, the font and its resolution, the style and the
// style option it is handed. With no minimum contents length both hints are computed
// alike, so they share one key.
struct HintKey {
    QStringList texts;
    QString placeholder;
    QString currentText;
    QFont font;
    const char* styleClass = nullptr;  // the class name's static text
    QSize iconSize;
    int dpi = 0;
    int policy = 0;
    int minimumLength = 0;
    int state = 0;
    int direction = 0;
    int activeSubControls = 0;
    int alignment = 0;
    bool minimum = false;
    bool editable = false;
    bool frame = false;
    size_t hash = 0;

    friend bool operator==(const HintKey& a, const HintKey& b) {
        return a.hash == b.hash && qstrcmp(a.styleClass, b.styleClass) == 0 && a.iconSize == b.iconSize && a.dpi == b.dpi &&
               a.policy == b.policy && a.minimumLength == b.minimumLength && a.state == b.state &&
               a.direction == b.direction && a.activeSubControls == b.activeSubControls && a.alignment == b.alignment &&
               a.minimum == b.minimum && a.editable == b.editable && a.frame == b.frame &&
               a.placeholder == b.placeholder && a.currentText == b.currentText && a.font == b.font && a.texts == b.texts;
    }
    friend size_t qHash(const HintKey& k, size_t seed) noexcept { return k.hash ^ seed; }
};

using HintTable = SharedHints::Table<HintKey, QSize>;

// The program's style with every list dropping below its box: styles that open a
// non-editable list as a menu over the box (Fusion, for one) ignore maxVisibleItems.
// Only the drop differs from the base, so sizes are the base style's (SharedHints).
class DropBelowStyle : public QProxyStyle {
public:
    explicit DropBelowStyle(QStyle* base) : QProxyStyle(base) { setProperty(SharedHints::kSizesAsBase, true); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// Over the program's style of the moment: a combo made after the program's style changed
// gets the new one (the earlier proxy stays with the combos that have it).
QStyle* dropBelowStyle() {
    static QPointer<QProxyStyle> style;
    const QString name = QApplication::style()->name();
    if (!style || style->baseStyle()->name() != name) {
        style = new DropBelowStyle(QStyleFactory::create(name));
        style->setParent(qApp);
    }
    return style;
}

// The width the dropped list needs to show its widest item whole (and its scroll bar
// when it holds more lines than it shows), at most the screen's width.
int itemsWidth(const QComboBox& combo) {
    const QAbstractItemView* view = combo.view();
    const QAbstractItemModel* model = combo.model();
    const QModelIndex root = combo.rootModelIndex();
    const int rows = model->rowCount(root);
    int widest = 0;
    for (int r = 0; r < rows; ++r)
        widest = std::max(widest, view->sizeHintForIndex(model->index(r, combo.modelColumn(), root)).width());
    if (widest == 0)
        return 0;
    widest += 2 * view->frameWidth();
    if (rows > combo.maxVisibleItems())
        widest += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    if (const QScreen* screen = combo.screen())
        widest = std::min(widest, screen->availableGeometry().width());
    return widest;
}

// Without the style's menu-like list Qt opens the list at the box's width: before it
// opens, the list is given the width of its widest item (atLeast where that is wider).
void fitListWidth(QComboBox& combo, int atLeast) { combo.view()->setMinimumWidth(std::max(atLeast, itemsWidth(combo))); }

// The same for a plain QComboBox given the dropping below: its list opens on a press
// of the box or on the keys that open it.
class PlainListWidth : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* combo = qobject_cast<QComboBox*>(watched);
        if (combo == nullptr)
            return false;
        if (e->type() == QEvent::MouseButtonPress
            || (e->type() == QEvent::KeyPress && opensList(*static_cast<QKeyEvent*>(e))))
            fitListWidth(*combo, 0);
        return false;
    }

private:
    static bool opensList(const QKeyEvent& key) {
        const bool alt = key.modifiers() & Qt::AltModifier;
        return key.key() == Qt::Key_F4 || (alt && (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up));
    }
};

// Gives the combo the dropping below, once: a style change makes Qt build the combo's
// list, so a combo gets it when its list is first wanted or its lines are set.
void dropBelow(QComboBox& combo) {
    static constexpr char kDropsBelow[] = "dropsBelow";
    if (combo.property(kDropsBelow).toBool())
        return;
    combo.setProperty(kDropsBelow, true);
    combo.setStyle(dropBelowStyle());
    if (qobject_cast<VbComboBox*>(&combo) == nullptr) {
        static QPointer<PlainListWidth> filter;
        if (!filter)
            filter = new PlainListWidth(qApp);
        combo.installEventFilter(filter);
    }
}

} // namespace

VbComboBox::VbComboBox(QWidget* parent) : QComboBox(parent) {
    sizeToLateEntries(*this);
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        if (isEditable())
            emit Change();
    });
}

VbComboBox::VbComboBox(const QString& objectName, QWidget* parent, bool editable) : VbComboBox(parent) {
    setObjectName(objectName);
    if (editable)
        makeEditable();
}

void VbComboBox::makeEditable() {
    if (m_textBox)
        return;
    // setLineEdit makes the combo editable; going through setEditable(true) first
    // would build and throw away a line edit and its completer (costly in windows
    // with many combos).
    setInsertPolicy(QComboBox::NoInsert);
    m_textBox = new VbTextBox(this);
    m_textBox->setPalette(palette());
    m_textBox->setCompleter(placeholderCompleter());
    setLineEdit(m_textBox);
    m_textBox->setCompleter(nullptr);
    keepTypedText(*this);
    connect(m_textBox, &VbTextBox::KeyPress, this, [this](int& k) { emit KeyPress(k); });
    connect(m_textBox, &VbTextBox::KeyDown, this, [this](int& k, int& s) { emit KeyDown(k, s); });
    connect(m_textBox, &VbTextBox::KeyUp, this, [this](int& k, int& s) { emit KeyUp(k, s); });
}

void VbComboBox::makePlainEditable(QComboBox& combo) {
    combo.setEditable(true);
    combo.setCompleter(nullptr);
    // as in makeEditable: Enter puts nothing into the list
    combo.setInsertPolicy(QComboBox::NoInsert);
    keepTypedText(combo);
}

void VbComboBox::keepTypedText(QComboBox& combo) {
    // Qt picks the entry whose text equals the typed text when the edit ends (Enter, Tab,
    // a click elsewhere) and reports it as the user's pick: typed text stays typed text.
    if (QLineEdit* edit = combo.lineEdit()) {
        QObject::disconnect(edit, SIGNAL(editingFinished()), &combo, nullptr);
        QObject::disconnect(edit, SIGNAL(returnPressed()), &combo, nullptr);
    }
}

QString VbComboBox::tag() const { return VbControl::tag(this); }
void VbComboBox::setTag(const QString& tag) { VbControl::setTag(this, tag); }

void VbComboBox::addItem(const QString& text, int itemData) { QComboBox::addItem(text, itemData); }

int VbComboBox::itemData(int index) const { return QComboBox::itemData(index).toInt(); }

void VbComboBox::setItemData(int index, int data) { QComboBox::setItemData(index, data); }

int VbComboBox::listIndex() const {
    const int index = currentIndex();
    if (index >= 0 && isEditable() && currentText() != itemText(index))
        return -1;
    return index;
}

void VbComboBox::setListIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    if (index == currentIndex()) {
        // Typed text that is no entry leaves the index where it was: selecting that
        // entry again puts its text back.
        if (isEditable() && currentText() != (index >= 0 ? itemText(index) : QString()))
            setEditText(index >= 0 ? itemText(index) : QString());
        return;
    }
    setCurrentIndex(index);
    emit Click();
}

QString VbComboBox::text() const { return isEditable() ? currentText() : (currentIndex() >= 0 ? currentText() : QString()); }

void VbComboBox::setText(const QString& text) {
    if (isEditable()) {
        setEditText(text);
        return;
    }
    setListIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void VbComboBox::showPopup() {
    if (m_locked)
        return;
    emit DropDown();
    dropBelow(*this);
    fitListWidth(*this, m_dropWidth);
    QComboBox::showPopup();
}

void VbComboBox::setLocked(bool on) {
    m_locked = on;
    if (m_textBox)
        m_textBox->setLocked(on);
}

void VbComboBox::wheelEvent(QWheelEvent* e) {
    if (m_locked) {
        e->ignore();
        return;
    }
    QComboBox::wheelEvent(e);
}

void VbComboBox::setDropHeight(QComboBox& combo, int visibleItems) {
    if (visibleItems <= 0)
        return;
    dropBelow(combo);
    combo.setMaxVisibleItems(visibleItems);
}

void VbComboBox::sizeToLateEntries(QComboBox& combo) {
    if (combo.property(kLateEntries).toBool())
        return;
    combo.setProperty(kLateEntries, true);
    new LateEntries(&combo);
}

void VbComboBox::setUpComboBoxes(QWidget& window, int visibleItems, bool extendedUI) {
    for (QComboBox* c : window.findChildren<QComboBox*>()) {
        setDropHeight(*c, visibleItems);
        sizeToLateEntries(*c);
        if (auto* vb = qobject_cast<VbComboBox*>(c); vb && extendedUI)
            vb->setExtendedUI(true);
    }
}

void VbComboBox::setDropDownWidth(int px) {
    m_dropWidth = px;
    view()->setMinimumWidth(px);
}

void VbComboBox::setSharedSizeHints(bool on) { g_sharedSizeHints = on; }
bool VbComboBox::sharedSizeHints() { return g_sharedSizeHints; }

QSize VbComboBox::sizeHint() const {
    if (sizeAdjustPolicy() == AdjustToContents) {
        // Qt drops this hint on every change of the list.
        m_sizeHint = QSize();
        return QComboBox::sizeHint();
    }
    dropStaleSizeHint();
    if (!m_sizeHint.isValid()) {
        m_sizeHint = computeSizeHint(false);
        m_hintPolicy = sizeAdjustPolicy();
        m_hintIconSize = iconSize();
        m_hintMinimumLength = minimumContentsLength();
    }
    return m_sizeHint;
}

QSize VbComboBox::minimumSizeHint() const {
    if (!m_minimumSizeHint.isValid())
        m_minimumSizeHint = computeSizeHint(true);
    return m_minimumSizeHint;
}

// Qt's setters called on the QComboBox itself: what changed since the hint was taken
// tells whether Qt dropped it.
void VbComboBox::dropStaleSizeHint() const {
    if (!m_sizeHint.isValid())
        return;
    const SizeAdjustPolicy policy = sizeAdjustPolicy();
    if (policy != m_hintPolicy || iconSize() != m_hintIconSize ||
        (minimumContentsLength() != m_hintMinimumLength && policy == AdjustToMinimumContentsLengthWithIcon))
        m_sizeHint = QSize();
}

void VbComboBox::setSizeAdjustPolicy(SizeAdjustPolicy policy) {
    if (policy != sizeAdjustPolicy())
        m_sizeHint = QSize();
    QComboBox::setSizeAdjustPolicy(policy);
}

void VbComboBox::setMinimumContentsLength(int characters) {
    if (characters != minimumContentsLength() && characters >= 0 &&
        (sizeAdjustPolicy() == AdjustToContents || sizeAdjustPolicy() == AdjustToMinimumContentsLengthWithIcon))
        m_sizeHint = QSize();
    QComboBox::setMinimumContentsLength(characters);
}

void VbComboBox::setIconSize(const QSize& size) {
    // Qt drops the hint for a size other than the one last set (none: the style's).
    if (size != m_setIconSize)
        m_sizeHint = QSize();
    m_setIconSize = size;
    QComboBox::setIconSize(size);
}

// Qt's value: from the run's table when a combo with the same inputs computed it.
QSize VbComboBox::computeSizeHint(bool minimum) const {
    const auto qtHint = [this, minimum] { return minimum ? QComboBox::minimumSizeHint() : QComboBox::sizeHint(); };
    if (!g_sharedSizeHints || !SharedHints::styleSizesFromOption(style()))
        return qtHint();
    HintKey key;
    const QAbstractItemModel* m = model();
    const QModelIndex root = rootModelIndex();
    const int column = modelColumn();
    const int role = isEditable() ? Qt::EditRole : Qt::DisplayRole;
    const int rows = m->rowCount(root);
    key.texts.reserve(rows);
    size_t textHash = 0;
    for (int r = 0; r < rows; ++r) {
        const QModelIndex index = m->index(r, column, root);
        if (m->data(index, Qt::DecorationRole).isValid())
            return qtHint();  // an icon widens the entry
        key.texts.append(m->data(index, role).toString());
        textHash = qHashMulti(textHash, key.texts.constLast());
    }
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    key.placeholder = placeholderText();
    key.currentText = opt.currentText;
    key.font = font();
    key.styleClass = SharedHints::sizingStyle(style())->metaObject()->className();
    key.iconSize = iconSize();
    key.dpi = logicalDpiY();
    key.policy = sizeAdjustPolicy();
    key.minimumLength = minimumContentsLength();
    key.state = int(opt.state);
    key.direction = int(opt.direction);
    key.activeSubControls = int(opt.activeSubControls);
    key.alignment = int(opt.textAlignment);
    key.minimum = minimum && key.minimumLength > 0;
    key.editable = opt.editable;
    key.frame = opt.frame;
    key.hash = qHashMulti(textHash, rows, key.font, key.placeholder, key.currentText, key.policy, key.minimumLength,
                          key.state, key.minimum, key.editable, key.frame);
    if (const QSize* kept = HintTable::find(key))
        return *kept;
    const QSize hint = qtHint();
    HintTable::insert(std::move(key), hint);
    return hint;
}

void VbComboBox::changeEvent(QEvent* e) {
    // Where QComboBox drops its own hints.
    if (e->type() == QEvent::StyleChange) {
        m_sizeHint = QSize();
        m_minimumSizeHint = QSize();
    } else if (e->type() == QEvent::FontChange) {
        m_sizeHint = QSize();
    }
    QComboBox::changeEvent(e);
}

void VbComboBox::showEvent(QShowEvent* e) {
    if (!m_shownOnce && sizeAdjustPolicy() == AdjustToContentsOnFirstShow)
        m_sizeHint = QSize();
    m_shownOnce = true;
    QComboBox::showEvent(e);
}

void VbComboBox::keyPressEvent(QKeyEvent* e) {
    if (m_locked) {
        // The keys still reach the window (Enter order, KeyDown); none changes the item.
        if (!m_textBox) {
            int keyCode = VbKeys::keyCode(e);
            int shift = VbKeys::shiftState(e);
            emit KeyDown(keyCode, shift);
            if (const int ch = VbKeys::charCode(e); ch != 0) {
                int code = ch;
                emit KeyPress(code);
            }
        }
        switch (e->key()) {
        case Qt::Key_Tab: case Qt::Key_Backtab: e->ignore(); return;
        case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_PageUp: case Qt::Key_PageDown: case Qt::Key_Home:
        case Qt::Key_End: case Qt::Key_F4: case Qt::Key_Space:
            e->accept();
            return;
        default:
            if (m_textBox) {  // the read-only text part takes what it may (selection, copy)
                QComboBox::keyPressEvent(e);
                return;
            }
            e->accept();
            return;
        }
    }
    if (m_extendedUI && e->modifiers() == Qt::NoModifier) {
        if (e->key() == Qt::Key_F4) {
            e->accept();
            return;
        }
        if (e->key() == Qt::Key_Down) {
            if (!m_textBox) {
                int keyCode = VbKeys::keyCode(e);
                int shift = VbKeys::shiftState(e);
                emit KeyDown(keyCode, shift);
                if (keyCode == 0) {
                    e->accept();
                    return;
                }
            }
            showPopup();
            e->accept();
            return;
        }
    }
    if (m_textBox) { // the text part reports the key
        QComboBox::keyPressEvent(e);
        return;
    }
    int keyCode = VbKeys::keyCode(e);
    int shift = VbKeys::shiftState(e);
    emit KeyDown(keyCode, shift);
    const int ch = VbKeys::charCode(e);
    if (ch != 0) {
        int code = ch;
        emit KeyPress(code);
        if (code == 0 || ch == VbKeys::AsciiReturn) {
            e->accept();
            return;
        }
    }
    // A drop-down list opens with F4 or Alt+Down, not with Space; a typed letter picks an entry.
    if (keyCode == 0 || OtherKeys::isListSpace(*this, e->key(), e->modifiers()) || OtherKeys::typeAhead(*this, *e)) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void VbComboBox::keyReleaseEvent(QKeyEvent* e) {
    if (!m_textBox) {
        int keyCode = VbKeys::keyCode(e);
        int shift = VbKeys::shiftState(e);
        emit KeyUp(keyCode, shift);
    }
    QComboBox::keyReleaseEvent(e);
}

void VbComboBox::focusInEvent(QFocusEvent* e) {
    QComboBox::focusInEvent(e);
    if (m_focus.arrives())
        emit GotFocus();
}

void VbComboBox::focusOutEvent(QFocusEvent* e) {
    // The combo's own list (or another pop-up) opening takes no focus from the control.
    if (e->reason() == Qt::PopupFocusReason || (QApplication::activePopupWidget() && QApplication::activePopupWidget() == view()->window())) {
        QComboBox::focusOutEvent(e);
        m_focus.leaves(Qt::PopupFocusReason);
        return;
    }
    if (m_focus.refusesMove(e->reason(), [this] {
            bool cancel = false;
            emit Validate(cancel);
            return cancel;
        }))
        return;
    QComboBox::focusOutEvent(e);
    if (m_focus.leaves(e->reason()))
        emit LostFocus();
}
