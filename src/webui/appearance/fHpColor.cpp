// The website appearance editor: the window, its load and unload, the tabs, the kind
// and area switch and the small option and tag handlers.
#include "webui/appearance/fHpColor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <exception>

#include "core/config/ConfigSetting.h"
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/config/MapSetting.h"
#include "core/config/SysFile_homepage.h"
#include "core/input/cRichTextSet.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/os/ProcessFolders.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/FlatLook.h"
#include "platform/vb/VbError.h"
#include "fixedkey/IFixedKeyMast.h"
#include "fixedkey/cFixedKey.h"
#include "ui/WindowRegistry.h"
#include "web/IHpSiteGenerators.h"
#include "webui/HpWindowRequests.h"
#include "webui/IHpOutputWindow.h"
#include "webui/building/fTouPageSettingRequest.h"
#include "webui/tags/cTagSupport.h"
#include "ui/WaitPointer.h"

namespace {

const QString kCaption = QStringLiteral("HPカスタマイズ");
// The number under which InitForm restores the window placement and Unload stores it. Both calls
// also pass the same rule and keep value, so a change to one has to be made in the other.
constexpr int kWindowEntry = 21;
constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kGrey = 0xE0E0E0;

// Builds the object name of one element of a numbered control group: nm("opSyu", 1) gives
// "opSyu(1)". control() looks for exactly this text, so the brackets and the missing space matter.
QString nm(const QString& base, int i) { return base + u'(' + QString::number(i) + u')'; }

// Checks a button of the window by code without running its handler again.
void setCheckedQuietly(QAbstractButton* b, bool on) {
    const bool blocked = b->blockSignals(true);
    b->setChecked(on);
    b->blockSignals(blocked);
}

// An input enabled with the window background, or disabled and grey.
void enableInput(QWidget* w, bool on) {
    // Turning the input on does not paint a stored colour: it drops the widget's own palette and
    // empties the backColor property, so the colours are inherited from the window again, whatever
    // the grey call had set.
    w->setEnabled(on);
    if (on) {
        w->setPalette(QPalette());
        w->setProperty("backColor", QVariant());
    } else {
        fHpColor::setBackColor(w, kGrey);
    }
}

// The rule-list rows: the property field each required item stands for.
const QList<QStringList>& kiyakuRows() {
    // Four lists of 10, 11, 9 and 10 rows, in the order of the tables VsKiyaku to VsKiyaku4 that
    // InitForm fills. The position of 交通 is relied on there: row 1 in the first three lists, row 2
    // in the fourth. A row inserted above it needs the same change in InitForm.
    static const QList<QStringList> rows{
        {QStringLiteral("取引態様"), QStringLiteral("交通"), QStringLiteral("面積㎡"), QStringLiteral("和暦築年月"), QStringLiteral("賃料"), QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("火災保険"), QStringLiteral("共益費"), QStringLiteral("保証会社詳細")},
        {QStringLiteral("取引態様"), QStringLiteral("交通"), QStringLiteral("面積㎡"), QStringLiteral("和暦築年月"), QStringLiteral("賃料"), QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("火災保険"), QStringLiteral("共益費"), QStringLiteral("契約期間"),
         QStringLiteral("保証会社詳細")},
        {QStringLiteral("取引態様"), QStringLiteral("交通"), QStringLiteral("面積㎡"), QStringLiteral("和暦築年月"), QStringLiteral("賃料"), QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("管理費"), QStringLiteral("保証会社詳細")},
        {QStringLiteral("取引態様"), QStringLiteral("住所1"), QStringLiteral("交通"), QStringLiteral("面積㎡"), QStringLiteral("和暦築年月"), QStringLiteral("賃料"), QStringLiteral("礼金"), QStringLiteral("敷金"), QStringLiteral("管理費"), QStringLiteral("保証会社詳細")},
    };
    return rows;
}

// The rule lists' rows as the rules name them ("" where the key is the name).
const QList<QStringList>& kiyakuNames() {
    // Runs parallel to kiyakuRows(), list by list and row by row, so a row added there needs its
    // entry here. The shown name and the key may differ completely: row 6 of the fourth list shows
    // 価格 and keeps the key 礼金.
    static const QList<QStringList> names{
        {QString(), QString(), QStringLiteral("面積"), QString(), QString(), QString(), QString(), QStringLiteral("保険料"), QStringLiteral("共益費（管理費）"), QString()},
        {QString(), QString(), QStringLiteral("面積"), QString(), QString(), QString(), QString(), QStringLiteral("保険料"), QStringLiteral("共益費（管理費）"), QString(), QString()},
        {QString(), QString(), QStringLiteral("面積"), QString(), QString(), QString(), QString(), QString(), QString()},
        {QString(), QString(), QString(), QStringLiteral("土地面積"), QStringLiteral("建物面積"), QStringLiteral("築年月"), QStringLiteral("価格"), QStringLiteral("借地料"), QStringLiteral("国土法"), QString()},
    };
    return names;
}

// A picture of the option folder into a label; a missing or unreadable file fails
// as the platform's picture loading does (53 file not found, 481 invalid picture).
void loadPicture(QLabel* target, const QString& path) {
    // The error's own description is used when there is one, and the fixed sentence only when it
    // is empty. The path goes along with native separators, as the user would see it in the file
    // manager.
    if (!QFile::exists(path))
        throw VbError(53, VbError::describe(53).isEmpty() ? QStringLiteral("ファイルが見つかりません。") : VbError::describe(53),
                      QDir::toNativeSeparators(path));
    QImageReader reader(path);
    const QImage image = reader.read();
    if (image.isNull())
        throw VbError(481, QStringLiteral("ピクチャが不正です。"), QDir::toNativeSeparators(path));
    target->setPixmap(QPixmap::fromImage(image));
}

} // namespace

// ---- window -----------------------------------------------------------------

void fHpColor::registerWindow() {
    // Keeps one editor open at a time. A window already there is brought to the front as it is,
    // without loading again, so unsaved edits in it stay. One that has run Unload is passed over:
    // Qt deletes it only later, so it can still be among the top-level widgets.
    WindowRegistry::registerFactory<fHpColorRequest>([](const FeatureRequest& from, const fHpColorRequest&) -> QWidget* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<fHpColor*>(w); open && !open->m_unloaded) {
                open->raise();
                open->activateWindow();
                return open;
            }
        // Loading is a separate step after construction because Form_Load shows the window and
        // reports its own errors on it. The caller gets a window that is already visible.
        auto* w = new fHpColor(from.menu);
        w->Form_Load();
        return w;
    });
}

