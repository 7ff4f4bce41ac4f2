// The CSV import's duplicate check of a preview row and the record writer of customer
// and agent rows.
#include "exchange/csv/fCsvGet.h"

#include <QComboBox>
#include <QHash>

#include "core/dialogs/cMsgBocEx.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/shellkt/mShellKt_text.h"
#include "core/syslib/SysLib_display.h"
#include "exchange/csv/CsvImportReader.h"
#include "exchange/repeat/IncomingRecords.h"
#include "exchange/repeat/RepeatRules.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbDate.h"
#include "platform/vb/VbError.h"
#include "property/search/cSQLEstBuilder.h"
#include "schedule/IScheduleRules.h"
#include "ui/grid/FlexGrid.h"

namespace {

using ldb::FieldType;
using ldb::sqltext::bracketName;
using ldb::sqltext::quoteText;

// The fields of a query: name -> type (names compared exactly).
QHash<QString, FieldType> fieldTypes(ldb::Database& db, const QString& sql) {
    // The condition that no row can meet makes the query return just its field list. It is
    // appended to sql as it stands, so sql must not already end in a WHERE clause.
    ldb::Recordset rs = db.openRecordset(sql + QStringLiteral(" WHERE 0=1"), ldb::RecordsetKind::Snapshot);
    QHash<QString, FieldType> out;
    for (int i = 0; i < rs.fieldCount(); ++i)
        out.insert(rs.field(i).name(), rs.field(i).type());
    rs.close();
    return out;
}

// BuildDuplicateCondition marks a column when one of these types gets a text that is no number.
// Boolean, text and date fields are not in the list, so they pass this test.
bool isNumberType(FieldType t) {
    return t == FieldType::Single || t == FieldType::Integer || t == FieldType::Double || t == FieldType::Long
           || t == FieldType::Byte || t == FieldType::Currency;
}

} // namespace

// The label goes into the type column of an error line. A type not listed here, such as Byte or
// Currency, gives an empty label.
QString fCsvGet::typeName(ldb::FieldType t) {
    switch (t) {
    case FieldType::Boolean: return QStringLiteral("Yes/No型");
    case FieldType::Double:
    case FieldType::Single: return QStringLiteral("小数点数型");
    case FieldType::Integer:
    case FieldType::Long: return QStringLiteral("数値");
    case FieldType::Memo: return QStringLiteral("メモ型");
    case FieldType::Text: return QStringLiteral("テキスト型");
    default: return {};
    }
}

namespace {

// The default declared for a field of a table (Null when none).
QVariant declaredDefault(const QString& table, const QString& field) {
    // The search runs over the schema of the main database and needs the exact table and field
    // name. An unknown table, an unknown field and a field without a default all end in the same
    // Null.
    if (const auto def = ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Main, table))
        for (const ldb::FieldDef& f : def->fields)
            if (f.name == field)
                return f.defaultValue;
    return {};
}

// Fifteen significant digits keep an amount such as 85000.5 as typed and hide the binary rounding
// of a double, so 0.1 is written as 0.1.
QString numberText(double v) { return QString::number(v, 'g', 15); }

} // namespace

// The class cell of the row picks the table. A file without that column, an empty cell and a cell
// that reads as 0 all give T_取扱物件; any other number, such as 2, gives T_不要物件.
QString fCsvGet::propertyTable(int row) const {
    const int col = m_grid->ColIndex(QStringLiteral("物件分類"));
    if (col < 0)
        return QStringLiteral("T_取扱物件");
    return VbConvert::Val(m_grid->TextMatrix(row, col)) == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
}

