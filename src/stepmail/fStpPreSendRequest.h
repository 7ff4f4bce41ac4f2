#pragma once
// Start values of the pre-send preview window "fStpPreSend": one step send of a
// registration (顧客リストID, シリアルNo), shown not modal above its owner.

#include <QStringView>
#include <cstdint>

class QWidget;

struct fStpPreSendRequest {
    static constexpr QStringView kWindow = u"fStpPreSend";
    std::int32_t custlistId = 0;
    std::int32_t serialNo = 0;
    QWidget* Owner = nullptr;
};
