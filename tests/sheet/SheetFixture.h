#pragma once
// A sheet view of our own for the layouts: an installation with the main database,
// property rows, a page document set up as the view sets it, and an owner that
// records the call-backs.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "shell/startup/KtMain.h"
#include "image/cDrawItem.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "sheet/IDrawDoc.h"
#include "support/TempAppFolder.h"

inline float sheetMm(double v) {
    return mShellKt::MmToTwips(v);
}

// The view's side of a composition: its standard margins and the recorded call-backs.
class FakeSheetView : public QWidget, public IDrawDocOwner {
public:
    explicit FakeSheetView(PageDocument& doc) : m_doc(doc) { setWindowTitle(QStringLiteral("図面表示")); }

    void ResetPrinterMargin() override {
        m_doc.setMarginLeft(QStringLiteral("5mm"));
        m_doc.setMarginRight(QStringLiteral("5mm"));
        m_doc.setMarginTop(QStringLiteral("7.5mm"));
        m_doc.setMarginBottom(QStringLiteral("7.5mm"));
        m_doc.setTableBorder(PageDocument::BorderAll);
        m_doc.setPenWidth(1);
        m_doc.setPenStyle(PageDocument::PenSolid);
        ++resets;
    }
    void DrawImageStdLocate(float& baseLeft, float& baseTop, const QString& file, float left, float top, float,
                            float, bool logo) override {
        calls << QStringLiteral("image:%1:%2:%3:%4:%5")
                     .arg(file.section(u'\\', -1))
                     .arg(qRound(baseLeft + left))
                     .arg(qRound(baseTop + top))
                     .arg(logo ? 1 : 0)
                     .arg(0);
    }
    void DrawImageStdNothing(float& baseLeft, float& baseTop, float left, float top, float, float) override {
        calls << QStringLiteral("nothing:%1:%2").arg(qRound(baseLeft + left)).arg(qRound(baseTop + top));
    }
    void DrawTextStdLocate(float&, float&, cDrawItem& item, bool custom) override {
        calls << QStringLiteral("text:") + item.Text() + (custom ? QStringLiteral(":custom") : QString());
    }

    QStringList calls;
    int resets = 0;

private:
    PageDocument& m_doc;
};

class SheetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        KtMain::InitImageStore();
        ImageObject().setAPLSourcePath(QString());
        ImageObject().setSymbolIndex(-1);
        ConfigSetting = ConfigSettingType{};
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return int(MsgBox::vbOK);
        });
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        ConfigSetting = ConfigSettingType{};
        KtMain::InitImageStore();
        ImageObject().setAPLSourcePath(QString());
        IniFile::clearCache();
    }

    void addProperty(qint64 no, int kind, const QVariantMap& columns = {}) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("T_取扱物件"), ldb::RecordsetKind::Dynaset);
        rs.addNew();
        rs[u"物件番号"] = no;
        rs[u"種別"] = kind;
        for (auto it = columns.begin(); it != columns.end(); ++it)
            rs[it.key()] = it.value();
        rs.update();
        rs.close();
    }
    ldb::Recordset property(qint64 no) {
        return db.openRecordset(QStringLiteral("SELECT * FROM T_取扱物件 WHERE 物件番号=") + QString::number(no),
                                ldb::RecordsetKind::Snapshot);
    }
    // A native path for a relative system path, its folder made.
    QString put(const QString& relative, const QByteArray& bytes) const {
        const QString p = folder.path(relative);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return p;
    }

    // Composes the sheet as the view does for the per-tsubo layout.
    void compose(IDrawDoc& sheet, PageDocument& doc, FakeSheetView& view, const ldb::Recordset& rs,
                 float bottom = -1) {
        doc.setPaperSize(QPageSize::A4);
        doc.setOrientation(QPageLayout::Landscape);
        view.ResetPrinterMargin();
        doc.startDoc();
        const float right = static_cast<float>(doc.pageWidth() - doc.marginRight());
        const float top = static_cast<float>(doc.marginTop());
        sheet.setSourceDatabase(db);
        sheet.setSourceRecordset(rs);
        sheet.setLeft(right - sheetMm(92.5));
        sheet.setTop(top + sheetMm(32.5));
        sheet.setRight(right - sheetMm(12.5));
        sheet.setBottom(bottom >= 0 ? bottom : top + sheetMm(152.5));
        sheet.setWidth(sheetMm(80));
        sheet.setHeight(sheetMm(120));
        sheet.DrawContents();
        sheet.DrawContentsNumber();
        sheet.setLeft(static_cast<float>(doc.marginLeft()) + sheetMm(2.5));
        sheet.DrawCompany();
        view.ResetPrinterMargin();
        doc.endDoc();
    }

    TempAppFolder folder;
    ldb::Database db;
    QList<MsgBox::Request> boxes;
};
