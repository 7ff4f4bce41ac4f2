/*
 * Keeps a list of picture thumbnails in step with a tree of records, and turns mouse, key and drop
 * events into signals, deletions and imports. CreateThumb draws into m_canvas, and AddListItem
 * takes the picture from there, so the two must run back to back for the same record. List items
 * carry the record key with an "l" in front; recordKey and itemByKey translate between the two.
 * Deleting removes files first, then table rows, then rebuilds the list through finishDelete.
 * Drops go through cImageCtl file by file, and the owner is told of the saved slots at the end.
 */
#include "photo/cThumsPicture.h"
#include "platform/controls/ViewButtons.h"

#include "core/accounts/IStoreContext.h"
#include "core/config/SettingsPaths.h"
#include "core/config/cImageObject.h"
#include "core/log/ErrorInfo.h"
#include "core/shellkt/mShellKt_db.h"
#include "image/ImageTable.h"
#include "image/cImageKit.h"
#include "image/cImagingHelper.h"
#include "photo/IThumsOwner.h"
#include "photo/cImageCtl.h"
#include "platform/ini/IniFile.h"
#include "platform/controls/MouseInput.h"
#include "platform/controls/VbKeys.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbError.h"
#include "ui/ChoiceView.h"
#include "ui/WaitPointer.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <exception>

namespace {

const QString kReadFailed = QStringLiteral("画像の読み取りに失敗しました");
const QRgb kGrey = 0xFF808080;

void errorBox(const std::exception& e, const char* procedure) {
    showError(e, {.numberLabel = QStringLiteral("Error : "),
                  .descriptionLabel = QString(),
                  .lineBreak = QStringLiteral("\r\n"),
                  .buttons = MsgBox::vbOKOnly | MsgBox::vbCritical,
                  .procedure = QStringLiteral("cThumsPicture.") + QLatin1String(procedure)});
}

// Redrawing of the list held off for a scope.
struct UpdatesLock {
    // A null list is accepted. The destructor switches updates on whatever their state was before,
    // so nested locks on one list would end the outer hold early.
    explicit UpdatesLock(QListWidget* list) : m_list(list) {
        if (m_list)
            m_list->setUpdatesEnabled(false);
    }
    ~UpdatesLock() {
        if (m_list)
            m_list->setUpdatesEnabled(true);
    }
    QListWidget* m_list;
};

// The key codes the owner sees (the system's virtual-key numbers).
int vbKeyCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Space: return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Home: return 36;
    case Qt::Key_End: return 35;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    // Qt's codes for digits and letters already equal the key numbers, Qt::Key_A being 65, so they
    // pass unchanged. The rest keep their low 16 bits.
    default: return (qtKey >= 0x20 && qtKey <= 0x5A) ? qtKey : qtKey & 0xFFFF;
    }
}

[[noreturn]] void fileError(const QString& path) {
    throw VbError(75, VbError::describe(75) + QStringLiteral(" (") + path + QLatin1Char(')'),
                  QStringLiteral("cThumsPicture"));
}

} // namespace

cThumsPicture::cThumsPicture(QObject* parent) : QObject(parent) {}

// Turns "l12" into "12". It strips every "l", not just the first, which suits the decimal keys
// RegisterThumb gives out; a record key containing that letter would be damaged.
QString cThumsPicture::recordKey(const QString& listKey) {
    QString k = listKey;
    return k.remove(QLatin1Char('l'));
}

void cThumsPicture::setSourceListView(ChoiceList* list) {
    // The old list must be unhooked first, or its events and signals would go on reaching this
    // object and be handled as if they came from the new list. Passing null just detaches.
    if (m_list) {
        m_list->removeEventFilter(this);
        m_list->viewport()->removeEventFilter(this);
        disconnect(m_list, nullptr, this, nullptr);
    }
    m_list = list;
    if (!m_list)
        return;
    m_list->clear();
    // The list arrangement: the thumbnails run down a column, then on to the next one,
    // and the pane scrolls sideways.
    m_list->setViewMode(QListView::ListMode);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ViewButtons::setListView(m_list);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setDragEnabled(false);
    m_list->setAcceptDrops(true);
    m_list->viewport()->setAcceptDrops(true);
    m_list->setWrapping(true);
    m_list->setUniformItemSizes(true);
    // Both filters are needed: key events arrive at the list itself, while mouse and drop events
    // arrive at its viewport. eventFilter tells them apart by the watched object.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    // m_keyInput holds whether the last input was a key or a mouse press. eventFilter sets it
    // before the list reacts, so it is already right when this runs.
    connect(list, &ChoiceList::itemChosen, this, [this](QListWidgetItem* item) { itemPressed(item, m_keyInput); });
    // A press on the current item changes nothing; a left one chooses it again on its click.
    connect(list, &QListWidget::itemPressed, this, [this](QListWidgetItem* item) {
        if (m_pressOnCurrent && m_LastButton != 1)
            itemPressed(item, false);
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { listClicked(); });
}

// ---- selection ----

QListWidgetItem* cThumsPicture::itemByKey(const QString& listKey) const {
    if (!m_list)
        return nullptr;
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->data(kItemKey).toString() == listKey)
            return m_list->item(i);
    return nullptr;
}

