#pragma once
// The media-command player: plays a sound file under an alias and answers for its
// mode, or sounds the ten rising beeps of the new-mail alarm. The player of this
// process is made by create(): Qt Multimedia's, unless a factory was installed
// (tests install a recording one).
//
// Modes: "playing" while the file plays, "stopped" after its end or a stop, and
// "Error:" + a number when the file could not be opened or played (275: the file is
// missing or unreadable, 277: the player failed).

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class cMciVideo {
public:
    virtual ~cMciVideo() = default;

    using Factory = std::function<std::unique_ptr<cMciVideo>()>;
    static std::unique_ptr<cMciVideo> create();
    // An empty factory restores Qt Multimedia's player.
    static void setFactory(Factory factory);

    // The alias every command names.
    virtual void cmdAlias(const QString& alias) { m_alias = alias; }
    const QString& Alias() const { return m_alias; }
    virtual void cmdOpen(const QString& file) = 0;
    // Plays the open file from the start.
    virtual void cmdPlay() = 0;
    virtual QString cmdGetMode() = 0;
    virtual void cmdStop() = 0;
    virtual void CmdClose() = 0;
    // Ten beeps of 100 ms at 50, 150, ... 950 Hz, one after the other. They go on
    // sounding when the player is dropped right after the call.
    virtual void BeepSound() = 0;

    static constexpr int kBeepCount = 10;
    static constexpr int kBeepMilliseconds = 100;
    static constexpr int kBeepFirstHertz = 50;
    static constexpr int kBeepStepHertz = 100;
    // The beeps as signed 16-bit mono samples at the given rate (native byte order).
    static QByteArray BeepSamples(int sampleRate);

private:
    QString m_alias;
};
