#include "core/shellkt/StoreTables.h"

#include "core/accounts/IStoreContext.h"

namespace StoreTables {

QString SelectNumber() { return StoreContext().SelectNumber(); }

void setSelectNumber(const QString& number) { StoreContext().setSelectNumber(number); }

} // namespace StoreTables
