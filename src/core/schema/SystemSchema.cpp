#include "core/schema/SystemSchema.h"

#include "core/schema/AccountSchema.h"
#include "core/schema/LogSchema.h"
#include "core/schema/MasterSchema.h"
#include "platform/db/SchemaRegistry.h"

namespace SystemSchema {

void registerTables(ldb::SchemaRegistry& r) {
    static bool done = false;
    if (done)
        return;
    done = true;
    r.setSchemaLevel(kSchemaLevel);
    registerAgentTables(r);
    registerPropertyTables(r);
    registerStepMailTables(r);
    registerCommonTables(r);
    registerMailTables(r);
    registerBuildingTables(r);
    registerCustomerTables(r);
    registerScheduleTables(r);
    registerPostalTables(r);
    registerFixedKeyTables(r);
    MasterSchema::registerTables(r);
    AccountSchema::registerTables(r);
    LogSchema::registerTables(r);
    registerMatchingMailTables(r);
    registerWebTables(r);
    registerMailTemplateTables(r);
    registerExchangeTables(r);
    registerPrintWorkTables(r);  // after the property tables it copies
    registerAnalysisTables(r);
}

} // namespace SystemSchema
