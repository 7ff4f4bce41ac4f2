// The customer sheet from the register's print button as a user prints it offscreen:
// what the sheet window is handed (the stored row, the wishes with a condition) and
// where it opens.
#include "RegisterWindowFixture.h"
#include "platform/os/AppEnv.h"
#include "support/RefusedSettings.h"
#include <QTest>
#include "support/MenuPick.h"
#include "support/ModalDialogs.h"

#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include "core/config/WindowPlacement.h"
#include "customer/sheet/fCustPrint.h"
#include "core/config/SettingsPaths.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "platform/print/PrintPreview.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"

namespace {

// What the sheet window was handed and where it stood.
struct Shown {
    // Value copies, taken while the window is open, so a test can read them after the sheet has
    // been closed.
    cCustInfo info;
    CustHopeList hopes;
    QString mode;
    // Stays -1 until a sheet is recorded; the tests expect 0 or 1, so -1 can't pass for a real
    // mode.
    int walkMode = -1;
    // Position with the frame but size without it, the same pair that QWidget::move() and resize()
    // set, so a test can compare it directly with the numbers it passed to them.
    QRect geometry;
    QSize outer;  // the window with its frame
    QString title;
    QString text;
};

// Sets up two contrasting customers, 5 with nearly every printed field filled and two wishes, 7
// with zeros, a contract number and no wishes, and gives the tests print() to open the modal sheet
// and look inside it.
class CustPrint : public RegisterWindowFixture {
protected:
    void SetUp() override {
        RegisterWindowFixture::SetUp();
        // The placement slot of the sheet window is global, so it is emptied before and after each
        // test; otherwise a size left by one test would decide where the next one opens.
        WindowStateTable[38] = {};
        addCustomer(5, u"山田太郎"_qs);
        addCustomer(7, u"青木花子"_qs);
        // The values are picked for their conversions: blanks around Email and TEL (the first is
        // trimmed on the sheet, the second kept), a history ending in a line break that has to go,
        // contract number 0 that prints as nothing, and -1 as a true flag.
        db.execute(u"UPDATE 顧客マスタ SET 顧客種別=2, 年齢=35, 人員=3, 即入居=0, 入居年月='2016/07/31', 早期入居='可', "
                   "早期可能日='30日', 接客履歴=?, 成約物件番号=0, Email=' a@x.jp ', TEL=' 03-1111 ', 相場可=-1 "
                   "WHERE 顧客番号=5"_qs,
                   {u"26/06/01 10:00 来店\r\n26/06/02 11:00 電話\r\n"_qs});
        // The opposite cases: age and head count 0 print as empty text, and 即入居=-1 wins over the
        // date, so 2016/07/10 must not show up.
        db.execute(u"UPDATE 顧客マスタ SET 顧客種別=4, 年齢=0, 人員=0, 即入居=-1, 入居年月='2016/07/10', 早期可能日='30日', "
                   "接客履歴='来店', 成約物件番号=1234 WHERE 顧客番号=7"_qs);
        // Wish 2: a rent; wish 5: a walk only.
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (5,2,0,50000)"_qs);
        // With no other condition than the walk, this wish stands or falls with WalkMode, which
        // the WalkMode 1 test relies on.
        db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,徒歩max) VALUES (5,5,10)"_qs);
    }
    void TearDown() override {
        WindowStateTable[38] = {};
        RegisterWindowFixture::TearDown();
    }
    // Presses pbPrint; the sheet window, when it opens, is recorded, handed to act and closed.
    std::optional<Shown> print(fCustMast* w, const std::function<void(fCustPrint&)>& act = {}) {
        std::optional<Shown> shown;
        // The sheet runs its modal loop inside click(), so nothing after the click executes while
        // it is open. The timer has to be running beforehand to reach the window from within that
        // loop.
        auto* poll = new QTimer(w);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, poll, [&shown, act, poll] {
            // No modal window yet, or one of another class, gives null here, and the next tick
            // tries again.
            auto* p = qobject_cast<fCustPrint*>(QApplication::activeModalWidget());
            if (p == nullptr)
                return;
            // Stopped before act runs: act may process events itself, and a further tick would
            // then record and handle the same window a second time.
            poll->stop();
            // Recorded before act, so Shown describes the window as it opened and not as act left
            // it.
            shown = Shown{*p->CustItem(), p->HopeItems(), p->SoftMode(), p->WalkMode(), QRect(p->pos(), p->size()), p->frameGeometry().size(), p->windowTitle(), p->sheetText()};
            if (act)
                act(*p);
            // Closing ends the modal loop, which lets click() return.
            p->close();
        });
        poll->start();
        w->ctl<QPushButton>(u"pbPrint"_qs)->click();
        // If no sheet appeared the timer is still active, and its callback refers to the local
        // variable shown; it must be gone before this function returns.
        delete poll;
        return shown;
    }
};

