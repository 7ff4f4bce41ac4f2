#include "ui/WindowRegistry.h"

#include <QHash>

namespace {
QHash<QString, WindowRegistry::Factory>& factories() {
    static QHash<QString, WindowRegistry::Factory> map;
    return map;
}
} // namespace

namespace WindowRegistry {

void registerFactory(const QString& feature, Factory factory) {
    if (factory)
        factories().insert(feature, std::move(factory));
    else
        factories().remove(feature);
}

void unregisterFactory(const QString& feature) { factories().remove(feature); }

bool isRegistered(const QString& feature) { return factories().contains(feature); }

bool open(const QString& feature, const FeatureRequest& request, QWidget*& window) {
    window = nullptr;
    const auto it = factories().constFind(feature);
    if (it == factories().constEnd())
        return false;
    // Copy: the factory may register or unregister others while it runs.
    const Factory factory = it.value();
    window = factory(request);
    return true;
}

QString unavailableText(const QString& caption) {
    return QStringLiteral("「%1」はこの版ではまだ使用できません。").arg(caption);
}

} // namespace WindowRegistry
