// fEstMastEx: the name, address and access columns of the record load and save, and
// the line and station numbers of the loaded line table.
//
// A line or station box keeps, as its Tag, its display number plus one (0: none); the
// save derives 沿線番号 and 駅番号 from the display numbers through the line table.
// An empty distance is stored as -1 (not given) in every window state, so that a new
// property never reads as 0 m away.

#include "core/config/ConfigSetting.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "property/register/fEstMastEx.h"
#include "property/register/fEstMastEx_record.h"

using namespace EstRecord;

namespace {

// "" for set 1, "2" and "3" for the others.
QString suffix(int set) { return set == 0 ? QString() : QString::number(set + 1); }

// Minutes: shown when not Null and 0 or more.
QString minutesText(const ldb::Recordset& rs, const QString& column) {
    // Null is tested on the field itself, because valueNumber would turn it into 0 and the box
    // would show "0" for a time that was never given.
    if (rs[column].isNull())
        return {};
    const double n = valueNumber(rs, column);
    // A negative stored value leaves the box empty, while a stored 0 is a real answer and shows as
    // "0".
    return n >= 0 ? shortNumber(n) : QString();
}

// The reverse of minutesText: an empty box becomes an invalid QVariant, stored as Null, so it
// loads as empty again. "10分" is stored as 10, and a text without a leading number as 0.
QVariant minutesValue(const QString& boxText) {
    const QString t = trim(boxText);
    return t.isEmpty() ? QVariant() : QVariant(number(t));
}

} // namespace

// Turns a zero-based position in the loaded line table into that line's own number. An index
// outside the table gives -1; writeAccess relies on this when it passes -1 for a box with no line.
qint32 fEstMastEx::GetTrainNo(int index) const {
    const QList<EnsenItem>& lines = ConfigSetting.Ensen;
    if (lines.isEmpty() || index < 0 || index >= lines.size())
        return -1;
    return lines[index].No;
}

// A station index has meaning only within its line, so the line is checked first. With lineIndex
// -1 the result is -1, whatever the station index is.
qint32 fEstMastEx::GetStationNo(int lineIndex, int stationIndex) const {
    const QList<EnsenItem>& lines = ConfigSetting.Ensen;
    if (lines.isEmpty() || lineIndex < 0 || lineIndex >= lines.size())
        return -1;
    const QList<EkiItem>& stations = lines[lineIndex].Stations;
    if (stations.isEmpty() || stationIndex < 0 || stationIndex >= stations.size())
        return -1;
    return stations[stationIndex].No;
}

// Fills the boxes that writeAccess reads back. The Tags set here matter as much as the texts,
// since the save takes the display numbers from them.
void fEstMastEx::readAccess(ldb::Recordset& rs) {
    const QList<QPair<const char16_t*, const char16_t*>> texts = {
        {u"txtBukken", u"物件名"}, {u"txtFuri", u"物件名フリガナ"}, {u"txtRoomNo", u"号室"},
        {u"txtYubin", u"郵便番号"}, {u"txtAddress1", u"住所1"},   {u"txtAddress2", u"住所2"}};
    for (const auto& [box, column] : texts)
        ctl<VbTextBox>(QString::fromUtf16(box))->setText(trim(valueText(rs, column)));

    for (int set = 0; set < 3; ++set) {
        const QString s = suffix(set);
        auto* train = ctl<VbTextBox>(u"txtTrain"_qs, set);
        train->setText(trim(valueText(rs, u"沿線"_qs + s)));
        // The shift by one makes "none" a 0: a stored 4 gives the Tag "5", and a stored -1 gives
        // "0".
        train->setTag(shortNumber(valueNumber(rs, u"沿線表示番号"_qs + s) + 1));
        auto* station = ctl<VbTextBox>(u"txtStation"_qs, set);
        station->setText(trim(valueText(rs, u"駅名"_qs + s)));
        station->setTag(shortNumber(valueNumber(rs, u"駅表示番号"_qs + s) + 1));
        ctl<VbTextBox>(u"txtBus"_qs, set)->setText(minutesText(rs, u"バス"_qs + s));
        ctl<VbTextBox>(u"txtWalk"_qs, set)->setText(minutesText(rs, u"徒歩"_qs + s));
        // The -1 that writeAccess stores for an empty box fails the test below, so the box loads
        // empty again.
        const double distance = valueNumber(rs, u"距離"_qs + s);
        ctl<VbTextBox>(u"txtDistance"_qs, set)->setText(distance >= 0 ? shortNumber(distance) : QString());
    }

    ctl<VbComboBox>(u"cobBusStpSyu"_qs)->setText(trim(valueText(rs, u"バス停種別")));
    ctl<VbComboBox>(u"cobBusStpNm"_qs)->setText(trim(valueText(rs, u"バス停名")));
    ctl<VbComboBox>(u"cobBusStp"_qs)->setText(trim(valueText(rs, u"バス停手段")));
    ctl<VbComboBox>(u"cobBusStpTm"_qs)->setText(minutesText(rs, u"バス停時間"_qs));
}

