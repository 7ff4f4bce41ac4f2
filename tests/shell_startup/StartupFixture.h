/*
 * Each test steers the code under test by setting answer, which the box handler reads anew for
 * every box, and then checks titles and prompts, where equal indexes belong to the same box.
 */
#pragma once
// A fresh installation in a temporary folder, message boxes answered by a script
// (every box is recorded), the opening window's pause shortened.

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include "../support/TempAppFolder.h"
#include "shell/startup/Installation.h"
#include "shell/startup/KtMain.h"
#include "shell/startup/fOpening.h"
#include "platform/db/Engine.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/Clock.h"

class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        IniFile::clearCache();
        fOpening::setDefaultPause(0);
        KtMain::InitStoreContext();
        answer = MsgBox::vbOK;
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            titles << r.title;
            prompts << r.prompt;
            return answer;
        });
    }
    void TearDown() override {
        fOpening::Closed();
        // The handler holds this, and the fixture is destroyed after TearDown, so a handler left
        // in place would write to dead lists.
        MsgBox::setHandler({});
        Clock::setFixed(QDateTime());
        IniFile::clearCache();
    }
    QString native(const QString& rel) const { return app.path(rel); }
    // A file that cannot be opened gives the same empty result as an empty one.
    QByteArray bytes(const QString& rel) const {
        QFile f(native(rel));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TempAppFolder app;
    int answer = MsgBox::vbOK;
    QStringList titles;
    QStringList prompts;
};
