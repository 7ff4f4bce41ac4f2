// fCustSrch: the wiring of the buttons and switches, the focus order, the input set-up
// and the switches of the customer page (kinds, name or reading, number or code, the
// e-mail search kind, the send-date field).

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QToolButton>

#include "core/input/cTabOrder.h"
#include "ui/WaitPointer.h"
#include "ui/grid/cVFCheckGrid.h"
#include "settings/mShellKt_rank.h"
#include "platform/db/Database.h"
#include "platform/controls/VbControl.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/config/ConfigSetting.h"
#include "core/log/ErrorInfo.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbConvert.h"
#include "ui/Twips.h"

namespace {

// The controls of the focus order, page by page and then the wish area.
const char16_t* const kTabOrder[] = {
    u"chkType(0)", u"chkType(1)", u"chkType(2)", u"chkType(3)", u"chkType(4)", u"cmbTanto", u"cobKanzi", u"TxSimei1",
    u"TxSimei2", u"cmbCustNoCode", u"TxKyakuNo1", u"TxKyakuNo2", u"CobRankMin", u"CobRankMax", u"TxRireki", u"TxMemo",
    u"TxYubin", u"TxAddr", u"CobNyuY(0)", u"CobNyuM(0)", u"CobNyu(0)", u"CobNyuY(1)", u"CobNyuM(1)", u"CobNyu(1)",
    u"cobBirthY(0)", u"cobBirthM(0)", u"cobBirthD(0)", u"cobBirthY(1)", u"cobBirthM(1)", u"cobBirthD(1)", u"cobAge(0)",
    u"cobAge(1)",
    u"cmbDate", u"CobTrokuY(0)", u"CobTrokuM(0)", u"CobTrokuD(0)", u"CobTrokuY(1)", u"CobTrokuM(1)", u"CobTrokuD(1)",
    u"CobNyukyoY(0)", u"CobNyukyoM(0)", u"CobNyukyoD(0)", u"CobNyukyoY(1)", u"CobNyukyoM(1)", u"CobNyukyoD(1)",
    u"cmbMailY(0)", u"cmbMailM(0)", u"cmbMailD(0)", u"cmbMailY(1)", u"cmbMailM(1)", u"cmbMailD(1)", u"cmbObiY(0)",
    u"cmbObiM(0)", u"cmbObiD(0)", u"cmbObiY(1)", u"cmbObiM(1)", u"cmbObiD(1)", u"cmbMailField", u"cmbGazoY(0)",
    u"cmbGazoM(0)", u"cmbGazoD(0)", u"cmbGazoY(1)", u"cmbGazoM(1)", u"cmbGazoD(1)", u"chkNot(2)", u"chkNot(3)",
    u"chkNot(4)", u"txtEmail", u"CobRiyu", u"cobCome", u"CobJinin(0)", u"CobJinin(1)", u"txtAddressCust",
    u"fgCustmer", u"ComFree1min", u"ComFree1max", u"ComFree2min", u"ComFree2max", u"ComFree3min", u"ComFree3max",
    u"txtTel", u"txtHandyTel", u"cobIndstryTyp",
    u"txtSchedulName", u"txtSchedulMemo", u"cmbAction", u"txtCustSay", u"txtMeSay", u"txtActionPlan", u"CombSchRankMin",
    u"CombSchRankMax", u"cmbYoteiY(0)", u"cmbYoteiM(0)", u"cmbYoteiD(0)", u"cmbYoteiY(1)", u"cmbYoteiM(1)",
    u"cmbYoteiD(1)", u"cmbTaiouY(0)", u"cmbTaiouM(0)", u"cmbTaiouD(0)", u"cmbTaiouY(1)", u"cmbTaiouM(1)",
    u"cmbTaiouD(1)",
    u"txtScenarioName", u"chkStep(0)", u"chkStep(1)", u"chkStep(2)", u"chkStep(3)", u"chkStep(4)", u"cobStepY(0)",
    u"cobStepM(0)", u"cobStepD(0)", u"cobStepY(1)", u"cobStepM(1)", u"cobStepD(1)", u"txtStepPcTitle",
    u"txtStepMobileTitle",
    u"cmbSyubetu", u"chkOnly", u"CombKibo", u"fgSyumoku", u"fgTokusen", u"txtChinryo", u"ChkKyoeki", u"ChkParking",
    u"cobHeyasuu1", u"cobMadori1", u"txtTuboPay", u"CobEnsen", u"CobEkinm1", u"cmbSelect", u"TxMensekiMin",
    u"CobMenTan1", u"CobKindroom", u"CobFloor1", u"cobBus", u"cmbType", u"cmbWalkDisctance", u"txtEvaluate1",
    u"cmbSyougaku", u"cmbChuugaku", u"TxYubin2", u"TxAddr2", u"CobTikuWa1", u"CobTikuY1", u"CobTikuM1",
    u"chkShinchiku", u"txtChikunensu", u"fgTokusyoku"};

} // namespace