bool cThumsPicture::IsMultiSelected() const {
    return m_list && m_list->currentItem() && m_list->selectedItems().size() > 1;
}

// Without a current item the answer is 0, even if items are selected; SelectedThumbs keeps the
// same rule and returns an empty list.
qint32 cThumsPicture::IsMultiSelectCount() const {
    return m_list && m_list->currentItem() ? qint32(m_list->selectedItems().size()) : 0;
}

// Answers for the current item, the one with the focus, which in a multiple selection need not be
// the only selected one, or selected at all.
QString cThumsPicture::selected() const {
    const QListWidgetItem* item = m_list ? m_list->currentItem() : nullptr;
    return item ? recordKey(item->data(kItemKey).toString()) : QString();
}

void cThumsPicture::setSelected(const QString& key) {
    QListWidgetItem* item = itemByKey(QStringLiteral("l") + key);
    // An unknown key leaves the present selection as it was.
    if (!item)
        return;
    m_list->clearSelection();
    m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    m_list->scrollToItem(item);
}

QStringList cThumsPicture::SelectedThumbs() const {
    QStringList keys;
    if (!m_list || !m_list->currentItem())
        return keys;
    // The keys come in list order, not in the order in which the user picked them.
    for (int i = 0; i < m_list->count(); ++i)
        if (m_list->item(i)->isSelected())
            keys << recordKey(m_list->item(i)->data(kItemKey).toString());
    return keys;
}

void cThumsPicture::AllSelect() {
    if (!m_list)
        return;
    QListWidgetItem* current = m_list->currentItem();
    // Works as a toggle: with two or more items selected it falls back to the current item alone,
    // otherwise it selects everything. A second call therefore undoes the first in a list of
    // several items.
    if (m_list->selectedItems().size() > 1) {
        m_list->clearSelection();
        if (current)
            current->setSelected(true);
    } else {
        m_list->selectAll();
    }
}

void cThumsPicture::ReverceSelect() {
    if (!m_list)
        return;
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setSelected(!m_list->item(i)->isSelected());
}

// ---- appending and rebuilding ----

bool cThumsPicture::Append(const QString& path, qint32 number, qint32 slot, const QString& caption) {
    if (path.isEmpty())
        return false;
    WaitPointer wait;
    // The page chooser is a dialog: the application folder is current again on every way out.
    struct FolderBack {
        ~FolderBack() { AppEnv::makeAppFolderCurrent(); }
    } folderBack;
    try {
        // A negative page lets CreateThumb ask the user which page to show when the file has
        // several.
        int page = -1;
        // The order matters: RegisterThumb uses the picture CreateThumb has just left in m_canvas.
        // A refused or cancelled picture stops here, so no record is added for it.
        return CreateThumb(path, ThumbAreaX, ThumbAreaY, page, caption) && RegisterThumb(path, number, slot, caption);
    } catch (const std::exception& e) {
        errorBox(e, "Append");
        return false;
    }
}

bool cThumsPicture::RegisterThumb(const QString& path, qint32 number, qint32 slot, const QString& caption) {
    cGroupItems& items = m_tree.GroupItems();
    // Key and order are both one above the largest value in the tree, so the new record goes last
    // and its key clashes with no existing one.
    const qint32 key = items.MaxProperty(2) + 1;
    const qint32 order = items.MaxProperty(1) + 1;
    auto record = items.Add(QString::number(key), QString());
    record->setNumber(number);
    record->setUsing(slot);
    record->setName(caption);
    // The file name after the last backslash: "C:\pics\a.jpg" gives "a.jpg". Without a backslash
    // lastIndexOf gives -1, and the whole text is taken.
    record->setTag(path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1));
    record->setValue(path);
    record->setOrder(order);
    // Adds the value 2 to the action flags. That stays below 4, the value from which Refresh
    // leaves a record out.
    record->setAction(record->Action() | 2);
    UpdatesLock lock(m_list);
    if (m_list)
        m_list->clearSelection();
    QListWidgetItem* item = AddListItem(record);
    if (m_list && item)
        m_list->scrollToItem(item);
    return true;
}

