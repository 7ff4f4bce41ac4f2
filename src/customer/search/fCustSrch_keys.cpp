// fCustSrch: what the condition inputs take while the user types (key filters, the
// strip of forbidden characters after a change, the Enter key), one table row per
// control, and the postal-code lookups of the two address boxes.

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_text.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/vb/Clock.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/vb/VbConvert.h"
#include "customer/register/wishes/WishTexts.h"
#include "property/SysLib_postal.h"

namespace {

// The enum is local to this source file, so wireInputs hands a value to filterKey as an int and
// filterKey casts it back. The numbers are stored nowhere, so values may be added or reordered
// freely as long as the switch there handles each one.
enum class Keys {
    Any,         // no filter
    Free,        // all but "|" and "'"
    ListOnly,    // Backspace, Tab, Enter
    NoKeys,      // nothing
    UpTo25,      // anything until 25 characters, then nothing (Backspace too)
    FreeUpTo25,  // free text until 25 characters
    Two,         // anything until 2 characters
    Digits,      // 0-9, Backspace, Tab, Enter
    Digits2,     // digits until 2 characters
    Digits3,     // digits until 3 characters
    Decimal,     // digits and one "."
    // Digits and the move keys, or the Free rule once ConfigSetting.CCodeMode is nonzero and
    // cmbCustNoCode stands past its first entry.
    NumberOrCode,
    Phone,       // digits and at most two "-"
    Chars255,    // any character until 255
    Area,        // digits, one ".", T (t becomes T)
    Years,       // digits only
};
// What Enter does in a row's box. None does not mean that nothing happens: CobEnsen and
// TxMensekiMin carry it because wireInputs handles them by name.
enum class Enter { Next, NextBack, Lookup, None };

// One row of the wiring table. wireInputs sets maxLength on text boxes alone, and strip reaches a
// combo only when it is editable.
struct Input {
    const char16_t* name;
    Keys keys;
    int maxLength;  // 0: none
    int strip;      // -1: none, else the StripForbiddenChars mode
    Enter enter;
};

// The row order does not decide where Enter goes; that is up to m_tabOrder. A name listed twice
// would have its handlers connected twice.
const Input kInputs[] = {
    {u"cmbCustNoCode", Keys::Any, 0, -1, Enter::Next},
    {u"cobKanzi", Keys::Any, 0, -1, Enter::Next},
    {u"TxKyakuNo1", Keys::NumberOrCode, 9, 3, Enter::Next},
    {u"TxKyakuNo2", Keys::NumberOrCode, 9, 3, Enter::Next},
    {u"TxSimei1", Keys::Free, 50, 3, Enter::Next},
    {u"TxSimei2", Keys::Free, 50, 3, Enter::Next},
    {u"TxRireki", Keys::Free, 0, 3, Enter::Next},
    {u"CobRankMin", Keys::UpTo25, 0, 3, Enter::Next},
    {u"CobRankMax", Keys::UpTo25, 0, 3, Enter::Next},
    {u"TxMemo", Keys::Free, 0, 3, Enter::Next},
    {u"cmbTanto", Keys::Free, 0, 3, Enter::Next},
    {u"TxYubin", Keys::Digits, 7, 3, Enter::Lookup},
    {u"TxAddr", Keys::Free, 125, 3, Enter::Next},
    {u"cobCome", Keys::UpTo25, 0, -1, Enter::Next},
    {u"txtEmail", Keys::Any, 0, 3, Enter::Next},
    {u"txtAddressCust", Keys::Chars255, 0, 3, Enter::Next},
    {u"CobRiyu", Keys::UpTo25, 0, -1, Enter::Next},
    {u"CobJinin(0)", Keys::Digits3, 0, -1, Enter::Next},
    {u"CobJinin(1)", Keys::Digits3, 0, -1, Enter::Next},
    {u"ComFree1min", Keys::Any, 0, -1, Enter::Next},
    {u"ComFree1max", Keys::Any, 0, -1, Enter::Next},
    {u"ComFree2min", Keys::Any, 0, -1, Enter::Next},
    {u"ComFree2max", Keys::Any, 0, -1, Enter::Next},
    {u"ComFree3min", Keys::Any, 0, -1, Enter::Next},
    {u"ComFree3max", Keys::Any, 0, -1, Enter::Next},
    {u"cobIndstryTyp", Keys::UpTo25, 0, -1, Enter::Next},
    {u"txtTel", Keys::Phone, 0, 3, Enter::Next},
    {u"txtHandyTel", Keys::Phone, 0, 3, Enter::Next},
    {u"txtSchedulName", Keys::Free, 50, 3, Enter::Next},
    {u"txtSchedulMemo", Keys::Free, 0, 3, Enter::Next},
    {u"cmbAction", Keys::NoKeys, 0, -1, Enter::Next},
    {u"txtCustSay", Keys::Free, 127, 3, Enter::Next},
    {u"txtMeSay", Keys::Free, 127, 3, Enter::Next},
    {u"txtActionPlan", Keys::Free, 127, 3, Enter::Next},
    {u"CombSchRankMin", Keys::FreeUpTo25, 0, 3, Enter::Next},
    {u"CombSchRankMax", Keys::FreeUpTo25, 0, 3, Enter::Next},
    {u"txtScenarioName", Keys::Free, 50, 0, Enter::Next},
    {u"txtStepPcTitle", Keys::Free, 50, 0, Enter::Next},
    {u"txtStepMobileTitle", Keys::Free, 50, 0, Enter::Next},
    {u"CombKibo", Keys::Any, 0, -1, Enter::Next},
    {u"cmbSyubetu", Keys::Any, 0, -1, Enter::Next},
    {u"cobMadori1", Keys::Any, 0, -1, Enter::Next},
    {u"TxYubin2", Keys::Digits, 7, 3, Enter::Lookup},
    {u"TxAddr2", Keys::Free, 63, 3, Enter::Next},
    {u"cmbSelect", Keys::ListOnly, 0, 3, Enter::Next},
    {u"CobEnsen", Keys::ListOnly, 0, 3, Enter::None},
    {u"CobEkinm1", Keys::ListOnly, 0, 3, Enter::Next},
    {u"txtChikunensu", Keys::Years, 2, -1, Enter::NextBack},
    {u"txtEvaluate1", Keys::Decimal, 63, 0, Enter::Next},
    {u"CobMenTan1", Keys::ListOnly, 0, 3, Enter::Next},
    {u"TxMensekiMin", Keys::Area, 10, 3, Enter::None},
    {u"cobBus", Keys::ListOnly, 0, 3, Enter::Next},
    {u"cmbType", Keys::ListOnly, 0, -1, Enter::Next},
    {u"cmbWalkDisctance", Keys::Digits2, 0, 3, Enter::Next},
    {u"txtChinryo", Keys::Decimal, 9, 3, Enter::Next},
    {u"cmbSyougaku", Keys::Free, 0, 3, Enter::Next},
    {u"cmbChuugaku", Keys::Free, 0, 3, Enter::Next},
    {u"cobHeyasuu1", Keys::Two, 0, 3, Enter::Next},
    {u"CobFloor1", Keys::NoKeys, 0, 3, Enter::Next},
    {u"CobKindroom", Keys::UpTo25, 0, 3, Enter::Next},
    {u"txtTuboPay", Keys::Decimal, 10, 3, Enter::Next},
};

constexpr int kBack = VbKeys::AsciiBack, kTab = VbKeys::vbKeyTab, kEnter = VbKeys::AsciiReturn;

// The number and list filters let these three pass, so a box that refuses further characters can
// still be corrected with Backspace and left with Tab or Enter.
bool isMove(int key) { return key == kBack || key == kTab || key == kEnter; }
bool isDigit(int key) { return key >= '0' && key <= '9'; }

} // namespace

