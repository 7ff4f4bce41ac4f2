// fEstSrchEx: properties, show methods, life cycle and the controls.
#include "property/search/fEstSrchEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <unistd.h>

#include "core/config/PropertyGridManager.h"
#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsFile.h"
#include "core/config/WindowPlacement.h"
#include "core/data/cRoomConverter.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/input/cAsciiCode.h"
#include "core/input/cShadowTextBox.h"
#include "core/input/cTabOrder.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/cVFCheckPluralZone.h"
#include "ui/FormIcon.h"

// The one shared window: instance() makes it, loaded() looks at it, and Unload and the destructor
// clear it when it still points at their own object.
fEstSrchEx* fEstSrchEx::s_instance = nullptr;

namespace {

// The number of grid cells in one flow row; a widget that is to fill a row spans this many
// columns.
constexpr int kColumnsPerRow = 12;

// Controls flow into a container's grid layout, left to right; newRow starts a row.
void place(QWidget* container, QWidget* w) {
    // The next free cell is kept in the container itself, in the dynamic properties flowRow and
    // flowCol, which read as 0 until they are first set. A container without a grid layout is left
    // alone, so its widgets get a parent but no position here.
    auto* grid = qobject_cast<QGridLayout*>(container->layout());
    if (grid == nullptr)
        return;
    int row = container->property("flowRow").toInt();
    int col = container->property("flowCol").toInt();
    // The columns run from 0 to 11: a thirteenth widget finds flowCol at 12 and goes to column 0
    // of the next row.
    if (col >= kColumnsPerRow) {
        ++row;
        col = 0;
    }
    grid->addWidget(w, row, col);
    container->setProperty("flowRow", row);
    container->setProperty("flowCol", col + 1);
}

// Does nothing while the current row is still empty, so two calls in succession leave no blank
// row.
void newRow(QWidget* container) {
    if (container->property("flowCol").toInt() == 0)
        return;
    container->setProperty("flowRow", container->property("flowRow").toInt() + 1);
    container->setProperty("flowCol", 0);
}

// Makes the container without placing it; the caller puts it into a tab or hands it to the head.
// The same holds for frame(), whose box needs a place() call or a layout of its own.
QWidget* flowPanel(const QString& name, QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(4, 4, 4, 4);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    return w;
}

QGroupBox* frame(const QString& name, const QString& title, QWidget* parent) {
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(name);
    auto* g = new QGridLayout(f);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(2);
    return f;
}

// Builds the member names, such as "txtQuick(2)", in the form that cSrchItemRW takes apart again
// for its keys.
QString arrayName(const QString& name, int index) {
    return name + u'(' + QString::number(index) + u')';
}

// The list opens with an empty entry for "no condition". With from = 1 the list position equals
// the number: numbers(1, 12, 2) gives "", "01" to "12", with "03" at position 3. With from = 0 it
// is shifted by one, so "0" stands at position 1.
QStringList numbers(int from, int to, int width) {
    QStringList out{QString()};
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}

} // namespace

// ---------------------------------------------------------------- the shared window

fEstSrchEx& fEstSrchEx::instance() {
    // Creates the window on first use. Its controls exist after this call, but the load work waits
    // for a show method, so the caller can still set the kind and the builders.
    if (s_instance == nullptr)
        s_instance = new fEstSrchEx();
    return *s_instance;
}

// Null when there is no window. A window returned here may have been created without FormLoad
// having run.
fEstSrchEx* fEstSrchEx::loaded() { return s_instance; }

// Gives a window a number that stays the same for its lifetime, kept as a property on the window;
// a null window gives 0. The number becomes part of a file name in SearchItemsFileFor.
qint64 fEstSrchEx::WindowHandle(QWidget* window) {
    if (window == nullptr)
        return 0;
    static qint64 counter = 0;
    QVariant v = window->property("q5tavWindowHandle");
    if (!v.isValid()) {
        // The process id fills the digits above the last five, so windows of two running programs
        // get different numbers: process 1234 gives its first window 123400001. The multiplication
        // is done in 64 bits because a process id of 30000 already exceeds the 32-bit range.
        v = qint64(::getpid()) * 100000 + (++counter % 100000);
        window->setProperty("q5tavWindowHandle", v);
    }
    return v.toLongLong();
}

// One file for each user and caller window, so two callers of the same user do not overwrite each
// other's conditions.
QString fEstSrchEx::SearchItemsFileFor(QWidget* caller) {
    return AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QString::number(WindowHandle(caller))
           + QStringLiteral("EstSrchItems.ini");
}

// Unlike the items file, this path holds no window number: all callers of one user share the grid
// file.
QString fEstSrchEx::SearchGridFile() {
    return AppFolder() + QStringLiteral("system\\") + WindowsUserName() + QStringLiteral("EstSrchGrid");
}

// Returns the window, or null after showing the error when an AppError comes out of
// ShowUserSearch. Other exceptions pass through to the caller.
QWidget* fEstSrchEx::OpenUserSearch(QWidget* menu, int kind, int style) {
    fEstSrchEx& w = instance();
    // The kind has to be set before the show method, because FormLoad refuses to run while it is
    // -1.
    w.setSyubetu(kind);
    try {
        w.ShowUserSearch(menu, style);
    } catch (const AppError& e) {
        showError(e, {.title = QStringLiteral("物件検索"), .procedure = QStringLiteral("fEstSrchEx.ShowUserSearch")});
        return nullptr;
    }
    return &w;
}

// Form_Initialize.
fEstSrchEx::fEstSrchEx(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("fEstSrchEx"));
    setWindowTitle(QStringLiteral("物件検索"));
    FormIcon::set(*this);
    // Closing must not delete the window behind the code's back; Unload ends its life with
    // deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_systemFolderPath = AppFolder() + QStringLiteral("system\\");
    m_searchFilePath = m_systemFolderPath + WindowsUserName() + QStringLiteral("EstSrchItems.ini");
    m_systemFilePath = m_systemFolderPath + QStringLiteral("SysDat") + StoreContext().SelectNumber() + QStringLiteral(".ini");
    m_systemEnvFilePath = m_systemFolderPath + WindowsUserName() + QStringLiteral("SysEnv.ini");
    m_searchGridFilePath = SearchGridFile();
    // The controls come first, since the connect steps after it work on existing widgets. Nothing
    // here reads the master data; that waits for FormLoad.
    createControls();
    connectHandlers();
    connectInputHandlers();
    connectQuickHandlers();
    connectGridHandlers();
}

fEstSrchEx::~fEstSrchEx() {
    // The controls go after this object's members: their last focus and change events
    // must not reach the handlers.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    // The members are destroyed before the base class deletes the child widgets, so the grid has
    // to let go of its data source while that source still exists.
    m_grid->setDataSource(nullptr);
    // Unload may already have cleared the pointer and a new window may have taken it; that one
    // must stay registered.
    if (s_instance == this)
        s_instance = nullptr;
}

// ---------------------------------------------------------------- controls by name

VbTextBox* fEstSrchEx::txt(const QString& name) const { return qobject_cast<VbTextBox*>(m_controls.value(name)); }
// These lookups give null for an unknown name and also for a control of another kind. Callers use
// the result without a test, so the name must match the one given in createControls, including
// letter case.
VbComboBox* fEstSrchEx::cob(const QString& name) const { return qobject_cast<VbComboBox*>(m_controls.value(name)); }
VbCheckBox* fEstSrchEx::chk(const QString& name) const { return qobject_cast<VbCheckBox*>(m_controls.value(name)); }
QAbstractButton* fEstSrchEx::button(const QString& name) const {
    return qobject_cast<QAbstractButton*>(m_controls.value(name));
}

