// fCustMast: the e-mail and address selectors and the move-in year box. One combo box each shows the three PC
// addresses (cmbEmail), the three mobile addresses (cmbPhEmail) and the current and
// former postal address (cmbAddressCust); the stored values live in the hidden boxes
// txtEmail(i), txtPhEmail(i), txtAddressCust(i) and flags chkEmailCheck(i),
// chkPhEmailCheck(i). A selector's Tag remembers the entry its text edits ("0" to
// "2"); every fill resets it to "0", so a new customer never edits the entry left
// chosen for the previous one.

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>

#include "core/input/cAsciiCode.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Era.h"

namespace {

QStringList emailPrompts(bool phone) {
    if (phone)
        return {u"１つ目の携帯Emailを入力してください。"_qs, u"２つ目の携帯Emailを入力してください。"_qs,
                u"３つ目の携帯Emailを入力してください。"_qs};
    return {u"１つ目のEmailを入力してください。"_qs, u"２つ目のEmailを入力してください。"_qs,
            u"３つ目のEmailを入力してください。"_qs};
}

// The remembered entry of a selector (an empty Tag is entry 0).
int remembered(const VbComboBox* c, int entries) {
    bool ok = false;
    const int i = c->tag().toInt(&ok);
    return ok && i >= 0 && i < entries ? i : 0;
}

// A pick of another entry under way: the box has already moved to the picked entry
// and shows its text, while its Click, which moves the Tag, has not run yet. The text
// the pick shows is the entry's own, never an edit of the entry left behind.
bool pickUnderWay(const VbComboBox* c, int entries) {
    const int i = c->currentIndex();
    return i >= 0 && i < entries && i != remembered(c, entries);
}

void refill(VbComboBox* c, const QStringList& items) {
    c->blockSignals(true);
    c->clear();
    for (const QString& p : items)
        c->addItem(p);
    c->setCurrentIndex(-1);
    c->setTag(QStringLiteral("0"));
    c->blockSignals(false);
}

struct MailGroup {
    const char16_t* selector;
    const char16_t* flagBox;
    const char16_t* stores;
    const char16_t* flags;
    const char16_t* caption;
    bool phone;
};
constexpr MailGroup kPc{u"cmbEmail", u"chkEmail", u"txtEmail", u"chkEmailCheck", u"Email", false};
constexpr MailGroup kPhone{u"cmbPhEmail", u"ChkKeitai", u"txtPhEmail", u"chkPhEmailCheck", u"携帯Email", true};

} // namespace

void fCustMast::InitEmailCombo() { refill(ctl<VbComboBox>(QStringLiteral("cmbEmail")), emailPrompts(false)); }

void fCustMast::InitPhEmailCombo() { refill(ctl<VbComboBox>(QStringLiteral("cmbPhEmail")), emailPrompts(true)); }

void fCustMast::InitAddressCombo() { refill(ctl<VbComboBox>(QStringLiteral("cmbAddressCust")), {QString(), QString()}); }

void fCustMast::mailSelectorClick(bool phone) {
    const MailGroup& g = phone ? kPhone : kPc;
    auto* c = ctl<VbComboBox>(QString::fromUtf16(g.selector));
    const int i = c->listIndex();
    if (i < 0 || i > 2)
        return;
    // The entry first: the flag box's own click writes into the remembered entry's flag.
    c->setTag(QString::number(i));
    auto* flag = ctl<VbCheckBox>(QString::fromUtf16(g.flagBox));
    flag->setValue(ctl<VbCheckBox>(QString::fromUtf16(g.flags), i)->value());
    flag->setText(QString::fromUtf16(g.caption) + (i == 0 ? QString() : QString::number(i + 1)));
    if (emailPrompts(phone).contains(c->text()))
        c->setEditText(QString());
}

void fCustMast::cmbEmail_Click() { mailSelectorClick(false); }

void fCustMast::cmbPhEmail_Click() { mailSelectorClick(true); }

void fCustMast::mailSelectorChange(bool phone) {
    const MailGroup& g = phone ? kPhone : kPc;
    auto* c = ctl<VbComboBox>(QString::fromUtf16(g.selector));
    if (pickUnderWay(c, 3))
        return;
    NormalizeEmailText(c->lineEdit());
    if (emailPrompts(phone).contains(c->text())) {
        c->setEditText(QString());  // runs this handler again with the empty text
        return;
    }
    ctl<VbTextBox>(QString::fromUtf16(g.stores), remembered(c, 3))->setText(c->text());
}

void fCustMast::mailSelectorDropDown(bool phone) {
    const MailGroup& g = phone ? kPhone : kPc;
    auto* c = ctl<VbComboBox>(QString::fromUtf16(g.selector));
    const int i = remembered(c, 3);
    const QString value = c->text().isEmpty() ? emailPrompts(phone).at(i) : c->text();
    if (i < c->count())
        c->setItemText(i, value);
    c->setEditText(value);
}

void fCustMast::mailSelectorKeyPress(bool phone, int& keyAscii) {
    auto* c = ctl<VbComboBox>(QString::fromUtf16((phone ? kPhone : kPc).selector));
    m_asciiCode->StyleReset();
    m_asciiCode->setText(c->text());
    m_asciiCode->setPressChar(QStringLiteral("[!:;\\\"#$&()|`{*}<>!?', ]"));
    m_asciiCode->setWatchChar(QStringLiteral("[@]"));
    m_asciiCode->setWatchCount(1);
    m_asciiCode->setMaxLength(254);
    m_asciiCode->setEnglishCase(0);
    m_asciiCode->KeyAsciiConv(keyAscii, true);
}

