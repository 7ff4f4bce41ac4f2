// The property-to-customer matching window as its users meet it: opening from the
// register for the shown property, placement and options, the sent list and the mail
// kinds, marks, rank and guide edits, the customer viewer and the column layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <sqlite3.h>
#include <utility>

#include "HandEntryKeys.h"
#include "platform/db/Connection.h"
#include "support/QueryRows.h"
#include <QTextEdit>
#include <QTimer>
#include <QProcess>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QScopeGuard>
#include <QSet>

#include "../../bench/support/MatchingData.h"
#include "core/accounts/IStoreContext.h"
#include "core_inputaids/InputTestHelpers.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/WindowPlacement.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/log/mLogData.h"
#include "shell/startup/KtMain.h"
#include "mail/cMailOutlook.h"
#include "mail/compose/fMailSend.h"
#include "mail/cSenderChecker.h"
#include "mail/fMailSendRequest.h"
#include "mail/templates/fSignChoice.h"
#include "platform/text/TextCodec.h"
#include "matching/mail/cMatchingTemplate.h"
#include "matching/window/ISheetConverter.h"
#include "core/shellkt/mShellKt_forms.h"
#include "sheet/dDrawView.h"
#include "platform/controls/VbControl.h"
#include "platform/os/Launcher.h"
#include "schedule/IScheduleRules.h"
#include "customer/register/wishes/WishStorage.h"
#include "matching/property/EstWishTest.h"
#include "matching/property/fEstMatch.h"
#include "matching/wish/WishRecord.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/SettingsReader.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "property/commands/EstMatchSource.h"
#include "support/FakeMailServers.h"
#include "support/ForcedFailure.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/mVSFlex.h"
#include "BuildFolders.h"

namespace {

class EstMatchWindow : public ::testing::Test {
protected:
    void SetUp() override {
        savedConfig = ConfigSetting;
        ConfigSetting = ConfigSettingType{};
        TwipsPerPixel = 15;
        WindowStateTable[fEstMatch::kWindowEntry] = WindowPlacement{};
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 5)));
        KtMain::InitImageStore();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return int(MsgBox::vbOK);
        });
        fEstMatch::registerWindow();
        // the customer viewer: a double that records the customer and the wish
        WindowRegistry::registerFactory<fCustDispRequest>([this](const FeatureRequest&, const fCustDispRequest& r) {
            viewerCalls << r.CustNo + u'/' + QString::number(r.WishNo);
            return static_cast<QWidget*>(nullptr);
        });
        EstMatchSource s;
        s.BukkenNo = 123;
        s.BukkenCode = QStringLiteral("B-123");
        s.Name = QStringLiteral("テストハイツ 101");
        s.Chinryo = 75000;
        s.MotoName = QStringLiteral("元付不動産");
        MatchSource() = s;
        owner.show();
    }
    void TearDown() override {
        for (const auto& w : TestWindows::topLevel<fEstMatch>())
            if (w)
                delete w.data();
        WindowRegistry::unregisterFactory(QStringLiteral("fCustDisp"));
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        ConfigSetting = savedConfig;
        IniFile::clearCache();
    }

    fEstMatch* open() {
        owner.hide();  // as the register's matching command does
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(QStringLiteral("fEstMatch"), FeatureRequest{.menu = &owner}, w));
        return static_cast<fEstMatch*>(w);
    }
    void closeWindow(fEstMatch* w) {
        w->close();
        QCoreApplication::processEvents();
    }
    void addCustomer(qint64 no, const QString& mail, bool switches, int kind = 0) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,顧客種別,Email,Email送信,Email送信2,Email送信3,"
                                  "携帯送信,携帯送信2,携帯送信3,担当者,ランク) VALUES (?,?,?,?,?,?,?,?,?,?,'佐藤','Ａ')"),
                   {no, QStringLiteral("顧客") + QString::number(no), kind, mail, switches, switches, switches, switches,
                    switches, switches});
    }
    void addSent(qint64 cust, qint64 property, const QString& rent, bool rentChange, bool guided = false) {
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,氏名,希望番号,賃料,賃料変更Flg,案内,"
                                  "賃料変更送信回数) VALUES (?,?,?,1,?,?,?,2)"),
                   {cust, property, QStringLiteral("顧客") + QString::number(cust), rent, rentChange, guided});
    }
    void addWish(qint64 cust, int wish, double rentMax) {
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料max) VALUES (?,?,0,?)"),
                   {cust, wish, rentMax});
    }
    void addProperty(qint64 no, int cls) {
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類) VALUES (?,?)"), {no, cls});
    }
    static QString text(FlexGrid* g, int row, const QString& key) { return g->TextMatrix(row, g->ColIndex(key)); }
    // A real click (or double click) on a cell.
    static void click(FlexGrid* g, int row, const QString& key, bool twice = false) {
        const QRect r = g->visualRect(g->model()->index(row - 1, g->ColIndex(key) - 1));
        if (twice)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        else
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }
    static void touch(const QString& systemPath) {
        const QString path = AppEnv::nativePath(systemPath);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    template <class T>
    static T* child(QWidget* w, const QString& name) {
        T* c = w->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }

    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType savedConfig;
    QWidget owner;
    QStringList messages, titles, viewerCalls;
};

TEST_F(EstMatchWindow, OpensForTheShownPropertyAndShowsTheRegisterAgainAtClose) {
    touch(ImageObject().DrawPath(123));  // the sheet's layout file alone
    fEstMatch* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), StoreContext().AddCaptionInfo(QStringLiteral("物件－顧客情報マッチング")));
    EXPECT_EQ(child<QLineEdit>(w, u"TxBukNo"_qs)->text(), u"123"_qs);
    EXPECT_EQ(child<QLineEdit>(w, u"TxBukkenNm"_qs)->text(), u"テストハイツ 101"_qs);
    EXPECT_FALSE(child<QLineEdit>(w, u"TxBukkenCode"_qs)->isVisible());  // BCodeMode 0
    EXPECT_EQ(w->BukkenKeyCaption, u"物件番号"_qs);
    // one existing slot: the single item 図面, ticked
    EXPECT_TRUE(child<FlexGrid>(w, u"fgGazou"_qs)->isVisible());
    EXPECT_FALSE(child<QLabel>(w, u"Label1"_qs)->isVisible());
    ASSERT_EQ(w->ImageChoiceList()->CheckItems()->Count(), 1);
    EXPECT_TRUE(w->IsImageChecked(u"図面"_qs));
    EXPECT_TRUE(w->IsImageKindChecked(u"図面"_qs, false));
    EXPECT_FALSE(w->IsImageChecked(u"写真1"_qs));
    // no customer matches: the header row only; the empty state shows 16 numbered rows
    FlexGrid* m = w->matchedList();
    EXPECT_EQ(m->Rows(), 1);
    EXPECT_EQ(child<QLabel>(w, u"TxBkSrch"_qs)->text(), u"0人"_qs);
    w->ClearMatchList();
    EXPECT_EQ(m->Rows(), 17);
    EXPECT_EQ(m->TextMatrix(16, 0), u"16"_qs);
    EXPECT_EQ(m->Cols(), 18);
    EXPECT_EQ(w->sentList()->Cols(), 26);
    EXPECT_FALSE(m->ColHidden(m->ColIndex(u"顧客番号"_qs)));
    EXPECT_TRUE(m->ColHidden(m->ColIndex(u"顧客コード"_qs)));
    EXPECT_EQ(child<QLineEdit>(w, u"txtDeadlineDate"_qs)->text(), u"2016/07/05"_qs);
    EXPECT_FALSE(owner.isVisible());
    // a second opening brings the same window forward
    QWidget* again = nullptr;
    WindowRegistry::open(QStringLiteral("fEstMatch"), FeatureRequest{.menu = &owner}, again);
    EXPECT_EQ(again, w);
    closeWindow(w);
    EXPECT_TRUE(owner.isVisible());
}

TEST_F(EstMatchWindow, TheTabKeyWalksTheFourteenControlsInTheirOrder) {
    addProperty(123, 0);
    fEstMatch* w = open();
    const QStringList& order = fEstMatch::TabOrderNames();
    ASSERT_EQ(order.size(), 14);
    for (int i = 0; i < order.size(); ++i) {
        auto* c = w->findChild<QWidget*>(order[i]);
        ASSERT_NE(c, nullptr) << order[i].toStdString();
        EXPECT_EQ(VbControl::tabIndex(c), i) << order[i].toStdString();
        EXPECT_TRUE(VbControl::tabStop(c)) << order[i].toStdString();
    }
    for (const char* name : {"VSFlexGrid1", "VSFlexGrid2", "TxBukNo", "cmbCompulsion"}) {
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(VbControl::tabStop(c)) << name;
    }
}

TEST_F(EstMatchWindow, TheWindowHasItsIcon) {
    addProperty(123, 0);
    fEstMatch* w = open();
    EXPECT_FALSE(w->windowIcon().isNull());
}

