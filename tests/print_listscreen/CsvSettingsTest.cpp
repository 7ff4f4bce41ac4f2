// The CSV output settings files the list printing screen shows per list, their refresh
// when the CSV settings window returns, and the hand-off column list.
#include "ListScreenFixture.h"

namespace {

class CsvSettings : public ListScreenFixture {
protected:
    QString label(fEstPrnt* w) { return ctl<QLabel>(w, QStringLiteral("lblOutPutCSV"))->text(); }
    void setKey(const char16_t* table, const QString& file) {
        writeIni(QStringLiteral("SysDat.ini"), QStringLiteral("OutPutCSV"), QStringLiteral("RegulationsFile_") + QString::fromUtf16(table), file);
    }
};

TEST_F(CsvSettings, EachListShowsTheFileOfItsTable) {
    addProperty(101, 0, 50000);
    fEstPrnt* w = open(0);
    for (int b = 0; b < 7; ++b) {
        press(w, QStringLiteral("OptPrint(%1)").arg(b));
        EXPECT_EQ(label(w), QStringLiteral("未設定")) << b;
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    setKey(u"T_取扱物件", QStringLiteral("C:\\設定\\物件用.ini"));
    setKey(u"元付業者マスタ", QStringLiteral("C:\\設定\\元付用.ini"));
    w = open(0);
    for (int b : {0, 1, 2, 5}) {
        press(w, QStringLiteral("OptPrint(%1)").arg(b));
        EXPECT_EQ(label(w), QStringLiteral("物件用")) << b;
    }
    press(w, QStringLiteral("OptPrint(3)"));
    EXPECT_EQ(label(w), QStringLiteral("未設定"));

    // back from the settings of 客付業者マスタ: 業者一覧 with 客付業者 and the returned file
    w->setOutPutCSVFileName(QStringLiteral("C:\\設定\\客付用.ini"));
    w->RefreshCSVSet(QStringLiteral("客付業者マスタ"));
    EXPECT_EQ(w->GetFormatIndex(), 7);
    EXPECT_EQ(label(w), QStringLiteral("客付用"));
    QTest::mouseClick(ctl<QPushButton>(w, QStringLiteral("rbGyousya(0)")), Qt::LeftButton);
    EXPECT_EQ(label(w), QStringLiteral("元付用"));

    // a close box re-reads the file; the path confirmed earlier still wins
    setKey(u"客付業者マスタ", QStringLiteral("C:\\設定\\別.ini"));
    w->setOutPutCSVFileName(QString());
    w->RefreshCSVSet(QStringLiteral("客付業者マスタ"));
    EXPECT_EQ(label(w), QStringLiteral("客付用"));
    EXPECT_EQ(w->GetFormatIndex(), 7);
    w->RefreshCSVSet(QStringLiteral("T_取扱物件"));
    EXPECT_EQ(w->GetFormatIndex(), 0);
    EXPECT_EQ(label(w), QStringLiteral("物件用"));
}

TEST_F(CsvSettings, TheHandOffHeaderHasNinetyOneNames) {
    fEstPrnt* w = open(0);
    const QStringList names = w->HandOffColumns().split(u',');
    EXPECT_EQ(names.size(), 91);
    EXPECT_EQ(names.first(), QStringLiteral("物件番号"));
    EXPECT_EQ(names.last(), QStringLiteral("Version"));
    EXPECT_FALSE(w->HandOffColumns().contains(u'\n'));
}

} // namespace