// Connects the controls once; the grid, inputs, dates, mail page and check buttons have their own
// wiring methods, called at the end. The index in the loops is captured by value, so each slot
// keeps its own number.
void fCustSrch::wireControls() {
    auto button = [this](const QString& name) { return ctl<QPushButton>(name); };
    connect(button(QStringLiteral("pbKensaku")), &QPushButton::clicked, this, [this] { pbKensaku_Click(); });
    connect(button(QStringLiteral("pbClose")), &QPushButton::clicked, this, [this] { pbClose_Click(); });
    connect(button(QStringLiteral("pbListMake")), &QPushButton::clicked, this, [this] { pbListMake_Click(); });
    connect(button(QStringLiteral("pbSave")), &QPushButton::clicked, this, [this] { pbSave_Click(); });
    connect(button(QStringLiteral("pbOpen")), &QPushButton::clicked, this, [this] { pbOpen_Click(); });
    connect(button(QStringLiteral("pbReset")), &QPushButton::clicked, this, [this] { ClearConditions(); });
    connect(ctl<VbComboBox>(QStringLiteral("CobEnsen")), &VbComboBox::Click, this, [this] { CobEnsen_Click(); });
    for (int i = 0; i < 5; ++i)
        connect(ctl<VbCheckBox>(QStringLiteral("chkType"), i), &VbCheckBox::Click, this, [this, i] { chkType_Click(i); });
    connect(ctl<VbComboBox>(QStringLiteral("cobKanzi")), &VbComboBox::Click, this, [this] { cobKanzi_Click(); });
    connect(ctl<VbComboBox>(QStringLiteral("cmbCustNoCode")), &VbComboBox::Click, this, [this] { cmbCustNoCode_Click(); });
    connect(ctl<VbComboBox>(QStringLiteral("cmbMailField")), &VbComboBox::Click, this, [this] { cmbMailField_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(ctl<QRadioButton>(QStringLiteral("optMailSelect"), i), &QRadioButton::clicked, this,
                [this, i] { optMailSelect_Click(i); });
    // Until m_loaded is set, a change of the kind list must not run the handler, because it would
    // clear the wish conditions and may read the database.
    connect(ctl<VbComboBox>(QStringLiteral("cmbSyubetu")), &VbComboBox::Click, this, [this] {
        if (m_loaded)
            cmbSyubetu_Click();
    });
    // The argument is a state, not an on switch: a ticked box passes 1, which disables the wish
    // fields, and 0 enables them.
    connect(ctl<VbCheckBox>(QStringLiteral("chkOnly")), &VbCheckBox::Click, this,
            [this] { EnableKibouConditions(ctl<VbCheckBox>(QStringLiteral("chkOnly"))->value() == 1 ? 1 : 0); });
    // A QButtonGroup is exclusive by default, so one mail mode at a time stays pressed, and the
    // ids 0 to 2 equal the control indexes.
    auto* modes = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i)
        modes->addButton(ctl<QToolButton>(QStringLiteral("rbnMailMode"), i), i);
    wireGrid();
    wireInputs();
    wireDates();
    wireMailPage();
    wireCheckButtons();
}

void fCustSrch::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    // The existing tab stops are switched off first, so that the controls added below are the ones
    // that take part in the order.
    m_tabOrder->DisableTabs();
    QList<QWidget*> order;
    // The position in kTabOrder is the position in the focus order. A name without a control on
    // the form is skipped and the order closes up around it.
    for (const char16_t* name : kTabOrder)
        if (QWidget* w = ctl(QString::fromUtf16(name)))
            order << w;
    m_tabOrder->AddTabs(order);
}

