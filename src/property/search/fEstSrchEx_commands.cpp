// fEstSrchEx: the search, close, kind, reset, sort, date, quick-add and tab-change
// commands, the condition snapshot and the consistency test of a restored search.
#include "property/search/fEstSrchEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include "core/accounts/cPassWord.h"
#include "core/config/ConfigSetting.h"
#include "core/config/ListSortSetting.h"
#include "core/data/cRoomConverter.h"
#include "core/dialogs/dVFCheckWin2.h"
#include "core/dialogs/MessageWindow.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "property/search/EstWherePhrase.h"
#include "property/search/IEstSrchOwner.h"
#include "property/search/cSQLEstBuilder.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cGridManager.h"
#include "ui/grid/cVFCheckGrid.h"
#include "ui/grid/cVFCheckPluralZone.h"
#include "property/search/EstSortChoice.h"
#include "ui/WaitPointer.h"

namespace {

// The first part of a year item ("2026  | R08" -> "2026", "R08  | 2026" -> "R08").
QString firstPart(const QString& text) { return text.section(u'|', 0, 0).trimmed(); }

// A missing grid, one without an item list and one with no items all give a null string, so
// ShortCheckCode is asked only of a grid that has something to choose from. Callers can pass a
// pointer that is still empty.
QString shortCode(cVFCheckGrid* list) {
    return list != nullptr && list->CheckItems() && list->CheckItems()->Count() > 0 ? list->ShortCheckCode() : QString();
}

} // namespace

// ---------------------------------------------------------------- snapshot

