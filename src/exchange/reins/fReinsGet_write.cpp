// fReinsGet: storing one row of the older REINS formats (WriteReinsRow), the next
// property number, the listing agent of a row, and the move of a contracted or held
// property to T_不要物件.
//
// One incoming row is one transaction (immediate: the write lock is taken before the
// number is read): the number, the record, its class, delete and price histories, the
// rent mark, the agent, the building link and the move to T_不要物件 are committed
// together or not at all, so a failure anywhere leaves the database as it was before the
// row (earlier rows stay stored). The procedures' message boxes wait for the end of the
// transaction (DeferredMessage). The image files of a moved property follow the commit.

#include <QDateTime>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/RecordNumbers.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_rent.h"
#include "exchange/reins/ReinsConvert.h"
#include "exchange/reins/fReinsGet.h"
#include "image/ImageFiles.h"
#include "image/ImageTable.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/Transaction.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbError.h"
#include "property/evaluation/cEvaluation.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The unset 特色コード and 特選コード. Its length must equal the 200 that MakeTokusenCode expects, or that
// method would discard the code and start afresh.
const QString kZeros200 = QString(200, u'0');

QString nowText() { return Clock::now().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")); }

// The base query of a property table ("std0" T_取扱物件, "std1" T_不要物件, with "-諸費用"
// their cost tables).
QString baseQuery(const QString& key) {
    // The query collection is built once, at the first call. Callers append a WHERE clause
    // directly to the result, so a query must end where one can follow. If the collection has no
    // entry, the name is built from the key: std1-諸費用 gives T_不要物件諸費用.
    static const cSQLUtilities queries;
    const QString q = queries.GetQueryCollection(key);
    if (!q.isEmpty())
        return q;
    const QString table = key.startsWith(u"std1") ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
    return QStringLiteral("SELECT * FROM ") + table + (key.endsWith(u"諸費用") ? QStringLiteral("諸費用") : QString());
}

// The declared default of a property column (Null when none is declared).
QVariant columnDefault(const QString& table, const QString& column) {
    if (const auto def = ldb::SchemaRegistry::instance().definition(ldb::SchemaRegistry::Main, table))
        for (const ldb::FieldDef& f : def->fields)
            if (f.name == column)
                return f.defaultValue;
    return {};
}

// Turns a helper's failure result into an exception, so that writeInTransaction rolls back the
// whole row instead of storing part of it.
[[noreturn]] void failRow(const QString& what) { throw VbError(5, what); }

} // namespace

// Must run inside the row's transaction, so that taking the number and storing the record succeed
// or fail together. writeRow treats a negative result as no number available.
qint32 fReinsGet::NewBukkenNo() { return qint32(RecordNumbers::take(m_db, QStringLiteral("物件番号"))); }

bool fReinsGet::WriteReinsRow(int row, bool overwrite) { return writeInTransaction(row, overwrite, false); }

bool fReinsGet::WriteNewReinsRow(int row, bool overwrite) { return writeInTransaction(row, overwrite, true); }

// Returns true once the row is committed, even if its pictures could not be moved; WriteNote then
// tells of that. On false, WriteError separates the cases: it is filled after an exception and
// stays empty when writeRow declined the row.
bool fReinsGet::writeInTransaction(int row, bool overwrite, bool newFormat) {
    WriteError = {};
    WriteNote.clear();
    m_pendingImageMove = 0;
    FileJournal journal(m_db, FileJournal::kMainTable);
    try {
        ldb::Transaction tx(m_db, ldb::Transaction::Start::Immediate);
        // Leaving here destroys tx without a commit.
        if (!writeRow(row, overwrite, newFormat))
            return false;  // nothing written: the transaction rolls back
        // The picture moves are owed from this commit on: done below, else at the next start.
        if (m_pendingImageMove != 0)
            RecordImageMoves(journal, m_pendingImageMove);
        // The journal entries are written before this commit, so the stored move of the property
        // and the record of its outstanding picture moves become permanent together.
        tx.commit();
    } catch (const std::exception& e) {
        // Everything of the row is undone; the run reports the row as failed with the
        // error, which is logged here (after the rollback) under the procedure.
        WriteError = errorInfo(e);
        // The number belonged to a record that no longer exists after the rollback, or to one that
        // was not changed.
        StoredBukkenNo = 0;
        Logger().ErrorOut(newFormat ? QStringLiteral("fReinsGet.WriteNewReinsRow") : QStringLiteral("fReinsGet.WriteReinsRow"),
                          WriteError.number, WriteError.description, errorSource(e));
        return false;
    }
    // Files cannot be rolled back with the database, so they are touched only after the commit.
    // From here on a failure may only produce a note, because the row is already stored.
    if (m_pendingImageMove != 0) {
        MoveImagesToUnused(m_pendingImageMove);
        try {
            if (journal.finish().failed > 0)
                WriteNote = QStringLiteral("画像ファイルを移動できませんでした。");
        } catch (const AppError& e) {
            Logger().WarnOut(QStringLiteral("DataMoveBukken 物件No-") + QString::number(m_pendingImageMove), e.number(),
                             e.description(), QString());
            WriteNote = QStringLiteral("画像ファイルを移動できませんでした。");
        }
    }
    return true;
}