// The owner is not made the Qt parent: the window stands alone, and the owner is only remembered
// so that Unload can show it again. The controls must be built before the handlers are connected,
// since connecting looks each one up by name and throws when a name is not there.
fHpColor::fHpColor(QWidget* owner) : QWidget(nullptr, Qt::Window), m_owner(owner) {
    setObjectName(QStringLiteral("fHpColor"));
    // Closing also deletes the object, so a pointer to this window must not be kept past close().
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 720);
    buildControls();
    connectHandlers();
    connectPicking();
}

// Covers a window deleted without a close event. The child controls still exist at this point,
// which Unload needs to find the previews and clear them; after a normal close the flag makes this
// do nothing.
fHpColor::~fHpColor() {
    if (!m_unloaded)
        Unload();
}

// Searches all descendants, so names must be unique in the window. It throws instead of returning
// null, which is why callers use the result unchecked; a wrong name shows up as error 340 with the
// name in its text.
QWidget* fHpColor::control(const QString& name) const {
    QWidget* w = findChild<QWidget*>(name);
    if (!w)
        throw VbError(340, QStringLiteral("コントロール配列の要素 '%1' は存在しません。").arg(name));
    return w;
}

// Kind 2 is the remainder: it is also the answer while none of the three buttons is checked, as
// before the first switch in Form_Load.
int fHpColor::pressedKind() const {
    if (ctl<QAbstractButton>(QStringLiteral("opSyu(0)"))->isChecked())
        return 0;
    if (ctl<QAbstractButton>(QStringLiteral("opSyu(1)"))->isChecked())
        return 1;
    return 2;
}

int fHpColor::pressedArea() const { return ctl<QAbstractButton>(QStringLiteral("OpMode(0)"))->isChecked() ? 0 : 1; }

// The prefix is a kind letter, an underscore and, for area 1, a further part: kind 1 with area 1
// gives "z_kaiin_", kind 2 with area 0 gives "p_". A kind other than 0 and 1 takes the letter p.
QString fHpColor::ImagePrefix(int kind, int area) {
    const QString letter = kind == 0 ? QStringLiteral("k") : kind == 1 ? QStringLiteral("z") : QStringLiteral("p");
    return letter + u'_' + (area == 1 ? QStringLiteral("kaiin_") : QString());
}

void fHpColor::connectHandlers() {
    // The toggled signal comes twice for one switch, from the button going off and from the one
    // going on. This handler gets the state and drops the off call itself, while most of the
    // groups below filter it in the lambda. The signal also comes when code checks a button, which
    // the loading and put-back steps have to allow for.
    for (int i = 0; i < 3; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("opSyu"), i)), &QAbstractButton::toggled, this,
                [this, i](bool on) { opSyu_Click(i, on); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("OpMode"), i)), &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                OpMode_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("OpAddTagPosition"), i)), &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                OpAddTagPosition_Click(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("opLinkOrMail"), i)), &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                opLinkOrMail_Click(i);
        });
    for (int i = 0; i < 3; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("opSeigenHyoji"), i)), &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                opSeigenHyoji_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("optStationLinkMode"), i)), &QAbstractButton::toggled, this, [this, i](bool on) {
            if (on)
                optStationLinkMode_Click(i);
        });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QAbstractButton>(nm(QStringLiteral("ssChange"), i)), &QAbstractButton::toggled, this,
                [this, i](bool on) { ssChange_Click(i, on); });
    for (int i = 0; i <= 10; ++i) {
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbAction"), i)), &QAbstractButton::clicked, this, [this, i] { pbAction_Click(i); });
        connect(ctl<QAbstractButton>(nm(QStringLiteral("pbActionCT"), i)), &QAbstractButton::clicked, this, [this, i] { pbActionCT_Click(i); });
    }
    // Connected to toggled rather than clicked, so the count box follows the check mark also when
    // code sets it while loading a record.
    connect(ctl<QAbstractButton>(QStringLiteral("ChkPageCut")), &QAbstractButton::toggled, this, [this] { ChkPageCut_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbExit")), &QAbstractButton::clicked, this, [this] {
        // The detail preview is drawn again where the rules panel covered it.
        QWidget* preview = control(QStringLiteral("picShousai"));
        preview->hide();
        preview->show();
        preview->repaint();
        control(QStringLiteral("frmKiyaku"))->hide();
    });
    connect(ctl<QAbstractButton>(QStringLiteral("pbClose")), &QAbstractButton::clicked, this, &fHpColor::pbClose_Click);
    connect(ctl<QAbstractButton>(QStringLiteral("pbOK")), &QAbstractButton::clicked, this, &fHpColor::pbOK_Click);
    // The extra-tag and template editors mark their unsaved edits.
    connect(ctl<QComboBox>(QStringLiteral("cmbType")), &QComboBox::currentIndexChanged, this, [this] { cmbType_Click(); });
    connect(ctl<QAbstractButton>(QStringLiteral("pbRefresh")), &QAbstractButton::clicked, this, &fHpColor::pbRefresh_Click);
    connect(ctl<QAbstractButton>(QStringLiteral("pbFileSel")), &QAbstractButton::clicked, this, &fHpColor::pbFileSel_Click);
    connect(ctl<QAbstractButton>(QStringLiteral("pbEditCss")), &QAbstractButton::clicked, this, &fHpColor::pbEditCss_Click);
    // The building page settings: that window hides this one and shows it again when it closes.
    connect(ctl<QAbstractButton>(QStringLiteral("btnTouPageSetting")), &QAbstractButton::clicked, this, [this] {
        QWidget* w = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this}, fTouPageSettingRequest{}, w);
    });
    connect(ctl<QAbstractButton>(QStringLiteral("pbConstKey")), &QAbstractButton::clicked, this, [this] {
        KeyInsertTarget = 0;
        IFixedKeyMast::SubLoad(this, ctl<QComboBox>(QStringLiteral("cmbType"))->currentIndex() == 2 ? 7 : 8);
    });
    // The unsaved mark of the extra tag sits in the Tag of pbRefresh, not on the box, and saving,
    // switching and the position buttons read it there. Filling the box from code raises the same
    // signal, so the mark alone does not prove that the user typed.
    connect(ctl<QTextEdit>(QStringLiteral("rtbAddTag")), &QTextEdit::textChanged, this, [this] {
        cFixedKey::HighlightFixedKey(ctl<QTextEdit>(QStringLiteral("rtbAddTag")));
        control(QStringLiteral("pbRefresh"))->setProperty("Tag", QStringLiteral("1"));
    });
    // The template editor carries its unsaved mark on the box itself, unlike the extra tag.
    // SwitchSetting asks about it and ShowKindRecord clears it.
    connect(ctl<QTextEdit>(QStringLiteral("rtbAddTagCT")), &QTextEdit::textChanged, this, [this] {
        auto* box = ctl<QTextEdit>(QStringLiteral("rtbAddTagCT"));
        cFixedKey::HighlightFixedKey(box);
        box->setProperty("Tag", QStringLiteral("1"));
    });
    connectTemplates();
    connectStationItems();
    connectDetailItems();
    connectSorts();
    connectLinks();
    connectRough();
    connectOptions();
    // Qt sends this signal after the page has changed, so both steps run with the new tab already
    // current. The first gets the new index, not the one being left.
    connect(ssat, &QTabWidget::currentChanged, this, [this](int index) {
        ssat_BeforeTabChange(index);
        ssat_AfterTabChange();
    });
}

