// The SV map panel in a test host that opens it as the map window does: the event
// holder, opening, address search with the candidate dialog, marks, the mouse on
// the canvas (region, measurement), capture limits and the rectangle around a
// capture, and the datum conversion.

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

#include "map/AddressGeocoder.h"
#include "map/cGeoCoderManager.h"
#include "map/mPAtlasHelper.h"
#include "map/panels/cPAtlasPanelEvent.h"
#include "map/panels/fPAtlasAddrSel.h"
#include "map/panels/fPAtlasPanelSV.h"
#include "platform/dialogs/MessageService.h"
#include "platform/map/MapView.h"

namespace {

std::int32_t mas(double degrees) { return std::int32_t(std::lround(degrees * 3600000.0)); }

// Candidates by keyword; coordinate texts are Tokyo-datum milli-arc-seconds.
struct FakeHit {
    const char* address;
    double lat, lon;  // WGS84 degrees
    int level;
};
const QList<FakeHit>& hitsFor(const QString& keyword) {
    static const QList<FakeHit> none;
    static const QList<FakeHit> one = {{"東京都千代田区丸の内１丁目", 35.6812, 139.7671, 4}};
    static const QList<FakeHit> three = {{"大阪府大阪市北区梅田１丁目", 34.7000, 135.4960, 4},
                                         {"大阪府大阪市北区梅田２丁目", 34.7010, 135.4940, 5},
                                         {"大阪府大阪市北区梅田３丁目", 34.7030, 135.4920, 3}};
    if (keyword == QStringLiteral("丸の内"))
        return one;
    if (keyword == QStringLiteral("梅田"))
        return three;
    return none;
}

class FakeGeocoder : public AddressGeocoder {
public:
    int Open(const QString&, const QString&, const QString&) override { return 0; }
    QList<GeocodeCandidate> KeywordSearch(int, const QString& keyword) override {
        QList<GeocodeCandidate> out;
        for (const FakeHit& h : hitsFor(keyword)) {
            MapView::Position tokyo;
            MapView::convertDatum({mas(h.lat), mas(h.lon), QStringLiteral("wgs84")}, QStringLiteral("tokyo"), tokyo);
            GeocodeCandidate c;
            c.level = h.level;
            c.address = QString::fromUtf8(h.address);
            MapView::toTexts(tokyo, c.latitude, c.longitude);
            out.append(c);
        }
        return out;
    }
    std::optional<QStringList> GetAddressList(QList<std::int16_t>&) override { return std::nullopt; }
    bool HasChildAddress(QList<std::int16_t>&) override { return false; }
};

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

class MapPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        cGeoCoderManager::setFactory([] { return std::make_unique<FakeGeocoder>(); });
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        // The map window's order of opening.
        auto item = std::make_shared<cPAtlasMapItem>();
        item->setCode(QStringLiteral("PROATLASSV"));
        item->setTitle(QStringLiteral("プロアトラスSV"));
        item->setAddress(QStringLiteral("address.db"));
        panel.setMapItem(item);
        panel.setDatum(QStringLiteral("wgs84"));
        panel.setMapIconDirectory(MapView::iconFolder());
        events = std::make_shared<cPAtlasPanelEvent>();
        listen(*events);
        panel.setEventHandler(events);
        panel.setImagekitControl(&image);
        panel.setPictureBoxControl(&picture);
        panel.setMapCode(QStringLiteral("PROATLASSV"));
        panel.setAllowBookmark(true);
        panel.setMemoryCacheSize(0);
        panel.resize(640, 480);
        panel.view()->setDpi(96);
        panel.MapOpen();
        panel.MoveTo(mas(35.681236), mas(139.767125), false, false);
        panel.setLayerID(QStringLiteral("scale_5000"));
        log.clear();
    }
    void TearDown() override {
        fPAtlasAddrSel::setShowHook({});
        MsgBox::setHandler({});
        cGeoCoderManager::setFactory({});
    }
    void listen(cPAtlasPanelEvent& e) {
        auto note = [this](const char* what) { return [this, what] { log << QString::fromLatin1(what); }; };
        QObject::connect(&e, &cPAtlasPanelEvent::MapInitialized, note("MapInitialized"));
        QObject::connect(&e, &cPAtlasPanelEvent::LayerLoadedAll, note("LayerLoadedAll"));
        QObject::connect(&e, &cPAtlasPanelEvent::RegionChanged, note("RegionChanged"));
        QObject::connect(&e, &cPAtlasPanelEvent::RegionCleaned, note("RegionCleaned"));
        QObject::connect(&e, &cPAtlasPanelEvent::MeasureChanged, note("MeasureChanged"));
        QObject::connect(&e, &cPAtlasPanelEvent::MeasureCleaned, note("MeasureCleaned"));
        QObject::connect(&e, &cPAtlasPanelEvent::PointClicked,
                         [this](std::int32_t, std::int32_t) { log << QStringLiteral("PointClicked"); });
        QObject::connect(&e, &cPAtlasPanelEvent::LatLongChangeed, [this](std::int32_t lat, std::int32_t lon) {
            lastMove = {lat, lon};
        });
    }
    QWidget* canvas() { return panel.findChild<QWidget*>(QStringLiteral("GeoFramework1")); }
    void press(QPoint p) { QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, p); }
    void release(QPoint p) { QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, p); }
    void drag(QPoint to) { sendMouse(canvas(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
    QPoint cornerPixel(int i) {
        const auto p = panel.RegionPoints()->Item(i);
        std::int32_t x = 0, y = 0;
        panel.LatLongToLog(p->Latitude(), p->Longitude(), x, y);
        return {x, y};
    }
    // A region of exactly w x h pixels with its top-left corner at (x, y).
    void setRegion(int x, int y, int w, int h) {
        auto list = panel.RegionPoints();
        list->Clear();
        for (QPoint p : {QPoint(x, y), QPoint(x + w, y + h)}) {
            cGeopoint g;
            std::int32_t lat = 0, lon = 0;
            panel.LogToLatLong(p.x(), p.y(), lat, lon);
            g.setLatitude(lat);
            g.setLongitude(lon);
            list->Add(g);
        }
        panel.DrawRegion();
    }

    fPAtlasPanelSV panel;
    std::shared_ptr<cPAtlasPanelEvent> events;
    mPAtlasHelper::ImageHolder image;
    QLabel picture;
    QStringList log;
    QList<MsgBox::Request> boxes;
    QPair<std::int32_t, std::int32_t> lastMove;
};

// ---- opening and properties -------------------------------------------------

TEST_F(MapPanelTest, OpeningRaisesInitializedAndFillsTheLists) {
    fPAtlasPanelSV fresh;
    auto e = std::make_shared<cPAtlasPanelEvent>();
    listen(*e);
    fresh.setMagnify(2.5);
    EXPECT_DOUBLE_EQ(fresh.Magnify(), 2.5);  // stored while closed
    EXPECT_EQ(fresh.Title(), QStringLiteral("プロアトラス"));
    EXPECT_EQ(fresh.LayerCollection()->Count(), 0);
    EXPECT_FALSE(fresh.CurrentPoint());
    fresh.setEventHandler(e);
    fresh.setMemoryCacheSize(2048);
    fresh.MapOpen();
    EXPECT_EQ(log, QStringList{QStringLiteral("MapInitialized")});  // before MapOpen returned
    EXPECT_EQ(fresh.LayerCollection()->Count(), MapView::defaultLayers().size());
    for (const auto& layer : *fresh.LayerCollection())
        EXPECT_TRUE(layer->Key().startsWith(QStringLiteral("scale_"))) << layer->Key().toStdString();
    EXPECT_EQ(fresh.PaletteCollection()->Count(), 2);
    QStringList magnifies;
    for (const auto& m : *fresh.MagnifyCollection())
        magnifies << m->Key() + QLatin1Char('/') + m->Name();
    EXPECT_EQ(magnifies.join(QLatin1Char(' ')),
              QStringLiteral("25/25 50/50 100/100 200/200 400/400 800/800 1600/1600"));
    EXPECT_EQ(fresh.LayerID(), QStringLiteral("scale_500000"));
    EXPECT_EQ(fresh.MemoryCacheSize(), 2048);
    EXPECT_EQ(fresh.smallestLayerScale(), 1000);
    ASSERT_TRUE(fresh.CurrentPoint() && fresh.BookmarkPoint() && fresh.RegionPoints());
    EXPECT_TRUE(fresh.BookmarkPoint()->Flag());
    EXPECT_EQ(fresh.CurrentPoint()->Datum(), QStringLiteral("wgs84"));
    EXPECT_FALSE(fresh.Centermark());
    fresh.setCentermark(true);
    EXPECT_TRUE(fresh.Centermark());
    for (int i = 0; i < 50 && !log.contains(QStringLiteral("LayerLoadedAll")); ++i)
        QTest::qWait(10);
    EXPECT_TRUE(log.contains(QStringLiteral("LayerLoadedAll")));

    EXPECT_EQ(panel.Title(), QStringLiteral("プロアトラスSV"));
    EXPECT_EQ(panel.Handle(), &panel);
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(canvas()->geometry(), panel.rect());
    for (bool can : {panel.CanPinPoint(), panel.CanMeasure(), panel.CanCentermark(), panel.CanTextAlign(),
                     panel.CanConvertDatum()})
        EXPECT_TRUE(can);

    fresh.MapClose();
    EXPECT_FALSE(fresh.CurrentPoint());
    EXPECT_TRUE(fresh.view()->sheets().isEmpty());
    EXPECT_FALSE(fresh.isVisible());
    // Loading the window again opens the map again.
    log.clear();
    fresh.MapOpen();
    EXPECT_EQ(log, QStringList{QStringLiteral("MapInitialized")});
    EXPECT_EQ(fresh.LayerCollection()->Count(), MapView::defaultLayers().size());
    EXPECT_EQ(fresh.MagnifyCollection()->Count(), 7);
    EXPECT_EQ(fresh.view()->sheets().size(), 6);
}

TEST_F(MapPanelTest, WithoutEventHandlerEverythingWorksSilently) {
    fPAtlasPanelSV quiet;
    quiet.resize(320, 240);
    quiet.MapOpen();
    quiet.MoveTo(mas(35.0), mas(139.0), false, false);
    quiet.Currentmark();
    quiet.ClearRegion();
    quiet.ClearMeasure();
    quiet.AllClear();
    EXPECT_EQ(quiet.CurrentPoint()->Latitude(), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(MapPanelTest, OperatorModesSetTheViewsDragging) {
    const struct {
        int mode;
        bool before, after;
    } cases[] = {{0, false, true}, {1, true, false}, {2, true, false}, {3, true, true}, {3, false, false}};
    for (const auto& c : cases) {
        panel.view()->setMouseDragging(c.before);
        panel.setOperator(c.mode);
        EXPECT_EQ(panel.view()->mouseDragging(), c.after) << c.mode;
    }
    // Mode 3: presses change no point, region or measurement.
    panel.setOperator(3);
    const std::int32_t lat = panel.CurrentPoint()->Latitude();
    press({100, 100});
    drag({150, 150});
    release({150, 150});
    EXPECT_EQ(panel.CurrentPoint()->Latitude(), lat);
    EXPECT_EQ(panel.RegionPoints()->Count(), 0);
    EXPECT_EQ(panel.tools().measurePoints()->Count(), 0);
    EXPECT_TRUE(log.isEmpty());
}

// ---- address search ----------------------------------------------------------

TEST_F(MapPanelTest, AddressSearchCases) {
    int dialogs = 0;
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel&) { ++dialogs; });
    const struct {
        const char* text;
        int selectedIn;
        bool result;
        int selectedOut, count, level, boxes;
        double lat;  // where the map went (0: not checked)
    } cases[] = {
        {"", -1, false, -1, 0, 0, 0, 0},
        {"丸の内", -1, true, 0, 1, 4, 0, 35.6812},
        {"梅田", 2, true, 2, 3, 3, 0, 34.7030},
        {"どこにもない", -1, false, -1, 0, 3, 1, 0},  // level of the last success kept
        {"梅田", 5, false, -1, 3, 3, 0, 0},
    };
    for (const auto& c : cases) {
        boxes.clear();
        std::int32_t selected = c.selectedIn;
        EXPECT_EQ(panel.SearchAddress(QString::fromUtf8(c.text), selected), c.result) << c.text;
        EXPECT_EQ(selected, c.selectedOut) << c.text;
        EXPECT_EQ(panel.ResultCount(), c.count) << c.text;
        EXPECT_EQ(panel.ResultLevel(), c.level) << c.text;
        ASSERT_EQ(boxes.size(), c.boxes) << c.text;
        if (c.boxes) {
            EXPECT_EQ(boxes[0].prompt, QStringLiteral("住所検索に失敗しました。"));
            EXPECT_EQ(boxes[0].title, QStringLiteral("住所検索失敗"));
        }
        if (c.lat > 0) {
            EXPECT_NEAR(panel.CurrentPoint()->Latitude() / 3600000.0, c.lat, 1e-5) << c.text;
        }
    }
    EXPECT_EQ(dialogs, 0);

    // A product without address data opens without a box and finds nothing.
    fPAtlasPanelSV bare;
    bare.setMapItem(std::make_shared<cPAtlasMapItem>());
    boxes.clear();
    bare.MapOpen();
    EXPECT_TRUE(boxes.isEmpty());
    std::int32_t selected = -1;
    EXPECT_FALSE(bare.SearchAddress(QStringLiteral("丸の内"), selected));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("住所検索に失敗しました。"));
}

TEST_F(MapPanelTest, PinPointAsksOnceAndTheDialogMovesThePanel) {
    int dialogs = 0;
    QList<std::int32_t> centres;
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel& dlg) {
        ++dialogs;
        EXPECT_EQ(dlg.list()->count(), 3);
        EXPECT_EQ(dlg.list()->currentRow(), 0);
        EXPECT_TRUE(dlg.CentermarkVisible);
        centres << panel.view()->center().lat;  // moved to entry 0 on opening
        dlg.show();
        QListWidgetItem* second = dlg.list()->item(1);
        QTest::mouseClick(dlg.list()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          dlg.list()->visualItemRect(second).center());
        centres << panel.view()->center().lat;
        dlg.centerBox()->click();
        dlg.closeButton()->click();
    });
    EXPECT_FALSE(panel.PinPoint());  // no address text
    panel.setAddressString(QStringLiteral("梅田"));
    ASSERT_TRUE(panel.PinPoint());
    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(centres.size(), 2);
    EXPECT_NEAR(centres[0] / 3600000.0, 34.7000, 1e-5);
    EXPECT_NEAR(centres[1] / 3600000.0, 34.7010, 1e-5);
    EXPECT_TRUE(panel.Centermark());
    EXPECT_EQ(panel.ResultLevel(), 5);
    EXPECT_EQ(panel.BookmarkPoint()->Latitude(), panel.CurrentPoint()->Latitude());
    EXPECT_FALSE(panel.bookmarkElement().isEmpty());

    panel.MoveTo(mas(35.0), mas(139.0), false, true);
    ASSERT_TRUE(panel.PinPoint());  // the remembered choice, no dialog
    EXPECT_EQ(dialogs, 1);
    EXPECT_NEAR(panel.CurrentPoint()->Latitude() / 3600000.0, 34.7010, 1e-5);
    panel.setAddressString(QStringLiteral("梅田"));
    ASSERT_TRUE(panel.PinPoint());
    EXPECT_EQ(dialogs, 2);
}

