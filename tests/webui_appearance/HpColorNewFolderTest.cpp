// The appearance editor as a new office first meets it: a data folder that holds only
// the start-up's copy of the shipped files. Opening and switching show no error box,
// the controls hold the stored settings, a save writes what was shown, and the style
// sheets follow.
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

#include "HpColorFixture.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextCodec.h"
#include "webui/appearance/HpDisplayItems.h"

#include <QTest>

namespace HpWinTest {
namespace {

// Opens the editor over freshly installed files, notes what the boxes show, saves, and compares
// the notes with SysHp.ini and the written style sheets. shownValues() and section() tie the two
// sides together: one gives values by ini key, the other the ini section of a kind and area. The
// boxes show one kind and area at a time, so values are noted before the next switch. Tests that
// check style sheets install the real generators before they press OK.
class HpColorNewFolder : public HpColor {
protected:
    // What a page record's boxes show, by the SysHp.ini key the save writes it to.
    QMap<QString, QString> shownValues() {
        return {{QStringLiteral("PageCut"), field<QLineEdit>(QStringLiteral("TxPageCutCnt"))->text()},
                {QStringLiteral("TopLinkTitle"), field<QLineEdit>(QStringLiteral("txtBukkenString(0)"))->text()},
                {QStringLiteral("IchiranLinkTitle"), field<QLineEdit>(QStringLiteral("txtBukkenString(1)"))->text()},
                {QStringLiteral("StationLinkName"), field<QLineEdit>(QStringLiteral("txtBukkenString(10)"))->text()},
                {QStringLiteral("RequestLinkTitle"), field<QLineEdit>(QStringLiteral("txtBukkenString(7)"))->text()},
                {QStringLiteral("NewMark1Dates"), field<QLineEdit>(QStringLiteral("txtNewDate(0)"))->text()},
                {QStringLiteral("NewMark2Dates"), field<QLineEdit>(QStringLiteral("txtNewDate(1)"))->text()},
                {QStringLiteral("NewMark1Explanatory"), field<QLineEdit>(QStringLiteral("txtNewComments(0)"))->text()}};
    }
    // The member area has the kind's section name with a suffix: kind 1 gives Jigyo in area 0 and
    // Jigyo-kaiin in area 1.
    static QString section(int kind, int area) {
        return QStringList{QStringLiteral("Kyojyu"), QStringLiteral("Jigyo"), QStringLiteral("Chusya")}[kind]
               + (area == 1 ? QStringLiteral("-kaiin") : QString());
    }
};

TEST_F(HpColorNewFolder, EveryKindOpensFilledAndTheSaveWritesWhatWasShown) {
    hpSetting(QStringLiteral("Homepage"), QStringLiteral("AttestMode"), QStringLiteral("1"));  // the member area too
    ASSERT_NE(openFromMenu(), nullptr);
    EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();

    // The same boxes serve all six pages, so each page's values are kept under its section name
    // before the next switch overwrites them.
    QMap<QString, QMap<QString, QString>> shown;
    for (int area : {0, 1})
        for (int kind : {0, 1, 2}) {
            SCOPED_TRACE(section(kind, area).toStdString());
            switchBy(QStringLiteral("OpMode(%1)").arg(area));
            switchBy(QStringLiteral("opSyu(%1)").arg(kind));
            EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();
            for (const char* icon : {"ImgNew(0)", "ImgNew(1)", "picSyodan", "picReach"})
                EXPECT_FALSE(field<QLabel>(QString::fromLatin1(icon))->pixmap().isNull()) << icon;
            const QMap<QString, QString> values = shownValues();
            for (auto it = values.begin(); it != values.end(); ++it)
                EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
            // A "0" would pass the check for empty boxes above, so the page length is tested for
            // it separately.
            EXPECT_NE(values.value(QStringLiteral("PageCut")), QStringLiteral("0"));
            shown.insert(section(kind, area), values);
        }
    EXPECT_FALSE(field<QLabel>(QStringLiteral("ImgDescript"))->pixmap().isNull());
    EXPECT_FALSE(field<QLabel>(QStringLiteral("ImgClosed"))->pixmap().isNull());

    // The save runs the real style-sheet writer.
    Html::InstallSiteGenerators(nullptr);
    // One answer is queued, and the exact title list below fails if the save asks or reports
    // anything more.
    answers = {MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("ホームページ色編集")});
    // The loops end on kind 2 in the member area, yet all six sections are compared. This shows
    // that the save covers the pages visited earlier and not just the one on show.
    for (auto s = shown.begin(); s != shown.end(); ++s)
        for (auto it = s.value().begin(); it != s.value().end(); ++it)
            EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), s.key(), it.key()), it.value()) << s.key().toStdString() << " "
                                                                                              << it.key().toStdString();
    // QFileInfo::size() is 0 for a file that does not exist, so this check fails for an absent
    // sheet as well as for an empty one.
    for (const char* sheet : {"k_bukken.css", "z_station.css", "syousai/p_description.css", "kaiin/k_kaiin_bukken.css"})
        EXPECT_GT(QFileInfo(folder.path(QStringLiteral("Html/") + QString::fromLatin1(sheet))).size(), 0) << sheet;

    // The output run writes the sheets again from what was saved.
    QFile::remove(folder.path(QStringLiteral("Html/k_bukken.css")));
    // The sheet was deleted just before, so a size above 0 can only come from this call and not
    // from the save.
    Html::CurrentSiteGenerators().MakeCSS(1);
    EXPECT_GT(QFileInfo(folder.path(QStringLiteral("Html/k_bukken.css"))).size(), 0);
}

