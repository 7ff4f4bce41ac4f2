// The flyer colour editor opened from the flyer print screen: the colours of SysInf.ini
// shown on the sample pages, recoloured through the colour dialog (answered here),
// reset per page, saved or dropped at closing.
#include <QColorDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "AdvPrintFixture.h"
#include "core/log/mLogData.h"
#include "flyer/AdvColors.h"
#include "flyer/fAdvColor.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"

namespace {

// The stored number holds red in its lowest byte and blue in the third, so 0x0000FF is red and
// 0xFF0000 is blue. QColor's own rgb value has them the other way round.
QColor qcolor(qint32 v) {
    return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF);
}

// Tests drive the editor through the print screen as a user does. Message boxes are answered from
// the member answer, while the modal colour dialog needs a timer queued beforehand.
class AdvColor : public AdvPrint {
protected:
    void SetUp() override {
        AdvPrint::SetUp();
        fAdvColor::registerWindow();
        mLogData::LoggingOn = true;
        // The sink captures this fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        mLogData::setSink([this](const mLogData::Record& r) { logged << r; });
        inf = AppEnv::nativePath(SettingsPaths::systemFile(QStringLiteral("SysInf.ini")));
    }
    void TearDown() override {
        if (editor) {
            // An editor with unsaved changes asks at closing. No lets it close without writing,
            // even when a test stopped halfway.
            answer = MsgBox::vbNo;
            editor->close();
        }
        mLogData::setSink({});
        mLogData::LoggingOn = false;
        WindowRegistry::unregisterFactory(QStringLiteral("fAdvColor"));
        AdvPrint::TearDown();
    }
    // The print screen's colour button, as the user presses it.
    void openEditor() {
        open();
        screen->ctl<QPushButton>(QStringLiteral("pbCommand"), 2)->click();
        // The screen opens the editor itself and hands back no pointer, so it is looked up among
        // the visible top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<fAdvColor*>(w); e && e->isVisible())
                editor = e;
        ASSERT_NE(editor, nullptr);
    }
    // The next colour dialog is answered with the colour (nothing: cancelled) and the
    // colour it started from is kept.
    void nextChoice(std::optional<qint32> colour) {
        // Must be called before the click. The click does not return while the modal dialog is
        // open, and the queued timer fires inside the dialog's own event loop. Queued afterwards,
        // it would come too late to answer.
        QTimer::singleShot(0, [this, colour] {
            auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            // Read before the new colour is set, since it is the starting colour the tests
            // compare.
            started = d->currentColor();
            if (colour) {
                d->setCurrentColor(qcolor(*colour));
                d->accept();
            } else {
                d->reject();
            }
        });
    }
    void clickArea(const QString& name, int index) {
        QWidget* w = editor->ctl(name, index);
        ASSERT_NE(w, nullptr) << name.toStdString() << index;
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    }
    // Text labels carry their colour in the foreground role of the palette, areas in the
    // background role.
    QColor shown(const QString& name, int index, bool text) {
        return editor->ctl(name, index)->palette().color(text ? QPalette::WindowText : QPalette::Window);
    }

    // QPointer turns null when the window is deleted, so the checks after closing and in TearDown
    // do not touch a dead editor.
    QPointer<fAdvColor> editor;
    QList<mLogData::Record> logged;
    QString inf;
    QColor started;
};

TEST_F(AdvColor, WithoutSettingsAllIsWhiteOnBlackAndSavingWritesEveryKey) {
    openEditor();
    EXPECT_FALSE(screen->isVisible());   // the print screen waits hidden
    // The counts are the numbers of controls in each array, whose indexes start at 0.
    for (const auto& [name, count] : {std::pair{"LabItem2", 2}, std::pair{"LabCompany", 3}, std::pair{"LabBack9", 8}})
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(shown(QString::fromLatin1(name), i, false), QColor(Qt::white)) << name << i;
    for (const auto& [name, count] : {std::pair{"lblPrice2", 4}, std::pair{"lblTitle8", 24}})
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(shown(QString::fromLatin1(name), i, true), QColor(Qt::black)) << name << i;

    answer = MsgBox::vbOK;
    editor->ctl<QPushButton>(QStringLiteral("pbOK"))->click();
    QApplication::processEvents();
    // Closing may delete the window or only hide it, and either is accepted.
    EXPECT_TRUE(editor.isNull() || !editor->isVisible());
    EXPECT_TRUE(screen->isVisible());
    const auto colours = IniFile::sectionEntries(inf, u"COLOR");
    const auto texts = IniFile::sectionEntries(inf, u"FONT");
    // Saving writes every colour, also those never touched. 16777215 is 0xFFFFFF, white, for the
    // 31 areas, and 0 is black for the 16 texts.
    ASSERT_EQ(colours.size(), 31);
    ASSERT_EQ(texts.size(), 16);
    for (const auto& [key, value] : colours)
        EXPECT_EQ(value, QStringLiteral("16777215")) << key.toStdString();
    for (const auto& [key, value] : texts)
        EXPECT_EQ(value, QStringLiteral("0")) << key.toStdString();
    EXPECT_EQ(colours.first().first, QStringLiteral("Company"));
    EXPECT_EQ(texts.last().first, QStringLiteral("AdvTitle9C_7"));
    // The save button leaves exactly one log record. The closing test below saves through the
    // question and expects none.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_EQ(logged[0].action, QStringLiteral("保存"));
    EXPECT_EQ(logged[0].func[0], QStringLiteral("チラシ印刷"));
    EXPECT_EQ(logged[0].func[1], QStringLiteral("色編集"));
}

