// fCustSrch: the year, month and day boxes of the date conditions: their key filters,
// strips, Enter key, the day lists that follow a picked year and month, the birth-year
// check (western or era year through the one era table) and the birth day list.

#include <cmath>

#include "core/input/cTabOrder.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_input.h"
#include "customer/register/BirthDates.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"

namespace {

constexpr int kBack = VbKeys::AsciiBack, kTab = VbKeys::vbKeyTab, kEnter = VbKeys::AsciiReturn;

// Digits while the whole text is shorter than n; Backspace, Tab and Enter always.
void digitsUpTo(const VbComboBox* box, int n, int& key) {
    if (key == kBack || key == kTab || key == kEnter)
        return;
    if (key < '0' || key > '9' || box->text().size() >= n)
        key = 0;
}

// The groups whose day list follows a picked year and month.
const char16_t* const kDayGroups[] = {u"CobNyukyo", u"CobTroku", u"cmbYotei", u"cmbTaiou", u"cobStep",
                                      u"cmbMail",   u"cmbObi",   u"cmbGazo"};

} // namespace

int fCustSrch::BirthYearDropWidth(int boxWidth) {
    // In twips (15 to the pixel) as the list width was always computed: rounded, then
    // divided whole.
    constexpr int kTwipsPerPixel = 15;
    return int(std::lround(boxWidth * kTwipsPerPixel * 1.8)) / kTwipsPerPixel;
}

void fCustSrch::RefreshDayList(const QString& group, int side) {
    auto* year = ctl<VbComboBox>(group + u'Y', side);
    auto* month = ctl<VbComboBox>(group + u'M', side);
    if (year->listIndex() > 0 && month->listIndex() > 0)
        SysLib::FillDayCombo(1999 + year->listIndex(), month->listIndex(), ctl<VbComboBox>(group + u'D', side));
}

bool fCustSrch::cobBirthY_Validate(int side) {
    auto* year = ctl<VbComboBox>(QStringLiteral("cobBirthY"), side);
    QString text = year->text();
    if (text.contains(u'|'))
        text = text.left(text.indexOf(u' '));
    // 明治 and 大正 are no era letters of this box (a pasted one gets there): the year
    // wants an era the box knows.
    const QChar first = text.isEmpty() ? QChar() : text.front().toUpper();
    BirthDates::YearReading read = first == u'M' || first == u'T'
                                       ? BirthDates::YearReading{BirthDates::YearOutcome::NoEra, text}
                                       : BirthDates::ReadYear(text);
    switch (read.outcome) {
    case BirthDates::YearOutcome::Accepted:
        if (read.text != year->text())
            year->setText(read.text);
        return true;
    case BirthDates::YearOutcome::NoEra:
        MsgBox::show(QStringLiteral("入力した文字が日付として認識できません\nH17 のように、元号を先頭に付けてください。"),
                     MsgBox::vbCritical, QStringLiteral("入力エラー"), this);
        return false;
    case BirthDates::YearOutcome::OtherEra:
        MsgBox::show(QStringLiteral("西暦に変換できません。\n\n和暦で入力した場合は有効な元号を入力してください。"),
                     MsgBox::vbExclamation, QStringLiteral("西暦変換エラー"), this);
        break;
    case BirthDates::YearOutcome::NoDate:
        MsgBox::show(QStringLiteral("入力した文字が日付として認識できません\n"
                                    "西暦で入力する場合は 2008 、和暦で入力する場合は H20 としてください。"),
                     MsgBox::vbCritical, QStringLiteral("入力エラー"), this);
        break;
    }
    if (text != year->text())
        year->setText(text);
    return true;
}

