// The map window's tools: the tool bar and its commands, the region boxes, the
// generated menus, the bookmark label, the capture and the panel's events.

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QCheckBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include "core/config/cImageObject.h"
#include "image/ImageTable.h"
#include "image/viewer/dImageViewExRequest.h"
#include "map/IMapOwner.h"
#include "map/fPAtlasMaps.h"
#include "map/panels/cPAtlasPanelEvent.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"

namespace {

// The order is a contract: ReadRegionFields and ApplyRegionFields pair index 0 to 3 with start X,
// start Y, width and height, so a reordered entry would put a number into the wrong box.
const char16_t* const kRegionBoxes[] = {u"ID_REGION_X", u"ID_REGION_Y", u"ID_REGION_CX", u"ID_REGION_CY"};
// The array index is the alignment less 1. alignOf adds the 1 when it reads a tool ID and
// alignChecks takes it off again, so both depend on this order.
const char16_t* const kSides[] = {u"TOP", u"BOTTOM", u"LEFT", u"RIGHT"};  // alignment 1 .. 4

// Reads up to the terminating zero, so it takes only whole literals such as the tool IDs here.
QString id(const char16_t* text) { return QString::fromUtf16(text); }

// The check picture of the generated state tools: a tick drawn in the window's text colour.
QIcon checkPicture() {
    // Built at the first call and kept. A pixmap needs the running application, so this can't be a
    // constant at namespace scope; the tick also keeps the text colour that the palette had at
    // that first call.
    static const QIcon icon = [] {
        QPixmap tick(16, 16);
        tick.fill(Qt::transparent);
        QPainter p(&tick);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 2));
        p.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
        // The painting ends before the pixmap is copied into the icon, since a painter must not
        // stay active on it.
        p.end();
        return QIcon(tick);
    }();
    return icon;
}

// A degree text of the window: at most 15 significant digits, no trailing zeros.
QString decimalText(double value) { return QString::number(value, 'g', 15); }

// The alignment of an ID_ALIGN_<group>_<side> tool (1 top, 2 bottom, 3 left, 4 right).
int alignOf(const QString& toolId) {
    // The underscore belongs to the comparison, so only a whole last part counts:
    // "ID_ALIGN_MEASURE_LEFT" ends with "_LEFT" at index 2 and gives 3.
    for (int i = 0; i < 4; ++i)
        if (toolId.endsWith(u'_' + id(kSides[i])))
            return i + 1;
    // 0 means that no side is named, as in the menu ID "ID_ALIGN_BOOKMARK"; ToolbarCommand uses
    // this to tell a menu from its side tools.
    return 0;
}

} // namespace

