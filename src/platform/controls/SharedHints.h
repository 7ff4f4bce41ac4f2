#pragma once
// What the controls that share Qt's own size hints over the run have in common: the
// styles whose sizes follow from the style option, font and frame alone, and the run's
// table of answers. Used on the GUI thread only.

#include <QGuiApplication>
#include <QHash>
#include <QProxyStyle>
#include <QStyle>

namespace SharedHints {

// Marks a proxy style of ours that sizes every control as its base style does.
inline constexpr char kSizesAsBase[] = "sizesAsBase";

// The style that sizes the controls: the base of such a proxy, else the style itself.
inline const QStyle* sizingStyle(const QStyle* style) {
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style); proxy && proxy->property(kSizesAsBase).toBool())
        return proxy->baseStyle();
    return style;
}

// Styles that size a control from its option, font and frame alone (a style sheet or a
// proxy style may look at the widget itself).
inline bool styleSizesFromOption(const QStyle* style) {
    style = sizingStyle(style);
    const char* name = style->metaObject()->className();
    return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0;
}

// One table of computed hints for the whole program, per kind of key: a window opened
// again finds its controls' hints from the last opening. Keys name the style by class
// (the styles above size from the option alone), so a style object that goes away leaves
// no key behind that a later one could match. Dropped when the installed fonts change (an
// equal font may then measure otherwise) and when it is full.
template <class Key, class Hint>
class Table {
public:
    // The kept answer, or nullptr; valid until the next insert.
    static const Hint* find(const Key& key) {
        const auto& t = table();
        const auto it = t.constFind(key);
        return it == t.constEnd() ? nullptr : &*it;
    }
    static void insert(Key key, Hint hint) {
        auto& t = table();
        if (t.size() >= kMaxHints)
            t.clear();
        t.insert(std::move(key), std::move(hint));
    }

private:
    static constexpr qsizetype kMaxHints = 4096;
    static QHash<Key, Hint>& table() {
        static QHash<Key, Hint> t;
        static const bool watching = [] {
            QObject::connect(qApp, &QGuiApplication::fontDatabaseChanged, qApp, [] { t.clear(); });
            return true;
        }();
        Q_UNUSED(watching);
        return t;
    }
};

} // namespace SharedHints
