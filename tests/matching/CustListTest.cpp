// The customer matching list: the rows, counts, notices and totals of its run, the work
// tables it leaves for the flyer sending, the reload rules, the sender-lock check and
// opening a listed customer.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QTabWidget>
#include <QGroupBox>
#include <sqlite3.h>

#include <QFile>
#include "platform/text/TextCodec.h"
#include "core/log/cStopWatch.h"
#include "core/log/cLogger2.h"
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>
#include <QCloseEvent>
#include <QHeaderView>
#include <QImage>
#include <QToolButton>
#include <QCheckBox>
#include <QLineEdit>

#include "core/os/ProcessFiles.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include <QComboBox>
#include <QRadioButton>
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "platform/db/Transaction.h"
#include "core/shellkt/CustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "customer/search/fCustSrch.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_forms.h"
#include "mail/cSenderChecker.h"
#include "core/os/mLockKey.h"
#include "core_os/FakeLauncher.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include "matching/list/ICustListLinks.h"
#include "matching/list/fCustList.h"
#include "core/shellkt/CustomerWindows.h"
#include "matching/window/fCustMatchRequest.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/ScreenTwips.h"
#include "platform/ini/SettingsReader.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbConvert.h"
#include "support/ClickGestures.h"
#include "support/TempAppFolder.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mVSFlex.h"
#include "platform/ini/IniFile.h"
#include "core/input/cSpinBox.h"
#include "mail/templates/fSignChoice.h"

namespace {

const QString kAll = QStringLiteral("SELECT * FROM 顧客マスタ");

struct RegisterSpy : ICustListLinks {
    void OpenCustomerRegister(QWidget*, const QString& no) override { opened << no; }
    QStringList opened;
};

class CustList : public ::testing::Test {
protected:
    void SetUp() override {
        savedConfig = ConfigSetting;
        ConfigSetting = ConfigSettingType{};
        ConfigSetting.CCodeMode = 1;
        ConfigSetting.OutlookMode = 2;
        WindowStateTable[fCustList::kWindowEntry] = WindowPlacement{};
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            return int(MsgBox::vbOK);
        });
        cSenderChecker::instance().setUserName(QStringLiteral("tester"));
        fCustList::registerWindow();
        WindowRegistry::registerFactory<fCustMatchRequest>(
            [this](const FeatureRequest&, const fCustMatchRequest& r) -> QWidget* {
                matchRequests << r;
                return nullptr;
            });
        ICustListLinks::install(&spy);
        CustListQuery = ListQuery{};
        gblnCustListReload = false;
        fixture();
    }
    void TearDown() override {
        delete fCustList::sharedInstance(false);
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        ICustListLinks::install(nullptr);
        WindowRegistry::unregisterFactory(QStringLiteral("fCustMatch"));
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        ConfigSetting = savedConfig;
        CustListQuery = ListQuery{};
    }

    void customer(int no, const QString& kana, const QString& rank, const QString& mail, bool allowed) {
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,氏名フリガナ,ランク,Email,Email送信,担当者,"
                                  "最終帯送信日) VALUES (?,?,?,?,?,?,?,?,?)"),
                   {no, QStringLiteral("C%1").arg(no), QStringLiteral("顧客%1").arg(no), kana, rank, mail, allowed,
                    QStringLiteral("山田"), QStringLiteral("24/05/01")});
    }
    void wish(int no, int wishNo, int kind, double rentMax = -1) {
        db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料max) VALUES (?,?,?,?)"),
                   {no, wishNo, kind, rentMax});
    }
    void property(const QString& table, int no, int kind, int cls, double rent) {
        db.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (物件番号,種別,物件分類,賃料) VALUES (?,?,?,?)"),
                   {no, kind, cls, rent});
    }
    void sent(int cust, int bukken, const QVariant& rank, bool contracted = false, bool rentFlag = false) {
        db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,ランク,成約済送信,賃料変更Flg) VALUES (?,?,?,?,?)"),
                   {cust, bukken, rank, contracted, rentFlag});
    }

    // Customers 1 to 3: 1 wishes kind 0 (wish 1) and kind 0 up to 90,000 yen (wish 3), has
    // property 101 in its sent list and notices to come; 2 wishes kind 1 and may not be
    // mailed; 3 has no wish.
    void fixture() {
        customer(1, QStringLiteral("アイ"), QStringLiteral("A"), QStringLiteral("a@example.jp"), true);
        customer(2, QStringLiteral("カキ"), QStringLiteral("B"), QStringLiteral("b@example.jp"), false);
        customer(3, QStringLiteral("サシ"), QStringLiteral("A"), QString(), true);
        wish(1, 1, 0);
        wish(1, 3, 0, 90000);
        wish(2, 1, 1);
        property(QStringLiteral("T_取扱物件"), 100, 0, 0, 80000);
        property(QStringLiteral("T_取扱物件"), 101, 0, 0, 85000);
        property(QStringLiteral("T_取扱物件"), 102, 0, 0, 120000);
        property(QStringLiteral("T_取扱物件"), 103, 0, 1, 70000);  // class 1: never matches
        property(QStringLiteral("T_取扱物件"), 104, 1, 0, 300000);
        property(QStringLiteral("T_不要物件"), 200, 0, 2, 50000);    // contracted
        property(QStringLiteral("T_不要物件"), 201, 0, 1, 50000);    // negotiating
        property(QStringLiteral("T_不要物件"), 202, 0, 2, 50000);    // contracted, notice already sent
        property(QStringLiteral("T_不要物件"), 203, 0, 2, 50000);    // contracted
        sent(1, 101, QString());
        sent(1, 200, QString());
        sent(1, 201, QStringLiteral("不"));
        sent(1, 202, QString(), true);
        sent(1, 203, QVariant());                       // Null rank: no notice
        sent(1, 102, QString(), false, true);           // rent changed
        sent(2, 200, QString());
        // customer 1 has an open entry today; 2 one that is done
        for (const QVariantList& row : {QVariantList{1, 1, QString()}, QVariantList{2, 2, QStringLiteral("2024/05/10")}})
            db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,予定日,対応日) VALUES (?,?,'2024/05/10',?)"),
                       row);
    }

    fCustList* build(const QString& sql = kAll, const QString& sortItem = QString(), const QString& mode = QStringLiteral("ASC")) {
        CustListQuery = ListQuery{sql, mode, sortItem};
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{}, fCustListRequest{.FromSearch = true}, w));
        return static_cast<fCustList*>(w);
    }
    QString cell(fCustList* l, int row, const QString& key) { return l->grid()->TextMatrix(row, l->grid()->ColIndex(key)); }
    int rowOf(fCustList* l, int no) { return l->grid()->FindRow(QString::number(no), 2, l->grid()->ColIndex(QStringLiteral("顧客番号"))); }
    QList<QVariantList> rows(fCustList* l, const QString& sql) {
        Q_UNUSED(l);
        // the work tables belong to the list's handle of the main file, which this
        // connection shares
        ldb::Database mine;
        mShellKt::OpenMainDatabase(mine);
        QList<QVariantList> out;
        ldb::Recordset rs = mine.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList r;
            for (int i = 0; i < rs.fieldCount(); ++i)
                r << rs.field(i).value();
            out << r;
        }
        return out;
    }

    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType savedConfig;
    QStringList messages;
    QList<fCustMatchRequest> matchRequests;
    RegisterSpy spy;
};

} // namespace

TEST_F(CustList, BuildsCountsNoticesTotalsAndWorkRows) {
    fCustList* l = build();
    FlexGrid* g = l->grid();
    ASSERT_EQ(g->Rows(), 5);
    EXPECT_EQ(g->FixedRows(), 2);
    // default order 氏名フリガナ, 顧客番号
    EXPECT_EQ(cell(l, 2, u"顧客番号"_qs), u"1");
    EXPECT_EQ(cell(l, 4, u"顧客番号"_qs), u"3");
    EXPECT_EQ(g->TextMatrix(2, 0), u"1");
    // customer 1: only 100 is new under wish 1 (101 and 102 are in its sent list); 100
    // also matches wish 3 but counts under wish 1 only
    const int r1 = rowOf(l, 1);
    EXPECT_EQ(cell(l, r1, u"第1希望"_qs), u"1件");
    EXPECT_EQ(cell(l, r1, u"第1希望数"_qs), u"1");
    EXPECT_EQ(cell(l, r1, u"第3希望"_qs), QString());
    EXPECT_EQ(cell(l, r1, u"第3希望数"_qs), u"0");
    EXPECT_EQ(cell(l, r1, u"成約済未送信"_qs), u"1件");  // 200; 202 sent already
    EXPECT_EQ(cell(l, r1, u"商談中未送信"_qs), QString());  // 201 set aside ("不")
    EXPECT_EQ(cell(l, r1, u"賃料変更未送信"_qs), u"1件");  // 102
    EXPECT_EQ(cell(l, r1, u"Email"_qs), u"True");
    EXPECT_EQ(cell(l, r1, u"最終帯送信日"_qs), u"24/05/01");
    EXPECT_EQ(cell(l, r1, u"担当者"_qs), u"山田");
    const int r2 = rowOf(l, 2);
    EXPECT_EQ(cell(l, r2, u"第1希望"_qs), u"1件");
    EXPECT_EQ(cell(l, r2, u"Email"_qs), u"False");
    EXPECT_FALSE(g->CellPicture(r2, g->ColIndex(u"顧客番号"_qs)).isNull());
    EXPECT_TRUE(g->CellPicture(r1, g->ColIndex(u"顧客番号"_qs)).isNull());
    EXPECT_EQ(cell(l, rowOf(l, 3), u"Email"_qs), u"False");
    EXPECT_FALSE(g->CellPicture(r1, g->ColIndex(u"氏名"_qs)).isNull());
    EXPECT_TRUE(g->CellPicture(r2, g->ColIndex(u"氏名"_qs)).isNull());
    // printing asks for a checked row first
    l->PrintList(true);
    EXPECT_EQ(messages, QStringList{u"顧客データを選択してください。"_qs});
    // totals row
    EXPECT_EQ(cell(l, 1, u"顧客番号"_qs), u"合計");
    EXPECT_EQ(cell(l, 1, u"第1希望"_qs), u"2件");
    EXPECT_EQ(cell(l, 1, u"成約済未送信"_qs), u"2件");
    EXPECT_EQ(cell(l, 1, u"第2希望"_qs), QString());
    EXPECT_EQ(g->CellBackColor(1, g->ColIndex(u"顧客番号"_qs)), 0xFF0000);

    const QList<QVariantList> extract = rows(l, QStringLiteral(
        "SELECT 顧客番号,物件番号,希望番号,カテゴリ FROM 抽出物件リスト ORDER BY 顧客番号,カテゴリ,物件番号"));
    const QList<QVariantList> expected{{1, 100, 1, 0}, {1, 200, 0, 1}, {1, 102, 0, 4},
                                       {2, 104, 1, 0}, {2, 200, 0, 1}};
    ASSERT_EQ(extract.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(extract[i][c].toLongLong(), expected[i][c].toLongLong()) << i << "," << c;
    const QList<QVariantList> list = rows(l, QStringLiteral("SELECT 顧客番号,第1希望,成約済未送信 FROM 一括マッチングリスト ORDER BY 顧客番号"));
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0][1].toInt(), 1);
    EXPECT_EQ(list[0][2].toInt(), 1);
}

