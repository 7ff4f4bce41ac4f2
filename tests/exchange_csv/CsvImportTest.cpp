// The CSV import: the file as the reader takes it, the window's reading, marks and
// lists, the duplicate check of a row and the writer of customer and agent rows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <QUrl>

#include <random>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_events.h"
#include "platform/vb/AppError.h"
#include "core/config/cImageObject.h"
#include "core/os/FileJournal.h"
#include "image/ImageTable.h"
#include "platform/db/Connection.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/NormalPointer.h"
#include "core/config/ConfigSetting.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/csv/CsvImportReader.h"
#include "core/config/WindowPlacement.h"
#include "core/config/SettingsPaths.h"
#include "core/config/SettingsFile.h"
#include "exchange/csv/fCsvGet.h"
#include "exchange/repeat/IncomingRecords.h"
#include "exchange/repeat/RepeatRules.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbDate.h"
#include "schedule/IScheduleRules.h"
#include "support/QueryRows.h"
#include "support/ResultListSizes.h"
#include "support/ViewPress.h"
#include "support/TempAppFolder.h"
#include "ui/grid/FlexGrid.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

using CsvImportReader::read;

class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

class RuleSpy : public IScheduleRules {
public:
    QStringList calls;
    bool ScheduleRuleApply(std::int16_t mode, const QString& custNo, const QString& name, bool all, const QString& anchors,
                           const QString&) override {
        calls << QString::number(mode) + u'|' + custNo + u'|' + name + u'|' + (all ? u"all"_qs : u"ask"_qs) + u'|' + anchors;
        return true;
    }
};

QByteArray cp932(const QString& text) { return TextCodec::toCp932(text); }

TEST(CsvImportReading, HeaderChecksLinesQuotesDatesAndLineBreaks) {
    const std::pair<const char16_t*, int> headers[] = {
        {u"顧客番号,賃料min", -1}, {u"顧客番号,物件番号", 3}, {u"業者No,業者名", 4}, {u"業者No,物件番号", 0},
        {u"成約物件番号,氏名", -1}, {u"物件名,賃料", -1}, {u"物件番号,希望条件", -1}};
    for (const auto& [line, want] : headers)
        EXPECT_EQ(CsvImportReader::targetOfHeader(QString::fromUtf16(line)).value_or(-1), want)
            << QString::fromUtf16(line).toStdString();

    const CsvImportReader::Result refused = read(cp932(u"顧客番号,希望賃料max\r\n1,2\r\n"_qs));
    EXPECT_TRUE(refused.refused);
    EXPECT_EQ(refused.message->text, u"このＣＳＶファイルは取り込めません。\r\n"_qs);

    // Short lines are skipped; quoted commas re-joined; line breaks decoded from the
    // second column on; a lone LF stays in its value; 種目 markers dropped.
    const CsvImportReader::Result r = read(cp932(
        u"\"物件番号\",住所1,備考,種目コード\r\n1,2\r\n|CRLF|a,\"東京都,港区\",x|CRLF|y,種目0010000\r\n3,大阪,a\nb,0\r2,x,y,z"_qs));
    EXPECT_EQ(r.targetKind, 0);
    EXPECT_EQ(r.headers, (QStringList{u"物件番号"_qs, u"住所1"_qs, u"備考"_qs, u"種目コード"_qs}));
    ASSERT_EQ(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0], (QStringList{u"|CRLF|a"_qs, u"東京都港区"_qs, u"x\r\ny"_qs, u"0010000"_qs}));
    EXPECT_EQ(r.rows[1][2], u"a\nb"_qs);
    EXPECT_FALSE(r.message.has_value());

    // A quote opening in the last surplus piece; a date that is no slash date.
    const CsvImportReader::Result open = read(cp932(u"物件番号,住所1\r\n1,a,\"b\r\n"_qs));
    ASSERT_TRUE(open.message.has_value());
    EXPECT_TRUE(open.message->text.startsWith(u"ファイルが異常です。"_qs));
    EXPECT_EQ(CsvImportReader::normalizeSlashDate(u"2016/6/1"_qs), u"16/06/01"_qs);
    const CsvImportReader::Result date = read(cp932(u"物件番号,最終メール送信日\r\n1,2016/6/1\r\n2,2016年6月1日\r\n"_qs));
    ASSERT_EQ(date.rows.size(), 1u);
    EXPECT_EQ(date.rows[0][1], u"16/06/01"_qs);
    EXPECT_TRUE(date.message->text.startsWith(u"ファイルが異常です。"_qs));

    // Bytes that are no CP932 are read with replacement characters.
    QByteArray bad = cp932(u"物件番号,物件名\r\n1,"_qs);
    bad += "\x81\x20";
    const CsvImportReader::Result replaced = read(bad);
    ASSERT_EQ(replaced.rows.size(), 1u);
    EXPECT_TRUE(replaced.rows[0][1].contains(QChar(0xFFFD)));
}

// The lines holding bytes that are no CP932 are listed by their line in the file
// (the header is line 1), each once.
TEST(CsvImportReading, LinesWithUndecodableBytesAreListed) {
    const struct {
        QByteArray bytes;
        std::vector<int> lines;
    } cases[] = {
        {cp932(u"顧客番号,氏名\r\n1,山田\r\n"_qs), {}},
        {cp932(u"顧客番号,氏名\r\n1,山"_qs) + "\x81\x20" + cp932(u"\r\n2,田\r\n"_qs), {2}},
        {QByteArray("\x81\x20") + cp932(u"顧客番号,氏名\r\n1,a\r\n2,b\r\n3,"_qs) + "\x81\x20\x81\x20x\r\n", {1, 4}},
        // a line too short to be a row is listed all the same; so is a last line cut in a character
        {cp932(u"顧客番号,氏名\r\n"_qs) + "\x81\x20\r\n" + cp932(u"2,b"_qs) + "\x81", {2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(read(c.bytes).undecodableLines, c.lines);
    }
}

// NUL characters are stripped from every value, the first column's as well.
TEST(CsvImportReading, NulCharactersAreStrippedFromTheValues) {
    const QByteArray bytes = cp932(u"顧客番号,氏名,備考\r\n"_qs) + QByteArray("1\0,", 3) + cp932(u"山田"_qs)
                             + QByteArray("\0\0,a\0b", 6) + "\r\n";
    const CsvImportReader::Result r = read(bytes);
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0], (QStringList{u"1"_qs, u"山田"_qs, u"ab"_qs}));
    EXPECT_TRUE(r.undecodableLines.empty());
}

TEST(CsvImportReading, ValuesAfterTheFirstLoseTheirBlanksAndAStrayQuoteStopsTheFile) {
    const CsvImportReader::Result r =
        read(cp932(u"物件番号,住所1,備考\r\n 1 , 大阪 ,\"a\"\r\n\r\n2,\"x,y\", b|LF|c \r\n3,\",x\r\n4,y,z\r\n"_qs));
    ASSERT_EQ(r.rows.size(), 2u);
    EXPECT_EQ(r.rows[0], (QStringList{u" 1 "_qs, u"大阪"_qs, u"a"_qs}));
    EXPECT_EQ(r.rows[1], (QStringList{u"2"_qs, u"xy"_qs, u"b\nc"_qs}));
    ASSERT_TRUE(r.message.has_value());
    EXPECT_TRUE(r.message->text.startsWith(u"ファイルが異常です。"_qs));
    EXPECT_EQ(r.headers.size(), 3);
}