QListWidgetItem* cThumsPicture::AddListItem(const std::shared_ptr<cGroupItem>& record) {
    // The picture is kept under "i" plus the key even when no list is attached; just the list item
    // depends on the list.
    m_pictures.insert(QStringLiteral("i") + record->Key(), m_canvas);
    if (!m_list)
        return nullptr;
    // The icon size can grow but not shrink here, so a thumbnail with a caption band is not
    // squeezed and the earlier ones keep their room.
    const QSize size = m_canvas.size().expandedTo(m_list->iconSize());
    if (size != m_list->iconSize())
        m_list->setIconSize(size);
    // The item text is a single blank because the caption is already painted into the picture; the
    // name shows as the tool tip.
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(m_canvas)), QStringLiteral(" "));
    item->setData(kItemKey, QStringLiteral("l") + record->Key());
    item->setData(kItemTag, record->Tag());
    item->setToolTip(record->Name());
    m_list->addItem(item);
    return item;
}

void cThumsPicture::ClearListItems() {
    m_pictures.clear();
    if (m_list)
        m_list->clear();
}

void cThumsPicture::Refresh() {
    WaitPointer wait;
    UpdatesLock lock(m_list);
    ClearListItems();
    for (const auto& record : m_tree.GroupItems()) {
        // Records marked 4 or higher count as deleted. They stay in the tree but get no thumbnail.
        if (record->Action() >= 4)
            continue;
        // Page 0 keeps CreateThumb from opening the page chooser, which would otherwise come up
        // for each file with several pages on every rebuild.
        int page = 0;
        bool drawn = false;
        try {
            drawn = CreateThumb(record->Value().toString(), ThumbAreaX, ThumbAreaY, page, record->Name());
        } catch (const std::exception& e) {
            errorBox(e, "Refresh");
        }
        // A record whose picture cannot be drawn is marked deleted, for example 2 becomes 6, so
        // the next Refresh skips it and does not report the same error again.
        if (drawn)
            AddListItem(record);
        else
            record->setAction(record->Action() | 4);
    }
}

void cThumsPicture::DataClear() {
    ClearListItems();
    m_tree = cItemStruct();
    m_LastKey.clear();
}

// ---- drawing ----

