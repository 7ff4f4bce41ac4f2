#pragma once
// The customer-to-property matching window "顧客－物件情報マッチング": for one customer
// the properties matching the chosen wishes (matched list VsMatch) beside the
// properties already sent (sent list VsSend). Split by concern:
//   fCustMatch.cpp           creation, loading, set-up, placement, small commands, close
//   fCustMatch_run.cpp       the matching run, the sent-list load and refresh, send rows
//   fCustMatch_forced.cpp    the forced (hand) list and its re-match
//   fCustMatch_register.cpp  registration of matched rows in 送信済みリスト<n>, send log
//   fCustMatch_marks.cpp     the send marks and send orders set by clicks
//   fCustMatch_work.cpp      the appearance filter and the extraction table 抜取表
//   fCustMatch_print.cpp     the list print by listing agent and the guide sheet
//
// Opened through the window registry with fCustMatchRequest; the opener is
// FeatureRequest::menu (hidden by the opener, shown again at close, called back through
// IMatchingOwner). The wishes are shared with the opener, not copied.
//
// Both lists address their cells by column key (the heading), never by position.
// Numbers taken from cells reach SQL only as parsed integers; texts go through
// ldb::sqltext::quoteText or are bound.

#include <QHash>
#include <QPointer>
#include <QVariant>
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/shellkt/mQuery.h"
#include "matching/wish/cCustMatch.h"
#include "matching/window/IMatchingOwner.h"
#include "matching/window/fCustMatchRequest.h"
#include "platform/controls/MouseInput.h"
#include "platform/db/DataSource.h"
#include "property/register/IEstStatusOwner.h"

class FlexGrid;
class QBoxLayout;
class QSpacerItem;
class QComboBox;
class QLabel;
class QLineEdit;
class VbTextBox;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;
class QCheckBox;
class QTabBar;
class QTextEdit;
class QTimer;
class QFrame;
class QKeyEvent;
class QDate;
class QPixmap;
class QMenu;
class cAsciiCode;
class cTabOrder;
class cVFCheckGrid;

class fCustMatch : public QWidget, public IEstStatusOwner {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 30;
    // Layout figures in pixels: the splitter's gap to the right and bottom edges, the
    // image kinds' and the memo box's gap to the right edge, the lists' distance below
    // their tool rows.
    static constexpr int kSplitterEdge = 2;
    static constexpr int kPicturesEdge = 19;
    static constexpr int kMemoEdge = 120;
    static constexpr int kMatchListGap = 10;
    static constexpr int kSendListGap = 1;
    // The gate of the run: a wish's text is used only up to this length and below
    // this count of "AND" (mShellKt::CountAndTerms).
    static constexpr int kMaxQueryLength = 30000;
    static constexpr int kMaxAndTerms = 40;
    static constexpr int kMaxForcedEntries = 30;

    explicit fCustMatch(QWidget* parent = nullptr);
    ~fCustMatch() override;

    // Registers the factory of fCustMatchRequest (a new window per opening).
    static void registerWindow();

    // Property Let values of the callers.
    std::int16_t CustListLoad = 0;
    QString CustCode, CustTel, CustFax, CustOffice, CustSection;
    std::array<std::int32_t, 10> Matching{};

    // Opens the window for the wishes; returns after the matching run.
    void SubLoad(QWidget* owner, std::shared_ptr<WishArray> wishes, const MatchingCustomer& customer);

    // ---- the run (Part of the sending side, least form)
    void RunMatching();
    // The per-wish step: appends the wish's properties (propertyNo -1), or tells
    // whether one property still matches wish index (0 = wish 1).
    bool MatchWish(int index, qint64 propertyNo = -1);
    // The send list of the pressed mail-kind ribbon (kind, rent-changed flag) only.
    void LoadSendListOfRibbon();
    // That send list, then the matched rows now in it are dropped and the matched
    // list renumbered without send orders (after a recording).
    void RefreshSendList();
    void LoadSendList(int classFilter, bool rentChanged);
    int GetSendRowNumbers(QString& numbers) const;

