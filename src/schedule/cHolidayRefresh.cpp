#include "schedule/cHolidayRefresh.h"

#include "core/shellkt/OpenIfNone.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"

void cHolidayRefresh::HolidayRefresh() {
    const QString password = mShellKt::DbPassword(QStringLiteral("MainDbPassword"));
    ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(
        AppEnv::nativePath(m_path), false, false, password.isEmpty() ? QString() : QStringLiteral(";pwd=") + password);
    struct Closer {
        ldb::Database& db;
        ~Closer() {
            try {
                mShellKt::CloseObjects(db);
            } catch (...) {
                db = {};
            }
        }
    } closeDb{db};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 祝日マスタ ORDER BY 番号 ASC"));
    RecordsetCloser closeRs(rs);
    for (; !rs.eof(); rs.moveNext()) {
        const QString name = rs[u"祝日名称"].text();
        int week;
        if (name == QStringLiteral("成人の日") || name == QStringLiteral("体育の日"))
            week = 2;
        else if (name == QStringLiteral("海の日") || name == QStringLiteral("敬老の日"))
            week = 3;
        else
            continue;
        // An empty 指定週 or 指定日 counts as already right.
        const bool weekDiffers = !rs[u"指定週"].isNull() && rs[u"指定週"].toLong() != week;
        const bool dayDiffers = !rs[u"指定日"].isNull() && rs[u"指定日"].toLong() != 0;
        const bool weekdayDiffers = VbString::Trim(rs[u"指定曜日"].text()) != QStringLiteral("Monday");
        if (!weekDiffers && !dayDiffers && !weekdayDiffers)
            continue;
        rs.edit();
        rs[u"指定週"] = week;
        rs[u"指定日"] = 0;
        rs[u"指定曜日"] = QStringLiteral("Monday");
        rs.update();
    }
}
