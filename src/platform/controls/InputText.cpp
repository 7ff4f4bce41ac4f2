#include "platform/controls/InputText.h"

namespace InputText {

bool isKana(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        const ushort u = c.unicode();
        const bool kana = (u >= 0x3041 && u <= 0x309F) || (u >= 0x30A0 && u <= 0x30FF)
                       || (u >= 0xFF66 && u <= 0xFF9F) || u == 0xFF70;
        if (!kana)
            return false;
    }
    return true;
}

QString firstLine(const QString& text) {
    qsizetype cut = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == u'\r' || text.at(i) == u'\n') {
            cut = i;
            break;
        }
    return text.left(cut);
}

bool isControlFocusReason(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
}

} // namespace InputText
