#pragma once
// The rule or scenario choice (fStpRelate), run modally through the window registry:
// selectMode 0 rules, 1 scenarios; related are left out; *chosen gets the confirmed
// numbers and *result whether the user confirmed.

#include <QList>
#include <QStringView>
#include <cstdint>

class QWidget;

struct fStpRelateRequest {
    static constexpr QStringView kWindow = u"fStpRelate";
    std::int32_t selectMode = 0;
    QWidget* owner = nullptr;
    QList<std::int32_t> related;
    QList<std::int32_t>* chosen = nullptr;
    bool* result = nullptr;
};
