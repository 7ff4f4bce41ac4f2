#pragma once
// Helpers of the environment window's master trees (special categories, features,
// contact statuses): every group holds the entries of one list, each with its edit
// mark Action (1 changed, 2 added in this edit, 4 deleted).

#include <QString>

class cItemStruct;
class cSubItems;

namespace MasterTrees {

// Removes the loaded entries marked deleted (Action 4 or 5) from the group.
void removeDeleted(cSubItems& items);

// Gives the entries the orders 0, 1, 2 ... along their present orders (equal orders
// keep collection order, which is load order), marks each entry whose order changed
// (Action | 1) and puts the collection in that order.
void renumber(cSubItems& items);

// True when any entry of any group has an Action (or, with withUsing, a Using) other than 0.
bool changed(cItemStruct& tree, bool withUsing);

// The file name of a feature's stored icon: the kind letter (k, z, p), the number, ".ico".
QString featureIconName(int kind, int number);

} // namespace MasterTrees