// Works on the key by reference: setting it to 0 swallows the character, leaving it alone lets it
// in. The length and "." rules look at the text the box holds at the time of the call.
void fCustSrch::filterKey(QWidget* box, int keysKind, int& key) {
    const auto keys = Keys(keysKind);
    QString text;
    if (auto* c = qobject_cast<VbComboBox*>(box))
        text = c->text();
    else if (auto* t = qobject_cast<VbTextBox*>(box))
        text = t->text();
    // m_asciiCode is one member used for Phone, Chars255, Area and Years. It is reset before each
    // use so that the settings for one box, such as the two watched hyphens of Phone, do not count
    // for the next.
    auto viaFilter = [&](auto configure) {
        m_asciiCode.StyleReset();
        configure(m_asciiCode);
        m_asciiCode.KeyAsciiConv(key, true);
    };
    switch (keys) {
    case Keys::Any:
        return;
    case Keys::Free:
        key = mShellKt::FilterKeyAscii(key);
        return;
    case Keys::ListOnly:
        if (!isMove(key))
            key = 0;
        return;
    case Keys::NoKeys:
        key = 0;
        return;
    case Keys::UpTo25:
        // With 24 characters the 25th still goes in; from 25 on the key is dropped.
        if (text.size() >= 25)
            key = 0;
        return;
    case Keys::FreeUpTo25:
        key = text.size() >= 25 ? 0 : mShellKt::FilterKeyAscii(key);
        return;
    case Keys::Two:
        if (text.size() >= 2)
            key = 0;
        return;
    case Keys::Digits:
        if (!isDigit(key) && !isMove(key))
            key = 0;
        return;
    case Keys::Digits2:
    case Keys::Digits3: {
        const int n = keys == Keys::Digits2 ? 2 : 3;
        // The move keys are let through before the length test. With "60" in a Digits2 box a third
        // digit becomes 0, but Backspace still works.
        if (isMove(key))
            return;
        if (!isDigit(key) || text.size() >= n)
            key = 0;
        return;
    }
    case Keys::Decimal:
        if (isMove(key) || isDigit(key))
            return;
        // A "." passes once: it is accepted after "12" and dropped after "12.5". A minus sign is
        // never accepted.
        if (key != '.' || text.contains(u'.'))
            key = 0;
        return;
    case Keys::NumberOrCode:
        // The combo is read at each key, so a new choice counts from the next character on. No
        // choice (-1) and the first entry (0) both leave the box to digits.
        if (ConfigSetting.CCodeMode != 0 && ctl<VbComboBox>(QStringLiteral("cmbCustNoCode"))->listIndex() > 0)
            key = mShellKt::FilterKeyAscii(key);
        else if (!isDigit(key) && !isMove(key))
            key = 0;
        return;
    case Keys::Phone:
        viaFilter([&](cAsciiCode& f) {
            f.setText(text);
            f.setPressChar(QStringLiteral("[-0-9]"));
            f.setWatchChar(QStringLiteral("[-]"));
            f.setWatchCount(2);
        });
        return;
    case Keys::Chars255:
        viaFilter([&](cAsciiCode& f) {
            f.setText(text);
            f.setMaxLength(255);
        });
        return;
    case Keys::Area:
        // The letter is raised to capital T because TxMensekiMin_Convert looks for that form
        // alone.
        viaFilter([&](cAsciiCode& f) {
            f.setText(text);
            f.setPressChar(QStringLiteral("[.0-9Tt]"));
            f.setWatchChar(QStringLiteral("[.]"));
            f.setWatchCount(1);
            f.setEnglishCase(1);
        });
        return;
    case Keys::Years:
        // No text is handed over, since this filter has no length or count rule; the limit of two
        // digits comes from maxLength in the table.
        viaFilter([&](cAsciiCode& f) { f.setPressChar(QStringLiteral("[0-9]")); });
        return;
    }
}

