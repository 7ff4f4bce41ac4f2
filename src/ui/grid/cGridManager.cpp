/*
 * Turns a set of field names into a column layout for each property kind and keeps it in step with
 * an INI file. A master set must be chosen first: defaultCode and userModeCode give its names a
 * code, Readfile merges the stored values over those defaults, and SaveFile writes the group back.
 * Code 1 shows a column, 0 hides it but leaves it available, and -1 makes it unavailable.
 * BuildKey's result serves both as the group's key in m_groups and as the file name. Changes to a
 * group stay in memory until SaveFile or ResetFile writes them.
 */
#include "ui/grid/cGridManager.h"

#include <QElapsedTimer>
#include <QSet>
#include <cmath>

#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "ui/grid/GridLog.h"

namespace {

// The sequence matters: after SetMasterColumnsForInner it is the master order. rowOf also tests
// against this list, so a name taken out of it gets Row::Other even if it still stands in one of
// the row sets.
const char16_t* const kInnerColumns =
    u"物件分類,物件番号,物件コード,種別,沿線番号,沿線,駅番号,駅名,バス,徒歩,タイプ,賃料,坪賃料,共益費_管理費,坪管理費,"
    u"向き,面積㎡,間取番号,部屋数,間取,間取詳細,物件名,物件名フリガナ,号室,郵便番号,住所1,住所2,現況,引渡時期,引渡年月,"
    u"礼金,礼金単位,敷金,敷金単位,保証金,保証金単位,敷引_償却,敷引_償却単位,入居費用,建物構造,和暦築年月,階建,階,階迄,"
    u"元付業者No,客付業者No,取引態様,火災保険,火災保険料,保険期間,HP公開,登録日,レインズ番号,確認日,特色,種目コード,"
    u"特選コード,特色コード,駐車場料金,駐車場在否,客付,客付単位,広告料,広告単位,メモ,バス停種別,バス停名,バス停手段,"
    u"バス停時間,沿線番号2,沿線2,駅番号2,駅名2,バス2,徒歩2,沿線番号3,沿線3,駅番号3,駅名3,バス3,徒歩3,西暦築年月,"
    u"物件情報更新,Webコメント,仲介手数料,仲介手数料単位,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,沿線表示番号3,"
    u"駅表示番号3,総戸数,広告可,公開オプション,区分,契約期間,更新,更新料,距離,距離2,距離3,携帯Webコメント,小学校区,"
    u"中学校区,オーナーNo,自社,契約タイプ,更新料金,更新料金単位,更新期間,契約更新期間,契約更新期間ヶ月,フリーレント,"
    u"めやす賃料,編集日,評価点,物件担当者,成約日,調整費用,調整費用単位,めやす表示,フリーレント単位,保証会社利用,"
    u"保証会社名,保証会社利用料,確認予定日,最寄施設距離,小学校距離,中学校距離,車長,車幅,車高,重量,消費税,間取予備,"
    u"担当者,画像有無コード,画像公開方式,YoutubeID,ポータル公開,フリー1,フリー2,フリー3,フリーテキスト,諸費用名1,"
    u"諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4,元付業者名,元付業者Tel,元付業者Fax,"
    u"元付業者Email,元付業者URL,元付業者携帯電話,客付業者名,客付業者Tel,客付業者Fax,客付業者Email,客付業者URL,"
    u"客付業者携帯電話,オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,オーナー携帯電話";

// The compiler joins adjacent literals before the split, so each literal except the last has to
// end with its comma; otherwise two names fuse into one and neither is found.
QSet<QString> setOf(const char16_t* names) {
    const QStringList list = QString::fromUtf16(names).split(u',');
    return QSet<QString>(list.begin(), list.end());
}

// Rows of the default-code table; W is 1 unless WalkMode is 1.
enum class Row { Shown, Hidden, Syubetu, Walk, Tsubo, Madori, MadoriNo, NotParking, Never, OneClass, OneClassWalk,
                 NotBusiness, MobileComment, ParkingOnly, Other };

// The sets are built once, on the first call. Names are compared exactly, unlike in
// IsMasterColumn, so a table field spelled youtubeid would be Row::Other and not Row::OneClass.
Row rowOf(const QString& f) {
    static const QSet<QString> hidden = setOf(
        u"物件コード,沿線番号,駅番号,沿線番号2,駅番号2,沿線番号3,駅番号3,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,"
        u"沿線表示番号3,駅表示番号3,元付業者URL,客付業者URL,オーナーURL");
    static const QSet<QString> walk = setOf(u"バス,徒歩,距離");
    static const QSet<QString> tsubo = setOf(u"坪賃料,坪管理費,階迄");
    static const QSet<QString> madori = setOf(u"向き,部屋数,間取,間取詳細,間取予備");
    static const QSet<QString> notParking = setOf(
        u"和暦築年月,火災保険,火災保険料,保険期間,駐車場料金,駐車場在否,西暦築年月,契約タイプ,更新料金,更新料金単位,更新期間,"
        u"契約更新期間,契約更新期間ヶ月,フリーレント,めやす賃料,めやす表示,フリーレント単位");
    static const QSet<QString> never = setOf(
        u"元付業者No,客付業者No,種目コード,特選コード,特色コード,物件情報更新,オーナーNo,画像有無コード,画像公開方式");
    static const QSet<QString> oneClass = setOf(
        u"沿線2,駅名2,沿線3,駅名3,自社,編集日,評価点,物件担当者,YoutubeID,ポータル公開,諸費用名3,諸費用額3,諸費用名4,諸費用額4,"
        u"元付業者Fax,元付業者Email,元付業者携帯電話,客付業者Fax,客付業者Email,客付業者携帯電話,オーナーFax,オーナーEmail,"
        u"オーナー携帯電話");
    static const QSet<QString> oneClassWalk = setOf(u"バス2,徒歩2,バス3,徒歩3,距離2,距離3");
    static const QSet<QString> notBusiness = setOf(u"総戸数,小学校区,中学校区,小学校距離,中学校距離");
    static const QSet<QString> parkingOnly = setOf(u"車長,車幅,車高,重量,消費税");
    static const QSet<QString> inner = setOf(kInnerColumns);
    // Fields of a table that are not in the built-in list stop here and get code 0: available to
    // the user, but hidden until a layout file shows them.
    if (!inner.contains(f)) return Row::Other;
    if (hidden.contains(f)) return Row::Hidden;
    if (f == u"種別") return Row::Syubetu;
    if (walk.contains(f)) return Row::Walk;
    if (tsubo.contains(f)) return Row::Tsubo;
    if (madori.contains(f)) return Row::Madori;
    if (f == u"間取番号") return Row::MadoriNo;
    if (notParking.contains(f)) return Row::NotParking;
    if (never.contains(f)) return Row::Never;
    if (oneClass.contains(f)) return Row::OneClass;
    if (oneClassWalk.contains(f)) return Row::OneClassWalk;
    if (notBusiness.contains(f)) return Row::NotBusiness;
    if (f == u"携帯Webコメント") return Row::MobileComment;
    if (parkingOnly.contains(f)) return Row::ParkingOnly;
    // What is left is a built-in name that no set claims, such as 賃料. A name added to
    // kInnerColumns alone is therefore shown by default for every kind and list mode.
    return Row::Shown;
}

// The kinds 0, 1 and 2 are the values that GridMaskCol lists for 種別. For example 坪賃料 gives -1 for
// kind 0 and 1 for kind 1, while バス2 gives 1 in a single-kind list, 0 in the all-classes list, and
// 0 in both when walkMode is 1.
int defaultCode(const QString& f, int kind, bool allClasses, int walkMode) {
    const int w = walkMode == 1 ? 0 : 1;
    switch (rowOf(f)) {
    case Row::Shown: return 1;
    case Row::Hidden: return 0;
    case Row::Syubetu: return kind == 3 ? 1 : 0;
    case Row::Walk: return w;
    case Row::Tsubo: return kind == 0 ? -1 : 1;
    case Row::Madori: return (kind == 1 || kind == 2) ? -1 : 1;
    // Differs from Madori in the last value: where the column is available it starts hidden,
    // because 間取番号 is the number behind 間取.
    case Row::MadoriNo: return (kind == 1 || kind == 2) ? -1 : 0;
    case Row::NotParking: return kind == 2 ? -1 : 1;
    case Row::Never: return -1;
    case Row::OneClass: return allClasses ? 0 : 1;
    case Row::OneClassWalk: return allClasses ? 0 : w;
    case Row::NotBusiness: return kind == 1 ? -1 : 1;
    // Both conditions are needed for the 0; kind 3 without allClasses still shows the column.
    case Row::MobileComment: return (kind == 3 && allClasses) ? 0 : 1;
    case Row::ParkingOnly: return (kind == 0 || kind == 1) ? -1 : 1;
    case Row::Other: return 0;
    }
    return 0;
}

// Lowers a default code and never raises one. The withheld fields get -1 and not 0 because
// mergeCode lets a stored 1 lift a 0, but leaves a -1 as it is.
int userModeCode(const QString& f, int code) {
    static const QSet<QString> withheld = setOf(
        u"沿線番号,駅番号,沿線番号2,駅番号2,沿線番号3,駅番号3,沿線表示番号,駅表示番号,沿線表示番号2,駅表示番号2,沿線表示番号3,"
        u"駅表示番号3,種別,間取番号,取引態様,登録日,レインズ番号,確認日,客付,客付単位,広告料,広告単位,メモ,仲介手数料,"
        u"仲介手数料単位,広告可,公開オプション,区分,編集日,評価点,物件担当者,成約日,確認予定日,担当者,YoutubeID,ポータル公開,"
        u"元付業者名,元付業者Tel,元付業者Fax,元付業者Email,元付業者URL,元付業者携帯電話,客付業者名,客付業者Tel,客付業者Fax,"
        u"客付業者Email,客付業者URL,客付業者携帯電話,オーナー名,オーナーTel,オーナーFax,オーナーEmail,オーナーURL,"
        u"オーナー携帯電話");
    static const QSet<QString> hiddenNames = setOf(u"物件名,物件名フリガナ,号室,住所2");
    if (withheld.contains(f))
        return -1;
    // A -1 must survive here; turning it into 0 would make a column available again that the kind
    // rules out.
    if (hiddenNames.contains(f))
        return code == -1 ? -1 : 0;
    return code;
}


const QString kBukkenNo = QStringLiteral("物件番号");
const QString kBukkenClass = QStringLiteral("物件分類");

// Readfile skips the stored visibility of these two columns and GetColumnValues writes 1 for them,
// so a layout file can't hide them in either list.
bool isAlwaysShown(const QString& key) { return key == kBukkenNo || key == kBukkenClass; }

// A visibility code from the layout file merged into the current one: a missing key
// (-2 or less) keeps it, a file's -1 on an available column hides it from the
// all-classes list only, a column unavailable for the kind or mode stays so, and in
// every other case the file wins.
int mergeCode(int current, int stored, bool allClasses) {
    // Readfile passes -2 as the fallback for a missing key, which keeps "not stored" apart from a
    // stored -1.
    if (stored <= -2)
        return current;
    // With a current code of 1 and a stored -1, the all-classes code becomes 0 and the single-kind
    // code stays 1. The column thus remains available in both.
    if ((current == 0 || current == 1) && stored == -1)
        return allClasses ? 0 : current;
    // This test has to come before the final return, or a stored 1 would bring back a column that
    // the kind or the user mode has ruled out.
    if (current == -1)
        return current;
    return stored;
}

// The nearest 32-bit whole number of a value text (0 when it is no number).
qint32 numericValue(const QString& text) {
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    if (ok)
        return n;
    // Text that toInt refuses goes through double: 2.5 becomes 2 in the default rounding mode,
    // which takes halves to the even number, and 3000000000 is held at 2147483647.
    const double d = text.trimmed().toDouble(&ok);
    // The text "nan" parses successfully but compares with nothing, so qBound could not bring it
    // into range for the cast.
    if (!ok || std::isnan(d))
        return 0;
    return qint32(qBound(double(INT_MIN), std::nearbyint(d), double(INT_MAX)));
}

QString elapsedText(const QElapsedTimer& t) { return QString::number(t.elapsed()); }

} // namespace

