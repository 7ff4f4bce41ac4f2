// The column list of the list queries, and the checks whether a kind has new or
// rent-changed published properties to show.
#include "core/config/HpGeneralSetting.h"
#include "core/config/HpPageSetting.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/syslib/SysLib_masters.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "web/Html.h"
#include "web/Html_private.h"
#include "web/listbodies/HtmlListBodies.h"

namespace Html {

namespace {

// Blanks (U+0020) removed at both ends.
QString trimBlanks(const QString& text) {
    // Both loops stop where b and e meet, so a text of blanks only gives an empty result. Other
    // white space, such as the full-width blank, is kept.
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text[b] == u' ')
        ++b;
    while (e > b && text[e - 1] == u' ')
        --e;
    return text.mid(b, e - b);
}

// Split once and then kept, which works because ListFieldBase() returns a constant list.
const QStringList& baseNames() {
    static const QStringList names = ListFieldBase().split(u',');
    return names;
}

// The columns a list query may select: T_取扱物件's in the registry and the fee views'.
bool isListColumn(const QString& name) {
    // The set is built on the first call and kept for the life of the program. If the registry has
    // no definition of the table at that moment, only the fee columns are ever accepted.
    static const QSet<QString> columns = [] {
        QSet<QString> out;
        if (const auto def = ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Main, QStringLiteral("T_取扱物件")))
            for (const ldb::FieldDef& f : def->fields)
                out.insert(f.name);
        // Adds twelve names, from 諸費用物件番号1 to 諸費用額4.
        for (int n = 1; n <= 4; ++n)
            for (const char16_t* column : {u"諸費用物件番号", u"諸費用名", u"諸費用額"})
                out.insert(QString::fromUtf16(column) + QString::number(n));
        return out;
    }();
    return columns.contains(name);
}

} // namespace

// These columns start each list that FuncChangeFields returns, and it skips them in the settings
// so that they aren't selected a second time. Write new names without blanks around the commas, as
// baseNames() doesn't trim them.
const QString& ListFieldBase() {
    static const QString base = QStringLiteral(
        "登録日,公開オプション,特選コード,特色コード,物件分類,沿線,沿線2,沿線3,駅名,バス,徒歩,距離,駅名2,バス2,徒歩2,距離2,駅名3,バス3,"
        "徒歩3,距離3,タイプ,賃料,面積㎡,部屋数,間取番号,間取,物件名,住所1,引渡年月,共益費_管理費,敷引_償却,礼金単位,敷金単位,保証金単位,"
        "敷引_償却単位,階建,階,階迄,建物構造,バス停種別,バス停名,バス停時間,バス停手段,HP公開,物件番号,物件コード,種別,種目コード,"
        "仲介手数料単位,小学校区,中学校区,契約タイプ,フリーレント,フリーレント単位,めやす賃料,めやす表示,更新料金,更新料金単位,更新期間,"
        "契約更新期間,契約更新期間ヶ月,確認予定日,保証会社利用,保証会社名,保証会社利用料,小学校距離,中学校距離,最寄施設距離,間取予備,"
        "車長,車幅,車高,重量,号室,西暦築年月,和暦築年月,フリー1,フリー2,フリー3,フリーテキスト,YoutubeID");
    return base;
}

// Removes whole elements only: taking 交通 from "賃料, 交通,間取" gives "賃料,間取", while removing 間取 would
// leave 間取画像 alone. Blanks count for nothing in the comparison, but the elements that stay keep
// theirs.
void RemoveListItem(QString& list, const QString& item) {
    QString out;
    for (const QString& element : list.split(u',')) {
        if (trimBlanks(element) == item)
            continue;
        if (!out.isEmpty())
            out += u',';
        out += element;
    }
    list = out;
}

