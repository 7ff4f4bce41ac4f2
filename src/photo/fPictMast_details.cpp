// The selected image's details: its row and file facts on the panel, the change test
// and the question before unregistered edits are dropped, the thumbnail click, the
// comment boxes and the all-images box.

#include "photo/fPictMast.h"

#include "core/config/cImageObject.h"
#include "core/os/mShlwVB.h"
#include "core/shellkt/mShellKt_db.h"
#include "photo/cThumsPicture.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/image/PictureFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/VbFormat.h"
#include "ui/grid/FlexGrid.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>

namespace {

// Puts the stored row and file facts of one image on the detail panel and guards panel edits that
// are not yet registered. A thumbnail click first compares the panel with the database row; on No
// the earlier image is selected again, otherwise the list grid follows the thumbnails and the new
// details are read. CurrentRow, SkipChangeCheck and AllImagesMode carry the state between clicks.
// The comparison has to run before the panel is filled, because filling overwrites the edits.
const QString kNoRecord = QStringLiteral("画像レコードが見つかりませんでした。\r\n"
                                         "別PCから画像が削除されている可能性があります。データの更新を行ってください。");

} // namespace

// Fields are read by position, so the SELECTs of ReadSlotRow and QueryCategoryImages must keep the
// same column order. A published value other than 0 counts as true, -1 as well as 1.
fPictMast::ImageRow fPictMast::ImageRowOf(const ldb::Recordset& rs) {
    ImageRow r;
    r.order = qint32(rs.field(0).toLong());
    r.published = rs.field(1).toLong() != 0;
    r.member = qint32(rs.field(2).toLong());
    r.comment = rs.field(3).value().toString();
    r.shortComment = rs.field(4).value().toString();
    return r;
}

// Asks the database and not m_rows, so the result also shows what another PC has stored since the
// last load. The slot is turned into its display order first, because rows are keyed by property,
// kind and order; the kind is CurrentCategory, so the slot must belong to the kind shown.
std::optional<fPictMast::ImageRow> fPictMast::ReadSlotRow(qint32 slot) const {
    ldb::Database db;
    mShellKt::OpenMainDatabase(db);
    ldb::Recordset rs = db.openRecordset(
        QStringLiteral("SELECT 表示順, 公開, 画像公開, コメント, 簡易コメント FROM 画像マスタ "
                       "WHERE 物件番号=? AND 種類=? AND 表示順=? ORDER BY 種類 ASC,表示順 ASC"),
        ldb::RecordsetKind::Snapshot, 0,
        {m_request.Thums_BukkenNo, CurrentCategory, ImageObject().Photo_OrderNumber(slot)});
    if (rs.eof())
        return std::nullopt;
    return ImageRowOf(rs);
}

void fPictMast::ShowPhotoDetails(qint32 slot) {
    const std::optional<ImageRow> row = ReadSlotRow(slot);
    // Cleared before the row is tested, so a missing row or an unreadable file leaves no facts of
    // the previous image behind.
    for (int i = 2; i <= 4; ++i)
        ctl<QLabel>(QStringLiteral("StatusBar1"), i)->clear();
    if (!row) {
        MsgBox::show(kNoRecord, MsgBox::vbOKOnly);
        return;
    }
    auto* comment = ctl<VbTextBox>(QStringLiteral("txtComment"));
    auto* easy = ctl<VbTextBox>(QStringLiteral("txtEasy_Comment"));
    comment->setText(row->comment);
    easy->setText(row->shortComment);
    ctl<QToolButton>(QStringLiteral("srHpopen"))->setChecked(row->published);
    ctl<QToolButton>(QStringLiteral("srPictOpen"))->setChecked(row->member != 0);
    // Counted from the box after setText, so the number matches the text the box really holds.
    ctl<QLabel>(QStringLiteral("lbComment"))->setText(QString::number(comment->text().size()) + QStringLiteral(" / 50 文字"));
    ctl<QLabel>(QStringLiteral("lbEasyComment"))
        ->setText(QString::number(easy->text().size()) + QStringLiteral(" / 10 文字"));

    const QString path = RowImagePath(*row);
    PictureFile::Info info;
    const QString native = AppEnv::nativePath(path);
    // An image that cannot be examined still has its comments and publish flags on the panel; just
    // the file facts stay empty.
    if (!PictureFile::examine(native, 0, info))
        return;
    const qint64 size = QFileInfo(native).size();
    ctl<QLabel>(QStringLiteral("StatusBar1"), 2)->setText(QStringLiteral("画像ﾌｧｲﾙ : ") + QFileInfo(native).fileName());
    ctl<QLabel>(QStringLiteral("StatusBar1"), 3)
        ->setText(QStringLiteral("画像ｻｲｽﾞ : %1 × %2 × %3bit").arg(info.width).arg(info.height).arg(info.bitCount));
    // The exact byte count follows the KB text with grouped digits, 1234567 as 1,234,567.
    ctl<QLabel>(QStringLiteral("StatusBar1"), 4)
        ->setText(QStringLiteral("ﾌｧｲﾙｻｲｽﾞ : ") + mShlwVB::FormatKBSize(double(size)) + QStringLiteral(" ( ")
                  + VbFormat::Format(double(size), QStringLiteral("###,###")) + QStringLiteral(" バイト )"));
}

