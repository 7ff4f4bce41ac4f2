// fTouMast: opening (SubLoad), settings, control set-up, keys, the minimum size, the
// splitter's footer height and the unload with its hand-back to the owner.

#include "building/fTouMast.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QSignalBlocker>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QScrollArea>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QStyle>
#include <QToolButton>
#include <QHeaderView>
#include <QTreeWidget>

#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "ui/grid/cGridManager.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/register/fields/AccessOverlay.h"
#include "platform/vb/Era.h"
#include "property/search/cSQLEstBuilder.h"
#include "settings/mShellKt_rank.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/FormIcon.h"
#include "ui/WaitPointer.h"

namespace {

constexpr int kWindowEntry = 62;
const QString kCaption = QStringLiteral("棟マスタ");

QPointer<fTouMast>& theInstance() {
    static QPointer<fTouMast> w;
    return w;
}

// Text limits in CP932 bytes of the text boxes (0: none).
const QList<std::pair<int, QStringList>>& textLimits() {
    static const QList<std::pair<int, QStringList>> limits = {
        {4, {u"txtBus(0)"_qs, u"txtBus(1)"_qs, u"txtBus(2)"_qs, u"txtWalk(0)"_qs, u"txtWalk(1)"_qs, u"txtWalk(2)"_qs,
             u"txtGakkuKyori(0)"_qs, u"txtGakkuKyori(1)"_qs, u"txtBusStpTm"_qs, u"txtBusStpDs"_qs, u"txtTouKosuu"_qs}},
        {6, {u"txtDistance(0)"_qs, u"txtDistance(1)"_qs, u"txtDistance(2)"_qs}},
        {8, {u"txtYubin"_qs}},
        {9, {u"txtTouNo"_qs, u"txtBukkenNo"_qs}},
        {16, {u"txtHokenryo"_qs}},
        {50, {u"txtTrain(0)"_qs, u"txtTrain(1)"_qs, u"txtTrain(2)"_qs, u"txtStation(0)"_qs, u"txtStation(1)"_qs,
              u"txtStation(2)"_qs, u"txtTouCode"_qs}},
        {126, {u"txtBukkenName"_qs, u"txtAddress1"_qs, u"txtAddress2"_qs}},
        {254, {u"txtHoshoCharge"_qs, u"txtFuri"_qs}},
        {5860, {u"txtWeb"_qs, u"txtWeb2"_qs, u"txtMemo"_qs, u"txtBikou"_qs, u"txtOFMemo"_qs, u"txtOFBikou"_qs,
                u"txtOFWeb"_qs, u"txtOFWeb2"_qs}},
    };
    return limits;
}

const QList<std::pair<int, QStringList>>& comboLimits() {
    static const QList<std::pair<int, QStringList>> limits = {
        {2, {u"cobTikuM"_qs}},
        {3, {u"cobKaidate"_qs}},
        {4, {u"cobBus"_qs, u"cobWalk"_qs, u"cobTikuY"_qs}},
        {6, {u"cobDistance"_qs}},
        {10, {u"cobHeyaType"_qs, u"cobKikan"_qs}},
        {20, {u"cobTorihiki"_qs, u"cobKoushin"_qs, u"cobBusStp"_qs}},
        {50, {u"cmbKoushinryo"_qs, u"cobChusya"_qs, u"cobKeiyakuKikan"_qs, u"cobKouzou"_qs, u"cobBusStpSyu"_qs,
              u"cobTrain"_qs, u"cobStation"_qs, u"cobHoken"_qs, u"cobRank"_qs, u"cmbHoshoName"_qs}},
        {100, {u"cobGakku(0)"_qs, u"cobGakku(1)"_qs}},
        {126, {u"cobBusStpNm"_qs}},
    };
    return limits;
}

// "一般" and "専任" are stored short by older versions.
QString completedTorihiki(const QString& value) {
    if (value == u"一般" || value == u"専任")
        return value + QStringLiteral("媒介");
    return value;
}

} // namespace

fTouMast* fTouMast::instance(bool create) {
    QPointer<fTouMast>& w = theInstance();
    if (w.isNull() && create)
        w = new fTouMast;
    return w.data();
}

fTouMast* fTouMast::open(const FeatureRequest& from, const fTouMastRequest& r) {
    QPointer<fTouMast> w = instance(true);
    if (dynamic_cast<IEstSrchOwner*>(from.menu) != nullptr)
        w->Syubetu = from.syubetu;
    qint64 bukkenNo = r.BukkenNo, touNo = r.TouNo;
    w->SubLoad(from.menu, bukkenNo, touNo, r.Mode, r.SQL);
    return w.data();
}

