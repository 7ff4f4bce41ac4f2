// fCustSrch: the condition lists, filled once at load (fixed texts, counted ranges,
// the selection lists, the line cache, the floor plans, the actions) and the
// contact-status check list.

#include <QLabel>
#include <QScopeGuard>
#include <tuple>
#include <QRadioButton>
#include <QSplitter>
#include <QTextEdit>

#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/data/cRoomConverter.h"
#include "core/shellkt/StoreTables.h"
#include "core/shellkt/mShellKt_db.h"
#include "customer/search/fCustSrch.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/KeysReadAhead.h"
#include "platform/vb/Clock.h"
#include "customer/register/BirthDates.h"
#include "platform/vb/Era.h"
#include "settings/mShellKt_rank.h"
#include "ui/Twips.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cVFCheckGrid.h"

namespace {

// "from".."to" (zero-padded to width when it is above 0).
QStringList numbers(int from, int to, int width = 0, int step = 1) {
    // Both ends are included: numbers(1, 12, 2) gives "01" to "12", numbers(16, 120) gives "16" to
    // "120" unpadded. A from above to gives an empty list, and step must stay above 0 or the loop
    // would not come to its end.
    QStringList out;
    for (int i = from; i <= to; i += step)
        out << (width > 0 ? QStringLiteral("%1").arg(i, width, 10, QLatin1Char('0')) : QString::number(i));
    return out;
}

// The selection lists of the condition pages, with their list numbers, and the texts
// of the other lists read at load.
const std::pair<const char16_t*, int> kRankLists[] = {
    {u"CobRankMin", 1},   {u"CobRankMax", 1},   {u"cmbTanto", 2},    {u"cmbSelect", 0},
    {u"cmbSyougaku", 13}, {u"cmbChuugaku", 14}, {u"CobKindroom", 6}, {u"CobRiyu", 5},
    {u"cobCome", 4},      {u"cobIndstryTyp", 15}};
// ConditionListStatements and SetKindLists both take their text from here, so the statement listed
// and the statement opened agree character for character.
QString specialsStatement(int kind) {
    return QStringLiteral("SELECT * FROM 特選マスタ WHERE 切替フラグ=") + QString::number(kind) + QStringLiteral(" ORDER BY 表示順番 ASC");
}
QString featuresStatement(int kind) {
    return QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(kind) + QStringLiteral(" ORDER BY 表示順番 ASC");
}
QString actionsStatement() {
    // Shared by ConditionListStatements and SetActionCombo. The table name comes from
    // StoreTables::name, so the text is built at each call instead of being held as a constant.
    return QStringLiteral("SELECT アクションNo,アクション名 FROM ") + StoreTables::name(QStringLiteral("アクションマスタ"));
}
// The display order fixes the keys: SetCustmerGrid numbers the rows 1, 2, 3 as they arrive, so
// another ORDER BY would give a status another key.
const QString kStatusStatement = QStringLiteral("SELECT * FROM 接客状況マスタ ORDER BY 表示順番 ASC");

// The entries in one insertion: the list tells its view once, not once per entry.
void fill(VbComboBox* box, const QStringList& items) {
    // The old entries go first, so a second fill replaces the list instead of extending it. It
    // ends with nothing selected; a list that needs a start value gets setListIndex(0) after this
    // call.
    box->clear();
    box->addItems(items);
    box->setCurrentIndex(-1);
}

} // namespace

