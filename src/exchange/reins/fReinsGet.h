#pragma once
// The REINS import window (caption "レインズ取込"): the user chooses one of six source
// kinds and a data file; the reader of the kind (ReinsReader) turns the file into rows
// of the read-row grid VsReins, which the user reviews and marks for the import run.
// Opened by the property register's REINS command (fReinsGetRequest), which stays
// hidden while the window is open and is reached through IReinsGetOwner when it closes.
//
// The source kind is the program-wide ConfigSetting.ReinsArea; kind 5 (new REINS) is in
// force only while chkNewReins is checked, and unloading the window sets the kind back
// to BaseReinsArea, the older kind (0-4) to return to.
//
// Three reading runs (the file button, Enter in TxFileNm, a file dropped on the grid)
// do the same steps: the grid, the count, LvwKekka and UnreadableCount are emptied, the
// grid is laid out for the kind, the reader's rows are shown, rows of unknown kind are
// marked, the user's saved layout of the kind is applied and written back, and the
// columns are sized to their contents. So reading a file again leaves the window as
// the first read did.
//
// The import run and the duplicate-rule settings are other subsystems'
// (IReinsImportParts.h); the overwrite settings window is fReinsSet, installed there by
// registerWindow().
//
// Split by concern: fReinsGet.cpp (controls, load and unload, settings, source kinds,
// grid columns, overwrite rules), fReinsGet_read.cpp (the reading runs and what follows
// them), fReinsGet_grid.cpp (marks, kind editor, column menu and layout),
// fReinsGet_close.cpp (the error list, the import log and the way back),
// fReinsGet_store.cpp (the conversions the import run applies when it stores a row).

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <optional>
#include <functional>
#include <memory>

#include "platform/controls/MouseInput.h"
#include "exchange/reins/IReinsRepeatHost.h"
#include "core/log/ErrorInfo.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

class QListWidget;
class cEvaluation;
class cMsgBocEx;
class QMimeData;
class QLabel;
class FlexGrid;
class VbComboBox;
class cShadowTextBox;
class cSQLEstBuilder;
class cRoomConverter;
class FileJournal;
struct ReinsReadResult;
struct fReinsGetRequest;

class fReinsGet : public QMainWindow, public IReinsRepeatHost {
    Q_OBJECT
public:
    explicit fReinsGet(QWidget* parent = nullptr);
    ~fReinsGet() override;

    // Registers the window's factory (fReinsGetRequest) with the window registry.
    static void registerWindow();
    // The register's REINS command: takes the hand-over values, hides the register and
    // loads the window. The window, or nullptr when it could not load (after its box).
    static fReinsGet* Open(const fReinsGetRequest& request);

    // ---- hand-over members ----
    QPointer<QWidget> EstMastWnd;
    qint32 BukkenNo = 0;
    cSQLEstBuilder* SQLBuilder = nullptr;
    qint32 ReinsBukkenNo = 0;
    qint32 BukkenBunrui = 0;

    // ---- window state ----
    // The older kind (0-4) to return to when chkNewReins is unchecked.
    int BaseReinsArea = 0;
    // The file-button run was started with Ctrl held: the readers leave データ種類 empty.
    bool CtrlHeld = false;
    // chkTorikomi: 部屋止 rows are read as 成約済.
    bool RoomStopAsSold = false;
    // Folder of the last chosen or dropped file (native, ending in '/').
    QString LastReinsFolder;
    // Rows the reader skipped as unreadable (a whole number as text, or empty).
    QString UnreadableCount;
    // From just before the file dialog opens until the file-button run ends.
    bool FileBusy = false;
    // The row where the mouse went down in the 取込 column (-1: none).
    int MarkStartRow = -1;
    // The grid's top row before a column is dragged.
    int MoveTopRow = 0;
    // Shumoku, MadoriMenseki, EkiCheck as the option controls hold them.
    int Shumoku = 0;
    int MadoriMenseki = 0;
    int EkiCheck = 0;

