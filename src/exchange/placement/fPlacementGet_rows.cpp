// The placement import window's row steps: line and station matching and the duplicate
// decision with its boxes and answers for all.
#include "exchange/placement/fPlacementGet.h"

#include <QCheckBox>
#include <QComboBox>

#include "core/config/ConfigSetting.h"
#include "core/dialogs/cMsgBocEx.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mShellKt_forms.h"
#include "exchange/placement/PlacementDuplicates.h"
#include "exchange/placement/PlacementOrigins.h"
#include "platform/dialogs/MessageService.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Turns one grid row into two decisions for the import run: whether its line and station are
// known, and whether it is new, overwrites a stored record or is skipped. FindDuplicate tries the
// data number first and the similarity rules only when that has no hit, asking the user through
// askDataNumber or askSimilar where the combo boxes call for it. Answers meant for all rows stay
// in m_dataAnswer and m_similarAnswer between calls, so ClearAnswers has to run before the first
// row of an import. The number of the record to overwrite comes back through storedNo.
QString cellText(const FlexGrid& grid, int row, const QString& key) {
    const int col = grid.ColIndex(key);
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

QString joined(const QList<qint32>& numbers) {
    QStringList texts;
    for (const qint32 n : numbers)
        texts << QString::number(n);
    return texts.join(u',');
}

} // namespace

bool fPlacementGet::KeyDataExists(ldb::Database& db, PlacementStations::AccessSlots& access, int row) {
    std::array<QString, 6> texts;
    // The order is part of the call: line and station alternate for three pairs, and texts carries
    // them by position. A column the grid lacks gives an empty text.
    const char16_t* keys[] = {u"沿線", u"駅名", u"沿線2", u"駅名2", u"沿線3", u"駅名3"};
    for (size_t i = 0; i < texts.size(); ++i)
        texts[i] = cellText(*m_grid, row, QString::fromUtf16(keys[i]));
    return PlacementStations::KeyDataExists(db, texts, m_station->isChecked(), access);
}

void fPlacementGet::ClearAnswers() {
    m_dataAnswer = AllAnswer::None;
    m_similarAnswer = AllAnswer::None;
}

// The result is one of the decision codes the run switches on. For Overwrite storedNo holds the
// record to replace; for New it is left as the caller set it.
int fPlacementGet::FindDuplicate(ldb::Database& db, int row, qint32 agentNo, qint32 originNo, qint32& storedNo) {
    const QList<qint32> hits = PlacementDuplicates::DataNumberHits(db, PlacementOrigins::dataNumber(agentNo, originNo));
    if (!hits.isEmpty()) {
        // The data number wins over the similarity rules.
        const qint32 first = hits.first();
        // An answer for all rows comes before the combo box, so once the user has given one in the
        // box, later rows with a known data number are settled without asking.
        if (m_dataAnswer == AllAnswer::Skip)
            return SkipSameNumber;
        if (m_dataAnswer == AllAnswer::Overwrite) {
            storedNo = first;
            return Overwrite;
        }
        // Index 1 overwrites and index 2 asks; index 0 or no selection skips. The two that do not
        // ask also record their choice as the answer for all.
        switch (ctl<QComboBox>(QStringLiteral("cobDuplicate"))->currentIndex()) {
        case 1:
            m_dataAnswer = AllAnswer::Overwrite;
            storedNo = first;
            return Overwrite;
        case 2: return askDataNumber(row, first, storedNo);
        default: m_dataAnswer = AllAnswer::Skip; return SkipSameNumber;
        }
    }
    if (m_grid->ColIndex(QStringLiteral("種別")) < 0) {
        MsgBox::show(QStringLiteral("取込データに『 種別 』が含まれていません。"), MsgBox::vbCritical | MsgBox::vbOKOnly,
                     QStringLiteral("必須項目欠如"), this);
        return NoDecision;
    }
    // A kind that is not recognised comes back negative and is treated like a kind without rule
    // items: the row is taken as new.
    const int kind = PlacementDuplicates::kindNumber(PlacementDuplicates::GetTrimmedCell(*m_grid, row, QStringLiteral("種別")));
    const QString rule = kind >= 0 ? PlacementDuplicates::ReadDupRuleItems(db, kind) : QString();
    if (rule.isEmpty()) {
        m_similarAnswer = AllAnswer::New;
        return New;
    }
    const int parity = ctl<QComboBox>(QStringLiteral("cobParity"))->currentIndex();
    // Index 1 accepts similar records as new, so the search is spared altogether.
    if (parity == 1)
        return New;
    const PlacementDuplicates::Condition condition = PlacementDuplicates::BuildDuplicateCondition(
        db, *m_grid, row, rule, {ConfigSetting.TrainNm, ConfigSetting.StationNm});
    // No column of the rule takes part: nothing to compare, so nothing is similar.
    if (condition.sql.isEmpty())
        return New;
    const QList<qint32> similar = PlacementDuplicates::SimilarProperties(db, kind, condition);
    if (similar.isEmpty())
        return New;
    // Index 2 asks until an answer for all is recorded. After that, Skip falls to the next test
    // and New to the last line; index 0 skips without asking.
    if (m_similarAnswer == AllAnswer::None && parity == 2)
        return askSimilar(row, similar, storedNo);
    if (parity == 0 || m_similarAnswer == AllAnswer::Skip)
        return SkipSimilar;
    return New;
}

