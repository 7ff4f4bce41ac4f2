// The map window opened through its registry request as its callers open it, over an
// installed W2 / SV product of a temporary program folder and a gazetteer double for the
// product's geocoder: refusals, the tool set of the modes, the first positioning, the
// settings, the tools, the capture into image slot 9 and the panel's events.

#include <QLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QUrl>
#include <QPushButton>
#include <QSplitter>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include "core/config/KtFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/config/cImageObject.h"
#include "core/os/cRegistry.h"
#include "ui/Twips.h"
#include "core_os/FakeLauncher.h"
#include "support/ControlKey.h"
#include "support/ClickGestures.h"
#include "support/RefusedSettings.h"
#include "core/config/SettingsFile.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "image/viewer/dImageViewEx.h"
#include "map/AddressGeocoder.h"
#include "map/IMapOwner.h"
#include "map/cGeoCoderManager.h"
#include "map/fPAtlasMaps.h"
#include "map/fPAtlasMapsRequest.h"
#include "map/panels/cPAtlasPanelEvent.h"
#include "map/panels/fPAtlasAddrSel.h"
#include "platform/dialogs/NormalPointer.h"
#include "map/panels/fPAtlasPanelSV.h"
#include "map/panels/cPAtlasPanelBase.h"
#include "map/panels/fPAtlasPanelW2.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/map/MapView.h"
#include "platform/controls/VbControl.h"
#include "platform/os/AppEnv.h"
#include "settings/fRankMast.h"
#include "support/TempAppFolder.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"
#include "ui/WindowRegistry.h"

namespace {

// Degrees to whole milli-arc-seconds, the unit in which the panel and the settings file keep
// positions: 35.6812 becomes 128452320. Most position checks below allow 2 units for the way
// through the Tokyo datum and back.
std::int32_t mas(double degrees) { return std::int32_t(std::lround(degrees * 3600000.0)); }

// The product's gazetteer: one hit per keyword with its match level.
struct Hit {
    // The position is given in WGS84, as the tests expect to read it from the map; KeywordSearch
    // turns it into Tokyo texts. A higher level is a finer match, and 6 is the finest in this
    // table.
    const char* keyword;
    double lat, lon;
    int level;
};
// The keywords are in the normalised form, with half-width digits. A search for 丸の内１－ and ９
// therefore finds its hit only if the window has joined and narrowed the two parts first. The
// three entries for 本町 bring up the candidate dialog, and their order is the order of its lines.
const Hit kHits[] = {{"丸の内1-9", 35.6812, 139.7671, 6},
                     {"梅田2", 34.7010, 135.4940, 4},
                     {"本町", 35.6681, 139.4776, 3},
                     {"本町", 35.5461, 139.4457, 4},
                     {"本町", 34.6830, 135.5010, 5}};

// Stands in for the product's geocoder through the factory set in SetUp. It knows the keywords of
// kHits and nothing else, so another address is a failed search, which several tests use to reach
// the fallback paths.
class GazetteerDouble : public AddressGeocoder {
public:
    int Open(const QString&, const QString&, const QString&) override { return 0; }
    QList<GeocodeCandidate> KeywordSearch(int, const QString& keyword) override {
        QList<GeocodeCandidate> out;
        for (const Hit& h : kHits) {
            // The whole keyword must match. A part of an address, or one with spaces left around
            // it, finds nothing.
            if (keyword != QString::fromUtf8(h.keyword))
                continue;
            MapView::Position tokyo;
            // Candidates carry their coordinates as Tokyo milli-arc-second texts, so the WGS84
            // values of the table are converted first. The window has to convert them back, and a
            // missing step would show as an error of some 11,600 units in latitude.
            MapView::convertDatum({mas(h.lat), mas(h.lon), QStringLiteral("wgs84")}, QStringLiteral("tokyo"), tokyo);
            GeocodeCandidate c;
            c.level = h.level;
            c.address = keyword;
            MapView::toTexts(tokyo, c.latitude, c.longitude);
            out.append(c);
        }
        return out;
    }
    std::optional<QStringList> GetAddressList(QList<std::int16_t>&) override { return std::nullopt; }
    bool HasChildAddress(QList<std::int16_t>&) override { return false; }
};

// The window that opened the map window, as the map window sees it.
class OwnerDouble : public QWidget, public IMapOwner {
public:
    // Records the notices in the order they came, as name and arguments in one text. A bool is
    // written as 1 or 0, so publishing gives "GoogleMap 1" and withdrawing "GoogleMap 0".
    QStringList calls;
    // The property the owner says it is showing. It is 0 unless a test sets it; MapCaptureTest
    // uses 120 to match the request.
    qint32 number = 0;
    // Enabling itself again is part of the double. open() disables the owner first, so its enabled
    // state shows whether it was really told that the map has ended.
    void MapDeactived() override {
        calls << QStringLiteral("MapDeactived");
        setEnabled(true);
    }
    qint32 GetBukkenNo() const override { return number; }
    void setGoogleMap(bool on) override { calls << QStringLiteral("GoogleMap %1").arg(on); }
    void setGoogleMapKaiin(bool on) override { calls << QStringLiteral("GoogleMapKaiin %1").arg(on); }
    void HenshubiUpdate(bool write) override { calls << QStringLiteral("HenshubiUpdate %1").arg(write); }
    // The last argument, a bool, is left out of the text, so no test here checks it.
    void UpdateGazouCode(qint32 n, qint32 slot, qint32 cls, const QString& bit, const QString& action, bool) override {
        calls << QStringLiteral("UpdateGazouCode %1 %2 %3 %4 %5").arg(n).arg(slot).arg(cls).arg(bit, action);
    }
};

// Runs the real map window over a temporary program folder, with the geocoder, the message boxes
// and the picture viewer replaced by doubles. Tests get the window from open(), read the boxes
// shown from boxes and the owner's notices from owner.calls, and choose the reply to the next box
// through answer.
class MapWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(app.path(QStringLiteral("system")));
        mShellKt::PrepareDatabases();
        // The placement table outlives a test, so a size or place kept by an earlier window would
        // otherwise carry over into the next one.
        WindowStateTable[41] = WindowPlacement{};
        cGeoCoderManager::setFactory([] { return std::make_unique<GazetteerDouble>(); });
        // The handler reads answer when a box appears and not when it is installed. A test can
        // therefore change the reply between two clicks.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answer;
        });
        fPAtlasMaps::registerWindow();
        dImageViewEx::registerWindow();
        // Counts the viewers shown. Tests that must work the viewer replace this hook with their
        // own, and then viewerShown no longer moves.
        dImageViewEx::setShownHook([this](dImageViewEx&) { viewerShown++; });
        install(QStringLiteral("PROATLASW2"));
    }
    // The window goes first, while the handler and the factory it may still call are in place. The
    // settings cache is dropped at the end, because the next test has other files in another
    // folder.
    void TearDown() override {
        fPAtlasMaps::unload();
        dImageViewEx::setShownHook({});
        WindowRegistry::unregisterFactory(QStringLiteral("fPAtlasMaps"));
        MsgBox::setHandler({});
        cGeoCoderManager::setFactory({});
        IniFile::clearCache();
    }
    // Makes a product count as installed: an ini file in the temporary folder and a registry value
    // that points to it. The package files named in the ini are not created. SV lies under a
    // different registry key from the other products.
    void install(const QString& code) {
        const QString dir = app.folder() + QStringLiteral("products/") + code + QLatin1Char('/');
        QDir().mkpath(dir);
        const QString ini = dir + QStringLiteral("product.ini");
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[GeoDrive]\r\nMapPackage=" + code.toLatin1() + ".pkg\r\nVecPackage=vec.pkg\r\n");
        f.close();
        cRegistry r;
        r.setRegKey(RegistryStore::HKEY_LOCAL_MACHINE);
        r.setSubKey(code == u"PROATLASSV" ? QStringLiteral("SOFTWARE\\Alps_Mapping_K.K.\\PROATLASSV")
                                          : QStringLiteral("SOFTWARE\\ALPS\\") + code);
        r.SetSubKey();
        r.setValueName(QStringLiteral("inifile"));
        r.setSetValue(ini);
        ASSERT_EQ(r.SetString(), 0);
    }
    // Opens the window as the property register does (mode 0) and waits for the first
    // positioning.
    fPAtlasMaps* open(int mode, const QString& address1 = QStringLiteral("丸の内１－"),
                      const QString& address2 = QStringLiteral("９"), const QString& code = QStringLiteral("proatlasw2"),
                      const QString& edition = {}) {
        fPAtlasMapsRequest r;
        r.Edition = edition;
        // The number comes back in the label of the pin, 物件番号：120, and in the rows and file names
        // that the database tests look for.
        r.EstNumber = 120;
        r.EstName = QStringLiteral("ハイツ丸の内");
        r.EstAddress1 = address1;
        r.EstAddress2 = address2;
        r.EstClass = 0;
        r.ProductCode = code;
        r.Mode = mode;
        QWidget* window = nullptr;
        // The real caller waits disabled while the map is open. MapDeactived in the double undoes
        // this, which makes the notice visible in isEnabled().
        owner.setEnabled(false);
        WindowRegistry::open(FeatureRequest{.menu = &owner}, r, window);
        auto* w = qobject_cast<fPAtlasMaps*>(window);
        if (w != nullptr)
            waitReady(*w);
        return w;
    }
    // Waits until the layers are loaded and Timer1, which drives the first positioning, has
    // stopped. After 200 rounds of 10 ms, about two seconds, it gives up without failing, so a
    // window that never got ready shows up in the checks that follow.
    static void waitReady(fPAtlasMaps& w) {
        auto* timer = w.findChild<QTimer*>(QStringLiteral("Timer1"));
        for (int i = 0; i < 200 && (!w.layersLoaded() || timer->isActive()); ++i)
            QTest::qWait(10);
    }
    static QAction* tool(fPAtlasMaps& w, const char* id) { return w.toolBar()->tool(QString::fromLatin1(id)); }
    static QLineEdit* box(fPAtlasMaps& w, const char* id) {
        return w.findChild<QLineEdit*>(QString::fromLatin1(id));
    }
    // The fields are numbered: 1 holds the latitude, 2 the longitude, 3 the layer and 4 the
    // magnification.
    static QString status(fPAtlasMaps& w, int panel) {
        return w.findChild<QLabel*>(QStringLiteral("StatusBar1_") + QString::number(panel))->text();
    }
    QString env(const char* section, const char* key) {
        return IniFile::readString(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))),
                                   QString::fromLatin1(section), QString::fromLatin1(key), QStringLiteral("<none>"));
    }
    // A region of the map view from one pixel to another.
    static void setRegion(fPAtlasMaps& w, QPoint a, QPoint b) {
        // The two pixels become the region's points in the order given, so the first need not be
        // the upper left corner. Drawing the region does not fill the window's number boxes here:
        // tests that read them raise RegionChangedEventHandler themselves.
        IPAtlasPanel* p = w.panel();
        auto list = p->RegionPoints();
        list->Clear();
        for (QPoint px : {a, b}) {
            cGeopoint g;
            std::int32_t lat = 0, lon = 0;
            p->LogToLatLong(px.x(), px.y(), lat, lon);
            g.setLatitude(lat);
            g.setLongitude(lon);
            list->Add(g);
        }
        p->DrawRegion();
    }

    // Declared first, so it is destroyed last, and the temporary folder still exists while the
    // other members go.
    TempAppFolder app;
    OwnerDouble owner;
    QList<MsgBox::Request> boxes;
    // The reply to the boxes, OK unless a test changes it.
    int answer = MsgBox::vbOK;
    int viewerShown = 0;
};

} // namespace

// ---- opening ---------------------------------------------------------------------------

TEST_F(MapWindowTest, RefusedProductsAreReportedAndOnlyTheWaitingOwnerIsTold) {
    // SetUp installs W2 alone, so W3 and SV are known codes without a product, while an empty code
    // and "mapple" are not supported at all. The owner is told in all these cases but the last, a
    // known product missing in mode 0.
    const struct {
        const char* code;
        int mode;
        const char* message;
        bool deactivated;
    } cases[] = {
        {"", 1, "指定した地図ソフトはサポートしていません。", true},
        {"mapple", 0, "指定した地図ソフトはサポートしていません。", true},
        {"proatlasw3", 1, "プロアトラスＷ３ がインストールされていません。", true},
        {"proatlassv", 0, "プロアトラスＳＶ がインストールされていません。", false},
    };
    for (const auto& c : cases) {
        boxes.clear();
        owner.calls.clear();
        // Both addresses are empty: the refusal must come before there is anything to search.
        EXPECT_EQ(open(c.mode, {}, {}, QString::fromUtf8(c.code)), nullptr) << c.code;
        ASSERT_EQ(boxes.size(), 1) << c.code;
        EXPECT_EQ(boxes[0].prompt, QString::fromUtf8(c.message));
        EXPECT_EQ(owner.calls.contains(QStringLiteral("MapDeactived")), c.deactivated) << c.code;
        // The double enables itself when told, so the two checks must agree. In the last case the
        // owner stays disabled as open() left it.
        EXPECT_EQ(owner.isEnabled(), c.deactivated) << c.code;
    }
}

TEST_F(MapWindowTest, W2CodeOpensTheW2PanelInThePaneMappanel) {
    // open() passes the code in small letters, so this also shows that its case does not matter.
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(dynamic_cast<fPAtlasPanelW2*>(w->panel()), nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("地図 - プロアトラスＷ２"));
    EXPECT_EQ(w->panel()->Handle()->parentWidget()->objectName(), QStringLiteral("mappanel"));
    // SetUp left an empty placement, and the window must open at its least size rather than at the
    // zero kept there.
    EXPECT_GE(w->width(), 900);
    EXPECT_GE(w->height(), 650);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(MapWindowTest, SilentLoadOpensThePanelHiddenAndTheNextOpeningShowsThatPanel) {
    // Loads window and panel without showing them, so that a later opening need not build them.
    fPAtlasMaps::instance().SilentLoad(QStringLiteral("proatlasw2"));
    fPAtlasMaps* w = fPAtlasMaps::loaded();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->mapCode(), QStringLiteral("PROATLASW2"));
    IPAtlasPanel* panel = w->panel();
    ASSERT_NE(dynamic_cast<fPAtlasPanelW2*>(panel), nullptr);
    EXPECT_EQ(panel->Handle()->parentWidget()->objectName(), QStringLiteral("mappanel"));
    // The same window and, below, the same panel pointer: the opening must reuse what was loaded
    // and not create a second panel.
    EXPECT_EQ(open(0), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->panel(), panel);
}

