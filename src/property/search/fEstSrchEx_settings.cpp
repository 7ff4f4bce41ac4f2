// fEstSrchEx: the lists and options of the condition panel, and clearing it.
#include <QApplication>
#include "property/search/fEstSrchEx.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/accounts/IStoreContext.h"
#include "core/syslib/SysLib_input.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/data/cRoomConverter.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/input/cShadowTextBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "settings/mShellKt_rank.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/cVFCheckPluralZone.h"

namespace {

// Fills the condition panel from the configuration, the settings files and the main database, puts
// it back to its starting state, and reads the sort order that belongs to the calling window.
// LoadSearchSettings builds the combos, check lists and zone list through the Fill methods.
// ClearConditions then relies on those entries, because it selects by list position or by entry
// data. GetDefaultSortParts fills one of two sort arrays according to the owner's object name, and
// CallerSort reads from the array chosen by m_callerSortForm.
const QString kYearSeparator = QStringLiteral("  | ");

// The era code of 10 January of a year.
QString eraCodeOfYear(int year) { return Era::code(QDate(year, 1, 10)); }

} // namespace

// The entry data equals the list position, 0 to 8, so inserting a text in the middle renumbers the
// entries after it.
void fEstSrchEx::FillClassList() {
    VbComboBox* c = cob(QStringLiteral("cobClass"));
    c->clear();
    const QStringList entries{QStringLiteral("通常"), QStringLiteral("商談中"), QStringLiteral("成約済"),
                              QStringLiteral("部屋止"), QStringLiteral("商談中+成約済"), QStringLiteral("商談中+部屋止"),
                              QStringLiteral("成約済+部屋止"), QStringLiteral("通常以外"), QStringLiteral("全て")};
    for (int i = 0; i < entries.size(); ++i)
        c->addItem(entries[i], i);
}

// Here the data differs from the position: "ラフ公開" stands at position 4 but carries 7. An entry
// must therefore be looked up by its data, as ClearConditions and DBQuery_Restore do.
void fEstSrchEx::FillPublishList() {
    VbComboBox* c = cob(QStringLiteral("cobBukkenKokai"));
    c->clear();
    const struct {
        const char16_t* text;
        int data;
    } entries[] = {{u"全て", 0},       {u"一般公開", 1},     {u"メール公開", 2},     {u"会員公開", 3},
                   {u"ラフ公開", 7},   {u"一般＋会員", 4},   {u"一般＋メール", 5},   {u"メール＋会員", 6}};
    for (const auto& e : entries)
        c->addItem(QString::fromUtf16(e.text), e.data);
}

// Fills two families of year combos from today's date, newest year first and with a blank entry on
// top. The first family shows the era code before the year, the second the year before the era
// code, so code that takes an entry apart must know which family it came from.
void fEstSrchEx::fillYearLists() {
    const int year = Clock::today().year();
    for (const QString& name : {QStringLiteral("CobTikuY1"), QStringLiteral("cobTikuY2")}) {
        VbComboBox* c = cob(name);
        c->clear();
        c->addItem(QString());
        // Fifty years: in 2024 this runs from 2034 down to 1985.
        for (int y = year + 10; y >= year - 39; --y)
            c->addItem(eraCodeOfYear(y) + kYearSeparator + QString::number(y));
    }
    for (const QString& name : {QStringLiteral("cobKakuYY"), QStringLiteral("CobTouYY"), QStringLiteral("CobHenYY"),
                                QStringLiteral("CobSeiYY"), QStringLiteral("cobMoneyYY")})
        for (int e = 0; e < 2; ++e) {
            // Each name stands for a pair of combos with the suffixes (0) and (1), such as
            // "cobKakuYY(0)" and "cobKakuYY(1)".
            VbComboBox* c = cob(name + QStringLiteral("(%1)").arg(e));
            c->clear();
            c->addItem(QString());
            // The list grows by one entry a year, so a position in it means another year once the
            // calendar year changes; the entry text does not shift.
            for (int y = year; y >= 2000; --y)
                c->addItem(QString::number(y) + kYearSeparator + eraCodeOfYear(y));
        }
}

