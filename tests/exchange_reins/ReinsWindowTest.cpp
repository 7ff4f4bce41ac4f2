// The REINS import window: source kinds, the three reading runs and what follows them,
// the read-row grid's marks, kind editor and layout, the error list, the import log
// and the way back to the register.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <optional>
#include <QUrl>

#include "EastFixture.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_input.h"
#include "property/register/IReinsGetOwner.h"
#include "exchange/reins/IReinsImportParts.h"
#include "exchange/reins/ReinsReader.h"
#include "exchange/reins/fReinsGet.h"
#include "exchange/reins/fReinsGetRequest.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "core/config/ListSortSetting.h"
#include "core/config/WindowPlacement.h"
#include "support/RefusedSettings.h"
#include "support/TempAppFolder.h"
#include "support/ViewPress.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"

// Prints a QString in gtest failures as quoted UTF-8 text. The overload stands in the global
// namespace because gtest finds it through QString's own namespace; inside the anonymous one it
// would not be picked up.
inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

using EastFixture::line;

class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

// Takes the place of the property register: a real widget, so the tests can see it being hidden
// and shown, and the owner interface the window calls on its way back. It only records the calls.
class RegisterDouble : public QWidget, public IReinsGetOwner {
public:
    QStringList queries;
    QList<int> readNumbers;
    QStringList readSources;
    void DBQuery_Search(const QString& sql, bool force) override {
        queries << sql;
        EXPECT_TRUE(force);
    }
    bool Database_Read(ldb::Database&, ldb::Recordset& rs) override {
        // The number and the SQL source are copied out during the call because the recordset
        // belongs to the caller. The source tells the tests which table the property was read
        // from.
        readNumbers << rs[u"物件番号"].value().toInt();
        readSources << rs.source();
        return false;
    }
};

// The import run: three result lines after an empty first item, then the totals.
class ImportDouble : public IReinsImportRun {
public:
    // Leaves eight items: the empty one, three results and four totals. The second argument of
    // AddResultItem is the property number that ties the line to a grid row; the totals have none.
    void DataGet(fReinsGet& w) override {
        w.LvwKekka()->clear();
        w.AddResultItem(QString());
        const char* numbers[] = {"100012345601", "100012345602", "100012345603"};
        for (int i = 0; i < 3; ++i)
            w.AddResultItem(QStringLiteral("No.%1 ： 新規登録　[ %2 ] 登録しました。").arg(i + 1, 4, 10, QChar(u'0')).arg(QLatin1String(numbers[i])),
                            QLatin1String(numbers[i]));
        for (const char16_t* t : {u"上書      ：      0件", u"成約済上書：      0件", u"新規登録  ：      3件", u"読み飛ばし：      0件"})
            w.AddResultItem(QString::fromUtf16(t));
    }
};

// Eight east lines: row 4 of unknown use class, row 6 a held room (data kind 5).
QByteArray eastFile() {
    // The numbers run from 100012345601 to 100012345608, so the last digit is the grid row. Fields
    // not named here keep the values of EastFixture.
    QStringList lines;
    for (int i = 1; i <= 8; ++i) {
        EastFixture::Fields f{{1, QStringLiteral("\"1000123456%1\"").arg(i, 2, 10, QChar(u'0'))}};
        // Code 3 in field 4 is not a known use class; the grid shows 不明 for it, colours the row
        // and refuses its import mark.
        if (i == 4)
            f[4] = QStringLiteral("3");
        if (i == 6)
            f[3] = QStringLiteral("5");
        lines << line(f);
    }
    return EastFixture::cp932(lines);
}

// A Kinki file of two rentals and one sale (skipped and counted as unreadable).
QByteArray kinkiFile() {
    const QStringList header = {
        u"物件番号"_qs, u"登録日付"_qs, u"データ種類"_qs, u"物件種別"_qs, u"物件種目"_qs, u"価格／賃料（万円）"_qs,
        u"建物面積／専有面積（平米）"_qs, u"沿線"_qs, u"駅"_qs, u"所在地"_qs, u"バス（分）"_qs, u"徒歩その１（分）"_qs,
        u"間取り"_qs, u"築年月"_qs, u"取引態様"_qs, u"管理費（円）"_qs, u"会員名"_qs, u"ＴＥＬ"_qs, u"備考"_qs, u"現況"_qs,
        u"引渡時期"_qs, u"引渡年月"_qs, u"引渡旬"_qs, u"駐車場"_qs, u"地上階層（階）"_qs, u"地下階層（階）"_qs,
        u"階（階）"_qs, u"バルコニー方向"_qs, u"礼金（万円）"_qs, u"敷金（万円）"_qs, u"保証金（万円）"_qs,
        u"権利金（万円）"_qs, u"備考補足"_qs, u"総戸数（戸）"_qs, u"構造材質"_qs, u"徒歩その２（ｍ）"_qs};
    // Cells are chosen by heading, so the header list can be reordered without touching this
    // function. Columns without a special value get "1", which works as a number as well as a
    // text.
    auto row = [&](const QString& no, const QString& kind) {
        QStringList f;
        for (const QString& h : header) {
            if (h == u"物件番号")
                f << no;
            else if (h == u"データ種類")
                f << kind;
            else if (h == u"物件種別")
                f << QStringLiteral("居住");
            else if (h == u"物件種目")
                f << QStringLiteral("マンション");
            else if (h == u"登録日付")
                f << QStringLiteral("2016/3/5");
            else if (h == u"築年月")
                f << QStringLiteral("1998/04");
            else if (h == u"間取り")
                f << QStringLiteral("1LDK");
            else
                f << QStringLiteral("1");
        }
        return f.join(u',');
    };
    // Row 502 is the sale. The reader passes over it, so the file gives two grid rows and an
    // unreadable count of 1.
    return TextCodec::toCp932(header.join(u',') + QStringLiteral("\r\n") + row(u"501"_qs, u"賃貸"_qs)
                              + QStringLiteral("\r\n") + row(u"502"_qs, u"売物件"_qs) + QStringLiteral("\r\n")
                              + row(u"503"_qs, u"賃貸"_qs) + QStringLiteral("\r\n"));
}

