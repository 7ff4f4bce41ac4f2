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

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

class FlexGrid;
class QCheckBox;
class QPixmap;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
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
    int RankEditRow = 0, RankEditCol = 0;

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
    QString GetImageKindText() const;
    static void AppendBoxLine(QTextEdit* box, const QString& text);
    static void AddResultLine(QTextEdit* box, const QString& key, const QString& kind, const QString& name,
                              const QString& wish);
    int CountUnneededRows() const;
    void RbnAllSend_Click();
    void RbnAllRept_Click();
    void pbFuyou_Click();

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
    void Form_Load();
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
    QList<MatchedCustomer> FindMatchedCustomers(ldb::Database& db) const;
    QSet<qint64> SentCustomers() const;
    void AddMatchedRows(const QList<MatchedCustomer>& customers, int& count);

    QPointer<QWidget> m_owner;
    bool m_unloaded = true;
    int m_paneTwips = 3645;
    std::unique_ptr<cVFCheckGrid> m_imageChoices;

    QLineEdit *m_txBukNo = nullptr, *m_txBukkenNm = nullptr, *m_txBukkenCode = nullptr;
    QLabel *m_labBukkenCode = nullptr, *m_label1 = nullptr;
    QLabel *m_txBkSrch = nullptr, *m_txFinSrch = nullptr, *m_txSend = nullptr, *m_txZuSend = nullptr;
    QPushButton *m_pbClose = nullptr, *m_pbTxSend = nullptr, *m_pbTxZuSend = nullptr, *m_pbFuyou = nullptr;
    QPushButton *m_pbReload = nullptr, *m_pbCustNumSet = nullptr;
    QPushButton *m_rbnAllSend = nullptr, *m_rbnAllRept = nullptr, *m_rbnResultPrev = nullptr;
    QPushButton *m_rbnType = nullptr, *m_rbnAllSelect = nullptr;
    std::array<QPushButton*, 5> m_rbnSelectMail{};
    QComboBox *m_cmbMailType = nullptr, *m_cobRank = nullptr, *m_cmbCompulsion = nullptr;
    std::array<QRadioButton*, 2> m_chkAllToOrBcc{};
    QCheckBox *m_chkCreateSchedule = nullptr, *m_chkSendPhoto = nullptr;
    QLineEdit *m_txtDeadlineDate = nullptr, *m_txtCustName = nullptr;
    QFrame *m_frMatch = nullptr, *m_frSend = nullptr, *m_frmSend = nullptr;
    QSplitter* m_ssSplit = nullptr;
    QTextEdit *m_rtxtSend = nullptr, *m_rtxtResend = nullptr;
    FlexGrid *m_vsMatch = nullptr, *m_vsSend = nullptr, *m_fgGazou = nullptr;
    QTimer* m_tmrSenderlock = nullptr;
};