// Maps a grid's name to the object that runs its check list. These objects are made in FormLoad,
// so the answer is null before that, as it is for any other name.
cVFCheckGrid* fEstSrchEx::checkList(const QString& gridName) const {
    if (gridName == u"fgSyumoku")
        return m_syumoku.get();
    if (gridName == u"fgTokusen")
        return m_tokusen.get();
    if (gridName == u"fgTokusyoku")
        return m_tokusyoku.get();
    if (gridName == u"fgGazou")
        return m_gazou.get();
    return nullptr;
}

// Registers a widget in three ways: by name for the lookups, in creation order in m_controlOrder,
// and in the next cell of its container. The object name must be set before the call because it is
// the key; a second widget of the same name would replace the first in the lookup but not in the
// order list.
template <class T>
T* fEstSrchEx::add(T* widget, QWidget* container) {
    m_controls.insert(widget->objectName(), widget);
    m_controlOrder << widget;
    place(container, widget);
    return widget;
}

QLabel* fEstSrchEx::addLabel(const QString& name, const QString& caption, QWidget* container) {
    auto* l = new QLabel(caption, container);
    l->setObjectName(name);
    return add(l, container);
}

VbTextBox* fEstSrchEx::addText(const QString& name, QWidget* container, const QString& label) {
    // The caption is added first and so lands left of its field. It takes a cell of its own and is
    // named "lab" plus the field's name, such as "labtxtChinryo1".
    if (!label.isEmpty())
        addLabel(QStringLiteral("lab") + name, label, container);
    auto* t = new VbTextBox(name, container);
    t->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    return add(t, container);
}

VbComboBox* fEstSrchEx::addCombo(const QString& name, QWidget* container, bool editable, const QStringList& items,
                                 const QString& label) {
    if (!label.isEmpty())
        addLabel(QStringLiteral("lab") + name, label, container);
    auto* c = new VbComboBox(name, container, editable);
    // With no items given the combo starts empty, and its entries have to be added before anyone
    // selects a position in it.
    for (const QString& item : items)
        c->addItem(item);
    return add(c, container);
}

VbCheckBox* fEstSrchEx::addCheck(const QString& name, const QString& caption, QWidget* container) {
    return add(new VbCheckBox(name, caption, container), container);
}

QToolButton* fEstSrchEx::addRibbon(const QString& name, const QString& caption, QWidget* container) {
    auto* b = new QToolButton(container);
    b->setObjectName(name);
    b->setText(caption);
    b->setCheckable(true);
    b->setProperty("ribbon", true);
    return add(b, container);
}

QAbstractButton* fEstSrchEx::addButton(const QString& name, const QString& caption, QWidget* container) {
    auto* b = new QPushButton(caption, container);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return add(b, container);
}

QRadioButton* fEstSrchEx::addOption(const QString& name, const QString& caption, QWidget* container) {
    auto* o = new QRadioButton(caption, container);
    o->setObjectName(name);
    // Qt would otherwise group all radio buttons of one parent and refuse to uncheck the selected
    // one. cSrchItemRW restores each option by its own setChecked call, including
    // setChecked(false), which needs the buttons to be independent. Keeping one member selected is
    // then up to the code that handles the clicks.
    o->setAutoExclusive(false);
    return add(o, container);
}

FlexGrid* fEstSrchEx::addCheckGrid(const QString& name, QWidget* container) {
    auto* g = new FlexGrid(name, container);
    g->setMinimumHeight(60);
    return add(g, container);
}

// The three picture buttons of a check list: column count, enlarged window, all on or off.
void fEstSrchEx::addListButtons(const QString& name, QWidget* container) {
    const struct {
        const char16_t* picture;
        const char16_t* tip;
    } buttons[] = {{u"列", u"列数変更"}, {u"⇱", u"拡張表示"}, {u"✓", u"ALLチェック"}};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QToolButton(container);
        // The index tells the buttons apart, as in "pbTokusen(0)" for the column count, so the
        // order of the table above is part of the names.
        b->setObjectName(arrayName(name, i));
        b->setText(QString::fromUtf16(buttons[i].picture));
        b->setToolTip(QString::fromUtf16(buttons[i].tip));
        add(b, container);
    }
}

