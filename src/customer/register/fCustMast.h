#pragma once
// The customer register window (caption "顧客カルテ"): the command buttons, the
// inputs of one customer and its wishes, and a view area with the customer list, the
// schedule pane and the mail pane, stacked by the splitter ssSplt.
//
// Entry: the main menu (and the customer matching list) open the one shared
// instance through SubLoad; schedule, mail and task windows open a new show-only
// instance per customer through CallInstanceMode (pCallFormhWnd 1, calledInstance()).
//
// Split by concern: fCustMast.cpp (entry, load, close, registration),
// fCustMast_layout.cpp (panes and named controls), fCustMast_lookup.cpp (the number
// and code inputs and KnoRecSrch), fCustMast_load.cpp (LoadCustRecord, control
// values), fCustMast_modes.cpp (mode ribbons, mode set-up, input reset),
// fCustMast_panes.cpp (input modes, discard check, wish-input resets, the combo
// handlers, the schedule, count and mail refreshes, the list's row change),
// fCustMast_register.cpp (the register command, e-mail duplicates, the status
// command, the clean-up of schedules of another status), fCustMast_save.cpp (date
// checks, the customer row, the contracted property's address), fCustMast_birth.cpp
// (the birthday inputs and the age), fCustMast_delete.cpp (the delete command),
// fCustMast_print.cpp (the customer sheet's values), fCustMast_panes_schedule.cpp,
// fCustMast_panes_mail.cpp and fCustMast_panes_view.cpp (the schedule and mail panes'
// commands, the mail to the customer, the pane layout, size buttons and tabs).
//
// Controls carry the system's names ("TxKyakuNo", "ssRibon(0)"); find them with
// ctl<T>(name) or ctl<T>(name, index).

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QList>
#include <QVariant>
#include <memory>

#include "core/input/cTabOrder.h"
#include "mail/ICustomerRegister.h"
#include "matching/wish/cCustMatch.h"
#include "matching/window/IMatchingOwner.h"
#include "core/shellkt/CurrentCustomer.h"
#include "core/shellkt/CustomerWindows.h"
#include "customer/register/cPicUp.h"
#include "schedule/cSchedul.h"

class QAbstractButton;
class QCursor;
class QLabel;
class QScrollArea;
class QSplitter;
class QTabBar;
class QTabWidget;
class QStackedWidget;
class QTimer;
class QToolButton;
class QLineEdit;
class FlexGrid;
class ImageList;
class VbComboBox;
class VbTextBox;
class cAsciiCode;
class cCustHope;
class cRoomConverter;
class cVFCheckGrid;
namespace ldb {
class Database;
class DataSource;
class Recordset;
} // namespace ldb

// The mail side of the register: the customer's mail history list and its count
// text. The mail module installs its implementation; without one the mail list
// stays empty and the count text is empty.
class ICustMailHistory {
public:
    virtual ~ICustMailHistory() = default;
    // Refills the list with the customer's mails; returns the count text.
    virtual QString MakeMailHistoryList(const QString& custNo, FlexGrid& list) = 0;
    // "総件数： n件 受信数： n件 送信数： n件 " of the customer ("" for an empty number).
    virtual QString GetMailHistoryCount(const QString& custNo) = 0;
};

