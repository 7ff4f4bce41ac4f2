/*
 * Shows a property's composed sheet in a preview window, or turns it into a PDF, JPEG or document
 * file without opening the window. One view object serves all of these: openSheet loads the stored
 * layout and the property record, the image flags follow, the sheet is composed, and finishClose
 * ends the operation by offering to save changed settings and writing changed option bits.
 * m_closed keeps that end from running twice. The record must be open before the steps that read
 * it, and a view that closes deletes itself, so a later request may get a new object.
 */
#include "sheet/dDrawView.h"
#include "ui/WindowFrame.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/SettingsFile.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "platform/vb/AppError.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/syslib/SysLib_windows.h"
#include "image/ImageTable.h"
#include "image/cDrawObject.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "sheet/DrawDocSettings.h"
#include "sheet/DrawScratch.h"
#include "sheet/ISheetLinks.h"
#include "sheet/ISheetOutput.h"
#include "sheet/viewer/SheetPatterns.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"

namespace {

// Entry under which the window's place is restored in the constructor and saved in finishClose;
// both must use the same one.
constexpr int kPlacementEntry = 45;
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 480;
constexpr QSize kFirstSize(1200, 950);   // an A4 landscape page near its real size, with the bars
// A4 landscape at 96 dpi (1123 x 794) with the menu, tool and status bars

const QString kTitle = QStringLiteral("図面表示");

// The prefix of the image-choice tool of a slot ("" for a slot no menu offers).
QString choiceToolPrefix(int slot) {
    // Turns a slot back into the tool number by taking off the offset of its range: slot 12 gives
    // Madori4 (12 - 8), slot 8 Photo5 (8 - 3) and slot 13 Photo6 (13 - 7). The ranges agree with
    // the slots in cDrawEditImages::StandardTools.
    if (slot == 1 || slot == 2)
        return QStringLiteral("ID_Select_Madori%1_").arg(slot);
    if (slot == 11 || slot == 12)
        return QStringLiteral("ID_Select_Madori%1_").arg(slot - 8);
    if (slot >= 4 && slot <= 8)
        return QStringLiteral("ID_Select_Photo%1_").arg(slot - 3);
    if (slot >= 13 && slot <= 27)
        return QStringLiteral("ID_Select_Photo%1_").arg(slot - 7);
    if (slot == 9)
        return QStringLiteral("ID_Select_Map_");
    return QString();
}

// The order must stay equal to that of imageChoiceCaptions, because buildTools pairs the two lists
// by index; both hold 25 entries.
QStringList imageChoiceTools() {
    QStringList ids;
    for (int i = 1; i <= 4; ++i)
        ids << QStringLiteral("ID_Select_Madori%1").arg(i);
    for (int i = 1; i <= 20; ++i)
        ids << QStringLiteral("ID_Select_Photo%1").arg(i);
    ids << QStringLiteral("ID_Select_Map");
    return ids;
}

QStringList imageChoiceCaptions() {
    QStringList c;
    for (int i = 1; i <= 4; ++i)
        c << QStringLiteral("間取%1").arg(i);
    for (int i = 1; i <= 20; ++i)
        c << QStringLiteral("写真%1").arg(i);
    c << QStringLiteral("地図");
    return c;
}

} // namespace

dDrawView* dDrawView::s_instance = nullptr;

// Connects a dDrawViewRequest with the view. Done receives the result of ViewDlg: at once for a
// modeless view, after the close for a modal one.
void dDrawView::registerWindow() {
    WindowRegistry::registerFactory<dDrawViewRequest>(
        [](const FeatureRequest&, const dDrawViewRequest& request) -> QWidget* {
            dDrawView& view = instance();
            // A modal run deletes the view before ViewDlg returns, because exec() honours
            // WA_DeleteOnClose. The QPointer is null by then, so the visibility test below does
            // not touch a deleted object.
            QPointer<dDrawView> guard(&view);
            const int result = view.ViewDlg(request);
            if (request.Done)
                request.Done(result);
            return guard && guard->isVisible() ? guard.data() : nullptr;
        });
}

// Creates the view on demand. The object goes away after a close, so callers should fetch it anew
// rather than keep the reference.
dDrawView& dDrawView::instance() {
    if (s_instance == nullptr)
        s_instance = new dDrawView();
    return *s_instance;
}

// Gives null when no view exists, unlike instance(), which would create one.
dDrawView* dDrawView::loaded() { return s_instance; }

