#pragma once
// Left clicks on a grid's fixed cells, where no data cell is: the corner button, then the
// first column's caption; after each the caller checks what the window did.

#include <QAbstractButton>
#include <QHeaderView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "ui/grid/FlexGrid.h"

inline void clickCornerAndCaption(FlexGrid* grid, const std::function<void()>& check) {
    auto* corner = grid->findChild<QAbstractButton*>();
    ASSERT_TRUE(corner != nullptr && corner->isVisible());
    QHeaderView* captions = grid->horizontalHeader();
    const struct {
        const char* where;
        QWidget* widget;
        QPoint at;
    } places[] = {
        {"the corner", corner, corner->rect().center()},
        {"a caption", captions->viewport(),
         QPoint(captions->sectionViewportPosition(0) + captions->sectionSize(0) / 2, captions->height() / 2)},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.where);
        QTest::mouseClick(p.widget, Qt::LeftButton, {}, p.at);
        check();
    }
}
