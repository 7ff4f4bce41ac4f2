// The template and signature choice: when the window is shown at all, what text comes
// back (presets, defaults, deleted presets, the line breaks of the assembly, the kept
// recipient keys), marking a row in the shown window, cancelling, and the shared
// recipient values the entries empty.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTextEdit>

#include "core/accounts/cStoreContext.h"
#include "core/config/CurrentRecipient.h"
#include "core/config/WindowPlacement.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/templates/SignRecords.h"
#include "mail/templates/fSignChoice.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

namespace {

using SignRecords::Record;

class SignChoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setStoreContext(&store);
        mShellKt::PrepareDatabases();
        savedRecipient = CurrentRecipient;
        savedPlacement = WindowStateTable[14];
        fSignChoice::setShowHook([this](QDialog& d) {
            ++shown;
            if (onShow)
                onShow(d);
            else
                d.findChild<QPushButton*>(QStringLiteral("pbSet"))->click();
        });
    }
    void TearDown() override {
        fSignChoice::setShowHook({});
        CurrentRecipient = savedRecipient;
        WindowStateTable[14] = savedPlacement;
        setStoreContext(nullptr);
    }
    // A stored template (kind 1, action 1) or signature (kind 2) of PC mail.
    static qint32 add(qint16 kind, const QString& name, bool regulation, const QString& body = {}) {
        Record r;
        r.kind = kind;
        r.action = kind == 1 ? 1 : -1;
        r.mobile = 1;
        r.title = name;
        r.subject = name + QStringLiteral("件名");
        r.body = body.isEmpty() ? name + QStringLiteral("本文") : body;
        r.regulation = regulation;
        return SignRecords::Save(r)->number;
    }
    static fSignChoice choice(const QString& add = QStringLiteral("物件")) {
        fSignChoice c;
        c.ActionNo = 1;
        c.PhMode = 1;
        c.AddContents = add;
        c.CustMode = true;
        c.AgentMode = true;
        return c;
    }
    static void clickCell(QDialog& d, const char* grid, int row, const QString& column) {
        d.show();
        auto* g = d.findChild<FlexGrid*>(QString::fromLatin1(grid));
        ASSERT_NE(g, nullptr);
        const QRect cell = g->visualRect(g->gridModel()->index(row - 1, g->ColIndex(column) - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static QString text(QDialog& d, const char* box) { return d.findChild<QTextEdit*>(QString::fromLatin1(box))->toPlainText(); }

    TempAppFolder folder;
    cStoreContext store;
    CurrentRecipientType savedRecipient;
    WindowPlacement savedPlacement;
    int shown = 0;
    std::function<void(QDialog&)> onShow;
};

TEST_F(SignChoiceTest, TheWindowOpensOnlyWhenThereIsAChoice) {
    const QString crlf = QStringLiteral("\r\n");
    // Nothing stored: no window, the inserted text alone; the placement stored for
    // the window stays as it was.
    WindowStateTable[14] = {300, 450, 20000, 12000, 0};
    {
        fSignChoice c = choice();
        EXPECT_EQ(c.SubLoad(false), QStringLiteral("||||物件"));
        EXPECT_EQ(shown, 0);
    }
    EXPECT_EQ(WindowStateTable[14].Width, 20000);
    EXPECT_EQ(WindowStateTable[14].Left, 300);
    // One default template and one default signature: no window, the whole assembly.
    const qint32 first = add(1, QStringLiteral("A"), true);
    const qint32 sign = add(2, QStringLiteral("S"), true);
    {
        fSignChoice c = choice();
        EXPECT_EQ(c.SubLoad(false), QStringLiteral("A件名||||A本文") + crlf + QStringLiteral("物件") + crlf + QStringLiteral("S本文"));
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(c.TemplateNo, first);
        EXPECT_EQ(c.SignNo, sign);
    }
    // A second template: a choice. RegulationOnly takes the default without the window,
    // unless AutoMode asks for it.
    const qint32 second = add(1, QStringLiteral("B"), false);
    const struct {
        bool regulationOnly, autoMode;
        int windows;
    } cases[] = {{false, false, 1}, {true, false, 0}, {true, true, 1}, {false, true, 1}};
    for (const auto& k : cases) {
        shown = 0;
        fSignChoice c = choice();
        c.RegulationOnly = k.regulationOnly;
        c.AutoMode = k.autoMode;
        EXPECT_TRUE(c.SubLoad(false).startsWith(QStringLiteral("A件名||||A本文"))) << k.regulationOnly << k.autoMode;
        EXPECT_EQ(shown, k.windows) << k.regulationOnly << k.autoMode;
    }
    // A preset picks its row, which takes the mark; 0 picks the number 0 or the default.
    {
        fSignChoice c = choice(QString());
        c.RegulationOnly = true;
        c.TemplateNo = second;
        EXPECT_EQ(c.SubLoad(false), QStringLiteral("B件名||||B本文") + crlf + crlf + QStringLiteral("S本文"));
        EXPECT_EQ(c.TemplateNo, second);
        c.TemplateNo = 0;
        EXPECT_TRUE(c.SubLoad(false).startsWith(QStringLiteral("A件名||||")));
    }
    // A deleted preset: no template part; the confirmation names the default row.
    {
        fSignChoice c = choice(QString());
        c.RegulationOnly = true;
        c.TemplateNo = 99;
        EXPECT_EQ(c.SubLoad(false), QStringLiteral("||||") + crlf + QStringLiteral("S本文"));
        EXPECT_EQ(c.TemplateNo, first);
    }
}

// The two preview boxes show the text in 8.5-point type.
TEST_F(SignChoiceTest, ThePreviewUsesEightAndAHalfPointType) {
    add(1, QStringLiteral("A"), false);
    add(1, QStringLiteral("B"), false);
    QList<qreal> sizes;
    onShow = [&](QDialog& d) {
        for (const char* box : {"rtbSubject", "rtbPreview"})
            sizes << d.findChild<QTextEdit*>(QString::fromLatin1(box))->font().pointSizeF();
        d.findChild<QPushButton*>(QStringLiteral("pbSet"))->click();
    };
    fSignChoice c = choice();
    c.SubLoad(false);
    EXPECT_EQ(sizes, (QList<qreal>{8.5, 8.5}));
}

// Once shown, the panes keep least sizes and cannot be pushed out of sight.
TEST_F(SignChoiceTest, ThePanesKeepTheirLeastSizesOnceShown) {
    add(1, QStringLiteral("A"), false);
    add(1, QStringLiteral("B"), false);
    QStringList found;
    onShow = [&](QDialog& d) {
        d.show();
        auto* preview = d.findChild<QWidget*>(QStringLiteral("frmPreview"));
        for (int i = 0; i < 100 && preview->minimumSize().isEmpty(); ++i)
            QTest::qWait(20);  // the layout is taken once after the show
        for (const char* pane : {"frmTemplate", "frmSign", "frmPreview"}) {
            const QSize least = d.findChild<QWidget*>(QString::fromLatin1(pane))->minimumSize();
            found << QString::fromLatin1(pane) + (least.width() > 0 && least.height() > 0 ? QStringLiteral("+") : QStringLiteral("-"));
        }
        for (QSplitter* s : d.findChildren<QSplitter*>())
            found << s->objectName() + (s->childrenCollapsible() ? QStringLiteral("-") : QStringLiteral("+"));
        d.findChild<QPushButton*>(QStringLiteral("pbSet"))->click();
    };
    fSignChoice c = choice();
    c.SubLoad(false);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("Hina-Syo+"), QStringLiteral("SSSplitter1+"), QStringLiteral("frmPreview+"),
                            QStringLiteral("frmSign+"), QStringLiteral("frmTemplate+")}));
}

