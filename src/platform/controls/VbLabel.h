#pragma once
// The system's label: a QLabel (its size hints are Qt's own).

#include <QLabel>

class VbLabel : public QLabel {
    Q_OBJECT
public:
    explicit VbLabel(QWidget* parent = nullptr);
    explicit VbLabel(const QString& text, QWidget* parent = nullptr);
};
