/*
 * Reads the line and station masters into a two-level item tree and writes the edited tree back.
 * Load yields two trees, one to edit and one kept as the as-read state. On saving,
 * SaveInTransaction checks the user's right and the pending Action bits, then runs WriteTable and
 * finally DataAdjust, which needs the numbers and Action bits WriteTable leaves in the tree. Save
 * wraps this in a transaction and holds settings-file changes back until the commit.
 */
#include "property/fEstRailEx.h"

#include <QVariant>
#include <algorithm>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/shellkt/mShellKt_text.h"
#include "platform/db/Transaction.h"
#include "platform/vb/VbError.h"
#include "settings/mShellKt_rank.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"

namespace {

QString withNameSuffix(const QString& current, const QString& word) {
    if (word.isEmpty())
        return current;
    // For example, 路線 becomes 路線名, while 路線名 is stored as it is.
    return word.endsWith(u'名') ? word : word + u'名';
}

QString text(const ldb::Recordset& rs, QStringView column) {
    const QVariant v = rs.field(column).value();
    return v.isNull() ? QString() : v.toString();
}

// A column that must hold a number; Null fails the read as a whole.
qint32 requiredNumber(const ldb::Recordset& rs, QStringView column) {
    const QVariant v = rs.field(column).value();
    if (v.isNull())
        throw VbError(94, QStringLiteral("Nullの使い方が不正です。"));
    return v.toInt();
}

// Applied only while building the parameters of a write, so the tree itself keeps the text as
// entered.
QString cleaned(const QString& s) { return mShellKt::RemoveNewLines(s, true); }

// The condition of a station in 評価条件マスタ: "<line>-<station>".
QString stationCondition(qint32 line, qint32 station) {
    return QString::number(line) + u'-' + QString::number(station);
}

void deleteStationRow(ldb::Database& db, qint32 line, qint32 station) {
    mShellKt::EditEvaluationItem(3, 1, stationCondition(line, station), QString(), -1);
    db.execute(QStringLiteral("DELETE FROM 駅名マスタ WHERE 沿線番号=? AND 駅番号=?"), {line, station});
    db.execute(QStringLiteral("DELETE FROM エリア駅 WHERE 沿線番号=? AND 駅番号=?"), {line, station});
}

// Numbers the added items of a collection above its counter, which is first raised
// to the largest stored number (never below 0); stored items keep their numbers.
template <typename Items>
void numberAddedItems(Items& items) {
    // Example: with a counter of 4, stored items 2 and 7 and two added items, the base rises to 7,
    // the added items get 8 and 9, and 9 becomes the new counter.
    qint32 base = qMax(items.BaseNumber(), 0);
    QList<typename Items::Entry> added;
    for (const auto& e : items) {
        if (e->Action() & 2)
            added.append(e);
        else
            base = qMax(base, e->Number());
    }
    // The numbers the added items carry so far serve only to order them among themselves; the
    // stable sort leaves items with equal numbers in collection order.
    std::stable_sort(added.begin(), added.end(),
                     [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
    for (const auto& e : added)
        e->setNumber(++base);
    items.setBaseNumber(base);
}

// Removes the items whose Action has the deleted bit, deleting the rows of the stored
// ones through onDeleted first.
template <typename Items, typename Fn>
void removeDeleted(Items& items, Fn&& onDeleted) {
    // Keys are gathered first because removing items while the range loop walks the collection
    // could invalidate its iteration.
    QStringList keys;
    for (const auto& e : items)
        if (e->Action() & 4)
            keys << e->Key();
    for (const QString& key : keys) {
        auto e = items.Item(key);
        // An item both added and deleted since the read (Action 6) has no row in the tables, so it
        // is just dropped from the tree.
        if (!(e->Action() & 2))
            onDeleted(*e);
        items.Remove(key);
    }
}

} // namespace

void fEstRailEx::setTrainName(const QString& name) { m_trainName = withNameSuffix(m_trainName, name); }
void fEstRailEx::setStationName(const QString& name) { m_stationName = withNameSuffix(m_stationName, name); }

int fEstRailEx::DataModify(cItemStruct& tree) {
    cGroupItems& lines = tree.GroupItems();
    int total = lines.TotalActionCount();
    // Station changes are summed per line, so a tree whose only change is one renamed station
    // still counts as modified.
    for (const auto& line : lines)
        total += line->SubItems().TotalActionCount();
    return total != 0 ? -1 : 0;
}

int fEstRailEx::ReadTable(ldb::Database& db, cItemStruct& tree) {
    cGroupItems& lines = tree.GroupItems();
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 沿線オートNo FROM 共通定義マスタ"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        // The table holds the next number to give out, the tree the last one given. An empty table
        // gives -2, which numberAddedItems lifts to 0, so the first line added to empty masters
        // gets number 1.
        lines.setBaseNumber(rs.eof() ? -2 : rs.field(0).value().toInt() - 1);
    }
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 沿線マスタ ORDER BY 表示順位 ASC,沿線番号 ASC"),
                                         ldb::RecordsetKind::Snapshot);
    RecordsetCloser closeLines(rs);
    int lineCount = 0;
    while (!rs.eof()) {
        // The key is the position in the read order, not 沿線番号. Station keys restart at 0 for each
        // line and are therefore unique only within their line.
        auto line = lines.Add(QString::number(lineCount++), text(rs, u"沿線名"));
        line->setNumber(rs[u"沿線番号"].value().toInt());
        line->setValue(text(rs, u"レインズ沿線番号"));
        line->setTag(text(rs, u"表示名"));
        line->setOrder(requiredNumber(rs, u"表示順位"));
        // An オートNo of 5 gives a base of 4, so the next added station gets 5 unless a stored
        // station already has a higher number.
        line->SubItems().setBaseNumber(requiredNumber(rs, u"オートNo") - 1);

        ldb::Recordset st = db.openRecordset(
            QStringLiteral("SELECT * FROM 駅名マスタ WHERE 沿線番号=") + QString::number(line->Number())
                + QStringLiteral(" ORDER BY 表示順位 ASC,沿線番号 ASC,駅番号 ASC"),
            ldb::RecordsetKind::Snapshot);
        RecordsetCloser closeStations(st);
        int stationCount = 0;
        while (!st.eof()) {
            auto station = line->SubItems().Add(QString::number(stationCount++), text(st, u"駅名"));
            station->setNumber(st[u"駅番号"].value().toInt());
            station->setValue(text(st, u"レインズ駅番号"));
            station->setTag(text(st, u"表示名"));
            station->setOrder(requiredNumber(st, u"表示順位"));
            st.moveNext();
        }
        rs.moveNext();
    }
    return 0;
}

