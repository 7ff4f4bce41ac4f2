#pragma once
// An installation with the main database and the matching window registered, the
// configuration record and the window's placement at their defaults, the clock fixed at
// the time the derived fixture passes, and message boxes answered with `answer` while
// their prompts and titles are recorded. Tear-down closes the windows left open and
// restores what set-up changed. Owner is the widget that opens the window.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QStringList>
#include <QWidget>

#include "core/config/ConfigSetting.h"
#include "core/config/WindowPlacement.h"
#include "core/dialogs/dProgressBox.h"
#include "core/shellkt/mShellKt_db.h"
#include "matching/window/fCustMatch.h"
#include "matching/wish/fKibouPrev.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/vb/Clock.h"
#include "support/TempAppFolder.h"
#include "support/TopLevelWindows.h"
#include "ui/WindowRegistry.h"

template <class Owner = QWidget>
class MatchingWindowFixture : public ::testing::Test {
protected:
    explicit MatchingWindowFixture(QDateTime now) : now(std::move(now)) {}

    void SetUp() override {
        savedConfig = ConfigSetting;
        ConfigSetting = ConfigSettingType{};
        WindowStateTable[fCustMatch::kWindowEntry] = WindowPlacement{};
        Clock::setFixed(now);
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            // The mail program cannot tell whether the user sent a mail: the user's
            // answer is counted apart from the other boxes.
            if (r.prompt.startsWith(QStringLiteral("メールを送信しましたか？"))) {
                ++sentQuestions;
                return sentAnswer;
            }
            messages << r.prompt;
            titles << r.title;
            return answer;
        });
        fCustMatch::registerWindow();
    }
    void TearDown() override {
        for (const auto& w : TestWindows::topLevel<fCustMatch>())
            if (w)
                delete w.data();
        fKibouPrev::unloadShared();
        if (dProgressBox::isLoaded())
            dProgressBox::instance().CloseWindow();
        mShellKt::CloseObjects(db);
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        ConfigSetting = savedConfig;
    }

    // The matching window for request, opened from owner through the window registry.
    fCustMatch* open() {
        QWidget* w = nullptr;
        EXPECT_TRUE(WindowRegistry::open(FeatureRequest{.menu = &owner}, request, w));
        return static_cast<fCustMatch*>(w);
    }

    QDateTime now;
    TempAppFolder folder;
    ldb::Database db;
    ConfigSettingType savedConfig;
    Owner owner;
    fCustMatchRequest request;
    QStringList messages, titles;
    int answer = MsgBox::vbOK;
    int sentQuestions = 0;
    int sentAnswer = MsgBox::vbYes;
};
