// fEstSrchEx: the input discipline of the condition fields: the Enter order, the
// length limits and keyboard set-up, the key filters and forbidden-character strips,
// the money display, and the lists, units and linked fields of the money, size and
// list fields.
#include "property/search/fEstSrchEx.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QRadioButton>

#include "core/input/cAsciiCode.h"
#include "core/input/cTabOrder.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "settings/mShellKt_rank.h"

namespace {

// Keeps the order in which the names are written, which enterOrder depends on, and turns each
// UTF-16 literal into the QString that the lookups by name take.
QStringList expand(std::initializer_list<const char16_t*> names) {
    QStringList out;
    for (const char16_t* n : names)
        out << QString::fromUtf16(n);
    return out;
}

// The date groups' combos: year, month and day of element 0, then of element 1.
QStringList dateGroup(const QString& year, const QString& month, const QString& day) {
    // The element loop is the outer one, so Enter runs through the whole first date before the
    // second: CobTouYY(0), CobTouMM(0), CobTouDD(0), then CobTouYY(1), CobTouMM(1), CobTouDD(1).
    QStringList out;
    for (int e = 0; e < 2; ++e)
        for (const QString& n : {year, month, day})
            out << n + QStringLiteral("(%1)").arg(e);
    return out;
}

// Enter order of the condition fields.
QStringList enterOrder() {
    // The position in this list is the position in the Enter order. The mixed first letters
    // (CobTikuY1 beside cobTikuY2) belong to the names and have to stay as they are, since other
    // functions here compare names with case.
    QStringList o = expand({u"cmbSyubetsu", u"cobTrain", u"cobStation1", u"cobStation2", u"txtChinryo1", u"txtChinryo2",
                            u"chkInclude(0)", u"chkInclude(1)", u"txtTuboChin1", u"txtTuboChin2", u"txtNyukyohi1",
                            u"txtNyukyohi2", u"txtReikin", u"cobReikin", u"txtSikikin", u"cobSikikin", u"txtHosyou",
                            u"cobHosyou", u"cobHeyasuu1", u"cobMadori1", u"cobHeyasuu2", u"cobMadori2", u"txtMenseki1",
                            u"txtMenseki2", u"CobTikuY1", u"CobTikuM1", u"cobTikuY2", u"cobTikuM2", u"chkNyukyo",
                            u"chkShinchiku", u"txtChikunensu", u"cobKai", u"cobBus", u"cobRange", u"cobWalk", u"txtYubin",
                            u"txtAddress", u"cobSyougaku", u"cobChuugaku", u"txtSyatyo", u"txtSyahaba", u"txtSyako",
                            u"txtZyuryo", u"fgTokusyoku", u"cobClass", u"cobHpUp", u"cobPortal", u"cobGoogleMap",
                            u"cobBukkenKokai", u"cobGazoKokai", u"cobRank", u"cobAdPermit", u"txtBukken", u"txtGyousya",
                            u"txtMemo", u"txtBukkenNo1", u"txtBukkenNo2", u"txtBukkenCode", u"chkKaku", u"chkZisya"});
    // Four date groups of six combos each, so 24 names go in at this point.
    o << dateGroup(QStringLiteral("cobKakuYY"), QStringLiteral("CobKakuMM"), QStringLiteral("CobKakuDD"))
      << dateGroup(QStringLiteral("CobTouYY"), QStringLiteral("CobTouMM"), QStringLiteral("CobTouDD"))
      << dateGroup(QStringLiteral("CobHenYY"), QStringLiteral("CobHenMM"), QStringLiteral("CobHenDD"))
      << dateGroup(QStringLiteral("CobSeiYY"), QStringLiteral("CobSeiMM"), QStringLiteral("CobSeiDD"));
    o << expand({u"cobGazou", u"fgGazou", u"cobHeyaType", u"cobKouzou", u"cobMoney"});
    // Follows cobMoney directly, so that Enter leads from that combo into its own dates.
    o << dateGroup(QStringLiteral("cobMoneyYY"), QStringLiteral("cobMoneyMM"), QStringLiteral("cobMoneyDD"));
    o << expand({u"txtTokusyoku", u"txtWebComm", u"chkComment", u"cobGenkyo", u"cmbTantousha", u"txtChukai", u"cobChukai",
                 u"opKakunin(0)", u"opKakunin(1)", u"opKakunin(2)", u"txtKakunin", u"txtEvaluation1", u"txtEvaluation2",
                 u"cobMeyasu", u"cobFree1", u"cobFree2", u"cobFree3", u"txtFreeText", u"opYoutube(0)", u"opYoutube(1)",
                 u"opYoutube(2)", u"fgSyumoku", u"fgTokusen", u"pbFindText", u"txtFindText", u"fgPluralZone",
                 u"pbZoneClear", u"txtQuick(0)", u"txtQuick(1)", u"txtQuick(2)", u"pbAdd", u"pbDel"});
    return o;
}

// Fields whose Enter moves on (their own handling lives beside their conditions).
QStringList enterNextFields() {
    // Each name here also stands in enterOrder. A new field that moves on with Enter needs both
    // entries: this one gets its key handler connected, the other gives it a place in the order.
    QStringList o = expand({u"cmbSyubetsu", u"cobTrain", u"cobStation1", u"cobStation2", u"txtChinryo1", u"txtChinryo2",
                            u"chkInclude(0)", u"chkInclude(1)", u"txtTuboChin1", u"txtTuboChin2", u"txtNyukyohi1",
                            u"txtNyukyohi2", u"txtReikin", u"cobReikin", u"txtSikikin", u"cobSikikin", u"txtHosyou",
                            u"cobHosyou", u"cobHeyasuu1", u"cobMadori1", u"cobHeyasuu2", u"cobMadori2", u"txtMenseki1",
                            u"txtMenseki2", u"chkNyukyo", u"cobKai", u"cobBus", u"cobRange", u"cobWalk", u"txtSyatyo",
                            u"txtSyahaba", u"txtSyako", u"txtZyuryo", u"cobClass", u"cobHpUp", u"cobGoogleMap",
                            u"cobBukkenKokai", u"cobGazoKokai", u"cobRank", u"cobAdPermit", u"txtMemo", u"txtBukkenNo1",
                            u"txtBukkenNo2", u"txtBukkenCode", u"chkZisya", u"cobGazou", u"cobHeyaType", u"cobKouzou",
                            u"txtTokusyoku", u"txtWebComm", u"cobGenkyo", u"cmbTantousha", u"txtChukai", u"cobChukai",
                            u"txtEvaluation1", u"txtEvaluation2", u"cobMeyasu", u"cobFree1", u"cobFree2", u"cobFree3",
                            u"txtFreeText", u"opYoutube(0)", u"opYoutube(1)", u"opYoutube(2)"});
    return o;
}

// One row of the length table: an object name and the limit handed to setMaxByteLength, which is a
// count of bytes and not of characters.
struct Limit {
    const char16_t* name;
    int bytes;
};

// The names are looked up by objectName with case, so a row with a different first letter would
// have no effect. A text box without a row gets 0 in SetControlLimits; a combo without one gets 2
// if it holds a month or day, otherwise 0.
constexpr Limit kLimits[] = {
    {u"txtChinryo1", 16}, {u"txtChinryo2", 16}, {u"txtTuboChin1", 16}, {u"txtTuboChin2", 16}, {u"txtNyukyohi1", 16},
    {u"txtNyukyohi2", 16}, {u"txtReikin", 16}, {u"txtSikikin", 16}, {u"txtHosyou", 16}, {u"txtChukai", 16},
    {u"txtMenseki1", 10}, {u"txtMenseki2", 10}, {u"txtAddress", 126}, {u"txtBukken", 126}, {u"txtGyousya", 100},
    {u"txtBukkenCode", 50}, {u"txtQuick(1)", 50}, {u"txtQuick(2)", 50}, {u"txtBukkenNo1", 9}, {u"txtBukkenNo2", 9},
    {u"txtQuick(0)", 9}, {u"txtYubin", 8}, {u"txtSyatyo", 5}, {u"txtSyahaba", 5}, {u"txtSyako", 5}, {u"txtZyuryo", 4},
    {u"txtKakunin", 2}, {u"txtChikunensu", 2}, {u"cobReikin", 10}, {u"cobSikikin", 10}, {u"cobHosyou", 10},
    {u"cobChukai", 10}, {u"cobWalk", 4}, {u"CobTikuY1", 4}, {u"cobTikuY2", 4}, {u"cobKakuYY(0)", 4}, {u"cobKakuYY(1)", 4},
    {u"CobTouYY(0)", 4}, {u"CobTouYY(1)", 4}, {u"CobHenYY(0)", 4}, {u"CobHenYY(1)", 4}, {u"CobSeiYY(0)", 4},
    {u"CobSeiYY(1)", 4}, {u"cobHeyasuu1", 3}, {u"cobHeyasuu2", 3}, {u"CobTikuM1", 2}, {u"cobTikuM2", 2},
};

// The two Tiku combos are separate controls without an index and are compared whole; the others
// are matched by prefix, which covers both (0) and (1).
bool isYearCombo(const QString& name) {
    return name == u"CobTikuY1" || name == u"cobTikuY2" || name.startsWith(u"cobKakuYY") || name.startsWith(u"CobTouYY")
           || name.startsWith(u"cobMoneyYY") || name.startsWith(u"CobHenYY") || name.startsWith(u"CobSeiYY");
}

// Prefix and suffix are both needed. CobTouYY(0) and the plain cobMoney combo pass the prefix
// test, and only the missing MM or DD ending keeps them out.
bool isMonthOrDayCombo(const QString& name) {
    return name == u"CobTikuM1" || name == u"cobTikuM2"
           || ((name.endsWith(u"MM(0)") || name.endsWith(u"MM(1)") || name.endsWith(u"DD(0)") || name.endsWith(u"DD(1)"))
               && (name.startsWith(u"CobKaku") || name.startsWith(u"CobTou") || name.startsWith(u"cobMoney")
                   || name.startsWith(u"CobHen") || name.startsWith(u"CobSei")));
}

// "General Number": a number written without digit grouping; other texts unchanged.
QString plainNumber(const QString& text) {
    // A text that doesn't parse as a number comes back as it was, so the money fields don't lose
    // what the user typed just by taking the focus.
    const std::optional<double> v = VbConvert::parseNumber(text);
    return v ? VbFormat::Str(*v) : text;
}

} // namespace

