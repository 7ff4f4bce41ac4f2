// fEstMastEx: the panes and their named controls. Each area is written as rows of
// tokens ("t:" text box, "c:" combo, "C:" drop-down-list combo, "k:" check box,
// "b:" command button, "r:" ribbon, "p:" panel, "l:" label, "g:" grid, "v:" list view,
// "i:" picture box; "name=caption"), so the names stay readable in one place.

#include <algorithm>
#include <functional>

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "property/register/fEstMastEx.h"
#include "ui/FormTokens.h"
#include "ui/PictureKey.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Builds the window as three panes in a vertical splitter (command row, scrolling detail form,
// list) and gives the controls object names, by which the rest of the class fetches them.
// buildLayout runs the whole construction: first the panes, then status bar, pop-up menus, button
// pictures and timers. Most controls come from token rows passed through addRows; code that
// adjusts a control looks it up with ctl, so it has to follow the rows that made it. Some steps
// reach into those rows by position, which makes row order part of the contract. Event filters
// repeat size-dependent placement after the build. indexControls and indexedControl add a name
// index over the finished object tree, which answers null whenever an entry no longer fits.
QFrame* makeFrame(const QString& name, QWidget* parent) {
    QFrame* f = FormTokens::makeFrame(name, parent);
    f->setProperty("intrinsicFrame", true);
    return f;
}

// The frame's controls end gap pixels before its right edge (the token layout's own
// margin is 4).
void setRightGap(QFrame* frame, int gap) {
    // The frame's border already takes part of the gap, so its width is subtracted: a gap of 10
    // with a border of 1 gives a right margin of 9. A border wider than the gap gives 0, not a
    // negative margin. The frame must have its layout by now, so the call comes after addRows; the
    // other three margins stay as they are.
    QMargins m = frame->layout()->contentsMargins();
    m.setRight(std::max(0, gap - frame->frameWidth()));
    frame->layout()->setContentsMargins(m);
}

// Adds rows of tokens to a container; a "b:pbCustom(n)=x" list-editor button gets a
// hidden label of the same text beside it that shows when the button is hidden.
void addRows(QWidget* container, const QList<QStringList>& rows) {
    // The lambda gets each token with the widget made for it and the row holding that widget, and
    // adds what is special to this form. It relies on the widget being in the row already, since
    // setStretchFactor has no effect on a widget the layout doesn't hold.
    FormTokens::addRows(container, rows, {.gridMinHeight = 50, .ribbonProperty = true},
                        [container](const QString& token, QWidget* w, QHBoxLayout* h) {
                            // The check grids and the comment boxes reach their frame's right
                            // edge, the buttons after them stand at that edge.
                            static const QStringList filling = {
                                QStringLiteral("g:fgTokusen"), QStringLiteral("g:fgTokusyoku"), QStringLiteral("m:txtTokusyoku"),
                                QStringLiteral("m:txtWebComm"), QStringLiteral("m:txtMobComm"), QStringLiteral("m:txtMemo")};
                            // Whole tokens are compared here, so giving one of the listed controls
                            // a caption in its row would end the match and with it the stretch.
                            if (filling.contains(token))
                                h->setStretchFactor(w, 1);
                            // Prefixes are enough here because the number and caption vary. The
                            // bracket in the last one matters: pbMadoriSlide begins with the same
                            // letters but isn't a list-editor button.
                            if (token.startsWith(u"b:pbCustom") || token.startsWith(u"b:pbKindChg") ||
                                token.startsWith(u"b:pbMadori(")) {
                                // The cast isn't checked, so these prefixes may be used for push
                                // buttons only. The caption is copied once; a later change of the
                                // button's text doesn't reach the label. The button carries the
                                // label as its underLabel property, which buildDetailPane replaces
                                // for the three free items.
                                auto* under = new QLabel(qobject_cast<QPushButton*>(w)->text(), container);
                                under->hide();
                                w->setProperty("underLabel", QVariant::fromValue<QObject*>(under));
                                h->addWidget(under);
                            }
                        });
}

using FormTokens::idx;

// Keeps a widget at the least height of its layout whenever the layout changes.
class CompactHeight : public QObject {
public:
    using QObject::QObject;

protected:
    // A layout request reaches the widget when something inside it changes its size needs, which
    // is the moment to work out the limit again. The static cast holds because the filter is
    // installed on widgets only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest) {
            auto* w = static_cast<QWidget*>(watched);
            // Without a layout there is nothing to measure, so the widget's own minimum height
            // serves as the limit.
            const int least = w->layout() != nullptr ? w->layout()->minimumSize().height() : w->minimumHeight();
            // A new maximum height asks for another layout pass. Writing it only when it differs
            // lets the passes come to rest: a limit of 600 with a least height of 640 is raised
            // once, and the next request finds both equal.
            if (w->maximumHeight() != least)
                w->setMaximumHeight(least);
        }
        // The event is watched, not consumed; with true the widget would never get its own layout
        // request.
        return false;
    }
};

// Calls back whenever the watched widget changes size.
class OnResize : public QObject {
public:
    // The parent owns the filter and the filter owns the callable, so whatever the callable
    // captures by pointer has to live as long as the parent. Creating the object isn't enough:
    // installEventFilter must still be called on the widget to watch.
    OnResize(QObject* parent, std::function<void()> resized) : QObject(parent), m_resized(std::move(resized)) {}

protected:
    // The widget already has its new size when the event arrives, so the callback can read its
    // geometry. A callback that resized the same widget would come back here through a further
    // resize event.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            m_resized();
        // Returning false passes the event on to the widget.
        return false;
    }

private:
    std::function<void()> m_resized;
};

// Runs placed when the watched widget moves or changes size.
class OnGeometry : public QObject {
public:
    // Ownership is as in OnResize: the parent deletes the filter, and captured pointers must stay
    // valid until then.
    OnGeometry(QObject* parent, std::function<void()> placed) : QObject(parent), m_placed(std::move(placed)) {}

protected:
    // Moves count as well as resizes, because a widget in a column shifts without changing size
    // when a row above it grows or is hidden, and whatever is placed by its coordinates has to
    // follow.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
            m_placed();
        return false;
    }

private:
    std::function<void()> m_placed;
};

// A list button over its label as wide as its caption (the style's least push button
// is wider than a two-character caption needs).
void fitButtonToCaption(QPushButton* b) {
    // The width is the text's advance plus the style's button margin and frame on both sides. With
    // a caption 24 pixels wide, a margin of 6 and a frame of 2 this gives 24 + 2 * 8 = 40. It is
    // fixed from the font and caption of this moment, so a later change of either needs a new
    // call.
    const QStyle* s = b->style();
    const int padding = s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 2 * padding);
}

} // namespace

