// Agents of a CSV import row: looked up by the first contact item given, added when
// not found, and numbered without two imports ever sharing a number.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include "agent/AgentRecordFixture.h"
#include "agent/cGetGyosya.h"
#include "support/ProcessRace.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The listing side's keys as the import sets them (and the tenant side's).
void setKeys(cGetGyosya& g) {
    g.setGyosyaName(QStringLiteral("元付業者名"));
    g.setGyosyaTel(QStringLiteral("元付業者Tel"));
    g.setGyosyaFax(QStringLiteral("元付業者Fax"));
    g.setGyosyaEmail(QStringLiteral("元付業者Email"));
    g.setGyosyaURL(QStringLiteral("元付業者URL"));
    g.setGyosyaKeitai(QStringLiteral("元付業者携帯電話"));
    g.setKyakuGyosyaName(QStringLiteral("客付業者名"));
    g.setKyakuGyosyaTel(QStringLiteral("客付業者Tel"));
    g.setKyakuGyosyaFax(QStringLiteral("客付業者Fax"));
    g.setKyakuGyosyaEmail(QStringLiteral("客付業者Email"));
    g.setKyakuGyosyaURL(QStringLiteral("客付業者URL"));
    g.setKyakuGyosyaKeitai(QStringLiteral("客付業者携帯電話"));
}

// An import grid with the given column keys and one data row of texts.
struct ImportGrid {
    FlexGrid grid{QStringLiteral("vsImport")};
    ImportGrid(const QStringList& keys, const QStringList& texts) {
        grid.setCols(int(keys.size()) + 1);
        grid.setRows(2);
        for (int c = 0; c < keys.size(); ++c) {
            grid.setColKey(c + 1, keys[c]);
            grid.setTextMatrix(1, c + 1, texts.value(c));
        }
    }
};

class GetGyosya : public AgentRecordTest {
protected:
    // Runs GetGyosya for a new property record and saves it; the number written.
    qint64 resolve(const QStringList& keys, const QStringList& texts, bool moto) {
        ImportGrid g(keys, texts);
        cGetGyosya get;
        setKeys(get);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=-1"), ldb::RecordsetKind::Dynaset);
        rs.addNew();
        rs[u"物件番号"] = ++m_property;
        rs[u"元付業者No"] = -5;
        rs[u"客付業者No"] = -5;
        get.GetGyosya(rs, db, g.grid, 1, moto);
        rs.update();
        rs.close();
        return one(QStringLiteral("SELECT %1 FROM T_取扱物件 WHERE 物件番号=?").arg(moto ? QStringLiteral("元付業者No") : QStringLiteral("客付業者No")),
                   {m_property})
            .toLongLong();
    }
    QString one(const QString& sql, const QVariantList& params = {}) { return rows(sql, params).value(0); }
    void addFull(int no, int kinds, const QString& name, const QString& tel, const QString& keitai = {}) {
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者種別,業者名,業者Tel,携帯電話) VALUES (?,?,?,?,?)"),
                   {no, kinds, name, tel, keitai});
    }
    int m_property = 0;
};

