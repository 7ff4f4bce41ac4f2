#pragma once
// One link of a generated web page: its text, its address (relative to the page
// or absolute, written unchanged) and the name of its target window
// ("_blank", "_parent", "_self", "_top").

#include <QString>

struct HpLinkSetting {
    QString Text;
    QString Address;
    QString Target;

    bool operator==(const HpLinkSetting&) const = default;
};
