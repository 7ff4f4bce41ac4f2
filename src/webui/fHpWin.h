#pragma once
// The website output window "HPアップロード": the output options of a run (mode,
// next planned update, mobile pictures, zip upload, portal export), kept per data
// set in system\SysDat<n>.ini [HpDefault] and written at unload; the menus to the
// website settings windows, the local information map, the slideshow builder and
// the portal tools; and the output run itself (fHpWin_run.cpp), one synchronous
// handler on the program's thread that lets window events through only at its cancel
// checks, before transfers, in its short waits and inside the generators.
//
// The run calls the page generators through Html::CurrentSiteGenerators() and its
// own later steps (script files, lists, deletions, pictures, upload) as the protected virtual
// members below (each in a file of its own). It reads the change marks at its
// start and clears exactly those at its end, in one transaction with the history
// row, so that marks set while it runs reach the next run.
//
// One instance, opened from the main menu (which hides itself until the window
// closes). The window refuses to close while a run is going on.

#include <QDate>
#include <QDateEdit>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMainWindow>
#include <QPair>
#include <QPointer>
#include <array>
#include <cstdint>
#include <memory>

#include "platform/controls/FormattedDateEdit.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "web/ListCoverage.h"
#include "web/detail/HtmlDetail.h"
#include "map/IMapOwner.h"
#include "webui/IHpOutputWindow.h"

class QAction;
class cHpFlashManager;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;

class fHpWin : public QMainWindow, public IHpOutputWindow, public IMapOwner, public Html::IDetailRunStatus {
    Q_OBJECT
public:
    // The window the main menu opens (registered as "fHpWin").
    static void registerWindow();
    // The open window, or nullptr.
    static fHpWin* instance();

    explicit fHpWin(QWidget* mainMenu = nullptr);
    ~fHpWin() override;

    // ---- IHpOutputWindow ----
    void Form_Disp() override;
    void MapDeactived() override;
    void LayoutChangedByAppearance() override;

    // ---- IDetailRunStatus: the status bar panels ----
    void setRunText(const QString& text) override;
    void setFileText(const QString& text) override;

    // The start of the last completed run, 1985/1/1 when none is on record.
    static QDateTime GetLastOutputDate();
    // "経過時間：" with the minutes ("2分") from 60,000 ms on and the seconds as a
    // decimal number without trailing zeros, then "秒".
    static QString ElapsedText(double milliseconds);

    // ---- events (public for the menu items and tests) ----
    void pbHPout_Click();
    void pbCancel_Click();
    void Timer1_Timer();
    void mnuLocalinformation_Click();
    void mnuFtpHosts_Click();

    QString DateFormat() const { return strDateFormat; }