    // ---- shared state of the import run and the row writers ----
    // Entry of the window-state table the window keeps its placement in.
    static constexpr int kWindowEntry = 31;
    // The evaluation calculator and the duplicate choice box, made at load and
    // released at unload.
    std::unique_ptr<cEvaluation> Evaluation;
    std::unique_ptr<cMsgBocEx> MsgBoxEx;
    // SysCfg<n>.ini [Option] (read only): link a stored row to the building of its name
    // (1), and how the name matches (0 equal, else containing).
    int SaveTouAuto = 1;
    int MethodSaveTouAuto = 0;
    // The current row: the property recordset the duplicate decision and the writers
    // pass on, whether the row's REINS number matched no stored property, and the
    // number of the record a writer stored (0 before each row).
    ldb::Recordset BukkenRs;
    bool ReinsNoUnmatched = false;
    qint32 StoredBukkenNo = 0;
    // "ふれんず" for kind 3, "レインズ" for every other kind.
    static QString SourceWord();

    // ---- station resolution ----
    // The line and station of the current row in the system's masters (-1 and the
    // row's texts, or empty for kinds 0 and 1, when not found).
    qint32 EnsenNo = -1;
    QString EnsenName;
    qint32 EnsenOrder = -1;
    qint32 EkiNo = -1;
    QString EkiName;
    qint32 EkiOrder = -1;
    // Resolves the row's line and station (codes for kinds 0 and 1, names otherwise; a
    // station name also matches a master name or display name with "駅" appended).
    // True when the station was found or EkiCheck is 1. The texts are bound values.
    bool ResolveStation(const QString& lineText, const QString& stationText);
    // The stored 沿線番号 (wanted "沿線番号") or 駅番号 of a list row's line or station
    // as text, "" when not found; byName: by the TrainNm / StationNm cells (exact names),
    // else by the REINS code cells.
    QString LookupStationCode(int row, const QString& wanted, bool byName);
    // Every "ー" of text becomes "-"; returns text.
    static QString& NormalizeDash(QString& text);

    // ---- storing a row of the older formats (fReinsGet_write*.cpp) ----
    // Stores list row `row` as a new property (overwrite false) or over the stored
    // property at BukkenRs's current row, in one immediate transaction: true when the
    // record was saved (with its histories, agent, costs, building link and, for a
    // contracted or held row, its move to T_不要物件); false when no number could be
    // taken, the stored property is gone, or anything failed (WriteError tells what;
    // nothing of the row stays). The image files of a moved property follow the commit;
    // a failure there is logged and leaves WriteNote.
    bool WriteReinsRow(int row, bool overwrite);
    ErrorInfo WriteError;
    QString WriteNote;
    // The next 物件番号 (RecordNumbers, on MainDb), -1 when 共通定義マスタ has no row.
    qint32 NewBukkenNo();
    // Kind 5 (new REINS): the same frame with its own conversions; the two code rules
    // are asked with the stored kind, the 種別 cell is compared untrimmed.
    bool WriteNewReinsRow(int row, bool overwrite);
    void ConvertNewReinsColumns(ldb::Recordset& rs, int row, bool overwrite, int group, int kind, bool closedRow,
                                const QString& typeCode);
    // The column conversions of the older formats into the open record (no save).
    void ConvertReinsColumns(ldb::Recordset& rs, int row, bool overwrite, int group, int kind, bool closedRow,
                             const QString& typeCode);
    // 入居費用 of a residential / business record (and, for a new record with a fee in
    // txTesuryo, 仲介手数料 in months first). inFuyou: the cost rows are T_不要物件's.
    void SetNyukyohiKyojyu(ldb::Recordset& rs, int inFuyou, bool isOverwrite);
    void SetNyukyohiJigyou(ldb::Recordset& rs, int inFuyou, bool isOverwrite);
    // The first four 諸費用額 of the property's cost rows in 表示順 order into
    // SyohiyouGaku ("" for a missing row); a fifth row throws VbError 9.
    void ReadSyohiyou(qint32 bukkenNo, int inFuyou);
    std::array<QString, 4> SyohiyouGaku;
    // The listing agent of a row: found by tel, fax, e-mail or name (the first given,
    // bound), completed and marked 元付; added with the next 32-bit number when not
    // found. -1 when name and tel are both empty.
    qint32 GetGyosyaNo(const QString& name, const QString& tel, const QString& email, const QString& memo,
                       const QString& fax, const QString& address);
    // Moves the property's T_取扱物件 row and cost rows to T_不要物件 (nothing to move is
    // success); the image files are moved after the row's commit.
    bool DataMoveBukken(const QString& bukkenNo);
    bool DataMoveTable(const QString& suffix, const QString& bukkenNo);
    bool DataMoveSyohiyou(const QString& bukkenNo);
    void MoveImagesToUnused(qint32 number);
    // Records the moves MoveImagesToUnused will do in journal (inside the row's transaction).
    void RecordImageMoves(FileJournal& journal, qint32 number);
    // Tests: stands in for the image file move (the journal still does the recorded moves).
    void setImageMoveHook(std::function<void(qint32)> hook) { m_imageMoveHook = std::move(hook); }

