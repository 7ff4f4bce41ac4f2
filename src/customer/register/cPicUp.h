#pragma once
// One blink of an input's back colour: each step paints red or the input's normal
// colour in turn, starting with red; letting go of the blink paints the normal colour.

#include <QPointer>
#include <QWidget>

class cPicUp {
public:
    static constexpr unsigned Red = 0x0000FF;          // &HFF
    static constexpr unsigned BoxNormal = 0xC0FFFF;    // text and combo boxes
    static constexpr unsigned CheckNormal = 0xFADCCD;  // check boxes

    cPicUp() = default;
    cPicUp(const cPicUp&) = delete;
    cPicUp& operator=(const cPicUp&) = delete;
    ~cPicUp();

    void SetItem(QWidget* item) { m_item = item; }
    QWidget* item() const { return m_item; }
    void LoopAction();

private:
    void paintNormal();
    QPointer<QWidget> m_item;
    bool m_phase = false;
};
