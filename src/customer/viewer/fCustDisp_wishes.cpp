// fCustDisp: the wish pane: the ten stored wishes of the viewer's set, one shown at a
// time in locked boxes, the layout of the shown kind and the four locked check lists.

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTabBar>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "customer/register/wishes/WishStorage.h"
#include "customer/register/wishes/WishTexts.h"
#include "customer/viewer/fCustDisp.h"
#include "matching/wish/mMatchingHelper.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/Clock.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/WaitPointer.h"

namespace {

constexpr unsigned kFrameBack = 0xC0E0FF;  // RGB(255,224,192)
constexpr unsigned kAdminBack = 0xFADCCD;  // RGB(205,220,250)
// Back of the building age box while it is disabled for a new-building wish; kLightYellow is its
// back while it is enabled.
constexpr unsigned kGrey = 0xE0E0E0;
constexpr unsigned kLightYellow = 0xC0FFFF;

// Indexed by tab number minus one, so the ten captions must stay in step with the ten wishes in
// m_kibo.
const char16_t* const kKiboLabels[] = {u"第１希望", u"第２希望", u"第３希望", u"第４希望", u"第５希望",
                                       u"第６希望", u"第７希望", u"第８希望", u"第９希望", u"第１０希望"};

} // namespace

// Turns a stored floor code into its caption. The code is a list position and not a floor number:
// "2" gives １階 and "3" gives ２階, while "0" gives an empty text.
QString fCustDisp::FloorText(const QString& code) {
    static const char16_t* const kFloors[] = {u"", u"地下", u"１階", u"２階", u"３階以上", u"複数階"};
    const double n = WishTexts::number(code);
    // A code outside the list shows nothing.
    if (n < 0 || n > 5 || n != double(int(n)))
        return {};
    return QString::fromUtf16(kFloors[int(n)]);
}

// Reads the customer's ten wishes into m_kibo and shows the first. Later tab clicks are served
// from m_kibo without going back to the database.
void fCustDisp::LoadKiboData() {
    // While the tab at index 10, the service pane, is in front, the stored wishes are not read
    // again and m_kibo keeps its content.
    if (m_kiboTabs->currentIndex() != 10) {
        const qint64 no = customerNumber();
        if (no >= 0) {
            ldb::Database db;
            OpenIfNone own(db);
            // Waiting events, clicks included, are handled inside this call, so other handlers of
            // the form may run here; the customer number has already been read and does not change
            // with them.
            QApplication::processEvents();
            WishStorage::LoadHopeRecords(db, std::int32_t(no), m_kibo, *m_rooms, m_set);
        } else {
            // Without a customer number the wishes are reset, so those of the previous customer do
            // not stay on show.
            for (cCustMatch& w : m_kibo)
                mMatchingHelper::ResetMatchingCondition(w);
        }
        // With the evaluation function off, both scores are set to -1 in memory whatever was
        // loaded. Only scores above 0 are ever displayed, so -1 means "none".
        if (ConfigSetting.EvaluationFunction != 1)
            for (cCustMatch& w : m_kibo)
                w.dbEvaluate1 = w.dbEvaluate2 = -1;
    }
    // Shows the first wish whichever tab is selected; another one appears only through
    // ssKibo_Click.
    ShowKibo(m_kibo[0]);
}

