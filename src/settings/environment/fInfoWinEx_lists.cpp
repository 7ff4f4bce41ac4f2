// The three master list grids of the environment window (special categories,
// contact statuses, features): their columns, fills, list commands and shortcuts, and
// the icon and flyer cells of the feature list. Every command changes the window's
// trees only; the save writes them.
#include "settings/environment/fInfoWinEx.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include "core/config/cImageObject.h"
#include "core/dialogs/dItemsEdit.h"
#include "platform/dialogs/FileChooser.h"
#include "platform/dialogs/MessageService.h"
#include "settings/environment/FeatureIcons.h"
#include "platform/os/AppEnv.h"
#include "settings/environment/MasterTrees.h"
#include "ui/grid/FlexGrid.h"
#include "ui/grid/cItemStruct.h"
#include "ui/grid/mVSFlex.h"

namespace {

// ListAdd holds this limit against ValidActionCount of the selected group, so it applies to one
// group and not to the whole list.
constexpr int kMaxItems = 200;
// The message in ToggleFlyerFlag spells this number out in its text, so the two have to be changed
// together.
constexpr int kMaxFlyers = 36;
const QString kCrLf = QStringLiteral("\r\n");
const QString kConverted = QStringLiteral("「、」は使用できないため、「，」に変換しました。");

// The widget names and texts in which the three lists differ, so that one set of commands can
// serve them all. The strings are UTF-8 and go through u8() before they are shown.
struct ListDef {
    const char* grid;
    const char* add;
    const char* edit;
    const char* del;
    const char* up;
    const char* down;
    const char* addTitle;
    const char* editTitle;
    const char* delTitle;
    const char* nameHeader;
    // Decides whether setUpListGrids creates the Visible column. fillList and ListAdd decide by
    // list != ListContact whether to supply that cell, so the two must agree, or the cells after
    // it land in the wrong columns.
    bool hasVisible;
};

// Indexed directly by MasterList, so the rows must stay in the order of its values: special
// categories, contact statuses, features.
const ListDef kLists[] = {
    {"vfSyumokuList", "pbSyumokuAdd", "pbSyumokuEdit", "pbSyumokuDel", "pbSyumokuUp", "pbSyumokuDown", "特選項目追加",
     "特選項目変更", "特選項目削除", "特選名称", true},
    {"vfCustmerList", "pbCustmerAdd", "pbCustmerEdit", "pbCustmerDel", "pbCustUP", "pbCustDown", "接客状況追加",
     "接客状況項目変更", "接客状況項目削除", "状況名称", false},
    {"vfTokusyokuList", "pbTokusyokuAdd", "pbTokusyokuEdit", "pbTokusyokuDel", "pbTokusyokuUp", "pbTokusyokuDown",
     "特色項目追加", "特色項目変更", "特色項目削除", "特色名称", true},
};

QString u8(const char* s) { return QString::fromUtf8(s); }

// Columns are looked up by key because their positions differ: Tag is column 3 in the lists with a
// Visible column, but column 2 in the contact list.
int col(const FlexGrid* grid, const char* key) { return grid->ColIndex(QLatin1String(key)); }

QString boolText(bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); }

// The mark on the Name cell of an entry added since the window opened.
QPixmap newItemPicture() {
    // Drawn once, on the first call, and then shared. A pixmap needs the running application
    // object, so it must not be built as a plain global.
    static const QPixmap picture = [] {
        QPixmap p(12, 12);
        p.fill(Qt::transparent);
        QPainter painter(&p);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(200, 90, 0));
        painter.setBrush(QColor(255, 150, 30));
        painter.drawEllipse(1, 1, 10, 10);
        return p;
    }();
    return picture;
}

// The one local file of a drag, when there is exactly one and its name ends in ".ico".
QString droppedIcon(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls[0].isLocalFile())
        return {};
    const QString path = urls[0].toLocalFile();
    // Only the name is judged here, which is cheap enough for each drag move. The content is
    // tested in SetTokusyokuIcon, after the drop.
    return path.endsWith(QStringLiteral(".ico"), Qt::CaseInsensitive) ? path : QString();
}

} // namespace

FlexGrid* fInfoWinEx::listGrid(MasterList list) const { return child<FlexGrid>(u8(kLists[list].grid)); }

// Returns a reference to the window's own tree, so what the commands change through it is what the
// next fill shows.
cItemStruct& fInfoWinEx::listTree(MasterList list) {
    return list == ListTokusen ? m_tokusen : list == ListContact ? m_contact : m_tokusyoku;
}