TEST_F(MapWindowTest, TabGoesThroughTheBoxesAndButtonsInTheirOrderOnly) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    // The place in this list is the expected tab index, counted from 0: txtGooglemapText has 0,
    // txtLabelText 24 and the last, pbGeocoding, 30. A new control in the middle shifts the index
    // of those behind it.
    const char* const order[] = {
        "txtGooglemapText",  "txtGooglemapLat",    "txtGooglemapLong",    "pbGooglemapCurrent", "pbGooglemapMove",
        "pbGooglemapChange", "rbnLocalinfoEdit",   "pbLocalinfoUpdate",   "pbLocalinfoDelete",  "chkLocalinfo",
        "txtLocalinfoName",  "txtLocalinfoComment", "picLocalinfo",       "pbPictureOpen",      "pbPictureClear",
        "pbCategory",        "cobCategory",        "txtLocalinfoLat",     "txtLocalinfoLong",   "pbLocalinfoCurrent",
        "pbLocalinfoMove",   "pbLocalinfoChange",  "vfLocalinfo",         "cobLabel",           "txtLabelText",
        "pbLabelChange",     "txtGeosearchText",   "pbGeosearch",         "txtGeocodingLat",    "txtGeocodingLong",
        "pbGeocoding"};
    for (int i = 0; i < int(std::size(order)); ++i) {
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(order[i]));
        ASSERT_NE(c, nullptr) << order[i];
        EXPECT_EQ(VbControl::tabIndex(c), i) << order[i];
        EXPECT_TRUE(VbControl::tabStop(c)) << order[i];
    }
    for (const char* other : {"chkNotPinpoint", "chkGoogleKaiin", "pbGooglemapPublish", "pbGeosearchClose"})
        EXPECT_FALSE(VbControl::tabStop(w->findChild<QWidget*>(QString::fromLatin1(other)))) << other;

    // From the label's text the focus goes on to the open search bar.
    tool(*w, "ID_GEOSEARCH")->trigger();
    w->activateWindow();
    // Key focus needs an active window. Without this wait focusWidget() could still be null when
    // the key is sent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QLineEdit* label = box(*w, "txtLabelText");
    label->setFocus();
    QTest::keyClick(label, Qt::Key_Tab);
    // By index pbLabelChange (25) lies between the label's text (24) and the search text (26). The
    // focus is expected to pass over it here.
    EXPECT_EQ(QApplication::focusWidget(), box(*w, "txtGeosearchText"))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

// The local-information panel's containers and captions and the menu bar go by their
// documented names.
TEST_F(MapWindowTest, ThePanelsContainersCaptionsAndTheMenuBarCarryTheirNames) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    const struct {
        const char* name;
        const char* parent;  // the named container it lies in
    } controls[] = {{"frLocalinfo(0)", "frLocalinfoTools"}, {"txtLocalinfoName", "frLocalinfo(0)"},
                    {"txtLocalinfoComment", "frLocalinfo(0)"}, {"chkLocalinfo", "frLocalinfo(0)"},
                    {"frLocalinfo(1)", "SSActiveTabs1"},    {"picLocalinfo", "frLocalinfo(1)"},
                    {"cobCategory", "frLocalinfo(1)"},      {"frLocalinfo(2)", "SSActiveTabs1"},
                    {"labLocalinfoLat", "frLocalinfo(2)"},  {"labLocalinfoLong", "frLocalinfo(2)"},
                    {"txtLocalinfoLat", "frLocalinfo(2)"},  {"labPicture", "frLocalinfo(1)"},
                    {"labCategory", "frLocalinfo(1)"},      {"MenuBar", nullptr}};
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        auto* control = w->findChild<QWidget*>(QString::fromLatin1(c.name));
        ASSERT_NE(control, nullptr);
        if (c.parent) {
            auto* parent = w->findChild<QWidget*>(QString::fromLatin1(c.parent));
            ASSERT_NE(parent, nullptr);
            // The container may be any ancestor, so a layout widget in between is allowed.
            EXPECT_TRUE(parent->isAncestorOf(control));
        }
    }
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("labLocalinfoLat"))->text(), QStringLiteral("緯度"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("labLocalinfoLong"))->text(), QStringLiteral("経度"));
    // The picture's and the category's captions stand level with the first button of their
    // rows, left of the picture and of the category list, and the picture clear of its
    // buttons, also on the page's least width.
    auto* page = w->findChild<QWidget*>(QStringLiteral("frLocalinfo(1)"));
    // Shrunk to its least width, where captions and buttons are most likely to collide. The layout
    // is activated by hand, because the geometry would otherwise be brought up to date only by a
    // later event.
    page->resize(page->minimumSizeHint());
    page->layout()->activate();
    EXPECT_LT(w->findChild<QWidget*>(QStringLiteral("picLocalinfo"))->geometry().right(),
              w->findChild<QWidget*>(QStringLiteral("pbPictureOpen"))->x());
    const struct {
        const char* caption;
        const char* text;
        const char* button;
        const char* beside;
    } captions[] = {{"labPicture", "画像", "pbPictureOpen", "picLocalinfo"}, {"labCategory", "分類", "pbCategory", "cobCategory"}};
    for (const auto& c : captions) {
        SCOPED_TRACE(c.caption);
        auto* caption = w->findChild<QLabel*>(QString::fromLatin1(c.caption));
        const QRect button = w->findChild<QWidget*>(QString::fromLatin1(c.button))->geometry();
        const QRect beside = w->findChild<QWidget*>(QString::fromLatin1(c.beside))->geometry();
        EXPECT_EQ(caption->text(), QString::fromUtf8(c.text));
        // Half of what the button is taller than the caption goes above it, so both share one
        // middle line whatever font the captions get.
        EXPECT_EQ(caption->geometry().top(), button.top() + (button.height() - caption->height()) / 2);
        EXPECT_LT(caption->geometry().right(), beside.left());
    }
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("labPicture"))->x(), w->findChild<QWidget*>(QStringLiteral("labCategory"))->x());
    // The name, comment and display-text captions stand 30 twips above their boxes.
    for (const char* panel : {"frLocalinfoTools", "frGooglemapTools"}) {
        auto* frame = w->findChild<QWidget*>(QString::fromLatin1(panel));
        // At least 250 x 400, so that the frame has room to spare and the gaps below are not just
        // squeezed to their minimum.
        frame->resize(frame->minimumSizeHint().expandedTo(QSize(250, 400)));
        frame->layout()->activate();
    }
    w->findChild<QWidget*>(QStringLiteral("frLocalinfo(0)"))->layout()->activate();
    const struct {
        const char* caption;
        const char* box;
    } above[] = {{"labLocalinfoName", "txtLocalinfoName"},
                 {"labLocalinfoDesxript", "txtLocalinfoComment"},
                 {"labGooglemapLabel", "txtGooglemapText"}};
    for (const auto& a : above) {
        SCOPED_TRACE(a.caption);
        const QRect caption = w->findChild<QWidget*>(QString::fromLatin1(a.caption))->geometry();
        const QRect box = w->findChild<QWidget*>(QString::fromLatin1(a.box))->geometry();
        // 30 twips are 2 pixels at 15 twips a pixel. Top plus height is used because QRect's
        // bottom() is one pixel less and would make the gap look one too wide.
        EXPECT_EQ(box.top() - (caption.top() + caption.height()), 30 / TwipsPerPixel);
        EXPECT_EQ(caption.left(), box.left());
    }
    auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"));
    EXPECT_EQ(tabs->widget(0)->objectName(), QStringLiteral("frLocalinfo(1)"));
    EXPECT_EQ(tabs->widget(1)->objectName(), QStringLiteral("frLocalinfo(2)"));
    EXPECT_NE(qobject_cast<QMenuBar*>(w->findChild<QWidget*>(QStringLiteral("MenuBar"))), nullptr);
}

// The program's own drawn map needs no product: it opens on the SV panel, and the
// property's map starts at the stored centre without an address search (it has no
// address data to search).
TEST_F(MapWindowTest, TheDrawnMapOpensWithoutAnInstalledProduct) {
    const QString file = AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    // The drawn map reads its start from the MAP_SV section, the one of the panel it opens on.
    IniFile::writeString(file, u"MAP_SV", u"Latitude", QString::number(mas(35.0)));
    IniFile::writeString(file, u"MAP_SV", u"Longitude", QString::number(mas(135.0)));
    fPAtlasMaps* w = open(0, QStringLiteral("丸の内１－"), QStringLiteral("９"), QStringLiteral("plainmap"));
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_NE(dynamic_cast<fPAtlasPanelSV*>(w->panel()), nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("地図 - 簡易地図（背景地図なし）"));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();
    // The address passed to open() is one the gazetteer knows, at 35.6812. Staying at 35.0
    // therefore proves that it was not searched, and not merely that nothing was found.
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(35.0), 2);
    EXPECT_NEAR(w->panel()->CurrentPoint()->Longitude(), mas(135.0), 2);
    EXPECT_TRUE(tool(*w, "ID_CLOSE")->isEnabled());
    ASSERT_NE(w->findChild<MapView*>(), nullptr);
    EXPECT_TRUE(w->findChild<MapView*>()->isVisible());
    // The user's pinpoint on a map without address data searches nothing and says nothing.
    w->ToolbarCommand(QStringLiteral("ID_PINPOINT"));
    // The user's own command must end without a box, too, and leave the map where it was.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.value(0).prompt.toStdString();
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(35.0), 2);
}

// A kept placement beyond the screen opens with the window's whole frame inside the
// screen's free area, on a small and a large screen.
TEST_F(MapWindowTest, AKeptPlacementOffTheScreenOpensWithTheWholeFrameInside) {
    // On the first screen, 728 pixels high, a window of 700 with a title bar may not fit, so only
    // its position inside is checked. The second has its free area starting at y 30, which catches
    // code that takes the screen to begin at 0.
    const QRect screens[] = {QRect(0, 0, 1366, 728), QRect(0, 30, 1600, 970)};
    for (const QRect& screen : screens) {
        SCOPED_TRACE(screen.width());
        SysLib::SetAvailableScreenAreaOverride(screen);
        // The table holds twips, 15 to a pixel. This is a window of 1000 x 700 pixels at (1200,
        // 900), whose right edge at 2200 lies beyond both screens.
        WindowStateTable[41] = WindowPlacement{.Left = 1200 * 15, .Top = 900 * 15, .Width = 1000 * 15, .Height = 700 * 15};
        fPAtlasMaps* w = open(1);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(screen.contains(w->frameGeometry()))
            << w->frameGeometry().x() << "," << w->frameGeometry().y() << " " << w->frameGeometry().width() << "x"
            << w->frameGeometry().height();
        if (screen.height() >= 800) {  // room for the size with any frame: kept
            EXPECT_EQ(w->size(), QSize(1000, 700));
        }
        // Unloaded before the next screen, so that the window is placed anew and not just shown
        // again.
        fPAtlasMaps::unload();
    }
    // Leaves a practically boundless area behind, so that the placement of later windows is not
    // shifted.
    SysLib::SetAvailableScreenAreaOverride(QRect(-100000, -100000, 200000, 200000));
}

TEST_F(MapWindowTest, LocalInformationModeShowsNoPropertyTools) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    // These tools work on a property, its pin, its image or its published point, and mode 1 has no
    // property.
    for (const char* id : {"ID_REGION", "ID_CAPTURE", "ID_PINPOINT", "ID_BOOKMARK", "ID_GOOGLEMAP", "ID_ICON_BOOKMARK",
                           "ID_ALIGN_BOOKMARK"})
        EXPECT_FALSE(tool(*w, id)->isVisible()) << id;
    EXPECT_TRUE(tool(*w, "ID_MEASURE")->isVisible());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("pnlLabel"))->isVisible());
    w->close();  // the close box runs ID_CLOSE
    EXPECT_FALSE(w->isVisible());
    // Exactly one notice: closing by the box must not tell the owner twice.
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("MapDeactived")});
    EXPECT_TRUE(owner.isEnabled());
}

// ---- the first positioning -----------------------------------------------------------------

TEST_F(MapWindowTest, FirstPositioningMarksExactHitsAndWarnsOnCoarseOnes) {
    // Level 6 is taken as exact and shows no warning. Level 4 warns, unless NotPinpoint is set;
    // the map goes to the hit in each of the three cases.
    const struct {
        const char* address1;
        const char* address2;
        int notPinpoint;
        bool warning;
        double lat, lon;
    } cases[] = {
        {"丸の内１－", "９", 0, false, 35.6812, 139.7671},  // level 6
        {"梅田", "２", 0, true, 34.7010, 135.4940},          // level 4
        {"梅田", "２", 1, false, 34.7010, 135.4940},         // level 4, no pinpoint at start
    };
    for (const auto& c : cases) {
        // Written before the window is made, since the window reads its settings as it opens. That
        // is also why every round ends with unload().
        IniFile::writeString(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))), u"MAP_W2",
                             u"NotPinpoint", QString::number(c.notPinpoint));
        fPAtlasMaps* w = open(0, QString::fromUtf8(c.address1), QString::fromUtf8(c.address2));
        ASSERT_NE(w, nullptr);
        auto* warning = w->findChild<QLabel*>(QStringLiteral("pnlWarning"));
        EXPECT_EQ(warning->isVisible(), c.warning) << c.address1;
        if (c.warning) {
            EXPECT_TRUE(warning->text().contains(QStringLiteral("検索結果は 4 : 丁目字レベル です。")));
            // Over the top edge of the map area, which it does not push down.
            const QWidget* area = w->findChild<QWidget*>(QStringLiteral("SSSplitter1"));
            ASSERT_NE(area, nullptr);
            // The warning lies over the map area at the same corner and width. If it were part of
            // the layout, the map would be pushed down each time it came and went.
            EXPECT_EQ(warning->geometry().topLeft(), area->geometry().topLeft());
            EXPECT_EQ(warning->width(), area->width());
            // a right or middle click leaves it; a left click hides it
            for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
                QTest::mouseClick(warning, b, {}, QPoint(4, 4));
                EXPECT_TRUE(warning->isVisible()) << int(b);
            }
            QTest::mouseClick(warning, Qt::LeftButton, {}, QPoint(4, 4));
            EXPECT_FALSE(warning->isVisible());
        }
        // The pin is set to the hit in each case, with or without the warning.
        auto bookmark = w->panel()->BookmarkPoint();
        EXPECT_NEAR(bookmark->Latitude(), mas(c.lat), 2);
        EXPECT_NEAR(bookmark->Longitude(), mas(c.lon), 2);
        EXPECT_FALSE(w->opening());
        EXPECT_TRUE(tool(*w, "ID_CLOSE")->isEnabled());
        EXPECT_TRUE(boxes.isEmpty());
        fPAtlasMaps::unload();
    }
}

// The first positioning runs under the hourglass; the candidate dialog of its address
// search waits for the user with the normal pointer, and no hourglass is left after it.
TEST_F(MapWindowTest, TheCandidateDialogOfTheFirstPositioningComesWithTheNormalPointer) {
    QStringList seen;
    // The hook runs while the dialog is open and notes what the user would meet: whether the box
    // came during a wait and whether a pointer is still overridden. It then closes the dialog,
    // which would otherwise block the test.
    fPAtlasAddrSel::setShowHook([&seen](fPAtlasAddrSel& dlg) {
        seen << QStringLiteral("dialog") + (MsgBox::cameDuringWait() ? QStringLiteral(" during the run") : QString()) +
                    (QApplication::overrideCursor() ? QStringLiteral(" with a pointer set") : QString());
        dlg.closeButton()->click();
    });
    // 本町 has three hits, so the first positioning cannot go on without a choice.
    fPAtlasMaps* w = open(0, QStringLiteral("本町"), QString());
    ASSERT_NE(w, nullptr);
    waitReady(*w);
    fPAtlasAddrSel::setShowHook({});
    // One dialog, shown during the run and without an override pointer. The checks below make sure
    // that the hourglass was not put back for good once the dialog had closed.
    EXPECT_EQ(seen, QStringList{QStringLiteral("dialog during the run")});
    EXPECT_FALSE(w->opening());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MapWindowTest, AddressNotFoundFallsBackToTheStoredCentreAndLayer) {
    // Three stored values the fallback has to use. The gazetteer does not know the address, so
    // none of them can come from a search.
    const QString file = AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    IniFile::writeString(file, u"MAP_W2", u"Latitude", QString::number(mas(35.0)));
    IniFile::writeString(file, u"MAP_W2", u"Longitude", QString::number(mas(135.0)));
    IniFile::writeString(file, u"MAP_W2", u"Layer", QStringLiteral("4"));
    fPAtlasMaps* w = open(0, QStringLiteral("どこにもない町"), QString());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("住所検索に失敗しました。"));
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(35.0), 2);
    EXPECT_NEAR(w->panel()->CurrentPoint()->Longitude(), mas(135.0), 2);
    EXPECT_EQ(w->panel()->LayerID(), QStringLiteral("4"));
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("pnlWarning"))->isVisible());
}