// The date columns give what the date function reads, written with the column's
// pattern; values that are no date stay as they are (a slash date with its month and
// day padded).
TEST(CsvImportReading, DateColumnsWriteTheDayTheDateFunctionReads) {
    const auto written = [](const QString& value, const QString& pattern) {
        const auto d = VbDate::CDate(value);
        return d ? d->toString(pattern) : value;
    };
    const auto padded = [](const QString& value) {
        QStringList parts = value.split(u'/');
        for (int k = 1; k <= 2; ++k)
            if (parts[k].size() == 1)
                parts[k].prepend(u'0');
        return parts.mid(0, 3).join(u'/');
    };
    const char16_t* slashDates[] = {u"2016/6/1",  u"2016/06/01", u"16/6/1",       u"35/1/2",         u"0100/1/1",
                                    u"99/12/31",  u"2016/2/30",  u"2016/13/1",    u"9999/12/31",     u"10000/1/1",
                                    u"02016/6/1", u"H28/5/1",    u"2016/6/1/9",   u"2016/6/1 12:30", u"2016/6/1 25:00",
                                    u"2016/6/",   u"a/b/c",      u" 2016/6/1 "};
    for (const char16_t* v : slashDates) {
        const QString value = QString::fromUtf16(v);
        EXPECT_EQ(CsvImportReader::previewValue(u"確認日"_qs, value), written(padded(value), u"yy/MM/dd"_qs))
            << value.toStdString();
    }
    const char16_t* dates[] = {u"2016/6/1", u"2016-06-01", u"2016.6.1", u"平成28年5月1日", u"R2/4/1", u"12:30",
                               u"6/1",      u"2016/6",     u"0100/1/1", u"2016/2/30",      u"abc",    u"2016/6/1 7:05"};
    for (const char16_t* v : dates) {
        const QString value = QString::fromUtf16(v);
        EXPECT_EQ(CsvImportReader::previewValue(u"登録日"_qs, value), written(value, u"yy/MM/dd"_qs)) << value.toStdString();
        EXPECT_EQ(CsvImportReader::previewValue(u"入居年月"_qs, value), written(value, u"yyyy/MM/dd"_qs))
            << value.toStdString();
    }
    EXPECT_EQ(CsvImportReader::previewValue(u"確認日"_qs, u" "_qs), u" "_qs);
    EXPECT_EQ(CsvImportReader::previewValue(u"登録日"_qs, QString()), QString());
}

class CsvImport : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        QDir().mkpath(folder.path(QStringLiteral("Output")));
        AppEnv::setUserName(QStringLiteral("tester"));
        setStoreContext(&store);
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        IScheduleRules::setInstance(&rules);
        for (int k = 0; k < 7; ++k)
            RepeatRules::csvRuleSlot(k).clear();
        w = std::make_unique<fCsvGet>();
        w->Form_Load();
        w->show();
    }
    void TearDown() override {
        w.reset();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        IScheduleRules::setInstance(nullptr);
        IniFile::clearCache();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
    }
    QString file(const QString& name, const QString& text) {
        const QString path = folder.path(QStringLiteral("Output/") + name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(cp932(text));
        return path;
    }
    int col(const QString& key) { return w->VsCsv()->ColIndex(key); }

    TempAppFolder folder;
    Store store;
    RuleSpy rules;
    ldb::Database db;
    QStringList boxes;
    QList<int> answers;
    std::unique_ptr<fCsvGet> w;
};

// The tabs fill the window up to the result list, 20 pixels from the right and bottom
// edge; the way back stands at the top right with the log button under it.
TEST_F(CsvImport, TheResultListAndTheButtonsKeepToTheRightEdge) {
    w->resize(1300, 820);
    QApplication::processEvents();
    QWidget* client = w->centralWidget();
    const auto at = [&](const QString& name) {
        QWidget* c = w->ctl<QWidget>(name);
        return QRect(c->mapTo(client, QPoint(0, 0)), c->size());
    };
    const QRect tabs = at(u"ssat"_qs), list = at(u"LvwKekka"_qs), back = at(u"pbBack"_qs), log = at(u"pbLog"_qs);
    EXPECT_EQ(list.right() + 1, client->width() - 20);
    EXPECT_EQ(tabs.bottom() + 1, client->height() - 20);
    EXPECT_EQ(tabs.right() + 1, list.left());
    EXPECT_EQ(back.right() + 1, client->width() - 20);
    EXPECT_EQ(log.right(), back.right());
    EXPECT_GT(log.top(), back.bottom());
    // The result list is as high as the data list, the error report button shown or not.
    const QRect data = at(u"VsCsv"_qs);
    EXPECT_EQ(list.height(), data.height());
    w->ctl<QWidget>(u"pbAppearReport"_qs)->show();
    QApplication::processEvents();
    EXPECT_EQ(at(u"LvwKekka"_qs).height(), at(u"VsCsv"_qs).height());
    for (const QString& name : {u"pbFileSel"_qs, u"pbBack"_qs})
        EXPECT_FALSE(w->ctl<QPushButton>(name)->icon().isNull()) << name.toStdString();
}

TEST_F(CsvImport, TheWindowReadsTypedAndDroppedFilesAndMarksRows) {
    file(u"a.csv"_qs, u"業者No,業者名\r\n1,A\r\n2,B\r\n3,C\r\n4,D\r\n5,E\r\n"_qs);
    // ChkGet on an empty grid stays up.
    w->ChkGet_Click(true);
    EXPECT_EQ(w->ctl<QPushButton>(u"ChkGet"_qs)->text(), u"全件取込"_qs);

    auto* name = w->ctl<QLineEdit>(u"TxFileNm"_qs);
    name->setText(u"../a.csv"_qs);
    w->TxFileNm_Enter();
    EXPECT_EQ(boxes.last(), u"指定したファイルが見つかりません。\r\nErrorNo.53"_qs);
    name->setText(u"a.csv"_qs);
    w->TxFileNm_Enter();
    EXPECT_EQ(w->CsvTargetKind, CsvImportReader::kAgents);
    EXPECT_EQ(w->VsCsv()->Rows(), 6);
    EXPECT_EQ(w->VsCsv()->TextMatrix(0, 2), u"取込"_qs);
    w->MarkRange(5, 2);
    QStringList marks;
    for (int r = 1; r < 6; ++r)
        marks << w->VsCsv()->TextMatrix(r, 2).trimmed();
    EXPECT_EQ(marks, (QStringList{u"□"_qs, u"■"_qs, u"■"_qs, u"■"_qs, u"■"_qs}));

    // A drop reads only a name holding ".csv".
    QMimeData upper;
    upper.setUrls({QUrl::fromLocalFile(file(u"DATA.CSV"_qs, u"顧客番号\r\n1\r\n"_qs))});
    EXPECT_EQ(w->CheckDroppedFile(&upper, true), Qt::IgnoreAction);
    EXPECT_EQ(w->CsvTargetKind, CsvImportReader::kAgents);
    QMimeData lower;
    lower.setUrls({QUrl::fromLocalFile(file(u"list.csv"_qs, u"顧客番号,氏名\r\n1,山田\r\n"_qs))});
    EXPECT_EQ(w->CheckDroppedFile(&lower, true), Qt::CopyAction);
    EXPECT_EQ(w->CsvTargetKind, CsvImportReader::kCustomers);
    EXPECT_EQ(name->text(), u"list.csv"_qs);
}

// Enter in the file-name box reads the typed name of Output\ as the box's KeyPress hears
// it: Enter, Shift+Enter and keypad Enter (13); Ctrl+Enter (10) and Alt+Enter (no KeyPress)
// read nothing.
TEST_F(CsvImport, EnterReadsTheTypedNameOnlyAsKeyPressHearsIt) {
    auto* name = w->ctl<QLineEdit>(u"TxFileNm"_qs);
    name->setFocus();
    name->setText(u"a.csv"_qs);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool reads;
    } keys[] = {
        {Qt::Key_Return, Qt::NoModifier, true},          {Qt::Key_Return, Qt::ShiftModifier, true},
        {Qt::Key_Enter, Qt::KeypadModifier, true},       {Qt::Key_Return, Qt::ControlModifier, false},
        {Qt::Key_Return, Qt::AltModifier, false},        {Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, false},
        {Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier, false},
    };
    QString lines = u"業者No,業者名\r\n"_qs;
    int shown = 0;  // the rows the grid shows, as the last key that read left it
    for (const auto& k : keys) {
        // One row more each time: the grid shows the file as the last key that read it.
        lines += u"1,A\r\n"_qs;
        file(u"a.csv"_qs, lines);
        QTest::keyClick(name, k.key, k.modifiers);
        if (k.reads)
            shown = int(lines.count(u"\r\n"_qs)) - 1;
        EXPECT_EQ(w->VsCsv()->Rows(), shown + 1) << int(k.modifiers);
        EXPECT_EQ(w->ctl<QLabel>(u"TxReinsCnt"_qs)->text(), QString::number(shown) + u"件"_qs) << int(k.modifiers);
    }
    EXPECT_TRUE(boxes.isEmpty());
}

