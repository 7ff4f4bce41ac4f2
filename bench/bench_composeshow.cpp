// The compose window with a stored mail: showing a 5 MB mail with three attachments
// (header fields, text body, the attachments written out and listed) against the mail
// parsed alone by MimeMessage; and, with the automatic backup on, one keystroke in the
// body of a new mail with three attachments against one WriteAutoBackup alone. Both in
// the same run; "show_ratio" and "key_ratio" are the figures ("show_decode_ratio" sets
// the display against the parse with every part decoded).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QTextEdit>

#include "mail/compose/fMailSend.h"
#include "platform/ini/IniFile.h"
#include "platform/mail/MimeMessage.h"
#include "support/BenchFolder.h"
#include "support/WidgetBenchMain.h"
#include "ui/ToolBar.h"

namespace {

QByteArray attachment(int size, int seed) {
    QByteArray bytes(size, '\0');
    // A fixed pattern makes every run's data identical. With seed 1 the first bytes are 1, 132 and
    // 7, the last from 263 & 0xFF; the sequence repeats every 256 bytes.
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + seed) & 0xFF);
    return bytes;
}

// Builds the stored mail for the display test and three separate files for the new mail's
// attachments. It is made once, before any timer starts.
struct Folder : BenchSupport::DataFolder {
    QString mail, files[3];
    Folder() {
        QByteArray m = "From: a@example.jp\r\nTo: office@example.jp\r\nSubject: plan\r\n"
                       "Date: Tue, 14 Jun 2016 09:00:00 +0900\r\nMIME-Version: 1.0\r\n"
                       "Content-Type: multipart/mixed; boundary=\"b1\"\r\n\r\n"
                       "--b1\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n";
        m += QStringLiteral("資料をお送りします。\r\n").repeated(200).toUtf8();
        // The raw parts total 3.6 MB. Base64 turns 3 bytes into 4 characters, giving 4.8 MB, and
        // the line ends bring the mail to about 4.9 MB.
        const int sizes[3] = {2'200'000, 1'100'000, 300'000};
        for (int i = 0; i < 3; ++i) {
            m += "--b1\r\nContent-Type: application/octet-stream; name=\"plan" + QByteArray::number(i) +
                 ".pdf\"\r\nContent-Disposition: attachment; filename=\"plan" + QByteArray::number(i) +
                 ".pdf\"\r\nContent-Transfer-Encoding: base64\r\n\r\n";
            const QByteArray b64 = attachment(sizes[i], i).toBase64();
            // MIME limits an encoded line to 76 characters. mid() returns what is left at the end,
            // so the last line may be shorter.
            for (qsizetype p = 0; p < b64.size(); p += 76)
                m += b64.mid(p, 76) + "\r\n";
            files[i] = dir.filePath(QStringLiteral("plan%1.pdf").arg(i));
            QFile f(files[i]);
            f.open(QIODevice::WriteOnly);
            // The files on disk are a quarter of the mail's parts: 550,000, 275,000 and 75,000
            // bytes.
            f.write(attachment(sizes[i] / 4, i));
        }
        m += "--b1--\r\n";
        mail = dir.filePath(QStringLiteral("mail/受信フォルダ/{BIG}.eml"));
        // QFile does not create missing directories, so the mail's folder has to exist before the
        // open.
        QDir().mkpath(QFileInfo(mail).absolutePath());
        // The file is flushed and closed when it goes out of scope at the end of the constructor,
        // before the benchmark reads it.
        QFile f(mail);
        f.open(QIODevice::WriteOnly);
        f.write(m);
    }
};

void BM_ComposeShowAndBackup(benchmark::State& state) {
    static Folder folder;
    double parse = 1e300, decode = 1e300, show = 1e300, backup = 1e300, key = 1e300;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            {
                // The inner block ends before the time is read, so freeing the message counts as
                // part of the parse.
                MimeMessage m;
                m.loadFile(folder.mail);
                benchmark::DoNotOptimize(m.partCount());
            }
            parse = std::min(parse, t.nsecsElapsed() / 1e6);
            // The same with every part's content decoded (the attachments the window writes).
            t.restart();
            {
                // A new object parses the file again, so this figure holds the parse as well as
                // the decoding and nothing is reused from the first message.
                MimeMessage m;
                m.loadFile(folder.mail);
                for (const MimePart& p : m.parts())
                    benchmark::DoNotOptimize(p.content().size());
            }
            decode = std::min(decode, t.nsecsElapsed() / 1e6);

            auto* w = new fMailSend;
            // The mode and the mail path are set before Form_Load, which takes no arguments and is
            // the only call timed as the display.
            w->Mode = 1;
            w->ReadMailData = folder.mail;
            t.restart();
            w->Form_Load();
            show = std::min(show, t.nsecsElapsed() / 1e6);
            w->setChangeState(QStringLiteral("1"));
            w->close();
            // Carries out deletions queued with deleteLater. No event loop runs between the
            // rounds, so such windows would otherwise pile up until the benchmark ends.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            auto* n = new fMailSend;
            n->ToList = QStringLiteral("yamada@example.jp");
            n->Subject = QStringLiteral("物件資料");
            n->AttachmentList = {folder.files[0], folder.files[1], folder.files[2]};
            n->Form_Load();
            // The backup tool is switched on before the keystroke is timed; the key figure is
            // meant to include the backup that typing sets off.
            n->toolBar()->setToolState(QStringLiteral("ID_BACKUP"), 1);
            auto* body = n->findChild<QTextEdit*>(QStringLiteral("txtBody"));
            // The body is filled before the timer starts, so whatever this change triggers is in
            // neither figure.
            body->setPlainText(QStringLiteral("資料をお送りします。\n").repeated(40));
            t.restart();
            // Measured on the same window and text as the keystroke that follows, which adds just
            // one character, so the two times are comparable.
            n->WriteAutoBackup();
            backup = std::min(backup, t.nsecsElapsed() / 1e6);
            body->setFocus();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
            t.restart();
            // sendEvent returns only after the handlers have run, so their direct work is timed.
            // Anything they leave to a timer or a posted event is not in the figure.
            QCoreApplication::sendEvent(body, &press);
            key = std::min(key, t.nsecsElapsed() / 1e6);
            n->setChangeState(QStringLiteral("1"));
            n->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The figures are only reported: no ratio here has a limit that fails the benchmark.
    state.counters["parse_ms"] = parse;
    state.counters["show_ms"] = show;
    state.counters["show_ratio"] = show / parse;
    state.counters["decode_ms"] = decode;
    state.counters["show_decode_ratio"] = show / decode;
    state.counters["backup_ms"] = backup;
    state.counters["key_ms"] = key;
    state.counters["key_ratio"] = key / backup;
}
BENCHMARK(BM_ComposeShowAndBackup)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return BenchSupport::runWithApplication(argc, argv); }
