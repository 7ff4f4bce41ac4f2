/*
 * Media control by text commands in the MCI style, carried out with Qt Multimedia. The cmd methods
 * build a command around the player's alias and pass it through SendString to the current
 * MciDevice, which answers with a code (0 is success) and a reply text. That device is the
 * installed one or else QtMciDevice, which keeps the opened files by alias for the whole process,
 * so cMciVideo objects with the same alias act on the same file. An open has to come before the
 * other commands on an alias. The alarm beeps go round this path: they are computed as samples and
 * sent to the audio output or to a tone sink.
 */
#include "platform/media/cMciVideo.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

#include <map>

#include <cmath>
#include <numbers>

namespace {

// Error codes of the interpreter, as the media commands number them.
constexpr int kUnrecognizedCommand = 261;
constexpr int kInvalidDeviceName = 263;
constexpr int kBadInteger = 270;
constexpr int kUnsupportedFunction = 274;
constexpr int kFileNotFound = 275;
constexpr int kCannotPlay = 277;
constexpr int kOutOfRange = 282;
constexpr int kDuplicateAlias = 289;
constexpr int kBadTimeFormat = 293;

// A local static is built on first use, so a factory may be set even while other static objects
// are still being constructed. An empty function means that create() makes a plain cMciVideo.
cMciVideo::Factory& factory() {
    static cMciVideo::Factory f;
    return f;
}

cMciVideo::ToneSink& toneSink() {
    static cMciVideo::ToneSink s;
    return s;
}

// The beeps play on after their player is gone: the sink and its buffer belong to
// this holder, which removes itself when the sound has ended.
class BeepHolder : public QObject {
public:
    // The application object is the parent, so the holder depends on no player or window. The
    // samples are kept as a member because the sink pulls them through the buffer long after the
    // constructor has returned.
    explicit BeepHolder(const QByteArray& samples, const QAudioFormat& format, const QAudioDevice& device)
        : QObject(QCoreApplication::instance()), m_data(samples) {
        m_buffer.setData(m_data);
        m_buffer.open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(device, format, this);
        // Idle means the buffer has run out, stopped means the device gave up; both end the
        // holder. stop() can bring this handler up again with the stopped state, which does no
        // harm because repeated deleteLater() calls still delete once. A direct delete here would
        // destroy the sink inside its own signal.
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::IdleState || state == QAudio::StoppedState) {
                m_sink->stop();
                deleteLater();
            }
        });
        // Started only after the handler is connected, so that a stop during the start is noticed
        // too and the holder does not stay behind.
        m_sink->start(&m_buffer);
    }

private:
    QByteArray m_data;
    QBuffer m_buffer;
    QAudioSink* m_sink = nullptr;
};

// One opened file. A failed open keeps its alias with the failure's code, which every
// command on it then answers until it is closed or opened again.
struct Opened {
    // 0 for a file that opened; otherwise the code of the failed open, and then player is null.
    int failure = 0;
    std::unique_ptr<QMediaPlayer> player;
    std::unique_ptr<QAudioOutput> output;
    // The surface is a child of the host widget and is deleted with it, so the pointer is guarded
    // and becomes null by itself.
    QPointer<QVideoWidget> video;
    // In milliseconds; -1 means play to the end of the file. It survives pause and resume, and the
    // next successful play overwrites it.
    qint64 end = -1;      // "play ... to": pause there
    bool stopped = true;  // stopped or seeked (the player holds its position paused)

    // The player is silenced before its surface goes. A surface already deleted with its host
    // gives null here, and deleting null does nothing.
    ~Opened() {
        if (player)
            player->stop();
        delete video.data();
    }
};

// Whole decimal numbers only: " 250 " gives 250, while "2.5" and an empty text give false. The
// value in out counts only when the result is true.
bool parseNumber(const QString& text, qint64& out) {
    bool ok = false;
    out = text.trimmed().toLongLong(&ok);
    return ok;
}