// Opens the real window over a temporary data folder and replaces what would need a person or the
// outside: message boxes, file dialogs, the Ctrl key and the clock. A typical test opens the
// window with open(), reads east.csv through readByButton() and then looks at the grid, the result
// list, the ini files or the register double. The replacements are global hooks that capture the
// fixture, so they may not outlive it.
class ReinsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QDir().mkpath(folder.path(QStringLiteral("Reins")));
        QDir().mkpath(folder.path(QStringLiteral("Output")));
        AppEnv::setUserName(QStringLiteral("tester"));
        setStoreContext(&store);
        // A fixed time makes the proposed name of the log file predictable: 20160614093015
        // followed by Reinslog.txt.
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(9, 30, 15)));
        TwipsPerPixel = 15;
        ConfigSetting.ReinsArea = 0;
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅");
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        // Prompt and title are kept as one string, "prompt|title", so a test can filter by title
        // or compare the whole message. Answering at once keeps a modal box from blocking the run.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            return MsgBox::vbOK;
        });
        // The probe reads the member each time it is asked, so a test presses or releases Ctrl
        // just by setting ctrl.
        SysLib::setCtrlKeyProbe([this] { return ctrl; });
        FileChooser::setHandler([this](const FileChooser::OpenRequest& r) {
            openRequests << r;
            return chosen;
        });
        writeFile(QStringLiteral("Reins/east.csv"), eastFile());
    }
    void TearDown() override {
        // The windows are collected as QPointers before the first is deleted: a pointer whose
        // window has already gone along with another becomes null, and deleting null does nothing.
        QList<QPointer<fReinsGet>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<fReinsGet*>(w))
                windows << r;
        for (const QPointer<fReinsGet>& w : windows)
            delete w.data();
        // Windows that were closed wait for their deferred deletion. It is carried out here, while
        // the database, the register double and the query builder are still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        IReinsImportRun::setInstance(nullptr);
        mShellKt::CloseObjects(db);
        FileChooser::setHandler({});
        FileChooser::setSaveHandler({});
        SysLib::setCtrlKeyProbe({});
        MsgBox::setHandler({});
        Clock::setFixed({});
        IniFile::clearCache();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
        ConfigSetting.ReinsArea = 0;
    }
    // A failing ASSERT_TRUE leaves only this helper, not the test that called it. The folder has
    // to exist already, since opening a QFile does not create it.
    void writeFile(const QString& relative, const QByteArray& bytes) {
        QFile f(folder.path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The cache is dropped first so that the value comes from the file as written. The result "~"
    // means that the key is missing, which keeps it apart from an empty value.
    QString ini(const QString& file, const QString& section, const QString& key) {
        IniFile::clearCache();
        return SettingsFile(AppFolder() + QStringLiteral("system\\") + file).readText(section, key, QStringLiteral("~"));
    }
    // Dropping the cache after the write makes a window opened next read this value and not one
    // remembered earlier.
    void writeIni(const QString& file, const QString& section, const QString& key, const QString& value) {
        SettingsFile(AppFolder() + QStringLiteral("system\\") + file).write(section, key, value);
        IniFile::clearCache();
    }
    // The request holds plain addresses of fixture members. They remain valid because TearDown
    // deletes the windows that are left before those members are destroyed. A bukkenNo of 0 means
    // that no property was shown in the register.
    fReinsGet* open(qint32 bukkenNo = 0) {
        return fReinsGet::Open(fReinsGetRequest{.EstMastWnd = &reg, .BukkenNo = bukkenNo, .SQLBuilder = &builder});
    }
    // Reads east.csv with the file button.
    void readByButton(fReinsGet* w) {
        chosen = folder.path(QStringLiteral("Reins/east.csv"));
        w->ctl<QPushButton>(QStringLiteral("pbFileSel"))->click();
    }
    // Columns are looked up by key, so the tests do not depend on the order of the columns. Row 0
    // is the heading and row 1 the first line of the file.
    static int col(fReinsGet* w, const char* key) { return w->VsReins()->ColIndex(QString::fromUtf8(key)); }
    static QString cell(fReinsGet* w, int row, const char* key) { return w->VsReins()->TextMatrix(row, col(w, key)); }
    static QString count(fReinsGet* w) { return w->ctl<QLabel>(QStringLiteral("TxReinsCnt"))->text(); }
    // What a reading run leaves: cells, colours, row marks, count, error list, layout.
    static QStringList snapshot(fReinsGet* w) {
        // Each grid row becomes one entry holding its texts, colours and row mark. Two snapshots
        // can therefore be compared entry by entry, and a change within one row counts as one
        // difference.
        const FlexGrid* g = w->VsReins();
        QStringList s;
        s << count(w) << QString::number(g->FrozenCols());
        for (int c = 0; c < g->Cols(); ++c)
            s << g->ColKey(c) + u'@' + QString::number(g->ColAlignment(c));
        for (int r = 1; r < g->Rows(); ++r) {
            QStringList row;
            for (int c = 0; c < g->Cols(); ++c)
                row << g->TextMatrix(r, c) + u'#' + QString::number(g->CellBackColor(r, c));
            s << row.join(u'|') + u'!' + g->RowData(r).toString();
        }
        for (int i = 0; i < w->LvwKekka()->count(); ++i)
            s << w->LvwKekka()->item(i)->text();
        return s;
    }
    // The cell is scrolled into view first, or its rectangle could lie outside the viewport and
    // the press would miss. The grid counts its heading row and first column, the model does not:
    // cell (5, 2) is model index (4, 1).
    void pressCell(fReinsGet* w, int row, int c, Qt::MouseButton b = Qt::LeftButton) {
        FlexGrid* g = w->VsReins();
        g->ShowCell(row, c);
        QTest::mousePress(g->viewport(), b, {}, g->visualRect(g->model()->index(row - 1, c - 1)).center());
    }
    // Does not scroll, so the coordinates still fit the press before it. The target has to be
    // visible after that press.
    void releaseCell(fReinsGet* w, int row, int c) {
        FlexGrid* g = w->VsReins();
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(row - 1, c - 1)).center());
    }

    TempAppFolder folder;
    Store store;
    ldb::Database db;
    RegisterDouble reg;
    cSQLEstBuilder builder;
    QStringList boxes;
    bool ctrl = false;
    // What the file dialog returns; an empty string stands for a cancelled dialog.
    QString chosen;
    QList<FileChooser::OpenRequest> openRequests;
};

TEST_F(ReinsWindow, SourceKindsSwitchAndUnloadLeavesTheOlderKind) {
    reg.show();
    fReinsGet* w = open();
    ASSERT_NE(w, nullptr);
    // Opening the window hides the register it came from; the close has to show it again.
    EXPECT_FALSE(reg.isVisible());
    EXPECT_EQ(w->windowTitle(), u"東日本レインズ取込");
    EXPECT_TRUE(w->ctl<QWidget>(QStringLiteral("pbReinsSet"))->isHidden());
    EXPECT_EQ(w->VsReins()->Cols(), 44);

    auto* box = w->ctl<VbCheckBox>(QStringLiteral("chkNewReins"));
    box->setValue(1);
    // Kind 5 is the new format. It replaces the older kind only while the box is ticked;
    // BaseReinsArea remembers which older kind to return to.
    EXPECT_EQ(fReinsGet::ReinsArea(), 5);
    EXPECT_EQ(w->windowTitle(), u"新レインズ取込");
    EXPECT_EQ(w->VsReins()->Cols(), 51);
    EXPECT_TRUE(w->ctl<QWidget>(QStringLiteral("frmNewReins"))->isVisibleTo(w));
    box->setValue(0);
    EXPECT_EQ(fReinsGet::ReinsArea(), 0);
    EXPECT_EQ(w->VsReins()->Cols(), 44);

    // Ctrl-clicks on the count cycle the older kinds; a plain click does nothing.
    auto* label = w->ctl<QLabel>(QStringLiteral("TxReinsCnt"));
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(fReinsGet::ReinsArea(), 0);
    ctrl = true;
    // From 0 the clicks go 1, 2, 3, 4 and back to 0. The settings button is shown for kinds 2 to 4
    // and hidden for 0 and 1.
    const int expected[] = {1, 2, 3, 4, 0};
    const bool setButton[] = {false, true, true, true, false};
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(label, Qt::LeftButton);
        EXPECT_EQ(fReinsGet::ReinsArea(), expected[i]);
        EXPECT_EQ(w->BaseReinsArea, expected[i]);
        EXPECT_EQ(!w->ctl<QWidget>(QStringLiteral("pbReinsSet"))->isHidden(), setButton[i]) << i;
    }
    EXPECT_EQ(w->ctl<QLabel>(QStringLiteral("LabReinsFile"))->text(), u"レインズファイル");

    // Only a left press and release on the label is a click: another button, or a press
    // alone, changes nothing, nor does a release off the label.
    const struct {
        const char* what;
        std::function<void()> input;
    } nonClicks[] = {
        {"right click", [&] { QTest::mouseClick(label, Qt::RightButton); }},
        {"middle click", [&] { QTest::mouseClick(label, Qt::MiddleButton); }},
        {"left press alone", [&] { QTest::mousePress(label, Qt::LeftButton); }},
        {"released off the label",
         [&] { QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() + 40, label->height() + 40)); }},
    };
    // Ctrl is still held here, so it is only the mouse input that decides. The last two entries
    // belong together: the press of one is finished by the release of the other, outside the
    // label.
    for (const auto& c : nonClicks) {
        c.input();
        EXPECT_EQ(fReinsGet::ReinsArea(), 0) << c.what;
    }

    // With the new format on, the first Ctrl-click unchecks it and moves on from the base.
    box->setValue(1);
    // The base is 0 at this point, so the click leads to 1 and not to the kind after 5.
    QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(box->value(), 0);
    EXPECT_EQ(fReinsGet::ReinsArea(), 1);
    box->setValue(1);

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window is closed with the box ticked over base kind 1. The file gets the tick and the
    // base as two settings, and the active kind falls back from 5 to 1, so code running after the
    // close never sees 5.
    EXPECT_EQ(ini(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("UseNewReins")), u"1");
    EXPECT_EQ(ini(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("ReinsArea")), u"1");
    EXPECT_EQ(fReinsGet::ReinsArea(), 1);
    EXPECT_TRUE(reg.isVisible());
}

