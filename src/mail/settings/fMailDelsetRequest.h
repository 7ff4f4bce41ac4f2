#pragma once
// Opens the deletion of mails by date "fMailDelset" (modeless, no owner) for the data
// maintenance window. When it closes it calls its Caller back through
// ISchedulDeleteCaller::SchdeulDelForm_Return (the caller enables itself again there).

#include <QStringView>

class QWidget;

struct fMailDelsetRequest {
    static constexpr QStringView kWindow = u"fMailDelset";
    QWidget* Caller = nullptr;
};
