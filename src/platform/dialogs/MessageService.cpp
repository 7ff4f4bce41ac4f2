/*
 * Answers a message box request, either through an installed handler or by building and running a
 * MessageDialog. show decodes the numeric buttons value into icon, captions, answers and default
 * button, then offers the request to scripted; a window opens only when that declines. The
 * handler, its unattended mark and the write-transaction check are function-local statics shared
 * by the whole process. NormalPointer also keeps a shared stack with one hourglass count per open
 * box, so boxes must end in the reverse of the order they began.
 */
#include "platform/dialogs/MessageService.h"

#include "platform/dialogs/MessageDialog.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/dialogs/UnattendedBoxes.h"
#include "platform/db/WriteLock.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

namespace MsgBox {

namespace {

Handler& handler() {
    static Handler h;
    return h;
}

bool& unattended() {
    static bool u = false;
    return u;
}

WriteTransactionCheck& writeCheck() {
    static WriteTransactionCheck c;
    return c;
}

// The icon field is compared as a whole, not bit by bit, because 48 shares its bits with 16 and
// 32. For 292 (4 + 32 + 256), 292 & 0x70 is 32, a question.
int iconOf(int buttons) {
    switch (buttons & 0x70) {
    case vbCritical: return IconError;
    case vbQuestion: return IconQuestion;
    case vbExclamation: return IconWarning;
    case vbInformation: return IconInformation;
    default: return IconNone;
    }
}

// How many hourglasses the boxes now open put away, innermost last.
std::vector<int>& waitsPutAway() {
    static std::vector<int> w;
    return w;
}

// A count rather than a flag, so that PointerOverBoxes objects can nest: the pointer is left alone
// until the last one is gone.
int& pointerKept() {
    static int n = 0;
    return n;
}

} // namespace

PointerOverBoxes::PointerOverBoxes() { ++pointerKept(); }
PointerOverBoxes::~PointerOverBoxes() { --pointerKept(); }

NormalPointer::NormalPointer() {
    int waits = 0;
    // A program without windows (the companion senders) has no pointer to put away.
    const bool pointer = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    while (const QCursor* c = !pointer || pointerKept() > 0 ? nullptr : QApplication::overrideCursor()) {
        if (c->shape() == Qt::WaitCursor || c->shape() == Qt::BusyCursor)
            ++waits;
        // The copy comes before the restore, because restoreOverrideCursor drops the cursor that c
        // points to.
        m_putAway.push_back(*c);
        QApplication::restoreOverrideCursor();
    }
    // Pushed even when the count is 0, since the destructor pops one entry for each box.
    waitsPutAway().push_back(waits);
}

NormalPointer::~NormalPointer() {
    waitsPutAway().pop_back();
    // Set again from the bottom of the stack up: an arrow over an hourglass was saved as {arrow,
    // hourglass}, so the hourglass goes back first and the arrow ends on top.
    for (auto it = m_putAway.rbegin(); it != m_putAway.rend(); ++it)
        QApplication::setOverrideCursor(*it);
}

bool cameDuringWait() { return !waitsPutAway().empty() && waitsPutAway().back() > 0; }

void setHandler(Handler h) {
    handler() = std::move(h);
    unattended() = false;
}
void setUnattendedHandler(Handler h) {
    handler() = std::move(h);
    // Reads the stored handler, as h has been moved from. An empty handler therefore clears the
    // unattended mark too.
    unattended() = bool(handler());
}
bool answeredUnattended() { return unattended(); }
void setWriteTransactionCheck(WriteTransactionCheck check) { writeCheck() = std::move(check); }

bool scripted(const Request& request, int& answer) {
    // Every box passes here. One that opened inside a write transaction would keep every
    // other PC's save waiting for its answer: roll back (or commit) first.
    if (ldb::WriteLock::inWriteTransaction() && !unattended()) {
        if (writeCheck())
            writeCheck()(request);
        else
#ifdef NDEBUG
            qWarning("message box inside a write transaction: %s", qPrintable(request.prompt));
#else
            qFatal("message box inside a write transaction: %s", qPrintable(request.prompt));
#endif
    }
    if (!handler())
        return false;
    NormalPointer pointer;
    answer = handler()(request);
    return true;
}

QStringList standardCaptions(int buttons) {
    switch (buttons & 0x0F) {
    case vbOKCancel: return {QStringLiteral("OK"), QStringLiteral("キャンセル")};
    case vbAbortRetryIgnore: return {QStringLiteral("中止(&A)"), QStringLiteral("再試行(&R)"), QStringLiteral("無視(&I)")};
    case vbYesNoCancel: return {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"), QStringLiteral("キャンセル")};
    case vbYesNo: return {QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)")};
    case vbRetryCancel: return {QStringLiteral("再試行(&R)"), QStringLiteral("キャンセル")};
    default: return {QStringLiteral("OK")};
    }
}

// Partner of standardCaptions, index for index: a change to one list needs the same change in the
// other, or a button returns another button's answer.
QList<int> standardAnswers(int buttons) {
    switch (buttons & 0x0F) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QPixmap iconPicture(int icon) {
    QStyle::StandardPixmap sp;
    switch (icon) {
    case IconError: sp = QStyle::SP_MessageBoxCritical; break;
    case IconQuestion: sp = QStyle::SP_MessageBoxQuestion; break;
    case IconWarning: sp = QStyle::SP_MessageBoxWarning; break;
    case IconInformation: sp = QStyle::SP_MessageBoxInformation; break;
    default: {
        QPixmap empty(32, 32);
        empty.fill(Qt::transparent);
        return empty;
    }
    }
    return QApplication::style()->standardIcon(sp).pixmap(32, 32);
}

int show(const QString& prompt, int buttons, const QString& title, QWidget* parent) {
    Request request{prompt, buttons, title};
    request.icon = iconOf(buttons);
    const QStringList captions = standardCaptions(buttons);
    const int def = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    // A default beyond the last button falls back to the first. OK/Cancel with 512 gives def 2,
    // but there are two captions, so 0 is used; setContent would throw on 2.
    request.defaultButton = def < captions.size() ? def : 0;

    int answer = 0;
    if (scripted(request, answer))
        return answer;

    MessageDialog box(parent ? parent : QApplication::activeWindow());
    MessageDialog::Content c;
    c.prompt = prompt;
    c.title = title;
    c.picture = iconPicture(request.icon);
    c.captions = captions;
    c.answers = standardAnswers(buttons);
    c.defaultButton = request.defaultButton;
    // Esc and the close button give the last button (Cancel or OK). Yes/No and Abort, Retry
    // and Ignore have no cancelling answer: the user must pick a button, the box takes neither
    // and shows no close button.
    const int set = buttons & 0x0F;
    c.escapeIndex = set == vbAbortRetryIgnore || set == vbYesNo ? -1 : int(captions.size()) - 1;
    box.setContent(c);
    box.exec();
    return box.answer();
}

} // namespace MsgBox