// The run holds no write lock of the main file: the warning of a refused wish comes
// with no transaction open (the test main fails a box inside one), and a save made
// meanwhile reaches the file at once.
TEST_F(CustList, TheRunHoldsNoWriteLockWhileItWarnsOrServesOtherWindows) {
    QString address;
    for (int i = 0; i < 50; ++i)
        address += QStringLiteral("AND");
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,住所,小学校区,中学校区) VALUES (3,1,0,?,?,?)"),
               {address, address, address});
    QVariant seen;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.prompt;
        // another window of the program saves while the box waits
        ldb::Database other;
        mShellKt::OpenMainDatabase(other);
        ldb::Transaction tx(other);
        other.execute(QStringLiteral("UPDATE 顧客マスタ SET 担当者='佐藤' WHERE 顧客番号=2"));
        tx.commit();
        sqlite3* h = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(db.name()).constData(), &h), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(h, "SELECT 担当者 FROM 顧客マスタ WHERE 顧客番号=2", -1, &st, nullptr);
        if (sqlite3_step(st) == SQLITE_ROW)
            seen = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        sqlite3_close(h);
        return int(MsgBox::vbOK);
    });
    fCustList* l = build();
    ASSERT_EQ(messages, QStringList{QStringLiteral("検索条件が複雑すぎます！！\n検索条件を減らしてください")});
    EXPECT_EQ(seen, QVariant(QStringLiteral("佐藤"))) << "the save reached the file while the list was built";
    EXPECT_EQ(l->grid()->Rows(), 5);
}

TEST_F(CustList, EveryResizeKeepsTheListAtLeast910By600) {
    fCustList* l = build();
    for (const QSize asked : {QSize(500, 400), QSize(1200, 300), QSize(700, 900), QSize(1000, 700)}) {
        l->resize(asked);
        QApplication::processEvents();
        // the least size holds for the window with its frame
        const QSize frame = l->frameGeometry().size() - l->size();
        EXPECT_EQ(l->size(), asked.expandedTo(QSize(910, 600) - frame)) << asked.width() << "x" << asked.height();
    }
}

// The list runs from the window's left edge to its right edge at every width.
TEST_F(CustList, TheListFillsTheWindowsWidth) {
    fCustList* l = build();
    l->show();
    auto* list = l->findChild<QWidget*>(QStringLiteral("VsList"));
    ASSERT_NE(list, nullptr);
    for (const int width : {910, 1200}) {
        l->resize(width, 700);
        QApplication::processEvents();
        const QRect r(list->mapTo(l, QPoint(0, 0)), list->size());
        EXPECT_EQ(r.left(), 0) << width;
        EXPECT_EQ(r.right(), l->width() - 1) << width;
    }
}

// pbPreview stands at Left 6960 twips beside the send buttons and at 4800 when the mailer
// hides them; pbPrint 60 twips right of pbPreview's right edge, and pbBack 120 twips from
// the right edge, at every width.
TEST_F(CustList, ThePrintButtonsStandAtTheirLeftByTheMailer) {
    const struct {
        int outlookMode;
        int previewLeft;  // twips
    } cases[] = {{2, 6960}, {0, 4800}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outlookMode);
        delete fCustList::sharedInstance(false);
        ConfigSetting.OutlookMode = c.outlookMode;
        fCustList* l = build();
        l->show();
        auto* preview = l->findChild<QWidget*>(QStringLiteral("pbPreview"));
        auto* print = l->findChild<QWidget*>(QStringLiteral("pbPrint"));
        ASSERT_TRUE(preview && print);
        EXPECT_EQ(l->findChild<QWidget*>(QStringLiteral("pbSend"))->isVisible(), c.outlookMode == 2);
        for (const int width : {910, 1300}) {
            l->resize(width, 700);
            QApplication::processEvents();
            const int left = preview->mapTo(l, QPoint(0, 0)).x();
            EXPECT_EQ(left, twipsToPixels(c.previewLeft)) << width;
            EXPECT_EQ(print->mapTo(l, QPoint(0, 0)).x(), left + preview->width() + twipsToPixels(60)) << width;
            auto* back = l->findChild<QWidget*>(QStringLiteral("pbBack"));
            EXPECT_EQ(l->width() - (back->mapTo(l, QPoint(0, 0)).x() + back->width()), twipsToPixels(120)) << width;
        }
    }
}

// Over the captions from column 1 on the down arrow, once the list has a customer row; the
// fixed column's corner keeps the normal pointer; the number cells show the hand.
TEST_F(CustList, TheCaptionsShowTheDownArrowAndTheNumberCellsTheHand) {
    fCustList* l = build();
    l->show();
    l->resize(1200, 700);
    QApplication::processEvents();
    FlexGrid* g = l->grid();
    ASSERT_GE(g->Rows(), 3);
    QHeaderView* header = g->horizontalHeader();
    auto* corner = g->findChild<QAbstractButton*>();
    ASSERT_NE(corner, nullptr);
    const auto pointerAt = [](QWidget* strip, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, strip->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(strip, &move);
        return strip->testAttribute(Qt::WA_SetCursor) ? strip->cursor().shape() : Qt::ArrowCursor;
    };
    const auto caption = [&](const QString& key) {
        return QPoint(header->sectionViewportPosition(g->ColIndex(key) - 1) + 5, header->height() / 4);
    };
    const auto cell = [&](const QString& key) {
        // the model leaves out the header row: grid row 2, the first customer, is model row 1
        return g->visualRect(g->model()->index(1, g->ColIndex(key) - 1)).center();
    };
    const struct {
        const char* where;
        QWidget* strip;
        QPoint at;
        Qt::CursorShape pointer;
    } cases[] = {{"caption 顧客番号", header->viewport(), caption(u"顧客番号"_qs), Qt::BitmapCursor},
                 {"caption 氏名", header->viewport(), caption(u"氏名"_qs), Qt::BitmapCursor},
                 {"corner", corner, corner->rect().center(), Qt::ArrowCursor},
                 {"cell 顧客番号", g->viewport(), cell(u"顧客番号"_qs), Qt::PointingHandCursor},
                 {"cell 氏名", g->viewport(), cell(u"氏名"_qs), Qt::ArrowCursor}};
    for (const auto& c : cases)
        EXPECT_EQ(pointerAt(c.strip, c.at), c.pointer) << c.where;
}

TEST_F(CustList, ALongListIsFilledWholeAndInOrder) {
    // more rows than go into the grid at one time: every row in place with its marks
    const int extra = 600;
    {
        ldb::Transaction tx(db);
        for (int no = 10; no < 10 + extra; ++no) {
            customer(no, QStringLiteral("ン%1").arg(no, 4, 10, QLatin1Char('0')), QStringLiteral("C"),
                     QStringLiteral("m%1@example.jp").arg(no), no % 7 != 0);
            if (no % 97 == 0)
                db.execute(QStringLiteral("INSERT INTO スケジュールマスタ (顧客番号,スケジュールNo,予定日,対応日) "
                                          "VALUES (?,?,'2024/05/10','')"),
                           {no, no});
        }
        tx.commit();
    }
    fCustList* l = build();
    FlexGrid* g = l->grid();
    ASSERT_EQ(g->Rows(), 2 + 3 + extra);
    const int cNo = g->ColIndex(u"顧客番号"_qs), cCode = g->ColIndex(u"顧客コード"_qs), cName = g->ColIndex(u"氏名"_qs);
    for (int i = 0; i < extra; ++i) {
        const int r = 5 + i, no = 10 + i;
        SCOPED_TRACE(r);
        EXPECT_EQ(g->TextMatrix(r, 0), QString::number(r - 1));
        EXPECT_EQ(g->TextMatrix(r, cNo), QString::number(no));
        EXPECT_EQ(g->TextMatrix(r, cCode), QStringLiteral("C%1").arg(no));
        EXPECT_EQ(cell(l, r, u"Email"_qs), no % 7 != 0 ? u"True" : u"False");
        EXPECT_EQ(g->CellBackColor(r, cNo), 0x80FFFF);
        EXPECT_EQ(g->CellBackColor(r, cCode), 0x80FFFF);
        EXPECT_EQ(g->CellChecked(r, g->ColIndex(u"選択"_qs)), FlexGrid::Unchecked);
        EXPECT_EQ(g->CellPicture(r, cNo).isNull(), no % 7 != 0);
        EXPECT_EQ(g->CellPicture(r, cName).isNull(), no % 97 != 0);
    }
    EXPECT_EQ(l->findChild<QLabel*>(QStringLiteral("TxCustCnt"))->text(), QStringLiteral("0/%1人").arg(3 + extra));
    EXPECT_FALSE(dProgressBox::isLoaded());
    EXPECT_TRUE(l->isEnabled());
}

TEST_F(CustList, TheRowsShowTheCustomerFieldsAsTheQueryReadsThem) {
    // the run reads the customers one after the other: each shown field is what a
    // snapshot of the same query gives (blank, Null, number-like, dated and long texts)
    const QVariant null;
    const QList<QVariantList> values{
        // 顧客番号, 顧客コード, 氏名, 会社_学校名, 部署名, ランク, 担当者, メモ, date, Email2, Email送信2, 携帯Email3, 携帯送信3
        {20, QStringLiteral("007"), QStringLiteral("  山田 太郎 "), QStringLiteral("㈱テスト"), QString(), null,
         QStringLiteral("12"), QStringLiteral("  一行目\r\n二行目  "), QStringLiteral("2024/05/10"), QStringLiteral("x@example.jp"), -1,
         null, null},
        {21, null, QString(), null, QStringLiteral("営業部"), QStringLiteral("不"), null, null, QStringLiteral("24/5/1"),
         QStringLiteral("   "), -1, QStringLiteral("p@example.jp"), 1},
        {22, QStringLiteral("C-22"), QStringLiteral("ｶﾀｶﾅ"), QString(), null, QString(), QString(), QString(1000, u'長'),
         QStringLiteral("2024-05-10"), null, null, QStringLiteral("q@example.jp"), 0},
    };
    for (const QVariantList& v : values) {
        QVariantList row = v;
        row.insert(3, QStringLiteral("タ%1").arg(v[0].toInt()));
        db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,顧客コード,氏名,氏名フリガナ,会社_学校名,部署名,ランク,担当者,"
                                  "メモ,最終FAX送信日,Email2,Email送信2,携帯Email3,携帯送信3,最終メール送信日) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
                   row << v[8]);
    }
    const QString sql = QStringLiteral("SELECT * FROM 顧客マスタ WHERE 顧客番号>=20");
    fCustList* l = build(sql);
    ASSERT_EQ(l->grid()->Rows(), 2 + int(values.size()));
    const QStringList keys{u"顧客コード"_qs, u"氏名"_qs, u"氏名フリガナ"_qs, u"会社_学校名"_qs, u"部署名"_qs, u"ランク"_qs,
                           u"担当者"_qs, u"最終FAX送信日"_qs, u"最終メール送信日"_qs, u"最終帯送信日"_qs};
    ldb::Recordset snap = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, ldb::ReadOnly);
    const QList<bool> mailable{true, true, false};
    for (int i = 0; !snap.eof(); snap.moveNext(), ++i) {
        const int r = rowOf(l, int(snap[u"顧客番号"].toLong()));
        SCOPED_TRACE(r);
        ASSERT_GE(r, 2);
        for (const QString& key : keys)
            EXPECT_EQ(cell(l, r, key), snap[key].text()) << key.toStdString();
        EXPECT_EQ(cell(l, r, u"メモ"_qs), snap[u"メモ"].text().trimmed());
        EXPECT_EQ(cell(l, r, u"Email"_qs), mailable[i] ? u"True" : u"False");
    }
}