TEST_F(MapPanelTest, TheModalDialogIsOwnedByThePanelAndAnswersOnClosing) {
    QWidget* owner = nullptr;
    QPoint at;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<fPAtlasAddrSel*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        owner = dlg->parentWidget();
        at = dlg->pos();
        dlg->list()->setCurrentRow(2);
        dlg->close();  // the window's close box
    });
    std::int32_t selected = -1;
    ASSERT_TRUE(panel.SearchAddress(QStringLiteral("梅田"), selected));
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(owner, &panel);
    EXPECT_EQ(at, panel.mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(panel.ResultLevel(), 3);
    EXPECT_EQ(fPAtlasAddrSel::shared().parentWidget(), nullptr);  // let go afterwards
}

TEST_F(MapPanelTest, MovesSetTheCurrentPointAndTheScale) {
    // MoveTo: the given point; without keeping the layer, the reserved layer's scale
    // or else the smallest one.
    panel.MoveTo(mas(35.5), mas(139.5), false, false);
    EXPECT_EQ(panel.CurrentPoint()->Latitude(), mas(35.5));
    EXPECT_EQ(panel.view()->scale(), 1000);
    panel.setReservedLayerID(QStringLiteral("scale_25000"));
    panel.MoveTo(mas(35.6), mas(139.6), false, false);
    EXPECT_EQ(panel.view()->scale(), 25000);
    panel.setLayerID(QStringLiteral("scale_10000"));
    panel.MoveTo(mas(35.7), mas(139.7), true, false);
    EXPECT_EQ(panel.view()->scale(), 10000);
    // EncryptedMoveTo: the view's centre in the panel's datum.
    QString latText, lonText;
    MapView::toTexts({mas(34.0), mas(135.0), QStringLiteral("tokyo")}, latText, lonText);
    panel.EncryptedMoveTo(latText, lonText, true, false);
    const MapView::Position c = panel.view()->center();
    EXPECT_EQ(panel.CurrentPoint()->Latitude(), c.lat);
    EXPECT_EQ(panel.CurrentPoint()->Longitude(), c.lon);
    EXPECT_NE(panel.CurrentPoint()->Latitude(), mas(34.0));  // converted from Tokyo
    // MoveCenter with no position does nothing.
    panel.CurrentPoint()->setLatitude(0);
    panel.MoveCenter();
    EXPECT_EQ(panel.view()->center().lat, c.lat);
}

