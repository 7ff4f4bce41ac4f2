#pragma once
// Opens the bulk building deletion "fTouDelset" ("棟データ削除") through the window
// registry. The data maintenance window asks it after its own rights and password
// checks; the opener (FeatureRequest::menu) stays disabled while the window is open.

#include <QStringView>

struct fTouDelsetRequest {
    static constexpr QStringView kWindow = u"fTouDelset";
};
