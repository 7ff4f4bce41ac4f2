// The window settings of the mail window: [MailMast] of the user's SysMail file,
// restored once at start and written in one go at close, and entry 15 of the window
// placement table; the four skins; the splitter panes with their heights, the lock
// of a height (a fixed height) and the rule that keeps the customer-tree tool panel
// at its minimum; the window's minimum size of 1000 x 700 pixels.

#include "mail/fMailMast.h"
#include "ui/WindowFrame.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QAbstractButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QMenuBar>
#include <QToolBar>
#include <QTreeWidget>

#include <cmath>

#include "core/config/SettingsFile.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/MailFolderTree.h"
#include "mail/mMail_folders.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// RestoreWindowPlacement and SaveWindowPlacement both use this entry and must keep the same
// number, or the position saved at close is not the one read at the next start.
constexpr int kMailWindowEntry = 15;
constexpr int kMinWidthPixels = 1000;
constexpr int kMinHeightPixels = 700;
const QString kSection = QStringLiteral("MailMast");
const QString kProcessing = QStringLiteral("Proccessing...");

struct Skin {
    const char16_t* name;
    const char16_t* tool;
    QRgb toolbar;
    // Red sits in the low byte here, the reverse of qRgb: 0x008080 is green 128 and red 128
    // without blue, and 0x808000 is blue 128 and green 128 without red.
    int group; // as the grid takes it: &HBBGGRR or a system colour
};

// The position in this table is the skin index. ToolClick holds its own list of tool IDs in the
// same order (blue, yellow, green, silver) and passes the position found there to ApplySkin, so
// both lists must change together. The bounds 0 to 3 are written out in the functions below and in
// LoadMailMastSettings, so a fifth skin needs those raised too.
const Skin kSkins[] = {
    {u"BLUE", u"ID_SKIN_BLUE", qRgb(211, 226, 252), int(0x8000000D)},
    {u"YELLOW", u"ID_SKIN_YELLOW", qRgb(253, 254, 222), 0x008080},
    {u"GREEN", u"ID_SKIN_GREEN", qRgb(226, 253, 225), 0x808000},
    {u"SILVER", u"ID_SKIN_SILVER", qRgb(224, 224, 224), 0x808080},
};

// Rounds to the nearest pixel instead of cutting off, so a height that went from pixels to twips
// and back comes out as the same number of pixels.
int toPixels(double twips) { return int(std::lround(twips / TwipsPerPixel)); }
qint32 toTwips(int pixels) { return qint32(pixels) * TwipsPerPixel; }

// Runs a handler on the window's own events.
class WindowEvents : public QObject {
public:
    // The parent is both the owner and the one object whose events are handled; the filter still
    // has to be installed on it, as hookWindowEvents does.
    WindowEvents(QObject* parent, std::function<void(QEvent*)> handler) : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parent())
            m_handler(e);
        // Returning false lets the event go on to the window, so the handler runs before the
        // window's own handling and never replaces it.
        return false;
    }

private:
    // Must hold a callable: an empty std::function throws when the first event arrives.
    std::function<void(QEvent*)> m_handler;
};

} // namespace

// An index outside the table gives an invalid QColor, which a caller can test with isValid().
QColor fMailMast::SkinToolbarColor(int index) {
    return index >= 0 && index < 4 ? QColor(kSkins[index].toolbar) : QColor();
}

// -1 means no such skin. Compare with -1 itself and not with "less than 0": the blue skin's system
// colour has its top bit set and is negative as an int as well.
int fMailMast::SkinGroupColor(int index) { return index >= 0 && index < 4 ? kSkins[index].group : -1; }

