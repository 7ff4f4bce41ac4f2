#include "core/os/cProcess.h"

#include <QHash>

#include "platform/os/ProcessTable.h"
#include "platform/text/VbString.h"

void cProcess::Refresh() {
    // Mark every process of the snapshot by negating its id; unmarked items ended.
    cGroupItems& items = Items();
    QHash<qint32, std::shared_ptr<cGroupItem>> byId;
    for (const auto& item : items)
        byId.insert(item->Number(), item);
    bool ok = false;
    const QList<ProcessTable::Entry> snapshot = ProcessTable::snapshot(&ok);
    for (const ProcessTable::Entry& e : snapshot) {
        const qint32 pid = static_cast<qint32>(e.pid);
        std::shared_ptr<cGroupItem> item = byId.value(pid);
        if (!item) {
            item = items.Add(QString(), e.name);
            byId.insert(pid, item);
        }
        item->setNumber(-pid);
    }
    for (int i = items.Count(); i >= 1; --i) {
        const auto item = items.Item(i);
        if (item->Number() > 0)
            items.Remove(i);
        else
            item->setNumber(-item->Number());
    }
}

qint32 cProcess::ProcessCount(const QString& name) {
    qint32 n = 0;
    for (const auto& item : Items())
        if (item->Name().compare(name, Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

std::shared_ptr<cGroupItem> cProcess::findByName(const QString& name, CompareMode mode) {
    const QString wanted = VbString::Trim(name);
    const Qt::CaseSensitivity cs = mode == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const auto& item : Items())
        if (VbString::Trim(item->Name()).compare(wanted, cs) == 0)
            return item;
    return nullptr;
}

void cProcess::TerminateById(qint64 pid) { ProcessTable::terminate(pid); }

void cProcess::WaitInputIdleById(qint64 pid, qint32 msecs) { ProcessTable::waitForIdle(pid, msecs); }

void cProcess::TerminateByName(const QString& name, CompareMode mode) {
    if (const auto item = findByName(name, mode))
        TerminateById(item->Number());
}

void cProcess::WaitInputIdleByName(const QString& name, qint32 msecs, CompareMode mode) {
    if (const auto item = findByName(name, mode))
        WaitInputIdleById(item->Number(), msecs);
}