// Must run once, after the grids and buttons exist. The connections are lambdas that pile up on a
// second run, and one click on an add button would then open the dialog twice.
void fInfoWinEx::setUpListGrids() {
    for (int l = 0; l < 3; ++l) {
        const ListDef& d = kLists[l];
        FlexGrid* grid = listGrid(MasterList(l));
        // This key order is the layout that fillList and ListAdd follow when they join their
        // cells. A column added here must be added in both of those too.
        QStringList keys{QStringLiteral("Count"), QStringLiteral("Name")};
        if (d.hasVisible)
            keys << QStringLiteral("Visible");
        keys << QStringLiteral("Tag") << QStringLiteral("Key") << QStringLiteral("Index") << QStringLiteral("Number")
             << QStringLiteral("Order");
        // Row 0 is the header, so Rows() == 1 means an empty list throughout this code, and
        // entries start at row 1.
        grid->setRows(1);
        grid->setCols(int(keys.size()));
        for (int c = 0; c < keys.size(); ++c) {
            grid->setColKey(c, keys[c]);
            grid->setTextMatrix(0, c, QString());
        }
        grid->setTextMatrix(0, 1, u8(d.nameHeader));
        grid->setEditable(0);
        grid->setAllowUserResizing(FlexGrid::ResizeBoth);
        if (l != ListTokusen) {
            grid->setColWidth(0, 480);
            grid->setColWidth(1, 2895);
            for (const char* k : {"Tag", "Key", "Index", "Number", "Order"})
                grid->setColWidth(col(grid, k), 900);
        }
        if (l == ListTokusyoku) {
            grid->setTextMatrix(0, col(grid, "Visible"), QStringLiteral("チラシ表示"));
            grid->setColWidth(col(grid, "Visible"), 1005);
            grid->setColDataType(col(grid, "Visible"), FlexGrid::DTBoolean);
            grid->setTextMatrix(0, col(grid, "Tag"), QStringLiteral("アイコン"));
            grid->setColWidth(col(grid, "Tag"), 810);
            grid->setColAlignment(1, 1);
            grid->viewport()->setAcceptDrops(true);
            // Drag and drop events arrive at the viewport and key events at the grid itself, so
            // the feature list needs the filter on both.
            grid->viewport()->installEventFilter(this);
            // A press on the header row or the count column does nothing, whatever the right.
            connect(grid, &FlexGrid::BeforeMouseDown, this, [grid](int, int, int, int, bool& cancel) {
                if (grid->MouseRow() == 0 || grid->MouseCol() == 0)
                    cancel = true;
            });
            // Only the icon cell edits, and only as its "..." button that opens the icon
            // dialog; what is typed into it is dropped.
            grid->setEditable(2);
            grid->setColComboList(col(grid, "Tag"), QStringLiteral("..."));
            // Without m_right even the icon button stays shut; for a user with the right, the Tag
            // column below the header is the one place where editing may start.
            connect(grid, &FlexGrid::BeforeEdit, this, [this, grid](int row, int c, bool& cancel) {
                if (!m_right || row == 0 || c == 0 || grid->ColKey(c) != u"Tag")
                    cancel = true;
            });
            connect(grid, &FlexGrid::ValidateEdit, this, [](int, int, const QString&, bool& cancel) { cancel = true; });
            connect(grid, &FlexGrid::CellButtonClick, this, [this](int row, int c) { ChooseTokusyokuIcon(row, c); });
        }
        grid->installEventFilter(this);
        // Captured by value in the lambdas below. The loop counter is gone by the time a button is
        // clicked.
        const MasterList list = MasterList(l);
        connect(child<QPushButton>(u8(d.add)), &QPushButton::clicked, this, [this, list] { ListAdd(list); });
        connect(child<QPushButton>(u8(d.edit)), &QPushButton::clicked, this, [this, list] { ListRename(list); });
        connect(child<QPushButton>(u8(d.del)), &QPushButton::clicked, this, [this, list] { ListDelete(list); });
        connect(child<QPushButton>(u8(d.up)), &QPushButton::clicked, this, [this, list] { ListMove(list, true); });
        connect(child<QPushButton>(u8(d.down)), &QPushButton::clicked, this, [this, list] { ListMove(list, false); });
        connect(grid, &FlexGrid::DblClick, this, [this, list] { ListDblClick(list); });
        connect(grid, &FlexGrid::BeforeUserResize, this, [](int row, int c, bool& cancel) {
            if (c == 0 || row == 0)
                cancel = true;
        });
        if (l == ListTokusyoku)
            connect(grid, &FlexGrid::Click, this, [this] { TokusyokuList_Click(); });
    }
}

