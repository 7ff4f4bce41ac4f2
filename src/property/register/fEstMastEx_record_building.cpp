// fEstMastEx: the building, floor and layout columns of the record load and save:
// type, structure, floors, build year (era code and western year), facing, area,
// handover time and date, present state, REINS number, layout and units. Columns a
// kind does not use are saved with the column's database default.

#include "core/data/cRoomConverter.h"
#include "core/shellkt/mShellKt_dates.h"
#include "core/shellkt/mShellKt_display.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Clock.h"
#include "platform/vb/Era.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"

using namespace EstRecord;

namespace {

// A stored floor as shown: "" for 0, "B2" for -2.
QString floorText(double stored) {
    // A Null column also arrives here as 0, through valueNumber, and so leaves the box empty.
    if (stored == 0)
        return {};
    // The column is read as a double, so it is rounded to a whole floor before it is formatted.
    return mShellKt::FormatFloor(qint32(VbConvert::roundHalfEven(stored)));
}

// A number shown when above 0.
QString positiveText(double n) { return n > 0 ? shortNumber(n) : QString(); }

} // namespace

// Takes the era year and month joined by a slash, as writeBuilding builds them, so that both
// build-year columns come from the same text.
QString fEstMastEx::WarekiToSeireki(const QString& wareki) { return Era::westernYearMonth(wareki); }

