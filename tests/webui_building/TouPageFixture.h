/*
 * Fills a temporary data folder with template files that hold their own names, so the text in the
 * editor tells a test which file was loaded. openSettings() reads the settings, opens the
 * customisation window and clicks its button; the control helpers then search the window it
 * stored, so they need a successful openSettings() first. The file chooser is replaced by a queue
 * of paths, and the folders it was asked for are recorded. TearDown takes down what a test left
 * open before the base fixture cleans up.
 */
#pragma once
// The building page settings window as the website customisation window opens it, over
// a data folder with one small template per file (its text names the file), the
// settings read from SysHp.ini, and helpers that find its controls by name.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include "core/config/SysFile_homepage.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/text/TextCodec.h"
#include "support/TopLevelWindows.h"
#include "ui/grid/FlexGrid.h"
#include "webui/building/fTouPageSetting.h"
#include "webui/preview/fPreviewPageCT.h"
#include "webui_appearance/HpColorFixture.h"

namespace HpWinTest {

class TouPage : public HpColor {
protected:
    void SetUp() override {
        HpColor::SetUp();
        fTouPageSetting::registerWindow();
        fPreviewPageCT::registerWindow();
        hpSetting(QStringLiteral("HomePage"), QStringLiteral("MakeTouPage"), QStringLiteral("1"));
        QDir().mkpath(folder.path(QStringLiteral("Temp/TempTou")));
        // K, Z and P stand for kinds 0, 1 and 2, so six stems give 18 files; the footer written
        // below them has no letter because the kinds share it.
        for (const char* letter : {"K", "Z", "P"}) {
            const QString k = QString::fromLatin1(letter);
            for (const QString& stem : {QStringLiteral("DesignTemplate_h_T"), QStringLiteral("DesignTemplate_li_T"),
                                        QStringLiteral("DesignTemplate_T"), QStringLiteral("ListItemTemplate_T"),
                                        QStringLiteral("ListValueTemplate_T"), QStringLiteral("HeyadomeValueTemplate_T")})
                writeTemplate(stem + k + QStringLiteral(".txt"), stem + k);
        }
        writeTemplate(QStringLiteral("DesignTemplate_f_T.txt"), QStringLiteral("DesignTemplate_f_T"));
        // With the queue empty the chooser answers with an empty path. The handler captures this
        // fixture, so TearDown must take it out again.
        FileChooser::setHandler([this](const FileChooser::OpenRequest& r) {
            chooserFolders << r.folder;
            return picks.isEmpty() ? QString() : picks.takeFirst();
        });
    }
    void TearDown() override {
        FileChooser::setHandler({});
        for (const auto& w : TestWindows::topLevel<fPreviewPageCT>())
            delete w.data();
        // Deleting directly sends no close event, so a window with edited text goes without its
        // change question.
        if (settings)
            delete settings.data();
        // Windows that were closed but wait for deferred deletion go now, while the base fixture
        // still stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HpColor::TearDown();
    }
    void writeTemplate(const QString& file, const QString& text) {
        QFile f(folder.path(QStringLiteral("Temp/TempTou/") + file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(TextCodec::toCp932(text + QStringLiteral("\r\n")));
    }
    // Uses EXPECT because ASSERT returns without a value and compiles only in a void function.
    QString templateFile(const QString& file) {
        QFile f(folder.path(QStringLiteral("Temp/TempTou/") + file));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return TextCodec::fromCp932(f.readAll());
    }
    // The customisation window, then its button "棟ページ設定".
    fTouPageSetting* openSettings() {
        // Settings that a test wrote to the file beforehand enter the global records here.
        SysFile::LoadHomepage();
        if (!openFromMenu())
            return nullptr;
        auto* b = field<QAbstractButton>(QStringLiteral("btnTouPageSetting"));
        EXPECT_TRUE(b->isEnabled());
        b->click();
        settings = fTouPageSetting::loaded();
        return settings;
    }
    // A control of another type counts as missing: the failure is recorded, the test runs on and
    // null comes back.
    template <class T = QWidget>
    T* tc(const QString& name) {
        T* c = settings->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QTextEdit* textBox() { return tc<QTextEdit>(QStringLiteral("rtbText")); }
    QString editorText() { return textBox()->toPlainText(); }
    QTreeWidget* tree() { return tc<QTreeWidget>(QStringLiteral("treeTemplate")); }
    QStringList nodeTexts() {
        QStringList out;
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            out << (*it)->text(0);
        return out;
    }
    void clickNode(const QString& text) {
        const QList<QTreeWidgetItem*> found = tree()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTreeWidget* t = tree();
        // visualItemRect() is in viewport coordinates, so the node has to be scrolled into view
        // before its centre can be clicked.
        t->scrollToItem(found[0]);
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(found[0]).center());
    }
    QStringList paletteKeys() {
        auto* grid = tc<FlexGrid>(QStringLiteral("VsKey"));
        QStringList out;
        // Row 0 is the heading and columns count from 1.
        for (int r = 1; r < grid->Rows(); ++r)
            out << grid->TextMatrix(r, 1);
        return out;
    }
    void type(const QString& text) { textBox()->setPlainText(text); }

    // Turns null by itself once the window is deleted, which tests use to check closing.
    QPointer<fTouPageSetting> settings;
    QStringList picks;
    QStringList chooserFolders;
};

} // namespace HpWinTest