// Needs m_showMode, m_kindChangeMode and the two settings paths to be set, and the controls,
// m_rooms, m_zone and the four check lists to exist, since none of them is tested for null here.
void fEstSrchEx::LoadSearchSettings() {
    const ConfigSettingType& cfg = ConfigSetting;
    if (m_showMode != 0)
        setWindowTitle(StoreContext().AddCaptionInfo(QStringLiteral("物件検索")));
    button(QStringLiteral("pbSort"))->setVisible(m_showMode != 0);
    // The search covers nested group boxes too. The owner and quick frames appear in the modes
    // other than 0, the user frame in mode 0 alone; a box with a name not listed keeps its
    // visibility.
    for (QGroupBox* f : findChildren<QGroupBox*>()) {
        const QString n = f->objectName();
        if (n == u"frOwner(1)" || n == u"frOwner(2)" || n == u"frQuick")
            f->setVisible(m_showMode != 0);
        else if (n == u"frUsers")
            f->setVisible(m_showMode == 0);
        else if (n == u"frEvaluation")
            f->setVisible(false);
    }
    if (m_showMode == 0) {
        const char* colours[] = {"#C0FFC0", "#FFE0C0", "#C0C0FF"};
        // The button of the kind on show is disabled but keeps the palette's text colour.
        const QString text = QApplication::palette().color(QPalette::Active, QPalette::ButtonText).name();
        // The text colour is written into the style sheet from the active palette, so it also
        // applies while the button is disabled.
        for (int i = 0; i < 3; ++i)
            button(QStringLiteral("pbMove(%1)").arg(i))
                ->setStyleSheet(QStringLiteral("background-color: %1; color: %2;").arg(QLatin1String(colours[i]), text));
    }
    control(QStringLiteral("cmbSyubetsu"))->setVisible(m_kindChangeMode == 1);
    control(QStringLiteral("labSyubetsu"))->setVisible(m_kindChangeMode == 1);
    FillClassList();
    FillPublishList();
    ShowGazoKokaiRow(true);
    ShowWebCommentRow(true);
    ShowBukkenCodeRow(cfg.BCodeMode != 0);
    qobject_cast<QRadioButton*>(control(QStringLiteral("optUnit(0)")))->setChecked(true);

    VbComboBox* train = cob(QStringLiteral("cobTrain"));
    train->clear();
    train->addItem(QString());
    // Each entry keeps its line's cache position plus one, as the register stores it;
    // lines without a name are left out of the list, not out of the numbering.
    for (int i = 0; i < cfg.Ensen.size(); ++i)
        if (!cfg.Ensen[i].Name.isEmpty())
            train->addItem(cfg.Ensen[i].Name, i + 1);
    train->setListIndex(0);
    qobject_cast<QLabel*>(control(QStringLiteral("labTrain")))->setText(cfg.TrainNm);
    for (const QString& name : {QStringLiteral("cobStation1"), QStringLiteral("cobStation2")}) {
        VbComboBox* s = cob(name);
        s->clear();
        s->addItem(QString());
        // The station lists start with the stations of the first cached line, although the line
        // combo itself stands on its blank entry. Without any lines they hold the blank entry
        // alone and no position is set.
        if (!cfg.Ensen.isEmpty()) {
            const QList<EkiItem>& stations = cfg.Ensen.first().Stations;
            // As with the lines, the data is the cache position plus one: stations "A", "" and "C"
            // give the entries A with 1 and C with 3.
            for (int t = 0; t < stations.size(); ++t)
                if (!stations[t].Name.isEmpty())
                    s->addItem(stations[t].Name, t + 1);
            s->setListIndex(0);
        }
    }
    qobject_cast<QLabel*>(control(QStringLiteral("labStation")))->setText(cfg.StationNm);
    ShowBusRow(cfg.WalkMode != 1);
    for (const QString& name : {QStringLiteral("cobHeyasuu1"), QStringLiteral("cobHeyasuu2")}) {
        VbComboBox* c = cob(name);
        c->clear();
        c->addItem(QString());
        for (int i = 1; i <= 20; ++i)
            c->addItem(QString::number(i));
    }
    m_rooms->SetMadoriList(cob(QStringLiteral("cobMadori1")), true);
    m_rooms->SetMadoriList(cob(QStringLiteral("cobMadori2")), true);

    // Check lists (items come with the panel set-up).
    const struct {
        cVFCheckGrid* list;
        const char16_t* grid;
        int columns;
        const char16_t* width;
    } lists[] = {{m_syumoku.get(), u"fgSyumoku", 1, u"2"},
                 {m_tokusen.get(), u"fgTokusen", 0, u"200"},
                 {m_tokusyoku.get(), u"fgTokusyoku", 0, u"200"},
                 {m_gazou.get(), u"fgGazou", 1, u"29"}};
    // Each list gets its grid and its layout values before Refresh, which comes last so that it
    // works with all of them.
    for (const auto& l : lists) {
        auto* g = qobject_cast<FlexGrid*>(control(QString::fromUtf16(l.grid)));
        g->setStyleSheet(QStringLiteral("background-color: #BFDFFF;"));
        l.list->setSourceVSFlexGridL(g);
        l.list->setColumnCount(l.columns);
        l.list->setCodeCount(QString::fromUtf16(l.width));
        l.list->setColorChange(true);
        l.list->Refresh();
    }

    // The line and station zone list.
    m_zone->setParentForm(this);
    m_zone->setSourceVSFlexGridL(qobject_cast<FlexGrid*>(control(QStringLiteral("fgPluralZone"))));
    // The zone list gets its own tree of lines and their stations, built completely before
    // setItems hands it over.
    auto zoneItems = std::make_shared<cGroupItems>();
    for (int o = 0; o < cfg.Ensen.size(); ++o) {
        const EnsenItem& line = cfg.Ensen[o];
        if (line.Name.isEmpty())
            continue;
        // Keys and order are the cache positions from 0, not the plus-one data of the combos.
        // Unnamed lines are skipped but still counted, so lines "A", "" and "C" get the keys 0 and
        // 2.
        auto item = zoneItems->Add(QString::number(o), line.Name);
        item->setNumber(line.No);
        item->setTag(line.DispName);
        item->setOrder(o);
        for (int t = 0; t < line.Stations.size(); ++t) {
            const EkiItem& station = line.Stations[t];
            if (station.Name.isEmpty())
                continue;
            auto sub = item->SubItems().Add(QString::number(t), station.Name);
            sub->setNumber(station.No);
            sub->setTag(station.DispName);
            sub->setOrder(t);
        }
    }
    m_zone->setItems(zoneItems);
    m_zone->setColorChange(true);
    m_zone->Refresh(false);
    // The configured words as they are, empty ones too.
    const QString& trainWord = cfg.TrainNm;
    const QString& stationWord = cfg.StationNm;
    m_tabs->setTabText(3, QStringLiteral("複数") + trainWord + QStringLiteral("・") + stationWord + QStringLiteral("検索"));
    m_findShadow->setShadowText(trainWord + QStringLiteral("、") + stationWord + QStringLiteral("を検索"));

    {
        // One open database serves the six combos; the block ends its lifetime before the rest of
        // the set-up goes on.
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        mShellKt::FillRankCombo(cob(QStringLiteral("cobRank")), 0, db);
        mShellKt::FillRankCombo(cob(QStringLiteral("cobSyougaku")), 13, db);
        mShellKt::FillRankCombo(cob(QStringLiteral("cobChuugaku")), 14, db);
        mShellKt::FillRankCombo(cob(QStringLiteral("cobFree1")), 32, db);
        mShellKt::FillRankCombo(cob(QStringLiteral("cobFree2")), 33, db);
        mShellKt::FillRankCombo(cob(QStringLiteral("cobFree3")), 34, db);
        db.close();
    }
    const QString freeNames[] = {cfg.BukkenFree1Name, cfg.BukkenFree2Name, cfg.BukkenFree3Name};
    for (int i = 0; i < 3; ++i)
        qobject_cast<QLabel*>(control(QStringLiteral("labFree%1").arg(i + 1)))->setText(freeNames[i]);

    fillYearLists();
    cob(QStringLiteral("cobMoney"))->setListIndex(0);

    const SettingsFile system(m_systemFilePath);
    button(QStringLiteral("rbnDrawView"))
        ->setChecked(system.readInteger(QStringLiteral("SrchSetting-0"), QStringLiteral("DrawingType"), 0) != 0);
    // Called by hand because setChecked does not emit clicked, so the view would not follow the
    // stored setting.
    rbnDrawView_Click();
    chk(QStringLiteral("chkDeadline"))
        ->setValue(system.readInteger(QStringLiteral("SrchSetting-0"), QStringLiteral("ForceNotDeadline"), 1));
    const SettingsFile env(m_systemEnvFilePath);
    const struct {
        const char16_t* key;
        int def;
    } auto_[] = {{u"Bukken", 1},           {u"Address", 1},           {u"Gyousya", 1},      {u"InputAutoComp", 0},
                 {u"AllowLimitAutoComp", 0}, {u"LimitAutoCompCount", 50}, {u"KeyInAutoComp", 0}};
    // The table order fixes the meaning of each m_autoComplete index: index 5 holds
    // LimitAutoCompCount with a default of 50. A new key belongs at the end, with the loop limit
    // and the array size raised to match.
    for (int i = 0; i < 7; ++i)
        m_autoComplete[i] = env.readInteger(QStringLiteral("AutoComplete"), QString::fromUtf16(auto_[i].key), auto_[i].def);
    control(QStringLiteral("rbnQuick(1)"))->setVisible(cfg.BCodeMode != 0);
    button(QStringLiteral("rbnQuick(2)"))
        ->setText(cfg.ReinsArea == 3 ? QStringLiteral("ﾌﾚﾝｽﾞ番号") : QStringLiteral("ﾚｲﾝｽﾞ番号"));
}

