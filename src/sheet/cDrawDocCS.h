#pragma once
// The full sheet layout (通常): the grid of the items the sheet pattern names. It keeps
// what the view sets (DrawDocBase), copies the pattern's three item lists and marks a
// contents box placed at the right (PrevPosition not 0). Its grid, number line and
// company band are not drawn by this class: the three Draw operations draw nothing.

#include <QStringList>

#include "sheet/DrawDocBase.h"

class cDrawDocCS : public DrawDocBase {
public:
    void setPrevPosition(qint32 v) override {
        DrawDocBase::setPrevPosition(v);
        m_prevPositionFlag = v != 0;
    }
    void setBigContents(const QStringList& v) override { m_bigContents = v; }
    void setSmallContents(const QStringList& v) override { m_smallContents = v; }
    void setSmallContentsDisp(const QStringList& v) override { m_smallContentsDisp = v; }
    void DrawContentsNumber() override {}
    void DrawCompany() override {}
    void DrawContents() override {}

    bool PrevPositionFlag() const { return m_prevPositionFlag; }
    const QStringList& BigContents() const { return m_bigContents; }
    const QStringList& SmallContents() const { return m_smallContents; }
    const QStringList& SmallContentsDisp() const { return m_smallContentsDisp; }

private:
    bool m_prevPositionFlag = false;
    QStringList m_bigContents, m_smallContents, m_smallContentsDisp;
};
