#include "web/PageWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/os/AppEnv.h"
#include "platform/vb/VbError.h"
#include "web/PageEncoder.h"
#include "platform/os/SafeFile.h"

namespace {

// Bytes gathered before they go to the file.
constexpr qsizetype kBufferSize = 64 * 1024;

const QString& source() {
    static const QString s = QStringLiteral("PageWriter");
    return s;
}

} // namespace

PageWriter::PageWriter() = default;

PageWriter::PageWriter(const QString& systemPath, Encoding encoding) { open(systemPath, encoding); }

PageWriter::~PageWriter() { discard(); }

void PageWriter::open(const QString& systemPath, Encoding encoding) {
    discard();
    m_path = systemPath;
    m_encoding = encoding;
    const QString native = AppEnv::nativePath(systemPath);
    if (!QFileInfo(native).absoluteDir().exists())
        throw VbError(76, VbError::describe(76), source());
    auto file = std::make_unique<QSaveFile>(native);
    if (!file->open(QIODevice::WriteOnly))
        throw VbError(75, VbError::describe(75), source());
    m_file = std::move(file);
    m_failed = false;
    m_buffer.reserve(kBufferSize + 1024);
    if (m_encoding == Encoding::Utf8WithBom)
        m_buffer.append("\xEF\xBB\xBF");
}

bool PageWriter::isOpen() const { return m_file != nullptr; }

void PageWriter::fail(int number) {
    m_failed = true;
    throw VbError(number, VbError::describe(number), source());
}

void PageWriter::flush() {
    if (m_buffer.isEmpty())
        return;
    if (m_file->write(m_buffer) != m_buffer.size())
        fail(75);
    m_buffer.clear();
}

void PageWriter::write(QStringView text) {
    if (!m_file)
        throw VbError(52, VbError::describe(52), source());
    if (m_failed)
        fail(75);
    if (m_encoding == Encoding::Utf8WithBom)
        PageEncoder::appendUtf8(m_buffer, text);
    else
        PageEncoder::append(m_buffer, text);
    if (m_buffer.size() >= kBufferSize)
        flush();
}

void PageWriter::writeLine(QStringView text) {
    write(text);
    write(u"\r\n");
}

void PageWriter::close() {
    if (!m_file)
        return;
    if (m_failed) {
        discard();
        throw VbError(75, VbError::describe(75), source());
    }
    try {
        flush();
    } catch (...) {
        discard();
        throw;
    }
    const bool committed = SafeFile::commit(*m_file);
    m_file.reset();
    m_buffer.clear();
    if (!committed)
        throw VbError(75, VbError::describe(75), source());
}

void PageWriter::discard() noexcept {
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();  // an uncommitted save file removes its temporary file
    }
    m_buffer.clear();
    m_failed = false;
}