// Creates the tools first in the menus and then puts the same actions on the two bars, so a tool's
// check, enabled state and visibility are shared by the places where it stands. The signals of the
// tool bar and the menus are connected at the end, so the checks preset on the way don't run
// commands.
void fPAtlasMaps::buildTools() {
    m_tools = new ToolBar(QStringLiteral("SSActiveToolBars1"), this);
    ToolBar& t = *m_tools;
    QToolBar* bar = t.band();
    bar->setObjectName(QStringLiteral("OperationToolBar"));
    m_subBar = new QToolBar(this);
    m_subBar->setObjectName(QStringLiteral("OperationSubToolBar"));
    m_subBar->setMovable(false);
    m_subBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    t.addMenuHeading(id(u"ID_FILE"), QStringLiteral("ファイル(&F)"));
    t.addMenuHeading(id(u"ID_TOOL"), QStringLiteral("操作(&T)"));
    t.addMenuHeading(id(u"ID_OPTION"), QStringLiteral("オプション(&O)"));
    t.addMenuHeading(id(u"ID_VIEW"), QStringLiteral("表示(&V)"));

    t.addTool(id(u"ID_FILE"), id(u"ID_CAPTURE"), QStringLiteral("画像保存(&C)"));
    t.addSeparator(id(u"ID_FILE"));
    t.addTool(id(u"ID_FILE"), id(u"ID_CLOSE"), QStringLiteral("閉じる(&X)"));

    // The tool becomes two-state before it is checked, because a QAction shows a check only once
    // it is checkable. Tools with the same group name belong together; an empty group leaves the
    // tool on its own.
    const auto stateTool = [&](const char16_t* popup, const char16_t* tool, const QString& caption,
                               const QString& group, bool optional, bool pressed) {
        t.addTool(id(popup), id(tool), caption);
        t.setTwoState(id(tool), group, optional);
        t.tool(id(tool))->setChecked(pressed);
    };
    // The map starts with the move tool pressed. The three OPERATOR tools stand for the panel's
    // operators 0, 1 and 2, which operatorChange sets.
    stateTool(u"ID_TOOL", u"ID_MOVE", QStringLiteral("地図移動(&M)"), QStringLiteral("OPERATOR"), false, true);
    stateTool(u"ID_TOOL", u"ID_REGION", QStringLiteral("範囲選択(&R)"), QStringLiteral("OPERATOR"), false, false);
    stateTool(u"ID_TOOL", u"ID_MEASURE", QStringLiteral("距離計測(&D)"), QStringLiteral("OPERATOR"), false, false);
    t.addSeparator(id(u"ID_TOOL"));
    t.addTool(id(u"ID_TOOL"), id(u"ID_ALLCLEAR"), QStringLiteral("描画クリア(&A)"));
    t.addSeparator(id(u"ID_TOOL"));
    t.addTool(id(u"ID_TOOL"), id(u"ID_BOOKMARK"), QStringLiteral("ブックマーク(&B)"));
    t.addTool(id(u"ID_TOOL"), id(u"ID_PINPOINT"), QStringLiteral("ピンポイント(&P)"));

    // The PANEL and GEOMAP tools are optional in their groups because their commands handle both
    // states: state 1 opens the side panel or search bar, any other state closes it.
    stateTool(u"ID_OPTION", u"ID_GOOGLEMAP", QStringLiteral("Googleマップ(&G)"), QStringLiteral("PANEL"), true, false);
    stateTool(u"ID_OPTION", u"ID_LOCALINFO", QStringLiteral("地域情報(&L)"), QStringLiteral("PANEL"), true, false);
    t.addSeparator(id(u"ID_OPTION"));
    stateTool(u"ID_OPTION", u"ID_GEOSEARCH", QStringLiteral("住所検索(&S)"), QStringLiteral("GEOMAP"), true, false);
    stateTool(u"ID_OPTION", u"ID_GEOCODING", QStringLiteral("ポイント移動(&O)"), QStringLiteral("GEOMAP"), true, false);

    t.addSubPopup(id(u"ID_VIEW"), id(u"ID_ICON"), QStringLiteral("アイコン表示(&I)"));
    t.addSubPopup(id(u"ID_VIEW"), id(u"ID_ALIGN"), QStringLiteral("テキスト方向(&L)"));
    t.addSeparator(id(u"ID_VIEW"));
    t.addSubPopup(id(u"ID_VIEW"), id(u"ID_MAGNIFY"), QStringLiteral("ズーム(&Z)"));
    t.addSubPopup(id(u"ID_VIEW"), id(u"ID_PALETTE"), QStringLiteral("パレット(&P)"));
    t.addSeparator(id(u"ID_VIEW"));
    stateTool(u"ID_VIEW", u"ID_CENTERMARK", QStringLiteral("センターマーク(&T)"), QString(), false, false);
    stateTool(u"ID_ICON", u"ID_ICON_BOOKMARK", QStringLiteral("ブックマーク/ピンポイント"), QString(), false, true);
    stateTool(u"ID_ICON", u"ID_ICON_GOOGLEMAP", QStringLiteral("Googleマップ"), QString(), false, true);
    stateTool(u"ID_ICON", u"ID_ICON_LOCALINFO", QStringLiteral("地域情報"), QString(), false, true);
    const struct {
        const char16_t* menu;
        const char16_t* caption;
    } alignMenus[] = {{u"BOOKMARK", u"ブックマーク/ピンポイント"},
                      {u"GOOGLEMAP", u"Googleマップ"},
                      {u"LOCALINFO", u"地域情報"},
                      {u"MEASURE", u"距離計測"}};
    static const char16_t* const sideCaptions[] = {u"上", u"下", u"左", u"右"};
    for (const auto& m : alignMenus) {
        const QString menu = QStringLiteral("ID_ALIGN_") + id(m.menu);
        if (id(m.menu) == u"MEASURE")
            t.addSeparator(id(u"ID_ALIGN"));
        t.addSubPopup(id(u"ID_ALIGN"), menu, id(m.caption));
        // The numbers are indexes into kSides and sideCaptions, not alignments: 3 is the right
        // side, whose alignment is 4. Only the display order differs from the alignment order.
        for (int side : {3, 2, 0, 1}) {  // right, left, top, bottom
            const QString tool = menu + u'_' + id(kSides[side]);
            t.addTool(menu, tool, id(sideCaptions[side]));
            // The menu's ID serves as the group name, so each of the four menus has its own choice
            // of side.
            t.setTwoState(tool, menu, false);
            // The right side is only the starting check; alignChecks later sets the checks from
            // the alignments that the points and the panel hold.
            t.tool(tool)->setChecked(side == 3);
        }
    }
    // It has no parent menu: the popup is reached through its button on the sub tool bar, and its
    // items are made by buildGeneratedMenu when it opens.
    t.addSubPopup(QString(), id(u"ID_RESERVED_LAYER"), QStringLiteral("指定縮尺(&S)"));

    // OperationToolBar
    for (const char16_t* tool : std::initializer_list<const char16_t*>{u"ID_CAPTURE", nullptr, u"ID_MOVE", u"ID_REGION", u"ID_MEASURE", nullptr,
                                 u"ID_BOOKMARK", u"ID_PINPOINT", nullptr, u"ID_GOOGLEMAP", u"ID_LOCALINFO"}) {
        // A null entry in the list stands for a separator.
        if (tool == nullptr)
            bar->addSeparator();
        else
            bar->addAction(t.tool(id(tool)));
    }
    // OperationSubToolBar
    m_subBar->addAction(t.addLooseTool(id(u"ID_MOVE_CENTER"), QStringLiteral("センター移動")));
    m_subBar->addSeparator();
    const struct {
        const char16_t* label;
        const char16_t* caption;
        const char16_t* box;
    } regionTools[] = {{u"ID_REGION_LABEL_X", u"始点X", u"ID_REGION_X"},
                       {u"ID_REGION_LABEL_Y", u"始点Y", u"ID_REGION_Y"},
                       {u"ID_REGION_LABEL_CX", u"幅", u"ID_REGION_CX"},
                       {u"ID_REGION_LABEL_CY", u"高さ", u"ID_REGION_CY"}};
    for (const auto& r : regionTools) {
        auto* label = new QLabel(id(r.caption), m_subBar);
        label->setObjectName(id(r.label) + QStringLiteral("_Label"));
        t.addWidgetTool(id(r.label), label, m_subBar);
        // The box is registered under its ID below, and the region methods find it again through
        // toolWidget with that ID, so the ID here must match the entry in kRegionBoxes.
        auto* box = new VbTextBox(id(r.box), m_subBar);
        // Typed keys: the digits and Backspace; any other (Ctrl+Z, Ctrl+X, Ctrl+V) is dropped.
        connect(box, &VbTextBox::KeyPress, this, [](int& key) { VbKeys::keepDigits(key, false); });
        box->setFixedWidth(50);
        box->installEventFilter(this);
        t.addWidgetTool(id(r.box), box, m_subBar);
        const QString boxId = id(r.box);
        // The key filter above sees only typed keys. This second check also covers text that
        // arrives another way, such as by setText.
        connect(box, &QLineEdit::textChanged, this, [this, boxId] { RegionBoxChange(boxId); });
    }
    const auto subButton = [&](const char16_t* tool, const QString& caption, bool enabled) {
        m_subBar->addAction(t.addLooseTool(id(tool), caption));
        t.setEnabled(id(tool), enabled);
    };
    // The region and measure buttons start disabled because nothing is drawn yet; the panel's
    // events m_event_RegionChanged and m_event_MeasureChanged enable them, and the matching
    // Cleaned events disable them again.
    subButton(u"ID_REGION_SET", QStringLiteral("範囲変更"), false);
    m_subBar->addSeparator();
    subButton(u"ID_REGION_CLEAR", QStringLiteral("範囲クリア"), false);
    m_subBar->addSeparator();
    subButton(u"ID_MEASURE_UNDO", QStringLiteral("元に戻す"), false);
    subButton(u"ID_MEASURE_REDO", QStringLiteral("やり直し"), false);
    subButton(u"ID_MEASURE_CLEAR", QStringLiteral("計測クリア"), false);
    m_subBar->addSeparator();
    m_subBar->addAction(t.tool(id(u"ID_ALLCLEAR")));
    m_subBar->addSeparator();
    m_subBar->addAction(t.tool(id(u"ID_ICON")));
    m_subBar->addAction(t.tool(id(u"ID_ALIGN")));
    m_subBar->addSeparator();
    m_subBar->addAction(t.tool(id(u"ID_RESERVED_LAYER")));
    // A button with a menu opens it at a plain click. In Qt's default mode the menu would need a
    // long press and the click would only trigger the action.
    for (QToolButton* b : m_subBar->findChildren<QToolButton*>())
        b->setPopupMode(QToolButton::InstantPopup);

    // Hidden at design time.
    for (const char16_t* tool : {u"ID_MEASURE", u"ID_BOOKMARK", u"ID_PINPOINT", u"ID_GOOGLEMAP", u"ID_LOCALINFO",
                                 u"ID_GEOSEARCH", u"ID_GEOCODING", u"ID_RESERVED_LAYER"})
        t.setVisible(id(tool), false);

    connect(m_tools, &ToolBar::toolClick, this, &fPAtlasMaps::ToolbarCommand);
    // Opening a menu is its tool's click.
    for (const char16_t* menu : {u"ID_FILE", u"ID_TOOL", u"ID_OPTION", u"ID_VIEW", u"ID_ICON", u"ID_ALIGN",
                                 u"ID_ALIGN_BOOKMARK", u"ID_ALIGN_GOOGLEMAP", u"ID_ALIGN_LOCALINFO",
                                 u"ID_ALIGN_MEASURE", u"ID_MAGNIFY", u"ID_PALETTE", u"ID_RESERVED_LAYER"}) {
        // The ID is copied for the lambda, which runs long after the loop has ended.
        const QString menuId = id(menu);
        // aboutToShow comes before the menu is drawn, so the command can still fill the menu or
        // correct its checks and visible items.
        connect(t.popup(menuId), &QMenu::aboutToShow, this, [this, menuId] { ToolbarCommand(menuId); });
    }
}