// The fee, rooms and areas typed into the window are settings the next import reads: a
// file that does not take them at the close is told; with the files writable nothing is.
TEST_F(ReinsWindow, TypedImportSettingsARefusedFileDoesNotTakeAreToldAtTheClose) {
    // The typed fee goes to SysDat.ini and the state of the check box to SysCfg.ini, so each file
    // can be refused on its own and has to give exactly one message.
    const struct {
        const char* refused;
        int told;
    } cases[] = {{"", 0}, {"SysDat.ini", 1}, {"SysCfg.ini", 1}};
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        boxes.clear();
        fReinsGet* w = open();
        ASSERT_NE(w, nullptr);
        // Each round changes a key of both files (a file holding every value is not
        // written): another fee, the other state of the check box.
        const QString typed = QString::number(5 + round++) + QStringLiteral(".5");
        auto* fee = w->ctl<VbTextBox>(QStringLiteral("txTesuryo"));
        fee->clear();
        QTest::keyClicks(fee, typed);
        QTest::mouseClick(w->ctl<VbCheckBox>(QStringLiteral("chkNewReins")), Qt::LeftButton);
        // The file is blocked only after the window has loaded and the values are typed, so the
        // refusal hits the write at the close. The optional keeps the block across the close and
        // lifts it before the file is read or the next round starts.
        std::optional<RefusedSettingsFile> refused;
        if (*c.refused)
            refused.emplace(folder.path(QStringLiteral("system/") + QString::fromLatin1(c.refused)));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QStringList told = boxes.filter(QStringLiteral("|レインズ取込"));
        EXPECT_EQ(told.size(), c.told) << boxes.join(u'/').toStdString();
        // 75 is Visual Basic's number for a path or file access error; the message has to carry
        // it.
        if (!told.isEmpty())
            EXPECT_TRUE(told[0].contains(QStringLiteral("75"))) << told[0].toStdString();
        refused.reset();
        if (c.told == 0)
            EXPECT_EQ(ini(QStringLiteral("SysDat.ini"), QStringLiteral("Unit"), QStringLiteral("ReinsPay")), typed);
    }
}

TEST_F(ReinsWindow, KindOutsideTheOlderKindsStartsFromZero) {
    // 9 is neither an older kind nor the new format's 5. Both the active kind and the base have to
    // be put right, or a later Ctrl-click would go on from 9.
    ConfigSetting.ReinsArea = 9;
    fReinsGet* w = open();
    EXPECT_EQ(fReinsGet::ReinsArea(), 0);
    EXPECT_EQ(w->BaseReinsArea, 0);
    EXPECT_EQ(w->VsReins()->Cols(), 44);
}

TEST_F(ReinsWindow, FileButtonFillsMarksAndAppliesTheSavedLayout) {
    // Column layouts are kept per user and per kind: the file name begins with the user name, and
    // the section ends in the kind number, here Reins0.
    writeIni(QStringLiteral("testerSysColRE.ini"), QStringLiteral("Reins0"), QStringLiteral("FrozenCol"), QStringLiteral("3"));
    fReinsGet* w = open();
    readByButton(w);
    ASSERT_EQ(openRequests.size(), 1);
    EXPECT_TRUE(openRequests[0].anyFile);
    EXPECT_EQ(openRequests[0].folder, folder.path(QStringLiteral("Reins/")));
    EXPECT_EQ(count(w), u"8件");
    EXPECT_EQ(w->VsReins()->Rows(), 9);
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxFileNm"))->text(), u"east.csv");
    EXPECT_EQ(w->LastReinsFolder, folder.path(QStringLiteral("Reins/")));
    EXPECT_EQ(cell(w, 4, "種別"), u"不明");
    // Row mark 1 notes a row that was read with an unknown kind. Colour 255 is pure red in the
    // grid's colour order, and -1 means the cell has no colour of its own.
    for (int r = 1; r <= 8; ++r) {
        EXPECT_EQ(w->VsReins()->RowData(r).toInt(), r == 4 ? 1 : 0) << r;
        EXPECT_EQ(w->VsReins()->CellBackColor(r, 1), r == 4 ? 255 : -1) << r;
    }
    // 43 is the last of the 44 columns, so the red covers the whole row and not just the 種別 cell.
    EXPECT_EQ(w->VsReins()->CellBackColor(4, 43), 255);
    EXPECT_EQ(cell(w, 6, "データ種類"), u"部屋止");
    EXPECT_EQ(w->VsReins()->FrozenCols(), 3);
    // The layout is written back at once: every keyed column has its position.
    EXPECT_EQ(ini(QStringLiteral("testerSysColRE.ini"), QStringLiteral("Reins0"), QStringLiteral("取込")), u"2");
    EXPECT_NE(ini(QStringLiteral("testerSysColRE.ini"), QStringLiteral("Reins0Width"), QStringLiteral("データ種類")), u"~");
    EXPECT_TRUE(w->LvwKekka()->count() == 0);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_FALSE(w->FileBusy);

    // A cancelled dialog leaves rows and columns.
    chosen.clear();
    w->ctl<QPushButton>(QStringLiteral("pbFileSel"))->click();
    EXPECT_EQ(w->VsReins()->Rows(), 9);
    EXPECT_EQ(count(w), u"8件");
    EXPECT_EQ(w->VsReins()->Cols(), 44);
}