// The window's Tag is "1" for the whole load and empty afterwards. The order counts: the focus
// order and InitForm come first, then the first record, then the layout, which measures the detail
// cells that are there by that time, and only then is the window shown.
void fHpColor::Form_Load() {
    setProperty("Tag", QStringLiteral("1"));
    setWindowTitle(mShellKt::GetFormCaption(kCaption, false));
    m_tabOrder = new cTabOrder;
    SetTabOrder();
    // IsLoading must be false when this returns, also after a failure, because the check of
    // opSyu(0) that follows loads the first record through opSyu_Click and SwitchSetting, and the
    // latter does nothing while the flag is set. The button must also still be off, since toggled
    // comes only on a change.
    InitForm();
    // The first switch runs in full: residential and the selected area.
    ctl<QAbstractButton>(QStringLiteral("opSyu(0)"))->setChecked(true);
    // The switch has just loaded the first entry: nothing the user did can be pending, so
    // loading it again asks nothing, even when its defaults (no row yet) count as unsaved.
    try {
        ReadStationItems(0, false, false, true);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("フォームロードエラー"), .parent = this});
    }
    control(QStringLiteral("frmMode"))->show();
    control(QStringLiteral("ssKaiin"))->setVisible(HpGeneralSetting.AttestMode == 1);
    layOutByDesign();
    applyTabVisibility();
    FlatLook::apply(*this);
    // While the window is being shown, a toggle of the kind, area or tag position buttons must not
    // ask questions or load anything; their handlers stop at this flag. It is cleared before the
    // preview below is drawn.
    IsLoading = true;
    show();
    IsLoading = false;
    pbRefresh_Click();
    setProperty("Tag", QString());
}

void fHpColor::InitForm() {
    // An error here does not stop the window from opening: it is shown, and Form_Load goes on with
    // whatever was set up before it. The steps that follow the failing one are skipped.
    try {
        SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::Position);
        // Never larger than the free area of the screen it opens on (the tabs scroll).
        resize(SysLib::FirstOpeningSize(size(), QSize(), SysLib::AvailableScreenArea(this)));
        control(QStringLiteral("frmOption"))->show();
        const QString map = MapSetting.Area;
        const bool mapProduct = MapTypeWithMapService(map);
        // The map options need both a map type that has the service and the general setting
        // switched on; one alone hides them.
        const bool maps = mapProduct && HpGeneralSetting.UseGoogleMap == 1;
        for (const QString& name : {QStringLiteral("chkMakeMap"), QStringLiteral("chkLocalLinkArea"), QStringLiteral("chkLocalMap")})
            control(name)->setVisible(maps);
        if (!maps) {
            control(QStringLiteral("frmMap"))->hide();
            QWidget* list = control(QStringLiteral("frmList"));
            // Layout numbers in this class are given in fifteenths of a pixel and divided by 15.
            // With the map frame hidden, the list frame moves to y 205 with height 114 (1715 / 15,
            // rounded down) and keeps its x and width.
            list->setGeometry(list->x(), 3075 / 15, list->width(), 1715 / 15);
        }
        control(QStringLiteral("ssKaiin"))->setVisible(HpGeneralSetting.AttestMode == 1);
        Defaults = HpDisplayItems::MakeDefaultItems();
        cRichTextSet().SetRichTextBox(ctl<QTextEdit>(QStringLiteral("rtbAddTag")));
        // The window's commands come first in the focus order: 閉じる, 保存, 初期化 (again
        // once the records are copied).
        const auto commandsFirst = [this] {
            VbControl::setTabIndexes({control(QStringLiteral("pbClose")), control(QStringLiteral("pbOK")), control(QStringLiteral("pbShokika"))}, 0);
        };
        commandsFirst();
        InitStationGrid();
        InitDescriptionGrid();
        // Checking the area button raises OpMode_Click. Under the flag that only sets CurrentMode
        // to 0, because SwitchSetting returns at once; without it a record would be loaded before
        // the tables and combo boxes are ready.
        IsLoading = true;
        ctl<QAbstractButton>(QStringLiteral("OpMode(0)"))->setChecked(true);
        IsLoading = false;
        InitComboBoxes();
        const std::array<const HpPageSetting*, 6> order{&HpKyojyu[0], &HpJigyo[0], &HpChusya[0], &HpKyojyu[1], &HpJigyo[1], &HpChusya[1]};
        // The array holds the three kinds of area 0, then those of area 1, so i % 3 is the kind
        // and i / 3 the area: i = 4 is HpJigyo[1], kind 1 and area 1. A new order of the array
        // needs new arithmetic here.
        for (int i = 0; i < 6; ++i)
            CopyImageSettings(*order[i], i % 3, i / 3);
        commandsFirst();
        IsLoading = true;
        auto* type = ctl<QComboBox>(QStringLiteral("cmbType"));
        // The choice of type is open only with design 0; any other design fixes it at entry 1. The
        // Tag remembers the index last taken over, which OpAddTagPosition_Click renews when no
        // edit is pending.
        type->setCurrentIndex(HpGeneralSetting.Design == 0 ? 0 : 1);
        type->setEnabled(HpGeneralSetting.Design == 0);
        type->setProperty("Tag", QString::number(type->currentIndex()));
        ctl<QAbstractButton>(QStringLiteral("OpAddTagPosition(0)"))->setChecked(true);
        IsLoading = false;
        const QStringList grids{QStringLiteral("VsKiyaku"), QStringLiteral("VsKiyaku2"), QStringLiteral("VsKiyaku3"), QStringLiteral("VsKiyaku4")};
        for (int g = 0; g < grids.size(); ++g) {
            auto* grid = ctl<QTableWidget>(grids[g]);
            const QStringList& rows = kiyakuRows()[g];
            grid->setRowCount(rows.size());
            // Row of the 交通 entry, one lower in the fourth list because 住所1 stands before it.
            const int access = g == 3 ? 2 : 1;
            for (int r = 0; r < rows.size(); ++r) {
                QString field = rows[r];
                // With WalkMode 1 the access row stands for the office's own station field
                // instead, in its key as well as in its text.
                if (r == access && ConfigSetting.WalkMode == 1)
                    field = ConfigSetting.StationNm;
                const QString shown = kiyakuNames()[g].value(r);
                // A replaced field shows its own name, so a list name never covers the office's
                // caption. Otherwise the list name wins over the key: in the first table, row 2
                // shows 面積 and keeps 面積㎡ in the user data, where code can read the key whatever
                // the text says.
                auto* item = new QTableWidgetItem(shown.isEmpty() || field != rows[r] ? field : shown);
                item->setData(Qt::UserRole, field);
                grid->setItem(r, 0, item);
                // The second column starts empty but has an item in each row, so a later step can
                // set its text without creating one. layOutByDesign hides this column when the
                // design is not 0.
                auto* done = new QTableWidgetItem;
                done->setTextAlignment(Qt::AlignCenter);
                grid->setItem(r, 1, done);
            }
        }
        // The pictures come last because loading them throws when a file is missing or damaged. By
        // then the tables, the records and the type box are ready, and only the few steps from
        // here on are lost.
        loadPicture(ctl<QLabel>(QStringLiteral("ImgDescript")), AppFolder() + QStringLiteral("Html/option/descript.gif"));
        control(QStringLiteral("chkDetailPos"))->show();
        loadPicture(ctl<QLabel>(QStringLiteral("ImgClosed")), AppFolder() + QStringLiteral("Html/option/reference.gif"));
        ssat->setTabVisible(8, true);
    } catch (const std::exception& e) {
        IsLoading = false;
        showError(e, {.title = QStringLiteral("フォームロードエラー"), .parent = this});
    }
}