// A press in 取込 starts a range that a release over any data cell flips, in either
// direction; a press in another column starts none.
TEST_F(CsvImport, ADragFromTheMarkColumnFlipsTheRangeWhereverItEnds) {
    file(u"a.csv"_qs, u"業者No,業者名\r\n1,A\r\n2,B\r\n3,C\r\n4,D\r\n5,E\r\n"_qs);
    w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"a.csv"_qs);
    w->TxFileNm_Enter();
    FlexGrid* g = w->VsCsv();
    ASSERT_EQ(g->Rows(), 6);
    auto at = [g](int row, int c) {
        g->ShowCell(row, c);
        return g->visualRect(g->model()->index(row - 1, c - 1)).center();
    };
    auto marks = [g] {
        QString m;
        for (int r = 1; r < g->Rows(); ++r)
            m += g->TextMatrix(r, 2).trimmed();
        return m;
    };
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at(5, 2));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at(2, 3));
    EXPECT_EQ(marks(), u"□■■■■"_qs);
    QTest::mousePress(g->viewport(), Qt::LeftButton, {}, at(1, 3));
    QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, at(3, 2));
    EXPECT_EQ(marks(), u"□■■■■"_qs);
}

// A result line jumps to the row of its key when it is clicked and when the keys make it
// the current line; a line whose key has no row says so each time.
TEST_F(CsvImport, AResultLineJumpsToItsRowOnAClickOrTheKeys) {
    file(u"a.csv"_qs, u"業者No,業者名\r\n1,A\r\n2,B\r\n3,C\r\n4,D\r\n5,E\r\n"_qs);
    w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"a.csv"_qs);
    w->TxFileNm_Enter();
    ASSERT_EQ(w->VsCsv()->Rows(), 6);
    QListWidget* list = w->LvwKekka();
    list->addItem(QString());
    for (const auto& [text, tag] : {std::pair{u"No.0004 ： OK"_qs, u"4"_qs}, std::pair{u"No.0002 ： OK"_qs, u"2"_qs},
                                    std::pair{u"No.0009 ： OK"_qs, u"9"_qs}}) {
        list->addItem(text);
        list->item(list->count() - 1)->setData(Qt::UserRole, tag);
    }
    struct Step {
        const char* how;
        std::function<void()> act;
        int row;      // the data list's row afterwards
        bool box;     // "no matching row" was said
    };
    const Step steps[] = {
        {"left click on 4", [&] { pressItem(list, 1, Qt::LeftButton); }, 4, false},
        {"down key to 2", [&] { QTest::keyClick(list, Qt::Key_Down); }, 2, false},
        {"down key to 9", [&] { QTest::keyClick(list, Qt::Key_Down); }, 2, true},
        {"up key to 2", [&] { QTest::keyClick(list, Qt::Key_Up); }, 2, false},
        {"up key to 4", [&] { QTest::keyClick(list, Qt::Key_Up); }, 4, false},
        {"up key to the empty line", [&] { QTest::keyClick(list, Qt::Key_Up); }, 4, false},
        {"left click on 2", [&] { pressItem(list, 2, Qt::LeftButton); }, 2, false},
        {"left click on 9", [&] { pressItem(list, 3, Qt::LeftButton); }, 2, true},
    };
    w->VsCsv()->setRow(1);
    for (const Step& step : steps) {
        boxes.clear();
        step.act();
        EXPECT_EQ(w->VsCsv()->Row(), step.row) << step.how;
        EXPECT_EQ(boxes, step.box ? QStringList{u"左の表に一致するデータがありません。"_qs} : QStringList()) << step.how;
    }
}

// The log dialog replaces a chosen file that exists without a question, and asks before
// it creates a new one.
TEST_F(CsvImport, SavingTheLogAsksBeforeCreatingAFile) {
    w->LvwKekka()->addItem(QString());
    w->LvwKekka()->addItem(u"No.0001 ： OK"_qs);
    QString path = folder.path(u"Output/new.txt"_qs);
    bool replaceWithoutAsking = false;
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest& r) {
        replaceWithoutAsking = r.replaceWithoutAsking;
        return path;
    });
    answers = {MsgBox::vbNo};
    w->ctl<QPushButton>(u"pbLog"_qs)->click();
    EXPECT_TRUE(replaceWithoutAsking);
    EXPECT_EQ(boxes, QStringList{u"new.txt\r\nこのファイルは存在しません。\r\nファイルを作成しますか?"_qs});
    EXPECT_FALSE(QFile::exists(path));
    boxes.clear();
    answers = {MsgBox::vbYes};
    w->ctl<QPushButton>(u"pbLog"_qs)->click();
    ASSERT_TRUE(QFile::exists(path));
    path = file(u"old.txt"_qs, u"古い"_qs);
    boxes.clear();
    w->ctl<QPushButton>(u"pbLog"_qs)->click();
    EXPECT_TRUE(boxes.isEmpty());
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), cp932(u"No.0001 ： OK\r\n"_qs));
    FileChooser::setSaveHandler({});
}

// The window reopens at its stored place, at least 1000 x 700 pixels outside, and a window
// made smaller springs back to that size.
TEST_F(CsvImport, TheWindowKeepsItsLeastSizeWhenRestored) {
    struct Case {
        int width, height;
        QSize opens;
    };
    for (const Case& c : {Case{600, 400, {1000, 700}}, Case{800, 600, {1000, 700}}, Case{1100, 750, {1100, 750}}}) {
        SCOPED_TRACE(c.width);
        WindowStateTable[fCsvGet::kWindowEntry] = {.Left = 150, .Top = 150, .Width = c.width * 15, .Height = c.height * 15};
        fCsvGet again;
        again.Form_Load();
        again.show();
        QApplication::processEvents();
        if (c.opens == QSize(1000, 700)) {
            EXPECT_GE(again.frameGeometry().width(), 1000);
            EXPECT_GE(again.frameGeometry().height(), 700);
        } else {
            EXPECT_EQ(again.size(), c.opens);
        }
        again.resize(500, 300);
        QApplication::processEvents();
        EXPECT_EQ(again.frameGeometry().size(), QSize(1000, 700));
        // The top band, its buttons and boxes, fits in that width without being cut.
        EXPECT_LE(again.centralWidget()->minimumSizeHint().width(), again.width());
        again.close();
    }
    WindowStateTable[fCsvGet::kWindowEntry] = {};
}

TEST_F(CsvImport, DuplicatesAreFoundWithBracketedNamesAndQuotedValues) {
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,物件名,階) VALUES (40,0,0,'メゾン21',5)"));
    db.execute(QStringLiteral("INSERT INTO T_不要物件 (物件番号,物件分類,種別,物件名,階) VALUES (41,2,0,'メゾン21',5)"));
    w->ReadCsvFile(file(u"p.csv"_qs, u"物件番号,種別,物件名,階\r\n1,0,メゾン'21,5階\r\n2,0,メゾン'21,5\r\n3,1,X,1\r\n4,居住用,X,1\r\n"_qs));
    int marked = -1;
    EXPECT_EQ(w->BuildDuplicateCondition(1, u"物件名,階,無い項目"_qs, marked, 1), u"[物件名]='メゾン21' AND [階]=5"_qs);
    EXPECT_EQ(marked, col(u"階"_qs));

    RepeatRules::csvRuleSlot(0) = u"物件名,階"_qs;
    ldb::Recordset rs;
    w->ComJyufuku()->setCurrentIndex(3);
    answers = {4}; // 全て上書
    EXPECT_EQ(w->FindDuplicate(2, rs), fCsvGet::Overwrite);
    EXPECT_EQ(boxes.last(), u"類似の重複物件が2件存在します。\r\n処理を選択してください。"_qs);
    EXPECT_EQ(w->ComJyufuku()->currentIndex(), 1);
    EXPECT_EQ(rs[u"物件番号"].toLong(), 40);
    rs.close();
    // A kind without a rule: new, and every later row new.
    EXPECT_EQ(w->FindDuplicate(3, rs), fCsvGet::New);
    EXPECT_EQ(w->ComJyufuku()->currentIndex(), 2);
    rs.close();
    // A kind that is no number ends the row.
    EXPECT_EQ(w->FindDuplicate(4, rs), fCsvGet::Failed);
    EXPECT_EQ(w->VsCsv()->CellBackColor(4, col(u"種別"_qs)), 255);
}