// findChildren reaches the combo boxes that exist at this moment, so the controls must have been
// created before this runs.
void fCustSrch::InitInputControls() {
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);
        c->setMaxVisibleItems(16);
    }
    ctl<VbComboBox>(QStringLiteral("CobKindroom"))->clear();
    // The room type list holds a single blank entry until the kind's own list is read in
    // SetSyubetuPanel.
    ctl<VbComboBox>(QStringLiteral("CobKindroom"))->addItem(QString());
    for (const char16_t* n : {u"TxKyakuNo1", u"TxKyakuNo2"}) {
        auto* box = ctl<VbTextBox>(QString::fromUtf16(n));
        // Nine digits without input method is the customer number setting of cmbCustNoCode_Click.
        // The largest value, 999999999, still fits the qint32 used for customer numbers in the
        // result list.
        box->setMaxLength(9);
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
    }
}

// ---------------------------------------------------------------- switches

void fCustSrch::chkType_Click(int index) {
    auto box = [this](int i) { return ctl<VbCheckBox>(QStringLiteral("chkType"), i); };
    if (index >= 1) {
        if (box(index)->value() == 0) {
            // Changing box 0 raises its own Click, which would clear the other kinds as well; the
            // flag holds that back. With all boxes on, clearing box 2 leaves 1, 3 and 4 on.
            m_kindFlag = true;
            box(0)->setValue(0);
            // If box 0 was already off, no Click resets the flag, so it is reset here; otherwise
            // the user's next clearing of box 0 would be ignored.
            m_kindFlag = false;
        }
        return;
    }
    const int v = box(0)->value();
    if (v == 1) {
        for (int i = 1; i <= 4; ++i)
            box(i)->setValue(1);
    } else if (v == 0 && !m_kindFlag) {
        for (int i = 1; i <= 4; ++i)
            box(i)->setValue(0);
    }
    m_kindFlag = false;
}

// Entry 1 searches by name in one field with hiragana input. Otherwise the reading is searched in
// two fields with half-width katakana input. The first field is emptied in both cases, since its
// old text belongs to the other kind of input.
void fCustSrch::cobKanzi_Click() {
    auto* first = ctl<VbTextBox>(QStringLiteral("TxSimei1"));
    const bool byName = ctl<VbComboBox>(QStringLiteral("cobKanzi"))->listIndex() == 1;
    first->setImeMode(byName ? kImeHiragana : kImeKatakanaHalf);
    ctl(QStringLiteral("Lab氏名"))->setVisible(!byName);
    ctl(QStringLiteral("TxSimei2"))->setVisible(!byName);
    first->setText(QString());
    if (!byName)
        ctl<VbTextBox>(QStringLiteral("TxSimei2"))->setText(QString());
}

void fCustSrch::cmbCustNoCode_Click() {
    const bool code = ctl<VbComboBox>(QStringLiteral("cmbCustNoCode"))->listIndex() == 1;
    for (const char16_t* n : {u"TxKyakuNo1", u"TxKyakuNo2"}) {
        auto* box = ctl<VbTextBox>(QString::fromUtf16(n));
        box->setAttribute(Qt::WA_InputMethodEnabled, code);
        // A code may have 25 characters and needs the input method; a number has up to 9 digits.
        box->setMaxLength(code ? 25 : 9);
        if (code)
            continue;
        // A code left over from the other setting is reduced to its leading number: "12A7" becomes
        // 12, and "ABC" gives 0, which empties the box.
        const double v = VbConvert::Val(box->text().left(9));
        // Fifteen digits of precision keep a nine-digit number whole; with the default of 6,
        // 123456789 would come out as 1.23457e+08.
        box->setText(v == 0 ? QString() : QString::number(v, 'g', 15));
    }
}

