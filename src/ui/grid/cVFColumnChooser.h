#pragma once
// The column chooser: a panel with a one-column check list that pops up inside a
// list grid (the target) and shows or hides its columns. The window creates the four
// controls and binds them; from then on the class opens and closes the panel itself:
//
//     m_chooser.setTargetVSFlexGridL(fgSceduleList);
//     m_chooser.setSourceVSFlexGridL(fgColumnChooser);
//     m_chooser.setSourcePanel(pnColumnChooser);
//     m_chooser.setSourceButton(pbChooserClose);
//     auto item = m_chooser.ChooseItems().Add(QString(), QStringLiteral("予定日"));
//     item->setNumber(column); item->setVisible(true); item->setFlags(-1);
//
// A right press on the target's top-left cell opens the panel there, rebuilt from
// ChooseItems; ticking or unticking an entry (left button released over the list)
// shows or hides its column (Number) at once and sets its Visible. Any other press on
// the target, the close button, and a change of the target's current cell or scroll
// position close the panel. Entries are listed when their Flags is True (-1).
// The chooser list uses the grid's data rows from 1 in its one data column; its fixed
// row and column are hidden.

#include <QObject>
#include <QPointer>
#include <memory>

#include "ui/grid/cGroupItems.h"

class FlexGrid;
class QAbstractButton;
class QWidget;

class cVFColumnChooser : public QObject {
    Q_OBJECT
public:
    explicit cVFColumnChooser(QObject* parent = nullptr);
    ~cVFColumnChooser() override;

    void setTargetVSFlexGridL(FlexGrid* grid);
    // Sets the list to no data rows and two data columns.
    void setSourceVSFlexGridL(FlexGrid* list);
    void setSourcePanel(QWidget* panel);
    void setSourceButton(QAbstractButton* button);

    // The entries, shared with the caller.
    cGroupItems& ChooseItems() { return *m_items; }
    std::shared_ptr<cGroupItems> ChooseItemsRef() const { return m_items; }
    void setChooseItems(std::shared_ptr<cGroupItems> items) { m_items = std::move(items); }
    // A new empty collection.
    void Reset() { m_items = std::make_shared<cGroupItems>(); }
    // Rebuilds the list from ChooseItems; nothing when there is no entry.
    void Refresh();

private:
    void targetMouseDown(int button, int shift, int x, int y, bool& cancel);
    void listMouseUp(int button, int shift, int x, int y);
    void close();

    QPointer<FlexGrid> m_target;
    QPointer<FlexGrid> m_list;
    QPointer<QWidget> m_panel;
    QPointer<QAbstractButton> m_button;
    std::shared_ptr<cGroupItems> m_items = std::make_shared<cGroupItems>();
    QList<QMetaObject::Connection> m_targetLinks, m_listLinks, m_buttonLinks;
};
