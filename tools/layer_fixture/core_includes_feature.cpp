// Core asks for a feature header: the core layer does not see the feature folders.
#include "mail/fMailMast.h"