// Switches between searching by address text and searching by whether an address exists. The side
// being left is reset, so it adds no condition: the two options are unset in the first case, the
// text is emptied in the second.
void fCustSrch::optMailSelect_Click(int index) {
    auto* have = ctl<QRadioButton>(QStringLiteral("optChkMail(0)"));
    auto* none = ctl<QRadioButton>(QStringLiteral("optChkMail(1)"));
    if (index == 0 && ctl<QRadioButton>(QStringLiteral("optMailSelect(0)"))->isChecked()) {
        ctl(QStringLiteral("frmMailchk"))->hide();
        ctl(QStringLiteral("txtEmail"))->show();
        // Both unset: the exclusive pair is released for the moment.
        QButtonGroup* pair = have->group();
        if (pair)
            pair->setExclusive(false);
        // Qt does not let the checked button of an exclusive set be unchecked, neither in a group
        // nor with autoExclusive. Both are therefore released before setChecked(false) and
        // restored afterwards.
        for (QRadioButton* b : {have, none}) {
            b->setAutoExclusive(false);
            b->setChecked(false);
            b->setAutoExclusive(true);
        }
        if (pair)
            pair->setExclusive(true);
        return;
    }
    have->setChecked(true);
    auto* mail = ctl<VbTextBox>(QStringLiteral("txtEmail"));
    mail->hide();
    mail->setText(QString());
    ctl(QStringLiteral("frmMailchk"))->show();
}

namespace {

// The wish fields are listed by how EnableKibouConditions treats them: texts and lists change
// their background as well as their enabled state, the others just the enabled state.
const char16_t* const kWishTexts[] = {u"TxYubin2", u"TxAddr2", u"txtChikunensu", u"txtEvaluate1", u"TxMensekiMin",
                                      u"txtChinryo", u"txtTuboPay"};
const char16_t* const kWishLists[] = {u"cmbSelect", u"CobEnsen", u"CobEkinm1", u"CobMenTan1", u"cobBus", u"cmbType",
                                      u"cmbWalkDisctance", u"CobTikuWa1", u"CobTikuY1", u"CobTikuM1", u"cmbSyougaku",
                                      u"cmbChuugaku", u"cobHeyasuu1", u"cobMadori1", u"CobFloor1", u"CobKindroom"};
const char16_t* const kWishOthers[] = {u"chkShinchiku", u"ChkKyoeki", u"ChkParking", u"chkNot(0)", u"chkNot(1)",
                                       u"chkNot(5)", u"pbPostEst", u"pbSyubetu(0)", u"pbSyubetu(1)", u"pbSyubetu(2)",
                                       u"pbTokusyoku(0)", u"pbTokusyoku(1)", u"pbTokusyoku(2)"};

} // namespace

// The order matters. The fields are enabled first and cleared last, because clearing disables the
// station list again when no line is chosen. An error while the panel is set up is shown, and the
// conditions are still cleared.
void fCustSrch::cmbSyubetu_Click() {
    // With nothing selected listIndex is -1; it is taken as kind 0, so m_syubetu is never negative
    // here.
    m_syubetu = std::max(0, ctl<VbComboBox>(QStringLiteral("cmbSyubetu"))->listIndex());
    UnloadCheckWin();
    EnableKibouConditions(0);
    try {
        SetSyubetuPanel();
    } catch (const std::exception& e) {
        showError(e, {.title = QStringLiteral("顧客情報検索"), .procedure = QStringLiteral("fCustSrch.cmbSyubetu_Click")});
    }
    ClearKibouConditions();
}

void fCustSrch::EnableKibouConditions(int state) {
    // State 0 enables the fields and any other value disables them. The station list is switched
    // on with the rest, whether or not a line is chosen.
    const bool on = state == 0;
    for (const char16_t* n : kWishTexts)
        if (QWidget* w = ctl(QString::fromUtf16(n))) {
            w->setEnabled(on);
            VbControl::setBackColor(w, on ? 0xC0FFFF : VbControl::buttonFace());
        }
    for (const char16_t* n : kWishLists)
        if (QWidget* w = ctl(QString::fromUtf16(n))) {
            w->setEnabled(on);
            VbControl::setBackColor(w, on ? 0xC0FFFF : VbControl::buttonFace());
        }
    for (const char16_t* n : kWishOthers)
        if (QWidget* w = ctl(QString::fromUtf16(n)))
            w->setEnabled(on);
    // The three check lists are tested for null, so this can run before they exist.
    for (cVFCheckGrid* list : {m_ofgSyumoku.get(), m_ofgTokusen.get(), m_ofgTokusyoku.get()})
        if (list)
            list->setEnabled(on);
}

