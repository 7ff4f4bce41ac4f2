#pragma once
// The saved-search block of an index page ends its last line with CR LF, for the featured
// block before the table (TokuPosition 1) and after it (0), in the classic and the
// template design. page(position, templateDesign) runs the pages and returns the index.

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <functional>

#include "core/config/HpPageSetting.h"

namespace WebTest {

inline void expectTheSavedSearchBlockEndsItsLine(const std::function<QString(bool templateDesign)>& page) {
    const QString blockEnd = QStringLiteral("▲ページトップ</a></div>");
    const struct {
        std::int16_t position;
        bool templateDesign;
    } cases[] = {{1, false}, {0, false}, {1, true}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << c.templateDesign);
        HpKyojyu[0].TokuPosition = c.position;
        const QString text = page(c.templateDesign);
        const qsizetype end = text.indexOf(blockEnd, text.indexOf(QStringLiteral("<a name=\"Search\" id=\"Search\">")));
        ASSERT_GE(end, 0) << text.toStdString();
        EXPECT_EQ(text.mid(end + blockEnd.size(), 2), QStringLiteral("\r\n")) << text.toStdString();
    }
}

} // namespace WebTest
