// fEstSrchEx: the kind rows of the condition panel, the check lists and the panel set-up.
#include "property/search/fEstSrchEx.h"
#include "core/syslib/SysLib_windows.h"

#include <QBoxLayout>
#include <QAbstractButton>
#include <QFrame>
#include <QLayout>
#include <QGroupBox>
#include <QLabel>
#include <QResizeEvent>
#include <QTabWidget>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/input/cTabOrder.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "settings/mShellKt_rank.h"
#include "ui/Twips.h"
#include "ui/WindowFrame.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// The order is significant, as fillList numbers the entries from 1: 写真1 to 写真5 get 5 to 9, 地図 gets
// 10, 写真6 gets 14 and 写真21以降 gets 29. An entry inserted in the middle would shift all the numbers
// after it.
const QStringList kImageItems = [] {
    QStringList items{QStringLiteral("原紙"), QStringLiteral("間取1"), QStringLiteral("間取2"), QStringLiteral("図面")};
    for (int i = 1; i <= 5; ++i)
        items << QStringLiteral("写真%1").arg(i);
    items << QStringLiteral("地図") << QStringLiteral("動画") << QStringLiteral("間取3") << QStringLiteral("間取4");
    for (int i = 6; i <= 20; ++i)
        items << QStringLiteral("写真%1").arg(i);
    items << QStringLiteral("写真21以降");
    return items;
}();

void fillList(cVFCheckGrid* list, const QStringList& names) {
    // The list is emptied first, so an empty name list is the way to clear it. Each key is the
    // position plus one, and the grid is redrawn once after the last item.
    list->Reset();
    for (int i = 0; i < names.size(); ++i)
        list->CheckItems()->Add(QString::number(i + 1), names[i]);
    list->Refresh();
}

} // namespace

// ---------------------------------------------------------------- rows

void fEstSrchEx::setRowVisible(const QStringList& names, bool visible) {
    for (const QString& n : names)
        if (QWidget* w = control(n))
            w->setVisible(visible);
}

// SetKindRows leaves this row alone, as it does the 画像公開, bus and web comment rows; their
// visibility does not follow from the kind there.
void fEstSrchEx::ShowBukkenCodeRow(bool v) { setRowVisible({QStringLiteral("labBukkenCode"), QStringLiteral("txtBukkenCode")}, v); }
void fEstSrchEx::ShowGazoKokaiRow(bool v) { setRowVisible({QStringLiteral("lbl画像公開"), QStringLiteral("cobGazoKokai")}, v); }
void fEstSrchEx::ShowHeyaTypeRow(bool v) { setRowVisible({QStringLiteral("labHeyaType"), QStringLiteral("cobHeyaType")}, v); }
void fEstSrchEx::ShowTuboChinRow(bool v) {
    setRowVisible({QStringLiteral("labTuboChin"), QStringLiteral("txtTuboChin1"), QStringLiteral("lab坪賃料1"),
                   QStringLiteral("lab坪賃料から"), QStringLiteral("txtTuboChin2"), QStringLiteral("lab坪賃料2")}, v);
}
void fEstSrchEx::ShowMadoriRow(bool v) {
    setRowVisible({QStringLiteral("labMadori"), QStringLiteral("cobHeyasuu1"), QStringLiteral("cobMadori1"),
                   QStringLiteral("labMadoから"), QStringLiteral("cobHeyasuu2"), QStringLiteral("cobMadori2")}, v);
}
void fEstSrchEx::ShowKaiRow(bool v) { setRowVisible({QStringLiteral("lab階"), QStringLiteral("cobKai")}, v); }
void fEstSrchEx::ShowBusRow(bool v) {
    setRowVisible({QStringLiteral("labBus"), QStringLiteral("cobBus"), QStringLiteral("cobRange"), QStringLiteral("cobWalk"),
                   QStringLiteral("labWalk以下")}, v);
}
// cobChgQuery is hidden with this row but is on the kept list of ClearHiddenConditions, so it
// keeps its choice while the two district combos are emptied.
void fEstSrchEx::ShowSchoolRow(bool v) {
    setRowVisible({QStringLiteral("lab小学校区"), QStringLiteral("cobSyougaku"), QStringLiteral("lab中学校区"),
                   QStringLiteral("cobChuugaku"), QStringLiteral("labChgQuery"), QStringLiteral("cobChgQuery")}, v);
}
void fEstSrchEx::ShowWebCommentRow(bool v) {
    setRowVisible({QStringLiteral("labWebコメント"), QStringLiteral("txtWebComm"), QStringLiteral("cobConnect3")}, v);
}
void fEstSrchEx::ShowChikuNengetsuRow(bool v) {
    setRowVisible({QStringLiteral("lab築年"), QStringLiteral("CobTikuY1"), QStringLiteral("lab建築年1"), QStringLiteral("CobTikuM1"),
                   QStringLiteral("lab建築月1"), QStringLiteral("lab築年月から"), QStringLiteral("cobTikuY2"),
                   QStringLiteral("lab建築年2"), QStringLiteral("cobTikuM2"), QStringLiteral("lab建築月2")}, v);
}
void fEstSrchEx::ShowChikunensuRow(bool v) {
    setRowVisible({QStringLiteral("lab築年数"), QStringLiteral("Label22"), QStringLiteral("txtChikunensu"), QStringLiteral("Label21"),
                   QStringLiteral("labChikunen"), QStringLiteral("chkShinchiku")}, v);
}
void fEstSrchEx::ShowParkingSizeRows(bool v) {
    setRowVisible({QStringLiteral("lab車長"), QStringLiteral("txtSyatyo"), QStringLiteral("labParking1"), QStringLiteral("lab車幅"),
                   QStringLiteral("txtSyahaba"), QStringLiteral("labParking2"), QStringLiteral("lab車高"), QStringLiteral("txtSyako"),
                   QStringLiteral("labParking3"), QStringLiteral("lab重量"), QStringLiteral("txtZyuryo"), QStringLiteral("labParking4")}, v);
}

