// The save options page: a JPEG set per save category, edited in place; the target
// size box; the enabling rules; the default short comments page.

#include <QAbstractButton>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <QToolButton>

#include "PhotoFixture.h"
#include "core/dialogs/dFontSet.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/IniFile.h"
#include "support/ContextMenuPick.h"
#include "support/SliderDrag.h"
#include "ui/grid/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include <functional>

namespace {

class SaveOptionsTest : public PhotoFixture {
protected:
    QAbstractButton* button(fPictMast* w, const QString& name) { return w->findChild<QAbstractButton*>(name); }
    QSlider* slider(fPictMast* w) { return w->findChild<QSlider*>(QStringLiteral("slidJpegQuantum")); }
    VbTextBox* size(fPictMast* w) { return w->findChild<VbTextBox*>(QStringLiteral("txtJpegFileSize")); }
};

TEST_F(SaveOptionsTest, EachSaveCategoryKeepsItsOwnSet) {
    fPictMast* w = open(1);
    EXPECT_EQ(w->CurrentSaveCategory(), 2);
    button(w, QStringLiteral("optSavePriority(0)"))->click();
    slider(w)->setValue(40);
    EXPECT_EQ(w->JpegParamSets[QStringLiteral("PARAMS2")].JpegQuantum(), 40);
    EXPECT_EQ(w->JpegParamSets[QStringLiteral("PARAMS2")].SavePriority(), 0);
    EXPECT_FALSE(size(w)->isEnabled());

    button(w, QStringLiteral("rbtnSaveCategory(1)"))->click();
    EXPECT_EQ(slider(w)->value(), 75);
    EXPECT_TRUE(size(w)->isEnabled());   // the plan set saves by size
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("frJpegQuantum"))->isEnabled());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("labSaveDescription"))->text(),
              QStringLiteral("※間取画像の保存で使用する設定です"));
    button(w, QStringLiteral("rbtnSaveCategory(2)"))->click();
    EXPECT_EQ(slider(w)->value(), 40);
    EXPECT_EQ(w->JpegParamSets[QStringLiteral("PARAMS1")].JpegQuantum(), 75);

    // Written when the window closes.
    w->close();
    IniFile::clearCache();
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(w->SysDatFilePath), u"ImageProperty", u"JpegQuantum2"),
              QStringLiteral("40"));
}

// The save categories and the comment kinds are ribbons: push-style toggles, one down at
// a time; a click on another releases the pressed one, the pressed one is pale yellow and
// the others have the button face colour.
TEST_F(SaveOptionsTest, TheCategoryAndKindButtonsAreRibbonsThePressedOnePaleYellow) {
    fPictMast* w = open(1);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const struct {
        const char* tool;
        const char* name;
        QList<int> indexes;
        int pressedAtLoad;
    } groups[] = {{"ID_SaveOption", "rbtnSaveCategory", {1, 2}, 2}, {"ID_DefEasyComment", "rbtnSyubetuCategory", {0, 1, 2}, 0}};
    const QColor paleYellow(255, 255, 192);
    // The colour of a ribbon's face, away from its caption.
    const auto face = [](QToolButton* b) { return b->grab().toImage().pixelColor(3, 3); };
    for (const auto& g : groups) {
        SCOPED_TRACE(g.name);
        w->ssBar_ToolClick(QString::fromLatin1(g.tool));
        QApplication::processEvents();
        const auto ribbon = [&](int i) {
            return w->findChild<QToolButton*>(QString::fromLatin1(g.name) + QStringLiteral("(%1)").arg(i));
        };
        for (int i : g.indexes) {
            ASSERT_NE(ribbon(i), nullptr) << i;
            EXPECT_TRUE(ribbon(i)->isCheckable()) << i;
            EXPECT_TRUE(ribbon(i)->isVisible()) << i;
        }
        EXPECT_TRUE(ribbon(g.pressedAtLoad)->isChecked());
        for (int pressed : g.indexes) {
            QTest::mouseClick(ribbon(pressed), Qt::LeftButton);
            QApplication::processEvents();
            for (int i : g.indexes) {
                SCOPED_TRACE(QStringLiteral("pressed %1, ribbon %2").arg(pressed).arg(i).toStdString());
                EXPECT_EQ(ribbon(i)->isChecked(), i == pressed);
                EXPECT_EQ(face(ribbon(i)), i == pressed ? paleYellow : ribbon(i)->palette().color(QPalette::Button));
            }
            // A click on the pressed ribbon keeps it down.
            QTest::mouseClick(ribbon(pressed), Qt::LeftButton);
            EXPECT_TRUE(ribbon(pressed)->isChecked());
        }
    }
    // What the category ribbons show follows them.
    QTest::mouseClick(w->findChild<QToolButton*>(QStringLiteral("rbtnSaveCategory(1)")), Qt::LeftButton);
    EXPECT_EQ(w->CurrentSaveCategory(), 1);
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("labSaveDescription"))->text(), QStringLiteral("※間取画像の保存で使用する設定です"));
}

