// fEstMastEx: the delete command of the property register (BukkenDelete).
//
// Order of a delete: the rights check, the number (digits only, a positive integer),
// the confirmation, the start-up password when the office asks for it, the video
// question, then one transaction on the window's handle: the property row with its
// dependent rows and the two history rows and the building link (PropertyDeletion).
// The video removal, the image files (their removals journalled with the rows), the
// documents folder and the operation log follow the commit, so a rolled-back delete
// leaves all of them. The window then shows an empty new record and the list is
// queried again.

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QPushButton>
#include <QRegularExpression>

#include "core/accounts/IStoreContext.h"
#include "core/accounts/cPassWord.h"
#include "core/log/DeferredMessage.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "core/os/FileJournal.h"
#include "image/ImageFiles.h"
#include "maintenance/mDbUtilities.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "platform/vb/VbConvert.h"
#include "platform/vb/VbError.h"
#include "property/commands/PropertyDeletion.h"
#include "property/register/fEstMastEx.h"
#include "property/search/cSQLEstBuilder.h"
#include "property/register/IEstMastLinks.h"
#include "ui/WaitPointer.h"

namespace {

const QString kTitle = QStringLiteral("物件情報削除");
const QString kCaption = QStringLiteral("物件マスタ");
const QString kAction = QStringLiteral("削除");
const QString kRefused = QStringLiteral("権限なし");
constexpr unsigned int kNoBuilding = 0xE0E0E0; // RGB E0E0E0

// The number field as a positive integer; 0 when it is not one (a pasted text is
// never used as a path or in SQL).
qint32 deleteNumber(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,10}$"));
    if (!digits.match(text).hasMatch())
        return 0;
    const qint64 value = text.toLongLong();
    return value > 0 && value <= 2147483647 ? qint32(value) : 0;
}

// A video id as the video site gives it: eleven letters, digits, '-' or '_'. Anything
// else would add a line to the plug-in's list that it obeys.
bool isVideoId(const QString& id) {
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-]{11}$"));
    return form.match(id).hasMatch();
}

} // namespace

void fEstMastEx::BukkenDelete() {
    if (!StoreContext().CheckFormAccessAuthority()) {
        mLogData::Write(kAction, kCaption, kRefused);
        MsgBox::show(QStringLiteral("削除する権限がありません。"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    auto* numberBox = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    const QString numberText = numberBox->text().trimmed();
    if (numberText.isEmpty()) {
        MsgBox::show(QStringLiteral("物件番号が未設定です！！"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    const qint32 no = deleteNumber(numberText);
    if (no == 0) {
        MsgBox::show(QStringLiteral("物件番号が違います！！"), MsgBox::vbCritical, kTitle, this);
        return;
    }
    if (MsgBox::show(QStringLiteral("選択された物件情報を削除します。\r\nよろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, kTitle, this)
        != MsgBox::vbYes)
        return;
    if (DeletePassword != 1 && !PassWord().ShowInput(cPassWord::General))
        return;

    // The video question comes before the transaction: the plug-in runs only once the
    // delete is committed, so a rolled-back delete keeps the video.
    auto* youtube = ctl<VbTextBox>(u"txtYoutubeID"_qs);
    const QString videoId = youtube ? youtube->text().trimmed() : QString();
    bool deleteVideo = false;
    if (!videoId.isEmpty() && YoutubeMessage == 0)
        deleteVideo = MsgBox::show(QStringLiteral("Youtubeに動画が公開されています。\r\n"
                                                  "物件を削除される場合、動画も削除することを推奨します。\r\n削除しますか？"),
                                   MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("Youtube動画"), this)
                      == MsgBox::vbYes;

    auto* classCombo = ctl<VbComboBox>(u"cobClass"_qs);
    const QString classTag = classCombo->tag().trimmed();
    const int storedClass = classTag.isEmpty() ? LoadedClass : int(VbConvert::Val(classTag));
    QList<PublishFlag> webOld;
    QList<qint32> memberOld;
    SlotFlags(true, webOld, memberOld);

    WaitPointer wait;
    bool deleted = false;
    ldb::Database db = windowDatabase();
    FileJournal journal(db, FileJournal::kMainTable);
    try {
        ldb::Transaction tx(db, ldb::Transaction::Start::Immediate);
        // The picture removals are planned while the image rows still say how many
        // slots the property has, and owed from the commit on.
        const QList<ImageFiles::PlannedFile> files = ImageFiles::DeletePlan(no, -1, storedClass, webOld, memberOld);
        const PropertyDeletion::Outcome out = PropertyDeletion::DeleteRecord(db, no, storedClass);
        const bool ok = out.found;
        if (ok)
            ImageFiles::RecordPlan(journal, files);
        if (!ok)  // shown after the rollback
            DeferredMessage::show(DeferredMessage::workspaceOf(db), QStringLiteral("物件番号が違います！！"),
                                  MsgBox::vbCritical, kTitle, this);
        else if (out.touNo > 0)
            VbControl::setBackColor(ctl<QWidget>(u"pbOperator"_qs, 12), kNoBuilding);
        if (ok) {
            tx.commit();
            deleted = true;
        } else {
            tx.rollback();
        }
    } catch (const AppError& e) {
        showError(e, errorReportBox(QStringLiteral("fEstMastEx.BukkenDelete")));
    }
    if (!deleted) {
        return;
    }

    // Everything below follows the commit and does not undo the delete.
    if (deleteVideo && !isVideoId(videoId)) {
        // The plug-in takes only a video id; anything else (a pasted address) is never
        // handed to it, and the user learns that the video is still online.
        MsgBox::show(QStringLiteral("Youtubeの動画IDではないため、動画を削除できませんでした。\r\n"
                                    "動画はYoutubeで削除してください。\r\n") + videoId,
                     MsgBox::vbExclamation, QStringLiteral("Youtube動画"), this);
    } else if (deleteVideo) {
        setEnabled(false);
        try {
            if (IEstMastLinks* links = IEstMastLinks::instance())
                links->deleteVideos(QString::number(no) + u' ' + videoId);
        } catch (const std::exception& e) {
            showError(e, errorReportBox(QStringLiteral("fEstMastEx.BukkenDelete")));
        }
        setEnabled(true);
    }
    if (deleteVideo && youtube)
        youtube->setText(QString());
    try {
        if (journal.finish().failed > 0)
            throw VbError(75, VbError::describe(75), QStringLiteral("cImageObject.Delete"));
    } catch (const std::exception& e) {
        showError(e, errorReportBox(QStringLiteral("cImageObject.Delete")));
    }
    DocumentsFolderDelete(no);
    mLogData::Write(kAction, kCaption, QStringLiteral("物件No-") + QString::number(no));

    RegisterState = 1;
    ButtonStateSet(-1, -1);
    if (m_sqlBuilder) {
        try {
            StoreListPosition(0, false);
            DBQuery_Search(m_sqlBuilder->Build(true, false, QString()), false, true);
            RestoreListPosition(0);
        } catch (const std::exception& e) {
            showError(e, errorReportBox(QStringLiteral("fEstMastEx.BukkenDelete")));
        }
    }
    // An open duplicate-check window drops the deleted property.
    RefreshOverlap();
}
