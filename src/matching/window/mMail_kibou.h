#pragma once
// The mail module's wish list and the wish-condition text of one wish (the block the
// wish preview shows and band mails may carry). The list holds the caller's wish
// objects between SetCustMatchList and ClearCustMatchList; callers fill it right
// before they need it and clear it right after.

#include <QString>

#include "matching/wish/cCustMatch.h"

namespace mMail {

void SetCustMatchList(const WishArray& wishes);
void ClearCustMatchList();

// The text block of wish index (0 = wish 1) of the list, every line ended by CR LF:
// the heading, "＊", one "＊　label : value" line per condition as the kind and the
// settings (TrainNm, StationNm, WalkMode, EvaluationFunction) decide, "＊" and 28 "＊".
// An index below 0 or past the list gives "".
QString MakeKibouConditionText(int index);

} // namespace mMail
