// Loading and display: the rows of 画像マスタ of the kind shown, the page of display
// orders, the thumbnails, the range and page labels, the publish buttons and the
// image list grid.

#include "photo/fPictMast.h"

#include "core/config/cImageObject.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "photo/cThumsPicture.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "ui/ToolBar.h"
#include "ui/grid/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QStatusBar>
#include <QToolButton>

#include <cmath>

// Turns the stored rows of one kind into the page on screen: thumbnails, list grid, labels and
// publish buttons. LoadThumbnails drives it: it reads the whole kind to find the highest order,
// works out pages and range, narrows m_rows to that range while thumbnails are appended, then
// reads the whole kind again. The grid is built from the thumbnail collection, not from m_rows,
// and ends with a simulated click that fills the detail panel. SkipChangeCheck is raised around
// that click, since the panel was just reset and would look edited.
void fPictMast::QueryCategoryImages(qint32 first, qint32 last) {
    try {
        ldb::Database db;
        mShellKt::OpenMainDatabase(db);
        QString sql = QStringLiteral("SELECT 表示順, 公開, 画像公開, コメント, 簡易コメント FROM 画像マスタ "
                                     "WHERE 物件番号=? AND 種類=?");
        QVariantList params{m_request.Thums_BukkenNo, CurrentCategory};
        // Without a range (0, 0) the whole kind is read.
        if (first > 0 || last > 0) {
            sql += QStringLiteral(" AND (表示順>=? AND 表示順<=?)");
            params << first << last;
        }
        sql += QStringLiteral(" ORDER BY 種類 ASC,表示順 ASC");
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot, 0, params);
        QList<ImageRow> rows;
        for (; !rs.eof(); rs.moveNext()) {
            rows << ImageRowOf(rs);
        }
        rs.close();
        // Replaced only once the reading is complete, so a failure halfway cannot leave a partial
        // list.
        m_rows = rows;
    } catch (const std::exception&) {
        // A failed query leaves the rows as they were.
    }
}

// The highest order, not the number of rows: orders 1, 2 and 25 give 25. m_rows must hold the
// whole kind, as after a range query this would be the maximum of one page. No rows give 0.
qint32 fPictMast::MaxDisplayOrder() const {
    qint32 best = 0;
    for (const ImageRow& r : m_rows)
        best = qMax(best, r.order);
    return best;
}

// Rounds up: 20 gives one page, 21 gives (21 + 19) / 20 = 2, and 45 gives 3. Gaps in the orders
// take up room on a page too. Plans have a single page.
void fPictMast::CountPages(qint32& pages) const {
    pages = CurrentCategory == 2 && MaxOrder > kPhotosPerPage ? (MaxOrder + kPhotosPerPage - 1) / kPhotosPerPage : 1;
}

// Gives the display orders of the current page, both ends included: page 3 of the photos is 41 to
// 60. PageCount must be up to date, and a page beyond it falls back to page 1, not to the last
// one, which changes CurrentPage.
void fPictMast::DisplayRange(qint32& first, qint32& last) {
    if (PageCount < CurrentPage)
        CurrentPage = 1;
    if (CurrentCategory == 2) {
        first = kPhotosPerPage * CurrentPage - (kPhotosPerPage - 1);
        last = kPhotosPerPage * CurrentPage;
    } else {
        first = 1;
        last = 4;
    }
}

// True when none of the listed slots is on the page shown; one hit is enough for false. On page 2
// (21 to 40), slots with orders 5 and 25 give false. Parts that are no number are passed over, so
// an empty list gives true.
bool fPictMast::IsOutsideDisplayRange(const QString& slotList) {
    qint32 first = 0, last = 0;
    DisplayRange(first, last);
    for (const QString& part : slotList.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int slot = part.trimmed().toInt(&ok);
        if (!ok)
            continue;
        // The range is in display orders, so the slot has to be converted before the comparison.
        const int order = ImageObject().Photo_OrderNumber(slot);
        if (order >= first && order <= last)
            return false;
    }
    return true;
}

