// Map points and objects, the installed map products and the map-control check, over
// registry and settings files made here.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "core/config/MapSetting.h"
#include "core/config/SettingsPaths.h"
#include "core/os/cRegistry.h"
#include "map/MapControlFiles.h"
#include "map/cGeoobjectList.h"
#include "map/cGeopointList.h"
#include "map/cMappleRegister.h"
#include "map/cPAtlasListEx.h"
#include "map/cPAtlasMapsRegister.h"
#include "map/cPAtlasOcxChecker.h"
#include "map/mPAtlasOcxHelper.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/os/Launcher.h"
#include "platform/vb/VbError.h"
#include "ui/ChoiceView.h"
#include "support/RefusedSettings.h"
#include "support/TempAppFolder.h"

namespace {

// Missing parent folders are made first, and an existing file is cut to the new bytes. The data
// reaches the disk when f closes at the end of the call. A failed ASSERT leaves only this helper,
// so the calling test runs on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Sets a single string value under root and key, using a fresh cRegistry each time so that nothing
// carries over from an earlier call. The key is set before the value name and text, and SetString
// reports success as 0.
void setRegistry(quint32 root, const QString& key, const QString& name, const QString& value) {
    cRegistry r;
    r.setRegKey(root);
    r.setSubKey(key);
    r.SetSubKey();
    r.setValueName(name);
    r.setSetValue(value);
    ASSERT_EQ(r.SetString(), 0);
}

// Turns a thrown VbError into its number so that a test can compare it in one line. 0 means that
// nothing was thrown; an exception of another type passes through and fails the test.
int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VbError& e) {
        return e.number();
    }
    return 0;
}

// Gives each test its own application folder and catches message boxes, so no test waits for a
// user. Tests read the boxes back from the list and choose the reply through answer.
class MapTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(app.path(QStringLiteral("system")));
        // The handler captures the fixture, not a copy of answer, so a test can change the reply
        // between two calls.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answer;
        });
    }
    // Handler and instances are shared by the whole process. They are reset here, while the
    // fixture's members still exist, so that the next test does not reach objects of this one.
    // Clearing the ini cache keeps settings read here from showing up there.
    void TearDown() override {
        MsgBox::setHandler({});
        MapControlFiles::setInstance(nullptr);
        Launcher::setInstance(nullptr);
        IniFile::clearCache();
    }
    // Installs a ProAtlas product: its registry key naming a settings file with a
    // package and a search folder holding search.ini.
    QString install(const QString& code, const QString& key = {}) {
        // For PROATLASW2 this is products/PROATLASW2/ below the test folder. The trailing slash
        // matters, because the paths below and in the callers are made by plain joining.
        const QString dir = app.folder() + QStringLiteral("products/") + code + QLatin1Char('/');
        const QString search = dir + QStringLiteral("search");
        QDir().mkpath(search);
        const QString ini = dir + QStringLiteral("product.ini");
        // Both package entries are written with different values, so a test can tell which one was
        // read: PROATLASW2 is expected to give PROATLASW2.pkg, PROATLASSV to give vec.pkg.
        writeFile(ini, "[GeoDrive]\r\nMapPackage=" + code.toLatin1() + ".pkg\r\nVecPackage=vec.pkg\r\n[SearchCtrl]\r\nSearchIni=" +
                           search.toLatin1() + "\r\n");
        writeFile(dir + QStringLiteral("norm/n.dat"));
        // NORMARIZE names a file inside norm rather than the folder, which lets a test check that
        // the register cuts it down to the folder.
        writeFile(search + QStringLiteral("/search.ini"),
                  "[SEARCHDATA]\r\nCHOMOKUDAT=addr.dat\r\nPINPOINTDAT=pin.dat\r\nNORMARIZE=" + dir.toLatin1() + "norm/n.dat\r\n");
        setRegistry(RegistryStore::HKEY_LOCAL_MACHINE, key.isEmpty() ? QStringLiteral("SOFTWARE\\ALPS\\") + code : key,
                    QStringLiteral("inifile"), ini);
        return dir;
    }

    TempAppFolder app;
    QList<MsgBox::Request> boxes;
    // Read at the moment a box comes up. The default declines, so a test that wants consent has to
    // set vbYes first.
    int answer = MsgBox::vbNo;
};

} // namespace

