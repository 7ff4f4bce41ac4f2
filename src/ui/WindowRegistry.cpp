/*
 * Keeps one hash for the whole process, from a feature's name to a type-erased factory, and runs
 * that factory when the feature is opened. Registration ends in detail::add and opening in
 * detail::open, with or without start values, so the type stored beside each factory is what
 * guards the cast from const void* back to the start values.
 */
#include "ui/WindowRegistry.h"

#include <QHash>
#include <stdexcept>

namespace {

struct Entry {
    std::type_index type = typeid(void);  // the start values' type; void: none
    WindowRegistry::detail::Call call;
};

// The map is built at the first call, so a factory registered from another file's static
// initialiser finds it ready.
QHash<QString, Entry>& factories() {
    static QHash<QString, Entry> map;
    return map;
}

} // namespace

namespace WindowRegistry {

namespace detail {

void add(const QString& feature, std::type_index type, Call call) {
    if (call)
        factories().insert(feature, Entry{type, std::move(call)});
    else
        factories().remove(feature);
}

bool open(const QString& feature, std::type_index type, const FeatureRequest& request, const void* values,
          QWidget*& window) {
    window = nullptr;
    const auto it = factories().constFind(feature);
    if (it == factories().constEnd())
        return false;
    // Only a call that carries values is checked: opening by name passes nullptr and may reach a
    // typed factory, which then uses its defaults.
    if (values != nullptr && it->type != type)
        throw std::logic_error("WindowRegistry: " + feature.toStdString() + " takes other start values");
    // Copy: the factory may register or unregister others while it runs.
    const Call call = it->call;
    window = call(request, values);
    return true;
}

} // namespace detail

void registerFactory(const QString& feature, Factory factory) {
    if (!factory) {
        detail::add(feature, typeid(void), {});
        return;
    }
    detail::add(feature, typeid(void),
                [f = std::move(factory)](const FeatureRequest& request, const void*) { return f(request); });
}

void unregisterFactory(const QString& feature) { factories().remove(feature); }

bool isRegistered(const QString& feature) { return factories().contains(feature); }

bool open(const QString& feature, const FeatureRequest& request, QWidget*& window) {
    return detail::open(feature, typeid(void), request, nullptr, window);
}

QString unavailableText(const QString& caption) {
    return QStringLiteral("「%1」はこの版ではまだ使用できません。").arg(caption);
}

} // namespace WindowRegistry