// Rebuilds the grid from one group of the tree. A group number without a match leaves just the
// header row, and the column hiding and colours are still applied.
void fInfoWinEx::fillList(MasterList list, int group) {
    FlexGrid* grid = listGrid(list);
    if (grid == nullptr)
        return;
    // Painting stays off until the last line, so the rows do not flicker in one by one. A return
    // added in between would leave the grid frozen.
    grid->setRedraw(0);
    grid->setRows(1);
    const auto g = listTree(list).GroupItems().findItem(0, QString::number(group));
    if (g) {
        for (const auto& e : g->SubItems()) {
            // Action is a set of bits: ListRename and the flyer switch set 1, ListAdd sets 2,
            // ListDelete sets 4. A value of 4 or more is therefore a deleted entry, which stays in
            // the tree but is not shown.
            if (e->Action() >= 4)
                continue;
            // The cells begin with the name; the count column is not supplied, because
            // RenumberListRows writes it once the rows are sorted.
            QStringList cells{e->Name()};
            if (list != ListContact)
                cells << boolText(e->Visible());
            // A feature's tag holds the path of its icon file, so its cell gets no text and shows
            // the picture set below instead.
            cells << (list == ListTokusyoku ? QString() : e->Tag()) << e->Key() << QString::number(e->Index())
                  << QString::number(e->Number()) << QString::number(e->Order());
            const int row = grid->AddItem(cells.join(u'\t'));
            if ((e->Action() & 2) != 0)
                grid->setCellPicture(row, 1, newItemPicture(), 1);  // left, vertically centred
            if (list == ListTokusyoku) {
                grid->setCellChecked(row, col(grid, "Visible"), e->Visible() ? FlexGrid::Checked : FlexGrid::Unchecked);
                if (!e->Tag().isEmpty())
                    grid->setCellPicture(row, col(grid, "Tag"), FeatureIcons::MakeIconPicture(e->Tag()), 4);
            }
        }
    }
    // With no entries there is no row 1 to select, so both steps are skipped.
    if (grid->Rows() > 1) {
        grid->Sort(col(grid, "Order"), FlexGrid::SortAscending);
        grid->Select(1, 1);
    }
    // Hidden but needed: GetRowSubItem reads the Key cell to get from a row back to its entry, and
    // the sort above uses Order.
    for (const char* k : {"Key", "Index", "Number", "Order"})
        grid->setColHidden(col(grid, k), true);
    if (list == ListTokusen) {
        grid->setColHidden(col(grid, "Visible"), true);
        grid->setColHidden(col(grid, "Tag"), true);
    } else if (list == ListContact) {
        grid->setColHidden(col(grid, "Tag"), true);
    } else {
        // Group 2 of the features shows neither the flyer mark nor the icon, so both columns
        // disappear for it and return for the other groups.
        grid->setColHidden(col(grid, "Visible"), group == 2);
        grid->setColHidden(col(grid, "Tag"), group == 2);
    }
    const int white = 0xFFFFFF;
    // Red sits in the lowest byte and blue in the third, so this is 0xCAFFFF, not the 0xFFFFCA
    // that a QColor would call the same yellow.
    const int yellow = 255 | (255 << 8) | (202 << 16);  // RGB(255, 255, 202)
    // Group 0 starts with a white row followed by a yellow one; the other groups start with
    // yellow, so a change of group is visible at once. The contact list is left out because
    // FillJokyoList admits only groups from 10 up, and it would otherwise always be swapped.
    const bool swapped = list != ListContact && group != 0;
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, swapped ? QColor(255, 255, 202) : QColor(Qt::white));
    grid->setPalette(pal);
    grid->setBackColorAlternate(swapped ? white : yellow);
    RenumberListRows(grid);
    if (list != ListTokusen)
        AutoSizeList(grid, 1);
    grid->setRedraw(1);
}

void fInfoWinEx::FillTokusenList(int kind) {
    if (kind >= 0)
        fillList(ListTokusen, kind);
}

void fInfoWinEx::FillTokusyokuList(int kind) {
    if (kind >= 0)
        fillList(ListTokusyoku, kind);
}

// Contact groups are numbered from 10, so a smaller value is ignored and the list keeps what it
// shows. The other two lists accept numbers from 0.
void fInfoWinEx::FillJokyoList(int group) {
    if (group >= 10)
        fillList(ListContact, group);
}

// Finds the group from the selected tree node, not from the grid. The node must have a grandparent
// and hang directly under the given list's node, so with another page selected the result is null
// and the commands do nothing.
std::shared_ptr<cGroupItem> fInfoWinEx::GetSelectedKindGroup(cItemStruct& tree, const QString& listNode) const {
    QTreeWidgetItem* node = m_tree ? m_tree->currentItem() : nullptr;
    if (node == nullptr || node->parent() == nullptr || node->parent()->parent() == nullptr)
        return nullptr;
    if (node->parent() != m_nodes.value(listNode))
        return nullptr;
    // The role after Qt::UserRole carries the group number as text, the same form in which
    // fillList looks a group up.
    const QString tag = node->data(0, Qt::UserRole + 1).toString();
    return tag.isEmpty() ? nullptr : tree.GroupItems().findItem(0, tag);
}

// Status groups lie one level higher than the kinds: the node must have a parent but no
// grandparent, so a node at the kinds' depth is never taken for a status.
std::shared_ptr<cGroupItem> fInfoWinEx::GetSelectedStatusGroup(cItemStruct& tree) const {
    QTreeWidgetItem* node = m_tree ? m_tree->currentItem() : nullptr;
    if (node == nullptr || node->parent() == nullptr || node->parent()->parent() != nullptr)
        return nullptr;
    const QString tag = node->data(0, Qt::UserRole + 1).toString();
    return tag.isEmpty() ? nullptr : tree.GroupItems().findItem(0, tag);
}

// The answer depends on the current tree node, so a command is right only while the grid shows the
// group of that node. Refill the grid whenever the selection changes.
std::shared_ptr<cGroupItem> fInfoWinEx::listGroup(MasterList list) {
    if (list == ListContact)
        return GetSelectedStatusGroup(m_contact);
    return GetSelectedKindGroup(listTree(list),
                                list == ListTokusen ? QStringLiteral("Estate_Syumoku") : QStringLiteral("Estate_Tokusyoku"));
}