// A drag of the quality thumb is taken once, at the release: the set and the label keep
// the old value while the thumb moves.
TEST_F(SaveOptionsTest, TheQualityTakesADraggedThumbAtItsRelease) {
    fPictMast* w = open(1);
    w->show();
    QApplication::processEvents();
    button(w, QStringLiteral("optSavePriority(0)"))->click();
    QSlider* s = slider(w);
    s->setValue(50);
    ASSERT_GT(s->width(), 40);
    auto* label = w->findChild<QLabel*>(QStringLiteral("labJpegQuantum"));
    dragSliderThumb(s, s->width() / 10, 3, [&] {
        ASSERT_NE(s->sliderPosition(), 50) << "the drag moved the thumb";
        EXPECT_EQ(w->JpegParamSets[QStringLiteral("PARAMS2")].JpegQuantum(), 50);
        EXPECT_EQ(label->text(), QStringLiteral("50"));
    });
    EXPECT_NE(s->value(), 50);
    EXPECT_EQ(w->JpegParamSets[QStringLiteral("PARAMS2")].JpegQuantum(), s->value());
    EXPECT_EQ(label->text(), QString::number(s->value()));
}

TEST_F(SaveOptionsTest, TheTargetSizeBoxTakesSixDigits) {
    fPictMast* w = open(1);
    // typed: six digits go in, the end of the edit keeps 32767 at most
    size(w)->setFocus();
    QTest::keyClick(size(w), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(size(w), QStringLiteral("1234567"));
    EXPECT_EQ(size(w)->text(), QStringLiteral("123456"));
    struct Case {
        const char* typed;
        const char* shown;
        int stored;
    };
    for (const Case& c : {Case{"", "1", 1}, Case{"12a345678", "32767", 32767}, Case{"12a34", "1234", 1234}, Case{"99999", "32767", 32767},
                          Case{"0", "0", 100}, Case{"250", "250", 250}}) {
        size(w)->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(size(w), Qt::Key_Return);
        EXPECT_EQ(size(w)->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(w->JpegParamSets[QStringLiteral("PARAMS2")].JpegFileSize(), c.stored) << c.typed;
    }
}

TEST_F(SaveOptionsTest, ChoicesEnableWhatTheyUse) {
    fPictMast* w = open(1);
    button(w, QStringLiteral("optSelectResize(0)"))->click();
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("cobFixedSize"))->isEnabled());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("txtSpecWidth"))->isEnabled());
    button(w, QStringLiteral("optSelectResize(2)"))->click();
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("txtRatioSize"))->isEnabled());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("cobFixedSize"))->isEnabled());
    button(w, QStringLiteral("optSecretAlign(0)"))->click();
    EXPECT_FALSE(button(w, QStringLiteral("optSecretAlignPos(4)"))->isEnabled());
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("txtSecretAlignWidth"))->isEnabled());
    button(w, QStringLiteral("optSecretAlign(1)"))->click();
    EXPECT_TRUE(button(w, QStringLiteral("optSecretAlignPos(4)"))->isEnabled());
}

