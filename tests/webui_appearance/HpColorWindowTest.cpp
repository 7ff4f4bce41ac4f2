// The appearance editor as the upload window's menu opens it: caption, the owner
// hidden and shown again, the tabs and frames the settings decide, the placement and
// a failing load step.
#include "webui_appearance/HpColorFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include "core/config/MapSetting.h"
#include "platform/controls/VbControl.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

namespace HpWinTest {
namespace {

// Lists the key property of each visible tab, in tab order. Hidden tabs stay in the widget and
// keep their index, so they have to be skipped here.
QStringList visibleTabKeys(QTabWidget* tabs) {
    QStringList keys;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i))
            keys << tabs->widget(i)->property("key").toString();
    return keys;
}

// Follows one full round: the menu hides the upload window, the editor starts on the first kind
// and mode without a message, and closing brings the owner back.
TEST_F(HpColor, OpensFromTheMenuHidingTheUploadWindowUntilItCloses) {
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("HPカスタマイズ")));
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(button(QStringLiteral("opSyu(0)"))->isChecked());
    EXPECT_TRUE(button(QStringLiteral("OpMode(0)"))->isChecked());
    EXPECT_EQ(editor->CurrentKind, 0);
    EXPECT_EQ(editor->CurrentMode, 0);
    EXPECT_TRUE(boxes.isEmpty()) << prompts().join(u'|').toStdString();

    button(QStringLiteral("pbClose"))->click();
    // The closed window is only marked for deletion. No event loop runs here to carry that out, so
    // the pending deletions are sent by hand; after that the guarded pointer turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(HpColor, TheCommandsLeadTheFocusOrder) {
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_EQ(VbControl::tabIndex(field(QStringLiteral("pbClose"))), 0);
    EXPECT_EQ(VbControl::tabIndex(field(QStringLiteral("pbOK"))), 1);
    EXPECT_EQ(VbControl::tabIndex(field(QStringLiteral("pbShokika"))), 2);
}

// The missing picture makes a load step fail with one message. The focus order must come out the
// same, so it may not depend on that step having finished.
TEST_F(HpColor, TheCommandsLeadTheFocusOrderAlsoWhenAnOptionPictureIsMissing) {
    QFile::remove(folder.path(QStringLiteral("Html\\option\\descript.gif")));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(VbControl::tabIndex(field(QStringLiteral("pbClose"))), 0);
    EXPECT_EQ(VbControl::tabIndex(field(QStringLiteral("pbOK"))), 1);
    EXPECT_EQ(VbControl::tabIndex(field(QStringLiteral("pbShokika"))), 2);
}

// The up-downs take the focus in the order, their number boxes do not.
TEST_F(HpColor, TheUpDownsStandInTheFocusOrder) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Each row asks for a tab index exactly one above its predecessor. The first four rows form a
    // chain: if pbBoderColor(2) has index n, the three up-downs have n+1 to n+3 and pbSansyo(3)
    // has n+4.
    const struct {
        const char* before;
        const char* control;
    } order[] = {{"pbBoderColor(2)", "UpDw(0)"}, {"UpDw(0)", "UpDw(1)"}, {"UpDw(1)", "UpDw(2)"},
                 {"UpDw(2)", "pbSansyo(3)"}, {"ChkPageCut", "PageCutUpDw"}, {"PageCutUpDw", "ChkMakeLayOut"}};
    for (const auto& o : order) {
        SCOPED_TRACE(o.control);
        QWidget* control = field(QString::fromLatin1(o.control));
        EXPECT_TRUE(VbControl::tabStop(control));
        EXPECT_EQ(VbControl::tabIndex(control), VbControl::tabIndex(field(QString::fromLatin1(o.before))) + 1);
    }
    // The number boxes are left out of the Tab order, so each value is one stop, its up-down, and
    // not two.
    for (const char* box : {"TxBorderWidth(0)", "TxBorderWidth(1)", "TxBorderWidth(2)", "TxPageCutCnt"})
        EXPECT_FALSE(VbControl::tabStop(field(QString::fromLatin1(box)))) << box;
}

