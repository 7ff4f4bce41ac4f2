#pragma once
// The header strip of a tool panel of the image dialog: the panel's title, and while an
// operation runs a progress fill with the percentage (white text on dark blue, filling
// from the left). The bars of the save panel's size figures are strips without text.

#include <QWidget>

class dImageViewExStrip : public QWidget {
public:
    dImageViewExStrip(const QString& objectName, const QString& text, QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // Progress look on or off (off: percentage 0, normal text colour, no fill).
    void setBusy(bool busy);
    bool isBusy() const { return m_busy; }
    // 0..100; a bar strip always shows its fill.
    void setPercent(int percent);
    int percent() const { return m_percent; }
    void setBar(bool bar) { m_bar = bar; update(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    bool m_busy = false;
    bool m_bar = false;
    int m_percent = 0;
};
