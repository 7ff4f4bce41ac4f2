#pragma once
// The current mail recipient: the texts the fixed keys of customers, staff and agents
// take (mFixedKey::SetFixedKeyValues). Set by the windows that start a mail (customer
// register and list, mail window, property documents, step-mail editor, agent
// register); empty until one of them sets them. One global for the whole run.

#include <QString>

struct CurrentRecipientType {
    QString CustName;     // family and given name separated by a blank
    QString Tanto;        // staff member in charge
    QString CustOffice;   // company or school
    QString CustSection;  // department
    QString CustPost;     // position
    QString AgentName;    // the agent (業者) the mail is for
};

inline CurrentRecipientType CurrentRecipient;
