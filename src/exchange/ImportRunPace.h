#pragma once
// The pace of an import run's screen: the result list and the progress window of a run
// that stores one row after the other.
//
// A result line is in the list as soon as it is added (a stop, a question or a test sees
// every line so far), but it is measured once, when added, and the list is scrolled,
// the progress bar moved and the event loop run at most every kStepMs: the list lays
// out and draws some ten times a second however many rows the run stores, not once a
// row over every line it holds.
//
//   ImportRunPace pace(m_list);
//   for (...) {
//       pace.step(done);            // events, the bar and the scroll when due
//       if (progress.Abort()) ...   // the flag is read every row
//       ... one row ...
//       pace.add(text, key);
//   }
//   pace.flush();                   // before the totals' box

#include <QString>
#include <QVariant>

#include "core/shellkt/mShellKt_events.h"

class QListWidget;
class QListWidgetItem;

class ImportRunPace {
public:
    static constexpr int kStepMs = mShellKt::EventPacer::kIntervalMs;

    explicit ImportRunPace(QListWidget* list);

    // Appends a line (data under Qt::UserRole when valid) with its size measured now.
    QListWidgetItem* add(const QString& text, const QVariant& data = {}) { return append(m_list, text, data); }
    static QListWidgetItem* append(QListWidget* list, const QString& text, const QVariant& data = {});
    // When kStepMs went by since the last: moves the shared progress window to position
    // (when it is open and position >= 0), scrolls the list to its last line and runs
    // the events. The first call is due at once.
    void step(int position = -1);
    // Scrolls to the last line and runs the events now.
    void flush(int position = -1);

private:
    QListWidget* m_list;
    mShellKt::EventPacer m_pace;
};
