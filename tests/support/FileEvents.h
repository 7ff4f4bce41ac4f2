#pragma once
// What happens to the names of one folder while a step runs (Linux inotify): which
// names were created in place, which arrived by a rename, which were removed, and
// the order of it all. Tests of "written whole under a name of its own, then renamed
// into place" watch the folder of the final name.

#include <QList>
#include <QString>
#include <QStringList>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>

class FileEvents {
public:
    struct Event {
        quint32 mask = 0;
        QString name;
    };

    explicit FileEvents(const QString& folder) {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd >= 0)
            m_wd = ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                       IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE);
    }
    ~FileEvents() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileEvents(const FileEvents&) = delete;
    FileEvents& operator=(const FileEvents&) = delete;

    bool ok() const { return m_fd >= 0 && m_wd >= 0; }

    // Every event since the last call (waiting up to ms for the first one).
    QList<Event> take(int ms = 0) {
        QList<Event> out;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, ms) <= 0)
            return out;
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                out.append({e->mask, e->len ? QFile::decodeName(e->name) : QString()});
                at += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        m_all += out;
        return out;
    }
    // Waits (up to ms) for an event with one of the bits whose name passes the test.
    template <class Pred>
    bool waitFor(quint32 bits, Pred pred, Event& found, int ms = 20000) {
        for (int waited = 0; waited < ms; waited += 10)
            for (const Event& e : take(10))
                if ((e.mask & bits) && pred(e.name)) {
                    found = e;
                    return true;
                }
        return false;
    }

    // Of everything seen (take() first): names written through (a file opened for
    // writing under that name was closed), names created (in place, or as a link to a
    // finished unnamed file, as QFile::copy does), and names that arrived by a rename.
    QStringList written() {
        take();
        return names(IN_CLOSE_WRITE);
    }
    QStringList created() {
        take();
        return names(IN_CREATE);
    }
    QStringList renamedTo() {
        take();
        return names(IN_MOVED_TO);
    }

private:
    QStringList names(quint32 bit) const {
        QStringList out;
        for (const Event& e : m_all)
            if ((e.mask & bit) && !out.contains(e.name))
                out << e.name;
        return out;
    }
    int m_fd = -1;
    int m_wd = -1;
    QList<Event> m_all;
};
