// The master lists of the environment window in the database: the sub-kind names
// (種目マスタ), the special categories (特選マスタ), the features (特色マスタ) and the
// contact statuses (接客状況マスタ). The loads fill the window's trees; the writes run
// inside the save's transaction and leave the trees renumbered for the code carry-over.
#include "settings/environment/FeatureIcons.h"
#include "settings/environment/fInfoWinEx.h"

#include <QFile>
#include <QTreeWidget>

#include "core/config/cImageObject.h"
#include "core/shellkt/OpenIfNone.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "settings/environment/IRailLines.h"
#include "settings/environment/MasterTrees.h"
#include "settings/mShellKt_rank.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"

namespace {

// Finds the group by its number written as text and adds it when the tree lacks it, so callers get
// a list even from an empty tree. The reference points into the tree and must not outlive it.
cSubItems& groupOf(cItemStruct& tree, int number) {
    const QString key = QString::number(number);
    auto group = tree.GroupItems().findItem(0, key);
    if (!group) {
        group = tree.GroupItems().Add(key, QString());
        // rowValues writes this number to the kind column, so it has to equal the number the group
        // was read under; otherwise a saved row would come back in another group.
        group->setNumber(number);
    }
    return group->SubItems();
}

// A master table the window writes row by row: the row key ID, the kind column, and the
// columns an entry's fields go to (file name only for the specials).
struct MasterRows {
    // Names are kept unbracketed here; nameOf brackets them when the SQL text is built.
    const char16_t* table;
    const char16_t* kind;
    // Receives the entry's Order, not its Number, so a save renumbers this column.
    const char16_t* number;
    const char16_t* name;
    const char16_t* flag;
    const char16_t* file;  // nullptr: none
};

// The initialisers are positional: table, kind, number, name, flag, file. Swapping two of them
// still compiles but sends values to the wrong column.
const MasterRows kTokusenRows{u"特選マスタ", u"切替フラグ", u"特選No", u"特選名称", u"HP表示", u"ファイル名"};
const MasterRows kTokusyokuRows{u"特色マスタ", u"種別番号", u"特色No", u"特色名称", u"チラシ表示", nullptr};

QString nameOf(const char16_t* column) { return ldb::sqltext::bracketName(QString::fromUtf16(column)); }

// The values of an entry's row: kind = the group's number, number and order = the
// entry's order, its name, its flag and (specials) its file name.
QVariantList rowValues(const MasterRows& t, const cGroupItem& group, const cSubItem& e) {
    // The sequence must match rowColumns item for item, because the values are bound by position.
    // Order appears twice on purpose: an entry with Order 3 gets 3 in the number column and 3 in
    // 表示順番.
    QVariantList values{group.Number(), e.Order(), e.Name(), e.Visible(), e.Order()};
    if (t.file)
        values << e.Tag();
    return values;
}

// Counterpart of rowValues; a column added here needs its value at the same place there. The file
// column comes last in both, so a table without one simply has a shorter list.
QStringList rowColumns(const MasterRows& t) {
    QStringList columns{nameOf(t.kind), nameOf(t.number), nameOf(t.name), nameOf(t.flag), QStringLiteral("[表示順番]")};
    if (t.file)
        columns << nameOf(t.file);
    return columns;
}

// The row whose ID is the entry's attrib goes; none left, nothing happens.
void deleteRow(ldb::Database& db, const MasterRows& t, const cSubItem& e) {
    // The ID is the one the read stored in attrib, so the row is found even after the entry was
    // renamed or moved.
    db.execute(QStringLiteral("DELETE FROM ") + nameOf(t.table) + QStringLiteral(" WHERE ID=?"), {e.attrib()});
}

// The row whose ID is the entry's attrib is rewritten; none left, nothing happens.
void updateRow(ldb::Database& db, const MasterRows& t, const cGroupItem& group, const cSubItem& e) {
    QStringList sets;
    for (const QString& column : rowColumns(t))
        sets << column + QStringLiteral("=?");
    QVariantList values = rowValues(t, group, e);
    // The ID goes last because its placeholder follows those of the SET list. For the specials
    // that makes six column values and then the ID, for the features five and then the ID.
    values << e.attrib();
    db.execute(QStringLiteral("UPDATE ") + nameOf(t.table) + QStringLiteral(" SET ") + sets.join(QLatin1Char(','))
                   + QStringLiteral(" WHERE ID=?"),
               values);
}

// A new row; the database gives it its ID.
void insertRow(ldb::Database& db, const MasterRows& t, const cGroupItem& group, const cSubItem& e) {
    const QStringList columns = rowColumns(t);
    // One placeholder is made per column, so the features get "?,?,?,?,?" and the specials one
    // more. Names cannot be bound as parameters and go into the text; the entry's data is bound.
    db.execute(QStringLiteral("INSERT INTO ") + nameOf(t.table) + QStringLiteral(" (") + columns.join(QLatin1Char(','))
                   + QStringLiteral(") VALUES (") + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))
                   + QLatin1Char(')'),
               rowValues(t, group, e));
}

} // namespace