void fHpColor::SetTabOrder() {
    // The sequence of this list is the focus sequence, so pbSansyo(0) is followed by pbClear(0),
    // then pbSansyo(1). InitForm runs later and puts the three command buttons in front of it.
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names << nm(QStringLiteral("pbSansyo"), i) << nm(QStringLiteral("pbClear"), i);
    for (int i = 0; i < 5; ++i)
        names << nm(QStringLiteral("pbBackColor"), i);
    for (int i = 0; i < 3; ++i)
        names << nm(QStringLiteral("pbBoderColor"), i);
    for (int i = 0; i < 3; ++i)
        names << nm(QStringLiteral("UpDw"), i);
    for (int i = 3; i <= 8; ++i)
        names << nm(QStringLiteral("pbSansyo"), i);
    names << QStringLiteral("ChkPageCut") << QStringLiteral("PageCutUpDw") << QStringLiteral("ChkMakeLayOut") << QStringLiteral("ChkMakePicture")
          << QStringLiteral("ChkNowrap") << QStringLiteral("OpTokusen(0)") << QStringLiteral("ChkLink") << QStringLiteral("ChkLinkPop")
          << QStringLiteral("pbLinkColor(0)") << QStringLiteral("pbLinkColor(1)");
    for (int i = 0; i < 2; ++i)
        names << nm(QStringLiteral("txtLinkTitle"), i) << nm(QStringLiteral("txtLinkAddress"), i) << nm(QStringLiteral("CombTarget"), i)
              << nm(QStringLiteral("txtLinkComents"), i);
    m_tabOrder->setTargetForm(this);
    m_tabOrder->SetOrderByName(names);
}

void fHpColor::InitComboBoxes() { VbComboBox::setUpComboBoxes(*this); }

void fHpColor::CopyImageSettings(const HpPageSetting& record, int kind, int area) {
    // One row for each kind and area: kind 2 with area 1 is row 5. ShowKindRecord computes the
    // same index, so the two formulas must stay alike.
    const int r = kind * 2 + area;
    ListPageValues[r][3] = record.Bukken.bc;
    ListPageValues[r][4] = record.Bukken.bg;
    StationPageValues[r][3] = record.Station.bc;
    StationPageValues[r][4] = record.Station.bg;
    DetailPageValues[r][3] = record.Description.bc;
    DetailPageValues[r][4] = record.Description.bg;
    auto& images = ImageFileTable[r];
    // The whole row is emptied first, then six slots take the stored extensions. These slots, 0,
    // 2, 4, 6, 11 and 13, are none of those ShowKindRecord clears, so the stored values outlive a
    // switch while newly chosen pictures do not.
    images.fill(QString());
    images[0] = record.NewMark1.Ext;
    images[2] = record.NewMark2.Ext;
    images[4] = record.BukkenExt;
    images[6] = record.AreaExt;
    images[11] = record.SyodanExt;
    images[13] = record.ReachExt;
}

