// The map window's local-information panel: the list of points, the add and edit
// modes, the unsaved-input rule, registering, updating, moving and deleting a point,
// and the category icons of Html\option\.

#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUuid>
#include <QVBoxLayout>
#include <optional>

#include <charconv>
#include <limits>

#include "core/dialogs/IconPicture.h"
#include "core/log/ErrorInfo.h"
#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_numbers.h"
#include "map/IMapLinks.h"
#include "map/MapPointTable.h"
#include "map/fPAtlasMaps.h"
#include "platform/controls/MouseInput.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/os/SafeFile.h"
#include "platform/vb/AppError.h"
#include "ui/Twips.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"

namespace {

const QString kTitle = QStringLiteral("地域情報");
// The list's columns, in order: key, width (twips), shown.
struct Column {
    // Serves twice: as the key that ColIndex looks up and as the heading text in row 0. Renaming a
    // column therefore means changing the literals used for it in the row code below as well.
    const char16_t* key;
    int width;
    bool shown;
};
// The hidden columns are the panel's working copy of a point: loadLocalinfoRow fills the edit
// boxes from them without going back to the database. ReadLocalinfoPoints builds its row texts by
// position in this same order, so adding or moving a column here means changing that block too.
const Column kColumns[] = {{u"ID", 675, false},     {u"公開", 645, true},    {u"分類ID", 900, false},
                           {u"分類", 960, true},    {u"名称", 1845, true},   {u"コメント", 900, false},
                           {u"緯度", 900, false},   {u"経度", 900, false}};

// A degree text: at most 15 significant digits, no trailing zeros ("139.767"), as
// QString::number(value, 'g', 15) writes it, without its cost per call (the list
// writes two per point).
QString degreeText(double value) {
    // Fifteen significant digits with a sign, a point and an exponent stay well below 32
    // characters. std::to_chars writes no terminating zero, so the length has to come from the end
    // pointer.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    return QString::fromLatin1(buffer, int(end - buffer));
}

// Turns the map's integer unit back into the text the coordinate boxes hold. A degree is 3,600,000
// milli-arc-seconds, so 503161200 gives 139.767.
QString mapDegreeText(std::int32_t milliArcSec) {
    return degreeText(mShellKt::RoundUp(mPAtlasHelper::MilliArcSecToDegree(milliArcSec), 8));
}

// Tag holds the last loaded or stored value of a control, and IsLocalinfoModified compares the
// control with it. A control that was never tagged gives an empty string, which reads as 0 where
// the tag is taken as a number.
QString tag(const QObject* o) { return o->property("Tag").toString(); }
void setTag(QObject* o, const QString& value) { o->setProperty("Tag", value); }

void showDbError(const AppError& e, const QString& title, QWidget* parent) {
    MsgBox::show(QString::number(e.number()) + QLatin1Char('\n') + e.description(), MsgBox::vbCritical, title, parent);
}

// Apostrophes and double quotes never stay in a name or comment.
void dropQuotes(QLineEdit* box) {
    // Runs from the box's own textChanged signal, so the setText below brings it in once more. The
    // second pass finds nothing to remove and stops there; without the comparison before setText
    // the box would be rewritten on every change. Typing O'Hara leaves OHara.
    QString text = box->text();
    text.remove(u'\'');
    text.remove(u'"');
    if (text != box->text())
        box->setText(text);
}

} // namespace

