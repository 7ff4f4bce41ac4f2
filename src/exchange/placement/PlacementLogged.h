#pragma once
// The placement procedures' one error rule: a failure is written to the text log as a
// warning under the procedure's name and raised again to the caller.

#include <QString>

#include "core/log/cLogger2.h"
#include "platform/vb/AppError.h"

namespace PlacementLogged {

template <class F>
auto run(const char16_t* name, F&& work) {
    try {
        return work();
    } catch (const AppError& e) {
        Logger().WarnOut(QString::fromUtf16(name), e.number(), e.description(), e.source());
        throw;
    }
}

} // namespace PlacementLogged