// The words are stored as given, empty ones included. GridRenameCol returns them unchanged, and
// OfferedCaption is where an empty one is replaced.
void cGridManager::setCaptions(const QString& trainNm, const QString& stationNm, const QString& free1,
                               const QString& free2, const QString& free3) {
    m_trainNm = trainNm;
    m_stationNm = stationNm;
    m_free[0] = free1;
    m_free[1] = free2;
    m_free[2] = free3;
}

QString cGridManager::BuildKey(const QString& symbol, int kind, const QString& unique) {
    // The last dot decides, so a base of a.b.ini has the stem a.b and the extension .ini. A base
    // without a dot is all stem.
    const qsizetype dot = m_fileBase.lastIndexOf(u'.');
    const QString stem = dot < 0 ? m_fileBase : m_fileBase.left(dot);
    const QString ext = dot < 0 ? QString() : m_fileBase.mid(dot);
    m_lastBuildKey = (unique.isEmpty() ? m_uniqueName : unique) + stem + symbol +
                     (kind >= 0 ? QString::number(kind) : QString()) + ext;
    return m_lastBuildKey;
}

// ---------------------------------------------------------------- field lists

QString cGridManager::GetColumns(const QString& key, bool allClasses, bool includeHidden) const {
    // Tests the pointer instead of calling Groups(), which would create the collection; a mere
    // question leaves the manager unchanged.
    if (!m_groups)
        return {};
    const auto group = m_groups->Find(key, 1);
    return group ? group->Columns().GetColumns(allClasses, includeHidden) : QString();
}