void fPAtlasMaps::buildLocalinfoPanel() {
    // The frame must already have a QVBoxLayout and its caption label when this runs. The cast is
    // unchecked, and the title label is written to by ShowLocalinfoAddMode at the end of this
    // method.
    auto* v = static_cast<QVBoxLayout*>(frLocalinfoTools->layout());
    m_localinfoTitle = frLocalinfoTools->findChild<QLabel*>(QStringLiteral("pnlLocalinfoToolsCaption"));
    auto* pnlLocalinfo = new QWidget(frLocalinfoTools);
    pnlLocalinfo->setObjectName(QStringLiteral("pnlLocalinfo"));
    auto* row = new QHBoxLayout(pnlLocalinfo);
    row->setContentsMargins(0, 0, 0, 0);
    rbnLocalinfoEdit = new QToolButton(pnlLocalinfo);
    rbnLocalinfoEdit->setObjectName(QStringLiteral("rbnLocalinfoEdit"));
    // The checked state of this button is the mode itself: checked means adding a new point,
    // unchecked means editing a listed one. localinfoAddMode reads it directly and no separate
    // flag is kept.
    rbnLocalinfoEdit->setCheckable(true);
    rbnLocalinfoEdit->setChecked(true);
    pbLocalinfoUpdate = new QPushButton(pnlLocalinfo);
    pbLocalinfoUpdate->setObjectName(QStringLiteral("pbLocalinfoUpdate"));
    pbLocalinfoDelete = new QPushButton(QStringLiteral(" 削除"), pnlLocalinfo);
    pbLocalinfoDelete->setObjectName(QStringLiteral("pbLocalinfoDelete"));
    row->addWidget(rbnLocalinfoEdit);
    row->addWidget(pbLocalinfoUpdate);
    row->addWidget(pbLocalinfoDelete);
    v->addWidget(pnlLocalinfo);

    const auto labelled = [this](const QString& labelName, const QString& text, QLineEdit* box, QVBoxLayout* into) {
        auto* l = new QLabel(text, frLocalinfoTools);
        l->setObjectName(labelName);
        into->addLayout(captionAbove(l, box));
    };
    const auto edit = [this](const QString& name) {
        auto* box = new QLineEdit(frLocalinfoTools);
        box->setObjectName(name);
        // The window sees the events of these boxes before the boxes do.
        box->installEventFilter(this);
        return box;
    };
    txtLocalinfoName = edit(QStringLiteral("txtLocalinfoName"));
    txtLocalinfoComment = edit(QStringLiteral("txtLocalinfoComment"));
    // textChanged also fires for text set by the program, so names and comments loaded from the
    // list are stripped of quotes in the same way as typed ones.
    for (QLineEdit* box : {txtLocalinfoName, txtLocalinfoComment})
        connect(box, &QLineEdit::textChanged, this, [box] { dropQuotes(box); });
    // frLocalinfo(0): name, comment and the publish box.
    auto* frPoint = new QFrame(frLocalinfoTools);
    frPoint->setObjectName(QStringLiteral("frLocalinfo(0)"));
    // The divisor for the right margin is held at 1 or more so that the division cannot fail. At
    // 15 twips per pixel, 90 twips become 6 pixels.
    auto* pointRows = new QVBoxLayout(frPoint);
    // the name and comment reach, and the publish box stands, 90 twips from the frame's right edge
    pointRows->setContentsMargins(0, 0, 90 / std::max<int>(1, TwipsPerPixel), 0);
    labelled(QStringLiteral("labLocalinfoName"), QStringLiteral("名称"), txtLocalinfoName, pointRows);
    labelled(QStringLiteral("labLocalinfoDesxript"), QStringLiteral("公開コメント"), txtLocalinfoComment, pointRows);
    chkLocalinfo = new QCheckBox(QStringLiteral("Googleマップに公開する"), frPoint);
    chkLocalinfo->setObjectName(QStringLiteral("chkLocalinfo"));
    pointRows->addWidget(chkLocalinfo, 0, Qt::AlignRight);
    v->addWidget(frPoint);

    auto* tabs = new QTabWidget(frLocalinfoTools);
    tabs->setObjectName(QStringLiteral("SSActiveTabs1"));
    auto* category = new QWidget(tabs);
    category->setObjectName(QStringLiteral("frLocalinfo(1)"));
    // Captions in the first column, each level with the first button of its row: the
    // picture's beside 画像読込, the category's beside its list and 設定.
    auto* cg = new QGridLayout(category);
    cg->setContentsMargins(4, 4, 4, 4);
    auto* labPicture = new QLabel(QStringLiteral("画像"), category);
    labPicture->setObjectName(QStringLiteral("labPicture"));
    auto* labCategory = new QLabel(QStringLiteral("分類"), category);
    labCategory->setObjectName(QStringLiteral("labCategory"));
    cobCategory = new QComboBox(category);
    cobCategory->setObjectName(QStringLiteral("cobCategory"));
    cobCategory->setMaxVisibleItems(16);
    imgCategoryIcon = new QLabel(category);
    imgCategoryIcon->setObjectName(QStringLiteral("imgCategoryIcon"));
    imgCategoryIcon->setFixedSize(32, 32);
    picLocalinfo = new QLabel(category);
    picLocalinfo->setObjectName(QStringLiteral("picLocalinfo"));
    // 120 x 90 where the pane has room, narrower in the least pane beside the captions
    // and the buttons; a picture is fitted to the box's size when it is drawn.
    picLocalinfo->setMinimumSize(96, 90);
    picLocalinfo->setMaximumSize(120, 90);
    picLocalinfo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picLocalinfo->setAlignment(Qt::AlignCenter);
    picLocalinfo->setAcceptDrops(true);
    picLocalinfo->setFrameStyle(QFrame::NoFrame);
    picLocalinfo->setFocusPolicy(Qt::StrongFocus);  // a stop of the window's tab order
    picLocalinfo->setMouseTracking(true);  // its look follows every move over it
    picLocalinfo->installEventFilter(this);
    auto* pbPictureOpen = new QPushButton(QStringLiteral(" 画像読込"), category);
    pbPictureOpen->setObjectName(QStringLiteral("pbPictureOpen"));
    auto* pbPictureClear = new QPushButton(QStringLiteral(" 画像クリア"), category);
    pbPictureClear->setObjectName(QStringLiteral("pbPictureClear"));
    cg->addWidget(labPicture, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    cg->addWidget(picLocalinfo, 0, 1, 3, 1, Qt::AlignTop);
    cg->addWidget(pbPictureOpen, 0, 2);
    cg->addWidget(pbPictureClear, 1, 2);
    // The picture spans rows 0 to 2 while the two buttons take rows 0 and 1. Giving the spare
    // height to row 2 keeps the buttons together at the top instead of spreading them along the
    // picture.
    cg->setRowStretch(2, 1);
    auto* categoryRow = new QHBoxLayout;
    categoryRow->addWidget(cobCategory, 1);
    categoryRow->addWidget(imgCategoryIcon);
    auto* pbCategory = new QPushButton(QStringLiteral(" 設定"), category);
    pbCategory->setObjectName(QStringLiteral("pbCategory"));
    // Decided once, when the panel is built. pbCategory_Click asks for the instance again before
    // it uses it.
    pbCategory->setEnabled(IMapLinks::instance() != nullptr);
    categoryRow->addWidget(pbCategory);
    connect(pbCategory, &QPushButton::clicked, this, &fPAtlasMaps::pbCategory_Click);
    cg->addWidget(labCategory, 3, 0, Qt::AlignLeft | Qt::AlignVCenter);
    cg->addLayout(categoryRow, 3, 1, 1, 2);
    cg->setColumnStretch(1, 1);
    // Passing true makes pictureTarget settle on a file name even if the point has no picture yet.
    // Whether that file exists then selects between editing the present picture and choosing a new
    // one. The same function is kept in m_openPicture, so a click on the picture box and the
    // button behave alike.
    const auto openPicture = [this] {
        const QString target = pictureTarget(true);
        OpenLocalinfoPicture(QFileInfo::exists(AppEnv::nativePath(target)), target, QString());
    };
    connect(pbPictureOpen, &QPushButton::clicked, this, openPicture);
    connect(pbPictureClear, &QPushButton::clicked, this, &fPAtlasMaps::pbPictureClear_Click);
    m_openPicture = openPicture;
    tabs->addTab(category, QStringLiteral("画像・分類"));
    // From here on each change of the selected index reloads the icon. Code that blocks the combo
    // box's signals, or that may set the index it already has, must refresh the icon itself.
    connect(cobCategory, &QComboBox::currentIndexChanged, this, &fPAtlasMaps::showCategoryIcon);

    auto* position = new QWidget(tabs);
    position->setObjectName(QStringLiteral("frLocalinfo(2)"));
    auto* pg = new QGridLayout(position);
    const auto coordinate = [this, parent = position](const QString& name) { return coordinateBox(parent, name); };
    txtLocalinfoLat = coordinate(QStringLiteral("txtLocalinfoLat"));
    txtLocalinfoLong = coordinate(QStringLiteral("txtLocalinfoLong"));
    const auto button = [position](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, position);
        b->setObjectName(name);
        return b;
    };
    pbLocalinfoCurrent = button(QStringLiteral("pbLocalinfoCurrent"), QStringLiteral(" ｸﾘｯｸ位置取得"));
    pbLocalinfoMove = button(QStringLiteral("pbLocalinfoMove"), QStringLiteral(" 移動"));
    pbLocalinfoChange = button(QStringLiteral("pbLocalinfoChange"), QStringLiteral(" 変更"));
    labLocalinfoConfirm = new QLabel(QStringLiteral("<u>このポイントをGoogleマップで確認</u>"), position);
    labLocalinfoConfirm->setObjectName(QStringLiteral("labLocalinfoConfirm"));
    labLocalinfoConfirm->installEventFilter(this);
    const auto caption = [position](const QString& name, const QString& text) {
        auto* l = new QLabel(text, position);
        l->setObjectName(name);
        return l;
    };
    pg->addWidget(caption(QStringLiteral("labLocalinfoLat"), QStringLiteral("緯度")), 0, 0);
    pg->addWidget(txtLocalinfoLat, 0, 1);
    pg->addWidget(caption(QStringLiteral("labLocalinfoLong"), QStringLiteral("経度")), 1, 0);
    pg->addWidget(txtLocalinfoLong, 1, 1);
    pg->addWidget(pbLocalinfoCurrent, 2, 0, 1, 2);
    pg->addWidget(pbLocalinfoMove, 3, 0);
    pg->addWidget(pbLocalinfoChange, 3, 1);
    pg->addWidget(labLocalinfoConfirm, 4, 0, 1, 2);
    tabs->addTab(position, QStringLiteral("緯度・経度"));
    v->addWidget(tabs);

    vfLocalinfo = new FlexGrid(QStringLiteral("vfLocalinfo"), frLocalinfoTools);
    vfLocalinfo->setCols(int(std::size(kColumns)));
    // Row 0 is the heading row, so one row means an empty list. Points start at row 1, and Rows()
    // is the number of points plus one.
    vfLocalinfo->setRows(1);
    vfLocalinfo->setSelectionMode(FlexGrid::SelByRow);
    for (int c = 0; c < int(std::size(kColumns)); ++c) {
        const QString key = QString::fromUtf16(kColumns[c].key);
        vfLocalinfo->setColKey(c, key);
        vfLocalinfo->setTextMatrix(0, c, key);
        vfLocalinfo->setColWidth(c, kColumns[c].width);
        vfLocalinfo->setColHidden(c, !kColumns[c].shown);
    }
    // A Boolean column: its check box stands centred.
    vfLocalinfo->setColDataType(vfLocalinfo->ColIndex(QStringLiteral("公開")), FlexGrid::DTBoolean);
    vfLocalinfo->setColAlignment(vfLocalinfo->ColIndex(QStringLiteral("公開")), 4);
    v->addWidget(vfLocalinfo, 1);

    // The click has already flipped the button when this runs, so checked is the new state.
    // Unchecked means add mode was pressed again, and the press is undone. Checked means the user
    // is leaving edit mode, and localinfoAddMode already answers true, which is why the edit sense
    // is passed on as a fixed true. setChecked does not emit clicked, so putting the button back
    // does not re-enter this handler.
    connect(rbnLocalinfoEdit, &QToolButton::clicked, this, [this](bool checked) {
        if (!checked) {
            rbnLocalinfoEdit->setChecked(true);  // add mode stays pressed
            return;
        }
        // Leaving edit mode: the question of the edit mode.
        if (!askLocalinfoUnsaved(true)) {
            rbnLocalinfoEdit->setChecked(false);  // stays in edit mode
            return;
        }
        enterLocalinfoAddMode();
    });
    // The row under the mouse may be the heading or no row at all; loadLocalinfoRow turns such
    // numbers away.
    connect(vfLocalinfo, &FlexGrid::DblClick, this, [this] { loadLocalinfoRow(vfLocalinfo->MouseRow()); });
    connect(pbLocalinfoUpdate, &QPushButton::clicked, this, &fPAtlasMaps::pbLocalinfoUpdate_Click);
    connect(pbLocalinfoDelete, &QPushButton::clicked, this, &fPAtlasMaps::pbLocalinfoDelete_Click);
    connect(pbLocalinfoCurrent, &QPushButton::clicked, this, &fPAtlasMaps::pbLocalinfoCurrent_Click);
    connect(pbLocalinfoMove, &QPushButton::clicked, this, &fPAtlasMaps::pbLocalinfoMove_Click);
    connect(pbLocalinfoChange, &QPushButton::clicked, this, &fPAtlasMaps::pbLocalinfoChange_Click);
    // Has to stay last, because it changes buttons, boxes and the title that are created above.
    // The point list may not have been read yet, in which case the title shows 0.
    ShowLocalinfoAddMode();
}

