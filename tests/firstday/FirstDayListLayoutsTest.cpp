// A new office's first day, the lists' column layouts: a new user gets the layouts the
// installation ships, the lists open at those widths and 初期化 puts them back.
#include "firstday/FirstDayFixture.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScopeGuard>
#include <QSet>

#include "agent/fAgentMastEx.h"
#include "building/fTouMast.h"
#include "mail/compose/fSendListSrchRequest.h"
#include "schedule/master/fSchedular.h"
#include "ui/WindowRegistry.h"
#include "ui/Twips.h"

namespace {

using namespace Qt::Literals::StringLiterals;

// The layout file of a list code the start-up made for the new user.
QString userLayout(const TempAppFolder& folder, const QString& code) {
    return folder.path(u"system/"_s + WindowsUserName() + u"SysCol"_s + code + u".ini"_s);
}

// The shown columns whose header text does not fit their width.
QStringList cutCaptions(const FlexGrid& grid) {
    const QFontMetrics metrics(grid.horizontalHeader()->font());
    QStringList cut;
    for (int c = 1; c < grid.Cols(); ++c) {
        const int needed = (metrics.horizontalAdvance(grid.TextMatrix(0, c)) + 8) * TwipsPerPixel;
        if (!grid.ColHidden(c) && grid.ColWidth(c) < needed)
            cut << grid.TextMatrix(0, c) + QStringLiteral(" (%1 of %2 twips)").arg(grid.ColWidth(c)).arg(needed);
    }
    return cut;
}

// Each list code's sections reach the new user's file as shipped, and each section is a
// whole layout: its positions are 1, 2, ... once each and every placed column has a width.
TEST_F(FirstDay, ANewUserGetsTheShippedLayoutOfEveryList) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const QString shared = folder.path(u"system/SysCol.ini"_s);
    ASSERT_TRUE(QFileInfo::exists(shared));
    const struct {
        const char* code;
        QStringList sections;
    } lists[] = {
        {"R", {u"Rule"_s}},
        {"CM", {u"CustMatch"_s, u"CustMatchSend"_s}},
        {"BM", {u"BukkenMatch"_s}},
        {"S", {u"Send"_s}},
        {"D", {u"DataMaimte1"_s, u"DataMaimte2"_s, u"DataMaimte3"_s}},
        {"G", {u"Gyosya"_s}},
        {"T0", {u"Tou0"_s}},
        {"T1", {u"Tou1"_s}},
        {"T2", {u"Tou2"_s}},
    };
    const QSet<QString> notColumns = {u"RowHeight"_s, u"FrozenCol"_s};
    for (const auto& list : lists) {
        const QString file = userLayout(folder, QString::fromLatin1(list.code));
        ASSERT_TRUE(QFileInfo::exists(file)) << list.code;
        for (const QString& section : list.sections) {
            SCOPED_TRACE(section.toStdString());
            const auto entries = IniFile::sectionEntries(shared, section);
            const auto widths = IniFile::sectionEntries(shared, section + u"Width"_s);
            ASSERT_FALSE(entries.isEmpty());
            EXPECT_EQ(IniFile::sectionEntries(file, section), entries);
            EXPECT_EQ(IniFile::sectionEntries(file, section + u"Width"_s), widths);
            QMap<int, QStringList> byPosition;
            for (const auto& [key, value] : entries)
                if (!notColumns.contains(key) && !key.endsWith(u"Align"_s))
                    byPosition[value.toInt()] << key;
            ASSERT_FALSE(byPosition.isEmpty());
            EXPECT_EQ(byPosition.firstKey(), 1);
            EXPECT_EQ(byPosition.lastKey(), byPosition.size()) << "a gap in the positions";
            QHash<QString, int> width;
            for (const auto& [key, value] : widths)
                width.insert(key, value.toInt());
            for (const QStringList& keys : byPosition) {
                // one column a position; a second key names the same column under the office's caption
                EXPECT_LE(keys.size(), 2) << keys.join(u',').toStdString();
                for (const QString& key : keys)
                    EXPECT_GT(width.value(key), 0) << key.toStdString();
            }
            for (const auto& [key, value] : entries) {
                if (key.endsWith(u"Align"_s)) {
                    EXPECT_TRUE(QSet<int>({1, 4, 7, 9}).contains(value.toInt())) << key.toStdString();
                }
            }
        }
    }
}

// The lists the menu's windows (and the list printing's sent-list search) open with on a
// new data folder show every caption whole.
TEST_F(FirstDay, TheListsOpenWithTheirCaptionsWhole) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    const auto sentListSearch = [this]() -> QWidget* {
        QWidget* opened = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = menu}, fSendListSrchRequest{}, opened);
        if (auto* search = opened ? opened->findChild<QPushButton*>(u"pbKensaku"_s) : nullptr)
            search->click();  // 検索 with no condition: every sent row
        return opened;
    };
    const auto unloadSentListSearch = [this](QWidget*) {
        QWidget* none = nullptr;
        WindowRegistry::open(FeatureRequest{.menu = menu}, fSendListSrchRequest{.Unload = true}, none);
    };
    const auto remove = [](QWidget* w) { delete w; };
    const struct {
        const char* button;  // of the main menu; none: the window opens by its request
        const char* grid;
        std::function<QWidget*()> window;
        std::function<void(QWidget*)> close;
    } lists[] = {
        {"pbAgent", "VSFlexGrid1", [] { return fAgentMastEx::sharedInstance(false); }, remove},
        {"pbTouMast", "VSFlexGrid2", [] { return fTouMast::instance(false); }, remove},
        {"pbSchedul", "VsRule", [] { return fSchedular::instance(); }, remove},
        {nullptr, "VsSend", sentListSearch, unloadSentListSearch},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.grid);
        if (list.button) {
            ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QString::fromLatin1(list.button)));
        }
        QPointer<QWidget> window = list.window();
        ASSERT_NE(window, nullptr) << boxes.join(u'/').toStdString();
        auto* grid = window->findChild<FlexGrid*>(QString::fromLatin1(list.grid));
        ASSERT_NE(grid, nullptr);
        ASSERT_GT(grid->Cols(), 2);
        const QStringList cut = cutCaptions(*grid);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u", ").toStdString();
        list.close(window.data());
        QApplication::processEvents();
    }
}

