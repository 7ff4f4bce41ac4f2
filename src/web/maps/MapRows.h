#pragma once
// What the map files share about a list's property rows.

#include <QString>

#include "platform/db/Recordset.h"

namespace Html::MapRows {

// Whether the row's map point shows on the run's maps: GoogleMap公開, both 緯度 and 経度
// not 0, 会員公開 off unless the member area is written, 公開オプション 0 or 2. A row
// without a point (Null columns) never counts.
inline bool Counts(const ldb::Recordset& row, bool memberRun) {
    if (!row[u"GoogleMap公開"].toBool())
        return false;
    if (row[u"緯度"].toDouble() == 0 || row[u"経度"].toDouble() == 0)
        return false;
    if (!memberRun && row[u"会員公開"].toBool())
        return false;
    const double option = row[u"公開オプション"].toDouble();
    return option == 0 || option == 2;
}

// A marker window's HTML as the inside of a double-quoted script string: "\\" and "\""
// escaped, "</script" written "<\/script" (it would end the script element; data
// values reach the HTML escaped, so only markup holds "<"), line breaks dropped (a
// window holds none), the other control characters and U+2028, U+2029 as \uXXXX.
inline QString ScriptText(const QString& html) {
    QString out;
    out.reserve(html.size() + 32);
    for (qsizetype i = 0; i < html.size(); ++i) {
        const char16_t c = html[i].unicode();
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += QChar(c);
        } else if (c == u'/' && i > 0 && html[i - 1] == u'<'
                   && QStringView(html).mid(i + 1, 6).compare(u"script", Qt::CaseInsensitive) == 0) {
            out += QStringLiteral("\\/");
        } else if (c == u'\r' || c == u'\n') {
            continue;
        } else if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) {
            out += QStringLiteral("\\u") + QString::number(c, 16).rightJustified(4, u'0');
        } else {
            out += QChar(c);
        }
    }
    return out;
}

} // namespace Html::MapRows
