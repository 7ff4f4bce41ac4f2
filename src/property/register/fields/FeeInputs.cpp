/*
 * Gives both fee calculations the same reading, rounding and formatting of amounts, through thin
 * calls without state.
 */
#include "property/register/fields/FeeInputs.h"

#include <cmath>

#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"

namespace FeeInputs {

bool isMonths(const QString& unit) { return unit == u"ヶ月" || unit == u"ヵ月"; }

double money(const QString& text) { return VbFormat::moneyValue(text); }

double leading(const QString& text) { return VbConvert::Val(text); }

// In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
double roundEven(double value) { return std::nearbyint(value); }

QString currency(double value) { return VbFormat::Format(value, u"Currency"); }

QString shortest(double value) { return VbFormat::Str(value); }

} // namespace FeeInputs
