#pragma once
// The one registry through which the hub (the main menu) opens feature windows.
// Each feature module registers a factory under its window's name ("fEstMastEx",
// "fCustMast", ...); the menu asks the registry by that name. A feature whose module
// is not built registers nothing, and open() then answers false so that the caller
// can say so.
//
// A window that takes start values (property number, mode, query ...) declares them
// as a struct that names the window:
//
//     struct fTouMastRequest {
//         static constexpr QStringView kWindow = u"fTouMast";
//         qint64 BukkenNo = 0;
//         ...
//     };
//
// registers with registerFactory<fTouMastRequest>(...) and is opened with
// open(from, fTouMastRequest{...}, window): the values reach the factory typed, and
// the name comes from the struct. A window without start values registers and is
// opened by name.
//
// A factory creates (or brings forward) its window, applies the request and shows it.
// It returns the window that runs for the feature while the caller waits hidden, or
// nullptr when nothing stays open (a modal dialog that has already finished, a
// refusal it reported itself). Windows that must come back to the menu when they
// close are watched by the caller (see fMainMnu::watchFeatureWindow).

#include <QString>
#include <QStringView>
#include <functional>
#include <typeindex>

class QWidget;

// Who opens a feature: the opening window and the property kind it works in.
struct FeatureRequest {
    QWidget* menu = nullptr;     // the window that opened the feature (owner, "menu handle")
    int syubetu = 0;             // property kind the window starts with (0, 1, 2)
};

namespace WindowRegistry {

// The factory of a window without start values.
using Factory = std::function<QWidget*(const FeatureRequest&)>;
// The factory of a window whose start values are StartValues.
template <class StartValues>
using TypedFactory = std::function<QWidget*(const FeatureRequest&, const StartValues&)>;

namespace detail {
// values points to a start-values object of type, or is nullptr (the window's defaults).
using Call = std::function<QWidget*(const FeatureRequest&, const void* values)>;
void add(const QString& feature, std::type_index type, Call call);
bool open(const QString& feature, std::type_index type, const FeatureRequest& request, const void* values,
          QWidget*& window);
} // namespace detail

// Registers (or replaces) the factory of a feature without start values; an empty
// factory removes it.
void registerFactory(const QString& feature, Factory factory);

// Registers (or replaces) the factory of the window StartValues::kWindow.
template <class StartValues>
void registerFactory(TypedFactory<StartValues> factory) {
    const QString feature = StartValues::kWindow.toString();
    if (!factory) {
        detail::add(feature, typeid(StartValues), {});
        return;
    }
    detail::add(feature, typeid(StartValues),
                [f = std::move(factory)](const FeatureRequest& request, const void* values) {
                    return values != nullptr ? f(request, *static_cast<const StartValues*>(values))
                                             : f(request, StartValues{});
                });
}

void unregisterFactory(const QString& feature);
bool isRegistered(const QString& feature);

// Opens a feature by name; false (and window nullptr) when no factory is registered.
// A window that takes start values gets their defaults.
bool open(const QString& feature, const FeatureRequest& request, QWidget*& window);

// Opens the window StartValues::kWindow with these start values; false (and window
// nullptr) when it is not registered. A factory registered for other start values is
// a programming error (std::logic_error).
template <class StartValues>
bool open(const FeatureRequest& request, const StartValues& values, QWidget*& window) {
    return detail::open(StartValues::kWindow.toString(), typeid(StartValues), request, &values, window);
}

// Text for the status bar when a feature is not available in this build.
QString unavailableText(const QString& caption);

} // namespace WindowRegistry