// Hides the condition frames and shows those of the current kind, then sets the captions and reads
// the kind's lists from the database unless they are still fresh. Errors pass to the caller.
void fCustSrch::SetSyubetuPanel() {
    WaitPointer wait;
    UnloadCheckWin();
    // The condition frames get their pale green before they are hidden; the mail options
    // of the customer page are hidden too (their values stay).
    for (int i = 0; i <= 12; ++i) {
        QWidget* frame = ctl(QStringLiteral("frRequest"), i);
        VbControl::setBackColor(frame, 0xE1FDE2);
        frame->hide();
    }
    ctl(QStringLiteral("frmMailchk"))->hide();
    // These six frames are common to the kinds. Kind 0 adds 8, 11, 2 and 4, kind 1 adds 7, 12, 2
    // and 4, and any other kind adds 11, 7 and 12. Frame 10 depends on the evaluation setting
    // alone.
    QList<int> shown{0, 5, 1, 3, 9, 6};
    if (m_syubetu == 0)
        shown << 8 << 11 << 2 << 4;
    else if (m_syubetu == 1)
        shown << 7 << 12 << 2 << 4;
    else
        shown << 11 << 7 << 12;
    if (ConfigSetting.EvaluationFunction == 1)
        shown << 10;
    for (int i : shown)
        ctl(QStringLiteral("frRequest"), i)->show();
    PlaceKindLists();
    ctl(QStringLiteral("ChkKyoeki"))->setProperty("text", m_syubetu == 0 ? QStringLiteral("共益費込") : QStringLiteral("管理費込"));
    ctl(QStringLiteral("ChkParking"))->setVisible(m_syubetu == 0);
    // The load read this kind's lists a moment ago and nothing has changed them since.
    const bool fresh = m_kindListsRead == m_syubetu;
    // The mark is good for one use: -1 equals no kind, so the next change reads the lists again,
    // even on returning to the same kind.
    m_kindListsRead = -1;
    if (fresh)
        return;
    auto* type = ctl<VbComboBox>(QStringLiteral("CobKindroom"));
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The guard closes the database on the way out, also when filling one of the lists throws.
    const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
    mShellKt::FillRankCombo(type, m_syubetu == 0 ? 6 : m_syubetu == 1 ? 17 : 22, db);
    SetKindLists(m_syubetu, db);
}

// Changes horizontal places and widths and keeps the current top and height, so it can be called
// repeatedly.
void fCustSrch::PlaceKindLists() {
    // Places in twips from the inside left of frmKomoku (the NOT box, buttons and list
    // from the left of the 特選 frame): with the 種目 list, and for parking without it.
    struct Place {
        int frameLeft, frameWidth, listWidth, notLeft, buttonLeft[3];
    };
    static constexpr Place withKinds{2760, 11415, 11160, 3480, {4695, 5100, 5865}};
    // Parking has no 種目 list, so the 特選 frame starts 2640 twips further left and is 2625 wider.
    // Its right edge moves just 15 twips, from 14175 to 14160.
    static constexpr Place parking{120, 14040, 13800, 795, {1935, 2340, 3105}};
    const Place& p = m_syubetu == 2 ? parking : withKinds;
    // Whole-number division drops the remainder; at 15 twips to the pixel, 2760 becomes 184.
    const auto px = [](int twips) { return twips / TwipsPerPixel; };
    ctl(QStringLiteral("frSyumoku"))->setVisible(m_syubetu != 2);
    auto place = [&](QWidget* w, int left, int width) { w->setGeometry(px(left), w->y(), px(width), w->height()); };
    place(ctl(QStringLiteral("frTokusen")), p.frameLeft, p.frameWidth);
    place(ctl(QStringLiteral("fgTokusen")), 120, p.listWidth);
    QWidget* no = ctl(QStringLiteral("frmTokusenNot"));
    no->move(px(p.notLeft), no->y());
    for (int i = 0; i < 3; ++i) {
        QWidget* b = ctl(QStringLiteral("pbSyubetu"), i);
        b->move(px(p.buttonLeft[i]), b->y());
    }
}

// Index 0 is the blank entry and -1 means no selection. In both cases there is no line to take
// stations from, so the station list is deselected and disabled.
void fCustSrch::CobEnsen_Click() {
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    if (line->listIndex() > 0) {
        SetEkiCombo();
    } else {
        auto* station = ctl<VbComboBox>(QStringLiteral("CobEkinm1"));
        station->setListIndex(-1);
        station->setEnabled(false);
    }
}