TEST_F(CsvImport, CustomerAndAgentRowsAreStoredWholeOrNotAtAll) {
    db.execute(QStringLiteral("DELETE FROM 共通定義マスタ"));
    db.execute(QStringLiteral("INSERT INTO 共通定義マスタ (顧客番号) VALUES (500)"));
    db.execute(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称) VALUES (3, 'A')"));
    db.execute(QStringLiteral("INSERT INTO 接客状況マスタ (状況No, 状況名称) VALUES (5, 'B')"));
    w->ReadCsvFile(file(u"c.csv"_qs, u"顧客番号,氏名,接客履歴,接客状況,年齢,性別\r\n"
                                     "1,山田,来店 -- 案内,A、B,30,  \r\n2,田中,,,abc,男\r\n"_qs));
    ldb::Recordset rs;
    ASSERT_EQ(w->FindDuplicate(1, rs), fCsvGet::New);
    EXPECT_EQ(w->ImportRecord(1, CsvImportReader::kCustomers, fCsvGet::New, rs), fCsvGet::New);
    rs.close();
    EXPECT_EQ(queryRows(db, u"SELECT 顧客番号, 氏名, 接客履歴, 性別 FROM 顧客マスタ"_qs),
              QStringList{u"500|山田|来店\r\n案内|"_qs});
    const QString code = queryRows(db, u"SELECT 接客状況コード FROM 顧客マスタ"_qs).value(0);
    EXPECT_EQ(code.indexOf(u'1'), 3);
    EXPECT_EQ(code.lastIndexOf(u'1'), 5);
    EXPECT_EQ(rules.calls, QStringList{u"2|500|山田|all|登録日"_qs});

    // A Double that is no number: the row fails, nothing of it stays, the cell is red.
    ASSERT_EQ(w->FindDuplicate(2, rs), fCsvGet::New);
    EXPECT_EQ(w->ImportRecord(2, CsvImportReader::kCustomers, fCsvGet::New, rs), fCsvGet::Failed);
    rs.close();
    EXPECT_EQ(queryRows(db, u"SELECT COUNT(*) FROM 顧客マスタ"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(queryRows(db, u"SELECT 顧客番号 FROM 共通定義マスタ"_qs), QStringList{u"501"_qs});
    EXPECT_EQ(w->VsErr()->TextMatrix(1, 3), u"[ 年齢 (小数点数型) ] に データ [ abc ] を登録中にエラーが発生しました。"_qs);
    EXPECT_EQ(w->VsCsv()->CellBackColor(2, col(u"年齢"_qs)), 255);
    w->VsErr_DblClick(1);
    EXPECT_EQ(w->ctl<QTabWidget>(u"ssat"_qs)->currentIndex(), 0);
    EXPECT_EQ(w->VsCsv()->Row(), 2);

    // No 共通定義マスタ row: the row fails with an error line.
    db.execute(QStringLiteral("DELETE FROM 共通定義マスタ"));
    ASSERT_EQ(w->FindDuplicate(1, rs), fCsvGet::New);
    EXPECT_EQ(w->ImportRecord(1, CsvImportReader::kCustomers, fCsvGet::New, rs), fCsvGet::Failed);
    rs.close();
    EXPECT_EQ(w->VsErr()->TextMatrix(2, 2), u"登録エラー"_qs);
    EXPECT_TRUE(w->VsErr()->TextMatrix(2, 3).contains(u"共通定義マスタ"_qs));

    // Agents: the first gets number 1; 業者種別 0 becomes 1, 6 stays.
    w->ReadCsvFile(file(u"g.csv"_qs, u"業者No,業者名,業者種別,通常\r\n9,A社,0,5\r\n9,B社,6,5\r\n"_qs));
    for (int row = 1; row <= 2; ++row) {
        ASSERT_EQ(w->FindDuplicate(row, rs), fCsvGet::New);
        EXPECT_EQ(w->ImportRecord(row, CsvImportReader::kAgents, fCsvGet::New, rs), fCsvGet::New);
        rs.close();
    }
    EXPECT_EQ(queryRows(db, u"SELECT 業者No, 業者名, 業者種別 FROM 業者マスタ ORDER BY 業者No"_qs),
              (QStringList{u"1|A社|1"_qs, u"2|B社|6"_qs}));
}

} // namespace

#include "print/listscreen/fEstPrnt.h"
#include "support/TopLevelWindows.h"

namespace {

// As a user goes: the list printing screen's CSV import button opens the window and
// hides the screen; pbBack brings the screen back and closes the window.
TEST_F(CsvImport, OpensFromTheListScreenAndReturnsToIt) {
    fCsvGet::registerWindow();
    fEstPrnt* screen = fEstPrnt::Open(0);
    ASSERT_NE(screen, nullptr);
    screen->findChild<QPushButton*>(u"pbCsvIn"_qs)->click();
    fCsvGet* opened = nullptr;
    for (const auto& t : TestWindows::topLevel<fCsvGet>())
        if (t && t->isVisible() && t.data() != w.get())
            opened = t.data();
    ASSERT_NE(opened, nullptr);
    EXPECT_FALSE(screen->isVisible());
    opened->ReadCsvFile(file(u"s.csv"_qs, u"業者No,業者名\r\n1,A\r\n"_qs));
    EXPECT_EQ(opened->ctl<QLabel>(u"TxReinsCnt"_qs)->text(), u"1件"_qs);
    const int columns = screen->listGrid()->Cols();
    opened->findChild<QPushButton*>(u"pbBack"_qs)->click();
    EXPECT_TRUE(screen->isVisible());
    // The property list is rebuilt with the screen's own columns.
    EXPECT_EQ(screen->listGrid()->Cols(), columns);
    delete screen;
}

} // namespace

#include <QProgressBar>
#include "core/dialogs/dProgressBox.h"

namespace {

TEST_F(CsvImport, TheRunStoresMarkedRowsReportsEachAndStopsWhenAsked) {
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (10, '山田')"));
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (11, '田中')"));
    RepeatRules::csvRuleSlot(5) = u"氏名"_qs;
    w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"c.csv"_qs);
    w->ReadCsvFile(file(u"c.csv"_qs, u"顧客番号,氏名,年齢\r\n1,山田,30\r\n2,佐藤,20\r\n3,田中,40\r\n4,鈴木,abc\r\n"
                                     "5,田中,1\r\n6,高橋,1\r\n"_qs));
    w->ChkGet_Click(true);
    w->ComJyufuku()->setCurrentIndex(3);
    QList<bool> progressShown;
    struct Spy : IScheduleRules {
        QList<bool>* shown;
        bool ScheduleRuleApply(std::int16_t, const QString&, const QString&, bool, const QString&, const QString&) override {
            shown->append(dProgressBox::isLoaded() && dProgressBox::instance().isVisible());
            return true;
        }
    } spy;
    spy.shown = &progressShown;
    IScheduleRules::setInstance(&spy);
    int duplicateBox = 0;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        boxes << r.prompt;
        if (r.title == u"類似顧客重複") {
            ++duplicateBox;
            if (duplicateBox == 3) {
                dProgressBox::instance().findChild<QPushButton*>(u"pbCancel"_qs)->click();
                return 0; // 読み飛ばし
            }
            return duplicateBox == 1 ? 2 : 1; // 新規登録, then 上書
        }
        return int(MsgBox::vbOK);
    });
    w->pbDataGet_Click();
    QStringList lines;
    for (int i = 0; i < w->LvwKekka()->count(); ++i)
        lines << w->LvwKekka()->item(i)->text();
    EXPECT_EQ(lines, (QStringList{
                         QString(),
                         u"No.0001 ：  OK 　[ 1 ]  新規登録しました。"_qs,
                         u"No.0002 ：  OK 　[ 2 ]  新規登録しました。"_qs,
                         u"No.0003 ：  重複上書 　[ 3 ]  上書登録しました。"_qs,
                         u"No.0004 ：  異常 　[ 4 ]  取込を中止しました。"_qs,
                         u"No.0005 ：  類似重複 　[ 5 ]  重複登録を行いませんでした。"_qs,
                         u"ＣＳＶ取込が中止されました。"_qs,
                         u"上書      ：      1件"_qs,
                         u"新規登録  ：      2件"_qs,
                         u"読み飛ばし：      2件"_qs}));
    EXPECT_EQ(boxes.last(), u"2件の新規取込\r\n\r\n1件の上書き登録を正常に行いました。"_qs);
    // A duplicate dialog hid the progress window: without ForceZOrder it stays hidden.
    EXPECT_EQ(progressShown, (QList<bool>{false, false}));
    EXPECT_EQ(w->ComJyufuku()->currentIndex(), 3);
    EXPECT_TRUE(w->ctl<QPushButton>(u"pbAppearReport"_qs)->isVisibleTo(w.get()));
    EXPECT_EQ(queryRows(db, u"SELECT 氏名, 年齢 FROM 顧客マスタ ORDER BY 顧客番号"_qs).size(), 4);
}

