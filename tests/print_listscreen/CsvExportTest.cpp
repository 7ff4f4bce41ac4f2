// The CSV export of the list printing screen: the column list of a settings file, the
// guards of the command, the bytes of the files per list kind and the named rules, the
// file kept whole when a write fails, and the customer query's qualified columns.
#include "ListScreenFixture.h"

#include <QTimer>

#include "core/accounts/StoredPassword.h"
#include "core/accounts/cPassWord.h"
#include "core/accounts/cStoreContext.h"
#include "core/accounts/dPassInp.h"
#include "core/log/mLogData.h"
#include "core/shellkt/mQuery.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/db/Transaction.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "platform/vb/Clock.h"
#include "print/csv/ListCsv.h"
#include "print/csv/ListCsvLine.h"

namespace {

class RightsStore : public cStoreContext {
public:
    // The guard test raises this to 3 to be refused and sets it back to 1, the level with which
    // the other tests are let through.
    int level = 1;
    int VPNReadAdminLevel() const override { return level; }
};

class CsvExport : public ListScreenFixture {
protected:
    void SetUp() override {
        ListScreenFixture::SetUp();
        setStoreContext(&store);
        Clock::setFixed(QDateTime(QDate(2026, 3, 4), QTime(9, 0)));
        // The switch is global, so its old value is kept here and put back in TearDown.
        logging = mLogData::LoggingOn;
        mLogData::LoggingOn = true;
        mLogData::setSink([this](const mLogData::Record& r) { log << r.action + u'|' + r.func[0] + u'|' + r.func[1]; });
        // Stands in for the save dialog: it notes the proposed folder and name and answers with
        // chosen. While chosen is empty the answer counts as a cancelled dialog, so a test that
        // wants a file must set it before exporting.
        FileChooser::setSaveHandler([this](const FileChooser::SaveRequest& r) {
            proposed << r.folder + u'|' + r.fileName;
            return chosen;
        });
        // Settings files store columns as positions in this template query. The names are
        // therefore collected in field order, and settings() turns a name back into its position
        // with indexOf.
        ldb::Recordset tpl = db.openRecordset(mQuery::GetBukkenCsvSql(), ldb::RecordsetKind::ForwardOnly);
        for (int i = 0; i < tpl.fieldCount(); ++i)
            propertyFields << tpl[i].name();
        tpl.close();
        QDir().mkpath(folder.path(QStringLiteral("system/output")));
        QDir().mkpath(folder.path(QStringLiteral("Output")));
    }
    void TearDown() override {
        // The handlers capture this fixture and the store is one of its members, so they are all
        // unhooked before the base class is torn down. The failure line is cleared as well, since
        // it is static state that would reach into the next test.
        ListCsv::Output::setFailAtLine(0);
        FileChooser::setSaveHandler({});
        mLogData::setSink({});
        mLogData::LoggingOn = logging;
        Clock::setFixed({});
        setStoreContext(nullptr);
        ListScreenFixture::TearDown();
    }
    // A settings file of the columns (names of the template, or codes as text).
    QString settings(const QString& name, const QStringList& columns, const QStringList& template_, int v8 = 0) {
        const QString file = QStringLiteral("output\\") + name;
        writeIni(file, QStringLiteral("SetCount"), QStringLiteral("Count"), QString::number(columns.size()));
        for (qsizetype i = 0; i < columns.size(); ++i) {
            // An entry that parses as an integer is written as it stands, so "-1" can ask for a
            // blank column. Other entries must be names found in the template. Keys count from
            // Field1 while the positions stored in them count from 0, so the template's first
            // field, listed first, is written as Field1=0.
            bool isCode = false;
            const int code = columns[i].toInt(&isCode);
            const qsizetype at = isCode ? code : template_.indexOf(columns[i]);
            EXPECT_TRUE(isCode || at >= 0) << columns[i].toStdString();
            writeIni(file, QStringLiteral("Fields"), QStringLiteral("Field") + QString::number(i + 1), QString::number(at));
        }
        if (v8)
            writeIni(file, QStringLiteral("Format"), QStringLiteral("V8"), QString::number(v8));
        return AppFolder() + QStringLiteral("system\\") + file;
    }
    QByteArray bytes(const QString& path) {
        QFile f(AppEnv::nativePath(path));
        // A file that cannot be opened reads as empty bytes, so a missing export shows up as a
        // failed comparison with the expected content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QByteArray cp932(const QString& text) { return TextCodec::toCp932(text); }
    void exportList(fEstPrnt* w) { ctl<QPushButton>(w, QStringLiteral("pbCsvEx"))->click(); }
    // Puts an old file where the export goes, lets the writer fail at `line` and checks
    // that the old file stays, the error box came and no record was written.
    void expectFailureKeepsOldFile(fEstPrnt* w, int line) {
        {
            // The old content has to be on disk before the export starts, because its survival is
            // what is checked. An ASSERT that fails in here leaves just this helper, not the
            // calling test.
            QFile old(AppEnv::nativePath(chosen));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old\r\n");
        }
        ListCsv::Output::setFailAtLine(line);
        exportList(w);
        // Switched off again at once so that the calling test can repeat the export and see it
        // succeed.
        ListCsv::Output::setFailAtLine(0);
        EXPECT_EQ(bytes(chosen), QByteArray("old\r\n"));
        EXPECT_TRUE(titles.contains(QStringLiteral("Csv出力エラー")));
        // The log must still be empty when the helper is called, so it has to run before the first
        // successful export of a test.
        EXPECT_TRUE(log.isEmpty());
    }

    RightsStore store;
    bool logging = false;
    QStringList log, proposed, propertyFields;
    QString chosen;
};

TEST_F(CsvExport, ColumnListOfASettingsFile) {
    const QStringList fields = {QStringLiteral("物件番号"), QStringLiteral("賃料"), QStringLiteral("特色"), QStringLiteral("駅名3"),
                                QStringLiteral("総戸数"), QStringLiteral("駅表示番号3"), QStringLiteral("業者マスタ.業者名")};
    const auto agent = [](const QString& n) { return fEstPrnt::AgentColumnName(n); };
    const auto list = [&](const QString& name, const QList<int>& codes, bool count, int v8 = 0, int token = 0) {
        const QString file = QStringLiteral("output\\") + name;
        writeIni(file, QStringLiteral("SetCount"), QStringLiteral("Count"), QString::number(codes.size()));
        // With count set, the file holds SetCount and no Field entries. The list then falls back
        // to the first positions of the template: a count of 3 gives 物件番号, 賃料 and 特色.
        if (!count)
            for (qsizetype i = 0; i < codes.size(); ++i)
                writeIni(file, QStringLiteral("Fields"), QStringLiteral("Field") + QString::number(i + 1), QString::number(codes[i]));
        return ListCsv::ColumnList(AppFolder() + QStringLiteral("system\\") + file, fields, v8, token, agent);
    };
    EXPECT_EQ(list(QStringLiteral("a.set"), {0, 0, 0}, true), QStringLiteral("物件番号,賃料,特色"));
    // Code -1 stands for a blank column and its effect depends on its place. In front it leaves no
    // trace, in the middle it gives two commas in a row, and at the end a trailing comma.
    EXPECT_EQ(list(QStringLiteral("b.set"), {-1, 1}, false), QStringLiteral("賃料"));
    EXPECT_EQ(list(QStringLiteral("c.set"), {1, -1, 0}, false), QStringLiteral("賃料,,物件番号"));
    EXPECT_EQ(list(QStringLiteral("d.set"), {1, -1}, false), QStringLiteral("賃料,"));
    // Codes from 300 up name images instead of template positions. 304 is 写真1 and 323 is 写真20, so
    // the photo number is the code minus 303. They are valid although the template here has seven
    // fields, while 99 further down is refused.
    EXPECT_EQ(list(QStringLiteral("e.set"), {300, 303, 304, 323, 301}, false),
              QStringLiteral("原紙,図面,写真1(パス),写真20(パス),間取1(パス)"));
    // Position 6 is a field of the agent table. Its name goes through the agent callback, which
    // supplies the heading 元付業者名.
    EXPECT_EQ(list(QStringLiteral("f.set"), {6}, false), QStringLiteral("元付業者名"));
    // V8: renamed and added columns; V8 2 counts as 0
    EXPECT_EQ(list(QStringLiteral("g.set"), {1, 2}, false, 1), QStringLiteral("家賃,特色,画像コード,動画"));
    EXPECT_EQ(list(QStringLiteral("h.set"), {1}, false, 2), QStringLiteral("賃料"));
    // The last argument decides where the image columns go in when both station columns are
    // present. With 0 they follow 駅表示番号3, and with 1 they follow 駅名3. 総戸数 stays behind them in
    // both cases.
    EXPECT_EQ(list(QStringLiteral("i.set"), {5, 3, 4}, false, 1, 0),
              QStringLiteral("駅表示番号3,間取1,間取2,写真1,写真2,写真3,写真4,写真5,駅名3,総戸数"));
    EXPECT_EQ(list(QStringLiteral("j.set"), {5, 3, 4}, false, 1, 1),
              QStringLiteral("駅表示番号3,駅名3,間取1,間取2,写真1,写真2,写真3,写真4,写真5,総戸数"));
    // no file, and the SysCol.ini fallback
    EXPECT_TRUE(ListCsv::ColumnList(AppFolder() + QStringLiteral("system\\none.set"), fields, 0, 0, agent).isEmpty());
    // An empty path makes the list come from SysCol.ini. That file has a count of 2 and no Field
    // entries, so the first two template columns are taken. A path that names a missing file gives
    // an empty list instead.
    writeIni(QStringLiteral("SysCol.ini"), QStringLiteral("SetCount"), QStringLiteral("Count"), QStringLiteral("2"));
    EXPECT_EQ(ListCsv::ColumnList(QString(), fields, 0, 0, agent), QStringLiteral("物件番号,賃料"));
    // a code outside the template is a run-time error
    EXPECT_THROW(list(QStringLiteral("k.set"), {99}, false), AppError);

    // The plan text must match exactly: small letters, a full-width digit or a leading blank all
    // give -1. The export writes this number as 間取番号, so 2LDK appears there as 9.
    const struct {
        const char16_t* text;
        int code;
    } plans[] = {{u"1R", 0}, {u"1K", 1}, {u"2LDK", 9}, {u"7SLDK", 35}, {u"2ldk", -1}, {u"8K", -1}, {u"", -1}, {u"２LDK", -1}, {u" 2LDK", -1}};
    for (const auto& p : plans)
        EXPECT_EQ(ListCsv::FloorPlanTypeIndex(QString::fromUtf16(p.text)), p.code) << QString::fromUtf16(p.text).toStdString();
}

TEST_F(CsvExport, TheCustomerQueryIsQualifiedOnlyWhereItNamesTheColumns) {
    // The prefix goes on a column name, not on the same characters elsewhere. The quoted '担当者' and
    // "編集日" stay as they are, a name already qualified is not prefixed twice, and 前回登録日 is left
    // alone although it contains 登録日. For a bracketed name the prefix stands before the bracket.
    const struct {
        const char16_t *in, *out;
    } cases[] = {
        {u"SELECT * FROM 顧客マスタ WHERE 担当者='担当者' AND 登録日>=#2024/01/01# AND 登録日<#2025/01/01#",
         u"SELECT * FROM 顧客マスタ WHERE 顧客マスタ.担当者='担当者' AND 顧客マスタ.登録日>=#2024/01/01# AND 顧客マスタ.登録日<#2025/01/01#"},
        {u"SELECT * FROM 顧客マスタ WHERE 顧客マスタ.担当者=\"編集日\" ORDER BY [成約日] DESC",
         u"SELECT * FROM 顧客マスタ WHERE 顧客マスタ.担当者=\"編集日\" ORDER BY 顧客マスタ.[成約日] DESC"},
        {u"SELECT * FROM 顧客マスタ WHERE 前回登録日=1", u"SELECT * FROM 顧客マスタ WHERE 前回登録日=1"},
        {u"SELECT * FROM 顧客マスタ", u"SELECT * FROM 顧客マスタ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListCsv::QualifyCustomerColumns(QString::fromUtf16(c.in)), QString::fromUtf16(c.out));
}

TEST_F(CsvExport, TheGuardsComeInTheirOrder) {
    // The window opens on an empty list with no settings, so several guards would refuse at once.
    // Each step removes the obstacle just met and checks that the next one speaks. Moving a step
    // would change which message comes first.
    fEstPrnt* w = open(0);
    // no right
    store.level = 3;
    exportList(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("権限がありません。")});
    EXPECT_EQ(titles, QStringList{QStringLiteral("CSV出力権限無し")});
    store.level = 1;
    messages.clear();
    // a refused password: nothing of the command
    db.execute(QStringLiteral("DELETE FROM データパスマスタ WHERE 用途ID=2"));
    db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (2, ?)"), {StoredPassword::hash(QStringLiteral("csv"))});
    // The row was written straight into the table, so the passwords are read again for the guard
    // to know it. The same is done after the row is deleted.
    PassWord().ReadPassword();
    // Has to be queued before the click: the password dialog is modal and the click does not
    // return while it is open. The timer fires in the dialog's own event loop and cancels it
    // there.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<dPassInp*>(QApplication::activeModalWidget()))
            d->cmdCancel_Click();
    });
    exportList(w);
    // The list is still empty, so this message would have come if the command had gone on past the
    // refused password.
    EXPECT_FALSE(messages.contains(QStringLiteral("データがありません。")));
    db.execute(QStringLiteral("DELETE FROM データパスマスタ WHERE 用途ID=2"));
    PassWord().ReadPassword();
    messages.clear();
    // no rows
    exportList(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("データがありません。")});
    messages.clear();
    // nothing ticked
    addProperty(101, 0, 50000);
    ctl<QPushButton>(w, QStringLiteral("pbReset"))->click();
    // A row now exists, but unticking it leaves nothing to export. This separates the message
    // about ticks from the one about missing data.
    w->ChkGet_Click(false);
    exportList(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("CSV出力するデータの選択欄にチェックを付けてください。")});
    messages.clear();
    // settings missing
    w->ChkGet_Click(true);
    exportList(w);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("CSV出力設定が未設定です。")));
    messages.clear();
    // the confirmation, cancelled: no file asked for
    w->CsvSettingFiles[0] = settings(QStringLiteral("p.set"), {QStringLiteral("物件番号")}, propertyFields);
    answer = MsgBox::vbCancel;
    exportList(w);
    EXPECT_EQ(messages, QStringList{QStringLiteral("物件一覧をＣＳＶファイルに出力します。\r\nよろしいですか？")});
    // The confirmation comes before the save dialog, so cancelling it must leave no proposal
    // behind.
    EXPECT_TRUE(proposed.isEmpty());
    answer = MsgBox::vbOK;
    messages.clear();
    // kinds 2 and 5 need a print pattern of the kind, paper and number
    db.execute(QStringLiteral("DELETE FROM 一覧表マスタ WHERE 区分=5"));
    press(w, QStringLiteral("OptPrint(5)"));
    exportList(w);
    // Deleting the patterns of kind 5 makes this guard fail. It too comes before a file is asked
    // for, as the list of proposals is still empty.
    EXPECT_EQ(messages.last(), QStringLiteral("印刷設定が見つかりません。"));
    EXPECT_TRUE(proposed.isEmpty());
    // a cancelled file choice: no file, no record, the folder as it was
    messages.clear();
    press(w, QStringLiteral("OptPrint(0)"));
    exportList(w);
    ASSERT_EQ(proposed.size(), 1);
    // The proposed name starts with the fixed day as yymmdd, so 4 March 2026 gives 260304. chosen
    // is still empty, so the dialog counts as cancelled and CsvOutFolder must not take the
    // proposed folder.
    EXPECT_EQ(proposed[0], AppFolder() + QStringLiteral("Output\\|260304-物件一覧(居住用)"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_TRUE(w->CsvOutFolder.isEmpty());
}

TEST_F(CsvExport, PropertyFileBytesNamedRulesAndTheMasterFiles) {
    addProperty(101, 0, 50000);
    addProperty(102, 0, 60000);
    // The values are picked so that the two forms differ: a room count beside a bare LDK, a
    // parking fee of -1, and 即時 with blanks on both sides.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名=?, 種目コード='1', 特選コード='101', 部屋数=2, 間取='LDK', 駐車場料金=-1, "
                              "引渡時期=' 即時 ', 編集日='2025/02/03 04:05:06', 特色=? WHERE 物件番号=101"),
               {QStringLiteral("A\"棟\r\n2"), QStringLiteral("南向き ")});
    db.execute(QStringLiteral("DELETE FROM 特選マスタ"));
    db.execute(QStringLiteral("INSERT INTO 特選マスタ (切替フラグ,表示順番,特選No,特選名称) VALUES (0,1,5,'角部屋')"));
    fEstPrnt* w = open(0);
    const int check = grid->ColIndex(QStringLiteral("選択"));
    // Unticking 102 leaves one data line, which allows the whole file to be compared byte for
    // byte.
    grid->setTextMatrix(grid->FindRow(QStringLiteral("102"), 1, grid->ColIndex(QStringLiteral("物件番号"))), check, kOff);
    const QStringList columns = {QStringLiteral("物件番号"), QStringLiteral("物件名"), QStringLiteral("種目コード"),
                                 QStringLiteral("間取"), QStringLiteral("間取番号"), QStringLiteral("駐車場料金"),
                                 QStringLiteral("引渡時期"), QStringLiteral("編集日"), QStringLiteral("特色"), QStringLiteral("-1")};
    chosen = AppFolder() + QStringLiteral("Output\\p.csv");
    for (int v8 : {0, 1}) {
        w->CsvSettingFiles[0] = settings(QStringLiteral("v%1.set").arg(v8), columns, propertyFields, v8);
        exportList(w);
        // The column -1 at the end of the settings has no name in the header, yet the data line
        // closes with an empty value for it. The line therefore has one value more than the header
        // in both forms.
        const QString header = v8 ? QStringLiteral("\"物件番号\",\"物件名\",\"種目コード\",\"間取\",\"間取番号\",\"駐車場料金\",\"入居時期\",\"編集日\",\"特色\",\"画像コード\",\"動画\"\r\n")
                                  : QStringLiteral("\"物件番号\",\"物件名\",\"種目コード\",\"間取\",\"間取番号\",\"駐車場料金\",\"引渡時期\",\"編集日\",\"特色\"\r\n");
        // In form 1 the room count joins the plan, so 2 and LDK give 2LDK and plan number 9, a fee
        // of -1 becomes 0 and 即時 becomes 即入居. The digits after 種目 come to 5 + 195 = 200. In the
        // plain form LDK alone is no known plan and gives -1, and ' 即時 ' loses its blank at the
        // end but keeps the one in front. Both forms write a line break inside 物件名 as |CRLF|.
        const QString line = v8 ? QStringLiteral("\"101\",\"A\"棟|CRLF|2\",\"種目10101") + QString(195, u'0')
                                      + QStringLiteral("\",\"2LDK\",\"9\",\"0\",\"即入居\",\"2025/02/03 04:05:06\",\"南向き\",\"画像")
                                      + QString(28, u'0') + QStringLiteral("\",\"False\",\"\"\r\n")
                                : QStringLiteral("\"101\",\"A\"棟|CRLF|2\",\"種目1\",\"LDK\",\"-1\",\"-1\",\" 即時\",\"2025/02/03 04:05:06\",\"南向き\",\"\"\r\n");
        EXPECT_EQ(bytes(chosen), cp932(header + line)) << v8 << TextCodec::fromCp932(bytes(chosen)).toStdString();
    }
    // The master table goes to a file of its own in the output folder, named with the fixed day.
    // Its heading line has no quotes, unlike that of the property file.
    EXPECT_EQ(bytes(AppFolder() + QStringLiteral("Output\\260304-特選マスタ.csv")),
              cp932(QStringLiteral("切替フラグ,表示順番,特選No,特選名称\r\n\"0\",\"1\",\"5\",\"角部屋\"\r\n")));
    EXPECT_EQ(log, QStringList(2, QStringLiteral("ＣＳＶ出力|一覧表印刷|p.csv")));
    EXPECT_EQ(w->CsvOutFolder, AppFolder() + QStringLiteral("Output\\"));
    // Both exports ask for confirmation once, so a count of 2 means that neither run raised a
    // further box.
    EXPECT_TRUE(messages.count() == 2) << messages.join(u'|').toStdString();
}

