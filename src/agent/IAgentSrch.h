#pragma once
// What the agent register asks of the agent search window (fAgentSrch): opened without
// blocking for the register, the search takes its agent kind from the register's tab
// and starts from the shared list query (GyosyaListState.h). When it closes it sets
// the shared query and sort, runs DBQuery_Search_G and GyosyaList_Get on the register
// and shows it again. The search window installs its one instance here when it is
// built in; tests install a double. Without an instance there is no search to open.

class QWidget;

class IAgentSrch {
public:
    virtual ~IAgentSrch() = default;
    // Opens the search for the caller (the register, which passes itself), number 1,
    // kind index 0. False when it did not open (the register then stays in view).
    virtual bool Initial_Load(QWidget* caller, int number, int kindIndex) = 0;

    // The installed instance (nullptr when none); the caller keeps ownership.
    static IAgentSrch* instance();
    static void setInstance(IAgentSrch* search);
};
