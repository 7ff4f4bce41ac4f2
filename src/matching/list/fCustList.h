#pragma once
// The customer matching list "顧客マッチングリスト": one row per customer of the
// customer search's query with the number of new matching properties per wish, the
// unsent change notices of four kinds and the last-sent dates, over a totals row.
//
// One shared window (window-state entry 35). It lives from its first opening until the
// customer search is closed; its close button hides it behind the search. Opening a
// customer (double click on 顧客番号 or 顧客コード) hides it behind the matching window
// or the customer register, which show it again when they close.
//
// The shared query and sort are CustListQuery (Sql, SortItem, SortMode); the rebuild
// flag is gblnCustListReload. Every ORDER BY is made by SysLib::MakeOrderBy over the
// columns both 一括マッチングリスト and the customer table have, so a caption or any
// other text in the shared sort never reaches the statement.
//
// The run keeps its work tables 一括マッチングリスト, 抽出物件束 and マッチング物件リスト
// as TEMP tables of the main database's handle, held open by the window: two copies
// of the program under one login never see each other's rows. 抽出物件リスト, a TEMP
// view over the packed 抽出物件束, is what the flyer sending takes the properties to
// send from.

#include <QPointer>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "matching/wish/cCustMatch.h"
#include "platform/controls/MouseInput.h"
#include "platform/db/Database.h"

class FlexGrid;
class QCheckBox;
class QHBoxLayout;
class QSpacerItem;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

