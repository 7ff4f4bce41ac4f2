#include "property/register/fields/NameReading.h"

#include <QCoreApplication>
#include <QInputMethodEvent>

#include <memory>

#include "platform/controls/VbTextBox.h"
#include "platform/text/VbString.h"

namespace EstFields {

namespace {

// Runs after the box has taken an input-method commit (the reading is then known).
class CommitWatcher : public QObject {
public:
    CommitWatcher(QObject* parent, std::function<void()> afterCommit)
        : QObject(parent), m_afterCommit(std::move(afterCommit)) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::InputMethod || m_inside)
            return false;
        if (static_cast<QInputMethodEvent*>(e)->commitString().isEmpty())
            return false;
        m_inside = true;
        QCoreApplication::sendEvent(watched, e);
        m_inside = false;
        m_afterCommit();
        return true;
    }

private:
    std::function<void()> m_afterCommit;
    bool m_inside = false;
};

} // namespace

QString imeReading(const VbTextBox* box) {
    QString reading = box->imeReadString();
    reading.remove(QChar(0));
    const int limit = box->maxByteLength();
    if (limit <= 0 || VbString::LenB(box->text()) > limit)
        return {};
    return reading;
}

void appendReading(VbTextBox* reading, const QString& text) {
    const QString joined = reading->text() + text;
    const int limit = reading->maxByteLength();
    if (limit > 0 && VbString::LenB(joined) > limit)
        return;
    reading->setText(joined);
    reading->setCursorPosition(int(joined.size()));
}

void followNameWithReading(VbTextBox* name, VbTextBox* reading, std::function<bool(const QString&)> fits) {
    auto clearWhenEmpty = [name, reading](int key) {
        if ((key == 46 || key == 8) && name->text().isEmpty())
            reading->clear();
    };
    // A key typed without Ctrl gives its character: it arrives as a key event only when
    // the input method does not take the key (off, direct mode or none); the input
    // method's own text comes as a commit, handled below.
    auto keyTyped = std::make_shared<bool>(false);
    QObject::connect(name, &VbTextBox::KeyDown, name, [clearWhenEmpty, keyTyped](int& key, int& shift) {
        clearWhenEmpty(key);
        *keyTyped = (shift & 2) == 0;
    });
    QObject::connect(name, &VbTextBox::KeyUp, name, [clearWhenEmpty, keyTyped](int& key, int&) {
        clearWhenEmpty(key);
        *keyTyped = false;
    });
    QObject::connect(name, &VbTextBox::KeyPress, name, [reading, keyTyped](int& keyAscii) {
        const bool typed = *keyTyped;
        *keyTyped = false;
        if (typed && keyAscii > 31 && keyAscii != 127)
            appendReading(reading, QString(QChar(char16_t(keyAscii))));
    });
    name->installEventFilter(new CommitWatcher(name, [name, reading, fits = std::move(fits)] {
        const QString text = imeReading(name);
        if (!text.isEmpty() && fits(text))
            appendReading(reading, text);
    }));
}

} // namespace EstFields