// Turns the display items and sort settings into the column list of a query. For "賃料/交通/諸費用1" the
// item 交通 is dropped, the eight fee columns are added, 諸費用1 is dropped, and 賃料 is skipped as a
// base column, which leaves the base list plus the eight fee columns.
QString FuncChangeFields(const HpPageSetting& settings, const QString& items) {
    try {
        QString text = items;
        text.replace(u'/', u',');
        QString mapColumn;
        // A map column that the live table doesn't have is silently left out, unlike an unknown
        // display or sort item, which raises an error below.
        if (!settings.GoogleMapField.isEmpty()
            && LiveTableHasColumn(settings.GoogleMapField))
            mapColumn = settings.GoogleMapField;
        RemoveListItem(text, QStringLiteral("交通"));
        // Has to come before the removals below: they take out items such as 諸費用1, whose presence
        // is what asks for the fee columns.
        if (text.contains(QStringLiteral("諸費用")))
            text += QStringLiteral(",諸費用名1,諸費用額1,諸費用名2,諸費用額2,諸費用名3,諸費用額3,諸費用名4,諸費用額4");
        // Display items that are left out of the query. They are removed before the column check,
        // which throws for a name it doesn't know.
        static const char16_t* const neverColumns[] = {
            u"諸費用(全て)", u"諸費用1", u"諸費用2", u"諸費用3", u"諸費用4", u"階／階建", u"間取画像", u"写真画像", u"バス停最寄施設",
            u"賃料履歴", u"共益費", u"管理費", u"敷引", u"償却", u"面積(坪)", u"面積㎡(坪)", u"保証会社詳細", u"築年数",
            u"和暦築年月(築年数)", u"西暦築年月(築年数)", u"学区(時間)", u"小学校区(時間)", u"中学校区(時間)", u"構造", u"総区画数",
            u"区画番号"};
        for (const char16_t* item : neverColumns)
            RemoveListItem(text, QString::fromUtf16(item));

        QString out = ListFieldBase();
        const struct {
            const QString* value;
            const char16_t* setting;
        } groups[] = {{&text, u"一覧の表示項目"},
                      {&settings.StationSortItem, u"StationSortItem"},
                      {&settings.SyuSortItem, u"SyuSortItem"},
                      {&mapColumn, u"GoogleMapField"}};
        for (const auto& group : groups) {
            if (group.value->isEmpty())
                continue;
            QStringList names;
            for (const QString& element : group.value->split(u',')) {
                if (element.isEmpty() || baseNames().contains(element))
                    continue;
                // Only columns of the property table or the fee views reach the query.
                const QString name = trimBlanks(element);
                // A column name can't be passed as a query parameter, so it is compared with the
                // known columns before it becomes part of the SQL. The error names both the item
                // and the setting it came from, so the user can correct it.
                if (!isListColumn(name))
                    throw VbError(3265,
                                  QStringLiteral("一覧の項目「") + element + QStringLiteral("」(") + QString::fromUtf16(group.setting)
                                      + QStringLiteral(")は物件の項目にありません。"),
                                  QStringLiteral("FuncChangeFields"));
                names << ldb::sqltext::bracketName(name);
            }
            // A group whose items are all base columns adds nothing, not even a comma, which would
            // break the SELECT.
            if (!names.isEmpty())
                out += u',' + names.join(u',');
        }
        return out;
    } catch (const std::exception& e) {
        HtmlPrivate::warnError(QStringLiteral("FuncChangeFields"), e);
        // Logged and then passed on unchanged, so the caller still gets the VbError with its
        // number.
        throw;
    }
}

// ---- new and rent-changed properties ----

