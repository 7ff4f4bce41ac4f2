/*
 * Runs one shared modal window in which the objects of a sheet layout (mode 0) or of a company
 * band (modes 1 to 4) are arranged on a canvas. An opening goes through EditDlg, which stores the
 * request, resets the window with loadWindow, creates the mode object that works on the shared
 * object list, and then blocks while the window is shown. Tool clicks first change the window's
 * own state and are then passed to the mode object. Closing goes through unloadWindow, which
 * stores the text profile, the grid settings and the window position; m_closing keeps it to one
 * run per opening.
 */
#include "sheet/edit/dDrawEdit.h"
#include "ui/WindowFrame.h"

#include <algorithm>

#include <QApplication>
#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/config/cImageObject.h"
#include "core/input/cTabOrder.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "core/syslib/SysLib_windows.h"
#include "platform/dialogs/NormalPointer.h"
#include "image/ImageTable.h"
#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "image/cImageKit.h"
#include "platform/controls/InputText.h"
#include "platform/controls/VbKeys.h"
#include "platform/controls/VbTextBox.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbConvert.h"
#include "sheet/cDrawEditCompany.h"
#include "sheet/cDrawEditImages.h"
#include "sheet/edit/dDrawEditCanvas.h"
#include "ui/ToolBar.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

// The window position is read and saved under this number, so loadWindow and unloadWindow must use
// the same one.
constexpr int kPlacementEntry = 45;
// The constructor passes the same 500 x 480 as plain numbers to setLeastOuterSize, so a change
// here has to be made there too.
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 480;
constexpr QSize kFirstSize(1200, 950);   // an A4 landscape page near its real size, with the bars
const QString kGrid = QStringLiteral("DrawGrid");

struct ModeInfo {
    float widthMm, heightMm;
    const char* profile;
};
// The index is the edit mode, and setEditMode guards it. The sizes are the canvas area in
// millimetres. EditDlg takes the profile name from here for the band modes only; for mode 0 the
// constructor spells out the same file.
const ModeInfo kModes[5] = {{196, 155, "DefaultCSN.ems"},
                            {249, 30, "DefaultCSC.ems"},
                            {286, 28, "DefaultCSA2.ems"},
                            {144, 27.5f, "DefaultCSA4.ems"},
                            {95, 52.5f, "DefaultCSA8.ems"}};

// The function holds the hook as a local static, so it exists at the first call whatever the order
// in which other statics are set up.
std::function<void(dDrawEdit&)>& showHook() {
    static std::function<void(dDrawEdit&)> hook;
    return hook;
}

} // namespace

dDrawEdit* dDrawEdit::s_instance = nullptr;

void dDrawEdit::registerWindow() {
    // EditDlg blocks until the editing is over, so no window is left to hand back and the factory
    // returns null. The outcome goes through SaveReturn, which may be null.
    WindowRegistry::registerFactory<dDrawEditRequest>(
        [](const FeatureRequest&, const dDrawEditRequest& r) -> QWidget* {
            const bool result = instance().EditDlg(r);
            if (r.SaveReturn)
                *r.SaveReturn = result;
            return nullptr;
        });
}

// The window is made at the first use and serves later openings as well. State from an earlier
// opening is therefore still there until loadWindow resets it.
dDrawEdit& dDrawEdit::instance() {
    if (s_instance == nullptr)
        s_instance = new dDrawEdit();
    return *s_instance;
}

// Null as long as no editor has been made; unlike instance() this does not make one.
dDrawEdit* dDrawEdit::loaded() { return s_instance; }

void dDrawEdit::setShowHook(std::function<void(dDrawEdit&)> hook) { showHook() = std::move(hook); }

