// fTouMast: the member work table (a TEMP table of this process's handle), the member
// list over it, the count panel, the member status and the property window's
// call-back when a member opened from the list is closed again.

#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <optional>

#include "building/fTouMast.h"
#include "core/config/ConfigSetting.h"
#include "core/config/CurrentProperty.h"
#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_buildings.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "property/register/IEstMast.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/search/cSQLUtilities.h"
#include "ui/WaitPointer.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The name under which MakeDmyTable asks the schema registry for the table; the table itself is
// created as WorkTableName.
const QString kWorkTableBase = QStringLiteral("棟マスタワーク_");

QString n(qint64 v) { return QString::number(v); }

} // namespace

// Bracketed, so the result goes straight into SQL text. Comparisons with the names the database
// lists use the bare WorkTableName instead, as DropWorkTables does.
QString fTouMast::workTable() const {
    return ldb::sqltext::bracketName(WorkTableName);
}

// A bare condition without WHERE or AND. It works only in a statement that has 棟物件 in its FROM
// clause, as the INSERT of MemberTableRebuild has.
QString fTouMast::linkedProperty() {
    // Every linked property either table holds, whatever its kind: a member whose kind
    // was changed elsewhere stays listed, and a reflection writes the building's kind back.
    return u"棟物件.物件番号 IN (SELECT 物件番号 FROM T_取扱物件 UNION SELECT 物件番号 FROM T_不要物件)"_qs;
}

// ---- the work table ----

void fTouMast::MakeDmyTable(ldb::Database& db) {
    // A failure is shown here and not passed on, so the caller continues without knowing whether
    // the table exists.
    try {
        ldb::SchemaRegistry::instance().ensureTemp(db, kWorkTableBase, WorkTableName);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"MakeDmyTable"_qs, .parent = this, .warnLevel = true});
    }
}

void fTouMast::DropWorkTables(ldb::Database& db) {
    // Only this window's own tables: the prefix and an opening time, nothing more, so a
    // user whose name begins another's never drops the other's table.
    const QRegularExpression own(u"^"_qs + QRegularExpression::escape(WorkTablePrefix) + u"[0-9]{6}$"_qs);
    // The names are collected before the first drop. If they cannot be read, nothing is dropped
    // and no message appears, as this is mere tidying up.
    QStringList names;
    try {
        names = db.tempTableNames();
    } catch (const AppError&) {
        return;
    }
    for (const QString& name : names) {
        // The current table is recognised by its exact name, the others by the pattern. The
        // pattern is anchored at both ends: the prefix followed by 093015 matches, while the
        // prefix followed by 0930151 or by a further name does not.
        if (name != WorkTableName && !own.match(name).hasMatch())
            continue;
        // Each drop has its own try, so one table that refuses does not keep the rest from being
        // dropped.
        try {
            db.execute(u"DROP TABLE "_qs + ldb::sqltext::bracketName(name));
        } catch (const AppError&) {
            // a table that cannot be dropped goes with the handle
        }
    }
}

// Errors are thrown to the caller; MemberTableMake shows them. With a touNo of 0 or less nothing
// is inserted, so the table ends up empty or holding just the kept exclusions.
void fTouMast::MemberTableRebuild(qint64 touNo, bool keepExcluded) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Kept exclusions stay (and so are not listed again); every other row is read anew.
    db.execute(u"DELETE FROM "_qs + workTable() + (keepExcluded ? u" WHERE 削除フラグ<>1"_qs : QString()));
    if (touNo > 0) {
        // Members from either property table, each once.
        db.execute(u"INSERT INTO "_qs + workTable() + u" (物件No) SELECT 棟物件.物件番号 FROM 棟物件 WHERE 棟物件.棟番号="_qs
                   + n(touNo) + u" AND "_qs + linkedProperty() + u" AND 棟物件.物件番号 NOT IN (SELECT 物件No FROM "_qs
                   + workTable() + u")"_qs);
    }
    mShellKt::CloseObjects(db);
}

void fTouMast::MemberTableMake(qint64 touNo, bool keepExcluded) {
    // A number of 0 or less means the building in the window. An empty or non-numeric box gives 0
    // again, and the rebuild then just clears the table.
    if (touNo <= 0)
        touNo = ctl<VbTextBox>(u"txtTouNo"_qs)->text().toLongLong();
    // Held in an optional so that reset() can end the hourglass before TouRowFind, while an
    // exception on the way would still end it.
    std::optional<WaitPointer> wait(std::in_place);  // until the member list is queried
    try {
        MemberTableRebuild(touNo, keepExcluded);
    } catch (const AppError& e) {
        showError(e, {.title = u"エラー情報"_qs, .procedure = u"RefreshBukkenList"_qs, .parent = this, .warnLevel = true});
    }
    // This runs after a failed rebuild too, so the list shows whatever the work table holds by
    // then.
    MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
    wait.reset();
    TouRowFind(touNo, false);
}

// ---- member status ----

