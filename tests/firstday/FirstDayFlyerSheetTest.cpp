// The first day's paper: a property typed into the property register as a new user
// would, then its sheet (図面) from the register's sheet box (the editor's 保存, then the
// sheet view saved as a PDF), and a flyer of it from the main menu's チラシ印刷 (１コマ,
// ﾌﾟﾚﾋﾞｭｰ, saved as a PDF from the preview). The PDFs' text is read back with pdftotext.
#include "firstday/FirstDayFixture.h"

#include <QScopeGuard>
#include <QTabBar>

#include "core/syslib/SysLib_windows.h"
#include "flyer/fAdvPrint.h"
#include "flyer/fAdvView.h"
#include "platform/print/PrintPreview.h"
#include "sheet/dDrawView.h"
#include "sheet/edit/dDrawEdit.h"

namespace {

class FirstDayPaper : public FirstDay {
protected:
    // The start, a line with its station, and the property typed into the register and
    // saved with its 登録; the register stays open on the saved property.
    void SetUp() override {
        FirstDay::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
        ASSERT_NO_FATAL_FAILURE(addLineInTheEnvironmentWindow(QStringLiteral("東西線"), {QStringLiteral("高田馬場")}));
        fEstMastEx* opened = nullptr;
        ASSERT_NO_FATAL_FAILURE(typeANewProperty(kName, QStringLiteral("80000"), opened));
        reg = opened;
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtKanrihi")), QStringLiteral("5000"));
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtAddress1")), kAddress);
        ASSERT_NO_FATAL_FAILURE(pickLineAndStation(reg, QStringLiteral("東西線"), QStringLiteral("高田馬場")));
        boxes.clear();
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        propertyNo = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名='グリーンハイツ'"));
        ASSERT_NE(propertyNo, QStringLiteral("(none)")) << "the property was not saved: " << boxes.join(u'/').toStdString();
        doubleClickRow(reg->listGrid(), QStringLiteral("物件番号"), propertyNo);
        ASSERT_EQ(reg->GetBukkenNo(), propertyNo.toInt());
        reg->tmrInterval_Timer();
    }
    void TearDown() override {
        for (const auto& w : TestWindows::topLevel<fAdvView>())
            delete w.data();
        for (const auto& w : TestWindows::topLevel<fAdvPrint>())
            delete w.data();
        FirstDay::TearDown();
    }