// ---- the dispatcher ---------------------------------------------------------------

void fPAtlasMaps::ToolbarCommand(const QString& toolId) {
    // Menus and bars exist before a map panel does, and nearly every command works on the panel,
    // so without one the call ends here.
    if (!m_Panel)
        return;
    IPAtlasPanel& p = *m_Panel;
    const bool mode0 = m_MapMode == 0;
    // A two-state tool has already changed when its command runs, so this is the new state: 1
    // means that the user has just pressed it.
    const int state = m_tools->toolState(toolId);
    if (toolId == u"ID_MOVE" || toolId == u"ID_REGION" || toolId == u"ID_MEASURE") {
        operatorChange(toolId);
    } else if (toolId == u"ID_CAPTURE") {
        capture();
    } else if (toolId == u"ID_CLOSE") {
        closeCommand();
    } else if (toolId == u"ID_MOVE_CENTER") {
        p.MoveCenter(true);
    } else if (toolId == u"ID_REGION_SET") {
        // The region is drawn again only if its corners were really changed; without two corners
        // ApplyRegionFields answers false and the map stays as it is.
        if (ApplyRegionFields())
            p.DrawRegion();
    } else if (toolId == u"ID_REGION_CLEAR") {
        p.ClearRegion();
    } else if (toolId == u"ID_MEASURE_UNDO") {
        // A result of 1 or more makes redo available, otherwise undo is switched off. A changed
        // measurement resets both buttons in m_event_MeasureChanged.
        if (p.UndoMeasure() >= 1)
            m_tools->setEnabled(id(u"ID_MEASURE_REDO"), true);
        else
            m_tools->setEnabled(id(u"ID_MEASURE_UNDO"), false);
    } else if (toolId == u"ID_MEASURE_REDO") {
        if (p.RedoMeasure() >= 1) {
            m_tools->setEnabled(id(u"ID_MEASURE_UNDO"), true);
            m_tools->setEnabled(id(u"ID_MEASURE_REDO"), true);
        } else {
            m_tools->setEnabled(id(u"ID_MEASURE_REDO"), false);
        }
    } else if (toolId == u"ID_MEASURE_CLEAR") {
        p.ClearMeasure();
    } else if (toolId == u"ID_ALLCLEAR") {
        allClear();
    } else if (toolId == u"ID_BOOKMARK") {
        auto current = p.CurrentPoint();
        auto bookmark = p.BookmarkPoint();
        // Works only for the one property of mode 0, and only while the current point is flagged.
        // The coordinates are copied into the existing bookmark, so its label text, kept in the
        // tag, and its alignment are left as they were; the panel then draws it again.
        if (mode0 && current && bookmark && current->Flag()) {
            bookmark->setLatitude(current->Latitude());
            bookmark->setLongitude(current->Longitude());
            p.Bookmark();
        }
    } else if (toolId == u"ID_PINPOINT") {
        pinPoint();
    } else if (toolId == u"ID_GOOGLEMAP" || toolId == u"ID_LOCALINFO") {
        const bool google = toolId == u"ID_GOOGLEMAP";
        // The publish panel belongs to a property, so its command does nothing in mode 1, while
        // the local information opens in both modes.
        if (google && !mode0)
            return;
        // The second argument chooses the side panel: 0 for the map-service point, 1 for the local
        // information.
        ShowToolsPane(state == 1, google ? 0 : 1);
        if (state == 1)
            (google ? txtGooglemapText : txtLocalinfoName)->setFocus();
    } else if (toolId == u"ID_GEOSEARCH" || toolId == u"ID_GEOCODING") {
        showSearchBar(toolId, state == 1);
    } else if (toolId == u"ID_VIEW") {
        // The menu is about to open, so the mark's tool is matched to the panel now: hidden when
        // the product has no centre mark, checked when the mark is on.
        m_tools->setVisible(id(u"ID_CENTERMARK"), p.CanCentermark());
        m_tools->setToolState(id(u"ID_CENTERMARK"), p.Centermark() ? 1 : 0);
    } else if (toolId == u"ID_CENTERMARK") {
        p.setCentermark(state == 1);
    } else if (toolId == u"ID_ICON") {
        // The checks are taken from the points' flags each time the menu opens. In mode 1 there is
        // no property, so only the local-information check is refreshed.
        if (mode0) {
            auto bookmark = p.BookmarkPoint();
            m_tools->setToolState(id(u"ID_ICON_BOOKMARK"), bookmark && bookmark->Flag() ? 1 : 0);
            m_tools->setToolState(id(u"ID_ICON_GOOGLEMAP"), m_GooglemapPoint->Flag() ? 1 : 0);
        }
        m_tools->setToolState(id(u"ID_ICON_LOCALINFO"), m_LocalinfoPoints->Flag() ? 1 : 0);
    } else if (toolId == u"ID_ICON_BOOKMARK") {
        if (!mode0)
            return;
        // The choice is kept in the window even when the panel has no bookmark yet. The flag must
        // be set before the drawing call, which shows or removes the mark by it.
        m_BookmarkIcon = state == 1;
        if (auto bookmark = p.BookmarkPoint())
            bookmark->setFlag(m_BookmarkIcon);
        p.Bookmark();
    } else if (toolId == u"ID_ICON_GOOGLEMAP") {
        if (!mode0)
            return;
        m_GooglemapIcon = state == 1;
        m_GooglemapPoint->setFlag(m_GooglemapIcon);
        p.GooglemapMark(m_GooglemapPoint);
    } else if (toolId == u"ID_ICON_LOCALINFO") {
        m_LocalinfoIcon = state == 1;
        // The single point being edited and the list both take the flag, since markRefresh draws
        // the single point by itself while this command draws the whole list.
        m_LocalinfoPoint->setFlag(m_LocalinfoIcon);
        m_LocalinfoPoints->setFlag(m_LocalinfoIcon);
        p.LocalinfoMarkAlls(m_LocalinfoPoints);
    } else if (toolId == u"ID_ALIGN_BOOKMARK") {
        alignChecks();
    } else if (toolId.startsWith(u"ID_ALIGN_") && alignOf(toolId) != 0 && toolId.count(u'_') == 3) {
        // Only side tools get here: they name a side and have three underscores, as
        // "ID_ALIGN_MEASURE_LEFT", which gives 3. A menu ID has two underscores and no side.
        const int align = alignOf(toolId);
        if (toolId.startsWith(u"ID_ALIGN_BOOKMARK_")) {
            if (mode0) {
                p.setBookmarkAlign(align);
                p.Bookmark();
            }
        } else if (toolId.startsWith(u"ID_ALIGN_GOOGLEMAP_")) {
            if (mode0) {
                m_GooglemapPoint->setAlign(align);
                p.GooglemapMark(m_GooglemapPoint);
            }
        } else if (toolId.startsWith(u"ID_ALIGN_LOCALINFO_")) {
            // The list and the single edited point get the same side, so that a later redraw of
            // the single point doesn't put its text elsewhere.
            m_LocalinfoPoints->setAlign(align);
            m_LocalinfoPoint->setAlign(align);
            p.LocalinfoMarkAlls(m_LocalinfoPoints);
        } else if (toolId.startsWith(u"ID_ALIGN_MEASURE_")) {
            p.setMeasureAlign(align);
            p.DrawMeasure();
        }
    } else if (toolId == u"ID_MAGNIFY" || toolId == u"ID_PALETTE" || toolId == u"ID_RESERVED_LAYER") {
        buildGeneratedMenu(toolId);
    } else if (toolId.startsWith(u"ID_PALETTE_")) {
        // The palette's key is what follows the 11 characters of "ID_PALETTE_".
        p.setPaletteID(toolId.mid(11));
    } else if (toolId.startsWith(u"ID_MAGNIFY_")) {
        // The factor comes from the caption, not from the key in the ID. The digits and points at
        // its start are read and the percent sign is left out: "150%" gives "150" and so 1.5.
        const QString caption = m_tools->tool(toolId) ? m_tools->tool(toolId)->text() : QString();
        int end = 0;
        while (end < caption.size() && (caption[end].isDigit() || caption[end] == u'.'))
            ++end;
        p.setMagnify(caption.left(end).toDouble() / 100.0);
    } else if (toolId == u"ID_RESERVED_LAYER_NOTHING") {
        // An empty ID reserves no layer. This case has to stand before the prefix test below,
        // which would otherwise pass "NOTHING" on as a layer key.
        p.setReservedLayerID(QString());
    } else if (toolId.startsWith(u"ID_RESERVED_LAYER_")) {
        // The layer's key is what follows the 18 characters of "ID_RESERVED_LAYER_".
        p.setReservedLayerID(toolId.mid(18));
    }
}