// The order matters in places: buildTools needs m_tools, the lookup of the second bar needs
// buildTools, and the closing setEditMode(0) sizes the canvas, which must exist by then.
dDrawEdit::dDrawEdit() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dDrawEdit"));
    setModal(true);
    m_defaultProfileFile = ImageObject().programFolder() + QStringLiteral("Draw\\DefaultCSN.ems");
    m_objects = std::make_unique<cDrawObject>();
    m_imageKit = std::make_unique<cImageKit>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* toolHolder = new QWidget(this);
    toolHolder->setObjectName(QStringLiteral("SSActiveToolBars1"));
    auto* toolLayout = new QVBoxLayout(toolHolder);
    toolLayout->setContentsMargins(0, 0, 0, 0);
    toolLayout->setSpacing(0);
    m_tools = new ToolBar(QStringLiteral("SSActiveToolBars1"), toolHolder);
    buildTools();
    toolLayout->addWidget(m_tools->menuBar());
    auto* bands = new QHBoxLayout;
    bands->addWidget(m_tools->band());
    // buildTools made this bar and gave it this name, so the lookup works only after that call.
    if (auto* second = toolHolder->findChild<QToolBar*>(QStringLiteral("ToolBar2")))
        bands->addWidget(second);
    bands->addStretch();
    toolLayout->addLayout(bands);
    layout->addWidget(toolHolder);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("SSSplitter1"));
    m_viewport = new QScrollArea(m_splitter);
    m_viewport->setObjectName(QStringLiteral("VSViewPort1"));
    m_viewport->setProperty("paneKey", QStringLiteral("main"));
    m_viewport->setAlignment(Qt::AlignCenter);
    m_viewport->setBackgroundRole(QPalette::Dark);
    m_canvas = new dDrawEditCanvas(this);
    m_viewport->setWidget(m_canvas);
    m_splitter->addWidget(m_viewport);
    m_textPane = new QWidget(m_splitter);
    m_textPane->setProperty("paneKey", QStringLiteral("TextInput"));
    buildTextPanel(m_textPane);
    m_splitter->addWidget(m_textPane);
    m_splitter->setStretchFactor(0, 1);
    m_textPane->hide();
    layout->addWidget(m_splitter, 1);
    // Never smaller than 500 x 480 pixels.
    WindowFrame::setLeastOuterSize(this, 500, 480);   // the window with its frame

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    // The object names are the keys by which setStatus finds a panel again.
    for (const char* key : {"SB_ID_Number", "SB_ID_Draw", "SB_ID_Image", "SB_ID_Target", "SB_ID_Point", "SB_ID_Rect"}) {
        auto* panel = new QLabel(m_status);
        panel->setObjectName(QLatin1String(key));
        m_status->addWidget(panel, 1);
    }
    layout->addWidget(m_status);
    connect(m_tools, &ToolBar::toolClick, this, &dDrawEdit::ssToolClick);
    // Remove and reset size are offered only with a selection.
    connect(m_tools->popup(QStringLiteral("ID_Edit")), &QMenu::aboutToShow, this, &dDrawEdit::refreshEditMenu);
    setEditMode(0);
}

// Clears the shared pointer, so that instance() makes a new window and loaded() returns null
// instead of pointing to a destroyed one.
dDrawEdit::~dDrawEdit() {
    if (s_instance == this)
        s_instance = nullptr;
}

QWidget* dDrawEdit::canvas() const { return m_canvas; }

