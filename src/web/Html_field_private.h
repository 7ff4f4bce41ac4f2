#pragma once
// What the files of the field renderer (Html_field*.cpp) share: the call of one item
// and the readings of the current row's columns.
//
// Readings: text (Null gives ""), trimmed (blanks U+0020 removed at both ends), number
// (the leading number of the text, 0 when none), whole (halves to the even neighbour,
// out of range raises overflow) and number text (shortest decimal form, no grouping).

#include <QString>
#include <QStringView>
#include <cstdint>

#include "core/config/HpPageSetting.h"
#include "platform/db/Recordset.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbFormat.h"
#include "platform/text/HtmlEscape.h"

namespace HtmlField {

inline const QString& nbsp() {
    static const QString s = QStringLiteral("&nbsp;");
    return s;
}
inline const QString& br() {
    static const QString s = QStringLiteral("<br />");
    return s;
}

// One call of the renderer.
struct Call {
    const ldb::Recordset& row;
    const HpPageSetting& page;  // of the row's kind at RunAudience
    std::int32_t bukkenNo;
    std::int16_t listCell;      // -1 in a list cell, else 0
    const QString& stationText;
    std::int32_t stationFlag;
    std::int16_t audience;

    QString text(QStringView column) const { return row[column].text(); }
    QString trimmed(QStringView column) const;
    double number(QStringView column) const { return VbConvert::Val(row[column].text()); }
    bool isList() const { return listCell != 0; }
    // 0 residential, 1 business, 2 any other kind.
    int kind() const;
};

// Blanks (U+0020) removed at both ends, as the system's Trim does.
QString trimBlanks(const QString& s);
inline std::int32_t whole(double v) { return VbConvert::CLng(v); }
inline std::int16_t whole16(double v) { return std::int16_t(VbConvert::CInt(v)); }
inline QString numberText(double v) { return VbFormat::Str(v); }
inline QString esc(const QString& s) { return HtmlEscape::HtmlText(s); }
inline QString attr(const QString& s) { return HtmlEscape::HtmlAttr(s); }
inline QString orNbsp(const QString& s) { return s.isEmpty() ? nbsp() : s; }

// The named items of the dispatch in order (Html_field.cpp): true when one rendered the
// name; false leaves it to the rendering by type, a caption alias renamed to its column.
bool renderNamedItem(const Call& c, QString& name, QString& out);
// The picture items and the number items (Html_field_pictures.cpp).
bool renderPictureItem(const Call& c, const QString& name, QString& out);
// The rendering by column type (Html_field_columns.cpp).
QString renderColumn(const Call& c, const QString& name);

} // namespace HtmlField
