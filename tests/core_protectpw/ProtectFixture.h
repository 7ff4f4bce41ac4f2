#pragma once
// A small installation with the main database (データパスマスタ) and system\SysDat.ini,
// cheap password hashes, recorded message boxes and helpers that drive the modal
// password dialogs from inside their event loops.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>

#include <functional>

#include "../support/TempAppFolder.h"
#include "core/schema/AccountSchema.h"
#include "platform/db/SchemaRegistry.h"
#include "core/accounts/StoredPassword.h"
#include "core/accounts/dPassInp.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/controls/VbTextBox.h"
#include "platform/db/Database.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/os/AppEnv.h"

class ProtectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AccountSchema::registerTables(ldb::SchemaRegistry::instance());
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            messages << r.prompt;
            titles << r.title;
            buttons << r.buttons;
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        if (db.isSet())
            db.close();
    }

    QString sysDat() const { return AppFolder() + QStringLiteral("system\\SysDat.ini"); }
    cPrivateProfile generalKey() const {
        cPrivateProfile ini;
        ini.setFileName(sysDat());
        ini.setSectionName(QStringLiteral("System"));
        ini.setKeyName(QStringLiteral("PassWord"));
        return ini;
    }
    void setGeneral(const QString& stored) { generalKey().SetString(stored); }
    QString general() const { return generalKey().GetString(); }

    void setRow(int kind, const QVariant& stored) {
        db.execute(QStringLiteral("DELETE FROM データパスマスタ WHERE 用途ID=?"), {kind});
        db.execute(QStringLiteral("INSERT INTO データパスマスタ (用途ID, Password) VALUES (?, ?)"), {kind, stored});
    }
    // The row's Password; "<no row>" when the row is missing.
    QString row(int kind) {
        ldb::Recordset rs = db.openRecordset(QStringLiteral("SELECT Password FROM データパスマスタ WHERE 用途ID=?"),
                                             ldb::RecordsetKind::Snapshot, 0, {kind});
        const QString s = rs.eof() ? QStringLiteral("<no row>") : rs.field(0).text();
        rs.close();
        return s;
    }

    // Runs act on the modal dialog of type T once its event loop runs.
    template <typename T>
    static void whenOpen(std::function<void(T&)> act) {
        QTimer::singleShot(0, [act] {
            auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
        });
    }
    // Types entry into the password question that opens next and presses OK.
    static void answerQuestion(const QString& entry, int* askedKind = nullptr) {
        whenOpen<dPassInp>([entry, askedKind](dPassInp& d) {
            if (askedKind)
                *askedKind = d.PasswordMode();
            d.findChild<VbTextBox*>(QStringLiteral("txtInputText"))->setText(entry);
            d.cmdOk_Click();
        });
    }
    // Whether a modal dialog opened during call (it is cancelled at once).
    static bool asks(const std::function<void()>& call) {
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = true;
                qobject_cast<QDialog*>(w)->reject();
            }
        });
        call();
        QApplication::processEvents();
        return opened;
    }

    TempAppFolder folder;
    ldb::Database db;
    QStringList messages;
    QStringList titles;
    QList<int> buttons;
    QList<int> answers;
};