void cGridManager::IncludeHiddenSortColumns(const QString& key, bool allClasses, const QString& sortColumns,
                                            const QString& extraColumns) {
    // Returning before ResetHidden means that marks from an earlier call stay in place when there
    // is no sort list.
    if (sortColumns.isEmpty() || !m_groups)
        return;
    const auto group = m_groups->Find(key, 1);
    if (!group)
        return;
    cGridColumns& columns = group->Columns();
    // Marks left by the previous sort list must go first, or their columns would still count as
    // hidden extras.
    columns.ResetHidden();
    for (const QString& list : {sortColumns, extraColumns}) {
        for (const QString& name : list.split(u',')) {
            if (name.isEmpty())
                continue;
            // Only code 0 earns the mark. With the sort list 賃料,登録日 and the codes 1 and 0, just
            // 登録日 is marked; a column with -1 is not. GridMaskCol later hides the marked columns
            // on the grid.
            if (const auto c = columns.Find(name, 1))
                c->setHidden((allClasses ? c->ValidAll() : c->Valid()) == 0);
        }
    }
}

// Names keep their sequence, their spelling and any repeats. Entries are not trimmed before the
// lookup.
QString cGridManager::CheckFixSortParts(const QString& key, int kind, const QString& sortColumns) const {
    Q_UNUSED(kind);
    // Without the key's layout no column is known, so nothing of the setting passes.
    if (sortColumns.isEmpty() || !m_groups)
        return QString();
    const auto group = m_groups->Find(key, 1);
    if (!group)
        return QString();
    QStringList kept;
    for (const QString& name : sortColumns.split(u',')) {
        if (name.isEmpty())
            continue;
        const auto c = group->Columns().Find(name, 1);
        // ValidAll is tested whatever the list mode, and 0 passes, so a hidden column may be a
        // sort key while one with -1 may not. The master check is needed as well because the
        // master set can be replaced after the group was built.
        if (c && c->ValidAll() >= 0 && IsMasterColumn(c->Key()))
            kept.append(name);
    }
    return kept.join(u',');
}

