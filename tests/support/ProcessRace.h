#pragma once
// Races between processes: the test starts copies of its own program as workers, each
// running the tests that match a filter with its own output path in an environment
// variable, and lets them all go at once after every worker has opened what it needs
// (a worker reports ready and waits for the start in waitForStart).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ProcessRace {

inline QString startSignalOf(const QString& output) {
    return QFileInfo(output).absolutePath() + QStringLiteral("/race.go");
}

// One worker per output path (native paths in one folder); returns once all have
// reported ready (or a minute has passed) and the start signal is given.
inline std::vector<std::unique_ptr<QProcess>> start(const QString& appFolder, const QString& envName,
                                                    const QStringList& outputs, const QString& filter) {
    std::vector<std::unique_ptr<QProcess>> workers;
    for (const QString& out : outputs) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("Q5TAV_FOLDER"), appFolder);
        env.insert(envName, out);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
        workers.push_back(std::move(p));
    }
    const auto allReady = [&] {
        for (const QString& out : outputs)
            if (!QFile::exists(out + QStringLiteral(".ready")))
                return false;
        return true;
    };
    QElapsedTimer waited;
    waited.start();
    while (!allReady() && waited.elapsed() < 60000)
        QThread::msleep(20);
    QFile go(startSignalOf(outputs.value(0)));
    if (go.open(QIODevice::WriteOnly))
        go.close();
    return workers;
}

// In a worker: reports ready and waits (at most a minute) for the start signal.
inline void waitForStart(const QString& output) {
    QFile ready(output + QStringLiteral(".ready"));
    if (ready.open(QIODevice::WriteOnly))
        ready.close();
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(startSignalOf(output)) && waited.elapsed() < 60000)
        QThread::msleep(5);
}

// Waits (three minutes at the most each) for the workers to end with exit code 0 and
// appends the non-empty lines of each one's output to *lines, in the order of outputs.
// Use under ASSERT_NO_FATAL_FAILURE.
inline void finish(const std::vector<std::unique_ptr<QProcess>>& workers, const QStringList& outputs,
                   QStringList* lines) {
    for (size_t i = 0; i < workers.size(); ++i) {
        ASSERT_TRUE(workers[i]->waitForFinished(180000));
        EXPECT_EQ(workers[i]->exitCode(), 0) << workers[i]->readAll().toStdString();
        QFile f(outputs[int(i)]);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty())
                *lines << QString::fromUtf8(line);
    }
}

} // namespace ProcessRace