EstSrchConditions fEstSrchEx::Conditions() const {
    // The snapshot is read afresh from the controls on each call and nothing is cached, so it
    // shows the form as it stands at that moment. Numbers typed into text boxes are copied as
    // text, without any check here.
    EstSrchConditions c;
    auto text = [this](const char16_t* name) { return txt(QString::fromUtf16(name))->text(); };
    auto ctext = [this](const char16_t* name) { return cob(QString::fromUtf16(name))->text(); };
    // An edit combo's position is that of its text (typed text matches no entry).
    auto index = [this](const char16_t* name) {
        // The result is -1 when nothing matches. Some conditions below wrap it in qMax(0, ...),
        // which makes "no match" read as the first entry; the others keep -1, so the two cases
        // stay apart for the phrase builder.
        VbComboBox* b = cob(QString::fromUtf16(name));
        return b->isEditable() ? b->findText(b->text(), Qt::MatchExactly | Qt::MatchCaseSensitive) : b->listIndex();
    };
    // Only the value 1 counts as ticked; any other state of the box reads as false.
    auto ticked = [this](const char16_t* name) { return chk(QString::fromUtf16(name))->value() == 1; };
    // Radio groups are named by a base and an index, such as optUnit(0) to optUnit(2). The first
    // checked button gives the result, and -1 means that none is checked.
    auto option = [this](const QString& group) {
        for (int i = 0; i < 3; ++i)
            if (auto* o = qobject_cast<QRadioButton*>(control(group + QStringLiteral("(%1)").arg(i))); o && o->isChecked())
                return i;
        return -1;
    };

    // The snapshot counts tabs from 1, while the rest of the form compares currentIndex() counted
    // from 0. The quick-search tab, index 4, is therefore tab 5 here.
    c.tab = m_tabs->currentIndex() + 1;
    c.agentType = m_agentType;
    // The agent's number travels in the tag of the text box, apart from the text that is read into
    // gyousya below. An empty or non-numeric tag converts to 0.
    c.agentNumber = txt(QStringLiteral("txtGyousya"))->tag().toLongLong();
    c.buildingMode = m_buildingMode;
    {
        // The pattern is the data stored with the chosen entry, not its position; without a
        // selection it is 0.
        VbComboBox* cls = cob(QStringLiteral("cobClass"));
        c.classPattern = cls->listIndex() >= 0 ? cls->itemData(cls->listIndex()) : 0;
    }
    c.syumokuCode = shortCode(m_syumoku.get());
    c.syumokuNot = ticked(u"chkSyumokuNotSearch");
    c.tokusenCode = shortCode(m_tokusen.get());
    c.tokusenNot = ticked(u"chkTokusenNotSearch");
    c.tokusyokuCode = shortCode(m_tokusyoku.get());
    c.tokusyokuNot = ticked(u"chkTokusyokuNotSearch");
    c.gazouCode = shortCode(m_gazou.get());
    c.gazouIndex = index(u"cobGazou");

    // Lines and stations by the cache position their entries carry (plus one).
    auto position = [this, &index](const char16_t* name) {
        // Entry 0 and "no match" both give 0, meaning that no line or station is chosen. A
        // negative value stored with an entry is raised to 0 as well, so the result is never below
        // 0.
        const int at = index(name);
        return at >= 1 ? qMax(0, cob(QString::fromUtf16(name))->itemData(at)) : 0;
    };
    c.trainIndex = position(u"cobTrain");
    c.station1Index = position(u"cobStation1");
    c.station2Index = position(u"cobStation2");
    c.bus = ctext(u"cobBus");
    c.walk = ctext(u"cobWalk");
    c.range = ctext(u"cobRange");
    // The zone's query is taken only when no line is chosen, so trainIndex has to be filled before
    // this test. With a line chosen, zoneQuery keeps its default.
    if (c.trainIndex < 1 && m_zone)
        c.zoneQuery = m_zone->GetQuery();

    c.rentFrom = text(u"txtChinryo1");
    c.rentTo = text(u"txtChinryo2");
    c.includeCharges = ticked(u"chkInclude(0)");
    c.includeParking = ticked(u"chkInclude(1)");
    c.rooms1 = ctext(u"cobHeyasuu1");
    c.madori1 = ctext(u"cobMadori1");
    c.rooms2 = ctext(u"cobHeyasuu2");
    c.madori2 = ctext(u"cobMadori2");
    c.tuboChinFrom = text(u"txtTuboChin1");
    c.tuboChinTo = text(u"txtTuboChin2");
    c.nyukyohiFrom = text(u"txtNyukyohi1");
    c.nyukyohiTo = text(u"txtNyukyohi2");
    c.areaFrom = text(u"txtMenseki1");
    c.areaTo = text(u"txtMenseki2");
    // Here -1 is kept when no unit is checked, unlike kakuninOption and youtubeOption, which fall
    // back to 0.
    c.areaUnit = option(QStringLiteral("optUnit"));
    c.floorIndex = qMax(0, index(u"cobKai"));
    c.reikin = text(u"txtReikin");
    c.reikinUnit = ctext(u"cobReikin");
    c.sikikin = text(u"txtSikikin");
    c.sikikinUnit = ctext(u"cobSikikin");
    c.hosyou = text(u"txtHosyou");
    c.hosyouUnit = ctext(u"cobHosyou");
    c.syatyo = text(u"txtSyatyo");
    c.syahaba = text(u"txtSyahaba");
    c.syako = text(u"txtSyako");
    c.zyuryo = text(u"txtZyuryo");
    c.chukai = text(u"txtChukai");
    c.chukaiUnit = ctext(u"cobChukai");
    c.evaluationFrom = text(u"txtEvaluation1");
    c.evaluationTo = text(u"txtEvaluation2");

    // Only the part before the bar is passed on, so the year arrives in whichever notation the
    // list puts first. Typed text without a bar passes whole, apart from trimmed blanks.
    c.tikuYearFrom = firstPart(ctext(u"CobTikuY1"));
    c.tikuMonthFrom = ctext(u"CobTikuM1");
    c.tikuYearTo = firstPart(ctext(u"cobTikuY2"));
    c.tikuMonthTo = ctext(u"cobTikuM2");
    c.nyukyo = ticked(u"chkNyukyo");
    c.kakuninOption = qMax(0, option(QStringLiteral("opKakunin")));
    c.kakuninDays = text(u"txtKakunin");
    c.shinchiku = ticked(u"chkShinchiku");
    c.chikunensu = text(u"txtChikunensu");
    c.kakuEmpty = ticked(u"chkKaku");
    // Reads both ends of a date pair: for cobKakuYY the names become cobKakuYY(0) and
    // cobKakuYY(1), and likewise for month and day. Only the year goes through firstPart; month
    // and day are taken as shown.
    auto range = [this](const QString& year, const QString& month, const QString& day) {
        EstSrchConditions::DateRange r;
        for (int e = 0; e < 2; ++e) {
            const QString i = QStringLiteral("(%1)").arg(e);
            r[size_t(e)] = {firstPart(cob(year + i)->text()), cob(month + i)->text(), cob(day + i)->text()};
        }
        return r;
    };
    c.kaku = range(QStringLiteral("cobKakuYY"), QStringLiteral("CobKakuMM"), QStringLiteral("CobKakuDD"));
    c.tou = range(QStringLiteral("CobTouYY"), QStringLiteral("CobTouMM"), QStringLiteral("CobTouDD"));
    c.hen = range(QStringLiteral("CobHenYY"), QStringLiteral("CobHenMM"), QStringLiteral("CobHenDD"));
    c.sei = range(QStringLiteral("CobSeiYY"), QStringLiteral("CobSeiMM"), QStringLiteral("CobSeiDD"));
    c.moneyIndex = qMax(0, index(u"cobMoney"));
    c.money = range(QStringLiteral("cobMoneyYY"), QStringLiteral("cobMoneyMM"), QStringLiteral("cobMoneyDD"));

    c.address = text(u"txtAddress");
    c.yubin = text(u"txtYubin");
    c.tokusyokuWords = text(u"txtTokusyoku");
    c.connect1 = ctext(u"cobConnect1");
    c.syougaku = ctext(u"cobSyougaku");
    c.chuugaku = ctext(u"cobChuugaku");
    c.schoolMatchIndex = index(u"cobChgQuery");
    c.hpUpIndex = index(u"cobHpUp");
    {
        VbComboBox* p = cob(QStringLiteral("cobBukkenKokai"));
        c.bukkenKokai = p->listIndex() >= 0 ? p->itemData(p->listIndex()) : 0;
    }
    c.rank = ctext(u"cobRank");
    c.adPermitIndex = index(u"cobAdPermit");
    c.portalIndex = index(u"cobPortal");
    c.heyaType = ctext(u"cobHeyaType");
    c.kouzou = ctext(u"cobKouzou");
    c.tantousha = ctext(u"cmbTantousha");
    c.meyasuIndex = qMax(0, index(u"cobMeyasu"));
    c.bukken = text(u"txtBukken");
    c.gyousya = text(u"txtGyousya");
    c.connect2 = ctext(u"cobConnect2");
    c.memo = text(u"txtMemo");
    c.connect = ctext(u"cobConnect");
    c.bukkenNoFrom = text(u"txtBukkenNo1");
    c.bukkenNoTo = text(u"txtBukkenNo2");
    c.bukkenCode = text(u"txtBukkenCode");
    c.googleMapIndex = index(u"cobGoogleMap");
    c.webComment = text(u"txtWebComm");
    c.connect3 = ctext(u"cobConnect3");
    c.commentEmpty = ticked(u"chkComment");
    c.genkyo = ctext(u"cobGenkyo");
    c.zisya = ticked(u"chkZisya");
    c.gazoKokaiIndex = index(u"cobGazoKokai");
    // The control names count from 1 and the arrays from 0, so cobFree1 fills free[0]. The match
    // mode is the list position itself and may be -1.
    for (int i = 0; i < 3; ++i) {
        c.free[size_t(i)] = cob(QStringLiteral("cobFree%1").arg(i + 1))->text();
        c.freeMatchIndex[size_t(i)] = cob(QStringLiteral("cobChgQueryFree%1").arg(i + 1))->listIndex();
    }
    c.freeText = text(u"txtFreeText");
    c.connect4 = ctext(u"cobConnect4");
    c.youtubeOption = qMax(0, option(QStringLiteral("opYoutube")));

    FlexGrid* quick = nullptr;
    VbTextBox* box = nullptr;
    // GetQuickControls fills both pointers and returns the kind, so it must run before quick is
    // used. Row 0 is skipped because it is not a value: a grid that pbReset_Click has cut to one
    // row gives an empty quickValues.
    c.quickKind = GetQuickControls(quick, box);
    for (int r = 1; r < quick->Rows(); ++r)
        c.quickValues << quick->TextMatrix(r, 1);
    return c;
}