TEST_F(MapPanelTest, HandlersMayCallBackIntoThePanel) {
    // The map window's redraw after a change of scale runs inside the notice.
    auto web = std::make_shared<cGeopoint>();
    web->setLatitude(mas(35.6815));
    web->setLongitude(mas(139.7675));
    web->setID(1);
    web->setFlag(true);
    panel.BookmarkPoint()->setLatitude(mas(35.6813));
    panel.BookmarkPoint()->setLongitude(mas(139.7672));
    int redraws = 0;
    auto redraw = [&] {
        ++redraws;
        panel.Currentmark();
        panel.Bookmark();
        panel.DrawMeasure();
        panel.GooglemapMark(web);
    };
    QObject::connect(events.get(), &cPAtlasPanelEvent::LayerChanged, redraw);
    QObject::connect(events.get(), &cPAtlasPanelEvent::MagnifyChanged, redraw);
    panel.setLayerID(QStringLiteral("scale_10000"));
    panel.setMagnify(2.0);
    panel.MoveTo(mas(35.6812), mas(139.7671), false, false);  // back to the smallest scale
    EXPECT_EQ(redraws, 3);
    EXPECT_FALSE(panel.pointerElement().isEmpty());
    EXPECT_FALSE(panel.bookmarkElement().isEmpty());
    EXPECT_TRUE(panel.view()->hasElement(web->Element()));
    EXPECT_EQ(panel.view()->elementCount(), 3);
    EXPECT_DOUBLE_EQ(panel.Magnify(), 2.0);
    EXPECT_EQ(panel.LayerID(), QStringLiteral("scale_1000"));
}

