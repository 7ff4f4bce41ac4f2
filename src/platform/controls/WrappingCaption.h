#pragma once
// A check box or option button whose caption, once setWordWrap(true), goes on in further
// lines instead of being cut where the box is narrower than its one-line caption. The box
// then reports heightForWidth, may be as narrow as a few characters and grows to the lines
// its width needs, as a wrapping QLabel does; a layout gives it that height.

#include <QCheckBox>
#include <QRadioButton>
#include <QSizePolicy>

template <class Button>
class WrappingCaption : public Button {
public:
    using Button::Button;

    void setWordWrap(bool on);
    bool wordWrap() const { return m_wordWrap; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRect captionRect(const QSize& size) const;
    bool m_wordWrap = false;
    QSizePolicy m_linePolicy;
};

extern template class WrappingCaption<QCheckBox>;
extern template class WrappingCaption<QRadioButton>;

// An option button whose caption may wrap (there is no option-button wrapper with events).
using WrappingOption = WrappingCaption<QRadioButton>;