TEST_F(CustList, SortFromSettingsIsCheckedAndEmptyResultClearsEverything) {
    // a caption left in the shared sort by a header sort of the search never reaches SQL
    fCustList* l = build(kAll, QStringLiteral("車等"), QStringLiteral("DESC"));
    ASSERT_EQ(l->grid()->Rows(), 5);
    EXPECT_EQ(cell(l, 2, u"顧客番号"_qs), u"3");
    // ランク DESC, 氏名フリガナ DESC, 顧客番号 DESC
    CustListQuery = ListQuery{kAll, QStringLiteral("DESC"), QStringLiteral("ランク")};
    l->ListMakeStart(kAll, QStringLiteral("ランク"), QStringLiteral("DESC"), true);
    EXPECT_EQ(cell(l, 2, u"顧客番号"_qs), u"2");
    EXPECT_EQ(cell(l, 3, u"顧客番号"_qs), u"3");
    EXPECT_EQ(cell(l, 4, u"顧客番号"_qs), u"1");
    // a direction that is not ASC or DESC sorts ascending
    l->ListMakeStart(kAll, QStringLiteral("ランク"), QStringLiteral("DESC;DROP"), true);
    EXPECT_EQ(cell(l, 2, u"顧客番号"_qs), u"1");

    l->ListMakeStart(kAll + QStringLiteral(" WHERE 顧客番号=0"), QString(), QStringLiteral("ASC"), true);
    EXPECT_EQ(l->grid()->Rows(), 2);
    EXPECT_EQ(cell(l, 1, u"第1希望"_qs), QString());
    EXPECT_TRUE(rows(l, QStringLiteral("SELECT * FROM 抽出物件リスト")).isEmpty());
    EXPECT_TRUE(rows(l, QStringLiteral("SELECT * FROM 一括マッチングリスト")).isEmpty());
    EXPECT_EQ(l->findChild<QWidget*>(QStringLiteral("TxCustCnt"))->property("text").toString(), u"0/0人");
}

TEST_F(CustList, ReloadRulesAndTicksSurviveARebuild) {
    fCustList* l = build();
    FlexGrid* g = l->grid();
    g->setCellChecked(rowOf(l, 2), g->ColIndex(u"選択"_qs), FlexGrid::Checked);
    customer(4, QStringLiteral("タチ"), QStringLiteral("A"), QString(), false);
    // same query and sort: shown as it stands
    build();
    EXPECT_EQ(g->Rows(), 5);
    // nothing pending
    l->pbReLoad_Click();
    EXPECT_EQ(messages, QStringList{u"更新の必要はありません"_qs});
    // return from the register: no rebuild, the reload button flashes
    gblnCustListReload = true;
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("fCustList"), FeatureRequest{}, w));
    EXPECT_EQ(g->Rows(), 5);
    l->ReLoadTick();
    EXPECT_TRUE(l->reloadFlashing());
    l->pbReLoad_Click();
    EXPECT_EQ(g->Rows(), 6);
    l->ReLoadTick();
    EXPECT_FALSE(l->reloadFlashing());
    EXPECT_EQ(g->CellChecked(rowOf(l, 2), g->ColIndex(u"選択"_qs)), FlexGrid::Checked);
    EXPECT_NE(g->CellChecked(rowOf(l, 1), g->ColIndex(u"選択"_qs)), FlexGrid::Checked);
    // a changed query rebuilds
    build(kAll + QStringLiteral(" WHERE 顧客番号<3"));
    EXPECT_EQ(g->Rows(), 4);
    EXPECT_EQ(g->CellChecked(rowOf(l, 2), g->ColIndex(u"選択"_qs)), FlexGrid::Checked);
}

TEST_F(CustList, ACancelAfterThreeCustomersKeepsTheirRowsOnly) {
    for (int no = 4; no <= 10; ++no) {
        customer(no, QStringLiteral("ン%1").arg(no), QStringLiteral("A"), QString(), true);
        wish(no, 1, 0);
    }
    // the progress window's cancel button, pressed when the third customer is done
    dProgressBox& progress = dProgressBox::instance();
    auto* bar = progress.findChild<QProgressBar*>();
    auto* cancel = progress.findChild<QPushButton*>();
    ASSERT_TRUE(bar && cancel);
    QObject::connect(bar, &QProgressBar::valueChanged, cancel, [cancel](int v) {
        if (v == 3)
            cancel->click();
    });
    fCustList* l = build();
    FlexGrid* g = l->grid();
    ASSERT_EQ(g->Rows(), 2 + 3);
    // customers 1 to 3 come first (アイ, カキ, サシ before ン…)
    QSet<int> listed;
    for (int r = 2; r < g->Rows(); ++r)
        listed << cell(l, r, u"顧客番号"_qs).toInt();
    EXPECT_EQ(listed, (QSet<int>{1, 2, 3}));
    EXPECT_EQ(cell(l, 1, u"第1希望"_qs), u"2件");
    for (const QString& table : {u"抽出物件リスト"_qs, u"一括マッチングリスト"_qs})
        for (const QVariantList& row : rows(l, QStringLiteral("SELECT DISTINCT 顧客番号 FROM ") + table))
            EXPECT_TRUE(listed.contains(row[0].toInt())) << table.toStdString() << " " << row[0].toInt();
}

TEST_F(CustList, SenderLockDisablesSendingAndMarksTheListWhenItGoes) {
    fCustList* l = build();
    auto* send = l->findChild<QPushButton*>(QStringLiteral("pbSend"));
    auto* setting = l->findChild<QToolButton*>(QStringLiteral("rbnSendSetting"));
    ASSERT_TRUE(send->isEnabled());
    ASSERT_TRUE(cSenderChecker::instance().WriteFile(1));
    l->SenderLockTick();
    EXPECT_FALSE(send->isEnabled());
    EXPECT_FALSE(setting->isEnabled());
    EXPECT_FALSE(gblnCustListReload);
    ASSERT_TRUE(cSenderChecker::instance().DeleteFile(1));
    l->SenderLockTick();
    EXPECT_TRUE(send->isEnabled());
    EXPECT_TRUE(setting->isEnabled());
    EXPECT_TRUE(gblnCustListReload);
}

// The e-mail option remembered when a customer was opened from the list is selected when
// the list comes back, and the rows follow it, whatever option was clicked in between.
TEST_F(CustList, TheEmailOptionShownOnReturnIsAppliedToTheRows) {
    const struct {
        int atOpening, clickedAfter;
    } cases[] = {{1, 0}, {0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atOpening);
        fCustList* l = build();
        l->show();
        FlexGrid* g = l->grid();
        const auto option = [l](int i) { return l->findChild<QRadioButton*>(QStringLiteral("opEmail(%1)").arg(i)); };
        QTest::mouseClick(option(c.atOpening), Qt::LeftButton);
        l->OpenAt(rowOf(l, 1), g->ColIndex(u"顧客番号"_qs));
        l->SubLoad(nullptr, false);
        EXPECT_TRUE(option(c.atOpening)->isChecked());
        QTest::mouseClick(option(c.clickedAfter), Qt::LeftButton);
        ASSERT_TRUE(option(c.clickedAfter)->isChecked());
        l->hide();
        l->SubLoad(nullptr, true);
        EXPECT_TRUE(option(c.atOpening)->isChecked());
        // Customers 2 and 3 have no permitted address.
        EXPECT_EQ(g->RowHidden(rowOf(l, 2)), c.atOpening == 1);
        EXPECT_EQ(g->RowHidden(rowOf(l, 3)), c.atOpening == 1);
        EXPECT_FALSE(g->RowHidden(rowOf(l, 1)));
        l->hide();
    }
}

TEST_F(CustList, DoubleClickOpensTheCustomer) {
    fCustList* l = build();
    FlexGrid* g = l->grid();
    const int noCol = g->ColIndex(u"顧客番号"_qs);
    // header, totals, other columns: nothing
    l->OpenAt(1, noCol);
    l->OpenAt(rowOf(l, 1), g->ColIndex(u"氏名"_qs));
    EXPECT_TRUE(matchRequests.isEmpty());
    EXPECT_TRUE(spy.opened.isEmpty());

    l->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->setChecked(true);
    l->OpenAt(rowOf(l, 1), noCol);
    ASSERT_EQ(matchRequests.size(), 1);
    const fCustMatchRequest& r = matchRequests[0];
    EXPECT_EQ(r.CustListLoad, -1);
    for (int m : r.Matching)
        EXPECT_EQ(m, 1);
    ASSERT_TRUE(r.Wishes);
    EXPECT_EQ((*r.Wishes)[0].lngSyubetu, 0);
    EXPECT_EQ((*r.Wishes)[1].lngSyubetu, -1);
    EXPECT_EQ((*r.Wishes)[2].dblPay2, 90000.0);
    EXPECT_EQ(r.CustCode, u"C1");
    EXPECT_TRUE(r.CustOffice.isEmpty() && r.CustSection.isEmpty()) << "the sent rows carry no company or section";
    EXPECT_EQ(r.Customer.CustNo, 1);
    EXPECT_FALSE(l->isVisible());

    l->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->setChecked(false);
    l->OpenAt(rowOf(l, 2), g->ColIndex(u"顧客コード"_qs));
    EXPECT_EQ(spy.opened, QStringList{u"2"_qs});
    // the register's return selects the customer again
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(QStringLiteral("fCustList"), FeatureRequest{}, w));
    EXPECT_EQ(g->Row(), rowOf(l, 2));

    db.execute(QStringLiteral("DELETE FROM 顧客マスタ WHERE 顧客番号=3"));
    messages.clear();
    l->OpenAt(rowOf(l, 3), noCol);
    EXPECT_EQ(messages, QStringList{u"選択顧客データが見つかりません。"_qs});
    EXPECT_EQ(spy.opened.size(), 1);
}

// A wish row holding Nulls (an old or imported row) reaches the matching window with those
// conditions not set, as the register reads the row, not as line 0, new, 0 minutes.
TEST_F(CustList, AWishRowsNullsReachTheMatchingWindowAsNotSet) {
    fCustList* l = build();
    db.execute(QStringLiteral("INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料max,沿線番号,築年数,徒歩max,距離,駅番号min,"
                              "間取min,種目コード,特選コード,階数min) VALUES (1,4,0,80000,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL,NULL)"));
    FlexGrid* g = l->grid();
    l->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->setChecked(true);
    l->OpenAt(rowOf(l, 1), g->ColIndex(u"顧客番号"_qs));
    ASSERT_EQ(matchRequests.size(), 1);
    ASSERT_TRUE(matchRequests[0].Wishes);
    const cCustMatch& w = (*matchRequests[0].Wishes)[3];
    EXPECT_EQ(w.lngSyubetu, 0);
    EXPECT_EQ(w.dblPay2, 80000.0);
    EXPECT_EQ(w.lngTrainNo, -1);
    EXPECT_EQ(w.lngChikunensu, -1);
    EXPECT_EQ(w.intWalk2, -1);
    EXPECT_EQ(w.Distance, -1);
    EXPECT_EQ(w.lngStationNo1, -1);
    EXPECT_EQ(w.lngMadoriNo1, -1);
    EXPECT_EQ(w.strSyumoku, u"00"_qs);
    EXPECT_EQ(w.strTokusenCode, QString(200, u'0'));
    EXPECT_EQ(w.strKaisu, u"0"_qs);
}

TEST_F(CustList, AndCountsOfAQueryText) {
    struct Case { const char* text; const char* searched; int count; };
    for (const Case& c : {Case{"AAA", "AA", 2}, Case{"", "A", 0}, Case{"xANDyANDz", "AND", 2}, Case{"abc", "d", 0}})
        EXPECT_EQ(fCustList::SameCharCount(QString::fromUtf8(c.text), QString::fromUtf8(c.searched)), c.count) << c.text;
    EXPECT_EQ(fCustList::QueryConnectCount(QStringLiteral("a AND ((b AND c)) AND d")), 2);
    EXPECT_EQ(fCustList::QueryConnectCount(QStringLiteral("a AND ((b AND c AND d")), 3);
}

TEST_F(CustList, TheSearchListButtonShowsTheList) {
    fCustSrch::registerWindow();
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fCustSrchRequest{}, w));
    ASSERT_NE(w, nullptr);
    w->findChild<QPushButton*>(QStringLiteral("pbListMake"))->click();
    fCustList* l = fCustList::sharedInstance(false);
    ASSERT_NE(l, nullptr);
    EXPECT_TRUE(l->isVisible());
    EXPECT_EQ(l->grid()->Rows(), 5);
    // the list runs the search window's own query (its default conditions included)
    EXPECT_TRUE(CustListQuery.Sql.startsWith(kAll)) << CustListQuery.Sql.toStdString();
    if (const QByteArray shot = qgetenv("Q5TAV_SHOT"); !shot.isEmpty()) {
        l->resize(1200, 400);
        l->grab().save(QString::fromLocal8Bit(shot));
    }
}

