#pragma once
// "図面作成" / "会社帯設定": the sheet editor, one shared modal window. The user places
// pictures and texts on the sheet of one property (mode 0, cDrawEditImages) or on a
// company band (modes 1 to 4, cDrawEditCompany) and saves the layout file the sheet and
// flyer renderers read. The mode object places, loads and saves; this window keeps the
// placed objects (DrawObjects), paints them on the canvas picCanvas and lets the user
// select, move and resize them, and holds the text settings panel.
//
// Every toolbar click reaches both this window and the mode object; each acts only on
// the tools it handles. Positions and sizes are twips; px(v) = nearest(v) div
// TwipsPerPixel. Each picture object is decoded once into its own QImage (at its
// natural size) and every repaint draws from these.
//
// Split: dDrawEdit.cpp the window, its modes, tools and closing; dDrawEdit_objects.cpp
// the object list, stacking order and painting; dDrawEdit_canvas.cpp selection,
// moving and resizing; dDrawEdit_text.cpp text objects and text profiles.

#include <QDialog>
#include <functional>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <memory>

#include "image/cDrawObject.h"
#include "sheet/IDrawEdit.h"
#include "sheet/edit/dDrawEditRequest.h"

class DrawEditBase;
class FlexGrid;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;
class ToolBar;
class cDrawItem;
class cTabOrder;
class cDrawObject;
class cImageKit;
class dDrawEditCanvas;

class dDrawEdit : public QDialog, public IDrawEditOwner {
    Q_OBJECT
public:
    static void registerWindow();
    static dDrawEdit& instance();
    static dDrawEdit* loaded();
    // Tests drive the loaded editor in place of the modal run.
    static void setShowHook(std::function<void(dDrawEdit&)> hook);
    ~dDrawEdit() override;

    enum CanvasStateCode { CanvasIdle = 0, CanvasSelected = 1, CanvasMoving = 2, CanvasResizing = 3 };

    // Sets the mode and its canvas size (a value outside 0..4 keeps the size).
    void setEditMode(int mode);
    int EditMode() const override { return m_editMode; }
    // Shows the editor modally for the request; returns SaveReturn.
    bool EditDlg(const dDrawEditRequest& request);
    bool SaveReturn() const { return m_saveReturn; }
    // The question of the close box: true when the user stays. The layout is compared
    // with the mode's file, or with the layout as opened for a new band.
    bool CheckLayoutChanged() override;
    // The fee option: shown with an edition, else enabled by ContentsStyle bit 1.
    void SetFeeOptionState();
    void layoutWritten() override;
    void setSaveReturn(bool value) override { m_saveReturn = value; }
    void closeEditor() override;

    // ---- placed objects (dDrawEdit_objects.cpp)
    void EntryStdItem(const QString& toolKey, const QString& name, qint32 slot) override;
    void RemoveStdItem(const QString& name, qint32 slot) override;
    void AppendExtItem(cDrawItem& item) override;
    void RemoveExtItem(const QString& key) override;
    void CreatePicturehDC(cDrawItem& item) override;
    void RefreshPicturehDC() override;
    void SetItemOrder() override;
    void MosttopItemOrder(const QString& key) override;
    void MostbottomItemOrder(const QString& key);
    // The text a text object shows: a company-text key becomes its value.
    QString ExpandCompanyText(const QString& text, int mode) const;
    // Paints the canvas (objects last to first, then the selection's overlay).
    void paintCanvas(QPainter& painter, const QRect& clip);
    // Paints the objects alone onto a device of the canvas's size (those meeting area).
    void paintObjects(QPainter& painter, const QRect& area = QRect());

    // ---- canvas (dDrawEdit_canvas.cpp)
    void canvasPress(Qt::MouseButton button, Qt::KeyboardModifiers mods, float x, float y);
    void canvasMove(Qt::MouseButtons buttons, float x, float y);
    void canvasRelease(Qt::MouseButton button, float x, float y);
    void canvasKey(int key, Qt::KeyboardModifiers mods);
    void RefreshTransformPointer(cDrawItem* item);
    void DispItemPoint();
    int HitTestHandle(float x, float y, float margin);
    void MoveSelectedTo(float x, float y);
    void ResizeSelectedTo(float x, float y);
    void NormalizeSelected();

