// The appearance editor's save: its questions before anything is written, the rows of
// the display items and the extra tag in one transaction, the files after the commit
// and the op-log row last.

#include <QCheckBox>

#include "HpColorFixture.h"
#include "core/os/ProcessFiles.h"
#include "core/shellkt/mShellKt_masters.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/db/Recordset.h"
#include "platform/ini/IniFile.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/VbError.h"
#include "support/ForcedFailure.h"

namespace HpWinTest {
namespace {

// Fixture for the save. editEverything makes one unsaved change for each kind of target, and the
// small readers below look at each target from outside the editor: database rows, settings file,
// published picture and op-log. A test can so tell which parts of a save took place and which did
// not.
class HpColorSave : public HpColor {
protected:
    void SetUp() override {
        HpColor::SetUp();
        for (int id = 0; id < 4; ++id)
            db.execute(QStringLiteral("UPDATE 種目マスタ SET 名称=? WHERE ID=?"), {QStringLiteral("種目%1").arg(id), id});
        // Loaded after the updates, so that ConfigSetting holds the names just written and not
        // those from before.
        mShellKt::LoadSyumokuMaster(db, ConfigSetting);
        QDir().mkpath(folder.path(QStringLiteral("pictures")));
        icon = folder.path(QStringLiteral("pictures\\new.png"));
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the picture file it needs.
        ASSERT_TRUE(image.save(icon, "PNG"));
    }
    // The chooser's handler is shared by the whole program and captures this fixture. It has to be
    // taken out before the fixture is gone, or a later file choice would call into a dead object.
    void TearDown() override {
        FileChooser::setHandler({});
        HpColor::TearDown();
    }
    // Unsaved station-list and detail-page items, a colour, a new icon and an extra tag.
    void editEverything() {
        field<QLabel>(QStringLiteral("lblEkiTtlFont(0)"))->setText(QStringLiteral("物件名"));
        field<QLabel>(QStringLiteral("lblShoTtlFont(2)"))->setText(QStringLiteral("所在地"));
        // The number has red in its lowest byte and the settings file has red first, so 0x332211
        // is saved as 112233.
        fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);
        // The handler answers with the test picture in place of a dialog, so it must be set before
        // the click that asks for a file.
        FileChooser::setHandler([this](const FileChooser::OpenRequest&) { return icon; });
        button(QStringLiteral("pbSansyo(3)"))->click();
        field<QTextEdit>(QStringLiteral("rtbAddTag"))->setPlainText(QStringLiteral("<p>追加</p>"));
    }
    // Gives the item names of the one station-list row the tests watch. A missing row and an empty
    // text both come back as an empty string.
    QString stationRow() {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示項目名 FROM 駅別一覧表示マスタ WHERE 種別No=0 AND 特選No=-1"),
                                             ldb::RecordsetKind::Snapshot);
        return rs.eof() ? QString() : rs[0].text();
    }
    // Same reading for the detail page. Nothing is stored for it at the start, so an empty result
    // means here that the detail items have not been saved.
    QString detailRow() {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT 表示項目名 FROM 詳細画面表示マスタ WHERE 種別No=0"), ldb::RecordsetKind::Snapshot);
        return rs.eof() ? QString() : rs[0].text();
    }
    // COUNT(*) returns one row even for an empty table, so no end check is needed before reading
    // it.
    int tagRows() {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT COUNT(*) FROM HP追加タグマスタ"), ldb::RecordsetKind::Snapshot);
        return int(rs[0].toLong());
    }
    QString savedColour() { return readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("EkiEvenLine")); }
    bool published() { return QFile::exists(folder.path(QStringLiteral("Html\\option\\k_pic_new.png"))); }
    // Keeps just the part of each log row before the first bar, in the order the rows were
    // written, so that tests can compare the order of the actions.
    QStringList logActions() {
        QStringList actions;
        for (const QString& row : logRows)
            actions << row.section(u'|', 0, 0);
        return actions;
    }

    QString icon;
};