// Order matters: find or add the record, settle kind and codes, convert the columns, then compute
// the values that depend on them, and update. Only then do the building link and the move to
// T_不要物件 follow, as they work on the stored record. False means the row was declined; failures
// throw.
bool fReinsGet::writeRow(int row, bool overwrite, bool newFormat) {
    const QString dataKind = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("データ種類")));
    qint32 number = 0;
    int storedClass = 0;
    int storedKind = 0;
    bool closedRow = false;
    QString table = QStringLiteral("T_取扱物件");
    ldb::Database none;
    if (overwrite) {
        // For an overwrite the caller must have left BukkenRs on the matching property. Its number
        // and class are read from there, then the record is reopened by number from its own table
        // for editing.
        if (BukkenRs.eof() || BukkenRs.bof())
            return false;
        number = qint32(BukkenRs[u"物件番号"].toLong());
        storedClass = int(BukkenRs[u"物件分類"].toLong());
        BukkenRs.close();
        // Class 0 lives in T_取扱物件, every other class in T_不要物件.
        table = storedClass != 0 ? QStringLiteral("T_不要物件") : QStringLiteral("T_取扱物件");
        BukkenRs = m_db.openRecordset(baseQuery(storedClass != 0 ? QStringLiteral("std1") : QStringLiteral("std0"))
                                          + QStringLiteral(" WHERE 物件番号=?"),
                                      ldb::RecordsetKind::Dynaset, 0, {number});
        if (BukkenRs.eof())
            return false;
        // Kept because 種別 is replaced further down, while the kind-change reset and the new
        // format's code rules still need the former value.
        storedKind = int(BukkenRs[u"種別"].toLong());
        BukkenRs.edit();
        // A contracted row gets class 2 and a held one class 3. closedRow is set only for
        // overwrites and picks the rule group below.
        if (dataKind == u"成約済" || dataKind == u"部屋止") {
            BukkenRs[u"物件分類"] = dataKind == u"成約済" ? 2 : 3;
            closedRow = true;
        }
        // A history entry is written only when the class really changes, for example 0 to 2. The
        // call returns true on failure, hence failRow.
        const int cls = int(BukkenRs[u"物件分類"].toLong());
        if (cls != storedClass && mDbUtilities::AddBunruiHistory(number, cls, m_db))
            failRow(QStringLiteral("物件分類変更履歴"));
    } else {
        number = NewBukkenNo();
        if (number < 0)
            return false;
        BukkenRs.close();
        // The query for the fresh number serves to supply the columns for addNew.
        BukkenRs = m_db.openRecordset(baseQuery(QStringLiteral("std0")) + QStringLiteral(" WHERE 物件番号=?"),
                                      ldb::RecordsetKind::Dynaset, 0, {number});
        BukkenRs.addNew();
        BukkenRs[u"物件番号"] = number;
        BukkenRs[u"物件コード"] = QString::number(number);
        // Both 200-character codes and the two-character 種目コード start fully zeroed, so that the
        // code makers below can set marks by position.
        BukkenRs[u"特色コード"] = kZeros200;
        BukkenRs[u"特選コード"] = kZeros200;
        BukkenRs[u"種目コード"] = QStringLiteral("00");
        BukkenRs[u"共益費_管理費"] = -1;
        BukkenRs[u"駐車場料金"] = -1;
        if (mDbUtilities::AddBunruiHistory(number, int(BukkenRs[u"物件分類"].toLong()), m_db))
            failRow(QStringLiteral("物件分類変更履歴"));
    }
    ldb::Recordset& rs = BukkenRs;
    StoredBukkenNo = qint32(rs[u"物件番号"].toLong());

    // Line and station come from members that must be set before the call. They go into new
    // records only; an overwritten property is not given them here.
    if (!overwrite) {
        rs[u"沿線番号"] = EnsenNo;
        rs[u"沿線"] = EnsenName;
        rs[u"沿線表示番号"] = EnsenOrder;
        rs[u"駅番号"] = EkiNo;
        rs[u"駅名"] = EkiName;
        rs[u"駅表示番号"] = EkiOrder;
        for (const char16_t* c : {u"バス停時間", u"バス", u"徒歩", u"バス2", u"徒歩2", u"バス3", u"徒歩3"})
            rs[QStringView(c)] = QVariant();
        rs[u"更新料金単位"] = QString();
        rs[u"めやす表示"] = false;
        rs[u"調整費用"] = 0;
        rs[u"調整費用単位"] = QString();
        rs[u"フリーレント"] = 0;
        rs[u"フリーレント単位"] = QString();
        SetMailKokai(rs);
        rs[u"ポータル公開"] = 0;
        rs[u"画像有無コード"] = QString(29, u'0');
        rs[u"画像公開方式"] = 0;
    }

    const QString kindCell = newFormat ? m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("種別")))
                                       : GetCellText(row, QStringLiteral("種別"));
    // Any text but 事業用, an empty cell included, counts as residential (0), so kind is only ever 0
    // or 1.
    const int kind = kindCell == u"事業用" ? 1 : 0;
    const QString letter = kind == 1 ? QStringLiteral("z") : QStringLiteral("k");
    // The rule group: 0 for a new record; for overwrites 1 or 2 when ReinsNoUnmatched is set and 3
    // or 4 when not, the even number being for a closed row. A contracted row without
    // ReinsNoUnmatched therefore asks group 4.
    const int group = !overwrite ? 0 : ReinsNoUnmatched ? (closedRow ? 2 : 1) : (closedRow ? 4 : 3);
    auto rule = [&](const QString& name) { return IsOverwritable(name, group, kind); };

    // The grid's 物件番号 is the REINS number and goes to レインズ番号; the record's own 物件番号 was settled
    // above.
    rs[u"レインズ番号"] = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("物件番号")));

    // When the kind changes, the old codes no longer fit, because their positions refer to the
    // other kind's master entries. The history call comes first, while rs still holds the old
    // values. A stored kind 2 always enters here, as kind is 0 or 1.
    if (overwrite && (kind != storedKind || (!newFormat && storedKind == 2))) {
        mDbUtilities::AddDeleteHistory(m_db, rs);
        rs[u"種目コード"] = QStringLiteral("00");
        rs[u"特選コード"] = kZeros200;
        rs[u"特色コード"] = kZeros200;
        rs[u"特色"] = QString();
        QStringList resets;
        QList<std::pair<QString, QVariant>> fixed;
        if (storedKind == 0 && kind == 1) {
            resets = {u"タイプ"_qs, u"向き"_qs, u"間取番号"_qs, u"部屋数"_qs, u"間取"_qs, u"間取詳細"_qs, u"間取予備"_qs,
                      u"総戸数"_qs, u"小学校区"_qs, u"中学校区"_qs, u"小学校距離"_qs, u"中学校距離"_qs};
        } else if (storedKind == 1 && kind == 0) {
            resets = {u"階迄"_qs, u"タイプ"_qs};
            fixed = {{u"坪管理費"_qs, -1}};
        } else if (storedKind == 2) {
            resets = {u"タイプ"_qs, u"建物構造"_qs, u"現況"_qs, u"階迄"_qs, u"階建"_qs, u"階"_qs, u"総戸数"_qs, u"号室"_qs,
                      u"車長"_qs, u"車幅"_qs, u"車高"_qs, u"重量"_qs};
            if (kind == 1)
                resets << u"小学校区"_qs << u"中学校区"_qs << u"小学校距離"_qs << u"中学校距離"_qs;
            fixed = {{u"消費税"_qs, true}};
            if (kind == 0)
                fixed.append({u"坪管理費"_qs, -1});
        }
        // The defaults come from the table the record lives in; a column without a declared
        // default becomes Null. The fixed values follow and need no declaration.
        for (const QString& c : resets)
            rs[c] = columnDefault(table, c);
        for (const auto& [c, v] : fixed)
            rs[c] = v;
    }

    // The codes build on what rs holds now, so after a kind change they start from zeros.
    // Otherwise old marks stay: a stored 種目コード of 10 whose row matches the second entry becomes
    // 11.
    const QString typeText = GetCellText(row, QStringLiteral("タイプ"));
    const QString special = MakeTokusenCode(typeText, rs[u"特選コード"].text(), letter);
    const QString typeCode = MakeSyumokuCode(typeText, rs[u"種目コード"].text(), letter);
    // The new format asks the two code rules with the stored kind.
    const int codeKind = newFormat ? storedKind : kind;
    const bool maySpecial = IsOverwritable(QStringLiteral("特選"), group, codeKind);
    const bool mayType = IsOverwritable(QStringLiteral("種目"), group, codeKind);
    // The history entry is made before the new codes are assigned, and only if a code both differs
    // and may be overwritten.
    if ((special != rs[u"特選コード"].text() && maySpecial) || (typeCode != rs[u"種目コード"].text() && mayType))
        mDbUtilities::AddDeleteHistory(m_db, rs);
    if (maySpecial)
        rs[u"特選コード"] = special;
    if (mayType)
        rs[u"種目コード"] = typeCode;
    // Has to precede the column conversion and the cost step: the latter reads the kind back from
    // rs to choose between the residential and business routine.
    rs[u"種別"] = kind;

    if (newFormat)
        ConvertNewReinsColumns(rs, row, overwrite, group, kind, closedRow, typeCode);
    else
        ConvertReinsColumns(rs, row, overwrite, group, kind, closedRow, typeCode);

    // The new format always runs the cost step; the older one asks the overwrite rule first.
    if (newFormat || rule(QStringLiteral("入居費用"))) {
        if (int(rs[u"種別"].toLong()) == 0)
            SetNyukyohiKyojyu(rs, storedClass, overwrite);
        else if (int(rs[u"種別"].toLong()) == 1)
            SetNyukyohiJigyou(rs, storedClass, overwrite);
    }
    // Set once, when the property is added; an overwrite leaves the registration date alone.
    if (!overwrite)
        rs[u"登録日"] = Clock::today().toString(QStringLiteral("yy/MM/dd"));
    rs[u"物件情報更新"] = 1;
    // Evaluated after the conversion and the costs, since it is handed the record itself and
    // should see the row's new values.
    if (ConfigSetting.EvaluationFunction == 1 && Evaluation)
        rs[u"評価点"] = Evaluation->SetEvaluationDetails(number, &rs, false, none);
    if (rule(QStringLiteral("めやす賃料")) && rs[u"賃料"].toDouble() > 0 && (newFormat || rs[u"種別"].toLong() != 2)) {
        // The calculation reads its inputs from this same record through the callback. Clearing
        // the field first keeps an earlier result from being read as an input.
        rs[u"めやす賃料"] = 0;
        rs[u"めやす賃料"] = SysLib::CalcEffectiveRent([&rs](const QString& c) { return rs[c].value(); });
        if (rs[u"更新料金単位"].text().isEmpty())
            rs[u"更新料金単位"] = QStringLiteral("円");
    }
    rs[u"編集日"] = nowText();
    // Stores the record. The move below reads it again through its own query, so it would miss any
    // value not yet updated here.
    rs.update();

    // The building link needs the property name, so it is skipped when the grid has no such column
    // (a negative index).
    if (SaveTouAuto == 1 && m_grid->ColIndex(QStringLiteral("物件名")) >= 0) {
        bool failed = false;
        mDbUtilities::SaveTouAuto(m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("物件名"))), number, kind,
                                  MethodSaveTouAuto, none, &failed);
        if (failed)
            failRow(QStringLiteral("棟物件"));
    }

    // Applies to new records as well: a contracted row not yet known is first added to T_取扱物件 and
    // moved at once. A property already in T_不要物件 has no source record, which DataMoveTable
    // accepts.
    const QString kindNow = m_grid->TextMatrix(row, m_grid->ColIndex(QStringLiteral("データ種類")));
    if (kindNow == u"部屋止" || kindNow == u"成約済") {
        if (!DataMoveBukken(QString::number(number)))
            failRow(QStringLiteral("T_不要物件"));
    }
    return true;
}

