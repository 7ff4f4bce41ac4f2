#pragma once
// A grey placeholder text in an empty text box that does not hold the focus.
// Reading Text gives the typed text, empty while the placeholder shows (and when
// the typed text equals the placeholder, in any letter case).

#include <QObject>
#include <QPointer>
#include <QString>

class VbTextBox;

class cShadowTextBox : public QObject {
    Q_OBJECT
public:
    explicit cShadowTextBox(QObject* parent = nullptr) : QObject(parent) {}

    void setSourceTextBox(VbTextBox* box);
    QString ShadowText() const { return m_shadow; }
    void setShadowText(const QString& text);
    QString Text() const;
    void setText(const QString& text);
    void ForceGotFocus();
    void ForceLostFocus();

private:
    void refresh();

    QPointer<VbTextBox> m_box;
    QString m_shadow;
    bool m_forcedGot = false;
    bool m_forcedLost = false;
};