TEST_F(HpColor, TextBoxesAreFlatAndTheTagEditorGivesTheCompositionItsOwnLook) {
    ASSERT_NE(openFromMenu(), nullptr);
    for (auto* box : editor->findChildren<QTextEdit*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(box->frameShadow(), QFrame::Plain);
    }
    // The composition shows black, underlined, whatever colour the input method asks.
    auto* tag = field<QTextEdit>(QStringLiteral("rtbAddTag"));
    // Emptied first, so that the first block's layout holds nothing but the composition.
    tag->clear();
    QTextCharFormat asked;
    asked.setForeground(Qt::red);
    // The event asks for red over the one composed character, as an input method may do. The box
    // has to put its own format in place of this one.
    QInputMethodEvent composing(QStringLiteral("あ"), {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 1, asked)});
    QCoreApplication::sendEvent(tag, &composing);
    const QTextLayout* layout = tag->document()->firstBlock().layout();
    ASSERT_NE(layout, nullptr);
    // Composed text lives in the block's layout and is not yet part of the document, which is why
    // the layout is read here.
    EXPECT_EQ(layout->preeditAreaText(), QStringLiteral("あ"));
    bool underlined = false;
    // No range may keep the red that was asked for, and at least one must be underlined. With no
    // ranges at all the flag stays false and the test fails.
    for (const QTextLayout::FormatRange& r : layout->formats()) {
        EXPECT_NE(r.format.foreground().color(), QColor(Qt::red));
        underlined = underlined || r.format.fontUnderline();
    }
    EXPECT_TRUE(underlined);
}

TEST_F(HpColor, ItemGridRowsAreAsHighAsTheirChooserAndCopyAndApplyArePictures) {
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        const char* grid;
        const char* chooser;
    } grids[] = {{"VsStation", "CombBukkenList"}, {"VsSyosai", "CombBukkenList1"}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.grid);
        auto* grid = field<FlexGrid>(QLatin1String(g.grid));
        // Row heights are kept in twips while the size hint is in pixels: at 15 twips to a pixel,
        // a chooser 20 pixels high would need rows of 300.
        const int twips = field(QLatin1String(g.chooser))->sizeHint().height() * TwipsPerPixel;
        ASSERT_GE(grid->Rows(), 2);
        // Starts at row 0, so the heading row has to match the chooser as well.
        for (int r = 0; r < grid->Rows(); ++r)
            EXPECT_EQ(grid->RowHeight(r), twips) << r;
    }
    // These buttons show a picture instead of a caption, so the tooltip is the only text that
    // tells what they do.
    for (const char* name : {"pbCopy", "pbPaint"}) {
        auto* b = field<QPushButton>(QLatin1String(name));
        EXPECT_TRUE(b->text().isEmpty()) << name;
        EXPECT_FALSE(b->icon().isNull()) << name;
        EXPECT_FALSE(b->toolTip().isEmpty()) << name;
    }
}

// At the opening size the placed buttons of the item tabs show their whole captions.
TEST_F(HpColor, ItemTabButtonsAreAsWideAsTheirCaptions) {
    ASSERT_NE(openFromMenu(), nullptr);
    for (const char* name : {"pbStationSet", "chkAll", "pbReset", "pbReset1", "pbDescriptionSet", "pbKiyaku"}) {
        QWidget* w = field(QLatin1String(name));
        // The size hint is the width the caption needs in the current font and style, so no fixed
        // pixel number is needed here.
        EXPECT_GE(w->width(), w->sizeHint().width()) << name;
    }
    EXPECT_EQ(field(QStringLiteral("pbDescriptionSet"))->width(), field(QStringLiteral("pbKiyaku"))->width());
}

// The item grids take no typing, but the arrow keys move their current cell and Enter
// opens the chooser over it.
TEST_F(HpColor, ItemGridsMoveWithTheArrowKeysAndTakeNoTyping) {
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        const char* grid;
        const char* chooser;
    } grids[] = {{"VsStation", "CombBukkenList"}, {"VsSyosai", "CombBukkenList1"}};
    for (const auto& g : grids) {
        SCOPED_TRACE(g.grid);
        auto* grid = field<FlexGrid>(QLatin1String(g.grid));
        // The keys go from cell 1,1 to 2,2, so a grid with fewer than three rows or columns would
        // stop them and the test would prove nothing.
        ASSERT_GE(grid->Rows(), 3);
        ASSERT_GE(grid->Cols(), 3);
        grid->setFocus();
        grid->setRow(1);
        grid->setCol(1);
        const QString text = grid->TextMatrix(1, 1);
        // The round trip runs 1,1 to 2,1 to 2,2, then up to 1,2 and left to 1,1. It ends in the
        // cell whose text was noted.
        QTest::keyClick(grid, Qt::Key_Down);
        EXPECT_EQ(grid->Row(), 2);
        QTest::keyClick(grid, Qt::Key_Right);
        EXPECT_EQ(grid->Col(), 2);
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Left);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
        // Letters and F2 are the usual ways into a cell editor. Neither may move the current cell
        // or change its text.
        QTest::keyClicks(grid, QStringLiteral("ab"));
        QTest::keyClick(grid, Qt::Key_F2);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(grid->Col(), 1);
        EXPECT_EQ(grid->TextMatrix(1, 1), text);
    }
}

