// fEstMastEx: the school, guarantee, feature, comment and evaluation columns of the
// record load and save, the image columns and the website-update mark the save
// writes, and the image publish buttons the load sets from 画像マスタ.
//
// 物件情報更新 is 1 after every save (the website output resets it to 0). With the
// evaluation function on, 評価点 is computed from the row being written, so it sees
// this save's values of the groups written before it.

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/config/ConfigSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbError.h"
#include "property/evaluation/cEvaluation.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"
#include "ui/grid/cVFCheckGrid.h"

using namespace EstRecord;

namespace {

// The stored feature code has exactly this many characters: the save cuts a longer code and fills
// a shorter one with '0'.
constexpr int kFeatureCodeLength = 200;
// An image code of any other length is not stored; the save writes this many '0' characters in its
// place.
constexpr int kImageCodeLength = 29;

// A function-local static, built empty on the first call and shared by every fEstMastEx window.
fEstMastEx::EvaluationCalculator& calculator() {
    static fEstMastEx::EvaluationCalculator c;
    return c;
}

// Takes the first source there is: the installed calculator, then the window's own evaluation
// object, then a temporary one. The row is passed by reference while it is still being written, so
// the columns already assigned count before they are updated in the table.
double evaluate(cEvaluation* windowEvaluation, qint32 no, ldb::Recordset& row) {
    if (calculator())
        return calculator()(no, row);
    ldb::Database none;
    if (windowEvaluation != nullptr)
        return windowEvaluation->SetEvaluationDetails(no, &row, false, none);
    cEvaluation evaluation;
    return evaluation.SetEvaluationDetails(no, &row, false, none);
}

bool evaluationOn() { return ConfigSetting.EvaluationFunction == 1; }

// A distance: empty for 0, else the number.
QString distanceText(double v) { return v == 0 ? QString() : shortNumber(v); }

// A list position stored in a column; outside the list: 380.
void setPosition(VbComboBox* combo, double stored) {
    // -1 is accepted and means nothing selected. With 3 entries the valid positions are -1 to 2; a
    // stored 3 throws before the combo is touched.
    const int position = int(VbConvert::CInt(stored));
    if (position < -1 || position >= combo->count())
        throw VbError(380, VbError::describe(380), QStringLiteral("fEstMastEx"));
    combo->setListIndex(position);
}

} // namespace

// Replaces the calculation for all windows at once; an empty calculator brings cEvaluation back.
void fEstMastEx::setEvaluationCalculator(EvaluationCalculator c) { calculator() = std::move(c); }

void fEstMastEx::readNotes(ldb::Recordset& rs) {
    static const char16_t* districts[] = {u"小学校区", u"中学校区"};
    static const char16_t* distances[] = {u"小学校距離", u"中学校距離"};
    for (int i = 0; i < 2; ++i) {
        ctl<VbComboBox>(u"cobGakku"_qs, i)->setText(trim(valueText(rs, districts[i])));
        // 0 and "not entered" are the same here: the box stays empty for 0, and the save turns an
        // empty box back into 0.
        ctl<VbTextBox>(u"txtGakkuKyori"_qs, i)->setText(distanceText(valueNumber(rs, distances[i])));
    }

    // A stored position outside the list throws here, so the fields below are then not loaded.
    setPosition(ctl<VbComboBox>(u"cmbHosho"_qs), valueNumber(rs, u"保証会社利用"));
    ctl<VbComboBox>(u"cmbHoshoName"_qs)->setText(trim(valueText(rs, u"保証会社名")));
    ctl<VbTextBox>(u"txtHoshoCharge"_qs)->setText(trim(valueText(rs, u"保証会社利用料")));

    // The feature grid may be null, so it is tested before use here and in the save.
    if (ofgTokusyoku != nullptr)
        ofgTokusyoku->setCheckCode(trim(valueText(rs, u"特色コード")));
    auto* features = ctl<VbTextBox>(u"txtTokusyoku"_qs);
    features->setText(trim(valueText(rs, u"特色")));
    // Setting a text can leave the cursor at its end; position 0 makes a long text show from its
    // beginning.
    features->setCursorPosition(0);
    features->setTag(QString());

    ctl<VbTextBox>(u"txtWebComm"_qs)->setText(trim(valueText(rs, u"Webコメント")));
    ctl<VbTextBox>(u"txtMobComm"_qs)->setText(trim(valueText(rs, u"携帯Webコメント")));
    ctl<VbTextBox>(u"txtMemo"_qs)->setText(trim(valueText(rs, u"メモ")));

    if (evaluationOn()) {
        auto* points = ctl<QLabel>(u"pnEvaluation"_qs);
        const QString shown = shortNumber(valueNumber(rs, u"評価点"));
        VbControl::setTag(points, shown);
        points->setText(shown);
    }
}