void fEstSrchEx::SetKindRows() {
    // The eight kind rows go first; a kind outside 0-3 shows none of them.
    ShowTuboChinRow(false);
    ShowMadoriRow(false);
    ShowKaiRow(false);
    ShowSchoolRow(false);
    ShowHeyaTypeRow(false);
    ShowChikuNengetsuRow(false);
    ShowParkingSizeRows(false);
    ShowChikunensuRow(false);
    // For a kind outside the range the two chkInclude boxes also keep the caption and visibility
    // they had.
    if (m_syubetu < 0 || m_syubetu > 3)
        return;
    VbCheckBox* charges = chk(QStringLiteral("chkInclude(0)"));
    VbCheckBox* parking = chk(QStringLiteral("chkInclude(1)"));
    switch (m_syubetu) {
    // Kind 0 is the only one without the 坪賃料 and 階 rows. chkInclude(1) is shown for kinds 0 and 3
    // and hidden for 1 and 2.
    case 0:
        ShowMadoriRow(true);
        ShowSchoolRow(true);
        ShowHeyaTypeRow(true);
        ShowChikuNengetsuRow(true);
        ShowChikunensuRow(true);
        charges->setText(QStringLiteral("共益費込"));
        parking->setVisible(true);
        break;
    case 1:
        ShowTuboChinRow(true);
        ShowKaiRow(true);
        ShowHeyaTypeRow(true);
        ShowChikuNengetsuRow(true);
        ShowChikunensuRow(true);
        charges->setText(QStringLiteral("管理費込"));
        parking->setVisible(false);
        break;
    // Kind 2 alone shows the vehicle size and weight rows, and has neither the 間取 row nor the two
    // building age rows.
    case 2:
        ShowTuboChinRow(true);
        ShowKaiRow(true);
        ShowSchoolRow(true);
        ShowHeyaTypeRow(true);
        ShowParkingSizeRows(true);
        charges->setText(QStringLiteral("管理費込"));
        parking->setVisible(false);
        break;
    // Only kind 3 can arrive here, because other values returned above. It has the 坪賃料, 間取, 階,
    // school and room type rows, but no age or vehicle rows.
    default:
        ShowTuboChinRow(true);
        ShowMadoriRow(true);
        ShowKaiRow(true);
        ShowSchoolRow(true);
        ShowHeyaTypeRow(true);
        charges->setText(QStringLiteral("共益費/管理費込"));
        parking->setVisible(true);
        break;
    }
    update();
}

void fEstSrchEx::chkComment_Click() {
    VbTextBox* comment = txt(QStringLiteral("txtWebComm"));
    if (chk(QStringLiteral("chkComment"))->value() == 1) {
        // Ticking the box discards the comment text; clearing the tick enables the field again but
        // does not bring the text back.
        comment->setText(QString());
        comment->setEnabled(false);
        comment->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
    } else {
        comment->setEnabled(true);
        comment->setStyleSheet(QStringLiteral("background-color: #FFFFC0;"));
    }
}