// ---------------------------------------------------------------- layout files

QString cGridManager::filePath(const QString& folder, const QString& key) const {
    // A group key is a file name of the layout folder, never a path out of it.
    if (key.isEmpty() || key.contains(u'/') || key.contains(u'\\') || key == u"." || key == u"..")
        throw VbError(52, VbError::describe(52), QStringLiteral("cGridManager"));
    // A caller's folder takes precedence over the default one. The folder system and the key
    // staff01SysGridB0.ini give system\staff01SysGridB0.ini before nativePath converts it.
    QString dir = folder.isEmpty() ? m_directory : folder;
    if (!dir.endsWith(u'\\') && !dir.endsWith(u'/'))
        dir += u'\\';
    return AppEnv::nativePath(dir + key);
}

// Takes the "name=number" lines that GetMasterColumnsBySyubetu produces. Columns that no line
// names keep their values.
void cGridManager::SetColumnValues(cGridGroup& group, Attribute attribute, const QStringList& values) {
    cGridColumns& columns = group.Columns();
    for (const QString& text : values) {
        const qsizetype eq = text.indexOf(u'=');
        // Rejects both a line without "=" (-1) and one with an empty name (0).
        if (eq < 1)
            continue;
        const QString name = text.left(eq);
        // This test keeps names from outside the master set from becoming columns, so it must stay
        // ahead of Add.
        if (!IsMasterColumn(name))
            continue;
        auto c = columns.findKey(name);
        // While a new group is seeded, the attValid pass creates the columns and the attValidAll
        // pass finds them again.
        if (!c)
            c = columns.Add(name, QString());
        const qint32 v = numericValue(text.mid(eq + 1));
        switch (attribute) {
        case attValid: c->setValid(v); break;
        case attValidAll: c->setValidAll(v); break;
        case attOrder: c->setOrder(v); break;
        case attAlign: c->setAlign(v); break;
        case attWidth: c->setWidth(v); break;
        }
    }
}

