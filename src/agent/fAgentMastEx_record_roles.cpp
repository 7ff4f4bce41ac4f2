// fAgentMastEx: the agent's roles on the stored properties (元付業者No, 客付業者No,
// オーナーNo of T_取扱物件 and T_不要物件): brought in line with new kinds inside the
// agent save, and cleared when the agent is deleted. Agent and property numbers reach
// SQL only as bound numbers.

#include <vector>

#include "agent/AgentDeletion.h"
#include "agent/AgentRoles.h"
#include "agent/GyosyaListState.h"
#include "agent/fAgentMastEx.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/OpenIfNone.h"
#include "maintenance/mDbUtilities.h"
#include "platform/db/DataSource.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "property/search/cSQLEstBuilder.h"

void fAgentMastEx::ChangeBukkenGyosya(ldb::Database& db, qint32 gyosyaNo, qint16 oldKinds, qint16 newKinds) {
    AgentRoles::ChangeBukkenGyosya(db, gyosyaNo, oldKinds, newKinds);
}

bool fAgentMastEx::DeleteGyosya() {
    qint64 number = 0;
    try {
        ldb::Recordset current = m_data[0]->recordset();
        if (!current.isOpen() || current.eof() || current.bof())
            return false;
        number = current[u"業者No"].toLong();
        ldb::Database db = m_data[0]->database();
        {
            ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
            AgentDeletion::DeleteRecord(db, number);
            tx.commit();
        }
    } catch (const AppError& e) {
        reportSaveError(e, QStringLiteral("fAgentMastEx.DeleteGyosya"));
        return false;
    }
    DBQuery_Search_G(GyosyaListQuery, GyosyaSortItems, GyosyaSortOrder);
    return true;
}