// Builds the whole widget tree once, from the constructor. The order of the calls matters twice:
// it decides the cell a control gets from the flow layout and its position in m_controlOrder.
// Combos that are created without items have to be filled later.
void fEstSrchEx::createControls() {
    auto* outer = new QVBoxLayout(this);
    // The window may be smaller than its panel (the minimum size is the window's own).
    outer->setSizeConstraint(QLayout::SetNoConstraint);
    // The result list spans the window from its left to its right and bottom edge; the
    // panel and the count bar keep 2 pixels from the sides.
    outer->setContentsMargins(0, 2, 0, 0);
    outer->setSpacing(2);
    // The condition panel above the result list: its frames keep their own size, only
    // the 特選 and 特色 frames follow the window's width (placeResultList gives it the
    // height that puts the list at its fixed top).
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("pnConditions"));
    outer->addWidget(m_panel);
    auto* top = new QVBoxLayout(m_panel);
    top->setContentsMargins(2, 0, 2, 0);
    top->setSpacing(2);

    // ---- head rows: kind buttons, check-list frames, commands and display options,
    // placed by placeHead (fEstSrchEx_head.cpp)
    m_head = new QWidget(m_panel);
    m_head->setObjectName(QStringLiteral("pnHead"));
    top->addWidget(m_head);
    // The head has no grid layout at this point, so place() returns at once for the controls put
    // directly into it. They are only registered, and installHeadLayout at the end arranges them.
    QWidget* head = m_head;
    // The index of a pbMove button is the kind number: ShowUserSearch passes m_syubetu straight to
    // pbMove_Click. The list of cmbSyubetsu has the same order.
    QGroupBox* users = frame(QStringLiteral("frUsers"), QStringLiteral("種別を変更します"), head);
    // The kind buttons stand one above the other.
    addButton(arrayName(QStringLiteral("pbMove"), 0), QStringLiteral("居住用を検索"), users);
    newRow(users);
    addButton(arrayName(QStringLiteral("pbMove"), 1), QStringLiteral("事業用を検索"), users);
    newRow(users);
    addButton(arrayName(QStringLiteral("pbMove"), 2), QStringLiteral("駐車場を検索"), users);
    // The marker of the current kind: a pointer left of its button and a frame round it.
    {
        QPixmap arrow(12, 16);
        arrow.fill(Qt::transparent);
        QPainter p(&arrow);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xE0, 0x20, 0x20));
        // A triangle with its tip at the right edge, halfway down the 12 by 16 picture.
        p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(12, 8), QPoint(0, 16)}));
        // Painting has to end before the label takes the pixmap; the painter would otherwise stay
        // active on it until the end of the block.
        p.end();
        m_imgMove = new QLabel(users);
        m_imgMove->setObjectName(QStringLiteral("imgMove"));
        m_imgMove->setPixmap(arrow);
        m_imgMove->setFixedSize(arrow.size());
        m_shpMove = new QFrame(users);
        m_shpMove->setObjectName(QStringLiteral("shpMove"));
        m_shpMove->setFrameShape(QFrame::Box);
        m_shpMove->setLineWidth(2);
        m_shpMove->setStyleSheet(QStringLiteral("QFrame#shpMove { border: 2px solid #E02020; background: transparent; }"));
        // The marker frame lies below the buttons, so it neither covers them nor takes their
        // clicks.
        m_shpMove->lower();
        // Pointer and frame are entered by hand instead of through add(): they can be found by
        // name but occupy no grid cell and do not appear in m_controlOrder.
        m_controls.insert(m_imgMove->objectName(), m_imgMove);
        m_controls.insert(m_shpMove->objectName(), m_shpMove);
        // The left margin is 12 + 12 = 24 pixels, which leaves a strip beside the buttons for the
        // pointer.
        users->layout()->setContentsMargins(m_imgMove->width() + 12, 8, 8, 8);
        static_cast<QGridLayout*>(users->layout())->setVerticalSpacing(10);
        users->installEventFilter(this);
    }
    QWidget* kind = flowPanel(QStringLiteral("pnKind"), head);
    addLabel(QStringLiteral("labSyubetsu"), QStringLiteral("種別"), kind);
    addCombo(QStringLiteral("cmbSyubetsu"), kind, false,
             {QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")});
    QGroupBox* syumoku = frame(QStringLiteral("frSyumoku"), QStringLiteral("種目"), head);
    addCheckGrid(QStringLiteral("fgSyumoku"), syumoku);
    addCheck(QStringLiteral("chkSyumokuNotSearch"), QStringLiteral("NOT検索"), syumoku);
    QGroupBox* tokusen = frame(QStringLiteral("frTokusen"), QStringLiteral("特選"), head);
    addCheckGrid(QStringLiteral("fgTokusen"), tokusen);
    addCheck(QStringLiteral("chkTokusenNotSearch"), QStringLiteral("NOT検索"), tokusen);
    addListButtons(QStringLiteral("pbTokusen"), tokusen);
    QGroupBox* tokusyoku = frame(QStringLiteral("frTokusyoku"), QStringLiteral("特色"), head);
    addCheckGrid(QStringLiteral("fgTokusyoku"), tokusyoku);
    addCheck(QStringLiteral("chkTokusyokuNotSearch"), QStringLiteral("NOT検索"), tokusyoku);
    addListButtons(QStringLiteral("pbTokusyoku"), tokusyoku);
    QGroupBox* quickFrame = frame(QStringLiteral("frQuick"), QString(), head);
    addButton(QStringLiteral("pbQuickSave"), QStringLiteral("保存"), quickFrame)->setToolTip(QStringLiteral("現在の検索条件を保存する。"));
    addButton(QStringLiteral("pbQuickOpen"), QStringLiteral("呼出"), quickFrame)->setToolTip(QStringLiteral("検索条件の呼び出しを行います。"));
    QGroupBox* owner2 = frame(arrayName(QStringLiteral("frOwner"), 2), QStringLiteral("表示図面"), head);
    addCheck(QStringLiteral("chkDeadline"), QStringLiteral("広告有効期限を表示する"), owner2);
    addRibbon(QStringLiteral("rbnDrawView"), QStringLiteral("通常"), owner2);
    addButton(QStringLiteral("pbSearch"), QStringLiteral("検索"), head);
    addButton(QStringLiteral("pbReset"), QStringLiteral("条件クリア"), head);
    addButton(QStringLiteral("pbSort"), QStringLiteral(" 複数ソート"), head);
    addButton(QStringLiteral("pbClose"), QStringLiteral("閉じる"), head);

    // ---- the main condition panel
    QGroupBox* bukken = frame(QStringLiteral("frBukken"), QStringLiteral("物件情報"), this);
    // Adding the frame to this layout makes m_panel its parent, although it was created with the
    // window as parent. The left alignment keeps it at its own width instead of stretching it. The
    // tab widget below is added in the same way.
    top->addWidget(bukken, 0, Qt::AlignLeft);
    QWidget* b = bukken;
    addLabel(QStringLiteral("labTrain"), QStringLiteral("沿線"), b);
    addCombo(QStringLiteral("cobTrain"), b, true);
    addLabel(QStringLiteral("labStation"), QStringLiteral("駅"), b);
    addCombo(QStringLiteral("cobStation1"), b, true);
    addCombo(QStringLiteral("cobStation2"), b, true);
    addLabel(QStringLiteral("labBus"), QStringLiteral("バス"), b);
    addCombo(QStringLiteral("cobBus"), b, true, {QString(), QStringLiteral("不可"), QStringLiteral("可")});
    addCombo(QStringLiteral("cobRange"), b, false, {QStringLiteral("徒歩"), QStringLiteral("距離")});
    // The empty entry shifts the list: "0" is at position 1 and "60" at position 61, so the text
    // gives the minutes and the position does not.
    addCombo(QStringLiteral("cobWalk"), b, true, numbers(0, 60, 1));
    addLabel(QStringLiteral("labWalk以下"), QStringLiteral("分以下"), b);
    // The postal code in its frame of this always-visible frame (shown in the list and
    // owner searches), then the address, which the counter search keeps too.
    QGroupBox* postal = frame(arrayName(QStringLiteral("frOwner"), 1), QString(), b);
    addLabel(QStringLiteral("lab郵便番号"), QStringLiteral("〒"), postal);
    addText(QStringLiteral("txtYubin"), postal);
    addButton(QStringLiteral("pbYubin"), QStringLiteral("検索"), postal);
    // frame() does not place its box, so the postal frame enters the row here. The whole frame
    // counts as one cell, whatever it holds.
    place(b, postal);
    addLabel(QStringLiteral("labAddress"), QStringLiteral("住所"), b);
    addText(QStringLiteral("txtAddress"), b);
    newRow(b);
    addText(QStringLiteral("txtChinryo1"), b, QStringLiteral("賃料"));
    addText(QStringLiteral("txtChinryo2"), b);
    addLabel(QStringLiteral("lab賃料円"), QStringLiteral("円"), b);
    addCheck(arrayName(QStringLiteral("chkInclude"), 0), QStringLiteral("共益費/管理費込"), b);
    addCheck(arrayName(QStringLiteral("chkInclude"), 1), QStringLiteral("駐車場料金込"), b);
    addLabel(QStringLiteral("labTuboChin"), QStringLiteral("坪賃料"), b);
    addText(QStringLiteral("txtTuboChin1"), b);
    addLabel(QStringLiteral("lab坪賃料1"), QStringLiteral("円"), b);
    addLabel(QStringLiteral("lab坪賃料から"), QStringLiteral("～"), b);
    addText(QStringLiteral("txtTuboChin2"), b);
    addLabel(QStringLiteral("lab坪賃料2"), QStringLiteral("円"), b);
    // The rent row has used exactly twelve cells, counting the caption that addText makes. flowCol
    // stands at 12, newRow moves on by one row and resets it, and place() then has nothing left to
    // wrap, so no row is lost.
    newRow(b);
    addText(QStringLiteral("txtNyukyohi1"), b, QStringLiteral("入居費"));
    addText(QStringLiteral("txtNyukyohi2"), b);
    addLabel(QStringLiteral("lab入居費円"), QStringLiteral("円"), b);
    addText(QStringLiteral("txtMenseki1"), b, QStringLiteral("面積"));
    addLabel(QStringLiteral("lab面積1"), QStringLiteral("㎡"), b);
    addText(QStringLiteral("txtMenseki2"), b);
    addLabel(QStringLiteral("lab面積2"), QStringLiteral("㎡"), b);
    addOption(arrayName(QStringLiteral("optUnit"), 0), QStringLiteral("㎡表記"), b);
    addOption(arrayName(QStringLiteral("optUnit"), 1), QStringLiteral("坪表記"), b);
    addLabel(QStringLiteral("lab階"), QStringLiteral("階数"), b);
    addCombo(QStringLiteral("cobKai"), b, true,
             {QString(), QStringLiteral("地下を含む"), QStringLiteral("１階を含む"), QStringLiteral("２階を含む"),
              QStringLiteral("３階以上を含む"), QStringLiteral("複数階")});
    newRow(b);
    addLabel(QStringLiteral("labMadori"), QStringLiteral("間取"), b);
    addCombo(QStringLiteral("cobHeyasuu1"), b, true);
    addCombo(QStringLiteral("cobMadori1"), b, true);
    addLabel(QStringLiteral("labMadoから"), QStringLiteral("～"), b);
    addCombo(QStringLiteral("cobHeyasuu2"), b, true);
    addCombo(QStringLiteral("cobMadori2"), b, true);
    addLabel(QStringLiteral("labHeyaType"), QStringLiteral("タイプ"), b);
    addCombo(QStringLiteral("cobHeyaType"), b, true);
    addCheck(QStringLiteral("chkNyukyo"), QStringLiteral("即引渡可"), b);
    newRow(b);
    const QStringList units{QString(), QStringLiteral("ヶ月"), QStringLiteral("万円"), QStringLiteral("円")};
    addText(QStringLiteral("txtReikin"), b, QStringLiteral("礼金"));
    addCombo(QStringLiteral("cobReikin"), b, true, units);
    addText(QStringLiteral("txtSikikin"), b, QStringLiteral("敷金"));
    addCombo(QStringLiteral("cobSikikin"), b, true, units);
    addText(QStringLiteral("txtHosyou"), b, QStringLiteral("保証金"));
    addCombo(QStringLiteral("cobHosyou"), b, true, units);
    addText(QStringLiteral("txtChukai"), b, QStringLiteral("仲介手数料"));
    addCombo(QStringLiteral("cobChukai"), b, true,
             {QString(), QStringLiteral("％"), QStringLiteral("ヶ月"), QStringLiteral("万円"), QStringLiteral("円")});
    newRow(b);
    addLabel(QStringLiteral("lab築年"), QStringLiteral("築年月"), b);
    // The capital C is part of the key: the lookup by name distinguishes case, so this combo is
    // "CobTikuY1" while its counterpart is "cobTikuY2".
    addCombo(QStringLiteral("CobTikuY1"), b, true);
    addLabel(QStringLiteral("lab建築年1"), QStringLiteral("年"), b);
    addCombo(QStringLiteral("CobTikuM1"), b, true, numbers(1, 12, 2));
    addLabel(QStringLiteral("lab建築月1"), QStringLiteral("月"), b);
    addLabel(QStringLiteral("lab築年月から"), QStringLiteral("～"), b);
    addCombo(QStringLiteral("cobTikuY2"), b, true);
    addLabel(QStringLiteral("lab建築年2"), QStringLiteral("年"), b);
    addCombo(QStringLiteral("cobTikuM2"), b, true, numbers(1, 12, 2));
    addLabel(QStringLiteral("lab建築月2"), QStringLiteral("月"), b);
    newRow(b);
    addLabel(QStringLiteral("lab築年数"), QStringLiteral("築年数"), b);
    addLabel(QStringLiteral("Label22"), QStringLiteral("築"), b);
    addText(QStringLiteral("txtChikunensu"), b);
    addLabel(QStringLiteral("Label21"), QStringLiteral("年以内"), b);
    addLabel(QStringLiteral("labChikunen"), QString(), b);
    addCheck(QStringLiteral("chkShinchiku"), QStringLiteral("新築"), b);
    addLabel(QStringLiteral("lab車長"), QStringLiteral("車長"), b);
    addText(QStringLiteral("txtSyatyo"), b);
    addLabel(QStringLiteral("labParking1"), QStringLiteral("cm 以上"), b);
    addLabel(QStringLiteral("lab車幅"), QStringLiteral("車幅"), b);
    addText(QStringLiteral("txtSyahaba"), b);
    addLabel(QStringLiteral("labParking2"), QStringLiteral("cm 以上"), b);
    addLabel(QStringLiteral("lab車高"), QStringLiteral("車高"), b);
    addText(QStringLiteral("txtSyako"), b);
    addLabel(QStringLiteral("labParking3"), QStringLiteral("cm 以上"), b);
    addLabel(QStringLiteral("lab重量"), QStringLiteral("重量"), b);
    addText(QStringLiteral("txtZyuryo"), b);
    addLabel(QStringLiteral("labParking4"), QStringLiteral("ｔ 以上"), b);

    // ---- condition tabs
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    top->addWidget(m_tabs, 0, Qt::AlignLeft);
    QWidget* t1 = flowPanel(QStringLiteral("tab1"), m_tabs);
    m_tabs->addTab(t1, QStringLiteral("管理情報"));
    // Created without entries. ShowSearch and ShowOwnerSearch select in it by position, so the
    // list has to be filled by the time they do.
    addCombo(QStringLiteral("cobClass"), t1, false, {}, QStringLiteral("区分"));
    // Position 1, 公開, is set by number in applyForcePublish and ShowOwnerSearch; moving the
    // entries would change what a forced publication search asks for.
    addCombo(QStringLiteral("cobHpUp"), t1, false,
             {QStringLiteral("全て"), QStringLiteral("公開"), QStringLiteral("未公開")}, QStringLiteral("HP"));
    // The entries of this combo are chosen by their item data and not by position, so they need
    // that data when they are added.
    addCombo(QStringLiteral("cobBukkenKokai"), t1, false, {}, QStringLiteral("物件公開"));
    addLabel(QStringLiteral("lbl画像公開"), QStringLiteral("画像公開"), t1);
    addCombo(QStringLiteral("cobGazoKokai"), t1, false,
             {QStringLiteral("全て"), QStringLiteral("一般公開"), QStringLiteral("会員公開")});
    addCombo(QStringLiteral("cobAdPermit"), t1, false,
             {QStringLiteral("全て"), QStringLiteral("可"), QStringLiteral("不可")}, QStringLiteral("広告"));
    newRow(t1);
    addCombo(QStringLiteral("cobPortal"), t1, false,
             {QStringLiteral("全て"), QStringLiteral("公開"), QStringLiteral("非公開")}, QStringLiteral("ポータル"));
    addCombo(QStringLiteral("cobGoogleMap"), t1, false,
             {QStringLiteral("全て"), QStringLiteral("公開"), QStringLiteral("非公開")}, QStringLiteral("GoogleMap"));
    addCombo(QStringLiteral("cobMeyasu"), t1, false, {QString(), QStringLiteral("表示"), QStringLiteral("非表示")},
             QStringLiteral("めやす表示"));
    addCombo(QStringLiteral("cobRank"), t1, true, {}, QStringLiteral("区分"));
    addCombo(QStringLiteral("cmbTantousha"), t1, true, {}, QStringLiteral("担当者"));
    newRow(t1);
    addLabel(QStringLiteral("labkKouzou"), QStringLiteral("建物構造"), t1);
    addCombo(QStringLiteral("cobKouzou"), t1, true);
    addCombo(QStringLiteral("cobGenkyo"), t1, true, {}, QStringLiteral("現況"));
    addCombo(QStringLiteral("cobGazou"), t1, false, {QStringLiteral("なし"), QStringLiteral("あり")},
             QStringLiteral("画像"));
    newRow(t1);
    // The property and agent lookups, the memo and the number range and code.
    const QStringList andOr{QStringLiteral("AND"), QStringLiteral("OR")};
    addLabel(QStringLiteral("labBukken"), QStringLiteral("物件名"), t1);
    addText(QStringLiteral("txtBukken"), t1);
    addLabel(QStringLiteral("labGyousya"), QStringLiteral("業者名"), t1);
    addText(QStringLiteral("txtGyousya"), t1);
    addCombo(QStringLiteral("cobConnect2"), t1, false, andOr);
    addCheck(QStringLiteral("chkZisya"), QStringLiteral("自社"), t1);
    newRow(t1);
    addLabel(QStringLiteral("labMemo"), QStringLiteral("メモ"), t1);
    addText(QStringLiteral("txtMemo"), t1);
    addCombo(QStringLiteral("cobConnect"), t1, false, andOr);
    addLabel(QStringLiteral("labBukkenCode"), QStringLiteral("物件ｺｰﾄﾞ"), t1);
    addText(QStringLiteral("txtBukkenCode"), t1);
    addLabel(QStringLiteral("labBukkenNo"), QStringLiteral("物件番号"), t1);
    addText(QStringLiteral("txtBukkenNo1"), t1);
    addLabel(QStringLiteral("labBukkenNoから"), QStringLiteral("～"), t1);
    addText(QStringLiteral("txtBukkenNo2"), t1);
    newRow(t1);
    addCheckGrid(QStringLiteral("fgGazou"), t1);

    QWidget* t2 = flowPanel(QStringLiteral("tab2"), m_tabs);
    m_tabs->addTab(t2, QStringLiteral("管理情報2"));
    const QStringList match{QStringLiteral("部分一致"), QStringLiteral("完全一致")};
    addText(QStringLiteral("txtTokusyoku"), t2, QStringLiteral("特色ワード"));
    addCombo(QStringLiteral("cobConnect1"), t2, false, andOr);
    addText(QStringLiteral("txtFreeText"), t2, QStringLiteral("ﾌﾘｰﾃｷｽﾄ"));
    addCombo(QStringLiteral("cobConnect4"), t2, false, andOr);
    newRow(t2);
    addLabel(QStringLiteral("lab小学校区"), QStringLiteral("小学校区"), t2);
    addCombo(QStringLiteral("cobSyougaku"), t2, true);
    addLabel(QStringLiteral("lab中学校区"), QStringLiteral("中学校区"), t2);
    addCombo(QStringLiteral("cobChuugaku"), t2, true);
    addLabel(QStringLiteral("labChgQuery"), QStringLiteral("学区検索方法"), t2);
    addCombo(QStringLiteral("cobChgQuery"), t2, false, match);
    newRow(t2);
    addLabel(QStringLiteral("labWebコメント"), QStringLiteral("Web(携帯)ｺﾒﾝﾄ"), t2);
    addText(QStringLiteral("txtWebComm"), t2);
    addCombo(QStringLiteral("cobConnect3"), t2, false, andOr);
    addCheck(QStringLiteral("chkComment"), QStringLiteral("Web(携帯)ｺﾒﾝﾄ空検索"), t2);
    newRow(t2);
    for (int i = 1; i <= 3; ++i) {
        addLabel(QStringLiteral("labFree%1").arg(i), QStringLiteral("フリー%1").arg(i), t2);
        addCombo(QStringLiteral("cobFree%1").arg(i), t2, true);
        addCombo(QStringLiteral("cobChgQueryFree%1").arg(i), t2, false, match);
    }
    newRow(t2);
    addOption(arrayName(QStringLiteral("opYoutube"), 0), QStringLiteral("指定なし"), t2);
    addOption(arrayName(QStringLiteral("opYoutube"), 1), QStringLiteral("投稿なし"), t2);
    addOption(arrayName(QStringLiteral("opYoutube"), 2), QStringLiteral("投稿あり"), t2);
    QGroupBox* evaluation = frame(QStringLiteral("frEvaluation"), QStringLiteral("評価"), t2);
    addText(QStringLiteral("txtEvaluation1"), evaluation, QStringLiteral("評価点"));
    addText(QStringLiteral("txtEvaluation2"), evaluation);
    // The evaluation frame goes into the tab as one cell, after its own two fields have been laid
    // out inside it.
    place(t2, evaluation);

    QWidget* t3 = flowPanel(QStringLiteral("tab3"), m_tabs);
    m_tabs->addTab(t3, QStringLiteral("管理情報3"));
    addLabel(QStringLiteral("lab確認予定日"), QStringLiteral("確認予定日"), t3);
    addOption(arrayName(QStringLiteral("opKakunin"), 0), QStringLiteral("指定なし"), t3);
    addOption(arrayName(QStringLiteral("opKakunin"), 1), QStringLiteral("過去"), t3);
    addOption(arrayName(QStringLiteral("opKakunin"), 2), QStringLiteral("未来"), t3);
    addText(QStringLiteral("txtKakunin"), t3);
    addLabel(QStringLiteral("lab確認予定日数"), QStringLiteral("日以内"), t3);
    addCheck(QStringLiteral("chkKaku"), QStringLiteral("確認日空検索"), t3);
    newRow(t3);
    // The two lists run in parallel. Positions 0 to 3 also number the pbDate buttons; the last
    // group, "Money", has no such button and takes its caption as the frame title.
    const QStringList dateGroups{QStringLiteral("Kaku"), QStringLiteral("Tou"), QStringLiteral("Hen"),
                                 QStringLiteral("Sei"), QStringLiteral("Money")};
    const QStringList dateCaptions{QStringLiteral("確認日"), QStringLiteral("登録日"), QStringLiteral("編集日"),
                                   QStringLiteral("成約日"), QStringLiteral("賃料変更履歴")};
    for (int g = 0; g < dateGroups.size(); ++g) {
        const QString& s = dateGroups[g];
        // The rent-change group stands in its frame "賃料変更履歴  ": the history switch,
        // then "変更日" and the date combos.
        QWidget* into = t3;
        if (g < 4) {
            addButton(arrayName(QStringLiteral("pbDate"), g), dateCaptions[g], t3);
        } else {
            QGroupBox* money = frame(QStringLiteral("frMoney"), QStringLiteral("賃料変更履歴  "), t3);
            into = money;
            addCombo(QStringLiteral("cobMoney"), money, false, {QString(), QStringLiteral("あり"), QStringLiteral("なし")});
            addLabel(QStringLiteral("labMoneyDate"), QStringLiteral("変更日"), money);
        }
        // The first letter of the combo names varies by group and part. "Kaku" gives
        // "cobKakuYY(0)" but "CobKakuMM(0)" and "CobKakuDD(0)", "Tou" gives "Cob" for all three,
        // and "Money" gives "cob" for all three. Lookups depend on this exact spelling.
        const bool lowerYear = s == u"Kaku" || s == u"Money";
        const bool lowerRest = s == u"Money";
        // Each group gets two sets of year, month and day combos, members 0 and 1 of their arrays.
        // The year lists start empty, while months and days carry fixed two-digit entries after a
        // blank.
        for (int e = 0; e < 2; ++e) {
            addCombo(arrayName((lowerYear ? QStringLiteral("cob") : QStringLiteral("Cob")) + s + QStringLiteral("YY"), e), into, true);
            addCombo(arrayName((lowerRest ? QStringLiteral("cob") : QStringLiteral("Cob")) + s + QStringLiteral("MM"), e), into, true,
                     numbers(1, 12, 2));
            addCombo(arrayName((lowerRest ? QStringLiteral("cob") : QStringLiteral("Cob")) + s + QStringLiteral("DD"), e), into, true,
                     numbers(1, 31, 2));
        }
        if (into != t3) {
            // the frame spans its row
            if (auto* grid = qobject_cast<QGridLayout*>(t3->layout()))
                grid->addWidget(into, t3->property("flowRow").toInt(), 0, 1, kColumnsPerRow);
            // The frame was put into the layout directly, so the flow position knows nothing of
            // it. Marking the row as full makes the following newRow step past it; at 0 newRow
            // would do nothing and the next control would land on the frame.
            t3->setProperty("flowCol", kColumnsPerRow);
        }
        newRow(t3);
    }

    QWidget* t4 = flowPanel(QStringLiteral("tab4"), m_tabs);
    m_tabs->addTab(t4, QStringLiteral("複数沿線・駅検索"));
    addText(QStringLiteral("txtFindText"), t4);
    addButton(QStringLiteral("pbFindText"), QStringLiteral("検索"), t4);
    addButton(QStringLiteral("pbZoneClear"), QStringLiteral("クリア"), t4);
    newRow(t4);
    auto* zone = new FlexGrid(QStringLiteral("fgPluralZone"), t4);
    zone->setMinimumHeight(120);
    // The grid spans all twelve columns, which place() cannot do, so it is laid out and registered
    // by hand. Row 1 is the row below the search box and its two buttons.
    static_cast<QGridLayout*>(t4->layout())->addWidget(zone, 1, 0, 1, kColumnsPerRow);
    m_controls.insert(zone->objectName(), zone);
    m_controlOrder << zone;

    QWidget* t5 = flowPanel(QStringLiteral("tab5"), m_tabs);
    m_tabs->addTab(t5, QStringLiteral("番号指定検索"));
    const QStringList quick{QStringLiteral("物件番号"), QStringLiteral("物件コード"), QStringLiteral("ﾚｲﾝｽﾞ番号")};
    for (int i = 0; i < 3; ++i)
        addRibbon(arrayName(QStringLiteral("rbnQuick"), i), quick[i], t5);
    addButton(QStringLiteral("pbAdd"), QStringLiteral("追加"), t5);
    addButton(QStringLiteral("pbDel"), QStringLiteral("削除"), t5);
    newRow(t5);
    // Ribbon, text box and list with the same index belong together. As each loop starts a fresh
    // row at column 0, they also stand one below the other in the same column.
    for (int i = 0; i < 3; ++i)
        addText(arrayName(QStringLiteral("txtQuick"), i), t5);
    newRow(t5);
    for (int i = 0; i < 3; ++i) {
        FlexGrid* g = addCheckGrid(arrayName(QStringLiteral("fgQuick"), i), t5);
        // A single column and no rows: the number list starts empty, and ShowSearch empties it
        // again when there is no saved grid file.
        g->setCols(1);
        g->setRows(0);
    }

    // Spare height collects here at the bottom, so the frames and tabs above keep their own
    // height.
    top->addStretch(1);

    // ---- count, select-all toggle, result list and its SQL log
    top = outer;
    auto* bar = new QHBoxLayout();
    bar->setContentsMargins(2, 0, 2, 0);
    m_countBar = bar;
    top->addLayout(bar);
    auto* count = new QLabel(this);
    count->setObjectName(QStringLiteral("pnCount"));
    count->setFrameShape(QFrame::Panel);
    count->setMinimumWidth(100);
    count->installEventFilter(this);
    m_controls.insert(count->objectName(), count);
    m_controlOrder << count;
    auto* allSel = new QToolButton(this);
    allSel->setObjectName(QStringLiteral("RbnAllSel"));
    allSel->setText(QStringLiteral("全選択"));
    // Hidden from the start; ShowSearch makes it visible in the building mode.
    allSel->setVisible(false);
    m_controls.insert(allSel->objectName(), allSel);
    m_controlOrder << allSel;
    bar->addSpacing(18 - bar->contentsMargins().left());  // the toggle at 18 pixels
    bar->addWidget(allSel);
    bar->addStretch(1);
    bar->addWidget(count);

    auto* results = new QGridLayout();
    top->addLayout(results, 1);
    m_grid = new FlexGrid(QStringLiteral("VSFlexGrid1"), this);
    // At the least window size the list gives up its room before the panel does: the
    // panel's rows never stand on one another.
    m_grid->setMinimumHeight(60);
    results->addWidget(m_grid, 0, 0);
    m_sqlLog = new QPlainTextEdit(this);
    m_sqlLog->setObjectName(QStringLiteral("RichTextBox1"));
    m_sqlLog->setReadOnly(true);
    m_sqlLog->setLineWrapMode(QPlainTextEdit::NoWrap);  // one statement, one line
    m_sqlLog->setVisible(false);
    // The log shares cell 0, 0 with the result list. Showing one and hiding the other swaps them
    // in place without a change to the layout.
    results->addWidget(m_sqlLog, 0, 0);
    // The list and the log can be found by name but are left out of m_controlOrder.
    m_controls.insert(m_grid->objectName(), m_grid);
    m_controls.insert(m_sqlLog->objectName(), m_sqlLog);

    // Frames take the panel colour.
    for (QGroupBox* f : findChildren<QGroupBox*>()) {
        // frame() does not register its boxes, so they all become known by name here. This has to
        // come after the last frame has been created.
        m_controls.insert(f->objectName(), f);
        f->setStyleSheet(QStringLiteral("QGroupBox { background-color: #BFDFFF; }"));
    }
    // Runs last because it arranges head controls that must all exist by now.
    installHeadLayout(m_head);
}

// ---------------------------------------------------------------- life cycle

// Form_Load, run by the first show method.
void fEstSrchEx::FormLoad() {
    // A second show method on the same window skips the load, so the check lists and the room data
    // are not built again.
    if (m_loaded)
        return;
    // -1 stands for a kind that was not set. This test and the next come before anything is
    // created, so a refused load leaves no half-built state.
    if (m_syubetu == -1)
        throw VbError(17, QStringLiteral("物件検索: 種別が設定されていません。"), QStringLiteral("fEstSrchEx.Form_Load"));
    // ShowUserSearch makes its own builder and grid manager just before the load. The list and
    // owner searches make none, so their caller has to supply both first.
    if (m_gridManager == nullptr || m_builder == nullptr)
        throw VbError(17, QStringLiteral("物件検索: 検索条件の作成先が設定されていません。"),
                      QStringLiteral("fEstSrchEx.Form_Load"));
    // The item data of the publication state that applyForcePublish selects. ShowOwnerSearch looks
    // for the same value, written there as a literal, so the two have to change together.
    m_defaultPublishItem = 4;
    m_rooms = std::make_unique<cRoomConverter>();
    // The converter needs the path and the password of the database before ReadMadori.
    m_rooms->setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    m_rooms->setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    m_rooms->ReadMadori();
    mShellKt::LoadMasterData();
    m_syumoku = std::make_unique<cVFCheckGrid>();
    m_tokusen = std::make_unique<cVFCheckGrid>();
    m_tokusyoku = std::make_unique<cVFCheckGrid>();
    m_gazou = std::make_unique<cVFCheckGrid>();
    m_zone = std::make_unique<cVFCheckPluralZone>();
    // Set before the remaining steps, not at the end. When one of those fails, Unload takes its
    // full branch with settings and check window; when an earlier step fails, that branch is
    // skipped.
    m_loaded = true;
    connectCheckListEvents();
    SetControlLimits();
    SetTabOrder();
    LoadSearchSettings();
    ClearConditions();
    mShellKt::ConnectDataControl(m_data);
}

// FormLoad; a failing load unloads the window before the error goes on.
void fEstSrchEx::loadOrUnload() {
    try {
        FormLoad();
    } catch (...) {
        // Unload also clears the shared pointer, so the next instance() call starts with a fresh
        // window. It deletes by deleteLater, which keeps this object valid while the error travels
        // on through the show method.
        Unload();
        throw;
    }
}

// A forced publication search: published on the website, and the default publication
// item unless the list already asks for one of the published states.
void fEstSrchEx::applyForcePublish() {
    cob(QStringLiteral("cobHpUp"))->setListIndex(1);
    VbComboBox* publish = cob(QStringLiteral("cobBukkenKokai"));
    // Without a selection the value is -1, which counts as neither 0 nor 2 and leaves the combo
    // unchanged.
    const int data = publish->listIndex() >= 0 ? publish->itemData(publish->listIndex()) : -1;
    // States 0 and 2 are replaced by the entry whose data is m_defaultPublishItem: data 2 moves to
    // the entry with 4, while data 3 stays. When no entry carries that data, the selection
    // remains.
    if (data == 0 || data == 2)
        for (int i = 0; i < publish->listCount(); ++i)
            if (publish->itemData(i) == m_defaultPublishItem)
                publish->setListIndex(i);
}

void fEstSrchEx::showWithFocus() {
    // The window is shown first because isVisible() is false for every child of a hidden window.
    // The focus stays where it is when the line combo is hidden or disabled.
    show();
    if (QWidget* train = cob(QStringLiteral("cobTrain")); train->isVisible() && train->isEnabled())
        train->setFocus();
}

// The entry number keeps the saved placements apart: 0 for the list search and 1 for the owner
// search. A maximized or minimized window is left as it is.
void fEstSrchEx::placeFromWindowState(int entry) {
    holdLeastSize();
    if (isMaximized() || isMinimized())
        return;
    SysLib::RestoreWindowPos(this, entry, 1000, 700);
}

// The counter search, show mode 0. It differs from the other two in owning its builder and grid
// manager, covering the primary screen and starting through the kind button instead of restoring
// stored conditions.
void fEstSrchEx::ShowUserSearch(QWidget* hWnd, int eStyle) {
    m_showMode = 0;
    holdLeastSize();
    m_owner = hWnd;
    m_defaultClassIndex = 0;
    m_viewStyle = eStyle;
    m_ownBuilder = std::make_unique<cSQLEstBuilder>();
    m_ownBuilder->setClassPattern(0);
    m_ownGridManager = NewPropertyGridManager(m_systemFolderPath);
    // m_builder and m_gridManager only borrow. Replacing the owned objects destroys those of an
    // earlier call, so both pointers have to be set again before loadOrUnload uses them.
    m_builder = m_ownBuilder.get();
    m_gridManager = m_ownGridManager.get();
    loadOrUnload();
    // The whole screen at 0, 0, untitled and on top until the start-up password lets it
    // close.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Changing the window flags hides a visible window, so this part has to come before
    // showWithFocus. The screen rectangle is remembered because holdCounterPlace later brings the
    // window back to it; without a screen it is not set here.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        m_counterPlace = screen->geometry();
        holdLeastSize();
        setGeometry(m_counterPlace);
    }
    SetupSearchPanel(false);
    // Runs the handler of the button for the current kind, so the first display takes the same
    // path as a change of kind by the user.
    pbMove_Click(m_syubetu);
    showWithFocus();
}

