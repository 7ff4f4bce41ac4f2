// The mail main window's account object (the default account read at start and before
// the commands that need it) and the account selector ID_SELECT_ACOUNT.

#include "mail/fMailMast.h"

#include <QComboBox>

#include "core/log/cLogger2.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/cMailData.h"
#include "mail/cMailProperty.h"
#include "mail/cMailRead.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/vb/AppError.h"

void fMailMast::MailAcountRead(int acountNo) {
    // The start line keeps the spelling the log readers search for.
    Logger().DebugOut(logLine("MaillAcountRead"));
    try {
        cMailProperty options;
        options.setSysMailPath(m_sysMail);
        options.MailPropertyRead();
        m_mailRead->SetTroubleProcess(options.TroubleAction());
        m_mailRead->SetStopHTML(options.StopHtml());
        // An account that no longer exists leaves no values of the one read before.
        if (m_mailData)
            *m_mailData = cMailData();
        m_mailRead->MailConfirm(qint16(acountNo == -1 ? options.UseAcountNo() : acountNo));
    } catch (const AppError& e) {
        Logger().WarnOut(logLine("MailAcountRead"), e.number(), e.description(), e.source());
        throw;
    }
}

bool fMailMast::MakeAcountList() {
    ldb::Database db;
    ldb::Recordset rs;
    bool listed = false;
    try {
        mShellKt::OpenMainDatabase(db, true);
        rs = db.openRecordset(QStringLiteral("SELECT * FROM メールアカウントマスタ WHERE 分割番号=?"),
                              ldb::RecordsetKind::Snapshot, 0, {StoreTables::SelectNumber().toLongLong()});
        QList<std::pair<QString, QString>> accounts;
        for (; !rs.eof(); rs.moveNext())
            accounts.append({rs[QStringLiteral("アカウント名")].text(), rs[QStringLiteral("番号")].text()});
        m_selectAcount->clear();
        m_selectAcount->addItem(QStringLiteral("全て"), QStringLiteral("0"));
        if (accounts.size() >= 2) {
            for (const auto& [name, number] : accounts)
                m_selectAcount->addItem(name, number);
            listed = true;
        }
        m_selectAcount->setCurrentIndex(0);
    } catch (...) {
        mShellKt::CloseObjects(db, rs);
        throw;
    }
    mShellKt::CloseObjects(db, rs);
    return listed;
}
