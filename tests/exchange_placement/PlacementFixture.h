#pragma once
// The placement import offscreen: the agent register's data folder and boxes
// (AgentListTest), the import window loaded, placement files written into Temp\ and
// chosen through the file dialog's test seam, the duplicate box's captions recorded.

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

#include "agent/AgentListFixture.h"
#include "core/config/ConfigSetting.h"
#include "core/dialogs/dProgressBox.h"
#include "exchange/placement/fPlacementGet.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/text/TextCodec.h"
#include "ui/grid/FlexGrid.h"

class PlacementTest : public AgentListTest {
protected:
    void SetUp() override {
        AgentListTest::SetUp();
        QDir().mkpath(folder.path(QStringLiteral("Temp")));
        QDir().mkpath(folder.path(QStringLiteral("Output")));
        ConfigSetting.TrainNm = QStringLiteral("沿線");
        ConfigSetting.StationNm = QStringLiteral("駅名");
        fPlacementGet::registerWindow();
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            boxes << r.prompt + u'|' + r.title;
            captions << r.captions.join(u'/');
            underProgress << dProgressBox::isLoaded();
            if (answers.isEmpty())
                return r.answers.isEmpty() ? int(MsgBox::vbOK) : r.answers.first();
            const int a = answers.takeFirst();
            return r.answers.isEmpty() ? a : r.answers.value(a);
        });
        w = new fPlacementGet();
        w->Form_Load();
        w->show();
    }
    void TearDown() override {
        delete w.data();
        FileChooser::setHandler({});
        ConfigSetting.TrainNm.clear();
        ConfigSetting.StationNm.clear();
        AgentListTest::TearDown();
    }

    // A placement file of the header and lines (fields quoted, CR LF), in Temp\.
    QString writeFile(const QStringList& header, const QList<QStringList>& lines) {
        const auto line = [](const QStringList& fields) {
            return u'"' + fields.join(QStringLiteral("\",\"")) + QStringLiteral("\"\r\n");
        };
        QString text = line(header);
        for (const QStringList& l : lines)
            text += line(l);
        const QString path = folder.path(QStringLiteral("Temp/placement.mtk"));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(TextCodec::toCp932(text));
        return path;
    }
    // Reads the file through the open button and its dialog.
    void choose(const QString& path) {
        FileChooser::setHandler([path](const FileChooser::OpenRequest&) { return path; });
        w->ctl<QPushButton>(QStringLiteral("pbOpenFile"))->click();
    }
    QString cell(int row, const QString& key) const {
        return w->VSFlexGrid1()->TextMatrix(row, w->VSFlexGrid1()->ColIndex(key));
    }
    QString text(const QString& name) const { return w->ctl<QLabel>(name)->text(); }
    void press(const QString& name) { w->ctl<QPushButton>(name)->click(); }
    void combo(const QString& name, int index) { w->ctl<QComboBox>(name)->setCurrentIndex(index); }

    // An office as the files of these tests name it.
    static QStringList office(const QString& name = QStringLiteral("ABC不動産")) {
        return {name, QStringLiteral("03-1111"), QStringLiteral("03-2222"), QStringLiteral("abc@example.jp"),
                QStringLiteral("http://abc.example.jp")};
    }
    static QStringList header(const QStringList& more = {}) {
        return QStringList{u"会社名"_qs, u"Tel"_qs, u"Fax"_qs, u"Email"_qs, u"URL"_qs, u"物件番号"_qs} + more;
    }
    void addOriginAgent(int no, int kinds = 1) {
        const QStringList o = office();
        db.execute(QStringLiteral("INSERT INTO 業者マスタ (業者No,業者種別,業者名,業者Tel,業者Fax,業者Email) VALUES (?,?,?,?,?,?)"),
                   {no, kinds, o[0], o[1], o[2], o[3]});
    }
    // A property imported before: 元付業者No agent and the origin record agent-origin.
    void addImported(const QString& table, int no, int agent, int origin, int kind = 0) {
        db.execute(QStringLiteral("INSERT INTO ") + table
                       + QStringLiteral(" (物件番号,種別,物件分類,元付業者No) VALUES (?,?,?,?)"),
                   {no, kind, table == u"T_取扱物件" ? 0 : 1, agent});
        db.execute(QStringLiteral("INSERT INTO 客付ダウンロードマスタ (物件番号,keltoNo,登録日,更新日) VALUES (?,?,'2026/01/01','')"),
                   {no, QStringLiteral("%1-%2").arg(agent).arg(origin)});
    }

    QPointer<fPlacementGet> w;
    QStringList captions;
    QList<bool> underProgress;  // whether the progress window was up at each box
};