    // ---- forced list
    void BuildCompulsionQuery();
    // Adds the entry box's text to the hand list (the add command).
    void AddForcedEntry();

    // ---- registration
    // Selection 0 every marked row, 1 only "不要" rows; kind 0 band, 1 image, 2 FAX.
    // One transaction: a failure writes nothing and reaches the caller. rowByRow (the
    // recording of a mail already sent): each row is stored on its own, so the rows
    // stored before a failure stay, with their result lines.
    void RegisterMatchResults(int selection, int kind, bool rowByRow = false);
    static bool SentRowExists(ldb::Database& db, const QString& custNo, const QString& propertyNo);
    static void AddSendLog(QTextEdit* box, const QString& no, const QString& wish, const QString& mark,
                           const QString& name);
    static void AppendLogText(QTextEdit* box, const QString& line);
    // The image send code's slot p - 1 as its sent-list date column ("" for none).
    static QString ImageSlotColumn(int slot);

    // ---- send marks (fCustMatch_marks.cpp)
    // Matched list (the send mark, ToggleSendMark of the design): "" -> "送信" with the
    // next order (class 0; other classes "不要"), "送信" -> "不要" (order removed, gap
    // closed), any other mark -> "".
    void ToggleMatchMark(int row);
    // Sent list (the resend mark, ToggleResendMark of the design): refused with a box
    // under 通常/賃料変更 for a class other than "0"; "再送" -> "削除" (only with
    // DeleteMode 1, else ""), "削除" -> ""; "" -> "再送" with the next order after the
    // rank-"不" and already-sent questions (Cancel keeps the row).
    void ToggleSendMark(int row);
    // Empties the row's order and closes the gap among the orders 1 .. counter; the
    // counter drops by one (not below 0). Nothing for a row without order.
    void RemoveSendOrder(FlexGrid* grid, int row, int& counter);
    // Source 1: matched rows marked "送信"; 2: sent rows marked "再送"; else 0.
    int CountSendMarks(int source) const;
    // True (after the box, focus on the marked list) when more rows are marked than the
    // mobile count allows; applies to a customer reached on a phone only.
    bool CheckMobileSendLimit();
    // The mail kind ribbon i was pressed: colours, resend counter 0, the sent list reloaded.
    void rbnSelectMail_Click(int index);
    // Bulk marks of the sent list (全再送, with Ctrl and DeleteMode 1 "削除") and of the
    // matched list (全送信, with Ctrl "不要"); released, they clear the marks.
    void RbnAllRept_Click();
    void RbnAllSend_Click();
    // Appends the No of the rows ordered 1 .. counter - 1 (the first row of each order)
    // at list[count], count moving on; selector "0" the matched list, else the sent list.
    void AddOrderedProperties(int& count, int counter, QList<qint64>& list, const QString& selector) const;
    // Opens the customer viewer on the shown customer (an open viewer is closed first).
    void pbCustDisp_Click();
    // Records the "不要" rows of the matched list at once (rank "不"); the "送信" rows
    // keep their marks and orders.
    void pbFuyou_Click();

    // ---- opening a listed property and its row after the edit (fCustMatch_status.cpp)
    // Opens the property register for the row under a double-click on No/物件コード;
    // the matched list keeps a snapshot of the fields the wishes test.
    void OpenPropertyFromList(FlexGrid* grid);
    // Called by the property register when it closes: the opened row brought up to date.
    void Check_Est_Status() override;
    bool HasMatchFieldsChanged(const ldb::Recordset& rs) const;
    void RematchProperty(qint64 no);
    void RemoveMatchedRow(qint64 no);
    void RefreshSentRow(const ldb::Recordset& source, int row);
    // "1" opened from the matched list, "2" from the sent list.
    QString OpenedFromList;
    QHash<QString, QVariant> OpenedPropertySnapshot;
    // Opens the register on one property (tests install a double); empty: the register.
    using PropertyOpener = std::function<QWidget*(qint32 bukkenNo, bool readOnly, QWidget* owner)>;
    static void setPropertyOpener(PropertyOpener opener);