// Takes a snapshot of database, file and log at the moment each question is shown. A check after
// the save could not tell whether something had been written between two questions.
TEST_F(HpColorSave, EveryQuestionComesBeforeAnythingIsWrittenAndACancelSkipsOnlyItsItems) {
    ASSERT_NE(openFromMenu(), nullptr);
    editEverything();
    // With this box ticked the first save asks three questions, 保存確認 among them.
    button(QStringLiteral("chkAll"))->setChecked(true);
    const QString stationBefore = stationRow();
    QStringList seen;
    // Runs while a question is on show, before its answer is given. The station row is compared
    // with its earlier text, since it may hold something from the start; the other targets start
    // empty.
    onBox = [&](const MsgBox::Request& r) {
        seen << r.title + (stationRow() == stationBefore ? QStringLiteral(": items as before") : QStringLiteral(": items written"))
                    + QStringLiteral(", tag rows ") + QString::number(tagRows())
                    + (savedColour() == u"<none>" ? QStringLiteral(", no file") : QStringLiteral(", file"))
                    + (logRows.isEmpty() ? QStringLiteral(", no log") : QStringLiteral(", log"));
    };
    answers = {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbCancel};  // save, 保存確認, 表示規約確認
    button(QStringLiteral("pbOK"))->click();
    const QString nothing = QStringLiteral(": items as before, tag rows 0, no file, no log");
    EXPECT_EQ(seen, (QStringList{QStringLiteral("ホームページ色編集") + nothing, QStringLiteral("保存確認") + nothing,
                                 QStringLiteral("表示規約確認") + nothing}));
    // The detail items were skipped; the rest of the save went on.
    EXPECT_TRUE(stationRow().startsWith(QStringLiteral("物件名")));
    EXPECT_FALSE(editor->IsStationItemChanged());
    EXPECT_EQ(detailRow(), QString());
    // The cancelled detail items keep their changed mark, while the station items lost theirs.
    // These marks decide what the next save writes.
    EXPECT_TRUE(editor->IsDescriptionItemChanged());
    EXPECT_EQ(tagRows(), 1);
    EXPECT_EQ(savedColour(), QStringLiteral("112233"));
    EXPECT_TRUE(published());
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("駅別一覧保存"), QStringLiteral("保存")}));

    // The second save makes no new edits. It must write the detail items left over from the first,
    // and the log must not name the station list again, since that was already saved.
    seen.clear();
    logRows.clear();
    answers = {MsgBox::vbOK, MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    EXPECT_EQ(seen.size(), 2);
    EXPECT_TRUE(detailRow().contains(QStringLiteral("所在地")));
    EXPECT_FALSE(editor->IsDescriptionItemChanged());
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("詳細画面保存"), QStringLiteral("保存")}));
    EXPECT_TRUE(editor->isEnabled());
}

// The size is kept as text in the file and in the record. Passing it through a whole number on the
// way would turn 10.5 into 10 or 11.
TEST_F(HpColorSave, ASaveKeepsFractionalFontSizes) {
    hpSetting(QStringLiteral("Kyojyu"), QStringLiteral("BukkenFontSize"), QStringLiteral("10.5"));
    ASSERT_NE(openFromMenu(), nullptr);
    answers = {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QStringLiteral("BukkenFontSize")),
              QStringLiteral("10.5"));
    EXPECT_EQ(record(0, 0).Bukken.FontSize, QStringLiteral("10.5"));
}

