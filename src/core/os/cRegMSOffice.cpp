#include "core/os/cRegMSOffice.h"

#include "core/os/cRegistry.h"

namespace {

QString curVer(const QString& application) {
    cRegistry reg;
    reg.setRegKey(RegistryStore::HKEY_CLASSES_ROOT);
    reg.setSubKey(application + QStringLiteral(".Application\\CurVer"));
    reg.setDefault(QString());
    return reg.GetString();
}

} // namespace

bool cRegMSOffice::IsMSOffice() {
    m_excel = curVer(QStringLiteral("Excel"));
    m_word = curVer(QStringLiteral("Word"));
    return !m_excel.isEmpty() && !m_word.isEmpty();
}
