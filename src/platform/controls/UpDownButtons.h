#pragma once
// The up-down button pair a spin box is made of: two arrow buttons stacked in one
// control. UpClick/DownClick fire on a click of either half; MouseDown/MouseUp
// report the button (1 left, 2 right, 4 middle), shift state and the pointer's
// position in the control, so an owner can repeat while a button is held.

#include <QWidget>

class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit UpDownButtons(QWidget* parent = nullptr);
    UpDownButtons(const QString& objectName, QWidget* parent);

    QSize sizeHint() const override { return {16, 22}; }

signals:
    void UpClick();
    void DownClick();
    void MouseDown(int button, int shift, int x, int y);
    void MouseUp(int button, int shift, int x, int y);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool m_pressedUp = false;
    bool m_pressed = false;
};