// Fills the columns only: the caller must have the row in add or edit state and does the update
// afterwards. Call it after the groups whose values the evaluation needs, since the points are
// computed at its end from this same row.
void fEstMastEx::writeNotes(ldb::Recordset& rs, bool kindChanged, const QString& imageCode, qint32 imagePublishMode) {
    static const char16_t* districts[] = {u"小学校区", u"中学校区"};
    static const char16_t* distances[] = {u"小学校距離", u"中学校距離"};
    for (int i = 0; i < 2; ++i) {
        // Only kinds 0 and 2 keep what the school boxes hold. For the others the boxes are ignored
        // and the district column gets its default, the distance 0.
        if (m_syubetu != 0 && m_syubetu != 2) {
            rs[districts[i]] = columnDefault(rs, QString::fromUtf16(districts[i]));
            rs[distances[i]] = 0;
        } else {
            rs[districts[i]] = trim(ctl<VbComboBox>(u"cobGakku"_qs, i)->text());
            const QString d = ctl<VbTextBox>(u"txtGakkuKyori"_qs, i)->text();
            rs[distances[i]] = trim(d).isEmpty() ? QVariant(0) : QVariant(number(d));
        }
    }

    // No selection (-1) is stored as 0, so the next load selects the first entry.
    rs[u"保証会社利用"] = std::max(0, ctl<VbComboBox>(u"cmbHosho"_qs)->listIndex());
    rs[u"保証会社名"] = trim(ctl<VbComboBox>(u"cmbHoshoName"_qs)->text());
    rs[u"保証会社利用料"] = trim(ctl<VbTextBox>(u"txtHoshoCharge"_qs)->text());

    // After a change of kind the features start empty, whatever the grid and the text box still
    // show.
    if (kindChanged) {
        rs[u"特色コード"] = QString(kFeatureCodeLength, u'0');
        rs[u"特色"] = QString();
    } else {
        QString code = ofgTokusyoku != nullptr ? ofgTokusyoku->CheckCode() : QString();
        // Both steps are needed, because leftJustified pads but by default does not cut. A code
        // "101" becomes "101" followed by 197 zeros.
        code = code.left(kFeatureCodeLength).leftJustified(kFeatureCodeLength, u'0');
        rs[u"特色コード"] = code;
        rs[u"特色"] = trim(ctl<VbTextBox>(u"txtTokusyoku"_qs)->text());
    }

    rs[u"Webコメント"] = trim(ctl<VbTextBox>(u"txtWebComm"_qs)->text());
    rs[u"携帯Webコメント"] = trim(ctl<VbTextBox>(u"txtMobComm"_qs)->text());
    rs[u"メモ"] = trim(ctl<VbTextBox>(u"txtMemo"_qs)->text());

    rs[u"画像有無コード"] = imageCode.size() == kImageCodeLength ? imageCode : QString(kImageCodeLength, u'0');
    // A negative mode is stored as 0.
    rs[u"画像公開方式"] = imagePublishMode >= 0 ? imagePublishMode : 0;
    // The website output rebuilds every property saved since its last run.
    rs[u"物件情報更新"] = 1;

    if (evaluationOn()) {
        const qint32 no = qint32(VbConvert::roundHalfEven(valueNumber(rs, u"物件番号")));
        // Must stay below the assignments above, or the points would be computed from the row's
        // previous values.
        rs[u"評価点"] = evaluate(m_evaluation.get(), no, rs);
        auto* points = ctl<QLabel>(u"pnEvaluation"_qs);
        // Read back from the row, so the label shows what the column now holds, formatted as the
        // load does it.
        const QString shown = shortNumber(valueNumber(rs, u"評価点"));
        VbControl::setTag(points, shown);
        points->setText(shown);
    }
}

// ---- image publish buttons ----

void fEstMastEx::readImagePublishButtons(ldb::Recordset& rs) {
    // The defaults of the publication option, then what 画像マスタ holds.
    const int option = int(VbConvert::CInt(valueNumber(rs, u"公開オプション")));
    // Has to run before the ReadGazouKoukai calls, which put the stored settings over these
    // defaults.
    InitKoukaiFlags(option);
    const qint32 no = qint32(VbConvert::roundHalfEven(valueNumber(rs, u"物件番号")));

    ReadGazouKoukai(no, 1);
    auto* madoriNext = ctl<QPushButton>(u"pbMadoriSlide"_qs, 0);
    // The button's Tag holds the current page. An empty Tag means no page is set yet: it becomes
    // page 0 and the second slide button is disabled. An existing Tag is left alone, so its page
    // is the one shown below.
    if (VbControl::tag(madoriNext).isEmpty()) {
        VbControl::setTag(madoriNext, u"0"_qs);
        ctl<QPushButton>(u"pbMadoriSlide"_qs, 1)->setEnabled(false);
    }
    ReadGazouKoukai(no, 2);
    auto* picNext = ctl<QPushButton>(u"pbPicSlide"_qs, 0);
    if (VbControl::tag(picNext).isEmpty()) {
        VbControl::setTag(picNext, u"0"_qs);
        ctl<QPushButton>(u"pbPicSlide"_qs, 1)->setEnabled(false);
    }
    ReadGazouKoukai(no, 5);

    auto pair = [this](int slot, const ImageFlag& f) {
        KoukaiLabelSet(ctl<QToolButton>(u"spHP"_qs, slot), f.publish, ctl<QToolButton>(u"spKaiin"_qs, slot), f.member);
    };
    // A page outside the tables ends the load (9: subscript out of range).
    auto entry = [](const std::vector<ImageFlag>& table, qint64 index) -> const ImageFlag& {
        // The index is tested while still signed; a negative one cast to size_t would turn into a
        // huge position.
        if (index < 0 || index >= qint64(table.size()))
            throw VbError(9, VbError::describe(9), QStringLiteral("fEstMastEx"));
        return table[size_t(index)];
    };
    // Two floor-plan entries make a page: page 0 shows entries 0 and 1, page 1 shows entries 2 and
    // 3, in slots 1 and 2.
    const qint64 p = qint64(number(VbControl::tag(madoriNext)));
    pair(1, entry(MadoriFlags, 2 * p));
    pair(2, entry(MadoriFlags, 2 * p + 1));
    const qint64 q = qint64(number(VbControl::tag(picNext)));
    // Five photos make a page, shown in slots 4 to 8: page 2 shows entries 10 to 14.
    for (int k = 0; k < 5; ++k)
        pair(4 + k, entry(PhotoFlags, q * 5 + k));
    // This one has no pages, so it needs no index check.
    pair(10, SingleFlag);
}
