#include "platform/controls/WrappingCaption.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>
#include <type_traits>

namespace {

template <class Button>
constexpr bool kOption = std::is_base_of_v<QRadioButton, Button>;

// Lines broken at the width; an access key's "&" underlines its letter as the style does.
int captionFlags(const QWidget* w) {
    const bool underline = w->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, w);
    return Qt::TextWordWrap | (underline ? Qt::TextShowMnemonic : Qt::TextHideMnemonic);
}

} // namespace

template <class Button>
void WrappingCaption<Button>::setWordWrap(bool on) {
    if (on == m_wordWrap)
        return;
    m_wordWrap = on;
    // A check box or option button may neither be narrower than its one-line caption nor
    // grow in height (policies Minimum and Fixed): a layout then asks heightForWidth at the
    // one-line width and squeezes the box to one line. A wrapping one shrinks and grows.
    if (on) {
        m_linePolicy = this->sizePolicy();
        QSizePolicy policy = m_linePolicy;
        policy.setHorizontalPolicy(QSizePolicy::Preferred);
        policy.setVerticalPolicy(QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        this->setSizePolicy(policy);
    } else {
        this->setSizePolicy(m_linePolicy);
    }
    this->updateGeometry();
    this->update();
}

template <class Button>
QRect WrappingCaption<Button>::captionRect(const QSize& size) const {
    QStyleOptionButton opt;
    this->initStyleOption(&opt);
    opt.rect = QRect(QPoint(0, 0), size);
    return this->style()->subElementRect(kOption<Button> ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                         &opt, this);
}

template <class Button>
QSize WrappingCaption<Button>::sizeHint() const {
    const QSize line = Button::sizeHint();
    if (!m_wordWrap)
        return line;
    return {line.width(), heightForWidth(line.width())};
}

template <class Button>
QSize WrappingCaption<Button>::minimumSizeHint() const {
    if (!m_wordWrap)
        return Button::minimumSizeHint();
    // room for the indicator and a few characters a line, one line high: the layout asks
    // heightForWidth for the lines of the width it gives
    constexpr int wide = 1000;
    const int indicator = wide - captionRect(QSize(wide, Button::sizeHint().height())).width();
    return {indicator + this->fontMetrics().horizontalAdvance(u'あ') * 4, Button::sizeHint().height()};
}

template <class Button>
bool WrappingCaption<Button>::hasHeightForWidth() const {
    return m_wordWrap || Button::hasHeightForWidth();
}

template <class Button>
int WrappingCaption<Button>::heightForWidth(int width) const {
    if (!m_wordWrap)
        return Button::heightForWidth(width);
    const int single = Button::sizeHint().height();
    const int lineHeight = this->fontMetrics().height();
    // the caption is painted in the style's contents rectangle
    const int textWidth = std::max(1, captionRect(QSize(width, single)).width());
    const int textHeight =
        this->fontMetrics().boundingRect(QRect(0, 0, textWidth, 100000), captionFlags(this), this->text()).height();
    return std::max(single, single - lineHeight + textHeight);
}

template <class Button>
void WrappingCaption<Button>::paintEvent(QPaintEvent* e) {
    if (!m_wordWrap) {
        Button::paintEvent(e);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton opt;
    this->initStyleOption(&opt);
    opt.text.clear();
    p.drawControl(kOption<Button> ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, opt);
    p.drawItemText(captionRect(this->size()), Qt::AlignLeft | Qt::AlignVCenter | captionFlags(this), this->palette(),
                   this->isEnabled(), this->text(), QPalette::WindowText);
}

template class WrappingCaption<QCheckBox>;
template class WrappingCaption<QRadioButton>;