// ---- marks --------------------------------------------------------------------

TEST_F(MapPanelTest, MarksFollowTheirPointsFlagsAndIds) {
    MapView* v = panel.view();
    panel.Currentmark();
    const QString pointer = panel.pointerElement();
    ASSERT_FALSE(pointer.isEmpty());
    panel.CurrentPoint()->setLatitude(0);
    panel.Currentmark();
    EXPECT_EQ(panel.pointerElement(), pointer);  // kept
    EXPECT_TRUE(v->hasElement(pointer));

    // The bookmark sits 7 pixels left and up, labelled as aligned.
    auto bm = panel.BookmarkPoint();
    bm->setLatitude(mas(35.681236));
    bm->setLongitude(mas(139.767125));
    bm->setTag(QStringLiteral("物件"));
    panel.setBookmarkAlign(1);
    panel.Bookmark();
    ASSERT_FALSE(panel.bookmarkElement().isEmpty());
    const QPointF at = v->pixelOf(v->elementPositions(panel.bookmarkElement()).first());
    const QPointF own = v->pixelOf({bm->Latitude(), bm->Longitude(), QString()});
    EXPECT_NEAR(at.x() - own.x(), -7, 1);
    EXPECT_NEAR(at.y() - own.y(), -7, 1);
    EXPECT_EQ(v->elementStyle(panel.bookmarkElement())->labelPosition, MapView::LabelAbove);
    bm->setFlag(false);
    const QString oldBookmark = panel.bookmarkElement();
    panel.Bookmark();
    EXPECT_TRUE(panel.bookmarkElement().isEmpty());
    EXPECT_FALSE(v->hasElement(oldBookmark));

    // Web-map point: drawn while stored and shown; ID 0 deletes and empties Element.
    auto web = std::make_shared<cGeopoint>();
    web->setLatitude(mas(35.68));
    web->setLongitude(mas(139.76));
    web->setID(3);
    web->setFlag(true);
    panel.GooglemapMark(web);
    const QString webMark = web->Element();
    ASSERT_FALSE(webMark.isEmpty());
    panel.GooglemapMark(nullptr);
    web->setID(0);
    panel.GooglemapMark(web);
    EXPECT_TRUE(web->Element().isEmpty());
    EXPECT_FALSE(v->hasElement(webMark));
    web->setID(3);
    panel.GooglemapMark(web);

    // Local information: the list draws a point at latitude 0; the single call does not.
    auto list = std::make_shared<cGeopointList>();
    cGeopoint local;
    local.setLatitude(0);
    local.setLongitude(mas(139.7));
    local.setID(1);
    local.setFlag(true);
    local.setAlign(3);
    list->Add(local);
    panel.LocalinfoMarkAlls(list);
    const auto drawn = list->Item(0);
    ASSERT_FALSE(drawn->Element().isEmpty());
    EXPECT_EQ(v->elementStyle(drawn->Element())->labelPosition, MapView::LabelLeft);
    auto single = std::make_shared<cGeopoint>(local);
    panel.LocalinfoMark(single);
    EXPECT_TRUE(single->Element().isEmpty());

    // AllClear keeps the web-map and local marks and reports both clearings.
    panel.AllClear();
    EXPECT_TRUE(v->hasElement(web->Element()));
    EXPECT_TRUE(v->hasElement(drawn->Element()));
    EXPECT_FALSE(v->hasElement(pointer));
    EXPECT_EQ(panel.CurrentPoint()->Longitude(), 0);
    EXPECT_EQ(panel.BookmarkPoint()->Latitude(), 0);
    EXPECT_EQ(log, (QStringList{QStringLiteral("RegionCleaned"), QStringLiteral("MeasureCleaned")}));
}