// Gives the top and bottom colour of a panel's gradient. A skin name yields its toolbar colour
// slightly lightened and clearly darkened: SILVER, grey 224, runs from about 233 down to about
// 166. "SELECT" has fixed colours of its own, and an unknown key keeps the white to light grey set
// at the start.
std::pair<QColor, QColor> fMailMast::SkinPanelShades(const QString& key) {
    QColor top(255, 255, 255), bottom(235, 235, 235);
    for (const Skin& s : kSkins)
        if (key == QString::fromUtf16(s.name)) {
            const QColor c(s.toolbar);
            top = c.lighter(104);
            bottom = c.darker(135);
        }
    if (key == u"SELECT") {
        top = QColor(255, 252, 230);
        bottom = QColor(255, 214, 120);
    }
    return {top, bottom};
}

std::pair<QColor, QColor> fMailMast::SkinModeShades(const QString& key) {
    QColor c(128, 128, 128);
    for (const Skin& s : kSkins)
        if (key == QString::fromUtf16(s.name))
            c = QColor(s.toolbar);
    return {c.darker(190), c.darker(260)};
}

namespace {

// Paints a vertical gradient on a tile of 16 x 64 pixels. Used as a brush the tile repeats, so on
// a panel higher than 64 pixels the gradient starts again from the top colour.
QPixmap shadedPicture(const std::pair<QColor, QColor>& shades) {
    QPixmap p(16, 64);
    QPainter painter(&p);
    QLinearGradient g(0, 0, 0, 64);
    g.setColorAt(0, shades.first);
    g.setColorAt(1, shades.second);
    painter.fillRect(p.rect(), g);
    // The painter must let go of the pixmap before it is returned.
    painter.end();
    return p;
}

} // namespace

QPixmap fMailMast::SkinPanelPicture(const QString& key) {
    // Each key is painted once and kept until the program ends. The key alone identifies the
    // picture, so shades that depended on anything else would come back stale.
    static QHash<QString, QPixmap> pictures;
    auto it = pictures.find(key);
    if (it != pictures.end())
        return *it;
    return *pictures.insert(key, shadedPicture(SkinPanelShades(key)));
}

// ---- Panes ----

QWidget* fMailMast::SplitPane(const QString& name) const {
    // Looks only at the direct children of these three splitters, and the first match wins, so
    // object names must be unique among them. m_splitBody is not searched: its pane width is kept
    // in a "WantTwips" property on the splitter itself.
    for (QSplitter* s : {m_splitLeft, m_splitRight, m_split})
        if (s != nullptr)
            for (int i = 0; i < s->count(); ++i)
                if (s->widget(i)->objectName() == name)
                    return s->widget(i);
    return nullptr;
}

// Returns twips, and 0 for an unknown or hidden pane. Until the window has been shown, the
// splitter sizes mean nothing, so the height parked by SetPaneHeight is returned; a save before
// the first show therefore writes back what was loaded.
qint32 fMailMast::PaneHeight(const QString& name) const {
    QWidget* pane = SplitPane(name);
    if (pane == nullptr || pane->isHidden())
        return 0;
    // A pane is always a direct child of its splitter, because SplitPane found it there, so the
    // cast succeeds.
    auto* splitter = qobject_cast<QSplitter*>(pane->parentWidget());
    const int i = splitter->indexOf(pane);
    const QList<int> sizes = splitter->sizes();
    const bool laidOut = isVisible() && property("PanesShown").toBool() && i < sizes.size();
    if (!laidOut && pane->property("WantTwips").isValid())
        return pane->property("WantTwips").toInt();
    return toTwips(laidOut ? sizes[i] : pane->height());
}

