/*
 * Stores and reads named column layouts, each row holding four comma-joined lists that belong
 * together by position. where() builds the shared key condition, loadFrom() splits a row into a
 * Layout, and joinColumns() does the reverse for add() and save(). shownName() and storedName()
 * translate between stored names and office labels, and forGrid() applies the first of them to a
 * loaded layout. Each database function opens and closes the main database itself, and add() and
 * save() do their lookup and write inside one transaction. The guide memo takes a separate path
 * through an INI key per kind.
 */
#include "print/printset/PrintPatterns.h"

#include "core/config/SettingsPaths.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"

namespace PrintPatterns {

namespace {

// "WHERE 区分=? [AND 種別=?] AND 印刷モード=False|True" with its values.
QString where(const Key& key, QVariantList& params) {
    // Values are appended in the order of the question marks, so a caller that adds another
    // condition must append its value after this call. Formats without kinds leave 種別 out, so
    // their rows are found whatever that column holds.
    QString sql = QStringLiteral(" WHERE 区分=?");
    params << key.format;
    if (PrintItems::perKind(key.format)) {
        sql += QStringLiteral(" AND 種別=?");
        params << key.kind;
    }
    sql += QStringLiteral(" AND 印刷モード=") + (key.b4 ? QStringLiteral("True") : QStringLiteral("False"));
    return sql;
}

// A null column reads as an empty string, so the splitting code needs no null case.
QString text(const ldb::Recordset& rs, const char16_t* field) {
    const QVariant v = rs[field].value();
    return v.isNull() ? QString() : v.toString();
}

// The table name goes into the statement as text and comes from the two literals in load() and
// loadFactory(). A missing row gives nullopt, which differs from a row that exists but holds no
// columns.
std::optional<Layout> loadFrom(const QString& table, const Key& key, int number) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QVariantList params;
    const QString sql = QStringLiteral("SELECT * FROM ") + table + where(key, params) + QStringLiteral(" AND パターン=?");
    params << (number < 1 ? 0 : number);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    if (rs.eof()) {
        mShellKt::CloseObjects(rs, db);
        return std::nullopt;
    }
    Layout out;
    out.b4 = rs[u"印刷モード"].value().toBool();
    const QString items = text(rs, u"設定項目");
    // All lists are taken out before the recordset is closed, since its fields are read here.
    const QStringList captions = text(rs, u"設定項目表示名").split(u','), widths = text(rs, u"設定項目幅").split(u','),
                      places = text(rs, u"設定項目位置").split(u',');
    mShellKt::CloseObjects(rs, db);
    // Splitting an empty string gives one empty entry, which would turn into a nameless column; an
    // empty item list therefore returns a complete layout with no columns.
    if (items.isEmpty())
        return out;
    const QStringList names = items.split(u',');
    for (qsizetype i = 0; i < names.size(); ++i) {
        // With three items but two widths, the first two columns are kept and `complete` becomes
        // false. Surplus entries in the other lists are ignored.
        if (i >= captions.size() || i >= widths.size() || i >= places.size()) {
            out.complete = false;
            break;
        }
        out.columns << Column{names[i], captions[i], widths[i], places[i]};
    }
    return out;
}

// The four values are appended in the order in which the INSERT and UPDATE statements name their
// columns. The values must contain no comma, since loadFrom() splits on it and would shift the
// later entries of that list.
void joinColumns(const QList<Column>& shown, const PrintItems::Labels& labels, QVariantList& params) {
    QStringList items, captions, widths, places;
    for (const Column& c : shown) {
        items << storedName(c.item, labels);
        captions << c.caption;
        widths << c.width;
        places << c.place;
    }
    params << items.join(u',') << captions.join(u',') << widths.join(u',') << places.join(u',');
}

// It works on the caller's open database, so that save() can look up the row inside its own
// transaction.
std::optional<qint64> rowId(ldb::Database& db, const Key& key, int number) {
    QVariantList params;
    const QString sql = QStringLiteral("SELECT ID FROM 一覧表マスタ") + where(key, params) + QStringLiteral(" AND パターン=?");
    params << (number < 1 ? 0 : number);
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    std::optional<qint64> id;
    if (!rs.eof())
        id = rs[u"ID"].value().toLongLong();
    rs.close();
    return id;
}

QString memoKey(int kind) {
    return kind == 1 ? QStringLiteral("GuestMemo1") : kind == 2 ? QStringLiteral("GuestMemo2") : QStringLiteral("GuestMemo");
}

cPrivateProfile memoProfile(int kind) {
    cPrivateProfile p;
    p.setFileName(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    p.setSectionName(QStringLiteral("EXTEND"));
    p.setKeyName(memoKey(kind));
    p.setDefault(defaultGuideMemo());
    return p;
}

} // namespace

// Maps one stored name to the text the grid and the item picker use, so its results must match
// what PrintItems::offer() produces. With the label 駅, 駅名3 becomes 駅3; 最終図面送信 gains 日 at the end.
QString shownName(const QString& stored, int format, int kind, const PrintItems::Labels& l) {
    if (stored == u"沿線")
        return l.trainNm;
    if (stored == u"沿線2" || stored == u"沿線3")
        return l.trainNm + stored.right(1);
    if (stored == u"駅名")
        return l.stationNm;
    if (stored == u"駅名2" || stored == u"駅名3")
        return l.stationNm + stored.right(1);
    if (stored == u"フリー1" || stored == u"フリー2" || stored == u"フリー3") {
        const int i = stored.right(1).toInt() - 1;
        return format == PrintItems::Customers ? l.customerFree[i] : l.propertyFree[i];
    }
    if (stored == u"物件コード")
        return l.bCodeMode == 1 ? stored : QStringLiteral("物件番号");
    if (stored == u"構造")
        return kind == 2 ? stored : QStringLiteral("建物構造");
    if (stored == u"最終図面送信" || stored == u"最終原紙送信" || stored == u"最終間取送信" || stored == u"最終写真送信"
        || stored == u"最終地図送信")
        return stored + QStringLiteral("日");
    return stored;
}

// Undoes the line, station and free labels. Other mappings of shownName() are not reversed: an
// item shown as 物件番号 is stored under that name, which shownName() later passes through unchanged.
QString storedName(const QString& shown, const PrintItems::Labels& l) {
    const QString labels[] = {l.trainNm, l.trainNm + u'2', l.trainNm + u'3', l.stationNm, l.stationNm + u'2', l.stationNm + u'3'};
    const char16_t* const stored[] = {u"沿線", u"沿線2", u"沿線3", u"駅名", u"駅名2", u"駅名3"};
    // The two arrays run in parallel, and the first equal label wins. Line and station labels are
    // tested before the free ones, so they take precedence if an office uses the same word twice.
    for (int i = 0; i < 6; ++i)
        if (shown == labels[i])
            return QString::fromUtf16(stored[i]);
    // The format is not known here, so the property and customer labels are both tried; both lead
    // to the same フリー number.
    for (int i = 0; i < 3; ++i)
        if (shown == l.propertyFree[i] || shown == l.customerFree[i])
            return QStringLiteral("フリー%1").arg(i + 1);
    return shown;
}

QList<Entry> list(const Key& key) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    QVariantList params;
    const QString sql = QStringLiteral("SELECT パターン名,パターン FROM 一覧表マスタ") + where(key, params)
                        + QStringLiteral(" ORDER BY パターン");
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
    QList<Entry> out;
    for (; !rs.eof(); rs.moveNext())
        out << Entry{text(rs, u"パターン名"), int(rs[u"パターン"].value().toLongLong())};
    mShellKt::CloseObjects(rs, db);
    return out;
}