// The frame depends on two sources together, the area in the global map setting and the
// UseGoogleMap key. The second row shows that the area alone is not enough.
TEST_F(HpColor, TheMapLinkNamesAreOfferedOnlyWithTheMapPages) {
    const struct {
        const char* area;
        const char* useMap;
        bool shown;
    } cases[] = {{"MAPPLE", "1", true}, {"MAPPLE", "0", false}, {"", "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.area) + c.useMap);
        MapSetting.Area = QString::fromLatin1(c.area);
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("UseGoogleMap"), QString::fromLatin1(c.useMap));
        ASSERT_NE(openFromMenu(), nullptr);
        auto* map = field(QStringLiteral("frmMap"));
        EXPECT_EQ(map->parentWidget(), field(QStringLiteral("frmList")));
        // isHidden tells the frame's own state. isVisible would also be false when merely the tab
        // around it is not the current one.
        EXPECT_EQ(!map->isHidden(), c.shown);
        EXPECT_FALSE(field(QStringLiteral("frmList"))->isHidden());
        // The window reads its settings when it opens, so each round needs a new one. Deleting it
        // directly leaves nothing pending.
        delete editor.data();
    }
    // The map setting is global and outlives the test, so it is cleared for the tests that follow.
    MapSetting.Area.clear();
}

TEST_F(HpColor, TabsAndFramesFollowTheWebsiteSettings) {
    // Design 1 and 2 both bring the free-edit tab, MakeTouPage decides the tou tab, and of the
    // AttestMode values tried only 1 shows ssKaiin.
    const struct {
        const char* design;
        const char* tou;
        const char* attest;
        bool freeEdit, touTab, areas;
    } cases[] = {
        {"0", "0", "0", false, false, false},
        {"1", "1", "1", true, true, true},
        {"2", "0", "2", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.design) + c.tou + c.attest);
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("Design"), QString::fromLatin1(c.design));
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("MakeTouPage"), QString::fromLatin1(c.tou));
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("AttestMode"), QString::fromLatin1(c.attest));
        ASSERT_NE(openFromMenu(), nullptr);
        const QStringList keys = visibleTabKeys(field<QTabWidget>(QStringLiteral("ssat")));
        EXPECT_EQ(keys.contains(QStringLiteral("FreeEdit")), c.freeEdit);
        EXPECT_EQ(keys.contains(QStringLiteral("tou")), c.touTab);
        // isVisible needs the whole chain of parents to be visible, so this also requires that the
        // area can be seen right after opening.
        EXPECT_EQ(field(QStringLiteral("ssKaiin"))->isVisible(), c.areas);
        // The extra-tag page is fixed to the station list with the free-edit templates.
        auto* type = field<QComboBox>(QStringLiteral("cmbType"));
        EXPECT_EQ(type->currentIndex(), c.freeEdit ? 1 : 0);
        EXPECT_EQ(type->isEnabled(), !c.freeEdit);
        delete editor.data();
    }
}