TEST_F(CsvExport, CustomerSentAndAgentListsKeepTheirOwnLineBreaks) {
    db.execute(QStringLiteral("INSERT INTO 顧客マスタ (顧客番号,氏名,氏名フリガナ,顧客種別,メモ,接客履歴) VALUES (1,'山田','ヤマダ',0,?,?)"),
               {QStringLiteral("a\r\nb"), QStringLiteral("x\r\ny")});
    db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者名,業者種別,業者メモ) VALUES (7,'甲不動産',3,?)"), {QStringLiteral("p\r\nq")});
    db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (1,101,'A')"));
    db.execute(QStringLiteral("INSERT INTO 送信済みリスト (顧客番号,物件番号,物件名) VALUES (2,101,'B')"));
    fEstPrnt* w = open(0);
    chosen = AppFolder() + QStringLiteral("Output\\c.csv");
    // The template differs per list kind, so the field names are read again for kind 3. Positions
    // taken from the property template would pick other columns.
    ldb::Recordset custTpl = db.openRecordset(w->CsvTemplateSql(3), ldb::RecordsetKind::ForwardOnly);
    QStringList custFields;
    for (int i = 0; i < custTpl.fieldCount(); ++i)
        custFields << custTpl[i].name();
    custTpl.close();
    ASSERT_EQ(custFields.size(), 64);

    press(w, QStringLiteral("OptPrint(3)"));
    // The slot is not the kind number: properties use 0, customers (kind 3) use 1, sent items
    // (kind 4) use 2 and agents (kind 6) use 3.
    w->CsvSettingFiles[1] = settings(QStringLiteral("c.set"), {QStringLiteral("顧客番号"), QStringLiteral("メモ"), QStringLiteral("接客履歴")}, custFields);
    exportList(w);
    // Line breaks are treated per column: in メモ the break is dropped, so a and b become "ab",
    // while in 接客履歴 it turns into " -- ".
    EXPECT_EQ(bytes(chosen), cp932(QStringLiteral("\"顧客番号\",\"メモ\",\"接客履歴\"\r\n\"1\",\"ab\",\"x -- y\"\r\n")));
    // the conversion list
    ctl<QCheckBox>(w, QStringLiteral("chkConvert"))->setChecked(true);
    // With chkConvert set, the same list kind exports under another proposed name and with
    // headings that do not come from the settings file.
    exportList(w);
    EXPECT_EQ(proposed.last(), AppFolder() + QStringLiteral("Output\\|260304-移行顧客一覧"));
    EXPECT_TRUE(bytes(chosen).contains(cp932(QStringLiteral("\"賃貸顧客番号1 賃貸顧客コード\""))));
    ctl<QCheckBox>(w, QStringLiteral("chkConvert"))->setChecked(false);

    // the sent list: the row of both numbers decides
    press(w, QStringLiteral("OptPrint(4)"));
    ldb::Recordset sendTpl = db.openRecordset(w->CsvTemplateSql(4), ldb::RecordsetKind::ForwardOnly);
    QStringList sendFields;
    for (int i = 0; i < sendTpl.fieldCount(); ++i)
        sendFields << sendTpl[i].name();
    sendTpl.close();
    w->CsvSettingFiles[2] = settings(QStringLiteral("s.set"), {QStringLiteral("顧客番号"), QStringLiteral("物件名")}, sendFields);
    const int c = grid->ColIndex(QStringLiteral("選択"));
    // Both sent rows carry property 101, so the property number alone cannot tell them apart.
    // Ticking just customer 2 must give B and not A.
    for (int r = 1; r < grid->Rows(); ++r)
        grid->setTextMatrix(r, c, grid->TextMatrix(r, grid->ColIndex(QStringLiteral("顧客番号"))) == u"2" ? kOn : kOff);
    exportList(w);
    EXPECT_EQ(bytes(chosen), cp932(QStringLiteral("\"顧客番号\",\"物件名\"\r\n\"2\",\"B\"\r\n")));

    // agents keep a line break inside the value
    press(w, QStringLiteral("OptPrint(6)"));
    ldb::Recordset agentTpl = db.openRecordset(w->CsvTemplateSql(6), ldb::RecordsetKind::ForwardOnly);
    QStringList agentFields;
    for (int i = 0; i < agentTpl.fieldCount(); ++i)
        agentFields << agentTpl[i].name();
    agentTpl.close();
    w->CsvSettingFiles[3] = settings(QStringLiteral("g.set"), {QStringLiteral("業者No"), QStringLiteral("業者メモ")}, agentFields);
    w->ChkGet_Click(true);
    exportList(w);
    EXPECT_EQ(bytes(chosen), cp932(QStringLiteral("\"業者No\",\"業者メモ\"\r\n\"7\",\"p\r\nq\"\r\n")));
    // One record per finished export: customers, conversion list, sent list and agents.
    EXPECT_EQ(log.size(), 4) << messages.join(u'|').toStdString();
}

