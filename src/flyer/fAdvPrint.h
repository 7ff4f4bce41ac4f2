#pragma once
// The flyer print screen "チラシ印刷": the staff choose the property kind (ribbons
// optCategory(0) 居住用, (1) 事業用), the mode (optAdvMode(0) 通常, (1) テンプレート) and
// the layout (TabStrip1: １コマ ２コマ ４コマ ８コマ), and fill the frames with
// properties typed as numbers (or property codes when BCodeMode is 1).
//
// Opened by name ("fAdvPrint") from the main menu with the kind in FeatureRequest::
// syubetu (Syubetu: 2 opens 居住用, a value outside 0-2 opens 居住用 after a message);
// one screen at a time, deleted when it closes (the menu then shows itself again).
//
// Controls carry the system's names, arrays as "name(index)": normal frames
// txtBukken2(0-1), txtBukken4(0-3), txtBukken9(0-8) (cell 8 the hidden company cell)
// with chkBukken*, picGazou*, cboImageSelect2_1/2_2, 4_1/4_2, 9 and pbClear*; template
// frames txtBukkenEx1/2/4/8(k), pbClearEx*, pbPrevEx*; txtTitleCaption, txtDeadlineDate,
// pbAllClear, pbClose.
//
// Frame record: the Tag of a frame's number box holds "種別,物件番号" of its property
// ("" for an empty frame); CheckFrameProperty writes it.
//
// Settings: SysCfg<n>.ini [Printer] AdvTitle0 / AdvTitle1 (read at every reset, both
// written when the user agrees to save a changed title), SysInf.ini [IMAGE]
// AgentSelect2_<i>u/d, AgentSelect4_<i>u/d, AgentSelect9_<i> (the picture choices,
// read at load and written at close).
//
// Split: fAdvPrint.cpp (controls, load, close, category switch, reset, settings),
// fAdvPrint_frames.cpp (number boxes, the property check, clearing, tabs and modes).
// fAdvPrint_list.cpp (the property list VSFlexGrid1, the search buttons, saved searches),
// fAdvPrint_templates.cpp (the template list cmbAdvMode, frame boxes frSelectEx* with
// their markers shpFrameEx*, the previews VsPreview(0-3), redrawn only while
// TemplateEventsEnabled), fAdvPrint_pictures.cpp (the picture lists filled from the property's image rows, the
// frame pictures drawn into picGazou*, the frame selection by a click, the property
// opened by a double click), fAdvPrint_print.cpp (print and preview handed to the flyer
// preview window "fAdvView" through fAdvViewRequest, the multi-column sort pbSort),
// fAdvPrint_sets.cpp (flyer sets pbSave / pbLoad: Output\*.adv written whole, loaded
// by replaying the screen's handlers). A command whose window is not registered
// (fAdvView, fAdvColor, fAdvIconEx) is disabled, saying so.

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "flyer/cAdvTemplate.h"
#include "platform/controls/MouseInput.h"
#include "property/register/IEstStatusOwner.h"
#include "property/search/IEstSrchOwner.h"

class QMenu;
class QTabBar;
class QToolButton;
class QStackedWidget;
class VbCheckBox;
class VbComboBox;
class VbTextBox;
class cTabOrder;
class cGridManager;
class cSQLEstBuilder;
class FlexGrid;
class AppError;
class AdvPictureBox;
class PageDocument;
class PrintPreview;
namespace ldb {
class DataSource;
class Recordset;
}

class fAdvPrint : public QWidget, public IEstSrchOwner, public IEstStatusOwner {
    Q_OBJECT
public:
    explicit fAdvPrint(int syubetu, QWidget* parent = nullptr);
    ~fAdvPrint() override;

    static void registerWindow();

    int Syubetu() const { return m_syubetu; }
    int CurrentSyubetu() const { return m_currentSyubetu; }
    bool LayoutDebug() const { return m_layoutDebug; }