TEST_F(MapPanelTest, PointerModeClicksPickAndBookmark) {
    panel.setOperator(0);
    press({200, 150});
    release({200, 150});
    EXPECT_EQ(log, QStringList{QStringLiteral("PointClicked")});
    std::int32_t x = 0, y = 0;
    panel.LatLongToLog(panel.CurrentPoint()->Latitude(), panel.CurrentPoint()->Longitude(), x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(200, 150));
    EXPECT_FALSE(panel.pointerElement().isEmpty());
    EXPECT_EQ(panel.BookmarkPoint()->Latitude(), panel.CurrentPoint()->Latitude());
    EXPECT_FALSE(panel.bookmarkElement().isEmpty());
    drag({210, 160});
    EXPECT_NE(lastMove.first, 0);  // the position under the mouse was reported

    panel.setAllowBookmark(false);
    const QString bookmark = panel.bookmarkElement();
    press({300, 300});
    release({300, 300});
    EXPECT_EQ(panel.bookmarkElement(), bookmark);
}

// ---- region ---------------------------------------------------------------------

TEST_F(MapPanelTest, RegionDrawMoveResizeWithTheMouse) {
    panel.setOperator(1);
    // Drawn from bottom-right to top-left: corner 0 ends top-left.
    press({400, 300});
    EXPECT_EQ(panel.tools().regionState(), 1);
    drag({300, 250});
    drag({200, 200});
    release({200, 200});
    EXPECT_EQ(panel.tools().regionState(), 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("RegionChanged")});
    EXPECT_EQ(cornerPixel(0), QPoint(200, 200));
    EXPECT_EQ(cornerPixel(1), QPoint(400, 300));
    EXPECT_FALSE(panel.tools().regionElement().isEmpty());
    EXPECT_TRUE(panel.view()->mouseDragging());

    // A press on x0+4, y0+4 grabs handle 0 with the diagonal cursor.
    press({204, 204});
    EXPECT_EQ(panel.tools().regionState(), 4);
    EXPECT_EQ(panel.tools().resizeHandle(), 0);
    EXPECT_EQ(panel.cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_FALSE(panel.view()->mouseDragging());
    drag({180, 190});
    release({180, 190});
    EXPECT_EQ(cornerPixel(0), QPoint(180, 190));
    EXPECT_EQ(cornerPixel(1), QPoint(400, 300));
    EXPECT_EQ(panel.tools().resizeHandle(), -1);

    // Inside the bands the whole rectangle moves and keeps its pixel size.
    const auto centre = panel.view()->center();
    press({300, 250});
    EXPECT_EQ(panel.tools().regionState(), 3);
    EXPECT_EQ(panel.cursor().shape(), Qt::SizeAllCursor);
    drag({330, 270});
    release({330, 270});
    EXPECT_EQ(cornerPixel(0), QPoint(210, 210));
    EXPECT_EQ(cornerPixel(1), QPoint(430, 320));
    EXPECT_EQ(panel.view()->center().lat, centre.lat);  // the map did not drag

    // Hovering shows the handle cursors.
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } hovers[] = {{{320, 210}, Qt::SizeVerCursor}, {{430, 212}, Qt::SizeBDiagCursor},
                  {{212, 260}, Qt::SizeHorCursor}, {{430, 320}, Qt::SizeFDiagCursor},
                  {{600, 50}, Qt::ArrowCursor}};
    for (const auto& h : hovers) {
        sendMouse(canvas(), QEvent::MouseMove, h.at, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(panel.cursor().shape(), h.shape) << h.at.x() << "," << h.at.y();
    }

    panel.ClearRegion();
    EXPECT_EQ(panel.tools().regionState(), 0);
    EXPECT_EQ(panel.RegionPoints()->Count(), 0);
    EXPECT_FALSE(panel.view()->mouseDragging());  // mode 1
    EXPECT_EQ(log.last(), QStringLiteral("RegionCleaned"));
}