TEST_F(CustPrint, TheSheetGetsTheStoredRowAndTheWishesWithACondition) {
    fCustMast* w = openOn(u"5"_qs);
    // Typed into the register but not saved. The sheet is expected to carry the stored name, so
    // this text must not reach it.
    w->ctl<VbTextBox>(u"TxKyaku"_qs)->setText(u"未登録の変更"_qs);
    const std::optional<Shown> s = print(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    EXPECT_EQ(s->title, u"顧客情報印字"_qs);
    EXPECT_EQ(s->mode, u"C"_qs);
    EXPECT_EQ(s->walkMode, 0);
    const cCustInfo& c = s->info;
    EXPECT_EQ(c.CustNo, u"5"_qs);
    EXPECT_EQ(c.CustName, u"山田太郎"_qs);
    EXPECT_EQ(c.CustKind, u"客止"_qs);
    EXPECT_EQ(c.CustAge, u"35歳"_qs);
    EXPECT_EQ(c.CustCount, u"3人"_qs);
    // The day is reduced to a third of the month: the 31st becomes 下旬.
    EXPECT_EQ(c.CustMoveSeason, u"2016年07月下旬"_qs);
    // Permission and term are joined by a full-width space; customer 7, with the term alone, gets
    // it without the space.
    EXPECT_EQ(c.CustMoveEarly, u"可　30日"_qs);
    EXPECT_EQ(c.ServiceRecord, u"26/06/01 10:00 来店\r\n26/06/02 11:00 電話"_qs);
    EXPECT_EQ(c.SeiyakuSend, QString());
    EXPECT_EQ(c.CustEmail, u"a@x.jp"_qs);
    EXPECT_EQ(c.CustTel, u" 03-1111 "_qs);
    EXPECT_EQ(c.Market, u"可"_qs);
    EXPECT_EQ(c.SaveDay, u"16/06/01"_qs);
    EXPECT_EQ(c.EditDay, u"2016/06/01 09:00:00"_qs);
    // ASSERT rather than EXPECT, since the lines below index into the list.
    ASSERT_EQ(s->hopes.size(), 2u);
    EXPECT_EQ(s->hopes[0].HopeNo, u"2"_qs);
    // A minimum without a maximum ends in an open range, and the trailing blank belongs to the
    // expected text.
    EXPECT_EQ(s->hopes[0].Pay, u"50,000円～ "_qs);
    EXPECT_EQ(s->hopes[0].HopeSyuIndex, 0);
    EXPECT_EQ(s->hopes[1].HopeNo, u"5"_qs);
    EXPECT_EQ(s->hopes[1].Walk, u"10分以下"_qs);
    EXPECT_TRUE(s->text.contains(u"山田太郎　様\n"_qs));
    EXPECT_TRUE(s->text.contains(u"第5希望\n"_qs));
    EXPECT_TRUE(s->text.contains(u"\n10分以下\n"_qs));
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

TEST_F(CustPrint, OtherValuesAndACustomerWithoutWishes) {
    fCustMast* w = openOn(u"7"_qs);
    const std::optional<Shown> s = print(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->info.CustKind, QString());
    EXPECT_EQ(s->info.CustAge, QString());
    EXPECT_EQ(s->info.CustCount, QString());
    // The flag replaces the date altogether.
    EXPECT_EQ(s->info.CustMoveSeason, u"即入居"_qs);
    EXPECT_EQ(s->info.CustMoveEarly, u"30日"_qs);
    EXPECT_EQ(s->info.ServiceRecord, u"来店"_qs);
    EXPECT_EQ(s->info.SeiyakuSend, u"1234"_qs);
    // Without wishes the sheet is handed one default-constructed wish, not an empty list. The
    // check on the text below makes sure this placeholder prints no wish heading.
    ASSERT_EQ(s->hopes.size(), 1u);
    EXPECT_EQ(s->hopes[0], cCustHope{});
    EXPECT_FALSE(s->text.contains(u"希望"_qs));
}

// In mode 1 the walk doesn't count as a condition: wish 5 has nothing else and drops out, wish 2
// stays because of its rent.
TEST_F(CustPrint, AWalkOnlyWishIsLeftOutInWalkMode1) {
    ConfigSetting.WalkMode = 1;
    fCustMast* w = openOn(u"5"_qs);
    const std::optional<Shown> s = print(w);
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->walkMode, 1);
    ASSERT_EQ(s->hopes.size(), 1u);
    EXPECT_EQ(s->hopes[0].HopeNo, u"2"_qs);
    EXPECT_TRUE(s->text.contains(u"\n50,000円～ \n"_qs));
    EXPECT_FALSE(s->text.contains(u"バス・徒歩"_qs));
}

TEST_F(CustPrint, TheSheetWindowReopensWhereItWasLeft) {
    fCustMast* w = openOn(u"5"_qs);
    std::optional<Shown> s = print(w, [](fCustPrint& p) {
        p.move(40, 30);
        p.resize(1100, 760);
    });
    ASSERT_TRUE(s.has_value());
    // With an empty slot the window opens at the top left corner, 1000 by 700 including its frame.
    EXPECT_EQ(s->geometry.topLeft(), QPoint(0, 0));
    EXPECT_EQ(s->outer, QSize(1000, 700));  // the outer window
    const WindowPlacement& p = WindowStateTable[38];
    // Closing stores the placement in twips, so the pixel values from move() and resize() come
    // back multiplied by TwipsPerPixel; state 0 is the normal window.
    EXPECT_EQ(QList<int>({p.Left, p.Top, p.Width, p.Height, p.State}),
              QList<int>({40 * TwipsPerPixel, 30 * TwipsPerPixel, 1100 * TwipsPerPixel, 760 * TwipsPerPixel, 0}));

    // The second opening checks two things: the recorded geometry shows what the first close
    // stored, and the maximizing done afterwards shows what the second close stores.
    s = print(w, [](fCustPrint& p) { p.setWindowState(Qt::WindowMaximized); });
    ASSERT_TRUE(s.has_value());
    EXPECT_EQ(s->geometry, QRect(40, 30, 1100, 760));
    EXPECT_EQ(WindowStateTable[38].State, 2);
    // A maximized window stores state 2 but keeps its previous normal width, so the size to
    // restore to isn't lost.
    EXPECT_EQ(WindowStateTable[38].Width, 1100 * TwipsPerPixel);
}

// The user works in the sheet window with the normal pointer while the register behind it
// shows the hourglass; once the window is closed the print button leaves no hourglass behind.
TEST_F(CustPrint, TheSheetWindowOpensWithTheNormalPointer) {
    fCustMast* w = openOn(u"5"_qs);
    QStringList seen;
    TestDialogs::whenModal<fCustPrint>([&](fCustPrint* sheet) {
        // Two cursors are told apart: the override cursor covers all windows of the application,
        // while a widget's own cursor covers just that widget. The hourglass has to be on the
        // register alone, or the sheet would show it as well.
        const QCursor* over = QApplication::overrideCursor();
        seen << (over != nullptr && over->shape() == Qt::WaitCursor ? u"program wait"_qs : u"program normal"_qs)
             << (w->cursor().shape() == Qt::WaitCursor ? u"register wait"_qs : u"register normal"_qs)
             << sheet->windowTitle();
        sheet->close();
    });
    QTest::mouseClick(w->ctl<QPushButton>(u"pbPrint"_qs), Qt::LeftButton);
    EXPECT_EQ(seen, (QStringList{u"program normal"_qs, u"register wait"_qs, u"顧客情報印字"_qs}));
    // A null pointer means that no override cursor is left on Qt's stack.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_NE(w->cursor().shape(), Qt::WaitCursor);
}

TEST_F(CustPrint, NothingToPrintWithoutAStoredCustomer) {
    fCustMast* w = openFromMenu();
    EXPECT_FALSE(print(w).has_value());
    // An entry in boxes is the message text and the title, joined by a bar.
    EXPECT_EQ(boxes, QStringList{u"顧客情報が設定されていません。|顧客情報未設定"_qs});

    // Emptied so that the comparison at the end sees the second message alone.
    boxes.clear();
    w->close();
    QApplication::processEvents();
    w = openOn(u"5"_qs);
    // The row goes after the register has loaded it, so the fields on screen are still filled. The
    // error expected below shows that the print button reads the row again.
    db.execute(u"DELETE FROM 顧客マスタ WHERE 顧客番号=5"_qs);
    EXPECT_FALSE(print(w).has_value());
    EXPECT_EQ(boxes, QStringList{u"ErrNo：3021\r\nErrDescription：カレント レコードがありません。|顧客印字エラー"_qs});
}


// ---- the composed sheet ----

double mmOf(double twips) { return twips / 56.7; }

// The drawn texts of a page with their boxes.
QList<PageDocument::Op> textOps(const PageDocument& doc, int page) {
    QList<PageDocument::Op> ops;
    for (const PageDocument::Op& op : doc.pageOps(page))
        if (op.kind == PageDocument::Op::Text)
            ops << op;
    return ops;
}
// Looks for the whole text, not a part of it, and gives the first match or null. The pointer leads
// into the list behind pageOps, so it may be used only as long as the page isn't composed again.
const PageDocument::Op* findText(const PageDocument& doc, int page, const QString& text) {
    for (const PageDocument::Op& op : doc.pageOps(page))
        if (op.kind == PageDocument::Op::Text && op.text == text)
            return &op;
    return nullptr;
}

QString historyFile() { return SettingsPaths::sysDatFile(); }
QString storedPosition() {
    cPrivateProfile ini;
    ini.setFileName(historyFile());
    ini.setSectionName(u"CustPrint"_qs);
    ini.setKeyName(u"HistoryPosition"_qs);
    return ini.GetStrValue();
}
void storePosition(const QString& value) {
    cPrivateProfile ini;
    ini.setFileName(historyFile());
    ini.setSectionName(u"CustPrint"_qs);
    ini.setKeyName(u"HistoryPosition"_qs);
    ini.SetStrValue(value);
    // Drops what IniFile holds in memory, so that the next read takes the value from the file.
    IniFile::clearCache();
}

// The lines are sorted in descending text order, not reversed: input that is already newest first
// comes back unchanged, and a, b, a gives b, a, a. Duplicates stay, empty lines go. A lone \n
// doesn't separate lines, so x\ny stays one entry.
TEST(CustSheetHistory, NonEmptyLinesNewestFirst) {
    const struct {
        QString in, out;
    } cases[] = {
        {QString(), QString()},
        {u"26/06/01 10:00 来店\r\n26/06/02 11:00 電話\r\n"_qs, u"26/06/02 11:00 電話\r\n26/06/01 10:00 来店"_qs},
        {u"26/06/02 11:00 電話\r\n26/06/01 10:00 来店"_qs, u"26/06/02 11:00 電話\r\n26/06/01 10:00 来店"_qs},
        {u"a\r\n\r\nb\r\na"_qs, u"b\r\na\r\na"_qs},
        {u"x\ny"_qs, u"x\ny"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fCustPrint::GetHistoryText(c.in), c.out) << c.in.toStdString();
}

TEST_F(CustPrint, TheCustomerPageAsDrawn) {
    ConfigSetting.Free1Name = u"ペット"_qs;
    // There are buttons for positions 1 to 3 in these tests; 4 stands for a value out of range,
    // for which the sheet falls back to position 1.
    storePosition(u"4"_qs);
    fCustMast* w = openOn(u"7"_qs);
    std::optional<Shown> s = print(w, [](fCustPrint& p) {
        const PageDocument& doc = p.document();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(p.toolBar()->toolState(u"ID_POSITION1"_qs), 1);
        const PageDocument::Op* name = findText(doc, 0, u"青木花子　様"_qs);
        ASSERT_NE(name, nullptr);
        // Drawing coordinates are twips, about 56.7 to the millimetre, so 21 mm is roughly 1191
        // twips.
        EXPECT_NEAR(mmOf(name->rect.left()), 21, 0.01);
        EXPECT_NEAR(mmOf(name->rect.top()), 22.5, 0.01);
        EXPECT_EQ(name->font.size, 20);
        QList<double> lines;
        for (const PageDocument::Op& op : doc.pageOps(0))
            if (op.kind == PageDocument::Op::Line)
                lines << mmOf(op.line.y1());
        ASSERT_GE(lines.size(), 4);
        // The rules come in pairs 0.25 mm apart. In the first pair the lower line is drawn first
        // (16.25, then 16.0), in the second the upper one, hence the swapped subtraction.
        EXPECT_NEAR(lines[0], 16.25, 0.01);
        EXPECT_NEAR(lines[0] - lines[1], 0.25, 0.01);
        EXPECT_NEAR(lines[3] - lines[2], 0.25, 0.01);
        // The customer table is the last one: 20 rows at position 1, 8 columns from 8 mm.
        const double lefts[] = {8, 29, 68, 88, 123, 148, 165, 180};
        // Measured in row 2, because in row 1 the cell at column 6 spans the last three columns,
        // 17 + 15 + 22 = 54 mm.
        for (int col = 1; col <= 8; ++col)
            EXPECT_NEAR(mmOf(doc.lastTableCellRect(2, col).left()), lefts[col - 1], 0.1) << col;
        EXPECT_NEAR(mmOf(doc.lastTableCellRect(2, 8).right()), 202, 0.1);
        EXPECT_NEAR(mmOf(doc.lastTableCellRect(1, 6).width()), 17 + 15 + 22, 0.1);
        EXPECT_NEAR(mmOf(doc.lastTableCellRect(1, 1).top()), 40, 0.1);
        // A cell outside the table has an empty rectangle, which is how the tests count rows.
        EXPECT_FALSE(doc.lastTableCellRect(20, 1).isEmpty());
        EXPECT_NE(findText(doc, 0, u"ペット"_qs), nullptr);
        EXPECT_NE(findText(doc, 0, u"登録日"_qs), nullptr);
        EXPECT_NE(findText(doc, 0, u"接客履歴"_qs), nullptr);
        EXPECT_NE(findText(doc, 0, u"2026年06月14日 10:00"_qs), nullptr);
        EXPECT_NE(findText(doc, 0, u"1  /  1  ページ  "_qs), nullptr);
    });
    ASSERT_TRUE(s.has_value());
    // The fallback to position 1 is not written back: opening the sheet leaves the stored value as
    // it was.
    EXPECT_EQ(storedPosition(), u"4"_qs);
}

TEST_F(CustPrint, CodeModeRowAndHistoryPositions) {
    ConfigSetting.CCodeMode = 1;
    db.execute(u"UPDATE 顧客マスタ SET 顧客コード='K-7' WHERE 顧客番号=7"_qs);
    fCustMast* w = openOn(u"7"_qs);
    std::optional<Shown> s = print(w, [](fCustPrint& p) {
        const PageDocument& doc = p.document();
        EXPECT_NE(findText(doc, 0, u"顧客コード"_qs), nullptr);
        EXPECT_NE(findText(doc, 0, u"K-7"_qs), nullptr);
        // With customer codes switched on, the registration and edit dates share one cell,
        // separated by a bar.
        EXPECT_NE(findText(doc, 0, u"16/06/01 | 2016/06/01 09:00:00"_qs), nullptr);
        EXPECT_NE(findText(doc, 0, u"来店"_qs), nullptr);
        // A zoom other than 100, so that the check after the position change shows that composing
        // the sheet anew resets it.
        p.preview()->setZoom(50);
        p.toolBar()->tool(u"ID_POSITION3"_qs)->trigger();
        EXPECT_EQ(storedPosition(), u"3"_qs);
        EXPECT_EQ(p.preview()->zoom(), 100);
        // Position 3 leaves the history out, and the customer table no longer reaches row 20.
        EXPECT_EQ(findText(p.document(), 0, u"接客履歴"_qs), nullptr);
        EXPECT_TRUE(p.document().lastTableCellRect(20, 1).isEmpty());
        // At position 2 the history becomes the last table, with columns of 20 and 174 mm that add
        // up to the same 194 mm as the customer table.
        p.toolBar()->tool(u"ID_POSITION2"_qs)->trigger();
        EXPECT_EQ(storedPosition(), u"2"_qs);
        // The history table of its own: 20 mm and 174 mm.
        EXPECT_NEAR(mmOf(p.document().lastTableCellRect(1, 2).width()), 174, 0.1);
        EXPECT_EQ(p.document().tableCell(PageDocument::TcText, 1, 2), QVariant());
    });
    ASSERT_TRUE(s.has_value());
}

TEST_F(CustPrint, AHistoryPositionTheFileRefusesIsTold) {
    fCustMast* w = openOn(u"7"_qs);
    QString stored;
    std::optional<Shown> s = print(w, [&stored](fCustPrint& p) {
        QAction* tool = p.toolBar()->tool(u"ID_POSITION3"_qs);
        {
            // Writing is refused just within this block; the stored value is read after it, when
            // the file is accessible again.
            RefusedSettingsFile refused(AppEnv::nativePath(historyFile()));
            TestMenus::pick(&p, tool);
        }
        stored = storedPosition();
    });
    ASSERT_TRUE(s.has_value());
    EXPECT_NE(stored, u"3"_qs);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"75"_qs)) << boxes[0].toStdString();
}

