// fEstPrnt: the print patterns of the list type, paper and kind (一覧表マスタ).

#include "print/listscreen/fEstPrnt.h"

void fEstPrnt::FillPatternCombo(int listType, int paper, int kind, int pattern) {
    Q_UNUSED(listType);
    Q_UNUSED(paper);
    Q_UNUSED(kind);
    Q_UNUSED(pattern);
}