TEST_F(EstMatchWindow, ImageChoicesFollowTheExistingSlots) {
    {
        fEstMatch* w = open();  // no image at all
        EXPECT_TRUE(child<QLabel>(w, u"Label1"_qs)->isVisible());
        EXPECT_EQ(child<QLabel>(w, u"Label1"_qs)->text(), u"この物件は画像が未登録です！"_qs);
        EXPECT_FALSE(child<FlexGrid>(w, u"fgGazou"_qs)->isVisible());
        EXPECT_FALSE(w->IsImageChecked(u"図面"_qs));
        closeWindow(w);
    }
    for (int slot : {4, 13, 2})
        touch(ImageObject().SlotFilePath(123, slot, 0, PublishFlag::No, 0));
    fEstMatch* w = open();
    QStringList names;
    for (const auto& item : *w->ImageChoiceList()->CheckItems())
        names << item->Name() + (item->Value().toBool() ? u"*"_qs : QString());
    EXPECT_EQ(names, (QStringList{u"間取2"_qs, u"写真1"_qs, u"写真6"_qs}));
    EXPECT_FALSE(w->ImageExists[10]);  // the movie slot never counts
    w->ImageChoiceList()->CheckItems()->Item(1)->setValue(true);
    EXPECT_TRUE(w->IsImageKindChecked(u"間取"_qs, true));
    EXPECT_FALSE(w->IsImageKindChecked(u"間取"_qs, false));
    auto* all = child<QPushButton>(w, u"rbnAllSelect"_qs);
    // the toggle stands alone in a small frame of its own
    auto* frame = qobject_cast<QFrame*>(all->parentWidget());
    ASSERT_NE(frame, nullptr);
    EXPECT_NE(frame->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(frame->findChildren<QWidget*>().size(), 1);
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(all->text(), u"全解除"_qs);
    EXPECT_TRUE(w->IsImageChecked(u"写真6"_qs));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(all->text(), u"全選択"_qs);
    EXPECT_FALSE(w->IsImageKindChecked(u"写真"_qs, true));
}

TEST_F(EstMatchWindow, PlacementOfEntry33AndTheLeastSize) {
    struct Case {
        int left;
        bool applied;
    };
    for (const Case& c : {Case{-299, true}, Case{-300, false}, Case{1500, true}}) {
        WindowPlacement p;
        p.Left = c.left;
        p.Top = 300;
        p.Width = 16000;
        p.Height = 11000;
        p.State = 0;
        WindowStateTable[fEstMatch::kWindowEntry] = p;
        fEstMatch* w = open();
        // a window taken left of the screen is shown at its edge's left, one kept stays on it
        if (c.left > 0)
            EXPECT_EQ(w->x(), 100);
        else if (c.applied)
            EXPECT_LT(w->x(), 0) << c.left;
        else
            EXPECT_GE(w->x(), 0) << c.left;
        EXPECT_EQ(w->width(), qRound(16000 / 15.0));
        closeWindow(w);
    }
    // below 1000 x 700 pixels of the outer window (its frame included) it springs back
    fEstMatch* w = open();
    w->resize(600, 400);
    EXPECT_EQ(w->frameGeometry().width(), 1000);
    EXPECT_EQ(w->frameGeometry().height(), 700);
    // a window closed minimised stores only its state
    const WindowPlacement before = WindowStateTable[fEstMatch::kWindowEntry];
    w->move(40, 40);
    w->setWindowState(Qt::WindowMinimized);
    closeWindow(w);
    const WindowPlacement& after = WindowStateTable[fEstMatch::kWindowEntry];
    EXPECT_EQ(after.State, 1);
    EXPECT_EQ(after.Left, before.Left);
    EXPECT_EQ(after.Width, before.Width);
    w = open();
    EXPECT_FALSE(w->windowState().testFlag(Qt::WindowMinimized));
}

// The splitter starts at its design left and ends 3 pixels from the right and bottom
// edges; the close button and the image kinds end 20 pixels from the right edge.
TEST_F(EstMatchWindow, TheSplitterAndTheCloseButtonKeepTheirEdges) {
    fEstMatch* w = open();
    w->show();
    for (const QSize size : {QSize(1000, 700), QSize(1300, 900)}) {
        w->resize(size);
        QCoreApplication::processEvents();
        const QWidget* split = child<QWidget>(w, u"ssSplit"_qs);
        const QRect s = split->geometry();
        EXPECT_EQ(s.left(), 120 / TwipsPerPixel);
        EXPECT_EQ(w->width() - (s.right() + 1), 3);
        EXPECT_EQ(w->height() - (s.bottom() + 1), 3);
        const QWidget* closeButton = child<QWidget>(w, u"pbClose"_qs);
        const QRect close(closeButton->mapTo(w, QPoint(0, 0)), closeButton->size());
        EXPECT_EQ(w->width() - (close.right() + 1), 20);
        EXPECT_EQ(close.top(), 0);
        // the image kinds, or the notice in their place when the property has no image
        const QWidget* kinds = child<QWidget>(w, u"fgGazou"_qs);
        if (kinds->isHidden())
            kinds = child<QWidget>(w, u"Label1"_qs);
        EXPECT_EQ(w->width() - (kinds->mapTo(w, QPoint(kinds->width(), 0)).x()), 20);
        const QWidget* name = child<QWidget>(w, u"TxBukkenNm"_qs);
        EXPECT_EQ(w->width() - name->mapTo(w, QPoint(name->width(), 0)).x(), 120);
        // each result box lies one pixel under its count label down to its frame's
        // bottom, as wide as the frame; the caption stands beside the count
        const struct {
            const char16_t *frame, *caption, *count, *box;
        } results[] = {{u"frMatch", u"Lab前回送信", u"TxSend", u"rtxtSend"},
                       {u"frSend", u"Lab前回再送", u"TxZuSend", u"rtxtResend"}};
        for (const auto& r : results) {
            SCOPED_TRACE(QString::fromUtf16(r.frame).toStdString());
            const QWidget* frame = child<QWidget>(w, QString::fromUtf16(r.frame));
            const QWidget* count = child<QWidget>(w, QString::fromUtf16(r.count));
            const QWidget* box = child<QWidget>(w, QString::fromUtf16(r.box));
            EXPECT_EQ(child<QWidget>(w, QString::fromUtf16(r.caption))->y(), count->y());
            EXPECT_EQ(box->geometry(), QRect(0, count->geometry().bottom() + 2, frame->width(),
                                             frame->height() - (count->geometry().bottom() + 2)));
        }
    }
}

TEST_F(EstMatchWindow, MailerOptionsOnlyWithTheOwnMailer) {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.writeNumber(u"Option"_qs, u"EstMatchSendMailCategory"_qs, 5);
    cfg.writeNumber(u"Option"_qs, u"EstMatchCreateSchedule"_qs, 1);
    const SettingsFile dat(SettingsPaths::sysDatFile());
    dat.writeNumber(u"MatchingProperty"_qs, u"MailSendType"_qs, 7);  // out of range reads as 0
    dat.write(u"Panel-33"_qs, u"Height"_qs, u"abc"_qs);              // not a number: the least height
    {
        fEstMatch* w = open();  // mode 0
        for (const char16_t* name : {u"chkAllToOrBcc(0)", u"chkAllToOrBcc(1)", u"chkCreateSchedule", u"pbReload"})
            EXPECT_FALSE(child<QWidget>(w, QString::fromUtf16(name))->isVisible()) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(child<QComboBox>(w, u"cmbMailType"_qs)->currentIndex(), 0);
        child<QRadioButton>(w, u"chkAllToOrBcc(0)"_qs)->setChecked(true);
        closeWindow(w);
        const SettingsReader after(SettingsPaths::sysCfgFile());
        EXPECT_EQ(after.readLong(u"Option"_qs, u"EstMatchSendMailCategory"_qs, 0), 5);
        EXPECT_GE(SettingsReader(SettingsPaths::sysDatFile()).readLong(u"Panel-33"_qs, u"Height"_qs, 0),
                  fEstMatch::kPaneMinTwips - 15);
    }
    ConfigSetting.OutlookMode = 2;
    fEstMatch* w = open();
    EXPECT_TRUE(child<QRadioButton>(w, u"chkAllToOrBcc(1)"_qs)->isChecked());
    EXPECT_TRUE(child<QCheckBox>(w, u"chkCreateSchedule"_qs)->isChecked());
    EXPECT_FALSE(child<QPushButton>(w, u"pbReload"_qs)->isEnabled());
    child<QCheckBox>(w, u"chkCreateSchedule"_qs)->setChecked(false);
    closeWindow(w);
    const SettingsReader after(SettingsPaths::sysCfgFile());
    EXPECT_EQ(after.readLong(u"Option"_qs, u"EstMatchSendMailCategory"_qs, 0), 1);
    EXPECT_EQ(after.readLong(u"Option"_qs, u"EstMatchCreateSchedule"_qs, 9), 0);
}

TEST_F(EstMatchWindow, EachPaneHasItsToolRowOverTheListAndTheResultFrameBelowIt) {
    fEstMatch* w = open();
    w->show();
    QCoreApplication::processEvents();
    const auto rect = [w](const QString& name) {
        auto* c = child<QWidget>(w, name);
        return QRect(c->mapTo(w, QPoint(0, 0)), c->size());
    };
    const struct {
        const char16_t *tool, *list, *bar, *frame;
        int gap;
    } panes[] = {{u"RbnAllSend", u"VSFlexGrid1", u"pgbMatch", u"frMatch", 90 / TwipsPerPixel},
                 {u"RbnAllRept", u"VSFlexGrid2", u"pgbSend", u"frSend", 1}};
    for (const auto& p : panes) {
        const QString list = QString::fromUtf16(p.list);
        SCOPED_TRACE(list.toStdString());
        const QRect tool = rect(QString::fromUtf16(p.tool)), grid = rect(list), bar = rect(QString::fromUtf16(p.bar)),
                    frame = rect(QString::fromUtf16(p.frame));
        EXPECT_GE(grid.top(), tool.bottom() + p.gap) << "the pane's gap below the tool row";
        EXPECT_LE(grid.top(), tool.bottom() + p.gap + 6);
        EXPECT_EQ(bar.top(), grid.bottom() + 1) << "the progress bar right under the list";
        EXPECT_GT(frame.top(), tool.bottom()) << "the result frame starts below the tool row";
        EXPECT_LE(frame.top(), tool.bottom() + 2) << "the list's gap is not the frame's";
        EXPECT_EQ(frame.left(), grid.right() + 1);
    }
    // the design sizes
    const struct {
        const char16_t* name;
        int width, height;  // twips
    } sizes[] = {{u"pbClose", 1335, 615},   {u"pbTxSend", 1515, 555},  {u"pbTxZuSend", 1815, 555},
                 {u"pbFuyou", 1275, 555},   {u"RbnAllSend", 855, 405}, {u"RbnAllRept", 855, 405},
                 {u"TxBukNo", 1530, 375}};
    for (const auto& c : sizes)
        EXPECT_EQ(child<QWidget>(w, QString::fromUtf16(c.name))->size(), QSize(c.width / TwipsPerPixel, c.height / TwipsPerPixel))
            << QString::fromUtf16(c.name).toStdString();
    EXPECT_EQ(child<QWidget>(w, u"fgGazou"_qs)->height(), 885 / TwipsPerPixel);
    EXPECT_EQ(child<QWidget>(w, u"TxBukkenNm"_qs)->height(), 375 / TwipsPerPixel);
    // the design corners: the commands, the image kinds (or the notice in their place) and
    // the splitter
    const QWidget* gazou = child<QWidget>(w, u"fgGazou"_qs);
    const struct {
        const char16_t* name;
        int left, top;  // twips
    } corners[] = {{u"TxBukNo", 1680, 60},
                   {u"TxBukkenNm", 3600, 60},  // the code box hidden (BCodeMode 0)
                   {u"pbTxSend", 120, 1200},
                   {u"pbTxZuSend", 1800, 1200},
                   {u"pbFuyou", 3840, 1200},
                   {gazou->isHidden() ? u"Label1" : u"fgGazou", 7995, 960},
                   {u"ssSplit", 120, 2040}};
    for (const auto& c : corners)
        EXPECT_EQ(rect(QString::fromUtf16(c.name)).topLeft(), QPoint(c.left / TwipsPerPixel, c.top / TwipsPerPixel))
            << QString::fromUtf16(c.name).toStdString();
    closeWindow(w);
}

TEST_F(EstMatchWindow, ResultPreviewHidesBothResultFrames) {
    fEstMatch* w = open();
    auto* toggle = child<QPushButton>(w, u"rbnResultPrev"_qs);
    const int before = w->matchedList()->width();
    toggle->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(toggle->text(), u"送信結果表示"_qs);
    EXPECT_FALSE(child<QFrame>(w, u"frMatch"_qs)->isVisible());
    EXPECT_FALSE(child<QFrame>(w, u"frSend"_qs)->isVisible());
    EXPECT_GT(w->matchedList()->width(), before);  // the list takes the freed width
    // ... up to one pixel short of its pane's right edge, in both panes
    for (const auto& [list, pane] : {std::pair{static_cast<QWidget*>(w->matchedList()), u"frmMacth"_qs},
                                     std::pair{static_cast<QWidget*>(w->sentList()), u"frmSend"_qs}}) {
        const QWidget* frame = child<QWidget>(w, pane);
        EXPECT_EQ(frame->width() - list->mapTo(frame, QPoint(list->width(), 0)).x(), 1) << pane.toStdString();
    }
    closeWindow(w);
    EXPECT_EQ(SettingsReader(SettingsPaths::sysCfgFile()).readLong(u"EMatch"_qs, u"ResultPrev"_qs, 0), 1);
    w = open();
    EXPECT_FALSE(child<QFrame>(w, u"frMatch"_qs)->isVisible());
}

TEST_F(EstMatchWindow, SentListRowsAndTheRentChangeKind) {
    addProperty(123, 0);
    addCustomer(7, u"a@example.jp"_qs, true);
    addCustomer(8, u"b@example.jp"_qs, true);
    addSent(7, 123, u"8.5万円"_qs, false, true);
    addSent(8, 123, u"85000"_qs, true);
    addSent(9, 124, u"1"_qs, true);  // another property
    db.execute(QStringLiteral("UPDATE 送信済みリスト SET 賃料変更送信回数=NULL WHERE 顧客番号=7"));
    addCustomer(10, u"c@example.jp"_qs, true);
    addWish(10, 1, 80000);
    fEstMatch* w = open();
    FlexGrid* s = w->sentList();
    ASSERT_EQ(s->Rows(), 3);
    EXPECT_EQ(text(s, 1, u"賃料変更送信回数"_qs), u"回"_qs) << "a Null count";
    EXPECT_EQ(child<QLabel>(w, u"TxFinSrch"_qs)->text(), u"2人"_qs);
    EXPECT_EQ(text(s, 1, u"賃料"_qs), u"8.5万円"_qs);
    EXPECT_EQ(text(s, 2, u"賃料"_qs), u"85,000"_qs);
    EXPECT_EQ(text(s, 1, u"案内"_qs), u"済"_qs);
    EXPECT_EQ(text(s, 1, u"賃料変更フラグ"_qs), QString());
    EXPECT_EQ(text(s, 2, u"賃料変更フラグ"_qs), u"賃料変更"_qs);
    EXPECT_FALSE(s->CellPicture(2, s->ColIndex(u"賃料変更フラグ"_qs)).isNull());
    EXPECT_EQ(text(s, 2, u"賃料変更送信回数"_qs), u"2回"_qs);
    EXPECT_EQ(text(s, 1, u"担当者"_qs), u"佐藤"_qs);
    EXPECT_EQ(text(s, 1, u"顧客ﾗﾝｸ"_qs), u"Ａ"_qs);
    EXPECT_EQ(s->CellBackColor(1, s->ColIndex(u"顧客番号"_qs)), 8421631);

    // a marked matched row loses its mark when the rent-change kind hides the list
    FlexGrid* m = w->matchedList();
    ASSERT_EQ(m->Rows(), 2);
    EXPECT_EQ(text(m, 1, u"顧客番号"_qs), u"10"_qs);
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"rbnSelectMail(4)"_qs)->click();
    EXPECT_EQ(w->SendMailKind, 1);
    ASSERT_EQ(s->Rows(), 2);
    EXPECT_EQ(text(s, 1, u"顧客番号"_qs), u"8"_qs);
    EXPECT_EQ(child<QLabel>(w, u"TxBkSrch"_qs)->text(), u"0人"_qs);
    EXPECT_TRUE(m->RowHidden(1));
    EXPECT_EQ(text(m, 1, u"送信"_qs), QString());
    EXPECT_TRUE(m->CellPicture(1, m->ColIndex(u"送信"_qs)).isNull());
    EXPECT_FALSE(child<QPushButton>(w, u"rbnSelectMail(0)"_qs)->isChecked());

    // a property that is no longer of class 0 shows no rent-change rows
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件分類=1 WHERE 物件番号=123"));
    w->LoadSentList(true);
    EXPECT_EQ(s->Rows(), 1);
    EXPECT_EQ(child<QLabel>(w, u"TxFinSrch"_qs)->text(), u"0人"_qs);
    child<QPushButton>(w, u"rbnSelectMail(0)"_qs)->click();
    EXPECT_EQ(w->SendMailKind, 0);
    EXPECT_EQ(s->Rows(), 3);
    EXPECT_FALSE(m->RowHidden(1));
}