// The result list starts 8010 twips down the window, in building mode lower by the
// select-all toggle above it (less 5 pixels); a panel taller than that pushes it down.
void fEstSrchEx::placeResultList() {
    QWidget* allSel = control(QStringLiteral("RbnAllSel"));
    // With 15 twips to the pixel, 8010 twips are 534 pixels. In building mode a toggle 30 pixels
    // high would add 25, giving 559.
    const int target = 8010 / TwipsPerPixel + (m_buildingMode ? allSel->sizeHint().height() - 5 : 0);
    // The cast is unchecked, so the form's outermost layout has to remain a QVBoxLayout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    const int bar = m_countBar->sizeHint().height() + 2 * outer->spacing();
    // The panel gets what is left above the list. A target of 534 with a bar height of 42, spacing
    // included, and a top margin of 9 gives 483. It is only a minimum, so taller contents can
    // still stretch the panel, and qMax keeps it from going negative.
    m_panel->setMinimumHeight(qMax(0, target - bar - outer->contentsMargins().top()));
}

// Form_Resize: the result list's place; the head rows are placed by their own layout
// (placeHead), the other controls keep their sizes; the least size is held by
// holdLeastSize, the counter search's size by holdCounterPlace.
void fEstSrchEx::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    placeResultList();
    holdCounterPlace();
}

// The normal window with its frame is never smaller than 1000 x 700. The counter search
// (show mode 0), which cannot be moved, holds it within the screen's free area: a larger
// least size on a smaller screen would push the window off it.
void fEstSrchEx::holdLeastSize() {
    QSize least(0, 0);
    // In any other window state, such as maximized, the size stays 0 x 0 and so sets no lower
    // limit.
    if (windowState() == Qt::WindowNoState) {
        least = QSize(1000, 700);
        if (m_showMode == 0) {
            // boundedTo takes the smaller value for each dimension separately: a free area of 1280
            // x 680 turns 1000 x 700 into 1000 x 680. The counter place, once known, can reduce it
            // further in the same way.
            least = least.boundedTo(SysLib::AvailableScreenArea(this).size());
            if (!m_counterPlace.isEmpty())
                least = least.boundedTo(m_counterPlace.size());
        }
    }
    WindowFrame::setLeastOuterSize(this, least.width(), least.height());
}

// ---------------------------------------------------------------- check lists

void fEstSrchEx::pbTokusen_Click(int index, bool tokusen) {
    cVFCheckGrid* list = tokusen ? m_tokusen.get() : m_tokusyoku.get();
    // The kind number is part of the key, for example Tokusyoku2. SetupSearchPanel builds the same
    // key to read the column count, so both places must change together.
    const QString key = (tokusen ? QStringLiteral("Tokusen") : QStringLiteral("Tokusyoku")) + QString::number(m_syubetu);
    switch (index) {
    case 0:
        SetCheckColumns(list, key);
        // the list's SetFocus only scrolls: the grid takes the keyboard focus as well
        VbControl::setFocus(list->SourceVSFlexGridL());
        list->SetFocus();
        break;
    case 1: {
        QAbstractButton* b = button((tokusen ? QStringLiteral("pbTokusen") : QStringLiteral("pbTokusyoku")) + QStringLiteral("(1)"));
        // The button stays disabled until ShowCheckWindow returns, so the same window cannot be
        // asked for twice.
        b->setEnabled(false);
        ShowCheckWindow(list, tokusen ? QStringLiteral("特選") : QStringLiteral("特色"), key,
                        control(tokusen ? QStringLiteral("frTokusen") : QStringLiteral("frTokusyoku")), nullptr);
        b->setEnabled(true);
        break;
    }
    case 2: {
        QString s = list->ShortCheckCode();
        // One tick is enough to clear the whole list; only a list without ticks gets everything
        // ticked. "0100" becomes "0000", and "0000" becomes "1111".
        if (s.contains(u'1'))
            s.replace(u'1', u'0');
        else
            s.replace(u'0', u'1');
        list->setCheckCode(s);
        QString name;
        bool value = false;
        // ItemChecked is raised by hand after the bulk change so that its listeners, among them
        // the redraw of the enlarged window, take notice. The name is empty because no single item
        // is meant, and the signal takes references, hence the two locals.
        emit list->ItemChecked(name, value);
        break;
    }
    default:
        break;
    }
}