    // ---- texts (dDrawEdit_text.cpp)
    void ReadDrawProfile(const QString& fileName, bool textSet) override;
    void WriteDrawProfile(const QString& fileName, bool textSet) override;
    // WriteDrawProfile's write; false when the file could not be written (the old file
    // then stays as it was). Into an existing file the panel's keys are set and every other
    // key and section stays; with replaceWhole the file afterwards holds these keys alone
    // (a profile saved under the name of an old one), written beside it and renamed over it.
    bool WriteDrawProfileFile(const QString& fileName, bool textSet, bool replaceWhole = false);
    void FontSetting_ObjectToGrid(const cDrawItem& item);
    void FontSetting_GridToObject(cDrawItem& item) const;
    void SetSelectionTools(bool showPictureTools, bool showRemove);
    void MeasureText(const cDrawItem& item, float& width, float& height) const;
    void FindFreeTextPosition(float width, float height, float& left, float& top) const;
    // The colour dialog from colour (in and out); true when the user cancelled.
    bool ChooseTextColor(qint32& colour);
    void pbTextInput_Click();
    void pbLoad_Click();
    void pbSave_Click();

    // ---- state
    cDrawObject& drawObjects() { return *m_objects; }
    cDrawItem* selectedItem() const { return m_selected.get(); }
    int canvasState() const { return m_canvasState; }
    bool keepAspect() const { return m_keepAspect; }
    ToolBar* toolBar() const { return m_tools; }
    QWidget* canvas() const;
    DrawEditBase* modeObject() const { return m_mode.get(); }
    // Twips per canvas pixel, the grid span in twips (at least 5 pixels' worth while the box
    // is being typed in), snapping in force.
    float gridSpan() const;
    bool snapping() const;
    QSize canvasPixels() const;
    // The canvas area the last drag step asked to paint again (pixels).
    QRect dirtyRect() const { return m_dirty; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    dDrawEdit();
    void buildTools();
    void buildTextPanel(QWidget* pane);
    void layoutPanes();
    void ssToolClick(const QString& id);
    void gridSpanEdited();
    void refreshEditMenu();
    void loadWindow();
    void unloadWindow();
    void setStatus(const QString& key, const QString& text);
    void drawGridDots(QPainter& painter) const;
    cDrawObject::Item_t itemByKey(const QString& key) const;
    QString statusMm(float twips) const;
    void updateDragArea(const QRectF& before);

    static dDrawEdit* s_instance;
    dDrawEditRequest m_request;
    int m_editMode = 0;
    float m_paperWidthMm = 196, m_paperHeightMm = 155;
    bool m_saveReturn = true;
    bool m_keepAspect = true;
    bool m_relocate = false;
    bool m_closing = false;
    std::unique_ptr<DrawEditBase> m_mode;
    std::unique_ptr<cDrawObject> m_objects;
    std::unique_ptr<cDrawObject> m_opened;   // the layout as the opening placed it
    std::shared_ptr<cDrawItem> m_selected;
    std::unique_ptr<cImageKit> m_imageKit;
    std::unique_ptr<cTabOrder> m_tabOrder;
    QHash<const cDrawItem*, QImage> m_pictures;
    QList<std::pair<QString, QString>> m_companyTexts;   // key, value

    // canvas state
    QList<QRectF> m_handles;
    int m_canvasState = CanvasIdle;
    int m_activeHandle = -1;
    float m_dragOffsetX = 0, m_dragOffsetY = 0;
    float m_cascadeStep = 150;
    QRectF m_dragBox;           // the outline shown while dragging (twips)
    bool m_dragging = false;
    QRect m_dirty;

    // text panel
    QString m_defaultProfileFile;
    QString m_lastLoadFolder, m_lastSaveFolder;

    ToolBar* m_tools = nullptr;
    QStatusBar* m_status = nullptr;
    QSplitter* m_splitter = nullptr;
    QScrollArea* m_viewport = nullptr;
    dDrawEditCanvas* m_canvas = nullptr;
    QWidget* m_textPane = nullptr;
    QPlainTextEdit* m_textInput = nullptr;
    FlexGrid* m_fontGrid = nullptr;
    QPushButton* m_textButton = nullptr;
};