// The kind comes from the slot itself and not from CurrentCategory. A photo slot with order 7
// becomes 写真7; a slot of neither kind gets an empty caption.
QString fPictMast::ThumbCaption(qint32 slot) const {
    const cImageObject& store = ImageObject();
    switch (store.Photo_GroupGet(slot)) {
    case 1: return QStringLiteral("間取") + QString::number(store.Photo_OrderNumber(slot));
    case 2: return QStringLiteral("写真") + QString::number(store.Photo_OrderNumber(slot));
    default: return QString();
    }
}

// With keep, the thumbnails and the grid stay and only the rows, labels, selection and panel are
// renewed; without it both are emptied and filled again from the files.
void fPictMast::LoadThumbnails(bool keep) {
    QueryCategoryImages();
    ResetDetailPanel();
    if (!keep) {
        // One row is the heading, so this empties the list.
        m_listGrid->setRows(1);
        m_thumbs->DataClear();
        m_thumbs->Refresh();
    }
    const QString kindWord = CurrentCategory == 1 ? QStringLiteral("間取") : QStringLiteral("写真");
    auto* range = qobject_cast<QLabel*>(m_bar->toolWidget(QStringLiteral("ID_LabelData")));
    bool appended = false;
    bool progress = false;
    if (m_rows.isEmpty()) {
        MaxOrder = 1;
        PageCount = 1;
        CurrentPage = 1;
        range->setText(QStringLiteral("　この物件には") + kindWord + QStringLiteral("は登録されていません。　"));
    } else {
        // The order matters: CountPages uses MaxOrder, and DisplayRange uses the page count to
        // correct CurrentPage.
        MaxOrder = MaxDisplayOrder();
        CountPages(PageCount);
        qint32 first = 0, last = 0;
        DisplayRange(first, last);
        // Narrows m_rows to the page for the loop below; the whole kind is read again afterwards.
        QueryCategoryImages(first, last);
        if (!keep) {
            const int count = int(m_rows.size());
            progress = count >= 10;
            int divisor = 1;
            int maximum = count;
            // Keeps the bar's maximum within 32767. For 70000 rows, divisor 2 gives 35000 and 3
            // gives 23333, and the position i / 3 then runs on the same scale.
            while (maximum > 32767) {
                ++divisor;
                maximum = count / divisor;
            }
            if (progress)
                dProgressBox::instance().OpenWindow(this, QStringLiteral("画像ファイルを読込中です・・・"), maximum,
                                                    QStringLiteral("画像取得中"));
            const cImageObject& store = ImageObject();
            for (int i = 0; i < count; ++i) {
                const ImageRow& r = m_rows[i];
                if (progress)
                    dProgressBox::instance().ShowWindow(i / divisor);
                // Needed although the query had the range: when that query fails, m_rows still
                // holds the whole kind.
                if (r.order < first || r.order > last)
                    continue;
                bool ok = false;
                const qint32 slot = store.PictureFolder(qint16(CurrentCategory), r.order).toInt(&ok);
                if (!ok)
                    continue;
                // The path is built from the row's publish values as well as its slot, so both
                // must come from the same row.
                const QString path = store.ImagePath(m_request.Thums_BukkenNo, slot, m_request.Thums_Bunrui,
                                                     publishFlag(r.published), r.member);
                // A row whose file is missing gets no thumbnail, and therefore no line in the grid
                // either.
                if (!cImageObject::fileExists(path))
                    continue;
                if (m_thumbs->Append(path, m_request.Thums_BukkenNo, slot, ThumbCaption(slot)))
                    appended = true;
            }
        }
        range->setText(QStringLiteral("　表示範囲： ") + kindWord + QString::number(first) + QStringLiteral("　～　")
                       + kindWord + QString::number(last) + QStringLiteral("　最大登録：　") + kindWord
                       + QString::number(MaxOrder));
    }
    ctl<QLabel>(QStringLiteral("lblPage"))->setText(QString::number(CurrentPage) + QStringLiteral(" / ")
                                                     + QString::number(PageCount));
    // From here m_rows holds the whole kind again, which Rows() and MaxDisplayOrder rely on.
    QueryCategoryImages();
    if (!keep && appended)
        ThumbChangeCount(m_list->count());
    // The image selected before the load, or the first one. Leaving none selected would
    // let the change check compare the reset panel with the first image (CurrentRow 0
    // counts as row 1, a rebuild sets it to 1), so the first click after every full
    // reload would ask about edits nobody made.
    SkipChangeCheck = true;
    QString key = m_thumbs->selected();
    if (key.isEmpty() && m_list->count() > 0)
        key = cThumsPicture::recordKey(m_list->item(0)->data(cThumsPicture::kItemKey).toString());
    const int keyCol = m_listGrid->ColIndex(QStringLiteral("Key"));
    // The click is made only for a key the grid has; when the selected image is not listed, the
    // panel stays as reset.
    for (int row = 1; row < m_listGrid->Rows(); ++row)
        if (m_listGrid->TextMatrix(row, keyCol) == key) {
            m_thumbs->setSelected(key);
            PictMastThumbClick(key);
            break;
        }
    SkipChangeCheck = false;
    if (progress)
        dProgressBox::instance().CloseWindow();
    // Comes after the page is settled. SetDetailControlStates then also ends the all-images mode,
    // so a load does not carry it over.
    ThumsDragDrop_DataSet();
    SetDetailControlStates();
    if (m_list->isEnabled() && !FormLoading)
        m_list->setFocus();
}