TEST_F(CsvExport, AFailedWriteKeepsTheOldFileAndWritesNoRecord) {
    for (int no = 1; no <= 60; ++no)
        addProperty(no, 0, 50000 + no);
    fEstPrnt* w = open(0);
    w->CsvSettingFiles[0] = settings(QStringLiteral("p.set"), {QStringLiteral("物件番号"), QStringLiteral("物件名")}, propertyFields);
    chosen = AppFolder() + QStringLiteral("Output\\keep.csv");
    QDir().mkpath(folder.path(QStringLiteral("Output")));
    expectFailureKeepsOldFile(w, 51);  // the header and 49 rows written
    exportList(w);
    // The header and 60 rows each end in a line break, hence 61. The second run replaces the old
    // file, and the single log record belongs to it because the failed run wrote none.
    EXPECT_EQ(bytes(chosen).count("\r\n"), 61);
    EXPECT_EQ(log.size(), 1);
}

TEST_F(CsvExport, AnAllClassListTakesEachPropertysOwnTableAndSkipsOneGoneMeanwhile) {
    addProperty(101, 0, 50000);
    addProperty(301, 0, 70000);
    // 201 exists just in T_不要物件, while 301 is put into both tables. The different names written
    // below show which table a line was read from.
    addProperty(201, 0, 60000, -1, 0, QStringLiteral("T_不要物件"), 1);
    addProperty(301, 0, 70000, -1, 0, QStringLiteral("T_不要物件"), 1);
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名=?, バス=NULL WHERE 物件番号=101"), {QStringLiteral("A\r\nB")});
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名='live' WHERE 物件番号=301"));
    db.execute(QStringLiteral("UPDATE T_不要物件 SET 物件名='archived' WHERE 物件番号=301"));
    fEstPrnt* w = open(0);
    // The pattern must be set before the query is built, because Build uses it to produce the list
    // over all classes.
    w->SQLBuilder()->setClassPattern(8);
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()));
    ASSERT_GE(grid->Rows(), 4);
    w->CsvSettingFiles[0] = settings(QStringLiteral("all.set"), {QStringLiteral("物件番号"), QStringLiteral("物件名"), QStringLiteral("バス")},
                                     propertyFields, 1);
    // Deleted after the list was loaded, so the grid still shows 201 when the export looks for it.
    // The export has to skip that row without an error.
    db.execute(QStringLiteral("DELETE FROM T_不要物件 WHERE 物件番号=201"));
    chosen = AppFolder() + QStringLiteral("Output\\all.csv");
    exportList(w);
    const QStringList lines = TextCodec::fromCp932(bytes(chosen)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << messages.join(u'|').toStdString();
    QStringList body = lines.mid(1);
    // Sorted because this test is about which rows and values are written, not about their order.
    body.sort();
    // 301 stands in the list twice and both lines carry the name from T_取扱物件, although the other
    // table holds "archived". 201 is missing, which leaves three lines under the header. The NULL
    // in バス is written as an empty value.
    EXPECT_EQ(body, (QStringList{QStringLiteral("\"101\",\"A|CRLF|B\",\"\""), QStringLiteral("\"301\",\"live\",\"\""),
                                 QStringLiteral("\"301\",\"live\",\"\"")}));
    EXPECT_EQ(log.size(), 1);
}

