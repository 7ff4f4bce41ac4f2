// fTouMast: the two modes (new, edit) and what they open, clearing the fields, the
// field looks, the lower panel's sizes, the kind layout, the building list, the page
// switch and the operator and member operation buttons.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "building/fTouMast.h"
#include "core/log/cLogger2.h"
#include "platform/os/Launcher.h"
#include "property/register/IEstMastLinks.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "settings/mShellKt_rank.h"
#include "ui/ToolBar.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "platform/vb/Clock.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "platform/os/AppEnv.h"
#include <QFile>

namespace {

// Grey marks locked fields and also the operator and page buttons that are not the current choice.
const QColor kLocked(224, 224, 224);
const QColor kModeOn(252, 250, 156);
const QColor kEditable(255, 255, 192);
const QColor kFrame(192, 255, 255);

// Sets Base, Button and Window together so that one helper serves text boxes, buttons and frames.
// The disabled group gets the same colours, so a locked field keeps readable text. ButtonText is
// not touched; a caller wanting a coloured caption sets it afterwards, as PageSelect does.
void paint(QWidget* w, const QColor& back, const QColor& fore) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Button, back);
    p.setColor(QPalette::Window, back);
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::Disabled, QPalette::Base, back);
    p.setColor(QPalette::Disabled, QPalette::Text, fore);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// Read at each call, not held as a constant, so the colour comes from the palette of the running
// application.
QColor windowText() { return QApplication::palette().color(QPalette::WindowText); }
QColor greyText() { return QApplication::palette().color(QPalette::Disabled, QPalette::Text); }

// The opening bracket in the comparison limits a match to elements of these control arrays:
// "txtParking(0)" matches, a name that merely begins with "txtParking" does not.
bool isRangeBox(const QString& name) {
    static const QStringList bases = {u"txtChinryo"_qs, u"txtKanrihi"_qs, u"txtParking"_qs, u"txtTuboChinryo"_qs,
                                      u"txtMenSeki"_qs, u"txtMadori"_qs};
    for (const QString& b : bases)
        if (name.startsWith(b + u'('))
            return true;
    return false;
}

} // namespace

// ---- change locks ----

void fTouMast::EventLock(bool on) {
    // A plain flag, not a counter: the first EventLock(false) ends the lock. FieldsClear and
    // TouRead both end with that call, so a caller holding the lock has to take it again after
    // them.
    m_locks = on;
    m_ofText.setEventLock(on);
}

// ---- modes ----

