#pragma once
// Opens the bulk schedule deletion "fSchedulDelSet" ("スケジュール削除", modeless, one at a
// time) for the data maintenance window. When it closes it calls its Caller back through
// ISchedulDeleteCaller::SchdeulDelForm_Return (the caller enables itself again there).

#include <QStringView>

class QWidget;

struct fSchedulDelSetRequest {
    static constexpr QStringView kWindow = u"fSchedulDelSet";
    QWidget* Caller = nullptr;
};