TEST_F(SignChoiceTest, MarkingARowRebuildsTheTextAndCancelKeepsThePresets) {
    add(1, QStringLiteral("A"), true);
    const qint32 b = add(1, QStringLiteral("B"), false);
    add(2, QStringLiteral("S"), true);
    QString before, afterTitle, afterMark;
    onShow = [&](QDialog& d) {
        before = text(d, "rtbPreview");
        clickCell(d, "VsTemplate", 2, QStringLiteral("タイトル"));
        afterTitle = text(d, "rtbPreview");
        clickCell(d, "VsTemplate", 2, QStringLiteral("使用"));
        afterMark = text(d, "rtbSubject") + QStringLiteral("|") + text(d, "rtbPreview");
        d.findChild<QPushButton*>(QStringLiteral("pbSet"))->click();
    };
    fSignChoice c = choice(QString());
    const QString result = c.SubLoad(false);
    EXPECT_EQ(before, QStringLiteral("A本文\n\nS本文"));
    EXPECT_EQ(afterTitle, before);
    EXPECT_EQ(afterMark, QStringLiteral("B件名|B本文\n\nS本文"));
    EXPECT_EQ(result, QStringLiteral("B件名||||B本文\r\n\r\nS本文"));
    EXPECT_EQ(c.TemplateNo, b);

    // Cancel: nothing comes back, the presets stay.
    onShow = [](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click(); };
    fSignChoice cancelled = choice();
    cancelled.TemplateNo = b;
    cancelled.SignNo = 42;
    cancelled.AutoMode = true;
    EXPECT_EQ(cancelled.SubLoad(false), QString());
    EXPECT_EQ(cancelled.TemplateNo, b);
    EXPECT_EQ(cancelled.SignNo, 42);
}

