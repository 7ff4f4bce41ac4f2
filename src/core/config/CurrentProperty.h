#pragma once
// The property chosen last in a list: its number and 物件分類 (0 通常, 1 商談中, 2 成約済,
// 3 部屋止), written by a list window just before it opens that property. One global for
// the whole run; 0 and 0 until a list sets them.

#include <QtGlobal>

struct CurrentPropertyType {
    qint32 BukkenNo = 0;
    qint16 Bunrui = 0;
};

inline CurrentPropertyType CurrentProperty;
