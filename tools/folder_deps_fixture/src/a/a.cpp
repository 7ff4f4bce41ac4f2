#include "a/fA.h"
// a window of another folder, through a base class of a lower layer
#include "b/fB.h"
