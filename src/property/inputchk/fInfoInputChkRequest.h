#pragma once
// Start values of the required-input settings window "fInfoInputChk": the property kind
// (0 居住用, 1 事業用, 2 駐車場) and the property register's grid layout manager, which
// supplies the kind's list columns and their captions (it stays the register's).

#include <QStringView>

class cGridManager;

struct fInfoInputChkRequest {
    static constexpr QStringView kWindow = u"fInfoInputChk";
    int Syubetu = -1;
    cGridManager* GridManager = nullptr;
};