// Order matters here: the panes create the controls that the picture loop looks up by name.
// TokusenPlace and ArrangeMenuPane already run while the panes are being built, so what they read
// must be set before this call or earlier within it.
void fEstMastEx::buildLayout() {
    setWindowTitle(QStringLiteral("物件マスタ"));
    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    setCentralWidget(m_splitter);

    auto* menu = new QFrame(m_splitter);
    menu->setObjectName(QStringLiteral("menu"));
    buildMenuPane(menu);

    m_port = new QScrollArea(m_splitter);
    m_port->setObjectName(QStringLiteral("VSViewPort1"));
    m_port->setProperty("pane", QStringLiteral("main"));
    // The form is filled before it is handed to the scroll area, which then takes it over as its
    // child.
    auto* shape = new QWidget(m_port);
    shape->setObjectName(QStringLiteral("Shape1"));
    buildDetailPane(shape);
    m_port->setWidget(shape);
    // Resizable makes the form follow the viewport's width. Its height follows too, but only up to
    // the maximum height set below, so a tall pane doesn't spread the rows.
    m_port->setWidgetResizable(true);
    // The 特選 and 特色 frames end before the pane's right edge, also where the pane
    // changes width under contents that scroll.
    m_port->installEventFilter(new OnResize(m_port, [this] { TokusenPlace(); }));
    // The form keeps its least height: room the pane has beyond it stays below it, so a
    // taller pane (the list minimised, the window maximised) never moves a field.
    shape->installEventFilter(new CompactHeight(shape));
    // The filter acts on later layout requests only, so the first limit is set by hand.
    shape->setMaximumHeight(shape->layout()->minimumSize().height());

    auto* sub = makeFrame(QStringLiteral("frSub"), m_splitter);
    buildSubPane(sub);

    // The panes take the window's size; their rows scroll or clip rather than widen it.
    menu->setMinimumSize(1, 1);
    // The splitter treats a minimum of 0 as not set and falls back on the least size the contents
    // ask for. One pixel is the smallest value that replaces it, for the menu and list panes as
    // well as this one.
    m_port->setMinimumSize(1, 1);
    sub->setMinimumSize(1, 1);
    // The panes are already children of the splitter; adding them again in this order fixes their
    // places as 0, 1 and 2, which the stretch factors below count on.
    m_splitter->addWidget(menu);
    m_splitter->addWidget(m_port);
    m_splitter->addWidget(sub);
    // Index 1 is the detail form and index 2 the list, so the form is weighted more heavily when
    // the window grows. The menu pane gets no factor of its own.
    m_splitter->setStretchFactor(1, 3);
    m_splitter->setStretchFactor(2, 1);

    buildStatusBar();
    buildMenus();

    // The buttons laid out without a caption show a picture.
    const struct {
        // The full object name with any bracketed number, since the loop looks controls up by the
        // whole name instead of by name and number.
        const char16_t* name;
        // Icon name in the desktop's theme, tried first.
        const char* theme;
        // The style's own picture, used where the theme has no icon of that name.
        QStyle::StandardPixmap own;
    } pictures[] = {
        {u"pbQuick", "document-open", QStyle::SP_FileDialogContentsView},
        {u"pbOperator(13)", "view-refresh", QStyle::SP_BrowserReload},
        {u"pbFeature(1)", "document-open-recent", QStyle::SP_FileDialogDetailedView},
        {u"pbPlan(1)", "document-new", QStyle::SP_FileIcon},
        {u"pbPlan(2)", "document-new", QStyle::SP_FileIcon},
        {u"pbWebCopy", "edit-copy", QStyle::SP_ArrowDown},
        {u"pbWebPaste", "edit-paste", QStyle::SP_ArrowUp},
    };
    // A name that finds no push button is passed over, so an entry without its control leaves the
    // others unaffected.
    for (const auto& p : pictures)
        if (auto* b = ctl<QPushButton>(QString::fromUtf16(p.name)))
            b->setIcon(QIcon::fromTheme(QString::fromLatin1(p.theme), style()->standardIcon(p.own)));

    const QStringList timers = {QStringLiteral("tmrDelay"), QStringLiteral("tmrInterval"), QStringLiteral("tmrThread"),
                                QStringLiteral("tmrMessage")};
    // The form owns the timers and they can be found by name. None is started here, and tmrDelay
    // alone gets settings and a member: it fires once, 1500 milliseconds after each start.
    for (const QString& t : timers) {
        auto* timer = new QTimer(this);
        timer->setObjectName(t);
        if (t == u"tmrDelay") {
            timer->setSingleShot(true);
            timer->setInterval(1500);
            m_tmrDelay = timer;
        }
    }
}

// The row order in the tokens is provisional: ArrangeMenuPane at the end takes the row apart and
// fills it again for the way the window was opened. What lasts from here are the controls, their
// names and their fixed sizes.
void fEstMastEx::buildMenuPane(QWidget* pane) {
    auto* panel = new QFrame(pane);
    panel->setObjectName(QStringLiteral("sPanel(0)"));
    panel->setProperty("panel", true);
    auto* outer = new QVBoxLayout(pane);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    // pbOperator is one numbered group spread over two panes: 0 to 10 are made here, 11 to 13 in
    // buildSubPane. The height loop below therefore stops at 10, as the others don't exist yet.
    addRows(panel, {{QStringLiteral("b:pbOperator(0)= 新規"), QStringLiteral("b:pbOperator(1)= 編集"),
                     QStringLiteral("b:pbOperator(2)= コピー"), QStringLiteral("b:pbOperator(3)= 削除"),
                     QStringLiteral("b:pbOperator(4)=ｺﾋﾟｰ作成"), QStringLiteral("b:pbOperator(5)=マッチング"),
                     QStringLiteral("b:pbOperator(6)= レインズ"), QStringLiteral("b:pbOperator(7)=詳細確認"),
                     QStringLiteral("b:pbOperator(8)=重複チェック"), QStringLiteral("b:pbOperator(10)=SNS"),
                     QStringLiteral("p:pnSourceTitle="), QStringLiteral("t:txtSourceText"),
                     QStringLiteral("b:pbOperator(9)=閉じる")}});
    // The buttons 555 twips high, the close button 1335 wide; the source-data title and
    // text 1215 x 540.
    for (int i = 0; i <= 10; ++i)
        ctl<QWidget>(QStringLiteral("pbOperator"), i)->setFixedHeight(555 / TwipsPerPixel);
    // Twips become pixels by division, 15 to the pixel: 1335 gives a width of 89, 555 a height of
    // 37, and 1215 x 540 gives 81 x 36.
    ctl<QWidget>(QStringLiteral("pbOperator"), 9)->setFixedWidth(1335 / TwipsPerPixel);
    ctl<QWidget>(QStringLiteral("pnSourceTitle"))->setFixedSize(1215 / TwipsPerPixel, 540 / TwipsPerPixel);
    ctl<QWidget>(QStringLiteral("txtSourceText"))->setFixedHeight(540 / TwipsPerPixel);
    // Comes last because it fetches each of these controls by name and uses them unchecked.
    ArrangeMenuPane();
}

// Rebuilds the command row from nothing, so it can be called again once m_masterCallType has
// changed. Type 0 spreads the operation buttons from the left; other values put the source data
// first and three buttons at the right.
void fEstMastEx::ArrangeMenuPane() {
    auto* panel = ctl<QFrame>(QStringLiteral("sPanel(0)"));
    // The panel's single token row is the first item of its layout. If that item isn't a
    // horizontal row, nothing is touched.
    auto* row = qobject_cast<QHBoxLayout*>(panel->layout()->itemAt(0)->layout());
    if (row == nullptr)
        return;
    // Deleting a layout item leaves its widget alive as a child of the panel, so the controls
    // survive to be added again below.
    while (QLayoutItem* item = row->takeAt(0)) {
        // An item that is itself a layout is the nested row of an earlier call. It holds plain
        // items only, so emptying one level is enough before the row is deleted with its item.
        if (QLayout* inner = item->layout()) {
            while (QLayoutItem* sub = inner->takeAt(0))
                delete sub;
        }
        delete item;
    }
    const auto button = [this](int i) { return ctl<QWidget>(QStringLiteral("pbOperator"), i); };
    QWidget* title = ctl<QWidget>(QStringLiteral("pnSourceTitle"));
    QWidget* text = ctl<QWidget>(QStringLiteral("txtSourceText"));
    // With call type 0 the least and greatest widths are both 81 pixels, which fixes the box.
    // Otherwise the upper limit is lifted, so that the stretch given to the box further down can
    // widen it.
    text->setMinimumWidth(1215 / TwipsPerPixel);
    text->setMaximumWidth(m_masterCallType == 0 ? 1215 / TwipsPerPixel : QWIDGETSIZE_MAX);
    // Pixels between the source text and the buttons beside it; used only in the nested row for a
    // window opened by another one.
    const int gap = 15;
    // The close button ends one pixel before the menu's right edge; opened by another
    // window the source title starts at its left edge.
    setRightGap(panel, 1);
    {
        // Read after setRightGap, so that writing the margins back keeps the right margin it has
        // just set.
        QMargins m = panel->layout()->contentsMargins();
        m.setLeft(m_masterCallType == 0 ? 4 : 0);
        panel->layout()->setContentsMargins(m);
    }
    // Number 9 is missing from the list because it goes in after the stretch, which pushes it to
    // the right edge; 10 follows 8 directly.
    if (m_masterCallType == 0) {
        // The operation buttons from the left, the close button at the right edge.
        for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10})
            row->addWidget(button(i));
        row->addWidget(title);
        row->addWidget(text);
        row->addStretch(1);
        row->addWidget(button(9));
        return;
    }
    // Opened by another window: the source data from the left edge, its text as wide
    // as the room left of the buttons; video post, save and close at the right edge.
    row->addWidget(title);
    // A row of its own lets the wider gap apply here without changing the spacing of the outer
    // row. The text box is its only stretching member and takes the room the buttons leave.
    auto* right = new QHBoxLayout;
    right->setSpacing(gap);
    right->addWidget(text, 1);
    for (int i : {10, 4, 9})
        right->addWidget(button(i));
    // The remaining eight buttons are still added, after the nested row, so that the layout goes
    // on managing them. A hidden one takes no room; a visible one would stand to the right of the
    // close button.
    row->addLayout(right, 1);
    for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
        row->addWidget(button(i));
}

