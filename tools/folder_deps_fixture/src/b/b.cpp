#include "a/fARequest.h"
