/*
 * Walks the two levels of an item tree, groups and their sub items, either to rebuild the tree
 * field by field as a separate one or to switch off the sub items' values.
 */
#include "ui/grid/mItemStruct.h"

#include "ui/grid/cItemStruct.h"

namespace mItemStruct {

void CopyItemStruct(cItemStruct& source, std::unique_ptr<cItemStruct>& target) {
    auto copy = std::make_unique<cItemStruct>();
    cGroupItems& from = source.GroupItems();
    cGroupItems& to = copy->GroupItems();
    to.setBaseNumber(from.BaseNumber());
    for (const auto& g : from) {
        // Add receives only the key; the setters that follow carry over the rest, so a new field
        // of the item class needs a line here and one in the sub item loop.
        auto c = to.Add(g->Key(), QString());
        c->setName(g->Name());
        c->setIndex(g->Index());
        c->setNumber(g->Number());
        c->setOrder(g->Order());
        c->setAction(g->Action());
        c->setVisible(g->Visible());
        c->setValue(g->Value());
        c->setTag(g->Tag());
        c->setFlags(g->Flags());
        c->setUsing(g->Using());
        cSubItems& subsFrom = g->SubItems();
        cSubItems& subsTo = c->SubItems();
        subsTo.setBaseNumber(subsFrom.BaseNumber());
        for (const auto& s : subsFrom) {
            auto d = subsTo.Add(s->Key(), QString());
            d->setName(s->Name());
            d->setIndex(s->Index());
            d->setNumber(s->Number());
            d->setOrder(s->Order());
            d->setAction(s->Action());
            d->setVisible(s->Visible());
            d->setValue(s->Value());
            d->setTag(s->Tag());
            d->setFlags(s->Flags());
            d->setUsing(s->Using());
            d->setAttrib(s->attrib());
        }
    }
    // Handed over last: an exception during the copying leaves the old target in place, and source
    // may be the tree that target owns.
    target = std::move(copy);
}

void ClearSubValues(cItemStruct& root) {
    for (const auto& g : root.GroupItems())
        for (const auto& s : g->SubItems())
            s->setValue(false);
}

} // namespace mItemStruct