// The pane is a bar of two tool frames over the list. The grid has to be created here, because
// m_grid is the member through which the list is reached later.
void fEstMastEx::buildSubPane(QWidget* pane) {
    auto* v = new QVBoxLayout(pane);
    v->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(pane);
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(0, 0, 0, 0);
    auto* tools = makeFrame(QStringLiteral("frButton(0)"), bar);
    addRows(tools, {{QStringLiteral("b:pbChange(0)=通常"), QStringLiteral("b:pbChange(1)=通常以外"),
                     QStringLiteral("b:pbChange(2)=全て"), QStringLiteral("p:pnCount=123456件"),
                     QStringLiteral("b:pbSearch= 検索"), QStringLiteral("b:pbQuick="),
                     QStringLiteral("b:pbReset=検索リセット"), QStringLiteral("b:pbOperator(12)=棟マスタ"),
                     QStringLiteral("b:pbSort=複数ソート"), QStringLiteral("b:pbChooser=表示列"),
                     QStringLiteral("b:pbOperator(13)="), QStringLiteral("b:pbOperator(11)=再表示")}});
    auto* sizes = makeFrame(QStringLiteral("frButton(1)"), bar);
    addRows(sizes, {{QStringLiteral("r:rbnSizeLock="), QStringLiteral("b:pbSizeButton(1)=▼"),
                     QStringLiteral("b:pbSizeButton(0)=■"), QStringLiteral("b:pbSizeButton(2)=▲")}});
    // The stretch gives the spare width to the tool frame, which keeps the size buttons at the
    // bar's right end.
    h->addWidget(tools, 1);
    // frame 1 stands 6 pixels down from the bar's top, at its right
    auto* sizesColumn = new QVBoxLayout;
    sizesColumn->setContentsMargins(0, 6, 0, 0);
    sizesColumn->addWidget(sizes);
    // Without this stretch the frame would be spread over the height left below the 6-pixel margin
    // instead of staying at its natural height.
    sizesColumn->addStretch();
    h->addLayout(sizesColumn);
    // The bar keeps its whole height; a minimised pane leaves the list no rows, not
    // half a bar over half a list.
    bar->setObjectName(QStringLiteral("frListBar"));
    // Fixed holds the bar at the height its contents ask for, so a shrinking pane takes its height
    // from the list.
    bar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    v->addWidget(bar);
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), pane);
    // Lets the splitter squeeze the list down to almost nothing; a larger minimum would keep
    // claiming room from the bar above.
    m_grid->setMinimumHeight(1);
    v->setSpacing(1);  // the list starts one pixel below the bar
    v->addWidget(m_grid, 1);

    ctl<QPushButton>(QStringLiteral("pbChooser"))->setToolTip(QStringLiteral("一覧の表示項目、並び順を設定します"));
    ctl<QPushButton>(QStringLiteral("pbOperator"), 13)->setToolTip(QStringLiteral("一覧表を初期の状態に戻します。"));
    // The numbers don't follow the screen order: from the left stand 1 (minimise), 0 (normal size)
    // and 2 (maximise).
    ctl<QPushButton>(QStringLiteral("pbSizeButton"), 1)->setToolTip(QStringLiteral("パネルを最小化します"));
    ctl<QPushButton>(QStringLiteral("pbSizeButton"), 0)->setToolTip(QStringLiteral("パネルを通常に戻します"));
    ctl<QPushButton>(QStringLiteral("pbSizeButton"), 2)->setToolTip(QStringLiteral("パネルを最大化します"));
    // The three size buttons are 20-pixel squares (300 twips), whatever the style's
    // least button width.
    for (int i = 0; i < 3; ++i)
        ctl<QPushButton>(QStringLiteral("pbSizeButton"), i)->setFixedSize(300 / TwipsPerPixel, 300 / TwipsPerPixel);
}

// The buttons of a check list: column count, enlarged window and all on or off are
// small picture buttons with their caption as tip; 元に戻す keeps its caption.
void fEstMastEx::checkListPictures(const QString& name) {
    // The position in this array is the button's number, so it has to match the token rows: 0
    // changes the columns, 1 enlarges, 2 checks all. name is the group's name without a number,
    // and its four buttons must exist already.
    const char16_t* pictures[] = {u"COLUMNS", u"EXPAND", u"ALLCHECK"};
    for (int i = 0; i < 3; ++i)
        PictureKey::makePictureButton(ctl<QPushButton>(name, i), QString::fromUtf16(pictures[i]), kCheckListButtonSide);
    // This button keeps its text, so its width comes from the size hint of its present caption;
    // the height is that of the picture buttons, which lines up all four.
    auto* back = ctl<QPushButton>(name, 3);
    back->setFixedSize(back->sizeHint().width(), kCheckListButtonSide);
}