// A file of several read blocks fills the grid with every row, in the file's order, and a
// second read replaces them.
TEST_F(ReinsWindow, AFileOfManyBlocksFillsTheGridInItsOrder) {
    // Two full blocks and three lines more, so both a block boundary and a last block that is not
    // full occur.
    const int lines = 2 * int(ReinsReader::kRowBlock) + 3;
    QStringList many;
    for (int i = 1; i <= lines; ++i)
        many << line({{1, QStringLiteral("\"10001%1\"").arg(i, 7, 10, QChar(u'0'))}});
    writeFile(QStringLiteral("Reins/east.csv"), EastFixture::cp932(many));
    fReinsGet* w = open();
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        readByButton(w);
        ASSERT_EQ(w->VsReins()->Rows(), lines + 1);
        EXPECT_EQ(count(w), QString::number(lines) + u"件"_qs);
        // Checks the rows on either side of the first block boundary and both ends of the list.
        // Column 0 holds the row number, so a lost, doubled or misplaced block would shift it.
        for (const int r : {1, int(ReinsReader::kRowBlock), int(ReinsReader::kRowBlock) + 1, lines})
            EXPECT_EQ(w->VsReins()->TextMatrix(r, 0), QString::number(r)) << r;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// A room group without a room code adds nothing, whatever its count holds; the rest of
// the line is read as usual.
TEST_F(ReinsWindow, ARoomGroupWithoutItsCodeIsPassedOverWhateverItsCount) {
    writeFile(QStringLiteral("Reins/east.csv"),
              EastFixture::cp932({line({{71, QString()}, {72, QStringLiteral("6")}, {73, QStringLiteral("100")}}),
                                  line({{75, QStringLiteral(" ")}, {77, QStringLiteral("5000")}})}));
    fReinsGet* w = open();
    readByButton(w);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
    EXPECT_EQ(count(w), u"2件");
    // With field 71 empty the 6 and the 100 behind it leave no trace. In the second line the code
    // is a blank, which counts as no code too, and the 5000 is passed over.
    EXPECT_EQ(cell(w, 1, "間取詳細"), u"洋6");
    EXPECT_EQ(cell(w, 2, "間取詳細"), u"洋6、DK4.5");
}

TEST_F(ReinsWindow, CtrlAtTheFileButtonLeavesTheDataKindEmpty) {
    fReinsGet* w = open();
    // Ctrl is looked at when the button is pressed and applies to that run alone. CtrlHeld has to
    // be false again afterwards, or the next plain read would leave the data kind empty as well.
    ctrl = true;
    readByButton(w);
    EXPECT_EQ(cell(w, 6, "データ種類"), u"");
    EXPECT_FALSE(w->CtrlHeld);
    ctrl = false;
    readByButton(w);
    EXPECT_EQ(cell(w, 6, "データ種類"), u"部屋止");
}

TEST_F(ReinsWindow, UnreadableRowsAreReportedOncePerRun) {
    // The kind is set before the window opens, because it decides how the file is read and which
    // columns the grid has.
    ConfigSetting.ReinsArea = 2;
    writeFile(QStringLiteral("Reins/kinki.csv"), kinkiFile());
    fReinsGet* w = open();
    chosen = folder.path(QStringLiteral("Reins/kinki.csv"));
    for (int run = 0; run < 2; ++run) {
        // The second pass reads the same file again. The list still has one line and the count is
        // still 1, so both have to be emptied at the start of a run and not added to.
        w->ctl<QPushButton>(QStringLiteral("pbFileSel"))->click();
        EXPECT_EQ(count(w), u"2件");
        ASSERT_EQ(w->LvwKekka()->count(), 1);
        EXPECT_EQ(w->LvwKekka()->item(0)->text(), u"読み込み不可なデータが 1件 含まれていました。");
        EXPECT_EQ(w->UnreadableCount, u"1");
    }
    // Enter in the file-name box empties the list and the count first as well.
    auto* name = w->ctl<VbTextBox>(QStringLiteral("TxFileNm"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(w->LvwKekka()->count(), 1);
    EXPECT_EQ(w->UnreadableCount, u"1");
}

// Enter in the file-name box reads the typed name whatever the modifier held with it.
TEST_F(ReinsWindow, EnterReadsTheTypedNameWithAnyModifier) {
    fReinsGet* w = open();
    auto* name = w->ctl<VbTextBox>(QStringLiteral("TxFileNm"));
    name->setFocus();
    name->setText(QStringLiteral("nothing.csv"));
    // Enter on the keypad arrives as Key_Enter with the keypad modifier, so a check for Key_Return
    // without modifiers would miss it.
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Return, Qt::ShiftModifier}, {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& [key, modifiers] : keys) {
        boxes.clear();
        QTest::keyClick(name, key, modifiers);
        // 53 is Visual Basic's "file not found". Comparing the whole list also shows that one key
        // press gives one message, and the typed name stays in the box so it can be corrected.
        EXPECT_EQ(boxes, QStringList{u"指定したファイルが見つかりません。\nErrorNo.53|レインズ取込"_qs}) << int(modifiers);
        EXPECT_EQ(name->text(), u"nothing.csv"_qs);
    }
}

TEST_F(ReinsWindow, MissingFileIsReportedByTheReader) {
    fReinsGet* w = open();
    auto* name = w->ctl<VbTextBox>(QStringLiteral("TxFileNm"));
    // The empty box shows its cue text; Enter then does nothing.
    EXPECT_EQ(name->text(), u"レインズファイル");
    int key = '\r';
    w->TxFileNm_KeyPress(key);
    EXPECT_TRUE(boxes.isEmpty());
    name->setText(QStringLiteral("nothing.csv"));
    key = '\r';
    w->TxFileNm_KeyPress(key);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0], u"指定したファイルが見つかりません。\nErrorNo.53|レインズ取込");
    EXPECT_EQ(count(w), u"0件");
}

TEST_F(ReinsWindow, DropAcceptsNamesContainingLowerCaseCsv) {
    QDir().mkpath(folder.path(QStringLiteral("in")));
    writeFile(QStringLiteral("in/data.csv"), eastFile());
    writeFile(QStringLiteral("in/DATA.CSV"), eastFile());
    writeFile(QStringLiteral("in/data.csv.txt"), eastFile());
    fReinsGet* w = open();
    // The name has to contain ".csv" in lower case, at any place, and the file has to exist. So
    // data.csv.txt passes, DATA.CSV fails on its case and missing.csv on its absence.
    const struct {
        const char* name;
        bool accepted;
    } cases[] = {{"data.csv", true}, {"DATA.CSV", false}, {"data.csv.txt", true}, {"missing.csv", false}};
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(folder.path(QStringLiteral("in/") + QLatin1String(c.name)))});
        Qt::DropAction effect = Qt::MoveAction;
        // With false as the last argument the method only judges the file and reports through the
        // effect. With true, as used further down, it also reads it.
        w->CheckDroppedFile(&data, effect, false);
        EXPECT_EQ(effect, c.accepted ? Qt::CopyAction : Qt::IgnoreAction) << c.name;
    }
    QMimeData text;
    text.setText(QStringLiteral("x"));
    Qt::DropAction effect = Qt::MoveAction;
    // Data without any file address leaves the effect as it was. That differs from an unsuitable
    // file, for which the effect becomes IgnoreAction.
    w->CheckDroppedFile(&text, effect, true);
    EXPECT_EQ(effect, Qt::MoveAction);

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.path(QStringLiteral("in/data.csv.txt")))});
    w->CheckDroppedFile(&data, effect, true);
    EXPECT_EQ(count(w), u"8件");
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("TxFileNm"))->text(), u"data.csv.txt");
    // The folder of the dropped file is remembered as the last one used, just as after the file
    // button.
    EXPECT_EQ(w->LastReinsFolder, folder.path(QStringLiteral("in/")));
    EXPECT_EQ(w->VsReins()->RowData(4).toInt(), 1);
}

TEST_F(ReinsWindow, FileDroppedOnTheGridIsRead) {
    fReinsGet* w = open();
    // Drag events go to the viewport of a scrolling view and not to the frame around it, so the
    // viewport has to accept drops. The events are sent by hand, since a real drag would need the
    // system's drag loop.
    QWidget* target = w->VsReins()->viewport();
    EXPECT_TRUE(target->acceptDrops());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.path(QStringLiteral("Reins/east.csv")))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The source offers both copy and move; the window has to choose copy, because a move would
    // let the source remove the file afterwards.
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(count(w), u"8件");
    EXPECT_EQ(w->VsReins()->RowData(4).toInt(), 1);
}

TEST_F(ReinsWindow, EveryRunLeavesTheSameWindowTwice) {
    fReinsGet* w = open();
    readByButton(w);
    // This is the reference for all three ways of reading. Button, Enter and drop have to leave
    // the same cells, colours, marks, count and layout, whether run for the first or the second
    // time.
    const QStringList first = snapshot(w);
    ASSERT_EQ(w->VsReins()->RowData(4).toInt(), 1);
    readByButton(w);
    EXPECT_EQ(snapshot(w), first);

    // Enter reads Reins\<name> of the data folder, and marks unknown kinds too.
    auto* name = w->ctl<VbTextBox>(QStringLiteral("TxFileNm"));
    name->setText(QStringLiteral("east.csv"));
    for (int i = 0; i < 2; ++i) {
        int key = '\r';
        w->TxFileNm_KeyPress(key);
        EXPECT_EQ(snapshot(w), first) << "enter " << i;
    }
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder.path(QStringLiteral("Reins/east.csv")))});
    for (int i = 0; i < 2; ++i) {
        Qt::DropAction effect = Qt::IgnoreAction;
        w->CheckDroppedFile(&data, effect, true);
        EXPECT_EQ(snapshot(w), first) << "drop " << i;
    }
}

