#pragma once
// The template and signature choice: the members a caller sets before SubLoad, and
// SubLoad / SubLoadAllSendMailer returning "subject||||body" ("" when cancelled). The
// choice window itself is installed by the templates module through setChooser; until
// one is installed the choice is cancelled.

#include <QString>
#include <functional>

class fSignChoice {
public:
    int ActionNo = 0;       // the action kind whose templates are offered (9: automatic reply)
    int PhMode = 1;         // 1 PC mail, 2 mobile mail
    int TemplateNo = -1;    // preset template, -1 none
    int SignNo = -1;        // preset signature, -1 none
    QString AddContents;    // inserted into the chosen template's body
    QString Header;         // placed before the body
    bool CustMode = false;  // the current customer's keys are replaced
    bool AgentMode = false; // the current agent's keys are replaced
    bool RegulationOnly = false; // the default template without showing the window
    bool AutoMode = false;  // a choice for the automatic flyer sending: only numbers are kept

    QString SubLoad(bool bulkReplace);
    QString SubLoadAllSendMailer();

    // The window: (choice, bulk flag, all-send flag) -> "subject||||body" or "". A
    // chosen template and signature come back in TemplateNo and SignNo (unchanged when
    // the user cancels).
    using Chooser = std::function<QString(fSignChoice&, bool bulkReplace, bool allSend)>;
    static void setChooser(Chooser chooser);
};
