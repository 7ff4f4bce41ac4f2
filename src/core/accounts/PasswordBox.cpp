#include "core/accounts/PasswordBox.h"

#include "platform/controls/VbTextBox.h"

namespace PasswordBox {

void setup(VbTextBox* box, int maxChars) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    box->setImeMode(2);
    box->setMaxLength(maxChars);
    box->clear();
}

void acceptPrintableAsciiOnly(VbTextBox* box) {
    QObject::connect(box, &VbTextBox::KeyPress, box, [](int& key) {
        if (key != 8 && (key < 33 || key > 126))
            key = 0;
    });
}

void dropQuoteAndBar(VbTextBox* box) {
    QObject::connect(box, &VbTextBox::Change, box, [box] {
        QString t = box->text();
        if (t.contains(u'\'') || t.contains(u'|')) {
            t.remove(u'\'');
            t.remove(u'|');
            box->setText(t);
        }
    });
}

} // namespace PasswordBox
