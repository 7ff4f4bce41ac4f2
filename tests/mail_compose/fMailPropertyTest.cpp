// The mail and address property dialogs: header wrapping, the time rows per case, the
// empty subject, read-only boxes.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "mail/compose/fMailAddressProperty.h"
#include "mail/compose/fMailAddressPropertyRequest.h"
#include "mail/compose/fMailProperty.h"
#include "mail/compose/fMailPropertyRequest.h"
#include "ui/WindowRegistry.h"

// GoogleTest finds this function through the namespace of QString, so it has to stay global.
// Failed comparisons then show readable text instead of a list of single characters.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

TEST(fMailPropertyWrap, CutsLongLinesAndDropsLeadingEmptyLines) {
    // Three different letters mark where the cuts fall: after 100 characters, then after 90 more,
    // which leaves 60.
    const QString a99(99, u'a'), b100(100, u'b'), c250 = QString(100, u'c') + QString(90, u'd') + QString(60, u'e');
    const QString blank10(10, u' ');
    // The first piece holds 100 characters, the following ones ten spaces and up to 90, so 290
    // gives 100, 90, 90 and 10. A line of exactly 100 is cut as well and is followed by ten spaces
    // alone, while 99 stays whole. Length counts characters, not bytes, as あ shows. Empty lines
    // are dropped at the start but kept in the middle.
    const struct {
        QString header;
        QStringList expected;
    } cases[] = {
        {a99, {a99}},
        {b100, {b100, blank10}},
        {c250, {QString(100, u'c'), blank10 + QString(90, u'd'), blank10 + QString(60, u'e')}},
        {QString(290, u'f'), {QString(100, u'f'), blank10 + QString(90, u'f'), blank10 + QString(90, u'f'), blank10 + QString(10, u'f')}},
        {QStringLiteral("\r\n\r\nA: 1\r\n\r\nB: 2"), {QStringLiteral("A: 1"), QString(), QStringLiteral("B: 2")}},
        {QString(), {QString()}},
        {QString(100, u'あ'), {QString(100, u'あ'), blank10}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fMailProperty::WrapHeaderLines(c.header), c.expected.join(QStringLiteral("\r\n"))) << c.header.size();
}

TEST(fMailPropertyDialog, TimeRowsFollowTheGivenTimes) {
    fMailProperty::registerWindow();
    // The received row is hidden when only a sent time is given, and the sent row then moves up
    // into its place. With neither time, the received row stays and its label keeps the text 受信時間.
    const struct {
        const char *received, *sent;
        bool receivedRow, sentRow, sentMovedUp;
        const char* receivedText;
    } cases[] = {
        {"2016/06/14 10:05", "2016/06/14 10:00", true, true, false, "2016/06/14 10:05"},
        {"", "2016/06/14 10:00", false, true, true, "受信時間"},
        {"2016/06/14 10:05", "", true, false, false, "2016/06/14 10:05"},
        {"", "", true, false, false, "受信時間"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        SCOPED_TRACE(c.received);
        int shows = 0;
        fMailProperty::setShowHook([&](fMailProperty& d) {
            ++shows;
            // The request below sets no subject, so the substitute text is expected both in the
            // title bar and in the label.
            EXPECT_EQ(d.windowTitle(), QStringLiteral("（件名なし）"));
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblSubject"))->text(), QStringLiteral("（件名なし）"));
            EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("lblProperty"))->text(), QStringLiteral("高"));
            // The request's header starts with an empty line, which must be gone here: the dialog
            // shows the header after the treatment tested above.
            EXPECT_EQ(d.findChild<QPlainTextEdit*>(QStringLiteral("txtHeader"))->toPlainText(), QStringLiteral("A: 1"));
            auto* rcvTitle = d.findChild<QLabel*>(QStringLiteral("lblTitle(4)"));
            auto* sndTitle = d.findChild<QLabel*>(QStringLiteral("lblTitle(5)"));
            auto* rcv = d.findChild<QLabel*>(QStringLiteral("lblRcvTime"));
            auto* snd = d.findChild<QLabel*>(QStringLiteral("lblSndTime"));
            // The title and the value are checked together, since hiding one of them alone would
            // leave half a row.
            EXPECT_EQ(!rcvTitle->isHidden() && !rcv->isHidden(), c.receivedRow);
            EXPECT_EQ(!sndTitle->isHidden() && !snd->isHidden(), c.sentRow);
            EXPECT_EQ(rcv->text(), QString::fromUtf8(c.receivedText));
            if (c.sentRow)
                EXPECT_EQ(snd->text(), QString::fromUtf8(c.sent));
            // The cast is unchecked, so the labels' parent must keep a grid layout. Both time
            // labels have to sit in that same grid for their rows to be comparable.
            auto* grid = static_cast<QGridLayout*>(snd->parentWidget()->layout());
            int sentRow = 0, receivedRow = 0, span = 0, col = 0;
            // The column and the spans are not used, so both spans go into the same variable.
            grid->getItemPosition(grid->indexOf(snd), &sentRow, &col, &span, &span);
            grid->getItemPosition(grid->indexOf(rcv), &receivedRow, &col, &span, &span);
            // Equal row numbers mean that the sent time took the place of the hidden received
            // time. In the other cases each keeps a row of its own.
            EXPECT_EQ(sentRow == receivedRow, c.sentMovedUp);
        });
        QWidget* w = nullptr;
        ASSERT_TRUE(WindowRegistry::open(FeatureRequest{}, fMailPropertyRequest{.Property = QStringLiteral("高"),
                                                                                .ReadMailTime = QString::fromUtf8(c.received),
                                                                                .SendMailTime = QString::fromUtf8(c.sent),
                                                                                .Header = QStringLiteral("\r\nA: 1")},
                                         w));
        EXPECT_EQ(shows, 1);
    }
    // A plain TEST has no TearDown, so the hook, which refers to variables of the loop, and the
    // factory are removed here.
    fMailProperty::setShowHook({});
    WindowRegistry::unregisterFactory(QStringLiteral("fMailProperty"));
}

TEST(fMailAddressPropertyDialog, ShowsNameAndAddressReadOnly) {
    fMailAddressProperty::registerWindow();
    int shows = 0;
    fMailAddressProperty::setShowHook([&](fMailAddressProperty& d) {
        ++shows;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("メールアドレスプロパティ"));
        auto* name = d.findChild<QLineEdit*>(QStringLiteral("txtAppearName"));
        auto* address = d.findChild<QLineEdit*>(QStringLiteral("txtAddress"));
        EXPECT_EQ(name->text(), QStringLiteral("山田様"));
        EXPECT_EQ(address->text(), QStringLiteral("y@x.jp"));
        EXPECT_TRUE(name->isReadOnly());
        EXPECT_TRUE(address->isReadOnly());
        // Leaves the dialog by its button while the hook is still running. The object outlives the
        // click, so its field can be read on the next line.
        d.findChild<QPushButton*>(QStringLiteral("pbBack"))->click();
        EXPECT_EQ(d.AppeaName, QStringLiteral("山田様"));
    });
    QWidget* w = nullptr;
    ASSERT_TRUE(WindowRegistry::open(FeatureRequest{},
                                     fMailAddressPropertyRequest{.AppeaName = QStringLiteral("山田様"), .Address = QStringLiteral("y@x.jp")}, w));
    // The checks stand inside the hook, so this count shows that they were run.
    EXPECT_EQ(shows, 1);
    fMailAddressProperty::setShowHook({});
    WindowRegistry::unregisterFactory(QStringLiteral("fMailAddressProperty"));
}