dDrawView::dDrawView() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dDrawView"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    WindowFrame::setLeastOuterSize(this, kMinWidth, kMinHeight);   // the window with its frame
    m_page = new PageDocument(this);
    m_page->setObjectName(QStringLiteral("VSPrinter1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Must come before the next lines, which put the menu bar, the band and m_toolBar2 into the
    // layout.
    buildTools();
    layout->setMenuBar(m_tools->menuBar());
    layout->addWidget(m_tools->band());
    layout->addWidget(m_toolBar2);
    m_preview = new PrintPreview(this);
    m_preview->setObjectName(QStringLiteral("VSPrinter1View"));
    m_preview->setDocument(m_page);
    m_preview->setZoomMode(PrintPreview::ZoomMode::WholePage);
    layout->addWidget(m_preview, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_numberPanel = new QLabel(m_status);
    m_numberPanel->setObjectName(QStringLiteral("SB_ID_Number"));
    m_drawPanel = new QLabel(m_status);
    m_drawPanel->setObjectName(QStringLiteral("SB_ID_Draw"));
    m_optionPanel = new QLabel(m_status);
    m_optionPanel->setObjectName(QStringLiteral("SB_ID_Option"));
    m_zoomPanel = new QLabel(m_status);
    m_zoomPanel->setObjectName(QStringLiteral("SB_ID_Zoom"));
    m_status->addWidget(m_numberPanel);
    m_status->addWidget(m_drawPanel, 1);
    m_status->addWidget(m_optionPanel);
    m_status->addWidget(m_zoomPanel);
    connect(m_preview, &PrintPreview::zoomChanged, this, [this](int percent) {
        // A fitted zoom follows the window's size; its panel keeps the mode's text.
        if (!m_settingZoom && m_preview->zoomMode() == PrintPreview::ZoomMode::Percent)
            m_zoomPanel->setText(QString::number(percent) + QStringLiteral("%"));
    });
    layout->addWidget(m_status);
    // Needed for the mouse and key combination handled in eventFilter: the status bar is a widget
    // of its own and receives its mouse events itself.
    m_status->installEventFilter(this);

    // The answer is used after the restore, so that on a first opening the resize has the last
    // word on the size.
    const bool firstOpening = SysLib::PlacementHasNoSize(kPlacementEntry);
    // The stored place; a width or height not above the least (none stored) takes the least.
    SysLib::RestoreWindowPos(this, kPlacementEntry, kMinWidth, kMinHeight);
    // A first opening (the view and the editor share the entry) shows the landscape
    // sheet at a readable size, as far as the screen has room.
    if (firstOpening)
        resize(SysLib::FirstOpeningSize(kFirstSize, QSize(kMinWidth, kMinHeight), SysLib::AvailableScreenArea(this)));
    // The database stays open for the life of the view and is closed in the destructor; openSheet
    // and LoadImagePublishFlags open their records on it.
    mShellKt::OpenMainDatabase(m_db);
}

dDrawView::~dDrawView() {
    m_doc.reset();
    mShellKt::CloseObjects(m_row, m_db);
    // Clearing the pointer lets the next instance() call create a fresh view instead of handing
    // out a deleted one.
    if (s_instance == this)
        s_instance = nullptr;
}

// Creates the tools under their identifiers first and then places the same actions on the two
// bars. Since a menu and a bar share one QAction, hiding or disabling it takes effect in both
// places.
void dDrawView::buildTools() {
    m_tools = new ToolBar(QStringLiteral("SSActiveToolBars1"), this);
    ToolBar& t = *m_tools;
    const auto add = [&t](const QString& popup, const char* id, const QString& caption) {
        return t.addTool(popup, QLatin1String(id), caption);
    };
    const auto state = [&t](const QString& popup, const char* id, const QString& caption, QActionGroup* group) {
        QAction* a = t.addTool(popup, QLatin1String(id), caption);
        a->setCheckable(true);
        if (group)
            group->addAction(a);
        return a;
    };

    // The menu bar.
    const QString file = QStringLiteral("ID_File");
    t.addMenuHeading(file, QStringLiteral("ﾌｧｲﾙ(&F)"));
    const QString asSave = QStringLiteral("ID_AsSave_Menu");
    t.addSubPopup(file, asSave, QStringLiteral("名前を付けて保存(&A)"));
    add(asSave, "ID_Genesis", QStringLiteral("元のｻｲｽﾞ(&G)"));
    add(asSave, "ID_Strech", QStringLiteral("ｻｲｽﾞ指定(&S)"));
    t.setVisible(asSave, false);
    add(file, "ID_AsSave", QStringLiteral("名前を付けて保存(&A)"));
    add(file, "ID_Print", QStringLiteral("印刷(&P)"));
    t.addSeparator(file);
    add(file, "ID_Delete", QStringLiteral("削除(&D)"));
    t.addSeparator(file);
    add(file, "ID_Mail", QStringLiteral("ﾒｰﾙ送信(&M)"));
    t.addSeparator(file);
    add(file, "ID_Close", QStringLiteral("戻る(&C)"));
    t.addSeparator(file);
    // Starts hidden; eventFilter can show it, together with ID_AsSave_Menu.
    add(file, "ID_Debug", QStringLiteral("メモ帳で開く(&O)"))->setVisible(false);

    const QString edit = QStringLiteral("ID_Edit");
    t.addMenuHeading(edit, QStringLiteral("編集(&E)"));
    add(edit, "ID_Relocate", QStringLiteral("再配置(&L)"));
    t.addSeparator(edit);
    const QStringList ids = imageChoiceTools(), captions = imageChoiceCaptions();
    // Both menus offer the same images; the suffix _1 or _2 keeps the identifiers apart, and an
    // action group per menu allows one choice in each. ID_Select_Photo3_2, for example, is 写真3 in
    // the second menu.
    for (int menu = 1; menu <= 2; ++menu) {
        const QString popup = QStringLiteral("ID_Select_Menu%1").arg(menu);
        t.addSubPopup(edit, popup, QStringLiteral("画像%1選択").arg(menu));
        auto* group = new QActionGroup(this);
        for (int i = 0; i < ids.size(); ++i) {
            QAction* a = t.addTool(popup, ids[i] + QStringLiteral("_%1").arg(menu), captions[i]);
            a->setCheckable(true);
            group->addAction(a);
        }
    }
    t.addSeparator(edit);
    const QString color = QStringLiteral("ID_Color_Menu");
    t.addSubPopup(edit, color, QStringLiteral("色編集(&H)"));
    add(color, "ID_Color_BigContents", QStringLiteral("物件タイトル(&T)"));
    add(color, "ID_Color_ContentsName", QStringLiteral("物件項目(&I)"));
    add(color, "ID_Color_ContentsBody", QStringLiteral("物件内容(&N)"));
    add(color, "ID_Color_Company", QStringLiteral("会社情報(&J)"));
    add(color, "ID_Color_Frame", QStringLiteral("画像背景(&P)"));
    t.addSeparator(color);
    add(color, "ID_Color_General", QStringLiteral("一括編集(&A)"));
    t.addSeparator(color);
    add(color, "ID_Color_Clear", QStringLiteral("クリア(&C)"));
    const QString fontColor = QStringLiteral("ID_FontColor_Menu");
    t.addSubPopup(edit, fontColor, QStringLiteral("文字色(&C)"));
    add(fontColor, "ID_Color_Rent", QStringLiteral("物件タイトル1(&T)"));
    add(fontColor, "ID_Color_Item", QStringLiteral("物件タイトル2(&I)"));
    add(fontColor, "ID_Color_Pay", QStringLiteral("賃料(&T)"));
    const QString font = QStringLiteral("ID_Font_Menu");
    t.addSubPopup(edit, font, QStringLiteral("フォント変更(&F)"));
    const QString fontContents = QStringLiteral("ID_FontContents_Menu");
    t.addSubPopup(font, fontContents, QStringLiteral("物件情報(&B)"));
    add(fontContents, "ID_Font_Rent", QStringLiteral("物件タイトル1(&T)"));
    add(fontContents, "ID_Font_Item", QStringLiteral("物件タイトル2(&I)"));
    add(fontContents, "ID_Font_Pay", QStringLiteral("賃料(&T)"));
    add(fontContents, "ID_Font_Contents", QStringLiteral("その他(&O)"));
    t.addSeparator(fontContents);
    add(fontContents, "ID_Font_General", QStringLiteral("全ての情報(&A)"));
    t.addSeparator(font);
    add(font, "ID_Font_Company", QStringLiteral("会社情報(&C)"));
    t.addSeparator(edit);
    add(edit, "ID_Refresh", QStringLiteral("再描画(&R)"));
    t.addSeparator(edit);
    const QString drawSetting = QStringLiteral("ID_DrawSetting");
    t.addSubPopup(edit, drawSetting, QStringLiteral("各種設定(&S)"));
    add(drawSetting, "ID_DrawSet", QStringLiteral("表示設定(&D)"));
    add(drawSetting, "ID_DrawSet_Company", QStringLiteral("会社帯設定(&C)"));

    // The view menu holds the zoom menu; the fitted zooms stand apart from the percentages.
    const QString view = QStringLiteral("ID_View");
    t.addMenuHeading(view, QStringLiteral("表示(&V)"));
    const QString zoomMenu = QStringLiteral("ID_Zoom_Menu");
    t.addSubPopup(view, zoomMenu, QStringLiteral("ｽﾞｰﾑ(&Z)"));
    // One exclusive group holds the fitted and the percentage steps, so choosing one unticks the
    // others.
    auto* zooms = new QActionGroup(this);
    for (const ZoomStep& step : zoomSteps()) {
        // The temporary made by toLatin1() lives until state() has returned, so the pointer is
        // valid for the whole call.
        state(zoomMenu, step.tool.toLatin1().constData(), step.caption, zooms);
        if (step.tool == u"ID_Zoom_Width")
            t.addSeparator(zoomMenu);
    }

    // The option menu opens only from the arrow of ID_Option; the identifier position
    // menu from tool bar 2.
    const QString optionMenu = QStringLiteral("ID_Option_Menu");
    t.popup(optionMenu)->setTitle(QStringLiteral("業者向け"));
    // These five get no group because several may be on together, unlike the two positions below.
    state(optionMenu, "ID_Option_Bukken", QStringLiteral("物件名表示(&B)"), nullptr);
    state(optionMenu, "ID_Option_Address2", QStringLiteral("住所２表示(&A)"), nullptr);
    state(optionMenu, "ID_Option_Fee", QStringLiteral("手数料（借主）表示(&F)"), nullptr);
    state(optionMenu, "ID_Option_Fee2", QStringLiteral("手数料（客付）表示(&G)"), nullptr);
    state(optionMenu, "ID_Option_Fee3", QStringLiteral("手数料（広告）表示(&H)"), nullptr);
    const QString discernmentView = QStringLiteral("ID_DiscernmentView");
    t.popup(discernmentView)->setTitle(QStringLiteral("物件識別表示"));
    auto* positions = new QActionGroup(this);
    state(discernmentView, "ID_DiscernmentView_1", QStringLiteral("中央"), positions);
    state(discernmentView, "ID_DiscernmentView_2", QStringLiteral("右上"), positions);

    // Tool bar 1 (the band of the tool bar component).
    QToolBar* band = t.band();
    band->setObjectName(QStringLiteral("ToolBar1"));
    // Adds tools in list order, with "-" standing for a separator. An identifier without a tool is
    // left out without notice, so the tools must have been created before.
    const auto place = [&t](QToolBar* bar, const QStringList& tools) {
        for (const QString& id : tools) {
            if (id == u"-")
                bar->addSeparator();
            else if (QAction* a = t.tool(id))
                bar->addAction(a);
        }
    };
    QAction* zoomButton = t.addButton(QStringLiteral("ID_Zoom_Button"), QStringLiteral("ｽﾞｰﾑ(&Z)"));
    zoomButton->setMenu(t.popup(zoomMenu));
    // Taken off the band so that place() alone decides where the button stands; the option button
    // and the widget tools below are handled the same way.
    band->removeAction(zoomButton);
    place(band, {QStringLiteral("ID_Print"), QStringLiteral("-"), QStringLiteral("ID_Delete"), QStringLiteral("-"),
                 QStringLiteral("ID_Mail"), QStringLiteral("-"), QStringLiteral("ID_Zoom_Button"), QStringLiteral("-"),
                 QStringLiteral("ID_Relocate"), QStringLiteral("-"), QStringLiteral("ID_Select_Menu1"),
                 QStringLiteral("ID_Select_Menu2"), QStringLiteral("-"), QStringLiteral("ID_Color_Menu"),
                 QStringLiteral("ID_FontColor_Menu"), QStringLiteral("ID_Font_Menu"), QStringLiteral("-"),
                 QStringLiteral("ID_Close")});

    // Tool bar 2.
    auto* second = new QToolBar(this);
    second->setObjectName(QStringLiteral("ToolBar2"));
    second->setMovable(false);
    second->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* option = t.addButton(QStringLiteral("ID_Option"), QStringLiteral("業者向け(&O)"));
    option->setMenu(t.popup(optionMenu));
    band->removeAction(option);
    const auto widgetTool = [&](const char* id, QWidget* w) {
        QAction* a = t.addWidgetTool(QLatin1String(id), w);
        band->removeAction(a);
    };
    widgetTool("ID_Deadline_Label", new QLabel(QStringLiteral("広告有効期限"), this));
    auto* deadline = new QLineEdit(this);
    deadline->setObjectName(QStringLiteral("txtDeadline"));
    deadline->setMaximumWidth(110);
    widgetTool("ID_Deadline", deadline);
    widgetTool("ID_Pattern_Label", new QLabel(QStringLiteral("印刷パターン"), this));
    auto* patterns = new QComboBox(this);
    patterns->setObjectName(QStringLiteral("cobPatternSet"));
    patterns->setMinimumContentsLength(12);
    widgetTool("ID_PatternSet", patterns);
    widgetTool("ID_Discernment_Label", new QLabel(QStringLiteral("物件識別"), this));
    auto* discernment = new QComboBox(this);
    discernment->setObjectName(QStringLiteral("cobDiscernment"));
    discernment->addItems({QStringLiteral("物件番号"), QStringLiteral("物件コード")});
    widgetTool("ID_Discernment_Combo", discernment);
    t.addSubPopup(QStringLiteral("ID_ToolBar2_Popups"), discernmentView, QStringLiteral("物件識別表示"));
    place(second, {QStringLiteral("ID_Refresh"), QStringLiteral("-"), QStringLiteral("ID_Option"),
                   QStringLiteral("ID_Deadline_Label"), QStringLiteral("ID_Deadline"),
                   QStringLiteral("ID_Pattern_Label"), QStringLiteral("ID_PatternSet"),
                   QStringLiteral("ID_Discernment_Label"), QStringLiteral("ID_Discernment_Combo"),
                   QStringLiteral("ID_DiscernmentView")});
    m_toolBar2 = second;
    // The menu tools are buttons with a list: a click anywhere on one opens its list.
    for (const auto& [bar, id] : {std::pair{band, "ID_Select_Menu1"}, std::pair{band, "ID_Select_Menu2"},
                                  std::pair{band, "ID_Color_Menu"}, std::pair{band, "ID_FontColor_Menu"},
                                  std::pair{band, "ID_Font_Menu"}, std::pair{second, "ID_DiscernmentView"}})
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(t.tool(QLatin1String(id)))))
            button->setPopupMode(QToolButton::InstantPopup);

    // activated is raised by the user's choice, not by setCurrentIndex, so setupTools can preset
    // the combo without composing the sheet again. Index 0 stands for the property number and 1
    // for the code, the same values BukkenDiscernment holds.
    connect(discernment, &QComboBox::activated, this, [this](int index) {
        if (index < 0)
            return;
        ConfigSetting.BukkenDiscernment = static_cast<std::int16_t>(index);
        RecomposeSheet();
        showNumberPanel();
    });
    connect(m_tools, &ToolBar::toolClick, this, &dDrawView::ssToolClick);
    // The date as typed, unchecked; the sheet shows it at the next recomposition.
    connect(deadline, &QLineEdit::textEdited, this, [this](const QString& text) { m_request.DeadlineDate = text; });
    connect(patterns, &QComboBox::textActivated, this, &dDrawView::PatternChosen);
}

