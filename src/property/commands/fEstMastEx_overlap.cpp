// fEstMastEx: the duplicate check. The shown values, saved or not, become the only row
// of 重複チェックリスト, a TEMP table of this process with the columns of T_取扱物件
// (each process sees its own row), and the duplicate window "fEstOverlap" searches the
// stored properties for it. Neither the register's state nor the stored row changes.

#include <QApplication>
#include <QScopeGuard>
#include <QStatusBar>

#include "core/log/ErrorInfo.h"
#include "core/log/NamedCall.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "property/register/fEstMastEx.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"

namespace {

const QString kWorkTable = QStringLiteral("重複チェックリスト");

// The work table on the handle, made once per process from the property table's columns.
void ensureWorkTable(ldb::Database& db) {
    if (db.tempTableNames().contains(kWorkTable, Qt::CaseInsensitive))
        return;
    ldb::TableDef def = db.tableDef(QStringLiteral("T_取扱物件"));
    def.name = kWorkTable;
    db.createTempTable(def);
}

// The open duplicate-check window, found by its name (it belongs to another folder).
QWidget* overlapWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"fEstOverlap" && !w->isHidden())
            return w;
    return nullptr;
}

} // namespace

int fEstMastEx::OverlapFormClose() {
    QWidget* w = m_masterCallType == 0 ? overlapWindow() : nullptr;
    bool keptOpen = false;
    if (w != nullptr)
        NamedCall::invoke(w, "QueryFormClose", Qt::DirectConnection, Q_RETURN_ARG(bool, keptOpen));
    return keptOpen ? 1 : 0;
}

void fEstMastEx::RefreshOverlap() {
    if (QWidget* w = overlapWindow())
        NamedCall::invoke(w, "ShowOverlap", Qt::AutoConnection);
}

int fEstMastEx::OverlapWrite() {
    WaitPointer cursor;

    // The typed dates go back into their fields once the silent check has normalised them.
    const QList<QString> names{u"cobHikiY"_qs, u"cobHikiM"_qs, u"cobHiki"_qs, u"cobTikuY"_qs, u"cobTikuM"_qs};
    QList<QString> typed;
    for (const QString& n : names)
        typed << ctl<VbComboBox>(n)->text();
    CheckInputDates(0);

    int result = -1;
    OverlapWorkRow = true;
    const auto reset = qScopeGuard([this] { OverlapWorkRow = false; });
    try {
        ldb::Database db = windowDatabase();
        ensureWorkTable(db);
        ldb::Transaction tx(db);
        db.execute(QStringLiteral("DELETE FROM 重複チェックリスト"));
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 重複チェックリスト"),
                                             ldb::RecordsetKind::Dynaset);
        QString imageCode;
        qint32 imageMode = -1;
        const bool failed = Database_Write(rs, true, false, imageCode, imageMode);
        rs.close();
        if (failed) {
            tx.rollback();
        } else {
            tx.commit();
            result = 0;
        }
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.OverlapWrite")));
    }
    for (int i = 0; i < names.size(); ++i)
        ctl<VbComboBox>(names[i])->setText(typed[i]);
    return result;
}

void fEstMastEx::OverlapCheck() {
    if (OverlapWrite() == -1)
        return;
    WaitPointer wait;
    QWidget* window = nullptr;
    if (!WindowRegistry::open(u"fEstOverlap"_qs, FeatureRequest{.menu = this, .syubetu = m_syubetu}, window))
        statusBar()->showMessage(WindowRegistry::unavailableText(QStringLiteral("重複チェック")), 5000);
    CheckWinUnload();
    TagSupportUnload();
}
