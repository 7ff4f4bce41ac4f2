#pragma once
// The map-control check of the program start (SetupPAMapsOCX) and of the main menu
// (CheckPAMapOCX), and the start of the registration tool (ExecPAMapOCX), which is
// looked up only where Launcher finds programs (never in the data folder).

#include <QString>

#include <functional>

class QWidget;

namespace mPAtlasOcxHelper {

void SetupPAMapsOCX(int number, int windowStyle, bool force);
// unloadOwner closes the owner for good once the tool has started (default: close()).
void CheckPAMapOCX(QWidget* owner, const QString& mapCode, int number, int windowStyle, bool force,
                   const std::function<void()>& unloadOwner = {});
// True when the tool was started.
bool ExecPAMapOCX(qint64 hWnd, const QString& mapCode, int number, int windowStyle, bool wait);

} // namespace mPAtlasOcxHelper
