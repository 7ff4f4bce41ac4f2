// The map panels in a test host that opens them as the map window does: the event
// holder, opening, address search with the candidate dialog, marks, the mouse on
// the canvas (region, measurement), capture limits and the rectangle around a
// capture, and the datum conversion. What both panels share runs as typed tests over
// the SV and the W2 panel; each panel's own points are tested on that panel.

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <type_traits>

#include "map/AddressGeocoder.h"
#include "map/cGeoCoderManager.h"
#include "map/mPAtlasHelper.h"
#include "map/panels/cPAtlasPanelEvent.h"
#include "map/panels/fPAtlasAddrSel.h"
#include "map/panels/fPAtlasPanelSV.h"
#include "map/panels/fPAtlasPanelW2.h"
#include "platform/dialogs/MessageService.h"
#include "platform/map/MapView.h"

namespace {

// Degrees to the panels' unit, rounded to the nearest: 35.681236 becomes 128452450. Expected
// positions go through this as well and can be compared exactly after MoveTo.
std::int32_t mas(double degrees) { return std::int32_t(std::lround(degrees * 3600000.0)); }

// Candidates by keyword; coordinate texts are Tokyo-datum milli-arc-seconds.
struct FakeHit {
    const char* address;
    double lat, lon;  // WGS84 degrees
    int level;
};
// Finds a list by the exact keyword. The lists are statics because a reference is returned, and an
// unknown keyword gives the empty one.
const QList<FakeHit>& hitsFor(const QString& keyword) {
    static const QList<FakeHit> none;
    static const QList<FakeHit> one = {{"東京都千代田区丸の内１丁目", 35.6812, 139.7671, 4}};
    static const QList<FakeHit> three = {{"大阪府大阪市北区梅田１丁目", 34.7000, 135.4960, 4},
                                         {"大阪府大阪市北区梅田２丁目", 34.7010, 135.4940, 5},
                                         {"大阪府大阪市北区梅田３丁目", 34.7030, 135.4920, 3}};
    // The geocoder's level-0 candidate (a prefecture alone) is no usable hit.
    static const QList<FakeHit> withLevel0 = {{"東京都府中市本町", 35.6681, 139.4776, 3},
                                              {"東京都", 35.6895, 139.6917, 0},
                                              {"東京都町田市本町", 35.5461, 139.4457, 4}};
    if (keyword == QStringLiteral("丸の内"))
        return one;
    if (keyword == QStringLiteral("本町"))
        return withLevel0;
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
            // The table is in WGS84 but the answers are Tokyo-datum texts, so the point is
            // converted here and the panel has to convert it back. This round trip is why the
            // searches below are compared to 1e-5 degrees, which is 36 units.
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
    // Built by hand so that the held buttons can be given: a drag needs LeftButton held and a
    // hover none, while button itself is NoButton for a move. sendEvent runs the handler before it
    // returns.
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// What differs between the panels in the host.
template <class Panel>
struct PanelKind;
// The primary template is only declared, so a further panel without its own facts fails to
// compile. layer5000 is the key of the 1:5000 layer, which SV names by scale and W2 by number.
template <>
struct PanelKind<fPAtlasPanelSV> {
    static constexpr const char* code = "PROATLASSV";
    static constexpr const char* title = "プロアトラスSV";
    static constexpr const char* canvas = "GeoFramework1";
    static constexpr const char* layer5000 = "scale_5000";
    static constexpr bool centerBoxShown = true;
};
template <>
struct PanelKind<fPAtlasPanelW2> {
    static constexpr const char* code = "PROATLASW2";
    static constexpr const char* title = "プロアトラスW2";
    static constexpr const char* canvas = "GeoDrive21";
    static constexpr const char* layer5000 = "6";
    static constexpr bool centerBoxShown = false;
};

// Host for one panel type. SetUp opens the panel at 640 x 480 around a fixed point at 1:5000 and
// then empties the log, so a test begins with an open map and without the events of the opening.
template <class Panel>
class PanelTest : public ::testing::Test {
protected:
    using Kind = PanelKind<Panel>;
    void SetUp() override {
        // The factory and the message handler are process-wide and go in before anything opens: a
        // box would otherwise wait for a user, and address.db is just a name that the fake
        // accepts.
        cGeoCoderManager::setFactory([] { return std::make_unique<FakeGeocoder>(); });
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        // The map window's order of opening.
        auto item = std::make_shared<cPAtlasMapItem>();
        item->setCode(QString::fromLatin1(Kind::code));
        item->setTitle(QString::fromUtf8(Kind::title));
        item->setAddress(QStringLiteral("address.db"));
        item->setPackage(QStringLiteral("/srv/maps/package"));
        panel.setMapItem(item);
        panel.setDatum(QStringLiteral("wgs84"));
        panel.setMapIconDirectory(MapView::iconFolder());
        // Listeners and handler are connected before MapOpen, because MapInitialized is raised
        // while MapOpen is still running.
        events = std::make_shared<cPAtlasPanelEvent>();
        listen(*events);
        panel.setEventHandler(events);
        panel.setImagekitControl(&image);
        panel.setPictureBoxControl(&picture);
        panel.setMapCode(QString::fromLatin1(Kind::code));
        panel.setAllowBookmark(true);
        panel.setMemoryCacheSize(0);
        panel.resize(640, 480);
        // A fixed resolution keeps the relation between map scale and pixels independent of the
        // machine's screen.
        panel.view()->setDpi(96);
        panel.MapOpen();
        panel.MoveTo(mas(35.681236), mas(139.767125), false, false);
        // Set after the move, since a MoveTo that does not keep the layer sets a scale of its own:
        // 1:1000 for SV here, as MovesSetTheCurrentPointAndTheScale shows.
        panel.setLayerID(QString::fromLatin1(Kind::layer5000));
        log.clear();
    }
    void TearDown() override {
        // The hooks hold this or locals of the test by reference, so they must be gone before
        // those end and the next test begins.
        fPAtlasAddrSel::setShowHook({});
        MsgBox::setHandler({});
        cGeoCoderManager::setFactory({});
    }
    void listen(cPAtlasPanelEvent& e) {
        // Makes a handler that writes one event name to the log. Names stand in the order raised,
        // and several tests compare the log as a whole.
        auto note = [this](const char* what) { return [this, what] { log << QString::fromLatin1(what); }; };
        QObject::connect(&e, &cPAtlasPanelEvent::MapInitialized, note("MapInitialized"));
        QObject::connect(&e, &cPAtlasPanelEvent::LayerLoadedAll, note("LayerLoadedAll"));
        QObject::connect(&e, &cPAtlasPanelEvent::RegionChanged, note("RegionChanged"));
        QObject::connect(&e, &cPAtlasPanelEvent::RegionCleaned, note("RegionCleaned"));
        QObject::connect(&e, &cPAtlasPanelEvent::MeasureChanged, note("MeasureChanged"));
        QObject::connect(&e, &cPAtlasPanelEvent::MeasureCleaned, note("MeasureCleaned"));
        QObject::connect(&e, &cPAtlasPanelEvent::PointClicked,
                         [this](std::int32_t, std::int32_t) { log << QStringLiteral("PointClicked"); });
        // Positions under the mouse are kept apart from the log; otherwise the moves of a drag
        // would break the exact comparisons.
        QObject::connect(&e, &cPAtlasPanelEvent::LatLongChangeed, [this](std::int32_t lat, std::int32_t lon) {
            lastMove = {lat, lon};
        });
    }
    // Found by object name, and null if no child has it. The mouse helpers below send to this
    // widget and not to the panel, so their points are canvas pixels.
    QWidget* canvas() { return panel.template findChild<QWidget*>(QString::fromLatin1(Kind::canvas)); }
    void press(QPoint p) { QTest::mousePress(canvas(), Qt::LeftButton, Qt::NoModifier, p); }
    void release(QPoint p) { QTest::mouseRelease(canvas(), Qt::LeftButton, Qt::NoModifier, p); }
    void drag(QPoint to) { sendMouse(canvas(), QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton); }
    // Pixel position of region corner i, through the panel's own conversion. Corners are stored as
    // latitude and longitude, so the result follows the present scale and centre.
    QPoint cornerPixel(int i) {
        const auto p = panel.RegionPoints()->Item(i);
        std::int32_t x = 0, y = 0;
        panel.LatLongToLog(p->Latitude(), p->Longitude(), x, y);
        return {x, y};
    }
    // A region of exactly w x h pixels with its top-left corner at (x, y).
    void setRegion(int x, int y, int w, int h) {
        // Bypasses the mouse: two corners are put straight into the panel's list and DrawRegion
        // makes the rectangle. 16 x 16 at (100, 100) gives the corners (100, 100) and (116, 116).
        // The size may go far beyond the 640 x 480 panel.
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

    Panel panel;
    std::shared_ptr<cPAtlasPanelEvent> events;
    mPAtlasHelper::ImageHolder image;
    QLabel picture;
    QStringList log;
    QList<MsgBox::Request> boxes;
    QPair<std::int32_t, std::int32_t> lastMove;
};

using MapPanelTest = PanelTest<fPAtlasPanelSV>;
using MapPanelW2Test = PanelTest<fPAtlasPanelW2>;

// Adds nothing but a name for the shared tests. The base depends on the template parameter, so a
// test body reaches members through this->, which is why many begin with references to them.
template <class Panel>
class MapPanelBothTest : public PanelTest<Panel> {};
struct PanelNames {
    // Gives the typed tests SV or W2 as suffix instead of a bare index.
    template <class Panel>
    static std::string GetName(int) {
        return std::is_same_v<Panel, fPAtlasPanelSV> ? "SV" : "W2";
    }
};
using BothPanels = ::testing::Types<fPAtlasPanelSV, fPAtlasPanelW2>;
TYPED_TEST_SUITE(MapPanelBothTest, BothPanels, PanelNames);

// ---- opening and properties -------------------------------------------------

TEST_F(MapPanelTest, OpeningRaisesInitializedAndFillsTheLists) {
    // A second panel that SetUp has not touched, to see the closed state: a set magnification is
    // kept, the layer list exists but is empty, and the current point is null until MapOpen.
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
    // Key and name are the same percentage here; joined into one text, a single comparison checks
    // the seven entries and their order.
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
    // LayerLoadedAll was not among the events raised within MapOpen; it comes through the event
    // loop, which is run for up to 50 x 10 ms and left as soon as the event is there.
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

    // Closing drops the points and the sheets. The second opening must build the lists afresh and
    // not add to the old ones: 7 magnifications and 6 sheets, not twice as many.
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

TYPED_TEST(MapPanelBothTest, WithoutEventHandlerEverythingWorksSilently) {
    auto& log = this->log;
    // quiet gets no event handler, so these calls have nobody to notify and must still do their
    // work. The log listens to the fixture's panel and must stay empty.
    TypeParam quiet;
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

TYPED_TEST(MapPanelBothTest, OperatorModesSetTheViewsDragging) {
    auto& panel = this->panel;
    auto& log = this->log;
    // Mode 0 lets the view drag the map, 1 and 2 take dragging away so that the mouse can draw a
    // region or measure, and 3 leaves what was there, hence its two rows.
    const struct {
        int mode;
        bool before, after;
    } cases[] = {{0, false, true}, {1, true, false}, {2, true, false}, {3, true, true}, {3, false, false}};
    for (const auto& c : cases) {
        panel.view()->setMouseDragging(c.before);
        panel.setOperator(c.mode);
        EXPECT_EQ(panel.view()->mouseDragging(), c.after) << c.mode;
    }
    // Mode 3 is kept; presses change no point, region or measurement.
    panel.setOperator(3);
    EXPECT_EQ(panel.Operator(), 3);
    const std::int32_t lat = panel.CurrentPoint()->Latitude();
    this->press({100, 100});
    this->drag({150, 150});
    this->release({150, 150});
    EXPECT_EQ(panel.CurrentPoint()->Latitude(), lat);
    EXPECT_EQ(panel.RegionPoints()->Count(), 0);
    EXPECT_EQ(panel.tools().measurePoints()->Count(), 0);
    EXPECT_TRUE(log.isEmpty());
}

// ---- address search ----------------------------------------------------------

TYPED_TEST(MapPanelBothTest, AddressSearchCases) {
    auto& panel = this->panel;
    auto& boxes = this->boxes;
    int dialogs = 0;
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel&) { ++dialogs; });
    // The rows run on one panel and build on each other: level 3 in the fourth row is left from
    // the third. Empty text is refused silently, a text without hits shows a box, and index 5 of
    // three hits fails without one, with the count still 3.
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
        // Goes in and out by reference: -1 means no choice yet, and a valid index takes that hit
        // without asking. On failure it comes back as -1.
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
}

// The level-0 candidate is skipped: the dialog lists the usable ones only, and the
// choice moves to its own point.
TYPED_TEST(MapPanelBothTest, TheDialogListsOnlyUsableCandidates) {
    auto& panel = this->panel;
    QStringList listed, latitudes;
    bool boxShown = true;
    // Runs in place of the modal dialog, after the list has been filled. The row left current when
    // the hook returns is the answer.
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel& dlg) {
        for (int i = 0; i < dlg.list()->count(); ++i)
            listed << dlg.list()->item(i)->text();
        latitudes = dlg.Latitude;
        // isHidden and not isVisible: the dialog itself is not shown here, and a child of an
        // unshown window does not count as visible.
        boxShown = dlg.CentermarkVisible && !dlg.centerBox()->isHidden();
        dlg.list()->setCurrentRow(1);
    });
    std::int32_t selected = -1;
    ASSERT_TRUE(panel.SearchAddress(QStringLiteral("本町"), selected));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("東京都府中市本町"), QStringLiteral("東京都町田市本町")}));
    EXPECT_EQ(latitudes.size(), 2);
    EXPECT_FALSE(latitudes.contains(QString()));
    EXPECT_EQ(boxShown, TestFixture::Kind::centerBoxShown);
    // Index 1 counts the usable candidates, 府中市 and 町田市. In the geocoder's own list index 1 is 東京都
    // with level 0, so a mix-up of the two would show in the level and the position.
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(panel.ResultCount(), 2);
    EXPECT_EQ(panel.ResultLevel(), 4);
    EXPECT_NEAR(panel.CurrentPoint()->Latitude() / 3600000.0, 35.5461, 1e-5);
    EXPECT_NEAR(panel.CurrentPoint()->Longitude() / 3600000.0, 139.4457, 1e-5);
}

