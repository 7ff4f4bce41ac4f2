#pragma once
// The members both editor modes keep for IDrawEdit, the tool and status-bar look-ups
// and the placing of a new picture object.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

#include "sheet/IDrawEdit.h"

class QAction;

class DrawEditBase : public IDrawEdit {
public:
    ~DrawEditBase() override;

    void setSourceActiveToolBars(QWidget* toolbars) override { m_toolbars = toolbars; }
    void setSourceForm(QWidget* form) override { m_form = form; }
    void setSourceDrawObject(cDrawObject* objects) override { m_objects = objects; }
    void setSourceDrawItem(const std::shared_ptr<cDrawItem>& item) override { m_current = item; }
    void setSourceImageKit(cImageKit* kit) override { m_imageKit = kit; }
    void setColorFile(const QString&) override {}
    QString DefaultCharaSet() const override { return m_defaultCharaSet; }
    void setDefaultCharaSet(const QString& path) override { m_defaultCharaSet = path; }
    void setOwnerFormhWnd(qint32) override {}
    void setAspect(bool) override {}
    bool Relocate() const override { return m_relocate; }
    void setRelocate(bool v) override { m_relocate = v; }
    bool FstLocate() const override { return m_fstLocate; }
    void setFstLocate(bool v) override { m_fstLocate = v; }
    bool SaveReturn() const override { return false; }
    void setSaveReturn(bool) override {}
    bool RefreshEvent() const override { return m_refreshEvent; }
    void setRefreshEvent(bool v) override { m_refreshEvent = v; }
    void setEdition(const QString&) override {}
    void setDispCode(const QString&) override {}
    void setNumber(qint32) override {}
    void setClass(qint32) override {}
    void setUpload(const QList<qint16>&) override {}
    void setImageMember(const QList<qint32>&) override {}

    // A click of the editor's toolbar; the editor gets the same click and each acts
    // only on the tools it handles.
    virtual void ToolClick(const QString& toolKey) {}
    // The editor closes: the mode's own clean-up.
    virtual void EndEdit() {}

    // The window that opened the editor (told of a saved sheet).
    void setOwnerWindow(QWidget* window) { m_ownerWindow = window; }
    // Whether two layouts agree object by object (type, font or file, place; a text's
    // size, text, colour and styles; a picture's name, slot and size). Order counts.
    static bool SameLayout(const cDrawObject& a, const cDrawObject& b);

    // The object selected last (null after a picture was placed).
    std::shared_ptr<cDrawItem> SourceDrawItem() const { return m_current; }

protected:
    IDrawEditOwner* owner() const;
    // The toolbar's tool of that key; null when there is none.
    QAction* tool(const QString& key) const;
    void setStatusPanel(const QString& key, const QString& text) const;
    // Sets a two-state tool; the click this raises reaches the editor and the mode.
    void setToolState(const QString& key, bool on);
    bool toolOn(const QString& key) const;
    // The picture's pixel size through the imaging wrapper; false when it cannot be read.
    bool pictureSize(const QString& file, qint32& width, qint32& height) const;
    // Adds a picture object at (left, top) twips with the size of width x height pixels
    // (a third of it when reduce and it is large), puts it on top and clears FstLocate.
    // Its source rectangle starts at (left, top) when sourceAtPlace, else at the corner.
    void placePicture(const QString& name, qint32 slot, const QString& file, qint32 width, qint32 height, float left,
                      float top, bool reduce, bool logo, bool sourceAtPlace = false);
    // After a saved layout was placed again: each picture takes its saved rectangle (the last
    // saved picture of its number; a text's number is its key and is not matched), then the
    // owner repaints.
    void restoreSavedRects(const cDrawObject& saved);

    QPointer<QWidget> m_toolbars;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_ownerWindow;
    cDrawObject* m_objects = nullptr;
    std::shared_ptr<cDrawItem> m_current;
    cImageKit* m_imageKit = nullptr;
    QString m_defaultCharaSet;
    bool m_relocate = false;
    bool m_fstLocate = false;
    bool m_refreshEvent = false;
};
