// fEstMastEx: one-time initialisation of the controls: frame colours, fixed lists,
// the window's settings, call-mode visibility.

#include <QFile>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/data/cRoomConverter.h"
#include "core/schema/MasterSchema.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

constexpr unsigned int kFrameColor = 0xFFDFBF;
const QString kYearSeparator = QStringLiteral("  | ");

// The era is the one in force on January 10. 1989 therefore already counts as Heisei (H01), while
// 2019 is still H31, although Reiwa began in May of that year.
QString eraOfYear(int year) { return VbFormat::Format(QDate(year, 1, 10), u"gee"); }

// Replaces the list with an empty entry followed by the numbers, both ends included when the step
// meets them: 50 to 1000 in steps of 50 gives 20 numbers. The step must be positive or the loop
// does not end.
void fillNumbers(VbComboBox* c, int from, int to, int step = 1) {
    c->clear();
    c->addItem(QString());
    for (int n = from; n <= to; n += step)
        c->addItem(QString::number(n));
}

// Room sizes in mats for the room builder: 0.5 to 25 in half steps.
QStringList roomSizes() {
    QStringList sizes;
    // Counts half mats as whole numbers: 1 gives "0.5", 2 gives "1" and 50 gives "25".
    for (int half = 1; half <= 50; ++half)
        sizes << QString::number(half / 2.0);
    return sizes;
}

} // namespace

// Status panels are labels found by their key as object name; an unknown key yields an empty text.
QString fEstMastEx::statusPanelText(const QString& key) const {
    auto* panel = statusBar()->findChild<QLabel*>(key);
    return panel != nullptr ? panel->text() : QString();
}