// The pointer left of the current kind's button (8 pixels apart) and the frame 4 pixels
// round it. Placed again whenever the kind frame is laid out anew.
void fEstSrchEx::placeKindMarker() {
    // Only kinds 0 to 2 have a pbMove button; for another kind the marker stays where it was.
    if (m_syubetu < 0 || m_syubetu > 2)
        return;
    QWidget* users = control(QStringLiteral("frUsers"));
    // The pending layout is carried out first, otherwise the geometry read next could still be the
    // old one.
    users->layout()->activate();
    const QRect b = button(QStringLiteral("pbMove(%1)").arg(m_syubetu))->geometry();
    // For a button at 40,100 of 80 x 24 and a pointer 16 wide, the pointer goes to 16,100 and the
    // frame to 36,96 with 88 x 32. The button's geometry is relative to its parent, so both
    // markers must share that parent.
    m_imgMove->move(b.left() - m_imgMove->width() - 8, b.top());
    m_shpMove->setGeometry(b.left() - 4, b.top() - 4, b.width() + 8, b.height() + 8);
    // The frame goes to the bottom so that it does not cover the button it surrounds.
    m_shpMove->lower();
    m_imgMove->raise();
}

// The check lists' own events: Enter leaving a list moves on in the Enter order; a tick
// in the 特選 or 特色 list redraws the enlarged window when it shows that list.
void fEstSrchEx::connectCheckListEvents() {
    // The raw list pointers are captured in the connections below, so the three lists must have
    // been created before this runs.
    const struct {
        cVFCheckGrid* list;
        const char16_t* grid;
        bool followed;
    } lists[] = {{m_tokusen.get(), u"fgTokusen", true},
                 {m_tokusyoku.get(), u"fgTokusyoku", true},
                 {m_gazou.get(), u"fgGazou", false}};
    for (const auto& l : lists) {
        QWidget* grid = control(QString::fromUtf16(l.grid));
        connect(l.list, &cVFCheckGrid::ExitFocus, this, [this, grid](int& keyCode, int& shift) {
            // m_tabOrder is tested when the event comes, so it may be set up after the connection.
            // The grid, not the list object, is what the Enter order knows.
            if (m_tabOrder)
                m_tabOrder->EnterFocus(grid, keyCode, shift);
        });
        if (l.followed)
            connect(l.list, &cVFCheckGrid::ItemChecked, this, [list = l.list](QString&, bool&) {
                // loaded() is asked first, so that a tick does not reach for the window while it
                // is closed. Comparing the source list keeps a tick in one list from redrawing a
                // window that shows the other.
                if (dVFCheckWin2::loaded() && dVFCheckWin2::instance().SourceCheckGrid() == list)
                    dVFCheckWin2::instance().RefreshChecked();
            });
    }
}