TEST_F(CustPrint, WishTablesByKindAndThePrintedPages) {
    ConfigSetting.EvaluationFunction = 0;
    // Wish 10 must come after 2 and 5, so the order is numeric; sorted as text, "10" would stand
    // first and the last table would be another one.
    db.execute(u"INSERT INTO 顧客希望管理 (顧客番号,希望番号,物件種別,賃料min) VALUES (5,10,1,90000)"_qs);
    fCustMast* w = openOn(u"5"_qs);
    // Stays -1 if the print button never reaches the handler.
    int printedPages = -1;
    // The handler takes the place of the print dialog and refers to a local variable, so it is
    // removed after print() and before the next ASSERT, which could leave the test early.
    PrintJob::setHandler([&printedPages](const PageDocument& doc, QString*) {
        printedPages = doc.pageCount();
        return PrintJob::Result::Printed;
    });
    std::optional<Shown> s = print(w, [&printedPages](fCustPrint& p) {
        const PageDocument& doc = p.document();
        // The last table is wish 10, a business wish of 8 rows.
        EXPECT_FALSE(doc.lastTableCellRect(8, 1).isEmpty());
        EXPECT_TRUE(doc.lastTableCellRect(9, 1).isEmpty());
        EXPECT_NEAR(mmOf(doc.lastTableCellRect(1, 1).width()), 194, 0.1);
        // With the evaluation switched off, the cell also takes the room of the missing columns:
        // 50 + 20 + 49 = 119 mm.
        EXPECT_NEAR(mmOf(doc.lastTableCellRect(6, 4).width()), 50 + 20 + 49, 0.1);  // no 評価点
        const QString text = p.sheetText();
        EXPECT_TRUE(text.contains(u"第2希望\n"_qs));
        EXPECT_TRUE(text.contains(u"第10希望\n"_qs));
        EXPECT_FALSE(text.contains(u"評価点"_qs));
        EXPECT_TRUE(text.contains(u"坪賃料"_qs));
        p.toolBar()->tool(u"ID_PRINT"_qs)->trigger();
        EXPECT_EQ(printedPages, doc.pageCount());
    });
    PrintJob::setHandler({});
    ASSERT_TRUE(s.has_value());
    EXPECT_GE(printedPages, 1);
}