// Esc does nothing (the window has no cancel key); its cancel button gives nothing back, and
// the window closes through its unload, which stores where the user moved it.
TEST_F(SignChoiceTest, EscDoesNothingCancelStoresThePlacement) {
    add(1, QStringLiteral("A"), true);
    add(1, QStringLiteral("B"), false);
    WindowStateTable[14] = {300, 450, 20000, 12000, 0};
    bool closedByEsc = false;
    onShow = [&](QDialog& d) {
        d.show();
        d.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.move(d.pos() + QPoint(40, 30));
        QWidget* focus = d.focusWidget() ? d.focusWidget() : &d;
        QTest::keyClick(focus, Qt::Key_Escape);
        closedByEsc = !d.isVisible();
        if (!closedByEsc)
            QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("pbCancel")), Qt::LeftButton);
    };
    fSignChoice c = choice();
    EXPECT_EQ(c.SubLoad(false), QString());
    EXPECT_FALSE(closedByEsc);
    EXPECT_NE(WindowStateTable[14].Left, 300) << "the placement is stored on the unload";
}

// A press of the right or the middle button on a 使用 cell marks that row as the left one
// does.
TEST_F(SignChoiceTest, AnyMouseButtonPressedOnTheMarkMarks) {
    add(1, QStringLiteral("A"), true);
    add(1, QStringLiteral("B"), false);
    add(1, QStringLiteral("C"), false);
    add(2, QStringLiteral("S"), true);
    QStringList marked;
    onShow = [&](QDialog& d) {
        d.show();
        auto* g = d.findChild<FlexGrid*>(QStringLiteral("VsTemplate"));
        for (const auto& [button, row] : {std::pair{Qt::RightButton, 2}, std::pair{Qt::MiddleButton, 3}}) {
            const QRect cell = g->visualRect(g->gridModel()->index(row - 1, g->ColIndex(QStringLiteral("使用")) - 1));
            QTest::mousePress(g->viewport(), button, {}, cell.center());
            QTest::mouseRelease(g->viewport(), button, {}, cell.center());
            marked << text(d, "rtbSubject");
        }
        d.findChild<QPushButton*>(QStringLiteral("pbCancel"))->click();
    };
    fSignChoice c = choice(QString());
    c.SubLoad(false);
    EXPECT_EQ(marked, (QStringList{QStringLiteral("B件名"), QStringLiteral("C件名")}));
}

TEST_F(SignChoiceTest, RecipientKeysAndTheSharedValues) {
    add(1, QStringLiteral("A"), true, QStringLiteral("[[ %顧客名% ]]様 [[ %業者名% ]]"));
    const auto reset = [] {
        CurrentRecipient = {QStringLiteral("山田 太郎"), QStringLiteral("佐藤"), QStringLiteral("学校"),
                            QStringLiteral("営業"), QStringLiteral("課長"), QStringLiteral("東西不動産")};
    };
    // Replaced with the values of the moment; kept for a one-by-one sending.
    reset();
    fSignChoice c = choice(QString());
    EXPECT_EQ(c.SubLoad(false), QStringLiteral("A件名||||山田 太郎様 東西不動産\r\n"));
    EXPECT_EQ(c.SubLoad(true), QStringLiteral("A件名||||[[ %顧客名% ]]様 [[ %業者名% ]]\r\n"));

    // Not a customer's mail: the customer values are emptied for good, the agent's too
    // unless it is an agent's mail; the bulk entry empties only the customer's name.
    reset();
    fSignChoice other = choice(QString());
    other.CustMode = false;
    EXPECT_EQ(other.SubLoad(false), QStringLiteral("A件名||||様 東西不動産\r\n"));
    EXPECT_TRUE(CurrentRecipient.CustName.isEmpty() && CurrentRecipient.Tanto.isEmpty() && CurrentRecipient.CustPost.isEmpty());
    EXPECT_EQ(CurrentRecipient.AgentName, QStringLiteral("東西不動産"));
    other.AgentMode = false;
    other.SubLoad(false);
    EXPECT_TRUE(CurrentRecipient.AgentName.isEmpty());
    reset();
    fSignChoice bulk = choice(QString());
    bulk.CustMode = false;
    EXPECT_EQ(bulk.SubLoadAllSendMailer(), QStringLiteral("A件名||||[[ %顧客名% ]]様 [[ %業者名% ]]\r\n"));
    EXPECT_TRUE(CurrentRecipient.CustName.isEmpty());
    EXPECT_EQ(CurrentRecipient.Tanto, QStringLiteral("佐藤"));
}

} // namespace