// Connects the inputs by name, so the layout must be built first. It should run once, as a second
// call would connect each handler again. Table rows without a control are skipped, but the
// controls named in the connects at the end must exist.
void fCustSrch::wireInputs() {
    for (const Input& in : kInputs) {
        const QString name = QString::fromUtf16(in.name);
        QWidget* box = ctl(name);
        if (box == nullptr)
            continue;
        // The values are copied because the handlers run long after the loop's locals are gone.
        const int keys = int(in.keys);
        const int strip = in.strip;
        const Enter enter = in.enter;
        auto onKey = [this, box, keys](int& key) { filterKey(box, keys, key); };
        auto onEnter = [this, box, enter, name](int& code, int& shift) {
            if (code != VbKeys::vbKeyReturn)
                return;
            // The lower rank boxes are tested by name first: their rows say Next, and the general
            // branch would move on without RankMin_Enter. The upper box is adjusted before the
            // focus moves.
            if (name == u"CobRankMin" || name == u"CombSchRankMin") {
                RankMin_Enter(name);
                m_tabOrder->NextSetFocus(box);
            } else if (enter == Enter::Next) {
                m_tabOrder->NextSetFocus(box);
            } else if (enter == Enter::NextBack) {
                m_tabOrder->EnterFocus(box, code, shift);
            } else if (enter == Enter::Lookup) {
                // TxYubin and TxYubin2 are the two rows with Lookup, so any other name here means
                // the second box.
                PostalLookup(name == u"TxYubin" ? 0 : 1);
            } else if (name == u"CobEnsen") {
                CobEnsen_Enter();
            } else if (name == u"TxMensekiMin") {
                // Moving the focus can already convert the text through the LostFocus connection
                // below. The direct call covers the case where the focus stays, and returns at
                // once if no T is left.
                m_tabOrder->NextSetFocus(box);
                TxMensekiMin_Convert();
            }
        };
        if (auto* t = qobject_cast<VbTextBox*>(box)) {
            if (in.maxLength > 0)
                t->setMaxLength(in.maxLength);
            if (in.keys != Keys::Any)
                connect(t, &VbTextBox::KeyPress, this, onKey);
            connect(t, &VbTextBox::KeyDown, this, onEnter);
            // The key filter sees typed characters only; stripping on Change also covers text that
            // arrives by paste or from code.
            if (strip >= 0)
                connect(t, &VbTextBox::Change, this, [t, strip] { mShellKt::StripForbiddenChars(t, strip); });
        } else if (auto* c = qobject_cast<VbComboBox*>(box)) {
            if (in.keys != Keys::Any)
                connect(c, &VbComboBox::KeyPress, this, onKey);
            connect(c, &VbComboBox::KeyDown, this, onEnter);
            // Stripping works on the combo's inner text box, so a pure list gets no handler. The
            // box is asked for anew at each change instead of being kept.
            if (strip >= 0 && c->isEditable() && c->textBox() != nullptr)
                connect(c, &VbComboBox::Change, this, [c, strip] { mShellKt::StripForbiddenChars(c->textBox(), strip); });
        }
    }
    // Check boxes move on with Enter; 新築 goes back with Shift+Enter.
    for (VbCheckBox* k : findChildren<VbCheckBox*>()) {
        const bool back = k->objectName() == u"chkShinchiku";
        connect(k, &VbCheckBox::KeyDown, this, [this, k, back](int& code, int& shift) {
            if (code != VbKeys::vbKeyReturn)
                return;
            if (back)
                m_tabOrder->EnterFocus(k, code, shift);
            else
                m_tabOrder->NextSetFocus(k);
        });
    }
    connect(ctl<VbCheckBox>(QStringLiteral("chkShinchiku")), &VbCheckBox::Click, this, [this] { chkShinchiku_Click(); });
    // This handler strips the text itself, which is why the table row of txtChikunensu has -1 for
    // strip.
    connect(ctl<VbTextBox>(QStringLiteral("txtChikunensu")), &VbTextBox::Change, this, [this] { txtChikunensu_Change(); });
    connect(ctl<VbComboBox>(QStringLiteral("cmbType")), &VbComboBox::Click, this, [this] { cmbType_Click(); });
    connect(ctl<VbTextBox>(QStringLiteral("TxMensekiMin")), &VbTextBox::LostFocus, this, [this] { TxMensekiMin_Convert(); });
    connect(ctl<QPushButton>(QStringLiteral("pbYubinSrch")), &QPushButton::clicked, this, [this] { PostalLookup(0); });
    connect(ctl<QPushButton>(QStringLiteral("pbPostEst")), &QPushButton::clicked, this, [this] { PostalLookup(1); });
}

