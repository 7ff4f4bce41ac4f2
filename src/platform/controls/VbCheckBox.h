#pragma once
// A check box with the event meaning the system's windows rely on: Value 0
// (unchecked), 1 (checked) or 2 (grey); Click fires when the user toggles it and
// when code sets a different Value; Tag (VbControl::tag) holds the value last loaded;
// GotFocus and LostFocus as InputText::ControlFocus has them; setWordWrap from
// WrappingCaption lets a long caption go on in further lines.

#include <QCheckBox>

#include "platform/controls/InputText.h"
#include "platform/controls/WrappingCaption.h"

class VbCheckBox : public WrappingCaption<QCheckBox> {
    Q_OBJECT
public:
    explicit VbCheckBox(QWidget* parent = nullptr);
    VbCheckBox(const QString& objectName, const QString& caption, QWidget* parent);

    int value() const;
    void setValue(int value);

    QString tag() const;
    void setTag(const QString& tag);

signals:
    void Click();
    void GotFocus();
    void LostFocus();
    void KeyDown(int& keyCode, int& shift);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    InputText::ControlFocus m_focus{this, [this] { emit LostFocus(); }};
};