    // ---- the import run and the duplicate decision (fReinsGet_run.cpp) ----
    // pbDataGet: the checks, the questions, then row by row the station, the decision
    // and the writer, one result line each and the four totals.
    void RunImport();
    int CountMarkedRows() const;
    // The handling code of a row (0, 1, 3, 4, 5, 10, 11, 13, 14, 99, 100); BukkenRs
    // holds the number match, the similar result or the property to overwrite.
    int CheckDuplicate(const QString& reinsNo, int row);
    QString ReadDuplicateRule(int kind);
    bool HasDuplicateRules();
    QString FilterGridFields(const QString& fields) const;
    static QString RemoveWideSpaces(const QString& text);
    // Fills the incoming record the duplicate confirmation window shows (IncomingEst)
    // from list row `row`, by the source kind's rules (amounts with units, rent in yen,
    // floor／storeys, area with ㎡).
    void SetRepeatBukkenInfo(int row);
    // One comparison of the similar search: a checked column of the property table (or
    // of the listing agent) and a value that is bound.
    struct Comparison {
        enum Kind { Text, Number, Contains };
        QString column;
        Kind kind = Text;
        QString value;
    };
    QList<Comparison> BuildSimilarCondition(int row, const QString& fields);
    int ReinsJyufukuAnswer = 0;
    int RuijiJyufukuAnswer = 0;
    // Shown once per program run.
    static inline bool PublishNoticeShown = false;
    static inline bool NoRuleWarningShown = false;
    // Installs the run as IReinsImportRun (registerWindow does).
    static void installImportRun();

    // ---- reading the list ----
    // The trimmed text (half- and full-width blanks) of the row's cell in the column of
    // the key; "" when no column has the key or the row does not exist.
    QString GetCellText(int row, const QString& key) const;
    // The delivery date "YYYY/MM/DD" of a row from its 引渡年月 and 引渡旬 cells (the
    // positions given); "" when the year and month are not given. A malformed year or
    // month throws VbError 13.
    QString ConvDeliveryDate(int row, int colYearMonth, int colJun, bool isNewReins) const;

    // ---- lifecycle ----
    void Form_Load();
    void Form_Unload();

    // ---- settings ----
    void LoadWindowSettings();
    void LoadImportSettings();
    // False when a settings file did not take a key (the last folder aside).
    bool SaveImportSettings();
    bool SaveAreaSettings();
    void ShowSingleFamily();
    // Captions of lblSingle2 / lblFamily2 from the first two 種目マスタ rows; a failure
    // shows "間取データ取得エラー" and the load goes on.
    void SetSyumokuLabels();
    // CmbSingle and CmbFamily: an empty entry, then B_間取マスタ's 間取 (nothing at all
    // for an empty table); a failure shows "間取コンボ作成エラー" and the load goes on.
    void FillMadoriCombos();
    // The all-rows toggle: marks every data row "  ■" (pressed) or "  □" (released),
    // except that a row read as 不明 stays "  □" until its kind is chosen.
    void ChkGet_Click(bool down);
    // Brokerage-fee box: digits while shorter than 4, one ".", Backspace, Tab, Enter.
    void txTesuryo_KeyPress(int& keyAscii);

