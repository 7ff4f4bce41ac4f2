#pragma once
// The thumbnail list of the photo register: one record of an item tree, one picture
// and one item of a list widget per thumbnail, kept in step. Files are appended
// where they are (drawn on a grey canvas: the picture fitted and centred, a caption
// band below), deleted with their files and image rows, and the list is rebuilt from
// the records. Mouse and key actions on the list become the signals below; after a
// deletion the owner (IThumsOwner) hears of the deleted slotList.
//
// Record fields: Key (running), Order (display position), Number / Using (the owner's
// two numbers: property number and slot), Name (caption, tooltip), Value (the file's
// system path), Tag (its file name), Action (bit 1 renumbered, 2 appended, 4 dropped;
// 4 and above is not shown). A list item's key is "l" + Key (item data kItemKey).

#include <QHash>
#include <QImage>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <vector>

#include "ui/grid/cItemStruct.h"

class IThumsOwner;
class ChoiceList;
class QListWidget;
class QListWidgetItem;
class QMimeData;

class cThumsPicture : public QObject {
    Q_OBJECT
public:
    static constexpr int kItemKey = Qt::UserRole;      // "l" + Key
    static constexpr int kItemTag = Qt::UserRole + 1;  // the record's Tag

    explicit cThumsPicture(QObject* parent = nullptr);

    // ---- attached parts
    // Icon mode, extended selection, no dragging out; the list's events come here. The
    // item click runs on every change of the current item (keys, any button;
    // ui/ChoiceView.h) and on a press on the current one; a press of another button
    // than the left raises the click only within a multiple selection.
    void setSourceListView(ChoiceList* list);
    QListWidget* listView() const { return m_list; }
    void setSourceOwnerForm(IThumsOwner* owner) { m_owner = owner; }
    qint32 ThumbAreaX = 80;
    qint32 ThumbAreaY = 60;

    // ---- owner data
    qint16 Thums_Mode = 0;    // 1 plans, 2 photos
    qint32 Thums_BukkenNo = 0;
    qint16 Thums_Bunrui = 0;
    qint16 Thums_Kokai = 0;
    qint16 Thums_HpKokai = 0;
    qint32 Thums_EazyCommentSymbol = 0;
    qint32 ThumsMast_EstOpenMode = 0;  // 2 read-only
    std::vector<bool> Thums_HpOpenSet, Thums_MadoriHpOpenSet;
    std::vector<qint32> Thums_PhotoOpenSet, Thums_MadoriKaiinSet;

    // ---- records and selection
    cItemStruct& ThumbList() { return m_tree; }
    bool IsMultiSelected() const;
    qint32 IsMultiSelectCount() const;
    // The current item's record key ("" when none); setting one makes that item the
    // only selected one and scrolls it into view.
    QString selected() const;
    void setSelected(const QString& key);
    QStringList SelectedThumbs() const;

    // ---- operations
    bool Append(const QString& path, qint32 number, qint32 slot, const QString& caption);
    bool Delete(bool skipConfirmation);
    void AllSelect();
    void ReverceSelect();
    void Refresh();
    void DataClear();
    // Draws the thumbnail of one page (-1: ask when the file has several; the page used
    // is written back) on the canvas (Canvas()).
    bool CreateThumb(const QString& path, int areaWidth, int areaHeight, int& page, const QString& caption);
    const QImage& Canvas() const { return m_canvas; }

    // A record key from a list key (every "l" removed).
    static QString recordKey(const QString& listKey);

    // ---- dropped files
    // Imports image files (paths of this machine) into the next free slots of the kind
    // shown; the slots saved are remembered with the first file's folder and reported
    // to the owner. Refused in read-only mode and without files. The slots saved.
    QList<qint32> DropFiles(const QStringList& files);
    // The website flag / member value a new image of the slot gets: the owner's arrays at
    // order - 1, beyond them the property's values.
    bool GetHpOpenFlag(qint32 slot) const;
    qint32 GetMemberOpenValue(qint32 slot) const;
    // Writes [ImageFolder] ImgFdr<slot> of the user's SysEnv.ini as FolderRegMode says.
    static void SaveImageFolder(const QList<qint32>& slotList, const QString& folder);
    // The slot of a position on a page of the image strip (page 0: the position itself,
    // else page x 5 + 4 + position); beyond 16 bits: VbError 6.
    static qint16 SlideImageIndex(qint16 page, qint16 position);

signals:
    void PictMastThumbClick(const QString& key, const QString& text, const QString& tag);
    void DblClick();
    void ThumbChangeCount(int count);
    // keyCode may be set to 0 to swallow the key.
    void KeyDown(int& keyCode, int shift);
    void MouseUp(int button, int shift, int x, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool RegisterThumb(const QString& path, qint32 number, qint32 slot, const QString& caption);
    QListWidgetItem* AddListItem(const std::shared_ptr<cGroupItem>& record);
    void ClearListItems();
    QListWidgetItem* itemByKey(const QString& listKey) const;
    void deleteRows(const QList<qint32>& slotList);
    // The end of a deletion, also after a failure: the owner hears of the slots deleted,
    // the list is rebuilt and the item at firstPosition (1-based) selected.
    void finishDelete(const QList<qint32>& slotList, int firstPosition);
    // Remembers the drop's folder for the saved slots and tells the owner of them.
    void reportDropped(const QList<qint32>& saved, const QString& firstFile);
    // The list's item click: byKey when the keys chose the item (the button rule is the
    // mouse's).
    void itemPressed(QListWidgetItem* item, bool byKey);
    void listClicked();
    void doubleClickRule();
    static QStringList localFiles(const QMimeData* data);

    QPointer<QListWidget> m_list;
    IThumsOwner* m_owner = nullptr;
    cItemStruct m_tree;
    QHash<QString, QImage> m_pictures;  // "i" + Key -> canvas as drawn
    QImage m_canvas;
    int m_LastButton = 0;
    QString m_LastKey;
    bool m_pressOnCurrent = false;  // the last press was on the item already current
    bool m_keyInput = false;        // the last input was a key, not a press
};