// Passes the pressed operator to the panel and shows only that operator's tools on the sub tool
// bar. With the region tool pressed, for example, the panel gets 1, the region boxes and buttons
// appear, and the centre and measure buttons go. A tool that is not pressed leaves the panel's
// operator unchanged and hides its own tools as well.
void fPAtlasMaps::operatorChange(const QString& toolId) {
    // Painting is held back while up to fourteen tools change their visibility, so the bar changes
    // in one step; it must be switched on again below, or the window would stay unpainted.
    setUpdatesEnabled(false);
    const bool pressed = m_tools->toolState(toolId) == 1;
    if (pressed)
        m_Panel->setOperator(toolId == u"ID_MOVE" ? 0 : toolId == u"ID_REGION" ? 1 : 2);
    m_tools->setVisible(id(u"ID_MOVE_CENTER"), pressed && toolId == u"ID_MOVE");
    const bool region = pressed && toolId == u"ID_REGION";
    for (const char16_t* tool : {u"ID_REGION_CLEAR", u"ID_REGION_LABEL_X", u"ID_REGION_X", u"ID_REGION_LABEL_Y",
                                 u"ID_REGION_Y", u"ID_REGION_LABEL_CX", u"ID_REGION_CX", u"ID_REGION_LABEL_CY",
                                 u"ID_REGION_CY", u"ID_REGION_SET"})
        m_tools->setVisible(id(tool), region);
    const bool measure = pressed && toolId == u"ID_MEASURE";
    for (const char16_t* tool : {u"ID_MEASURE_CLEAR", u"ID_MEASURE_UNDO", u"ID_MEASURE_REDO"})
        m_tools->setVisible(id(tool), measure);
    setUpdatesEnabled(true);
    // The click took the keyboard focus to the bar, so it goes back to the map.
    m_Panel->focus();
}