// A click on one member recolours all of its group: price text 2 or 3 changes both, title text 4
// changes 3 to 5, and the company area changes on all pages. LabBack9 number 7 stands alone.
TEST_F(AdvColor, AClickRecoloursItsWholeGroupStartingFromItsOwnColour) {
    const qint32 red = 0x0000FF;
    const struct {
        const char* clicked;
        int index;
        int page;
        bool text;
        const char* group;
        QList<int> members;
    } cases[] = {
        {"lblPrice2", 3, 0, true, "lblPrice2", {2, 3}},
        {"lblPrice2", 2, 0, true, "lblPrice2", {2, 3}},
        {"lblTitle4", 4, 1, true, "lblTitle4", {3, 4, 5}},
        {"LabCompany", 1, 1, false, "LabCompany", {0, 1, 2}},
        {"LabBack9", 7, 2, false, "LabBack9", {7}},
    };
    for (const auto& c : cases) {
        // Each round saves red to the file. Without clearing both sections the next editor would
        // start from those colours, and the check for the default starting colour would fail.
        IniFile::deleteSection(inf, u"COLOR");
        IniFile::deleteSection(inf, u"FONT");
        openEditor();
        // The clicked area lies on this tab, which has to be the visible one for the click to
        // reach it as a user's would.
        editor->ctl<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(c.page);
        nextChoice(red);
        clickArea(QString::fromLatin1(c.clicked), c.index);
        EXPECT_EQ(started, c.text ? QColor(Qt::black) : QColor(Qt::white)) << c.clicked;
        for (int m : c.members)
            EXPECT_EQ(shown(QString::fromLatin1(c.group), m, c.text), QColor(Qt::red)) << c.clicked << m;
        EXPECT_TRUE(editor->Changed());
        answer = MsgBox::vbYes;   // saved at closing, without a log line
        editor->close();
        QApplication::processEvents();
        screen->close();
        QApplication::processEvents();
    }
    // The file holds the last round only: index 7 is saved under Detail8, counted from 1. Company
    // is white again although an earlier round made it red, because the sections were cleared in
    // between.
    EXPECT_EQ(IniFile::readString(inf, u"COLOR", u"Detail8"), QString::number(red));
    EXPECT_EQ(IniFile::readString(inf, u"COLOR", u"Company"), QStringLiteral("16777215"));
    EXPECT_TRUE(logged.isEmpty());
}