TEST(MapPoints, PointAndObjectLists) {
    cGeopointList list;
    cGeopoint p;
    // The empty key comes twice on purpose: points without a key do not clash with each other. The
    // index 99 set on each is replaced by the list's own running number, 0, 1 and 2.
    for (const char* key : {"p0", "", ""}) {
        p.setKey(QString::fromLatin1(key));
        p.setIndex(99);
        list.Add(p);
    }
    EXPECT_EQ(list.Item(0)->Index(), 0);
    EXPECT_EQ(list.Item(2)->Index(), 2);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Clear removes the points but does not restart the numbering, so the next point gets index 3
    // although it is the first in the list.
    EXPECT_EQ(list.MaxIndex(), 3);

    p.setKey(QStringLiteral("KEYA"));
    p.setID(15);
    p.setThumbnail(QStringLiteral("thumb"));
    list.Add(p);
    EXPECT_EQ(list.Item(0)->Index(), 3);
    p.setID(16);   // the caller's later change stays with the caller
    EXPECT_EQ(list.Item(0)->ID(), 15);
    // p still has the key KEYA, so the second Add fails with 457, the duplicate key error. The
    // failed call uses up no number: MaxIndex stays at 4, the value after KEYA's 3.
    EXPECT_EQ(errorOf([&] { list.Add(p); }), 457);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.MaxIndex(), 4);

    p.setKey(QStringLiteral("b"));
    list.Add(p);
    // As the rows show, field 0 searches the key, 1 the index, 2 the ID and 4 the thumbnail. Mode
    // 0 compares exactly, while mode 1 ignores letter case and outer blanks.
    struct Case {
        int field;
        QVariant value;
        int mode;
        bool found;
    };
    // For the ID a text counts by its leading number, so "15abc" finds 15, while "abc" matches
    // neither 15 nor 16. Fields 5 and -1 find nothing and raise no error.
    const Case cases[] = {
        {0, QStringLiteral(" keya "), 1, true}, {0, QStringLiteral(" keya "), 0, false}, {0, QStringLiteral("KEYA"), 0, true},
        {2, QStringLiteral("15abc"), 0, true},   {2, 15, 1, true},                      {2, QStringLiteral("abc"), 0, false},
        {1, QStringLiteral("3"), 0, true},       {4, QStringLiteral("THUMB"), 1, true}, {5, QStringLiteral("KEYA"), 1, false},
        {-1, QStringLiteral("KEYA"), 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.Find(c.field, c.value, c.mode) != nullptr, c.found) << c.field << " " << c.value.toString().toStdString();
    // Point b has ID 16 and is in the list too, so this shows that the right point came back and
    // not just some point.
    EXPECT_EQ(list.Find(2, QStringLiteral("15abc"), 0)->Key(), QStringLiteral("KEYA"));

    // Setting the flag on the list passes it on to the points it holds, which the loop reads back
    // one by one.
    list.setFlag(true);
    for (const auto& point : list)
        EXPECT_TRUE(point->Flag());
    list.Item(0)->setTag(QStringLiteral("changed"));   // acts on the stored copy
    EXPECT_EQ(list.Find(0, QStringLiteral("KEYA"), 0)->Tag(), QStringLiteral("changed"));

    // Remove counts from 1, while Item and RemoveAt count from 0. With KEYA and b in the list,
    // Remove(1) takes out KEYA and leaves b at Item(0).
    list.Remove(1);
    EXPECT_EQ(list.Item(0)->Key(), QStringLiteral("b"));
    list.RemoveAt(0);
    EXPECT_EQ(list.Count(), 0);
    // A position outside the list gives error 5, an invalid argument. A text instead of a number
    // gives 13, a type mismatch, because this list is not looked up by key.
    EXPECT_EQ(errorOf([&] { list.Item(0); }), 5);
    EXPECT_EQ(errorOf([&] { list.Item(QStringLiteral("x")); }), 13);

    // Unlike the point list, this one counts positions and indexes from 1 and also accepts a key
    // in Item and Remove.
    cGeoobjectList objects;
    for (const char* step : {"50", "100", "200"})
        objects.Add(QString::fromLatin1(step), QString::fromLatin1(step));
    EXPECT_EQ(objects.Item(1)->Index(), 1);
    EXPECT_EQ(objects.Item(QStringLiteral("50"))->Name(), QStringLiteral("50"));
    EXPECT_EQ(objects.Item(3)->Key(), QStringLiteral("200"));
    EXPECT_EQ(errorOf([&] { objects.Add(QStringLiteral("50"), QStringLiteral("again")); }), 457);
    objects.Remove(QStringLiteral("100"));
    objects.Add(QStringLiteral("400"), QStringLiteral("400"));
    // The numbers 1 to 3 went to 50, 100 and 200. The refused duplicate took none and the removed
    // 100 does not give its number back, so the new object gets 4.
    EXPECT_EQ(objects.Item(QStringLiteral("400"))->Index(), 4);
}

