// fEstMastEx: the image publish ribbons under the image strip (spHP: website, spKaiin:
// members only), the four publish-all buttons pbGazouKokai with the image menu items
// that run them, and the floor-plan page buttons pbMadoriSlide.
//
// Ribbon index -> flag: 1 and 2 the floor plans of the page shown (MadoriFlags, page
// in the Tag of pbMadoriSlide(0), two per page), 4 to 8 the photos of the photo page
// shown (PhotoFlags, page in the Tag of pbPicSlide(0), five per page), 9 the map
// (members only: GoogleMapKaiin), 10 the movie (SingleFlag); 0 and 3 (the sheet
// drawing) record nothing. The publish option limits the choice: under ラフ公開 no
// image is published, under 会員公開 none is for everybody. Everything here changes
// the window's current flags only; the save stores them.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/controls/VbControl.h"
#include "property/register/fEstMastEx.h"
#include "map/fPAtlasMapsRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/WaitPointer.h"

namespace {

constexpr unsigned int kPublished = 0xC0C0FF;  // RGB FFC0C0
constexpr unsigned int kReleased = 0x80FF80;   // RGB 80FF80
constexpr unsigned int kMember = 0xFFFF00;     // RGB 00FFFF
// The slots the publish-all buttons change: not 0 and 3 (the sheet drawing) nor 9 (the map).
constexpr int kChanged[] = {1, 2, 4, 5, 6, 7, 8, 10};

int pageOf(const fEstMastEx* w, const QString& button) {
    return VbControl::tag(w->ctl<QWidget>(button, 0)).trimmed().toInt();
}

// The flag entry of a ribbon index, nullptr for indexes without one (0, 3, 9) or a page
// outside the table.
fEstMastEx::ImageFlag* flagOf(fEstMastEx* w, int index) {
    std::vector<fEstMastEx::ImageFlag>* table = nullptr;
    qint64 entry = -1;
    if (index == 1 || index == 2) {
        table = &w->MadoriFlags;
        entry = qint64(pageOf(w, u"pbMadoriSlide"_qs)) * 2 + index - 1;
    } else if (index >= 4 && index <= 8) {
        table = &w->PhotoFlags;
        entry = qint64(pageOf(w, u"pbPicSlide"_qs)) * 5 + index - 4;
    } else if (index == 10) {
        return &w->SingleFlag;
    }
    if (table == nullptr || entry < 0 || entry >= qint64(table->size()))
        return nullptr;
    return &(*table)[size_t(entry)];
}

} // namespace

void fEstMastEx::ImageRibbonLook(QToolButton* button, bool value) {
    button->setChecked(value);
    const QString name = button->objectName();
    if (name.startsWith(u"spHP(")) {
        button->setText(value ? QStringLiteral("公開") : QStringLiteral("非公開"));
        VbControl::setBackColor(button, value ? kPublished : kReleased);
    } else if (name == u"spKaiin(9)") {
        button->setText(value ? QStringLiteral("Gマップ会員") : QStringLiteral("Gマップ一般"));
        VbControl::setBackColor(button, value ? kMember : kReleased);
    } else {
        button->setText(value ? QStringLiteral("会員") : QStringLiteral("一般"));
        VbControl::setBackColor(button, value ? kMember : kReleased);
    }
}

// ---- ribbons ----

void fEstMastEx::spHP_Click(int index, bool value) {
    auto* ribbon = ctl<QToolButton>(u"spHP"_qs, index);
    if (ribbon == nullptr)
        return;
    if (value && ctl<QToolButton>(u"rbnBukkenKoukai"_qs, 3)->isChecked()) {
        ribbon->setChecked(false);
        return;
    }
    if (ImageFlag* flag = flagOf(this, index))
        flag->publish = value;
    ImageRibbonLook(ribbon, value);
}

