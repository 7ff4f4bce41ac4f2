/*
 * Reads and writes the rows of 画像マスタ that hold the flags and comments of a property's pictures,
 * and condenses them into the property's presence code and publish mode. Callers speak of slots;
 * the shared cImageObject turns a slot into the kind and order that key its row, and turns a row
 * that is read back into its slot. Filling a property's flag tables first stores its highest slot
 * as MaxImageCount in that shared object, so the property read last decides the value for other
 * users of it. The default short comments live there too and must be loaded before a row is added,
 * or the row gets an empty one.
 */
#include "image/ImageTable.h"

#include <QSet>

#include "core/config/SettingsPaths.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Engine.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"

namespace ImageTable {

namespace {

using ldb::sqltext::quoteText;

cImageObject& store() { return ImageObject(); }

// "エラー番号：n" CR LF "エラー詳細：text", exclamation icon, the program's title.
ErrorBox standardBox(const char* procedure) {
    return {.numberLabel = QStringLiteral("エラー番号："),
            .descriptionLabel = QStringLiteral("エラー詳細："),
            .lineBreak = QStringLiteral("\r\n"),
            .buttons = MsgBox::vbOKOnly | MsgBox::vbExclamation,
            .procedure = QStringLiteral("cImageObject.") + QLatin1String(procedure)};
}

// The reads run inside callers' transactions too (the image plans of a save): the box
// follows the transaction's end.
void standardErrorBox(const std::exception& e, const char* procedure) {
    DeferredMessage::showError(&ldb::Engine::instance().defaultWorkspace(), e, standardBox(procedure));
}

// 物件番号=N AND 種類=k AND 表示順=o for the slot.
QString slotCondition(qint32 number, qint32 slot) {
    // All three values are numbers, so they go into the SQL text without quoting. The condition is
    // meant to stand right after WHERE, and reads, edits and the delete of a single slot share it,
    // so they agree on which row a slot means.
    return QStringLiteral("物件番号=%1 AND 種類=%2 AND 表示順=%3")
        .arg(number)
        .arg(store().Photo_GroupGet(slot))
        .arg(store().Photo_OrderNumber(slot));
}

ldb::Recordset snapshot(ldb::Database& db, const QString& sql) {
    return db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
}

// 公開 counts as set when it is not 0.
PublishFlag publishOf(const ldb::Field& f) { return publishFlag(f.toDouble() != 0); }

// 画像公開 rounded to a whole number; a negative value reads as member-only (1).
qint32 memberOf(const ldb::Field& f) {
    // The sign is tested before rounding, so -0.3 gives 1 and not 0. Halves go to the even
    // neighbour: 0.5 gives 0, 1.5 gives 2. Values above 1 are kept, so callers test for "not 0"
    // rather than for 1.
    const double v = f.toDouble();
    return v < 0 ? 1 : qint32(VbConvert::roundHalfEven(v));
}

// The slot of a row's 種類 and 表示順; an unknown kind is a type mismatch.
qint32 slotOf(const ldb::Recordset& rs) {
    return qint32(VbConvert::CLng(store().PictureFolder(qint16(rs[u"種類"].toLong()), qint32(rs[u"表示順"].toLong()))));
}

// Checked access to a table indexed by slot: an index below 0 or equal to the size raises VbError
// 9 instead of reaching outside the list. A row whose slot lies beyond MaxImageCount therefore
// ends a read with an error.
template <typename T>
T& at(QList<T>& list, qint32 index) {
    if (index < 0 || index >= list.size())
        throw VbError(9, VbError::describe(9), QStringLiteral("cImageObject"));
    return list[index];
}
// The same check for tables that are only read; it also guards the lookup of a comment set and of
// a text in it.
template <typename T>
const T& at(const QList<T>& list, qint32 index) {
    if (index < 0 || index >= list.size())
        throw VbError(9, VbError::describe(9), QStringLiteral("cImageObject"));
    return list[index];
}

// The values that stand when the property's own row is missing: published, and not member-only.
struct Defaults {
    PublishFlag publish = PublishFlag::Yes;
    qint32 member = 0;
};

// The property's own flags: HP公開 and 公開オプション (2 = 会員公開) of its row in
// T_取扱物件 (class 0) or T_不要物件.
Defaults propertyDefaults(ldb::Database& db, qint32 number, qint32 cls) {
    // Class 0 selects the first table; every other class, not just 3, reads the second one.
    ldb::Recordset rs = snapshot(db, QStringLiteral("SELECT 公開オプション, HP公開 FROM ")
                                         + (cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件"))
                                         + QStringLiteral(" WHERE 物件番号=") + QString::number(number));
    RecordsetCloser close(rs);
    Defaults d;
    if (!rs.eof()) {
        d.publish = publishFlag(rs[u"HP公開"].toBool());
        // Only the option 2 makes member-only the default: 2 gives 1, while 0, 1 or 3 give 0.
        d.member = rs[u"公開オプション"].toDouble() == 2 ? 1 : 0;
    }
    return d;
}

// Ordered by kind and order, so that rows are handled in a fixed sequence; the flag read and the
// copy both depend on this one query.
ldb::Recordset propertyRows(ldb::Database& db, qint32 number) {
    return snapshot(db, QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=") + QString::number(number)
                            + QStringLiteral(" ORDER BY 種類, 表示順"));
}

// Sets position slot + 1 (29 for every slot from 28 on) of the code to "1".
void markSlot(QString& code, qint32 slot) {
    const qint32 position = qMin(slot + 1, 29);
    // Raises VbError 5 rather than growing the code: slot -1 gives position 0, and a code of 20
    // characters has no place for slot 20 (position 21). Slots 28 and 35 both land on position 29,
    // so that mark tells only that at least one of them has a row.
    if (position < 1 || position > code.size())
        throw VbError(5, VbError::describe(5), QStringLiteral("cImageObject"));
    code[position - 1] = u'1';
}

// Public rows weigh 1 and member-only rows 2, so both together give 3 and neither gives 0.
qint32 publishMode(bool publicRow, bool memberRow) {
    return publicRow && memberRow ? 3 : publicRow ? 1 : memberRow ? 2 : 0;
}

// Floor plans (1), photos (2) and the movie (5) decide the publish mode. Rows of other kinds still
// get their mark in the presence code.
bool countsForMode(qint32 kind) { return kind == 1 || kind == 2 || kind == 5; }

// Removes the breaks without putting a space in their place: "a", CR LF, "b" becomes "ab".
QString withoutLineBreaks(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}

// Adds the slot's row unless one exists, in one statement under the write lock, so that
// two workstations registering the same picture add one row.
void insertIfMissing(ldb::Database& db, qint32 number, qint32 slot, int published, int member,
                     const QString& shortComment) {
    const qint16 kind = store().Photo_GroupGet(slot);
    const qint16 order = store().Photo_OrderNumber(slot);
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    // The key is bound twice, first as values of the new row and again for the NOT EXISTS test, so
    // the order of the nine parameters matters. When the row exists nothing is inserted and its
    // flags and comments stay; the caller is not told which case occurred.
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                              "SELECT ?, ?, ?, ?, ?, '', ? WHERE NOT EXISTS "
                              "(SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?)"),
               {number, kind, order, published, member, shortComment, number, kind, order});
    tx.commit();
}

// Fills the tables from the property's rows; MaxImageCount is set first.
bool fillFlags(qint32 number, qint32 cls, QList<PublishFlag>& publish, QList<qint32>& member, bool intoCaller) {
    // The count must come first because the table size follows from it: a last photo of order 22
    // gives MaxImageCount 29 and tables of 30 entries, 0 to 29. MaxImageCount stays changed even
    // when the result is false.
    store().setMaxImageCount(Photo_CountRecord(number));
    const qint32 size = store().MaxImageCount() + 1;
    ldb::Database db;
    OpenIfNone own(db);
    const Defaults d = propertyDefaults(db, number, cls);
    QList<PublishFlag> newPublish(size, d.publish);
    QList<qint32> newMember(size, d.member);
    // The references choose where the loop writes: straight into the caller's tables, or into
    // local ones that are handed over only at the end. In the first case the caller's lists are
    // replaced by the defaults before any row is read, which also gives them the new size.
    QList<PublishFlag>& pub = intoCaller ? publish : newPublish;
    QList<qint32>& mem = intoCaller ? member : newMember;
    if (intoCaller) {
        pub = newPublish;
        mem = newMember;
    }
    ldb::Recordset rs = propertyRows(db, number);
    RecordsetCloser close(rs);
    // Without a row the local tables are dropped here and the caller keeps the old ones; with
    // intoCaller the caller already holds the defaults.
    if (rs.eof())
        return false;
    for (; !rs.eof(); rs.moveNext()) {
        const qint32 slot = slotOf(rs);
        at(pub, slot) = publishOf(rs[u"公開"]);
        at(mem, slot) = memberOf(rs[u"画像公開"]);
    }
    // Reached only after every row was read, so a row with an unknown kind or a slot out of range
    // cannot leave the caller with half-filled tables.
    if (!intoCaller) {
        publish = newPublish;
        member = newMember;
    }
    return true;
}

} // namespace

