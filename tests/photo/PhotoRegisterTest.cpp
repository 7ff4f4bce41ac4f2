// The photo register window: opening through the registry, placement, read-only mode,
// paging and labels, closing back to its owner.

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QSplitter>
#include <QToolButton>

#include "PhotoFixture.h"
#include "photo/cThumsPicture.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/IniFile.h"
#include "support/SplitterDrag.h"
#include "ui/ToolBar.h"

namespace {

// Opens the photo register through WindowRegistry on rows and picture files laid down by the
// fixture, then reads the outcome from named child widgets, the tool bar and the calls PhotoOwner
// recorded. The two helpers return the label texts in which the window reports its range and its
// page. The tests go through stored placement, read-only mode, paging, reloads after an edit, the
// publish buttons and the least width of the image pane. Closing hides the window without deleting
// it, so a later open with the same owner can hand back the same object; deleting the owner ends
// it.
QString rangeText(fPictMast* w) {
    return qobject_cast<QLabel*>(w->ssBar()->toolWidget(QStringLiteral("ID_LabelData")))->text();
}
QString pageText(fPictMast* w) { return w->findChild<QLabel*>(QStringLiteral("lblPage"))->text(); }

class PhotoRegisterTest : public PhotoFixture {};

TEST_F(PhotoRegisterTest, OpensOnThePhotosOfThePropertyAndClosesBackToItsOwner) {
    for (int order = 1; order <= 3; ++order)
        photo(1234, 2, order);
    photo(1234, 1, 1);
    fPictMast* w = open(1234);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("画像編集マスタ　【 1234番の画像一覧 】"));
    // The least size is the outer window's, its frame included.
    EXPECT_EQ(w->minimumSize() + (w->frameGeometry().size() - w->size()), QSize(950, 730));
    EXPECT_EQ(w->ssBar()->toolState(QStringLiteral("ID_Picture")), 1);
    EXPECT_EQ(w->CurrentCategory, 2);
    auto* list = w->findChild<QListWidget*>(QStringLiteral("listpict"));
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->toolTip(), QStringLiteral("写真1"));
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(w->oThumbnail()->selected(), QStringLiteral("1"));
    EXPECT_EQ(pageText(w), QStringLiteral("1 / 1"));
    EXPECT_EQ(rangeText(w), QStringLiteral("　表示範囲： 写真1　～　写真20　最大登録：　写真3"));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("StatusBar1(1)"))->text(), QStringLiteral("物件番号 : 1234"));
    // open() disabled the owner before the request; it stays so until the close calls
    // PictMast_Return, which enables it again.
    EXPECT_FALSE(owner->isEnabled());
    // The Tab key visits the comment boxes and the options only.
    EXPECT_TRUE(VbControl::tabStop(w->findChild<QWidget*>(QStringLiteral("txtComment"))));
    EXPECT_TRUE(VbControl::tabStop(w->findChild<QWidget*>(QStringLiteral("chkGazou(128)"))));
    EXPECT_FALSE(VbControl::tabStop(w->findChild<QWidget*>(QStringLiteral("pbTouroku"))));
    EXPECT_LT(VbControl::tabIndex(w->findChild<QWidget*>(QStringLiteral("txtComment"))),
              VbControl::tabIndex(w->findChild<QWidget*>(QStringLiteral("txtSecretString"))));

    // The plans, then closing: settings, placement and the owner's call.
    w->ssBar()->tool(QStringLiteral("ID_Madori"))->trigger();
    EXPECT_EQ(w->CurrentCategory, 1);
    EXPECT_EQ(w->ssBar()->toolState(QStringLiteral("ID_Picture")), 0);
    EXPECT_EQ(list->count(), 1);
    EXPECT_EQ(rangeText(w), QStringLiteral("　表示範囲： 間取1　～　間取4　最大登録：　間取1"));
    w->resize(1000, 760);
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(owner->calls, QStringList{QStringLiteral("PictMast_Return")});
    EXPECT_TRUE(owner->isEnabled());
    EXPECT_GT(WindowStateTable[fPictMast::kWindowEntry].Width, 0);
    // With the cache cleared, the reads below come from the file itself and show that the values
    // were written there.
    IniFile::clearCache();
    const QString dat = AppEnv::nativePath(w->SysDatFilePath);
    EXPECT_EQ(IniFile::readString(dat, u"ImageProperty", u"JpegParamsApplied2"), QStringLiteral("1"));
    EXPECT_EQ(IniFile::readString(dat, u"ImageProperty", u"SpecWidth"), QStringLiteral("640"));

    // The same window opens again, on the plans.
    fPictMast* again = open(1234);
    EXPECT_EQ(again, w);
    EXPECT_EQ(again->CurrentCategory, 1);
    EXPECT_EQ(again->ssBar()->toolState(QStringLiteral("ID_Madori")), 1);
    EXPECT_EQ(list->count(), 1);
}

