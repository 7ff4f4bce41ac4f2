// Enter and Tab as a user presses them in a dialog of the program's controls: Enter
// clicks the push button that has the focus, else only the button the dialog made the
// default; Esc alone closes no dialog; Tab moves on from a multi-line box unless the box is the only
// stop or keeps Tab for itself.
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbTextArea.h"
#include "platform/controls/VbTextBox.h"

namespace {

// A dialog as the windows build theirs: a text box, a check box, a plain combo, a memo
// and two push buttons, the first of them first in the focus chain.
struct Dialog {
    QDialog dialog;
    QPushButton* apply = new QPushButton(QStringLiteral("全て適用"), &dialog);
    VbTextBox* text = new VbTextBox(QStringLiteral("txtName"), &dialog);
    VbCheckBox* check = new VbCheckBox(QStringLiteral("chkAll"), QStringLiteral("全て"), &dialog);
    QComboBox* combo = new QComboBox(&dialog);
    VbTextArea* memo = new VbTextArea(QStringLiteral("txtMemo"), &dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QStringList clicked;

    Dialog() {
        apply->setObjectName(QStringLiteral("pbApplyAll"));
        ok->setObjectName(QStringLiteral("pbOk"));
        combo->setObjectName(QStringLiteral("cmbKind"));
        combo->addItems({QStringLiteral("賃貸"), QStringLiteral("売買")});
        auto* v = new QVBoxLayout(&dialog);
        for (QWidget* w : std::initializer_list<QWidget*>{apply, text, check, combo, memo, ok})
            v->addWidget(w);
        QObject::connect(apply, &QPushButton::clicked, [this] { clicked << QStringLiteral("全て適用"); });
        QObject::connect(ok, &QPushButton::clicked, [this] { clicked << QStringLiteral("OK"); });
    }
    // Shows the dialog modally, runs keys on its shown controls, and closes it when the
    // keys left it open; answers how it ended.
    QString run(const std::function<void(Dialog&)>& keys) {
        QTimer::singleShot(0, &dialog, [this, keys] {
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            keys(*this);
            if (dialog.isVisible())
                dialog.done(7);
        });
        const int result = dialog.exec();
        return result == QDialog::Rejected ? QStringLiteral("rejected") : result == 7 ? QStringLiteral("open") : QStringLiteral("?");
    }
};

TEST(CommandButtons, EnterClicksTheFocusedButtonOrTheDefaultTheDialogGaveEscAloneClosesNothing) {
    const struct {
        const char* focus;
        Qt::Key key;
        bool okIsDefault;
        QString clicked;
        QString ended;
    } cases[] = {
        // No default given: Enter in a box clicks nothing, whichever button comes first.
        {"txtName", Qt::Key_Return, false, {}, QStringLiteral("open")},
        {"chkAll", Qt::Key_Return, false, {}, QStringLiteral("open")},
        {"cmbKind", Qt::Key_Enter, false, {}, QStringLiteral("open")},
        // The focused button clicks itself, whether or not another one is the default.
        {"pbApplyAll", Qt::Key_Return, false, QStringLiteral("全て適用"), QStringLiteral("open")},
        {"pbApplyAll", Qt::Key_Return, true, QStringLiteral("全て適用"), QStringLiteral("open")},
        {"pbOk", Qt::Key_Enter, false, QStringLiteral("OK"), QStringLiteral("open")},
        // A default the dialog gave: Enter in a box clicks it.
        {"txtName", Qt::Key_Return, true, QStringLiteral("OK"), QStringLiteral("open")},
        {"cmbKind", Qt::Key_Return, true, QStringLiteral("OK"), QStringLiteral("open")},
        // Esc closes nothing, from a box or a button alike, where no button is the cancel button.
        {"txtName", Qt::Key_Escape, false, {}, QStringLiteral("open")},
        {"pbApplyAll", Qt::Key_Escape, true, {}, QStringLiteral("open")},
    };
    for (const auto& c : cases) {
        Dialog d;
        if (c.okIsDefault)
            d.ok->setDefault(true);
        const QString ended = d.run([&](Dialog& shown) {
            auto* target = shown.dialog.findChild<QWidget*>(QString::fromLatin1(c.focus));
            target->setFocus();
            QTest::keyClick(target, c.key);
            // Leaving a button that had the focus gives it no default to keep.
            if (shown.dialog.isVisible() && c.key != Qt::Key_Escape && !c.okIsDefault) {
                shown.text->setFocus();
                QTest::keyClick(shown.text, Qt::Key_Return);
            }
        });
        EXPECT_EQ(d.clicked.join(u',').toStdString(), c.clicked.toStdString()) << c.focus << " " << c.okIsDefault;
        EXPECT_EQ(ended.toStdString(), c.ended.toStdString()) << c.focus << " " << c.okIsDefault;
    }
}

TEST(VbTextArea, TabMovesOnUnlessTheBoxIsTheOnlyStopOrKeepsTab) {
    const struct {
        bool alone;
        bool keepsTab;
        bool locked;
        Qt::Key key;
        QString text;
        const char* focus;
    } cases[] = {
        {false, false, false, Qt::Key_Tab, QStringLiteral("メモ"), "pbOk"},
        {false, false, false, Qt::Key_Backtab, QStringLiteral("メモ"), "cmbKind"},
        {false, false, true, Qt::Key_Tab, QStringLiteral("メモ"), "pbOk"},
        {false, true, false, Qt::Key_Tab, QStringLiteral("メモ\t"), "txtMemo"},
        {true, false, false, Qt::Key_Tab, QStringLiteral("メモ\t"), "txtMemo"},
    };
    for (const auto& c : cases) {
        Dialog d;
        if (c.alone)
            for (QWidget* w : std::initializer_list<QWidget*>{d.apply, d.text, d.check, d.combo, d.ok})
                w->setFocusPolicy(Qt::ClickFocus);
        if (c.keepsTab)
            d.memo->setTabChangesFocus(false);
        d.memo->setText(QStringLiteral("メモ"));
        d.memo->setLocked(c.locked);
        QString focus;
        d.run([&](Dialog& shown) {
            shown.memo->setFocus();
            shown.memo->moveCursor(QTextCursor::End);
            QTest::keyClick(QApplication::focusWidget(), c.key);
            focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        });
        EXPECT_EQ(d.memo->text().toStdString(), c.text.toStdString()) << c.alone << c.keepsTab << c.locked;
        EXPECT_EQ(focus, QString::fromLatin1(c.focus)) << c.alone << c.keepsTab << c.locked;
    }
    // A tab the box takes goes through KeyPress and the byte limit like any character.
    Dialog d;
    d.memo->setTabChangesFocus(false);
    d.memo->setMaxByteLength(3);
    QList<int> pressed;
    QObject::connect(d.memo, &VbTextArea::KeyPress, [&](int& key) { pressed << key; });
    d.run([](Dialog& shown) {
        shown.memo->setFocus();
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(shown.memo, Qt::Key_Tab);
    });
    EXPECT_EQ(d.memo->text(), QStringLiteral("\t\t\t"));
    EXPECT_EQ(pressed, (QList<int>{9, 9, 9, 9}));
}

} // namespace
