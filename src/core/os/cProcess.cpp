#include "core/os/cProcess.h"

#include "platform/os/ProcessTable.h"

void cProcess::setItems(const QList<cProcessItem>& items) {
    m_items = items;
    m_counter = 0;
    for (const cProcessItem& item : m_items)
        m_counter = std::max(m_counter, item.Index);
}

void cProcess::append(const QString& name, qint32 number) {
    if (m_items.isEmpty())
        m_counter = 0;
    m_items.append({name, number, ++m_counter});
}

void cProcess::Refresh() {
    // Mark every process of the snapshot by negating its id; unmarked items ended.
    bool ok = false;
    const QList<ProcessTable::Entry> snapshot = ProcessTable::snapshot(&ok);
    for (const ProcessTable::Entry& e : snapshot) {
        const qint32 pid = static_cast<qint32>(e.pid);
        auto it = std::find_if(m_items.begin(), m_items.end(),
                               [&](const cProcessItem& item) { return item.Number == pid; });
        if (it == m_items.end()) {
            append(e.name, -pid);
        } else {
            it->Number = -pid;
        }
    }
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (m_items[i].Number > 0)
            m_items.removeAt(i);
        else
            m_items[i].Number = -m_items[i].Number;
    }
}

qint32 cProcess::ProcessCount(const QString& name) const {
    qint32 n = 0;
    for (const cProcessItem& item : m_items)
        if (item.Name.compare(name, Qt::CaseInsensitive) == 0)
            ++n;
    return n;
}

const cProcessItem* cProcess::findByName(const QString& name, CompareMode mode) const {
    const QString wanted = name.trimmed();
    const Qt::CaseSensitivity cs = mode == vbTextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (const cProcessItem& item : m_items)
        if (item.Name.trimmed().compare(wanted, cs) == 0)
            return &item;
    return nullptr;
}

void cProcess::TerminateById(qint64 pid) { ProcessTable::terminate(pid); }

void cProcess::WaitInputIdleById(qint64 pid, qint32 msecs) { ProcessTable::waitForIdle(pid, msecs); }

void cProcess::TerminateByName(const QString& name, CompareMode mode) {
    if (const cProcessItem* item = findByName(name, mode))
        TerminateById(item->Number);
}

void cProcess::WaitInputIdleByName(const QString& name, qint32 msecs, CompareMode mode) {
    if (const cProcessItem* item = findByName(name, mode))
        WaitInputIdleById(item->Number, msecs);
}