void fCustMast::cmbAddressCust_Click() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    const int i = c->listIndex();
    if (i < 0 || i > 1)
        return;
    c->setTag(QString::number(i));
    ctl<VbTextBox>(QStringLiteral("txtAddressCust"), i)->setText(c->text());
    if (i == 0) {
        ctl<QLabel>(QStringLiteral("lblCustInfo(6)"))->setText(QStringLiteral("住所"));
        GetBukkenAddress(TypedBukkenNo(ctl<VbTextBox>(QStringLiteral("txtSBukken"))->text()));
    } else {
        ctl<QLabel>(QStringLiteral("lblCustInfo(6)"))->setText(QStringLiteral("旧住所"));
        ShowEstName(QString());
    }
}

void fCustMast::cmbAddressCust_Change() {
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    if (pickUnderWay(c, 2))
        return;
    ctl<VbTextBox>(QStringLiteral("txtAddressCust"), remembered(c, 2))->setText(c->text());
}

void fCustMast::cmbAddressCust_DropDown() {
    // The edited text shows in its entry, as the e-mail selectors do.
    auto* c = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    const int i = remembered(c, 2);
    if (i < c->count())
        c->setItemText(i, c->text());
}

void fCustMast::wireSelectorHandlers() {
    for (const bool phone : {false, true}) {
        auto* c = ctl<VbComboBox>(QString::fromUtf16((phone ? kPhone : kPc).selector));
        connect(c, &VbComboBox::Change, this, [this, phone] { mailSelectorChange(phone); });
        connect(c, &VbComboBox::DropDown, this, [this, phone] { mailSelectorDropDown(phone); });
        connect(c, &VbComboBox::KeyPress, this, [this, phone](int& k) { mailSelectorKeyPress(phone, k); });
    }
    auto* address = ctl<VbComboBox>(QStringLiteral("cmbAddressCust"));
    connect(address, &VbComboBox::Change, this, [this] { cmbAddressCust_Change(); });
    connect(address, &VbComboBox::DropDown, this, [this] { cmbAddressCust_DropDown(); });
}

// ---- the move-in year

bool fCustMast::CheckNyuuYear() {
    auto* box = ctl<VbComboBox>(QStringLiteral("cmbNyuuY"));
    QString text = box->text();
    // A chosen list entry ("2016  | H28", its bar possibly stripped by the change
    // handler) becomes its four-digit year; typed text holds no blank.
    if (text.contains(u'|') || text.contains(u' ')) {
        text = text.section(u' ', 0, 0);
        box->setText(text);
    }
    if (text.isEmpty())
        return false;
    const auto refuse = [this](const QString& detail) {
        MsgBox::show(QStringLiteral("入力した文字が日付として認識できません\r\n") + detail, MsgBox::vbCritical,
                     QStringLiteral("入力エラー"), this);
        return true;
    };
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    int year = 0, month = 1, day = 1;
    bool ok = false;
    if (digits.match(text).hasMatch()) {
        year = text.toInt(&ok);
        if (text == u"1926") {
            month = 12;
            day = 25;
        } else if (text == u"1989") {
            day = 8;
        }
        // Two-digit years as the date conversion reads them.
        if (ok && text.size() <= 2)
            year += year < 30 ? 2000 : 1900;
    } else {
        const Era::Entry* era = Era::fromCodeLetter(text.at(0).toUpper());
        if (era == nullptr || !era->codeLetter)
            return refuse(QStringLiteral("H17 のように、元号を先頭に付けてください。"));
        const QString number = text.mid(1);
        const int eraYear = digits.match(number).hasMatch() ? number.toInt(&ok) : 0;
        ok = ok && eraYear >= 1;
        year = Era::westernYear(*era, eraYear);
        // The era's first day, so that its first year forms a valid date.
        month = era->start.month();
        day = era->start.day();
    }
    const QDate date(year, month, day);
    if (!ok || !date.isValid() || year < 100 || year > 9999)
        return refuse(QStringLiteral("西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"));
    box->setText(date.toString(QStringLiteral("yyyy")));
    return false;
}

void fCustMast::cmbNyuuY_KeyPress(int& keyAscii) {
    m_asciiCode->StyleReset();
    m_asciiCode->setText(ctl<VbComboBox>(QStringLiteral("cmbNyuuY"))->text());
    m_asciiCode->setPressChar(QStringLiteral("[0-9SHRshr]"));
    m_asciiCode->setWatchChar(QStringLiteral("[SHRshr]"));
    m_asciiCode->setWatchCount(1);
    m_asciiCode->setEnglishCase(1);
    m_asciiCode->KeyAsciiConv(keyAscii, true);
}

void fCustMast::wireMoveInYearHandlers() {
    auto* year = ctl<VbComboBox>(QStringLiteral("cmbNyuuY"));
    connect(year, &VbComboBox::KeyPress, this, [this](int& key) { cmbNyuuY_KeyPress(key); });
    connect(year, &VbComboBox::Validate, this, [this, year](bool& cancel) {
        if (!m_tabOrder.CheckedMove(year))
            cancel = CheckNyuuYear();
    });
    connect(year, &VbComboBox::KeyDown, this, [this, year](int& key, int& shift) {
        if (key != 13)
            return;
        if (CheckNyuuYear()) {
            key = 0;
            return;
        }
        Q_UNUSED(shift);  // Enter goes on in every shift state
        m_tabOrder.CheckedNextSetFocus(year);
    });
}