bool Photo_SelectDataReturn(qint32 number, qint32 slot, PublishFlag& publish, qint32& member) {
    // The outputs are set before the query, so a missing row leaves published and not member-only,
    // whatever the caller passed in.
    publish = PublishFlag::Yes;
    member = 0;
    try {
        ldb::Database db;
        OpenIfNone own(db);
        // The recordset is declared after the database and its opener, so leaving the block by
        // return or by exception closes it before the database. The handler runs after that, when
        // nothing opened here is still open.
        ldb::Recordset rs = snapshot(db, QStringLiteral("SELECT * FROM 画像マスタ WHERE ") + slotCondition(number, slot));
        RecordsetCloser close(rs);
        if (rs.eof())
            return false;
        publish = publishOf(rs[u"公開"]);
        member = memberOf(rs[u"画像公開"]);
        return true;
    } catch (const std::exception& e) {
        standardErrorBox(e, "Photo_SelectDataReturn");
        return false;
    }
}

bool Photo_DataRead(qint32 number, qint32 cls, QList<PublishFlag>& publish, QList<qint32>& member) {
    return fillFlags(number, cls, publish, member, false);
}

// Turns an error into a box and false, the same result as for a property without rows. A caller
// that must tell the two apart has to use Photo_DataRead.
bool Photo_DataReturn(qint32 number, qint32 cls, QList<PublishFlag>& publish, QList<qint32>& member) {
    try {
        return Photo_DataRead(number, cls, publish, member);
    } catch (const std::exception& e) {
        // Inside a caller's transaction (the bulk edit) the box follows its end.
        DeferredMessage::show(&ldb::Engine::instance().defaultWorkspace(), errorInfo(e).description, MsgBox::vbOKOnly);
        return false;
    }
}

