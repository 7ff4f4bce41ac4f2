#pragma once
// The agent finder of the CSV import's property rows: finds or adds the agent a row names
// on one side (listing: 元付業者No, tenant: 客付業者No) and writes its number into the
// record being written. Installed at start by the agent subsystem's owner
// (FeatureLinks); without an instance the agent columns are passed over.

class FlexGrid;
namespace ldb { class Database; class Recordset; }

class ICsvAgentFinder {
public:
    virtual ~ICsvAgentFinder() = default;
    virtual void FindAgent(ldb::Recordset& record, ldb::Database& db, const FlexGrid& grid, int row, bool listingSide) = 0;

    static ICsvAgentFinder* instance();
    static void setInstance(ICsvAgentFinder* finder);
};