// ---------------------------------------------------------------- limits and order

void fEstSrchEx::SetControlLimits() {
    // Built once per call, so that each control in the loop below finds its limit by name without
    // a walk through the table.
    QHash<QString, int> limits;
    for (const Limit& l : kLimits)
        limits.insert(QString::fromUtf16(l.name), l.bytes);
    for (QWidget* w : m_controlOrder) {
        const QString name = w->objectName();
        if (auto* t = qobject_cast<VbTextBox*>(w)) {
            // The character limit is set far above every entry of kLimits (the largest is 126), so
            // for a field in the table the byte limit is the one that takes effect.
            t->setMaxLength(32767);
            t->setMaxByteLength(limits.value(name, 0));
        } else if (auto* c = qobject_cast<VbComboBox*>(w)) {
            // The list opens with the Down key and shows 16 items.
            c->setExtendedUI(true);
            // A year list is 1.8 times as wide as its box as shown: sized as it opens.
            if (isYearCombo(name))
                connect(c, &VbComboBox::DropDown, this, [c] { c->setDropDownWidth(int(c->width() * 1.8)); });
            c->setMaxVisibleItems(16);
            // textBox() can be null, and such a combo has no typed text to limit. The input-method
            // loop below makes the same test.
            if (c->textBox() != nullptr) {
                c->textBox()->setMaxLength(32767);
                // CobTouMM(0) has no row in the table and gets 2 from the fallback; CobTikuM1 has
                // a row of its own, also 2. A row in the table wins over the fallback.
                c->textBox()->setMaxByteLength(limits.value(name, isMonthOrDayCombo(name) ? 2 : 0));
            }
        } else if (auto* k = qobject_cast<VbCheckBox*>(w)) {
            k->setAttribute(Qt::WA_InputMethodEnabled, false);
        }
    }
    // Input-method modes of the design: 3 disabled, 2 off, 4 hiragana.
    const struct {
        const char16_t* name;
        int mode;
    } modes[] = {{u"txtChinryo1", 3}, {u"txtChinryo2", 3}, {u"txtReikin", 3},    {u"txtSikikin", 3},  {u"txtHosyou", 3},
                 {u"txtChukai", 3},   {u"txtSyatyo", 3},   {u"txtSyahaba", 3},   {u"txtSyako", 3},    {u"txtZyuryo", 3},
                 {u"txtEvaluation1", 3}, {u"txtEvaluation2", 3}, {u"txtWebComm", 4}, {u"txtFreeText", 4}, {u"cobReikin", 2},
                 {u"cobSikikin", 2},  {u"cobHosyou", 2},   {u"cobChukai", 2},    {u"cobBus", 2},      {u"cobWalk", 2},
                 {u"cobKouzou", 4},   {u"cmbTantousha", 4}, {u"cobFree1", 4},    {u"cobFree2", 4},    {u"cobFree3", 4},
                 {u"txtAddress", 4}, {u"txtTokusyoku", 4}};
    // A name is tried as a text box first and as a combo second; a combo takes the mode on its
    // inner text box. A name that is neither is passed over.
    for (const auto& m : modes) {
        const QString name = QString::fromUtf16(m.name);
        if (VbTextBox* t = txt(name))
            t->setImeMode(m.mode);
        else if (VbComboBox* c = cob(name); c != nullptr && c->textBox() != nullptr)
            c->textBox()->setImeMode(m.mode);
    }
}