// False covers three states: no rows (tables hold the defaults), an error before the tables were
// replaced (old content and size), or an error among the rows (defaults with some rows applied).
// Check the size before indexing after a false result.
bool Photo_KokaiDataSet(qint32 number, qint32 cls, QList<PublishFlag>& publish, QList<qint32>& member) {
    try {
        return fillFlags(number, cls, publish, member, true);
    } catch (const std::exception&) {
        return false;
    }
}

qint32 Photo_CountRecord(qint32 number) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = snapshot(db, QStringLiteral("SELECT MAX(表示順) AS 最大 FROM 画像マスタ WHERE 物件番号=")
                                             + QString::number(number) + QStringLiteral(" AND 種類=2"));
        RecordsetCloser close(rs);
        const qint64 last = rs.eof() ? 0 : rs.field(0).toLong(0);
        // Photos from order 20 on sit at slot order + 7, so order 20 gives 27 and order 25 gives
        // 32. Below 20 the fixed slots up to 27 set the size; a property without photos has no
        // maximum, reads as 0 and also gives 27.
        return last >= 20 ? qint32(last + 7) : 27;
    } catch (const std::exception& e) {
        standardErrorBox(e, "Photo_CountRecord");
        return 27;
    }
}

bool Photo_DataOneFind(qint32 number) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = snapshot(db, QStringLiteral("SELECT TOP 1 物件番号 FROM 画像マスタ WHERE 物件番号=")
                                             + QString::number(number));
        RecordsetCloser close(rs);
        return !rs.eof();
    } catch (const std::exception& e) {
        standardErrorBox(e, "Photo_DataOneFind");
        return false;
    }
}