// Fills the boxes and also keeps the stored layout values in m_hiddenStored. writeBuilding needs
// those when the layout boxes were left empty on load, so a load has to come before the save that
// uses them.
void fEstMastEx::readBuilding(ldb::Recordset& rs) {
    const double facility = valueNumber(rs, u"最寄施設距離");
    // Here 0 stands for "not given", unlike the 距離 columns, which use -1. A typed 0 therefore
    // comes back as an empty box.
    ctl<VbTextBox>(u"txtBusStpDs"_qs)->setText(facility == 0 ? QString() : shortNumber(facility));

    ctl<VbComboBox>(u"cobHeyaType"_qs)->setText(trim(valueText(rs, u"タイプ")));
    ctl<VbComboBox>(u"cobKouzou"_qs)->setText(trim(valueText(rs, u"建物構造")));
    ctl<VbComboBox>(u"cobKaidate"_qs)->setText(floorText(valueNumber(rs, u"階建")));
    ctl<VbComboBox>(u"cobKai"_qs)->setText(floorText(valueNumber(rs, u"階")));
    ctl<VbComboBox>(u"cobKaimade"_qs)->setText(floorText(valueNumber(rs, u"階迄")));

    const QString built = trim(valueText(rs, u"和暦築年月"));
    // Six characters are the least that hold a three-character year, a slash and a two-digit
    // month: "H15/04" splits into "H15" and "04". A shorter text leaves both boxes empty.
    const bool hasBuilt = !built.isEmpty() && built.size() >= 6;
    ctl<VbComboBox>(u"cobTikuY"_qs)->setText(hasBuilt ? built.left(3) : QString());
    ctl<VbComboBox>(u"cobTikuM"_qs)->setText(hasBuilt ? built.right(2) : QString());

    ctl<VbComboBox>(u"cobMuki"_qs)->setText(trim(valueText(rs, u"向き")));
    ctl<VbTextBox>(u"txtMenSeki"_qs)->setText(positiveText(valueNumber(rs, u"面積㎡")));

    // Handover: a date already past shows as "即時" when no other time was chosen.
    auto* timing = ctl<VbComboBox>(u"cobHikijiki"_qs);
    timing->setText(trim(valueText(rs, u"引渡時期")));
    auto* year = ctl<VbComboBox>(u"cobHikiY"_qs);
    auto* month = ctl<VbComboBox>(u"cobHikiM"_qs);
    auto* third = ctl<VbComboBox>(u"cobHiki"_qs);
    // The date boxes are cleared first, because the branches below fill them only for a date that
    // is today or later. Values of a previously shown record would otherwise remain.
    year->setText(QString());
    month->setText(QString());
    third->setListIndex(third->count() > 0 ? 0 : -1);
    const QString handover = trim(valueText(rs, u"引渡年月"));
    if (!handover.isEmpty()) {
        const QString today = Clock::today().toString(QStringLiteral("yyyy/MM/dd"));
        // Comparing texts gives date order only because both sides are zero-padded yyyy/MM/dd:
        // "2024/06/10" is greater than "2024/05/31". A handover date equal to today is not yet
        // past.
        if (today > handover) {
            // Any other stored choice is kept. The replacement changes just the box here, but if
            // the boxes stay as they are, the next save stores 即時 and an empty 引渡年月.
            const QString stored = valueText(rs, u"引渡時期");
            if (stored.isEmpty() || stored == u"期日指定")
                timing->setText(QStringLiteral("即時"));
        } else {
            // Cuts by position: "2025/03/20" gives "2025", "03" and the day "20", which GetJunText
            // turns into the entry for that third of the month.
            year->setText(handover.mid(0, 4));
            month->setText(handover.mid(5, 2));
            third->setText(mShellKt::GetJunText(handover.right(2)));
        }
    }

    ctl<VbComboBox>(u"cobGenkyo"_qs)->setText(trim(valueText(rs, u"現況")));
    ctl<VbTextBox>(u"txtReinsNo"_qs)->setText(trim(valueText(rs, u"レインズ番号")));

    // The layout fields show 部屋数 and 間取 as stored while the code is 0 or more.
    const bool hasLayout = valueNumber(rs, u"間取番号") >= 0;
    const QString rooms = positiveText(valueNumber(rs, u"部屋数"));
    const QString layout = valueText(rs, u"間取");
    // The values are kept as raw variants rather than as shown texts, so that a Null goes back as
    // a Null when writeBuilding restores them.
    m_hiddenStored.layoutHidden = !hasLayout;
    m_hiddenStored.layoutCode = rs[u"間取番号"].value();
    m_hiddenStored.rooms = rs[u"部屋数"].value();
    m_hiddenStored.layout = rs[u"間取"].value();
    // Both copies of the layout boxes get the same content; writeBuilding reads the copy with
    // index 0.
    for (int i = 0; i < 2; ++i) {
        ctl<VbComboBox>(u"cobHeyasuu"_qs, i)->setText(hasLayout ? rooms : QString());
        auto* madori = ctl<VbComboBox>(u"cobMadori"_qs, i);
        // Cleared boxes keep their entry with an empty text: start from none, so that
        // selecting the same entry again shows its name.
        madori->setListIndex(-1);
        // Without a room converter there is nothing to look the name up with, so the box stays
        // without a selection even when a layout is stored.
        if (hasLayout && m_roomConverter)
            m_roomConverter->SelectMadoriName(madori, layout, true);
        else
            madori->setListIndex(-1);
    }

    ctl<VbTextBox>(u"txtSyousai"_qs)->setText(trim(valueText(rs, u"間取詳細")));
    // The box with index 1 is set first and the other copies its resulting text, so the two agree.
    // The save reads index 0.
    auto* spare = ctl<VbComboBox>(u"cmbMadoriYobi"_qs, 1);
    spare->setText(trim(valueText(rs, u"間取予備")));
    ctl<VbComboBox>(u"cmbMadoriYobi"_qs, 0)->setText(spare->text());
    ctl<VbTextBox>(u"txtSokosu"_qs)->setText(positiveText(valueNumber(rs, u"総戸数")));
}