// Needs m_tabOrder, which connectInputHandlers creates; unlike enterNext, this method doesn't test
// for it, so it has to be called afterwards.
void fEstSrchEx::SetTabOrder() {
    m_tabOrder->setTargetForm(this);
    m_tabOrder->ControlTabs(false);
    // Names for which control() finds nothing are left out, and the remaining fields close up in
    // the same order.
    QList<QWidget*> order;
    for (const QString& name : enterOrder())
        if (QWidget* w = control(name))
            order << w;
    m_tabOrder->AddTabs(order);
}

// The key code and shift state stay references from the KeyDown signal down to this call. Without
// m_tabOrder the call does nothing and the key keeps its usual meaning.
void fEstSrchEx::enterNext(QWidget* control, int& keyCode, int& shift) {
    if (m_tabOrder)
        m_tabOrder->EnterFocus(control, keyCode, shift);
}

// Acts on every change of the text, so it also reaches pasted text, which the key filters let
// through. The set number goes on to StripForbiddenChars unchanged. A control that is neither a
// text box nor a combo gets no handler.
void fEstSrchEx::stripOnChange(QWidget* control, int set) {
    if (auto* t = qobject_cast<VbTextBox*>(control))
        connect(t, &VbTextBox::Change, this, [t, set] { mShellKt::StripForbiddenChars(t, set); });
    else if (auto* c = qobject_cast<VbComboBox*>(control))
        connect(c, &VbComboBox::Change, this, [c, set] {
            // A pick from the list is no typing: the item is kept as the list holds it.
            if (c->listIndex() >= 0 && c->text() == c->list(c->listIndex()))
                return;
            // Reached when no item is selected (index -1) or when the text differs from the
            // selected item, as it does once the user edits a picked entry.
            mShellKt::StripForbiddenChars(c, set);
        });
}