// ---- categories and icons ---------------------------------------------------------

void fPAtlasMaps::showCategoryIcon() {
    // Icon files are numbered one above the category: category 0, which is 未分類, uses icon 1 and
    // category 4 uses icon 5. An empty selection falls back to icon 1.
    const int index = cobCategory->currentIndex();
    const int icon = index < 0 ? 1 : cobCategory->itemData(index).toInt() + 1;
    imgCategoryIcon->setPixmap(LoadIconPicture(GetCategoryIconPath(icon), true));
}

// The number of a category travels as the item's data and its name as the text, so the rest of the
// panel can work with numbers whatever the display order is. If the database cannot be read, the
// error is shown and the list still holds 未分類, which keeps index 0 valid.
void fPAtlasMaps::fillCategories() {
    // clear and the first addItem both change the current index, and each change would load an
    // icon. The block lasts to the end of the method, so it also covers the setCurrentIndex below.
    const QSignalBlocker block(cobCategory);
    cobCategory->clear();
    cobCategory->addItem(QStringLiteral("未分類"), 0);
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 番号, ランク名称 FROM ランクマスタ WHERE 切替フラグ=10 ORDER BY 表示順位 ASC"),
            ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext())
            cobCategory->addItem(rs[1].text(), qint32(rs[0].toLong()));
        rs.close();
        mShellKt::CloseObjects(db);
    } catch (const AppError& e) {
        showDbError(e, QStringLiteral("取得失敗"), this);
    }
    cobCategory->setCurrentIndex(0);
    showCategoryIcon();  // the list was refilled without its signal
}

void fPAtlasMaps::pbCategory_Click() {
    IMapLinks* links = IMapLinks::instance();
    if (links == nullptr)
        return;
    // The category number is remembered rather than the index, since the dialog is handed the
    // combo box and may leave its rows in another order or without this category. Index 0 and an
    // empty selection both count as number 0.
    const int remembered = cobCategory->currentIndex() > 0 ? cobCategory->currentData().toInt() : 0;
    links->ShowRankMaster(10, QStringLiteral("地域情報分類"), cobCategory);
    // The code below relies on a row 0 that stands for 未分類, so one is added if the list came back
    // empty, and its text is set in either case.
    if (cobCategory->count() == 0)
        cobCategory->addItem(QString(), 0);
    cobCategory->setItemText(0, QStringLiteral("未分類"));
    const auto indexOf = [this](int number) {
        for (int i = 0; i < cobCategory->count(); ++i)
            if (cobCategory->itemData(i).toInt() == number)
                return i;
        return -1;
    };
    // Rows of a category that is gone show as "未分類"; the table keeps them until updated.
    vfLocalinfo->setRedraw(0);
    const int idCol = vfLocalinfo->ColIndex(QStringLiteral("分類ID"));
    const int iconCol = vfLocalinfo->ColIndex(QStringLiteral("分類"));
    // One icon per category number is loaded and shared by all rows that have it. The cache lives
    // for this call only, so icon files changed in the dialog are read again.
    QHash<int, QPixmap> icons;
    for (int r = vfLocalinfo->FixedRows(); r < vfLocalinfo->Rows(); ++r) {
        // The hidden 分類ID cell is set to 0 along with the icon. loadLocalinfoRow looks that number
        // up in the combo box, so a number no longer in the list would not select anything there.
        int id = vfLocalinfo->TextMatrix(r, idCol).toInt();
        if (indexOf(id) < 0) {
            id = 0;
            vfLocalinfo->setTextMatrix(r, idCol, QStringLiteral("0"));
        }
        auto icon = icons.find(id);
        if (icon == icons.end())
            icon = icons.insert(id, LoadIconPicture(GetCategoryIconPath(id + 1), true));
        vfLocalinfo->setCellPicture(r, iconCol, *icon);
    }
    vfLocalinfo->setRedraw(1);
    // If the remembered category was removed, indexOf gives -1 and the selection falls back to
    // index 0. The icon is set directly as well, because setCurrentIndex sends no signal when the
    // index stays the same, although the icon behind it may have changed.
    const int index = std::max(indexOf(remembered), 0);
    cobCategory->setCurrentIndex(index);
    const int iconNumber = cobCategory->itemData(index).toInt() + 1;
    imgCategoryIcon->setPixmap(LoadIconPicture(GetCategoryIconPath(iconNumber), true));
}

QPixmap fPAtlasMaps::LoadIconPicture(const QString& path, bool silent) {
    return IconPicture::load(AppEnv::nativePath(path), silent, this);
}

QString fPAtlasMaps::GetCategoryIconPath(int iconNumber) const {
    const QString folder = ImageObject().programFolder() + QStringLiteral("Html\\option\\");
    const QString name = QStringLiteral("point") + QString::number(iconNumber);
    const QDir dir(AppEnv::nativePath(folder));
    const QStringList found = dir.entryList({name + QStringLiteral(".*")}, QDir::Files, QDir::Name);
    if (!found.isEmpty())
        return folder + found.first();
    const QString created = folder + name + QStringLiteral(".gif");
    QFile::copy(AppEnv::nativePath(folder + QStringLiteral("point1.gif")), AppEnv::nativePath(created));
    return created;
}

// ---- modes and the unsaved-input rule ----------------------------------------------------

bool fPAtlasMaps::localinfoAddMode() const { return rbnLocalinfoEdit->isChecked(); }

