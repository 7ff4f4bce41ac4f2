#include "core/input/cAsciiCode.h"

void cAsciiCode::StyleReset() { *this = cAsciiCode(); }

bool cAsciiCode::likeChar(QChar c, const QString& pattern) {
    if (pattern.size() >= 2 && pattern.front() == u'[' && pattern.back() == u']') {
        QStringView list = QStringView(pattern).mid(1, pattern.size() - 2);
        bool negate = false;
        if (list.size() > 0 && list.front() == u'!') {
            negate = true;
            list = list.mid(1);
        }
        if (list.isEmpty() && !negate)
            return false;
        bool found = false;
        for (qsizetype i = 0; i < list.size() && !found; ++i) {
            if (i + 2 < list.size() && list[i + 1] == u'-') {
                found = c >= list[i] && c <= list[i + 2];
                i += 2;
            } else {
                found = c == list[i];
            }
        }
        return found != negate;
    }
    if (pattern == QLatin1String("?") || pattern == QLatin1String("*"))
        return true;
    if (pattern == QLatin1String("#"))
        return c >= u'0' && c <= u'9';
    return pattern.size() == 1 && pattern.front() == c;
}

void cAsciiCode::KeyAsciiConv(int& keyAscii, bool enabled) {
    if (keyAscii == 13) {
        keyAscii = 0;
        return;
    }
    if (!enabled)
        return;
    if (keyAscii == 8)
        return;
    if (m_ctrlAccept && (keyAscii == 3 || keyAscii == 22 || keyAscii == 24))
        return;
    if (m_maxLength > 0 && m_text.size() >= m_maxLength) {
        keyAscii = 0;
        return;
    }
    if (!m_pressChar.isEmpty()) {
        const QChar c{char16_t(keyAscii)};
        if (likeChar(c, m_pressChar)) {
            const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
            if (letter && m_englishCase != 0)
                keyAscii = (m_englishCase == 1 ? c.toUpper() : c.toLower()).unicode();
        } else {
            keyAscii = 0;
        }
    }
    if (!m_watchChar.isEmpty() && keyAscii != 0 && likeChar(QChar(char16_t(keyAscii)), m_watchChar)) {
        qsizetype count = 0;
        for (qsizetype i = 1; i + 1 < m_watchChar.size(); ++i)
            count += m_text.count(m_watchChar.at(i));
        if (count >= m_watchCount)
            keyAscii = 0;
    }
}