// ---- the opening of the three operations ----

bool dDrawView::openSheet(const dDrawViewRequest& request, int types) {
    // Loads layout and record for one operation; a false result means that the property has no
    // row, and the callers then stop before composing. The state of the former operation is
    // replaced first, also for a view already on screen.
    m_request = request;
    m_drawTypes = types;
    // Arms finishClose again; left at true from the last operation, it would make finishClose
    // return at once and skip the clean-up.
    m_closed = false;
    m_sheetDeleted = false;
    m_bandBackedUp = false;
    m_layout = std::make_unique<cDrawObject>();
    m_layout->setAPLSourcePath(ImageObject().programFolder());
    m_layout->setFileName(ImageObject().DrawPath(request.Number));
    m_layout->ReadDrawFile(false);
    // Working copy of the stored options; finishClose compares it with m_layout and writes the
    // file if they differ.
    m_optionBits = m_layout->Options();
    m_feeExtension = m_layout->FeeExtension();

    mShellKt::CloseObjects(m_row);
    // The list query: the fee and agent columns the sheet items show come from its joins.
    ISheetLinks* links = ISheetLinks::instance();
    const QString table = request.Class == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
    const QString base = links ? links->propertyListQuery(request.Class) : QStringLiteral("SELECT * FROM ") + table;
    // The condition is appended to the base query, so propertyListQuery has to return a statement
    // that can still take a WHERE clause. The number is bound as a parameter.
    m_row = m_db.openRecordset(base + QStringLiteral(" WHERE 物件番号=?"), ldb::RecordsetKind::Snapshot, 0,
                               {request.Number});
    return !m_row.eof();
}