// Reads the grid's current row, so a caller working on another row has to set it first. A null
// group, the header row or an empty key all give null, which lets callers pass the result of
// listGroup on without testing it.
std::shared_ptr<cSubItem> fInfoWinEx::GetRowSubItem(const std::shared_ptr<cGroupItem>& group, FlexGrid* grid) const {
    if (!group || grid == nullptr || grid->Row() < 1 || grid->Row() >= grid->Rows())
        return nullptr;
    const QString key = grid->TextMatrix(grid->Row(), col(grid, "Key"));
    return key.isEmpty() ? nullptr : group->SubItems().findItem(0, key);
}

// The count is just the row position and is stored nowhere else, so it has to be rewritten after
// each add, delete, move or fill.
void fInfoWinEx::RenumberListRows(FlexGrid* grid) {
    if (grid == nullptr || grid->Rows() <= 1)
        return;
    // The earlier state is put back instead of a fixed 1, because fillList and ListAdd call this
    // with painting off and must keep it off until they finish.
    const int redraw = grid->Redraw();
    grid->setRedraw(0);
    for (int r = 1; r < grid->Rows(); ++r)
        grid->setTextMatrix(r, 0, QString::number(r));
    grid->setRedraw(redraw);
}

// Mode 0 fits the column widths, 1 sets the row heights and 2 does both.
void fInfoWinEx::AutoSizeList(FlexGrid* grid, int mode) {
    if (grid == nullptr || grid->Rows() <= 1)
        return;
    const int redraw = grid->Redraw();
    grid->setRedraw(0);
    if (mode == 0 || mode == 2)
        grid->AutoSize(0, grid->Cols() - 1);
    if (mode == 1 || mode == 2) {
        const int tag = col(grid, "Tag");
        // A row with a picture in its Tag cell becomes 540 high to hold the icon; any other row
        // gets -1, which also undoes the height once an icon has been removed.
        for (int r = 1; r < grid->Rows(); ++r)
            grid->setRowHeight(r, grid->CellPicture(r, tag).isNull() ? -1 : 480 + 60);
    }
    grid->setRedraw(redraw);
}

// ---- list commands

void fInfoWinEx::ListAdd(MasterList list) {
    const ListDef& d = kLists[list];
    FlexGrid* grid = listGrid(list);
    const auto group = listGroup(list);
    if (!group)
        return;
    cSubItems& items = group->SubItems();
    // Tested before the dialog opens, so the user does not type a name that could not be stored.
    // With 199 valid entries one more is accepted, with 200 none.
    if (items.ValidActionCount() >= kMaxItems) {
        MsgBox::show(QStringLiteral("最大登録数は ") + QString::number(kMaxItems) + QStringLiteral(" 個までです。") + kCrLf
                         + QStringLiteral("これ以上追加できません。"),
                     MsgBox::vbInformation, u8(d.addTitle), this);
        grid->setFocus();
        return;
    }
    QString name;
    dItemsEdit dialog(this);
    // Zero means the name was accepted. The dialog receives the group's entries along with the
    // title, and the name comes back through the first argument.
    if (dialog.ShowDlg(name, items, u8(d.addTitle)) != 0) {
        grid->setFocus();
        return;
    }
    // Noted before the replacement, because afterwards the mark is gone and the notice at the end
    // could no longer be decided. Special categories keep the mark as typed.
    const bool comma = list != ListTokusen && name.contains(u'、');
    if (list != ListTokusen)
        name.replace(u'、', u'，');
    if (list == ListTokusyoku)
        ImageObject().setSymbolIndex(group->Number());
    // Both maxima are read before Add, so the new entry cannot influence its own number. If the
    // highest number is 5, the new entry gets 6.
    const int number = items.MaxProperty(0) + 1;
    const int order = items.MaxProperty(1) + 1;
    const auto e = items.Add(QString::number(items.MaxProperty(2) + 1), QString());
    e->setName(name);
    e->setNumber(number);
    e->setOrder(order);
    // A new feature starts off the flyer, so adding one never uses up a place under the flyer
    // limit. The unchecked cell set further down has to match this.
    e->setVisible(list != ListTokusyoku);
    e->setTag(QString());
    // Bit 2 marks the entry as new. It makes fillList draw the orange mark again after a refill
    // and lets ListDelete drop the entry outright.
    e->setAction(e->Action() | 2);
    e->setValue(false);
    e->setFlags(0);
    e->setUsing(0);

    // Appends just the new row instead of refilling, so the cells must be in the same order as in
    // fillList. The new entry has the highest order, so the bottom is its sorted place too.
    grid->setRedraw(0);
    QStringList cells{e->Name()};
    if (list != ListContact)
        cells << boolText(e->Visible());
    cells << QString() << e->Key() << QString::number(e->Index()) << QString::number(e->Number())
          << QString::number(e->Order());
    const int row = grid->AddItem(cells.join(u'\t'));
    if (list == ListTokusyoku)
        grid->setCellChecked(row, col(grid, "Visible"), FlexGrid::Unchecked);
    grid->setCellPicture(row, 1, newItemPicture(), 1);  // left, vertically centred
    grid->Select(row, 1);
    RenumberListRows(grid);
    grid->ShowCell(row, 1);
    grid->setRedraw(1);
    // The count at the tree node is refreshed after the tree has changed, and it relies on the
    // current node being the one whose group was edited.
    RefreshNodeCount(m_tree->currentItem(), listTree(list));
    if (comma)
        MsgBox::show(kConverted, MsgBox::vbInformation, u8(d.editTitle), this);
    grid->setFocus();
}