// ---- the move to T_不要物件 ----

bool fReinsGet::DataMoveBukken(const QString& bukkenNo) {
    // The property record goes first, then its costs. A false result from here becomes an
    // exception in writeRow, so a half-done move is rolled back. The pictures are only noted in
    // m_pendingImageMove, which writeInTransaction acts on.
    if (!DataMoveTable(QString(), bukkenNo))
        return false;
    try {
        DataMoveSyohiyou(bukkenNo);
    } catch (const AppError&) {
        return false;
    }
    // The image files follow once the row's transaction is committed.
    m_pendingImageMove = qint32(ReinsConvert::LongWholeNumber(bukkenNo));
    return true;
}

// Moves the rows' first match for one property number between a pair of tables. An empty suffix
// gives the keys std0 and std1; with 諸費用 they would be std0-諸費用 and std1-諸費用.
bool fReinsGet::DataMoveTable(const QString& suffix, const QString& bukkenNo) {
    const QString key = suffix.isEmpty() ? QString() : u'-' + suffix;
    ldb::Recordset from;
    ldb::Recordset to;
    try {
        from = m_db.openRecordset(baseQuery(QStringLiteral("std0") + key) + QStringLiteral(" WHERE 物件番号=?"),
                                  ldb::RecordsetKind::Dynaset, 0, {ReinsConvert::Number(bukkenNo)});
        // Nothing to move counts as success, so an already moved property causes no failure.
        if (!from.eof()) {
            to = m_db.openRecordset(baseQuery(QStringLiteral("std1") + key) + QStringLiteral(" WHERE 物件番号=?"),
                                    ldb::RecordsetKind::Dynaset, 0, {ReinsConvert::Number(bukkenNo)});
            to.addNew();
            // Columns are copied by position, not by name: both queries must return the same
            // columns in the same order, and a column added to one table needs its counterpart in
            // the other.
            for (int i = 0; i < from.fieldCount(); ++i)
                to.field(i) = from.field(i).value();
            // The copy is stored before the source is deleted, so a failing insert leaves the
            // source record in place.
            to.update();
            from.deleteCurrent();
        }
        mShellKt::CloseObjects(from, to);
        return true;
    } catch (const AppError&) {
        // Closing may itself fail after a database error. That second error is swallowed so that
        // the caller still gets a plain false.
        try {
            mShellKt::CloseObjects(from, to);
        } catch (...) {
        }
        return false;
    }
}