// The run greys the list while it reads the marks row by row and lets events in: a click on
// the mark of a row not reached yet changes nothing of what is imported.
TEST_F(CsvImport, AClickOnAMarkDuringTheRunChangesNothingImported) {
    w->show();
    w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"c.csv"_qs);
    w->ReadCsvFile(file(u"c.csv"_qs, u"顧客番号,氏名\r\n1,佐藤\r\n2,鈴木\r\n3,高橋\r\n"_qs));
    w->ChkGet_Click(true);
    FlexGrid* g = w->VsCsv();
    QApplication::processEvents();
    // The user takes row 3 out: its mark is the current cell when the run starts.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(3 - 1, 2 - 1)).center());
    ASSERT_EQ(g->TextMatrix(3, 2), u"  □"_qs);
    struct Spy : IScheduleRules {
        FlexGrid* grid;
        int calls = 0;
        bool ScheduleRuleApply(std::int16_t, const QString&, const QString&, bool, const QString&, const QString&) override {
            if (calls++ == 0)
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(3 - 1, 2 - 1)).center());
            return true;
        }
    } spy;
    spy.grid = g;
    IScheduleRules::setInstance(&spy);
    w->pbDataGet_Click();
    IScheduleRules::setInstance(&rules);
    EXPECT_EQ(spy.calls, 2);
    EXPECT_EQ(g->TextMatrix(3, 2), u"  □"_qs);
    EXPECT_EQ(queryRows(db, u"SELECT 氏名 FROM 顧客マスタ ORDER BY 顧客番号"_qs).size(), 2);
}

// The refusals and the confirmation come before the hourglass; from the preparation to the
// end of the run, the summary box and the button update included, the hourglass is on and
// every box of the run shows the normal pointer; none is left after.
TEST_F(CsvImport, TheHourglassLastsFromThePreparationToTheEndOfTheRun) {
    RepeatRules::csvRuleSlot(5) = u"氏名"_qs;
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (10, '山田')"));
    w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"c.csv"_qs);
    w->ReadCsvFile(file(u"c.csv"_qs, u"顧客番号,氏名\r\n1,山田\r\n2,佐藤\r\n"_qs));
    QStringList seen;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        seen << r.title + (MsgBox::cameDuringWait() ? u"|during the run"_qs : QString())
                    + (QApplication::overrideCursor() ? u"|hourglass shown"_qs : QString());
        return r.title == u"類似顧客重複" ? 2 : int(MsgBox::vbOK);  // 新規登録
    });
    w->pbDataGet_Click();  // nothing marked
    w->ChkGet_Click(true);
    w->ComJyufuku()->setCurrentIndex(3);
    w->pbDataGet_Click();
    EXPECT_EQ(seen, (QStringList{u"ＣＳＶ取込"_qs, u"ＣＳＶ取込"_qs, u"類似顧客重複|during the run"_qs,
                                 u"取込件数|during the run"_qs}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The summary box comes while the list is still off and the duplicate choice of the run
// still stands; both come back after it.
TEST_F(CsvImport, TheListAndTheChoiceComeBackAfterTheSummaryBox) {
    w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"c.csv"_qs);
    w->ReadCsvFile(file(u"c.csv"_qs, u"顧客番号,氏名\r\n1,山田\r\n2,佐藤\r\n"_qs));
    QStringList seen;
    MsgBox::setHandler([&](const MsgBox::Request& r) {
        seen << r.title + (w->VsCsv()->isEnabled() ? u"|list on"_qs : u"|list off"_qs);
        return int(MsgBox::vbOK);
    });
    QTest::mouseClick(w->ctl<QPushButton>(u"ChkGet"_qs), Qt::LeftButton);
    QTest::mouseClick(w->ctl<QPushButton>(u"pbDataGet"_qs), Qt::LeftButton);
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last(), u"取込件数|list off"_qs) << seen.join(u' ').toStdString();
    EXPECT_TRUE(w->VsCsv()->isEnabled());
}

// A grid row lets the events run once 50 ms went by since they last ran (a timer ticks
// between two stored rows that take longer) and each marked row moves the bar to its
// ordinal; a progress window a duplicate dialog hid comes back for the next row with
// ForceZOrder 1.
TEST_F(CsvImport, ARowLetsEventsRunOnceFiftyMillisecondsWentByAndTheBarStandsAtTheRowsOrdinal) {
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号, 氏名) VALUES (10, '山田')"));
    RepeatRules::csvRuleSlot(5) = u"氏名"_qs;
    for (const int force : {0, 1}) {
        SCOPED_TRACE(force);
        dProgressBox::setForceZOrder(force);
        w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"c.csv"_qs);
        const QString n = QString::number(force);   // names of this pass only, but the stored 山田
        w->ReadCsvFile(file(u"c.csv"_qs, u"顧客番号,氏名\r\n1,山田\r\n2,佐藤"_qs + n + u"\r\n3,田中"_qs + n
                                             + u"\r\n4,鈴木"_qs + n + u"\r\n"_qs));
        w->ChkGet_Click(true);
        w->VsCsv()->setTextMatrix(3, 2, u"  □"_qs);
        w->ComJyufuku()->setCurrentIndex(3);
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
        struct Spy : IScheduleRules {
            int* ticks;
            QList<int> seen, bar;
            QList<bool> shown;
            bool ScheduleRuleApply(std::int16_t, const QString&, const QString&, bool, const QString&, const QString&) override {
                seen << *ticks;
                bar << dProgressBox::instance().findChild<QProgressBar*>()->value();
                shown << dProgressBox::instance().isVisible();
                QThread::msleep(mShellKt::EventPacer::kIntervalMs + 10);   // a slow row
                return true;
            }
        } spy;
        spy.ticks = &ticks;
        IScheduleRules::setInstance(&spy);
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            boxes << r.prompt;
            return r.title == u"類似顧客重複" ? 2 : int(MsgBox::vbOK);   // the duplicate: stored new
        });
        w->pbDataGet_Click();
        timer.stop();
        IScheduleRules::setInstance(&rules);
        ASSERT_EQ(spy.seen.size(), 3);
        EXPECT_LT(spy.seen[0], spy.seen[1]);
        EXPECT_LT(spy.seen[1], spy.seen[2]);
        EXPECT_EQ(spy.bar, (QList<int>{1, 2, 3}));
        // Row 1 met the duplicate dialog; rows 2 and 4 follow it.
        EXPECT_EQ(spy.shown, (QList<bool>{false, force == 1, force == 1}));
    }
    dProgressBox::setForceZOrder(0);
}

// Rows let the events run at most every 50 ms, not once a row: a timer of no interval
// ticks once each time they run. On a pacer's clock that stands still they run a few
// times in the whole run; on one that moves 50 ms between two looks, on every row.
qint64 g_csvClockMs = 0;
qint64 g_csvClockStep = 0;
qint64 csvClock() { return g_csvClockMs += g_csvClockStep; }

