#pragma once
// Ctrl with a letter as a keyboard sends it: the key with its control code for its text
// ("\x01" for Ctrl+A, "\x1A" for Ctrl+Z), where QTest's own key clicks give the letter.

#include <QApplication>
#include <QChar>
#include <QClipboard>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

// Ctrl is pressed and let go as well, so that the application's modifier state is none after.
inline void controlKey(QWidget* w, Qt::Key letter) {
    const QString code(QChar(char16_t(1 + letter - Qt::Key_A)));
    QTest::sendKeyEvent(QTest::Press, w, Qt::Key_Control, QString(), Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Press, w, letter, code, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, w, letter, code, Qt::ControlModifier);
    QTest::sendKeyEvent(QTest::Release, w, Qt::Key_Control, QString(), Qt::NoModifier);
}

// What a box whose typed keys are filtered to digits does with the edit keys: Ctrl+A and
// typing replace the text ("85"); then Ctrl+X, Ctrl+V (of "9") and Ctrl+Z do nothing.
// The box's text at each step, for the caller to check: {after Ctrl+A and "85", after the others}.
inline QStringList editKeysInADigitBox(QLineEdit* box) {
    box->setFocus(Qt::TabFocusReason);
    controlKey(box, Qt::Key_A);
    QTest::keyClicks(box, QStringLiteral("85"));
    const QString typed = box->text();
    QApplication::clipboard()->setText(QStringLiteral("9"));
    controlKey(box, Qt::Key_A);
    for (const Qt::Key k : {Qt::Key_X, Qt::Key_V, Qt::Key_Z})
        controlKey(box, k);
    return {typed, box->text()};
}
