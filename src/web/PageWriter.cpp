/*
 * Collects a page's encoded bytes in memory between open() and close(), so the disk is touched
 * only once the text is complete. close() then takes one of two paths, chosen by the calling
 * thread's t_held: replace the target at once, or leave a held file for a later put() or drop().
 * Failures of either path surface as VbError 75.
 */
#include "web/PageWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/PageEncoder.h"
#include "platform/os/SafeFile.h"

namespace {

// Room reserved for a page's bytes at its start.
constexpr qsizetype kBufferSize = 64 * 1024;

// List of the innermost Hold on this thread; null makes close() replace the page directly.
thread_local std::vector<PageWriter::HeldPage>* t_held = nullptr;

const QString& source() {
    static const QString s = QStringLiteral("PageWriter");
    return s;
}

} // namespace

PageWriter::PageWriter() = default;

PageWriter::PageWriter(const QString& systemPath, Encoding encoding) { open(systemPath, encoding); }

PageWriter::~PageWriter() { discard(); }

void PageWriter::open(const QString& systemPath, Encoding encoding) {
    // Runs before the folder check, so an open() that throws 76 leaves the writer closed, with the
    // earlier page dropped.
    discard();
    m_path = systemPath;
    m_encoding = encoding;
    const QString native = AppEnv::nativePath(systemPath);
    if (!QFileInfo(native).absoluteDir().exists())
        throw VbError(76, VbError::describe(76), source());
    m_native = native;
    m_open = true;
    m_buffer.reserve(kBufferSize);
    if (m_encoding == Encoding::Utf8WithBom)
        m_buffer.append("\xEF\xBB\xBF");
}

bool PageWriter::isOpen() const { return m_open; }

void PageWriter::write(QStringView text) {
    if (!m_open)
        throw VbError(52, VbError::describe(52), source());
    if (m_encoding == Encoding::Utf8WithBom)
        PageEncoder::appendUtf8(m_buffer, text);
    else
        PageEncoder::append(m_buffer, text);
}

void PageWriter::writeLine(QStringView text) {
    write(text);
    m_buffer.append("\r\n", 2);  // the same bytes in both encodings
}

void PageWriter::close() {
    if (!m_open)
        return;
    // Bytes and target are taken out before discard() clears them; the writer is thus already
    // closed if writing throws, and a second close() does nothing.
    const QByteArray bytes = std::move(m_buffer);
    const QString native = m_native;
    discard();
    try {
        if (t_held)
            t_held->push_back({SafeFile::writeHeld(native, bytes, source()), native});
        else
            SafeFile::replaceUnsynced(native, bytes, source());
    } catch (const VbError&) {
        throw VbError(75, VbError::describe(75), source());
    }
}

// Holds nest: each remembers the list before it, so they must end in reverse order, on the thread
// that made them.
PageWriter::Hold::Hold(std::vector<HeldPage>& into) : m_outer(t_held) { t_held = &into; }

PageWriter::Hold::~Hold() { t_held = m_outer; }

void PageWriter::put(const HeldPage& page) {
    try {
        SafeFile::putHeld(page.file, page.target, source());
    } catch (const VbError&) {
        throw VbError(75, VbError::describe(75), source());
    }
}

void PageWriter::drop(const HeldPage& page) noexcept { SafeFile::dropHeld(page.file); }

bool PageWriter::holding() noexcept { return t_held != nullptr; }

// m_path is kept, so path() still names the page after close().
void PageWriter::discard() noexcept {
    m_open = false;
    m_buffer = QByteArray();
    m_native.clear();
}
