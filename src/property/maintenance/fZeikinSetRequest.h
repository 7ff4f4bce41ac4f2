#pragma once
// Start values of the parking tax settings "fZeikinSet", opened through the window
// registry by the property register (mode 0, modal: Recalculate receives whether the
// user asked for the move-in cost to be recalculated on return), the data maintenance
// window (mode 1, modeless, with the bulk recalculation) and the tax change window
// (mode 0). NyukyoUp hides the recalculation question. A Caller implementing
// IZeikinCaller is told when the window closes.

#include <QStringView>

class QWidget;

struct fZeikinSetRequest {
    static constexpr QStringView kWindow = u"fZeikinSet";
    int Mode = 0;
    bool NyukyoUp = false;
    QWidget* Caller = nullptr;
    bool* Recalculate = nullptr;
};