void fTouMast::registerWindow() {
    WindowRegistry::registerFactory<fTouMastRequest>(
        [](const FeatureRequest& from, const fTouMastRequest& r) -> QWidget* { return open(from, r); });
}

fTouMast::fTouMast(QWidget* parent) : QMainWindow(parent) {
    setObjectName(u"fTouMast"_qs);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    // a smaller window springs back to 1000 x 700 pixels, frame included
    WindowFrame::setLeastOuterSize(this, 1000, 700);
    BuildControls();
}

fTouMast::~fTouMast() {
    if (m_workDb)
        mShellKt::CloseObjects(*m_workDb);
}

QString fTouMast::statusPanelText(const QString& key) const {
    auto* panel = statusBar()->findChild<QLabel*>(key);
    return panel != nullptr ? panel->text() : QString();
}

void fTouMast::setPanelTexts(const QString& count, const QString& hpCount) {
    statusBar()->findChild<QLabel*>(u"COUNT"_qs)->setText(count);
    statusBar()->findChild<QLabel*>(u"HPCOUNT"_qs)->setText(hpCount);
}

// ---- opening ----

void fTouMast::SubLoad(QWidget* owner, qint64& BukkenNo, qint64& TouNo, int Mode, const QString& SQL) {
    OwnerHwnd = owner;
    OwnerQuery = SQL;
    WaitPointer wait;
    try {
        m_sqlBuilder = std::make_unique<cSQLEstBuilder>();
        m_sqlBuilder->setClassPattern(0);
        m_gridManager = NewPropertyGridManager(AppEnv::appPath(u"system\\"_qs));
        BukkenNoFocusPending = false;
        if (Syubetu < 0 || Syubetu > 2) {
            MsgBox::show(QStringLiteral("種別データが異常です。『居住用』で表示します。"), MsgBox::vbInformation,
                         windowTitle(), this);
            Syubetu = 0;
        }
        // The member list starts in the order kept for the kind.
        if (!TouBukkenSort[Syubetu].SortItem.isEmpty()) {
            m_sqlBuilder->setSortParts(TouBukkenSort[Syubetu].SortItem);
            m_sqlBuilder->setOrderParts(TouBukkenSort[Syubetu].SortMode);
        }
        for (const QString& sub : {u"Html\\g\\"_qs, u"Jpeg\\g\\"_qs})
            QDir().mkpath(AppEnv::appPath(sub));

        // The work table is a TEMP table of the handle: the window keeps the handle open
        // until its unload.
        m_workDb = std::make_unique<ldb::Database>();
        mShellKt::OpenMainDatabase(*m_workDb);
        WorkTablePrefix = mShellKt::MakeSafeName(WindowsUserName(), QStringLiteral("棟マスタワーク_"));
        WorkTableName = WorkTablePrefix + Clock::now().toString(u"hhmmss"_qs);
        DropWorkTables(*m_workDb);
        MakeDmyTable(*m_workDb);
        // The line, sub-kind, special and feature lists as the database holds them now.
        DbTokuMasterRead();

        // Placement of entry 62: a minimised window opens normal, negative positions at 0.
        WindowPlacement& place = WindowStateTable[kWindowEntry];
        place.Left = std::max(place.Left, 0);
        place.Top = std::max(place.Top, 0);
        if (place.State == 1)
            place.State = 0;
        SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
        FormIcon::set(*this);
        setWindowTitle(StoreContext().AddCaptionInfo(kCaption));

        TabOrderInit();
        mShellKt::ConnectDataControl(*m_data1);
        mShellKt::ConnectDataControl(*m_data2);
        ControlInit();
        FieldEditorsConnect();
        PanelState.clear();
        SettingsRead();
        IntervalPoll();
        m_tmrInterval->start(200);
        ButtonStateSet(true, true);
        FormTag = u"Load"_qs;
        PanelSizeRestore();
        ctl<QToolButton>(u"rbnSelect"_qs, 0)->setChecked(true);
        PageSelect(0);
        if (TouNo > 0) {
            TouEditMode = 1;
            MemberTableMake(TouNo, false);
            TouListQuery();
            TouRead(TouNo);
            TouRowRestore();
            ButtonStateSet(false, false);
            const int col = m_memberGrid->ColIndex(u"物件番号"_qs);
            if (col >= 0) {
                const int row = m_memberGrid->FindRow(QString::number(BukkenNo), 1, col, true, true);
                if (row > 0)
                    m_memberGrid->Select(row, col);
            }
        } else if (BukkenNo > 0 && Mode == 0) {
            ctl<VbTextBox>(u"txtBukkenNo"_qs)->setText(QString::number(BukkenNo));
            FormTag = u"Bukken_NewAdd"_qs;
        }
        QApplication::processEvents();
        show();
        fitYearListWidth();
        // The field pane keeps at least its first page's top fields down to the reading.
        ctl(u"main"_qs)->setMinimumHeight(mainMinimum());
        if (Mode == 1) {
            ctl<VbTextBox>(u"txtBukkenNo"_qs)->setText(QString::number(BukkenNo));
            FormTag = u"Bukken_EditAdd"_qs;
            TouEditMode = 1;
            ButtonStateSet(false, true);
            BukkenNoFocusPending = true;
        }
        PanelSizeRestore();
        ctl<QToolButton>(u"rbnSelect"_qs, 0)->setChecked(true);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"Form_Load"_qs, .parent = this, .warnLevel = true});
    }
    TouNo = 0;
    BukkenNo = 0;
}

