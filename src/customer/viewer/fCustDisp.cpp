// fCustDisp: opening (the factory and SubLoad), loading in the system's order, the
// three modes and closing.

#include "customer/viewer/fCustDisp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolButton>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_customers.h"
#include "core/syslib/SysLib_windows.h"
#include "mail/mMail_history.h"
#include "mail/mMail_list.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The red part sits in the lowest byte: 0xFFFF80 is red 0x80 = 128, green 255, blue 255.
constexpr unsigned kPressed = 0xFFFF80;   // RGB(128,255,255)
constexpr unsigned kReleased = 0xC0FFFF;  // RGB(255,255,192)
// Restoring and saving the placement must use the same entry, or the window would not find the
// position it stored.
constexpr int kWindowEntry = 48;

// Set by SubLoad once loading has succeeded, cleared by Unload or the destructor. It does not own
// the window.
QPointer<fCustDisp> g_loaded;

// Draws a filled disc on a transparent square. The disc stays one pixel off each side, so a 16
// pixel mark holds a 14 pixel disc and its smoothed edge is not cut.
QPixmap mark(const QColor& colour, int size) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colour);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(1, 1, size - 2, size - 2);
    return p;
}

} // namespace

void fCustDisp::registerWindow() {
    WindowRegistry::registerFactory<fCustDispRequest>(
        [](const FeatureRequest& from, const fCustDispRequest& r) -> QWidget* {
            // A viewer that is already loaded is brought to the front as it is; the customer, wish
            // and data set of the new request are not applied to it.
            if (fCustDisp* open = loadedInstance()) {
                open->raise();
                open->activateWindow();
                return open;
            }
            QWidget* caller = r.Owner != nullptr ? r.Owner : from.menu;
            // Guarded, because a modal SubLoad returns only after the dialog has closed and
            // deleted itself. The pointer is null by then, so the factory returns nullptr after a
            // modal viewing as well.
            QPointer<fCustDisp> w = new fCustDisp(caller);
            w->setCustNo(r.CustNo);
            if (!w->SubLoad(caller, r.WishNo, r.DataSet, r.Modal))
                return nullptr;
            return w.data();
        });
}

fCustDisp* fCustDisp::loadedInstance() { return g_loaded.data(); }

fCustDisp::fCustDisp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fCustDisp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    m_imgList = std::make_unique<ImageList>();
    // MakeSchedulStrip picks its pictures by position, 1 to 3, so these entries must keep their
    // places; further pictures belong behind them.
    m_imgList->add(mark(QColor(0x00, 0x99, 0x33), 16));                            // 1 done
    m_imgList->add(mark(QColor(0xDD, 0x22, 0x22), 16));                            // 2 overdue
    m_imgList->add(mark(QColor(0x99, 0x99, 0x99), 16));                            // 3 no action colour
    m_imgList->add(mark(QColor(0xFF, 0x99, 0x00), 16));                            // 4 due today
    m_imgList->add(QStringLiteral("SchedulVisibleTrue"), mark(QColor(0x33, 0x66, 0xCC), 16));
    m_imgList->add(QStringLiteral("SchedulVisibleFalse"), mark(QColor(0xCC, 0xCC, 0xCC), 16));
    m_imgBig = std::make_unique<ImageList>();
    m_imgBig->add(QStringLiteral("Schedul"), mark(QColor(0x33, 0x66, 0xCC), 32));
    m_imgBig->add(QStringLiteral("Complete"), mark(QColor(0x00, 0x99, 0x33), 32));
    m_imgBig->add(QStringLiteral("Denger"), mark(QColor(0xDD, 0x22, 0x22), 32));
    buildLayout();
    wireHandlers();
}

// The guarded pointer would clear itself only in the base class destructor; clearing it here keeps
// loadedInstance() from handing out a half-destroyed viewer. The comparison spares the entry of
// another viewer when one that never finished loading goes away.
fCustDisp::~fCustDisp() {
    if (g_loaded == this)
        g_loaded.clear();
}