// With an empty registry the list still offers two rows, neither of which needs a product. The
// wanted code matches no row, so the first one is checked and MapCode comes back empty rather than
// keeping the code that was set.
TEST_F(MapTest, NothingInstalledOffersNoMapAndTheDrawnMap) {
    ChoiceTree view;
    cPAtlasListEx list;
    list.setSourceListView(&view);
    list.setMapCode(QStringLiteral("PROATLASW2"));
    list.Refresh();
    ASSERT_EQ(view.topLevelItemCount(), 2);
    EXPECT_EQ(view.topLevelItem(0)->text(0), QStringLiteral("（使用しない）"));
    EXPECT_EQ(view.topLevelItem(1)->text(0), QStringLiteral("簡易地図（背景地図なし）"));
    EXPECT_EQ(view.topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list.MapCode(), QString());
    EXPECT_EQ(list.CashSize(), 10000);
}

TEST_F(MapTest, InstalledProductsAreListedAndPicked) {
    const QString w2 = install(QStringLiteral("PROATLASW2"));
    install(QStringLiteral("PROATLASW3"));
    const cPAtlasMapsRegister reg;
    // The register has an entry for each product it knows, installed or not, so two installed
    // products still give four. Entries that are not installed have empty values.
    EXPECT_EQ(reg.Count(), 4);
    const auto item = reg.Item(QStringLiteral("PROATLASW2"));
    // Positions start at 1, and they follow the register's fixed order, not the order of
    // installation: W2 was installed first here and is third.
    EXPECT_EQ(item->Index(), 3);
    EXPECT_EQ(item->Package(), QStringLiteral("PROATLASW2.pkg"));
    EXPECT_EQ(item->Address(), QStringLiteral("addr.dat"));
    EXPECT_EQ(item->Normalize(), w2 + QStringLiteral("norm/"));   // a file names its folder
    EXPECT_EQ(reg.Item(1)->Package(), QString());                 // SV is not installed
    // An unknown code raises error 5 instead of returning an empty entry, so callers must ask only
    // for codes of this register.
    EXPECT_EQ(errorOf([&] { reg.Item(QStringLiteral("MAPPLE")); }), 5);

    ChoiceTree view;
    cPAtlasListEx list;
    list.setSourceListView(&view);
    // The spy is connected before Refresh, so the later count of 0 shows that filling the list and
    // checking the first choice send no signal. Only a change to a box afterwards does.
    QSignalSpy picked(&list, &cPAtlasListEx::MapItemSelected);
    // The code is given in lower case to show that matching ignores case; MapCode then returns the
    // register's own spelling.
    list.setMapCode(QStringLiteral("proatlasw2"));
    list.Refresh();
    QStringList rows;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        rows << view.topLevelItem(i)->text(0);
    // Products that are not installed get no row. The installed ones stand between the two fixed
    // rows, with W3 above W2.
    EXPECT_EQ(rows, QStringList({"（使用しない）", "プロアトラスＷ３", "プロアトラスＷ２", "簡易地図（背景地図なし）"}));
    EXPECT_EQ(list.MapCode(), QStringLiteral("PROATLASW2"));
    EXPECT_EQ(view.topLevelItem(2)->checkState(0), Qt::Checked);
    EXPECT_EQ(list.Package(), QStringLiteral("PROATLASW2.pkg"));
    EXPECT_EQ(picked.count(), 0);

    // Unchecking the chosen row checks it again and reports it.
    view.topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    // One row must stay chosen, so a click on the checked row cannot clear it. It still counts as
    // a pick, and the signal carries the same code again.
    EXPECT_EQ(view.topLevelItem(2)->checkState(0), Qt::Checked);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toString(), QStringLiteral("PROATLASW2"));

    // Picking "no map" empties the paths; the boxes act as one choice.
    view.topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(list.MapCode(), QString());
    EXPECT_EQ(list.Package(), QString());
    // Checking one row unchecks the former one, which gives the check boxes the behaviour of radio
    // buttons.
    EXPECT_EQ(view.topLevelItem(2)->checkState(0), Qt::Unchecked);
}