TEST_F(EstMatchWindow, MarksGuideRankAndViewer) {
    addProperty(123, 0);
    addCustomer(7, QString(), false);           // no address, no switch
    addCustomer(8, u"b@example.jp"_qs, false);  // mailable
    addSent(7, 123, QString(), false);
    addSent(8, 123, QString(), false);
    addSent(9, 123, QString(), false);          // the customer was deleted
    addCustomer(17, QString(), false);          // not yet sent, in the matched list
    addCustomer(18, u"d@example.jp"_qs, false);
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 氏名フリガナ='ア' WHERE 顧客番号=17"));
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 氏名フリガナ='イ' WHERE 顧客番号=18"));
    addWish(17, 1, 80000);
    addWish(18, 1, 70000);  // refuses 75,000
    addWish(18, 3, 80000);
    fEstMatch* w = open();
    w->show();
    FlexGrid* m = w->matchedList();
    ASSERT_EQ(m->Rows(), 3);
    EXPECT_EQ(text(m, 1, u"顧客番号"_qs), u"17"_qs);
    EXPECT_EQ(text(m, 2, u"希望"_qs), u"3"_qs);
    EXPECT_EQ(text(m, 2, u"賃料"_qs), u"75,000円"_qs);
    EXPECT_EQ(text(m, 2, u"業者名"_qs), u"元付不動産"_qs);
    EXPECT_EQ(child<QLabel>(w, u"TxBkSrch"_qs)->text(), u"2人"_qs);
    // who cannot be mailed goes between empty and 不要 and is told why
    click(m, 1, u"送信"_qs);
    EXPECT_EQ(text(m, 1, u"送信"_qs), u"不要"_qs);
    EXPECT_EQ(m->toolTip(), u"顧客番号 : 17はメールアドレスが未設定です"_qs);
    click(m, 1, u"送信"_qs);
    EXPECT_EQ(text(m, 1, u"送信"_qs), QString());
    m->setTextMatrix(1, m->ColIndex(u"送信"_qs), u"送信"_qs);  // marked before the address went
    click(m, 1, u"送信"_qs);
    EXPECT_EQ(text(m, 1, u"送信"_qs), u"不要"_qs);
    QStringList cycle;
    for (int i = 0; i < 3; ++i) {
        click(m, 2, u"送信"_qs);
        cycle << text(m, 2, u"送信"_qs);
    }
    EXPECT_EQ(cycle, (QStringList{u"送信"_qs, u"不要"_qs, QString()}));
    click(m, 0, u"送信"_qs);  // the header row changes nothing
    click(m, 2, u"顧客番号"_qs, true);
    EXPECT_EQ(viewerCalls, QStringList{u"18/3"_qs});

    FlexGrid* s = w->sentList();
    click(s, 1, u"案内"_qs);
    EXPECT_EQ(text(s, 1, u"案内"_qs), u"済"_qs);
    click(s, 1, u"再送"_qs);  // no address: the mark stays empty
    EXPECT_EQ(text(s, 1, u"再送"_qs), QString());
    click(s, 2, u"再送"_qs);
    EXPECT_EQ(text(s, 2, u"再送"_qs), u"再送"_qs);
    click(s, 2, u"ﾗﾝｸ"_qs);
    auto* rank = child<QComboBox>(w, u"CobRank"_qs);
    ASSERT_TRUE(rank->isVisible());
    EXPECT_EQ(rank->count(), 13);
    rank->setCurrentIndex(3);  // Ｃ
    child<QLineEdit>(w, u"TxBukkenNm"_qs)->setFocus();
    w->CobRank_LostFocus();  // the focus loss as the window gets it offscreen
    EXPECT_FALSE(rank->isVisible());
    EXPECT_EQ(text(s, 2, u"ﾗﾝｸ"_qs), u"Ｃ"_qs);
    click(s, 3, u"顧客番号"_qs, true);
    EXPECT_EQ(messages, QStringList{u"顧客番号：9は「削除」されています！！"_qs});
    EXPECT_EQ(titles, QStringList{u"顧客情報チェック"_qs});
    EXPECT_EQ(viewerCalls.size(), 1);
    click(s, 2, u"顧客番号"_qs, true);
    EXPECT_EQ(viewerCalls.last(), u"8/1"_qs);
    // closing writes the rank and guide marks back
    closeWindow(w);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,ランク,案内 FROM 送信済みリスト ORDER BY 顧客番号"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs[u"顧客番号"].text() + u'|' + rs[u"ランク"].text() + u'|' + (rs[u"案内"].toBool() ? u"1"_qs : u"0"_qs);
    EXPECT_EQ(rows, (QStringList{u"7||1"_qs, u"8|Ｃ|0"_qs, u"9||0"_qs}));
}

// A switch to another window and back leaves the rank edit open, unwritten; leaving the
// box for another control of the window ends it and writes the rank.
TEST_F(EstMatchWindow, AWindowSwitchDoesNotEndTheRankEdit) {
    addProperty(123, 0);
    for (qint64 c : {7, 8}) {
        addCustomer(c, u"a@example.jp"_qs, false);
        addSent(c, 123, QString(), false);
    }
    fEstMatch* w = open();
    InputTest::showActive(w);
    FlexGrid* s = w->sentList();
    click(s, 2, u"ﾗﾝｸ"_qs);
    auto* rank = child<QComboBox>(w, u"CobRank"_qs);
    ASSERT_TRUE(rank->isVisible());
    rank->setFocus(Qt::MouseFocusReason);
    rank->setCurrentIndex(3);  // Ｃ
    QWidget other;
    other.resize(120, 40);
    InputTest::showActive(&other);
    EXPECT_TRUE(rank->isVisible());
    InputTest::showActive(w);
    EXPECT_TRUE(rank->isVisible());
    EXPECT_EQ(text(s, 2, u"ﾗﾝｸ"_qs), QString());
    QLineEdit* name = child<QLineEdit>(w, u"TxBukkenNm"_qs);
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, name->mapTo(w, QPoint(4, 4)));
    QApplication::processEvents();
    EXPECT_FALSE(rank->isVisible());
    EXPECT_EQ(text(s, 2, u"ﾗﾝｸ"_qs), u"Ｃ"_qs);
}

// A rank the list does not hold (older data, a half-width letter) opens the box without
// a current entry; leaving it without a choice keeps the cell and the stored rank.
TEST_F(EstMatchWindow, ARankNotInTheListIsKeptWhenNothingIsChosen) {
    addProperty(123, 0);
    for (qint64 c : {7, 8}) {
        addCustomer(c, u"a@example.jp"_qs, false);
        addSent(c, 123, QString(), false);
    }
    db.execute(QStringLiteral("UPDATE 送信済みリスト SET ランク='A' WHERE 顧客番号=8"));
    fEstMatch* w = open();
    InputTest::showActive(w);
    FlexGrid* s = w->sentList();
    ASSERT_EQ(text(s, 2, u"ﾗﾝｸ"_qs), u"A"_qs);
    click(s, 2, u"ﾗﾝｸ"_qs);
    auto* rank = child<QComboBox>(w, u"CobRank"_qs);
    ASSERT_TRUE(rank->isVisible());
    EXPECT_EQ(rank->currentIndex(), -1);
    QLineEdit* name = child<QLineEdit>(w, u"TxBukkenNm"_qs);
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, name->mapTo(w, QPoint(4, 4)));
    QApplication::processEvents();
    EXPECT_FALSE(rank->isVisible());
    EXPECT_EQ(text(s, 2, u"ﾗﾝｸ"_qs), u"A"_qs);
    closeWindow(w);
    EXPECT_EQ(db.openRecordset(QStringLiteral("SELECT ランク FROM 送信済みリスト WHERE 顧客番号=8"))[u"ランク"].text(), u"A"_qs);
}

// Opening the rank box and leaving it without a choice keeps the stored rank, also one
// that is not among the box's entries.
TEST_F(EstMatchWindow, LeavingTheRankBoxUnchosenKeepsTheRank) {
    const QString cases[] = {u"A"_qs, u"Ｂ"_qs, QString()};
    for (const QString& stored : cases) {
        db.execute(QStringLiteral("DELETE FROM 送信済みリスト"));
        db.execute(QStringLiteral("DELETE FROM 顧客マスタ"));
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        addProperty(123, 0);
        addCustomer(8, u"a@example.jp"_qs, false);
        addSent(8, 123, QString(), false);
        db.execute(QStringLiteral("UPDATE 送信済みリスト SET ランク=?"), {stored});
        fEstMatch* w = open();
        InputTest::showActive(w);
        FlexGrid* s = w->sentList();
        ASSERT_EQ(text(s, 1, u"ﾗﾝｸ"_qs), stored);
        click(s, 1, u"ﾗﾝｸ"_qs);
        auto* rank = child<QComboBox>(w, u"CobRank"_qs);
        ASSERT_TRUE(rank->isVisible()) << stored.toStdString();
        QLineEdit* name = child<QLineEdit>(w, u"TxBukkenNm"_qs);
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, name->mapTo(w, QPoint(4, 4)));
        QApplication::processEvents();
        EXPECT_FALSE(rank->isVisible()) << stored.toStdString();
        EXPECT_EQ(text(s, 1, u"ﾗﾝｸ"_qs), stored);
        closeWindow(w);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT ランク FROM 送信済みリスト"));
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs[u"ランク"].text(), stored);
    }
}

// The rows move while the rank box is open (the list sorted on its ranks): the pick goes
// to the customer whose cell was clicked, on the list and in the stored list, when the
// box is left by a click elsewhere.
TEST_F(EstMatchWindow, ARankPickedWhileTheListIsSortedGoesToTheClickedCustomer) {
    addProperty(123, 0);
    const std::pair<qint64, QString> stored[] = {{7, u"Ｂ"_qs}, {8, u"Ａ"_qs}, {9, u"Ｃ"_qs}};
    for (const auto& [c, rank] : stored) {
        addCustomer(c, u"a@example.jp"_qs, false);
        addSent(c, 123, QString(), false);
        db.execute(QStringLiteral("UPDATE 送信済みリスト SET ランク=? WHERE 顧客番号=?"), {rank, c});
    }
    fEstMatch* w = open();
    InputTest::showActive(w);
    FlexGrid* s = w->sentList();
    const int row = s->FindRow(u"7"_qs, 1, s->ColIndex(u"顧客番号"_qs));
    ASSERT_GE(row, 1);
    click(s, row, u"ﾗﾝｸ"_qs);
    auto* rank = child<QComboBox>(w, u"CobRank"_qs);
    ASSERT_TRUE(rank->isVisible());
    rank->setCurrentIndex(rank->findText(u"Ｄ"_qs)); // the pick in the open list
    ASSERT_EQ(rank->currentText(), u"Ｄ"_qs);
    s->Sort(s->ColIndex(u"ﾗﾝｸ"_qs), FlexGrid::SortAscending);
    QLineEdit* name = child<QLineEdit>(w, u"TxBukkenNm"_qs);
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, name->mapTo(w, QPoint(4, 4)));
    QApplication::processEvents();
    ASSERT_NE(s->FindRow(u"7"_qs, 1, s->ColIndex(u"顧客番号"_qs)), row); // the sort moved the customer
    EXPECT_FALSE(rank->isVisible());
    QStringList shown;
    for (int r = 1; r < s->Rows(); ++r)
        shown << text(s, r, u"顧客番号"_qs) + u'|' + text(s, r, u"ﾗﾝｸ"_qs);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{u"7|Ｄ"_qs, u"8|Ａ"_qs, u"9|Ｃ"_qs}));
    closeWindow(w);
    ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 顧客番号,ランク FROM 送信済みリスト ORDER BY 顧客番号"));
    QStringList rows;
    for (; !rs.eof(); rs.moveNext())
        rows << rs[u"顧客番号"].text() + u'|' + rs[u"ランク"].text();
    EXPECT_EQ(rows, (QStringList{u"7|Ｄ"_qs, u"8|Ａ"_qs, u"9|Ｃ"_qs}));
}

TEST_F(EstMatchWindow, TheRankBoxTakesTheBackgroundOfItsRow) {
    addProperty(123, 0);
    for (qint64 c : {7, 8}) {
        addCustomer(c, u"a@example.jp"_qs, false);
        addSent(c, 123, QString(), false);
    }
    fEstMatch* w = open();
    w->show();
    FlexGrid* s = w->sentList();
    s->setBackColorAlternate(0xC0FFC0);  // the list's colour of every other row
    auto* rank = child<QComboBox>(w, u"CobRank"_qs);
    const QColor own = s->palette().color(QPalette::Base), other = s->palette().color(QPalette::AlternateBase);
    ASSERT_NE(own, other);
    const std::pair<int, QColor> cases[] = {{1, own}, {2, other}};
    for (const auto& [row, color] : cases) {
        click(s, row, u"ﾗﾝｸ"_qs);
        ASSERT_TRUE(rank->isVisible()) << row;
        EXPECT_EQ(rank->palette().color(QPalette::Base), color) << row;
        EXPECT_EQ(rank->palette().color(QPalette::Button), color) << row;
        w->CobRank_LostFocus();
    }
}

