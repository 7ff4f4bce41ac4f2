// fCustMast: the handlers of the named controls, the fixed and master lists of the
// inputs, and the Enter order.

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "core/config/ConfigSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/register/BirthDates.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "settings/mShellKt_rank.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Signals are blocked during the refill so that connected handlers do not run for it. Qt makes the
// first item added to an empty combo current, hence the step back to -1: the list ends with
// nothing chosen, which is not the same as a chosen blank entry at 0. Signals are unblocked at the
// end even if the caller had blocked them.
void fill(VbComboBox* combo, const QStringList& items) {
    combo->blockSignals(true);
    combo->clear();
    for (const QString& i : items)
        combo->addItem(i);
    combo->setCurrentIndex(-1);
    combo->blockSignals(false);
}

// Both ends are included and width pads with zeros: numbers(1, 12, 2) gives "01" to "12",
// numbers(1, 20) gives "1" to "20". If from is above to, the list is empty; step has to be
// positive or the loop does not end.
QStringList numbers(int from, int to, int width = 0, int step = 1) {
    QStringList out;
    for (int i = from; i <= to; i += step)
        out << QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0'));
    return out;
}

// The group is a child of owner and lives as long as it does, without owning the buttons.
// Exclusivity works on the checked state: checking one button releases the others, and a click on
// the checked one leaves it down.
void exclusive(QObject* owner, const QList<QToolButton*>& buttons) {
    auto* group = new QButtonGroup(owner);
    group->setExclusive(true);
    for (QToolButton* b : buttons)
        group->addButton(b);
}

} // namespace