    // ---- sent list rank and guide (fCustMatch_rank.cpp)
    // CobRank over the sent-list cell, with its text and back colour, focused.
    void ShowRankCombo(int row, int col);
    // The combo's text into the edited cell and its record (on focus loss or scroll);
    // only hidden when the list has shrunk below the edited row.
    void CommitRankCombo();
    // "" <-> "済" in the row's 案内 cell, then the record.
    void ToggleGuide(int row);
    // ランク, 案内, 帯送信 and 図面送信 of the row written to the stored row it shows
    // (its key, see SentRowKey); nothing for a row whose record is gone.
    void SaveSentListRow(int row);
    int RankEditRow = 0;
    int RankEditCol = 0;
    QComboBox* rankCombo() const { return m_cobRank; }

    // ---- small commands
    void ShowWishPreview();
    void SelectAllPictureKinds(bool pressed);

    // ---- send orders "<n>番目": the number the next mark of the matched list and of the
    //      sent list receives (0: no row marked, the next mark gets 1)
    int NextSendOrder = 0;
    int NextResendOrder = 0;
    // Closes the gaps among the matched list's orders 1 .. NextSendOrder - 1 and lowers
    // the counter by their number.
    void RenumberSendOrder();
    // Removes a row's mark when its class differs from the required one; when the row
    // carried an order, the later orders of the same mark move up and the counter drops.
    void ClearSendMark(FlexGrid* grid, int row, int cls, int requiredClass, const QString& mark, int& counter);

    // ---- property state, sender lock, options and close
    // Class (0..3 from T_取扱物件 or T_不要物件, 4 in neither) and the two dates of a
    // property, looked up on the caller's open handle.
    static void ReadBukkenState(ldb::Database& db, qint64 propertyNo, int& cls, QString& checkedDate,
                                QString& registeredDate);
    // True when T_取扱物件 has no row of the number (a text that is not a number has none).
    static bool IsNotHandledProperty(const QString& propertyNo);
    // The publication icon of a sent-list or matched-list row (No and 物件コード cells) from
    // the property tables; returns 公開オプション, -1 for a property in neither table.
    static std::int16_t SetPublishIcon(ldb::Database& db, FlexGrid* grid, int row, qint64 propertyNo);
    // The 引渡時期 cell of a matched row: a passed hand-over month shows "即時" for
    // "期日指定" and the kind itself otherwise; a month ahead or no kind shows nothing.
    static QString HandOverText(const QString& kind, const QString& month, const QDate& today);
    // The icon key for 公開オプション and HP公開 ("" for no icon).
    static QString PublishIconKey(int option, bool hpPublished);
    // A picture of the lists' icon list by key (HOUSE, MEMBER, HPOPEN, MONEY, ...).
    static const QPixmap& IconPicture(const QString& key);
    // The property number of a list's "No" text: its leading number ("12号" gives 12),
    // 0 when it does not start with one.
    static void SetBukkenNoFromText(qint64& no, const QString& text);
    // The rent changes of a property in 価格履歴マスタ.
    static int GetRentChangeCount(ldb::Database& db, qint64 propertyNo);
    // Writes [Panel-30], [MatchingProperty] and then [PhMail] of the data-set file.
    void SaveListOptions();
    bool SavePhMailCount();  // false when the file did not take it
    void SaveResultPrevOption();
    // Shows (released) or hides (pressed) the previous-send result boxes.
    void rbnResultPrev_Click();
    // One pass of the sender-lock guard (the timer stops itself while it runs).
    void SenderLockTick();

    // ---- customer memo and tab order (fCustMatch_memo.cpp)
    // The memo fits TxMemo: one line, narrower than the box.
    bool MemoFits() const;
    // Opens TxMemoL under TxMemo with the whole memo.
    void ShowMemoPopup();
    void SetTabOrder();

