/*
 * Takes the two box texts as search conditions, lets the search replace them in place and writes
 * them back, then places the focus by the result code.
 */
#include "property/SysLib_postal.h"

#include "core/shellkt/mShellKt_text.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "property/dPostAddrEx.h"

#include <QLineEdit>
#include <QScopeGuard>

namespace SysLib {

void SearchPostalAddress(QWidget* form, QLineEdit* postBox, QLineEdit* addressBox, QWidget* searchButton, int, int,
                         bool customerTable, int callType) {
    Q_UNUSED(form);
    if (!postBox || !addressBox)
        return;
    // The search works on these copies and both boxes are rewritten from them even after a cancel,
    // so characters removed here do not come back.
    QString postNo = mShellKt::RemoveForbiddenChars(postBox->text(), 0);
    QString address = mShellKt::RemoveForbiddenChars(addressBox->text(), 0);
    if (searchButton)
        searchButton->setEnabled(false);
    postBox->setEnabled(false);
    const QString table = customerTable ? QStringLiteral("郵便番号_顧客") : QStringLiteral("郵便番号");
    std::int32_t result = 1;
    {
        // Enabled again however the search ends.
        const auto enableAgain = qScopeGuard([&] {
            if (searchButton)
                searchButton->setEnabled(true);
            postBox->setEnabled(true);
        });
        result = dPostAddrEx::PostSearch(postNo, address, table, -1, -1, callType, customerTable ? -1 : 0);
    }
    // The guard has already run here. A disabled box cannot take the focus, so the postal-code box
    // must be enabled before the branch below.
    postBox->setText(postNo);
    addressBox->setText(address);
    if (result != 0)
        VbControl::setFocus(postBox);
    else {
        VbControl::setFocus(addressBox);
        addressBox->setCursorPosition(int(addressBox->text().size()));
    }
    // A plain QLineEdit has no such setting and is left as it is.
    if (auto* box = qobject_cast<VbTextBox*>(addressBox))
        box->setImeMode(4);
}

} // namespace SysLib
