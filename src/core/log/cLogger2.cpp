#include "core/log/cLogger2.h"

#include <QDateTime>
#include <QFile>

#include "core/os/mShlwVB.h"
#include "platform/db/SchemaRegistry.h"
#include "platform/ini/cPrivateProfile.h"
#include "platform/mail/MailLog.h"
#include "platform/os/AppEnv.h"
#include "platform/text/TextCodec.h"
#include "platform/vb/Clock.h"
#include "ui/grid/GridLog.h"
#include "ui/pageview/PageViews.h"

namespace {

const char16_t* tagOf(int lv) {
    switch (lv) {
    case cLogger2::Debug: return u"【DEBUG】";
    case cLogger2::Info: return u"【INFO】";
    case cLogger2::Warn: return u"【WARN】";
    case cLogger2::Error: return u"【ERROR】";
    default: return u"";
    }
}

} // namespace

cLogger2::cLogger2() : m_outputPath(mShlwVB::AddBackslash(AppFolder()) + QStringLiteral("logger.log")) {}

void cLogger2::DebugOut(const QString& msg, int exnum, const QString& exdesc, const QString& exsrc) noexcept {
    Out(Debug, msg, exnum, exdesc, exsrc);
}
void cLogger2::InfoOut(const QString& msg, int exnum, const QString& exdesc, const QString& exsrc) noexcept {
    Out(Info, msg, exnum, exdesc, exsrc);
}
void cLogger2::WarnOut(const QString& msg, int exnum, const QString& exdesc, const QString& exsrc) noexcept {
    Out(Warn, msg, exnum, exdesc, exsrc);
}
void cLogger2::ErrorOut(const QString& msg, int exnum, const QString& exdesc, const QString& exsrc) noexcept {
    Out(Error, msg, exnum, exdesc, exsrc);
}

QString cLogger2::entryText(const QDateTime& when, int lv, const QString& msg, int exnum, const QString& exdesc,
                            const QString& exsrc) {
    QString text = when.toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    text += QString::fromUtf16(tagOf(lv));
    text += msg;
    if (exnum != 0) {
        text += QStringLiteral("\r\n【Err.Number】") + QString::number(exnum);
        text += QStringLiteral("\r\n【Err.Description】") + exdesc;
        text += QStringLiteral("\r\n【Err.Source】") + exsrc;
    }
    return text;
}

namespace {
thread_local cLogger2::Held* t_held = nullptr;
thread_local const cLogger2::HeldSink* t_heldSink = nullptr;
} // namespace

cLogger2::Held::Held(HeldSink sink) : m_sink(std::move(sink)), m_outer(t_held) {
    t_held = this;
    t_heldSink = &m_sink;
}

cLogger2::Held::~Held() {
    t_held = m_outer;
    t_heldSink = m_outer ? &m_outer->m_sink : nullptr;
}

void cLogger2::Out(int lv, const QString& msg, int exnum, const QString& exdesc, const QString& exsrc) noexcept {
    if (t_heldSink) {
        try {
            (*t_heldSink)(lv, msg, exnum, exdesc, exsrc);
        } catch (...) {
        }
        return;
    }
    if (!m_allowOutput || lv < m_outputLevel)
        return;
    try {
        const QByteArray bytes =
            TextCodec::toCp932(QString(entryText(Clock::now(), lv, msg, exnum, exdesc, exsrc) + QStringLiteral("\r\n")));
        // One unbuffered append: concurrent writers of the same file never interleave inside an entry.
        QFile file(AppEnv::nativePath(m_outputPath));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            return;
        file.write(bytes);
        file.close();
    } catch (...) {
        // An entry that cannot be written is lost; the logger never reports its own failures.
    }
}

int LogLevelFromForceDebugOut(int forceDebugOut) { return forceDebugOut == 1 ? cLogger2::Debug : cLogger2::Info; }

namespace {

// system\SysDat.ini [System] ForceDebugOut, 0 when missing or unreadable.
int forceDebugOutSetting() {
    try {
        cPrivateProfile ini;
        ini.setFileName(mShlwVB::AddBackslash(AppFolder()) + QStringLiteral("system\\SysDat.ini"));
        ini.setSectionName(QStringLiteral("System"));
        ini.setKeyName(QStringLiteral("ForceDebugOut"));
        ini.setDefault(0);
        return ini.GetInteger();
    } catch (...) {
        return 0;
    }
}

void configure(cLogger2& log) {
    log.setOutputPath(mShlwVB::AddBackslash(AppFolder()) + QStringLiteral("kelto") +
                      Clock::today().toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".log"));
    log.setAllowOutput(true);
    log.setAllowConsole(true);
    log.setOutputLevel(LogLevelFromForceDebugOut(forceDebugOutSetting()));
    // The list framework sits below this layer and hands its timing lines over here.
    GridLog::setDebugOut([](const QString& m) { Logger().DebugOut(m); });
    // So does the mail layer with its warnings (characters a mail could not carry).
    MailLog::setWarnOut([](const QString& m) { Logger().WarnOut(m); });
    // And the schema registry when it makes a lost table of an up-to-date file again.
    ldb::SchemaRegistry::setNoticeOut([](const QString& m) { Logger().WarnOut(m); });
    // And the page views with the console errors of the pages they show.
    PreviewViews::setWarnOut([](const QString& m) { Logger().WarnOut(m); });
}

cLogger2& instance() {
    static cLogger2 log;
    return log;
}

} // namespace

cLogger2& Logger() {
    // The file name keeps the day of this first use for the whole run.
    static const bool configured = (configure(instance()), true);
    (void)configured;
    return instance();
}

void ConfigureGlobalLogger() {
    Logger();
    configure(instance());
}
