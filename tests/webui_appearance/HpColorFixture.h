#pragma once
// The appearance editor opened from the upload window's menu over a new data folder (the
// start-up's copy of the shipped files and seed rows), and helpers that find its controls
// by name.

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>

#include "core/config/SysFile.h"
#include "core/schema/MasterSchema.h"
#include "core/config/WindowPlacement.h"
#include "core/syslib/SysLib_windows.h"
#include "webui/HpWinFixture.h"
#include "webui/appearance/fHpColor.h"

namespace HpWinTest {

class HpColor : public HpWinFixture {
protected:
    void SetUp() override {
        HpWinFixture::SetUp();
        fHpColor::registerWindow();
        WindowStateTable = {};
        installShippedFiles();
        // The lists the start-up gives a new main database (the sub-kinds of 種目マスタ).
        MasterSchema::ensureSeedRows(db);
    }
    void TearDown() override {
        if (editor)
            delete editor.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowStateTable = {};
        HpWinFixture::TearDown();
    }
    // A small picture under Html/option/ (PNG bytes whatever the name says).
    void picture(const QString& name, int width = 8, int height = 8) {
        const QString path = folder.path(QStringLiteral("Html\\option\\") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(path, "PNG"));
    }
    // Entries without a station-list row: a folder whose rows were removed.
    void withoutStationRows() { db.execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ")); }
    // One row of 駅別一覧表示マスタ, in place of a row of the same entry (a new folder's
    // sub-kind rows included).
    void storeStationItems(int id, int tokusen, int kind, const QString& captions, const QString& keys) {
        if (id >= 0)
            db.execute(QStringLiteral("DELETE FROM 駅別一覧表示マスタ WHERE 種別No=? AND 特選No=-1"), {id});
        db.execute(QStringLiteral("INSERT INTO 駅別一覧表示マスタ (種別No, 特選No, 切替フラグ, 表示項目名, 項目) VALUES (?, ?, ?, ?, ?)"),
                   {id, tokusen, kind, captions, keys});
    }
    void hpSetting(const QString& section, const QString& key, const QString& value) {
        writeSetting(QStringLiteral("SysHp.ini"), section, key, value);
    }
    // The upload window, then its menu item "HPカスタマイズ".
    fHpColor* openFromMenu() {
        if (!window)
            open();
        window->show();
        window->findChild<QAction*>(QStringLiteral("mnuHPChange_Color"))->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<fHpColor*>(w); e && e->isVisible())
                editor = e;
        return editor;
    }
    // Clicks a kind or area button ("opSyu(1)", "OpMode(0)") as the office does. When the
    // entry on show has no station-list row, its defaults count as unsaved and a switch
    // first asks "駅別表示設定確認"; the user answers Yes (show the other settings). That question is checked here and left out of boxes, so that a
    // test sees the boxes of what it is about.
    void switchBy(const QString& name) {
        QAbstractButton* b = button(name);
        ASSERT_NE(b, nullptr);
        const bool asks = !b->isChecked() && editor->IsStationItemChanged();
        const qsizetype before = boxes.size();
        if (asks)
            answers.prepend(MsgBox::vbYes);
        b->click();
        if (!asks)
            return;
        ASSERT_GT(boxes.size(), before) << name.toStdString();
        EXPECT_EQ(boxes[before].title, QStringLiteral("駅別表示設定確認"));
        EXPECT_EQ(boxes[before].buttons & 0xF, int(MsgBox::vbYesNo));
        boxes.removeAt(before);
    }
    template <class T = QWidget>
    T* field(const QString& name) {
        T* c = editor->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    QAbstractButton* button(const QString& name) { return field<QAbstractButton>(name); }
    void setText(const QString& name, const QString& text) { field<QLineEdit>(name)->setText(text); }
    QStringList titles() const {
        QStringList t;
        for (const MsgBox::Request& r : boxes)
            t << r.title;
        return t;
    }
    static HpPageSetting& record(int kind, int area) {
        auto& kinds = kind == 0 ? HpKyojyu : kind == 1 ? HpJigyo : HpChusya;
        return kinds[area];
    }

    QPointer<fHpColor> editor;
};

} // namespace HpWinTest