int fEstRailEx::WriteTable(ldb::Database& db, cItemStruct& tree) {
    cGroupItems& lines = tree.GroupItems();

    // 1. Deletions: a deleted line takes its stations, their website areas and the
    // evaluation conditions of the line and of its stations with it.
    removeDeleted(lines, [&db](cGroupItem& line) {
        // Runs while the line is still in the tree, since its stations supply the conditions to
        // delete. Stations marked deleted are included here, because the station pass below sees
        // only the lines that remain.
        const qint32 no = line.Number();
        mShellKt::EditEvaluationItem(3, 0, QString::number(no), QString(), -1);
        for (const auto& station : line.SubItems())
            if (!(station->Action() & 2))
                mShellKt::EditEvaluationItem(3, 1, stationCondition(no, station->Number()), QString(), -1);
        db.execute(QStringLiteral("DELETE FROM 駅名マスタ WHERE 沿線番号=?"), {no});
        db.execute(QStringLiteral("DELETE FROM 沿線マスタ WHERE 沿線番号=?"), {no});
        db.execute(QStringLiteral("DELETE FROM エリア駅 WHERE 沿線番号=?"), {no});
    });
    for (const auto& line : lines) {
        const qint32 no = line->Number();
        removeDeleted(line->SubItems(), [&db, no](cSubItem& station) { deleteStationRow(db, no, station.Number()); });
    }

    // 2. Numbers of the added items, then display orders 0, 1, 2 ...
    numberAddedItems(lines);
    lines.setBaseOrder(0);
    lines.Relocate(true);
    for (const auto& line : lines) {
        numberAddedItems(line->SubItems());
        line->SubItems().setBaseOrder(0);
        line->SubItems().Relocate(true);
    }

    // 3. Updates of stored items.
    for (const auto& line : lines) {
        // Exactly 1 means a stored item that was changed. An added item edited afterwards has
        // Action 3 and must go to the inserts, as it has no row to update yet.
        if (line->Action() == 1)
            db.execute(QStringLiteral("UPDATE 沿線マスタ SET 沿線名=?, レインズ沿線番号=?, 表示名=?, 表示順位=? "
                                      "WHERE 沿線番号=?"),
                       {cleaned(line->Name()), line->Value().toString(), cleaned(line->Tag()), line->Order(),
                        line->Number()});
        for (const auto& station : line->SubItems())
            if (station->Action() == 1)
                db.execute(QStringLiteral("UPDATE 駅名マスタ SET 駅名=?, レインズ駅番号=?, 表示名=?, 表示順位=? "
                                          "WHERE 沿線番号=? AND 駅番号=?"),
                           {cleaned(station->Name()), station->Value().toString(), cleaned(station->Tag()),
                            station->Order(), line->Number(), station->Number()});
    }

    // 4. Inserts: each added line before the added stations.
    for (const auto& line : lines) {
        // The オートNo of 1 is only an initial value; step 5 overwrites it with the line's real
        // counter.
        if (line->Action() == 2 || line->Action() == 3)
            db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, レインズ沿線番号, 表示名, 表示順位, オートNo) "
                                      "VALUES (?, ?, ?, ?, ?, 1)"),
                       {line->Number(), cleaned(line->Name()), line->Value().toString(), cleaned(line->Tag()),
                        line->Order()});
    }
    for (const auto& line : lines) {
        // Walks stored lines too, since a station can be added to a line that is itself unchanged.
        for (const auto& station : line->SubItems())
            if (station->Action() == 2 || station->Action() == 3)
                db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, レインズ駅番号, 表示名, 表示順位, "
                                          "HP表示, HP表示J) VALUES (?, ?, ?, ?, ?, ?, TRUE, TRUE)"),
                           {line->Number(), station->Number(), cleaned(station->Name()), station->Value().toString(),
                            cleaned(station->Tag()), station->Order()});
    }

    // 5. Counters.
    {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 共通定義マスタ"), ldb::RecordsetKind::Dynaset);
        RecordsetCloser close(rs);
        if (!rs.eof()) {
            rs.edit();
            // Reverses the -1 of ReadTable: a base of 9 is stored as 10 and read back as 9.
            // Widening to 64 bits first keeps the addition from overflowing.
            rs[u"沿線オートNo"] = qint64(lines.BaseNumber()) + 1;
            rs.update();
        }
    }
    // Covers unchanged lines as well, because numberAddedItems may have raised a counter that
    // lagged behind the stored station numbers.
    for (const auto& line : lines)
        db.execute(QStringLiteral("UPDATE 沿線マスタ SET オートNo=? WHERE 沿線番号=?"),
                   {line->SubItems().BaseNumber() + 1, line->Number()});
    return 0;
}