bool Photo_DBTroku_ALL(qint32 number, const QList<PublishFlag>& publish, const QList<qint32>& member,
                       ldb::Database& db, QString& code, qint32& mode) {
    // The callers (the bulk edit, the placement import) write inside their transaction:
    // the box follows its rollback.
    ldb::Workspace* ws = DeferredMessage::workspaceOf(db);
    // The existing keys are collected and their recordset closed before the transaction starts.
    // The loop then updates only slots found in that set, so a slot without a row costs no
    // statement and gets no mark in the code.
    try {
        OpenIfNone own(db);
        QSet<QPair<qint64, qint64>> rows;
        {
            ldb::Recordset rs = snapshot(db, QStringLiteral("SELECT 種類, 表示順 FROM 画像マスタ WHERE 物件番号=")
                                                 + QString::number(number));
            RecordsetCloser close(rs);
            for (; !rs.eof(); rs.moveNext())
                rows.insert({rs[u"種類"].toLong(), rs[u"表示順"].toLong()});
        }
        QString newCode(29, u'0');
        bool publicRow = false;
        bool memberRow = false;
        ldb::Transaction tx(db);
        for (qint32 slot = 0; slot < publish.size(); ++slot) {
            const qint16 kind = store().Photo_GroupGet(slot);
            if (!rows.contains({kind, store().Photo_OrderNumber(slot)}))
                continue;
            // The member table must be at least as long as publish; a shorter one raises VbError 9
            // here and the whole call fails, including rows already updated in this loop.
            const bool memberOnly = at(member, slot) != 0;
            db.execute(QStringLiteral("UPDATE 画像マスタ SET 公開=%1, 画像公開=%2 WHERE ")
                           .arg(isPublished(publish[slot]) ? 1 : 0)
                           .arg(memberOnly ? 1 : 0)
                       + slotCondition(number, slot));
            // Only the member flag is looked at, not the publish flag: a photo with 公開 0 and
            // member flag 0 still counts as a public row. A public photo together with a
            // member-only movie gives mode 3.
            if (countsForMode(kind))
                (memberOnly ? memberRow : publicRow) = true;
            markSlot(newCode, slot);
        }
        tx.commit();
        // Code and mode are handed over only after the commit, so that the caller never holds
        // values for rows that were not written.
        code = newCode;
        mode = publishMode(publicRow, memberRow);
        return true;
    } catch (const std::exception& e) {
        DeferredMessage::showError(ws, e, standardBox("Photo_DBTroku_ALL"));
        return false;
    }
}

qint32 ReturnGazoData(ldb::Database& db, qint32 number, QString& code, bool allChange) {
    try {
        ldb::Recordset rs = snapshot(db, QStringLiteral("SELECT 種類, 表示順, 画像公開 FROM 画像マスタ WHERE 物件番号=")
                                             + QString::number(number) + QStringLiteral(" ORDER BY 種類, 表示順"));
        RecordsetCloser close(rs);
        bool publicRow = false;
        bool memberRow = false;
        for (; !rs.eof(); rs.moveNext()) {
            // Marks are only added: a "1" left in code for a slot whose row is gone stays. A
            // caller wanting an exact code has to pass one of 29 zeros.
            if (allChange)
                markSlot(code, slotOf(rs));
            if (countsForMode(qint32(rs[u"種類"].toLong())))
                (rs[u"画像公開"].toDouble() == 1 ? memberRow : publicRow) = true;
        }
        return publishMode(publicRow, memberRow);
    } catch (const std::exception&) {
        return 0;
    }
}

