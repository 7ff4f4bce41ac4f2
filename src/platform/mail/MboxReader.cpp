#include "platform/mail/MboxReader.h"

#include "platform/mail/GMimeSupport.h"

namespace MboxReader {

bool split(const QByteArray& mbox, QList<QByteArray>& messages) {
    messages.clear();
    if (mbox.isEmpty())
        return true;
    if (!mbox.startsWith("From "))
        return false;
    GMimeSupport::ensureInitialised();
    GMimeSupport::Ptr<GMimeStream> stream(
        g_mime_stream_mem_new_with_buffer(mbox.constData(), static_cast<size_t>(mbox.size())));
    GMimeSupport::Ptr<GMimeParser> parser(g_mime_parser_new_with_stream(stream.get()));
    g_mime_parser_set_format(parser.get(), GMIME_FORMAT_MBOX);
    // Each message runs from the line after its separator to the next separator; the
    // last one to the end of the bytes, unless the reading broke off after it.
    QList<qint64> starts;
    QList<qint64> ends;
    bool broken = false;
    while (!g_mime_parser_eos(parser.get())) {
        GMimeSupport::Ptr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        const qint64 marker = message ? g_mime_parser_get_mbox_marker_offset(parser.get()) : -1;
        const qint64 lineEnd = marker < 0 ? -1 : mbox.indexOf('\n', marker);
        if (lineEnd < 0) {
            broken = true;
            break;
        }
        if (!ends.isEmpty())
            ends.back() = marker;
        starts << lineEnd + 1;
        ends << std::min<qint64>(g_mime_parser_tell(parser.get()), mbox.size());
    }
    // Bytes the parser left after the last message without a separator among them are
    // still that message's.
    if (broken && !ends.isEmpty()) {
        const qint64 rest = ends.back();
        broken = mbox.indexOf("\nFrom ", rest - 1) >= 0 || QByteArrayView(mbox).sliced(rest).startsWith("From ");
    }
    if (!broken && !ends.isEmpty())
        ends.back() = mbox.size();
    for (qsizetype i = 0; i < starts.size(); ++i)
        messages << mbox.mid(starts[i], std::max<qint64>(0, ends[i] - starts[i]));
    return !broken && !messages.isEmpty();
}

} // namespace MboxReader