TEST_F(HpColor, StoredLeftIsTakenFromMinus299AndNotAtMinus300) {
    // The free area starts at x = -200, so a window at -20 still lies on the screen and the stored
    // position alone decides.
    SysLib::SetAvailableScreenAreaOverride(QRect(-200, 0, 2000, 1200));
    const struct {
        int left;
        bool applied;
    } cases[] = {{-299, true}, {-300, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        // The editor keeps its place in entry 21, left and top first, in twips. The top of 1500 is
        // 100 pixels at 15 twips each.
        WindowStateTable[21] = {c.left, 1500, 0, 0, 0};
        ASSERT_NE(openFromMenu(), nullptr);
        // The top is applied in both rounds, so a refused left does not throw away the whole
        // entry.
        EXPECT_EQ(editor->y(), 100);
        // -299 twips is -19.93 pixels and lands on -20. -300 would be exactly -20, so any other x
        // shows that the value was passed over and not just rounded differently.
        if (c.applied)
            EXPECT_EQ(editor->x(), -20);
        else
            EXPECT_NE(editor->x(), -20);
        delete editor.data();
    }
    // The empty rectangle takes the override off again, which would otherwise reach later tests.
    SysLib::SetAvailableScreenAreaOverride(QRect());
}

TEST_F(HpColor, PositionIsStoredAtCloseOnlyAboveMinus300) {
    SysLib::SetAvailableScreenAreaOverride(QRect(-200, 0, 2000, 1200));
    ASSERT_NE(openFromMenu(), nullptr);
    editor->move(-20, 40);  // -300 twips: not stored
    editor->close();
    // The left keeps its earlier 0 while the top of 40 pixels is stored as 600. The two are judged
    // apart, as they are on loading.
    EXPECT_EQ(WindowStateTable[21].Left, 0);
    EXPECT_EQ(WindowStateTable[21].Top, 600);
    // The closed window must really be gone before the menu opens the next one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(openFromMenu(), nullptr);
    editor->move(-19, 40);
    editor->close();
    // -19 pixels is -285 twips, the first whole pixel above the limit.
    EXPECT_EQ(WindowStateTable[21].Left, -285);
    SysLib::SetAvailableScreenAreaOverride(QRect());
}

TEST_F(HpColor, OpensNoLargerThanTheFreeAreaOfTheScreen) {
    // The last area is only 600 pixels high, which tries the height limit hardest.
    for (const QRect area : {QRect(0, 0, 1366, 768), QRect(0, 0, 1600, 1000), QRect(0, 0, 1024, 600)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()).toStdString());
        SysLib::SetAvailableScreenAreaOverride(area);
        ASSERT_NE(openFromMenu(), nullptr);
        // Lets the pending show and layout events run, so that the geometry read next is the
        // settled one.
        QCoreApplication::processEvents();
        // The frame geometry includes the title bar and borders; the client size alone could fit
        // while the window did not.
        EXPECT_LE(editor->frameGeometry().width(), area.width());
        EXPECT_LE(editor->frameGeometry().height(), area.height());
        // Its contents cannot push it larger: the tabs scroll.
        EXPECT_LE(editor->minimumSizeHint().height(), area.height());
        EXPECT_LE(editor->minimumSizeHint().width(), area.width());
        delete editor.data();
    }
    SysLib::SetAvailableScreenAreaOverride(QRect());
}

TEST_F(HpColor, MissingOptionPictureIsALoadErrorAndTheWindowStillOpens) {
    QFile::remove(folder.path(QStringLiteral("Html\\option\\descript.gif")));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_EQ(boxes.size(), 1);
    // The title names the loading step, and the prompt is compared only up to the description,
    // whose wording is not fixed here.
    EXPECT_EQ(boxes[0].title, QStringLiteral("フォームロードエラー"));
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("ErrNumber：53\nErrDescription："))) << boxes[0].prompt.toStdString();
    EXPECT_TRUE(editor->isVisible());
    // The first kind is still chosen after the message, so the failed picture did not stop the
    // rest of the loading.
    EXPECT_TRUE(button(QStringLiteral("opSyu(0)"))->isChecked());
}

TEST_F(HpColor, TheIconAndLogoFramesNameTheirRecommendedSizes) {
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        const char* frame;
        const char* hint;
        const char* button;
    } frames[] = {{"frmExPropaty", "56 × 25以下推奨", "pbSansyo(3)"}, {"frmBukkenLogo", "307 × 48以下推奨", "pbSansyo(5)"}};
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        auto* frame = field<QWidget>(QString::fromLatin1(f.frame));
        ASSERT_NE(frame, nullptr);
        QStringList texts;
        // The search goes through all levels below the frame, so a label inside a nested container
        // counts too.
        for (QLabel* l : frame->findChildren<QLabel*>())
            texts << l->text();
        EXPECT_TRUE(texts.contains(QString::fromUtf8(f.hint))) << texts.join(u'|').toStdString();
        // The button is searched for from the frame, not from the window, so one placed elsewhere
        // would not pass.
        EXPECT_NE(frame->findChild<QWidget*>(QString::fromLatin1(f.button)), nullptr);
    }
}

