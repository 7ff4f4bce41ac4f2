#include "sheet/dDrawView.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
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
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintPreview.h"
#include "sheet/DrawDocSettings.h"
#include "sheet/DrawScratch.h"
#include "sheet/ISheetOutput.h"
#include "sheet/viewer/SheetPatterns.h"
#include "ui/ToolBar.h"
#include "ui/WindowRegistry.h"

namespace {

constexpr int kPlacementEntry = 45;
constexpr int kMinWidth = 500;
constexpr int kMinHeight = 480;

const QString kTitle = QStringLiteral("図面表示");

// The prefix of the image-choice tool of a slot ("" for a slot no menu offers).
QString choiceToolPrefix(int slot) {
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

void dDrawView::registerWindow() {
    WindowRegistry::registerFactory<dDrawViewRequest>(
        [](const FeatureRequest&, const dDrawViewRequest& request) -> QWidget* {
            dDrawView& view = instance();
            QPointer<dDrawView> guard(&view);
            view.ViewDlg(request);
            return guard && guard->isVisible() ? guard.data() : nullptr;
        });
}

dDrawView& dDrawView::instance() {
    if (s_instance == nullptr)
        s_instance = new dDrawView();
    return *s_instance;
}

dDrawView* dDrawView::loaded() { return s_instance; }

dDrawView::dDrawView() : QDialog(nullptr) {
    setObjectName(QStringLiteral("dDrawView"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    m_page = new PageDocument(this);
    m_page->setObjectName(QStringLiteral("VSPrinter1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildTools();
    layout->setMenuBar(m_tools->menuBar());
    layout->addWidget(m_tools->band());
    auto* second = new QToolBar(this);
    second->setObjectName(QStringLiteral("ToolBar2"));
    for (const QString& id : {QStringLiteral("ID_Print"), QStringLiteral("ID_AsSave"), QStringLiteral("ID_Mail"),
                              QStringLiteral("ID_Refresh"), QStringLiteral("ID_Zoom_Page")})
        second->addAction(m_tools->tool(id));
    layout->addWidget(second);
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
    m_status->addWidget(m_numberPanel);
    m_status->addWidget(m_drawPanel, 1);
    layout->addWidget(m_status);

    SysLib::RestoreWindowPos(this, kPlacementEntry, kMinWidth, kMinHeight);
    mShellKt::OpenMainDatabase(m_db);
}

dDrawView::~dDrawView() {
    m_doc.reset();
    mShellKt::CloseObjects(m_row, m_db);
    if (s_instance == this)
        s_instance = nullptr;
}

void dDrawView::buildTools() {
    m_tools = new ToolBar(QStringLiteral("SSActiveToolBars1"), this);
    ToolBar& t = *m_tools;
    const QString file = QStringLiteral("ID_File_Menu");
    t.addMenuHeading(file, QStringLiteral("ファイル(&F)"));
    t.addTool(file, QStringLiteral("ID_Print"), QStringLiteral("印刷(&P)"));
    t.addTool(file, QStringLiteral("ID_AsSave"), QStringLiteral("名前を付けて保存(&A)"));
    t.addTool(file, QStringLiteral("ID_Mail"), QStringLiteral("メール送信(&M)"));
    t.addSeparator(file);
    t.addTool(file, QStringLiteral("ID_Delete"), QStringLiteral("図面削除(&D)"));
    t.addSeparator(file);
    t.addTool(file, QStringLiteral("ID_Close"), QStringLiteral("閉じる(&X)"));

    const QString edit = QStringLiteral("ID_Edit_Menu");
    t.addMenuHeading(edit, QStringLiteral("編集(&E)"));
    t.addTool(edit, QStringLiteral("ID_Relocate"), QStringLiteral("図面作成(&R)"));
    t.addTool(edit, QStringLiteral("ID_Edit"), QStringLiteral("会社帯設定(&C)"));
    t.addTool(edit, QStringLiteral("ID_DrawSet"), QStringLiteral("表示設定(&S)"));
    t.addTool(edit, QStringLiteral("ID_Refresh"), QStringLiteral("最新の情報に更新(&U)"));

    const QString color = QStringLiteral("ID_Color_Menu");
    t.addMenuHeading(color, QStringLiteral("色(&C)"));
    t.addTool(color, QStringLiteral("ID_Color_Item"), QStringLiteral("項目"));
    t.addTool(color, QStringLiteral("ID_Color_Rent"), QStringLiteral("賃料"));
    t.addTool(color, QStringLiteral("ID_Color_Pay"), QStringLiteral("価格・賃料"));
    const QString font = QStringLiteral("ID_Font_Menu");
    t.addMenuHeading(font, QStringLiteral("フォント(&N)"));
    t.addTool(font, QStringLiteral("ID_Font_Item"), QStringLiteral("項目"));
    t.addTool(font, QStringLiteral("ID_Font_Rent"), QStringLiteral("賃料"));
    t.addTool(font, QStringLiteral("ID_Font_Pay"), QStringLiteral("価格・賃料"));
    const QString fontColor = QStringLiteral("ID_FontColor_Menu");
    t.addMenuHeading(fontColor, QStringLiteral("会社帯(&B)"));
    t.addTool(fontColor, QStringLiteral("ID_FontColor_Company"), QStringLiteral("会社帯の色"));
    t.addTool(fontColor, QStringLiteral("ID_Font_Company"), QStringLiteral("会社帯のフォント"));

    const QString option = QStringLiteral("ID_Option");
    t.addMenuHeading(option, QStringLiteral("業者向け(&O)"));
    const QStringList optionIds = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2"),
                                   QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                                   QStringLiteral("ID_Option_Fee3")};
    const QStringList optionCaptions = {QStringLiteral("物件名表示"), QStringLiteral("住所２表示"),
                                        QStringLiteral("手数料（借主）"), QStringLiteral("手数料（客付）"),
                                        QStringLiteral("手数料（広告）")};
    for (int i = 0; i < optionIds.size(); ++i)
        t.addTool(option, optionIds[i], optionCaptions[i])->setCheckable(true);

    const QStringList ids = imageChoiceTools(), captions = imageChoiceCaptions();
    for (int menu = 1; menu <= 2; ++menu) {
        const QString popup = QStringLiteral("ID_Select_Menu%1").arg(menu);
        t.addMenuHeading(popup, menu == 1 ? QStringLiteral("画像１(&1)") : QStringLiteral("画像２(&2)"));
        for (int i = 0; i < ids.size(); ++i)
            t.addTool(popup, ids[i] + QStringLiteral("_%1").arg(menu), captions[i])->setCheckable(true);
    }

    const QString view = QStringLiteral("ID_View_Menu");
    t.addMenuHeading(view, QStringLiteral("表示(&V)"));
    t.addTool(view, QStringLiteral("ID_Zoom_Page"), QStringLiteral("ページ全体(&P)"))->setCheckable(true);
    t.addSeparator(view);
    t.addTool(view, QStringLiteral("ID_DiscernmentView_1"), QStringLiteral("識別番号を中央に表示"))->setCheckable(true);
    t.addTool(view, QStringLiteral("ID_DiscernmentView_2"), QStringLiteral("識別番号を右上に表示"))->setCheckable(true);

    t.addWidgetTool(QStringLiteral("ID_Pattern_Label"), new QLabel(QStringLiteral("パターン："), this));
    auto* patterns = new QComboBox(this);
    patterns->setObjectName(QStringLiteral("cobPatternSet"));
    patterns->setMinimumContentsLength(12);
    t.addWidgetTool(QStringLiteral("ID_PatternSet"), patterns);
    t.addBandSeparator();
    t.addWidgetTool(QStringLiteral("ID_Deadline_Label"), new QLabel(QStringLiteral("広告有効期限："), this));
    auto* deadline = new QLineEdit(this);
    deadline->setObjectName(QStringLiteral("txtDeadline"));
    deadline->setMaximumWidth(110);
    t.addWidgetTool(QStringLiteral("ID_Deadline"), deadline);
    t.addBandSeparator();
    t.addWidgetTool(QStringLiteral("ID_Discernment_Label"), new QLabel(QStringLiteral("識別："), this));
    auto* discernment = new QComboBox(this);
    discernment->setObjectName(QStringLiteral("cobDiscernment"));
    discernment->addItems({QStringLiteral("物件番号"), QStringLiteral("物件コード")});
    t.addWidgetTool(QStringLiteral("ID_Discernment_Combo"), discernment);
    connect(discernment, &QComboBox::currentIndexChanged, this, [](int index) {
        if (index >= 0)
            ConfigSetting.BukkenDiscernment = static_cast<std::int16_t>(index);
    });
    connect(m_tools, &ToolBar::toolClick, this, [this](const QString& id) {
        if (id == u"ID_Close")
            closeWith(0);
    });
}

// ---- the opening of the three operations ----

bool dDrawView::openSheet(const dDrawViewRequest& request, int types) {
    m_request = request;
    m_drawTypes = types;
    m_closed = false;
    m_sheetDeleted = false;
    m_layout = std::make_unique<cDrawObject>();
    m_layout->setAPLSourcePath(ImageObject().programFolder());
    m_layout->setFileName(ImageObject().DrawPath(request.Number));
    m_layout->ReadDrawFile(false);
    m_optionBits = m_layout->Options();
    m_feeExtension = m_layout->FeeExtension();

    mShellKt::CloseObjects(m_row);
    const QString table = request.Class == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件");
    m_row = m_db.openRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 物件番号=?"),
                               ldb::RecordsetKind::Snapshot, 0, {request.Number});
    return !m_row.eof();
}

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

void dDrawView::CheckSheetRecord() {
    try {
        if (ImageTable::PhotoRecord_Check(m_request.Number, PublishFlag::No, 0, 3) != int(MsgBox::vbYes))
            return;
        QWidget* owner = m_request.Owner.data();
        if (!owner)
            return;
        const QMetaObject* meta = owner->metaObject();
        if (meta->indexOfMethod("UpdateGazouCode(int,int,int,QString,QString)") >= 0)
            QMetaObject::invokeMethod(owner, "UpdateGazouCode", Qt::DirectConnection, Q_ARG(int, m_request.Number),
                                      Q_ARG(int, 3), Q_ARG(int, m_request.Class), Q_ARG(QString, QStringLiteral("0")),
                                      Q_ARG(QString, QStringLiteral("図面レコード更新")));
        else if (meta->indexOfMethod("UpdateGazouCode(int,int,int,QString,QString,bool)") >= 0)
            QMetaObject::invokeMethod(owner, "UpdateGazouCode", Qt::DirectConnection, Q_ARG(int, m_request.Number),
                                      Q_ARG(int, 3), Q_ARG(int, m_request.Class), Q_ARG(QString, QStringLiteral("0")),
                                      Q_ARG(QString, QStringLiteral("図面レコード更新")), Q_ARG(bool, false));
    } catch (const AppError& e) {
        MsgBox::show(QStringLiteral("エラー番号：") + QString::number(e.number()) + QStringLiteral("\nエラー詳細：") +
                         e.description(),
                     MsgBox::vbExclamation, QString(), this);
    }
}

// ---- ViewDlg ----

int dDrawView::ViewDlg(const dDrawViewRequest& request) {
    m_viewStyles = request.Style;
    if (!openSheet(request, request.Type))
        return m_viewResult;
    if (request.Owner && request.Owner->objectName() == u"fEstMastEx")
        CheckSheetRecord();
    LoadImagePublishFlags();
    if (ConfigSetting.BCodeMode == 0)
        ConfigSetting.BukkenDiscernment = 0;
    m_syubetu = m_row[u"種別"].value().toInt();
    CreateSheetDocument(m_drawTypes);
    RecomposeSheet();
    setupTools();

    m_numberPanel->setText(ConfigSetting.BukkenDiscernment == 1
                               ? QStringLiteral("物件ｺｰﾄﾞ : ") + request.DispCode
                               : QStringLiteral("物件番号 : ") + QString::number(request.Number));
    m_drawPanel->setText(QStringLiteral("図面ﾌｧｲﾙ : ") + ImageObject().DrawName(request.Number));
    setWindowTitle(request.DispCode.isEmpty() ? kTitle : kTitle + QStringLiteral(" - ") + request.DispCode);

    const bool modal = request.Style == 0 || request.Style == 2;
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                            Qt::WindowMinMaxButtonsHint;
    if (request.StayOnTop || !modal)
        flags |= Qt::WindowStaysOnTopHint;
    if (windowFlags() != flags)
        setWindowFlags(flags);
    QPointer<dDrawView> guard(this);
    if (modal) {
        setModal(true);
        exec();
        return guard ? m_viewResult : 0;
    }
    setModal(false);
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    return m_viewResult;
}

void dDrawView::setupTools() {
    ToolBar& t = *m_tools;
    const int s = m_viewStyles;
    const bool perTsubo = m_drawTypes == 1;
    const bool full = s == 0 || s == 1;
    t.setVisible(QStringLiteral("ID_Print"), s != 4);
    for (const QString& id : {QStringLiteral("ID_Relocate"), QStringLiteral("ID_PatternSet"),
                              QStringLiteral("ID_Pattern_Label")})
        t.setVisible(id, s == 0 && !perTsubo);
    if (auto* second = findChild<QToolBar*>(QStringLiteral("ToolBar2")))
        second->setVisible(full);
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
    t.setEnabled(QStringLiteral("ID_AsSave"), !propertyOnly);
    t.setEnabled(QStringLiteral("ID_Mail"), !propertyOnly);

    const QString picture = m_optionBits == 0    ? QStringLiteral("ID_NOCHK_ENABLE_FLAT")
                            : m_optionBits == 31 ? QStringLiteral("ID_CHK_ENABLE_FLAT")
                                                 : QStringLiteral("ID_CHK_DISABLE_FLAT");
    if (QAction* option = t.tool(QStringLiteral("ID_Option"))) {
        option->setIcon(QIcon(QStringLiteral(":/sheetview/") + picture));
        option->setData(picture);
    }
    const QStringList optionIds = {QStringLiteral("ID_Option_Bukken"), QStringLiteral("ID_Option_Address2"),
                                   QStringLiteral("ID_Option_Fee"), QStringLiteral("ID_Option_Fee2"),
                                   QStringLiteral("ID_Option_Fee3")};
    for (int bit = 0; bit < optionIds.size(); ++bit)
        if (QAction* a = t.tool(optionIds[bit]))
            a->setChecked(((m_optionBits >> bit) & 1) != 0);
    UpdateFeeOptionTools();

    if (auto* combo = qobject_cast<QComboBox*>(t.toolWidget(QStringLiteral("ID_PatternSet")))) {
        combo->clear();
        ldb::Database db = m_db;
        int selected = -1;
        for (const SheetPatterns::Pattern& pattern : SheetPatterns::userPatterns(db, m_syubetu)) {
            combo->addItem(pattern.name);
            if (pattern.isDefault)
                selected = combo->count() - 1;
        }
        combo->setCurrentIndex(selected);
    }
    UpdateDeadlineTools();
    if (QAction* zoom = t.tool(QStringLiteral("ID_Zoom_Page")))
        zoom->setChecked(true);
    CheckImageChoiceTools();
    if (auto* combo = qobject_cast<QComboBox*>(t.toolWidget(QStringLiteral("ID_Discernment_Combo"))))
        combo->setCurrentIndex(ConfigSetting.BukkenDiscernment == 1 ? 1 : 0);
    if (QAction* a = t.tool(QStringLiteral("ID_DiscernmentView_1")))
        a->setChecked(ConfigSetting.DiscernmentView == 0);
    if (QAction* a = t.tool(QStringLiteral("ID_DiscernmentView_2")))
        a->setChecked(ConfigSetting.DiscernmentView == 1);
}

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

bool dDrawView::DeadlineShown() const {
    return m_doc && ((m_doc->Extend() >> 2) & 1) != 0;
}

void dDrawView::UpdateDeadlineTools() {
    if (auto* edit = qobject_cast<QLineEdit*>(m_tools->toolWidget(QStringLiteral("ID_Deadline"))))
        edit->setText(m_request.DeadlineDate);
    const bool shown = DeadlineShown();
    m_tools->setVisible(QStringLiteral("ID_Deadline"), shown);
    m_tools->setVisible(QStringLiteral("ID_Deadline_Label"), shown);
}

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
    if (!openSheet(request, request.Type))
        return false;
    LoadImagePublishFlags();
    m_syubetu = m_row[u"種別"].value().toInt();
    CreateSheetDocument(m_drawTypes);
    ComposeSheet();
    return true;
}

QString dDrawView::ConvJPEG(const dDrawViewRequest& request, int widthPixel, int heightPixel, bool convPdf,
                            bool placement) {
    if (!ComposeUnshown(request)) {
        endHidden();
        return QString();
    }
    QString path = ImageObject().ImagePath(request.Number, 3, request.Class, PublishFlag::No, 0);
    QString result;
    if (convPdf) {
        if (placement)
            path.replace(QStringLiteral("Jpeg\\3\\"), QStringLiteral("Placement\\pdf\\"));
        const int dot = path.lastIndexOf(u'.');
        const int slash = path.lastIndexOf(u'\\');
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
    if (isVisible()) {
        close();
        return;
    }
    finishClose();
    deleteLater();
}

// ---- close ----

void dDrawView::closeWith(int result) {
    m_viewResult = result;
    m_closed = false;
    finishClose();
    close();
}

void dDrawView::reject() {
    close();
}

void dDrawView::closeEvent(QCloseEvent* event) {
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
    m_closed = true;
    m_request.DispCode.clear();
    m_request.Edition.clear();
    m_request.DeadlineDate.clear();
    m_request.Symbol = -1;
    m_request.ForceNotDeadline = false;
    m_syubetu = -1;
    if (isVisible())
        SysLib::SaveWindowPos(this, kPlacementEntry);

    if (m_changed) {
        const int answer = MsgBox::show(QStringLiteral("色、フォントまたは表示設定が変更されています。保存しますか？"),
                                        MsgBox::vbYesNo | MsgBox::vbQuestion, kTitle, this);
        if (answer == int(MsgBox::vbYes)) {
            SaveSettings();
            DrawScratch::discard();
        } else {
            DrawScratch::restoreBand();
        }
    }
    m_changed = false;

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
    m_doc.reset();
    m_layout.reset();
    mShellKt::CloseObjects(m_row);
}

void dDrawView::SaveSettings() {
    if (!m_doc)
        return;
    DrawDocSettings::Save(*m_doc);
    DrawDocSettings::SaveImageChoices({m_imageChoice1, m_imageChoice2});
}

// ---- window events ----

void dDrawView::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_viewStyles != 0 && m_viewStyles != 2)
        raise();
}

void dDrawView::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (windowState() == Qt::WindowNoState && (width() < kMinWidth || height() < kMinHeight))
        resize(std::max(width(), kMinWidth), std::max(height(), kMinHeight));
}

// ---- the unshown outputs for other modules ----

namespace ISheetOutput {

QString ConvJPEG(const dDrawViewRequest& sheet, int widthPixel, int heightPixel, bool pdf, bool placement) {
    return dDrawView::instance().ConvJPEG(sheet, widthPixel, heightPixel, pdf, placement);
}

QString SaveDoc(const dDrawViewRequest& sheet, const QString& fileName) {
    return dDrawView::instance().SaveDoc(sheet, fileName);
}

} // namespace ISheetOutput