    bool isReady() const { return m_ready; }
    bool mailsMade = false;
    bool schedulesMade = false;

    FlexGrid* matchList() const { return m_vsMatch; }
    FlexGrid* sendList() const { return m_vsSend; }
    QListWidget* forcedList() const { return m_vsCompulsion; }
    cVFCheckGrid* sendPictureKinds() const { return m_sendKinds.get(); }
    cVFCheckGrid* filterPictureKinds() const { return m_filterKinds.get(); }

    // The matched list's column keys, in their design order.
    static const QStringList& MatchColumns();
    static const QStringList& SendColumns();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void Form_Load();
    void InitControls();
    void InitCustomerInfo();
    void ReadListOptions();
    void ReadResultPrevOption();
    void LoadPrintPatterns();
    void SetToolTips();
    void ResetGridCursors();
    void Form_Unload();
    void phMailCountKey(int& keyAscii);
    void buildMemoUi();
    bool memoEvent(QObject* watched, QEvent* event);
    QTextEdit* m_txMemoL = nullptr;
    std::unique_ptr<cTabOrder> m_tabOrder;
    static void putPublishIcon(FlexGrid* grid, int row, const QString& key);
    // The mark text of a row with its icon (MAIL_OBJ, NOMAIL_OBJ, DELETE_OBJ, none).
    void setMark(FlexGrid* grid, int row, const QString& mark);
    // "物件番号：<No>" or, in code mode, "物件コード：<物件コード>".
    QString propertyLabel(FlexGrid* grid, int row) const;
    int CountMarked(FlexGrid* grid, const QString& mark) const;
    // The command area (the whole client area): disabled while a command sends or
    // records, so that no other command, mark or ribbon of the window starts meanwhile.
    // Enabling gives back only what the disabling took; a second disabling does nothing.
    void setCommandAreaEnabled(bool on);
    QList<QPointer<QWidget>> m_commandAreaTaken;
    bool m_commandAreaOff = false;
    QLabel* m_lblPhMailCount = nullptr;

    // list mouse (fCustMatch_mouse.cpp): where the current press started (-1 none)
    void wireListMouse();
    void VsMatch_MouseDown(int button);
    void VsMatch_MouseUp(int button);
    void VsSend_MouseDown(int button);
    void VsSend_MouseUp(int button);
    int MatchDragStartRow = -1;
    int SentDragStartRow = -1;
    bool m_rankGuard = false;
    void HideFloatingPanels(bool withColour);
    void ToggleForcedPanel();
    void CompulsionKindChanged(int index);
    void DeleteForcedEntries();
    void ClearForcedEntries();
    void ReMatch();
    QSet<qint64> listedNumbers() const;
    // Appends the records not yet listed; with updateRow, writes the first record into
    // that row instead (the update mode: number, mark and order kept, the mark cleared
    // for a class above 0).
    void appendRecords(ldb::Recordset rs, const QString& wish, QSet<qint64>& listed, int updateRow = 0);
    void renumberMatchRows();
    // Removes the matched rows for which drop(row) is true (texts kept, rows renumbered
    // by the caller); true when any was removed.
    bool removeMatchRows(const std::function<bool(int)>& drop);
    void showMatchCount();
    QString cell(FlexGrid* grid, int row, const QString& key) const;
    QString currentSelectNumber() const;

