#pragma once
// Whether one stored customer wish accepts the property of the matching window, tested
// criterion by criterion on the register's values as shown (EstMatchSource). A criterion
// the wish leaves unset (-1, 0 for floor plans and floors, an empty text) is skipped; a
// set one rejects at once or counts; the wish accepts only when nothing rejected and at
// least one criterion counted. The kind must match and never counts.
//
// This direction differs on purpose from the customer window's query (zero bounds,
// letter case of addresses, floors, unknown walking times): keep both as they are.

#include <QDate>

#include "matching/wish/cCustMatch.h"
#include "property/commands/EstMatchSource.h"

struct EstWishContext {
    int TokusenCount = 0;    // specials defined for the property kind
    int TokusyokuCount = 0;  // features defined for the property kind
    bool Evaluation = false; // [Option] EvaluationFunction 1
    QDate Today;
};

bool IsWishMatched(const cCustMatch& wish, const EstMatchSource& property, const EstWishContext& context);

// The part of IsWishMatched that the kind, the numbers, the floor and the bus text of the
// wish decide (what WishColumns::readNumbers reads). False: IsWishMatched is false
// whatever the wish's other texts hold.
bool WishNumbersAllow(const cCustMatch& wish, const EstMatchSource& property, const EstWishContext& context);
