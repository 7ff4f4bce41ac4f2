#include "platform/media/cMciVideo.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioOutput>
#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

#include <cmath>
#include <numbers>

namespace {

cMciVideo::Factory& factory() {
    static cMciVideo::Factory f;
    return f;
}

// The beeps play on after their player is gone: the sink and its buffer belong to
// this holder, which removes itself when the sound has ended.
class BeepHolder : public QObject {
public:
    explicit BeepHolder(const QByteArray& samples, const QAudioFormat& format, const QAudioDevice& device)
        : QObject(QCoreApplication::instance()), m_data(samples) {
        m_buffer.setData(m_data);
        m_buffer.open(QIODevice::ReadOnly);
        m_sink = new QAudioSink(device, format, this);
        connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::IdleState || state == QAudio::StoppedState) {
                m_sink->stop();
                deleteLater();
            }
        });
        m_sink->start(&m_buffer);
    }

private:
    QByteArray m_data;
    QBuffer m_buffer;
    QAudioSink* m_sink = nullptr;
};

class QtMciVideo : public cMciVideo {
public:
    void cmdOpen(const QString& file) override {
        CmdClose();
        const QFileInfo info(file);
        if (!info.isFile() || !info.isReadable()) {
            m_error = 275;
            return;
        }
        m_player = std::make_unique<QMediaPlayer>();
        m_output = std::make_unique<QAudioOutput>();
        m_player->setAudioOutput(m_output.get());
        m_player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    }
    void cmdPlay() override {
        if (m_player) {
            m_player->setPosition(0);
            m_player->play();
        }
    }
    QString cmdGetMode() override {
        if (m_error == 0 && m_player &&
            (m_player->error() != QMediaPlayer::NoError || m_player->mediaStatus() == QMediaPlayer::InvalidMedia))
            m_error = 277;
        if (m_error != 0)
            return QStringLiteral("Error:") + QString::number(m_error);
        if (m_player && m_player->playbackState() == QMediaPlayer::PlayingState)
            return QStringLiteral("playing");
        return QStringLiteral("stopped");
    }
    void cmdStop() override {
        if (m_player)
            m_player->stop();
    }
    void CmdClose() override {
        m_player.reset();
        m_output.reset();
        m_error = 0;
    }
    void BeepSound() override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return; // no sound device: the alarm is silent
        QAudioFormat format;
        format.setSampleRate(22050);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format))
            format = device.preferredFormat();
        if (format.sampleFormat() != QAudioFormat::Int16 || format.channelCount() != 1)
            return; // the device takes no plain 16-bit mono: no beeps rather than noise
        new BeepHolder(BeepSamples(format.sampleRate()), format, device);
    }

private:
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_output;
    int m_error = 0;
};

} // namespace

std::unique_ptr<cMciVideo> cMciVideo::create() {
    if (factory())
        return factory()();
    return std::make_unique<QtMciVideo>();
}

void cMciVideo::setFactory(Factory f) { factory() = std::move(f); }

QByteArray cMciVideo::BeepSamples(int sampleRate) {
    const int perBeep = sampleRate * kBeepMilliseconds / 1000;
    QByteArray out(qsizetype(perBeep) * kBeepCount * qsizetype(sizeof(qint16)), Qt::Uninitialized);
    auto* samples = reinterpret_cast<qint16*>(out.data());
    for (int beep = 0; beep < kBeepCount; ++beep) {
        const double hertz = kBeepFirstHertz + beep * kBeepStepHertz;
        for (int i = 0; i < perBeep; ++i)
            samples[beep * perBeep + i] =
                qint16(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * hertz * i / sampleRate)));
    }
    return out;
}