    // controls
    QTabBar* m_ssatb = nullptr;
    QLineEdit* m_txKyakuNo = nullptr;
    QLineEdit* m_txtCustCode = nullptr;
    QLineEdit* m_txName = nullptr;
    QLineEdit* m_txtTantou = nullptr;
    QLineEdit* m_txtRank = nullptr;
    QTextEdit* m_txMemo = nullptr;
    FlexGrid* m_vsMatch = nullptr;
    FlexGrid* m_vsSend = nullptr;
    QLabel* m_lbMatchCount = nullptr;
    QLabel* m_lbSendCount = nullptr;
    QPushButton* m_pbEstNumSet = nullptr;
    QPushButton* m_pbSendDelete = nullptr;
    QPushButton* m_rbnAllSend = nullptr;
    QPushButton* m_rbnAllRept = nullptr;
    QPushButton* m_rbnResultPrev = nullptr;
    QPushButton* m_rbnAllSelect = nullptr;
    std::array<QToolButton*, 5> m_rbnSelectMail{};
    std::array<QRadioButton*, 2> m_opConnect{};
    std::array<QRadioButton*, 5> m_opHpUp{};
    QComboBox* m_cobRank = nullptr;
    QFrame* m_ssEstNumSet = nullptr;
    QFrame* m_ssPrintSet = nullptr;
    QFrame* m_frmAppearChange = nullptr;
    QFrame* m_ssColor = nullptr;
    QFrame* m_frmSend = nullptr;
    ClickWatch m_freeAreaClicks;  // Form_Click and frmSend: clicks on the window's free area
    QComboBox* m_cmbCompulsion = nullptr;
    QLineEdit* m_txtBukkenQuick = nullptr;
    QWidget* m_dmy = nullptr;  // takes the focus while a floating panel opens or closes
    QListWidget* m_vsCompulsion = nullptr;
    QComboBox* m_combKibo = nullptr;
    QComboBox* m_cmbMailType = nullptr;
    QComboBox* m_combPaperSize = nullptr;
    QComboBox* m_combPattern = nullptr;
    QCheckBox* m_chkKibou = nullptr;
    VbTextBox* m_txtPhMailCount = nullptr;
    QLineEdit* m_txDeadLine = nullptr;
    QTextEdit* m_rtxtSend = nullptr;
    FlexGrid* m_fgGazou = nullptr;
    FlexGrid* m_chkGazou = nullptr;
    QPushButton* m_pbTxSend = nullptr;
    QPushButton* m_pbTxZuSend = nullptr;
    QPushButton* m_pbFuyou = nullptr;
    QPushButton* m_pbClose = nullptr;
    QTimer* m_tmrSenderlock = nullptr;

    // data controls
    ldb::DataSource m_dbEst, m_dbNonEst, m_dbSend, m_dbMatch;

    // state
    std::shared_ptr<WishArray> m_wishes;
    QPointer<QWidget> m_owner;
    MatchingCustomer m_customer;
    ListQuery m_savedQuery;
    std::unique_ptr<cAsciiCode> m_ascii;
    std::unique_ptr<cVFCheckGrid> m_sendKinds, m_filterKinds;
    int m_connectMode = 1;
    bool m_ready = false;
    bool m_memoGuard = false;
    bool m_compulsionGuard = false;
    int m_compulsionKind = 0;
    bool m_unloaded = false;

    // ---- sent list view, row colours, panels, layouts, column menu, record copy
    //      (fCustMatch_sent.cpp, fCustMatch_colour.cpp, fCustMatch_layout.cpp,
    //       fCustMatch_copy.cpp)
public:
    // The checked mail kind 0 通常 .. 4 賃料変更.
    int MailKind() const;
    // A re-sent row of the sent list written back (flag 0 band, 1 image, -1 FAX);
    // returns the kind name of the caller's mail.
    QString RecordResend(FlexGrid* grid, int row, int flag);
    // Log kinds: -1 no line, 0 再送, 1 画像, 2 商談中送信, 3 成約済送信, 4 部屋止め送信,
    // 5 賃料変更送信. A row gone from the table is skipped silently. Only the stored row
    // the grid row shows is written, never another row of the same pair.
    void UpdateSentRow(int row, int logKind);
    // The key (rowid) of the stored row a sent-list row shows; 0 for none.
    qint64 SentRowKey(int row) const;
    void ColourSendRows();
    // The colour table entry as a display colour (0x00BBGGRR).
    static int BunruiColor(int entry);
    void pbColor_Click(int index);
    void pbSetColor_Click();
    void pbBack_Click();
    void Form_Click();
    void opConnect_Click(int index);
    int ConnectMode() const { return m_connectMode; }

