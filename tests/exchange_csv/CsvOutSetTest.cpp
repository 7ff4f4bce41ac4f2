// The CSV output settings editor: the offered columns of a table, the settings file it
// writes and reads back, moving items and the default file of a table.
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QApplication>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/accounts/cStoreContext.h"
#include "core/shellkt/mShellKt_db.h"
#include "exchange/csv/fCsvOutSet.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"
#include "support/WanderingFolder.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << "\"" << s.toStdString() << "\""; }

namespace {

class Store : public cStoreContext {
public:
    int VPNReadAdminLevel() const override { return 1; }
    QString AddCaptionInfo(const QString& c) const override { return c; }
};

class CsvOutSet : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        AppEnv::setUserName(QStringLiteral("tester"));
        setStoreContext(&store);
        mShellKt::PrepareDatabases();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt;
            titles << r.title;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        FileChooser::setHandler({});
        FileChooser::setSaveHandler({});
        IniFile::clearCache();
        setStoreContext(nullptr);
        AppEnv::setUserName(QString());
    }
    fCsvOutSet* open(const QString& table, const QString& file = {}) {
        auto* w = fCsvOutSet::open(FeatureRequest{}, fCsvOutSetRequest{.TableName = table, .PreSetFileName = file});
        windows.emplace_back(w);
        return w;
    }
    void saveAs(fCsvOutSet* w, const QString& path) {
        FileChooser::setSaveHandler([path](const FileChooser::SaveRequest&) { return path; });
        w->pbSave_Click();
    }
    QString key(const QString& path, const char16_t* section, const QString& k) {
        return IniFile::value(AppEnv::nativePath(path), section, k).value_or(u"(none)"_qs);
    }

    TempAppFolder folder;
    Store store;
    QStringList boxes;
    QStringList titles;
    QList<int> answers;
    std::vector<std::unique_ptr<fCsvOutSet>> windows;
};

TEST_F(CsvOutSet, OfferedColumnsFileKeysAndRoundTrips) {
    fCsvOutSet* w = open(u"T_取扱物件"_qs);
    const QStringList names = w->ItemNames();
    EXPECT_EQ(w->findChild<QLabel*>(u"pnlCount"_qs)->text(), QString::number(names.size()) + u"項目"_qs);
    EXPECT_TRUE(names.contains(u"物件名"_qs));
    EXPECT_FALSE(names.contains(u"オーナー名"_qs));
    auto* fields = w->findChild<QComboBox*>(u"cmbFields"_qs);
    EXPECT_EQ(names.size() + 1, fields->count());
    // Typing does not search the list: the chosen entry stays.
    fields->setCurrentIndex(0);
    for (const QString& typed : {u"写"_qs, u"エ"_qs}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(fields, &press);
    }
    EXPECT_EQ(fields->currentIndex(), 0);

    const QString property = folder.path(u"system/output/p.set"_qs);
    saveAs(w, property);
    EXPECT_EQ(key(property, u"Format", u"V8"_qs), u"0"_qs);
    EXPECT_EQ(key(property, u"Option", u"CustHopeOutPut"_qs), u"(none)"_qs);
    EXPECT_EQ(key(property, u"Fields", u"All"_qs), u"0"_qs);

    // Two items over a longer list: the surplus Field keys stay and are not read.
    IniFile::writeKeys(AppEnv::nativePath(property), u"Fields", {{u"Field1"_qs, u"-1"_qs}, {u"Field2"_qs, u"305"_qs},
                                                                 {u"Field3"_qs, u"299"_qs}, {u"Field4"_qs, u"1"_qs}, {u"Field5"_qs, u"2"_qs}});
    IniFile::writeString(AppEnv::nativePath(property), u"SetCount", u"Count", u"3"_qs);
    w->ReadSetFile(property);
    EXPECT_EQ(w->ItemNames(), (QStringList{QString(), u"写真2(パス)"_qs, u"エラー"_qs}));
    EXPECT_EQ(w->ItemCodes(), (QList<int>{-1, 305, 299}));
    auto* list = w->findChild<QTableWidget*>(u"VsFields"_qs);
    list->setCurrentCell(0, 1);
    boxes.clear();
    w->MoveField(-1);
    list->setCurrentCell(2, 1);
    w->MoveField(1);
    EXPECT_EQ(boxes, (QStringList{u"最上位です。"_qs, u"最下位です。"_qs}));
    list->setCurrentCell(2, 1);
    list->selectRow(2);
    w->pbDelete_Click();
    saveAs(w, property);
    EXPECT_EQ(key(property, u"SetCount", u"Count"_qs), u"2"_qs);
    EXPECT_EQ(key(property, u"Fields", u"Field2"_qs), u"305"_qs);
    EXPECT_EQ(key(property, u"Fields", u"Field3"_qs), u"299"_qs);
    EXPECT_EQ(key(property, u"Fields", u"Field5"_qs), u"2"_qs);
    w->ReadSetFile(property);
    EXPECT_EQ(w->ItemCodes(), (QList<int>{-1, 305}));

    fCsvOutSet* customers = open(u"顧客マスタ"_qs);
    EXPECT_FALSE(customers->ItemNames().contains(u"接客状況コード"_qs));
    const QString cust = folder.path(u"system/output/c.set1"_qs);
    saveAs(customers, cust);
    EXPECT_EQ(key(cust, u"Type", u"OutPutMode"_qs), u"1"_qs);
    EXPECT_EQ(key(cust, u"Option", u"CustHopeOutPut"_qs), u"0"_qs);
    EXPECT_EQ(key(cust, u"Format", u"V8"_qs), u"(none)"_qs);
}

