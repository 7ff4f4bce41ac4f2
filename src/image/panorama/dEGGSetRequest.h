#pragma once
// Start values of the panorama display settings "dEGGSet": the settings file to edit
// (a system path text). Result receives 0 after OK, -1 after Cancel or closing.

#include <QString>
#include <QStringView>

struct dEGGSetRequest {
    static constexpr QStringView kWindow = u"dEGGSet";
    QString SettingsFile;
    int* Result = nullptr;
};