bool fReinsGet::DataMoveSyohiyou(const QString& bukkenNo) {
    // A Null amount goes over as its numeric value, 0.
    return mDbUtilities::DataMoveSyohiyou(m_db, qint64(ReinsConvert::Number(bukkenNo)), 0, 1, true, true);
}

// Runs inside the transaction and moves no file; it only writes the planned moves to the journal.
// A VbError while planning is logged and the row goes on, but an exception of another type leaves
// the method and undoes the row.
void fReinsGet::RecordImageMoves(FileJournal& journal, qint32 number) {
    QList<PublishFlag> publish;
    QList<qint32> member;
    if (!ImageTable::Photo_KokaiDataSet(number, 3, publish, member))
        return;
    // The target lists match the source lists entry by entry: three pictures give three No flags
    // and three member values of 0.
    const QList<PublishFlag> cleared(publish.size(), PublishFlag::No);
    const QList<qint32> clearedMember(member.size(), 0);
    try {
        ImageFiles::RecordPlan(journal, ImageFiles::MovePlan(number, -1, 0, 1, publish, cleared, member, clearedMember));
    } catch (const VbError& e) {
        // Left to the move after the commit, which notes its failure in the row's line.
        Logger().WarnOut(QStringLiteral("DataMoveBukken 物件No-") + QString::number(number), e.number(), e.description(),
                         QString());
    }
}