TEST_F(MapWindowTest, CloseBoxBeforeAllLayersAreLoadedDoesNothing) {
    // Opened without open(), because that helper waits until the layers are loaded, and this test
    // needs the time before that.
    fPAtlasMapsRequest r;
    r.ProductCode = QStringLiteral("PROATLASW2");
    r.Mode = 1;
    QWidget* window = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner}, r, window));
    auto* w = qobject_cast<fPAtlasMaps*>(window);
    ASSERT_NE(w, nullptr);
    // Guards the test itself: with the layers already loaded, the close below would be an ordinary
    // one and prove nothing.
    ASSERT_FALSE(w->layersLoaded());
    w->close();
    EXPECT_TRUE(w->isVisible());
    // An ignored close must not tell the owner either, or it would take the map as ended while the
    // window is still there.
    EXPECT_TRUE(owner.calls.isEmpty());
    waitReady(*w);
    w->close();
    EXPECT_FALSE(w->isVisible());
}

// ---- settings -----------------------------------------------------------------------------

// The label typed for the published map is written at the close: a file that does not
// take it is told once; a writable one takes it without a box.
TEST_F(MapWindowTest, ARefusedMapLabelIsToldAtTheClose) {
    // The writable file comes first and the refused one second, each with a window of its own
    // opening.
    for (const bool refuse : {false, true}) {
        SCOPED_TRACE(refuse);
        fPAtlasMaps* w = open(0);
        ASSERT_NE(w, nullptr);
        waitReady(*w);
        auto* label = w->findChild<QLineEdit*>(QStringLiteral("txtGooglemapText"));
        // Selecting first makes the typed text replace the stored label instead of being added to
        // it.
        label->selectAll();
        QTest::keyClicks(label, QStringLiteral("Map 1"));
        boxes.clear();
        // The file is refused for as long as this object lives. It is made just before the close
        // and reset right after it, so that nothing but the close meets the refusal.
        std::optional<RefusedSettingsFile> refused;
        if (refuse)
            refused.emplace(AppEnv::nativePath(SettingsPaths::sysDatFile()));
        w->close();
        refused.reset();
        int told = 0;
        // Counts the boxes whose text contains 75 and passes over others that the close may show.
        // One is expected for the refused file, none for the writable one.
        for (const MsgBox::Request& b : boxes)
            told += b.prompt.contains(QStringLiteral("75")) ? 1 : 0;
        EXPECT_EQ(told, refuse ? 1 : 0);
        if (!refuse)
            EXPECT_EQ(SettingsFile(SettingsPaths::sysDatFile()).readText(QStringLiteral("Map"), QStringLiteral("GoogleMapLabel")),
                      QStringLiteral("Map 1"));
    }
}

// The labels the map draws beside its visible points.
QStringList drawnLabels(fPAtlasMaps& w) {
    QStringList out;
    // The interface has no access to the view, so the common base of the panels is asked for it. A
    // panel of another kind gives an empty list, and the caller's check then fails without a
    // crash.
    auto* panel = dynamic_cast<cPAtlasPanelBase*>(w.panel());
    if (panel == nullptr)
        return out;
    MapView* view = panel->view();
    // Goes through the elements of each sheet and skips the hidden and the unlabelled ones, so the
    // list holds what a user could read on the map.
    for (const QString& sheet : view->sheets())
        for (const QString& e : view->sheetElements(sheet))
            if (view->elementVisible(e) && !view->elementLabel(e).isEmpty())
                out << view->elementLabel(e);
    return out;
}

// The pin's label is drawn at every opening for the property, the first and the next,
// on a map product and on the program's own drawn map (which searches no address).
TEST_F(MapWindowTest, ThePinsLabelIsDrawnAtEveryOpening) {
    const QString file = AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    IniFile::writeString(file, u"MAP_SV", u"Latitude", QString::number(mas(35.0)));
    IniFile::writeString(file, u"MAP_SV", u"Longitude", QString::number(mas(135.0)));
    // Closed and opened again, unloaded and opened again, asked again while it is open.
    for (const char* code : {"proatlasw2", "plainmap"})
        for (const char* between : {"hidden", "unloaded", "open"})
            for (int opening = 1; opening <= 2; ++opening) {
                // Two products, three ways between openings and two openings each make 12 traces,
                // and the name tells which one failed.
                SCOPED_TRACE(std::string(code) + " " + between + " opening " + std::to_string(opening));
                const bool unloaded = qstrcmp(between, "unloaded") == 0;
                fPAtlasMaps* w = open(0, QStringLiteral("丸の内１－"), QStringLiteral("９"), QString::fromLatin1(code));
                ASSERT_NE(w, nullptr);
                // In this case the second request arrives while the window is still shown, so the
                // positioning runs again over a map that already has its pin.
                if (qstrcmp(between, "open") == 0 && opening == 1) {
                    w = open(0, QStringLiteral("丸の内１－"), QStringLiteral("９"), QString::fromLatin1(code));
                    ASSERT_NE(w, nullptr);
                }
                // Fetched for the failure text below: position, flag and tag tell whether the pin
                // is missing or just its label.
                auto b = w->panel()->BookmarkPoint();
                EXPECT_TRUE(drawnLabels(*w).contains(QStringLiteral("物件番号：120")))
                    << drawnLabels(*w).join(u'/').toStdString() << " pin " << b->Latitude() << "," << b->Longitude() << " flag "
                    << b->Flag() << " tag " << b->Tag().toStdString();
                w->close();
                ASSERT_FALSE(w->isVisible());
                // After an unload the next round builds a new window; in the other two cases it
                // shows the hidden one again.
                if (unloaded)
                    fPAtlasMaps::unload();
            }
}

// A label typed under フリー入力 comes back with its pin after the window was unloaded and
// its settings read again from the files (as after a restart of the program).
TEST_F(MapWindowTest, AFreeLabelComesBackAfterTheSettingsAreReadAgain) {
    const QString file = AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    IniFile::writeString(file, u"MAP_SV", u"Latitude", QString::number(mas(35.0)));
    IniFile::writeString(file, u"MAP_SV", u"Longitude", QString::number(mas(135.0)));
    for (const char* code : {"proatlasw2", "plainmap"}) {
        SCOPED_TRACE(code);
        fPAtlasMaps* w = open(0, QStringLiteral("丸の内１－"), QStringLiteral("９"), QString::fromLatin1(code));
        ASSERT_NE(w, nullptr);
        waitReady(*w);
        auto* kinds = w->findChild<QComboBox*>(QStringLiteral("cobLabel"));
        // Picks the kind by its text, so the order of the list does not matter. The assertion that
        // follows expects the box to be empty after the change to free input.
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("フリー入力")));
        auto* text = w->findChild<QLineEdit*>(QStringLiteral("txtLabelText"));
        ASSERT_TRUE(text->text().isEmpty());
        QTest::keyClicks(text, QStringLiteral("Pin A"));
        // Typing alone is not enough: the button takes the text over into the pin's tag.
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbLabelChange")), Qt::LeftButton);
        ASSERT_EQ(w->panel()->BookmarkPoint()->Tag(), QStringLiteral("Pin A"));
        w->close();
        ASSERT_FALSE(w->isVisible());
        fPAtlasMaps::unload();
        // Objects given to deleteLater would otherwise wait for an event loop. Carrying the
        // deletions out here makes sure that the next opening does not meet the old window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w = open(0, QStringLiteral("丸の内１－"), QStringLiteral("９"), QString::fromLatin1(code));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cobLabel"))->currentText(), QStringLiteral("フリー入力"));
        EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtLabelText"))->text(), QStringLiteral("Pin A"));
        // The tag is there as soon as the window is open, since it comes from the settings. What
        // the map draws is checked after waitReady, when the positioning has placed the pin.
        EXPECT_EQ(w->panel()->BookmarkPoint()->Tag(), QStringLiteral("Pin A"));
        waitReady(*w);
        EXPECT_TRUE(drawnLabels(*w).contains(QStringLiteral("Pin A"))) << drawnLabels(*w).join(u'/').toStdString();
        // Back to the property number for the next product.
        kinds = w->findChild<QComboBox*>(QStringLiteral("cobLabel"));
        kinds->setCurrentIndex(kinds->findText(QStringLiteral("物件番号")));
        w->close();
        fPAtlasMaps::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MapWindowTest, FirstOpeningDefaults) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    // No settings were stored for this test, so what is read here are the built-in defaults.
    EXPECT_EQ(w->findChild<QComboBox*>(QStringLiteral("cobLabel"))->currentText(), QStringLiteral("物件番号"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtLabelText"))->text(), QStringLiteral("物件番号：120"));
    EXPECT_EQ(w->panel()->BookmarkPoint()->Tag(), QStringLiteral("物件番号：120"));
    EXPECT_EQ(w->findChild<QLineEdit*>(QStringLiteral("txtGooglemapText"))->text(), QStringLiteral("Googleマップ公開"));
    // Alignment 4 is right, in line with the checked ID_ALIGN_BOOKMARK_RIGHT below; left is stored
    // as 3, as the next settings test shows.
    EXPECT_EQ(w->panel()->BookmarkAlign(), 4);
    EXPECT_EQ(w->panel()->MeasureAlign(), 4);
    EXPECT_FALSE(w->panel()->Centermark());
    EXPECT_EQ(w->panel()->MemoryCacheSize(), 10240);
    for (const char* id : {"ID_ICON_BOOKMARK", "ID_ICON_GOOGLEMAP", "ID_ICON_LOCALINFO", "ID_ALIGN_BOOKMARK_RIGHT"})
        EXPECT_TRUE(tool(*w, id)->isChecked()) << id;
}

TEST_F(MapWindowTest, TheMapServiceToolAndThePublishHeaderShowTheEditionsPicture) {
    // An empty edition and edition "1" must each take their own picture, from a label that the
    // window holds under the name given here.
    const struct {
        const char* edition;
        const char* picture;
    } cases[] = {{"", "imgChintai"}, {"1", "imgBaibai"}};
    QImage seen[2];
    for (int i = 0; i < 2; ++i) {
        fPAtlasMaps* w = open(0, QStringLiteral("丸の内１－"), QStringLiteral("９"), QStringLiteral("proatlasw2"),
                              QString::fromLatin1(cases[i].edition));
        ASSERT_NE(w, nullptr);
        // The expected picture is read from the window itself, so the test needs no copy of the
        // image file.
        const QImage want = w->findChild<QLabel*>(QString::fromLatin1(cases[i].picture))->pixmap().toImage();
        seen[i] = want;
        // The icon is asked for in the picture's own size and converted to its format, because
        // QImage takes images of different formats as unequal even where the pixels match.
        EXPECT_EQ(tool(*w, "ID_GOOGLEMAP")->icon().pixmap(want.size()).toImage().convertToFormat(want.format()), want)
            << cases[i].edition;
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnlGooglemapToolsPicture"))->pixmap().toImage(), want)
            << cases[i].edition;
        fPAtlasMaps::unload();
    }
    // If both editions had the same picture, the checks in the loop would pass without showing
    // that the edition is looked at.
    EXPECT_NE(seen[0], seen[1]);
}

TEST_F(MapWindowTest, W2AndW3ShareTheirSectionAndLatitudeZeroKeepsTheStoredOne) {
    // SetUp installs only W2; this test needs W3 as well.
    install(QStringLiteral("PROATLASW3"));
    const QString file = AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini")));
    IniFile::writeString(file, u"MAP_W2", u"Latitude", QString::number(mas(35.5)));
    IniFile::writeString(file, u"MAP_W2", u"BookmarkAlign", QStringLiteral("1"));
    fPAtlasMaps* w = open(1, {}, {}, QStringLiteral("PROATLASW3"));
    ASSERT_NE(w, nullptr);
    // The value was written under MAP_W2 and is read by a W3 window, so the two products share the
    // section.
    EXPECT_EQ(w->panel()->BookmarkAlign(), 1);
    // Latitude 0 stands for no position and must not overwrite the stored 35.5. The longitude is
    // not zero and is written, which shows that the two are judged separately.
    w->panel()->CurrentPoint()->setLatitude(0);
    w->panel()->CurrentPoint()->setLongitude(mas(139.25));
    w->toolBar()->tool(QStringLiteral("ID_ALIGN_MEASURE_LEFT"))->trigger();
    w->ToolbarCommand(QStringLiteral("ID_CLOSE"));
    // Without this the checks would read the cached settings and not what really reached the file.
    IniFile::clearCache();
    EXPECT_EQ(env("MAP_W2", "Latitude"), QString::number(mas(35.5)));
    EXPECT_EQ(env("MAP_W2", "Longitude"), QString::number(mas(139.25)));
    EXPECT_EQ(env("MAP_W2", "MeasureAlign"), QStringLiteral("3"));
    EXPECT_EQ(env("MAP_W2", "MemoryCacheSize"), QStringLiteral("10240"));
    // The other section stays untouched: it belongs to the SV panel.
    EXPECT_EQ(env("MAP_SV", "MeasureAlign"), QStringLiteral("<none>"));
    // The map service is not used: the panel keys stay out of the file.
    EXPECT_EQ(env("MAP_W2", "LocalinfoPanelOnly"), QStringLiteral("<none>"));
    EXPECT_EQ(env("MAP_W2", "GooglemapPanel"), QStringLiteral("<none>"));
}


TEST_F(MapWindowTest, PanelKeysWithTheMapServiceOpenTheStoredPanel) {
    IniFile::writeString(AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysHp.ini"))), u"Homepage",
                         u"UseGoogleMap", QStringLiteral("1"));
    // With the map service in use, this key alone decides that a window in mode 1 starts with the
    // local-information panel open.
    IniFile::writeString(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))), u"MAP_W2",
                         u"LocalinfoPanelOnly", QStringLiteral("1"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(tool(*w, "ID_LOCALINFO")->isChecked());
    auto* pane = w->findChild<QWidget*>(QStringLiteral("tools"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("frLocalinfoTools"))->isVisible());
    QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("pbToolsClose(1)")), Qt::LeftButton);
    EXPECT_FALSE(tool(*w, "ID_LOCALINFO")->isChecked());
    // The pane named tools exists only while a side panel is open. Closing the panel removes it,
    // so it cannot be found any more.
    EXPECT_EQ(w->findChild<QWidget*>(QStringLiteral("tools")), nullptr);
    w->ToolbarCommand(QStringLiteral("ID_CLOSE"));
    IniFile::clearCache();
    // The closed panel is remembered as 0, replacing the 1 the test had stored.
    EXPECT_EQ(env("MAP_W2", "LocalinfoPanelOnly"), QStringLiteral("0"));
    EXPECT_EQ(env("MAP_W2", "GooglemapPanel"), QStringLiteral("<none>"));  // never written in mode 1
}

TEST_F(MapWindowTest, MinimisedPlacementOpensNormal) {
    // State 1 is minimised. The size is 1000 x 700 pixels in twips and must be used although the
    // window was last seen minimised.
    WindowStateTable[41] = WindowPlacement{.Left = 150, .Top = 300, .Width = 1000 * 15, .Height = 700 * 15, .State = 1};
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->size(), QSize(1000, 700));
    w->ToolbarCommand(QStringLiteral("ID_CLOSE"));
    // The close writes the state back as 0, so the minimised one does not return, and the width
    // stays at 15,000 twips without drifting.
    EXPECT_EQ(WindowStateTable[41].State, 0);
    EXPECT_EQ(WindowStateTable[41].Width, 1000 * 15);
}

