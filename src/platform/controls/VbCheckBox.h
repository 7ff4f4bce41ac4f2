#pragma once
// A check box with the event meaning the system's windows rely on: Value 0
// (unchecked), 1 (checked) or 2 (grey); Click fires when the user toggles it and
// when code sets a different Value; Tag (VbControl::tag) holds the value last loaded;
// GotFocus and LostFocus as InputText::ControlFocus has them.

#include <QCheckBox>

#include "platform/controls/InputText.h"

class VbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit VbCheckBox(QWidget* parent = nullptr);
    VbCheckBox(const QString& objectName, const QString& caption, QWidget* parent);

    int value() const;
    void setValue(int value);

    QString tag() const;
    void setTag(const QString& tag);

    // A caption wider than the box goes on in further lines instead of being cut; the box
    // then reports heightForWidth and may grow to it in a layout.
    void setWordWrap(bool on);
    bool wordWrap() const { return m_wordWrap; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& keyCode, int& shift);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int captionLeft() const;
    QRect captionRect(const QSize& size) const;
    bool m_wordWrap = false;
    QSizePolicy m_linePolicy;
    InputText::ControlFocus m_focus{this, [this] { emit LostFocus(); }};
};
