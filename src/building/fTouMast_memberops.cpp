// fTouMast: the operations of the member popup that are built: taking a member's data
// over as the building's data (ReflectTou; nothing is written until the building is
// saved).

#include <QApplication>

#include "building/fTouMast.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "property/search/cSQLUtilities.h"
#include "ui/grid/FlexGrid.h"

void fTouMast::ReflectTou() {
    FlexGrid* g = memberGrid();
    const int noCol = g->ColIndex(u"物件番号"_qs);
    if (g->Rows() <= 1 || noCol < 0 || g->Row() < 1)
        return;
    const qint64 no = g->TextMatrix(g->Row(), noCol).toLongLong();
    if (TouEditMode == 1
        && MsgBox::show(u"物件番号【"_qs + QString::number(no)
                            + u"】のデータを棟のデータとして反映させます。\r\n棟データが既に入力済みの場合は上書きされてしまいます。\r\nよろしいですか？"_qs,
                        MsgBox::vbYesNo | MsgBox::vbInformation | MsgBox::vbDefaultButton2, u"棟データ変更確認"_qs, this)
               == MsgBox::vbNo)
        return;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        const cSQLUtilities queries;
        for (const QString& base : {u"lst0"_qs, u"lst1"_qs}) {
            ldb::Recordset rs = db.openRecordset(queries.GetQueryCollection(base) + u" WHERE 物件番号=?"_qs,
                                                 ldb::RecordsetKind::Snapshot, 0, {no});
            const bool found = !rs.eof();
            if (found)
                TouDatabaseRead(rs, false);
            rs.close();
            if (found)
                break;
        }
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showError(e, {.title = QString(), .buttons = MsgBox::vbCritical, .procedure = u"ReflectTou"_qs, .parent = this});
        return;
    }
    // Editable fields; the number box and empty station boxes locked in grey.
    FieldEnableSet(0);
    auto lock = [](QWidget* w) {
        w->setEnabled(false);
        VbControl::setBackColor(w, VbControl::bgr(0xE0, 0xE0, 0xE0));
    };
    lock(ctl(u"txtTouNo"_qs));
    for (int i = 0; i < 3; ++i)
        if (auto* station = ctl<VbTextBox>(u"txtStation"_qs, i); station->text().isEmpty())
            lock(station);
}