// The detail page's fixed links are read back at 254 bytes: each box takes no more,
// Japanese text counting 2 bytes a character.
TEST_F(HpColor, TheFixedLinkBoxesTakeWhatTheirKeysAreReadBackWith) {
    ASSERT_NE(openFromMenu(), nullptr);
    // 254 bytes hold 127 characters of two bytes or 254 of one. A limit counted in characters
    // would let 254 Japanese ones in, and half of them would be lost on reading back.
    const struct {
        const char* box;
        QChar typed;
        QString kept;
    } cases[] = {{"txtLinkTitle(0)", u'物', QString(127, u'物')},
                 {"txtLinkAddress(1)", u'a', QString(254, u'a')},
                 {"txtLinkComents(0)", u'件', QString(127, u'件')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = editor->findChild<QLineEdit*>(QString::fromLatin1(c.box));
        ASSERT_NE(box, nullptr);
        box->setText(QString());
        QInputMethodEvent commit;
        // All 300 characters arrive in a single commit, the way Japanese input is delivered. The
        // box must keep the part that fits instead of refusing the whole text.
        commit.setCommitString(QString(300, c.typed));
        QCoreApplication::sendEvent(box, &commit);
        EXPECT_EQ(box->text(), c.kept);
    }
}

TEST_F(HpColor, SettingFramesCarryTheirCaptionsAndLabels) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Each row names a frame, its title, one control that must lie inside it, and the labels it
    // must show.
    const struct {
        const char* frame;
        const char16_t* title;
        const char* control;
        QList<const char16_t*> labels;
    } frames[] = {
        {"frmFont(0)", u"フォント", "txtFont(0)", {}},
        {"frmBorder(1)", u"枠線色、幅", "TxBorderWidth(1)", {}},
        {"frmBackColor(2)", u"背景色", "PicBackColor(2)", {}},
        {"frmYachinColor", u"賃料の色", "PicBackColor(4)", {u"駅別一覧", u"詳細画面"}},
        {"frmLinkSetting", u"リンク設定", "pbLinkColor(1)", {u"クリック前", u"クリック後"}},
        {"frmFixedLink", u"詳細画面固定リンク設定", "txtLinkComents(1)", {u"リンクタイトル", u"リンクアドレス", u"リンクコメント"}},
        {"frmTokusen", u"特選表示位置", "OpTokusen(1)", {}},
        {"frmRelationLink", u"詳細画面", "OpRelationLink(3)", {}},
        {"frmLinkList", u"物件一覧", "txtBukkenLink(1)", {}},
        {"frmLinkArea", u"エリア別物件一覧", "txtBukkenLink(12)", {}},
        {"frmLinkDetail", u"詳細画面", "CombTarget(11)", {}},
        {"frmList", u"駅別一覧", "txtBukkenString(3)", {}},
        {"frmMap", u"地図", "txtBukkenString(6)", {}},
        {"frmExPropaty", u"アイコン", "chkNewIconbr", {u"表示日数", u"日"}},
        {"frmSeigenLogo", u"ラフ公開表示ロゴ", "chkSeigenSet", {}},
        {"frmSeigenLink", u"ラフ公開物件リンク", "CombTarget(12)", {u"表示文字", u"リンク先、メールアドレス", u"ターゲット"}},
        {"frmSeigenMongon", u"ラフ公開物件文言設定", "txtSeigenMongon", {u"ラフ公開物件表示"}},
        {"frmAddTagPosition", u"配置位置", "OpAddTagPosition(1)", {}},
        {"frmBreadcrumbList", u"表示ページの名称 - 物件一覧", "txtBreadcrumb(1)", {}},
        {"frmBreadcrumb(0)", u"表示ページの名称 - 駅別一覧", "txtBreadcrumb(2)", {u"駅別一覧、特選一覧等、関連ページは同じ内容になります。"}},
        {"frmBreadcrumb(1)", u"表示ページの名称 - 詳細画面", "optBreadcrumb(3)", {}},
        {"frmTou(7)", u"棟一覧ページURL確認", "txtTouPageUrl(2)", {u"棟一覧URL"}},
    };
    for (const auto& f : frames) {
        SCOPED_TRACE(f.frame);
        auto* frame = field<QWidget>(QString::fromLatin1(f.frame));
        ASSERT_NE(frame, nullptr);
        if (f.title) {
            // The caption belongs to a group box, so a frame of another type fails here before its
            // title is read.
            auto* box = qobject_cast<QGroupBox*>(frame);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->title(), QString::fromUtf16(f.title));
        }
        EXPECT_NE(frame->findChild<QWidget*>(QString::fromLatin1(f.control)), nullptr);
        QStringList texts;
        for (QLabel* l : frame->findChildren<QLabel*>())
            texts << l->text();
        // The labels must be present, but the frame may hold others and their order is free.
        for (const char16_t* label : f.labels)
            EXPECT_TRUE(texts.contains(QString::fromUtf16(label))) << texts.join(u'|').toStdString();
    }
    EXPECT_EQ(field(QStringLiteral("chkTopLinkHide"))->toolTip(), QStringLiteral("駅別一覧からトップページ、物件一覧へのリンクを表示しない"));
    EXPECT_EQ(button(QStringLiteral("pbLinkColor(0)"))->text(), QStringLiteral("色編集"));
    EXPECT_EQ(button(QStringLiteral("pbRefresh"))->text(), QStringLiteral("更新"));
    EXPECT_EQ(button(QStringLiteral("ssBreadcrumb"))->text(), QStringLiteral("ページ履歴リンク設定"));
    // The leading space is part of the caption.
    EXPECT_EQ(button(QStringLiteral("pbKiyaku"))->text(), QStringLiteral(" 表示規約確認"));
    // The entry chooser, the choosers and the style-sheet boxes of the tag tabs are labelled.
    QStringList labels;
    // These labels are looked for in the whole window, since the check does not tie them to a
    // frame.
    for (QLabel* l : editor->findChildren<QLabel*>())
        labels << l->text();
    for (const char16_t* label : {u"種目/特選選択", u"タグを挿入するページ", u"編集するページ", u"適用スタイルシート場所：", u"使用するスタイルシート"})
        EXPECT_TRUE(labels.contains(QString::fromUtf16(label))) << QString::fromUtf16(label).toStdString();
}

