#include "platform/dialogs/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace MsgBox {

namespace {

Handler& handler() {
    static Handler h;
    return h;
}

struct ButtonSpec {
    int answer;
    const char16_t* text;
    QMessageBox::ButtonRole role;
};

QList<ButtonSpec> buttonsFor(int kind) {
    switch (kind) {
    case vbOKCancel:
        return {{vbOK, u"OK", QMessageBox::AcceptRole}, {vbCancel, u"キャンセル", QMessageBox::RejectRole}};
    case vbAbortRetryIgnore:
        return {{vbAbort, u"中止(&A)", QMessageBox::RejectRole},
                {vbRetry, u"再試行(&R)", QMessageBox::AcceptRole},
                {vbIgnore, u"無視(&I)", QMessageBox::AcceptRole}};
    case vbYesNoCancel:
        return {{vbYes, u"はい(&Y)", QMessageBox::YesRole},
                {vbNo, u"いいえ(&N)", QMessageBox::NoRole},
                {vbCancel, u"キャンセル", QMessageBox::RejectRole}};
    case vbYesNo:
        return {{vbYes, u"はい(&Y)", QMessageBox::YesRole}, {vbNo, u"いいえ(&N)", QMessageBox::NoRole}};
    case vbRetryCancel:
        return {{vbRetry, u"再試行(&R)", QMessageBox::AcceptRole}, {vbCancel, u"キャンセル", QMessageBox::RejectRole}};
    default:
        return {{vbOK, u"OK", QMessageBox::AcceptRole}};
    }
}

} // namespace

void setHandler(Handler h) { handler() = std::move(h); }

int show(const QString& prompt, int buttons, const QString& title, QWidget* parent) {
    if (handler())
        return handler()(Request{prompt, buttons, title});

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    box.setText(prompt);
    switch (buttons & 0x70) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    const QList<ButtonSpec> specs = buttonsFor(buttons & 0x0F);
    QList<QPushButton*> pushed;
    for (const ButtonSpec& s : specs)
        pushed << box.addButton(QString::fromUtf16(s.text), s.role);
    const int defIndex = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (defIndex < pushed.size())
        box.setDefaultButton(pushed[defIndex]);
    box.exec();
    const int idx = pushed.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    if (idx < 0) // closed with Escape or the close button
        return specs.size() > 1 ? specs.last().answer : specs.first().answer;
    return specs[idx].answer;
}

} // namespace MsgBox