// #RRGGBB as the controls' colour value 0x00BBGGRR.
constexpr unsigned CustColour(unsigned rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

class fCustMast : public QMainWindow, public IMatchingOwner, public ICustomerRegister, public ICustSrchOwner {
    Q_OBJECT
public:
    // Who opened the shared instance (CallFormType).
    enum CallerKind : qint16 { OtherCaller = 0, MainMenuCaller = 1, CustListCaller = 2 };

    explicit fCustMast(QWidget* parent = nullptr);
    ~fCustMast() override;

    // The shared instance (created on first use, gone when it closes).
    static fCustMast* sharedInstance(bool create);
    static void setMailHistory(ICustMailHistory* mail);
    static ICustMailHistory* mailHistory();

    // ---- entry ----
    // Opens the shared instance for the caller; kind MainMenuCaller or CustListCaller
    // sets CallFormType (and, from the list, CallCustNo); OtherCaller changes neither.
    void SubLoad(QWidget* caller, CallerKind kind, const QString& strCustNo);
    // A new show-only instance on one customer, captioned strCustName when given.
    // A load that fails shows the error ("エラー情報") and leaves no window: nullptr.
    static fCustMast* CallInstanceMode(const QString& strCustNo, const QString& strCustName);
    bool calledInstance() const { return pCallFormhWnd == 1; }
    // Looks a customer of the selected data set up by number (when given) or code and
    // loads it with everything the window shows of it. Always false.
    bool KnoRecSrch(const QString& strCustNo, const QString& strCustCode);

    // ---- lifecycle ----
    void Form_Load();
    // False when the user kept the window open.
    bool Form_Unload();

    // ---- record ----
    void LoadCustRecord(const QString& custNo);
    void MarkHopeTabs();
    void SetControlValue(QWidget* control, QString& value);
    QVariant GetControlValue(QWidget* control, const QString& value);
    void RcpHtyLstSet(const QString& history);
    void UpdateDocumentButton();

    // ---- modes and reset ----
    void ssRibon_Click(int index, bool value);
    // Presses a mode ribbon as a click does (the others are released).
    void pressRibbon(int index);
    void SetupEditMode();
    void ClearInputs();
    void ClearCheckUndo();

    // ---- input modes and wiring (fCustMast_wiring.cpp) ----
    // Mode 0 opens the input area (light yellow), 1 locks it (light grey); the
    // customer number box is left to the caller.
    void SetInputMode(int mode);
    void SetControlEvents();
    void SetInputLimits();
    void SetTabOrder();
    void SetToolTips();
    // The drop-down width of the move-in year list for a box of that width.
    static int NyuuYearDropWidth(int boxWidthPx);

    // ---- the panes' share ----
    // Before the shown input is replaced or left (fCustMast_changes.cpp): true when
    // nothing differs from the remembered values (newInput: from a cleared input) and
    // the stored wishes of custNo, or when the user agreed to lose the changes; on No
    // the shown customer's list row is selected again without scrolling.
    bool ConfirmDiscardChanges(const QString& custNo, bool newInput);
    // A wish against its stored row of 顧客希望管理<n> (the rules of the change check),
    // and whether a wish holds no condition.
    static bool CompareHopeRecord(const cCustMatch& wish, const ldb::Recordset& row);
    static bool IsHopeEmpty(const cCustMatch& wish);
    void CheckAllHope();
    void ClearHopeInput();
    void CloseCheckWin();
    void CloseMailSrch();
    void ClearSchedulDetail();
    void InitEmailCombo();
    void InitPhEmailCombo();
    void InitAddressCombo();
    void ResetAddressLabels();
    // The contracted property's name beside the address, with its caption and copy
    // button; an empty name hides the three (the name label keeps its text).
    void ShowEstName(const QString& name);
    void GetBukkenAddress(qint32 bukkenNo);
    // A property row's address: Trim(住所1) and Trim(住所2) joined, with room: followed by a
    // blank and Trim(号室) when there is one.
    static QString PropertyAddress(const QString& address1, const QString& address2, const QString& room,
                                   bool withRoom);
    // The typed contracted property number: one to nine digits, else 0 (no property).
    static qint32 TypedBukkenNo(const QString& text);
    void cmbEmail_Click();
    void cmbPhEmail_Click();
    void cmbAddressCust_Click();
    // The selectors' text edits the remembered entry (Tag); a list that opens shows it
    // (fCustMast_selectors.cpp).
    void cmbAddressCust_Change();
    void cmbAddressCust_DropDown();
    // The move-in year: a western year or an era letter (S, H, R) with the era year
    // becomes the four-digit year; true (shown, the focus stays) when it is no year.
    bool CheckNyuuYear();
    void cmbNyuuY_KeyPress(int& keyAscii);
    // Opens the large memo box TxMemoL under TxMemo with the memo's text, the caret at
    // its end; leaving it writes the text back.
    void ShowMemoPopup();
    void cmbSyubetu_Click();
    // The wish inputs set up for the kind in HopeSyubetu (fCustMast_kind.cpp): the
    // kind's condition frames, the kind strip's colour, the captions and type list, the
    // check-list layout and the three wish check lists rebuilt with their lock state kept.
    void SyubetuChangeInit();
    // A wish check list built afresh for a kind (0 居住用, 1 事業用, 2 駐車場).
    void SetSyumokuCheck(int kind);
    void SetTokusenCheck(int kind);
    void SetTokusyokuCheck(int kind);
    void CobEnsen_Click();
    // Enter on a line: its stations again from the first one, then the next input.
    void CobEnsen_KeyDown(int& keyCode, int& shift);
    void cmbType_Click();
    // The building age and its date label "yyyy年MM月 ～ " follow 新築 and the age.
    void chkShinchiku_Click();
    void txtChikunensu_Change();
    void ConfimTodaySchedul() override;
    void MakeSchedulDisp(const QString& year, const QString& month) override;
    void SchedulRecordRefresh() override;
    void ReloadMail() override;
    void ReloadSchedul(bool blnCallAnotherForm = false) override;
    QString SetCustMemberCount() override;
    bool ReadingCustomer() const override { return gblnReadData; }
    // "最終メール：【2016/05/01】 最終帯：【2016/04/28】 ": the send dates set on the
    // customer's row ("" when there is no such customer).
    QString MakeLastSendText(const QString& custNo);
    // The customer list (fCustMast_custlist.cpp): a double click on a data cell, the row
    // change of the current row, the header sort of a column, the header's column menu
    // (alignment item 0 to 3, freeze, automatic widths).
    void VsCust_DblClick();
    // The pointer over a list header that sorts: a down arrow.
    static QCursor DownArrowCursor();
    void VsCust_RowChange();
    void VsCust_AfterSort(int col);
    void VsCust_MouseDown(int button);
    void SetCustColumnAlign(int item);
    void mnu_FrozonCol_Click();
    void mnu_ColAutoSize_Click(bool all);
    void ssattb_Click(int tab);
    void pbSizeButton_Click(int index);
    // Refreshes the customer list from CustListQuery and the count; returns the count.
    // A changed layout (the window's Tag) is saved first by the columns' keys, which
    // keeps the free-item columns (headed with the items' names) as well.
    int RefreshCustList();

    // ---- wishes (fCustMast_wishes.cpp) ----
    // The wish inputs into a wish and back; CustMatchToInput reports its own errors
    // ("希望条件読み込みエラー"), the inputs set before the failing step keeping their values.
    void InputToCustMatch(cCustMatch& wish);
    void CustMatchToInput(const cCustMatch& wish);
    // One pair of era inputs (index 0 lower, 1 upper bound) from a "YYYY/MM" text.
    void SeirekiToWareki(const QString& yearMonth, int index);
    static QString WarekiToSeireki(const QString& wareki);
    // Takes the shown wish into HopeMatch (on a wish tab), writes the ten wishes of the
    // customer in TxKyakuNo and marks the tabs.
    void SaveHopeRecords(ldb::Database& db);
    // The wish tab whose wish the inputs show (1 to 10, 11 the service-management tab).
    int shownHopeTab() const { return m_shownHopeTab; }
    // Selects a tab (1 to 11) as a user's choice does.
    void selectHopeTab(int tab);
    void ssHope_Click(int newTab);
    void pbKiboCopy_Click();
    void pbKiboPaint_Click();
    void pbJyokenReset_Click();
    void PasteCopiedHope(int index);

    // ---- register (fCustMast_register.cpp, fCustMast_save.cpp) ----
    // The register button: checks and questions first, then the number, the customer
    // row and its wishes in one transaction, then the operation log, the schedule
    // rules, the clean-up question and the refreshes.
    void pbToroku_Click();
    // True (stop) when a date input is no date or the user refused to save a partial
    // move-in period (which OK empties).
    bool CheckInputDates();
    // True when the user stopped because another customer (not custNo) uses a changed
    // e-mail address.
    bool CheckDuplicateEmail(qint32 custNo);
    // Writes the customer row from the inputs on db inside the caller's transaction:
    // a new number from the counter in modes 0 and 2. True (stop) when the row to edit
    // is gone or the write failed (both shown); the inputs keep their values until
    // ShowSavedRecord.
    bool SaveCustRecord(ldb::Database& db);
    // After a failed save: the customer list's current row has any pending change
    // dropped and is read again as stored, so the list shows what the database holds.
    // An empty list or a row deleted meanwhile raises (the register command reports it).
    void ReadCustListRowAgain();
    // After the commit: the written values and remembered values into the inputs.
    void ShowSavedRecord();
    // Offers the contracted property's address for the address inputs.
    void ApplySeiyakuAddress(qint32 bukkenNo);
    // False when the shown customer has schedules from today on made by rules whose
    // target names another status than kind (stored code).
    bool FindOffKindSchedul(qint32 kind);
    // Deletes those schedules and the rules' step-mail registrations of the customer.
    void DeleteOffKindSchedul(qint32 kind);
    void CombMode_Click();

    // ---- delete (fCustMast_delete.cpp) ----
    // The delete button: confirmation and password first, then the customer and every
    // row that hangs on its number in one transaction, then the operation log, the
    // list refresh and new mode.
    void pbDelete_Click();

    // ---- print (fCustMast_print.cpp) ----
    // The print button: the customer sheet of the loaded customer ("顧客情報未設定" when
    // none is loaded; an error shows "顧客印字エラー").
    void pbPrint_Click();
    // Reads the stored row of custNo (one to nine digits; anything else or a missing
    // row throws 3021), makes the wish blocks of the wishes with a condition and shows
    // the sheet window placed from window entry 38, which takes its placement back.
    void MakeCustInfo(const QString& custNo);
    // The texts of wish index (0 to 9) of HopeMatch into hope (all but HopeNo).
    void MakeCustHope(cCustHope& hope, qint16 index, ldb::Database& db);

    // ---- birthday (fCustMast_birth.cpp) ----
    void cobBirthY_KeyPress(int& keyAscii);
    // The year check; false keeps the focus in the box.
    bool cobBirthY_Validate();
    void cobBirthY_LostFocus();
    void cobBirthMD_KeyPress(VbComboBox* box, int& keyAscii);
    void cobBirthMD_LostFocus(VbComboBox* box);
    void cobBirthD_DropDown();
    // The days of the chosen month (31 without year or month, 0 for no month).
    int GetDateLast() const;
    // Fills an empty age from a complete birthday.
    void FillAgeFromBirthday();

    // ---- check lists (fCustMast_wishes_checks.cpp) ----
    void ofgCustmer_GotFocus();
    void ofgCustmer_ExitFocus(int& keyCode, int& shift);
    void ofgCustmer_ItemChecked(const QString& name, bool value);
    void ofgSyumoku_GotFocus();
    void ofgSyumoku_ExitFocus(int& keyCode, int& shift);
    void ofgTokusen_GotFocus();
    void ofgTokusen_ExitFocus(int& keyCode, int& shift);
    void ofgTokusen_ItemChecked(const QString& name, bool value);
    void ofgTokusyoku_GotFocus();
    void ofgTokusyoku_ExitFocus(int& keyCode, int& shift);
    void ofgTokusyoku_ItemChecked(const QString& name, bool value);
    void pbCustmer_Click(int index);
    void pbSyubetu_Click(int index);
    void pbTokusyoku_Click(int index);
    void SetCheckUndoEnabled(bool enabled, QAbstractButton* button);
    void SetCheckColumns(cVFCheckGrid* list, const QString& key);
    void ShowCheckWin(cVFCheckGrid* list, const QString& title, const QString& key, QWidget* frame,
                      QAbstractButton* undo, VbTextBox* box);
    // The settings key of a wish list's column count for the selected kind.
    QString checkColumnsKey(const QString& base) const;

    // ---- window state ----
    qint32 pCallFormhWnd = 0;
    bool pLoadFlg = false;
    bool gblnReadData = false;
    qint16 CallFormType = 0;
    QString CallCustNo;
    qint32 InitialSyu = 0;
    // The kind index the wish input set-up applies (the kind's Click writes it).
    qint32 HopeSyubetu = 0;
    qint16 intEditMode = 0;
    qint16 intLastCombMode = 0;
    QString LoadedJokyoCode = QString(200, QLatin1Char('0'));
    bool blnSeiyakuPending = false;
    qint16 DeletePassword = 1;
    WishArray HopeMatch;
    cCustMatch CopyHope;
    QStringList strDaySchedul;
    cVFCheckGrid* ofgSyumoku = nullptr;
    cVFCheckGrid* ofgTokusen = nullptr;
    cVFCheckGrid* ofgTokusyoku = nullptr;
    cVFCheckGrid* ofgCustmer = nullptr;

    // ---- named controls and views ----
    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }
    FlexGrid* custList() const { return m_vsCust; }
    QTabWidget* viewTabs() const { return m_ssattb; }
    QTabBar* hopeTabs() const { return m_ssHope; }
    QStackedWidget* selecterTabs() const { return m_ssSelecter; }
    QSplitter* splitter() const { return m_splitter; }
    // The key of the picture of wish tab i (1 to 11): "PICUP" or "".
    QString HopeTabPicture(int tab) const;
    // The key of ssattb's selected tab ("LIST", "SCHEDUL", "MAIL").
    QString selectedViewTab() const;
    void selectViewTab(const QString& key);
    QString statusPanelText(int panel) const;
    void setStatusPanelText(int panel, const QString& text);
    // The picture key shown on pbToroku ("SAVE", "COPY") and whether it blinks.
    QString registerPicture() const;
    bool registerBlinking() const;
    int registerBlinkPeriod() const;
    cTabOrder& TabOrder() { return m_tabOrder; }

signals:
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildLayout();
    QWidget* buildCommandPane();
    QWidget* buildInputPane();
    QWidget* buildViewPane();
    void wireHandlers();
    void wireCustListHandlers();
    // The column of the last right-clicked header (VsCust's Tag), -1 when none.
    int custMenuColumn() const;
    int m_custListLeftCol = 0;
    QString m_custSortLastItem;
    bool m_custSortAscending = false;
    void wireWishHandlers();
    void wireCheckHandlers();
    void wireRegisterHandlers();
    void wireBirthHandlers();
    void wireDeleteHandlers();
    void wirePrintHandlers();
    // Whether 共通定義マスタ has its numbering row ("共通定義マスタが異常です！！" when not).
    bool customerCounterReady();
    void showHopeFrame(int tab);
    void areaShortcut(VbTextBox* box);
    // Bulk clear / check-all of a list: index 2 of its buttons.
    void bulkCheck(cVFCheckGrid* list, const QString& what, void (fCustMast::*itemChecked)(const QString&, bool));
    void undoCheck(cVFCheckGrid* list, QAbstractButton* undo,
                   void (fCustMast::*itemChecked)(const QString&, bool));
    void checkListChanged(cVFCheckGrid* list, const QString& name, QAbstractButton* undo);
    void checkButtonsClick(int index, cVFCheckGrid* list, const QString& buttons, const QString& title,
                           const QString& base, const QString& frame,
                           void (fCustMast::*itemChecked)(const QString&, bool));
    void connectCheckLists();
    // The stored column count of a list (0 when none) under its key for the selected kind.
    int storedCheckColumns(const QString& base) const;
    void fillLists();
    bool InputChanged(const QString& custNo, bool newInput);
    void loadRow(const ldb::Recordset& rs);
    void TxKyakuNo_KeyPress(int& keyAscii);
    void TxKyakuNo_KeyDown(int& keyCode, int& shift);
    void txtCustCode_KeyDown(int& keyCode, int& shift);
    void setRegisterPicture(const QString& key);
    // Blink style 3 with a period of 500 ms, or no blinking.
    void setRegisterBlink(bool blink);
    void colourKind(int kind);
    QList<QWidget*> inputControls() const;
    QString searchItemsFile() const;

    // What SaveCustRecord wrote, shown by ShowSavedRecord after the commit.
    struct SavedInput {
        QString name;
        QString text;
        int caret = -1;  // where the caret goes after the text is shown; -1 leaves it
    };
    QList<SavedInput> m_savedTexts;
    QString m_savedNo;
    QString m_savedJokyoCode;
    bool m_loaded = false;
    int m_shownHopeTab = 1;
    bool m_unloaded = false;
    QSplitter* m_splitter = nullptr;
    QScrollArea* m_port = nullptr;
    FlexGrid* m_vsCust = nullptr;
    QTabWidget* m_ssattb = nullptr;
    QTabBar* m_ssHope = nullptr;
    QStackedWidget* m_ssSelecter = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QTimer* m_timPicUp = nullptr;
    QTimer* m_registerBlink = nullptr;
    bool m_blinkOn = false;
    std::unique_ptr<ldb::DataSource> m_dbCust;
    std::unique_ptr<cAsciiCode> m_asciiCode;
    std::unique_ptr<cRoomConverter> m_rooms;
    std::unique_ptr<ImageList> m_imgList;
    cTabOrder m_tabOrder;

    // ---- side commands (fCustMast_side*.cpp): the customer list commands, the
    // matching start and the current customer, the contact inputs, the similar-customer
    // list (fCustMast_similar.cpp), the documents, the selection-list editors, the
    // service history and the close guard ----
public:
    // The list commands of the view pane.
    void pbFind_Click();
    void pbOpen_Click();
    void pbReset_Click();
    void pbSort_Click();
    void pbInitialize_Click();
    // Reloads VsCust from CustListQuery keeping the place: mode 1 by the customer in
    // TxKyakuNo (scrolled to the top), mode 0 by row number. A changed layout is
    // saved first. Returns the row count.
    int ReloadCustList(qint16 mode);
    // What the customer search window does for the register when it closes.
    void CustSrchClosed();
    void CustSrchReturn(QWidget*) override { CustSrchClosed(); }
    // The matching start and the wish choice panel.
    void pbMatch_Click();
    void SSpbHope_Click();
    // CurrentCustomer from the inputs.
    void SetCurrentCustomer();
    // The service history of the customer in TxKyakuNo, read from its stored row.
    void RcpHtyLstSet() override;
    // Contact inputs.
    void chkEmail_Click();
    void ChkKeitai_Click();
    void TxKyaku_Change();
    void TxHandy_Change();
    void txtEmailSrch_Change();
    void TxKyaku_KeyUp(int& keyCode, int& shift);
    void txtEmailSrch_KeyDown(int& keyCode, int& shift);
    void txtURL_KeyPress(int& keyAscii);
    void pbWeb_Click();
    void pbEstNameCopy_Click();
    void pbPostCust_Click();
    void pbPostEst_Click();
    void pbRankMast_Click(int index);
    void pbHtyEdit_Click();
    void pbIcon_Click();
    void StBar_MouseMove(int x);
    // True (refuse closing) while the saved-search list or the history editor is open.
    bool QueryUnload();
    // Documents: the folder CustFileManager/<n>/ of the number in TxKyakuNo (one to
    // nine digits, else ""), its file count with every sub-folder (symbolic links not
    // followed; a missing folder counts 0) and the document button.
    void pbDocument_Click();
    QString CustDocumentFolder() const;
    int CountCustDocuments() const;
    static int CountFolderFiles(const QString& folder);
    // Whether typing in the name or mobile box lists similar customers: edit or copy
    // mode without a loaded customer.
    bool SimilarListActive() const;
    // Fills and shows VsCustList with the customers whose TEL or 携帯電話 begins with
    // the text (modes 1, 4), whose 氏名 (2) or 氏名フリガナ (3) or e-mail address (5)
    // contains it, the text taken literally. True when a customer was listed.
    bool ListSimilarCust(const QString& text, int mode);
    // The telephone and furigana boxes list similar customers as the name box does.
    void txTel_Change();
    void txtFurigana_Change();
    // Down (key code 40) in a box that lists similar customers moves into the shown
    // list's first row (edit or copy mode without a loaded customer); true when it did.
    bool EnterSimilarList(int keyCode);
    // Loads the customer of the list's current row.
    void VsCustList_Choose();
    // Drops symbol characters, CR and LF from an e-mail text and trims it.
    void NormalizeEmailText(QLineEdit* box);

private:
    void wireSideHandlers();
    void placeSimilarList(QWidget* below, int leftPx);

    // ---- schedule pane, mail pane and pane layout (fCustMast_panes_schedule.cpp,
    // fCustMast_panes_mail.cpp, fCustMast_panes_view.cpp) ----
public:
    // The detail set of the schedule pane and where it was taken from.
    QList<cSchedul> clsSchedul;
    bool blnSchedulFromCalendar = false;
    QString strSelectGOID;
    // Schedule detail: show position i of the set, step, edit, delete, show or hide.
    void ShowSchedulDetail(int i);
    void ShowSchedulPane();
    void pbSchedulBack_Click(int index);
    void pbSchedulFor_Click(int index);
    void pbSchedulEdit_Click();
    void pbSchedulDelete_Click();
    void pbSchedulVisible_Click();
    void ArrangeSchedulPane(bool shown);
    void ssSelect_Click(int index, bool value);
    // The calendar's day column and the list's row fill the detail set.
    void VsSch1_Click(int col);
    void VsSch2_Click(int row);
    // The month strip (fCustMast_calendar.cpp): the month or year buttons (step -1 or
    // +1; unit 0 month, 1 year), a click and a double click (a new schedule on the day).
    void MoveSchedulMonth(int step, int unit);
    void VsSch1_MouseClick(int row, int col);
    void VsSch1_DblClick(int row, int col);
    // Schedule picture 1 done, 2 overdue, 3 open without an action colour, 4 today.
    static QPixmap SchedulPicture(int index);
    const ImageList& schedulImages() const { return *m_imgList; }
    // The picture key shown in the detail panel ("Complete", "Denger" or "").
    QString SchedulPictureKey() const;
    // Mail pane.
    void ssSelectMail_Click(int index, bool value);
    // The mail list (fCustMast_maillist.cpp): a press (sort by a header, flag mark) on the
    // cell it was made on, a double click (open a mail, fold a group row), the reading
    // window's step.
    void VsMailList_MouseDown(int button, int row, int col);
    void VsMailList_DblClick();
    QString RequestMailDataPath(int move, int& kind) override;
    // The right button's menu: on a mail row while mails are selected, not a group row alone.
    bool MailMenuAllowed() const;
    QString m_mailSortKey;
    QString m_mailSortOrder;
    void pbMailSearchClear_Click();
    void pbMailSearch_Click();
    // Called by name by the mail search window after it marked a found mail read.
    Q_INVOKABLE QVariant SrchForm_change(const QString& goid, const QString& custNo, const QString& folder);
    void mnu_mail_open_Click();
    void pbMailSend_Click(int kind);
    void CustMailSend(int kind);
    bool CustMailOpen(int kind);
    bool MapiMailSend(const CurrentCustomerRecord& customer, const QString& pcSubject, const QString& pcBody,
                      const QString& phoneSubject, const QString& phoneBody, int kind);
    void pbReceveMail_Click();
    // Whether an address may go to the mail composer as an argument.
    static bool IsPlainMailAddress(const QString& address);
    // An input blinks (the send buttons wait meanwhile); the blinking one, or nullptr.
    void StartPicUp(QWidget* control);
    QWidget* blinkingInput() const { return m_picUp ? m_picUp->item() : nullptr; }
    // Pane layout: the view pane's controls for a view pane of that size.
    void ArrangeViewPane(const QSize& view);
    // Puts the Input pane at the remembered normal height (set-up).
    void RestoreNormalSplit();
    // The list pane left as a strip by the new mode goes back to the normal split
    // (after a save and when the search hands its list back); other splits stay.
    void RestoreListPane();
    const ImageList& mailImages() const;

protected:
    // The first show puts the Input pane at the normal height once the panes have sizes.
    void showEvent(QShowEvent* e) override;

private:
    void wirePaneHandlers();
    void wireCalendarHandlers();
    void wireSelectorHandlers();
    // The PC (phone false) or mobile e-mail selector's handlers.
    void mailSelectorClick(bool phone);
    void mailSelectorChange(bool phone);
    void mailSelectorDropDown(bool phone);
    void mailSelectorKeyPress(bool phone, int& keyAscii);
    void wireMoveInYearHandlers();
    // The customer fields' typing rules, the reading of the name and the memo boxes
    // (fCustMast_fields.cpp).
    void wireFieldHandlers();
    void wireWishFieldKeys();
    void wireNameReading();
    void wireMemoBoxes();
    // The memo holds a line break or is wider than its box.
    bool memoNeedsLargeBox() const;
    bool m_nameKeyTyped = false;
    bool m_nameCommitting = false;
    bool m_memoWriteBack = false;
    // Refills both station lists from the chosen line and shows its first station
    // (enable: the lists are enabled first and the first station needs them enabled).
    void fillLineStations(bool enable);
    bool m_calendarRightClick = false;
    // The month strip's header drawn last (month and today) and the days whose cell it
    // drew: the next build rewrites only what differs.
    QString m_stripHeader;
    QList<int> m_stripDrawn;
    void buildSchedulDetail();
    QString schedulFilterSql(int index) const;
    void refillDetailSet(const QStringList& numbers);
    int shownSchedulPosition() const;
    // The width the schedule grids take with the detail panel hidden.
    int schedulReferenceWidth() const;
    bool recordMailSend();
    std::unique_ptr<cPicUp> m_picUp;
    int m_picUpTicks = 0;
    std::unique_ptr<ImageList> m_imgSchedulBig;
    // Set once the set-up has put the Input pane at the normal height; resizes before
    // that do not count as the user's split.
    bool m_splitRestored = false;
    // The Input pane's height for the normal split of normalPx within total pixels:
    // the normal height, less what the View pane needs to keep its tabs and a few list
    // rows on a low window (the Input pane scrolls). Sets m_inputGivesWay.
    int normalInputHeight(int normalPx, int total);
    // The applied normal split is lower than the remembered one: resizes apply it again
    // instead of taking it as the user's split.
    bool m_inputGivesWay = false;
};