// Fills four plan and twenty photo positions. The property's own HP公開 and 公開オプション give the
// defaults (公開オプション 2 gives member flag 1, other values 0), and a 画像マスタ row replaces those of its
// position. Needs the row opened by openSheet.
void dDrawView::LoadImagePublishFlags() {
    const bool upload = m_row[u"HP公開"].value().toBool();
    const qint32 member = m_row[u"公開オプション"].value().toInt() == 2 ? 1 : 0;
    m_planUpload = QVector<bool>(4, upload);
    m_planMember = QVector<qint32>(4, member);
    m_photoUpload = QVector<bool>(20, upload);
    m_photoMember = QVector<qint32>(20, member);
    const auto fill = [this](int kind, QVector<bool>& uploads, QVector<qint32>& members) {
        ldb::Recordset rs = m_db.openRecordset(
            QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順"),
            ldb::RecordsetKind::Snapshot, 0, {m_request.Number, kind});
        // Walks positions and rows side by side, which relies on ORDER BY 表示順. With rows 1 and 3,
        // position 1 takes the first row, position 2 meets row 3 and keeps its default, and
        // position 3 takes it. Of two rows with the same number the first counts.
        for (int p = 0; p < uploads.size(); ++p) {
            while (!rs.eof() && rs[u"表示順"].value().toInt() < p + 1)
                rs.moveNext();
            if (rs.eof())
                break;
            if (rs[u"表示順"].value().toInt() == p + 1) {
                uploads[p] = rs[u"公開"].value().toBool();
                members[p] = rs[u"画像公開"].value().toInt();
            }
        }
        rs.close();
    };
    // An error leaves the positions not yet read at their defaults.
    try {
        fill(1, m_planUpload, m_planMember);
        fill(2, m_photoUpload, m_photoMember);
    } catch (const AppError&) {
    }
}