// Checks the side tool of each mark group by the alignment now in force. Values outside 1 to 4 are
// ignored, because align - 1 is used as an index into kSides.
void fPAtlasMaps::alignChecks() {
    const auto check = [this](const QString& group, int align) {
        if (align >= 1 && align <= 4)
            m_tools->setToolState(QStringLiteral("ID_ALIGN_") + group + u'_' + id(kSides[align - 1]), 1);
    };
    // The bookmark and the map-service point belong to a property and are skipped in mode 1.
    if (m_MapMode == 0) {
        check(QStringLiteral("BOOKMARK"), m_Panel->BookmarkAlign());
        check(QStringLiteral("GOOGLEMAP"), m_GooglemapPoint->Align());
    }
    check(QStringLiteral("LOCALINFO"), m_LocalinfoPoints->Align());
    check(QStringLiteral("MEASURE"), m_Panel->MeasureAlign());
}

// Fills the palette, zoom or reserved-layer menu from what the panel offers at this moment. It
// collects the items, creates tools for IDs not met before, then empties the menu and puts the
// current items in. The tools stay registered in the tool bar between openings and are used again,
// so a second opening adds no duplicates.
void fPAtlasMaps::buildGeneratedMenu(const QString& menuId) {
    if (!m_Panel)
        return;
    IPAtlasPanel& p = *m_Panel;
    QMenu* menu = m_tools->popup(menuId);
    struct Item {
        QString id, caption;
        bool checked;
    };
    QList<Item> items;
    QString group;
    if (menuId == u"ID_PALETTE") {
        group = QStringLiteral("PALETTE");
        const QString current = p.PaletteID();
        for (const auto& o : *p.PaletteCollection())
            items.append({QStringLiteral("ID_PALETTE_") + o->Key(), o->Name(), o->Key() == current});
    } else if (menuId == u"ID_MAGNIFY") {
        group = QStringLiteral("MAGNIFY");
        const double current = p.Magnify();
        // The name is a percentage: "150" becomes the caption "150%", which ToolbarCommand reads
        // back. The comparison divides by 100.0 exactly as that command does, so a factor set from
        // this menu can be found again despite the exact comparison of doubles.
        for (const auto& o : *p.MagnifyCollection())
            items.append({QStringLiteral("ID_MAGNIFY_") + o->Key(), o->Name() + u'%', o->Name().toDouble() / 100.0 == current});
    } else {
        group = QStringLiteral("RESERVED_SCALE");
        const QString current = p.ReservedLayerID();
        // The first item stands for no reserved layer and is checked when the panel's ID is empty.
        items.append({QStringLiteral("ID_RESERVED_LAYER_NOTHING"), QStringLiteral("保持しない(自動縮尺)"), current.isEmpty()});
        for (const auto& o : *p.LayerCollection())
            items.append({QStringLiteral("ID_RESERVED_LAYER_") + o->Key(), o->Name(), o->Key() == current});
    }
    for (const Item& item : items)
        if (m_tools->tool(item.id) == nullptr) {
            // A tool is made only the first time its ID appears; it belongs to the tool bar and
            // not to this menu.
            m_tools->addLooseTool(item.id, item.caption)->setIcon(checkPicture());
            m_tools->setTwoState(item.id, group, false);
        }
    // removeAction takes the items off without deleting them, which the reuse needs. actions()
    // returns a copy of the list, so removing inside the loop is allowed.
    for (QAction* a : menu->actions())
        menu->removeAction(a);
    for (const Item& item : items) {
        QAction* a = m_tools->tool(item.id);
        menu->addAction(a);
        // Every item shows whether its rule holds now: a plain setChecked goes past the
        // tool group, so an item left as it was would keep an older check.
        a->setChecked(item.checked);
    }
}

// ---- commands with their own steps -------------------------------------------------------