bool cThumsPicture::CreateThumb(const QString& path, int areaWidth, int areaHeight, int& page,
                                const QString& caption) {
    struct FolderBack {
        ~FolderBack() { AppEnv::makeAppFolderCurrent(); }
    } folderBack;
    // The page is both input and result: negative asks the user, and the chosen page, or 0 for a
    // single page, is handed back. m_canvas is replaced at the very end, so after a false result
    // it still holds the previous picture and must not be used.
    try {
        const QString native = AppEnv::nativePath(path);
        // What the file holds: its page count and the size of the page to show.
        QImageReader reader(native);
        // reader.size() gives the stored size without the orientation mark. If the decoder turned
        // a 4000 x 3000 photo to 3000 x 4000, it would be squashed into proportions worked out for
        // the unturned one.
        reader.setAutoTransform(false);
        const bool viaQt = reader.canRead();
        const QByteArray format = viaQt ? reader.format() : QByteArray();
        int pages = 1;
        if (viaQt) {
            // imageCount can be 0 for a format that does not report its pages; a readable file
            // counts as one page at least.
            pages = qMax(1, reader.imageCount());
        } else {
            PictureFile::Info info;
            int code = PictureFile::NoError;
            if (!PictureFile::examine(native, 0, info, &code)) {
                // A file that could be opened but not described says so first.
                if (code != PictureFile::NotFound && code != PictureFile::Unreadable)
                    MsgBox::show(QStringLiteral("ファイルオープン時にエラーが発生しました。\r\nエラーコード：") + QString::number(code),
                                 MsgBox::vbOKOnly | MsgBox::vbCritical);
                MsgBox::show(kReadFailed, MsgBox::vbOKOnly | MsgBox::vbCritical);
                return false;
            }
            pages = qMax<int>(1, info.imageCount);
        }
        if (pages > 1) {
            if (page < 0) {
                // A negative answer means no page was chosen. The thumbnail is then given up
                // without a message, as this is the user's decision and not an error.
                page = cImageKit::ChoosePage(path);
                if (page < 0)
                    return false;
            }
        } else if (page < 0) {
            page = 0;
        }
        const int shownPage = pages > 1 ? page : 0;
        QSize size;
        if (viaQt) {
            if (shownPage > 0 && !reader.jumpToImage(shownPage))
                return false;
            size = reader.size();
        }
        QImage source;
        // If Qt knows the size from the header, source stays null and is decoded further down,
        // possibly at reduced size. Here the picture is decoded in full to learn its size.
        if (!viaQt || !size.isValid()) {
            // A format Qt cannot size without decoding (or does not read at all).
            if (!PictureFile::read(native, shownPage, source)) {
                MsgBox::show(kReadFailed, MsgBox::vbOKOnly | MsgBox::vbCritical);
                return false;
            }
            size = source.size();
        }
        if (!cImageKit::CheckPixelSize(size.width(), size.height()))
            return false;

        // Fitted into the area, never enlarged.
        std::int32_t w = size.width();
        std::int32_t h = size.height();
        // A picture smaller than the area both ways keeps its size. With an area of 120 x 90, one
        // of 100 x 80 stays as it is, while one of 120 x 60 goes through the adjustment because
        // its width is not below 120.
        if (!(w < areaWidth && h < areaHeight))
            cImagingHelper::EnlargeSizeAdjust(size.width(), size.height(), areaWidth, areaHeight, w, h, true);
        // A very long, thin picture can shrink to less than one pixel on its short side, and a
        // zero size would leave nothing to scale or draw.
        w = qMax(1, w);
        h = qMax(1, h);

        QImage fitted;
        if (source.isNull()) {
            // The JPEG decoder can scale while decoding, which saves time and memory on large
            // photos. It must be told before read. Other formats are decoded in full and scaled
            // below.
            if (format == "jpeg" && QSize(w, h) != size)
                reader.setScaledSize(QSize(w, h));
            if (!reader.read(&source)) {
                MsgBox::show(kReadFailed, MsgBox::vbOKOnly | MsgBox::vbCritical);
                return false;
            }
        }
        fitted = source.size() == QSize(w, h)
                     ? std::move(source)
                     : source.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (fitted.isNull()) {
            MsgBox::show(QStringLiteral("エラーコード：") + QString::number(PictureFile::DecodeFailed),
                         MsgBox::vbOKOnly | MsgBox::vbCritical);
            return false;
        }

        QFont font = m_list ? m_list->font() : QApplication::font();
        font.setPointSize(11);
        int band = 0;
        if (!caption.isEmpty()) {
            // The font is measured against an image like the canvas, not against the screen, so
            // the band matches the resolution the text is drawn with.
            QImage probe(1, 1, QImage::Format_RGB32);
            band = QFontMetrics(font, &probe).height() + 1;
        }
        // The band is added below the picture area: an area of 120 x 90 with a band of 16 makes a
        // canvas of 120 x 106. Without a caption the canvas is just the area.
        QImage canvas(areaWidth, areaHeight + band, QImage::Format_RGB32);
        canvas.fill(kGrey);
        QPainter p(&canvas);
        // Centred in the area without the band: 100 x 80 in 120 x 90 starts at 10, 5.
        p.drawImage((areaWidth - w) / 2, (areaHeight - h) / 2, fitted);
        if (band > 0) {
            p.setFont(font);
            p.setPen(Qt::white);
            // drawText takes the baseline, so the ascent is added to put the top of the letters at
            // the start of the band.
            p.drawText(QPoint(1, areaHeight + QFontMetrics(font, &canvas).ascent()), caption);
        }
        // The painter must let go of the image before it is moved away.
        p.end();
        m_canvas = std::move(canvas);
        return true;
    } catch (const std::exception& e) {
        errorBox(e, "CreateThumb");
        return false;
    }
}

// ---- deleting ----

