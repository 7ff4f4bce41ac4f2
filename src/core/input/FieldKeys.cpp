#include "core/input/FieldKeys.h"

#include "core/input/cAsciiCode.h"

namespace FieldKeys {

void apply(cAsciiCode& filter, Profile profile, const QString& fieldText, int& keyAscii) {
    if (profile == Profile::EnterOnly) {
        filter.KeyAsciiConv(keyAscii, false);
        return;
    }
    filter.StyleReset();
    switch (profile) {
    case Profile::Digits:
        filter.setPressChar(QStringLiteral("[0-9]"));
        break;
    case Profile::Decimal:
        filter.setText(fieldText);
        filter.setPressChar(QStringLiteral("[.0-9]"));
        filter.setWatchChar(QStringLiteral("[.]"));
        filter.setWatchCount(1);
        break;
    case Profile::PickOnly:
        filter.setCtrlAccept(false);
        filter.setPressChar(QStringLiteral("[]"));
        break;
    case Profile::Floor:
        filter.setText(fieldText);
        filter.setEnglishCase(1);
        filter.setPressChar(QStringLiteral("[0-9Bb]"));
        filter.setWatchChar(QStringLiteral("[Bb]"));
        filter.setWatchCount(1);
        break;
    case Profile::NoApostrophe:
        filter.setText(fieldText);
        filter.setPressChar(QStringLiteral("[!']"));
        break;
    case Profile::Postal:
        filter.setText(fieldText);
        filter.setPressChar(QStringLiteral("[-0-9]"));
        filter.setWatchChar(QStringLiteral("[-]"));
        filter.setWatchCount(1);
        break;
    case Profile::Area:
        filter.setText(fieldText);
        filter.setEnglishCase(1);
        filter.setPressChar(QStringLiteral("[.0-9Tt]"));
        filter.setWatchChar(QStringLiteral("[.]"));
        filter.setWatchCount(1);
        break;
    case Profile::EraYear:
        filter.setEnglishCase(1);
        filter.setPressChar(QStringLiteral("[0-9SHRshr]"));
        break;
    case Profile::EnterOnly:
        break;
    }
    filter.KeyAsciiConv(keyAscii, true);
}

} // namespace FieldKeys