// A property that was gone before the export started is skipped, but here the rows disappear while
// the export is running. That ends the export in the error box instead of leaving a shorter file
// that looks complete.
TEST_F(CsvExport, AnAllClassPropertyGoneFromBothTablesOnTheWayEndsTheExportInItsErrorBox) {
    addProperty(101, 0, 50000);
    addProperty(102, 0, 60000);
    fEstPrnt* w = open(0);
    w->SQLBuilder()->setClassPattern(8);
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()));
    ASSERT_GE(grid->Rows(), 3);
    w->CsvSettingFiles[0] = settings(QStringLiteral("all.set"), {QStringLiteral("物件番号"), QStringLiteral("物件名")}, propertyFields, 1);
    chosen = AppFolder() + QStringLiteral("Output\\gone.csv");
    // Another PC deletes both properties while the first line is written (the progress
    // window lets events run there).
    QTimer::singleShot(0, [this] {
        db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
        db.execute(QStringLiteral("DELETE FROM T_不要物件"));
    });
    exportList(w);
    EXPECT_TRUE(titles.contains(QStringLiteral("Csv出力エラー"))) << messages.join(u'|').toStdString();
    EXPECT_TRUE(log.isEmpty()) << "no export is logged";
}

// A line made from the row's stored bytes (a recordset read whole) is the line made from
// the fields' texts (the same rows streamed), for every rule, list kind and form, with
// line breaks, end spaces, quotes, characters beyond CP932, reals and nulls in the values.
TEST_F(CsvExport, LinesFromTheStoredBytesAreTheLinesFromTheFieldTexts) {
    const QStringList texts = {QString(), QStringLiteral(""), QStringLiteral(" "), QStringLiteral("  両端  "),
                               QStringLiteral("a\r\nb"), QStringLiteral("末尾\r"), QStringLiteral("\n先頭"), QStringLiteral("\r\n"),
                               QStringLiteral("東京都港区～①Ⅱ"), QStringLiteral("ｱｲｳ\"引用\""), QStringLiteral("語 "),
                               QStringLiteral(" 語"), QStringLiteral("😀絵"), QStringLiteral("a\tb\x1a"), QStringLiteral("即時")};
    const QStringList textFields = {QStringLiteral("物件名"), QStringLiteral("住所2"), QStringLiteral("Webコメント"),
                                    QStringLiteral("携帯Webコメント"), QStringLiteral("間取"), QStringLiteral("種目コード"),
                                    QStringLiteral("特選コード"), QStringLiteral("特色コード"), QStringLiteral("レインズ番号"),
                                    QStringLiteral("西暦築年月"), QStringLiteral("メモ"), QStringLiteral("建物構造"),
                                    QStringLiteral("引渡時期"), QStringLiteral("引渡年月"), QStringLiteral("特色")};
    const QVariantList reals = {QVariant(), 0, -1, 12.5, 0.1 + 0.2, 1e20, 3.0, -0.25};
    const QStringList realFields = {QStringLiteral("バス"), QStringLiteral("徒歩"), QStringLiteral("駐車場料金"),
                                    QStringLiteral("面積㎡"), QStringLiteral("共益費_管理費"), QStringLiteral("部屋数")};
    const QString sql = QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号");
    QStringList fields;
    QHash<QString, int> sizes;  // texts cut to the size of their field
    {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        for (int i = 0; i < rs.fieldCount(); ++i) {
            fields << rs[i].name();
            // A size of 0 marks a field without a text limit, and the loop below then leaves its
            // value uncut.
            sizes[rs[i].name()] = rs[i].type() == ldb::FieldType::Text ? rs[i].size() : 0;
        }
    }
    // The text index is row plus field, modulo 15, so 16 rows bring each of the 15 texts into each
    // text field at least once. The eight numbers come round twice in the same way.
    for (int row = 0; row < 16; ++row) {
        addProperty(row + 1, 0, 50000 + row * 0.5);
        QVariantList values;
        QString set;
        for (qsizetype f = 0; f < textFields.size(); ++f) {
            set += (set.isEmpty() ? QString() : QStringLiteral(",")) + textFields[f] + QStringLiteral("=?");
            const QString& text = texts[(row + f) % texts.size()];
            const int size = sizes.value(textFields[f]);
            // (a customer list's property without a name would look up its contracted one)
            const QString cut = size > 0 ? text.right(size) : text;
            // A null text is stored as NULL except in the first field, 物件名, where it becomes an
            // empty string. NULL and empty text are thus both covered in the other fields.
            values << (text.isNull() && f > 0 ? QVariant() : QVariant(cut.isNull() ? QStringLiteral("") : cut));
        }
        for (qsizetype f = 0; f < realFields.size(); ++f) {
            set += u',' + realFields[f] + QStringLiteral("=?");
            values << reals[(row + f) % reals.size()];
        }
        values << row + 1;
        db.execute(QStringLiteral("UPDATE T_取扱物件 SET ") + set + QStringLiteral(" WHERE 物件番号=?"), values);
    }
    // Rows 1 to 7 get an edit date and the others do not, so the date rule meets both cases.
    db.execute(QStringLiteral("UPDATE T_取扱物件 SET 編集日='2025/02/03 04:05:06' WHERE 物件番号<8"));
    // every field by the general rule or its own rule, and the rules of names that are no field
    const QStringList names = fields + QStringList{QStringLiteral("共益費"), QStringLiteral("敷引"), QStringLiteral("敷引単位"),
                                                   QStringLiteral("構造"), QStringLiteral("家賃"), QStringLiteral("入居時期"),
                                                   QStringLiteral("西暦入居年月"), QStringLiteral("エリア番号"), QStringLiteral("画像コード"),
                                                   QStringLiteral("写真1"), QStringLiteral("動画"), QStringLiteral("図面"), QString()};
    const auto option = [](int kind, int v8, bool partner, bool sprout, bool all) {
        ListCsv::LineOptions o;
        o.kind = kind;
        o.v8 = v8;
        o.partnerFormat = partner;
        o.sprout = sprout;
        o.allClasses = all;
        return o;
    };
    const ListCsv::LineOptions options[] = {option(0, 0, false, false, false), option(0, 1, false, false, false),
                                            option(0, 0, true, false, false),  option(0, 0, false, true, false),
                                            option(8, 1, false, false, true),  option(3, 0, false, false, false),
                                            option(4, 0, false, false, false), option(6, 0, false, false, false)};
    const ListCsv::LineLookups lookups;
    for (const ListCsv::LineOptions& o : options) {
        const auto lines = [&](ldb::RecordsetKind kind) {
            ldb::Recordset rs = db.openRecordset(sql, kind);
            // The plan is made from the recordset it will read, so each kind of recordset gets its
            // own plan and the two runs share nothing but the names and options.
            const ListCsv::LinePlan plan(names, rs, o);
            QList<QByteArray> out;
            QByteArray line;
            for (; !rs.eof(); rs.moveNext()) {
                // line is filled anew for each record. The list keeps its own value, because a
                // QByteArray detaches when the buffer is written again.
                plan.line(rs, lookups, line);
                out << line;
            }
            return out;
        };
        const QList<QByteArray> streamed = lines(ldb::RecordsetKind::ForwardOnly);
        // Stops here if rows are missing; otherwise two empty lists would compare as equal and
        // prove nothing.
        ASSERT_EQ(streamed.size(), 16);
        EXPECT_EQ(lines(ldb::RecordsetKind::Snapshot), streamed) << o.kind << "," << o.v8 << "," << o.partnerFormat << "," << o.sprout;
    }
}

