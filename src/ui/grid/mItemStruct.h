#pragma once
// Whole-tree operations of the item tree.

#include <memory>

class cItemStruct;

namespace mItemStruct {

// target becomes a new tree holding a copy of source: the groups' BaseNumber, every
// group item (Key, Name, Index, Number, Order, Action, Visible, Value, Tag, Flags,
// Using), each group's sub items' BaseNumber and every sub item (the same and attrib),
// in collection order. Not copied: BaseOrder, LastAccessKey, BeforeName. The copy's
// running counters equal its item counts, so an Add to a copy whose source had lost
// items may repeat an Index: give new items MaxProperty(2) + 1.
void CopyItemStruct(cItemStruct& source, std::unique_ptr<cItemStruct>& target);

// Sets Value to false on every sub item of every group item (group items untouched).
void ClearSubValues(cItemStruct& root);

} // namespace mItemStruct
