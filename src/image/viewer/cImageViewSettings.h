#pragma once
// What the image view and edit dialog keeps in its settings file (SysDat<n>.ini):
// the five JPEG save sets, the resize, watermark and slot keys it shares with the
// photo register (cImageProperty), and its own rotate, view, file-dialog and edit-bar
// keys of [ImageProperty]. Read at the dialog's start-up, written at its shut-down
// (the edit-bar keys when the edit bar opens and closes). Booleans are written "0" or
// "1", numbers in their shortest decimal form. The path is a system path.

#include <QMap>
#include <QString>

#include "image/cJpegParams.h"

struct cImageViewEditBar {
    int Left = 0, Top = 0;
    int ForeColor = 0;
    int BackColor = 16777215;
    QString FontName = QStringLiteral("ＭＳ ゴシック");
    int FontSize = 9;
    bool FontBold = false, FontItalic = false, FontStrikeOut = false, FontUnderline = false;
    int StampTransRed = 0, StampTransGreen = 0, StampTransBlue = 0;
    QString StampBmpFile;

    static cImageViewEditBar Read(const QString& iniFile);
    void Write(const QString& iniFile) const;
};

struct cImageViewSettings {
    // "MASTER", "PARAMS0", "PARAMS1", "PARAMS2", "PARAMS4".
    QMap<QString, cJpegParams> JpegParamSets;
    cImageProperty Property;

    bool AutoResize = false;
    double RotateBackColor = 16777215;  // red + 256 green + 65536 blue
    bool CutRotate = true;
    bool SourceRotate = true;
    bool ShowRuler = false;
    bool ShowGrid = false;
    QString GridSpan = QStringLiteral("10");  // the grid-span box's text, written unchanged
    int DispUnit = 0;                         // 0 ﾋﾟｸｾﾙ, 1 ﾐﾘﾒｰﾄﾙ, 2 ｲﾝﾁ
    bool ShowToolTip = true;
    int PanWindowLeft = 0, PanWindowTop = 0, PanWindowSize = 250;
    bool ShowPanWindow = false;
    bool AutoSecret = false;
    bool OldDialog = false;     // written back as read
    int DialogBoxMode = 0;      // read only

    bool UseCommonFileDialog() const { return DialogBoxMode == 1; }

    // Reads every key; the PARAMS sets not yet marked applied start from the master
    // keys and get their own keys and the mark at once. An empty path is run-time
    // error 17 (VbError) before anything is read.
    static cImageViewSettings Read(const QString& iniFile);
    // Writes every key read except DialogBoxMode and JpegParamsApplied<k>; false when the
    // file did not take them all.
    bool Write(const QString& iniFile) const;

    // The set numbers with a set of their own (kinds 0, 1, 2, 4).
    static constexpr int kSetNumbers[] = {0, 1, 2, 4};
};