void fInfoWinEx::ListRename(MasterList list) {
    const ListDef& d = kLists[list];
    FlexGrid* grid = listGrid(list);
    if (grid->Rows() <= 1)
        return;
    const auto group = listGroup(list);
    const auto e = GetRowSubItem(group, grid);
    if (!e)
        return;
    // Kept apart from name, which the dialog overwrites; the comparisons below and the stored
    // earlier name need the old text.
    const QString current = e->Name();
    QString name = current;
    dItemsEdit dialog(this);
    if (dialog.ShowDlg(name, group->SubItems(), u8(d.editTitle)) != 0) {
        grid->setFocus();
        return;
    }
    if (name == current)
        return;
    // Only the special categories ask again, with No as the default button, since the prompt has
    // to say that names shown on the home page do not follow the change.
    if (list == ListTokusen
        && MsgBox::show(QStringLiteral("この特選項目名 [ ") + current + QStringLiteral(" ] を [ ") + name
                            + QStringLiteral(" ] に変更します。よろしいですか？") + kCrLf + kCrLf
                            + QStringLiteral("（ホームページのトップページ等の表示名称は変更されません。）"),
                        MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, u8(d.editTitle), this)
               != MsgBox::vbYes) {
        grid->setFocus();
        return;
    }
    const bool comma = list != ListTokusen && name.contains(u'、');
    if (list != ListTokusen)
        name.replace(u'、', u'，');
    // Example: the stored name is "A，B" and the user types "A、B". The first comparison sees a
    // difference, the conversion turns the text back into "A，B", and nothing is left to change, so
    // the entry is not marked as changed.
    if (comma && name == current) {
        // Only the converted mark differed: the stored name stays as it is.
        MsgBox::show(kConverted, MsgBox::vbInformation, u8(d.editTitle), this);
        grid->setFocus();
        return;
    }
    if (comma) {
        // The dialog saw the name before the conversion; the converted name must be free too.
        for (const auto& other : group->SubItems()) {
            // The entry itself and deleted entries do not block a name, and spaces around the
            // names are ignored.
            if (other != e && other->Action() < 4 && other->Name().trimmed() == name.trimmed()) {
                MsgBox::show(QStringLiteral("既に同じ名称が登録されています。"), MsgBox::vbExclamation, u8(d.editTitle), this);
                grid->setFocus();
                return;
            }
        }
    }
    // Only the first rename fills this: after A to B to C it still holds A, the name from before
    // the renames.
    if (list == ListTokusyoku && e->BeforeName().isEmpty())
        e->setBeforeName(current);
    e->setName(name);
    // The bit is added, not assigned, so an entry that is new (2) becomes 3 and is still known as
    // new.
    e->setAction(e->Action() | 1);
    grid->setTextMatrix(grid->Row(), 1, name);
    if (comma)
        MsgBox::show(kConverted, MsgBox::vbInformation, u8(d.editTitle), this);
    grid->setFocus();
}

void fInfoWinEx::ListDelete(MasterList list) {
    const ListDef& d = kLists[list];
    FlexGrid* grid = listGrid(list);
    if (grid->Rows() <= 1)
        return;
    const auto group = listGroup(list);
    const auto e = GetRowSubItem(group, grid);
    if (!e)
        return;
    QString prompt;
    if (list == ListTokusen)
        prompt = QStringLiteral("この特選項目 [ ") + e->Name() + QStringLiteral(" ] を削除します。よろしいですか？") + kCrLf + kCrLf
                 + QStringLiteral("（ホームページのトップページ等にリンク切れが起こる可能性があります。）");
    else if (list == ListContact)
        prompt = QStringLiteral("この接客状況項目 [ ") + e->Name() + QStringLiteral(" ] を削除します。") + kCrLf + kCrLf
                 + QStringLiteral("よろしいですか？");
    else
        prompt = QStringLiteral("この特色項目 [ ") + e->Name() + QStringLiteral(" ] を削除します。よろしいですか？");
    if (MsgBox::show(prompt, MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, u8(d.delTitle), this)
        != MsgBox::vbYes) {
        grid->setFocus();
        return;
    }
    // The row is moved to the end and then cut off by lowering the row count. With four entries
    // and row 2 deleted, it goes to row 4, Rows() drops from 5 to 4, and the former row 3 is now
    // row 2 and gets selected. Deleting row 4 selects min(4, 3) = 3.
    const int row = grid->Row();
    grid->setRowPosition(row, grid->Rows() - 1);
    grid->setRows(grid->Rows() - 1);
    if (grid->Rows() > 1) {
        const int r = std::min(row, grid->Rows() - 1);
        grid->Select(r, 1);
        grid->ShowCell(r, 1);
    }
    e->setAction(e->Action() | 4);
    // The icon has its own state in Using, apart from Action. The 4 is the value
    // RemoveTokusyokuIcon also uses for an entry whose Flags are set.
    if (list == ListTokusyoku && e->Flags() != 0)
        e->setUsing(4);
    // 4 and 5 are entries that were there before, unchanged or changed, and they stay in the tree
    // marked as deleted. 6 and 7 also carry the bit for new, so the entry was added in this window
    // and can vanish without a trace. The local pointer keeps it alive during the removal.
    if (e->Action() > 5)
        group->SubItems().Remove(e->Key());
    RenumberListRows(grid);
    RefreshNodeCount(m_tree->currentItem(), listTree(list));
    grid->setFocus();
}

