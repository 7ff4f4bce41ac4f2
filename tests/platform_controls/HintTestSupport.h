#pragma once
// Shared by the size-hint tests of the controls: a window's child geometries, and a check
// run in later windows under program styles and fonts one after another (the answers of
// the earlier runs still in the run's tables).

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <functional>
#include <string>

namespace HintTestSupport {

inline QList<QRect> geometries(const QWidget& window) {
    QList<QRect> out;
    for (const QWidget* w : window.findChildren<QWidget*>())
        out << w->geometry();
    return out;
}

// Runs check twice under each of Fusion, Windows, Fusion again, Fusion and Windows with a
// larger program font; the program's style and font are put back afterwards.
inline void underStylesAndFonts(const std::function<void()>& check) {
    const QString styleBefore = QApplication::style()->name();
    const QFont fontBefore = QApplication::font();
    QFont larger = fontBefore;
    larger.setPointSize(fontBefore.pointSize() + 5);
    const struct {
        const char* style;
        bool largerFont;
    } runs[] = {{"Fusion", false}, {"Windows", false}, {"Fusion", false}, {"Fusion", true}, {"Windows", true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.style) + (run.largerFont ? " larger" : ""));
        QApplication::setStyle(QStyleFactory::create(QString::fromLatin1(run.style)));
        QApplication::setFont(run.largerFont ? larger : fontBefore);
        for (int pass = 0; pass < 2; ++pass)
            check();
    }
    QApplication::setStyle(QStyleFactory::create(styleBefore));
    QApplication::setFont(fontBefore);
}

} // namespace HintTestSupport
