#include "core/cStoreContext.h"

#include "platform/vb/VbError.h"

void cStoreContext::setSelectNumber(const QString& number) {
    // The number becomes part of table and file names: only digits may pass.
    bool digits = number.size() <= 3;
    for (QChar c : number)
        digits = digits && c >= u'0' && c <= u'9';
    if (!digits)
        throw VbError(5, VbError::describe(5), QStringLiteral("cStoreContext.SelectNumber"));
    m_selectNumber = number;
}

IStoreContext& StoreContext() {
    static cStoreContext context;
    return context;
}