void dDrawEdit::buildTools() {
    ToolBar& t = *m_tools;
    const auto add = [&t](const QString& popup, const char* id, const QString& caption, bool checkable = false) {
        QAction* a = t.addTool(popup, QLatin1String(id), caption);
        a->setCheckable(checkable);
        return a;
    };
    const QString file = QStringLiteral("ID_File"), edit = QStringLiteral("ID_Edit"), view = QStringLiteral("ID_View");
    t.addMenuHeading(file, QStringLiteral("ﾌｧｲﾙ(&F)"));
    add(file, "ID_Save", QStringLiteral("保存(&S)"));
    t.addSeparator(file);
    add(file, "ID_Open", QStringLiteral("開く(&O)"));
    add(file, "ID_SaveName", QStringLiteral("名前を付けて保存(&A)"));
    t.addSeparator(file);
    add(file, "ID_Close", QStringLiteral("戻る(&C)"));
    t.addMenuHeading(edit, QStringLiteral("編集(&E)"));
    add(edit, "ID_Clear", QStringLiteral("全て取り消し(&A)"));
    t.addSeparator(edit);
    add(edit, "ID_Cancel", QStringLiteral("取り消し(&C)"));
    add(edit, "ID_Undo", QStringLiteral("元のｻｲｽﾞに戻す(&U)"));
    add(edit, "ID_Mostbottom", QStringLiteral("最背面にする(&S)"));
    t.addSeparator(edit);
    add(edit, "ID_Insert", QStringLiteral("画像挿入(&I)"));
    QMenu* select = t.addSubPopup(edit, QStringLiteral("ID_Select_Menu"), QStringLiteral("画像選択(&S)"));
    Q_UNUSED(select);
    for (const auto& std : cDrawEditImages::MenuTools()) {
        QString caption;
        // The two prefixes are 16 and 15 characters long, and what follows them is appended to the
        // caption: "ID_Select_Photo3" becomes "写真3". A key with neither prefix gets the map
        // caption.
        if (std.key.startsWith(u"ID_Select_Madori"))
            caption = QStringLiteral("間取") + std.key.mid(16);
        else if (std.key.startsWith(u"ID_Select_Photo"))
            caption = QStringLiteral("写真") + std.key.mid(15);
        else
            caption = QStringLiteral("地図");
        add(QStringLiteral("ID_Select_Menu"), std.key.toLatin1().constData(), caption, true);
    }
    t.addSeparator(edit);
    add(edit, "ID_Aspect", QStringLiteral("縦横比保持(&K)"), true);
    t.addSeparator(edit);
    add(edit, "ID_CompanyReset", QStringLiteral("初期状態に戻す(&R)"));
    t.addMenuHeading(view, QStringLiteral("表示(&V)"));
    add(view, "ID_View_AllowGrid", QStringLiteral("グリッドを表示(&G)"), true);
    add(view, "ID_View_SnapGrid", QStringLiteral("グリッドに配置する(&N)"), true);
    const QString optionMenu = QStringLiteral("ID_Option_Menu");
    t.addMenuHeading(optionMenu, QStringLiteral("業者向け"));
    add(optionMenu, "ID_Option_Bukken", QStringLiteral("物件名表示(&B)"), true);
    add(optionMenu, "ID_Option_Address2", QStringLiteral("住所２表示(&A)"), true);
    add(optionMenu, "ID_Option_Fee", QStringLiteral("手数料表示(借主)(&F)"), true);
    add(optionMenu, "ID_Option_Fee2", QStringLiteral("手数料表示(客付)(&G)"), true);
    add(optionMenu, "ID_Option_Fee3", QStringLiteral("手数料表示(広告)(&H)"), true);
    // The canvas pop-up menu shares the edit tools.
    QMenu* popup = t.popup(QStringLiteral("ID_Popup_Menu"));
    popup->setTitle(QStringLiteral("ポップアップ"));
    // These are the same action objects as in the edit menu, so checked and enabled states agree
    // in both places. The tools must have been added before this loop looks them up.
    for (const char* id : {"ID_Cancel", "ID_Undo", "ID_Mostbottom", "-", "ID_Insert", "ID_Select_Menu", "-", "ID_Aspect"}) {
        if (QLatin1String(id) == QLatin1String("-"))
            popup->addSeparator();
        else
            popup->addAction(t.tool(QLatin1String(id)));
    }

    // The grid distance box of the view menu.
    // Typed keys: the digits and Backspace. While the text changes the canvas shows a span of
    // at least 5 and the text stays as typed; when the edit ends a span below 5 becomes "5".
    auto* span = new VbTextBox(QStringLiteral("txtGridSpan"), this);
    span->setMaximumWidth(50);
    // The pattern also accepts an empty text, so the box can be cleared while typing; gridSpan
    // then works with the least span.
    span->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), span));
    connect(span, &VbTextBox::KeyPress, this, [](int& key) { VbKeys::keepDigits(key, false); });
    t.addMenuWidgetTool(view, QStringLiteral("ID_View_GridSpan"), QStringLiteral("グリッド間隔(&S)"), span);
    connect(span, &QLineEdit::textChanged, this, [this] { RefreshPicturehDC(); });
    InputText::followEditEnd(span, [this] { gridSpanEdited(); });

    QToolBar* band = t.band();
    band->setObjectName(QStringLiteral("ToolBar1"));
    QAction* selectButton = t.addButton(QStringLiteral("ID_Select_Button"), QStringLiteral("画像選択(&S)"));
    selectButton->setMenu(t.popup(QStringLiteral("ID_Select_Menu")));
    QAction* textInput = t.addButton(QStringLiteral("ID_TextInput"), QStringLiteral("文字貼付"));
    textInput->setCheckable(true);
    // addButton puts a new button on the band at once. The two are taken off again so that place()
    // can set them in the order of its list.
    for (QAction* a : {selectButton, textInput})
        band->removeAction(a);
    // A "-" becomes a separator, and an id without a tool is passed over.
    const auto place = [&t](QToolBar* bar, const QStringList& ids) {
        for (const QString& id : ids) {
            if (id == u"-")
                bar->addSeparator();
            else if (QAction* a = t.tool(id))
                bar->addAction(a);
        }
    };
    place(band, {QStringLiteral("ID_Save"), QStringLiteral("-"), QStringLiteral("ID_Cancel"), QStringLiteral("-"),
                 QStringLiteral("ID_Select_Button"), QStringLiteral("-"), QStringLiteral("ID_Insert"),
                 QStringLiteral("ID_TextInput"), QStringLiteral("-"), QStringLiteral("ID_Close")});
    auto* second = new QToolBar(band->parentWidget());
    second->setObjectName(QStringLiteral("ToolBar2"));
    second->setMovable(false);
    second->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* option = t.addButton(QStringLiteral("ID_Option"), QStringLiteral("業者向け(&O)"));
    option->setMenu(t.popup(optionMenu));
    // Moves the option button from the first bar, where addButton put it, to the second one.
    band->removeAction(option);
    second->addAction(option);
}