// Turns the current controls into a phrase without touching m_builder; the callers decide whether
// to store it. When the conditions are refused it returns false and leaves where, classPattern and
// m_agentIndex as they were, so a caller's starting values survive.
bool fEstSrchEx::BuildWherePhrase(QString& where, int& classPattern) {
    const EstWherePhrase::Result r = EstWherePhrase::BuildWherePhrase(Conditions(), *m_rooms);
    if (r.refused)
        return false;
    // The index is replaced only if the phrase yielded one; otherwise the earlier value stays.
    // pbClose_Click hands it to the owner after an agent search of type 2.
    if (r.agentIndex)
        m_agentIndex = *r.agentIndex;
    where = r.where;
    classPattern = r.classPattern;
    return true;
}

// ---------------------------------------------------------------- result list

EstSrchResultList::State fEstSrchEx::resultState() const {
    // Gathers in one value what the layout key and the list query depend on. It is built anew for
    // each use, so a change to m_syubetu, m_agentType or m_buildingMode must be made before the
    // call that should see it.
    EstSrchResultList::State s;
    s.showMode = m_showMode;
    s.buildingMode = m_buildingMode;
    s.agentType = m_agentType;
    s.kind = m_syubetu;
    // The bound keeps the index inside 0 to 3 for both sort tables, so -1 reads entry 0 and 5
    // reads entry 3. The kind in the state keeps its unbounded value.
    const int k = qBound(0, m_syubetu, 3);
    // An order without a direction is passed on as ascending.
    s.buildingSort = {TouBukkenSort[size_t(k)].SortItem, TouBukkenSort[size_t(k)].SortMode.isEmpty()
                                                             ? QStringLiteral("ASC") : TouBukkenSort[size_t(k)].SortMode};
    // Without a known caller order formSort keeps its default, which tells the two situations
    // apart.
    if (m_callerSortKnown)
        s.formSort = CallerSort(m_syubetu);
    s.listSort = {MastSort[size_t(k)].SortItem,
                  MastSort[size_t(k)].SortMode.isEmpty() ? QStringLiteral("ASC") : MastSort[size_t(k)].SortMode};
    return s;
}

