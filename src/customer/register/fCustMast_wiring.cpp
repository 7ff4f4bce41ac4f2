// fCustMast: the wiring of the input controls done once at load: focus colours,
// combo keyboard behaviour, byte limits, the Enter/Tab order and the tool tips.

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

#include "core/input/cEvents.h"
#include "core/syslib/SysLib_events.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Twips.h"
#include "ui/PaneFollow.h"

namespace {

// Text boxes whose focus colour is handled by their own handlers (every member of
// a control array of that name).
bool ownFocusColour(const QString& name) {
    // A name matches exactly or with an opening bracket right after it: "txtEmail(0)" counts as
    // txtEmail, while "txtEmailSrch" does not and gets the common focus handling.
    for (const char16_t* base : {u"txtSearch", u"txtEmail", u"txtDate", u"txtTuboPay", u"txtAddressCust", u"txtPhEmail"}) {
        const QString b = QString::fromUtf16(base);
        if (name == b || name.startsWith(b + u'('))
            return true;
    }
    return false;
}

// The Enter and Tab order of the register, TabIndex 0 first.
const char* const kTabOrder[] = {
    "TxKyakuNo",     "txtCustCode",      "txtDate(0)",   "txtDate(1)",    "txtSBukken",    "TxKyaku",
    "txtFurigana",   "cobBirthY",        "cobBirthM",    "cobBirthD",     "cmbSeibetu",    "cmbToshi",
    "chkNyuukyo",    "cmbNyuuY",         "cmbNyuuM",     "cmbNyuuJun",    "CobSoki",       "CobSokibi",
    "txTel",         "txFax",            "TxHandy",      "chkEmail",      "txtEmailSrch",  "cmbEmail",
    "ChkKeitai",     "cmbPhEmail",       "CobKeiyaku",   "ChkMrktPrc",    "cmbJinin",      "txtURL",
    "cmbWorks",      "cmbIndstryTyp",    "TxOffice",     "TxOnsPstNm",    "TxExecutive",   "cmbRaiten",
    "cmbRiyuu",      "txtPostCust",      "cmbAddressCust", "txtDate(3)",  "cmbRank",       "cmbTanto",
    "ComFree1",      "ComFree2",         "ComFree3",     "TxMemo",        "TxMemoL",       "CobHistory",
    "cmbSyubetu",    "fgSyumoku",        "fgTokusen",    "txtKakaku1",    "txtKakaku2",    "ChkKyoeki",
    "ChkParking",    "txtTuboPay(0)",    "txtTuboPay(1)", "cobHeyasuu1",  "cobMadori1",    "cobHeyasuu2",
    "cobMadori2",    "cmbSelect",        "CobEnsen",     "CobEkinm1",     "CobEkinm2",     "cobBus",
    "cmbType",       "cmbWalkDisctance", "CobKindroom",  "txtPostEst",    "txtAddressEst", "CobFloor1",
    "TxMensekiMin",  "CobMenTan1",       "TxMensekiMax", "CobMenTan2",    "cmbBuildWa(0)", "cmbBuildY(0)",
    "cmbBuildM(0)",  "cmbBuildWa(1)",    "cmbBuildY(1)", "cmbBuildM(1)",  "cmbSyougaku",   "cmbChuugaku",
    "chkShinchiku",  "txtChikunensu",    "txtEvaluate1", "txtEvaluate2",  "fgTokusyoku",   "TxTitle",
    "TxCustName",    "TxRank",           "TxAction",     "TxSchedulDay",  "TxTime",        "TxCustSay",
    "TxMeSay",       "TxActionPlan",     "TxDescription", "fgCustmer"};
// Pins the length of the list: adding or removing a name needs this number changed with it.
static_assert(std::size(kTabOrder) == 100);

} // namespace

// Takes and returns pixels but rounds in twips. With 15 twips per pixel, 60 gives 60 * 15 * 1.8 =
// 1620 and so 108; 61 gives 1647 / 15, cut from 109.8 to 109.
int fCustMast::NyuuYearDropWidth(int boxWidthPx) {
    // The year list shows its era part: 1.8 times the box, in whole pixels.
    const int tpp = std::max<int>(1, TwipsPerPixel);
    return int(std::lround(double(boxWidthPx) * tpp * 1.8)) / tpp;
}