TEST_F(MapPanelTest, AProductWithoutAddressDataFindsNothing) {
    // A product without address data opens without a box and finds nothing.
    fPAtlasPanelSV bare;
    // The fake would find 丸の内 if asked, so the failed search shows that an item without an address
    // file gets no answer from it. Opening is silent; the search shows the box.
    bare.setMapItem(std::make_shared<cPAtlasMapItem>());
    boxes.clear();
    bare.MapOpen();
    EXPECT_TRUE(boxes.isEmpty());
    std::int32_t selected = -1;
    EXPECT_FALSE(bare.SearchAddress(QStringLiteral("丸の内"), selected));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("住所検索に失敗しました。"));
}

TYPED_TEST(MapPanelBothTest, PinPointAsksOnceAndTheDialogMovesThePanel) {
    auto& panel = this->panel;
    int dialogs = 0;
    QList<std::int32_t> centres;
    // Plays the user: the dialog opens on row 0, a click on row 1 moves the map at once, then the
    // centre box is ticked and the dialog closed. centres records the view before and after the
    // click.
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel& dlg) {
        ++dialogs;
        EXPECT_EQ(dlg.list()->count(), 3);
        EXPECT_EQ(dlg.list()->currentRow(), 0);
        EXPECT_EQ(dlg.CentermarkVisible, TestFixture::Kind::centerBoxShown);
        centres << panel.view()->center().lat;  // moved to entry 0 on opening
        // Shown for real, since the click needs the laid-out position of the second row.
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

    // Moved away first, so that the second PinPoint has to bring the map back to the remembered
    // hit.
    panel.MoveTo(mas(35.0), mas(139.0), false, true);
    ASSERT_TRUE(panel.PinPoint());  // the remembered choice, no dialog
    EXPECT_EQ(dialogs, 1);
    EXPECT_NEAR(panel.CurrentPoint()->Latitude() / 3600000.0, 34.7010, 1e-5);
    // Setting the text, even the same one, forgets the choice, and the dialog comes again.
    panel.setAddressString(QStringLiteral("梅田"));
    ASSERT_TRUE(panel.PinPoint());
    EXPECT_EQ(dialogs, 2);
}