void fHpColor::layOutByDesign() {
    const bool builtIn = HpGeneralSetting.Design == 0;
    // With a design other than 0 the masks cover the three previews. They have to be raised as
    // well as shown, or sibling controls could still be drawn over them.
    for (const QString& name : {QStringLiteral("picIchiranMasc"), QStringLiteral("picEkibetuMasc"), QStringLiteral("picShousaiMasc")}) {
        control(name)->setVisible(!builtIn);
        if (!builtIn)
            control(name)->raise();
    }
    QWidget* detail = control(QStringLiteral("picShousai"));
    if (builtIn) {
        VSViewPort1->setEnabled(true);
        // The Tag of the detail preview is the number of its last title cell. No such cell counts
        // as a bottom edge of 0, which leads to the minimum height below.
        const int last = detail->property("Tag").toInt();
        QWidget* cell = findChild<QWidget*>(nm(QStringLiteral("lblShoTtlBg"), last));
        const int bottom = cell ? (cell->y() + cell->height()) * 15 : 0;
        // The preview ends a little under its last cell but has a minimum height. A cell ending at
        // pixel 400 gives 6000, so 6615 / 15 = 441 pixels; one ending at pixel 500 gives 7500 +
        // 250, so 516 pixels.
        const int height = bottom < 6500 ? 6615 : bottom + 250;
        detail->setMinimumHeight(height / 15);
        detail->resize(detail->width(), height / 15);
    } else {
        VSViewPort1->setEnabled(false);
        VSViewPort1->verticalScrollBar()->setRange(0, 0);
    }
    QWidget* frame = control(QStringLiteral("frmChangeMode(1)"));
    // The frame is 101 pixels high with the built-in design and 56 without it, where ssMode(3) is
    // hidden.
    frame->resize(frame->width(), (builtIn ? 1515 : 840) / 15);
    control(QStringLiteral("ssMode(3)"))->setVisible(builtIn);
    for (const QString& name : {QStringLiteral("VsSyosai"), QStringLiteral("pbReset1"), QStringLiteral("pbDescriptionSet")})
        control(name)->setVisible(builtIn);
    for (const QString& name : {QStringLiteral("VsKiyaku"), QStringLiteral("VsKiyaku2"), QStringLiteral("VsKiyaku3"), QStringLiteral("VsKiyaku4")})
        ctl<QTableWidget>(name)->setColumnHidden(1, !builtIn);
    for (const QString& name : {QStringLiteral("frmBukkenLogo"), QStringLiteral("pbSansyo(5)"), QStringLiteral("pbSansyo(8)")})
        control(name)->setEnabled(builtIn);
    ssat->setTabVisible(7, !builtIn);
    control(QStringLiteral("chkTopLinkHide"))->setVisible(builtIn);
    control(QStringLiteral("chkIconHide"))->setVisible(builtIn);
    QWidget* station = control(QStringLiteral("ssStation"));
    station->setMinimumHeight((builtIn ? 4530 : 4000) / 15);
}

void fHpColor::applyTabVisibility() { ssat->setTabVisible(9, HpGeneralSetting.MakeTouPage == 1); }

void fHpColor::ssat_BeforeTabChange(int newTab) {
    control(QStringLiteral("frmKiyaku"))->hide();
    ctl<QAbstractButton>(QStringLiteral("ssBreadcrumb"))->setChecked(false);
    // The reset button is offered on the first three tabs only, index 0 to 2. Inserting a tab
    // before them shifts this limit, as it shifts the fixed numbers given to setTabVisible.
    control(QStringLiteral("pbShokika"))->setVisible(newTab < 3);
}

void fHpColor::ssat_AfterTabChange() {
    if (ssat->currentWidget() && ssat->currentWidget()->property("key").toString() == u"FreeEdit")
        ctl<QAbstractButton>(QStringLiteral("ssBreadcrumb"))->setChecked(false);
}

void fHpColor::ssChange_Click(int index, bool value) {
    // The button going off also calls this handler. Only the one going on may act, since it sets
    // the page and colours both buttons; 1 - index is the other of the two.
    if (!value || index < 0 || index > 1)
        return;
    ctl<QTabWidget>(QStringLiteral("ssatb"))->setCurrentIndex(index);
    setBackColor(control(nm(QStringLiteral("ssChange"), index)), 0xFFFF80);
    setBackColor(control(nm(QStringLiteral("ssChange"), 1 - index)), 0x9CFAFC);
}

void fHpColor::closeEvent(QCloseEvent* event) {
    Unload();
    QWidget::closeEvent(event);
}

// Runs once, from the close event or from the destructor, whichever comes first. The flag is set
// before anything else, so that a call arriving while other windows are closed or shown returns at
// once, and so that registerWindow no longer hands out this window.
void fHpColor::Unload() {
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A minimized window has no useful position to store, so the entry saved earlier is kept.
    if (!isMinimized())
        SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::Position);
    for (int i = 0; i < 3; ++i) {
        if (auto* p = findChild<QLabel*>(nm(QStringLiteral("PicPreView"), i)))
            p->clear();
        if (auto* p = findChild<QLabel*>(nm(QStringLiteral("ImgBackGround"), i)))
            p->clear();
    }
    DeleteAddTagPreviews();
    // The key picker and the page preview this window opened go with it.
    IFixedKeyMast::unloadLoaded();
    QWidget* preview = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fPreviewPageCT"), preview))
        preview->close();
    // The scratch picture of the previews is this window's alone.
    if (const QString folder = ProcessFolders::pathOf(QStringLiteral("hpcolor"), QCoreApplication::applicationPid()); !folder.isEmpty())
        QFile::remove(folder + QStringLiteral("remake.jpg"));
    // The owner may have been destroyed in the meantime, so it is tested before it is shown.
    if (m_owner)
        m_owner->show();
    delete m_tabOrder;
    m_tabOrder = nullptr;
}

// ---- save and close ----------------------------------------------------------------

