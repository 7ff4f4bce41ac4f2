#include "core/input/cHistory.h"

#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbComboBox.h"
#include "platform/db/Engine.h"
#include "platform/db/Workspace.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/text/VbString.h"

#include <exception>

cHistory::cHistory()
    : m_path(AppFolder() + QStringLiteral("db\\Q5TavDB.mdb")),
      m_password(mShellKt::DbPassword(QStringLiteral("MainDbPassword"))) {}

cHistory::~cHistory() {
    try {
        mShellKt::CloseObjects(m_db);
    } catch (const std::exception&) {
        // closing at the end never throws out of a destructor
    }
}

bool cHistory::DataBaseOpen() {
    if (m_path.isEmpty())
        return false;
    try {
        mShellKt::CloseObjects(m_db);
        m_db = ldb::Engine::instance().defaultWorkspace().openDatabase(
            AppEnv::nativePath(m_path), false, false,
            m_password.isEmpty() ? QString() : QStringLiteral(";pwd=") + m_password);
        return true;
    } catch (const std::exception&) {
        MsgBox::show(QStringLiteral("データベースにアクセスできませんでした。"), MsgBox::vbCritical,
                     QStringLiteral("データベースOpenエラー"));
        return false;
    }
}

void cHistory::SetHistory(qint32 enmType, qint32 emnMode, const QString& text) {
    if (!m_combo)
        return;
    ldb::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT ID, 履歴 FROM 履歴マスタ WHERE 切替フラグ = ? ORDER BY 使用頻度 DESC, ID"),
        ldb::RecordsetKind::Snapshot, 0, {enmType});
    m_combo->clear();
    m_combo->addItem(QString());
    for (; !rs.eof(); rs.moveNext()) {
        const QVariant entry = rs[u"履歴"].value();
        m_combo->addItem(entry.isNull() ? QString() : VbString::Trim(entry.toString()), rs[u"ID"].value().toInt());
    }
    if (emnMode == 1)
        m_combo->setText(text);
    mShellKt::CloseObjects(rs);
}

void cHistory::UseCountUp(const QString& text, qint32 enmType, qint32 emnMode) {
    ldb::Recordset rs = m_db.openRecordset(
        QStringLiteral("SELECT * FROM 履歴マスタ WHERE 切替フラグ = ? AND 履歴 = ? ORDER BY ID"),
        ldb::RecordsetKind::Dynaset, 0, {enmType, text});
    if (rs.eof()) {
        if (emnMode == 1) {
            rs.addNew();
            rs[u"切替フラグ"].setValue(enmType);
            rs[u"履歴"].setValue(text);
            rs[u"使用頻度"].setValue(1);
            rs.update();
        }
    } else if (emnMode == 1) {
        rs.edit();
        rs[u"使用頻度"].setValue(rs[u"使用頻度"].value().toInt() + 1);
        rs.update();
    } else {
        rs.deleteCurrent();
    }
    mShellKt::CloseObjects(rs);
}
