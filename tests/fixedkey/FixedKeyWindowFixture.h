#pragma once
// The fixed-key window opened by a test owner on the fixed-key data folder: scripted
// message boxes (recorded; answers taken from a queue, else OK), the window-state
// table cleared, and helpers that read the catalogue and drive the wizard by name.

#include <QAbstractButton>
#include <QApplication>
#include <QRadioButton>
#include <QTest>

#include "FixedKeyFixture.h"
#include "core/config/WindowPlacement.h"
#include "fixedkey/IFixedKeyOwner.h"
#include "fixedkey/fFixedKeyMast.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "property/search/fEstSrchEx.h"
#include "ui/grid/FlexGrid.h"

namespace FixedKeyTest {

// A text-editing window that takes the keys handed over.
class KeyOwner : public QWidget, public IFixedKeyOwner {
public:
    void FixedKeySelect(const QString& keyText) override { keys << keyText; }
    QStringList keys;
};

class FixedKeyWindowFixture : public FixedKeyFixture {
protected:
    void SetUp() override {
        FixedKeyFixture::SetUp();
        WindowStateTable = {};
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            if (!answers.isEmpty())
                return answers.takeFirst();
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        if (fFixedKeyMast* w = fFixedKeyMast::loaded())
            w->Unload();
        if (fEstSrchEx* s = fEstSrchEx::loaded())
            s->Unload();
        flush();
        MsgBox::setHandler({});
        IniFile::clearCache();
        FixedKeyFixture::TearDown();
    }
    static void flush() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }

    fFixedKeyMast& open(int showMode, bool touinfo = false, QWidget* by = nullptr) {
        fFixedKeyMast& w = fFixedKeyMast::instance();
        w.setShowMode(showMode);
        w.setDispTouinfo(touinfo);
        QWidget* opener = by ? by : &owner;
        opener->show();
        w.SubLoad(opener);
        QApplication::setActiveWindow(&w);  // focus moves as a user's clicks move it
        return w;
    }

    // ---- the catalogue
    static FlexGrid* grid(fFixedKeyMast& w) { return w.keyGrid(); }
    static QString cell(fFixedKeyMast& w, int row, const QString& key) {
        return w.keyGrid()->TextMatrix(row, w.keyGrid()->ColIndex(key));
    }
    // The heading captions in order.
    static QStringList headings(fFixedKeyMast& w) {
        QStringList out;
        for (int r = 1; r < w.keyGrid()->Rows(); ++r)
            if (w.IsGroupRow(r))
                out << cell(w, r, QStringLiteral("固定キー名称"));
        return out;
    }
    // The names of the key rows under a heading.
    static QStringList group(fFixedKeyMast& w, const QString& caption) {
        QStringList out;
        bool inside = false;
        for (int r = 1; r < w.keyGrid()->Rows(); ++r) {
            if (w.IsGroupRow(r)) {
                inside = cell(w, r, QStringLiteral("固定キー名称")) == caption;
                continue;
            }
            if (inside)
                out << cell(w, r, QStringLiteral("固定キー名称"));
        }
        return out;
    }
    // The first row whose name is name (-1 when none).
    static int rowOf(fFixedKeyMast& w, const QString& name) {
        for (int r = 1; r < w.keyGrid()->Rows(); ++r)
            if (!w.IsGroupRow(r) && cell(w, r, QStringLiteral("固定キー名称")) == name)
                return r;
        return -1;
    }
    static QPoint cellCentre(fFixedKeyMast& w, int row, const QString& key) {
        FlexGrid* g = w.keyGrid();
        g->ShowCell(row, g->ColIndex(key));
        return g->visualRect(g->model()->index(row - 1, g->ColIndex(key) - 1)).center();
    }
    // As the window system delivers it: press, release, then the double click.
    static void doubleClick(QWidget* target, QPoint at) {
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }
    static void doubleClick(fFixedKeyMast& w, int row, const QString& key) {
        doubleClick(w.keyGrid()->viewport(), cellCentre(w, row, key));
    }
    static void press(fFixedKeyMast& w, int row, const QString& key) {
        QTest::mouseClick(w.keyGrid()->viewport(), Qt::LeftButton, {}, cellCentre(w, row, key));
    }

    // ---- controls
    template <class T = QWidget>
    static T* ctl(fFixedKeyMast& w, const QString& name) {
        T* c = qobject_cast<T*>(w.control(name));
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    static void click(fFixedKeyMast& w, const QString& name) { ctl<QAbstractButton>(w, name)->click(); }
    static void typeInto(fFixedKeyMast& w, const QString& name, const QString& text) {
        VbTextBox* box = ctl<VbTextBox>(w, name);
        box->setFocus();
        box->selectAll();
        box->del();
        box->typeText(text);
    }
    QStringList prompts() const {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.prompt;
        return out;
    }

    KeyOwner owner;
    QList<MsgBox::Request> boxes;
    QList<int> answers;
};

} // namespace FixedKeyTest
