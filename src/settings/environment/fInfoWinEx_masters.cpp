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
#include "platform/db/Transaction.h"
#include "platform/os/AppEnv.h"
#include "settings/environment/MasterTrees.h"
#include "settings/mShellKt_rank.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mItemStruct.h"

namespace {

cSubItems& groupOf(cItemStruct& tree, int number) {
    const QString key = QString::number(number);
    auto group = tree.GroupItems().findItem(0, key);
    if (!group) {
        group = tree.GroupItems().Add(key, QString());
        group->setNumber(number);
    }
    return group->SubItems();
}

} // namespace

void fInfoWinEx::ReadSyumokuNames(ldb::Database& db, ConfigSettingType& cfg) {
    // ID 0 and 1 are the residential names, ID 2 and 3 the business ones; a missing
    // row leaves its name empty.
    for (int id = 0; id < 4; ++id) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ WHERE ID=") + QString::number(id),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        cfg.Syubetu[id / 2].SyumokuName[id % 2] = rs.eof() ? QString() : rs[u"名称"].text();
    }
    cfg.Syubetu[2].SyumokuName[0].clear();
    cfg.Syubetu[2].SyumokuName[1].clear();
}

void fInfoWinEx::WriteSyumokuNames(ldb::Database& db, const ConfigSettingType& cfg) {
    // A row the table lacks is added, so that a name typed into an empty slot is kept.
    for (int id = 0; id < 4; ++id) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 種目マスタ WHERE ID=") + QString::number(id));
        RecordsetCloser close(rs);
        if (rs.eof()) {
            rs.addNew();
            rs[u"ID"] = id;
        } else {
            rs.edit();
        }
        rs[u"名称"] = cfg.Syubetu[id / 2].SyumokuName[id % 2].trimmed();
        rs.update();
    }
}

bool fInfoWinEx::SyumokuNamesChanged() const {
    for (int k = 0; k < 2; ++k)
        for (int i = 0; i < 2; ++i)
            if (m_cfg.Syubetu[k].SyumokuName[i].compare(ConfigSetting.Syubetu[k].SyumokuName[i], Qt::CaseInsensitive) != 0)
                return true;
    return false;
}

void fInfoWinEx::ReadTokusenMaster(ldb::Database& db, cItemStruct& tree) {
    for (int k = 0; k < 3; ++k) {
        cSubItems& items = groupOf(tree, k);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(k)
                                                 + QStringLiteral(" ORDER BY 表示順番 ASC,特選No ASC"),
                                             ldb::RecordsetKind::Snapshot);
        RecordsetCloser close(rs);
        for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
            const auto e = items.Add(QString::number(i), rs[u"特選名称"].text());
            e->setNumber(std::int32_t(rs[u"特選No"].toLong()));
            e->setOrder(std::int32_t(rs[u"表示順番"].toLong()));
            e->setVisible(rs[u"HP表示"].toBool());
            e->setTag(rs[u"ファイル名"].text());
            e->setAttrib(e->Number());
            e->setValue(false);
        }
    }
    m_searchFileNames = {QString()};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ファイル名 FROM 検索条件マスタ"), ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
        if (i >= m_searchFileNames.size())
            m_searchFileNames.append(QString());
        m_searchFileNames[i] = rs[u"ファイル名"].text();
    }
}

// The rows of one kind are written anew from the renumbered group: the table has no
// row key of its own, and every kept row is rewritten in any case.
void fInfoWinEx::WriteTokusenMaster(ldb::Database& db, cItemStruct& tree) {
    for (const auto& group : tree.GroupItems()) {
        cSubItems& items = group->SubItems();
        MasterTrees::removeDeleted(items);
        items.Relocate(false);
        MasterTrees::renumber(items);
        db.execute(QStringLiteral("DELETE FROM 特選マスタ WHERE 切替フラグ=") + QString::number(group->Number()));
        ldb::Recordset rs = db.openRecordset(QStringLiteral("特選マスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
        RecordsetCloser close(rs);
        for (const auto& e : items) {
            if ((e->Action() & 2) != 0 && e->Tag().isEmpty())
                e->setTag(MakeTokusenFileName(tree, e->Number()));
            rs.addNew();
            rs[u"切替フラグ"] = group->Number();
            rs[u"特選No"] = e->Order();
            rs[u"特選名称"] = e->Name();
            rs[u"ファイル名"] = e->Tag();
            rs[u"HP表示"] = e->Visible();
            rs[u"表示順番"] = e->Order();
            rs.update();
        }
    }
}

QString fInfoWinEx::MakeTokusenFileName(cItemStruct& tree, int start) const {
    for (int n = start;; ++n) {
        const QString name = QStringLiteral("tokusen") + QString::number(n);
        if (IsTokusenFileNameFree(tree, name))
            return name;
    }
}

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
            e->setAttrib(e->Number());
            e->setValue(false);
            const QString icon = m_iconFolder + MasterTrees::featureIconName(k, e->Number());
            if (QFile::exists(AppEnv::nativePath(icon)) && FeatureIcons::CheckIconFile(icon) == 0) {
                e->setTag(icon);
                e->setFlags(1);
            }
        }
    }
}

