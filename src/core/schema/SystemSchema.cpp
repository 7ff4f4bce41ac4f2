#include "core/schema/SystemSchema.h"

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
}

} // namespace SystemSchema