TEST_F(GetGyosya, LooksUpByTheFirstItemGivenAndAddsWhatIsNotThere) {
    addFull(3, 2, QStringLiteral("駅前不動産"), QStringLiteral("03-1111-2222"));
    addFull(7, 1, QStringLiteral("山田商事"), QStringLiteral("03-3333-4444"));
    addFull(9, 1, QStringLiteral("山田商事 別店"), QStringLiteral("03-3333-4444"), QStringLiteral("090-1"));
    const QStringList moto{QStringLiteral("元付業者名"), QStringLiteral("元付業者Tel"), QStringLiteral("元付業者URL")};
    struct Case {
        const char* what;
        QStringList keys;
        QStringList texts;
        bool moto;
        qint64 number;
    };
    const QList<Case> cases{
        // The telephone decides, whatever the name; two with one telephone: the lower number.
        {"telephone", moto, {QStringLiteral("別の名前"), QStringLiteral("03-3333-4444"), QString()}, true, 7},
        // Telephone empty: the name; an agent of the other side keeps its kinds.
        {"name", moto, {QStringLiteral("駅前不動産"), QString(), QString()}, true, 3},
        // A quote is compared as itself.
        {"quote", moto, {QStringLiteral("O'Neil'); DROP TABLE 業者マスタ;--"), QString(), QString()}, true, 10},
        // Only the URL: no lookup item, 0 and nothing added.
        {"url only", moto, {QString(), QString(), QStringLiteral("http://a.jp/")}, true, 0},
        // No column of the side at all.
        {"other side's columns", moto, {QStringLiteral("駅前不動産"), QString(), QString()}, false, 0},
        // Tenant side by the mobile telephone.
        {"mobile", {QStringLiteral("客付業者携帯電話")}, {QStringLiteral("090-1")}, false, 9},
        // Hyphens matter: a new tenant-side agent with the row's texts.
        {"new", {QStringLiteral("客付業者名"), QStringLiteral("客付業者Tel")}, {QStringLiteral("駅前不動産"), QStringLiteral("0311112222")}, false, 11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve(c.keys, c.texts, c.moto), c.number) << c.what;

    EXPECT_EQ(rows(QStringLiteral("SELECT 業者No & '|' & 業者種別 & '|' & 業者名 & '|' & 業者Tel & '|' & URL & '|' & 編集日 FROM 業者マスタ WHERE 業者No>9 ORDER BY 業者No")),
              (QStringList{QStringLiteral("10|1|O'Neil'); DROP TABLE 業者マスタ;--|||2026/06/01 10:20:30"),
                           QStringLiteral("11|2|駅前不動産|0311112222||2026/06/01 10:20:30")}));
    EXPECT_EQ(one(QStringLiteral("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=3")), QStringLiteral("2"));
    // Agents added in a run are found by its later rows.
    EXPECT_EQ(resolve({QStringLiteral("客付業者Tel")}, {QStringLiteral("0311112222")}, false), 11);
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM 業者マスタ")), QStringLiteral("5"));
}

TEST_F(GetGyosya, NumbersAre32BitAndStartAtOne) {
    EXPECT_EQ(resolve({QStringLiteral("元付業者名")}, {QStringLiteral("最初の業者")}, true), 1);
    addAgent(32767, 1, QStringLiteral("大きい番号"));
    EXPECT_EQ(resolve({QStringLiteral("元付業者名")}, {QStringLiteral("次の業者")}, true), 32768);
}

constexpr int kImports = 40;
const QString kWorkerVariable = QStringLiteral("AGENT_IMPORT_WORKER");

TEST_F(GetGyosya, TwoProcessesImportingAtOnceGetDistinctNumbers) {
    mShellKt::CloseObjects(db);
    QStringList outputs;
    for (int i = 1; i <= 2; ++i)
        outputs << folder.path(QStringLiteral("import%1.txt").arg(i));
    const auto workers = ProcessRace::start(folder.folder(), kWorkerVariable, outputs, QStringLiteral("GetGyosyaWorker.*"));
    QStringList numbers;
    ASSERT_NO_FATAL_FAILURE(ProcessRace::finish(workers, outputs, &numbers));
    EXPECT_EQ(numbers.size(), 2 * kImports);
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 2 * kImports);
    mShellKt::OpenMainDatabase(db);
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*), MIN(業者No), MAX(業者No) FROM 業者マスタ")),
              QStringList{QStringLiteral("%1|1|%1").arg(2 * kImports)});
}

// Runs only as a worker of the test above: imports kImports rows, each naming a new
// listing-side agent, and writes each number it got.
TEST(GetGyosyaWorker, Imports) {
    const QString out = qEnvironmentVariable("AGENT_IMPORT_WORKER");
    if (out.isEmpty())
        GTEST_SKIP();
    const QString me = QFileInfo(out).baseName();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    cGetGyosya get;
    setKeys(get);
    ProcessRace::waitForStart(out);
    QFile f(out + QStringLiteral(".part"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < kImports; ++i) {
        ImportGrid g({QStringLiteral("元付業者名")}, {me + u'-' + QString::number(i)});
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=-1"), ldb::RecordsetKind::Dynaset);
        rs.addNew();
        get.GetGyosya(rs, db, g.grid, 1, true);
        f.write(rs[u"元付業者No"].text().toUtf8() + '\n');
        rs.cancelUpdate();
        rs.close();
    }
    f.close();
    mShellKt::CloseObjects(db);
    QFile::rename(out + QStringLiteral(".part"), out);
}

} // namespace
