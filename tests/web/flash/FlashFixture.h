#pragma once
// A data folder with the main database and a small player set of the test's own:
// Option\tp_appli\basic01\c_basic01.pos with chintai\ (an empty c_basic01.swf,
// c_basic01_bg.jpg, param.ini when asked, icons\ with background.jpg and the five
// placeholders), and a manager over Temp\flash.

#include <QColor>
#include <QImage>
#include <QLockFile>

#include "core/config/SettingsFile.h"
#include "core/config/cImageObject.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/VbError.h"
#include "platform/os/AppEnv.h"
#include "web/WebFixture.h"
#include "web/flash/cHpFlashManager.h"

namespace WebTest {

class FlashFixture : public WebFixture {
protected:
    void SetUp() override {
        WebFixture::SetUp();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return MsgBox::vbOK;
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        WebFixture::TearDown();
    }

    static QString set() { return QStringLiteral("Option/tp_appli/basic01/"); }
    // A JPEG of one colour.
    void picture(const QString& relative, int w, int h, QColor colour = Qt::red) {
        QDir().mkpath(QFileInfo(folder.path(relative)).absolutePath());
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(folder.path(relative), "JPEG", 95));
    }
    void playerSet(const QString& name = QStringLiteral("c_basic01")) {
        touch(set() + name + QStringLiteral(".pos"), "pos");
        touch(set() + QStringLiteral("chintai/") + name + QStringLiteral(".swf"), "");
        picture(set() + QStringLiteral("chintai/") + name + QStringLiteral("_bg.jpg"), 630, 300, Qt::gray);
        picture(set() + QStringLiteral("chintai/icons/background.jpg"), 270, 200, Qt::blue);
        for (const char* icon : {"nowprinting", "member", "business", "sold", "stop"})
            picture(set() + QStringLiteral("chintai/icons/") + QString::fromLatin1(icon) + QStringLiteral(".jpg"), 270, 200, Qt::green);
    }
    QString posPath(const QString& name = QStringLiteral("c_basic01")) const {
        return AppFolder() + QStringLiteral("Option\\tp_appli\\basic01\\") + name + QStringLiteral(".pos");
    }
    // The manager as the output run prepares it.
    void prepare() {
        manager.SysPath = AppFolder() + QStringLiteral("system\\SysHp.ini");
        manager.ReadParam();
        manager.setWorkPath(AppFolder() + QStringLiteral("Temp\\flash"));
    }
    void writeList(const QByteArray& bytes) { touch(QStringLiteral("Temp/flash/images0/imagelist.lst"), bytes); }
    QByteArray bytes(const QString& relative) const {
        QFile f(folder.path(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool exists(const QString& relative) const { return QFileInfo::exists(folder.path(relative)); }
    QStringList slideNames() {
        QStringList names;
        for (const auto& s : manager.ThumbList().GroupItems())
            names << s->Name();
        return names;
    }
    static QString sub(cGroupItem& slide, const char* name) {
        for (const auto& s : slide.SubItems())
            if (s->Name() == QLatin1String(name))
                return s->Value().toString();
        return {};
    }
    // A slide of the list as the builder adds it (picture in the store).
    cGroupItem& addSlide(const QString& file, int number = 0, int slot = 0) {
        picture(QStringLiteral("Temp/flash/images0/") + file, 64, 48);
        cGroupItems& slides = manager.ThumbList().GroupItems();
        const auto s = slides.Add(QString::number(slides.MaxProperty(2) + 1), file.section(u'.', 0, 0));
        s->setOrder(slides.MaxProperty(1) + 1);
        s->setNumber(number);
        s->setUsing(slot);
        s->setTag(file);
        s->setValue(manager.RegPath() + file);
        manager.CreateInformations(*s);
        return *s;
    }

    cHpFlashManager manager;
    QStringList boxes;
};

} // namespace WebTest
