#pragma once
// "棟ページ設定": the building page settings window. Tab "HP編集" edits the building page
// templates (a tree of the chosen page's templates of the chosen kind, a plain editor with
// the fixed keys highlighted, tag buttons, a key palette and the fixed-key window, a
// preview); tabs "棟一覧設定" and "棟詳細設定" hold the kind's building settings of its
// public website settings record (links, titles, fonts, border, header image, status
// icons, property sort).
//
// Template text is written only when the change question is answered Yes, and on save
// (the current node's template, CP932 + CR LF, whole). Saving collects the controls into
// a copy of the record: only when every value could be collected (and the picked
// pictures installed) does the copy replace the record and SysHp.ini get written; the
// style sheets follow. A preview puts the collected values into the record, writes the
// preview page and reads SysHp.ini again.
//
// Placement: entry 68 of WinDat.ini; pane sizes in SysDat<n>.ini [Panel-68]. The window
// never gets smaller than 13545 x 9800 twips. Closing shows the opener again.

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>

#include "core/input/cTabOrder.h"
#include "fixedkey/IFixedKeyOwner.h"
#include "webui/building/TouPageModel.h"

class FlexGrid;
class QAbstractButton;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTextEdit;
class ChoiceTree;
class QTreeWidgetItem;
class cFixedKey;
struct HpLinkSetting;
struct HpPageSetting;

class fTouPageSetting : public QWidget, public IFixedKeyOwner {
    Q_OBJECT
public:
    static void registerWindow();
    // The open window, else nullptr.
    static fTouPageSetting* loaded();

    explicit fTouPageSetting(QWidget* opener);
    ~fTouPageSetting() override;

    // The palette for a page marker ("①" list page, "②" detail page, "" every key).
    void ReSetFixedKey(const QString& marker);
    // Puts the key over the editor's selection (at the caret when none); caret after it.
    void FixedKeySelect(const QString& keyText) override;

    // ---- what the window holds (tests read these as a user sees them)
    int currentKind() const { return m_kind; }
    QString currentNodeKey() const { return m_nodeKey; }
    bool IsTextChanged() const;
    // The full template path of a node key for the current kind; shows or hides the
    // fixed-key controls for the node and closes the fixed-key window for the 部屋止 node.
    QString GetTemplatePath(const QString& key);
    // The fixed-key window's mode for the current node; buildingKeys for the building keys.
    int GetFixedKeyMode(bool& buildingKeys) const;
    QString GetFixedKeyMarker() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void fitLeastSizeToFrame();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // fTouPageSetting.cpp: building, placement, opening and closing
    void buildWindow();
    QWidget* buildEditTab();
    QWidget* buildListTab();
    QWidget* buildDetailTab();
    void FormLoad();
    void LoadLayout();
    void applyPaneWidth();
    void SaveLayout();
    void SetTabOrder();
    template <class T = QWidget>
    T* ctl(const QString& name) const {
        return findChild<T*>(name);
    }
    template <class T = QWidget>
    T* ctl(const QString& name, int index) const {
        return findChild<T*>(name + u'(' + QString::number(index) + u')');
    }

    // fTouPageSetting_templates.cpp: the tree, the editor, the palette
    void MakeTemplateTree();
    void nodeClicked(QTreeWidgetItem* item);
    bool selectNode(const QString& key);
    void reselectCurrentNode();
    // The change question; true to go on (Yes wrote the text, No dropped it).
    bool askToKeepChanges();
    void pageClicked(int page);
    void kindClicked(int kind);
    void ChangeSyubetu(int kind);
    void applyFixedKeyView(const TouPage::NodeView& view);
    void InitFixedKeyTable();
    void RefreshFixedKeyList();
    void openFixedKeyWindow();
    void tagClicked(int tag);
    void highlight();

    // fTouPageSetting_settings.cpp: the record and the controls, pictures, fonts, save
    void LoadKindSettings(int kind);
    void SettingToControls(const HpPageSetting& s);
    void ControlsToSetting(HpPageSetting& s, int kind, bool preview);
    void SetLinkControls(int row, const QString& prefix, const HpLinkSetting& link);
    HpLinkSetting GetLinkSetting(int row, const QString& prefix) const;
    void showPicture(TouPage::Picture picture, const QString& file);
    void pictureClicked(TouPage::Picture picture);
    void clearTopLink(int i);
    void clearListLink(int i);
    void chooseBorderColor();
    void borderWidthStepped(int value);
    void changeFont(int i);
    void SetFontText(int i, const QString& face, const QString& size, bool bold, bool italic);
    void setLine(int color, int width);
    void Save();

    // fTouPageSetting_sort.cpp: the property sort grids and their item choices
    void ShowTouSort(int row);
    void GetTouSort(int row);
    void sortCellClicked(int row, int gridRow);
    void sortComboChosen(int row);
    void sortComboLeft(int row);
    QStringList sortCells(int row) const;
    void setSortCells(int row, const QStringList& cells);
    void SetTouOrderItems(int kind);

    // fTouPageSetting_preview.cpp: the preview command
    void previewClicked();
    bool MakePagePreview();

    QPointer<QWidget> m_opener;
    ChoiceTree* treeTemplate = nullptr;
    QTextEdit* rtbText = nullptr;
    FlexGrid* VsKey = nullptr;
    std::unique_ptr<cFixedKey> m_highlighter;
    cTabOrder m_tabOrder;

    int m_kind = 0;
    TouPage::Page m_page = TouPage::Page::List;
    QString m_nodeKey;
    QString m_loadedText;
    QString m_marker;
    bool m_keyTableBuilt = false;
    bool m_highlighting = false;
    bool m_closing = false;
    QSize m_frame;  // the window manager's frame the least size was last fitted to

    // Per kind: (extension, picked file) of header, 商談中, 成約, 部屋止.
    struct IconEntry {
        QString extension;
        QString picked;
    };
    std::array<std::array<IconEntry, 4>, 3> m_icons;
    std::array<QString, 3> m_pictureFolders;  // header; 商談中 and 成約; 部屋止
    // Per sort row: the item list and the order as loaded.
    std::array<QString, 3> m_sortItems;
    std::array<QString, 3> m_sortOrders;
    std::array<int, 3> m_sortEditRow{{-1, -1, -1}};
    QFont m_fontDialogFont;  // the font dialog keeps its last values while the window is open
};
