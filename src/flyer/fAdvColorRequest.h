#pragma once
// The flyer colour editor "fAdvColor" (チラシ色編集), opened by the flyer print screen
// (FeatureRequest::menu, which the editor shows again when it closes). One editor at a
// time; it takes no start values.

#include <QStringView>

struct fAdvColorRequest {
    static constexpr QStringView kWindow = u"fAdvColor";
};
