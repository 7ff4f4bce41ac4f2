#pragma once
// The print button of the preview windows: the print dialog, then the pages with the
// usual progress window, the hourglass over both.

#include <QApplication>
#include <QString>

#include "platform/print/PrintJob.h"
#include "ui/WaitPointer.h"

// heading: the progress window's caption.
inline PrintJob::Result printWithProgress(const PageDocument& document, QWidget* parent, QString* error,
                                          const QString& heading = QStringLiteral("印刷中....")) {
    const WaitPointer wait;
    return PrintJob::printWithDialog(
        document, parent, error,
        {heading, QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("出力先 %s ( %s )"), QStringLiteral("%d ﾍﾟｰｼﾞ目を印刷中")});
}

// The same for a page laid out after the dialog, on the paper chosen there.
inline PrintJob::Result printComposedWithProgress(const std::function<void(PageDocument&)>& compose, QWidget* parent,
                                                  QString* error, const QString& heading = QStringLiteral("印刷中....")) {
    const WaitPointer wait;
    return PrintJob::printComposedWithDialog(
        compose, parent, PrintJob::Paper{}, error,
        {heading, QStringLiteral("ｷｬﾝｾﾙ"), QStringLiteral("出力先 %s ( %s )"), QStringLiteral("%d ﾍﾟｰｼﾞ目を印刷中")});
}
