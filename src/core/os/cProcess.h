#pragma once
// A list of the running processes (program file name and process id), as of
// the last Refresh, with counting by name, ending and waiting. Only processes
// of the user running the program are ever ended.

#include <QList>
#include <QString>

// One running process: Name is the program file name, Number the process id,
// Index the running position at which it was added (from 1; restarts when the
// list has become empty).
struct cProcessItem {
    QString Name;
    qint32 Number = 0;
    qint32 Index = 0;
};

class cProcess {
public:
    enum CompareMode { vbBinaryCompare = 0, vbTextCompare = 1 };

    const QList<cProcessItem>& Items() const { return m_items; }
    void setItems(const QList<cProcessItem>& items);

    // Brings the list up to date: ended processes leave it, new ones are
    // appended, known ones keep their place and name.
    void Refresh();

    // The number of items named name, without regard to case.
    qint32 ProcessCount(const QString& name) const;

    void TerminateById(qint64 pid);
    void WaitInputIdleById(qint64 pid, qint32 msecs);
    void TerminateByName(const QString& name, CompareMode mode = vbBinaryCompare);
    void WaitInputIdleByName(const QString& name, qint32 msecs, CompareMode mode = vbBinaryCompare);

private:
    const cProcessItem* findByName(const QString& name, CompareMode mode) const;
    void append(const QString& name, qint32 number);

    QList<cProcessItem> m_items;
    qint32 m_counter = 0;
};