// Lets ImageTable check the sheet's image record and passes control to sheetGone when the answer
// is vbYes. An AppError is shown to the user and the opening goes on.
void dDrawView::CheckSheetRecord() {
    try {
        if (ImageTable::PhotoRecord_Check(m_request.Number, PublishFlag::No, 0, 3) != int(MsgBox::vbYes))
            return;
        sheetGone(QStringLiteral("図面レコード更新"));
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\nエラー詳細：") +
                         e.description(),
                     MsgBox::vbExclamation, QString(), this);
    }
}

// ---- ViewDlg ----

int dDrawView::ViewDlg(const dDrawViewRequest& request) {
    // The order below matters: openSheet supplies the row that the flags and m_syubetu are read
    // from, and setupTools reads m_doc and m_optionBits, so it follows the composing.
    m_viewStyles = request.Style;
    if (!openSheet(request, request.Type))
        return m_viewResult;
    if (request.Owner && request.Owner->objectName() == u"fEstMastEx")
        CheckSheetRecord();
    LoadImagePublishFlags();
    // In mode 0 setupTools hides the combo that could change this choice, so it is set to the
    // property number here.
    if (ConfigSetting.BCodeMode == 0)
        ConfigSetting.BukkenDiscernment = 0;
    m_syubetu = m_row[u"種別"].value().toInt();
    CreateSheetDocument(m_drawTypes);
    RecomposeSheet();
    setupTools();

    showNumberPanel();
    m_drawPanel->setText(QStringLiteral("図面ﾌｧｲﾙ : ") + ImageObject().DrawName(request.Number));
    setWindowTitle(kTitle);

    // Styles 0 and 2 run modally and return after the close; the others return at once with the
    // view still open.
    const bool modal = request.Style == 0 || request.Style == 2;
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                            Qt::WindowMinMaxButtonsHint;
    if (request.StayOnTop || !modal)
        flags |= Qt::WindowStaysOnTopHint;
    // setWindowFlags hides a visible window in Qt, so it is called when the flags really change;
    // show() below brings a modeless view back.
    if (windowFlags() != flags)
        setWindowFlags(flags);
    if (modal) {
        setModal(true);
        // The view waits for the user with the normal pointer, whatever the caller's run shows.
        const MsgBox::NormalPointer pointer;
        // The result of done(): the view is gone when exec() returns.
        return exec();
    }
    setModal(false);
    // A view reused while minimized must be restored first, because show() would leave it in that
    // state.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    return m_viewResult;
}

