#pragma once
// The account window on the send installation (tests/mail/SendFixture.h: databases of
// the base set and sets 1 and 2, user office01, fixed clock, scripted boxes, a fake
// SMTP server) with a fake POP3 server: "mail.test" on ports 110/995 goes to the POP3
// server, on 25/587 to the SMTP server, trusted through the test CA. The question before
// a password goes unencrypted is answered with clearLoginAnswer (yes unless told).

#include "mail/SendFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include "mail/settings/fMailSet.h"
#include "platform/controls/VbCheckBox.h"
#include "platform/controls/VbControl.h"
#include "platform/controls/VbTextBox.h"
#include "platform/ini/cPrivateProfile.h"
#include "ui/grid/FlexGrid.h"

class AccountWindowFixture : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        // The user's answer to the question before a password goes unencrypted (the
        // fake servers offer no TLS unless told): kept apart from the other boxes.
        MsgBox::setHandler([this](const MsgBox::Request& r) {
            if (r.title == QStringLiteral("暗号化されていない接続")) {
                clearLoginQuestions << r.prompt;
                return clearLoginAnswer;
            }
            boxes.append(r);
            return answers.isEmpty() ? int(MsgBox::vbOK) : answers.takeFirst();
        });
        for (quint16 port : {quint16(110), quint16(995)})
            factory.route(QStringLiteral("mail.test"), port, pop3.port());
        for (quint16 port : {quint16(25), quint16(587)})
            factory.route(QStringLiteral("mail.test"), port, server.port());
        window = std::make_unique<fMailSet>();
        window->SysMail = sysMail();
        window->Form_Load();
    }
    void TearDown() override {
        window.reset();
        StoreTables::setSelectNumber(QString());
        SendFixture::TearDown();
    }

    static QString sysMail() { return AppFolder() + QStringLiteral("system\\office01SysMail.ini"); }
    static QString useAcountNo(const QString& set = QString()) {
        cPrivateProfile ini;
        ini.setFileName(sysMail());
        ini.setSectionName(QStringLiteral("Property"));
        ini.setKeyName(QStringLiteral("UseAcountNo") + set);
        return ini.GetStrValue();
    }

    template <class T = QWidget>
    T* find(const char* name) const {
        T* w = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    VbTextBox* box(const char* name) const { return find<VbTextBox>(name); }
    VbCheckBox* check(const char* name) const { return find<VbCheckBox>(name); }
    QRadioButton* option(int i) const { return find<QRadioButton>(("opnSmtpLogin(" + std::to_string(i) + ")").c_str()); }
    FlexGrid* list() const { return find<FlexGrid>("VsAcount"); }
    void click(const char* name) const { find<QPushButton>(name)->click(); }
    QString page() const { return find<QTabWidget>("ssChange")->currentWidget()->objectName(); }
    QString panel() const { return find<QLabel>("pnlInfomation")->text(); }
    QColor panelColour() const { return find<QLabel>("pnlInfomation")->palette().color(QPalette::WindowText); }
    // The list as "番号|アカウント名|既定" rows.
    QStringList listed() const {
        QStringList rows;
        FlexGrid* g = list();
        for (int r = 1; r < g->Rows(); ++r)
            rows << g->TextMatrix(r, 1) + u'|' + g->TextMatrix(r, 2) + u'|' + g->TextMatrix(r, 3);
        return rows;
    }
    void selectRow(int row) const {
        list()->setRow(row);
        list()->setCol(1);
    }
    // Fills the editor of a new account that logs in to the fake servers.
    void fillNew(const QString& name = QStringLiteral("山田"), const QString& address = QStringLiteral("office@example.jp")) {
        click("pbAdd");
        box("txtUserName")->setText(name);
        box("txtMailAddress")->setText(address);
        box("txtPOP3")->setText(QStringLiteral("mail.test"));
        box("txtSMTP")->setText(QStringLiteral("mail.test"));
        box("txtAcount")->setText(QStringLiteral("user"));
        box("txtPassword")->setText(QStringLiteral("secret"));
    }
    // A stored account row.
    void addRow(int no, int set, const QString& name, bool isDefault = false) {
        mail.execute(QStringLiteral("INSERT INTO メールアカウントマスタ (番号, 分割番号, アカウント名, 名前, Email, 規定) "
                                    "VALUES (?,?,?,?,?,?)"),
                     {no, set, name, name, name + QStringLiteral("@example.jp"), isDefault});
    }
    QStringList accountRows(const QString& columns, const QString& where = QStringLiteral("True")) {
        QStringList out;
        ldb::Recordset rs = mail.openRecordset(QStringLiteral("SELECT ") + columns +
                                                   QStringLiteral(" FROM メールアカウントマスタ WHERE ") + where +
                                                   QStringLiteral(" ORDER BY 番号"),
                                               ldb::RecordsetKind::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).text();
            out << cells.join(u'|');
        }
        rs.close();
        return out;
    }
    QStringList titles() const {
        QStringList out;
        for (const MsgBox::Request& r : boxes)
            out << r.title;
        return out;
    }

    QStringList clearLoginQuestions;
    int clearLoginAnswer = MsgBox::vbYes;
    FakeMail::Pop3Server pop3;
    FakeMail::TestSocketFactory factory;
    std::unique_ptr<fMailSet> window;
};
