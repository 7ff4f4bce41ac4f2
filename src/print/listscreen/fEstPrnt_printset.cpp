// fEstPrnt: the print settings button. The screen fills its print header (paper, labels
// and modes the settings window reads), then opens the settings window, which disables
// the screen until it closes and hands its format, kind, paper and pattern back.

#include "platform/controls/VbComboBox.h"
#include "print/listscreen/fEstPrnt.h"
#include "print/printset/fEstPrintSetEx.h"

void fEstPrnt::pbPrintSet_Click() {
    const int format = GetFormatIndex();
    SetPrintHeader(format);
    const auto* pattern = findChild<VbComboBox*>(QStringLiteral("CombPattern"));
    const int kind = format == 3 || format == 6 || format == 7 ? -1 : m_cobSyubetu->listIndex();
    fEstPrintSetEx::open(this, format, pattern ? pattern->listIndex() : 0, QStringLiteral("居住用,事業用,駐車場,全て"), kind);
}