// The caller names the sense because the mode button may already have flipped when the question
// arises. In the edit sense the controls are compared with their Tags. In the add sense they are
// compared with the blank form that enterLocalinfoAddMode leaves: no texts, published checked, no
// picture, first category. Latitude and longitude count in neither sense, so a mere click on the
// map never raises the question.
bool fPAtlasMaps::IsLocalinfoModified(bool editSense) const {
    if (m_Loading)
        return false;
    const int category = cobCategory->currentData().toInt();
    // The picture is compared by path: the Tag names the one being shown, m_LocalinfoPicture the
    // one belonging to the point. For the check box the Tag is "1" or "0", so a point loaded as
    // published and then unchecked compares 1 with 0 and counts as changed.
    if (editSense)
        return txtLocalinfoName->text() != tag(txtLocalinfoName) || txtLocalinfoComment->text() != tag(txtLocalinfoComment)
               || tag(chkLocalinfo).toInt() != (chkLocalinfo->isChecked() ? 1 : 0)
               || tag(picLocalinfo) != m_LocalinfoPicture || category != tag(cobCategory).toInt();
    return !(txtLocalinfoName->text().isEmpty() && txtLocalinfoComment->text().isEmpty() && chkLocalinfo->isChecked()
             && tag(picLocalinfo).isEmpty() && cobCategory->currentIndex() == 0);
}

// True tells the caller to go on, false to leave everything as it is. Only Cancel gives false, and
// it is also the default button, so a stray Enter neither stores nor throws away the input. No
// goes on without writing.
bool fPAtlasMaps::askLocalinfoUnsaved(bool edit) {
    if (!IsLocalinfoModified(edit))
        return true;
    const int answer = MsgBox::show(edit ? QStringLiteral("地域情報が変更されています。更新しますか？")
                                         : QStringLiteral("入力された地域情報が登録されていません。登録しますか？"),
                                    MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3, kTitle, this);
    if (answer == MsgBox::vbCancel)
        return false;
    if (answer == MsgBox::vbYes)
        WriteLocalinfoPoint();
    return true;
}

// Changes captions, visibility and write protection only. The mode button and the input are left
// alone; enterLocalinfoAddMode is the full change of mode. The coordinate boxes are read-only here
// because a new point takes its position from the map or from a picture.
void fPAtlasMaps::ShowLocalinfoAddMode() {
    rbnLocalinfoEdit->setText(QStringLiteral(" 追加モード"));
    pbLocalinfoUpdate->setText(QStringLiteral(" この場所を登録する"));
    // The quotient is a width in pixels: 2025 / 15 gives 135, and the shorter caption of the edit
    // mode gets 915 / 15, which is 61.
    pbLocalinfoUpdate->setFixedWidth(2025 / 15);
    for (QWidget* w : {static_cast<QWidget*>(pbLocalinfoDelete), static_cast<QWidget*>(pbLocalinfoChange),
                       static_cast<QWidget*>(pbLocalinfoMove), static_cast<QWidget*>(pbLocalinfoCurrent),
                       static_cast<QWidget*>(labLocalinfoConfirm)})
        w->setVisible(false);
    txtLocalinfoLat->setReadOnly(true);
    txtLocalinfoLong->setReadOnly(true);
    // The count is taken at the moment the mode is shown. Code that adds or removes a point has to
    // show a mode again afterwards for the title to follow.
    m_localinfoTitle->setText(QStringLiteral("　　 地域情報 (")
                              + QString::number(m_LocalinfoPoints ? m_LocalinfoPoints->Count() : 0) + QStringLiteral(" 件)"));
}

// The counterpart of ShowLocalinfoAddMode, and likewise only the look. The buttons that act on a
// stored point appear, and the coordinates may be typed.
void fPAtlasMaps::ShowLocalinfoEditMode() {
    rbnLocalinfoEdit->setText(QStringLiteral(" 編集モード"));
    pbLocalinfoUpdate->setText(QStringLiteral(" 更新"));
    pbLocalinfoUpdate->setFixedWidth(915 / 15);
    for (QWidget* w : {static_cast<QWidget*>(pbLocalinfoDelete), static_cast<QWidget*>(pbLocalinfoChange),
                       static_cast<QWidget*>(pbLocalinfoMove), static_cast<QWidget*>(pbLocalinfoCurrent),
                       static_cast<QWidget*>(labLocalinfoConfirm)})
        w->setVisible(true);
    txtLocalinfoLat->setReadOnly(false);
    txtLocalinfoLong->setReadOnly(false);
    m_localinfoTitle->setText(QStringLiteral("　　 地域情報 (")
                              + QString::number(m_LocalinfoPoints ? m_LocalinfoPoints->Count() : 0) + QStringLiteral(" 件)"));
}

// Prepares the form for the next new point. m_LocalinfoPoints is used without a check, so
// ReadLocalinfoPoints must have run first; it creates the list even when the reading itself fails.
void fPAtlasMaps::enterLocalinfoAddMode() {
    rbnLocalinfoEdit->setChecked(true);
    ShowLocalinfoAddMode();
    txtLocalinfoName->clear();
    txtLocalinfoComment->clear();
    chkLocalinfo->setChecked(true);
    cobCategory->setCurrentIndex(0);
    // The coordinate Tags are emptied together with the boxes so that no position of the previous
    // point is left for pbLocalinfoChange_Click to compare with. The Tags of the name and comment
    // may stay, since the add sense of IsLocalinfoModified does not read them.
    for (QLineEdit* box : {txtLocalinfoLat, txtLocalinfoLong}) {
        box->clear();
        setTag(box, QString());
    }
    // A fresh object, not yet in the list, so input for a new point cannot alter the point edited
    // before. It takes its datum, flag and alignment from the list it may later join.
    m_LocalinfoPoint = std::make_shared<cGeopoint>();
    m_LocalinfoPoint->setDatum(m_LocalinfoPoints->Datum());
    m_LocalinfoPoint->setFlag(m_LocalinfoPoints->Flag());
    m_LocalinfoPoint->setAlign(m_LocalinfoPoints->Align());
    clearLocalinfoPicture();
    // The point's picture path is dropped, but its file stays on disk. A waiting picture that was
    // never registered is deleted, while its path is kept, so pictureTarget uses the same name for
    // the next new point.
    m_LocalinfoPicture.clear();
    if (!m_NewLocalinfoPicture.isEmpty())
        QFile::remove(AppEnv::nativePath(m_NewLocalinfoPicture));
    // Comes after the reset, so the position the map panel currently holds is passed on to a form
    // that is already blank and to the new point object.
    if (m_Panel)
        if (auto current = m_Panel->CurrentPoint())
            m_event_PointClicked(current->Latitude(), current->Longitude());
}

