// fAgentMastEx: the agent's property lists VSFlexGrid2(0) to VSFlexGrid2(2) over Data2
// to Data4, their class filter ribbons rbnChange and the property search's hand-over.

#include "agent/fAgentMastEx.h"

void fAgentMastEx::rbnChange_Click(int index, bool value) {
    Q_UNUSED(index);
    Q_UNUSED(value);
}

void fAgentMastEx::BukkenListGet(ldb::DataSource* data, const QString& gyosyaNo, QString& recordSource,
                                 const QString& where, const QString& order) {
    Q_UNUSED(data);
    Q_UNUSED(gyosyaNo);
    Q_UNUSED(recordSource);
    Q_UNUSED(where);
    Q_UNUSED(order);
}

void fAgentMastEx::DBQuery_Search(const QString& sql, bool force) {
    Q_UNUSED(sql);
    Q_UNUSED(force);
}

void fAgentMastEx::DBQuery_Change(int classGroup) {
    Q_UNUSED(classGroup);
}
