#pragma once
// "一覧表印刷": the list printing screen. One window, opened by the main menu with the
// menu's property kind (fEstPrntRequest); the menu stays hidden until it closes.
//
// The list type buttons OptPrint(0..6) (checkable, one group) choose what the grid
// VSFlexGrid1 shows: the property list of the kind in cobSyubetu (types 0, 1, 2 and 5
// share one loaded list), customers (3), the sent list (4) or agents (6 and 7, by
// rbGyousya). Pressing a button from code runs its switch at once; pLoadFlg and the
// set-up mark are the only guards against the nested runs.
//
// The grid's column "選択" (column 1, unbound, centred) holds "■" for a marked row and
// "□" for the others; a reload marks every row, a header sort puts the marks back by
// 物件番号 (RememberCheckedRows / RestoreCheckedRows).
//
// Split by concern: fEstPrnt.cpp (controls, opening, resize), _switch (list type,
// kind, agent kind and paper switches), _lists (DBQuery_Search, base queries, search
// button, selection), _procs (property list rebuild, settings, kept marks).
// Print patterns, the print run, CSV settings and closing live in their own files.

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "core/shellkt/AgentWindows.h"
#include "core/shellkt/CustomerWindows.h"
#include "mail/compose/fSendListSrchRequest.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "print/listscreen/IEstPrnt.h"
#include "property/search/IEstSrchOwner.h"

class FlexGrid;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class VbComboBox;
class VbTextBox;
class WaitPointer;
class cGridManager;
class cHistory;
class cSQLEstBuilder;
class IEstRept;
namespace ListCsv { class Output; }

