/*
 * Gives sheet editors their common handling of tool buttons, status panels and placed items.
 * Buttons and panels are found by object name. Among the items, type 0 carries a picture's number
 * and size, and type 1 carries text attributes. Placing a picture or restoring saved rectangles
 * changes m_objects first and then calls the owner form, if it offers IDrawEditOwner, to renew its
 * pictures. Tool bars, form, item set and image kit may each be null.
 */
#include "sheet/DrawEditBase.h"

#include <QAction>
#include <QLabel>

#include "image/cDrawItem.h"
#include "image/cDrawObject.h"
#include "image/cImageKit.h"
#include "ui/ToolBar.h"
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

// With a ToolBar present the state change is left to it entirely. Otherwise the action is switched
// here and ToolClick is called by hand.
void DrawEditBase::setToolState(const QString& key, bool on) {
    if (ToolBar* bar = m_toolbars ? m_toolbars->findChild<ToolBar*>() : nullptr) {
        bar->setToolState(key, on ? 1 : 0);
        return;
    }
    // Without the editor's tool bar the click is raised here.
    QAction* a = tool(key);
    // An unchanged state ends here, so ToolClick follows real changes only.
    if (!a || a->isChecked() == on)
        return;
    // Set before ToolClick, so that a handler asking toolOn sees the new state.
    a->setChecked(on);
    ToolClick(key);
}

bool DrawEditBase::toolOn(const QString& key) const {
    const QAction* a = tool(key);
    return a && a->isChecked();
}

// Compares the items pairwise in the order of the sets, so the same items in another order count
// as different. Keys, order numbers and flags are not compared.
bool DrawEditBase::SameLayout(const cDrawObject& a, const cDrawObject& b) {
    if (a.Count() != b.Count())
        return false;
    // Equal counts, checked above, let j advance without an end test of its own.
    auto i = a.begin();
    auto j = b.begin();
    for (; i != a.end(); ++i, ++j) {
        const cDrawItem& x = **i;
        const cDrawItem& y = **j;
        // Positions are compared without a tolerance. For a type other than 0 and 1 these values
        // alone decide.
        if (x.ObjectType() != y.ObjectType() || x.Path() != y.Path() || x.dstLeft() != y.dstLeft()
            || x.dstTop() != y.dstTop())
            return false;
        if (x.ObjectType() == 1
            && (x.Size() != y.Size() || x.Text() != y.Text() || x.Color() != y.Color() || x.Underline() != y.Underline()
                || x.StrikeThrough() != y.StrikeThrough() || x.Italic() != y.Italic() || x.Bold() != y.Bold()))
            return false;
        if (x.ObjectType() == 0
            && (x.Name() != y.Name() || x.Number() != y.Number() || x.dstWidth() != y.dstWidth()
                || x.dstHeight() != y.dstHeight()))
            return false;
    }
    return true;
}

bool DrawEditBase::pictureSize(const QString& file, qint32& width, qint32& height) const {
    if (file.isEmpty())
        return false;
    // Stands in when no kit was set. On failure width and height keep the caller's values.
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
                                float left, float top, bool reduce, bool logo, bool sourceAtPlace) {
    if (!m_objects)
        return;
    // Key and order are worked out before Add, so the new item does not count in its own maximum.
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
    // The source offset is either the place on the sheet or the picture's own corner; the size
    // below is the same in both cases.
    item->setsrcLeft(sourceAtPlace ? left : 0);
    item->setsrcTop(sourceAtPlace ? top : 0);
    // The source rectangle is the picture's natural size in twips.
    item->setsrcWidth(static_cast<float>(width) * TwipsPerPixel);
    item->setsrcHeight(static_cast<float>(height) * TwipsPerPixel);
    float w = static_cast<float>(width) * TwipsPerPixel;
    float h = static_cast<float>(height) * TwipsPerPixel;
    // One side over its limit is enough, and both are divided to keep the proportions: 12000 x
    // 6000 becomes 4000 x 2000, while 10000 x 7500 stays. It is done once, so 36000 still leaves
    // 12000. The source rectangle keeps the full size.
    if (reduce && (w >= 10001 || h >= 7501)) {
        w /= 3;
        h /= 3;
    }
    item->setdstLeft(left);
    item->setdstTop(top);
    item->setdstWidth(w);
    item->setdstHeight(h);
    m_fstLocate = false;
    // The owner gets the item only after all its values are set. Moving the new key to the top
    // comes last, after the general ordering.
    if (IDrawEditOwner* o = owner()) {
        o->CreatePicturehDC(*item);
        o->SetItemOrder();
        o->MosttopItemOrder(key);
    }
    // After placing, no item is current, whether or not there is an owner.
    m_current.reset();
}

void DrawEditBase::restoreSavedRects(const cDrawObject& saved) {
    if (m_objects) {
        for (const auto& placed : *m_objects) {
            if (placed->ObjectType() != 0)
                continue;
            // Pictures are matched by Number. The search does not stop at a hit, so with several
            // saved pictures of one number the last one wins; a placed picture without a match
            // keeps its rectangle.
            for (const auto& from : saved) {
                if (from->ObjectType() != 0 || from->Number() != placed->Number())
                    continue;
                placed->setdstLeft(from->dstLeft());
                placed->setdstTop(from->dstTop());
                placed->setdstWidth(from->dstWidth());
                placed->setdstHeight(from->dstHeight());
            }
        }
    }
    // Cleared before the owner is called; the refresh is requested even when no rectangle changed.
    m_refreshEvent = false;
    if (IDrawEditOwner* o = owner())
        o->RefreshPicturehDC();
}