TEST_F(MapTest, SvFallbackKeyAndMapple) {
    EXPECT_FALSE(cPAtlasMapsRegister::IsInstall(QStringLiteral("PROATLASSV")));
    // This key exists but names no settings file, so the product has to be found through the
    // SOFTWARE\ALPS key that install writes next.
    setRegistry(RegistryStore::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Alps_Mapping_K.K.\\PROATLASSV"),
                QStringLiteral("inifile"), QString());
    install(QStringLiteral("PROATLASSV"), QStringLiteral("SOFTWARE\\ALPS\\PROATLASSV"));
    EXPECT_TRUE(cPAtlasMapsRegister::IsInstall(QStringLiteral("PROATLASSV")));
    // The SV product takes its package from VecPackage; the PROATLASSV.pkg in the same file is
    // passed over.
    EXPECT_EQ(cPAtlasMapsRegister().Item(1)->Package(), QStringLiteral("vec.pkg"));

    EXPECT_FALSE(cMappleRegister::CheckMappleInstall());
    const QString exeDir = app.folder() + QStringLiteral("mapple");
    // The program file is there before any key is written, so the results below depend on the
    // registry keys alone.
    writeFile(exeDir + QStringLiteral("/mapple.exe"));
    const QString base = QStringLiteral("Software\\Super Mapple\\");
    setRegistry(RegistryStore::HKEY_LOCAL_MACHINE, base + QStringLiteral("version 9\\Mapple\\App"), QStringLiteral("path"), exeDir);
    setRegistry(RegistryStore::HKEY_LOCAL_MACHINE, base + QStringLiteral("version 9\\Mapple\\App"), QStringLiteral("exe"),
                QStringLiteral("mapple.exe"));
    EXPECT_FALSE(cMappleRegister::CheckMappleInstall());   // "version" in lower case does not count
    setRegistry(RegistryStore::HKEY_LOCAL_MACHINE, base + QStringLiteral("Version 10\\Mapple\\App"), QStringLiteral("path"), exeDir);
    setRegistry(RegistryStore::HKEY_LOCAL_MACHINE, base + QStringLiteral("Version 10\\Mapple\\App"), QStringLiteral("exe"),
                QStringLiteral("mapple.exe"));
    // The "version 9" key is still present and does not get in the way: one key with the right
    // spelling and an existing program is enough.
    EXPECT_TRUE(cMappleRegister::CheckMappleInstall());
}

