#pragma once
// The template and signature choice (fSignChoice) as other folders ask it for the numbers
// of a template and a signature, without taking a text.

#include <QString>

class ISignChoice {
public:
    struct Numbers {
        int TemplateNo = 0;
        int SignNo = 0;
    };
    // The choice in automatic mode for the action kind and device (1 PC, 2 mobile) with the
    // given numbers preset and addContents shown under the template body; the chosen
    // numbers, the given ones when the user cancels.
    static Numbers chooseNumbers(int phMode, int actionNo, const QString& addContents, Numbers current);
};
