// The search window's combos share their size-hint computations; the window must lay
// out exactly as with each combo asking Qt.

#include <QTabWidget>

#include "CustSrchFixture.h"

class CustSrchLayout : public CustSrchFixture {};

namespace {

// Every child's name, visibility and geometry, on each page of both tab sets.
QStringList layoutOf(fCustSrch* w) {
    QStringList out;
    const auto record = [&out, w] {
        for (const QWidget* c : w->findChildren<QWidget*>())
            out << QStringLiteral("%1 %2 %3,%4 %5x%6")
                       .arg(c->objectName())
                       .arg(c->isVisible())
                       .arg(c->x())
                       .arg(c->y())
                       .arg(c->width())
                       .arg(c->height());
    };
    record();
    for (auto* tabs : {w->ctl<QTabWidget>(u"ssFind"_qs), w->ctl<QTabWidget>(u"ssat"_qs)}) {
        for (int p = 0; p < tabs->count(); ++p) {
            tabs->setCurrentIndex(p);
            QApplication::processEvents();
            record();
        }
    }
    return out;
}

} // namespace

TEST_F(CustSrchLayout, EveryChildHasTheGeometryQtsOwnComboHintsGive) {
    addCustomer(1, 0, u"山田太郎"_qs, u"ヤマダタロウ"_qs);
    CallerStub reg(u"fCustMast"_qs);
    QStringList seen[2];
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        VbComboBox::setSharedSizeHints(shared);
        fCustSrch* w = open(&reg);
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        seen[shared] = layoutOf(w);
        w->Unload();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    VbComboBox::setSharedSizeHints(true);
    ASSERT_GT(seen[0].size(), 500);
    EXPECT_EQ(seen[1], seen[0]);
}