TEST_F(CustList, ClosingTheSearchBackToTheMenuUnloadsTheList) {
    fCustSrch::registerWindow();
    fCustList* l = build();
    l->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->setChecked(true);
    // "閉じる" of the list opens the search over it; the search's close then ends the list
    l->pbBack_Click();
    EXPECT_FALSE(l->isVisible());
    QWidget* search = nullptr;
    ASSERT_TRUE(mShellKt::FindLoadedForm(QStringLiteral("fCustSrch"), search));
    QPointer<fCustList> gone(l);
    QTest::mouseClick(search->findChild<QPushButton*>(QStringLiteral("pbClose")), Qt::LeftButton);  // the user closes it
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(fCustList::sharedInstance(false), nullptr);
    // its unload kept the options
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    EXPECT_EQ(dat.readText(QStringLiteral("CustListCheck"), QStringLiteral("Check"), QString()), u"1");
}

TEST_F(CustList, TheCloseBoxKeepsTheListLoadedAndSavesItsOptions) {
    fCustSrch::registerWindow();
    fCustList* l = build();
    l->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->setChecked(true);
    l->findChild<QToolButton*>(QStringLiteral("rbnColumn(1)"))->setChecked(true);
    QPointer<fCustList> kept(l);
    // the title bar's close box: a spontaneous close event (sendEvent would clear the flag)
    QCloseEvent box;
    QSpontaneKeyEvent::setSpontaneous(&box);
    static_cast<QObject*>(l)->event(&box);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(kept.isNull());
    EXPECT_FALSE(l->isVisible());
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    EXPECT_EQ(dat.readText(QStringLiteral("CustListCheck"), QStringLiteral("Check"), QString()), u"1");
    EXPECT_EQ(dat.readText(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-1"), QString()), u"1");
    EXPECT_EQ(l->findChild<QPushButton*>(QStringLiteral("pbBack"))->text(), u"閉じる");
    QWidget* search = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fCustSrch"), search))
        search->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Hidden by "閉じる" or by the close box and opened again with the same query, the list
// still has the properties of its rows for the band send.
TEST_F(CustList, TheWorkTablesOutliveAHiddenOrClosedList) {
    fCustSrch::registerWindow();
    const QString bundles = QStringLiteral("SELECT 顧客番号 FROM 抽出物件束 ORDER BY 顧客番号");
    fCustList* l = build();
    const QList<QVariantList> before = rows(l, bundles);
    ASSERT_FALSE(before.isEmpty());
    for (const char* how : {"閉じる", "close box"}) {
        SCOPED_TRACE(how);
        if (QByteArray(how) == "閉じる") {
            l->pbBack_Click();
        } else {
            QCloseEvent box;
            QSpontaneKeyEvent::setSpontaneous(&box);
            static_cast<QObject*>(l)->event(&box);
        }
        ASSERT_FALSE(l->isVisible());
        EXPECT_EQ(build(), l);
        EXPECT_EQ(rows(l, bundles).size(), before.size());
        EXPECT_EQ(l->grid()->Rows(), 5);
    }
    QWidget* search = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fCustSrch"), search))
        search->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(CustList, APressBesideTheListReleasesTheSendSettingRibbon) {
    fCustList* l = build();
    auto* ribbon = l->findChild<QToolButton*>(QStringLiteral("rbnSendSetting"));
    for (const char* name : {"TxCustCnt", "ssView", "frmEmail", "StatusBar1"}) {
        SCOPED_TRACE(name);
        ribbon->setChecked(true);
        QWidget* w = l->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_FALSE(ribbon->isChecked());
    }
}

// Of every gesture beside the list, only a Click releases the ribbon.
TEST_F(CustList, OnlyAClickBesideTheListReleasesTheSendSettingRibbon) {
    fCustList* l = build();
    auto* ribbon = l->findChild<QToolButton*>(QStringLiteral("rbnSendSetting"));
    QList<QWidget*> places;
    for (const char* name : {"TxCustCnt", "ssView", "frmEmail", "StatusBar1"})
        places << l->findChild<QWidget*>(QString::fromLatin1(name));
    for (QWidget* place : places)
        for (const ClickGesture& g : clickGestures()) {
            ASSERT_NE(place, nullptr);
            SCOPED_TRACE(place->objectName().toStdString() + ": " + g.name);
            if (g.disables == ClickGesture::Disables::Control)
                continue;  // a disabled part hands its input on to its container
            ribbon->setChecked(true);
            g.perform(place);
            EXPECT_EQ(ribbon->isChecked(), !g.isClick);
        }
}

// Presses inside the open send-setting panel (a frame's caption, an empty part of a
// tab page) and on the option row's caption labels leave the panel open.
TEST_F(CustList, APressInsideTheSendSettingPanelKeepsItOpen) {
    fCustList* l = build();
    l->show();
    auto* ribbon = l->findChild<QToolButton*>(QStringLiteral("rbnSendSetting"));
    QTest::mouseClick(ribbon, Qt::LeftButton);
    ASSERT_TRUE(ribbon->isChecked());
    QWidget* panel = l->findChild<QWidget*>(QStringLiteral("SSPanel1"));
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isHidden());
    QList<QWidget*> targets{l->findChild<QWidget*>(QStringLiteral("labKibo")),
                            l->findChild<QWidget*>(QStringLiteral("labColumn"))};
    for (QGroupBox* g : panel->findChildren<QGroupBox*>())
        if (g->title() == u"送信制御"_qs && g->isVisible())
            targets << g;
    if (auto* tabs = panel->findChild<QTabWidget*>(); tabs != nullptr && tabs->currentWidget() != nullptr)
        targets << tabs->currentWidget();
    ASSERT_EQ(targets.size(), 4);
    messages.clear();  // the panel's own notes at its opening
    for (QWidget* w : targets) {
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->objectName().toStdString());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_TRUE(ribbon->isChecked());
        EXPECT_FALSE(panel->isHidden());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// The option row names each option as the office reads it.
TEST_F(CustList, TheOptionRowCarriesItsCaptionsAndLabels) {
    fCustList* l = build();
    ASSERT_NE(l, nullptr);
    const auto caption = [l](const QString& name) -> QString {
        QWidget* w = l->findChild<QWidget*>(name);
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        if (auto* g = qobject_cast<QGroupBox*>(w))
            return g->title();
        if (auto* t = qobject_cast<QLabel*>(w))
            return t->text();
        return u"(none)"_qs;
    };
    const std::pair<const char*, const char16_t*> cases[] = {
        {"chkLinkCustMatch", u"チェックを付けると顧客マッチング画面へ移動します"},
        {"frmEmail", u"Emailフィルタ"},
        {"opEmail(0)", u"全て"},
        {"opEmail(1)", u"Email入力済み＋許可顧客のみ"},
        {"labKibo", u"表示希望条件列"},
        {"labColumn", u"表示列"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(caption(QString::fromLatin1(name)), QString::fromUtf16(text)) << name;
}

TEST_F(CustList, EmailFilterTotalsWishColumnsAndCaptionSort) {
    fCustList* l = build();
    FlexGrid* g = l->grid();
    auto* count = l->findChild<QWidget*>(QStringLiteral("TxCustCnt"));
    g->setCellChecked(rowOf(l, 1), g->ColIndex(u"選択"_qs), FlexGrid::Checked);
    l->findChild<QRadioButton*>(QStringLiteral("opEmail(1)"))->click();
    EXPECT_FALSE(g->RowHidden(rowOf(l, 1)));
    EXPECT_TRUE(g->RowHidden(rowOf(l, 2)));
    EXPECT_TRUE(g->RowHidden(rowOf(l, 3)));
    EXPECT_EQ(count->property("text").toString(), u"1/1人");
    EXPECT_EQ(cell(l, 1, u"第1希望"_qs), u"1件");  // customer 2's count left out
    l->findChild<QRadioButton*>(QStringLiteral("opEmail(0)"))->click();
    EXPECT_EQ(count->property("text").toString(), u"1/3人");
    EXPECT_EQ(cell(l, 1, u"第1希望"_qs), u"2件");

    // wishes 1 to 5 shown at the start
    EXPECT_FALSE(g->ColHidden(g->ColIndex(u"第5希望"_qs)));
    EXPECT_TRUE(g->ColHidden(g->ColIndex(u"第6希望"_qs)));
    l->ShowWishColumns(9);
    EXPECT_FALSE(g->ColHidden(g->ColIndex(u"第10希望"_qs)));

    // a count column sorts by its number (2 before 10), alternating; never from row 1
    const QStringList texts{u"10件"_qs, u"2件"_qs, QString()};
    for (int r = 2; r <= 4; ++r) {
        g->setTextMatrix(r, g->ColIndex(u"第2希望"_qs), texts[r - 2]);
        g->setTextMatrix(r, g->ColIndex(u"第2希望数"_qs), QString::number(VbConvert::Val(texts[r - 2])));
    }
    const int c2 = g->ColIndex(u"第2希望"_qs);
    l->SortByCaption(c2, FlexGrid::SortAscending, 1);
    EXPECT_EQ(cell(l, 2, u"第2希望"_qs), u"10件");
    l->SortByCaption(c2, FlexGrid::SortAscending, 0);
    EXPECT_EQ(cell(l, 2, u"第2希望"_qs), QString());
    EXPECT_EQ(cell(l, 3, u"第2希望"_qs), u"2件");
    EXPECT_EQ(cell(l, 4, u"第2希望"_qs), u"10件");
    EXPECT_EQ(cell(l, 1, u"顧客番号"_qs), u"合計");
    EXPECT_EQ(g->TextMatrix(4, 0), u"3");
    EXPECT_EQ(l->sortItem(), u"第2希望");
    l->SortByCaption(c2, FlexGrid::SortAscending, 0);
    EXPECT_EQ(cell(l, 2, u"第2希望"_qs), u"10件");
    EXPECT_EQ(l->sortMode(), u"DESC");
}

// Clicks on a caption of the list's header sort its customers, a second click on the
// same caption the other way, as the published sort says.
TEST_F(CustList, ASecondCaptionClickSortsDescending) {
    fCustList* l = build();
    l->show();
    FlexGrid* g = l->grid();
    QHeaderView* header = g->horizontalHeader();
    const auto clickCaption = [&](const QString& key) {
        const int c = g->ColIndex(key) - 1;
        g->ShowCell(2, c + 1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, 4));
    };
    const auto names = [&] {
        QStringList out;
        for (int r = 2; r < g->Rows(); ++r)
            out << cell(l, r, u"氏名"_qs);
        return out;
    };
    const QStringList ascending{u"顧客1"_qs, u"顧客2"_qs, u"顧客3"_qs};
    const QStringList descending{u"顧客3"_qs, u"顧客2"_qs, u"顧客1"_qs};
    const struct {
        QStringList rows;
        const char16_t* mode;
    } clicks[] = {{ascending, u"ASC"}, {descending, u"DESC"}, {ascending, u"ASC"}};
    for (const auto& c : clicks) {
        clickCaption(u"氏名"_qs);
        EXPECT_EQ(names(), c.rows);
        EXPECT_EQ(l->sortItem(), u"氏名"_qs);
        EXPECT_EQ(l->sortMode(), QString::fromUtf16(c.mode));
        EXPECT_EQ(g->TextMatrix(2, 0), u"1"_qs);
    }
}

TEST_F(CustList, ChecksAndRibbonsAreKeptPerDataSet) {
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    dat.write(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-1"), QStringLiteral("2"));
    fCustList* l = build();
    EXPECT_FALSE(l->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->isChecked());
    EXPECT_TRUE(l->findChild<QToolButton*>(QStringLiteral("rbnColumn(0)"))->isChecked());
    EXPECT_TRUE(l->findChild<QToolButton*>(QStringLiteral("rbnColumn(1)"))->isChecked());
    EXPECT_FALSE(l->grid()->ColHidden(l->grid()->ColIndex(u"会社_学校名"_qs)));
    l->findChild<QCheckBox*>(QStringLiteral("chkLinkCustMatch"))->setChecked(true);
    delete l;
    EXPECT_EQ(dat.readText(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-1"), QString()), u"1");
    EXPECT_EQ(dat.readText(QStringLiteral("CustListCheck"), QStringLiteral("Check"), QString()), u"1");
    EXPECT_EQ(dat.readText(QStringLiteral("CustListCheck"), QStringLiteral("rbnColumn-0"), QString()), u"1");
}

namespace {

// The centre of a cell of the list grid, in its viewport.
QPoint cellCentre(FlexGrid* g, int row, int col) {
    return g->visualRect(g->gridModel()->index(row - 1, col - 1)).center();
}

QAction* menuEntry(QMenu* menu, const char* name) { return menu->findChild<QAction*>(QString::fromLatin1(name)); }

} // namespace

TEST_F(CustList, ClicksMenusAndTheSelectRibbonTickCustomers) {
    fCustList* l = build();
    FlexGrid* g = l->grid();
    l->resize(1200, 500);
    QApplication::processEvents();
    const int cCheck = g->ColIndex(u"選択"_qs);
    auto* ribbon = l->findChild<QToolButton*>(QStringLiteral("rbnSelect"));
    auto* count = l->findChild<QLabel*>(QStringLiteral("TxCustCnt"));
    auto click = [&](int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, cellCentre(g, row, cCheck));
    };
    // a plain click ticks, Ctrl or Shift does nothing, another state becomes unticked
    click(2);
    EXPECT_EQ(g->CellChecked(2, cCheck), FlexGrid::Checked);
    EXPECT_EQ(count->text(), u"1/3人");
    click(2, Qt::ControlModifier);
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(g->CellChecked(2, cCheck), FlexGrid::Checked);
    g->setCellChecked(3, cCheck, FlexGrid::TSGrayed);
    click(3);
    EXPECT_EQ(g->CellChecked(3, cCheck), FlexGrid::Unchecked);
    click(3);
    click(4);
    EXPECT_TRUE(ribbon->isChecked());  // every row ticked by hand
    EXPECT_EQ(ribbon->text(), u"全解除");
    click(4);
    EXPECT_FALSE(ribbon->isChecked());

    // a right click over the check column goes to the grid first, then the menu opens:
    // the selected-rows entries only with two rows
    QMenu* menu = l->checkMenu();
    auto rightClick = [&](int row) {
        QTest::mousePress(g->viewport(), Qt::RightButton, {}, cellCentre(g, row, cCheck));
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000));
    };
    g->Select(2, cCheck);
    rightClick(2);
    EXPECT_FALSE(menuEntry(menu, "mnuPopup_SelChecking")->isVisible());
    menu->close();
    // outside a selection of rows: the pressed row becomes current, and the menu is the one row's
    g->Select(3, cCheck, 4, cCheck);
    rightClick(2);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->RowSel(), 2);
    EXPECT_FALSE(menuEntry(menu, "mnuPopup_SelChecking")->isVisible());
    menu->close();
    g->Select(3, cCheck, 4, cCheck);
    rightClick(3);
    EXPECT_TRUE(menuEntry(menu, "mnuPopup_SelChecking")->isVisible());
    EXPECT_TRUE(menuEntry(menu, "mnuPopup_SelUnchecking")->isVisible());
    menu->close();
    EXPECT_EQ(g->RowSel(), 4);  // the selection stays for the command
    menuEntry(menu, "mnuPopup_SelUnchecking")->trigger();
    EXPECT_EQ(g->CellChecked(3, cCheck), FlexGrid::Unchecked);
    EXPECT_EQ(g->CellChecked(4, cCheck), FlexGrid::Unchecked);
    // a plain click on the selection's first box ends the selection and ticks that box only
    click(3);
    EXPECT_EQ(g->RowSel(), 3);
    EXPECT_EQ(g->CellChecked(3, cCheck), FlexGrid::Checked);
    EXPECT_EQ(g->CellChecked(4, cCheck), FlexGrid::Unchecked);
    click(3);
    EXPECT_EQ(g->CellChecked(3, cCheck), FlexGrid::Unchecked);
    // a click on the fixed corner selects every customer row, as the menu then knows
    QTest::mouseClick(g->findChild<QAbstractButton*>(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->RowSel(), g->Rows() - 1);
    rightClick(3);
    EXPECT_TRUE(menuEntry(menu, "mnuPopup_SelChecking")->isVisible());
    menu->close();
    menuEntry(menu, "mnuPopup_SelChecking")->trigger();
    for (int r = 2; r < g->Rows(); ++r)
        EXPECT_EQ(g->CellChecked(r, cCheck), FlexGrid::Checked) << r;
    ribbon->click();  // all unticked again
    EXPECT_EQ(l->CountCheckedRows(), 0);

    // under the e-mail filter "全ての行をチェックする" ticks the hidden rows too
    l->findChild<QRadioButton*>(QStringLiteral("opEmail(1)"))->click();
    menuEntry(menu, "mnuPopup_AllChecking")->trigger();
    EXPECT_TRUE(ribbon->isChecked());
    EXPECT_EQ(count->text(), u"1/1人");
    for (int r = 2; r < g->Rows(); ++r)
        EXPECT_EQ(g->CellChecked(r, cCheck), FlexGrid::Checked) << r;
    l->findChild<QRadioButton*>(QStringLiteral("opEmail(0)"))->click();
    EXPECT_EQ(count->text(), u"3/3人");
    // the ribbon unticks all
    ribbon->click();
    EXPECT_EQ(ribbon->text(), u"全選択");
    EXPECT_EQ(l->CountCheckedRows(), 0);

    // a list without customers: the ribbon still presses and releases
    l->ListMakeStart(kAll + QStringLiteral(" WHERE 顧客番号=0"), QString(), QStringLiteral("ASC"), true);
    ribbon->click();
    EXPECT_TRUE(ribbon->isChecked());
    EXPECT_EQ(ribbon->text(), u"全解除");
    ribbon->click();
    EXPECT_EQ(ribbon->text(), u"全選択");

    // a right click on the check column's caption: the column menu without alignments
    l->ListMakeStart(kAll, QString(), QStringLiteral("ASC"), true);
    QHeaderView* header = g->horizontalHeader();
    const int x = header->sectionViewportPosition(cCheck - 1) + 5;
    QTest::mousePress(header->viewport(), Qt::RightButton, {}, QPoint(x, 4));
    EXPECT_TRUE(l->alignMenu()->isVisible());
    EXPECT_FALSE(menuEntry(l->alignMenu(), "popAlign_Left")->isVisible());
    EXPECT_TRUE(menuEntry(l->alignMenu(), "popAlign_Frozen")->isVisible());
    l->alignMenu()->close();
}

TEST_F(CustList, TheLayoutFileRestoresAndKeepsTheGrid) {
    const QString file = AppEnv::nativePath(mVSFlex::ColumnLayoutFile(QStringLiteral("CL")));
    IniFile::writeKeys(file, u"CustList", {{QStringLiteral("RowHeight"), QStringLiteral("200")},
                                           {QStringLiteral("氏名"), QStringLiteral("3")},
                                           {QStringLiteral("担当者"), QStringLiteral("99")},
                                           {QStringLiteral("氏名Align"), QStringLiteral("1")}});
    IniFile::writeKeys(file, u"CustListWidth", {{QStringLiteral("氏名"), QStringLiteral("0")}});
    fCustList* l = build();
    FlexGrid* g = l->grid();
    EXPECT_EQ(g->RowHeight(2), 300);
    EXPECT_EQ(g->RowHeight(0), 300);
    EXPECT_EQ(g->RowHeight(1), 300);
    EXPECT_EQ(g->FrozenCols(), 2);
    const int name = g->ColIndex(u"氏名"_qs);
    EXPECT_EQ(name, 3);
    EXPECT_EQ(g->ColWidth(name), 1001);
    EXPECT_EQ(g->ColAlignment(name), 1);
    const int staff = g->ColIndex(u"担当者"_qs);
    EXPECT_EQ(g->ColAlignment(staff), 4);
    EXPECT_EQ(g->ColAlignment(g->ColIndex(u"第1希望"_qs)), 7);

    // the column menu's alignment is written at once
    l->ShowAlignMenu(g->ColAlignment(staff), staff, -1, -1);
    menuEntry(l->alignMenu(), "popAlign_Right")->trigger();
    l->alignMenu()->close();
    EXPECT_EQ(SettingsReader(mVSFlex::ColumnLayoutFile(QStringLiteral("CL"))).readLong(u"CustList"_qs, u"担当者Align"_qs, 0), 7);
    // "固定列にする" on column 3, a new row height: kept when the list is left
    l->ShowAlignMenu(4, 3, -1, -1);
    menuEntry(l->alignMenu(), "popAlign_Frozen")->trigger();
    l->alignMenu()->close();
    EXPECT_EQ(g->FrozenCols(), 3);
    for (int r = 2; r < g->Rows(); ++r)
        g->setRowHeight(r, 450);
    l->pbBack_Click();
    l->ListMakeStart(kAll, QString(), QStringLiteral("ASC"), true);
    EXPECT_EQ(g->RowHeight(2), 450);
    EXPECT_EQ(g->RowHeight(1), 300);
    EXPECT_EQ(g->FrozenCols(), 3);
    EXPECT_EQ(g->ColAlignment(g->ColIndex(u"担当者"_qs)), 7);
    // leaving an empty list keeps the saved height
    l->ListMakeStart(kAll + QStringLiteral(" WHERE 顧客番号=0"), QString(), QStringLiteral("ASC"), true);
    l->pbBack_Click();
    EXPECT_EQ(SettingsReader(mVSFlex::ColumnLayoutFile(QStringLiteral("CL"))).readLong(u"CustList"_qs, u"RowHeight"_qs, 0), 450);
}

namespace {

// A launcher fake whose companion creates interlock as soon as it is started and reads
// its job file.
struct Companion : FakeLauncher {
    QByteArray job;
    QFileDevice::Permissions jobMode;
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString& folder) override {
        const int j = int(arguments.indexOf(QStringLiteral("-j")));
        if (j >= 0) {
            QFile f(arguments.value(j + 1));
            jobMode = f.permissions();
            if (f.open(QIODevice::ReadOnly))
                job = f.readAll();
        }
        cSenderChecker::instance().WriteFile(1);
        return FakeLauncher::startProgram(program, arguments, folder);
    }
};

} // namespace

namespace {

// The built sender beside the test program is put aside for the scope, so that a test
// can play its absence and a stand-in of its own.
struct ProgramAside {
    explicit ProgramAside(const QString& path) : path(path) { QFile::rename(path, path + QStringLiteral(".aside")); }
    ~ProgramAside() {
        QFile::remove(path);
        QFile::rename(path + QStringLiteral(".aside"), path);
    }
    QString path;
};

} // namespace

TEST_F(CustList, FlyerSendingRefusesInOrderThenHandsTheTickedCustomersOver) {
    const ProgramAside aside(QCoreApplication::applicationDirPath() + QStringLiteral("/q5_autosender"));
    const QString sysMail = SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini"));
    const SettingsFile mail(sysMail);
    fCustList* l = build();
    FlexGrid* g = l->grid();
    const int cCheck = g->ColIndex(u"選択"_qs);
    cSenderChecker& sender = cSenderChecker::instance();
    auto press = [&] {
        messages.clear();
        l->pbSend_Click();
        return messages.value(0);
    };
    // a fresh interlock, then the one-by-one sender, the reload, nothing ticked
    ASSERT_TRUE(sender.WriteFile(1));
    EXPECT_EQ(press(), u"「tester」のユーザーが使用しているため、現在利用できません。");
    sender.DeleteFile(1);
    {
        QFile each(cSenderChecker::eachSenderLockPath());
        ASSERT_TRUE(each.open(QIODevice::WriteOnly));
        each.write(Clock::now().toString(u"yyyy/MM/dd HH:mm:ss"_qs).toLatin1() + "\r\nother\r\n");
    }
    EXPECT_TRUE(press().startsWith(u"「other」のユーザーが一通送信アプリを利用中です。"));
    QFile::remove(cSenderChecker::eachSenderLockPath());
    gblnCustListReload = true;
    EXPECT_EQ(press(), u"リストの更新が必要です。「更新」をクリックしてください。");
    gblnCustListReload = false;
    EXPECT_EQ(press(), u"顧客データを選択してください。");
    // the pre-send checks: a target kind, an account, templates and signatures
    g->setCellChecked(rowOf(l, 1), cCheck, FlexGrid::Checked);
    g->setCellChecked(rowOf(l, 2), cCheck, FlexGrid::Checked);
    EXPECT_TRUE(press().startsWith(u"自動帯送信で使用する自動帯送信する対象が選択されていません。"));
    mail.write(u"Parameter"_qs, u"SendCategory0"_qs, u"1"_qs);
    EXPECT_TRUE(press().startsWith(u"メールアカウントが登録されていません。"));
    ldb::Database mailDb;
    mShellKt::OpenMainDatabase(mailDb, true);
    mailDb.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,パスワード,SMTP認証パスワード) "
                                  "VALUES (1,0,'営業',?,?)"),
                   {mLockKey::EncodeText(QStringLiteral("pop-secret")), mLockKey::EncodeText(QStringLiteral(" \r\n"))});
    mShellKt::CloseObjects(mailDb);
    EXPECT_TRUE(press().startsWith(u"自動帯送信で使用するメールアカウントが設定されていません。"));
    mail.write(u"Parameter"_qs, u"SenderAccountNo"_qs, u"1"_qs);
    EXPECT_TRUE(press().contains(u"希望条件マッチングひな形(PC用)"));
    for (const QVariantList& row : {QVariantList{1, 1, 1, 2}, QVariantList{2, 1, 2, 2}, QVariantList{3, 2, 1, -1},
                                    QVariantList{4, 2, 2, -1}})
        db.execute(QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作) VALUES (?,?,?,?)"), row);
    mail.write(u"Parameter"_qs, u"PcNormalTemplateNo"_qs, u"9"_qs);  // deleted since
    EXPECT_TRUE(press().contains(u"希望条件マッチングひな形(PC用)"));
    mail.write(u"Parameter"_qs, u"PcNormalTemplateNo"_qs, u"1"_qs);

    // a reservation that cannot be written is no other user's lock: the run ends
    // without a box (the text log has the failure) and leaves no lock
    const QString blocked = ProcessFiles::privatePath(AppEnv::appPath(QStringLiteral("reservelock")));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_EQ(press(), QString());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    EXPECT_FALSE(sender.FileExists(2));
    ASSERT_TRUE(QDir(blocked).removeRecursively());

    // no companion program: the error box, the reservation given back
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.prompt;
        return int(r.prompt.startsWith(u"選択した顧客") ? MsgBox::vbYes : MsgBox::vbOK);
    });
    Companion launcher;
    const QString text = press();
    EXPECT_TRUE(messages.contains(u"メールを送信できない顧客は選択対象から除外しました。\r\n（除外 1人）"_qs)) << text.toStdString();
    EXPECT_TRUE(messages.last().startsWith(u"53\r\n")) << messages.join(u'|').toStdString();
    EXPECT_FALSE(sender.FileExists(2));
    EXPECT_EQ(g->CellChecked(rowOf(l, 2), cCheck), FlexGrid::NoCheckbox);

    // with the companion beside the program: exactly the ticked customer's rows, no
    // password on the command line, the job file only the user's
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/q5_autosender");
    {
        QFile f(program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    press();
    QFile::remove(program);
    ASSERT_EQ(launcher.started.size(), 1) << messages.join(u'|').toStdString();
    EXPECT_EQ(QFileInfo(launcher.started[0].program).fileName(), u"q5_autosender");
    const QStringList args = launcher.started[0].arguments;
    EXPECT_EQ(args.mid(0, 3), (QStringList{u"-r"_qs, u"0"_qs, u"tester"_qs}));
    EXPECT_FALSE(args.join(u' ').contains(u"pop-secret"));
    EXPECT_EQ(launcher.job, QByteArray("pop-secret\n-n\n"));
    EXPECT_EQ(launcher.jobMode & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_FALSE(sender.FileExists(2));  // the companion's interlock came
    const QList<QVariantList> handed = rows(l, QStringLiteral("SELECT 顧客番号,物件番号,カテゴリ FROM 選択送信リスト ORDER BY カテゴリ,物件番号"));
    ASSERT_EQ(handed.size(), 3);
    for (const QVariantList& r : handed)
        EXPECT_EQ(r[0].toInt(), 1);
    // while the companion sends, the button is refused
    EXPECT_EQ(press(), u"「tester」のユーザーが使用しているため、現在利用できません。");
    sender.DeleteFile(1);
    // No at the confirmation gives the reservation back
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.prompt;
        return int(r.prompt.startsWith(u"選択した顧客") ? MsgBox::vbNo : MsgBox::vbOK);
    });
    press();
    EXPECT_EQ(launcher.started.size(), 1);
    EXPECT_FALSE(sender.FileExists(2));

    // a database error during the hand-off: the error box, the table as it was, the
    // reservation given back
    const auto raw = [&](const char* sql) {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(db.name()).constData(), &h), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
        sqlite3_close(h);
    };
    raw("CREATE TRIGGER fail_handoff BEFORE INSERT ON 選択送信リスト BEGIN SELECT RAISE(ABORT, 'disk'); END");
    MsgBox::setHandler([this](const MsgBox::Request& r) {
        messages << r.prompt;
        return int(r.prompt.startsWith(u"選択した顧客") ? MsgBox::vbYes : MsgBox::vbOK);
    });
    press();
    raw("DROP TRIGGER fail_handoff");
    EXPECT_TRUE(QRegularExpression(u"^[1-9][0-9]*\r\n.+"_qs).match(messages.last()).hasMatch()) << messages.last().toStdString();
    EXPECT_EQ(rows(l, QStringLiteral("SELECT 顧客番号 FROM 選択送信リスト")).size(), 3);
    EXPECT_FALSE(sender.FileExists(2));
    EXPECT_EQ(launcher.started.size(), 1);
}

