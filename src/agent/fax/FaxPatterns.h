#pragma once
// The FAX sheet layout patterns of each addressee kind (区分 0 元付, 1 客付, 2 customers,
// 3 owners): the user's patterns in 業者FAXリスト, one of them the kind's default, and
// the factory layout of each kind in 業者FAXマスタ (delivered, never written here).
// The four item lists of a pattern are parallel "|"-joined texts; item keys are stored
// under fixed names (沿線, 駅名, フリー1..3) and shown under the configured captions.

#include <QStringList>
#include <QtGlobal>
#include <optional>

namespace ldb {
class Database;
}

struct FaxPattern {
    qint16 Kubun = 0;
    qint32 Pattern = 0;
    QString Name;
    bool Default = false;
    QStringList Items;      // keys (stored) or shown texts (in the editor)
    QStringList Headings;
    QStringList Alignments; // 左寄せ, 中央寄せ, 右寄せ
    QStringList Widths;     // whole millimetres
    QString TitleFont;
    QString TitleFontSize;
    QString BukkenFont;
    QString BukkenFontSize;
};

namespace FaxPatterns {

// The kind's patterns in the order the database returns them.
QList<FaxPattern> ListFaxPatterns(ldb::Database& db, qint16 kubun);
std::optional<FaxPattern> LoadFaxPattern(ldb::Database& db, qint16 kubun, qint32 pattern);
std::optional<FaxPattern> LoadDefaultFaxPattern(ldb::Database& db, qint16 kubun);
std::optional<FaxPattern> LoadFactoryFaxLayout(ldb::Database& db, qint16 kubun);

// Stores the pattern under (pattern.Kubun, pattern.Pattern), its items given as shown
// texts. Clearing the kind's other defaults and writing the row are one write
// transaction. A Pattern of 0 or less takes the kind's next number, read under the
// same lock; the number stored is returned.
qint32 SaveFaxPattern(ldb::Database& db, const FaxPattern& pattern);
void DeleteFaxPattern(ldb::Database& db, qint16 kubun, qint32 pattern);
// The highest number of the kind plus 1 (1 for a kind without patterns).
qint32 NextFaxPatternNumber(ldb::Database& db, qint16 kubun);

// The shown text of a stored key (沿線, 駅名, フリー1..3 by the settings' captions).
QString ToShownFaxItemName(const QString& key);
// A shown text back to its key: railway-line caption, station caption, then the free
// fields' captions; any other text is its own key.
QString ToStoredFaxItemKey(const QString& shown);
// The pattern as the editor shows it: 物件コード removed while BCodeMode is 0, バス and
// 徒歩 while WalkMode is 1 (each removal also drops empty keys); the lists stay parallel.
FaxPattern PrepareFaxPatternForEditing(const FaxPattern& stored);

// The texts the layout window offers as items. Kinds 0, 1 and 3: the columns of the
// property list query "lst0" in its order, less the columns never offered and those
// the settings switch off (バス/徒歩/距離 and their 2 and 3 while WalkMode is not 0,
// 評価点 without the evaluation function, 物件コード unless BCodeMode is 1), 沿線,
// 駅名 and フリー1..3 under their shown texts; then the computed items, and for kind 0
// the property state items. Kind 2: the names handed over by the customer matching
// window in their order, less 種別, 坪賃料, 坪管理費, 階迄 and empty names.
QStringList GetOfferedFaxItems(ldb::Database& db, qint16 kubun, const QStringList& handedOver);

// Whether a paper template name is a plain file name inside Temp\ (no folder part,
// no "..", not empty). A stored name that is not counts as a missing template.
bool IsPlainTemplateName(const QString& name);
// The full path (native) of a paper template in Temp\; empty for a name that is not plain.
QString PaperTemplatePath(const QString& name);
// Stores the paper template of a sending kind (0..7) in [YousiNini]: a chosen file
// that exists is copied into Temp\ under its base name unless a file of that name is
// already there; a name that is not plain is refused (false, nothing written). A
// settings file that refuses the key is VbError 75.
bool SaveFaxPaperTemplate(int kind, const QString& fileName, const QString& chosenFile);

// Splits a "|"-joined list ("" is no element).
QStringList SplitList(const QString& joined);

} // namespace FaxPatterns