// Meant to run once, after the controls exist: findChildren sees only those present now, and a
// second run would connect the lambdas again, so that they fire twice.
void fCustMast::SetControlEvents() {
    // Combos that get no InitComb handling. The array names end in the opening bracket, so a
    // prefix test takes in all members of the array and no other control with a similar name.
    static const QStringList plainCombos = {u"CombMode"_qs, u"cmbSearchWay"_qs};
    static const QStringList plainComboArrays = {u"cmbBuildWa("_qs, u"cmbBuildY("_qs, u"cmbBuildM("_qs};
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);
        c->setMaxVisibleItems(16);
        if (c->objectName() == u"cmbNyuuY") {
            // Set now and again on each focus, because the box may have been resized since the
            // form was loaded.
            c->setDropDownWidth(NyuuYearDropWidth(c->width()));
            connect(c, &VbComboBox::GotFocus, this, [c] { c->setDropDownWidth(NyuuYearDropWidth(c->width())); });
            // A chosen entry ("2016  | H28") leaves its western year in the box.
            connect(c, &VbComboBox::Click, this, [c] {
                // No chosen row gives an empty entry, which has no bar and leaves the box alone.
                // The cut is at the first space, so the padding before the bar goes as well: "2016
                // | H28" becomes "2016".
                const QString entry = c->currentIndex() >= 0 ? c->itemText(c->currentIndex()) : QString();
                if (entry.contains(u'|'))
                    c->setText(entry.left(entry.indexOf(u' ')));
            });
        }
        const QString name = c->objectName();
        bool plain = plainCombos.contains(name);
        for (const QString& a : plainComboArrays)
            plain = plain || name.startsWith(a);
        // Each combo gets an events object of its own, as do the text boxes and text areas below.
        if (!plain)
            SysLib::NewEvents(false, false, false)->InitComb(c);
    }
    for (VbTextBox* t : findChildren<VbTextBox*>()) {
        // The text part of an editable combo belongs to its combo.
        if (qobject_cast<VbComboBox*>(t->parentWidget()) != nullptr || ownFocusColour(t->objectName()))
            continue;
        SysLib::NewEvents(false, false, false)->InitText(t);
    }
    for (VbTextArea* a : findChildren<VbTextArea*>())
        SysLib::NewEvents(false, false, false)->InitText(a);
    // Check boxes take no input method.
    for (VbCheckBox* k : findChildren<VbCheckBox*>())
        k->setAttribute(Qt::WA_InputMethodEnabled, false);
    // One focus filter for the input pane: the focused input is scrolled into view, and
    // a scroll of the pane hides what floats over it.
    PaneFollow::keepFocusInView(*m_port);
    // VsCustList is placed in window coordinates by placeSimilarList and so does not move with the
    // pane; left open, it would stand beside the wrong input after a scroll. TxMemoL is hidden for
    // the same scroll.
    for (QScrollBar* bar : {m_port->verticalScrollBar(), m_port->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            for (const char* name : {"VsCustList", "TxMemoL"})
                if (QWidget* w = ctl<QWidget>(QString::fromLatin1(name)))
                    w->hide();
        });
}

// Works from general to particular: byte limits are first set to 0 on all text boxes outside
// combos and on all text areas, then the named ones get their value. Reversed, the reset would
// wipe the table's limits.
void fCustMast::SetInputLimits() {
    static const std::pair<const char*, int> limits[] = {
        {"txtSBukken", 9},          {"TxKyaku", 50},     {"txtFurigana", 50},   {"txtCustCode", 50},
        {"TxMemoL", 5860},          {"txtAddressCust(0)", 254}, {"txtAddressCust(1)", 254},
        {"txtPostCust", 50},        {"txtPostEst", 10},  {"txtAddressEst", 126}, {"txtChikunensu", 2}};
    // Text boxes inside a combo are left out here; the last loop reaches them through their combo.
    for (VbTextBox* t : findChildren<VbTextBox*>())
        if (qobject_cast<VbComboBox*>(t->parentWidget()) == nullptr) {
            t->setMaxLength(32767);
            t->setMaxByteLength(0);
        }
    for (VbTextArea* a : findChildren<VbTextArea*>())
        a->setMaxByteLength(0);
    // A name may belong to a text box or a text area, so the type is found by casting. A missing
    // control gives null, fails both casts and is skipped.
    for (const auto& [name, bytes] : limits) {
        QWidget* w = ctl<QWidget>(QString::fromLatin1(name));
        if (auto* t = qobject_cast<VbTextBox*>(w))
            t->setMaxByteLength(bytes);
        else if (auto* a = qobject_cast<VbTextArea*>(w))
            a->setMaxByteLength(bytes);
    }
    // A combo without a text part has nothing to limit. Of the others, cmbSelect alone gets 50
    // bytes and the rest get 0.
    for (VbComboBox* c : findChildren<VbComboBox*>()) {
        c->setExtendedUI(true);
        if (c->textBox() != nullptr)
            c->textBox()->setMaxByteLength(c->objectName() == u"cmbSelect" ? 50 : 0);
    }
}

