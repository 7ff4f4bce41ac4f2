/*
 * Picks a widget type from the token's first character; unknown characters give null.
 */
#include "ui/FormTokens.h"
#include <QRadioButton>
namespace FormTokens {
QWidget* makeToken(const QString& token, QWidget* parent) {
    switch (token.at(0).unicode()) {
    case 'o': {
        // Skips the two-character prefix, so "o:optA=A" gives the text "optA=A".
        auto* w = new QRadioButton(token.mid(2), parent);
        return w;
    }
    default:
        return nullptr;
    }
}
} // namespace FormTokens
