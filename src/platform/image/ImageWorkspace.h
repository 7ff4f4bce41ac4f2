#pragma once
// The picture workspace of the image editors: one picture shown in a scroll area through
// one transform (image pixels to view), in four zoom modes; rulers and a dot grid in
// pixels, millimetres or inches (from the picture's resolution, 96 dpi when it has
// none); a small pan window with the whole picture and the visible part; a selection
// frame in image pixels; busy and normal cursors. It only shows: the picture it holds
// is the caller's copy.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QTransform>

class ImagePanWindow;
class QLabel;

class ImageWorkspace : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum ZoomMode { ZoomNone = 0, ZoomWholePage = 1, ZoomActualSize = 3, ZoomPageWidth = 4, ZoomPageHeight = 5 };
    // Ruler and grid units; 0 switches the ruler or the grid off.
    enum Unit { UnitOff = 0, UnitPixel = 1, UnitMillimetre = 2, UnitInch = 3 };

    explicit ImageWorkspace(QWidget* parent = nullptr);
    ~ImageWorkspace() override;

    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }

    // Mode and, for ZoomActualSize, the factor (0 keeps the factor given before; the
    // other modes fit the picture and keep it too).
    void setZoom(int mode, double factor = 0);
    int zoomMode() const { return m_mode; }
    // The horizontal and vertical scale the picture is drawn at now.
    double scale() const { return m_scale; }
    // Image pixels to viewport pixels.
    QTransform transform() const;

    void setRuler(int unit);
    int rulerUnit() const { return m_rulerUnit; }
    // The dot grid every span units (at least 1 image pixel apart).
    void setGrid(int unit, double span);
    int gridUnit() const { return m_gridUnit; }
    double gridSpan() const { return m_gridSpan; }
    // Pointer position tips (in the grid unit), shown only while the grid is on.
    void setPositionTips(bool on) { m_tips = on; }
    bool positionTips() const { return m_tips && m_gridUnit != UnitOff; }
    // Image pixels per unit: 1, dpi / 25.4, dpi.
    double pixelsPerUnit(int unit) const;
    // The tip text for an image position ("X : 12 Y : 34" in the grid unit).
    QString positionText(const QPoint& imagePos) const;

    // Pan window: its size (80 to 800 pixels square), caption, show and hide; its place is
    // the caller's (a window of its own, framed by the window manager).
    // userClosedPanWindow is raised when the user closes it.
    void setPanWindowSize(int size);
    void showPanWindow(const QString& caption);
    void hidePanWindow();
    bool isPanWindowShown() const;
    ImagePanWindow* panWindow() const { return m_pan; }

    // Selection frame: select (a drag draws a new frame), lock (the frame is shown but
    // drags do not change it) and drag-scroll (a drag moves the view when it does not
    // select). The frame is in image pixels, right and bottom exclusive.
    void setSelectMode(bool select, bool lock, bool dragScroll);
    bool isSelecting() const { return m_select; }
    bool isSelectionLocked() const { return m_lock; }
    bool isDragScroll() const { return m_dragScroll; }
    void setSelection(const QRect& rect);
    QRect selection() const { return m_selection; }

    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }

    // The visible part of the picture in image pixels.
    QRectF visibleImageRect() const;
    // Centres the view on an image point (pan window, tests).
    void centreOn(const QPointF& imagePos);
    // An image position for a viewport position.
    QPoint imagePosition(const QPoint& viewPos) const;

signals:
    // After a mouse release that changed the frame (image pixels).
    void selectionChanged(const QRect& rect);
    // The user changed the scale on the display (Ctrl + wheel).
    void scaleChangedByUser();
    void userClosedPanWindow();
    void fileDropped(const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class ImagePanWindow;
    class Ruler;
    void relayout();
    void updateScale();
    QSize viewSizeFor(const QSize& content) const;
    void updateCursor();
    void placeRulers();
    QPointF offset() const;

    QImage m_image;
    int m_mode = ZoomActualSize;
    double m_factor = 1.0;
    double m_scale = 1.0;
    QSize m_viewSize;         // the viewport as the last layout made it
    int m_rulerUnit = UnitOff;
    int m_gridUnit = UnitOff;
    double m_gridSpan = 10;
    bool m_tips = false;
    bool m_select = false, m_lock = false, m_dragScroll = false;
    QRect m_selection;
    bool m_busy = false;
    // Mouse drag.
    // Select draws a new rectangle; Adjust moves the drawn one (a press inside it) or
    // drags the edges the press lay on (m_edges: 1 left, 2 top, 4 right, 8 bottom).
    enum class Drag { None, Select, Adjust, Scroll } m_drag = Drag::None;
    int m_edges = 0;
    QPoint m_dragStart;       // image pixels (select, adjust) / viewport (scroll)
    // The edges of the selection within grip distance of an image position (0: none).
    int selectionEdgesAt(const QPoint& at) const;
    QPoint m_scrollStart;
    QRect m_selectionBefore;
    Ruler* m_hRuler = nullptr;
    Ruler* m_vRuler = nullptr;
    ImagePanWindow* m_pan = nullptr;
};

// The pan window: the whole picture scaled into size x size and the visible part as a
// rectangle that can be dragged.
class ImagePanWindow : public QWidget {
    Q_OBJECT
public:
    explicit ImagePanWindow(ImageWorkspace* workspace);
    // Shown by the workspace; a close by the user is reported.
    void hideByProgram();
    // The view rectangle in the window's pixels.
    QRectF viewRect() const;
    // Moves the view so that its centre is at a window position.
    void moveViewTo(const QPointF& windowPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QRectF pictureRect() const;
    ImageWorkspace* m_ws;
    bool m_byProgram = false;
};
