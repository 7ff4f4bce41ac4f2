#include "core/input/cOFTextHelper.h"

#include <QApplication>
#include <QFontMetrics>

#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace {

struct Box {
    VbTextBox* line = nullptr;
    VbTextArea* area = nullptr;
    explicit Box(QWidget* w) : line(qobject_cast<VbTextBox*>(w)), area(qobject_cast<VbTextArea*>(w)) {}
    QString text() const { return line ? line->text() : area ? area->text() : QString(); }
    void setText(const QString& t) {
        if (line)
            line->setText(t);
        else if (area)
            area->setText(t);
    }
    int selStart() const { return line ? line->selStart() : area ? area->selStart() : 0; }
    int selLength() const { return line ? line->selLength() : area ? area->selLength() : 0; }
    int imeMode() const { return line ? line->imeMode() : area ? area->imeMode() : 0; }
    void setSelection(int start, int length, int ime) {
        if (line) {
            line->setSelStart(start);
            line->setSelLength(length);
            line->setImeMode(ime);
        } else if (area) {
            area->setSelStart(start);
            area->setSelLength(length);
            area->setImeMode(ime);
        }
    }
};

} // namespace

bool cOFTextHelper::IsOverflow(QWidget* target) const {
    if (!target)
        return false;
    const QString t = Box(target).text();
    if (t.contains(u'\n') || t.contains(u'\r'))
        return true;
    const QFontMetrics fm(m_form ? m_form->font() : target->font());
    return fm.horizontalAdvance(t) > target->width();
}

void cOFTextHelper::Sync(QWidget* source, QWidget* destination, bool copyText) {
    if (m_lock)
        return;
    m_lock = true;
    Box src(source), dst(destination);
    const int start = src.selStart(), length = src.selLength(), ime = src.imeMode();
    if (copyText)
        dst.setText(src.text());
    dst.setSelection(start, length, ime);
    m_lock = false;
}

void cOFTextHelper::Collapse(QWidget* target, QWidget* overflow, bool ignoreFocus) {
    if (m_lock || !target || !overflow)
        return;
    if (IsOverflow(target)) {
        if (!ignoreFocus && QApplication::focusWidget() != target)
            return;
        Show(target, overflow, true);
    } else {
        if (!ignoreFocus && QApplication::focusWidget() != overflow)
            return;
        Hide(target, overflow, true);
    }
}

void cOFTextHelper::Show(QWidget* target, QWidget* overflow, bool takeFocus) {
    QWidget* form = m_form ? m_form.data() : target->window();
    if (overflow->parentWidget() != form)
        overflow->setParent(form); // placed on the window itself, never inside a container
    const QPoint topLeft = target->mapTo(form, QPoint(0, 0));
    overflow->setGeometry(topLeft.x(), topLeft.y() + target->height(), target->width() + 20, overflow->height());
    overflow->raise();
    overflow->show();
    if (takeFocus && overflow->isEnabled())
        overflow->setFocus(Qt::OtherFocusReason);
}

void cOFTextHelper::Hide(QWidget* target, QWidget* overflow, bool takeFocus) {
    target->raise();
    if (takeFocus && target->isEnabled() && target->isVisible())
        target->setFocus(Qt::OtherFocusReason);
    overflow->hide();
}