TEST_F(CustList, TheReservationIsTakenByCreatingItsFile) {
    cSenderChecker& sender = cSenderChecker::instance();
    const QString path = AppEnv::appPath(QStringLiteral("reservelock"));
    auto writeLock = [&](const QDateTime& at, const char* user) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(at.toString(u"yyyy/MM/dd HH:mm:ss"_qs).toLatin1() + "\r\n" + user + "\r\n");
    };
    auto bytes = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // another PC's fresh reservation stays as it was
    writeLock(Clock::now(), "other");
    const QByteArray before = bytes();
    EXPECT_FALSE(sender.CreateFileExclusive(2));
    EXPECT_EQ(bytes(), before);
    // one left behind six minutes ago is replaced
    writeLock(Clock::now().addSecs(-6 * 60), "other");
    EXPECT_TRUE(sender.CreateFileExclusive(2));
    EXPECT_EQ(cSenderChecker::ReadFileUser(path), u"tester");
    // and none at all is simply created
    sender.DeleteFile(2);
    EXPECT_TRUE(sender.CreateFileExclusive(2));
    EXPECT_TRUE(sender.FileArraival(2));
    sender.DeleteFile(2);
}

namespace {

// The send-setting panel's controls by name; answers are given to the questions in turn
// (OK once they are used up).
struct Panel {
    fCustList* l;
    template <class T>
    T* get(const QString& name) const {
        T* w = l->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QToolButton* ribbon() const { return get<QToolButton>(u"rbnSendSetting"_qs); }
    QCheckBox* box(const QString& name) const { return get<QCheckBox>(name); }
    double spin(const QString& name) const { return get<cSpinBox>(u"spn"_qs + name)->Value(); }
};

void templateRows(ldb::Database& db, const QList<QVariantList>& rows) {
    for (const QVariantList& row : rows)
        db.execute(QStringLiteral("INSERT INTO 雛形署名マスタ (番号,切替フラグ,携帯フラグ,動作,規定) VALUES (?,?,?,?,?)"), row);
}

void account(int no, int set, const QString& name, const QString& mail) {
    ldb::Database mailDb;
    mShellKt::OpenMainDatabase(mailDb, true);
    mailDb.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号,分割番号,アカウント名,Email) VALUES (?,?,?,?)"),
                   {no, set, name, mail});
    mShellKt::CloseObjects(mailDb);
}

} // namespace