void fTouMast::ButtonStateSet(bool panelFlag, bool focusFlag) {
    // Brings the window into the state named by TouEditMode: 0 for a new building, 1 for editing.
    // Everything common to both is reset first, then the branch opens what its mode needs.
    // panelFlag matters in new mode only, while focusFlag says whether the caret may be moved.
    for (int i = 4; i <= 8; ++i)
        ctl(u"picGazou"_qs, i)->setProperty("Tag", QString());
    paint(ctl(u"pbOperator(0)"_qs), kLocked, windowText());
    paint(ctl(u"pbOperator(1)"_qs), kLocked, windowText());
    // Save, delete and detail, by the numbering in pbOperator_Click. New mode turns save back on,
    // edit mode with a loaded number turns on all three, and edit mode waiting for a number leaves
    // them off.
    for (int i : {2, 3, 5})
        ctl(u"pbOperator"_qs, i)->setEnabled(false);
    auto* allSend = ctl<QToolButton>(u"RbnAllSend"_qs);
    allSend->setChecked(false);
    allSend->setText(QStringLiteral("全選択"));
    // Becomes true only in the edit branch without a number; PageSelect reads it to choose the
    // field for the caret.
    KeyLookupOpen = false;

    auto* touNo = ctl<VbTextBox>(u"txtTouNo"_qs);
    auto open = [](QWidget* w) {
        paint(w, kEditable, windowText());
        w->setEnabled(true);
    };
    auto lock = [](QWidget* w) {
        paint(w, kLocked, windowText());
        w->setEnabled(false);
    };
    // The caret follows the ribbon that is pressed. On the second page, kind 1 starts at
    // cobTorihiki because KindLayoutSet switches the school groups off for that kind. A disabled
    // target leaves the focus where it is.
    auto pageFocus = [this] {
        QWidget* target = nullptr;
        if (ctl<QToolButton>(u"rbnSelect"_qs, 0)->isChecked())
            target = ctl(u"txtBukkenName"_qs);
        else
            target = Syubetu == 1 ? ctl(u"cobTorihiki"_qs) : ctl(u"cobGakku(0)"_qs);
        if (target != nullptr && target->isEnabled())
            target->setFocus();
    };

    if (TouEditMode == 0) {
        paint(ctl(u"pbOperator(0)"_qs), kModeOn, windowText());
        BukkenNoFocusPending = false;
        ctl(u"pbOperator(2)"_qs)->setEnabled(true);
        // Order matters here: FieldEnableSet(0) opens every ordinary text box, so the building
        // number and the three station boxes can only be locked after it.
        FieldsClear();
        FieldEnableSet(0);
        lock(touNo);
        for (int i = 0; i < 3; ++i)
            lock(ctl(u"txtStation"_qs, i));
        // Index 0 gives the lower panel its normal height, 1 its smallest. With rbnSizeLock
        // pressed the call changes nothing.
        pbSizeButton_Click(panelFlag ? 0 : 1);
        SyubetuChangeInit(true);
        if (focusFlag)
            pageFocus();
        TouEditModePrev = 0;
        // No stored record stands behind a new building, so the flag stays true until TouRead
        // replaces it with the result of TouDatabaseRead.
        TouReadFailed = true;
    } else if (TouEditMode == 1) {
        paint(ctl(u"pbOperator(1)"_qs), kModeOn, windowText());
        TagPaletteUnload();
        // The number box decides between the two edit states: filled means a building is on screen
        // and its fields open, empty means the window waits for a key.
        if (!touNo->text().isEmpty()) {
            FieldEnableSet(0);
            lock(touNo);
            for (int i = 0; i < 3; ++i) {
                auto* station = ctl<VbTextBox>(u"txtStation"_qs, i);
                // Station boxes holding a text stay open from FieldEnableSet(0); the empty ones
                // are locked again with grey text.
                if (station->text().isEmpty()) {
                    paint(station, kLocked, greyText());
                    station->setEnabled(false);
                }
            }
            pbSizeButton_Click(0);
            // A one-time request that goes before focusFlag. It is used up here even if the box is
            // disabled, so it cannot steal the caret at a later mode change.
            if (BukkenNoFocusPending) {
                auto* no = ctl<VbTextBox>(u"txtBukkenNo"_qs);
                if (no->isEnabled()) {
                    no->setFocus();
                    no->setCursorPosition(int(no->text().size()));
                }
                BukkenNoFocusPending = false;
            } else if (focusFlag) {
                pageFocus();
            }
            for (int i : {2, 3, 5})
                ctl(u"pbOperator"_qs, i)->setEnabled(true);
        } else {
            // Everything is locked first, then the number, code, name and reading boxes are
            // reopened as the only ordinary fields accepting input.
            FieldEnableSet(1);
            open(touNo);
            for (const QString& name : {u"txtTouCode"_qs, u"txtBukkenName"_qs, u"txtFuri"_qs})
                open(ctl(name));
            KeyLookupOpen = true;
            // Index 2 shrinks the main pane, leaving the lower panel as much height as possible
            // while a building is being chosen.
            pbSizeButton_Click(2);
            if (focusFlag && touNo->isEnabled())
                touNo->setFocus();
        }
        TouEditModePrev = 1;
    }
}

