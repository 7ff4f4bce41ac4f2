#pragma once
// The start values of the customer matching list (fCustList), one shared window
// opened through the window registry. FromSearch: the caller is the customer search's
// list button, which rebuilds the list when its query or sort changed; every other
// caller (the customer register returning to the list) shows the list as it stands.

#include <QStringView>

struct fCustListRequest {
    static constexpr QStringView kWindow = u"fCustList";
    bool FromSearch = false;
};