void fCustSrch::ClearKibouConditions() {
    auto cob = [this](const QString& n) { return ctl<VbComboBox>(n); };
    // This comes first because the Click of chkOnly enables the wish fields, the station list
    // included; the line's Click further down has to have the last word on that list.
    ctl<VbCheckBox>(QStringLiteral("chkOnly"))->setValue(0);
    for (const char16_t* n : {u"txtChinryo", u"TxYubin2", u"TxAddr2"})
        ctl<VbTextBox>(QString::fromUtf16(n))->setText(QString());
    for (const char16_t* n : {u"CobTikuWa1", u"CobTikuY1", u"CobTikuM1"})
        cob(QString::fromUtf16(n))->setText(QString());
    cob(QStringLiteral("cobHeyasuu1"))->setListIndex(0);
    cob(QStringLiteral("cobMadori1"))->setListIndex(0);
    // The line's Click runs also when the list already stood on its empty entry: the
    // stations of an earlier line never stay choosable (a kind change enables them).
    if (cob(QStringLiteral("CobEnsen"))->listIndex() == 0)
        CobEnsen_Click();
    else
        cob(QStringLiteral("CobEnsen"))->setListIndex(0);
    // The line's Click has just set the station to -1, so its first entry is chosen after it.
    cob(QStringLiteral("CobEkinm1"))->setListIndex(0);
    cob(QStringLiteral("cobBus"))->setListIndex(0);
    cob(QStringLiteral("cmbType"))->setListIndex(0);
    cob(QStringLiteral("cmbWalkDisctance"))->setText(QString());
    cob(QStringLiteral("cmbWalkDisctance"))->setListIndex(0);
    ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->setValue(0);
    ctl<VbTextBox>(QStringLiteral("txtChikunensu"))->setText(QString());
    for (const char16_t* n : {u"cmbSyougaku", u"cmbChuugaku", u"cmbSelect"})
        cob(QString::fromUtf16(n))->setListIndex(0);
    ctl<VbTextBox>(QStringLiteral("txtEvaluate1"))->setText(QString());
    // the rent per tsubo, the area and its unit, the room type and the floor keep their values
    for (cVFCheckGrid* list : {m_ofgSyumoku.get(), m_ofgTokusen.get(), m_ofgTokusyoku.get()})
        if (list && list->CheckItems() && list->CheckItems()->Count() > 0)
            list->UncheckAll();
}

void fCustSrch::cmbMailField_Click() {
    // The caption of the NOT box repeats the chosen send-date field, followed by "Not検索", so it
    // has to be renewed on each change of the list.
    ctl(QStringLiteral("chkNot(4)"))->setProperty("text", ctl<VbComboBox>(QStringLiteral("cmbMailField"))->text() +
                                                              QStringLiteral("Not検索"));
}

// Gives the last day of the month chosen in birth date row index. Without a year or a month it
// answers 31, so the day is not limited. Months are compared as two-digit text; any other form,
// such as "2", gives 0.
int fCustSrch::GetDateLast(int index) const {
    const QString y = ctl<VbComboBox>(QStringLiteral("cobBirthY"), index)->text();
    const QString m = ctl<VbComboBox>(QStringLiteral("cobBirthM"), index)->text();
    if (y.isEmpty() || m.isEmpty())
        return 31;
    if (QStringList{u"01"_qs, u"03"_qs, u"05"_qs, u"07"_qs, u"08"_qs, u"10"_qs, u"12"_qs}.contains(m))
        return 31;
    if (QStringList{u"04"_qs, u"06"_qs, u"09"_qs, u"11"_qs}.contains(m))
        return 30;
    if (m != u"02")
        return 0;
    int year = 0;
    for (QChar c : y) {
        // Reads the leading digits, so "2024年" gives 2024. Stopping above 100000 keeps the next
        // multiplication by 10 within int.
        if (!c.isDigit() || year > 100000)
            break;
        year = year * 10 + c.digitValue();
    }
    // 2024 and 2000 give 29, while 1900 and 2023 give 28. Text without a leading digit leaves the
    // year at 0, which counts as a leap year and gives 29.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
}