void fPictMast::ThumsDragDrop_DataSet() {
    m_thumbs->Thums_BukkenNo = m_request.Thums_BukkenNo;
    m_thumbs->Thums_Mode = qint16(CurrentCategory);
    m_thumbs->Thums_Kokai = qint16(m_request.Thums_Kokai);
    m_thumbs->Thums_Bunrui = qint16(m_request.Thums_Bunrui);
    m_thumbs->Thums_EazyCommentSymbol = Thums_EazyCommentSymbol;
    m_thumbs->Thums_PhotoOpenSet = PhotoMemberFlags;
    m_thumbs->Thums_HpOpenSet = PhotoPublishFlags;
    m_thumbs->Thums_MadoriHpOpenSet = PlanPublishFlags;
    m_thumbs->Thums_MadoriKaiinSet = PlanMemberFlags;
    m_thumbs->Thums_HpKokai = m_request.Thums_HpKokai;
    // Each call also writes the settings back, so a reload of the thumbnails saves them as well.
    WriteImageProperty();
}

// The image list grid: one row per shown thumbnail, sorted by display order.
void fPictMast::ThumbChangeCount(int count) {
    Q_UNUSED(count);
    // Rebuilt from the thumbnail collection; the count passed in is not used.
    m_listGrid->setRows(1);
    CurrentRow = 1;
    // Only items that get a row are numbered: actions 0, 5 and 0 give two rows, numbered 1 and 2.
    int number = 0;
    for (const auto& item : m_thumbs->ThumbList().GroupItems())
        if (item->Action() < 4)
            AddImageListRow(*item, ++number);
    ImageListArranged();
}

// One thumbnail appended: the collection's last item gets its row.
void fPictMast::ThumbOneChange(int count) {
    Q_UNUSED(count);
    auto& items = m_thumbs->ThumbList().GroupItems();
    if (items.Count() == 0)
        return;
    // The collection counts from 1, so the item at Count() is the last one.
    const auto item = items.Item(items.Count());
    if (item->Action() < 4)
        AddImageListRow(*item, items.Count());
    ImageListArranged();
}