// Builds the order that m_tabOrder.NextSetFocus follows when an input handles Enter. The form has
// to be set first, and the existing tab stops are switched off before the listed controls are
// added, so the order comes from kTabOrder.
void fCustMast::SetTabOrder() {
    m_tabOrder.setTargetForm(this);
    m_tabOrder.DisableTabs();
    // One pass over the window's tab chain for the whole order.
    QList<QWidget*> order;
    // A name without a control is skipped, and the rest keep their relative order.
    for (const char* name : kTabOrder)
        if (QWidget* w = ctl<QWidget>(QString::fromLatin1(name)))
            order << w;
    m_tabOrder.AddTabs(order);
}

void fCustMast::SetToolTips() {
    // Members of control arrays are listed by full object name with the index in brackets, as
    // "pbFor(0)", and looked up in one step.
    static const std::pair<const char*, const char16_t*> tips[] = {
        {"ssRibon(0)", u"新規顧客を入力します。"},
        {"ssRibon(1)", u"選択顧客情報を編集します。"},
        {"ssRibon(2)", u"選択顧客情報をコピーします。"},
        {"pbDelete", u"選択顧客情報を削除します。"},
        {"pbToroku", u"顧客情報を登録します。"},
        {"pbMailSend", u"選択顧客のＰＣにメールを送信します。"},
        {"pbPhMailSend", u"選択顧客の携帯にメールを送信します。"},
        {"pbMatch", u"選択顧客の希望条件に合う物件を検索します。"},
        {"pbPrint", u"選択顧客情報を印刷します。"},
        {"pbClose", u"顧客カルテ画面を閉じます。"},
        {"pbHtyEdit", u"選択顧客との接客の履歴を登録、編集、削除します。"},
        {"pbPostCust", u"郵便番号データベースから住所を検索します。"},
        {"pbPostEst", u"郵便番号データベースから住所を検索します。"},
        {"pbKiboCopy", u"現在の希望条件をコピーします。"},
        {"pbKiboPaint", u"コピーした希望条件を貼り付けします。"},
        {"pbJyokenReset", u"現在表示している希望条件をクリアします。"},
        {"pbFind", u"顧客情報を検索します。"},
        {"pbReset", u"顧客の検索条件を初期に戻します。"},
        {"pbOpen", u"検索条件の呼び出しを行います。"},
        {"pbSort", u"顧客データ一覧の並び順を変更します。"},
        {"pbIcon", u"アイコン、及び色の説明を表示します。"},
        {"pbFor(0)", u"来月のスケジュールを表示します。"},
        {"pbFor(1)", u"来年のスケジュールを表示します。"},
        {"pbBack(0)", u"前月のスケジュールを表示します。"},
        {"pbBack(1)", u"前年のスケジュールを表示します。"},
        {"ssSelect(0)", u"履歴のみを表示します。"},
        {"ssSelect(1)", u"予定のみを表示します。"},
        {"ssSelect(2)", u"履歴、予定、全てを表示します。"},
        {"pbMailSearch", u"メールを検索します。"},
        {"pbMailSearchClear", u"メールの検索条件をクリアします。"},
        {"ssSelectMail(0)", u"全てのメールを表示します。"},
        {"ssSelectMail(1)", u"受信メールのみ表示します。"},
        {"ssSelectMail(2)", u"送信メールのみ表示します。"},
        {"pbRankMast(1)", u"職業のコンボリストをカスタマイズします。"},
        {"pbRankMast(5)", u"業種のコンボリストをカスタマイズします。"},
        {"pbRankMast(2)", u"来店のコンボリストをカスタマイズします。"},
        {"pbRankMast(3)", u"ランクのコンボリストをカスタマイズします。"},
        {"pbRankMast(4)", u"担当者のコンボリストをカスタマイズします。"},
        {"pbRankMast(0)", u"理由のコンボリストをカスタマイズします。"},
        {"SSpbHope", u"マッチングする希望条件を選択してください。"}};
    // A control that is not found is passed over, so an entry without a control does no harm to
    // the others.
    for (const auto& [name, tip] : tips)
        if (QWidget* w = ctl<QWidget>(QString::fromLatin1(name)))
            w->setToolTip(QString::fromUtf16(tip));
    // pbRankMast 0 to 5 have fixed texts above; 6 to 8 put the button's own caption in front. The
    // caption is read now, so it has to be set before this call, and a later change does not reach
    // the tip.
    for (int i = 6; i <= 8; ++i)
        if (auto* b = ctl<QAbstractButton>(QStringLiteral("pbRankMast"), i))
            b->setToolTip(b->text() + QStringLiteral("のコンボリストをカスタマイズします。"));
}