std::optional<Layout> load(const Key& key, int number) { return loadFrom(QStringLiteral("一覧表マスタ"), key, number); }

std::optional<Layout> loadFactory(const Key& key) { return loadFrom(QStringLiteral("一覧表初期マスタ"), key, 0); }

Layout forGrid(const Layout& stored, const Key& key, const QStringList& offered, const PrintItems::Labels& labels,
               bool factory) {
    Layout out;
    out.b4 = stored.b4;
    out.complete = stored.complete;
    for (const Column& c : stored.columns) {
        Column shown = c;
        // The name is mapped before the test below, because `offered` holds shown names. A column
        // dropped there is missing from the grid, and the next save of the grid removes it from
        // the stored row too.
        shown.item = shownName(c.item, key.format, key.kind, labels);
        if (factory && (c.item == u"沿線" || c.item == u"沿線2" || c.item == u"沿線3" || c.item == u"駅名"
                        || c.item == u"駅名2" || c.item == u"駅名3"))
            shown.caption = shown.item;
        if (offered.contains(shown.item))
            out.columns << shown;
    }
    return out;
}

std::optional<int> add(const Key& key, const QString& name, const QList<Column>& shown, const PrintItems::Labels& labels) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // The write lock is taken before the name check, so no other writer can add the same name or
    // take the same number between the queries and the insert.
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    QVariantList params;
    const QString w = where(key, params);
    QVariantList dupParams = params;
    dupParams << name;
    ldb::Recordset dup = db.openRecordset(QStringLiteral("SELECT ID FROM 一覧表マスタ") + w + QStringLiteral(" AND パターン名=?"),
                                          ldb::RecordsetKind::Snapshot, 0, dupParams);
    const bool exists = !dup.eof();
    dup.close();
    if (exists) {
        tx.rollback();
        mShellKt::CloseObjects(db);
        return std::nullopt;
    }
    ldb::Recordset top = db.openRecordset(QStringLiteral("SELECT MAX(パターン) AS 最大 FROM 一覧表マスタ") + w,
                                          ldb::RecordsetKind::Snapshot, 0, params);
    // MAX over no rows still returns one row, with a null in it, and that leads to number 1. With
    // a highest number of 4 the new pattern gets 5.
    const QVariant highest = top.eof() ? QVariant() : top[u"最大"].value();
    top.close();
    const int number = highest.isNull() ? 1 : int(highest.toLongLong()) + 1;
    QVariantList values{key.format, key.kind, key.b4, number, name};
    joinColumns(shown, labels, values);
    db.execute(QStringLiteral("INSERT INTO 一覧表マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,"
                              "設定項目幅,設定項目位置) VALUES (?,?,?,?,?,?,?,?,?)"),
               values);
    tx.commit();
    mShellKt::CloseObjects(db);
    return number;
}

