#pragma once
// The groups of the item tree, ordered and keyed.

#include "ui/grid/KeyedItems.h"
#include "ui/grid/cGroupItem.h"

class cGroupItems : public KeyedItems<cGroupItem> {};
