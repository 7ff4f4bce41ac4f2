#pragma once
// What the image editors tell the building register that opened them: a picture of
// the building was saved or deleted, so the building counts as changed (its 棟マスタ
// row's change mark and time). The editors find the interface with
// IImageBuildingOwner::of(owner widget); a window without it gets no call.

#include <QWidget>

class IImageBuildingOwner {
public:
    virtual ~IImageBuildingOwner() = default;
    virtual void SetTouUpdateTime(qint32 building) = 0;

    static IImageBuildingOwner* of(QWidget* owner) { return dynamic_cast<IImageBuildingOwner*>(owner); }
};
