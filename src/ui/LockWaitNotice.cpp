#include "ui/LockWaitNotice.h"

#include <QApplication>
#include <QStatusBar>
#include <QWidget>

#include "platform/db/WriteLock.h"
#include "platform/dialogs/MessageService.h"

namespace LockWaitNotice {

namespace {

void showNote(bool on) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        for (QStatusBar* bar : top->findChildren<QStatusBar*>()) {
            if (on) {
                bar->showMessage(note());
                bar->repaint();  // the wait runs without the event loop
            } else if (bar->currentMessage() == note()) {
                bar->clearMessage();
            }
        }
    }
}

} // namespace

QString note() { return QStringLiteral("他のPCが保存中です。保存が終わるまでお待ちください。"); }

QString question() {
    return QStringLiteral("他のPCが保存中のため、保存できませんでした。\r\n"
                          "「再試行」でもう一度待ちます。「キャンセル」で保存をやめます（入力した内容はそのまま残ります）。");
}

void install() {
    ldb::WriteLock::Notice notice;
    notice.begins = [] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        showNote(true);
    };
    notice.ends = [] {
        QApplication::restoreOverrideCursor();
        showNote(false);
    };
    notice.retry = [] {
        showNote(true);
        const bool again = MsgBox::show(question(), MsgBox::vbRetryCancel | MsgBox::vbExclamation,
                                        QStringLiteral("保存待ち")) == MsgBox::vbRetry;
        if (!again)
            showNote(false);
        return again;
    };
    ldb::WriteLock::setNotice(std::move(notice));
}

} // namespace LockWaitNotice