TEST_F(MapPanelTest, RegionClickWithoutMovingLeavesOnePoint) {
    panel.setOperator(1);
    press({120, 120});
    release({120, 120});
    EXPECT_EQ(panel.tools().regionState(), 2);
    EXPECT_EQ(panel.RegionPoints()->Count(), 1);
    EXPECT_TRUE(panel.tools().regionElement().isEmpty());
    panel.DrawRegion();
    EXPECT_TRUE(panel.tools().regionElement().isEmpty());
    press({200, 200});  // no new rectangle until ClearRegion
    drag({260, 260});
    release({260, 260});
    EXPECT_EQ(panel.RegionPoints()->Count(), 1);
}

// ---- measurement -----------------------------------------------------------------

TEST_F(MapPanelTest, MeasureTexts) {
    const struct {
        double metres;
        const char* text;
    } cases[] = {{999.6, "1000m 徒歩でおよそ 12分"},
                 {1234.5, "1.2km 徒歩でおよそ 15分"},
                 {79, "79m 徒歩でおよそ 0分"},
                 {80, "80m 徒歩でおよそ 1分"}};
    for (const auto& c : cases)
        EXPECT_EQ(cPAtlasPanelTools::MeasureText(c.metres), QString::fromUtf8(c.text)) << c.metres;
}