TEST_F(EstMatchWindow, RunListsTheFirstAcceptingWishOfOrdinaryCustomers) {
    addProperty(123, 0);
    addCustomer(1, u"a@example.jp"_qs, true);
    addCustomer(2, u"b@example.jp"_qs, true, 1);  // not an ordinary customer
    addCustomer(3, u"c@example.jp"_qs, true);     // already sent
    addCustomer(4, u"d@example.jp"_qs, true);
    for (qint64 c : {1, 2, 3})
        addWish(c, 1, 80000);
    addWish(4, 1, 60000);
    addWish(4, 3, 80000);
    addWish(4, 5, 90000);
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料max) VALUES (1,2,-1,90000)"));
    addSent(3, 123, QString(), false);
    fEstMatch* w = open();
    FlexGrid* m = w->matchedList();
    QStringList rows;
    for (int r = 1; r < m->Rows(); ++r)
        rows << m->TextMatrix(r, 0) + u'|' + text(m, r, u"顧客番号"_qs) + u'|' + text(m, r, u"希望"_qs) + u'|' +
                    text(m, r, u"送信"_qs);
    EXPECT_EQ(rows, (QStringList{u"1|1|1|"_qs, u"2|4|3|"_qs}));
    EXPECT_EQ(child<QLabel>(w, u"TxBkSrch"_qs)->text(), u"2人"_qs);
    EXPECT_EQ(m->CellBackColor(1, m->ColIndex(u"顧客番号"_qs)), 8421631);
}

// The bars move while the wishes are read, also when none accepts the property; an
// error in the wish test leaves the list cut back to its header row, not the numbered
// empty rows.
TEST_F(EstMatchWindow, TheBarsFollowTheWishReadingAndAFailedTestLeavesTheHeaderRow) {
    addProperty(123, 0);
    for (qint64 c : {1, 2, 3}) {
        addCustomer(c, u"a@example.jp"_qs, true);
        addWish(c, 1, 50000);  // below the rent: no match
    }
    fEstMatch* w = open();
    FlexGrid* m = w->matchedList();
    auto* bar = child<QProgressBar>(w, u"pgbMatch"_qs);
    QList<int> seen;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&seen](int v) { seen << v; });
    child<QPushButton>(w, u"pbReload"_qs)->click();
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(m->Rows(), 1);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(*std::max_element(seen.begin(), seen.end()), std::min(3 * (5300 / 3), bar->maximum()));
    EXPECT_EQ(bar->value(), 0);

    db.execute(u"DROP TABLE 顧客希望管理"_qs);
    child<QPushButton>(w, u"pbReMacth"_qs)->click();  // the re-match of the hand-added panel
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"エラー番号："_qs));
    EXPECT_EQ(m->Rows(), 1);
    EXPECT_EQ(bar->value(), 0);
}

// An error while the wishes are read ends the run with its box; the customers found
// before it stay listed and the count keeps its previous text.
TEST_F(EstMatchWindow, AnErrorWhileTheWishesAreReadKeepsTheCustomersFoundBefore) {
    addProperty(123, 0);
    for (qint64 c : {1, 2, 3}) {
        addCustomer(c, u"a@example.jp"_qs, true);
        addWish(c, 1, 90000);
    }
    fEstMatch* w = open();
    FlexGrid* m = w->matchedList();
    ASSERT_EQ(m->Rows(), 4);
    auto* count = child<QLabel>(w, u"TxBkSrch"_qs);
    count->setText(u"前回"_qs);
    // once the second wish is being read (the bar's second step), the database stops
    // its next step once
    static bool interrupt = false;
    interrupt = false;
    int steps = 0;
    sqlite3* handle = db.connection()->handle();
    auto* bar = child<QProgressBar>(w, u"pgbMatch"_qs);
    const QMetaObject::Connection moved = QObject::connect(bar, &QProgressBar::valueChanged, bar, [handle, &steps](int v) {
        if (v <= 0 || ++steps != 2)
            return;
        interrupt = true;
        sqlite3_progress_handler(handle, 1, [](void*) { return std::exchange(interrupt, false) ? 1 : 0; }, nullptr);
    });
    messages.clear();
    child<QPushButton>(w, u"pbReload"_qs)->click();
    QObject::disconnect(moved);
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"エラー番号："_qs)) << messages[0].toStdString();
    // the third customer's wish was not read: the two before it are listed
    ASSERT_EQ(m->Rows(), 3) << messages[0].toStdString();
    EXPECT_EQ(m->TextMatrix(1, m->ColIndex(u"顧客番号"_qs)), u"1"_qs);
    EXPECT_EQ(m->TextMatrix(2, m->ColIndex(u"顧客番号"_qs)), u"2"_qs);
    EXPECT_EQ(count->text(), u"前回"_qs);
    EXPECT_EQ(bar->value(), 0);
}

// The run asks the database only for wishes whose rent bounds can hold the property's rent
// (75,000 + parking 10,000 + common 5,000, each counted by the wish's switches): a wish on
// either side of every edge, and wishes stored out of their number order.
TEST_F(EstMatchWindow, RunKeepsEveryWishTheRentBoundsCanAccept) {
    MatchSource().Chusya = 10000;
    MatchSource().Kanrihi = 5000;
    addProperty(123, 0);
    struct Case {
        qint64 cust;
        QVariant min, max;
        bool parking, common;
        bool listed;
    };
    const QVariant null;
    const std::vector<Case> cases = {
        {1, 75000, null, false, false, true},   {2, 75001, null, false, false, false},
        {3, 90000, null, true, true, true},     {4, 90001, null, true, true, false},
        {5, null, 75000, false, false, true},   {6, null, 74999, false, false, false},
        {7, null, 85000, true, false, true},    {8, null, 84999, true, false, false},
        {9, -1, -1, false, false, false},       {10, 0, null, false, false, true},
        {11, null, 0, false, false, false},     {12, 80000, 80000, false, true, true},
    };
    for (const Case& c : cases) {
        addCustomer(c.cust, u"x@example.jp"_qs, true);
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min,賃料max,駐車場料金込み,"
                                  "共益費_管理費込み) VALUES (?,1,0,?,?,?,?)"),
                   {c.cust, c.min, c.max, c.parking, c.common});
    }
    // customer 20: wish 4 stored before wish 2; both accept, wish 2 is listed
    addCustomer(20, u"y@example.jp"_qs, true);
    addWish(20, 4, 90000);
    addWish(20, 2, 90000);
    addWish(20, 1, 1000);
    fEstMatch* w = open();
    FlexGrid* m = w->matchedList();
    QMap<qint64, QString> listed;
    for (int r = 1; r < m->Rows(); ++r)
        listed.insert(text(m, r, u"顧客番号"_qs).toLongLong(), text(m, r, u"希望"_qs));
    for (const Case& c : cases)
        EXPECT_EQ(listed.contains(c.cust), c.listed) << "customer " << c.cust;
    EXPECT_EQ(listed.value(20), u"2"_qs);
}

// The tsubo rent, area and line conditions the run asks of the database, on either side of
// each edge (property: tsubo 9,000, area 25.5, lines 3 and 12); every wish also bounds the
// rent, so a condition it does not set leaves it listed.
TEST_F(EstMatchWindow, RunKeepsEveryWishTheTsuboAreaAndLineCanAccept) {
    EstMatchSource& p = MatchSource();
    p.TuboChinryo = 9000;
    p.Menseki = 25.5;
    p.Lines = {3, 12, -1};
    p.Stations = {5, 10, -1};
    p.Walk = {8, 3, -1};
    addProperty(123, 0);
    struct Case {
        const char16_t* column;
        QVariant value;
        bool listed;
    };
    const QVariant null;
    const std::vector<Case> cases = {
        {u"坪賃料min", 9000, true},   {u"坪賃料min", 9000.5, false}, {u"坪賃料min", -1, true},
        {u"坪賃料min", -0.5, true},   {u"坪賃料min", null, true},    {u"坪賃料max", 9000, true},
        {u"坪賃料max", 8999.5, false}, {u"坪賃料max", 0, false},     {u"坪賃料max", -1, true},
        {u"面積min", 25.5, true},     {u"面積min", 25.6, false},     {u"面積max", 25.5, true},
        {u"面積max", 25.4, false},    {u"面積max", null, true},      {u"沿線番号", 3, true},
        {u"沿線番号", 12, true},      {u"沿線番号", 2.5, true},      {u"沿線番号", 3.49, true},
        {u"沿線番号", 3.5, false},    {u"沿線番号", 11.5, true},     {u"沿線番号", 12.5, false},
        {u"沿線番号", 4, false},      {u"沿線番号", -0.5, true},     {u"沿線番号", -0.4, false},
        {u"沿線番号", -1, true},      {u"沿線番号", null, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const qint64 cust = qint64(i) + 1;
        addCustomer(cust, u"x@example.jp"_qs, true);
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料max,") + QString::fromUtf16(cases[i].column) +
                       QStringLiteral(") VALUES (?,1,0,80000,?)"),
                   {cust, cases[i].value});
    }
    fEstMatch* w = open();
    FlexGrid* m = w->matchedList();
    QSet<qint64> listed;
    for (int r = 1; r < m->Rows(); ++r)
        listed.insert(text(m, r, u"顧客番号"_qs).toLongLong());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(listed.contains(qint64(i) + 1), cases[i].listed)
            << QString::fromUtf16(cases[i].column).toStdString() << " " << cases[i].value.toString().toStdString();
}

// Generated wishes through the run against each customer's wishes read whole, one by one
// in wish order until the first that accepts.
TEST_F(EstMatchWindow, RunListsWhatReadingEachCustomersWishesWholeFinds) {
    EstMatchSource& p = MatchSource();
    p.Syubetu = 0;
    p.SyumokuCode = QStringLiteral("10");
    p.Kanrihi = 5000;
    p.MadoriCode = 102;
    p.Menseki = 25.5;
    p.Seireki = QStringLiteral("2010/04");
    p.Address1 = QStringLiteral("東京都渋谷区神南");
    p.Lines = {3, 12, -1};
    p.Stations = {5, 10, -1};
    p.Walk = {8, 3, -1};
    p.Kai = QStringLiteral("2");
    addProperty(123, 0);
    MatchRng rng(46u);
    ldb::Transaction tx(db);
    for (qint64 c = 1; c <= 300; ++c) {
        addCustomer(c, u"x@example.jp"_qs, true);
        WishArray hopes;
        for (int k = 0; k < 5; ++k)
            hopes[std::size_t(k)] = MatchingData::generateWish(rng).wish;
        WishStorage::SaveHopeRecords(db, std::int32_t(c), hopes);
    }
    tx.commit();
    fEstMatch* w = open();
    const EstWishContext context{.TokusenCount = w->TokusenCount, .TokusyokuCount = w->TokusyokuCount,
                                 .Evaluation = false, .Today = Clock::today()};
    QStringList expected;
    for (qint64 c = 1; c <= 300; ++c) {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM 顧客希望管理 WHERE 顧客番号=? AND 物件種別<>-1 ORDER BY 希望番号"),
            ldb::RecordsetKind::Snapshot, 0, {c});
        for (; !rs.eof(); rs.moveNext())
            if (IsWishMatched(WishFromRecord(rs), MatchSource(), context)) {
                expected << QString::number(c) + u'|' + rs[u"希望番号"].text();
                break;
            }
        rs.close();
    }
    FlexGrid* m = w->matchedList();
    QStringList listed;
    for (int r = 1; r < m->Rows(); ++r)
        listed << text(m, r, u"顧客番号"_qs) + u'|' + text(m, r, u"希望"_qs);
    EXPECT_GT(expected.size(), 20);
    EXPECT_EQ(listed, expected);
}

// Three matched customers 21 (mailable), 22 (no address, no switch), 23 (mailable).
class EstMatchRecording : public EstMatchWindow {
protected:
    void SetUp() override {
        EstMatchWindow::SetUp();
        addProperty(123, 0);
        MatchSource().Bunrui = 2;
        addCustomer(21, u"a@example.jp"_qs, true);
        addCustomer(22, QString(), false);
        addCustomer(23, u"c@example.jp"_qs, false);
        for (qint64 c : {21, 22, 23})
            addWish(c, 2, 80000);
        w = open();
        m = w->matchedList();
        ASSERT_EQ(m->Rows(), 4);
    }
    QStringList stored() {
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 顧客番号,ランク,帯送信,成約済送信,希望番号,面積 FROM 送信済みリスト ORDER BY 顧客番号"));
        QStringList out;
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"顧客番号"].text() + u'|' + rs[u"ランク"].text() + u'|' + rs[u"帯送信"].text() + u'|' +
                       (rs[u"成約済送信"].toBool() ? u"1"_qs : u"0"_qs) + u'|' + rs[u"希望番号"].text();
        return out;
    }
    fEstMatch* w = nullptr;
    FlexGrid* m = nullptr;
};