void fHpColor::pbOK_Click() {
    if (MsgBox::show(QStringLiteral("設定を保存します。\nよろしいですか？"), MsgBox::vbOKCancel | MsgBox::vbInformation,
                     QStringLiteral("ホームページ色編集"), this)
        != MsgBox::vbOK)
        return;
    // Every question before anything is written: a Cancel of the display items' own
    // questions skips only those items.
    const bool stationItems = IsStationItemChanged() && ConfirmStationItemsSave();
    bool detailItems = false;
    if (IsDescriptionItemChanged()) {
        control(QStringLiteral("CombBukkenList1"))->hide();
        detailItems = DisplayRulesAllowSave(pressedKind());
    }
    // The window takes no input until restore runs, so the controls cannot change between being
    // read and being written.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Has to run on both ways out, after success and after an error. It also clears IsSavingAll,
    // which stays set when one of the item writers throws inside the transaction.
    const auto restore = [this] {
        IsSavingAll = false;
        setEnabled(true);
        QApplication::restoreOverrideCursor();
    };
    const int kind = pressedKind();
    const int area = pressedArea();
    // A reference into the global settings, so ControlsToSetting changes the live record. That is
    // why a full copy of it is taken next, together with one of the general settings, for the
    // error path to put back.
    HpPageSetting& shown = (kind == 0 ? HpKyojyu : kind == 1 ? HpJigyo : HpChusya)[area];
    // Until the settings file is written, a failure puts the memory back as it was.
    const HpPageSetting shownBefore = shown;
    const HpGeneralSettingType generalBefore = HpGeneralSetting;
    bool settingsWritten = false;
    try {
        FileSteps pictures;
        // Picture files are not touched yet: the steps are collected in the list and run after the
        // commit, so a failed database write leaves the files on disk as they were.
        ControlsToSetting(shown, kind, area, false, &pictures);
        GetStationSort();
        GetSyuSort();
        GetSrchSort();
        // Taken after the controls and sort orders have been read, this copy is what the link rows
        // are filled from at the end.
        const HpPageSetting saved = shown;

        // The rows of the display items and the extra tag in one transaction.
        int stationColumns = 0;
        QList<QLabel*> detailTitles;
        {
            // The block bounds the life of the connection and the transaction: both are gone
            // before the files are written. An exception leaves it before the commit, so the item
            // rows and the tag row are stored together or not at all.
            ldb::Database db;
            mShellKt::OpenMainDatabase(db);
            ldb::Transaction tx(db);
            IsSavingAll = true;
            if (stationItems)
                stationColumns = WriteStationItems(db);
            if (detailItems)
                detailTitles = WriteDescriptionItems(db);
            IsSavingAll = false;
            // A box whose read failed and that was not typed in holds nothing of this
            // combination: its stored row stays.
            if (!AddTagUnread || control(QStringLiteral("pbRefresh"))->property("Tag").toString() == u"1")
                WriteAddTagRow(db, ctl<QComboBox>(QStringLiteral("cmbType"))->currentIndex(), kind, area,
                               ctl<QAbstractButton>(QStringLiteral("OpAddTagPosition(0)"))->isChecked() ? 0 : 1);
            tx.commit();
        }
        // The controls are marked as saved only after the commit. Marking them inside the
        // transaction would hide unsaved edits when the commit itself fails.
        if (stationItems)
            StationItemsSaved(stationColumns);
        if (detailItems)
            DescriptionItemsSaved(detailTitles);
        control(QStringLiteral("pbRefresh"))->setProperty("Tag", QString());

        // The files once the rows are committed.
        for (const auto& step : pictures)
            step();
        settingsWritten = true;
        SysFile::SaveHomepage();
        // The settings are saved from here on: a template or a style sheet that cannot be
        // written is shown (the first failure), neither stops the other, and the site is
        // still marked for a full output, the link rows show the saved record and the save
        // is logged.
        std::exception_ptr lateFailure;
        const auto attempt = [&lateFailure](const auto& step) {
            try {
                step();
            } catch (const std::exception&) {
                if (!lateFailure)
                    lateFailure = std::current_exception();
            }
        };
        if (HpGeneralSetting.Design == 1)
            attempt([this] { WriteDesignTemplate(); });
        attempt([] { Html::CurrentSiteGenerators().MakeCSS(0); });
        HpOutput::LayoutChanged = true;
        // The cast gives null when the owner is gone or is another kind of window; then only the
        // general flag above records the change.
        if (auto* owner = dynamic_cast<IHpOutputWindow*>(m_owner.data()))
            owner->LayoutChangedByAppearance();
        SetLinkSettings(saved);
        // Logged once the settings are saved, so a save that failed before leaves no row behind.
        mLogData::Write(QStringLiteral("保存"), QStringLiteral("ＨＰアップロード"), QStringLiteral("ＨＰカスタマイズ"));
        // Thrown again only now that the remaining steps have run. The handler below shows it and
        // leaves the settings in memory alone, since settingsWritten is true by then.
        if (lateFailure)
            std::rethrow_exception(lateFailure);
    } catch (const std::exception& e) {
        if (!settingsWritten) {
            shown = shownBefore;
            HpGeneralSetting = generalBefore;
        }
        // The cursor and the window are restored before the message, which would otherwise appear
        // under the wait cursor with a disabled parent.
        restore();
        showError(e, {.title = QStringLiteral("ホームページ設定保存エラー"), .parent = this});
        return;
    }
    restore();
}

void fHpColor::pbClose_Click() {
    const QString note = QStringLiteral("変更が保存されていませんが、ホームページ出力画面に戻ってもよろしいですか？");
    const int okCancel = MsgBox::vbOKCancel | MsgBox::vbExclamation;
    // Cancel at either question keeps the window open and skips the rest. The second question is
    // reached only when the station items are unchanged or were given up.
    if (IsStationItemChanged()
        && MsgBox::show(QStringLiteral("駅別一覧表示設定が変更されています。\n") + note
                            + QStringLiteral("\n\n※変更を保存するには「駅別一覧」タグ内の「駅別一覧表示設定保存」をクリックして保存してください。"),
                        okCancel, QStringLiteral("駅別表示設定確認"), this)
               != MsgBox::vbOK)
        return;
    if (IsDescriptionItemChanged()
        && MsgBox::show(QStringLiteral("詳細画面表示設定が変更されています。\n") + note
                            + QStringLiteral("\n\n※変更を保存するには「詳細画面」タグ内の「詳細画面表示設定保存」をクリックして保存してください。"),
                        okCancel, QStringLiteral("詳細画面表示設定確認"), this)
               != MsgBox::vbOK)
        return;
    close();
}

// ---- kind and area switch ------------------------------------------------------

void fHpColor::opSyu_Click(int index, bool value) {
    // The button colours and the URL box change before the user is asked. When the switch is
    // refused, checking the old button again brings this handler back with the old index, which
    // resets both, while SuppressFlags.Switch keeps SwitchSetting from asking twice.
    if (!value)
        return;
    for (int i = 0; i < 3; ++i)
        setBackColor(control(nm(QStringLiteral("opSyu"), i)), i == index ? kWhite : kGrey);
    control(QStringLiteral("pbKiyaku"))->setVisible(index != 2);
    ShowTouPageUrl(index);
    SwitchSetting(index, pressedArea(), false);
}

void fHpColor::OpMode_Click(int index) {
    // The area is taken over before the switch is accepted, because loading reads CurrentMode.
    // SwitchSetting sets it back when the user refuses.
    CurrentMode = std::int16_t(index);
    SwitchSetting(pressedKind(), index, true);
}

