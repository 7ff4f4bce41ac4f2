#pragma once
// Start values of the windows the website output window opens from its menus. The
// windows register factories for these when they are built; until then the menu
// items open nothing. Each window is handed the output window as its owner
// (FeatureRequest::menu, an IHpOutputWindow) and shows it again when it closes.

#include <QString>
#include <QStringView>
#include <functional>

#include "map/fPAtlasMapsRequest.h"

class QWidget;
class cHpFlashManager;

// The website basic settings.
struct fInfoHpRequest {
    static constexpr QStringView kWindow = u"fInfoHp";
};

// The editor of the tags put into the mobile pages; it enables and shows its owner (the
// basic settings window) again when it closes.
struct fHpMobileTagRequest {
    static constexpr QStringView kWindow = u"fHpMobileTag";
};

// The inquiry form settings, opened application-modal by the basic settings window.
struct fMailFormSettingRequest {
    static constexpr QStringView kWindow = u"fMailFormSetting";
};

// The website appearance editor.
struct fHpColorRequest {
    static constexpr QStringView kWindow = u"fHpColor";
};

// The recommended lists.
struct fHpCustomRequest {
    static constexpr QStringView kWindow = u"fHpCustom";
};

// The slideshow builder: EditionType 0 rental properties.
struct fHpFlashRequest {
    static constexpr QStringView kWindow = u"fHpFlash";
    int EditionType = 0;
};

// The slideshow output settings, modal, opened by the slideshow builder over its
// manager (the dialog changes it, and writes SysHp.ini on a confirmed OK). Done receives
// whether the user cancelled (Cancel or the close box).
struct fHpFlashSetRequest {
    static constexpr QStringView kWindow = u"fHpFlashSet";
    cHpFlashManager* Manager = nullptr;
    std::function<void(bool cancelled)> Done;
};

// The map window (mode 1 for the local information): map/fPAtlasMapsRequest.h.
