// fCustMast: the birthday inputs cobBirthY, cobBirthM, cobBirthD (a western or era
// year, two-digit month and day, the day list of the chosen month) and the age filled
// from them.

#include <QAbstractItemView>
#include <cmath>

#include "core/input/cAsciiCode.h"
#include "customer/register/BirthDates.h"
#include "customer/register/fCustMast.h"
#include "platform/controls/VbComboBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"

namespace {

// Wires the three birthday boxes to handlers that filter typing, tidy the text on leaving and fill
// the age. The year goes through BirthDates::ReadYear, which may replace its text, before an age
// is worked out; month and day are only padded to two digits. The day list is rebuilt from the
// current year and month each time it drops down. The boxes' texts are the only store of the
// birthday, so each step reads them afresh.
constexpr int kEnter = 13;

} // namespace

void fCustMast::wireBirthHandlers() {
    auto* year = ctl<VbComboBox>(QStringLiteral("cobBirthY"));
    connect(year, &VbComboBox::KeyPress, this, [this](int& key) { cobBirthY_KeyPress(key); });
    // Measured at each drop-down, so the list follows the current box width: a box 100 wide gives
    // a list at least 180 wide.
    connect(year, &VbComboBox::DropDown, this, [year] {
        // The list is wider than the box, so that its items fit.
        year->view()->setMinimumWidth(int(std::lround(year->width() * 1.8)));
    });
    connect(year, &VbComboBox::Validate, this, [this, year](bool& cancel) {
        // The year is read here only if CheckedMove returns false; setting cancel refuses the
        // move.
        if (!m_tabOrder.CheckedMove(year))
            cancel = !cobBirthY_Validate();
    });
    connect(year, &VbComboBox::LostFocus, this, [this] { cobBirthY_LostFocus(); });
    connect(year, &VbComboBox::KeyDown, this, [this, year](int& key, int& shift) {
        if (key != kEnter)
            return;
        if (!cobBirthY_Validate()) {
            // key is a reference, so zeroing it swallows the Enter, and returning here skips the
            // move to the next control.
            key = 0;
            return;
        }
        m_tabOrder.CheckedEnterFocus(year, key, shift);
    });
    for (const char* name : {"cobBirthM", "cobBirthD"}) {
        auto* box = ctl<VbComboBox>(QString::fromLatin1(name));
        connect(box, &VbComboBox::KeyPress, this, [this, box](int& key) { cobBirthMD_KeyPress(box, key); });
        connect(box, &VbComboBox::LostFocus, this, [this, box] { cobBirthMD_LostFocus(box); });
        // The cancel flag is ignored, so month and day never hold the focus back.
        connect(box, &VbComboBox::Validate, this, [this](bool&) { FillAgeFromBirthday(); });
    }
    connect(ctl<VbComboBox>(QStringLiteral("cobBirthD")), &VbComboBox::DropDown, this, [this] { cobBirthD_DropDown(); });
}

void fCustMast::cobBirthY_KeyPress(int& keyAscii) {
    // m_asciiCode is shared with the month and day boxes, so its rules are set again on every key
    // press before the key is converted. Four characters hold both 2008 and H17.
    m_asciiCode->StyleReset();
    m_asciiCode->setText(ctl<VbComboBox>(QStringLiteral("cobBirthY"))->text());
    m_asciiCode->setPressChar(QStringLiteral("[0-9SHRshr]"));
    m_asciiCode->setEnglishCase(1);
    m_asciiCode->setMaxLength(4);
    m_asciiCode->KeyAsciiConv(keyAscii, true);
}