TEST_F(AdvColor, TheSameColourOrACancelledDialogLeavesNothingToAsk) {
    // The stored colour equals the one chosen below, so the dialog is accepted but nothing differs
    // from the file.
    IniFile::writeString(inf, u"COLOR", u"ItemLeft", QString::number(0x00FF00));
    openEditor();
    nextChoice(0x00FF00);
    clickArea(QStringLiteral("LabItem2"), 0);
    EXPECT_EQ(started, QColor(0, 255, 0));
    nextChoice(std::nullopt);
    clickArea(QStringLiteral("LabBack2"), 1);
    EXPECT_FALSE(editor->Changed());
    // Emptied first, so a box found after closing can only be the question about saving.
    boxes.clear();
    editor->close();
    QApplication::processEvents();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(AdvColor, AResetWhitensTheCompanyOfEveryPageAndNoAtClosingKeepsTheFile) {
    const qint32 blue = 0xFF0000;
    // Company and Title4_2 belong to what the reset changes, while ItemLeft and Title3 lie on
    // other pages and must keep their blue.
    for (const char16_t* key : {u"Company", u"ItemLeft", u"Title4_2", u"Title3"})
        IniFile::writeString(inf, u"COLOR", key, QString::number(blue));
    IniFile::writeString(inf, u"FONT", u"AdvTitle4C_1", QString::number(blue));
    // The raw bytes are taken before the editor opens, so rewriting the file with equal values in
    // another order would also be noticed.
    const QByteArray before = [this] {
        QFile f(inf);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    openEditor();
    // The reset applies to the tab in front, and index 1 is the four-panel page named in the
    // question.
    editor->ctl<QTabWidget>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    answer = MsgBox::vbOK;
    editor->ctl<QPushButton>(QStringLiteral("pbClear"))->click();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("４コマを初期の色に戻します。\r\nよろしいですか？"));
    // Title4_2 is index 1 here because that file key counts from 1. AdvTitle4C_1 counts from 0 and
    // is index 1 as well.
    EXPECT_EQ(editor->Colors().title4[1], AdvColors::kWhite);
    EXPECT_EQ(editor->Colors().title4Text[1], AdvColors::kBlack);
    // The company colour is shared by all three pages, so resetting one page whitens it on the
    // others too.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shown(QStringLiteral("LabCompany"), i, false), QColor(Qt::white)) << i;
    EXPECT_EQ(editor->Colors().item2[0], blue);    // the other pages keep theirs
    EXPECT_EQ(editor->Colors().title9[2], blue);
    EXPECT_TRUE(editor->Changed());

    answer = MsgBox::vbNo;
    editor->close();
    QApplication::processEvents();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("色が変更されています。保存しますか？"));
    QFile f(inf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A colour is chosen on a click: the press and the release on the same area. A press
// opens nothing, and a release away from the pressed area (on its band, for a text)
// recolours nothing.
TEST_F(AdvColor, OnlyAReleaseOnThePressedAreaOpensTheColourDialog) {
    openEditor();
    int opened = 0;
    // A repeating timer is used instead of nextChoice because the number of dialogs is what is
    // measured, and it may be none. It also fires inside a modal dialog, which keeps the test from
    // hanging.
    QTimer answerer;   // the user cancels every dialog that comes up
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, [&opened] {
        if (auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            ++opened;
            d->reject();
        }
    });
    answerer.start();
    const struct {
        const char* area;
        int index;
        bool releasedOnIt;
    } cases[] = {{"LabItem2", 0, true}, {"LabItem2", 0, false}, {"lblPrice2", 1, true}, {"lblPrice2", 1, false},
                 {"LabCompany", 0, false}};
    for (const auto& c : cases) {
        opened = 0;
        QWidget* w = editor->ctl(QString::fromLatin1(c.area), c.index);
        ASSERT_NE(w, nullptr) << c.area;
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(3, 3));
        // Thirty milliseconds leave room for several ticks of the 5 ms timer, so a dialog opened
        // by the press would be counted.
        QTest::qWait(30);
        EXPECT_EQ(opened, 0) << c.area << ": the press opened the dialog";
        // (the parent's corner: the page beside an area, the band beside a text)
        const QPoint away = w->mapFrom(w->parentWidget(), QPoint(1, 1));
        // If the parent's corner lay inside the area, the release would count as a click and the
        // case would test nothing.
        ASSERT_FALSE(w->rect().contains(away));
        // The release goes to the pressed widget even when its position is outside, as Qt delivers
        // it while a button is held.
        QTest::mouseRelease(w, Qt::LeftButton, {}, c.releasedOnIt ? QPoint(3, 3) : away);
        QTest::qWait(30);
        EXPECT_EQ(opened, c.releasedOnIt ? 1 : 0) << c.area << " released " << (c.releasedOnIt ? "on" : "off") << " it";
    }
    // The dialogs that did open were all cancelled, so no colour may have changed.
    EXPECT_FALSE(editor->Changed());
}

TEST(AdvColors, AStoredValueThatIsNoNumberReadsAsItsDefault) {
    TempAppFolder app;
    const QString path = AppFolder() + QStringLiteral("system\\SysInf.ini");
    QDir().mkpath(app.path(QStringLiteral("system")));
    const QString file = AppEnv::nativePath(path);
    // Two kinds of unusable value are stored, a word and an empty string, each beside a valid
    // number in the same section. Only the unusable ones fall back, an area to white and a text to
    // black.
    IniFile::writeString(file, u"COLOR", u"Company", QStringLiteral("blue"));
    IniFile::writeString(file, u"COLOR", u"BackLeft", QStringLiteral("255"));
    IniFile::writeString(file, u"FONT", u"AdvItem2C_1", QStringLiteral(""));
    IniFile::writeString(file, u"FONT", u"AdvItem2C_0", QStringLiteral("65280"));
    // The reader gets the path with the backslash, while the values were written through its
    // native form. Both have to lead to the same file.
    const AdvColors c = AdvColors::read(path);
    EXPECT_EQ(c.company, AdvColors::kWhite);
    EXPECT_EQ(c.back2[0], 255);
    EXPECT_EQ(c.item2Text[1], AdvColors::kBlack);
    EXPECT_EQ(c.item2Text[0], 65280);
}

} // namespace