// Typed kana or letters move no row of the chosen items, so ▲, ▼ and 削除 act on the
// row the user picked.
TEST_F(CsvOutSet, TypedTextMovesNoRowOfTheChosenItems) {
    fCsvOutSet* w = open(u"T_取扱物件"_qs);
    const QString property = folder.path(u"system/output/p.set"_qs);
    saveAs(w, property);
    IniFile::writeKeys(AppEnv::nativePath(property), u"Fields", {{u"Field1"_qs, u"305"_qs}, {u"Field2"_qs, u"299"_qs}});
    IniFile::writeString(AppEnv::nativePath(property), u"SetCount", u"Count", u"2"_qs);
    w->ReadSetFile(property);
    ASSERT_EQ(w->ItemNames(), (QStringList{u"写真2(パス)"_qs, u"エラー"_qs}));
    w->show();
    auto* list = w->findChild<QTableWidget*>(u"VsFields"_qs);
    list->setCurrentCell(0, 1);
    list->setFocus();
    QInputMethodEvent kana;
    kana.setCommitString(u"エ"_qs);
    QApplication::sendEvent(list, &kana);
    QTest::keyClick(list, Qt::Key_2);
    EXPECT_EQ(list->currentRow(), 0);
    w->MoveField(1);
    EXPECT_EQ(w->ItemNames(), (QStringList{u"エラー"_qs, u"写真2(パス)"_qs}));
}

// Ctrl+Down moves the chosen item and its highlight together: ▼ moves the item the
// highlight is on, and 削除 deletes it, never the item clicked before.
TEST_F(CsvOutSet, CtrlDownMovesTheHighlightWithTheChosenItem) {
    fCsvOutSet* w = open(u"T_取扱物件"_qs);
    const QString property = folder.path(u"system/output/p.set"_qs);
    saveAs(w, property);
    IniFile::writeKeys(AppEnv::nativePath(property), u"Fields",
                       {{u"Field1"_qs, u"305"_qs}, {u"Field2"_qs, u"299"_qs}, {u"Field3"_qs, u"1"_qs}, {u"Field4"_qs, u"2"_qs}});
    IniFile::writeString(AppEnv::nativePath(property), u"SetCount", u"Count", u"4"_qs);
    for (const char* button : {"pbDown", "pbDelete"}) {
        SCOPED_TRACE(button);
        w->ReadSetFile(property);
        const QStringList names = w->ItemNames();
        ASSERT_EQ(names.size(), 4);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        auto* list = w->findChild<QTableWidget*>(u"VsFields"_qs);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0, 1)).center());
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        QTest::keyClick(list, Qt::Key_Down, Qt::ControlModifier);
        ASSERT_EQ(list->currentRow(), 2);
        w->findChild<QPushButton*>(QString::fromUtf8(button))->click();
        if (std::string(button) == "pbDown")
            EXPECT_EQ(w->ItemNames(), (QStringList{names[0], names[1], names[3], names[2]}));
        else
            EXPECT_EQ(w->ItemNames(), (QStringList{names[0], names[1], names[3]}));
    }
}

TEST_F(CsvOutSet, AReadingErrorStopsWithItsBoxAndKeepsTheRowsReadBeforeIt) {
    fCsvOutSet* w = open(u"T_取扱物件"_qs);
    QDir().mkpath(folder.path(u"system/output"_qs));
    const QString property = folder.path(u"system/output/bad.set"_qs);
    IniFile::writeKeys(AppEnv::nativePath(property), u"Fields",
                       {{u"Field1"_qs, u"1"_qs}, {u"Field2"_qs, u"-5"_qs}, {u"Field3"_qs, u"2"_qs}});
    IniFile::writeString(AppEnv::nativePath(property), u"SetCount", u"Count", u"3"_qs);
    boxes.clear();
    w->ReadSetFile(property);
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles.last(), u"出力設定読み込みエラー"_qs);
    EXPECT_TRUE(boxes.last().startsWith(u"ErrNumber：9\r\nErrDescription："_qs)) << boxes.last().toStdString();
    EXPECT_EQ(w->ItemCodes(), QList<int>{1});
    EXPECT_EQ(w->findChild<QLabel*>(u"pnlCount"_qs)->text(), u"1項目"_qs);
}

