#pragma once
// The button sets through which the imports and the resident task ask the
// extended message box: duplicate handling (sets 4, 5, 6) and the schedule
// reminder (set 2). Each window that uses it keeps its own instance; the
// placement import sets the call mode to 1.

#include <QString>
#include <QStringList>

class cMsgBocEx {
public:
    void CallMode(int mode) { m_callMode = mode; }
    int callMode() const { return m_callMode; }

    // Builds the captions of the set, passes the call mode on and shows the
    // box; returns the index of the pressed button.
    int ShowWith(const QString& prompt, int set, int icon = 1, const QString& title = {}, int defaultButton = 0,
                 const QString& recordList = {}, short recordKind = 0, bool similar = false);

    // The captions (index order, "" = empty slot) and the box kind of a set.
    static QStringList captionsOf(int set, short recordKind, bool similar);
    static int kindOf(int set, bool similar);

private:
    int m_callMode = 0;
};
