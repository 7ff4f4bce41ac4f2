#pragma once
// An owned ICU converter, and the to-Unicode callback that makes bytes which do not
// decode read as U+FFFD (some of ICU's converters, CP932's among them, substitute the
// control character U+001A, which a text cannot tell from a real one).
// ICU converters are not thread-safe: users keep one per thread.

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

namespace IcuConverter {

struct Deleter {
    void operator()(UConverter* c) const { ucnv_close(c); }
};
using Ptr = std::unique_ptr<UConverter, Deleter>;

inline void toUnicodeReplacement(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                                 UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR)
        return;
    *err = U_ZERO_ERROR;
    static const UChar replacement = 0xFFFD;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, err);
}

} // namespace IcuConverter