TEST_F(ReinsWindow, ClicksAndDragsInTheMarkColumnReverseMarks) {
    fReinsGet* w = open();
    readByButton(w);
    const int mark = col(w, "取込");
    // Writes the marks of rows 1 to 8 as digits: "00001000" means that only row 5 is marked.
    auto marks = [&] {
        QString s;
        for (int r = 1; r <= 8; ++r)
            s += cell(w, r, "取込") == u"  ■" ? u'1' : u'0';
        return s;
    };
    EXPECT_EQ(marks(), u"00000000");
    pressCell(w, 5, mark);
    releaseCell(w, 5, mark);
    EXPECT_EQ(marks(), u"00001000");
    // A drag reverses each row it covers and does not simply set it. From 00001000, rows 3, 6 and
    // 7 become marked and row 5 loses its mark.
    pressCell(w, 3, mark);
    releaseCell(w, 7, mark);
    EXPECT_EQ(marks(), u"00100110"); // row 4 stays unmarked: its kind is still 不明
    // The same range dragged upwards reverses the same rows, so the marks return to what they were
    // before the downward drag. Start and end have to be put in order first.
    pressCell(w, 7, mark);
    releaseCell(w, 3, mark);
    EXPECT_EQ(marks(), u"00001000");
    // A press in 取込 dragged out sideways still marks the range; one pressed elsewhere none.
    pressCell(w, 5, mark);
    releaseCell(w, 6, mark + 1);
    EXPECT_EQ(marks(), u"00000100");
    pressCell(w, 5, mark + 1);
    releaseCell(w, 6, mark);
    EXPECT_EQ(marks(), u"00000100");

    // A release while a file is being chosen changes nothing.
    w->FileBusy = true;
    // The press and release come while FileBusy is set, as they can when a double click in the
    // file dialog falls through to the grid. The marks have to stay as they are.
    pressCell(w, 1, mark);
    releaseCell(w, 1, mark);
    EXPECT_EQ(marks(), u"00000100");
}