// Runs in two halves: first the texts known without the database, then the lists read over one
// connection, which is also handed to SetActionCombo, SetKindLists and SetCustmerGrid. The control
// names are text, so a renamed control must be renamed here and in MakeCustSQL too.
void fCustSrch::SetConditionLists() {
    auto cob = [this](const QString& name) { return ctl<VbComboBox>(name); };
    auto cobAt = [this](const QString& name, int i) { return ctl<VbComboBox>(name, i); };
    // AddSQL is an extra condition which MakeCustSQL appends to the statement; the title tells the
    // user about it, except in modes 5, 6 and 7.
    if (SrchMode != 5 && SrchMode != 6 && SrchMode != 7 && !AddSQL.isEmpty())
        setWindowTitle(windowTitle() + QStringLiteral(" 【 氏名、Emailが入力されている顧客 】"));
    // Box 1 alone is the state that IsDefaultCustType recognises as untouched; another start value
    // here needs the same change there.
    ctl<VbCheckBox>(QStringLiteral("chkType"), 1)->setValue(1);
    // The order is part of the data: MakeCustSQL writes the list index as 物件種別, so 居住用 is 0, 事業用
    // is 1 and 駐車場 is 2. With nothing selected it uses 0.
    fill(cob(QStringLiteral("cmbSyubetu")), {QStringLiteral("居住用"), QStringLiteral("事業用"), QStringLiteral("駐車場")});
    QStringList wishes{QStringLiteral("全て")};
    for (int i = 1; i <= 10; ++i)
        wishes << QStringLiteral("第%1希望").arg(i);
    fill(cob(QStringLiteral("CombKibo")), wishes);
    cob(QStringLiteral("CombKibo"))->setListIndex(0);
    // MakeCustSQL compares the selected text with "氏名" to choose between a word search on the name
    // and a range on the reading, so the wording must match there.
    fill(cob(QStringLiteral("cobKanzi")), {QStringLiteral("氏名フリガナ"), QStringLiteral("氏名")});
    cob(QStringLiteral("cobKanzi"))->setListIndex(0);

    const int year = Clock::today().year();
    // Birth years: the era code of 1 January (of the era's first day for 1926 and 1989).
    QStringList birthYears{QString()};
    // Newest year first, in the form "H04  | 1992". birthPart takes what follows the bar, so the
    // bar has to stay in front of the western year.
    for (int y = year; y >= 1926; --y)
        birthYears << Era::code(BirthDates::yearLabelDay(y)) + QStringLiteral("  | ") + QString::number(y);
    // The empty first entry lets the user take a bound back; the query code treats an empty text
    // as no bound.
    const QStringList fixedYears = QStringList{QString()} + numbers(2000, 2030);
    const QStringList months = QStringList{QString()} + numbers(1, 12, 2);
    const QStringList days = QStringList{QString()} + numbers(1, 31, 2);
    // Index 0 is the lower bound and index 1 the upper one, the same convention as the side loops
    // of the query code.
    for (int i = 0; i < 2; ++i) {
        fill(cobAt(QStringLiteral("CobJinin"), i), QStringList{QString()} + numbers(1, 30));
        fill(cobAt(QStringLiteral("cobBirthY"), i), birthYears);
        fill(cobAt(QStringLiteral("cobBirthM"), i), months);
        fill(cobAt(QStringLiteral("cobBirthD"), i), days);
        fill(cobAt(QStringLiteral("cobAge"), i), QStringList{QString()} + numbers(16, 120));
        // The date groups of the window's design: years 2000 to 2030.
        for (const char16_t* g : {u"CobTroku", u"CobNyukyo", u"cmbMail", u"cmbObi", u"cmbGazo", u"cmbYotei", u"cmbTaiou"}) {
            // The three box names grow from one stem, for example cmbMailY, cmbMailM and cmbMailD,
            // the names that CheckSrchInput and MakeDateSQL look up.
            const QString base = QString::fromUtf16(g);
            fill(cobAt(base + u'Y', i), fixedYears);
            fill(cobAt(base + u'M', i), months);
            fill(cobAt(base + u'D', i), days);
        }
        fill(cobAt(QStringLiteral("CobNyuY"), i), fixedYears);
        fill(cobAt(QStringLiteral("CobNyuM"), i), months);
        // The third box of the move-in month holds a ten-day period, not a day; MakeDateSQL passes
        // its text to GetJunEndDate to get a date.
        fill(cobAt(QStringLiteral("CobNyu"), i), {QString(), QStringLiteral("上旬"), QStringLiteral("中旬"), QStringLiteral("下旬")});
        fill(cobAt(QStringLiteral("cobStepY"), i), QStringList{QString()} + numbers(2000, 2050));
        fill(cobAt(QStringLiteral("cobStepM"), i), months);
        fill(cobAt(QStringLiteral("cobStepD"), i), days);
    }
    QStringList ranks{QString()};
    for (char16_t c = u'A'; c <= u'J'; ++c)
        ranks << QString(QChar(c));
    fill(cob(QStringLiteral("CombSchRankMin")), ranks);
    fill(cob(QStringLiteral("CombSchRankMax")), ranks);
    // MakeCustSQL tells the entries apart by text: "PCmail" and "携帯Email" search three columns
    // each, "Email" searches all six.
    fill(cob(QStringLiteral("cmbMailList")), {QStringLiteral("Email"), QStringLiteral("PCmail"), QStringLiteral("携帯Email")});
    cob(QStringLiteral("cmbMailList"))->setListIndex(0);
    ctl<QRadioButton>(QStringLiteral("optMailSelect(0)"))->setChecked(true);
    // The handler is called directly, so the state that belongs to option 0 is set up here and
    // does not hang on a signal from the button.
    optMailSelect_Click(0);
    ctl(QStringLiteral("frmMailchk"))->hide();

    // One connection for every list read here.
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Declared after db, so it runs before db is destroyed, and on every way out of the method, an
    // exception included.
    const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
    // The read-ahead's handle has translated these lists' statements meanwhile.
    if (ldb::KeysReadAhead* ahead = m_data->readAhead())
        ahead->lendTranslations(db);
    for (const auto& [name, list] : kRankLists)
        mShellKt::FillRankCombo(cob(QString::fromUtf16(name)), list, db);
    ctl<QLabel>(QStringLiteral("labCsrch(8)"))->setText(ConfigSetting.Free1Name);
    ctl<QLabel>(QStringLiteral("labCsrch(9)"))->setText(ConfigSetting.Free2Name);
    ctl<QLabel>(QStringLiteral("labCsrch(10)"))->setText(ConfigSetting.Free3Name);
    // The free items use list numbers 18 to 20 (17 + f), the same range that
    // ConditionListStatements spells out.
    for (int f = 1; f <= 3; ++f)
        for (const char* side : {"min", "max"})
            mShellKt::FillRankCombo(cob(QStringLiteral("ComFree%1").arg(f) + QString::fromLatin1(side)), 17 + f, db);

    // Lines: an entry per named cache position, carrying that position.
    auto* lines = cob(QStringLiteral("CobEnsen"));
    fill(lines, {QString()});
    // -1 marks the blank entry, as 0 is a real cache position.
    lines->setItemData(0, -1);
    // Unnamed positions are skipped, so list index and cache position differ. With positions 0 and
    // 2 named and 1 unnamed, list index 1 carries 0 and list index 2 carries 2; code that needs
    // the line must read the item data.
    for (int i = 0; i < ConfigSetting.Ensen.size(); ++i)
        if (!ConfigSetting.Ensen[i].Name.isEmpty())
            lines->addItem(ConfigSetting.Ensen[i].Name, i);
    fill(cob(QStringLiteral("CobEkinm1")), {QString()});
    fill(cob(QStringLiteral("cobHeyasuu1")), QStringList{QString()} + numbers(1, 20));
    m_rooms->ReadMadori();
    m_rooms->SetMadoriList(cob(QStringLiteral("cobMadori1")), true);
    fill(cob(QStringLiteral("CobMenTan1")), {QString(), QStringLiteral("㎡"), QStringLiteral("坪")});
    fill(cob(QStringLiteral("CobFloor1")), {QString(), QStringLiteral("地下"), QStringLiteral("１階"), QStringLiteral("２階"),
                                            QStringLiteral("３階以上"), QStringLiteral("複数階")});
    fill(cob(QStringLiteral("cobBus")), {QString(), QStringLiteral("不可"), QStringLiteral("可")});
    fill(cob(QStringLiteral("cmbType")), {QStringLiteral("徒歩"), QStringLiteral("距離")});
    cob(QStringLiteral("cmbType"))->setListIndex(0);
    fill(cob(QStringLiteral("CobTikuWa1")), {QString(), QStringLiteral("S"), QStringLiteral("H")});
    fill(cob(QStringLiteral("CobTikuY1")), QStringList{QString()} + numbers(1, 99, 2));
    fill(cob(QStringLiteral("CobTikuM1")), months);
    // Frames 5, 7 and 12 stay hidden, and frame 10 shows only when EvaluationFunction is 1; the
    // other nine are shown.
    for (int i = 0; i <= 12; ++i)
        ctl(QStringLiteral("frRequest"), i)->setVisible(i == 0 || i == 1 || i == 3 || i == 9 || i == 6 || i == 8 ||
                                                        i == 11 || i == 2 || i == 4 ||
                                                        (i == 10 && ConfigSetting.EvaluationFunction == 1));
    ctl<QLabel>(QStringLiteral("lblCustSrch(14)"))->setText(ConfigSetting.TrainNm);
    ctl<QLabel>(QStringLiteral("lblCustSrch(16)"))->setText(ConfigSetting.StationNm);
    m_vsCust->setRowHeight(0, 300);

    // These texts are column names as well: MakeCustSQL passes the selected one to MakeDateSQL as
    // the field, and 編集日 gets its own comparison there.
    fill(cob(QStringLiteral("cmbDate")), {QStringLiteral("登録日"), QStringLiteral("成約日"), QStringLiteral("編集日")});
    cob(QStringLiteral("cmbDate"))->setListIndex(0);
    fill(cob(QStringLiteral("cmbCustNoCode")), {QStringLiteral("顧客番号"), QStringLiteral("顧客コード")});
    cob(QStringLiteral("cmbCustNoCode"))->setListIndex(0);
    // In mode 0 the fixed label replaces the choice box, and MakeCustSQL keeps to 顧客番号 whatever
    // the box holds.
    if (ConfigSetting.CCodeMode == 0) {
        ctl(QStringLiteral("lblCustNo"))->show();
        cob(QStringLiteral("cmbCustNoCode"))->hide();
    } else {
        ctl(QStringLiteral("lblCustNo"))->hide();
    }
    // MakeCustSQL puts 最終 in front of the selected text to form the column, so 図面送信日 becomes
    // 最終図面送信日.
    fill(cob(QStringLiteral("cmbMailField")), {QStringLiteral("図面送信日"), QStringLiteral("原紙送信日"), QStringLiteral("間取送信日"),
                                               QStringLiteral("写真送信日"), QStringLiteral("地図送信日"), QStringLiteral("FAX送信日")});
    cob(QStringLiteral("cmbMailField"))->setListIndex(0);
    SetActionCombo(db);

    // The result pane's height: the stored one, never below the pane's least height.
    const SettingsFile dat(SettingsPaths::sysDatFile());
    int height = dat.readLong(QStringLiteral("Panel-32"), QStringLiteral("Height"), 1365);
    // A missing setting reads as 1365; that default passes through the same lower limit as a
    // stored value.
    if (height <= kResultPaneMinimumTwips)
        height = kResultPaneMinimumTwips;
    ctl(QStringLiteral("frKensaku"))->setProperty("Tag", QString::number(height));
    SetKindLists(0, db);
    m_kindListsRead = 0;  // CobKindroom above holds kind 0's room types too
    SetCustmerGrid(db);
}