// ---- tools --------------------------------------------------------------------------------

TEST_F(MapWindowTest, ZoomMenuChecksTheCurrentMagnificationAndNeverDuplicates) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    w->panel()->setMagnify(2.0);
    QMenu* menu = w->toolBar()->popup(QStringLiteral("ID_MAGNIFY"));
    // Run twice, because the entries are filled in when the menu opens. Entries that were added
    // again instead of replaced would show up in the second round.
    for (int round = 0; round < 2; ++round) {
        w->ToolbarCommand(QStringLiteral("ID_MAGNIFY"));
        QStringList items, checked;
        for (QAction* a : menu->actions()) {
            items << a->text();
            if (a->isChecked())
                checked << a->text();
        }
        // Compares the whole list, so a duplicate, a missing entry and a changed order all fail.
        EXPECT_EQ(items, (QStringList{QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("200%")}));
        EXPECT_EQ(checked, QStringList{QStringLiteral("200%")});
        for (QAction* a : menu->actions())
            EXPECT_FALSE(a->icon().isNull()) << a->text().toStdString();   // the check picture
    }
    tool(*w, "ID_MAGNIFY_50")->trigger();
    EXPECT_DOUBLE_EQ(w->panel()->Magnify(), 0.5);
    // The status bar writes the percent sign in full width, unlike the menu.
    EXPECT_EQ(status(*w, 4), QStringLiteral("50％"));
}

// The reserved-scale menu checks the panel's reserved layer alone each time it opens, also
// after the panel got another one back (the map of another property opened).
TEST_F(MapWindowTest, ReservedScaleMenuChecksOnlyThePanelsLayer) {
    fPAtlasMaps* w = open(0, QStringLiteral("丸の内１－"), QStringLiteral("９"), QStringLiteral("plainmap"));
    ASSERT_NE(w, nullptr);
    QMenu* menu = w->toolBar()->popup(QStringLiteral("ID_RESERVED_LAYER"));
    // Runs the command that comes with the opening of the menu, which brings the check marks up to
    // date, and then collects the marks. Reading the actions without it would show the marks of
    // the last opening.
    const auto checked = [&] {
        w->ToolbarCommand(QStringLiteral("ID_RESERVED_LAYER"));
        QStringList on;
        for (QAction* a : menu->actions())
            if (a->isChecked())
                on << a->text();
        return on;
    };
    EXPECT_EQ(checked(), QStringList{QStringLiteral("保持しない(自動縮尺)")});
    ASSERT_GE(menu->actions().size(), 3);
    // The entry for no reserved layer is among those before index 2, so this one stands for a real
    // layer.
    QAction* layer = menu->actions().at(2);
    layer->trigger();
    EXPECT_EQ(checked(), QStringList{layer->text()});
    const QString key = w->panel()->ReservedLayerID();
    ASSERT_FALSE(key.isEmpty());
    // Set on the panel directly, past the menu, as happens when another property is opened. The
    // marks must follow the panel and not the entry clicked last.
    w->panel()->setReservedLayerID(QString());
    EXPECT_EQ(checked(), QStringList{QStringLiteral("保持しない(自動縮尺)")});
    w->panel()->setReservedLayerID(key);
    EXPECT_EQ(checked(), QStringList{layer->text()});
}

TEST_F(MapWindowTest, RegionBoxesShowTheRegionAndSetMovesTheSecondCorner) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    // Triggering a checked action would normally uncheck it. The tool has to stay checked, since
    // the region boxes would vanish with it.
    tool(*w, "ID_REGION")->trigger();
    tool(*w, "ID_REGION")->trigger();  // clicked again: stays checked, the region tools stay
    EXPECT_TRUE(tool(*w, "ID_REGION")->isChecked());
    for (const char* id : {"ID_REGION_X", "ID_REGION_LABEL_CY", "ID_REGION_SET", "ID_REGION_CLEAR"})
        EXPECT_TRUE(tool(*w, id)->isVisible()) << id;
    EXPECT_FALSE(tool(*w, "ID_MOVE_CENTER")->isVisible());
    EXPECT_FALSE(tool(*w, "ID_MEASURE_UNDO")->isVisible());

    // The second corner lies up and to the left of the first. The boxes still show the first
    // corner, (100, 80), and sizes without a sign: 100 - 40 = 60 and 80 - 20 = 60.
    setRegion(*w, {100, 80}, {40, 20});
    w->eventHolder()->RegionChangedEventHandler();  // as the panel raises it after a drag
    EXPECT_EQ(box(*w, "ID_REGION_X")->text(), QStringLiteral("100"));
    EXPECT_EQ(box(*w, "ID_REGION_Y")->text(), QStringLiteral("80"));
    EXPECT_EQ(box(*w, "ID_REGION_CX")->text(), QStringLiteral("60"));
    EXPECT_EQ(box(*w, "ID_REGION_CY")->text(), QStringLiteral("60"));
    EXPECT_FALSE(box(*w, "ID_REGION_X")->isReadOnly());
    EXPECT_TRUE(tool(*w, "ID_REGION_SET")->isEnabled());
    // Set puts the second corner at the first one plus the sizes: 100 + 60 = 160 and 80 + 60 =
    // 140. The region thus turns from the upper left of its first corner to the lower right.
    tool(*w, "ID_REGION_SET")->trigger();
    std::int32_t px = 0, py = 0;
    auto second = w->panel()->RegionPoints()->Item(1);
    w->panel()->LatLongToLog(second->Latitude(), second->Longitude(), px, py);
    // One pixel of slack for the way through latitude and longitude and back.
    EXPECT_NEAR(px, 160, 1);
    EXPECT_NEAR(py, 140, 1);
}

TEST_F(MapWindowTest, RegionBoxesKeepOnlyDigits) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    auto* x = box(*w, "ID_REGION_X");
    // insert() changes the text as a paste does, without key events. Letters are dropped; where
    // nothing is left of a text that was there, the box shows 0, but an empty insertion leaves it
    // empty.
    const struct {
        const char* pasted;
        const char* left;
    } cases[] = {{"12a3", "123"}, {"abc", "0"}, {"", ""}, {"45", "45"}};
    for (const auto& c : cases) {
        x->clear();
        x->insert(QString::fromLatin1(c.pasted));
        EXPECT_EQ(x->text(), QString::fromLatin1(c.left)) << c.pasted;
    }
    tool(*w, "ID_REGION")->trigger();
    // Without a region the box is read-only and would take no keys, so it is opened by hand for
    // the typing part.
    x->setReadOnly(false);
    x->clear();
    x->setFocus();
    QTest::keyClicks(x, QStringLiteral("7x8"));
    // Typed keys go through another check than pasted text; here the x is refused before it gets
    // into the box.
    EXPECT_EQ(x->text(), QStringLiteral("78"));
}

// A region box takes the digits and Backspace as typed keys: Ctrl+A selects all, so typing
// replaces the number; cut, paste and undo do nothing.
TEST_F(MapWindowTest, RegionBoxesDropTheEditKeysButSelectAll) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_REGION")->trigger();
    setRegion(*w, {100, 80}, {40, 20});
    // The boxes can be edited only while there is a region, and the window learns of one through
    // this event.
    w->eventHolder()->RegionChangedEventHandler();
    for (const char* id : {"ID_REGION_X", "ID_REGION_CY"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(editKeysInADigitBox(box(*w, id)), (QStringList{QStringLiteral("85"), QStringLiteral("85")}));
    }
}

// The clearing question names the marks that stay only where the map has them: the
// local-information icons in mode 1, the publish and local-information icons of the
// products that draw them in mode 0; No leaves the drawing as it was.
TEST_F(MapWindowTest, TheClearingQuestionNamesOnlyTheMarksTheMapHas) {
    // The part of the question common to the four cases; the note behind it depends on mode and
    // product.
    const QString ask = QStringLiteral("地図面に描画した内容をクリアします。よろしいですか？");
    const struct {
        int mode;
        const char* code;
        const char* note;
    } cases[] = {
        {0, "proatlasw2", "\n(※ Googleマップ公開、地域情報登録アイコンはクリアしません)"},
        {1, "proatlasw2", "\n(※ 地域情報登録アイコンはクリアしません)"},
        {0, "plainmap", ""},
        {1, "plainmap", "\n(※ 地域情報登録アイコンはクリアしません)"},
    };
    // With No the clearing stops at the question, so that is the only box to expect.
    answer = MsgBox::vbNo;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " mode " + std::to_string(c.mode));
        fPAtlasMaps* w = open(c.mode, QStringLiteral("丸の内１－"), QStringLiteral("９"), QString::fromLatin1(c.code));
        ASSERT_NE(w, nullptr);
        w->show();
        // Drops whatever the opening may have reported, so that the count below is about the
        // question alone.
        boxes.clear();
        tool(*w, "ID_ALLCLEAR")->trigger();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, ask + QString::fromUtf8(c.note));
        EXPECT_EQ(boxes[0].title, QStringLiteral("操作確認"));
        w->close();
        fPAtlasMaps::unload();
        // The windows of the four cases differ in mode and product; each old one is really deleted
        // before the next is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MapWindowTest, MeasureUndoAndRedoEnableEachOther) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_MEASURE")->trigger();
    auto* panel = dynamic_cast<cPAtlasPanelBase*>(w->panel());
    ASSERT_NE(panel, nullptr);
    // Three points 40 pixels apart, at x 100, 140 and 180. They are handed to the panel's tools
    // directly, so no mouse events have to reach the map.
    for (int i = 0; i < 3; ++i) {
        panel->tools().measurePress(panel->view()->positionAt(100 + 40 * i, 100));
        panel->tools().measureRelease();
    }
    EXPECT_TRUE(tool(*w, "ID_MEASURE_UNDO")->isEnabled());
    EXPECT_FALSE(tool(*w, "ID_MEASURE_REDO")->isEnabled());
    // One of three points taken back: there are still two to undo and now one to redo, so both
    // tools are on.
    tool(*w, "ID_MEASURE_UNDO")->trigger();
    EXPECT_TRUE(tool(*w, "ID_MEASURE_REDO")->isEnabled());
    tool(*w, "ID_MEASURE_UNDO")->trigger();
    tool(*w, "ID_MEASURE_UNDO")->trigger();  // the last point: undo ends, redo stays
    EXPECT_FALSE(tool(*w, "ID_MEASURE_UNDO")->isEnabled());
    EXPECT_TRUE(tool(*w, "ID_MEASURE_REDO")->isEnabled());
    // With all points gone, a redo brings the first one back, and undo has something to work on
    // again.
    tool(*w, "ID_MEASURE_REDO")->trigger();
    EXPECT_TRUE(tool(*w, "ID_MEASURE_UNDO")->isEnabled());
    tool(*w, "ID_MEASURE_CLEAR")->trigger();
    // Clearing drops the points and the history of taken-back ones, so a redo cannot bring a
    // cleared measure back.
    for (const char* id : {"ID_MEASURE_UNDO", "ID_MEASURE_REDO", "ID_MEASURE_CLEAR"})
        EXPECT_FALSE(tool(*w, id)->isEnabled()) << id;
}

TEST_F(MapWindowTest, JoinAddressTable) {
    // The search needs one spelling: full-width digits and hyphens become half-width. A hyphen
    // between two digits stays, as in 本町1-2, but one that follows no digit is dropped, as in 本町3.
    // With widen set, half-width kana become full-width, including the voiced ones written as two
    // characters.
    const struct {
        const char* a1;
        const char* a2;
        bool widen;
        const char* joined;
    } cases[] = {
        {"本町１－", "２", false, "本町1-2"},
        {"本町", "－３", false, "本町3"},
        {"1丁目", "5", false, "1丁目5"},
        {"ﾊｲﾂ･ｶﾞｰﾃﾞﾝ", "", true, "ハイツ･ガーデン"},
        {"", "", true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fPAtlasMaps::JoinAddress(QString::fromUtf8(c.a1), QString::fromUtf8(c.a2), c.widen),
                  QString::fromUtf8(c.joined))
            << c.a1 << " + " << c.a2;
}

// ---- capture ------------------------------------------------------------------------------

class MapCaptureTest : public MapWindowTest {
protected:
    void SetUp() override {
        MapWindowTest::SetUp();
        // The owner shows the same property as the request of open(), so a capture belongs to the
        // property both sides mean.
        owner.number = 120;
    }
    // Counts the image rows of property 120 with kind 4 and order 1, the ones a saved map should
    // leave. The recordset is closed before the database it was read from.
    qint64 mapRows() {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=120 AND 種類=4 AND 表示順=1"),
            ldb::RecordsetKind::Snapshot);
        const qint64 n = rs.field(0).toLong();
        rs.close();
        mShellKt::CloseObjects(db);
        return n;
    }
    // The file a capture has to write, worked out with the program's own path rule, so the test
    // does not repeat that rule.
    QString slot9() const { return AppEnv::nativePath(ImageObject().ImagePath(120, 9, 0, PublishFlag::No, 0)); }
};

TEST_F(MapCaptureTest, RegionIsSavedAsTheMapImageOfSlot9) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    // The corners are 200 pixels apart across and 150 down, which must be the exact size of the
    // saved picture.
    setRegion(*w, {100, 80}, {300, 230});
    w->ToolbarCommand(QStringLiteral("ID_CAPTURE"));
    EXPECT_TRUE(QFileInfo(slot9()).isFile());
    EXPECT_EQ(QImage(slot9()).size(), QSize(200, 150));
    EXPECT_EQ(mapRows(), 1);
    // The order counts: the owner hears of the new image first and of the end of the map after
    // that.
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("UpdateGazouCode 120 9 0 1 地図保存-W3"),
                                        QStringLiteral("MapDeactived")}));
    EXPECT_EQ(viewerShown, 1);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(MapCaptureTest, WithoutRegionNothingIsRecorded) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    // No region was drawn, so there is nothing to save. The checks show that neither a file nor a
    // row is left and that no viewer comes up.
    w->ToolbarCommand(QStringLiteral("ID_CAPTURE"));
    EXPECT_FALSE(QFileInfo::exists(slot9()));
    EXPECT_EQ(mapRows(), 0);
    EXPECT_EQ(owner.calls, QStringList{QStringLiteral("MapDeactived")});  // the close step still runs
    EXPECT_EQ(viewerShown, 0);
}

// ---- events ------------------------------------------------------------------------------

TEST_F(MapWindowTest, EventsKeepTheStatusBarAndTheRegionBoxes) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    // 128452400 / 3600000 is 35.681222..., shown with eight decimals and the last one rounded up,
    // 35.68122223. 503161200 gives exactly 139.767 and is shown without trailing zeros.
    w->eventHolder()->LatLongChangeedEventHandler(128452400, 503161200);
    EXPECT_EQ(status(*w, 1), QStringLiteral("緯度： 35.68122223度 "));
    EXPECT_EQ(status(*w, 2), QStringLiteral("経度： 139.767度 "));
    w->panel()->setMagnify(2.0);
    // Set on the panel and not by the menu: the status bar follows the panel's notice.
    EXPECT_EQ(status(*w, 4), QStringLiteral("200％"));
    w->panel()->setLayerID(QStringLiteral("5"));
    EXPECT_FALSE(status(*w, 3).isEmpty());

    tool(*w, "ID_REGION")->trigger();
    setRegion(*w, {100, 80}, {40, 20});
    w->eventHolder()->RegionChangedEventHandler();
    // Clearing on the panel must reach the window by its event. The numbers go back to 0, the
    // boxes lock, and Set and Clear go off, as there is no region left to work on.
    w->panel()->ClearRegion();
    for (const char* id : {"ID_REGION_X", "ID_REGION_Y", "ID_REGION_CX", "ID_REGION_CY"}) {
        EXPECT_EQ(box(*w, id)->text(), QStringLiteral("0")) << id;
        EXPECT_TRUE(box(*w, id)->isReadOnly()) << id;
    }
    EXPECT_FALSE(tool(*w, "ID_REGION_SET")->isEnabled());
    EXPECT_FALSE(tool(*w, "ID_REGION_CLEAR")->isEnabled());
}