// Lines and stations are changed by a user with form access who is not a property-only
// user: the right of the environment settings window whose save writes them.
bool MayEditRailLines() {
    const IStoreContext& store = StoreContext();
    return store.CheckFormAccessAuthority() && !store.CheckBukkenOnlyAuthority();
}

namespace RailLineSettings {

void Load(ldb::Database& db, std::unique_ptr<cItemStruct>& after, std::unique_ptr<cItemStruct>& before) {
    OpenIfNone own(db);
    // Filled as a local first, so a read that throws leaves the caller's two trees as they were.
    auto tree = std::make_unique<cItemStruct>();
    fEstRailEx::ReadTable(db, *tree);
    after = std::move(tree);
    mItemStruct::CopyItemStruct(*after, before);
}

Words Words::stored() {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    return {cfg.readText(QStringLiteral("Area"), QStringLiteral("TrainNm")),
            cfg.readText(QStringLiteral("Area"), QStringLiteral("StationNm"))};
}

// A false result means nothing was written or queued: the user lacks the right or the tree holds
// no changes. The commit and the application of iniWrites are left to the caller.
bool SaveInTransaction(ldb::Database& db, cItemStruct& before, cItemStruct& after, PendingIniWrites& iniWrites,
                       const Words& words) {
    if (!MayEditRailLines() || fEstRailEx::DataModify(after) != -1)
        return false;
    fEstRailEx::WriteTable(db, after);
    fEstRailEx::DataAdjust(db, before, after, iniWrites, words.train, words.station);
    return true;
}

// The return value tells whether the database was saved, filesWritten whether the settings files
// followed. Both can differ: true with filesWritten false means the rows are committed but a
// settings write failed. When there was nothing to save, filesWritten stays true.
bool Save(cItemStruct& before, cItemStruct& after, bool* filesWritten) {
    if (filesWritten)
        *filesWritten = true;
    ldb::Database db;
    OpenIfNone own(db);
    PendingIniWrites iniWrites;
    bool saved = false;
    {
        ldb::Transaction tx(db);
        saved = SaveInTransaction(db, before, after, iniWrites, Words::stored());
        tx.commit();
    }
    if (!saved)
        return false;
    // Settings files are not part of the database transaction, so they are written only after the
    // commit; an exception before that point leaves them unchanged.
    const bool written = iniWrites.apply();
    if (filesWritten)
        *filesWritten = written;
    // Called after the commit, and also when the settings write failed, because the masters have
    // changed either way.
    mShellKt::LoadEnsenMaster(db, ConfigSetting);
    return true;
}

} // namespace RailLineSettings
