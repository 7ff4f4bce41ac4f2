// fAdvIconEx: loading the working copy, the grid and its operations, closing and saving.
#include "flyer/fAdvIconEx.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

#include "core/accounts/IStoreContext.h"
#include "core/config/ConfigSetting.h"
#include "core/config/cImageObject.h"
#include "core/dialogs/dItemsEdit.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "core/shellkt/mShellKt_db.h"
#include "core/shellkt/mShellKt_events.h"
#include "core/shellkt/mShellKt_masters.h"
#include "core/syslib/SysLib_windows.h"
#include "flyer/fAdvIconExRequest.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"
#include "settings/environment/FeatureIconStep.h"
#include "settings/environment/FeatureIcons.h"
#include "settings/environment/MasterTrees.h"
#include "ui/FormIcon.h"
#include "ui/WaitPointer.h"
#include "ui/WindowRegistry.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/mItemStruct.h"

namespace {

// Edits the icon, name and flyer mark of the features of two kinds in a modal dialog. The
// constructor reads both kinds into m_features, and the grid shows one kind at a time; each row
// leads back to its item through the hidden Key column. Edits go to the items and the grid cells,
// with Action and Using noting what has to be stored. Closing by the user asks about changes, and
// Save then writes the names and marks in one transaction and carries out the icon files through a
// journal.
const QString kCaption = QStringLiteral("チラシアイコン設定");
constexpr int kMaxMarks = 36;
// Column 0 is the grid's fixed column; the features' columns follow it.
const char* const kKeys[] = {"Count", "Tag", "Name", "Visible", "Key", "Index", "Number", "Order"};

// Makes the group on first use, so callers need no check for a kind without features. The returned
// reference points into the tree and lasts as long as the tree keeps the group.
cSubItems& groupOf(cItemStruct& tree, int number) {
    const QString key = QString::number(number);
    auto group = tree.GroupItems().findItem(0, key);
    if (!group) {
        group = tree.GroupItems().Add(key, QString());
        group->setNumber(number);
    }
    return group->SubItems();
}

// The one .ico file of a drag, else nothing.
QString droppedIcon(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    // Several files, or an address that is not a local file, give an empty string, which callers
    // take as no icon.
    if (urls.size() != 1 || !urls[0].isLocalFile())
        return {};
    const QString path = urls[0].toLocalFile();
    // Looks at the name alone, which is quick enough for each move of a drag. SetIcon checks the
    // file itself once it is dropped.
    return QFileInfo(path).fileName().contains(QStringLiteral(".ico"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

void fAdvIconEx::registerWindow() {
    WindowRegistry::registerFactory<fAdvIconExRequest>([](const FeatureRequest& from, const fAdvIconExRequest& r) -> QWidget* {
        // The hourglass while the features and their icons are read, not over the window.
        std::optional<WaitPointer> preparing(std::in_place);
        // Lives on the stack and runs modally, so it is gone when exec returns. That is why the
        // factory hands back nullptr instead of a window.
        fAdvIconEx window(r.Syubetu, from.menu);
        preparing.reset();
        window.exec();
        return nullptr;
    });
}

// A value other than 1 is taken as kind 0, so m_startKind is a valid index of the kind box.
fAdvIconEx::fAdvIconEx(int syubetu, QWidget* owner) : QDialog(owner), m_startKind(syubetu == 1 ? 1 : 0) {
    setObjectName(QStringLiteral("fAdvIconEx"));
    setWindowTitle(kCaption);
    FormIcon::set(*this);
    setModal(true);
    m_iconFolder = AppFolder() + ImageObject().ICONSourcePath();
    m_tempFolder = AppFolder() + ImageObject().TEMPSourcePath();
    buildControls();
    LoadFeatures();
    {
        // The change signal is connected to FillGrid. Blocking it keeps the grid from being filled
        // twice when the start kind is 1.
        const QSignalBlocker quiet(m_kinds);
        m_kinds->setCurrentIndex(m_startKind);
    }
    // Needed as its own call, since setting the index to 0 when it is 0 already would send no
    // signal.
    FillGrid(m_startKind);
    // The editing methods test m_right themselves before changing anything, so without the right
    // the dialog still opens for viewing.
    m_right = StoreContext().CheckFormAccessAuthority();
    SysLib::CentreOnScreen(this);
}

fAdvIconEx::~fAdvIconEx() = default;

void fAdvIconEx::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* kindFrame = new QGroupBox(this);
    kindFrame->setObjectName(QStringLiteral("frSyubetu"));
    auto* kindLayout = new QHBoxLayout(kindFrame);
    kindLayout->addWidget(new QLabel(QStringLiteral("種別"), kindFrame));
    m_kinds = new QComboBox(kindFrame);
    m_kinds->setObjectName(QStringLiteral("cboSyubetu"));
    m_kinds->addItems({QStringLiteral("居住用"), QStringLiteral("事業用")});
    kindLayout->addWidget(m_kinds);
    kindLayout->addStretch();
    layout->addWidget(kindFrame);
    // Connected after addItems, because adding the first entry changes the index while m_grid has
    // not been created yet.
    connect(m_kinds, &QComboBox::currentIndexChanged, this, [this](int k) {
        FillGrid(k);
        m_grid->setFocus();
    });

    m_grid = new FlexGrid(QStringLiteral("vfTokusyokuList"), this);
    m_grid->setRows(1);
    m_grid->setCols(int(std::size(kKeys)));
    const QString headers[] = {QString(),              QStringLiteral("アイコン"), QStringLiteral("特色名称"),
                               QStringLiteral("チラシ表示"), QStringLiteral("Key"),      QStringLiteral("Index"),
                               QStringLiteral("Number"), QStringLiteral("Order")};
    const int widths[] = {240, 810, 2895, 1005, 900, 900, 900, 900};
    for (int c = 0; c < int(std::size(kKeys)); ++c) {
        // The key must be set before the first call of col(), which finds a column by it. Keys,
        // headers and widths run in parallel and need the same order.
        m_grid->setColKey(c, QString::fromLatin1(kKeys[c]));
        m_grid->setTextMatrix(0, c, headers[c]);
        m_grid->setColWidth(c, widths[c]);
    }
    m_grid->setColDataType(col("Visible"), FlexGrid::DTBoolean);
    // Only the icon cell edits, and only with its "..." button, which chooses a file.
    m_grid->setEditable(2);
    m_grid->setColComboList(col("Tag"), QStringLiteral("..."));
    m_grid->setMinimumSize(360, 420);
    // Drag events go to the viewport and key events to the grid itself, so the event filter is
    // installed on both.
    m_grid->viewport()->setAcceptDrops(true);
    m_grid->viewport()->installEventFilter(this);
    m_grid->installEventFilter(this);
    layout->addWidget(m_grid);
    // A press outside the cells of a data row (a header, the fixed column, below the
    // rows) is ignored: it would move the current cell to a row nobody chose.
    connect(m_grid, &FlexGrid::BeforeMouseDown, this, [this](int, int, int, int, bool& cancel) {
        cancel = m_grid->MouseRow() < 1 || m_grid->MouseCol() < 1;
    });
    connect(m_grid, &FlexGrid::Click, this, [this] {
        // Both the pointer and the current cell must be in the mark column, so a click elsewhere
        // does not toggle the mark of the current row.
        if (m_grid->MouseRow() >= 1 && m_grid->MouseCol() == col("Visible") && m_grid->Col() == col("Visible"))
            ToggleMark();
    });
    connect(m_grid, &FlexGrid::DblClick, this, [this] {
        if (m_grid->MouseRow() >= 1 && m_grid->Col() == col("Name"))
            Rename();
    });
    connect(m_grid, &FlexGrid::BeforeEdit, this, [this](int row, int c, bool& cancel) {
        // Refuses the edit without the right, in the header row and in columns other than the icon
        // column.
        cancel = !m_right || row < 1 || c != col("Tag");
    });
    connect(m_grid, &FlexGrid::ValidateEdit, this, [](int, int, const QString&, bool& cancel) {
        cancel = true;   // the icon cell holds a picture, never typed text
    });
    connect(m_grid, &FlexGrid::CellButtonClick, this, [this](int row, int) { ChooseIcon(row); });

    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Goes through closeByUser rather than close(), so that closeEvent knows it should ask about
    // changes.
    connect(close, &QPushButton::clicked, this, &fAdvIconEx::closeByUser);
}

int fAdvIconEx::col(const char* key) const {
    return m_grid->ColIndex(QString::fromLatin1(key));
}

int fAdvIconEx::kind() const {
    // No selection, index -1, counts as kind 0.
    return m_kinds->currentIndex() == 1 ? 1 : 0;
}

void fAdvIconEx::LoadFeatures() {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // Both kinds are read at once and stay in memory, so switching the box keeps the edits of the
    // other kind, and Save covers both.
    for (int k = 0; k < 2; ++k) {
        cSubItems& items = groupOf(m_features, k);
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT * FROM 特色マスタ WHERE 種別番号=") + QString::number(k) +
                                                 QStringLiteral(" ORDER BY 表示順番 ASC,特色No ASC"),
                                             ldb::RecordsetKind::Snapshot);
        for (int i = 0; !rs.eof(); ++i, rs.moveNext()) {
            // The key is the position in the query, "0", "1" and so on. It is unique within its
            // kind, and rowItem uses it to get from a grid row back to the item.
            const auto e = items.Add(QString::number(i), rs[u"特色名称"].text());
            e->setNumber(std::int32_t(rs[u"特色No"].toLong()));
            e->setOrder(std::int32_t(rs[u"表示順番"].toLong()));
            e->setVisible(rs[u"チラシ表示"].toBool());
            const QString icon = m_iconFolder + MasterTrees::featureIconName(k, e->Number());
            // A missing file or one that fails the icon check is treated as no icon: Tag stays
            // empty and Flags stays unset.
            if (QFile::exists(AppEnv::nativePath(icon)) && FeatureIcons::CheckIconFile(icon) == 0) {
                e->setTag(icon);
                // Records that a usable icon was on file at loading. SetIcon and DeleteIcon read
                // it to tell a replacement from a first icon, so editing must not change it.
                e->setFlags(1);
            }
        }
        rs.close();
    }
}

void fAdvIconEx::FillGrid(int k) {
    m_grid->setRedraw(0);
    // Drops the old data rows and keeps the header row.
    m_grid->setRows(1);
    for (const auto& e : groupOf(m_features, k)) {
        // The cells follow kKeys from Tag on. Tag stays empty because that cell gets a picture,
        // not text.
        const QStringList cells{QString(), e->Name(), e->Visible() ? QStringLiteral("True") : QStringLiteral("False"),
                                e->Key(), QString::number(e->Index()), QString::number(e->Number()),
                                QString::number(e->Order())};
        const int row = m_grid->AddItem(cells.join(u'\t'));
        m_grid->setCellChecked(row, col("Visible"), e->Visible() ? FlexGrid::Checked : FlexGrid::Unchecked);
        if (!e->Tag().isEmpty())
            m_grid->setCellPicture(row, col("Tag"), FeatureIcons::MakeIconPicture(e->Tag()), 4);
    }
    if (m_grid->Rows() > 1) {
        // After sorting, a row number no longer says which item it shows, so the Key cell has to
        // be used for that.
        m_grid->Sort(col("Order"), FlexGrid::SortAscending);
        m_grid->Select(1, 1);
    }
    // Hidden, but still needed: rowItem reads Key and the sort above reads Order.
    for (const char* key : {"Key", "Index", "Number", "Order"})
        m_grid->setColHidden(col(key), true);
    QPalette pal = m_grid->palette();
    // The background colour tells the two kinds apart: light green for kind 0, light orange for
    // kind 1.
    pal.setColor(QPalette::Base, k == 0 ? QColor(0xC0, 0xFF, 0xC0) : QColor(0xFF, 0xE0, 0xC0));
    m_grid->setPalette(pal);
    // Comes after the pictures and the sort, since the height depends on which row holds an icon.
    fitRows();
    m_grid->setRedraw(1);
}

void fAdvIconEx::fitRows() {
    // A row with an icon is as high as the 32 x 32 icon and its margin, the others as every row.
    const int tag = col("Tag");
    // Row -1 asks for the default height instead of that of one row.
    const int plain = m_grid->RowHeight(-1);
    for (int r = 1; r < m_grid->Rows(); ++r)
        m_grid->setRowHeight(r, m_grid->CellPicture(r, tag).isNull() ? plain : 480 + 60);
    m_grid->viewport()->update();
}

std::shared_ptr<cSubItem> fAdvIconEx::rowItem(int row) {
    // The header row and rows past the end give nullptr, as does an empty key, so callers can pass
    // the current row unchecked and test the result.
    if (row < 1 || row >= m_grid->Rows())
        return nullptr;
    const QString key = m_grid->TextMatrix(row, col("Key"));
    return key.isEmpty() ? nullptr : groupOf(m_features, kind()).findItem(0, key);
}

bool fAdvIconEx::Changed() {
    return MasterTrees::changed(m_features, true);
}

bool fAdvIconEx::IconInUse(const QString& path) {
    // Both sides are made absolute and compared without regard to case, so one file written in two
    // ways still matches.
    const QString want = QFileInfo(AppEnv::nativePath(path)).absoluteFilePath();
    for (int k = 0; k < 2; ++k)
        for (const auto& e : groupOf(m_features, k)) {
            // Compares with the file name that belongs to each feature of both kinds, not with
            // Tag. Such a file may be replaced or removed by a save, so it cannot also be the
            // source for another feature.
            const QString icon = AppEnv::nativePath(m_iconFolder + MasterTrees::featureIconName(k, e->Number()));
            if (QFileInfo(icon).absoluteFilePath().compare(want, Qt::CaseInsensitive) == 0)
                return true;
        }
    return false;
}

int fAdvIconEx::SetIcon(const QString& path, int row) {
    const QString title = QStringLiteral("アイコン選択");
    // Returns -1 when nothing was taken and 0 when the icon was set. The current cell must be in
    // the icon column, which holds for a dropped file as well.
    if (!m_right || row < 1 || row >= m_grid->Rows() || m_grid->Col() != col("Tag") || path.isEmpty())
        return -1;
    if (IconInUse(path)) {
        MsgBox::show(QStringLiteral("そのアイコンは使用中のため選択できません。"), MsgBox::vbCritical, title, this);
        return -1;
    }
    if (!QFile::exists(AppEnv::nativePath(path)) || FeatureIcons::CheckIconFile(path) != 0) {
        MsgBox::show(QStringLiteral("ファイルのロードに失敗しました。\r\nアイコンファイルではない可能性があります。"),
                     MsgBox::vbCritical, title, this);
        return -1;
    }
    const auto e = rowItem(row);
    if (!e)
        return -1;
    // Asked only when the row shows an icon, whether loaded or chosen in this session. The default
    // button is the second, No.
    if (!e->Tag().isEmpty() &&
        MsgBox::show(QStringLiteral("既にアイコンが登録されています。上書きしてもよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, title, this) != MsgBox::vbYes)
        return -1;
    // Just the path is kept here; the file is handled when Save runs, so it has to remain in place
    // until then.
    e->setTag(path);
    // 1 replaces an icon that was there at loading, 2 adds a first one. For a loaded icon that is
    // deleted and then chosen anew, Using goes from 4 to 1.
    e->setUsing(e->Flags() != 0 ? 1 : 2);
    m_grid->setCellPicture(row, col("Tag"), FeatureIcons::MakeIconPicture(path), 4);
    fitRows();
    return 0;
}

void fAdvIconEx::ChooseIcon(int row) {
    if (!m_right || row < 1)
        return;
    // Keeps the dialog from taking input while the file chooser is open; it is enabled again on
    // the way out, whether a file was chosen or not.
    setEnabled(false);
    FileChooser::OpenRequest request;
    request.title = m_grid->TextMatrix(row, col("Name")) + QStringLiteral("のアイコン選択");
    request.folder = m_lastIconFolder.isEmpty() ? AppEnv::nativePath(m_tempFolder) : m_lastIconFolder;
    request.filter = QStringLiteral("アイコン (*.ico)");
    const QString file = FileChooser::openFile(request, this);
    // Choosing a file can move the process's current folder, so the application folder is made
    // current again before the file is used.
    AppEnv::makeAppFolderCurrent();
    // The folder is remembered only after SetIcon has taken the icon; a cancelled or refused
    // choice leaves the start folder as it was.
    if (!file.isEmpty() && SetIcon(file, row) == 0)
        m_lastIconFolder = QFileInfo(file).absolutePath();
    setEnabled(true);
    m_grid->setFocus();
}

void fAdvIconEx::DeleteIcon() {
    const auto e = rowItem(m_grid->Row());
    if (!m_right || !e || e->Tag().isEmpty())
        return;
    if (MsgBox::show(QStringLiteral("このアイコンを削除します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("アイコン削除"),
                     this) != MsgBox::vbYes) {
        m_grid->setFocus();
        return;
    }
    e->setTag(QString());
    // 4 asks for the stored icon to be removed. An icon chosen in this session with none at
    // loading goes back to 0, as there is nothing on file to delete.
    e->setUsing(e->Flags() != 0 ? 4 : 0);
    // An empty pixmap clears the cell, and fitRows then gives the row its plain height again.
    m_grid->setCellPicture(m_grid->Row(), col("Tag"), QPixmap(), 4);
    fitRows();
    m_grid->setFocus();
}

void fAdvIconEx::ToggleMark() {
    const int row = m_grid->Row();
    const auto e = rowItem(row);
    if (!m_right || !e)
        return;
    // The limit matters only when a mark is being set; taking one away is possible at any count.
    if (!e->Visible()) {
        int marked = 0;
        for (const auto& f : groupOf(m_features, kind()))
            marked += f->Visible() ? 1 : 0;
        // Counts the current kind alone. With 35 marks one more is allowed, with 36 the next is
        // refused.
        if (marked >= kMaxMarks) {
            MsgBox::show(QStringLiteral("チラシ印刷に表示できるアイコンは各種別３６個までです。\r\nこれ以上選択できません。"),
                         MsgBox::vbCritical, QApplication::applicationDisplayName(), this);
            return;
        }
    }
    e->setVisible(!e->Visible());
    // Sets the lowest bit and keeps the others. Marking and unmarking again leaves the bit set.
    e->setAction(e->Action() | 1);
    // The checkbox and the cell text are set together, as FillGrid does, so the two do not drift
    // apart.
    m_grid->setCellChecked(row, col("Visible"), e->Visible() ? FlexGrid::Checked : FlexGrid::Unchecked);
    m_grid->setTextMatrix(row, col("Visible"), e->Visible() ? QStringLiteral("True") : QStringLiteral("False"));
}

void fAdvIconEx::Rename() {
    const int row = m_grid->Row();
    const auto e = rowItem(row);
    if (!m_right || !e)
        return;
    QString name = e->Name();
    dItemsEdit dialog(this);
    // ShowDlg changes name in place and returns 0 when it was accepted. A name that differs from
    // the old one in case alone counts as unchanged and is not taken over.
    if (dialog.ShowDlg(name, groupOf(m_features, kind()), QStringLiteral("特色項目変更")) == 0 &&
        name.compare(e->Name(), Qt::CaseInsensitive) != 0) {
        e->setName(name);
        e->setAction(e->Action() | 1);
        m_grid->setTextMatrix(row, col("Name"), name);
    }
    m_grid->setFocus();
}

bool fAdvIconEx::eventFilter(QObject* watched, QEvent* event) {
    // A handled key returns true, so the grid does not act on it as well. Each key works in one
    // column: Insert and Delete on the icon, Space on the mark, F2 on the name.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int c = m_grid->Col();
        if (key == Qt::Key_Insert && c == col("Tag")) {
            ChooseIcon(m_grid->Row());
            return true;
        }
        if (key == Qt::Key_Delete && c == col("Tag")) {
            DeleteIcon();
            return true;
        }
        if (key == Qt::Key_Space && c == col("Visible")) {
            ToggleMark();
            return true;
        }
        if (key == Qt::Key_F2 && c == col("Name")) {
            Rename();
            return true;
        }
    }
    if (watched == m_grid->viewport() && (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove)) {
        // Enter and move events both derive from QDropEvent, so one cast serves the two.
        auto* drag = static_cast<QDropEvent*>(event);
        activateWindow();
        // Over the last row shown with rows below it, or at the top edge, the list scrolls a row.
        const int y = drag->position().toPoint().y();
        const int over = m_grid->rowAt(y);
        QScrollBar* bar = m_grid->verticalScrollBar();
        // Scrolls down when the pointer is within the row that touches the lower edge and the bar
        // can still move. Each event moves it by one step at most.
        if (over >= 0 && over == m_grid->rowAt(m_grid->viewport()->height() - 1) && y > m_grid->rowViewportPosition(over) &&
            bar->value() < bar->maximum())
            bar->setValue(bar->value() + 1);
        else if (y < 4 && bar->value() > bar->minimum())
            bar->setValue(bar->value() - 1);
        // A drag that carries one icon file is taken in wherever it enters; whether it may
        // drop is decided row by row as it moves.
        if (!m_right || droppedIcon(drag->mimeData()).isEmpty()) {
            drag->ignore();
            return true;
        }
        // rowAt counts data rows from 0 and the grid counts the header as row 0, hence the + 1.
        // Where there is no row, rowAt gives -1 and the result 0 fails the test below.
        const int row = m_grid->rowAt(drag->position().toPoint().y()) + 1;
        drag->setDropAction(Qt::CopyAction);
        if (row >= 1 && row < m_grid->Rows()) {
            drag->accept();
            // The current row follows the pointer, which shows where the icon would land.
            m_grid->setRow(row);
        } else if (event->type() == QEvent::DragEnter) {
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    if (watched == m_grid->viewport() && event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        const int row = m_grid->rowAt(drop->position().toPoint().y()) + 1;
        const QString file = droppedIcon(drop->mimeData());
        // There is no upper limit here; SetIcon refuses a row past the end.
        if (m_right && row >= 1 && !file.isEmpty()) {
            drop->setDropAction(Qt::CopyAction);   // the icon is copied, never taken away
            drop->accept();
            m_grid->setRow(row);
            SetIcon(file, row);
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void fAdvIconEx::reject() {
    closeByUser();   // a reject asks as the close box does
}

void fAdvIconEx::closeByUser() {
    // close() called from code gives an event that is not spontaneous. This flag lets closeEvent
    // ask all the same, and it is cleared afterwards so a cancelled close leaves no trace.
    m_userClose = true;
    close();
    m_userClose = false;
}

void fAdvIconEx::closeEvent(QCloseEvent* event) {
    // Asks when the user closed the window, by the button, Esc or the window's close box, and
    // something changed. A close from other code passes without a question, as does one that
    // arrives after m_closing is set.
    if (!m_closing && (m_userClose || event->spontaneous()) && Changed()) {
        const int answer = MsgBox::show(QStringLiteral("内容が変更されています。保存しますか？"),
                                        MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                                        windowTitle(), this);
        if (answer == MsgBox::vbCancel) {
            // Keeps the dialog and its edits. Cancel is also the default button, so a hasty Enter
            // loses nothing.
            event->ignore();
            return;
        }
        if (answer == MsgBox::vbYes && Save()) {
            try {
                ldb::Database db;
                mShellKt::OpenMainDatabase(db);
                // Reloads the feature master into ConfigSetting after a successful save. An error
                // here is shown but does not hold up the closing, since the save itself is done.
                mShellKt::LoadTokusyokuMaster(db, ConfigSetting);
            } catch (const AppError& e) {
                showError(e, {.title = kCaption, .procedure = QStringLiteral("fAdvIconEx.LoadTokusyokuMaster")});
            }
            mLogData::Write(QStringLiteral("保存"), QStringLiteral("チラシ印刷"), QStringLiteral("アイコン設定"));
        }
    }
    // Set before events are allowed to run below, so a close event arriving then does not ask a
    // second time.
    m_closing = true;
    event->accept();
    hide();
    mShellKt::LetEventsRun();
    // Ends the exec() in registerWindow; hiding the window first takes it off the screen while
    // pending events run.
    QDialog::done(QDialog::Accepted);
}

bool fAdvIconEx::Save() {
    WaitPointer wait;
    setEnabled(false);
    // Tested apart from the icons, so a save that touches only icons leaves the table's names and
    // marks alone, and the reverse stages no files.
    const bool names = MasterTrees::changed(m_features, false);
    bool icons = false;
    for (int k = 0; k < 2; ++k)
        for (const auto& e : groupOf(m_features, k))
            icons = icons || e->Using() != 0;
    // Stays null when no item has an icon change. The later tests of iconCopy therefore also mean
    // that there is icon work to do.
    std::unique_ptr<cItemStruct> iconCopy;
    if (icons)
        mItemStruct::CopyItemStruct(m_features, iconCopy);
    // Declared outside the try block so that the handler can still discard what was staged.
    FeatureIconStep step(m_iconFolder, m_tempFolder);
    bool ok = true;
    bool committed = false;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        // The icon renames are owed from the commit on (done below, else at the next start).
        FileJournal journal(db, FileJournal::kMainTable);
        {
            ldb::Transaction tx(db);
            if (names) {
                // One changed feature is enough to write the rows of both kinds; the unchanged
                // ones get the values they already have.
                for (int k = 0; k < 2; ++k)
                    for (const auto& e : groupOf(m_features, k))
                        db.execute(QStringLiteral("UPDATE 特色マスタ SET 特色名称=?, チラシ表示=? WHERE 種別番号=? AND 特色No=?"),
                                   {e->Name(), e->Visible() ? -1 : 0, k, e->Number()});
            }
            if (iconCopy) {
                // The files are staged and the journal is written before the commit, so names,
                // marks and the record of owed renames are stored together or not at all.
                step.stage(*iconCopy, Clock::now(), FeatureIconStep::Orders::AsStored);
                step.record(journal);
            }
            // Called when it is set, as the last step before the commit; an AppError thrown from
            // it takes the rollback path.
            if (m_saveFault)
                m_saveFault(db);
            tx.commit();
            // Set directly after the commit. From here on an error concerns the icon files alone,
            // and the handler must not report the save as lost.
            committed = true;
        }
        if (iconCopy) {
            try {
                step.finish();
                // Reached only when finish() did not throw, and closes the journal entry once the
                // files are in place.
                journal.done();
            } catch (const AppError&) {
                journal.finish();   // what the step left is done from the journal
                // Passed on even after the journal has run, so the outer handler tells the user
                // about the icon files.
                throw;
            }
        }
    } catch (const AppError& e) {
        if (committed) {
            // The names and marks are stored: the save counts as done. Only icon files
            // are still owed; the journal finishes them at the next start.
            MsgBox::show(QStringLiteral("特色の設定は保存しましたが、アイコンファイルの更新が完了していません。\r\n"
                                        "次回起動時に更新されます。\r\n\r\n")
                             + QString::number(e.number()) + QStringLiteral("\r\n") + e.description(),
                         MsgBox::vbExclamation, kCaption, this);
        } else {
            step.discard();   // rolled back: the icons stay as they were
            MsgBox::show(QString::number(e.number()) + QStringLiteral("\r\n") + e.description(), MsgBox::vbCritical,
                         kCaption, this);
            // The false result makes closeEvent skip the reload and the log line. After a commit
            // ok stays true, even if icon files are still owed.
            ok = false;
        }
    }
    setEnabled(true);
    mShellKt::LetEventsRun();
    return ok;
}
