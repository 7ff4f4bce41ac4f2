// fEstSrchEx: the date and building-age condition inputs: key filters, the year test
// of the year combos, two-digit months and days, and the switches that enable, grey
// out or empty their companions.
#include "property/search/fEstSrchEx.h"

#include <QLabel>

#include "core/input/cAsciiCode.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"

namespace {

// connectDateHandlers appends "(0)" and "(1)" to these names, so one entry stands for a pair of
// combos that get the year handlers.
const QStringList kYearGroups{QStringLiteral("cobKakuYY"), QStringLiteral("CobTouYY"), QStringLiteral("CobHenYY"),
                              QStringLiteral("CobSeiYY"), QStringLiteral("cobMoneyYY")};
// Months and days share one list because their handlers are the same: digits only, padded to two
// places on leaving.
const QStringList kMonthDayGroups{QStringLiteral("CobKakuMM"), QStringLiteral("CobKakuDD"), QStringLiteral("CobTouMM"),
                                  QStringLiteral("CobTouDD"),  QStringLiteral("CobHenMM"),  QStringLiteral("CobHenDD"),
                                  QStringLiteral("CobSeiMM"),  QStringLiteral("CobSeiDD"),  QStringLiteral("cobMoneyMM"),
                                  QStringLiteral("cobMoneyDD")};

// Accepts ASCII digits alone, so full-width digits fail. Empty text is false as well, which is how
// TestYear refuses an era letter with no number after it.
bool allDigits(const QString& t) {
    if (t.isEmpty())
        return false;
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A picked year item cut to its first part; false when the text has "|" but no blank.
bool cutPicked(QString& text) {
    // Text without a bar was typed rather than picked and passes unchanged.
    if (!text.contains(u'|'))
        return true;
    // "2024 | xyz" becomes "2024". A text that starts with a blank is cut to nothing, which
    // TestYear then accepts as an empty year.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return false;
    text = text.left(blank);
    return true;
}

// The numbers are the ones TestYear leaves in its message field. The sample in messages 1 and 2 is
// built from today's date, so it follows the current era and year.
QString messageText(int message) {
    const QDate today = Clock::today();
    const QString code = Era::code(today);
    switch (message) {
    case 1:
        return QStringLiteral("入力した文字が日付として認識できません\r\n") + code
               + QStringLiteral(" のように、元号を先頭に付けてください。");
    case 2:
        return QStringLiteral("入力した文字が日付として認識できません\r\n西暦で入力する場合は ")
               + QString::number(today.year()) + QStringLiteral("、和暦で入力する場合は ") + code
               + QStringLiteral(" としてください。");
    default:
        return QStringLiteral("和暦に変換できません。\r\n\r\n西暦で入力した場合は1926以降の年を入力してください。\r\n"
                              "和暦で入力した場合は有効な元号を入力してください。");
    }
}

} // namespace

// ---------------------------------------------------------------- year test

fEstSrchEx::YearTest fEstSrchEx::TestYear(const QString& typed, bool eraCode) {
    // A refusal sets message and returns without touching accepted; the two accepting paths, empty
    // text and a converted year, set accepted themselves.
    YearTest r;
    r.text = typed;
    if (!cutPicked(r.text)) {
        r.message = 2;
        return r;
    }
    // The tests run on the trimmed copy, while r.text keeps the cut text until a year is accepted.
    // Blanks alone count as empty and are normalised to an empty string.
    const QString t = r.text.trimmed();
    if (t.isEmpty()) {
        r.accepted = true;
        r.text.clear();
        return r;
    }
    QDate date;
    if (allDigits(t)) {
        // Refusing more than four digits before toInt also keeps the number from overflowing.
        if (t.size() > 4) {
            r.message = 2;
            return r;
        }
        // One or two digits are completed to a full year: 29 becomes 2029 and 30 becomes 1930.
        // Three digits are taken as they stand, so "150" is the year 150.
        int year = t.toInt();
        if (t.size() <= 2)
            year += year < 30 ? 2000 : 1900;  // the two-digit-year window
        const Era::Entry* s = Era::fromCodeLetter(u'S');
        const Era::Entry* h = Era::fromCodeLetter(u'H');
        // The first year of an era is read at a day on which that era has begun.
        if (year == s->start.year())
            date = s->start;
        else if (year == h->start.year())
            date = h->start;
        else
            date = QDate(year, 1, 1);
    } else {
        // The letter is upper-cased first, so "h5" and "H5" are read alike. An unknown letter gets
        // message 1, which asks for an era in front.
        const Era::Entry* era = Era::fromCodeLetter(t.at(0).toUpper());
        if (era == nullptr) {
            r.message = 1;
            return r;
        }
        const QString digits = t.mid(1);
        // One or two digits from 1 upwards must follow the letter: "H", "H0" and "H100" are all
        // refused with message 2.
        if (!allDigits(digits) || digits.size() > 2 || digits.toInt() < 1) {
            r.message = 2;
            return r;
        }
        // The start day of the era keeps its first year inside it: H1 is read as 8 January 1989,
        // while 1 January 1989 still belonged to the era before.
        date = QDate(Era::westernYear(*era, digits.toInt()), era->start.month(), era->start.day());
    }
    // This catches what the digit tests let through: "0000" gives no valid date, and "099" gives
    // the year 99.
    if (!date.isValid() || date.year() < 100) {
        r.message = 2;
        return r;
    }
    // Both kinds of input meet here as a date, so the result depends on the combo and not on how
    // the year was typed: in a western-year combo "H1" turns into "1989".
    if (eraCode) {
        const Era::Entry* era = Era::of(date);
        if (era == nullptr || !era->codeLetter) {
            r.message = 3;
            return r;
        }
        r.text = Era::code(date);
    } else {
        r.text = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
    }
    r.accepted = true;
    return r;
}

// Shared by the Enter key and the Validate event. It may rewrite the combo even when it returns
// false, because a picked item is cut before its year is tested.
bool fEstSrchEx::ValidateYear(VbComboBox* year) {
    const QString name = year->objectName();
    // These two combos hold era codes and the others western years. The comparison is
    // case-sensitive, so the differing "Cob" and "cob" must match the object names.
    const YearTest r = TestYear(year->text(), name == u"CobTikuY1" || name == u"cobTikuY2");
    if (r.text != year->text())
        year->setText(r.text);
    if (r.accepted)
        return true;
    ShowYearRefusal(r.message, this);
    return false;
}

// Message 3 means a readable year without an era code and is shown as a warning; the others are
// shown as input errors.
void fEstSrchEx::ShowYearRefusal(int message, QWidget* parent) {
    if (message == 3)
        MsgBox::show(messageText(3), MsgBox::vbOKOnly | MsgBox::vbExclamation, QStringLiteral("和暦変換エラー"), parent);
    else
        MsgBox::show(messageText(message), MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("入力エラー"), parent);
}

void fEstSrchEx::yearKeyDown(VbComboBox* year, int& keyCode, int& shift) {
    // Key 13 is Enter. A refused year ends the handling here, so enterNext does not move on; other
    // keys go straight through.
    if (keyCode == 13 && !ValidateYear(year))
        return;
    enterNext(year, keyCode, shift);
}

// ---------------------------------------------------------------- handlers

void fEstSrchEx::connectDateHandlers() {
    QList<VbComboBox*> years{cob(QStringLiteral("CobTikuY1")), cob(QStringLiteral("cobTikuY2"))};
    QList<VbComboBox*> monthsDays{cob(QStringLiteral("CobTikuM1")), cob(QStringLiteral("cobTikuM2"))};
    for (int e = 0; e < 2; ++e) {
        const QString i = QStringLiteral("(%1)").arg(e);
        for (const QString& g : kYearGroups)
            years << cob(g + i);
        for (const QString& g : kMonthDayGroups)
            monthsDays << cob(g + i);
    }
    for (VbComboBox* y : years) {
        connect(y, &VbComboBox::KeyPress, this, [this](int& k) {
            // The handlers share one m_ascii object, so the filter is set up afresh at each key
            // press instead of once per control.
            m_ascii->StyleReset();
            m_ascii->setPressChar(QStringLiteral("[0-9SHRshr]"));
            m_ascii->setEnglishCase(1);
            m_ascii->KeyAsciiConv(k, true);
        });
        stripOnChange(y, 3);
        connect(y, &VbComboBox::KeyDown, this, [this, y](int& k, int& s) { yearKeyDown(y, k, s); });
        connect(y, &VbComboBox::LostFocus, this, [y] {
            QString t = y->text();
            // The test for the bar comes first because cutPicked also returns true for plain text,
            // which would then be written back for nothing.
            if (t.contains(u'|') && cutPicked(t))
                y->setText(t);
        });
        connect(y, &VbComboBox::Validate, this, [this, y](bool& cancel) { cancel = !ValidateYear(y); });
    }
    for (VbComboBox* c : monthsDays) {
        connect(c, &VbComboBox::KeyPress, this, [this](int& k) {
            m_ascii->StyleReset();
            m_ascii->setPressChar(QStringLiteral("[0-9]"));
            m_ascii->KeyAsciiConv(k, true);
        });
        stripOnChange(c, 3);
        connect(c, &VbComboBox::KeyDown, this, [this, c](int& k, int& s) { enterNext(c, k, s); });
        connect(c, &VbComboBox::LostFocus, this, [c] {
            const QString t = c->text();
            // "5" becomes "05". Empty text fails allDigits and stays empty, so an unset month or
            // day is not turned into "00".
            if (allDigits(t) && t.size() < 2)
                c->setText(QStringLiteral("%1").arg(t.toInt(), 2, 10, QLatin1Char('0')));
        });
    }
    for (const QString& n : {QStringLiteral("txtKakunin"), QStringLiteral("txtChikunensu")}) {
        VbTextBox* t = txt(n);
        connect(t, &VbTextBox::KeyPress, this, [this](int& k) {
            m_ascii->StyleReset();
            m_ascii->setPressChar(QStringLiteral("[0-9]"));
            m_ascii->KeyAsciiConv(k, true);
        });
        connect(t, &VbTextBox::KeyDown, this, [this, t](int& k, int& s) { enterNext(t, k, s); });
    }
    // txtKakunin gets the general strip; txtChikunensu strips in its own Change handler, which
    // also has to refresh the label.
    stripOnChange(txt(QStringLiteral("txtKakunin")), 3);
    connect(txt(QStringLiteral("txtChikunensu")), &VbTextBox::Change, this, [this] { txtChikunensu_Change(); });
    for (const QString& n : {QStringLiteral("chkKaku"), QStringLiteral("chkShinchiku")}) {
        VbCheckBox* b = chk(n);
        connect(b, &VbCheckBox::KeyDown, this, [this, b](int& k, int& s) { enterNext(b, k, s); });
    }
    VbComboBox* money = cob(QStringLiteral("cobMoney"));
    connect(money, &VbComboBox::KeyDown, this, [this, money](int& k, int& s) { enterNext(money, k, s); });
    connect(chk(QStringLiteral("chkKaku")), &VbCheckBox::Click, this, [this] { chkKaku_Click(); });
    connect(money, &VbComboBox::Click, this, [this] { cobMoney_Click(); });
    connect(chk(QStringLiteral("chkShinchiku")), &VbCheckBox::Click, this, [this] { chkShinchiku_Click(); });
}

void fEstSrchEx::chkKaku_Click() {
    // Ticking empties and switches off both dates. Unticking switches the combos on again but does
    // not bring the old dates back.
    const bool empty = chk(QStringLiteral("chkKaku"))->value() == 1;
    for (int e = 0; e < 2; ++e)
        for (const QString& g : {QStringLiteral("cobKakuYY"), QStringLiteral("CobKakuMM"), QStringLiteral("CobKakuDD")}) {
            VbComboBox* c = cob(g + QStringLiteral("(%1)").arg(e));
            if (empty) {
                // An editable combo can hold text that belongs to no list item, so the selection
                // and the text are both cleared.
                c->setListIndex(-1);
                c->setText(QString());
            }
            setSwitched(c, !empty);
        }
}

void fEstSrchEx::cobMoney_Click() {
    // The second item of the list switches the dates on; no selection (-1) counts as off. Unlike
    // chkKaku_Click, switching off keeps their contents.
    const bool on = cob(QStringLiteral("cobMoney"))->listIndex() == 1;
    for (int e = 0; e < 2; ++e)
        for (const QString& g : {QStringLiteral("cobMoneyYY"), QStringLiteral("cobMoneyMM"), QStringLiteral("cobMoneyDD")})
            setSwitched(cob(g + QStringLiteral("(%1)").arg(e)), on);
}

void fEstSrchEx::opKakunin_Click(int index) {
    VbTextBox* days = txt(QStringLiteral("txtKakunin"));
    // Choice 2 is the one that uses the number of days; the others empty the box so that no old
    // value stays behind.
    if (index == 2) {
        setSwitched(days, true);
    } else {
        setSwitched(days, false);
        days->setText(QString());
    }
}

// A negative count empties the label. On 15 March 2024, 36 months give "2021年03月 ～ ".
void fEstSrchEx::showBuildingAge(int months) {
    auto* label = qobject_cast<QLabel*>(control(QStringLiteral("labChikunen")));
    if (months < 0) {
        label->setText(QString());
        return;
    }
    label->setText(Clock::today().addMonths(-months).toString(QStringLiteral("yyyy年MM月")) + QStringLiteral(" ～ "));
}

void fEstSrchEx::chkShinchiku_Click() {
    VbTextBox* age = txt(QStringLiteral("txtChikunensu"));
    if (chk(QStringLiteral("chkShinchiku"))->value() == 1) {
        setSwitched(age, false);
        // Eleven months back plus the current month make twelve calendar months. The age box keeps
        // its text, from which the label is rebuilt when the tick is removed.
        showBuildingAge(11);
        return;
    }
    setSwitched(age, true);
    if (age->text().isEmpty())
        showBuildingAge(-1);
    else
        showBuildingAge(12 * int(VbConvert::Val(age->text())));
}

void fEstSrchEx::txtChikunensu_Change() {
    VbTextBox* age = txt(QStringLiteral("txtChikunensu"));
    // Stripping comes first so that Val reads the cleaned text.
    mShellKt::StripForbiddenChars(age, 3);
    const double years = VbConvert::Val(age->text());
    // Zero or no number empties the box, so a typed "0" does not stay. Otherwise years become
    // months: 5 gives 60.
    if (years <= 0) {
        age->setText(QString());
        showBuildingAge(-1);
        return;
    }
    showBuildingAge(12 * int(years));
}
