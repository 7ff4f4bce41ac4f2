/*
 * Drives the real output window over a temporary data folder while the operating system side is
 * replaced. RecordingLauncher takes the place of the shared Launcher, so each program or document
 * the window starts ends up in lists, and TestPlacementPut decides which client program counts as
 * found. A test adjusts the settings, rows and templates first, then calls open(), changes options
 * on the window, calls run(), and finally looks at the written files, the status text and the
 * launcher's lists. The settings are shared between tests, so SetUp gives them known values.
 */
#pragma once
// The page output window offscreen over a data folder with two properties, the three
// page templates, the icons and a recording launcher (the outside programs it starts).

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>

#include "agent/AgentRecordFixture.h"
#include "core/config/ConfigSetting.h"
#include "exchange/placement/fPlacementPut.h"
#include "platform/os/Launcher.h"
#include "platform/text/TextCodec.h"

// Records every start; starts nothing.
class RecordingLauncher : public Launcher {
public:
    // Installs itself as the shared launcher, and the destructor takes it out again. Only one
    // should live at a time, since destroying a second one would leave the first uninstalled. As a
    // member of the fixture it is in place before SetUp and until after TearDown.
    RecordingLauncher() { Launcher::setInstance(this); }
    ~RecordingLauncher() override { Launcher::setInstance(nullptr); }
    struct Start {
        QString program;
        QStringList arguments;
        QProcessEnvironment environment;
    };
    QList<Start> started;
    QStringList documents;
    QStringList missing;  // programs that fail to start
    QList<bool> underHourglass;  // per start and document: whether the run's hourglass was on

    // The start is recorded even if it is meant to fail, so a test can still see the attempt. 0
    // reports the failure to the caller; 4242 merely has to be something other than 0.
    qint64 startProgram(const QString& program, const QStringList& arguments, const QString&) override {
        started.append({program, arguments, {}});
        notePointer();
        return missing.contains(program) ? 0 : 4242;
    }
    qint64 startProgramWithEnvironment(const QString& program, const QStringList& arguments, const QString&,
                                       const QProcessEnvironment& environment) override {
        started.append({program, arguments, environment});
        notePointer();
        return missing.contains(program) ? 0 : 4242;
    }
    bool openUrl(const QUrl&) override { return false; }
    bool openDocument(const QString& path) override {
        documents << path;
        notePointer();
        return true;
    }

private:
    // Called from inside each start, because the pointer has to be looked at while the run is
    // still going on. overrideCursor() is null when no override is set, hence the check before
    // shape().
    void notePointer() {
        const QCursor* c = QApplication::overrideCursor();
        underHourglass << (c != nullptr && c->shape() == Qt::WaitCursor);
    }
};

// The window with the one FTP client program that exists (an outside program); any other
// path is not found.
class TestPlacementPut : public fPlacementPut {
public:
    using fPlacementPut::fPlacementPut;
    // Can be changed after open(), which is how a test makes the program disappear for one case.
    // FindProgram compares the whole path, so the disk isn't consulted.
    QString uploader = QStringLiteral("/opt/q5/q5_ftp");

protected:
    QString FindProgram(const QString& name) const override { return name == uploader ? uploader : QString(); }
};

class PlacementPutTest : public AgentRecordTest {
protected:
    void SetUp() override {
        AgentRecordTest::SetUp();
        ConfigSetting.Company = QStringLiteral("A&B");
        ConfigSetting.HostNamePm = QStringLiteral("placement");
        ConfigSetting.FilePath = QStringLiteral("/opt/q5/q5_ftp");
        ConfigSetting.CommandLine.clear();
        ConfigSetting.UseFtpClientPm = 0;
        ConfigSetting.OuterFtpCmdPm.clear();
        // The two properties lie in different tables, so a page with both proves that both are
        // read. The name <b> shows whether values are escaped on their way into the page.
        db.execute(u"INSERT INTO T_取扱物件 (物件番号,種別,物件分類,物件名) VALUES (7,0,0,'<b>')"_qs);
        db.execute(u"INSERT INTO T_不要物件 (物件番号,種別,物件分類,物件名) VALUES (9,0,3,'P9')"_qs);
        writeTemplates(u"<html>[[ %会社名% ]]|[[ %ITEMS% ]]|[[ %VALUE% ]]</html>"_qs);
        QDir().mkpath(folder.path(u"Icon"_qs));
        writeFile(u"Icon/pdficon_small.gif"_qs, "GIF");
        writeFile(u"Icon/get_adobe_reader.png"_qs, "PNG");
    }
    void TearDown() override {
        // A test that deletes the window itself must set w to null afterwards, or this would
        // delete it twice. Deleting a null pointer does nothing.
        delete w;
        ConfigSetting.Company.clear();
        ConfigSetting.HostNamePm.clear();
        ConfigSetting.CommandLine.clear();
        ConfigSetting.FilePath.clear();
        AgentRecordTest::TearDown();
    }

    // ASSERT_TRUE only leaves this helper, and needs it to return void; the calling test carries
    // on after such a failure.
    void writeFile(const QString& relative, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(folder.path(relative)).path());
        QFile f(folder.path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Only the frame differs between tests. The heading and row templates stay fixed, and the row
    // carries the colour and name placeholders that the page checks depend on.
    void writeTemplates(const QString& frame) {
        writeFile(u"Temp/TempPlace/placement_f.txt"_qs, TextCodec::toCp932(frame));
        writeFile(u"Temp/TempPlace/placement_i.txt"_qs, TextCodec::toCp932(u"<tr><th>名</th></tr>"_qs));
        writeFile(u"Temp/TempPlace/placement_v.txt"_qs,
                  TextCodec::toCp932(u"<tr class=\"[[ %BG_COLOR% ]]\"><td>[[ %物件名% ]]</td></tr>"_qs));
    }
    // A file that isn't there reads as <missing>, so it can't pass for an empty one in a
    // comparison.
    QByteArray read(const QString& relative) const {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString page() const { return TextCodec::fromCp932(read(u"Placement/placement.htm"_qs)); }

    // The window opened with numbers, set to mode and no PDFs.
    TestPlacementPut* open(const QStringList& numbers, int mode = 2) {
        // w is replaced without deleting the window it held, so a test that opens several must
        // delete each one first. The numbers are handed over before Form_Load.
        w = new TestPlacementPut();
        w->setNumbers(numbers);
        w->Form_Load();
        w->show();
        // A negative mode clicks nothing and leaves the option that the window itself came up
        // with.
        if (mode >= 0)
            radio(u"opHp"_qs, mode)->click();
        radio(u"opPdf"_qs, 1)->click();
        return w;
    }
    // The options are control arrays whose members are named with their index, such as opHp(2).
    QRadioButton* radio(const QString& name, int i) const {
        return w->ctl<QRadioButton>(name + u'(' + QString::number(i) + u')');
    }
    void run() { w->ctl<QPushButton>(u"pbHPout"_qs)->click(); }

    TestPlacementPut* w = nullptr;
    RecordingLauncher launcher;
};
