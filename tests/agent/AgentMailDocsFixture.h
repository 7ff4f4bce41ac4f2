/*
 * Runs the agent register's mail and document commands in tests without the windows behind them.
 * The double is installed as the IAgentMailDocs instance, writes the arguments of its calls into
 * lists, mostly as text joined by |, and answers from fields that a test may set beforehand. The
 * fixture opens the mail store, fills it one mail at a time with a matching .eml file, and answers
 * read requests with no window, keeping what was to be read. Instance, factory and settings
 * outlive a single test, so a derived SetUp or TearDown must call the one here.
 */
#pragma once
// The agent register with a double of the other modules' windows (template choice,
// compose window, mail main window, mail search, documents, bank accounts, page output,
// sheet viewer, image print) and helpers for stored mails of an agent.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "agent/AgentListFixture.h"
#include "agent/IAgentMailDocs.h"
#include "core_os/FakeLauncher.h"
#include "mail/cMailOutlook.h"
#include "mail/fMailSendRequest.h"
#include "ui/WindowRegistry.h"

class MailDocsDouble : public IAgentMailDocs {
public:
    void ChooseTemplateSign(QString& s, QString& b) override {
        ++templates;
        s = subject;
        b = body;
    }
    void ChooseAgentTemplate(int action, const QString& preset, bool agentMode, QString& s, QString& b) override {
        // The recipient is a global and is read at the moment of the call, so the record shows
        // what it held when the choice was offered.
        choices << QStringLiteral("%1|%2|%3").arg(action).arg(agentMode ? 1 : 0).arg(MailRecipientAddress);
        s = chosen ? subject : QString();
        // A cancel empties the subject but keeps the preset: with the preset "|物件" a choice gives
        // "B|物件" and a cancel gives "|物件".
        b = chosen ? body + preset : preset;
    }
    bool OpenMailSendToAddress(const QString& address, const QString& s, const QString& b, int callerKind,
                               int ownerVisible, const QString& toListMode) override {
        composed << QStringLiteral("%1|%2|%3|%4|%5|%6")
                        .arg(address, s, b)
                        .arg(callerKind)
                        .arg(ownerVisible)
                        .arg(toListMode);
        return true;
    }
    bool MailMastLoaded() override { return mailMastOpen; }
    void RefreshMailMast() override { ++refreshes; }
    void OpenMailSearch(QWidget*, const QString& no) override { searches << no; }
    bool OpenDocuments(QWidget*, qint32 no, int callType) override {
        documents << QStringLiteral("%1|%2|%3").arg(no).arg(callType).arg(MailRecipientAddress);
        return documentMailed;
    }
    void ShowAccounts(QWidget*, qint32 no, int mode) override {
        accounts << QStringLiteral("%1|%2").arg(no).arg(mode);
    }
    void ShowPlacementPut(QWidget*, const QStringList& numbers) override { pages << numbers; }
    QString SaveSheet(const SheetRequest& sheet, int kind, const QString& path) override {
        sheets << QStringLiteral("%1|%2|%3|%4")
                      .arg(sheet.Number)
                      .arg(sheet.Class)
                      .arg(kind)
                      .arg(sheet.DeadlineDate);
        // A real file is written, so a later existence check on this path, such as the one in
        // PrintImages, can find it. The unconverted path is what is recorded and returned.
        QFile f(AppEnv::nativePath(path));
        if (f.open(QIODevice::WriteOnly))
            f.write("sheet");
        workFiles << path;
        return path;
    }
    void PrintImages(QWidget*, const QList<PrintItem>& items, int printType, int zumenType) override {
        QStringList out;
        for (const PrintItem& i : items)
            out << i.Label + u':' + i.Code;
        prints << QStringLiteral("%1/%2 ").arg(printType).arg(zumenType) + out.join(u',');
        // Existence is noted during the call, so removing the files afterwards does not change the
        // record.
        for (const PrintItem& i : items)
            printedExisting << QFileInfo::exists(AppEnv::nativePath(i.Path));
    }

