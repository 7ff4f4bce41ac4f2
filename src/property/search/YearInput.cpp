/*
 * Hands the year test and its refusal message on to static functions of fEstSrchEx, copying the
 * outcome into Result.
 */
#include "property/search/YearInput.h"

#include "property/search/fEstSrchEx.h"

namespace YearInput {

Result test(const QString& typed, bool eraCode) {
    const fEstSrchEx::YearTest r = fEstSrchEx::TestYear(typed, eraCode);
    return Result{r.accepted, r.text, r.message};
}

void showRefusal(int message, QWidget* parent) { fEstSrchEx::ShowYearRefusal(message, parent); }

} // namespace YearInput