// Sets a pane's height in twips and lets one neighbour absorb the difference. To close a pane,
// lock it first: an unlocked pane is raised to its minimum size hint, and only the locked branch
// changes visibility.
void fMailMast::SetPaneHeight(const QString& name, qint32 twips) {
    QWidget* pane = SplitPane(name);
    if (pane == nullptr)
        return;
    auto* splitter = qobject_cast<QSplitter*>(pane->parentWidget());
    const bool locked = pane->property("HeightLocked").toBool();
    // Only a locked pane closes to nothing; a free one keeps at least its minimum.
    const int px = locked ? qMax(0, toPixels(twips)) : qMax(toPixels(twips), pane->minimumSizeHint().height());
    if (locked) {
        pane->setFixedHeight(px);
        pane->setVisible(px > 0);
    }
    // Before the window is first shown the splitters have no sizes yet: the height is
    // applied when it is shown.
    if (!isVisible() || !property("PanesShown").toBool()) {
        // A later call replaces the parked height. The first show picks it up in hookWindowEvents
        // and calls this method again with it.
        pane->setProperty("WantTwips", qMax<qint32>(0, twips));
        return;
    }
    // The pane is closed, and the splitter gives its space to the others by itself.
    if (px == 0)
        return;
    const int i = splitter->indexOf(pane);
    QList<int> sizes = splitter->sizes();
    // The neighbour that gives or takes the difference: the next free pane below,
    // else the nearest above.
    auto free = [&](int j) {
        // Hidden, locked and fixed-height panes, and those marked "KeepMinimum", cannot take up a
        // difference; choosing one would leave the splitter to spread it over other panes.
        QWidget* w = splitter->widget(j);
        return !w->isHidden() && !w->property("HeightLocked").toBool() && !w->property("KeepMinimum").toBool() &&
               w->minimumHeight() != w->maximumHeight();
    };
    int n = -1;
    for (int j = i + 1; j < splitter->count() && n < 0; ++j)
        if (free(j))
            n = j;
    for (int j = i - 1; j >= 0 && n < 0; --j)
        if (free(j))
            n = j;
    // With sizes 200, 300, 100 and the first pane set to 250, delta is 50 and the second pane
    // drops to 250, so the total stays 600. If the neighbour is too small or none is free, the
    // total no longer fits and QSplitter distributes the rest itself.
    const int delta = px - sizes[i];
    sizes[i] = px;
    if (n >= 0)
        sizes[n] = qMax(0, sizes[n] - delta);
    splitter->setSizes(sizes);
}