// Rejects the heading row and numbers outside the list before anything is asked or changed.
// Answering yes to the question may append a new row, but it goes to the end, so row still names
// the line that was double-clicked.
void fPAtlasMaps::loadLocalinfoRow(int row) {
    if (vfLocalinfo->Rows() <= 1 || row < 1 || row >= vfLocalinfo->Rows())
        return;
    if (!askLocalinfoUnsaved(!localinfoAddMode()))
        return;
    // The cells are read after the question. If the double-clicked row is the point being edited
    // and the answer was yes, the values just stored are the ones loaded.
    const auto cell = [this, row](const char16_t* key) { return vfLocalinfo->TextMatrix(row, vfLocalinfo->ColIndex(QString::fromUtf16(key))); };
    const qint32 id = cell(u"ID").toInt();
    const bool published = vfLocalinfo->CellChecked(row, vfLocalinfo->ColIndex(QStringLiteral("公開"))) == FlexGrid::Checked;
    chkLocalinfo->setChecked(published);
    setTag(chkLocalinfo, published ? QStringLiteral("1") : QStringLiteral("0"));
    txtLocalinfoName->setText(cell(u"名称"));
    txtLocalinfoComment->setText(cell(u"コメント"));
    txtLocalinfoLat->setText(degreeText(leadingNumber(cell(u"緯度"))));
    txtLocalinfoLong->setText(degreeText(leadingNumber(cell(u"経度"))));
    // The Tags are taken from the boxes and not from the cells. A stored name with an apostrophe
    // has lost it by now through dropQuotes, and tagging the cleaned text keeps the freshly loaded
    // point from counting as changed.
    for (QLineEdit* box : {txtLocalinfoName, txtLocalinfoComment, txtLocalinfoLat, txtLocalinfoLong})
        setTag(box, box->text());
    const int index = cobCategory->findData(cell(u"分類ID").toInt());
    if (index >= 0) {
        cobCategory->setCurrentIndex(index);
        setTag(cobCategory, QString::number(cobCategory->itemData(index).toInt()));
    }
    // A point's picture is found by its ID alone: point 12 has 12.jpg in m_LocalinfoFolder. The
    // file on disk decides whether there is a picture, and an empty path means there is none.
    const QString picture = m_LocalinfoFolder + QString::number(id) + QStringLiteral(".jpg");
    m_LocalinfoPicture = QFileInfo::exists(AppEnv::nativePath(picture)) ? picture : QString();
    if (m_LocalinfoPicture.isEmpty())
        clearLocalinfoPicture();
    else
        ShowLocalinfoPicture(m_LocalinfoPicture);
    // ShowLocalinfoPicture clears the Tag when the file cannot be read as an image. Setting it
    // again to the point's path keeps the two equal, so an unreadable picture does not look like a
    // change made by the user.
    setTag(picLocalinfo, m_LocalinfoPicture);
    // The panel goes on working with the object the list returned for this ID, and the map is
    // moved to it and marks it.
    if (auto point = m_LocalinfoPoints->Find(2, id, 0)) {
        m_LocalinfoPoint = point;
        if (m_Panel) {
            m_Panel->MoveTo(point->Latitude(), point->Longitude(), false, true);
            m_Panel->LocalinfoMark(point);
        }
    }
    // setChecked does not emit clicked, so the button's handler and its question do not run a
    // second time. The state must be changed here, since ShowLocalinfoEditMode sets only the look.
    rbnLocalinfoEdit->setChecked(false);
    ShowLocalinfoEditMode();
}

// ---- the rows ---------------------------------------------------------------------------

void fPAtlasMaps::fillLocalinfoRow(int row, const MapPointRow& point, const QPixmap& icon) {
    const auto col = [this](const char16_t* key) { return vfLocalinfo->ColIndex(QString::fromUtf16(key)); };
    vfLocalinfo->setRowHeight(row, 480);
    vfLocalinfo->setTextMatrix(row, col(u"ID"), QString::number(point.ID));
    vfLocalinfo->setCellChecked(row, col(u"公開"), point.GoogleMap ? FlexGrid::Checked : FlexGrid::Unchecked);
    vfLocalinfo->setTextMatrix(row, col(u"分類ID"), QString::number(point.BunruiID));
    vfLocalinfo->setCellPicture(row, col(u"分類"), icon);
    vfLocalinfo->setTextMatrix(row, col(u"名称"), point.Name);
    vfLocalinfo->setTextMatrix(row, col(u"コメント"), point.Comment);
    vfLocalinfo->setTextMatrix(row, col(u"緯度"), degreeText(point.Latitude));
    vfLocalinfo->setTextMatrix(row, col(u"経度"), degreeText(point.Longitude));
}

bool fPAtlasMaps::ReadLocalinfoPoints() {
    // The list is replaced before the database is touched. After a failed read it therefore
    // exists, which enterLocalinfoAddMode and the title rely on.
    m_LocalinfoPoints = std::make_shared<cGeopointList>();
    try {
        const QList<MapPointRow> rows = MapPointTable::ReadLocalPoints();
        vfLocalinfo->setRedraw(0);
        // Cutting the grid back to its heading first drops the rows of the previous read, so none
        // of their check marks or icons can remain under the new points.
        vfLocalinfo->setRows(1);
        vfLocalinfo->setRowHeight(-1, 480);
        vfLocalinfo->setRows(int(rows.size()) + 1);
        // The texts of all rows in one block; the check boxes and icons per row, one
        // icon look-up and load per category in a read.
        std::vector<QStringList> texts;
        // Each entry follows the order of kColumns. The second and fourth texts are empty because
        // 公開 shows a check box and 分類 a picture, and both are set separately.
        texts.reserve(rows.size());
        for (const MapPointRow& row : rows)
            texts.push_back({QString::number(row.ID), QString(), QString::number(row.BunruiID), QString(), row.Name,
                             row.Comment, degreeText(row.Latitude), degreeText(row.Longitude)});
        vfLocalinfo->setRowTexts(1, texts);
        const int publishCol = vfLocalinfo->ColIndex(QStringLiteral("公開"));
        const int iconCol = vfLocalinfo->ColIndex(QStringLiteral("分類"));
        // Most points are published: the column is checked at once, the others per row.
        vfLocalinfo->setColChecked(publishCol, FlexGrid::Checked, QString());
        QHash<int, QPixmap> icons;
        // Watches whether the IDs rise strictly, starting below any usual ID. For 3, 5, 4 the flag
        // falls at 4 and the grid is sorted afterwards; for 3, 4, 5 the sort is skipped.
        bool ascending = true;
        qint32 lastId = std::numeric_limits<qint32>::min();
        int r = 1;
        for (const MapPointRow& row : rows) {
            auto icon = icons.constFind(row.BunruiID);
            if (icon == icons.constEnd())
                icon = icons.insert(row.BunruiID, LoadIconPicture(GetCategoryIconPath(row.BunruiID + 1), false));
            if (!row.GoogleMap)
                vfLocalinfo->setCellChecked(r, publishCol, FlexGrid::Unchecked);
            vfLocalinfo->setCellPicture(r, iconCol, *icon);
            ascending = ascending && row.ID > lastId;
            lastId = row.ID;
            ++r;
            // Every row also becomes a point in the list. The table holds degrees and the points
            // hold whole milli-arc-seconds, so 139.767 degrees is stored as 503161200.
            cGeopoint point;
            point.setID(row.ID);
            point.setKey(QStringLiteral("p") + QString::number(m_LocalinfoPoints->MaxIndex()));
            point.setTag(row.Name);
            point.setLatitude(mPAtlasHelper::DegreeToMilliArcSec(row.Latitude));
            point.setLongitude(mPAtlasHelper::DegreeToMilliArcSec(row.Longitude));
            m_LocalinfoPoints->Add(point);
        }
        if (vfLocalinfo->Rows() > 1) {
            vfLocalinfo->ShowCell(1, publishCol);
            vfLocalinfo->Select(1, publishCol);
        }
        // The list is shown by ID; rows read in that order already are left as they are.
        if (vfLocalinfo->Rows() > 1 && !ascending)
            vfLocalinfo->Sort(vfLocalinfo->ColIndex(QStringLiteral("ID")), FlexGrid::SortAscending);
        vfLocalinfo->setRedraw(1);
        return true;
    } catch (const AppError& e) {
        // Drawing was switched off inside the try block and has to be switched on again on this
        // path too, or the grid would stay frozen after an error.
        vfLocalinfo->setRedraw(1);
        showDbError(e, QStringLiteral("地域情報登録(R)"), this);
        return false;
    }
}