// Called after the commit, so no standard exception may leave it: the row is stored, and an error
// is logged and put into WriteNote instead.
void fReinsGet::MoveImagesToUnused(qint32 number) {
    try {
        QList<PublishFlag> publish;
        QList<qint32> member;
        if (!ImageTable::Photo_DataReturn(number, 3, publish, member))
            return;
        const QList<PublishFlag> cleared(publish.size(), PublishFlag::No);
        const QList<qint32> clearedMember(member.size(), 0);
        // A hook, when set, takes the place of the real file move and gets just the property
        // number.
        if (m_imageMoveHook)
            m_imageMoveHook(number);
        else
            ImageFiles::Move(number, -1, 0, 1, publish, cleared, member, clearedMember);
    } catch (const std::exception& e) {
        const ErrorInfo info = errorInfo(e);
        Logger().WarnOut(QStringLiteral("DataMoveBukken 物件No-") + QString::number(number), info.number, info.description,
                         QString());
        WriteNote = QStringLiteral("画像ファイルを移動できませんでした。");
    }
}

// ---- the listing agent ----

qint32 fReinsGet::GetGyosyaNo(const QString& name, const QString& tel, const QString& email, const QString& memo,
                              const QString& fax, const QString& address) {
    // A fax number or mail address alone is not enough to look up or create an agent; -1 stands
    // for no agent.
    if (name.isEmpty() && tel.isEmpty())
        return -1;
    QString column;
    QString value;
    // The first non-empty value decides the search column: phone, then fax, then mail, then name.
    // The check above guarantees a phone or a name, so a column is always found. A row with phone
    // and name is searched by phone only.
    for (const auto& [c, v] : {std::pair{u"業者Tel", tel}, std::pair{u"業者Fax", fax}, std::pair{u"業者Email", email},
                               std::pair{u"業者名", name}}) {
        if (!v.isEmpty()) {
            column = QString::fromUtf16(c);
            value = v;
            break;
        }
    }
    // The column name comes from the fixed list above and the row's value is bound as a parameter.
    // If several agents match, the one with the lowest 業者No is used.
    ldb::Recordset rs = m_db.openRecordset(QStringLiteral("SELECT * FROM 業者マスタ WHERE ") + column
                                               + QStringLiteral("=? ORDER BY 業者No"),
                                           ldb::RecordsetKind::Dynaset, 0, {value});
    if (rs.eof()) {
        rs.close();
        // Read inside the row's transaction, which holds the write lock: no other import
        // takes the same number.
        qint32 next = 1;
        {
            ldb::Recordset last = m_db.openRecordset(QStringLiteral("SELECT MAX(業者No) AS 最大 FROM 業者マスタ"),
                                                     ldb::RecordsetKind::ForwardOnly);
            // MAX over an empty table yields Null, and the first agent then gets number 1; with a
            // highest number of 41 the next is 42.
            if (!last.eof() && !last[u"最大"].isNull())
                next = qint32(last[u"最大"].toLong() + 1);
            last.close();
        }
        m_db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel, 業者Fax, 業者Email, 業者種別, 業者メモ, 編集日) "
                                    "VALUES (?, ?, ?, ?, ?, 1, ?, ?)"),
                     {next, name, tel, QString(), email, memo, nowText()});
        return next;
    }
    const qint32 found = qint32(rs[u"業者No"].toLong());
    // Each change is its own edit and update and also renews 編集日. An agent for whom nothing
    // changes keeps its old edit date.
    auto change = [&](const char16_t* c, const QVariant& v) {
        rs.edit();
        rs[QStringView(c)] = v;
        rs[u"編集日"] = nowText();
        rs.update();
    };
    // The even kinds 2, 4 and 6 become 3, 5 and 7; any other kind stays, so repeating the import
    // does not raise it again.
    const int k = int(rs[u"業者種別"].toLong());
    if (k == 2 || k == 4 || k == 6)
        change(u"業者種別", k + 1);
    // Only fills gaps: a column is written when it holds an empty text and the row brings a value.
    // Existing entries are never replaced, and a Null column is left as it is.
    for (const auto& [c, v] : {std::pair{u"業者Tel", tel}, std::pair{u"業者Fax", fax}, std::pair{u"業者Email", email},
                               std::pair{u"住所", address}}) {
        const ldb::Field f = rs[QStringView(c)];
        if (!f.isNull() && f.text().isEmpty() && !v.isEmpty())
            change(c, v);
    }
    rs.close();
    return found;
}
