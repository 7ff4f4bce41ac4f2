// fEstPrnt: preview and print of the marked rows, and the print settings applied.

#include "print/listscreen/fEstPrnt.h"

void fEstPrnt::RefreshList() {}

void fEstPrnt::pbPreview_Click() {}

void fEstPrnt::pbPrint_Click() {}
