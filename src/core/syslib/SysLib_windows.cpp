#include "core/syslib/SysLib_windows.h"

#include "ui/Twips.h"
#include "core/config/WindowPlacement.h"

#include <algorithm>
#include <cmath>

namespace SysLib {

namespace {

int toPixels(std::int32_t twips) { return int(std::lround(double(twips) / TwipsPerPixel)); }
std::int32_t toTwips(int pixels) { return std::int32_t(pixels) * TwipsPerPixel; }

bool validEntry(QWidget* form, int entry) { return form && entry >= 0 && entry < kWindowStateCount; }

} // namespace

void RestoreWindowPlacement(QWidget* form, int entry, PlacementRule rule, PlacementKeep keep, int minWidthPixels,
                            int minHeightPixels) {
    if (!validEntry(form, entry))
        return;
    ApplyWindowPlacement(form, WindowStateTable[entry], rule, keep, minWidthPixels, minHeightPixels);
}

void ApplyWindowPlacement(QWidget* form, const WindowPlacement& p, PlacementRule rule, PlacementKeep keep,
                          int minWidthPixels, int minHeightPixels) {
    if (form == nullptr)
        return;
    int left = form->x();
    int top = form->y();
    if (rule == PlacementRule::A) {
        left = toPixels(p.Left > 0 ? p.Left : 0);
        top = toPixels(p.Top > 0 ? p.Top : 0);
    } else {
        if (p.Left >= -299)
            left = toPixels(p.Left);
        if (p.Top >= -299)
            top = toPixels(p.Top);
    }
    form->move(left, top);

    if (keep == PlacementKeep::All) {
        int width = form->width();
        int height = form->height();
        if (rule == PlacementRule::A) {
            const std::int32_t minWidth = toTwips(minWidthPixels);
            const std::int32_t minHeight = toTwips(minHeightPixels);
            width = toPixels(p.Width > minWidth ? p.Width : minWidth);
            height = toPixels(p.Height > minHeight ? p.Height : minHeight);
        } else {
            if (p.Width > 0)
                width = toPixels(p.Width);
            if (p.Height > 0)
                height = toPixels(p.Height);
        }
        form->resize(qMax(1, width), qMax(1, height));
    }

    if (keep != PlacementKeep::Position) {
        const Qt::WindowStates others = form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
        form->setWindowState(p.State == 2 ? (others | Qt::WindowMaximized) : others);
    }
}

void SaveWindowPlacement(QWidget* form, int entry, PlacementRule rule, PlacementKeep keep) {
    if (!validEntry(form, entry))
        return;
    TakeWindowPlacement(form, WindowStateTable[entry], rule, keep);
}

void TakeWindowPlacement(const QWidget* form, WindowPlacement& p, PlacementRule rule, PlacementKeep keep) {
    if (form == nullptr)
        return;
    const Qt::WindowStates states = form->windowState();
    const std::int32_t state = states.testFlag(Qt::WindowMinimized) ? 1 : states.testFlag(Qt::WindowMaximized) ? 2 : 0;
    if (state == 0) {
        const std::int32_t left = toTwips(form->x());
        const std::int32_t top = toTwips(form->y());
        const std::int32_t width = toTwips(form->width());
        const std::int32_t height = toTwips(form->height());
        if (rule == PlacementRule::A || left > -300)
            p.Left = left;
        if (rule == PlacementRule::A || top > -300)
            p.Top = top;
        if (keep == PlacementKeep::All) {
            if (rule == PlacementRule::A || width > 0)
                p.Width = width;
            if (rule == PlacementRule::A || height > 0)
                p.Height = height;
        }
    }
    if (keep != PlacementKeep::Position)
        p.State = state;
}

void RestoreWindowPos(QWidget* form, int entry, int minWidthPixels, int minHeightPixels) {
    RestoreWindowPlacement(form, entry, PlacementRule::A, PlacementKeep::All, minWidthPixels, minHeightPixels);
}

void SaveWindowPos(QWidget* form, int entry) {
    SaveWindowPlacement(form, entry, PlacementRule::A, PlacementKeep::All);
}

QSize FirstOpeningSize(QSize wanted, QSize least, const QRect& available) {
    // Room left for a window manager's title bar and frame.
    constexpr int kFrameWidth = 8;
    constexpr int kFrameHeight = 32;
    int width = wanted.width();
    int height = wanted.height();
    if (available.isValid()) {
        width = std::min(width, available.width() - kFrameWidth);
        height = std::min(height, available.height() - kFrameHeight);
    }
    return {std::max(width, least.width()), std::max(height, least.height())};
}

bool PlacementHasNoSize(int entry) {
    if (entry < 0 || entry >= kWindowStateCount)
        return true;
    const WindowPlacement& p = WindowStateTable[entry];
    return p.Width <= toTwips(500) && p.Height <= toTwips(350);
}

} // namespace SysLib