class fEstPrnt : public QWidget, public IEstPrnt, public IEstSrchOwner, public ICustSrchOwner, public IAgentSrchOwner,
                 public ISendListSrchOwner {
    Q_OBJECT
public:
    // Entry of the window-state table the screen keeps its placement in.
    static constexpr int kWindowEntry = 2;

    // Opens the one window for the property kind (an open one comes forward).
    static fEstPrnt* Open(int syubetu);
    static fEstPrnt* instance();

    explicit fEstPrnt(QWidget* parent = nullptr);
    ~fEstPrnt() override;

    // ---- window state
    int Syubetu() const { return m_syubetu; }
    void setSyubetu(int kind) { m_syubetu = kind; }
    // The list button index shown (0 to 6).
    int ShownListButton() const { return m_shownButton; }
    bool SetupMark() const { return m_setupMark; }
    // The layout-changed marker ("", "1", "2" or "3"), the Tag of pbClose.
    QString LayoutMarker() const;
    void setLayoutMarker(const QString& marker);
    // The search-pending mark (the kind as text while a property search is open), the Tag of pbKensaku.
    QString SearchPending() const;
    QString WorkTable() const { return m_workTable; }
    QString OrvotFolder() const { return m_orvotFolder; }
    QString SproutFolder() const { return m_sproutFolder; }
    bool PortalAvailable() const { return m_portal; }
    // The property search file of this window (system\<user><handle>EstSrchItems.ini).
    QString SearchItemsFile();

    // ---- opening (Form_Load)
    void Form_Load();
    void RestoreWindowSettings();
    void SetupCombos();
    void ShowOwnerOutputButton();

    // ---- switches
    void OptPrint_Click(int index, bool value);
    void cobSyubetu_Click();
    void rbGyousya_Click(int index);
    void CombPaperSize_Click();
    // The extract-pages box lets digits, Backspace, Tab and Enter through (others become 0).
    static void ComNuki_KeyPress(int& keyAscii);
    void SaveListLayout(int list);
    static QString JoinLines(const QString& text);
    static QString WorkTableName(const QString& user);

    // ---- lists and selection
    qint32 DBQuery_Search(const QString& strSQL, const QString& strItems = {}, const QString& strOrder = {},
                          int intOptionIndex = 0, bool blnCallAnotherForm = false, bool blnSortClick = false) override;
    void ChkGet_Click(bool value) override;
    void CheckAllRows() override;
    int GetFormatIndex() const override;
    void ShowCheckedCount();
    qint32 UncheckUnpublished(ldb::Database& db);
    void SetCustListQuery();
    void SetSendListQuery();
    void SetAgentListQuery();
    void pbKensaku_Click();
    void pbCsvIn_Click();
    void chkAllPreview_Click();
    void VSFlexGrid1_MouseUp(int button, int shift, int x, int y);
    // The ORDER BY text of sort columns over the query: each column checked against the
    // query's columns and bracketed, the key column added, the direction ASC or DESC.
    QString SortText(ldb::Database& db, const QString& sql, const QString& items, const QString& order,
                     const QString& keyColumn) const;

    // ---- property list procedures
    void RefreshBukkenList(int kind, bool reset);
    void SetKindListColor(int kind);
    void ReadListSettings();
    void WriteListSettings();
    void RememberCheckedRows();
    void RestoreCheckedRows();
    static QString AgentColumnName(const QString& column);
    struct SortSetting {
        QString Items;
        QString Mode;
    };
    std::array<SortSetting, 4> SortSettings;
    QString LastWhereParts;
    qint32 LastClassPattern = 0;
    QString CsvOutFolder;
    QList<qint32> CheckedBukkenNos;

    // ---- print patterns (fEstPrnt_patterns.cpp)
    void FillPatternCombo(int listType, int paper, int kind, int pattern);
    // The chosen pattern into ListPrintItems and ListPrintMode; false (after its message)
    // when it is missing or gives no item.
    bool LoadPrintPattern();
    // ---- report header values (fEstPrnt_header.cpp)
    void SetPrintHeader(int listType);
    // ---- print title and its history (fEstPrnt_title.cpp)
    static int TitleHistoryKindOf(int listType);
    void cmbTitle_Change();
    void cmbTitle_KeyPress(int& keyAscii);
    void cmbTitle_Click();
    void pbDelete_Click();
    void SaveTitleHistory(const QString& title, int listType, int mode);
    // ---- print run (fEstPrnt_print.cpp)
    void RefreshList() override;
    void pbPreview_Click();
    void pbPrint_Click();
    // Opens the list print settings window for the current list, kind, paper and pattern.
    void pbPrintSet_Click();
    // Pages box x 25 (Ａ４) or 32 (Ｂ４), a half to the even neighbour.
    qint64 ExtractPageLimit() const;
    qint64 CheckedCount() const;
    void PrintSelectedList(int printFlag, int listType);
    void MakeDmyTable();
    void DropWorkTables(ldb::Database& db);
    void PrintBukkenList(int printFlag);
    void PrintNukitoriList(int printFlag, bool allProperties);
    void PrintBukkenByGyosya(int printFlag);
    void PrintCustList(int printFlag);
    void PrintSendList(int printFlag);
    void PrintGuideSheet(int printFlag);
    void PrintGyosyaList(int printFlag);
    void MakeExtractTable(bool allProperties);
    // The ORDER BY list of columns over the query: only its columns, bracketed, each with
    // the direction (ASC, DESC or none: the blank after the column stays).
    QString OrderList(ldb::Database& db, const QString& sql, const QStringList& columns, const QString& direction) const;
    // The report window's inputs of the run in progress (nullptr before the first run).
    IEstRept* Report() const { return m_report.get(); }
    // ---- CSV settings (fEstPrnt_csv.cpp)
    void RefreshCSVSet(const QString& tableName) override;
    void BuildHandOffColumns();
    // The first line of the sibling edition's hand-off CSV (91 names).
    QString HandOffColumns() const { return m_handOffColumns; }
    void SaveCsvOutputFolder();
    // Opens the CSV settings window on the table of the list shown.
    void pbSetCSV_Click();
    // ---- CSV export (fEstPrnt_csvex.cpp)
    void pbCsvEx_Click();
    // The column list of a CSV settings file over a field template's names.
    QString GetCsvColumnList(const QString& settingsFile, const QStringList& templateFields, int v8, int tokenMode) const;
    // The field template of a list kind (its field order numbers the column codes).
    QString CsvTemplateSql(int kind) const;
    QString CsvListName(int kind) const;
    // Writes the ticked records of the list (kind 0..8) into the file, then the side files
    // of an ordinary export (master CSVs, the customers' wishes); false (after its box) when
    // a file failed. mainWritten (when given) tells whether the main file was committed, a
    // side file failing after it or not. On success records is closed.
    bool WriteListCsv(int kind, const QString& outputPath, ldb::Recordset& records, const QString& listSql,
                      bool orvotMode, bool sproutMode, bool* mainWritten = nullptr);
    // The same for a list over every property class: each ticked property read again
    // from its own table (T_取扱物件 first); a property gone meanwhile is skipped.
    bool WriteListCsvAllClasses(int kind, const QString& outputPath, ldb::Recordset& records,
                                bool* mainWritten = nullptr);
    // Output\<YYMMDD>-特選マスタ.csv and -特色マスタ.csv.
    void WriteMasterCsvs();
    // ---- further CSV files and the partner hand-offs (fEstPrnt_handoff.cpp)
    // <folder of the customer CSV><YYMMDD>-顧客希望条件.csv: the ticked customers' wishes.
    void WriteCustomerWishCsv(const QString& listSql, const QString& csvPath);
    // Every owner (業者種別 >= 4) of 業者マスタ into a file the user names.
    void cmdOwnerOutPut_Click();
    // True while a partner's lock file holds a LockTime of at most 10 minutes ago; an
    // older lock file is deleted. VbError 13 for a missing or unreadable LockTime.
    bool ReadLockTime(const QString& lockFile);
    // The account number in the upload host setting ("@kelto2000_25" -> 25; none 0).
    static qint16 ReadAccountNumber();
    void pbOrvot_Click();
    void pbSprout_Click();
    // The list's property query over "lst0" with the kind's sort (the partners' source).
    QString PartnerListQuery();
    QStringList SproutDeleteLine(qint32 number) const;
    // C_SproutDel<k>.csv per history table of the partner database; false after a
    // writer failure (its box shown).
    bool WriteSproutDeleteFiles(const QString& deleteFolder);
    // ---- the portal hand-off (fEstPrnt_portal.cpp)
    void pbPellorin_Click();
    // Unticks the rows whose property may not go to the portal; the rows still ticked.
    qint32 CheckPortalSelection(ldb::Database& db);
    // The 118 columns of the portal files and one property's line (mode 0 listed, 1
    // changed, 2 deleted: number and fixed values only).
    static QStringList PortalColumns();
    QString PortalLine(const ldb::Recordset& record, int mode, const QString& contractDate);
    // Lines of the records (mode 0: the ticked ones only) into the open file.
    void WritePortalCsv(ListCsv::Output& out, ldb::Recordset& records, qint32& counter, int mode, const QString& contractDate);
    // The update and deletion files from the portal's history. lookedUp turns true once the
    // portal database and the look-ups are read; an error before that is the command's.
    void WritePortalHistory(const QString& updates, const QString& header, std::unique_ptr<ListCsv::Output>& updateFile,
                            std::unique_ptr<ListCsv::Output>& deleteFile, bool& lookedUp);
    // The CSV settings file of each table (properties, customers, sent list, listing
    // agents, customer-side agents) and the label of the list shown.
    std::array<QString, 5> CsvSettingFiles;
    void ShowCsvSettingLabel(int table);
    // ---- list grid events and the column menu (fEstPrnt_grid.cpp)
    // The header sort of the list shown: a property list queries again through the
    // builder, the other lists sort their shown rows in the grid.
    void VSFlexGrid1_BeforeSort(int col, int order);
    // Choice 0 to 3: alignment 1, 4, 7 or 9 of the menu's column.
    void SetColumnAlign(int choice);
    void MarkLayoutChanged();
    void StoreSortCursor(int mode);
    void RestoreSortCursor(int mode);
    // The direction a header click sets: ASC for another column or after another
    // direction of the last sort, else the setting's direction turned round.
    static QString NextSortDirection(const QString& items, const QString& mode, const QString& column,
                                     const QString& lastMode);
    QMenu* ColumnMenu() const { return m_mnuAlign; }
    int MenuColumn() const;
    QString LastSortColumn() const { return m_lastSortColumn; }
    QString LastSortMode() const { return m_lastSortMode; }
    // ---- guide sheet customer lookup (fEstPrnt_guide.cpp)
    // Refills lvwCust with the blank row and the customers whose 氏名 contains the text
    // (field "氏名") or whose TEL begins with it ("TEL"); true when no customer row matched.
    bool FillCustomerCandidates(const QString& field, const QString& text);
    void PlaceCandidateList(QWidget* list, QWidget* anchor);
    // Takes the selected candidate into the four boxes (the blank row empties them).
    void TakeCandidate();
    // ---- search reset and closing (fEstPrnt_close.cpp)
    void pbReset_Click();
    void pbClose_Click();

    // ---- values handed back by other windows
    void setPaperSize(int index) override { m_paperSize = index; }
    void setPattern(int index) override { m_pattern = index; }
    void setPrintFormat(int index) override { m_printFormat = index; }
    void setPrintSyubetu(int index) override { m_printSyubetu = index; }
    void setOutPutCSVFileName(const QString& file) override { m_outPutCSVFileName = file; }
    void PropertySort(int kind, QString& items, QString& orders) const override {
        const SortSetting& s = SortSettings[std::size_t(std::clamp(kind, 0, 3))];
        items = s.Items;
        orders = s.Mode;
    }
    FlexGrid* listGrid() override { return m_grid; }
    void setRowCountText(const QString& text) override;
    QWidget* screenWindow() override { return this; }

    // ---- the search windows' hand-back
    void DBQuery_Search(const QString& sql, bool force) override;
    void CustSrchReturn(QWidget* dialog) override;
    // The agent search closed: the agent list of AgentListQuery, every row selected.
    void AgentSrchReturn() override;
    // The sent-list search returned: the list of SendListQuery, every row selected.
    void SendListSrchReturn() override;

    // ---- objects owned
    cSQLEstBuilder* SQLBuilder() const { return m_builder.get(); }
    cGridManager* GridManager() const { return m_gridManager.get(); }
    ldb::DataSource* Data1() const { return m_data.get(); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The end of a CSV run: the hourglass it set (if any) goes, an outer run's stays; the
    // progress window is closed when loaded.
    static void EndCsvRun(std::optional<WaitPointer>& wait);
    void buildUi();
    void connectListGrid();
    // Unloads the agent search window when it is loaded.
    void unloadAgentSearch();
    QString propertyLayoutKey();
    void savePropertyLayout(bool order, bool align, bool width);
    void mnu_FrozonCol_Click();
    void mnu_ColAutoSize_Click(bool all);
    void VSFlexGrid1_AfterMoveColumn(int position);
    void VSFlexGrid1_AfterUserResize(int row, int col);
    void VSFlexGrid1_AfterUserFreeze();
    void buildGuideBlock(QFrame* guide, QFrame* guideEx);
    // The list starts below the guide sheet's customer block while it shows.
    void placeListUnderGuide(bool guide);
    bool showCandidates(VbTextBox* box, bool focusList);
    void txtCust_Change(VbTextBox* box);
    void txtCust_KeyDown(VbTextBox* box, int& key);
    void txtCustNo_Enter();
    bool guideEvent(QObject* watched, QEvent* event);
    QPushButton* optPrint(int index) const;
    QPushButton* agentButton(int index) const;
    void colourListButtons(int pressed);
    void setTitleHistory(int kind);
    int titleHistoryKind(int button) const;
    void placeAllPreviewUnderSearch();
    void paintKindCombo(int kind);
    bool isPropertyButton(int index) const { return index == 0 || index == 1 || index == 2 || index == 5; }
    void removeCheckColumn();
    void addCheckColumn(bool propertyList);
    void writeMarks(const QString& mark);
    void OptPrint_ClickBody(int index);
    void Form_Unload();
    bool TitleInHistory() const;
    QString ScreenPropertyQuery(bool& allClasses);
    void OpenAndReport(const QString& query, int printFlag, int reportType, const QString& title, bool allClasses,
                       bool countRows);

    int m_syubetu = 0;
    qint16 m_lastKind = 0;
    int m_shownButton = 0;
    int m_lastListType = 0;
    bool m_setupMark = false;
    bool m_unloaded = false;
    QString m_orvotFolder;
    QString m_sproutFolder;
    bool m_portal = false;
    QString m_savedCustSortItems, m_savedCustSortOrder;
    QString m_workTable;
    qint16 m_paperSize = 0, m_pattern = 0, m_printFormat = 0, m_printSyubetu = 0;
    QString m_outPutCSVFileName;
    QPoint m_allPreviewOpeningPos;
    QString m_handOffColumns;
    std::array<QString, 5> m_confirmedCsv;
    std::unique_ptr<IEstRept> m_report;
    QMenu* m_mnuAlign = nullptr;
    // 特色マスタ positions by kind and feature name while a portal file is written.
    QHash<int, QHash<QString, int>> m_featurePositions;
    int m_keptLeftCol = 1;
    QString m_lastSortColumn, m_lastSortMode;
    qint32 m_sortCursorNo = 0;

    std::unique_ptr<cSQLEstBuilder> m_builder;
    std::unique_ptr<cGridManager> m_gridManager;
    std::unique_ptr<cHistory> m_history;
    std::unique_ptr<ldb::DataSource> m_data;
    ldb::Database m_db;

    FlexGrid* m_grid = nullptr;
    QFrame* m_frmCommand = nullptr;
    QFrame* m_frmBotton = nullptr;
    VbComboBox* m_cobSyubetu = nullptr;
    QCheckBox* m_chkAllPreview = nullptr;
    QPushButton* m_chkGet = nullptr;
    QLabel* m_pnlCount = nullptr;
    QLabel* m_ssPanel2 = nullptr;
    QTreeWidget* m_lvwCust = nullptr;
    VbTextBox* m_txtCustName = nullptr;
    VbTextBox* m_txtCustTel = nullptr;
    VbTextBox* m_txtCustNo = nullptr;
    VbTextBox* m_txtCustHandyTel = nullptr;
    QPointer<VbTextBox> m_candidateOpener;
    bool m_guideChanging = false;
};
