/*
 * Applies the linear shift between the two datums in either direction and, so that a round trip is
 * exact, solves the Tokyo to WGS84 formula as two equations in two unknowns.
 */
#include "platform/map/MapDatum.h"

namespace MapDatum {

LatLong tokyoToWgs84(LatLong p) {
    return {p.lat - 0.00010695 * p.lat + 0.000017464 * p.lon + 0.0046017,
            p.lon - 0.000046038 * p.lat - 0.000083043 * p.lon + 0.01004};
}

LatLong wgs84ToTokyo(LatLong p) {
    return {p.lat + 0.00010696 * p.lat - 0.000017467 * p.lon - 0.004602,
            p.lon + 0.000046047 * p.lat + 0.000083049 * p.lon - 0.010041};
}

LatLong wgs84ToTokyoExact(LatLong p) {
    // tokyoToWgs84 is w = A t + c; t = A^-1 (w - c).
    const double a = 1 - 0.00010695, b = 0.000017464;
    const double c = -0.000046038, d = 1 - 0.000083043;
    const double x = p.lat - 0.0046017, y = p.lon - 0.01004;
    // About 0.99981, so the divisions below never meet zero.
    const double det = a * d - b * c;
    return {(d * x - b * y) / det, (a * y - c * x) / det};
}

} // namespace MapDatum
