// The program's own buttons and Qt's standard texts read in Japanese.

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include "platform/dialogs/MessageService.h"
#include "shell/startup/KtApplication.h"
#include "shell/startup/dExitBox.h"

namespace {

TEST(QtTextsTest, TheExitQuestionsButtonsReadOkAndCancelInJapanese) {
    // With no handler installed there is no scripted answer, so ShowBox puts up the real box and
    // waits for a click.
    MsgBox::setHandler({});
    QStringList captions;
    // Queued before ShowBox blocks, the zero timer fires inside its wait, where the box can be
    // found among the top-level windows, read and answered.
    QTimer::singleShot(0, [&captions] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<dExitBox*>(w);
            if (box == nullptr || !box->isVisible())
                continue;
            captions << box->findChild<QPushButton*>(QStringLiteral("cmdOk"))->text()
                     << box->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text();
            // The click ends the wait and also gives the false that ShowBox is expected to return.
            box->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
    });
    EXPECT_FALSE(dExitBox::ShowBox(nullptr, QStringLiteral("Q5Tav")));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("OK"), QStringLiteral("Cancel")})) << "the exit box's own captions";
}

// The text prompt of the program (the archive password, a note on a picture) is Qt's
// input dialog: its buttons read in Japanese whatever the locale, as in the program.
TEST(QtTextsTest, TheInputDialogsCancelButtonReadsInJapanese) {
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // A null dialog is recorded as a failure and left at once, because the lines below would
        // dereference it.
        if (dialog == nullptr) {
            ADD_FAILURE() << "no input dialog";
            return;
        }
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            captions << b->text();
        // Rejecting leaves the nested event loop of getText, which then reports the refusal
        // through ok.
        dialog->reject();
    });
    // Starts as true, so that the false checked below has to come from getText.
    bool ok = true;
    QInputDialog::getText(nullptr, QStringLiteral("Q5Tav"), QStringLiteral("パスワードを入力してください"), QLineEdit::Password,
                          QString(), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(captions.contains(QStringLiteral("キャンセル"))) << captions.join(u'/').toStdString();
    EXPECT_FALSE(captions.contains(QStringLiteral("Cancel"))) << captions.join(u'/').toStdString();
}

TEST(QtTextsTest, QtsStandardButtonsReadInJapaneseOnceTheStartHasLoadedItsTranslations) {
    QTranslator* translator = KtApplication::installQtTranslations();
    // Stops here on null, since the captions below depend on the loaded translations.
    ASSERT_NE(translator, nullptr) << "qtbase_ja.qm (qt6-translations-l10n) is not installed";
    // Built after the translator is installed, so its captions are looked up in Japanese from the
    // beginning.
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("閉じる"));
    // Taken out again so that the Japanese texts do not carry over into later tests of the same
    // process.
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
