/*
 * Lets a test plant a layout file, have the manager read or save it, and inspect either the bytes
 * on disk or the columns in memory. gtest builds a new object for each test, so folder, grid and
 * lines start fresh, while the log sink and the ini cache are static and are reset in TearDown.
 */
#pragma once
// A layout manager as the list windows set it up, over a temporary installation,
// with the timing lines it writes collected.

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/ini/IniFile.h"
#include "platform/text/TextCodec.h"
#include "support/TempAppFolder.h"
#include "ui/grid/GridLog.h"
#include "ui/grid/cGridManager.h"

class GridFixture : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(folder.path(QStringLiteral("system")));
        GridLog::setDebugOut([this](const QString& m) { lines.append(m); });
        setUp(grid);
    }
    void TearDown() override {
        // The sink captures this, so it must go before the fixture does.
        GridLog::setDebugOut({});
        IniFile::clearCache();
    }
    // Static, so that a test can configure a second manager over the same files.
    static void setUp(cGridManager& m) {
        m.setGridFileDirectory(AppFolder() + QStringLiteral("system\\"));
        m.setGridFileBase(QStringLiteral("SysGrid.ini"));
        m.setUniqueName(QStringLiteral("staff01"));
        m.SetMasterColumnsForInner();
    }
    QString path(const QString& name) const { return folder.path(QStringLiteral("system\\") + name); }
    void write(const QString& name, const QString& text) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::toCp932(text));
        f.close();
        // Drops any cached copy, so the next read sees the new text.
        IniFile::forget(path(name));
    }
    QByteArray bytes(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    std::shared_ptr<cGridColumn> column(const QString& key, const QString& name) {
        return grid.Groups().Item(key)->Columns().Item(name);
    }
    QStringList keys(const QString& key) {
        QStringList out;
        for (const auto& c : grid.Groups().Item(key)->Columns())
            out.append(c->Key());
        return out;
    }

    TempAppFolder folder;
    cGridManager grid;
    QStringList lines;
};