TYPED_TEST(MapPanelBothTest, TheModalDialogIsOwnedByThePanelAndAnswersOnClosing) {
    auto& panel = this->panel;
    QWidget* owner = nullptr;
    QPoint at;
    // Queued before the search, because SearchAddress blocks in the dialog's own event loop; the
    // timer fires in there and finds the dialog as the active modal widget.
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
    // The dialog is one shared object. Left as a child it would be deleted together with the
    // panel.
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
    // Latitude 0 stands for no position, so the map stays where the coordinate texts had put it.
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
    // Calls back into the panel while setLayerID, setMagnify or MoveTo is still running, so the
    // panel's state must already be usable when it raises the event.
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
    // One redraw each for the change to 1:10000, the magnification and the return to 1:1000.
    EXPECT_EQ(redraws, 3);
    EXPECT_FALSE(panel.pointerElement().isEmpty());
    EXPECT_FALSE(panel.bookmarkElement().isEmpty());
    EXPECT_TRUE(panel.view()->hasElement(web->Element()));
    // Pointer, bookmark and web mark, one of each after three redraws: drawing again replaces a
    // mark and does not add a second. DrawMeasure has no points and adds nothing.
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
    // Latitude 0 means no point. Currentmark then leaves the drawn pointer as it is; AllClear at
    // the end is what removes it.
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
    // Compares where the mark was put with where its point lies, both in pixels; 1 pixel is left
    // for rounding.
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
    // Drawn again, to have a web mark that AllClear must leave in place.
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

TYPED_TEST(MapPanelBothTest, PointerModeClicksPickAndBookmark) {
    auto& panel = this->panel;
    auto& log = this->log;
    auto& lastMove = this->lastMove;
    panel.setOperator(0);
    this->press({200, 150});
    this->release({200, 150});
    EXPECT_EQ(log, QStringList{QStringLiteral("PointClicked")});
    std::int32_t x = 0, y = 0;
    // Back to pixels: the picked point must lie under the click. It is stored in whole coordinate
    // units, yet has to come back to the very same pixel.
    panel.LatLongToLog(panel.CurrentPoint()->Latitude(), panel.CurrentPoint()->Longitude(), x, y);
    EXPECT_EQ(QPoint(x, y), QPoint(200, 150));
    EXPECT_FALSE(panel.pointerElement().isEmpty());
    EXPECT_EQ(panel.BookmarkPoint()->Latitude(), panel.CurrentPoint()->Latitude());
    EXPECT_FALSE(panel.bookmarkElement().isEmpty());
    this->drag({210, 160});
    EXPECT_NE(lastMove.first, 0);  // the position under the mouse was reported

    // With bookmarks off, the second click must leave the bookmark alone; the unchanged element id
    // shows that it was not drawn again.
    panel.setAllowBookmark(false);
    const QString bookmark = panel.bookmarkElement();
    this->press({300, 300});
    this->release({300, 300});
    EXPECT_EQ(panel.bookmarkElement(), bookmark);
}

// ---- region ---------------------------------------------------------------------

TYPED_TEST(MapPanelBothTest, RegionDrawMoveResizeWithTheMouse) {
    auto& panel = this->panel;
    auto& log = this->log;
    panel.setOperator(1);
    // Drawn from bottom-right to top-left: corner 0 ends top-left.
    this->press({400, 300});
    // The states as the steps of this test show them: 0 no region, 1 being drawn, 2 drawn, 3 being
    // moved, 4 being resized.
    EXPECT_EQ(panel.tools().regionState(), 1);
    this->drag({300, 250});
    this->drag({200, 200});
    this->release({200, 200});
    EXPECT_EQ(panel.tools().regionState(), 2);
    EXPECT_EQ(log, QStringList{QStringLiteral("RegionChanged")});
    EXPECT_EQ(this->cornerPixel(0), QPoint(200, 200));
    EXPECT_EQ(this->cornerPixel(1), QPoint(400, 300));
    EXPECT_FALSE(panel.tools().regionElement().isEmpty());
    EXPECT_TRUE(panel.view()->mouseDragging());

    // A press on x0+4, y0+4 grabs handle 0 with the diagonal cursor.
    this->press({204, 204});
    EXPECT_EQ(panel.tools().regionState(), 4);
    EXPECT_EQ(panel.tools().resizeHandle(), 0);
    EXPECT_EQ(panel.cursor().shape(), Qt::SizeFDiagCursor);
    EXPECT_FALSE(panel.view()->mouseDragging());
    // The corner goes to the mouse itself, without the 4 pixels between press and corner: (180,
    // 190) and not (176, 186). The opposite corner stays.
    this->drag({180, 190});
    this->release({180, 190});
    EXPECT_EQ(this->cornerPixel(0), QPoint(180, 190));
    EXPECT_EQ(this->cornerPixel(1), QPoint(400, 300));
    EXPECT_EQ(panel.tools().resizeHandle(), -1);

    // Inside the bands the whole rectangle moves and keeps its pixel size.
    const auto centre = panel.view()->center();
    // Here the distance counts: (300, 250) to (330, 270) is +30, +20, so (180, 190) becomes (210,
    // 210) and (400, 300) becomes (430, 320), still 220 x 110.
    this->press({300, 250});
    EXPECT_EQ(panel.tools().regionState(), 3);
    EXPECT_EQ(panel.cursor().shape(), Qt::SizeAllCursor);
    this->drag({330, 270});
    this->release({330, 270});
    EXPECT_EQ(this->cornerPixel(0), QPoint(210, 210));
    EXPECT_EQ(this->cornerPixel(1), QPoint(430, 320));
    EXPECT_EQ(panel.view()->center().lat, centre.lat);  // the map did not drag

    // Hovering shows the handle cursors.
    const struct {
        QPoint at;
        Qt::CursorShape shape;
    } hovers[] = {{{320, 210}, Qt::SizeVerCursor}, {{430, 212}, Qt::SizeBDiagCursor},
                  {{212, 260}, Qt::SizeHorCursor}, {{430, 320}, Qt::SizeFDiagCursor},
                  {{600, 50}, Qt::ArrowCursor}};
    // The rectangle is now (210, 210) to (430, 320). The points are, in turn, on the top edge, 2
    // pixels below the top right corner, 2 pixels inside the left edge, on the bottom right
    // corner, and outside.
    for (const auto& h : hovers) {
        sendMouse(this->canvas(), QEvent::MouseMove, h.at, Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(panel.cursor().shape(), h.shape) << h.at.x() << "," << h.at.y();
    }

    // Takes points and state away and, since the mode is still 1, turns map dragging off again, so
    // that the next press can start a rectangle.
    panel.ClearRegion();
    EXPECT_EQ(panel.tools().regionState(), 0);
    EXPECT_EQ(panel.RegionPoints()->Count(), 0);
    EXPECT_FALSE(panel.view()->mouseDragging());  // mode 1
    EXPECT_EQ(log.last(), QStringLiteral("RegionCleaned"));
}

TYPED_TEST(MapPanelBothTest, RegionClickWithoutMovingLeavesOnePoint) {
    auto& panel = this->panel;
    panel.setOperator(1);
    // Press and release with no move in between end in state 2 with one point. That is no
    // rectangle, so DrawRegion draws nothing, and a later drag is ignored as for a finished
    // region.
    this->press({120, 120});
    this->release({120, 120});
    EXPECT_EQ(panel.tools().regionState(), 2);
    EXPECT_EQ(panel.RegionPoints()->Count(), 1);
    EXPECT_TRUE(panel.tools().regionElement().isEmpty());
    panel.DrawRegion();
    EXPECT_TRUE(panel.tools().regionElement().isEmpty());
    this->press({200, 200});  // no new rectangle until ClearRegion
    this->drag({260, 260});
    this->release({260, 260});
    EXPECT_EQ(panel.RegionPoints()->Count(), 1);
}

// ---- measurement -----------------------------------------------------------------

TEST_F(MapPanelTest, MeasureTexts) {
    // Below 1000 m the text has whole metres, above it kilometres with one decimal. The unit is
    // chosen before rounding, so 999.6 gives 1000m. The walking time is metres / 80 cut down to
    // whole minutes: 999.6 / 80 = 12.495 gives 12, and 79 gives 0.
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

TYPED_TEST(MapPanelBothTest, MeasureWithTheMouseUndoRedoAndClear) {
    auto& panel = this->panel;
    auto& log = this->log;
    panel.setOperator(2);
    EXPECT_EQ(panel.UndoMeasure(), 0);
    EXPECT_EQ(panel.RedoMeasure(), 0);
    cPAtlasPanelTools& t = panel.tools();
    this->press({100, 100});
    this->release({100, 100});
    EXPECT_FALSE(t.measureLineElement().isEmpty());
    EXPECT_FALSE(t.measureStartElement().isEmpty());
    EXPECT_TRUE(t.measureLabelElement().isEmpty());  // one point: no distance
    for (QPoint p : {QPoint(300, 100), QPoint(300, 300)}) {
        this->press(p);
        this->release(p);
    }
    EXPECT_EQ(log.count(QStringLiteral("MeasureChanged")), 3);
    // The expected length is worked out from the three clicked pixels, over both legs, so this
    // also checks that the clicks were stored where they fell.
    const double metres = panel.view()->distance(
        {panel.view()->positionAt(100, 100), panel.view()->positionAt(300, 100), panel.view()->positionAt(300, 300)});
    EXPECT_EQ(t.measureLabel(), cPAtlasPanelTools::MeasureText(metres));
    // The distance is the drawn line's length.
    EXPECT_EQ(t.measureLabel(),
              cPAtlasPanelTools::MeasureText(panel.view()->elementLength(t.measureLineElement())));
    EXPECT_FALSE(t.measureLabelElement().isEmpty());
    EXPECT_EQ(panel.view()->elementPositions(t.measureLabelElement()).size(), 1);
    // The last point's label mark shows the start icon of its style too.
    EXPECT_FALSE(panel.view()->elementStyle(t.measureLabelElement())->iconId.isEmpty());
    EXPECT_EQ(panel.view()->elementStyle(t.measureLabelElement())->iconId,
              panel.view()->elementStyle(t.measureStartElement())->iconId);

    // Undo takes one of three points off and gives the 2 left. Redo puts it back and gives 0, as
    // no more are left to redo. The second Undo gives 2 again, which shows that the point had come
    // back.
    EXPECT_EQ(panel.UndoMeasure(), 2);
    EXPECT_EQ(panel.RedoMeasure(), 0);
    EXPECT_EQ(panel.UndoMeasure(), 2);
    panel.ClearMeasure();
    EXPECT_EQ(log.last(), QStringLiteral("MeasureCleaned"));
    EXPECT_EQ(t.measurePoints()->Count(), 0);
    EXPECT_EQ(t.redoPoints()->Count(), 1);  // kept until the next release
    EXPECT_TRUE(t.measureLineElement().isEmpty());
    // The press alone leaves the redo list as it is; the release, which completes the click,
    // empties it.
    this->press({50, 50});
    EXPECT_EQ(t.redoPoints()->Count(), 1);
    this->release({50, 50});
    EXPECT_EQ(t.redoPoints()->Count(), 0);
}

// ---- capture ---------------------------------------------------------------------

TYPED_TEST(MapPanelBothTest, CaptureSizeLimits) {
    auto& panel = this->panel;
    auto& picture = this->picture;
    auto& boxes = this->boxes;
    QTemporaryDir dir;
    // Both limits are allowed values: 16 and 2400 pass, 15 and 2401 do not, and one side out of
    // range is enough for a refusal.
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
        this->setRegion(100, 100, c.w, c.h);
        const QString element = panel.tools().regionElement();
        const QString file = dir.filePath(QStringLiteral("cap.jpg"));
        // The first case leaves a file of this name; without the removal the check that a refused
        // capture writes nothing would fail.
        QFile::remove(file);
        EXPECT_EQ(panel.CaptureMapToFile(file), c.ok) << c.w << "x" << c.h;
        if (c.ok) {
            EXPECT_TRUE(boxes.isEmpty());
            // The capture delivers the same size to the file and to the picture box. 2400 x 2400
            // comes out whole from a 640 x 480 panel, so the region is not cut to the visible
            // part.
            EXPECT_EQ(QImage(file).size(), QSize(c.w, c.h));
            EXPECT_EQ(picture.pixmap().size(), QSize(c.w, c.h));
        } else {
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
            EXPECT_EQ(boxes[0].title, QStringLiteral("画像保存エラー"));
            // The mask picks the icon bits. They have to be compared as a whole, because
            // vbExclamation, 48, contains the bit of vbCritical, 16.
            EXPECT_EQ(boxes[0].buttons & 0x70, int(MsgBox::vbExclamation));
            EXPECT_EQ(panel.tools().regionElement(), element);  // not touched
            EXPECT_FALSE(QFile::exists(file));
        }
        EXPECT_FALSE(panel.tools().regionElement().isEmpty());
    }
}

TYPED_TEST(MapPanelBothTest, CaptureKeepsTheRectangleOutOfTheImageAndOnTheMap) {
    auto& panel = this->panel;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("region.jpg"));
    this->setRegion(150, 120, 200, 150);
    ASSERT_TRUE(panel.CaptureMapToFile(file));
    const QImage shot(file);
    ASSERT_EQ(shot.size(), QSize(200, 150));
    // Counts strongly blue pixels, the colour a captured rectangle would leave. A line one pixel
    // wide round 200 x 150 would give some 700, so the limit of 20 leaves room for stray pixels
    // but not for the line.
    int blue = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.blue() > 180 && c.red() < 90 && c.green() < 90)
                ++blue;
        }
    EXPECT_LT(blue, 20);
    EXPECT_TRUE(panel.view()->hasElement(panel.tools().regionElement()));
}

