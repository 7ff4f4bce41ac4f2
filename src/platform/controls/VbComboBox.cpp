#include "platform/controls/VbComboBox.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include "platform/controls/InputText.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"

namespace {

// Held by a text part while it is handed to the combo, so that the combo does not make
// its default completer then. Never completes anything.
QCompleter* placeholderCompleter() {
    static QPointer<QCompleter> held;
    if (!held)
        held = new QCompleter(qApp);
    return held;
}

// The events before which Qt's completer of an editable combo can first act.
bool completerMayAct(QEvent::Type t) {
    return t == QEvent::FocusIn || t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride ||
           t == QEvent::InputMethod;
}

} // namespace

VbComboBox::VbComboBox(QWidget* parent) : QComboBox(parent) {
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
    m_completerDue = true;
    m_textBox->installEventFilter(this);
    connect(m_textBox, &VbTextBox::KeyPress, this, [this](int& k) { emit KeyPress(k); });
    connect(m_textBox, &VbTextBox::KeyDown, this, [this](int& k, int& s) { emit KeyDown(k, s); });
    connect(m_textBox, &VbTextBox::KeyUp, this, [this](int& k, int& s) { emit KeyUp(k, s); });
}

void VbComboBox::buildDueCompleter() {
    if (!m_completerDue)
        return;
    m_completerDue = false;
    if (!m_textBox || lineEdit() != m_textBox)
        return;
    m_textBox->removeEventFilter(this);
    if (m_textBox->completer())
        return;
    // The completer QComboBox::setLineEdit makes by default.
    auto* c = new QCompleter(model(), m_textBox);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setCompletionMode(QCompleter::InlineCompletion);
    c->setCompletionColumn(modelColumn());
    QComboBox::setCompleter(c);
}

void VbComboBox::setCompleter(QCompleter* completer) {
    m_completerDue = false;
    QComboBox::setCompleter(completer);
}

QCompleter* VbComboBox::completer() const {
    const_cast<VbComboBox*>(this)->buildDueCompleter();
    return QComboBox::completer();
}

bool VbComboBox::event(QEvent* e) {
    if (m_completerDue && completerMayAct(e->type()))
        buildDueCompleter();
    return QComboBox::event(e);
}

bool VbComboBox::eventFilter(QObject* watched, QEvent* e) {
    if (m_completerDue && watched == m_textBox && completerMayAct(e->type()))
        buildDueCompleter();
    return QComboBox::eventFilter(watched, e);
}

QString VbComboBox::tag() const { return VbControl::tag(this); }
void VbComboBox::setTag(const QString& tag) { VbControl::setTag(this, tag); }

void VbComboBox::addItem(const QString& text, int itemData) { QComboBox::addItem(text, itemData); }

int VbComboBox::itemData(int index) const { return QComboBox::itemData(index).toInt(); }

void VbComboBox::setItemData(int index, int data) { QComboBox::setItemData(index, data); }

void VbComboBox::setListIndex(int index) {
    if (index < -1 || index >= count())
        index = -1;
    if (index == currentIndex())
        return;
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
    emit DropDown();
    QComboBox::showPopup();
}

void VbComboBox::setDropDownWidth(int px) {
    m_dropWidth = px;
    view()->setMinimumWidth(px);
}

void VbComboBox::keyPressEvent(QKeyEvent* e) {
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
    if (keyCode == 0) {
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
    if (e->reason() == Qt::PopupFocusReason)
        return;  // back from its list
    emit GotFocus();
}

void VbComboBox::focusOutEvent(QFocusEvent* e) {
    // The combo's own list (or another pop-up) opening takes no focus from the control.
    if (e->reason() == Qt::PopupFocusReason || (QApplication::activePopupWidget() && QApplication::activePopupWidget() == view()->window())) {
        QComboBox::focusOutEvent(e);
        return;
    }
    if (InputText::isControlFocusReason(e->reason())) {
        bool cancel = false;
        emit Validate(cancel);
        if (cancel) {
            QComboBox::focusOutEvent(e);
            QPointer<VbComboBox> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->setFocus(Qt::OtherFocusReason);
            });
            return;
        }
    }
    QComboBox::focusOutEvent(e);
    emit LostFocus();
}