TEST_F(ReinsWindow, KindEditorLetsAnUnknownRowBeMarked) {
    fReinsGet* w = open();
    readByButton(w);
    const int kind = col(w, "種別");
    const int mark = col(w, "取込");
    // While the kind is 不明 the mark cannot be set; the cell keeps its empty square.
    pressCell(w, 4, mark);
    releaseCell(w, 4, mark);
    EXPECT_EQ(cell(w, 4, "取込"), u"  □");

    pressCell(w, 4, kind);
    VbComboBox* editor = w->cmbSyubetu();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(w->KindEditorRow(), 4);
    // Entry 0 is 居住用. Choosing it changes only the editor; the cell is written when the editor
    // loses the focus, which the next line does by calling the handler.
    editor->setListIndex(0);
    w->cmbSyubetu_LostFocus();
    EXPECT_EQ(cell(w, 4, "種別"), u"居住用");
    // Once the kind is known the red gives way to the row's usual colour, which alternates: even
    // rows 0xF3EF9C, odd rows white.
    EXPECT_EQ(w->VsReins()->CellBackColor(4, 1), fReinsGet::NormalRowColor(4));
    EXPECT_EQ(fReinsGet::NormalRowColor(4), 0xF3EF9C);
    EXPECT_EQ(fReinsGet::NormalRowColor(3), 0xFFFFFF);
    // The row mark stays 1 after the kind is corrected: it tells how the row was read. Whether the
    // row can be imported has to be decided by the 種別 cell, as the successful mark below shows.
    EXPECT_EQ(w->VsReins()->RowData(4).toInt(), 1);

    pressCell(w, 4, mark);
    releaseCell(w, 4, mark);
    EXPECT_EQ(cell(w, 4, "取込"), u"  ■");
    // A press on another cell hides the editor; the rows of other kinds get none.
    pressCell(w, 2, kind);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(ReinsWindow, ColumnMenuAlignmentAndFreezeAreRestoredOnTheNextRun) {
    fReinsGet* w = open();
    readByButton(w);
    const int rent = col(w, "賃料");
    // The menu acts on the column passed here, not on the grid's current one. The alignment passed
    // with it decides which entry is checked at first.
    w->ShowAlignMenu(w->VsReins()->ColAlignment(rent), rent, 0, 0);
    EXPECT_TRUE(w->findChild<QAction*>(QStringLiteral("popAlign_General"))->isChecked());
    w->findChild<QAction*>(QStringLiteral("popAlign_Right"))->trigger();
    // Alignments are saved under the column's key followed by Align. 7 is the grid's
    // right-aligned, vertically centred value, and 9, passed below, is its general alignment.
    EXPECT_EQ(ini(QStringLiteral("testerSysColRE.ini"), QStringLiteral("Reins0"), QStringLiteral("賃料Align")), u"7");
    w->ShowAlignMenu(9, 4, 0, 0);
    w->findChild<QAction*>(QStringLiteral("popAlign_Frozen"))->trigger();
    EXPECT_EQ(ini(QStringLiteral("testerSysColRE.ini"), QStringLiteral("Reins0"), QStringLiteral("FrozenCol")), u"4");
    w->findChild<QMenu*>(QStringLiteral("popAlign"))->hide();

    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fReinsGet* again = open();
    // The saved layout is applied when a file has been read and not when the window opens, so
    // nothing is frozen until then.
    EXPECT_EQ(again->VsReins()->FrozenCols(), 0);
    readByButton(again);
    EXPECT_EQ(again->VsReins()->FrozenCols(), 4);
    EXPECT_EQ(again->VsReins()->ColAlignment(col(again, "賃料")), 7);
}

TEST_F(ReinsWindow, RoomStopBoxTurnsSoldIntoHeldAndBack) {
    fReinsGet* w = open();
    readByButton(w);
    auto* box = w->ctl<VbCheckBox>(QStringLiteral("chkTorikomi"));
    const QStringList before = snapshot(w);
    box->setValue(1);
    EXPECT_EQ(cell(w, 6, "データ種類"), u"成約済");
    EXPECT_TRUE(w->RoomStopAsSold);
    QStringList changed = snapshot(w);
    int differences = 0;
    // Only row 6 has the data kind 5, so only its entry may differ. This also shows that ticking
    // the box changes the rows in place and leaves marks, colours and count alone.
    for (int i = 0; i < before.size(); ++i)
        differences += before[i] != changed[i];
    EXPECT_EQ(differences, 1);
    box->setValue(0);
    EXPECT_EQ(snapshot(w), before);
    EXPECT_FALSE(w->RoomStopAsSold);
}

TEST_F(ReinsWindow, ResultItemSelectsTheRowOfItsNumber) {
    fReinsGet* w = open();
    readByButton(w);
    w->AddResultItem(QStringLiteral("a"), QStringLiteral("100012345606"));
    w->AddResultItem(QStringLiteral("b"), QStringLiteral("999"));
    // The current row is set to 1 first, so that reaching row 6 can only come from the item's
    // number.
    w->VsReins()->setRow(1);
    w->LvwKekka_ItemClick(0);
    EXPECT_EQ(w->VsReins()->Row(), 6);
    // 999 is in no row. The selection stays where it was and no message appears; only a grid
    // without the number column gives one.
    w->LvwKekka_ItemClick(1);
    EXPECT_EQ(w->VsReins()->Row(), 6);
    EXPECT_TRUE(boxes.isEmpty());
}

// A result line jumps to its row when it is clicked and when the keys make it the current
// line.
TEST_F(ReinsWindow, AResultLineJumpsToItsRowOnAClickOrTheKeys) {
    fReinsGet* w = open();
    w->show();
    readByButton(w);
    w->AddResultItem(QStringLiteral("a"), QStringLiteral("100012345606"));
    w->AddResultItem(QStringLiteral("b"), cell(w, 2, "物件番号"));
    QListWidget* list = w->LvwKekka();
    struct Step {
        const char* how;
        std::function<void()> act;
        int row;  // the list's row afterwards
    };
    // The order matters: the arrow keys start from the line the step before made current. Mouse
    // and keys both have to move the grid, not only a click.
    const Step steps[] = {
        {"left click on a", [&] { pressItem(list, 0, Qt::LeftButton); }, 6},
        {"down key to b", [&] { QTest::keyClick(list, Qt::Key_Down); }, 2},
        {"up key to a", [&] { QTest::keyClick(list, Qt::Key_Up); }, 6},
        {"left click on b", [&] { pressItem(list, 1, Qt::LeftButton); }, 2},
        {"left click on b again", [&] { pressItem(list, 1, Qt::LeftButton); }, 2},
    };
    w->VsReins()->setRow(1);
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(w->VsReins()->Row(), step.row) << step.how;
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// A list with no 物件番号 column has no row for a result line: the click says so.
TEST_F(ReinsWindow, AResultItemOverAListWithoutNumbersSaysThereIsNoMatchingRow) {
    fReinsGet* w = open();
    readByButton(w);
    // Renaming the key makes the column impossible to find while its data stays, so the lookup
    // fails on the column and not on the number.
    w->VsReins()->setColKey(col(w, "物件番号"), QStringLiteral("番号なし"));
    w->AddResultItem(QStringLiteral("a"), QStringLiteral("100012345606"));
    w->VsReins()->setRow(1);
    w->LvwKekka_ItemClick(0);
    EXPECT_EQ(w->VsReins()->Row(), 1);
    EXPECT_EQ(boxes, QStringList{u"左の表に一致するデータがありません。 |エラー情報"_qs});
}

TEST_F(ReinsWindow, LogHoldsTheResultLinesInCp932WithCrLf) {
    ImportDouble run;
    IReinsImportRun::setInstance(&run);
    fReinsGet* w = open();
    QString proposed;
    const QString path = folder.path(QStringLiteral("Output/log.txt"));
    int saves = 0;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        ++saves;
        proposed = r.fileName;
        return path;
    });
    // One item (the unreadable rows) writes nothing.
    w->AddResultItem(QStringLiteral("読み込み不可なデータが 1件 含まれていました。"));
    // The list holds only the message about unreadable rows, so there is no import to log. The
    // save dialog must not even open, which the counter shows.
    w->ctl<QPushButton>(QStringLiteral("pbLog"))->click();
    EXPECT_EQ(saves, 0);
    EXPECT_FALSE(QFile::exists(path));

    // Runs the double through the window's own import button and leaves eight items in the list.
    w->ctl<QPushButton>(QStringLiteral("pbDataGet"))->click();
    bool replaceAsked = true;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        ++saves;
        proposed = r.fileName;
        replaceAsked = !r.replaceWithoutAsking;
        return path;
    });
    // A new file is asked for first: No writes nothing.
    boxes.clear();
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        return MsgBox::vbNo;
    });
    // Moves the current directory away on purpose. The log button has to set it back to the
    // application folder, which the check after the click could not show otherwise.
    QDir::setCurrent(QDir::tempPath());
    w->ctl<QPushButton>(QStringLiteral("pbLog"))->click();
    EXPECT_EQ(QDir::currentPath(), QDir(AppEnv::appPath(QString())).absolutePath());
    // For a name that does not exist yet the window asks whether to create the file. This comes
    // from the window itself, after the dialog has returned its path.
    EXPECT_EQ(boxes, QStringList{u"log.txt\r\nこのファイルは存在しません。\r\nファイルを作成しますか?"_qs});
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(replaceAsked);
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt + u'|' + r.title;
        return MsgBox::vbYes;
    });
    w->ctl<QPushButton>(QStringLiteral("pbLog"))->click();
    EXPECT_EQ(proposed, u"20160614093015Reinslog.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QString text = TextCodec::fromCp932(bytes);
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Of the eight items the empty first one is not written. The other seven each end in CR LF, so
    // splitting gives seven lines and an empty rest.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[0], u"No.0001 ： 新規登録　[ 100012345601 ] 登録しました。");
    EXPECT_EQ(lines[6], u"読み飛ばし：      0件");
    EXPECT_EQ(lines[7], u"");
    // Equal counts mean that no line feed stands without its carriage return. Encoding the decoded
    // text again then has to give the same bytes, so no character was lost in CP932.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(TextCodec::toCp932(text), bytes);

    // A file that cannot be written is reported; nothing half-written is left.
    const QString bad = folder.path(QStringLiteral("Output/none/log.txt"));
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) { return bad; });
    boxes.clear();
    w->ctl<QPushButton>(QStringLiteral("pbLog"))->click();
    ASSERT_EQ(boxes.size(), 2); // the new file's question, then the error
    EXPECT_TRUE(boxes[1].startsWith(u"ErrNo:")) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].endsWith(u"|エラー情報"));
    EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(ReinsWindow, BackReadsTheShownPropertyThroughItsClassQuery) {
    // The two properties lie in different tables according to their class: 2 in T_不要物件, 0 in
    // T_取扱物件. The window gets only the number, so it has to find the right table itself.
    db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号,種別,物件分類,物件名) VALUES (?,?,?,?)"),
               {301, 0, 2, QStringLiteral("成約荘")});
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名) VALUES (?,?,?,?)"),
               {101, 0, 0, QStringLiteral("通常荘")});
    const struct {
        qint32 number;
        int reads;
        const char* table;
    } cases[] = {{301, 1, "T_不要物件"}, {101, 1, "T_取扱物件"}, {0, 0, ""}, {999, 0, ""}};
    for (const auto& c : cases) {
        reg.queries.clear();
        reg.readNumbers.clear();
        reg.readSources.clear();
        reg.show();
        // A QPointer is needed because the window deletes itself after closing; the pointer then
        // becomes null and can be checked.
        QPointer<fReinsGet> w = open(c.number);
        EXPECT_FALSE(reg.isVisible());
        w->ctl<QPushButton>(QStringLiteral("pbBack"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << c.number;
        EXPECT_TRUE(reg.isVisible());
        // The register's list is queried again in all four cases, also for 0 and for the unknown
        // 999. Only the reading of the single property depends on whether it is found.
        ASSERT_EQ(reg.queries.size(), 1);
        EXPECT_EQ(reg.queries[0], builder.Build(true, false, QString()));
        ASSERT_EQ(reg.readNumbers.size(), c.reads) << c.number;
        if (c.reads) {
            EXPECT_EQ(reg.readNumbers[0], c.number);
            EXPECT_TRUE(reg.readSources[0].contains(QString::fromUtf8(c.table) + QStringLiteral(".*"))) << reg.readSources[0].toStdString();
        }
    }
    // The close box runs the same steps.
    reg.queries.clear();
    QPointer<fReinsGet> w = open(301);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(reg.queries.size(), 1);
    EXPECT_TRUE(reg.isVisible());
}

TEST_F(ReinsWindow, OverwriteRulesOfTheKind) {
    // Two rules for kind 0 and one for kind 5, all under overwrite mode 3. A stored name means
    // that this field may be overwritten.
    for (const auto& [area, mode, kind, name] :
         {std::tuple{0, 3, 0, "賃料"}, std::tuple{0, 3, 0, "間取"}, std::tuple{5, 3, 0, "特選"}})
        db.execute(QStringLiteral("INSERT INTO レインズ上書きマスタ (レインズID,上書きID,種別,名称) VALUES (?,?,?,?)"),
                   {area, mode, kind, QString::fromUtf8(name)});
    fReinsGet* w = open();
    EXPECT_TRUE(w->IsOverwritable(QStringLiteral("賃料"), 3, 0));
    EXPECT_TRUE(w->IsOverwritable(QStringLiteral("間取"), 3, 0));
    EXPECT_FALSE(w->IsOverwritable(QStringLiteral("特選"), 3, 0));
    // Names are compared whole: 賃 is not accepted as a part of 賃料.
    EXPECT_FALSE(w->IsOverwritable(QStringLiteral("賃"), 3, 0));
    EXPECT_TRUE(w->IsOverwritable(QStringLiteral("特選"), 0, 0)); // a new record
    // No rule is stored for mode 4, and an empty list permits everything. As soon as one name is
    // stored for a mode, the names missing there are refused.
    EXPECT_TRUE(w->IsOverwritable(QStringLiteral("特選"), 4, 0)); // an empty list
    // Changing the source kind has to bring in the rules of that kind. Without that 賃料 would still
    // be allowed by the rules of kind 0.
    w->ctl<VbCheckBox>(QStringLiteral("chkNewReins"))->setValue(1);
    EXPECT_TRUE(w->IsOverwritable(QStringLiteral("特選"), 3, 0));
    EXPECT_FALSE(w->IsOverwritable(QStringLiteral("賃料"), 3, 0));
}

TEST_F(ReinsWindow, RegisterOpensTheWindowAndComesBackWithItsList) {
    // The register opens the import window through this registration, so it has to come before the
    // button is clicked.
    fReinsGet::registerWindow();
    // Window placements and the sort order are global tables. They are emptied so that values left
    // by another test do not decide how the register opens.
    WindowStateTable = {};
    MastSort = {};
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名) VALUES (?,?,?,?)"),
               {101, 0, 0, QStringLiteral("青山ハイツ")});
    QPointer<fEstMastEx> menu = fEstMastEx::openFromMenu(0);
    ASSERT_FALSE(menu.isNull());
    EXPECT_TRUE(menu->isVisible());
    menu->ctl<QPushButton>(QStringLiteral("pbOperator"), 6)->click();
    fReinsGet* w = nullptr;
    // The button gives back no pointer, so the window is looked for among the top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* r = qobject_cast<fReinsGet*>(top))
            w = r;
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu->isVisible());
    readByButton(w);
    EXPECT_EQ(count(w), u"8件");
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->ctl<QLabel>(QStringLiteral("pnCount"))->text(), u"1件");
    // TearDown collects only windows of type fReinsGet, so the register has to be deleted here,
    // while the database is still open.
    delete menu.data();
}