// Qt Multimedia behind the command strings cMciVideo builds (and only those).
class QtMciDevice : public MciDevice {
public:
    // The checks run in a fixed order, which decides the code a caller sees: an unknown verb gives
    // 261 even for an alias that is not open, a known verb on such an alias gives 263, and only
    // then are the arguments looked at. Verbs, aliases and keywords are compared in lower case.
    int send(const QString& command, QString& reply) override {
        reply.clear();
        const QString cmd = command.trimmed();
        // Open is handled before the split into words because its quoted path may contain spaces.
        if (cmd.startsWith(QStringLiteral("open "), Qt::CaseInsensitive))
            return open(cmd, reply);
        const QStringList words = cmd.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2)
            return kUnrecognizedCommand;
        const QString verb = words[0].toLower();
        const QString alias = words[1].toLower();
        static const QStringList verbs{"close", "play", "pause", "resume", "stop", "seek", "update",
                                       "status", "set", "setaudio", "where", "window", "put"};
        if (!verbs.contains(verb))
            return kUnrecognizedCommand;
        auto it = m_opened.find(alias);
        if (it == m_opened.end())
            return kInvalidDeviceName;
        Opened& o = *it->second;
        // Close comes ahead of the failure check so that an alias whose open failed can still be
        // released. Erasing the entry destroys the player, the output and the surface.
        if (verb == u"close") {
            m_opened.erase(it);
            return 0;
        }
        // The branches below use o.player without a test, and it is null after a failed open, so
        // this check has to stay in front of them.
        if (o.failure != 0)
            return o.failure;
        const QStringList args = words.mid(2);
        if (verb == u"play")
            return play(o, args);
        // Both verbs pause the player, which keeps the position and the picture; QMediaPlayer's
        // own stop would go back to the start. Only the flag tells them apart, and "status mode"
        // reads it to answer "paused" or "stopped".
        if (verb == u"pause" || verb == u"stop") {
            o.player->pause();
            o.stopped = verb == u"stop";
            return 0;
        }
        if (verb == u"resume") {
            o.player->play();
            o.stopped = false;
            return 0;
        }
        if (verb == u"seek") {
            qint64 to = 0;
            if (args.size() != 2 || args[0].toLower() != u"to" || !parseNumber(args[1], to))
                return kBadInteger;
            // The target is in milliseconds and both ends are allowed: with a length of 60000,
            // 60000 is accepted and 60001 gives 282.
            if (to < 0 || to > o.player->duration())
                return kOutOfRange;
            o.player->pause();
            o.player->setPosition(to);
            o.stopped = true;
            return 0;
        }
        if (verb == u"status")
            return status(o, args.join(QLatin1Char(' ')).toLower(), reply);
        if (verb == u"set") {
            // Positions are handled in milliseconds throughout, so this format is accepted without
            // storing anything and other formats are refused with 293.
            if (args.size() == 3 && args[0].toLower() == u"time" && args[1].toLower() == u"format")
                return args[2].toLower() == u"milliseconds" || args[2].toLower() == u"ms" ? 0 : kBadTimeFormat;
            qint64 speed = 0;
            if (args.size() == 2 && args[0].toLower() == u"speed") {
                if (!parseNumber(args[1], speed) || speed <= 0)
                    return kBadInteger;
                // Speed is given in thousandths of the normal rate: 1000 is normal, 500 is half
                // speed. Zero and negative values were refused above.
                o.player->setPlaybackRate(speed / 1000.0);
                return 0;
            }
            return kUnsupportedFunction;
        }
        if (verb == u"setaudio") {
            qint64 volume = 0;
            if (args.size() != 3 || args[0].toLower() != u"volume" || args[1].toLower() != u"to" ||
                !parseNumber(args[2], volume))
                return kUnsupportedFunction;
            if (volume < 0 || volume > 1000)
                return kOutOfRange;
            // The command's range of 0 to 1000 maps to Qt's linear 0.0 to 1.0, so 250 becomes
            // 0.25.
            o.output->setVolume(float(volume / 1000.0));
            return 0;
        }
        if (verb == u"where") {
            if (args.size() != 1)
                return kUnsupportedFunction;
            QSize size = o.player->metaData().value(QMediaMetaData::Resolution).toSize();
            // The size of the frames reaching the surface is preferred; the file's metadata serves
            // until there is a surface with a valid frame size.
            if (o.video && o.video->videoSink() && o.video->videoSink()->videoSize().isValid())
                size = o.video->videoSink()->videoSize();
            if (args[0].toLower() == u"source") {
                reply = QStringLiteral("0 0 %1 %2").arg(qMax(0, size.width())).arg(qMax(0, size.height()));
                return 0;
            }
            if (args[0].toLower() == u"destination") {
                // Without a surface the destination is the source size placed at 0,0.
                const QRect r = o.video ? o.video->geometry() : QRect(QPoint(0, 0), size);
                reply = QStringLiteral("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
                return 0;
            }
            return kUnsupportedFunction;
        }
        if (verb == u"window") {
            qint64 handle = 0;
            if (args.size() != 2 || args[0].toLower() != u"handle" || !parseNumber(args[1], handle))
                return kUnsupportedFunction;
            // Finds only widgets of this process; the handle of a foreign window gives null and
            // the command is refused.
            QWidget* host = QWidget::find(WId(handle));
            if (!host)
                return kUnsupportedFunction;
            // One surface per file: choosing a new host removes the old surface first. The new one
            // takes the host's size of this moment, and later changes come through "put". The
            // aspect ratio is ignored so that the picture fills exactly the rectangle asked for.
            delete o.video.data();
            o.video = new QVideoWidget(host);
            o.video->setObjectName(QStringLiteral("MciVideoSurface"));
            o.video->setAspectRatioMode(Qt::IgnoreAspectRatio);
            o.video->setGeometry(host->rect());
            o.video->show();
            o.player->setVideoOutput(o.video.data());
            return 0;
        }
        if (verb == u"put") {
            qint64 v[4] = {};
            if (args.size() != 6 || args[0].toLower() != u"destination" || args[1].toLower() != u"at")
                return kUnsupportedFunction;
            // All four numbers are parsed before the surface moves, so a bad one leaves it where
            // it was. Without a surface the command does nothing and still answers 0.
            for (int i = 0; i < 4; ++i)
                if (!parseNumber(args[2 + i], v[i]))
                    return kBadInteger;
            if (o.video)
                o.video->setGeometry(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
            return 0;
        }
        return kUnsupportedFunction; // update hdc: no snapshots here
    }

    // Knows just the codes this device gives out. For others it returns false and leaves text
    // alone, and SendString then puts in its own wording.
    bool errorText(int code, QString& text) override {
        static const QHash<int, QString> texts{
            {kUnrecognizedCommand, QStringLiteral("認識できないコマンドです。")},
            {kInvalidDeviceName, QStringLiteral("指定されたデバイスは開かれていません。")},
            {kBadInteger, QStringLiteral("数値の指定が正しくありません。")},
            {kUnsupportedFunction, QStringLiteral("このデバイスではその操作はできません。")},
            {kFileNotFound, QStringLiteral("ファイルが見つかりません。")},
            {kCannotPlay, QStringLiteral("このファイルは再生できません。")},
            {kOutOfRange, QStringLiteral("指定された値は範囲外です。")},
            {kDuplicateAlias, QStringLiteral("この別名はすでに使われています。")},
            {kBadTimeFormat, QStringLiteral("時間の形式が正しくありません。")},
        };
        const auto it = texts.find(code);
        if (it == texts.end())
            return false;
        text = *it;
        return true;
    }

private:
    // Accepts exactly: open "path" alias name. A quote inside the path or a space inside the alias
    // breaks the pattern and gives 261. A failed open is stored as well, so later commands on the
    // alias repeat its code instead of 263.
    int open(const QString& cmd, QString&) {
        static const QRegularExpression re(QStringLiteral("^open \"([^\"]*)\" alias (\\S+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
        const auto m = re.match(cmd);
        if (!m.hasMatch())
            return kUnrecognizedCommand;
        const QString alias = m.captured(2).toLower();
        auto it = m_opened.find(alias);
        // An alias in working use is refused with 289, but one left by a failed open is replaced,
        // so opening can be tried again without a close.
        if (it != m_opened.end()) {
            if (it->second->failure == 0)
                return kDuplicateAlias;
            m_opened.erase(it);
        }
        auto o = std::make_unique<Opened>();
        const QFileInfo info(m.captured(1));
        if (!info.isFile() || !info.isReadable()) {
            o->failure = kFileNotFound;
        } else {
            o->player = std::make_unique<QMediaPlayer>();
            o->output = std::make_unique<QAudioOutput>();
            o->player->setAudioOutput(o->output.get());
            // The handler may keep this raw pointer because the Opened object stays at its heap
            // address when the unique_ptr moves into the map, and because the connection ends with
            // the player that the object owns.
            Opened* raw = o.get();
            QObject::connect(o->player.get(), &QMediaPlayer::positionChanged, o->player.get(), [raw](qint64 pos) {
                // Position reports come at intervals, so the test is "at or past": with an end of
                // 5000, a report of 5040 pauses the file. Clearing the end makes this happen once
                // per play command, and requiring the playing state keeps a seek on a paused file
                // from triggering it.
                if (raw->end >= 0 && pos >= raw->end && raw->player->playbackState() == QMediaPlayer::PlayingState) {
                    raw->player->pause();
                    raw->stopped = true;
                    raw->end = -1;
                }
            });
            o->player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
            if (!waitLoaded(*o->player))
                o->failure = kCannotPlay;
        }
        const int failure = o->failure;
        // The player is dropped on failure, while the entry stays and carries the code.
        if (failure != 0)
            o->player.reset();
        m_opened.emplace(alias, std::move(o));
        return failure;
    }

    // The open answers once the player knows the file: loaded, or refused.
    static bool waitLoaded(QMediaPlayer& player) {
        QEventLoop loop;
        const auto done = [&player] {
            const auto s = player.mediaStatus();
            return player.error() != QMediaPlayer::NoError || s == QMediaPlayer::InvalidMedia ||
                   s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::BufferedMedia;
        };
        QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &loop, [&] { if (done()) loop.quit(); });
        QObject::connect(&player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        // The state is tested before waiting because the file may already be loaded or refused by
        // now; the signals would then have passed, and the loop would run until its five-second
        // limit. User input is held back so that clicks cannot start other actions in the middle
        // of an open.
        if (!done())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Tested afresh, since the loop also ends on the time limit: a file still loading by then
        // counts as not playable.
        return player.error() == QMediaPlayer::NoError && player.mediaStatus() != QMediaPlayer::InvalidMedia &&
               (player.mediaStatus() == QMediaPlayer::LoadedMedia || player.mediaStatus() == QMediaPlayer::BufferedMedia);
    }

    // Takes "from" and "to" pairs in either order, with -1 for one not given. Everything is
    // checked before the player is touched, so a refused command leaves the running playback as it
    // was.
    static int play(Opened& o, const QStringList& args) {
        qint64 from = -1, to = -1;
        for (int i = 0; i < args.size(); i += 2) {
            qint64 v = 0;
            if (i + 1 >= args.size() || !parseNumber(args[i + 1], v))
                return kBadInteger;
            if (args[i].toLower() == u"from")
                from = v;
            else if (args[i].toLower() == u"to")
                to = v;
            else
                return kUnsupportedFunction;
        }
        const qint64 length = o.player->duration();
        // With a length of 10000, "from 2000 to 1000" and "to 10001" both give 282, while "from
        // 2000 to 2000" passes.
        if ((from >= 0 && from > length) || (to >= 0 && to > length) || (from >= 0 && to >= 0 && to < from))
            return kOutOfRange;
        if (from >= 0)
            o.player->setPosition(from);
        else if (length > 0 && o.player->position() >= length)
            o.player->setPosition(0);
        o.end = to;
        o.stopped = false;
        o.player->play();
        return 0;
    }

    // The mode joins the player's state with the stopped flag: a paused player is "paused" only if
    // the pause verb caused it, and "stopped" after stop, seek or a reached "to" position. A file
    // played to its natural end is "stopped" by the player's own state.
    static int status(Opened& o, const QString& what, QString& reply) {
        if (what == u"mode") {
            if (o.player->playbackState() == QMediaPlayer::PlayingState)
                reply = QStringLiteral("playing");
            else if (o.player->playbackState() == QMediaPlayer::PausedState && !o.stopped)
                reply = QStringLiteral("paused");
            else
                reply = QStringLiteral("stopped");
        } else if (what == u"length") {
            reply = QString::number(o.player->duration());
        } else if (what == u"position") {
            reply = QString::number(o.player->position());
        } else if (what == u"time format") {
            reply = QStringLiteral("milliseconds");
        } else if (what == u"speed") {
            reply = QString::number(qRound(o.player->playbackRate() * 1000));
        } else if (what == u"volume") {
            // Volume is held as a float, so rounding is needed to give back the number that was
            // set rather than one just below it.
            reply = QString::number(qRound(o.output->volume() * 1000));
        } else {
            return kUnsupportedFunction;
        }
        return 0;
    }

    // Keys are the aliases in lower case, as open() stores them and send() looks them up.
    std::map<QString, std::unique_ptr<Opened>> m_opened;
};

std::shared_ptr<MciDevice>& installed() {
    static std::shared_ptr<MciDevice> device;
    return device;
}

} // namespace

// An installed device takes precedence. The Qt device is created the first time it is needed and
// then keeps its opened files until the process ends; installing null brings it back into use.
MciDevice& MciDevice::instance() {
    if (installed())
        return *installed();
    static QtMciDevice qt;
    return qt;
}

void MciDevice::setInstance(std::shared_ptr<MciDevice> device) { installed() = std::move(device); }

std::unique_ptr<cMciVideo> cMciVideo::create() {
    if (factory())
        return factory()();
    return std::make_unique<cMciVideo>();
}

void cMciVideo::setFactory(Factory f) { factory() = std::move(f); }
void cMciVideo::setToneSink(ToneSink sink) { toneSink() = std::move(sink); }

// Returns the device's code, with message holding the reply on success and the error's text
// otherwise. An empty command gives -1 without reaching the device. Texts are cut at the first NUL
// character, since a device may hand back a fixed-size buffer with filler behind the text.
int cMciVideo::SendString(const QString& command, QString& message) {
    if (command.isEmpty()) {
        message = QStringLiteral("コマンド文字列が指定されていません");
        return -1;
    }
    QString reply;
    MciDevice& device = MciDevice::instance();
    const int code = device.send(command, reply);
    if (code == 0) {
        const qsizetype nul = reply.indexOf(QChar(0));
        message = nul < 0 ? reply : reply.left(nul);
        return 0;
    }
    QString text;
    if (!device.errorText(code, text))
        message = QStringLiteral("Error (文字列が取れません)");
    else
        message = text.left(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
    return code;
}

// Failures come back inside the text, for example "Error:263" for an alias that is not open, so
// callers have to look for that prefix. The readable error text stays in m_message.
QString cMciVideo::GetString(const QString& command) {
    const int code = SendString(command, m_message);
    if (code != 0)
        return QStringLiteral("Error:") + QString::number(code);
    return m_message;
}

int cMciVideo::cmdOpen(const QString& file) {
    return SendString(QStringLiteral("open \"") + file + QStringLiteral("\" alias ") + m_alias, m_message);
}
int cMciVideo::CmdClose() { return SendString(QStringLiteral("close ") + m_alias, m_message); }

// An empty start or end leaves its part out: "500" and "" build "play <alias> from 500".
int cMciVideo::cmdPlay(const QString& start, const QString& end) {
    QString command = QStringLiteral("play ") + m_alias;
    if (!start.isEmpty())
        command += QStringLiteral(" from ") + start;
    if (!end.isEmpty())
        command += QStringLiteral(" to ") + end;
    return SendString(command, m_message);
}

int cMciVideo::cmdPause() { return SendString(QStringLiteral("pause ") + m_alias, m_message); }
int cMciVideo::cmdResume() { return SendString(QStringLiteral("resume ") + m_alias, m_message); }
int cMciVideo::cmdStop() { return SendString(QStringLiteral("stop ") + m_alias, m_message); }
int cMciVideo::cmdSeek(const QString& position) {
    return SendString(QStringLiteral("seek ") + m_alias + QStringLiteral(" to ") + position, m_message);
}
// QtMciDevice answers this with 274; only another installed device can carry it out.
int cMciVideo::cmdSnapshot(qint32 hdc) {
    return SendString(QStringLiteral("update ") + m_alias + QStringLiteral(" hdc ") + QString::number(hdc), m_message);
}
QString cMciVideo::cmdGetMode() { return GetString(QStringLiteral("status ") + m_alias + QStringLiteral(" mode")); }
QString cMciVideo::cmdGetLength() { return GetString(QStringLiteral("status ") + m_alias + QStringLiteral(" length")); }
QString cMciVideo::cmdGetPosition() {
    return GetString(QStringLiteral("status ") + m_alias + QStringLiteral(" position"));
}
QString cMciVideo::cmdGetTimeFormat() {
    return GetString(QStringLiteral("status ") + m_alias + QStringLiteral(" time format"));
}
// Unlike the getters, this returns the bare code as text: "0" on success, "293" for a refused
// format.
QString cMciVideo::cmdSetTimeFormat(const QString& format) {
    return QString::number(SendString(QStringLiteral("set ") + m_alias + QStringLiteral(" time format ") + format, m_message));
}
QString cMciVideo::cmdGetSpeed() { return GetString(QStringLiteral("status ") + m_alias + QStringLiteral(" speed")); }
int cMciVideo::cmdSetSpeed(const QString& speed) {
    return SendString(QStringLiteral("set ") + m_alias + QStringLiteral(" speed ") + speed, m_message);
}
QString cMciVideo::cmdGetVolume() { return GetString(QStringLiteral("status ") + m_alias + QStringLiteral(" volume")); }
int cMciVideo::cmdSetVolume(const QString& volume) {
    return SendString(QStringLiteral("setaudio ") + m_alias + QStringLiteral(" volume to ") + volume, m_message);
}

// The four outputs are written only when the reply has exactly four parts, so after an error such
// as "Error:274" they keep the caller's values. "0 0 640 480" gives width 640 and height 480. A
// part counts by its leading number, and one without a number becomes 0.
QString cMciVideo::cmdGetSize(const QString& word, qint32& x, qint32& y, qint32& width, qint32& height) {
    const QString reply = GetString(QStringLiteral("where ") + m_alias + QStringLiteral(" ") + word);
    const QStringList parts = reply.split(QLatin1Char(' '));
    if (parts.size() == 4) {
        static const QRegularExpression lead(QStringLiteral("^\\s*[-+]?(\\d+\\.?\\d*|\\.\\d+)"));
        qint32* out[4] = {&x, &y, &width, &height};
        for (int i = 0; i < 4; ++i) {
            const auto m = lead.match(parts[i]);
            const double v = m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
            *out[i] = qint32(std::nearbyint(v)); // the default rounding: halves to even
        }
    }
    return reply;
}

int cMciVideo::cmdDispTargethWnd(qint32 hwnd) {
    return SendString(QStringLiteral("window ") + m_alias + QStringLiteral(" handle ") + QString::number(hwnd), m_message);
}
int cMciVideo::cmdDispTargetRect(qint32 x, qint32 y, qint32 width, qint32 height) {
    return SendString(QStringLiteral("put %1 destination at %2 %3 %4 %5").arg(m_alias).arg(x).arg(y).arg(width).arg(height),
                      m_message);
}

void cMciVideo::BeepSound() {
    // With a tone sink set, each beep is reported as a frequency and a duration, and the call
    // returns at once: the waiting object below is not yet created.
    if (toneSink()) {
        for (int i = 0; i < kBeepCount; ++i)
            toneSink()(kBeepFirstHertz + kBeepStepHertz * i, kBeepMilliseconds);
        return;
    }
    // The call returns once the beeps have sounded (about a second), events running meanwhile.
    struct Wait {
        // Waiting in the destructor covers every return below, so the call takes equally long with
        // or without sound. It also runs after the holder has started, which lets the beeps play
        // while the loop runs.
        ~Wait() {
            QEventLoop loop;
            QTimer::singleShot(kBeepCount * kBeepMilliseconds, &loop, &QEventLoop::quit);
            loop.exec();
        }
    } wait;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return; // no sound device: the alarm is silent
    QAudioFormat format;
    format.setSampleRate(22050);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // The device's preferred format may bring another sample rate. The samples are computed for
    // the rate finally chosen, so the pitch stays the same.
    if (!device.isFormatSupported(format))
        format = device.preferredFormat();
    if (format.sampleFormat() != QAudioFormat::Int16 || format.channelCount() != 1)
        return; // the device takes no plain 16-bit mono: no beeps rather than noise
    new BeepHolder(BeepSamples(format.sampleRate()), format, device);
}

QByteArray cMciVideo::BeepSamples(int sampleRate) {
    // Multiplying first keeps the precision: 22050 / 1000 alone would be cut to 22 samples per
    // millisecond.
    const int perBeep = sampleRate * kBeepMilliseconds / 1000;
    // The memory may start uninitialized because the loops below write every sample, beep after
    // beep without gaps.
    QByteArray out(qsizetype(perBeep) * kBeepCount * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    auto* samples = reinterpret_cast<qint16*>(out.data());
    for (int beep = 0; beep < kBeepCount; ++beep) {
        const double hertz = kBeepFirstHertz + beep * kBeepStepHertz;
        // Each beep starts its sine at phase zero. The peak of 12000 stays well inside the 16-bit
        // limit of 32767, so the conversion cannot overflow.
        for (int i = 0; i < perBeep; ++i)
            samples[beep * perBeep + i] =
                qint16(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * hertz * i / sampleRate)));
    }
    return out;
}