void fInfoWinEx::ListMove(MasterList list, bool up) {
    FlexGrid* grid = listGrid(list);
    const int row = grid->Row();
    // With three entries Rows() is 4: row 1 cannot go up, row 3 cannot go down, and the header row
    // is never moved or swapped with an entry.
    if (grid->Rows() <= 1 || row < 1 || row >= grid->Rows() || (up && row == 1) || (!up && row == grid->Rows() - 1))
        return;
    const auto group = listGroup(list);
    if (!group)
        return;
    // The helper gets the tree's entries as well as the grid, because the order has to change in
    // both; moving the grid row alone would be lost at the next fill.
    if (up)
        mVSFlex::MoveRowUp(group->SubItems(), *grid, row, row);
    else
        mVSFlex::MoveRowDown(group->SubItems(), *grid, row, row);
    if (grid->Row() >= 1)
        grid->ShowCell(grid->Row(), 1);
    // The count cells belong to positions, not to entries, so they are written anew after the
    // swap.
    RenumberListRows(grid);
}

// The current column decides what a key means: Insert adds an entry on the name but chooses an
// icon on the icon cell. An empty list answers no key at all, Insert included.
void fInfoWinEx::ListKeyUp(MasterList list, int keyCode) {
    FlexGrid* grid = listGrid(list);
    if (!m_right || grid->Rows() <= 1)
        return;
    const QString column = grid->ColKey(grid->Col());
    if (column == u"Name") {
        if (keyCode == Qt::Key_Insert)
            ListAdd(list);
        else if (keyCode == Qt::Key_F2)
            ListRename(list);
        else if (keyCode == Qt::Key_Delete)
            ListDelete(list);
        return;
    }
    if (list != ListTokusyoku)
        return;
    if (column == u"Tag") {
        if (keyCode == Qt::Key_Insert)
            ChooseTokusyokuIcon(grid->Row(), grid->Col());
        else if (keyCode == Qt::Key_Delete)
            RemoveTokusyokuIcon();
    } else if (column == u"Visible" && keyCode == Qt::Key_Space) {
        ToggleFlyerFlag();
    }
}

void fInfoWinEx::ListDblClick(MasterList list) {
    FlexGrid* grid = listGrid(list);
    // MouseRow is the row under the pointer, so a double click on the header does not rename
    // whichever entry happens to be selected.
    if (!m_right || grid->Rows() <= 1 || grid->MouseRow() < 1)
        return;
    const QString column = grid->ColKey(grid->Col());
    if (column == u"Name")
        ListRename(list);
}

// ---- feature icons and flyer flags

bool fInfoWinEx::IsIconInUse(const QString& path) {
    // Checks the path against the icon file name each feature has in the icon folder, built from
    // its kind and number. An entry's Tag plays no part, so a file is refused even if its feature
    // shows no icon at present.
    const QString want = AppEnv::nativePath(path);
    int kind = 0;
    for (const auto& group : m_tokusyoku.GroupItems()) {
        for (const auto& e : group->SubItems()) {
            const QString icon = AppEnv::nativePath(m_iconFolder + MasterTrees::featureIconName(kind, e->Number()));
            // Both sides are made absolute and compared without regard to case, so another
            // spelling of the same Windows path is still recognised.
            if (QFileInfo(icon).absoluteFilePath().compare(QFileInfo(want).absoluteFilePath(), Qt::CaseInsensitive) == 0)
                return true;
        }
        // The kind is the group's position in the tree, so it must advance for empty groups too;
        // otherwise the names built for the later groups would be wrong.
        ++kind;
    }
    return false;
}