    void pbSendDelete_Click();
    void rbnType_Click();
    // The deadline box's text as the sheets take it: any date it reads as (2025/1/5 too)
    // as YYYY/MM/DD, other text as typed.
    QString DeadlineText() const;
    QString MakeSendSheetFile(qint32 number, qint32 prefixIndex, qint32 cls);

    // The column menu of a header cell of either list.
    void ShowColumnMenu(FlexGrid* list, int col, const QPoint& globalPos);
    void SetColumnAlign(int choice);
    void mnu_FrozonCol_Click();
    void mnu_ColAutoSize_Click();
    QMenu* columnMenu() const { return m_mnuAlign; }

    // Appends the source's current record to target, fields paired by position, texts
    // fitted into the target's sizes. Nothing while fewer than two print columns are loaded.
    void CopyCurrentRecord(const ldb::Recordset& source, ldb::Recordset& target);
    // Highest index of the list-print column settings loaded for the window (-1 none).
    int PrintColumnUpper = -1;

    QTextEdit* resendLog() const { return m_rtxtResend; }

private:
    void buildSentListUi();
    // read: the rows read so far (kept when a read fails on the way)
    void fillSendRows(ldb::Recordset& rs, int classFilter, bool rentChanged, int& read);
    void markLayoutChanged(FlexGrid* list);
    void saveListLayouts();
    QTextEdit* m_rtxtResend = nullptr;
    QLabel* m_lbSend = nullptr;
    // the rows of each list with its result frame (matched, sent)
    QBoxLayout* m_resultRows[2] = {nullptr, nullptr};
    // between each list's tool row and the list (matched, sent)
    QSpacerItem* m_listGaps[2] = {nullptr, nullptr};
    void fitListGaps();
    QLabel* m_lbResend = nullptr;
    std::array<QFrame*, 6> m_picColor{};
    QPushButton* m_pbSetColor = nullptr;
    QPushButton* m_rbnType = nullptr;
    QMenu* m_mnuAlign = nullptr;
    QString m_menuTag;  // "VsMatch" or "VsSend"

    // ---- appearance filter, list print and guide sheet
    //      (fCustMatch_work.cpp, fCustMatch_print.cpp)
public:
    // The publication option kept by the filter: "0" to "3" for 一般, メール, 会員 and
    // ラフ公開のみ, "" for 全て.
    QString GetPublishFilter() const;
    // Hides the matched rows that fail the publication choice or the ticked picture
    // kinds; renumbers all rows and restarts the send order.
    void FilterMatchedRows();
    // The 29-character picture pattern of the filter's ticks ("1" ticked, "#" not, an
    // extra "#" after the tenth kind and at the end).
    QString PicturePattern() const;
    // Whether a row's picture code passes: AND every ticked position is "1" in a code of
    // 29 digits, OR any ticked position is "1"; nothing ticked passes.
    static bool PictureCodePasses(const QString& code, const QString& pattern, bool andMode);
    void pbAppearChange_Click();
    void pbChangeClose_Click();
    void pbPicChkClear_Click();

    // Empties this process's TEMP 抜取表 on db's handle (made on first use) and fills it
    // with the visible matched rows in list order.
    void FillExtractTable(ldb::Database& db);
    void pbPrint_Click();
    void pbPrintSetEnd_Click();
    // Mode 1 the guide sheet's pattern, other values the pattern chosen in the panel.
    bool LoadPrintSettings(bool silent, int mode);
    void SetReportHeader(int mode);
    void PrintAgentList(ldb::Database& db);
    // The ORDER BY list of the list print for the panel's agent column and direction.
    QString AgentSortOrder() const;