TYPED_TEST(MapPanelBothTest, WithoutADrawnRegionTheWholeVisibleMapIsCaptured) {
    auto& panel = this->panel;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("whole.jpg"));
    this->setRegion(150, 120, 200, 150);
    // Drawn and then cleared, to show that a region given up earlier no longer decides the size.
    panel.ClearRegion();
    const QSize shown = panel.view()->size();
    ASSERT_TRUE(panel.CaptureMapToFile(file));
    EXPECT_EQ(QImage(file).size(), shown);
    EXPECT_EQ(this->picture.pixmap().size(), shown);
    EXPECT_TRUE(this->boxes.isEmpty());
    EXPECT_TRUE(panel.tools().regionElement().isEmpty());  // no rectangle appears
    // The view's own size counts: a view wider than 2400 pixels is refused.
    panel.view()->resize(2401, 100);
    EXPECT_FALSE(panel.CaptureMapToFile(dir.filePath(QStringLiteral("wide.jpg"))));
    ASSERT_EQ(this->boxes.size(), 1);
    EXPECT_EQ(this->boxes[0].prompt, QStringLiteral("画像サイズの大きさが2400ピクセルを超える画像は作成できません。"));
}

TYPED_TEST(MapPanelBothTest, FailedCapturePutsTheRectangleBack) {
    auto& panel = this->panel;
    auto& boxes = this->boxes;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("region.jpg"));
    this->setRegion(150, 120, 120, 90);
    // Replaces the drawing step by one that fails. The capture keeps the rectangle out of the
    // image, so it must see to it that the rectangle is on the map again after this failure too.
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
    // 7 and 8 are put in to tell whether the outputs were written. SV leaves them for WGS84 to
    // tokyo and fills them for tokyo to wgs84. The result is false both times, so the outputs have
    // to be looked at.
    std::int32_t lat = mas(35.0), lon = mas(139.0), dLat = 7, dLon = 8;
    QString wgs = QStringLiteral("WGS84"), tokyo = QStringLiteral("tokyo"), lower = QStringLiteral("wgs84");
    EXPECT_FALSE(panel.ConvertDatum(lat, lon, dLat, dLon, wgs, tokyo));
    EXPECT_EQ(dLat, 7);
    EXPECT_EQ(dLon, 8);
    EXPECT_FALSE(panel.ConvertDatum(lat, lon, dLat, dLon, tokyo, lower));
    const double phi = 35.0, lambda = 139.0;
    // The expected values come from the widely used linear approximation from Tokyo to WGS84,
    // rounded half to even by nearbyint. The comparison is exact, so other coefficients or another
    // rounding in the panel would show here.
    EXPECT_EQ(dLat, std::int32_t(std::nearbyint((phi - 0.00010695 * phi + 0.000017464 * lambda + 0.0046017) * 3600000)));
    EXPECT_EQ(dLon, std::int32_t(std::nearbyint((lambda - 0.000046038 * phi - 0.000083043 * lambda + 0.01004) * 3600000)));

    double x = 0, y = 0;
    panel.LatLongToMeter(mas(35.69), mas(139.77), x, y);
    std::int32_t backLat = 0, backLon = 0;
    panel.MeterToLatLong(x, y, backLat, backLon);
    EXPECT_LE(std::abs(backLat - mas(35.69)), 2);
    EXPECT_LE(std::abs(backLon - mas(139.77)), 2);
}

