// fAgentMastEx: the send dates stamped after a mail or FAX run (SetSendDates).

#include <QSet>

#include "agent/fAgentMastEx.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/vb/Clock.h"
#include "ui/grid/FlexGrid.h"

// Stamps today's date on agents in 業者マスタ, for kind 1 as the mail date and for kind 2 as the FAX
// date; other kinds do nothing. The agents are the list rows marked ■ when CurrentKind is 1 and
// OpenMode is 0, otherwise the single number from shownGyosyaNo. One commit after the loop stores
// all the dates together.
void fAgentMastEx::SetSendDates(int kind) {
    if (kind != 1 && kind != 2)
        return;
    const QString today = Clock::now().toString(QStringLiteral("yyyy/MM/dd"));
    QList<qint32> agents;
    if (CurrentKind == 1 && OpenMode == 0) {
        FlexGrid* grid = m_gyosyaGrid;
        const int mark = grid->ColIndex(QStringLiteral("選択"));
        const int number = grid->ColIndex(QStringLiteral("業者No"));
        QSet<qint32> seen;
        // A missing column has a negative index and keeps the loop from starting. Row 0 holds the
        // headers.
        for (int row = 1; mark >= 0 && number >= 0 && row < grid->Rows(); ++row) {
            if (grid->TextMatrix(row, mark) != u"■")
                continue;
            bool ok = false;
            const qint32 no = grid->TextMatrix(row, number).trimmed().toInt(&ok);
            // An agent marked on two rows is updated once, and text that is no number is passed
            // over.
            if (ok && !seen.contains(no)) {
                seen.insert(no);
                agents << no;
            }
        }
    } else if (qint32 no = 0; shownGyosyaNo(no)) {
        agents << no;
    }
    if (!agents.isEmpty()) {
        const QString sql = kind == 1 ? QStringLiteral("UPDATE 業者マスタ SET メール送信日=? WHERE 業者No=?")
                                      : QStringLiteral("UPDATE 業者マスタ SET FAX送信日=? WHERE 業者No=?");
        ldb::Database db = m_data[0]->database();
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        for (const qint32 no : agents)
            db.execute(sql, {today, no});
        tx.commit();
    }
    if (InputMode == 2)
        ctl<VbTextBox>(kind == 1 ? QStringLiteral("txtMailDate") : QStringLiteral("txtFaxDate"))->setText(today);
}
