#pragma once
// The drawn map component the map panels sit on. There is no street map here and
// none can be loaded: the view paints a plain background, a latitude/longitude
// grid, a scale bar and always the caption "背景地図なし" (also into captured
// images), and over them the elements the panels place on overlay sheets.
//
// Geometry:
// - Positions are milli-arc-seconds (degrees x 3,600,000) in a datum, "wgs84" or
//   "tokyo" (letter case ignored); a position without a datum of its own is in the
//   view's datum. Inside the view everything is WGS84; Tokyo positions convert by
//   MapDatum.
// - Pixels: Web Mercator at the current scale step (layer), the magnification and
//   the screen's DPI: one pixel is scale x 0.0254 / dpi / magnification metres on
//   the ground at the centre's latitude. Origin at the top-left corner.
// - The metric plane: a transverse Mercator projection on WGS84 (scale 1 on its
//   central meridian) around the plane origin, x east and y north in metres. The
//   origin is the first centre the view moves to unless a caller sets it.
// - Distances and line lengths are geodesics on WGS84.
// - Coordinate texts (the opaque texts the geocoder hands out) are decimal
//   milli-arc-seconds in the Tokyo datum.
//
// The overlay: sheets hold elements (labelled points, polylines, rectangles given
// in metres) drawn in sheet order; each sheet has a default style and may create
// named styles; an element takes a copy of its style that can be changed on the
// element alone. Icons are image files registered once and referred to by id.
// While drawing is switched off, changes to the overlay repaint nothing.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <functional>

class MapView : public QWidget {
    Q_OBJECT
public:
    struct Position {
        std::int32_t lat = 0;  // milli-arc-seconds
        std::int32_t lon = 0;
        QString datum;  // "" = the view's datum
    };
    struct Layer {
        QString id;
        QString title;
        std::int32_t scale = 0;  // the scale's denominator (5000 = 1:5000)
    };
    struct Palette {
        QString id;
        QString title;
    };
    // Label positions relative to a point's icon.
    enum LabelPosition { LabelRight = 0, LabelLeft = 1, LabelAbove = 2, LabelBelow = 3 };
    struct Style {
        QString iconId;                    // "" = a small dot
        QColor lineColor = QColor(0, 0, 255);
        QColor textColor = QColor(0, 0, 0);
        int lineWidth = 1;
        int labelPosition = LabelRight;
        bool labelVisible = true;
        QHash<int, QVariant> extra;  // settings with no meaning here, kept as given
    };
    enum class ElementKind { Point, Polyline, Rectangle };

    explicit MapView(QWidget* parent = nullptr);
    ~MapView() override;

    // ---- the map ----
    // Fills the layers (when none were set) and the palettes, applies the first
    // layer unless one is current, and reports every layer loaded and then all of
    // them, after the call returns.
    void openMap();
    bool isOpen() const { return m_open; }
    // A data folder a product would open; kept (trimmed) and answered, never read.
    void setPackagePath(const QString& path) { m_packagePath = path.trimmed(); }
    const QString& packagePath() const { return m_packagePath; }
    static QList<Layer> defaultLayers();
    void setLayers(const QList<Layer>& layers) { m_layers = layers; }
    const QList<Layer>& layers() const { return m_layers; }
    QList<Palette> palettes() const;
    QString layerId() const { return m_layerId; }
    // An unknown id changes nothing; a change reports layerChanged.
    void setLayerId(const QString& id);
    std::int32_t scale() const { return m_scale; }
    // Any positive denominator; the current layer becomes the one with that scale
    // (or the nearest one).
    void setScale(std::int32_t denominator);
    QString paletteId() const { return m_paletteId; }
    // "normal" or "mono" (recolouring only); other ids change nothing.
    void setPaletteId(const QString& id);
    double magnify() const { return m_magnify; }
    // Ratio, 1.0 = 100 %; a change reports magnifyChanged. Not positive: ignored.
    void setMagnify(double ratio);
    QString datum() const { return m_datum; }
    void setDatum(const QString& datum) { m_datum = datum; }
    bool centerMark() const { return m_centerMark; }
    void setCenterMark(bool on);
    bool mouseDragging() const { return m_dragging; }
    void setMouseDragging(bool on) { m_dragging = on; }
    std::int32_t memoryCacheSize() const { return m_cacheSize; }
    void setMemoryCacheSize(std::int32_t size) { m_cacheSize = size; }
    // Flags and modes of a map control that mean nothing here: accepted and kept.
    void setOption(int code, const QVariant& value) { m_options.insert(code, value); }
    QVariant option(int code) const { return m_options.value(code); }
    // Pixels per inch of the geometry; the screen's by default.
    double dpi() const { return m_dpi; }
    void setDpi(double dpi);