bool fTouMast::ReadMemberStatus(qint64 no, qint32& cls, QString& checked, bool& hp, qint32& kind) {
    // The result is true when the property is in neither table, not when it was found. In that
    // case the output arguments keep the caller's values. Database errors are thrown to the
    // caller.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const QString cols = u"SELECT 物件番号,物件分類,確認日,HP公開,種別 FROM "_qs;
    ldb::Recordset rs = db.openRecordset(cols + u"T_取扱物件 WHERE 物件番号="_qs + n(no) + u" UNION "_qs + cols
                                         + u"T_不要物件 WHERE 物件番号="_qs + n(no));
    // Kept in a variable because the recordset is closed before the function returns.
    const bool missing = rs.eof();
    if (!missing) {
        cls = rs[u"物件分類"].value().toInt();
        checked = rs[u"確認日"].value().isNull() ? QString() : rs[u"確認日"].value().toString();
        hp = rs[u"HP公開"].value().toBool();
        kind = rs[u"種別"].value().toInt();
    }
    rs.close();
    mShellKt::CloseObjects(db);
    return missing;
}

void fTouMast::CountPanelRefresh() {
    // Stopped first, so the timer does not fire again for this refresh while the counting runs.
    m_tmrThread->stop();
    int normal = 0, stopped = 0, talks = 0, closed = 0;
    int hpTotal = 0, hpNormal = 0, hpTalks = 0, hpClosed = 0;
    // Indexed by 公開オプション: 0 一般, 1 メール, 2 会員, 3 ラフ.
    std::array<int, 4> options{};
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const cSQLUtilities queries;
        // UNION ALL is essential. Just three status columns are selected, and a plain UNION would
        // merge two members with the same three values into one row and count them once.
        QString sql = queries.GetQueryCollection(u"tms0"_qs) + u" WHERE 削除フラグ<>1"_qs + u" UNION ALL "_qs
                      + queries.GetQueryCollection(u"tms1"_qs) + u" WHERE 削除フラグ<>1"_qs;
        // The order of the replacements matters. Were 棟物件 replaced first, 棟物件.物件番号 would no longer
        // be found, and the query would ask the work table for a column 物件番号 where its number
        // column is 物件No.
        sql.replace(u"棟物件.物件番号"_qs, u"棟物件.物件No"_qs)
            .replace(u"棟物件"_qs, workTable())
            .replace(u"[[ %DispColum% ]]"_qs, u"物件分類,HP公開,公開オプション"_qs);
        ldb::Recordset rs = db.openRecordset(sql);
        while (!rs.eof()) {
            const bool hp = rs[u"HP公開"].value().toBool();
            // Example: the rows (0, published, option 2), (1, unpublished) and (3, published) give
            // 通常 1, 商談中 1 and 部屋止 1, with a published total of 1 and 会員 1.
            switch (rs[u"物件分類"].value().toInt()) {
            case 0:
                ++normal;
                if (hp) {
                    ++hpNormal;
                    ++hpTotal;
                    bool ok = false;
                    const int option = rs[u"公開オプション"].value().toString().toInt(&ok);
                    // An option that is no number or lies outside 0 to 3 is left out here, though
                    // the row is already in hpNormal. The four option counts can therefore add up
                    // to less than the published 通常 count.
                    if (ok && option >= 0 && option <= 3)
                        ++options[option];
                }
                break;
            case 1:
                ++talks;
                if (hp) {
                    ++hpTalks;
                    ++hpTotal;
                }
                break;
            case 2:
                ++closed;
                if (hp) {
                    ++hpClosed;
                    ++hpTotal;
                }
                break;
            // 部屋止 does not enter the published counts, even when its HP公開 is set.
            case 3:
                ++stopped;
                break;
            default:
                break;
            }
            rs.moveNext();
        }
        rs.close();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        // The panel keeps its old text; the window stays usable.
        Logger().WarnOut(u"CountPanelRefresh"_qs, errorInfo(e).number, errorInfo(e).description);
        return;
    }
    setPanelTexts(ctl<VbTextBox>(u"txtBukkenName"_qs)->text() + u" < 通常 "_qs + n(normal) + u" ： 部屋止 "_qs + n(stopped)
                      + u" ： 商談中 "_qs + n(talks) + u" ： 成約済 "_qs + n(closed) + u" >"_qs,
                  u"HP公開物件数 "_qs + n(hpTotal) + u" 件"_qs + u" < 通常 "_qs + n(hpNormal) + u" ( 一般 "_qs + n(options[0])
                      + u" / メール "_qs + n(options[1]) + u" / 会員 "_qs + n(options[2]) + u" / ラフ "_qs
                      + n(options[3]) + u" )"_qs + u" ： 商談中 "_qs + n(hpTalks) + u" ： 成約済 "_qs + n(hpClosed)
                      + u" >"_qs);
}

// ---- opening a member and its return ----

