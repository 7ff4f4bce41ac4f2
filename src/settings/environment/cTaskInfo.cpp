/*
 * Loads and stores three Task keys of the file named by filePath, and passes the object to one
 * handler shared by all instances. filePath has to be set before reading or writing.
 */
#include "settings/environment/cTaskInfo.h"

#include "core/config/SettingsFile.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

namespace {

const QString kTask = QStringLiteral("Task");

cTaskInfo::ApplyHandler& applyHandler() {
    // Created on first use, so a handler can be set during static initialization too.
    static cTaskInfo::ApplyHandler handler;
    return handler;
}

} // namespace

void cTaskInfo::TaskInfoRead() {
    const SettingsFile file(filePath);
    SendTask = file.readLong(kTask, QStringLiteral("PopUp"), 1);
    Stationed = file.readLong(kTask, QStringLiteral("TaskIn"), 0);
    SendTime = file.readLong(kTask, QStringLiteral("PopUpTime"), 0);
}

bool cTaskInfo::TaskInfoWrite() const {
    return IniFile::writeKeys(AppEnv::nativePath(filePath), kTask,
                       {{QStringLiteral("PopUp"), QString::number(SendTask)},
                        {QStringLiteral("TaskIn"), QString::number(Stationed)},
                        {QStringLiteral("PopUpTime"), QString::number(SendTime)}});
}

void cTaskInfo::TaskAction() const {
    // Calling an empty std::function would throw.
    if (applyHandler())
        applyHandler()(*this);
}

void cTaskInfo::setApplyHandler(ApplyHandler handler) {
    applyHandler() = std::move(handler);
}