void cThumsPicture::deleteRows(const QList<qint32>& slotList) {
    if (slotList.isEmpty())
        return;
    const cImageObject& store = ImageObject();
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    // All slots share one transaction, committed after the last one, so a failure halfway does not
    // leave some of the rows deleted for good.
    ldb::Transaction tx(db);
    for (qint32 slot : slotList) {
        // A slot number is not stored in the table; a row is found by the property number plus the
        // group and the order the slot stands for.
        const QVariantList where{Thums_BukkenNo, store.Photo_GroupGet(slot), store.Photo_OrderNumber(slot)};
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT ID FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
            ldb::RecordsetKind::Snapshot, 0, where);
        const QVariant id = rs.eof() ? QVariant() : rs.field(0).value();
        rs.close();
        // A slot without a row is passed over, so a picture that had a file but no row can still
        // be deleted.
        if (id.isValid())
            db.execute(QStringLiteral("DELETE FROM 画像マスタ WHERE ID=?"), {id});
    }
    tx.commit();
}

bool cThumsPicture::Delete(bool skipConfirmation) {
    if (!m_list || !m_list->currentItem())
        return false;
    QListWidgetItem* current = m_list->currentItem();
    // The current item is always part of the deletion, even if the user had taken it out of the
    // selection; selecting it before the question lets the user see that.
    current->setSelected(true);
    m_list->scrollToItem(current);
    if (!skipConfirmation
        && MsgBox::show(QStringLiteral("選択されているファイルを削除します　よろしいですか？"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2,
                        QStringLiteral("画像データ削除"))
               != MsgBox::vbYes)
        return false;

    WaitPointer wait;
    // Counted from 1, with 0 for "nothing selected yet"; finishDelete uses it to choose the next
    // current item.
    int firstPosition = 0;
    QList<qint32> slotList;
    cGroupItems& items = m_tree.GroupItems();
    try {
        for (int i = 0; i < m_list->count(); ++i) {
            QListWidgetItem* item = m_list->item(i);
            if (!item->isSelected())
                continue;
            if (firstPosition < 1)
                firstPosition = i + 1;
            const QString key = recordKey(item->data(kItemKey).toString());
            const auto record = items.findItem(0, key);
            // Items without a record or without a path are left alone, and their slots are not
            // reported.
            if (!record || record->Value().toString().isEmpty())
                continue;
            const QString path = record->Value().toString();
            const qint32 slot = record->Using();
            if (cImageObject::fileExists(path)) {
                // The file goes first: a file that stays keeps its thumbnail.
                if (!QFile::remove(AppEnv::nativePath(path)))
                    fileError(path);
                record->setAction(record->Action() | 4);
                // Just the record goes here. The list items stay until finishDelete rebuilds the
                // list, so the loop's index remains valid.
                items.Remove(key);
            } else {
                // The file is already gone, so the record is merely marked, Refresh leaves it out,
                // and the slot still goes on the list to have its row deleted.
                record->setAction(4);
            }
            // In mode 1 a slot can also have a plan file, which is deleted together with its
            // picture.
            if (Thums_Mode == 1) {
                const QString plan = ImageObject().PlanPath(Thums_BukkenNo, slot);
                if (cImageObject::fileExists(plan) && !QFile::remove(AppEnv::nativePath(plan)))
                    fileError(plan);
            }
            slotList << slot;
        }
        deleteRows(slotList);
    } catch (const std::exception& e) {
        // What was deleted before the failure stays deleted, rows included; the owner
        // still hears of those slots and the list is rebuilt before the error shows, so
        // neither keeps pictures that are gone.
        try {
            deleteRows(slotList);
        } catch (const std::exception&) {
            // Their files are gone: the rows are orphans the record check removes later.
        }
        finishDelete(slotList, firstPosition);
        errorBox(e, "Delete");
        return false;
    }
    finishDelete(slotList, firstPosition);
    return true;
}

void cThumsPicture::finishDelete(const QList<qint32>& slotList, int firstPosition) {
    // The owner is told before the list is rebuilt, and just when a slot was really deleted. The
    // slots go as one text such as "3,5".
    if (!slotList.isEmpty() && m_owner) {
        QStringList texts;
        for (qint32 s : slotList)
            texts << QString::number(s);
        m_owner->EstForm_BukkenKoshi(slotList.last(), true);
        m_owner->UpdateDragAndDropScroll_Add(Thums_Mode, false, texts.join(QLatin1Char(',')));
    }
    // The owner may have reloaded the list (a new tree): take the tree anew.
    m_tree.GroupItems().Relocate(true);
    Refresh();
    {
        UpdatesLock lock(m_list);
        const int count = m_list ? m_list->count() : 0;
        // The item that moved up into the first deleted place becomes current. After deleting
        // items 3 and 5 of 5, item 3 is the former fourth; after deleting the last of 5, the
        // position is cut back to 4.
        if (firstPosition > count)
            firstPosition = count;
        if (count > 0 && firstPosition >= 1) {
            QListWidgetItem* item = m_list->item(firstPosition - 1);
            m_list->clearSelection();
            m_list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            m_list->scrollToItem(item);
        }
    }
    // Sent after the lock has ended, and also when nothing was deleted, so a receiver gets the
    // count of the rebuilt list.
    emit ThumbChangeCount(m_list ? m_list->count() : 0);
}

// ---- mouse and keys ----

void cThumsPicture::itemPressed(QListWidgetItem* item, bool byKey) {
    if (!item)
        return;
    // Remembered before the early return below, so a right press also changes the key that the
    // next mouse press reports.
    m_LastKey = item->data(kItemKey).toString();
    // (the button is the last press's: a choice by the keys after a right press is still
    // the user's choice and shows its thumbnail)
    if (!byKey && m_LastButton != 1 && m_list->count() > 1) {
        // Runs for a press of another button than the left in a list of several items. The pressed
        // item ends up selected, and unless that makes at least two selected items no signal is
        // sent.
        item->setSelected(false);
        item->setSelected(true);
        if (m_list->selectedItems().size() < 2)
            return;
    }
    if (m_list->count() > 0 && !m_LastKey.isEmpty())
        emit PictMastThumbClick(recordKey(m_LastKey), QString(), QString());
}

void cThumsPicture::listClicked() {
    QListWidgetItem* item = m_list ? m_list->currentItem() : nullptr;
    // Sends the item's text and tag along, unlike itemPressed, which sends empty strings; a
    // receiver can tell the two cases apart by that.
    if (m_list && m_list->count() > 0 && item)
        emit PictMastThumbClick(recordKey(item->data(kItemKey).toString()), item->text(),
                                item->data(kItemTag).toString());
}

void cThumsPicture::doubleClickRule() {
    // Serves both the double click and the space key. Because the last mouse button must be the
    // left one, the space key does nothing after a right press.
    if (m_list && m_list->count() > 0 && m_LastButton == 1)
        emit DblClick();
}

bool cThumsPicture::eventFilter(QObject* watched, QEvent* event) {
    if (!m_list || MouseInput::refused(watched, event))
        return false;
    if (watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* de = static_cast<QDropEvent*>(event);
            // In mode 2 the list takes no drops. The check is repeated at the drop itself, and
            // DropFiles makes it once more for direct callers.
            if (ThumsMast_EstOpenMode != 2 && !localFiles(de->mimeData()).isEmpty()) {
                // Copy is forced because a move would allow the source of the drag to delete its
                // file afterwards.
                de->setDropAction(Qt::CopyAction);
                de->accept();
            } else {
                de->ignore();
            }
            // Returning true keeps the event from the list, whose own drop handling would
            // otherwise decide again.
            return true;
        }
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(event);
            const QStringList files = localFiles(de->mimeData());
            if (ThumsMast_EstOpenMode == 2 || files.isEmpty()) {
                de->ignore();
                return true;
            }
            de->setDropAction(Qt::CopyAction);
            de->accept();
            DropFiles(files);
            return true;
        }
        case QEvent::MouseButtonPress: {
            auto* me = static_cast<QMouseEvent*>(event);
            m_LastButton = VbKeys::mouseButton(me->button());
            m_keyInput = false;
            {
                const QModelIndex at = m_list->indexAt(me->position().toPoint());
                // Must be worked out here, before the list handles the press and moves its current
                // item; afterwards every pressed item would look like the current one.
                m_pressOnCurrent = at.isValid() && at == m_list->currentIndex();
            }
            if (m_list->count() == 0)
                break;
            // The list may have been rebuilt since the last choice, so a key without an item is
            // dropped and not reported.
            if (!m_LastKey.isEmpty() && itemByKey(m_LastKey) == nullptr)
                m_LastKey.clear();
            // This reports the previously chosen item, as the list has not yet handled the present
            // press. The newly pressed one follows through itemPressed.
            if (!m_LastKey.isEmpty())
                emit PictMastThumbClick(recordKey(m_LastKey), QString(), QString());
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (ClickWatch::isDblClick(watched, event))
                doubleClickRule();
            break;
        case QEvent::MouseButtonRelease: {
            auto* me = static_cast<QMouseEvent*>(event);
            const QPoint pos = me->position().toPoint();
            emit MouseUp(VbKeys::mouseButton(me->button()), VbKeys::shiftState(me->modifiers()), pos.x(), pos.y());
            break;
        }
        default:
            break;
        }
        return false;
    }
    if (watched == m_list) {
        if (event->type() == QEvent::KeyPress) {
            m_keyInput = true;
            auto* ke = static_cast<QKeyEvent*>(event);
            int code = vbKeyCode(ke->key());
            emit KeyDown(code, VbKeys::shiftState(ke->modifiers()));
            // A code of 0 after the signal swallows the key; with any other code the list handles
            // it as usual.
            return code == 0;
        }
        if (event->type() == QEvent::KeyRelease) {
            auto* ke = static_cast<QKeyEvent*>(event);
            // Holding a key down produces repeated releases. Without this check one long press of
            // Delete could ask for, or carry out, several deletions.
            if (ke->isAutoRepeat())
                return false;
            if (ke->key() == Qt::Key_Delete) {
                if (ThumsMast_EstOpenMode != 2)
                    Delete(false);
            } else if (ke->key() == Qt::Key_Space) {
                doubleClickRule();
            }
        }
    }
    return false;
}

