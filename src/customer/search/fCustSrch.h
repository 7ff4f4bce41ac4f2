#pragma once
// "顧客情報検索": the customer search window. Other windows open it through the window
// registry (fCustSrchRequest, core/shellkt/CustomerWindows.h) to choose customers by
// conditions; it is modeless, finds its caller by the Owner's objectName (the main menu
// when there is none), adapts its side panel, buttons and kind boxes to that caller,
// restores the caller's condition file and runs the first search. Closing it (button
// or close box) hands UsingSQL, the window sort and, in step-mail mode 6, the marked
// customers back: the shared customer-list query (CustListQuery) for most callers,
// then ICustSrchOwner::CustSrchReturn while the window still answers ICustSrchDialog.
// pbListMake hands the query to the customer list window instead.
//
// Controls carry the system's names as objectName (arrays "name(i)"). The file is split
// by concern: fCustSrch.cpp (opening, callers, settings, condition files, saved searches,
// closing), _layout (the controls), _lists (the condition lists), _inputs (wiring,
// switches, the wish panel by kind), _keys and _dates (what the inputs take), _query (the
// statement, its checks and the date fragments), _subqueries (wish, schedule, step mail),
// _grid (the search run, the result list, its selection column and sorts).

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "core/input/cAsciiCode.h"
#include "core/shellkt/CustomerWindows.h"
#include "core/shellkt/mQuery.h"

class FlexGrid;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTimer;
class VbCheckBox;
class VbComboBox;
class VbTextBox;
class cAllSendReport;
struct CustMailInfo;
class cRoomConverter;
class cTabOrder;
class cVFCheckGrid;
namespace ldb { class Database; class DataSource; }

class fCustSrch : public QWidget, public ICustSrchDialog {
    Q_OBJECT
public:
    explicit fCustSrch(QWidget* parent = nullptr);
    ~fCustSrch() override;

    // The factory of fCustSrchRequest: a new window per opening.
    static void registerWindow();

    // ---- members the caller sets before SubLoad
    int SrchMode = 0;
    QList<int> m_custSyuType;
    QString RuleTitle;
    QString RuleMemo;
    QString RuleNo;  // the schedule window's TxNo: the rule whose target conditions are edited
    QString UsingSQL;
    QString AddSQL;

    // Stores the caller and the two flags and shows the window; the first call loads
    // it (lists, caller set-up, restored conditions, first search).
    void SubLoad(QWidget* owner, bool blnChangeSQL, bool blnSeiyakuMode);

    // ---- ICustSrchDialog
    QList<int> CustSyuType() const override { return m_custSyuType; }
    bool IsLoaded() const override { return m_loaded; }
    bool IsShared() const override;
    QString UsingQuery() const override { return UsingSQL; }
    bool Searched() const override { return m_searched; }
    QList<qint32> MarkedCustNos() const override { return m_marked; }
    qint32 RecordCount() const override { return m_recordCount; }

    // ---- state
    QString CallerName() const { return m_callerName; }
    int PanelMode() const { return m_panelMode; }
    // The condition file of the caller (empty: none is read or written).
    QString ConditionFile() const;
    QString WindowSortItems() const { return m_sortItems; }
    QString WindowSortMode() const { return m_sortMode; }
    // The shared bulk-mail maximum read at load (1..300).
    static int MailMax() { return s_mailMax; }

    // ---- search
    // 0 searched with conditions, 1 searched with the designed defaults only, 2 refused.
    int MakeCustSQL();
    bool CheckSrchInput();
    QString MakeBirthdaySQL() const;
    QString MakeDateSQL(int kind, const QString& field) const;
    static QString MakeBlankSQL(const QString& value, const QString& field, int op);
    bool IsDefaultCustType() const;
    // The sub-queries of wishes, schedules and step mail (empty: no condition).
    QString MakeKibouSQL() const;
    QString MakeSchedulSQL() const;
    QString MakeStepMailSQL(bool history) const;
    // "H10/03" -> "1998/03", "S60/00" -> "1985/00"; "" for a text shorter than that.
    static QString WarekiToSeireki(const QString& text);
    void pbKensaku_Click();
    // Saved searches and the reset of every condition.
    void pbSave_Click();
    void pbOpen_Click();
    void ClearConditions();

    // The check lists: contact statuses (fgCustmer) and the wish panel's kinds, specials
    // and features (fgSyumoku, fgTokusen, fgTokusyoku).
    cVFCheckGrid* CustmerList() const { return m_ofgCustmer.get(); }
    cVFCheckGrid* SyumokuList() const { return m_ofgSyumoku.get(); }
    cVFCheckGrid* TokusenList() const { return m_ofgTokusen.get(); }
    cVFCheckGrid* TokusyokuList() const { return m_ofgTokusyoku.get(); }
    // Fills the kind-dependent check lists for the property kind (0 居住用, 1 事業用, 2 駐車場).
    void SetKindLists(int kind);

