#include "shell/startup/dAboutBox.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <algorithm>

#include "ui/Twips.h"
#include "platform/dialogs/MessageService.h"

namespace {

QPointer<dAboutBox> g_box;

// The eight pictures of the window: the message service's pictures stand in
// (1 and 2 the program's, 3 question, 4 warning, 5 information, 8 mail).
int pictureOf(int icon) {
    switch (icon) {
    case 3: return MsgBox::IconQuestion;
    case 4: return MsgBox::IconWarning;
    case 6: return MsgBox::IconError;
    default: return MsgBox::IconInformation;
    }
}

} // namespace

dAboutBox::dAboutBox(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("dAboutBox"));
    setWindowTitle(QStringLiteral("＠"));
    m_icon_ = new QLabel(this);
    m_icon_->setObjectName(QStringLiteral("imgIcon"));
    m_icon_->setGeometry(12, 12, 32, 32);
    m_message = new QLabel(QStringLiteral("Message"), this);
    m_message->setObjectName(QStringLiteral("lbMsge"));
}

QString dAboutBox::message() const { return m_message->text(); }

dAboutBox* dAboutBox::current() { return g_box.data(); }

void dAboutBox::layOut(const QString& message, const QString& title, int icon) {
    m_icon = icon == 0 ? 2 : icon;
    const QPixmap pic = MsgBox::iconPicture(pictureOf(m_icon));
    m_icon_->setPixmap(pic);
    m_message->setText(message);
    m_message->adjustSize();
    const int tpp = std::max<int>(1, TwipsPerPixel);
    // Sizes in pixels from the window's twips: gap 180, margins 360 / 540, minimums 6000 / 600.
    const int iconRight = m_icon_->geometry().right() + 1;
    const int labelLeft = iconRight + 180 / tpp;
    const int labelTop = m_icon_->y() + 4;
    const int labelHeight = std::max(m_message->height(), 600 / tpp);
    const int width = std::max(m_message->width() + labelLeft + 360 / tpp, 6000 / tpp);
    const int height = labelHeight + labelTop + 540 / tpp;
    resize(width, height);
    const int free = width - iconRight;
    m_message->setGeometry((free - m_message->width()) / 2 + iconRight, labelTop, m_message->width(), labelHeight);
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move((s->geometry().width() - width) / 2, (s->geometry().height() - height) / 2);
    setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
    setWindowIcon(QIcon(pic));
    (void)labelLeft;
}

void dAboutBox::ShowWindow(const QString& message, const QString& title, int icon) {
    if (!g_box)
        g_box = new dAboutBox;
    g_box->layOut(message, title, icon);
    g_box->show();
    g_box->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void dAboutBox::CloseWindow() {
    if (g_box) {
        g_box->hide();
        delete g_box.data();
    }
}