// Derives the tool states from the style and the drawing type, and runs at each opening because
// the view may be reused with others. Style 0 with type 1, for example, shows the image menus and
// ID_Font_Pay but hides the colour menu, ID_Option and ID_Relocate.
void dDrawView::setupTools() {
    ToolBar& t = *m_tools;
    const int s = m_viewStyles;
    const bool perTsubo = m_drawTypes == 1;
    const bool full = s == 0 || s == 1;
    t.setVisible(QStringLiteral("ID_Print"), s != 4);
    for (const QString& id : {QStringLiteral("ID_Relocate"), QStringLiteral("ID_PatternSet"),
                              QStringLiteral("ID_Pattern_Label")})
        t.setVisible(id, s == 0 && !perTsubo);
    m_toolBar2->setVisible(full);
    for (const QString& id : {QStringLiteral("ID_AsSave"), QStringLiteral("ID_Mail"), QStringLiteral("ID_Edit"),
                              QStringLiteral("ID_FontColor_Menu"), QStringLiteral("ID_Font_Menu"),
                              QStringLiteral("ID_Delete"), QStringLiteral("ID_Refresh")})
        t.setVisible(id, full);
    for (const QString& id : {QStringLiteral("ID_Color_Menu"), QStringLiteral("ID_Option"), QStringLiteral("ID_DrawSet"),
                              QStringLiteral("ID_Font_Item"), QStringLiteral("ID_Color_Item"),
                              QStringLiteral("ID_Font_Rent"), QStringLiteral("ID_Color_Rent")})
        t.setVisible(id, full && !perTsubo);
    for (const QString& id : {QStringLiteral("ID_Select_Menu1"), QStringLiteral("ID_Select_Menu2"),
                              QStringLiteral("ID_Font_Pay"), QStringLiteral("ID_Color_Pay")})
        t.setVisible(id, full && perTsubo);
    if (ConfigSetting.BCodeMode == 0) {
        t.setVisible(QStringLiteral("ID_Discernment_Combo"), false);
        t.setVisible(QStringLiteral("ID_Discernment_Label"), false);
    }
    const bool propertyOnly = StoreContext().CheckBukkenOnlyAuthority();
    // A true answer takes away saving under a name and mailing, while the print tool is not
    // affected.
    t.setEnabled(QStringLiteral("ID_AsSave"), !propertyOnly);
    t.setEnabled(QStringLiteral("ID_Mail"), !propertyOnly);

    const QString picture = m_optionBits == 0    ? QStringLiteral("ID_NOCHK_ENABLE_FLAT")
                            : m_optionBits == 31 ? QStringLiteral("ID_CHK_ENABLE_FLAT")
                                                 : QStringLiteral("ID_CHK_DISABLE_FLAT");
    setOptionPicture(picture);
    const QStringList optionIds = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2"),
                                   QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                                   QStringLiteral("ID_Option_Fee3")};
    m_optionGuard = true;
    // The bit order is that of kOptionTools in the editor, since both work on the same sheet file:
    // m_optionBits 6 ticks ID_Option_Address2 and ID_Option_Fee.
    for (int bit = 0; bit < optionIds.size(); ++bit)
        if (QAction* a = t.tool(optionIds[bit]))
            a->setChecked(((m_optionBits >> bit) & 1) != 0);
    m_optionGuard = false;
    UpdateFeeOptionTools();

    FillPatternList();
    UpdateDeadlineTools();
    applyZoomStep(1);
    CheckImageChoiceTools();
    if (auto* combo = qobject_cast<QComboBox*>(t.toolWidget(QStringLiteral("ID_Discernment_Combo"))))
        combo->setCurrentIndex(ConfigSetting.BukkenDiscernment == 1 ? 1 : 0);
    if (QAction* a = t.tool(QStringLiteral("ID_DiscernmentView_1")))
        a->setChecked(ConfigSetting.DiscernmentView == 0);
    if (QAction* a = t.tool(QStringLiteral("ID_DiscernmentView_2")))
        a->setChecked(ConfigSetting.DiscernmentView == 1);
}

void dDrawView::showNumberPanel() {
    m_numberPanel->setText(ConfigSetting.BukkenDiscernment == 1
                               ? QStringLiteral("物件ｺｰﾄﾞ : ") + m_request.DispCode
                               : QStringLiteral("物件番号 : ") + QString::number(m_request.Number));
}

