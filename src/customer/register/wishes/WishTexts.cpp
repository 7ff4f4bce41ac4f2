#include "customer/register/wishes/WishTexts.h"

#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_numbers.h"
#include "platform/vb/Era.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "platform/vb/VbFormat.h"

namespace WishTexts {

namespace {

int eraBase(QChar letter) {
    if (letter == u'S' || letter == u'R')
        if (const Era::Entry* e = Era::fromCodeLetter(letter))
            return e->yearBase();
    const Era::Entry* heisei = Era::fromCodeLetter(u'H');
    return heisei != nullptr ? heisei->yearBase() : 1988;
}

// The whole number of a text that must be one (CLng of the text: VbError 13 otherwise).
int requiredWhole(const QString& text) { return VbConvert::CLng(QVariant(text)); }

} // namespace

double number(const QString& text) { return VbConvert::Val(text); }

int wholeNumber(const QString& text) { return VbConvert::CLng(number(text)); }

QString numberText(double value) { return VbFormat::Str(value); }

double rentFromText(const QString& manYen) { return manYen.isEmpty() ? -1.0 : number(manYen) * 10000.0; }

QString rentText(double yen) { return yen <= -1.0 ? QString() : numberText(yen / 10000.0); }

double areaFromText(const QString& text, const QString& unit) {
    if (text.isEmpty())
        return -1.0;
    const double value = number(text);
    return unit == u"坪" ? SysLib::TsuboToSquareMeters(value) : value;
}

QString areaText(double squareMeters, const QString& unit) {
    if (squareMeters <= 0.0)
        return QString();
    if (unit == u"坪")
        return numberText(mShellKt::RoundDown(SysLib::SquareMetersToTsubo(squareMeters), 4));
    return numberText(squareMeters);
}

QString tsuboShortcut(const QString& text) {
    if (!text.contains(u'T'))
        return text;
    QString rest = text;
    rest.remove(u'T');
    return numberText(SysLib::TsuboToSquareMeters(number(rest)));
}

QString WarekiToSeireki(const QString& wareki) {
    if (wareki.isEmpty())
        return QString();
    const int year = requiredWhole(wareki.mid(1, 2)) + eraBase(wareki.at(0));
    return QString::number(year) + wareki.mid(3);
}

EraYearMonth SeirekiToWareki(const QString& yearMonth) {
    if (yearMonth.trimmed().isEmpty())
        return {};
    const int y = requiredWhole(yearMonth.left(4));
    const QString month = yearMonth.right(2);
    EraYearMonth out;
    out.month = month;
    int eraYear = 0;
    const Era::Entry* reiwa = Era::fromCodeLetter(u'R');
    const bool isReiwa = reiwa != nullptr &&
                         (y > reiwa->start.year() || (y == reiwa->start.year() && month.toInt() >= reiwa->start.month()));
    if (isReiwa) {
        out.era = QStringLiteral("R");
        eraYear = y - reiwa->yearBase();
    } else if (y >= 1989) {
        out.era = QStringLiteral("H");
        eraYear = y - eraBase(u'H');
    } else {
        out.era = QStringLiteral("S");
        eraYear = y - eraBase(u'S');
    }
    if (eraYear == 0)
        out.year = QStringLiteral("01");
    else if (const QString t = QString::number(eraYear); t.size() == 1)
        out.year = u'0' + t;
    else
        out.year = t;
    return out;
}

} // namespace WishTexts