void fTouMast::FieldsClear() {
    // The change lock covers the whole clearing, including the defaults put back at the end, so
    // the window's own writes can be told from the user's.
    EventLock(true);
    for (VbTextBox* box : findChildren<VbTextBox*>()) {
        // A text box whose parent is a combo box is that combo's own editor; the combo loop below
        // deals with it. FieldEnableSet skips these for the same reason.
        if (qobject_cast<VbComboBox*>(box->parentWidget()) != nullptr)
            continue;
        box->setText(QString());
        box->setTag(QString());
    }
    for (VbTextArea* area : findChildren<VbTextArea*>())
        area->setPlainText(QString());
    for (VbComboBox* combo : findChildren<VbComboBox*>()) {
        // The kind is a choice for the whole window, not a field of the building, so it survives
        // the clearing.
        if (combo->objectName() == u"cmbSyubetu")
            continue;
        // A pure drop-down list cannot show free text, so it returns to its first entry, or to -1
        // when it has none. Editable combos are simply blanked.
        if (!combo->isEditable())
            combo->setListIndex(combo->listCount() > 0 ? 0 : -1);
        else
            combo->setText(QString());
    }
    for (QToolButton* ribbon : findChildren<QToolButton*>()) {
        const QString name = ribbon->objectName();
        if (name.startsWith(u"spHP("))
            ribbon->setChecked(true);
        else if (name != u"rbnSizeLock")
            ribbon->setChecked(false);  // the member class filter falls back to none (通常), no page is pressed
    }
    ShowHpUp(false);  // released, with the unpublished caption and colour
    // The unit defaults must follow the combo loop, which would otherwise blank them again.
    ctl<VbComboBox>(u"cobChusya"_qs)->setText(UnitChusya);
    ctl<VbComboBox>(u"cobHoken"_qs)->setText(UnitHoken);
    ctl<VbComboBox>(u"cobKikan"_qs)->setText(UnitKikan);
    ctl<VbComboBox>(u"cobTorihiki"_qs)->setText(UnitTorihiki);
    EventLock(false);
}

void fTouMast::FieldEnableSet(int look) {
    // With the whole window disabled, each child's own setEnabled is only remembered by Qt and
    // takes effect when the window is enabled at the end. Look 0 opens the fields, any other value
    // locks them.
    setEnabled(false);
    const QColor fore = look == 0 ? windowText() : QColor(Qt::black);
    const QColor back = look == 0 ? kEditable : kLocked;
    const bool enabled = look == 0;
    const QColor portBack = ctl(u"VSViewPort1"_qs)->palette().color(QPalette::Window);
    for (VbTextBox* box : findChildren<VbTextBox*>()) {
        if (qobject_cast<VbComboBox*>(box->parentWidget()) != nullptr)
            continue;
        const QString name = box->objectName();
        // These boxes blend into the viewport's background and stay enabled in both looks, so they
        // can still receive the focus.
        if (name.startsWith(u"txtDmyFocus(")) {
            paint(box, portBack, fore);
            box->setEnabled(true);
        } else if (isRangeBox(name)) {
            // Range boxes look locked in both modes and refuse typing through setLocked. Their
            // enabled state is left alone, whatever the look.
            paint(box, kLocked, windowText());
            box->setLocked(true);
        } else {
            paint(box, back, fore);
            box->setEnabled(enabled);
        }
    }
    for (VbTextArea* area : findChildren<VbTextArea*>()) {
        paint(area, back, fore);
        area->setEnabled(enabled);
    }
    for (VbComboBox* combo : findChildren<VbComboBox*>()) {
        paint(combo, back, fore);
        combo->setEnabled(enabled);
    }
    for (VbCheckBox* check : findChildren<VbCheckBox*>())
        if (check->objectName() != u"chkButtonImage")
            check->setEnabled(enabled);
    for (int i = 4; i <= 8; ++i)
        ctl(u"picGazou"_qs, i)->setEnabled(enabled);
    for (const QString& name : {u"pbTagCall(0)"_qs, u"pbTagCall(1)"_qs, u"pbYubin"_qs, u"pbSearch"_qs,
                                u"pbBukkenOut"_qs, u"pbBukkenAdd"_qs, u"pbSearchName"_qs})
        ctl(name)->setEnabled(enabled);
    for (QToolButton* ribbon : findChildren<QToolButton*>()) {
        const QString name = ribbon->objectName();
        // The page ribbons and the size lock work in both looks, so the user can still change
        // pages and hold the panel size while the fields are locked.
        if (!name.startsWith(u"rbnSelect(") && name != u"rbnSizeLock")
            ribbon->setEnabled(enabled);
    }
    setEnabled(true);
}

// ---- lower panel ----

