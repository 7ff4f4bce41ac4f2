#pragma once
// Start values of the sheet display settings "dDrawSetEx": the extension bits, the
// feature mark and the feature alignment to edit, and the property kind the pattern
// tab starts on. After OK the three values come back through their pointers;
// Refresh receives whether the sheet must be composed again (after OK, or after a
// pattern was saved in the dialog), Cancelled whether the dialog ended without OK.

#include <QString>
#include <QStringView>

struct dDrawSetExRequest {
    static constexpr QStringView kWindow = u"dDrawSetEx";
    qint32 Syubetu = 0;
    qint32* Bits = nullptr;
    QString* Sign = nullptr;
    qint32* Align = nullptr;
    bool* Refresh = nullptr;
    bool* Cancelled = nullptr;
};
