#pragma once
// The search-condition group register "fSearchGr" (modal), opened by the website basic
// settings' pbSettingSearch. Nothing goes in or comes back: the window works on the main
// database.

#include <QStringView>

struct fSearchGrRequest {
    static constexpr QStringView kWindow = u"fSearchGr";
};