TEST_F(ReinsWindow, ThresholdBoxesTakeFourDigits) {
    fReinsGet* w = open();
    auto* box = w->ctl<VbTextBox>(QStringLiteral("txtSingleRoom"));
    box->setFocus();
    // The letter is refused and the fifth digit as well, so 12a345 leaves 1234. Backspace still
    // has to work in a full box.
    QTest::keyClicks(box, QStringLiteral("12a345"));
    EXPECT_EQ(box->text(), u"1234");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), u"123");
}

// The kind words of the two threshold lines stand beside whichever frame the judging
// mode shows, and go with the judging.
TEST_F(ReinsWindow, ThresholdLinesKeepTheirKindWordsInBothJudgingModes) {
    // The settings are written before the window opens, since it reads them while loading. The
    // stored 0 shows the area frame, whereas the radio button with index 0 is the one for the
    // floor plan, so the two numbers must not be equated.
    writeIni(QStringLiteral("SysCfg.ini"), QStringLiteral("Shumoku"), QStringLiteral("Shumoku"), QStringLiteral("1"));
    writeIni(QStringLiteral("SysCfg.ini"), QStringLiteral("Shumoku"), QStringLiteral("MadoriMenseki"), QStringLiteral("0"));
    fReinsGet* w = open();
    w->ctl<QPushButton>(QStringLiteral("pbTorikomi"))->click();
    const char* words[] = {"lblSingle1", "lblSingle2", "lblFamily1", "lblFamily2"};
    // isVisible() is true only if the parents are visible too, which is why the options frame was
    // opened by its button first.
    const auto shown = [&](const char* name) { return w->ctl<QWidget>(QString::fromLatin1(name))->isVisible(); };
    ASSERT_TRUE(shown("frMenseki"));
    for (const char* name : words)
        EXPECT_TRUE(shown(name)) << name << " by area";
    w->ctl<QRadioButton>(QStringLiteral("opMadoriMenseki"), 0)->click();
    ASSERT_TRUE(shown("frMadori"));
    for (const char* name : words)
        EXPECT_TRUE(shown(name)) << name << " by floor plan";
    w->ctl<VbCheckBox>(QStringLiteral("chkShumoku"))->click();
    for (const char* name : words)
        EXPECT_FALSE(shown(name)) << name << " without judging";
    EXPECT_FALSE(shown("frMadori"));
}

// The grid fills the window up to the result list down the right edge; the close button
// stands at the top right with the log button under it; the options float over the grid.
TEST_F(ReinsWindow, TheResultListRunsDownTheRightEdgeAndTheOptionsFloatOverTheGrid) {
    fReinsGet* w = open();
    w->show();
    w->resize(1200, 800);
    QApplication::processEvents();
    QWidget* client = w->centralWidget();
    // The controls have different parents, so their positions are converted to the central widget
    // before they are compared.
    const auto at = [&](const char* name) {
        QWidget* c = w->ctl<QWidget>(QString::fromLatin1(name));
        return QRect(c->mapTo(client, QPoint(0, 0)), c->size());
    };
    const QRect grid = at("VsReins"), list = at("LvwKekka"), back = at("pbBack"), log = at("pbLog");
    const int m = 24;
    // QRect::right() and bottom() give the last pixel inside the rectangle. Adding 1 gives the
    // outer edge, which has to lie 24 pixels from the border of the window.
    EXPECT_EQ(list.right() + 1, client->width() - m);
    EXPECT_EQ(list.bottom() + 1, client->height() - m);
    EXPECT_EQ(grid.bottom() + 1, client->height() - m);
    EXPECT_EQ(grid.right() + 1, list.left());
    EXPECT_EQ(back.right() + 1, client->width() - m);
    EXPECT_EQ(log.right(), back.right());
    EXPECT_GT(log.top(), back.bottom());
    EXPECT_LT(back.bottom(), grid.top());

    w->ctl<QPushButton>(QStringLiteral("pbTorikomi"))->click();
    QApplication::processEvents();
    const QRect options = at("frTorikomi");
    EXPECT_EQ(at("VsReins"), grid) << "the frame does not push the grid";
    EXPECT_TRUE(grid.contains(options)) << "over the grid";
    EXPECT_GT(options.center().x(), grid.center().x()) << "over its right part";
    w->resize(1400, 900);
    QApplication::processEvents();
    EXPECT_TRUE(at("VsReins").contains(at("frTorikomi")));
    // The window grew by 200 pixels. The options frame now reaches past the old right edge of the
    // grid, so it was moved along and did not keep its first position.
    EXPECT_GT(at("frTorikomi").right(), grid.right()) << "it follows the grid's right edge";
}

TEST_F(ReinsWindow, ListCellsAndTheAllRowsToggle) {
    fReinsGet* w = open();
    auto* all = w->ctl<QPushButton>(QStringLiteral("ChkGet"));
    // No rows: the toggle only goes back to 全件取込.
    all->click();
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(all->text(), u"全件取込");
    EXPECT_EQ(w->GetCellText(1, QStringLiteral("物件番号")), QString());

    readByButton(w);
    // The number is wrapped in plain and full-width blanks. GetCellText has to remove both kinds,
    // or the number would not be found when compared with stored ones.
    w->VsReins()->setTextMatrix(2, col(w, "物件番号"), QStringLiteral(" \u3000100012345602\u3000 "));
    EXPECT_EQ(w->GetCellText(2, QStringLiteral("物件番号")), u"100012345602");
    // An unknown column or a row past the end gives an empty text and no error, so callers need
    // not check the range first.
    EXPECT_EQ(w->GetCellText(2, QStringLiteral("無い列")), QString());
    EXPECT_EQ(w->GetCellText(99, QStringLiteral("物件番号")), QString());
    all->click();
    EXPECT_EQ(all->text(), u"全件解除");
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(cell(w, r, "取込"), r == 4 ? u"  □" : u"  ■") << "row " << r << ": a row of unknown kind stays";
    // The second click takes all marks off again and restores the caption; row 4 had none to lose.
    all->click();
    EXPECT_EQ(all->text(), u"全件取込");
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(cell(w, r, "取込"), u"  □");
    w->ClearList();
    // The heading row remains, so an empty list has one row and not none.
    EXPECT_EQ(w->VsReins()->Rows(), 1);
    EXPECT_EQ(count(w), u"0件");
}

