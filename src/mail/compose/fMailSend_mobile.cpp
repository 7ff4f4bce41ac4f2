// Mobile recipients of the compose window: the first carrier found among the resolved
// To, Cc and Bcc lists decides the subject and body limits, shown as a notice in the
// status bar. The carriers' domains are [Mobile] Kind1, Kind2 and Kind4 of
// system\SysMailCfg.ini; limits count CP932 bytes.

#include "mail/compose/fMailSend.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTextEdit>

#include "core/input/mTextBoxAPI.h"
#include "core/shellkt/mShellKt_db.h"
#include "mail/mMail_address.h"
#include "platform/db/Database.h"
#include "platform/ini/IniFile.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"

namespace {

const QString kSubjectOver = QStringLiteral("件名文字数オーバー 【 全角15文字以内にしてください 】");
const QString kBodyOver = QStringLiteral("本文文字数オーバー");

int bodyLimit(int kind) { return kind == 1 ? 500 : kind == 2 ? 4000 : 384; }

} // namespace

QString fMailSend::MobileMarker(int kind) {
    const QString file = AppEnv::appPath(QStringLiteral("system\\SysMailCfg.ini"));
    switch (kind) {
    case 1:
        return IniFile::readString(file, u"Mobile", u"Kind1", QStringLiteral("@docomo.ne.jp"));
    case 2:
        return IniFile::readString(file, u"Mobile", u"Kind2", QStringLiteral("@ezweb.ne.jp"));
    default:
        return IniFile::readString(file, u"Mobile", u"Kind4", QStringLiteral("vodafone.ne.jp"));
    }
}

QString fMailSend::ResolveAddressList(const QString& list) {
    if (list.isEmpty())
        return {};
    ldb::Database db;
    mShellKt::OpenMainDatabase(db, false);
    QStringList out;
    for (const QString& entry : list.split(QLatin1Char(';'))) {
        QString kind;
        out << mMail::ResolveAddressEntry(db, entry.trimmed(), false, kind);
    }
    db.close();
    return out.join(QLatin1Char(','));
}

void fMailSend::CheckMobileRecipients(const QString& to, const QString& cc, const QString& bcc) {
    m_mobileKind = 0;
    const QString markers[] = {MobileMarker(1), MobileMarker(2), MobileMarker(4)};
    for (const QString* list : {&to, &cc, &bcc}) {
        const QString text = ResolveAddressList(*list);
        const int kinds[] = {1, 2, 4};
        for (int i = 0; i < 3; ++i)
            if (!markers[i].isEmpty() && text.contains(markers[i], Qt::CaseSensitive)) {
                m_mobileKind = kinds[i];
                break;
            }
        if (m_mobileKind != 0) {
            CheckMobileLimits();
            return;
        }
        if (Mode != 1)
            showMobileNotice({});
    }
}

void fMailSend::CheckMobileLimits() {
    if (m_mobileKind == 0) {
        if (Mode != 1)
            showMobileNotice({});
        return;
    }
    if (m_mobileKind == 1 && TextCodec::cp932Length(m_subject->text()) > 30)
        showMobileNotice(kSubjectOver);
    else if (MobileBodyOver())
        showMobileNotice(kBodyOver);
    else
        showMobileNotice({});
}

bool fMailSend::MobileBodyOver() const {
    // the length the box reports, a line break counted as CR LF as the mail sends it
    return m_mobileKind != 0 && mTextBoxAPI::GetTextLength(m_body) >= bodyLimit(m_mobileKind);
}

QString fMailSend::StateText() const { return m_state ? m_state->text() : QString(); }

void fMailSend::showMobileNotice(const QString& text) {
    if (!m_state)
        return;
    m_state->setText(text);
    m_stateIcon->setVisible(!text.isEmpty());
}