// The list search, show mode 1. Values are laid over each other in a fixed order: first the stored
// conditions, then the agent, the class and the forced publication given by the caller, and the
// list is refreshed last.
void fEstSrchEx::ShowSearch(QWidget* hWnd, int nClass, int eStyle, bool, bool blnToumode) {
    m_viewStyle = eStyle;
    m_owner = hWnd;
    m_showMode = 1;
    m_defaultClassIndex = nClass;
    m_buildingMode = blnToumode;
    if (blnToumode)
        button(QStringLiteral("RbnAllSel"))->setVisible(true);
    placeResultList();
    loadOrUnload();
    placeFromWindowState(0);
    SetupSearchPanel(false);
    DBQuery_Restore();
    // The agent is applied after DBQuery_Restore, so it wins over a restored one. Type 2 sets the
    // own-company box from m_agentIndex; types 1 and 3 need a number above 0. Any other type
    // leaves the restored conditions alone.
    if (m_agentType == 2) {
        chk(QStringLiteral("chkZisya"))->setValue(m_agentIndex);
    } else if ((m_agentType == 1 || m_agentType == 3) && m_agentNumber > 0) {
        VbTextBox* agent = txt(QStringLiteral("txtGyousya"));
        agent->setText(m_agentName);
        // The box shows the name while its tag carries the agent's number. Both the box and its
        // AND/OR combo are then locked, so name and number cannot drift apart by typing.
        agent->setTag(QString::number(m_agentNumber));
        agent->setEnabled(false);
        cob(QStringLiteral("cobConnect2"))->setEnabled(false);
    }
    cob(QStringLiteral("cobClass"))->setListIndex(nClass);
    if (ForcePublish)
        applyForcePublish();
    GetDefaultSortParts();
    CheckRestoredConditions();
    // Without a saved grid file there are no number lists to restore, and a window that is used
    // again may still hold old ones. Lists and boxes are emptied together, then the tab state is
    // brought in line. nativePath is needed because the stored path is written with backslashes.
    if (!QFile::exists(AppEnv::nativePath(m_searchGridFilePath))) {
        for (int i = 0; i < 3; ++i) {
            FlexGrid* g = qobject_cast<FlexGrid*>(control(QStringLiteral("fgQuick(%1)").arg(i)));
            g->setRows(0);
            txt(QStringLiteral("txtQuick(%1)").arg(i))->setText(QString());
        }
        EnableConditionTab();
    }
    // The list is filled before the window is shown, from the class pattern the builder holds
    // after the conditions above.
    RefreshResultList(m_builder->ClassPattern(), false);
    showWithFocus();
}