// ---- the W2 panel's own points ----------------------------------------------------

QStringList keysAndNames(const cGeoobjectList& list) {
    // Key and name of each entry in list order, so one comparison covers content, count and order.
    QStringList out;
    for (const auto& o : list)
        out << o->Key() + QLatin1Char('/') + o->Name();
    return out;
}

bool isCrossRed(const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }

TEST_F(MapPanelW2Test, PropertiesBeforeAndAfterOpening) {
    fPAtlasPanelW2 fresh;
    auto e = std::make_shared<cPAtlasPanelEvent>();
    // Pairs of old and new value. The old one needs the closer look: 0 on a new, closed panel, and
    // after opening whatever the view has.
    QList<QPair<double, double>> magnified;
    QObject::connect(e.get(), &cPAtlasPanelEvent::MagnifyChanged,
                     [&](double oldValue, double newValue) { magnified.append({oldValue, newValue}); });
    fresh.setEventHandler(e);
    fresh.setDatum(QStringLiteral("wgs84"));
    EXPECT_EQ(fresh.Datum(), QStringLiteral("WGS84"));
    for (const char* id : {"6", "scale_5000", ""}) {
        // W2 keeps no reserved layer: a key of its own and one in SV's form are both dropped, and
        // the property reads as empty.
        fresh.setReservedLayerID(QString::fromLatin1(id));
        EXPECT_EQ(fresh.ReservedLayerID(), QString()) << id;
    }
    EXPECT_EQ(fresh.Title(), QStringLiteral("プロアトラス"));
    fresh.setMagnify(1.5);
    ASSERT_EQ(magnified.size(), 1);
    EXPECT_EQ(magnified[0], qMakePair(0.0, 1.5));
    EXPECT_DOUBLE_EQ(fresh.Magnify(), 1.5);

    fresh.MapOpen();
    // Changed without going through the panel. The next report must carry 0.5 as the old value, so
    // it has to come from the view and not from the 1.5 set earlier.
    fresh.view()->setMagnify(0.5);  // the view's own change is not reported
    magnified.clear();
    fresh.setMagnify(2);
    ASSERT_EQ(magnified.size(), 1);
    EXPECT_EQ(magnified[0], qMakePair(0.5, 2.0));
    EXPECT_DOUBLE_EQ(fresh.view()->magnify(), 2);
    // The same value again is reported again.
    fresh.setMagnify(2);
    EXPECT_EQ(magnified.size(), 2);

    EXPECT_EQ(panel.Title(), QStringLiteral("プロアトラスW2"));
    EXPECT_EQ(panel.Handle(), &panel);
    ASSERT_NE(canvas(), nullptr);
    EXPECT_EQ(canvas()->geometry(), panel.rect());
    for (bool can : {panel.CanPinPoint(), panel.CanMeasure(), panel.CanCentermark(), panel.CanTextAlign(),
                     panel.CanConvertDatum()})
        EXPECT_TRUE(can);
}

