#pragma once
// What the data maintenance tests share: a store whose right to the maintenance forms can
// be taken away, and the answer to the next start-up password question.

#include <QApplication>
#include <QTimer>

#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "platform/controls/VbTextBox.h"

class RightsStore : public cStoreContext {
public:
    bool CheckFormAccessAuthority() const override { return allowed; }
    bool allowed = true;
};

// The next start-up password question answered: the entry (none is stored, so an empty
// one is right), or cancelled.
inline void answerPassword(QObject* context, bool cancel = false) {
    QTimer::singleShot(0, context, [cancel] {
        if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget())) {
            if (cancel) {
                d->cmdCancel_Click();
                return;
            }
            d->findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(QString());
            d->cmdOk_Click();
        }
    });
}