// The key depends on the state at the time of the call, so callers take it once and use the same
// key for every grid manager call of that search.
QString fEstSrchEx::currentLayoutKey() const {
    return EstSrchResultList::GetGridFileKey(*m_gridManager, resultState());
}

void fEstSrchEx::RefreshResultList(int classPattern, bool emptyWhere) {
    const QString sql = EstSrchResultList::RefreshResultList(*m_builder, *m_gridManager, resultState(), classPattern, emptyWhere);
    DBQuery_Search(sql);
}

// ---------------------------------------------------------------- consistency of a restore

void fEstSrchEx::CheckRestoredConditions() {
    // The restored query and the one the controls would give are compared as finished SQL. The
    // first text must be built before the builder is changed below, and the old parts are kept so
    // that they can be put back.
    const QString whereBefore = m_builder->WhereParts();
    const int patternBefore = m_builder->ClassPattern();
    const QString a = m_builder->Build(false, false, QString());
    QString where;
    int pattern = 0;
    bool same = false;
    // If the phrase is refused, same stays false and the builder has not been changed, so the
    // restore counts as inconsistent.
    if (BuildWherePhrase(where, pattern)) {
        m_builder->setClassPattern(pattern);
        m_builder->setWhereParts(where.trimmed());
        const QString b = m_builder->Build(false, false, QString());
        // Letter case is ignored, so a difference in case alone does not discard the restored
        // conditions.
        same = a.compare(b, Qt::CaseInsensitive) == 0;
    }
    // On the quick-search tab the restored lists stay on screen, so the builder keeps the
    // phrase they give. Elsewhere the controls are cleared and the caller's query stays: the
    // first list and a plain close must not filter by conditions the controls no longer show.
    if (!same && m_tabs->currentIndex() != 4) {
        m_builder->setWhereParts(whereBefore);
        m_builder->setClassPattern(patternBefore);
        pbReset_Click();
    }
}

// ---------------------------------------------------------------- commands