// Lines made on several threads, piece by piece, are the lines made one by one: the same
// records taken, in the same order, the same bytes, and an error of a record raised after
// the lines before it. Only lines that need nothing but the record are made so.
TEST_F(CsvExport, LinesMadeOnSeveralThreadsAreTheLinesMadeOneByOne) {
    const QStringList texts = {QString(), QStringLiteral(" 両端 "), QStringLiteral("a\r\nb"), QStringLiteral("末尾\r"),
                               QStringLiteral("ｱｲｳ\"引用\""), QStringLiteral("😀絵"), QStringLiteral("即時"), QStringLiteral("港区～①Ⅱ")};
    const auto text = [&](int k) { return texts[k % texts.size()].isNull() ? QVariant() : QVariant(texts[k % texts.size()]); };
    {
        // One transaction around the inserts and updates means a single commit for the whole set
        // instead of one per statement.
        ldb::Transaction tx(db);
        for (int no = 1; no <= 41; ++no) {
            addProperty(no, 0, 50000 + no * 0.25);
            db.execute(QStringLiteral("UPDATE T_取扱物件 SET 住所2=?, Webコメント=?, 物件名=?, 引渡時期=?, メモ=?, バス=?, 編集日=? "
                                      "WHERE 物件番号=?"),
                       {text(no), text(no + 1), texts[(no + 2) % texts.size()] + QStringLiteral(""), text(no + 3), text(no + 5), no % 4 ? QVariant(no * 0.1) : QVariant(),
                        no % 2 ? QVariant(QStringLiteral("2025/02/03 04:05:06")) : QVariant(), no});
        }
        tx.commit();
    }
    const QString sql = QStringLiteral("SELECT * FROM T_取扱物件 ORDER BY 物件番号");
    QStringList names;
    {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::ForwardOnly);
        for (int i = 0; i < rs.fieldCount(); ++i)
            names << rs[i].name();
    }
    names << QStringList{QStringLiteral("共益費"), QStringLiteral("構造"), QStringLiteral("家賃"), QStringLiteral("入居時期"),
                         QStringLiteral("エリア番号"), QStringLiteral("画像コード"), QStringLiteral("写真1"), QString()};
    const auto option = [](int kind, int v8, bool partner, bool all) {
        ListCsv::LineOptions o;
        o.kind = kind;
        o.v8 = v8;
        o.partnerFormat = partner;
        o.allClasses = all;
        return o;
    };
    const ListCsv::LineOptions options[] = {option(0, 0, false, false), option(0, 1, false, false), option(0, 0, true, false),
                                            option(8, 1, false, true),  option(3, 0, false, false), option(4, 0, false, false),
                                            option(6, 0, false, false)};
    const ListCsv::LineLookups lookups;
    for (const ListCsv::LineOptions& o : options) {
        for (const bool raise : {false, true}) {
            // every fifth record is not taken; with raise the 30th raises
            const auto take = [raise](const ldb::Recordset& r) {
                const qint64 no = r[u"物件番号"].toLong();
                // Must come before the modulo test: 30 is divisible by 5 and would otherwise just
                // be passed over without raising.
                if (raise && no == 30)
                    throw VbError(5, VbError::describe(5));
                return no % 5 != 0;
            };
            ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
            const ListCsv::LinePlan plan(names, rs, o);
            QByteArray oneByOne, line;
            int raisedAt = 0, lines = 0;
            for (; !rs.eof(); rs.moveNext()) {
                try {
                    // The error comes from choosing the record, before its line is made. The lines
                    // already added stay, and that is the result the threaded run has to
                    // reproduce.
                    if (!take(rs))
                        continue;
                } catch (const VbError&) {
                    raisedAt = int(rs[u"物件番号"].toLong());
                    break;
                }
                plan.line(rs, lookups, line);
                oneByOne += line + "\r\n";
                ++lines;
            }
            ASSERT_EQ(raisedAt, raise ? 30 : 0);
            // Of 41 records the 8 multiples of 5 are left out, giving 33. With the error at 30,
            // records 1 to 29 count without 5, 10, 15, 20 and 25, giving 24.
            ASSERT_EQ(lines, raise ? 24 : 33);
            // The pairs are thread count and records per piece. One record per piece gives the
            // most chances for pieces to finish out of order, and 100 puts all 41 records into a
            // single piece, so a second thread has nothing to do.
            for (const auto& [threads, perPiece] : {std::pair{3, 4}, std::pair{8, 1}, std::pair{2, 1}, std::pair{2, 100}}) {
                // The loop above has left the cursor at the end or on record 30. The run must
                // still begin with the first record, so it cannot depend on where the recordset
                // stands.
                ListCsv::LineRun run(plan, rs, take, threads, perPiece);
                QByteArray together;
                int count = 0, error = 0;
                while (const ListCsv::LineRun::Piece* piece = run.next()) {
                    // The lines are added before the error is looked at, since a piece can carry
                    // both: the lines made before the failing record and the error itself. Reading
                    // goes on until next() returns null, so lines delivered after the error would
                    // make the comparison fail.
                    together += piece->lines;
                    count += piece->count;
                    if (piece->error) {
                        try {
                            // An exception_ptr cannot be inspected directly, so it is thrown again
                            // here to read its number.
                            std::rethrow_exception(piece->error);
                        } catch (const VbError& e) {
                            error = e.number();
                        }
                    }
                }
                EXPECT_EQ(together, oneByOne) << o.kind << "," << o.v8 << "," << o.partnerFormat << "," << threads << "," << perPiece;
                EXPECT_EQ(count, lines);
                EXPECT_EQ(error, raise ? 5 : 0);
            }
        }
    }
    // images, a customer's contracted property and the partners' values are looked up on
    // the window's handle
    ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
    const auto alone = [&rs](const QStringList& columns, const ListCsv::LineOptions& o) {
        return ListCsv::LinePlan(columns, rs, o).needsOnlyTheRecord();
    };
    ListCsv::LineOptions sprout;
    sprout.sprout = true;
    const QStringList plain = {QStringLiteral("物件番号"), QStringLiteral("物件名")};
    EXPECT_TRUE(alone(plain, option(0, 0, false, false)));
    // Kind 3 needs lookups for a customer's contracted property, but not when the list covers all
    // classes. The next line is the same kind without that flag and must be refused.
    EXPECT_TRUE(alone(plain, option(3, 0, false, true)));
    EXPECT_FALSE(alone(plain, option(3, 0, false, false)));
    EXPECT_FALSE(alone(plain, sprout));
    for (const QString& image : {QStringLiteral("図面"), QStringLiteral("原紙"), QStringLiteral("間取2(パス)"), QStringLiteral("写真20(パス)")})
        EXPECT_FALSE(alone(plain + QStringList{image}, option(0, 1, false, false))) << image.toStdString();
}

