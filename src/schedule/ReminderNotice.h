#pragma once
// The schedule reminder: a small window at the lower right of the work area with the
// counts found and the buttons 今すぐ確認 and 後で確認. It never takes the focus from
// the window being typed in (shown without activating, no focus for its buttons) and
// does not block the program: the answer arrives by the callback, once (the close box
// answers 今すぐ確認, 0). Scripted message answers (MsgBox::setHandler) answer it at
// once without showing it.

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

class ReminderNotice : public QWidget {
    Q_OBJECT
public:
    using Answer = std::function<void(int answer)>;  // 0 今すぐ確認, 1 後で確認

    // Shows the notice (or takes a scripted answer) and calls answered once.
    static void ask(const QString& prompt, Answer answered);

    QString prompt() const;
    void answer(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ReminderNotice(const QString& prompt, Answer answered);

    QLabel* m_prompt = nullptr;
    Answer m_answered;
};
