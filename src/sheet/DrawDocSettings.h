#pragma once
// The sheet settings a new sheet document is filled with, and their write-back when the
// user changed colours, fonts or display settings in the sheet view.
//
// Fill reads, in this order: SysCfg<n>.ini [Option] BCodeMode, [Area] WalkMode,
// TrainNm, StationNm, [Printer] Company, Address, Tel, Fax, URL, Email, License,
// Member1-3; SysDat<n>.ini [SrchSetting-0] ForceNotDeadline (default 1); SysInf.ini
// [COLOR] (DrawBack, DrawTitle, DrawItem, DrawContents, Company default white; Item, Rent
// default black), [FONT] (default: the page document's font; a font that is not
// installed becomes that font, an empty Item or Rent the contents font), [EXTEND]
// (Extend = ContentsStyle + 4 x ForceNotDeadline, ToksyokSign "■", TokusyokuAlign 6) and
// [DisplayName] MaintenanceFee1 "管理費等", MaintenanceFee2 "管理費".

#include <QString>
#include <QtGlobal>

class IDrawDoc;

namespace DrawDocSettings {

// The three files a sheet view was handed (system paths); an empty one is the selected
// data set's file (SysInf.ini for color).
struct Files {
    QString system;   // SysCfg<n>.ini
    QString search;   // SysDat<n>.ini
    QString color;    // SysInf.ini
};

// controlFont: the page document's current font name.
void Fill(IDrawDoc& doc, const QString& controlFont, const Files& files = {});

// Writes the getters back: ForceNotDeadline = bit 2 of Extend, ContentsStyle = Extend
// without bit 2, the colours, fonts, mark, alignment and fee captions. The first key a
// file does not take throws VbError 75 (SaveImageChoices too).
void Save(const IDrawDoc& doc, const Files& files = {});

// The two images of the per-tsubo sheet: SysInf.ini [IMAGE] EasySelect1 (upper half,
// default slot 1) and EasySelect2 (lower half, default 4), texts read as whole numbers
// (a text that is no number throws the key's SettingsKeyError 13); written as numbers.
struct ImageChoices {
    qint32 upper = 1;
    qint32 lower = 4;
};
ImageChoices ReadImageChoices(const QString& colorFile = {});
void SaveImageChoices(const ImageChoices& choices, const QString& colorFile = {});

} // namespace DrawDocSettings