// Fills the form from top to bottom: header frames, the pages with the side panel at their right,
// the image strip, the features, and last the controls shown on demand. Frames nested in token
// rows are built separately and inserted by position afterwards.
void fEstMastEx::buildDetailPane(QWidget* port) {
    auto* v = new QVBoxLayout(port);
    v->setContentsMargins(4, 4, 4, 4);
    v->setSpacing(4);

    // header, kinds, specials: three frames at their places in twips (TokusenPlace)
    auto* top = new QWidget(port);
    // This widget gets no layout here: its frames are placed by coordinates, so nothing in it can
    // stretch them vertically.
    top->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* header = makeFrame(QStringLiteral("frControls(0)"), top);
    addRows(header, {{QStringLiteral("l:lab物件(0)=物件番号"), QStringLiteral("t:txtBukkenNo"), QStringLiteral("l:labBukkenCode=物件ｺｰﾄﾞ"),
                      QStringLiteral("t:txtBukkenCode")}});
    // Kind and class are children of the header from the start, and are put into its column once
    // its own row exists.
    auto* kind = makeFrame(QStringLiteral("frControls(5)"), header);
    addRows(kind, {{QStringLiteral("b:pbKindChg=種別"), QStringLiteral("C:cobSyubetu")}});
    auto* rank = makeFrame(QStringLiteral("frControls(6)"), header);
    addRows(rank, {{QStringLiteral("b:pbCustom(0)=区分"), QStringLiteral("c:cobRank")}});
    // The kind and class frames side by side under the number row, their list buttons
    // as wide as their captions, so the header keeps its designed width.
    {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(3);
        pair->addWidget(kind);
        pair->addWidget(rank);
        pair->addStretch();
        // Uses the column that addRows made for the header. The trailing stretch keeps the number
        // row and the pair together at the top.
        auto* rows = qobject_cast<QVBoxLayout*>(header->layout());
        rows->addLayout(pair);
        rows->addStretch();
        for (QPushButton* b : {ctl<QPushButton>(QStringLiteral("pbKindChg")), ctl<QPushButton>(QStringLiteral("pbCustom"), 0)})
            fitButtonToCaption(b);
    }
    auto* syumoku = makeFrame(QStringLiteral("frSyumoku"), top);
    addRows(syumoku, {{QStringLiteral("l:種目"), QStringLiteral("g:fgSyumoku")}});
    auto* tokusen = makeFrame(QStringLiteral("frTokusen"), top);
    addRows(tokusen, {{QStringLiteral("b:pbTokusen(0)=列数変更"), QStringLiteral("b:pbTokusen(1)=拡張表示"),
                       QStringLiteral("b:pbTokusen(2)=ALLチェック"), QStringLiteral("b:pbTokusen(3)=元に戻す")},
                      {QStringLiteral("l:特選"), QStringLiteral("g:fgTokusen")}});
    // The four buttons stand at fixed places along the frame's top (TokusenPlace), not
    // in a row of their own; the grid row starts below them.
    {
        auto* rows = qobject_cast<QVBoxLayout*>(tokusen->layout());
        // The first item is the row of the four buttons. Deleting the row frees them from any
        // layout while they remain children of the frame; left in it, each layout pass would undo
        // their fixed places. The spacing put in its stead keeps their height free above the grid.
        delete rows->takeAt(0);
        rows->insertSpacing(0, kCheckListButtonSide);
    }
    checkListPictures(QStringLiteral("pbTokusen"));
    setRightGap(tokusen, 10);
    // The 特選 frame reaches the row's right edge whenever the row changes width.
    top->installEventFilter(new OnResize(top, [this] { TokusenPlace(); }));
    v->addWidget(top);
    // The first placement is made directly, since the filter waits for a resize. It needs all
    // three frames and their buttons.
    TokusenPlace();

    // page and publish row
    auto* pageRow = new QWidget(port);
    // Created under the form but moved into the pages column further down; its publish and portal
    // frames move along with it as its children.
    addRows(pageRow, {{QStringLiteral("r:rbnSelect(0)=項目1"), QStringLiteral("r:rbnSelect(1)=項目2"),
                       QStringLiteral("r:rbnSelect(2)=項目3"), QStringLiteral("b:pbCustom(10)=担当者"),
                       QStringLiteral("c:cmbTantousha"), QStringLiteral("b:pbDocuments=ファイル管理"),
                       QStringLiteral("k:chkAgent=自社")}});
    auto* publish = makeFrame(QStringLiteral("frControls(3)"), pageRow);
    addRows(publish, {{QStringLiteral("p:sPanel(1)=物件公開"), QStringLiteral("r:rbnBukkenKoukai(0)=一般"),
                       QStringLiteral("r:rbnBukkenKoukai(1)=メール"), QStringLiteral("r:rbnBukkenKoukai(2)=会員"),
                       QStringLiteral("r:rbnBukkenKoukai(3)=ラフ")}});
    auto* portal = makeFrame(QStringLiteral("frControls(10)"), pageRow);
    addRows(portal, {{QStringLiteral("r:rbnPortalUp=ﾎﾟｰﾀﾙ未公開")}});
    {
        // Both frames go in before the row's last item. With 9 items the first insert takes place
        // 8, the count becomes 10, and the second takes place 9, so publish stands left of portal
        // and the former last item still ends the row.
        auto* rowLayout = qobject_cast<QHBoxLayout*>(pageRow->layout()->itemAt(0)->layout());
        rowLayout->insertWidget(rowLayout->count() - 1, publish);
        rowLayout->insertWidget(rowLayout->count() - 1, portal);
    }
    for (int i = 0; i < 3; ++i)
        ctl<QToolButton>(QStringLiteral("rbnSelect"), i)->setToolTip(QStringLiteral("Ctrl+PageUp、PageDownキーで項目切り替え"));
    ctl<QToolButton>(QStringLiteral("rbnPortalUp"))
        ->setToolTip(QStringLiteral("各社ポータルサイトへ物件を公開するかどうかを設定します。"));

    // pages beside the side panel
    auto* middle = new QWidget(port);
    // Pages at the left and the side panel at the right share this row.
    auto* midRow = new QHBoxLayout(middle);
    midRow->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QWidget(middle);
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    // The page and publish row heads the pages; the side panel starts beside it.
    pageRow->setParent(pages);
    pagesLayout->addWidget(pageRow);

    auto* page0 = makeFrame(QStringLiteral("frBukken(0)"), pages);
    // Numbers tie fields together across rows and pages. Line, station, bus, walk and distance 0
    // to 2 make three parallel rows. The room fields numbered 1 stand here, those numbered 0 on
    // the next page. The extra costs run down in columns: 0 over 1, and 2 over 3.
    addRows(page0, {
        {QStringLiteral("l:物件名"), QStringLiteral("t:txtBukken"), QStringLiteral("t:txtRoomNo"), QStringLiteral("l:号室"),
         QStringLiteral("l:郵便番号"), QStringLiteral("t:txtYubin"), QStringLiteral("b:pbYubin=〒"), QStringLiteral("l:住所"),
         QStringLiteral("t:txtAddress1"), QStringLiteral("t:txtAddress2")},
        {QStringLiteral("l:ﾌﾘｶﾞﾅ"), QStringLiteral("t:txtFuri"), QStringLiteral("b:pbCustom(4)=タイプ"),
         QStringLiteral("c:cobHeyaType"), QStringLiteral("b:pbCustom(3)=建物構造"), QStringLiteral("c:cobKouzou"),
         QStringLiteral("c:cobKaidate"), QStringLiteral("l:階建"), QStringLiteral("c:cobKai"), QStringLiteral("l:階"),
         QStringLiteral("l:～"), QStringLiteral("c:cobKaimade"), QStringLiteral("l:階")},
        {QStringLiteral("l:lab物件(89)=沿線"), QStringLiteral("t:txtTrain(0)"), QStringLiteral("l:lab物件(95)=駅名"),
         QStringLiteral("t:txtStation(0)"), QStringLiteral("l:labBus(0)=バス"), QStringLiteral("t:txtBus(0)"),
         QStringLiteral("l:labBusUnit(0)=分"), QStringLiteral("l:labWalk(0)=徒歩"), QStringLiteral("t:txtWalk(0)"),
         QStringLiteral("l:labWalkUnit(0)=分"), QStringLiteral("l:labDistance(0)=距離"), QStringLiteral("t:txtDistance(0)"),
         QStringLiteral("l:labDistanceUnit(0)=ｍ"), QStringLiteral("l:lab物件(42)=築"), QStringLiteral("c:cobTikuY"),
         QStringLiteral("l:年"), QStringLiteral("c:cobTikuM"), QStringLiteral("l:月")},
        {QStringLiteral("l:２"), QStringLiteral("t:txtTrain(1)"), QStringLiteral("t:txtStation(1)"),
         QStringLiteral("t:txtBus(1)"), QStringLiteral("l:labBusUnit(1)=分"), QStringLiteral("t:txtWalk(1)"),
         QStringLiteral("l:labWalkUnit(1)=分"), QStringLiteral("t:txtDistance(1)"), QStringLiteral("l:labDistanceUnit(1)=ｍ"), QStringLiteral("b:pbMadori(1)=間取"),
         QStringLiteral("c:cobHeyasuu(1)"), QStringLiteral("c:cobMadori(1)")},
        {QStringLiteral("l:３"), QStringLiteral("t:txtTrain(2)"), QStringLiteral("t:txtStation(2)"),
         QStringLiteral("t:txtBus(2)"), QStringLiteral("l:labBusUnit(2)=分"), QStringLiteral("t:txtWalk(2)"),
         QStringLiteral("l:labWalkUnit(2)=分"), QStringLiteral("t:txtDistance(2)"), QStringLiteral("l:labDistanceUnit(2)=ｍ"), QStringLiteral("b:pbCustom(29)=間取予備"),
         QStringLiteral("c:cmbMadoriYobi(1)")},
        {QStringLiteral("c:cobTrain"), QStringLiteral("c:cobStation"), QStringLiteral("c:cobBus"), QStringLiteral("c:cobWalk"),
         QStringLiteral("c:cobDistance")},
        {QStringLiteral("b:pbCustom(1)=施設・バス種別"), QStringLiteral("c:cobBusStpSyu"),
         QStringLiteral("b:pbCustom(14)=施設名"), QStringLiteral("c:cobBusStpNm"), QStringLiteral("l:より"),
         QStringLiteral("c:cobBusStp"), QStringLiteral("c:cobBusStpTm"), QStringLiteral("l:分"), QStringLiteral("t:txtBusStpDs"),
         QStringLiteral("l:ｍ"), QStringLiteral("l:面積㎡"), QStringLiteral("t:txtMenSeki"), QStringLiteral("l:lab物件(59)=( 0坪 )"),
         QStringLiteral("b:pbCustom(2)=向き"), QStringLiteral("c:cobMuki")},
        {QStringLiteral("l:賃料"), QStringLiteral("t:txtChinryo"), QStringLiteral("b:pbHistory=履歴"), QStringLiteral("l:管理費"),
         QStringLiteral("t:txtKanrihi"), QStringLiteral("l:礼金"), QStringLiteral("t:txtReikin"), QStringLiteral("c:cobReikin"),
         QStringLiteral("l:敷金"), QStringLiteral("t:txtSikikin"), QStringLiteral("c:cobSikikin"), QStringLiteral("l:保証金"),
         QStringLiteral("t:txtHosyou"), QStringLiteral("c:cobHosyou"), QStringLiteral("l:敷引"), QStringLiteral("t:txtSikibiki"),
         QStringLiteral("c:cobSikibiki"), QStringLiteral("b:pbChukai=仲介手数料"), QStringLiteral("t:txtChukai"),
         QStringLiteral("c:cobChukai")},
        {QStringLiteral("l:消費税"), QStringLiteral("C:cmbZeikin"), QStringLiteral("l:賃料/坪"), QStringLiteral("t:txtTuboChinryo"),
         QStringLiteral("l:管理費/坪"), QStringLiteral("t:txtTuboKanrihi")},
        {QStringLiteral("l:契約期間"), QStringLiteral("c:cobKeiyakuKikan"), QStringLiteral("b:pbCustom(7)=諸費用1"),
         QStringLiteral("c:cobSyohiyou(0)"), QStringLiteral("t:txtSyohiyou(0)"), QStringLiteral("l:諸費用3"),
         QStringLiteral("c:cobSyohiyou(2)"), QStringLiteral("t:txtSyohiyou(2)")},
        {QStringLiteral("b:pbCustom(30)=更新料"), QStringLiteral("c:cmbKoushinryo"), QStringLiteral("l:更新"),
         QStringLiteral("c:cobKoushin"), QStringLiteral("l:諸費用2"), QStringLiteral("c:cobSyohiyou(1)"),
         QStringLiteral("t:txtSyohiyou(1)"), QStringLiteral("l:諸費用4"), QStringLiteral("c:cobSyohiyou(3)"),
         QStringLiteral("t:txtSyohiyou(3)")},
        {QStringLiteral("p:pnCostCalc(0)="), QStringLiteral("l:入居費"), QStringLiteral("t:txtNyukyohi"),
         QStringLiteral("b:pbZeikinSet=税金設定"), QStringLiteral("l:調整費用"), QStringLiteral("t:txtKouzyo"),
         QStringLiteral("c:cobKouzyo")},
    });
    // The parking and car-size frames are made apart from the token rows above and join one of
    // them below.
    auto* parking = makeFrame(QStringLiteral("frControls(7)"), page0);
    addRows(parking, {{QStringLiteral("l:駐車場料金"), QStringLiteral("t:txtChusya"), QStringLiteral("b:pbCustom(5)=在否"),
                       QStringLiteral("c:cobChusya"), QStringLiteral("l:火災保険"), QStringLiteral("c:cobHoken"),
                       QStringLiteral("t:txtHokenryo"), QStringLiteral("l:保険期間"), QStringLiteral("c:cobKikan")}});
    auto* car = makeFrame(QStringLiteral("frControls(9)"), page0);
    addRows(car, {{QStringLiteral("l:車長　　　　　　　　cm"), QStringLiteral("t:txtParking(0)"),
                   QStringLiteral("l:車幅　　　　　　　　cm"), QStringLiteral("t:txtParking(1)"),
                   QStringLiteral("l:車高　　　　　　　　cm"), QStringLiteral("t:txtParking(2)"),
                   QStringLiteral("l:重量　　　　　　　　ｔ"), QStringLiteral("t:txtParking(3)")}});
    {
        auto* v0 = qobject_cast<QVBoxLayout*>(page0->layout());
        // Rows count from 0, so 8 is the ninth, the one beginning with 消費税. A row added or removed
        // above it shifts the number, and the two frames would then land in a neighbouring row
        // without any error.
        auto* taxRow = qobject_cast<QHBoxLayout*>(v0->itemAt(8)->layout());
        taxRow->insertWidget(taxRow->count() - 1, parking);
        taxRow->insertWidget(taxRow->count() - 1, car);
    }

    auto* page1 = makeFrame(QStringLiteral("frBukken(1)"), pages);
    // The last row holds the column headings for the company rows that the loop adds under it, so
    // it must stay last in this block.
    addRows(page1, {
        {QStringLiteral("b:pbMadori(0)=間取"), QStringLiteral("c:cobHeyasuu(0)"), QStringLiteral("c:cobMadori(0)"),
         QStringLiteral("l:＋"), QStringLiteral("c:cmbMadoriYobi(0)"), QStringLiteral("b:pbMadoClr=CLR"),
         QStringLiteral("c:cobHeyaKai"), QStringLiteral("c:cobHeyaKaiUnit"), QStringLiteral("l:部屋"), QStringLiteral("c:cobType"),
         QStringLiteral("c:cobSize"), QStringLiteral("l:畳"), QStringLiteral("b:pbMadoSet=SET"), QStringLiteral("l:間取詳細"),
         QStringLiteral("t:txtSyousai")},
        {QStringLiteral("b:pbCustom(6)=現況"), QStringLiteral("c:cobGenkyo"), QStringLiteral("l:引渡時期"),
         QStringLiteral("c:cobHikijiki"), QStringLiteral("l:引渡年月"), QStringLiteral("c:cobHikiY"), QStringLiteral("l:年"),
         QStringLiteral("c:cobHikiM"), QStringLiteral("l:月"), QStringLiteral("c:cobHiki"), QStringLiteral("l:総戸数"),
         QStringLiteral("t:txtSokosu"), QStringLiteral("b:pbCustom(8)=小学区"), QStringLiteral("c:cobGakku(0)"),
         QStringLiteral("t:txtGakkuKyori(0)"), QStringLiteral("l:m")},
        {QStringLiteral("b:pbTorihiki=取引"), QStringLiteral("c:cobTorihiki"), QStringLiteral("b:pbKyaku=客付"),
         QStringLiteral("t:txtKyakutuki"), QStringLiteral("c:cobKyakutuki"), QStringLiteral("b:pbKoukoku=広告料"),
         QStringLiteral("t:txtKoukokuryo"), QStringLiteral("c:cobKoukokuryo"), QStringLiteral("l:ﾚｲﾝｽﾞ番号"),
         QStringLiteral("t:txtReinsNo"), QStringLiteral("b:pbCustom(9)=中学区"), QStringLiteral("c:cobGakku(1)"),
         QStringLiteral("t:txtGakkuKyori(1)"), QStringLiteral("l:m")},
        {QStringLiteral("l:保証会社"), QStringLiteral("C:cmbHosho"), QStringLiteral("b:pbCustom(25)=保証会社名"),
         QStringLiteral("c:cmbHoshoName"), QStringLiteral("l:保証会社利用料"), QStringLiteral("t:txtHoshoCharge"),
         QStringLiteral("l:lab物件(115)=業者担当者"), QStringLiteral("t:txtTantousya")},
        {QStringLiteral("l:lab物件(61)=業者名"), QStringLiteral("l:lab物件(62)=Tel"), QStringLiteral("l:lab物件(63)=Fax"),
         QStringLiteral("l:lab物件(64)=Email"), QStringLiteral("l:lab物件(65)=携帯Tel")},
    });
    // Entry 0 is empty because the first company row starts with a button instead of a label; the
    // others give label name and caption.
    const QStringList agentCaptions = {QString(), QStringLiteral("lab物件(60)=客付業者"), QStringLiteral("lab物件(66)=オーナー")};
    for (int a = 0; a < 3; ++a) {
        const QString n = QString::number(a);
        // For a = 1 the row begins with "l:lab物件(60)=客付業者", then "t:txtGyousya(1)", and ends with
        // "b:pbURL(1)=HP" and "b:pbDisp(1)=詳細". Each a thus gives one company a full set of fields
        // under the same number.
        addRows(page1, {{a == 0 ? QStringLiteral("b:pbGyousya=元付業者") : QStringLiteral("l:") + agentCaptions[a],
                         QStringLiteral("t:txtGyousya(") + n + u')', QStringLiteral("t:txtGyouTel(") + n + u')',
                         QStringLiteral("t:txtGyouFax(") + n + u')', QStringLiteral("t:txtGyouEmail(") + n + u')',
                         QStringLiteral("t:txtGyouKeitaiTel(") + n + u')', QStringLiteral("b:pbURL(") + n + QStringLiteral(")=HP"),
                         QStringLiteral("b:pbDisp(") + n + QStringLiteral(")=詳細")}});
    }
    addRows(page1, {
        {QStringLiteral("b:pbCustom(11)=フリー1"), QStringLiteral("l:labFree(0)=フリー1"), QStringLiteral("c:cobFree(0)"),
         QStringLiteral("b:pbCustom(12)=フリー2"), QStringLiteral("l:labFree(1)=フリー2"), QStringLiteral("c:cobFree(1)"),
         QStringLiteral("b:pbCustom(13)=フリー3"), QStringLiteral("l:labFree(2)=フリー3"), QStringLiteral("c:cobFree(2)"),
         QStringLiteral("l:YoutubeID"), QStringLiteral("t:txtYoutubeID"), QStringLiteral("b:pbYoutubeID(0)=確認"),
         QStringLiteral("b:pbYoutubeID(1)=一覧")},
        {QStringLiteral("l:ﾌﾘｰﾃｷｽﾄ"), QStringLiteral("a:txtFreeText")},
    });
    // The free items' buttons lie over their own labels labFree: no second label of the
    // design caption beside them.
    for (int i = 0; i < 3; ++i) {
        // Free item i belongs to list-editor button 11 + i, so buttons 11, 12 and 13 go with
        // labFree 0, 1 and 2.
        auto* button = ctl<QPushButton>(QStringLiteral("pbCustom"), 11 + i);
        // Deleted before the property is overwritten, as the property is what leads to the label
        // that addRows made. Deleting the label also takes it out of its row.
        delete button->property("underLabel").value<QObject*>();
        // From here on the property points at the named label, so code that follows underLabel
        // reaches labFree without treating these three buttons differently.
        button->setProperty("underLabel", QVariant::fromValue<QObject*>(ctl<QLabel>(QStringLiteral("labFree"), i)));
    }
    // Hidden explicitly, so showing the page doesn't bring it up.
    ctl<QPushButton>(QStringLiteral("pbYoutubeID"), 1)->setVisible(false);
    // The free text: a multi-line box with a vertical scroll bar.
    auto* freeText = ctl<VbTextArea>(QStringLiteral("txtFreeText"));
    // The box may widen with its row but not grow taller; the scroll bar that is always there
    // makes up for the fixed height.
    freeText->setMinimumWidth(200);
    freeText->setFixedHeight(44);
    freeText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* page2 = makeFrame(QStringLiteral("frBukken(2)"), pages);
    auto* meyasu = makeFrame(QStringLiteral("frControls(4)"), page2);
    addRows(meyasu, {
        {QStringLiteral("l:めやす賃料計算用項目")},
        {QStringLiteral("l:契約"), QStringLiteral("C:cmbMKeiyaku"), QStringLiteral("C:cmbReadMKeiyaku"),
         QStringLiteral("l:フリーレント"), QStringLiteral("t:txtMFreeRent"), QStringLiteral("c:cmbMFreetani"),
         QStringLiteral("l:更新料金"), QStringLiteral("t:txtMkosinryo"), QStringLiteral("C:cmbMtani"),
         QStringLiteral("l:契約更新期間"), QStringLiteral("t:txtMkikan"), QStringLiteral("l:年"), QStringLiteral("t:txtMkagetsu"),
         QStringLiteral("l:ヶ月"), QStringLiteral("l:更新期間"), QStringLiteral("C:cobMkikan"), QStringLiteral("l:年")},
        {QStringLiteral("k:chkMeyasu=めやす表示"), QStringLiteral("p:pnCostCalc(1)="), QStringLiteral("l:めやす賃料"),
         QStringLiteral("t:txtMchinryo")},
    });
    // This page holds nothing but the frame, so it gets a plain column in place of token rows.
    auto* p2 = new QVBoxLayout(page2);
    p2->addWidget(meyasu);
    // The three pages share one column. A hidden page takes no room in it, so a page shown alone
    // starts right below the page row. None is hidden here.
    pagesLayout->addWidget(page0);
    pagesLayout->addWidget(page1);
    pagesLayout->addWidget(page2);

    // The side panel and, below it (outside its frame, so a read-only window keeps
    // them), the service view and the icon toggle.
    auto* sideColumn = new QWidget(middle);
    auto* sideLayout = new QVBoxLayout(sideColumn);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* side = makeFrame(QStringLiteral("frControls(1)"), sideColumn);
    // The date rows run 2, 0, 1, 3, 4 on screen, so a row's place doesn't tell its number. Number
    // 4 has a label where the others have a button, which is why pbDate ends at 3 and txtKDate at
    // 4.
    addRows(side, {
        {QStringLiteral("r:rbnAdPermit=広告不可"), QStringLiteral("b:pbEvaluation=評価点")},
        {QStringLiteral("r:rbnHpUp=HP未公開"), QStringLiteral("p:pnEvaluation=")},
        {QStringLiteral("C:cobClass"), QStringLiteral("b:pbFeature(1)=")},
        {QStringLiteral("b:pbDate(2)=成約日"), QStringLiteral("t:txtKDate(2)")},
        {QStringLiteral("b:pbDate(0)=確認日"), QStringLiteral("t:txtKDate(0)")},
        {QStringLiteral("b:pbDate(1)=予定日"), QStringLiteral("t:txtKDate(1)")},
        {QStringLiteral("b:pbDate(3)=登録日"), QStringLiteral("t:txtKDate(3)")},
        {QStringLiteral("l:編集日"), QStringLiteral("t:txtKDate(4)")},
        {QStringLiteral("k:chkRequest=未入力ﾁｪｯｸ"), QStringLiteral("b:pbRequest=項目設定")},
    });
    auto* belowSide = new QWidget(sideColumn);
    addRows(belowSide, {
        {QStringLiteral("r:rbnService=接客表示")},
        {QStringLiteral("k:chkButtonImage=アイコン")},
    });
    sideLayout->addWidget(side);
    sideLayout->addWidget(belowSide);
    sideLayout->addStretch(1);
    // The pages take the spare width; the side column stays at the width it needs.
    midRow->addWidget(pages, 1);
    midRow->addWidget(sideColumn);
    v->addWidget(middle);

    // image strip: each picture over its two ribbons, the plan buttons under pictures 1
    // and 2, the floor-plan slide buttons after picture 2 and the photo slide buttons
    // after picture 8, the list and view buttons at the end
    auto* strip = makeFrame(QStringLiteral("frControls(2)"), port);
    // Grid rows are the picture at 0, its two ribbons at 1 and 2, and a plan button at 3 where
    // there is one. The bottom margin below comes to 270 / 15 + 2 = 20 pixels, the strip that the
    // publish row covers plus 2 more.
    auto* stripGrid = new QGridLayout(strip);
    // The publish buttons' frame lies over the strip's lower edge (placePublishRow): the
    // slots' buttons end above it.
    stripGrid->setContentsMargins(4, 4, 4, (7350 - 7080) / TwipsPerPixel + 2);
    stripGrid->setHorizontalSpacing(3);
    stripGrid->setVerticalSpacing(2);
    // The same options as in addRows, but makeToken is called directly here, so the extra step of
    // addRows (stretch and hidden label) doesn't apply to the strip's controls.
    const FormTokens::Options stripOptions{.gridMinHeight = 50, .ribbonProperty = true};
    const auto token = [&](const QString& t) { return FormTokens::makeToken(t, strip, stripOptions); };
    // Puts a next button over a previous button in a column of their own, across the rows of the
    // picture and its ribbons; the stretch keeps both at the top.
    const auto buttonPair = [&](int column, const QString& name) {
        auto* pair = new QVBoxLayout;
        pair->setSpacing(2);
        pair->addWidget(token(QStringLiteral("b:") + name + QStringLiteral("(0)=次へ")));
        pair->addWidget(token(QStringLiteral("b:") + name + QStringLiteral("(1)=前へ")));
        pair->addStretch();
        stripGrid->addLayout(pair, 0, column, 3, 1);
    };
    // Counts grid columns apart from the picture number, as the slide buttons take columns too.
    // Pictures 0 to 2 fall in columns 0 to 2, their slide buttons in 3, pictures 3 to 8 in 4 to 9,
    // the photo slide buttons in 10, and pictures 9 and 10 in 11 and 12. The end column is then
    // 13.
    int stripColumn = 0;
    for (int i = 0; i <= 10; ++i) {
        const QString n = QString::number(i);
        // The picture and its narrow text box stand side by side without a gap and count as one
        // grid cell.
        auto* picture = new QHBoxLayout;
        picture->setSpacing(0);
        picture->addWidget(token(QStringLiteral("i:picGazou(") + n + u')'));
        picture->addWidget(token(QStringLiteral("t:txtDmyFocus(") + n + u')'));
        stripGrid->addLayout(picture, 0, stripColumn);
        stripGrid->addWidget(token(QStringLiteral("r:spHP(") + n + QStringLiteral(")=")
                                   + (i == 0 ? QStringLiteral("公開") : QStringLiteral("非公開"))),
                             1, stripColumn);
        // Picture 0 starts with captions of its own on both ribbons, picture 9 on this one only;
        // the rest share the common text.
        stripGrid->addWidget(token(QStringLiteral("r:spKaiin(") + n + QStringLiteral(")=")
                                   + (i == 0 ? QStringLiteral("会員") : i == 9 ? QStringLiteral("Gマップ一般") : QStringLiteral("一般"))),
                             2, stripColumn);
        if (i == 1 || i == 2)
            stripGrid->addWidget(token(QStringLiteral("b:pbPlan(") + n + QStringLiteral(")=")), 3, stripColumn);
        ++stripColumn;
        // The column has already moved past the picture, so the pair lands directly to its right,
        // and the second increment keeps the next picture out of the pair's column.
        if (i == 2)
            buttonPair(stripColumn++, QStringLiteral("pbMadoriSlide"));
        else if (i == 8)
            buttonPair(stripColumn++, QStringLiteral("pbPicSlide"));
    }
    auto* stripEnd = new QVBoxLayout;
    stripEnd->setSpacing(2);
    stripEnd->addWidget(token(QStringLiteral("b:pbThumsList=画像表示")));
    stripEnd->addWidget(token(QStringLiteral("r:rbnDrawView=通常")));
    stripEnd->addStretch();
    stripGrid->addLayout(stripEnd, 0, stripColumn, 3, 1);
    // The empty column after the last one takes all spare width, so the slots stay packed at the
    // left.
    stripGrid->setColumnStretch(stripColumn + 1, 1);
    for (int i = 0; i <= 10; ++i)
        ctl<QWidget>(QStringLiteral("txtDmyFocus"), i)->setFixedWidth(12);
    for (int i = 1; i <= 2; ++i)
        ctl<QPushButton>(QStringLiteral("pbPlan"), i)->setToolTip(QStringLiteral("RoomDraw3で間取を作成します"));
    v->addWidget(strip);

    // Made under the form first and moved into the overlay row a little further down.
    auto* publishButtons = makeFrame(QStringLiteral("frControls(8)"), port);
    addRows(publishButtons, {{QStringLiteral("p:sPanel(3)=画像公開一括変更"), QStringLiteral("b:pbGazouKokai(0)=公開"),
                              QStringLiteral("b:pbGazouKokai(1)=非公開"), QStringLiteral("p:sPanel(2)=公開状態一括変更"),
                              QStringLiteral("b:pbGazouKokai(2)=一般"), QStringLiteral("b:pbGazouKokai(3)=会員")}});
    // pbGoPano stands beside the publish buttons' frame, which lies over the lower middle
    // of the image strip (7560, 7080, 5970 x 375 against the strip's 120, 5715 and its
    // bottom at 7350), in front of it.
    auto* publishRow = new QWidget(strip->parentWidget());
    // This inner layout arranges the row's two parts. The row itself isn't in the form's column,
    // so placePublishRow has to give it both size and position.
    auto* publishLayout = new QHBoxLayout(publishRow);
    publishLayout->setContentsMargins(0, 0, 0, 0);
    publishLayout->setSpacing(3);
    publishButtons->setParent(publishRow);
    // 5970 x 375 twips, wider where its captions need more
    publishButtons->setFixedHeight(375 / TwipsPerPixel);
    // 5970 twips make 398 pixels, and 375 make a height of 25.
    publishButtons->setMinimumWidth(5970 / TwipsPerPixel);
    publishButtons->layout()->setContentsMargins(1, 1, 1, 1);
    // The buttons must fit between the 1-pixel margins and the frame's border: with a border of 1
    // that is 25 - 2 - 2 = 21 pixels. Their usual height could be more than the frame has.
    for (QPushButton* b : publishButtons->findChildren<QPushButton*>())
        b->setMaximumHeight(375 / TwipsPerPixel - 2 - 2 * publishButtons->frameWidth());
    auto* pano = new QWidget(publishRow);
    addRows(pano, {{QStringLiteral("b:pbGoPano=GoPano")}});
    pano->layout()->setContentsMargins(0, 0, 0, 0);
    publishLayout->addWidget(publishButtons);
    publishLayout->addWidget(pano);
    // Row and strip have the same parent, so the strip's coordinates can be used as they are. The
    // row starts 7440 / 15 = 496 pixels right of the strip's left edge and 18 above its lower
    // edge. bottom() is the last pixel inside, hence the + 1: a strip from 100 with height 150
    // gives 249 + 1 - 18 = 232.
    const auto placePublishRow = [strip, publishRow] {
        publishRow->adjustSize();
        publishRow->move(strip->x() + (7560 - 120) / TwipsPerPixel,
                         strip->geometry().bottom() + 1 - (7350 - 7080) / TwipsPerPixel);
        // Siblings created later, such as the features frame, would stack above the row; raising
        // it at each placement brings it back to the front.
        publishRow->raise();
    };
    // The strip gets its final place from the form's layout after this function, and that change
    // arrives here as a move or resize; the direct call below is just a first placement.
    strip->installEventFilter(new OnGeometry(strip, placePublishRow));
    placePublishRow();

    auto* features = makeFrame(QStringLiteral("frTokusyoku"), port);
    // Unlike in the specials frame above, the four check-list buttons keep their token row.
    // Picture and tag buttons follow their text box in the token order and so stand at its right.
    addRows(features, {
        {QStringLiteral("b:pbTokusyoku(0)=列数変更"), QStringLiteral("b:pbTokusyoku(1)=拡張表示"),
         QStringLiteral("b:pbTokusyoku(2)=ALLチェック"), QStringLiteral("b:pbTokusyoku(3)=元に戻す")},
        {QStringLiteral("l:特色"), QStringLiteral("g:fgTokusyoku")},
        {QStringLiteral("l:lab物件(77)=特色"), QStringLiteral("m:txtTokusyoku")},
        {QStringLiteral("l:lab物件(78)=Web"), QStringLiteral("m:txtWebComm"), QStringLiteral("b:pbWebCopy="),
         QStringLiteral("b:pbTagCall(0)=タグキー")},
        {QStringLiteral("l:lab物件(79)=携帯Web"), QStringLiteral("m:txtMobComm"), QStringLiteral("b:pbWebPaste="),
         QStringLiteral("b:pbTagCall(1)=タグキー")},
        {QStringLiteral("b:pbMemo=メモ"), QStringLiteral("m:txtMemo")},
    });
    checkListPictures(QStringLiteral("pbTokusyoku"));
    setRightGap(features, 10);
    v->addWidget(features);

    // on-demand controls
    auto* hidden = new QWidget(port);
    addRows(hidden, {{QStringLiteral("v:lvwBukken"), QStringLiteral("v:lvwAddress"), QStringLiteral("v:lvwGyousya"),
                      QStringLiteral("v:lvwHosho"), QStringLiteral("a:txtOverFlow(0)"), QStringLiteral("a:txtOverFlow(1)"),
                      QStringLiteral("a:txtOverFlow(2)"), QStringLiteral("a:txtOverFlow(3)"), QStringLiteral("i:picTemp")}});
    // Hidden explicitly, so they stay hidden when the form is shown and appear only after a call
    // that shows them.
    for (int i = 0; i < 4; ++i)
        ctl<QWidget>(QStringLiteral("txtOverFlow"), i)->hide();
    ctl<QWidget>(QStringLiteral("picTemp"))->hide();
    v->addWidget(hidden);
    v->addStretch();

    // objects that stand in for the imaging, dialog and mail controls of the layout
    for (const char16_t* n : {u"Ik5Common1", u"Ik5File1", u"Ik5Effect1", u"Ik5Print1", u"ilsData(0)", u"ilsData(1)",
                              u"CommonDialog1", u"MAPISession1", u"MAPIMessages1", u"Data1"}) {
        // As children of the form they are found by a search for their name, and by indexControls,
        // just like real controls, and they are deleted with the form.
        auto* o = new QObject(this);
        o->setObjectName(QString::fromUtf16(n));
    }
}