    // ---- positions ----
    Position center() const;  // in the view's datum
    // Moves the centre to the position at the given scale (0 = keep the scale).
    void moveTo(const Position& position, std::int32_t scale = 0);
    // The same for coordinate texts; false (and no move) when they are no numbers.
    bool moveToTexts(const QString& latText, const QString& lonText, std::int32_t scale = 0);
    static bool parseTexts(const QString& latText, const QString& lonText, Position& out);
    static void toTexts(const Position& tokyo, QString& latText, QString& lonText);
    // The position under the last mouse press, move or release (view's datum).
    Position mousePosition() const { return m_mousePosition; }
    QPointF pixelOf(const Position& position) const;
    QPoint pixelOfRounded(const Position& position) const;
    Position positionAt(double x, double y) const;
    void toPlane(const Position& position, double& x, double& y) const;
    Position fromPlane(double x, double y) const;
    void setPlaneOrigin(const Position& origin);
    // Geodesic length along the positions, metres.
    double distance(const QList<Position>& positions) const;
    // Converts between "wgs84" and "tokyo" (letter case ignored); false for other
    // datum texts, leaving out untouched.
    static bool convertDatum(const Position& in, const QString& toDatum, Position& out);
    // Degrees on WGS84 of a position, and back into a datum.
    QPointF toWgs84Degrees(const Position& position) const;  // x = longitude, y = latitude
    Position fromWgs84Degrees(double lat, double lon, const QString& datum = QString()) const;

    // ---- drawing an area ----
    // The map (background, grid, overlay, scale bar, caption) of width x height
    // pixels centred on the position; a null image for a size not above 0.
    QImage renderArea(const Position& centre, int width, int height) const;
    // The area between two opposite corners at the current scale.
    QImage renderCorners(const Position& a, const Position& b) const;
    // renderArea drawn at the device's origin; false when it cannot be drawn on.
    bool drawArea(QPaintDevice* device, const Position& centre, int width, int height) const;
    // Where the caption is drawn in an image of the given size.
    static QRect captionRect(const QSize& size);
    static QString caption() { return QStringLiteral("背景地図なし"); }
    // The folder of the map icons this system ships (Map_Point.ico, Map_Start.ico,
    // Map_Icon.ico, Map_Google.ico, Map_Google2.ico), ending with '/'.
    static QString iconFolder();

    // ---- the overlay ----
    QString createSheet();
    void deleteSheet(const QString& sheetId);
    QStringList sheets() const { return m_sheetOrder; }
    // The sheet's elements in drawing order; empty for an unknown sheet.
    QStringList sheetElements(const QString& sheetId) const { return m_sheets.value(sheetId).elements; }
    QString sheetStyle(const QString& sheetId) const;  // the sheet's default style id
    QString createStyle(const QString& sheetId, const QString& name);
    QString findStyle(const QString& sheetId, const QString& name) const;
    // nullptr for an unknown id. Changing a style repaints after styleChanged.
    Style* style(const QString& styleId);
    void styleChanged();
    // Registers an image file (icons are drawn at width x height); "" when it
    // cannot be read.
    QString registerIcon(const QString& path, int width = 32, int height = 32);
    void removeIcon(const QString& iconId);
    QStringList icons() const { return m_icons.keys(); }