// Returns false only for NoEra, which keeps the user in the box. NoDate and OtherEra show a
// message but still return true, with the text left as typed.
bool fCustMast::cobBirthY_Validate() {
    auto* year = ctl<VbComboBox>(QStringLiteral("cobBirthY"));
    const BirthDates::YearReading read = BirthDates::ReadYear(year->text());
    switch (read.outcome) {
    case BirthDates::YearOutcome::Accepted:
        if (read.text != year->text())
            year->setText(read.text);
        break;
    case BirthDates::YearOutcome::NoEra:
        MsgBox::show(QStringLiteral("入力した文字が日付として認識できません\nH17 のように、元号を先頭に付けてください。"),
                     MsgBox::vbCritical, QStringLiteral("入力エラー"), this);
        return false;
    case BirthDates::YearOutcome::NoDate:
        MsgBox::show(QStringLiteral("入力した文字が日付として認識できません\n"
                                    "西暦で入力する場合は 2008 、和暦で入力する場合は H20 としてください。"),
                     MsgBox::vbCritical, QStringLiteral("入力エラー"), this);
        break;
    case BirthDates::YearOutcome::OtherEra:
        MsgBox::show(QStringLiteral("西暦に変換できません。\n\n和暦で入力した場合は有効な元号を入力してください。"),
                     MsgBox::vbExclamation, QStringLiteral("西暦変換エラー"), this);
        break;
    }
    FillAgeFromBirthday();
    return true;
}

void fCustMast::cobBirthY_LostFocus() {
    auto* year = ctl<VbComboBox>(QStringLiteral("cobBirthY"));
    const QString text = year->text();
    // Keeps what stands before the first space, so "2008 | H20" becomes "2008".
    if (text.contains(u'|') || text.contains(u' '))
        year->setText(text.left(text.indexOf(u' ')));
}

void fCustMast::cobBirthMD_KeyPress(VbComboBox* box, int& keyAscii) {
    m_asciiCode->StyleReset();
    m_asciiCode->setText(box->text());
    m_asciiCode->setPressChar(QStringLiteral("[0-9]"));
    m_asciiCode->setMaxLength(2);
    m_asciiCode->KeyAsciiConv(keyAscii, true);
}

void fCustMast::cobBirthMD_LostFocus(VbComboBox* box) {
    const QString text = box->text();
    bool ok = false;
    const int n = text.toInt(&ok);
    // Pads "3" to "03". Empty, non-numeric or negative text stays as it is, and no upper limit is
    // checked here.
    if (!text.isEmpty() && ok && n >= 0) {
        const QString two = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (two != text)
            box->setText(two);
    }
}

void fCustMast::cobBirthD_DropDown() {
    auto* day = ctl<VbComboBox>(QStringLiteral("cobBirthD"));
    const QString kept = day->text();
    const int last = GetDateLast();
    // Clearing and refilling changes the index and text, so signals are held back until the user's
    // text is restored.
    day->blockSignals(true);
    day->clear();
    day->addItem(QString());
    for (int d = 1; d <= last; ++d)
        day->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
    day->setCurrentIndex(-1);
    // The kept day is not compared with the new list: "31" stays in the box even if the list now
    // ends at 30.
    day->setText(kept);
    day->blockSignals(false);
}

int fCustMast::GetDateLast() const {
    return BirthDates::DaysInMonth(ctl<VbComboBox>(QStringLiteral("cobBirthY"))->text(),
                                   ctl<VbComboBox>(QStringLiteral("cobBirthM"))->text());
}

void fCustMast::FillAgeFromBirthday() {
    auto* age = ctl<VbComboBox>(QStringLiteral("cmbToshi"));
    // An age already present is never overwritten, so changing the birthday later does not update
    // it.
    if (!age->text().isEmpty())
        return;
    const auto birth = BirthDates::BirthDate(ctl<VbComboBox>(QStringLiteral("cobBirthY"))->text(),
                                             ctl<VbComboBox>(QStringLiteral("cobBirthM"))->text(),
                                             ctl<VbComboBox>(QStringLiteral("cobBirthD"))->text());
    // birth is empty when the three texts yield no date, and the age then stays blank.
    if (birth)
        age->setText(QString::number(BirthDates::CalcAge(*birth, Clock::today())));
}