// Lays the pane out for the kind in m_kiboSyubetu, which ShowKibo sets beforehand. Three of the
// check lists are replaced by new objects on the way, so the caller has to set their check codes
// afterwards.
void fCustDisp::SetupKiboPane() {
    WaitPointer wait;
    ctl<QWidget>(QStringLiteral("frNyuukyo"))->setEnabled(false);
    // All twelve frames are hidden first, or frames of the previous kind would remain. Frames 0 to
    // 5 then return for every kind, and 6 to 11 as the layout says.
    for (int i = 0; i < 12; ++i) {
        auto* f = ctl<QWidget>(QStringLiteral("frRequest"), i);
        VbControl::setBackColor(f, kFrameBack);
        f->hide();
    }
    for (const char16_t* name : {u"frEvaluation", u"frCustmerAdmin"}) {
        auto* f = ctl<QWidget>(QString::fromUtf16(name));
        VbControl::setBackColor(f, kFrameBack);
        f->hide();
    }
    // The search reaches nested boxes too, so a text box added anywhere on the form is locked
    // unless it is named here as an exception.
    for (VbTextBox* t : findChildren<VbTextBox*>())
        if (t->objectName() != u"txtSearch" && t->objectName() != u"txtMemo")
            t->setLocked(true);
    for (int i = 0; i < 6; ++i)
        ctl<QWidget>(QStringLiteral("frRequest"), i)->show();
    struct Layout {
        unsigned back;
        const char16_t* kyoeki;
        bool parking;
        // Only says which frames are shown; the order of the numbers has no effect.
        std::initializer_list<int> frames;
    };
    static const Layout kResidential{0xC0FFC0, u"共益費込", true, {7, 6, 10, 11}};
    static const Layout kBusiness{0xC0E0FF, u"管理費込", false, {8, 10, 11, 9}};
    static const Layout kParking{0xFFC0C0, u"管理費込", false, {8, 6, 9}};
    // Kind 1 is business, 2 is parking, and 0 and -1 both use the residential layout. Any other
    // value gives null: the kind box keeps its colour and only frames 0 to 5 are visible.
    const Layout* layout = m_kiboSyubetu == 1   ? &kBusiness
                           : m_kiboSyubetu == 2 ? &kParking
                           : m_kiboSyubetu == 0 || m_kiboSyubetu == -1 ? &kResidential
                                                                       : nullptr;
    if (layout != nullptr) {
        auto* box = ctl<QWidget>(QStringLiteral("picSyubetu"));
        box->setAutoFillBackground(true);
        VbControl::setBackColor(box, layout->back);
        ctl<VbCheckBox>(QStringLiteral("ChkKyoeki"))->setText(QString::fromUtf16(layout->kyoeki));
        ctl<QWidget>(QStringLiteral("ChkParking"))->setVisible(layout->parking);
        for (const int f : layout->frames)
            ctl<QWidget>(QStringLiteral("frRequest"), f)->show();
    }
    // True for -1, 0 and 1. Parking has no 種目 list, so 特選 takes over its room.
    const bool withKinds = m_kiboSyubetu >= -1 && m_kiboSyubetu <= 1;
    ctl<QWidget>(QStringLiteral("frSyumoku"))->setVisible(withKinds);
    // 特選 beside 種目 at left 2700 twips (10215 wide, its list 10005), or alone at left 120
    // (12795, 12585): the row lays the frames out from 120 twips at their own widths.
    ctl<QWidget>(QStringLiteral("frTokusen"))->setFixedWidth((withKinds ? 10215 : 12795) / TwipsPerPixel);
    // The list stays 210 twips narrower than its frame in both cases. At 15 twips per pixel that
    // is 667 in 681 pixels, or 839 in 853.
    ctl<QWidget>(QStringLiteral("fgTokusen"))->setFixedWidth((withKinds ? 10005 : 12585) / TwipsPerPixel);
    for (int i = 0; i < 4; ++i)
        SetupCheck(i, m_kiboSyubetu);
    ctl<QWidget>(QStringLiteral("frEvaluation"))->setVisible(ConfigSetting.EvaluationFunction == 1);
    wait.release();
    update();
}

