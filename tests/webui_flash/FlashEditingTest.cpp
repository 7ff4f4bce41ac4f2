// Editing the slides in the builder: the photo slot of a property slide, the command
// states of the selection, reordering in both views and the slide text panel.
#include <csignal>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QPushButton>

#include "image/viewer/dImageViewEx.h"

#include "webui_flash/FlashBuilderFixture.h"

namespace FlashBuilderTest {

// Fixture for tests that edit slides in an open builder. A test first stores its properties and
// its slide list, then calls open(), because the builder has to find them when it starts; what
// changes in the database after open() counts as a change made behind the builder's back.
class FlashEditing : public FlashBuilderFixture {
protected:
    // A double click on the entry at position row of the thumbnail list.
    static void doubleClick(fHpFlash* w, int row) {
        // Mouse events of an item view arrive at its viewport, and visualItemRect gives viewport
        // coordinates, so the click goes there and not to the list widget itself.
        QListWidget* list = thumbs(w);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void SetUp() override {
        // The base set-up comes first, since the player set and the stored keys are written into
        // the environment it prepares.
        FlashBuilderFixture::SetUp();
        playerSet();
        chooseSet();
        // A stored "1" presses the toggle at opening, so the tests find the text boxes and the
        // slide grid without clicking the panes open.
        hp(QStringLiteral("FlashEditPanel"), QStringLiteral("1"));
        hp(QStringLiteral("FlashListPanel"), QStringLiteral("1"));
    }
    // The saved list: lines of picture|number|slot|line 1|line 2|line 3|link.
    void savedList(const QStringList& lines) {
        // Each line also gets its picture file, so no entry points to a missing image:
        // "123.jpg|123|8|a|b|c|" creates 123.jpg at 64 x 48 and then becomes one line of
        // imagelist.lst.
        QByteArray bytes;
        for (const QString& line : lines) {
            const QString file = line.section(u'|', 0, 0);
            picture(QStringLiteral("Temp/flash/images0/") + file, 64, 48);
            bytes += line.toUtf8() + "\r\n";
        }
        touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), bytes);
    }
    fHpFlash* open() {
        fHpFlash* w = openFromUploadWindow();
        // EXPECT and not ASSERT, because a fatal assertion can only return from a void function.
        // The pointer may therefore be null, and each test asserts it again before use.
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QListWidget* thumbs(fHpFlash* w) { return child<QListWidget>(w, QStringLiteral("ListView1")); }
    static void select(fHpFlash* w, const QList<int>& rows) {
        // The first row becomes the current one and replaces the old selection; the others are
        // only added to it. {0, 2} selects both rows with row 0 current. The list must not be
        // empty.
        thumbs(w)->setCurrentRow(rows.first(), QItemSelectionModel::ClearAndSelect);
        for (int r : rows.mid(1))
            thumbs(w)->item(r)->setSelected(true);
    }
    static bool enabled(fHpFlash* w, const char* tool) { return w->findChild<QAction*>(QString::fromLatin1(tool))->isEnabled(); }
    static void click(fHpFlash* w, const char* tool) { w->findChild<QAction*>(QString::fromLatin1(tool))->trigger(); }
    // The current slide's slot and the slide list grid's No. and 表示名 columns.
    static QString currentSlot(fHpFlash* w) {
        for (const auto& s : w->manager()->ThumbList().GroupItems())
            if (s->Key() == thumbsSelected(w))
                return cHpFlashManager::ConvImageIndexToName(s->Using());
        return QStringLiteral("<none>");
    }
    static QString thumbsSelected(fHpFlash* w) {
        // This follows the current item, not the selection, so after clearSelection it can still
        // name a slide. The item's data holds one character in front of the slide's key, which
        // mid(1) takes off. No current item gives an empty string.
        QListWidgetItem* item = thumbs(w)->currentItem();
        return item ? item->data(Qt::UserRole).toString().mid(1) : QString();
    }
    static QStringList listGrid(fHpFlash* w, const QString& key) {
        FlexGrid* g = child<FlexGrid>(w, QStringLiteral("VSFlexGridL"));
        QStringList cells;
        // Row 0 holds the headings, so the slides start at row 1 and an empty list gives no cells.
        for (int r = 1; r < g->Rows(); ++r)
            cells << g->TextMatrix(r, g->ColIndex(key));
        return cells;
    }
    static QLineEdit* box(fHpFlash* w, const char* name) { return child<QLineEdit>(w, QString::fromLatin1(name)); }
};

TEST_F(FlashEditing, PhotoSlotsStepOverTheFloorPlansAndStopAtTheEnds) {
    // The property has to exist in the database, since a change of photo looks it up and is
    // refused without it.
    property(123, 0, true, 0);
    savedList({QStringLiteral("123.jpg|123|8|a|b|c|")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    select(w, {0});
    EXPECT_EQ(currentSlot(w), u"写真5");
    EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("ID_ChangeMenu"))->text(), u"写真5");
    FlexGrid* list = child<FlexGrid>(w, QStringLiteral("VSFlexGridL"));
    EXPECT_TRUE(list->CellPicture(1, 2).isNull());   // as saved
    click(w, "ID_ChangeNext");
    EXPECT_EQ(currentSlot(w), u"写真6");
    EXPECT_FALSE(list->CellPicture(1, 2).isNull());  // a new picture since the save
    click(w, "ID_ChangePrev");
    EXPECT_EQ(currentSlot(w), u"写真5");
    // From 写真5 it takes 15 steps to reach 写真20, so the last five of the 20 presses already push
    // against the end and must neither wrap round nor leave the photos.
    for (int i = 0; i < 20; ++i)
        click(w, "ID_ChangeNext");
    EXPECT_EQ(currentSlot(w), u"写真20");
    click(w, "ID_ChangeNext");
    EXPECT_EQ(currentSlot(w), u"写真20");
    // Stepping changes the slot of the same slide: no second slide appears and the numbering
    // stays.
    EXPECT_EQ(thumbs(w)->count(), 1);
    EXPECT_EQ(listGrid(w, QStringLiteral("No.")), QStringList{QStringLiteral("1")});
}

TEST_F(FlashEditing, AVanishedPropertyKeepsItsSlideWhenItsPhotoIsChanged) {
    property(123, 0, true, 0);
    savedList({QStringLiteral("123.jpg|123|4|a|b|c|")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    // Deleted only after the builder is open, so the slide was loaded normally and the lookup
    // fails at the change of photo. The slide then keeps slot 4, which is 写真1.
    db.execute(QStringLiteral("DELETE FROM T_取扱物件 WHERE 物件番号=123"));
    select(w, {0});
    boxes.clear();
    click(w, "ID_ChangeNext");
    EXPECT_EQ(boxes, QStringList{QStringLiteral("エラー|物件が見つかりません。削除された可能性があります。")});
    EXPECT_EQ(currentSlot(w), u"写真1");
}

TEST_F(FlashEditing, TheSelectionDecidesWhichCommandsAreOffered) {
    property(123, 0, true, 0);
    savedList({QStringLiteral("123.jpg|123|4|||||"), QStringLiteral("a.jpg|0|0|||||"), QStringLiteral("b.jpg|0|0|||||")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    // Row 0 is a property slide, rows 1 and 2 are plain pictures. Removing works for several
    // slides, ordering needs exactly one, and the photo commands need one property slide: {0, 2}
    // turns them off although its current row is the property.
    const struct {
        QList<int> rows;
        bool remove, order, photo;
    } cases[] = {{{0}, true, true, true}, {{1}, true, true, false}, {{0, 2}, true, false, false}};
    for (const auto& c : cases) {
        select(w, c.rows);
        const std::string label = std::to_string(c.rows.size()) + " from " + std::to_string(c.rows.first());
        EXPECT_EQ(enabled(w, "ID_Delete"), c.remove) << label;
        EXPECT_EQ(enabled(w, "ID_OrderNext"), c.order) << label;
        EXPECT_EQ(child<QPushButton>(w, QStringLiteral("pbOrder(0)"))->isEnabled(), c.order) << label;
        EXPECT_EQ(enabled(w, "ID_ChangeNext"), c.photo) << label;
        EXPECT_EQ(enabled(w, "ID_Change_Photo3"), c.photo) << label;
    }
    // Clearing the selection leaves the current item in place, so this shows that the commands go
    // by the selection. Adding and refreshing need no slide.
    thumbs(w)->clearSelection();
    EXPECT_FALSE(enabled(w, "ID_Delete"));
    EXPECT_TRUE(enabled(w, "ID_Append"));
    EXPECT_TRUE(enabled(w, "ID_Refresh"));
}

TEST_F(FlashEditing, MovesKeepTheNumberingAndTheSelectionInBothViews) {
    savedList({QStringLiteral("a.jpg|0|0|||||"), QStringLiteral("b.jpg|0|0|||||"), QStringLiteral("c.jpg|0|0|||||")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    // The steps build on each other: each starts from the order the one before left, always with
    // slide a selected. Button 0 brings a from the last place to the first in one press.
    const struct {
        int button;
        QStringList names;
    } steps[] = {{1, {"a", "b", "c"}},   // the first slide does not climb
                 {2, {"b", "a", "c"}},
                 {3, {"b", "c", "a"}},
                 {2, {"b", "c", "a"}},   // the last does not descend
                 {0, {"a", "b", "c"}}};
    select(w, {0});
    for (const auto& s : steps) {
        child<QPushButton>(w, QStringLiteral("pbOrder(%1)").arg(s.button))->click();
        EXPECT_EQ(listGrid(w, QStringLiteral("Name")), s.names) << s.button;
        EXPECT_EQ(listGrid(w, QStringLiteral("No.")), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        // The moved slide stays the selected one.
        EXPECT_EQ(thumbs(w)->currentItem()->toolTip(), u"a") << s.button;
        // The thumbnails must stand in the same order as the grid: for b, c, a the slide a is
        // expected at item 2.
        EXPECT_EQ(thumbs(w)->item(int(s.names.indexOf(QStringLiteral("a"))))->toolTip(), u"a");
    }
}

// The thumbnails follow the slide list when its row is reached with the mouse, the arrow
// keys, a right press or a left press released on another row, so Delete (the key, or the menu of the right press) removes the
// slide the list shows chosen.
TEST_F(FlashEditing, TheSlideReachedInTheListByClickKeyOrRightPressIsTheOneRemoved) {
    // Five slides, because each of the four cases removes one and the next case works on what is
    // left: b, c, d and e go in turn, and a remains.
    savedList({QStringLiteral("a.jpg|0|0|||||"), QStringLiteral("b.jpg|0|0|||||"), QStringLiteral("c.jpg|0|0|||||"),
               QStringLiteral("d.jpg|0|0|||||"), QStringLiteral("e.jpg|0|0|||||")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    // The window is shown and laid out first, as the clicks below are aimed at the rectangles of
    // the rows.
    w->show();
    QApplication::processEvents();
    FlexGrid* list = child<FlexGrid>(w, QStringLiteral("VSFlexGridL"));
    // Grid rows count the heading as row 0 while the model starts with the first slide, so grid
    // row 2 is model row 1.
    const auto at = [list](int row) { return list->visualRect(list->model()->index(row - 1, 1)).center(); };
    const auto key = [list](int row) { return list->TextMatrix(row, list->ColIndex(QStringLiteral("Key"))); };
    const struct {
        const char* how;
        int clicked, reached;  // the row clicked first, the row then reached
        QStringList left;      // the slides after the removal
    } cases[] = {{"click", 2, 2, {"a", "c", "d", "e"}},
                 {"key", 1, 2, {"a", "d", "e"}},
                 {"right", 1, 2, {"a", "e"}},
                 {"slipped", 1, 2, {"a"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at(c.clicked));
        // The starting row is checked first, so that a later match really comes from the second
        // movement and not from an old selection.
        ASSERT_EQ(thumbsSelected(w), key(c.clicked));
        const std::string how(c.how);
        if (how == "key") {
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
        } else if (how == "right") {
            // A context menu may run its own event loop inside the press and hold the test there.
            // The timer is set before the press so that it fires in that loop and closes the menu;
            // the check after the release closes a menu that opened without blocking.
            QTimer::singleShot(0, [] {
                if (QWidget* popup = QApplication::activePopupWidget())
                    popup->close();
            });
            QTest::mousePress(list->viewport(), Qt::RightButton, {}, at(c.reached));
            QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, at(c.reached));
            QApplication::processEvents();
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
        } else if (how == "slipped") {
            // Pressed on the reached row and released on the first one: the row of the press must
            // count.
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at(c.reached));
            QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at(c.clicked));
            QApplication::processEvents();
        }
        ASSERT_EQ(list->Row(), c.reached);
        EXPECT_EQ(thumbsSelected(w), key(c.reached));
        answers = {MsgBox::vbYes};
        click(w, "ID_Delete");
        EXPECT_EQ(listGrid(w, QStringLiteral("Name")), c.left);
    }
}

TEST_F(FlashEditing, TheTextPanelEditsOnlyPictureSlides) {
    property(123, 0, true, 0);
    savedList({QStringLiteral("123.jpg|123|4|||||"), QStringLiteral("a.jpg|0|0|Line|two|three|http://x.jp/")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    auto* note = child<QLabel>(w, QStringLiteral("pnDisp"));
    select(w, {0});
    EXPECT_TRUE(box(w, "txtDispText1")->isReadOnly());
    EXPECT_EQ(note->text(), u"※物件を選択した場合は編集出来ません。");
    select(w, {1});
    EXPECT_FALSE(box(w, "txtDispText1")->isReadOnly());
    // The line boxes take the input method, the link box does not.
    EXPECT_TRUE(box(w, "txtDispText1")->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(box(w, "txtLinkAddr")->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(note->text(), u"※入力してください。");
    EXPECT_EQ(box(w, "txtDispText1")->text(), u"Line");
    // The first box differs from the stored text only in case, the second in content. A bar
    // separates the fields of a saved line and a break ends the line, so neither may stay in a
    // text.
    box(w, "txtDispText1")->setText(QStringLiteral("LINE"));          // letter case only: not stored
    box(w, "txtDispText2")->setText(QStringLiteral("  ｱｲ|ｳ\n  "));   // bars and breaks taken out
    EXPECT_EQ(box(w, "txtDispText2")->text(), QStringLiteral("  ｱｲｳ  "));
    // Going to the other slide and back makes the boxes show what was stored: the first text
    // returns as "Line", the second comes back trimmed and in full-width characters.
    select(w, {0});
    select(w, {1});
    EXPECT_EQ(box(w, "txtDispText1")->text(), u"Line");
    EXPECT_EQ(box(w, "txtDispText2")->text(), u"アイウ");
    EXPECT_TRUE(w->manager()->CanUpdate());
}

TEST_F(FlashEditing, WithoutSlidesThePanelShowsItsPlaceholdersLocked) {
    // No list was saved, so the builder opens with no slide at all.
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    for (const char* name : {"txtDispText1", "txtDispText2", "txtDispText3", "txtLinkAddr"}) {
        EXPECT_EQ(box(w, name)->text(), u"画像を選択してください") << name;
        EXPECT_TRUE(box(w, name)->isReadOnly()) << name;
    }
    EXPECT_EQ(child<QLabel>(w, QStringLiteral("ID_Count"))->text(), u"画像数 0 / 20");
}

TEST_F(FlashEditing, APictureDeletedInTheImageEditorTakesItsSlideAlong) {
    savedList({QStringLiteral("a.jpg|0|0|||||"), QStringLiteral("b.jpg|0|0|||||")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    // The hook refers to variables of this test, so it is cleared on every way out, a failed
    // assertion included.
    const auto restore = qScopeGuard([] { dImageViewEx::setShownHook({}); });
    // The first round only opens the editor and must keep both slides; the second deletes in it.
    // So the loss of the slide comes from the deletion and not from opening the editor.
    for (const bool remove : {false, true}) {
        QString shown;
        dImageViewEx::setShownHook([&](dImageViewEx& d) {
            shown = d.windowTitle();
            if (remove)
                d.ToolbarCommand(QStringLiteral("ID_Delete"));
        });
        select(w, {0});
        boxes.clear();
        doubleClick(w, 0);
        EXPECT_FALSE(shown.isEmpty()) << remove;
        EXPECT_TRUE(boxes.filter(QStringLiteral("よろしいですか")).size() <= 1) << boxes.join(u'\n').toStdString();
        EXPECT_EQ(thumbs(w)->count(), remove ? 1 : 2) << remove;
    }
    EXPECT_EQ(thumbs(w)->item(0)->toolTip(), u"b");
    // The deleted picture remains on disk under its name with three underscores in front.
    EXPECT_TRUE(QFileInfo::exists(folder.path(QStringLiteral("Temp/flash/images0/___a.jpg"))));
    EXPECT_TRUE(w->isEnabled());
}

// The edited copy goes back over the slide's picture whole: a copy back that fails
// (here a file-size limit) keeps the old picture and the slide, and says so.
TEST_F(FlashEditing, AFailedCopyBackFromTheImageEditorKeepsThePicture) {
    savedList({QStringLiteral("a.jpg|0|0|||||"), QStringLiteral("b.jpg|0|0|||||")});
    // A picture larger than the limit below, the settings files smaller.
    const QString target = folder.path(QStringLiteral("Temp/flash/images0/a.jpg"));
    // Noise hardly compresses, so the JPEG stays above 400 KiB and cannot fit under the 256 KiB
    // limit set later. It replaces the small a.jpg that savedList made, which is why it is saved
    // after that call and before the builder opens.
    QImage noise(800, 800, QImage::Format_RGB32);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, qRgb((x * 7919 + y * 104729) % 251, (x * 31 + y * 17) % 253, (x ^ y) % 255));
    ASSERT_TRUE(noise.save(target, "JPEG", 100));
    QFile original(target);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();
    ASSERT_GT(before.size(), 400 << 10);
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write fails with an error instead, and the builder can report it.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Limit and signal handler belong to the whole process, so they are put back even when an
    // assertion leaves the test early.
    const auto restore = qScopeGuard([&] {
        dImageViewEx::setShownHook({});
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
    });
    // The limit starts only when the editor is shown, so opening the builder and the steps up to
    // the dialog write freely. Only the soft limit is lowered, as it can be raised again without
    // privileges.
    dImageViewEx::setShownHook([&](dImageViewEx&) {
        struct rlimit small = saved;
        small.rlim_cur = 256 << 10;
        setrlimit(RLIMIT_FSIZE, &small);
    });
    select(w, {0});
    boxes.clear();
    doubleClick(w, 0);
    // Lifted before the checks, because the limit would also apply to other files this process
    // writes.
    setrlimit(RLIMIT_FSIZE, &saved);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before);
    EXPECT_EQ(boxes.filter(QStringLiteral("エラー情報")).size(), 1) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(thumbs(w)->count(), 2);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(FlashEditing, APropertySlideOpensTheRegisterAndItsCloseBringsTheBuilderUpToDate) {
    property(123, 0, true, 0);
    property(124, 0, true, 0);
    savedList({QStringLiteral("123.jpg|123|4|||||"), QStringLiteral("124.jpg|124|4|||||")});
    fHpFlash* w = open();
    ASSERT_NE(w, nullptr);
    select(w, {0});
    doubleClick(w, 0);
    QWidget* reg = nullptr;
    // The register is a separate top-level window, found by the start of its object name; hidden
    // windows are passed over.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName().startsWith(u"fEstMastEx") && top->isVisible())
            reg = top;
    ASSERT_NE(reg, nullptr);
    EXPECT_FALSE(w->isVisible());
    // Meanwhile the other property is taken off the website.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET HP公開=0 WHERE 物件番号=124"));
    boxes.clear();
    reg->close();
    // No event loop runs here, so deletions left for later by the close are carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->isVisible());
    // Only the slide of property 124, no longer published, is gone, and one message names it with
    // its slot; the slide of 123 stays.
    EXPECT_EQ(thumbs(w)->count(), 1);
    EXPECT_EQ(boxes.filter(QStringLiteral("物件:124-写真1")).size(), 1) << boxes.join(u'\n').toStdString();
}

} // namespace FlashBuilderTest