void fInfoWinEx::DeleteTokusenRow(ldb::Database& db, const cSubItem& e) { deleteRow(db, kTokusenRows, e); }
void fInfoWinEx::UpdateTokusenRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e) {
    updateRow(db, kTokusenRows, group, e);
}
void fInfoWinEx::InsertTokusenRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e) {
    insertRow(db, kTokusenRows, group, e);
}
void fInfoWinEx::DeleteTokusyokuRow(ldb::Database& db, const cSubItem& e) { deleteRow(db, kTokusyokuRows, e); }
void fInfoWinEx::UpdateTokusyokuRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e) {
    updateRow(db, kTokusyokuRows, group, e);
}
void fInfoWinEx::InsertTokusyokuRow(ldb::Database& db, const cGroupItem& group, const cSubItem& e) {
    insertRow(db, kTokusyokuRows, group, e);
}

void fInfoWinEx::ReadSyumokuNames(ldb::Database& db, ConfigSettingType& cfg) {
    // ID 0 and 1 are the residential names, ID 2 and 3 the business ones; a missing
    // row leaves its name empty.
    for (int id = 0; id < 4; ++id) {
        // The ID splits into kind and slot: id / 2 picks the kind and id % 2 the name within it.
        // ID 3, for example, fills Syubetu[1].SyumokuName[1].
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ WHERE ID=") + QString::number(id),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        cfg.Syubetu[id / 2].SyumokuName[id % 2] = rs.eof() ? QString() : rs[u"名称"].text();
    }
    // The third kind has no rows in this table, so its names are emptied rather than left with
    // whatever cfg held before.
    cfg.Syubetu[2].SyumokuName[0].clear();
    cfg.Syubetu[2].SyumokuName[1].clear();
}

void fInfoWinEx::WriteSyumokuNames(ldb::Database& db, const ConfigSettingType& cfg) {
    // A row the table lacks is added, so that a name typed into an empty slot is kept.
    for (int id = 0; id < 4; ++id) {
        // Opened without the snapshot kind the read uses, because the row is changed through this
        // recordset.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ WHERE ID=") + QString::number(id));
        RecordsetCloser close(rs);
        if (rs.eof()) {
            rs.addNew();
            // The ID is set by hand, since the name's place is derived from it: the next read
            // looks for exactly this number.
            rs[u"ID"] = id;
        } else {
            rs.edit();
        }
        // Trimming affects only the stored text; cfg is const here and keeps the name as typed.
        rs[u"名称"] = cfg.Syubetu[id / 2].SyumokuName[id % 2].trimmed();
        rs.update();
    }
}

// Compares the window's copy with the settings in force, for the two kinds that have rows. Letter
// case is ignored, so a change from "abc" to "ABC" alone does not count as a change.
bool fInfoWinEx::SyumokuNamesChanged() const {
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 2; ++i)
            if (m_cfg.Syubetu[k].SyumokuName[i].compare(ConfigSetting.Syubetu[k].SyumokuName[i], Qt::CaseInsensitive) != 0)
                return true;
    return false;
}

