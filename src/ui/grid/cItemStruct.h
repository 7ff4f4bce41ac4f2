#pragma once
// The root of an item tree: groups, each holding sub items (settings lists, pickers,
// check lists, user management). mItemStruct copies a tree and clears its check values.

#include <memory>

#include "ui/grid/cGroupItems.h"

class cItemStruct {
public:
    // The groups; an empty collection is created on first access.
    cGroupItems& GroupItems() {
        if (!m_groups)
            m_groups = std::make_shared<cGroupItems>();
        return *m_groups;
    }
    // Replaces the reference (null: the next access creates a fresh collection).
    void setGroupItems(std::shared_ptr<cGroupItems> groups) { m_groups = std::move(groups); }

private:
    std::shared_ptr<cGroupItems> m_groups;
};
