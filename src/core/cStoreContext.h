#pragma once
// The program's store context (see IStoreContext).

#include "core/IStoreContext.h"

class cStoreContext : public IStoreContext {
public:
    QString SelectNumber() const override { return m_selectNumber; }
    void setSelectNumber(const QString& number) override;

private:
    QString m_selectNumber;
};