    void pbPreview_Click();
    // The user name without the characters a guide table's name leaves out.
    static QString WorkTableName(const QString& user);
    bool CheckGuideRows() const;
    // Drops this process's guide tables of the user: exactly "tmpdbwk_" + base + "hh:mm:ss".
    void DropGuideWorkTables(ldb::Database& db);
    // Makes the guide table for the marked rows; returns its name, rows written in count.
    QString MakeGuideWorkTable(ldb::Database& db, qint64& count);
    void PrintGuideSheet(ldb::Database& db, const QString& table, qint64 count);

private:
    void buildWorkListUi();
    void showPanelUnder(QFrame* panel, QWidget* anchor);
    QPushButton* m_pbAppearChange = nullptr;
    QPushButton* m_pbPrint = nullptr;
    QPushButton* m_pbPreview = nullptr;
    QPushButton* m_pbPrintSetEnd = nullptr;
    QComboBox* m_comGyosya = nullptr;
    QComboBox* m_combSortMode = nullptr;
    // The main database handle the prints work on: it keeps this process's TEMP tables
    // (抜取表, the guide table) while the window lives.
    ldb::Database m_reportDb;

    // ---- customer mail, last send dates, FAX sheet and its settings
    //      (fCustMatch_faxmail.cpp, fCustMatch_fax.cpp, fCustMatch_faxset.cpp)
public:
    // True when CurrentCustomer has a usable (filled, permitted) PC or mobile address;
    // otherwise the message box and false.
    bool CheckMailAddress();
    // Template choice per side with usable addresses, then the hand-over by
    // OutlookMode (0 and 1 the desktop mail program, plain text, 2 the compose window;
    // any other value sends nothing). True when the mail went out.
    bool SendCustomerMail();
    // The PC mail, then the mobile mail, each with its attachments (copied for the
    // hand-over by cMailOutlook).
    bool SendMapiMail(const QString& pcSubject, const QString& pcBody, const QString& phoneSubject,
                      const QString& phoneBody, const QStringList& pcFiles = {}, const QStringList& phoneFiles = {});
    void pbMail_Click();
    // The customer's date column of kind 0..7 (0 最終メール送信日 .. 7 最終FAX送信日) set
    // to today, then the schedule rules naming the column applied once. True when the
    // customer row no longer exists (nothing written).
    bool UpdateLastSentDate(int kind, std::int32_t custNo, const QString& numbers);
    static QString LastSentDateColumn(int kind);
    // The property items offered to the FAX layout window, in order.
    static QStringList FaxPrintFields();
    // 2 + the checked mail kind.
    int FaxPaperKind() const { return 2 + MailKind(); }
    void pbFaxSet_Click();
    // pbFaxSet and chkColor (the office table's colours) show while the office route is
    // open: OfficeUseMode 0 and both office programs registered.
    void UpdateFaxButtons();

    // The FAX sheet of the marked rows (matched list "送信", else sent list "再送")
    // through the office route or the FAX sheet builder, then its recording in one
    // transaction.
    void pbFax_Click();
    // Makes the sheet; failures raise (nothing is recorded then).
    void PrintFaxSheet(FlexGrid* grid, const QString& templatePath);
    // The office route's table: the rows of list whose 送信 cell is mark and whose
    // property is found, in list order, into Temp\export.xlsx by the customer kind's FAX
    // pattern (chkColor colours it). True, with nothing written, when the pattern has no
    // items; failures raise.
    bool ExportFaxTable(FlexGrid* list, const QString& mark);
    // The cover named by paper with the office's and the customer's texts above the
    // exported table, opened for the user; failures raise.
    void FillFaxDocument(const QString& paper);
    void ReadFaxOptions(int& officeUseMode, QString& faxTemplate) const;
    QString GetFaxSheetName() const;
    // The sheets of grid's rows carrying mark, each made afresh through the sheet
    // converter, handed to the image print dialog (print type 3); a row whose sheet was
    // not made is left out, none gives the "図面印刷" box.
    void PrintDrawingsOfSent(FlexGrid* grid, const QString& mark);

private:
    void buildFaxMailUi();
    // The date column written, true when the customer row is gone; the rules after it.
    bool writeLastSentDate(int kind, std::int32_t custNo);
    void applyLastSentDateRules(int kind, std::int32_t custNo, const QString& numbers);
    void recordFax(int kind, const QString& numbers);
    QPushButton* m_pbFax = nullptr;
    QPushButton* m_pbMail = nullptr;
    QPushButton* m_pbFaxSet = nullptr;
    QCheckBox* m_chkPwIssue = nullptr;
    QCheckBox* m_chkColor = nullptr;
    QCheckBox* m_chkMakeZumen = nullptr;