namespace {

// The control files of a test: the checked table in folders of the test.
class FakeFiles : public MapControlFiles {
public:
    QString root;
    QMap<QString, QString> versions;     // native path -> version
    QMap<QString, QString> registered;   // clsid -> path
    // Counts version lookups, so a test can show that a check ended before it looked at a file. It
    // is mutable because fileVersion is const.
    mutable int versionReads = 0;
    // Each row gives a product group, a file, whether it belongs in the system folder instead of
    // the common one, and its class ID if it has one. Checks report the files in this order, which
    // the tests rely on.
    QList<Row> table() const override {
        return {{QStringLiteral("PROATLASSV"), QStringLiteral("geoframework.ocx"), false, QStringLiteral("{SV-1}"), true},
                {QStringLiteral("PROATLASSV"), QStringLiteral("geoframework.rdv"), false, QString(), false},
                {QStringLiteral("PROATLASW3"), QStringLiteral("libbz2.dll"), true, QString(), false},
                {QStringLiteral("PROATLASW3"), QStringLiteral("geocoder6c.dll"), false, QStringLiteral("{W3-1}"), true}};
    }
    QString programFilesFolder() const override { return root + QStringLiteral("progfiles"); }
    QString systemFolder() const override { return root + QStringLiteral("sys"); }
    QString sourceFolder() const override { return root + QStringLiteral("paocx\\"); }
    QString fileVersion(const QString& path) const override {
        ++versionReads;
        // The checker builds paths with backslashes and the tests fill the map with forward
        // slashes, so the path is converted before the lookup. A file not in the map has an empty
        // version.
        return versions.value(AppEnv::nativePath(path));
    }
    QString registeredPath(const QString& clsid) const override { return registered.value(clsid); }
};

// Notes the programs it is asked to start and starts none, so a test can prove that nothing was
// launched.
class RecordingLauncher : public Launcher {
public:
    QStringList started;
    qint64 startProgram(const QString& program, const QStringList&, const QString&) override {
        started << program;
        return 0;
    }
    bool openUrl(const QUrl&) override { return false; }
    bool openDocument(const QString&) override { return false; }
};

} // namespace

// Adds a folder of source files to the base fixture but installs none of them. Tests that need a
// complete installation call installAll and then spoil the part they are about.
class MapControlTest : public MapTest {
protected:
    void SetUp() override {
        // The base set-up comes first, and the fake files are put in place after it. The base
        // TearDown takes them out again.
        MapTest::SetUp();
        files.root = app.folder();
        MapControlFiles::setInstance(&files);
        for (const char* f : {"geoframework.ocx", "geoframework.rdv", "libbz2.dll", "geocoder6c.dll"})
            writeFile(app.folder() + QStringLiteral("paocx/") + QString::fromLatin1(f));
        // Only these two sources have a version. The .rdv file and libbz2.dll have none, so their
        // report lines show no number in brackets.
        files.versions[src(QStringLiteral("geoframework.ocx"))] = QStringLiteral("1.2.10.0");
        files.versions[src(QStringLiteral("geocoder6c.dll"))] = QStringLiteral("6.0.0.1");
    }
    QString src(const QString& file) const { return app.folder() + QStringLiteral("paocx/") + file; }
    QString common(const QString& file) const { return app.folder() + QStringLiteral("progfiles/ALPSMAP/common/") + file; }
    QString sys(const QString& file) const { return app.folder() + QStringLiteral("sys/") + file; }
    // Every file installed and current, the W3 control registered.
    void installAll() {
        for (const char* f : {"geoframework.ocx", "geoframework.rdv", "geocoder6c.dll"})
            writeFile(common(QString::fromLatin1(f)));
        writeFile(sys(QStringLiteral("libbz2.dll")));
        files.versions[common(QStringLiteral("geoframework.ocx"))] = QStringLiteral("1.2.10.0");
        files.versions[common(QStringLiteral("geocoder6c.dll"))] = QStringLiteral("6.0.0.1");
        // The registered path is in capitals, so the check passes only if it compares paths
        // without regard to letter case.
        files.registered[QStringLiteral("{W3-1}")] = common(QStringLiteral("geocoder6c.dll")).toUpper();
    }
    // Runs one Check and returns its report lines in the order they were sent. The signal is
    // connected before the call, because the lines arrive while Check is running.
    QStringList lines(cPAtlasOcxChecker& c, const QString& code, bool* result = nullptr) {
        QStringList out;
        QObject::connect(&c, &cPAtlasOcxChecker::ResultUpdate, [&](const QString& l) { out << l; });
        const bool r = c.Check(code);
        if (result)
            *result = r;
        return out;
    }
    FakeFiles files;
};