void fPAtlasMaps::pinPoint() {
    // Serves both the first positioning, while m_Opening is set, and the user's later pinpoint
    // command. The product decides the way: the drawn map uses the stored centre, a panel with
    // CanPinPoint searches and marks by itself, and any other panel only searches the address and
    // moves there. In mode 1 nothing is searched; only the address text and the end of the opening
    // remain.
    IPAtlasPanel& p = *m_Panel;
    // A warning about an earlier search result must not stay beside a new one.
    pnlWarning->hide();
    if (m_MapMode == 0) {
        auto current = p.CurrentPoint();
        // Goes to the stored centre and layer when no address was found. It works only during the
        // opening: when the user's own later search fails, the map stays where it is.
        const auto fallBack = [&](bool mark) {
            if (!m_Opening || !current)
                return;
            current->setLatitude(m_StartPoint.Latitude());
            current->setLongitude(m_StartPoint.Longitude());
            p.MoveCenter(true);
            p.setLayerID(m_StartLayer);
            if (mark)
                p.Currentmark();
        };
        if (m_MapCode == cPAtlasMapsRegister::REG_PLAIN_MAP()) {
            // The drawn map has no address data to search: it opens at the stored centre,
            // where the pin stands with its label as a found address puts it, and the
            // user's pinpoint marks the current point for the next click to move.
            if (m_Opening) {
                fallBack(true);
                auto bookmark = p.BookmarkPoint();
                // A coordinate of 0 means that no centre is stored, so no bookmark is put there.
                if (current && bookmark && current->Latitude() > 0 && current->Longitude() > 0) {
                    bookmark->setLatitude(current->Latitude());
                    bookmark->setLongitude(current->Longitude());
                    p.Bookmark();
                }
            } else if (current) {
                p.Currentmark();
            }
        } else if (p.CanPinPoint()) {
            if (p.PinPoint()) {
                // The found place goes through the same handler as a click on the map, so the rest
                // of the window treats it as the point last clicked.
                if (current)
                    m_event_PointClicked(current->Latitude(), current->Longitude());
                // The warning is limited to the first positioning, to results below level 6, and
                // to users who haven't ticked the box; a level of 6 or more passes without a
                // message.
                if (p.ResultLevel() < 6 && m_Opening && !chkNotPinpoint->isChecked())
                    ShowWarning(QStringLiteral("検索結果は ") + mPAtlasHelper::GetResultLevelText(p.ResultLevel(), m_MapCode)
                                + QStringLiteral(" です。検索された場所は正確ではない可能性があります。"));
            } else {
                fallBack(true);
            }
        } else {
            // These panels find only a place and set no pinpoint. The current point is therefore
            // left without a mark on both paths: its flag is cleared on success, and the fallback
            // is called with false.
            std::int32_t selected = -1;
            if (p.SearchAddress(m_EstAddress, selected, false, false)) {
                if (current)
                    current->setFlag(false);
                p.MoveCenter(true);
            } else {
                fallBack(false);
            }
        }
    }
    setStatus(5, m_EstAddress);
    // Ends the first positioning and with it the refusal to close or capture. It has to come last,
    // because the fallback and the warning above still ask whether the window is opening.
    m_Opening = false;
}

// Asks before clearing, with No as the default button, so a hasty Enter clears nothing. The added
// line tells which icons stay and depends on the mode and the product; any answer but Yes leaves
// the map untouched.
void fPAtlasMaps::allClear() {
    QString prompt = QStringLiteral("地図面に描画した内容をクリアします。よろしいですか？");
    // Only the products with publish and local-information marks name them.
    const bool productMarks = m_MapCode == cPAtlasMapsRegister::REG_PROATLAS_SV()
                              || m_MapCode == cPAtlasMapsRegister::REG_PROATLAS_W2()
                              || m_MapCode == cPAtlasMapsRegister::REG_PROATLAS_W3();
    if (m_MapMode == 1)
        prompt += QStringLiteral("\n(※ 地域情報登録アイコンはクリアしません)");
    else if (m_MapMode == 0 && productMarks)
        prompt += QStringLiteral("\n(※ Googleマップ公開、地域情報登録アイコンはクリアしません)");
    if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                     QStringLiteral("操作確認"), this)
        == MsgBox::vbYes)
        m_Panel->AllClear();
}

// Saves the region as a picture, records it, closes the window and then opens the image viewer.
// The picture has to be taken before closeCommand, which clears everything drawn on the map.
void fPAtlasMaps::capture() {
    // The same condition as for closing: the map must be loaded and positioned, or the picture
    // would show an unfinished map.
    if (m_Opening || !m_LayersLoaded)
        return;
    cImageObject& images = ImageObject();
    const QString path = AppEnv::nativePath(images.ImagePath(EstNumber, 9, EstClass, publishFlag(ImgUpload), ImgMember));
    // The folder of the picture may not exist yet, and it is made before the panel writes into it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Only a drawn region is saved; a capture that wrote no file records nothing.
    const auto region = m_Panel->RegionPoints();
    // The tests run from left to right and stop at the first failure, so the panel is asked to
    // capture only with both corners present. Its success alone is not enough: the file must also
    // be there.
    const bool saved = region && region->Count() >= 2 && m_Panel->CaptureMapToFile(path) && QFileInfo(path).isFile();
    if (saved) {
        // The member number is reduced to 0 or 1 for the record, while the path above uses it in
        // full.
        ImageTable::PhotoData_DBTroku(EstNumber, publishFlag(ImgUpload), ImgMember != 0 ? 1 : 0, 9, 0);
        // The owner is held by a QPointer, so it reads as null once its window has been destroyed;
        // without an owner the notice is left out and the capture still counts.
        if (IMapOwner* owner = IMapOwner::of(m_owner.data())) {
            try {
                owner->UpdateGazouCode(EstNumber, 9, EstClass, QStringLiteral("1"), QStringLiteral("地図保存-W3"));
            } catch (const AppError&) {
                // The owner reports its own failures; the map window goes on.
            }
        }
    }
    // Closing is tried whether or not a picture was saved; only the record and the viewer depend
    // on it.
    closeCommand();
    if (!saved)
        return;
    dImageViewExRequest r = viewerRequest();
    // viewerRequest leaves the entry unset on purpose, so each caller has to choose it before
    // opening the viewer.
    r.entry = dImageViewExRequest::Entry::ViewDlg;
    r.Edit = true;
    QWidget* window = nullptr;
    WindowRegistry::open(FeatureRequest{.menu = m_owner.data()}, r, window);
}

dImageViewExRequest fPAtlasMaps::viewerRequest() const {
    dImageViewExRequest r;
    r.Owner = m_owner;
    r.SystemDataFile = m_SysDatPath;
    r.DispCode = EstCode;
    r.Edition = Edition;
    r.Symbol = Symbol;
    r.Number = EstNumber;
    r.ImgIndex = ImgIndex;
    r.Class = EstClass;
    r.ImgUpload = ImgUpload;
    r.ImgMember = ImgMember;
    r.MailType = MailType;
    r.TempDirectory = TempDirectory;
    r.OutputDirectory = OutputDirectory;
    // The setting works the other way round: 0 allows all files, any other value restricts them.
    r.AllowAllFiles = m_AllFiles == 0;
    r.InitDirectory = AppEnv::nativePath(m_LastFolder);
    r.AllowExifLatLong = false;
    return r;
}