// The common end of the chooser and the drop. It returns 0 only when the icon was stored and -1 in
// all other cases, on which ChooseTokusyokuIcon relies to remember the folder.
int fInfoWinEx::SetTokusyokuIcon(const QString& path, int row, int column) {
    FlexGrid* grid = listGrid(ListTokusyoku);
    const QString title = QStringLiteral("アイコン選択");
    if (row < 1 || column != col(grid, "Tag"))
        return -1;
    int result = -1;
    if (!path.isEmpty()) {
        if (IsIconInUse(path)) {
            MsgBox::show(QStringLiteral("そのアイコンは使用中のため選択できません。"), MsgBox::vbCritical, title, this);
            return -1;
        }
        if (FeatureIcons::CheckIconFile(path) != 0 || !QFile::exists(AppEnv::nativePath(path))) {
            MsgBox::show(QStringLiteral("ファイルのロードに失敗しました。") + kCrLf
                             + QStringLiteral("アイコンファイルではない可能性があります。"),
                         MsgBox::vbCritical, title, this);
        } else {
            // GetRowSubItem works on the current row, which after a drop need not be the row
            // passed in, so it is set first.
            grid->setRow(row);
            const auto e = GetRowSubItem(listGroup(ListTokusyoku), grid);
            if (!e)
                return -1;
            if (!e->Tag().isEmpty()
                && MsgBox::show(QStringLiteral("既にアイコンが登録されています。上書きしてもよろしいですか？"),
                                MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, title, this)
                       != MsgBox::vbYes)
                return -1;
            e->setTag(path);
            // Using records what happened to the icon: 1 when the entry's Flags are set, 2 when
            // they are 0. Action is left alone, so code that looks for changes has to consider
            // both values.
            e->setUsing(e->Flags() != 0 ? 1 : 2);
            grid->setCellPicture(row, column, FeatureIcons::MakeIconPicture(path), 4);
            result = 0;
        }
    }
    // Run after the picture is set, since the row height depends on whether the cell holds one.
    AutoSizeList(grid, 1);
    grid->viewport()->update();
    return result;
}

void fInfoWinEx::ChooseTokusyokuIcon(int row, int column) {
    FlexGrid* grid = listGrid(ListTokusyoku);
    if (!m_right || row < 1 || column != col(grid, "Tag"))
        return;
    const QString name = grid->TextMatrix(row, 1);
    // The window is locked while the chooser and any message are open. There must be no return
    // before it is enabled again, or the window would stay dead.
    setEnabled(false);
    FileChooser::OpenRequest request;
    request.title = name + QStringLiteral("のアイコン選択");
    // Starts in the folder of the last icon taken, and in the template folder until there is one.
    request.folder = m_lastIconFolder.isEmpty() ? AppEnv::nativePath(m_tempFolder) : m_lastIconFolder;
    request.filter = QStringLiteral("アイコン (*.ico)");
    const QString file = FileChooser::openFile(request, this);
    AppEnv::makeAppFolderCurrent();
    // The folder is remembered only if the icon was really stored; a refused or cancelled choice
    // keeps the earlier one.
    if (!file.isEmpty() && SetTokusyokuIcon(file, row, column) == 0)
        m_lastIconFolder = QFileInfo(file).absolutePath();
    setEnabled(true);
    // Focus comes after enabling, because a disabled widget cannot take it.
    grid->setFocus();
}

void fInfoWinEx::RemoveTokusyokuIcon() {
    FlexGrid* grid = listGrid(ListTokusyoku);
    const auto e = GetRowSubItem(listGroup(ListTokusyoku), grid);
    if (!e || e->Tag().isEmpty())
        return;
    if (MsgBox::show(QStringLiteral("このアイコンを削除します。よろしいですか？"),
                     MsgBox::vbYesNo | MsgBox::vbQuestion | MsgBox::vbDefaultButton2, QStringLiteral("アイコン削除"), this)
        != MsgBox::vbYes) {
        grid->setFocus();
        return;
    }
    e->setTag(QString());
    // With Flags at 0 the icon was set in this window only, so removing it returns to 0, as if it
    // had never been chosen. Otherwise 4 records the removal.
    e->setUsing(e->Flags() != 0 ? 4 : 0);
    // The empty picture makes AutoSizeList take the extra height away from the row.
    grid->setCellPicture(grid->Row(), col(grid, "Tag"), QPixmap(), 4);
    AutoSizeList(grid, 1);
    grid->viewport()->update();
    grid->setFocus();
}

// Counts the selected kind only, so the limit applies to each kind separately. Deleted entries do
// not count, and deleting one therefore frees a place.
int fInfoWinEx::CountFlyerIcons() {
    const auto group = listGroup(ListTokusyoku);
    if (!group)
        return 0;
    int n = 0;
    for (const auto& e : group->SubItems())
        n += e->Action() < 4 && e->Visible();
    return n;
}

void fInfoWinEx::ToggleFlyerFlag() {
    FlexGrid* grid = listGrid(ListTokusyoku);
    const int row = grid->Row();
    const int visible = col(grid, "Visible");
    if (!m_right || grid->Rows() <= 1 || row < 1 || grid->Col() != visible)
        return;
    const bool checked = grid->CellChecked(row, visible) == FlexGrid::Checked;
    // The limit matters only when switching on. With 36 marked, the next one is refused, but a
    // marked one can still be cleared.
    if (!checked && CountFlyerIcons() >= kMaxFlyers) {
        MsgBox::show(QStringLiteral("チラシ印刷に表示できるアイコンは各種別３６個までです。") + kCrLf
                         + QStringLiteral("これ以上選択できません。"),
                     MsgBox::vbCritical, QApplication::applicationDisplayName(), this);
        return;
    }
    // The check mark, the cell text and the entry are changed together; if one were left out, the
    // grid and the tree would disagree until the next fill.
    grid->setCellChecked(row, visible, checked ? FlexGrid::Unchecked : FlexGrid::Checked);
    grid->setTextMatrix(row, visible, boolText(!checked));
    if (const auto e = GetRowSubItem(listGroup(ListTokusyoku), grid)) {
        e->setVisible(!checked);
        e->setAction(e->Action() | 1);
    }
}