// The open dialog takes a typed name of a file that does not exist: the property table
// reads it as an empty list, the other tables refuse it as not theirs.
TEST_F(CsvOutSet, OpeningANameThatDoesNotExist) {
    const QString missing = folder.path(u"system/output/新規.set"_qs);
    QList<FileChooser::OpenRequest> asked;
    FileChooser::setHandler([&](const FileChooser::OpenRequest& r) {
        asked << r;
        return missing;
    });
    fCsvOutSet* property = open(u"T_取扱物件"_qs);
    boxes.clear();
    property->pbOpen_Click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].anyFile);
    EXPECT_EQ(boxes, QStringList());
    EXPECT_EQ(property->findChild<QLineEdit*>(u"txtFilePath"_qs)->text(), missing);
    EXPECT_EQ(property->ItemCodes(), QList<int>());
    EXPECT_EQ(property->findChild<QLabel*>(u"pnlCount"_qs)->text(), u"0項目"_qs);

    fCsvOutSet* customers = open(u"顧客マスタ"_qs);
    customers->pbOpen_Click();
    EXPECT_EQ(titles.last(), u"読込みエラー"_qs);
    EXPECT_EQ(customers->findChild<QLineEdit*>(u"txtFilePath"_qs)->text(), QString());
    EXPECT_FALSE(QFile::exists(missing)) << "opening writes nothing";
}

// The open and save dialogs leave the data folder current, also when the chosen file is
// refused as not the table's.
TEST_F(CsvOutSet, OpeningAndSavingMakeTheDataFolderCurrentAgain) {
    WanderingFolder here;
    const QString file = folder.path(u"system/output/新規.set"_qs);
    FileChooser::setHandler([&](const FileChooser::OpenRequest&) {
        here.wander();  // as the dialog may leave it
        return file;
    });
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) {
        here.wander();
        return file;
    });
    const struct {
        const char16_t* table;
        bool save;
    } cases[] = {{u"T_取扱物件", false}, {u"顧客マスタ", false}, {u"T_取扱物件", true}};
    for (const auto& c : cases) {
        fCsvOutSet* w = open(QString::fromUtf16(c.table));
        if (c.save)
            w->pbSave_Click();
        else
            w->pbOpen_Click();
        EXPECT_TRUE(WanderingFolder::atAppFolder()) << QString::fromUtf16(c.table).toStdString() << c.save;
    }
    EXPECT_EQ(titles, (QStringList{u"読込みエラー"_qs, u"出力設定ファイル保存OK"_qs}));
}

TEST_F(CsvOutSet, AFailedSaveIsShownUnderItsCaption) {
    fCsvOutSet* w = open(u"T_取扱物件"_qs);
    saveAs(w, folder.path(u"system/output"_qs));  // a folder: the file cannot be written
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.last(), u"出力設定保存エラー"_qs);
}

TEST_F(CsvOutSet, TheDefaultFileNeedsAFileAndIsNeverRemoved) {
    fCsvOutSet* w = open(u"T_取扱物件"_qs);
    auto* box = w->findChild<QCheckBox*>(u"chkRegulations"_qs);
    box->setChecked(true);
    w->chkRegulations_Click();
    EXPECT_EQ(boxes, QStringList{u"既定ファイルが設定されていません。"_qs});
    EXPECT_FALSE(box->isChecked());

    const QString file = folder.path(u"system/output/物件一覧.set"_qs);
    w->findChild<QLineEdit*>(u"txtFilePath"_qs)->setText(file);
    box->setChecked(true);
    w->chkRegulations_Click();
    EXPECT_EQ(boxes.last(), u"T_取扱物件テーブルのＣＳＶ出力既定ファイルを『 物件一覧 』 に設定しました。"_qs);
    box->setChecked(false);
    w->chkRegulations_Click();
    EXPECT_EQ(IniFile::readString(AppEnv::nativePath(folder.path(u"system/SysDat.ini"_qs)), u"OutPutCSV",
                                  u"RegulationsFile_T_取扱物件"_qs),
              file);
}

// A folder stands where the settings file belongs (a read-only file does not stop a
// test run as root): the default file is not reported as set, and stays unticked.
TEST_F(CsvOutSet, ADefaultFileTheSettingsFileDoesNotTakeIsReported) {
    fCsvOutSet* w = open(u"T_取扱物件"_qs);
    auto* box = w->findChild<QCheckBox*>(u"chkRegulations"_qs);
    w->findChild<QLineEdit*>(u"txtFilePath"_qs)->setText(folder.path(u"system/output/物件一覧.set"_qs));
    const QString native = AppEnv::nativePath(folder.path(u"system/SysDat.ini"_qs));
    QFile::remove(native);
    ASSERT_TRUE(QDir().mkpath(native));
    boxes.clear();
    titles.clear();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->height() / 2, box->height() / 2));
    EXPECT_FALSE(box->isChecked());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(u"75"_qs)) << boxes[0].toStdString();
    EXPECT_NE(titles[0], u"既定ファイル設定完了"_qs);
    ASSERT_TRUE(QDir(native).removeRecursively());
}

} // namespace
