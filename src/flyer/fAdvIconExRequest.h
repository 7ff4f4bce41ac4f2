#pragma once
// The flyer feature-icon settings "fAdvIconEx" (チラシアイコン設定), shown modally over
// the flyer print screen (FeatureRequest::menu) on the kind it shows (Syubetu 0 居住用,
// 1 事業用). The window returns when it has closed (the factory gives no window).

#include <QStringView>

struct fAdvIconExRequest {
    static constexpr QStringView kWindow = u"fAdvIconEx";
    int Syubetu = 0;
};