    // ---- source kinds ----
    // The current kind (ConfigSetting.ReinsArea).
    static int ReinsArea();
    // Caption, file label and duplicate label of a kind.
    static QString KindCaption(int kind);
    static QString FileLabel(int kind);
    static QString RepeatLabel(int kind);
    // The open dialog's filter text of a kind, pieces ending in "|" (set A below 3).
    static QString FileFilter(int kind);
    void chkNewReins_Click();
    // The hidden source switch: acts only while Ctrl is held.
    void TxReinsCnt_Click();

    // ---- grid columns and overwrite rules ----
    void SetGridColumns();
    void AddGridColumn(int col, int widthPx, const QString& caption, const QString& key, bool noKey);
    void ClearList();
    void ReadOverwriteRules();
    bool IsOverwritable(const QString& fieldName, int updateMode, int kind) const;

    // ---- reading runs (fReinsGet_read.cpp) ----
    void pbFileSel_Click();
    // Enter with a non-empty box reads Reins\<name> of the data folder.
    void TxFileNm_KeyPress(int& keyAscii);
    // The drag-over (drop false) and drop of dragged data: the first local file of the
    // list is accepted when it exists and its name contains ".csv" (exact case).
    void CheckDroppedFile(const QMimeData* data, Qt::DropAction& effect, bool drop);
    void ReadDroppedFile(const QString& path);
    // Empties LvwKekka and UnreadableCount (the grid and the count are emptied when
    // ReadAndShow lays the grid out).
    void StartRun();
    // Lays out, reads the file with the kind's reader, shows the result and runs the
    // after-read steps.
    void ReadAndShow(const QString& path);
    // Shows a reader's result: rows, count, its message boxes, UnreadableCount.
    void ShowReadResult(const ReinsReadResult& result);
    // Appends read rows after the grid's last row.
    void appendGridRows(const std::vector<QStringList>& rows);
    void MarkUnknownKinds();
    // The user's saved layout of the kind applied and saved back, columns sized.
    void AfterRead();
    // Appends the unreadable-rows item when UnreadableCount is not empty.
    void ReportUnreadable();

    // ---- grid (fReinsGet_grid.cpp) ----
    void SaveReinsLayout();
    QString LayoutSection() const;
    void ShowAlignMenu(int alignment, int col, int x, int y);
    void SetColumnAlign(int alignment);
    void ColumnFreeze();
    void ColumnAutoSize(bool all);
    // Press and release over the grid, by the cell under the mouse.
    void GridMouseDown(int button);
    void GridMouseUp(int button);
    void cmbSyubetu_LostFocus();
    void chkTorikomi_Click();
    // The normal background of a data row (white odd, light cyan even).
    static int NormalRowColor(int row);

    // ---- error list, log and closing (fReinsGet_close.cpp) ----
    void AddResultItem(const QString& text, const QString& tag = {});
    void LvwKekka_ItemClick(int index);
    static QString ProposedLogName(const QDateTime& moment);
    void pbLog_Click();
    void pbBack_Click();

    // ---- controls ----
    FlexGrid* VsReins() const { return m_grid; }

    // ---- the duplicate confirmation window's hand-backs ----
    QStringList RepeatColumnKeys() const override;
    void setRepeatBukkenBunrui(int bunrui) override { BukkenBunrui = bunrui; }
    void repeatRuleSaved() override;
    QListWidget* LvwKekka() const { return m_list; }
    VbComboBox* cmbSyubetu() const { return m_kindEditor; }
    // The row cmbSyubetu edits (-1: none).
    int KindEditorRow() const { return m_kindEditorRow; }
    ldb::Database& MainDb() { return m_db; }
    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }

signals:
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void placeOptionsFrame();

