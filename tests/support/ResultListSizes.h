#pragma once
// The lines of a run's result list whose kept size differs from the size the list's
// delegate lays their text out at; empty when every line is shown whole and laid out
// from its kept size.

#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QStyleOptionViewItem>

inline QStringList linesNotAtTheirLaidOutSize(const QListWidget* list) {
    struct View : QListWidget {
        using QListWidget::initViewItemOption;
    };
    QListWidget plain;
    plain.setFont(list->font());
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        const QListWidgetItem* kept = list->item(i);
        new QListWidgetItem(kept->text(), &plain);
        QStyleOptionViewItem opt;
        (plain.*(&View::initViewItemOption))(&opt);
        const QSize laidOut = plain.itemDelegate()->sizeHint(opt, plain.model()->index(i, 0));
        if (kept->sizeHint() != laidOut)
            out << QStringLiteral("%1 (kept %2x%3, laid out %4x%5)")
                       .arg(kept->text())
                       .arg(kept->sizeHint().width())
                       .arg(kept->sizeHint().height())
                       .arg(laidOut.width())
                       .arg(laidOut.height());
    }
    return out;
}