// buildLayout has to come first, since the splitter, the tabs, the blink timer and the named
// controls used here are made there. A second run would connect the lambdas again, and one event
// would then be handled twice.
void fCustMast::wireHandlers() {
    for (int i = 0; i < 3; ++i) {
        auto* ribbon = ctl<QToolButton>(QStringLiteral("ssRibon"), i);
        // clicked is emitted after the button has toggled, so a click on a ribbon already down
        // arrives with checked false and is undone. setChecked does not emit clicked, so this
        // cannot loop. Unlike the selectors below, the ribbons get no button group here.
        connect(ribbon, &QToolButton::clicked, this, [this, i, ribbon](bool checked) {
            if (!checked) {  // a pressed ribbon stays pressed
                ribbon->setChecked(true);
                return;
            }
            pressRibbon(i);
        });
    }
    exclusive(this, {ctl<QToolButton>(QStringLiteral("ssSelect"), 0), ctl<QToolButton>(QStringLiteral("ssSelect"), 1),
                     ctl<QToolButton>(QStringLiteral("ssSelect"), 2)});
    exclusive(this, {ctl<QToolButton>(QStringLiteral("ssSelectMail"), 0), ctl<QToolButton>(QStringLiteral("ssSelectMail"), 1),
                     ctl<QToolButton>(QStringLiteral("ssSelectMail"), 2)});

    // The text and combo inputs drop | ' [ as they change, except those kept as typed
    // (customer fields and the walk value); the reading and the telephone strip only in
    // the search form (fCustMast_similar.cpp).
    static const QStringList keptAsTyped = {
        u"txFax"_qs,     u"TxOffice"_qs, u"cmbSeibetu"_qs, u"cmbToshi"_qs,   u"cmbRaiten"_qs, u"cmbRiyuu"_qs,
        u"cmbWorks"_qs,  u"cmbIndstryTyp"_qs, u"cmbRank"_qs, u"cmbTanto"_qs, u"ComFree1"_qs, u"ComFree2"_qs,
        u"ComFree3"_qs,  u"CobHistory"_qs, u"txtDate"_qs,   u"cmbNyuuM"_qs,   u"cmbNyuuJun"_qs, u"cmbJinin"_qs,
        u"TxMemo"_qs,    u"TxMemoL"_qs,  u"txtFurigana"_qs, u"txTel"_qs, u"cmbWalkDisctance"_qs};
    // The wish's contract, move-in time and move-in day lists have no Change handling.
    static const QStringList wishListsAsTyped = {u"CobKeiyaku"_qs, u"CobSoki"_qs, u"CobSokibi"_qs};
    // The index is cut off for the first comparison, so "txtDate(0)" matches "txtDate" and one
    // entry covers a whole control array. Combos that are not editable are passed over, since
    // nothing can be typed into them.
    for (QWidget* w : inputControls()) {
        if (keptAsTyped.contains(w->objectName().section(u'(', 0, 0)) || wishListsAsTyped.contains(w->objectName()))
            continue;
        if (auto* t = qobject_cast<VbTextBox*>(w))
            connect(t, &VbTextBox::Change, this, [t] { mShellKt::StripForbiddenChars(t, 0); });
        else if (auto* c = qobject_cast<VbComboBox*>(w); c != nullptr && c->isEditable())
            connect(c, &VbComboBox::Change, this, [c] { mShellKt::StripForbiddenChars(c, 0); });
    }
    // the mail pane's search words too
    auto* search = ctl<VbTextBox>(QStringLiteral("txtSearch"));
    connect(search, &VbTextBox::Change, this, [search] { mShellKt::StripForbiddenChars(search, 0); });
    auto* no = ctl<VbTextBox>(QStringLiteral("TxKyakuNo"));
    connect(no, &VbTextBox::KeyPress, this, [this](int& k) { TxKyakuNo_KeyPress(k); });
    connect(no, &VbTextBox::KeyDown, this, [this](int& k, int& s) { TxKyakuNo_KeyDown(k, s); });
    auto* code = ctl<VbTextBox>(QStringLiteral("txtCustCode"));
    connect(code, &VbTextBox::KeyDown, this, [this](int& k, int& s) { txtCustCode_KeyDown(k, s); });
    // Enter moves along the Enter order.
    // The wish editors' own Enter handling: fCustMast_wishes.cpp; the name and postal
    // code boxes': fCustMast_fields.cpp.
    const QStringList ownEnter = {u"TxMensekiMin"_qs, u"TxMensekiMax"_qs, u"CobMenTan1"_qs, u"CobMenTan2"_qs,
                                  u"CobFloor1"_qs,    u"CobSoki"_qs,      u"CobKindroom"_qs, u"CobKeiyaku"_qs,
                                  u"CobSokibi"_qs, u"cobBirthY"_qs, u"cmbNyuuY"_qs, u"TxKyaku"_qs, u"txtPostCust"_qs,
                                  u"CobEnsen"_qs, u"txtPostEst"_qs, u"CobEkinm1"_qs};
    // Enter moves on in any shift state; only the building-age box, 新築 and the birthday's
    // month and day go back on Shift+Enter.
    const QStringList backOnShift = {u"txtChikunensu"_qs, u"chkShinchiku"_qs, u"cobBirthM"_qs, u"cobBirthD"_qs};
    // Builds the KeyDown slot for one control. The name is looked up once, at wiring, and the
    // returned lambda holds its captures by value because it outlives this method. With back set,
    // EnterFocus receives the key and the shift state; otherwise key 13 moves on and other keys
    // are left alone.
    const auto enter = [this, backOnShift](QWidget* w) {
        return [this, w, back = backOnShift.contains(w->objectName())](int& k, int& s) {
            if (back)
                m_tabOrder.EnterFocus(w, k, s);
            else if (k == 13)
                m_tabOrder.NextSetFocus(w);
        };
    };
    for (QWidget* w : inputControls()) {
        // The skipped controls have KeyDown handling of their own, and a second slot would let a
        // single Enter act twice. A name added to ownEnter therefore needs its own handler, or
        // Enter no longer moves on from it.
        if (w == no || w == code || ownEnter.contains(w->objectName()))
            continue;
        if (auto* t = qobject_cast<VbTextBox*>(w))
            connect(t, &VbTextBox::KeyDown, this, enter(t));
        else if (auto* c = qobject_cast<VbComboBox*>(w))
            connect(c, &VbComboBox::KeyDown, this, enter(c));
        else if (auto* k = qobject_cast<VbCheckBox*>(w))
            connect(k, &VbCheckBox::KeyDown, this, enter(k));
    }

    auto onClick = [this](const QString& name, void (fCustMast::*handler)(), bool quietWhileLoading) {
        auto* c = ctl<VbComboBox>(name);
        // pLoadFlg is read when the click comes, not when it is wired, so the same connection is
        // quiet during a load and active afterwards.
        connect(c, &VbComboBox::Click, this, [this, handler, quietWhileLoading] {
            if (!quietWhileLoading || !pLoadFlg)
                (this->*handler)();
        });
    };
    onClick(QStringLiteral("cmbEmail"), &fCustMast::cmbEmail_Click, false);
    onClick(QStringLiteral("cmbPhEmail"), &fCustMast::cmbPhEmail_Click, false);
    onClick(QStringLiteral("cmbAddressCust"), &fCustMast::cmbAddressCust_Click, false);
    // The kind is the one list kept quiet while loading: its handler ends in ClearHopeInput, which
    // would empty the wish conditions in the middle of the load.
    onClick(QStringLiteral("cmbSyubetu"), &fCustMast::cmbSyubetu_Click, true);
    onClick(QStringLiteral("CobEnsen"), &fCustMast::CobEnsen_Click, false);
    onClick(QStringLiteral("cmbType"), &fCustMast::cmbType_Click, false);
    connect(ctl<VbCheckBox>(QStringLiteral("chkShinchiku")), &VbCheckBox::Click, this, [this] { chkShinchiku_Click(); });
    connect(ctl<VbTextBox>(QStringLiteral("txtChikunensu")), &VbTextBox::Change, this, [this] { txtChikunensu_Change(); });
    connect(ctl<VbComboBox>(QStringLiteral("CobEnsen")), &VbComboBox::KeyDown, this,
            [this](int& k, int& s) { CobEnsen_KeyDown(k, s); });

    connect(m_ssattb, &QTabWidget::currentChanged, this, [this](int tab) { ssattb_Click(tab); });
    for (int i = 0; i < 3; ++i)
        connect(ctl<QPushButton>(QStringLiteral("pbSizeButton"), i), &QPushButton::clicked, this,
                [this, i] { pbSizeButton_Click(i); });
    connect(m_splitter, &QSplitter::splitterMoved, this, [this] {
        // The dragged split becomes the normal one.
        m_inputGivesWay = false;
        // Pane 1 of the splitter is the input pane. Its height is kept as text in twips: 300
        // pixels at 15 twips each are stored as "4500". value(1) gives 0 instead of failing when
        // there is no such pane.
        ctl<QWidget>(QStringLiteral("pbSizeButton"), 0)
            ->setProperty("Tag", QString::number(m_splitter->sizes().value(1) * TwipsPerPixel));
        ctl<QWidget>(QStringLiteral("frmMinMaxButton"))->setProperty("Tag", QString());
    });
    wireCustListHandlers();
    connect(ctl<QPushButton>(QStringLiteral("pbClose")), &QPushButton::clicked, this, [this] {
        // The legend goes first, also when the closing is refused.
        ctl<QWidget>(QStringLiteral("VsIconHelp"))->hide();
        close();
    });
    connect(m_registerBlink, &QTimer::timeout, this, [this] {
        // The copy mode's register button blinks between its two looks.
        m_blinkOn = !m_blinkOn;
        ctl<QPushButton>(QStringLiteral("pbToroku"))->setFlat(m_blinkOn);
    });
}