TEST_F(PhotoRegisterTest, PlacementOfEntry65) {
    struct Case {
        WindowPlacement stored;
        bool keepsPosition;
        bool maximised;
    };
    // Stored lengths run 15 to the pixel, and the last number is the window state: 0 normal, 1
    // minimised, 2 maximised. So 1500 and 1200 give the position 100, 80, and 15000 and 12000 give
    // the size 1000 x 800.
    const Case cases[] = {
        {{-300, -300, 0, 0, 1}, true, false},     // ignored values, minimised opens normal
        {{1500, 1200, 15000, 12000, 0}, false, false},
        {{1500, 1200, 15000, 12000, 2}, false, true},
    };
    for (const Case& c : cases) {
        WindowStateTable[fPictMast::kWindowEntry] = c.stored;
        // Deleting the owner takes its register along, so each round builds a new window from the
        // entry set just above; a kept window could carry over the geometry of the round before.
        delete owner;
        owner = new PhotoOwner;
        fPictMast* w = open(77);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->windowState() & Qt::WindowMinimized);
        EXPECT_EQ(bool(w->windowState() & Qt::WindowMaximized), c.maximised);
        // Exact geometry is compared for the second case alone: the first skips it through
        // keepsPosition, the third because a maximised window takes its size from the screen.
        if (!c.keepsPosition && !c.maximised) {
            EXPECT_EQ(w->pos(), QPoint(100, 80));
            EXPECT_EQ(w->size(), QSize(1000, 800));
        }
        EXPECT_GE(w->width(), 950);
        EXPECT_GE(w->height(), 730);
        w->close();
    }
}

TEST_F(PhotoRegisterTest, ReadOnlyDisablesTheEditingTools) {
    photo(55, 2, 1);
    fPictMast* w = open(55, 2);
    for (const char* id : {"ID_TopSelect", "ID_SaveOption", "ID_Open", "ID_Plan", "ID_DelFrame", "ID_PhotoTool",
                           "ID_OrderForm"})
        EXPECT_FALSE(w->ssBar()->tool(QString::fromLatin1(id))->isEnabled()) << id;
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("pbTouroku"))->isVisibleTo(w));
    EXPECT_FALSE(w->findChild<QWidget*>(QStringLiteral("chkAllData"))->isVisibleTo(w));
    EXPECT_FALSE(w->findChild<QToolButton*>(QStringLiteral("srHpopen"))->isEnabled());
    EXPECT_TRUE(w->findChild<VbTextBox*>(QStringLiteral("txtComment"))->locked());
    // False means the caller may go on. Read-only mode gives that answer without a question, so
    // boxes is still empty after the close.
    EXPECT_FALSE(w->ConfirmDiscardChanges());
    w->close();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(owner->calls, QStringList{QStringLiteral("PictMast_Return")});
}

TEST_F(PhotoRegisterTest, PagesAndLabels) {
    fPictMast* w = open(9);
    EXPECT_EQ(rangeText(w), QStringLiteral("　この物件には写真は登録されていません。　"));
    EXPECT_EQ(pageText(w), QStringLiteral("1 / 1"));
    EXPECT_EQ(w->MaxOrder, 1);
    w->ssBar()->tool(QStringLiteral("ID_Madori"))->trigger();
    EXPECT_EQ(rangeText(w), QStringLiteral("　この物件には間取は登録されていません。　"));
    w->ssBar()->tool(QStringLiteral("ID_Picture"))->trigger();

    // Rows without files count for the range; only existing files are shown.
    for (int order = 1; order <= 20; ++order)
        row(9, 2, order, 1, 0);
    // Slot 5 is photo 2, the one row of the twenty that has a picture here: the list gets one
    // entry while the page still covers twenty.
    picture(QStringLiteral("Html\\5\\9p5.jpg"), 64, 48);
    w->LoadThumbnails(false);
    EXPECT_EQ(pageText(w), QStringLiteral("1 / 1"));
    EXPECT_EQ(w->findChild<QListWidget*>(QStringLiteral("listpict"))->count(), 1);
    // Photo 21 is the first past the twenty of a page, so the page count rises to 2 although it
    // has no file.
    row(9, 2, 21, 1, 0);
    w->LoadThumbnails(false);
    EXPECT_EQ(pageText(w), QStringLiteral("1 / 2"));
    w->CurrentPage = 2;
    w->LoadThumbnails(false);
    EXPECT_EQ(rangeText(w), QStringLiteral("　表示範囲： 写真21　～　写真40　最大登録：　写真21"));
    EXPECT_EQ(w->findChild<QListWidget*>(QStringLiteral("listpict"))->count(), 0);
    // Page 3 lies past the last page, 2, and the load falls back to page 1, not to the nearest
    // page.
    w->CurrentPage = 3;
    w->LoadThumbnails(false);
    EXPECT_EQ(pageText(w), QStringLiteral("1 / 2"));

    // An image outside the page shown keeps the thumbnails.
    EXPECT_TRUE(w->IsOutsideDisplayRange(QStringLiteral("28,29")));
    EXPECT_FALSE(w->IsOutsideDisplayRange(QStringLiteral("28,5")));
    EXPECT_EQ(w->ThumbCaption(11), QStringLiteral("間取3"));
    EXPECT_EQ(w->ThumbCaption(13), QStringLiteral("写真6"));
    EXPECT_EQ(w->ThumbCaption(3), QString());
}

