#include "agent/cFAX.h"

#include "platform/vb/AppError.h"

namespace {
cFAX::Maker& maker() {
    static cFAX::Maker m;
    return m;
}
} // namespace

void cFAX::setMaker(Maker m) { maker() = std::move(m); }

void cFAX::CreateXlsReport() {
    if (!maker())
        throw AppError(429, QStringLiteral("FAX用紙を作成する機能が組み込まれていません。"), QStringLiteral("cFAX"));
    maker()(*this);
}
