#pragma once
// The schedule editor (fMinSchedul) as the windows of other folders open it on one entry.

class QWidget;
class cSchedul;

class IMinSchedul {
public:
    // A new editor for a caller that already shows the customer (instance mode -1) on
    // the entry (fMinSchedul::SubLoad); modal waits for it. SubLoad's answer.
    static int EditEntry(QWidget* caller, cSchedul& entry, bool modal);
};