TEST_F(HpColorSave, AFailedRowUndoesEveryRowAndLeavesFilesMemoryAndMarksAsTheyWere) {
    // With Design at 1 a save also writes a design template into the Temp folder. Its absence
    // after the failure shows that the save stopped before the files.
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("Design"), QStringLiteral("1"));
    QDir().mkpath(folder.path(QStringLiteral("Temp")));
    const QString templateFile = folder.path(QStringLiteral("Temp\\DesignTemplate_e_h_KN.txt"));
    ASSERT_NE(openFromMenu(), nullptr);
    editEverything();
    field<QTextEdit>(QStringLiteral("rtbAddTagCT"))->setPlainText(QStringLiteral("<h1>見出し</h1>"));
    const QString stationBefore = stationRow();
    // A copy taken before the save, so that the record in memory can be compared with its old
    // values after the failure.
    const HpPageSetting recordBefore = record(0, 0);
    check(QStringLiteral("OpNewUp"));

    // The extra-tag row is the last row written: the display items before it go back too.
    failWritesWhen(db, QStringLiteral("HP追加タグマスタ"), "INSERT", QStringLiteral("1"));
    answers = {MsgBox::vbOK, MsgBox::vbOK};  // save, 表示規約確認
    button(QStringLiteral("pbOK"))->click();
    // Only the last title is checked, as the save's questions are in the same list.
    EXPECT_EQ(titles().last(), QStringLiteral("ホームページ設定保存エラー"));
    EXPECT_EQ(stationRow(), stationBefore);
    EXPECT_EQ(detailRow(), QString());
    EXPECT_EQ(tagRows(), 0);
    EXPECT_EQ(savedColour(), QStringLiteral("<none>"));
    EXPECT_FALSE(published());
    EXPECT_FALSE(QFile::exists(templateFile));
    EXPECT_FALSE(calls.contains(QStringLiteral("MakeCSS")));
    EXPECT_TRUE(logRows.isEmpty());
    EXPECT_FALSE(HpOutput::LayoutChanged);
    // A finished save locks this choice and moves on to opHp. After a failed one it must still be
    // open, so that the user can try again with the same choice.
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("OpNewUp"))->isEnabled());
    EXPECT_EQ(record(0, 0).EkiEvenLine.BackColor, recordBefore.EkiEvenLine.BackColor);
    EXPECT_EQ(record(0, 0).NewMark1.Ext, recordBefore.NewMark1.Ext);
    // The marks must outlive the failure. If they were cleared before the commit, the next save
    // would skip items that never reached the database.
    EXPECT_TRUE(editor->IsStationItemChanged());
    EXPECT_TRUE(editor->IsDescriptionItemChanged());
    EXPECT_EQ(field(QStringLiteral("pbRefresh"))->property("Tag").toString(), QStringLiteral("1"));
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_TRUE(editor->isVisible());

    // From here on the same window saves again with no new edits, so what arrives now can only
    // come from the changes the failed save left in place.
    clearForcedFailures(db);
    boxes.clear();
    answers = {MsgBox::vbOK, MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    EXPECT_FALSE(titles().contains(QStringLiteral("ホームページ設定保存エラー"))) << prompts().join(u'|').toStdString();
    EXPECT_TRUE(stationRow().startsWith(QStringLiteral("物件名")));
    EXPECT_TRUE(detailRow().contains(QStringLiteral("所在地")));
    // Two extra-tag texts were edited, but they share a single row.
    EXPECT_EQ(tagRows(), 1);
    EXPECT_EQ(savedColour(), QStringLiteral("112233"));
    EXPECT_EQ(record(0, 0).NewMark1.Ext, QStringLiteral(".png"));
    EXPECT_TRUE(published());
    EXPECT_TRUE(QFile::exists(templateFile));
    EXPECT_TRUE(calls.contains(QStringLiteral("MakeCSS")));
    EXPECT_EQ(logActions(), (QStringList{QStringLiteral("駅別一覧保存"), QStringLiteral("詳細画面保存"), QStringLiteral("保存")}));
    EXPECT_TRUE(HpOutput::LayoutChanged);
    EXPECT_FALSE(child<QAbstractButton>(QStringLiteral("OpNewUp"))->isEnabled());
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("opHp"))->isChecked());
}

// Once the settings file is written, a template or style sheet that cannot be written is
// shown, and the rest of the save still happens: the full-output mark, the upload window's
// choice and the op-log row. The template goes before the sheets; a failed template stops
// no sheet.
class HpColorLateFailure : public HpColorSave, public ::testing::WithParamInterface<bool> {};

