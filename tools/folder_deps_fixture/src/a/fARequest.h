/*
 * Plain data with no widget base, so b.cpp may include it across folders, though that include
 * still adds the edge b -> a.
 */
#pragma once
struct fARequest {
    int No = 0;
};
