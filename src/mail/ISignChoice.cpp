/*
 * Runs fSignChoice on a local object: its fields are preset before SubLoad and read back
 * afterwards as the result.
 */
#include "mail/ISignChoice.h"

#include "mail/templates/fSignChoice.h"

ISignChoice::Numbers ISignChoice::chooseNumbers(int phMode, int actionNo, const QString& addContents, Numbers current) {
    fSignChoice choice;
    choice.AutoMode = true;
    choice.PhMode = phMode;
    choice.ActionNo = actionNo;
    choice.AddContents = addContents;
    choice.TemplateNo = current.TemplateNo;
    choice.SignNo = current.SignNo;
    choice.SubLoad(false);
    return {choice.TemplateNo, choice.SignNo};
}
