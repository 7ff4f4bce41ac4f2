#pragma once
// The CSV import window (caption "CSV取込"): a CSV file of properties, customers or
// agents is chosen (file button, a name typed into TxFileNm + Enter from Output\, or a
// file dropped on the preview), read by CsvImportReader into the preview grid VsCsv
// (the only holder of the rows), marked row by row in column 2 ("  ■" / "  □") and
// imported; duplicates are found by the CSV rules of 重複処理マスタ (FindDuplicate) and
// rows are stored by ImportRecord, one transaction per row.
//
// The window exists once; it is opened by the list printing screen through the
// registry (fCsvGetRequest) and returns to it with pbBack or the close box (IEstPrnt).
// It is the duplicate confirmation window's ICsvImportHost.
//
// Rule field names reach SQL only when the target has a field of that name, bracketed;
// row values only through quoteText, parsed numbers or True/False. Cells are written
// into fields of exactly their header name through the recordset.

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <array>
#include <memory>

#include "exchange/repeat/IRepeatHosts.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QPushButton;
class QTabWidget;
class QTimer;
class cMsgBocEx;
class cEvaluation;
class cGridManager;
class cSQLEstBuilder;
struct fCsvGetRequest;

class fCsvGet : public QMainWindow, public ICsvImportHost {
    Q_OBJECT
public:
    // The window state entry of the window's placement.
    static constexpr int kWindowEntry = 23;
    // Row results shared with the run.
    enum Result { Skip = 1, Overwrite = 2, New = 3, Stop = 4, Failed = 5 };

    explicit fCsvGet(QWidget* parent = nullptr);
    ~fCsvGet() override;

    static void registerWindow();
    // The one window, loaded for the request (brought forward when open).
    static fCsvGet* Open(const fCsvGetRequest& request);

    // ---- public members ----
    qint32 SourceBukkenBunrui = 0;
    qint16 BunruiSwitch = 0;
    qint32 BukkenBunrui = 0;
    qint32 BukkenNo = 0;
    void SetSyubetu(qint32 kind) { m_syubetu = kind; }
    void setRepeatBukkenNo(long long number) override { BukkenNo = qint32(number); }
    void setRepeatBukkenBunrui(int bunrui) override { BukkenBunrui = bunrui; }
    void setRepeatBunruiSwitch(int value) override { BunruiSwitch = qint16(value); }

    // ---- state ----
    int CsvTargetKind = 1;
    QString CsvLastFolder;
    int SaveTouAuto = 1;
    int MethodSaveTouAuto = 0;

    // ---- steps (the controls run them; tests call them) ----
    void Form_Load();
    void Form_Unload();
    void ReadCsvFile(const QString& path);
    void pbFileSel_Click();
    void TxFileNm_Enter();
    // A drop's check and, when drop, its reading; the effect the drag gets.
    Qt::DropAction CheckDroppedFile(const QMimeData* data, bool drop);
    void OfferAutoSize();
    void ChkGet_Click(bool down);
    void MarkRange(int fromRow, int toRow);
    void pbSet_Click();
    void LvwKekka_ItemClick(int index);
    void VsErr_DblClick(int row);
    void pbAppearReport_Click();
    void pbLog_Click();
    void pbBack_Click();

    // The run behind "取込開始": the marked rows in grid order, one result line each, the
    // totals, the operation log and the summary box.
    void pbDataGet_Click();
    int CountSelectedRows() const;
    // One line and station slot (1-3) of a property row resolved against the masters.
    struct LineSlot {
        qint32 no = -1;
        qint32 order = -1;
        QString name;
    };
    bool ResolveLineStation(int slot, int lineNo, int stationNo, const QString& lineName, const QString& stationName);
    std::array<LineSlot, 3> CsvLineSlots;
    std::array<LineSlot, 3> CsvStationSlots;
    // The no-rule question was asked (properties, customers, agents) in this program run.
    static std::array<bool, 3>& CsvNoRuleAsked();

    // Duplicate check of a preview row: the result and the target recordset (see Result).
    int FindDuplicate(int row, ldb::Recordset& rs);
    // The rule's condition for a row: bracketed names, quoted texts, parsed numbers;
    // markedCol: the column whose value did not fit its field's type.
    QString BuildDuplicateCondition(int row, const QString& rule, int& markedCol, int target);
    // Stores a customer or agent row (mode 2 overwrite, 3 new) in its own transaction:
    // the mode, or 5 after an error row.
    int ImportRecord(int row, int target, int mode, ldb::Recordset& rs);
    static QString RestoreCrLf(const QString& text);
    // Property rows: the same frame in the row's one transaction; note receives a remark
    // for the row's result line (image files that could not follow a move).
    int ImportProperty(int row, int mode, ldb::Recordset& rs, QString& note);
    struct FeeSlot {
        QString name;
        float amount = -1;
    };
    std::array<FeeSlot, 4> CsvFeeSlots;
    void LoadSyohiyou(qint32 number);
    void SaveSyohiyou(qint32 number, int row, int bunrui);
    void SetMadoriNo(ldb::Recordset& rs);
    static bool RegExpTest(const QString& text, const QString& pattern);
    static QString WarekiToSeireki(const QString& text, const QString& fallback);
    static QString SeirekiToWareki(const QString& text, const QString& fallback);
    // Moves the property row to the other property table (inside the caller's transaction).
    bool TransTable(ldb::Database& db, qint32 number, int before, int after);
    // The file the preview was read from, as the import's progress record knows it
    // (CSV取込記録): its name, size and SHA-256; an empty hash when none was read.
    struct SourceFile {
        QString name;
        qint64 size = 0;
        QString hash;
    };
    const SourceFile& Source() const { return m_source; }
    // The preview rows an earlier, unfinished import of the file stored.
    QSet<int> ImportedRows();
    // Records row as stored (inside the row's transaction).
    void RecordProgress(int row);
    void ForgetProgress();
    // The remark of the last row written (shown in its result line).
    QString LastRowNote;
    QString MakeJoukyouCode(const QString& names);

    // ---- controls ----
    FlexGrid* VsCsv() const { return m_grid; }
    FlexGrid* VsErr() const { return m_err; }
    QListWidget* LvwKekka() const { return m_list; }
    QComboBox* ComJyufuku() const { return m_jyufuku; }
    ldb::Database& MainDb() { return m_db; }
    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void placeNotice();

private:
    void buildLayout();
    void connectControls();
    void ClearPreview();
    void LoadRules();
    void addErrorLine(int row, const QString& field, const QString& typeName, const QString& text);
    void paintRed(int row, int col);
    QString cell(int row, const QString& key) const;
    static QString typeName(ldb::FieldType type);
    QString fillIncoming(int row, int target);
    QString propertyTable(int row) const;
    ldb::Recordset openTable(const QString& table);

    qint32 m_syubetu = 0;
    int m_markStart = -1;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closing = false;
    ldb::Database m_db;
    SourceFile m_source;
    // The property list query's fields by name, read by the first property row of a run.
    QHash<QString, ldb::FieldType> m_listFields;
    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cMsgBocEx> m_msgBox;
    // The evaluation points of every property stored while the window is open: its
    // parameters are read once, when the window loads.
    std::unique_ptr<cEvaluation> m_evaluation;
    std::unique_ptr<cGridManager> m_gridManager;
    FlexGrid* m_grid = nullptr;
    FlexGrid* m_err = nullptr;
    QListWidget* m_list = nullptr;
    QComboBox* m_jyufuku = nullptr;
    QLineEdit* m_fileName = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_notice = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_chkGet = nullptr;
    QTimer* m_timer = nullptr;
};
