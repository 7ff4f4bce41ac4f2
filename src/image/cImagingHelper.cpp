/*
 * Scales a picture's size into a region and throws VbError where no 32-bit size results.
 */
#include "image/cImagingHelper.h"

#include "platform/vb/VbError.h"

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

[[noreturn]] void raise(int number) {
    throw VbError(number, VbError::describe(number), QStringLiteral("cImagingHelper"));
}

} // namespace

std::int32_t cImagingHelper::roundToLong(double value) {
    // nearbyint rounds in the current mode; the program never leaves round-to-nearest-even.
    const double r = std::nearbyint(value);
    // NaN compares false with both limits, so it needs its own test; casting an unrepresentable
    // value would be undefined.
    if (!std::isfinite(r) || r < std::numeric_limits<std::int32_t>::min() ||
        r > std::numeric_limits<std::int32_t>::max())
        raise(6);
    return static_cast<std::int32_t>(r);
}

void cImagingHelper::EnlargeSizeAdjust(std::int32_t originWidth, std::int32_t originHeight,
                                       std::int32_t regionWidth, std::int32_t regionHeight, std::int32_t& newWidth,
                                       std::int32_t& newHeight, bool aspectLock) {
    if (!aspectLock) {
        newWidth = regionWidth;
        newHeight = regionHeight;
        return;
    }
    // Tested first because dividing doubles by zero yields infinity or NaN, not an error.
    if (originWidth == 0 || originHeight == 0)
        raise(11);
    const double byWidth = static_cast<double>(regionWidth) / originWidth;
    const double byHeight = static_cast<double>(regionHeight) / originHeight;
    // 4000 x 3000 into 640 x 640 gives 0.16 and 0.2133; 0.16 wins and the result is 640 x 480.
    const double factor = byHeight < byWidth ? byHeight : byWidth;
    const std::int32_t w = roundToLong(originWidth * factor);
    const std::int32_t h = roundToLong(originHeight * factor);
    newWidth = w;
    newHeight = h;
}
