#pragma once
// "郵便番号　-　住所検索": finds postal codes and their addresses in one of the postal
// tables (郵便番号 or 郵便番号_顧客) and hands the chosen pair back to the caller.
//
// PostSearch lists the rows whose code starts with the given code and / or whose
// address contains the given address (OR when both are given, AND otherwise; the
// system's LIKE wildcards typed by the user stay wildcards), shows the window modally
// where it was last closed in this run of the program (position only, kept in memory;
// the first opening is at the screen's top-left corner) and returns 0 with the chosen
// pair or 1 when the window was closed without a choice (texts unchanged).
// With call type 1 (maintenance) it also adds, changes and deletes pairs (a pair of
// code and address identifies rows; values reach SQL as bound parameters) and opens
// the CSV import dGetPostData on the same table. A deletion run leaves only its abort
// button usable (no close, choice, row move or import until it ends); 確定 stays enabled
// from the first row taken on.

#include <QDialog>
#include <QString>

#include <functional>

#include "platform/db/DataSource.h"

class FlexGrid;
class QLabel;
class QPushButton;
class VbTextBox;

class dPostAddrEx : public QDialog {
    Q_OBJECT
public:
    explicit dPostAddrEx(QWidget* parent = nullptr);
    ~dPostAddrEx() override;

    // Shows the window modally; left / top are not used (the window keeps its own
    // place) and neither is callTableCust (the caller chose the table with it).
    static std::int32_t PostSearch(QString& postNo, QString& address, const QString& targetTable, std::int32_t left,
                                   std::int32_t top, std::int32_t callType, std::int32_t callTableCust);

    // Lists the rows of the table for the two conditions; the conditions stay as given
    // and the last search conditions are not changed.
    void PostQuery_Search(const QString& postNo, const QString& address, const QString& targetTable);

    // The statement PostQuery_Search runs (a bad table name: DbError 3075).
    static QString SearchSql(const QString& postNo, const QString& address, const QString& targetTable);

    // Prepares the window for a table and a call type (what PostSearch does before
    // showing it): maintenance controls are shown with call type 1 only.
    void Prepare(const QString& targetTable, std::int32_t callType, const QString& lastPostNo = {},
                 const QString& lastAddress = {});

    // A duration in milliseconds as "h時間m分", "m分s秒" or "s秒" (nearest, halves to even).
    static QString TimeFormat(std::int32_t lngMiliSecond);
    // The time left of a deletion run after done of total rows took elapsed ms.
    static QString RemainTimeText(qint64 elapsedMs, int done, int total);

    std::int32_t CallType() const { return m_callType; }
    std::int32_t ResultCode() const { return m_resultCode; }
    QString SelectedPostNo() const { return m_selectedPostNo; }
    QString SelectedAddress() const { return m_selectedAddress; }

    // The buttons' commands.
    void pbSearch_Click();
    void pbClr_Click();
    void pbSel_Click();
    void pbClose_Click();
    void reject() override;  // the close box acts as "閉じる"
    void pbAdd_Click();
    void pbEdit_Click();
    void pbDel_Click();
    void pbAbort_Click();
    void pbGetPostData_Click();

    // Refuses an empty or short code or an empty address (true: refused).
    bool CheckPostInput(const QString& caption);

    // Called after each pair of a deletion run has been handled (k from 1); observers only.
    std::function<void(int)> onPairDone;

    // Number of data rows listed.
    int RowCount() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    int currentDataRow() const;  // grid row (1..), 0 when none
    void rowChosen();            // a data row became current
    // The current row's pair into the two boxes, 確定 enabled; extended: the selection was
    // extended with Shift (only deleting applies to it).
    void takeCurrentRow(bool extended);
    void listReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void refreshSelection(bool allowEdit = true);
    void findRow(const QString& code, const QString& address);
    void endDeletionRun();
    void updateSelectedCount();
    void moveRow(int step);  // -2 first, -1 previous, 1 next, 2 last data row

    FlexGrid* m_grid = nullptr;
    ldb::DataSource m_data;
    VbTextBox* m_txtPostNo = nullptr;
    VbTextBox* m_txtAddress = nullptr;
    QPushButton* m_pbSearch = nullptr;
    QPushButton* m_pbClr = nullptr;
    QPushButton* m_pbSel = nullptr;
    QPushButton* m_pbClose = nullptr;
    QLabel* m_lbSearchCount = nullptr;
    QLabel* m_lbMessage = nullptr;
    QLabel* m_lbOperate = nullptr;
    QPushButton* m_pbAdd = nullptr;
    QPushButton* m_pbEdit = nullptr;
    QPushButton* m_pbDel = nullptr;
    QPushButton* m_pbAbort = nullptr;
    QPushButton* m_pbGetPostData = nullptr;
    QWidget* m_frmCommand = nullptr;
    class QProgressBar* m_progress = nullptr;
    QList<QPushButton*> m_rowButtons;
    bool m_countSelection = false;
    bool m_abortRequested = false;
    bool m_keepBoxes = false;  // the program moves the current row: the boxes stay
    bool m_deleting = false;          // a deletion run is going on
    bool m_chooseBeforeRun = false;   // 確定 was enabled when the run began

    std::int32_t m_callType = 0;
    QString m_targetTable;
    QString m_lastPostNo, m_lastAddress;
    QString m_selectedPostNo, m_selectedAddress;
    std::int32_t m_resultCode = 0;
    int m_rowsFound = 0;
};