// A mode outside 0 to 4 is ignored and the previous one stays, which keeps the index into kModes
// valid. Code after this call therefore reads m_editMode and not the requested value.
void dDrawEdit::setEditMode(int mode) {
    if (mode < 0 || mode > 4)
        return;
    m_editMode = mode;
    m_paperWidthMm = kModes[mode].widthMm;
    m_paperHeightMm = kModes[mode].heightMm;
    if (m_canvas)
        m_canvas->setFixedSize(canvasPixels());
}

// Rounds to whole twips and then drops the part of a pixel. At 15 twips per pixel 196 x 155 mm is
// 11112 x 8787 twips, which gives 740 x 585 pixels.
QSize dDrawEdit::canvasPixels() const {
    const auto px = [](float mm) {
        return static_cast<int>(std::nearbyint(mShellKt::MmToTwips(mm))) / TwipsPerPixel;
    };
    return {px(m_paperWidthMm), px(m_paperHeightMm)};
}

// Returns m_saveReturn, which starts as true for each opening. The steps build on each other:
// loadWindow replaces the object list, the mode object is then given that list, and only after
// that can the mode be asked for its selection.
bool dDrawEdit::EditDlg(const dDrawEditRequest& request) {
    m_request = request;
    setEditMode(request.EditMode);
    m_relocate = request.Relocate;
    // KeepAspect is an optional pointer. Null means that proportions are kept; otherwise its value
    // is the start, and the final state is written back through it at the end.
    m_keepAspect = request.KeepAspect ? *request.KeepAspect : true;
    m_saveReturn = true;
    m_closing = false;
    ImageObject().setSymbolIndex(request.Symbol);
    setWindowTitle(m_editMode == 0 ? QStringLiteral("図面作成") : QStringLiteral("会社帯設定"));
    loadWindow();

    if (m_editMode == 0) {
        m_mode = std::make_unique<cDrawEditImages>();
    } else {
        auto company = std::make_unique<cDrawEditCompany>(m_editMode);
        company->setDefaultCharaSet(ImageObject().programFolder() + QStringLiteral("Draw\\")
                                    + QLatin1String(kModes[m_editMode].profile));
        m_mode = std::move(company);
    }
    // The company texts of the band.
    m_companyTexts.clear();
    // A text reads "***" when there is no system file or the file lacks the key, so a gap stays
    // visible in the band.
    for (const char* key : {"License", "Member1", "Member2", "Member3", "URL", "Email", "Company", "Address", "Tel", "Fax"})
        m_companyTexts.append({QString::fromLatin1(key),
                               request.SystemFile.isEmpty()
                                   ? QStringLiteral("***")
                                   : IniFile::readString(AppEnv::nativePath(request.SystemFile), u"Printer",
                                                         QString::fromLatin1(key), QStringLiteral("***"))});
    // The mode gets its whole context before the first call that works with it. The pointers to
    // the image kit and the object list are plain ones, and loadWindow has just replaced the list,
    // so they must be set anew at each opening.
    DrawEditBase& mode = *m_mode;
    mode.setSourceForm(this);
    mode.setSourceActiveToolBars(findChild<QWidget*>(QStringLiteral("SSActiveToolBars1")));
    mode.setSourceImageKit(m_imageKit.get());
    mode.setSourceDrawObject(m_objects.get());
    mode.setOwnerFormhWnd(0);
    mode.setAspect(m_keepAspect);
    mode.setRelocate(m_relocate);
    mode.setClass(request.Class);
    mode.setEdition(request.Edition);
    mode.setNumber(request.Number);
    mode.setUpload(request.ImgUpload);
    mode.setDispCode(request.DispCode);
    mode.setColorFile(request.ColorFile);
    mode.setImageMember(request.ImgMember);
    mode.setOwnerWindow(request.Owner.data());
    // The mode's own text profile at the start; a press on empty canvas or a picture
    // later takes the one set when the window was made (Draw\DefaultCSN.ems).
    ReadDrawProfile(mode.DefaultCharaSet(), false);
    const QString first = mode.FindImageSelected();
    // Without relocation the tool that was found is switched on, and an empty result switches none
    // on. With relocation the mode is given an empty key instead.
    if (!m_relocate) {
        if (!first.isEmpty())
            m_tools->setToolState(first, 1);
    } else {
        mode.RelocateImageSelected(QString());
    }
    mode.ViewControls();
    m_tools->setToolState(QStringLiteral("ID_Aspect"), m_keepAspect ? 1 : 0);
    if (QAction* a = m_tools->tool(QStringLiteral("ID_Aspect")))
        a->setChecked(m_keepAspect);
    SetFeeOptionState();
    SetSelectionTools(true, true);
    RefreshPicturehDC();
    // What the close box compares a new band of the default band's count with.
    m_opened = std::make_unique<cDrawObject>();
    // The items are copied by value, so moving or resizing an object in the editor does not alter
    // this record. It has to be taken after the mode has set up its objects and before the user
    // can act.
    for (const auto& item : *m_objects)
        *m_opened->Add(QString(), item->Name()) = *item;
    // Shown with the normal pointer, whatever the caller's run showed: the caller's
    // pointers are put away without one of our own over the window, so the canvas's
    // move and size pointers and the text panel's I-beam show.
    {
        const MsgBox::NormalPointer pointer;
        // A hook that has been set runs in place of the modal loop and gets the window without
        // exec.
        if (showHook()) {
            showHook()(*this);
        } else {
            exec();
        }
    }
    // closeEditor and closeEvent have already unloaded when the window was closed through them.
    // This covers a return without either, such as a hook that leaves the window open.
    if (!m_closing)
        unloadWindow();
    if (request.KeepAspect)
        *request.KeepAspect = m_keepAspect;
    return m_saveReturn;
}