// The two rank pairs follow different rules. CobRankMin fills an empty CobRankMax with its own
// value; CombSchRankMin leaves its upper box alone unless the lower one is empty, and then empties
// it too.
void fCustSrch::RankMin_Enter(const QString& name) {
    auto* min = ctl<VbComboBox>(name);
    auto* max = ctl<VbComboBox>(name == u"CobRankMin" ? QStringLiteral("CobRankMax") : QStringLiteral("CombSchRankMax"));
    if (name == u"CobRankMin") {
        // An open upper rank takes the lower one.
        if (max->text().isEmpty()) {
            // The index goes first and the text last, so a typed rank that matches no list entry
            // (index -1) is still carried over.
            max->setListIndex(min->listIndex());
            max->setText(min->text());
        }
    } else if (min->text().isEmpty()) {
        max->setListIndex(min->listIndex());
        max->setText(QString());
    }
}

// With 新築 on, the years box is greyed and locked but keeps its text, so switching it off can
// restore the label from that text: "5" gives 60 months back.
void fCustSrch::chkShinchiku_Click() {
    auto* years = ctl<VbTextBox>(QStringLiteral("txtChikunensu"));
    const bool on = ctl<VbCheckBox>(QStringLiteral("chkShinchiku"))->value() == 1;
    years->setEnabled(!on);
    VbControl::setBackColor(years, on ? 0xE0E0E0 : 0xC0FFFF);
    if (on)
        setBuildMonthLabel(11);
    else if (!years->text().isEmpty())
        setBuildMonthLabel(int(VbConvert::Val(years->text()) * 12));
    else
        ctl<QLabel>(QStringLiteral("labChikunen"))->clear();
}

