// The failed receptions window: its account list and rows, the marks and select all,
// and 削除, which removes only the error rows of the marked Message-IDs.

#include "mail/SendFixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "core/log/mLogData.h"
#include "mail/settings/fMailErr.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// Tests the failed receptions window against a ledger of received Message-IDs. ledger() writes
// rows to メッセージIDマスタ, open() creates the window through WindowRegistry with owner as its menu,
// mark() and clickCorner() click in its grid, and shown() and left() read back the grid and the
// table. Rows written after open() are not in the list until it is read again, so tests fill the
// ledger first. SetUp() registers the window and catches log records; TearDown() undoes both.
class FailedReceptionsTest : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        fMailErr::registerWindow();
        savedLogging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        // Keeps the action and the first two func entries, joined by bars. The lambda holds this,
        // so TearDown() has to detach it before the fixture goes away.
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1]; });
        for (const auto& [no, name] : {std::pair{1, "本店"}, std::pair{2, "支店"}})
            mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, 名前) VALUES (?, 0, ?)"),
                         {no, QString::fromUtf8(name)});
    }
    // The window goes first, while its log sink, its registration and the base fixture are still
    // in place. Logging gets back the value it had before the test.
    void TearDown() override {
        if (window)
            delete window.data();
        mLogData::setSink({});
        mLogData::LoggingOn = savedLogging;
        WindowRegistry::unregisterFactory(QStringLiteral("fMailErr"));
        SendFixture::TearDown();
    }
    // Date, GOID and sender are the same in each row; tests vary the ID, the account, the error
    // flag and the time.
    void ledger(const QString& id, int account, bool error, const QString& time) {
        mail.execute(QStringLiteral("INSERT INTO メッセージIDマスタ (メッセージID, アカウントID, GOID, 受信日, 受信時間, 差出人, "
                                    "差出人アドレス, エラーフラグ, エラー詳細) VALUES (?,?,'{G}','2016/06/01',?,'Taro','t@x.jp',?,'')"),
                     {id, account, time, error});
    }
    // Reads the table itself, not the grid, in a fixed order. A row becomes ID/account plus E for
    // an error or - for none, such as "m1@x/2-".
    QStringList left() {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT * FROM メッセージIDマスタ ORDER BY メッセージID, アカウントID"),
                                               ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            out << rs[u"メッセージID"].text() + u'/' + rs[u"アカウントID"].text() + QChar(rs[u"エラーフラグ"].toBool() ? u'E' : u'-');
        rs.close();
        return out;
    }
    QStringList shown() const {
        QStringList out;
        FlexGrid* g = window->grid();
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(QStringLiteral("メッセージID")));
        return out;
    }
    // A failed ASSERT leaves only this function, not the test that called it. The cast gives null
    // if the registry hands back another kind of window.
    void open() {
        QWidget* w = nullptr;
        ASSERT_TRUE(WindowRegistry::open(QStringLiteral("fMailErr"), FeatureRequest{.menu = &owner}, w));
        window = qobject_cast<fMailErr*>(w);
        ASSERT_TRUE(window);
    }
    // A click on the row's 選択 cell.
    void mark(int row) {
        FlexGrid* g = window->grid();
        // Shown only at the first click, since a mouse click needs a window on screen; tests that
        // just read the grid skip this.
        if (!window->isVisible()) {
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window.data()));
        }
        // The grid counts its header row and fixed column, the model does not, so both indexes go
        // down by one: grid row 3 is model row 2.
        const QModelIndex at = g->model()->index(row - 1, g->ColIndex(QStringLiteral("選択")) - 1);
        // Must come before visualRect(), or a cell outside the view would give a point that the
        // click cannot reach.
        g->scrollTo(at);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    }
    // A click on the fixed corner, on no row.
    void clickCorner() {
        // Found by type, as the table view offers no accessor for its corner button.
        auto* corner = window->grid()->findChild<QAbstractButton*>();
        ASSERT_NE(corner, nullptr);
        QTest::mouseClick(corner, Qt::LeftButton, {}, corner->rect().center());
    }

    QWidget owner;
    // Turns null by itself when the window is deleted, so a test may delete it and TearDown() will
    // not do so twice.
    QPointer<fMailErr> window;
    QStringList log;
    bool savedLogging = false;
};

