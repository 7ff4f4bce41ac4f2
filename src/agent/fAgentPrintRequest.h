#pragma once
// Start values of the agent list print "fAgentPrint": the agent data control whose rows
// are printed and the register's agent tab (0 the listing side, "元付業者一覧"; any other
// value "客付業者一覧"). Shown modally; nothing is handed back.

#include <QStringView>

namespace ldb {
class DataSource;
}

struct fAgentPrintRequest {
    static constexpr QStringView kWindow = u"fAgentPrint";
    ldb::DataSource* Data = nullptr;
    int TabIndex = 0;
};