TEST_F(MapPanelTest, MeasureWithTheMouseUndoRedoAndClear) {
    panel.setOperator(2);
    EXPECT_EQ(panel.UndoMeasure(), 0);
    EXPECT_EQ(panel.RedoMeasure(), 0);
    cPAtlasPanelTools& t = panel.tools();
    press({100, 100});
    release({100, 100});
    EXPECT_FALSE(t.measureLineElement().isEmpty());
    EXPECT_FALSE(t.measureStartElement().isEmpty());
    EXPECT_TRUE(t.measureLabelElement().isEmpty());  // one point: no distance
    for (QPoint p : {QPoint(300, 100), QPoint(300, 300)}) {
        press(p);
        release(p);
    }
    EXPECT_EQ(log.count(QStringLiteral("MeasureChanged")), 3);
    const double metres = panel.view()->distance(
        {panel.view()->positionAt(100, 100), panel.view()->positionAt(300, 100), panel.view()->positionAt(300, 300)});
    EXPECT_EQ(t.measureLabel(), cPAtlasPanelTools::MeasureText(metres));
    EXPECT_FALSE(t.measureLabelElement().isEmpty());
    EXPECT_EQ(panel.view()->elementPositions(t.measureLabelElement()).size(), 1);

    EXPECT_EQ(panel.UndoMeasure(), 2);
    EXPECT_EQ(panel.RedoMeasure(), 0);
    EXPECT_EQ(panel.UndoMeasure(), 2);
    panel.ClearMeasure();
    EXPECT_EQ(log.last(), QStringLiteral("MeasureCleaned"));
    EXPECT_EQ(t.measurePoints()->Count(), 0);
    EXPECT_EQ(t.redoPoints()->Count(), 1);  // kept until the next release
    EXPECT_TRUE(t.measureLineElement().isEmpty());
    press({50, 50});
    EXPECT_EQ(t.redoPoints()->Count(), 1);
    release({50, 50});
    EXPECT_EQ(t.redoPoints()->Count(), 0);
}

// ---- capture ---------------------------------------------------------------------

