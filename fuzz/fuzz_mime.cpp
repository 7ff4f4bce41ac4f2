// libFuzzer target over the intake of one received message: loading, the part walk,
// header, address and parameter decoding, the date and the sender of the message.
// Built by scripts/fuzz-mime (clang, -DQ5TAV_FUZZ=ON); not part of the test run.

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/log/cLogger2.h"
#include "mail/cMailMsg.h"
#include "mail/cMailRead.h"
#include "platform/mail/MailHeader.h"
#include "platform/mail/MimeMessage.h"
#include "platform/mail/MimeParams.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"

namespace {

// Keeps the compiler from dropping results nobody reads.
volatile std::size_t g_sink = 0;

void use(const QString& text) { g_sink = g_sink + static_cast<std::size_t>(text.size()); }
void use(const QByteArray& bytes) { g_sink = g_sink + static_cast<std::size_t>(bytes.size()); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static QTemporaryDir folder;
    AppEnv::setAppFolder(folder.path());
    Logger().setAllowOutput(false);
    // GMime's start-up, once per process: registering message/rfc822 as a leaf again
    // drops GMime's own entry (64 bytes that nothing frees); not a leak of the intake.
    __lsan_disable();
    {
        MimeMessage first;
        first.loadBytes("Subject: start\r\n\r\nbody\r\n");
    }
    __lsan_enable();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    MimeMessage message;
    message.loadBytes(raw);
    use(message.header());
    for (int i = 1; i <= message.headerCount(); ++i)
        use(message.headerField(i));
    use(message.subject());
    use(message.headerValue("Reply-To"));
    use(message.headerValue("Message-ID"));
    for (const QString& entry : message.to() + message.cc() + message.bcc())
        use(cMailMsg::AddressOf(entry));
    use(message.charset());
    use(message.bodyText());
    for (const MimePart& part : message.parts()) {
        use(part.firstHeaderField());
        use(part.mimeType());
        use(cMailMsg::SafeAttachmentName(part.attachmentFileName()));
        use(part.content());
        use(part.text());
    }

    for (bool sentDate : {false, true}) {
        try {
            use(cMailRead::GetMailDate(message, sentDate));
        } catch (const AppError&) {
        }
    }
    QString name;
    QString address;
    cMailRead::GetReplaceEmail(message.from(), name, address);
    use(name + address);

    // The same bytes as one header value and as one parameter list.
    use(MailHeader::decodeText(raw.left(4096)));
    const MimeParams params(raw.left(4096));
    use(params.param("filename"));
    use(params.param("name"));
    return 0;
}