// Entries are appended to what the tree already holds, so the caller passes a fresh one. It also
// refills m_searchFileNames, which the file name check of a later save depends on.
void fInfoWinEx::ReadTokusenMaster(ldb::Database& db, cItemStruct& tree) {
    for (int k = 0; k < 3; ++k) {
        cSubItems& items = groupOf(tree, k);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(k)
                                                 + QStringLiteral(" ORDER BY 表示順番 ASC,特選No ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
            // The key is the position in the sorted result, not 特選No, so two rows with the same
            // number still get different keys.
            const auto e = items.Add(QString::number(i), rs[u"特選名称"].text());
            e->setNumber(std::int32_t(rs[u"特選No"].toLong()));
            e->setOrder(std::int32_t(rs[u"表示順番"].toLong()));
            e->setVisible(rs[u"HP表示"].toBool());
            e->setTag(rs[u"ファイル名"].text());
            // The row ID is the link back to the database: updates and deletes find their row by
            // it.
            e->setAttrib(std::int32_t(rs[u"ID"].toLong()));
            e->setValue(false);
        }
    }
    // The list starts with one blank slot. The first row overwrites it and later rows append, so
    // three rows give three names, while an empty table leaves the single blank.
    m_searchFileNames = {QString()};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ファイル名 FROM 検索条件マスタ"), ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
        if (i >= m_searchFileNames.size())
            m_searchFileNames.append(QString());
        m_searchFileNames[i] = rs[u"ファイル名"].text();
    }
}

// Deleted entries lose their rows first, then every group is renumbered and each kept
// entry rewrites its row by ID, each added one gets a new row (and, when it has none, a
// page file name of its own).
void fInfoWinEx::WriteTokusenMaster(ldb::Database& db, cItemStruct& tree) {
    // This has to come before removeDeleted, which takes the deleted entries out of the tree and
    // with them the IDs needed here.
    for (const auto& group : tree.GroupItems())
        for (const auto& e : group->SubItems())
            if (e->Action() == 4 || e->Action() == 5)
                DeleteTokusenRow(db, *e);
    // All groups get their final order before the first row is written, because rowValues takes
    // the number and order from the entries.
    for (const auto& group : tree.GroupItems()) {
        cSubItems& items = group->SubItems();
        MasterTrees::removeDeleted(items);
        items.Relocate(false);
        MasterTrees::renumber(items);
    }
    for (const auto& group : tree.GroupItems()) {
        for (const auto& e : group->SubItems()) {
            // An Action below 2 stands for an entry that already has a row; what remains after the
            // deletions is inserted as new.
            if (e->Action() < 2) {
                UpdateTokusenRow(db, *group, *e);
            } else {
                // The name is stored in the tree at once, so the check for the next new entry sees
                // it as taken and two additions in one save cannot share a name.
                if (e->Tag().isEmpty())
                    e->setTag(MakeTokusenFileName(tree, e->Number()));
                InsertTokusenRow(db, *group, *e);
            }
        }
    }
}

// Counts upward from start until a name is free: with start 3 and "tokusen3" in use, the result is
// "tokusen4". Nothing is reserved; the caller must put the name into the tree.
QString fInfoWinEx::MakeTokusenFileName(cItemStruct& tree, int start) const {
    for (int n = start;; ++n) {
        const QString name = QStringLiteral("tokusen") + QString::number(n);
        if (IsTokusenFileNameFree(tree, name))
            return name;
    }
}

