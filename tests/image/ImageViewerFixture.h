/*
 * Runs the one dialog that dImageViewEx::instance() returns without a user, by replacing its
 * outside contacts with hooks and recorders. SetUp registers lambdas that capture the fixture and
 * gives the dialog known field values, so that nothing set by an earlier test leaks in. A test
 * then fills chosen and onShown, opens the dialog, and checks shown and the owner's calls. The
 * lambdas read these members when called, so a test may change them between openings. TearDown
 * must remove the hooks while the fixture still exists, as they hold its address.
 */
#pragma once
// The image view and edit dialog's test installation: a store context whose user may
// be limited to the property functions, a test owner that records the dialog's calls,
// and a fixture that answers the file dialogs and runs a hook once the dialog shows.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <functional>

#include "ImageFixture.h"
#include "core/accounts/cStoreContext.h"
#include "core/config/SettingsPaths.h"
#include "image/IImageBuildingOwner.h"
#include "image/IImageLinks.h"
#include "image/IImageOwner.h"
#include "image/viewer/dImageViewEx.h"
#include "platform/dialogs/FileChooser.h"

class ViewerStore : public cStoreContext {
public:
    bool CheckBukkenOnlyAuthority() const override { return propertyOnly; }
    bool propertyOnly = false;
};

class TestOwner : public QWidget, public IImageOwner, public IImageBuildingOwner {
public:
    // Number 1234, slot 2, class 0, bit "a" and action "b" are recorded as "code 1234 2 0 a b";
    // the last flag is left out of the text.
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& action,
                         bool) override {
        calls << QStringLiteral("code %1 %2 %3 %4 %5").arg(number).arg(slot).arg(cls).arg(bit, action);
    }
    void UpdateGazouScroll_Add(qint32 number, qint32 slot) override {
        calls << QStringLiteral("add %1 %2").arg(number).arg(slot);
    }
    void UpdateGazouScroll_Delete(qint32 number, qint32 slot, bool) override {
        calls << QStringLiteral("delete %1 %2").arg(number).arg(slot);
    }
    void UpdateDragAndDropScroll_Add(int, bool, const QString&) override {}
    void HenshubiUpdate(bool) override {}
    bool PlanExists(qint32, qint32, qint32, bool, qint32) override { return planExists; }
    // The call is recorded before the hook runs, so it stays in the list even when onMail throws.
    void MailMessage(const QString& path) override {
        calls << QStringLiteral("mail ") + path;
        if (onMail)
            onMail();
    }
    void SetTouUpdateTime(qint32 building) override { calls << QStringLiteral("building %1").arg(building); }
    std::function<void()> onMail;
    QStringList calls;
    bool planExists = false;
};

class ImageViewerTest : public ImageDbFixture {
protected:
    void SetUp() override {
        ImageDbFixture::SetUp();
        setStoreContext(&store);
        ini = SettingsPaths::sysDatFile();
        // Creates the folder of the settings file, not the file itself.
        QDir().mkpath(QFileInfo(AppEnv::nativePath(ini)).absolutePath());
        FileChooser::setHandler([this](const FileChooser::OpenRequest&) { return chosen; });
        dImageViewEx::setShownHook([this](dImageViewEx& d) {
            ++shown;
            if (onShown)
                onShown(d);
        });
        dImageViewEx& d = dImageViewEx::instance();
        d.SystemDataFile = ini;
        d.Number = 1234;
        d.Class = 0;
        d.ImgUpload = false;
        d.ImgMember = 0;
        d.AllowExifLatLong = false;
        d.InitDirectory = QStringLiteral("/start/");
    }
    void TearDown() override {
        dImageViewEx::setShownHook({});
        FileChooser::setHandler({});
        IImageLinks::setInstance(nullptr);
        setStoreContext(nullptr);
        ImageDbFixture::TearDown();
    }
    // A picture file under the installation; returns its native path.
    QString picture(const QString& relative, int w, int h, const char* format = "JPEG") {
        const QString p = native(relative);
        QDir().mkpath(QFileInfo(p).absolutePath());
        // An EXPECT, because the ASSERT macros return without a value and do not compile in a
        // function returning QString.
        EXPECT_TRUE(QImage(w, h, QImage::Format_RGB32).save(p, format));
        return p;
    }
    // The slot file of a property photo slot (unpublished: Jpeg\<slot>\).
    QString slotFile(int slot) {
        return picture(QStringLiteral("Jpeg\\%1\\1234p%1.jpg").arg(slot), 40, 30);
    }
    bool visible(dImageViewEx& d, const char* id) { return d.tool(QString::fromLatin1(id))->isVisible(); }
    bool enabled(dImageViewEx& d, const char* id) { return d.tool(QString::fromLatin1(id))->isEnabled(); }

    ViewerStore store;
    QString ini;
    // The answer to the file dialog, empty until a test sets it.
    QString chosen;
    int shown = 0;
    std::function<void(dImageViewEx&)> onShown;
};
