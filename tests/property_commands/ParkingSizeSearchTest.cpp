// A car space registered with its sizes in the register is found by the property
// search with the same numbers: both windows speak of centimetres (and tonnes).
#include <QLabel>
#include <QPushButton>

#include "CommandsFixture.h"
#include "property/search/fEstSrchEx.h"
#include "ui/grid/FlexGrid.h"

namespace {

class ParkingSizeSearch : public CommandsTest {
protected:
    void TearDown() override {
        // The search window can still be loaded after its close button, so it is unloaded before
        // the base fixture is torn down.
        if (fEstSrchEx* s = fEstSrchEx::loaded())
            s->Unload();
        CommandsTest::TearDown();
    }
    void registerCarSpace(fEstMastEx* w, const QString& name, const QString& length) {
        // Starts a fresh record each time, so the second space does not overwrite the first.
        w->SetModeNew();
        box(w, u"txtBukken"_qs)->setText(name);
        box(w, u"txtParking"_qs + u"(0)"_qs)->setText(length);
        clearBoxes();
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(w->BukkenTouroku()) << boxes.join(u'\n').toStdString();
    }
};

TEST_F(ParkingSizeSearch, ALengthRegisteredInCentimetresIsFoundByTheSameNumber) {
    fEstMastEx* w = fEstMastEx::openFromMenu(2);
    registerCarSpace(w, u"第一駐車場"_qs, u"500"_qs);
    registerCarSpace(w, u"第二駐車場"_qs, u"400"_qs);

    w->pbSearch_Click();
    fEstSrchEx* search = fEstSrchEx::loaded();
    ASSERT_NE(search, nullptr);
    const std::pair<const char*, const char16_t*> labels[] = {
        {"labParking1", u"cm 以上"}, {"labParking2", u"cm 以上"}, {"labParking3", u"cm 以上"}, {"labParking4", u"ｔ 以上"}};
    for (const auto& [name, text] : labels)
        EXPECT_EQ(search->findChild<QLabel*>(QString::fromLatin1(name))->text(), QString::fromUtf16(text)) << name;
    // 以上 includes the limit itself: 500 meets 500 and 400 does not. A unit mismatch between the
    // two windows would upset this result.
    search->findChild<VbTextBox*>(u"txtSyatyo"_qs)->setText(u"500"_qs);
    search->pbSearch_Click();
    search->pbClose_Click();

    const FlexGrid* list = w->listGrid();
    QStringList names;
    // Row 0 holds the headings, so the found properties start at row 1.
    for (int r = 1; r < list->Rows(); ++r)
        names << list->TextMatrix(r, list->ColIndex(u"物件名"_qs));
    EXPECT_EQ(names, QStringList{u"第一駐車場"_qs});
}

} // namespace
