#pragma once
// The per-tsubo sheet layout (簡易): a fixed column of borderless tables at the top
// left of an A4 landscape page (access, type, floors and area, prices or rent and fees,
// deposit terms, vehicle limits), the number line under the picture area and the
// company band at the foot of the page. It ignores the pattern's item lists.
//
// Lengths are millimetres turned into twips by mShellKt::MmToTwips; Bottom (the lower
// edge of the picture area) is the only box value it reads. The number line and the
// company band use CompanyFont, the contents ContentsFont and the rent RentFont, each
// the page document's font when empty. A column the row does not have, or a failing
// call-back, ends the drawing with its error.

#include "sheet/DrawDocBase.h"

class cDrawDocCE : public DrawDocBase {
public:
    void setBigContents(const QStringList&) override {}
    void setSmallContents(const QStringList&) override {}
    void setSmallContentsDisp(const QStringList&) override {}
    void DrawContentsNumber() override;
    void DrawCompany() override;
    void DrawContents() override;

private:
    void drawDeposits(int kind);
    void drawVehicleLimits();
};
