#pragma once
// "Flash画像作成": the slideshow builder. The slides of the website's slideshow are
// shown as thumbnails (pane "thumb": ListView1 with the slide tool bar
// SSActiveToolBars2), the office's published properties in a grid (pane "grid":
// VSFlexGridD, the kind list cmbSyubetu, pnCount, pbSearch, pbQuick, pbReset in pane
// "button"; the strip frNumber with pbFindText above the grid), the slide list (pane
// "list": VSFlexGridL, pbOrder(0..3)) and the slide texts (pane "edit": txtDispText1..3,
// txtLinkAddr); the main tool bar SSActiveToolBars1 holds ID_Preview2, ID_Output,
// ID_Environ, ID_Save and ID_Close.
//
// Opened by fHpFlashRequest (webui/HpWindowRequests.h) from the website output window,
// which is the owner (FeatureRequest::menu) and is shown again when the builder closes.
// One builder at a time: a second request brings the open one to the front. FormShow
// first makes sure the player set is there (warning and fHpFlashSet until it is, or
// until the user cancels: then the builder is never shown and the request returns none).
//
// It opens only when it takes the slide store's builder lock of its manager (another
// builder open elsewhere: a message and no window; one of another computer may be taken
// over after a question) and holds it while open.
// The panes "list" and "edit" exist while rbnList / rbnEdit are pressed; SysHp.ini
// [Homepage] FlashListPanel / FlashEditPanel keep the two states (read at opening, any
// number but 0 presses; written at every close attempt, also a cancelled one).
//
// Split: fHpFlash.cpp (opening, loading, panes, tool bars, closing),
// fHpFlash_grid.cpp (the property grid, its searches, column menu and layout),
// fHpFlash_commands.cpp (save, preview and upload), fHpFlash_slides.cpp (the thumbnail
// list's events, the slide tool bar, a chosen property added), fHpFlash_editing.cpp
// (the slide list grid in step, command states, reordering, photo slots, opening a
// slide, the slide text panel). The slides themselves change only through
// cLVWFlashThumb and the manager.

#include <QPair>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/input/cAsciiCode.h"
#include "property/register/IEstStatusOwner.h"
#include "property/search/IEstSrchOwner.h"

class FlexGrid;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QToolButton;
class ToolBar;
class cGridManager;
class cHpFlashManager;
class cLVWFlashThumb;
class cSQLEstBuilder;
namespace ldb {
class DataSource;
}

class fHpFlash : public QWidget, public IEstSrchOwner, public IEstStatusOwner {
    Q_OBJECT
public:
    explicit fHpFlash(QWidget* owner = nullptr);
    ~fHpFlash() override;

    static void registerWindow();
    // The open builder, if any.
    static fHpFlash* instance();

    int SwfType = 0;
    int EditionType = 0;

    // Opens the builder for its owner; false when the user gave up choosing a player set
    // (the builder was never shown, its clean-up has run and the owner is shown).
    bool FormShow();

    // True when the player set is there; otherwise warns, offers the output settings and
    // says whether they were confirmed.
    bool CheckOutputFolder();

    // The property search window's result (IEstSrchOwner).
    void DBQuery_Search(const QString& sql, bool force) override;
    // Runs the query as the grid's list; the number of records (0 when it failed before counting).
    long RunGridQuery(const QString& sql, bool force);
    // The kind of a saved search's SQL: the first digit at or after " 種別", else 0.
    static int GetSyubetuFromSQL(const QString& sql);

    // The property register opened on a slide closed: everything is brought up to date.
    void Check_Est_Status() override;

