#pragma once
// A date picker that shows its date as a VB format text ("ggge年M月D日" by default:
// 令和8年6月14日, through the one era table). The text is shown, not typed: the date is
// picked in the calendar or stepped (the wheel steps it only with the focus: WheelRule).
//
// The box is on one part of the date the format shows (the year with its era, the month,
// the day): the part its shown text lights and the part the arrows and the wheel step.
// The box keeps that part itself: Qt's own section follows the caret by the positions of
// its hidden "yyyy/MM/dd" text, which are not those of the shown text.

#include <QDateEdit>
#include <QString>

#include <vector>

class FormattedDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit FormattedDateEdit(QWidget* parent = nullptr);
    // The format the date is shown in (VbFormat::Format); shows the date again.
    void setFormatText(const QString& vbFormat);
    // The part the box is on (YearSection, MonthSection, DaySection).
    Section shownSection() const { return m_section; }
    // Moves to the next (1) or previous (-1) part the format shows, round from the last to
    // the first, and lights it (Right and Left).
    void stepShownSection(int direction);
    // Selects the shown text of the part the box is on, as the picker highlights the field
    // it steps; nothing when the format shows no such part.
    void selectShownSection();

protected:
    QString textFromDateTime(const QDateTime& dateTime) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;
    // The part the box is on steps, as Qt steps a section (no wrapping: the month stops at
    // 1 and 12, the day at the first and last of its month, a day past the new month's end
    // becomes its last; within the date range), and stays lit.
    void stepBy(int steps) override;
    StepEnabled stepEnabled() const override;
    // An arrival by the keyboard lights the first part shown (Shift+Tab: the last), as Qt
    // lights its first or last section; a click lights the part clicked.
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ShownPart {
        Section section;
        int from, to;  // its characters in the shown text
    };
    // The parts in the order shown; empty when the runs of the format do not give the text
    // the box shows.
    std::vector<ShownPart> shownParts() const;
    QDate stepped(int steps) const;

    QString m_vbFormat = QStringLiteral("ggge年M月D日");
    Section m_section = DaySection;
    bool m_hadFocus = false;
};