// Fills the fixed lists, reads the settings files into members and adapts the window to its call
// mode. It must run before ClearFields, which selects list entries by position and puts back the
// units read here. The steps partly depend on each other, so their order matters.
void fEstMastEx::InitControls() {
    const ConfigSettingType& cfg = ConfigSetting;

    // 1. frames and member-publish ribbons
    static const QSet<QString> keptFrames = [] {
        QSet<QString> s = {u"frButton(0)"_qs, u"frButton(1)"_qs, u"frTokusyoku"_qs, u"frTokusen"_qs,
                           u"frSyumoku"_qs, u"frSub"_qs};
        // Index 4 of frControls is missing on purpose of this list: that frame is hidden below
        // like any other that is not named here.
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10})
            s.insert(u"frControls("_qs + QString::number(i) + u')');
        return s;
    }();
    for (QFrame* f : findChildren<QFrame*>()) {
        // QLabel and several other widgets derive from QFrame and are found as well; the property
        // picks out the real frames.
        if (!f->property("intrinsicFrame").toBool())
            continue;
        VbControl::setBackColor(f, kFrameColor);
        // Frames whose name begins with frBukken stay visible besides those in the set.
        if (!keptFrames.contains(f->objectName()) && !f->objectName().startsWith(u"frBukken"))
            f->hide();
    }
    for (int i = 0; i <= 10; ++i)
        if (i != 3)
            ctl<QWidget>(u"spKaiin"_qs, i)->setVisible(true);

    // 2. kind combo
    auto* kind = ctl<VbComboBox>(u"cobSyubetu"_qs);
    kind->clear();
    for (const char16_t* k : {u"居住用", u"事業用", u"駐車場"})
        kind->addItem(QString::fromUtf16(k));
    // The index can be set only now that the three entries exist; m_syubetu is a position in this
    // list.
    kind->setListIndex(m_syubetu);

    // 3. call-mode visibility
    QStatusBar* bar = statusBar();
    // The result is used unchecked below, so the status bar must already hold a panel for each key
    // asked for here.
    auto panel = [bar](const char16_t* key) { return bar->findChild<QLabel*>(QString::fromUtf16(key)); };
    // Mode 0 is the window's normal use. In any other mode the menu pane is rearranged, most
    // operator buttons go, and the source title and text are filled from the SourceData members.
    if (m_masterCallType != 0) {
        ArrangeMenuPane();
        for (int i : {0, 1, 2, 3, 5, 6, 7, 8})
            ctl<QWidget>(u"pbOperator"_qs, i)->hide();
        // Mode 2 loses two more operator buttons, and further down the request button and the
        // selection buttons as well.
        if (m_masterCallType == 2) {
            ctl<QWidget>(u"pbOperator"_qs, 4)->hide();
            ctl<QWidget>(u"pbOperator"_qs, 10)->hide();
        }
        auto* title = ctl<QLabel>(u"pnSourceTitle"_qs);
        title->setText(SourceDataTitle);
        title->setVisible(SourceDataVisible);
        auto* text = ctl<VbTextBox>(u"txtSourceText"_qs);
        text->setText(SourceDataText);
        text->setVisible(SourceDataVisible);
        if (m_masterCallType == 2) {
            ctl<QWidget>(u"pbRequest"_qs)->hide();
            for (int i = 0; i < 4; ++i) {
                ctl<QWidget>(u"pbTokusen"_qs, i)->hide();
                ctl<QWidget>(u"pbTokusyoku"_qs, i)->hide();
            }
        }
        for (const char16_t* k : {u"BUTTON", u"COUNT", u"HPCOUNT", u"PORTALCOUNT"})
            panel(k)->hide();
    } else {
        // The counting panels belong to mode 0 and the two publish panels to the other modes, so
        // each side hides what the other shows.
        panel(u"BUTTON")->setToolTip(QStringLiteral("ダブルクリックで物件数、HP公開数表示を更新します"));
        panel(u"INFOPUBS")->hide();
        panel(u"IMAGEPUBS")->hide();
    }

    // 4. property code and access fields
    BukkenCodeVisible(cfg.BCodeMode != 0);
    // The access fields are shown for every walk mode except 1.
    KotsuVisible(cfg.WalkMode != 1);

    // 5. REINS button
    ctl<QPushButton>(u"pbOperator"_qs, 6)->setText(cfg.ReinsArea == 3 ? QStringLiteral("ふれんず") : QStringLiteral("レインズ"));

    // 6. lines and stations
    auto* train = ctl<VbComboBox>(u"cobTrain"_qs);
    // For the lines A, one without a name, and C, the list holds the empty entry, A with 1 and C
    // with 3. The position in the list is therefore not the line number; the stored number has to
    // be used.
    train->clear();
    train->addItem(QString());
    // Each entry keeps its line's display number plus one, the Tag its box takes; lines
    // without a name are left out of the list, not out of the numbering.
    for (int i = 0; i < cfg.Ensen.size(); ++i)
        if (!cfg.Ensen[i].Name.isEmpty())
            train->addItem(cfg.Ensen[i].Name, i + 1);
    // The office's words for line and station (empty when it set none).
    ctl<QLabel>(u"lab物件(89)"_qs)->setText(cfg.TrainNm);
    auto* station = ctl<VbComboBox>(u"cobStation"_qs);
    station->clear();
    station->addItem(QString());
    // The stations offered here are those of the first line, numbered in the same way. Without any
    // line the list has just its empty entry.
    if (!cfg.Ensen.isEmpty())
        for (int i = 0; i < cfg.Ensen.first().Stations.size(); ++i)
            if (!cfg.Ensen.first().Stations[i].Name.isEmpty())
                station->addItem(cfg.Ensen.first().Stations[i].Name, i + 1);
    ctl<QLabel>(u"lab物件(95)"_qs)->setText(cfg.StationNm);

    // 7. minutes and distances
    fillNumbers(ctl<VbComboBox>(u"cobBus"_qs), 0, 60);
    fillNumbers(ctl<VbComboBox>(u"cobWalk"_qs), 0, 60);
    fillNumbers(ctl<VbComboBox>(u"cobBusStpTm"_qs), 0, 60);
    fillNumbers(ctl<VbComboBox>(u"cobDistance"_qs), 50, 1000, 50);

    // 8. era years
    const int year = Clock::today().year();
    auto* tikuY = ctl<VbComboBox>(u"cobTikuY"_qs);
    tikuY->clear();
    tikuY->addItem(QString());
    // Building years run from ten years ahead down to 39 years back, 50 entries with the newest
    // first. The era comes first in the text: for 2019 the entry is "H31  | 2019".
    for (int y = year + 10; y >= year - 39; --y)
        tikuY->addItem(eraOfYear(y) + kYearSeparator + QString::number(y));
    auto* hikiY = ctl<VbComboBox>(u"cobHikiY"_qs);
    hikiY->clear();
    hikiY->addItem(QString());
    // Handover years run forward from the current year, 31 entries, with the parts the other way
    // round: "2019  | H31". Code that takes a year out of an entry must know which of the two
    // lists it came from.
    for (int y = year; y <= year + 30; ++y)
        hikiY->addItem(QString::number(y) + kYearSeparator + eraOfYear(y));
    for (const char16_t* n : {u"cobTikuM", u"cobHikiM"}) {
        auto* month = ctl<VbComboBox>(QString::fromUtf16(n));
        month->clear();
        month->addItem(QString());
        // Months are padded to two digits, "01" to "12", so a text to be matched against this list
        // needs the leading zero.
        for (int m = 1; m <= 12; ++m)
            month->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    }

    // 9. rooms and layouts
    for (int i = 0; i < 2; ++i) {
        fillNumbers(ctl<VbComboBox>(u"cobHeyasuu"_qs, i), 1, 20);
        auto* madori = ctl<VbComboBox>(u"cobMadori"_qs, i);
        madori->clear();
        // Without a room converter the layout list has just the empty entry.
        if (m_roomConverter)
            m_roomConverter->SetMadoriList(madori, true);
        else
            madori->addItem(QString());
    }

    // 10. floors
    fillNumbers(ctl<VbComboBox>(u"cobKaidate"_qs), 1, 99);
    // The three floor lists are alike: empty, B3, B2, B1, then 1 to 99, which makes 103 entries
    // running from the lowest floor up.
    for (const char16_t* n : {u"cobKai", u"cobKaimade", u"cobHeyaKai"}) {
        auto* c = ctl<VbComboBox>(QString::fromUtf16(n));
        c->clear();
        c->addItem(QString());
        for (const char16_t* b : {u"B3", u"B2", u"B1"})
            c->addItem(QString::fromUtf16(b));
        for (int f = 1; f <= 99; ++f)
            c->addItem(QString::number(f));
    }

    // fixed choice lists of the list-style combos
    auto* tax = ctl<VbComboBox>(u"cmbZeikin"_qs);
    // ClearFields selects 税込 by its position 1, so an entry put in front of it would change the
    // default tax choice.
    tax->clear();
    tax->addItem(QStringLiteral("税無"));
    tax->addItem(QStringLiteral("税込"));
    auto* mtani = ctl<VbComboBox>(u"cmbMtani"_qs);
    // The first entry is empty on purpose: ClearFields selects it when no unit is remembered.
    mtani->clear();
    for (const char16_t* u : {u"", u"ヶ月", u"円"})
        mtani->addItem(QString::fromUtf16(u));

    // unit and term lists of the money and contract fields, each after an empty entry
    const QStringList monthsYenUnits = {u"ヶ月"_qs, u"万円"_qs, u"円"_qs};
    const QList<QPair<QString, QStringList>> termLists = {
        {u"cobReikin"_qs, monthsYenUnits},
        {u"cobSikikin"_qs, monthsYenUnits},
        {u"cobHosyou"_qs, monthsYenUnits},
        {u"cobSikibiki"_qs, {u"ヶ月"_qs, u"万円"_qs, u"実費"_qs, u"％"_qs, u"円"_qs}},
        {u"cobChukai"_qs, {u"％"_qs, u"ヶ月"_qs, u"万円"_qs, u"円"_qs}},
        {u"cobKouzyo"_qs, {u"％"_qs, u"ヶ月"_qs, u"万円"_qs, u"円"_qs}},
        {u"cobKyakutuki"_qs, {u"％"_qs, u"万円"_qs, u"ヶ月"_qs, u"分かれ"_qs, u"円"_qs}},
        {u"cobKoukokuryo"_qs, {u"％"_qs, u"万円"_qs, u"ヶ月"_qs, u"分かれ"_qs, u"円"_qs}},
        {u"cobHoken"_qs, {u"要"_qs, u"不要"_qs}},
        {u"cobKikan"_qs, {u"１年"_qs, u"２年"_qs, u"３年"_qs}},
        {u"cobTorihiki"_qs, {u"貸主"_qs, u"代理"_qs, u"専任媒介"_qs, u"一般媒介"_qs, u"仲介"_qs, u"その他"_qs}},
        {u"cobKeiyakuKikan"_qs, {u"１年"_qs, u"２年"_qs, u"３年"_qs, u"４年"_qs, u"定期借家"_qs, u"定期借地"_qs}},
        {u"cobKoushin"_qs, {u"可"_qs, u"否"_qs, u"有"_qs, u"自動"_qs}},
        {u"cmbHosho"_qs, {u"可"_qs, u"不可"_qs, u"必須"_qs}},
        {u"cobMkikan"_qs, {u"１"_qs, u"２"_qs, u"３"_qs, u"４"_qs}},
        {u"cmbMFreetani"_qs, {u"ヶ月"_qs, u"万円"_qs, u"円"_qs}},
        {u"cobBusStp"_qs, {u"停歩"_qs, u"徒歩"_qs, u"車"_qs}},
        {u"cobHeyaKaiUnit"_qs, {u"Ｆ"_qs, u"階"_qs}},
        {u"cobType"_qs, {u"和"_qs, u"洋"_qs, u"Ｋ"_qs, u"ＤＫ"_qs, u"ＬＫ"_qs, u"ＬＤ"_qs, u"LDK"_qs, u"Ｓ"_qs, u"ﾛﾌﾄ"_qs}},
        {u"cobSize"_qs, roomSizes()}};
    // The empty entry is added here for all of these combos, so the lists above must not contain
    // one.
    for (const auto& [name, entries] : termLists) {
        auto* c = ctl<VbComboBox>(name);
        c->clear();
        c->addItem(QString());
        for (const QString& e : entries)
            c->addItem(e);
    }
    // Both contract lists get the same entries in the same order, so a position means the same in
    // either. They have no empty entry, and the first one is 普通借家.
    for (const QString& name : {u"cmbMKeiyaku"_qs, u"cmbReadMKeiyaku"_qs}) {
        auto* contract = ctl<VbComboBox>(name);
        contract->clear();
        contract->addItem(u"普通借家"_qs);
        contract->addItem(u"定期借家"_qs);
    }
    // The second contract list lies under the first: never shown beside it.
    ctl<QWidget>(u"cmbReadMKeiyaku"_qs)->hide();

    // 11. free items
    const QStringList freeNames = {cfg.BukkenFree1Name, cfg.BukkenFree2Name, cfg.BukkenFree3Name};
    // One configured name serves both the button pbCustom(11 + i) and its label. The labels appear
    // in call mode 2 only.
    for (int i = 0; i < 3; ++i) {
        ctl<QPushButton>(u"pbCustom"_qs, 11 + i)->setText(freeNames[i]);
        auto* label = ctl<QLabel>(u"labFree"_qs, i);
        label->setText(freeNames[i]);
        label->setVisible(m_masterCallType == 2);
    }

    // 12. selection-list combos fill on their first drop-down
    for (const QString& n : {u"cobRank"_qs, u"cmbTantousha"_qs, u"cobBusStpSyu"_qs, u"cobBusStpNm"_qs,
                             u"cmbMadoriYobi(0)"_qs, u"cmbMadoriYobi(1)"_qs, u"cobMuki"_qs, u"cobChusya"_qs,
                             u"cobSyohiyou(0)"_qs, u"cobSyohiyou(1)"_qs, u"cobSyohiyou(2)"_qs, u"cobSyohiyou(3)"_qs,
                             u"cmbKoushinryo"_qs, u"cobGakku(0)"_qs, u"cobGakku(1)"_qs, u"cmbHoshoName"_qs,
                             u"cobFree(0)"_qs, u"cobFree(1)"_qs, u"cobFree(2)"_qs})
        ctl<VbComboBox>(n)->clear();

    // fixed lists of the class, handover-time and handover-third combos
    const QList<QPair<QString, QStringList>> fixedLists = {
        {u"cobClass"_qs, {u"通常"_qs, u"商談中"_qs, u"成約済"_qs, u"部屋止"_qs}},
        {u"cobHikijiki"_qs, {QString(), u"即時"_qs, u"リフォーム中"_qs, u"相談"_qs, u"期日指定"_qs}},
        {u"cobHiki"_qs, {QString(), u"上旬"_qs, u"中旬"_qs, u"下旬"_qs}}};
    // Unlike the loop over termLists, this one adds no empty entry: the lists that need one carry
    // it themselves, and cobClass starts straight with 通常.
    for (const auto& [name, entries] : fixedLists) {
        auto* c = ctl<VbComboBox>(name);
        c->clear();
        for (const QString& e : entries)
            c->addItem(e);
    }

    // 13. SysCfg [Option]
    {
        const SettingsFile f(SysCfgPath);
        const QString o = u"Option"_qs;
        // Any value other than 0 counts as checked, which reduces the setting to the 0 or 1 given
        // to the check box.
        ctl<VbCheckBox>(u"chkRequest"_qs)->setValue(f.readInteger(o, u"InputChkMode"_qs, 0) != 0 ? 1 : 0);
        FolderRegMode = f.readInteger(o, u"FolderRegMode"_qs, 0);
        KakuninYotei = f.readInteger(o, u"KakuninYotei"_qs, 14);
        SaveTouAuto = f.readInteger(o, u"SaveTouAuto"_qs, 1);
        MethodSaveTouAuto = f.readInteger(o, u"MethodSaveTouAuto"_qs, 0);
        PortalInterlock = f.readInteger(o, u"PortalInterlock"_qs, 1);
    }

    // 14-15. SysDat
    {
        const SettingsFile f(SysDatPath);
        auto* size0 = ctl<QPushButton>(u"pbSizeButton"_qs, 0);
        // The Tag of pbSizeButton(0) carries the height of the lower pane in twips. It is filled
        // in mode 0 and left empty in the other modes.
        if (m_masterCallType == 0) {
            const int stored = f.readLong(u"Panel-1"_qs, u"Height"_qs, 0);
            m_subHeightStored = stored > 0;
            // The minimum height is in pixels and the stored one in twips, so it is converted
            // first. With 15 twips per pixel a minimum of 100 becomes 1500, and a stored 900 is
            // raised to that. The fallback of 15 is the value at 96 dpi.
            const int minimum = m_splitter->widget(2)->minimumHeight() * (TwipsPerPixel > 0 ? TwipsPerPixel : 15);
            VbControl::setTag(size0, QString::number(std::max(stored, minimum)));
            ctl<QToolButton>(u"rbnSizeLock"_qs)->setChecked(f.readInteger(u"Panel-1"_qs, u"Pin"_qs, 0) != 0);
        } else {
            VbControl::setTag(size0, QString());
        }
        ctl<VbCheckBox>(u"chkButtonImage"_qs)->setValue(f.readInteger(u"Thumbnail"_qs, u"State"_qs, 0) != 0 ? 1 : 0);
        ImageDateDisp = f.readInteger(u"Thumbnail"_qs, u"ImageDateDisp"_qs, 0);
        const QString u = u"Unit"_qs;
        // The remembered units are kept as the text shown in the combos, not as positions, so
        // changing the wording of a list entry parts it from the values already stored.
        UnitReikin = f.readText(u, u"Reikin"_qs);
        UnitSikikin = f.readText(u, u"Sikikin"_qs);
        UnitHosyou = f.readText(u, u"Hosyou"_qs);
        UnitSikibiki = f.readText(u, u"Sikibiki"_qs);
        UnitChukai = f.readText(u, u"Chukai"_qs);
        UnitKyaku = f.readText(u, u"Kyaku"_qs);
        UnitKoukoku = f.readText(u, u"Koukoku"_qs);
        UnitKouzyo = f.readText(u, u"Kouzyo"_qs);
        UnitChusya = f.readText(u, u"Chusya"_qs);
        UnitHoken = f.readText(u, u"Hoken"_qs);
        UnitKikan = f.readText(u, u"Kikan"_qs);
        UnitTorihiki = f.readText(u, u"Torihiki"_qs);
        // The short words are completed to the entries of cobTorihiki: 一般 becomes 一般媒介 and 専任
        // becomes 専任媒介. Other texts are taken as they are.
        if (UnitTorihiki == u"一般" || UnitTorihiki == u"専任")
            UnitTorihiki += QStringLiteral("媒介");
        UnitMKoshin = f.readText(u, u"MKoshin"_qs);
        UnitMFree = f.readText(u, u"MFree"_qs);
        UnitHikiJ = f.readText(u, u"HikiJ"_qs);
        UnitHikiY = f.readText(u, u"HikiY"_qs);
        UnitHikiM = f.readText(u, u"HikiM"_qs);
        UnitHikiD = f.readText(u, u"HikiD"_qs);
        // A text that is no number (the window only writes numbers there) counts as 0.
        const QString chukairyo = f.readText(u, u"Chukairyo"_qs).trimmed();
        bool ok = false;
        // An empty text fails the conversion too and gives 0. ClearFields then shows that 0 if a
        // brokerage unit is remembered and leaves the box empty if none is.
        const double value = chukairyo.toDouble(&ok);
        UnitChukairyo = ok ? value : 0;
        PlanDelay = f.readLong(u"Plan"_qs, u"Delay"_qs, 1000);
        PlanInstalled = false;
        ImageAllFiles = f.readInteger(u"ImageExtension"_qs, u"AllFiles"_qs, 0);
        GoogleMapCopy = f.readInteger(u"MessagePut"_qs, u"GoogleMapCopy"_qs, 0);
        DeletePassword = f.readInteger(u"MessagePut"_qs, u"DeletePassword"_qs, 1);
        YoutubeMessage = f.readInteger(u"MessagePut"_qs, u"YoutubeMessage"_qs, 1);
    }

    // 16. SysEnv
    {
        const SettingsFile f(SysEnvPath);
        const QString a = u"AutoComplete"_qs;
        AutoCompBukken = f.readInteger(a, u"Bukken"_qs, 1);
        AutoCompAddress = f.readInteger(a, u"Address"_qs, 1);
        AutoCompGyousya = f.readInteger(a, u"Gyousya"_qs, 1);
        AutoCompHosho = f.readInteger(a, u"Hosho"_qs, 1);
        InputAutoComp = f.readInteger(a, u"InputAutoComp"_qs, 0);
        AllowLimitAutoComp = f.readInteger(a, u"AllowLimitAutoComp"_qs, 0);
        LimitAutoCompCount = f.readInteger(a, u"LimitAutoCompCount"_qs, 50);
        KeyInAutoComp = f.readInteger(a, u"KeyInAutoComp"_qs, 0);
        // The settings that lighten loading are read in mode 0 only; in the other modes these
        // members keep the values they had.
        if (m_masterCallType == 0) {
            const QString l = u"LoadReducuion"_qs;
            AllowDisableSummary = f.readInteger(l, u"AllowDisableSummary"_qs, 0);
            DisableSummary = f.readInteger(l, u"DisableSummary"_qs, 0);
            AllowLoadLimitSelect = f.readInteger(l, u"AllowLoadLimitSelect"_qs, 0);
            LoadLimitSelectCount = f.readInteger(l, u"LoadLimitSelectCount"_qs, 100);
            AllowLoadDisableSort = f.readInteger(l, u"AllowLoadDisableSort"_qs, 0);
        }
    }

    // 17. check grids take the frames' colour
    for (const char16_t* n : {u"fgSyumoku", u"fgTokusen", u"fgTokusyoku"})
        VbControl::setBackColor(ctl<QWidget>(QString::fromUtf16(n)), kFrameColor);
    const QList<std::tuple<cVFCheckGrid*, const char16_t*, const char16_t*>> checkGrids = {
        {ofgSyumoku, u"fgSyumoku", u"2"}, {ofgTokusen, u"fgTokusen", u"200"}, {ofgTokusyoku, u"fgTokusyoku", u"200"}};
    // A check grid may be absent and is then skipped. The others get their source grid, the text
    // box and the code count before Refresh, which needs the finished setup.
    for (const auto& [check, grid, count] : checkGrids) {
        if (check == nullptr)
            continue;
        check->setSourceVSFlexGridL(ctl<FlexGrid>(QString::fromUtf16(grid)));
        // Only this grid is tied to a text box, txtTokusyoku.
        if (check == ofgTokusyoku)
            check->setSyncTextBox(ctl<VbTextBox>(u"txtTokusyoku"_qs));
        check->setCodeCount(QString::fromUtf16(count));
        check->Refresh();
        // Enter past the last item (Shift+Enter before the first) leaves by the Enter order.
        FlexGrid* source = ctl<FlexGrid>(QString::fromUtf16(grid));
        // The key and shift state are passed by reference, so the handler works on the sender's
        // own variables; the connection has to stay a direct one. With this as context it ends
        // when the window is destroyed.
        connect(check, &cVFCheckGrid::ExitFocus, this,
                [this, source](int& keyCode, int& shift) { m_tabOrder.EnterFocus(source, keyCode, shift); });
    }

    // The structure box shows the longest structure of the shipped list whole (the
    // read-only view cannot scroll its text).
    {
        auto* structure = ctl<VbComboBox>(u"cobKouzou"_qs);
        const QFontMetrics metrics(structure->font());
        int longest = 0;
        // The names of list 7 are measured in the combo's own font, so the result fits only as
        // long as that font is not changed afterwards.
        for (const MasterSchema::SeedList& seed : MasterSchema::seedLists())
            if (seed.list == 7)
                for (const QString& name : seed.names)
                    longest = std::max(longest, metrics.horizontalAdvance(name));
        // The style is asked for the size of the whole combo, because frame and arrow button take
        // up a different width in each style.
        QStyleOptionComboBox option;
        option.initFrom(structure);
        option.editable = structure->isEditable();
        // the line edit keeps a margin of 2 px at either side of its text
        const QSize need = structure->style()->sizeFromContents(QStyle::CT_ComboBox, &option,
                                                                QSize(longest + 4, metrics.height()), structure);
        // The minimum width is only ever raised; a wider one already set on the control stays.
        structure->setMinimumWidth(std::max(structure->minimumWidth(), need.width()));
    }

    // 18. candidate lists and overflow boxes (sized by SizeCandidateList)
    auto setupList = [this](const QString& name, QWidget* anchor, QList<int> widths) {
        // The list becomes a direct child of the window, so it can lie over the panes instead of
        // being cut off at the edge of the one that holds its box. It stays hidden until
        // candidates are shown.
        auto* l = ctl<QTreeWidget>(name);
        l->setParent(this);
        l->setHeaderHidden(true);
        l->header()->setStretchLastSection(false);  // the columns keep their widths (a hidden one 0)
        l->setFixedHeight(120);
        // The number of widths sets the number of columns. The zeros passed below are placeholders
        // for SizeCandidateList, so the counts must match there: two for lvwBukken, six for
        // lvwGyousya and one for the other two.
        l->setColumnCount(int(widths.size()));
        int total = 0;
        for (int i = 0; i < widths.size(); ++i) {
            l->setColumnWidth(i, widths[i]);
            total += widths[i];
        }
        l->setFixedWidth(anchor->width() + 20);
        l->hide();
    };
    // Their widths follow the boxes once laid out (SizeCandidateList, as a list opens).
    setupList(u"lvwBukken"_qs, ctl<QWidget>(u"txtBukken"_qs), {0, 0});
    setupList(u"lvwAddress"_qs, ctl<QWidget>(u"txtAddress1"_qs), {0});
    setupList(u"lvwHosho"_qs, ctl<QWidget>(u"txtHoshoCharge"_qs), {0});
    setupList(u"lvwGyousya"_qs, ctl<QWidget>(u"txtGyousya"_qs, 0), {0, 0, 0, 0, 0, 0});
    for (const char16_t* name : {u"lvwBukken", u"lvwAddress", u"lvwHosho", u"lvwGyousya"})
        SizeCandidateList(ctl<QWidget>(QString::fromUtf16(name)));
    // the overflow boxes take their one-line box's width when they open (cOFTextHelper)
    for (int i = 0; i < 4; ++i)
        ctl<QWidget>(u"txtOverFlow"_qs, i)->setFixedHeight(100);

    // 19. drawing view ribbon
    auto* drawView = ctl<QToolButton>(u"rbnDrawView"_qs);
    // The ribbon is down whenever DrawViewMode is not 0, and its caption changes with it.
    drawView->setChecked(DrawViewMode != 0);
    drawView->setText(DrawViewMode != 0 ? QStringLiteral("簡易") : QStringLiteral("通常"));

    // 20-25.
    InitKoukaiFlags(0);
    ctl<QWidget>(u"pbThumsList"_qs)->setVisible(true);
    ctl<QWidget>(u"pbOperator"_qs, 12)->setVisible(true);
    // Without the admin-only authority this button disappears together with its label.
    if (!StoreContext().CheckAdminOnlyAuthority())
        hideWithLabel(ctl<QWidget>(u"pbCustom"_qs, 10));
    auto* pano = ctl<QWidget>(u"pbGoPano"_qs);
    // Shown when the panorama program is installed, but disabled at the start in either case.
    pano->setVisible(IsPhotoWarpInstalled());
    pano->setEnabled(false);
    EvaluationVisible(cfg.EvaluationFunction == 1);
    ctl<QWidget>(u"pbDocuments"_qs)->setVisible(true);

    // 26. the video plug-in's history database shows the list button
    if (QFile::exists(AppEnv::nativePath(AppFolder() + u"plugin\\YouTube.mdb"_qs)))
        ctl<QWidget>(u"pbYoutubeID"_qs, 1)->setVisible(true);
}