// Reads the number from the box of the shown record, not from m_custNo. Empty text, text that is
// no whole number, or more than nine characters gives -1.
qint64 fCustDisp::customerNumber() const {
    const QString text = ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text();
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok && text.size() <= 9 ? n : -1;
}

// Checks that the customer exists, loads the window and shows it. Both failure paths enable and
// show the caller again and delete this window through the event loop, because its own method is
// still running.
bool fCustDisp::SubLoad(QWidget* caller, int intKiboNo, int intSelectNumber, bool blnModalMode) {
    m_caller = caller;
    m_kiboNo = intKiboNo;
    // The set is fixed here, so a later change of the selected set does not reach an open viewer.
    // The cleared text for 0 still counts as a given set when passed on as DataSet; only
    // std::nullopt means the selected one there.
    if (intSelectNumber == -1)
        m_set = StoreTables::SelectNumber();
    else if (intSelectNumber != 0)
        m_set = QString::number(intSelectNumber);
    else
        m_set.clear();
    try {
        if (!CustomerExists()) {
            MsgBox::show(QStringLiteral("選択顧客データが見つかりません。"), MsgBox::vbExclamation,
                         QStringLiteral("選択顧客未検出"), caller);
            // The message box runs an event loop in which the caller may be destroyed, so the
            // guarded member is tested instead of the raw argument.
            if (m_caller) {
                m_caller->setEnabled(true);
                m_caller->show();
            }
            deleteLater();
            return false;
        }
        LoadForm();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客情報表示"), .procedure = QStringLiteral("fCustDisp.SubLoad")});
        if (m_caller) {
            m_caller->setEnabled(true);
            m_caller->show();
        }
        deleteLater();
        return false;
    }
    // Must come before exec(), which blocks until the dialog closes; otherwise a modal viewer
    // would not be found while it is open.
    g_loaded = this;
    if (blnModalMode) {
        setWindowModality(Qt::ApplicationModal);
        // With WA_DeleteOnClose set, exec() deletes the dialog before it returns. Nothing after
        // this line may touch a member.
        exec();
    } else {
        show();
        raise();
        activateWindow();
    }
    return true;
}

bool fCustDisp::CustomerExists() {
    // The number is read as a whole number ("0012" names 12) and bound.
    bool ok = false;
    const qint64 no = m_custNo.trimmed().toLongLong(&ok);
    // Nine characters keep the number at 999999999 or below, which fits a 32-bit column. Anything
    // else is answered as a missing customer without opening the database.
    if (!ok || no < 0 || m_custNo.trimmed().size() > 9)
        return false;
    ldb::Database db;
    OpenIfNone own(db);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号 FROM ")
                                             + StoreTables::name(QStringLiteral("顧客マスタ"), m_set)
                                             + QStringLiteral(" WHERE 顧客番号=?"),
                                         ldb::RecordsetKind::Snapshot, 0, {no});
    RecordsetCloser close(rs);
    return !rs.eof();
}

