/*
 * Moves feature icon files to the names a save gives them, without touching the icon folder's
 * existing files until finish. stage first decides the source of each icon from the old numbers,
 * then renumbers the copy and makes private copies for the new names, filling m_moves and
 * m_removals. record and finish both work from these two lists, so record has to come before
 * finish, which empties m_moves.
 */
#include "settings/environment/FeatureIconStep.h"

#include <QFile>
#include <QSet>

#include "core/os/FileJournal.h"
#include "core/os/ProcessFiles.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "settings/environment/MasterTrees.h"
#include "ui/grid/cItemStruct.h"

namespace {

QString native(const QString& path) { return AppEnv::nativePath(path); }

[[noreturn]] void fail(const QString& what, const QString& path) {
    throw VbError(75, what + QStringLiteral("：") + path);
}

} // namespace

// Unless finish or discard has run, an abandoned step cleans up its staged copies here.
FeatureIconStep::~FeatureIconStep() {
    if (!m_done)
        discard();
}

void FeatureIconStep::stage(cItemStruct& copy, const QDateTime& now, Orders orders) {
    m_moves.clear();
    m_removals.clear();
    m_done = false;
    const QString stamp = now.toString(QStringLiteral("yyyyMMddhhmmss"));
    // Sources by feature, before the renumbering changes the orders.
    struct Planned {
        std::shared_ptr<cSubItem> entry;
        QString source;
    };
    QList<QList<Planned>> plans;
    int kind = 0;
    for (const auto& group : copy.GroupItems()) {
        QList<Planned> plan;
        for (const auto& e : group->SubItems()) {
            const QString name = MasterTrees::featureIconName(kind, e->Number());
            const QString old = m_icons + name;
            const bool stored = e->Flags() != 0;
            const bool deleted = e->Action() == 4 || e->Action() == 5;
            QString source;
            // Only an icon about to be replaced or removed is backed up; one that merely changes
            // its number is not lost.
            if (stored && (e->Using() == 1 || e->Using() == 4 || deleted)) {
                if (QFile::exists(native(old))) {
                    const QString backup = native(m_temp + stamp + u'_' + name);
                    // QFile::copy does not overwrite, so a leftover of the same name has to go
                    // first.
                    QFile::remove(backup);
                    if (!QFile::copy(native(old), backup))
                        fail(QStringLiteral("アイコンを退避できません"), old);
                }
                if (e->Using() == 1 && !deleted)
                    source = e->Tag();
            } else if (e->Using() == 2 && !stored && !deleted) {
                source = e->Tag();
            } else if (e->Using() == 0 && stored && !deleted && QFile::exists(native(old))) {
                source = old;
            }
            // Also queued for an icon whose name stays the same; its staged copy then takes the
            // name again.
            if (stored)
                m_removals << old;
            plan.append({e, source});
        }
        plans.append(plan);
        ++kind;
    }
    kind = 0;
    for (const auto& group : copy.GroupItems()) {
        if (orders == Orders::Renumbered) {
            MasterTrees::removeDeleted(group->SubItems());
            MasterTrees::renumber(group->SubItems());
        }
        // The plans hold shared pointers, so entries that removeDeleted took out of the group are
        // still valid here and are skipped by their Action.
        for (const Planned& p : plans[kind]) {
            if (p.source.isEmpty() || (p.entry->Action() == 4 || p.entry->Action() == 5))
                continue;
            const QString final = m_icons + MasterTrees::featureIconName(kind, p.entry->Order());
            // Copying everything first is what lets icons swap: if 1 and 2 trade places, a direct
            // rename would overwrite one of them.
            const QString staged = ProcessFiles::privatePath(final);
            QFile::remove(native(staged));
            if (!QFile::copy(native(p.source), native(staged))) {
                discard();
                fail(QStringLiteral("アイコンをコピーできません"), p.source);
            }
            m_moves.append({staged, final});
        }
        ++kind;
    }
}

void FeatureIconStep::record(FileJournal& journal) const {
    // A name a staged icon takes is replaced by its rename: done again after the
    // rename, a removal of it would take the new icon.
    QSet<QString> finals;
    for (const Move& m : m_moves)
        finals.insert(native(m.final));
    // If 1 and 2 swap and 3 is deleted, only the removal of 3 is recorded, followed by two
    // renames.
    for (const QString& old : m_removals)
        if (!finals.contains(native(old)))
            journal.addRemoval(native(old));
    for (const Move& m : m_moves)
        journal.addMove(native(m.staged), native(m.final));
}

void FeatureIconStep::finish() {
    // Set before the work: if a rename throws, the destructor must not delete the staged copies,
    // since a renumbered icon may exist nowhere else by then.
    m_done = true;
    // All removals come before the renames; the other way round they would delete icons just put
    // in place.
    for (const QString& old : m_removals)
        QFile::remove(native(old));
    for (const Move& m : m_moves)
        if (!ProcessFiles::replace(native(m.staged), native(m.final)))
            fail(QStringLiteral("アイコンの名前を変更できません"), m.final);
    m_moves.clear();
}

// Backups in the temporary folder are left alone.
void FeatureIconStep::discard() {
    m_done = true;
    for (const Move& m : m_moves)
        QFile::remove(native(m.staged));
    m_moves.clear();
}

QStringList FeatureIconStep::finalPaths() const {
    QStringList out;
    for (const Move& m : m_moves)
        out << m.final;
    return out;
}