// The fixed Bcc list is shown whole (as the mail program reads it), the box takes no more
// than that, and a save leaves an unchanged list as it is stored.
TEST_F(CustList, TheFixedBccListComesBackWholeAndAnUnchangedOneStaysAsStored) {
    const SettingsFile mail(SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini")));
    QStringList addresses;
    for (int i = 0; i < 9; ++i)
        addresses << QStringLiteral("tantou%1.eigyou@branch-office.example.jp").arg(i);
    const QString list = addresses.join(u';'); // 9 x 39 + 8 = 359 bytes, past 254
    mail.write(u"Property"_qs, u"BccAddress"_qs, list);
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.prompt;
        return int(MsgBox::vbYes);
    });
    fCustList* l = build();
    const Panel p{l};
    p.ribbon()->setChecked(true);
    auto* bcc = p.get<QLineEdit>(u"txtBccAddress"_qs);
    EXPECT_EQ(bcc->text(), list);
    QTest::mouseClick(p.get<QPushButton>(u"pbSendSave"_qs), Qt::LeftButton);
    EXPECT_EQ(mail.readText(u"Property"_qs, u"BccAddress"_qs, QString(), 1024), list);

    // Pasted past what the mail program reads: the box keeps 1,023 bytes, saved and shown whole.
    p.ribbon()->setChecked(true);
    ASSERT_TRUE(bcc->isEnabled());
    bcc->setFocus();
    QTest::keyClick(bcc, Qt::Key_End);
    QGuiApplication::clipboard()->setText(QStringLiteral(";") + QString(700, u'x'));
    QTest::keyClick(bcc, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(bcc->text(), list + QStringLiteral(";") + QString(1023 - list.size() - 1, u'x'));
    const QString kept = bcc->text();
    QTest::mouseClick(p.get<QPushButton>(u"pbSendSave"_qs), Qt::LeftButton);
    EXPECT_EQ(mail.readText(u"Property"_qs, u"BccAddress"_qs, QString(), 1024), kept);
    p.ribbon()->setChecked(true);
    QTest::mouseClick(p.get<QPushButton>(u"pbSendRefresh"_qs), Qt::LeftButton);
    EXPECT_EQ(bcc->text(), kept);
}