void fEstMastEx::buildStatusBar() {
    // The main window creates its status bar on this first call.
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // The panel keys serve as object names unchanged. Permanent widgets stand at the right in this
    // order and aren't covered by temporary messages.
    for (const char16_t* key : {u"BUTTON", u"COUNT", u"HPCOUNT", u"PORTALCOUNT", u"INFOPUBS", u"IMAGEPUBS"}) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QString::fromUtf16(key));
        bar->addPermanentWidget(panel);
    }
}

void fEstMastEx::buildMenus() {
    // One pop-up menu: its object name, then its entries as pairs of object name and caption.
    struct MenuSpec {
        const char16_t* name;
        QList<QPair<QString, QString>> items;
    };
    const QList<MenuSpec> menus = {
        {u"mnuTou", {{QStringLiteral("popNewAdd"), QStringLiteral("新規に棟を作成する")},
                     {QStringLiteral("popEditAdd"), QStringLiteral("選択物件を既存の棟に追加する")}}},
        {u"mnuDummy", {{QStringLiteral("mnuDummy_Focus"), QStringLiteral("Dummy")}}},
        {u"mnuGazou", {{QStringLiteral("popMenu_Delete"), QStringLiteral("削除する")},
                       {QStringLiteral("popMenu_AllIppan"), QStringLiteral("全て一般にする")},
                       {QStringLiteral("popMenu_AllKaiin"), QStringLiteral("全て会員にする")},
                       {QStringLiteral("popMenu_AllKokai"), QStringLiteral("全て公開にする")},
                       {QStringLiteral("popMenu_AllHikokai"), QStringLiteral("全て非公開にする")}}},
        {u"mnuSNS", {{QStringLiteral("popTwitter"), QStringLiteral("Twitter")},
                     {QStringLiteral("popBlog"), QStringLiteral("Blog")},
                     {QStringLiteral("popfacebook"), QStringLiteral("facebook")},
                     {QStringLiteral("popYoutube"), QStringLiteral("YouTube")}}},
    };
    // The menus are pop-ups owned by the form and aren't put on a menu bar. No action is connected
    // here; the object names are what identify the entries to other code.
    for (const MenuSpec& m : menus) {
        auto* menu = new QMenu(this);
        menu->setObjectName(QString::fromUtf16(m.name));
        for (const auto& [name, caption] : m.items)
            menu->addAction(caption)->setObjectName(name);
    }
    auto* align = new QMenu(this);
    align->setObjectName(QStringLiteral("popAlign"));
    const QStringList alignItems = {QStringLiteral("左寄せ"), QStringLiteral("中央寄せ"), QStringLiteral("右寄せ"),
                                    QStringLiteral("自動"), QStringLiteral("-"), QStringLiteral("固定列にする"),
                                    QStringLiteral("列幅を最適化"), QStringLiteral("全ての列幅を最適化"),
                                    QStringLiteral("-"), QStringLiteral("ソート時の選択行を保持")};
    // Separators use up a number too: the entries 0 to 3 are followed by a separator at 4, so
    // 固定列にする is 5 and the sort entry is 9. Inserting an entry renumbers those after it.
    for (int i = 0; i < alignItems.size(); ++i) {
        QAction* a = alignItems[i] == u"-" ? align->addSeparator() : align->addAction(alignItems[i]);
        a->setObjectName(idx(QStringLiteral("popAlign_Item"), i));
    }
}

