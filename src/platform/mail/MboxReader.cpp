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
    while (!g_mime_parser_eos(parser.get())) {
        GMimeSupport::Ptr<GMimeMessage> message(g_mime_parser_construct_message(parser.get(), nullptr));
        if (!message)
            return false;
        const qint64 marker = g_mime_parser_get_mbox_marker_offset(parser.get());
        const qint64 end = std::min<qint64>(g_mime_parser_tell(parser.get()), mbox.size());
        const qint64 lineEnd = mbox.indexOf('\n', marker);
        if (marker < 0 || lineEnd < 0 || lineEnd + 1 > end)
            return false;
        messages << mbox.mid(lineEnd + 1, end - lineEnd - 1);
    }
    return true;
}

} // namespace MboxReader
