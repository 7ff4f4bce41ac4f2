#pragma once
// The database part of the property bulk edit of the maintenance window: the chosen
// settings written into one property, inside the caller's transaction.
//
// EditRecord reads the property by its number (T_取扱物件 first, then T_不要物件) and, in
// this order: records the deletion history when the kind or the 種目/特選 selection
// differs from the row, the class history, the name and agents, the video id, the image
// slots' flags with 画像公開方式, the class with its dates, HP公開, the date, the
// check-up date, the kind (kind-dependent columns to their defaults, a memo line, the
// building link dropped), type and school areas, the code lists by their mode, the line
// and station, the publish option, 自社, the person in charge, the portal flag, the
// evaluation points, 編集日, the building's change mark and the map point's member flag;
// saves the row and, when the class crosses 通常, moves the row and its fee rows to the
// other table. No file is touched: the image files follow the caller's commit
// (Outcome::images). Errors reach the caller, who rolls the property back; a procedure
// that has already shown its failure (the image rows) raises Reported, which asks for
// no further box. A class history that cannot be written is shown and logged, and the
// property is changed without it.

#include <QList>
#include <QString>
#include <array>
#include <exception>

#include "core/config/cImageObject.h"

class cEvaluation;
namespace ldb { class Database; }

namespace PropertyBulkEdit {

// A failure whose box its procedure has shown (or shows after the rollback).
struct Reported : std::exception {
    const char* what() const noexcept override { return "reported"; }
};

// One code list of the panel (種目, 特選, 特色).
struct CodeList {
    int mode = -1;      // 0 追加, 1 コピー, 2 削除, -1 none chosen
    QString code;       // the list's code, padded to its length
    QString names;      // the selected names joined by "、"
    int items = 0;      // the number of items the list shows
};

// The settings of the property panel, read once before the run. ticked[i] is the
// check box chkSetup(i).
struct Settings {
    std::array<bool, 21> ticked{};
    int newClass = 0;           // cmbHide list index
    QString newClassText;       // cmbHide text
    bool hpUp = false;          // rbnHpUp pressed
    QString dayColumn;          // "確認日" or "登録日"
    QString date;               // txtDate as typed
    CodeList syumoku, tokusen, tokusyoku;
    QString suffix;             // line slot: "", "2" or "3"
    QString lineName, stationName;
    int lineIndex = 0, stationIndex = 0;  // cache positions plus one (0: none chosen)
    int publishOption = 0;      // cboBukkenKokai list index
    int gazoOption = 0;         // cboGazoKokai list index
    QString name, furigana;
    qint32 motoNo = 0, kyakuNo = 0;
    int newKind = 0;            // cmbSyubetu list index
    QString type, syougaku, chuugaku;
    bool jisya = false;
    int days = 0;               // txtKakunin
    QString tantou;
    int youtube = -1;           // optYoutube index, -1 none
    bool portalUp = false;
    cEvaluation* evaluation = nullptr;  // set when the evaluation points are on
};

// The image files a property's edit owes after its commit.
struct ImageStep {
    bool move = false;
    qint32 oldClass = 0, newClass = 0;
    QList<PublishFlag> oldPublish, newPublish;
    QList<qint32> oldMember, newMember;
};

struct Outcome {
    bool found = false;
    ImageStep images;
    QString youtubeLines;   // "<number> <video id>" CR LF lines for the removal list
};

// The settings into property no; listClassText is the class its list row shows.
Outcome EditRecord(ldb::Database& db, qint32 no, const QString& listClassText, const Settings& s);

// The memo line of the specials lost by a kind change (old kind 0 or 1; "" without names).
QString MakeTokusenMemo(const QString& code, int kind);
// The memo line of a type lost by a change to 事業用 or 駐車場 ("" for an empty type).
QString MakeTypeMemo(const QString& type);
// 確認予定日: stored 確認日 ("YY/MM/DD") + days when that is after today, else today + days.
QDate CheckUpDate(const QString& kakunin, int days, QDate today);

} // namespace PropertyBulkEdit
