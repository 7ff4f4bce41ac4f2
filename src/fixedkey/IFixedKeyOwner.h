#pragma once
// What the fixed-key window asks of the window that handed itself over with SubLoad:
// a double-clicked key comes back as its whole key text ("[[ %会社名% ]]"), which the
// owner puts into the text being edited. The fixed-key window finds the interface on
// its owner (dynamic_cast); an owner without it gets nothing.

#include <QString>

class IFixedKeyOwner {
public:
    virtual ~IFixedKeyOwner() = default;
    virtual void FixedKeySelect(const QString& keyText) = 0;
};