// Cells go in by position, while other methods look columns up by names such as Key, Order and
// Using. This list and the grid's column order therefore have to change together.
void fPictMast::AddImageListRow(const cGroupItem& item, int number) {
    const int row = m_listGrid->Rows();
    m_listGrid->setRows(row + 1);
    const QStringList cells{QString(), QString::number(number), item.Name(), item.Tag(), item.Name(),
                            item.Tag(), item.Visible() ? QStringLiteral("True") : QStringLiteral("False"),
                            item.Key(), QString::number(item.Index()), QString::number(item.Order()),
                            QString::number(item.Number()), QString::number(item.Using()), QString()};
    for (int c = 0; c < cells.size(); ++c)
        m_listGrid->setTextMatrix(row, c, cells[c]);
}

// After rows were added: widths to the contents, the rows by display order, and the
// current thumbnail clicked again without the change check.
void fPictMast::ImageListArranged() {
    m_listGrid->AutoSize(0, m_listGrid->Cols() - 1);
    if (m_listGrid->Rows() <= 1)
        return;
    // Sorting moves rows, so CurrentRow may point at another image until the click that follows
    // sets it again. The sort must come first.
    m_listGrid->Sort(m_listGrid->ColIndex(QStringLiteral("Order")), FlexGrid::SortAscending);
    ReselectCurrentThumb();
}

// Adds one thumbnail without a reload. CurrentSlot must be set and its row stored beforehand;
// without the row or its file nothing is added. m_rows is not updated here.
void fPictMast::AppendRegisteredThumb() {
    const std::optional<ImageRow> row = ReadSlotRow(CurrentSlot);
    if (!row)
        return;
    const QString path = RowImagePath(*row);
    if (!cImageObject::fileExists(path))
        return;
    if (m_thumbs->Append(path, m_request.Thums_BukkenNo, CurrentSlot, ThumbCaption(CurrentSlot)))
        ThumbOneChange(m_list->count());
    m_list->update();
}

// Key codes 37 to 40 are left, up, right and down. keyCode is a reference, so the 0 goes back to
// the caller.
void fPictMast::ThumbKeyDown(int& keyCode, int shift) {
    Q_UNUSED(shift);
    // The arrow keys do not move the selection.
    if (keyCode >= 37 && keyCode <= 40)
        keyCode = 0;
}

void fPictMast::ReselectCurrentThumb() {
    if (m_listGrid->Rows() <= 1)
        return;
    const QString key = m_thumbs->selected();
    // A selected key that is no longer in the collection is ignored, since there is no image to
    // show for it.
    if (key.isEmpty() || !m_thumbs->ThumbList().GroupItems().findItem(0, key))
        return;
    SkipChangeCheck = true;
    PictMastThumbClick(key);
    SkipChangeCheck = false;
}

// Caption and colour follow the checked state, so this has to run after the state is set. Any
// button not named srHpopen gets the member wording. The colour goes into the style sheet as hex,
// 255, 192, 192 as #ffc0c0.
void fPictMast::PublishLook(QToolButton* button) {
    const bool on = button->isChecked();
    QString caption;
    QColor colour;
    if (button->objectName() == u"srHpopen") {
        caption = on ? QStringLiteral("公　開") : QStringLiteral("非　公　開");
        colour = on ? QColor(255, 192, 192) : QColor(128, 255, 128);
    } else {
        caption = on ? QStringLiteral("会　員") : QStringLiteral("一　般");
        colour = on ? QColor(0, 255, 255) : QColor(128, 255, 128);
    }
    button->setText(caption);
    button->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; }").arg(colour.name()));
}

// Both are enabled first and then withdrawn, so a repeated call also undoes an earlier block.
// Thums_Kokai 2 is tested first and wins: the website button then stays usable even with
// Thums_AfterKokai 3.
void fPictMast::EnablePublishButtons(QToolButton* hp, QToolButton* member) {
    hp->setEnabled(true);
    member->setEnabled(true);
    if (m_request.Thums_Kokai == 2) {
        member->setEnabled(false);
    } else if (m_request.Thums_AfterKokai == 3) {
        hp->setEnabled(false);
        member->setEnabled(false);
    }
}