TEST_F(SaveOptionsTest, TheResizeAndWatermarkPagesCarryTheirCaptions) {
    fPictMast* w = open(1);
    const struct {
        const char* name;
        const char16_t* caption;
    } labels[] = {{"labSpecWidth", u"横幅"},           {"labSpecHeight", u"縦幅"},
                  {"labSecretString", u"透かし文字"},  {"labSecretOpacity", u"不透明度"},
                  {"labSecretAlignWidth", u"横幅"},    {"labSecretAlignHeight", u"縦幅"}};
    for (const auto& l : labels) {
        auto* label = w->findChild<QLabel*>(QString::fromLatin1(l.name));
        ASSERT_NE(label, nullptr) << l.name;
        EXPECT_EQ(label->text(), QString::fromUtf16(l.caption)) << l.name;
    }
    QStringList notes;
    for (QLabel* l : w->findChild<QLabel*>(QStringLiteral("labSecretOpacity"))->parentWidget()->findChildren<QLabel*>())
        notes << l->text();
    EXPECT_TRUE(notes.contains(QStringLiteral("（100で不透明）"))) << notes.join(u'|').toStdString();
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("frSecretBorder"))->title(), QStringLiteral("明るさ"));
    EXPECT_EQ(w->findChild<QGroupBox*>(QStringLiteral("frSecretAlign"))->title(), QStringLiteral("配置"));
    EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("chkAutoResize"))->text(), QStringLiteral("新しい画像を開くときは自動的にリサイズする"));
    EXPECT_EQ(w->findChild<QCheckBox*>(QStringLiteral("chkAutoSecret"))->text(),
              QStringLiteral("新しい画像を開くときは電子透かしを自動的に付ける"));
}

// Enter on a comment too long: the message, then the cell's editor open again with
// what was typed; the cell keeps its old value.
TEST_F(SaveOptionsTest, ARefusedLongCommentOpensTheEditorAgainWithTheTypedText) {
    fPictMast* w = open(1);
    // the comment grid in view, as the user edits it (a hidden grid opens no editor again)
    w->ssBar_ToolClick(QStringLiteral("ID_DefEasyComment"));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
    const QString before = grid->TextMatrix(5, 3);
    const QModelIndex at = grid->model()->index(4, 2);
    grid->setCurrentIndex(at);
    grid->edit(at);
    auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(at));
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("十一文字の簡易コメント"));
    QTest::keyClick(editor, Qt::Key_Return);
    // the delegate commits on a later turn, the editor opens again on the next
    QTest::qWaitFor([&] { return !boxes.isEmpty() && grid->indexWidget(at) != nullptr; }, 2000);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("10文字以上入力はできません。"));
    auto* again = qobject_cast<QLineEdit*>(grid->indexWidget(at));
    ASSERT_NE(again, nullptr) << "the editor did not open again";
    EXPECT_EQ(again->text(), QStringLiteral("十一文字の簡易コメント"));
    EXPECT_EQ(grid->TextMatrix(5, 3), before);
    EXPECT_EQ(grid->CellBackColor(5, 3), 0x0000FF);
}

// Ctrl+Tab and Ctrl+Shift+Tab in a comment cell that is too long: the box comes, the tool
// page stays and the cell opens again in front of the user with the typed text.
TEST_F(SaveOptionsTest, CtrlTabInARefusedLongCommentKeepsTheToolPage) {
    fPictMast* w = open(1);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->ssBar_ToolClick(QStringLiteral("ID_DefEasyComment"));
    QApplication::processEvents();
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
    auto* tools = w->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"));
    ASSERT_TRUE(grid->isVisible());
    const int page = tools->currentIndex();
    const QString before = grid->TextMatrix(5, 3);
    const QModelIndex at = grid->model()->index(4, 2);
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(at);
    QTest::keyClick(grid, Qt::Key_F2);
    ASSERT_NE(qobject_cast<QLineEdit*>(grid->indexWidget(at)), nullptr);
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "Ctrl+Shift+Tab" : "Ctrl+Tab");
        boxes.clear();
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(at));
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("十一文字の簡易コメント"));
        QTest::keyClick(editor, back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty() && grid->indexWidget(at) != nullptr; }));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("10文字以上入力はできません。"));
        EXPECT_EQ(tools->currentIndex(), page) << "the tool page stays";
        auto* again = qobject_cast<QLineEdit*>(grid->indexWidget(at));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->text(), QStringLiteral("十一文字の簡易コメント"));
        EXPECT_EQ(QApplication::focusWidget(), again);
        EXPECT_EQ(grid->TextMatrix(5, 3), before);
    }
}