// Stores the form in a fixed order: check the position, write the table, update the grid row, move
// the waiting picture, renew the Tags, then update the point and the list. The point's ID goes
// into the row, and the row's ID is read again after the table write to name the grid row and the
// picture file. A false result means the user has already been told why, apart from the case where
// there is no point at all.
bool fPAtlasMaps::WriteLocalinfoPoint() {
    if (!m_LocalinfoPoint)
        return false;
    MapPointRow row;
    row.ID = m_LocalinfoPoint->ID();
    row.Name = txtLocalinfoName->text();
    row.Comment = txtLocalinfoComment->text();
    row.GoogleMap = chkLocalinfo->isChecked();
    row.Latitude = leadingNumber(txtLocalinfoLat->text());
    row.Longitude = leadingNumber(txtLocalinfoLong->text());
    // Checked before anything is written, so a bad figure leaves row and window as they were.
    if (!mPAtlasHelper::IsValidPosition(row.Latitude, row.Longitude)) {
        MsgBox::show(QStringLiteral("緯度または経度のポイントが異常です。"), MsgBox::vbExclamation, kTitle, this);
        return false;
    }
    row.BunruiID = cobCategory->currentIndex() > 0 ? cobCategory->currentData().toInt() : 0;
    bool added = false;
    try {
        added = MapPointTable::WriteLocalPoint(row);
    } catch (const AppError& e) {
        showDbError(e, QStringLiteral("地域情報登録(W)"), this);
        return false;
    }
    // The name goes back into the box from the row after the write, and the Tag is taken from the
    // box further down, so box, grid and Tag agree.
    txtLocalinfoName->setText(row.Name);
    // The search starts at row 1 to pass over the heading. A new point, or one whose ID is not in
    // the grid, gets a new last row; the grid is not sorted again here.
    int gridRow = vfLocalinfo->FindRow(QString::number(row.ID), 1, vfLocalinfo->ColIndex(QStringLiteral("ID")));
    if (added || gridRow < 1) {
        vfLocalinfo->setRows(vfLocalinfo->Rows() + 1);
        gridRow = vfLocalinfo->Rows() - 1;
    }
    vfLocalinfo->setRedraw(0);
    fillLocalinfoRow(gridRow, row, LoadIconPicture(GetCategoryIconPath(row.BunruiID + 1), false));
    vfLocalinfo->ShowCell(gridRow, vfLocalinfo->ColIndex(QStringLiteral("公開")));
    vfLocalinfo->Select(gridRow, vfLocalinfo->ColIndex(QStringLiteral("公開")));
    vfLocalinfo->setRedraw(2);  // buffered
    // The picture waiting for a new point (only the add mode keeps one). A copy that fails
    // is reported and the write answers false: the point is stored and listed under its ID,
    // so the next press updates it and tries the picture again; the waiting picture stays
    // and the point is given no picture path that names a missing file.
    bool pictureFailed = false;
    if (!m_NewLocalinfoPicture.isEmpty() && QFileInfo::exists(AppEnv::nativePath(m_NewLocalinfoPicture))) {
        const QString target = m_LocalinfoFolder + QString::number(row.ID) + QStringLiteral(".jpg");
        try {
            SafeFile::copy(AppEnv::nativePath(m_NewLocalinfoPicture), AppEnv::nativePath(target),
                           QStringLiteral("fPAtlasMaps.WriteLocalinfoPoint"));
            // The waiting file is removed only after the copy has succeeded, and
            // m_LocalinfoPicture is set last. If the copy throws, both lines are skipped and the
            // source is still there for another try.
            QFile::remove(AppEnv::nativePath(m_NewLocalinfoPicture));
            m_LocalinfoPicture = target;
        } catch (const AppError& e) {
            showDbError(e, QStringLiteral("地域情報登録(W)"), this);
            pictureFailed = true;
        }
    }
    // What was just stored becomes the new basis for comparison, so IsLocalinfoModified answers
    // false in the edit sense until the user changes something again.
    setTag(chkLocalinfo, row.GoogleMap ? QStringLiteral("1") : QStringLiteral("0"));
    for (QLineEdit* box : {txtLocalinfoName, txtLocalinfoComment, txtLocalinfoLat, txtLocalinfoLong})
        setTag(box, box->text());
    setTag(cobCategory, QString::number(row.BunruiID));
    setTag(picLocalinfo, m_LocalinfoPicture);
    m_LocalinfoPoint->setID(row.ID);
    m_LocalinfoPoint->setTag(row.Name);
    m_LocalinfoPoint->setLatitude(mPAtlasHelper::DegreeToMilliArcSec(row.Latitude));
    m_LocalinfoPoint->setLongitude(mPAtlasHelper::DegreeToMilliArcSec(row.Longitude));
    if (m_Panel)
        m_Panel->LocalinfoMark(m_LocalinfoPoint);
    // Only a point that the table reports as new gets a key and joins the list. An updated one
    // keeps its key, which DeleteLocalinfoPoint later uses to find and remove it.
    if (added) {
        m_LocalinfoPoint->setKey(QStringLiteral("p") + QString::number(m_LocalinfoPoints->MaxIndex()));
        m_LocalinfoPoints->Add(*m_LocalinfoPoint);
    }
    // Add receives the point's value, so the panel switches to the object the list returns for the
    // ID. Later position changes then reach the listed point.
    if (auto listed = m_LocalinfoPoints->Find(2, row.ID, 0))
        m_LocalinfoPoint = listed;
    return !pictureFailed;
}

// The table comes first: if it raises an error, the grid, the picture and the list are all
// untouched. If it answers false, the method returns true without changing them either, and the
// caller still goes to add mode.
bool fPAtlasMaps::DeleteLocalinfoPoint() {
    if (!m_LocalinfoPoint)
        return false;
    const qint32 id = m_LocalinfoPoint->ID();
    try {
        if (!MapPointTable::DeleteLocalPoint(id))
            return true;
    } catch (const AppError& e) {
        showDbError(e, QStringLiteral("Googleマップ公開(D)"), this);
        return false;
    }
    const int idCol = vfLocalinfo->ColIndex(QStringLiteral("ID"));
    const int gridRow = vfLocalinfo->FindRow(QString::number(id), 1, idCol);
    if (gridRow >= 1) {
        // A row is removed by moving it to the end and shortening the grid by one. With five
        // points Rows() is 6; deleting row 3 moves it to row 5, and Rows() becomes 5.
        vfLocalinfo->setRowPosition(gridRow, vfLocalinfo->Rows() - 1);
        vfLocalinfo->setRows(vfLocalinfo->Rows() - 1);
        if (vfLocalinfo->Rows() > 1) {
            // The selection goes to the row above the deleted one. When row 1 was deleted it stays
            // on row 1, which now holds the point that followed.
            const int next = gridRow == 1 ? 1 : gridRow - 1;
            vfLocalinfo->ShowCell(next, vfLocalinfo->ColIndex(QStringLiteral("公開")));
            vfLocalinfo->Select(next, vfLocalinfo->ColIndex(QStringLiteral("公開")));
        }
    }
    if (!m_LocalinfoPicture.isEmpty() && QFileInfo::exists(AppEnv::nativePath(m_LocalinfoPicture)))
        QFile::remove(AppEnv::nativePath(m_LocalinfoPicture));
    m_LocalinfoPicture.clear();
    clearLocalinfoPicture();
    setTag(txtLocalinfoLat, QString());
    setTag(txtLocalinfoLong, QString());
    // ID 0 marks the point as not stored, and pbLocalinfoDelete_Click refuses to act on it. The
    // mark on the map is renewed with that state before the point leaves the list.
    m_LocalinfoPoint->setID(0);
    if (m_Panel)
        m_Panel->LocalinfoMark(m_LocalinfoPoint);
    // The key is still read from the panel's own shared pointer, so the point object outlives its
    // removal from the list.
    if (m_LocalinfoPoints->Find(0, m_LocalinfoPoint->Key(), 1))
        m_LocalinfoPoints->Remove(m_LocalinfoPoint->Key());
    return true;
}

// ---- commands ------------------------------------------------------------------------------