// Closes by hiding, in a fixed order: refuse while loading, ask about unsaved input, save the
// settings, erase the marks, tell the owner, hide. It returns false before anything is saved or
// erased when it is refused or the user cancels, so the window stays usable as it was.
bool fPAtlasMaps::closeCommand() {
    if (m_Opening || !m_LayersLoaded || !m_Panel)
        return false;
    // The question depends on the mode of the local-information panel, and the argument is true
    // for editing, hence the negated add mode.
    if (!askLocalinfoUnsaved(!localinfoAddMode()))
        return false;
    SaveWindowSettings();
    IPAtlasPanel& p = *m_Panel;
    if (m_MapMode == 0) {
        // A mark is erased by clearing its flag and drawing it again. Only the flags of the points
        // change; the user's choices in m_BookmarkIcon, m_GooglemapIcon and m_LocalinfoIcon are
        // kept.
        if (auto bookmark = p.BookmarkPoint()) {
            bookmark->setFlag(false);
            p.Bookmark();
        }
        m_GooglemapPoint->setFlag(false);
        p.GooglemapMark(m_GooglemapPoint);
    }
    // The points are cleared and redrawn one by one here, unlike the icon command, which sets one
    // flag on the whole list.
    for (const auto& point : *m_LocalinfoPoints) {
        point->setFlag(false);
        p.LocalinfoMark(point);
    }
    p.AllClear();
    notifyDeactivated();
    hide();
    return true;
}

// ---- region boxes and label ---------------------------------------------------------------

bool fPAtlasMaps::ReadRegionFields() {
    // Turns the two corners of the region into map units and shows them as start, width and
    // height. It runs after each move, layer or zoom change and region change, so the boxes follow
    // the map. Without a region of two points the boxes keep their text and the answer is false.
    if (!m_Panel || m_tools == nullptr)
        return false;
    const auto region = m_Panel->RegionPoints();
    if (!region || region->Count() < 2)
        return false;
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    m_Panel->LatLongToLog(region->Item(0)->Latitude(), region->Item(0)->Longitude(), x0, y0);
    m_Panel->LatLongToLog(region->Item(1)->Latitude(), region->Item(1)->Longitude(), x1, y1);
    // Width and height are distances without sign: corners at (100, 200) and (160, 280) give 100,
    // 200, 60 and 80.
    const std::int32_t values[] = {x0, y0, std::abs(x0 - x1), std::abs(y0 - y1)};
    for (int i = 0; i < 4; ++i)
        if (auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(id(kRegionBoxes[i]))))
            box->setText(QString::number(values[i]));
    return true;
}

bool fPAtlasMaps::ApplyRegionFields() {
    // The reverse of ReadRegionFields: start, width and height from the boxes become the two
    // corners in latitude and longitude. It changes the panel's points in place but doesn't draw;
    // the caller does that after a true result.
    if (!m_Panel)
        return false;
    const auto region = m_Panel->RegionPoints();
    if (!region || region->Count() < 2)
        return false;
    std::int32_t v[4] = {};
    for (int i = 0; i < 4; ++i)
        if (auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(id(kRegionBoxes[i]))))
            v[i] = box->text().toInt();
    // An empty box, or a number too large for an int, has been read as 0 by toInt.
    std::int32_t lat = 0, lon = 0;
    m_Panel->LogToLatLong(v[0], v[1], lat, lon);
    region->Item(0)->setLatitude(lat);
    region->Item(0)->setLongitude(lon);
    // The second corner is the start plus the size: 100, 200, 60 and 80 put it at (160, 280).
    m_Panel->LogToLatLong(v[0] + v[2], v[1] + v[3], lat, lon);
    region->Item(1)->setLatitude(lat);
    region->Item(1)->setLongitude(lon);
    return true;
}

// Keeps only the digits 0 to 9 of a changed box: "12a" becomes "12" and "abc" becomes "0", and
// full-width digits are dropped too. An empty box may stay empty, so the user can clear it before
// typing.
void fPAtlasMaps::RegionBoxChange(const QString& toolId) {
    auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(toolId));
    if (box == nullptr)
        return;
    const QString text = box->text();
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // setText raises textChanged and so calls this method again. The second pass finds only
    // digits, the lengths agree, and it ends there; setting the text without this comparison could
    // go on forever.
    if (digits.size() != text.size())
        box->setText(digits.isEmpty() ? QStringLiteral("0") : digits);
}

// Chooses the bookmark's label. Kind 5 is free text: the box is opened and emptied, and the label
// changes only when the user presses the button. The other kinds build their text from the
// property, lock the box and apply the label at once.
void fPAtlasMaps::cobLabel_Click() {
    // With nothing selected the data is invalid and reads as 0, so the property number is used.
    const int kind = cobLabel->currentData().toInt();
    if (kind == 5) {
        txtLabelText->setReadOnly(false);
        txtLabelText->setStyleSheet(QStringLiteral("background: white;"));
        txtLabelText->clear();
        // A hidden label bar must not take the keyboard focus.
        if (txtLabelText->isVisible())
            txtLabelText->setFocus();
        pbLabelChange->show();
        return;
    }
    txtLabelText->setReadOnly(true);
    txtLabelText->setStyleSheet(QStringLiteral("background: palette(button);"));
    pbLabelChange->hide();
    QString text;
    switch (kind) {
    case 0:
        text = QStringLiteral("物件番号：") + QString::number(EstNumber);
        break;
    case 1:
        text = QStringLiteral("物件コード：") + EstCode;
        break;
    case 2:
        text = EstAddress1;
        break;
    case 3:
        text = JoinAddress(EstAddress1, EstAddress2, false);
        break;
    default:
        text = EstName;
        break;
    }
    txtLabelText->setText(text);
    pbLabelChange_Click();
}

// Writes the box's text into the bookmark's tag, which is its label, and draws the bookmark again.
// It serves the button as well as cobLabel_Click; the focus goes back to the map even when there
// is no bookmark.
void fPAtlasMaps::pbLabelChange_Click() {
    if (!m_Panel)
        return;
    if (auto bookmark = m_Panel->BookmarkPoint()) {
        bookmark->setTag(txtLabelText->text());
        m_Panel->Bookmark();
    }
    m_Panel->focus();
}

// ---- panel events ---------------------------------------------------------------------------