TEST_F(EstMatchRecording, AFailingRowRecordsNothing) {
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 2, u"送信"_qs, u"不要"_qs);
    failWritesWhen(db, u"送信済みリスト"_qs, "INSERT", u"NEW.顧客番号=22"_qs);
    EXPECT_ANY_THROW(w->RecordSendResults(2, 0, -1));
    EXPECT_TRUE(stored().isEmpty());  // the first row is gone with the second
    EXPECT_TRUE(child<QTextEdit>(w, u"rtxtSend"_qs)->toPlainText().isEmpty());
}

TEST_F(EstMatchRecording, BandResultsAndTheirLines) {
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 2, u"送信"_qs, u"不要"_qs);
    EXPECT_EQ(w->RecordSendResults(2, 0, -1), 2);
    EXPECT_EQ(stored(), (QStringList{u"21||16/06/14|1|2"_qs, u"22|不||1|2"_qs}));
    EXPECT_EQ(child<QTextEdit>(w, u"rtxtSend"_qs)->toPlainText(),
              u"000021 : 2 :  [ 帯送信 ] : 顧客21 様\n000022 : 2 :  [ 帯不要 ] : 顧客22 様\n"_qs);
    EXPECT_EQ(child<QLabel>(w, u"TxSend"_qs)->text(), u"2人"_qs);
    EXPECT_EQ(w->RecordSendResults(1, 5, -1), 0);  // another mode records nothing
}

TEST_F(EstMatchRecording, SelectAllAndTheUnneededCommand) {
    w->setMark(m, 3, u"送信"_qs, u"不要"_qs);
    auto* all = child<QPushButton>(w, u"RbnAllSend"_qs);
    all->click();
    EXPECT_EQ(all->text(), u"ﾘｾｯﾄ"_qs);
    QStringList marks;
    for (int r = 1; r < m->Rows(); ++r)
        marks << text(m, r, u"送信"_qs);
    EXPECT_EQ(marks, (QStringList{u"送信"_qs, QString(), u"送信"_qs}));  // the hand-set 不要 is overwritten
    EXPECT_EQ(m->CellPictureAlignment(1, m->ColIndex(u"送信"_qs)), 1) << "the mark's icon left, centred";
    all->click();
    EXPECT_EQ(all->text(), u"全送信"_qs);
    EXPECT_EQ(text(m, 1, u"送信"_qs), QString());

    child<QPushButton>(w, u"pbFuyou"_qs)->click();
    EXPECT_EQ(messages, QStringList{u"送信しない顧客を選択してください！！"_qs});
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 2, u"送信"_qs, u"不要"_qs);
    child<QPushButton>(w, u"pbFuyou"_qs)->click();
    EXPECT_EQ(stored(), QStringList{u"22|不||1|2"_qs});
    EXPECT_EQ(child<QLabel>(w, u"TxSend"_qs)->text(), u"1件"_qs);
    // both lists reloaded: 22 is in the sent list now and out of the matched list
    EXPECT_EQ(w->sentList()->Rows(), 2);
    EXPECT_EQ(m->Rows(), 3);
    w->ReloadPending = true;
    child<QPushButton>(w, u"pbFuyou"_qs)->click();
    EXPECT_EQ(titles.last(), u"警告"_qs);
}

// Hand-added customers: entries of one kind, appended after the matched customers with
// wish 0 unless already listed.
TEST_F(EstMatchWindow, HandAddedCustomersAreAppendedOnce) {
    addProperty(123, 0);
    addCustomer(1, u"a@example.jp"_qs, true);
    addWish(1, 1, 80000);
    addCustomer(2, u"b@example.jp"_qs, true, 2);  // a stopped customer can be added by hand
    addCustomer(3, u"c@example.jp"_qs, true);
    addCustomer(4, u"d@example.jp"_qs, true);
    addSent(4, 123, QString(), false);
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 氏名='田中',氏名フリガナ='タナカ' WHERE 顧客番号 IN (2,3,4)"));
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 氏名='山田',顧客コード='ABC12' WHERE 顧客番号=1"));
    fEstMatch* w = open();
    auto* kinds = child<QComboBox>(w, u"cmbCompulsion"_qs);
    auto* box = child<QLineEdit>(w, u"txtCustName"_qs);
    auto* entries = child<QListWidget>(w, u"vsCompulsion"_qs);
    auto* names = child<QTreeWidget>(w, u"lvwCust"_qs);
    child<QPushButton>(w, u"pbCustNumSet"_qs)->click();
    EXPECT_TRUE(child<QFrame>(w, u"ssCustNumSet"_qs)->isVisible());

    kinds->setCurrentIndex(2);
    box->setText(u"田"_qs);
    QStringList offered;
    for (int i = 0; i < names->topLevelItemCount(); ++i)
        offered << names->topLevelItem(i)->text(0);
    EXPECT_EQ(offered, (QStringList{QString(), u"山田"_qs, u"田中"_qs}));  // an empty first item, each name once
    EXPECT_TRUE(names->isVisible());
    // Up on the first name moves to the empty item; only Up there hides the list
    names->setCurrentItem(names->topLevelItem(1));
    QTest::keyClick(names, Qt::Key_Up);
    EXPECT_TRUE(names->isVisible());
    names->setCurrentItem(names->topLevelItem(0));
    QTest::keyClick(names, Qt::Key_Up);
    EXPECT_FALSE(names->isVisible());
    box->clear();
    box->setText(u"田"_qs);
    ASSERT_TRUE(names->isVisible());
    box->setText(u"田中'"_qs);  // a pasted apostrophe is dropped
    EXPECT_EQ(box->text(), u"田中"_qs);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(entries->count(), 1);
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_FALSE(names->isVisible());

    child<QPushButton>(w, u"pbReMacth"_qs)->click();
    FlexGrid* m = w->matchedList();
    QStringList rows;
    for (int r = 1; r < m->Rows(); ++r)
        rows << text(m, r, u"顧客番号"_qs) + u'|' + text(m, r, u"希望"_qs);
    // 1 matched, 2 and 3 by name (4 is in the sent list)
    EXPECT_EQ(rows, (QStringList{u"1|1"_qs, u"2|0"_qs, u"3|0"_qs}));
    EXPECT_EQ(child<QLabel>(w, u"TxBkSrch"_qs)->text(), u"3人"_qs);
    EXPECT_FALSE(child<QFrame>(w, u"ssCustNumSet"_qs)->isVisible());
    child<QPushButton>(w, u"pbReMacth"_qs)->click();
    EXPECT_EQ(m->Rows(), 4);  // not added a second time

    // another kind empties the list without asking; codes ignore letter case
    kinds->setCurrentIndex(1);
    EXPECT_EQ(entries->count(), 0);
    EXPECT_TRUE(messages.isEmpty());
    box->setText(u"ABC12"_qs);
    child<QPushButton>(w, u"pbAdd"_qs)->click();
    box->setText(u"abc12"_qs);
    child<QPushButton>(w, u"pbAdd"_qs)->click();
    EXPECT_EQ(messages, QStringList{u"既に追加されています。"_qs});
    EXPECT_EQ(titles.last(), u"追加不可"_qs);
    for (int i = 1; i < fEstMatch::kMaxCompulsion; ++i) {
        box->setText(u"C"_qs + QString::number(i));
        child<QPushButton>(w, u"pbAdd"_qs)->click();
    }
    EXPECT_EQ(entries->count(), 30);
    box->setText(u"abc12"_qs);  // a 31st entry, even a duplicate, is over the limit
    child<QPushButton>(w, u"pbAdd"_qs)->click();
    EXPECT_EQ(messages.last(), u"追加できるのは30人までです。"_qs);
    EXPECT_EQ(entries->count(), 30);
    kinds->setCurrentIndex(3);
    for (int i = 0; i <= fEstMatch::kMaxCompulsion; ++i) {
        box->setText(u"社"_qs + QString::number(i));
        child<QPushButton>(w, u"pbAdd"_qs)->click();
    }
    EXPECT_EQ(messages.last(), u"追加できるのは30社までです。"_qs);
}

// A hand-added customer number is a whole number in range; a pasted text that is not
// (too many digits, an exponent) is refused and gives no term.
TEST_F(EstMatchWindow, HandAddedNumbersOutOfRangeAreRefused) {
    addProperty(123, 0);
    addCustomer(5, u"e@example.jp"_qs, true);
    fEstMatch* w = open();
    auto* box = child<QLineEdit>(w, u"txtCustName"_qs);
    auto* entries = child<QListWidget>(w, u"vsCompulsion"_qs);
    child<QComboBox>(w, u"cmbCompulsion"_qs)->setCurrentIndex(0);
    for (const QString& pasted : {u"123456789012345678901"_qs, u"1e30"_qs, u"5x"_qs}) {
        messages.clear();
        box->setText(pasted);
        child<QPushButton>(w, u"pbAdd"_qs)->click();
        EXPECT_EQ(messages, QStringList{u"顧客番号は数字で入力してください。"_qs}) << pasted.toStdString();
        EXPECT_EQ(entries->count(), 0) << pasted.toStdString();
        EXPECT_TRUE(box->text().isEmpty());
    }
    box->setText(u" 5"_qs);
    child<QPushButton>(w, u"pbAdd"_qs)->click();
    ASSERT_EQ(entries->count(), 1);
    child<QPushButton>(w, u"pbReMacth"_qs)->click();
    EXPECT_EQ(text(w->matchedList(), 1, u"顧客番号"_qs), u"5"_qs);
}

// Ctrl+Z (26) and Ctrl+Backspace (127) reach the hand entry's filter as typed codes: a
// customer number takes digits only and refuses both; a code or a name takes anything but
// the apostrophe, so both keep their meaning there (Ctrl+Backspace deletes the word, Ctrl+Z
// undoes).
TEST_F(EstMatchWindow, TheHandEntryRefusesCtrlZAndCtrlBackspaceForANumberOnly) {
    addProperty(123, 0);
    fEstMatch* w = open();
    child<QPushButton>(w, u"pbCustNumSet"_qs)->click();
    auto* kind = child<QComboBox>(w, u"cmbCompulsion"_qs);
    auto* box = child<QLineEdit>(w, u"txtCustName"_qs);
    expectHandEntryControlKeys(kind, box, {{0, "15", true}, {1, "K5", false}, {2, "yamada", false}});
}

// A digit typed into the hand list moves its selection nowhere, so 削除 removes the entry
// the user picked.
TEST_F(EstMatchWindow, ATypedDigitLeavesTheHandListSelection) {
    addProperty(123, 0);
    fEstMatch* w = open();
    child<QPushButton>(w, u"pbCustNumSet"_qs)->click();
    child<QComboBox>(w, u"cmbCompulsion"_qs)->setCurrentIndex(0);
    auto* box = child<QLineEdit>(w, u"txtCustName"_qs);
    for (const QString& no : {u"15"_qs, u"27"_qs, u"31"_qs}) {
        box->setText(no);
        child<QPushButton>(w, u"pbAdd"_qs)->click();
    }
    auto* entries = child<QListWidget>(w, u"vsCompulsion"_qs);
    ASSERT_EQ(entries->count(), 3);
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, entries->visualItemRect(entries->item(0)).center());
    ASSERT_EQ(entries->selectedItems(), QList<QListWidgetItem*>{entries->item(0)});
    QTest::keyClick(entries, Qt::Key_2);
    QTest::keyClick(entries, Qt::Key_3);
    EXPECT_EQ(entries->selectedItems(), QList<QListWidgetItem*>{entries->item(0)});
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbYes); });
    child<QPushButton>(w, u"pbDel"_qs)->click();
    QStringList left;
    for (int i = 0; i < entries->count(); ++i)
        left << entries->item(i)->text();
    EXPECT_EQ(left, (QStringList{u"27"_qs, u"31"_qs}));
}

// A text typed into a code or name entry stays a quoted value of the query.
TEST_F(EstMatchWindow, HandAddedTextsStayValues) {
    addProperty(123, 0);
    addCustomer(5, u"e@example.jp"_qs, true, 1);
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 顧客コード='K''5' WHERE 顧客番号=5"));
    fEstMatch* w = open();
    child<QComboBox>(w, u"cmbCompulsion"_qs)->setCurrentIndex(1);
    auto* entries = child<QListWidget>(w, u"vsCompulsion"_qs);
    entries->addItem(u"x' OR 1=1 OR '"_qs);
    int count = 0;
    w->AddCompulsionCustomers(count);
    EXPECT_EQ(count, 0);
    entries->addItem(u"K'5"_qs);
    w->AddCompulsionCustomers(count);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(w->SearchCustomerNames(u"顧客番号) FROM 顧客マスタ --"_qs, QString()));  // not one of the two columns
    // A typed "[" is a character of the name: the look-up runs and finds nobody.
    EXPECT_TRUE(w->SearchCustomerNames(u"氏名"_qs, u"[山"_qs));
}