    // The display size of a picture for the page generators: the longer side (the
    // height when mode is true) becomes base; a missing file leaves both outputs.
    // Forwards to PictureOps::GetPicWidthHeight; a file there that is no readable picture raises error 481.
    void GetPicWidthHeight(const QString& strFileName, std::int32_t lngBase, std::int32_t& lngHeight, std::int32_t& lngWidth,
                           bool blnMode) const;
    bool Running() const { return m_running; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Once the window manager has framed the window, its outer size is set again with the
    // real frame (the layout could only estimate it before the window was shown).
    bool event(QEvent* event) override;

    // ---- seams of the run (tests replace them) ----
    virtual qint64 TickCount() const;
    virtual bool CtrlKeyDown() const;
    // The portal program PellorinPortal.exe and the export q5_csvmake found by
    // FindProgram, and the portal's database with an account (mShellKt::DispPellorinCtl,
    // asked only when both programs are there).
    virtual bool PortalToolsPresent() const;
    // The full path of a program the window starts (Launcher::findProgram).
    virtual QString FindProgram(const QString& name) const;

    // ---- the run's later steps, each in fHpWin_<step>.cpp ----
    // Script data files and the update-date script (fHpWin_scripts.cpp).
    virtual void MakeKiboScriptFile();
    virtual void MakeComInfoScriptFile();
    virtual void ConfirmScriptFile();
    virtual bool MakeHpFlash();
    // Recommended lists and user pages (fHpWin_lists.cpp).
    virtual void FuncChangeHpProcess();
    virtual void ConfirmHpExpert(qint64 id, int position);
    // Deletion of outdated pages and pictures (fHpWin_delete.cpp).
    virtual void HtmlDel();
    virtual void PhHtmlDel();
    virtual void PhPicDel();
    virtual void PhPicDelRemoved(const QDateTime& since);
    virtual void NewUpLoadDelete(ldb::Recordset& rows, ldb::Database& db);
    // Search script (fHpWin_search.cpp).
    virtual void MakeSearchCGIData();
    // Mobile pictures (fHpWin_mobile.cpp).
    virtual void FindFolderJpeg();
    virtual void ConvertMobilePicture(const QString& source, int slot);
    // Upload (fHpWin_upload.cpp). Starts the transfer of one target: the office's own
    // FTP client command of the target when one is set (UseFtpClient 1), else the
    // upload program q5_ftp with the host setting. Empty when the transfer started,
    // else why the target was not uploaded (a failed start has shown its box already).
    virtual QString FtpHtml(const QString& hostSetting, int target);
    virtual void StartZipUpload();
    virtual void WriteLastUpload(const QDateTime& start);
    virtual void cmdZipUpload_Click();
    // Starts the office's own FTP client command without waiting; a start that fails
    // raises "file not found" (logged under "FtpExec").
    void FtpExec(const QString& command);
    // The zip uploader's arguments for the selected data set: "-a -r", and the set's
    // number after them for a set above 0.
    static QStringList ZipUploadArguments();
    // Portal tools (fHpWin_portal.cpp). The export q5_csvmake with the chosen portal
    // mode, detached, unless output to the PC is chosen, the portal box is off, the tools
    // are missing or an export still runs; a failed start throws (the run shows it).
    virtual void StartPellorinCsvMake();
    // True when the portal's posting period (14 days from the last upload of this
    // program) has ended or ends within the warning days; errors are shown and logged
    // and give false.
    virtual bool FuncCsv();
    // The portal program's settings, waited for while the window's events run; refused
    // while the portal program runs.
    virtual void mnuPellorinSet_Click();
    // Opens the portal's management page of the account through a redirect page in
    // this process's work folder (removed when the window closes).
    virtual void mnuPellorinAdmin_Click();

    // ---- procedures of the steps ----
    // The 24 slots that have mobile pictures (1 to 27 without 3, 9 and 10), rising.
    static const std::array<int, 24>& PhSlots();
    // True when no changed property of either table and no removed one has the line
    // as its first line. A number outside 16 bits is error 6.
    bool IsLineUnchanged(qint64 lineNo, ldb::Database& db);
    // Judges one file of the slot's mobile picture folder (PhPicDel).
    void DeletePhFile(ldb::Database& db, const QString& fileName, int slot);
    // Deletes the property's mobile pictures of every slot.
    void DeleteBukkenPhPic(std::int32_t bukkenNo);
    // cHpExpert::ConvertPicture with its error shown: 3 done (a JPEG or GIF copy; a
    // picture of another type is done with no copy and no box), 1 or 2 refused, 0 an
    // error (shown).
    int ResizePictureToWidth(const QString& source, int width, const QString& folder);
    // One picture into the folder with its longer side longerSide (over 5000 bytes) or
    // copied: 4 done, 1 resampling failed, 0 nothing done or an error (shown).
    int ConvertPicture(const QString& source, const QString& folder, std::int32_t longerSide);
    // The box "画像変換エラー" of a picture that could not be converted.
    void showPictureError(const std::exception& e);

    // The script files' lists: the stations by line, the features of a kind and the
    // parking types, each one "<>"-separated text ("--" for none).
    QString GetKiboStationData(ldb::Database& db);
    QString GetKiboConditionData(ldb::Database& db, std::int16_t kind);
    QString GetKiboTypeData(ldb::Database& db, std::int16_t kind);
    // The text of koushinyotei.js for the current DateAD.
    static QString KoushinyoteiText();
    // Writes a generated file whole (a QSaveFile put in place at the end): a failed
    // write leaves the previous file. Throws VbError 75.
    virtual void saveWhole(const QString& path, const QByteArray& bytes);
    // The slideshow manager of MakeHpFlash.
    virtual std::unique_ptr<cHpFlashManager> NewFlashManager();

    // ---- procedures of the run ----
    // Lets window events run; true (after ShowCancelled) when a cancel was asked for.
    bool CheckCancel();
    void ShowCancelled();
    void MakeMemberGif();
    void DeletePictureTables();
    void DeleteTouPages(ldb::Recordset& buildings);
    void ConvertUpdatedPhPictures(const QDateTime& since);
    void RefreshPhPictures(std::int32_t bukkenNo, const QDateTime& since);

private:
    // The change marks as the run found them at its start.
    struct Marks {
        QList<QPair<qint64, qint64>> live;       // 物件番号, 物件情報更新 of T_取扱物件
        QList<QPair<qint64, qint64>> held;       // the same of T_不要物件
        QList<QPair<qint64, QString>> removals;  // 物件番号, 削除日 of 削除履歴マスタ
        QList<QPair<qint64, qint64>> buildings;  // 棟番号, 棟情報更新 of 棟マスタ
    };
    enum class Mode { Hp, Pc, NonUpLoad, NewUp };

    void buildControls();
    void buildMenus();
    void applyLayout(bool mobile, bool zip, bool portal);
    void readOptions();
    void writeOptions();
    void showPortalReminder();
    void rebuildDateFormat();
    void setBusy(bool busy);
    void enableOptions(bool enabled);
    void openSettingsWindow(int which);
    void mnuKeltoFlash_Click();
    void removeAdminPage();

    // The run (fHpWin_run.cpp).
    void runOutput();
    bool phaseA(QDateTime& start, QDateTime& lastOutput, Marks& marks, QString& nextUpdate, bool& ctrlHeld);
    bool phaseFullDeletions(const QDateTime& lastOutput);
    bool phaseUpdatedOnly(bool& changed);
    bool phaseGeneration(bool updatedOnly, const QString& nextUpdate, const QDateTime& lastOutput);
    void phaseFinish(Mode mode, const QDateTime& start, const Marks& marks, bool ctrlHeld, qint64 startTick);
    void closingPath();
    // The published properties the generated lists leave out, each logged (WARN); an
    // error of the check is logged and leaves the list empty (the pages stand as made).
    void findUnlistedProperties();
    // The run's closing note: those properties, then the saved searches the writers
    // skipped ("" for neither).
    QString unlistedText() const;
    bool kindDisplayed(int kind) const;
    // The marks at the run's start, read and taken (given a value no writer stores) in one
    // change; releaseMarks gives each taken mark back its value, clearMarks clears each
    // still taken with the history row. A mark set again during the run is no longer taken.
    static Marks readMarks(ldb::Database& db);
    static void releaseMarks(ldb::Database& db, const Marks& marks);
    static void clearMarks(ldb::Database& db, const Marks& marks, const QDateTime& start);
    // The run's taken marks released, if it holds any (a run that did not clear them).
    void releaseTakenMarks();
    struct MarkTable {
        const char16_t* table;
        const char16_t* key;
        const char16_t* mark;
        QList<QPair<qint64, qint64>> Marks::* found;
    };
    static const std::array<MarkTable, 3>& markTables();
    Mode selectedMode() const;
    QString nextUpdateText() const;

    // ---- state ----
    QString strDateFormat;
    QString strTempFolder;
    bool blnPortalEnabled = false;
    std::int16_t intPellorinUpload = 0;
    std::int16_t intPellorinUploadMode = 0;
    std::int16_t intPellorinDispMsg = 1;
    std::int16_t intPellorinIntervalMsg = 4;
    bool m_cancelRequest = false;
    bool m_running = false;
    bool m_busyCursor = false;
    QSize m_outerSize;         // the layout's outer size until the real frame is known
    Marks m_takenMarks;        // taken by the running output, released unless cleared
    bool m_marksTaken = false;
    QList<Html::UnlistedProperty> m_unlisted;  // of the run's generation, told at its end
    QPointer<QWidget> m_mainMenu;
    QString m_adminPage;  // the management page's redirect page while it exists

    // ---- controls ----
    QTimer* Timer1 = nullptr;
    QPushButton* pbReStart = nullptr;
    QPushButton* pbStop = nullptr;
    QPushButton* pbCancel = nullptr;
    QLabel* sbHpPanel1 = nullptr;
    QLabel* sbHpPanel2 = nullptr;
    // A run sets the panels' texts per page and file; they show a new text at most every
    // 100 ms (the screen cannot follow more), and the last text of a burst once the
    // pause is over, so the panels never keep a stale one.
    void showStatusText(QLabel* panel, const QString& text);
    void showPendingStatusTexts();
    QTimer* m_statusTimer = nullptr;
    QElapsedTimer m_statusShown;
    QString m_pendingRunText;
    QString m_pendingFileText;
    bool m_runTextPending = false;
    bool m_fileTextPending = false;
    QGroupBox* frmHide = nullptr;
    QGroupBox* frmPellorin = nullptr;
    QCheckBox* chkPellorin = nullptr;
    std::array<QRadioButton*, 2> OpPortalMode{};
    QLabel* imgPellorin = nullptr;
    QGroupBox* frHpInf = nullptr;
    QRadioButton* opHp = nullptr;
    QRadioButton* opPc = nullptr;
    QRadioButton* opNonUpLoad = nullptr;
    QRadioButton* OpNewUp = nullptr;
    QCheckBox* chkZipUpload = nullptr;
    QPushButton* cmdZipUpload = nullptr;
    QComboBox* cmbAutoTime = nullptr;
    QGroupBox* frmUpDate = nullptr;
    std::array<QRadioButton*, 3> OpUpDate{};
    QLineEdit* TxUpDate = nullptr;
    FormattedDateEdit* dtpOutput = nullptr;
    QGroupBox* frmPicConv = nullptr;
    std::array<QRadioButton*, 3> OpPicConv{};
    QPushButton* pbHPout = nullptr;
    QPushButton* pbEnd = nullptr;
    QLabel* picMember = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuHPChange = nullptr;
    QMenu* mnuHPOption = nullptr;
    QAction* mnuLocalinformation = nullptr;
    QAction* mnuKeltoFlash = nullptr;
    QAction* mnuPellorinSet = nullptr;
    QAction* mnuPellorinAdmin = nullptr;
    QAction* mnuFtpHosts = nullptr;
};
