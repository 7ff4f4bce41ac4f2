#pragma once
// The search files a property search leaves behind for a test of what a reset removes:
// each path (a native path) gets a small quick-search grid text.

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

inline void writeSearchFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write("Q5TavEstSrchGrid 1\n101\n");
    }
}
