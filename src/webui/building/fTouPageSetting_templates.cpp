// The template editor: the tree of the chosen page, the change question, the page and
// kind switches, the key palette, the fixed-key window and the tag buttons.
#include "webui/building/fTouPageSetting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "core/log/ErrorInfo.h"
#include "fixedkey/IFixedKeyMast.h"
#include "ui/ChoiceView.h"
#include "fixedkey/cFixedKey.h"
#include "platform/os/AppEnv.h"
#include "platform/vb/AppError.h"
#include "ui/grid/FlexGrid.h"
#include "webui/tags/cTagSupport.h"

namespace {

// Each tree item carries its node key under this role; nodeClicked and reselectCurrentNode find
// the node by it, not by the shown text.
constexpr int kKeyRole = Qt::UserRole;

void errorBox(const std::exception& e, const QString& title, QWidget* parent) {
    showError(e, {.title = title, .parent = parent});
}

} // namespace

// ---- the tree ----

void fTouPageSetting::MakeTemplateTree() {
    try {
        if (!m_highlighter)
            m_highlighter = std::make_unique<cFixedKey>();
        // The new root is chosen below, once the tree is whole.
        const QSignalBlocker quiet(treeTemplate);
        treeTemplate->clear();
        const bool heyadome = ctl<QCheckBox>(QStringLiteral("chkHeyadome"), m_kind)->isChecked();
        QTreeWidgetItem* root = nullptr;
        // The first node becomes the root and all later ones its direct children, so the order of
        // the list decides the shape of the tree.
        for (const TouPage::TemplateNode& n : TouPage::TemplateNodes(m_page, m_kind, heyadome)) {
            auto* item = root ? new QTreeWidgetItem(root) : new QTreeWidgetItem(treeTemplate);
            item->setText(0, n.text);
            item->setData(0, kKeyRole, n.key);
            if (!root) {
                root = item;
                root->setExpanded(true);
            }
        }
        if (root) {
            // The tree's signals are still blocked here, so the root's template is loaded by
            // calling nodeClicked directly.
            treeTemplate->setCurrentItem(root);
            nodeClicked(root);
        }
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("フォーム形成エラー"), this);
    }
}

// Quietly: choosing the node back is no new choice. It is done again once pending events
// have run, for an input (a button's press) still being handled.
void fTouPageSetting::reselectCurrentNode() {
    const auto chooseBack = [this] {
        for (QTreeWidgetItemIterator it(treeTemplate); *it; ++it)
            if ((*it)->data(0, kKeyRole).toString() == m_nodeKey) {
                // Without the blocker, choosing the node back could start another node change and
                // ask the question again.
                const QSignalBlocker quiet(treeTemplate);
                treeTemplate->setCurrentItem(*it);
                return;
            }
    };
    chooseBack();
    QTimer::singleShot(0, this, chooseBack);
}

// Returns false only for Cancel, and the caller must then put its own selection back. Unchanged
// text returns true without a question.
bool fTouPageSetting::askToKeepChanges() {
    if (!IsTextChanged())
        return true;
    const int answer = MsgBox::show(QStringLiteral("内容が変更されています。保存しますか？"),
                                    MsgBox::vbYesNoCancel | MsgBox::vbQuestion | MsgBox::vbDefaultButton3,
                                    QStringLiteral("変更内容保存"), this);
    if (answer == MsgBox::vbCancel)
        return false;
    if (answer == MsgBox::vbYes)
        TouPage::WriteTemplateText(GetTemplatePath(m_nodeKey), rtbText->toPlainText());
    // Done for No as well as for Yes: the text now counts as settled, so the nodeClicked that
    // follows a page change through MakeTemplateTree does not ask a second time.
    m_loadedText = rtbText->toPlainText();
    return true;
}

