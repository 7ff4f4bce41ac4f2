#include "schedule/ReminderNotice.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialogs/MessageService.h"
#include "ui/WindowFrame.h"

namespace {

const QString kTitle = QStringLiteral("スケジュール検出");
const QStringList kCaptions = {QStringLiteral("今すぐ確認"), QStringLiteral("後で確認")};
constexpr int kInformation = 5;

} // namespace

void ReminderNotice::ask(const QString& prompt, Answer answered) {
    MsgBox::Request request{prompt, MsgBox::vbOKOnly, kTitle};
    request.captions = kCaptions;
    request.answers = {0, 1};
    request.icon = kInformation;
    int answer = 0;
    if (MsgBox::scripted(request, answer)) {
        answered(answer == 1 ? 1 : 0);
        return;
    }
    auto* notice = new ReminderNotice(prompt, std::move(answered));
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    notice->adjustSize();
    // The frame's corner is placed: its title bar and borders stay inside the work area too,
    // with the usual frame at first and the real one once the window manager has framed it.
    const auto place = [notice, area] {
        const QSize outer = notice->size() + WindowFrame::extra(notice);
        WindowFrame::moveOuter(notice, {area.right() + 1 - outer.width(), area.bottom() + 1 - outer.height()});
    };
    place();
    notice->show();
    WindowFrame::whenFramed(notice, place);
}

ReminderNotice::ReminderNotice(const QString& prompt, Answer answered)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_answered(std::move(answered)) {
    setObjectName(QStringLiteral("ReminderNotice"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);

    auto* icon = new QLabel(this);
    icon->setPixmap(MsgBox::iconPicture(kInformation));
    m_prompt = new QLabel(prompt, this);
    m_prompt->setObjectName(QStringLiteral("lblPrompt"));
    auto* text = new QHBoxLayout;
    text->addWidget(icon, 0, Qt::AlignTop);
    text->addWidget(m_prompt, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (int i = 0; i < kCaptions.size(); ++i) {
        auto* b = new QPushButton(kCaptions[i], this);
        b->setObjectName(QStringLiteral("cmdAnswer(%1)").arg(i));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { answer(i); });
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(text);
    layout->addLayout(buttons);
}

QString ReminderNotice::prompt() const { return m_prompt->text(); }

void ReminderNotice::answer(int index) {
    Answer answered = std::move(m_answered);
    m_answered = nullptr;
    close();
    if (answered)
        answered(index);
}

void ReminderNotice::closeEvent(QCloseEvent* event) {
    // The close box answers 今すぐ確認, as the reminder always did.
    if (Answer answered = std::move(m_answered)) {
        m_answered = nullptr;
        answered(0);
    }
    event->accept();
}
