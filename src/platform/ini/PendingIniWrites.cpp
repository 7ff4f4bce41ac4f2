#include "platform/ini/PendingIniWrites.h"

#include <optional>

#include "platform/ini/IniFile.h"

void PendingIniWrites::add(const QString& path, const QString& section, const QString& key, const QString& value) {
    for (auto& file : m_files) {
        if (file.first == path) {
            file.second.append({section, key, value});
            return;
        }
    }
    m_files.append({path, {Write{section, key, value}}});
}

QStringList PendingIniWrites::paths() const {
    QStringList out;
    for (const auto& file : m_files)
        out << file.first;
    return out;
}

QList<PendingIniWrites::Write> PendingIniWrites::writesOf(const QString& path) const {
    for (const auto& file : m_files)
        if (file.first == path)
            return file.second;
    return {};
}

bool PendingIniWrites::apply() {
    bool ok = true;
    for (const auto& file : m_files) {
        // One writeKeys per run of the same section keeps the order of the writes.
        int i = 0;
        const QList<Write>& writes = file.second;
        while (i < writes.size()) {
            const QString section = writes[i].section;
            QList<std::pair<QString, std::optional<QString>>> keys;
            while (i < writes.size() && writes[i].section == section) {
                keys.append({writes[i].key, writes[i].value});
                ++i;
            }
            ok = IniFile::writeKeys(file.first, section, keys) && ok;
        }
    }
    m_files.clear();
    return ok;
}
