#pragma once
// A property window as the image, sheet and movie editors see it: each presence-code
// update is kept as "number slot class bit action"; the other calls do nothing.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "image/IImageOwner.h"

class ImageOwnerDouble : public QWidget, public IImageOwner {
public:
    QStringList calls;
    void UpdateGazouCode(qint32 number, qint32 slot, qint32 cls, const QString& bit, const QString& action,
                         bool) override {
        calls << QStringLiteral("%1 %2 %3 %4 %5").arg(number).arg(slot).arg(cls).arg(bit, action);
    }
    void UpdateGazouScroll_Add(qint32, qint32) override {}
    void UpdateGazouScroll_Delete(qint32, qint32, bool) override {}
    void UpdateDragAndDropScroll_Add(int, bool, const QString&) override {}
    void HenshubiUpdate(bool) override {}
    bool PlanExists(qint32, qint32, qint32, bool, qint32) override { return false; }
    void MailMessage(const QString&) override {}
};