// Produces the same "name=number" form that SetColumnValues takes, one line per column in the
// group's current sequence.
QStringList cGridManager::GetColumnValues(cGridGroup& group, Attribute attribute) const {
    QStringList lines;
    lines.reserve(group.Columns().Count());
    for (const auto& c : group.Columns()) {
        qint32 v = 0;
        switch (attribute) {
        // The fixed 1 means the file shows these columns even if their code in memory was changed.
        case attValid: v = isAlwaysShown(c->Key()) ? 1 : c->Valid(); break;
        case attValidAll: v = isAlwaysShown(c->Key()) ? 1 : c->ValidAll(); break;
        case attOrder: v = c->Order(); break;
        case attAlign: v = c->Align(); break;
        case attWidth: v = c->Width(); break;
        }
        lines.append(c->Key() + u'=' + QString::number(v));
    }
    return lines;
}

// Seeds the two visibility codes and nothing else; order, alignment and width come from elsewhere.
// A kind below 0 seeds nothing, so a new group gets no columns here.
void cGridManager::buildMasterColumns(cGridGroup& group, int kind, bool userMode) {
    if (kind < 0)
        return;
    SetColumnValues(group, attValid, GetMasterColumnsBySyubetu(kind, false, userMode));
    SetColumnValues(group, attValidAll, GetMasterColumnsBySyubetu(kind, true, userMode));
}

