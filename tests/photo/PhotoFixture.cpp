// The owner window of the photo register tests (its meta-object is made here).
#include "PhotoFixture.h"