    // styleId "" = the sheet's default style. "" when the sheet does not exist or
    // a polyline has no position.
    QString addPoint(const QString& sheetId, const Position& position, const QString& label,
                     const QString& styleId = QString());
    QString addPolyline(const QString& sheetId, const QList<Position>& positions, const QString& styleId = QString());
    QString addRectangle(const QString& sheetId, const Position& centre, double widthMetres, double heightMetres,
                         const QString& styleId = QString());
    bool removeElement(const QString& sheetId, const QString& elementId);
    bool hasElement(const QString& elementId) const { return m_elements.contains(elementId); }
    int elementCount() const { return int(m_elements.size()); }
    // The element's own style; nullptr for an unknown id.
    Style* elementStyle(const QString& elementId);
    bool elementVisible(const QString& elementId) const;
    void setElementVisible(const QString& elementId, bool visible);
    QList<Position> elementPositions(const QString& elementId) const;
    // The label drawn beside a point; "" for none or an unknown id.
    QString elementLabel(const QString& elementId) const { return m_elements.value(elementId).label; }
    // Geodesic length of a polyline (0 for other elements).
    double elementLength(const QString& elementId) const;
    // The topmost visible element of the sheet within 4 pixels of (x, y); "" none.
    QString hitTest(const QString& sheetId, int x, int y) const;
    static constexpr double kHitTolerance = 4.0;

    bool drawingEnabled() const { return m_drawing; }
    void setDrawingEnabled(bool on);
    // Called in every paint after the map and the overlay, with the widget's painter.
    void setAfterPaint(std::function<void(QPainter&)> hook) { m_afterPaint = std::move(hook); }
    int paintCount() const { return m_paintCount; }

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseMoved(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    // A press and release at (nearly) one place.
    void clicked(Qt::MouseButton button);
    void layerChanged(const QString& oldLayerId, const QString& newLayerId);
    void layerLoaded(const QString& layerId, const QString& layerTitle);
    void allLayersLoaded();
    void magnifyChanged(double oldMagnify, double newMagnify);
    void mapMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Element {
        ElementKind kind = ElementKind::Point;
        QString sheet;
        QList<QPointF> points;  // WGS84 degrees, x = longitude
        QString label;
        Style style;
        bool visible = true;
        // The label laid out once for painting (at the label font).
        mutable QStaticText labelText;
        mutable bool labelReady = false;
    };
    struct Sheet {
        QString defaultStyle;
        QStringList styles;
        QStringList elements;  // in drawing order
    };
    struct View {
        QPointF centre;  // WGS84 degrees, x = longitude
        QSizeF size;
        double metresPerPixel;  // Mercator metres per pixel
    };

    View currentView() const;
    View viewAt(const QPointF& centre, const QSizeF& size) const;
    QPointF project(const View& v, const QPointF& lonLat) const;
    QPointF unproject(const View& v, const QPointF& pixel) const;
    void paintMap(QPainter& painter, const View& v) const;
    void paintOverlay(QPainter& painter, const View& v) const;
    QColor tone(const QColor& c) const;
    const QImage* iconImage(const QString& iconId) const;
    void changed();
    QString nextId(QChar prefix);
    void updateMouse(const QPointF& pixel);

    bool m_open = false;
    QString m_packagePath;
    QList<Layer> m_layers;
    QString m_layerId;
    std::int32_t m_scale = 5000;
    QString m_paletteId = QStringLiteral("normal");
    double m_magnify = 1.0;
    QString m_datum = QStringLiteral("wgs84");
    bool m_centerMark = false;
    bool m_dragging = true;
    std::int32_t m_cacheSize = 0;
    QHash<int, QVariant> m_options;
    double m_dpi = 96;
    QPointF m_centre;  // WGS84 degrees, x = longitude
    bool m_planeSet = false;
    QPointF m_planeOrigin;
    Position m_mousePosition;
    QPoint m_pressPixel;
    QPointF m_dragFrom;
    bool m_pressed = false;
    bool m_moved = false;

    QHash<QString, Sheet> m_sheets;
    QStringList m_sheetOrder;
    QHash<QString, Style> m_styles;
    QHash<QString, QString> m_styleNames;  // style id -> name
    struct Icon {
        QImage image;
        QImage mono;
    };
    QHash<QString, Icon> m_icons;
    QHash<QString, Element> m_elements;
    bool m_drawing = true;
    std::function<void(QPainter&)> m_afterPaint;
    int m_paintCount = 0;
    std::uint64_t m_nextId = 0;
};
