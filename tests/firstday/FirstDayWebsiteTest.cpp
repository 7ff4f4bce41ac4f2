// A new office's whole website on its first day, through the real windows as a user
// clicks them: a line with two stations in the environment window, a property typed into
// the property register with its 種目, line and station and published on the website, the
// kinds, the area list, the map pages and an area with the property's station chosen in the
// website settings window, the map layout of the lists ticked in the appearance editor,
// then 出力 in the website output window. The run's list page,
// its station page, the area page and the map page each show the property linked to its
// detail page; every file those pages refer to within the site is written, and the
// upload program q5_ftp puts all of them, whole, on an FTP server on 127.0.0.1. A second
// property typed without a 種目 is named at the end of the run with its reason. Outside
// the program only the FTP server, the clock, the office's map product and the answers of
// the message boxes are scripted.
#include <QTabWidget>
#include <QTreeWidget>

#include "core/config/MapSetting.h"
#include "firstday/FirstDayFixture.h"
#include "platform/db/SqlText.h"
#include "platform/text/TextCodec.h"
#include "webui/appearance/fHpColor.h"
#include "webui/settings/fInfoHp.h"

namespace {

class FirstDayWebsite : public FirstDay {
protected:
    void TearDown() override {
        for (const auto& w : TestWindows::topLevel<fInfoHp>())
            delete w.data();
        for (const auto& w : TestWindows::topLevel<fHpColor>())
            delete w.data();
        FirstDay::TearDown();
        MapSetting = MapSettingType{};
    }