void dDrawEdit::loadWindow() {
    // Asked before the position is restored. unloadWindow saves a position under the same entry,
    // so later openings take the stored size.
    const bool firstOpening = SysLib::PlacementHasNoSize(kPlacementEntry);
    SysLib::RestoreWindowPos(this, kPlacementEntry, kMinWidth, kMinHeight);
    // A first opening (the view and the editor share the entry) shows the landscape
    // sheet at a readable size, as far as the screen has room.
    if (firstOpening)
        resize(SysLib::FirstOpeningSize(kFirstSize, QSize(kMinWidth, kMinHeight), SysLib::AvailableScreenArea(this)));
    // Tab walks the text panel only; every other control is left out.
    m_tabOrder = std::make_unique<cTabOrder>();
    m_tabOrder->setTargetForm(this);
    m_tabOrder->SetOrderByName({QStringLiteral("pbTextInput"), QStringLiteral("txtInput"), QStringLiteral("VSFlexGrid4"),
                                QStringLiteral("pbSave"), QStringLiteral("pbLoad")});
    m_pictures.clear();
    m_objects = std::make_unique<cDrawObject>();
    m_objects->setAPLSourcePath(ImageObject().programFolder());
    m_objects->setFileName(ImageObject().DrawPath(m_request.Number));
    m_canvas->setFixedSize(canvasPixels());
    // The selection, the handles and the drag state belong to the objects of the earlier opening
    // and must not outlive them. An active handle of -1 means none.
    m_selected.reset();
    m_handles.clear();
    m_activeHandle = -1;
    m_canvasState = CanvasIdle;
    m_dragOffsetX = m_dragOffsetY = 0;
    m_dragging = false;
    // Ten pixels expressed in twips, which is 150 at 15 twips per pixel.
    m_cascadeStep = 10.0f * TwipsPerPixel;
    m_textInput->clear();
    // The shared window's two-state tools start released at every opening.
    for (const auto& std : cDrawEditImages::StandardTools())
        if (QAction* a = m_tools->tool(std.key))
            a->setChecked(false);
    for (const char* id : {"ID_Option_Bukken", "ID_Option_Address2", "ID_Option_Fee", "ID_Option_Fee2", "ID_Option_Fee3",
                           "ID_TextInput"})
        if (QAction* a = m_tools->tool(QLatin1String(id)))
            a->setChecked(false);
    m_textPane->hide();
    const QString ini = AppEnv::nativePath(m_request.ColorFile);
    const bool haveFile = !m_request.ColorFile.isEmpty();
    // Without a colour file both grid tools start off. A stored value other than 0 switches them
    // on.
    if (QAction* a = m_tools->tool(QStringLiteral("ID_View_AllowGrid")))
        a->setChecked(haveFile && IniFile::readInt(ini, kGrid, u"AllowGrid", 0) != 0);
    if (QAction* a = m_tools->tool(QStringLiteral("ID_View_SnapGrid")))
        a->setChecked(haveFile && IniFile::readInt(ini, kGrid, u"SnapGrid", 0) != 0);
    // The default is 10, and a stored value below 5 is shown as 5. Signals are blocked while the
    // text is set, because the change would otherwise repaint the canvas before the new mode
    // object exists; EditDlg repaints once everything is in place.
    const int span = haveFile ? IniFile::readInt(ini, kGrid, u"GridSpan", 10) : 10;
    if (auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(QStringLiteral("ID_View_GridSpan")))) {
        const QSignalBlocker quiet(box);
        box->setText(QString::number(span < 5 ? 5 : span));
    }
    for (QLabel* panel : m_status->findChildren<QLabel*>())
        panel->clear();
    layoutPanes();
}