TEST_F(CustList, TheSendSettingPanelReadsSavesAndAsksWhenReleased) {
    const SettingsFile mail(SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini")));
    const SettingsFile cfg(SettingsPaths::sysCfgFile(StoreTables::SelectNumber()));
    cfg.write(u"Option"_qs, u"MailMax"_qs, u"0"_qs);
    mail.write(u"Property"_qs, u"AutoReturn"_qs, u"10"_qs);
    mail.write(u"Parameter"_qs, u"SenderAccountNo"_qs, u"3"_qs);
    templateRows(db, {{1, 1, 1, 2, true}, {2, 1, 2, 2, true}, {3, 2, 1, -1, true}, {4, 2, 2, -1, true}, {5, 1, 1, 11, true},
                      {6, 1, 2, 11, true}});
    account(5, 0, u"営業"_qs, u"eigyo@example.jp"_qs);
    account(6, 2, u"別店"_qs, u"other@example.jp"_qs);
    QList<int> answers;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.prompt;
        return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
    });
    fCustList* l = build();
    const Panel p{l};
    const QString question = u"送信設定パラメータが変更されました。保存しますか？"_qs;

    // the stored values as the limits allow; nothing counts as changed
    p.ribbon()->setChecked(true);
    ASSERT_FALSE(l->sendPanel()->isHidden());
    EXPECT_EQ(p.spin(u"SendMax"_qs), 100);
    EXPECT_EQ(p.spin(u"AutoReturn"_qs), 30);
    EXPECT_FALSE(p.box(u"chkConstBcc"_qs)->isChecked());
    EXPECT_FALSE(p.get<QLineEdit>(u"txtBccAddress"_qs)->isEnabled());
    auto* accounts = p.get<QComboBox>(u"cobSenderAccount"_qs);
    EXPECT_EQ(accounts->count(), 1);
    EXPECT_EQ(accounts->currentText(), u"営業 (eigyo@example.jp)");
    EXPECT_FALSE(l->SendSettingsChanged());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();

    // the wish mails switch their controls; cobRequest follows chkKibou as well
    p.box(u"chkSenderItem(0)"_qs)->setChecked(true);
    EXPECT_TRUE(p.get<FlexGrid>(u"vfSort"_qs)->isEnabled());
    EXPECT_FALSE(p.get<QComboBox>(u"cobRequest"_qs)->isEnabled());
    // a disabled drop-down list shows the button face, an enabled one the window background
    for (const char16_t* list : {u"cobRequest", u"cobRequestMax"}) {
        auto* c = p.get<QComboBox>(QString::fromUtf16(list));
        const QPalette::ColorRole shown = c->isEnabled() ? QPalette::Base : QPalette::Button;
        EXPECT_EQ(c->palette().color(QPalette::Button), QApplication::palette().color(shown));
    }
    EXPECT_TRUE(p.box(u"chkScheduleRule(1)"_qs)->isEnabled());
    EXPECT_FALSE(p.box(u"chkPcSign(1)"_qs)->isEnabled());
    p.box(u"chkScheduleRule(1)"_qs)->setChecked(true);
    EXPECT_TRUE(p.box(u"chkScheduleRule(0)"_qs)->isChecked());

    // Cancel keeps the panel with its edits and the next release asks again; No drops them
    answers = {MsgBox::vbCancel};
    p.ribbon()->setChecked(false);
    EXPECT_EQ(messages.value(0), question);
    EXPECT_TRUE(p.ribbon()->isChecked());
    EXPECT_FALSE(l->sendPanel()->isHidden());
    EXPECT_TRUE(p.box(u"chkSenderItem(0)"_qs)->isChecked());
    answers = {MsgBox::vbNo};
    p.ribbon()->setChecked(false);
    EXPECT_EQ(messages.size(), 2);
    EXPECT_TRUE(l->sendPanel()->isHidden());
    EXPECT_EQ(mail.readText(u"Parameter"_qs, u"SendCategory0"_qs), QString());
    p.ribbon()->setChecked(true);
    EXPECT_FALSE(p.box(u"chkSenderItem(0)"_qs)->isChecked());

    // a value above the limit after reloading; Save writes every key
    cfg.write(u"Option"_qs, u"MailMax"_qs, u"500"_qs);
    answers = {MsgBox::vbYes};
    l->pbSendRefresh_Click();
    EXPECT_EQ(p.spin(u"SendMax"_qs), 300);
    l->LoadSortGrid(u"賃料,物件番号"_qs, u"ASC"_qs);
    answers = {MsgBox::vbYes};
    l->pbSendSave_Click();
    EXPECT_FALSE(p.ribbon()->isChecked());
    EXPECT_TRUE(l->sendPanel()->isHidden());
    EXPECT_EQ(messages.last(), u"送信設定パラメータを保存します。よろしいですか？");
    EXPECT_EQ(cfg.readText(u"Option"_qs, u"MailMax"_qs), u"300");
    EXPECT_EQ(mail.readText(u"Parameter"_qs, u"SortItem"_qs), u"賃料,物件番号");
    EXPECT_EQ(mail.readText(u"Parameter"_qs, u"SortMode"_qs), u"ASC");
    EXPECT_EQ(mail.readText(u"Parameter"_qs, u"SenderAccountNo"_qs), u"5");
    EXPECT_EQ(mail.readText(u"Property"_qs, u"AutoReturn"_qs), u"30");
    EXPECT_EQ(mail.readText(u"Property"_qs, u"BccAddress"_qs), QString());
    EXPECT_EQ(mail.readText(u"Parameter"_qs, u"PcNormalTemplateNo"_qs), u"0");

    // Cancel of the panel after a Bcc was typed: the question, then closed without a second one
    p.ribbon()->setChecked(true);
    p.box(u"chkConstBcc"_qs)->setChecked(true);
    EXPECT_TRUE(p.get<QLineEdit>(u"txtBccAddress"_qs)->isEnabled());
    p.get<QLineEdit>(u"txtBccAddress"_qs)->setText(u"boss@example.jp"_qs);
    messages.clear();
    answers = {MsgBox::vbYes};
    l->pbSendCancel_Click();
    EXPECT_EQ(messages, QStringList{question});
    EXPECT_TRUE(l->sendPanel()->isHidden());
    EXPECT_EQ(mail.readText(u"Property"_qs, u"BccAddress"_qs), u"boss@example.jp");

    // without an account of the data set nothing is selected and "0" is saved
    {
        ldb::Database mailDb;
        mShellKt::OpenMainDatabase(mailDb, true);
        mailDb.execute(QStringLiteral("DELETE FROM メールアカウントマスタ WHERE 番号=5"));
        mShellKt::CloseObjects(mailDb);
    }
    p.ribbon()->setChecked(true);
    EXPECT_EQ(accounts->currentIndex(), -1);
    answers = {MsgBox::vbYes};
    l->pbSendSave_Click();
    EXPECT_EQ(mail.readText(u"Parameter"_qs, u"SenderAccountNo"_qs), u"0");

    // the send button closes the panel first, asking about the edits, and goes on
    p.ribbon()->setChecked(true);
    p.box(u"chkOpenMail"_qs)->setChecked(true);
    messages.clear();
    answers = {MsgBox::vbNo};
    l->pbSend_Click();
    EXPECT_EQ(messages, (QStringList{question, u"顧客データを選択してください。"_qs}));
    EXPECT_TRUE(l->sendPanel()->isHidden());
}

