#include "core/accounts/PasswordBox.h"

#include "platform/controls/VbTextBox.h"
#include "platform/text/TextCodec.h"

namespace PasswordBox {

void setup(VbTextBox* box, int maxChars) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    box->setImeMode(2);
    box->setMaxLength(maxChars);
    box->clear();
}

bool isPasswordCharacter(QChar c) { return c.unicode() >= 33 && c.unicode() <= 126; }

QString characterError(const QString& text) {
    if (TextCodec::cp932Length(text) != text.size())
        return QStringLiteral("パスワードに全角文字は入力できません。");
    for (QChar c : text)
        if (!isPasswordCharacter(c))
            return QStringLiteral("パスワードに不正な文字が入力されています。");
    return {};
}

void filterKey(int& key) {
    switch (key) {
    case 8:   // Backspace
    case 13:  // Enter
    case 27:  // Esc
    case 3:   // Ctrl+C
    case 22:  // Ctrl+V
    case 24:  // Ctrl+X
        return;
    default:
        if (key < 0 || key > 0xFFFF || !isPasswordCharacter(QChar(char16_t(key))))
            key = 0;
    }
}

void acceptPasswordCharacters(VbTextBox* box) { QObject::connect(box, &VbTextBox::KeyPress, box, &filterKey); }

void acceptPrintableAsciiOnly(VbTextBox* box) {
    QObject::connect(box, &VbTextBox::KeyPress, box, [](int& key) {
        if (key != 8 && (key < 0 || key > 0xFFFF || !isPasswordCharacter(QChar(char16_t(key)))))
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

QString checkNewPair(VbTextBox* first, VbTextBox* second, VbTextBox*& focus) {
    focus = first;
    if (first->text().isEmpty())
        return QStringLiteral("新しいパスワードを入力してください。");
    if (second->text().isEmpty()) {
        focus = second;
        return QStringLiteral("新しいパスワード(確認用)を入力してください。");
    }
    if (first->text() != second->text()) {
        first->clear();
        second->clear();
        return QStringLiteral("パスワードが間違っています。確認してください。");
    }
    return characterError(first->text());
}

} // namespace PasswordBox
