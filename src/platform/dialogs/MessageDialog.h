#pragma once
// The message window behind the message service: a prompt beside a picture and
// a grid of buttons (three columns, filled row by row in index order) whose
// captions and answers the caller chooses. An empty caption keeps its slot in
// the grid but shows no button. Lengths of the layout are worked out in twips
// and drawn at the screen's twips per pixel (TwipsPerPixel, read at start-up).

#include "platform/os/ScreenTwips.h"

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;

class MessageDialog : public QDialog {
    Q_OBJECT
public:
    explicit MessageDialog(QWidget* parent = nullptr);

    struct Content {
        QString prompt;
        QString title;              // empty: the application title
        QPixmap picture;            // shown 12 pixels from the left and top
        QStringList captions;       // one per button; "" = an empty slot
        QList<int> answers;         // what each button returns
        int defaultButton = 0;      // default button, first in the tab order
        int escapeIndex = -1;       // button that the title bar's close (and Esc) gives; -1: the box cannot be closed so
        bool escapeKey = true;      // Esc clicks that button (EscapeKey's cancel button); false: Esc does nothing
        bool marginBelowButtons = true; // 540 twips under the last row
    };

    // Builds the buttons and lays the window out. Throws std::invalid_argument
    // when the default button names no button.
    void setContent(const Content& content);

    // Index of the button that closed the box (the escape index when closed
    // otherwise); -1 while open.
    int pressedIndex() const { return m_pressed; }
    // The answer of the pressed button.
    int answer() const;

    // Shows the box modally with the normal pointer (MsgBox::NormalPointer); once it
    // is gone, the window that asked is active again with its focused control.
    int exec() override;

    int buttonCount() const { return int(m_buttons.size()); }
    QPushButton* button(int index) const;
    QLabel* promptLabel() const { return m_prompt; }

    // The window manager's frame around a window, a step run once a shown window's
    // frame is known and the program's centring of a framed window on the screen, handed
    // down by the layer that knows frames (ui/WindowFrame). The box's width and height are
    // its outer ones, frame included; without them the box is laid out as a window
    // without a frame, centred on the whole primary screen.
    struct Frames {
        std::function<QSize(const QWidget*)> extra;
        std::function<void(QWidget*, std::function<void()>)> whenFramed;
        std::function<void(QWidget*)> centre;
    };
    static void setFrames(Frames frames);

    static int px(double twips) { return twipsToPixels(twips); }

protected:
    // A click on button index; the default closes the box with it.
    virtual void buttonPressed(int index);
    // The grid column of a button (index % 3 unless a subclass moves it).
    virtual int buttonColumn(int index) const { return index % 3; }
    // The label that shows the picture.
    virtual QLabel* pictureLabel() const { return m_icon; }

    void finish(int index);
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    const Content& content() const { return m_content; }

private:
    void layoutBox();
    // The client size, the grid's shift and the centring from the outer size and the frame.
    void fitToFrame();
    void giveBackTheFocus(QWidget* owner, QWidget* focus);

    Content m_content;
    QLabel* m_prompt = nullptr;
    QLabel* m_icon = nullptr;
    QList<QPushButton*> m_buttons;
    int m_pressed = -1;
    QSize m_outer;      // the window's width and height (in mascot mode the client's height)
    int m_gridRight = 0;  // the right edge of the first row's last button, unshifted
};
