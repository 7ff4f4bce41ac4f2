#pragma once
// The general website settings record, filled from section [Homepage] of
// system\SysHp.ini; one global for the whole run. Fields start at their file defaults.

#include <QString>

struct HpGeneralSettingType {
    // Text shown as the building age of buildings less than one year old.
    QString Shinchiku = QStringLiteral("新築");
};

inline HpGeneralSettingType HpGeneralSetting;