// ---- the map-service publish point ---------------------------------------------------------

class MapPublishTest : public MapCaptureTest {
protected:
    // Opens a connection of its own and closes it again, so that the change is made from outside
    // the window, as another user's would be.
    void exec(const QString& sql) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(sql);
        mShellKt::CloseObjects(db);
    }
    // The condition goes into the statement as it is, so the caller writes it in SQL with the
    // column names of the table.
    qint64 count(const QString& where) {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM 緯度経度マスタ WHERE ") + where,
                                             ldb::RecordsetKind::Snapshot);
        const qint64 n = rs.field(0).toLong();
        rs.close();
        mShellKt::CloseObjects(db);
        return n;
    }
    static QPushButton* button(fPAtlasMaps& w, const char* name) {
        return w.findChild<QPushButton*>(QString::fromLatin1(name));
    }
};

TEST_F(MapPublishTest, PublishingBeforeAnyPointWarnsAndStoresNothing) {
    // The gazetteer does not know this address, so the opening leaves no point to publish.
    fPAtlasMaps* w = open(0, QStringLiteral("どこにもない町"), QString());
    ASSERT_NE(w, nullptr);
    // Removes the box about the failed search, which would otherwise be the first in the list.
    boxes.clear();
    button(*w, "pbGooglemapPublish")->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ポイントが選択されていません。公開したいポイントをクリックしてください。"));
    EXPECT_EQ(count(QStringLiteral("物件ID=120")), 0);
    EXPECT_TRUE(owner.calls.isEmpty());
}

TEST_F(MapPublishTest, PublishStoresTheFoundPointAndTellsTheOwner) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(*w, "txtGooglemapLat")->text(), QStringLiteral("35.6812"));  // the opening's hit
    // The boxes only show the found point until it is published; after that they can be edited, as
    // checked below.
    EXPECT_TRUE(box(*w, "txtGooglemapLat")->isReadOnly());
    button(*w, "pbGooglemapPublish")->click();
    EXPECT_EQ(count(QStringLiteral("物件ID=120 AND GoogleMap公開=True AND 緯度=35.6812 AND 経度=139.7671")), 1);
    // The edit date is reported before the publish flag, and nothing else is sent. Both texts end
    // in 1 for true.
    EXPECT_EQ(owner.calls, (QStringList{QStringLiteral("HenshubiUpdate 1"), QStringLiteral("GoogleMap 1")}));
    EXPECT_FALSE(button(*w, "pbGooglemapPublish")->isEnabled());
    EXPECT_FALSE(box(*w, "txtGooglemapLat")->isReadOnly());

    // The same values again: nothing to change.
    boxes.clear();
    // Change stores only what differs. With the values just published it must say so and leave the
    // row alone.
    button(*w, "pbGooglemapChange")->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("緯度、経度ポイントは変更されていません。"));

    // Reopened: the stored point is read back, published.
    w->ToolbarCommand(QStringLiteral("ID_CLOSE"));
    // Reopened with an unknown address, so the latitude below can come from nowhere but the stored
    // row.
    w = open(0, QStringLiteral("どこにもない町"), QString());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(*w, "txtGooglemapLat")->text(), QStringLiteral("35.6812"));
    EXPECT_FALSE(button(*w, "pbGooglemapPublish")->isEnabled());
    EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkGoogleKaiin"))->isHidden());
}

TEST_F(MapPublishTest, WithdrawRemovesEveryRowOfThePropertyAndLocksTheBoxes) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開) VALUES (120, 35.5, 139.5, True)"));
    // A second row of the same property and one of another: withdrawing must remove both rows of
    // 120 and spare the one of 121.
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開) VALUES (120, 36.5, 140.5, True)"));
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開) VALUES (121, 36.5, 140.5, True)"));
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(box(*w, "txtGooglemapLat")->text(), QStringLiteral("35.5"));  // the first row
    // With No nothing may be deleted, which the count of 2 confirms before the same button is
    // pressed again with Yes.
    answer = MsgBox::vbNo;  // the preselected answer
    button(*w, "pbGooglemapSecret")->click();
    EXPECT_EQ(count(QStringLiteral("物件ID=120")), 2);
    answer = MsgBox::vbYes;
    button(*w, "pbGooglemapSecret")->click();
    EXPECT_EQ(count(QStringLiteral("物件ID=120")), 0);
    EXPECT_EQ(count(QStringLiteral("物件ID=121")), 1);
    EXPECT_TRUE(owner.calls.contains(QStringLiteral("GoogleMap 0")));
    EXPECT_TRUE(box(*w, "txtGooglemapLat")->isReadOnly());
    EXPECT_TRUE(button(*w, "pbGooglemapPublish")->isEnabled());
    // The boxes follow the map's current point again.
    EXPECT_EQ(box(*w, "txtGooglemapLat")->text(), QStringLiteral("35.6812"));
}

TEST_F(MapPublishTest, ConfirmLinkOpensTheMapServicePageOfThePoint) {
    // Catches the addresses the window would open in a browser, so that none is started and the
    // text can be compared.
    FakeLauncher launcher;
    fPAtlasMaps* w = open(0, QStringLiteral("どこにもない町"), QString());
    ASSERT_NE(w, nullptr);
    // Shown by hand, since an unpublished property need not show the link, and a click needs it
    // visible.
    w->findChild<QLabel*>(QStringLiteral("labGooglemapConfirm"))->show();
    auto* link = w->findChild<QLabel*>(QStringLiteral("labGooglemapConfirm"));
    box(*w, "txtGooglemapLat")->setText(QStringLiteral("35.68122223"));
    box(*w, "txtGooglemapLong")->setText(QString());
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(launcher.urls.isEmpty());  // only the latitude: no page
    box(*w, "txtGooglemapLong")->setText(QStringLiteral("139.767"));
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(launcher.urls.size(), 1);
    // The texts of the two boxes go into the address unchanged, latitude first, without a round
    // trip through numbers that could alter the last digits.
    EXPECT_EQ(launcher.urls[0].toString(), QStringLiteral("https://www.google.com/maps?q=35.68122223,139.767&z=19&hl=ja"));
}

// Both confirm links (the published point's and the local information's) open the page
// on a click only.
TEST_F(MapPublishTest, ConfirmLinksOpenThePageOnAClickOnly) {
    FakeLauncher launcher;
    fPAtlasMaps* w = open(0, QStringLiteral("どこにもない町"), QString());
    ASSERT_NE(w, nullptr);
    w->show();
    const struct {
        const char* link;
        const char* lat;
        const char* lon;
    } links[] = {{"labGooglemapConfirm", "txtGooglemapLat", "txtGooglemapLong"},
                 {"labLocalinfoConfirm", "txtLocalinfoLat", "txtLocalinfoLong"}};
    for (const auto& l : links) {
        auto* link = w->findChild<QLabel*>(QString::fromLatin1(l.link));
        ASSERT_NE(link, nullptr) << l.link;
        link->show();
        box(*w, l.lat)->setText(QStringLiteral("35.6812"));
        box(*w, l.lon)->setText(QStringLiteral("139.767"));
        // Each gesture is carried out on each link, and its own flag says whether it counts as a
        // click. The list of opened pages is emptied before it, so the count belongs to this
        // gesture alone.
        for (const ClickGesture& g : clickGestures()) {
            SCOPED_TRACE(std::string(l.link) + ": " + g.name);
            launcher.urls.clear();
            g.perform(link);
            EXPECT_EQ(launcher.urls.size(), g.isClick ? 1 : 0);
        }
    }
}

TEST_F(MapPublishTest, APublishedPointOffTheEarthIsRefusedBeforeAnythingIsStored) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    button(*w, "pbGooglemapPublish")->click();
    ASSERT_EQ(count(QStringLiteral("物件ID=120")), 1);
    // 700 is a well-formed number but no latitude. The box accepts it, so the check has to come
    // when the point is stored.
    box(*w, "txtGooglemapLat")->setText(QStringLiteral("700"));  // typed after publishing
    boxes.clear();
    auto* member = w->findChild<QCheckBox*>(QStringLiteral("chkGoogleKaiin"));
    ASSERT_FALSE(member->isHidden());
    // The member box stores the whole point along with its flag, so it is a second way for a bad
    // latitude to get in.
    member->click();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("緯度または経度のポイントが異常です。"));
    // The row still has the latitude it was published with: the refusal came before the write.
    EXPECT_EQ(count(QStringLiteral("物件ID=120 AND 緯度=35.6812")), 1);
}

TEST_F(MapPublishTest, CoordinateBoxesTakeDigitsAndOnePoint) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    // Publishing unlocks the boxes; before that they are read-only.
    button(*w, "pbGooglemapPublish")->click();
    auto* lat = box(*w, "txtGooglemapLat");
    lat->clear();
    lat->insert(QStringLiteral("35,6a8"));  // pasted: letters and commas go
    EXPECT_EQ(lat->text(), QStringLiteral("3568"));
    lat->clear();
    // Typed keys are judged one by one: the second point is refused, and the 8 after it is still
    // accepted.
    QTest::keyClicks(lat, QStringLiteral("35.6.8"));  // typed: the second point is refused
    EXPECT_EQ(lat->text(), QStringLiteral("35.68"));
    // Ctrl+Z (26) and Ctrl+Backspace (127) are no digits: refused, they change nothing.
    for (const char* name : {"txtGooglemapLat", "txtGooglemapLong"}) {
        SCOPED_TRACE(name);
        auto* b = box(*w, name);
        b->clear();
        b->setFocus();
        QTest::keyClicks(b, QStringLiteral("35.68"));
        QTest::keyClick(b, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(b, Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(b->text(), QStringLiteral("35.68"));
        QTest::keyClick(b, Qt::Key_Backspace);
        EXPECT_EQ(b->text(), QStringLiteral("35.6")) << "Backspace passes";
    }
}

TEST_F(MapPublishTest, MemberBoxFollowsTheOwnersNoticesAndStoresThePoint) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開) VALUES (120, 35.5, 139.5, True)"));
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    auto* kaiin = w->findChild<QCheckBox*>(QStringLiteral("chkGoogleKaiin"));
    ASSERT_FALSE(kaiin->isHidden());
    // Sends what the owner sends when its publishing options change. The window is found through
    // the registry, so no pointer to it is passed. A memberOnly of -1 gives no member value and
    // leaves the outcome to the option.
    const auto notice = [](int number, int option, int memberOnly) {
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{},
                             fPAtlasMapsKaiinRequest{.EstNumber = number, .BukkenKokai = option, .MemberOnly = memberOnly},
                             window);
    };
    // The map shows 120; a notice for another property must not touch its box or its row.
    notice(999, 0, 1);  // another property
    EXPECT_FALSE(kaiin->isChecked());
    EXPECT_TRUE(owner.calls.isEmpty());
    notice(120, 0, 1);
    EXPECT_TRUE(kaiin->isChecked());
    EXPECT_EQ(count(QStringLiteral("物件ID=120 AND 会員公開=True")), 1);
    EXPECT_TRUE(owner.calls.contains(QStringLiteral("GoogleMapKaiin 1")));
    // With option 2 the box is checked and locked, with 3 unchecked and locked, and with 0 it can
    // be used again. The steps build on each other: after 3 the box stays unchecked under 0.
    const struct {
        int option;
        bool checked, enabled;
    } options[] = {{2, true, false}, {3, false, false}, {0, false, true}};
    for (const auto& o : options) {
        notice(120, o.option, -1);
        EXPECT_EQ(kaiin->isChecked(), o.checked) << o.option;
        EXPECT_EQ(kaiin->isEnabled(), o.enabled) << o.option;
    }
    // The notices updated the one row and did not add others.
    EXPECT_EQ(count(QStringLiteral("物件ID=120")), 1);
}

// Moving to a property whose stored member flag differs from the box shown only shows
// the flag: the point row is not rewritten and the property gets no edit date. The
// owner's notice of 会員公開 still stores it.
TEST_F(MapPublishTest, LoadingAStoredMemberFlagStampsNothing) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (120, 35.5, 139.5, True, False)"));
    // 121 is stored with the flag set, unlike 120, so moving from one to the other has to change
    // the box.
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (121, 35.25, 139.25, True, True)"));
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    auto* kaiin = w->findChild<QCheckBox*>(QStringLiteral("chkGoogleKaiin"));
    ASSERT_FALSE(kaiin->isHidden());
    ASSERT_FALSE(kaiin->isChecked());
    owner.calls.clear();
    fPAtlasMapsRequest r;
    r.EstNumber = 121;
    r.EstName = QStringLiteral("コーポ本町");
    r.EstAddress1 = QStringLiteral("丸の内１－");
    r.EstAddress2 = QStringLiteral("９");
    r.ProductCode = QStringLiteral("proatlasw2");
    // The window can ask the owner for its number, so the owner must have moved on before the
    // request arrives.
    owner.number = 121;  // the register moved on to 121
    r.GMapKaiin = true;  // the owner's stored flag of 121
    r.Mode = 0;
    r.EstClass = 0;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = &owner}, r, window);
    // The second request goes to the window already open. That matters because its box still has
    // the state of 120 when 121 is loaded.
    ASSERT_EQ(window, w);
    waitReady(*w);
    EXPECT_TRUE(kaiin->isChecked());
    // Setting the box from the program must not act like a click of the user, which would store
    // the point and stamp the property as edited.
    EXPECT_FALSE(owner.calls.contains(QStringLiteral("HenshubiUpdate 1"))) << owner.calls.join(u',').toStdString();
    EXPECT_EQ(count(QStringLiteral("物件ID=121 AND 緯度=35.25 AND 会員公開=True")), 1);
    // The row of the property just left must not take over the new flag either.
    EXPECT_EQ(count(QStringLiteral("物件ID=120 AND 会員公開=False")), 1);

    // The owner switches 121 to 会員公開 off and on again: stored and stamped.
    const auto notice = [](int memberOnly) {
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{}, fPAtlasMapsKaiinRequest{.EstNumber = 121, .BukkenKokai = 0, .MemberOnly = memberOnly},
                             window);
    };
    // Switched off first, so that the switch back on is a real change and has something to store.
    notice(0);
    EXPECT_EQ(count(QStringLiteral("物件ID=121 AND 会員公開=False")), 1);
    owner.calls.clear();
    notice(1);
    EXPECT_EQ(count(QStringLiteral("物件ID=121 AND 会員公開=True")), 1);
    EXPECT_TRUE(owner.calls.contains(QStringLiteral("HenshubiUpdate 1"))) << owner.calls.join(u',').toStdString();
}

// ---- address search and point input ----------------------------------------------------------