void fTouMast::ControlInit() {
    for (const auto& [bytes, names] : textLimits())
        for (const QString& name : names)
            if (auto* box = ctl<VbTextBox>(name))
                box->setMaxByteLength(bytes);
            else if (auto* area = ctl<VbTextArea>(name))
                area->setMaxByteLength(bytes);
    for (const auto& [bytes, names] : comboLimits())
        for (const QString& name : names)
            if (auto* combo = ctl<VbComboBox>(name); combo != nullptr && combo->textBox() != nullptr)
                combo->textBox()->setMaxByteLength(bytes);
    // Down opens a list.
    for (VbComboBox* combo : findChildren<VbComboBox*>()) {
        combo->setMaxVisibleItems(16);
        combo->setExtendedUI(true);
    }
    fitYearListWidth();
    // The box has its width from the layout: the list is sized again as it opens.
    connect(ctl<VbComboBox>(u"cobTikuY"_qs), &VbComboBox::DropDown, this, [this] { fitYearListWidth(); });
    for (VbCheckBox* check : findChildren<VbCheckBox*>())
        check->setAttribute(Qt::WA_InputMethodEnabled, false);
}

void fTouMast::fitYearListWidth() {
    // The years' list is wider than its box ("R02  | 2020").
    auto* years = ctl<VbComboBox>(u"cobTikuY"_qs);
    years->setDropDownWidth(int(years->width() * 1.8));
}

const QStringList& fTouMast::EnterOrder() {
    // The fields in the order Enter walks them (Shift+Enter backwards).
    static const QStringList order = [] {
        QStringList o = {u"txtTouCode"_qs, u"cobRank"_qs,    u"lvwBukken"_qs,   u"txtBukkenName"_qs, u"txtFuri"_qs,
                         u"txtYubin"_qs,   u"lvwAddress"_qs, u"txtAddress1"_qs, u"txtAddress2"_qs,   u"cobHeyaType"_qs,
                         u"cobKouzou"_qs,  u"cobKaidate"_qs, u"txtTouKosuu"_qs};
        for (int n = 0; n < 3; ++n)
            for (const char16_t* name : {u"txtTrain", u"txtStation", u"txtBus", u"txtWalk", u"txtDistance"})
                o << QString::fromUtf16(name) + u'(' + QString::number(n) + u')';
        o << QStringList{u"cobBusStpSyu"_qs, u"cobBusStpNm"_qs,     u"cobBusStp"_qs,     u"txtBusStpTm"_qs,
                         u"txtBusStpDs"_qs,  u"cobTikuY"_qs,        u"cobTikuM"_qs,      u"cobChusya"_qs,
                         u"cobKeiyakuKikan"_qs, u"cmbKoushinryo"_qs, u"cobKoushin"_qs,   u"cobHoken"_qs,
                         u"txtHokenryo"_qs,  u"cobKikan"_qs,        u"cobGakku(0)"_qs,   u"txtGakkuKyori(0)"_qs,
                         u"cobGakku(1)"_qs,  u"txtGakkuKyori(1)"_qs, u"cobTorihiki"_qs,  u"cmbHosho"_qs,
                         u"cmbHoshoName"_qs, u"lvwHosho"_qs,        u"txtHoshoCharge"_qs, u"txtBikou"_qs,
                         u"txtOFBikou"_qs,   u"txtWeb"_qs,          u"txtOFWeb"_qs,      u"txtWeb2"_qs,
                         u"txtOFWeb2"_qs,    u"txtMemo"_qs,         u"txtOFMemo"_qs,     u"cmbDropDown"_qs};
        return o;
    }();
    return order;
}

