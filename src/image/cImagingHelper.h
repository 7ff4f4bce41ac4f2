#pragma once
// Fitting a picture's size into a display region.

#include <cstdint>

class cImagingHelper {
public:
    // Without aspectLock the region's size; with it the origin scaled by the smaller of
    // the two ratios region/origin (growing as well as shrinking), each side rounded to
    // the nearest whole number, halves to even. An origin side of 0 with aspectLock
    // throws VbError 11 (division by zero); a result beyond 32 bits throws VbError 6.
    static void EnlargeSizeAdjust(std::int32_t originWidth, std::int32_t originHeight, std::int32_t regionWidth,
                                  std::int32_t regionHeight, std::int32_t& newWidth, std::int32_t& newHeight,
                                  bool aspectLock);

    // Rounds half to even into 32 bits; throws VbError 6 when the value does not fit.
    static std::int32_t roundToLong(double value);
};
