#include "settings/IRankMast.h"

#include "settings/fRankMast.h"

void IRankMast::SubLoad(QComboBox* c1, QComboBox* c2, QComboBox* c3, QComboBox* c4) const {
    fRankMast& editor = fRankMast::shared();
    if (m_title)
        editor.setTitle(*m_title);
    if (m_mode)
        editor.setMode(*m_mode);
    if (m_sort)
        editor.setSort(*m_sort);
    if (m_compFields)
        editor.setCompFields(*m_compFields);
    editor.SubLoad(c1, c2, c3, c4);
}