// Fills the window once, before it is shown. m_loaded stays false until the last line, so a load
// that throws leaves Unload with nothing to do and no placement is saved.
void fCustDisp::LoadForm() {
    m_loaded = false;
    m_rooms = std::make_unique<cRoomConverter>();
    // The parts are joined without a separator, so AppFolder() has to end with one. Path and
    // password must both be set before ReadMadori().
    m_rooms->setDatabasePath(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb"));
    m_rooms->setDatabasePassword(mShellKt::DbPassword(QStringLiteral("MainDbPassword")));
    m_rooms->ReadMadori();
    // Only the three mode buttons take part in the Enter order.
    for (QWidget* w : findChildren<QWidget*>())
        if (w->focusPolicy() != Qt::NoFocus)
            w->setFocusPolicy(Qt::ClickFocus);
    // Has to follow the loop above, which would turn these buttons back to click focus.
    for (int i = 0; i < 3; ++i)
        ctl<QWidget>(QStringLiteral("ssMode"), i)->setFocusPolicy(Qt::StrongFocus);
    // InitForm empties the ten wishes and the schedule details, so it has to stay ahead of the
    // steps that load data.
    InitForm();
    SetupKiboPane();
    InitStatusBar();
    LoadCustRecord();
    LoadHistoryCombo();
    ShowDocumentState();
    // A wish number outside 1 to 10 opens the first wish. Tabs count from 0, so wish 7 is tab
    // index 6.
    const int tab = m_kiboNo >= 1 && m_kiboNo <= 10 ? m_kiboNo : 1;
    {
        const QSignalBlocker quiet(m_kiboTabs);
        m_kiboTabs->setCurrentIndex(tab - 1);
    }
    // Called directly, since the tab bar's signal is blocked above and would not come at all for
    // wish 1, whose tab is already current. This way the wish is shown exactly once.
    ssKibo_Click(tab);
    // Disabled, the frames keep the enabled colours so their texts stay readable (not
    // grey on grey), and every box shows its text from the first character.
    for (const char16_t* name : {u"frKyaku", u"frJyoken", u"picSyubetu"}) {
        QWidget* frame = ctl<QWidget>(QString::fromUtf16(name));
        frame->setEnabled(false);
        QPalette p = frame->palette();
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText, QPalette::Base})
            p.setColor(QPalette::Disabled, role, p.color(QPalette::Active, role));
        frame->setPalette(p);
    }
    for (VbTextBox* box : findChildren<VbTextBox*>())
        box->setCursorPosition(0);
    m_loaded = true;
}

void fCustDisp::InitForm() {
    // The order of the grid names is the index that CheckList() takes. The window is given as
    // parent, as the array holds plain pointers.
    for (int i = 0; i < 4; ++i) {
        m_checks[size_t(i)] = new cVFCheckGrid(this);
        static const char16_t* const grids[] = {u"fgSyumoku", u"fgTokusen", u"fgTokusyoku", u"fgCustmer"};
        m_checks[size_t(i)]->setSourceVSFlexGridL(ctl<FlexGrid>(QString::fromUtf16(grids[i])));
    }
    for (cCustMatch& w : m_kibo)
        w = cCustMatch{};
    ctl<QWidget>(QStringLiteral("frmSchedul"))->show();
    ClearSchedulDetail();
    ClearBukkenName();
    // The names as the settings give them: their defaults stand only for a missing key,
    // so a name the office cleared stays empty, as in the register and the search.
    const QString free[] = {ConfigSetting.Free1Name, ConfigSetting.Free2Name, ConfigSetting.Free3Name};
    for (int i = 0; i < 3; ++i)
        ctl<QLabel>(QStringLiteral("lblCustInfo"), 29 + i)->setText(free[i]);
    SysLib::RestoreWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::Position);
    InitEmailCombo();
    InitPhEmailCombo();
    SetupMailList();
    ctl<QLabel>(QStringLiteral("Lab沿線"))->setText(ConfigSetting.TrainNm);
    ctl<QLabel>(QStringLiteral("Lab駅名"))->setText(ConfigSetting.StationNm);
    ctl<QWidget>(QStringLiteral("frmBus"))->setVisible(ConfigSetting.WalkMode != 1);
    const bool code = ConfigSetting.CCodeMode == 1;
    ctl<QWidget>(QStringLiteral("lblCustCode"))->setVisible(code);
    ctl<QWidget>(QStringLiteral("txtCustCode"))->setVisible(code);
    // Without mail mode the third button goes and the frame shrinks to fit: 2865 twips are 191
    // pixels at 15 twips per pixel. The lower bound of 1 prevents a division by zero. The mail
    // page itself stays in the stack.
    if (ConfigSetting.OutlookMode != 2) {
        auto* frame = ctl<QWidget>(QStringLiteral("ssFrm"));
        frame->setFixedHeight(2865 / std::max(1, int(TwipsPerPixel)));
        ctl<QWidget>(QStringLiteral("ssMode"), 2)->hide();
    }
}