    // The next save dialog gets the file name of the folder's Temp\ and is confirmed.
    std::unique_ptr<QTimer> saveAs(const QString& fileName, int& asked) {
        return whenModal<QFileDialog>([this, fileName, &asked](QFileDialog* d) {
            ++asked;
            auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            name->setText(folder.path(QStringLiteral("Temp/")) + fileName);
            QTest::keyClick(name, Qt::Key_Return);
        });
    }
    static QString textOf(const QString& pdf) {
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        if (!text.waitForFinished(30000))
            return QStringLiteral("<pdftotext did not end>");
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    const QString kName = QStringLiteral("グリーンハイツ");
    // 黒 shares its glyph with 黑 in the PDF's font: the text read back is the one typed.
    const QString kAddress = QStringLiteral("東京都目黒区八雲1-2-3");
    QPointer<fEstMastEx> reg;
    QString propertyNo;
};

TEST_F(FirstDayPaper, TheSheetFromTheRegisterShowsTheLabelsAndTheName) {
    // 図面: the editor opens on the new sheet and 保存 saves it; the sheet view follows
    // and is saved as a PDF through 名前を付けて保存.
    // the office's screen: 1600 x 1000 with a panel
    const auto screenBack = onTheOfficesScreen();
    int edited = 0, viewed = 0, asked = 0;
    QSize viewSize;
    int zoom = 0;
    const auto editor = whenModal<dDrawEdit>([&edited](dDrawEdit* e) {
        ++edited;
        e->findChild<QAction*>(QStringLiteral("ID_Save"))->trigger();
    });
    const auto dialog = saveAs(QStringLiteral("sheet.pdf"), asked);
    const auto view = whenModal<dDrawView>([&viewed, &viewSize, &zoom](dDrawView* v) {
        ++viewed;
        QApplication::processEvents();
        viewSize = v->size();
        if (auto* page = v->findChild<PrintPreview*>())
            zoom = page->zoom();
        v->findChild<QAction*>(QStringLiteral("ID_AsSave"))->trigger();
        v->findChild<QAction*>(QStringLiteral("ID_Close"))->trigger();
    });
    boxes.clear();
    QTest::mouseClick(reg->ctl<QLabel>(QStringLiteral("picGazou"), 3), Qt::LeftButton);
    EXPECT_EQ(edited, 1) << "the sheet editor did not open: " << boxes.join(u'/').toStdString();
    EXPECT_EQ(viewed, 1) << "the sheet view did not follow the save: " << boxes.join(u'/').toStdString();
    EXPECT_EQ(asked, 1) << "the save dialog did not open";
    // A new office's sheet view opens landscape-shaped, the whole page at a readable size.
    EXPECT_GE(viewSize.width(), 1000) << viewSize.width() << "x" << viewSize.height();
    EXPECT_GT(viewSize.width(), viewSize.height());
    EXPECT_GE(zoom, 70);
    const QString pdf = folder.path(QStringLiteral("Temp/sheet.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << boxes.join(u'/').toStdString();
    const QString text = textOf(pdf);
    for (const QString& expected : {kName, QStringLiteral("物件名"), QStringLiteral("東西線"), QStringLiteral("高田馬場"),
                                    QStringLiteral("所在地"), kAddress, QStringLiteral("共益費"), QStringLiteral("5,000円"), QStringLiteral("8万円")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " is not in the sheet:\n" << text.toStdString();
}

TEST_F(FirstDayPaper, TheOneFrameFlyerFromTheMainMenuShowsTheNameAndTheRent) {
    reg->close();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbChirashi")));
    const auto screens = TestWindows::topLevel<fAdvPrint>();
    ASSERT_EQ(screens.size(), 1) << "the flyer print screen did not open: " << boxes.join(u'/').toStdString();
    fAdvPrint* screen = screens.front();
    QApplication::setActiveWindow(screen);
    // A new office has a template to choose: the template mode and its list are usable.
    auto* templates = screen->ctl<VbComboBox>(QStringLiteral("cmbAdvMode"));
    ASSERT_NE(templates, nullptr);
    EXPECT_TRUE(templates->isEnabled());
    EXPECT_GT(templates->count(), 0) << "no template is offered";
    // １コマ (the screen starts on it): the property's number typed into the frame.
    auto* number = screen->ctl<VbTextBox>(QStringLiteral("txtBukkenEx1"), 0);
    ASSERT_NE(number, nullptr);
    number->setFocus();
    QTest::keyClicks(number, propertyNo);
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_FALSE(number->tag().isEmpty()) << "the frame did not take the property: " << boxes.join(u'/').toStdString();
    boxes.clear();
    screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 1)->click();   // ﾌﾟﾚﾋﾞｭｰ
    const auto previews = TestWindows::topLevel<fAdvView>();
    ASSERT_EQ(previews.size(), 1) << "the preview did not open: " << boxes.join(u'/').toStdString();
    // A new office's preview opens shaped as its landscape page and large enough to read it.
    EXPECT_GE(previews.front()->width(), 1000);
    EXPECT_GT(previews.front()->width(), previews.front()->height());
    EXPECT_EQ(previews.front()->Document().orientation(), QPageLayout::Landscape);
    int asked = 0;
    const auto dialog = saveAs(QStringLiteral("flyer.pdf"), asked);
    previews.front()->findChild<QAction*>(QStringLiteral("ID_Export"))->trigger();
    EXPECT_EQ(asked, 1) << "the save dialog did not open";
    const QString pdf = folder.path(QStringLiteral("Temp/flyer.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << boxes.join(u'/').toStdString();
    const QString text = textOf(pdf);
    EXPECT_TRUE(text.contains(kName)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("80,000円"))) << text.toStdString();
    EXPECT_TRUE(text.contains(kAddress)) << text.toStdString();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
}

// The 2コマ flyer (the screen's second page, the property in its first frame): its preview
// opens as wide as its landscape page, the whole page in sight.
TEST_F(FirstDayPaper, TheTwoFramePreviewOpensAsWideAsItsPage) {
    reg->close();
    QApplication::processEvents();
    QPointer<fAdvPrint> screen;
    ASSERT_NO_FATAL_FAILURE(openTheOneFromTheMenu(QStringLiteral("pbChirashi"), screen));
    QApplication::setActiveWindow(screen);
    auto* tabs = screen->findChild<QTabBar*>(QStringLiteral("TabStrip1"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);   // ２コマ
    QApplication::processEvents();
    auto* number = screen->findChild<VbTextBox*>(QStringLiteral("txtBukkenEx2(0)"));
    ASSERT_NE(number, nullptr);
    number->setFocus();
    QTest::keyClicks(number, propertyNo);
    QTest::keyClick(number, Qt::Key_Return);
    boxes.clear();
    screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 1)->click();   // ﾌﾟﾚﾋﾞｭｰ
    const auto previews = TestWindows::topLevel<fAdvView>();
    ASSERT_EQ(previews.size(), 1) << "the preview did not open: " << boxes.join(u'/').toStdString();
    fAdvView* preview = previews.front();
    EXPECT_EQ(preview->FrameType(), 1);
    EXPECT_EQ(preview->Document().orientation(), QPageLayout::Landscape);
    EXPECT_GE(preview->width(), 1000);
    EXPECT_GT(preview->width(), preview->height());
}

} // namespace