    cHpFlashManager* manager() const { return m_manager.get(); }
    cLVWFlashThumb* thumbnail() const { return m_thumbnail.get(); }
    int CurrentSyubetu() const { return m_currentKind; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // fHpFlash.cpp
    void buildControls();
    QWidget* buildThumbPane();
    QWidget* buildButtonPane();
    QWidget* buildGridPane();
    void buildListFrame();
    void buildEditFrame();
    void Form_Load();
    void Form_Unload();
    // The builder lock another builder holds: a running builder of this computer is
    // named as open elsewhere; one of another computer (or a lock naming nobody) is named
    // with its computer and since when and may be taken over after a question that says
    // its unsaved slides are lost. True when this builder holds the lock now.
    bool TakeOverBuilderLock();
    void readPanelState();
    void writePanelState();
    void rbnList_Click();
    void rbnEdit_Click();
    void SSActiveToolBars1_ToolClick(const QString& id);
    void ID_Environ_Click();
    // The close command's question and its answer; false when the user cancelled.
    bool closeCommand();
    // Saves the slide list and writes the slideshow for the website; false after an
    // error (shown and logged).
    bool WriteFlash();
    void ID_Preview2_Click();
    void ID_Save_Click();
    void ID_Output_Click();
    // Starts the upload of the slideshow folder (host setting hostSetting); false after
    // a start that failed (shown and logged).
    bool FtpHtml(const QString& hostSetting);
    void listDisplayRefresh();

    // fHpFlash_slides.cpp
    void wireThumbnails();
    void SSActiveToolBars2_ToolClick(const QString& id);
    void ThumbChangeCountGrid();
    // A property of the grid's cursor row becomes a slide with its first photo.
    void VSFlexGridD_Choose();

    // fHpFlash_editing.cpp
    void wireSlideList();
    // The slide list grid and the tools follow the thumbnail of key; the texts are shown.
    void ThumbClick(const QString& key);
    void SyncGridSelection();
    void UpdateToolStates();
    void pbOrder_Click(int index);
    void ChangePhotoTool(const QString& id);
    void ChangeSlidePicture(std::int32_t number, int slot);
    void OpenSlide();
    void OpenPictureSlide(const QString& picture);
    void VSFlexGridL_Click();
    // The thumbnails take the slide list's current and selected rows (the click's steps).
    void followSlideList();
    void ShowSlideTexts();
    void StoreSlideTexts(const QString& key);
    void cleanTextBox(QLineEdit* box);
    void filterTextKey(int& keyAscii);
    void ThumbChangeCount(int count);

    // fHpFlash_grid.cpp
    void setUpGrid();
    QString layoutKey();
    void readLayout();
    void DBQuery_Default(bool force);
    void showQueryError(int number, const QString& description);
    void cmbSyubetu_Click();
    void applyKindColour(int kind);
    void pbReset_Click();
    void pbSearch_Click();
    void pbQuick_Click();
    void pbFindText_Click();
    void VSFlexGridD_BeforeSort(int col, int& order);
    void StoreCursorPosition(int mode);
    void RestoreCursorPosition(int mode);
    void buildColumnMenu();
    void popAlign_Click(int item);
    void pnCount_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QWidget> m_owner;
    std::unique_ptr<cHpFlashManager> m_manager;
    std::unique_ptr<cLVWFlashThumb> m_thumbnail;
    // The key filter of the four slide text boxes, made at the first key press.
    std::unique_ptr<cAsciiCode> m_keyFilter;
    bool m_loaded = false;
    bool m_unloaded = false;
    bool m_closeCancelled = false;
    bool m_closingByCode = false;
    bool m_messageOn = true;   // the portrait warning, once while the builder is open
    bool m_following = false;  // the grid and the thumbnails are being put in step
    // The slide list's current and selected rows before a key or a right press, to tell
    // whether it moved them.
    QPair<int, QList<int>> m_listBeforeInput{-1, {}};
    bool m_changing = false;   // a photo slot change runs
    QString m_shownSlide;      // the slide whose texts the text panel shows

    // panes
    QSplitter* SSSplitter1 = nullptr;   // thumb / button / the grid row
    QSplitter* m_gridRow = nullptr;     // grid | the right-hand column
    QSplitter* m_rightColumn = nullptr; // list over edit
    QWidget* frList = nullptr;
    QWidget* frEdit = nullptr;
    QWidget* frNumber = nullptr;
    QToolButton* rbnList = nullptr;
    QToolButton* rbnEdit = nullptr;
    ToolBar* m_mainTools = nullptr;
    ToolBar* m_slideTools = nullptr;
    QListWidget* ListView1 = nullptr;
    FlexGrid* VSFlexGridL = nullptr;

    // the property grid
    FlexGrid* VSFlexGridD = nullptr;
    ldb::DataSource* m_data = nullptr;
    std::unique_ptr<cSQLEstBuilder> m_sqlBuilder;
    std::unique_ptr<cGridManager> m_gridManager;
    QComboBox* cmbSyubetu = nullptr;
    QLabel* pnCount = nullptr;
    QPushButton* pbQuick = nullptr;
    QMenu* m_alignMenu = nullptr;
    int m_currentKind = 3;
    bool m_searchPreset = true;
    bool m_keepSearchFile = false;
    int m_leftColBeforeScroll = 0;
};
