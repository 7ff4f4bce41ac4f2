#pragma once
// What the result view hands back to the window that opened it when it closes: the
// five layout values of the table (points and millimetres); the owner shows itself
// again.

#include <cstdint>

class IAnalysisLayout {
public:
    virtual ~IAnalysisLayout() = default;
    virtual void setTableLayout(std::int16_t fontSize, std::int16_t itemColWidth, std::int16_t dataColWidth,
                                std::int16_t itemRowHeight, std::int16_t dataRowHeight) = 0;
};