void fTouMast::pbSizeButton_Click(int index) {
    // While the size lock is pressed, every request is dropped, including those ButtonStateSet
    // makes at a mode change.
    if (ctl<QToolButton>(u"rbnSizeLock"_qs)->isChecked())
        return;
    switch (index) {
    case 2: {
        // The main pane as small as the splitter lets it be.
        const QList<int> sizes = m_splitter->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        const int mainMin = mainMinimum();
        // The total stays the same and only the split moves: sizes of 500 and 300 with a main
        // minimum of 200 become 200 and 600. The max keeps the second size from going negative
        // when the total is below the minimum.
        m_splitter->setSizes({mainMin, std::max(total - mainMin, 0)});
        PanelState = u"2"_qs;
        break;
    }
    case 1:
        setFooterHeight(footerMinimum());
        PanelState = u"1"_qs;
        break;
    case 0: {
        // The normal height is kept in this button's Tag. A missing or non-numeric Tag converts to
        // 0, which means no height is known, so panel and PanelState stay as they were.
        const int normal = ctl(u"pbSizeButton(0)"_qs)->property("Tag").toString().toInt();
        if (normal == 0)
            return;
        setFooterHeight(normal);
        // An empty PanelState stands for the normal height, beside "1" for the smallest footer and
        // "2" for the smallest main pane.
        PanelState.clear();
        break;
    }
    default:
        return;
    }
    ctl(u"frmResizeButton"_qs)->setProperty("Tag", PanelState);
}

// ---- kind ----

void fTouMast::SyubetuChangeInit(bool) {
    // Redraws everything that depends on the kind: first the layout, then the building list, and
    // last the member table, made for building number 0 instead of a real one.
    WaitPointer wait;
    KindLayoutSet();
    TouListQuery();
    MemberTableMake(0, false);
}

void fTouMast::KindLayoutSet() {
    // Frames that stay visible for every kind. Any other frame whose name begins with "fr" is
    // hidden below and shows again only if the code after the loop turns it on, so a new common
    // frame has to be added here.
    static const QStringList kept = {u"frControls(0)"_qs, u"frTou(0)"_qs, u"frTou(1)"_qs, u"frButton(0)"_qs,
                                     u"frButton(1)"_qs, u"frKanrihi"_qs, u"frMenseki"_qs, u"frmBuuknlistClear"_qs,
                                     u"frmBukkenAdd"_qs, u"frmResizeButton"_qs};
    for (QFrame* frame : findChildren<QFrame*>()) {
        const QString name = frame->objectName();
        // QLabel and the scroll areas derive from QFrame too, so findChildren returns them as
        // well; the name prefix leaves them out.
        if (!name.startsWith(u"fr"))
            continue;
        QPalette p = frame->palette();
        p.setColor(QPalette::Window, kFrame);
        frame->setPalette(p);
        if (!kept.contains(name))
            frame->hide();
    }
    const int kind = Syubetu;
    // Kind 1, for example, gets frControls(1), frNengetsu, frParking and frTuboChinryo, but
    // neither frMadori nor the school groups. A kind outside 0 to 2 gets none of these.
    const bool k0 = kind == 0, k1 = kind == 1, k2 = kind == 2;
    ctl(u"frMadori"_qs)->setVisible(k0);
    ctl(u"frControls(1)"_qs)->setVisible(k0 || k1);
    ctl(u"frNengetsu"_qs)->setVisible(k0 || k1);
    Gakku1Visible(false);
    Gakku2Visible(false);
    if (k0 || k2) {
        Gakku1Visible(true);
        Gakku2Visible(true);
    }
    ctl(u"frParking"_qs)->setVisible(k0 || k1);
    ctl(u"frTuboChinryo"_qs)->setVisible(k1 || k2);
    ctl<QLabel>(u"lbl総戸数"_qs)->setText(k2 ? QStringLiteral("総区画数") : QStringLiteral("総戸数"));
    ctl<QLabel>(u"lbl管理_共益費"_qs)->setText(k0 ? QStringLiteral("共益費") : QStringLiteral("管理費"));
    if (k0 || k1 || k2)
        ctl<QPushButton>(u"pbCustom(2)"_qs)->setText(k2 ? QStringLiteral("構造") : QStringLiteral("建物構造"));
    ctl(u"pbTouCreate"_qs)->setEnabled(k0 || k1);
    if (k0 || k1 || k2) {
        ldb::Database db;
        // Each kind has its own rank list for cobHeyaType, while kinds 0 and 1 share list 7 for
        // cobKouzou and kind 2 uses 23. Other kinds leave both combos as they are.
        mShellKt::FillRankCombo(ctl<VbComboBox>(u"cobHeyaType"_qs), k0 ? 6 : k1 ? 17 : 22, db);
        mShellKt::FillRankCombo(ctl<VbComboBox>(u"cobKouzou"_qs), k2 ? 23 : 7, db);
        mShellKt::CloseObjects(db);
    }
    update();
}

