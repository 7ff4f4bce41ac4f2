/*
 * Turns one grid row into a property record and afterwards lets the image files follow.
 * Database_Write settles number, class and kind, moves the record to the other table if its class
 * demands it, walks the table's columns to fill them by name, and after the update writes the
 * dependent fee, origin and class history records. The Outcome it returns carries what MoveImages
 * needs, which must wait for the caller's commit because moved files are not undone by a rollback.
 * Class and kind are handled as list positions: class 0 lives in T_取扱物件, classes 1 to 3 in T_不要物件.
 */
#include "exchange/placement/PlacementRecordWriter.h"

#include <QHash>
#include <QSet>

#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/OpenIfNone.h"
#include "exchange/placement/PlacementCodes.h"
#include "exchange/placement/PlacementOrigins.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "ui/grid/FlexGrid.h"

namespace PlacementRecordWriter {

namespace {

QString tableOf(int cls) { return cls != 0 ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件"); }

// An undeclared table or field gives an invalid QVariant, the same value this code assigns for
// Null.
QVariant declaredDefault(const QString& table, const QString& field) {
    if (const auto def = ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Main, table))
        for (const ldb::FieldDef& f : def->fields)
            if (f.name == field)
                return f.defaultValue;
    return {};
}

// The position is the code that gets stored, so the order of the names at each call must not
// change: 成約済 is third in the class list and gives 2. Callers pick otherwise to be a real code (0)
// or -1 for "leave the field as it is".
int indexOf(const QString& text, std::initializer_list<const char16_t*> names, int otherwise) {
    int i = 0;
    for (const char16_t* n : names) {
        if (text == n)
            return i;
        ++i;
    }
    return otherwise;
}

// Only zero or non-zero matters in cls, so passing 1 finds a property of class 1, 2 or 3.
ldb::Recordset openProperty(ldb::Database& db, int cls, qint64 number) {
    return db.openRecordset(QStringLiteral("SELECT * FROM ") + tableOf(cls) + QStringLiteral(" WHERE 物件番号=?"),
                            ldb::RecordsetKind::Dynaset, 0, {number});
}

// The columns of slot n's access group (suffix "", "2", "3").
enum class Part { LineNo, LineOrder, Line, StationNo, StationOrder, Station, Bus, Walk, Distance };

} // namespace

Outcome Database_Write(ldb::Database& db, const FlexGrid& grid, const Request& req) {
    const int row = req.row;
    const auto has = [&](const QString& key) { return grid.ColIndex(key) >= 0; };
    // A missing column and an empty cell both read as an empty text; where the two must differ,
    // has is asked first.
    const auto cell = [&](const QString& key) { return has(key) ? grid.TextMatrix(row, grid.ColIndex(key)) : QString(); };
    const bool overwrite = req.mode == 2;
    // An empty or unknown text counts as 通常 here, and as 居住用 for the kind below (0 居住用, 1 事業用, 2
    // 駐車場), so both are valid codes from here on.
    const int newClass = indexOf(cell(QStringLiteral("物件分類")), {u"通常", u"商談中", u"成約済", u"部屋止"}, 0);
    const int kind = indexOf(cell(QStringLiteral("種別")), {u"居住用", u"事業用", u"駐車場"}, 0);
    Outcome out;
    out.newClass = newClass;
    ldb::Recordset rs;
    try {
        // These keep the row's own values for a new property; an overwrite replaces them with what
        // is stored, before the record is changed.
        int storedClass = newClass, storedKind = kind;
        qint64 number = 0;
        if (overwrite) {
            number = req.storedNo;
            // The stored class is not known yet, so both tables are tried; when neither has the
            // number, the function returns with stored still false and nothing written.
            rs = openProperty(db, 0, number);
            if (rs.eof()) {
                rs.close();
                rs = openProperty(db, 1, number);
            }
            if (rs.eof()) {
                rs.close();
                return out;
            }
            storedClass = int(rs[u"物件分類"].toLong());
            storedKind = int(rs[u"種別"].toLong());
        } else {
            number = PlacementCodes::GetNewBukkenNo(db);
            if (number < 0)
                return out;
            // Opened on the new number in the table of the new class, as the target for addNew.
            rs = openProperty(db, newClass, number);
        }
        out.storedClass = storedClass;
        // Only crossing between class 0 and the others changes the table: 0 to 2 is a move, 1 to 3
        // stays in T_不要物件 and is an ordinary edit.
        const bool tableMove = overwrite && ((storedClass == 0) != (newClass == 0));
        const bool kindChange = overwrite && storedKind != kind;
        out.moveImages = tableMove;
        const QString table = tableOf(newClass);
        if (overwrite) {
            if (tableMove) {
                // Must come before the move, while rs still stands on the row as stored.
                mDbUtilities::AddDeleteHistory(db, rs);
                // The target opened on the one number only (no row yet), not the whole table.
                if (!PlacementCodes::Database_Move(db, rs, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 物件番号=")
                                                               + QString::number(number)))
                    return out;
                // rs still belongs to the former table; it is reopened on the moved row so that
                // the edit below reaches the new one.
                rs.close();
                mDbUtilities::DataMoveSyohiyou(db, number, storedClass, newClass, true);
                rs = openProperty(db, newClass, number);
                if (rs.eof()) {
                    rs.close();
                    return out;
                }
            } else if (kindChange) {
                // Reached only without a table move, so a row that changes both table and kind
                // gets this history once.
                mDbUtilities::AddDeleteHistory(db, rs);
            }
            rs.edit();
        } else {
            rs.addNew();
        }

        // Which access groups are written: all for a new property; for an overwrite
        // those whose stored line number is -1.
        const QString suffixes[3] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
        bool writeGroup[3] = {true, true, true};
        QHash<QString, std::pair<int, Part>> group;
        for (int s = 0; s < 3; ++s) {
            const QString& x = suffixes[s];
            // Decided before the walk, which overwrites 沿線番号 itself. A Null line number is not -1,
            // so such a group keeps its stored values.
            if (overwrite)
                writeGroup[s] = !rs[QStringLiteral("沿線番号") + x].isNull() && rs[QStringLiteral("沿線番号") + x].toLong() == -1;
            const std::pair<const char16_t*, Part> parts[] = {
                {u"沿線番号", Part::LineNo},       {u"沿線表示番号", Part::LineOrder}, {u"沿線", Part::Line},
                {u"駅番号", Part::StationNo},      {u"駅表示番号", Part::StationOrder}, {u"駅名", Part::Station},
                {u"バス", Part::Bus},              {u"徒歩", Part::Walk},               {u"距離", Part::Distance}};
            // Maps each column name to its slot and part, for example 駅名2 to slot index 1 and
            // Part::Station.
            for (const auto& [name, part] : parts)
                group.insert(QString::fromUtf16(name) + x, {s, part});
        }
        const auto positive = [&](const QString& key) {
            // Takes the leading number of the text; zero, a negative number or no number at all
            // becomes Null.
            const double v = VbConvert::Val(cell(key).trimmed());
            return v > 0 ? QVariant(v) : QVariant();
        };
        const auto byDefault = [&](const QString& name) { rs[name] = declaredDefault(table, name); };
        const auto fromRow = [&](const QString& name) {
            if (has(name))
                rs[name] = cell(name);
        };
        const QString today = Clock::today().toString(QStringLiteral("yy/MM/dd"));
        // 0 means the agent did not change from a stored one, and no note is written.
        qint32 formerAgent = 0;
        static const QSet<QString> rooms = {u"間取番号"_qs, u"部屋数"_qs, u"間取"_qs, u"間取詳細"_qs};
        static const QSet<QString> parking = {u"車高"_qs, u"車幅"_qs, u"重量"_qs, u"消費税"_qs};
        // The walk follows the table's columns, not the file's, and their order is the table's.
        // Values that depend on several columns are therefore set after the loop, when all of them
        // are final.
        for (int i = 0; i < rs.fieldCount(); ++i) {
            const QString name = rs.field(i).name();
            // Access columns are dealt with here and never reach the name tests below; a group
            // that is not written keeps its stored values even if the file has those columns.
            if (const auto g = group.constFind(name); g != group.constEnd()) {
                const auto [s, part] = *g;
                if (!writeGroup[s])
                    continue;
                const PlacementStations::AccessSlot& a = req.access[size_t(s)];
                switch (part) {
                case Part::LineNo: rs[name] = a.lineNo; break;
                case Part::LineOrder: rs[name] = a.lineOrder; break;
                case Part::Line: rs[name] = a.lineName; break;
                case Part::StationNo: rs[name] = a.stationNo; break;
                case Part::StationOrder: rs[name] = a.stationOrder; break;
                case Part::Station: rs[name] = a.stationName; break;
                case Part::Bus:
                // Unlike the distance, a missing column also gives Null, since cell then reads as
                // empty.
                case Part::Walk: rs[name] = positive(name); break;
                case Part::Distance:
                    // An empty distance is none (Null); without the column it stays.
                    if (has(name))
                        rs[name] = cell(name).trimmed().isEmpty() ? QVariant() : QVariant(cell(name));
                    break;
                }
                continue;
            }
            if (name == u"物件番号") {
                if (!overwrite)
                    rs[name] = number;
            } else if (name == u"物件分類") {
                rs[name] = newClass;
            } else if (name == u"種別") {
                rs[name] = kind;
            } else if (rooms.contains(name)) {
                // The four room columns follow the row for 居住用 only; other kinds get the declared
                // default, which clears what an earlier kind left behind.
                kind == 0 ? fromRow(name) : byDefault(name);
            } else if (name == u"賃料") {
                // The old rent has to be read before the assignment below. With 80000 stored and
                // 85000 in the row, the change is recorded; if either side is 0 or empty, it is
                // not.
                const double before = VbConvert::Val(rs[name].text());
                const double after = VbConvert::Val(cell(name));
                if (before > 0 && after > 0 && before != after) {
                    mDbUtilities::AddPriceHistory(qint32(number), 1, before, after, false, db);
                    mDbUtilities::SetYachinChangeFlg(qint32(number), db);
                }
                rs[name] = cell(name);
            } else if (name == u"向き") {
                // 居住用 takes the row's value, 事業用 the declared default, 駐車場 an empty text; the void
                // casts only give the branches one type.
                kind == 0 ? fromRow(name) : kind == 1 ? byDefault(name) : void(rs[name] = QString());
            } else if (name == u"総戸数" || name == u"小学校区" || name == u"中学校区") {
                kind == 1 ? byDefault(name) : fromRow(name);
            } else if (name == u"坪賃料" || name == u"階迄") {
                kind == 0 ? byDefault(name) : fromRow(name);
            } else if (name == u"坪管理費") {
                kind == 0 ? void(rs[name] = -1) : fromRow(name);
            } else if (name == u"元付業者No") {
                // The former agent is remembered here, but its note has to wait until メモ has had
                // its turn in the walk.
                const qint32 stored = qint32(rs[name].toLong());
                if (stored != req.agentNo)
                    formerAgent = stored;
                rs[name] = req.agentNo;
            } else if (name == u"客付業者No" || name == u"オーナーNo") {
                rs[name] = 0;
            } else if (name == u"取引態様") {
                if (!overwrite)
                    rs[name] = QStringLiteral("仲介");
            } else if (name == u"登録日") {
                // A property returning from 部屋止 (3) to 通常 (0) counts as newly registered; other
                // overwrites keep their date.
                if (!overwrite || (storedClass == 3 && newClass == 0))
                    rs[name] = today;
            } else if (name == u"確認日") {
                rs[name] = today;
            } else if (name == u"編集日" || name == u"特色コード" || name == u"仲介手数料単位") {
                // written with another column or after the walk
            } else if (name == u"特色") {
                // The code is derived from the same text and kind as the row being written, so the
                // two columns are set together; 特色コード has no effect of its own in the walk.
                rs[u"特色コード"] = PlacementCodes::GetTokusyokuCode(db, cell(name), kind);
                fromRow(name);
            } else if (name == u"種目コード") {
                // Derived for a new property only, so an overwrite keeps the stored code even when
                // the row's 種目 differs.
                if (!overwrite)
                    rs[name] = kind == 2 ? QStringLiteral("00") : PlacementCodes::GetSyumokuCode(db, cell(u"種目"_qs), kind);
            } else if (name == u"特選コード") {
                if (!overwrite)
                    rs[name] = PlacementCodes::GetTokusenCode(db, cell(u"特選"_qs), kind);
            } else if (name == u"物件情報更新") {
                rs[name] = 1;
            } else if (name == u"仲介手数料") {
                if (!overwrite) {
                    rs[name] = req.defaultFee;
                    rs[u"仲介手数料単位"] = req.defaultFeeUnit;
                }
            } else if (name == u"HP公開") {
                // With -1 for an unknown text the stored value survives: 公開 gives 1 and stores
                // true, an empty cell changes nothing.
                const int v = indexOf(cell(name), {u"未公開", u"公開"}, -1);
                if (v >= 0)
                    rs[name] = v == 1;
            } else if (name == u"広告可") {
                const int v = indexOf(cell(name), {u"不可", u"可"}, -1);
                if (v >= 0)
                    rs[name] = v == 1;
            } else if (name == u"公開オプション") {
                const int v = indexOf(cell(name), {u"一般公開", u"メール公開", u"会員公開", u"ラフ公開"}, -1);
                if (v >= 0) {
                    // Compared before the assignment. Going from 0 to 会員公開 (2) asks for the image
                    // step even though the property stays in its table.
                    if (overwrite && rs[name].toLong() != v)
                        out.moveImages = true;
                    rs[name] = v;
                }
            } else if (name == u"自社") {
                if (!overwrite)
                    rs[name] = false;
            } else if (parking.contains(name)) {
                kind == 2 ? fromRow(name) : byDefault(name);
            } else if (name == u"間取予備") {
                kind == 2 ? byDefault(name) : fromRow(name);
            } else if (name == u"ポータル公開" || name == u"画像公開方式") {
                if (!overwrite)
                    rs[name] = 0;
            } else if (name == u"画像有無コード") {
                if (!overwrite)
                    rs[name] = QString(29, u'0');
            } else if (name == u"バス停時間") {
                if (has(name))
                    rs[name] = positive(name);
            } else if (has(name)) {
                // A column without a rule of its own is copied if the grid has it; otherwise it is
                // left untouched, and either case goes to the debug log.
                fromRow(name);
                Logger().DebugOut(QStringLiteral("非管理フィールド:") + name);
            } else {
                Logger().DebugOut(QStringLiteral("除外フィールド:") + name);
            }
        }
        // Runs after the walk so that the defaults win over values just copied from the row. It
        // applies to a stored property turned into 駐車場, not to a new one, and skips columns the
        // table lacks.
        if (kindChange && kind == 2)
            for (const char16_t* name : {u"契約タイプ", u"更新料金", u"更新料金単位", u"更新期間", u"契約更新期間", u"契約更新期間ヶ月",
                                         u"フリーレント", u"めやす賃料", u"めやす表示", u"フリーレント単位"})
                if (rs.fieldIndex(name) >= 0)
                    byDefault(QString::fromUtf16(name));
        // The change note goes last, so that a メモ of the file does not replace it.
        if (formerAgent != 0) {
            const QString note = PlacementOrigins::ReadGyosya(db, formerAgent);
            if (!note.isEmpty())
                rs[u"メモ"] = rs[u"メモ"].text() + u' ' + note;
        }
        // Fee and unit are read from the record, not the grid: a new property has the request's
        // defaults there by now, an overwrite its stored ones.
        rs[u"入居費用"] = PlacementFees::GetNyukyoHiyou(grid, row, kind, VbConvert::Val(rs[u"仲介手数料"].text()),
                                                        rs[u"仲介手数料単位"].text(), req.fees);
        rs[u"編集日"] = Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        // Read while the record is still open; it is the stored option when the row gave no valid
        // one.
        out.publishOption = int(rs[u"公開オプション"].toLong());
        rs.update();
        rs.close();

        // The dependent records follow the property's own update and use the number and class it
        // was stored with.
        PlacementFees::Database_SyohiyouWrite(db, grid, row, qint32(number), newClass);
        PlacementOrigins::SetKeltoNo(db, qint32(number), req.agentNo, req.originNo);
        if (overwrite && (out.publishOption == 2 || out.publishOption == 3))
            mDbUtilities::SetLatLngKaiin(qint32(number), newClass, out.publishOption, db);
        // Compares classes, not tables, so a change from 1 to 3 is recorded too.
        if (!overwrite || storedClass != newClass)
            mDbUtilities::AddBunruiHistory(qint32(number), newClass, db);
        out.number = qint32(number);
        // Set last, so stored is true only when every write above went through.
        out.stored = true;
        return out;
    } catch (const AppError& e) {
        // A failing close is swallowed so that the first error is the one logged and raised; the
        // throw below passes on that outer exception.
        try {
            rs.close();
        } catch (...) {
            // The recordset is released with the row's rollback.
        }
        Logger().WarnOut(QStringLiteral("Database_Write"), e.number(), e.description(), e.source());
        throw;
    }
}

QString MoveImages(const Outcome& o) {
    if (!o.stored || !o.moveImages)
        return {};
    try {
        // No photo data for the number, or none returned below, is no error: the empty text means
        // there is nothing to report.
        if (!ImageTable::Photo_DataOneFind(o.number))
            return {};
        QList<PublishFlag> publish;
        QList<qint32> member;
        if (!ImageTable::Photo_DataReturn(o.number, o.newClass, publish, member))
            return {};
        // The former flags are kept beside the new ones because the move is given both; the lists
        // run in parallel, one entry per image.
        QList<PublishFlag> newPublish = publish;
        QList<qint32> newMember = member;
        for (qsizetype i = 0; i < publish.size(); ++i) {
            // 会員公開 (2) sets only the member value to -1, ラフ公開 (3) withdraws the publish flag and
            // clears the member value; options 0 and 1 leave both lists as read.
            if (o.publishOption == 2) {
                newMember[i] = -1;
            } else if (o.publishOption == 3) {
                newPublish[i] = PublishFlag::No;
                newMember[i] = 0;
            }
        }
        // The files go first: if the move throws, the new flags are not written.
        ImageFiles::Move(o.number, -1, o.storedClass, o.newClass, publish, newPublish, member, newMember);
        ldb::Database own;
        QString code;
        qint32 mode = 0;
        ImageTable::Photo_DBTroku_ALL(o.number, newPublish, newMember, own, code, mode);
        return {};
    } catch (const std::exception& e) {
        // The property itself is already committed, so the failure becomes a note for the row
        // instead of an exception that would look like a failed import.
        const ErrorInfo info = errorInfo(e);
        Logger().WarnOut(QStringLiteral("Database_Write 物件No-") + QString::number(o.number), info.number, info.description);
        return QStringLiteral("画像ファイルを移動できませんでした。");
    }
}

} // namespace PlacementRecordWriter