TEST_F(MapPanelW2Test, OpeningListsLayersPalettesAndMagnificationsAndClosingEmptiesTheView) {
    fPAtlasPanelW2 fresh;
    auto e = std::make_shared<cPAtlasPanelEvent>();
    listen(*e);
    fresh.setEventHandler(e);
    auto item = std::make_shared<cPAtlasMapItem>();
    item->setTitle(QStringLiteral("プロアトラスW3"));
    item->setAddress(QStringLiteral("address.db"));
    item->setPackage(QStringLiteral("   "));  // blank: no package path
    fresh.setMapItem(item);
    fresh.setMapIconDirectory(MapView::iconFolder());
    fresh.setMemoryCacheSize(4096);
    boxes.clear();
    // A blank package path brings up one box but does not stop the opening: layers, palettes,
    // sheets and points must all be there below.
    fresh.MapOpen();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("GeoDrive パス設定エラー"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("地図初期化エラー"));
    EXPECT_EQ(boxes[0].buttons & 0x70, int(MsgBox::vbCritical));
    // Opening went on.
    EXPECT_TRUE(fresh.isMapOpen());
    EXPECT_EQ(log, QStringList{QStringLiteral("MapInitialized")});
    EXPECT_EQ(fresh.LayerID(), QStringLiteral("6"));
    EXPECT_EQ(fresh.view()->scale(), 5000);
    EXPECT_EQ(fresh.PaletteID(), QStringLiteral("normal"));
    EXPECT_EQ(fresh.MemoryCacheSize(), 4096);
    EXPECT_EQ(fresh.LayerCollection()->Count(), 8);
    // Item takes a position or a key; in this list the two agree at 6, the 1:5000 layer.
    EXPECT_EQ(fresh.LayerCollection()->Item(6)->Key(), QStringLiteral("6"));
    // Formatted with the C locale, so that the expected name does not follow the machine's
    // settings.
    EXPECT_EQ(fresh.LayerCollection()->Item(QStringLiteral("6"))->Name(),
              QStringLiteral("縮尺 1/") + QLocale::c().toString(5000));
    EXPECT_EQ(keysAndNames(*fresh.PaletteCollection()),
              (QStringList{QStringLiteral("normal/標準"), QStringLiteral("mono/モノクロ")}));
    EXPECT_EQ(keysAndNames(*fresh.MagnifyCollection()).join(QLatin1Char(' ')),
              QStringLiteral("50/50 100/100 200/200"));
    // Seven sheets with one style each and five icons.
    EXPECT_EQ(fresh.view()->sheets().size(), 7);
    // Sheet and style names are built from one word, MPS_ and STYLE_ in front. Looking the style
    // up in its own sheet and getting the id of styleOf shows that it was made in the right sheet.
    for (const char* k : {"POINTER", "REGION", "MEASURE", "TERMINATE", "BOOKMARK", "GOOGLEMAP", "LOCALINFO"}) {
        const QString sheet = fresh.sheetOf(QStringLiteral("MPS_") + QLatin1String(k));
        EXPECT_FALSE(sheet.isEmpty()) << k;
        EXPECT_EQ(fresh.view()->findStyle(sheet, QStringLiteral("STYLE_") + QLatin1String(k)),
                  fresh.styleOf(QStringLiteral("STYLE_") + QLatin1String(k)))
            << k;
    }
    EXPECT_EQ(fresh.view()->icons().size(), 5);
    EXPECT_EQ(fresh.view()->style(fresh.styleOf(QStringLiteral("STYLE_TERMINATE")))->iconId,
              fresh.iconOf(QStringLiteral("ICON_TERMINATE")));
    ASSERT_TRUE(fresh.CurrentPoint() && fresh.BookmarkPoint() && fresh.RegionPoints());
    EXPECT_TRUE(fresh.BookmarkPoint()->Flag());

    // Icons go as well as sheets, so the next opening registers both from nothing and the sheets
    // number 7 again.
    fresh.MapClose();
    EXPECT_TRUE(fresh.view()->icons().isEmpty());
    EXPECT_TRUE(fresh.view()->sheets().isEmpty());
    EXPECT_FALSE(fresh.CurrentPoint());
    EXPECT_FALSE(fresh.isVisible());
    // Loading the window again opens the map again, with the same lists.
    log.clear();
    fresh.MapOpen();
    EXPECT_EQ(log, QStringList{QStringLiteral("MapInitialized")});
    EXPECT_EQ(fresh.LayerCollection()->Count(), 8);
    EXPECT_EQ(fresh.MagnifyCollection()->Count(), 3);
    EXPECT_EQ(fresh.view()->sheets().size(), 7);
}