// ---- dropped files ----

QStringList cThumsPicture::localFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    // Links to web pages and dropped folders are passed over, so a drag holding nothing else is
    // refused.
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files << url.toLocalFile();
    return files;
}

bool cThumsPicture::GetHpOpenFlag(qint32 slot) const {
    const std::vector<bool>& flags = Thums_Mode == 1 ? Thums_MadoriHpOpenSet : Thums_HpOpenSet;
    // The order counts from 1, the vector from 0: order 3 reads flags[2]. An order the vector does
    // not cover takes the general setting.
    const qint64 position = ImageObject().Photo_OrderNumber(slot) - 1;
    if (position < 0 || position >= qint64(flags.size()))
        return Thums_HpKokai != 0;
    return flags[size_t(position)];
}

qint32 cThumsPicture::GetMemberOpenValue(qint32 slot) const {
    const std::vector<qint32>& values = Thums_Mode == 1 ? Thums_MadoriKaiinSet : Thums_PhotoOpenSet;
    const qint64 position = ImageObject().Photo_OrderNumber(slot) - 1;
    // Outside the vector the general setting decides: -1 when Thums_Kokai is 2, otherwise 0.
    if (position < 0 || position >= qint64(values.size()))
        return Thums_Kokai == 2 ? -1 : 0;
    return values[size_t(position)];
}

