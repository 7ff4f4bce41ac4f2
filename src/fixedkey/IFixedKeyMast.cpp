/*
 * Forwards the calls of other editors to the one shared fixed-key window. Loading it and setting
 * the building-key switch go through instance(), while the other calls go through loaded() and do
 * nothing unless the window is loaded.
 */
#include "fixedkey/IFixedKeyMast.h"

#include "fixedkey/fFixedKeyMast.h"

void IFixedKeyMast::SubLoad(QWidget* owner, std::int32_t showMode) {
    fFixedKeyMast& keys = fFixedKeyMast::instance();
    keys.setShowMode(showMode);
    keys.SubLoad(owner);
}

void IFixedKeyMast::unloadLoaded() {
    if (fFixedKeyMast* keys = fFixedKeyMast::loaded(); keys && keys->isLoaded())
        keys->Unload();
}

void IFixedKeyMast::SwitchList(std::int32_t showMode) {
    if (fFixedKeyMast* keys = fFixedKeyMast::loaded(); keys && keys->isLoaded()) {
        keys->setShowMode(showMode);
        keys->MakeFixedKeyList();
    }
}

void IFixedKeyMast::SetDispTouinfo(bool on) { fFixedKeyMast::instance().setDispTouinfo(on); }

void IFixedKeyMast::MakeFixedKeyList(std::int32_t showMode, bool dispTouinfo) {
    if (fFixedKeyMast* keys = fFixedKeyMast::loaded(); keys && keys->isLoaded()) {
        // Both settings go in before the list is made, because the list is built for them.
        keys->setShowMode(showMode);
        keys->setDispTouinfo(dispTouinfo);
        keys->MakeFixedKeyList();
    }
}