// The flag goes up first, so a closeEditor call made during the steps below returns at once. The
// text profile is written before the mode ends its editing.
void dDrawEdit::unloadWindow() {
    m_closing = true;
    if (m_mode) {
        WriteDrawProfile(m_mode->DefaultCharaSet(), false);
        m_mode->EndEdit();
    }
    if (!m_request.ColorFile.isEmpty()) {
        // The grid tools are stored as "1" or "0", the form loadWindow reads back. The span is
        // stored as it stands in the box, and the lower limit of 5 is applied again on reading.
        const auto on = [this](const char* id) {
            return QString::fromLatin1(m_tools->toolState(QLatin1String(id)) != 0 ? "1" : "0");
        };
        QString span;
        if (auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(QStringLiteral("ID_View_GridSpan"))))
            span = box->text();
        IniFile::writeKeys(AppEnv::nativePath(m_request.ColorFile), kGrid,
                           {{QStringLiteral("AllowGrid"), on("ID_View_AllowGrid")},
                            {QStringLiteral("GridSpan"), span},
                            {QStringLiteral("SnapGrid"), on("ID_View_SnapGrid")}});
    }
    // Code and symbol are cleared so that they do not carry over beyond this opening.
    m_request.DispCode.clear();
    m_request.Symbol = -1;
    SysLib::SaveWindowPos(this, kPlacementEntry);
    m_pictures.clear();
    m_tabOrder.reset();
    m_selected.reset();
    // The mode object stays until the next opening replaces it: this may run inside
    // its own command (save, close).
}

// Closes without asking about changes, unlike the close box. A second call does nothing, and a
// close event that follows passes closeEvent without the question because m_closing is set.
void dDrawEdit::closeEditor() {
    if (m_closing)
        return;
    unloadWindow();
    hide();
    QDialog::done(Accepted);
}