// The current kind, m_syubetu, decides which columns come from the boxes and which go back to
// their default. A column skipped altogether would keep the value saved under an earlier kind.
void fEstMastEx::writeBuilding(ldb::Recordset& rs) {
    const int kind = m_syubetu;
    auto byDefault = [&](const QString& column) { rs[column] = columnDefault(rs, column); };
    auto boxText = [this](const QString& name) { return trim(ctl<VbComboBox>(name)->text()); };

    const QString facility = trim(ctl<VbTextBox>(u"txtBusStpDs"_qs)->text());
    rs[u"最寄施設距離"] = facility.isEmpty() ? 0.0 : number(facility);

    rs[u"タイプ"] = boxText(u"cobHeyaType"_qs);
    rs[u"建物構造"] = boxText(u"cobKouzou"_qs);
    rs[u"階建"] = mShellKt::ParseFloor(boxText(u"cobKaidate"_qs));
    rs[u"階"] = mShellKt::ParseFloor(boxText(u"cobKai"_qs));
    if (kind == 1 || kind == 2)
        rs[u"階迄"] = mShellKt::ParseFloor(boxText(u"cobKaimade"_qs));
    else
        byDefault(u"階迄"_qs);

    const QString builtYear = boxText(u"cobTikuY"_qs), builtMonth = boxText(u"cobTikuM"_qs);
    // A build date needs both year and month, and kind 2 stores none. The era and western columns
    // are cleared together so that they cannot disagree.
    if (kind == 2 || builtYear.isEmpty() || builtMonth.isEmpty()) {
        rs[u"和暦築年月"] = QString();
        rs[u"西暦築年月"] = QString();
    } else {
        const QString wareki = builtYear + u'/' + builtMonth;
        rs[u"和暦築年月"] = wareki;
        rs[u"西暦築年月"] = WarekiToSeireki(wareki);
    }

    if (kind == 0)
        rs[u"向き"] = boxText(u"cobMuki"_qs);
    else
        byDefault(u"向き"_qs);
    rs[u"面積㎡"] = number(ctl<VbTextBox>(u"txtMenSeki"_qs)->text());

    rs[u"引渡時期"] = boxText(u"cobHikijiki"_qs);
    const QString year = boxText(u"cobHikiY"_qs), month = boxText(u"cobHikiM"_qs), third = boxText(u"cobHiki"_qs);
    // All three parts are needed to form a date; if one is missing the column is emptied.
    // readBuilding later takes the year, month and day from this text by position.
    rs[u"引渡年月"] = !year.isEmpty() && !month.isEmpty() && !third.isEmpty()
                          ? mShellKt::GetJunEndDate(year, month, third)
                          : QString();

    rs[u"現況"] = boxText(u"cobGenkyo"_qs);
    rs[u"レインズ番号"] = trim(ctl<VbTextBox>(u"txtReinsNo"_qs)->text());

    if (kind == 0) {
        const QString roomsText = trim(ctl<VbComboBox>(u"cobHeyasuu"_qs, 0)->text());
        const double rooms = number(roomsText);
        const QString layout = ctl<VbComboBox>(u"cobMadori"_qs, 0)->text();
        // The stored layout is put back only if it was hidden on load, both boxes are still empty
        // and keepsHiddenStored agrees. Typing in either box leads to the other branch, which
        // replaces all three columns.
        if (m_hiddenStored.layoutHidden && roomsText.isEmpty() && trim(layout).isEmpty() && keepsHiddenStored(rs)) {
            // Loaded without a layout code, the boxes stayed empty: what is stored stays.
            rs[u"間取番号"] = m_hiddenStored.layoutCode;
            rs[u"部屋数"] = m_hiddenStored.rooms;
            rs[u"間取"] = m_hiddenStored.layout;
        } else {
            // Without a converter the code becomes -1, which makes the next load treat the layout
            // as hidden. The layout name is passed untrimmed here and trimmed only for its own
            // column.
            rs[u"間取番号"] = m_roomConverter ? m_roomConverter->GetMadoriCode(VbConvert::CLng(rooms), layout) : -1;
            rs[u"部屋数"] = rooms;
            rs[u"間取"] = trim(layout);
        }
        rs[u"間取詳細"] = trim(ctl<VbTextBox>(u"txtSyousai"_qs)->text());
        rs[u"間取予備"] = trim(ctl<VbComboBox>(u"cmbMadoriYobi"_qs, 0)->text());
    } else {
        for (const char16_t* column : {u"間取番号", u"部屋数", u"間取", u"間取詳細", u"間取予備"})
            byDefault(QString::fromUtf16(column));
    }
    // For the other kinds an empty box is stored as 0, which positiveText shows as empty again.
    if (kind == 1)
        byDefault(u"総戸数"_qs);
    else
        rs[u"総戸数"] = number(ctl<VbTextBox>(u"txtSokosu"_qs)->text());
}