// Empties the panel control by control along m_controlOrder, then resets the check lists and
// option groups, and last runs the click handlers that bring dependent controls into line. A
// control missing from m_controlOrder is not reached by the main loop.
void fEstSrchEx::ClearConditions() {
    CloseCheckWindow();
    // Lookups stay quiet while the texts are emptied and are let go only after the last handler
    // has run.
    setLookupSuppressed(true);
    for (QWidget* w : m_controlOrder) {
        const QString name = w->objectName();
        if (auto* t = qobject_cast<VbTextBox*>(w)) {
            // The search word survives a clear, and so does the agent's name when the agent type
            // is 1 or 3.
            if (name == u"txtFindText" || (name == u"txtGyousya" && (m_agentType == 1 || m_agentType == 3)))
                continue;
            t->setText(QString());
        } else if (auto* c = qobject_cast<VbComboBox*>(w)) {
            if (name == u"cmbSyubetsu")
                continue;
            // An editable combo can hold typed text that matches no entry, so its text is emptied
            // as well as its position.
            if (c->isEditable()) {
                c->setListIndex(-1);
                c->setText(QString());
                continue;
            }
            if (name == u"cobClass") {
                c->setListIndex(m_defaultClassIndex);
            } else if (name == u"cobHpUp" && ForcePublish) {
                c->setListIndex(1);
            } else if (name == u"cobBukkenKokai" && ForcePublish) {
                // The default is known by its data, so the list is searched for it. If no entry
                // carries it, the position stays as it was.
                for (int i = 0; i < c->listCount(); ++i)
                    if (c->itemData(i) == m_defaultPublishItem)
                        c->setListIndex(i);
            } else {
                // An empty list has no position 0, so it gets -1.
                c->setListIndex(c->listCount() > 0 ? 0 : -1);
            }
        } else if (auto* k = qobject_cast<VbCheckBox*>(w)) {
            if (name != u"chkDeadline")
                k->setValue(0);
        } else if (name == u"RbnAllSel") {
            // The building mode's select-all toggle is released too; its click unticks
            // the rows it ticked.
            if (auto* all = qobject_cast<QAbstractButton*>(w); all != nullptr && all->isChecked()) {
                m_allSelSuppress = false;
                all->click();
            }
        } else if (auto* r = qobject_cast<QToolButton*>(w); r != nullptr && r->property("ribbon").toBool()) {
            if (name != u"rbnDrawView")
                r->setChecked(false);
        }
    }
    // Lists that are missing or have no items yet are passed over, so a clear before the set-up
    // has filled them does nothing here.
    for (cVFCheckGrid* l : {m_syumoku.get(), m_tokusen.get(), m_tokusyoku.get(), m_gazou.get()})
        if (l != nullptr && l->CheckItems() && l->CheckItems()->Count() > 0)
            l->Clear();
    // The first option of each group is switched on and the other two are off.
    for (const QString& group : {QStringLiteral("opKakunin"), QStringLiteral("opYoutube")})
        for (int i = 0; i < 3; ++i)
            qobject_cast<QRadioButton*>(control(group + QStringLiteral("(%1)").arg(i)))->setChecked(i == 0);
    // Back to the first quick-search kind; the ribbon branch above may have released its button.
    button(QStringLiteral("rbnQuick(0)"))->setChecked(true);
    // The switches set their companions, also when their state did not change.
    chkKaku_Click();
    cobMoney_Click();
    chkShinchiku_Click();
    opKakunin_Click(0);
    setLookupSuppressed(false);
}