void fInfoWinEx::WriteTokusyokuMaster(ldb::Database& db, cItemStruct& tree) {
    int kind = 0;
    for (const auto& group : tree.GroupItems()) {
        for (const auto& e : group->SubItems()) {
            if (e->Action() == 4 || e->Action() == 5)
                mShellKt::EditEvaluationItem(3, 3, e->Name(), QString(), kind);
            else if (e->Action() == 1 && !e->BeforeName().isEmpty() && e->BeforeName() != e->Name())
                mShellKt::EditEvaluationItem(2, 3, e->BeforeName(), e->Name(), kind);
        }
        cSubItems& items = group->SubItems();
        MasterTrees::removeDeleted(items);
        items.Relocate(false);
        MasterTrees::renumber(items);
        db.execute(QStringLiteral("DELETE FROM 特色マスタ WHERE 種別番号=") + QString::number(group->Number()));
        ldb::Recordset rs = db.openRecordset(QStringLiteral("特色マスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
        RecordsetCloser close(rs);
        for (const auto& e : items) {
            rs.addNew();
            rs[u"種別番号"] = group->Number();
            rs[u"特色No"] = e->Order();
            rs[u"特色名称"] = e->Name();
            rs[u"チラシ表示"] = e->Visible();
            rs[u"表示順番"] = e->Order();
            rs.update();
        }
        ++kind;
    }
}

namespace {

QStringList storedRows(ldb::Database& db, const QString& sql, std::initializer_list<const char16_t*> columns) {
    QStringList rows;
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (; !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const char16_t* c : columns)
            cells << (rs[c].isNull() ? QStringLiteral("<null>") : rs[c].text());
        rows << cells.join(QChar(0x1F));
    }
    return rows;
}

} // namespace

QStringList fInfoWinEx::StoredTokusenRows(ldb::Database& db) {
    return storedRows(db,
                      QStringLiteral("SELECT 切替フラグ,特選No,特選名称,ファイル名,HP表示,表示順番 FROM 特選マスタ "
                                     "ORDER BY 切替フラグ,特選No,表示順番,特選名称,ファイル名,HP表示"),
                      {u"切替フラグ", u"特選No", u"特選名称", u"ファイル名", u"HP表示", u"表示順番"});
}

QStringList fInfoWinEx::StoredTokusyokuRows(ldb::Database& db) {
    return storedRows(db,
                      QStringLiteral("SELECT 種別番号,特色No,特色名称,チラシ表示,表示順番 FROM 特色マスタ "
                                     "ORDER BY 種別番号,特色No,表示順番,特色名称,チラシ表示"),
                      {u"種別番号", u"特色No", u"特色名称", u"チラシ表示", u"表示順番"});
}

void fInfoWinEx::ReloadTokuMasters(ldb::Database& db) {
    {
        ldb::Transaction read(db);  // one snapshot for the trees and the rows
        m_tokusen = cItemStruct();
        ReadTokusenMaster(db, m_tokusen);
        m_tokusenRows = StoredTokusenRows(db);
        m_tokusyoku = cItemStruct();
        ReadTokusyokuMaster(db, m_tokusyoku);
        m_tokusyokuRows = StoredTokusyokuRows(db);
    }
    mItemStruct::CopyItemStruct(m_tokusen, m_tokusenSnap);
    mItemStruct::CopyItemStruct(m_tokusyoku, m_tokusyokuSnap);
    for (auto it = m_nodes.cbegin(); it != m_nodes.cend(); ++it) {
        const QString& key = it.key();
        if (key.startsWith(u"Syumoku_") && key.size() == 9 && key.at(8).isDigit())
            RefreshNodeCount(it.value(), m_tokusen);
        else if (key.startsWith(u"Tokusyoku_"))
            RefreshNodeCount(it.value(), m_tokusyoku);
    }
    if (m_tree && m_tree->currentItem())
        NodeSelected(m_tree->currentItem());
}

void fInfoWinEx::ReadJokyoMaster(ldb::Database& db, cItemStruct& tree) {
    cSubItems& items = groupOf(tree, 10);
    ldb::Recordset rs =
        db.openRecordset(QStringLiteral("SELECT * FROM 接客状況マスタ ORDER BY 表示順番"), ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
        const auto e = items.Add(QString::number(i), rs[u"状況名称"].text());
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
    cSubItems& items = groupOf(tree, 10);
    MasterTrees::removeDeleted(items);
    items.Relocate(false);
    MasterTrees::renumber(items);
    db.execute(QStringLiteral("DELETE FROM 接客状況マスタ"));
    ldb::Recordset rs = db.openRecordset(QStringLiteral("接客状況マスタ"), ldb::RecordsetKind::Dynaset, ldb::AppendOnly);
    RecordsetCloser close(rs);
    for (const auto& e : items) {
        rs.addNew();
        rs[u"状況No"] = e->Order();
        rs[u"状況名称"] = e->Name();
        rs[u"表示順番"] = e->Order();
        rs.update();
    }
}
