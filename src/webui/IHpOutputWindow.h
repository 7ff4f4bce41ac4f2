#pragma once
// What the website settings windows, the map window and the slideshow builder ask of
// the website output window while it is open, and the program-wide flags they share
// with its run. The windows reach the output window as the owner they were opened
// with (FeatureRequest::menu) and call it through this interface.

class IHpOutputWindow {
public:
    virtual ~IHpOutputWindow() = default;
    // Sets the window up again from the settings (after the basic settings were saved).
    virtual void Form_Disp() = 0;
    // The map window closed: the output window is enabled and shown again.
    virtual void MapDeactived() = 0;
    // The appearance was saved: the updated-only mode is no longer offered.
    virtual void LayoutChangedByAppearance() = 0;
};

namespace HpOutput {

// Set by the website settings windows when a change affects every page (station
// display, appearance); the output window then offers no updated-only run. A
// completed output run clears it.
inline bool LayoutChanged = false;

} // namespace HpOutput
