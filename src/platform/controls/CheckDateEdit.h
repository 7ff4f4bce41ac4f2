#pragma once
// A date picker with a tick box in front of it: unticked it has no value and the
// date box is disabled; ticked, the date shown ("yyyy/MM/dd") is its value. clear()
// unticks it and leaves the date shown, so a later tick starts from that date.

#include <QDate>
#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;

class CheckDateEdit : public QWidget {
    Q_OBJECT
public:
    explicit CheckDateEdit(QWidget* parent = nullptr);

    // The picked date while ticked; no value while unticked.
    std::optional<QDate> value() const;
    // Ticks the box and shows the date; no value (or an invalid date) unticks it.
    void setValue(std::optional<QDate> date);
    // Shows the date without changing the tick.
    void setShownDate(const QDate& date);
    void clear();

    QCheckBox* checkBox() const { return m_check; }
    QDateEdit* dateEdit() const { return m_date; }

signals:
    void KeyDown(int& keyCode, int& shift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* m_check = nullptr;
    QDateEdit* m_date = nullptr;
};