TEST_F(ReinsWindow, PlacementSettingsAndTheFeeBox) {
    // Placements are stored in twips, 15 to the pixel, so this is 500 by 350 pixels with state 1,
    // minimized. The window still has to come up unminimized and at 1000 by 700.
    WindowStateTable[fReinsGet::kWindowEntry] = WindowPlacement{0, 0, 15 * 500, 15 * 350, 1};
    writeIni(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("UseNewReins"), QStringLiteral("1"));
    writeIni(QStringLiteral("SysCfg.ini"), QStringLiteral("Option"), QStringLiteral("MethodSaveTouAuto"), QStringLiteral("1"));
    fReinsGet* w = open();
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->size(), QSize(1000, 700));
    EXPECT_EQ(w->windowTitle(), u"新レインズ取込");
    EXPECT_EQ(w->ctl<VbCheckBox>(QStringLiteral("chkNewReins"))->value(), 1);
    EXPECT_EQ(fReinsGet::ReinsArea(), 5);
    EXPECT_EQ(fReinsGet::SourceWord(), u"レインズ");
    EXPECT_EQ(w->SaveTouAuto, 1);
    EXPECT_EQ(w->MethodSaveTouAuto, 1);
    ASSERT_TRUE(w->Evaluation && w->MsgBoxEx);
    // A stored threshold of 0 is shown as an empty box. At the close the empty box is written back
    // as 0, so opening and closing does not change the setting.
    EXPECT_EQ(w->ctl<VbTextBox>(QStringLiteral("txtSingleRoom"))->text(), QString()) << "SingleRoom 0";

    auto* fee = w->ctl<VbTextBox>(QStringLiteral("txTesuryo"));
    fee->setText(QString());
    fee->setFocus();
    // 1, 2, the point and 5 make four characters. The second point is refused, and so is the 3,
    // because a digit needs fewer than four characters before it.
    QTest::keyClicks(fee, QStringLiteral("12.5.3"));
    EXPECT_EQ(fee->text(), u"12.5") << "a second . is refused, and a digit once four characters stand";
    fee->setText(QStringLiteral("1234"));
    fee->setCursorPosition(4);
    // With four digits in the box the 5 is refused, but the point is still taken and gives 1234
    // with a point at its end.
    QTest::keyClicks(fee, QStringLiteral("5."));
    EXPECT_EQ(fee->text(), u"1234.") << "no fifth digit; . after four digits";

    w->showMaximized();
    QCoreApplication::processEvents();
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // 2 is the maximized state, which is kept for the next opening, unlike the minimized one the
    // test began with.
    EXPECT_EQ(WindowStateTable[fReinsGet::kWindowEntry].State, 2);
    EXPECT_EQ(ini(QStringLiteral("SysCfg.ini"), QStringLiteral("Shumoku"), QStringLiteral("SingleRoom")), u"0");
    // The new format was active, but it is the older base kind, 0, that is saved and becomes
    // active again after the close.
    EXPECT_EQ(ini(QStringLiteral("SysCfg.ini"), QStringLiteral("Area"), QStringLiteral("ReinsArea")), u"0");
    EXPECT_EQ(fReinsGet::ReinsArea(), 0);
}

TEST_F(ReinsWindow, AFailingMasterFillIsReportedAndTheWindowLoads) {
    // The table goes after SetUp has opened the database and before the window fills its combos
    // from it, so exactly this fill fails.
    db.execute(QStringLiteral("DROP TABLE B_間取マスタ"));
    fReinsGet* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(u"|間取コンボ作成エラー")) << boxes[0].toStdString();
    // The failed fill leaves its combo empty and loading goes on. One message and not two shows
    // that the error is reported once for the whole fill.
    EXPECT_EQ(w->ctl<VbComboBox>(QStringLiteral("CmbSingle"))->listCount(), 0);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ReinsWindow, StationsResolveByCodeOrName) {
    // The line carries three names for itself: 山手線, the display name JR山手線 and the code 0021. Kind
    // 0 looks it up by code, kind 2 by either of the names.
    db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号,沿線名,表示名,レインズ沿線番号,表示順位) VALUES (7,'山手線','JR山手線','0021',3)"));
    for (const auto& [no, name, display, code] : {std::tuple{11, "渋谷", "渋谷", "005"}, std::tuple{12, "原宿駅", "原宿駅", "006"},
                                                   std::tuple{13, "大崎", "O'Saki", "007"}})
        db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号,駅番号,駅名,表示名,レインズ駅番号,表示順位) VALUES (7,?,?,?,?,?)"),
                   {no, QString::fromUtf8(name), QString::fromUtf8(display), QString::fromUtf8(code), no + 100});
    fReinsGet* w = open();
    const struct {
        int kind, ekiCheck;
        const char* line;
        const char* station;
        bool result;
        int ensen, eki;
        const char* ekiName;
    } cases[] = {
        {0, 0, "0021", "005", true, 7, 11, "渋谷"},        // codes
        {0, 1, "9999", "005", true, -1, -1, ""},           // nothing found, imported all the same; no names from codes
        {2, 0, "山手線", "渋谷", true, 7, 11, "渋谷"},
        {2, 0, "JR山手線", "原宿", true, 7, 12, "原宿駅"}, // 駅 appended to the file's name
        {2, 0, "山手線", "渋谷駅", false, 7, -1, "渋谷駅"}, // never taken off
        {2, 1, "山手線", "恵比寿", true, 7, -1, "恵比寿"},
        {2, 0, "山手線", "O'Saki", true, 7, 13, "大崎"},   // an apostrophe is a character
        {2, 1, "", "渋谷", true, -1, -1, "渋谷"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.station);
        ConfigSetting.ReinsArea = std::int16_t(c.kind);
        w->EkiCheck = c.ekiCheck;
        EXPECT_EQ(w->ResolveStation(QString::fromUtf8(c.line), QString::fromUtf8(c.station)), c.result);
        EXPECT_EQ(w->EnsenNo, c.ensen);
        EXPECT_EQ(w->EkiNo, c.eki);
        EXPECT_EQ(w->EkiName, QString::fromUtf8(c.ekiName));
        // The stations were stored with their number plus 100 as display order, so station 11 has
        // to give 111. Without a station the order is -1 and does not keep the value of the case
        // before.
        EXPECT_EQ(w->EkiOrder, c.eki < 0 ? -1 : c.eki + 100);
    }
    // The stored numbers of a list row, by its codes.
    ConfigSetting.ReinsArea = 0;
    // The kind was changed directly in ConfigSetting, so the grid has to be given the columns of
    // kind 0 before its code columns can be looked up by key.
    w->SetGridColumns();
    w->VsReins()->setRows(2);
    w->VsReins()->setTextMatrix(1, col(w, "沿線番号"), QStringLiteral("0021"));
    w->VsReins()->setTextMatrix(1, col(w, "駅番号"), QStringLiteral("006"));
    EXPECT_EQ(w->LookupStationCode(1, QStringLiteral("沿線番号"), false), u"7");
    EXPECT_EQ(w->LookupStationCode(1, QStringLiteral("駅番号"), false), u"12");
    QString address = QStringLiteral("本町１ー２ー３");
    // The long vowel mark ー between the numbers becomes a plain hyphen, while the full-width
    // digits stay as they are.
    EXPECT_EQ(fReinsGet::NormalizeDash(address), u"本町１-２-３");
}

TEST_F(ReinsWindow, EveryRunStartsWithTheRulesAsStored) {
    // Asks for the rule from within the run, because that is the moment at which the reloaded
    // rules have to be in force.
    struct Run : IReinsImportRun {
        bool allowed = true;
        void DataGet(fReinsGet& w) override { allowed = w.IsOverwritable(QStringLiteral("間取"), 3, 0); }
    } run;
    IReinsImportRun::setInstance(&run);
    fReinsGet* w = open();
    db.execute(QStringLiteral("INSERT INTO レインズ上書きマスタ (レインズID,上書きID,種別,名称) VALUES (0,3,0,'賃料 ')"));
    // The rule was stored after the window had opened, and the answer is still "allowed": the
    // window works from the rules it has loaded and does not query the table at each call.
    EXPECT_TRUE(w->IsOverwritable(QStringLiteral("間取"), 3, 0));
    w->ctl<QPushButton>(QStringLiteral("pbDataGet"))->click();
    // The run reloads the rules. The list for mode 3 now has one entry, so it is no longer empty
    // and 間取, which is not in it, is refused.
    EXPECT_FALSE(run.allowed) << "the run saw the new rule";
    EXPECT_FALSE(w->IsOverwritable(QStringLiteral("賃料"), 3, 0)) << "a trailing blank never matches";
    EXPECT_TRUE(w->IsOverwritable(QStringLiteral("賃料"), 0, 0));
}

} // namespace