void cGridManager::Readfile(const QString& key, const QString& sectionBase, int kind, bool force, bool userMode,
                            const QString& folder) {
    QElapsedTimer watch;
    watch.start();
    // The path is built before the group is added, so a key that filePath refuses throws without
    // leaving an empty group behind.
    const QString path = filePath(folder, key);
    auto group = Groups().Find(key, 1);
    const bool isNew = !group;
    if (isNew)
        group = Groups().Add(key);
    // A known group is not read again unless forced, which keeps layout changes that have not been
    // saved yet.
    if (force || isNew) {
        // The defaults must be laid down before the merge. Otherwise a forced read would merge the
        // file into the codes of the previous read, and a key since removed from the file would
        // keep its old effect.
        buildMasterColumns(*group, kind, userMode);
        group->setAction(0);
        group->setFrozenCol(IniFile::readInt(path, sectionBase, u"FrozenCol", 0));
        group->setRowHeight(IniFile::readInt(path, sectionBase, u"RowHeight", 255));
        group->setClassSync(IniFile::readInt(path, sectionBase, u"ClassSync", 0));
        const QString validSection = sectionBase + QStringLiteral("-Valid");
        const QString validAllSection = sectionBase + QStringLiteral("-ValidAll");
        const QString orderSection = sectionBase + QStringLiteral("-Order");
        const QString alignSection = sectionBase + QStringLiteral("-Align");
        const QString widthSection = sectionBase + QStringLiteral("-Width");
        qint32 unplaced = 0;
        for (const auto& c : group->Columns()) {
            const QString& name = c->Key();
            if (!isAlwaysShown(name)) {
                c->setValid(mergeCode(c->Valid(), IniFile::readInt(path, validSection, name, -2), false));
                c->setValidAll(mergeCode(c->ValidAll(), IniFile::readInt(path, validAllSection, name, -2), true));
            }
            const int order = IniFile::readInt(path, orderSection, name, 0);
            // Columns with no stored order, or one below 1, are numbered from 256 in the sequence
            // they are met. Stored orders 1 and 2 plus two missing ones give 1, 2, 256 and 257, so
            // the new columns land behind the placed ones.
            c->setOrder(order >= 1 ? order : 256 + unplaced++);
            c->setAlign(IniFile::readInt(path, alignSection, name, 9));
            c->setWidth(IniFile::readInt(path, widthSection, name, 1005));
            c->setAction(0);
        }
    }
    // Sorting waits until the loop has ended, because the loop walks the same collection while it
    // assigns the orders.
    group->Columns().RebuildOrder();
    GridLog::DebugOut(QStringLiteral("cGridManager.ReadFile:") + elapsedText(watch) + QStringLiteral("ms"));
}

// An unknown group counts as success, since there is nothing to write. FrozenCol, RowHeight and
// ClassSync are written whatever the flags say.
bool cGridManager::SaveFile(const QString& key, const QString& sectionBase, int kind, const QString& folder,
                            bool valid, bool order, bool align, bool width) {
    Q_UNUSED(kind);
    QElapsedTimer watch;
    watch.start();
    const auto group = m_groups ? m_groups->Find(key, 1) : nullptr;
    if (!group)
        return true;
    group->Columns().RebuildOrder();
    const QString path = filePath(folder, key);
    bool ok = IniFile::writeKeys(path, sectionBase,
                                 {{QStringLiteral("FrozenCol"), QString::number(group->FrozenCol())},
                                  {QStringLiteral("RowHeight"), QString::number(group->RowHeight())},
                                  {QStringLiteral("ClassSync"), QString::number(group->ClassSync())}});
    const auto section = [&](const char* suffix, Attribute attribute) {
        // The write stands to the left of &&, so it still runs after an earlier failure, while ok
        // stays false once any write has failed.
        ok = IniFile::writeSection(path, sectionBase + QLatin1String(suffix), GetColumnValues(*group, attribute)) && ok;
    };
    if (valid) {
        // One flag writes both visibility sections because Readfile merges both; writing one alone
        // would leave the two list modes at different states.
        section("-Valid", attValid);
        section("-ValidAll", attValidAll);
    }
    if (order)
        section("-Order", attOrder);
    if (align)
        section("-Align", attAlign);
    if (width)
        section("-Width", attWidth);
    GridLog::DebugOut(QStringLiteral("cGridManager.SaveFile:") + elapsedText(watch) + QStringLiteral("ms"));
    return ok;
}

// Replaces the group by a fresh one instead of clearing fields, so order, widths and alignments
// fall back to a new group's values. ClassSync is carried across by hand. An unknown key changes
// nothing.
void cGridManager::ResetFile(const QString& key, const QString& sectionBase, int kind, bool userMode,
                             bool doNotSave) {
    QElapsedTimer watch;
    watch.start();
    if (const auto old = m_groups ? m_groups->Find(key, 1) : nullptr) {
        const qint32 classSync = old->ClassSync();
        // Remove takes a position counted from 1, so the loop finds the place of this very group
        // by comparing the objects.
        int position = 1;
        for (const auto& g : *m_groups) {
            if (g == old)
                break;
            ++position;
        }
        m_groups->Remove(position);
        const auto group = m_groups->Add(key);
        group->setClassSync(classSync);
        buildMasterColumns(*group, kind, userMode);
        if (!doNotSave)
            SaveFile(key, sectionBase, kind, QString(), true, true, true, true);
    }
    GridLog::DebugOut(QStringLiteral("cGridManager.ResetFile:") + elapsedText(watch));
}

