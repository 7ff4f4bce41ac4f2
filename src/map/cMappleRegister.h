#pragma once
// Whether the Super Mapple map product is installed: a sub-key of
// HKEY_LOCAL_MACHINE\Software\Super Mapple whose name holds "Version" and whose
// Mapple\App "path" + "\" + "exe" is an existing file.

class cMappleRegister {
public:
    static bool CheckMappleInstall();
};