// The parameter picks what fails: true makes the style sheet step throw, false blocks the
// template. Only a colour is changed, so no item list is saved and the log holds the closing row
// alone.
TEST_P(HpColorLateFailure, IsShownAndTheSiteIsStillMarkedForAFullOutput) {
    const bool sheets = GetParam();
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("Design"), QStringLiteral("1"));
    QDir().mkpath(folder.path(QStringLiteral("Temp")));
    const QString templateFile = folder.path(QStringLiteral("Temp\\DesignTemplate_e_h_KN.txt"));
    ASSERT_NE(openFromMenu(), nullptr);
    fHpColor::setBackColor(field(QStringLiteral("lblEkiEvenBg(0)")), 0x332211);
    check(QStringLiteral("OpNewUp"));
    if (sheets)
        generators.hooks[QStringLiteral("MakeCSS")] = [] { throw VbError(75, QStringLiteral("パス/ファイル アクセス エラーです。")); };
    else
        ASSERT_TRUE(QDir().mkpath(templateFile));  // a folder in the template's place
    // In the template case a folder stands under the template's file name, so opening that path
    // for writing fails.
    answers = {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    // Both obstacles are cleared before the first check, since a failed ASSERT leaves the test at
    // once and would skip a clean-up placed further down.
    generators.hooks.remove(QStringLiteral("MakeCSS"));
    if (!sheets)
        QDir(templateFile).removeRecursively();
    ASSERT_FALSE(titles().isEmpty());
    EXPECT_EQ(titles().last(), QStringLiteral("ホームページ設定保存エラー"));
    EXPECT_EQ(savedColour(), QStringLiteral("112233"));
    // Proves something different in each case: the throwing step was really reached, or the sheets
    // were still made after the template had failed.
    EXPECT_TRUE(calls.contains(QStringLiteral("MakeCSS")));
    EXPECT_TRUE(HpOutput::LayoutChanged);
    EXPECT_FALSE(child<QAbstractButton>(QStringLiteral("OpNewUp"))->isEnabled());
    EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("opHp"))->isChecked());
    EXPECT_EQ(logActions(), QStringList{QStringLiteral("保存")});
    EXPECT_EQ(record(0, 0).EkiEvenLine.BackColor, QStringLiteral("112233"));
    EXPECT_TRUE(editor->isEnabled());
    // A wait cursor set for the save would stay on the whole program if the error path did not
    // take it back.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Bool() runs the test twice, with false for the template and true for the sheets.
INSTANTIATE_TEST_SUITE_P(SheetsOrTemplate, HpColorLateFailure, ::testing::Bool());