// Fills one check list: 0 種目, 1 特選, 2 特色, 3 接客状況. The first three depend on the kind, the last
// does not. A pointer to one of the first three, taken from m_checks before this call, is dangling
// after it.
void fCustDisp::SetupCheck(int which, int kind) {
    cVFCheckGrid* list = m_checks[size_t(which)];
    // The kind lists are built afresh; the service list keeps its object.
    if (which < 3) {
        static const char16_t* const grids[] = {u"fgSyumoku", u"fgTokusen", u"fgTokusyoku"};
        // Deleting a null pointer does nothing, so a list not built yet needs no test. The old
        // list goes before the new one is attached to the same grid.
        delete list;
        list = new cVFCheckGrid(this);
        m_checks[size_t(which)] = list;
        list->setSourceVSFlexGridL(ctl<FlexGrid>(QString::fromUtf16(grids[which])));
    }
    list->Reset();
    int columns = 0;
    if (which == 0) {
        // Only residential and business have 種目 names. The test also keeps kinds such as -1 from
        // being used as an array index; for them the list stays empty.
        if (kind == 0 || kind == 1)
            for (int i = 0; i < 2; ++i)
                list->CheckItems()->Add(QString::number(i + 1), ConfigSetting.Syubetu[size_t(kind)].SyumokuName[size_t(i)]);
        columns = 1;
        list->setCodeCount(QStringLiteral("2"));
    } else {
        // The first key is a filler so that the table can be indexed by which; list 0 is handled
        // above and does not get here.
        static const char16_t* const keys[] = {u"", u"Tokusen", u"Tokusyoku", u"Custmer"};
        QString sql;
        QString nameColumn;
        if (which == 1) {
            sql = QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind)
                  + QStringLiteral(" ORDER BY 表示順番 ASC");
            nameColumn = QStringLiteral("特選名称");
        } else if (which == 2) {
            sql = QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(kind)
                  + QStringLiteral(" ORDER BY 表示順番 ASC");
            nameColumn = QStringLiteral("特色名称");
        } else {
            sql = QStringLiteral("SELECT * FROM 接客状況マスタ ORDER BY 表示順番 ASC");
            nameColumn = QStringLiteral("状況名称");
        }
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // The keys are running numbers from 1 in the order of 表示順番, not numbers taken from the
        // table, so a changed display order gives the entries other keys.
        int key = 0;
        for (; !rs.eof(); rs.moveNext())
            list->CheckItems()->Add(QString::number(++key), rs[nameColumn].text());
        // The specials' and features' counts are the viewer's set's, the service list's the selected set's.
        cPrivateProfile ini;
        ini.setFileName(SettingsPaths::sysDatFile(which == 3 ? StoreTables::SelectNumber() : m_set));
        ini.setSectionName(QStringLiteral("CheckCols-5"));
        // The column count is kept per kind for two of the lists, for example "Tokusen0" and
        // "Tokusyoku1", while the service list uses plain "Custmer". A missing entry gives 0.
        ini.setKeyName(which == 3 ? QString::fromUtf16(keys[which]) : QString::fromUtf16(keys[which]) + QString::number(kind));
        ini.setDefault(0);
        columns = ini.GetIntValue();
        list->setCodeCount(QStringLiteral("200"));
    }
    list->setCheckColor(0x0000FF);
    list->setColumnCount(columns);
    list->Refresh();
    list->setLocked(true);
}

