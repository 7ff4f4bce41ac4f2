#pragma once
// A month navigator over seven controls of a window: a label that shows the month, a
// box in which the user types one, four buttons that step a year or a month back or
// forward, and a button that moves to today. The navigator keeps a current date
// within a range and raises NavigateChange with it on every Refresh, also when the
// date offered was refused. It owns none of the controls.
//
//     m_navigator->setSourceDateLabel(labDate);
//     m_navigator->setSourceDateTextBox(txtDate);
//     ... the five buttons ...
//     m_navigator->setMinValue(...); m_navigator->setMaxValue(...);
//     m_navigator->Refresh(QDateTime());      // no new date: shows the current one
//
// The box takes only digits and one "-" or "/" (cAsciiCode), refuses copy, cut and
// paste (its context menu is off), and Enter with a date the parser accepts moves to
// it; leaving the box shows the label again without a change.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/controls/MouseInput.h"

class QAbstractButton;
class QLabel;
class VbTextBox;

class cCalendarNavigator : public QObject {
    Q_OBJECT
public:
    explicit cCalendarNavigator(QObject* parent = nullptr);
    ~cCalendarNavigator() override;

    // Plain values: writing one neither checks, redisplays nor raises the event.
    QDateTime MaxValue() const { return m_max; }
    void setMaxValue(const QDateTime& v) { m_max = v; }
    QDateTime minValue() const { return m_min; }
    void setMinValue(const QDateTime& v) { m_min = v; }
    QDateTime CurrentValue() const { return m_current; }
    void setCurrentValue(const QDateTime& v) { m_current = v; }
    // Also enables or disables every bound control.
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    void setSourceDateLabel(QLabel* label);
    void setSourceDateTextBox(VbTextBox* box);
    void setSourceYearPreviousButton(QAbstractButton* b);
    void setSourceMonthPreviousButton(QAbstractButton* b);
    void setSourceMonthNextButton(QAbstractButton* b);
    void setSourceYearNextButton(QAbstractButton* b);
    void setSourceMoveTodayButton(QAbstractButton* b);

    // Takes the date when it is set (not the zero date) and within the range, shows
    // the current date and raises NavigateChange in every case.
    void Refresh(const QDateTime& date);
    // Years ("yyyy") or months ("m") added by calendar rules (a day the target month
    // lacks becomes its last day), the time of day dropped, then Refresh.
    void NavigateBy(const QString& interval, int count);

    // The date a typed text stands for (midnight; a year and month alone give the
    // first of the month); invalid when the text is no date.
    static QDateTime ParseTypedDate(const QString& text);

signals:
    void NavigateChange(const QDateTime& changeDate);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindButton(QPointer<QAbstractButton>& slot, QAbstractButton* b, const QString& tip, int kind);
    void labelClick();
    void boxKeyPress(int& keyAscii);
    void boxKeyDown(int& keyCode);
    void boxLostFocus();

    QDateTime m_max = QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59));
    QDateTime m_min = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    QDateTime m_current = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    bool m_enabled = true;
    QPointer<QLabel> m_label;
    ClickWatch m_labelClicks;
    QPointer<VbTextBox> m_box;
    QPointer<QAbstractButton> m_buttons[5];
};