void fTouMast::TabOrderInit() {
    // Only the fields take part in Tab and Enter, in EnterOrder.
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->DisableTabs();
    QList<QWidget*> order;
    for (const QString& name : EnterOrder())
        if (QWidget* w = ctl(name))
            order << w;
    m_tabOrder->AddTabs(order);
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->installEventFilter(this);
}

QWidget* fTouMast::enterControl(QObject* watched) const {
    // The registered field a key event belongs to (a combo's edit part counts as the combo,
    // a drop-down laid over a box takes that box's place).
    for (QObject* o = watched; o != nullptr && o != this; o = o->parent()) {
        if (auto* w = qobject_cast<QWidget*>(o); w != nullptr && EnterOrder().contains(w->objectName()))
            return w;
        if (auto* combo = qobject_cast<VbComboBox*>(o); combo != nullptr && combo->isVisible()
            && AccessOverlay::owner(this, combo) != nullptr)
            return combo;
    }
    return nullptr;
}

bool fTouMast::EnterKey(QObject* watched, QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter)
        return false;
    // The kind selector stands outside the order, between the code and 区分: Enter goes
    // on to the field after it, whatever the Shift state.
    if (watched == ctl(u"cmbSyubetu"_qs)) {
        if (m_tabOrder)
            m_tabOrder->NextSetFocus(ctl(u"txtTouCode"_qs));
        return true;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    // The memo goes to the rank with any modifiers but Ctrl alone, which breaks its line.
    if (mods != Qt::ControlModifier && enterControl(watched) == ctl(u"txtMemo"_qs))
        return CommentEnterKey(ctl(u"txtMemo"_qs), false);
    QWidget* field = enterControl(watched);
    if (field == nullptr || !m_tabOrder)
        return false;
    // Ctrl alone breaks the line of a free text (its own KeyDown); any other Enter moves
    // on by the order: back with Shift, forward without.
    const QString name = field->objectName();
    const bool freeText = name.startsWith(u"txtOF"_qs) || ctl(u"txtOF"_qs + name.mid(3)) != nullptr;
    if (mods == Qt::ControlModifier && freeText)
        return false;
    const bool back = (mods & Qt::ShiftModifier) != 0;
    // An overflow box goes back through its small box with Shift alone; with anything else
    // it moves by the order from the overflow box itself (the memo's goes on to the name).
    if (CommentEnterKey(field, name.startsWith(u"txtOF"_qs) ? mods == Qt::ShiftModifier : back))
        return true;
    // The year built is checked first: a refused year keeps the focus, and its box is
    // shown once (the move would check it again).
    if (field == ctl(u"cobTikuY"_qs) && !TikuYearCheck())
        return true;
    int keyCode = 13;
    int shift = back ? 1 : 0;
    m_tabOrder->EnterFocus(field, keyCode, shift);
    if (enterControl(QApplication::focusWidget()) != field)
        return true;
    // The order wrapped onto a field that cannot take the focus (a hidden code box or
    // page): walk on around the order to the next one that can.
    const QStringList& order = EnterOrder();
    QWidget* slot = field;
    if (auto* combo = qobject_cast<VbComboBox*>(field))
        if (VbTextBox* box = AccessOverlay::owner(this, combo))
            slot = box;
    const int at = int(order.indexOf(slot->objectName()));
    const int step = shift != 0 ? -1 : 1;
    for (int k = 1; k < order.size(); ++k) {
        QWidget* next = ctl(order[((at + step * k) % order.size() + order.size()) % order.size()]);
        if (next != nullptr && next != field && VbControl::setFocus(next))
            break;
    }
    return true;
}