void dDrawEdit::reject() {
    // A reject by code as the close box.
    close();
}

void dDrawEdit::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        QDialog::closeEvent(event);
        return;
    }
    m_saveReturn = true;
    // The question comes before anything is unloaded. If the user wants to stay, the event is
    // ignored and the editor goes on with its objects, selection and mode intact.
    if (CheckLayoutChanged()) {
        event->ignore();
        return;
    }
    unloadWindow();
    QDialog::closeEvent(event);
}

// Returns true when the editor should stay open, that is when the layout differs and the user
// answers No. False means either that nothing changed or that the user accepts losing the changes.
bool dDrawEdit::CheckLayoutChanged() {
    const QString file = m_editMode == 0 ? ImageObject().DrawPath(m_request.Number) : cDrawEditCompany::BandFile(m_editMode);
    cDrawObject saved;
    saved.setAPLSourcePath(ImageObject().programFolder());
    saved.setFileName(file);
    // Starts as the empty list. The stored file fills it below, or the record of the opening takes
    // its place; otherwise the objects are compared with nothing.
    const cDrawObject* reference = &saved;
    if (!QFileInfo::exists(AppEnv::nativePath(file))) {
        // A band never saved: with exactly the default band's eleven objects it is compared
        // with the default band as the opening placed it; with any other count with
        // nothing, so a band with objects counts as changed.
        if (m_editMode != 0) {
            if (m_objects->Count() == 11 && m_opened)
                reference = m_opened.get();
        } else if (m_editMode == 0 && m_objects->Count() == 1) {
            // A sheet without a file that holds one object, 5 mm from both edges and at its source
            // size, counts as unchanged. The comparison is exact, so moving the object by a single
            // twip already brings up the question.
            const cDrawObject::Item_t only = m_objects->Item(1);
            const float at = mShellKt::MmToTwips(QStringLiteral("5mm"));
            if (only->dstLeft() == at && only->dstTop() == at && only->dstWidth() == only->srcWidth()
                && only->dstHeight() == only->srcHeight())
                return false;
        }
    } else {
        // Read as it was loaded: a stored band whole (its logo stays while the logo file
        // is missing), a sheet without the pictures whose files are gone.
        saved.ReadDrawFile(m_editMode == 0);
    }
    if (DrawEditBase::SameLayout(*m_objects, *reference))
        return false;
    // No is the default button, so pressing Enter at once keeps the editor open and the changes
    // alive.
    return MsgBox::show((m_editMode == 0 ? QStringLiteral("図面") : QStringLiteral("会社帯設定"))
                            + QStringLiteral("が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。"
                                             "\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"),
                        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                        QStringLiteral("変更内容未登録"), this)
           == int(MsgBox::vbNo);
}

void dDrawEdit::SetFeeOptionState() {
    if (!m_request.Edition.isEmpty()) {
        m_tools->setVisible(QStringLiteral("ID_Option_Fee"), true);
        return;
    }
    // Bit 2 of the style decides when no edition is given: 3 enables the fee option, while 4 does
    // not. Without a colour file the style is 0 and the option is disabled.
    const int style = m_request.ColorFile.isEmpty()
                          ? 0
                          : IniFile::readInt(AppEnv::nativePath(m_request.ColorFile), u"EXTEND", u"ContentsStyle", 0);
    m_tools->setEnabled(QStringLiteral("ID_Option_Fee"), (style & 2) != 0);
}

void dDrawEdit::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    layoutPanes();
}

void dDrawEdit::layoutPanes() {
    // The canvas is centred in the viewport by its alignment.
    if (m_textInput && m_fontGrid)
        m_fontGrid->setMinimumWidth(m_textInput->width());
}

// A key without a panel is ignored.
void dDrawEdit::setStatus(const QString& key, const QString& text) {
    if (QLabel* panel = m_status->findChild<QLabel*>(key))
        panel->setText(text);
}

// The span comes back in twips. At 15 twips per pixel a box reading 10 gives 150, and a 3 counts
// as 5 and gives 75. Without the box the result is 0, which snapping() takes as off.
float dDrawEdit::gridSpan() const {
    const auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(QStringLiteral("ID_View_GridSpan")));
    const int n = box ? std::max(IniFile::leadingInt(box->text()), 5) : 0;
    return static_cast<float>(std::nearbyint(static_cast<double>(n) * TwipsPerPixel));
}

