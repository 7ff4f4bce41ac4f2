// A feature asks for a shell header: the feature layer does not see the shell.
#include "shell/mainmenu/FeatureWindows.h"