    QString subject = QStringLiteral("S");
    QString body = QStringLiteral("B");
    int templates = 0;
    // Property mail choices "action|agent mode|recipient"; chosen false is a cancel.
    QStringList choices;
    bool chosen = true;
    QStringList composed;
    bool mailMastOpen = false;
    int refreshes = 0;
    QStringList searches;
    QStringList documents;
    bool documentMailed = false;
    QStringList accounts;
    QList<QStringList> pages;
    QStringList sheets;
    QStringList workFiles;
    QStringList prints;
    QList<bool> printedExisting;
};

class AgentMailDocsTest : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        IAgentMailDocs::setInstance(&docs);
        mShellKt::OpenMainDatabase(mail, true);
        // The lambda holds this, so the factory must be taken out before the fixture is destroyed;
        // TearDown does so under the name fMailSend.
        WindowRegistry::registerFactory<fMailSendRequest>(
            [this](const FeatureRequest&, const fMailSendRequest& r) -> QWidget* {
                readers << r.ReadMailData;
                return nullptr;
            });
    }
    void TearDown() override {
        WindowRegistry::unregisterFactory(u"fMailSend"_qs);
        IAgentMailDocs::setInstance(nullptr);
        ConfigSetting.OutlookMode = 0;
        ConfigSetting.DeadLine = 0;
        mShellKt::CloseObjects(mail);
        AgentListTest::TearDown();
    }

    // One stored mail of number no (kind 2 agent, 1 customer) with its file.
    void mailRow(const QString& goid, int no, int kind, int flag, const QString& date, const QString& subject,
                 const QString& box = QStringLiteral("受信フォルダ\\"),
                 const QString& text = QStringLiteral("本文")) {
        // The values bind by position, so their order must follow the column list. The time is the
        // same for all rows, which leaves the date to tell them apart.
        mail.execute(
            QStringLiteral(
                "INSERT INTO [メールフォルダ] (GOID, フラグ, 保存フォルダ, 分類, 顧客番号, 件名, 差出人, "
                "アドレス, 本文, 受信日, 受信時間, PIN, 添付ファイル数, 重要度) "
                "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
            {goid, flag, box, kind, no, subject, QStringLiteral("送り主"), QStringLiteral("a@example.jp"),
             text, date, QStringLiteral("09:30:00"), false, 0, 3});
        // The folder's backslash becomes a directory: box "受信フォルダ\" and GOID G1 give
        // mail/受信フォルダ/G1.eml. The replace works on a copy because box is const.
        const QString path = folder.path(u"mail/"_qs + QString(box).replace(u'\\', u'/') + goid + u".eml"_qs);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("From: a@example.jp\r\n\r\nbody\r\n");
    }
    static FlexGrid* mails(fAgentMastEx* w) { return w->ctl<FlexGrid>(u"VsMailList"_qs); }
    // The list as "[caption]" and GOID texts.
    static QStringList listed(fAgentMastEx* w) {
        // Row 0 is the header, so reading starts at 1. Captions count as entries, which matters
        // when a test compares the size.
        FlexGrid* g = mails(w);
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << (g->IsSubtotal(r) ? u"["_qs + g->TextMatrix(r, g->ColIndex(u"件名"_qs)) + u"]"_qs
                                     : g->TextMatrix(r, g->ColIndex(u"GOID"_qs)));
        return out;
    }
    static int rowOf(fAgentMastEx* w, const QString& goid) {
        return mails(w)->FindRow(goid, 1, mails(w)->ColIndex(u"GOID"_qs));
    }
    static void press(fAgentMastEx* w, const QString& name, int index) {
        // setChecked signals a change of state only, so pressing a button that is already checked
        // triggers nothing.
        w->ctl<QAbstractButton>(name, index)->setChecked(true);
    }

    MailDocsDouble docs;
    ldb::Database mail;
    QStringList readers;
};
