#pragma once
// A date picker that shows its date as a VB format text ("ggge年M月D日" by default:
// 令和8年6月14日, through the one era table). The text is shown, not typed: the date is
// picked in the calendar or stepped (the wheel steps it only with the focus: WheelRule).

#include <QDateEdit>
#include <QString>

class FormattedDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit FormattedDateEdit(QWidget* parent = nullptr);
    // The format the date is shown in (VbFormat::Format); shows the date again.
    void setFormatText(const QString& vbFormat);
    // Selects the shown text of the part the box is on (the year with its era, the month,
    // the day), as the picker highlights the field it steps; nothing when the format shows
    // no such part.
    void selectShownSection();

protected:
    QString textFromDateTime(const QDateTime& dateTime) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    QString m_vbFormat = QStringLiteral("ggge年M月D日");
};
