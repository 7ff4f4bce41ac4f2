#pragma once
// Filter and converter for single characters typed into a text or combo box: a
// character pattern, a length limit, a limit on the number of certain characters
// and a letter-case option. One object per window serves all its boxes; the
// window resets and sets the options before each key press and calls
// KeyAsciiConv from the box's KeyPress handler.

#include <QChar>
#include <QString>

class cAsciiCode {
public:
    QString Text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int n) { m_maxLength = n; }
    int EnglishCase() const { return m_englishCase; }
    void setEnglishCase(int n) { m_englishCase = n; }
    QString PressChar() const { return m_pressChar; }
    void setPressChar(const QString& p) { m_pressChar = p; }
    QString WatchChar() const { return m_watchChar; }
    void setWatchChar(const QString& p) { m_watchChar = p; }
    int WatchCount() const { return m_watchCount; }
    void setWatchCount(int n) { m_watchCount = n; }
    bool CtrlAccept() const { return m_ctrlAccept; }
    void setCtrlAccept(bool b) { m_ctrlAccept = b; }

    // Puts every option (including Text) back to its initial value.
    void StyleReset();

    // Filters one key code: Enter always becomes 0; with enabled false nothing else
    // happens; otherwise the options decide (0 = refused, or a converted code).
    void KeyAsciiConv(int& keyAscii, bool enabled);

    // Whether one character matches a one-character wildcard pattern: a bracket
    // list with ranges, negated by a leading "!" ("[]" matches nothing), "?" any
    // character, "#" a digit, "*" anything, or the character itself.
    static bool likeChar(QChar c, const QString& pattern);

private:
    QString m_text;
    int m_maxLength = 0;
    int m_englishCase = 0;
    QString m_pressChar;
    QString m_watchChar;
    int m_watchCount = 0;
    bool m_ctrlAccept = true;
};
