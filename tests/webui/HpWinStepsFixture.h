/*
 * Gives tests a window whose file writes and flash manager can be swapped per test, and a fixture
 * that builds it, fills the data folder and reads the results back. The window's two overrides
 * consult public members at the moment a step runs, so a test sets them before calling the step.
 * Without them the base class behaviour applies. The fixture owns the window from set-up to
 * tear-down, and the log helpers work as a pair, sharing one path.
 */
#pragma once
// The output window with its deletion, picture and list steps as written (not
// recorded), reachable from the tests, over the data folder of HpWinFixture; helpers
// for small site trees, pictures and the text log.

#include <QDirIterator>
#include <QImage>
#include <QRandomGenerator>

#include "core/log/cLogger2.h"
#include "platform/image/PictureOps.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "web/flash/cHpFlashManager.h"
#include "webui/HpWinFixture.h"

namespace HpWinTest {

class StepHpWin : public fHpWin {
public:
    using fHpWin::fHpWin;
    using fHpWin::ConfirmHpExpert;
    using fHpWin::ConvertMobilePicture;
    using fHpWin::DeleteBukkenPhPic;
    using fHpWin::DeletePhFile;
    using fHpWin::FindFolderJpeg;
    using fHpWin::FuncChangeHpProcess;
    using fHpWin::HtmlDel;
    using fHpWin::IsLineUnchanged;
    using fHpWin::NewUpLoadDelete;
    using fHpWin::PhHtmlDel;
    using fHpWin::PhPicDel;
    using fHpWin::PhPicDelRemoved;
    using fHpWin::ResizePictureToWidth;
    using fHpWin::ConfirmScriptFile;
    using fHpWin::MakeComInfoScriptFile;
    using fHpWin::MakeHpFlash;
    using fHpWin::MakeKiboScriptFile;
    using fHpWin::MakeMemberGif;
    using fHpWin::MakeSearchCGIData;
    // A write of a file whose name ends so fails.
    QString failFor;
    // Left empty, the window makes its usual manager; otherwise this is called anew for each
    // request and the caller owns the result.
    std::function<std::unique_ptr<cHpFlashManager>()> flash;
    // The index must be that of an existing button: 2 looks up "OpPicConv(2)", and the result is
    // used without a null check.
    void setPicConv(int index) { findChild<QRadioButton*>(QStringLiteral("OpPicConv(%1)").arg(index))->setChecked(true); }

protected:
    void saveWhole(const QString& path, const QByteArray& bytes) override {
        // Thrown before the base write, so a file already at that path keeps its old content. The
        // match is on the end of the path: "a.html" also stops "data.html".
        if (!failFor.isEmpty() && path.endsWith(failFor))
            throw VbError(75, VbError::describe(75), QStringLiteral("test"));
        fHpWin::saveWhole(path, bytes);
    }
    std::unique_ptr<cHpFlashManager> NewFlashManager() override { return flash ? flash() : fHpWin::NewFlashManager(); }
};

class HpWinSteps : public HpWinFixture {
protected:
    void SetUp() override {
        HpWinFixture::SetUp();
        steps = new StepHpWin();
        stepWindow = steps;
    }
    void TearDown() override {
        Logger().setAllowOutput(false);
        // The QPointer turns null if the window was already destroyed during the test, which makes
        // this delete harmless; the raw pointer would dangle.
        delete stepWindow.data();
        HpWinFixture::TearDown();
    }
    // Every file under the folder (relative, '/'), sorted.
    QStringList files(const QString& relative = QStringLiteral("Html")) const {
        QStringList list;
        const QString root = folder.path(relative);
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        // Cutting the root and its slash turns "<root>/kaiin/x.html" into "kaiin/x.html". The sort
        // is needed because the iterator promises no order.
        while (it.hasNext())
            list << it.next().mid(root.size() + 1);
        list.sort();
        return list;
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(folder.path(relative)); }
    void readOnly(const QString& relative) {
        QFile::setPermissions(folder.path(relative), QFileDevice::ReadOwner | QFileDevice::ReadUser);
    }
    // A JPEG of noise (large for its size) or of one colour (small).
    void picture(const QString& relative, int w, int h, bool noise = true, const char* format = "JPG") {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        if (noise)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    image.setPixel(x, y, QRandomGenerator::global()->generate());
        const QString path = folder.path(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (QByteArray(format) == "GIF")
            ASSERT_TRUE(PictureOps::saveGif(image, path, QStringLiteral("test"))) << relative.toStdString();
        else
            ASSERT_TRUE(image.save(path, format, 95)) << relative.toStdString();
    }
    QSize sizeOf(const QString& relative) const { return QImage(folder.path(relative)).size(); }
    // A file that cannot be opened gives the same empty result as an empty one.
    QByteArray bytes(const QString& relative) const {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void startLog() {
        logPath = AppFolder() + QStringLiteral("steps.log");
        Logger().setOutputPath(logPath);
        Logger().setOutputLevel(cLogger2::Debug);
        // Switched on last, once path and level are set.
        Logger().setAllowOutput(true);
    }
    QString logText() const {
        QFile f(AppEnv::nativePath(logPath));
        return f.open(QIODevice::ReadOnly) ? TextCodec::fromCp932(f.readAll()) : QString();
    }

    StepHpWin* steps = nullptr;
    QPointer<StepHpWin> stepWindow;
    QString logPath;
};

} // namespace HpWinTest