TEST_F(CsvImport, RowsLetTheEventsRunAtMostEveryFiftyMilliseconds) {
    QString text = u"顧客番号,氏名\r\n"_qs;
    for (int i = 1; i <= 300; ++i)
        text += QString::number(i) + u",客"_qs + QString::number(i) + u"\r\n"_qs;
    mShellKt::EventPacer::setClockForTests(csvClock);
    const struct {
        qint64 step;
        bool everyRow;
    } clocks[] = {{0, false}, {mShellKt::EventPacer::kIntervalMs, true}};
    for (const auto& c : clocks) {
        SCOPED_TRACE(c.step);
        g_csvClockStep = c.step;
        db.execute(u"DELETE FROM 顧客マスタ"_qs);
        w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"c.csv"_qs);
        w->ReadCsvFile(file(u"c.csv"_qs, text));
        w->ChkGet_Click(true);
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start();
        w->pbDataGet_Click();
        timer.stop();
        EXPECT_EQ(queryRows(db, u"SELECT 顧客番号 FROM 顧客マスタ"_qs).size(), 300);
        EXPECT_GE(ticks, 1);
        if (c.everyRow)
            EXPECT_GE(ticks, 300);
        else
            EXPECT_LE(ticks, 4);
    }
    mShellKt::EventPacer::setClockForTests(nullptr);
}

// Every line of the result list keeps the size the list lays its text out at, so that the
// list never lays the lines out again while the run goes on.
TEST_F(CsvImport, TheResultLinesKeepTheSizeOfTheirText) {
    w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(u"c.csv"_qs);
    w->ReadCsvFile(file(u"c.csv"_qs, u"顧客番号,氏名,年齢\r\n1,山田,30\r\n2,佐藤,abc\r\n3,田中太郎左衛門,40\r\n"_qs));
    w->ChkGet_Click(true);
    w->pbDataGet_Click();
    ASSERT_EQ(w->LvwKekka()->count(), 7);
    EXPECT_EQ(linesNotAtTheirLaidOutSize(w->LvwKekka()), QStringList());
}

TEST_F(CsvImport, LinesAndStationsAreFoundByNumberOrName) {
    db.execute(QStringLiteral("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位) VALUES (7, '東西線', 'TZ線', 3)"));
    db.execute(QStringLiteral("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位) VALUES (7, 2, '中野', 'なかの', 5)"));
    w->ResolveLineStation(1, 99, -1, u"TZ線"_qs, u"なかの"_qs);
    EXPECT_EQ(w->CsvLineSlots[0].no, 7);
    EXPECT_EQ(w->CsvStationSlots[0].no, 2);
    // A known line, an unknown station number and a name found only as 表示名: empty.
    w->ResolveLineStation(2, 7, 9, QString(), u"なかの"_qs);
    EXPECT_EQ(w->CsvStationSlots[1].no, -1);
    EXPECT_EQ(w->CsvStationSlots[1].name, QString());
    w->ResolveLineStation(3, -1, -1, u"未知線"_qs, u"未知駅"_qs);
    EXPECT_EQ(w->CsvLineSlots[2].name, u"未知線"_qs);
    EXPECT_EQ(w->CsvStationSlots[2].name, u"未知駅"_qs);
}

// A file with bytes that are no CP932 is read only when the user agrees, after being
// told how many lines hold them and which come first.
TEST_F(CsvImport, AFileWithUndecodableBytesIsReadOnlyWhenTheUserAgrees) {
    QByteArray bytes = cp932(u"顧客番号,氏名\r\n"_qs);
    for (int i = 1; i <= 8; ++i)
        bytes += cp932(QString::number(i) + u",客"_qs) + (i % 2 == 0 ? QByteArray("\x81\x20") : QByteArray()) + "\r\n";
    const QString path = folder.path(u"Output/bad.csv"_qs);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const QString told = u"ＣＳＶファイルに読み取れない文字を含む行が 4 行あります。\r\n（3, 5, 7 行目 ほか）\r\n\r\n"
                         "読み取れない文字は「\uFFFD」として読み込まれます。\r\nこのまま読み込みますか？"_qs;
    const struct {
        int answer;
        int rows;
    } cases[] = {{MsgBox::vbNo, 1}, {MsgBox::vbYes, 9}};
    for (const auto& c : cases) {
        boxes.clear();
        answers = {c.answer};
        w->ReadCsvFile(path);
        EXPECT_EQ(boxes, QStringList{told});
        EXPECT_EQ(w->VsCsv()->Rows(), c.rows) << c.answer;
    }
}

namespace {

// Customers 客<file>-1 .. 客<file>-<count> of the file's own name, in a file of Output\.
QString customerFile(const std::function<QString(const QString&, const QString&)>& write, int file, int count) {
    QString text = u"顧客番号,氏名\r\n"_qs;
    for (int k = 1; k <= count; ++k)
        text += QString::number(k) + u",客"_qs + QString::number(file) + u'-' + QString::number(k) + u"\r\n"_qs;
    return write(u"c"_qs + QString::number(file) + u".csv"_qs, text);
}

// How many customers of file are stored.
int storedOf(ldb::Database& db, int file) {
    const QString prefix = u"客"_qs + QString::number(file) + u'-';
    int n = 0;
    for (const QString& name : queryRows(db, u"SELECT 氏名 FROM 顧客マスタ"_qs))
        n += name.startsWith(prefix) ? 1 : 0;
    return n;
}

// The names of file's customers not stored exactly once.
QStringList notOnce(ldb::Database& db, int file, int count) {
    QStringList out;
    QHash<QString, int> seen;
    for (const QString& name : queryRows(db, u"SELECT 氏名 FROM 顧客マスタ"_qs))
        ++seen[name];
    for (int k = 1; k <= count; ++k) {
        const QString name = u"客"_qs + QString::number(file) + u'-' + QString::number(k);
        if (seen.value(name) != 1)
            out << name + u'×' + QString::number(seen.value(name));
    }
    return out;
}

} // namespace

// An import stopped part way, its second row failed, and the same file run again:
// continuing (the default) stores every row not stored, the failed one included;
// importing whole stores every row again.
TEST_F(CsvImport, TheSameFileAgainContinuesWithTheRowsNotStoredOrImportsWhole) {
    const struct {
        int answer;
        int storedTwice;  // rows of the file stored twice after the second run
    } cases[] = {{MsgBox::vbYes, 0}, {MsgBox::vbNo, 3}};
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ++file;
        const QString path = customerFile([this](const QString& n, const QString& t) { return this->file(n, t); }, file, 6);
        w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(QFileInfo(path).fileName());
        w->ReadCsvFile(path);
        w->ChkGet_Click(true);
        int stored = 0;
        struct Stop : IScheduleRules {
            int* stored;
            bool ScheduleRuleApply(std::int16_t, const QString&, const QString&, bool, const QString&, const QString&) override {
                ++*stored;
                if (*stored == 2)
                    throw AppError(3218, u"ロックされています。"_qs);  // the second row fails
                if (*stored == 4)
                    dProgressBox::instance().findChild<QPushButton*>(u"pbCancel"_qs)->click();
                return true;
            }
        } stop;
        stop.stored = &stored;
        IScheduleRules::setInstance(&stop);
        boxes.clear();
        answers.clear();
        w->pbDataGet_Click();
        IScheduleRules::setInstance(&rules);
        ASSERT_EQ(storedOf(db, file), 3);
        ASSERT_EQ(notOnce(db, file, 4), QStringList{u"客"_qs + QString::number(file) + u"-2×0"_qs});

        w->ReadCsvFile(path);
        w->ChkGet_Click(true);
        boxes.clear();
        answers = {c.answer};
        w->pbDataGet_Click();
        ASSERT_GE(boxes.size(), 1);
        EXPECT_EQ(boxes[0], u"このファイルの前回の取込は途中で終わっています。（ 3 行を登録済み）\r\n\r\n"
                            "登録されていない行を続けて取り込みますか？\r\n（「いいえ」でファイル全体を取り込みます）"_qs);
        EXPECT_EQ(notOnce(db, file, 6).size(), c.storedTwice) << notOnce(db, file, 6).join(u' ').toStdString();

        // Done whole, the same file is a new import again: no question.
        w->ReadCsvFile(path);
        w->ChkGet_Click(true);
        boxes.clear();
        answers.clear();
        w->pbDataGet_Click();
        EXPECT_FALSE(boxes.join(u'\n').contains(u"前回の取込"_qs));
    }
}