// Compares by rebuilt identifier: a choice of slot 4 gives ID_Select_Photo1_, which matches
// ID_Select_Photo1 in that menu. A slot that no menu offers leaves all tools of the menu unticked.
void dDrawView::CheckImageChoiceTools() {
    const qint32 choices[2] = {m_imageChoice1, m_imageChoice2};
    const QStringList ids = imageChoiceTools();
    for (int menu = 1; menu <= 2; ++menu) {
        const QString suffix = QStringLiteral("_%1").arg(menu);
        const QString chosen = choiceToolPrefix(choices[menu - 1]);
        for (const QString& id : ids)
            if (QAction* a = m_tools->tool(id + suffix))
                a->setChecked(!chosen.isEmpty() && id + QStringLiteral("_") == chosen);
    }
}

void dDrawView::FillPatternList() {
    auto* combo = qobject_cast<QComboBox*>(m_tools->toolWidget(QStringLiteral("ID_PatternSet")));
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    ldb::Database db = m_db;
    // Without a default pattern the index stays -1 and the combo shows no choice; with several
    // marked as default, the last one wins.
    int selected = -1;
    for (const SheetPatterns::Pattern& pattern : SheetPatterns::userPatterns(db, m_syubetu)) {
        combo->addItem(pattern.name);
        if (pattern.isDefault)
            selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected);
}

// Reads bit 2 of the document's extension value: 4 or 6 shows the date, 3 does not. Without a
// document the answer is false.
bool dDrawView::DeadlineShown() const {
    return m_doc && ((m_doc->Extend() >> 2) & 1) != 0;
}

void dDrawView::UpdateDeadlineTools() {
    // setText does not raise textEdited, so putting the date into the field does not write it to
    // m_request again.
    if (auto* edit = qobject_cast<QLineEdit*>(m_tools->toolWidget(QStringLiteral("ID_Deadline"))))
        edit->setText(m_request.DeadlineDate);
    const bool shown = DeadlineShown();
    m_tools->setVisible(QStringLiteral("ID_Deadline"), shown);
    m_tools->setVisible(QStringLiteral("ID_Deadline_Label"), shown);
}

// Uses bit 1 of the same value: 2 or 6 enables the three fee tools, 4 disables them. With an
// edition set the method leaves them as they are.
void dDrawView::UpdateFeeOptionTools() {
    if (!m_request.Edition.isEmpty())
        return;
    const bool fees = m_doc && ((m_doc->Extend() >> 1) & 1) != 0;
    for (const QString& id : {QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                              QStringLiteral("ID_Option_Fee3")})
        m_tools->setEnabled(id, fees);
}

// ---- ConvJPEG and SaveDoc ----

bool dDrawView::ComposeUnshown(const dDrawViewRequest& request) {
    // The part of ViewDlg that needs no window: no tools are set up and nothing is shown. After a
    // false result the caller still has to end the operation, as openSheet has already replaced
    // the view's state.
    if (!openSheet(request, request.Type))
        return false;
    LoadImagePublishFlags();
    m_syubetu = m_row[u"種別"].value().toInt();
    CreateSheetDocument(m_drawTypes);
    ComposeSheet();
    return true;
}

// Returns what the chosen save method returns, or an empty string when the property has no row.
// Both ways out call endHidden, without which the clean-up of finishClose would not run and the
// view would stay in memory.
QString dDrawView::ConvJPEG(const dDrawViewRequest& request, int widthPixel, int heightPixel, bool convPdf,
                            bool placement) {
    if (!ComposeUnshown(request)) {
        endHidden();
        return QString();
    }
    QString path = ImageObject().ImagePath(request.Number, 3, request.Class, PublishFlag::No, 0);
    QString result;
    if (convPdf) {
        // A placement PDF goes to another folder by exchanging this part of the path; a path
        // without it stays as it is.
        if (placement)
            path.replace(QStringLiteral("Jpeg\\3\\"), QStringLiteral("Placement\\pdf\\"));
        const int dot = path.lastIndexOf(u'.');
        const int slash = path.lastIndexOf(u'\\');
        // Cuts an extension only if the dot lies in the file name: a.b\77 has its dot at 1 and its
        // backslash at 3, so it becomes a.b\77.pdf, while a\77.jpg loses .jpg first.
        if (dot > slash)
            path = path.left(dot);
        path += QStringLiteral(".pdf");
        result = SavePDFFile(path);
    } else {
        result = SaveJPEGFile(path, widthPixel, heightPixel);
    }
    endHidden();
    return result;
}

// Saves the composed pages as a document file. An empty file name selects one in Temp built from
// the Windows user name and the property number, which keeps the files of different users and
// properties apart; for property 120 it ends in _120p3.vp. The path is returned as built, not in
// its native form, and is empty after a failure.
QString dDrawView::SaveDoc(const dDrawViewRequest& request, const QString& fileName) {
    if (!ComposeUnshown(request)) {
        endHidden();
        return QString();
    }
    QString path = fileName;
    if (path.isEmpty())
        path = ImageObject().programFolder() + QStringLiteral("Temp\\") + WindowsUserName() + QStringLiteral("_") +
               QString::number(request.Number) + QStringLiteral("p3.vp");
    const bool saved = m_page->saveDocument(AppEnv::nativePath(path));
    endHidden();
    return saved ? path : QString();
}