void fEstSrchEx::SetupSearchPanel(bool clear) {
    // Painting is held back until the last line, so the many changes appear at once. An early
    // return added in between would have to enable updates again.
    setUpdatesEnabled(false);
    const int kind = m_syubetu;
    // The tax-change search lists whole rows, as that screen's own list does.
    if (m_taxMode)
        m_grid->setSelectionMode(FlexGrid::SelByRow);
    // This must precede ClearHiddenConditions, which empties the controls according to what the
    // kind has just hidden.
    SetKindRows();
    m_tabs->setVisible(m_showMode != 0);
    m_tabs->setTabVisible(4, TabVisible);
    // A caller passing false keeps the values of hidden conditions; a change of kind passes true,
    // so that they do not stay behind unseen.
    if (clear)
        ClearHiddenConditions();
    control(QStringLiteral("chkSyumokuNotSearch"))->setVisible(m_showMode != 0 && kind != 2 && kind != 3);
    control(QStringLiteral("chkTokusenNotSearch"))->setVisible(m_showMode != 0 && kind != 3);
    control(QStringLiteral("chkTokusyokuNotSearch"))->setVisible(m_showMode != 0 && kind != 3);
    const bool quick = m_showMode != 0 && kind != 3 && !m_taxMode && savedSearchListInstalled();
    control(QStringLiteral("pbQuickSave"))->setVisible(quick);
    control(QStringLiteral("pbQuickOpen"))->setVisible(quick);
    control(QStringLiteral("frQuick"))->setVisible(quick);
    // Saving is switched off at each set-up, even where the button is visible; it has to be
    // enabled again elsewhere.
    control(QStringLiteral("pbQuickSave"))->setEnabled(false);
    if (kind >= 0 && kind <= 2) {
        for (int i = 0; i < 3; ++i)
            button(QStringLiteral("pbMove(%1)").arg(i))->setEnabled(i != kind);
        placeKindMarker();
    }

    const SettingsFile system(m_systemFilePath);
    // The counts are set before the lists are filled, so the Refresh in fillList already draws
    // with them. A missing entry is read as 0.
    m_tokusen->setColumnCount(system.readInteger(QStringLiteral("CheckCols-0"), QStringLiteral("Tokusen") + QString::number(kind), 0));
    m_tokusyoku->setColumnCount(system.readInteger(QStringLiteral("CheckCols-0"), QStringLiteral("Tokusyoku") + QString::number(kind), 0));

    // Kind lists.
    ldb::Database db;
    // The three numbers are the rank lists for kinds 0, 1 and 2. For cobHeyaType, kind 1 reads
    // list 17; kind 3 uses the first number, 6, but goes through FillRankNameCombo.
    auto fill = [&](const QString& name, int k0, int k1, int k2) {
        VbComboBox* c = cob(name);
        if (kind == 3)
            mShellKt::FillRankNameCombo(c, k0, db);
        else
            mShellKt::FillRankCombo(c, kind == 0 ? k0 : kind == 1 ? k1 : k2, db);
    };
    fill(QStringLiteral("cobHeyaType"), 6, 17, 22);
    fill(QStringLiteral("cobKouzou"), 7, 7, 23);
    fill(QStringLiteral("cobGenkyo"), 12, 12, 24);

    const ConfigSettingType& cfg = ConfigSetting;
    QStringList syumoku;
    // Only kinds 0 and 1 read 種目 names; for the others the empty list passed to fillList clears
    // what the previous kind left there.
    if (kind == 0 || kind == 1)
        for (const QString& n : cfg.Syubetu[kind].SyumokuName)
            syumoku << n;
    fillList(m_syumoku.get(), syumoku);
    QStringList tokusen, tokusyoku;
    // The range check protects the indexing by kind. With kind 3 both lists end up empty.
    if (kind >= 0 && kind <= 2) {
        for (const TokuItem& t : cfg.Tokusen[kind].Items)
            tokusen << t.Name;
        for (const TokuItem& t : cfg.Syubetu[kind].Tokusyoku)
            tokusyoku << t.Name;
    }
    fillList(m_tokusen.get(), tokusen);
    fillList(m_tokusyoku.get(), tokusyoku);
    m_gazou->setColorChange(true);
    fillList(m_gazou.get(), kImageItems);

    if (m_showMode == 0 || kind == 3)
        for (int i = 0; i < 3; ++i) {
            control(QStringLiteral("pbTokusen(%1)").arg(i))->setVisible(false);
            control(QStringLiteral("pbTokusyoku(%1)").arg(i))->setVisible(false);
        }
    if (m_showMode != 0) {
        // The evaluation frame is looked up with findChild and tested, so the set-up also works
        // when the form has no such frame.
        if (auto* evaluation = findChild<QGroupBox*>(QStringLiteral("frEvaluation")))
            evaluation->setVisible(cfg.EvaluationFunction == 1);
        if (m_analysisMode) {
            EnableConditionTab();
            // In analysis mode the saved-search buttons are switched off and the class is fixed,
            // whatever was decided for them further up.
            control(QStringLiteral("pbQuickSave"))->setEnabled(false);
            control(QStringLiteral("pbQuickOpen"))->setEnabled(false);
            VbComboBox* cls = cob(QStringLiteral("cobClass"));
            cls->setEnabled(false);
            cls->setStyleSheet(QStringLiteral("background-color: #E0E0E0;"));
        }
    }
    control(QStringLiteral("frSyumoku"))->setVisible(kind != 2);
    // labkKouzou has to stay a QLabel, as the result of the cast is used directly.
    qobject_cast<QLabel*>(control(QStringLiteral("labkKouzou")))
        ->setText(kind == 2 ? QStringLiteral("構造") : QStringLiteral("建物構造"));
    setUpdatesEnabled(true);
}