namespace {

const HpPageSetting& kindSetting() { return RunPageSetting(); }

// Which 公開オプション values count in this area.
QString publication(bool rowsCheck, bool newCheck) {
    // Non-members start from option 0, members from 0 and 2, or from 2 alone with KaiinOnly.
    // SeigenSet adds option 3, and MailToRough adds option 1 but only together with SeigenSet. A
    // member run with SeigenSet and neither of the others thus gets 0, 2 and 3. Several values are
    // put in brackets because the callers join the condition with AND.
    const RunState& r = Run();
    const HpPageSetting& s = kindSetting();
    const bool kaiinOnly = HpGeneralSetting.KaiinOnly == 1;
    // The new check by category looks only at the run's audience and KaiinOnly; SeigenSet and
    // MailToRough don't widen it.
    if (newCheck && rowsCheck) {
        if (!r.MemberRun)
            return QStringLiteral("公開オプション=0");
        return kaiinOnly ? QStringLiteral("公開オプション=2") : QStringLiteral("(公開オプション=0 or 公開オプション=2)");
    }
    const bool seigen = s.SeigenSet == 1;
    const bool mail = s.MailToRough == 1;
    if (!r.MemberRun) {
        if (!seigen)
            return QStringLiteral("公開オプション=0");
        return mail ? QStringLiteral("(公開オプション=0 OR 公開オプション=1 OR 公開オプション=3)")
                    : QStringLiteral("(公開オプション=0 OR 公開オプション=3)");
    }
    if (kaiinOnly) {
        if (!seigen)
            return QStringLiteral("公開オプション=2");
        return mail ? QStringLiteral("(公開オプション=1 OR 公開オプション=2 OR 公開オプション=3)")
                    : QStringLiteral("(公開オプション=2 OR 公開オプション=3)");
    }
    if (!seigen)
        return QStringLiteral("(公開オプション=0 OR 公開オプション=2)");
    return mail ? QStringLiteral("(公開オプション=0 OR 公開オプション=1 OR 公開オプション=2 OR 公開オプション=3)")
                : QStringLiteral("(公開オプション=0 OR 公開オプション=2 OR 公開オプション=3)");
}

// The new-property window on 登録日 (stored "YY/MM/DD" texts), both ends included.
QString newWindow(QVariantList& params) {
    // Today counts as one of the days: NewUpDate 7 on the 10th gives the 4th to the 10th, and 1
    // gives today alone. The two values are appended to params, so call this only after the values
    // of the earlier question marks are in.
    const QDate today = Clock::today();
    const QDate first = today.addDays(1 - HpGeneralSetting.NewUpDate);
    params << first.toString(QStringLiteral("yy/MM/dd")) << today.toString(QStringLiteral("yy/MM/dd"));
    return QStringLiteral(" AND HP公開=True AND 登録日>=? AND 登録日<=?");
}

// The rent-change window on 日付 ("yyyy/mm/dd"), open to the future.
QString changeWindow(QVariantList& params) {
    // PayChangeListing counts today as well: 1 starts the window today and 3 starts it two days
    // ago.
    params << Clock::today().addDays(1 - HpGeneralSetting.PayChangeListing).toString(QStringLiteral("yyyy/MM/dd"));
    return QStringLiteral("日付>=? AND HP掲載=True");
}

// Rows of the query over T_取扱物件 and over T_不要物件 together.
qint64 countBoth(const QString& sql, const QVariantList& params) {
    // The SQL starts with the table name, and each mention of T_取扱物件 is replaced, so a join
    // condition moves to the other table as well. The same params serve both rounds. With the
    // price history joined, the result counts price rows, not properties.
    qint64 total = 0;
    for (const char16_t* table : {u"T_取扱物件", u"T_不要物件"}) {
        QString text = sql;
        text.replace(QStringLiteral("T_取扱物件"), QString::fromUtf16(table));
        ldb::Recordset rs = RunDatabase().openRecordset(QStringLiteral("SELECT Count(*) FROM ") + text, ldb::RecordsetKind::ForwardOnly, 0,
                                                        params);
        RecordsetCloser closer(rs);
        total += rs.eof() ? 0 : rs[0].toLong();
    }
    return total;
}

// The 種目 of the run's kind with their 種目コード pattern ("" none).
QList<QPair<int, QString>> kindSyumoku() {
    // The number is the index into HpGeneralSetting.Visible, the text a LIKE pattern passed as a
    // value, so its question mark isn't a parameter. An unknown RunKind gives an empty list, and
    // the checks then answer false.
    switch (Run().RunKind) {
    case 0: return {{0, QStringLiteral("1?")}, {1, QStringLiteral("?1")}};
    case 1: return {{2, QStringLiteral("1?")}, {3, QStringLiteral("?1")}};
    case 2: return {{4, QString()}};
    default: return {};
    }
}

// Tests the visible entries of the run's kind in turn and stops at the first with a row. The
// parameters must be added in the order of the question marks: kind, pattern, then the dates.
bool anySyumoku(bool newCheck) {
    for (const auto& [id, pattern] : kindSyumoku()) {
        if (!HpGeneralSetting.Visible[std::size_t(id)])
            continue;
        QVariantList params{int(Run().RunKind)};
        QString sql = newCheck ? QStringLiteral("T_取扱物件 WHERE 物件分類<>3 AND ") : QStringLiteral("T_取扱物件,価格履歴マスタ WHERE 物件分類<>3 AND ");
        sql += publication(false, newCheck) + QStringLiteral(" AND 種別=?");
        if (!pattern.isEmpty()) {
            sql += QStringLiteral(" AND 種目コード LIKE ?");
            params << pattern;
        }
        if (newCheck)
            sql += newWindow(params);
        else
            sql += QStringLiteral(" AND HP公開=True AND T_取扱物件.物件番号=価格履歴マスタ.物件No and ") + changeWindow(params);
        if (countBoth(sql, params) > 0)
            return true;
    }
    return false;
}

// Reads from the current record onward and doesn't rewind, so the caller must hand over the
// recordset at its first category. After a hit it stays on that category.
bool anyCategory(ldb::Recordset& categories, bool newCheck) {
    int n = 0;
    for (; !categories.eof(); categories.moveNext()) {
        // Counted before the visibility test, because n is the position inside 特選コード: if the
        // second of three categories is hidden, the third is still tested at position 3.
        ++n;
        if (!categories[u"HP表示"].toBool())
            continue;
        QVariantList params{int(Run().RunKind)};
        // 特選コード has a "1" at the category's position (the pattern is the program's own).
        QString sql = newCheck ? QStringLiteral("T_取扱物件 WHERE 物件分類<>3 AND ") : QStringLiteral("T_取扱物件,価格履歴マスタ WHERE 物件分類<>3 AND ");
        sql += publication(true, newCheck) + QStringLiteral(" AND 種別=? AND ") + SysLib::MakeTokusenLike(n);
        if (newCheck)
            sql += newWindow(params);
        else
            sql += QStringLiteral(" AND HP公開=True AND T_取扱物件.物件番号=価格履歴マスタ.物件No and ") + changeWindow(params);
        if (countBoth(sql, params) > 0)
            return true;
    }
    return false;
}

} // namespace

// The first two checks go by 種目 and need only the run state; the Rows versions go by featured
// category and move through the recordset they are given.
bool ChkNewBukken() { return anySyumoku(true); }
bool ChkPayChange() { return anySyumoku(false); }
bool ChkNewBukkenRows(ldb::Recordset& categories) { return anyCategory(categories, true); }
bool ChkPayChangeRows(ldb::Recordset& categories) { return anyCategory(categories, false); }

} // namespace Html
