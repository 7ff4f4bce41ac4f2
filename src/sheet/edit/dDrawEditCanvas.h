#pragma once
// The editor's canvas picCanvas: paints through the editor and hands it the mouse and
// keys in twips of the canvas.

#include <QWidget>

class dDrawEdit;

class dDrawEditCanvas : public QWidget {
    Q_OBJECT
public:
    explicit dDrawEditCanvas(dDrawEdit* editor);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    dDrawEdit* m_editor;
};