// Stores the agent and then runs the list search, which reads these members after restoring the
// conditions; setting them after the call would have no effect on this display.
void fEstSrchEx::ShowAgentSearch(QWidget* hWnd, int eAgentType, qint64 nNumber, const QString& sName, int nClass,
                                 int eStyle, bool bChange, int sIndex) {
    m_agentType = eAgentType;
    m_agentNumber = nNumber;
    m_agentName = sName;
    m_agentIndex = sIndex;
    ShowSearch(hWnd, nClass, eStyle, bChange, false);
}

void fEstSrchEx::ShowShubetuChSearch(QWidget* hWnd, int nIndex, int nClass, int eStyle, bool bChange) {
    // Has to be set before ShowOwnerSearch, which loads the window and fills the list before it
    // returns.
    m_kindChangeMode = 1;
    ShowOwnerSearch(hWnd, nIndex, nClass, eStyle, bChange, false, false);
}

void fEstSrchEx::ShowOwnerSearch(QWidget* hWnd, int nIndex, int nClass, int eStyle, bool, bool bAnalysis,
                                 bool bTaxMode) {
    m_owner = hWnd;
    m_defaultClassIndex = nClass;
    m_viewStyle = eStyle;
    // Show mode 2, the owner search. Like the list search it restores the stored conditions first
    // and then lays the caller's values over them.
    m_showMode = 2;
    m_analysisMode = bAnalysis;
    m_taxMode = bTaxMode;
    loadOrUnload();
    placeFromWindowState(1);
    SetupSearchPanel(false);
    DBQuery_Restore();
    // nIndex is the list position selected now, while nClass is merely kept as the default. In
    // ShowSearch one argument serves both purposes.
    cob(QStringLiteral("cobClass"))->setListIndex(nIndex);
    if (ForcePublish)
        applyForcePublish();
    // Stricter than applyForcePublish: the entry with data 4 is selected whatever state was
    // restored. The result is stored at once, so the stored conditions carry the forced values
    // too.
    if (HpCustom) {
        cob(QStringLiteral("cobHpUp"))->setListIndex(1);
        VbComboBox* publish = cob(QStringLiteral("cobBukkenKokai"));
        for (int i = 0; i < publish->listCount(); ++i)
            if (publish->itemData(i) == 4)
                publish->setListIndex(i);
        DBQuery_Store();
    }
    GetDefaultSortParts();
    CheckRestoredConditions();
    RefreshResultList(m_builder->ClassPattern(), false);
    showWithFocus();
}

