#pragma once
// The picture lists of the normal flyer frames: each entry a label and its picture
// code (the property's image slot: 間取1 1, 間取2 2, 間取3 11, 間取4 12, 写真1-5 4-8,
// 写真6-20 13-27, 写真n above 20 n + 7, 地図 9, 画像なし 999). The list's Tag keeps the
// code last chosen, which the flyer screen saves between uses.

#include <QList>

class VbComboBox;

namespace AdvPictureList {

inline constexpr int kNoPicture = 999;

// Refills the list with the 26 standard entries and selects the code (none for -1 or
// a code the list does not hold).
void FillStandardPictureList(VbComboBox* list, int code);
// Adds 写真21 up to the photo of the code (code - 7) before 地図 when the code is above 27.
void AddExtraPhotoItems(VbComboBox* list, int code);
// Selects the last entry of the code, or none (a negative code or one not listed).
void SelectPictureCode(VbComboBox* list, int code);
// The code of the selected entry; the kept code (Tag) when none is selected.
int ChosenCode(const VbComboBox* list);

// One floor plan or photo of a property (画像マスタ 表示順 and 公開).
struct Picture {
    int order = 0;
    bool isPublic = true;
};
// A property's pictures, in the order of its image rows.
struct PropertyPictures {
    QList<Picture> plans;
    QList<Picture> photos;
    bool hasMap = false;
};

// Refills the list with the property's own pictures ("間取n", "写真n", a not public one
// ending "(非公開)", "地図" when there is a map, "画像なし" always) and selects the code
// kept before the refill (the selected entry's, else the Tag's); none when the
// property has no such picture.
void FillPictureList(VbComboBox* list, const PropertyPictures& pictures);
// The chosen code of each list in order; 999 for a list without a selection.
QList<int> CollectPictureCodes(const QList<VbComboBox*>& lists);

} // namespace AdvPictureList