// A settings file that takes no write (a folder in its place: a read-only file does not
// stop a test run as root): the save error is shown and the save is not logged.
TEST_F(HpColorSave, ASettingsFileThatTakesNoWriteIsShownAndNotLogged) {
    ASSERT_NE(openFromMenu(), nullptr);
    const QString file = folder.path(QStringLiteral("system\\SysHp.ini"));
    QFile::remove(file);
    // The file is swapped for a folder without IniFile taking part, so it is told to forget the
    // path here and again once the folder is removed.
    IniFile::forget(file);
    ASSERT_TRUE(QDir().mkpath(file));
    answers = {MsgBox::vbOK, MsgBox::vbOK, MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    QDir(file).removeRecursively();
    IniFile::forget(file);
    EXPECT_EQ(titles().last(), QStringLiteral("ホームページ設定保存エラー"));
    EXPECT_TRUE(prompts().last().contains(QStringLiteral("ErrNumber：75"))) << prompts().last().toStdString();
    // A failure at the settings file ends the save before the style sheets, unlike the failures
    // after it, which let the remaining steps run.
    EXPECT_FALSE(calls.contains(QStringLiteral("MakeCSS")));
    EXPECT_FALSE(logActions().contains(QStringLiteral("保存")));
    EXPECT_TRUE(editor->isEnabled());
}

// The one box on the window stands for three stored flags, one per page type. The pages are saved
// in turn and the flags add up: after page 1 the B and C keys hold 1 and the S key still holds 0.
TEST_F(HpColorSave, TheStyleSheetBoxIsStoredForTheChosenPageOnly) {
    ASSERT_NE(openFromMenu(), nullptr);
    const struct {
        int page;
        const char* key;
    } cases[] = {{0, "AddTagCssB"}, {1, "AddTagCssC"}, {2, "AddTagCssS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        field<QComboBox>(QStringLiteral("cmbType"))->setCurrentIndex(c.page);
        // Ticked and saved for the page before, the box must come up clear for this one, or it
        // would carry the flag across pages.
        EXPECT_FALSE(field<QCheckBox>(QStringLiteral("chkAddTagCss"))->isChecked());
        field<QCheckBox>(QStringLiteral("chkAddTagCss"))->setChecked(true);
        answers = {MsgBox::vbOK};
        button(QStringLiteral("pbOK"))->click();
        for (const auto& other : cases)
            EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), QString::fromUtf8(other.key)),
                      other.page <= c.page ? QStringLiteral("1") : QStringLiteral("0"))
                << other.key;
    }
    // The box follows the page chosen.
    field<QComboBox>(QStringLiteral("cmbType"))->setCurrentIndex(0);
    EXPECT_TRUE(field<QCheckBox>(QStringLiteral("chkAddTagCss"))->isChecked());
    EXPECT_EQ(record(0, 0).AddTagCssB, 1);
    // The other kind of property must not pick up the flag.
    EXPECT_EQ(record(1, 0).AddTagCssB, 0);
}

TEST_F(HpColorSave, CloseAsksAboutEachUnsavedItemListAndACancelKeepsTheWindow) {
    ASSERT_NE(openFromMenu(), nullptr);
    const QString tagPreview = folder.path(QStringLiteral("Html\\") + ProcessFiles::tag() + QStringLiteral(".html"));
    // Makes the preview file that the window has to remove when it really closes, and must keep as
    // long as a cancel leaves it open.
    button(QStringLiteral("pbRefresh"))->click();
    ASSERT_TRUE(QFile::exists(tagPreview));
    field<QLabel>(QStringLiteral("lblEkiTtlFont(0)"))->setText(QStringLiteral("物件名"));
    field<QLabel>(QStringLiteral("lblShoTtlFont(2)"))->setText(QStringLiteral("所在地"));
    const QStringList both{QStringLiteral("駅別表示設定確認"), QStringLiteral("詳細画面表示設定確認")};
    const struct {
        QList<int> answers;
        int asked;
    } cancels[] = {{{MsgBox::vbCancel}, 1}, {{MsgBox::vbOK, MsgBox::vbCancel}, 2}};
    // Cancel at the first question means the second is not asked. OK at the first and Cancel at
    // the second shows both titles, and the window still stays; the same two lists are then still
    // unsaved for the next round.
    for (const auto& c : cancels) {
        boxes.clear();
        answers = c.answers;
        button(QStringLiteral("pbClose"))->click();
        EXPECT_EQ(titles(), both.mid(0, c.asked));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(QFile::exists(tagPreview));
    }
    boxes.clear();
    answers = {MsgBox::vbOK, MsgBox::vbOK};
    button(QStringLiteral("pbClose"))->click();
    // The closed window is deleted later through a posted event. The test does not return to an
    // event loop, so that event has to be delivered by hand before the pointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(titles(), both);
    EXPECT_TRUE(editor.isNull());
    EXPECT_FALSE(QFile::exists(tagPreview));
    EXPECT_TRUE(window->isVisible());
    // Nothing was saved.
    EXPECT_EQ(detailRow(), QString());
    // OK to both questions drops the changes, so the close must leave no row and no log entry
    // behind.
    EXPECT_TRUE(logRows.isEmpty());
}

} // namespace
} // namespace HpWinTest
