#pragma once
// The mail module's wish list and the wish-condition text of one wish (the block
// "お客様の希望された条件" the wish preview shows). The list holds references to the
// caller's wish objects between SetCustMatchList and ClearCustMatchList; callers
// fill it right before they need it and clear it right after.
//
// Nothing here catches an error: a database error of the floor-plan list or of the
// special/feature names reaches the caller.

#include <QString>
#include <cstdint>
#include <span>

#include "matching/wish/cCustMatch.h"

namespace mMail {

// The display texts of one wish, in the order of the wish-condition text's fields.
// Ranges are "lower～upper" with " " for a part not set, "---" when neither is set
// (the evaluation points excepted: "～ " then); unset single texts are "---".
struct KibouConditionItems {
    std::int32_t Syubetu = -1; // the wish's kind: 0 居住用, 1 事業用, 2 駐車場, -1 not set
    QString Syumoku;           // types
    QString Ensen;             // line
    QString Eki;               // stations
    QString Chinryou;          // rent
    QString TuboChinryou;      // rent per tsubo
    QString Madori;            // floor plans
    QString Type;              // building type
    QString Menseki;           // area
    QString Kaisu;             // floor
    QString Chikunengetu;      // build dates, era form "gee/mm"
    QString Chikunensu;        // building age
    QString Bus;               // bus
    QString Toho;              // walk
    QString Kyori;             // distance
    QString Address;           // address
    QString Rank;              // category
    QString Syougaku;          // primary-school district
    QString Chuugaku;          // junior-high-school district
    QString Evaluate;          // evaluation points
    QString Tokusen;           // specials
    QString Toku;              // features
};

// Fills the module list with the wishes (the same objects, not copies); the list
// then has exactly as many entries. An empty span leaves the list as it was.
void SetCustMatchList(std::span<const cCustMatch> wishes);
// Empties every entry of the module list, keeping its length.
void ClearCustMatchList();

// The display texts of a wish. The floor plans are read through a cRoomConverter on
// the main database, the special and feature names through GetCodeNames.
void MakeKibouConditionItems(KibouConditionItems& items, const cCustMatch& wish);

// The text block of entry index (0 = wish 1) of the module list, every line ended by
// CR LF: the heading, "＊", one "＊　label : value" line per condition as the kind and
// the settings (TrainNm, StationNm, WalkMode, EvaluationFunction) decide, "＊" and 28
// "＊". A negative index gives ""; an index past the list or an emptied entry raises
// VbError 9.
QString MakeKibouConditionText(int index);

} // namespace mMail