    // ---- result grid
    FlexGrid* resultGrid() const { return m_vsCust; }
    bool HasSelectColumn() const;
    bool IsMarked(int row) const;
    void SetMark(int row, bool marked);
    void ChkGet_Click(bool pressed);
    void SelectAllRows();
    QList<qint32> GetMarkedCustNos() const;
    void pbSort_Click();
    void SetColumnAlign(int choice);

    // ---- closing
    void pbClose_Click();
    void pbListMake_Click();
    // Closes without a hand-over (another window unloading this one).
    void Unload();

    // Whether a sender lock (automatic or one-by-one) is live; the box's title and text.
    bool SenderBusy(QString* title, QString* message) const;
    void tmrSenderlock_Timer();
    // Enter / leaving the batch-size box: 1..300, else the last valid value back.
    void txtMailSendMax_Check();
    // The bulk mail run (fCustSrch_bulkmail.cpp): -1 without data rows, else the marked rows.
    int CountMarkedRows() const;
    void pbAllSend_Click();

    // The days of the birth month on a side (0 from, 1 to).
    int GetDateLast(int index) const;
    // The dropped width of the birth-year list for a box of that width (pixels).
    static int BirthYearDropWidth(int boxWidth);

    // The buttons beside the 特選, 特色 and 接客状況 lists: 0 column count, 1 the enlarged
    // window, 2 clear or check all (接客状況 asks before it clears).
    void pbSyubetu_Click(int index);
    void pbTokusyoku_Click(int index);
    void pbCustmer_Click(int index);
    void CheckGridColumnsSet(cVFCheckGrid* list, const QString& key);
    void CheckWinShow(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* frame);
    // Keep an open enlarged window in step with its list.
    void ofgTokusen_ItemChecked(const QString& name, bool value);
    void ofgTokusyoku_ItemChecked(const QString& name, bool value);
    void ofgCustmer_ItemChecked(const QString& name, bool value);
    // Enter past the last item (Shift+Enter before the first) walks the window's order on.
    void ofgTokusen_ExitFocus(int& keyCode, int& shift);
    void ofgTokusyoku_ExitFocus(int& keyCode, int& shift);
    void ofgCustmer_ExitFocus(int& keyCode, int& shift);
    void UnloadCheckWin();
    // The birth-year check of a side; false keeps the focus in the box.
    bool cobBirthY_Validate(int side);