void fInfoWinEx::TokusyokuList_Click() {
    FlexGrid* grid = listGrid(ListTokusyoku);
    const int visible = col(grid, "Visible");
    // The pointer must be on the column as well as the selection. A click on the header or on
    // empty space would otherwise switch the entry that is still selected.
    if (grid->Col() == visible && grid->MouseRow() >= 1 && grid->MouseCol() == visible)
        ToggleFlyerFlag();
}

// Returns true when an event is dealt with here and must go no further, and false when it should
// take its normal way. It tells the three lists apart by comparing the watched object with each
// grid and its viewport.
bool fInfoWinEx::listEvent(QObject* watched, QEvent* event) {
    for (int l = 0; l < 3; ++l) {
        FlexGrid* grid = listGrid(MasterList(l));
        if (grid == nullptr)
            continue;
        if (watched == grid && event->type() == QEvent::KeyRelease) {
            ListKeyUp(MasterList(l), static_cast<QKeyEvent*>(event)->key());
            // The key release is passed on as well, so the grid's own handling is not cut off.
            return false;
        }
        if (l != ListTokusyoku || watched != grid->viewport())
            continue;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Enter and move events both derive from QDropEvent, so one cast covers the two.
            auto* drag = static_cast<QDropEvent*>(event);
            // The window comes to the front; near the list's edges the list scrolls.
            raise();
            activateWindow();
            // A drag that carries one icon file is taken in wherever it enters; whether it
            // may drop is decided row by row as it moves.
            if (!m_right || droppedIcon(drag->mimeData()).isEmpty()) {
                // True even though the drag is refused, so that the grid's own drag handling
                // cannot accept it after all.
                drag->ignore();
                return true;
            }
            const int y = drag->position().toPoint().y();
            const int last = grid->Rows() - 1;
            const int tag = col(grid, "Tag");
            // The view counts entries from 0 and the grid counts the header as row 0, so grid row
            // 3 is view row 2. The row heights and rowAt below need the same shift by one.
            const auto rowTop = [grid](int r) { return grid->rowViewportPosition(r - 1); };
            if (last >= 1) {
                const int top = grid->TopRow(), bottom = grid->BottomRow();
                // When the pointer is below the top edge of the last row in view and more rows
                // follow, the next one is brought in. Repeated moves at the edge thus scroll on
                // step by step.
                if (y > rowTop(bottom) && bottom < last)
                    grid->ShowCell(bottom + 1, tag);
                else if (y > rowTop(last) && rowTop(last) >= 0)
                    grid->ShowCell(last, tag);
                else if (y < rowTop(top) + grid->rowHeight(top - 1) && top > 1)
                    grid->ShowCell(top - 1, tag);  // over the first row in view (the header lies outside)
            }
            // Read after the scrolling, so it names the row now under the pointer. Outside the
            // entries rowAt gives -1, which becomes 0 and fails the test for row 1.
            const int row = grid->rowAt(y) + 1;
            drag->setDropAction(Qt::CopyAction);
            if (row >= 1) {
                drag->accept();
                // Moves the selection along with the drag, so the user sees which feature would
                // get the icon.
                grid->setRow(row);
            } else if (event->type() == QEvent::DragEnter) {
                drag->accept();  // taken in: the moves that follow decide where it may drop
            } else {
                drag->ignore();
            }
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            // The row is worked out again from the drop position instead of being taken from the
            // selection, with the same shift by one as during the drag.
            const int row = grid->rowAt(drop->position().toPoint().y()) + 1;
            const QString file = droppedIcon(drop->mimeData());
            if (m_right && row >= 1 && !file.isEmpty()) {
                drop->setDropAction(Qt::CopyAction);  // the icon is copied, never taken away
                drop->accept();
                SetTokusyokuIcon(file, row, col(grid, "Tag"));
            }
            // The drop ends here even if it was not taken, so the grid never tries to handle the
            // file itself.
            return true;
        }
    }
    return false;
}

// Packs the paths into drag data so that droppedIcon applies the same rule as for a real drop: two
// files, or one with another ending, do nothing. The row is a grid row, counted from 1.
void fInfoWinEx::DropTokusyokuFiles(const QStringList& files, int row) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files)
        urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    FlexGrid* grid = listGrid(ListTokusyoku);
    const QString file = droppedIcon(&data);
    if (m_right && row >= 1 && !file.isEmpty())
        SetTokusyokuIcon(file, row, col(grid, "Tag"));
}
