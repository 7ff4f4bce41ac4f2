#pragma once
// The search files a property search leaves behind for a test of what a reset removes:
// each path (a native path) gets a small quick-search grid text.

#include <QFile>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

inline void writeSearchFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("Q5TavEstSrchGrid 1\n101\n");
    }
}

// For each named action in turn: the files are written, the action runs, none of them stays.
inline void expectEachRemovesSearchFiles(const QStringList& paths,
                                         const std::vector<std::pair<const char*, std::function<void()>>>& actions) {
    for (const auto& [name, act] : actions) {
        writeSearchFiles(paths);
        act();
        for (const QString& path : paths)
            EXPECT_FALSE(QFile::exists(path)) << name << " " << path.toStdString();
    }
}
