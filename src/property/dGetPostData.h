#pragma once
// "郵便番号取得": reads a CSV file of the nationwide postal-code list (CP932, one entry
// a line), lists its entries (optionally narrowed by keywords), lets the user mark
// rows and appends the marked ones (code and address) to a postal table in one
// transaction for the whole import: a failure stores none of them and keeps the marks,
// so the import can be repeated. Closing with "閉じる" makes the lookup window repeat
// its last search.
//
// Fields used: 3 the code, 7 the prefecture, 8 the city, 9 the town area
// ("以下に掲載がない場合" gives an empty town area); a field holding a double quote
// loses its first and last character.

#include <QDialog>
#include <QString>
#include <QStringList>

class FlexGrid;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class VbTextBox;
class dPostAddrEx;

class dGetPostData : public QDialog {
    Q_OBJECT
public:
    explicit dGetPostData(QWidget* parent = nullptr);

    // The target table (郵便番号 or 郵便番号_顧客).
    void setTable(const QString& table) { m_table = table; }
    // The lookup window refreshed by "閉じる", with its last search conditions.
    void setLookup(dPostAddrEx* lookup, const QString& postNo, const QString& address);

    // One entry of the file: the fields of a line (at least nine; VbError 9 otherwise).
    struct Entry {
        QString code, prefecture, city;  // city holds city + town area
    };
    static Entry ParseLine(const QString& line);
    // Whether the raw line holds the keywords (blank-separated, folded to half width);
    // an empty keyword counts as found.
    static bool KeywordMatch(const QString& line, const QString& keywords, bool orMode);

    // The commands.
    void pbGetPostData_Click();
    void pbYubinSrch_Click();
    void OpPost_Click(int index);
    void AllCheck_Click();
    void pbAdd_Click();
    void pbClose_Click();

    // Reads the file into the list with the current options.
    void ReadFile(const QString& path);

    // Mouse in the list: pressing on the import column remembers the row, releasing
    // toggles the marks from that row to the row released on.
    void listMouseDown(int row, int col);
    void listMouseUp(int row, int col);

    int ListedRows() const;

private:
    void buildControls();
    void clearList();
    void setBusy(bool busy);

    FlexGrid* m_grid = nullptr;
    QPushButton* m_pbGetPostData = nullptr;
    VbTextBox* m_txtFileName = nullptr;
    QRadioButton* m_opPost[2] = {};
    VbTextBox* m_txKeyWord = nullptr;
    QRadioButton* m_opSelect[2] = {};
    QPushButton* m_pbYubinSrch = nullptr;
    QPushButton* m_allCheck = nullptr;
    QLabel* m_lblSrchCnt = nullptr;
    QPushButton* m_pbAdd = nullptr;
    QPushButton* m_pbClose = nullptr;
    QProgressBar* m_progress = nullptr;

    QString m_table;
    dPostAddrEx* m_lookup = nullptr;
    QString m_lookupPostNo, m_lookupAddress;
    int m_pressedRow = 0;
};