void PhotoData_DBEditTroku(qint32 number, qint32 slot, const QString& comment, const QString& shortComment,
                           PublishFlag publish, qint32 member) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        // Both comments go in through one two-argument arg call, which replaces %3 and %4 in a
        // single pass. With two separate calls a comment containing "%4" would itself be filled
        // in. A slot without a row matches nothing, which is not an error.
        db.execute(QStringLiteral("UPDATE 画像マスタ SET 公開=%1, 画像公開=%2, コメント=%3, 簡易コメント=%4 WHERE ")
                       .arg(isPublished(publish) ? 1 : 0)
                       .arg(member)
                       .arg(quoteText(withoutLineBreaks(comment)), quoteText(withoutLineBreaks(shortComment)))
                   + slotCondition(number, slot));
    } catch (const std::exception& e) {
        standardErrorBox(e, "PhotoData_DBEditTroku");
    }
}

int PhotoRecord_Check(qint32 number, PublishFlag publish, qint32 member, qint32 slot) {
    static const char16_t* const kindNames[] = {u"原紙", u"間取", u"写真", u"図面", u"地図", u"動画"};
    try {
        // The kind indexes kindNames directly, so it must lie in 0 to 5; a new kind needs a name
        // in that array as well.
        const qint16 kind = store().Photo_GroupGet(slot);
        const QString kindName = QString::fromUtf16(kindNames[kind]);
        ldb::Database db;
        OpenIfNone own(db);
        {
            ldb::Recordset rs = snapshot(db, QStringLiteral("SELECT * FROM 画像マスタ WHERE ") + slotCondition(number, slot));
            RecordsetCloser close(rs);
            if (!rs.eof())
                return 0;
        }
        // The recordset is closed by now, so none stays open while the user thinks. Another
        // workstation may add the row meanwhile; the insert tests again and then adds nothing, and
        // the result is still vbYes.
        const int answer = MsgBox::show(QStringLiteral("この") + kindName
                                            + QStringLiteral("ファイルは現在＠keltoに割付られていません\r\n"
                                                             "＠keltoに割付を行う場合は、「はい」を押してください"),
                                        MsgBox::vbYesNo | MsgBox::vbQuestion, QStringLiteral("未登録ファイル"));
        if (answer != MsgBox::vbYes)
            return MsgBox::vbNo;
        insertIfMissing(db, number, slot, publish != PublishFlag::No ? 1 : 0, member != 0 ? 1 : 0, QString());
        return MsgBox::vbYes;
    } catch (const std::exception& e) {
        standardErrorBox(e, "PhotoRecord_Check");
        return 0;
    }
}

void PhotoData_DBAdd(qint32 number, PublishFlag publish, qint32 member, qint32 slot, qint32 commentSet) {
    QString shortComment;
    // A set index that is not loaded raises VbError 9 before the database is opened, for example 3
    // when three sets exist. Slots past ControlImageCount share its text: with a count of 28, slot
    // 35 takes the text of slot 28. While no set is loaded the comment stays empty.
    const QList<QStringList>& sets = store().EasyComments();
    const qint16 kind = store().Photo_GroupGet(slot);
    if (!sets.isEmpty() && (kind == 1 || kind == 2))
        shortComment = at(at(sets, commentSet), qMin(slot, store().ControlImageCount()));
    ldb::Database db;
    OpenIfNone own(db);
    insertIfMissing(db, number, slot, publish != PublishFlag::No ? 1 : 0, member != 0 ? 1 : 0, shortComment);
}

bool PhotoData_DBTroku(qint32 number, PublishFlag publish, qint32 member, qint32 slot, qint32 commentSet) {
    try {
        PhotoData_DBAdd(number, publish, member, slot, commentSet);
        return true;
    } catch (const std::exception& e) {
        standardErrorBox(e, "PhotoData_DBTroku");
        return false;
    }
}