void fTouMast::SettingsRead() {
    for (int i = 0; i < 5; ++i)
        PhotoHpFlags[i] = PhotoHpFlagsLoaded[i] = ctl<QToolButton>(u"spHP"_qs, i + 4)->isChecked();
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    const SettingsFile dat(SettingsPaths::sysDatFile());
    const SettingsFile env(SettingsPaths::userFile(u"SysEnv.ini"_qs));
    // The field view scrolls from its origin (its extent across is the shape less 10 px).
    if (auto* view = findChild<QScrollArea*>(u"VSViewPort1"_qs)) {
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
    }
    Setting.DeletePassword = dat.readInteger(u"MessagePut"_qs, u"DeletePassword"_qs, 1);
    Setting.ImageDateDisp = dat.readInteger(u"Thumbnail"_qs, u"ImageDateDisp"_qs, 0);
    Setting.ImageAllFiles = dat.readInteger(u"ImageExtension"_qs, u"AllFiles"_qs, 0);
    Setting.MethodSaveTouAuto = cfg.readInteger(u"Option"_qs, u"MethodSaveTouAuto"_qs, 0);
    Setting.FolderRegMode = cfg.readInteger(u"Option"_qs, u"FolderRegMode"_qs, 0);
    Setting.AutoBukken = env.readInteger(u"AutoComplete"_qs, u"Bukken"_qs, 1);
    Setting.AutoAddress = env.readInteger(u"AutoComplete"_qs, u"Address"_qs, 1);
    Setting.AutoHosho = env.readInteger(u"AutoComplete"_qs, u"Hosho"_qs, 1);
    Setting.InputAutoComp = env.readInteger(u"AutoComplete"_qs, u"InputAutoComp"_qs, 0);
    Setting.AllowLimitAutoComp = env.readInteger(u"AutoComplete"_qs, u"AllowLimitAutoComp"_qs, 0);
    Setting.LimitAutoCompCount = env.readInteger(u"AutoComplete"_qs, u"LimitAutoCompCount"_qs, 50);
    Setting.KeyInAutoComp = env.readInteger(u"AutoComplete"_qs, u"KeyInAutoComp"_qs, 0);
    ctl<VbCheckBox>(u"chkButtonImage"_qs)
        ->setChecked(cfg.readInteger(u"Option"_qs, u"TouDispImageMode"_qs, 0) != 0);
    UnitChusya = dat.readText(u"TouUnit"_qs, u"Chusya"_qs);
    UnitHoken = dat.readText(u"TouUnit"_qs, u"Hoken"_qs);
    UnitKikan = dat.readText(u"TouUnit"_qs, u"Kikan"_qs);
    UnitTorihiki = completedTorihiki(dat.readText(u"TouUnit"_qs, u"Torihiki"_qs));

    auto* normal = ctl<QToolButton>(u"rbnChange"_qs, 0);
    for (int k = 0; k < 3; ++k)
        ctl<QToolButton>(u"rbnChange"_qs, k)->setChecked(k == 0);
    normal->setStyleSheet(u"background-color: rgb(252,250,156);"_qs);
    m_memberClassFilter = 0;

    TouCodeVisible(ConfigSetting.TCodeMode != 0);
    if (ConfigSetting.WalkMode == 1)
        KotsuVisible(false);

    // Pick lists, each starting with an empty item.
    auto fill = [this](const QString& name, const QStringList& items) {
        auto* combo = ctl<VbComboBox>(name);
        combo->clear();
        combo->addItem(QString());
        for (const QString& item : items)
            combo->addItem(item);
    };
    QStringList minutes, distances, years;
    for (int i = 0; i <= 60; ++i)
        minutes << QString::number(i);
    for (int i = 50; i <= 1000; i += 50)
        distances << QString::number(i);
    const int thisYear = Clock::today().year();
    for (int y = thisYear + 10; y > thisYear - 40; --y)
        years << Era::code(QDate(y, 1, 10)) + QStringLiteral("  | ") + QString::number(y);
    fill(u"cobBus"_qs, minutes);
    fill(u"cobWalk"_qs, minutes);
    fill(u"cobBusStpTm"_qs, minutes);
    fill(u"cobDistance"_qs, distances);
    fill(u"cobTikuY"_qs, years);
    QStringList floors, months;
    for (int i = 1; i <= 99; ++i)
        floors << QString::number(i);
    for (int i = 1; i <= 12; ++i)
        months << QString::number(i).rightJustified(2, u'0');
    fill(u"cobKaidate"_qs, floors);
    fill(u"cobTikuM"_qs, months);
    fill(u"cobBusStp"_qs, {u"停歩"_qs, u"徒歩"_qs, u"車"_qs});
    fill(u"cobHoken"_qs, {u"要"_qs, u"不要"_qs});
    fill(u"cobKikan"_qs, {u"１年"_qs, u"２年"_qs, u"３年"_qs});
    fill(u"cobKeiyakuKikan"_qs, {u"１年"_qs, u"２年"_qs, u"３年"_qs, u"４年"_qs, u"定期借家"_qs, u"定期借地"_qs});
    fill(u"cobKoushin"_qs, {u"可"_qs, u"否"_qs, u"有"_qs, u"自動"_qs});
    fill(u"cobTorihiki"_qs, {u"貸主"_qs, u"代理"_qs, u"専任媒介"_qs, u"一般媒介"_qs, u"仲介"_qs, u"その他"_qs});
    // The line list: each entry carries its position in the line cache plus one (lines
    // without a name are left out), the number the line boxes keep in their Tag.
    auto* train = ctl<VbComboBox>(u"cobTrain"_qs);
    train->clear();
    train->addItem(QString());
    for (int i = 0; i < ConfigSetting.Ensen.size(); ++i)
        if (!ConfigSetting.Ensen[i].Name.isEmpty())
            train->addItem(ConfigSetting.Ensen[i].Name, i + 1);
    // The stations of the first cached line, none of them chosen.
    {
        auto* stations = ctl<VbComboBox>(u"cobStation"_qs);
        const QSignalBlocker quiet(stations);
        AccessOverlay::stationListFill(stations, ConfigSetting.Ensen.isEmpty() ? -1 : 0);
        stations->setCurrentIndex(0);
    }
    auto* kinds = ctl<VbComboBox>(u"cmbSyubetu"_qs);
    kinds->clear();
    for (const QString& k : {u"居住用"_qs, u"事業用"_qs, u"駐車場"_qs})
        kinds->addItem(k);
    kinds->setListIndex(Syubetu);
    auto* hosho = ctl<VbComboBox>(u"cmbHosho"_qs);
    if (hosho->listCount() == 0)
        for (const QString& k : {QString(), u"可"_qs, u"不可"_qs, u"必須"_qs})
            hosho->addItem(k);

    AidsPlace();

    // The office's words for line and station, as they are (an emptied word too).
    ctl<QLabel>(u"lab沿線"_qs)->setText(ConfigSetting.TrainNm);
    ctl<QLabel>(u"lab駅名"_qs)->setText(ConfigSetting.StationNm);

    ldb::Database db;
    for (const auto& [name, list] : {std::pair{u"cobRank"_qs, 0}, std::pair{u"cobBusStpSyu"_qs, 9},
                                     std::pair{u"cobGakku(0)"_qs, 13}, std::pair{u"cobGakku(1)"_qs, 14},
                                     std::pair{u"cobChusya"_qs, 16}, std::pair{u"cmbHoshoName"_qs, 25},
                                     std::pair{u"cmbKoushinryo"_qs, 30}})
        mShellKt::FillRankCombo(ctl<VbComboBox>(name), list, db);
    mShellKt::CloseObjects(db);
}

