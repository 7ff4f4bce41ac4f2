// The CSV import's writer of property rows: defaults, column rules, derived values, fee
// rows, history rows, the building link and the move between the two property tables,
// all in the row's one transaction; image files follow the commit.
#include "exchange/csv/fCsvGet.h"

#include <QRegularExpression>

#include "core/config/ConfigSetting.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/syslib/SysLib_rent.h"
#include "exchange/csv/ICsvAgentFinder.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextConvert.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "property/evaluation/cEvaluation.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The agent lookup is plugged in from outside through setInstance. Nothing here deletes it, so its
// owner must keep it alive as long as rows are imported.
ICsvAgentFinder* g_finder = nullptr;

using ldb::FieldType;

bool isAny(const QString& name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names)
        if (name == n)
            return true;
    return false;
}

// Marked as not returning, so callers can use the parsed value right after the check without an
// else branch.
[[noreturn]] void typeMismatch() { throw VbError(13, QStringLiteral("型が一致しません。")); }

} // namespace

ICsvAgentFinder* ICsvAgentFinder::instance() { return g_finder; }
// Passing null takes the lookup out again; ImportProperty then passes over the agent columns.
void ICsvAgentFinder::setInstance(ICsvAgentFinder* finder) { g_finder = finder; }

// Finds the pattern anywhere in the text and ignores case; a caller that wants the whole text
// tested must anchor it. A pattern that does not compile counts as no match.
bool fCsvGet::RegExpTest(const QString& text, const QString& pattern) {
    const QRegularExpression re(pattern, QRegularExpression::CaseInsensitiveOption);
    return re.isValid() && re.match(text).hasMatch();
}

// Turns an era month into a western one: H05/04 gives 5 + 1988 = 1993 and so 1993/04. The text
// needs a capital H, S or R, two year digits and a slash with two month digits; with another
// letter or fewer than six characters the fallback is returned.
QString fCsvGet::WarekiToSeireki(const QString& text, const QString& fallback) {
    if (text.size() < 6 || (text[0] != u'H' && text[0] != u'S' && text[0] != u'R'))
        return fallback;
    // Each base is the year before the era's first year, so that year 01 lands on 1989, 1926 or
    // 2019.
    const int base = text[0] == u'H' ? 1988 : text[0] == u'S' ? 1925 : 2018;
    return QString::number(text.mid(1, 2).toInt() + base) + text.mid(3, 3);
}

// Turns a western month into an era month: 1985/03 becomes S60/03 and 2019/05 becomes R01/05. Text
// that is empty or already starts with an era letter gives the fallback.
QString fCsvGet::SeirekiToWareki(const QString& text, const QString& fallback) {
    if (text.isEmpty() || text.startsWith(u'S') || text.startsWith(u'H') || text.startsWith(u'R'))
        return fallback;
    QString t = text;
    // A full date such as 2019/5/1 is first brought to 2019/05. Text that is no date, such as
    // 2019/00, stays as it is, so its first four and last two characters must be the year and the
    // month.
    if (const auto d = VbDate::CDate(text))
        t = d->toString(QStringLiteral("yyyy/MM"));
    const int year = t.left(4).toInt();
    const QString month = t.right(2);
    // One era table: 令和 from 2019/05 (2019/04 is H31/04; a year-only 2019/00 is H31/00).
    const bool reiwa = year > 2019 || (year == 2019 && month.toInt() >= 5);
    const QString era = reiwa ? QStringLiteral("R") : year >= 1989 ? QStringLiteral("H") : QStringLiteral("S");
    const int eraYear = reiwa ? year - 2018 : year >= 1989 ? year - 1988 : year - 1925;
    return era + QString::number(eraYear).rightJustified(2, u'0') + u'/' + month;
}