TEST_F(FailedReceptionsTest, TheListShowsErrorRowsPerAccountAndSelectAllOnNone) {
    open();
    EXPECT_FALSE(owner.isEnabled());
    auto* all = window->findChild<QPushButton*>(QStringLiteral("srChkGet"));
    // With no rows there is nothing to select, so the button must fall back to unchecked and keep
    // its 全選択 caption.
    all->click();
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(all->text(), QStringLiteral("全選択"));
    // Deleting the window is what enables the owner again; it also clears the way for the second
    // open().
    delete window.data();
    EXPECT_TRUE(owner.isEnabled());

    ledger(QStringLiteral("b@x"), 2, true, QStringLiteral("10:00:00"));
    ledger(QStringLiteral("a@x"), 1, true, QStringLiteral("09:00:00"));
    ledger(QStringLiteral("c@x"), 9, true, QStringLiteral("11:00:00"));  // an account that is gone
    ledger(QStringLiteral("d@x"), 1, false, QStringLiteral("08:00:00"));
    open();
    auto* accounts = window->findChild<QComboBox*>(QStringLiteral("cmbAccount"));
    // The two accounts from SetUp() plus the entry at index 0. Account 9 exists only in the ledger
    // and adds none, yet its row c@x is listed as long as no account is picked; d@x is no error
    // and stays out.
    ASSERT_EQ(accounts->count(), 3);
    EXPECT_EQ(accounts->itemText(1), QStringLiteral("本店"));
    EXPECT_EQ(shown(), (QStringList{QStringLiteral("a@x"), QStringLiteral("b@x"), QStringLiteral("c@x")}));
    window->ReadErrorMails(2);
    EXPECT_EQ(shown(), QStringList{QStringLiteral("b@x")});
    // 0 means all accounts, which brings c@x back as row 3.
    window->ReadErrorMails(0);
    window->findChild<QPushButton*>(QStringLiteral("srChkGet"))->click();
    FlexGrid* g = window->grid();
    EXPECT_EQ(g->TextMatrix(3, g->ColIndex(QStringLiteral("選択"))), QStringLiteral("■"));
    // A click turns the mark over, so on a row marked by select all it clears it.
    mark(3);
    EXPECT_EQ(g->TextMatrix(3, g->ColIndex(QStringLiteral("選択"))), QStringLiteral("□"));
    clickCorner();  // on no row: the row clicked before keeps its mark
    EXPECT_EQ(g->TextMatrix(3, g->ColIndex(QStringLiteral("選択"))), QStringLiteral("□"));
}

TEST_F(FailedReceptionsTest, TheWindowCarriesItsOwnIcon) {
    open();
    // QIcon has no comparison, so both icons are drawn at the same size and format and their
    // pixels compared.
    const auto image = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32); };
    ASSERT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(image(window->windowIcon()), image(window->style()->standardIcon(QStyle::SP_MessageBoxWarning)));
}

// Marking works by Message-ID, while deleting spares rows without an error. Marking m1 and both m2
// rows removes three rows, but the log counts the two IDs; m1 of account 2 stays because it is no
// error, m3 because it is not marked.
TEST_F(FailedReceptionsTest, DeletingRemovesOnlyTheErrorRowsOfTheMarkedIds) {
    ledger(QStringLiteral("m1@x"), 1, true, QStringLiteral("09:00:00"));
    ledger(QStringLiteral("m1@x"), 2, false, QStringLiteral("09:00:00"));  // fetched fine by the other account
    ledger(QStringLiteral("m2@x"), 1, true, QStringLiteral("10:00:00"));
    ledger(QStringLiteral("m2@x"), 2, true, QStringLiteral("10:00:00"));
    ledger(QStringLiteral("m3@x"), 1, true, QStringLiteral("11:00:00"));
    open();
    ASSERT_EQ(shown(), (QStringList{QStringLiteral("m1@x"), QStringLiteral("m2@x"), QStringLiteral("m2@x"), QStringLiteral("m3@x")}));
    mark(1);
    mark(2);
    mark(3);  // the same Message-ID twice counts once
    window->findChild<QPushButton*>(QStringLiteral("CmdDel"))->click();
    EXPECT_EQ(left(), (QStringList{QStringLiteral("m1@x/2-"), QStringLiteral("m3@x/1E")}));
    EXPECT_EQ(log, QStringList{QStringLiteral("エラーメール削除|ケルトメーラー|削除数-2")});
    EXPECT_EQ(shown(), QStringList{QStringLiteral("m3@x")});
}

} // namespace

// At its opening size and when made larger the buttons, the list and the note follow
// the right and bottom edges; the window gets no smaller than 842 x 519.
TEST_F(FailedReceptionsTest, ButtonsListAndNoteFollowTheWindowsEdges) {
    open();
    auto* del = window->findChild<QPushButton*>(QStringLiteral("CmdDel"));
    auto* close = window->findChild<QPushButton*>(QStringLiteral("CmdClose"));
    auto* note = window->findChild<QWidget*>(QStringLiteral("lblNote"));
    ASSERT_TRUE(del && close && note);
    const struct {
        int width, height;
        QSize expected;
        // Set for the 600 x 400 case only: there the frame as a whole must come to 842 x 519, so
        // the inside may be smaller.
        bool outer = false;  // the least size holds for the window with its frame
    } sizes[] = {{842, 519, {842, 519}}, {1100, 760, {1100, 760}}, {600, 400, {842, 519}, true}};
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.width);
        window->resize(c.width, c.height);
        QCoreApplication::processEvents();
        // Taken from the window after the resize, not from the case, as the request may have been
        // raised to the least size.
        const int w = window->width(), h = window->height();
        EXPECT_EQ(c.outer ? window->frameGeometry().size() : window->size(), c.expected);
        // QRect::right() is left + width - 1, hence the + 1. At a width of 842 the button ends at
        // 826.
        EXPECT_EQ(close->geometry().right() + 1, w - 16);
        // Two widths of 削除 and 19 pixels from the right edge; with buttons of equal width that
        // leaves 3 pixels between them.
        EXPECT_EQ(del->x(), w - 2 * del->width() - 19);
        EXPECT_LT(del->geometry().right(), close->x());
        EXPECT_EQ(window->grid()->geometry().right() + 1, w - 16);
        EXPECT_EQ(window->grid()->geometry().bottom() + 1, h - note->height() - 16);
        EXPECT_EQ(note->y(), h - 20);
        // mapTo() turns the button's corner into window coordinates, so the comparison holds even
        // if the button sits in a nested widget.
        EXPECT_GT(window->grid()->y(), window->findChild<QWidget*>(QStringLiteral("srChkGet"))->mapTo(window, QPoint(0, 0)).y());
    }
}