// A click on another tool tab in a comment cell that is too long: the box comes, the tool page
// stays and the cell opens again with the typed text; a comment taken lets the page turn.
TEST_F(SaveOptionsTest, AClickOnAnotherToolTabInARefusedLongCommentKeepsThePage) {
    fPictMast* w = open(1);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->ssBar_ToolClick(QStringLiteral("ID_DefEasyComment"));
    QApplication::processEvents();
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
    auto* tools = w->findChild<QTabWidget*>(QStringLiteral("SSActiveTabs1"));
    ASSERT_TRUE(grid->isVisible());
    const int page = tools->currentIndex();
    QTabBar* bar = tools->tabBar();
    int other = -1;  // a tab in view beside the comment page's
    for (int i = 0; i < tools->count() && other < 0; ++i)
        if (i != page && bar->rect().contains(bar->tabRect(i).center()))
            other = i;
    ASSERT_GE(other, 0);
    const QString before = grid->TextMatrix(5, 3);
    const QModelIndex at = grid->model()->index(4, 2);
    for (const QString& typed : {QStringLiteral("十一文字の簡易コメント"), QStringLiteral("外観")}) {
        SCOPED_TRACE(typed.toStdString());
        boxes.clear();
        grid->setFocus(Qt::TabFocusReason);
        grid->setCurrentIndex(at);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(at));
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(other).center());
        if (typed.size() <= 10) {
            EXPECT_TRUE(boxes.isEmpty());
            EXPECT_EQ(tools->currentIndex(), other);
            EXPECT_EQ(grid->TextMatrix(5, 3), typed);
            continue;
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !boxes.isEmpty() && grid->indexWidget(at) != nullptr; }));
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes[0].prompt, QStringLiteral("10文字以上入力はできません。"));
        EXPECT_EQ(tools->currentIndex(), page) << "the tool page stays";
        auto* again = qobject_cast<QLineEdit*>(grid->indexWidget(at));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->text(), typed);
        EXPECT_EQ(QApplication::focusWidget(), again);
        EXPECT_EQ(grid->TextMatrix(5, 3), before);
        QTest::keyClick(again, Qt::Key_Escape);  // the edit given up: the next one starts afresh
    }
}

TEST_F(SaveOptionsTest, DefaultShortCommentsPerPropertyKind) {
    fPictMast* w = open(1);
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
    ASSERT_EQ(grid->TextMatrix(5, 1), QStringLiteral("4"));   // 写真1
    bool cancel = false;
    emit grid->ValidateEdit(5, 3, QStringLiteral("十一文字の簡易コメント"), cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].prompt, QStringLiteral("10文字以上入力はできません。"));
    EXPECT_EQ(grid->CellBackColor(5, 3), 0x0000FF);
    cancel = false;
    emit grid->ValidateEdit(5, 3, QStringLiteral("外観"), cancel);
    EXPECT_FALSE(cancel);
    grid->setTextMatrix(5, 3, QStringLiteral("外観"));
    EXPECT_EQ(w->DefaultEasyComments[0][4].current, QStringLiteral("外観"));

    // Another kind shows its own texts, and the first kind's come back.
    button(w, QStringLiteral("rbtnSyubetuCategory(1)"))->click();
    EXPECT_EQ(grid->TextMatrix(5, 3), QString());
    button(w, QStringLiteral("rbtnSyubetuCategory(0)"))->click();
    EXPECT_EQ(grid->TextMatrix(5, 3), QStringLiteral("外観"));
    w->close();
    IniFile::clearCache();
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(w->SysDatFilePath), u"DefaultEasyComment", u"ImageDef_k_4"),
              QStringLiteral("外観"));
}

