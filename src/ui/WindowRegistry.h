#pragma once
// The one registry through which the hub (the main menu) opens feature windows.
// Each feature module registers a factory under its window's name ("fEstMastEx",
// "fCustMast", ...); the menu asks the registry by that name. A feature whose module
// is not built registers nothing, and open() then answers nullptr so that the caller
// can say so.
//
// A factory creates (or brings forward) its window, applies the request and shows it.
// It returns the window that runs for the feature while the caller waits hidden, or
// nullptr when nothing stays open (a modal dialog that has already finished, a
// refusal it reported itself). Windows that must come back to the menu when they
// close are watched by the caller (see fMainMnu::watchFeatureWindow).

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

struct FeatureRequest {
    QWidget* menu = nullptr;     // the window that opened the feature (owner, "menu handle")
    int syubetu = 0;             // property kind the window starts with (0, 1, 2)
    QVariantMap arguments;       // further start values named by the feature
};

namespace WindowRegistry {

using Factory = std::function<QWidget*(const FeatureRequest&)>;

// Registers (or replaces) the factory of a feature.
void registerFactory(const QString& feature, Factory factory);
void unregisterFactory(const QString& feature);
bool isRegistered(const QString& feature);

// Opens the feature; false (and window nullptr) when no factory is registered.
bool open(const QString& feature, const FeatureRequest& request, QWidget*& window);

// Text for the status bar when a feature is not available in this build.
QString unavailableText(const QString& caption);

} // namespace WindowRegistry