// Compares the panel with the row as stored now, so a change made on another PC counts as a
// difference too.
bool fPictMast::IsPhotoDetailChanged(qint32 slot) const {
    const std::optional<ImageRow> row = ReadSlotRow(slot);
    // With the row gone there is nothing to compare: the user is told, and false lets the pending
    // step go on without the question.
    if (!row) {
        MsgBox::show(kNoRecord, MsgBox::vbOKOnly);
        return false;
    }
    // The member value is compared as on or off: a stored 2 with the button pressed is no change.
    return ctl<QToolButton>(QStringLiteral("srPictOpen"))->isChecked() != (row->member != 0)
           || ctl<QToolButton>(QStringLiteral("srHpopen"))->isChecked() != row->published
           || row->comment != ctl<VbTextBox>(QStringLiteral("txtComment"))->text()
           || row->shortComment != ctl<VbTextBox>(QStringLiteral("txtEasy_Comment"))->text();
}

// Translates a grid row into a picture slot. Text that is no number gives 0.
qint32 fPictMast::rowSlot(int row) const {
    return m_listGrid->TextMatrix(row, m_listGrid->ColIndex(QStringLiteral("Using"))).toInt();
}

// True lets the caller's step go on, either because nothing was asked or because the user gave up
// the edits.
bool fPictMast::ChangeingPhotoChecked() {
    const int answer = AskDiscardChanges();
    if (answer == MsgBox::vbNo)
        return false;
    // Yes puts the stored details back, which drops the edits. CurrentRow is a valid row here, as
    // AskDiscardChanges has checked it before asking.
    if (answer == MsgBox::vbYes)
        ShowPhotoDetails(rowSlot(CurrentRow));
    return true;
}

int fPictMast::AskDiscardChanges() {
    if (SkipChangeCheck || m_request.MasterCallMode == 2)
        return 0;
    // Row 0 is the heading, so one row means an empty list.
    if (m_listGrid->Rows() <= 1)
        return 0;
    // 0 is what a multiple selection leaves behind; it is taken as the first image, and the change
    // to CurrentRow stays for the caller.
    if (CurrentRow == 0)
        CurrentRow = 1;
    if (CurrentRow >= m_listGrid->Rows())
        return 0;
    if (!IsPhotoDetailChanged(rowSlot(CurrentRow)))
        return 0;
    // No is the default button, so pressing Enter at once keeps the edits.
    return MsgBox::show(
        QStringLiteral("画像情報が変更されています。\r\nこのまま操作を続行すると変更情報が反映されませんが、\r\nよろしいですか？\r\n\r\n"
                       "操作を中止する場合は「いいえ」をクリックしてください。"),
        MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, QStringLiteral("変更内容未登録"));
}

bool fPictMast::ConfirmDiscardChanges() {
    // The edits stay on the panel whatever the answer: only No refuses.
    return AskDiscardChanges() == MsgBox::vbNo;
}

void fPictMast::SyncListSelection() {
    m_listGrid->setUpdatesEnabled(false);
    m_listGrid->clearSelection();
    const QStringList keys = m_thumbs->SelectedThumbs();
    // A single selected thumbnail leaves the grid without a selection here; PictMastThumbClick
    // then sets its row.
    if (keys.size() > 1) {
        const int keyCol = m_listGrid->ColIndex(QStringLiteral("Key"));
        for (int row = 1; row < m_listGrid->Rows(); ++row)
            if (keys.contains(m_listGrid->TextMatrix(row, keyCol)))
                m_listGrid->selectRow(row);
    }
    m_listGrid->setUpdatesEnabled(true);
}

