#pragma once
// The start values of the flyer preview window "fAdvView": one page as the flyer print
// screen arranged it. The window takes the picture codes, the mode and the renderer,
// reads its colours, fonts and texts (ReadParameter) and then draws the page
// (Document_Print with the values below): a print (PrintType 0) prints and closes, a
// preview (1) stays open and shows its owner (FeatureRequest::menu) again when it closes.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class cAdvTemplate;

struct fAdvViewRequest {
    static constexpr QStringView kWindow = u"fAdvView";
    // The chosen picture code of each normal frame (999 none): two-frame upper and
    // lower (2 each), four-frame left and right (4 each), eight-frame (8).
    QList<int> Image2_1, Image2_2, Image4_1, Image4_2, Image9;
    int AdvMode = 0;                        // 1 template, 0 normal
    cAdvTemplate* AdvTemplate = nullptr;    // the screen's renderer itself (the template frames)
    int FrameType = 0;                      // 0 one frame (template only), 1 two, 2 four, 3 eight
    int CategoryType = 0;                   // 0 居住用, 1 事業用
    // One element per frame ("" empty): normal "<物件番号>,<name True|False>,<hide
    // address 2 True|False>", template "<物件番号>,0,0"; the eight-frame normal page
    // has nine, the last (the company cell) always empty.
    QStringList Contents;
    QString TitleCaption;
    QString DeadlineDate;
    int PrintDate = 0;    // 1: the creation date is not printed
    int PrintType = 0;    // 0 print, 1 preview
    bool ViewFlg = true;
};
