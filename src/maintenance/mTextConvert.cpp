#include "maintenance/mTextConvert.h"

#include <utility>

namespace mTextConvert {

QString ShortenZoningName(const QString& name) {
    static const std::pair<QStringView, QStringView> kNames[] = {
        {u"第一種低層住居専用地域", u"第一種低層"},
        {u"第二種低層住居専用地域", u"第二種低層"},
        {u"第一種中高層住居専用地域", u"第一種中高"},
        {u"第二種中高層住居専用地域", u"第二種中高"},
        {u"第一種住居地域", u"第一種住居"},
        {u"第二種住居地域", u"第二種住居"},
        {u"準住居地域", u"準住居"},
        {u"近隣商業地域", u"近隣商業"},
        {u"準工業地域", u"準工業"},
        {u"工業専用地域", u"工業専用"},
    };
    for (const auto& [full, shortForm] : kNames)
        if (name == full)
            return shortForm.toString();
    return name;
}

} // namespace mTextConvert