// Handles a click and also the first selection made by MakeTemplateTree. The question comes before
// the load, because loading replaces the editor's text.
void fTouPageSetting::nodeClicked(QTreeWidgetItem* item) {
    if (!item)
        return;
    const QString key = item->data(0, kKeyRole).toString();
    try {
        if (!askToKeepChanges()) {
            reselectCurrentNode();
            return;
        }
        selectNode(key);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("ノード変更エラー"), this);
    }
}

bool fTouPageSetting::selectNode(const QString& key) {
    // A missing or unreadable file leaves the editor and the current key as they were.
    const QString text = TouPage::ReadTemplateText(GetTemplatePath(key));
    rtbText->setPlainText(text);
    // Read back from the editor rather than taken from the file's text: the editor normalises line
    // ends, and a comparison with the raw text could report a change nobody made.
    m_loadedText = rtbText->toPlainText();
    // Must be set before GetFixedKeyMode below, which derives its answer from the current key.
    m_nodeKey = key;
    ReSetFixedKey(GetFixedKeyMarker());
    bool building = false;
    const int mode = GetFixedKeyMode(building);
    IFixedKeyMast::MakeFixedKeyList(mode, building);
    return true;
}

// More than a lookup: it also shows or hides the key button and the key grid for the given node. A
// node without a file gives an empty path, not the program folder.
QString fTouPageSetting::GetTemplatePath(const QString& key) {
    const TouPage::NodeView view = TouPage::ViewOfNode(key, m_kind);
    applyFixedKeyView(view);
    return view.file.isEmpty() ? QString() : AppFolder() + view.file;
}

// A node without the key button cannot use the fixed-key window either, so a loaded one is
// unloaded.
void fTouPageSetting::applyFixedKeyView(const TouPage::NodeView& view) {
    ctl(QStringLiteral("pbConstKey"))->setVisible(view.showKeyButton);
    VsKey->setVisible(view.showKeyGrid);
    if (!view.showKeyButton)
        IFixedKeyMast::unloadLoaded();
}

// Compares whole texts, so an edit that is typed and then taken back is no change. Without a
// current node there is nothing to save and the answer is false.
bool fTouPageSetting::IsTextChanged() const { return !m_nodeKey.isEmpty() && rtbText->toPlainText() != m_loadedText; }

// Only ever sets buildingKeys to true, never to false; the caller must pass it in as false.
int fTouPageSetting::GetFixedKeyMode(bool& buildingKeys) const {
    const TouPage::NodeView view = TouPage::ViewOfNode(m_nodeKey, m_kind);
    if (view.buildingKeys)
        buildingKeys = true;
    return view.fixedKeyMode;
}

QString fTouPageSetting::GetFixedKeyMarker() const {
    return m_page == TouPage::Page::List ? QStringLiteral("①") : QStringLiteral("②");
}

// ---- page and kind ----

void fTouPageSetting::pageClicked(int page) {
    // A press on the page already shown does nothing, unless no node is loaded; then the tree is
    // built again.
    const TouPage::Page wanted = page == 0 ? TouPage::Page::List : TouPage::Page::Detail;
    // The page buttons draw the pressed one in its colour by themselves.
    if (wanted == m_page && !m_nodeKey.isEmpty())
        return;
    try {
        if (!askToKeepChanges()) {
            // The press has already moved the check mark. On Cancel it goes back to the page still
            // in m_page, and the tree back to its node.
            ctl<QAbstractButton>(QStringLiteral("opPage"), int(m_page))->setChecked(true);
            reselectCurrentNode();
            return;
        }
        // Set before the tree is made, since MakeTemplateTree and GetFixedKeyMarker read it. The
        // room check box belongs to the detail page and shows for the current kind only.
        m_page = wanted;
        for (int j = 0; j < 3; ++j)
            ctl(QStringLiteral("chkHeyadome"), j)->setVisible(m_page == TouPage::Page::Detail && j == m_kind);
        MakeTemplateTree();
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("エラー情報"), this);
    }
}

