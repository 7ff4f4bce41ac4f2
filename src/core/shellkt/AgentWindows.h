#pragma once
// Start values of the agent search window "fAgentSrch" for the windows that keep their
// agent list in AgentListQuery (CustList.h): the list printing screen ("fEstPrnt") and
// the bulk edit window ("fDBDel"), known by the Caller's objectName. Kind is the agent
// kind (1 元付, 2 客付, 3 オーナー), KindIndex the kind less one. The search hides the
// caller while it is open; at its close it writes its query into AgentListQuery and,
// when the Caller implements IAgentSrchOwner, calls AgentSrchReturn, which lists the
// query and shows the caller again. The agent register opens the search through
// IAgentSrch instead. Unload = true unloads a loaded search (its place is kept) and
// opens nothing: the owners unload it on a kind switch and when they close.

#include <QStringView>

class QWidget;

struct fAgentSrchRequest {
    static constexpr QStringView kWindow = u"fAgentSrch";
    QWidget* Caller = nullptr;
    int Kind = 1;
    int KindIndex = 0;
    bool Unload = false;
};

class IAgentSrchOwner {
public:
    virtual ~IAgentSrchOwner() = default;
    // AgentListQuery holds the search's query, sort columns and order.
    virtual void AgentSrchReturn() = 0;
};