void fTouMast::AidsPlace() {
    // Suggestion lists under their boxes, overflow editors as wide as theirs; again
    // whenever the window's size changes the boxes.
    SuggestListPlace(ctl<QTreeWidget>(u"lvwBukken"_qs), ctl(u"txtBukkenName"_qs));
    SuggestListPlace(ctl<QTreeWidget>(u"lvwAddress"_qs), ctl(u"txtAddress1"_qs));
    SuggestListPlace(ctl<QTreeWidget>(u"lvwHosho"_qs), ctl(u"txtHoshoCharge"_qs));
    for (const QString& name : {u"Memo"_qs, u"Bikou"_qs, u"Web"_qs, u"Web2"_qs})
        ctl(u"txtOF"_qs + name)->resize(ctl(u"txt"_qs + name)->width(), 100);
}

void fTouMast::SuggestListPlace(QTreeWidget* list, QWidget* box) {
    // Header-less, on the window itself right under the box: 20 pixels wider, 120 high.
    list->setParent(this);
    list->setHeaderHidden(true);
    list->header()->setStretchLastSection(false);
    list->setRootIsDecorated(false);
    list->setColumnCount(list->objectName() == u"lvwBukken" ? 2 : 1);
    list->setColumnWidth(0, box->width());
    if (list->columnCount() > 1)
        list->setColumnWidth(1, 0);
    list->setFocusPolicy(Qt::NoFocus);
    const QPoint under = box->mapTo(this, QPoint(0, box->height()));
    list->setGeometry(under.x(), under.y(), box->width() + 20, 120);
}

int fTouMast::footerMinimum() const {
    const QWidget* bar = ctl(u"frButton(1)"_qs);
    return bar->sizeHint().height() * TwipsPerPixel;
}

int fTouMast::mainMinimum() const {
    const QWidget* reading = ctl(u"txtFuri"_qs);
    const QWidget* pane = ctl(u"main"_qs);
    const QWidget* page = ctl(u"frTou(0)"_qs);
    if (!pane->isVisible() || !page->isVisible())
        return pane->minimumSizeHint().height();
    return reading->mapTo(pane, QPoint(0, reading->height())).y() + 2;
}

