#include "customer/register/cPicUp.h"

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

cPicUp::~cPicUp() { paintNormal(); }

void cPicUp::LoopAction() {
    if (m_item == nullptr)
        return;
    if (!m_phase)
        VbControl::setBackColor(m_item, Red);
    else
        paintNormal();
    m_phase = !m_phase;
}

void cPicUp::paintNormal() {
    if (m_item == nullptr)
        return;
    if (qobject_cast<VbTextBox*>(m_item) || qobject_cast<VbTextArea*>(m_item) || qobject_cast<VbComboBox*>(m_item))
        VbControl::setBackColor(m_item, BoxNormal);
    else if (qobject_cast<VbCheckBox*>(m_item))
        VbControl::setBackColor(m_item, CheckNormal);
}