void fEstMastEx::spKaiin_Click(int index, bool value) {
    auto* ribbon = ctl<QToolButton>(u"spKaiin"_qs, index);
    if (ribbon == nullptr)
        return;
    const bool member = ctl<QToolButton>(u"rbnBukkenKoukai"_qs, 2)->isChecked();
    const bool rough = ctl<QToolButton>(u"rbnBukkenKoukai"_qs, 3)->isChecked();
    if (member && !value) {
        ribbon->setChecked(true);
        return;
    }
    if (rough && value) {
        ribbon->setChecked(false);
        return;
    }
    if (ImageFlag* flag = flagOf(this, index))
        flag->member = value;
    if (index == 9) {
        setGoogleMapKaiin(value);
        QWidget* window = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = this},
                             fPAtlasMapsKaiinRequest{.EstNumber = GetBukkenNo(), .MemberOnly = value ? 1 : 0}, window);
    }
    ImageRibbonLook(ribbon, value);
    if (m_masterCallType != 0)
        KoukaiStatusShow(GetKoukaiOption());
}

// ---- publish-all buttons ----

void fEstMastEx::pbGazouKokai_Click(int index) {
    if (index == 2 || index == 3) {
        GazouKoukaiAllSet(index == 3);
        return;
    }
    if ((index != 0 && index != 1) || ctl<QToolButton>(u"rbnBukkenKoukai"_qs, 3)->isChecked())
        return;
    const bool value = index == 0;
    for (int slot : kChanged) {
        ctl<QToolButton>(u"spHP"_qs, slot)->setChecked(value);
        spHP_Click(slot, value);
    }
    // Every page of the tables, also the ones not shown.
    for (ImageFlag& f : MadoriFlags)
        f.publish = value;
    for (ImageFlag& f : PhotoFlags)
        f.publish = value;
    SingleFlag.publish = value;
}

void fEstMastEx::GazouKoukaiAllSet(bool value) {
    // A property published to members only or as a rough listing keeps its member states.
    if (ctl<QToolButton>(u"rbnBukkenKoukai"_qs, 3)->isChecked() || ctl<QToolButton>(u"rbnBukkenKoukai"_qs, 2)->isChecked())
        return;
    for (int slot : kChanged) {
        ctl<QToolButton>(u"spKaiin"_qs, slot)->setChecked(value);
        spKaiin_Click(slot, value);
    }
    for (ImageFlag& f : MadoriFlags)
        f.member = value;
    for (ImageFlag& f : PhotoFlags)
        f.member = value;
    SingleFlag.member = value;
}

// ---- floor-plan pages ----

void fEstMastEx::pbMadoriSlide_Click(int index) {
    if (index != 0 && index != 1)
        return;
    const int pages = std::max(1, int(MadoriFlags.size() + 1) / 2);
    auto* next = ctl<QPushButton>(u"pbMadoriSlide"_qs, 0);
    auto* back = ctl<QPushButton>(u"pbMadoriSlide"_qs, 1);
    const int page = std::clamp(pageOf(this, u"pbMadoriSlide"_qs) + (index == 0 ? 1 : -1), 0, pages - 1);
    WaitPointer wait;
    VbControl::setTag(next, QString::number(page));
    next->setEnabled(true);
    back->setEnabled(true);
    if (page == 0)
        back->setEnabled(false);
    else if (page == pages - 1)
        next->setEnabled(false);
    for (int s = 0; s < 2; ++s) {
        const size_t entry = size_t(page * 2 + s);
        const ImageFlag flag = entry < MadoriFlags.size() ? MadoriFlags[entry] : ImageFlagDefault;
        ImageRibbonLook(ctl<QToolButton>(u"spHP"_qs, s + 1), flag.publish);
        ImageRibbonLook(ctl<QToolButton>(u"spKaiin"_qs, s + 1), flag.member);
        // the strip draws the floor plan of the new page into an untagged picture
        VbControl::setTag(ctl<QWidget>(u"picGazou"_qs, s + 1), QString());
    }
}
