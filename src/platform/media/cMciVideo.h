#pragma once
// The media-command player: drives one media device named by an alias with command
// strings ("open \"x.mp4\" alias avfile", "play avfile from 0", "status avfile mode"),
// as the movie player and the new-mail alarm ask for them. Every operation builds one
// command from fixed words, the alias and its arguments and sends it to the process's
// command interpreter (MciDevice): Qt Multimedia's, unless another was installed
// (tests install a recording one). The interpreter reads only the commands built here.
//
// Results: command operations give the code (0 success, the device's error code, −1
// for an empty command); queries give the reply, or "Error:" + the code.
// Modes: "playing", "paused", "stopped"; a missing or unreadable file gives code 275,
// a file the player cannot play 277, an alias that is not open 263.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// The command interpreter behind every cMciVideo of the process.
class MciDevice {
public:
    virtual ~MciDevice() = default;
    // Runs one command; 0 and the reply (possibly empty), or the error code.
    virtual int send(const QString& command, QString& reply) = 0;
    // The text of an error code; false when the code has none.
    virtual bool errorText(int code, QString& text) = 0;

    // The interpreter of the process: Qt Multimedia's unless one was installed.
    static MciDevice& instance();
    // An empty pointer restores Qt Multimedia's interpreter.
    static void setInstance(std::shared_ptr<MciDevice> device);
};

class cMciVideo {
public:
    virtual ~cMciVideo() = default;

    using Factory = std::function<std::unique_ptr<cMciVideo>()>;
    static std::unique_ptr<cMciVideo> create();
    // An empty factory restores the plain wrapper over MciDevice::instance().
    static void setFactory(Factory factory);

    // The alias every command names.
    virtual void cmdAlias(const QString& alias) { m_alias = alias; }
    const QString& Alias() const { return m_alias; }

    virtual int cmdOpen(const QString& file);
    virtual int CmdClose();
    // No start plays from the current position, no end plays to the end.
    virtual int cmdPlay(const QString& start = QString(), const QString& end = QString());
    int cmdPause();
    int cmdResume();
    virtual int cmdStop();
    int cmdSeek(const QString& position);
    int cmdSnapshot(qint32 hdc);
    virtual QString cmdGetMode();
    QString cmdGetLength();
    QString cmdGetPosition();
    QString cmdGetTimeFormat();
    // The code as decimal text: "0" on success.
    QString cmdSetTimeFormat(const QString& format);
    QString cmdGetSpeed();
    int cmdSetSpeed(const QString& speed);
    QString cmdGetVolume();
    int cmdSetVolume(const QString& volume);
    // "where <alias> <word>": a reply of exactly four blank-separated parts sets the
    // four numbers (each part's leading number, rounded half to even); any other reply
    // leaves them as they were. Gives the reply.
    QString cmdGetSize(const QString& word, qint32& x, qint32& y, qint32& width, qint32& height);
    // Shows the video inside the window of that handle (QWidget::winId).
    int cmdDispTargethWnd(qint32 hwnd);
    int cmdDispTargetRect(qint32 x, qint32 y, qint32 width, qint32 height);

    // Sends a command unchanged; message receives the reply or the error text.
    int SendString(const QString& command, QString& message);
    // Sends a command unchanged and gives its reply, or "Error:" + the code.
    QString GetString(const QString& command);

    // Ten tones of 100 ms at 50, 150, ... 950 Hz, one after the other. They go on
    // sounding when the player is dropped right after the call.
    virtual void BeepSound();

    static constexpr int kBeepCount = 10;
    static constexpr int kBeepMilliseconds = 100;
    static constexpr int kBeepFirstHertz = 50;
    static constexpr int kBeepStepHertz = 100;
    // The beeps as signed 16-bit mono samples at the given rate (native byte order).
    static QByteArray BeepSamples(int sampleRate);
    // Where BeepSound sends its tones (hertz, milliseconds); empty restores the sound
    // device.
    using ToneSink = std::function<void(int hertz, int milliseconds)>;
    static void setToneSink(ToneSink sink);

private:
    QString m_alias;
    QString m_message;
};
