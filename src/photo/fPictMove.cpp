/*
 * Shows the pictures of one property as a grid of small previews and reorders them by exchanging
 * the contents of two slots. A request runs the dialog through sub_load, which fills the grid,
 * sets the first mode and blocks until closing; the answer tells the requester whether to expect
 * changes. Clicks and keys settle SourceCell and TargetCell, and the buttons turn these cells into
 * slot numbers. The moves go through SwapSlots, which changes files and database rows together
 * under a journal; showSlotPreview then redraws the two cells and afterMove sets the marks. There
 * is no cancel: a finished swap stays when the dialog closes.
 */
#include "photo/fPictMove.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

#include "core/config/cImageObject.h"
#include "core/dialogs/dProgressBox.h"
#include "core/log/cLogger2.h"
#include "core/os/FileJournal.h"
#include "core/os/ProcessFolders.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/MouseInput.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/PictureKey.h"
#include "ui/Twips.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/GridViews.h"

namespace {

// The function is kept in a local static and returned by reference, so setShownHook can assign to
// it. It is one for the whole process; while it is empty, sub_load runs the dialog modally.
std::function<void(fPictMove&)>& shownHook() {
    static std::function<void(fPictMove&)> hook;
    return hook;
}

// Asked by SwapSlots with a step number; true makes that step fail. Step 1 is the transaction, and
// the later numbers belong to the journal's run.
std::function<bool(int)>& swapFault() {
    static std::function<bool(int)> fault;
    return fault;
}

// Set by MarkCell, read by MarkDelegate. A data role of its own keeps the mark apart from the
// grid's selection and current cell.
constexpr int kMarkRole = Qt::UserRole + 1;

// A cell of the thumbnail grid: its name at the bottom left.
QTableWidgetItem* boxCell() {
    auto* item = new QTableWidgetItem;
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
    return item;
}

// Cells carrying the mark get a blue frame four pixels wide.
class MarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        // Selection and focus are taken off so that the blue frame is the one sign of a chosen
        // cell.
        o.state &= ~QStyle::State_Selected;
        o.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, o, QModelIndex());
        const QPixmap picture = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!picture.isNull())
            painter->drawPixmap(o.rect.center() - QPoint(picture.width() / 2, picture.height() / 2 + 6), picture);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        painter->drawText(o.rect.adjusted(4, 0, 0, -2),
                          align.isValid() ? Qt::Alignment(align.toInt()) : Qt::AlignLeft | Qt::AlignBottom,
                          index.data().toString());
        if (index.data(kMarkRole).toBool()) {
            painter->save();
            // A pen four pixels wide reaches two to either side of its line; on a rectangle drawn
            // in by two it stays inside the cell. The painter serves other cells too, hence the
            // save and restore.
            painter->setPen(QPen(QColor(0, 0, 255), 4));
            painter->drawRect(o.rect.adjusted(2, 2, -2, -2));
            painter->restore();
        }
    }
};

} // namespace

void fPictMove::registerWindow() {
    WindowRegistry::registerFactory<fPictMoveRequest>([](const FeatureRequest& from, const fPictMoveRequest& r) -> QWidget* {
        // The dialog can live on the stack because sub_load returns only after it is closed. The
        // request's fields must be copied before that call, since loading queries with them.
        fPictMove dialog(r.Owner ? r.Owner.data() : from.menu);
        dialog.pictmove_BukkenNo = r.pictmove_BukkenNo;
        dialog.pictmove_BukkenClass = r.pictmove_BukkenClass;
        dialog.pictmove_BukkenSyubetu = r.pictmove_BukkenSyubetu;
        dialog.pictmove_mode = r.pictmove_mode;
        const bool moved = dialog.sub_load();
        if (r.Done)
            r.Done(moved);
        // No window is left for the caller to hold.
        return nullptr;
    });
}

fPictMove::~fPictMove() {
    // The work folders go when empty (a swap cut short leaves its files to the journal).
    const QString base = ProcessFolders::sharedPath(QStringLiteral("pictmove"));
    for (const char* sub : {"move", "plan"})
        QDir(base).rmdir(QString::fromLatin1(sub));
    QDir().rmdir(base);
}

// Opens the connection on first use and keeps it for the dialog's life. SwapSlots gives this same
// connection to its transaction and its journal, so their changes commit together.
ldb::Database& fPictMove::database() {
    if (!m_db) {
        m_db = std::make_unique<ldb::Database>();
        mShellKt::OpenMainDatabase(*m_db);
    }
    return *m_db;
}

// A hook stays set for later dialogs until it is replaced; an empty function takes it away.
void fPictMove::setShownHook(std::function<void(fPictMove&)> hook) { shownHook() = std::move(hook); }
void fPictMove::setSwapFault(std::function<bool(int)> fault) { swapFault() = std::move(fault); }