// Writes one wish into the locked boxes. Values that are not set are shown as blanks, so nothing
// of the wish shown before remains.
void fCustDisp::ShowKibo(const cCustMatch& wish) {
    static const char16_t* const kKinds[] = {u"居住用", u"事業用", u"駐車場"};
    auto text = [this](const QString& name, const QString& value) { ctl<VbTextBox>(name)->setText(value); };
    text(QStringLiteral("txtSyubetu"),
         wish.lngSyubetu >= 0 && wish.lngSyubetu <= 2 ? QString::fromUtf16(kKinds[wish.lngSyubetu]) : QString());
    // The layout is rebuilt only when the kind changes. The new kind must be stored first because
    // SetupKiboPane reads it, and the check codes may be set only afterwards, since the lists are
    // new objects by then.
    if (wish.lngSyubetu != m_kiboSyubetu) {
        m_kiboSyubetu = wish.lngSyubetu;
        SetupKiboPane();
    }
    m_checks[0]->setCheckCode(wish.strSyumoku);
    text(QStringLiteral("txtKakaku1"), WishTexts::rentText(wish.dblPay1));
    text(QStringLiteral("txtKakaku2"), WishTexts::rentText(wish.dblPay2));
    // A negative code means no room plan. Otherwise the code is split into room count and type
    // name and joined again: 2 and "LDK" read "2LDK".
    auto plan = [this](std::int32_t code) {
        if (code < 0)
            return QString();
        int rooms = 0;
        QString name;
        m_rooms->SplitMadoriCode(code, rooms, name);
        return QString::number(rooms) + name;
    };
    text(QStringLiteral("txtMadori1"), plan(wish.lngMadoriNo1));
    text(QStringLiteral("txtMadori2"), plan(wish.lngMadoriNo2));
    // -1 and below mean "not entered" and give a blank; 0 is a real value and is passed on.
    auto atLeastZero = [](double v) { return v <= -1 ? QString() : WishTexts::numberText(v); };
    text(QStringLiteral("txtTuboPay(0)"), atLeastZero(wish.dblTuboPay1));
    text(QStringLiteral("txtTuboPay(1)"), atLeastZero(wish.dblTuboPay2));
    text(QStringLiteral("TxMensekiMin"), WishTexts::areaText(wish.dblMenseki1, wish.strMensekiTax));
    text(QStringLiteral("TxMensekiMax"), WishTexts::areaText(wish.dblMenseki2, wish.strMensekiTax));
    ctl<QLabel>(QStringLiteral("LabMenMin"))->setText(wish.strMensekiTax);
    ctl<QLabel>(QStringLiteral("LabMenMax"))->setText(wish.strMensekiTax);
    ctl<VbCheckBox>(QStringLiteral("ChkKyoeki"))->setValue(wish.blnKyoeki ? 1 : 0);
    ctl<VbCheckBox>(QStringLiteral("ChkParking"))->setValue(wish.blnParking ? 1 : 0);
    text(QStringLiteral("txtTxKindroom"), wish.strType.trimmed());
    text(QStringLiteral("txtFloor1"), FloorText(wish.strKaisu));
    // Positions outside the loaded line and station table show nothing.
    const auto& lines = ConfigSetting.Ensen;
    // Checked once for all lookups that follow. The station lambda tests it before touching
    // lines[...], so a bad line number also blanks both stations.
    const bool line = wish.lngTrainNo >= 0 && wish.lngTrainNo < lines.size();
    text(QStringLiteral("txtTrain"), line ? lines[wish.lngTrainNo].Name : QString());
    auto station = [&](std::int32_t position) {
        if (!line || position < 0 || position >= lines[wish.lngTrainNo].Stations.size())
            return QString();
        return lines[wish.lngTrainNo].Stations[position].Name;
    };
    text(QStringLiteral("txtStation1"), station(wish.lngStationNo1));
    text(QStringLiteral("txtStation2"), station(wish.lngStationNo2));
    text(QStringLiteral("txtBus"), wish.strBusChk);
    auto* type = ctl<VbComboBox>(QStringLiteral("cmbType"));
    // Walking minutes take precedence over distance. 10 minutes shows "10" with 分以下; no minutes
    // and a distance of 800 shows "800" with ｍ以内; with neither, the box is blank and set to
    // distance.
    if (wish.intWalk2 >= 1) {
        type->setListIndex(0);
        text(QStringLiteral("TxWalk2"), QString::number(wish.intWalk2));
        ctl<QLabel>(QStringLiteral("labType"))->setText(QStringLiteral("分以下"));
    } else {
        type->setListIndex(1);
        text(QStringLiteral("TxWalk2"), wish.Distance > 0 ? QString::number(wish.Distance) : QString());
        ctl<QLabel>(QStringLiteral("labType"))->setText(QStringLiteral("ｍ以内"));
    }
    text(QStringLiteral("txtPostEst"), wish.strPost);
    text(QStringLiteral("txtAddressEst"), wish.strAddress);
    text(QStringLiteral("txtSelect"), wish.strRank);
    ShowBuildYearMonth(wish.strBuild1, 0);
    ShowBuildYearMonth(wish.strBuild2, 1);
    auto* age = ctl<VbTextBox>(QStringLiteral("txtChikunensu"));
    auto* since = ctl<QLabel>(QStringLiteral("labChikunen"));
    const QDate today = Clock::today();
    // The age has three cases: 0 is a new building, above 0 a limit in years, below 0 not set. The
    // box is used for the next wish too, so each branch sets its enabled state and colour again.
    if (wish.lngChikunensu == 0) {
        ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->setValue(1);
        age->clear();
        age->setEnabled(false);
        VbControl::setBackColor(age, kGrey);
        // New means this month and the eleven before it: in May 2024 the text starts at 2023年06月.
        since->setText(today.addMonths(-11).toString(QStringLiteral("yyyy年MM月")) + QStringLiteral(" ～ "));
    } else {
        ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->setValue(0);
        age->setEnabled(true);
        VbControl::setBackColor(age, kLightYellow);
        if (wish.lngChikunensu > 0) {
            age->setText(QString::number(wish.lngChikunensu));
            // Whole years are taken off as months: 10 years in May 2024 give 2014年05月.
            since->setText(today.addMonths(-12 * wish.lngChikunensu).toString(QStringLiteral("yyyy年MM月"))
                           + QStringLiteral(" ～ "));
        } else {
            age->clear();
            since->clear();
        }
    }
    text(QStringLiteral("txtSyougaku"), wish.strSyougaku);
    text(QStringLiteral("txtChuugaku"), wish.strChuugaku);
    // With the function off, the two boxes are not written; SetupKiboPane keeps their frame hidden
    // in that case.
    if (ConfigSetting.EvaluationFunction == 1) {
        text(QStringLiteral("txtEvaluate1"), wish.dbEvaluate1 > 0 ? WishTexts::numberText(wish.dbEvaluate1) : QString());
        text(QStringLiteral("txtEvaluate2"), wish.dbEvaluate2 > 0 ? WishTexts::numberText(wish.dbEvaluate2) : QString());
    }
    m_checks[1]->setCheckCode(wish.strTokusenCode);
    m_checks[2]->setCheckCode(wish.strTokuCode);
}