// Fills the four shared fee slots from the stored rows with 表示順 0 to 3. Every slot is reset first
// to an empty name and -1, which mean no fee, so a new property does not inherit the fees of the
// row before it.
void fCsvGet::LoadSyohiyou(qint32 number) {
    for (int i = 0; i < 4; ++i) {
        CsvFeeSlots[size_t(i)] = {QString(), -1};
        for (const char* table : {"T_取扱物件諸費用", "T_不要物件諸費用"}) {
            ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM ") + QString::fromUtf8(table)
                                                       + QStringLiteral(" WHERE 物件番号=? AND 表示順=?"),
                                                   ldb::RecordsetKind::Snapshot, 0, {number, i});
            const bool found = !rs.eof();
            if (found)
                CsvFeeSlots[size_t(i)] = {rs[u"諸費用名"].text(), float(VbConvert::Val(rs[u"諸費用額"].text()))};
            rs.close();
            // The first table that has the fee wins, and T_取扱物件諸費用 is asked first. The property's
            // class therefore need not be known here.
            if (found)
                break;
        }
    }
}

// Lays the file's fee columns over the slots read by LoadSyohiyou and writes the result, so
// LoadSyohiyou must have run for the same number. bunrui is the class after the import and picks
// the table.
void fCsvGet::SaveSyohiyou(qint32 number, int row, int bunrui) {
    if (number < 1)
        return;
    const QString table = bunrui != 0 ? QStringLiteral("T_不要物件諸費用") : QStringLiteral("T_取扱物件諸費用");
    for (int i = 0; i < 4; ++i) {
        FeeSlot& slot = CsvFeeSlots[size_t(i)];
        // The file counts its fee columns from 1 and 表示順 counts from 0: 諸費用名1 belongs to 表示順 0.
        const QString n = QString::number(i + 1);
        // A column that is present replaces the slot even when its cell is empty, which is how a
        // file clears a fee. A column that is absent leaves the stored value.
        if (m_grid->ColIndex(QStringLiteral("諸費用名") + n) >= 0)
            slot.name = cell(row, QStringLiteral("諸費用名") + n);
        if (m_grid->ColIndex(QStringLiteral("諸費用額") + n) >= 0) {
            const QString amount = cell(row, QStringLiteral("諸費用額") + n);
            slot.amount = amount.isEmpty() ? -1 : float(VbConvert::Val(amount));
        }
        ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 物件番号=? AND 表示順=?"),
                                               ldb::RecordsetKind::Dynaset, 0, {number, i});
        // A slot is kept when it has a name or an amount, and 0 is a real amount. With neither,
        // the stored row is deleted, so no empty fee rows remain.
        if (!slot.name.isEmpty() || slot.amount > -1) {
            if (rs.eof()) {
                rs.addNew();
                rs[u"物件番号"] = number;
                rs[u"表示順"] = i;
            } else {
                rs.edit();
            }
            rs[u"諸費用名"] = slot.name;
            rs[u"諸費用額"] = double(slot.amount);
            rs[u"単位"] = QStringLiteral("円");
            rs.update();
        } else if (!rs.eof()) {
            rs.deleteCurrent();
        }
        rs.close();
    }
}

// Derives 間取番号 from the layout text and the room count in rs. It must run after the cells are
// written and before rs is updated.
void fCsvGet::SetMadoriNo(ldb::Recordset& rs) {
    const QString plan = TextConvert::toNarrow(rs[u"間取"].text().trimmed());
    const qint64 rooms = qint64(VbConvert::Val(rs[u"部屋数"].text()));
    qint64 masterNo = -1;
    // Zero rooms are turned away here, because the number built below starts with the room count
    // less one and must not begin with a minus sign.
    if (!plan.isEmpty() && rooms > 0) {
        ldb::Recordset m = m_db.openRecordset(QStringLiteral("SELECT 間取番号 FROM B_間取マスタ WHERE 間取=?"),
                                              ldb::RecordsetKind::Snapshot, 0, {plan});
        if (!m.eof())
            masterNo = m[0].toLong();
        m.close();
    }
    // When the layout is missing, unknown to the master or without rooms, all three fields are
    // cleared together. They then cannot contradict each other.
    if (masterNo < 0) {
        rs[u"間取"] = QString();
        rs[u"間取番号"] = -1;
        rs[u"部屋数"] = 0;
        return;
    }
    // The two numbers are joined as digits, not added. With 3 rooms and master number 5 the result
    // is "2" followed by "5", that is 25.
    rs[u"間取番号"] = (QString::number(rooms - 1) + QString::number(masterNo)).toLongLong();
}

