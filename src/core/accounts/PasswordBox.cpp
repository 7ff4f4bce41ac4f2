/*
 * Holds the password rules shared by the password windows: how a box hides its text, which
 * characters pass and when a new pair is accepted. The filters act while the user types by setting
 * the key code to 0, which drops the key; characterError and checkNewPair judge the finished text
 * and return a message, empty when it is good.
 */
#include "core/accounts/PasswordBox.h"

#include "platform/controls/VbTextBox.h"
#include "platform/text/TextCodec.h"

namespace PasswordBox {

void showStars(QLineEdit* box) {
    box->setEchoMode(QLineEdit::Password);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

void setup(VbTextBox* box, int maxChars) {
    showStars(box);
    box->setImeMode(2);
    box->setMaxLength(maxChars);
    box->clear();
}

bool isPasswordCharacter(QChar c) { return c.unicode() >= 33 && c.unicode() <= 126; }

bool isChangeDialogCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || u == u'-'
           || u == u'/' || u == u'*' || u == u'+' || u == u'@' || u == u'_';
}

QString characterError(const QString& text, CharacterRule allowed) {
    // A two-byte character makes the CP932 length exceed the character count: "aあ" gives 3 against
    // 2. Half-width katakana take one byte, so they pass here and are refused by the loop below.
    if (TextCodec::cp932Length(text) != text.size())
        return QStringLiteral("パスワードに全角文字は入力できません。");
    for (QChar c : text)
        if (!allowed(c))
            return QStringLiteral("パスワードに不正な文字が入力されています。");
    return {};
}

namespace {
void filterKeyBy(int& key, CharacterRule allowed) {
    switch (key) {
    case 8:   // Backspace
    case 13:  // Enter
    case 27:  // Esc
    case 3:   // Ctrl+C
    case 22:  // Ctrl+V
    case 24:  // Ctrl+X
        return;
    default:
        // The range test comes before the cast, which would cut 65601 down to 65, the letter A.
        if (key < 0 || key > 0xFFFF || !allowed(QChar(char16_t(key))))
            key = 0;
    }
}
} // namespace

void filterKey(int& key) { filterKeyBy(key, isPasswordCharacter); }
void filterChangeDialogKey(int& key) { filterKeyBy(key, isChangeDialogCharacter); }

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
        // setText raises Change again; this test ends the repetition, as the second pass finds
        // neither character. "a'b|c" becomes "abc".
        if (t.contains(u'\'') || t.contains(u'|')) {
            t.remove(u'\'');
            t.remove(u'|');
            box->setText(t);
        }
    });
}

// An empty confirmation is reported before the comparison, so the first box keeps its text in that
// case. focus is set even when the pair is good.
QString checkNewPair(VbTextBox* first, VbTextBox* second, VbTextBox*& focus, CharacterRule allowed) {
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
    // Both texts are equal by now, so checking one covers both.
    return characterError(first->text(), allowed);
}

} // namespace PasswordBox