// The user prints the sheet to a PDF file in the print dialog (the dialog stands in as
// the handler); the file's text gives the customer's name back as typed.
TEST_F(CustPrint, TheSheetPrintedToAPdfFileHoldsTheNameAsText) {
    fCustMast* w = openOn(u"5"_qs);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"sheet.pdf"_qs);
    // Unlike the counting handler above, this one does the real drawing, so the file holds what
    // printOn puts on a printer.
    PrintJob::setHandler([&pdf](const PageDocument& doc, QString* error) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return PrintJob::printOn(doc, printer, nullptr, error);
    });
    std::optional<Shown> s = print(w, [](fCustPrint& p) { p.toolBar()->tool(u"ID_PRINT"_qs)->trigger(); });
    PrintJob::setHandler({});
    ASSERT_TRUE(s.has_value());
    QProcess text;
    // Needs pdftotext on the search path; the "-" sends the text to standard output. If the
    // program can't be started, waitForFinished returns false and the test fails there.
    text.start(u"pdftotext"_qs, {pdf, u"-"_qs});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString extracted = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(extracted.contains(u"山田太郎"_qs)) << extracted.toStdString();
}

TEST_F(CustPrint, TheScheduleListPage) {
    // The colours are numbers with red in the lowest byte: 255 is pure red, 65280 green, 16711680
    // blue. The second action has none and is stored as NULL.
    const QStringList actions[] = {{u"1"_qs, u"電話"_qs, u"255"_qs}, {u"2"_qs, u"来店"_qs, QString()},
                                   {u"3"_qs, u"訪問"_qs, u"65280"_qs}, {u"4"_qs, u"メール"_qs, u"16711680"_qs}};
    for (const QStringList& a : actions)
        db.execute(u"INSERT INTO アクションマスタ (アクションNo,アクション名,表示色) VALUES (?,?,?)"_qs,
                   {a[0].toInt(), a[1], a[2].isEmpty() ? QVariant() : QVariant(a[2].toInt())});
    // The rows cover the order and the filter: two dates entered in reverse, a row without a date
    // and with an action number that isn't in the master, and one belonging to customer 5.
    const QStringList schedules[] = {{u"1"_qs, u"7"_qs, u"六月"_qs, u"2016/06/01"_qs, u"1"_qs},
                                     {u"2"_qs, u"7"_qs, u"五月"_qs, u"2016/05/20"_qs, u"2"_qs},
                                     {u"3"_qs, u"7"_qs, u"未定"_qs, QString(), u"9"_qs},
                                     {u"4"_qs, u"5"_qs, u"他人"_qs, u"2016/05/01"_qs, u"1"_qs}};
    for (const QStringList& r : schedules)
        db.execute(u"INSERT INTO スケジュールマスタ (スケジュールNo,顧客番号,スケジュール名,予定日,アクションNo) VALUES (?,?,?,?,?)"_qs,
                   {r[0].toInt(), r[1].toInt(), r[2], r[3], r[4].toInt()});
    fCustMast* w = openOn(u"7"_qs);
    std::optional<Shown> s = print(w, [](fCustPrint& p) {
        const PageDocument& doc = p.document();
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_NE(findText(doc, 1, u"青木花子　様　スケジュール一覧"_qs), nullptr);
        EXPECT_NE(findText(doc, 1, u"2  /  2  ページ  "_qs), nullptr);
        EXPECT_NE(findText(doc, 0, u"1  /  2  ページ  "_qs), nullptr);
        QStringList names;
        for (const PageDocument::Op& op : textOps(doc, 1))
            if (op.text == u"六月" || op.text == u"五月" || op.text == u"未定" || op.text == u"他人")
                names << op.text;
        // Ascending by date with the undated row first; 他人 is missing because it belongs to the
        // other customer.
        EXPECT_EQ(names, QStringList({u"未定"_qs, u"五月"_qs, u"六月"_qs}));
        // 190 mm wide, 5 mm inside the 5 mm margins: from 10 mm.
        EXPECT_NEAR(mmOf(doc.lastTableCellRect(1, 1).left()), 10, 0.1);
        EXPECT_NEAR(mmOf(doc.lastTableCellRect(1, 6).width()), 70, 0.1);
        // The legend of four actions: its last name spans columns 2 to 6 (150 mm - 10 mm).
        bool spanned = false;
        QList<QColor> fills;
        for (const PageDocument::Op& op : doc.pageOps(1)) {
            // The width of the text box shows the merge: about 140 mm if the cell spans columns 2
            // to 6, with 1.5 mm allowed for the cell's inner margins.
            if (op.kind == PageDocument::Op::Text && op.text == u"メール")
                spanned = std::abs(mmOf(op.rect.width()) - 140) < 1.5;
            if (op.kind == PageDocument::Op::Rectangle && op.brushStyle == PageDocument::BrushSolid)
                fills << op.brushColor;
        }
        EXPECT_TRUE(spanned);
        // Legend swatches in query order (a blank colour white), then the schedule rows'
        // action cells: 9 is no action (window background).
        ASSERT_GE(fills.size(), 4);
        EXPECT_EQ(fills[0], QColor(255, 0, 0));
        EXPECT_EQ(fills[1], QColor(Qt::white));
    });
    ASSERT_TRUE(s.has_value());
}