// setStyleSheet replaces the control's whole style sheet, so any other style set on the same
// widget is lost with each switch.
void fEstSrchEx::setSwitched(QWidget* control, bool enabled) {
    control->setEnabled(enabled);
    control->setStyleSheet(enabled ? QStringLiteral("background-color: #FFFFC0;")
                                   : QStringLiteral("background-color: #E0E0E0;"));
}

// ---------------------------------------------------------------- handlers

void fEstSrchEx::connectInputHandlers() {
    // Both helpers are made before any handler is connected, because the key filters below use
    // m_ascii without a test. One instance of each serves all fields.
    m_tabOrder = std::make_unique<cTabOrder>();
    m_ascii = std::make_unique<cAsciiCode>();

    // Enter moves on.
    for (const QString& name : enterNextFields()) {
        // May be null. qobject_cast passes null through, so the casts below all fail and the last
        // branch tests for it.
        QWidget* w = control(name);
        if (auto* t = qobject_cast<VbTextBox*>(w))
            connect(t, &VbTextBox::KeyDown, this, [this, t](int& k, int& s) { enterNext(t, k, s); });
        else if (auto* c = qobject_cast<VbComboBox*>(w))
            connect(c, &VbComboBox::KeyDown, this, [this, c](int& k, int& s) { enterNext(c, k, s); });
        else if (auto* b = qobject_cast<VbCheckBox*>(w))
            connect(b, &VbCheckBox::KeyDown, this, [this, b](int& k, int& s) { enterNext(b, k, s); });
        else if (w != nullptr)
            w->installEventFilter(this);  // option buttons: Enter through eventFilter
    }

    // Key filters.
    auto onKeyPress = [this](QWidget* w, std::function<void(QWidget*, int&)> filter) {
        // Each connection keeps its own copy of the filter. The key is passed by reference from
        // the KeyPress signal, so a change the filter makes to it is seen by the control.
        if (auto* t = qobject_cast<VbTextBox*>(w))
            connect(t, &VbTextBox::KeyPress, this, [t, filter](int& k) { filter(t, k); });
        else if (auto* c = qobject_cast<VbComboBox*>(w))
            connect(c, &VbComboBox::KeyPress, this, [c, filter](int& k) { filter(c, k); });
    };
    // The filters act on typed characters: a paste (Ctrl+V, the box's menu) comes in
    // whole, and only the forbidden characters of the box go on Change.
    const auto pasted = [](QWidget* w) {
        if (auto* t = qobject_cast<VbTextBox*>(w))
            return t->pasting();
        // A combo without an inner text box counts as not pasting, so its keys are filtered as
        // typing.
        auto* c = qobject_cast<VbComboBox*>(w);
        return c != nullptr && c->textBox() != nullptr && c->textBox()->pasting();
    };
    // Starts with StyleReset because all fields share m_ascii: settings left by another field's
    // last key, such as the single decimal point rule, must not act on this one.
    const auto digits = [this, pasted](QWidget* w, int& k) {
        m_ascii->StyleReset();
        m_ascii->setPressChar(QStringLiteral("[0-9]"));
        m_ascii->KeyAsciiConv(k, !pasted(w));
    };
    // Lets through digits and one decimal point. The current text is handed over so that points
    // already in it count: with 12.5 in the box the watch count of 1 is used up and a second point
    // is refused.
    const auto decimal = [this, pasted](QWidget* w, int& k) {
        m_ascii->StyleReset();
        if (auto* t = qobject_cast<VbTextBox*>(w))
            m_ascii->setText(t->text());
        m_ascii->setPressChar(QStringLiteral("[.0-9]"));
        m_ascii->setWatchChar(QStringLiteral("[.]"));
        m_ascii->setWatchCount(1);
        m_ascii->KeyAsciiConv(k, !pasted(w));
    };
    // Nothing typed gets in, but a pasted text does.
    const auto noTyping = [this, pasted](QWidget* w, int& k) {
        // An empty character class matches nothing, so no typed character passes and the value
        // comes from the list or from a paste.
        m_ascii->StyleReset();
        m_ascii->setPressChar(QStringLiteral("[]"));
        m_ascii->KeyAsciiConv(k, !pasted(w));
    };
    // Differs from noTyping in two ways: it doesn't ask whether a paste is under way and filters
    // in every case, and it turns off the acceptance of Ctrl keys.
    const auto noTypingNoClipboard = [this](QWidget*, int& k) {
        m_ascii->StyleReset();
        m_ascii->setPressChar(QStringLiteral("[]"));
        m_ascii->setCtrlAccept(false);
        m_ascii->KeyAsciiConv(k, true);
    };
    // Passes false, the value the other filters pass during a paste, so the text itself isn't
    // restricted to a set of characters.
    const auto enterOnly = [this](QWidget*, int& k) { m_ascii->KeyAsciiConv(k, false); };

    // Whole numbers only. The combos among them can still be filled from their lists, as the
    // filter sees key presses alone.
    for (const QString& n : expand({u"txtChinryo1", u"txtChinryo2", u"txtTuboChin1", u"txtTuboChin2", u"txtNyukyohi1",
                                    u"txtNyukyohi2", u"txtEvaluation1", u"txtEvaluation2", u"cobHeyasuu1", u"cobHeyasuu2",
                                    u"cobWalk", u"txtBukkenNo1", u"txtBukkenNo2"}))
        onKeyPress(control(n), digits);
    // These fields may hold a fraction such as 1.5, so they take the decimal filter and not the
    // digit filter.
    for (const QString& n : expand({u"txtMenseki1", u"txtMenseki2", u"txtReikin", u"txtSikikin", u"txtHosyou", u"txtChukai",
                                    u"txtSyatyo", u"txtSyahaba", u"txtSyako", u"txtZyuryo"}))
        onKeyPress(control(n), decimal);
    for (const QString& n : expand({u"cobMadori1", u"cobMadori2", u"cobKai", u"cobBus"}))
        onKeyPress(control(n), noTyping);
    // These four combos stand beside the amounts of the same name (txtReikin with cobReikin) and
    // take neither typing nor Ctrl keys.
    for (const QString& n : expand({u"cobReikin", u"cobSikikin", u"cobHosyou", u"cobChukai"}))
        onKeyPress(control(n), noTypingNoClipboard);
    for (const QString& n : expand({u"txtWebComm", u"txtFreeText", u"cobHeyaType", u"cobKouzou", u"cobGenkyo", u"txtMemo",
                                    u"txtBukkenCode", u"txtTokusyoku"}))
        onKeyPress(control(n), enterOnly);

    // Forbidden characters on change.
    for (const QString& n : expand({u"txtChinryo1", u"txtChinryo2", u"txtTuboChin1", u"txtTuboChin2", u"txtNyukyohi1",
                                    u"txtNyukyohi2", u"txtMenseki1", u"txtMenseki2", u"txtSyatyo", u"txtSyahaba",
                                    u"txtSyako", u"txtZyuryo", u"txtWebComm", u"cobHeyasuu1", u"cobHeyasuu2", u"cobMadori1",
                                    u"cobMadori2", u"cobKai", u"cobBus", u"cobWalk", u"cobRank", u"cobHeyaType",
                                    u"cobKouzou", u"cobGenkyo", u"txtMemo", u"txtBukkenCode", u"txtTokusyoku"}))
        stripOnChange(control(n), 3);
    // No field stands in both lists, so each has a single strip handler; one named twice would be
    // stripped with both sets on every change.
    for (const QString& n : expand({u"txtReikin", u"txtSikikin", u"txtHosyou", u"txtChukai", u"txtFreeText",
                                    u"cmbTantousha", u"cobFree1", u"cobFree2", u"cobFree3"}))
        stripOnChange(control(n), 0);

    // Money display: plain while edited, digit groups otherwise.
    for (const QString& n : expand({u"txtChinryo1", u"txtChinryo2", u"txtTuboChin1", u"txtTuboChin2", u"txtNyukyohi1",
                                    u"txtNyukyohi2"})) {
        // The pointer is captured by value in both handlers below, since the loop's variables are
        // gone by the time the focus changes.
        VbTextBox* t = txt(n);
        // False for the two txtChinryo fields, which keep a text that isn't a number as it is; the
        // other four are cut down to the number at the start of their text.
        const bool leading = !n.startsWith(u"txtChinryo");
        connect(t, &VbTextBox::GotFocus, this, [t, leading] {
            if (t->text().isEmpty())
                return;
            // The grouping has to go before Val reads the text, because Val stops at the first
            // character that isn't part of a number: 85,000 read directly would give 85, while the
            // plain 85000 gives 85000.
            const QString plain = plainNumber(t->text());
            t->setText(leading ? VbFormat::Str(VbConvert::Val(plain)) : plain);
        });
        // An empty field stays empty on leaving, as it does on entering, so a condition that was
        // not filled in doesn't turn into a zero.
        connect(t, &VbTextBox::LostFocus, this, [t] {
            if (!t->text().isEmpty())
                t->setText(mShellKt::FormatComma(t->text(), 4));
        });
    }

    // Lists, units and linked fields.
    connect(cob(QStringLiteral("cobRange")), &VbComboBox::Click, this, [this] { cobRange_Click(); });
    // Picking in the first combo fills the second only while that is empty: a pick of 2 gives 2
    // and 2, but a 4 already entered in the second stays.
    connect(cob(QStringLiteral("cobHeyasuu1")), &VbComboBox::Click, this, [this] {
        VbComboBox* to = cob(QStringLiteral("cobHeyasuu2"));
        if (to->text().isEmpty())
            to->setText(cob(QStringLiteral("cobHeyasuu1"))->text());
    });
    // Copies the list position and not the text, so both combos must hold the same items in the
    // same order.
    connect(cob(QStringLiteral("cobMadori1")), &VbComboBox::Click, this, [this] {
        VbComboBox* to = cob(QStringLiteral("cobMadori2"));
        if (to->text().isEmpty())
            to->setListIndex(cob(QStringLiteral("cobMadori1"))->listIndex());
    });
    connect(cob(QStringLiteral("cmbTantousha")), &VbComboBox::DropDown, this, [this] { cmbTantousha_DropDown(); });

    // Option groups: one member set at a time; a set member raises the group's Click.
    for (const QString& group : {QStringLiteral("optUnit"), QStringLiteral("opKakunin"), QStringLiteral("opYoutube")}) {
        // Has to match the number of controls in the group, because the casts below are used
        // without a null test for each index up to it.
        const int members = group == u"optUnit" ? 2 : 3;
        for (int i = 0; i < members; ++i) {
            auto* o = qobject_cast<QRadioButton*>(control(group + QStringLiteral("(%1)").arg(i)));
            // toggled also fires for the member that goes off. Returning early there keeps the
            // setChecked(false) calls below from starting the work again for the other members. It
            // fires on a change of state only, so setting a member that is already set raises no
            // Click.
            connect(o, &QRadioButton::toggled, this, [this, group, members, i](bool on) {
                if (!on)
                    return;
                for (int j = 0; j < members; ++j)
                    if (j != i)
                        qobject_cast<QRadioButton*>(control(group + QStringLiteral("(%1)").arg(j)))->setChecked(false);
                // opYoutube has no branch here: its members only switch each other off. A member
                // set from code runs the same handler as one set by the user.
                if (group == u"optUnit")
                    optUnit_Click(i);
                else if (group == u"opKakunin")
                    opKakunin_Click(i);
            });
        }
    }

    // Connected last, when m_tabOrder and m_ascii exist, so the handlers set up there can rely on
    // both.
    connectDateHandlers();
    connectLocationHandlers();
    connectLookupHandlers();
}

