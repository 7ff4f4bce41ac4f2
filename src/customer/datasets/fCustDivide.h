#pragma once
// The customer data management window "顧客データ管理" (LoadMode 0: move or delete
// customers) / "メールアカウント管理" (LoadMode 1: move or copy mail accounts): a source
// set with its rows to tick, a destination set, the operation and "実行". Opened
// modally from the data-set selection dialog through fCustDivideRequest.
//
// A run is checked and confirmed first (CheckBeforeExecute: the resident task must be
// idle; it is paused until the run ends, on every path), then changes the main and the
// mail database in one transaction on the main handle with the mail file attached, so
// both files commit or neither does. Files (condition files, message files) and the
// settings keys a move resets follow the commit; a failed file copy afterwards is
// logged and leaves the row without its file.

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class FlexGrid;
class QGroupBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QToolButton;
class VbComboBox;
namespace ldb {
class Database;
}

class fCustDivide : public QDialog {
    Q_OBJECT
public:
    static void registerWindow();

    explicit fCustDivide(int loadMode, QWidget* parent = nullptr);

    int LoadMode() const { return m_loadMode; }
    int SourceSetNo() const;
    int DestinationSetNo() const;

    // ---- what the user does
    void cobSource_Click();
    void cobDestinate_Click();
    void rbMode_Click(int index);
    void ssMode_Click(int index);
    void rbAllSel_Click(bool pressed);
    void vfSource_Click(int row1, int row2);  // flips the boxes of rows row1..row2
    void pbExecute_Click();

    int CountCheckedRows() const;
    QString MakeSourceCountText() const;
    bool CheckBeforeExecute();
    void SetControlsEnabled(bool enabled);

    // Test seam: called before each customer (index from 0) and before the commit
    // (index -1); an exception thrown there fails the run.
    static void setRunHook(std::function<void(int)> hook);

protected:
    void closeEvent(QCloseEvent* e) override;
    // The close box and every other way a dialog hides itself are refused while a run goes on.
    void reject() override;

private:
    struct FileCopy {
        QString from;
        QString to;
    };
    void buildLayout();
    void FillDataSetCombo(VbComboBox* combo);
    void FillGrid(FlexGrid* grid, int setNo);
    void SetMailAccountMode();
    // The customer viewer, modal, for the customer of a data row of one of the lists.
    void OpenViewer(FlexGrid* grid, int row);
    // rows: one entry per data row of the source list, the customer number of a ticked
    // row, empty for a row not ticked.
    void runCustomers(const QList<std::optional<qint64>>& rows, bool move);
    void runAccounts(const QList<std::optional<qint64>>& rows, bool move);
    // The box of a failed account move: "メールアカウントの操作中にエラーが発生しました。", number, text.
    void showAccountError(const std::exception& e);
    void CopyCustData(ldb::Database& db, const QString& s, const QString& d, const QList<qint64>& custNos);
    void CopySchedulRule(ldb::Database& db, const QString& s, const QString& d, qint64 ruleNo);
    void CopySchedulAction(ldb::Database& db, const QString& s, const QString& d, qint64 actionNo);
    void CopyCustMail(ldb::Database& db, const QString& s, const QString& d, const QList<qint64>& custNos);
    void DeleteCustData(ldb::Database& db, const QString& s, const QList<qint64>& custNos, bool stepMail);
    void StopCustStepMail(ldb::Database& db, const QString& s, const QString& d, const QList<qint64>& custNos);
    bool MoveMailAccount(ldb::Database& mail, qint64 account, int destination);
    bool CopyMailAccount(ldb::Database& mail, qint64 account, int destination);

    int m_loadMode = 0;
    FlexGrid* m_source = nullptr;
    FlexGrid* m_dest = nullptr;
    VbComboBox* m_cobSource = nullptr;
    VbComboBox* m_cobDest = nullptr;
    QLabel* m_pnSource = nullptr;
    QLabel* m_pnDest = nullptr;
    QProgressBar* m_progress = nullptr;
    QGroupBox* m_frSource = nullptr;
    QGroupBox* m_frDest = nullptr;
    QStackedWidget* m_modes = nullptr;
    QToolButton* m_allSel = nullptr;
    bool m_running = false;
    // Work that follows a commit.
    QList<FileCopy> m_fileCopies;
    QList<std::pair<int, qint64>> m_accountResets;  // set left, account
};
