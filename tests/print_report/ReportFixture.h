#pragma once
// What the report tests set up alike: the font aliases, a fixed clock, the main
// database in a temporary app folder and a message box that records what it shows
// and answers OK; and the helpers that read a report's pages.
#include <QProcess>
#include <gtest/gtest.h>

#include "core/os/mWin32Api.h"
#include "core/shellkt/mShellKt_db.h"
#include "platform/dialogs/MessageService.h"
#include "platform/print/PrintJob.h"
#include "platform/vb/Clock.h"
#include "print/report/fEstRept.h"
#include "support/TempAppFolder.h"

namespace ReportTest {

using PD = PageDocument;
inline constexpr double kMm = PrintUnits::kTwipsPerMm;

// What a tool writes out; empty when it does not finish within a minute.
inline QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The texts drawn on a page, in drawing order.
inline QStringList pageTexts(const PageDocument& doc, int page) {
    QStringList out;
    for (const PD::Op& op : doc.pageOps(page))
        if (op.kind == PD::Op::Text)
            out << op.text;
    return out;
}

class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mWin32Api::InstallFontAliases();
        Clock::setFixed(QDateTime(QDate(2016, 6, 14), QTime(10, 5)));
        mShellKt::PrepareDatabases();
        mShellKt::OpenMainDatabase(db);
        ListPrintMode = false;
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.title + u'|' + r.prompt;
            return int(MsgBox::vbOK);
        });
    }
    void TearDown() override {
        PrintJob::setHandler({});
        MsgBox::setHandler({});
        mShellKt::CloseObjects(db);
        Clock::setFixed(QDateTime());
        ListPrintItems.clear();
    }

    TempAppFolder folder;
    ldb::Database db;
    QStringList boxes;
};

} // namespace ReportTest
