#pragma once
// The values the progress window's bar showed whenever events ran while it was open
// (each value above 0 once, in order of appearance).

#include <QList>
#include <QProgressBar>
#include <QTimer>

#include "core/dialogs/dProgressBox.h"

class ProgressWatch {
public:
    ProgressWatch() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (!dProgressBox::isLoaded())
                return;
            const int v = dProgressBox::instance().findChild<QProgressBar*>()->value();
            if (v > 0 && (seen.isEmpty() || seen.last() != v))
                seen << v;
        });
        m_timer.start(0);
    }
    QList<int> seen;

private:
    QTimer m_timer;
};