class fCustList : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 35;

    // The shared window (created on first use when create is true).
    static fCustList* sharedInstance(bool create);
    // The factory of fCustListRequest.
    static void registerWindow();

    ~fCustList() override;

    // Shows the list for the caller; a caller from the customer search rebuilds it when
    // the shared query or sort changed since the last showing.
    void SubLoad(QWidget* caller, bool fromSearch);
    // The list-building run over the customer query (a SELECT over 顧客マスタ<n>
    // without ORDER BY). update selects the progress texts of a rebuild.
    void ListMakeStart(const QString& sql, const QString& sortItems, const QString& sortMode, bool update);

    // ---- commands
    void pbBack_Click();
    void pbReLoad_Click();
    // プレビュー / 印刷実行: refused without a checked row; the print window of the list
    // opens when one is registered.
    void PrintList(bool preview);
    // The grid's double click at a cell (the mouse position of the grid).
    void OpenAt(int row, int col);

    // ---- counting (one customer at a time; the wishes are the window's ten slots)
    // Fills the slots from the customer's wish rows (slots without a row stay as given).
    void LoadCustWishes(std::int32_t custNo, WishArray& hopes);
    // The wish rows of several customers with one read on db, which may be another
    // thread's read-only handle (nothing of the window is touched): hopes[i] is
    // custNos[i]'s; table is StoreTables::name("顧客希望管理"). Gives the index of the
    // last customer in the given order with a row, none when none has one.
    static std::optional<std::size_t> ReadWishes(ldb::Database db, const QString& table, const std::vector<std::int32_t>& custNos,
                                                 std::span<WishArray* const> hopes);
    static int QueryConnectCount(const QString& query);
    static int SameCharCount(const QString& text, const QString& searched);
    QSet<std::int32_t> OpenSchedulesToday();

    // ---- grid helpers
    int CountCheckedRows() const;
    void ShowCustomerCount(int total);
    // Hides (index 1) or shows (0) the rows without a mailable address and rewrites
    // the totals over the rows shown.
    void opEmail_Click(int index);
    // The totals row over the customer rows shown.
    void UpdateTotalsRow();
    // Shows the wish columns 1 to k + 1 and hides the rest (CombKibo index k).
    void ShowWishColumns(int k);
    // A click on a column caption: count columns sort numerically by their hidden twin,
    // the others by their text; never from the totals row. Column 0 is renumbered.
    void VsList_BeforeSort(int column, int& order, bool& cancel);
    // The same for a click with the mouse over mouseRow (only row 0 sorts).
    void SortByCaption(int column, int order, int mouseRow);
    void Renumber();

    // ---- checks, menus and layout
    enum CheckCommand { SelChecking, SelUnchecking, AllChecking, AllUnchecking };
    // The check menu's commands (mnuPopup_SelChecking … mnuPopup_AllUnchecking).
    void CheckRows(CheckCommand command);
    // A mouse button released over the grid: a plain left click on a check box of one
    // selected customer row flips it.
    void VsList_MouseUp(int button, int shift);
    // A right button pressed over the grid: the check menu over the check column, the
    // column menu over a caption; cancelled over column 0 and outside the columns.
    void VsList_BeforeMouseDown(int button, bool& cancel);
    void VsList_MouseMove();
    void rbnSelect_Click();
    void rbnColumn_Click(int index);
    void ShowCheckMenu(bool showSelected, int x, int y);
    void ShowAlignMenu(int alignment, int column, int x, int y);
    void SetColumnAlign(int alignment);
    // The column menu's commands other than the alignments: freezing up to its column,
    // fitting its width or every width.
    void AlignMenuCommand(const QString& entry);
    // The per-user layout file system/<user>SysColCL.ini: row height, frozen columns,
    // positions, widths and alignments.
    void ReadColPosition_CL();
    void SaveColPosition_CL();
    void SaveColAlign_CL();
    QMenu* checkMenu() const { return m_mnuPopup; }
    QMenu* alignMenu() const { return m_popAlign; }

    // ---- automatic flyer sending
    // " 自動帯送信": refusals (sender locks, reload due, nothing ticked, the pre-send
    // checks), the exclusion of customers without a sendable address, the hand-off
    // 選択送信リスト under reservelock and the start of the companion sender.
    void pbSend_Click();
    bool CheckAutoSendReady();
    bool CheckSenderAccount();
    bool CheckSendTemplates(const std::array<int, 5>& kinds);
    // The eight saved template and signature numbers; index 0 wish mails, 1 notices.
    struct TemplateChoices {
        std::array<int, 2> pcTemplate{}, pcSign{}, phTemplate{}, phSign{};
    };
    TemplateChoices ReadTemplateChoices() const;
    // True when a needed template or signature kind, or a chosen row, is missing (text
    // says which). kindMode 0: only the kinds of the chosen target kinds; -1 all.
    // resetMode -1 sets a missing chosen number to 0.
    bool ValidateTemplateChoices(TemplateChoices& choices, const std::array<int, 5>& kinds, QString& text, int kindMode,
                                 int resetMode);
    // The two account passwords (clear text, "-n" when empty; both empty without an
    // account): only for the sender's job file.
    void GetSenderPasswords(QString& password, QString& smtpPassword);
    static qint64 CountRows(ldb::Database& db, const QString& source);

    // ---- send-setting panel SSPanel1 (opened and closed by rbnSendSetting)
    // The ribbon's value changed: pressed reads the settings (unless reopening after a
    // Cancel) and shows the panel; released asks Yes/No/Cancel when something changed.
    void rbnSendSetting_Click();
    void pbSendSave_Click();
    void pbSendCancel_Click();
    void pbSendRefresh_Click();
    void ReadSendSettings();
    // The send settings into their files; false (the error shown) when a file refused a key.
    bool WriteSendSettings();
    void WriteSendSettingKeys();
    bool SendSettingsChanged();
    QWidget* sendPanel() const;
    // The account combo: the data set's accounts, the saved one selected.
    void FillSenderAccounts(int savedNo);
    static int FindAccountIndex(const QComboBox* combo, int number);
    static bool AccountInList(const QComboBox* combo, int number);
    // The dependent controls of the target kinds, the wish conditions, the fixed Bcc and
    // the two mirrored schedule-rule boxes.
    void chkSenderItem_Click(int index);
    void chkKibou_Click();
    void chkConstBcc_Click();
    void chkScheduleRule_Click(int index);
    // Template and signature choice of the panel (index 0 wish mails, 1 notices).
    void ApplyDefaultChecks();
    void WriteTemplateChoices();
    void NormalizeDefaultChoice(int& templateNo, int& signNo, int phMode, int actionNo);
    void pbSign_Click(int phMode, int index);
    void chkSign_Click(int phMode, int index);
    TemplateChoices currentTemplateChoices() const { return m_choices; }
    // The notice sample shown under a notification template (phMode 1 PC, 2 mobile).
    QString MakeTemplateDescription(int phMode);
    // The property-order grid vfSort and its drop-down cobSort.
    void LoadSortGrid(const QString& sortItem, const QString& sortMode);
    void GetSortSettings(QString& sortItem, QString& sortMode) const;
    void CompactSortGrid(int row);
    void vfSort_Click(int row);
    void cobSort_Click();
    void cobSort_LostFocus();
    void pbSortReset_Click();

    // ---- timers
    void SenderLockTick();
    void ReLoadTick();
    bool reloadFlashing() const { return m_flashing; }

    FlexGrid* grid() const { return m_vsList; }
    // The query and sort the list was last built for.
    QString usingSql() const { return m_usingSql; }
    QString sortItem() const { return m_sortItem; }
    QString sortMode() const { return m_sortMode; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A click on the window's background, the caption line, the e-mail filter frame, the
    // count or the status bar releases the send-setting ribbon.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    ClickWatch m_windowClicks, m_partClicks;
    fCustList();
    void buildUi();
    // Puts pbPreview at its design left, by the mailer mode; pbPrint follows it.
    void PlacePrintButtons();
    void buildGrid();
    void buildMenus();
    void syncSelectRibbon();
    void Form_Load();
    void Form_Unload();
    // What every unload saves and closes (placement, window options, databases), also
    // after the close box, which then keeps the window loaded.
    void unloadSteps();
    // Opens the main file unless open and makes sure of the work tables; true when the
    // handle was opened anew (the work tables empty).
    // between (when given) runs after each work table: on a file just written each can
    // take tens of milliseconds.
    bool openDatabases(const std::function<void()>& between = {});
    void releaseSendSetting();
    void buildSendPanel();
    void syncSignChecks();
    void writeTotals(const std::array<qint64, 14>& totals);
    void clearWorkTables();
    QStringList orderableFields();
    void OpenCustMatch(std::int32_t custNo);
    int col(const QString& key) const;

    FlexGrid* m_vsList = nullptr;
    QPushButton *m_pbBack = nullptr, *m_pbReLoad = nullptr, *m_pbPreview = nullptr, *m_pbPrint = nullptr,
                *m_pbSend = nullptr;
    QToolButton* m_rbnSendSetting = nullptr;
    QHBoxLayout* m_bar = nullptr;
    QSpacerItem* m_printGap = nullptr;
    std::array<QToolButton*, 2> m_rbnColumn{};
    QToolButton* m_rbnSelect = nullptr;
    QMenu* m_mnuPopup = nullptr;
    QMenu* m_popAlign = nullptr;
    bool m_selectSync = false;
    std::array<QRadioButton*, 2> m_opEmail{};
    QCheckBox* m_chkLinkCustMatch = nullptr;
    QComboBox* m_combKibo = nullptr;
    QLabel* m_ssView = nullptr;
    QLabel* m_txCustCnt = nullptr;
    QTimer* m_tmrSenderlock = nullptr;
    QTimer* m_tmrReLoad = nullptr;
    QTimer* m_flashTimer = nullptr;

    ldb::Database m_mainDb;
    QString m_usingSql, m_sortItem, m_sortMode;
    QString m_tagCustNo;
    QHash<int, int> m_twinOrder;  // the last sort direction of each hidden count twin
    int m_keptLeftCol = 0;
    int m_emailFilter = 0;
    bool m_loaded = false;
    bool m_senderLocked = false;
    bool m_flashing = false;
    bool m_flashOn = false;
    bool m_closeByBox = false;

    // the send-setting panel's controls (fCustList_settings.cpp)
    struct SendPanel;
    std::shared_ptr<SendPanel> m_sp;
    TemplateChoices m_choices;
    QString m_loadedSortItem, m_loadedSortMode;
    bool m_settingsReopening = false;
    bool m_signClickOff = false;
};