// A long list goes through the threaded lines: the same bytes, in the list's order without
// the records not ticked, and a failed write keeps the old file and writes no record.
TEST_F(CsvExport, TheProgressWindowCountsEveryWrittenRecord) {
    // a short list (one line after the other), a long one (lines made on threads) and an
    // all-class list (each property read from its table): the bar moves by one each record
    struct Case {
        int properties;
        bool allClasses;
    };
    for (const Case c : {Case{5, false}, Case{700, false}, Case{5, true}}) {
        {
            ldb::Transaction tx(db);
            // The rounds share one database, so the properties of the round before must go first;
            // otherwise the row count checked below would be too high.
            db.execute(QStringLiteral("DELETE FROM T_取扱物件"));
            for (int no = 1; no <= c.properties; ++no)
                addProperty(no, 0, 50000 + no);
            tx.commit();
        }
        fEstPrnt* w = open(0);
        if (c.allClasses) {
            w->SQLBuilder()->setClassPattern(8);
            w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()));
        }
        ASSERT_EQ(grid->Rows(), c.properties + 1);
        grid->setTextMatrix(2, grid->ColIndex(QStringLiteral("選択")), kOff);  // one record not written
        w->CsvSettingFiles[0] = settings(QStringLiteral("p.set"), {QStringLiteral("物件番号")}, propertyFields);
        chosen = AppFolder() + QStringLiteral("Output\\progress.csv");
        // Must exist before the click, because the export runs to its end inside it and the
        // progress values can be seen only while it runs.
        ProgressWatch watch;
        exportList(w);
        // One record is unticked, so the steps run to one less than the number of properties: 4
        // for 5 and 699 for 700. A bar moved once per piece of threaded lines would leave gaps
        // here.
        EXPECT_EQ(watch.seen, upTo(c.properties - 1)) << c.properties << ' ' << c.allClasses;
        // The header makes up for the unticked record, so the number of line breaks equals the
        // number of properties.
        EXPECT_EQ(TextCodec::fromCp932(bytes(chosen)).count(QStringLiteral("\r\n")), c.properties);
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(CsvExport, ALongListIsWrittenLineForLineAndAFailureKeepsTheOldFile) {
    {
        ldb::Transaction tx(db);
        for (int no = 1; no <= 700; ++no)
            addProperty(no, 0, 50000 + no);
        db.execute(QStringLiteral("UPDATE T_取扱物件 SET 物件名=? WHERE 物件番号=7"), {QStringLiteral("A\r\nB ")});
        tx.commit();
    }
    fEstPrnt* w = open(0);
    ASSERT_EQ(grid->Rows(), 701);
    const int check = grid->ColIndex(QStringLiteral("選択"));
    const int number = grid->ColIndex(QStringLiteral("物件番号"));
    QString expected = QStringLiteral("\"物件名\",\"物件番号\"\r\n");
    // The expected text follows the grid's own order, so the test holds for whatever sorting the
    // window applies. Every 97th row is unticked, which takes out 7 of the 700 rows spread over
    // the whole list.
    for (int r = 1; r < grid->Rows(); ++r) {
        const QString no = grid->TextMatrix(r, number);
        if (r % 97 == 0) {
            grid->setTextMatrix(r, check, kOff);
            continue;
        }
        // Property 7 shows that the line break rule also holds for lines made on threads. The
        // blank at the end of 物件名 is kept, whereas 特色 loses its own.
        expected += u'"' + (no == u"7" ? QStringLiteral("A|CRLF|B ") : QStringLiteral("物件") + no) + QStringLiteral("\",\"") + no
                    + QStringLiteral("\"\r\n");
    }
    w->CsvSettingFiles[0] = settings(QStringLiteral("p.set"), {QStringLiteral("物件名"), QStringLiteral("物件番号")}, propertyFields);
    chosen = AppFolder() + QStringLiteral("Output\\long.csv");
    expectFailureKeepsOldFile(w, 400);
    exportList(w);
    EXPECT_EQ(bytes(chosen), cp932(expected));
    EXPECT_EQ(log.size(), 1);
}

} // namespace

