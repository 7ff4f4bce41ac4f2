#pragma once
// Positions between the Tokyo datum and WGS84 by the linear formulas the map panels
// use (degrees in, degrees out), and the exact inverse of the Tokyo -> WGS84 formula,
// so that a position written in the Tokyo datum converts back to the WGS84 position
// it was made from.

namespace MapDatum {

struct LatLong {
    double lat = 0;
    double lon = 0;
};

LatLong tokyoToWgs84(LatLong p);
LatLong wgs84ToTokyo(LatLong p);
// The Tokyo position that tokyoToWgs84 turns into p (solved, not approximated).
LatLong wgs84ToTokyoExact(LatLong p);

} // namespace MapDatum