// The close at the end of an unshown operation: a shown view is closed with it.
void dDrawView::endHidden() {
    // On a shown view close() does the rest through closeEvent. Otherwise the clean-up and the
    // deletion are started here; deleteLater waits for the event loop, so the calling method can
    // still finish with the object.
    if (isVisible()) {
        close();
        return;
    }
    finishClose();
    deleteLater();
}

// ---- close ----

void dDrawView::closeWith(int result) {
    // finishClose runs before close(), so closeEvent finds m_closed set and keeps this result;
    // otherwise it would replace it with 0.
    m_viewResult = result;
    m_closed = false;
    finishClose();
    close();
}

// Esc reaches this slot in a QDialog; passing it on to close() makes it take the same way as the
// title bar button.
void dDrawView::reject() {
    close();
}

void dDrawView::closeEvent(QCloseEvent* event) {
    // Not yet closed means that the close did not come through closeWith, so the result is 0 and
    // the clean-up is still due.
    if (!m_closed) {
        m_viewResult = 0;
        finishClose();
    }
    // Not QDialog's own: it would reject(), which closes again.
    event->accept();
    QDialog::done(m_viewResult);
}

void dDrawView::finishClose() {
    if (m_closed)
        return;
    // Set before the message boxes below, whose own event loop could bring another close request
    // into this method.
    m_closed = true;
    m_request.DispCode.clear();
    m_request.Edition.clear();
    m_request.DeadlineDate.clear();
    m_request.Symbol = -1;
    m_request.ForceNotDeadline = false;
    m_syubetu = -1;
    // An operation that ran without a window leaves the stored place alone.
    if (isVisible())
        SysLib::SaveWindowPos(this, kPlacementEntry);

    if (m_changed) {
        const int answer = MsgBox::show(QStringLiteral("色、フォントまたは表示設定が変更されています。保存しますか？"),
                                        MsgBox::vbYesNo | MsgBox::vbQuestion, kTitle, this);
        // On yes the settings are saved before DrawScratch is discarded; on no the band is
        // restored and SaveSettings is not called.
        if (answer == int(MsgBox::vbYes)) {
            SaveSettings();
            DrawScratch::discard();
        } else {
            DrawScratch::restoreBand();
        }
    }
    m_changed = false;

    // m_sheetDeleted keeps this write from creating a deleted sheet again. With the bits unchanged
    // nothing is written here, so merely looking at a sheet leaves its file as it was.
    if (m_layout && !m_sheetDeleted && m_layout->Options() != m_optionBits) {
        m_layout->setOptions(m_optionBits);
        m_layout->setFeeExtension(m_feeExtension);
        try {
            m_layout->WriteDrawFile();
        } catch (const AppError& e) {
            MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\nエラー詳細：") +
                             e.description(),
                         MsgBox::vbExclamation, kTitle, this);
        }
    }
    // The identifier choice of the run goes to the selected data set's SysCfg<n>.ini.
    SettingsFile(SettingsPaths::sysCfgFile())
        .writeNumber(QStringLiteral("Option"), QStringLiteral("BukkenDiscernment"), ConfigSetting.BukkenDiscernment);
    // Released after the writing above, which still needs m_layout.
    m_doc.reset();
    m_layout.reset();
    mShellKt::CloseObjects(m_row);
}

// ---- window events ----

bool dDrawView::eventFilter(QObject* watched, QEvent* event) {
    // Right button released with Shift, Ctrl and Alt over the status bar of the full
    // modal view: shows or hides the save-as sub-menu and the layout file tool.
    if (watched == m_status && event->type() == QEvent::MouseButtonRelease && m_viewStyles == 0) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        // The mask ignores other modifiers, such as the keypad flag, but Shift, Ctrl and Alt must
        // all be held. The two tools are toggled separately, each from its own present state.
        if (mouse->button() == Qt::RightButton && (mouse->modifiers() & all) == all)
            for (const QString& id : {QStringLiteral("ID_AsSave_Menu"), QStringLiteral("ID_Debug")})
                if (QAction* a = m_tools->tool(id))
                    a->setVisible(!a->isVisible());
    }
    return QDialog::eventFilter(watched, event);
}

void dDrawView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange arrives both on gaining and on losing the activation, hence the
    // isActiveWindow test. Styles 0 and 2 are the modal ones and are left out.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_viewStyles != 0 && m_viewStyles != 2)
        raise();
}


// ---- the unshown outputs for other modules ----

namespace ISheetOutput {

// Works on the shared view object, which is created if none exists, so it must run in the GUI
// thread. A view already on screen is taken over for this sheet and closed at the end.
QString ConvJPEG(const dDrawViewRequest& sheet, int widthPixel, int heightPixel, bool pdf, bool placement) {
    return dDrawView::instance().ConvJPEG(sheet, widthPixel, heightPixel, pdf, placement);
}

// Uses the same shared object under the same conditions; an empty result means that no file was
// saved.
QString SaveDoc(const dDrawViewRequest& sheet, const QString& fileName) {
    return dDrawView::instance().SaveDoc(sheet, fileName);
}

} // namespace ISheetOutput