void fCustSrch::wireDates() {
    auto enter = [this](QWidget* box) {
        return [this, box](int& code, int&) {
            if (code == VbKeys::vbKeyReturn)
                m_tabOrder->NextSetFocus(box);
        };
    };
    // A picked entry ("H04  | 1992") is the list's own text and is left as it is.
    auto strip = [](VbComboBox* box, int mode) {
        connect(box, &VbComboBox::Change, box, [box, mode] {
            if (box->textBox() && box->findText(box->text(), Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
                mShellKt::StripForbiddenChars(box->textBox(), mode);
        });
    };
    for (int side = 0; side < 2; ++side) {
        for (const char16_t* g : kDayGroups) {
            const QString group = QString::fromUtf16(g);
            const int mode = group == u"cobStep" ? 0 : 3;
            for (const QChar part : {u'Y', u'M', u'D'}) {
                auto* box = ctl<VbComboBox>(group + part, side);
                const int limit = part == u'Y' ? 4 : 2;
                connect(box, &VbComboBox::KeyPress, this, [box, limit](int& key) { digitsUpTo(box, limit, key); });
                // The send-date groups refresh their day list on every key too, from the
                // selection before the key takes effect.
                const bool sendDate = group == u"cmbMail" || group == u"cmbObi" || group == u"cmbGazo";
                if (sendDate && part != u'D')
                    connect(box, &VbComboBox::KeyDown, this,
                            [this, group, side](int&, int&) { RefreshDayList(group, side); });
                connect(box, &VbComboBox::KeyDown, this, enter(box));
                strip(box, mode);
                if (part != u'D')
                    connect(box, &VbComboBox::Click, this, [this, group, side] { RefreshDayList(group, side); });
            }
        }
        for (const QChar part : {u'Y', u'M'}) {
            auto* box = ctl<VbComboBox>(QStringLiteral("CobNyu") + part, side);
            const int limit = part == u'Y' ? 4 : 2;
            connect(box, &VbComboBox::KeyPress, this, [box, limit](int& key) { digitsUpTo(box, limit, key); });
            connect(box, &VbComboBox::KeyDown, this, enter(box));
            strip(box, 3);
        }
        auto* period = ctl<VbComboBox>(QStringLiteral("CobNyu"), side);
        connect(period, &VbComboBox::KeyPress, this, [period](int& key) { digitsUpTo(period, 0, key); });
        connect(period, &VbComboBox::KeyDown, this, enter(period));
        strip(period, 3);
        auto* age = ctl<VbComboBox>(QStringLiteral("cobAge"), side);
        connect(age, &VbComboBox::KeyPress, this, [age](int& key) { digitsUpTo(age, 3, key); });
        connect(age, &VbComboBox::KeyDown, this, enter(age));

        // Birthday: the year western or with an era letter, month and day two digits.
        auto* year = ctl<VbComboBox>(QStringLiteral("cobBirthY"), side);
        connect(year, &VbComboBox::KeyPress, this, [this, year](int& key) {
            m_asciiCode.StyleReset();
            m_asciiCode.setText(year->text());
            m_asciiCode.setPressChar(QStringLiteral("[0-9SHRshr]"));
            m_asciiCode.setEnglishCase(1);
            m_asciiCode.setMaxLength(4);
            m_asciiCode.KeyAsciiConv(key, true);
        });
        // Enter checks the year and moves on; the move's Validate does not check it again.
        connect(year, &VbComboBox::Validate, this, [this, year, side](bool& cancel) {
            if (!m_tabOrder->CheckedMove(year))
                cancel = !cobBirthY_Validate(side);
        });
        connect(year, &VbComboBox::KeyDown, this, [this, year, side](int& code, int&) {
            if (code == VbKeys::vbKeyReturn && cobBirthY_Validate(side))
                m_tabOrder->CheckedNextSetFocus(year);
        });
        connect(year, &VbComboBox::LostFocus, this, [year] {
            if (year->text().contains(u'|'))
                year->setText(year->text().left(year->text().indexOf(u' ')));
        });
        strip(year, 3);
        // The birth-year list drops 1.8 times as wide as the box (its entries carry the
        // era and the western year).
        connect(year, &VbComboBox::DropDown, this, [year] { year->setDropDownWidth(BirthYearDropWidth(year->width())); });
        for (const char16_t* n : {u"cobBirthM", u"cobBirthD"}) {
            auto* box = ctl<VbComboBox>(QString::fromUtf16(n), side);
            connect(box, &VbComboBox::KeyPress, this, [this, box](int& key) {
                m_asciiCode.StyleReset();
                m_asciiCode.setText(box->text());
                m_asciiCode.setPressChar(QStringLiteral("[0-9]"));
                m_asciiCode.setMaxLength(2);
                m_asciiCode.KeyAsciiConv(key, true);
            });
            connect(box, &VbComboBox::KeyDown, this, enter(box));
            connect(box, &VbComboBox::LostFocus, this, [box] {
                bool ok = false;
                const int v = box->text().toInt(&ok);
                if (!box->text().isEmpty() && ok && v >= 0)
                    box->setText(QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')));
            });
            strip(box, 3);
        }
        auto* day = ctl<VbComboBox>(QStringLiteral("cobBirthD"), side);
        connect(day, &VbComboBox::DropDown, this, [this, day, side] {
            const QString kept = day->text();
            const int last = GetDateLast(side);
            day->clear();
            day->addItem(QString());
            for (int d = 1; d <= last; ++d)
                day->addItem(QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0')));
            day->setText(kept);
        });
    }
    // Building era letter: one letter, upper case.
    auto* era = ctl<VbComboBox>(QStringLiteral("CobTikuWa1"));
    connect(era, &VbComboBox::KeyPress, this, [era](int& key) {
        if (key == kBack || key == kTab || key == kEnter)
            return;
        const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
        key = letter && era->text().isEmpty() ? (key >= 'a' ? key - 32 : key) : 0;
    });
    strip(era, 3);
    for (const char16_t* n : {u"CobTikuY1", u"CobTikuM1"}) {
        auto* box = ctl<VbComboBox>(QString::fromUtf16(n));
        connect(box, &VbComboBox::KeyPress, this, [box](int& key) { digitsUpTo(box, 2, key); });
        strip(box, 3);
    }
    for (const char16_t* n : {u"CobTikuWa1", u"CobTikuY1", u"CobTikuM1", u"cmbDate", u"cmbMailField"}) {
        auto* box = ctl<VbComboBox>(QString::fromUtf16(n));
        connect(box, &VbComboBox::KeyDown, this, enter(box));
    }
}