TEST_F(HpColorNewFolder, EveryPictureTheWrittenStyleSheetsNameIsInTheFolder) {
    ASSERT_NE(openFromMenu(), nullptr);
    Html::InstallSiteGenerators(nullptr);
    answers = {MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    const QString html = folder.path(QStringLiteral("Html"));
    // Captures the reference without its quotes or leading blanks: url( 'option/a.gif') gives
    // option/a.gif. The capture ends at the first quote or closing bracket.
    static const QRegularExpression url(QStringLiteral("url\\(\\s*['\"]?([^'\")]+)"));
    QStringList missing;
    int sheets = 0;
    // Subfolders are searched too, since sheets are also written to syousai and kaiin.
    QDirIterator it(html, {QStringLiteral("*.css")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo sheet(it.next());
        ++sheets;
        QFile f(sheet.absoluteFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        for (auto m = url.globalMatch(text); m.hasNext();) {
            const QString ref = m.next().captured(1);
            // A reference counts from the folder of its sheet, as a browser resolves it:
            // ../option/a.gif in a sheet under Html/kaiin means Html/option/a.gif.
            if (!QFileInfo::exists(sheet.absoluteDir().absoluteFilePath(ref)))
                missing << QDir(html).relativeFilePath(sheet.absoluteFilePath()) + QStringLiteral(" -> ") + ref;
        }
    }
    // Without this, a save that wrote no sheet at all would leave the missing list empty and pass.
    EXPECT_GT(sheets, 0);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
}

// If loading stopped at the missing icon, the boxes after it would stay empty and the next save
// would write those blanks over the stored settings. The test therefore looks at the boxes first
// and at the file after the save.
TEST_F(HpColorNewFolder, AMissingIconIsReportedAfterEveryBoxIsFilledSoTheSaveKeepsTheSettings) {
    ASSERT_TRUE(QFile::remove(folder.path(QStringLiteral("Html/option/k_pic_new.gif"))));
    ASSERT_NE(openFromMenu(), nullptr);
    ASSERT_FALSE(boxes.isEmpty());
    const QMap<QString, QString> values = shownValues();
    for (auto it = values.begin(); it != values.end(); ++it)
        EXPECT_FALSE(it.value().isEmpty()) << it.key().toStdString();
    EXPECT_FALSE(field<QLabel>(QStringLiteral("picSyodan"))->pixmap().isNull());  // shown after the failing one
    // Drops the report about the icon, so that the title list below holds the save's box alone.
    boxes.clear();
    answers = {MsgBox::vbOK};
    button(QStringLiteral("pbOK"))->click();
    EXPECT_EQ(titles(), QStringList{QStringLiteral("ホームページ色編集")});
    // No switch was made after opening, so the values noted belong to the Kyojyu section.
    for (auto it = values.begin(); it != values.end(); ++it)
        EXPECT_EQ(readSetting(QStringLiteral("SysHp.ini"), QStringLiteral("Kyojyu"), it.key()), it.value()) << it.key().toStdString();
}

} // namespace
} // namespace HpWinTest

namespace HpWinTest {
namespace {

// A new database holds the station-list items of the five sub-kinds as the editor shows
// them for a sub-kind without a row: they are saved items, so nothing asks about them.
TEST_F(HpColor, ANewFolderHoldsTheShownStationItemsAndAKindSwitchAndTheCloseAskNothing) {
    ASSERT_NE(openFromMenu(), nullptr);
    const HpDisplayItems::DefaultItems shown = HpDisplayItems::MakeDefaultItems();
    // The default lists are indexed by the sub-kind's id, so each row is compared with the entry
    // of the same number.
    for (int id = 0; id < 5; ++id) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 駅別一覧表示マスタ WHERE 種別No=? AND 特選No=-1"),
                                             ldb::RecordsetKind::Snapshot, 0, {id});
        ASSERT_FALSE(rs.eof()) << id;
        EXPECT_EQ(rs[u"表示項目名"].text(), shown.listNames[std::size_t(id)]) << id;
        EXPECT_EQ(rs[u"項目"].text(), shown.listItems[std::size_t(id)]) << id;
        // Integer division maps sub-kinds to kinds: 0 and 1 give 0, 2 and 3 give 1, and 4 gives 2.
        EXPECT_EQ(rs[u"切替フラグ"].toLong(), id / 2) << id;
    }
    EXPECT_FALSE(editor->IsStationItemChanged());
    // Clicked directly and not through switchBy(), which would answer the station-list question
    // and take it out of boxes. Here such a question has to stay visible to fail the test. The
    // order ends on kind 0 again.
    for (const char* name : {"opSyu(1)", "opSyu(2)", "opSyu(0)"})
        QTest::mouseClick(button(QString::fromLatin1(name)), Qt::LeftButton);
    EXPECT_EQ(editor->CurrentKind, 0);
    EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();
    QTest::mouseClick(button(QStringLiteral("pbClose")), Qt::LeftButton);
    // Runs the pending deferred deletion now. Without it the editor could still exist when the
    // QPointer is tested for null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boxes.isEmpty()) << titles().join(u',').toStdString();
    EXPECT_TRUE(editor.isNull());
}

} // namespace
} // namespace HpWinTest
