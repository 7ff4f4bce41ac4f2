#pragma once
// The picture box of a normal flyer frame: what is drawn stays on its canvas (an
// image of the box's size, drawn on with beginDrawing()) until the next
// clear; a left click and a double click are reported as Click and DblClick (a double
// click is one Click, then one DblClick).

#include <QImage>
#include <QWidget>

#include "platform/controls/MouseInput.h"

class QPainter;

class AdvPictureBox : public QWidget {
    Q_OBJECT
public:
    explicit AdvPictureBox(const QString& name, QWidget* parent = nullptr);

    // Empties the canvas (white, the box's current size).
    void clearPicture();
    const QImage& canvas() const { return m_canvas; }
    // The drawing area in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;
    // Starts a painter on the canvas (pixels).
    void beginDrawing(QPainter& painter);
    // The selected frame of its layout wears a frame line around the picture.
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

signals:
    void Click();
    void DblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    ClickWatch m_clicks;
    QImage m_canvas;
    bool m_selected = false;
};