fPictMove::fPictMove(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fPictMove"));
    setWindowTitle(QStringLiteral("画像移動"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#fPictMove { background: rgb(255, 255, 192); }"));
    // The controls stand where the dialog's layout puts them (twips; client 12720 x 6510).
    const auto px = [](int twips) { return twips / std::max(1, int(TwipsPerPixel)); };
    const auto place = [&px](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(px(left), px(top), px(width), px(height));
    };
    resize(px(12720), px(6510));
    m_box = new QTableWidget(this);
    m_box->setObjectName(QStringLiteral("VsBox"));
    m_box->setItemDelegate(new MarkDelegate(m_box));
    m_box->horizontalHeader()->hide();
    m_box->verticalHeader()->hide();
    m_box->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_box->setSelectionMode(QAbstractItemView::NoSelection);
    m_box->verticalHeader()->setDefaultSectionSize(78);
    m_box->setMouseTracking(true);
    // Both objects are watched because the keys reach the table itself while the mouse events
    // reach its viewport.
    m_box->installEventFilter(this);
    m_box->viewport()->installEventFilter(this);
    connect(m_box, &QTableWidget::cellClicked, this, [this](int r, int c) { VsBox_Click(r, c); });
    connect(m_box, &QTableWidget::cellEntered, this,
            [this](int r, int c) { m_box->setToolTip(m_box->item(r, c) ? m_box->item(r, c)->text() : QString()); });
    place(m_box, 240, 120, 10005, 5115);
    auto* frame1 = new QGroupBox(QStringLiteral("使用方法"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    place(frame1, 240, 5280, 9975, 1095);
    auto* f1 = new QVBoxLayout(frame1);
    m_usage = new QLabel(frame1);
    m_usage->setObjectName(QStringLiteral("Label1"));
    m_usage->setWordWrap(true);
    f1->addWidget(m_usage);

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    // Closing as reject undoes nothing, since the moves were made when their buttons were pressed.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    place(close, 11160, 120, 1455, 615);
    auto* frame2 = new QGroupBox(QStringLiteral("移動モード選択"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    place(frame2, 10320, 840, 2295, 1335);
    const QString captions[2] = {QStringLiteral("上下、入れ替え移動"), QStringLiteral("指定移動先入れ替え")};
    for (int i = 0; i < 2; ++i) {
        m_mode[i] = new QRadioButton(captions[i], frame2);
        m_mode[i]->setObjectName(QStringLiteral("optMode(%1)").arg(i));
        // Tied to clicked, which setChecked does not send, so optMode_Click can check the button
        // itself without being called again.
        connect(m_mode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
        place(m_mode[i], 120, i == 0 ? 240 : 600, 1935, 375);
    }
    m_move = new QCheckBox(QStringLiteral("入換間画像も移動"), frame2);
    m_move->setObjectName(QStringLiteral("chkMove"));
    place(m_move, 120, 960, 1815, 255);
    m_up = new QPushButton(QStringLiteral("▲"), this);
    m_up->setObjectName(QStringLiteral("pbSignUp"));
    place(m_up, 10320, 2280, 495, 495);
    m_down = new QPushButton(QStringLiteral("▼"), this);
    m_down->setObjectName(QStringLiteral("pbSignDown"));
    place(m_down, 10830, 2280, 495, 495);
    // picture buttons: the arrow caption becomes the tip
    PictureKey::makePictureButton(m_up, QStringLiteral("UP"));
    PictureKey::makePictureButton(m_down, QStringLiteral("DOWN"));
    m_ok = new QPushButton(QStringLiteral("確定"), this);
    m_ok->setObjectName(QStringLiteral("pbOK"));
    place(m_ok, 11400, 2280, 735, 495);
    connect(m_up, &QPushButton::clicked, this, [this] { pbSignUp_Click(); });
    connect(m_down, &QPushButton::clicked, this, [this] { pbSignDown_Click(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { pbOK_Click(); });
    m_list = new GridTable(this);
    m_list->setObjectName(QStringLiteral("VSFlexGrid1"));
    m_list->setColumnCount(2);
    m_list->setHorizontalHeaderLabels({QStringLiteral("選択"), QStringLiteral("画像")});
    m_list->verticalHeader()->hide();
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // QTableWidget counts rows from 0, while VSFlexGrid1_Click and FindCheckedListRow count from
    // 1.
    connect(m_list, &QTableWidget::cellClicked, this, [this](int r, int) { VSFlexGrid1_Click(r + 1); });
    place(m_list, 10320, 2880, 1845, 2355);
}

// ---- folders, previews ----

QString fPictMove::PreviewFolder() const { return ProcessFolders::path(QStringLiteral("pict")); }

QString fPictMove::WorkFolder(const QString& sub) const {
    // Not in the per-process folder: that one is swept at the next start before the
    // journal puts back what a killed swap left here.
    const QString folder = ProcessFolders::sharedPath(QStringLiteral("pictmove")) + sub + u'/';
    QDir().mkpath(folder);
    return folder;
}

// Writes a JPEG preview 70 pixels wide under the image's own file name. The result is 3 when the
// preview was made, 1 when the decoded picture did not come out at the wanted size, and 0 after
// the error box. The outcome of the write is not part of the result, so callers also test that the
// file exists.
int fPictMove::MakePreview(const QString& imagePath, const QString& folder) {
    const QString source = AppEnv::nativePath(imagePath);
    const QString target = folder + QFileInfo(source).fileName();
    if (QFileInfo::exists(target)) {
        // Windows refuses to delete a read-only file, so the file is made writable first.
        QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        QFile::remove(target);
    }
    // slot files are JPEG files: named so, the reader starts with that format
    const bool jpeg = source.endsWith(u".jpg", Qt::CaseInsensitive) || source.endsWith(u".jpeg", Qt::CaseInsensitive);
    QImageReader reader(source, jpeg ? QByteArray("jpeg") : QByteArray());
    // a file that cannot be read, by its header or by its picture data, gets the box
    const auto unreadable = [this, &reader] {
        // the box under the normal pointer, whatever the caller's run shows
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        const auto pointerBack = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        MsgBox::show(QStringLiteral("画像変換エラーが発生しました。\r\nErrorNo：481\r\nErrorDescription：") + reader.errorString(),
                     MsgBox::vbCritical, QStringLiteral("画像変換エラー"), this);
        return 0;
    };
    const QSize full = reader.size();
    // size() needs no decoding, so a broken header is found early. The width test also keeps the
    // factor below from dividing by zero.
    if (!full.isValid() || full.width() <= 0)
        return unreadable();
    const double factor = 70.0 / double(full.width());
    // to the nearest whole number, an exact half to the even one
    const int h = std::max(1, int(std::nearbyint(double(full.height()) * factor)));
    // decoded straight at the preview's size (a JPEG scales while it decodes)
    reader.setScaledSize(QSize(70, h));
    QImage preview = reader.read();
    if (preview.isNull())
        return unreadable();
    preview = preview.convertToFormat(QImage::Format_RGB32);
    if (preview.isNull() || preview.size() != QSize(70, h))
        return 1;
    {
        // The block ends the painter before the image is written and copied to m_lastPreview. The
        // last pixels are 69 and h - 1, so the frame lies on the picture's edge.
        QPainter g(&preview);
        g.setPen(QPen(Qt::black, 1));
        g.drawPolygon(QPolygon({QPoint(0, 0), QPoint(69, 0), QPoint(69, h - 1), QPoint(0, h - 1)}));
    }
    QImageWriter writer(target, "JPG");
    writer.setQuality(80);
    writer.write(preview);
    m_lastPreview = preview;
    return 3;
}

// ---- loading ----

qint32 fPictMove::CellToSlot(int row, int col) const {
    // Cells are numbered from 1, five to a row, so row 1, column 0 is number 6. The plan grid has
    // one row of four, where the same sum gives 1 to 4.
    const int n = row * 5 + col + 1;
    return ImageObject().PictureFolder(pictmove_mode, n).toInt();
}

void fPictMove::LoadPictureGrid() {
    const QString preview = PreviewFolder();
    // showSlotPreview takes a preview file it finds as the slot's picture, so leftovers of an
    // earlier load have to go.
    for (const QFileInfo& f : QDir(preview).entryInfoList({QStringLiteral("*.jpg")}, QDir::Files))
        QFile::remove(f.filePath());
    struct Row {
        qint32 order;
        bool publish;
        qint32 member;
    };
    QList<Row> rows;
    // Stands when there are no rows; otherwise the last row has the highest number, as the query
    // sorts by it.
    qint32 highest = 20;
    {
        ldb::Database& db = database();
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT 表示順, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? ORDER BY 表示順 ASC"),
            ldb::RecordsetKind::Snapshot, 0, {pictmove_BukkenNo, pictmove_mode});
        for (; !rs.eof(); rs.moveNext())
            rows << Row{qint32(rs[u"表示順"].toDouble()), rs[u"公開"].toDouble() != 0, qint32(rs[u"画像公開"].toDouble())};
        rs.close();
        if (!rows.isEmpty())
            highest = rows.last().order;
    }
    m_box->clear();
    // clear() has deleted the marked items, so the list of their positions must not outlive them.
    m_marked.clear();
    if (pictmove_mode == 1) {
        m_box->setColumnCount(4);
        m_box->setRowCount(1);
    } else {
        m_box->setColumnCount(5);
        // Up to 20 pictures get five rows. Above that there is room for at least one more: 24
        // gives five rows with cell 25 free, and 25 gives a sixth row.
        m_box->setRowCount(highest <= 20 ? 5 : highest / 5 + 1);
    }
    // The columns share the grid's width (a quarter each for plans, a fifth for photos).
    m_box->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Each cell gets an item now, because the loops below use item(r, c) without testing for null.
    for (int r = 0; r < m_box->rowCount(); ++r)
        for (int c = 0; c < m_box->columnCount(); ++c)
            m_box->setItem(r, c, boxCell());
    m_list->setRowCount(0);
    cImageObject& images = ImageObject();
    // One step per row; the window lets the events run and keeps this dialog disabled.
    ScopedProgress progress(this, QStringLiteral("画像ファイルを読込中です・・・"), qMax(20, int(rows.size())),
                            QStringLiteral("画像取得中"), false);
    int done = 0;
    for (const Row& row : rows) {
        // A scope guard, so that rows skipped by continue still move the bar on.
        const auto advance = qScopeGuard([&progress, &done] { progress.step(++done); });
        // A number outside this range has no cell; the upper limit also keeps a stray value from
        // growing the grid without end.
        if (row.order < 1 || row.order > 10000)
            continue;
        // Number 7 becomes row 1, column 1. In the plan grid number 5 falls on a fifth column that
        // does not exist and is passed over.
        const int r = (row.order - 1) / 5, c = (row.order - 1) % 5;
        if (c >= m_box->columnCount())
            continue;
        while (r >= m_box->rowCount()) {
            m_box->setRowCount(m_box->rowCount() + 1);
            for (int k = 0; k < m_box->columnCount(); ++k)
                m_box->setItem(m_box->rowCount() - 1, k, boxCell());
        }
        // The symbol is set ahead of Check and ImagePath, as in FindSlotRow and showSlotPreview;
        // keep that order.
        images.setSymbolIndex(pictmove_BukkenSyubetu);
        const qint32 slot = images.PictureFolder(pictmove_mode, row.order).toInt();
        m_box->item(r, c)->setData(Qt::DecorationRole, QVariant());
        // A zero from Check means the image can be used. FindSlotRow reads the result the same
        // way.
        if (!images.Check(pictmove_BukkenNo, slot, pictmove_BukkenClass, publishFlag(row.publish), row.member)) {
            const QString path = images.ImagePath(pictmove_BukkenNo, slot, pictmove_BukkenClass, publishFlag(row.publish),
                                                  row.member);
            if (MakePreview(path, preview) == 3) {
                const QString file = preview + images.ImageName(pictmove_BukkenNo, slot);
                if (QFileInfo::exists(file))
                    m_box->item(r, c)->setData(Qt::DecorationRole, QPixmap(file));
            }
        }
    }
    const QString word = pictmove_mode == 1 ? QStringLiteral("間取") : QStringLiteral("写真");
    for (int r = 0; r < m_box->rowCount(); ++r)
        for (int c = 0; c < m_box->columnCount(); ++c) {
            // The list and the grid get the same text from the same number, and cellOfListRow
            // finds the cell by comparing these texts. Change them together.
            const QString name = word + QString::number(r * 5 + c + 1);
            const int at = m_list->rowCount();
            m_list->insertRow(at);
            // The tick follows a click on the row only (VSFlexGrid1_Click): never Space.
            auto* tick = new QTableWidgetItem;
            tick->setCheckState(Qt::Unchecked);
            tick->setFlags(tick->flags() & ~Qt::ItemIsUserCheckable);
            m_list->setItem(at, 0, tick);
            m_list->setItem(at, 1, new QTableWidgetItem(name));
            m_box->item(r, c)->setText(name);
        }
    // The first cell starts as the source, so the up and down buttons have a cell to act on before
    // the first click.
    SourceCell = QPoint(0, 0);
    MarkCell(0, 0);
}

bool fPictMove::sub_load() {
    MovedAny = false;
    // The grid comes first: InitMoveMode makes SourceCell the current cell, and LoadPictureGrid
    // sets it.
    LoadPictureGrid();
    InitMoveMode();
    // With a hook set, the dialog is shown without its own event loop, handed to the hook and
    // closed when that returns.
    if (shownHook()) {
        show();
        shownHook()(*this);
        close();
    } else {
        exec();
    }
    return MovedAny;
}

// ---- modes and picking ----

void fPictMove::InitMoveMode() {
    m_mode[0]->setChecked(true);
    optMode_Click(0);
    UsageTextUpDown = QStringLiteral("画像の順序の変更、入れ替えを行うことができます。\r\n"
                                     "入れ替えを行う場合は、移動元をクリックし移動先をCtrlキーを押しながらクリックして選択してください。\r\n"
                                     "選択後は、確定ボタンをクリックしてください。\r\n"
                                     "※ 画像は上下ボタン、あるいは確定ボタンを押されるとその場で順序が変更されます。");
    UsageTextList = QStringLiteral("選択済みの画像をグリッドで指定された場所に移動させることができます。\r\n"
                                   "確定ボタンをクリックすると画像が移動されます。");
    // The usage frame keeps its place and width; where the font needs more lines than its
    // height holds, it grows down by what it lacks, and the dialog with it.
    auto* frame = m_usage->parentWidget();
    int needed = frame->height();
    // Both texts are tried so that the frame fits the longer one. The up/down text comes last
    // because the label keeps the last one tried, and the dialog opens in that mode.
    for (const QString& usage : {UsageTextList, UsageTextUpDown}) {
        m_usage->setText(usage);
        needed = std::max(needed, frame->heightForWidth(frame->width()));
    }
    // A frame 73 pixels high that needs 90 grows by 17, and so does the dialog. Later mode changes
    // then need no new layout.
    if (const int lacking = needed - frame->height(); lacking > 0) {
        frame->resize(frame->width(), needed);
        resize(width(), height() + lacking);
    }
}

// Index 0 is the mode with the up and down buttons and Ctrl picking, index 1 the mode where a list
// row names the target. It switches the controls and keeps the source cell.
void fPictMove::optMode_Click(int index) {
    m_mode[index]->setChecked(true);
    if (index == 0) {
        // The keys of the list mode may have moved the current cell: the up and down
        // buttons move the marked source again.
        if (SourceCell.x() >= 0 && SourceCell.y() >= 0)
            m_box->setCurrentCell(SourceCell.x(), SourceCell.y());
        m_list->hide();
        m_up->show();
        m_down->show();
        m_up->setEnabled(true);
        m_down->setEnabled(true);
        m_ok->hide();
        m_usage->setText(UsageTextUpDown);
        return;
    }
    m_list->show();
    m_up->hide();
    m_down->hide();
    m_ok->show();
    m_usage->setText(UsageTextList);
    // Cleared first so that MarkCell drops the earlier marks and leaves the source alone; the
    // target now comes from the list, so an earlier one is forgotten.
    CtrlPressed = false;
    if (SourceCell.x() >= 0 && SourceCell.y() >= 0) {
        MarkCell(SourceCell.x(), SourceCell.y());
        TargetCell = QPoint(-1, -1);
    }
}

void fPictMove::MarkCell(int row, int col) {
    // Without Ctrl a new mark replaces the old ones. With Ctrl and a cell already marked, the old
    // mark stays and TargetPending tells VsBox_Click that this cell is the target. Click A, press
    // Ctrl, click B: both are framed, A is the source and B the target.
    if (!CtrlPressed) {
        for (const QPoint& p : m_marked)
            if (QTableWidgetItem* it = m_box->item(p.x(), p.y()))
                it->setData(kMarkRole, false);
        m_marked.clear();
    } else if (CellMarked) {
        TargetPending = true;
    }
    // The up and down buttons act on the current cell, so it has to go along with the mark.
    m_box->setCurrentCell(row, col);
    if (QTableWidgetItem* it = m_box->item(row, col))
        it->setData(kMarkRole, true);
    m_marked << QPoint(row, col);
    CellMarked = true;
}

void fPictMove::VsBox_Click(int row, int col) {
    // VsBox_MouseDown can pass -1 for a press beside the cells.
    if (row < 0 || col < 0)
        return;
    MarkCell(row, col);
    if (TargetPending)
        TargetCell = QPoint(row, col);
    else
        SourceCell = QPoint(row, col);
    // With source and target both chosen only the OK button makes sense, so the step buttons are
    // closed.
    if (TargetPending && CellMarked) {
        m_ok->show();
        m_up->setEnabled(false);
        m_down->setEnabled(false);
        return;
    }
    // A single mark is a new source, and a target chosen for the former one no longer counts. The
    // mode then decides which controls are open.
    TargetCell = QPoint(-1, -1);
    const bool listMode = m_mode[1]->isChecked();
    m_ok->setVisible(listMode);
    m_list->setVisible(listMode);
    m_up->setEnabled(!listMode);
    m_down->setEnabled(!listMode);
}

// True means the key is used up. In mode 0 the arrow keys thus cannot take the current cell away
// from the marked one; in list mode the grid gets its keys.
bool fPictMove::VsBox_KeyDown(int key) {
    if (m_mode[1]->isChecked()) {
        CtrlPressed = false;
        return false;
    }
    // Keeps whether the last key seen here was Ctrl; it is not tied to the key being held down.
    // Another key clears it, as do afterMove and the list mode.
    CtrlPressed = key == Qt::Key_Control;
    return true;
}

// Steps in when a source and a target are already marked and a further cell is pressed. True tells
// eventFilter that the press is used up.
bool fPictMove::VsBox_MouseDown(int row, int col, Qt::MouseButton button) {
    if (!(CtrlPressed && TargetPending && CellMarked))
        return false;
    const bool yes = MsgBox::show(QStringLiteral("2箇所以上複数選択することはできません。\r\n複数選択を解除しますか？"),
                                  MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2,
                                  QStringLiteral("複数選択解除"), this)
                     == MsgBox::vbYes;
    if (yes) {
        // The flags fall before MarkCell runs; with CtrlPressed still on, it would add a third
        // mark where it should clear the two.
        CtrlPressed = TargetPending = CellMarked = false;
        m_ok->hide();
        // The cell under the mouse: the box opened inside the press, so the grid's own
        // current cell has not moved there yet.
        const int markRow = row < 0 ? m_box->currentRow() : row, markCol = col < 0 ? m_box->currentColumn() : col;
        MarkCell(markRow, markCol);
        SourceCell = QPoint(markRow, markCol);
        TargetCell = QPoint(-1, -1);
        m_up->setEnabled(true);
        m_down->setEnabled(true);
    }
    // The box took the release of this press: the click on the cell follows here.
    if (button == Qt::LeftButton)
        VsBox_Click(row, col);
    return true;
}

bool fPictMove::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        // Tab and Shift+Tab move the focus on, as in any grid, before the box sees a key
        const int key = static_cast<QKeyEvent*>(event)->key();
        // VsBox_KeyDown is not called for Tab, so moving the focus does not change CtrlPressed.
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && VsBox_KeyDown(key))
            return true;
    }
    if (watched == m_box->viewport() && !MouseInput::refused(watched, event)
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = m_box->indexAt(mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress && VsBox_MouseDown(at.row(), at.column(), mouse->button()))
            return true;
        // Only a click marks a cell; another button leaves the current cell (the one the
        // up and down buttons move) on the marked one.
        if (mouse->button() != Qt::LeftButton)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void fPictMove::VSFlexGrid1_Click(int row) {
    if (row < 1 || row > m_list->rowCount())
        return;
    // Ticking one row unticks the others, so the list never names two targets.
    for (int r = 0; r < m_list->rowCount(); ++r)
        m_list->item(r, 0)->setCheckState(r == row - 1 ? Qt::Checked : Qt::Unchecked);
}

// Rows count from 1, so that 0 can mean that nothing is ticked.
int fPictMove::FindCheckedListRow() const {
    for (int r = 0; r < m_list->rowCount(); ++r)
        if (m_list->item(r, 0)->checkState() == Qt::Checked)
            return r + 1;
    return 0;
}

// ---- slots ----

qint32 fPictMove::NextSlot(qint32 slot) const {
    if (pictmove_mode == 1)
        return slot == 2 ? 11 : slot + 1;
    return slot == 8 ? 13 : slot + 1;
}

qint32 fPictMove::PrevSlot(qint32 slot) const {
    if (pictmove_mode == 1)
        return slot == 11 ? 2 : slot - 1;
    return slot == 13 ? 8 : slot - 1;
}

QString fPictMove::SlotDisplayName(qint32 slot) const {
    const cImageObject& images = ImageObject();
    return images.ImageNumberName(images.Photo_GroupGet(slot), images.Photo_OrderNumber(slot));
}

// Looks up the row that owns the slot's image, and cleans up on the way: a row whose file is
// missing is deleted from the table. The first row with a file, in ID order, is returned and later
// ones are left alone. If no row has one, found is false. The deletion comes before the
// transaction of SwapSlots and does not depend on its outcome.
fPictMove::SlotRow fPictMove::FindSlotRow(qint32 slot) {
    SlotRow found;
    cImageObject& images = ImageObject();
    ldb::Database& db = database();
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT ID, 表示順, 公開, 画像公開 FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=? ORDER BY ID"),
        ldb::RecordsetKind::Snapshot, 0, {pictmove_BukkenNo, pictmove_mode, images.Photo_OrderNumber(slot)});
    // The rows are read out and the recordset closed before rows of the same table are deleted.
    QList<SlotRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows << SlotRow{true, rs[u"公開"].toDouble() != 0, qint32(rs[u"画像公開"].toDouble()), qint64(rs[u"ID"].toDouble())};
    rs.close();
    for (const SlotRow& r : rows) {
        images.setSymbolIndex(pictmove_BukkenSyubetu);
        if (!images.Check(pictmove_BukkenNo, slot, pictmove_BukkenClass, publishFlag(r.publish), r.member))
            return r;
        // a row without its file: the slot is empty
        db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE ID=?"), {r.id});
        found = r;
        found.found = false;
    }
    return found;
}

// Exchanges what two slots hold: image files, plan files in mode 1, and the rows' order numbers.
// If one slot is empty, this is a plain move. False means the swap did not take place, and callers
// then leave the cells as they are.
bool fPictMove::SwapSlots(qint32 x, qint32 y) {
    cImageObject& images = ImageObject();
    const SlotRow rx = FindSlotRow(x);
    const SlotRow ry = FindSlotRow(y);
    images.setSymbolIndex(pictmove_BukkenSyubetu);
    const qint32 no = pictmove_BukkenNo, cls = pictmove_BukkenClass;
    // The path depends on the row's publish values as well as the slot. putBack passes the row the
    // image came with, so an image keeps these values in its new slot.
    auto image = [&](qint32 slot, const SlotRow& r) {
        return AppEnv::nativePath(images.ImagePath(no, slot, cls, publishFlag(r.publish), r.member));
    };
    auto plan = [&](qint32 slot) { return AppEnv::nativePath(images.PlanPath(no, slot)); };
    const QString preview = PreviewFolder();
    const QString moveFolder = WorkFolder(QStringLiteral("move"));
    const QString planFolder = WorkFolder(QStringLiteral("plan"));

    // The moves of the swap in their order: both slots' files out into the work
    // folder, then each into its new slot.
    struct Step {
        QString from, to;
    };
    // The detour through the work folder is needed because each file's new place is still taken by
    // the other one. With an image in both slots there are four moves and two time stamps; with
    // plans as well, eight moves.
    QList<Step> moves;
    QStringList stamped;  // the images in their new slots get the current time
    struct Out {
        bool image = false, plan = false;
        QString work, planWork;
    } ox, oy;
    auto takeOut = [&](qint32 slot, const SlotRow& r, Out& o) {
        // A slot without a row adds no moves, and its Out stays empty, so putBack and renumber
        // skip it.
        if (!r.found)
            return;
        const QString path = image(slot, r);
        if (QFileInfo::exists(path)) {
            o.work = moveFolder + QFileInfo(path).fileName();
            moves << Step{path, o.work};
            o.image = true;
        }
        if (pictmove_mode == 1 && QFileInfo::exists(plan(slot))) {
            o.planWork = planFolder + QFileInfo(plan(slot)).fileName();
            moves << Step{plan(slot), o.planWork};
            o.plan = true;
        }
    };
    auto putBack = [&](const Out& o, const SlotRow& r, qint32 newSlot) {
        if (o.image) {
            moves << Step{o.work, image(newSlot, r)};
            stamped << image(newSlot, r);
        }
        if (o.plan)
            moves << Step{o.planWork, plan(newSlot)};
    };
    // Both slots must be emptied before either is filled; the order of these four calls is the
    // order of the moves.
    takeOut(x, rx, ox);
    takeOut(y, ry, oy);
    putBack(ox, rx, y);
    putBack(oy, ry, x);

    int step = 0;
    // Counts the step even when no fault is set, so the numbers do not depend on the hook.
    auto fails = [&] {
        ++step;
        return swapFault() && swapFault()(step);
    };
    // Rows are addressed by ID because after the first update both have the same order number; a
    // condition on that number would then catch the two of them. With back set, each row returns
    // to its old number.
    auto renumber = [&](ldb::Database& db, bool back) {
        if (ox.image)
            db.execute(QStringLiteral("UPDATE 画像マスタ SET 表示順=? WHERE ID=?"), {images.Photo_OrderNumber(back ? x : y), rx.id});
        if (oy.image)
            db.execute(QStringLiteral("UPDATE 画像マスタ SET 表示順=? WHERE ID=?"), {images.Photo_OrderNumber(back ? y : x), ry.id});
    };
    // The rows are renumbered and the moves recorded in one transaction; the moves follow
    // the commit, each leaving the journal once done, so a process killed anywhere has the
    // rest done by the next start. A move that fails puts back what was moved.
    ldb::Database& db = database();
    FileJournal journal(db, FileJournal::kMainTable);
    try {
        ldb::Transaction tx(db);
        if (fails())
            throw AppError(3000, QStringLiteral("forced"), QStringLiteral("fPictMove.SwapSlots"));
        if (ox.image || oy.image)
            renumber(db, false);
        // If a move cannot be recorded, the exception leaves before the commit. No file has been
        // touched by then, so returning false is enough.
        for (const Step& m : std::as_const(moves))
            if (!journal.addMove(m.from, m.to))
                throw AppError(75, QStringLiteral("パス名が無効です。"), QStringLiteral("fPictMove.SwapSlots"));
        for (const QString& file : std::as_const(stamped))
            journal.addTouch(file);
        tx.commit();
    } catch (const AppError&) {
        return false;
    }
    // The result counts the finished steps, moves first and time stamps after them. Less than the
    // full number means the swap has to be turned back.
    const int done = journal.runOwn([&](int) { return !fails(); });
    if (done < moves.size() + stamped.size()) {
        try {
            FileJournal back(db, FileJournal::kMainTable);
            {
                // The old order numbers, the end of the first journal and the reverse moves share
                // one transaction, so they take effect together.
                ldb::Transaction tx(db);
                if (ox.image || oy.image)
                    renumber(db, true);
                journal.done();
                // Undone from the last move to the first, since a place must be free before its
                // file returns. With four moves and two stamps, 3 steps done undoes moves 2, 1, 0;
                // 5 done is cut to 4 and undoes them all, as stamps need no undoing.
                for (int i = int(std::min<qsizetype>(done, moves.size())) - 1; i >= 0; --i)
                    back.addMove(moves[i].to, moves[i].from);
                tx.commit();
            }
            back.runOwn();
        } catch (const AppError& e) {
            Logger().ErrorOut(QStringLiteral("fPictMove.SwapSlots"), e.number(), e.description(), e.source());
        }
        return false;
    }
    // Remembers what the two slots hold after this swap, so showSlotPreview can do without a
    // query. The row from x now belongs to y, and an empty SlotRow stands for a slot left empty.
    m_afterSwap.clear();
    m_afterSwap.insert(y, ox.image ? rx : SlotRow{});
    m_afterSwap.insert(x, oy.image ? ry : SlotRow{});
    // The previews follow their images (the same pictures, framed as before).
    const QString px = preview + images.ImageName(no, x), py = preview + images.ImageName(no, y);
    const QString swap = preview + QStringLiteral("swap.tmp");
    QFile::remove(swap);
    const bool hx = QFileInfo::exists(px) && ox.image, hy = QFileInfo::exists(py) && oy.image;
    // A preview without an image behind it is removed first. It would be shown for an empty slot,
    // and QFile::rename does not replace an existing file.
    if (!ox.image)
        QFile::remove(px);
    if (!oy.image)
        QFile::remove(py);
    // Three renames exchange the two files by way of swap.tmp. If only x had an image, its preview
    // goes to swap.tmp and on to y, and the middle step is skipped.
    if (hx)
        QFile::rename(px, swap);
    if (hy)
        QFile::rename(py, px);
    if (hx)
        QFile::rename(swap, py);
    return true;
}

void fPictMove::showSlotPreview(int row, int col, qint32 slot) {
    QTableWidgetItem* it = m_box->item(row, col);
    if (it == nullptr)
        return;
    // Cleared first, so that the early returns below leave an empty cell.
    it->setData(Qt::DecorationRole, QVariant());
    // The swap just made knows what the slot holds now.
    const auto known = m_afterSwap.constFind(slot);
    const SlotRow r = known != m_afterSwap.constEnd() ? known.value() : FindSlotRow(slot);
    if (!r.found)
        return;
    cImageObject& images = ImageObject();
    images.setSymbolIndex(pictmove_BukkenSyubetu);
    const QString path = images.ImagePath(pictmove_BukkenNo, slot, pictmove_BukkenClass, publishFlag(r.publish), r.member);
    if (!QFileInfo::exists(AppEnv::nativePath(path)))
        return;
    const QString file = PreviewFolder() + images.ImageName(pictmove_BukkenNo, slot);
    // Usually the preview was renamed along with its image and is just loaded. When it is missing
    // it is made anew, and the cell takes the picture from m_lastPreview.
    if (QFileInfo::exists(file)) {
        it->setData(Qt::DecorationRole, QPixmap(file));
        return;
    }
    if (MakePreview(path, PreviewFolder()) == 3 && QFileInfo::exists(file))
        it->setData(Qt::DecorationRole, QPixmap::fromImage(m_lastPreview));
}

// ---- moves ----

QPoint fPictMove::nextCell(QPoint cell) const {
    // Must keep step with NextSlot: from row 0, column 4 it goes to row 1, column 0, just as slot
    // 8 goes to 13. The plan grid never reaches this wrap, because its last cell is in column 3.
    return cell.y() >= 4 ? QPoint(cell.x() + 1, 0) : QPoint(cell.x(), cell.y() + 1);
}

QPoint fPictMove::prevCell(QPoint cell) const {
    // The reverse of nextCell: row 1, column 0 goes back to row 0, column 4. The first cell would
    // give row -1, so callers stop before it.
    return cell.y() == 0 ? QPoint(cell.x() - 1, 4) : QPoint(cell.x(), cell.y() - 1);
}

void fPictMove::afterMove(int row, int col, bool preview) {
    // Without a picture to follow, marks, flags and current cell stay as they are.
    if (!preview)
        return;
    // The flags are cleared first so that MarkCell removes the marks of both source and target.
    // The moved picture then becomes the new source, and repeated presses of a step button carry
    // it further.
    CtrlPressed = TargetPending = CellMarked = false;
    MarkCell(row, col);
    SourceCell = QPoint(row, col);
    if (m_mode[0]->isChecked()) {
        m_ok->hide();
        m_up->setEnabled(true);
        m_down->setEnabled(true);
    }
    m_box->scrollToItem(m_box->item(row, col), QAbstractItemView::PositionAtTop);
}

namespace {
// Judges by the picture the cell shows, not by the file. A position outside the grid has no item
// and counts as empty.
bool hasPicture(QTableWidget* grid, QPoint cell) {
    QTableWidgetItem* it = grid->item(cell.x(), cell.y());
    return it != nullptr && !it->data(Qt::DecorationRole).value<QPixmap>().isNull();
}
} // namespace

void fPictMove::pbSignUp_Click() {
    const QPoint cell(m_box->currentRow(), m_box->currentColumn());
    if (cell.x() < 0 || cell.y() < 0)
        return;
    const qint32 s = CellToSlot(cell.x(), cell.y());
    // Slot 1 is the first plan and slot 4 the first photo; neither has a place before it.
    if (s == (pictmove_mode == 1 ? 1 : 4))
        return;
    // The dialog is closed to input during the swap, so that a second press cannot start another
    // one.
    setEnabled(false);
    const qint32 p = PrevSlot(s);
    const QPoint prev = prevCell(cell);
    if (SwapSlots(s, p)) {
        showSlotPreview(cell.x(), cell.y(), s);
        showSlotPreview(prev.x(), prev.y(), p);
        afterMove(prev.x(), prev.y(), hasPicture(m_box, prev));
    }
    MovedAny = true;
    setEnabled(true);
}

void fPictMove::pbSignDown_Click() {
    const QPoint cell(m_box->currentRow(), m_box->currentColumn());
    if (cell.x() < 0 || cell.y() < 0)
        return;
    // The last plan is in row 0, column 3. Photos stop at the last cell of the grid, so a photo
    // can move down into empty cells but adds no rows.
    if (pictmove_mode == 1 ? cell == QPoint(0, 3)
                           : (cell.y() == m_box->columnCount() - 1 && cell.x() == m_box->rowCount() - 1))
        return;
    const qint32 s = CellToSlot(cell.x(), cell.y());
    setEnabled(false);
    const qint32 n = NextSlot(s);
    const QPoint next = nextCell(cell);
    // s and n name slots, not pictures: after the swap the picture from s is in n, so both cells
    // are redrawn and the mark goes to the next cell.
    if (SwapSlots(n, s)) {
        showSlotPreview(cell.x(), cell.y(), s);
        showSlotPreview(next.x(), next.y(), n);
        afterMove(next.x(), next.y(), hasPicture(m_box, next));
    }
    MovedAny = true;
    setEnabled(true);
}

// Takes a row counted from 1, so the 0 of FindCheckedListRow must be ruled out first, as
// pbOK_Click does. Gives (-1, -1) when no cell bears the name.
QPoint fPictMove::cellOfListRow(int listRow) const {
    const QString name = m_list->item(listRow - 1, 1)->text();
    for (int r = 0; r < m_box->rowCount(); ++r)
        for (int c = 0; c < m_box->columnCount(); ++c)
            if (m_box->item(r, c) && m_box->item(r, c)->text() == name)
                return QPoint(r, c);
    return QPoint(-1, -1);
}

void fPictMove::pbOK_Click() {
    const bool listMode = m_mode[1]->isChecked();
    if (SourceCell.x() < 0 || SourceCell.y() < 0)
        return;
    // The list mode needs a ticked row, the other mode a target picked with Ctrl. Without one,
    // nothing happens and no message appears.
    if (listMode ? FindCheckedListRow() == 0 : (TargetCell.x() < 0 || TargetCell.y() < 0))
        return;
    setEnabled(false);
    try {
        if (m_move->isChecked())
            ShiftMove();
        else
            SwapMove();
    } catch (const AppError&) {
        // what was moved stays moved
    }
    MovedAny = true;
    setEnabled(true);
}

// Exchanges source and target directly; the pictures between them stay where they are. ShiftMove
// is the variant that moves those too.
void fPictMove::SwapMove() {
    if (m_mode[1]->isChecked()) {
        TargetCell = cellOfListRow(FindCheckedListRow());
        if (TargetCell == SourceCell) {
            MsgBox::show(QStringLiteral("移動先と移動元が同じです！"), MsgBox::vbInformation, QStringLiteral("画像移動"), this);
            return;
        }
    }
    if (TargetCell.x() < 0 || TargetCell.y() < 0)
        return;
    const qint32 t = CellToSlot(TargetCell.x(), TargetCell.y());
    const qint32 s = CellToSlot(SourceCell.x(), SourceCell.y());
    if (!SwapSlots(t, s))
        return;
    showSlotPreview(SourceCell.x(), SourceCell.y(), s);
    showSlotPreview(TargetCell.x(), TargetCell.y(), t);
    // One of the two pictures is enough for the mark to follow, so swapping an empty source with a
    // filled target counts as well.
    const bool preview = hasPicture(m_box, SourceCell) || hasPicture(m_box, TargetCell);
    SourceCell = TargetCell;
    TargetCell = QPoint(-1, -1);
    afterMove(SourceCell.x(), SourceCell.y(), preview);
}

// Carries the source to the target by swaps between neighbours, so the pictures passed over each
// move one place towards the source. From photo 2 to photo 5 the slots go 5, 6, 7, 8 in three
// swaps: photo 2 ends as 5, and 3, 4, 5 become 2, 3, 4.
void fPictMove::ShiftMove() {
    if (m_mode[1]->isChecked())
        TargetCell = cellOfListRow(FindCheckedListRow());
    if (TargetCell.x() < 0 || TargetCell.y() < 0)
        return;
    qint32 a = CellToSlot(SourceCell.x(), SourceCell.y());
    const qint32 b = CellToSlot(TargetCell.x(), TargetCell.y());
    if (a == b) {
        MsgBox::show(QStringLiteral("移動先と移動元が同じです！"), MsgBox::vbInformation, QStringLiteral("画像移動"), this);
        return;
    }
    // The second button, No, is the default, so a hasty Enter moves nothing.
    if (MsgBox::show(SlotDisplayName(a) + QStringLiteral("を") + SlotDisplayName(b)
                         + QStringLiteral("まで入替移動します。\r\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbInformation | MsgBox::vbDefaultButton2, QStringLiteral("画像入替移動"), this)
        != MsgBox::vbYes)
        return;
    // The order numbers decide the direction and with it the pair of step functions; a wrong
    // direction would never reach b.
    const bool forward = ImageObject().Photo_OrderNumber(a) < ImageObject().Photo_OrderNumber(b);
    QPoint current = SourceCell;
    bool preview = false;
    while (a != b) {
        // The slot and the cell advance together, so each preview is drawn in the cell that
        // belongs to its slot.
        const qint32 n = forward ? NextSlot(a) : PrevSlot(a);
        const QPoint neighbour = forward ? nextCell(current) : prevCell(current);
        // A failed swap ends the run at this point; the swaps before it stay made.
        if (!SwapSlots(n, a))
            return;
        showSlotPreview(current.x(), current.y(), a);
        showSlotPreview(neighbour.x(), neighbour.y(), n);
        preview = hasPicture(m_box, current) || hasPicture(m_box, neighbour);
        // Lets the grid repaint between steps. pbOK_Click has disabled the dialog, so clicks
        // cannot start another move meanwhile.
        QApplication::processEvents();
        a = n;
        current = neighbour;
    }
    TargetCell = QPoint(-1, -1);
    afterMove(current.x(), current.y(), preview);
}
