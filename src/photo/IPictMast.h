#pragma once
// What the property window tells an open photo register (fPictMast): the publish flags
// of its photos and floor plans as stored, and when to draw its thumbnails again.

#include <vector>

class IPictMast {
public:
    virtual ~IPictMast() = default;
    // 公開 / 画像公開 of the photos and the floor plans, by display order - 1.
    virtual void setStoredFlags(const std::vector<bool>& photoArry, const std::vector<bool>& photoKokai,
                                const std::vector<bool>& madoriArry, const std::vector<bool>& madoriKokai) = 0;
    virtual void ThumsMastRefresh(int mode) = 0;
};