void fEstSrchEx::pbSearch_Click() {
    // The date check applies to the first three tabs only; a search from a later tab goes straight
    // on.
    if (m_tabs->currentIndex() <= 2) {
        // Each end of a date pair needs its year when a month or a day is given, and its
        // month between a year and a day (the rent-change date excepted).
        const struct {
            const char16_t* year;
            const char16_t* month;
            const char16_t* day;
            const char16_t* yearMessage;
            const char16_t* monthMessage;
        } groups[] = {
            {u"cobKakuYY", u"CobKakuMM", u"CobKakuDD", u"確認年を入力してください。", u"確認月を入力してください。"},
            {u"CobTouYY", u"CobTouMM", u"CobTouDD", u"登録年を入力してください。", u"登録月を入力してください。"},
            {u"CobHenYY", u"CobHenMM", u"CobHenDD", u"編集年を入力してください。", u"編集月を入力してください。"},
            // The contract date answers with the registration date's texts.
            {u"CobSeiYY", u"CobSeiMM", u"CobSeiDD", u"登録年を入力してください。", u"登録月を入力してください。"},
            {u"cobMoneyYY", u"cobMoneyMM", u"cobMoneyDD", u"変更年を入力してください。", nullptr}};
        for (const auto& g : groups)
            for (int e = 0; e < 2; ++e) {
                const QString i = QStringLiteral("(%1)").arg(e);
                const bool year = !cob(QString::fromUtf16(g.year) + i)->text().isEmpty();
                const bool month = !cob(QString::fromUtf16(g.month) + i)->text().isEmpty();
                const bool day = !cob(QString::fromUtf16(g.day) + i)->text().isEmpty();
                // Only emptiness is tested, not the values. With no year and day "05" the year
                // message comes; with year "2026", no month and day "05" the month message comes;
                // a year and month without a day pass. For the rent-change date monthMessage is
                // null, so its missing month passes too.
                const char16_t* message = !year && (month || day)                        ? g.yearMessage
                                          : g.monthMessage != nullptr && year && day && !month ? g.monthMessage
                                                                                           : nullptr;
                // The first incomplete date ends the command before runSearch, so the builder and
                // the shown list are still those of the last search. Further gaps are reported one
                // at a time, on later attempts.
                if (message != nullptr) {
                    MsgBox::show(QString::fromUtf16(message), MsgBox::vbOKOnly | MsgBox::vbCritical,
                                 QStringLiteral("物件情報検索"), this);
                    return;
                }
            }
    }
    // The select-all button returns to its unpressed state and caption, because the list about to
    // be loaded starts a new selection.
    if (m_buildingMode) {
        QAbstractButton* all = button(QStringLiteral("RbnAllSel"));
        all->setChecked(false);
        all->setText(QStringLiteral("全選択"));
    }
    // Too complex: the user was told; the last query and the builder stay as they were.
    const std::optional<long> count = runSearch();
    if (!count)
        return;
    // A count of 0 is a valid result and is stored like any other; a negative count is not. Show
    // mode 0 does not store the query here.
    if (m_showMode != 0 && *count >= 0)
        DBQuery_Store();
    if (m_tabs->currentIndex() <= 3)
        control(QStringLiteral("pbQuickSave"))->setEnabled(QFile::exists(AppEnv::nativePath(m_searchFilePath)));
    // This must follow the file test above, since it overrides it: in analysis mode the button
    // stays disabled even when the file exists.
    if (m_analysisMode)
        control(QStringLiteral("pbQuickSave"))->setEnabled(false);
}

// Returns no value when the conditions are refused, and otherwise what DBQuery_Search returns. The
// steps depend on each other: the class pattern is set first because the layout and column calls
// ask the builder about it, the layout is read before columns are added to it, and the select list
// is taken once those are in.
std::optional<long> fEstSrchEx::runSearch() {
    QString where;
    int pattern = 0;
    if (!BuildWherePhrase(where, pattern))
        return std::nullopt;
    m_builder->setClassPattern(pattern);
    const QString key = currentLayoutKey();
    // An agent search reads the layout of kind 3 whatever m_syubetu says; otherwise the current
    // kind is used, and the last argument is true only in show mode 0.
    if (m_agentType != 0)
        m_gridManager->Readfile(key, QStringLiteral("Bukken"), 3, false, false);
    else
        m_gridManager->Readfile(key, QStringLiteral("Bukken"), m_syubetu, false, m_showMode == 0);
    // Columns used for sorting have to be in the layout even if they are hidden. An agent search
    // names two more columns that it needs besides those of the sort order.
    m_gridManager->IncludeHiddenSortColumns(key, m_builder->IsClassAll(), m_builder->SortParts(),
                                            m_agentType != 0 ? QStringLiteral("物件コード,種別") : QString());
    m_builder->setSelectParts(m_gridManager->GetColumns(key, m_builder->IsClassAll(), true));
    m_builder->setWhereParts(where);
    return DBQuery_Search(m_builder->Build(true, false, QString()));
}

