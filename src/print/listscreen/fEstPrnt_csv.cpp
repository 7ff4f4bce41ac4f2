// fEstPrnt: the CSV settings files of the lists and the hand-off columns.

#include "print/listscreen/fEstPrnt.h"

void fEstPrnt::RefreshCSVSet() {}

void fEstPrnt::BuildHandOffColumns() {}