// Locking freezes the pane at its present height, or at 0 if it is hidden. Unlocking only lifts
// the limits and does not show a hidden pane, which is why PreviewSwitch makes the preview visible
// itself.
void fMailMast::LockPaneHeight(const QString& name, bool locked) {
    QWidget* pane = SplitPane(name);
    if (pane == nullptr)
        return;
    pane->setProperty("HeightLocked", locked);
    if (locked) {
        const int px = pane->isHidden() ? 0 : qMax(0, toPixels(PaneHeight(name)));
        pane->setFixedHeight(px);
        pane->setVisible(px > 0);
    } else {
        // A pane without a "PaneMinimum" property gets 0, that is, no minimum.
        pane->setMinimumHeight(pane->property("PaneMinimum").toInt());
        pane->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

bool fMailMast::PaneHeightLocked(const QString& name) const {
    QWidget* pane = SplitPane(name);
    return pane != nullptr && pane->property("HeightLocked").toBool();
}

bool fMailMast::TreeKeyExists(QTreeWidget* tree, const QString& key) const {
    if (tree == nullptr)
        return false;
    auto* folders = dynamic_cast<MailFolderTree*>(tree);
    // Visits nodes at every depth. The mail folder tree computes its keys through key(), while
    // other trees carry them in the item data.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((folders ? folders->key(*it) : (*it)->data(0, kCustKeyRole).toString()) == key)
            return true;
    return false;
}

// Enlarges a window that has become too small. The resize raises another Resize event, which leads
// back here, but by then the size suffices and nothing more happens.
void fMailMast::Form_Resize() {
    // The status panels share the width 2 : 1 : 1 through their stretch factors.
    if (isMinimized() || isMaximized())
        return;
    // The least size holds with the frame.
    const QSize frame = WindowFrame::extra(this);
    // width() and height() leave the frame out, so its share is taken off: with a frame adding 16
    // pixels, the inner width must be at least 984.
    const int minWidth = toPixels(double(toTwips(kMinWidthPixels))) - frame.width();
    const int minHeight = toPixels(double(toTwips(kMinHeightPixels))) - frame.height();
    if (width() < minWidth)
        resize(minWidth, height());
    if (height() < minHeight)
        resize(width(), minHeight);
}

// Runs after each splitter move, after each resize once the panes are shown, and once after the
// first show. It sets the tool panel back to its minimum height and hands the surplus to one of
// the two trees.
void fMailMast::ArrangeSplitPanes() {
    QWidget* tools = SplitPane(QStringLiteral("pnlCust"));
    QWidget* customers = SplitPane(QStringLiteral("CustTree"));
    if (tools != nullptr && customers != nullptr && m_splitLeft != nullptr) {
        const qint32 top = toTwips(customers->y());
        const QString tag = m_split->property("Tag").toString();
        // "Tag" on m_split holds the customer tree's top edge, in twips, from the previous run.
        // With 6000 noted and 6600 now, moved is 600 and the folder tree takes the surplus. The
        // first run has no note and counts as not moved.
        const qint32 moved = tag.isEmpty() ? 0 : top - tag.toInt();
        QList<int> sizes = m_splitLeft->sizes();
        const int iMail = m_splitLeft->indexOf(SplitPane(QStringLiteral("MailTree")));
        const int iTools = m_splitLeft->indexOf(tools);
        const int iCust = m_splitLeft->indexOf(customers);
        const int minimum = tools->minimumHeight();
        // Can be negative when the panel has become too small; the same addition below then takes
        // the missing pixels from the chosen tree.
        const int excess = sizes[iTools] - minimum;
        if (excess != 0) {
            sizes[iTools] = minimum;
            // Moved down: the folder tree takes up the difference; otherwise the
            // customer tree does.
            sizes[moved > 0 ? iMail : iCust] += excess;
            m_splitLeft->setSizes(sizes);
        }
        // Read again after setSizes, because the correction may have shifted the tree; noting the
        // earlier position would distort the next comparison.
        m_split->setProperty("Tag", QString::number(toTwips(customers->y())));
    }
    Form_Resize();
}

// ---- Skins, command band, status bar ----

void fMailMast::ApplySkin(int index) {
    // An unknown index changes nothing, and the current skin stays.
    if (index < 0 || index > 3)
        return;
    const Skin& skin = kSkins[index];
    // LoadMailMastSettings compares this name with the saved skin to tell whether the skin still
    // has to be applied.
    m_panelSkin = QString::fromUtf16(skin.name);
    SetCustTreeMode(CustomerMode() ? 0 : 1);
    ReleaseSortButtons();
    FlexGrid& list = *m_mailList;
    // Row 0 holds the headings and keeps its colour. Subtotal rows get the skin's group colour,
    // all others white.
    for (int r = 1; r < list.Rows(); ++r) {
        const int colour = list.IsSubtotal(r) ? skin.group : 0xFFFFFF;
        for (int c = 0; c < list.Cols(); ++c)
            list.setCellBackColor(r, c, colour);
    }
    const QColor toolbar(skin.toolbar);
    // The selector names the band, so the style does not spread to the widgets inside it.
    for (QToolBar* band : findChildren<QToolBar*>())
        band->setStyleSheet(QStringLiteral("QToolBar#%1 { background-color: %2; border: none; }")
                                .arg(band->objectName(), toolbar.name()));
    // The menu bar "TextMenu" is a band of the same toolbar.
    if (QMenuBar* bar = menuBar())
        bar->setStyleSheet(QStringLiteral("QMenuBar#TextMenu { background-color: %1; }").arg(toolbar.name()));
    const QPixmap picture = SkinPanelPicture(m_panelSkin);
    for (const char* name : {"pnlMailTree", "pnlListName", "pnlCustTree"})
        if (auto* panel = findChild<QWidget*>(QLatin1String(name))) {
            // Without this a child widget does not paint its Window brush, and the picture would
            // not appear.
            panel->setAutoFillBackground(true);
            QPalette p = panel->palette();
            p.setBrush(QPalette::Window, QBrush(picture));
            panel->setPalette(p);
        }
}

void fMailMast::ShowButtonBand(int flag) {
    // isHidden() is asked instead of isVisible() because it also gives the band's own state while
    // the window is not shown yet, as during the restore of the settings.
    auto* band = findChild<QToolBar*>(QStringLiteral("Botton"));
    if (band == nullptr)
        return;
    if (flag == 1) {
        if (band->isHidden())
            band->setVisible(true);
    } else if (!band->isHidden()) {
        band->setVisible(false);
    }
}

void fMailMast::ShowStatusBar(int flag) {
    const QString name = QStringLiteral("StatusBar");
    if (flag == 1) {
        // Opening ends with the pane locked on purpose: SetPaneHeight shows a closed pane only
        // when it is locked. Repeating the call at 345 twips has no further effect.
        if (PaneHeight(name) <= 345) {
            LockPaneHeight(name, false);
            LockPaneHeight(name, true);
            SetPaneHeight(name, qint32(std::lround(345.2599)));
        }
    } else if (PaneHeightLocked(name)) {
        LockPaneHeight(name, false);
        if (QWidget* pane = SplitPane(name))
            pane->setMinimumHeight(0);
        LockPaneHeight(name, true);
        SetPaneHeight(name, 0);
    }
}

// ---- Events ----

void fMailMast::hookWindowEvents() {
    for (QSplitter* s : {m_splitLeft, m_splitRight, m_splitBody, m_split})
        connect(s, &QSplitter::splitterMoved, this, [this] { ArrangeSplitPanes(); });
    installEventFilter(new WindowEvents(this, [this](QEvent* e) {
        switch (e->type()) {
        case QEvent::Resize:
            // Before the first show the splitters have no real sizes to arrange, so only the
            // window's least size is enforced.
            if (property("PanesShown").toBool())
                ArrangeSplitPanes();
            else
                Form_Resize();
            break;
        case QEvent::Show:
            // Show also arrives when a hidden window comes back; the flag limits the setup to the
            // first time, otherwise the menu commands would be connected twice and run twice per
            // click.
            if (!property("PanesShown").toBool()) {
                setProperty("PanesShown", true);
                // The menus of the tree, built after the panes.
                auto connectItem = [this](const char* name, std::function<void()> command) {
                    if (auto* a = findChild<QAction*>(QLatin1String(name)))
                        connect(a, &QAction::triggered, this, std::move(command));
                };
                connectItem("mnu_select_cust_call", [this] { mnu_select_cust_call_Click(); });
                connectItem("mnu_select_cust_mail", [this] { mnu_select_cust_mail_Click(1); });
                connectItem("mnu_select_cust_mobilemail", [this] { mnu_select_cust_mail_Click(2); });
                connectItem("mnu_select_gyousya_call", [this] { mnu_select_gyousya_call_Click(); });
                connectItem("mnu_select_gyousya_mail", [this] { mnu_select_gyousya_mail_Click(); });
                // Heights set before the first show, in the order they were set.
                QTimer::singleShot(0, this, [this] {
                    // Parked heights are applied splitter by splitter, m_split first, and within
                    // each by pane position. A later pane may take space from one already set.
                    for (QSplitter* s : {m_split, m_splitLeft, m_splitRight})
                        for (int i = 0; i < s->count(); ++i)
                            if (QWidget* pane = s->widget(i); pane->property("WantTwips").isValid()) {
                                const qint32 twips = pane->property("WantTwips").toInt();
                                // Cleared first, so that PaneHeight does not go on returning the
                                // parked value.
                                pane->setProperty("WantTwips", QVariant());
                                SetPaneHeight(pane->objectName(), twips);
                            }
                    if (const QVariant w = m_splitBody->property("WantTwips"); w.isValid()) {
                        m_splitBody->setProperty("WantTwips", QVariant());
                        QList<int> sizes = m_splitBody->sizes();
                        const int total = sizes.value(0) + sizes.value(1);
                        // The two sizes always add up to the total: out of 1000 pixels, a wish for
                        // 172 gives 172 and 828, and a wish for 1200 gives 1000 and 0.
                        sizes = {qMin(total, toPixels(w.toDouble())), qMax(0, total - toPixels(w.toDouble()))};
                        m_splitBody->setSizes(sizes);
                    }
                    // The first arrangement notes where the customer tree starts.
                    ArrangeSplitPanes();
                });
            }
            break;
        default: break;
        }
    }));
}

// ---- Settings ----

void fMailMast::LoadMailMastSettings() {
    const SettingsFile file(m_sysMail);
    SetPaneHeight(QStringLiteral("MailTree"), file.readLong(kSection, QStringLiteral("MailTreeHeight"), 3615));
    const qint32 width = file.readLong(kSection, QStringLiteral("MailTreeWidth"), 2580);
    // Kept until the first show applies it. Until then SaveMailMastSettings writes this value back
    // instead of a width that was never laid out.
    m_splitBody->setProperty("WantTwips", width);
    m_splitBody->setSizes({toPixels(width), qMax(0, m_splitBody->width() - toPixels(width))});

    const QString mode = file.readText(kSection, QStringLiteral("SelectMode"), QStringLiteral("Mail"));
    SetSearchToolMode(mode == u"Mail");

    if (file.readText(kSection, QStringLiteral("PreViewMode"), QStringLiteral("0")) != u"1") {
        setToolState(QStringLiteral("ID_PREVIEW"), false);
        // The lock has to come before the height 0, since an unlocked pane would be held at its
        // minimum. PreviewSwitch does nothing before the first show, so the panes are set here.
        LockPaneHeight(QStringLiteral("PreView"), true);
        SetPaneHeight(QStringLiteral("PreView"), 0);
    } else {
        setToolState(QStringLiteral("ID_PREVIEW"), true);
        if (PaneHeightLocked(QStringLiteral("PreView")) && PaneHeight(QStringLiteral("PreView")) == 0) {
            // the preview's command had nothing to do: the pane opens again
            LockPaneHeight(QStringLiteral("PreView"), false);
            SetPaneHeight(QStringLiteral("PreView"), PaneHeight(QStringLiteral("MailList")) / 2);
        }
        // "PreViewHeight" is the height of the mail list, not of the preview, and is saved from
        // the same pane. The default 0 ends up as the list's minimum height.
        SetPaneHeight(QStringLiteral("MailList"), file.readLong(kSection, QStringLiteral("PreViewHeight"), 0));
    }

    setToolState(QStringLiteral("ID_EASY_MODE"),
                 file.readText(kSection, QStringLiteral("CustAppearMode"), QStringLiteral("1")) == u"1");

    const QString skin = file.readText(kSection, QStringLiteral("SelectSkin"), QStringLiteral("BLUE"));
    // A saved name without a tool is ignored.
    if (tool(QStringLiteral("ID_SKIN_") + skin) != nullptr) {
        setToolState(QStringLiteral("ID_SKIN_") + skin, true);
        // The skin tool's command applies the skin; when it has not, it is applied here.
        for (int i = 0; i < 4; ++i)
            if (skin == QString::fromUtf16(kSkins[i].name) && m_panelSkin != skin)
                ApplySkin(i);
    }

    // setChecked does not emit clicked, so the button's handler is called directly.
    auto press = [this](int index) {
        if (auto* button = findChild<QAbstractButton*>(QStringLiteral("rbnMode(%1)").arg(index))) {
            button->setChecked(true);
            rbnMode_Click(index);
        }
    };
    // "SelectMode" says what the list showed. If that was a folder, the kind of tree beside it has
    // its own key: "Mail" with "Gyosya" in "SelectCustGyosyaMode" presses button 1. Any other
    // value presses neither button.
    const QString saved = mode == u"Mail"
                              ? file.readText(kSection, QStringLiteral("SelectCustGyosyaMode"), QStringLiteral("Cust"))
                              : mode;
    if (saved == u"Cust")
        press(0);
    else if (saved == u"Gyosya")
        press(1);

    const QString folder = file.readText(kSection, QStringLiteral("MailSelectFolder"));
    const QString person = file.readText(kSection, QStringLiteral("CustSelectFolder"));
    const bool personMode = mode == u"Cust" || mode == u"Gyosya";
    FlexGrid& list = *m_mailList;
    const int cDate = list.ColIndex(QStringLiteral("受信日時")), cFrom = list.ColIndex(QStringLiteral("差出人"));
    if (!personMode) {
        // In the sent folder the same two columns hold the sending time and the recipient, so
        // their headings change. The person list below mixes both directions and gets combined
        // headings.
        const bool sent = folder == u"送信済フォルダ\\";
        if (cDate >= 0)
            list.setTextMatrix(0, cDate, sent ? QStringLiteral("送信日時") : QStringLiteral("受信日時"));
        if (cFrom >= 0)
            list.setTextMatrix(0, cFrom, sent ? QStringLiteral("宛先") : QStringLiteral("差出人"));
    } else {
        m_busyTag = kProcessing;
        if (cDate >= 0)
            list.setTextMatrix(0, cDate, QStringLiteral("受信／送信日時"));
        if (cFrom >= 0)
            list.setTextMatrix(0, cFrom, QStringLiteral("差出人／宛先"));
    }
    if (const int c = list.ColIndex(QStringLiteral("PIN")); c >= 0)
        list.setColHidden(c, folder == u"送信済フォルダ\\" || folder == u"未送信フォルダ\\");

    mMail::ExpandFolderPath(*m_mailTree, folder, MailBoxKey());
    if (mode == u"Mail") {
        // Save and MailSearch read this tag to tell a folder list from a person's list.
        list.setProperty("Tag", QStringLiteral("Mail"));
        MakeMailList(AppFolder() + m_mailFolder + folder, QString(), QString(), QStringLiteral("OR"), QString(),
                     QStringLiteral("全て"), QString(), QStringLiteral("受信日時"), QStringLiteral("DESC"), 1);
    }

    QTreeWidget* customers = custTree();
    // A person no longer in the tree is skipped, and in person mode no list is built then.
    if (!person.isEmpty() && TreeKeyExists(customers, person)) {
        for (int i = 0; i < customers->topLevelItemCount(); ++i)
            if (customers->topLevelItem(i)->data(0, kCustKeyRole).toString() == person) {
                customers->setCurrentItem(customers->topLevelItem(i));
                break;
            }
        if (personMode) {
            // The last argument is 1 for a customer and 2 otherwise, the same split MailSearch
            // uses for its call type. "Cust" in the tag below covers both kinds; Save tells them
            // apart through CustomerMode().
            MakeMailList(QString(), person, QString(), QStringLiteral("OR"), QString(), QStringLiteral("全て"), QString(),
                         QStringLiteral("受信日時"), QStringLiteral("DESC"), mode == u"Cust" ? 1 : 2);
            // The list now shows the person: the next close saves it so again.
            list.setProperty("Tag", QStringLiteral("Cust"));
            customers->setProperty("Tag", person);
            m_listCustNo = person;
        }
    }

    if (auto* band = findChild<QToolBar*>(QStringLiteral("SearchMenu")))
        band->setVisible(false);
    if (file.readText(kSection, QStringLiteral("ToolBar"), QStringLiteral("1")) != u"1") {
        setToolState(QStringLiteral("ID_TOOLBAR"), false);
        ShowButtonBand(0);
    } else {
        setToolState(QStringLiteral("ID_TOOLBAR"), true);
    }
    if (file.readText(kSection, QStringLiteral("StatusBar"), QStringLiteral("1")) != u"1") {
        setToolState(QStringLiteral("ID_STATUSBAR"), false);
        ShowStatusBar(0);
    } else {
        setToolState(QStringLiteral("ID_STATUSBAR"), true);
    }
    m_messageContents = file.readInteger(QStringLiteral("Property"), QStringLiteral("MessageContents"), 0);
    m_busyTag.clear();
}

void fMailMast::SaveMailMastSettings() {
    auto on = [this](const char* id) {
        QAction* a = tool(QLatin1String(id));
        return a != nullptr && a->isChecked();
    };
    auto* search = findChild<QToolBar*>(QStringLiteral("SearchMenu"));
    // The search band is always hidden at the next start, which returns its space to the panes.
    // While it is open, 400 twips are therefore added to both saved heights: 3215 is written as
    // 3615.
    const qint32 searchExtra = search != nullptr && !search->isHidden() ? 400 : 0;
    QList<std::pair<QString, std::optional<QString>>> keys;
    auto put = [&keys](const char* key, const QString& value) { keys.append({QLatin1String(key), value}); };
    put("MailTreeHeight", QString::number(PaneHeight(QStringLiteral("MailTree")) + searchExtra));
    QWidget* mailTree = SplitPane(QStringLiteral("MailTree"));
    const QVariant wantWidth = m_splitBody->property("WantTwips");
    // A width still waiting for the first show comes first, then the splitter's real size, and for
    // a window no longer visible the tree's own width.
    put("MailTreeWidth", QString::number(wantWidth.isValid() ? wantWidth.toInt()
                                                             : toTwips(isVisible() ? m_splitBody->sizes().value(0)
                                                                                   : mailTree->width())));
    put("SelectSkin", on("ID_SKIN_GREEN")    ? QStringLiteral("GREEN")
                      : on("ID_SKIN_YELLOW") ? QStringLiteral("YELLOW")
                      : on("ID_SKIN_SILVER") ? QStringLiteral("SILVER")
                                             : QStringLiteral("BLUE"));
    const bool preview = on("ID_PREVIEW");
    put("PreViewMode", preview ? QStringLiteral("1") : QStringLiteral("0"));
    // With the preview off, the list fills the space of both panes, so its height would be no use
    // as a split position and is not put in the list of keys.
    if (preview)
        put("PreViewHeight", QString::number(PaneHeight(QStringLiteral("MailList")) + searchExtra));
    const QString both = CustomerMode() ? QStringLiteral("Cust") : QStringLiteral("Gyosya");
    const bool folderList = m_mailList->property("Tag").toString() == u"Mail";
    put("SelectMode", folderList ? QStringLiteral("Mail") : both);
    if (folderList)
        put("SelectCustGyosyaMode", both);
    // Saved relative to the mail folder, because Load puts AppFolder() and m_mailFolder in front
    // again.
    if (QTreeWidgetItem* node = m_mailTree->currentItem())
        put("MailSelectFolder", m_mailTree->key(node).remove(AppFolder() + m_mailFolder));
    // Load selects only among the top-level nodes, so the key of the node above the current item
    // is saved.
    if (QTreeWidgetItem* node = custTopNode(custTree()->currentItem()))
        put("CustSelectFolder", node->data(0, kCustKeyRole).toString());
    put("ToolBar", on("ID_TOOLBAR") ? QStringLiteral("1") : QStringLiteral("0"));
    put("StatusBar", on("ID_STATUSBAR") ? QStringLiteral("1") : QStringLiteral("0"));
    put("CustAppearMode", on("ID_EASY_MODE") ? QStringLiteral("1") : QStringLiteral("0"));
    const SettingsFile file(m_sysMail);
    IniFile::writeKeys(AppEnv::nativePath(m_sysMail), kSection, keys);
    // Belongs to the "Property" section, so it cannot go along with the keys of kSection.
    file.writeNumber(QStringLiteral("Property"), QStringLiteral("MessageContents"), m_messageContents);
}

void fMailMast::RestoreWindowPlacement() {
    // The minimum is set before the saved position is restored, so it already holds for the size
    // that comes from the table.
    WindowFrame::setLeastOuterSize(this, toPixels(double(toTwips(kMinWidthPixels))),
                                   toPixels(double(toTwips(kMinHeightPixels))));  // the window with its frame
    SysLib::RestoreWindowPos(this, kMailWindowEntry, kMinWidthPixels, kMinHeightPixels);
}

void fMailMast::SaveWindowPlacement() { SysLib::SaveWindowPos(this, kMailWindowEntry); }
