#pragma once
// The building register's start values. The struct is declared with the property
// register, the lower of the two folders that use it, so that the property register
// opens this window without including the building folder (the building folder
// includes the property folder's interfaces and query builder).

#include "property/register/fTouMastRequest.h"