TEST_F(MapControlTest, CheckReportsEachFile) {
    installAll();
    // The last part of this test checks PROATLASW2, which is looked at only when that product is
    // installed.
    install(QStringLiteral("PROATLASW2"));
    QFile::remove(app.folder() + QStringLiteral("progfiles/ALPSMAP/common/geocoder6c.dll"));   // registered path then missing too
    writeFile(common(QStringLiteral("geocoder6c.dll")));

    struct Case {
        const char* name;
        QString destinationVersion;
        QString expected;
        bool result;
    };
    const Case cases[] = {
        {"older destination", QStringLiteral("1.2.9.0"), QStringLiteral("geoframework.ocx (1.2.10.0) --> NG (必要なファイルが不足しています)"), true},
        {"newer destination", QStringLiteral("1.2.11.0"), QStringLiteral("geoframework.ocx (1.2.10.0) --> OK (レジストリ未チェックモードです)"), false},
        {"no version", QString(), QStringLiteral("geoframework.ocx (1.2.10.0) --> NG (必要なファイルが不足しています)"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        files.versions[common(QStringLiteral("geoframework.ocx"))] = c.destinationVersion;
        // A new checker for each case, so that each one has a single collector connected to it.
        cPAtlasOcxChecker checker;
        bool result = false;
        const QStringList out = lines(checker, QStringLiteral("PASETUP"), &result);
        // PASETUP checks the files of both groups, hence one line for each of the four table rows.
        ASSERT_EQ(out.size(), 4);
        EXPECT_EQ(out[0], c.expected);
        EXPECT_EQ(out[1], QStringLiteral("geoframework.rdv --> OK (レジストリ未チェックモードです)"));
        EXPECT_EQ(out[2], QStringLiteral("libbz2.dll --> OK"));
        EXPECT_EQ(out[3], QStringLiteral("geocoder6c.dll (6.0.0.1) --> OK"));   // registered, letter case aside
        EXPECT_EQ(result, c.result);
    }

    // A registration elsewhere, and a source missing from paocx.
    files.versions[common(QStringLiteral("geoframework.ocx"))] = QStringLiteral("1.2.10.0");
    files.registered[QStringLiteral("{W3-1}")] = QStringLiteral("/elsewhere/geocoder6c.dll");
    QFile::remove(src(QStringLiteral("libbz2.dll")));
    QFile::remove(sys(QStringLiteral("libbz2.dll")));
    cPAtlasOcxChecker checker;
    bool result = false;
    // PROATLASW2 uses the table's PROATLASW3 group, so two files are reported instead of four. A
    // wrong registration is NG, which registering can cure; a missing source is ERR.
    const QStringList out = lines(checker, QStringLiteral("PROATLASW2"), &result);
    EXPECT_EQ(out, QStringList({QStringLiteral("libbz2.dll --> ERR (コピー元がpaocx\\にありません）"),
                                QStringLiteral("geocoder6c.dll (6.0.0.1) --> NG (レジストリへの再登録が必要です)")}));
    EXPECT_TRUE(result);
}

// A check of a product that is not installed, of no product or of an unknown code must end with
// false and without touching a file. The count of version reads proves the second part.
TEST_F(MapControlTest, ProductCodesSelectTheirGroupOnlyWhenInstalled) {
    cPAtlasOcxChecker checker;
    files.versionReads = 0;
    EXPECT_FALSE(checker.Check(QStringLiteral("PROATLASW2")));   // W2 is not installed
    EXPECT_FALSE(checker.Check(QString()));
    EXPECT_FALSE(checker.Check(QStringLiteral("MAPPLE")));
    EXPECT_EQ(files.versionReads, 0);
    // PASETUP skips the question whether a product is installed. Here no control file is in its
    // target folder, so there is work to do and the result is true.
    EXPECT_TRUE(checker.Check(QStringLiteral("PASETUP")));         // nothing installed yet
    EXPECT_EQ(checker.AlpsMapCommonPath(), app.folder() + QStringLiteral("progfiles\\ALPSMAP\\common\\"));

    EXPECT_EQ(cPAtlasOcxChecker::CompareVersion(QStringLiteral("1.2.10.0"), QStringLiteral("1.2.9.0")), 1);
    EXPECT_EQ(cPAtlasOcxChecker::CompareVersion(QStringLiteral("1.2.9.0"), QStringLiteral("1.2.10.0")), -1);
    EXPECT_EQ(cPAtlasOcxChecker::CompareVersion(QStringLiteral("1.2.9.0"), QStringLiteral("1.2.9.0")), 0);
    // Versions with different numbers of parts, here three against four, are not compared at all
    // and give -2.
    EXPECT_EQ(cPAtlasOcxChecker::CompareVersion(QStringLiteral("1.2.9"), QStringLiteral("1.2.9.0")), -2);
}

// The platform reads a file's version from the fixed part of its version resource; a file
// without one has none, and a check then counts it as missing.
TEST_F(MapControlTest, TheFileVersionComesFromTheVersionResource) {
    const auto withVersion = [](quint16 a, quint16 b, quint16 c, quint16 d) {
        // The length is passed because the text contains a zero byte, where a QByteArray made from
        // a plain C string would end.
        QByteArray bytes("MZ\x90\x00 some code and resources ", 30);
        bytes += QByteArray("\xBD\x04\xEF\xFE\x00\x00\x01\x00", 8);
        for (quint32 w : {quint32(a) << 16 | b, quint32(c) << 16 | d})
            for (int i = 0; i < 4; ++i)
                bytes += char((w >> (8 * i)) & 0xFF);
        return bytes + QByteArray(40, '\0');
    };
    // The base class itself is used here, not the fake, so real files are read.
    const MapControlFiles platform{};
    // The part 65535 shows that each part is read as unsigned 16 bits. The last case ends one byte
    // after the signature, so the reader must check the length before taking the version words.
    const struct {
        const char* name;
        QByteArray bytes;
        QString version;
    } cases[] = {
        {"full version", withVersion(1, 2, 10, 0), QStringLiteral("1.2.10.0")},
        {"wide parts", withVersion(6, 0, 65535, 301), QStringLiteral("6.0.65535.301")},
        {"no resource", QByteArray("MZ plain bytes"), QString()},
        {"signature cut short", QByteArray("\xBD\x04\xEF\xFE\x00\x00\x01\x00\x02", 9), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(src(QStringLiteral("probe.ocx")), c.bytes);
        EXPECT_EQ(platform.fileVersion(src(QStringLiteral("probe.ocx"))), c.version);
    }
    // A missing file gives an empty version just like one without a resource, and no error.
    EXPECT_EQ(platform.fileVersion(src(QStringLiteral("missing.ocx"))), QString());
}

// Regist must replace an outdated, write-protected control, keep the old one as a backup and carry
// on to the last file even when one cannot be registered.
TEST_F(MapControlTest, RegistCopiesWithABackupAndReportsWhatCannotBeRegistered) {
    installAll();
    files.versions[common(QStringLiteral("geoframework.ocx"))] = QStringLiteral("1.0.0.0");
    writeFile(common(QStringLiteral("geoframework.ocx")), "old");
    // The protection is set after the old content is written, since writeFile could not open the
    // file afterwards.
    QFile(common(QStringLiteral("geoframework.ocx"))).setPermissions(QFileDevice::ReadOwner);
    writeFile(src(QStringLiteral("geoframework.ocx")), "new");
    // With no registration left, the W3 control has to be registered although its file is current.
    files.registered.clear();
    cPAtlasOcxChecker checker;
    QStringList out;
    QObject::connect(&checker, &cPAtlasOcxChecker::ResultUpdate, [&](const QString& l) { out << l; });
    EXPECT_TRUE(checker.Regist(QStringLiteral("PASETUP")));   // the W3 control cannot be registered here
    QFile copy(common(QStringLiteral("geoframework.ocx")));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "new");
    // The backup lies beside the control, with the last letter of the extension replaced by an
    // underscore.
    QFile backup(common(QStringLiteral("geoframework.oc_")));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), "old");
    ASSERT_EQ(out.size(), 4);
    EXPECT_EQ(out[0], QStringLiteral("geoframework.ocx (1.2.10.0) --> OK"));
    // A failed registration adds a second line with the error number in brackets. Only the start
    // is compared, which leaves the wording of the message open.
    EXPECT_TRUE(out[3].startsWith(QStringLiteral("geocoder6c.dll (6.0.0.1) --> ERR\r\n【0】 ")));
}

