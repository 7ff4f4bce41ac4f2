#include "core/PasswordBox.h"

#include "platform/controls/VbTextBox.h"

namespace PasswordBox {

void setup(VbTextBox* box, int maxChars) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    box->setImeMode(2);
    box->setMaxLength(maxChars);
    box->clear();
}

} // namespace PasswordBox
