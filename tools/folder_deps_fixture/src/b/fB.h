/*
 * Reaches QMainWindow only through VbForm, and a.cpp's include of it from another folder is
 * reported.
 */
#pragma once
#include "ui/VbForm.h"
class fB final : public VbForm {};
