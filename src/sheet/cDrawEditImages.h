#pragma once
// The editor mode of one property's sheet (図面作成): the property's floor plans,
// photos and map are placed as picture objects. The pictures come from the image
// store by Number, Class and the slot's publish and member flags.

#include "sheet/DrawEditBase.h"

class cDrawEditImages : public DrawEditBase {
public:
    cDrawEditImages();

    void setOwnerFormhWnd(qint32 handle) override { m_ownerHandle = handle; }
    void setEdition(const QString& v) override { m_edition = v; }
    void setDispCode(const QString& v) override { m_dispCode = v; }
    void setNumber(qint32 v) override { m_number = v; }
    void setClass(qint32 v) override { m_class = v; }
    void setUpload(const QList<qint16>& flags) override { m_upload = flags; }
    void setImageMember(const QList<qint32>& flags) override { m_imageMember = flags; }
    QString FindImageSelected() override;
    void RelocateImageSelected(const QString& targetReadFile) override;
    bool AppendStdItem(const QString& name, qint32 imgIndex, const QString& imageFile) override;
    void ViewControls() override;
    // Save, close, remove, clear, the picture tools, the text pane and the options.
    void ToolClick(const QString& toolKey) override;
    // The question before closing: true when the user stays (the layout differs from
    // the saved one and "いいえ" was chosen).
    bool CheckLayoutChanged();
    // The caption (and object name) of a standard tool; "" for other tools.
    static QString StdCaption(const QString& toolKey);

    // The standard-picture tools with their slots, in the order the first picture is
    // searched (地図 between 写真5 and 写真6).
    struct StdTool {
        QString key;
        qint32 slot;
    };
    static const QList<StdTool>& StandardTools();
    // The same tools in the order of the image menu and of the next-picture commands:
    // 間取1-4, 写真1-20, 地図.
    static const QList<StdTool>& MenuTools();

private:
    QString picturePath(qint32 slot) const;
    void save();
    void setOptionPicture(const QString& pictureId);
    void optionClicked(const QString& toolKey);
    bool m_optionGuard = false;

    qint32 m_ownerHandle = 0;
    QString m_edition;
    QString m_dispCode;
    qint32 m_number = 0;
    qint32 m_class = 0;
    QList<qint16> m_upload;
    QList<qint32> m_imageMember;
};
