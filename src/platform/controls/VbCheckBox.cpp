#include "platform/controls/VbCheckBox.h"

#include <QKeyEvent>
#include <algorithm>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/controls/VbControl.h"
#include "platform/controls/VbKeys.h"

VbCheckBox::VbCheckBox(QWidget* parent) : QCheckBox(parent) {
    connect(this, &QAbstractButton::clicked, this, [this] { emit Click(); });
}

VbCheckBox::VbCheckBox(const QString& objectName, const QString& caption, QWidget* parent) : VbCheckBox(parent) {
    setObjectName(objectName);
    setText(caption);
}

int VbCheckBox::value() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void VbCheckBox::setValue(int v) {
    if (v == value())
        return;
    if (v == 2)
        setTristate(true);
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    emit Click();
}

QString VbCheckBox::tag() const { return VbControl::tag(this); }
void VbCheckBox::setTag(const QString& tag) { VbControl::setTag(this, tag); }

void VbCheckBox::keyPressEvent(QKeyEvent* e) {
    int keyCode = VbKeys::keyCode(e);
    int shift = VbKeys::shiftState(e);
    emit KeyDown(keyCode, shift);
    if (keyCode == 0 || keyCode == VbKeys::vbKeyReturn) {
        e->accept();
        return;
    }
    QCheckBox::keyPressEvent(e);
}

void VbCheckBox::focusInEvent(QFocusEvent* e) {
    QCheckBox::focusInEvent(e);
    if (m_focus.arrives())
        emit GotFocus();
}

void VbCheckBox::focusOutEvent(QFocusEvent* e) {
    QCheckBox::focusOutEvent(e);
    if (m_focus.leaves(e->reason()))
        emit LostFocus();
}

void VbCheckBox::setWordWrap(bool on) {
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    // A check box may neither be narrower than its one-line caption nor grow in height
    // (policies Minimum and Fixed): a layout then asks heightForWidth at the one-line width
    // and squeezes the box to one line. A wrapping box shrinks to its few-character minimum
    // and grows to the lines its width needs, as a wrapping label does.
    if (on) {
        m_linePolicy = sizePolicy();
        QSizePolicy policy = m_linePolicy;
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    } else {
        setSizePolicy(m_linePolicy);
    }
    updateGeometry();
    update();
}

int VbCheckBox::captionLeft() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, this)
           + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, this);
}

QRect VbCheckBox::captionRect(const QSize& size) const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.rect = QRect(QPoint(0, 0), size);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
}

QSize VbCheckBox::sizeHint() const {
    const QSize line = QCheckBox::sizeHint();
    if (!m_wordWrap)
        return line;
    return {line.width(), heightForWidth(line.width())};
}

QSize VbCheckBox::minimumSizeHint() const {
    if (!m_wordWrap)
        return QCheckBox::minimumSizeHint();
    // room for a few characters a line and one line's height: the layout asks
    // heightForWidth for the lines of the width it gives
    const int w = captionLeft() + fontMetrics().horizontalAdvance(u'あ') * 4;
    return {w, QCheckBox::sizeHint().height()};
}

bool VbCheckBox::hasHeightForWidth() const { return m_wordWrap || QCheckBox::hasHeightForWidth(); }

int VbCheckBox::heightForWidth(int width) const {
    if (!m_wordWrap)
        return QCheckBox::heightForWidth(width);
    const int single = QCheckBox::sizeHint().height();
    const int lineHeight = fontMetrics().height();
    // the width the caption is painted in
    const int textWidth = std::max(1, captionRect(QSize(width, single)).width());
    const int textHeight = fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, text()).height();
    return std::max(single, single - lineHeight + textHeight);
}

void VbCheckBox::paintEvent(QPaintEvent* e) {
    if (!m_wordWrap) {
        QCheckBox::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(QStyle::CE_CheckBox, opt);
    p.drawItemText(captionRect(size()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(), isEnabled(), text(),
                   QPalette::WindowText);
}
