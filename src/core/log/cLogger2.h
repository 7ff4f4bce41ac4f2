#pragma once
// The text logger. Each entry is one open-append-close of the log file, a line
// "yyyy/mm/dd hh:nn:ss【WARN】message" in CP932 ending with CR LF, followed, when
// an error number is given, by the lines 【Err.Number】, 【Err.Description】 and
// 【Err.Source】. Nothing is written below the output level or while output is
// off; a failure to write loses the entry and is never reported.
//
// Logger() is the program's one global logger: created on first use, writing to
// kelto<yyyymmdd>.log in AppFolder (the day of its creation), with its level
// from system\SysDat.ini [System] ForceDebugOut.

#include <QString>
#include <functional>

class cLogger2 {
public:
    enum Level { Debug = 0, Info = 1, Warn = 2, Error = 3 };

    cLogger2();

    // Settings (set only). Defaults: level 3, output off, console off,
    // path AppFolder + "logger.log".
    void setOutputLevel(int level) { m_outputLevel = level; }
    void setAllowOutput(bool allow) { m_allowOutput = allow; }
    // Kept for the callers that switch it; the program writes no console output.
    void setAllowConsole(bool allow) { m_allowConsole = allow; }
    // A system path text ('\' or '/' separators).
    void setOutputPath(const QString& path) { m_outputPath = path; }

    void DebugOut(const QString& msg, int exnum = 0, const QString& exdesc = {}, const QString& exsrc = {}) noexcept;
    void InfoOut(const QString& msg, int exnum = 0, const QString& exdesc = {}, const QString& exsrc = {}) noexcept;
    void WarnOut(const QString& msg, int exnum = 0, const QString& exdesc = {}, const QString& exsrc = {}) noexcept;
    void ErrorOut(const QString& msg, int exnum = 0, const QString& exdesc = {}, const QString& exsrc = {}) noexcept;
    void Out(int lv, const QString& msg, int exnum = 0, const QString& exdesc = {}, const QString& exsrc = {}) noexcept;

    // While a Held lives on a thread, every entry that thread makes (of any logger) goes to
    // its sink instead of the file, for the thread that owns the order of the log to write
    // later with Out(). Helds nest; the inner one takes the entries.
    using HeldSink = std::function<void(int lv, const QString& msg, int exnum, const QString& exdesc, const QString& exsrc)>;
    class Held {
    public:
        explicit Held(HeldSink sink);
        ~Held();
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        HeldSink m_sink;
        Held* m_outer;
    };

    // The text of one entry at the given moment, without the final CR LF.
    static QString entryText(const QDateTime& when, int lv, const QString& msg, int exnum, const QString& exdesc,
                             const QString& exsrc);

private:
    int m_outputLevel = Error;
    bool m_allowOutput = false;
    bool m_allowConsole = false;
    QString m_outputPath;
};

// The program's global logger, configured on first use.
cLogger2& Logger();

// Configures the global logger again from the current AppFolder, clock and
// settings, as at its creation (the program's start; tests).
void ConfigureGlobalLogger();

// The level the global logger takes from a ForceDebugOut value: 1 gives 0
// (DEBUG and above), anything else 1 (INFO and above).
int LogLevelFromForceDebugOut(int forceDebugOut);