// Must be kept in step with SetConditionLists: a list added there needs its statement here, with
// identical text.
QStringList fCustSrch::ConditionListStatements() {
    QStringList out;
    for (const auto& [name, list] : kRankLists)
        out << mShellKt::RankListStatement(list);
    for (int list = 18; list <= 20; ++list)
        out << mShellKt::RankListStatement(list);
    // Kind 0 is the kind that SetConditionLists loads, so the statements of other kinds are not
    // listed.
    out << actionsStatement() << specialsStatement(0) << featuresStatement(0) << kStatusStatement;
    // CobRankMin and CobRankMax share list 1, so its statement comes up twice.
    out.removeDuplicates();
    return out;
}

// For a caller without an open connection; the load path uses the other overload with the
// connection it already has.
void fCustSrch::SetKindLists(int kind) {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    const auto closeDb = qScopeGuard([&db] { mShellKt::CloseObjects(db); });
    SetKindLists(kind, db);
}

void fCustSrch::SetKindLists(int kind, ldb::Database& db) {
    m_ofgSyumoku->Reset();
    m_ofgSyumoku->setColumnCount(1);
    // Names are looked up for kinds 0 and 1 only, which keeps the index into Syubetu in range; for
    // another kind this grid gets no items.
    if (kind >= 0 && kind < 2)
        for (int i = 0; i < 2; ++i)
            m_ofgSyumoku->CheckItems()->Add(QString::number(i + 1),
                                            ConfigSetting.Syubetu[std::size_t(kind)].SyumokuName[std::size_t(i)]);
    m_ofgSyumoku->setCodeCount(QStringLiteral("2"));
    m_ofgSyumoku->Refresh();
    const SettingsFile dat(SettingsPaths::sysDatFile());
    const std::tuple<cVFCheckGrid*, QString, const char16_t*, const char16_t*> lists[] = {
        {m_ofgTokusen.get(), specialsStatement(kind), u"特選名称", u"Tokusen"},
        {m_ofgTokusyoku.get(), featuresStatement(kind), u"特色名称", u"Tokusyoku"}};
    // One pass for each grid. The settings key is the name plus the kind, such as "Tokusen0", so
    // each kind keeps its own column count.
    for (const auto& [list, sql, column, key] : lists) {
        list->Reset();
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        int n = 0;
        while (!rs.eof()) {
            // Keys restart at 1 in each grid and follow the display order of the statement, not a
            // number stored in the row.
            list->CheckItems()->Add(QString::number(++n), rs[QString::fromUtf16(column)].text());
            rs.moveNext();
        }
        rs.close();
        list->setCodeCount(QStringLiteral("200"));
        list->setColumnCount(dat.readInteger(QStringLiteral("CheckCols-32"), QString::fromUtf16(key) + QString::number(kind), 0));
        list->Refresh();
    }
}

