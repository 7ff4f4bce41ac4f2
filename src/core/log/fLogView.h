#pragma once
// The operation-log viewer "ログデータ表示画面": the records of one month, newest
// first, with an optional filter (the chosen column contains a text, the
// text's wildcards * ? # [..] keep their meaning) and a drop-down list of the
// values that occur in the chosen column. It only reads.

#include <QWidget>
#include <functional>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class VbTextBox;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

class fLogView : public QWidget {
    Q_OBJECT
public:
    explicit fLogView(QWidget* parent = nullptr);

    // Called when the window closes (the main menu shows itself again).
    void setOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }

    // The month's file from TxYear and TxMonth (system path text).
    QString ViewLogFilePath() const;
    // The record load (データ読込).
    void LoadRecords();
    // The query of the record load (the filter only when column and text are given).
    QString recordQuery() const;
    // Fills the drop-down list; true when there is nothing to show.
    bool FillItemList();

    // The filter columns offered by CmbSelect (after the empty entry).
    static const QStringList& filterColumns();

    // Registers the window "fLogView" with the main menu's window registry: a new
    // top-level viewer, deleted when it closes.
    static void registerWindow();

    bool SuppressItemChange = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onItemChanged();
    void showItemList(bool focusList);
    void takeListItem();
    QString chosenColumn() const;

    QGroupBox* m_frmDate;
    VbTextBox* m_txYear;
    QSpinBox* m_upDnYear;
    VbTextBox* m_txMonth;
    QSpinBox* m_upDnMonth;
    QPushButton* m_cmdGet;
    QGroupBox* m_frmSrch;
    QComboBox* m_cmbSelect;
    QLineEdit* m_txItem;
    QPushButton* m_cmdSrch;
    QPushButton* m_cmdReset;
    QListWidget* m_lvwItem;
    QGroupBox* m_frmCount;
    QLabel* m_labCount;
    QTableWidget* m_grid;
    QFrame* m_frmMessage;
    QProgressBar* m_progress;
    QPushButton* m_cmdClose;
    bool m_loadedOnce = false;
    std::function<void()> m_onClosed;
};