// ---------------------------------------------------------------- master columns

void cGridManager::setMaster(const QStringList& names) {
    m_master.clear();
    m_masterIndex.clear();
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        const QString folded = name.toCaseFolded();
        // The comparison uses the folded name: YoutubeID followed by youtubeid is a duplicate and
        // throws.
        if (m_masterIndex.contains(folded))
            throw VbError(457, QStringLiteral("このキーは既にこのコレクションの要素に割り当てられています。"),
                          QStringLiteral("cGridManager.SetMasterColumns"));
        // Inserted before the append, so the current size is the position the name is about to
        // take.
        m_masterIndex.insert(folded, int(m_master.size()));
        m_master.append(name);
    }
}

void cGridManager::SetMasterColumnsForRecordset(const ldb::Recordset& rs) {
    QStringList names;
    for (int i = 0; i < rs.fieldCount(); ++i)
        names.append(rs.field(i).name());
    setMaster(names);
}

// An empty text splits into one empty piece, which setMaster skips, so the master set ends up
// empty.
void cGridManager::SetMasterColumnsForString(const QString& columns) { setMaster(columns.split(u',')); }

void cGridManager::SetMasterColumnsForInner() { setMaster(SetInnerMasterColumns().split(u',')); }

QString cGridManager::SetInnerMasterColumns() { return QString::fromUtf16(kInnerColumns); }

bool cGridManager::IsMasterColumn(const QString& name) const { return m_masterIndex.contains(name.toCaseFolded()); }

// For kind 0 in a single-kind list, 坪賃料 gives the line 坪賃料=-1. The user-mode rule is applied last,
// on top of the kind's code, so 登録日 goes from 1 to -1 there.
QStringList cGridManager::GetMasterColumnsBySyubetu(int kind, bool allClasses, bool userMode) const {
    QStringList lines;
    lines.reserve(m_master.size());
    for (const QString& name : m_master) {
        int code = defaultCode(name, kind, allClasses, m_walkMode);
        if (userMode)
            code = GetUserModeValid(name, code);
        lines.append(name + u'=' + QString::number(code));
    }
    return lines;
}

int cGridManager::GetUserModeValid(const QString& field, int code) { return userModeCode(field, code); }

// The fallback can matter for 沿線, 駅名 and the three free columns, whose words come from
// setCaptions; the other captions are never empty for a named field.
QString cGridManager::OfferedCaption(const QString& field, int kind) const {
    const QString caption = GridRenameCol(field, kind);
    return caption.isEmpty() ? field : caption;
}

// GridMaskCol has its own list of the fields treated here, so a new case needs an entry there to
// reach the grid's header. 沿線2 and 駅名2 match no case and keep their field names.
QString cGridManager::GridRenameCol(const QString& field, int kind) const {
    // The office's words for line and station, as they are (a new data folder ships
    // 沿線 and 駅; a word the office emptied gives an empty caption, as a free column's).
    if (field == u"沿線")
        return m_trainNm;
    if (field == u"駅名")
        return m_stationNm;
    if (field == u"共益費_管理費")
        return kind == 0 ? QStringLiteral("共益費") : QStringLiteral("管理費");
    if (field == u"敷引_償却")
        return kind == 1 ? QStringLiteral("償却") : QStringLiteral("敷引");
    if (field == u"敷引_償却単位")
        return kind == 1 ? QStringLiteral("償却単位") : QStringLiteral("敷引単位");
    if (field == u"号室")
        return kind == 2 ? QStringLiteral("区画番号") : QStringLiteral("号室");
    if (field == u"建物構造")
        return kind == 2 ? QStringLiteral("構造") : QStringLiteral("建物構造");
    if (field == u"総戸数")
        return kind == 2 ? QStringLiteral("総区画数") : QStringLiteral("総戸数");
    if (field == u"フリー1")
        return m_free[0];
    if (field == u"フリー2")
        return m_free[1];
    if (field == u"フリー3")
        return m_free[2];
    return field;
}
