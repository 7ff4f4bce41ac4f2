#include "platform/dialogs/MessageDialog.h"
#include "platform/controls/EscapeKey.h"
#include "platform/dialogs/MessageService.h"
#include "platform/dialogs/NormalPointer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <stdexcept>

namespace {

MessageDialog::Frames& frames() {
    static MessageDialog::Frames f;
    return f;
}

} // namespace

void MessageDialog::setFrames(Frames f) { frames() = std::move(f); }

MessageDialog::MessageDialog(QWidget* parent) : QDialog(parent) {
    setModal(true);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("imgIcon"));
    m_prompt = new QLabel(QStringLiteral("ここにメッセージを入れる"), this);
    m_prompt->setObjectName(QStringLiteral("lbPrompt"));
    m_prompt->setTextFormat(Qt::PlainText);
}

QPushButton* MessageDialog::button(int index) const {
    return index >= 0 && index < m_buttons.size() ? m_buttons[index] : nullptr;
}

int MessageDialog::exec() {
    MsgBox::NormalPointer pointer;
    // The window that asked, and its control with the focus: once the box is gone they
    // are active and focused again (a window manager may leave the focus nowhere when
    // the box is unmapped).
    QPointer<QWidget> owner = parentWidget() ? parentWidget()->window() : QApplication::activeWindow();
    QPointer<QWidget> focus = owner ? owner->focusWidget() : nullptr;
    const int result = QDialog::exec();
    giveBackTheFocus(owner, focus);
    return result;
}

void MessageDialog::giveBackTheFocus(QWidget* owner, QWidget* focus) {
    if (!owner || owner == this || !owner->isVisible() || owner->isMinimized())
        return;
    // A window still waiting on another modal window is not the one to come back.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != owner && modal != this)
        return;
    owner->activateWindow();
    if (focus && focus->window() == owner && focus->isVisible() && focus->isEnabled() && owner->focusWidget() != focus)
        focus->setFocus(Qt::ActiveWindowFocusReason);
}

int MessageDialog::answer() const {
    if (m_pressed < 0 || m_pressed >= m_content.answers.size())
        return m_content.answers.isEmpty() ? 0 : m_content.answers.first();
    return m_content.answers[m_pressed];
}

void MessageDialog::setContent(const Content& content) {
    if (content.defaultButton < 0 || content.defaultButton >= content.captions.size())
        throw std::invalid_argument("message box: the default button names no button");
    m_content = content;
    while (m_content.answers.size() < m_content.captions.size())
        m_content.answers << int(m_content.answers.size());
    m_pressed = -1;

    qDeleteAll(m_buttons);
    m_buttons.clear();
    for (int i = 0; i < m_content.captions.size(); ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { buttonPressed(i); });
        m_buttons << b;
    }

    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (m_content.escapeIndex >= 0)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setWindowTitle(m_content.title.isEmpty() ? QApplication::applicationDisplayName() : m_content.title);
    layoutBox();
}

void MessageDialog::layoutBox() {
    // Picture.
    QLabel* pic = pictureLabel();
    pic->setPixmap(m_content.picture);
    pic->setGeometry(12, 12, m_content.picture.width(), m_content.picture.height());
    pic->show();

    // Prompt, sized to its text.
    m_prompt->setText(m_content.prompt);
    m_prompt->adjustSize();
    const int promptLeft = pic->x() + pic->width() + px(270);
    const int promptTop = pic->y() + 4;
    m_prompt->setGeometry(promptLeft, promptTop, m_prompt->width(), std::max(m_prompt->height(), px(450)));

    // One width for every button: the widest caption + 240 twips, at least 1215.
    int width = px(1215);
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int text = m_buttons[i]->fontMetrics().horizontalAdvance(m_content.captions[i]);
        width = std::max(width, text + px(240));
    }
    const int height = px(345);
    const int firstTop = promptTop + m_prompt->height() + px(270);
    int lastBottom = firstTop + height;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const int row = i / 3;
        const int col = buttonColumn(i);
        const int top = firstTop + row * (height + px(60));
        m_buttons[i]->setGeometry(col * (width + px(60)), top, width, height);
        m_buttons[i]->setText(m_content.captions[i]);
        lastBottom = top + height;
    }
    const int firstRowRight = m_buttons.isEmpty()
        ? 0
        : m_buttons[std::min<int>(2, int(m_buttons.size()) - 1)]->geometry().right() + 1;

    // The window's width and height with its frame; in mascot mode the client ends at the
    // last button (the title bar above it).
    const int winWidth = std::max({promptLeft + m_prompt->width() + px(540), firstRowRight + px(1800), px(4500)});
    const int winHeight = lastBottom + (m_content.marginBelowButtons ? px(540) : 0);
    m_outer = QSize(winWidth, winHeight);
    m_gridRight = firstRowRight;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setVisible(!m_content.captions[i].isEmpty());

    // Default button first in the tab order; no button answers Esc.
    QPushButton* def = m_buttons[m_content.defaultButton];
    def->setDefault(true);
    QWidget* prev = def;
    for (QPushButton* b : m_buttons)
        if (b != def) {
            setTabOrder(prev, b);
            prev = b;
        }
    def->setFocus();
    // Esc clicks the button that stands for it (the shared Esc rule), else it does nothing.
    if (m_content.escapeKey && m_content.escapeIndex >= 0)
        EscapeKey::setCancel(m_buttons[m_content.escapeIndex]);
    fitToFrame();
}

void MessageDialog::fitToFrame() {
    const Frames& f = frames();
    const QSize frame = f.extra ? f.extra(this) : QSize(0, 0);
    const int innerWidth = std::max(1, m_outer.width() - frame.width());
    const int innerHeight = m_content.marginBelowButtons ? std::max(1, m_outer.height() - frame.height()) : m_outer.height();
    setFixedSize(innerWidth, innerHeight);

    // Centre the grid in the inner width.
    const int shift = (innerWidth - m_gridRight) / 2;
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->move(buttonColumn(i) * (m_buttons[i]->width() + px(60)) + shift, m_buttons[i]->y());

    // Centred as every window that opens centred on the screen (WindowFrame::centreOnScreen).
    if (f.centre) {
        f.centre(this);
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSize outer = size() + frame;
        move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    }
}

void MessageDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Laid out with a usual frame until the window manager has framed the box.
    if (const Frames& f = frames(); f.whenFramed)
        f.whenFramed(this, [box = QPointer<MessageDialog>(this)] {
            if (box && box->isVisible())
                box->fitToFrame();
        });
}

void MessageDialog::buttonPressed(int index) { finish(index); }

void MessageDialog::finish(int index) {
    m_pressed = index;
    accept();
}

void MessageDialog::reject() {
    // The title bar closes the box only where a button stands for it.
    if (m_content.escapeIndex >= 0)
        finish(m_content.escapeIndex);
}

void MessageDialog::closeEvent(QCloseEvent* event) {
    if (m_pressed < 0 && m_content.escapeIndex < 0) {
        event->ignore();
        return;
    }
    if (m_pressed < 0)
        m_pressed = m_content.escapeIndex;
    QDialog::closeEvent(event);
}
