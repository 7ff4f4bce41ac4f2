#pragma once
// The sub items of one group of the item tree, ordered and keyed.

#include "ui/grid/KeyedItems.h"
#include "ui/grid/cSubItem.h"

class cSubItems : public KeyedItems<cSubItem> {};