// Fits a candidate list to the boxes it belongs to. The positions are right only after the window
// has been laid out, so it has to run again when a list opens. A widget that is no tree, or a tree
// with another name, is left unchanged.
void fEstMastEx::SizeCandidateList(QWidget* widget) {
    auto* list = qobject_cast<QTreeWidget*>(widget);
    if (list == nullptr)
        return;
    const int twips = TwipsPerPixel > 0 ? TwipsPerPixel : 15;
    // Positions are taken relative to the window, so they can be subtracted even when the boxes
    // lie in different containers.
    auto left = [this](QWidget* w) { return w->mapTo(this, QPoint(0, 0)).x(); };
    QList<int> widths;
    int width = 0;
    const QString name = list->objectName();
    if (name == u"lvwBukken" || name == u"lvwAddress" || name == u"lvwHosho") {
        // As wide as its box plus 20 px; one column as wide as the box (the name list's
        // furigana column hidden).
        auto* box = ctl<QWidget>(name == u"lvwBukken"    ? u"txtBukken"_qs
                                 : name == u"lvwAddress" ? u"txtAddress1"_qs
                                                         : u"txtHoshoCharge"_qs);
        // For a box 200 px wide the column gets 200 and the list 220. lvwBukken has a second
        // column, which gets width 0.
        widths = {box->width()};
        if (name == u"lvwBukken")
            widths << 0;
        width = box->width() + 20;
    } else if (name == u"lvwGyousya") {
        // Name, Tel, FAX and e-mail columns stand under row 0's boxes; then the mobile
        // phone (its box plus 400 twips) and the hidden web address.
        QWidget* nameBox = ctl<QWidget>(u"txtGyousya"_qs, 0);
        QWidget* tel = ctl<QWidget>(u"txtGyouTel"_qs, 0);
        QWidget* fax = ctl<QWidget>(u"txtGyouFax"_qs, 0);
        QWidget* mail = ctl<QWidget>(u"txtGyouEmail"_qs, 0);
        QWidget* mobile = ctl<QWidget>(u"txtGyouKeitaiTel"_qs, 0);
        // Whole pixels: at 15 twips per pixel 400 twips give 26.
        const int extra = 400 / twips;
        // A column ends where the next box begins, so gaps between boxes are included. With the
        // boxes at 100, 300, 400 and 500, the e-mail box 150 wide, the mobile box 120 and extra
        // 26, the columns are 200, 100, 100, 150, 146 and 0. The list becomes 716, 20 more than
        // their sum.
        widths = {left(tel) - left(nameBox), left(fax) - left(tel), left(mail) - left(fax), mail->width(),
                  mobile->width() + extra, 0};
        width = left(mail) + mail->width() - left(nameBox) + 20 + mobile->width() + extra;
    } else {
        return;
    }
    // Before layout, or with boxes in another order, a difference can be negative; such a column
    // gets width 0. Widths beyond the column count are ignored.
    for (int i = 0; i < widths.size() && i < list->columnCount(); ++i)
        list->setColumnWidth(i, qMax(0, widths[i]));
    list->setFixedWidth(qMax(1, width));
}
