// Every drop-down list drops below its box with the lines it is given, editable or not,
// VbComboBox or a plain QComboBox set up through the shared call; the extended keyboard
// interface opens the list with Down and leaves F4 alone.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "platform/controls/VbComboBox.h"

namespace {

// The number of whole rows the dropped list shows.
int shownRows(QComboBox& c) {
    QAbstractItemView* v = c.view();
    const int row = v->sizeHintForRow(0);
    return row > 0 ? v->viewport()->height() / row : 0;
}

struct DropCase {
    const char* name;
    bool vb;         // a VbComboBox, else a plain QComboBox
    bool editable;
    int entries;
    int lines;       // set through setDropHeight (0: left as made)
    int expected;    // rows shown when dropped
};

TEST(ComboDrop, ListsDropBelowTheBoxWithTheirLines) {
    const DropCase cases[] = {
        {"vb list, 16 of 40", true, false, 40, 16, 16},
        {"vb editable, 16 of 40", true, true, 40, 16, 16},
        {"vb list, fewer entries than lines", true, false, 5, 16, 5},
        {"vb list as made: Qt's ten", true, false, 40, 0, 10},
        {"plain list set up, 16 of 40", false, false, 40, 16, 16},
        {"plain editable set up, 8 of 40", false, true, 40, 8, 8},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QComboBox* combo = nullptr;
        if (c.vb) {
            auto* vb = new VbComboBox(QStringLiteral("cmb"), &window, c.editable);
            combo = vb;
        } else {
            combo = new QComboBox(&window);
            combo->setEditable(c.editable);
        }
        layout->addWidget(combo);
        for (int i = 0; i < c.entries; ++i)
            combo->addItem(QStringLiteral("項目%1").arg(i));
        if (c.lines > 0)
            VbComboBox::setDropHeight(*combo, c.lines);
        window.resize(300, 600);
        window.show();
        combo->setCurrentIndex(c.entries / 2);
        combo->showPopup();
        ASSERT_TRUE(combo->view()->isVisible());
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        EXPECT_EQ(combo->style()->styleHint(QStyle::SH_ComboBox_Popup, &option, combo), 0) << "a list, not a menu";
        EXPECT_EQ(shownRows(*combo), c.expected);
        // Below the box, not laid over it.
        const QPoint boxBottom = combo->mapToGlobal(QPoint(0, combo->height()));
        EXPECT_GE(combo->view()->mapToGlobal(QPoint(0, 0)).y() + 2, boxBottom.y());
        combo->hidePopup();
    }
}

// The widest item's width as the list draws it.
int widestItem(const QComboBox& c) {
    int widest = 0;
    for (int i = 0; i < c.count(); ++i)
        widest = std::max(widest, c.view()->sizeHintForIndex(c.model()->index(i, 0)).width());
    return widest;
}

struct WidthCase {
    const char* name;
    bool vb;
    int entries;     // more than the 16 lines: a scroll bar
    int dropWidth;   // VbComboBox::setDropDownWidth (0: none)
};

// A list opens at least as wide as its widest item, however narrow its box; a wider
// width given to the list stays.
TEST(ComboDrop, AListIsAtLeastAsWideAsItsWidestItem) {
    const WidthCase cases[] = {
        {"vb, few items", true, 3, 0},
        {"vb, with a scroll bar", true, 30, 0},
        {"vb, a wider width given", true, 3, 500},
        {"plain, set up", false, 3, 0},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QComboBox* combo = c.vb ? new VbComboBox(QStringLiteral("cobKouzou"), &window) : new QComboBox(&window);
        combo->setFixedWidth(60);
        layout->addWidget(combo);
        for (int i = 0; i < c.entries; ++i)
            combo->addItem(i == 1 ? QStringLiteral("鉄筋コンクリート造ﾌﾟﾚｷｬｽﾄｺﾝｸﾘｰﾄ造") : QStringLiteral("木造%1").arg(i));
        VbComboBox::setDropHeight(*combo, 16);
        if (c.dropWidth > 0)
            static_cast<VbComboBox*>(combo)->setDropDownWidth(c.dropWidth);
        window.show();
        if (c.vb) {
            combo->showPopup();
        } else {
            QTest::mouseClick(combo, Qt::LeftButton);
        }
        ASSERT_TRUE(combo->view()->isVisible());
        EXPECT_GE(combo->view()->viewport()->width(), widestItem(*combo));
        if (c.dropWidth > 0)
            EXPECT_GE(combo->view()->width(), c.dropWidth);
        combo->hidePopup();
    }
}

TEST(ComboDrop, TheWindowSetUpGivesEveryListItsLinesAndTheDownKey) {
    for (const bool extended : {true, false}) {
        SCOPED_TRACE(extended ? "extended" : "lines only");
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new VbComboBox(QStringLiteral("cmbList"), &window);
        auto* editable = new VbComboBox(QStringLiteral("cmbEdit"), &window, true);
        auto* plain = new QComboBox(&window);
        for (QComboBox* c : {static_cast<QComboBox*>(list), static_cast<QComboBox*>(editable), plain}) {
            layout->addWidget(c);
            for (int i = 0; i < 30; ++i)
                c->addItem(QString::number(i));
        }
        VbComboBox::setUpComboBoxes(window, 16, extended);
        window.show();
        for (QComboBox* c : {static_cast<QComboBox*>(list), static_cast<QComboBox*>(editable), plain})
            EXPECT_EQ(c->maxVisibleItems(), 16);
        EXPECT_EQ(list->extendedUI(), extended);
        EXPECT_EQ(editable->extendedUI(), extended);
        // Down opens the list only with the extended interface; a plain list keeps Down
        // for the next entry.
        list->setCurrentIndex(3);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->view()->isVisible(), extended);
        EXPECT_EQ(list->currentIndex(), extended ? 3 : 4);
        list->hidePopup();
        QTest::keyClick(editable->lineEdit(), Qt::Key_Down);
        EXPECT_EQ(editable->view()->isVisible(), extended);
        editable->hidePopup();
        if (extended) {
            QTest::keyClick(list, Qt::Key_F4);
            EXPECT_FALSE(list->view()->isVisible()) << "F4 does nothing";
        }
    }
}

} // namespace