// ---- control index ----

void fEstMastEx::indexControls() {
    // Filled in a local and moved into the member at the end, so an index from an earlier call
    // stays in use until the new one is complete. Objects created or renamed later aren't in it
    // until the next call.
    auto index = std::make_unique<QHash<QString, QPointer<QObject>>>();
    // Names met more than once. Without this set a third object would enter the index as if
    // unique: the first is inserted, the second removes it, and the third would find the name free
    // again.
    QSet<QString> repeated;
    // The search goes through all levels and covers every QObject, so layouts, timers and menu
    // actions with a name are indexed alongside the widgets.
    const QList<QObject*> all = findChildren<QObject*>();
    index->reserve(all.size());
    for (QObject* o : all) {
        const QString name = o->objectName();
        if (name.isEmpty() || repeated.contains(name))
            continue;
        if (index->remove(name)) {
            // two controls of one name: a search decides, as before the index
            repeated.insert(name);
            continue;
        }
        index->insert(name, o);
    }
    m_controlIndex = std::move(index);
}

// Null means that the index can't answer, not that the control doesn't exist: there may be no
// index yet, or the name may be repeated, newer than the index or out of date. The caller has to
// search in that case.
QObject* fEstMastEx::indexedControl(const QString& name) const {
    if (!m_controlIndex)
        return nullptr;
    const auto it = m_controlIndex->constFind(name);
    if (it == m_controlIndex->constEnd())
        return nullptr;
    // The stored QPointer turns null when its object is deleted, so no dangling pointer comes out.
    // The name is compared again because an object renamed since then still sits under its old
    // key.
    QObject* o = it->data();
    if (o == nullptr || o->objectName() != name)
        return nullptr;
    // Walks up the parents to the form. Reaching null first means the object has been moved out of
    // this window since it was indexed, and a search from here wouldn't find it either.
    for (const QObject* p = o->parent(); p != this; p = p->parent())
        if (p == nullptr)
            return nullptr;
    return o;
}
