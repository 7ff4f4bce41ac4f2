#pragma once

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

// The start values of the agent register: the caller (shown again and notified when
// a mode 1 or 2 window closes), the mode (0 the menu's shared instance, 1 for a
// property's agent field, 2 one agent read-only), the agent's number and name (the
// name becomes the caption in modes 1 and 2) and whether the owner tab opens without
// the owner password.
struct fAgentMastExRequest {
    static constexpr QStringView kWindow = u"fAgentMastEx";
    QPointer<QWidget> Caller;
    int Mode = 0;
    QString GyosyaNo;
    QString GyosyaName;
    bool NotOwnerPass = false;
};
