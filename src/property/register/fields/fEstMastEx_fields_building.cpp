// fEstMastEx: building type, structure and floors; the building year and the handover
// date in the western or the Japanese era calendar; the room pairs and the room
// builder of the room details; the direction, nearby facility, school, total units,
// current state and REINS number fields with their lazily read selection lists.
#include <QPushButton>
#include <memory>

#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbConvert.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fields/DetailTexts.h"
#include "property/register/fields/fEstMastEx_fields.h"
#include "property/search/fEstSrchEx.h"

using namespace EstFields;
using FieldKeys::Profile;

namespace {

// The field pattern of one field: its filter, and the strip on every change unless
// the field only filters.
struct Keyed {
    const char16_t* name;
    Profile profile;
    bool strip;
};

} // namespace

bool fEstMastEx::EraYearCheck(VbComboBox* year) {
    // The building year keeps the era code (S61), the handover year the western year.
    const bool building = year->objectName() == u"cobTikuY";
    const fEstSrchEx::YearTest r = fEstSrchEx::TestYear(year->text(), building);
    if (r.text != year->text())
        year->setText(r.text);
    if (r.accepted)
        return true;
    fEstSrchEx::ShowYearRefusal(r.message, this);
    return false;
}

void fEstMastEx::pbMadoSet_Click() {
    auto* type = ctl<VbComboBox>(u"cobType"_qs);
    if (type->text().isEmpty()) {
        MsgBox::show(QStringLiteral("部屋タイプが未設定です。"), MsgBox::vbCritical,
                     QStringLiteral("間取詳細設定"), this);
        type->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto* details = ctl<VbTextBox>(u"txtSyousai"_qs);
    const int caret = details->selStart();
    const QString entry = DetailTexts::roomEntry(ctl<VbComboBox>(u"cobHeyaKai"_qs)->text(),
                                                 ctl<VbComboBox>(u"cobHeyaKaiUnit"_qs)->text(), type->text(),
                                                 ctl<VbComboBox>(u"cobSize"_qs)->text());
    details->setSelLength(0);
    const DetailTexts::Placed placed =
        DetailTexts::addRoomEntry(details->text(), entry, caret, !details->tag().isEmpty());
    details->setText(placed.text);
    details->setCursorPosition(placed.caret);
    type->setFocus(Qt::OtherFocusReason);
}

void fEstMastEx::pbMadoClr_Click() {
    auto* details = ctl<VbTextBox>(u"txtSyousai"_qs);
    details->setText(DetailTexts::removeLastRoomEntry(details->text()));
    ctl<VbComboBox>(u"cobType"_qs)->setFocus(Qt::OtherFocusReason);
}

void fEstMastEx::connectBuildingFields() {
    auto combo = [this](const QString& name) { return ctl<VbComboBox>(name); };

    const Keyed keyed[] = {
        // era years and the handover date
        {u"cobTikuY", Profile::EraYear, false},
        {u"cobHikiY", Profile::EraYear, false},
        {u"cobTikuM", Profile::Digits, true},
        {u"cobHikiM", Profile::Digits, true},
        {u"cobHikijiki", Profile::EnterOnly, true},
        {u"cobHiki", Profile::PickOnly, true},
        // rooms and the room builder
        {u"cobHeyasuu(0)", Profile::EnterOnly, false},
        {u"cobHeyasuu(1)", Profile::EnterOnly, false},
        {u"cobMadori(0)", Profile::PickOnly, false},
        {u"cobMadori(1)", Profile::PickOnly, false},
        {u"cmbMadoriYobi(0)", Profile::EnterOnly, false},
        {u"cmbMadoriYobi(1)", Profile::EnterOnly, false},
        {u"cobHeyaKai", Profile::Floor, true},
        {u"cobHeyaKaiUnit", Profile::EnterOnly, false},
        {u"cobType", Profile::EnterOnly, true},
        {u"cobSize", Profile::Decimal, true},
        {u"txtSyousai", Profile::EnterOnly, true},
        // direction, nearby facility, schools, units, state, REINS number
        {u"cobBusStpSyu", Profile::EnterOnly, true},
        {u"cobBusStpNm", Profile::EnterOnly, true},
        {u"cobBusStp", Profile::EnterOnly, true},
        {u"cobBusStpTm", Profile::Digits, false},
        {u"txtBusStpDs", Profile::Digits, false},
        {u"txtSokosu", Profile::Digits, true},
        {u"cobGakku(0)", Profile::EnterOnly, true},
        {u"cobGakku(1)", Profile::EnterOnly, true},
        {u"txtGakkuKyori(0)", Profile::Digits, false},
        {u"txtGakkuKyori(1)", Profile::Digits, false},
        {u"cobGenkyo", Profile::EnterOnly, true},
        {u"txtReinsNo", Profile::EnterOnly, true},
    };
    for (const Keyed& k : keyed) {
        QWidget* field = ctl<QWidget>(QString::fromUtf16(k.name));
        if (k.strip)
            plain(this, field, k.profile);
        else
            onKeyPress(this, field, k.profile);
    }

    // ---- type, structure and floors
    auto* type = combo(u"cobHeyaType"_qs);
    auto* structure = combo(u"cobKouzou"_qs);
    connect(type, &VbComboBox::LostFocus, this, [type, structure] {
        if (structure->text().isEmpty())
            structure->setText(DetailTexts::defaultStructure(type->text()));
    });
    auto* floor = combo(u"cobKai"_qs);
    auto* lastFloor = combo(u"cobKaimade"_qs);
    auto lastFloorFollows = [this, floor, lastFloor] {
        if (Syubetu() != 1 && Syubetu() != 2)
            return;
        if (floor->text().isEmpty()) {
            lastFloor->setText(QString());
            lastFloor->setEnabled(false);
        } else {
            lastFloor->setEnabled(true);
        }
    };
    for (VbComboBox* f : {floor, lastFloor}) {
        connect(f, &VbComboBox::Change, this, [f] {
            if (DetailTexts::floorRefused(f->text()))
                f->setText(QString());
        });
        connect(f, &VbComboBox::LostFocus, this, [f] {
            if (DetailTexts::floorIncomplete(f->text()))
                f->setText(QString());
        });
    }
    connect(floor, &VbComboBox::Change, this, lastFloorFollows);
    connect(floor, &VbComboBox::Click, this, lastFloorFollows);

    // ---- era years and the handover date
    for (VbComboBox* year : {combo(u"cobTikuY"_qs), combo(u"cobHikiY"_qs)}) {
        // A picked list item ("S61  | 1986") is shown whole while the field keeps the
        // focus and keeps its first part when the focus leaves (the era check cuts it too).
        auto cutPicked = [year] {
            const QString t = year->text();
            const qsizetype blank = t.indexOf(u' ');
            if (t.contains(u'|') && blank >= 0)
                year->setText(t.left(blank));
        };
        // The strip is the typing's: the combo also reports a pick as a Change, and the
        // strip would take the item's bar before the cut finds it.
        connect(year, &VbComboBox::Change, this, [year] {
            if (year->listIndex() < 0)
                strip(year);
        });
        connect(year, &VbComboBox::Validate, this,
                [this, year](bool& cancel) { cancel = !EraYearCheck(year); });
        connect(year, &VbComboBox::LostFocus, this, cutPicked);
    }
    combo(u"cobTikuY"_qs)->setToolTip(QStringLiteral("築年は和暦に変換されます"));
    combo(u"cobHikiY"_qs)->setToolTip(QStringLiteral("引渡年は西暦に変換されます"));
    for (VbComboBox* month : {combo(u"cobTikuM"_qs), combo(u"cobHikiM"_qs)})
        connect(month, &VbComboBox::LostFocus, this, [month] {
            if (!month->text().isEmpty())
                month->setText(
                    QStringLiteral("%1").arg(int(VbConvert::Val(month->text())), 2, 10, QLatin1Char('0')));
        });
    auto* timing = combo(u"cobHikijiki"_qs);
    connect(timing, &VbComboBox::LostFocus, this, [this, timing] {
        if (timing->text() != u"即時")
            return;
        for (const char16_t* n : {u"cobHikiY", u"cobHikiM", u"cobHiki"})
            ctl<VbComboBox>(QString::fromUtf16(n))->setText(QString());
    });

    // ---- room pairs: each element shows what the other was given
    for (int i = 0; i < 2; ++i) {
        auto* rooms = ctl<VbComboBox>(u"cobHeyasuu"_qs, i);
        auto* otherRooms = ctl<VbComboBox>(u"cobHeyasuu"_qs, 1 - i);
        connect(rooms, &VbComboBox::LostFocus, this,
                [rooms, otherRooms] { otherRooms->setText(rooms->text()); });
        auto* layout = ctl<VbComboBox>(u"cobMadori"_qs, i);
        auto* otherLayout = ctl<VbComboBox>(u"cobMadori"_qs, 1 - i);
        connect(layout, &VbComboBox::LostFocus, this,
                [layout, otherLayout] { otherLayout->setListIndex(layout->listIndex()); });
        auto* note = ctl<VbComboBox>(u"cmbMadoriYobi"_qs, i);
        auto* otherNote = ctl<VbComboBox>(u"cmbMadoriYobi"_qs, 1 - i);
        connect(note, &VbComboBox::LostFocus, this, [note, otherNote] { otherNote->setText(note->text()); });
        lazyList(this, note->objectName(), [] { return 29; });
    }

    // ---- room builder
    auto* details = ctl<VbTextBox>(u"txtSyousai"_qs);
    connect(details, &VbTextBox::Click, this,
            [details] { details->setTag(QString::number(details->selStart())); });
    connect(ctl<QPushButton>(u"pbMadoSet"_qs), &QPushButton::clicked, this, [this] { pbMadoSet_Click(); });
    connect(ctl<QPushButton>(u"pbMadoClr"_qs), &QPushButton::clicked, this, [this] { pbMadoClr_Click(); });

    // ---- the direction: chosen from its list or pasted, never typed
    auto* direction = combo(u"cobMuki"_qs);
    auto pasting = std::make_shared<bool>(false);
    connect(direction, &VbComboBox::KeyDown, this, [pasting](int&, int&) { *pasting = false; });
    connect(direction, &VbComboBox::KeyPress, this, [pasting](int& keyAscii) {
        // Ctrl+C, Ctrl+V, Ctrl+X and Backspace pass; the characters of a paste follow its Ctrl+V
        if (keyAscii == 22)
            *pasting = true;
        else if (keyAscii != 3 && keyAscii != 24 && keyAscii != 8 && !*pasting)
            keyAscii = 0;
    });
    connect(direction, &VbComboBox::Change, this, [direction] { strip(direction); });

    // ---- selection lists read on the first drop-down
    lazyList(this, u"cobMuki"_qs, [] { return 8; });
    lazyList(this, u"cobBusStpSyu"_qs, [] { return 9; });
    lazyList(this, u"cobBusStpNm"_qs, [] { return 31; });
    lazyList(this, u"cobGakku(0)"_qs, [] { return 13; });
    lazyList(this, u"cobGakku(1)"_qs, [] { return 14; });
    lazyList(this, u"cobGenkyo"_qs, [this] {
        return Syubetu() == 0 || Syubetu() == 1 ? 12 : Syubetu() == 2 ? 24 : -1;
    });
}