// Gives the sort parts read by GetDefaultSortParts for one kind. Kinds 0 to 3 are valid for form 0
// and 0 to 5 otherwise; any other kind yields an empty Sort instead of reading past the array.
EstSrchResultList::Sort fEstSrchEx::CallerSort(int kind) const {
    if (m_callerSortForm == 0)
        return kind >= 0 && kind < 4 ? m_dbDelSort[kind] : EstSrchResultList::Sort{};
    return kind >= 0 && kind < 6 ? m_estPrintSort[kind] : EstSrchResultList::Sort{};
}

// Reads the sort columns and direction for each kind of the calling window. The flag is lowered
// first, so with no owner, or an owner other than the two named, it stays false and the arrays
// keep their contents.
void fEstSrchEx::GetDefaultSortParts() {
    m_callerSortKnown = false;
    if (m_owner.isNull())
        return;
    const QString name = m_owner->objectName();
    if (name != u"fDBDel" && name != u"fEstPrnt")
        return;
    m_callerSortKnown = true;
    m_callerSortForm = name == u"fDBDel" ? 0 : 1;
    const SettingsFile cfg(AppFolder() + QStringLiteral("system\\SysCfg") + StoreContext().SelectNumber()
                           + QStringLiteral(".ini"));
    // Must match the bounds tested in CallerSort: 4 kinds for the first form, 6 for the second.
    const int kinds = m_callerSortForm == 0 ? 4 : 6;
    for (int k = 0; k < kinds; ++k) {
        const QString n = QString::number(k);
        const QString columns = m_callerSortForm == 0
                                    ? cfg.readText(QStringLiteral("Option"), QStringLiteral("DBDelSortItem") + n)
                                    : cfg.readText(QStringLiteral("Option"), QStringLiteral("EstPrintSortItem") + n,
                                                   QStringLiteral("沿線番号,駅番号,価格,バス,徒歩,物件番号"));
        const QString key = m_gridManager->BuildKey(QStringLiteral("B"), k, QString());
        // The layout for this key is read before CheckFixSortParts is asked about columns under
        // the same key.
        m_gridManager->Readfile(key, QStringLiteral("Bukken"), k, true, false);
        EstSrchResultList::Sort sort;
        sort.columns = m_gridManager->CheckFixSortParts(key, k, columns);
        // Only a direction reaches the statements, whatever the file holds.
        sort.order = SysLib::SortDirection(cfg.readText(
            QStringLiteral("Option"),
            (m_callerSortForm == 0 ? QStringLiteral("DBDelSortMode") : QStringLiteral("EstPrintSortMode")) + n,
            QStringLiteral("ASC")));
        (m_callerSortForm == 0 ? m_dbDelSort[k] : m_estPrintSort[k]) = sort;
    }
}
