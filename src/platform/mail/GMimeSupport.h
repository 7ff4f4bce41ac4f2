#pragma once
// GMime for the .cpp files of this folder only (no header of the folder exposes it).
// Qt's keyword macros clash with GLib's headers (GIO has a member named "signals").

#pragma push_macro("signals")
#pragma push_macro("slots")
#pragma push_macro("emit")
#undef signals
#undef slots
#undef emit
#include <gmime/gmime.h>
#pragma pop_macro("emit")
#pragma pop_macro("slots")
#pragma pop_macro("signals")

#include <memory>

namespace GMimeSupport {

// g_mime_init once per process, with message/rfc822 (and its kin) parsed as leaves:
// an attached message is one part whose bytes are the message as received, and GMime
// never has to write (and so re-encode) a parsed message to give them back.
void ensureInitialised();

struct Unref {
    void operator()(gpointer object) const {
        if (object)
            g_object_unref(object);
    }
};
template <class T>
using Ptr = std::unique_ptr<T, Unref>;

} // namespace GMimeSupport
