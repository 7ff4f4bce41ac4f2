#include "stepmail/scenarios/ScenarioLists.h"

#include "core/log/ErrorInfo.h"
#include "core/log/cLogger2.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Database.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"

namespace ScenarioLists {

void SetupColumns(FlexGrid& g, const QStringList& keys) {
    g.setRows(1);
    g.setCols(int(keys.size()) + 1);
    for (int i = 0; i < keys.size(); ++i) {
        g.setColKey(i + 1, keys[i]);
        g.setTextMatrix(0, i + 1, keys[i]);
        g.setFixedAlignment(i + 1, 4);
    }
}

int AppendRow(FlexGrid& g) {
    const int row = g.Rows();
    g.setRows(row + 1);
    return row;
}

void ReadInto(QWidget* window, FlexGrid& g, const std::function<void(ldb::Database&)>& read) {
    ldb::Database db;
    try {
        mShellKt::OpenMainDatabase(db);
        read(db);
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        try {
            mShellKt::CloseObjects(db);
        } catch (const AppError&) {
        }
        Logger().WarnOut(QStringLiteral("Form_Load"), e.number(), e.description(), e.source());
        if (e.number() != 3050)
            showError(e, {.title = QStringLiteral("読み取り失敗"), .lineBreak = QStringLiteral("\r\n"), .parent = window});
    }
    g.AutoSize(1, g.Cols() - 1);
}

} // namespace ScenarioLists
