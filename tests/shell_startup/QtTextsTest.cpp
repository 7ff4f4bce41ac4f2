// The program's own buttons and Qt's standard texts read in Japanese.

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

#include "platform/dialogs/MessageService.h"
#include "shell/startup/KtApplication.h"
#include "shell/startup/dExitBox.h"

namespace {

TEST(QtTextsTest, TheExitQuestionsButtonsReadOkAndCancelInJapanese) {
    MsgBox::setHandler({});
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<dExitBox*>(w);
            if (box == nullptr || !box->isVisible())
                continue;
            captions << box->findChild<QPushButton*>(QStringLiteral("cmdOk"))->text()
                     << box->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->text();
            box->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        }
    });
    EXPECT_FALSE(dExitBox::ShowBox(nullptr, QStringLiteral("Q5Tav")));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
}

TEST(QtTextsTest, QtsStandardButtonsReadInJapaneseOnceTheStartHasLoadedItsTranslations) {
    QTranslator* translator = KtApplication::installQtTranslations();
    ASSERT_NE(translator, nullptr) << "qtbase_ja.qm (qt6-translations-l10n) is not installed";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(box.button(QDialogButtonBox::Close)->text(), QStringLiteral("閉じる"));
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

} // namespace