TEST_F(CsvExport, AnAllClassListQueryThatCannotBeOpenedIsReportedBeforeAFileIsAskedFor) {
    addProperty(101, 0, 50000);
    fEstPrnt* w = open(0);
    w->SQLBuilder()->setClassPattern(8);
    w->DBQuery_Search(w->SQLBuilder()->Build(true, false, QString()));
    ASSERT_GE(grid->Rows(), 2);
    w->CsvSettingFiles[0] = settings(QStringLiteral("all.set"), {QStringLiteral("物件番号")}, propertyFields, 1);
    // Set after the grid was filled, so the list on screen is fine and just the export's own query
    // fails, on a sort column that does not exist.
    w->SortSettings[0].Items = QStringLiteral("無い列");
    int asked = 0;
    // Replaces the fixture's handler to count the calls. It refers to the local counter, so it
    // must not be called after this test's body; TearDown removes it.
    FileChooser::setSaveHandler([&](const FileChooser::SaveRequest&) {
        ++asked;
        return AppFolder() + QStringLiteral("Output\\never.csv");
    });
    exportList(w);
    EXPECT_EQ(asked, 0);
    // The title differs from Csv出力エラー, the box for failures while writing, because no output has
    // been started at this point.
    EXPECT_TRUE(titles.contains(QStringLiteral("エラー情報"))) << messages.join(u'|').toStdString();
    EXPECT_TRUE(log.isEmpty());
}
