#pragma once
// The register windows' areas written as rows of tokens, so the names of their many
// controls stay readable in one place. A token is "k:name=caption" (or "k:name"):
//   t text box, m wide one-line text box, a multi-line text, c editable combo,
//   C drop-down-list combo, k check box, o option button, b command button,
//   r ribbon (checkable tool button), p panel label, l label ("l:text" or
//   "l:name=caption"), g grid, v hidden tree, i picture box.

#include <QFrame>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QHBoxLayout;

namespace FormTokens {

struct Options {
    int textMinWidth = 40;
    int gridMinHeight = 40;
    bool ribbonProperty = false; // ribbons carry the "ribbon" property for the style sheet
};

// One control; nullptr for an unknown kind.
QWidget* makeToken(const QString& token, QWidget* parent, const Options& options = {});

// Called for every control added, with its token and the row it went into.
using Added = std::function<void(const QString& token, QWidget* control, QHBoxLayout* row)>;

// Adds rows of tokens to the container's vertical layout (made when it has none).
void addRows(QWidget* container, const QList<QStringList>& rows, const Options& options = {},
             const Added& added = {});

// A named frame with a panel border that paints its own background.
QFrame* makeFrame(const QString& name, QWidget* parent);

// The widget beside w in its row (offset -1 before it, +1 after it); nullptr when none.
QWidget* beside(QWidget* w, int offset);

// "name(i)".
inline QString idx(const QString& name, int i) { return name + u'(' + QString::number(i) + u')'; }

} // namespace FormTokens