// Copies the record to the other table and then deletes the original. The direction follows from
// before alone: 0 moves out of T_取扱物件, anything else moves into it. The caller's transaction is
// what keeps both steps together.
bool fCsvGet::TransTable(ldb::Database& db, qint32 number, int before, int after) {
    const QString source = before == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
    const QString target = before == 0 ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
    ldb::Recordset from = db.openRecordset(QStringLiteral("SELECT * FROM ") + source + QStringLiteral(" WHERE 物件番号=?"),
                                           ldb::RecordsetKind::Dynaset, 0, {number});
    // A property that is not in the source table counts as success, since there is nothing to
    // move.
    if (from.eof()) {
        from.close();
        return true;
    }
    ldb::Recordset to = db.openRecordset(QStringLiteral("SELECT * FROM ") + target + QStringLiteral(" WHERE 0=1"),
                                         ldb::RecordsetKind::Dynaset);
    to.addNew();
    // Values are copied by position, not by name. The two tables must keep the same column order,
    // and a column added to one has to be added at the same place in the other.
    for (int i = 0; i < from.fieldCount() && i < to.fieldCount(); ++i)
        to.field(i).setValue(from.field(i).value());
    to.update();
    to.close();
    from.deleteCurrent();
    from.close();
    return true;
}

namespace {

// Records the picture moves of a property whose class changes (inside the row's
// transaction). Moves that cannot be planned are left to the move after the commit,
// which reports them; the row is stored all the same.
void recordImageMoves(FileJournal& journal, qint32 number, int classBefore, int classAfter,
                      const QList<PublishFlag>& publish, const QList<qint32>& member) {
    // Just VbError is held back here. Any other error goes on to ImportProperty, where it fails
    // the row.
    try {
        ImageFiles::RecordPlan(journal, ImageFiles::MovePlan(number, -1, classBefore, classAfter, publish, publish, member,
                                                             member));
    } catch (const VbError& e) {
        Logger().WarnOut(QStringLiteral("fCsvGet.ImportProperty: image moves not recorded"), e.number(), e.description());
    }
}

} // namespace