// Asks about each kind of unsaved edit in turn, then either returns the buttons to the old record
// or loads the new one. CurrentKind still holds the old kind until ShowKindRecord changes it.
void fHpColor::SwitchSetting(int kind, int area, bool fromAreaButton) {
    if (IsLoading || SuppressFlags.Switch)
        return;
    // The kind and area shown before: a switch that fails on the way puts them back, so
    // that a save never stores the controls of one record as another's.
    const int shownKind = CurrentKind;
    // After an area click CurrentMode already holds the new value, so the old area is worked out
    // as the other one: a click on area 1 means area 0 was shown. After a kind click CurrentMode
    // is still right.
    const int shownArea = fromAreaButton ? (area == 1 ? 0 : 1) : CurrentMode;
    // Tells the error path whether the controls may already have changed. A failure while asking
    // leaves it false, and then there is nothing to reload.
    bool loading = false;
    try {
        control(QStringLiteral("frmKiyaku"))->hide();
        const QString note = QStringLiteral("変更が保存されていませんが、他の設定を呼び出してよろしいですか？");
        // The second button, No, is the default, so pressing Enter without reading keeps the
        // edits.
        const int yesNo = MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2;
        bool accepted = true;
        if (IsStationItemChanged())
            accepted = MsgBox::show(QStringLiteral("駅別一覧表示設定が変更されています。\n") + note
                                        + QStringLiteral("\n\n※保存するには右の「駅別一覧表示設定」をクリックして保存してください。"),
                                    yesNo, QStringLiteral("駅別表示設定確認"), this)
                       == MsgBox::vbYes;
        if (accepted && IsDescriptionItemChanged())
            accepted = MsgBox::show(QStringLiteral("詳細画面表示設定が変更されています。\n") + note
                                        + QStringLiteral("\n\n※保存するには右の「詳細画面表示設定保存」をクリックして保存してください。"),
                                    yesNo, QStringLiteral("詳細画面表示設定確認"), this)
                       == MsgBox::vbYes;
        if (accepted && control(QStringLiteral("pbRefresh"))->property("Tag").toString() == u"1")
            accepted = ConfirmAddTagChange() == MsgBox::vbYes;
        if (accepted && control(QStringLiteral("rtbAddTagCT"))->property("Tag").toString() == u"1")
            accepted = ConfirmTemplateChange() == MsgBox::vbYes;

        if (!accepted) {
            // Checking the old button calls its handler again. The flag stops that call before it
            // asks or loads, and is cleared once the button is back.
            SuppressFlags.Switch = true;
            if (fromAreaButton) {
                const int back = area == 1 ? 0 : 1;
                ctl<QAbstractButton>(nm(QStringLiteral("OpMode"), back))->setChecked(true);
                CurrentMode = std::int16_t(back);
            } else {
                ctl<QAbstractButton>(nm(QStringLiteral("opSyu"), CurrentKind))->setChecked(true);
            }
            SuppressFlags.Switch = false;
        } else {
            loading = true;
            ShowKindRecord(kind);
        }
        // Also runs after a refusal, since the buttons then show the old kind and area again and
        // the dependent controls must agree with them.
        FinishSwitch();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("モード切替エラー"), .parent = this});
        if (loading)
            PutBackKindRecord(shownKind, shownArea);
    }
}

void fHpColor::ShowKindRecord(int kind) {
    // Pictures chosen for the record now shown are not carried over.
    auto& images = ImageFileTable[kind * 2 + CurrentMode];
    for (int slot : {1, 3, 5, 7, 8, 9, 10, 12, 14, 16})
        images[slot].clear();
    // The user has agreed by now to lose the template edits, so their mark goes with them.
    control(QStringLiteral("rtbAddTagCT"))->setProperty("Tag", QString());
    // Set before the controls are filled, so code reached from there already sees the new kind. On
    // a failure PutBackKindRecord loads the old one again.
    CurrentKind = std::int16_t(kind);
    WaitPointer wait;
    // The three previews stay hidden while their parts move and refill, so the half-built state is
    // not seen; they are shown again at the end.
    control(QStringLiteral("picIchiran"))->hide();
    control(QStringLiteral("picEkibetu"))->hide();
    VSViewPort1->hide();
    QWidget* divider = control(QStringLiteral("lineBukken(8)"));
    // Each switch starts from the layout with two sub-kinds, because the one before may have been
    // parking with its widened cell. The divider and the second cell start at pixel 450, and each
    // cell is 187 wide.
    divider->move(6750 / 15, divider->y());
    for (int i = 0; i < 3; ++i) {
        control(nm(QStringLiteral("lblSyubetu2Font"), i))->move(6840 / 15, control(nm(QStringLiteral("lblSyubetu2Font"), i))->y());
        QWidget* second = control(nm(QStringLiteral("lblSyubetu2Bg"), i));
        second->setGeometry(6750 / 15, second->y(), 2805 / 15, second->height());
        QWidget* first = control(nm(QStringLiteral("lblSyubetu1Bg"), i));
        first->resize(2805 / 15, first->height());
    }
    if (kind == 2) {
        for (int i = 0; i < 3; ++i) {
            ctl<QLabel>(nm(QStringLiteral("lblSyubetu1Font"), i))->setText(QStringLiteral("駐車場"));
            QWidget* first = control(nm(QStringLiteral("lblSyubetu1Bg"), i));
            // Parking has a single caption, so its cell takes the width of both: 5610 / 15 = 374,
            // twice 187. The divider is hidden because it would cut through it.
            first->resize(5610 / 15, first->height());
        }
        divider->hide();
    } else {
        divider->show();
        // Only kinds 0 and 1 get here; their first two sub-kind names fill the two cells in all
        // three previews.
        const auto& names = ConfigSetting.Syubetu[kind].SyumokuName;
        for (int i = 0; i < 3; ++i) {
            ctl<QLabel>(nm(QStringLiteral("lblSyubetu1Font"), i))->setText(names[0]);
            ctl<QLabel>(nm(QStringLiteral("lblSyubetu2Font"), i))->setText(names[1]);
        }
    }
    SettingToControls(kind);
    if (kind != 1)
        ReadDescriptionItems(false, false);
    control(QStringLiteral("picIchiran"))->show();
    control(QStringLiteral("picEkibetu"))->show();
    VSViewPort1->show();
}

void fHpColor::FinishSwitch() {
    control(QStringLiteral("pbKeySP(43)"))->setVisible(ctl<QAbstractButton>(QStringLiteral("opSyu(2)"))->isChecked());
    // The building page address can be edited only for area 0, and only when the output of those
    // pages is switched on.
    EnableTouPageUrl(CurrentMode == 0 && HpGeneralSetting.MakeTouPage == 1);
    ResetPaintButton();
    control(QStringLiteral("CombBukkenList1"))->hide();
}

