#pragma once
// Focus colouring and change marking of one input control: the control's
// background takes the focus colour (light cyan) while it holds the focus and the
// entry colour (light yellow) when the focus leaves it for another control (a pop-up,
// a message box, another window or program taking the focus is no leaving: the
// control keeps the focus colour, InputText::followFocus); Enter is swallowed in text
// boxes; with ChangeEvent on, editing a text box or clicking a check box sets the
// control's Tag to the change mark "1", which the owning window reads and clears.
//
// The object becomes a child of the control it is attached to, so it lives as long
// as the control.

#include <QObject>
#include <QPointer>

class QWidget;

class cEvents : public QObject {
    Q_OBJECT
public:
    static constexpr unsigned int FocusColor = 0xFFFFA0; // red 160, green 255, blue 255
    static constexpr unsigned int EntryColor = 0xC0FFFF; // red 255, green 255, blue 192

    explicit cEvents(QObject* parent = nullptr) : QObject(parent) {}

    void setNonChangeBackColor(bool b) { m_nonChangeBackColor = b; }
    void setNonLostFocusEvent(bool b) { m_nonLostFocusEvent = b; }
    void setChangeEvent(bool b) { m_changeEvent = b; }

    // Attach a text box (QLineEdit, QPlainTextEdit and the Vb wrappers), combo box,
    // list view or check box; each returns the object itself.
    cEvents* InitText(QWidget* textBox);
    cEvents* InitComb(QWidget* comboBox);
    cEvents* InitLvw(QWidget* listView);
    cEvents* InitChk(QWidget* checkBox);

private:
    cEvents* attach(QWidget* w);
    void paintFocus();
    void paintEntry();
    void markChanged();

    QPointer<QWidget> m_control;
    bool m_nonChangeBackColor = false;
    bool m_nonLostFocusEvent = false;
    bool m_changeEvent = false;
};