qint16 cThumsPicture::SlideImageIndex(qint16 page, qint16 position) {
    // Page 0 keeps the position; later pages add 5 per page plus 4. Page 1, position 4 gives 13,
    // and page 3, position 8 gives 27. The sum is made in int so that the range check sees an
    // overflow before the narrowing.
    const int slot = page == 0 ? position : page * 5 + 4 + position;
    if (slot > 32767 || slot < -32768)
        throw VbError(6, VbError::describe(6), QStringLiteral("cThumsPicture.SlideImageIndex"));
    return qint16(slot);
}

void cThumsPicture::SaveImageFolder(const QList<qint32>& slotList, const QString& folder) {
    if (slotList.isEmpty())
        return;
    const int mode = IniFile::readInt(AppEnv::nativePath(SettingsPaths::sysCfgFile(StoreContext().SelectNumber())),
                                      u"Option", u"FolderRegMode", 0);
    QList<int> keys;
    switch (mode) {
    case 0:
        // Slots above 28 share the entry for 28, so slot 35 is stored as ImgFdr28. A key may then
        // occur twice, but with the same folder.
        for (qint32 s : slotList)
            keys << qMin(s, 28);
        break;
    case 1: {
        // The first saved slot alone decides which group of slots gets the folder, even if the
        // drop filled slots of several groups.
        const qint32 first = slotList.first();
        if (first == 1 || first == 2 || first == 11 || first == 12) {
            keys << 1 << 2 << 11 << 12;
        } else if ((first >= 4 && first <= 8) || first >= 13) {
            // The four pages with positions 4 to 8 give the slots 4 to 8 and 13 to 27; 28 is added
            // for all those above.
            for (qint16 p = 0; p <= 3; ++p)
                for (qint16 q = 4; q <= 8; ++q)
                    keys << SlideImageIndex(p, q);
            keys << 28;
        } else {
            keys << first;
        }
        break;
    }
    case 2:
        for (int s = 0; s <= 28; ++s)
            keys << s;
        break;
    default:
        // With any other mode no folder is remembered.
        return;
    }
    QList<std::pair<QString, std::optional<QString>>> writes;
    for (int k : keys)
        writes.append({QStringLiteral("ImgFdr") + QString::number(k), folder});
    IniFile::writeKeys(AppEnv::nativePath(SettingsPaths::userFile(QStringLiteral("SysEnv.ini"))), u"ImageFolder",
                       writes);
}