void fTouMast::MemberOpen(int row, int col) {
    FlexGrid* g = m_memberGrid;
    // Row 0 is the heading, so a grid of one row has no member to open.
    if (g->Rows() <= 1 || row < 1 || col < 0)
        return;
    const QString key = g->ColKey(col);
    if (key == u"選択" || (key != u"物件コード" && key != u"物件番号"))
        return;
    // The number is read from its own column, whichever of the two opening columns was used.
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (noCol < 0)
        return;
    MemberBukkenNo = g->TextMatrix(row, noCol).toLongLong();
    // The program's current property takes the row's number and 物件分類, shown as its
    // name or held as its number.
    CurrentProperty.BukkenNo = qint32(MemberBukkenNo);
    if (const int clsCol = g->ColIndex(u"物件分類"_qs); clsCol >= 0) {
        // The position in this list is the 物件分類 value, so the order must stay: 成約済 gives 2, 部屋止
        // gives 3. A text not in the list is read as a number.
        static const QStringList names{u"通常"_qs, u"商談中"_qs, u"成約済"_qs, u"部屋止"_qs};
        const QString shown = g->DisplayText(row, clsCol).trimmed();
        const qsizetype at = names.indexOf(shown);
        CurrentProperty.Bunrui = qint16(at >= 0 ? at : qint64(VbConvert::Val(g->TextMatrix(row, clsCol))));
    }
    qint32 cls = 0, kind = 0;
    QString checked;
    bool hp = false;
    try {
        if (ReadMemberStatus(MemberBukkenNo, cls, checked, hp, kind)) {
            const int shown = ConfigSetting.BCodeMode == 0 ? noCol : g->ColIndex(u"物件コード"_qs);
            MsgBox::show(g->TextMatrix(row, shown) + u"は「削除」されています！！"_qs, MsgBox::vbCritical,
                         u"物件データチェック"_qs, this);
            return;
        }
    } catch (const AppError& e) {
        showError(e, {.title = u"物件データチェック"_qs, .procedure = u"MemberOpen"_qs, .parent = this});
        return;
    }
    // Checked before any window is touched, so a member with a kind outside 0 to 2 leaves an
    // already open member window alone.
    if (kind < 0 || kind > 2) {
        MsgBox::show(u"「種別」データが異常です！！"_qs, MsgBox::vbCritical, u"物件データチェック"_qs, this);
        return;
    }
    // The previous member window goes before the next one is made, so MemberWindow refers to one
    // window at a time.
    delete MemberWindow.data();
    // Disabled while the property window is built, so a further click cannot start a second
    // opening.
    setEnabled(false);
    {
        WaitPointer wait;
        MemberWindow = openProperty(qint32(MemberBukkenNo), false, this);
    }
    setEnabled(true);
    // Hidden only if a window really came up; otherwise the user would be left with neither.
    // Check_Est_Status shows this window again.
    if (MemberWindow)
        hide();
}

void fTouMast::Check_Est_Status() {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const QString no = n(MemberBukkenNo);
        // The member's row is taken out first and put back only if the property still qualifies,
        // so it cannot end up listed twice. The rest of the work table stays as it is.
        db.execute(u"DELETE FROM "_qs + workTable() + u" WHERE 物件No="_qs + no);
        // The combo's position serves as the 種別 number. Unlike linkedProperty, this test asks for
        // the building's kind as well.
        const QString kind = n(ctl<VbComboBox>(u"cmbSyubetu"_qs)->listIndex());
        bool found = false;
        for (const QString& table : {u"T_取扱物件"_qs, u"T_不要物件"_qs}) {
            ldb::Recordset rs = db.openRecordset(u"SELECT 物件番号 FROM "_qs + table + u" WHERE 種別 = "_qs + kind
                                                 + u" AND 物件番号= "_qs + no);
            found = !rs.eof();
            rs.close();
            if (found)
                break;
        }
        if (found)
            db.execute(u"INSERT INTO "_qs + workTable() + u" (物件No) VALUES ( "_qs + no + u")"_qs);
        MemberListQuery(u"WHERE "_qs + workTable() + u".削除フラグ<>1"_qs);
        const qint64 touNo = ctl<VbTextBox>(u"txtTouNo"_qs)->text().toLongLong();
        RangeShow(touNo, db);
        if (const int col = m_memberGrid->ColIndex(u"物件番号"_qs); col >= 0) {
            const int row = m_memberGrid->FindRow(no, 1, col, true, true);
            // Row 0 is the heading, so only a positive result is a member to select. A member that
            // has dropped out of the list leaves the selection alone.
            if (row > 0) {
                m_memberGrid->Select(row, 1, row, m_memberGrid->Cols() - 1);
                m_memberGrid->setTopRow(row);
            }
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.buttons = MsgBox::vbCritical, .procedure = u"Check_Est_Status"_qs, .parent = this, .warnLevel = true});
    }
    // Outside the try, so the window hidden by MemberOpen comes back after an error too.
    show();
}