    template <class T = QWidget>
    T* ctl(const QString& name) const { return findChild<T*>(name); }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }

    // The property check of a number box: looks the typed number (mode 0) or code
    // (mode 1) up in T_取扱物件, then T_不要物件, and records an accepted property in
    // the box's Tag. True when the entry was refused (message shown, box emptied,
    // focus kept), false when the property is now recorded.
    bool CheckFrameProperty(VbTextBox* box, int mode);

    // Empties every frame and shows the kind's saved title and the default deadline.
    void ResetScreen();

    // The list shows the query (the search window hands its result back here).
    void DBQuery_Search(const QString& sql, bool force) override;
    // Lists the query's rows: their number, 0 when the query failed before the count
    // (its box shown).
    long RunListQuery(const QString& sql);
    // A property window opened from here closed (it shows this screen again itself).
    void Check_Est_Status() override {}
    // The kind of a saved search's SQL text: the first digit after " 種別", else 0.
    static int SavedSearchKind(const QString& sql);

    // The shipped no-image picture (the image store's Jpeg folder + "noimage.bmp").
    static QString NoPicturePath();
    // The flyer set of the arrangement shown: the INI text of its one section ADV<n>
    // (keys in the order Category, Title, then per frame Number, Code, Disp, Image1,
    // Image2 as far as the layout has them, then Address2, AdvMode, Template; CR LF).
    QString FlyerSetText() const;
    // The file of a list's chosen picture for the property (the no-image picture when
    // nothing is chosen or the property has no such image row); keeps the code in Tag.
    QString GetChosenPicturePath(VbComboBox* list, qint32 number, int cls);
    // The chosen code of each list of the five picture-list arrays, in the order
    // cboImageSelect2_1, 2_2, 4_1, 4_2, 9 (lists 0-7): 999 where nothing is chosen.
    std::array<QList<int>, 5> CollectAllPictureCodes() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // A left release on the screen's own surface with Shift, Ctrl and Alt held shows or
    // hides the layout-debug switch chkDebugMode.
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A click on a template frame box (frSelectEx*) selects that frame.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClickWatch m_frameClicks;
    // fAdvPrint.cpp
    void buildControls();
    QWidget* buildNormalPage(int layout, int frames);
    QWidget* buildTemplatePage(int type, int frames);
    void Form_Load();
    bool Form_Unload();
    void optCategory_Click(int index);
    void ReadTitles();
    void WriteTitles();
    void ReadPictureChoices();
    void WritePictureChoices();
    QString titleText() const;
    bool anyNumberBoxFilled() const;

    // fAdvPrint_list.cpp
    void setUpList();
    QString listKey();
    void readListLayout();
    void LoadDefaultList(int classPattern);
    void showListError(const AppError& e);
    void VSFlexGrid1_BeforeSort(int col, int& order);
    void VSFlexGrid1_DblClick();
    // The list's scroll position and, with the keep-row-on-sort switch on, its selected
    // property kept over a reload (mode as cGridManager::StoreCursorPos).
    void StoreListPosition(int mode);
    void RestoreListPosition(int mode);
    // An item of the header menu popAlign: 0-3 the alignments, 5 freeze, 6 fit the
    // column, 7 fit every column, 9 the keep-row-on-sort switch.
    void popAlign_Click(int item);
    void saveListLayout(bool order, bool align, bool width);
    void closeAgentWindows();
    void pbReset_Click();
    void pbSearch_Click();
    void pbQuick_Click();

    // fAdvPrint_pictures.cpp
    AdvPictureBox* pictureBox(int layout, int index) const;
    void FillPictureLists(int layout, int index, qint32 number);
    bool ReadPictureFlags(qint32 number, const QString& entry, bool& publish, int& member);
    QString GetPicturePath(qint32 number, int code, int cls, bool publish, int member);
    void DrawPicturePlaceholder(AdvPictureBox* box, int layoutNumber);
    void DrawImageFitted(const QString& path, AdvPictureBox* box, int x, int y, int w, int h);
    void DrawFramePictures(int layout, int index, const ldb::Recordset& rs);
    void RedrawFramePicture(int index, int layout);
    void ShowFramePicture(int layout, int index);
    void ClearFramePicture(int layout, int index);
    void picGazou_Click(int layout, int index);

    // fAdvPrint_templates.cpp
    PrintPreview* templatePreview(int type) const;
    void wireTemplates();
    void LoadTemplateList();
    void cmbAdvMode_Click();
    void frSelectEx_Click(int type, int index);
    void DrawTemplatePreview(int type, bool selectMode, int marked);
    void VsPreview_MouseMove(int page, QPointF twips);
    void VsPreview_Click(int type);

    // fAdvPrint_sets.cpp
    void pbSave_Click();
    void pbLoad_Click();
    void LoadFlyerSet();
    void setClearButtonTags(const QString& tag, bool shownOnly);

    // fAdvPrint_print.cpp
    void pbCommand_Click(int index);
    void pbSort_Click();

    // fAdvPrint_frames.cpp
    void wireFrames();
    void numberBox_KeyPress(VbTextBox* box, int& keyAscii);
    void numberBox_Change(VbTextBox* box, const QString& clearButton);
    void numberBox_Enter(VbTextBox* box, int layout, int index);
    void ClearNormalFrame(int layout, int index);
    void ClearTemplateFrame(int type, int index);
    void pbAllClear_Click();
    void RefreshAllBukkenCheck(int layoutNumber);
    void chkAllBukken_Click();
    void ApplyAddress2Option();
    void pbPrevEx_Click(VbTextBox* box);
    void TabStrip1_Click(int tab);
    void optAdvMode_Click(int index);
    VbTextBox* numberBox(int layout, int index) const;
    bool templateMode() const;
    void selectListRow(const QString& column, const QString& value);

    int m_syubetu = 0;
    int m_currentSyubetu = 0;
    std::array<QString, 2> m_advTitles;
    bool m_skipCategoryClick = false;
    bool m_categoryRefused = false;
    bool m_keepSearchItems = false;
    int m_currentListRow = 1;
    bool m_templateEventsEnabled = false;
    bool m_loaded = false;
    bool m_layoutDebug = false;
    std::array<int, 4> m_hideAddress2{};   // per layout tab: 住所2を表示しない
    bool m_unloaded = false;
    bool m_pictureListFilling = false;
    std::array<QString, 2> m_advSetFolders;   // where the open (0) and the save (1) dialog start

    cAdvTemplate m_advTemplate;
    std::unique_ptr<cTabOrder> m_tabOrder;
    std::array<int, 3> m_normalSelected{};     // the selected frame of ２コマ, ４コマ, ８コマ
    std::array<int, 4> m_templateSelected{};   // the selected frame of each template layout
    std::array<PageDocument*, 4> m_previewDocs{};   // the pages of VsPreview(0-3)
    // The last pointer position over a page of any preview, in mm (a click tests it).
    double m_previewMouseX = 0;
    double m_previewMouseY = 0;
    std::unique_ptr<cSQLEstBuilder> m_sqlBuilder;
    std::unique_ptr<cGridManager> m_gridManager;
    ldb::DataSource* m_data = nullptr;
    FlexGrid* m_grid = nullptr;
    QMenu* m_alignMenu = nullptr;   // popAlign
    // A frame picture was drawn since the last reset: the search window asks before a
    // kind change of its own empties the frames.
    bool m_controlChanged = false;
    int m_listLeftCol = 0;   // the list's left column before its last scroll
    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;
};