namespace {
constexpr const char* kImportWorker = "Q5TAV_CSV_IMPORT_WORKER";
}

// The import killed at random points, ten times; each time the same file run again
// (continuing, the default) ends with each customer of the file stored once.
TEST_F(CsvImport, AReRunAfterAKillEndsWithEachCustomerOnce) {
    const unsigned seed = unsigned(QDateTime::currentMSecsSinceEpoch());
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // Enough rows that the worker is still storing when the kill comes: a row takes
    // about a millisecond, and the reads below may wait for the worker's commits.
    constexpr int kRows = 2000;
    std::uniform_int_distribution<int> killAt(0, 200);
    int resumed = 0;  // kills after which the re-run continued
    for (int attempt = 1; attempt <= 10; ++attempt) {
        const QString path =
            customerFile([this](const QString& n, const QString& t) { return this->file(n, t); }, attempt, kRows);
        w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(QFileInfo(path).fileName());
        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kImportWorker), folder.folder());
        env.insert(QStringLiteral("Q5TAV_CSV_IMPORT_FILE"), path);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        worker.setProcessEnvironment(env);
        worker.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CsvImportWorker.*")});
        ASSERT_TRUE(worker.waitForStarted(10000));
        const int at = killAt(random);
        QElapsedTimer waited;
        waited.start();
        while (worker.state() == QProcess::Running && waited.elapsed() < 60000
               && storedOf(db, attempt) < at)
            QThread::msleep(2);
        worker.kill();
        ASSERT_TRUE(worker.waitForFinished(10000));
        const int before = storedOf(db, attempt);
        ASSERT_LT(before, kRows) << "the worker finished before the kill";

        w->ReadCsvFile(path);
        w->ChkGet_Click(true);
        boxes.clear();
        answers.clear();
        w->pbDataGet_Click();
        if (boxes.join(u'\n').contains(u"前回の取込"_qs))
            ++resumed;
        EXPECT_EQ(notOnce(db, attempt, kRows), QStringList()) << "attempt " << attempt << ", killed after " << before;
    }
    EXPECT_GT(resumed, 0);
}

// Runs only as the worker of the test above: imports every row of the file.
TEST(CsvImportWorker, ImportsEveryRowOfTheFile) {
    const QString appFolder = qEnvironmentVariable(kImportWorker);
    if (appFolder.isEmpty())
        GTEST_SKIP();
    AppEnv::setAppFolder(appFolder);
    AppEnv::setUserName(QStringLiteral("tester"));
    Store store;
    setStoreContext(&store);
    RuleSpy rules;
    IScheduleRules::setInstance(&rules);
    MsgBox::setHandler([](const MsgBox::Request&) { return int(MsgBox::vbOK); });
    {
        auto w = std::make_unique<fCsvGet>();
        w->Form_Load();
        w->show();
        const QString path = qEnvironmentVariable("Q5TAV_CSV_IMPORT_FILE");
        w->ctl<QLineEdit>(u"TxFileNm"_qs)->setText(QFileInfo(path).fileName());
        w->ReadCsvFile(path);
        w->ChkGet_Click(true);
        w->pbDataGet_Click();
    }
    IScheduleRules::setInstance(nullptr);
    setStoreContext(nullptr);
}

} // namespace

#include "support/ForcedFailure.h"

namespace {

class CsvProperties : public CsvImport {
protected:
    int write(int row, int mode, qint64 stored = 0, bool sold = false) {
        ldb::Recordset rs = mode == fCsvGet::New
                                ? w->MainDb().openRecordset(u"SELECT * FROM T_取扱物件"_qs, ldb::RecordsetKind::Dynaset)
                                : w->MainDb().openRecordset((sold ? u"SELECT * FROM T_不要物件"_qs : u"SELECT * FROM T_取扱物件"_qs)
                                                                + u" WHERE 物件番号=?"_qs,
                                                            ldb::RecordsetKind::Dynaset, 0, {stored});
        const int result = w->ImportRecord(row, CsvImportReader::kProperties, mode, rs);
        rs.close();
        return result;
    }
    QString one(const QString& sql) { return queryRows(db, sql).value(0); }
};

TEST_F(CsvProperties, ANewPropertyGetsItsDefaultsAndTheFileValuesByTheirRules) {
    db.execute(QStringLiteral("DELETE FROM 共通定義マスタ"));
    db.execute(QStringLiteral("INSERT INTO 共通定義マスタ (物件番号, 顧客番号) VALUES (900, 1)"));
    db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
    for (int i = 0; i < 5; ++i)
        db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ, 特選No) VALUES (0, ?)"), {i});
    w->ReadCsvFile(file(u"p.csv"_qs, u"物件番号,物件名,取引態様,特選コード,確認予定日,画像有無コード,徒歩,賃料,種別\r\n"
                                     "1,青山,一般,101,あした,111,-1,50000,7\r\n"_qs));
    EXPECT_EQ(write(1, fCsvGet::New), fCsvGet::New);
    EXPECT_EQ(one(u"SELECT 物件番号, 種別, 取引態様, 確認予定日, 徒歩, バス, 共益費_管理費, 距離, 距離2, 距離3, 物件情報更新 "
                  "FROM T_取扱物件"_qs),
              u"900|0|一般媒介|~|~|~|-1|0|-1|-1|1"_qs);
    EXPECT_EQ(one(u"SELECT 画像有無コード FROM T_取扱物件"_qs), QString(29, u'0'));
    // The code is cut to the specials of the record's kind when the column is met (the
    // default 0 here: 種別 comes later in the file).
    EXPECT_EQ(one(u"SELECT 特選コード FROM T_取扱物件"_qs), u"101"_qs + QString(197, u'0'));
    EXPECT_EQ(one(u"SELECT 分類 FROM 物件分類変更履歴 WHERE 物件番号=900"_qs), u"0"_qs);
}

// The evaluation points of the stored rows use the parameters of the window's opening:
// a parameter changed meanwhile counts from the next opening on.
TEST_F(CsvProperties, EvaluationPointsUseTheParametersTheWindowOpenedWith) {
    const SettingsFile cfg(SettingsPaths::sysCfgFile());
    cfg.write(u"Evaluation"_qs, u"EvaluationItemCode_k"_qs, u"001000000000"_qs);  // the floor plan
    cfg.write(u"Evaluation"_qs, u"RoomPoint"_qs, u"2"_qs);
    db.execute(QStringLiteral("INSERT INTO 評価条件マスタ (評価タイプ,評価カテゴリ,物件種別,評価名称,評価点,評価対象) "
                              "VALUES (1,2,0,'LDK',10,-1)"));
    const int saved = ConfigSetting.EvaluationFunction;
    ConfigSetting.EvaluationFunction = 1;
    w.reset();
    w = std::make_unique<fCsvGet>();
    w->Form_Load();
    cfg.write(u"Evaluation"_qs, u"RoomPoint"_qs, u"5"_qs);
    IniFile::clearCache();
    w->ReadCsvFile(file(u"p.csv"_qs, u"物件番号,物件名,種別,間取,部屋数\r\n"
                                     "51,青山,0,LDK,2\r\n"
                                     "52,赤坂,0,LDK,2\r\n"_qs));
    EXPECT_EQ(write(1, fCsvGet::New), fCsvGet::New);
    EXPECT_EQ(write(2, fCsvGet::New), fCsvGet::New);
    ConfigSetting.EvaluationFunction = saved;
    // 10 for the plan, 2 rooms at 2 points each
    EXPECT_EQ(queryRows(db, u"SELECT 評価点 FROM T_取扱物件 ORDER BY 物件番号"_qs),
              (QStringList{u"14"_qs, u"14"_qs}));
}

TEST(CsvBuildDates, EraAndWesternFormsFollowEachOther) {
    const std::tuple<const char16_t*, const char16_t*, const char16_t*> cases[] = {
        {u"2008/02", u"H20/02", u"fallback"}, {u"1975/04", u"S50/04", u""}, {u"2020/04", u"R02/04", u""},
        {u"2019/04", u"H31/04", u""},         {u"2019/00", u"H31/00", u""}};
    for (const auto& [west, era, unused] : cases) {
        EXPECT_EQ(fCsvGet::SeirekiToWareki(QString::fromUtf16(west), QString()), QString::fromUtf16(era));
        EXPECT_EQ(fCsvGet::WarekiToSeireki(QString::fromUtf16(era), QString()), QString::fromUtf16(west));
    }
    EXPECT_EQ(fCsvGet::WarekiToSeireki(u"h20/03"_qs, u"keep"_qs), u"keep"_qs);
}

