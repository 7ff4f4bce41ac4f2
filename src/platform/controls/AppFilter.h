#pragma once
// One application-wide event filter of a kind: made on the running application the first
// time it is asked for, never twice (the rules of ControlRules::install() use it).
//
//     void install() { AppFilter::installOnce<Rule>(); }

#include <QApplication>
#include <QPointer>

namespace AppFilter {

template <class Filter>
void installOnce() {
    static QPointer<Filter> installed;
    if (qApp == nullptr || !installed.isNull())
        return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace AppFilter
