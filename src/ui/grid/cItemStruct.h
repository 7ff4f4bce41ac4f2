#pragma once
// An item tree: groups, each holding sub items (for example the authority and store
// names of the account editor).

#include <memory>

#include "ui/grid/cGroupItems.h"

class cItemStruct {
public:
    // Created empty on first access.
    cGroupItems& GroupItems() {
        if (!m_groups)
            m_groups = std::make_unique<cGroupItems>();
        return *m_groups;
    }

private:
    std::unique_ptr<cGroupItems> m_groups;
};