bool fEstSrchEx::AskClosePassword() {
    // The general password of the main menu's tools, not the log-in password.
    return PassWord().ShowInput(cPassWord::General,
                                QStringLiteral("メインメニューの［ツール］→［パスワード］で設定したパスワードを入力してください"));
}

// Agrees without a question when the form is hidden or not in show mode 0. Otherwise the answer is
// kept in m_endAgreed, so that pbClose_Click does not ask for the password a second time.
bool fEstSrchEx::QueryEnd() {
    if (!isVisible() || m_showMode != 0)
        return true;
    m_endAgreed = AskClosePassword();
    return m_endAgreed;
}

void fEstSrchEx::pbClose_Click() {
    WaitPointer wait;
    // If the owner is gone or does not implement the interface the result is null: no query is
    // handed over, but the form still closes.
    auto* owner = dynamic_cast<IEstSrchOwner*>(m_owner.data());
    if (owner != nullptr) {
        // In mode 2 the owner receives the query and then the class group. In mode 1 it receives
        // either the checked numbers, in building mode, or the query itself.
        if (m_showMode == 2) {
            owner->DBQuery_Search(m_builder->Build(true, false, QString()), true);
            owner->DBQuery_Change(m_builder->ClassGroup());
        } else if (m_showMode == 1 && m_buildingMode) {
            m_buildingMode = false;
            owner->AppendBukken(GetCheckedNumbers());
        } else if (m_showMode == 1) {
            // The owner learns the agent before the query runs. m_agentType is reset only after
            // that, because this test still reads it; the form is merely hidden in mode 1, so the
            // value would otherwise last into its next use.
            if (m_agentType == 2)
                owner->setAgentZisya(m_agentIndex);
            owner->DBQuery_Search(m_builder->Build(true, false, QString()), false);
            m_agentType = 0;
        }
    }
    // The wait pointer is released here rather than at the end of the method, so that it is gone
    // before the password prompt below can appear.
    wait.release();
    closeDrawView();
    // In mode 1 the form is hidden and not unloaded, so it keeps its controls and builder. Its
    // position is saved while it is still on screen.
    if (m_showMode == 1) {
        SysLib::SaveWindowPos(this, 0);
        if (m_owner)
            m_owner->show();
        hide();
        return;
    }
    if (m_showMode == 0) {
        // The flag is raised before the question and lowered only after consent, so the early
        // return leaves it set for whoever checks whether the close went through.
        m_closeRefused = true;
        if (!m_endAgreed && !AskClosePassword())
            return;
        m_closeRefused = false;
        lower();
    }
    if (m_owner)
        m_owner->show();
    Unload();
}

void fEstSrchEx::pbMove_Click(int index) {
    // The new kind must be set first, since resultState and the layout key derived from it read
    // m_syubetu.
    m_syubetu = index;
    // The pointer and the notice come back whatever happens below.
    struct Busy {
        WaitPointer wait;
        bool notice;
        explicit Busy(bool n) : notice(n) {}
        // The destructor body runs before the members are destroyed, so the notice closes first
        // and the pointer is restored after it, on every way out of the method.
        ~Busy() {
            if (notice)
                MessageWindow::close();
        }
    } busy(m_showMode == 0);
    // In show mode 0 the conditions are cleared before the phrase is built, so the new kind starts
    // without the old ones. In the other modes the conditions on screen carry over to the new
    // kind.
    if (m_showMode == 0) {
        MessageWindow::show(index == 0   ? QStringLiteral("居住用情報に切替中．．．")
                              : index == 1 ? QStringLiteral("事業用情報に切替中．．．")
                                           : QStringLiteral("駐車場情報に切替中．．．"),
                              windowTitle());
        ClearConditions();
    }
    QString where;
    // The builder's own pattern is the starting value: if the phrase is refused, the list is
    // refreshed with the pattern and the conditions the builder already holds.
    int pattern = m_builder->ClassPattern();
    if (BuildWherePhrase(where, pattern))
        m_builder->setWhereParts(where);
    const QString sql = EstSrchResultList::RefreshResultList(*m_builder, *m_gridManager, resultState(), pattern, false);
    DBQuery_Search(sql);
    if (m_showMode != 0) {
        // The check window is refreshed only if it is already loaded and has a source grid, so
        // switching the kind does not bring it up.
        if (dVFCheckWin2::loaded() && dVFCheckWin2::instance().SourceCheckGrid() != nullptr)
            dVFCheckWin2::instance().RefreshChecked();
    } else {
        SetupSearchPanel(false);
    }
}

