/*
 * Fills the picture lists of the flyer frames and translates between photo or plan numbers and
 * picture codes, which the entries carry as item data. A list is filled either with the fixed
 * standard entries or with one property's own pictures, and both ways finish by selecting through
 * SelectPictureCode(). When nothing is selected, the code kept in the list's Tag stands in for the
 * choice, except in CollectPictureCodes().
 */
#include "flyer/AdvPictureList.h"

#include "platform/controls/VbComboBox.h"

namespace AdvPictureList {

void FillStandardPictureList(VbComboBox* list, int code) {
    list->clear();
    list->addItem(QStringLiteral("間取1"), 1);
    list->addItem(QStringLiteral("間取2"), 2);
    list->addItem(QStringLiteral("間取3"), 11);
    list->addItem(QStringLiteral("間取4"), 12);
    // The photo codes run in two blocks around the map and the later plans: photo 5 gives 8, photo
    // 6 gives 13.
    for (int photo = 1; photo <= 20; ++photo)
        list->addItem(QStringLiteral("写真") + QString::number(photo), photo <= 5 ? photo + 3 : photo + 7);
    list->addItem(QStringLiteral("地図"), 9);
    list->addItem(QStringLiteral("画像なし"), kNoPicture);
    SelectPictureCode(list, code);
}

void AddExtraPhotoItems(VbComboBox* list, int code) {
    // 27 is the code of photo 20, the last standard one. Nothing is selected here, so a code above
    // 27 needs SelectPictureCode() after the entries are added.
    if (code <= 27 || code == kNoPicture)
        return;
    int map = -1;
    int highest = 20;
    // Finding the highest extra photo already listed keeps a repeated call from adding duplicates.
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i) == 9)
            map = i;
        if (list->itemData(i) > 27 && list->itemData(i) != kNoPicture)
            highest = std::max(highest, list->itemData(i) - 7);
    }
    for (int photo = highest + 1; photo <= code - 7; ++photo) {
        // The map moves down one place per insertion, so map++ keeps the new photos ascending in
        // front of it. With code 30 on a standard list, photos 21, 22 and 23 go in; without a map
        // they go to the end.
        const int at = map < 0 ? list->count() : map++;
        list->insertItem(at, QStringLiteral("写真") + QString::number(photo), photo + 7);
    }
}

void SelectPictureCode(VbComboBox* list, int code) {
    // The last entry of the code wins (two photos of a property may share an order).
    for (int i = list->count() - 1; i >= 0 && code >= 0; --i) {
        if (list->itemData(i) == code) {
            list->setListIndex(i);
            return;
        }
    }
    list->setListIndex(-1);
}

int ChosenCode(const VbComboBox* list) {
    const int i = list->currentIndex();
    if (i >= 0)
        return list->itemData(i);
    bool ok = false;
    const int kept = list->tag().toInt(&ok);
    return ok ? kept : -1;
}

void FillPictureList(VbComboBox* list, const PropertyPictures& pictures) {
    // The choice has to be read before clear(), which drops the selection.
    const int i = list->currentIndex();
    bool ok = false;
    const int kept = i >= 0 ? list->itemData(i) : list->tag().toInt(&ok);
    const int choice = i >= 0 || ok ? kept : -1;
    const QString hidden = QStringLiteral("(非公開)");
    list->clear();
    for (const Picture& plan : pictures.plans) {
        // A plan whose order is outside 1 to 4 is still listed, with code 0.
        const int code = plan.order == 1 ? 1 : plan.order == 2 ? 2 : plan.order == 3 ? 11 : plan.order == 4 ? 12 : 0;
        list->addItem(QStringLiteral("間取") + QString::number(plan.order) + (plan.isPublic ? QString() : hidden), code);
    }
    for (const Picture& photo : pictures.photos) {
        const int code = photo.order >= 1 && photo.order <= 5 ? photo.order + 3 : photo.order + 7;
        list->addItem(QStringLiteral("写真") + QString::number(photo.order) + (photo.isPublic ? QString() : hidden), code);
    }
    if (pictures.hasMap)
        list->addItem(QStringLiteral("地図"), 9);
    list->addItem(QStringLiteral("画像なし"), kNoPicture);
    SelectPictureCode(list, choice);
}

QList<int> CollectPictureCodes(const QList<VbComboBox*>& lists) {
    QList<int> codes;
    // The Tag is not consulted here, unlike in ChosenCode().
    for (const VbComboBox* list : lists)
        codes << (list->currentIndex() >= 0 ? list->itemData(list->currentIndex()) : kNoPicture);
    return codes;
}

} // namespace AdvPictureList