void fTouPageSetting::kindClicked(int kind) {
    if (kind == m_kind && !m_nodeKey.isEmpty())
        return;
    try {
        // Asked while m_kind is still the old kind, because saving builds the file path from it.
        if (!askToKeepChanges()) {
            ctl<QAbstractButton>(QStringLiteral("opSyu"), m_kind)->setChecked(true);
            reselectCurrentNode();
            return;
        }
        m_kind = kind;
        ChangeSyubetu(kind);
    } catch (const std::exception& e) {
        errorBox(e, QStringLiteral("エラー情報"), this);
    }
}

void fTouPageSetting::ChangeSyubetu(int kind) {
    // The question was asked: the tree's own selection loads the new kind's template.
    m_loadedText = rtbText->toPlainText();
    // With no key IsTextChanged is false, so the new tree's first selection asks nothing. Should
    // the load fail, the empty key also lets a second press on the same kind try again.
    m_nodeKey.clear();
    // The kind's settings first: the tree follows the room-held box they show.
    LoadKindSettings(kind);
    MakeTemplateTree();
    // Each kind has its own copy of these controls; exactly the new kind's copy is left visible.
    for (int j = 0; j < 3; ++j) {
        const bool own = j == kind;
        ctl(QStringLiteral("chkHeyadome"), j)->setVisible(m_page == TouPage::Page::Detail && own);
        for (const char16_t* name : {u"frmLink", u"txtTouPageTitle", u"lblTouPageTitle", u"rowPageSetting", u"frmSort", u"frmdetail"})
            ctl(QString::fromUtf16(name), j)->setVisible(own);
    }
    SetTouOrderItems(kind);
}

// ---- the key palette and the fixed-key window ----

void fTouPageSetting::InitFixedKeyTable() { m_keyTableBuilt = true; }

void fTouPageSetting::ReSetFixedKey(const QString& marker) {
    m_marker = marker;
    RefreshFixedKeyList();
}

// The list is always cut to its header first, so it stays empty until InitFixedKeyTable has run.
// ReSetFixedKey stores the marker that picks the keys.
void fTouPageSetting::RefreshFixedKeyList() {
    VsKey->setRows(1);
    if (!m_keyTableBuilt)
        return;
    for (const QString& key : TouPage::PaletteKeysFor(m_marker))
        VsKey->AddItem(key);
}

// Puts the key in place of the selection, or at the caret when nothing is selected. InsertKey
// works on plain text and reports where the caret belongs afterwards.
void fTouPageSetting::FixedKeySelect(const QString& keyText) {
    QTextCursor cursor = rtbText->textCursor();
    const int start = cursor.selectionStart();
    const int length = cursor.selectionEnd() - start;
    int caret = 0;
    const QString text = TouPage::InsertKey(rtbText->toPlainText(), start, length, keyText, caret);
    rtbText->setPlainText(text);
    // Replacing the whole text resets the cursor, so a new one is taken and set, limited to the
    // text's length.
    cursor = rtbText->textCursor();
    cursor.setPosition(std::min(caret, int(text.size())));
    rtbText->setTextCursor(cursor);
}

void fTouPageSetting::openFixedKeyWindow() {
    bool building = false;
    const int mode = GetFixedKeyMode(building);
    IFixedKeyMast::SetDispTouinfo(building);
    IFixedKeyMast::SubLoad(this, mode);
}

void fTouPageSetting::tagClicked(int tag) { cTagSupport::TagInsert(tag, rtbText, this); }

// Every placeholder key of the editor shown blue and bold, as the user types.
void fTouPageSetting::highlight() {
    // The flag stops a nested call, in case the formatting itself reports a change of the
    // document. Before MakeTemplateTree has made m_highlighter nothing is coloured.
    if (m_highlighting || !m_highlighter)
        return;
    m_highlighting = true;
    cFixedKey::HighlightFixedKey(rtbText);
    m_highlighting = false;
}