// Brings back the old kind and area after a load that failed half-way. The buttons are set with
// the switch suppressed and the record is then loaded directly. A second failure is only shown,
// not tried again, so this cannot loop.
void fHpColor::PutBackKindRecord(int kind, int area) {
    SuppressFlags.Switch = true;
    ctl<QAbstractButton>(nm(QStringLiteral("opSyu"), kind))->setChecked(true);
    ctl<QAbstractButton>(nm(QStringLiteral("OpMode"), area))->setChecked(true);
    // Set here as well because a button that is already checked sends no signal, and loading
    // depends on this value.
    CurrentMode = std::int16_t(area);
    SuppressFlags.Switch = false;
    try {
        ShowKindRecord(kind);
        FinishSwitch();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("モード切替エラー"), .parent = this});
    }
}

// ---- option and tag handlers -----------------------------------------------------

void fHpColor::OpAddTagPosition_Click(int index) {
    if (IsLoading)
        return;
    // The flag lasts for one call. With position 1 clicked and No answered, the handler sets it
    // and checks position 0; that check calls the handler again, which clears the flag and leaves
    // text and preview as they were.
    if (SuppressFlags.Position) {
        SuppressFlags.Position = false;
        return;
    }
    auto* type = ctl<QComboBox>(QStringLiteral("cmbType"));
    if (control(QStringLiteral("pbRefresh"))->property("Tag").toString() != u"1") {
        type->setProperty("Tag", QString::number(type->currentIndex()));
    } else if (ConfirmAddTagChange() == MsgBox::vbNo) {
        SuppressFlags.Position = true;
        ctl<QAbstractButton>(nm(QStringLiteral("OpAddTagPosition"), 1 - index))->setChecked(true);
        return;
    }
    try {
        // Reads the type, kind and area from the controls as they stand, so only the position
        // differs from what was shown before.
        MakeAddTagPreview(type->currentIndex(), pressedKind(), pressedArea(), index == 0 ? 0 : 1);
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("エラー情報"), .procedure = QStringLiteral("fHpColor.OpAddTagPosition_Click"),
                      .parent = this});
    }
}

void fHpColor::opLinkOrMail_Click(int index) {
    // Choice 0 opens the first pair of inputs and choice 1 the second, with its target box and
    // clear button. Choice 2 leaves both pairs grey.
    enableInput(control(QStringLiteral("txtHyojiMoji(0)")), index == 0);
    enableInput(control(QStringLiteral("txtLinkOrMail(0)")), index == 0);
    enableInput(control(QStringLiteral("txtHyojiMoji(1)")), index == 1);
    enableInput(control(QStringLiteral("txtLinkOrMail(1)")), index == 1);
    control(QStringLiteral("CombTarget(12)"))->setEnabled(index == 1);
    control(QStringLiteral("pbLinkClear(10)"))->setEnabled(index == 1);
}

void fHpColor::opSeigenHyoji_Click(int index) {
    enableInput(control(QStringLiteral("txtSeigenMongon")), index == 2);
    control(QStringLiteral("pbConstKeyR"))->setEnabled(index == 2);
}

void fHpColor::optStationLinkMode_Click(int) {
    // The state is read from button 0 instead of the index, so the box is open whenever mode 0 is
    // not the checked one.
    enableInput(control(QStringLiteral("txtBukkenString(10)")), !ctl<QAbstractButton>(QStringLiteral("optStationLinkMode(0)"))->isChecked());
}

void fHpColor::pbAction_Click(int index) { cTagSupport::TagInsert(index, control(QStringLiteral("rtbAddTag")), this); }

void fHpColor::pbActionCT_Click(int index) { cTagSupport::TagInsert(index, control(QStringLiteral("rtbAddTagCT")), this); }

void fHpColor::ChkPageCut_Click() {
    const bool on = ctl<QAbstractButton>(QStringLiteral("ChkPageCut"))->isChecked();
    enableInput(control(QStringLiteral("TxPageCutCnt")), on);
    control(QStringLiteral("PageCutUpDw"))->setEnabled(on);
}

// ---- the layout half's parts used here ---------------------------------------------

bool fHpColor::IsStationItemChanged() const {
    for (QLabel* title : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblEkiTtlFont\\(\\d+\\)$"))))
        if (title->text() != title->property("Tag").toString())
            return true;
    return false;
}

// Works as the station check does, on the title labels of the detail page. Code that fills those
// titles from saved data must set the Tag along with the text, or the user is asked about edits
// never made.
bool fHpColor::IsDescriptionItemChanged() const {
    for (QLabel* title : findChildren<QLabel*>(QRegularExpression(QStringLiteral("^lblShoTtlFont\\(\\d+\\)$"))))
        if (title->text() != title->property("Tag").toString())
            return true;
    return false;
}

// Yes means that the edits may be lost; nothing is saved or cleared here, so the caller has to act
// on the answer. No is the default button.
int fHpColor::ConfirmAddTagChange() {
    return MsgBox::show(QStringLiteral("挿入タグの設定が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。\r\n変更を保存するには「保存」ボタンをクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"), this);
}

int fHpColor::ConfirmTemplateChange() {
    return MsgBox::show(QStringLiteral("自由編集テンプレートの設定が変更されています。\nこのまま操作を続行すると変更した情報は失われます。\n\n"
                                       "操作を中止する場合は「いいえ」をクリックしてください。\n変更を保存するには「保存」ボタンをクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"), this);
}

void fHpColor::ShowTouPageUrl(int kind) {
    // There is one address box for each kind, and only the one of the kind shown is visible.
    // EnableTouPageUrl enables or greys all three, so a kind switch needs no further step for the
    // hidden ones.
    for (int i = 0; i < 3; ++i)
        control(nm(QStringLiteral("txtTouPageUrl"), i))->setVisible(i == kind);
}

void fHpColor::EnableTouPageUrl(bool enabled) {
    control(QStringLiteral("btnTouPageSetting"))->setEnabled(enabled);
    for (int i = 0; i < 3; ++i)
        enableInput(control(nm(QStringLiteral("txtTouPageUrl"), i)), enabled);
    control(QStringLiteral("pbURLCopy"))->setEnabled(enabled);
}

void fHpColor::ResetPaintButton() {
    // The number, the button and its Tag are reset together. FinishSwitch calls this after each
    // switch, a refused one included, so the paint button starts disabled for the kind then shown.
    CopiedTokusen = -1;
    control(QStringLiteral("pbPaint"))->setEnabled(false);
    control(QStringLiteral("pbPaint"))->setProperty("Tag", QString());
}