TEST_F(MapPanelTest, CaptureSizeLimits) {
    QTemporaryDir dir;
    const struct {
        int w, h;
        bool ok;
        const char* message;
    } cases[] = {
        {16, 16, true, nullptr},
        {15, 40, false, "画像サイズの大きさが16ピクセルよりも小さい画像は作成できません。"},
        {40, 15, false, "画像サイズの大きさが16ピクセルよりも小さい画像は作成できません。"},
        {2401, 20, false, "画像サイズの大きさが2400ピクセルを超える画像は作成できません。"},
        {2400, 2400, true, nullptr},
    };
    for (const auto& c : cases) {
        boxes.clear();
        setRegion(100, 100, c.w, c.h);
        const QString element = panel.tools().regionElement();
        const QString file = dir.filePath(QStringLiteral("cap.jpg"));
        QFile::remove(file);
        EXPECT_EQ(panel.CaptureMapToFile(file), c.ok) << c.w << "x" << c.h;
        if (c.ok) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(QImage(file).size(), QSize(c.w, c.h));
            EXPECT_EQ(picture.pixmap().size(), QSize(c.w, c.h));
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes[0].title, QStringLiteral("画像保存エラー"));
            EXPECT_EQ(boxes[0].buttons & 0x70, int(MsgBox::vbExclamation));
            EXPECT_EQ(panel.tools().regionElement(), element);  // not touched
            EXPECT_FALSE(QFile::exists(file));
        }
        EXPECT_FALSE(panel.tools().regionElement().isEmpty());
    }
}

TEST_F(MapPanelTest, CaptureKeepsTheRectangleOutOfTheImageAndOnTheMap) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("region.jpg"));
    setRegion(150, 120, 200, 150);
    ASSERT_TRUE(panel.CaptureMapToFile(file));
    const QImage shot(file);
    ASSERT_EQ(shot.size(), QSize(200, 150));
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                ++blue;
        }
    EXPECT_LT(blue, 20);
    EXPECT_TRUE(panel.view()->hasElement(panel.tools().regionElement()));

    // Without a region: the whole visible map.
    panel.ClearRegion();
    ASSERT_TRUE(panel.CaptureMapToFile(file));
    EXPECT_EQ(QImage(file).size(), QSize(640, 480));
}

TEST_F(MapPanelTest, FailedCapturePutsTheRectangleBack) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("region.jpg"));
    setRegion(150, 120, 120, 90);
    panel.tools().setCaptureDrawer([](MapView&, QImage&, const MapView::Position&, int, int) { return false; });
    EXPECT_FALSE(panel.CaptureMapToFile(file));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("画像の転送に失敗しました"));
    EXPECT_EQ(boxes[0].buttons & 0x70, int(MsgBox::vbCritical));
    EXPECT_TRUE(panel.view()->hasElement(panel.tools().regionElement()));
    // The next capture is of the region again, not of the whole map.
    panel.tools().setCaptureDrawer([](MapView& v, QImage& img, const MapView::Position& c, int w, int h) {
        return v.drawArea(&img, c, w, h);
    });
    ASSERT_TRUE(panel.CaptureMapToFile(file));
    EXPECT_EQ(QImage(file).size(), QSize(120, 90));

    // A failed save puts it back too.
    boxes.clear();
    EXPECT_FALSE(panel.CaptureMapToFile(dir.filePath(QStringLiteral("no/such/folder/x.jpg"))));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(panel.view()->hasElement(panel.tools().regionElement()));
}

// ---- conversions -----------------------------------------------------------------

TEST_F(MapPanelTest, ConvertDatumAndPlaneConversions) {
    std::int32_t lat = mas(35.0), lon = mas(139.0), dLat = 7, dLon = 8;
    QString wgs = QStringLiteral("WGS84"), tokyo = QStringLiteral("tokyo"), lower = QStringLiteral("wgs84");
    EXPECT_FALSE(panel.ConvertDatum(lat, lon, dLat, dLon, wgs, tokyo));
    EXPECT_EQ(dLat, 7);
    EXPECT_EQ(dLon, 8);
    EXPECT_FALSE(panel.ConvertDatum(lat, lon, dLat, dLon, tokyo, lower));
    const double phi = 35.0, lambda = 139.0;
    EXPECT_EQ(dLat, std::int32_t(std::nearbyint((phi - 0.00010695 * phi + 0.000017464 * lambda + 0.0046017) * 3600000)));
    EXPECT_EQ(dLon, std::int32_t(std::nearbyint((lambda - 0.000046038 * phi - 0.000083043 * lambda + 0.01004) * 3600000)));

    double x = 0, y = 0;
    panel.LatLongToMeter(mas(35.69), mas(139.77), x, y);
    std::int32_t backLat = 0, backLon = 0;
    panel.MeterToLatLong(x, y, backLat, backLon);
    EXPECT_LE(std::abs(backLat - mas(35.69)), 2);
    EXPECT_LE(std::abs(backLon - mas(139.77)), 2);
}

} // namespace