// A resend writes the row's cells back into the first record of the pair.
TEST_F(EstMatchWindow, ResendUpdatesTheFirstRecordOfThePair) {
    addProperty(123, 0);
    MatchSource().Bunrui = 1;
    addSent(7, 123, u"70000"_qs, true);
    addSent(7, 123, u"60000"_qs, true);  // a second record of the same pair
    addSent(8, 123, QString(), true);
    fEstMatch* w = open();
    child<QPushButton>(w, u"rbnSelectMail(4)"_qs)->click();
    FlexGrid* s = w->sentList();
    ASSERT_EQ(s->Rows(), 4);
    EXPECT_FALSE(w->RecordResend(4, 0));  // beyond the last row
    const int row = text(s, 1, u"顧客番号"_qs) == u"7" ? 1 : 2;
    s->setTextMatrix(row, s->ColIndex(u"ﾗﾝｸ"_qs), u"Ｂ"_qs);
    s->setTextMatrix(row, s->ColIndex(u"帯送信"_qs), u"16/06/14"_qs);
    EXPECT_TRUE(w->RecordResend(row, 0));
    EXPECT_EQ(text(s, row, u"賃料変更送信回数"_qs), u"3回"_qs);
    EXPECT_TRUE(text(s, row, u"賃料変更フラグ"_qs).isEmpty());
    ldb::Recordset rs = db.openRecordset(QStringLiteral(
        "SELECT ランク,帯送信,賃料変更送信回数,賃料変更Flg,商談中送信 FROM 送信済みリスト WHERE 顧客番号=7"));
    QStringList stored;
    for (; !rs.eof(); rs.moveNext())
        stored << rs[u"ランク"].text() + u'|' + rs[u"帯送信"].text() + u'|' + rs[u"賃料変更送信回数"].text() + u'|' +
                      (rs[u"賃料変更Flg"].toBool() ? u"1"_qs : u"0"_qs) + u'|' + (rs[u"商談中送信"].toBool() ? u"1"_qs : u"0"_qs);
    rs.close();
    EXPECT_EQ(stored, (QStringList{u"Ｂ|16/06/14|3|0|1"_qs, u"||2|1|0"_qs}));
    EXPECT_EQ(child<QTextEdit>(w, u"rtxtResend"_qs)->toPlainText(), u"000007 :  [ 帯再送 ] : 顧客7 様\n"_qs);

    // the normal kind leaves count and flag alone; kind -1 writes no line
    child<QPushButton>(w, u"rbnSelectMail(0)"_qs)->click();
    const int other = text(s, 1, u"顧客番号"_qs) == u"8" ? 1 : 2;
    EXPECT_TRUE(w->RecordResend(other, -1));
    rs = db.openRecordset(QStringLiteral("SELECT 賃料変更送信回数,賃料変更Flg FROM 送信済みリスト WHERE 顧客番号=8"));
    EXPECT_EQ(rs[u"賃料変更送信回数"].text(), u"2"_qs);
    EXPECT_TRUE(rs[u"賃料変更Flg"].toBool());
    rs.close();
    EXPECT_EQ(child<QTextEdit>(w, u"rtxtResend"_qs)->toPlainText().count(u'\n'), 1);
}

// Band sending through the default mail program: customers 41 (PC address), 42 (only a
// mobile address), 43 (no address) on the matched list.
class LauncherSpy : public Launcher {
public:
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        programs << program;
        args << arguments;
        return 4711;
    }
    bool openUrl(const QUrl&) override { return true; }
    bool openDocument(const QString&) override { return true; }
    QStringList programs;
    QList<QStringList> args;
};

class RuleSpy : public IScheduleRules {
public:
    bool ScheduleRuleApply(std::int16_t, const QString& custNo, const QString&, bool applyAll, const QString& anchors,
                           const QString&) override {
        calls << custNo + (applyAll ? u"|all|"_qs : u"|ask|"_qs) + anchors;
        return result || confirming.contains(custNo);
    }
    QStringList calls;
    bool result = false;
    QStringList confirming;  // customers whose rules are confirmed when result is false
};

class EstMatchBand : public EstMatchWindow {
protected:
    void SetUp() override {
        EstMatchWindow::SetUp();
        savedFolder = QDir::currentPath();  // the send runs make the application folder current
        ConfigSetting.Company = u"テスト不動産"_qs;
        ConfigSetting.Email = u"office@example.jp"_qs;
        const QString mailer = bin.path() + u"/xdg-email"_qs;
        QFile f(mailer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        cMailOutlook::setMailProgram(mailer);
        script([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            return int(MsgBox::vbOK);
        });
        Launcher::setInstance(&launcher);
        IScheduleRules::setInstance(&rules);
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + QStringList(r.func.begin(), r.func.end()).join(u'|'); });
        fSignChoice::setChooser([](const fSignChoice& c, bool, bool) { return u"件名%1||||本文%1"_qs.arg(c.PhMode); });
        ASSERT_TRUE(QDir().mkpath(cMatchingTemplate::TemplateFolder()));
        for (int style : {1, 3})
            for (const QString& name : {cMatchingTemplate::FrameFileName(style), cMatchingTemplate::PartsFileName(style)}) {
                QFile t(cMatchingTemplate::TemplateFolder() + name + u".txt"_qs);
                ASSERT_TRUE(t.open(QIODevice::WriteOnly));
                t.write("band\r\n");
            }
        addProperty(123, 0);
        for (const char* values : {"41,'顧客41','ア',0,'a@example.jp',1,0,0,'',0,0,0",
                                   "42,'顧客42','イ',0,'',0,0,0,'m@example.jp',1,0,0",
                                   "43,'顧客43','ウ',0,'',0,0,0,'',0,0,0"})
            db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ,顧客種別,Email,Email送信,Email送信2,"
                                      "Email送信3,携帯Email,携帯送信,携帯送信2,携帯送信3) VALUES (") +
                       QString::fromUtf8(values) + u')');
        for (qint64 c : {41, 42, 43})
            addWish(c, 1, 80000);
        w = open();
        m = w->matchedList();
        ASSERT_EQ(m->Rows(), 4);
    }
    void TearDown() override {
        cMailOutlook::setMailProgram(QString());
        Launcher::setInstance(nullptr);
        IScheduleRules::setInstance(nullptr);
        fSignChoice::setChooser({});
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        EstMatchWindow::TearDown();
        QDir::setCurrent(savedFolder);
    }
    QString lastSent(qint64 cust) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 最終帯送信日,接客履歴 FROM 顧客マスタ WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {cust});
        const QString out = rs[u"最終帯送信日"].text() + u'|' + rs[u"接客履歴"].text().trimmed();
        rs.close();
        return out;
    }
    static QString after(const QStringList& a, const QString& option) { return a.value(a.indexOf(option) + 1); }
    // The question after a hand-over to the desktop mail program is answered with
    // wentOut and counted in wentOutAsked; every other box goes to answer.
    void script(std::function<int(const MsgBox::Request&)> answer) {
        MsgBox::setHandler([this, answer](const MsgBox::Request& r) {
            if (r.prompt.startsWith(u"メールを送信しましたか？"_qs)) {
                ++wentOutAsked;
                return wentOut;
            }
            return answer(r);
        });
    }
    // Customer 44 (r@example.jp) in the property's sent list with a rent change, and the
    // window opened again on it.
    void reopenWithARentChangedSentCustomer() {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,顧客種別,Email,Email送信) "
                                  "VALUES (44,'顧客44',0,'r@example.jp',1)"));
        addSent(44, 123, QString(), true);
        closeWindow(w);
        w = open();
        m = w->matchedList();
    }
    // Sends to customers 41 and 42, every question answered Yes.
    void sendToTheFirstTwoAnsweringYes() {
        script([this](const MsgBox::Request& r) {
            messages << r.prompt;
            return int(MsgBox::vbYes);
        });
        w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
        w->setMark(m, 2, u"送信"_qs, u"送信"_qs);
        child<QPushButton>(w, u"pbTxSend"_qs)->click();
    }

    QTemporaryDir bin;
    int wentOut = MsgBox::vbYes;
    int wentOutAsked = 0;
    LauncherSpy launcher;
    RuleSpy rules;
    bool savedLogging = false;
    QString savedFolder;
    QStringList log;
    fEstMatch* w = nullptr;
    FlexGrid* m = nullptr;
};

// An HTML band mail handed to the mail program (route 1): the plain template and signature
// text joined to the property list keeps its angle brackets and ampersands as text.
TEST_F(EstMatchBand, AnHtmlMailByTheMailProgramKeepsTheSignatureAsText) {
    ConfigSetting.OutlookMode = 1;
    fSignChoice::setChooser([](const fSignChoice& c, bool, bool) {
        return u"件名%1||||"_qs.arg(c.PhMode) + u"<ご案内>\r\nABC不動産 <info@abc.example> &copy 2016"_qs;
    });
    for (const QString& name : {cMatchingTemplate::FrameFileName(1), cMatchingTemplate::PartsFileName(1)}) {
        QFile t(cMatchingTemplate::TemplateFolder() + name + u".html"_qs);
        ASSERT_TRUE(t.open(QIODevice::WriteOnly));
        t.write("<p>band</p>\r\n");
    }
    child<QComboBox>(w, u"cmbMailType"_qs)->setCurrentIndex(1);
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    ASSERT_GE(launcher.args.size(), 1) << messages.join(u'/').toStdString();
    const QString body = after(launcher.args[0], u"--body"_qs);
    EXPECT_TRUE(body.contains(u"<ご案内>\nABC不動産 <info@abc.example> &copy 2016"_qs)) << body.toStdString();
}

TEST_F(EstMatchBand, BccHandOverThenRecording) {
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 2, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    ASSERT_EQ(launcher.args.size(), 2);  // one PC and one mobile hand-over
    EXPECT_EQ(after(launcher.args[0], u"--bcc"_qs), u"a@example.jp"_qs);
    EXPECT_EQ(launcher.args[0].count(u"--bcc"_qs), 1);
    EXPECT_TRUE(launcher.args[0].last().contains(u"office@example.jp"_qs));
    EXPECT_EQ(after(launcher.args[0], u"--subject"_qs), u"件名1"_qs);
    EXPECT_EQ(after(launcher.args[1], u"--bcc"_qs), u"m@example.jp"_qs);
    EXPECT_EQ(after(launcher.args[1], u"--subject"_qs), u"件名2"_qs);
    EXPECT_EQ(lastSent(41), u"2016/06/14|16/06/14 10:05 物件番号(123)：帯送信"_qs);
    EXPECT_EQ(lastSent(42), u"2016/06/14|16/06/14 10:05 物件番号(123)：帯送信"_qs);
    EXPECT_EQ(lastSent(43), u"|"_qs);
    EXPECT_EQ(w->sentList()->Rows(), 3);
    EXPECT_EQ(m->Rows(), 2);  // 43 stays
    EXPECT_EQ(rules.calls, (QStringList{u"41|ask|最終帯送信日"_qs, u"42|ask|最終帯送信日"_qs}));
    EXPECT_EQ(log, QStringList{u"帯送信|物件マスタ|顧客マッチング|2人分|物件No-123||||||"_qs});
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(wentOutAsked, 1);  // once for both hand-overs
    EXPECT_TRUE(child<QPushButton>(w, u"pbTxSend"_qs)->isEnabled());
}

// The mail program cannot tell whether the mails went out: a No to the question
// records nothing of the send.
TEST_F(EstMatchBand, ANoToTheWentOutQuestionRecordsNothing) {
    wentOut = MsgBox::vbNo;
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 2, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(launcher.args.size(), 2);
    EXPECT_EQ(wentOutAsked, 1);
    EXPECT_EQ(lastSent(41), u"|"_qs);
    EXPECT_EQ(lastSent(42), u"|"_qs);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(w->sentList()->Rows(), 1);
    EXPECT_EQ(m->Rows(), 4);
    EXPECT_TRUE(rules.calls.isEmpty());
}

// The last-sent dates only mark the send: when their stamp fails, the error is shown
// and the send is still logged and recorded.
TEST_F(EstMatchBand, AFailingDateStampStillRecordsTheSend) {
    failWritesWhen(db, u"顧客マスタ"_qs, "UPDATE", u"NEW.最終帯送信日 IS NOT OLD.最終帯送信日"_qs);
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(launcher.args.size(), 1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"エラー番号："_qs));
    EXPECT_EQ(log, QStringList{u"帯送信|物件マスタ|顧客マッチング|1人分|物件No-123||||||"_qs});
    EXPECT_EQ(lastSent(41), u"|16/06/14 10:05 物件番号(123)：帯送信"_qs);
    EXPECT_EQ(w->sentList()->Rows(), 2);
    EXPECT_EQ(m->Rows(), 3);
}