void fPAtlasMaps::connectEvents() {
    // Must run only once for an event holder, since Qt keeps repeated connections and each handler
    // would then run twice. The window is the receiver in every connection, so they end when it is
    // destroyed.
    cPAtlasPanelEvent* e = m_event.get();
    connect(e, &cPAtlasPanelEvent::MapInitialized, this, &fPAtlasMaps::m_event_MapInitialized);
    connect(e, &cPAtlasPanelEvent::LayerChanged, this, &fPAtlasMaps::m_event_LayerChanged);
    // This event sets m_LayersLoaded, which allows closing, capturing and the redrawing of marks
    // after layer and zoom changes.
    connect(e, &cPAtlasPanelEvent::LayerLoadedAll, this, &fPAtlasMaps::m_event_LayerLoadedAll);
    connect(e, &cPAtlasPanelEvent::MagnifyChanged, this, [this](double, double now) { m_event_MagnifyChanged(now); });
    // The region stays at its place on the earth while its map units may change with the view, so
    // the boxes are calculated again.
    connect(e, &cPAtlasPanelEvent::MapMoved, this, [this] { ReadRegionFields(); });
    connect(e, &cPAtlasPanelEvent::PointClicked, this, &fPAtlasMaps::m_event_PointClicked);
    connect(e, &cPAtlasPanelEvent::LatLongChangeed, this, &fPAtlasMaps::m_event_LatLongChangeed);
    connect(e, &cPAtlasPanelEvent::RegionChanged, this, &fPAtlasMaps::m_event_RegionChanged);
    connect(e, &cPAtlasPanelEvent::RegionCleaned, this, &fPAtlasMaps::m_event_RegionCleaned);
    connect(e, &cPAtlasPanelEvent::MeasureChanged, this, &fPAtlasMaps::m_event_MeasureChanged);
    connect(e, &cPAtlasPanelEvent::MeasureCleaned, this, &fPAtlasMaps::m_event_MeasureCleaned);
}

// Panels are counted from 1: latitude, longitude, layer, magnification and address. Other numbers,
// and a panel not created yet, are ignored.
void fPAtlasMaps::setStatus(int panel, const QString& text) {
    if (panel >= 1 && panel <= 5 && m_status[panel - 1] != nullptr)
        m_status[panel - 1]->setText(text);
}

// Looks up the name of the panel's current layer by its key. It returns an empty text when no
// layer matches, and both callers then keep the name shown before.
QString fPAtlasMaps::layerName() const {
    const QString current = m_Panel->LayerID();
    for (const auto& layer : *m_Panel->LayerCollection())
        if (layer->Key() == current)
            return layer->Name();
    return QString();
}

void fPAtlasMaps::m_event_MapInitialized() {
    if (const QString name = layerName(); !name.isEmpty())
        setStatus(3, name);
}

void fPAtlasMaps::m_event_LayerChanged() {
    if (const QString name = layerName(); !name.isEmpty())
        setStatus(3, name);
    // Layers also change while the map is still loading; marks are drawn only after all of them
    // are there.
    if (m_LayersLoaded)
        markRefresh();
}

void fPAtlasMaps::m_event_MagnifyChanged(double newMagnify) {
    // The panel gives a factor and the status shows a percentage: 1.5 appears as 150.
    setStatus(4, decimalText(newMagnify * 100.0) + QStringLiteral("％"));
    if (m_LayersLoaded)
        markRefresh();
}

// Brings the region boxes and the marks up to date after a change of layer or magnification. Each
// kind of mark is drawn only if the panel supports it, and the map-service point only in mode 0,
// where a property is shown.
void fPAtlasMaps::markRefresh() {
    IPAtlasPanel& p = *m_Panel;
    ReadRegionFields();
    p.Currentmark();
    p.Bookmark();
    if (p.CanMeasure())
        p.DrawMeasure();
    if (p.CanPinPoint() && p.CanConvertDatum()) {
        if (m_MapMode == 0 && m_GooglemapPoint)
            p.GooglemapMark(m_GooglemapPoint);
        if (m_LocalinfoPoint)
            p.LocalinfoMark(m_LocalinfoPoint);
    }
}

void fPAtlasMaps::m_event_LatLongChangeed(std::int32_t latitude, std::int32_t longitude) {
    setStatus(1, QStringLiteral("緯度： ") + mPAtlasHelper::FormatDegreeText(latitude));
    setStatus(2, QStringLiteral("経度： ") + mPAtlasHelper::FormatDegreeText(longitude));
}

void fPAtlasMaps::m_event_RegionChanged() {
    // The numbers are filled in first; then the boxes, which are read-only while there is no
    // region, are opened for editing together with their buttons.
    ReadRegionFields();
    for (const char16_t* box : kRegionBoxes)
        if (auto* edit = qobject_cast<QLineEdit*>(m_tools->toolWidget(id(box))))
            edit->setReadOnly(false);
    m_tools->setEnabled(id(u"ID_REGION_SET"), true);
    m_tools->setEnabled(id(u"ID_REGION_CLEAR"), true);
}

void fPAtlasMaps::m_event_RegionCleaned() {
    for (const char16_t* box : kRegionBoxes)
        if (auto* edit = qobject_cast<QLineEdit*>(m_tools->toolWidget(id(box)))) {
            // The code can still set the text of a read-only box; only the user is kept from
            // typing until a region is drawn again.
            edit->setText(QStringLiteral("0"));
            edit->setReadOnly(true);
        }
    m_tools->setEnabled(id(u"ID_REGION_SET"), false);
    m_tools->setEnabled(id(u"ID_REGION_CLEAR"), false);
}

void fPAtlasMaps::m_event_MeasureChanged() {
    m_tools->setEnabled(id(u"ID_MEASURE_UNDO"), true);
    // A changed measurement leaves nothing to redo, so redo is off until an undo enables it again.
    m_tools->setEnabled(id(u"ID_MEASURE_REDO"), false);
    m_tools->setEnabled(id(u"ID_MEASURE_CLEAR"), true);
}

void fPAtlasMaps::m_event_MeasureCleaned() {
    m_tools->setEnabled(id(u"ID_MEASURE_CLEAR"), false);
    m_tools->setEnabled(id(u"ID_MEASURE_UNDO"), false);
    m_tools->setEnabled(id(u"ID_MEASURE_REDO"), false);
}