// Snapping needs the grid to be shown as well; the snap tool alone has no effect.
bool dDrawEdit::snapping() const {
    return m_tools->toolState(QStringLiteral("ID_View_AllowGrid")) != 0
           && m_tools->toolState(QStringLiteral("ID_View_SnapGrid")) != 0 && gridSpan() > 0;
}

void dDrawEdit::gridSpanEdited() {
    auto* box = qobject_cast<QLineEdit*>(m_tools->toolWidget(QStringLiteral("ID_View_GridSpan")));
    if (!box)
        return;
    if (IniFile::leadingInt(box->text()) < 5) {
        // With signals blocked the corrected text causes no repaint of its own, and the single
        // repaint follows below.
        const QSignalBlocker quiet(box);
        box->setText(QStringLiteral("5"));
    }
    RefreshPicturehDC();
}

void dDrawEdit::refreshEditMenu() {
    const bool selected = m_selected != nullptr;
    m_tools->setEnabled(QStringLiteral("ID_Cancel"), selected);
    m_tools->setEnabled(QStringLiteral("ID_Undo"), selected);
}

void dDrawEdit::layoutWritten() {
    // The sheet image's row of slot 3 only for a layout that was written: a failed write
    // leaves no row without its layout.
    if (!m_request.PhotoSave)
        return;
    // A slot without an entry counts as not published and not for members. Any other member value
    // than 0 is passed on as 1.
    const qint16 upload = m_request.ImgUpload.value(3, 0);
    const qint32 member = m_request.ImgMember.value(3, 0);
    ImageTable::PhotoData_DBTroku(m_request.Number, publishFlag(upload != 0), member != 0 ? 1 : 0, 3, 0);
}

// The window handles the tools that concern its own state and then hands the id to the mode, also
// for ids handled here. The mode therefore finds the new aspect, size or pane state already in
// force.
void dDrawEdit::ssToolClick(const QString& id) {
    if (id == u"ID_Aspect") {
        m_keepAspect = m_tools->toolState(id) == 1;
        if (m_mode)
            m_mode->setAspect(m_keepAspect);
    } else if (id == u"ID_Undo") {
        if (m_selected) {
            // Only the size returns to that of the source; the position stays. The canvas, the
            // handles and the status display are brought up to date after the change.
            m_selected->setdstWidth(m_selected->srcWidth());
            m_selected->setdstHeight(m_selected->srcHeight());
            RefreshPicturehDC();
            RefreshTransformPointer(m_selected.get());
            DispItemPoint();
        }
    } else if (id == u"ID_Mostbottom") {
        if (m_selected) {
            MostbottomItemOrder(m_selected->Key());
            RefreshPicturehDC();
            RefreshTransformPointer(m_selected.get());
            DispItemPoint();
        }
    } else if (id == u"ID_View_AllowGrid") {
        RefreshPicturehDC();
    } else if (id == u"ID_TextInput") {
        // The image placement puts the pane beside the canvas, 240 pixels wide; the
        // company band under it, 280 pixels high.
        const bool on = m_tools->toolState(id) != 0;
        if (on) {
            const bool beside = m_editMode == 0;
            m_splitter->setOrientation(beside ? Qt::Horizontal : Qt::Vertical);
            m_textPane->setMinimumSize(beside ? 240 : 0, beside ? 0 : 280);
            m_textPane->show();
            // Read after show(), because a splitter reports 0 for a hidden pane. A total of 1200
            // beside the canvas is split into 960 and 240; if the total does not exceed the pane,
            // the splitter keeps its own division.
            QList<int> sizes = m_splitter->sizes();
            const int total = sizes.value(0) + sizes.value(1);
            const int pane = beside ? 240 : 280;
            if (sizes.size() == 2 && total > pane)
                m_splitter->setSizes({total - pane, pane});
        } else {
            m_textPane->hide();
        }
    }
    // The mode may close the editor inside this call. unloadWindow leaves the mode object alive
    // for that reason, so nothing here may assume that the window is still loaded afterwards.
    if (m_mode)
        m_mode->ToolClick(id);
}