TEST_F(SaveOptionsTest, EnterOrADoubleClickOnAShortCommentOpensItsEditorRed) {
    fPictMast* w = open(1);
    w->ssBar_ToolClick(QStringLiteral("ID_DefEasyComment"));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
    ASSERT_TRUE(grid->isVisible());
    const auto cellCentre = [grid](int row, int col) {
        grid->ShowCell(row, col);
        QApplication::processEvents();
        return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
    };
    const auto editor = [grid]() -> QLineEdit* {
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    };
    // Enter on a comment cell outside the editor: red, and the editor is open; the
    // typed text then ends with Enter, the cell white and the text kept.
    grid->setFocus();
    grid->Select(5, 3);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(grid->CellBackColor(5, 3), 0x0000FF);
    QLineEdit* box = editor();
    ASSERT_NE(box, nullptr);
    box->setText(QStringLiteral("外観"));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(grid->CellBackColor(5, 3), 0xFFFFFF);
    EXPECT_EQ(w->DefaultEasyComments[0][4].current, QStringLiteral("外観"));
    // Enter on the caption column opens nothing and colours nothing.
    grid->setFocus();
    grid->Select(6, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_NE(grid->CellBackColor(6, 2), 0x0000FF);
    EXPECT_EQ(editor(), nullptr);
    // A double-click on a comment cell, as the system delivers one (press, release, then
    // the double-click event in place of the second press), opens it red too.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    const QPoint at = cellCentre(6, 3);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, grid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &twice);
    QApplication::processEvents();
    EXPECT_NE(editor(), nullptr);
    EXPECT_EQ(grid->CellBackColor(6, 3), 0x0000FF);
}

} // namespace

// A text of two lines pasted into a short comment's editor: its first line, by the mouse's
// menu and by the keys alike.
TEST_F(SaveOptionsTest, APasteIntoAShortCommentTakesItsFirstLine) {
    fPictMast* w = open(1);
    w->ssBar_ToolClick(QStringLiteral("ID_DefEasyComment"));
    auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSCommentsGrid"));
    ASSERT_TRUE(grid->isVisible());
    struct Paste {
        const char* name;
        std::function<void(QLineEdit*)> run;
    };
    const Paste pastes[] = {
        {"the menu's Paste", [](QLineEdit* box) { TestMenus::pasteFromMenu(box); }},
        {"Ctrl+V", [](QLineEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
    };
    int row = 5;
    for (const Paste& paste : pastes) {
        SCOPED_TRACE(paste.name);
        grid->setFocus();
        grid->Select(row, 3);
        QTest::keyClick(grid, Qt::Key_Return);
        QLineEdit* box = nullptr;
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                box = e;
        ASSERT_NE(box, nullptr) << "the editor is open";
        box->clear();
        QApplication::clipboard()->setText(QStringLiteral("南向き\r\n角部屋"));
        paste.run(box);
        EXPECT_EQ(box->text(), QStringLiteral("南向き"));
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(grid->TextMatrix(row, 3), QStringLiteral("南向き"));
        ++row;
    }
}

TEST_F(SaveOptionsTest, TheWatermarkFontButtonKeepsSizeAndStylesAcrossAReopen) {
    fPictMast* w = open(1);
    QString title;
    QTimer::singleShot(0, [&title] {
        auto* d = qobject_cast<dFontSet*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        title = d->windowTitle();
        d->findChild<QDoubleSpinBox*>(QStringLiteral("txtSize"))->setValue(14);
        d->findChild<QCheckBox*>(QStringLiteral("chkBold"))->setChecked(true);
        d->findChild<QCheckBox*>(QStringLiteral("chkStrikeOut"))->setChecked(true);
        d->findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
    });
    w->findChild<QPushButton*>(QStringLiteral("pbSecretFont"))->click();
    EXPECT_EQ(title, QStringLiteral("埋め込み文字のフォントを選択してください"));
    w->close();
    QApplication::processEvents();
    IniFile::clearCache();

    w = open(1);
    EXPECT_EQ(w->SecretFont.pointSizeF(), 14);
    EXPECT_TRUE(w->SecretFont.bold());
    EXPECT_FALSE(w->SecretFont.italic());
    EXPECT_FALSE(w->SecretFont.underline());
    EXPECT_TRUE(w->SecretFont.strikeOut());
}

namespace {

// A folder stands where the settings file belongs (a read-only file does not stop a
// test run as root): the write at the close reports it.
TEST_F(SaveOptionsTest, SettingsTheFileDoesNotTakeAreReported) {
    fPictMast* w = open(1);
    slider(w)->setValue(40);
    const QString native = AppEnv::nativePath(w->SysDatFilePath);
    QFile::remove(native);
    ASSERT_TRUE(QDir().mkpath(native));
    boxes.clear();
    w->close();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(QStringLiteral("75"))) << boxes[0].prompt.toStdString();
    ASSERT_TRUE(QDir(native).removeRecursively());
}

} // namespace