// A load that keeps the list shows the selected thumbnail's details again, read from the
// table; a full reload shows the first image's. Either way the next click asks nothing, as
// nothing was edited.
TEST_F(PhotoRegisterTest, AfterALoadTheShownImageIsTheOneTheChangeCheckCompares) {
    row(1234, 2, 1, 1, 0, QStringLiteral("一"));
    row(1234, 2, 2, 1, 0, QStringLiteral("二"));
    for (int slot : {4, 5})
        picture(QStringLiteral("Html\\%1\\1234p%1.jpg").arg(slot), 16, 16);
    fPictMast* w = open(1234);
    auto* comment = w->findChild<VbTextBox*>(QStringLiteral("txtComment"));
    EXPECT_EQ(comment->text(), QStringLiteral("一"));
    clickThumbnail(w, 1);
    EXPECT_EQ(comment->text(), QStringLiteral("二"));
    // This leaves an unregistered edit. The load with true keeps the second image selected but
    // reads its comment again, so the edit is lost and 二 is back.
    comment->setText(QStringLiteral("書きかけ"));
    w->LoadThumbnails(true);
    // Grid row 0 is the heading, so list position 1 is grid row 2.
    EXPECT_EQ(w->oThumbnail()->selected(), keyOfRow(w, 2));
    EXPECT_EQ(comment->text(), QStringLiteral("二"));
    w->LoadThumbnails(false);
    EXPECT_EQ(w->oThumbnail()->selected(), keyOfRow(w, 1));
    EXPECT_EQ(comment->text(), QStringLiteral("一"));
    clickThumbnail(w, 1);
    EXPECT_EQ(comment->text(), QStringLiteral("二"));
    EXPECT_TRUE(boxes.isEmpty()) << (boxes.isEmpty() ? std::string() : boxes[0].prompt.toStdString());
}

TEST_F(PhotoRegisterTest, PublishButtonsFollowThePublishOptions) {
    struct Case {
        int kokai, after;
        QString hp, member;
        bool hpEnabled, memberEnabled;
    };
    const Case cases[] = {
        {0, 0, QStringLiteral("公　開"), QStringLiteral("一　般"), true, true},
        {2, 3, QStringLiteral("公　開"), QStringLiteral("会　員"), true, false},
        {0, 3, QStringLiteral("非　公　開"), QStringLiteral("一　般"), false, false},
    };
    for (const Case& c : cases) {
        fPictMastRequest r;
        r.Thums_BukkenNo = 3;
        r.Thums_Esthwnd = owner;
        r.Thums_Kokai = c.kokai;
        r.Thums_AfterKokai = c.after;
        QWidget* window = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, r, window));
        auto* hp = window->findChild<QToolButton*>(QStringLiteral("srHpopen"));
        auto* member = window->findChild<QToolButton*>(QStringLiteral("srPictOpen"));
        EXPECT_EQ(hp->text(), c.hp);
        EXPECT_EQ(member->text(), c.member);
        EXPECT_EQ(hp->isEnabled(), c.hpEnabled);
        EXPECT_EQ(member->isEnabled(), c.memberEnabled);
        window->close();
    }
}

} // namespace

// The bar between the image pane and the details dragged to the far left: the image pane
// keeps a column of its list, and the tool page whole while one is shown.
TEST_F(PhotoRegisterTest, TheImagePaneKeepsItsLeastWidthUnderTheBar) {
    const struct {
        const char* name;
        const char* tool;  // the tool that shows a page, or none
        int least;
    } cases[] = {
        {"without a tool page", nullptr, fPictMast::kImageListLeast},
        {"with the save options page", "ID_SaveOption", fPictMast::kImageListLeast + 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fPictMast* w = open(1);
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::processEvents();
        if (c.tool != nullptr)
            w->ssBar()->tool(QString::fromLatin1(c.tool))->trigger();
        // A tool page just shown changes the layout once events are processed, so this has to come
        // before the drag.
        QApplication::processEvents();
        auto* split = w->findChild<QSplitter*>(QStringLiteral("splitter"));
        ASSERT_NE(split, nullptr);
        // Handle 1 is the bar between the first two panes, since QSplitter keeps handle 0 hidden.
        // An offset of 2000 pixels to the left asks for more than the pane can give, so the bar
        // stops at the pane's least width.
        dragSplitterBar(split, 1, -2000);
        EXPECT_GE(split->sizes().value(0), c.least);
        w->close();
    }
}
