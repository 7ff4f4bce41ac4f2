#pragma once
// Start values of the convert image size dialog "dDrawConv": the page's pixel size
// in Width and Height, replaced by the chosen size after OK. Result receives 0 after
// OK, -1 after Cancel or the close box (the size then unchanged).

#include <QStringView>

struct dDrawConvRequest {
    static constexpr QStringView kWindow = u"dDrawConv";
    int* Width = nullptr;
    int* Height = nullptr;
    int* Result = nullptr;
};
