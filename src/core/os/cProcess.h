#pragma once
// A list of the running processes (program file name and process id), as of
// the last Refresh, with counting by name, ending and waiting. Only processes
// of the user running the program are ever ended.

#include <QString>
#include <memory>

#include "ui/grid/cGroupItems.h"

class cProcess {
public:
    enum CompareMode { vbBinaryCompare = 0, vbTextCompare = 1 };

    // The list: one item per process, without a key; Name is the program file name,
    // Number the process id, Index the running position at which it was added.
    // Created empty on first access.
    cGroupItems& Items() {
        if (!m_items)
            m_items = std::make_shared<cGroupItems>();
        return *m_items;
    }
    void setItems(std::shared_ptr<cGroupItems> items) { m_items = std::move(items); }

    // Brings the list up to date: ended processes leave it, new ones are
    // appended, known ones keep their place and name.
    void Refresh();

    // The number of items named name, without regard to case.
    qint32 ProcessCount(const QString& name);

    void TerminateById(qint64 pid);
    void WaitInputIdleById(qint64 pid, qint32 msecs);
    void TerminateByName(const QString& name, CompareMode mode = vbBinaryCompare);
    void WaitInputIdleByName(const QString& name, qint32 msecs, CompareMode mode = vbBinaryCompare);

private:
    std::shared_ptr<cGroupItem> findByName(const QString& name, CompareMode mode);

    std::shared_ptr<cGroupItems> m_items;
};
