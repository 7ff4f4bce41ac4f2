#include "b/IB.h"
/* #include "a/fA.h" */