// The bars above the map are 435 twips high each: with the label bar and the address
// search bar open, the splitter starts 870 twips below the first bar.
TEST_F(MapWindowTest, EachBarAboveTheMapIs435TwipsHigh) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    auto* label = w->findChild<QWidget*>(QStringLiteral("pnlLabel"));
    auto* search = w->findChild<QWidget*>(QStringLiteral("pnlGeosearch"));
    auto* input = w->findChild<QWidget*>(QStringLiteral("pnlGeocoding"));
    auto* splitter = w->findChild<QWidget*>(QStringLiteral("SSSplitter1"));
    // 435 twips are 29 pixels at 15 twips a pixel; two bars put the splitter 58 pixels below the
    // first.
    const int bar = 435 / TwipsPerPixel;
    ASSERT_TRUE(label->isVisible());
    tool(*w, "ID_GEOSEARCH")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(search->isVisible());
    EXPECT_EQ(label->height(), bar);
    EXPECT_EQ(search->height(), bar);
    EXPECT_EQ(splitter->y() - label->y(), 2 * bar);
    // The bar must span the whole window, without margins at its sides.
    EXPECT_EQ(label->width(), w->width());
    // each bar's close button stands 60 twips from the bar's right edge
    const auto closeMargin = [](QWidget* barWidget, const char* close) {
        // Geometry's right() is the last pixel inside the button, so one more is taken off to get
        // the free pixels beside it: 60 twips are 4 pixels.
        return barWidget->width() - barWidget->findChild<QWidget*>(QString::fromLatin1(close))->geometry().right() - 1;
    };
    EXPECT_EQ(closeMargin(search, "pbGeosearchClose"), 60 / TwipsPerPixel);
    // The point input bar takes the search bar's place.
    tool(*w, "ID_GEOCODING")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(input->isVisible());
    EXPECT_EQ(input->height(), bar);
    // Written to hold whether or not the search bar is still shown; each visible bar adds its 29
    // pixels.
    EXPECT_EQ(splitter->y() - label->y(), (search->isVisible() ? 3 : 2) * bar);
    EXPECT_EQ(closeMargin(input, "pbGeocodingClose"), 60 / TwipsPerPixel);
}

// A searched address is the point found, whatever size the map has: an odd width or
// height puts no pixel on the map's centre.
TEST_F(MapWindowTest, ASearchedAddressIsThePointFoundAtEveryMapSize) {
    fPAtlasMaps* w = open(0);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOSEARCH")->trigger();
    // The steps add up, so the window ends 2 pixels wider and higher than it began. On the way the
    // size turns odd in width and then in height.
    for (const QSize grow : {QSize(0, 0), QSize(1, 0), QSize(0, 1), QSize(1, 1)}) {
        SCOPED_TRACE(grow.width() * 10 + grow.height());
        w->resize(w->size() + grow);
        QApplication::processEvents();
        // Entered with full-width digits, as a user may type it, so the search has to normalise it
        // before asking the gazetteer.
        box(*w, "txtGeosearchText")->setText(QStringLiteral("丸の内１－９"));
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbGeosearch")), Qt::LeftButton);
        ASSERT_TRUE(w->panel()->CurrentPoint());
        // The slack of 2 units is about 6 cm, while half a pixel at 1/5000 is about 66 cm. A point
        // read back from a pixel would therefore be noticed.
        EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(35.6812), 2);
        EXPECT_NEAR(w->panel()->CurrentPoint()->Longitude(), mas(139.7671), 2);
    }
}

TEST_F(MapWindowTest, AddressSearchWithSeveralHitsLetsTheUserChooseInTheCandidateDialog) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOSEARCH")->trigger();
    ASSERT_TRUE(w->findChild<QWidget*>(QStringLiteral("pnlGeosearch"))->isVisible());
    QStringList listed;
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel& dlg) {
        for (int i = 0; i < dlg.list()->count(); ++i)
            listed << dlg.list()->item(i)->text();
        // Picks the third candidate, at 34.6830 and level 5. The result text and the map position
        // below must both be those of this line and not of the first.
        dlg.list()->setCurrentRow(2);
        dlg.close();  // the close box answers the selected line
    });
    // The spaces around the word have to go before the search, since the gazetteer compares the
    // whole keyword.
    box(*w, "txtGeosearchText")->setText(QStringLiteral("  本町 "));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbGeosearch")), Qt::LeftButton);
    fPAtlasAddrSel::setShowHook({});
    EXPECT_EQ(listed.size(), 3);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("labGeosearchResult"))->text(),
              QStringLiteral("3 件ヒットしました (5 : 街区・親地番レベル)"));
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(34.6830), 2);
    // Level 5 is finer than a block of streets but still not exact, so the warning comes up as it
    // does for level 4.
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("pnlWarning"))->isVisible());
}

TEST_F(MapWindowTest, TheCandidateDialogsControlsCarryTheirNames) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOSEARCH")->trigger();
    QStringList found;
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel& dlg) {
        const struct {
            const char* name;
            // Each name is looked up and compared with the control the dialog itself hands out. A
            // name given to a different control is left out of found, and the final comparison
            // fails.
            QWidget* control;
        } controls[] = {{"List1", dlg.list()}, {"Check1", dlg.centerBox()}, {"pbClose", dlg.closeButton()}};
        for (const auto& c : controls)
            if (dlg.findChild<QWidget*>(QString::fromLatin1(c.name)) == c.control)
                found << QString::fromLatin1(c.name);
        dlg.closeButton()->click();
    });
    box(*w, "txtGeosearchText")->setText(QStringLiteral("本町"));
    // Return in the search text starts the search just as the button does.
    QTest::keyClick(box(*w, "txtGeosearchText"), Qt::Key_Return);
    fPAtlasAddrSel::setShowHook({});
    EXPECT_EQ(found, (QStringList{QStringLiteral("List1"), QStringLiteral("Check1"), QStringLiteral("pbClose")}));
}

TEST_F(MapWindowTest, AddressSearchResultTexts) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOSEARCH")->trigger();
    // The rows run in this order on one window: the warning of the first search must go away again
    // with the exact hit. With no hit the text still names level 6, and no warning is shown.
    const struct {
        const char* text;
        const char* result;
        bool warning;
    } cases[] = {{"梅田2", "1 件ヒットしました (4 : 丁目字レベル)", true},
                 {"丸の内1-9", "1 件ヒットしました (6 : 住居番号・地番レベル)", false},
                 {"どこにもない町", "0 件ヒットしました (6 : 住居番号・地番レベル)", false}};
    for (const auto& c : cases) {
        box(*w, "txtGeosearchText")->setText(QString::fromUtf8(c.text));
        QTest::keyClick(box(*w, "txtGeosearchText"), Qt::Key_Return);
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("labGeosearchResult"))->text(), QString::fromUtf8(c.result));
        EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnlWarning"))->isVisible(), c.warning) << c.text;
    }
    // An emptied search text takes the old result away, so that it is not read as belonging to the
    // next address.
    box(*w, "txtGeosearchText")->clear();
    EXPECT_TRUE(w->findChild<QLabel*>(QStringLiteral("labGeosearchResult"))->text().isEmpty());
}

TEST_F(MapWindowTest, PointInputMovesTheMapOrSaysWhyNot) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOSEARCH")->trigger();
    tool(*w, "ID_GEOCODING")->trigger();  // one bar at a time
    EXPECT_FALSE(tool(*w, "ID_GEOSEARCH")->isChecked());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("pnlGeosearch"))->isVisible());
    auto* lat = box(*w, "txtGeocodingLat");
    auto* lon = box(*w, "txtGeocodingLong");
    lat->setFocus();
    QTest::keyClicks(lat, QStringLiteral("35.6.8"));
    EXPECT_EQ(lat->text(), QStringLiteral("35.68"));
    QTest::keyClick(lat, Qt::Key_Z, Qt::ControlModifier);  // refused as no digit, as Ctrl+Backspace
    QTest::keyClick(lat, Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(lat->text(), QStringLiteral("35.68"));
    // Noted before Return is pressed in the latitude box. The map must not move on half of a
    // position.
    const std::int32_t before = w->panel()->CurrentPoint()->Latitude();
    QTest::keyClick(lat, Qt::Key_Return);  // to the longitude, no move
    EXPECT_EQ(w->focusWidget(), lon);
    EXPECT_EQ(w->panel()->CurrentPoint()->Latitude(), before);
    lat->clear();
    // Pasted text is not cut at the second point, so the box really holds 35.6.8. The number is
    // read as far as it makes sense, which gives 35.6.
    lat->insert(QStringLiteral("35.6.8"));  // pasted: both points stay, the move takes 35.6
    lon->setText(QStringLiteral("139.7"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbGeocoding")), Qt::LeftButton);
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(35.6), 2);
    EXPECT_NEAR(w->panel()->CurrentPoint()->Longitude(), mas(139.7), 2);
    EXPECT_TRUE(boxes.isEmpty());

    // 596.5233 degrees are 2,147,483,880 milli-arc-seconds, 233 more than a 32-bit integer can
    // hold. The value has to be refused before it is converted, or it could wrap round to some
    // other place.
    lat->setText(QStringLiteral("596.5233"));
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbGeocoding")), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("地図の移動に失敗しました。緯度、経度の値を確認してください。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("ポイント入力"));
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(35.6), 2);  // left where it was

    QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("pbGeocodingClose")), Qt::LeftButton);
    EXPECT_FALSE(tool(*w, "ID_GEOCODING")->isChecked());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("pnlGeocoding"))->isVisible());
}

TEST_F(MapWindowTest, CandidateDialogShowsTheSelectedCandidateAgainOnceOnScreen) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOSEARCH")->trigger();
    std::int32_t afterTimer = 0;
    fPAtlasAddrSel::setShowHook([&](fPAtlasAddrSel& dlg) {
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                  QStringLiteral("複数の候補が存在します。選択してください。"));
        // Moves the map away while the dialog is open. If the latitude is that of the first
        // candidate after the wait, the dialog has shown the candidate again by itself once it was
        // on screen.
        w->panel()->MoveTo(mas(33.0), mas(130.0), false, false);  // somewhere else meanwhile
        QTest::qWait(150);
        afterTimer = w->panel()->CurrentPoint()->Latitude();
        // Choosing another line moves the map to it, and the closing button keeps that choice:
        // 35.5461 is the second 本町.
        dlg.list()->setCurrentRow(1);
        dlg.closeButton()->click();
    });
    box(*w, "txtGeosearchText")->setText(QStringLiteral("本町"));
    QTest::keyClick(box(*w, "txtGeosearchText"), Qt::Key_Return);
    fPAtlasAddrSel::setShowHook({});
    EXPECT_NEAR(afterTimer, mas(35.6681), 2);  // the first candidate again
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), mas(35.5461), 2);
}

// ---- local information --------------------------------------------------------------------

class MapLocalinfoTest : public MapPublishTest {
protected:
    // Turns on the map service and the stored panel key, so that a window opened in mode 1 comes
    // with the local-information panel already open. The icon folder gets one icon, from which the
    // others can be made.
    void SetUp() override {
        MapPublishTest::SetUp();
        IniFile::writeString(AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysHp.ini"))), u"Homepage",
                             u"UseGoogleMap", QStringLiteral("1"));
        IniFile::writeString(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))), u"MAP_W2",
                             u"LocalinfoPanelOnly", QStringLiteral("1"));
        const QString icons = app.path(QStringLiteral("Html/option"));
        QDir().mkpath(icons);
        QImage gif(8, 8, QImage::Format_RGB32);
        gif.fill(Qt::red);
        // Qt cannot write GIF files, so the file under the .gif name holds PNG data.
        ASSERT_TRUE(gif.save(icons + QStringLiteral("/point1.gif"), "PNG"));
    }
    FlexGrid* grid(fPAtlasMaps& w) { return w.findChild<FlexGrid*>(QStringLiteral("vfLocalinfo")); }
    // Double-clicks data row r of the list, as the user loads a point.
    void dblClickRow(fPAtlasMaps& w, int r) {
        FlexGrid* g = grid(w);
        const QRect rect = g->visualRect(g->model()->index(r - 1, g->ColIndex(QStringLiteral("名称")) - 1));
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    }
};

TEST_F(MapLocalinfoTest, ClosingWithATypedNameAsksAndCancelKeepsTheWindow) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->findChild<QWidget*>(QStringLiteral("frLocalinfoTools"))->isVisible());
    box(*w, "txtLocalinfoName")->setText(QStringLiteral("駅前公園"));
    // Cancel must stop the close altogether: the window, the typed name and the waiting owner stay
    // as they were.
    answer = MsgBox::vbCancel;
    w->close();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("入力された地域情報が登録されていません。登録しますか？"));
    // Button 3 is Cancel, so pressing Return by accident loses nothing.
    EXPECT_EQ(boxes[0].buttons, int(MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(box(*w, "txtLocalinfoName")->text(), QStringLiteral("駅前公園"));
    EXPECT_TRUE(owner.calls.isEmpty());
    answer = MsgBox::vbNo;
    w->close();
    EXPECT_FALSE(w->isVisible());
    // No closes the window and drops the entry without storing it.
    EXPECT_EQ(count(QStringLiteral("物件ID=0")), 0);
}

TEST_F(MapLocalinfoTest, ReadingTheListSelectsItsFirstRowAtThePublishColumn) {
    for (int i = 1; i <= 3; ++i)
        exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度, GoogleMap公開) VALUES (0, '公園%1', 35.5, 139.5, True)")
                 .arg(i));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(*w);
    ASSERT_EQ(g->Rows(), 4);
    // Moves the selection to the last row first, so the check after reopening cannot pass just
    // because it never moved.
    g->Select(3, g->ColIndex(QStringLiteral("名称")));
    w->close();
    w = open(1);  // the list is read again
    ASSERT_NE(w, nullptr);
    // The pointer to the grid is still good: closing only hides the window, and the second opening
    // shows the same one.
    EXPECT_EQ(g->Row(), 1);
    EXPECT_EQ(g->Col(), g->ColIndex(QStringLiteral("公開")));
}

TEST_F(MapLocalinfoTest, ThePublishCheckBoxStandsCentredInItsCell) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度, GoogleMap公開) VALUES (0, '公園', 35.5, 139.5, True)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(*w);
    ASSERT_EQ(g->Rows(), 2);
    const QRect cell = g->visualRect(g->model()->index(0, g->ColIndex(QStringLiteral("公開")) - 1));
    ASSERT_GT(cell.width(), 30);
    const QImage shot = g->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The colour near the cell's upper right corner serves as background, since the check box in
    // the middle does not reach there.
    const QColor back = shot.pixelColor(cell.right() - 1, cell.top() + 1);
    // The limits start crossed over, left at the right edge and right at the left one. Each pixel
    // that differs pulls them to itself; if none does, left stays above right, and the assertion
    // below tells that nothing was drawn.
    int left = cell.right(), right = cell.left();
    for (int y = cell.top() + 1; y < cell.bottom(); ++y)
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The differences of the three channels are added and must exceed 60, so that slight
            // shading of the background does not count as part of the box.
            if (std::abs(c.red() - back.red()) + std::abs(c.green() - back.green()) + std::abs(c.blue() - back.blue()) > 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_LT(left, right);   // the box is drawn
    EXPECT_NEAR((left + right) / 2.0, cell.center().x(), 3);
}