bool rename(const Key& key, int number, const QString& name) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const std::optional<qint64> id = rowId(db, key, number);
    // The row is changed through its ID, and whether it was found becomes the result, so the
    // caller learns that a pattern has gone.
    if (id)
        db.execute(QStringLiteral("UPDATE 一覧表マスタ SET パターン名=? WHERE ID=?"), {name, *id});
    mShellKt::CloseObjects(db);
    return id.has_value();
}

bool remove(const Key& key, int number) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const std::optional<qint64> id = rowId(db, key, number);
    if (id)
        db.execute(QStringLiteral("DELETE FROM 一覧表マスタ WHERE ID=?"), {*id});
    mShellKt::CloseObjects(db);
    return id.has_value();
}

void save(const Key& key, int number, const QString& nameIfNew, const QList<Column>& shown,
          const PrintItems::Labels& labels) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
    QVariantList lists;
    joinColumns(shown, labels, lists);
    // An existing row gets new lists and keeps its name; `nameIfNew` is used in the other branch
    // alone.
    if (const std::optional<qint64> id = rowId(db, key, number)) {
        db.execute(QStringLiteral("UPDATE 一覧表マスタ SET 設定項目=?,設定項目表示名=?,設定項目幅=?,設定項目位置=? WHERE ID=?"),
                   lists + QVariantList{*id});
    } else {
        // A number below 1 is stored as 0, the same mapping rowId() and loadFrom() apply when they
        // look the row up.
        QVariantList values{key.format, PrintItems::perKind(key.format) ? key.kind : -1, key.b4, number < 1 ? 0 : number,
                            nameIfNew};
        db.execute(QStringLiteral("INSERT INTO 一覧表マスタ (区分,種別,印刷モード,パターン,パターン名,設定項目,設定項目表示名,"
                                  "設定項目幅,設定項目位置) VALUES (?,?,?,?,?,?,?,?,?)"),
                   values + lists);
    }
    tx.commit();
    mShellKt::CloseObjects(db);
}

QString defaultGuideMemo() {
    return QStringLiteral("床（　フローリング　・　カーペット　・　CF）　台所（　LPガス　・　都市ガス　・　電気　）　エアコン（　無　・　有　　台　）　洗濯機（　室内　・　外　・　無　）　駐車場（　無　・　有　　台　）");
}

QString parkingGuideMemo() {
    return QStringLiteral("施設・設備（　有　・　無　）　空車台数（　　　台　）　　車両（ 小型車のみ ・ 中型車可 ・ 大型車可 ・ ミドルルーフ可 ・ ハイルーフ可 ）");
}

QString readGuideMemo(int kind) { return memoProfile(kind).GetStrValue(); }

void writeGuideMemo(int kind, const QString& text) {
    // Trimming comes first, so breaks at either end vanish instead of becoming blanks. The pair
    // \r\n is replaced before the single characters, otherwise one break would leave two blanks.
    QString line = text.trimmed();
    line.replace(QStringLiteral("\r\n"), QStringLiteral("　")).replace(u'\n', u'　').replace(u'\r', u'　');
    IniFile::requireWritten(memoProfile(kind).SetStrValue(line) != 0, QStringLiteral("PrintPatterns.writeGuideMemo"));
}

} // namespace PrintPatterns
