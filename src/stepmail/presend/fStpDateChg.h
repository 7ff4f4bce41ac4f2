#pragma once
// "日時変更 - ステップメール": the modal dialog that moves the timing of one
// registration (a row of 配信顧客リスト) and its planned sends (配信予定リスト).
//
//   ChangeMode 0  send date: the planned send of one step moves to another day and
//                 hour; with chkSendKeep (set at opening) every later send moves by
//                 the same number of calendar days at its own hour.
//   ChangeMode 1  start date: 開始日時 changes (stored at midnight) and every planned
//                 send moves by the same number of calendar days at its own hour.
//
// The caller makes one dialog per change (a fresh form each time):
//
//     fStpDateChg dlg(this);
//     dlg.setChangeMode(0);
//     if (dlg.ShowDlg(custListId, serialNo))     // serialNo 1 in start-date mode
//         RefreshScheduleAll(...);
//
// ShowDlg is True when the user finished with OK (also when nothing changed), False
// when nothing was found to change (the dialog is not shown), on Cancel or the close
// box. The working list (VSFlexGrid1, hidden) holds every planned and made send of
// the registration sorted by 送信日時; neighbours are found by シリアルNo among both.
// A send without 送信日時 cannot be chosen ("配信データが見つかりません。"), and a later
// send without one is left as it is by a shift.
//
// A change runs in one ldb::Transaction after the question; a failure rolls it back,
// shows "保存失敗" (unless the database was locked, 3050) and keeps the dialog open.
// Tests drive the loaded dialog through setShowHook in place of the modal loop.

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>

class FlexGrid;
class QCheckBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QTabWidget;
namespace ldb {
class Database;
}

class fStpDateChg : public QDialog {
    Q_OBJECT
public:
    explicit fStpDateChg(QWidget* parent = nullptr);
    ~fStpDateChg() override;

    int ChangeMode() const { return m_changeMode; }
    void setChangeMode(int mode) { m_changeMode = mode; }

    bool ShowDlg(std::int32_t custListId, std::int32_t serialNo);
    static void setShowHook(std::function<void(fStpDateChg&)> hook);

    // The open upper bound and the lower bound of a start date.
    static QDateTime OpenUpperBound();
    static QDateTime StartLowerBound();
    // The statement that reads every send of the registration.
    static QString StepDataSql(std::int32_t custListId);

    // ---- procedures
    bool ReadStepData(std::int32_t custListId, std::int32_t serialNo);
    void SetSendDateRange();
    void SetStartDateRange();
    bool SendDateChange(std::int32_t custListId, std::int32_t serialNo, const QDateTime& currentTime,
                        const QDateTime& newTime);
    bool StartDateChange(std::int32_t custListId, const QDateTime& currentStart, const QDateTime& newStart);

    // ---- events
    void pbOk_Click();
    void pbCancel_Click();
    void chkSendKeep_Click();

    // ---- state, for the caller and tests
    bool Result() const { return m_result; }
    QDateTime LowerBound() const { return m_lower; }
    QDateTime UpperBound() const { return m_upper; }
    QDateTime CurrentSendTime() const { return m_currentSend; }
    QDateTime StartDate() const { return m_startDate; }
    std::int32_t StepNo() const { return m_stepNo; }

private:
    void createControls();
    QWidget* createSendPage();
    QWidget* createStartPage();
    // The first row from fromRow whose シリアルNo is serial; -1.
    int findSerial(std::int32_t serial, int fromRow) const;
    QString cell(int row, const QString& key) const;
    QDateTime cellDate(int row, const QString& key) const;
    // True when the chosen send can be changed in the mode (it has the dates needed).
    bool hasDates(int row) const;
    void updateSend(ldb::Database& db, std::int32_t custListId, std::int32_t serial, const QDateTime& when,
                    const QDateTime& stamp);
    // Moves the send dates of the listed sends with the serials firstSerial, firstSerial+1,
    // ... (up to the first serial not in the list) by days; an empty date stays empty.
    void shiftSends(ldb::Database& db, std::int32_t custListId, std::int32_t firstSerial, qint64 days,
                    const QDateTime& stamp);
    void notFound();

    int m_changeMode = 0;
    std::int32_t m_custListId = 0;
    std::int32_t m_serialNo = 0;
    std::int32_t m_stepNo = 0;
    QDateTime m_startDate;
    QDateTime m_currentSend;
    QDateTime m_lower;
    QDateTime m_upper;
    bool m_result = false;

    QTabWidget* m_tabs = nullptr;
    QLabel* m_labStepNo = nullptr;
    QLabel* m_labSendDate = nullptr;
    QDateEdit* m_dtpSendDate = nullptr;
    QDateTimeEdit* m_dtpTime = nullptr;
    QLabel* m_labCanSendDate = nullptr;
    QCheckBox* m_chkSendKeep = nullptr;
    QLabel* m_labStartDate = nullptr;
    QDateEdit* m_dtpStartDate = nullptr;
    QLabel* m_labCanStartDate = nullptr;
    QCheckBox* m_chkStartKeep = nullptr;
    QPushButton* m_pbOk = nullptr;
    QPushButton* m_pbCancel = nullptr;
    FlexGrid* m_grid = nullptr;
};