// The agent register from the menu with one agent saved: the agent's name is whole in the
// list, and 初期化 puts the shipped layout back.
TEST_F(FirstDay, TheAgentListShowsTheNamesWholeAndItsResetBringsBackTheInstalledLayout) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbAgent")));
    QPointer<fAgentMastEx> agents = fAgentMastEx::sharedInstance(false);
    ASSERT_NE(agents, nullptr) << boxes.join(u'/').toStdString();
    const auto closeIt = qScopeGuard([&agents] {
        if (agents)
            delete agents.data();
        QApplication::processEvents();
    });
    const QString name = u"株式会社みなと不動産販売"_s;
    agents->ctl<VbTextBox>(u"txtGyosyaName"_s)->setText(name);
    agents->ctl<VbTextBox>(u"txtTel(0)"_s)->setText(u"03-1234-5678"_s);
    agents->ctl<QPushButton>(u"pbComd"_s, 2)->click();
    QApplication::processEvents();
    FlexGrid* list = agents->gyosyaGrid();
    ASSERT_EQ(list->Rows(), 2) << boxes.join(u'/').toStdString();
    const int nameCol = list->ColIndex(u"業者名"_s);
    ASSERT_GT(nameCol, 0);
    ASSERT_EQ(list->TextMatrix(1, nameCol), name);
    const QFontMetrics cells(list->font());
    EXPECT_GE(list->ColWidth(nameCol), (cells.horizontalAdvance(name) + 8) * TwipsPerPixel);
    const int shipped = IniFile::readInt(folder.path(u"system/SysCol.ini"_s), u"GyosyaWidth", u"業者名", 0);
    ASSERT_GT(shipped, 0);
    list->setColPosition(nameCol, 8);
    list->setColWidth(list->ColIndex(u"業者名"_s), 600);
    answers = {MsgBox::vbYes};
    agents->ctl<QPushButton>(u"pbInitialize"_s, 0)->click();
    QApplication::processEvents();
    EXPECT_EQ(list->ColIndex(u"業者名"_s), IniFile::readInt(userLayout(folder, u"G"_s), u"Gyosya", u"業者名", 0));
    EXPECT_EQ(list->ColWidth(list->ColIndex(u"業者名"_s)), shipped);
}

// The building register from the menu: the list opens at the shipped layout, and 初期化 puts the layout back after the user moved and narrowed a
// column.
TEST_F(FirstDay, TheBuildingListsResetBringsBackTheInstalledLayout) {
    ASSERT_NO_FATAL_FAILURE(startAndCreateTheAdministrator());
    ASSERT_NO_FATAL_FAILURE(clickInTheMenu(QStringLiteral("pbTouMast")));
    QPointer<fTouMast> buildings = fTouMast::instance(false);
    ASSERT_NE(buildings, nullptr) << boxes.join(u'/').toStdString();
    const auto closeIt = qScopeGuard([&buildings] {
        if (buildings)
            delete buildings.data();
        QApplication::processEvents();
    });
    auto* list = buildings->findChild<FlexGrid*>(u"VSFlexGrid2"_s);
    ASSERT_NE(list, nullptr);
    const QString shared = folder.path(u"system/SysCol.ini"_s);
    const QString section = u"Tou"_s + QString::number(buildings->Syubetu);
    const auto where = [list](const QString& key) { return list->ColIndex(key); };
    const QString nameKey = u"棟物件名"_s;
    const int position = IniFile::readInt(shared, section, nameKey, 0);
    const int width = IniFile::readInt(shared, section + u"Width"_s, nameKey, 0);
    ASSERT_GT(position, 0);
    EXPECT_EQ(where(nameKey), position);
    EXPECT_EQ(list->ColWidth(where(nameKey)), width);
    list->setColPosition(where(nameKey), 12);
    list->setColWidth(where(nameKey), 450);
    ASSERT_NE(where(nameKey), position);
    answers = {MsgBox::vbYes};  // 棟一覧の列幅、項目位置を全て初期状態に戻します。
    buildings->findChild<QPushButton*>(u"pbInitialize(0)"_s)->click();
    QApplication::processEvents();
    EXPECT_EQ(where(nameKey), position) << boxes.join(u'/').toStdString();
    EXPECT_EQ(list->ColWidth(where(nameKey)), width);
    // the reset is the user's layout from now on
    const QString own = userLayout(folder, u"T"_s + QString::number(buildings->Syubetu));
    EXPECT_EQ(IniFile::readInt(own, section, nameKey, 0), position);
    EXPECT_EQ(IniFile::readInt(own, section + u"Width"_s, nameKey, 0), width);
}

} // namespace