int fTouMast::footerHeight() const {
    return m_splitter->sizes().value(1) * TwipsPerPixel;
}

void fTouMast::setFooterHeight(int twips) {
    const QList<int> sizes = m_splitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int footer = std::min(twips / std::max<int>(TwipsPerPixel, 1), std::max(total, 0));
    if (total > 0)
        m_splitter->setSizes({total - footer, footer});
    else
        m_splitter->setSizes({1, footer});
}

void fTouMast::PanelSizeRestore() {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    int height = dat.readLong(u"Panel-62"_qs, u"Height"_qs, 0);
    if (height <= footerMinimum())
        height = footerMinimum();
    ctl<QPushButton>(u"pbSizeButton"_qs, 0)->setProperty("Tag", QString::number(height));
    ctl<QToolButton>(u"rbnSizeLock"_qs)->setChecked(dat.readInteger(u"Panel-62"_qs, u"Pin"_qs, 0) != 0);
    setFooterHeight(height);
}

void fTouMast::SplitterMoved() {
    ctl<QPushButton>(u"pbSizeButton"_qs, 0)->setProperty("Tag", QString::number(footerHeight()));
    PanelState.clear();
}

// ---- keys and size ----

bool fTouMast::PageKey(QKeyEvent* e) {
    // Ctrl alone with Page Down / Page Up turns the field page, whatever has the focus.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::ControlModifier || (e->key() != Qt::Key_PageDown && e->key() != Qt::Key_PageUp))
        return false;
    const int from = e->key() == Qt::Key_PageDown ? 0 : 1;
    // From the other page the key is not ours: it goes on to the focused control.
    if (!ctl<QToolButton>(u"rbnSelect"_qs, from)->isChecked())
        return false;
    ctl<QToolButton>(u"rbnSelect"_qs, 1 - from)->setChecked(true);
    PageSelect(1 - from);
    return true;
}

