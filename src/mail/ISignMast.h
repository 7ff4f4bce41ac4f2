#pragma once
// The template and signature list (fSignMast) as the editors of other folders choose an
// entry from it.

#include <QString>

class QWidget;

class ISignMast {
public:
    // The shared window in choice mode (Mode 1) for templates (signMode 1) or signatures
    // (2), modal over owner; the chosen body and subject, empty when nothing was chosen.
    struct Choice {
        QString Body;
        QString Subject;
    };
    static Choice choose(QWidget* owner, int signMode);
};
