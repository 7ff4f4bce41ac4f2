// fEstMastEx: the class command (cobClass) and the class history (pbFeature).
//
// Choosing a class changes the window only: the combo, its colours and the contract
// and registration date boxes; the save stores them and moves the row. The one
// immediate effect is the optional removal of the property's posted video, which
// needs the same right as every write of the window.

#include <QPushButton>

#include "core/accounts/IStoreContext.h"
#include "core/log/ErrorInfo.h"
#include "core/log/mLogData.h"
#include "platform/controls/VbComboBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/AppError.h"
#include "platform/vb/Clock.h"
#include "platform/vb/VbFormat.h"
#include "property/register/fEstMastEx.h"
#include "property/register/IEstMastLinks.h"

namespace {

// Text and back colours of the class combo by class (BGR values).
struct ClassColors {
    unsigned int fore, back;
};
constexpr ClassColors kClassColors[] = {
    {0xFF0000, 0x00FF00},  // 通常: blue on green
    {0xFF0000, 0x00FFFF},  // 商談中: blue on yellow
    {0x00FFFF, 0xFF0000},  // 成約済: yellow on blue
    {0xFFFFFF, 0x0000FF},  // 部屋止: white on red
};

const char16_t* const kClassLines[] = {u"この物件を「通常」に設定します｡", u"この物件を「商談中」に設定します｡",
                                       u"この物件を「成約済」に設定します｡", u"この物件を「部屋止め」に設定します｡"};
const char16_t* const kHistoryNames[] = {u"通常", u"商談中", u"成約済", u"部屋止"};

QString today() { return VbFormat::Format(Clock::today(), u"yy/mm/dd"); }

} // namespace

void fEstMastEx::ClassColorSet(int cls) {
    if (cls < 0 || cls > 3)
        return;
    auto* combo = ctl<VbComboBox>(u"cobClass"_qs);
    const unsigned int bgr = kClassColors[cls].fore;
    const QColor fore(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
    QPalette p = combo->palette();
    p.setColor(QPalette::Text, fore);
    p.setColor(QPalette::ButtonText, fore);
    p.setColor(QPalette::WindowText, fore);
    combo->setPalette(p);
    VbControl::setBackColor(combo, kClassColors[cls].back);
}

void fEstMastEx::cobClass_Click() {
    auto* combo = ctl<VbComboBox>(u"cobClass"_qs);
    if (LockClassEvent || combo->listIndex() == LoadedClass)
        return;
    const QString caption = QStringLiteral("物件分類設定");
    auto* number = ctl<VbTextBox>(u"txtBukkenNo"_qs);
    if (number->text().isEmpty()) {
        LockClassEvent = true;
        MsgBox::show(QStringLiteral("物件番号が未設定です！！"), MsgBox::vbOKOnly | MsgBox::vbCritical, caption, this);
        combo->setListIndex(0);
        LockClassEvent = false;
        return;
    }

    const int cls = combo->listIndex();
    const QPalette shownPalette = combo->palette();
    const unsigned int shownBack = VbControl::backColor(combo);
    bool yes = true;
    if (cls >= 0 && cls <= 3) {
        ClassColorSet(cls);
        yes = MsgBox::show(QString::fromUtf16(kClassLines[cls]) + QStringLiteral("\r\nよろしいですか？"),
                           MsgBox::vbYesNo | MsgBox::vbExclamation | MsgBox::vbDefaultButton2, caption, this)
              == MsgBox::vbYes;
        if (yes) {
            if (cls == 0) {
                if (LoadedClass == 3)
                    ctl<VbTextBox>(u"txtKDate"_qs, 3)->setText(today());
                ctl<VbTextBox>(u"txtKDate"_qs, 2)->setText(QString());
            } else if (cls == 2 || cls == 3) {
                ctl<VbTextBox>(u"txtKDate"_qs, 2)->setText(today());
            }
        } else {
            LockClassEvent = true;
            combo->setListIndex(LoadedClass);
            combo->setPalette(shownPalette);
            VbControl::setBackColor(combo, shownBack);
            LockClassEvent = false;
        }
    }

    auto* video = ctl<VbTextBox>(u"txtYoutubeID"_qs);
    if (yes && (cls == 2 || cls == 3) && !video->text().isEmpty() && YoutubeMessage == 0) {
        const int answer = MsgBox::show(QStringLiteral("Youtubeに動画が公開されています。\r\n"
                                                       "物件が成約、または部屋止になる場合、動画を削除することを推奨します。\r\n"
                                                       "削除しますか？"),
                                        MsgBox::vbYesNo | MsgBox::vbExclamation, QStringLiteral("Youtube動画"), this);
        if (answer == MsgBox::vbYes) {
            // The request reaches the plug-in at once: it needs the right of every write.
            if (!StoreContext().CheckFormAccessAuthority()) {
                mLogData::Write(QStringLiteral("登録"), QStringLiteral("物件マスタ"));
                MsgBox::show(QStringLiteral("登録する権限がありません。"), MsgBox::vbCritical,
                             QStringLiteral("物件マスタ登録"), this);
            } else {
                setEnabled(false);
                try {
                    // The id goes only with a queued request: an aborted one keeps it,
                    // so the posted video is not forgotten.
                    IEstMastLinks* links = IEstMastLinks::instance();
                    if (links != nullptr && links->deleteVideos(number->text() + u' ' + video->text()))
                        video->setText(QString());
                } catch (const AppError& e) {
                    showError(e, {.title = QStringLiteral("Youtube動画"), .procedure = QStringLiteral("fEstMastEx.cobClass_Click")});
                }
                setEnabled(true);
            }
        }
    }
    LoadedClass = qint16(combo->listIndex());
}

void fEstMastEx::pbFeature_Click() {
    // The number reaches the query only as a whole number above 0.
    bool ok = false;
    const qint32 no = ctl<VbTextBox>(u"txtBukkenNo"_qs)->text().trimmed().toInt(&ok);
    if (!ok || no <= 0)
        return;
    QStringList lines;
    try {
        ldb::Database db = windowDatabase();
        ldb::Recordset rs = db.openRecordset(
            QStringLiteral("SELECT * FROM 物件分類変更履歴 WHERE 物件番号=? ORDER BY 日付 ASC, ID ASC"),
            ldb::RecordsetKind::Snapshot, 0, {no});
        QString previous;
        for (; !rs.eof(); rs.moveNext()) {
            const QVariant stored = rs[u"分類"].value();
            const int cls = stored.isNull() ? 0 : stored.toInt();
            QString change;
            if (cls >= 0 && cls <= 3) {
                const QString name = QString::fromUtf16(kHistoryNames[cls]);
                change = cls == 0 && lines.isEmpty() ? QStringLiteral("通常(新規登録)") : previous + QStringLiteral("→") + name;
                previous = name;
            }
            lines << rs[u"日付"].text() + QStringLiteral(" : ") + change;
        }
        rs.close();
    } catch (const AppError&) {
        return; // the history is only shown: a failed read shows nothing
    }
    const QString text = lines.isEmpty() ? QStringLiteral("変更履歴はありません。") : lines.join(u"\r\n"_qs);
    MsgBox::show(text, MsgBox::vbOKOnly, QStringLiteral("物件分類変更履歴"), this);
}
