#pragma once
// One placed object of a property sheet or a company band: a picture (ObjectType 0)
// of an image slot, or a free text (ObjectType 1), with its rectangle on the page
// (dstLeft, dstTop, dstWidth, dstHeight, in the units of the sheet that places it).
// For a picture Path is the image file's full path; for a text it is the font's face
// name. Key, Index, Action, hDC, hBitmap and the source rectangle are never stored.

#include <QString>
#include <QtGlobal>

class cDrawItem {
public:
    QString Key() const { return m_key; }
    void setKey(const QString& v) { m_key = v; }
    // Running number given by cDrawObject::Add.
    qint32 Index() const { return m_index; }
    void setIndex(qint32 v) { m_index = v; }
    // Change mark of the editor; Relocate by order sets bit 1.
    qint32 Action() const { return m_action; }
    void setAction(qint32 v) { m_action = v; }
    // Stacking order: HitTest prefers the lowest.
    qint32 Order() const { return m_order; }
    void setOrder(qint32 v) { m_order = v; }
    QString Name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    bool Flags() const { return m_flags; }
    void setFlags(bool v) { m_flags = v; }
    // A picture's image slot.
    qint32 Number() const { return m_number; }
    void setNumber(qint32 v) { m_number = v; }
    qint32 ObjectType() const { return m_objectType; }
    void setObjectType(qint32 v) { m_objectType = v; }
    // An object with an empty Path cannot be hit.
    QString Path() const { return m_path; }
    void setPath(const QString& v) { m_path = v; }
    qint32 hDC() const { return m_hDC; }
    void sethDC(qint32 v) { m_hDC = v; }
    qint32 hBitmap() const { return m_hBitmap; }
    void sethBitmap(qint32 v) { m_hBitmap = v; }
    // A text object's text, lines separated by CR LF.
    QString Text() const { return m_text; }
    void setText(const QString& v) { m_text = v; }
    qint32 Size() const { return m_size; }
    void setSize(qint32 v) { m_size = v; }
    qint32 Color() const { return m_color; }
    void setColor(qint32 v) { m_color = v; }
    qint32 Underline() const { return m_underline; }
    void setUnderline(qint32 v) { m_underline = v; }
    qint32 StrikeThrough() const { return m_strikeThrough; }
    void setStrikeThrough(qint32 v) { m_strikeThrough = v; }
    qint32 Italic() const { return m_italic; }
    void setItalic(qint32 v) { m_italic = v; }
    qint32 Bold() const { return m_bold; }
    void setBold(qint32 v) { m_bold = v; }
    float srcLeft() const { return m_srcLeft; }
    void setsrcLeft(float v) { m_srcLeft = v; }
    float srcTop() const { return m_srcTop; }
    void setsrcTop(float v) { m_srcTop = v; }
    float srcWidth() const { return m_srcWidth; }
    void setsrcWidth(float v) { m_srcWidth = v; }
    float srcHeight() const { return m_srcHeight; }
    void setsrcHeight(float v) { m_srcHeight = v; }
    float dstLeft() const { return m_dstLeft; }
    void setdstLeft(float v) { m_dstLeft = v; }
    float dstTop() const { return m_dstTop; }
    void setdstTop(float v) { m_dstTop = v; }
    float dstWidth() const { return m_dstWidth; }
    void setdstWidth(float v) { m_dstWidth = v; }
    float dstHeight() const { return m_dstHeight; }
    void setdstHeight(float v) { m_dstHeight = v; }

private:
    QString m_key;
    qint32 m_index = -1;
    qint32 m_action = -1;
    qint32 m_order = -1;
    QString m_name;
    bool m_flags = false;
    qint32 m_number = -1;
    qint32 m_objectType = -1;
    QString m_path;
    qint32 m_hDC = 0;
    qint32 m_hBitmap = 0;
    QString m_text;
    qint32 m_size = 8;
    qint32 m_color = 0;
    qint32 m_underline = 0;
    qint32 m_strikeThrough = 0;
    qint32 m_italic = 0;
    qint32 m_bold = 0;
    float m_srcLeft = 0, m_srcTop = 0, m_srcWidth = 0, m_srcHeight = 0;
    float m_dstLeft = 0, m_dstTop = 0, m_dstWidth = 0, m_dstHeight = 0;
};