TEST_F(HpColor, RuleListRowsNameTheRequiredFieldsAndTheOfficeAccessLabel) {
    // Both keys are written before the window opens, so the rule lists are built with them. The
    // name stored as StationNm must then turn up as the label in the lists.
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("WalkMode"), QStringLiteral("1"));
    writeSetting(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("StationNm"), QStringLiteral("最寄り"));
    ASSERT_NE(openFromMenu(), nullptr);
    auto* first = field<QTableWidget>(QStringLiteral("VsKiyaku"));
    ASSERT_EQ(first->rowCount(), 10);
    // In the first list the name is read from the item's user data, while the fourth list shows it
    // as the cell's text, one row further down.
    EXPECT_EQ(first->item(1, 0)->data(Qt::UserRole).toString(), QStringLiteral("最寄り"));
    auto* fourth = field<QTableWidget>(QStringLiteral("VsKiyaku4"));
    EXPECT_EQ(fourth->item(1, 0)->text(), QStringLiteral("住所1"));
    EXPECT_EQ(fourth->item(2, 0)->text(), QStringLiteral("最寄り"));
}

// The rule list opens no editor: a double click, F2 and typed keys leave its names and
// marks as the window wrote them.
TEST_F(HpColor, TheRuleListOpensNoEditor) {
    ASSERT_NE(openFromMenu(), nullptr);
    auto* pages = field<QTabWidget>(QStringLiteral("ssat"));
    // Finds the tab by its caption, so the test does not depend on its position. The list has to
    // be on the current tab to be visible and take input.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i).contains(QStringLiteral("詳細画面")))
            pages->setCurrentIndex(i);
    button(QStringLiteral("pbKiyaku"))->click();
    QApplication::processEvents();
    auto* rules = field<QTableWidget>(QStringLiteral("VsKiyaku"));
    ASSERT_TRUE(rules->isVisible());
    ASSERT_GE(rules->rowCount(), 2);
    // Name and mark are noted before any input, to be compared after all of it.
    const QString name = rules->item(1, 0)->text(), mark = rules->item(1, 1)->text();
    rules->setFocus();
    QTest::mouseDClick(rules->viewport(), Qt::LeftButton, {}, rules->visualItemRect(rules->item(1, 0)).center());
    // The keys go to whatever has the focus. Had the double click opened an editor, it would hold
    // the focus, take the letters and store them on Return, and the comparison below would fail.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("xy"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // F2 is tried on the mark's column, so both columns are covered by one way of opening an
    // editor each.
    rules->setCurrentCell(1, 1);
    QTest::keyClick(rules, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("z"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(rules->item(1, 0)->text(), name);
    EXPECT_EQ(rules->item(1, 1)->text(), mark);
    // The setting itself is checked too, as it also rules out the ways of opening an editor that
    // were not played through.
    EXPECT_EQ(rules->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_F(HpColor, PageTabsAloneOfferTheDefaultsButtonAndTheRuleToggleColoursItself) {
    ASSERT_NE(openFromMenu(), nullptr);
    auto* tabs = field<QTabWidget>(QStringLiteral("ssat"));
    // The button is looked at on a tab without defaults first and then on the first tab, so it has
    // to come back and not just disappear.
    tabs->setCurrentIndex(3);
    EXPECT_TRUE(field(QStringLiteral("pbShokika"))->isHidden());
    tabs->setCurrentIndex(0);
    EXPECT_FALSE(field(QStringLiteral("pbShokika"))->isHidden());
    button(QStringLiteral("ssChange(1)"))->setChecked(true);
    // Checking the toggle turns the inner tab widget to its page and moves the highlight colour
    // over from the other toggle.
    EXPECT_EQ(field<QTabWidget>(QStringLiteral("ssatb"))->currentIndex(), 1);
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("ssChange(1)"))), 0xFFFF80);
    EXPECT_EQ(fHpColor::backColor(field(QStringLiteral("ssChange(0)"))), 0x9CFAFC);
}

// The item grids' chooser: Enter opens it over the current cell, the one the keys
// moved to (not a cell under the mouse: here the mouse never came), as high as the
// grid's rows, and a pick goes into that cell.
TEST_F(HpColor, EnterOpensTheItemChooserOverTheCellTheKeysChose) {
    ASSERT_NE(openFromMenu(), nullptr);
    auto* tabs = field<QTabWidget>(QStringLiteral("ssat"));
    struct Case {
        const char* grid;
        const char* chooser;
        int row;
    };
    for (const Case& c : {Case{"VsStation", "CombBukkenList", 2}, Case{"VsSyosai", "CombBukkenList1", 2}}) {
        SCOPED_TRACE(c.grid);
        auto* grid = field<FlexGrid>(QString::fromLatin1(c.grid));
        auto* chooser = field<QComboBox>(QString::fromLatin1(c.chooser));
        // The grid may lie several containers deep. This climbs until it reaches a widget the tab
        // control knows as a page, and ends with null if there is none.
        QWidget* page = grid->parentWidget();
        while (page != nullptr && tabs->indexOf(page) < 0)
            page = page->parentWidget();
        ASSERT_NE(page, nullptr);
        tabs->setCurrentWidget(page);
        // Shows the page first, because a chooser on a hidden page could not become visible and
        // its place would mean nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid->isVisible(); }, 5000));
        // The focus comes to the grid without the mouse; the keys move to the cell.
        grid->setFocus();
        grid->setRow(c.row);
        // Starts one column short, so that the arrow key and not the call makes cell 2,2 the
        // current one.
        grid->setCol(1);
        QTest::keyClick(grid, Qt::Key_Right);
        const int row = grid->Row(), col = grid->Col();
        ASSERT_EQ(row, c.row);
        ASSERT_EQ(col, 2);
        const QStringList before = {grid->TextMatrix(row, 1)};
        QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_TRUE(chooser->isVisible());
        // The grid counts its heading row and column while the model starts after them, so grid
        // cell 2,2 is model cell 1,1.
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, col - 1));
        // The chooser's geometry is given in its parent's coordinates, so the cell's centre has to
        // be mapped from the viewport into the same ones.
        const QPoint centre = grid->viewport()->mapTo(chooser->parentWidget(), cell.center());
        EXPECT_TRUE(chooser->geometry().contains(centre));
        EXPECT_EQ(chooser->height() * TwipsPerPixel, grid->RowHeight(row));
        EXPECT_EQ(chooser->width(), cell.width());
        // A pick goes into that cell; its neighbour keeps its item.
        const int pick = chooser->findText(QStringLiteral("賃料"));
        ASSERT_GE(pick, 0);
        chooser->setCurrentIndex(pick);
        // Setting the index by code does not emit activated; Qt sends it only for a user's choice.
        // Without this line the pick would never reach the grid.
        emit chooser->activated(pick);
        EXPECT_EQ(grid->TextMatrix(row, col), QStringLiteral("賃料"));
        EXPECT_EQ(grid->TextMatrix(row, 1), before[0]);
        chooser->hide();
    }
}

} // namespace
} // namespace HpWinTest