// A folder stands where the mail settings file belongs (a read-only file does not stop a
// test run as root): 保存, and Yes to the question of a released or cancelled panel,
// report it and keep the panel open with its changes.
TEST_F(CustList, ASendSettingSaveTheFileDoesNotTakeIsReportedAndKeepsThePanel) {
    QList<int> answers;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.prompt;
        return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
    });
    fCustList* l = build();
    const Panel p{l};
    const QString native = AppEnv::nativePath(SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini")));
    const struct {
        const char* name;
        std::function<void()> save;
    } cases[] = {{"保存", [&] { l->pbSendSave_Click(); }},
                 {"released, Yes", [&] { p.ribbon()->setChecked(false); }},
                 {"キャンセル, Yes", [&] { l->pbSendCancel_Click(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        p.ribbon()->setChecked(true);
        ASSERT_FALSE(l->sendPanel()->isHidden());
        p.box(u"chkOpenMail"_qs)->setChecked(!p.box(u"chkOpenMail"_qs)->isChecked());
        QFile::remove(native);
        ASSERT_TRUE(QDir().mkpath(native));
        messages.clear();
        answers = {MsgBox::vbYes};
        c.save();
        ASSERT_EQ(messages.size(), 2) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages[1].contains(u"75"_qs)) << messages[1].toStdString();
        EXPECT_FALSE(l->sendPanel()->isHidden());
        EXPECT_TRUE(p.ribbon()->isChecked());
        EXPECT_TRUE(l->SendSettingsChanged());
        ASSERT_TRUE(QDir(native).removeRecursively());
        answers = {MsgBox::vbYes};
        l->pbSendSave_Click();
        EXPECT_TRUE(l->sendPanel()->isHidden());
    }
}

TEST_F(CustList, TemplateChoicesNoticeSampleAndPropertyOrderOfThePanel) {
    const SettingsFile mail(SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini")));
    // no mobile signature at all
    templateRows(db, {{1, 1, 1, 2, true}, {7, 1, 1, 2, false}, {2, 1, 2, 2, true}, {3, 2, 1, -1, true}, {5, 1, 1, 11, true},
                      {6, 1, 2, 11, true}});
    fCustList* l = build();
    const Panel p{l};
    p.ribbon()->setChecked(true);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_TRUE(messages.last().startsWith(u"自動帯送信で使用する以下のひな形・署名データが見つかりません。")) << messages.last().toStdString();
    EXPECT_TRUE(messages.last().contains(u"署名(携帯用)"));
    p.ribbon()->setChecked(false);

    // a chosen template deleted since: reset to 0 and listed, the box ticked
    templateRows(db, {{4, 2, 2, -1, true}});
    mail.write(u"Parameter"_qs, u"PcNormalTemplateNo"_qs, u"9"_qs);
    messages.clear();
    p.ribbon()->setChecked(true);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(u"\r\n\r\n希望条件マッチングひな形(PC用)")) << messages[0].toStdString();
    EXPECT_EQ(l->currentTemplateChoices().pcTemplate[0], 0);
    EXPECT_TRUE(p.box(u"chkPcSign(0)"_qs)->isChecked());

    // unticking the box runs the chooser; Cancel ticks it again, the default row stays 0
    fSignChoice seen;
    int pick = 0, calls = 0;
    fSignChoice::setChooser([&](fSignChoice& c, bool, bool) {
        ++calls;
        seen = c;
        if (pick == 0)
            return QString();
        c.TemplateNo = pick;
        c.SignNo = 0;
        return QStringLiteral("件名||||本文");
    });
    messages.clear();
    p.box(u"chkPcSign(0)"_qs)->setChecked(false);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen.AutoMode);
    EXPECT_EQ(seen.ActionNo, 2);
    EXPECT_EQ(seen.PhMode, 1);
    EXPECT_TRUE(p.box(u"chkPcSign(0)"_qs)->isChecked());
    EXPECT_TRUE(messages.isEmpty());
    pick = 1;  // the default template
    l->pbSign_Click(1, 0);
    EXPECT_EQ(l->currentTemplateChoices().pcTemplate[0], 0);
    EXPECT_TRUE(p.box(u"chkPcSign(0)"_qs)->isChecked());
    pick = 7;
    l->pbSign_Click(1, 0);
    EXPECT_EQ(l->currentTemplateChoices().pcTemplate[0], 7);
    EXPECT_FALSE(p.box(u"chkPcSign(0)"_qs)->isChecked());
    EXPECT_TRUE(l->SendSettingsChanged());
    p.box(u"chkPcSign(0)"_qs)->setChecked(true);
    EXPECT_EQ(messages.value(0), u"ひな形・署名の選択を既定に戻しました。");
    EXPECT_EQ(l->currentTemplateChoices().pcTemplate[0], 0);

    // the notice sample: shown rows of the chosen kinds of this device, in display order
    const QString table = StoreTables::name(QStringLiteral("雛形説明マスタ"));
    db.execute(u"DELETE FROM "_qs + table);
    for (const QVariantList& row : {QVariantList{1, 2, 1, true, u"成約B"_qs}, QVariantList{1, 1, 1, true, u"成約A"_qs},
                                    QVariantList{1, 3, 2, false, u"商談"_qs}, QVariantList{1, 4, 5, true, u"他"_qs},
                                    QVariantList{1, 5, 3, true, u"部屋止め"_qs}, QVariantList{2, 1, 1, true, u"携帯"_qs}})
        db.execute(u"INSERT INTO "_qs + table + u" (携帯フラグ,表示順,情報,表示,説明) VALUES (?,?,?,?,?)"_qs, row);
    EXPECT_EQ(l->MakeTemplateDescription(1), QString());
    p.box(u"chkSenderItem(1)"_qs)->setChecked(true);
    p.box(u"chkSenderItem(2)"_qs)->setChecked(true);
    const QString stars(40, u'*');
    const auto block = [&](const QString& text) {
        return u"\r\n"_qs + text + u"\r\n"_qs + stars + u"\r\n\r\n　　　～　ここに物件情報が入ります　～\r\n\r\n"_qs + stars + u"\r\n"_qs;
    };
    pick = 0;
    l->pbSign_Click(1, 1);
    EXPECT_EQ(seen.ActionNo, 11);
    EXPECT_EQ(seen.AddContents, block(u"成約A"_qs) + block(u"成約B"_qs));
    fSignChoice::setChooser({});

    // the order grid: no list under an empty level, no item twice, an emptied level closes up
    FlexGrid* grid = p.get<FlexGrid>(u"vfSort"_qs);
    auto* combo = p.get<QComboBox>(u"cobSort"_qs);
    EXPECT_EQ(combo->count(), 8);
    l->LoadSortGrid(u"賃料,面積㎡,物件番号,登録日,確認日,物件コード"_qs, u"DESC"_qs);
    EXPECT_EQ(grid->TextMatrix(5, 1), u"確認日");
    l->LoadSortGrid(u"賃料"_qs, u"XX"_qs);
    l->vfSort_Click(3);
    EXPECT_TRUE(combo->isHidden());
    l->LoadSortGrid(u"賃料,面積㎡,物件番号"_qs, QString());
    l->vfSort_Click(2);
    EXPECT_FALSE(combo->isHidden());
    EXPECT_EQ(combo->currentText(), u"面積㎡");
    messages.clear();
    combo->setCurrentIndex(combo->findText(u"賃料"_qs));
    l->cobSort_Click();
    EXPECT_EQ(messages.value(0), u"その項目は既に指定されています。別の項目を指定してください。");
    EXPECT_EQ(grid->TextMatrix(2, 1), u"面積㎡");
    combo->setCurrentIndex(0);
    l->cobSort_Click();
    EXPECT_TRUE(combo->isHidden());
    QString item, mode;
    l->GetSortSettings(item, mode);
    EXPECT_EQ(item, u"賃料,物件番号");
    EXPECT_EQ(mode, u"DESC");
}

namespace {

// The send-setting panel on the wish page of the shown, active list, with the order
// drop-down over the third level (two levels set).
void openThirdOrderLevel(fCustList* l, const Panel& p) {
    l->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(l));
    l->activateWindow();
    p.ribbon()->setChecked(true);
    p.get<QTabWidget>(u"SSActiveTabs1"_qs)->setCurrentIndex(1);  // 希望条件マッチング
    l->LoadSortGrid(u"賃料,面積㎡"_qs, QString());
    l->vfSort_Click(3);
}

// Drops the combo's list with the mouse and clicks the entry of that text.
void pickFromList(QComboBox* combo, const QString& text) {
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible());
    const int at = combo->findText(text);
    ASSERT_GT(at, 0);
    const QRect cell = list->visualRect(list->model()->index(at, 0));
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // the list takes no release sooner
    QTest::mouseMove(list->viewport(), cell.center());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

// Opening the order drop-down with the mouse moves the focus into its list: the pick
// from that list still sets the level's item.
TEST_F(CustList, AMousePickFromTheOrderDropDownSetsTheLevel) {
    fCustList* l = build();
    const Panel p{l};
    openThirdOrderLevel(l, p);
    FlexGrid* grid = p.get<FlexGrid>(u"vfSort"_qs);
    auto* combo = p.get<QComboBox>(u"cobSort"_qs);
    ASSERT_TRUE(combo->isVisible());
    pickFromList(combo, u"物件番号"_qs);
    EXPECT_EQ(grid->TextMatrix(3, 1), u"物件番号");
    EXPECT_TRUE(combo->isHidden());
}

// A click on the order grid's caption is on no level: no drop-down opens over the current
// level; a click on a level opens it there.
TEST_F(CustList, AClickOnTheOrderGridsCaptionOpensNoDropDown) {
    fCustList* l = build();
    const Panel p{l};
    openThirdOrderLevel(l, p);
    p.box(u"chkSenderItem(0)"_qs)->setChecked(true);  // the wish mails: the order grid takes input
    FlexGrid* grid = p.get<FlexGrid>(u"vfSort"_qs);
    ASSERT_TRUE(grid->isEnabled());
    auto* combo = p.get<QComboBox>(u"cobSort"_qs);
    combo->hide();
    grid->Select(2, 1);
    QHeaderView* captions = grid->horizontalHeader();
    QTest::mouseClick(captions->viewport(), Qt::LeftButton, {},
                      QPoint(captions->sectionViewportPosition(0) + 10, captions->height() / 2));
    EXPECT_TRUE(combo->isHidden());
    const QModelIndex level = grid->model()->index(1, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(level).center());
    EXPECT_TRUE(combo->isVisible());
}

// An item already used at another level is refused with a warning whose box takes the
// focus; the drop-down stays over its cell, and the next pick sets the level.
TEST_F(CustList, AnItemUsedTwiceIsRefusedAndTheOrderDropDownStaysForAnotherPick) {
    fCustList* l = build();
    const Panel p{l};
    openThirdOrderLevel(l, p);
    FlexGrid* grid = p.get<FlexGrid>(u"vfSort"_qs);
    auto* combo = p.get<QComboBox>(u"cobSort"_qs);
    ASSERT_TRUE(combo->isVisible());
    combo->setFocus();
    // the warning box takes the focus while it is shown
    QWidget elsewhere;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        messages << r.prompt;
        elsewhere.show();
        elsewhere.activateWindow();
        elsewhere.setFocus();
        QApplication::processEvents();
        elsewhere.hide();
        l->activateWindow();
        return int(MsgBox::vbOK);
    });
    messages.clear();
    pickFromList(combo, u"賃料"_qs);
    EXPECT_EQ(messages.value(0), u"その項目は既に指定されています。別の項目を指定してください。");
    EXPECT_TRUE(combo->isVisible());
    EXPECT_TRUE(grid->TextMatrix(3, 1).isEmpty());
    pickFromList(combo, u"物件番号"_qs);
    EXPECT_EQ(grid->TextMatrix(3, 1), u"物件番号");
    EXPECT_TRUE(combo->isHidden());
}

// At the least size every caption of the option rows shows whole.
TEST_F(CustList, TheOptionCaptionsShowWholeAtTheLeastSize) {
    fCustList* l = build();
    l->show();
    l->resize(910, 600);
    QCoreApplication::processEvents();
    for (const char* name : {"rbnSelect", "chkLinkCustMatch", "frmEmail", "opEmail(0)", "opEmail(1)", "labKibo",
                             "CombKibo", "labColumn", "rbnColumn(0)", "rbnColumn(1)"}) {
        const QWidget* w = l->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_GE(w->width(), w->sizeHint().width()) << name;
        EXPECT_LE(w->mapTo(l, QPoint(w->width(), 0)).x(), l->width()) << name;
    }
}

TEST_F(CustList, TheTotalsRowIsBoldTenPointYellowOnBlueAcrossTheList) {
    fCustList* l = build();
    FlexGrid* g = l->grid();
    for (int c = 1; c < g->Cols(); ++c) {
        EXPECT_EQ(g->CellBackColor(1, c), 0xFF0000) << c;
        EXPECT_EQ(g->CellForeColor(1, c), 0xFFFF) << c;
        EXPECT_TRUE(g->CellFontBold(1, c)) << c;
        EXPECT_EQ(g->CellFontSize(1, c), 10.0) << c;
    }
}

TEST_F(CustList, APressedColumnRibbonIsPaleCyanAndAReleasedOneButtonFace) {
    fCustList* l = build();
    auto* ribbon = l->findChild<QToolButton*>(QStringLiteral("rbnColumn(1)"));
    ASSERT_NE(ribbon, nullptr);
    ribbon->resize(80, 24);
    auto paints = [&](const QColor& colour) {
        const QImage image = ribbon->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    const QColor paleCyan(208, 255, 255);
    ribbon->click();  // pressed
    ASSERT_TRUE(ribbon->isChecked());
    EXPECT_TRUE(paints(paleCyan));
    ribbon->click();  // released
    ASSERT_FALSE(ribbon->isChecked());
    EXPECT_FALSE(paints(paleCyan));
}

// The run's INFO line times it from the opening of the customer query, the customer read
// included.
TEST_F(CustList, TheTimingLineCountsFromTheCustomerQuery) {
    quint32 tick = 1000;
    cStopWatch::setTickSource([&tick] { return tick += 5; });
    fCustList* l = build(kAll, QString(), QStringLiteral("ASC"));
    QTemporaryDir logs;
    const QString file = logs.path() + QStringLiteral("/run.log");
    Logger().setOutputPath(file);
    Logger().setOutputLevel(cLogger2::Info);
    Logger().setAllowOutput(true);
    l->ListMakeStart(kAll, QString(), QStringLiteral("ASC"), true);
    cStopWatch::setTickSource({});
    ConfigureGlobalLogger();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = TextCodec::fromCp932(f.readAll());
    static const QRegularExpression line(QStringLiteral("fCustList\\.ListMakeStart: (\\d+)ms"));
    const QRegularExpressionMatch m = line.match(text);
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    EXPECT_GT(m.captured(1).toInt(), 0);
}

// Leaving the list by 閉じる logs the time its layout save took: here a clock that moves
// a second on each reading.
TEST_F(CustList, TheLayoutSaveLogsTheTimeItTook) {
    fCustSrch::registerWindow();
    fCustList* l = build();
    l->show();
    auto* back = l->findChild<QPushButton*>(QStringLiteral("pbBack"));
    ASSERT_NE(back, nullptr);
    quint32 tick = 5000;
    cStopWatch::setTickSource([&tick] { return tick += 1000; });
    QStringList lines;
    {
        cLogger2::Held held([&lines](int lv, const QString& msg, int, const QString&, const QString&) {
            if (lv == cLogger2::Info)
                lines << msg;
        });
        QTest::mouseClick(back, Qt::LeftButton);
    }
    cStopWatch::setTickSource({});
    static const QRegularExpression line(QStringLiteral("^SaveColPosition_CL: (\\d+)ms$"));
    QString found;
    for (const QString& text : lines)
        if (const QRegularExpressionMatch m = line.match(text); m.hasMatch())
            found = m.captured(1);
    ASSERT_FALSE(found.isEmpty()) << lines.join(u'\n').toStdString();
    EXPECT_GE(found.toInt(), 1000);
    QWidget* search = nullptr;
    if (mShellKt::FindLoadedForm(QStringLiteral("fCustSrch"), search))
        search->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The wish-number list follows its box's tick alone: a stored tick enables it even while
// the wish mails (and so the box) are off.
TEST_F(CustList, TheWishNumberListFollowsItsTickEvenWhileTheBoxIsOff) {
    const SettingsFile dat(SettingsPaths::sysDatFile(StoreTables::SelectNumber()));
    const SettingsFile mail(SettingsPaths::systemFile(WindowsUserName() + QStringLiteral("SysMail.ini")));
    dat.write(u"MatchingProperty"_qs, u"CustHopeIn"_qs, u"1"_qs);
    mail.write(u"Parameter"_qs, u"SendCategory0"_qs, u"0"_qs);
    fCustList* l = build();
    const Panel p{l};
    p.ribbon()->setChecked(true);
    EXPECT_FALSE(p.box(u"chkKibou"_qs)->isEnabled());
    EXPECT_TRUE(p.box(u"chkKibou"_qs)->isChecked());
    EXPECT_TRUE(p.get<QComboBox>(u"cobRequest"_qs)->isEnabled());
}