TEST_F(MapLocalinfoTest, AnIconThatCannotBeReadIsNamedWhenTheListIsRead) {
    // The icon files are numbered one above the category, so category 4 in the row below uses
    // point5.gif.
    QFile bad(app.path(QStringLiteral("Html/option/point5.gif")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a picture");
    bad.close();
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度, 分類ID) VALUES (0, '公園', 35.5, 139.5, 4)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("アイコン選択"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ファイルオープン時にエラーが発生しました。\n"))) << boxes[0].prompt.toStdString();
    // Two rows are the header and the point: an unreadable icon is reported, but it must not keep
    // the point out of the list.
    EXPECT_EQ(grid(*w)->Rows(), 2);  // the row is listed without its icon
}

TEST_F(MapLocalinfoTest, RegisteringNeedsAPointAndNamesAnUnnamedOne) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    auto* update = button(*w, "pbLocalinfoUpdate");
    EXPECT_EQ(update->text(), QStringLiteral(" この場所を登録する"));
    // 2025 twips are 135 pixels. In edit mode the same button has a shorter text and is 915 twips,
    // or 61 pixels, wide.
    EXPECT_EQ(update->width(), 2025 / 15);
    update->click();  // no point clicked yet
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("ポイントが選択されていません。登録したいポイントをクリックしてください。"));
    EXPECT_EQ(count(QStringLiteral("1=1")), 0);

    w->eventHolder()->PointClickedEventHandler(mas(35.68122223), mas(139.767));
    // The click comes in whole milli-arc-seconds, 128452400, and the box shows that value in
    // degrees, with the last decimal rounded up.
    EXPECT_EQ(box(*w, "txtLocalinfoLat")->text(), QStringLiteral("35.68122223"));
    // Quotes of both kinds are taken out as soon as they are in the box. The spaces at the ends
    // stay while typing and go when the comment is stored.
    box(*w, "txtLocalinfoComment")->setText(QStringLiteral("  It's \"open\" "));
    EXPECT_EQ(box(*w, "txtLocalinfoComment")->text(), QStringLiteral("  Its open "));
    update->click();
    ASSERT_EQ(count(QStringLiteral("物件ID=0 AND コメント='Its open'")), 1);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID, 名称 FROM 緯度経度マスタ"), ldb::RecordsetKind::Snapshot);
    // A point without a name is called 地域情報 followed by its own ID. The ID exists only once the
    // row is there, so the name cannot be known before.
    EXPECT_EQ(rs[1].text(), QStringLiteral("地域情報") + QString::number(rs[0].toLong()));
    rs.close();
    mShellKt::CloseObjects(db);
    // Back in add mode with empty boxes; the list and the title count grew.
    EXPECT_TRUE(box(*w, "txtLocalinfoName")->text().isEmpty());
    EXPECT_EQ(grid(*w)->Rows(), 2);
    EXPECT_EQ(grid(*w)->TextMatrix(1, grid(*w)->ColIndex(QStringLiteral("コメント"))), QStringLiteral("Its open"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("pnlLocalinfoToolsCaption"))->text(),
              QStringLiteral("　　 地域情報 (1 件)"));
}

TEST_F(MapLocalinfoTest, RowsOfNoPropertyAreListedEditedAndStoredBackWithZero) {
    // -1 also marks a point that belongs to no property. It is listed like those with 0, and
    // updating it stores 0 in its place, as the counts at the end show.
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度, GoogleMap公開, 分類ID) "
                        "VALUES (-1, '古い公園', 35.5, 139.5, False, 4)"));
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度) VALUES (120, 36.5, 140.5)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(grid(*w)->Rows(), 2);  // the property's point is not listed
    dblClickRow(*w, 1);
    EXPECT_TRUE(boxes.isEmpty());  // nothing typed: no question
    EXPECT_EQ(box(*w, "txtLocalinfoName")->text(), QStringLiteral("古い公園"));
    EXPECT_FALSE(w->findChild<QCheckBox*>(QStringLiteral("chkLocalinfo"))->isChecked());
    EXPECT_EQ(button(*w, "pbLocalinfoUpdate")->text(), QStringLiteral(" 更新"));
    EXPECT_EQ(button(*w, "pbLocalinfoUpdate")->width(), 915 / 15);
    // Category 4 has no icon of its own: point5.gif is made from point1.gif.
    EXPECT_TRUE(QFileInfo::exists(app.path(QStringLiteral("Html/option/point5.gif"))));

    box(*w, "txtLocalinfoName")->setText(QStringLiteral("新しい公園"));
    // Cancel at the question must leave edit mode as it is, with the changed name still in the
    // box.
    answer = MsgBox::vbCancel;
    QTest::mouseClick(w->findChild<QWidget*>(QStringLiteral("rbnLocalinfoEdit")), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("地域情報が変更されています。更新しますか？"));
    EXPECT_EQ(button(*w, "pbLocalinfoUpdate")->text(), QStringLiteral(" 更新"));  // still editing
    answer = MsgBox::vbOK;
    // The update button acts without asking first. The box it brings is the report that the point
    // was stored.
    button(*w, "pbLocalinfoUpdate")->click();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("地域情報：新しい公園 を更新しました。"));
    EXPECT_EQ(count(QStringLiteral("物件ID=0 AND 名称='新しい公園'")), 1);
    EXPECT_EQ(count(QStringLiteral("物件ID=-1")), 0);
}

TEST_F(MapLocalinfoTest, APositionOffTheEarthIsRefusedBeforeAnythingIsStored) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度, GoogleMap公開, 分類ID) "
                        "VALUES (0, '公園', 35.5, 139.5, False, 0)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    dblClickRow(*w, 1);
    // One wrong value at a time, the latitude and then the longitude, each beside a good one. 181
    // is just past the limit, so a check with a wider range would fail here.
    for (const auto& [lat, lon] : {std::pair{"700", "139.5"}, std::pair{"35.5", "181"}}) {
        SCOPED_TRACE(lat);
        box(*w, "txtLocalinfoLat")->setText(QString::fromLatin1(lat));
        box(*w, "txtLocalinfoLong")->setText(QString::fromLatin1(lon));
        boxes.clear();
        button(*w, "pbLocalinfoUpdate")->click();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("緯度または経度のポイントが異常です。"));
        EXPECT_EQ(count(QStringLiteral("緯度=35.5 AND 経度=139.5")), 1);
        // Looks for the bad values anywhere in the table, in case they were added as a new row
        // instead of changing the old one.
        EXPECT_EQ(count(QStringLiteral("緯度>90 OR 経度>180")), 0);
    }
}

TEST_F(MapLocalinfoTest, DeletingARowAnotherUserDeletedChangesNothingAndEndsInAddMode) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度) VALUES (0, '公園', 35.5, 139.5)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    dblClickRow(*w, 1);
    ASSERT_TRUE(button(*w, "pbLocalinfoDelete")->isVisible());
    // Removes the row behind the window's back after it was loaded for editing. The delete then
    // finds nothing and must end as if it had worked.
    exec(QStringLiteral("DELETE FROM 緯度経度マスタ"));
    answer = MsgBox::vbYes;
    button(*w, "pbLocalinfoDelete")->click();
    ASSERT_EQ(boxes.size(), 1);  // the question only, no error
    EXPECT_EQ(button(*w, "pbLocalinfoUpdate")->text(), QStringLiteral(" この場所を登録する"));
}

// ---- the position of a photo -------------------------------------------------------------

namespace {

// A JPEG photo with a GPS position (datum given) written into its EXIF data.
void writePhoto(const QString& path, const char* datum) {
    // The picture itself does not matter; it just has to be a real JPEG, so that EXIF data can be
    // written into it.
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(path, "JPEG"));
    auto file = Exiv2::ImageFactory::open(path.toStdString());
    file->readMetadata();
    Exiv2::ExifData exif;
    exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
    exif["Exif.GPSInfo.GPSMapDatum"] = datum;
    exif["Exif.GPSInfo.GPSLatitudeRef"] = "N";
    // The type is set before the value. The text given to setValue is then read as three unsigned
    // fractions, which is how EXIF keeps degrees, minutes and seconds.
    exif["Exif.GPSInfo.GPSLatitude"] = Exiv2::URationalValue();
    // 35 degrees, 40 minutes and 52.4 seconds are 128452.4 seconds, or 128452400
    // milli-arc-seconds. The longitude below is 139 degrees, 46 minutes and 1.2 seconds, or
    // 503161200. PhotoPositionMovesTheMapAndFillsTheBoxes expects exactly these numbers.
    exif["Exif.GPSInfo.GPSLatitude"].setValue("35/1 40/1 524/10");
    exif["Exif.GPSInfo.GPSLongitudeRef"] = "E";
    exif["Exif.GPSInfo.GPSLongitude"] = Exiv2::URationalValue();
    exif["Exif.GPSInfo.GPSLongitude"].setValue("139/1 46/1 12/10");
    file->setExifData(exif);
    file->writeMetadata();
}

} // namespace

TEST_F(MapWindowTest, PhotoPositionMovesTheMapAndFillsTheBoxes) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOCODING")->trigger();
    const QString wgs = app.folder() + QStringLiteral("wgs.jpg");
    const QString tokyo = app.folder() + QStringLiteral("tokyo.jpg");
    const QString png = app.folder() + QStringLiteral("plain.png");
    writePhoto(wgs, "wgs84");
    writePhoto(tokyo, "TOKYO");
    ASSERT_TRUE(QImage(8, 8, QImage::Format_RGB32).save(png, "PNG"));
    QString chosen;
    // The handler holds chosen by reference, so setting it before a click decides what the file
    // dialog answers.
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return chosen; });
    auto* exif = w->findChild<QPushButton*>(QStringLiteral("pbExifLatLong"));

    chosen = wgs;
    exif->click();
    EXPECT_TRUE(boxes.isEmpty());
    // Compared without slack: with wgs84 given in the photo no conversion is needed, and whole
    // units must come through unchanged.
    EXPECT_EQ(w->panel()->CurrentPoint()->Latitude(), 128452400);
    EXPECT_EQ(w->panel()->CurrentPoint()->Longitude(), 503161200);
    EXPECT_EQ(box(*w, "txtGeocodingLat")->text(), QStringLiteral("35.68122223"));
    EXPECT_EQ(box(*w, "txtGeocodingLong")->text(), QStringLiteral("139.767"));
    EXPECT_TRUE(w->isEnabled());

    chosen = tokyo;  // converted from the Tokyo datum first
    exif->click();
    EXPECT_NE(w->panel()->CurrentPoint()->Latitude(), 128452400);
    // The Tokyo formula adds about 0.0032265 degrees of latitude here, some 11,615 units. The wide
    // slack of 2000 still tells a conversion from none at all.
    EXPECT_NEAR(w->panel()->CurrentPoint()->Latitude(), 128452400 + 11600, 2000);

    chosen = png;
    exif->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("このファイルはExif(付属情報付きJpeg)ではないため、GPS位置情報を取得できません。"));
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像読み込み"));

    // An empty name is what a cancelled dialog gives, and the count of boxes must stay at the one
    // from before.
    chosen.clear();  // cancelled: nothing happens
    exif->click();
    EXPECT_EQ(boxes.size(), 1);
    FileChooser::setHandler({});
}

TEST(MapPictureFiles, AcceptedNames) {
    // Upper and lower case are alike. The extension is looked for within the name and not just at
    // its end, so a.jpg.txt passes; without the dot, as in /photos/jpg, it does not count.
    const struct {
        const char* path;
        bool accepted;
    } cases[] = {{"/photos/X.TIF", true}, {"/photos/a.jpg.txt", true}, {"/photos/b.Jpeg", true},
                 {"/photos/notes.txt", false}, {"/photos/jpg", false}};
    for (const auto& c : cases)
        EXPECT_EQ(fPAtlasMaps::IsPictureFile(QString::fromLatin1(c.path)), c.accepted) << c.path;
}

namespace {

// Offers files to a widget as a drag from the file manager; answers whether it accepted.
bool offer(QWidget* target, const QStringList& files, bool drop) {
    // Sends the enter event and, if drop is set and the widget accepted the enter, the drop as
    // well. A refused enter ends it with false, as the system would not drop there either.
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted() || !drop)
        return enter.isAccepted();
    QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

} // namespace

// The picture box shows a single border while the mouse moves over it, a sunken one once
// the left button is pressed; any release makes it flat, and the next move over it shows
// the border again. A disabled window's box keeps its look.
TEST_F(MapLocalinfoTest, ThePictureBoxsBorderFollowsTheMouse) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    auto* pic = w->findChild<QLabel*>(QStringLiteral("picLocalinfo"));
    ASSERT_TRUE(pic->isVisible());
    const QPoint inside = pic->rect().center();
    const QPoint outside(-20, -20);
    // frameStyle() is the shape and the shadow in one number, so the two are combined here to
    // compare both at once.
    constexpr int single = QFrame::Box | QFrame::Plain, sunken = QFrame::Panel | QFrame::Sunken, flat = QFrame::NoFrame;
    // The steps form one story and depend on their order: each starts from the look the one before
    // left behind. A new step has to fit in at its place.
    const struct {
        const char* step;
        std::function<void()> input;
        int look;
    } steps[] = {
        {"a move over it", [&] { QTest::mouseMove(pic, inside); }, single},
        {"a left press", [&] { QTest::mousePress(pic, Qt::LeftButton, {}, inside); }, sunken},
        {"dragged out", [&] { QTest::mouseMove(pic, outside); }, flat},
        {"released outside", [&] { QTest::mouseRelease(pic, Qt::LeftButton, {}, outside); }, flat},
        {"a move over it again", [&] { QTest::mouseMove(pic, inside + QPoint(1, 1)); }, single},
        {"a right press", [&] { QTest::mousePress(pic, Qt::RightButton, {}, inside); }, single},
        {"its release", [&] { QTest::mouseRelease(pic, Qt::RightButton, {}, inside); }, flat},
        {"a move after the release", [&] { QTest::mouseMove(pic, inside); }, single},
        {"a middle press and release", [&] { QTest::mouseClick(pic, Qt::MiddleButton, {}, inside); }, flat},
        {"a move once more", [&] { QTest::mouseMove(pic, inside + QPoint(2, 0)); }, single},
        {"the window disabled, a left press",
         [&] {
             // Disabled for the press and the release alone. The box must ignore both, so the
             // single border of the move before is still there afterwards.
             w->setEnabled(false);
             QTest::mousePress(pic, Qt::LeftButton, {}, inside);
             QTest::mouseRelease(pic, Qt::LeftButton, {}, inside);
             w->setEnabled(true);
         },
         single},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.input();
        EXPECT_EQ(pic->frameStyle(), s.look);
    }
    // the pointer leaves the box for the next window opened at this place
    auto* status = w->findChild<QWidget*>(QStringLiteral("StatusBar1"));
    // Moves to the status bar, outside the box; the border must go when the pointer leaves.
    QTest::mouseMove(status, status->rect().center());
    EXPECT_EQ(pic->frameStyle(), flat);
}

// In the side panels the close buttons stand 30 twips from their header's right edge; the
// display text reaches to 90 twips from the publish panel's header's right edge; the name and
// the comment reach, and the publish box stands, 90 twips from the right edge of frLocalinfo(0).
TEST_F(MapLocalinfoTest, TheSidePanelsKeepTheirRightMargins) {
    const int m30 = 30 / TwipsPerPixel, m90 = 90 / TwipsPerPixel;
    // Gives the right edge of c in the coordinates of in. The position one past the last pixel is
    // used for both edges, so their difference is the free width between them: 2 pixels for 30
    // twips, 6 for 90.
    const auto rightIn = [](QWidget* c, QWidget* in) { return c->mapTo(in, QPoint(c->width(), 0)).x(); };
    const struct {
        const char* panel;
        int mode;
        const char* tool;
        const char* header;
        const char* close;
    } panels[] = {{"frGooglemapTools", 0, "ID_GOOGLEMAP", "pnlGooglemapTools", "pbToolsClose(0)"},
                  {"frLocalinfoTools", 1, "ID_LOCALINFO", "pnlLocalinfoTools", "pbToolsClose(1)"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.panel);
        fPAtlasMaps* w = open(p.mode);
        ASSERT_NE(w, nullptr);
        // Triggered only if the panel is not open yet, since a trigger would close an open one.
        if (!tool(*w, p.tool)->isChecked())
            tool(*w, p.tool)->trigger();
        auto* panel = w->findChild<QWidget*>(QString::fromLatin1(p.panel));
        ASSERT_TRUE(panel->isVisible());
        // At two widths, so a margin that only happens to fit one of them is noticed.
        for (const int width : {250, 400}) {
            SCOPED_TRACE(width);
            w->findChild<QSplitter*>(QStringLiteral("SSSplitter1"))->setSizes({w->width() - width, width});
            QApplication::processEvents();
            auto* header = w->findChild<QWidget*>(QString::fromLatin1(p.header));
            EXPECT_EQ(rightIn(header, panel) - rightIn(w->findChild<QWidget*>(QString::fromLatin1(p.close)), panel), m30);
            if (p.mode == 0) {
                EXPECT_EQ(rightIn(header, panel) - rightIn(w->findChild<QWidget*>(QStringLiteral("txtGooglemapText")), panel), m90);
            } else {
                auto* frame = w->findChild<QWidget*>(QStringLiteral("frLocalinfo(0)"));
                // The frame is as wide as the header, so the margins measured inside the frame are
                // the same as those from the header's edge.
                EXPECT_EQ(frame->width(), header->width());
                for (const char* name : {"txtLocalinfoName", "txtLocalinfoComment", "chkLocalinfo"})
                    EXPECT_EQ(frame->width() - rightIn(w->findChild<QWidget*>(QString::fromLatin1(name)), frame), m90) << name;
            }
        }
        w->ToolbarCommand(QStringLiteral("ID_CLOSE"));
        QApplication::processEvents();
    }
}