// Splits a year and month into era, year and month boxes. Index 0 is the start of the building
// period and 1 its end. All three boxes are written each time, so parts of an earlier wish are
// replaced.
void fCustDisp::ShowBuildYearMonth(const QString& yearMonth, int index) {
    // Era letters come from the one era table (R from 2019/05 on).
    const WishTexts::EraYearMonth era = WishTexts::SeirekiToWareki(yearMonth);
    ctl<VbTextBox>(QStringLiteral("txBuildW"), index)->setText(era.era);
    ctl<VbTextBox>(QStringLiteral("txBuildY"), index)->setText(era.year);
    ctl<VbTextBox>(QStringLiteral("txBuildM"), index)->setText(era.month);
}

// Tabs count from 1 here but from 0 in m_kiboTabs: 1 to 10 are the wishes and 11 is the service
// pane. Other numbers are ignored.
void fCustDisp::ssKibo_Click(int tab) {
    if (tab < 1 || tab > 11)
        return;
    auto* admin = ctl<QWidget>(QStringLiteral("frCustmerAdmin"));
    // The widget to hide is found two levels above frJyoken, so moving that frame to another
    // parent changes what disappears with the service pane.
    auto* conditions = ctl<QWidget>(QStringLiteral("frJyoken"))->parentWidget()->parentWidget();
    if (tab == 11) {
        VbControl::setBackColor(admin, kAdminBack);
        conditions->hide();
        admin->show();
        admin->raise();
    } else {
        VbControl::setBackColor(admin, kFrameBack);
        admin->lower();
        admin->hide();
        conditions->show();
        // Set only in this branch, as there is no eleventh caption; tab 10 uses index 9, 第１０希望.
        ctl<QLabel>(QStringLiteral("lbKibou"))->setText(QString::fromUtf16(kKiboLabels[tab - 1]));
    }
    // Every tab is coloured on each click, blue for the chosen one and black for the rest, so the
    // previous choice is reset.
    for (int i = 0; i < m_kiboTabs->count(); ++i)
        m_kiboTabs->setTabTextColor(i, i == tab - 1 ? QColor(0, 0, 255) : QColor(0, 0, 0));
    // The service pane has no wish behind it; without this test tab 11 would read past the ten
    // entries.
    if (tab <= 10)
        ShowKibo(m_kibo[size_t(tab - 1)]);
}