ldb::Recordset fCsvGet::openTable(const QString& table) {
    // A new row only: none of the table's rows is read.
    return m_db.openRecordset(QStringLiteral("SELECT * FROM ") + table, ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
}

// Joins one equality term for each usable rule field with AND. With the rule "住所1,賃料" and a row
// holding 本町 and 85000, the terms compare 住所1 with the quoted text 本町 and 賃料 with the bare number
// 85000. The result is empty when no field yields a term, and callers must then not append it to a
// WHERE.
QString fCsvGet::BuildDuplicateCondition(int row, const QString& rule, int& markedCol, int target) {
    const QString base = target == 1   ? m_builder->Utilities().GetQueryCollection(u"lst0"_qs)
                         : target == 2 ? QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"))
                                       : QStringLiteral("SELECT * FROM 業者マスタ");
    // The types come from the same base query that the condition is meant for, so a name that
    // passes the test below is known to exist there.
    const QHash<QString, FieldType> types = fieldTypes(m_db, base);
    QStringList terms;
    for (const QString& name : rule.split(u',')) {
        const int col = m_grid->ColIndex(name);
        // Only a field of the target that the file carries takes part.
        if (name.isEmpty() || col < 0 || !types.contains(name))
            continue;
        const FieldType type = types.value(name);
        const QString value = mShellKt::RemoveForbiddenChars(m_grid->TextMatrix(row, col).trimmed(), 0);
        // A value that does not fit is noted, not refused: its term is still built below. The mark
        // matters when the database later rejects the condition, because FindDuplicate then paints
        // this cell red. With several misfits the last one is kept.
        if (type == FieldType::Boolean && value != u"True" && value != u"False")
            markedCol = col;
        else if (isNumberType(type) && !VbConvert::IsNumeric(value))
            markedCol = col;
        // Empty and "0" count as not filled in, so they do not narrow the search. Without this,
        // rows that merely lack a value would match each other.
        if (value.isEmpty() || value == u"0")
            continue;
        // The form of the term follows the field type first. In a text field the word True is
        // compared as a quoted text; in other fields it becomes the Boolean constant, whatever its
        // case, and the rest is read as a number.
        if (type == FieldType::Text || type == FieldType::Memo)
            terms << bracketName(name) + u'=' + quoteText(value);
        else if (value.compare(u"true", Qt::CaseInsensitive) == 0)
            terms << bracketName(name) + QStringLiteral("=True");
        else if (value.compare(u"false", Qt::CaseInsensitive) == 0)
            terms << bracketName(name) + QStringLiteral("=False");
        else
            terms << bracketName(name) + u'=' + numberText(VbConvert::Val(value));
    }
    return terms.join(QStringLiteral(" AND "));
}

// Copies the row into the shared incoming record of its target, for the question that
// FindDuplicate is about to ask. The record is reset first, so nothing of the row asked about
// before stays in it. The returned text is empty for every target.
QString fCsvGet::fillIncoming(int row, int target) {
    auto trimmed = [&](const QString& key) { return cell(row, key).trimmed(); };
    if (target == 1) {
        IncomingEst = {};
        IncomingEstRecord& e = IncomingEst;
        // Column 0 holds the row's own label, not a value from the file. It is handed over when
        // the file has an address column.
        if (m_grid->ColIndex(QStringLiteral("住所1")) >= 0)
            e.No = m_grid->TextMatrix(row, 0);
        const QString rent = cell(row, u"賃料"_qs);
        if (VbConvert::IsNumeric(rent) && VbConvert::Val(rent) != 0)
            e.Chinryo = QStringLiteral("¥") + mShellKt::FormatComma(VbConvert::Val(rent), 4);  // shown on screen
        e.Jusyo1 = trimmed(u"住所1"_qs);
        // The long vowel mark is turned into a hyphen, so a house number typed as 1ー2 is shown as
        // 1-2.
        e.Jusyo2 = trimmed(u"住所2"_qs).replace(u'ー', u'-');
        e.Ensen = trimmed(u"沿線"_qs);
        e.Eki = trimmed(u"駅名"_qs);
        // Joins an amount and its unit, for example 2 and ヶ月 to 2ヶ月. Both columns must be in the
        // file, otherwise the field stays blank, and an amount of exactly "0" is shown as nothing.
        auto money = [&](const QString& key) {
            if (m_grid->ColIndex(key) < 0 || m_grid->ColIndex(key + QStringLiteral("単位")) < 0)
                return QString();
            const QString v = cell(row, key);
            return v == u"0" ? QString() : v.trimmed() + trimmed(key + QStringLiteral("単位"));
        };
        e.Reikin = money(u"礼金"_qs);
        e.Sikikin = money(u"敷金"_qs);
        e.Hosyokin = money(u"保証金"_qs);
        e.Sikibiki = money(u"敷引_償却"_qs);
        // The three floor cells are cut to 16 bits for the formatter. A lone full-width space is
        // its way of saying there is no floor text, so it is replaced by an empty string.
        const QString floor = SysLib::FormatFloorText(std::int16_t(VbConvert::Val(cell(row, u"階"_qs))),
                                                      std::int16_t(VbConvert::Val(cell(row, u"階迄"_qs))),
                                                      std::int16_t(VbConvert::Val(cell(row, u"階建"_qs))));
        e.Kai = floor == u"　" ? QString() : floor;
        e.GyosyaNm = trimmed(u"元付業者名"_qs);
        e.GyosyaTel = trimmed(u"元付業者TEL"_qs);
        const QString area = cell(row, u"面積㎡"_qs);
        if (VbConvert::IsNumeric(area) && VbConvert::Val(area) != 0)
            e.Menseki = area + QStringLiteral("㎡");
    } else if (target == 2) {
        IncomingCust = {};
        IncomingCustRecord& c = IncomingCust;
        c.KokyakuNo = cell(row, u"顧客番号"_qs);
        c.Simei = trimmed(u"氏名"_qs);
        c.Jusyo = trimmed(u"住所"_qs);
        c.Tel = trimmed(u"TEL"_qs);
        c.Fax = trimmed(u"Fax"_qs);
        c.Email = trimmed(u"Email"_qs);
        c.Keitai = trimmed(u"携帯電話"_qs);
        c.KeitaiEmail = trimmed(u"携帯Email"_qs);
        c.Seibetsu = trimmed(u"性別"_qs);
        c.Ninzu = trimmed(u"人員"_qs);
        c.Kaisya = trimmed(u"会社_学校名"_qs);
        c.Nyukyo = trimmed(u"入居年月"_qs);
        c.Rank = trimmed(u"ランク"_qs);
    } else {
        IncomingAgent = {};
        IncomingAgentRecord& a = IncomingAgent;
        a.GyosyaNo = cell(row, u"業者No"_qs);
        a.GyosyaNm = trimmed(u"業者名"_qs);
        a.GyosyaTel = trimmed(u"業者Tel"_qs);
        a.GyosyaFax = trimmed(u"業者Fax"_qs);
        a.GyosyaEmail = trimmed(u"業者Email"_qs);
        a.Jusyo = trimmed(u"住所"_qs);
        a.Url = trimmed(u"URL"_qs);
        a.Rank = trimmed(u"ランク"_qs);
    }
    return {};
}

// Picks the rule, searches, and turns the user's choice into a Result, leaving rs ready for
// ImportRecord. After New, rs can take a new record; after Overwrite, it stands on the record to
// edit. After Skip, Stop or Failed, rs must not be relied on, since it may be unset, closed or a
// read-only search result.
int fCsvGet::FindDuplicate(int row, ldb::Recordset& rs) {
    // The column to paint red if an error is thrown; -1 means that no cell is to blame.
    int marked = -1;
    try {
        int target = 1;
        QString rule;
        QString sql;
        int kind = 0;
        if (CsvTargetKind == CsvImportReader::kAgents || CsvTargetKind == CsvImportReader::kCustomers) {
            // From here on target is 1 for properties, 2 for customers and 3 for agents. Their
            // rules sit in slots 5 and 6 of the CSV rules, while slots 0 to 2 belong to the three
            // property kinds.
            target = CsvTargetKind == CsvImportReader::kAgents ? 3 : 2;
            rule = RepeatRules::csvRuleSlot(target == 3 ? 6 : 5);
            sql = target == 3 ? QStringLiteral("SELECT * FROM 業者マスタ")
                              : QStringLiteral("SELECT * FROM ") + StoreTables::name(QStringLiteral("顧客マスタ"));
            const QString condition = rule.isEmpty() ? QString() : BuildDuplicateCondition(row, rule, marked, target);
            // Without a usable condition the search would match the whole table, so the row counts
            // as new and the table is opened for appending.
            if (!condition.isEmpty()) {
                rs = m_db.openRecordset(sql + QStringLiteral(" WHERE ") + condition, ldb::RecordsetKind::Dynaset);
            } else {
                rs = m_db.openRecordset(sql, ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
                return New;
            }
            // The empty result stays open on purpose: it is a dynaset on the full table, so the
            // new record can be added through it.
            if (rs.eof())
                return New;
        } else {
            // Without the 種別 column no property rule can be chosen for any row of the file, so the
            // answer is Stop and not a failure of this one row.
            const int kindCol = m_grid->ColIndex(QStringLiteral("種別"));
            if (kindCol < 0) {
                MsgBox::show(QStringLiteral("取込データに『 種別 』が含まれていません。"), MsgBox::vbCritical,
                             QStringLiteral("必須項目欠如"), this);
                return Stop;
            }
            // Set before the checks so that a bad 種別 value gets its own cell painted, and cleared
            // once they have passed.
            marked = kindCol;
            const QString kindText = m_grid->TextMatrix(row, kindCol).trimmed();
            if (!VbConvert::IsNumeric(kindText))
                throw VbError(13, QStringLiteral("型が一致しません。"));
            // The comparison is made on the double, before the cast. A value of 1.5 is therefore
            // refused instead of being cut to kind 1.
            const double k = VbConvert::Val(kindText);
            if (k != 0 && k != 1 && k != 2)
                throw VbError(13, QStringLiteral("型が一致しません。"));
            kind = int(k);
            marked = -1;
            rule = RepeatRules::csvRuleSlot(kind);
            if (rule.isEmpty()) {
                // With no rule for this kind, the combo is switched to entry 2, store as new. The
                // setting stays, so later rows with duplicates are stored as new without a
                // question.
                m_jyufuku->setCurrentIndex(2);
                rs = openTable(propertyTable(row));
                return New;
            }
            const QString condition = BuildDuplicateCondition(row, rule, marked, 1);
            if (condition.isEmpty()) {
                rs = openTable(propertyTable(row));
                return New;
            }
            const QHash<QString, FieldType> types =
                fieldTypes(m_db, m_builder->Utilities().GetQueryCollection(u"lst0"_qs));
            // Both halves of the UNION need the same columns in the same order, so one list serves
            // both. The two key fields are left out of the loop and added once at the end, because
            // the code below reads them whatever the rule names.
            QStringList select;
            for (const QString& name : rule.split(u','))
                if (types.contains(name) && name != u"物件番号" && name != u"物件分類")
                    select << bracketName(name);
            select << QStringLiteral("物件番号") << QStringLiteral("物件分類");
            const QString where = QStringLiteral(" WHERE 種別=") + QString::number(kind) + QStringLiteral(" and ") + condition;
            // Takes a stored list query and replaces its table.* with the short column list, then
            // adds the condition. The text in the second argument must match the stored query
            // exactly, or the replacement does nothing.
            auto part = [&](const char* key, const char* all) {
                return m_builder->Utilities()
                           .GetQueryCollection(QString::fromLatin1(key))
                           .replace(QString::fromUtf8(all), select.join(u','))
                       + where;
            };
            // A property can lie in either table, so both are searched. The joined result cannot
            // be edited, which is why it is opened as a snapshot and the chosen record is opened
            // again by openStored.
            sql = part("lst0", "T_取扱物件.*") + QStringLiteral(" UNION ") + part("lst1", "T_不要物件.*");
            rs = m_db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
            if (rs.eof()) {
                rs.close();
                rs = openTable(propertyTable(row));
                return New;
            }
        }

        // Swaps the search result for an editable recordset on one property. The class decides the
        // table, because a number is looked up in just the one table given.
        auto openStored = [&](qint64 number, bool sold) {
            rs.close();
            rs = m_db.openRecordset(QStringLiteral("SELECT * FROM ") + (sold ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件"))
                                        + QStringLiteral(" WHERE 物件番号=?"),
                                    ldb::RecordsetKind::Dynaset, 0, {number});
        };
        // The combo is read for each row, so an answer that applies to the following rows takes
        // effect at the next duplicate. Entry 0 skips, 1 overwrites, 2 stores as new, and any
        // other entry asks.
        const int choice = m_jyufuku->currentIndex();
        if (choice == 0)
            return Skip;
        if (choice == 2) {
            // A property's search result is a read-only UNION, so an appendable table must replace
            // it. The customer and agent results are dynasets and can take the new record
            // themselves.
            if (target == 1) {
                rs.close();
                rs = openTable(propertyTable(row));
            }
            return New;
        }
        // Read while rs still stands on the first match. These values are the target of an
        // overwrite unless the user picks another property.
        const qint64 firstNo = rs[target == 1 ? u"物件番号" : target == 2 ? u"顧客番号" : u"業者No"].toLong();
        const bool firstSold = target == 1 && rs[u"物件分類"].toLong() != 0;
        if (choice == 1) {
            // For customers and agents nothing needs opening: rs already stands on the first match
            // and can be edited.
            if (target == 1)
                openStored(firstNo, firstSold);
            return Overwrite;
        }

        // Ask the user; the run shows its progress window again before the next row.
        fillIncoming(row, target);
        mShellKt::WaitSeconds(0.1f);
        if (dProgressBox::isLoaded())
            dProgressBox::instance().HideWindow();
        QStringList numbers;
        const QString numberField = target == 1 ? u"物件番号"_qs : target == 2 ? u"顧客番号"_qs : u"業者No"_qs;
        // The loop gathers the numbers of all matches for the question and leaves rs past its end.
        // The moveFirst after it is needed, because an overwrite of a customer or agent edits the
        // current record.
        for (; !rs.eof(); rs.moveNext())
            numbers << rs[numberField].text();
        rs.moveFirst();
        // Preset to the first match before the question is shown. The duplicate window can replace
        // it through setRepeatBukkenNo, and the overwrite step below reads whatever it then holds.
        if (target == 1)
            BukkenNo = qint32(firstNo);
        const int count = int(numbers.size());
        const QString subject = target == 1 ? QStringLiteral("類似の重複物件") : target == 2 ? QStringLiteral("類似の顧客") : QStringLiteral("類似の業者");
        const QString numberLabel = target == 1 ? QStringLiteral("（物件番号：") : target == 2 ? QStringLiteral("（顧客番号：") : QStringLiteral("（業者番号：");
        const QString unit = target == 1 ? QStringLiteral("件") : target == 2 ? QStringLiteral("人") : QStringLiteral("社");
        // A single match is named by its number, as in 類似の顧客（顧客番号：12）が存在します。 Three matches give
        // the count instead, as in 類似の顧客が3人存在します。
        const QString prompt = (count == 1 ? subject + numberLabel + numbers.first() + QStringLiteral("）が")
                                           : subject + QStringLiteral("が") + QString::number(count) + unit)
                               + QStringLiteral("存在します。\r\n処理を選択してください。");
        const QString title = target == 1 ? QStringLiteral("類似物件重複") : target == 2 ? QStringLiteral("類似顧客重複") : QStringLiteral("類似業者重複");
        const int answer = m_msgBox->ShowWith(prompt, 6, 5, title, 0, numbers.join(u','), short(target));
        // Opens the property chosen in the window, or the first match when BukkenNo is below 1.
        // BukkenBunrui counts only when BunruiSwitch is 1; otherwise the class of the first match
        // picks the table.
        auto overwrite = [&] {
            if (target != 1)
                return;
            const qint64 number = BukkenNo >= 1 ? BukkenNo : firstNo;
            const bool sold = BunruiSwitch == 1 ? BukkenBunrui != 0 : firstSold;
            openStored(number, sold);
        };
        // Answers 0, 1 and 2 skip, overwrite or add this row alone. Answers 3, 4 and 5 do the same
        // and also set the combo, so the following rows are not asked about. Answer 7 stops the
        // run, and any other value skips the row, which changes no data.
        switch (answer) {
        case 0: return Skip;
        case 1: overwrite(); return Overwrite;
        case 2:
            if (target == 1) {
                rs.close();
                rs = openTable(propertyTable(row));
            }
            return New;
        case 3: m_jyufuku->setCurrentIndex(0); return Skip;
        case 4: m_jyufuku->setCurrentIndex(1); overwrite(); return Overwrite;
        case 5:
            m_jyufuku->setCurrentIndex(2);
            if (target == 1) {
                rs.close();
                rs = openTable(propertyTable(row));
            }
            return New;
        case 7: return Stop;
        default: return Skip;
        }
    } catch (const AppError&) {
        // An error from the database may have no marked cell; the row then fails without a red
        // cell.
        if (marked >= 0)
            paintRed(row, marked);
        return Failed;
    }
}

// ---- the record writer (customers and agents) ----

QString fCsvGet::RestoreCrLf(const QString& text) { return QString(text).replace(QStringLiteral(" -- "), QStringLiteral("\r\n")); }

// Builds a text of 200 flags in which the character at position 状況No, counted from 0, is 1 for
// each named status. A status with number 3 sets the fourth character. Names the master does not
// know are passed over, and an empty list gives all zeros.
QString fCsvGet::MakeJoukyouCode(const QString& names) {
    QString code(200, u'0');
    if (names.isEmpty())
        return code;
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    for (const QString& name : names.split(QStringLiteral("、"))) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 状況No FROM 接客状況マスタ WHERE 状況名称=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {name});
        if (!rs.eof()) {
            const qint64 pos = rs[u"状況No"].toLong();
            // The bounds test keeps a master number outside 0 to 199 from writing past the
            // fixed-length code.
            if (pos >= 0 && pos < 200)
                code[qsizetype(pos)] = u'1';
        }
        rs.close();
    }
    db.close();
    return code;
}

// Stores one row through the rs that FindDuplicate prepared; mode must be Overwrite or New and
// must fit it. Targets other than customers and agents go to ImportProperty, which runs its own
// transaction. The return value is mode on success and Failed after the error has been listed.
int fCsvGet::ImportRecord(int row, int target, int mode, ldb::Recordset& rs) {
    LastRowNote.clear();
    if (target != CsvImportReader::kCustomers && target != CsvImportReader::kAgents)
        return ImportProperty(row, mode, rs, LastRowNote);
    const bool customer = target == CsvImportReader::kCustomers;
    // These three follow the cell being written, so the handler at the end can paint it and name
    // its field and type. A col of -1 means the trouble lies outside the cells.
    int col = -1;
    QString field;
    FieldType type = FieldType::Text;
    try {
        // One transaction per row: the number, the record and the registration rules.
        ldb::Transaction tx(m_db, ldb::Transaction::Start::Immediate);
        if (mode == Overwrite) {
            rs.edit();
        } else if (customer) {
            // No cell is involved yet, so the error line would name the number master instead.
            field = QStringLiteral("共通定義マスタ.顧客番号");
            const qint64 number = RecordNumbers::take(m_db, QStringLiteral("顧客番号"));
            if (number < 0)
                throw VbError(3021, QStringLiteral("共通定義マスタに顧客番号の行がありません。"));
            rs.addNew();
            rs[u"顧客番号"] = number;
        } else {
            // The numbers are compared as numbers, not as texts, so 12 ranks above 9 and the next
            // agent gets 13. An empty table gives 1.
            ldb::Recordset max = m_db.openRecordset(QStringLiteral("SELECT 業者No FROM 業者マスタ"), ldb::RecordsetKind::Snapshot);
            qint64 top = 0;
            for (; !max.eof(); max.moveNext())
                top = std::max<qint64>(top, qint64(VbConvert::Val(max[0].text())));
            max.close();
            rs.addNew();
            rs[u"業者No"] = top + 1;
        }
        static const QStringList sentDates = {u"最終原紙送信日"_qs, u"最終メール送信日"_qs, u"最終帯送信日"_qs, u"最終図面送信日"_qs,
                                              u"最終間取送信日"_qs, u"最終写真送信日"_qs, u"最終地図送信日"_qs};
        // These agent columns are not taken from the file. 業者No was assigned above or belongs to
        // the stored record, and 編集日 is set after the loop.
        static const QStringList agentSkipped = {u"通常"_qs, u"部屋止"_qs, u"商談中"_qs, u"成約済"_qs, u"編集日"_qs, u"業者No"_qs};
        for (int c = 1; c < m_grid->Cols(); ++c) {
            if (c == 2)
                continue;
            const QString text = m_grid->TextMatrix(row, c);
            const QString name = m_grid->ColKey(c);
            // An empty cell leaves the field alone, so overwriting with a sparse file keeps the
            // stored values.
            if (text.isEmpty() || name.isEmpty())
                continue;
            const int index = rs.fieldIndex(name);
            // The name is compared again after the lookup, so a header that is found but spelled
            // differently is not written.
            if (index < 0 || rs.field(index).name() != name)
                continue;
            col = c;
            field = name;
            type = rs.field(index).type();
            ldb::Field f = rs.field(index);
            if (customer) {
                if (name == u"顧客番号")
                    continue;
                // The contact history is extended, not replaced. A stored A and a cell "B -- C"
                // give the three lines A, B and C. Importing the same row twice therefore adds its
                // text twice.
                if (name == u"接客履歴") {
                    const QString stored = f.isNull() ? QString() : f.text();
                    f = stored.isEmpty() ? RestoreCrLf(text) : stored + QStringLiteral("\r\n") + RestoreCrLf(text);
                    continue;
                }
                if (sentDates.contains(name)) {
                    const auto d = VbDate::CDate(text);
                    // A readable date is brought to the form yyyy/MM/dd; other text is handed to
                    // the field as typed.
                    f = d ? d->toString(QStringLiteral("yyyy/MM/dd")) : text;
                    continue;
                }
                if (name == u"フリー1" || name == u"フリー2" || name == u"フリー3") {
                    f = text;
                    continue;
                }
            } else if (agentSkipped.contains(name)) {
                continue;
            }
            // The general conversion by the field's type.
            if (text.trimmed().isEmpty()) {
                // Reached by a cell that holds just blanks, since truly empty cells were passed
                // over above. It resets the field to its declared default, or to Null when there
                // is none.
                f = declaredDefault(customer ? StoreTables::name(QStringLiteral("顧客マスタ")) : QStringLiteral("業者マスタ"), name);
            } else if (type == FieldType::Integer || type == FieldType::Long || type == FieldType::Single) {
                // Val is lenient: it reads the leading number and gives 0 for text without one, so
                // such a cell does not fail the row. Double fields below are strict.
                f = VbConvert::Val(text);
            } else if (type == FieldType::Double) {
                const auto v = VbConvert::parseNumber(text.trimmed());
                if (!v)
                    throw VbError(3421, QStringLiteral("データ型変換エラーです。"));
                f = *v;
            } else {
                f = text;
            }
        }
        // The cells are done. An error from here on must not paint the last cell, which was
        // written without trouble.
        col = -1;
        const QString now = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (customer) {
            // The code must agree with the status names, so it is rebuilt whenever names are
            // present. Without names an existing code is kept, and just a missing one is filled
            // with zeros.
            const QString status = rs[u"接客状況"].text();
            if (status.isEmpty()) {
                if (rs[u"接客状況コード"].text().isEmpty())
                    rs[u"接客状況コード"] = QString(200, u'0');
            } else {
                rs[u"接客状況コード"] = MakeJoukyouCode(status);
            }
            rs[u"編集日"] = now;
            if (mode == New)
                rs[u"登録日"] = Clock::now().toString(QStringLiteral("yy/MM/dd"));
            // Both values are taken while the record is still being edited, and the schedule rules
            // need them after the update.
            const QString number = rs[u"顧客番号"].text();
            const QString name = rs[u"氏名"].text();
            rs.update();
            if (mode == New)
                IScheduleRules::instance().ScheduleRuleApply(2, number, name, true, QStringLiteral("登録日"), QString());
        } else {
            // A missing or zero agent type becomes 1, also when an existing agent is overwritten.
            if (qint64(VbConvert::Val(rs[u"業者種別"].text())) == 0)
                rs[u"業者種別"] = 1;
            rs[u"編集日"] = now;
            rs.update();
        }
        // Written before the commit, so the stored row and its progress mark take effect together.
        // A repeated import can then tell exactly which rows are done.
        RecordProgress(row);
        tx.commit();
        return mode;
    } catch (const AppError& e) {
        // The pending edit outlives the transaction, which ended when the try block was left. It
        // is dropped here so that rs carries no half-filled record; rs may also be unset or
        // closed.
        if (rs.isSet() && rs.isOpen() && rs.editMode() != 0)
            rs.cancelUpdate();
        paintRed(row, col);
        Q_UNUSED(e);
        addErrorLine(row, field, col >= 0 ? typeName(type) : QString(), col >= 0 ? m_grid->TextMatrix(row, col) : QString());
        return Failed;
    }
}