void fCustMast::fillLists() {
    fill(ctl<VbComboBox>(QStringLiteral("CombMode")), {u"通常"_qs, u"商談中"_qs, u"成約済"_qs, u"客止め"_qs});
    fill(ctl<VbComboBox>(QStringLiteral("cmbSeibetu")), {QString(), u"男性"_qs, u"女性"_qs});
    // The positions are data: cmbSyubetu_Click stores the index as HopeSyubetu, which picks the
    // condition frames, and the same index goes into the 特選マスタ and 特色マスタ queries. Another order
    // would pair these numbers with the wrong kinds.
    fill(ctl<VbComboBox>(QStringLiteral("cmbSyubetu")), {u"居住用"_qs, u"事業用"_qs, u"駐車場"_qs});
    for (const char* name : {"cobHeyasuu1", "cobHeyasuu2"})
        fill(ctl<VbComboBox>(QString::fromLatin1(name)), QStringList{QString()} + numbers(1, 20));
    for (const char* name : {"cobMadori1", "cobMadori2"})
        m_rooms->SetMadoriList(ctl<VbComboBox>(QString::fromLatin1(name)), true);
    auto* lines = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    fill(lines, {QString()});
    // Each line carries its index in ConfigSetting.Ensen as item data, because unnamed entries are
    // skipped and the list position drifts from that index. With names at 0 and 2 only, positions
    // 1 and 2 carry 0 and 2. The blank entry is already there, so these additions make nothing
    // current.
    for (int i = 0; i < ConfigSetting.Ensen.size(); ++i)
        if (!ConfigSetting.Ensen[i].Name.isEmpty())
            lines->addItem(ConfigSetting.Ensen[i].Name, i);
    lines->setItemData(0, -1);
    for (const char* name : {"CobEkinm1", "CobEkinm2"})
        fill(ctl<VbComboBox>(QString::fromLatin1(name)), {QString()});
    for (const char* name : {"CobMenTan1", "CobMenTan2"})
        fill(ctl<VbComboBox>(QString::fromLatin1(name)), {QString(), u"㎡"_qs, u"坪"_qs});
    fill(ctl<VbComboBox>(QStringLiteral("CobFloor1")),
         {QString(), u"地下"_qs, u"１階"_qs, u"２階"_qs, u"３階以上"_qs, u"複数階"_qs});
    fill(ctl<VbComboBox>(QStringLiteral("cobBus")), {QString(), u"不可"_qs, u"可"_qs});
    fill(ctl<VbComboBox>(QStringLiteral("cmbType")), {u"徒歩"_qs, u"距離"_qs});
    // Walking minutes until a wish says otherwise (the wish reset keeps the choice).
    ctl<VbComboBox>(QStringLiteral("cmbType"))->setListIndex(0);
    for (int i = 0; i < 2; ++i) {
        fill(ctl<VbComboBox>(QStringLiteral("cmbBuildWa"), i), {QString(), u"S"_qs, u"H"_qs, u"R"_qs});
        fill(ctl<VbComboBox>(QStringLiteral("cmbBuildY"), i), QStringList{QString()} + numbers(1, 99, 2));
        fill(ctl<VbComboBox>(QStringLiteral("cmbBuildM"), i), QStringList{QString()} + numbers(1, 12, 2));
    }
    // These numbers start at 0, so position n holds n - 1: "0" is at 1 and "60" at 61.
    fill(ctl<VbComboBox>(QStringLiteral("cmbWalkDisctance")), QStringList{QString()} + numbers(0, 60));
    fill(ctl<VbComboBox>(QStringLiteral("CobKeiyaku")), {QString(), u"個人"_qs, u"法人"_qs});
    fill(ctl<VbComboBox>(QStringLiteral("CobSoki")), {QString(), u"可"_qs, u"不可"_qs});
    fill(ctl<VbComboBox>(QStringLiteral("CobSokibi")),
         {QString(), u"15日"_qs, u"30日"_qs, u"45日"_qs, u"60日"_qs, u"75日"_qs, u"90日"_qs});
    fill(ctl<VbComboBox>(QStringLiteral("cmbNyuuJun")), {QString(), u"上旬"_qs, u"中旬"_qs, u"下旬"_qs});
    const int year = Clock::today().year();
    // Move-in years: this year and thirty ahead, the era of 10 January after the year.
    QStringList moveInYears{QString()};
    // With 2024 as the year this gives 2024 to 2054, 31 entries after the blank. The year stands
    // before the bar and the era code behind it, the reverse of the birthday years below, so one
    // way of splitting the text does not fit both lists.
    for (int y = year; y <= year + 30; ++y)
        moveInYears << QString::number(y) + QStringLiteral("  | ") + Era::code(QDate(y, 1, 10));
    fill(ctl<VbComboBox>(QStringLiteral("cmbNyuuY")), moveInYears);
    fill(ctl<VbComboBox>(QStringLiteral("cmbNyuuM")), QStringList{QString()} + numbers(1, 12, 2));
    fill(ctl<VbComboBox>(QStringLiteral("cmbJinin")), QStringList{QString()} + numbers(1, 30));
    // The ages start at 16, so position n holds n + 15: "20" is at 5.
    fill(ctl<VbComboBox>(QStringLiteral("cmbToshi")), QStringList{QString()} + numbers(16, 120));

    // Birthday lists: the era code of 1 January of the year (of the era's first day for 1926 and 1989).
    QStringList years{QString()};
    for (int y = year; y >= 1926; --y)
        years << Era::code(BirthDates::yearLabelDay(y)) + QStringLiteral("  | ") + QString::number(y);
    fill(ctl<VbComboBox>(QStringLiteral("cobBirthY")), years);
    fill(ctl<VbComboBox>(QStringLiteral("cobBirthM")), QStringList{QString()} + numbers(1, 12, 2));
    fill(ctl<VbComboBox>(QStringLiteral("cobBirthD")), QStringList{QString()} + numbers(1, 31, 2));

    ldb::Database db;
    // CobKindroom starts with list 6, the one kKinds gives to kind 0; SyubetuChangeInit refills it
    // with list 6, 17 or 22 when the kind changes.
    const std::pair<const char*, int> rankLists[] = {{"cmbSelect", 0},  {"CobKindroom", 6}, {"cmbSyougaku", 13},
                                                     {"cmbChuugaku", 14}, {"cmbRank", 1},   {"cmbTanto", 2},
                                                     {"cmbWorks", 3},   {"cmbRaiten", 4},   {"cmbRiyuu", 5},
                                                     {"cmbIndstryTyp", 15}, {"ComFree1", 18}, {"ComFree2", 19},
                                                     {"ComFree3", 20}};
    for (const auto& [name, list] : rankLists)
        mShellKt::FillRankCombo(ctl<VbComboBox>(QString::fromLatin1(name)), list, db);
    mShellKt::CloseObjects(db);
    InitEmailCombo();
    InitPhEmailCombo();
    InitAddressCombo();
}