namespace HpWinTest {
namespace {

TEST_F(HpColor, SaveWritesTheShownRecordMakesTheStyleSheetsAndAsksForAFullOutput) {
    // Starts without rows in the station-list table, so that the save has to write the missing one
    // and log it.
    withoutStationRows();
    ASSERT_NE(openFromMenu(), nullptr);
    // The colour number holds red in its lowest byte: 0x332211 is red 11, green 22, blue 33, and
    // is stored as the text 112233.
    fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);
    answers = {MsgBox::vbCancel};
    button(QStringLiteral("pbOK"))->click();
    // After Cancel the key is still absent and nothing is logged, so the question comes before any
    // writing.
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("EkiEvenLine")), QStringLiteral("<none>"));
    EXPECT_TRUE(logRows.isEmpty());

    check(QStringLiteral("OpNewUp"));
    answers = {MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("EkiEvenLine")), QStringLiteral("112233"));
    // The record in memory must follow the file, or showing the entry again would bring back the
    // old colour.
    EXPECT_EQ(record(0, 0).EkiEvenLine.BackColor, QStringLiteral("112233"));
    EXPECT_TRUE(calls.contains(QStringLiteral("MakeCSS")));
    // The shown entry had no station-list row: the save wrote it first, silently.
    ASSERT_EQ(logRows.size(), 2);
    EXPECT_TRUE(logRows[0].startsWith(QStringLiteral("駅別一覧保存|ＨＰアップロード|ＨＰカスタマイズ")));
    EXPECT_TRUE(logRows[1].startsWith(QStringLiteral("保存|ＨＰアップロード|ＨＰカスタマイズ")));
    EXPECT_EQ(rows(QStringLiteral("SELECT 種別No & ':' & 特選No FROM 駅別一覧表示マスタ")), QStringList{QStringLiteral("0:-1")});
    EXPECT_FALSE(editor->IsStationItemChanged());
    EXPECT_TRUE(HpOutput::LayoutChanged);
    // OpNewUp was chosen before the save. Afterwards it is disabled and the choice has moved to
    // opHp, so it cannot be picked a second time.
    EXPECT_FALSE(child<QAbstractButton>(QStringLiteral("OpNewUp"))->isEnabled());
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("opHp"))->isChecked());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->isEnabled());
}

