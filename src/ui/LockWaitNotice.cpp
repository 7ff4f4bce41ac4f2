/*
 * Supplies the callbacks for a save that waits on the write lock: begins and ends set and undo the
 * wait cursor and the status-bar note, pause serves the windows between attempts, and retry asks
 * the question at the bound. pause and ends share one box, made at the first pause and then hidden
 * and shown again. A cancel is a flag on that box, which pause reads when its time is up.
 */
#include "ui/LockWaitNotice.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/controls/EscapeKey.h"
#include "platform/controls/FormActivation.h"
#include "platform/db/WriteLock.h"
#include "platform/dialogs/MessageService.h"

namespace LockWaitNotice {

namespace {

// Turning the note off compares texts, so a different message put in the bar since is left alone.
void showNote(bool on) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QStatusBar* bar : top->findChildren<QStatusBar*>()) {
            if (on) {
                bar->showMessage(note());
                bar->repaint();  // an attempt waits without the event loop
            } else if (bar->currentMessage() == note()) {
                bar->clearMessage();
            }
        }
    }
}

// The box shown between the attempts; application-modal, so the other windows are
// painted but take no input while the save waits.
class WaitBox : public QDialog {
public:
    WaitBox() {
        setObjectName(QStringLiteral("LockWaitBox"));
        FormActivation::markBox(this);  // the form under it gets no Activate when it goes
        setWindowTitle(QStringLiteral("保存待ち"));
        setWindowModality(Qt::ApplicationModal);
        setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(note(), this);
        text->setObjectName(QStringLiteral("lblNote"));
        layout->addWidget(text);
        auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
        cancel->setObjectName(QStringLiteral("pbCancel"));
        EscapeKey::setCancel(cancel);  // Esc clicks it
        layout->addWidget(cancel, 0, Qt::AlignRight);
        connect(cancel, &QPushButton::clicked, this, [this] { cancelled = true; });
    }
    bool cancelled = false;

protected:
    // The base reject is not called, so the box stays up until hideBox.
    void reject() override { cancelled = true; }  // a reject from elsewhere cancels too
};

QPointer<WaitBox>& waitBox() {
    static QPointer<WaitBox> box;
    return box;
}

int& pausing() {
    static int depth = 0;
    return depth;
}

// Waits ms and tells whether to go on: true for another attempt, false once cancelled. The local
// loop runs its full time, so a click on cancel is answered at the end of it.
bool pause(int ms) {
    // A save started meanwhile (a timer of another window) waits without a box of its own.
    if (pausing() > 0) {
        QThread::msleep(unsigned(ms));
        return true;
    }
    ++pausing();
    // Lowers the depth on every way out, an exception included; a depth left at 1 would make later
    // waits block without a box.
    struct Leave {
        ~Leave() { --pausing(); }
    } leave;
    if (!waitBox())
        waitBox() = new WaitBox;
    WaitBox* box = waitBox();
    if (!box->isVisible()) {
        // Cleared only when the box comes up anew, so a cancel holds for as long as the box is
        // shown.
        box->cancelled = false;
        box->show();
    }
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return !box->cancelled;
}

void hideBox() {
    if (WaitBox* box = waitBox())
        box->hide();
}

// A window shown holds an input field the user can type into (and its text).
bool typedInputShown() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == waitBox().data())
            continue;
        // Text the program filled in counts as well, and the line edit inside an editable combo
        // box is found here too.
        for (const QLineEdit* e : top->findChildren<QLineEdit*>())
            if (!e->isReadOnly() && e->isEnabled() && !e->text().isEmpty())
                return true;
        for (const QTextEdit* e : top->findChildren<QTextEdit*>())
            if (!e->isReadOnly() && e->isEnabled() && !e->document()->isEmpty())
                return true;
        for (const QPlainTextEdit* e : top->findChildren<QPlainTextEdit*>())
            if (!e->isReadOnly() && e->isEnabled() && !e->document()->isEmpty())
                return true;
    }
    return false;
}

} // namespace

QString note() { return QStringLiteral("他のPCが保存中です。保存が終わるまでお待ちください。"); }

QString question() { return question(typedInputShown()); }

QString question(bool typedInput) {
    return QStringLiteral("他のPCが保存中のため、保存できませんでした。\r\n"
                          "「再試行」でもう一度待ちます。「キャンセル」で保存をやめます") +
           (typedInput ? QStringLiteral("（入力した内容はそのまま残ります）。") : QStringLiteral("。"));
}

void install() {
    // begins and ends must come in pairs, since Qt stacks override cursors and an unmatched one
    // would stay.
    ldb::WriteLock::Notice notice;
    notice.begins = [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        showNote(true);
    };
    notice.ends = [] {
        hideBox();
        QApplication::restoreOverrideCursor();
        showNote(false);
    };
    notice.retry = [] {
        showNote(true);
        const bool again = MsgBox::show(question(), MsgBox::vbRetryCancel | MsgBox::vbExclamation,
                                        QStringLiteral("保存待ち")) == MsgBox::vbRetry;
        // On a retry the note stays for the next wait.
        if (!again)
            showNote(false);
        return again;
    };
    notice.pause = pause;
    ldb::WriteLock::setNotice(std::move(notice));
}

} // namespace LockWaitNotice
