/*
 * Gives tests a temporary program folder and, for those that need it, an open main database. The
 * image object and the message box handler are shared by the whole process, so they are set before
 * a test and put back after it. Message boxes are recorded in a list and answered with a value the
 * test chooses. The database fixture builds on the folder fixture: it opens after the folder is
 * ready and closes before the folder's clean-up.
 */
#pragma once
// A temporary installation with the main database and the image store as the start-up
// leaves it, plus helpers to put files and image-table rows into it.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/config/cImageObject.h"
#include "core/shellkt/mShellKt_db.h"
#include "shell/startup/KtMain.h"
#include "platform/db/SqlText.h"
#include "platform/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "support/TempAppFolder.h"

inline void resetImageStore() {
    KtMain::InitImageStore();
    ImageObject().setAPLSourcePath(QString());
    ImageObject().setEasyComments({});
    ImageObject().setMaxImageCount(27);
    ImageObject().forgetFolderEntries();
}

class ImageFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        resetImageStore();
        // The handler captures this fixture, so TearDown must take it out before the object dies.
        // It reads answer at each box, which lets a test change the reply between two calls.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r;
            return answer;
        });
    }
    void TearDown() override {
        MsgBox::setHandler({});
        resetImageStore();
        IniFile::clearCache();
    }

    // A native path for a relative system path ("Html\5\1234p5.jpg").
    QString native(const QString& relative) const { return folder.path(relative); }
    // Writes a file (creating its folder) with the given bytes.
    void put(const QString& relative, const QByteArray& bytes = "x") const {
        const QString p = native(relative);
        QDir().mkpath(QFileInfo(p).absolutePath());
        QFile f(p);
        // An ASSERT in a helper leaves only the helper: the failure is recorded, but the calling
        // test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool exists(const QString& relative) const { return QFileInfo(native(relative)).isFile(); }
    QByteArray bytes(const QString& relative) const {
        QFile f(native(relative));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void setTime(const QString& relative, const QDateTime& when) const {
        // ReadWrite keeps the content, where WriteOnly alone would empty the file. The time can be
        // set only while the file is open.
        QFile f(native(relative));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QDateTime modified(const QString& relative) const { return QFileInfo(native(relative)).lastModified(); }

    TempAppFolder folder;
    QList<MsgBox::Request> boxes;
    int answer = MsgBox::vbOK;
};

class ImageDbFixture : public ImageFolderFixture {
protected:
    void SetUp() override {
        ImageFolderFixture::SetUp();
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
    }
    void TearDown() override {
        mShellKt::CloseObjects(db);
        ImageFolderFixture::TearDown();
    }
    void exec(const QString& sql) { db.execute(sql); }
    qint64 scalar(const QString& sql) {
        ldb::Recordset rs = db.openRecordset(sql, ldb::RecordsetKind::Snapshot);
        // No row gives -1, so a stored -1 can't be told from a missing row here.
        const qint64 v = rs.eof() ? -1 : rs.field(0).toLong();
        rs.close();
        return v;
    }
    // Adds a row of 画像マスタ.
    void row(qint32 number, int kind, int order, int published, int member, const QString& comment = {}) {
        // The comment is filled in last, so a text such as "%1" inside it is not taken for a
        // placeholder.
        exec(QStringLiteral("INSERT INTO 画像マスタ (物件番号, 種類, 表示順, 公開, 画像公開, コメント) VALUES (%1,%2,%3,%4,%5,%6)")
                 .arg(number).arg(kind).arg(order).arg(published).arg(member).arg(ldb::sqltext::quoteText(comment)));
    }
    // Adds a property to T_取扱物件 (class 0) or T_不要物件.
    void property(qint32 number, int cls, bool hp, int option) {
        // True goes into the table as -1. Class 0 picks the first table and any other class the
        // second.
        exec(QStringLiteral("INSERT INTO %1 (物件番号, 物件分類, HP公開, 公開オプション) VALUES (%2, %3, %4, %5)")
                 .arg(cls == 0 ? QStringLiteral("T_取扱物件") : QStringLiteral("T_不要物件"))
                 .arg(number).arg(cls).arg(hp ? -1 : 0).arg(option));
    }
    qint64 rows(qint32 number) { return scalar(QStringLiteral("SELECT COUNT(*) FROM 画像マスタ WHERE 物件番号=%1").arg(number)); }

    ldb::Database db;
};