TEST_F(HpColor, CloseAsksOnlyAboutUnsavedDisplayItems) {
    ASSERT_NE(openFromMenu(), nullptr);
    // Two edits are left unsaved, a colour and the text of a display item. The one title expected
    // below belongs to the display items; the colour brings no question of its own.
    fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);
    field<QLabel>(QStringLiteral("lblEkiTtlFont(0)"))->setText(QStringLiteral("物件名"));
    answers = {MsgBox::vbCancel};
    button(QStringLiteral("pbClose"))->click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("駅別表示設定確認")});
    EXPECT_TRUE(editor->isVisible());
    // OK closes the window without saving. Assigning the list replaces any answers left from
    // before.
    answers = {MsgBox::vbOK};
    button(QStringLiteral("pbClose"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor.isNull());
    EXPECT_TRUE(window->isVisible());
}

// The 特選表示位置 options are one stop between ChkNowrap and ChkLink, as the order names
// them (it names only the first option), whichever option the stored record chose.
TEST_F(HpColor, TheTokusenOptionsAreOneStopBetweenNowrapAndLinkWhicheverIsChosen) {
    ASSERT_NE(openFromMenu(), nullptr);
    editor->activateWindow();
    // Keyboard focus moves only within the active window, so the test waits for it before pressing
    // Tab.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
    QWidget* nowrap = field(QStringLiteral("ChkNowrap"));
    QWidget* link = field(QStringLiteral("ChkLink"));
    // The page of a QTabWidget sits in an inner stacked widget, so the tab control is its
    // grandparent. The climb goes on up to the window and so turns nested tab controls to the
    // right page as well.
    for (QWidget* w = nowrap; w != nullptr && w != editor; w = w->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() != nullptr ? w->parentWidget()->parentWidget() : nullptr))
            tabs->setCurrentWidget(w);
    ASSERT_TRUE(nowrap->isVisible());
    // Option 1 is tried first because the order names only the first option; a focus order that
    // knew just that one would fail here.
    for (const int chosen : {1, 0}) {
        SCOPED_TRACE(chosen);
        QAbstractButton* option = button(QStringLiteral("OpTokusen(%1)").arg(chosen));
        option->setChecked(true);  // as the window shows a stored position
        nowrap->setFocus(Qt::TabFocusReason);
        // Each press goes to the widget that has the focus now, as a real key would, so the steps
        // build on each other.
        const auto press = [](Qt::KeyboardModifiers mods) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
            QApplication::processEvents();
        };
        press(Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), option);
        // The second Tab must leave the group. Landing on the other option would make the pair two
        // stops.
        press(Qt::NoModifier);
        EXPECT_EQ(QApplication::focusWidget(), link);
        // The way back has to enter the group at the chosen option too, not at the last one in the
        // order.
        press(Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), option);
        press(Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), nowrap);
    }
}

} // namespace
} // namespace HpWinTest