// ---- building list ----

void fTouMast::TouGridFormat(bool keepRowHeader, int kind) {
    FlexGrid* g = m_buildingGrid;
    if (!keepRowHeader)
        g->setColWidth(0, 300);
    // Columns are looked up by key and a missing one is skipped, so this formatting also works on
    // a list that lacks some of them.
    auto caption = [g](const QString& key, const QString& text) {
        if (const int c = g->ColIndex(key); c >= 0)
            g->setTextMatrix(0, c, text);
    };
    auto hide = [g](const QStringList& keys) {
        for (const QString& key : keys)
            if (const int c = g->ColIndex(key); c >= 0)
                g->setColHidden(c, true);
    };
    // the office's words as they are, an emptied one too (as the window's own labels)
    caption(u"沿線"_qs, ConfigSetting.TrainNm);
    caption(u"駅名"_qs, ConfigSetting.StationNm);
    // Every column is shown before the rules below hide some. Without this reset, columns hidden
    // for an earlier kind or setting would stay hidden when the format is applied again.
    for (int c = 0; c < g->Cols(); ++c)
        g->setColHidden(c, false);
    // The kind column is worth showing only when no single kind is chosen, which is -1 here. That
    // value also leaves the row colour unchanged.
    if (kind != -1)
        hide({u"種別"_qs});
    hide({u"西暦築年月"_qs, u"棟情報更新"_qs});
    if (ConfigSetting.WalkMode == 1)
        hide({u"バス"_qs, u"徒歩"_qs, u"距離"_qs, u"バス2"_qs, u"徒歩2"_qs, u"距離2"_qs, u"バス3"_qs, u"徒歩3"_qs, u"距離3"_qs});
    if (ConfigSetting.DispMode == 0)
        hide({u"沿線番号"_qs, u"駅番号"_qs, u"沿線番号2"_qs, u"駅番号2"_qs, u"沿線番号3"_qs, u"駅番号3"_qs,
              u"沿線表示番号"_qs, u"駅表示番号"_qs, u"沿線表示番号2"_qs, u"駅表示番号2"_qs, u"沿線表示番号3"_qs,
              u"駅表示番号3"_qs});
    if (kind == 1)
        hide({u"小学校区"_qs, u"中学校区"_qs, u"小学校距離"_qs, u"中学校距離"_qs});
    if (kind == 2) {
        hide({u"和暦築年月"_qs, u"火災保険"_qs, u"火災保険料"_qs, u"保険期間"_qs, u"駐車場在否"_qs});
        caption(u"建物構造"_qs, u"構造"_qs);
        caption(u"総戸数"_qs, u"総区画数"_qs);
    } else if (kind == 0 || kind == 1) {
        // Kinds 0 and 1 write the ordinary captions back, because an earlier pass for kind 2 may
        // have changed them.
        caption(u"総戸数"_qs, u"総戸数"_qs);
        caption(u"建物構造"_qs, u"建物構造"_qs);
    }
    if (const int c = g->ColIndex(u"火災保険料"_qs); c >= 0)
        g->setColFormat(c, u"Currency"_qs);
    if (const int c = g->ColIndex(u"棟コード"_qs); c >= 0)
        g->setColHidden(c, ConfigSetting.TCodeMode == 0);
    // For example, 0xC0E0FF for kind 1 has blue C0, green E0 and red FF, a light orange, and
    // 0xFFC0C0 for kind 2 is a light blue.
    static const int rowColours[3] = {0xC0FFC0, 0xC0E0FF, 0xFFC0C0}; // BGR of the three kinds
    if (kind >= 0 && kind <= 2)
        g->setBackColorAlternate(rowColours[kind]);
    g->viewport()->update();
}