TEST_F(MapLocalinfoTest, OnlyOnePictureFileIsOfferedForDropping) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    auto* pic = w->findChild<QLabel*>(QStringLiteral("picLocalinfo"));
    const QString jpg = app.folder() + QStringLiteral("a.jpg"), txt = app.folder() + QStringLiteral("a.txt");
    // Two files are refused although both are pictures, because the point has room for one.
    EXPECT_FALSE(offer(pic, {jpg, jpg}, false));
    EXPECT_FALSE(offer(pic, {txt}, false));
    EXPECT_TRUE(offer(pic, {jpg}, false));
}

TEST_F(MapLocalinfoTest, AWaitingPictureEndsAsThePointsPicture) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    const QString photo = app.folder() + QStringLiteral("photo.jpg");
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(photo, "JPEG"));
    // Takes the place of the counting hook and works the viewer in the user's stead: it answers
    // Yes to saving and closes. Without that the picture would not be handed back to the window.
    dImageViewEx::setShownHook([this](dImageViewEx& v) {
        answer = MsgBox::vbYes;  // save the opened picture on closing
        v.tool(QStringLiteral("ID_Close"))->trigger();
    });
    offer(w->findChild<QLabel*>(QStringLiteral("picLocalinfo")), {photo}, true);
    const QDir temp(app.path(QStringLiteral("Temp")));
    // The saved picture waits in Temp. The point has no ID yet, and the final file is named after
    // the ID.
    ASSERT_EQ(temp.entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);
    // The picture counts as input: closing would ask.
    w->eventHolder()->PointClickedEventHandler(mas(35.5), mas(139.5));
    boxes.clear();
    button(*w, "pbLocalinfoUpdate")->click();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID FROM 緯度経度マスタ"), ldb::RecordsetKind::Snapshot);
    ASSERT_FALSE(rs.eof());
    const qint64 id = rs[0].toLong();
    rs.close();
    mShellKt::CloseObjects(db);
    // Once the row exists, the picture lies under its ID, for example Html/9/7.jpg for ID 7, and
    // the waiting copy is gone.
    EXPECT_TRUE(QFileInfo::exists(app.path(QStringLiteral("Html/9/%1.jpg").arg(id))));
    EXPECT_TRUE(temp.entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty());
}

// The picture cannot be copied to the point's picture folder: the error is shown, the
// waiting picture stays for another try and the point names no missing picture.
TEST_F(MapLocalinfoTest, APictureThatCannotBeCopiedIsReportedAndKeptWaiting) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    const QString photo = app.folder() + QStringLiteral("photo.jpg");
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(photo, "JPEG"));
    dImageViewEx::setShownHook([this](dImageViewEx& v) {
        answer = MsgBox::vbYes;
        v.tool(QStringLiteral("ID_Close"))->trigger();
    });
    offer(w->findChild<QLabel*>(QStringLiteral("picLocalinfo")), {photo}, true);
    const QDir temp(app.path(QStringLiteral("Temp")));
    ASSERT_EQ(temp.entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);
    // The picture folder's path runs through a file.
    ASSERT_TRUE(QDir(app.path(QStringLiteral("Html/9"))).removeRecursively());
    {
        // A plain file stands where the folder should be. No file can be created below it,
        // whatever rights the test runs with.
        QFile blocker(app.path(QStringLiteral("Html/9")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    w->eventHolder()->PointClickedEventHandler(mas(35.5), mas(139.5));
    boxes.clear();
    button(*w, "pbLocalinfoUpdate")->click();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].title, QStringLiteral("地域情報登録(W)"));
    // The waiting picture must survive the failure, as it is the only copy the next try can use.
    EXPECT_EQ(temp.entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);
    const QString shown = w->findChild<QLabel*>(QStringLiteral("picLocalinfo"))->property("Tag").toString();
    // The box may be empty or show a file that exists, but it must not refer to the picture that
    // could not be copied.
    EXPECT_TRUE(shown.isEmpty() || QFileInfo::exists(AppEnv::nativePath(shown))) << shown.toStdString();
    EXPECT_EQ(button(*w, "pbLocalinfoUpdate")->text(), QStringLiteral(" この場所を登録する"));  // still registering

    // Once the folder can take it, the next press stores the picture for the same point.
    ASSERT_TRUE(QFile::remove(app.path(QStringLiteral("Html/9"))));
    ASSERT_TRUE(QDir().mkpath(app.path(QStringLiteral("Html/9"))));
    boxes.clear();
    button(*w, "pbLocalinfoUpdate")->click();
    EXPECT_TRUE(boxes.isEmpty());
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QList<qint64> ids;
    {
        // The inner block ends the recordset before the database is closed.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID FROM 緯度経度マスタ"), ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            ids << rs[0].toLong();
    }
    mShellKt::CloseObjects(db);
    // The second press went on with the row of the first try. Two IDs here would mean that the
    // failed try had left a point of its own behind.
    ASSERT_EQ(ids.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(app.path(QStringLiteral("Html/9/%1.jpg").arg(ids[0]))));
    EXPECT_TRUE(temp.entryList({QStringLiteral("*.jpg")}, QDir::Files).isEmpty());
}

TEST_F(MapLocalinfoTest, DroppingOnAPointWithAPictureAsksAndNoKeepsIt) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度) VALUES (0, '公園', 35.5, 139.5)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ID FROM 緯度経度マスタ"), ldb::RecordsetKind::Snapshot);
    const qint64 id = rs[0].toLong();
    rs.close();
    mShellKt::CloseObjects(db);
    const QString stored = app.path(QStringLiteral("Html/9/%1.jpg").arg(id));
    QImage old(20, 20, QImage::Format_RGB32);
    old.fill(Qt::blue);
    // Written before the row is loaded, since the window looks for the point's picture when it is
    // double-clicked.
    ASSERT_TRUE(old.save(stored, "JPEG"));
    // The size serves as a quick mark of the old file. The new photo has other dimensions and
    // another colour, so an overwritten file would be noticed.
    const qint64 size = QFileInfo(stored).size();
    dblClickRow(*w, 1);
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("picLocalinfo"))->pixmap().isNull());
    const QString photo = app.folder() + QStringLiteral("photo.jpg");
    ASSERT_TRUE(QImage(40, 30, QImage::Format_RGB32).save(photo, "JPEG"));
    boxes.clear();
    answer = MsgBox::vbNo;
    offer(w->findChild<QLabel*>(QStringLiteral("picLocalinfo")), {photo}, true);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("既に画像が存在します。上書きしてよろしいですか？"));
    // After No the viewer is not even opened. The hook of SetUp is still in place here, so the
    // count can be trusted to move if it were.
    EXPECT_EQ(viewerShown, 0);
    EXPECT_EQ(QFileInfo(stored).size(), size);
}

TEST_F(MapLocalinfoTest, AZeroPositionPhotoInEditModeStoresNothing) {
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度) VALUES (0, '公園', 35.5, 139.5)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    dblClickRow(*w, 1);
    // A GPS block with version and datum but no coordinates.
    const QString photo = app.folder() + QStringLiteral("zero.jpg");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    ASSERT_TRUE(image.save(photo, "JPEG"));
    {
        auto file = Exiv2::ImageFactory::open(photo.toStdString());
        file->readMetadata();
        Exiv2::ExifData exif;
        exif["Exif.GPSInfo.GPSVersionID"] = "2 2 0 0";
        // A datum without coordinates makes the photo look as if it had a position, which then
        // reads as zero.
        exif["Exif.GPSInfo.GPSMapDatum"] = "WGS-84";
        file->setExifData(exif);
        file->writeMetadata();
    }
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return photo; });
    dImageViewEx::setShownHook([this](dImageViewEx& v) {
        answer = MsgBox::vbYes;  // save on closing, then take the GPS position
        v.tool(QStringLiteral("ID_Close"))->trigger();
    });
    boxes.clear();
    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("pbPictureOpen")), Qt::LeftButton);
    FileChooser::setHandler({});
    bool asked = false;
    // Several boxes may come up on the way, so the question about the position is looked for among
    // them and not expected at a fixed place.
    for (const auto& b : boxes)
        asked = asked || b.prompt.startsWith(QStringLiteral("読み込み元画像ファイルに含まれていたGPS位置情報を取得しました。"));
    EXPECT_TRUE(asked);
    // Yes was answered to taking the position over, and still the zero must not replace the stored
    // point, in the table or in the box.
    EXPECT_EQ(count(QStringLiteral("緯度=35.5 AND 経度=139.5")), 1);  // the stored position stays
    EXPECT_EQ(box(*w, "txtLocalinfoLat")->text(), QStringLiteral("35.5"));
}

// 設定 beside the category combo opens the selection-list editor on the local-information
// categories; a category deleted there turns the list's rows of it into "未分類" rows and
// the combo falls back to "未分類".
TEST_F(MapLocalinfoTest, ACategoryDeletedInTheEditorLeavesItsRowsUncategorised) {
    // Two categories and one point in each, so that deleting one can be seen to leave the other
    // alone.
    exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (10,3,'公園',1)"));
    exec(QStringLiteral("INSERT INTO ランクマスタ (切替フラグ,番号,ランク名称,表示順位) VALUES (10,4,'駅',2)"));
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度, 分類ID) VALUES (0, '中央公園', 35.5, 139.5, 3)"));
    exec(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 名称, 緯度, 経度, 分類ID) VALUES (0, '北口', 35.6, 139.6, 4)"));
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    FlexGrid* g = grid(*w);
    ASSERT_EQ(g->Rows(), 3);
    const int idCol = g->ColIndex(QStringLiteral("分類ID"));
    // The order of the list is not taken for granted: the row of category 4 is found by its ID.
    // The other one is then 3 - station, which turns 1 into 2 and 2 into 1.
    const int station = g->TextMatrix(1, idCol) == u"4" ? 1 : 2;
    dblClickRow(*w, station);
    auto* combo = w->findChild<QComboBox*>(QStringLiteral("cobCategory"));
    ASSERT_EQ(combo->currentText(), QStringLiteral("駅"));

    QString title;
    // The click below does not return while the editor is open. This call is queued beforehand and
    // runs inside the editor's own event loop, where it deletes the category and closes the
    // dialog.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<fRankMast*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        title = editor->windowTitle();
        const int row = editor->grid()->FindRow(QStringLiteral("駅"), 1, 2, true, true);
        ASSERT_GE(row, 1);
        editor->grid()->Select(row, 1);
        answer = MsgBox::vbOK;
        editor->pbDelete_Click();
        editor->reject();
    });
    button(*w, "pbCategory")->click();
    EXPECT_TRUE(title.startsWith(QStringLiteral("地域情報分類"))) << title.toStdString();
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_EQ(combo->itemText(0), QStringLiteral("未分類"));
    // The two entries left are 未分類 and 公園.
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(g->TextMatrix(station, idCol), QStringLiteral("0"));
    EXPECT_EQ(g->TextMatrix(3 - station, idCol), QStringLiteral("3"));
    // Uncategorised rows have an icon, too, so the cell must have got a new picture and not lost
    // its old one.
    EXPECT_FALSE(g->CellPicture(station, g->ColIndex(QStringLiteral("分類"))).isNull());
}

TEST_F(MapLocalinfoTest, ThePictureBoxShowsABorderUnderTheMouseAndASunkenOneWhilePressed) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLabel*>(QStringLiteral("picLocalinfo"));
    EXPECT_EQ(box->frameShape(), QFrame::NoFrame);
    // Enter and Leave are sent directly, so the test does not depend on where the real pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(box, &enter);
    EXPECT_EQ(box->frameShape(), QFrame::Box);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    EXPECT_EQ(box->frameShape(), QFrame::Panel);
    EXPECT_EQ(box->frameShadow(), QFrame::Sunken);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(box, &leave);
    EXPECT_EQ(box->frameShape(), QFrame::NoFrame);

    // Only a release of the left button opens the picture chooser.
    int asked = 0;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        ++asked;
        return QString();
    });
    // The right button comes first and must leave the count at 0; the left one then brings it to
    // 1. An empty answer from the chooser counts as cancelled, so no viewer follows.
    for (const Qt::MouseButton b : {Qt::RightButton, Qt::LeftButton}) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), b, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(box, &release);
        EXPECT_EQ(asked, b == Qt::LeftButton ? 1 : 0);
    }
    FileChooser::setHandler({});
}

TEST_F(MapLocalinfoTest, APressDraggedOutOfThePictureBoxOpensNothing) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    auto* box = w->findChild<QLabel*>(QStringLiteral("picLocalinfo"));
    int asked = 0;
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        ++asked;
        return QString();
    });
    const struct {
        QPoint release;
        // Released to the right of the box, above it, and inside it. Only the last is a click,
        // although all three began with the same press.
        int asked;
    } cases[] = {{QPoint(box->width() + 20, 5), 0}, {QPoint(5, -10), 0}, {QPoint(5, 5), 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.release.x() * 1000 + c.release.y());
        asked = 0;
        QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, c.release);
        EXPECT_EQ(asked, c.asked);
    }
    FileChooser::setHandler({});
}

TEST_F(MapLocalinfoTest, TheCategoryIconShowsFromTheOpening) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    // Nothing has been chosen in the list yet, so this is the icon of the category the panel
    // starts with.
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("imgCategoryIcon"))->pixmap().isNull());
}

TEST_F(MapWindowTest, AFlashPixFileCannotBeOpenedForItsPosition) {
    fPAtlasMaps* w = open(1);
    ASSERT_NE(w, nullptr);
    tool(*w, "ID_GEOCODING")->trigger();
    const QString fpx = app.folder() + QStringLiteral("photo.fpx");
    QFile f(fpx);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The eight leading bytes and 504 zeros make 512 bytes: enough to be taken for such a file,
    // but with no picture in it to open.
    f.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));  // a compound document
    f.close();
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) { return fpx; });
    w->findChild<QPushButton*>(QStringLiteral("pbExifLatLong"))->click();
    FileChooser::setHandler({});
    ASSERT_EQ(boxes.size(), 1);
    // The text after the error code is left open, so only the beginning is compared.
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ファイルオープン時にエラーが発生しました。\nエラーコード："))) << boxes[0].prompt.toStdString();
    EXPECT_EQ(boxes[0].title, QStringLiteral("画像読み込み"));
    // The window must be usable again after the failure, as it is after a photo that was read.
    EXPECT_TRUE(w->isEnabled());
}
