#pragma once
// The placed objects of one property sheet or company band and their layout file.
//
// The layout file is an INI text file in CP932 (Draw\<prefix><物件番号>p3.txt,
// Draw\DrawCompany.dcf, Draw\DrawADV2/4/8.dcf):
//
//   [Global]   Option, FeeExtension, Count
//   [Object-i] Order, ObjectType, Left, Top, Width, Height, then
//              picture: File (relative to the program folder), Name, Number
//              text:    File (font face), Flags, Size, Text (line breaks as "||"),
//                       Color, Underline, StrikeThrough, Italic, Bold
//
// ReadDrawFile reads key by key through cPrivateProfile and appends to the collection.
// A file without FeeExtension is an older layout: reading it adds 24 to an Option
// above 3 and writes FeeExtension=1 and the new Option into the file at once.
// WriteDrawFile writes the whole file anew in one step: the new text goes to a
// temporary file beside it that replaces the old one, so a failed write leaves the
// old file whole.
//
// The collection keeps objects in order under their keys (letter case ignored):
// Add numbers them with a running Index (reset when Remove empties the collection,
// kept by Clear); Item and Remove take a 1-based position or a key; errors are the
// collection's (457 a used key, 9 a bad position, 5 a missing key).

#include <QString>
#include <QVariant>
#include <memory>

#include "image/cDrawItem.h"
#include "ui/grid/KeyedItems.h"

class cDrawObject {
public:
    using Item_t = std::shared_ptr<cDrawItem>;

    cDrawObject();

    // The program folder pictures are stored relative to (AppFolder() at first); a
    // trailing separator is added when missing.
    void setAPLSourcePath(const QString& folder);

    // Appends the objects of FileName. A missing file changes nothing. skipMissing leaves
    // out pictures whose file does not exist. An empty FileName raises 17; a picture's
    // rectangle that is no number, or a Flags value that is neither a Boolean text nor a
    // number, raises 13 (objects read before stay).
    void ReadDrawFile(bool skipMissing);
    // Replaces FileName by the collection. A file that cannot be written raises the file
    // error (70, 76, 57) and leaves the old file as it was; an empty FileName raises 17.
    void WriteDrawFile();

    // The object under (x, y), margin included on every side: the lowest Order wins, the
    // earlier object on a tie; an object with an empty Path, or an Order of 999999 or
    // more, is never returned. Null when nothing is hit.
    Item_t HitTest(float x, float y, qint32 margin) const;

    QString FileName() const { return m_fileName; }
    void setFileName(const QString& path) { m_fileName = path; }
    // Option bits: 1 物件, 2 住所2, 4 費用, 8 費用2, 16 費用3.
    qint32 Options() const { return m_options; }
    void setOptions(qint32 v) { m_options = v; }
    // 1 when Options already know the bits 8 and 16.
    qint32 FeeExtension() const { return m_feeExtension; }
    void setFeeExtension(qint32 v) { m_feeExtension = v; }

    // The first object whose Key (0), Name (1), Number (2) or Index (3) equals value,
    // both trimmed, letter case counting; null when none.
    Item_t findItem(qint32 mode, const QVariant& value) const { return m_items.findItem(mode, value); }
    qint32 TotalActionCount() const { return m_items.TotalActionCount(); }
    qint32 ValidActionCount() const { return m_items.ValidActionCount(); }
    // The largest Number (0, never below the last renumbering's base), Order (1) or Index (2).
    qint32 MaxProperty(qint32 mode) const { return m_items.MaxProperty(mode); }
    qint32 TextObjectCount() const;
    void Clear() { m_items.Clear(); }
    // Puts the objects in ascending Order (true) or Number (false).
    void Replace(bool byOrder) { m_items.Replace(byOrder); }
    // Renumbers Order 1, 2, 3 ... (true) or Number above the base (false).
    void Relocate(bool byOrder) { m_items.Relocate(byOrder); }
    Item_t Add(const QString& key, const QString& name) { return m_items.Add(key, name); }
    Item_t Item(int position) { return m_items.Item(position); }
    Item_t Item(const QString& key) { return m_items.Item(key); }
    qint32 Count() const { return m_items.Count(); }
    void Remove(int position) { m_items.Remove(position); }
    void Remove(const QString& key) { m_items.Remove(key); }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

    // The whole layout file text (CP932 bytes, CR LF line ends) of the collection.
    QByteArray layoutText() const;

private:
    KeyedItems<cDrawItem> m_items;
    QString m_aplSourcePath;
    QString m_fileName;
    qint32 m_options = 0;
    qint32 m_feeExtension = 0;
};
