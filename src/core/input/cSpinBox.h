#pragma once
// A numeric spin box made of a text box, an up-down button pair and two timers of
// a window: a clamped value shown in a fixed number format, one step per click,
// repeat while a button is held (Interval1 at first, Interval2 after 1.5 s), and
// typed text checked on every change (not a number: the last valid text comes
// back; out of range: the current value comes back), unless free typing is on.

#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class UpDownButtons;
class VbTextBox;

class cSpinBox : public QObject {
    Q_OBJECT
public:
    explicit cSpinBox(QObject* parent = nullptr);

    // The usual spin box of a window: in `holder` (laid out in a row) the right-aligned
    // text box "txt<name>" of the given width and the up-down "up<name>" beside it;
    // the spin box "spn<name>" and its repeat timers "tmr<name>1"/"2" belong to `owner`.
    // Repeat 200 ms at first, 20 ms later; step 1, format "0", range min..max, at min.
    static cSpinBox* assemble(const QString& name, QWidget* holder, QObject* owner, int textWidth, double min,
                              double max);

    void setSourceTextBox(VbTextBox* box);
    void setSourceUpDown(UpDownButtons* upDown);
    void setSourceTimer1(QTimer* timer);
    void setSourceTimer2(QTimer* timer);

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool Locked() const;
    void setLocked(bool locked);
    QString FormatNumeric() const { return m_format; }
    void setFormatNumeric(const QString& format);
    int Interval1() const { return m_interval1; }
    void setInterval1(int ms);
    int Interval2() const { return m_interval2; }
    void setInterval2(int ms);
    double Value() const { return m_value; }
    void setValue(double value);
    double Increment() const { return m_increment; }
    void setIncrement(double step) { m_increment = step; }
    double Min() const { return m_min; }
    void setMin(double v) { m_min = v; }
    double max() const { return m_max; }
    void setMax(double v) { m_max = v; }

    void Up();
    void Down();

    // Free typing: the typed text stays as typed (neither put back nor reformatted,
    // also not when the box loses the focus); a numeric text within Min..max becomes
    // the value. The owner corrects the text itself (for example when it is left).
    bool FreeTyping() const { return m_freeTyping; }
    void setFreeTyping(bool on) { m_freeTyping = on; }

    // The value in a number format: "0", "0.0", "0.00" ... (digits after the point
    // = decimals); empty gives the general number form.
    static QString formatNumber(double value, const QString& format);
    // Plain decimal numbers with optional sign, decimal point, thousands
    // separators and surrounding blanks.
    static bool isNumeric(const QString& text);

signals:
    void Click();
    void Change();
    void KeyDown(int& keyCode, int& shift);
    void KeyUp(int& keyCode, int& shift);

private:
    void show();
    void onTextChanged();
    void onMouseDown(int button, int shift, int x, int y);
    void onRepeat();
    void onAccelerate();
    void stopTimers();

    QPointer<VbTextBox> m_box;
    QPointer<UpDownButtons> m_upDown;
    QPointer<QTimer> m_timer1;
    QPointer<QTimer> m_timer2;
    double m_value = 0;
    double m_min = 0;
    double m_max = 100;
    double m_increment = 1;
    QString m_format;
    int m_interval1 = 200;
    int m_interval2 = 0;
    bool m_enabled = false;
    QString m_lastValid;
    bool m_freeTyping = false;
};