TEST_F(CsvProperties, AnOverwriteAcrossClassesMovesTheRowWithItsHistoriesOrLeavesItAsItWas) {
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,物件名,賃料,和暦築年月,西暦築年月) "
                              "VALUES (40,0,0,'青山',50000,'','')"));
    db.execute(QStringLiteral("INSERT INTO T_取扱物件諸費用 (物件番号,表示順,諸費用名,諸費用額,単位) VALUES (40,0,'鍵',10000,'円')"));
    w->ReadCsvFile(file(u"p.csv"_qs, u"物件番号,種別,物件分類,賃料,西暦築年月,諸費用名1,諸費用額1\r\n"
                                     "40,0,2,60000,2008/02,鍵交換,15000\r\n"_qs));
    // A failure at the fee rows leaves everything as it was.
    failWritesWhen(db, u"T_不要物件諸費用"_qs, "INSERT", u"1"_qs);
    EXPECT_EQ(write(1, fCsvGet::Overwrite, 40), fCsvGet::Failed);
    clearForcedFailures(db);
    EXPECT_EQ(queryRows(db, u"SELECT 物件分類, 賃料 FROM T_取扱物件 WHERE 物件番号=40"_qs), QStringList{u"0|50000"_qs});
    EXPECT_TRUE(queryRows(db, u"SELECT * FROM 価格履歴マスタ"_qs).isEmpty());
    // So does a failure in the move between the tables.
    failWritesWhen(db, u"T_不要物件"_qs, "INSERT", u"1"_qs);
    EXPECT_EQ(write(1, fCsvGet::Overwrite, 40), fCsvGet::Failed);
    clearForcedFailures(db);
    EXPECT_EQ(queryRows(db, u"SELECT 物件分類, 賃料 FROM T_取扱物件 WHERE 物件番号=40"_qs), QStringList{u"0|50000"_qs});
    EXPECT_EQ(queryRows(db, u"SELECT 諸費用名 FROM T_取扱物件諸費用 WHERE 物件番号=40"_qs), QStringList{u"鍵"_qs});
    EXPECT_TRUE(queryRows(db, u"SELECT * FROM 物件分類変更履歴 WHERE 物件番号=40"_qs).isEmpty());
    // A price history that cannot be written fails the row too, its error box included.
    failWritesWhen(db, u"価格履歴マスタ"_qs, "INSERT", u"1"_qs);
    boxes.clear();
    EXPECT_EQ(write(1, fCsvGet::Overwrite, 40), fCsvGet::Failed);
    clearForcedFailures(db);
    EXPECT_EQ(queryRows(db, u"SELECT 物件分類, 賃料 FROM T_取扱物件 WHERE 物件番号=40"_qs), QStringList{u"0|50000"_qs});
    EXPECT_EQ(boxes.size(), 1);

    EXPECT_EQ(write(1, fCsvGet::Overwrite, 40), fCsvGet::Overwrite);
    EXPECT_TRUE(queryRows(db, u"SELECT * FROM T_取扱物件 WHERE 物件番号=40"_qs).isEmpty());
    EXPECT_EQ(queryRows(db, u"SELECT 物件分類, 賃料, 和暦築年月, 西暦築年月 FROM T_不要物件 WHERE 物件番号=40"_qs),
              QStringList{u"2|60000|H20/02|2008/02"_qs});
    EXPECT_EQ(queryRows(db, u"SELECT 諸費用名, 諸費用額 FROM T_不要物件諸費用 WHERE 物件番号=40"_qs), QStringList{u"鍵交換|15000"_qs});
    EXPECT_TRUE(queryRows(db, u"SELECT * FROM T_取扱物件諸費用 WHERE 物件番号=40"_qs).isEmpty());
    EXPECT_EQ(queryRows(db, u"SELECT 分類 FROM 物件分類変更履歴 WHERE 物件番号=40"_qs), QStringList{u"2"_qs});
    EXPECT_EQ(queryRows(db, u"SELECT COUNT(*) FROM 削除履歴マスタ WHERE 物件番号=40"_qs), QStringList{u"1"_qs});
    EXPECT_EQ(queryRows(db, u"SELECT 金額変更前, 金額 FROM 価格履歴マスタ"_qs), QStringList{u"50000|60000"_qs});
}

// A row killed right after its commit, before its pictures followed the class: the
// next start moves them.
TEST_F(CsvProperties, PictureMovesOfARowKilledAfterItsCommitAreDoneAtTheNextStart) {
    db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,物件名,賃料) VALUES (40,0,0,'青山',50000)"));
    db.execute(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開) VALUES (40, 2, 2, 1)"));
    QList<PublishFlag> publish;
    QList<qint32> member;
    ASSERT_TRUE(ImageTable::Photo_KokaiDataSet(40, 2, publish, member));
    const QString from = AppEnv::nativePath(ImageObject().ImagePath(40, 5, 0, publish[5], member[5]));
    const QString to = AppEnv::nativePath(ImageObject().ImagePath(40, 5, 2, publish[5], member[5]));
    ASSERT_NE(from, to);
    QDir().mkpath(QFileInfo(from).absolutePath());
    {
        QFile f(from);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("picture");
    }
    ImageObject().forgetFolderEntries();
    w->ReadCsvFile(file(u"p.csv"_qs, u"物件番号,種別,物件分類,賃料\r\n40,0,2,60000\r\n"_qs));
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Killed at the first statement after the row's commit.
        static bool committed = false;
        sqlite3* handle = db.connection()->handle();
        sqlite3_commit_hook(handle, [](void*) { committed = true; return 0; }, nullptr);
        sqlite3_progress_handler(handle, 1, [](void*) { if (committed) ::_exit(0); return 0; }, nullptr);
        write(1, fCsvGet::Overwrite, 40);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the row reached its commit";
    EXPECT_EQ(queryRows(db, u"SELECT 物件分類 FROM T_不要物件 WHERE 物件番号=40"_qs), QStringList{u"2"_qs});
    EXPECT_TRUE(QFile::exists(from)) << "nothing moved before the kill";

    EXPECT_EQ(FileJournal::finishAll(db, FileJournal::kMainTable).moved, 1);  // the next start
    EXPECT_FALSE(QFile::exists(from));
    QFile moved(to);
    ASSERT_TRUE(moved.open(QIODevice::ReadOnly));
    EXPECT_EQ(moved.readAll(), QByteArray("picture"));
}

TEST_F(CsvProperties, ThePublishOptionSetsTheMemberFlagOfTheMapPosition) {
    // publish option, class written, member flag before, flag after (a crossing row moves first)
    const std::tuple<int, int, bool, const char16_t*> cases[] = {
        {2, 0, false, u"1"}, {3, 0, true, u"0"}, {1, 0, true, u"1"}, {2, 2, false, u"1"}};
    int number = 50;
    for (const auto& [option, bunrui, before, after] : cases) {
        SCOPED_TRACE(option * 10 + bunrui);
        db.execute(QStringLiteral("INSERT INTO T_取扱物件 (物件番号,物件分類,種別,物件名,賃料,和暦築年月,西暦築年月) "
                                  "VALUES (?,0,0,'青山',50000,'','')"),
                   {number});
        db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 会員公開) VALUES (?, ?)"), {number, before});
        w->ReadCsvFile(file(u"p.csv"_qs, u"物件番号,種別,物件分類,公開オプション\r\n"_qs + QString::number(number) + u",0,"_qs
                                             + QString::number(bunrui) + u","_qs + QString::number(option) + u"\r\n"_qs));
        EXPECT_EQ(write(1, fCsvGet::Overwrite, number), fCsvGet::Overwrite);
        EXPECT_EQ(one(u"SELECT abs(会員公開) FROM 緯度経度マスタ WHERE 物件ID="_qs + QString::number(number)),
                  QString::fromUtf16(after));
        ++number;
    }
}

} // namespace