void fPAtlasMaps::pbLocalinfoUpdate_Click() {
    if (!m_LocalinfoPoint)
        return;
    // A coordinate of 0 counts as no position, so both figures must differ from 0. The wording of
    // the refusal depends on the mode: in add mode the user is sent to the map, in edit mode the
    // typed figure is called wrong.
    const bool ok = leadingNumber(txtLocalinfoLat->text()) != 0 && leadingNumber(txtLocalinfoLong->text()) != 0;
    if (localinfoAddMode()) {
        if (!ok) {
            MsgBox::show(QStringLiteral("ポイントが選択されていません。登録したいポイントをクリックしてください。"),
                         MsgBox::vbExclamation, kTitle, this);
            return;
        }
        // Success clears the form for the next point. On failure the input stays, so that the user
        // can correct it or press again.
        if (WriteLocalinfoPoint())
            enterLocalinfoAddMode();
        return;
    }
    if (!ok) {
        MsgBox::show(QStringLiteral("緯度または経度のポイントが異常です。"), MsgBox::vbExclamation, kTitle, this);
        return;
    }
    if (WriteLocalinfoPoint())
        MsgBox::show(QStringLiteral("地域情報：") + txtLocalinfoName->text() + QStringLiteral(" を更新しました。"),
                     MsgBox::vbInformation, kTitle, this);
}