// Puts buttons and pages into the state that ssMode_Click(0) would give. It runs before the record
// is loaded, so no count can be asked for yet.
void fCustDisp::InitStatusBar() {
    VbControl::setBackColor(ctl<QWidget>(QStringLiteral("ssMode"), 0), kPressed);
    for (int i = 1; i < 3; ++i)
        VbControl::setBackColor(ctl<QWidget>(QStringLiteral("ssMode"), i), kReleased);
    ctl<QToolButton>(QStringLiteral("ssMode"), 0)->setChecked(true);
    m_pages->setCurrentIndex(0);
    // Entry 0 is "OR", the first one added by buildMailPage.
    ctl<VbComboBox>(QStringLiteral("cmbSearchWay"))->setListIndex(0);
    m_panel2->clear();
}

// Panel 1 is the narrow left one; any other number means panel 2. The tooltip repeats the text for
// when the label is too short to show it.
void fCustDisp::setStatusText(int panel, const QString& text) {
    QLabel* label = panel == 1 ? m_panel1 : m_panel2;
    label->setText(text);
    VbControl::setTag(label, text);
    label->setToolTip(text);
}

void fCustDisp::ssMode_Click(int index) {
    if (index < 0 || index > 2)
        return;
    // All three buttons are set from the index, so exactly one is pressed even when the pressed
    // one is clicked again.
    for (int i = 0; i < 3; ++i) {
        auto* b = ctl<QToolButton>(QStringLiteral("ssMode"), i);
        VbControl::setBackColor(b, i == index ? kPressed : kReleased);
        b->setChecked(i == index);
    }
    // The page changes before the count is read, so a failing count still leaves the chosen page
    // in view.
    m_pages->setCurrentIndex(index);
    const QString no = ctl<VbTextBox>(QStringLiteral("txtKokyakuNo"))->text();
    // The counts follow the viewer's own set, like the lists they count.
    try {
        if (index == 0)
            setStatusText(1, QString());
        else if (index == 1)
            setStatusText(1, SysLib::GetScheduleCountText(no, m_set));
        else
            setStatusText(1, mMail::GetMailHistoryCount(no, QString(), QStringLiteral("OR"), 0, 0, m_set));
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客情報表示"), .procedure = QStringLiteral("fCustDisp.ssMode_Click")});
    }
}

// Unload goes first, so the placement is saved while the window is still open.
void fCustDisp::closeEvent(QCloseEvent* e) {
    Unload();
    QDialog::closeEvent(e);
}

// Runs its steps once per load: the flag is cleared at the start, and a second call returns at
// once.
void fCustDisp::Unload() {
    if (!m_loaded)
        return;
    m_loaded = false;
    // A minimised window keeps the position stored before.
    SysLib::SaveWindowPlacement(this, kWindowEntry, SysLib::PlacementRule::B, SysLib::PlacementKeep::Position);
    // Only these two callers are shown again on closing, recognised by their object names.
    if (m_caller && (m_caller->objectName() == u"fEstMatch" || m_caller->objectName() == u"fDBDel"))
        m_caller->show();
    m_rooms.reset();
    ClearBukkenName();
    for (cVFCheckGrid* c : m_checks)
        if (c != nullptr)
            c->Clear();
    if (m_mailResized)
        mMail::SaveGridColumnWidth(QStringLiteral("CustDisp-Mail"), *m_mails, QStringLiteral("ML"));
    m_details.clear();
    if (g_loaded == this)
        g_loaded.clear();
}

// Gives nullptr for an index outside 0 to 3, and for a valid one as long as InitForm has not run.
cVFCheckGrid* fCustDisp::CheckList(int which) const {
    return which >= 0 && which < 4 ? m_checks[size_t(which)] : nullptr;
}
