#include "core/data/cRoomConverter.h"

#include "core/shellkt/OpenIfNone.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/os/AppEnv.h"

void cRoomConverter::ReadMadori() {
    m_entries.clear();
    ldb::Database db = ldb::Engine::instance().defaultWorkspace().openDatabase(
        AppEnv::nativePath(m_path), false, false, m_password.isEmpty() ? QString() : QStringLiteral(";pwd=") + m_password);
    struct Closer { ldb::Database& d; ~Closer() { mShellKt::CloseObjects(d); } } closeDb{db};
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM B_間取マスタ ORDER BY 表示順"), ldb::RecordsetKind::Snapshot);
    RecordsetCloser close(rs);
    while (!rs.eof()) {
        m_entries.append({rs[u"間取"].text().trimmed().toUpper(), int(rs[u"間取番号"].toLong())});
        rs.moveNext();
    }
}

void cRoomConverter::SplitMadoriCode(int code, int& rooms, QString& name) const {
    if (code < 0)
        return;
    rooms = code / 100 + 1;
    for (const Entry& e : m_entries)
        if (e.number == code % 100) {
            name = e.name;
            return;
        }
}