namespace {
// Deletes a file even when it is marked read-only, by giving the owner write permission first. A
// missing file is passed over, and a failed removal is not reported.
void removeWritable(const QString& path) {
    const QString native = AppEnv::nativePath(path);
    if (QFile::exists(native)) {
        QFile::setPermissions(native, QFile::permissions(native) | QFile::WriteOwner);
        QFile::remove(native);
    }
}
} // namespace

// Conditions and number lists are removed together, so a later restore cannot combine one with a
// leftover of the other.
void fEstSrchEx::DeleteSearchItemsFile() {
    for (const QString& path : {m_searchFilePath, m_searchGridFilePath})
        removeWritable(path);
}

// Works with or without an open window. An open one takes over the given items path, keeps it, and
// deletes its own pair of files; otherwise the paths are used directly.
void fEstSrchEx::DeleteSearchItemsFile(const QString& itemsFile) {
    if (fEstSrchEx* search = loaded()) {
        search->setSearchFilePath(itemsFile);
        search->DeleteSearchItemsFile();
        return;
    }
    removeWritable(itemsFile);
    removeWritable(SearchGridFile());
}

// Form_Unload; the window object goes with it.
void fEstSrchEx::Unload() {
    // The flag stops a second run when one of the steps below leads back here, and it tells
    // closeEvent to let the close through.
    if (m_unloading)
        return;
    m_unloading = true;
    if (m_loaded) {
        // The list search drops its stored files when it ends; the other modes leave them in
        // place.
        if (m_showMode == 1)
            DeleteSearchItemsFile();
        const SettingsFile settings(m_systemFilePath);
        // The drawing choice and the deadline box are saved while their controls still exist, and
        // only for a window whose load got as far as setting m_loaded.
        settings.write(QStringLiteral("SrchSetting-0"), QStringLiteral("DrawingType"),
                       button(QStringLiteral("rbnDrawView"))->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        settings.write(QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"),
                       QString::number(chk(QStringLiteral("chkDeadline"))->value()));
        CloseCheckWindow();
    }
    closeDrawView();
    // Cleared before the deferred deletion, so a call of instance() in the meantime creates a new
    // window and does not return this one.
    if (s_instance == this)
        s_instance = nullptr;
    hide();
    // The list releases its source before the data is closed, so it cannot draw from closed data.
    m_grid->setDataSource(nullptr);
    m_data.close();
    // Deferred because Unload can be called from this window's own closeEvent or from inside a
    // show method; an immediate delete would pull the object from under the running code.
    deleteLater();
}

void fEstSrchEx::closeEvent(QCloseEvent* e) {
    if (m_unloading) {
        e->accept();
        return;
    }
    // A close by program code (the program's end) unloads the window without the close
    // button: no query goes to the caller and no placement is kept.
    if (!e->spontaneous()) {
        Unload();
        e->accept();
        return;
    }
    // The event is refused in both remaining cases: Qt must not hide the window by itself, since
    // pbClose_Click decides what happens in the list and owner searches.
    e->ignore();
    // The counter search has no close command of its own (Alt+F4, the window manager's
    // close): only 閉じる leaves it, after the password. The list and owner searches run
    // their close button on the close box; the list search is hidden by it.
    if (m_showMode == 0)
        return;
    pbClose_Click();
}

void fEstSrchEx::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        // A change between normal, minimized and maximized renews the least size first, because
        // the counter position depends on the minimum size.
        holdLeastSize();
        holdCounterPlace();
    }
    // The counter search has no title bar to restore it by, so it returns to normal size as soon
    // as it becomes active while minimized.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && m_showMode == 0 && isMinimized())
        showNormal();
}

