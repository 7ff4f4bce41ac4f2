// Printing the shown picture on one page with the property label, and handing the
// picture's file to the owner's mail command.
#include "image/viewer/dImageViewEx.h"

#include <QAction>
#include <QDir>
#include <QScopeGuard>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_text.h"
#include "image/IImageOwner.h"
#include "platform/dialogs/MessageService.h"
#include "platform/os/AppEnv.h"
#include "platform/print/PageDocument.h"
#include "platform/print/PrintJob.h"
#include "ui/PrintWithProgress.h"

QString dImageViewEx::PrintLabel() const {
    if (!DispCode.isEmpty())
        return QStringLiteral("物件ｺｰﾄﾞ : ") + DispCode;
    return QStringLiteral("物件番号 : ")
           + mShellKt::JoinAddText(Edition + ImageObject().SymbolString() + QString::number(Number));
}

void dImageViewEx::composePrintPage(PageDocument& doc) const {
    doc.setMarginLeft(QStringLiteral("5mm"));
    doc.setMarginTop(QStringLiteral("7.5mm"));
    doc.setMarginRight(QStringLiteral("5mm"));
    doc.setMarginBottom(QStringLiteral("5mm"));
    doc.setFontName(QStringLiteral("ＭＳ Ｐゴシック"));
    doc.startDoc();
    const double l = doc.marginLeft(), t = doc.marginTop();
    const double w = doc.pageWidth(), h = doc.pageHeight();
    const double pw = w - l - doc.marginRight(), ph = h - t - doc.marginBottom();
    // The picture keeps its proportions, as large as the printable area allows, centred.
    const QSizeF fitted = QSizeF(m_picture.size()).scaled(QSizeF(pw, ph), Qt::KeepAspectRatio);
    doc.drawPicture(m_picture, l + (pw - fitted.width()) / 2, t + (ph - fitted.height()) / 2, fitted.width(),
                    fitted.height());
    doc.setFontSize(16);
    const QString label = PrintLabel();
    doc.setTextAlign(0);
    doc.setCurrentX(l + 5 * PrintUnits::kTwipsPerMm);
    doc.setCurrentY(h - doc.marginBottom() - doc.textHeight(label) - 2.5 * PrintUnits::kTwipsPerMm);
    doc.printText(label);
    doc.endDoc();
}

bool dImageViewEx::PrintImage() {
    if (!HasImage()) {
        MsgBox::show(QStringLiteral("印刷可能な画像が読み込まれていません。"), MsgBox::vbOKOnly | MsgBox::vbCritical,
                     QStringLiteral("ファイル印刷エラー"));
        return false;
    }
    // The page is laid out after the printer dialog, on the paper and orientation chosen there.
    QString error;
    const PrintJob::Result result =
        printComposedWithProgress([this](PageDocument& doc) { composePrintPage(doc); }, this, &error, QStringLiteral("印刷中..."));
    AppEnv::makeAppFolderCurrent();
    if (result == PrintJob::Result::Failed)
        MsgBox::show(error, MsgBox::vbOKOnly | MsgBox::vbCritical, QStringLiteral("ファイル印刷エラー"));
    return result == PrintJob::Result::Printed;
}

void dImageViewEx::mailCommand() {
    QAction* mail = tool(QStringLiteral("ID_Mail"));
    setCursor(Qt::WaitCursor);
    mail->setEnabled(false);
    // Back on every way out, a failure of the owner's mail included.
    const auto done = qScopeGuard([this, mail] {
        unsetCursor();
        mail->setEnabled(!IsPropertyOnlyUser);
    });
    // The owner mails the file as it lies on disk; edits not saved are not in it.
    if (IImageOwner* owner = IImageOwner::of(OwnerWindow.data()))
        owner->MailMessage(SourceFile);
}