void fCustSrch::txtChikunensu_Change() {
    auto* years = ctl<VbTextBox>(QStringLiteral("txtChikunensu"));
    mShellKt::StripForbiddenChars(years, 3);
    const double v = VbConvert::Val(years->text());
    // Val gives 0 for empty text, so "0" is removed as soon as it is typed and a year count cannot
    // start with a zero.
    if (v <= 0) {
        // Setting the text can raise Change again; the test for empty text ends that second round.
        if (!years->text().isEmpty())
            years->setText(QString());
        ctl<QLabel>(QStringLiteral("labChikunen"))->clear();
        return;
    }
    setBuildMonthLabel(int(v * 12));
}

// Counts back from today in whole months. Where the target month is shorter, addMonths falls back
// to its last day, which does not show because the label has year and month only.
void fCustSrch::setBuildMonthLabel(int monthsBack) {
    const QDate d = Clock::today().addMonths(-monthsBack);
    ctl<QLabel>(QStringLiteral("labChikunen"))->setText(d.toString(QStringLiteral("yyyy年MM月")) + QStringLiteral(" ～ "));
}

void fCustSrch::cmbType_Click() {
    auto* list = ctl<VbComboBox>(QStringLiteral("cmbWalkDisctance"));
    // No choice and the first entry mean minutes, the later entries metres.
    const bool walk = ctl<VbComboBox>(QStringLiteral("cmbType"))->listIndex() <= 0;
    ctl<QLabel>(QStringLiteral("lblCustSrch(20)"))->setText(walk ? QStringLiteral("分以下") : QStringLiteral("ｍ以内"));
    list->clear();
    list->addItem(QString());
    // Minutes run from 0 to 60 in steps of 1, metres from 50 to 1000 in steps of 50, each after
    // the blank entry.
    for (int v = walk ? 0 : 50; v <= (walk ? 60 : 1000); v += walk ? 1 : 50)
        list->addItem(QString::number(v));
    // Qt makes the first item added to an empty combo the current one, so the choice is taken back
    // here.
    list->setCurrentIndex(-1);
    list->setText(QString());
}

