/*
 * Collects key writes per file path and later replays them through IniFile. Each write is filed
 * under its path, and apply regroups a file's writes by section so that one writeKeys call covers
 * a section. No file is touched until apply runs.
 */
#include "platform/ini/PendingIniWrites.h"

#include <algorithm>
#include <optional>

#include "platform/ini/IniFile.h"

void PendingIniWrites::add(const QString& path, const QString& section, const QString& key, const QString& value) {
    // Paths are compared exactly, so two spellings of one file form two groups, applied one after
    // the other.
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
        // One writeKeys per section, in the order each section was first queued; the
        // writes of a section keep their order (sections are independent of each other).
        QList<std::pair<QString, QList<std::pair<QString, std::optional<QString>>>>> sections;
        for (const Write& w : file.second) {
            const auto same = [&w](const auto& s) { return IniFile::sameSectionName(s.first, w.section); };
            auto at = std::find_if(sections.begin(), sections.end(), same);
            if (at == sections.end()) {
                sections.append({w.section, {}});
                at = sections.end() - 1;
            }
            at->second.append({w.key, w.value});
        }
        // The call stands before && so that an earlier failure does not skip the sections and
        // files still to come.
        for (const auto& [section, keys] : sections)
            ok = IniFile::writeKeys(file.first, section, keys) && ok;
    }
    // The queue empties after a failure too, so a second apply repeats nothing.
    m_files.clear();
    return ok;
}
