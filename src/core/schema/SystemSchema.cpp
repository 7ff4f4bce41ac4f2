#include "core/schema/SystemSchema.h"

#include "core/schema/AccountSchema.h"
#include "core/schema/MasterSchema.h"
#include "core/startup/mVersionFixHelper.h"

namespace SystemSchema {

void registerTables(ldb::SchemaRegistry& r) {
    registerCommonTables(r);
    registerPropertyTables(r);
    registerBuildingTables(r);
    registerCustomerTables(r);
    registerScheduleTables(r);
    registerStepMailTables(r);
    registerMailTables(r);
    registerPostalTables(r);
    // Masters and accounts come after the system tables: where a table is declared
    // twice, the first declaration of a column keeps its type.
    MasterSchema::registerTables(r);
    AccountSchema::registerTables(r);
    mVersionFixHelper::registerTables(r);
}

} // namespace SystemSchema