    // The property typed into the register and saved with its 登録: the name, a rent of
    // 80,000 yen, the 種目 ticked in its list (none when empty), the line and station
    // chosen from their lists, five minutes' walk, published on the website. Its number.
    QString typeProperty(const QString& name, const QString& syumoku, const QString& line, const QString& station) {
        [&] { ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbEstMast"))); }();
        fEstMastEx* reg = fEstMastEx::sharedInstance(false);
        if (!reg) {
            ADD_FAILURE() << "the property register did not open";
            return {};
        }
        QApplication::setActiveWindow(reg);
        if (reg->RegisterState != 1)
            reg->ctl<QPushButton>(QStringLiteral("pbOperator(0)"))->click();  // 新規
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtBukken")), name);
        typeInto(reg->ctl<VbTextBox>(QStringLiteral("txtChinryo")), QStringLiteral("80000"));
        if (!syumoku.isEmpty())
            clickCheckItem(reg->ctl<FlexGrid>(QStringLiteral("fgSyumoku")), syumoku);
        EXPECT_NO_FATAL_FAILURE(pickLineAndStation(reg, line, station));
        reg->ctl<QToolButton>(QStringLiteral("rbnHpUp"))->click();
        boxes.clear();
        reg->ctl<QPushButton>(QStringLiteral("pbOperator(4)"))->click();
        const QString no = one(QStringLiteral("SELECT 物件番号 FROM T_取扱物件 WHERE 物件名=") + ldb::sqltext::quoteText(name));
        EXPECT_NE(no, QStringLiteral("(none)")) << "the property was not saved: " << boxes.join(u'/').toStdString();
        reg->close();
        QApplication::processEvents();
        return no;
    }
    // A click on the check-list cell holding the name.
    static void clickCheckItem(FlexGrid* g, const QString& name) {
        ASSERT_NE(g, nullptr);
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c)
                if (g->TextMatrix(r, c) == name) {
                    const QRect cell = g->visualRect(g->model()->index(r - 1, c - 1));
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
                    return;
                }
        FAIL() << name.toStdString() << " is not in the list";
    }
    // A click on the grid cell (row, col) of a FlexGrid.
    static void clickCell(FlexGrid* g, int row, int col) {
        const QRect cell = g->visualRect(g->model()->index(row - 1, col - 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void selectTab(fInfoHp* w, const QString& key) {
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("ssSys"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->property("key").toString() == key)
                tabs->setCurrentIndex(i);
        QApplication::processEvents();
    }
    static void tick(QCheckBox* box) {
        ASSERT_NE(box, nullptr);
        if (!box->isChecked())
            box->click();
    }

    // In the website settings (HP基本設定 of the output window's menu): the residential
    // kind shown, the area lists and the map pages on, the area made and its station
    // moved into it, then OK.
    void setUpTheWebsite(fHpWin* hp, const QString& area, const QString& station) {
        hp->findChild<QAction*>(QStringLiteral("mnuHPChange_Base"))->trigger();
        const auto opened = TestWindows::topLevel<fInfoHp>();
        ASSERT_EQ(opened.size(), 1) << "the website settings did not open: " << boxes.join(u'/').toStdString();
        fInfoHp* w = opened.front();
        QApplication::setActiveWindow(w);
        selectTab(w, QStringLiteral("HP_APPEAR"));
        auto* kinds = w->findChild<FlexGrid*>(QStringLiteral("VsSyubetu"));
        ASSERT_NE(kinds, nullptr);
        if (kinds->TextMatrix(1, 2) != QStringLiteral("表示"))
            clickCell(kinds, 1, 2);
        ASSERT_EQ(kinds->TextMatrix(1, 2), QStringLiteral("表示")) << "the click did not show the residential kind";
        selectTab(w, QStringLiteral("STANDARD"));
        ASSERT_NO_FATAL_FAILURE(tick(w->findChild<QCheckBox*>(QStringLiteral("chkAreaList"))));
        selectTab(w, QStringLiteral("GMAP"));
        ASSERT_NO_FATAL_FAILURE(tick(w->findChild<QCheckBox*>(QStringLiteral("chkGoogleMap"))));
        // エリア設定: the number and the name, 登録
        selectTab(w, QStringLiteral("AREA"));
        w->findChild<VbTextBox*>(QStringLiteral("TxAreaNo"))->setText(QStringLiteral("1"));
        w->findChild<VbTextBox*>(QStringLiteral("TxAreaNm"))->setText(area);
        w->findChild<QPushButton*>(QStringLiteral("pbEntry"))->click();
        // 駅・地区設定: the area chosen, the station selected among those outside it, 追加
        selectTab(w, QStringLiteral("AREA_SET"));
        auto* areas = w->findChild<QComboBox*>(QStringLiteral("cboArea"));
        const int entry = areas->findText(area);
        ASSERT_GT(entry, 0) << "the area is not offered";
        areas->setCurrentIndex(entry);
        emit areas->activated(entry);
        auto* outside = w->findChild<QTreeWidget*>(QStringLiteral("LvwAreaOff"));
        bool found = false;
        for (int i = 0; i < outside->topLevelItemCount(); ++i)
            if (outside->topLevelItem(i)->text(3) == station) {
                outside->topLevelItem(i)->setSelected(true);
                found = true;
            }
        ASSERT_TRUE(found) << "the station is not offered for the area";
        w->findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
        ASSERT_EQ(w->findChild<QTreeWidget*>(QStringLiteral("LvwAreaOn"))->topLevelItemCount(), 1);
        answers = {MsgBox::vbOK};  // 設定したシステムデータを保存しますか？
        w->findChild<QPushButton*>(QStringLiteral("pbOK"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(TestWindows::topLevel<fInfoHp>().isEmpty() || !TestWindows::topLevel<fInfoHp>().front()->isVisible())
            << "the website settings stayed open: " << boxes.join(u'/').toStdString();
        ASSERT_TRUE(hp->isVisible()) << "the output window did not come back";
        boxes.clear();
    }

    // In the appearance editor (HPカスタマイズ of the output window's menu): the map
    // layout of the residential lists ticked, then OK.
    void tickTheMapLayout(fHpWin* hp) {
        hp->findChild<QAction*>(QStringLiteral("mnuHPChange_Color"))->trigger();
        const auto opened = TestWindows::topLevel<fHpColor>();
        ASSERT_EQ(opened.size(), 1) << "the appearance editor did not open: " << boxes.join(u'/').toStdString();
        fHpColor* w = opened.front();
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'/').toStdString();
        w->findChild<QAbstractButton*>(QStringLiteral("OpMode(0)"))->click();
        w->findChild<QAbstractButton*>(QStringLiteral("opSyu(0)"))->click();
        auto* map = w->findChild<QAbstractButton*>(QStringLiteral("chkMakeMap"));
        ASSERT_NE(map, nullptr);
        if (!map->isChecked())
            map->click();
        boxes.clear();
        answers = {MsgBox::vbOK};
        w->findChild<QAbstractButton*>(QStringLiteral("pbOK"))->click();
        ASSERT_NE(HpKyojyu[0].PicMake & 4, 0) << "the map layout was not saved: " << boxes.join(u'/').toStdString();
        // 戻る
        w->findChild<QAbstractButton*>(QStringLiteral("pbClose"))->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(hp->isVisible()) << "the output window did not come back";
    }

    QString html(const QString& relative) const { return folder.path(QStringLiteral("Html/") + relative); }
    static QString pageText(const QString& path) {
        const QByteArray bytes = read(path);
        // Map pages are UTF-8 with the byte-order mark, the others CP932.
        return bytes.startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(bytes.mid(3)) : TextCodec::fromCp932(bytes);
    }
    // The files a page refers to inside the site (src and href of its tags, not other
    // sites, mail or script addresses), relative to Html.
    QStringList siteLinks(const QString& relative) const {
        const QString text = pageText(html(relative));
        // (also inside the script strings of the map pages' marker windows, quotes escaped)
        static const QRegularExpression link(QStringLiteral("(?:src|href)\\s*=\\s*\\\\?[\"']([^\"'\\\\]*)\\\\?[\"']"),
                                             QRegularExpression::CaseInsensitiveOption);
        QStringList out;
        const QString pageFolder = QFileInfo(relative).path();
        for (auto it = link.globalMatch(text); it.hasNext();) {
            QString target = it.next().captured(1).trimmed();
            target = target.left(target.indexOf(u'#') < 0 ? target.size() : target.indexOf(u'#'));
            target = target.left(target.indexOf(u'?') < 0 ? target.size() : target.indexOf(u'?'));
            if (target.isEmpty() || target.contains(u':') || target.startsWith(u'/') || target.contains(u'+'))
                continue;
            // Above the site: the office's own top page.
            const QString file = QDir::cleanPath(pageFolder + u'/' + target);
            if (file == u".." || file.startsWith(QStringLiteral("../")))
                continue;
            out << file;
        }
        out.removeDuplicates();
        return out;
    }
};

TEST_F(FirstDayWebsite, ListStationAreaAndMapPagesShowThePropertyAndReachTheServerWhole) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(addLineInTheEnvironmentWindow(QStringLiteral("東西線"),
                                                          {QStringLiteral("中野"), QStringLiteral("高田馬場")}));
    const QString lineNo = one(QStringLiteral("SELECT 沿線番号 FROM 沿線マスタ WHERE 沿線名='東西線'"));
    const QString stationNo = one(QStringLiteral("SELECT 駅番号 FROM 駅名マスタ WHERE 駅名='高田馬場'"));

    // The property with the residential kind's first 種目, and one without a 種目.
    const QString single = ConfigSetting.Syubetu[0].SyumokuName[0];
    const QString propertyNo = typeProperty(QStringLiteral("グリーンハイツ"), single, QStringLiteral("東西線"), QStringLiteral("高田馬場"));
    ASSERT_FALSE(propertyNo.isEmpty());
    ASSERT_EQ(one(QStringLiteral("SELECT 種別, 種目コード, 駅名, HP公開 FROM T_取扱物件 WHERE 物件番号=") + propertyNo),
              QStringLiteral("0|10|高田馬場|True"));
    const QString plainNo = typeProperty(QStringLiteral("ブルーコート"), QString(), QStringLiteral("東西線"), QStringLiteral("中野"));
    ASSERT_FALSE(plainNo.isEmpty());
    ASSERT_EQ(one(QStringLiteral("SELECT 種目コード, HP公開 FROM T_取扱物件 WHERE 物件番号=") + plainNo), QStringLiteral("00|True"));

    // The property's point on the map, published, as the map window of the register stores it.
    db.execute(QStringLiteral("INSERT INTO 緯度経度マスタ (物件ID, 緯度, 経度, GoogleMap公開, 会員公開) VALUES (?, 35.7127, 139.7038, True, False)"),
               {propertyNo.toInt()});
    // The office's map product (installed beside the program) lets the website have map pages.
    MapSetting.Area = QStringLiteral("PROATLASSV");
    FtpTest::Server server(FtpTest::Server::Mode::Plain);
    ASSERT_GT(server.port(), 0);
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbHPupld")));
    const auto sites = TestWindows::topLevel<fHpWin>();
    ASSERT_EQ(sites.size(), 1) << "the website output window did not open: " << boxes.join(u'/').toStdString();
    QPointer<fHpWin> hp = sites.front().data();
    ASSERT_NO_FATAL_FAILURE(setUpTheWebsite(hp, QStringLiteral("西口"), QStringLiteral("高田馬場")));
    EXPECT_TRUE(HpGeneralSetting.Visible[0] && HpGeneralSetting.AreaList == 1 && HpGeneralSetting.UseGoogleMap == 1);
    ASSERT_NO_FATAL_FAILURE(tickTheMapLayout(hp));
    ASSERT_NO_FATAL_FAILURE(setUpTheFtpHost(hp, server));

    boxes.clear();
    hp->findChild<QPushButton*>(QStringLiteral("pbHPout"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The property without a 種目 is named, with its reason; nothing else is said.
    ASSERT_EQ(boxes.size(), 1) << boxes.join(u'/').toStdString();
    EXPECT_EQ(boxes[0], QStringLiteral("ＨＰ出力|次の公開物件はホームページのどの物件一覧にも載っていません。\n\n・物件番号 ")
                            + plainNo + QStringLiteral(" ブルーコート：種目が未設定\n\n物件登録の内容とホームページ基本設定を確かめてください。"));

    // The pages: the index with the station's list, the station's list page, the area
    // index and the area's page, the station's map page; each list links the detail page.
    const QString detail = pageOf(propertyNo + QStringLiteral("ssi.html"));
    ASSERT_FALSE(detail.isEmpty()) << "the property's page was not written";
    const QString group = lineNo + u'-' + stationNo + u's';
    const QString stationPage = group + QStringLiteral(".html");
    const QString areaPage = QStringLiteral("area-1s.html");
    const QString mapPage = group + QStringLiteral("-gl.html");
    EXPECT_TRUE(siteLinks(QStringLiteral("bukken.html")).contains(stationPage)) << "the index does not link the station's list";
    EXPECT_TRUE(siteLinks(QStringLiteral("area.html")).contains(areaPage)) << "the area index does not link the area's list";
    const QString plainDetail = pageOf(plainNo + QStringLiteral("ssi.html"));
    for (const QString& list : {stationPage, areaPage, mapPage}) {
        SCOPED_TRACE(list.toStdString());
        EXPECT_TRUE(siteLinks(list).contains(detail)) << "the page does not link the property's page "
                                                      << siteLinks(list).join(u' ').toStdString();
        EXPECT_FALSE(!plainDetail.isEmpty() && siteLinks(list).contains(plainDetail));
    }

    // Every file of the site these pages refer to is written and reaches the server whole,
    // the pages with them.
    ASSERT_TRUE(FtpTest::uploadEnded()) << "the upload did not end within a minute";
    QStringList missing, notOnServer;
    for (const QString& page : {QStringLiteral("bukken.html"), QStringLiteral("area.html"), stationPage, areaPage, mapPage, detail}) {
        for (const QString& file : QStringList{page} + siteLinks(page)) {
            if (!QFileInfo(html(file)).isFile())
                missing << page + QStringLiteral(" -> ") + file;
            else if (read(server.remoteFile(QStringLiteral("www/") + file)) != read(html(file)))
                notOnServer << page + QStringLiteral(" -> ") + file;
        }
    }
    missing.removeDuplicates();
    notOnServer.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "not written: " << missing.join(u' ').toStdString();
    EXPECT_TRUE(notOnServer.isEmpty()) << "not on the server whole: " << notOnServer.join(u' ').toStdString();
}

// HPカスタマイズ's 物件一覧 preview: each type heading fills its column, from the column rule
// before it to the next (residential and business: two columns either side of the
// divider; parking: one over both).
TEST_F(FirstDayWebsite, TheListPreviewsTypeHeadingsFillTheirColumns) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    fHpColor* w = openTheAppearanceEditor();
    ASSERT_NE(w, nullptr);
    const auto at = [w](const QString& name) { return w->findChild<QWidget*>(name)->geometry(); };
    const int types = at(QStringLiteral("lineBukken(12)")).x();     // after the station cells
    const int divider = at(QStringLiteral("lineBukken(8)")).x();
    const int right = at(QStringLiteral("lineBukken(3)")).x();      // the table's right edge
    for (const int kind : {0, 1, 2}) {
        SCOPED_TRACE(kind);
        // The entry shown has no saved station-list row yet, so leaving it asks; the user
        // goes on to the other kind (the first kind is already shown).
        if (kind != 0)
            answers = {MsgBox::vbYes};  // 変更が保存されていませんが、他の設定を呼び出してよろしいですか？
        w->findChild<QAbstractButton*>(QStringLiteral("opSyu(%1)").arg(kind))->click();
        QApplication::processEvents();
        for (int i = 0; i < 3; ++i) {
            const QRect first = at(QStringLiteral("lblSyubetu1Bg(%1)").arg(i));
            EXPECT_EQ(first.left(), types) << i;
            EXPECT_EQ(first.left() + first.width(), kind == 2 ? right : divider) << i;
            EXPECT_EQ(at(QStringLiteral("lblEkiBg(%1)").arg(i)).right() + 1, types) << i;
            if (kind != 2) {
                const QRect second = at(QStringLiteral("lblSyubetu2Bg(%1)").arg(i));
                EXPECT_EQ(second.left(), divider) << i;
                EXPECT_EQ(second.left() + second.width(), right) << i;
            }
        }
    }
}

} // namespace
