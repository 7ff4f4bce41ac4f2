#pragma once
// Start values of the property sheet editor "dDrawEdit" (EditDlg): the property whose
// sheet is laid out, its stored image flags, the settings files and the run's aspect
// choice. The editor runs modally and calls Done once before its factory returns:
// result 0 saved, -1 closed without saving; aspect is the choice to keep for the next
// call. Owner: the calling window, told of a saved sheet through IImageOwner
// (UpdateGazouCode "図面保存").

#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>
#include <vector>

struct dDrawEditRequest {
    static constexpr QStringView kWindow = u"dDrawEdit";
    qint32 EditMode = 0;          // 0 property sheet
    QString DispCode;
    QString Edition;
    qint32 Symbol = -1;
    qint32 Number = 0;            // 物件番号
    qint32 Class = 0;
    std::vector<bool> ImgUpload;  // the stored 公開 flags of every slot
    std::vector<qint32> ImgMember; // the stored 画像公開 flags, 0 / 1
    QString SystemFile;           // SysCfg<n>.ini
    QString ColorFile;            // SysInf.ini
    bool PhotoSave = true;
    bool Aspect = true;           // keep the pictures' aspect ratio
    bool Relocate = false;        // lay the stored sheet out again
    QPointer<QWidget> Owner;
    std::function<void(int result, bool aspect)> Done;
};
