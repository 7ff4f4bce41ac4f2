/*
 * Turns rows of short text tokens into controls laid out line by line, and finds a control's
 * neighbour in such a row. addRows makes one horizontal layout per row, has makeToken build each
 * control and hands it to the caller's callback. beside searches the same nested layouts for a
 * control and steps from it. Nothing is kept between calls.
 */
#include "ui/FormTokens.h"

#include <functional>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbLabel.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"
#include "ui/Ribbon.h"
#include "ui/grid/FlexGrid.h"

namespace FormTokens {

// The first character picks the kind, the second is skipped unread, and the rest is split at its
// first '='. So "k:chkA=Show" gives kind k, name chkA and caption Show; a later '=' stays in the
// caption. A token shorter than two characters gives nullptr.
QWidget* makeToken(const QString& token, QWidget* parent, const Options& options) {
    if (token.size() < 2)
        return nullptr;
    const QChar kind = token.at(0);
    const QString rest = token.mid(2);
    const qsizetype eq = rest.indexOf(u'=');
    const QString name = eq < 0 ? rest : rest.left(eq);
    const QString caption = eq < 0 ? QString() : rest.mid(eq + 1);
    switch (kind.unicode()) {
    case 't': {
        auto* w = new VbTextBox(name, parent);
        w->setMinimumWidth(options.textMinWidth);
        return w;
    }
    case 'm': {
        auto* w = new VbTextBox(name, parent);
        w->setMinimumWidth(200);
        return w;
    }
    case 'a': {
        auto* w = new VbTextArea(name, parent);
        w->setFixedHeight(60);
        return w;
    }
    case 'c':
        return new VbComboBox(name, parent, true);
    case 'C':
        return new VbComboBox(name, parent, false);
    case 'k':
        return new VbCheckBox(name, caption, parent);
    // Option buttons with one parent exclude each other by Qt's default, so those of all rows in a
    // container form one set unless grouped otherwise.
    case 'o': {
        auto* w = new QRadioButton(caption, parent);
        w->setObjectName(name);
        return w;
    }
    case 'b': {
        auto* w = new QPushButton(caption, parent);
        w->setObjectName(name);
        return w;
    }
    case 'r': {
        QToolButton* w = Ribbon::make(name, caption, parent);
        if (options.ribbonProperty)
            w->setProperty("ribbon", true);
        return w;
    }
    case 'p': {
        auto* w = new VbLabel(caption, parent);
        w->setObjectName(name);
        w->setProperty("panel", true);
        w->setAutoFillBackground(true);
        return w;
    }
    // Without '=' the whole rest is the text and the label gets no object name.
    case 'l': {
        auto* w = new VbLabel(eq < 0 ? rest : caption, parent);
        if (eq >= 0)
            w->setObjectName(name);
        return w;
    }
    case 'g': {
        auto* w = new FlexGrid(name, parent);
        w->setMinimumHeight(options.gridMinHeight);
        return w;
    }
    case 'v': {
        auto* w = new QTreeWidget(parent);
        w->setObjectName(name);
        w->hide();
        return w;
    }
    case 'i': {
        auto* w = new QLabel(parent);
        w->setObjectName(name);
        w->setProperty("picture", true);
        w->setFixedSize(80, 61);
        w->setFrameShape(QFrame::Box);
        return w;
    }
    default:
        return nullptr;
    }
}

// The container must have no layout yet or a vertical one, since a widget takes only one layout.
void addRows(QWidget* container, const QList<QStringList>& rows, const Options& options, const Added& added) {
    auto* v = qobject_cast<QVBoxLayout*>(container->layout());
    if (v == nullptr) {
        v = new QVBoxLayout(container);
        v->setContentsMargins(4, 4, 4, 4);
        v->setSpacing(2);
    }
    for (const QStringList& row : rows) {
        auto* h = new QHBoxLayout;
        h->setSpacing(3);
        for (const QString& token : row) {
            QWidget* w = makeToken(token, container, options);
            if (w == nullptr)
                continue;
            h->addWidget(w);
            // The row is not in the container's layout yet, so beside finds nothing from here; the
            // callback works on the row it is given.
            if (added)
                added(token, w, h);
        }
        h->addStretch();
        v->addLayout(h);
    }
}

QFrame* makeFrame(const QString& name, QWidget* parent) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::StyledPanel);
    f->setAutoFillBackground(true);
    return f;
}

QWidget* beside(QWidget* w, int offset) {
    QWidget* parent = w != nullptr ? w->parentWidget() : nullptr;
    if (parent == nullptr || parent->layout() == nullptr)
        return nullptr;
    // indexOf sees only a layout's direct items, so nested layouts are searched depth first.
    std::function<QLayout*(QLayout*)> holding = [&](QLayout* l) -> QLayout* {
        if (l->indexOf(w) >= 0)
            return l;
        for (int i = 0; i < l->count(); ++i)
            if (QLayout* sub = l->itemAt(i)->layout())
                if (QLayout* found = holding(sub))
                    return found;
        return nullptr;
    };
    QLayout* row = holding(parent->layout());
    if (row == nullptr)
        return nullptr;
    const int at = row->indexOf(w) + offset;
    // A stretch or a nested layout has no widget, so one step past the last control of an addRows
    // row gives nullptr.
    return at >= 0 && at < row->count() ? row->itemAt(at)->widget() : nullptr;
}

} // namespace FormTokens
