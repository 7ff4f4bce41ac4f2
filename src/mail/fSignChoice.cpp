#include "mail/fSignChoice.h"

namespace {
fSignChoice::Chooser& chooser() {
    static fSignChoice::Chooser c;
    return c;
}
} // namespace

QString fSignChoice::SubLoad(bool bulkReplace) { return chooser() ? chooser()(*this, bulkReplace, false) : QString(); }

QString fSignChoice::SubLoadAllSendMailer() { return chooser() ? chooser()(*this, true, true) : QString(); }

void fSignChoice::setChooser(Chooser c) { chooser() = std::move(c); }