// Writes one property in this order: number and defaults, cells, derived values, update, building
// link, fees, table move, progress and commit. rs must come from FindDuplicate for the same row
// and mode. Returns mode, or Failed with the error listed; after the commit a problem with image
// files changes note, not the result.
int fCsvGet::ImportProperty(int row, int mode, ldb::Recordset& rs, QString& note) {
    int col = -1;
    QString field;
    FieldType type = FieldType::Text;
    // Image files move after the commit, when the class crossed between 0 and another;
    // the moves are recorded in the journal with the rows, so a kill after the commit
    // leaves them owed to the next start.
    bool moveImages = false;
    int classBefore = 0, classAfter = 0;
    qint32 number = 0;
    QList<PublishFlag> publish;
    QList<qint32> member;
    FileJournal journal(m_db, FileJournal::kMainTable);
    try {
        ldb::Transaction tx(m_db, ldb::Transaction::Start::Immediate);
        // The fields of the property list query, read once a run.
        if (m_listFields.isEmpty()) {
            // The cache is filled while it is empty, so one query serves the rows that follow.
            ldb::Recordset q = m_db.openRecordset(
                m_builder->Utilities().GetQueryCollection(u"lst0"_qs) + QStringLiteral(" WHERE 0=1"), ldb::RecordsetKind::Snapshot);
            for (int i = 0; i < q.fieldCount(); ++i)
                m_listFields.insert(q.field(i).name(), q.field(i).type());
            q.close();
        }
        const QHash<QString, FieldType>& listFields = m_listFields;
        double storedRent = 0;
        if (mode == Overwrite) {
            // The number, class and rent are read before the cells overwrite them. The price
            // history, the class history and the table move need the old values.
            number = qint32(rs[u"物件番号"].toLong());
            classBefore = int(rs[u"物件分類"].toLong());
            storedRent = rs[u"賃料"].toDouble();
            rs.edit();
        } else {
            // Until the first cell is reached, an error is reported under the name of the number
            // master.
            field = QStringLiteral("共通定義マスタ.物件番号");
            const qint64 taken = RecordNumbers::take(m_db, QStringLiteral("物件番号"));
            if (taken < 0)
                throw VbError(3021, QStringLiteral("共通定義マスタに物件番号の行がありません。"));
            number = qint32(taken);
            rs.addNew();
            rs[u"物件番号"] = number;
            // In a new record Null stands for an unknown travel time, while the amounts and
            // distances below use -1. In both cases 0 stays free as a real value.
            for (const char16_t* n : {u"バス停時間", u"バス", u"バス2", u"バス3", u"徒歩", u"徒歩2", u"徒歩3"})
                rs[n] = QVariant();
            for (const char16_t* n : {u"共益費_管理費", u"坪管理費", u"駐車場料金", u"距離2", u"距離3"})
                rs[n] = -1;
            rs[u"距離"] = 0;
            rs[u"更新料金単位"] = QString();
            rs[u"めやす賃料"] = 0;
            rs[u"画像有無コード"] = QString(29, u'0');
            rs[u"画像公開方式"] = 0;
        }
        // Must come before the cells and the move: the fees still lie under the old class, and
        // SaveSyohiyou later merges the file into them.
        LoadSyohiyou(number);
        // The agent columns belong together. The first filled one starts a lookup for the whole
        // row, and these flags keep its sister columns from starting it again.
        bool listingDone = false, tenantDone = false;
        for (int c = 1; c < m_grid->Cols(); ++c) {
            if (c == 2)
                continue;
            const QString text = m_grid->TextMatrix(row, c);
            const QString name = m_grid->ColKey(c);
            // An empty cell leaves the stored value or the default alone. A header that the
            // property list query does not know is ignored without an error.
            if (text.isEmpty() || name.isEmpty() || !listFields.contains(name))
                continue;
            col = c;
            field = name;
            type = listFields.value(name);
            // These are not copied from the cells: the number is already set, 編集日 is set at the
            // end, and the fee columns are handled by SaveSyohiyou.
            if (name == u"物件番号" || name == u"編集日" || name.startsWith(u"諸費用名") || name.startsWith(u"諸費用額"))
                continue;
            if (isAny(name, {u"元付業者No", u"元付業者名", u"元付業者Tel", u"元付業者Fax", u"元付業者Email", u"元付業者URL",
                             u"元付業者携帯電話"})) {
                // The last argument tells the two agents of a property apart: true for the 元付
                // columns and false for the 客付 columns. Without a finder the cells are passed
                // over.
                if (!listingDone && ICsvAgentFinder::instance())
                    ICsvAgentFinder::instance()->FindAgent(rs, m_db, *m_grid, row, true);
                listingDone = true;
                continue;
            }
            if (isAny(name, {u"客付業者No", u"客付業者名", u"客付業者Tel", u"客付業者Fax", u"客付業者Email", u"客付業者URL",
                             u"客付業者携帯電話"})) {
                if (!tenantDone && ICsvAgentFinder::instance())
                    ICsvAgentFinder::instance()->FindAgent(rs, m_db, *m_grid, row, false);
                tenantDone = true;
                continue;
            }
            // The list query can offer a field that the property table itself does not have. Such
            // a column fails the row instead of being dropped silently.
            if (rs.fieldIndex(name) < 0)
                throw VbError(3265, QStringLiteral("このコレクションには項目がありません。"));
            // The type of the table's own field replaces that of the list query, because it
            // decides the conversion below and the label in the error line.
            type = rs.field(rs.fieldIndex(name)).type();
            if ((name == u"画像公開方式" || name == u"画像有無コード"))
                continue; // new: the defaults above; overwrite: kept
            if (name == u"物件分類") {
                rs[name] = qint64(VbConvert::Val(text));
            } else if (name == u"賃料") {
                const auto v = VbConvert::parseNumber(text.trimmed());
                if (!v)
                    typeMismatch();
                // History is kept for a real change to a positive rent. A stored 80000 and a cell
                // of 85000 record the step and set the change flag; a cell of 80000 does neither,
                // and a cell of 0 is stored without history.
                if (mode == Overwrite && *v > 0 && *v != storedRent) {
                    // A history that could not be written fails the row (its box follows the rollback).
                    if (mDbUtilities::AddPriceHistory(number, 1, storedRent, *v, false, m_db))
                        throw VbError(5, QStringLiteral("価格履歴マスタ"));
                    mDbUtilities::SetYachinChangeFlg(number, m_db);
                }
                rs[name] = *v;
            } else if (name == u"特色コード" || name == u"特選コード") {
                const int kind = int(rs[u"種別"].toLong());
                const int n = mShellKt::CountTokusenItems(name == u"特色コード" ? 1 : 0, kind, m_db);
                // Keeps as many flags as there are items for this kind and fills the rest with
                // zeros to 200 characters. With 3 items, 10111 becomes 101 followed by 197 zeros.
                rs[name] = text.left(n).leftJustified(200, u'0', true);
            } else if (name == u"確認予定日") {
                const auto d = VbDate::CDate(text);
                // Text that is no date clears the field and does not fail the row.
                rs[name] = d ? QVariant(d->toString(QStringLiteral("yyyy/MM/dd"))) : QVariant();
            } else if (name == u"取引態様") {
                // The short forms are written out in full; any other text is stored as it is.
                rs[name] = text == u"一般" ? u"一般媒介"_qs : text == u"専任" ? u"専任媒介"_qs : text;
            } else if (isAny(name, {u"バス停時間", u"バス", u"バス2", u"バス3", u"徒歩", u"徒歩2", u"徒歩3"})) {
                const double v = VbConvert::Val(text);
                // A negative time means unknown and becomes Null. Fractions are cut, so 5.7 is
                // stored as 5.
                rs[name] = v < 0 ? QVariant() : QVariant(qint64(v));
            } else if (type == FieldType::Double || type == FieldType::Single || type == FieldType::Integer
                       || type == FieldType::Long || type == FieldType::Byte || type == FieldType::Currency) {
                // Strict for every number type: a cell that is not wholly a number fails the row,
                // where the customer and agent writer reads some types leniently.
                const auto v = VbConvert::parseNumber(text.trimmed());
                if (!v)
                    typeMismatch();
                rs[name] = *v;
            } else if (type == FieldType::Boolean) {
                const QString t = text.trimmed();
                // Any number other than 0 counts as true, so both 1 and -1 work. Otherwise the
                // words True and False are accepted in any case, and other text fails the row.
                if (VbConvert::IsNumeric(t))
                    rs[name] = VbConvert::Val(t) != 0;
                else if (t.compare(u"True", Qt::CaseInsensitive) == 0 || t.compare(u"False", Qt::CaseInsensitive) == 0)
                    rs[name] = t.compare(u"True", Qt::CaseInsensitive) == 0;
                else
                    typeMismatch();
            } else {
                rs[name] = text;
            }
        }
        // From here no cell is being written, so a later error must not paint one.
        col = -1;

        // After the walk.
        SetMadoriNo(rs);
        // The slots are shared members that ResolveLineStation must have set for this row. Slot 0
        // goes to the fields without a suffix, slots 1 and 2 to those ending in 2 and 3. An empty
        // name leaves what the cells wrote.
        for (int s = 0; s < 3; ++s) {
            const QString suffix = s == 0 ? QString() : QString::number(s + 1);
            const LineSlot& line = CsvLineSlots[size_t(s)];
            const LineSlot& station = CsvStationSlots[size_t(s)];
            if (!line.name.isEmpty()) {
                rs[u"沿線"_qs + suffix] = line.name;
                rs[u"沿線番号"_qs + suffix] = line.no;
                rs[u"沿線表示番号"_qs + suffix] = line.order;
            }
            if (!station.name.isEmpty()) {
                rs[u"駅名"_qs + suffix] = station.name;
                rs[u"駅番号"_qs + suffix] = station.no;
                rs[u"駅表示番号"_qs + suffix] = station.order;
            }
        }
        // Read back from the record, so it is right even when the file has no class column and the
        // stored value was kept.
        classAfter = int(rs[u"物件分類"].toLong());
        // The tables differ just between class 0 and the rest. Going from 0 to 1 moves the record,
        // while going from 1 to 2 stays in T_不要物件. A new record is not moved, because
        // propertyTable already chose its table.
        const bool crossed = mode == Overwrite && (classBefore == 0) != (classAfter == 0);
        if (mode == Overwrite) {
            if (classAfter != classBefore) {
                // The history functions report failure through a nonzero result, which is turned
                // into an exception so that the whole row is rolled back.
                if (mDbUtilities::AddBunruiHistory(number, classAfter, m_db))
                    throw VbError(5, QStringLiteral("物件分類変更履歴"));
                if (crossed)
                    mDbUtilities::AddDeleteHistory(m_db, rs);
            }
        } else if (mDbUtilities::AddBunruiHistory(number, classAfter, m_db)) {
            throw VbError(5, QStringLiteral("物件分類変更履歴"));
        }
        // Build dates.
        static const QRegularExpression eraPattern(QStringLiteral("[SHR]\\d\\d/(0\\d|1[0-2])$"),
                                                   QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression westPattern(QStringLiteral("\\d\\d\\d\\d/(0\\d|1[0-2])$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        const auto matches = [](const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); };
        const QString w = rs[u"和暦築年月"].text();
        const QString g = rs[u"西暦築年月"].text();
        // The era month leads: it is kept when filled and otherwise derived from a well-formed
        // western one. An empty era and 1995/03 give H07/03.
        const QString era = !w.isEmpty() ? w : matches(westPattern, g) ? SeirekiToWareki(g, w) : QString();
        // A well-formed western month is kept as it is. If it is missing or malformed, it is
        // derived from the era month, so H07/03 alone gives 1995/03.
        QString west = matches(westPattern, g) ? g : matches(eraPattern, era) ? WarekiToSeireki(era, g) : g;
        // No era month means that no usable date was found in either field, so a malformed western
        // text is not stored.
        if (era.isEmpty())
            west.clear();
        rs[u"和暦築年月"] = era;
        rs[u"西暦築年月"] = west;
        if (rs[u"物件コード"].text().isEmpty())
            rs[u"物件コード"] = QString::number(number);
        if (rs[u"特選コード"].text().isEmpty())
            rs[u"特選コード"] = QString(200, u'0');
        if (rs[u"特色コード"].text().isEmpty())
            rs[u"特色コード"] = QString(200, u'0');
        if (rs[u"種目コード"].text().isEmpty())
            rs[u"種目コード"] = QStringLiteral("00");
        rs[u"物件情報更新"] = 1;
        if (mode == New)
            rs[u"登録日"] = Clock::now().toString(QStringLiteral("yy/MM/dd"));
        rs[u"編集日"] = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        const qint64 kind = rs[u"種別"].toLong();
        // The kind is brought into 0 to 2 before the rent, evaluation and building steps below,
        // which depend on it.
        if (kind < 0 || kind > 2)
            rs[u"種別"] = 0;
        // Computed when no guide rent is set yet, so a value from the file or the stored record
        // wins. The callback reads the pending values of rs, so the cells must already be in
        // place.
        if (rs[u"種別"].toLong() != 2 && rs[u"めやす賃料"].toDouble() == 0 && rs[u"賃料"].toDouble() > 0)
            rs[u"めやす賃料"] = SysLib::CalcEffectiveRent([&rs](const QString& c) { return rs[c].value(); });
        // The evaluation reads the record being edited, so it must run after the other derived
        // fields and before the update.
        if (ConfigSetting.EvaluationFunction == 1 && m_evaluation)
            rs[u"評価点"] = m_evaluation->SetEvaluationDetails(number, &rs, false, m_db);
        // Copied out before the update, because the steps below need them and rs is closed when
        // the record moves to the other table.
        const QString name = rs[u"物件名"].text();
        const int finalKind = int(rs[u"種別"].toLong());
        const qint64 publishOption = rs[u"公開オプション"].toLong();
        rs.update();
        // From here on field names the step in progress. An error line then tells which follow-up
        // failed although no cell is to blame.
        field = QStringLiteral("棟物件");
        if ((finalKind == 0 || finalKind == 1) && SaveTouAuto == 1)
            mDbUtilities::SaveTouAuto(name, number, finalKind, MethodSaveTouAuto, m_db);
        field = QStringLiteral("諸費用");
        SaveSyohiyou(number, row, classAfter);
        // SaveSyohiyou has just written the fees under the new class. The rows under the old class
        // would otherwise stay behind for a property that has left that table.
        if (crossed)
            m_db.execute(QStringLiteral("DELETE FROM ") + (classAfter != 0 ? u"T_取扱物件諸費用"_qs : u"T_不要物件諸費用"_qs)
                             + QStringLiteral(" WHERE 物件番号=?"),
                         {number});
        if (crossed) {
            field = QStringLiteral("物件分類");
            // TransTable deletes the stored record, so rs must not stay open on it. The update
            // above has to come first, since the copy is made from the table and not from rs.
            rs.close();
            if (!TransTable(m_db, number, classBefore, classAfter))
                throw VbError(3022, QStringLiteral("物件を移動できませんでした。"));
            // Fills publish and member for the move and tells whether any image files have to
            // follow. Both lists are used again after the commit.
            moveImages = ImageTable::Photo_KokaiDataSet(number, classAfter, publish, member);
            if (moveImages)
                recordImageMoves(journal, number, classBefore, classAfter, publish, member);
        }
        // The member flag of the map position: on for 会員公開 (2), off for 3. Set after
        // the move, where the property is found in the table of its written class.
        if (publishOption == 2 || publishOption == 3) {
            field = QStringLiteral("公開オプション");
            mDbUtilities::SetLatLngKaiin(number, classAfter, int(publishOption), m_db);
        }
        // Part of the same transaction, so a row that is rolled back is not remembered as
        // imported.
        RecordProgress(row);
        tx.commit();
    } catch (const AppError&) {
        // rs may already be closed here when the error came after the table move, hence the test
        // before the pending edit is dropped.
        if (rs.isSet() && rs.isOpen() && rs.editMode() != 0)
            rs.cancelUpdate();
        paintRed(row, col);
        addErrorLine(row, field, col >= 0 ? typeName(type) : QString(), col >= 0 ? m_grid->TextMatrix(row, col) : QString());
        return Failed;
    }
    // The row is committed by now, so nothing below may turn the result into Failed; problems are
    // logged and, where needed, put into note.
    if (moveImages) {
        // The files follow the committed move; the journal does what the move left
        // undone. A failure is logged and noted in the row's line.
        try {
            ImageFiles::Move(number, -1, classBefore, classAfter, publish, publish, member, member);
        } catch (const AppError& e) {
            Logger().WarnOut(QStringLiteral("fCsvGet.ImportProperty: image files not moved"), e.number(), e.description());
        }
        try {
            // The remark depends on what is still undone after the journal has run. A move that
            // failed above but was completed here leaves a log entry and no remark.
            if (journal.finish().failed > 0)
                note = QStringLiteral("（画像ファイルの移動に失敗しました）");
        } catch (const AppError& e) {
            Logger().WarnOut(QStringLiteral("fCsvGet.ImportProperty: image files not moved"), e.number(), e.description());
            note = QStringLiteral("（画像ファイルの移動に失敗しました）");
        }
    }
    return mode;
}
