#pragma once
// The building page settings window "fTouPageSetting" (modeless, one at a time), opened
// by the website customisation window with itself as FeatureRequest::menu: the opener
// hides itself and is shown again when this window closes. Nothing else goes in.

#include <QStringView>

struct fTouPageSettingRequest {
    static constexpr QStringView kWindow = u"fTouPageSetting";
};
