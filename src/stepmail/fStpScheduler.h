#pragma once
// The step-mail scheduler window. This holds its frame as far as the delivery
// control needs it: the drop-down settings page of the delivery program (toggle
// rbnSetting, panel pnSetting: SysStep.ini [Property] and the delivery binding of
// ステップ認証マスタ), the status bar whose panel 2 names the delivery user and
// whether the delivery program runs, the status timer tmrStepmailLock, and the
// closing flags through which an unsaved page can keep the window open.
//
// The main menu opens it with fStpSchedulerRequest: its delivery process manager
// and itself as owner; after a save the page asks the owner, through
// IStepmailOwner, to run the start-up decision at once.

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QDate>
#include <cstdint>
#include <memory>

#include "platform/controls/ImageList.h"

class cStepmailManager;
class FlexGrid;
class QRadioButton;
class QPainter;
class QRect;
class QColor;
namespace ldb {
class Database;
class Recordset;
} // namespace ldb
class QLabel;
class QStatusBar;
class QTimer;
class QToolButton;
class QFrame;
class QGroupBox;
class QPushButton;
class UpDownButtons;
class VbCheckBox;
class VbTextBox;

// What the scheduler asks of the window that opened it.
class IStepmailOwner {
public:
    virtual ~IStepmailOwner() = default;
    // The manager's start-up decision, its failures logged by the owner.
    virtual void StepmailStartup() = 0;
};

struct fStpSchedulerRequest {
    static constexpr QStringView kWindow = u"fStpScheduler";
    cStepmailManager* Manager = nullptr;
    QWidget* OwnerHandle = nullptr;
};

class fStpScheduler : public QMainWindow {
    Q_OBJECT
public:
    explicit fStpScheduler(QWidget* parent = nullptr);
    ~fStpScheduler() override;

    // Registers the window's factory with the window registry.
    static void registerWindow();

    cStepmailManager* Manager() const { return m_manager; }
    void setManager(cStepmailManager* manager) { m_manager = manager; }
    QWidget* OwnerHandle() const { return m_owner; }
    void setOwnerHandle(QWidget* owner) { m_owner = owner; }

    // The load: the settings page from the binding and SysStep.ini, then the status
    // timer's first run.
    void Form_Load();

    // Settings page.
    void RefreshSettingPanel();
    void SaveSettingPanel();
    bool IsSettingChanged() const;
    void rbnSetting_Click(bool pressed);
    void pbSettingSave_Click();
    void pbSettingCancel_Click();
    void pbSettingRefresh_Click();
    void pbDeliver_Click();
    void pbCancel_Click();
    void chkConstBcc_Click();
    void txtScheduleInterval_Change();
    void tmrStepmailLock_Timer();

    // Rebuilds the schedule list for the shown month.
    void RefreshScheduleList();
    int ScheduleListRefreshes() const { return m_scheduleRefreshes; }

    // The close command; Form_Click releases the settings toggle.
    void pbClose_Click();
    void Form_Click();

    // The schedule list of one month: one row per registration of the target customers
    // whose status toggle is pressed, its day cells from firstDayCol on (day 1) holding
    // the steps planned or sent in monthStart..monthEnd. The caller has laid out the
    // keyed columns and cleared the rows. An error is logged as "MakeSchedule" and
    // raised again; the rows already added stay.
    void MakeSchedule(ldb::Database& db, std::int16_t firstDayCol, const QDate& monthStart, const QDate& monthEnd);
    FlexGrid* ScheduleGrid() const { return m_fgSceduleList; }
    // The target-customer query (its select part made, "%num%" for the data set).
    void setCustomerQuery(const QString& sql) { m_customerQuery = sql; }
    QString CustomerQuery() const { return m_customerQuery; }
    // Status toggles 0-4 (停止中, 配信中, 終了, 非稼働, 除外), grouping options 0-3
    // (0 解除), sort options 0 ascending and 1 descending.
    QToolButton* StatusToggle(int index) const { return m_rbnStatus[index]; }
    QRadioButton* GroupOption(int index) const { return m_rbnGroup[index]; }
    QRadioButton* SortOption(int index) const { return m_rbnSort[index]; }
    const ImageList& Images() const { return m_imageList1; }
    QString SearchCountText() const;
    // "配信者数：n 人 (通常：a/ 商談中：b/ 成約済：c/ 客止め：d)": the customers of the
    // data set with at least one registration in it, by customer kind. A failure is
    // raised again with its number.
    QString GetSyubetuCountString(ldb::Database& db);
    // The bands of a day cell of the schedule list, painted under its text: the start
    // day (upper band), the days already sent or of the delivery period, and the day
    // of the cell's step (lower band). Nothing for the header and the data columns.
    void DrawScheduleCell(QPainter* painter, int row, int col, const QRect& rect);
    // Fills the band with the colour and frames it in black.
    static void FillCellBand(QPainter* painter, const QRect& band, const QColor& colour);
    // Column 0 of the schedule list cannot be resized; other columns and rows can.
    void fgSceduleList_BeforeUserResize(int row, int col, bool& cancel);

    // Text of a status bar panel (1 or 2).
    QString StatusPanelText(int panel) const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    struct NumberBox {
        VbTextBox* box = nullptr;
        UpDownButtons* upDown = nullptr;
        QString key;
        QString title;
        int min = 0;
        int max = 0;
        int def = 0;
        int value = 0;
        QString tag;
    };

    void buildPage();
    void buildScheduleList(QWidget* central);
    // The count label, row heights, today's column and the order of the rows built.
    void finishSchedule(ldb::Recordset& custs, std::int16_t firstDayCol, const QDate& monthStart,
                        const QDate& monthEnd);
    QWidget* numberRow(NumberBox& n, const QString& name, const QString& caption);
    void setUpDownValue(NumberBox& n, int value);
    // The check when a number box is left; true when the value was taken.
    bool checkNumberBox(NumberBox& n);
    void showDeliverState(bool bound, const QString& user);
    void releaseToggle();
    bool toggleSkip() const;
    void setToggleTag(const QString& tag);
    bool askToSave(int* answer);
    QString stepFile() const;

    cStepmailManager* m_manager = nullptr;
    QPointer<QWidget> m_owner;

    QToolButton* m_rbnSetting = nullptr;
    QFrame* m_pnSetting = nullptr;
    QGroupBox* m_frDeliverSet = nullptr;
    QLabel* m_labTimeInterval = nullptr;
    QLabel* m_labDeliver = nullptr;
    QLabel* m_labDeliverDescription = nullptr;
    QPushButton* m_pbDeliver = nullptr;
    QPushButton* m_pbCancel = nullptr;
    VbCheckBox* m_chkConstBcc = nullptr;
    VbTextBox* m_txtBccAddress = nullptr;
    QLabel* m_panel1 = nullptr;
    QLabel* m_panel2 = nullptr;
    QTimer* m_tmrStepmailLock = nullptr;
    NumberBox m_numbers[3];

    FlexGrid* m_fgSceduleList = nullptr;
    QToolButton* m_rbnStatus[5] = {};
    QRadioButton* m_rbnGroup[4] = {};
    QRadioButton* m_rbnSort[2] = {};
    ImageList m_imageList1;
    QLabel* m_pnSearchCount = nullptr;
    QDate m_shownMonth;          // the first day of the month the list was built for
    int m_firstDayCol = 37;
    QString m_customerQuery;

    QString m_deliveryUser;      // the binding's user as last read or saved
    bool m_keepEdits = false;    // set by Cancel on the unsaved-changes question
    bool m_closing = false;
    bool m_cancelClose = false;
    int m_scheduleRefreshes = 0;
};