private:
    void buildLayout();
    void connectControls();
    void connectGrid();
    void applyKindTexts(int kind);
    void afterKindChange();
    int menuColumn() const;
    void setMenuColumn(int col);
    void unloadWindow();

    FlexGrid* m_grid = nullptr;
    QListWidget* m_list = nullptr;
    VbComboBox* m_kindEditor = nullptr;
    cShadowTextBox* m_shadow = nullptr;
    int m_kindEditorRow = -1;
    int m_menuColumn = -1;
    ClickWatch m_countClicks;  // the count label's clicks
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closing = false;
    ldb::Database m_db;
    // Overwrite rules: update mode 1-4 by property kind 0-2, names joined with "/".
    std::array<std::array<QString, 3>, 4> m_overwrite;
    // The duplicate rules of the living (0) and business (1) kinds, read as a run starts
    // and kept to its end, read again when the comparison screen saved a rule during the
    // run (a decision outside a run reads its rule itself).
    std::optional<std::array<QString, 2>> m_runRules;

    // ---- storing-time conversions (fReinsGet_store.cpp) ----
    // What the import run derives when it stores a row: the special-features and
    // property-type codes from the row's type text, the automatic single/family
    // judgement, the mail-publication preset of a new record and the floor text. They
    // read the window's open database and its controls at the moment of the call and
    // keep nothing; they only ever set flags, so applying a code again with its own
    // result as the current code gives the same code. The kind letter is "k" for a
    // residential row, anything else business.
public:
    // 特選コード: 200 characters "0"/"1"; character n + 1 is "1" when the 特選マスタ row
    // of the kind (切替フラグ 0 for "k", else 1) numbered n has a 特選名称 found in the
    // type text (a plain substring test, exact in case and width; an empty name is in
    // every text, a Null one in none). Starts from currentCode when it has exactly 200
    // characters, else from 200 "0". "" for an empty type text. Rows numbered outside
    // 0-199 are left out.
    QString MakeTokusenCode(const QString& typeText, const QString& currentCode, const QString& kindLetter);
    // 種目コード: 2 characters "0"/"1"; the first stands for the kind's first entry of
    // 種目マスタ (ID 0 residential, 2 business), the second for its second (ID 1, 3). An
    // entry's 名称 is a wildcard pattern (ldb::LikePattern, case- and width-sensitive)
    // matched against the trimmed type text; an invalid pattern throws VbError 93, a Null
    // name matches nothing. Starts from currentCode when it has exactly 2 characters,
    // else from "00". "" for an empty type text.
    QString MakeSyumokuCode(const QString& typeText, const QString& currentCode, const QString& kindLetter);
    // The code's two flags (a missing character counts as "0") with the single and
    // family flags the thresholds on screen (chkShumoku, opMadoriMenseki, the room and
    // area boxes) set: by floor plan the property's code (RoomConverter) against the
    // threshold's, by area the area against the boxes. Nothing is cleared.
    QString JudgeSyumoku(qint32 rooms, const QString& planType, double area, const QString& code);
    // With chkInputWay ticked, a record being added gets 公開オプション 1 (メール公開) and
    // HP公開 True; the record is not updated here. Any other record is left alone.
    void SetMailKokai(ldb::Recordset& record);
    // A floor text as a number text: "" -> "0", "B2" -> "-2" (a leading capital B becomes
    // "-", the rest unchanged), otherwise the number the text starts with ("12階" -> "12",
    // "b1" -> "0").
    static QString FlrStrChng(const QString& floor);
    // The floor-plan converter of the window, reading B_間取マスタ through MainDb.
    cRoomConverter& RoomConverter();

private:
    bool writeRow(int row, bool overwrite, bool newFormat);
    bool writeInTransaction(int row, bool overwrite, bool newFormat);
    void nyukyohi(ldb::Recordset& rs, int inFuyou, bool isOverwrite, bool business);
    std::shared_ptr<cRoomConverter> m_roomConverter;
    qint32 m_pendingImageMove = 0;
    std::function<void(qint32)> m_imageMoveHook;
};