TEST_F(EstMatchBand, TheProgressBarsFollowTheRunAndTheSendAndGoBackToZero) {
    auto* upper = child<QProgressBar>(w, u"pgbMatch"_qs);
    auto* lower = child<QProgressBar>(w, u"pgbSend"_qs);
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->value(), 0);
    EXPECT_EQ(lower->value(), 0);
    QList<int> up, low;
    for (auto [bar, seen] : {std::pair{upper, &up}, std::pair{lower, &low}})
        QObject::connect(bar, &QProgressBar::valueChanged, bar, [this, bar, seen](int v) {
            const FlexGrid* list = bar->objectName() == u"pgbMatch" ? m : w->sentList();
            EXPECT_EQ(bar->maximum(), list->width() * TwipsPerPixel);  // the list's width in twips
            *seen << v;
        });
    child<QPushButton>(w, u"pbReload"_qs)->click();  // a new matching run
    EXPECT_GT(up.size(), 1);
    EXPECT_GT(low.size(), 1);
    // every customer read, in steps of 5300 / customers
    ldb::Recordset count = db.openRecordset(u"SELECT COUNT(*) FROM 顧客マスタ WHERE 顧客種別=0"_qs);
    const int customers = int(count.field(0).toLong());
    count.close();
    ASSERT_GT(customers, 0);
    EXPECT_EQ(*std::max_element(up.begin(), up.end()), std::min(customers * (5300 / customers), upper->maximum()));
    EXPECT_EQ(upper->value(), 0);
    EXPECT_EQ(lower->value(), 0);

    up.clear();
    low.clear();
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    ASSERT_EQ(launcher.args.size(), 1);
    EXPECT_GT(up.size(), 1) << "the check of the marks and the recording";
    EXPECT_EQ(upper->value(), 0);
    EXPECT_EQ(lower->value(), 0);
}

TEST_F(EstMatchBand, ANoAtACustomerQuestionStampsNobody) {
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 3, u"送信"_qs, u"送信"_qs);
    script([this](const MsgBox::Request& r) {
        messages << r.prompt;
        // the run is working: a timer tick keeps the send button off, a click starts nothing
        QTest::qWait(150);
        EXPECT_FALSE(child<QPushButton>(w, u"pbTxSend"_qs)->isEnabled());
        EXPECT_TRUE(w->SendRunning());
        w->pbTxSend_Click();
        return int(MsgBox::vbNo);
    });
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(messages, QStringList{u"顧客番号 : 43はメールアドレスかメール送信許可が未設定です！！\r\nこの顧客を除外し、処理を続行しますか？"_qs});
    EXPECT_TRUE(launcher.args.isEmpty());
    EXPECT_EQ(lastSent(41), u"|"_qs);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(text(m, 3, u"送信"_qs), QString());
    EXPECT_FALSE(w->SendRunning());
    EXPECT_TRUE(child<QPushButton>(w, u"pbTxSend"_qs)->isEnabled());
}

TEST_F(EstMatchBand, BulkScheduleQuestionAfterTheFirstConfirmedCustomer) {
    rules.result = true;
    sendToTheFirstTwoAnsweringYes();
    EXPECT_EQ(messages, QStringList{u"以降の顧客に対して一括でスケジュールを登録しますか。"_qs});
    EXPECT_EQ(rules.calls, (QStringList{u"41|ask|最終帯送信日"_qs, u"42|all|最終帯送信日"_qs}));
}

// No customer follows the one whose rules were confirmed: nothing to register at once.
TEST_F(EstMatchBand, RulesConfirmedOnTheLastCustomerAskNoBulkQuestion) {
    rules.confirming = {u"42"_qs};
    sendToTheFirstTwoAnsweringYes();
    EXPECT_FALSE(messages.contains(u"以降の顧客に対して一括でスケジュールを登録しますか。"_qs));
    EXPECT_EQ(rules.calls, (QStringList{u"41|ask|最終帯送信日"_qs, u"42|ask|最終帯送信日"_qs}));
}

// The mail was handed over: its last-sent date and the log entry stay whatever follows;
// a failing recording leaves the lists, the history and the result boxes as they were.
TEST_F(EstMatchBand, AFailingRecordingLeavesTheListsButNotTheHandedOverSend) {
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    failWritesWhen(db, u"送信済みリスト"_qs, "INSERT", u"NEW.顧客番号=41"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(launcher.args.size(), 1);
    EXPECT_EQ(lastSent(41), u"2016/06/14|"_qs);  // the date, no history line
    EXPECT_EQ(log, QStringList{u"帯送信|物件マスタ|顧客マッチング|1人分|物件No-123||||||"_qs});
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(u"エラー番号："_qs));
    EXPECT_TRUE(child<QTextEdit>(w, u"rtxtSend"_qs)->toPlainText().isEmpty());
    EXPECT_EQ(w->sentList()->Rows(), 1);
}

// No to "送信・案内済リストに移動しますか？" after the hand-over: the rows stay in the
// matched list, but the send is stamped and logged.
TEST_F(EstMatchBand, NoToTheMoveQuestionStillStampsAndLogsTheSend) {
    const auto restore = qScopeGuard([kept = ConfigSetting.SendListMode] { ConfigSetting.SendListMode = kept; });
    ConfigSetting.SendListMode = 1;
    script([this](const MsgBox::Request& r) {
        messages << r.prompt;
        return int(MsgBox::vbNo);
    });
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(launcher.args.size(), 1);
    EXPECT_EQ(messages, QStringList{u"送信・案内済リストに移動しますか？"_qs});
    EXPECT_EQ(lastSent(41), u"2016/06/14|"_qs);
    EXPECT_EQ(log, QStringList{u"帯送信|物件マスタ|顧客マッチング|1人分|物件No-123||||||"_qs});
    EXPECT_EQ(w->sentList()->Rows(), 1);
    EXPECT_EQ(m->Rows(), 4);
    EXPECT_TRUE(rules.calls.isEmpty());
}

// Image sending with 図面, 間取1 and 写真3 to a matched customer and a resent one.
class SheetDouble : public ISheetConverter {
public:
    QString ConvJPEG(const SheetConvertRequest& r) override {
        requests << QString::number(r.Number) + u'|' + r.Edition + u'|' + r.DeadlineDate;
        return made ? u"/sheet.jpg"_qs : QString();
    }
    QStringList requests;
    bool made = true;
};

// The sheet view an earlier sheet left loaded goes once the sheet is converted, as
// on the customer side; a conversion that made nothing unloads it as well.
TEST_F(EstMatchBand, TheSheetViewIsUnloadedAfterTheSheetConversion) {
    auto sheet = std::make_shared<SheetDouble>();
    ISheetConverter::install(sheet);
    const auto restore = qScopeGuard([] { ISheetConverter::install(nullptr); });
    touch(ImageObject().SlotFilePath(123, 3, 0, PublishFlag::No, 0));
    closeWindow(w);
    w = open();
    m = w->matchedList();
    for (bool made : {true, false}) {
        SCOPED_TRACE(made);
        sheet->made = made;
        dDrawView::instance();
        ASSERT_TRUE(mShellKt::IsFormLoaded(u"dDrawView"_qs));
        w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
        QTest::mouseClick(child<QPushButton>(w, u"pbTxZuSend"_qs), Qt::LeftButton);
        EXPECT_EQ(sheet->requests.size(), made ? 1 : 2);
        EXPECT_FALSE(mShellKt::IsFormLoaded(u"dDrawView"_qs));
        EXPECT_EQ(dDrawView::loaded(), nullptr);
    }
}

TEST_F(EstMatchBand, ImageSendStampsTheAttachedKinds) {
    auto sheet = std::make_shared<SheetDouble>();
    ISheetConverter::install(sheet);
    const auto restore = qScopeGuard([] { ISheetConverter::install(nullptr); });
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,顧客種別,Email,Email送信) VALUES (44,'顧客44',0,'r@example.jp',1)"));
    addSent(44, 123, QString(), false);
    for (int slot : {1, 3, 6})
        touch(ImageObject().SlotFilePath(123, slot, 0, PublishFlag::No, 0));
    closeWindow(w);
    w = open();
    m = w->matchedList();
    for (const auto& item : *w->ImageChoiceList()->CheckItems())
        item->setValue(true);  // 間取1, 図面 (ticked already), 写真3
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(w->sentList(), 1, u"再送"_qs, u"再送"_qs);
    // a deadline typed in another date form reaches the sheet as YYYY/MM/DD
    auto* deadline = child<QLineEdit>(w, u"txtDeadlineDate"_qs);
    deadline->selectAll();
    QTest::keyClicks(deadline, u"2016-7-5"_qs);
    child<QPushButton>(w, u"pbTxZuSend"_qs)->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    ASSERT_EQ(launcher.args.size(), 1);  // one PC mail to both customers
    EXPECT_EQ(launcher.args[0].count(u"--bcc"_qs), 2);
    EXPECT_EQ(launcher.args[0].count(u"--attach"_qs), 3);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 最終図面送信日,最終間取送信日,最終写真送信日,最終帯送信日,接客履歴 FROM 顧客マスタ WHERE 顧客番号=41"));
    EXPECT_EQ(rs[u"最終図面送信日"].text() + rs[u"最終間取送信日"].text() + rs[u"最終写真送信日"].text() + u'|' +
                  rs[u"最終帯送信日"].text(),
              u"2016/06/142016/06/142016/06/14|"_qs);
    EXPECT_EQ(rs[u"接客履歴"].text().trimmed(), u"16/06/14 10:05 物件番号(123)：図面・間取・写真送信"_qs);
    rs.close();
    rs = db.openRecordset(QStringLiteral("SELECT 接客履歴 FROM 顧客マスタ WHERE 顧客番号=44"));
    EXPECT_EQ(rs[u"接客履歴"].text().trimmed(), u"16/06/14 10:05 物件番号(123)：図面・間取・写真再送"_qs);
    rs.close();
    rs = db.openRecordset(QStringLiteral("SELECT 図面送信,間取送信,写真送信,帯送信 FROM 送信済みリスト WHERE 顧客番号=41"));
    EXPECT_EQ(rs[u"図面送信"].text() + rs[u"間取送信"].text() + rs[u"写真送信"].text() + u'|' + rs[u"帯送信"].text(),
              u"16/06/1416/06/1416/06/14|"_qs);
    rs.close();
    EXPECT_EQ(rules.calls, (QStringList{u"41|ask|最終図面送信日,最終間取送信日,最終写真送信日"_qs,
                                        u"44|ask|最終図面送信日,最終間取送信日,最終写真送信日"_qs}));

    EXPECT_EQ(sheet->requests, QStringList{u"123|C|2016/07/05"_qs});

    // a sheet the converter could not make counts as missing
    sheet->made = false;
    launcher.args.clear();
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxZuSend"_qs)->click();
    EXPECT_EQ(messages, QStringList{u"物件番号 : 123の図面データが登録されていません。\r\n物件マスタで図面を登録してください。"_qs});
    EXPECT_TRUE(launcher.args.isEmpty());
    sheet->made = true;
    messages.clear();

    // a file removed after the window was filled stops the run before anything is sent
    QFile::remove(AppEnv::nativePath(ImageObject().SlotFilePath(123, 6, 0, PublishFlag::No, 0)));
    launcher.args.clear();
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    child<QPushButton>(w, u"pbTxZuSend"_qs)->click();
    EXPECT_EQ(messages, QStringList{u"物件番号 : 123の写真3データが登録されていません。\r\n物件マスタで写真3を登録してください。"_qs});
    EXPECT_TRUE(launcher.args.isEmpty());
    EXPECT_TRUE(child<QPushButton>(w, u"pbTxZuSend"_qs)->isEnabled());
}