    // A control by its name, as findChild finds it; the names used once in the window
    // are looked up in an index made when the window is built (hundreds of look-ups a
    // search would otherwise each walk the whole tree).
    template <class T = QWidget>
    T* ctl(const QString& name) const {
        if (QObject* o = namedControl(name))
            return qobject_cast<T*>(o);
        return findChild<T*>(name);
    }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return ctl<T>(name + u'(' + QString::number(index) + u')');
    }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The list position of the entry a list shows: its position while the text is that
    // entry's text, -1 once a typed, shortened or pasted text differs from it (the line,
    // station and floor conditions and the line's Enter read it).
    static int shownEntry(const VbComboBox* c);
    // The index of ctl(): every descendant whose name no other descendant has.
    void indexNamedControls();
    QObject* namedControl(const QString& name) const {
        const auto it = m_named.constFind(name);
        return it == m_named.constEnd() ? nullptr : it->data();
    }
    QHash<QString, QPointer<QObject>> m_named;

    // layout
    void buildLayout();
    QWidget* buildConditionPages();
    QWidget* buildSidePanel();
    QWidget* buildWishArea();
    QWidget* buildResultFrame();
    void wireControls();
    void SetTabOrder();
    void InitInputControls();
    // lists
    void SetConditionLists();
    void SetActionCombo(ldb::Database& db);
    void SetCustmerGrid(ldb::Database& db);
    void SetKindLists(int kind, ldb::Database& db);
    // The statements of the lists the load reads (translated ahead on the read-ahead's handle).
    static QStringList ConditionListStatements();
    // load and callers
    void Form_Load();
    void SetCallerMode();
    void ShowModePanel(int mode);
    void Form_Unload();
    void ReadSettings();
    void WriteSettings();
    void RestoreSrchItems(const QString& file);
    void StoreSrchItems(const QString& file);
    QList<QWidget*> conditionControls() const;
    void handOver();
    void closeHandOver();
    // switches
    void chkType_Click(int index);
    void cobKanzi_Click();
    void cmbCustNoCode_Click();
    void optMailSelect_Click(int index);
    void cmbMailField_Click();
    void cmbSyubetu_Click();
    // wish panel by property kind
    void EnableKibouConditions(int state);
    void SetSyubetuPanel();
    void ClearKibouConditions();
    // The 種目 list and the 特選 frame, its NOT box, buttons and list, placed for the kind.
    void PlaceKindLists();
    // result list
    int resultLeftCol() const;
    void listResult(int leftCol);
    void requery(bool keepLayout);
    void dropSelectColumn();
    // markRows: every row gets □ (a caller that marks every row itself passes false).
    void addSelectColumn(bool markRows = true);
    bool selectionNeeded() const;
    void VsCust_BeforeSort(int col);
    void VsCust_AfterSort(int col, int order);
    void showColumnMenu(int col);
    void wireGrid();
    // inputs
    void wireInputs();
    void filterKey(QWidget* box, int keysKind, int& key);
    void PostalLookup(int which);
    void CobEnsen_Enter();
    // A chosen line fills its stations; none leaves the station list off.
    void CobEnsen_Click();
    void SetEkiCombo();
    void TxMensekiMin_Convert();
    void RankMin_Enter(const QString& name);
    void chkShinchiku_Click();
    void txtChikunensu_Change();
    void setBuildMonthLabel(int monthsBack);
    void cmbType_Click();
    void wireMailPage();
    // The marked rows with a set send mark of the kind (0 PC, 1 mobile), in grid order.
    QList<CustMailInfo> AllSendRows(int kind) const;
    void wireCheckButtons();
    void connectCheckLists();
    void checkButtonClick(const QString& buttons, int index);
    void checkListChecked(cVFCheckGrid* list);
    // dates
    void wireDates();
    void RefreshDayList(const QString& group, int side);


    FlexGrid* m_vsCust = nullptr;
    QMenu* m_alignMenu = nullptr; // the header cells' column menu, built at its first opening
    std::unique_ptr<ldb::DataSource> m_data;
    std::unique_ptr<cTabOrder> m_tabOrder;
    cAsciiCode m_asciiCode;
    std::unique_ptr<cRoomConverter> m_rooms;
    std::unique_ptr<cVFCheckGrid> m_ofgCustmer, m_ofgSyumoku, m_ofgTokusen, m_ofgTokusyoku;
    QTabWidget* m_ssFind = nullptr;
    QTabWidget* m_ssat = nullptr;
    QSplitter* m_ssSplit = nullptr;
    QWidget* m_frKensaku = nullptr;
    QToolButton* m_chkGet = nullptr;
    QLabel* m_pnlSearchCount = nullptr;
    QTimer* m_tmrSenderlock = nullptr;
    std::unique_ptr<cAllSendReport> m_allSendReport;

    QPointer<QWidget> m_owner;
    QPointer<QWidget> m_menu;
    QString m_callerName;
    bool m_changeSql = false;
    bool m_seiyakuMode = false;
    bool m_loaded = false;
    bool m_searched = false;
    bool m_handedOver = false;
    bool m_unloading = false;
    bool m_kindFlag = false;
    int m_syubetu = 0;
    // The kind whose wish lists (種目, 特選, 特色, room types) the load has just read,
    // not touched since; -1 when none. The first choice of that kind keeps them.
    int m_kindListsRead = -1;
    // The square metres of the last tsubo conversion of the area box in full, and the
    // text the box shows of it (cut to the box's length): the search takes the full
    // value while the box still shows that text.
    double m_tsuboArea = 0.0;
    QString m_tsuboAreaShown;
    int m_panelMode = 0;
    int m_savedLeftCol = 1;
    int m_lastMailMax = 100;
    qint32 m_recordCount = 0;
    QList<qint32> m_marked;
    ListQuery m_list;
    QString m_sortItems, m_sortMode;
    QString m_beforeSortHeader, m_afterSortList;
    bool m_beforeSortAsc = false, m_afterSortAsc = false;
    static inline int s_mailMax = 100;
    // The result pane never gets lower than this (twips).
    static constexpr int kResultPaneMinimumTwips = 1200;
    // The strip of the 種目 and 特選 lists in the wish panel (twips).
    static constexpr int kKindListsHeightTwips = 1500;
    static constexpr int kKindListsWidthTwips = 14295;
    // Input-method modes of the name box (VbTextBox::setImeMode): hiragana for the name,
    // half-width katakana for the reading.
    static constexpr int kImeHiragana = 4;
    static constexpr int kImeKatakanaHalf = 6;
};