void fEstSrchEx::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    holdCounterPlace();
}

void fEstSrchEx::holdCounterPlace() {
    // Applies to the visible counter search once its place is known. The hidden window is left
    // alone, so the geometry calls made before the first show do not trigger a correction.
    if (m_showMode != 0 || m_counterPlace.isEmpty() || !isVisible())
        return;
    // Put back after the change has come (never inside the platform's own event).
    QTimer::singleShot(0, this, [this] {
        // Tested again because the timer fires later, when the window may have been hidden or
        // shown in another mode. With this window as the timer's context, the call is dropped when
        // the window is destroyed first.
        if (m_showMode != 0 || m_counterPlace.isEmpty() || !isVisible())
            return;
        // Only these three state bits are removed; others, such as the active state, are kept.
        if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        // (a place the least size would not let the window take is not asked again)
        const QRect place(m_counterPlace.topLeft(), m_counterPlace.size().expandedTo(minimumSize()));
        // The comparison ends the cycle: setGeometry causes a move event, which leads back to
        // holdCounterPlace, and the next pass finds the place already right. If the least size
        // were 1000 by 700, an 800 by 600 screen would give 1000 by 700 here; comparing with the
        // bare screen size would never match and would repeat without end.
        if (geometry() != place)
            setGeometry(place);
    });
}