void fTouMast::keyPressEvent(QKeyEvent* e) {
    if (PageKey(e)) {
        e->accept();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

bool fTouMast::YubinKey(QKeyEvent* e) {
    // Digits and one hyphen; Enter tidies the code and looks it up.
    auto* box = ctl<VbTextBox>(u"txtYubin"_qs);
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        box->setText(YubinNormalized(box->text()));
        pbYubin_Click();
        return true;
    }
    if (e->text().isEmpty() || (e->modifiers() & Qt::ControlModifier))
        return false;
    cAsciiCode filter;
    filter.StyleReset();
    filter.setText(box->hasSelectedText() ? box->text().remove(box->selectionStart(), box->selectedText().size())
                                          : box->text());
    filter.setPressChar(u"[-0-9]"_qs);
    filter.setWatchChar(u"[-]"_qs);
    filter.setWatchCount(1);
    for (const QChar c : e->text()) {
        int code = c.unicode();
        filter.KeyAsciiConv(code, true);
        if (code == 0)
            return true;
    }
    return false;
}

bool fTouMast::eventFilter(QObject* watched, QEvent* e) {
    if (photoEvent(watched, e))
        return true;
    if (e->type() == QEvent::KeyPress && watched == ctl(u"txtYubin"_qs) && YubinKey(static_cast<QKeyEvent*>(e)))
        return true;
    if (e->type() == QEvent::KeyPress && watched != this && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == this
        && (PageKey(static_cast<QKeyEvent*>(e)) || CandidateListKey(watched, static_cast<QKeyEvent*>(e))
            || LookupKey(watched, static_cast<QKeyEvent*>(e))
            || EnterKey(watched, static_cast<QKeyEvent*>(e))))
        return true;
    if (ClickWatch::isDblClick(watched, e) && watched == m_memberGrid->viewport()) {
        QMetaObject::invokeMethod(this, [this] { MemberOpen(m_memberGrid->MouseRow(), m_memberGrid->MouseCol()); },
                                  Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, e);
}

void fTouMast::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The footer height is remembered only while it is the user's: a minimised or maximised
    // footer's height would make 通常 give back that same height.
    if (!m_unloaded && isVisible() && PanelState.isEmpty())
        ctl<QPushButton>(u"pbSizeButton"_qs, 0)->setProperty("Tag", QString::number(footerHeight()));
    if (!m_unloaded)
        QMetaObject::invokeMethod(this, [this] { AidsPlace(); }, Qt::QueuedConnection);
}

// ---- unload ----

void fTouMast::closeEvent(QCloseEvent* e) {
    if (!m_unloaded)
        Form_Unload();
    e->accept();
}

void fTouMast::Form_Unload() {
    m_unloaded = true;
    WaitPointer wait;
    m_tmrInterval->stop();
    m_tmrThread->stop();
    SubFormsUnload();
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::All);
    m_memberGrid->setDataSource(nullptr);
    m_buildingGrid->setDataSource(nullptr);
    m_data1->close();
    m_data2->close();
    if (m_workDb) {
        DropWorkTables(*m_workDb);
        mShellKt::CloseObjects(*m_workDb);
        m_workDb.reset();
    }
    if (m_sqlBuilder && Syubetu >= 0 && Syubetu <= 2) {
        TouBukkenSort[Syubetu].SortItem = m_sqlBuilder->SortParts();
        TouBukkenSort[Syubetu].SortMode = m_sqlBuilder->OrderParts();
    }
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    const SettingsFile dat(SettingsPaths::sysDatFile());
    cfg.writeNumber(u"Option"_qs, u"TouDispImageMode"_qs, ctl<VbCheckBox>(u"chkButtonImage"_qs)->isChecked() ? 1 : 0);
    for (int k = 0; k < 3; ++k) {
        cfg.write(u"Option"_qs, u"TouBukkenSortItem"_qs + QString::number(k), TouBukkenSort[k].SortItem);
        cfg.write(u"Option"_qs, u"TouBukkenSortMode"_qs + QString::number(k), TouBukkenSort[k].SortMode);
    }
    for (int k = 0; k < 3; ++k) {
        cfg.write(u"Option"_qs, u"TouSortItem"_qs + QString::number(k), TouSort[k].SortItem);
        cfg.write(u"Option"_qs, u"TouSortMode"_qs + QString::number(k), TouSort[k].SortMode);
    }
    // The footer height only of a lower panel in its normal size.
    if (PanelState.isEmpty())
        dat.writeNumber(u"Panel-62"_qs, u"Height"_qs, footerHeight());
    dat.writeNumber(u"Panel-62"_qs, u"Pin"_qs, ctl<QToolButton>(u"rbnSizeLock"_qs)->isChecked() ? 1 : 0);
    dat.write(u"TouUnit"_qs, u"Chusya"_qs, UnitChusya);
    dat.write(u"TouUnit"_qs, u"Hoken"_qs, UnitHoken);
    dat.write(u"TouUnit"_qs, u"Kikan"_qs, UnitKikan);
    dat.write(u"TouUnit"_qs, u"Torihiki"_qs, UnitTorihiki);

    // The owner comes back: the property register gets its list query again.
    if (QWidget* owner = OwnerHwnd.data()) {
        if (auto* list = dynamic_cast<IEstSrchOwner*>(owner)) {
            list->BuildingReturn(SyubetuChange ? Syubetu : -1);
            if (SyubetuChange)
                OwnerListRequery(list);
            else
                list->DBQuery_Search(OwnerQuery, false);
        }
        owner->setEnabled(true);
    }
    wait.release();
    emit Unloaded(Syubetu);
    delete MemberWindow.data();
    OwnerHwnd = nullptr;
    m_sqlBuilder.reset();
}

void fTouMast::OwnerListRequery(IEstSrchOwner* owner) {
    // The property list in the kind this window switched to, in the class group the
    // property window shows, sorted as the members were.
    const int group = owner->ClassFilterGroup();
    cSQLEstBuilder builder;
    builder.setWhereParts(QString());
    if (Syubetu >= 0 && Syubetu <= 2) {
        builder.setSortParts(TouBukkenSort[Syubetu].SortItem);
        builder.setOrderParts(TouBukkenSort[Syubetu].SortMode);
    }
    builder.setSyubetu(Syubetu);
    builder.setClassPattern(group == 1 ? 7 : group == 2 ? 8 : 0);
    // The columns of the property list's own layout of the kind.
    if (m_gridManager) {
        const QString key = m_gridManager->BuildKey(u"B"_qs, Syubetu);
        m_gridManager->Readfile(key, u"Bukken"_qs, Syubetu, false, false);
        m_gridManager->IncludeHiddenSortColumns(key, builder.IsClassAll(), builder.SortParts());
        const QString columns = m_gridManager->GetColumns(key, builder.IsClassAll(), true);
        if (!columns.isEmpty())
            builder.setSelectParts(columns);
    }
    owner->DBQuery_Search(builder.Build(true, false, QString()), true);
    owner->DBQuery_Change(builder.ClassGroup());
}