// A name must be unique over all groups, not just the entry's own, and also against the file names
// of 検索条件マスタ. Case is ignored, so "Tokusen3" blocks "tokusen3". Entries marked deleted no longer
// hold their name.
bool fInfoWinEx::IsTokusenFileNameFree(cItemStruct& tree, const QString& name) const {
    for (const auto& group : tree.GroupItems())
        for (const auto& e : group->SubItems())
            if (e->Action() < 4 && e->Tag().compare(name, Qt::CaseInsensitive) == 0)
                return false;
    for (const QString& used : m_searchFileNames)
        if (used.compare(name, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// Works like ReadTokusenMaster and also expects a fresh tree, but the tag comes from the disk
// instead of a column.
void fInfoWinEx::ReadTokusyokuMaster(ldb::Database& db, cItemStruct& tree) {
    for (int k = 0; k < 3; ++k) {
        cSubItems& items = groupOf(tree, k);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(k)
                                                 + QStringLiteral(" ORDER BY 表示順番 ASC,特色No ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
            const auto e = items.Add(QString::number(i), rs[u"特色名称"].text());
            e->setNumber(std::int32_t(rs[u"特色No"].toLong()));
            e->setOrder(std::int32_t(rs[u"表示順番"].toLong()));
            e->setVisible(rs[u"チラシ表示"].toBool());
            e->setAttrib(std::int32_t(rs[u"ID"].toLong()));
            e->setValue(false);
            // The icon's name is built from the kind and the stored 特色No, so it must be looked up
            // after setNumber. Tag and flag are set only when the file exists and passes the
            // check; otherwise the entry stays without an icon. The tag is not written back, as
            // kTokusyokuRows has no file column.
            const QString icon = m_iconFolder + MasterTrees::featureIconName(k, e->Number());
            if (QFile::exists(AppEnv::nativePath(icon)) && FeatureIcons::CheckIconFile(icon) == 0) {
                e->setTag(icon);
                e->setFlags(1);
            }
        }
    }
}

void fInfoWinEx::WriteTokusyokuMaster(ldb::Database& db, cItemStruct& tree) {
    // Counts groups by their position in the tree, which matches the kind numbers because the read
    // adds the groups in the order 0, 1, 2. It must advance for every group, even an empty one.
    int kind = 0;
    for (const auto& group : tree.GroupItems()) {
        for (const auto& e : group->SubItems()) {
            if (e->Action() == 4 || e->Action() == 5) {
                DeleteTokusyokuRow(db, *e);
                // The evaluation items refer to features by name, so a deletion is passed on with
                // an empty new name, while the entry is still in the tree.
                mShellKt::EditEvaluationItem(3, 3, e->Name(), QString(), kind);
            } else if (e->Action() == 1 && !e->BeforeName().isEmpty() && e->BeforeName() != e->Name()) {
                // Only a real rename is passed on: the old name must be known and differ from the
                // new one, here with case respected.
                mShellKt::EditEvaluationItem(2, 3, e->BeforeName(), e->Name(), kind);
            }
        }
        MasterTrees::removeDeleted(group->SubItems());
        ++kind;
    }
    // Each group can be renumbered and written in one go, since no step here looks into another
    // group as the file name search of the specials does.
    for (const auto& group : tree.GroupItems()) {
        cSubItems& items = group->SubItems();
        items.Relocate(false);
        MasterTrees::renumber(items);
        for (const auto& e : items) {
            if (e->Action() < 2)
                UpdateTokusyokuRow(db, *group, *e);
            else
                InsertTokusyokuRow(db, *group, *e);
        }
    }
}

namespace {

// Flattens each row into one string, so that table states can be compared as plain string lists.
QStringList storedRows(ldb::Database& db, const QString& sql, std::initializer_list<const char16_t*> columns) {
    QStringList rows;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        // A null is given its own text so that it differs from an empty string. The separator is a
        // control character, which keeps the cells "a","bc" apart from "ab","c".
        for (const char16_t* c : columns)
            cells << (rs[c].isNull() ? QStringLiteral("<null>") : rs[c].text());
        rows << cells.join(QChar(0x1F));
    }
    return rows;
}

} // namespace

// Sorting by ID makes the list independent of 表示順番, so an unchanged table yields the same list
// each time. A column read here must also be named in the SELECT.
QStringList fInfoWinEx::StoredTokusenRows(ldb::Database& db) {
    return storedRows(db,
                      QStringLiteral("SELECT ID,切替フラグ,特選No,特選名称,ファイル名,HP表示,表示順番 FROM 特選マスタ "
                                     "ORDER BY ID"),
                      {u"ID", u"切替フラグ", u"特選No", u"特選名称", u"ファイル名", u"HP表示", u"表示順番"});
}

QStringList fInfoWinEx::StoredTokusyokuRows(ldb::Database& db) {
    return storedRows(db,
                      QStringLiteral("SELECT ID,種別番号,特色No,特色名称,チラシ表示,表示順番 FROM 特色マスタ ORDER BY ID"),
                      {u"ID", u"種別番号", u"特色No", u"特色名称", u"チラシ表示", u"表示順番"});
}

void fInfoWinEx::ReloadTokuMasters(ldb::Database& db) {
    {
        // The block only reads, so it ends without a commit, and the transaction is over before
        // the window is refreshed.
        ldb::Transaction read(db);  // one snapshot for the trees and the rows
        // The reads append, so without a new tree every entry would appear twice after a reload.
        m_tokusen = cItemStruct();
        ReadTokusenMaster(db, m_tokusen);
        m_tokusenRows = StoredTokusenRows(db);
        m_tokusyoku = cItemStruct();
        ReadTokusyokuMaster(db, m_tokusyoku);
        m_tokusyokuRows = StoredTokusyokuRows(db);
    }
    // The snapshots are copied from the freshly read trees, so the window starts again with
    // nothing changed.
    mItemStruct::CopyItemStruct(m_tokusen, m_tokusenSnap);
    mItemStruct::CopyItemStruct(m_tokusyoku, m_tokusyokuSnap);
    for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it) {
        const QString& key = it.key();
        // "Syumoku_" has eight characters, so exactly one digit may follow: "Syumoku_2" is
        // refreshed from the specials, "Syumoku_12" is not.
        if (key.startsWith(u"Syumoku_") && key.size() == 9 && key.at(8).isDigit())
            RefreshNodeCount(it.value(), m_tokusen);
        else if (key.startsWith(u"Tokusyoku_"))
            RefreshNodeCount(it.value(), m_tokusyoku);
    }
    // Selecting the current node again makes its page show the new entries in place of those just
    // replaced.
    if (m_tree && m_tree->currentItem())
        NodeSelected(m_tree->currentItem());
}

// The specials and features come last because ReloadTokuMasters ends by showing the current node
// again; by then the contact statuses and rail lines must be reloaded too.
void fInfoWinEx::ReloadCommittedMasters(ldb::Database& db) {
    m_contact = cItemStruct();
    ReadJokyoMaster(db, m_contact);
    mItemStruct::CopyItemStruct(m_contact, m_contactSnap);
    // The lookup gives null when the node does not exist, and the count is then skipped.
    if (QTreeWidgetItem* n = m_nodes.value(QStringLiteral("Custmer_Tokusyoku")))
        RefreshNodeCount(n, m_contact);
    if (IRailLines* lines = IRailLines::installed())
        lines->Load(db, m_rails, m_railsSnap);
    ReloadTokuMasters(db);
}

void fInfoWinEx::ReadJokyoMaster(ldb::Database& db, cItemStruct& tree) {
    // The contact statuses live in a single group with the fixed number 10; WriteJokyoMaster must
    // use the same one.
    cSubItems& items = groupOf(tree, 10);
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM 接客状況マスタ ORDER BY 表示順番"), ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
        const auto e = items.Add(QString::number(i), rs[u"状況名称"].text());
        // The row ID is not kept, unlike in the other masters, because the save replaces the whole
        // table instead of updating single rows.
        e->setNumber(std::int32_t(rs[u"状況No"].toLong()));
        e->setOrder(std::int32_t(rs[u"表示順番"].toLong()));
        e->setValue(false);
        const QString icon = m_iconFolder + ImageObject().SymbolString() + QString::number(e->Number()) + QStringLiteral(".ico");
        if (QFile::exists(AppEnv::nativePath(icon)) && FeatureIcons::CheckIconFile(icon) == 0) {
            e->setTag(icon);
            e->setFlags(1);
        }
    }
}

void fInfoWinEx::WriteJokyoMaster(ldb::Database& db, cItemStruct& tree) {
    // If the tree has no group 10, an empty one is added here and the table ends up empty.
    cSubItems& items = groupOf(tree, 10);
    MasterTrees::removeDeleted(items);
    items.Relocate(false);
    MasterTrees::renumber(items);
    // All rows go and the kept entries are written anew, so Action needs no look. This relies on
    // the caller's transaction: without it, a failure in the loop below would leave the table
    // partly filled.
    db.execute(QStringLiteral("DELETE FROM 接客状況マスタ"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("接客状況マスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
    RecordsetCloser close(rs);
    for (const auto& e : items) {
        rs.addNew();
        // Number and order both take the new position, so 状況No changes when entries are moved or
        // removed.
        rs[u"状況No"] = e->Order();
        rs[u"状況名称"] = e->Name();
        rs[u"表示順番"] = e->Order();
        rs.update();
    }
}