void PhotoData_EasyCommentSet() {
    static const char* const suffixes[] = {"_k", "_z", "_p"};
    cPrivateProfile ini;
    ini.setFileName(SettingsPaths::sysDatFile());
    ini.setSectionName(QStringLiteral("DefaultEasyComment"));
    ini.setDefault(QString());
    QList<QStringList> sets;
    // The shared sets are emptied first and then stored again after each finished suffix. If
    // reading fails midway, the complete sets read so far remain and no old texts are mixed in.
    // The suffix order is the set index: _k is 0, _z is 1, _p is 2.
    store().setEasyComments(sets);
    for (const char* suffix : suffixes) {
        QStringList texts;
        for (qint32 slot = 0; slot <= store().ControlImageCount(); ++slot) {
            // These slots have no default text, but an empty entry is still added so that the list
            // index stays equal to the slot number.
            if (slot == 0 || slot == 3 || slot == 9 || slot == 10) {
                texts << QString();
                continue;
            }
            ini.setKeyName(QStringLiteral("ImageDef") + QLatin1String(suffix) + u'_' + QString::number(slot));
            texts << ini.GetString();
        }
        sets << texts;
        store().setEasyComments(sets);
    }
}

void PhotoData_ALLDelete(qint32 number) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=") + QString::number(number));
    } catch (const std::exception& e) {
        standardErrorBox(e, "PhotoData_ALLDelete");
    }
}

void PhotoData_SelectALLDelete(qint32 number, qint16 kind) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=%1 AND 種類=%2").arg(number).arg(kind));
    } catch (const std::exception& e) {
        standardErrorBox(e, "PhotoData_SelectALLDelete");
    }
}

bool PhotoData_DBDelete(qint32 number, qint32 slot) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 種類, 表示順 FROM 画像マスタ WHERE ")
                                                 + slotCondition(number, slot),
                                             ldb::RecordsetKind::Dynaset);
        RecordsetCloser close(rs);
        // A missing row is no failure: nothing is deleted and the result is true. False therefore
        // means an error, not an absent picture.
        if (!rs.eof() && rs[u"種類"].toLong() == store().Photo_GroupGet(slot)
            && rs[u"表示順"].toLong() == store().Photo_OrderNumber(slot))
            rs.deleteCurrent();
    } catch (const std::exception& e) {
        standardErrorBox(e, "PhotoData_DBDelete");
        return false;
    }
    return true;
}

bool PhotoData_DBCopy(qint32 source, qint32 destination) {
    try {
        ldb::Database db;
        OpenIfNone own(db);
        ldb::Recordset rs = propertyRows(db, source);
        RecordsetCloser close(rs);
        // One transaction spans all inserts, so an error at a later row takes back the earlier
        // ones too. The key values and flags are copied unchanged; only the property number
        // differs.
        ldb::Transaction tx(db);
        for (; !rs.eof(); rs.moveNext()) {
            // The two comments again share one arg call, so that a "%7" inside the first is not
            // taken for a placeholder.
            db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント, 簡易コメント) "
                                      "VALUES (%1, %2, %3, %4, %5, %6, %7)")
                           .arg(destination)
                           .arg(rs[u"種類"].toLong())
                           .arg(rs[u"表示順"].toLong())
                           .arg(rs[u"公開"].toLong())
                           .arg(rs[u"画像公開"].toLong())
                           .arg(quoteText(rs[u"コメント"].text()), quoteText(rs[u"簡易コメント"].text())));
        }
        tx.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

qint32 PhotoIndexSrch(ldb::Database& db, qint32 number, qint16 kind, bool& cancel) {
    qint64 last = 0;
    {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT MAX(表示順) AS MAX画像数 FROM 画像マスタ WHERE 物件番号=? AND 種類=?"),
            ldb::RecordsetKind::Snapshot, 0, {number, kind});
        RecordsetCloser close(rs);
        if (!rs.eof())
            last = rs[u"MAX画像数"].toLong(0);
    }
    // The largest order counts, not the number of rows: a single floor plan with order 4 is
    // refused although 1 to 3 are free. Likewise orders 1 and 3 give 4, since gaps are not filled.
    // Cancel is set here but never cleared, so the caller must pass it in as false.
    if (kind == 1 && last >= 4) {
        cancel = true;
        MsgBox::show(QStringLiteral("画像の登録数が限界に達しているか、最大数まで登録されています\r\n"
                                    "画像登録箇所に歯抜けがある場合は、物件マスタから登録してください"),
                     MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("画像保存"));
        return 0;
    }
    return qint32(last + 1);
}

} // namespace ImageTable