// Shared by Enter in the postal boxes and by the two search buttons, so both ways give the same
// lookup; 0 stands for TxYubin with TxAddr, any other value for TxYubin2 with TxAddr2.
void fCustSrch::PostalLookup(int which) {
    auto* post = ctl<VbTextBox>(which == 0 ? QStringLiteral("TxYubin") : QStringLiteral("TxYubin2"));
    auto* address = ctl<VbTextBox>(which == 0 ? QStringLiteral("TxAddr") : QStringLiteral("TxAddr2"));
    QWidget* button = ctl(which == 0 ? QStringLiteral("pbYubinSrch") : QStringLiteral("pbPostEst"));
    SysLib::SearchPostalAddress(this, post, address, button, 0, 0, which == 0, 0);
}

// In an editable combo the index can stay on an entry while the user types something else. The
// index therefore counts only while the text still equals that entry; otherwise the result is -1.
int fCustSrch::shownEntry(const VbComboBox* c) {
    const int i = c->listIndex();
    return i >= 0 && (!c->isEditable() || c->text() == c->itemText(i)) ? i : -1;
}

void fCustSrch::CobEnsen_Enter() {
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    auto* station = ctl<VbComboBox>(QStringLiteral("CobEkinm1"));
    // The text is tested as well, because a blank entry also has a valid index but names no line.
    if (!line->text().isEmpty() && shownEntry(line) >= 0) {
        SetEkiCombo();
    } else {
        station->setListIndex(-1);
        station->setEnabled(false);
    }
    // The focus moves last, when CobEkinm1 is already enabled or disabled, since a disabled widget
    // cannot take it.
    m_tabOrder->NextSetFocus(line);
}

void fCustSrch::SetEkiCombo() {
    auto* line = ctl<VbComboBox>(QStringLiteral("CobEnsen"));
    auto* station = ctl<VbComboBox>(QStringLiteral("CobEkinm1"));
    station->clear();
    station->addItem(QString(), -1);
    // Entry 0 of the line combo is passed over. The item data, not the row, is the position in
    // ConfigSetting.Ensen; -1 leaves the station list with its blank entry alone.
    const int position = shownEntry(line) > 0 ? line->itemData(line->listIndex()) : -1;
    if (position >= 0 && position < ConfigSetting.Ensen.size()) {
        const auto& stations = ConfigSetting.Ensen[position].Stations;
        // Each item keeps the station's own index as data, because nameless stations are left out:
        // with names "A", "" and "C" the entries carry 0 and 2.
        for (int i = 0; i < stations.size(); ++i)
            if (!stations[i].Name.isEmpty())
                station->addItem(stations[i].Name, i);
    }
    station->setEnabled(true);
    // Entry 0 is the blank one, so the first real station is chosen if there is one.
    station->setListIndex(station->count() > 1 ? 1 : 0);
}

void fCustSrch::TxMensekiMin_Convert() {
    // "10T": tsubo in square metres through the program's one factor.
    auto* box = ctl<VbTextBox>(QStringLiteral("TxMensekiMin"));
    if (!box->text().contains(u'T'))
        return;
    QString rest = box->text();
    rest.remove(u'T');
    // Taken from the typed number before the box is overwritten, so the value does not depend on
    // how the result is written or cut there.
    m_tsuboArea = SysLib::TsuboToSquareMeters(WishTexts::number(rest));
    box->setText(WishTexts::tsuboShortcut(box->text()));  // the box keeps its first 10 characters
    // Read back from the box, not from the string passed in, so it matches what the box really
    // holds after the cut. It belongs to m_tsuboArea, and the two are set together.
    m_tsuboAreaShown = box->text();
}