// Works on the sheet window alone: Load() composes the document from hand-made wishes, without the
// register, the database or a visible window. Six wish tables are enough to overflow the first
// page.
TEST_F(CustPrint, AWishTableWithoutRoomStartsAPageWithATitle) {
    cCustInfo info;
    info.CustNo = u"99"_qs;
    info.CustName = u"佐藤"_qs;
    CustHopeList hopes;
    for (int i = 1; i <= 6; ++i) {
        cCustHope h;
        h.HopeNo = QString::number(i);
        // "---" stands for a value that isn't set. In Bus it is left out of the bus and walk cell,
        // as the last two checks show.
        h.Distance = u"---"_qs;
        h.Walk = u"5分以下"_qs;
        h.Bus = u"---"_qs;
        hopes.push_back(h);
    }
    // Wish 2 is the one with both values, which the sheet joins with a full-width space.
    hopes[1].Bus = u"バス10分"_qs;
    fCustPrint w;
    w.Load(info, hopes, u"C"_qs, 0);
    const PageDocument& doc = w.document();
    ASSERT_EQ(doc.pageCount(), 2);
    const PageDocument::Op* title = findText(doc, 1, u"佐藤　様"_qs);
    ASSERT_NE(title, nullptr);
    // The title on the following page starts at 23 mm, not at the 21 mm of the name on the first
    // page.
    EXPECT_NEAR(mmOf(title->rect.left()), 23, 0.01);
    // Every wish table's title row on page 1 starts above 252.5 mm.
    for (const PageDocument::Op& op : textOps(doc, 0))
        if (op.text.endsWith(u"希望") && op.text.startsWith(u'第'))
            EXPECT_LT(mmOf(op.rect.top()), 252.5 + 5 + 1) << op.text.toStdString();
    const PageDocument::Op* first = nullptr;
    for (const PageDocument::Op& op : textOps(doc, 1))
        if (op.text.startsWith(u'第') && op.text.endsWith(u"希望") && first == nullptr)
            first = &op;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(mmOf(doc.pageOps(1).empty() ? 0 : first->rect.top()), 45, 1.0);
    const QString text = w.sheetText();
    EXPECT_TRUE(text.contains(u"\nバス10分　5分以下\n"_qs));
    EXPECT_TRUE(text.contains(u"\n5分以下\n"_qs));
}

} // namespace
