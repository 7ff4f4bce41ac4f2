#pragma once
// The fixed-key master (fFixedKeyMast) as the editors of other folders open it to pick
// a key (the owner implements IFixedKeyOwner).

#include <cstdint>

class QWidget;

class IFixedKeyMast {
public:
    // The shared window in the show mode, loaded for the owner (SubLoad).
    static void SubLoad(QWidget* owner, std::int32_t showMode);
    // When the shared window is loaded: the show mode, and its key list built again for
    // it (an editor whose focus moved to a box of another kind of text); else nothing.
    static void SwitchList(std::int32_t showMode);
    // Whether the list adds the building keys (group 棟情報関連) from its next build on.
    static void SetDispTouinfo(bool on);
    // When the shared window is loaded: the show mode and the building-key switch, and
    // its key list made again for them (MakeFixedKeyList); else nothing.
    static void MakeFixedKeyList(std::int32_t showMode, bool dispTouinfo);
    // Unloads the shared window when it is loaded.
    static void unloadLoaded();
};