// Columns and boxes must match those of readAccess, or a load followed by a save would change the
// row.
void fEstMastEx::writeAccess(ldb::Recordset& rs) {
    const QList<QPair<const char16_t*, const char16_t*>> texts = {
        {u"txtBukken", u"物件名"}, {u"txtFuri", u"物件名フリガナ"}, {u"txtRoomNo", u"号室"},
        {u"txtYubin", u"郵便番号"}, {u"txtAddress1", u"住所1"},   {u"txtAddress2", u"住所2"}};
    for (const auto& [box, column] : texts)
        rs[column] = trim(ctl<VbTextBox>(QString::fromUtf16(box))->text());

    for (int set = 0; set < 3; ++set) {
        const QString s = suffix(set);
        auto* train = ctl<VbTextBox>(u"txtTrain"_qs, set);
        rs[u"沿線"_qs + s] = trim(train->text());
        const double t = number(train->tag());
        // Undoes the shift made on load: Tag "5" gives index 4, and Tag "0" or an empty Tag gives
        // -1. A Tag of -1 or less also ends as -1 instead of a lower index.
        const qint32 line = t > -1 ? qint32(t - 1) : -1;
        rs[u"沿線表示番号"_qs + s] = line;
        rs[u"沿線番号"_qs + s] = GetTrainNo(line);
        auto* station = ctl<VbTextBox>(u"txtStation"_qs, set);
        rs[u"駅名"_qs + s] = trim(station->text());
        const double st = number(station->tag());
        const qint32 stationIndex = st > -1 ? qint32(st - 1) : -1;
        rs[u"駅表示番号"_qs + s] = stationIndex;
        // The station is looked up in the line derived just above, so line must be computed first.
        // Without a valid line 駅番号 becomes -1, even if the station has a display number.
        rs[u"駅番号"_qs + s] = GetStationNo(line, stationIndex);
        rs[u"バス"_qs + s] = minutesValue(ctl<VbTextBox>(u"txtBus"_qs, set)->text());
        rs[u"徒歩"_qs + s] = minutesValue(ctl<VbTextBox>(u"txtWalk"_qs, set)->text());
        const QString distance = trim(ctl<VbTextBox>(u"txtDistance"_qs, set)->text());
        rs[u"距離"_qs + s] = distance.isEmpty() ? -1.0 : number(distance);
    }

    rs[u"バス停種別"] = trim(ctl<VbComboBox>(u"cobBusStpSyu"_qs)->text());
    rs[u"バス停名"] = trim(ctl<VbComboBox>(u"cobBusStpNm"_qs)->text());
    rs[u"バス停手段"] = trim(ctl<VbComboBox>(u"cobBusStp"_qs)->text());
    rs[u"バス停時間"] = minutesValue(ctl<VbComboBox>(u"cobBusStpTm"_qs)->text());
}