// A point with ID 0 has no row in the table and is passed over silently. No is the default answer
// because the deletion cannot be undone. Afterwards the panel goes to add mode, since the point
// being edited is gone.
void fPAtlasMaps::pbLocalinfoDelete_Click() {
    if (!m_LocalinfoPoint || m_LocalinfoPoint->ID() == 0)
        return;
    if (MsgBox::show(QStringLiteral("選択している地域情報を削除してもよろしいですか？(この操作は元に戻せません)"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbYes)
        return;
    if (DeleteLocalinfoPoint())
        enterLocalinfoAddMode();
}

void fPAtlasMaps::pbLocalinfoCurrent_Click() { takeCurrentPoint(txtLocalinfoLat, txtLocalinfoLong, kTitle); }

// Moves only the map; neither the point nor its Tags change. Both figures must be above 0,
// otherwise the press has no effect and no message appears.
void fPAtlasMaps::pbLocalinfoMove_Click() {
    const double lat = leadingNumber(txtLocalinfoLat->text()), lon = leadingNumber(txtLocalinfoLong->text());
    if (lat <= 0 || lon <= 0 || !m_Panel)
        return;
    try {
        m_Panel->MoveTo(mPAtlasHelper::DegreeToMilliArcSec(lat), mPAtlasHelper::DegreeToMilliArcSec(lon), false, true);
    } catch (const AppError&) {
        MsgBox::show(QStringLiteral("地図の移動に失敗しました。緯度、経度ポイントを確認してください。"), MsgBox::vbCritical,
                     QStringLiteral("Googleマップ公開"), this);
    }
}

void fPAtlasMaps::pbLocalinfoChange_Click() {
    const double lat = leadingNumber(txtLocalinfoLat->text()), lon = leadingNumber(txtLocalinfoLong->text());
    if (lat <= 0 || lon <= 0 || !m_Panel || !m_LocalinfoPoint)
        return;
    // Both sides are compared as numbers, so 35.70 typed over a stored 35.7 counts as unchanged.
    if (lat == leadingNumber(tag(txtLocalinfoLat)) && lon == leadingNumber(tag(txtLocalinfoLong))) {
        MsgBox::show(QStringLiteral("緯度、経度ポイントは変更されていません。"), MsgBox::vbInformation, kTitle, this);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択している地域情報ポイントを変更しますか？"), MsgBox::vbYesNo | MsgBox::vbQuestion,
                     kTitle, this)
        != MsgBox::vbYes)
        return;
    try {
        // Conversion and map movement come before the point is touched. If either raises an
        // AppError, the point keeps its old position. Nothing is written to the table here; that
        // is left to the update button.
        const std::int32_t la = mPAtlasHelper::DegreeToMilliArcSec(lat), lo = mPAtlasHelper::DegreeToMilliArcSec(lon);
        m_Panel->MoveTo(la, lo, false, false);
        m_LocalinfoPoint->setLatitude(la);
        m_LocalinfoPoint->setLongitude(lo);
        m_Panel->LocalinfoMark(m_LocalinfoPoint);
        m_event_PointClicked(la, lo);
    } catch (const AppError&) {
        MsgBox::show(QStringLiteral("地図の移動に失敗しました。緯度、経度ポイントを確認してください。"), MsgBox::vbCritical,
                     QStringLiteral("地域情報ポイント変更"), this);
    }
}

// ---- the picture of a point ------------------------------------------------------------------

bool fPAtlasMaps::IsPictureFile(const QString& path) {
    for (const QString& ext : QStringLiteral("jpg;jpeg;bmp;png;pcx;fpx;tif;tiff;gif").split(u';'))
        if (path.lastIndexOf(u'.' + ext, -1, Qt::CaseInsensitive) >= 0)
            return true;
    return false;
}

// With set false it only reports the current path, which may be empty; with set true it also
// chooses a name when there is none. A new point has no ID yet, so its picture waits in Temp under
// a unique name until WriteLocalinfoPoint copies it to the ID's file. An edited point uses the
// ID's file at once. No file is created in either case.
QString fPAtlasMaps::pictureTarget(bool set) {
    if (localinfoAddMode()) {
        if (m_NewLocalinfoPicture.isEmpty() && set)
            m_NewLocalinfoPicture = AppFolder() + QStringLiteral("Temp\\") + QUuid::createUuid().toString().toUpper()
                                    + QStringLiteral(".jpg");
        return m_NewLocalinfoPicture;
    }
    if (m_LocalinfoPicture.isEmpty() && set && m_LocalinfoPoint)
        m_LocalinfoPicture = m_LocalinfoFolder + QString::number(m_LocalinfoPoint->ID()) + QStringLiteral(".jpg");
    return m_LocalinfoPicture;
}

// Empties the box and its Tag only. Files and the two path members are the caller's business.
void fPAtlasMaps::clearLocalinfoPicture() {
    picLocalinfo->clear();
    setTag(picLocalinfo, QString());
}

void fPAtlasMaps::ShowLocalinfoPicture(const QString& path) {
    QImage image(AppEnv::nativePath(path));
    if (image.isNull()) {
        clearLocalinfoPicture();
        return;
    }
    const QSize region = picLocalinfo->size();
    if (image.width() <= 0 || image.height() <= 0) {
        MsgBox::show(QStringLiteral("画像が取得できません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    // The smaller of the two ratios keeps the proportions and fits the whole picture in. In a 120
    // by 90 box, 3000 by 4000 pixels give min(0.04, 0.0225) and are drawn 67 by 90. Small pictures
    // are enlarged: 60 by 45 becomes 120 by 90. A strip of 20000 by 10 would come out 0 pixels
    // high and is not drawn.
    const double scale = std::min(double(region.width()) / image.width(), double(region.height()) / image.height());
    const int w = int(image.width() * scale), h = int(image.height() * scale);
    if (w < 1 || h < 1 || w > 4096 || h > 4096)
        return;
    picLocalinfo->setPixmap(QPixmap::fromImage(image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // Tagged only once the picture is really drawn, so the Tag names what the box shows.
    setTag(picLocalinfo, path);
}

void fPAtlasMaps::OpenLocalinfoPicture(bool exists, const QString& target, const QString& openFile) {
    const QString title = QStringLiteral("画像読み込み");
    // Held in an optional so that the wait pointer can be ended early, just before the viewer
    // opens. The reset in the error branch covers failures before that point and does nothing if
    // it has already ended.
    std::optional<WaitPointer> preparing(std::in_place);  // until the viewer shows
    setEnabled(false);
    // The destructor runs on every way out, so the window cannot stay disabled after an error. As
    // the object is declared outside the try block, an error message is shown first and the window
    // is enabled after it.
    struct Enable {
        fPAtlasMaps* w;
        ~Enable() {
            AppEnv::makeAppFolderCurrent();
            w->setEnabled(true);
            w->show();
        }
    } enable{this};
    try {
        const QString native = AppEnv::nativePath(target);
        // The target's folder may not exist yet, for instance when the first picture is stored.
        QDir().mkpath(QFileInfo(native).absolutePath());
        dImageViewExRequest r = viewerRequest();
        r.Owner = this;
        preparing.reset();
        QWidget* window = nullptr;
        // A present picture is opened for editing in its own file. Otherwise the open dialog runs,
        // starting from openFile if one was dropped, and saves its outcome under the target name.
        if (exists) {
            r.entry = dImageViewExRequest::Entry::ExtendViewDlg;
            r.FileName = native;
            r.Edit = true;
            WindowRegistry::open(FeatureRequest{.menu = this}, r, window);
        } else {
            r.entry = dImageViewExRequest::Entry::ExtendOpenDlg;
            r.AllowExifLatLong = true;
            r.SaveFileName = native;
            r.FileName = openFile;
            dImageViewExResult result;
            // The lambda writes into a local variable, and that variable is read directly after
            // open returns. Both rely on the viewer having finished with Done by then; a later
            // call would reach a variable that no longer exists.
            r.Done = [&result](const dImageViewExResult& res) { result = res; };
            WindowRegistry::open(FeatureRequest{.menu = this}, r, window);
            if (!result.Directory.isEmpty())
                m_LastFolder = result.Directory;
            if (QFileInfo::exists(native) && result.IsExifLatLong
                && MsgBox::show(QStringLiteral("読み込み元画像ファイルに含まれていたGPS位置情報を取得しました。\n")
                                    + (localinfoAddMode() ? QStringLiteral("GPS位置情報を地図にポイントしますか？")
                                                          : QStringLiteral("この地域情報のポイントを変更しますか？"))
                                    + QStringLiteral("\n(衛星状況や撮影環境、入力機器の設定等で正確な位置をポイントできない場合があります。)"),
                                MsgBox::vbYesNo | MsgBox::vbQuestion, title, this)
                       == MsgBox::vbYes
                && m_Panel) {
                std::int32_t lat = 0, lon = 0;
                ExifLatLongToMsec(result.ExifLatLong, lat, lon);
                m_Panel->MoveTo(lat, lon, false, true);
                // For a new point the position is only marked on the map, and the user still has
                // to register it. For a stored point the change is written at once, together with
                // whatever else stands in the form.
                if (localinfoAddMode()) {
                    m_Panel->Currentmark();
                    m_event_PointClicked(lat, lon);
                    MsgBox::show(QStringLiteral("地図にポイントしました。\n「この場所を登録する」ボタンをクリックし、登録を完了してください。"),
                                 MsgBox::vbInformation, title, this);
                } else if (lat != 0 && lon != 0) {
                    // A position of 0 is no position: the point keeps the stored one.
                    m_LocalinfoPoint->setLatitude(lat);
                    m_LocalinfoPoint->setLongitude(lon);
                    m_Panel->LocalinfoMark(m_LocalinfoPoint);
                    // The boxes must be filled before the write, because WriteLocalinfoPoint takes
                    // the position from them and not from the point.
                    txtLocalinfoLat->setText(mapDegreeText(lat));
                    txtLocalinfoLong->setText(mapDegreeText(lon));
                    WriteLocalinfoPoint();
                }
            }
        }
        // The file on disk decides what is shown, not the viewer's answer. After a cancelled
        // choice the box shows the earlier picture if there is one and is otherwise emptied.
        if (QFileInfo::exists(native))
            ShowLocalinfoPicture(target);
        else
            clearLocalinfoPicture();
    } catch (const std::exception& e) {
        preparing.reset();
        showError(e, {.title = title, .numberLabel = QString(), .descriptionLabel = QString(), .parent = this});
    }
}

void fPAtlasMaps::pbPictureClear_Click() {
    // Passing false keeps a mere press of the button from giving a picture name to a point that
    // has none. Without a file there is nothing to clear and nothing is asked.
    const QString target = pictureTarget(false);
    if (target.isEmpty() || !QFileInfo::exists(AppEnv::nativePath(target)))
        return;
    if (MsgBox::show(QStringLiteral("地域情報の画像をクリアしてもよろしいですか？(この操作は元に戻せません)"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("画像クリア確認"), this)
        != MsgBox::vbYes)
        return;
    QFile::remove(AppEnv::nativePath(target));
    clearLocalinfoPicture();
    m_LocalinfoPicture.clear();
}

// Overwriting is confirmed here because OpenLocalinfoPicture is then told that no picture exists.
// That leads it to the open dialog with the dropped file instead of to the editor for the present
// picture.
void fPAtlasMaps::pictureDropped(const QString& file) {
    const QString target = pictureTarget(true);
    if (QFileInfo::exists(AppEnv::nativePath(target))
        && MsgBox::show(QStringLiteral("既に画像が存在します。上書きしてよろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("画像読み込み"), this)
               != MsgBox::vbYes)
        return;
    OpenLocalinfoPicture(false, target, file);
}

// Works as the filter for the picture box: true means the event is used up, false lets the label
// handle it as well. The helper gives the path only for exactly one local file with a picture
// extension, and an empty string for everything else, so several files dragged together are
// refused.
bool fPAtlasMaps::pictureEvent(QEvent* event) {
    const auto single = [](const QMimeData* data) {
        if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile())
            return QString();
        const QString file = data->urls().first().toLocalFile();
        return IsPictureFile(file) ? file : QString();
    };
    if (MouseInput::refused(picLocalinfo, event))
        return false;  // a disabled box or window takes no press, release or move
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
        auto* e = static_cast<QDragMoveEvent*>(event);
        // The picture is copied, never taken away from where it was dragged.
        if (!single(e->mimeData()).isEmpty()) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        const QString file = single(e->mimeData());
        if (!file.isEmpty()) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
            pictureDropped(file);
        }
        return true;
    }
    // The box's look: a single border while the mouse moves over it, a sunken one once the
    // left button is pressed, flat after any release and outside it.
    case QEvent::Enter:
        picLocalinfo->setFrameStyle(QFrame::Box | QFrame::Plain);
        return false;
    case QEvent::MouseMove:
        // While a button is held down, the box goes on receiving moves from outside its edges, so
        // the position is tested instead of assumed to be inside.
        picLocalinfo->setFrameStyle(picLocalinfo->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())
                                        ? QFrame::Box | QFrame::Plain
                                        : QFrame::NoFrame);
        return false;
    case QEvent::Leave:
        picLocalinfo->setFrameStyle(QFrame::NoFrame);
        return false;
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            picLocalinfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        return true;
    case QEvent::MouseButtonRelease:
        // The frame is made flat first, since opening the picture below runs dialogs and returns
        // only afterwards. Press and release are both used up here, whichever button it was.
        picLocalinfo->setFrameStyle(QFrame::NoFrame);
        // A click of the left button opens the picture: pressed and released inside the
        // box (a release after dragging out is no click); other buttons do nothing.
        if (auto* mouse = static_cast<QMouseEvent*>(event); mouse->button() == Qt::LeftButton && m_openPicture
                                                            && picLocalinfo->rect().contains(mouse->position().toPoint()))
            m_openPicture();
        return true;
    default:
        return false;
    }
}
