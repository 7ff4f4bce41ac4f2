#pragma once
// One generated page being written. The text goes through PageEncoder into the page's
// bytes in memory (CP932, or for a style sheet UTF-8 after the byte-order mark
// EF BB BF); close() writes them whole under a temporary name beside the page and
// renames that over the page (SafeFile::replaceUnsynced: no wait for the disk per page;
// a run makes its pages durable once with SafeFile::syncFileSystem). A page that is
// not closed (an error on the way, a stopped run: the writer is destroyed or
// discard() is called) is dropped and the previous page stays as it was.
//
//     PageWriter page(HtmlFolder + QStringLiteral("index.html"));
//     page.writeLine(QStringLiteral("<html>"));
//     ...
//     page.close();
//
// Paths are system texts ('\' inside the system), made native where the file opens.
// Errors are VbError: 76 when the page's folder does not exist, 75 when the file
// cannot be written or put in place.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

#include "platform/os/SafeFile.h"

class PageWriter {
public:
    enum class Encoding { Cp932, Utf8WithBom };

    PageWriter();
    explicit PageWriter(const QString& systemPath, Encoding encoding = Encoding::Cp932);
    ~PageWriter();
    PageWriter(const PageWriter&) = delete;
    PageWriter& operator=(const PageWriter&) = delete;

    // Begins a page (a page still open is dropped first).
    void open(const QString& systemPath, Encoding encoding = Encoding::Cp932);
    bool isOpen() const;
    QString path() const { return m_path; }

    // The text as it stands (line breaks become CR LF).
    void write(QStringView text);
    // The text followed by CR LF.
    void writeLine(QStringView text = {});

    // Puts the page in place; when that fails the previous page stays.
    void close();
    // Drops the page; the file keeps what it held before. Never fails.
    void discard() noexcept;

    // Pages built on a worker thread for a run whose thread keeps their order: while a
    // Hold stands on a thread, close() writes the page under its temporary name beside
    // its place and records it in the hold's list instead of renaming it; the run's
    // thread then puts each in place (put, VbError 75 as close) or removes it (drop).
    struct HeldPage {
        SafeFile::HeldFile file;  // the page's bytes, not yet in place
        QString target;           // the page, a native path
    };
    class Hold {
    public:
        explicit Hold(std::vector<HeldPage>& into);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        std::vector<HeldPage>* m_outer;
    };
    static void put(const HeldPage& page);
    static void drop(const HeldPage& page) noexcept;
    // Whether a Hold stands on this thread.
    static bool holding() noexcept;

private:
    QString m_path;
    QString m_native;
    QByteArray m_buffer;
    Encoding m_encoding = Encoding::Cp932;
    bool m_open = false;
};
