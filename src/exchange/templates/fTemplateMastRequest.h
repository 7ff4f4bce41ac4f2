#pragma once
// Start values of the template editor (window "fTemplateMast"): which template set it
// edits. The main menu's mail template tool opens it by name (the mail set); the page
// output for tenant-side agents passes the placement set.

#include <QStringView>

struct fTemplateMastRequest {
    static constexpr QStringView kWindow = u"fTemplateMast";
    enum Set { MailSet = 0, PlacementSet = 1 };
    int Mode = MailSet;
};