int fPlacementGet::askDataNumber(int row, qint32 first, qint32& storedNo) {
    PlacementDuplicates::FillRepeatIncomingRecord(*m_grid, row);
    // BukkenNo is preset to the first hit and read again after the box has closed, so the value it
    // holds by then is the one handed back.
    BukkenNo = first;
    m_msgBox->CallMode(1);
    const int answer = m_msgBox->ShowWith(QStringLiteral("重複物件(物件番号：") + QString::number(first)
                                              + QStringLiteral("）が存在します。\r\n処理を選択してください。"),
                                          5, 5, QStringLiteral("元付物件番号重複"), 0, QString::number(first), 1, false);
    storedNo = BukkenNo;
    // Codes 3 and 4 settle all later rows, 1 settles this one, and 5 ends the run. Any other code,
    // including one from a box closed without a choice, skips the row. The numbering is not that
    // of askSimilar, where 5 means new for all and 6 stops.
    switch (answer) {
    case 1: return Overwrite;
    case 3: m_dataAnswer = AllAnswer::Skip; return SkipSameNumber;
    case 4: m_dataAnswer = AllAnswer::Overwrite; return Overwrite;
    case 5: return Stop;
    default: return SkipSameNumber;
    }
}

int fPlacementGet::askSimilar(int row, const QList<qint32>& candidates, qint32& storedNo) {
    PlacementDuplicates::FillRepeatIncomingRecord(*m_grid, row);
    mShellKt::WaitSeconds(0.1f);
    // The progress window would otherwise stand beside or over the question; it need not be open,
    // hence the test before instance() is used.
    if (dProgressBox::isLoaded())
        dProgressBox::instance().HideWindow();
    // One candidate is named by its number, several by how many there are: a single 120 gives
    // "（物件番号：120）が", three candidates give "が3件". The full list goes to the box as comma-separated
    // text, such as "120,125,131".
    const QString phrase = candidates.size() == 1
                               ? QStringLiteral("（物件番号：") + QString::number(candidates.first()) + QStringLiteral("）が")
                               : QStringLiteral("が") + QString::number(candidates.size()) + QStringLiteral("件");
    BukkenNo = candidates.first();
    m_msgBox->CallMode(1);
    const int answer = m_msgBox->ShowWith(QStringLiteral("類似の重複物件") + phrase
                                              + QStringLiteral("存在します。\r\n処理を選択してください。"),
                                          5, 5, QStringLiteral("類似物件重複"), 0, joined(candidates), 1, true);
    switch (answer) {
    // storedNo is written for this answer alone, since no other one leads to an overwrite.
    case 1: storedNo = BukkenNo; return Overwrite;
    case 2: return New;
    case 3: m_similarAnswer = AllAnswer::Skip; return SkipSimilar;
    case 5: m_similarAnswer = AllAnswer::New; return New;
    case 6: return Stop;
    default: return SkipSimilar;
    }
}