TEST_F(MapControlTest, StartAndMainMenuChecks) {
    RecordingLauncher launcher;
    Launcher::setInstance(&launcher);
    // The platform's own table is empty: nothing is asked.
    MapControlFiles::setInstance(nullptr);
    mPAtlasOcxHelper::SetupPAMapsOCX(0, 0, false);
    QWidget menu;
    // The window is shown so that a later step can tell whether the helper closed it.
    menu.show();
    mPAtlasOcxHelper::CheckPAMapOCX(&menu, QStringLiteral("PROATLASW2"), 0, 0, false);
    EXPECT_TRUE(boxes.isEmpty());

    // With the test's table and the W2 product installed but its files missing.
    MapControlFiles::setInstance(&files);
    install(QStringLiteral("PROATLASW2"));
    // The program exists and is executable here, yet the Yes case below must report it as not
    // found: a copy in the data folder is not accepted.
    writeFile(app.folder() + QStringLiteral("PAOCX_setter"), "#!/bin/sh\n");   // planted in the data folder
    QFile(app.folder() + QStringLiteral("PAOCX_setter")).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner);
    MapSetting.Area = QStringLiteral("PROATLASW2");
    const QString sysEnv = SettingsPaths::userFile(QStringLiteral("SysEnv.ini"));

    answer = MsgBox::vbNo;
    mPAtlasOcxHelper::CheckPAMapOCX(&menu, MapSetting.Area, 0, 0, false);
    // Answering No gives two boxes, the question and then the notice that the map setting is being
    // changed to "not used".
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].buttons, MsgBox::vbYesNo | MsgBox::vbQuestion);
    EXPECT_TRUE(boxes[0].prompt.startsWith(QStringLiteral("プロアトラスＷ２(Ｗ３)を使用するには")));
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("地図コントロールファイルの登録を行わないとプロアトラスＷ２(Ｗ３)は使用できません。\r\n"
                                              "使用地図設定を「（使用しない）」に設定します。\r\n再度、環境設定で設定し直してください。"));
    EXPECT_EQ(MapSetting.Area, QString());
    // The file is read below with QFile and not through IniFile, to show that the cleared setting
    // reached the disk and not just the memory.
    IniFile::clearCache();
    QFile env(AppEnv::nativePath(sysEnv));
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    EXPECT_TRUE(env.readAll().contains("[MAP]"));
    env.close();

    // A settings file that refuses the cleared map setting says so; the question comes again next time.
    {
        // The braces limit the refusal to this block. The area is set again because the step
        // before emptied it, and the failed save adds a third box after the question and the
        // notice.
        RefusedSettingsFile refused(AppEnv::nativePath(sysEnv));
        boxes.clear();
        MapSetting.Area = QStringLiteral("PROATLASW2");
        mPAtlasOcxHelper::CheckPAMapOCX(&menu, MapSetting.Area, 0, 0, false);
        ASSERT_EQ(boxes.size(), 3);
        EXPECT_EQ(boxes[2].buttons, MsgBox::vbOKOnly | MsgBox::vbCritical);
        EXPECT_TRUE(boxes[2].prompt.startsWith(QStringLiteral("75\r\n"))) << boxes[2].prompt.toStdString();
    }

    boxes.clear();
    answer = MsgBox::vbYes;
    bool unloaded = false;
    mPAtlasOcxHelper::CheckPAMapOCX(&menu, QStringLiteral("PROATLASW2"), 0, 0, false, [&] { unloaded = true; });
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].prompt, QStringLiteral("PAOCX_setter.exeが見つかりません。"));
    // The callback and the closing of the menu belong to a successful start. When the program is
    // not found, neither may happen and the user stays in the menu.
    EXPECT_FALSE(unloaded);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(launcher.started.isEmpty());

    // The start-up question names the common folder; No goes on.
    boxes.clear();
    answer = MsgBox::vbNo;
    mPAtlasOcxHelper::SetupPAMapsOCX(0, 0, false);
    // At start-up a No brings no second box, unlike the check from the main menu.
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].prompt.contains(app.folder() + QStringLiteral("progfiles\\ALPSMAP\\common\\")));
}