// One by one with the own mailer: the compose double "sends", the job is written and the
// companion sender started from the installation folder; the lists wait for 更新.
TEST_F(EstMatchBand, OneByOneHandsTheJobToTheCompanionSender) {
    closeWindow(w);
    ConfigSetting.OutlookMode = 2;
    SettingsFile(SettingsPaths::sysCfgFile()).write(u"Option"_qs, u"EstMatchSendMailCategory"_qs, u"1"_qs);
    QStringList composed;
    WindowRegistry::registerFactory<fMailSendRequest>([&composed](const FeatureRequest&, const fMailSendRequest& r) {
        composed << r.ToList + u'|' + r.BccList + u'|' + (r.isEachSend ? u"each"_qs : u"bcc"_qs) + u'|' +
                        QString::number(r.AllSendMode);
        if (r.Sent)
            *r.Sent = true;
        return static_cast<QWidget*>(nullptr);
    });
    const QString sender = QCoreApplication::applicationDirPath() + u"/q5_eachsender"_qs;
    // The built sender beside the tests is set aside while this test plays its absence.
    const QString kept = sender + u".kept"_qs;
    QFile::remove(kept);
    QFile::rename(sender, kept);
    const auto cleanup = qScopeGuard([&] {
        QFile::remove(sender);
        QFile::rename(kept, sender);
        WindowRegistry::unregisterFactory(u"fMailSend"_qs);
    });
    db.execute(QStringLiteral("UPDATE 顧客マスタ SET 氏名='<山田> \x16様' WHERE 顧客番号=41"));
    w = open();
    m = w->matchedList();
    ASSERT_TRUE(child<QRadioButton>(w, u"chkAllToOrBcc(1)"_qs)->isChecked());
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 2, u"送信"_qs, u"送信"_qs);

    child<QPushButton>(w, u"pbTxSend"_qs)->click();  // no sender installed: the job is written, the start fails
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(u"メール送信エラー\r\nErrNo : 53 "_qs)) << messages[0].toStdString();
    EXPECT_EQ(titles.value(0), u"メール送信"_qs);
    EXPECT_TRUE(QFileInfo::exists(AppEnv::nativePath(fEstMatch::SendResultJobPath())));
    EXPECT_TRUE(launcher.args.isEmpty());
    EXPECT_FALSE(w->ReloadPending);
    EXPECT_EQ(lastSent(41), u"|"_qs);

    QFile f(sender);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    composed.clear();
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(composed, (QStringList{u"テスト不動産 <office@example.jp>|a@example.jp|each|0"_qs,
                                     u"テスト不動産 <office@example.jp>|m@example.jp|each|1"_qs}));
    ASSERT_EQ(launcher.args.size(), 1);
    EXPECT_EQ(launcher.args[0], (QStringList{u"0"_qs, WindowsUserName(), u"num:"_qs, u"1"_qs, u"0"_qs}));
    EXPECT_TRUE(w->ReloadPending);
    EXPECT_EQ(lastSent(41), u"|"_qs);  // the companion sender records, this window does not
    EXPECT_TRUE(log.isEmpty());

    // the job: well-formed Shift_JIS, 19 property values, 22 per customer
    QFile job(AppEnv::nativePath(fEstMatch::SendResultJobPath()));
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    const QByteArray bytes = job.readAll();
    QFile golden(QStringLiteral(Q5TAV_TESTS_DIR "/matching/golden/SendResultList.xml"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_EQ(bytes, golden.readAll());
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"Shift-JIS\"?>"));
    QXmlStreamReader xml(TextCodec::fromCp932(bytes.mid(bytes.indexOf('\n') + 1)));
    QStringList records;
    int values = 0;
    QString name;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"Stock" || xml.name() == u"CustSendResultList") {
                if (!records.isEmpty())
                    records.last() += u':' + QString::number(values);
                records << xml.name().toString();
                values = 0;
            } else if (xml.name() != u"SendResultParam") {
                ++values;
                const QString text = xml.readElementText();
                if (xml.name() == u"CustName" && name.isEmpty())
                    name = text;
            }
        }
    }
    records.last() += u':' + QString::number(values);
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(records, (QStringList{u"Stock:19"_qs, u"CustSendResultList:22"_qs, u"CustSendResultList:22"_qs}));
    EXPECT_EQ(name, u"<山田> 様"_qs);

    // until 更新 the band send is refused
    messages.clear();
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(titles.last(), u"警告"_qs);
    w->pbReload_Click();
    EXPECT_FALSE(w->ReloadPending);
    EXPECT_TRUE(child<QTextEdit>(w, u"rtxtSend"_qs)->toPlainText().contains(u"[ 帯送信 ]"_qs));
}

// One by one through the compose window and the sender program against a mail server:
// the sender records what it really mailed (once), and 更新 shows the lists it left.
TEST_F(EstMatchBand, TheSenderRecordsWhatItMailedOnceAndTheReloadShowsIt) {
    closeWindow(w);
    FakeMail::SmtpServer server;
    server.rejectRecipients.insert("m@example.jp");  // customer 42's only mail is refused
    ConfigSetting.OutlookMode = 2;
    SettingsFile(SettingsPaths::sysCfgFile()).write(u"Option"_qs, u"EstMatchSendMailCategory"_qs, u"1"_qs);
    SettingsFile(SettingsPaths::userFile(u"SysMail.ini"_qs))
        .write(u"Property"_qs, u"UseAcountNo"_qs, u"1"_qs);
    {
        ldb::Database mail;
        mShellKt::OpenMainDatabase(mail, true);
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,規定,smtp,SMTPポート番号,Email,"
                                    "名前,タイムアウト) VALUES (1,0,'営業',-1,'127.0.0.1',?,'office@example.jp','営業部',5)"),
                     {QString::number(server.port())});
        mail.close();
    }
    fMailSend::registerWindow();
    // the user sends each compose window as it opens (PC addresses, then mobile ones)
    QSet<QWidget*> sent;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&sent] {
        for (const auto& c : TestWindows::topLevel<fMailSend>())
            if (c && c->isVisible() && !sent.contains(c.data())) {
                sent.insert(c.data());
                c->toolBar()->tool(QStringLiteral("ID_MAIL_SEND"))->trigger();
            }
    });
    user.start(10);
    const auto cleanup = qScopeGuard([] { WindowRegistry::unregisterFactory(u"fMailSend"_qs); });
    // customer 44 had the property before and gets it again
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,顧客種別,Email,Email送信) VALUES (44,'顧客44',0,'r@example.jp',1)"));
    addSent(44, 123, QString(), false);
    w = open();
    m = w->matchedList();
    w->setMark(m, 1, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 2, u"送信"_qs, u"送信"_qs);
    w->setMark(m, 3, u"送信"_qs, u"不要"_qs);
    w->setMark(w->sentList(), 1, u"再送"_qs, u"再送"_qs);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    user.stop();
    ASSERT_EQ(sent.size(), 2);
    ASSERT_EQ(launcher.args.size(), 1) << messages.join(u'/').toStdString();
    EXPECT_EQ(lastSent(41), u"|"_qs) << "nothing is recorded before the sender ran";

    // the sender, started as the window asked for
    const auto runSender = [&] {
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), AppEnv::nativePath(AppFolder()));
        run.setProcessEnvironment(env);
        run.start(launcher.programs.value(0), launcher.args[0]);
        EXPECT_TRUE(QTest::qWaitFor([&] { return run.state() == QProcess::NotRunning; }, 20000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().constData();
    };
    runSender();
    ASSERT_EQ(server.delivered.size(), 2);
    EXPECT_EQ(server.delivered[0].recipients, QList<QByteArray>{"a@example.jp"});
    EXPECT_EQ(server.delivered[1].recipients, QList<QByteArray>{"r@example.jp"});
    EXPECT_FALSE(QFile::exists(AppEnv::nativePath(fEstMatch::SendResultJobPath()))) << "the results are taken";

    const auto history = [this](qint64 cust) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 最終帯送信日,接客履歴 FROM 顧客マスタ WHERE 顧客番号=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {cust});
        const QStringList out{rs[u"最終帯送信日"].text(), rs[u"接客履歴"].text().trimmed()};
        rs.close();
        return out;
    };
    const auto sentRows = [this] {
        QStringList out;
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 顧客番号,ランク,帯送信 FROM 送信済みリスト WHERE 物件番号=123 ORDER BY 顧客番号"));
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"顧客番号"].text() + u'|' + rs[u"ランク"].text() + u'|' + rs[u"帯送信"].text();
        rs.close();
        return out;
    };
    const QStringList mailed = history(41);
    EXPECT_EQ(mailed.value(0), u"2016/06/14"_qs);
    EXPECT_EQ(mailed.value(1).count(u" 物件番号(123)：帯送信(自動)"_qs), 1) << mailed.value(1).toStdString();
    EXPECT_EQ(history(42), (QStringList{QString(), QString()})) << "a refused mail records nothing";
    EXPECT_EQ(sentRows(), (QStringList{u"41||16/06/14"_qs, u"43|不|"_qs, u"44||16/06/14"_qs}));
    const QStringList resent = history(44);
    EXPECT_EQ(resent.value(0), u"2016/06/14"_qs);
    EXPECT_EQ(resent.value(1).count(u" 物件番号(123)：帯再送(自動)"_qs), 1) << resent.value(1).toStdString();

    // 更新 once the sender's lock is gone: the marks in the result box, the lists rebuilt
    auto* reload = child<QPushButton>(w, u"pbReload"_qs);
    ASSERT_TRUE(QTest::qWaitFor([reload] { return reload->isEnabled(); }, 2000));
    reload->click();
    EXPECT_FALSE(w->ReloadPending);
    EXPECT_EQ(child<QTextEdit>(w, u"rtxtSend"_qs)->toPlainText().count(u"[ 帯送信 ]"_qs), 2);
    EXPECT_EQ(child<QTextEdit>(w, u"rtxtResend"_qs)->toPlainText().count(u"[ 再送 ]"_qs), 1);
    EXPECT_EQ(w->sentList()->Rows(), 4);
    ASSERT_EQ(m->Rows(), 2);
    EXPECT_EQ(text(m, 1, u"顧客番号"_qs).toLongLong(), 42);

    // a second start finds no results to record
    runSender();
    EXPECT_EQ(sentRows().size(), 3);
    EXPECT_EQ(history(41), mailed);
    EXPECT_EQ(history(44), resent);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'/').toStdString();
}

TEST_F(EstMatchBand, NothingMarkedAndTheReloadWarning) {
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    EXPECT_EQ(messages, QStringList{u"送信可能な顧客がいません！！"_qs});
    w->ReloadPending = true;
    // each run names itself in the warning and sends nothing
    const std::pair<QString, QString> runs[] = {{u"pbTxSend"_qs, u"帯送信"_qs}, {u"pbTxZuSend"_qs, u"画像送信"_qs}};
    for (const auto& [button, word] : runs) {
        child<QPushButton>(w, button)->click();
        EXPECT_EQ(titles.last(), u"警告"_qs);
        EXPECT_EQ(messages.last(), u"一通送信後は、更新ボタンをクリックしてから"_qs + word + u"を行ってください。"_qs);
        EXPECT_TRUE(launcher.args.isEmpty());
    }
}

TEST_F(EstMatchWindow, MovedColumnsComeBackAtTheNextOpening) {
    addProperty(123, 0);
    addSent(7, 123, QString(), false);
    fEstMatch* w = open();
    closeWindow(w);
    const QString file = AppEnv::nativePath(mVSFlex::ColumnLayoutFile(u"BM"_qs));
    EXPECT_FALSE(QFile::exists(file));  // untouched columns write nothing
    w = open();
    for (FlexGrid* g : {w->matchedList(), w->sentList()}) {
        int at = g->ColIndex(u"氏名"_qs);
        g->setColPosition(at, 1);
        emit g->AfterMoveColumn(at, at);
    }
    closeWindow(w);
    ASSERT_TRUE(QFile::exists(file));
    IniFile::clearCache();
    w = open();
    EXPECT_EQ(w->matchedList()->ColIndex(u"氏名"_qs), 1);
    EXPECT_EQ(w->sentList()->ColIndex(u"氏名"_qs), 1);
    EXPECT_EQ(w->sentList()->ColWidth(0), 405);
}

} // namespace

// A rent-change band send records the counts of the (hidden, unmarked) matched list as
// every band send does, and leaves the re-sent row's cell current.
TEST_F(EstMatchBand, ARentChangeBandSendRecordsTheCountsAndLeavesTheResentCellCurrent) {
    reopenWithARentChangedSentCustomer();
    child<QPushButton>(w, u"rbnSelectMail(4)"_qs)->click();
    ASSERT_EQ(w->SendMailKind, 1);
    FlexGrid* s = w->sentList();
    ASSERT_EQ(s->Rows(), 2);
    child<QLabel>(w, u"TxSend"_qs)->setText(u"9人"_qs);
    w->setMark(s, 1, u"再送"_qs, u"再送"_qs);
    s->setRow(0);
    child<QPushButton>(w, u"pbTxSend"_qs)->click();
    ASSERT_EQ(launcher.args.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_EQ(child<QLabel>(w, u"TxSend"_qs)->text(), u"0人"_qs) << "the matched list's count was recorded";
    EXPECT_EQ(child<QLabel>(w, u"TxZuSend"_qs)->text(), u"1人"_qs);
}

// In the rent-change kind the matched customers are hidden: 全送信 marks none of them,
// and a band send mails and records only the resent customer the user sees.
TEST_F(EstMatchBand, InTheRentChangeKindSelectAllReachesNoHiddenCustomer) {
    reopenWithARentChangedSentCustomer();
    ASSERT_EQ(m->Rows(), 4);
    QTest::mouseClick(child<QPushButton>(w, u"rbnSelectMail(4)"_qs), Qt::LeftButton);
    ASSERT_EQ(w->SendMailKind, 1);
    QTest::mouseClick(child<QPushButton>(w, u"RbnAllSend"_qs), Qt::LeftButton);
    for (int r = 1; r < m->Rows(); ++r)
        EXPECT_TRUE(m->TextMatrix(r, m->ColIndex(u"送信"_qs)).isEmpty()) << r;
    FlexGrid* s = w->sentList();
    ASSERT_EQ(s->Rows(), 2);
    w->setMark(s, 1, u"再送"_qs, u"再送"_qs);
    QTest::mouseClick(child<QPushButton>(w, u"pbTxSend"_qs), Qt::LeftButton);
    ASSERT_EQ(launcher.args.size(), 1) << messages.join(u'\n').toStdString();
    EXPECT_EQ(after(launcher.args[0], u"--bcc"_qs), u"r@example.jp"_qs);
    EXPECT_EQ(queryRows(db, u"SELECT 顧客番号 FROM 送信済みリスト ORDER BY 顧客番号"_qs), QStringList{u"44"_qs});
    EXPECT_EQ(lastSent(41), u"|"_qs);
}