// Clears only what belongs to the current tab group: the conditions and the zone on tabs 0 to 3,
// the quick-search lists and boxes elsewhere. The builder is not written here and no search runs,
// so the result list stays until the next one. The title of the quick search is dropped in both
// cases.
void fEstSrchEx::pbReset_Click() {
    QuickSearchTitle.clear();
    if (m_tabs->currentIndex() <= 3) {
        ClearConditions();
        if (m_zone)
            m_zone->Clear();
    } else {
        for (int i = 0; i < 3; ++i) {
            // One row is kept, the row 0 that Conditions skips, so a cleared list contributes no
            // values.
            qobject_cast<FlexGrid*>(control(QStringLiteral("fgQuick(%1)").arg(i)))->setRows(1);
            txt(QStringLiteral("txtQuick(%1)").arg(i))->setText(QString());
        }
    }
}

void fEstSrchEx::pbSort_Click() {
    // The kind whose layout the result list shows (an agent search lists kind 3's columns).
    ChooseEstSortOrder(this, m_gridManager, m_agentType != 0 ? 3 : qBound(0, m_syubetu, 2), *m_builder);
    // Remembered in every show mode; the last search runs again in the new order.
    RememberSort();
    // Follows runSearch from the hidden sort columns on, but builds no new phrase. Conditions
    // edited since the last search therefore have no effect until the user searches again.
    const QString key = currentLayoutKey();
    m_gridManager->IncludeHiddenSortColumns(key, m_builder->IsClassAll(), m_builder->SortParts(),
                                            m_agentType != 0 ? QStringLiteral("物件コード,種別") : QString());
    m_builder->setSelectParts(m_gridManager->GetColumns(key, m_builder->IsClassAll(), true));
    // The position has to be stored before the query refills the list and restored after it, with
    // the same slot number in both calls.
    StoreCursorPosition(1);
    DBQuery_Search(m_builder->Build(true, false, QString()));
    RestoreCursorPosition(1);
}

// Puts today's date into both ends of the chosen pair, which narrows it to a single day. The index
// selects a row of groups, so the order of the rows must match the buttons. Other indexes are
// ignored, and so is index 0 while chkKaku is ticked.
void fEstSrchEx::pbDate_Click(int index) {
    static const char16_t* groups[][3] = {{u"cobKakuYY", u"CobKakuMM", u"CobKakuDD"},
                                          {u"CobTouYY", u"CobTouMM", u"CobTouDD"},
                                          {u"CobHenYY", u"CobHenMM", u"CobHenDD"},
                                          {u"CobSeiYY", u"CobSeiMM", u"CobSeiDD"}};
    if (index < 0 || index > 3 || (index == 0 && chk(QStringLiteral("chkKaku"))->value() == 1))
        return;
    // The date is read once, so both ends get the same day even if midnight passes during the
    // loop.
    const QDate today = Clock::today();
    for (int e = 0; e < 2; ++e) {
        const QString i = QStringLiteral("(%1)").arg(e);
        // The parts are zero-padded: 7 March 2026 gives "2026", "03" and "07". The plain year has
        // no bar, so firstPart returns it unchanged.
        cob(QString::fromUtf16(groups[index][0]) + i)->setText(today.toString(QStringLiteral("yyyy")));
        cob(QString::fromUtf16(groups[index][1]) + i)->setText(today.toString(QStringLiteral("MM")));
        cob(QString::fromUtf16(groups[index][2]) + i)->setText(today.toString(QStringLiteral("dd")));
    }
}

// Returns the index of the first checked quick-search button and sets grid and box to the controls
// of that index. With no button checked it falls back to 0, so the result always lies between 0
// and 2.
int fEstSrchEx::GetQuickControls(FlexGrid*& grid, VbTextBox*& box) const {
    int index = 0;
    for (int i = 0; i < 3; ++i)
        if (button(QStringLiteral("rbnQuick(%1)").arg(i))->isChecked()) {
            index = i;
            break;
        }
    grid = qobject_cast<FlexGrid*>(control(QStringLiteral("fgQuick(%1)").arg(index)));
    box = txt(QStringLiteral("txtQuick(%1)").arg(index));
    return index;
}
