#pragma once
// The property-to-customer matching window "物件－顧客情報マッチング": for the property
// of MatchSource() (the register's values as shown) the customers with an accepting wish
// (matched list VSFlexGrid1) beside the customers it was already sent to (sent list
// VSFlexGrid2, 送信済みリスト<n>). Split by concern:
//   fEstMatch.cpp         creation, opening, set-up, placement, options, close
//   fEstMatch_lists.cpp   the columns of both lists, the sent list and the mail kinds
//   fEstMatch_events.cpp  clicks and double clicks, the rank box, the image choices
//
// Opened by name ("fEstMatch") through the window registry; the opener is
// FeatureRequest::menu, hidden while this window is open and shown again at close. One
// window at a time: a second opening brings the open one forward.
//
// Both lists address their cells by column key (the heading). The property number
// reaches SQL only as MatchSource().BukkenNo, customer numbers only as parsed integers.

#include <exception>

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "platform/db/Database.h"

class FlexGrid;
class QCheckBox;
class QPixmap;
class QComboBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class cAsciiCode;
class VbTextBox;
class cTabOrder;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTextEdit;
class QTimer;
class cVFCheckGrid;
namespace ldb {
class Database;
class Recordset;
}

class fEstMatch : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWindowEntry = 33;
    static constexpr int kImageSlots = 28;
    static constexpr int kMovieSlot = 10;
    // The pane's least height (twips): a stored [Panel-33] Height not above it reads as it.
    static constexpr int kPaneMinTwips = 1000;

    explicit fEstMatch(QWidget* parent = nullptr);
    ~fEstMatch() override;

    // Registers "fEstMatch" (the register's matching command opens it by name).
    static void registerWindow();
    // The 14 controls the Tab key walks, in their order.
    static const QStringList& TabOrderNames();
    static fEstMatch* loadedInstance();

    // Shows the window for MatchSource(); owner is shown again at close.
    void SubLoad(QWidget* owner);

    // ---- window variables
    int SendMailKind = 0;  // 0 normal, 1 rent change
    QString BukkenKeyCaption;
    int TokusenCount = 0, TokusyokuCount = 0;
    std::array<bool, kImageSlots> ImageExists{};
    bool ReloadPending = false;
    QString MatchLayoutChanged, SendLayoutChanged;
    int SendMailCategory = 0, CreateSchedule = 0;
    // The rank box's cell: its column and the customer of its row (a header sort while the
    // box is open moves the row), never the row number.
    int RankEditCol = 0;
    QString RankEditCustomer;

    // ---- lists
    void InitGrids();
    void ClearMatchList();
    void LoadSentList(bool rentChange);
    void RefreshMatchedList(int kind);
    void rbnSelectMail_Click(int index);
    // The matched list rebuilt for the property; skipSave leaves the sent list unsaved.
    void RunMatching(bool skipSave);
    // Every sent-list row back into 送信済みリスト<n>: rank and guide only, or in full.
    void SaveSentListEdits(bool rankAndGuideOnly);
    static QString GetCustomerField(ldb::Database& db, qint64 custNo, const QString& column);
    // The sent list's 賃料 cell: a text with "万" as stored, else grouped with up to 4 decimals.
    static QString RentCellText(const QString& stored);

    // ---- marks and events
    // True when the customer cannot be mailed; reason gets the tooltip's reason text.
    static bool CustomerCannotBeMailed(ldb::Database& db, qint64 custNo, QString& reason);
    void VSFlexGrid1_Click();
    void VSFlexGrid2_Click();
    void VSFlexGrid1_DblClick();
    void VSFlexGrid2_DblClick();
    void CobRank_LostFocus();
    static const QPixmap& IconPicture(const QString& key);
    void setMark(FlexGrid* grid, int row, const QString& column, const QString& mark);

    // ---- recording and the mark commands
    // Records the matched rows marked for the mode (0 every mark, 1 only "不要"; kind -1
    // band, 0 image mails) in one transaction: a failure writes nothing and reaches the
    // caller. Returns the number recorded; the lines go to rtxtSend after the commit.
    int RecordSendResults(int total, int mode, int kind);
    // Writes one resent sent-list row back into the first 送信済みリスト<n> record of the
    // property and customer (kind 0 band, 1 image mails, -1 without a result line);
    // false when the row or the record does not exist.
    bool RecordResend(int row, int kind);
    QString GetImageKindText() const;
    static void AppendBoxLine(QTextEdit* box, const QString& text);
    static void AddResultLine(QTextEdit* box, const QString& key, const QString& kind, const QString& name,
                              const QString& wish);
    int CountUnneededRows() const;
    void RbnAllSend_Click();
    void RbnAllRept_Click();
    void pbFuyou_Click();

    // ---- hand-added customers (at most kMaxCompulsion entries of one kind)
    static constexpr int kMaxCompulsion = 30;
    bool NameSearchLock = false;
    void cmbCompulsion_Click();
    // The input method of txtCustName for the chosen kind: disabled for numbers and codes,
    // hiragana for names (also at load, where the list already stands on its first kind).
    void setCustNameInputMethod();
    void txtCustName_Change();
    void pbAdd_Click();
    void pbDel_Click();
    void pbClr_Click();
    void pbCustNumSet_Click();
    void pbReMacth_Click();
    void lvwCust_DblClick();
    // Appends the hand-added customers not yet in either list with wish 0.
    void AddCompulsionCustomers(int& count);
    // True when a row of either list has exactly this text in its 顧客番号 cell.
    bool IsCustomerListed(const QString& number) const;
    // Fills the name drop-down with the distinct values of 氏名 or 会社_学校名 holding
    // text; true when nothing was found. Any other column finds nothing.
    bool SearchCustomerNames(const QString& column, const QString& text);
    void PlaceCustomerList(QWidget* list, QWidget* box);

    // ---- band sending
    // What one collected customer's mails need: addresses and send switches (1 send).
    struct SendRecord {
        qint64 CustNo = 0;
        QString Name;
        std::array<QString, 3> Pc, Mobile;
        std::array<int, 3> PcFlags{}, MobileFlags{};
    };
    bool BandSending = false;
    void pbTxSend_Click();
    // True while a send run is working: the send buttons stay off and a click is refused.
    bool SendRunning() const { return m_sendRunning; }
    void SetSendControlsEnabled(bool enabled);
    // True when the customer must not be mailed (missing, or with kindCheck -1 not of
    // kind 0); the record gets the addresses and switches of an existing customer.
    static bool ReadCustomerAddresses(qint64 custNo, int kindCheck, SendRecord& record);
    // The record of a collected customer. The last-sent dates are stamped only when
    // the send is recorded (StampLastSent), never while customers are collected.
    static void FillSendRecord(SendRecord& record, qint64 custNo);
    // Today "yyyy/mm/dd" into the last-sent columns of the codes in kinds ("1", "5,3").
    static void StampLastSent(ldb::Database& db, const QString& kinds, qint64 custNo);
    // The hand-offs: true when nothing is to be recorded.
    bool HandOffBandMailText(const QList<SendRecord>& records, const QList<qint64>& properties,
                             const QStringList& attachments);
    bool HandOffBandMailHtml(const QList<SendRecord>& records, const QList<qint64>& properties,
                             QStringList& attachments);
    bool SendByMailProgram(const QList<SendRecord>& records, const QString& pcSubject, const QString& pcBody,
                           const QString& mobileSubject, const QString& mobileBody, int bodyType, bool attach,
                           const QStringList& attachments);
    bool HandOffToMailer(const QList<SendRecord>& records, const QString& pcSubject, const QString& pcBody,
                         const QString& mobileSubject, const QString& mobileBody, bool attach,
                         const QStringList& attachments);
    // "物件番号(123)：" or, with BCodeMode 1 and a code, "物件コード(B-1)："
    QString HistoryKey() const;

    // ---- one-by-one sending: the send-result job for the companion sender
    // <user>SendResultList.xml in the application folder; true when written.
    bool WriteSendResultJob();
    static QString SendResultJobPath();
    // The companion sender's program name (found by Launcher::findProgram).
    static constexpr const char* kEachSender = "q5_eachsender";
    void pbReload_Click();

    // ---- image sending and attachments (lists of kImageSlots paths, by slot)
    void pbTxZuSend_Click();
    bool AddImageAttachment(int slot, QStringList& attachments, const QString& name);
    void CollectBandAttachments(QStringList& attachments);
    // Writes the sheet file of image slot 3; false when the converter made nothing.
    bool ConvertPropertySheet(qint32 number, qint32 kind, qint32 cls);
    bool HandOffImageMail(const QList<SendRecord>& records, const QStringList& attachments);

    // ---- image choices
    void FillImageChoices(int count);
    bool IsImageChecked(const QString& name) const;
    bool IsImageKindChecked(const QString& text, bool partial) const;
    cVFCheckGrid* ImageChoiceList() const { return m_imageChoices.get(); }
    void rbnAllSelect_Click(bool pressed);

    // ---- layout
    void rbnResultPrev_Click();

    FlexGrid* matchedList() const { return m_vsMatch; }
    FlexGrid* sentList() const { return m_vsSend; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildUi();
    void buildCompulsionPanel();
    bool compulsionEvent(QObject* watched, QEvent* event);
    void hideCustomerList();
    void Form_Load();
    // The Tab order: only the controls of TabOrderNames, in that order.
    void SetTabOrder();
    void ShowBukkenData();
    void ReadListOptions();
    void SaveListOptions();
    void ReadResultPrevOption();
    void SaveResultPrevOption();
    void Form_Unload();
    void SenderLockTick();
    void FillSentListRow(ldb::Database& db, int row, int number, ldb::Recordset& rs);
    void openViewer(FlexGrid* grid, int row, int wish);
    void markAll(FlexGrid* grid, const QString& mark, bool pressed);
    QString resultKey(FlexGrid* grid, int row) const;
    QString customerLabel(FlexGrid* grid, int row, const QString& separator) const;
    static qint64 parsedCustomer(const QString& text, bool& ok);
    struct MatchedCustomer {
        qint64 CustNo = 0;
        int Wish = 0;
        QString Code, Name, Email, Mobile, Staff, Rank, Company, Section;
    };
    // The customers with an accepting wish (the first one), in list order, without those
    // already in the sent list.
    // progress: each listed-order customer read, as (done, total).
    // failure: where an error while the wishes are read is kept (the customers found
    // before it are returned); none: the error is thrown.
    QList<MatchedCustomer> FindMatchedCustomers(ldb::Database& db,
                                                const std::function<void(qint64, qint64)>& progress = {},
                                                std::exception_ptr* failure = nullptr) const;
    static MatchedCustomer CustomerFromRecord(ldb::Recordset& rs, int wish);
    QSet<qint64> SentCustomers() const;
    void AddMatchedRows(const QList<MatchedCustomer>& customers, int& count);
    // The progress bar under a list shows done of total; its maximum is the list's width
    // in twips, so the scale follows the pane. The matching run's: done customers of total
    // in steps of 5300 / total (whole numbers), capped at 5300.
    void showRunProgress(QProgressBar* bar, qint64 done, qint64 total);
    void showProgress(QProgressBar* bar, qint64 done, qint64 total);
    void resetProgress();

    QPointer<QWidget> m_owner;
    // The run's handle onto the main file, kept while the window is loaded: runs after the
    // first read the wish table from its cache instead of the file.
    ldb::Database m_runDb;
    bool m_unloaded = true;
    int m_paneTwips = 3645;
    std::unique_ptr<cVFCheckGrid> m_imageChoices;

    QLineEdit *m_txBukNo = nullptr, *m_txBukkenNm = nullptr, *m_txBukkenCode = nullptr;
    QLabel *m_labBukkenCode = nullptr, *m_label1 = nullptr;
    QWidget* m_codeBox = nullptr;  // LabBukkenCode and TxBukkenCode, shown in the code mode
    QLabel *m_txBkSrch = nullptr, *m_txFinSrch = nullptr, *m_txSend = nullptr, *m_txZuSend = nullptr;
    QPushButton *m_pbClose = nullptr, *m_pbTxSend = nullptr, *m_pbTxZuSend = nullptr, *m_pbFuyou = nullptr;
    QPushButton *m_pbReload = nullptr, *m_pbCustNumSet = nullptr;
    QPushButton *m_rbnAllSend = nullptr, *m_rbnAllRept = nullptr, *m_rbnResultPrev = nullptr;
    QPushButton *m_rbnType = nullptr, *m_rbnAllSelect = nullptr;
    std::array<QPushButton*, 5> m_rbnSelectMail{};
    QComboBox *m_cmbMailType = nullptr, *m_cobRank = nullptr, *m_cmbCompulsion = nullptr;
    std::array<QRadioButton*, 2> m_chkAllToOrBcc{};
    QCheckBox *m_chkCreateSchedule = nullptr, *m_chkSendPhoto = nullptr;
    QLineEdit* m_txtDeadlineDate = nullptr;
    VbTextBox* m_txtCustName = nullptr;
    QFrame *m_frMatch = nullptr, *m_frSend = nullptr, *m_frmSend = nullptr;
    QHBoxLayout *m_matchBody = nullptr, *m_sendBody = nullptr;  // each pane's list beside its result frame
    QSplitter* m_ssSplit = nullptr;
    QTextEdit *m_rtxtSend = nullptr, *m_rtxtResend = nullptr;
    FlexGrid *m_vsMatch = nullptr, *m_vsSend = nullptr, *m_fgGazou = nullptr;
    QProgressBar *m_pgbMatch = nullptr, *m_pgbSend = nullptr;  // under the matched and the sent list
    QTimer* m_tmrSenderlock = nullptr;
    QFrame* m_ssCustNumSet = nullptr;
    QListWidget* m_vsCompulsion = nullptr;
    QTreeWidget* m_lvwCust = nullptr;
    QPointer<QWidget> m_lvwCustTag;  // the text box the drop-down serves
    QPushButton *m_pbAdd = nullptr, *m_pbDel = nullptr, *m_pbClr = nullptr, *m_pbReMacth = nullptr;
    std::unique_ptr<cAsciiCode> m_asciiCode;
    std::unique_ptr<cTabOrder> m_tabOrder;
    bool m_sendRunning = false;
    // What differs between the band and the image run.
    struct SendRun {
        bool Band = true;
        QString Title;  // the mail-kind title and log action
        QString MatchDeletedTitle, MatchAddressTitle, SentDeletedTitle, SentAddressTitle;
        bool VisitMatched = true;
        QString Kinds;    // last-sent kind codes
        QString Anchors;  // schedule conditions
        QStringList DateColumns;  // sent-list date cells of a resent row
        QString SendLine, ResendLine;  // history lines after the time
    };
    bool CollectMarkedCustomers(const SendRun& run, QList<SendRecord>& records, QList<qint64>& collected, bool& resend);
    // The recording after a hand-off that reported something to record; false when
    // nothing was recorded.
    bool RecordSendRun(const SendRun& run, const QList<SendRecord>& records, const QList<qint64>& collected,
                       bool resend);
    // The sheet step of both collections; false when the sheet has no layout file.
    bool AddSheetAttachment(QStringList& attachments, const QString& title);
    QString PropertyKeyText() const;
    // The checks both send runs start with (running, reload pending, sender busy);
    // false when the run must not start.
    bool MayStartSend(bool band);
    void SaveListLayouts();
    // The hand-off of a send run and, when it reported something, its recording; an
    // error of the hand-off is shown and nothing is recorded.
    void HandOffAndRecord(const SendRun& run, const QList<SendRecord>& records, const QList<qint64>& collected,
                          bool resend, const std::function<bool()>& handOff);
    // band run steps
    bool senderBusy();
    int templateAction() const;
    bool detailFlag() const;
};
