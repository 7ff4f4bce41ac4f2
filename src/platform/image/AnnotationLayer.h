#pragma once
// The annotation layer of the picture workspace: drawn objects (text, line, rectangle,
// ellipse, freehand line, stamp) kept in image pixels above the shown picture until
// they are merged into it. The layer is a transparent widget over the workspace's
// viewport; while it is switched on the mouse draws with the chosen tool, otherwise
// it lets every event through. With the selection tool a press on an object selects
// it (the topmost one; a dashed frame, never merged) and a drag moves it; a press
// beside every object clears the selection and leaves the mouse to the workspace.
// EditBar is its tool window.
//
// A stamp is a bitmap whose transparent colour is masked out; a text object asks for
// its text through the text prompt (tests replace it).

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QVector>
#include <QWidget>
#include <functional>

class ImageWorkspace;

class AnnotationLayer : public QWidget {
    Q_OBJECT
public:
    // Drawing tool codes; 18 is the stamp.
    enum Tool { ToolSelect = 0, ToolText = 1, ToolLine = 2, ToolRectangle = 3, ToolEllipse = 4, ToolFreehand = 5,
                ToolStamp = 18 };

    struct Object {
        int tool = ToolLine;
        QVector<QPointF> points;  // image pixels: two corners, or the freehand path
        QString text;
        QColor fore, back;
        QFont font;
        QImage stamp;             // the masked stamp (ARGB)
    };

    explicit AnnotationLayer(ImageWorkspace* workspace);

    // Switched on, the layer takes the mouse and draws; off, it is hidden.
    void setLayerOn(bool on);
    bool isLayerOn() const { return m_on; }

    int tool() const { return m_tool; }
    void setTool(int tool);

    QColor foreColor() const { return m_fore; }
    void setForeColor(const QColor& c) { m_fore = c; }
    QColor backColor() const { return m_back; }
    void setBackColor(const QColor& c) { m_back = c; }
    QFont textFont() const { return m_font; }
    void setTextFont(const QFont& f) { m_font = f; }

    // The stamp's transparent colour and bitmap file; the stamp image is read anew
    // whenever either changes (a missing or unreadable file gives no stamp).
    QColor stampTransColor() const { return m_trans; }
    void setStampTransColor(const QColor& c);
    QString stampFile() const { return m_stampFile; }
    void setStampFile(const QString& path);
    const QImage& stampImage() const { return m_stamp; }

    bool holdsObjects() const { return !m_objects.isEmpty(); }
    const QVector<Object>& objects() const { return m_objects; }
    void addObject(const Object& object);
    // The selected object's index, -1 when none is selected.
    int selectedObject() const { return m_selected; }
    // The topmost object whose box (in image pixels) holds the point; -1 when none does.
    int objectAt(const QPointF& imagePoint) const;
    // The box of an object in image pixels (text and stamp measured).
    static QRectF objectBox(const Object& object);
    // Adds an object of the current tool, colours, font and stamp between two image points.
    void draw(const QPointF& from, const QPointF& to, const QString& text = {});
    // Paints the objects into image and empties the layer.
    void mergeInto(QImage& image);
    void clear();
    // Paints the objects through the given image-to-target transform.
    void paintObjects(QPainter& painter) const;

    using TextPrompt = std::function<QString(QWidget*)>;
    static void setTextPrompt(TextPrompt prompt);

signals:
    void objectsChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointF toImage(const QPointF& viewPos) const;
    void reloadStamp();
    // Moves the selected object by the way from the last mouse point to this one.
    void moveSelected(const QPointF& to);

    QPointer<ImageWorkspace> m_ws;
    bool m_on = false;
    int m_tool = ToolText;
    QColor m_fore = Qt::black, m_back = Qt::white, m_trans = Qt::black;
    QFont m_font;
    QString m_stampFile;
    QImage m_stamp;
    QVector<Object> m_objects;
    bool m_dragging = false;
    Object m_pending;
    int m_selected = -1;
    bool m_moving = false;
    QPointF m_moveFrom;
};