// Loads one building into the fields under the change lock. The number box is compared before it
// is overwritten, so reading the same building again keeps the tag palette open.
void fTouMast::TouRead(qint64 touNo) {
    // The tag palette never outlives the building it works on.
    if (ctl<VbTextBox>(u"txtTouNo"_qs)->text() != QString::number(touNo))
        TagPaletteUnload();
    EventLock(true);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(u"SELECT * FROM 棟マスタ WHERE 棟番号=?"_qs, ldb::RecordsetKind::Snapshot, 0,
                                             {touNo});
        // A number that is not found changes no field; the message is shown and the method goes on
        // to release the lock.
        if (rs.eof()) {
            MsgBox::show(QStringLiteral("指定の棟データが見つかりません。"), MsgBox::vbCritical,
                         QStringLiteral("棟検索エラー"), this);
        } else {
            ctl<VbTextBox>(u"txtTouNo"_qs)->setText(QString::number(touNo));
            // The number is already in its box when the remaining fields and the ranges are filled
            // from the record.
            TouReadFailed = TouDatabaseRead(rs, true);
            RangeShow(touNo, db);
        }
        rs.close();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = u"エラー情報"_qs, .procedure = u"LoadTouData"_qs, .parent = this, .warnLevel = true});
    }
    EventLock(false);
    // Runs after the lock is released, and also after a missing record or a reported error.
    TouPhotoShow();
}

namespace {
// The building list position of the run (kept while the program runs).
mVSFlex::GridCursorPos& buildingListPos() {
    // Returned by reference, so StoreCursorPosition writes the same object that
    // RestoreCursorPosition and TouRowRestore read. It belongs to no window instance, so the
    // position outlives the window being closed.
    static mVSFlex::GridCursorPos pos;
    return pos;
}
} // namespace

// Puts the list back on the building in the number box. Only edit mode has such a building, so new
// mode leaves at once.
void fTouMast::TouRowRestore() {
    if (TouEditMode == 0)
        return;
    // The row the last save or delete remembered comes to the top first.
    const int remembered = buildingListPos().Row;
    if (remembered > 0 && remembered <= m_buildingGrid->Rows())
        m_buildingGrid->setTopRow(remembered);
    const int col = m_buildingGrid->ColIndex(u"棟番号"_qs);
    if (col < 0)
        return;
    // The search starts at row 1, past the header. A result of 0 or less means the building is not
    // in the list, and the selection then stays as it is.
    const int row = m_buildingGrid->FindRow(ctl<VbTextBox>(u"txtTouNo"_qs)->text(), 1, col, false, true);
    if (row > 0) {
        m_buildingGrid->ShowCell(row, m_buildingGrid->LeftCol());
        m_buildingGrid->Select(row, m_buildingGrid->LeftCol());
    }
}

// Remembers the place together with the number now in txtTouNo, so it has to run before that box
// changes. RestoreCursorPosition looks in the same key column.
void fTouMast::StoreCursorPosition(int mode) {
    mVSFlex::StoreCursorPos(*m_buildingGrid, buildingListPos(), u"棟番号"_qs, ctl<VbTextBox>(u"txtTouNo"_qs)->text(),
                            std::int16_t(mode));
}

void fTouMast::RestoreCursorPosition(int mode) {
    mVSFlex::RestoreCursorPos(*m_buildingGrid, buildingListPos(), u"棟番号"_qs, std::int16_t(mode));
}

void fTouMast::UpdateDate(qint32 touNo, qint32 photoNo, const QString& action) {
    // Stamps the building's update time after a change of its photos, logs the change
    // and shows the building again while the list keeps its place. Errors reach the caller.
    {
        // The block ends this connection before TouRead opens its own.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        db.execute(u"UPDATE 棟マスタ SET 更新日時=? WHERE 棟番号=?"_qs,
                   {Clock::now().toString(u"yyyy/MM/dd hh:mm:ss"_qs), touNo});
        mShellKt::CloseObjects(db);
    }
    // Reached only when the update went through, since an error leaves the method earlier; a
    // failed change is therefore not logged.
    mLogData::Write(action, u"棟マスタ"_qs, u"画像No-"_qs + QString::number(photoNo), u"棟No-"_qs + QString::number(touNo));
    // The position is stored before the rereading and restored after it, with the same mode value
    // on both sides.
    StoreCursorPosition(2);
    TouRead(touNo);
    MemberTableMake(touNo, false);
    RestoreCursorPosition(2);
}

// ---- page switch, buttons ----

