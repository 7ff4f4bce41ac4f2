// The send dates after a mail or FAX run: which agents are stamped, one transaction
// for all of them, the register's date field after the commit.

#include <QFile>
#include <sqlite3.h>

#include "agent/AgentListFixture.h"

namespace {

class AgentSendDates : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        addAgentRow(1, 1, u"元付商事"_qs, u"03-1"_qs);
        addAgentRow(2, 2, u"客付一"_qs, u"03-2"_qs);
        addAgentRow(3, 6, u"客付二"_qs, u"03-3"_qs);
        addAgentRow(4, 7, u"客付三"_qs, u"03-4"_qs);
    }
    static void mark(fAgentMastEx* w, const QStringList& numbers) {
        FlexGrid* grid = w->gyosyaGrid();
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setTextMatrix(r, grid->ColIndex(u"選択"_qs),
                                numbers.contains(grid->TextMatrix(r, grid->ColIndex(u"業者No"_qs))) ? u"■"_qs : u"□"_qs);
    }
};

} // namespace

TEST_F(AgentSendDates, TheMarkedTenantAgentsOrTheAgentOnShowAreStamped) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    mark(w, {u"2"_qs, u"4"_qs});
    w->SetSendDates(1);
    EXPECT_EQ(rows(u"SELECT 業者No, メール送信日, FAX送信日 FROM 業者マスタ ORDER BY 業者No"_qs),
              (QStringList{u"1||"_qs, u"2|2026/06/01|"_qs, u"3||"_qs, u"4|2026/06/01|"_qs}));

    // The listing side: only the agent on show, and its FAX date field.
    selectTab(w, 1);
    loadAgent(w, 1);
    w->SetSendDates(2);
    EXPECT_EQ(rows(u"SELECT 業者No, FAX送信日 FROM 業者マスタ WHERE FAX送信日<>'' ORDER BY 業者No"_qs),
              QStringList{u"1|2026/06/01"_qs});
    EXPECT_EQ(text(w, u"txtFaxDate"_qs)->text(), u"2026/06/01"_qs);
}

TEST_F(AgentSendDates, AFailedStampLeavesEveryAgentAndTheFieldAsTheyWere) {
    fAgentMastEx* w = openRegister();
    selectTab(w, 2);
    loadAgent(w, 2);
    w->GyosyaList_Get(GyosyaListQuery);
    mark(w, {u"2"_qs, u"3"_qs, u"4"_qs});
    {
        // The third agent's row refuses the change.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(AppEnv::nativePath(AppFolder() + u"db\\Q5TavDB.mdb"_qs)).constData(), &raw),
                  SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TRIGGER refuse BEFORE UPDATE ON 業者マスタ WHEN OLD.業者No=4 "
                               "BEGIN SELECT RAISE(ABORT, 'locked'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    EXPECT_ANY_THROW(w->SetSendDates(1));
    EXPECT_EQ(rows(u"SELECT 業者No FROM 業者マスタ WHERE メール送信日<>''"_qs), QStringList{});
    EXPECT_EQ(text(w, u"txtMailDate"_qs)->text(), QString());
}