// Sets the panel to its starting values: published, not members only, no comments, no file facts.
// Nothing is stored, and until details are loaded the panel matches no particular row, so callers
// show an image next or keep the change check off.
void fPictMast::ResetDetailPanel() {
    auto* hp = ctl<QToolButton>(QStringLiteral("srHpopen"));
    auto* member = ctl<QToolButton>(QStringLiteral("srPictOpen"));
    hp->setChecked(true);
    member->setChecked(false);
    PublishLook(hp);
    PublishLook(member);
    // The same two cases as in EnablePublishButtons, but here the checked states are forced too.
    // Buttons are only disabled; enabling them again is left to SetDetailControlStates.
    if (m_request.Thums_Kokai == 2) {
        member->setEnabled(false);
        member->setChecked(true);
    } else if (m_request.Thums_AfterKokai == 3) {
        hp->setEnabled(false);
        member->setEnabled(false);
        hp->setChecked(false);
        member->setChecked(false);
    }
    auto* comment = ctl<VbTextBox>(QStringLiteral("txtComment"));
    auto* easy = ctl<VbTextBox>(QStringLiteral("txtEasy_Comment"));
    comment->clear();
    easy->clear();
    auto* frame = ctl<QGroupBox>(QStringLiteral("frComment"));
    if (AllImagesMode) {
        ctl<QCheckBox>(QStringLiteral("chkAllData"))->setChecked(true);
        frame->setVisible(false);
    } else {
        frame->setVisible(true);
    }
    ctl<QLabel>(QStringLiteral("lbComment"))->setText(QString::number(comment->text().size()) + QStringLiteral(" / 50 文字"));
    ctl<QLabel>(QStringLiteral("lbEasyComment"))->setText(QString::number(easy->text().size()) + QStringLiteral(" / 10 文字"));
    for (int i = 2; i <= 4; ++i)
        if (auto* panel = ctl<QLabel>(QStringLiteral("StatusBar1"), i))
            panel->clear();
    // Comes last, so that read-only mode overrides the states set above.
    if (m_request.MasterCallMode == 2) {
        for (const char* id : {"ID_TopSelect", "ID_Open", "ID_Plan", "ID_DelFrame", "ID_PhotoTool", "ID_OrderForm"})
            m_bar->setEnabled(QString::fromLatin1(id), false);
        comment->setEnabled(false);
        easy->setEnabled(false);
        hp->setEnabled(false);
        member->setEnabled(false);
        ctl(QStringLiteral("pbTouroku"))->setVisible(false);
        ctl(QStringLiteral("chkAllData"))->setVisible(false);
    }
}

void fPictMast::SetDetailControlStates() {
    // Unticking the apply-to-all box runs its click, which leaves that mode.
    auto* all = ctl<QCheckBox>(QStringLiteral("chkAllData"));
    // setChecked does not emit clicked, so the handler is called directly. It may show the first
    // row's details, which is why it runs before the control states are set.
    if (all->isChecked()) {
        all->setChecked(false);
        chkAllData_Click(false);
    }
    AllImagesMode = false;
    auto* comment = ctl<VbTextBox>(QStringLiteral("txtComment"));
    auto* easy = ctl<VbTextBox>(QStringLiteral("txtEasy_Comment"));
    // Also done in read-only mode, where ResetDetailPanel had disabled the boxes: they are then
    // locked, so the text cannot be edited.
    comment->setEnabled(true);
    easy->setEnabled(true);
    auto* hp = ctl<QToolButton>(QStringLiteral("srHpopen"));
    auto* member = ctl<QToolButton>(QStringLiteral("srPictOpen"));
    if (m_request.MasterCallMode == 2) {
        ctl(QStringLiteral("pbTouroku"))->setVisible(false);
        hp->setEnabled(false);
        member->setEnabled(false);
        comment->setLocked(true);
        easy->setLocked(true);
        ctl(QStringLiteral("lbGazo"))->setVisible(false);
        // Returns before EnablePublishButtons, which would enable the buttons again.
        return;
    }
    EnablePublishButtons(hp, member);
}
