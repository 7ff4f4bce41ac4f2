/*
 * Maps a list number to its ランクマスタ table, puts that list's names into combos, and adds, renames or
 * deletes entries in 評価条件マスタ. The plain fill, the statement and the editor go through fRankMast
 * with the suffix worked out here. The name fill builds its own SQL over several lists of the
 * unsuffixed table and puts the old text back through RestoreComboText.
 */
#include "settings/mShellKt_rank.h"

#include <QComboBox>

#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_forms.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/DbTypes.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "settings/fRankMast.h"

namespace mShellKt {

// There is no range check: 3 or 19 gives the selected number, while 16, 21, 0 or a negative list
// falls through to the empty suffix.
QString RankTableSuffix(int list) {
    const bool customerList = (list >= 1 && list <= 5) || list == 15 || (list >= 18 && list <= 20);
    return customerList ? StoreTables::SelectNumber() : QString();
}

void FillRankCombo(QComboBox* combo, int list, ldb::Database& db) {
    fRankMast::RefreshList(combo, true, db, list, RankTableSuffix(list));
}

QString RankListStatement(int list) { return fRankMast::ListStatement(list, RankTableSuffix(list)); }

void ShowRankMaster(int list, const QString& title, QComboBox* combo) {
    // The editor is one shared object, so mode, title and data set are set on every call; a value
    // left out would stay from the previous list.
    fRankMast& editor = fRankMast::shared();
    editor.setMode(list);
    editor.setTitle(title);
    editor.setSelectNo(RankTableSuffix(list));
    editor.SubLoad(combo);
    ldb::Database none;
    FillRankCombo(combo, list, none);
}

void RestoreComboText(QComboBox* combo, const QString& text) {
    auto* vb = qobject_cast<VbComboBox*>(combo);
    if (!combo->isEditable()) {
        const int index = FindComboIndex(combo, text, true);
        if (vb)
            vb->setListIndex(index);
        else
            combo->setCurrentIndex(index);
    } else if (vb) {
        vb->setText(text);
    } else {
        combo->setEditText(text);
    }
}

void FillRankNameCombo(QComboBox* combo, int list, ldb::Database& db) {
    // Remembers who opened the database: a handle that came in open is left open, on success and
    // on failure.
    const bool opened = !db.isSet();
    try {
        if (opened)
            OpenMainDatabase(db);
        QList<int> lists;
        // Any variant asks for its whole group, so 17 gives the same names as 6 or 22. Another
        // number throws before the combo is cleared, so its items stay and the message is shown.
        if (list == 6 || list == 17 || list == 22)
            lists = {6, 17, 22};
        else if (list == 7 || list == 23)
            lists = {7, 23};
        else if (list == 12 || list == 24)
            lists = {12, 24};
        else
            throw VbError(3078, QStringLiteral("入力テーブルまたはクエリが見つかりません。"));
        QString sql = QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE ");
        // List 7 gives 切替フラグ=7 OR 切替フラグ=23.
        for (int i = 0; i < lists.size(); ++i)
            sql += (i ? QStringLiteral(" OR 切替フラグ=") : QStringLiteral("切替フラグ=")) + QString::number(lists[i]);
        // Grouping folds a name used by several variants into one row. The sort then needs
        // aggregates: a name found under 6 and 22 sorts with 6, and by its lowest 表示順位 of the two.
        sql += QStringLiteral(" GROUP BY ランク名称 ORDER BY MIN(切替フラグ),MIN(表示順位)");
        auto* vb = qobject_cast<VbComboBox*>(combo);
        // Has to be read before clear(), which also empties the edit text.
        const QString remembered = vb ? vb->text() : combo->currentText();
        {
            // The inner block ends the recordset before the database is closed below.
            ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
            RecordsetCloser close(rs);
            combo->clear();
            combo->addItem(QString());
            for (; !rs.eof(); rs.moveNext())
                combo->addItem(rs[u"ランク名称"].text());
        }
        RestoreComboText(combo, remembered);
        if (opened)
            CloseObjects(db);
    } catch (const std::exception& e) {
        const auto [number, description] = errorInfo(e);
        // A second failure while closing is swallowed so that the first error is the one shown;
        // the handle is then reset to unset.
        if (opened)
            try { CloseObjects(db); } catch (...) { db = {}; }
        MsgBox::show(QStringLiteral("ErrNumber：") + QString::number(number) + QStringLiteral("\nErrDescription：")
                         + description,
                     MsgBox::vbCritical, QStringLiteral("取得失敗"));
    }
}

void EditEvaluationItem(int mode, long category, const QString& name, const QString& newName, int kind) {
    ldb::Database db;
    OpenIfNone own(db);
    if (mode == 1) {
        // No look-up for an existing name is made before the new row is added.
        ldb::Recordset rs = db.openRecordset(QStringLiteral("評価条件マスタ"), ldb::RecordsetKind::Dynaset,
                                             ldb::AppendOnly);
        RecordsetCloser close(rs);
        rs.addNew();
        rs[u"評価タイプ"] = 1;
        rs[u"物件種別"] = kind;
        rs[u"評価カテゴリ"] = qint64(category);
        rs[u"評価名称"] = name;
        rs.update();
        return;
    }
    if (mode != 2 && mode != 3)
        return;
    // The name travels as a bound value.
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM 評価条件マスタ WHERE 評価タイプ=1 AND 評価カテゴリ=? AND 物件種別=? AND 評価名称=?"),
        ldb::RecordsetKind::Dynaset, 0, {qint64(category), kind, name});
    RecordsetCloser close(rs);
    // Renaming or deleting an item that does not exist is no error and changes nothing.
    if (rs.eof())
        return;
    if (mode == 2) {
        rs.edit();
        rs[u"評価名称"] = newName;
        rs.update();
    } else {
        rs.deleteCurrent();
    }
}

} // namespace mShellKt