void fTouMast::PageSelect(int page) {
    // The chosen ribbon's caption in blue, the other's in black.
    for (int i = 0; i < 2; ++i) {
        auto* r = ctl<QToolButton>(u"rbnSelect"_qs, i);
        r->setChecked(i == page);
        const QColor fore = i == page ? QColor(0, 0, 255) : QColor(0, 0, 0);
        paint(r, i == page ? kModeOn : kLocked, fore);
        // The caption colour comes last and is set on the palette that paint has just installed;
        // an older copy of the palette would undo the new background.
        QPalette p = r->palette();
        p.setColor(QPalette::ButtonText, fore);
        r->setPalette(p);
    }
    ctl<QStackedWidget>(u"stkTouPages"_qs)->setCurrentIndex(page);
    // The opening's hand-over ends with the first switch; opened for a new building of
    // a property, that switch puts the caret after the property's number.
    const QString handOver = FormTag;
    FormTag.clear();
    if (handOver == u"Bukken_NewAdd") {
        auto* number = ctl<VbTextBox>(u"txtBukkenNo"_qs);
        number->setFocus();
        number->setCursorPosition(int(number->text().size()));
        return;
    }
    QWidget* target = nullptr;
    // While a key is awaited, the first page starts at the property number; otherwise it starts at
    // the name.
    if (page == 0)
        target = KeyLookupOpen ? ctl(u"txtBukkenNo"_qs) : ctl(u"txtBukkenName"_qs);
    else
        target = Syubetu == 1 ? ctl(u"cobTorihiki"_qs) : ctl(u"cobGakku(0)"_qs);
    if (target != nullptr && target->isEnabled())
        target->setFocus();
}

// The index is the element number of pbOperator, and ButtonStateSet enables the buttons by the
// same numbers, so both must change together.
void fTouMast::pbOperator_Click(int index) {
    switch (index) {
    case 0:
        TouNew();
        break;
    case 1:
        TouEdit();
        break;
    case 2:
        pbSave_Click();
        break;
    case 3:
        pbDelete_Click();
        break;
    case 4:
        TouClose();
        break;
    case 5:
        pbShosai_Click();
        break;
    default:
        statusBar()->showMessage(QStringLiteral("この操作はまだ使えません。"), 5000);
        break;
    }
}

void fTouMast::pbShosai_Click() {
    auto* button = ctl<QPushButton>(u"pbOperator"_qs, 5);
    button->setEnabled(false);
    // Enables the button again on every way out: the early returns, the normal end and an
    // exception. Until then a second click cannot start the same work.
    struct End {
        QPushButton* button;
        ~End() { button->setEnabled(true); }
    } end{button};
    const QString number = ctl<VbTextBox>(u"txtTouNo"_qs)->text().trimmed();
    if (number.isEmpty()) {
        MsgBox::show(u"棟番号が未設定です!!"_qs, MsgBox::vbCritical, u"棟詳細確認"_qs, this);
        return;
    }
    // The question appears only in edit mode with unsaved changes. No is the default button, and
    // any answer but Yes stops here.
    if (TouEditMode == 1 && CheckModified(1)
        && MsgBox::show(u"棟物件情報が変更されています。\nこのまま操作を続行すると変更した情報は詳細確認に反映されません。\n\n"
                        "操作を中止する場合は「いいえ」をクリックしてください。"_qs,
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, u"変更内容未登録"_qs, this)
               != MsgBox::vbYes)
        return;
    WaitPointer wait;  // after the question
    TagPaletteUnload();
    try {
        IEstMastLinks* links = IEstMastLinks::instance();
        const QString path = links ? links->buildingDetailPage(number) : QString();
        // Without a links object or a page for this building the path is empty, and nothing is
        // opened.
        if (!path.isEmpty())
            Launcher::instance().openDocument(path);
    } catch (const AppError& e) {
        showError(e, {.procedure = u"pbShosai_Click"_qs, .parent = this, .warnLevel = true});
    }
}

