#pragma once
// What the agent register asks of the agent list print (fAgentPrint): the rows of the
// agent data control printed as "元付業者一覧" (tab index 0) or "客付業者一覧" (other
// indexes), columns ordered by the saved agent list layout, in a modal preview. The
// print installs its one instance here when it is built in; tests install a double.
// Without an instance nothing is printed.

namespace ldb {
class DataSource;
} // namespace ldb

class IAgentPrint {
public:
    virtual ~IAgentPrint() = default;
    virtual void Document_Print(ldb::DataSource& data, int tabIndex) = 0;

    // The installed instance (nullptr when none); the caller keeps ownership.
    static IAgentPrint* instance();
    static void setInstance(IAgentPrint* print);
};