// With no rows the box is left as it was, without even the blank entry. Otherwise it is rebuilt: a
// blank entry carrying -1, then the actions, with nothing selected.
void fCustSrch::SetActionCombo(ldb::Database& db) {
    ldb::Recordset rs = db.openRecordset(actionsStatement(), ldb::RecordsetKind::Snapshot);
    if (!rs.eof()) {
        auto* box = ctl<VbComboBox>(QStringLiteral("cmbAction"));
        box->clear();
        box->addItem(QString(), -1);
        // Each entry keeps its action's number: a deleted action leaves no gap in the list.
        while (!rs.eof()) {
            box->addItem(rs[u"アクション名"].text(), rs[u"アクションNo"].value().toInt());
            rs.moveNext();
        }
        box->setCurrentIndex(-1);
    }
    rs.close();
}

void fCustSrch::SetCustmerGrid(ldb::Database& db) {
    const SettingsFile dat(SettingsPaths::sysDatFile());
    m_ofgCustmer->setColumnCount(dat.readInteger(QStringLiteral("CheckCols-32"), QStringLiteral("Custmer"), 0));
    m_ofgCustmer->Reset();
    ldb::Recordset rs = db.openRecordset(kStatusStatement, ldb::RecordsetKind::Snapshot);
    int key = 0;
    while (!rs.eof()) {
        // The key is the row's place in the display order. The ticks come back through CheckCode,
        // which MakeCustSQL turns into a pattern for 接客状況コード.
        m_ofgCustmer->CheckItems()->Add(QString::number(++key), rs[u"状況名称"].text());
        rs.moveNext();
    }
    rs.close();
    m_ofgCustmer->Refresh();
}