QList<qint32> cThumsPicture::DropFiles(const QStringList& files) {
    QList<qint32> saved;
    if (ThumsMast_EstOpenMode == 2 || files.isEmpty())
        return saved;
    WaitPointer wait;
    // The window holding the list stays on top of all windows and takes no input until
    // the drop is over.
    QPointer<QWidget> window = m_list ? m_list->window() : nullptr;
    // A window that already stays on top, or is hidden, is left alone; otherwise onTop(false)
    // would take away a flag this method had not set, or show a hidden window.
    const bool raised = window && window->isVisible() && !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    const auto onTop = [&window, raised](bool on) {
        if (!raised || !window)
            return;
        window->setWindowFlag(Qt::WindowStaysOnTopHint, on);
        window->show();  // a change of the flags hides the window
    };
    onTop(true);
    if (window)
        window->setEnabled(false);
    // The error is kept and shown at the end, because the window must first be enabled and back in
    // its normal layer before a message box appears.
    std::exception_ptr error;
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        bool go = true;
        if (m_owner) {
            m_owner->ThumsDragDrop_DataSet();
            // The owner can refuse the drop here, before any file is imported; the method then
            // returns an empty list.
            go = m_owner->ChangeingPhotoChecked();
        }
        if (go) {
            ImageTable::PhotoData_EasyCommentSet();
            // One object serves the whole drop, so the settings are read once and not per file.
            cImageCtl ctl;
            ctl.ThumsDataSettings(window);
            if (m_list)
                m_list->viewport()->update();
            const cImageObject& store = ImageObject();
            for (const QString& file : files) {
                // Lets the window repaint between files, but holds back clicks and keys that could
                // change the list or start another action halfway.
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                bool cancel = false;
                // Asked anew for each file, since every import may have taken the slot found
                // before. A cancel ends the drop, and the files already saved stay.
                const qint32 order = ImageTable::PhotoIndexSrch(db, Thums_BukkenNo, Thums_Mode, cancel);
                if (cancel)
                    break;
                bool ok = false;
                const qint32 slot = store.PictureFolder(Thums_Mode, order).toInt(&ok);
                if (!ok)
                    break;
                // A local path as a system text.
                QString source = file;
                source.replace(QLatin1Char('/'), QLatin1Char('\\'));
                const cImageCtl::Import result = ctl.PictureDataDragAndDrop(
                    source, Thums_BukkenNo, Thums_Bunrui, GetHpOpenFlag(slot), GetMemberOpenValue(slot), slot,
                    Thums_EazyCommentSymbol);
                // A file that could not be opened or saved is skipped and the loop goes on, so the
                // result can be shorter than the list of files.
                if (result == cImageCtl::Import::Saved)
                    saved << slot;
            }
        }
    } catch (const std::exception&) {
        error = std::current_exception();
    }
    // What was saved before a failure stays saved: the owner hears of it either way.
    try {
        if (!saved.isEmpty())
            reportDropped(saved, files.first());
    } catch (const std::exception&) {
        // The first error wins: a failure while reporting does not hide the one that stopped the
        // import.
        if (!error)
            error = std::current_exception();
    }
    if (window)
        window->setEnabled(true);
    onTop(false);
    if (error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            errorBox(e, "DropFiles");
        }
    }
    return saved;
}

void cThumsPicture::reportDropped(const QList<qint32>& saved, const QString& firstFile) {
    QString folder = QFileInfo(firstFile).absolutePath();
    folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // SaveImageFolder gets the folder with a closing backslash: "C:/pics/a.jpg" becomes
    // "C:\pics\". It is the folder of the first dropped file, whether or not that one was saved.
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    // The folder is stored before the owner is told, so it is remembered even without an owner; if
    // storing fails, the exception keeps the owner calls from running.
    SaveImageFolder(saved, folder);
    if (m_owner) {
        QStringList texts;
        for (qint32 s : saved)
            texts << QString::number(s);
        m_owner->EstForm_BukkenKoshi(saved.last(), false);
        m_owner->UpdateDragAndDropScroll_Add(Thums_Mode, false, texts.join(QLatin1Char(',')));
    }
}
