#pragma once
// A photo register on a temporary installation: the main database with 画像マスタ,
// picture files in the image store's folders, and an owner window that records the
// calls the photo register makes on it through its IImageOwner.

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

#include "../image/ImageFixture.h"
#include "image/IImageOwner.h"
#include "core/config/WindowPlacement.h"
#include "photo/fPictMast.h"
#include "photo/fPictMastRequest.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

// The property register as the photo register sees it: its IImageOwner, each call kept.
class PhotoOwner : public QWidget, public IImageOwner {
public:
    QStringList calls;
    void PictMast_Return() override {
        calls << QStringLiteral("PictMast_Return");
        setEnabled(true);
    }
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& act,
                         bool all) override {
        calls << QStringLiteral("UpdateGazouCode(%1,%2,%3,%4,%5,%6)")
                     .arg(number).arg(slot).arg(cls).arg(bit, act, all ? QStringLiteral("True") : QStringLiteral("False"));
    }
    void UpdateDragAndDropScroll_Add(int mode, bool action, const QString& slotList) override {
        // A slot list, when one is handed over, follows the two arguments: "(2,True,4,6)".
        calls << QStringLiteral("UpdateDragAndDropScroll_Add(%1,%2%3)")
                     .arg(mode)
                     .arg(action ? u"True" : u"False", slotList.isEmpty() ? QString() : u',' + slotList);
        if (onDragDropAdd)
            onDragDropAdd();
    }
    std::function<void()> onDragDropAdd;  // what the test looks at when the owner hears of an added image
    void UpdateGazouScroll_Add(qint32, qint32) override {}
    void UpdateGazouScroll_Delete(qint32, qint32, bool) override {}
    void HenshubiUpdate(bool) override {}
    bool PlanExists(qint32, qint32, qint32, bool, qint32) override { return false; }
    void MailMessage(const QString&) override {}
};

class PhotoFixture : public ImageDbFixture {
protected:
    void SetUp() override {
        ImageDbFixture::SetUp();
        fPictMast::registerWindow();
        WindowStateTable[fPictMast::kWindowEntry] = WindowPlacement{};
        owner = new PhotoOwner;
    }
    void TearDown() override {
        delete owner;   // takes its photo register along
        QApplication::processEvents();
        WindowRegistry::unregisterFactory(QStringLiteral("fPictMast"));
        ImageDbFixture::TearDown();
    }

    // A picture file of w x h in one colour (PNG unless the name says .jpg/.bmp).
    QString picture(const QString& relative, int w, int h, QColor colour = Qt::red) {
        const QString p = native(relative);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(colour);
        const QByteArray format = relative.endsWith(u".jpg") ? "JPG" : relative.endsWith(u".bmp") ? "BMP" : "PNG";
        EXPECT_TRUE(img.save(p, format.constData()));
        return relative;
    }
    // The file of a published, public slot of a class-0 property, with its row.
    void photo(qint32 number, int kind, int order, int w = 64, int h = 48) {
        row(number, kind, order, 1, 0);
        const QString slot = ImageObject().PictureFolder(qint16(kind), order);
        picture(QStringLiteral("Html\\%1\\%2p%1.jpg").arg(slot).arg(number), w, h);
    }

    fPictMast* open(qint32 number, int mode = 1) {
        fPictMastRequest r;
        r.Thums_BukkenNo = number;
        r.Thums_Esthwnd = owner;
        r.MasterCallMode = mode;
        r.ThumsPhotoArry = std::vector<bool>(20, true);
        r.ThumsPhotoKokai = std::vector<bool>(20, false);
        r.ThumsMadoriArry = std::vector<bool>(4, true);
        r.ThumsMadoriKokai = std::vector<bool>(4, false);
        owner->setEnabled(false);
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = owner}, r, w));
        return qobject_cast<fPictMast*>(w);
    }

    // A click on the thumbnail at a list position, as the user makes it (a load selects none).
    static void clickThumbnail(fPictMast* w, int position) {
        QListWidget* l = w->findChild<QListWidget*>(QStringLiteral("listpict"));
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(position)).center());
    }

    // The thumbnail key of a row of the image list.
    static QString keyOfRow(fPictMast* w, int row) {
        auto* grid = w->findChild<FlexGrid*>(QStringLiteral("VSFlexGridL"));
        return grid->TextMatrix(row, grid->ColIndex(QStringLiteral("Key")));
    }

    PhotoOwner* owner = nullptr;
};
