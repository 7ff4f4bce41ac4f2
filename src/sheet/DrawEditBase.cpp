#include "sheet/DrawEditBase.h"

#include <QAction>
#include <QLabel>

#include "image/cDrawObject.h"
#include "image/cImageKit.h"
#include "ui/Twips.h"

DrawEditBase::~DrawEditBase() {
    m_toolbars = nullptr;
    m_current.reset();
    m_objects = nullptr;
    m_form = nullptr;
    m_imageKit = nullptr;
}

IDrawEditOwner* DrawEditBase::owner() const {
    return dynamic_cast<IDrawEditOwner*>(m_form.data());
}

QAction* DrawEditBase::tool(const QString& key) const {
    return m_toolbars ? m_toolbars->findChild<QAction*>(key) : nullptr;
}

void DrawEditBase::setStatusPanel(const QString& key, const QString& text) const {
    if (!m_form)
        return;
    if (QWidget* bar = m_form->findChild<QWidget*>(QStringLiteral("StatusBar1")))
        if (QLabel* panel = bar->findChild<QLabel*>(key))
            panel->setText(text);
}

bool DrawEditBase::pictureSize(const QString& file, qint32& width, qint32& height) const {
    if (file.isEmpty())
        return false;
    cImageKit own;
    cImageKit& kit = m_imageKit ? *m_imageKit : own;
    std::int32_t w = 0, h = 0, bits = 0;
    if (kit.GetPropFromFile(file, w, h, bits) != 0)
        return false;
    width = w;
    height = h;
    return true;
}

void DrawEditBase::placePicture(const QString& name, qint32 slot, const QString& file, qint32 width, qint32 height,
                                float left, float top, bool reduce, bool logo) {
    if (!m_objects)
        return;
    const QString key = QString::number(m_objects->MaxProperty(2) + 1);
    const qint32 order = m_objects->MaxProperty(1) + 1;
    const cDrawObject::Item_t item = m_objects->Add(key, name);
    item->setKey(key);
    item->setName(name);
    item->setPath(file);
    item->setNumber(slot);
    item->setOrder(order);
    item->setObjectType(0);
    item->setFlags(logo);
    item->setsrcLeft(0);
    item->setsrcTop(0);
    item->setsrcWidth(static_cast<float>(width));
    item->setsrcHeight(static_cast<float>(height));
    float w = static_cast<float>(width) * TwipsPerPixel;
    float h = static_cast<float>(height) * TwipsPerPixel;
    if (reduce && (w >= 10001 || h >= 7501)) {
        w /= 3;
        h /= 3;
    }
    item->setdstLeft(left);
    item->setdstTop(top);
    item->setdstWidth(w);
    item->setdstHeight(h);
    m_fstLocate = false;
    if (IDrawEditOwner* o = owner()) {
        o->CreatePicturehDC(*item);
        o->SetItemOrder();
        o->MosttopItemOrder(key);
    }
    m_current.reset();
}