// A thumbnail was clicked or selected.
void fPictMast::PictMastThumbClick(const QString& key) {
    auto* frame = ctl<QGroupBox>(QStringLiteral("frComment"));
    // With the frame hidden or the all-images mode on, the panel stands for no single image, and a
    // comparison with one row would ask about edits nobody made.
    const bool suppress = AllImagesMode || !frame->isVisible();
    const bool saved = SkipChangeCheck;
    if (suppress)
        SkipChangeCheck = true;
    const bool go = ChangeingPhotoChecked();
    if (suppress)
        SkipChangeCheck = saved;
    const int keyCol = m_listGrid->ColIndex(QStringLiteral("Key"));
    if (!go) {
        // The earlier image stays selected.
        if (CurrentRow >= 1 && CurrentRow < m_listGrid->Rows()) {
            // Grid and thumbnail both go back to CurrentRow, so the selection again matches the
            // edits still on the panel.
            m_listGrid->setRow(CurrentRow);
            m_thumbs->setSelected(m_listGrid->TextMatrix(CurrentRow, keyCol));
        }
        return;
    }
    SyncListSelection();
    // 0 means the key has no row in the list, since rows of images start at 1.
    int found = 0;
    for (int row = 1; row < m_listGrid->Rows(); ++row)
        if (m_listGrid->TextMatrix(row, keyCol) == key) {
            found = row;
            break;
        }
    const int selected = m_thumbs->IsMultiSelectCount();
    if (found > 0) {
        m_listGrid->ShowCell(found, 1);
        m_listGrid->setRow(found);
        if (selected > 1)
            m_listGrid->selectRow(found);
    }
    // Stays 0 in read-only mode, so the clicked image's details are shown even when several are
    // selected, and the frame, CurrentRow and SkipChangeCheck are left alone.
    int n = 0;
    if (m_request.MasterCallMode != 2) {
        n = selected;
        auto* hint = ctl<QLabel>(QStringLiteral("lbGazo"));
        if (n > 1 || AllImagesMode) {
            frame->setVisible(false);
            // Several images have no common row to compare with, so the check is off until a click
            // leaves a single one selected.
            SkipChangeCheck = true;
            CurrentRow = 0;
            hint->setText(QStringLiteral("※ 複数選択時は『編集登録』ボタンを押す事で画像公開設定を複数の画像に反映させる事ができます。"));
        } else {
            frame->setVisible(true);
            SkipChangeCheck = false;
            CurrentRow = found > 0 ? found : m_listGrid->Row();
            hint->setText(QStringLiteral("※ 『編集登録』ボタンを押す事で情報が反映されます。"));
        }
    }
    if (n <= 1 && !AllImagesMode && found > 0)
        ShowPhotoDetails(rowSlot(found));
}

void fPictMast::CommentChanged(VbTextBox* box, int limit, QLabel* counter) {
    const QString text = box->text();
    // Pasted line breaks are taken out: "a", a break and "b" become "ab". The second change has no
    // break left, so the recursion ends there. The limit is just displayed, not enforced here.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        QString clean = text;
        clean.remove(QLatin1Char('\r'));
        clean.remove(QLatin1Char('\n'));
        box->setText(clean);
        return;   // the change of the clean text sets the counter
    }
    counter->setText(QString::number(text.size()) + QStringLiteral(" / ") + QString::number(limit) + QStringLiteral(" 文字"));
}

void fPictMast::chkAllData_Click(bool checked) {
    if (checked) {
        MsgBox::show(QStringLiteral("チェックを付けた場合全ての画像が変更対象になります"),
                     MsgBox::vbOKOnly | MsgBox::vbInformation, QStringLiteral("全て変更対象"));
        // Set before ResetDetailPanel, which reads the mode to decide whether the frame is hidden.
        AllImagesMode = true;
        ResetDetailPanel();
        ctl<QGroupBox>(QStringLiteral("frComment"))->setVisible(false);
        return;
    }
    AllImagesMode = false;
    // With several thumbnails still selected the frame stays hidden, as after a multiple
    // selection.
    if (m_thumbs->IsMultiSelectCount() > 1)
        return;
    ShowFirstRowDetails();
}

// The panel reset, then the first row of the image list current, selected and shown.
void fPictMast::ShowFirstRowDetails() {
    ResetDetailPanel();
    ctl<QGroupBox>(QStringLiteral("frComment"))->setVisible(!AllImagesMode);
    // Set for an empty list too; AskDiscardChanges returns on the row count before it uses the
    // value.
    CurrentRow = 1;
    if (m_listGrid->Rows() > 1) {
        m_listGrid->setRow(1);
        const QString key = m_listGrid->TextMatrix(1, m_listGrid->ColIndex(QStringLiteral("Key")));
        m_thumbs->setSelected(key);
        ShowPhotoDetails(rowSlot(1));
    }
}