void fEstSrchEx::cobRange_Click() {
    VbComboBox* range = cob(QStringLiteral("cobRange"));
    VbComboBox* walk = cob(QStringLiteral("cobWalk"));
    // Index 0 means minutes; every other index, including -1 for no selection, gives metres.
    const bool minutes = range->listIndex() == 0;
    // The label is found by its object name, which stays the same whichever unit its text shows.
    qobject_cast<QLabel*>(control(QStringLiteral("labWalk以下")))
        ->setText(minutes ? QStringLiteral("分以下") : QStringLiteral("ｍ以内"));
    walk->clear();
    walk->setText(QString());
    // A blank first entry lets the user take the condition back from the list. It shifts the
    // values by one: in minutes, 0 is at index 1 and 60 at index 61; in metres, 50 is at index 1
    // and 1000 at index 20.
    walk->addItem(QString());
    if (minutes)
        for (int i = 0; i <= 60; ++i)
            walk->addItem(QString::number(i));
    else
        for (int i = 50; i <= 1000; i += 50)
            walk->addItem(QString::number(i));
    // Leaves nothing picked and the text empty, so a value chosen in the old unit, say 600 metres,
    // can't remain and be read as minutes.
    walk->setListIndex(-1);
    walk->setText(QString());
}

void fEstSrchEx::cmbTantousha_DropDown() {
    VbComboBox* staff = cob(QStringLiteral("cmbTantousha"));
    // Lives for this one call. The list is filled again each time it opens, so it shows the
    // entries as they are at that moment.
    ldb::Database db;
    mShellKt::FillRankCombo(staff, 21, db);
    staff->setMaxVisibleItems(16);
}

// Changes the unit shown beside the two size fields and nothing else: numbers already typed are
// not converted, so 30 stays 30 when the unit goes from ㎡ to 坪.
void fEstSrchEx::optUnit_Click(int index) {
    // Index 1 is 坪; any other index falls back to ㎡.
    const QString unit = index == 1 ? QStringLiteral("坪") : QStringLiteral("㎡");
    for (const QString& n : {QStringLiteral("lab面積1"), QStringLiteral("lab面積2")})
        if (auto* l = qobject_cast<QLabel*>(control(n)))
            l->setText(unit);
}