void fTouMast::pbOperation_Click() {
    // Every entry is shown and enabled again (the row menu hides two), then those of no use here are greyed.
    const QStringList ids = {u"ID_Reflect"_qs, u"ID_Add"_qs, u"ID_Copy"_qs, u"ID_Delete"_qs};
    for (const QString& id : ids) {
        m_toolBar->tool(id)->setVisible(true);
        m_toolBar->tool(id)->setEnabled(true);
    }
    auto* button = ctl(u"pbOperation"_qs);
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    // Outside edit mode adding and deleting are off, but the code goes on to the row check, so
    // copy and reflect still depend on the current member row.
    if (TouEditMode != 1) {
        m_toolBar->tool(u"ID_Add"_qs)->setEnabled(false);
        m_toolBar->tool(u"ID_Delete"_qs)->setEnabled(false);
    } else if (m_memberGrid->Rows() <= 1) {
        // Only the header row is present, so there is no member to delete, copy or reflect, and
        // adding is the one entry left.
        for (const QString& id : {u"ID_Delete"_qs, u"ID_Copy"_qs, u"ID_Reflect"_qs})
            m_toolBar->tool(id)->setEnabled(false);
        m_toolBar->showPopup(u"ID_PopupMenu"_qs, at);
        return;
    }
    // With no current member row the entries naming one are off.
    const int col = m_memberGrid->ColIndex(u"物件番号"_qs);
    const int row = m_memberGrid->Row();
    if (col < 0 || row < 1) {
        m_toolBar->tool(u"ID_Copy"_qs)->setEnabled(false);
        m_toolBar->tool(u"ID_Reflect"_qs)->setEnabled(false);
    } else {
        const QString no = m_memberGrid->TextMatrix(row, col);
        // The number of the current row is written into the captions at each opening, so the user
        // sees which property the entry will act on.
        m_toolBar->tool(u"ID_Copy"_qs)->setText(u"物件番号【"_qs + no + u"】をコピーして物件を追加する"_qs);
        m_toolBar->tool(u"ID_Reflect"_qs)->setText(u"物件番号【"_qs + no + u"】を棟データに反映する"_qs);
    }
    m_toolBar->showPopup(u"ID_PopupMenu"_qs, at);
}

// Handles the same IDs that pbOperation_Click prepares; any other ID is ignored.
void fTouMast::ssToolBar_ToolClick(const QString& toolId) {
    if (toolId == u"ID_Reflect")
        ReflectTou();
    else if (toolId == u"ID_Add")
        CreateBukken();
    else if (toolId == u"ID_Copy")
        CopyBukken();
    else if (toolId == u"ID_Delete")
        DeleteBukken();
}

// ---- numbers, stations, photo files ----

qint32 fTouMast::NewTouNo(ldb::Database& db) {
    // A negative result means that no number could be taken, and callers must test for it before
    // using the value. A negative number from the counter brings a message, while an AppError
    // gives -1 without one.
    try {
        const qint64 no = RecordNumbers::take(db, u"棟番号"_qs);
        if (no < 0)  // also taken inside the bulk creation's transaction: the box follows it
            DeferredMessage::show(DeferredMessage::workspaceOf(db), QStringLiteral("共通定義マスタが異常です！！"),
                                  MsgBox::vbCritical, QStringLiteral("棟情報登録"), this);
        return qint32(no);
    } catch (const AppError&) {
        return -1;
    }
}

// Turns positions in the configured lists into the station's own number. Both indexes count from
// 0, so with three lines a lineIndex of 3 gives -1, as does any negative index.
qint32 fTouMast::GetStationNo(int lineIndex, int stationIndex) const {
    const QList<EnsenItem>& lines = ConfigSetting.Ensen;
    if (lineIndex < 0 || stationIndex < 0 || lineIndex >= lines.size())
        return -1;
    const QList<EkiItem>& stations = lines[lineIndex].Stations;
    if (stationIndex >= stations.size())
        return -1;
    return stations[stationIndex].No;
}

void fTouMast::TouPhotoDelete(qint32 touNo) {
    // Photo slots 4 to 8 belong to flags 0 to 4, so slot 6 uses PhotoHpFlagsLoaded[2]. The flag is
    // part of the file lookup, so it must still describe the building whose photos are being
    // deleted.
    for (int i = 4; i <= 8; ++i) {
        ctl(u"picGazou"_qs, i)->setEnabled(false);
        // Without a real building number the picture boxes are still disabled, but no file is
        // touched.
        if (touNo <= 0)
            continue;
        const bool website = PhotoHpFlagsLoaded[i - 4];
        if (!mShellKt::TouPictureExists(touNo, i, website))
            continue;
        const QString path = AppEnv::nativePath(mShellKt::GetTouPicturePath(touNo, i, website));
        // Windows refuses to delete a read-only file, so the owner's write permission is added
        // before the removal.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
}