TEST_F(MapPanelW2Test, TheGeocoderAnswersFromTheItemsAddressFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("address.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    // One town row with a 丁目 number and no block, so the expected level is 4. The connection is
    // closed before the geocoder opens the file for itself.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE address(pref TEXT, city TEXT, town TEXT, block TEXT, lat REAL, lon REAL);"
                           "INSERT INTO address VALUES('東京都','港区','芝公園四丁目',NULL,35.6586,139.7454);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    cGeoCoderManager::setFactory({});  // the local geocoder over the item's files
    // A panel of its own, opened after the change of factory; the fixture's panel was opened with
    // the fake.
    fPAtlasPanelW2 own;
    auto item = std::make_shared<cPAtlasMapItem>();
    item->setAddress(file);
    item->setPackage(dir.path());
    own.setMapItem(item);
    boxes.clear();
    own.MapOpen();
    EXPECT_TRUE(boxes.isEmpty());
    std::int32_t selected = -1;
    // 4丁目 has to fold to the 四丁目 in the file. The point goes from WGS84 in the file to Tokyo texts
    // and back to WGS84, hence the tolerance below.
    ASSERT_TRUE(own.SearchAddress(QStringLiteral("芝公園4丁目"), selected));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(own.ResultCount(), 1);
    EXPECT_EQ(own.ResultLevel(), 4);
    EXPECT_NEAR(own.CurrentPoint()->Latitude() / 3600000.0, 35.6586, 1e-5);
    EXPECT_NEAR(own.CurrentPoint()->Longitude() / 3600000.0, 139.7454, 1e-5);
}

TEST_F(MapPanelW2Test, MovesGoTo5000UnlessTheLayerIsKept) {
    MapView* v = panel.view();
    // Layer 3 is 1:100000. A scale other than 5000 is needed to see the difference between keeping
    // the layer and not.
    panel.setLayerID(QStringLiteral("3"));
    ASSERT_EQ(v->scale(), 100000);
    panel.MoveTo(mas(35.5), mas(139.5), true, false);
    EXPECT_EQ(v->scale(), 100000);
    panel.MoveTo(mas(35.6), mas(139.6), false, false);
    EXPECT_EQ(v->scale(), 5000);
    EXPECT_EQ(panel.LayerID(), QStringLiteral("6"));
    EXPECT_EQ(panel.CurrentPoint()->Latitude(), mas(35.6));
    EXPECT_EQ(panel.CurrentPoint()->Longitude(), mas(139.6));
    EXPECT_EQ(v->center().lat, mas(35.6));

    // By coordinate texts: the candidate's (Tokyo) point converted to WGS84.
    const MapView::Position tokyo{mas(34.6937), mas(135.5023), QStringLiteral("tokyo")};
    QString latText, lonText;
    MapView::toTexts(tokyo, latText, lonText);
    // The reference point is the same conversion done directly by MapView, so a tolerance of 1
    // unit is enough below.
    MapView::Position wgs;
    ASSERT_TRUE(MapView::convertDatum(tokyo, QStringLiteral("wgs84"), wgs));
    const struct {
        const char* layerBefore;
        bool keep;
        std::int32_t scaleAfter;
    } cases[] = {{"2", false, 5000}, {"2", true, 250000}};
    for (const auto& c : cases) {
        panel.setLayerID(QString::fromLatin1(c.layerBefore));
        // Drawn before each move, so that an empty element afterwards means that the move took the
        // pointer away.
        panel.Currentmark();
        ASSERT_FALSE(panel.pointerElement().isEmpty());
        panel.EncryptedMoveTo(latText, lonText, c.keep, true);
        EXPECT_LE(std::abs(panel.CurrentPoint()->Latitude() - wgs.lat), 1) << c.keep;
        EXPECT_LE(std::abs(panel.CurrentPoint()->Longitude() - wgs.lon), 1) << c.keep;
        EXPECT_LE(std::abs(v->center().lat - wgs.lat), 1) << c.keep;
        EXPECT_EQ(v->scale(), c.scaleAfter) << c.keep;
        EXPECT_TRUE(panel.pointerElement().isEmpty());  // erased, not drawn again
    }
    // Texts that are no coordinates move nothing.
    const MapView::Position before = v->center();
    panel.EncryptedMoveTo(QStringLiteral("abc"), QStringLiteral("def"));
    EXPECT_EQ(v->center().lat, before.lat);

    // MoveCenter keeps the scale.
    panel.setLayerID(QStringLiteral("4"));
    panel.MoveTo(mas(35.0), mas(139.0), true, false);
    // Moves the view alone. The current point stays at 35, 139, so MoveCenter has somewhere to go
    // back to.
    v->moveTo({mas(36.0), mas(140.0), QString()});
    panel.MoveCenter(false);
    EXPECT_EQ(v->center().lat, mas(35.0));
    EXPECT_EQ(v->scale(), 25000);
}

TEST_F(MapPanelW2Test, MarksSitWhereTheirPointsSayAndStylesCarryTheLabelPosition) {
    MapView* v = panel.view();
    // Distance in pixels from a point to its mark; x below 0 is left, y below 0 is up.
    auto offset = [&](const QString& element, const cGeopoint& p) {
        const QPointF at = v->pixelOf(v->elementPositions(element).first());
        const QPointF own = v->pixelOf({p.Latitude(), p.Longitude(), QString()});
        return at - own;
    };
    // The bookmark: 8 pixels left and up, labelled as aligned.
    auto bm = panel.BookmarkPoint();
    bm->setLatitude(mas(35.681236));
    bm->setLongitude(mas(139.767125));
    bm->setTag(QStringLiteral("物件"));
    panel.setBookmarkAlign(2);
    panel.Bookmark();
    const QString mark = panel.bookmarkElement();
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_NEAR(offset(mark, *bm).x(), -8, 1);
    EXPECT_NEAR(offset(mark, *bm).y(), -8, 1);
    EXPECT_EQ(v->elementStyle(mark)->labelPosition, MapView::LabelBelow);
    // Flag False only removes.
    bm->setFlag(false);
    panel.Bookmark();
    EXPECT_TRUE(panel.bookmarkElement().isEmpty());
    EXPECT_FALSE(v->hasElement(mark));
    EXPECT_EQ(v->sheetElements(panel.sheetOf(QStringLiteral("MPS_BOOKMARK"))).size(), 0);

    // Web-map and local marks: 2 pixels right and 12 up; a mark's alignment is its
    // style's, so the second mark relabels the first.
    auto point = [](double lat, double lon, int align) {
        // ID 1 and the flag make the point one that may be drawn; the callers vary just position
        // and alignment.
        auto p = std::make_shared<cGeopoint>();
        p->setLatitude(mas(lat));
        p->setLongitude(mas(lon));
        p->setID(1);
        p->setFlag(true);
        p->setAlign(align);
        return p;
    };
    auto web = point(35.6815, 139.7675, 1), web2 = point(35.6810, 139.7660, 3);
    panel.GooglemapMark(web);
    ASSERT_FALSE(web->Element().isEmpty());
    EXPECT_NEAR(offset(web->Element(), *web).x(), 2, 1);
    EXPECT_NEAR(offset(web->Element(), *web).y(), -12, 1);
    panel.GooglemapMark(web2);
    EXPECT_EQ(v->elementStyle(web->Element())->labelPosition, MapView::LabelLeft);
    auto local = point(35.6805, 139.7680, 4);
    panel.LocalinfoMark(local);
    ASSERT_FALSE(local->Element().isEmpty());
    EXPECT_NEAR(offset(local->Element(), *local).x(), 2, 1);
    EXPECT_NEAR(offset(local->Element(), *local).y(), -12, 1);
    auto noLongitude = point(35.68, 0, 1);
    panel.LocalinfoMark(noLongitude);
    EXPECT_TRUE(noLongitude->Element().isEmpty());

    // The list: a point with either coordinate not above 0 is skipped; the list's
    // alignment is set once, also for an empty list.
    const QString localStyle = panel.styleOf(QStringLiteral("STYLE_LOCALINFO"));
    // In the first row the second point has latitude 0 and the third longitude -1, so one of three
    // is drawn. The points carry alignment 4, yet the label follows the 1 of the list. The empty
    // lists draw nothing and still change the style.
    const struct {
        QList<QPair<double, double>> points;
        int align;
        int drawn;
        int position;
    } cases[] = {
        {{{35.6801, 139.7601}, {0, 139.7602}, {35.6803, -1}}, 1, 1, MapView::LabelAbove},
        {{}, 2, 0, MapView::LabelBelow},
        {{}, 3, 0, MapView::LabelLeft},
    };
    for (const auto& c : cases) {
        auto list = std::make_shared<cGeopointList>();
        for (const auto& ll : c.points)
            list->Add(*point(ll.first, ll.second, 4));
        list->setAlign(c.align);
        panel.LocalinfoMarkAlls(list);
        int drawn = 0;
        for (const auto& p : *list)
            drawn += p->Element().isEmpty() ? 0 : 1;
        EXPECT_EQ(drawn, c.drawn) << c.align;
        EXPECT_EQ(v->style(localStyle)->labelPosition, c.position) << c.align;
        // The mark drawn earlier uses the same style, so its label turns with it.
        EXPECT_EQ(v->elementStyle(local->Element())->labelPosition, c.position) << c.align;
    }
}

TEST_F(MapPanelW2Test, TheCentreCrossIsPaintedAtTheViewCentreAfterEachRepaint) {
    // Clears the map of marks first, as one near the centre could spoil the colour counts.
    panel.AllClear();
    const QPoint c = panel.viewCenterPixel();
    EXPECT_EQ(c, QPoint(320, 240));
    auto armsRed = [&](const QImage& shot) {
        // Five samples: 15 pixels out on each arm, beyond the circle at 10, and 19 on the right
        // arm, just inside its end at 20.
        int red = 0;
        for (QPoint d : {QPoint(15, 0), QPoint(-15, 0), QPoint(0, 15), QPoint(0, -15), QPoint(19, 0)})
            red += isCrossRed(shot.pixelColor(c + d)) ? 1 : 0;
        return red;
    };
    // grab paints the view into a picture. With the cross off no sample is red, so the map itself
    // has no red there and the counts below speak for the cross.
    EXPECT_EQ(armsRed(panel.view()->grab().toImage()), 0);
    panel.setCentermark(true);
    EXPECT_TRUE(panel.Centermark());
    EXPECT_FALSE(panel.view()->centerMark());  // the panel's cross, not the view's
    EXPECT_EQ(armsRed(panel.view()->grab().toImage()), 5);
    // After a move the cross is again at the centre, the circle 10 pixels out.
    panel.MoveTo(mas(35.0), mas(139.0), false, false);
    const QImage moved = panel.view()->grab().toImage();
    EXPECT_EQ(armsRed(moved), 5);
    int ring = 0;  // red pixels 8 to 11 pixels out, off the arms
    for (int dy = -12; dy <= 12; ++dy)
        for (int dx = -12; dx <= 12; ++dx) {
            // Points on the two axes are left out, since the arms would count. A circle of radius
            // 10 is about 63 pixels round, so more than 40 red ones mean a ring that is largely
            // complete.
            const double r = std::hypot(dx, dy);
            if (dx != 0 && dy != 0 && r >= 8 && r <= 11 && isCrossRed(moved.pixelColor(c + QPoint(dx, dy))))
                ++ring;
        }
    EXPECT_GT(ring, 40);
    EXPECT_FALSE(isCrossRed(moved.pixelColor(c + QPoint(25, 0))));
    panel.setCentermark(false);
    EXPECT_EQ(armsRed(panel.view()->grab().toImage()), 0);
}

TEST_F(MapPanelW2Test, ConvertDatumAsksTheViewInAnyLetterCase) {
    // The outputs start as 7 and 8 to show whether they are written. TOKYO in capitals is accepted
    // and the values must equal MapView's exactly, while the result is false here too.
    std::int32_t lat = mas(35.0), lon = mas(139.0), dLat = 7, dLon = 8;
    QString tokyo = QStringLiteral("TOKYO"), wgs = QStringLiteral("wgs84"), other = QStringLiteral("jgd2011");
    EXPECT_FALSE(panel.ConvertDatum(lat, lon, dLat, dLon, tokyo, wgs));
    MapView::Position expected;
    ASSERT_TRUE(MapView::convertDatum({lat, lon, QStringLiteral("tokyo")}, QStringLiteral("wgs84"), expected));
    EXPECT_EQ(dLat, expected.lat);
    EXPECT_EQ(dLon, expected.lon);
    // Set again, so that the datum jgd2011 can be seen to leave the output untouched.
    dLat = 7;
    EXPECT_FALSE(panel.ConvertDatum(lat, lon, dLat, dLon, tokyo, other));
    EXPECT_EQ(dLat, 7);
}

} // namespace
