#pragma once
// Sends the input method's composition text (drawn blue on yellow by the input method)
// into a text box and checks that the box shows it black on white, underlined.

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <gtest/gtest.h>

inline void expectCompositionLook(QTextEdit* box, const QString& composing = QStringLiteral("やまだ")) {
    ASSERT_NE(box, nullptr);
    box->clear();
    QTextCharFormat imeLook;
    imeLook.setForeground(Qt::blue);
    imeLook.setBackground(Qt::yellow);
    QInputMethodEvent event(composing, {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, int(composing.size()), imeLook)});
    QCoreApplication::sendEvent(box, &event);
    const QList<QTextLayout::FormatRange> formats = box->document()->begin().layout()->formats();
    ASSERT_EQ(formats.size(), 1) << box->objectName().toStdString();
    EXPECT_EQ(formats[0].format.foreground().color(), QColor(0, 0, 0)) << box->objectName().toStdString();
    EXPECT_EQ(formats[0].format.background().color(), QColor(255, 255, 255)) << box->objectName().toStdString();
    EXPECT_TRUE(formats[0].format.fontUnderline()) << box->objectName().toStdString();
}