    // ---- band and image mails of the marked rows (fCustMatch_send.cpp)
public:
    // 帯送信: the marked rows of one list, or of both as one mixed mail, composed from
    // the matching templates, handed to the mail route and recorded.
    void pbTxSend_Click();
    // 画像送信: the ticked image kinds of the marked rows as attachments.
    void pbTxZuSend_Click();
    // The composers; true when the mail was handed over. Template kind of the mixed
    // band mails 0 通常 .. 4 賃料変更 (action 14); of the others 0 通常 (action 2, image
    // 3), 1 a state notice (4), 2 賃料変更 (10); any other kind chooses no template.
    // wish is the CombKibo index (-1 none).
    bool SendMatchingTextMail(const QList<qint64>& list, int wish, int kind, const QStringList& files);
    bool SendMatchingHtmlMail(const QList<qint64>& list, int wish, int kind, const QStringList& files);
    bool SendMixMatchingTextMail(const QList<qint64>& main, const QList<qint64>& sub, const QStringList& mainFiles,
                                 const QStringList& subFiles, int wish, int kind);
    bool SendMixMatchingHtmlMail(const QList<qint64>& main, const QList<qint64>& sub, int wish, int kind,
                                 const QStringList& mainFiles, const QStringList& subFiles);
    bool SendImageMail(const QStringList& files, int kind);
    bool SendMixImageMail(const QStringList& mainFiles, const QStringList& subFiles, int kind);
    // The date columns of the kinds (0..7, others skipped) set to today and the rules of
    // all of them applied once; true when the customer row is gone (nothing written).
    // An error is trapped: nothing is shown and the answer is false.
    bool UpdateLastSentDates(const QList<int>& kinds, std::int32_t custNo);
    // Files were collected at all / for the matched list / for the sent list in the
    // last band or image send.
    bool ImageAttached = false;
    bool MainImageAttached = false;
    bool SubImageAttached = false;

private:
    struct SendPass {
        FlexGrid* grid = nullptr;
        bool sendList = false;
        QList<qint64> band;   // the taken properties in mail order
        QStringList files;    // the attachments in collection order
        QSet<int> imageSlots;     // image slots attached
    };
    bool senderBusy();
    QList<SendPass> markedPasses() const;
    // false: the user stopped the command.
    bool collectBandPass(ldb::Database& db, SendPass& pass, QStringList& sentNumbers);
    bool collectImagePass(ldb::Database& db, SendPass& pass);
    // The row's files of the ticked image kinds appended; returns the 28-character code.
    QString collectAttachments(ldb::Database& db, FlexGrid* grid, int row, qint64 no, SendPass& pass);
    void leaveOut(FlexGrid* grid, int row);
    void orderBand(SendPass& pass, const QList<int>& takenRows) const;
    bool composeBand(const QList<qint64>& main, const QList<qint64>* sub, bool html, int wish, int kind,
                     const QStringList& mainFiles, const QStringList& subFiles);
    bool handOverImageMail(const QStringList& files, int kind);
    bool handOverMail(const QString& pcSubject, const QString& pcBody, const QString& phoneSubject,
                      const QString& phoneBody, bool html, const QStringList& pcFiles, const QStringList& phoneFiles);
    // The recording of a band (image false) or image send in one transaction; false
    // when it was not recorded (not handed over, or No to the move question).
    bool recordSend(QList<SendPass>& passes, bool image, bool handed, bool ctrl, const QString& numbers);
    void endSend();
    bool writeLastSentDates(const QList<int>& kinds, std::int32_t custNo, QString& columns);
    QCheckBox* m_chkSendPhoto = nullptr;
};
