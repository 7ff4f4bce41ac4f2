#include "core/dialogs/dFontSet.h"

#include "core/os/mWin32Api.h"
#include "core_dialogs2/DialogTestHelpers.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

using namespace DialogTest;

namespace {

QStringList sortedFonts() {
    QStringList f = mWin32Api::FontList();
    f.removeDuplicates();
    f.sort(Qt::CaseInsensitive);
    return f;
}

// Opens the dialog, records the selected entry and presses the named button.
qint16 openAndPress(QString& font, const QString& defaultFont, const char* button, QString& selected) {
    whenOpen<dFontSet>([&selected, button](dFontSet& d) {
        selected = d.selectedFont();
        child<QPushButton>(d, QString::fromLatin1(button))->click();
    });
    return dFontSet::instance().OpenDlg(font, defaultFont);
}

} // namespace

TEST(FontSetTest, PreselectsGivenThenDefaultThenFirstFont) {
    const QStringList fonts = sortedFonts();
    ASSERT_GE(fonts.size(), 2) << "Japanese fonts are installed by scripts/setup";
    const QString second = fonts[1];
    const QString last = fonts.last();
    struct Case {
        QString font, defaultFont, expected;
    };
    const Case cases[] = {
        {last, second, last},
        {QStringLiteral("存在しない書体"), second, second},
        {QStringLiteral("存在しない書体"), QStringLiteral("これもない"), fonts.first()},
    };
    for (const Case& c : cases) {
        QString font = c.font;
        QString selected;
        EXPECT_EQ(openAndPress(font, c.defaultFont, "cmdOk", selected), 0);
        EXPECT_EQ(selected, c.expected);
        EXPECT_EQ(font, c.expected);
    }
}

TEST(FontSetTest, CancelKeepsTheNameAndOkTakesTheClickedEntry) {
    const QStringList fonts = sortedFonts();
    ASSERT_GE(fonts.size(), 2);
    QString font = QStringLiteral("ＭＳ 明朝");
    QString selected;
    EXPECT_EQ(openAndPress(font, fonts[0], "cmdCancel", selected), -1);
    EXPECT_EQ(font, QStringLiteral("ＭＳ 明朝"));

    whenOpen<dFontSet>([&fonts](dFontSet& d) {
        auto* list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        EXPECT_EQ(list->topLevelItemCount(), fonts.size());
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            EXPECT_FALSE(list->topLevelItem(i)->text(0).startsWith(u'@'));
        QTreeWidgetItem* item = list->topLevelItem(1);
        list->setCurrentItem(item);
        emit list->itemClicked(item, 0);
        EXPECT_EQ(child<QLabel>(d, QStringLiteral("labSample"))->font().family(), fonts[1]);
        EXPECT_EQ(child<QLabel>(d, QStringLiteral("labSample"))->text(), QStringLiteral("亜あぁアァＡａ１２３"));
        d.close(); // the close box is a cancel
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(font, fonts[0]), -1);
    EXPECT_EQ(font, QStringLiteral("ＭＳ 明朝"));

    whenOpen<dFontSet>([&fonts](dFontSet& d) {
        auto* list = child<QTreeWidget>(d, QStringLiteral("ListView1"));
        list->setCurrentItem(list->topLevelItem(1));
        child<QPushButton>(d, QStringLiteral("cmdOk"))->click();
    });
    EXPECT_EQ(dFontSet::instance().OpenDlg(font, fonts[0]), 0);
    EXPECT_EQ(font, fonts[1]);
}
